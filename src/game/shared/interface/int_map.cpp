#include "game/shared/interface/int_map.h"

#include <string>

#include "game/shared/above.h"
#include "platform/mobile.h"
#include "platform/platform.h"

namespace game {

int_map::int_map(plat::Platform& p) : WidgetCore(p) {
  Bind("Show", &int_map::Show);
  Bind("Close", &int_map::Close);
  Bind("Destroy", &int_map::Destroy);
}

void int_map::Init(int pos_z) {
  LoadImplementation("map");
  AttachRoot(pos_z);
  // The map's content stays out of the scene while the map is closed.
  plat_.scene().Detach(kSkinRoot);
  event_anim_end.clear();
  SubscribeTexturesChanged();
}

void int_map::SetMapFlag(int on) {
  if (ShellCore* core = ShellCore::Of(plat_)) core->SetMapState(on);
}

void int_map::Show() {
  SetMapFlag(1);
  plat::Scene& s = plat_.scene();
  s.Attach(kSkinRoot, Root());
  s.SetActive(Root(), true);
  s.SetVisible(Root(), true);
  s.SetInput(Root(), true);
  s.SetInput(kSkinRoot, false);
  s.SetInput(kBlocker, true);
  event_anim_end.erase("hide");
  event_anim_end["show"] = plat::Value::object();
  Animate(true, "show");
}

void int_map::Close() {
  SetMapFlag(0);
  plat::Scene& s = plat_.scene();
  s.SetInput(kSkinRoot, false);
  // The skin's close button takes input from the whole map first; the
  // blocker needs it back to keep clicks off the scene during the fade.
  s.SetInput(Root(), true);
  s.SetInput(kBlocker, true);
  event_anim_end.erase("show");
  event_anim_end["hide"] = plat::Value::object();
  Animate(false, "hide");
}

void int_map::Animate(bool show, std::string_view event_id) {
  const plat::Value args = plat::Value::array({std::string(event_id)});
  if (WidgetImpl* impl = Impl()) {
    if (show)
      impl->ShowAnim(event_id);
    else
      impl->HideAnim(event_id);
  } else if (!plat_.modules().CallIfDefined(kSkinRoot, show ? "ShowAnim" : "HideAnim", args)) {
    EventAnimEnd(event_id);
  }
}

void int_map::EventAnimEnd(std::string_view event_id) {
  // The end of an opening overtaken by a close (or the reverse) is not acted on.
  auto it = event_anim_end.find(event_id);
  if (it == event_anim_end.end()) return;
  event_anim_end.erase(it);
  plat::Scene& s = plat_.scene();
  if (event_id == "show") {
    s.SetInput(kSkinRoot, true);
    s.SetInput(kBlocker, false);
  } else if (event_id == "hide") {
    s.SetActive(Root(), false);
    s.SetVisible(Root(), false);
    s.SetInput(Root(), false);
    s.Detach(kSkinRoot);
    if (plat_.device().IsMobile()) {
      plat_.mobile().UnloadGraphics(kSkinRoot);
      plat_.mobile().ReleaseUnusedResources();
    }
  }
}

}  // namespace game
