// Hints: what the hint button points at, and whether the press spends the charge.
//
// A press spends the charge only when the pointer shows the step's own target
// (or inside a hidden-object scene, always); pointers on the way to it (a
// gate, a close button, a scroll button, a compound item in the bar) and the
// teleport dialog are free.
#include <string>
#include <string_view>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/hints.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "platform/platform.h"

namespace game {

namespace {

using plat::At;
using plat::Value;

constexpr std::string_view kComplexRoom = "int_complex_inv";
constexpr std::string_view kFrameClose = "obj_int_frame_subroom_button";
constexpr std::string_view kComplexClose = "btn_int_complex_inv_impl_close";
constexpr std::string_view kButtonRight = "obj_int_frame_subroom_frame_button_right";
constexpr std::string_view kButtonLeft = "obj_int_frame_subroom_frame_button_left";
constexpr std::string_view kButtonTop = "obj_int_frame_subroom_frame_button_top";
constexpr std::string_view kButtonDown = "obj_int_frame_subroom_frame_button_down";
constexpr double kDialogX = 512;
constexpr double kDialogY = 384;
// The view of a scrolling close-up along its scroll axis.
constexpr double kView = 512;
constexpr double kHalfView = kView / 2;

std::string_view ShortName(std::string_view object) { return CmnHub::GetObjectName(object).value_or(object); }

bool HasPrefix(std::string_view name, std::string_view prefix) {
  return CmnHub::GetObjectPrefix(name) == prefix;
}

// "in", any one character and "_": an item of the inventory bar.
bool IsBarItem(std::string_view name) { return name.size() >= 4 && name.starts_with("in") && name[3] == '_'; }

const HintRecord* RecordOf(const Hubs* h, std::string_view prg_name) {
  if (!h) return nullptr;
  auto it = h->game.hint.find(prg_name);
  return it != h->game.hint.end() ? &it->second : nullptr;
}

template <class List>
auto FirstEntry(const List& list, std::string_view name) -> decltype(&list.front()) {
  for (const auto& entry : list)
    if (entry.name == name) return &entry;
  return nullptr;
}

}  // namespace

void common_impl::RegisterHintOps() {
  Bind("ButtonHint_Click", [this](bool hint_state) { ButtonHint_Click(hint_state); });
  Bind("HoHint_NoObjects", &common_impl::HoHint_NoObjects);
  Bind("FindCurrentHintPlace", [this](std::string_view place) {
    const std::optional<std::string> found = FindCurrentHintPlace(place);
    return found ? Value(*found) : Value();
  });
  Bind("CheckRoomState", [this](std::string_view prg_name, std::string_view place, bool scroll) {
    CheckRoomState(prg_name, place, scroll);
  });
  Bind("CheckHintType", [this](std::string_view prg_name, bool scroll) { CheckHintType(prg_name, scroll); });
  Bind("CheckScrollSubroomHintPos", [this](std::string_view zz_name, int orient, std::string_view place) {
    const std::optional<std::string> button = CheckScrollSubroomHintPos(zz_name, orient, place);
    return button ? Value(*button) : Value(false);
  });
  // The hint's marks as other modules read them: `dialog` is the progress
  // name the teleport dialog is up for, or false.
  Bind("show_hint", [this] {
    Value items = Value::array();
    for (const std::string& i : show_hint.items) items.push_back(i);
    return Value{{"dialog", show_hint.dialog ? Value(*show_hint.dialog) : Value(false)}, {"items", std::move(items)}};
  });
}

// --- availability and the search of a place ---------------------------------------------------

std::optional<std::string> Hints::FindCurrentHintPlace(std::string_view place) {
  const Hubs* h = HubsOf(plat_);
  if (!h) return std::nullopt;
  const GameHub& g = h->game;
  const bool by_zz = HasPrefix(place, "zz") || HasPrefix(place, "inv");

  auto located = [&](const HintRecord& r) { return by_zz ? r.zz == place : r.room == place; };
  // A prerequisite that names no progress record counts as not done, like
  // any flag of a name without a record.
  auto unblocked = [&](std::string_view name) {
    const HintPrerequisite* blocked = FirstEntry(g.progress_blockeduse, name);
    return !blocked || core_.IsEventDone(blocked->prerequisite);
  };
  auto available = [&](std::string_view name) {
    if (!unblocked(name)) return false;
    if (!HasPrefix(name, "use")) return true;
    const std::string_view rest = ShortName(name);
    if (const HintPieces* pieces = FirstEntry(g.progress_multyobj, name)) return core_.CheckMultiObject(rest, pieces->count);
    if (const HintPrerequisite* item = FirstEntry(g.progress_multyuse, name)) return core_.IsEventDone(item->prerequisite);
    return core_.IsEventDone("get_" + std::string(rest));
  };
  auto pending_here = [&](const std::string& name) {
    const HintRecord* r = RecordOf(h, name);
    return r && !core_.IsEventDone(name) && located(*r);
  };

  // The first pending step of the place decides, available or not ...
  for (const std::string& name : g.progress_names) {
    if (!pending_here(name)) continue;
    if (available(name)) return name;
    break;
  }
  // ... and when it is held back, only a use step whose item is in hand may go first.
  for (const std::string& name : g.progress_names)
    if (HasPrefix(name, "use") && pending_here(name) && available(name)) return name;
  return std::nullopt;
}

// --- the hint button --------------------------------------------------------------------------

void Hints::ButtonHint_Click(bool hint_state) {
  plat::Modules& m = plat_.modules();
  auto* shell = m.Get<common>("common");
  auto* in = m.Get<interface>("interface");
  Hubs* h = HubsOf(plat_);
  if (!shell || !in || !h) return;

  if (!core_.ModeHas("use_hint")) {
    in->DialogShow("str_hardcore_hint", kDialogX, kDialogY);
    return;
  }
  if (!hint_state) {
    in->DialogShow("str_hardcore_notready", kDialogX, kDialogY);
    return;
  }

  const std::string room = GetCurrentRoom(plat_);
  if (HasPrefix(room, "ho")) {
    const std::string scene(ShortName(room));
    if (Value* record = core_.HoRecord(scene)) {
      (*record)["is_hint"] = 1;
      (*record)["clk_hint"] = 1;
    }
    core_.HideComplexItem();
    if (HasDoubleHint(scene)) {
      HoDoubleHintShow();
    } else {
      in->TaskPanelHoHintShow();
      Value hidden;
      plat::Module* panel = in->Widget(InterfaceWidget_ItemPanel);
      if (panel && !(panel->Call("already_hide", Value::array(), &hidden) && plat::Flag(hidden)))
        in->ItemPanelHoHintShow();
    }
    in->ButtonHintReload(1);
    return;
  }

  const std::string zz = shell->GetCurrentSubRoom();
  const std::string place = zz.empty() ? room : zz;
  const bool scroll = !zz.empty() && plat_.scene().Exists("obj_" + std::string(ShortName(zz)) + "_background");
  const std::optional<std::string> found = FindCurrentHintPlace(place);
  const std::string view = in->GetCurrentComplexInv();

  auto first_pending = [&]() -> std::optional<std::string> {
    for (const std::string& name : h->game.progress_names)
      if (RecordOf(h, name) && !core_.IsEventDone(name)) return name;
    return std::nullopt;
  };
  // The step lies inside a compound item that is not open: the bar opens
  // (so that an auto-hiding bar closes again after the particles) and the
  // item gets particles and a comet.
  auto point_at_compound_item = [&](const HintRecord& r) {
    if (!r.zz_gate) return;
    in->InventoryOpen();
    HintShowAnim(*r.zz_gate);
    HintShowPlace(*r.zz_gate);
  };
  auto open_teleport = [&](const std::string& name, const HintRecord& r) {
    if (marks.dialog) return;
    marks.dialog = name;
    m.Call("interface_impl", "DialogHintShow", Value::array({r.room, r.zz.value_or("")}));
  };

  if (found && view.empty()) {
    if (RecordOf(h, *found)->zz)
      CheckRoomState(*found, place, scroll);
    else
      CheckHintType(*found);
    return;
  }

  if (!view.empty()) {
    if (const std::optional<std::string> inside = FindCurrentHintPlace(view)) {
      CheckHintType(*inside);
      return;
    }
    if (found) {
      HintShowPlace(kComplexClose);
      return;
    }
    const std::optional<std::string> next = first_pending();
    if (!next) return;
    const HintRecord& r = *RecordOf(h, *next);
    if (r.room == kComplexRoom) {
      point_at_compound_item(r);
    } else if (HasPrefix(place, "mg") || HasPrefix(place, "rm")) {
      core_.HideComplexItem();
      open_teleport(*next, r);
    }
    return;
  }

  if (!zz.empty() && FindCurrentHintPlace(room)) {
    HintShowPlace(kFrameClose);
    return;
  }

  const std::optional<std::string> next = first_pending();
  if (!next) return;
  const HintRecord& r = *RecordOf(h, *next);
  if (room == r.room || (!zz.empty() && zz == r.zz) || room == r.zz) {
    if (r.zz)
      CheckRoomState(*next, place);
    else if (zz.empty())
      CheckHintType(*next);
    else
      HintShowPlace(kFrameClose);
  } else if (r.room == kComplexRoom) {
    point_at_compound_item(r);
  } else {
    open_teleport(*next, r);
  }
}

// --- pointing ------------------------------------------------------------------------------------

void Hints::CheckRoomState(std::string_view prg_name, std::string_view place, bool scroll) {
  const HintRecord* r = RecordOf(HubsOf(plat_), prg_name);
  if (!r) return;
  if (r->zz == place)
    CheckHintType(prg_name, scroll);
  else if (HasPrefix(place, "zz"))
    HintShowPlace(kFrameClose);
  else if (r->zz_gate)
    HintShowPlace(*r->zz_gate);
}

void Hints::CheckHintType(std::string_view prg_name, bool scroll) {
  const HintRecord* r = RecordOf(HubsOf(plat_), prg_name);
  if (!r) return;
  const std::optional<std::string>* target = nullptr;
  if (r->type == "use" || r->type == "click" || r->type == "clk" || r->type == "win")
    target = &r->use_place;
  else if (r->type == "get")
    target = &r->get_obj;
  // Another type, or a record without its target (a "win" seen from inside
  // its own scene): nothing to show, and the charge stays.
  if (!target || !*target) return;
  const std::string& place = **target;

  if (scroll && r->zz) {
    const int orient = core_.GetScrollSubroomOrient(*r->zz);
    if (const std::optional<std::string> button = CheckScrollSubroomHintPos(*r->zz, orient, place)) {
      HintShowPlace(*button);
      return;
    }
  }
  auto* in = interface::Of(plat_);
  if (r->type == "use") {
    if (in) in->InventoryOpen();
    if (r->inv_obj) {
      if (IsBarItem(*r->inv_obj))
        HintShowAnim(*r->inv_obj);
      else
        HintShowPlace(*r->inv_obj, prg_name, true);
    }
  }
  HintShowPlace(place, prg_name);
  // Spent also when the pointer could not be drawn.
  if (in) in->ButtonHintReload(1);
}

std::optional<std::string> Hints::CheckScrollSubroomHintPos(std::string_view zz_name, int orient,
                                                                  std::string_view place) {
  const plat::Scene& s = plat_.scene();
  const std::string c(ShortName(zz_name));
  const std::string plane = "obj_" + c + "_background";
  const plat::Point size = s.DrawnSize("spr_" + c + "_back");
  const plat::Point at = s.ToFrameOf(place, plane);
  if (orient == 1) {
    if (s.Get(plane, plat::Prop::X) == 0) {
      if (at.x > kHalfView) return std::string(kButtonRight);
    } else if (at.x <= (size.x - kHalfView) - kView) {
      return std::string(kButtonLeft);
    }
  } else if (orient == 2) {
    if (s.Get(plane, plat::Prop::Y) == 0) {
      if (at.y < -kHalfView) return std::string(kButtonTop);
    } else if (at.y >= -(size.y - kHalfView) + kView) {
      return std::string(kButtonDown);
    }
  }
  return std::nullopt;
}

// --- a hidden-object scene with nothing left on its panels -----------------------------------------

void Hints::HoHint_NoObjects() {
  const std::string room = GetCurrentRoom(plat_);
  if (!HasPrefix(room, "ho")) return;
  const Value steps = core_.HoModuleField(ShortName(room), "ho_hint_progress_names");
  if (!steps.is_array()) return;
  const Hubs* h = HubsOf(plat_);
  for (const Value& step : steps) {
    const std::string name = plat::Str(step);
    if (core_.IsEventDone(name)) continue;
    const HintRecord* r = RecordOf(h, name);
    if (r && r->zz)
      CheckRoomState(name, room);
    else
      CheckHintType(name);
    return;
  }
}

// --- the core's operations --------------------------------------------------------------------

void common_impl::ButtonHint_Click(bool hint_state) { hints_.ButtonHint_Click(hint_state); }
void common_impl::HoHint_NoObjects() { hints_.HoHint_NoObjects(); }
std::optional<std::string> common_impl::FindCurrentHintPlace(std::string_view place) {
  return hints_.FindCurrentHintPlace(place);
}
void common_impl::CheckRoomState(std::string_view prg_name, std::string_view place, bool scroll) {
  hints_.CheckRoomState(prg_name, place, scroll);
}
void common_impl::CheckHintType(std::string_view prg_name, bool scroll) { hints_.CheckHintType(prg_name, scroll); }
std::optional<std::string> common_impl::CheckScrollSubroomHintPos(std::string_view zz_name, int orient,
                                                                  std::string_view place) {
  return hints_.CheckScrollSubroomHintPos(zz_name, orient, place);
}

}  // namespace game
