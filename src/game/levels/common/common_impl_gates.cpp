// Gates between rooms and into close-ups, scenes and minigames; scene popups.
#include <string>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/gates.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "platform/anim.h"
#include "platform/cursors.h"
#include "platform/input.h"
#include "platform/platform.h"

namespace game {

namespace {

using plat::Value;

// In seconds, for opacity going from 1 to 0; GateMouseLeave scales it by the opacity actually
// left.
constexpr double kGateLeaveTime = 1.0;  // a full fade-out of a gate's highlight

std::string Join(std::string_view a, std::string_view b) {
  std::string s(a);
  s += b;
  return s;
}

// A cursor by number, or by name as scene data may write it.
std::optional<int> CursorArg(plat::Platform& p, const Value& v) {
  // A number is taken as it is, without a check that such a cursor exists. A name the platform
  // does not know gives nullopt, which SetCursor turns into the default cursor.
  if (v.is_number()) return plat::ToInt(v);
  if (v.is_string()) {
    const int n = p.cursors().Number(v.get<std::string>());
    if (n >= 0) return n;
  }
  return std::nullopt;
}

// Takes [x, y] or {x, y}; further array elements are ignored. Any other shape means no point was
// given, which is not the same as the point 0, 0.
std::optional<plat::Point> PointArg(const Value& v) {
  if (v.is_array() && v.size() >= 2) return plat::Point{plat::Num(v[0]), plat::Num(v[1])};
  if (v.is_object() && v.contains("x") && v.contains("y"))
    return plat::Point{plat::Num(plat::Member(v, "x")), plat::Num(plat::Member(v, "y"))};
  return std::nullopt;
}

// A gate's release binding gets the release wherever the pointer went (the
// release goes to the pressed object): it counts only over that gate.
bool ReleasedOverGate(plat::Platform& p) {
  const plat::EventInfo& e = p.input().Current();
  // With no release in progress, or one without a sender, there is no position to judge by, so the
  // call is accepted as it stands.
  if (e.event != plat::Event::Release || e.sender.empty()) return true;
  const std::string hit = p.input().HitTest(e.field);
  // A hit on a child of the gate, such as a picture lying on it, counts as the gate.
  return hit == e.sender || p.scene().IsDescendantOf(hit, e.sender);
}

// An absent argument means 1, while an explicit 0 is passed on as 0.
int FadeArg(const Value& v) { return v.is_null() ? 1 : plat::ToInt(v, 1); }

void SetCursor(plat::Platform& p, std::optional<int> cursor) {
  if (cursor) {
    p.cursors().SetCurrent(*cursor);
  } else if (p.cursors().Number("CURSOR_DEFAULT") >= 0) {
    p.cursors().SetCurrent("CURSOR_DEFAULT");
  }
}

// Linear fade of `object`'s opacity to `to`; a fade with nothing to go ends at once.
void FadeTo(plat::Platform& p, const std::string& object, double to, double seconds) {
  // A fade still running is stopped first, also ahead of the direct set below, so that it cannot
  // go on changing the opacity afterwards.
  p.anim().Stop(object, plat::Channel::Alpha);
  if (seconds <= 0) {
    p.scene().Set(object, plat::Prop::Alpha, to);
    return;
  }
  p.anim().To(object, plat::Channel::Alpha, {to}, seconds, 0);
}

}  // namespace

// The operations hold references to `gates` and the platform, so both must outlive the bindings.
// Loosely typed scene arguments are converted here, and the Gates methods see only typed ones.
void common_impl::RegisterGateOps() {
  Bind("GotoRm", [&g = gates](std::string_view name, const Value& fade) { g.GotoRm(name, FadeArg(fade)); });
  Bind("GotoHo", [&g = gates](std::string_view name, const Value& fade) { g.GotoHo(name, FadeArg(fade)); });
  Bind("GotoMg", [&g = gates](std::string_view name, const Value& fade) { g.GotoMg(name, FadeArg(fade)); });
  Bind("GotoZz", [&g = gates](std::string_view name, const Value& pos) { g.GotoZz(name, PointArg(pos)); });
  Bind("GotoRoomMDown", [&g = gates](const std::string& sender) { g.GotoRoomMDown(sender); });
  Bind("GotoRoomMUp", [&g = gates](std::string_view sender, std::string_view room) { g.GotoRoomMUp(sender, room); });
  Bind("GotoSubRoomMDown", [&g = gates](const std::string& sender) { g.GotoSubRoomMDown(sender); });
  Bind("GotoSubRoomMUp", [&g = gates](std::string_view sender, std::string_view subroom, const Value& pos) {
    g.GotoSubRoomMUp(sender, subroom, PointArg(pos));
  });
  Bind("Get_goto_objname", [&g = gates] { return g.Get_goto_objname(); });
  Bind("GateMouseEnter", [&g = gates, &p = plat_](std::string_view sender, const Value& cursor, const Value& roomto) {
    // The view points into the text held by `roomto`, so it is good only for the length of this
    // call.
    g.GateMouseEnter(sender, CursorArg(p, cursor),
                   roomto.is_string() ? std::optional<std::string_view>(roomto.get_ref<const std::string&>())
                                      : std::nullopt);
  });
  Bind("GateMouseLeave", [&g = gates](const std::string& sender) { g.GateMouseLeave(sender); });
  Bind("PopupShow", [&g = gates](const std::string& text) { g.PopupShow(text); });
  Bind("ShowPopupInv", [&g = gates, &p = plat_](std::string_view name, const Value& cursor) {
    g.ShowPopupInv(name, CursorArg(p, cursor));
  });
  Bind("PopupHide", [&g = gates] { g.PopupHide(); });
  Bind("HidePopupInv", [&g = gates] { g.HidePopupInv(); });
}

// Callers give the short name: "hall" asks the shell for "rm_hall". GotoRoomMUp differs in taking
// the full object name.
void Gates::GotoRm(std::string_view rm_name, int need_fade) {
  if (auto* shell = plat_.modules().Get<common>("common")) shell->GotoRoom(Join("rm_", rm_name), need_fade);
}

void Gates::GotoHo(std::string_view ho_name, int need_fade) {
  auto* shell = plat_.modules().Get<common>("common");
  // Checked before the lock: with no shell there is no room change, and the bar would be left
  // without input.
  if (!shell) return;
  LockInventoryForHo(ho_name);
  shell->GotoRoom(Join("ho_", ho_name), need_fade);
}

void Gates::GotoMg(std::string_view mg_name, int need_fade) {
  if (auto* shell = plat_.modules().Get<common>("common")) shell->GotoRoom(Join("mg_", mg_name), need_fade);
}

void Gates::GotoZz(std::string_view zz_name, std::optional<plat::Point> pos_beg) {
  if (auto* shell = plat_.modules().Get<common>("common")) shell->GotoSubRoom(Join("zz_", zz_name), pos_beg);
}

// First half of a gate click. The gate is remembered here, and the matching MUp goes through only
// for the same sender.
void Gates::GotoRoomMDown(std::string_view sender) {
  goto_objname_ = sender;
  // Any release ends the press, over a gate or not; the gate's own release
  // operation runs first and still sees the sender.
  plat::Platform* p = &plat_;
  // The core is looked up again at the release instead of being captured, so the callback holds no
  // pointer to a core that may have gone by then.
  plat_.input().OnNextRelease([p] {
    if (auto* core = p->modules().Get<common_impl>("common_impl")) core->gates.EndPress();
  });
}

// Rooms and close-ups share the one remembered press, so a new press on either kind replaces the
// last.
void Gates::GotoSubRoomMDown(std::string_view sender) { GotoRoomMDown(sender); }

void Gates::GotoRoomMUp(std::string_view sender, std::string_view room_object) {
  // The comparison must come before the clear. The clear then happens whatever the outcome, so one
  // press can open at most one room. The hit test runs only once the names agree.
  const bool same = !goto_objname_.empty() && goto_objname_ == sender && ReleasedOverGate(plat_);
  goto_objname_.clear();
  auto* shell = plat_.modules().Get<common>("common");
  if (!same || !shell) return;
  const std::string target(room_object);
  // This path does not go through GotoHo, so a hidden-object target needs its own lock: the name
  // part of the target is what "win_" is joined to.
  if (CmnHub::GetObjectPrefix(target) == "ho") LockInventoryForHo(CmnHub::GetObjectName(target).value_or(""));
  shell->GotoRoom(target);
}

void Gates::GotoSubRoomMUp(std::string_view sender, std::string_view subroom_object,
                                 std::optional<plat::Point> pos_end) {
  const bool same = !goto_objname_.empty() && goto_objname_ == sender && ReleasedOverGate(plat_);
  goto_objname_.clear();
  auto* shell = plat_.modules().Get<common>("common");
  if (!same || !shell) return;
  // From the pointer; the chapter's open point wins over pos_end.
  shell->GotoSubRoom(std::string(subroom_object), std::nullopt, pos_end);
}

// Takes input away from the inventory bar ahead of a hidden-object scene that still has something
// to play. A scene whose win is done and which has no stage left keeps the bar live.
void Gates::LockInventoryForHo(std::string_view ho_name) {
  const std::string win = Join("win_", ho_name);
  const Hubs* hubs = HubsOf(plat_);
  const Value* record = hubs ? progress::Find(plat_, hubs->prg.current, win) : nullptr;
  bool stage_left = false;
  if (record) {
    const Value& stage = plat::Member(*record, "stage");  // {current, last}
    // Equal numbers still leave a stage to play: [3, 3] locks the bar even if the win is done, [4,
    // 3] does not. A record without a two-element stage leaves the decision to the done flag
    // alone.
    stage_left = stage.is_array() && stage.size() >= 2 && plat::Num(stage[0]) <= plat::Num(stage[1]);
  }
  if (core_.IsEventDone(win) && !stage_left) return;
  // The scene gives the bar its input back.
  plat_.scene().SetInput("int_inventory_impl", false);
  if (auto* m = plat_.modules().Get<interface>("interface")) m->WidgetSetInput(InterfaceWidget_Inventory, false);
}

void Gates::GateMouseEnter(std::string_view sender, std::optional<int> type_cursor,
                                 std::optional<std::string_view> roomto) {
  SetCursor(plat_, type_cursor);
  const std::string focus = Join(Join("grm_", sender), "_focus");
  const double a = plat_.scene().Get(focus, plat::Prop::Alpha);
  // The time shrinks with the distance left, so the speed is the same from any starting point:
  // from opacity 0.25 the fade takes three quarters of animtime. At full opacity the time is 0 and
  // FadeTo sets the value at once.
  FadeTo(plat_, focus, 1, core_.animtime * (1 - a));
  if (roomto) {
    // An explicit `roomto` wins. Otherwise the text after the sender's last underscore names the
    // popup, "gate_hall_attic" giving "attic". A sender without an underscore shows no popup.
    PopupShow(*roomto);
  } else if (const auto cut = sender.rfind('_'); cut != std::string_view::npos) {
    PopupShow(sender.substr(cut + 1));
  }
}

void Gates::GateMouseLeave(std::string_view sender) {
  SetCursor(plat_, std::nullopt);
  const std::string focus = Join(Join("grm_", sender), "_focus");
  const double a = plat_.scene().Get(focus, plat::Prop::Alpha);
  // Leaving halfway through the fade-in, at opacity 0.4, takes 0.4 seconds. The speed does not
  // depend on animtime, unlike the fade-in.
  FadeTo(plat_, focus, 0, kGateLeaveTime * a);
  PopupHide();
}

// The argument is the name without "pop_": "attic" asks the interface for "pop_attic". Without an
// interface module nothing is shown.
void Gates::PopupShow(std::string_view popup_text) {
  if (auto* m = plat_.modules().Get<interface>("interface")) m->PopupShow(Join("pop_", popup_text));
}

void Gates::ShowPopupInv(std::string_view name_obj, std::optional<int> cursor_type) {
  // With no cursor given this puts the default one back, not the one shown before.
  SetCursor(plat_, cursor_type);
  PopupShow(name_obj);
}

void Gates::PopupHide() {
  if (auto* m = plat_.modules().Get<interface>("interface")) m->PopupHide();
}

void Gates::HidePopupInv() {
  SetCursor(plat_, std::nullopt);
  PopupHide();
}

// --- the `cmn` aliases ------------------------------------------------------------------

void CmnHub::GotoRoomMDown(std::string_view sender) {
  // Like the flag aliases, these do nothing while the hub has no core.
  if (core) core->gates.GotoRoomMDown(sender);
}
void CmnHub::GotoRoomMUp(std::string_view sender, std::string_view room_object) {
  if (core) core->gates.GotoRoomMUp(sender, room_object);
}
void CmnHub::GotoSubRoomMDown(std::string_view sender) {
  if (core) core->gates.GotoSubRoomMDown(sender);
}
void CmnHub::GotoSubRoomMUp(std::string_view sender, std::string_view subroom_object,
                            std::optional<plat::Point> pos_end) {
  if (core) core->gates.GotoSubRoomMUp(sender, subroom_object, pos_end);
}
void CmnHub::ShowPopupInv(std::string_view name_obj, std::optional<int> cursor_type) {
  if (core) core->gates.ShowPopupInv(name_obj, cursor_type);
}
void CmnHub::HidePopupInv() {
  if (core) core->gates.HidePopupInv();
}

}  // namespace game
