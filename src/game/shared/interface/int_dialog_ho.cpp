/*
 * Runs the reward dialog from opening to closing in step with its skin's animations. Show hangs
 * the reward under the holder and starts the opening, and the press handler is set only when
 * EventAnimEnd receives "show". MouseDown starts the closing and sends the hide event at once,
 * while the root stays active until "hide" ends.
 */
#include "game/shared/interface/int_dialog_ho.h"

#include "platform/platform.h"

namespace game {

int_dialog_ho::int_dialog_ho(plat::Platform& p) : WidgetCore(p) {
  Bind("Show", &int_dialog_ho::Show);
  Bind("MouseDown", &int_dialog_ho::MouseDown);
}

void int_dialog_ho::Init(int pos_z) {
  // The dialog keeps its place on every screen: no textures-changed notice.
  LoadImplementation("dialog_ho");
  AttachRoot(pos_z);
  item_.clear();
  event_anim_end.clear();
}

void int_dialog_ho::Show(std::string_view item) {
  plat::Scene& s = plat_.scene();
  item_ = std::string(item);
  s.Attach(item_, kHolder);
  s.SetActive(item_, true);
  s.SetVisible(item_, true);
  s.SetInput(item_, false);
  s.SetPos(item_, 0, 0);
  s.SetActive(Root(), true);
  s.SetVisible(Root(), true);
  s.SetInput(Root(), true);
  const std::string skin = SkinRoot();
  s.SetActive(skin, true);
  s.SetVisible(skin, true);
  // The skin stays without input until the opening ends, although the root already takes it.
  s.SetInput(skin, false);
  event_anim_end["show"] = plat::Value(item_);
  if (WidgetImpl* impl = Impl()) impl->ShowAnim("show");
}

void int_dialog_ho::MouseDown() {
  // Removed before the fade-out starts, so a second press can't send the hide event again.
  plat_.input().ClearHandler(kExit, plat::Event::Press);
  plat_.scene().SetInput(SkinRoot(), false);
  event_anim_end["hide"] = plat::Value(item_);
  if (WidgetImpl* impl = Impl()) impl->HideAnim("hide");
  plat_.bus().Send(Event_DialogHo_Hide, plat::Value::object());
}

void int_dialog_ho::EventAnimEnd(std::string_view event_id) {
  plat::Scene& s = plat_.scene();
  if (event_id == "show") {
    plat_.input().SetHandler(kExit, plat::Event::Press, {Name(), "MouseDown"});
    s.SetInput(SkinRoot(), true);
  } else if (event_id == "hide") {
    const std::string skin = SkinRoot();
    s.SetActive(skin, false);
    s.SetVisible(skin, false);
    s.SetActive(Root(), false);
    s.SetVisible(Root(), false);
    s.SetInput(Root(), false);
  }
}

}  // namespace game
