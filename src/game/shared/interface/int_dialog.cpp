/*
 * Shows a text in a frame fitted to it and fades it in and out. Show sets the text, measures it
 * and derives both the frame and the click area from that size, then starts the skin's animation.
 * EventAnimEnd settles the root's flags once an animation ends. HoldLevel can pause the level
 * meanwhile, and Hide or a new Init gives that pause back.
 */
#include "game/shared/interface/int_dialog.h"

#include <utility>

#include "platform/platform.h"

namespace game {

int_dialog::int_dialog(plat::Platform& p) : WidgetCore(p) {
  Bind("Show", [this](std::string_view text, std::optional<double> x, std::optional<double> y,
                      const plat::Value& extended) { Show(text, x.value_or(512), y.value_or(384), extended); });
  Bind("Hide", [this](const plat::Value& extended) { Hide(extended); });
  Bind("MouseDown", &int_dialog::MouseDown);
  Bind("HoldLevel", &int_dialog::HoldLevel);
}

void int_dialog::Init(int pos_z) {
  // Nothing of the dialog moves on a wide screen: no textures-changed notice.
  LoadImplementation("dialog");
  AttachRoot(pos_z);
  event_anim_end.clear();
  size_ = {};
  ReleaseLevel();
}

void int_dialog::HoldLevel() {
  // A pause set by someone else is not taken over: holds_level_ stays false, so ReleaseLevel will
  // not lift it.
  if (holds_level_ || plat_.LevelPaused()) return;
  plat_.SetLevelPause(true);
  holds_level_ = true;
}

void int_dialog::ReleaseLevel() {
  if (!holds_level_) return;
  holds_level_ = false;
  plat_.SetLevelPause(false);
}

void int_dialog::Show(std::string_view text, double x, double y, plat::Value extended) {
  plat::Scene& s = plat_.scene();
  s.SetText(kText, text);
  auto* manager = interface::Of(plat_);
  WidgetImpl* impl = Impl();
  if (manager && impl) {
    // The text's drawn size plus the border, held within the skin's bounds.
    const plat::Point drawn = s.DrawnSize(kText);
    size_ = manager->GetParamsForGrid(impl->Name(), drawn.x, drawn.y);
    const GridConstants& g = impl->grid;
    manager->FrameGridSet(Root(), {size_.w, size_.h, g.CORNER_W.value_or(0), g.CORNER_H.value_or(0),
                                   g.MID_W.value_or(0), g.MID_H.value_or(0)});
  }
  s.SetActive(Root(), true);
  s.SetVisible(Root(), true);
  s.SetInput(Root(), true);
  // The rectangle is centred on the root: a size of 400 by 200 starts at (-200, -100). Without a
  // manager or a skin, size_ keeps its last value.
  s.SetInputRect(Root(), plat::Rect{-size_.w / 2, -size_.h / 2, size_.w, size_.h});
  s.SetPos(Root(), x, y);
  if (impl) s.SetPos(impl->Name(), 0, 0);
  event_anim_end["show"] = std::move(extended);
  if (impl) impl->ShowAnim("show");
}

void int_dialog::Hide(plat::Value extended) {
  plat_.scene().SetInput(Root(), false);
  // The level runs again from the start of the fade-out, not from its end.
  ReleaseLevel();
  event_anim_end["hide"] = std::move(extended);
  if (WidgetImpl* impl = Impl()) impl->HideAnim("hide");
}

void int_dialog::EventAnimEnd(std::string_view event_id) {
  plat::Scene& s = plat_.scene();
  const bool shown = event_id == "show";
  if (!shown && event_id != "hide") return;
  s.SetActive(Root(), shown);
  s.SetVisible(Root(), shown);
  s.SetInput(Root(), shown);
}

}  // namespace game
