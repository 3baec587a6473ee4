#include "game/interface/int_loading_impl.h"

#include "platform/anim.h"
#include "platform/platform.h"

namespace game {

using plat::Value;

int_loading_impl::int_loading_impl(plat::Platform& p) : WidgetImpl(p) {
  Bind("Init", &int_loading_impl::Init);
  Bind("CheckLevel", &int_loading_impl::CheckLevel);
}

std::string_view int_loading_impl::AnimationFor(std::string_view level) {
  if (level == "level2") return "loading_lvl_2";
  if (level == "level3") return "loading_lvl_3";
  if (level == "level4") return "loading_lvl_4";
  return "loading_lvl_1";
}

void int_loading_impl::CheckLevel(std::string_view level) {
  const std::string_view clip = AnimationFor(level);
  current_ = std::string(clip);
  plat::Scene& s = plat_.scene();
  // Shown from its first frame at once: the switch may follow before the next frame.
  if (const plat::Object* o = s.Find(kAnimation)) {
    auto it = o->clips.find(current_);
    if (it != o->clips.end()) s.Set(kAnimation, plat::Prop::Frame, it->second.first);
  }
  plat_.anim().PlayClip(kAnimation, clip);
}

}  // namespace game
