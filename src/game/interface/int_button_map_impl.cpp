/*
 * Plays the click, closes an open compound item, may start the map tutorial, and then passes the
 * press to the core. Hovering moves the three pieces between their rest and hover places, with a
 * time scaled to the distance left, so a reversed move keeps its pace.
 */
#include "game/interface/int_button_map_impl.h"

#include <cmath>
#include <optional>
#include <string>

#include "game/interface/core_hooks.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "platform/anim.h"
#include "platform/platform.h"

namespace game {

namespace {
double Distance(plat::Point a, plat::Point b) { return std::hypot(b.x - a.x, b.y - a.y); }
}  // namespace

int_button_map_impl::int_button_map_impl(plat::Platform& p) : ButtonSkin(p, "map") {
  Bind("MouseDown", &int_button_map_impl::MouseDown);
}

void int_button_map_impl::Init() {
  DIRECTION = 0;
  MOUSE_OVER_ANIM_TIME = 0.3;
  BindClickObject("MouseDown", "MouseEnterAnim", "MouseLeaveAnim");
}

void int_button_map_impl::MouseDown() {
  skin_anim::PlayAudio(plat_, kClickSound);
  if (auto* m = interface::Of(plat_); m && !m->GetCurrentComplexInv().empty())
    plat_.modules().Call("common_impl", "HideComplexItem");
  MapTutorial();
  CoreMouseDown();
}

// Each test must pass in turn: the "std" progress, a tutorial the core offers for the current
// chapter, its prerequisite step done, and "opn_maptutor" not yet done.
void int_button_map_impl::MapTutorial() {
  if (progress::CurrentType(plat_) != "std") return;
  const InterfaceCore* core = InterfaceCore::Of(plat_);
  if (!core) return;
  const std::optional<InterfaceCore::MapTutor> tutor =
      core->MapTutorial(rec::Get(progress::Common(plat_, "std"), rec::chapter));
  if (!tutor) return;
  const plat::Value* after = progress::Find(plat_, tutor->after);
  if (!after || !progress::IsDone(*after)) return;
  if (const plat::Value* seen = progress::Find(plat_, "opn_maptutor"); seen && progress::IsDone(*seen)) return;
  // Marked done before the tutorial is shown, so another click cannot start it twice.
  rec::Slot(progress::Record(plat_, "opn_maptutor"), rec::done) = 1;
  plat::Value args = plat::Value::array({tutor->show, plat::Value(), tutor->x, tutor->y});
  if (!tutor->arrows.is_null()) args.push_back(tutor->arrows);
  plat_.modules().Call("common_impl", "TutorialShow", args);
}

double int_button_map_impl::MoveTime(bool to_hover) const {
  const Piece& first = kPieces[0];
  // The first piece goes from (-2, 27) to (-20, 31), about 18.4 units. Halfway, at (-11, 29), 9.2
  // are left and the move takes 0.15 s of the full 0.3. Its two places must differ, or this
  // divides by zero.
  const double whole = Distance(first.rest, first.hover);
  const plat::Point at = plat_.scene().GetPos(first.name);
  return MOUSE_OVER_ANIM_TIME * Distance(at, to_hover ? first.hover : first.rest) / whole;
}

void int_button_map_impl::MovePieces(bool to_hover, double seconds) {
  for (const Piece& piece : kPieces) {
    const plat::Point to = to_hover ? piece.hover : piece.rest;
    plat_.anim().Start(piece.name, plat::Channel::Pos, {{0, 0, {}}, {seconds, 2, {to.x, to.y}}});
  }
}

void int_button_map_impl::MouseEnterAnim() {
  skin_anim::SetCursor(plat_, "CURSOR_HAND");
  const double t = MoveTime(true);
  MovePieces(true, t);
  // A full move takes 0.3 s, so the sound needs more than about 43% of the way still to go; brief
  // slips off the button stay silent.
  if (t > kHoverSoundMinTime) skin_anim::PlayAudio(plat_, kHoverSound);
}

void int_button_map_impl::MouseLeaveAnim() {
  skin_anim::SetCursor(plat_, "CURSOR_DEFAULT");
  MovePieces(false, MoveTime(false));
}

}  // namespace game
