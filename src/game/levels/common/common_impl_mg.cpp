// Minigames: entry and exit, the skip charge per minigame, the minigame buttons.
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/module_base.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "platform/platform.h"

namespace game {

namespace {

using plat::At;
using plat::Value;

constexpr std::string_view kAudioDir = "assets/levels/common/audio/";
constexpr double kInfoX = 512;
constexpr double kInfoY = 384;

// The object name after its first "_" ("" when it has none).
std::string ShortName(std::string_view object) { return std::string(CmnHub::GetObjectName(object).value_or("")); }

std::optional<std::string_view> OptText(const Value& v) {
  if (!v.is_string()) return std::nullopt;
  return std::string_view(v.get_ref<const std::string&>());
}

// The whole stage number of a record, when it holds one.
std::optional<long long> StageOf(const Value* record) {
  if (!record) return std::nullopt;
  const Value& stage = plat::Member(*record, "stage");
  if (!stage.is_number()) return std::nullopt;
  const double v = stage.get<double>();
  if (!std::isfinite(v) || v != std::floor(v)) return std::nullopt;
  return static_cast<long long>(v);
}

}  // namespace

void common_impl::RegisterMgOps() {
  // Without a multiplier the charge runs at the normal speed.
  Bind("MiniGameShow", [this](const Value& name, const Value& multiplier) {
    return MiniGameShow(OptText(name), multiplier.is_number() ? plat::Num(multiplier) : 1);
  });
  Bind("MiniGameHide", [this](const Value& name) { return MiniGameHide(OptText(name)); });
  Bind("ButtonInfo_Click", &common_impl::ButtonInfo_Click);
  Bind("ButtonReset_Click", &common_impl::ButtonReset_Click);
  Bind("ButtonSkip_Click", [this](bool skip_ready) { ButtonSkip_Click(skip_ready); });
  Bind("ButtonMap_Click", &common_impl::ButtonMap_Click);
  Bind("ButtonLock_Click", &common_impl::ButtonLock_Click);
  Bind("FrameSubroom_Click", &common_impl::FrameSubroom_Click);
  // The skip confirmation's yes.
  Bind("MinigameSkip", [this] { CallMinigameOp("Skip"); });
  Bind("RecordNoSkipWin", [this](std::string_view progress_name) { return RecordNoSkipWin(progress_name); });
}

Value* common_impl::MinigameRecord(std::string_view progress_name) {
  // The type in use, as for the story flags: a replay runs in "secret"
  // while the profile still names the story's type.
  Hubs* h = HubsOf(plat_);
  if (!h || h->prg.current.empty()) return nullptr;
  Value& table = progress::Table(plat_, h->prg.current);
  auto it = table.find(progress_name);
  return it != table.end() && it->is_object() ? &*it : nullptr;
}

bool common_impl::MiniGameShow(std::optional<std::string_view> minigame_name, double skip_multiplier) {
  plat::Modules& m = plat_.modules();
  auto* shell = m.Get<common>("common");
  auto* in = m.Get<interface>("interface");
  const std::string zz = shell ? shell->GetCurrentSubRoom() : std::string();
  const bool complex_open = in && !in->GetCurrentComplexInv().empty();
  // A given name always counts: a compound item's minigame may start while a
  // close-up is still closing, and it has a record of its own.
  std::string name;
  if (minigame_name && !minigame_name->empty())
    name = *minigame_name;
  else if (!zz.empty())
    name = ShortName(zz);
  else
    name = ShortName(GetCurrentRoom(plat_));
  if (name.empty()) {
    plat_.trace().Log("[common_impl] MiniGameShow: no minigame on screen, nothing shown");
    return false;
  }
  const std::string prg_name = "win_" + name;

  std::string sound(kAudioDir);
  sound += zz.empty() && !complex_open ? "aud_opn_mg" : "aud_opn_mmg";
  PlayAudio("snd", sound);
  if (port* hub = port::Of(plat_)) hub->LogEvent(prg_name, "open");

  bool first = false;
  const Value* record = MinigameRecord(prg_name);
  if (!record || !progress::IsStarted(*record)) {
    SetEventStart(prg_name);
    if (Value* made = MinigameRecord(prg_name)) rec::Slot(*made, rec::skiptimer) = 1;
    first = true;
  }
  // A started record without a saved charge gets a whole one, as a first entry does.
  Value* saved = MinigameRecord(prg_name);
  const double fraction = saved ? rec::Get(plat_, *saved, rec::skiptimer, 1.0, std::string(rec::skiptimer.key) + " of " + prg_name) : 1;

  if (in) {
    in->ButtonHintHide();
    in->ButtonInfoShow();
    in->ButtonResetShow();
    in->ButtonSkipShow();
    in->ButtonSkipReload(fraction, skip_multiplier);
  }
  return first;
}

bool common_impl::MiniGameHide(std::optional<std::string_view> minigame_name) {
  const std::string name = minigame_name && !minigame_name->empty() ? std::string(*minigame_name)
                                                                     : ShortName(GetCurrentRoom(plat_));
  if (name.empty()) return false;
  const std::string prg_name = "win_" + name;
  const Value* record = MinigameRecord(prg_name);
  if (!record || !progress::IsStarted(*record) || progress::IsDone(*record)) return false;
  auto* in = interface::Of(plat_);
  const double fraction = in ? in->ButtonSkipGetTime() : 0.0;
  if (Value* r = MinigameRecord(prg_name)) rec::Set(*r, rec::skiptimer, fraction);
  if (in) {
    in->ButtonInfoHide();  // with an info text still open
    in->ButtonResetHide();
    in->ButtonSkipHide();
    in->ButtonHintShow();
  }
  return true;
}

bool common_impl::CallMinigameOp(std::string_view op, bool only_test) {
  plat::Modules& m = plat_.modules();
  auto* shell = m.Get<common>("common");
  const std::string zz = shell ? shell->GetCurrentSubRoom() : std::string();
  if (!zz.empty()) {
    auto* sr = m.Get<subroom>("subroom");
    CloseUp* table = sr ? sr->Find(zz) : nullptr;
    if (!table || !table->Has(op)) return false;
    return only_test || table->Call(op);
  }
  auto* in = m.Get<interface>("interface");
  const std::string view = in ? in->GetCurrentComplexInv() : std::string();
  plat::Module* holder = nullptr;
  std::string full_op;
  if (!view.empty()) {
    const std::string chapter = rec::Get(progress::CommonInUse(plat_), rec::chapter);
    if (chapter.empty()) return false;
    holder = m.Find("inventory" + chapter.substr(chapter.size() - 1));
    // The view's name after its prefix: "complex_" + the item.
    full_op = ShortName(view) + "." + std::string(op);
  } else {
    holder = m.Find(GetCurrentRoom(plat_));
    full_op = op;
  }
  if (!holder || !holder->Has(full_op)) return false;
  return only_test || holder->Call(full_op);
}

void common_impl::ButtonInfo_Click() {
  plat::Modules& m = plat_.modules();
  auto* in = m.Get<interface>("interface");
  if (!in) return;
  auto* shell = m.Get<common>("common");
  const std::string zz = shell ? shell->GetCurrentSubRoom() : std::string();
  const std::string view = in->GetCurrentComplexInv();
  std::string name;
  std::optional<long long> stage;
  if (!zz.empty()) {
    name = ShortName(zz);
    stage = StageOf(MinigameRecord("win_" + name));
  } else if (!view.empty()) {
    name = ShortName(view);  // "complex_" + the item
    stage = StageOf(MinigameRecord("win_" + ShortName(name)));
  } else {
    // A minigame room's text is the same at every stage.
    name = ShortName(GetCurrentRoom(plat_));
  }
  if (stage) name += "_" + std::to_string(*stage);
  in->DialogShow("info_" + name, kInfoX, kInfoY);
  // The minigame waits while its rules are read, as it does under the other dialogs.
  in->DialogHoldLevel();
}

void common_impl::ButtonReset_Click() {
  if (!CallMinigameOp("Reset"))
    plat_.trace().Log("[common_impl] ButtonReset_Click: the place on screen has no Reset");
}

void common_impl::ButtonSkip_Click(bool skip_ready) {
  plat::Modules& m = plat_.modules();
  auto* shell = m.Get<common>("common");
  auto* in = m.Get<interface>("interface");
  if (!shell) return;
  if (!ModeHas("use_skip")) {
    if (in) in->DialogShow("skp_hardcore", kInfoX, kInfoY);
    return;
  }
  if (!skip_ready) {
    if (in) in->DialogShow("skip_not_ready", kInfoX, kInfoY);
    return;
  }
  // A yes would use up the charge and skip nothing.
  if (!CallMinigameOp("Skip", true)) {
    plat_.trace().Log("[common_impl] ButtonSkip_Click: the place on screen has no Skip");
    return;
  }
  shell->DialogWindowShow("common", "skip_confirmation");
}

void common_impl::ButtonMap_Click() {
  if (auto* in = interface::Of(plat_)) in->MapShow();
}

bool common_impl::RecordNoSkipWin(std::string_view progress_name) {
  const Value* record = MinigameRecord(progress_name);
  if (!record || plat::Flag(plat::Member(*record, "skip"))) return false;
  Value& g = plat_.profile_global();
  if (!g.is_object()) g = Value::object();
  Value& noskip = rec::Obj(g, rec::noskipgames);
  if (noskip.contains(progress_name)) return false;
  noskip[std::string(progress_name)] = 1;
  Call("CheckAchiev", Value::array({"mg"}));
  return true;
}

// --- the `cmn` aliases ------------------------------------------------------------------

bool CmnHub::MiniGameShow(std::optional<std::string_view> minigame_name, double skip_multiplier) {
  return core && core->MiniGameShow(minigame_name, skip_multiplier);
}
bool CmnHub::MiniGameHide(std::optional<std::string_view> minigame_name) {
  return core && core->MiniGameHide(minigame_name);
}

}  // namespace game
