#include "game/shared/interface/int_complex_inv.h"

#include "platform/platform.h"

namespace game {

int_complex_inv::int_complex_inv(plat::Platform& p) : WidgetCore(p) {
  Bind("Show", &int_complex_inv::Show);
  Bind("Hide", &int_complex_inv::Hide);
  Bind("IsOnScreen", &int_complex_inv::IsOnScreen);
  Bind("GetCurrentName", &int_complex_inv::GetCurrentName);
}

void int_complex_inv::Init(int pos_z) {
  // The holder does not answer the textures-changed notice: nothing of it moves.
  LoadImplementation("complex_inv");
  AttachRoot(pos_z);
  m_state = "hidden";
  current_.clear();
}

std::string int_complex_inv::ViewParent() const {
  const std::string skin_root = Root() + "_impl";
  return plat_.scene().Exists(skin_root) ? skin_root : Root();
}

void int_complex_inv::Show(std::string_view inv_obj) {
  if (m_state != "hidden") return;
  plat::Scene& s = plat_.scene();
  current_ = std::string(inv_obj);
  s.SetInput(Root(), false);
  s.SetActive(Root(), true);
  s.SetVisible(Root(), true);
  s.Set(Root(), plat::Prop::Alpha, 0);
  s.Attach(current_, ViewParent());
  s.SetPos(current_, 0, 0);
  event_anim_end["show"] = plat::Value(current_);
  m_state = "showing";
  if (WidgetImpl* impl = Impl()) {
    impl->ShowAnim("show");
  } else {
    // No skin to fade it in: the view stands there at once.
    s.Set(Root(), plat::Prop::Alpha, 1);
    EventAnimEnd("show");
  }
}

void int_complex_inv::Hide() {
  if (m_state != "shown") return;
  plat_.scene().SetInput(Root(), false);
  event_anim_end["hide"] = plat::Value(current_);
  // The state turns only after HideAnim: the chapter's close operation, run
  // from there, still finds the closing view on screen.
  WidgetImpl* impl = Impl();
  if (impl) impl->HideAnim("hide");
  m_state = "hiding";
  if (!impl) EventAnimEnd("hide");
}

void int_complex_inv::EventAnimEnd(std::string_view event_id) {
  plat::Scene& s = plat_.scene();
  if (event_id == "show") {
    if (m_state != "showing") return;
    s.SetInput(Root(), true);
    m_state = "shown";
  } else if (event_id == "hide") {
    if (m_state != "hiding") return;
    s.SetActive(Root(), false);
    s.SetVisible(Root(), false);
    // Off the holder: the view hangs nowhere until it is shown again.
    s.Detach(plat::Str(event_anim_end["hide"], current_));
    m_state = "hidden";
  }
}

}  // namespace game
