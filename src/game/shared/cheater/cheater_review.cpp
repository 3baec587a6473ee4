// Review marks: numbered marks pinned on a frozen scene, each with a typed
// note and a link band between them, ended by a screenshot.
#include <cmath>

#include "game/shared/cheater/cheater.h"
#include "game/shared/common.h"
#include "platform/anim.h"
#include "platform/cursors.h"
#include "platform/input.h"
#include "platform/platform.h"

namespace game {

using plat::Channel;
using plat::Event;
using plat::Prop;
using plat::Value;

namespace {

constexpr std::string_view kFieldTemplate = "obj_cheater_default_review_field";
constexpr std::string_view kMarkTemplate = "spr_cheater_default_review_field_mark";
constexpr std::string_view kTextTemplate = "ted_cheater_default_review_field_text";
constexpr std::string_view kBackTemplate = "spr_cheater_default_review_field_back";
constexpr std::string_view kLinkTemplate = "grd_cheater_default_review_field_link";
// Puts the note's near edge 36 units from the mark's centre, as the back reaches 150 to each side.
constexpr double kNoteOffset = 186;  // 150 + 36
constexpr double kHalfMark = 32;
constexpr double kHalfBack = 150;
constexpr double kHalfLink = 9;

std::string Num(std::string_view head, int n) { return std::string(head) + std::to_string(n); }
std::string Mark(int n) { return Num("spr_cheater_review_field_mark_", n); }
std::string Back(int n) { return Num("spr_cheater_review_field_back_", n); }
std::string Ted(int n) { return Num("ted_cheater_review_field_text_", n); }
std::string Note(int n) { return Num("txt_cheater_review_field_text_", n); }
std::string Link(int n) { return Num("grd_cheater_review_field_link_", n); }
std::string Tick(int n) { return Num("tmr_cheater_review_field_text_", n); }

}  // namespace

void cheater::InitReviewMode() {
  plat::Scene& s = plat_.scene();
  for (std::string_view t : {kFieldTemplate, kMarkTemplate, kTextTemplate, kBackTemplate, kLinkTemplate})
    if (!s.Exists(t)) plat_.trace().Seam("no scene object " + std::string(t) + " of the review marks");
  reviewmode_enabled_ = false;
  review_text_editing_ = false;
  review_mark_dragged_.reset();
}

// A template's settings and bindings on a new object, without its name.
std::string cheater::Copy(std::string_view tmpl, const std::string& name, std::string_view parent, plat::Kind kind) {
  plat::Scene& s = plat_.scene();
  // A leftover of the same name goes first, so the copy starts from the template's settings alone.
  if (s.Exists(name)) s.Delete(name);
  s.Create(name, kind, parent);
  s.ApplyParams(name, s.GetParams(tmpl, false));
  plat::Input& in = plat_.input();
  // InitButtons must have run before the first copy: the field gets its press and the text entry
  // its submit handler this way.
  for (int e = 0; e < plat::kEventCount; ++e) {
    const plat::Handler h = in.GetHandler(tmpl, static_cast<Event>(e));
    if (!h.empty()) in.SetHandler(name, static_cast<Event>(e), h);
  }
  // ReviewLinkUpdatePos rewrites only the first eight numbers of a link's mesh; the rest stay as
  // taken from the template.
  if (const plat::Object* t = s.Find(tmpl))
    if (plat::Object* o = s.Find(name)) o->mesh = t->mesh;
  return name;
}

// One call opens a review and the next ends it. The first stops the level layer and puts up the
// field, the second asks for the screenshot, and ReleaseReview clears up when the saved notice
// comes. A non-zero screenshot_sub_ is the sign that this wait is on.
void cheater::ReviewMode() {
  // The screenshot is on its way: nothing until its notice.
  if (screenshot_sub_) return;
  plat::Scene& s = plat_.scene();
  if (!reviewmode_enabled_) {
    reviewmode_enabled_ = true;
    s.SetActive(plat::LayerName(plat::Layer::Level), false);
    Copy(kFieldTemplate, std::string(kReviewField), plat::LayerName(plat::Layer::Application), plat::Kind::Object);
    s.Set(kReviewField, Prop::Z, kReviewZ);
    s.SetActive(kReviewField, true);
    s.SetVisible(kReviewField, true);
    s.SetInput(kReviewField, true);
    if (s.Exists(kReviewCaption)) {
      s.Attach(kReviewCaption, kReviewField);
      s.SetVisible(kReviewCaption, true);
      s.SetActive(kReviewCaption, true);
      plat_.anim().Start(kReviewCaption, Channel::Alpha, {{0, 0, {0.5}}, {1.5, 3, {1.0}}, {3.0, 3, {0.5}}}, nullptr,
                         true);
    }
    return;
  }
  // A note still being typed is finished first, so the picture shows it as plain text, or not at
  // all when it is empty.
  if (review_text_editing_) ReviewTextEditingDone();
  plat::Platform& p = plat_;
  // Subscribed before the request, so a notice that comes at once is not missed.
  screenshot_sub_ = plat_.bus().Subscribe(plat::msg::kScreenshotSaved, [&p](const Value&) {
    if (auto* c = Of(p)) c->ReleaseReview();
  });
  plat_.RequestScreenshot();
}

void cheater::ReleaseReview() {
  // The id becomes 0 in the same step; until then ReviewMode returns at once.
  if (screenshot_sub_) plat_.bus().Unsubscribe(std::exchange(screenshot_sub_, 0));
  reviewmode_enabled_ = false;
  plat::Scene& s = plat_.scene();
  if (s.Exists(kReviewCaption)) {
    plat_.anim().StopAll(kReviewCaption);
    // Taken off before the field is deleted, so the caption can be attached to the next field.
    s.Detach(kReviewCaption);
  }
  if (s.Exists(kReviewField)) s.Delete(kReviewField);
  s.SetActive(plat::LayerName(plat::Layer::Level), true);
  review_text_editing_ = false;
  review_mark_dragged_.reset();
  SetCursor("CURSOR_DEFAULT");
}

// One note at a time: a press while text is being typed is ignored, so review_mark_count_ is the
// number of the note that is open. ReviewBackUpdate and ReviewTextEditingDone rely on that. A
// number is not handed back when its empty note is dropped.
void cheater::ReviewMark() {
  if (review_text_editing_ || !reviewmode_enabled_) return;
  plat::Scene& s = plat_.scene();
  const int n = ++review_mark_count_;
  const plat::Point p = s.FromField(kReviewField, plat_.input().Pointer());
  const std::string field(kReviewField);

  const std::string mark = Copy(kMarkTemplate, Mark(n), field, plat::Kind::Sprite);
  s.SetPos(mark, p.x, p.y);
  plat::Input& in = plat_.input();
  in.SetHandler(mark, Event::DragStart, H("ReviewMarkDragStart", Value::array({n})));
  in.SetHandler(mark, Event::DragStep, H("ReviewMarkDrag", Value::array({n})));
  in.SetHandler(mark, Event::Drop, H("ReviewMarkDrop", Value::array({n})));
  // The mark and its back take no drags while the text is typed; ReviewTextEditingDone turns their
  // input on.
  s.SetInput(mark, false);
  plat_.anim().Start(mark, Channel::Color, {{0, 0, {1, 0, 0}}, {0.3, 3, {1, 1, 1}}, {0.6, 3, {1, 0, 0}}}, nullptr,
                     true);

  const std::string back = Copy(kBackTemplate, Back(n), field, plat::Kind::Sprite);
  // The note goes to the side with more room in the 1024-wide field: a press at 700 puts it at
  // 514, one at 300 at 486.
  const double x = p.x > 512 ? p.x - kNoteOffset : p.x + kNoteOffset;
  s.SetPos(back, x, p.y);
  in.SetHandler(back, Event::DragStart, H("ReviewBackDragStart", Value::array({n})));
  in.SetHandler(back, Event::DragStep, H("ReviewBackDrag", Value::array({n})));
  in.SetHandler(back, Event::Drop, H("ReviewBackDrop", Value::array({n})));
  s.SetInput(back, false);

  const std::string ted = Copy(kTextTemplate, Ted(n), field, plat::Kind::TextEntry);
  s.SetPos(ted, x, p.y);
  s.SetText(ted, "");
  s.SetInput(ted, true);

  Copy(kLinkTemplate, Link(n), field, plat::Kind::Mesh);
  // Done after the mark and the back are placed, since the band's ends are worked out from both.
  ReviewLinkUpdatePos(n);
  // Set before the timer starts, as ReviewBackUpdate does nothing and arms no further tick without
  // it.
  review_text_editing_ = true;

  s.CreateTimer(Tick(n), field);
  plat::Platform& pl = plat_;
  s.TimerStart(Tick(n), kReviewTick, [&pl] {
    if (auto* c = Of(pl)) c->ReviewBackUpdate();
  });
}

void cheater::ReviewBackUpdate() {
  if (!review_text_editing_) return;
  const int n = review_mark_count_;
  plat::Scene& s = plat_.scene();
  // The back grows with the typed text. Its height at scale 1 is taken as 64, so text drawn 128
  // high gives 2.
  s.Set(Back(n), Prop::ScaleY, s.DrawnSize(Ted(n)).y / 64);
  plat::Platform& p = plat_;
  s.TimerStart(Tick(n), kReviewTick, [&p] {
    if (auto* c = Of(p)) c->ReviewBackUpdate();
  });
}

void cheater::ReviewTextEditingDone() {
  // Enter in the command field comes here too: only a note being typed ends.
  if (!review_text_editing_) return;
  const int n = review_mark_count_;
  plat::Scene& s = plat_.scene();
  review_text_editing_ = false;
  s.Delete(Tick(n));
  // Read before the entry is deleted: the plain text made below takes over these settings, its
  // place among them.
  const Value params = s.GetParams(Ted(n), false);
  const std::string text = s.GetText(Ted(n));
  s.Delete(Ted(n));
  if (text.empty()) {
    for (const std::string& o : {Mark(n), Back(n), Link(n)}) s.Delete(o);
    return;
  }
  plat_.anim().Start(Mark(n), Channel::Color, {{0, 0, {}}, {0.3, 3, {1, 0, 0}}});
  for (const std::string& o : {Mark(n), Back(n)}) {
    s.SetInput(o, true);
    s.SetDraggable(o, true);
  }
  const std::string note = Note(n);
  s.Create(note, plat::Kind::Text, kReviewField);
  s.ApplyParams(note, params);
  SetRawText(note, text);
  s.SetInput(note, false);
}

void cheater::ReviewMarkDragStart(int id) {
  plat_.cursors().HidePointer();
  review_mark_dragged_ = id;
}

void cheater::ReviewMarkDrag(int id) {
  plat::Scene& s = plat_.scene();
  const plat::Point p = s.FromField(kReviewField, plat_.input().Pointer());
  s.SetPos(Mark(id), p.x, p.y);
  ReviewLinkUpdatePos(id);
}

void cheater::ReviewMarkDrop(int /*id*/) {
  plat_.cursors().ShowPointer();
  SetCursor("CURSOR_DEFAULT");
  review_mark_dragged_.reset();
}

void cheater::ReviewBackDragStart(int /*id*/) { plat_.cursors().HidePointer(); }

// The back gets its input only in the call that also makes the note, so there is a note to move
// along with it.
void cheater::ReviewBackDrag(int id) {
  plat::Scene& s = plat_.scene();
  const plat::Point p = s.FromField(kReviewField, plat_.input().Pointer());
  s.SetPos(Back(id), p.x, p.y);
  s.SetPos(Note(id), p.x, p.y);
  ReviewLinkUpdatePos(id);
}

void cheater::ReviewBackDrop(int /*id*/) {
  plat_.cursors().ShowPointer();
  SetCursor("CURSOR_DEFAULT");
}

// Works only while a mark is being dragged. The new value comes from the x scale and goes to both
// axes, so they stay equal.
void cheater::ReviewMarkUp() {
  if (!review_mark_dragged_) return;
  const std::string m = Mark(*review_mark_dragged_);
  const double v = plat_.scene().Get(m, Prop::ScaleX) + 0.1;
  plat_.scene().SetScale(m, v, v);
}

void cheater::ReviewMarkDown() {
  if (!review_mark_dragged_) return;
  const std::string m = Mark(*review_mark_dragged_);
  const double v = plat_.scene().Get(m, Prop::ScaleX) - 0.1;
  plat_.scene().SetScale(m, v, v);
}

void cheater::ReviewLinkUpdatePos(int id) {
  plat::Scene& s = plat_.scene();
  const std::string mark = Mark(id), back = Back(id);
  if (!s.Exists(mark) || !s.Exists(back)) return;
  plat::Point m = s.GetPos(mark), b = s.GetPos(back);
  // The direction from mark to note picks the two facing edges, in quarters split at about 45 and
  // 135 degrees. y grows downwards, so a negative angle points up. With a mark of scale 1 at 300,
  // 200 and its note at 486, 200 the angle is 0, and the ends move to x 332 and x 336.
  const double a = std::atan2(b.y - m.y, b.x - m.x);
  if (a >= -0.785 && a < 0.785) {  // the note to the right
    m.x += kHalfMark * s.Get(mark, Prop::ScaleX);
    b.x -= kHalfBack;
  } else if (a >= -2.355 && a < -0.785) {  // above
    m.y -= kHalfMark * s.Get(mark, Prop::ScaleY);
    b.y += kHalfMark * s.Get(back, Prop::ScaleY);
  } else if (a >= 0.785 && a < 2.355) {  // below
    m.y += kHalfMark * s.Get(mark, Prop::ScaleY);
    b.y -= kHalfMark * s.Get(back, Prop::ScaleY);
  } else {  // to the left
    m.x -= kHalfMark * s.Get(mark, Prop::ScaleX);
    b.x += kHalfBack;
  }
  // Taken again between the edge points, whose direction can differ from that of the centres.
  const double e = std::atan2(b.y - m.y, b.x - m.x);
  const auto side = [e](plat::Point at, double turn) {
    return plat::Point{at.x + kHalfLink * std::cos(e + turn), at.y + kHalfLink * std::sin(e + turn)};
  };
  // Each end gets two corners, a quarter turn to either side of the band, 18 units apart: in the
  // example above, the mark's end gets y 191 and 209. The order is mark, note, mark, note, and
  // LinkPoints returns the corners in that order.
  const std::array<plat::Point, 4> pts = {side(m, -1.57), side(b, -1.57), side(m, 1.57), side(b, 1.57)};
  plat::Object* link = s.Find(Link(id));
  if (!link) return;
  if (link->mesh.size() < 32) link->mesh.resize(32, 0);
  for (int k : {0, 2, 1, 3}) {
    link->mesh[static_cast<std::size_t>(2 * k)] = pts[static_cast<std::size_t>(k)].x;
    link->mesh[static_cast<std::size_t>(2 * k + 1)] = pts[static_cast<std::size_t>(k)].y;
  }
}

// Gives four points at 0, 0 when the link is gone or its mesh is too short for four corners.
std::array<plat::Point, 4> cheater::LinkPoints(int id) const {
  std::array<plat::Point, 4> out{};
  const plat::Object* link = plat_.scene().Find(Link(id));
  if (!link || link->mesh.size() < 8) return out;
  for (std::size_t k = 0; k < 4; ++k) out[k] = {link->mesh[2 * k], link->mesh[2 * k + 1]};
  return out;
}

}  // namespace game
