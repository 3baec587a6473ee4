#include "game/shared/interface/int_frame_subroom.h"

#include <string>
#include <vector>

#include "game/shared/interface/interface.h"
#include "platform/anim.h"
#include "platform/cursors.h"
#include "platform/platform.h"

namespace game {

namespace {

using plat::Value;

// [[t, mode, v...], ...] -> keys; a malformed key makes the whole track
// malformed (the animator refuses it).
std::vector<plat::Key> Keys(const Value& track) {
  std::vector<plat::Key> keys;
  if (!track.is_array()) return keys;
  keys.reserve(track.size());
  for (const Value& k : track) {
    if (!k.is_array() || k.size() < 2) return {};
    plat::Key key{plat::Num(k[0]), plat::ToInt(k[1]), {}};
    for (std::size_t i = 2; i < k.size(); ++i) key.v.push_back(plat::Num(k[i]));
    keys.push_back(std::move(key));
  }
  return keys;
}

void SetCursor(plat::Platform& p, std::string_view cursor) {
  if (p.cursors().Number(cursor) >= 0) p.cursors().SetCurrent(cursor);
}

}  // namespace

int_frame_subroom::int_frame_subroom(plat::Platform& p) : WidgetCore(p) {
  Bind("Construct", [this](double width, double height) { Construct(width, height); });
  // Tracks of alpha, position and scale.
  Bind("Show", [this](const Value& alpha, const Value& pos, const Value& scale) { Show(alpha, pos, scale); });
  Bind("Hide", [this](const Value& alpha, const Value& pos, const Value& scale) { Hide(alpha, pos, scale); });
  Bind("BlockClose", [this](bool block) { BlockClose(block); });
  Bind("ButtonCloseClick", &int_frame_subroom::ButtonCloseClick);
  Bind("FieldCloseMouseEnter", &int_frame_subroom::FieldCloseMouseEnter);
  Bind("FieldCloseMouseLeave", &int_frame_subroom::FieldCloseMouseLeave);
}

void int_frame_subroom::Init(int pos_z) {
  // Nothing of the frame moves on a wide screen: no textures-changed notice.
  LoadImplementation("frame_subroom");
  AttachRoot(pos_z);
  close_blocked_ = false;
}

void int_frame_subroom::Construct(double frame_w, double frame_h) {
  plat::Scene& s = plat_.scene();
  // The fields keep their thickness (and the side fields their height) from
  // the scene data; only their span along the edge follows the picture.
  for (std::string_view field : {kFieldTop, kFieldBot}) {
    plat::Rect r = s.GetInputRect(field).value_or(plat::Rect{});
    r.x = -frame_w / 2;
    r.w = frame_w;
    s.SetInputRect(field, r);
  }
  s.Set(kFieldTop, plat::Prop::Y, -frame_h / 2);
  s.Set(kFieldBot, plat::Prop::Y, frame_h / 2);
  s.Set(kFieldLeft, plat::Prop::X, -frame_w / 2);
  s.Set(kFieldRight, plat::Prop::X, frame_w / 2);

  auto* m = interface::Of(plat_);
  if (!m) return;
  GridConstants c;
  if (WidgetImpl* impl = Impl()) c = impl->grid;
  const Size2 size = m->GetParamsForGrid(Root() + "_impl", frame_w, frame_h);
  m->FrameGridSet(kGrid, {size.w, size.h, c.CORNER_W.value_or(0), c.CORNER_H.value_or(0), c.MID_W.value_or(0),
                          c.MID_H.value_or(0)});
}

void int_frame_subroom::Zoom(std::string_view event_id, const Value& alpha, const Value& pos, const Value& scale) {
  plat::Animator& a = plat_.anim();
  // A zoom replaces the other one under way, whose end then never comes.
  event_anim_end.clear();
  event_anim_end[std::string(event_id)] = Value::object();
  a.Start(Root(), plat::Channel::Pos, Keys(pos));
  a.Start(Root(), plat::Channel::Scale, Keys(scale));
  plat::Platform* p = &plat_;
  const plat::TrackId id =
      a.Start(Root(), plat::Channel::Alpha, Keys(alpha), [p, core = Root(), id = std::string(event_id)] {
        if (auto* f = p->modules().Get<int_frame_subroom>(core)) f->EventAnimEnd(id);
      });
  // Without an alpha track to wait for, the frame must not stay half open.
  if (id == 0) EventAnimEnd(event_id);
}

void int_frame_subroom::Show(const Value& alpha_anm_table, const Value& pos_xy_anm_table,
                             const Value& scale_xy_anm_table) {
  plat::Scene& s = plat_.scene();
  s.SetInput(Root(), false);
  s.SetVisible(Root(), true);
  s.SetActive(Root(), true);
  Zoom("show", alpha_anm_table, pos_xy_anm_table, scale_xy_anm_table);
}

void int_frame_subroom::Hide(const Value& alpha_anm_table, const Value& pos_xy_anm_table,
                             const Value& scale_xy_anm_table) {
  plat_.scene().SetInput(Root(), false);
  Zoom("hide", alpha_anm_table, pos_xy_anm_table, scale_xy_anm_table);
}

void int_frame_subroom::EventAnimEnd(std::string_view event_id) {
  auto it = event_anim_end.find(event_id);
  if (it == event_anim_end.end()) return;
  event_anim_end.erase(it);
  plat::Scene& s = plat_.scene();
  if (event_id == "show") {
    s.SetInput(Root(), true);
  } else if (event_id == "hide") {
    s.SetVisible(Root(), false);
    s.SetActive(Root(), false);
  }
}

void int_frame_subroom::ButtonCloseClick() {
  if (!close_blocked_) plat_.bus().Send(Event_FrameSubroom_Click, Value::object());
}

void int_frame_subroom::FieldCloseMouseEnter() { SetCursor(plat_, "CURSOR_DOWN"); }

void int_frame_subroom::FieldCloseMouseLeave() { SetCursor(plat_, "CURSOR_DEFAULT"); }

}  // namespace game
