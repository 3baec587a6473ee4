#include "game/interface/int_popup_impl.h"

#include <string>

#include "platform/platform.h"

namespace game {

namespace {

plat::Point PointOf(const plat::Value& v) { return {plat::Num(plat::At(v, 0)), plat::Num(plat::At(v, 1))}; }

}  // namespace

int_popup_impl::int_popup_impl(plat::Platform& p) : PopupSkin(p) {
  // pos_beg and pos_end as [x, y].
  Bind("ShowAnim", [this](const plat::Value& beg, const plat::Value& end, std::string_view event_id) {
    ShowAnim(PointOf(beg), PointOf(end), event_id);
  });
  Bind("HideAnim", &int_popup_impl::HideAnim);
}

void int_popup_impl::Init() {
  grid = GridConstants{};
  grid.CORNER_W = 56;
  grid.CORNER_H = 22;
  grid.MID_W = 2;
  grid.MID_H = 2;
  grid.BORDER_W = 60;
  grid.BORDER_H = 20;
  OFFSET_POS_X = 20;
  OFFSET_POS_Y = 30;
  show_time_ = 0.2;
  hide_time_ = 0.2;
}

void int_popup_impl::ShowAnim(plat::Point pos_beg, plat::Point pos_end, std::string_view event_id) {
  // The popup grows out of the pointer's tip to its place; it starts there
  // unseen in this very frame, before the tracks first step.
  plat::Scene& s = plat_.scene();
  s.SetPos(kCore, pos_beg.x, pos_beg.y);
  s.SetScale(kCore, 0, 0);
  s.Set(kCore, plat::Prop::Alpha, 0);
  plat::Animator& anim = plat_.anim();
  anim.Start(kCore, plat::Channel::Pos, {{0, 1, {pos_beg.x, pos_beg.y}}, {show_time_, 1, {pos_end.x, pos_end.y}}});
  anim.Start(kCore, plat::Channel::Scale, {{0, 1, {0.0, 0.0}}, {show_time_, 1, {1.0, 1.0}}});
  anim.Start(kCore, plat::Channel::Alpha, {{0, 1, {0.0}}, {show_time_, 1, {1.0}}},
             ReportTo(std::string(kCore), std::string(event_id)));
}

void int_popup_impl::HideAnim(std::string_view event_id) {
  // From where it stands: a popup hidden while it grows shrinks from there.
  plat::Animator& anim = plat_.anim();
  anim.Start(kCore, plat::Channel::Scale, {{0, 2, {}}, {hide_time_, 2, {0.0, 0.0}}});
  anim.Start(kCore, plat::Channel::Alpha, {{0, 2, {}}, {hide_time_, 2, {0.0}}},
             ReportTo(std::string(kCore), std::string(event_id)));
}

}  // namespace game
