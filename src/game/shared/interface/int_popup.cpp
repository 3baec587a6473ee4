/*
 * Holds a text request behind a timer, then places, frames and animates the popup. Show puts the
 * text and its parameters into the timer's callback; when it fires, Place sets the text, measures
 * it, gets the end point from EndPoint and starts the skin's grow. Hide stops the timer and, if a
 * popup has been placed, starts the hide animation, whose end reaches EventAnimEnd and switches
 * the root off. pending_hide_ tells the two cases apart.
 */
#include "game/shared/interface/int_popup.h"

#include <utility>
#include <vector>

#include "game/shared/interface/interface.h"
#include "platform/platform.h"
#include "platform/touch.h"

namespace game {

int_popup::int_popup(plat::Platform& p) : WidgetCore(p) {
  using V = const plat::Value&;
  Bind("Show", [this](std::string_view text, V p1, V p2, V p3, V p4, V p5) { Show(text, {p1, p2, p3, p4, p5}); });
  Bind("Hide", &int_popup::Hide);
}

PopupSkin* int_popup::Skin() const { return dynamic_cast<PopupSkin*>(Impl()); }

void int_popup::Init(int pos_z) {
  // The popup places itself from the pointer: no textures-changed notice.
  LoadImplementation("popup");
  AttachRoot(pos_z);
  pending_hide_ = true;
  size_ = {};
  event_anim_end.clear();
  plat::Scene& s = plat_.scene();
  if (!s.Exists(kTimer)) s.CreateTimer(kTimer);
  s.TimerStop(kTimer);
  s.Attach(kTimer, InterfaceWidget_Top_Name);
}

void int_popup::Destroy() {
  WidgetCore::Destroy();
  // The timer hangs outside the root, which the manager deletes.
  plat_.scene().Delete(kTimer);
}

void int_popup::Show(std::string_view text, const Params& params) {
  Params filled = params;
  for (plat::Value& v : filled)
    if (v.is_null()) v = "";
  // A later request replaces a waiting one and waits the whole delay again.
  plat::Platform* p = &plat_;
  // The callback looks the module up again instead of keeping this, and does nothing when the
  // lookup gives null.
  plat_.scene().TimerStart(kTimer, DELAY_TIME, [p, text = std::string(text), filled] {
    if (auto* popup = p->modules().Get<int_popup>("int_popup")) popup->Place(text, filled);
  });
}

void int_popup::Hide() {
  // Stopped before the check: a request still waiting must be dropped even when no popup is on
  // screen.
  plat_.scene().TimerStop(kTimer);
  if (pending_hide_) return;
  pending_hide_ = true;
  event_anim_end["hide"] = plat::Value();
  if (WidgetImpl* impl = Impl()) impl->HideAnim("hide");
}

// Example with offset 0, offset_x 10, offset_y 5 and a 200 by 60 popup: a pointer at (20, 300) is
// nearer the edge than half the width, so x becomes 0 + 100 + 10 = 110, and y is 300 - 30 - 5 =
// 265.
plat::Point int_popup::EndPoint(plat::Point start, Size2 size, double offset, double offset_x, double offset_y) {
  const double left = -offset;
  const double right = 1024 + offset;
  const double w = size.w;
  const double h = size.h;
  plat::Point end{start.x, 0};
  if (start.x < left + w / 2) end.x = left + w / 2 + offset_x;
  if (start.x > right - w / 2) end.x = right - w / 2 - offset_x;
  if (start.y >= h) {
    end.y = start.y - h / 2 - offset_y;
  } else {
    // No room above: below the pointer and beside it, clear of the cursor
    // when it stands to the right.
    end.y = start.y + h / 2 + offset_y;
    // Replaces the edge correction made above. With the same numbers a pointer at (100, 40) gives
    // 100 + 100 + 10 + 32 = 242, one at (500, 40) gives 500 - 100 - 10 = 390.
    end.x = start.x < left + w ? start.x + w / 2 + offset_x + CURSOR_WIDTH : start.x - w / 2 - offset_x;
  }
  return end;
}

void int_popup::Place(const std::string& text, const Params& params) {
  plat::Scene& s = plat_.scene();
  pending_hide_ = false;
  s.SetText(kText, text, std::vector<plat::Value>(params.begin(), params.end()));

  plat::Point start = plat_.touch().CorrectedPointer();
  if (text.find("inv_") != std::string::npos || text.find("pop_") != std::string::npos) {
    start = kBarPoint;
    // A tapped popup goes by itself after a while: the core's timer, once.
    plat::Value active;
    plat::Modules& m = plat_.modules();
    if (!(m.Call("port", "GetActivePopup", plat::Value::array(), &active) && plat::Flag(active)))
      m.Call("port", "ShowPopUp");
  }
  s.SetActive(Root(), true);
  s.SetVisible(Root(), true);
  s.SetPos(Root(), start.x, start.y);

  auto* manager = interface::Of(plat_);
  PopupSkin* skin = Skin();
  // Read after SetText, so the frame fits this text and not the last one.
  const plat::Point drawn = s.DrawnSize(kText);
  size_ = manager && skin ? manager->GetParamsForGrid(skin->Name(), drawn.x, drawn.y) : Size2{drawn.x, drawn.y};
  const double offset = manager ? manager->WideScreenOffset() : 0;
  const plat::Point end =
      EndPoint(start, size_, offset, skin ? skin->OFFSET_POS_X : 0, skin ? skin->OFFSET_POS_Y : 0);
  if (manager && skin) {
    const GridConstants& g = skin->grid;
    manager->FrameGridSet(Root(), {size_.w, size_.h, g.CORNER_W.value_or(0), g.CORNER_H.value_or(0),
                                   g.MID_W.value_or(0), g.MID_H.value_or(0)});
  }
  event_anim_end["show"] = plat::Value();
  if (skin) skin->ShowAnim(start, end, "show");
}

void int_popup::EventAnimEnd(std::string_view event_id) {
  if (event_id != "hide") return;
  plat::Scene& s = plat_.scene();
  s.SetActive(Root(), false);
  s.SetVisible(Root(), false);
}

}  // namespace game
