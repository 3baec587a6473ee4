// The extras room's replays of single scenes: scene cards, the start, the
// clock, the leave and the end of a replay, and the replay forms of the
// core's minigame start and end.
#include <string>

#include "game/interface/int_dialog_secretroom.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/menu/rm_extra/rm_extra.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "platform/platform.h"

namespace game {

namespace {

using plat::At;
using plat::Value;

// While a replay runs, this is the current progress. It also names the progress table that
// GoToReplay resets the scene's record in.
constexpr std::string_view kSecret = "secret";
constexpr std::string_view kBestTime = "str_dialog_common_replay_ho_mg_time_best";

// No name and an empty one alike mean "the one on show".
std::optional<std::string_view> OptText(std::string_view name) {
  if (name.empty()) return std::nullopt;
  return name;
}

// The scene was won in the story: its key is in `playedhops` / `playedgames`.
bool Unlocked(plat::Platform& p, bool hop, std::string_view name) {
  // For "safe" the key is "win_safe" in playedgames. If the record is not an object, the scene
  // counts as locked.
  const Value& played = rec::Get(rec::Game(p), hop ? rec::playedhops : rec::playedgames);
  return played.is_object() && played.contains("win_" + std::string(name));
}

const std::vector<rm_extra::ReplayScene>& List(bool hop) { return hop ? rm_extra::HoScenes() : rm_extra::MgScenes(); }

// Position pos (from 1) of a list, or none.
const rm_extra::ReplayScene* SceneAt(bool hop, int pos) {
  // Positions come from the hub's counters and start at 1. With the 15 hidden-object scenes, 1 to
  // 15 are valid, and 0 or 16 give nullptr, which callers have to check.
  const auto& list = List(hop);
  if (pos < 1 || pos > static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(pos - 1)];
}

}  // namespace

// Each entry holds the scene's name, its chapter and its picture number. The place in the list is
// the position shown to the player, and it is separate from the picture: position 2, "inwardrobe",
// lives in level1 but shows picture 4. Reordering the entries therefore changes which scene a
// position stands for, while the pictures stay with their scenes.
const std::vector<rm_extra::ReplayScene>& rm_extra::HoScenes() {
  static const std::vector<ReplayScene> list = {
      {"debris", 1, 1},      {"inwardrobe", 1, 4},   {"infridge", 1, 2},      {"intohollow", 1, 3},
      {"incarriage", 2, 6},  {"hospitalroom", 2, 7}, {"medical", 2, 5},       {"fishermans", 3, 9},
      {"charmonlock", 3, 8}, {"onbasrelief", 3, 10}, {"introllscave", 4, 13}, {"honorary", 4, 12},
      {"pumpkins", 4, 14},   {"dogarea", 4, 11},     {"lvl4memories", 4, 15},
  };
  return list;
}

// No name here may also appear in HoScenes: loaded_ and the "win_" replay records use the bare
// name, without the "ho" or "mg" type, so a shared name would mix up two scenes.
const std::vector<rm_extra::ReplayScene>& rm_extra::MgScenes() {
  static const std::vector<ReplayScene> list = {
      {"pursuit", 1, 1},          {"memories", 1, 2},  {"key", 1, 3},         {"onmagicstone", 2, 5},
      {"invendingmachine", 2, 6}, {"onposter", 2, 4},  {"onscroll", 3, 8},    {"safe", 3, 7},
      {"fightingqueen", 3, 9},    {"darkroom", 3, 10}, {"trollrift2", 4, 13}, {"boxdoors", 4, 11},
      {"angels", 4, 12},
  };
  return list;
}

void rm_extra::RegisterReplayOps() {
  Bind("ClickPlay_hop", &rm_extra::ClickPlay_hop);
  Bind("ClickPlay_minigame", &rm_extra::ClickPlay_minigame);
  Bind("GoToSecretroom", &rm_extra::GoToSecretroom);
  Bind("GoToSecretroom_end", &rm_extra::GoToSecretroom_end);
  Bind("ViewState", &rm_extra::ViewState);
  Bind("GateMouseEnter", &rm_extra::GateMouseEnter);
  // Callers by name pass an empty string when they have no name. OptText turns it into nullopt, so
  // the method falls back to the current room.
  Bind("MiniGameShow", [this](std::string_view name) { return MiniGameShow(OptText(name)); });
  Bind("MiniGameHide", [this](std::string_view name) { return MiniGameHide(OptText(name)); });
  // StartChallengeTimer's end action calls this by the same string, so renaming it here alone
  // would stop the clock's count.
  Bind("ResetChallengeTimer", &rm_extra::ResetChallengeTimer);
  Bind("count_timer", [this] { return count_timer; });
}

// --- scene cards ---------------------------------------------------------------------------

void rm_extra::ShowCard(std::string_view section, int pos, bool refresh_time_locked) {
  // Any section other than "hop" is taken as the minigame list, yet the section text itself goes
  // into the sprite names.
  const bool hop = section == "hop";
  const ReplayScene* sc = SceneAt(hop, pos);
  if (!sc) return;
  const bool unlocked = Unlocked(plat_, hop, sc->name);
  std::string picture = hop ? "assets/levels/menu/rm_extra/ho/ho_" : "assets/levels/menu/rm_extra/mg/mg_";
  picture += std::to_string(sc->picture);
  // A locked scene has its own picture: section "hop" at position 2 gives "ho_4_a" while locked
  // and "ho_4" once won.
  if (!unlocked) picture += "_a";
  plat_.scene().SetResource("spr_extra_" + std::string(section) + "_back", picture);
  // For a locked scene the time line is touched only on request. Without refresh_time_locked it
  // keeps whatever the previous card left there.
  if (unlocked || refresh_time_locked) SetTimeReplay(sc->name, section);
}

void rm_extra::SetTimeReplay(std::string_view name, std::string_view typ) {
  plat::Scene& s = plat_.scene();
  const std::string line = "spr_extra_" + std::string(typ) + "_time";
  const Value& entry = plat::Member(rec::Get(rec::Game(plat_), rec::replay_time), "win_" + std::string(name));
  // With no best time, or fewer than three numbers, the line's sprite is made transparent and the
  // text is left as it was.
  if (!entry.is_array() || entry.size() < 3) {
    s.Set(line, plat::Prop::Alpha, 0);
    return;
  }
  const int_dialog_secretroom::Time t{plat::ToInt(entry[0]), plat::ToInt(entry[1]),
                                      plat::ToInt(entry[2])};
  s.Set(line, plat::Prop::Alpha, 1);
  s.SetText("txt_extra_" + std::string(typ) + "_time",
            plat_.strings().Resolve(kBestTime) + " " + int_dialog_secretroom::FormatTime(t));
}

std::vector<std::string> rm_extra::ViewState() {
  std::vector<std::string> out;
  const Hubs* h = HubsOf(plat_);
  if (!h) return out;
  const plat::Scene& s = plat_.scene();
  // Hidden objects are described before puzzles, and a section whose object is not seen adds no
  // line, so the result may be empty.
  for (const bool hop : {true, false}) {
    const std::string_view section = hop ? "hop" : "minigame";
    if (!s.Seen("obj_extra_" + std::string(section))) continue;
    const int pos = hop ? h->game.hop_scr : h->game.minigame_scr;
    const ReplayScene* sc = SceneAt(hop, pos);
    if (!sc) continue;
    // The card shows the scene in a picture; the name its popup gives says it in words.
    const std::string caption = "pop_" + std::string(sc->name);
    // Position 2 of the hidden-object list reads "hidden-object scene 2 of 15", followed by the
    // caption if the string table has one, and then by whether it can be played.
    std::string line = std::string(hop ? "hidden-object scene " : "puzzle ") + std::to_string(pos) + " of " +
                       std::to_string(List(hop).size());
    if (plat_.strings().Has(caption)) line += ", " + plat_.strings().Get(caption);
    line += Unlocked(plat_, hop, sc->name) ? ": won in the story, Go plays it" : ": not won in the story yet";
    out.push_back(line);
  }
  return out;
}

// --- the start -----------------------------------------------------------------------------

void rm_extra::ClickPlay_hop() { StartReplay(true); }
void rm_extra::ClickPlay_minigame() { StartReplay(false); }

// Both play buttons come here. The checks run first, so a bad position, a locked scene or an
// absent module leaves the progress unchanged; after them the order is progress, module, clock,
// room.
void rm_extra::StartReplay(bool hop) {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  h->cmn.PlayAudio("snd", kClickSound);
  const ReplayScene* sc = SceneAt(hop, hop ? h->game.hop_scr : h->game.minigame_scr);
  if (!sc) return;
  const std::string name(sc->name);
  // A locked scene answers with a dialog.
  if (!Unlocked(plat_, hop, name)) {
    h->cmn.DialogWindowShow("common", hop ? "playhop" : "playmg");
    return;
  }
  const std::string type = hop ? "ho" : "mg";
  const std::string room_object = type + "_" + name;
  // "inwardrobe" from chapter 1 gives room object "ho_inwardrobe" and path
  // "assets/levels/level1/ho_inwardrobe/mod_inwardrobe".
  const std::string path = "assets/levels/level" + std::to_string(sc->chapter) + "/" + room_object + "/mod_" + name;
  plat::Modules& m = plat_.modules();
  const bool loaded = CheckForLoad(name);
  // A scene this build does not have: entering it would leave the player in
  // an empty room under "secret".
  if (!loaded && !m.IsRegistered(path)) {
    plat_.trace().Log("[rm_extra] no module at " + path + ": " + room_object + " cannot be replayed");
    return;
  }

  // The profile record and the core's own value have to agree, so both are switched. This comes
  // before the module loads, so that the scene's Init and Load already run under "secret".
  rec::Set(rec::Game(plat_), rec::currentprogress, kSecret);
  if (auto* core = m.Get<common_impl>("common_impl")) core->SetCurrentProgress(kSecret);

  if (!loaded) {
    // From now on CheckForLoad finds the name, so a later replay skips loading, Init and Load and
    // goes straight to GoToReplay.
    loaded_.push_back(name);
    plat::Module* mod = plat_.LoadModule(path);
    // Without the room switcher the object is attached to the room hub directly.
    if (auto* switcher = m.Get<room>("room"))
      switcher->Define(room_object);
    else
      plat_.scene().Attach(room_object, room::kRoomHub);
    // The scene's Init writes its exit room there.
    if (hop && h->game.relations) (*h->game.relations)[room_object] = RelationRecord{};
    // A RoomModule is called through its virtual methods. Any other module may lack Init or Load,
    // so these are called by name and only if defined.
    if (auto* rm = dynamic_cast<RoomModule*>(mod)) {
      rm->Init();
      rm->Load();
    } else if (mod) {
      mod->CallIfDefined("Init");
      mod->CallIfDefined("Load");
    }
  }
  GoToReplay(type, name);
}

bool rm_extra::CheckForLoad(std::string_view name) const {
  for (const std::string& n : loaded_)
    if (n == name) return true;
  return false;
}

void rm_extra::GoToReplay(std::string_view type, std::string_view name) {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  // The record outlives a replay, so the marks of the last run are cleared before the room opens.
  // The list of found objects is emptied for "ho" scenes only.
  Value& record = progress::Obj(progress::Table(plat_, kSecret), "win_" + std::string(name));
  rec::Slot(record, rec::done) = 0;
  rec::Slot(record, rec::start) = 0;
  if (type == "ho") record["found"] = Value::array();
  count_timer = 0;
  // The shell's timer holder, not the scene: the switcher freezes a room
  // under the black and behind an open close-up, and the clock runs on
  // through both.
  plat_.scene().Attach(kChallengeTimer, common::kTimers);
  StartChallengeTimer();
  // The room change comes last, so the scene opens with its record cleared and the clock already
  // running.
  h->cmn.GotoRoom(std::string(type) + "_" + std::string(name), 1, true);
}

// --- the clock ---------------------------------------------------------------------------------

void rm_extra::StartChallengeTimer() {
  plat::Platform* p = &plat_;
  // By name: the timer may outlive nothing, but a module is never captured.
  plat_.scene().TimerStart(kChallengeTimer, kMinute, [p] { p->modules().Call(kRoom, "ResetChallengeTimer"); });
}

void rm_extra::ResetChallengeTimer() {
  // count_timer holds the full kMinute periods since the start. Each end action adds one and
  // starts the next period, so after three periods it is 3 and the timer itself holds the part
  // since then.
  ++count_timer;
  StartChallengeTimer();
}

// --- the leave and the end ---------------------------------------------------------------------

void rm_extra::GoToSecretroom() {
  // This only asks. The clock and the progress stay as they are until GoToSecretroom_end.
  if (Hubs* h = HubsOf(plat_)) h->cmn.DialogWindowShow("common", "secretroom_leave_challenge");
}

void rm_extra::GoToSecretroom_end() {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  count_timer = 0;
  plat::Scene& s = plat_.scene();
  // Undoes the attachment to the shell's timer holder made in GoToReplay; the timer is stopped
  // before the room changes.
  s.Attach(kChallengeTimer, kRoom);
  s.TimerStop(kChallengeTimer);
  // The scene's PreClose runs in here, still under "secret".
  h->cmn.GotoRoom(kRoom);
  // This has to follow GotoRoom: switched earlier, the scene's PreClose would run under "std". The
  // record and the core change together, as at the start.
  rec::Set(rec::Game(plat_), rec::currentprogress, "std");
  if (auto* core = plat_.modules().Get<common_impl>("common_impl")) core->SetCurrentProgress("std");
}

void rm_extra::GateMouseEnter(std::string_view sender, const Value& type_cursor, std::string_view dest) {
  // The core's gate hover, with the extras room's popup.
  plat_.modules().Call("common_impl", "GateMouseEnter",
                       Value::array({std::string(sender), type_cursor, std::string(dest)}));
}

// --- minigames ---------------------------------------------------------------------------------

bool rm_extra::MiniGameShow(std::optional<std::string_view> minigame_name) {
  // A given name wins; otherwise it is taken from the current room, and it is empty if that yields
  // none.
  const std::string room_name = GetCurrentRoom(plat_);
  const std::string name(minigame_name.value_or(CmnHub::GetObjectName(room_name).value_or("")));
  Hubs* h = HubsOf(plat_);
  bool first = false;
  // True comes back only for the call that marks the event as started, so a second show of the
  // same minigame returns false. With no name nothing is marked, but the buttons below still
  // appear.
  if (h && !name.empty() && !h->cmn.IsEventStart("win_" + name)) {
    h->cmn.SetEventStart("win_" + name);
    first = true;
  }
  if (auto* in = plat_.modules().Get<interface>("interface")) {
    in->ButtonInfoShow();
    in->ButtonResetShow();
  }
  return first;
}

bool rm_extra::MiniGameHide(std::optional<std::string_view> minigame_name) {
  const std::string room_name = GetCurrentRoom(plat_);
  const std::string name(minigame_name.value_or(CmnHub::GetObjectName(room_name).value_or("")));
  Hubs* h = HubsOf(plat_);
  if (!h || name.empty()) return false;
  const std::string win = "win_" + name;
  // Only a minigame that was started and is not yet done can be hidden. Nothing here marks it
  // done, so repeated calls return true until that happens elsewhere. On false the buttons are
  // left alone.
  if (!h->cmn.IsEventStart(win) || h->cmn.IsEventDone(win)) return false;
  if (auto* in = plat_.modules().Get<interface>("interface")) {
    in->ButtonInfoHide();
    in->ButtonResetHide();
  }
  return true;
}

}  // namespace game
