// Item use, compound items, multi-piece items and the input lock.
#include <string>

#include "game/interface/interface_impl.h"
#include "game/levels/common/chapter_file.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/levels/common/room_impl.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/scene_data.h"

namespace game {

namespace {

using plat::At;
using plat::Value;

// ShowComplexItem opens views under this prefix and ObjIntersectCheck rebuilds the same name to
// compare it whole, so both must keep using this one constant.
constexpr std::string_view kViewPrefix = "inv_complex_";
constexpr std::string_view kTakeSound = "assets/levels/common/audio/aud_take_inventory";

// Scene object of piece or counter k: ("gear", "", 2) gives "inv_gear2" and ("gear", "_num", 2)
// gives "inv_gear_num2".
std::string Piece(std::string_view name, std::string_view middle, int k) {
  std::string s = "inv_";
  s.append(name).append(middle).append(std::to_string(k));
  return s;
}

// Progress event that marks piece k as collected: ("gear", 2) gives "get_gear2". Pieces are
// numbered from 1.
std::string GetPiece(std::string_view name, int k) {
  std::string s = "get_";
  s.append(name).append(std::to_string(k));
  return s;
}

// Field `index` of `name` split at every "_" (empty fields kept); "" past the end.
std::string_view Field(std::string_view name, int index) {
  // Each pass cuts one field off the front. For "inv_complex_box_lid" and index 2, "inv_" and then
  // "complex_" go, and the text up to the next "_" is "box".
  for (int i = 0; i < index; ++i) {
    const auto cut = name.find('_');
    if (cut == std::string_view::npos) return {};
    name.remove_prefix(cut + 1);
  }
  return name.substr(0, name.find('_'));
}

}  // namespace

void common_impl::RegisterItemOps() {
  Bind("ApplyObj", [this](std::string_view item, std::string_view area) { return ApplyObj(item, area); });
  // Without a view the object's name gives it.
  Bind("ObjIntersectCheck", [this](std::string_view apply, std::string_view check, const Value& view) {
    // The optional below holds only a view into this string, so the string has to live until the
    // call returns.
    const std::string name = plat::Str(view);
    return ObjIntersectCheck(apply, check, view.is_string() ? std::optional<std::string_view>(name) : std::nullopt);
  });
  Bind("ShowComplexItem", &common_impl::ShowComplexItem);
  Bind("HideComplexItem", &common_impl::HideComplexItem);
  Bind("InventoryComplexItemAdd", [this](std::string_view item, std::string_view inv, const Value& handler) {
    std::function<void()> end;
    // A value that describes no handler leaves `end` empty, and the item is then added with an
    // empty callback.
    if (auto h = plat::HandlerFromValue(handler)) {
      plat::Platform* p = &plat_;
      // The handler is copied into the callback and its module is looked up by name when it runs,
      // so nothing here refers to the caller's arguments or to this object.
      end = [p, h = *h] { p->modules().Call(h.module, h.op, h.args); };
    }
    InventoryComplexItemAdd(item, inv, std::move(end));
  });
  Bind("GetMultyObject", [this](std::string_view name, int count) { GetMultyObject(name, count); });
  Bind("CheckMultiObject", [this](std::string_view name, int count) { return CheckMultiObject(name, count); });
  Bind("Lock", [this](int state, const Value& params) { Lock(state, LockParamsFrom(params)); });
}

// Item use needs the shell's consent first, then passes a row of refusals: a room change, an open
// compound view, a note, a dialog or a video. A missing shell refuses, while a missing room_impl
// or interface only drops its own check.
bool common_impl::ApplyObj(std::string_view item, std::string_view area) const {
  const auto* shell = plat_.modules().Get<common>("common");
  if (!shell || !shell->ApplyObj(item, area)) return false;
  if (const auto* impl = plat_.modules().Get<room_impl>("room_impl"); impl && impl->change_inprogress) return false;
  if (const auto* m = interface::Of(plat_); m && !m->GetCurrentComplexInv().empty())
    return false;
  if (!GetCurrentNote().empty()) return false;
  if (!current_dialog.empty()) return false;
  return !video_inprogress;
}

// An overlap counts only while the compound view that the checked object belongs to is the open
// one. For "inv_complex_box_lid" without a given view, field 2 is "box", so "inv_complex_box" must
// be open before the two objects are compared on screen.
bool common_impl::ObjIntersectCheck(std::string_view obj_to_apply, std::string_view obj_to_check,
                                    std::optional<std::string_view> obj_complex_inv) const {
  std::string view;
  if (obj_complex_inv) {
    view = *obj_complex_inv;
  } else {
    view = kViewPrefix;
    view += Field(obj_to_check, 2);
  }
  const auto* m = interface::Of(plat_);
  const std::string open = m ? m->GetCurrentComplexInv() : std::string();
  // The test for empty is needed on its own: a caller may pass an empty view name, which would
  // otherwise match the state with no view open.
  if (open.empty() || open != view) return false;
  return plat_.input().Overlap(obj_to_apply, obj_to_check);
}

// Tries the functions in order and stops at the first that returns true, so earlier entries take
// precedence and later ones are not run. Empty functions are skipped.
void common_impl::UseItem(const std::vector<std::function<bool()>>& funcs) {
  for (const auto& f : funcs)
    if (f && f()) return;
}

// Works as a toggle: if any compound view is open, it is hidden, even when inv_name names a
// different item, and a further call is needed to open that one.
void common_impl::ShowComplexItem(std::string_view inv_name) {
  plat::Modules& mods = plat_.modules();
  auto* shell = mods.Get<common>("common");
  auto* m = mods.Get<interface>("interface");
  if (!shell || !m) return;
  if (m->GetCurrentComplexInv().empty()) {
    std::string view(kViewPrefix);
    view += inv_name;
    Call("PlayAudio", Value::array({"snd", kTakeSound}));
    // Steps registered for the compound item take effect before it shows.
    shell->CallRoomEventHandlers(view);
    m->ComplexInvShow(view);
  } else {
    m->ComplexInvHide();
  }
  // Both opening and hiding a view get here, so a close-up is closed in either case.
  if (shell->IsInSubRoom()) shell->CloseSubRoom();
  mods.Call("interface_impl", "DialogHintHide");
  const std::string room = GetCurrentRoom(plat_);
  // A compound view opened or hidden in a minigame room also leaves that room, unless the chapter
  // says the room stays. With no previous room known, the player remains where he is.
  if (CmnHub::GetObjectPrefix(room) == "mg" && !chapter::StaysOnCompound(plat_, room)) {
    const std::optional<std::string> prev = shell->GetPrevRoom();
    if (prev && !prev->empty()) shell->GotoRoom(*prev);
  }
}

void common_impl::HideComplexItem() {
  if (auto* m = interface::Of(plat_)) m->ComplexInvHide();
}

// Without an interface nothing is added and func is dropped without being called.
void common_impl::InventoryComplexItemAdd(std::string_view inv_objname, std::string_view scene_objname,
                                          std::function<void()> func) {
  auto* m = interface::Of(plat_);
  if (!m) return;
  m->InventoryItemAdd(inv_objname, scene_objname, std::move(func));
  // Comes after the add, so that the item's draggable state set here is the last one written.
  plat_.scene().SetDraggable(inv_objname, false);
}

// Redraws the whole item from the progress events, so it can be called again at any time with the
// same result. With 3 pieces of "gear" and events 1 and 3 done, inv_gear1 and inv_gear3 show,
// inv_gear2 is hidden and only the counter inv_gear_num2 is left visible.
void common_impl::GetMultyObject(std::string_view mult_name, int count_multobj) {
  plat::Scene& s = plat_.scene();
  // The counter for none goes too, or it would stay up beside the new count.
  s.Set(Piece(mult_name, "_num", 0), plat::Prop::Alpha, 0);
  int collected = 0;
  for (int k = 1; k <= count_multobj; ++k) {
    const bool got = IsEventDone(GetPiece(mult_name, k));
    if (got) ++collected;
    s.Set(Piece(mult_name, "", k), plat::Prop::Alpha, got ? 1 : 0);
    s.Set(Piece(mult_name, "_num", k), plat::Prop::Alpha, 0);
  }
  // Must follow the loop, which hides the counters from 1 up. With nothing collected this shows
  // counter 0 again.
  s.Set(Piece(mult_name, "_num", collected), plat::Prop::Alpha, 1);
}

// True once the events of pieces 1 to count are all done, in whatever order they were collected. A
// count of 0 or less gives true, as there is no piece to miss.
bool common_impl::CheckMultiObject(std::string_view name_obj, int count) const {
  for (int k = 1; k <= count; ++k)
    if (!IsEventDone(GetPiece(name_obj, k))) return false;
  return true;
}

// Anything but an object means a plain lock. An object with both flags false is different: Lock
// then gets params that name nothing and changes nothing.
std::optional<common_impl::LockParams> common_impl::LockParamsFrom(const Value& params) {
  if (!params.is_object()) return std::nullopt;
  return LockParams{plat::Flag(plat::Member(params, "interface")), plat::Flag(plat::Member(params, "room"))};
}

void common_impl::TapDown(double seconds) {
  if (port* hub = port::Of(plat_)) hub->TapDown(seconds);
}

// State 0 releases the interface and the scene together and ignores params, so a caller need not
// know which kind of lock was set. Any other state locks.
void common_impl::Lock(int state, std::optional<LockParams> params) {
  auto* m = interface::Of(plat_);
  plat::Scene& s = plat_.scene();
  if (state == 0) {
    if (m) m->InterfaceSetInput(true);
    // The scene is locked by letting the kLock object take input, so `false` here is the release
    // and `true` below is the lock.
    s.SetInput(interface_impl::kLock, false);
    return;
  }
  if (params) {
    // Both set locks the interface only: the scene stays clickable.
    if (params->interface) {
      if (m) m->InterfaceSetInput(false);
    } else if (params->room) {
      s.SetInput(interface_impl::kLock, true);
    }
    return;
  }
  // Hidden-object scenes stay clickable under a plain lock; they lock with `room`.
  const auto* shell = plat_.modules().Get<common>("common");
  const std::string place = shell ? shell->CurrentPlace() : GetCurrentRoom(plat_);
  // In a place with prefix "ho", Lock(1) alone changes nothing, while Lock(1) with only `room` set
  // returns earlier and does lock it.
  if (CmnHub::GetObjectPrefix(place) != "ho") s.SetInput(interface_impl::kLock, true);
}

// --- the `cmn` aliases ------------------------------------------------------------------

bool CmnHub::ObjIntersectCheck(std::string_view obj_to_apply, std::string_view obj_to_check,
                               std::optional<std::string_view> obj_complex_inv) const {
  // The hub's aliases work without a core too: the queries answer false and the other calls do
  // nothing.
  return core && core->ObjIntersectCheck(obj_to_apply, obj_to_check, obj_complex_inv);
}
void CmnHub::GetMultyObject(std::string_view mult_name, int count_multobj) {
  if (core) core->GetMultyObject(mult_name, count_multobj);
}
bool CmnHub::CheckMultiObject(std::string_view name_obj, int count) const {
  return core && core->CheckMultiObject(name_obj, count);
}
void CmnHub::Lock(int state, std::optional<LockParams> params) {
  if (core) core->Lock(state, params);
}
bool CmnHub::ApplyObj(std::string_view item, std::string_view area) const {
  return core && core->ApplyObj(item, area);
}

}  // namespace game
