// Scrolling close-ups: orientation, the scroll controls, the scroll itself.
//
// A close-up "zz_<x>" scrolls when it holds the plane "obj_<x>_background";
// the picture "spr_<x>_back" gives the extent. The view is 512 units long:
// the plane stands at 0 (first part) or at the far end (second part), and the
// frame's controls lead toward the part out of view.
#include <cmath>
#include <string>
#include <string_view>

#include "game/levels/common/common_impl.h"
#include "game/module_base.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/subroom.h"
#include "platform/anim.h"
#include "platform/platform.h"

namespace game {

namespace {

using plat::At;
using plat::Value;

constexpr double kView = 512;
constexpr double kSecondsPerUnit = 0.002;
constexpr std::string_view kClickSound = "assets/levels/common/audio/aud_menu_clk";

// A direction of the frame: its button's suffix and its gate's.
struct Control {
  std::string_view button;
  std::string_view gate;
};
constexpr Control kRight{"right", "right"};
constexpr Control kLeft{"left", "left"};
constexpr Control kTop{"top", "top"};
constexpr Control kDown{"down", "bot"};

std::string Button(const Control& c) { return "obj_int_frame_subroom_frame_button_" + std::string(c.button); }
std::string Picture(const Control& c) { return "spr_int_frame_subroom_frame_button_" + std::string(c.button); }
std::string Glow(const Control& c) {
  return "anm_int_frame_subroom_frame_button_" + std::string(c.button) + "_light";
}
std::string Gate(const Control& c) { return "obj_int_frame_subroom_frame_gate_" + std::string(c.gate); }

// The pair that leads to the part out of view, and the other.
struct Pairs {
  Control toward;
  Control back;
};
Pairs PairsFor(int orient, bool second_part) {
  if (orient == 1) return second_part ? Pairs{kLeft, kRight} : Pairs{kRight, kLeft};
  return second_part ? Pairs{kDown, kTop} : Pairs{kTop, kDown};
}

std::string ShortName(std::string_view zz) { return std::string(CmnHub::GetObjectName(zz).value_or("")); }
std::string Plane(std::string_view short_name) { return "obj_" + std::string(short_name) + "_background"; }
std::string BackPicture(std::string_view short_name) { return "spr_" + std::string(short_name) + "_back"; }

void Fade(plat::Platform& p, const std::string& object, double from, double to, double seconds) {
  p.anim().Start(object, plat::Channel::Alpha, {{0, 0, {from}}, {seconds, 0, {to}}});
}

// Calls op(move_type) of the close-up's table when it has one.
void CallCloseUp(plat::Platform& p, const std::string& zz, std::string_view op, const std::string& move_type) {
  auto* sr = p.modules().Get<subroom>("subroom");
  CloseUp* table = sr ? sr->Find(zz) : nullptr;
  if (table && table->Has(op)) table->Call(op, Value::array({move_type}));
}

}  // namespace

void common_impl::RegisterScrollOps() {
  Bind("GetScrollSubroomOrient", [this](std::string_view zz_name) { return GetScrollSubroomOrient(zz_name); });
  Bind("SubroomScrollButtSet", [this](int orient, std::string_view zz_name) { SubroomScrollButtSet(orient, zz_name); });
  // Some callers pass a follow-up; the close-up's own Scroll is the follow-up here.
  Bind("ScrollSubroom", &common_impl::ScrollSubroom);
}

int common_impl::GetScrollSubroomOrient(std::string_view zz_name) {
  const plat::Point size = plat_.scene().DrawnSize(BackPicture(ShortName(zz_name)));
  return size.x > size.y ? 1 : 2;
}

void common_impl::SubroomScrollButtSet(int orient, std::string_view zz_name) {
  plat::Scene& s = plat_.scene();
  const std::string plane = Plane(ShortName(zz_name));
  const double pos = s.Get(plane, orient == 1 ? plat::Prop::X : plat::Prop::Y);
  const Pairs pairs = PairsFor(orient, pos != 0);
  auto set = [&](const Control& c, bool lit) {
    for (const std::string& o : {Button(c), Gate(c)}) {
      s.SetActive(o, true);
      s.SetVisible(o, true);
      s.SetInput(o, lit);
    }
    for (const std::string& o : {Picture(c), Glow(c)}) {
      // A scroll's fade still running would overwrite the state set here.
      plat_.anim().Stop(o, plat::Channel::Alpha);
      s.Set(o, plat::Prop::Alpha, lit ? 1 : 0);
    }
  };
  set(pairs.toward, true);
  set(pairs.back, false);
}

void common_impl::ScrollSubroom() {
  auto* shell = plat_.modules().Get<common>("common");
  const std::string zz = shell ? shell->GetCurrentSubRoom() : std::string();
  if (zz.empty()) {
    plat_.trace().Log("[common_impl] ScrollSubroom: no close-up is open");
    return;
  }
  plat::Scene& s = plat_.scene();
  const std::string short_name = ShortName(zz);
  const std::string plane = Plane(short_name);
  const int orient = GetScrollSubroomOrient(zz);
  const bool horizontal = orient == 1;
  const plat::Point size = s.DrawnSize(BackPicture(short_name));
  const bool at_start = s.Get(plane, horizontal ? plat::Prop::X : plat::Prop::Y) == 0;

  // The far end: left for a wide picture, down for a high one.
  const double far = horizontal ? -(size.x - kView) : size.y - kView;
  const double from = at_start ? 0 : far;
  const double to = at_start ? far : 0;
  const std::string move_type = horizontal ? (at_start ? "right" : "left") : (at_start ? "up" : "down");
  const Control pressed = horizontal ? (at_start ? kRight : kLeft) : (at_start ? kTop : kDown);
  const Pairs after = PairsFor(orient, to != 0);
  const double seconds = std::abs(to - from) * kSecondsPerUnit;

  HideNote(1);
  CallCloseUp(plat_, zz, "PreScroll", move_type);

  Lock(1);
  plat::Platform* p = &plat_;
  plat_.anim().Start(plane, horizontal ? plat::Channel::X : plat::Channel::Y, {{0, 0, {from}}, {seconds, 0, {to}}},
                     [p, zz, move_type] {
                       if (auto* core = common_impl::Of(*p)) core->Lock(0);
                       CallCloseUp(*p, zz, "Scroll", move_type);
                     });

  // The controls show the state after the scroll at once; only their look follows it.
  for (const std::string& o : {Button(after.toward), Gate(after.toward)}) s.SetInput(o, true);
  for (const std::string& o : {Button(after.back), Gate(after.back)}) s.SetInput(o, false);
  PlayAudio("snd", kClickSound);
  plat_.anim().Start(Button(pressed), plat::Channel::Scale,
                     {{0, 0, {1, 1}}, {0.15, 0, {0.7, 0.7}}, {0.3, 0, {1, 1}}});
  for (const std::string& o : {Picture(after.toward), Glow(after.toward)}) Fade(plat_, o, 0, 1, seconds);
  for (const std::string& o : {Picture(pressed), Glow(pressed)}) Fade(plat_, o, 1, 0, seconds);
}

}  // namespace game
