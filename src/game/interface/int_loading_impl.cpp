#include "game/interface/int_loading_impl.h"

#include "game/interface/core_hooks.h"
#include "platform/anim.h"
#include "platform/platform.h"

namespace game {

using plat::Value;

int_loading_impl::int_loading_impl(plat::Platform& p) : WidgetImpl(p) {
  Bind("Init", &int_loading_impl::Init);
  Bind("CheckLevel", &int_loading_impl::CheckLevel);
}

void int_loading_impl::CheckLevel(std::string_view level) {
  // The chapter's file names its clip; the core reads the chapter files.
  const InterfaceCore* core = InterfaceCore::Of(plat_);
  if (!core) {
    plat_.trace().Seam("loading screen: no core to name the clip of " + std::string(level));
    return;
  }
  const std::string clip = core->LoadingClip(level);
  current_ = clip;
  plat::Scene& s = plat_.scene();
  // Shown from its first frame at once: the switch may follow before the next frame.
  if (const plat::Object* o = s.Find(kAnimation)) {
    auto it = o->clips.find(current_);
    if (it != o->clips.end()) s.Set(kAnimation, plat::Prop::Frame, it->second.first);
  }
  plat_.anim().PlayClip(kAnimation, clip);
}

}  // namespace game
