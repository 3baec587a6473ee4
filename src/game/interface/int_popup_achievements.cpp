/*
 * Builds a framed list of titles and descriptions from event_tmr_end and grows it out of the
 * pointer to a place on the screen. Show stacks the lines under the hub, measures them, sizes the
 * frame and passes the start and end points to ShowAnim. The animations end in EventAnimEnd, where
 * "hide" removes the hub and switches the root off. The root's position and scale move together
 * with its alpha, and only the alpha track carries the callback.
 */
#include "game/interface/int_popup_achievements.h"

#include <algorithm>
#include <string>

#include "game/shared/room.h"
#include "game/shared/interface/interface.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/touch.h"

namespace game {

using plat::Value;

namespace {


std::string Line(std::string_view kind, std::size_t k) {
  std::string out = "txt_int_popup_achievements_";
  out += kind;
  out += '_';
  out += std::to_string(k);
  return out;
}

// A line made from its template (every property but the name; the
// templates themselves stay hidden), under the hub.
void MakeLine(plat::Scene& s, const std::string& line, std::string_view templ) {
  // A line still there from an earlier Show is reused; the caller then rewrites its text, colour
  // and position.
  if (s.Exists(line)) return;
  s.Create(line, plat::Kind::Text, int_popup_achievements::kHub);
  s.ApplyParams(line, s.GetParams(templ, false));
  // Must follow ApplyParams, because the copied properties come from a hidden template.
  s.SetVisible(line, true);
}

// The entry's colour n (1 title, 2 description); a missing part keeps the template's.
void Colour(plat::Scene& s, const std::string& line, const Value& entry, int n) {
  const std::string tail = "_" + std::to_string(n);
  const Value& r = plat::Member(entry, "color_r" + tail);
  const Value& g = plat::Member(entry, "color_g" + tail);
  const Value& b = plat::Member(entry, "color_b" + tail);
  // The fallback reads the line itself, so MakeLine has to run before Colour.
  const auto part = [&](const Value& v, plat::Prop q) { return v.is_number() ? v.get<double>() : s.Get(line, q); };
  s.SetColor(line, part(r, plat::Prop::R), part(g, plat::Prop::G), part(b, plat::Prop::B));
}

}  // namespace

int_popup_achievements::int_popup_achievements(plat::Platform& p) : WidgetCore(p) {
  Bind("Show", &int_popup_achievements::Show);
  Bind("HideAnim", &int_popup_achievements::HideAnim);
  Bind("Destroy", &int_popup_achievements::Destroy);
  // Absent: only read.
  Bind("enable_popup_achivements", [this](std::optional<bool> on) {
    if (on) enable_popup_achivements = *on;
    return enable_popup_achivements;
  });
}

void int_popup_achievements::Init(int pos_z) {
  ishideanim = false;
  SHOW_TIME = 0.35;
  event_tmr_end = Value::array();
  event_anim_end.clear();
  enable_popup_achivements = true;
  CORNER_W = 56;
  CORNER_H = 22;
  MID_W = 2;
  MID_H = 2;
  plat_.scene().Attach(kTimer, InterfaceWidget_Top_Name);
  AttachRoot(pos_z);
}

// The result is the popup's centre. With a range of 0 to 1024 and a popup of 300 by 100, a start
// at (512, 645) gives (512, 575). A start at (100, 50) is too near the top: x becomes 100 + 150 +
// 20 + 32 = 302 and y becomes 50 + 50 + 20 = 120. When a popup is too wide for both side checks,
// the right one wins.
plat::Point int_popup_achievements::EndPoint(plat::Point start, double w, double h, double left, double right) {
  plat::Point end = start;
  if (start.x <= left + w / 2) end.x = left + w / 2 + kMargin;
  if (start.x >= right - w / 2) end.x = right - w / 2 - kMargin;
  if (start.y <= h) {
    // No room above: below the pointer, beside it and clear of the cursor.
    end.x = start.x <= left + w ? start.x + w / 2 + kMargin + kCursorWidth : start.x - w / 2 - kMargin;
    end.y = start.y + h / 2 + kMargin;
  } else {
    end.y = start.y - h / 2 - kMargin;
  }
  return end;
}

void int_popup_achievements::Show() {
  if (!enable_popup_achivements) return;
  // From here a leave hides it again, also while it opens.
  ishideanim = false;
  plat::Scene& s = plat_.scene();
  if (!s.Exists(kHub)) s.Create(kHub, plat::Kind::Object, kFrame);
  const double title_y = s.Get(kTitleTemplate, plat::Prop::Y);
  const double text_y = s.Get(kTextTemplate, plat::Prop::Y);
  double h = 0;
  double w = 0;
  std::size_t k = 0;
  // Anything but an array counts as an empty list; the popup then still opens, with a bare frame
  // of 60 by 30.
  for (const Value& entry : event_tmr_end.is_array() ? event_tmr_end : Value::array()) {
    ++k;
    const std::string title = Line("header", k);
    const std::string text = Line("description", k);
    MakeLine(s, title, kTitleTemplate);
    MakeLine(s, text, kTextTemplate);
    s.SetText(title, plat::Str(plat::Member(entry, "str_1")));
    Colour(s, title, entry, 1);
    s.Set(title, plat::Prop::Y, title_y + h + 2);
    const std::string str_2 = plat::Str(plat::Member(entry, "str_2"));
    s.SetText(text, str_2);
    Colour(s, text, entry, 2);
    // Sizes are taken only after SetText, since they depend on the text. An empty description
    // counts as zero high.
    const plat::Point title_size = s.DrawnSize(title);
    const plat::Point text_size = str_2.empty() ? plat::Point{0, 0} : s.DrawnSize(text);
    s.Set(text, plat::Prop::Y, h + text_y + title_size.y / 2 + text_size.y / 2 + 2);
    // h is the running height and the next entry's offset. With templates at y 0 and 5, a title 20
    // high and a text 40 high, the title stands at 2, the text at 5 + 10 + 20 + 2 = 37, and h
    // grows by 5 + 20 + 40 = 65, so the next title stands at 67.
    h += (text_y - title_y) + title_size.y + text_size.y;
    w = std::max({w, title_size.x, text_size.x});
  }

  plat::Point start = plat_.touch().CorrectedPointer();
  if (GetCurrentRoom(plat_) == "rm_achievements") start = kRoomPoint;
  s.SetActive(Root(), true);
  s.SetVisible(Root(), true);
  s.SetPos(Root(), start.x, start.y);
  s.Set(kHub, plat::Prop::Y, -h / 2 + 15);

  const double frame_w = w + 60;
  const double frame_h = h + 30;
  const interface* m = interface::Of(plat_);
  // A wider screen extends the range on both sides: an offset of 100 gives -100 to 1124. Without
  // the manager the range stays 0 to 1024.
  const double offset = m ? m->WideScreenOffset() : 0;
  const plat::Point end = EndPoint(start, frame_w, frame_h, -offset, 1024 + offset);
  if (interface* mgr = interface::Of(plat_))
    mgr->FrameGridSet(Root(), {frame_w, frame_h, CORNER_W, CORNER_H, MID_W, MID_H});
  ShowAnim(start, end, "show");
}

void int_popup_achievements::ShowAnim(plat::Point pos_beg, plat::Point pos_end, std::string_view event_id) {
  plat::Animator& a = plat_.anim();
  plat::Platform* p = &plat_;
  a.Start(Root(), plat::Channel::Pos, {{0, 0, {pos_beg.x, pos_beg.y}}, {kAnimTime, 1, {pos_end.x, pos_end.y}}});
  a.Start(Root(), plat::Channel::Scale, {{0, 0, {0.0, 0.0}}, {kAnimTime, 1, {1.0, 1.0}}});
  // The callback looks the widget up again by name instead of holding this, so nothing happens if
  // the module is gone when the track ends.
  a.Start(Root(), plat::Channel::Alpha, {{0, 0, {0.0}}, {kAnimTime, 1, {1.0}}},
          [p, name = Name(), id = std::string(event_id)] {
            if (auto* w = p->modules().Get<int_popup_achievements>(name)) w->EventAnimEnd(id);
          });
}

void int_popup_achievements::HideAnim(std::string_view event_id) {
  plat::Animator& a = plat_.anim();
  plat::Platform* p = &plat_;
  a.Start(Root(), plat::Channel::Scale, {{0, 0, {1.0, 1.0}}, {kAnimTime, 2, {0.0, 0.0}}});
  a.Start(Root(), plat::Channel::Alpha, {{0, 0, {1.0}}, {kAnimTime, 2, {0.0}}},
          [p, name = Name(), id = std::string(event_id)] {
            if (auto* w = p->modules().Get<int_popup_achievements>(name)) w->EventAnimEnd(id);
          });
}

void int_popup_achievements::EventAnimEnd(std::string_view event_id) {
  plat::Scene& s = plat_.scene();
  if (event_id == "show") {
    ishideanim = false;
  } else if (event_id == "hide") {
    s.Delete(kHub);
    s.SetActive(Root(), false);
    s.SetVisible(Root(), false);
  }
}

}  // namespace game
