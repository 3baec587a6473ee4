/*
 * Runs one bubble through four states: closed, showing, shown and closing, of which exactly one
 * flag is set at a time. Show and Hide start the skin's animation and set the input objects for
 * the transition; EventAnimEnd with "show" or "hide" then completes it. Calls that don't fit the
 * current state are dropped, not queued, so a Show during the fade-out is lost.
 */
#include "game/shared/interface/int_tutorial.h"

#include "game/shared/interface/interface.h"
#include "platform/platform.h"

namespace game {

int_tutorial::int_tutorial(plat::Platform& p) : WidgetCore(p) {
  Bind("Show", [this](std::string_view text, bool blocking, const plat::Value& pos, const plat::Value& arrows) {
    Show(text, blocking, {plat::Num(plat::Member(pos, "x"), 512), plat::Num(plat::Member(pos, "y"), 384)}, arrows);
  });
  Bind("Hide", &int_tutorial::Hide);
  Bind("IsActive", [this] { return IsActive(); });
  Bind("MouseDown", &int_tutorial::MouseDown);
  Bind("GetTutorialActive", [this] { return plat::Value(GetTutorialActive()); });
  Bind("ForceShowEnd", &int_tutorial::ForceShowEnd);
  Bind("ForceHideEnd", &int_tutorial::ForceHideEnd);
}

// Null when there is no skin or it is not a TutorialSkin, so callers test it and carry on without
// arrows or animation.
TutorialSkin* int_tutorial::Skin() const { return dynamic_cast<TutorialSkin*>(Impl()); }

void int_tutorial::Init(int pos_z) {
  // Nothing of the bubble moves on a wide screen: no textures-changed notice.
  LoadImplementation("tutorial");
  AttachRoot(pos_z);
  showing_ = shown_ = closing_ = false;
  closed_ = true;
  blocking_ = false;
  arrow_count_.reset();
  size_ = {};
  event_anim_end.clear();
  plat::Scene& s = plat_.scene();
  if (!s.Exists(kTimer)) s.CreateTimer(kTimer);
  s.TimerStop(kTimer);
  // The parent object is made in interface::Init, which therefore has to run before this.
  s.Attach(kTimer, InterfaceWidget_Top_Name);
}

void int_tutorial::Destroy() {
  WidgetCore::Destroy();
  // The timer hangs outside the root, which the manager deletes.
  plat_.scene().Delete(kTimer);
}

void int_tutorial::Show(std::string_view text, bool blocking, plat::Point pos, const plat::Value& arrows) {
  if (!closed_) return;
  plat::Scene& s = plat_.scene();
  showing_ = true;
  shown_ = closing_ = closed_ = false;
  blocking_ = blocking;
  arrow_count_.reset();

  TutorialSkin* skin = Skin();
  if (arrows.is_array()) {
    int n = 0;
    for (const plat::Value& arrow : arrows)
      if (skin) skin->ArrowShow(++n, arrow);
    // Hide counts from 1 to this number, matching the ids given above: three entries make arrows
    // 1, 2 and 3.
    arrow_count_ = static_cast<int>(arrows.size());
  }

  s.SetText(kText, text);
  // Measured only after SetText, because the bubble's size follows from the text it now holds.
  const plat::Point drawn = s.DrawnSize(kText);
  auto* manager = interface::Of(plat_);
  size_ = manager ? manager->GetParamsForGrid(kSkinRoot, drawn.x, drawn.y) : Size2{drawn.x, drawn.y};
  if (manager && skin) {
    const GridConstants& g = skin->grid;
    manager->FrameGridSet(Root(), {size_.w, size_.h, g.CORNER_W.value_or(0), g.CORNER_H.value_or(0),
                                   g.MID_W.value_or(0), g.MID_H.value_or(0)});
  }

  s.SetActive(Root(), true);
  s.SetVisible(Root(), true);
  s.SetInput(Root(), true);
  s.SetPos(kSkinRoot, pos.x, pos.y);
  s.Set(kSkinRoot, plat::Prop::Z, 1);
  s.SetInput(kSkinRoot, false);
  // Centred on the skin's origin: a size of 200 by 100 gives a rectangle from (-100, -50) to (100,
  // 50).
  s.SetInputRect(kSkinRoot, plat::Rect{-size_.w / 2, -size_.h / 2, size_.w, size_.h});
  s.SetInput(kBlocker, blocking_);
  s.SetInput(kCatcher, false);

  event_anim_end["show"] = plat::Value();
  if (skin) skin->ShowAnim("show");
}

void int_tutorial::Hide() {
  if (!shown_) return;
  plat::Scene& s = plat_.scene();
  if (TutorialSkin* skin = Skin())
    for (int n = 1; n <= arrow_count_.value_or(0); ++n) skin->ArrowHide(n);
  // While it fades out, every bubble blocks what lies below.
  s.SetInput(kSkinRoot, false);
  s.SetInput(kBlocker, true);
  s.SetInput(kCatcher, false);
  shown_ = false;
  closing_ = true;
  event_anim_end["hide"] = plat::Value();
  if (WidgetImpl* impl = Impl()) impl->HideAnim("hide");
}

void int_tutorial::MouseDown(std::string_view button_id) {
  if (!shown_) return;
  plat_.bus().Send(kMessage, plat::Value{{"button_id", std::string(button_id)}});
}

bool int_tutorial::GetTutorialActive() {
  if (!shown_) return false;
  MouseDown("yes");
  // True tells the back button that its press was used up.
  return true;
}

void int_tutorial::ForceShowEnd() {
  if (!showing_) return;
  showing_ = false;
  shown_ = true;
}

void int_tutorial::ForceHideEnd() {
  if (!closing_) return;
  closing_ = false;
  closed_ = true;
  blocking_ = false;
}

void int_tutorial::EventAnimEnd(std::string_view event_id) {
  plat::Scene& s = plat_.scene();
  if (event_id == "show") {
    // Also after ForceShowEnd: the bubble takes its answers from here on.
    if (!showing_ && !shown_) return;
    showing_ = false;
    shown_ = true;
    s.SetInput(kSkinRoot, true);
    // A blocking bubble keeps the blocker that Show switched on; otherwise the catcher takes over
    // from it.
    if (!blocking_) {
      s.SetInput(kBlocker, false);
      s.SetInput(kCatcher, true);
    }
  } else if (event_id == "hide") {
    // The closed state is accepted too, so that after ForceHideEnd the root is still switched off.
    // If a new Show came in between, the late event is dropped and the new bubble stays.
    if (!closing_ && !closed_) return;
    closing_ = false;
    closed_ = true;
    blocking_ = false;
    s.SetActive(Root(), false);
    s.SetVisible(Root(), false);
    s.SetInput(Root(), false);
  }
}

}  // namespace game
