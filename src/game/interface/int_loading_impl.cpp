#include "game/interface/int_loading_impl.h"

#include "game/levels/common/chapter_file.h"
#include "platform/anim.h"
#include "platform/platform.h"

namespace game {

using plat::Value;

int_loading_impl::int_loading_impl(plat::Platform& p) : WidgetImpl(p) {
  Bind("Init", [this] { Init(); });
  Bind("CheckLevel", [this](const std::string& text) { CheckLevel(text); });
}

std::string int_loading_impl::AnimationFor(std::string_view level) const { return chapter::LoadingOf(plat_, level); }

void int_loading_impl::CheckLevel(std::string_view level) {
  current_ = AnimationFor(level);
  plat::Scene& s = plat_.scene();
  // Shown from its first frame at once: the switch may follow before the next frame.
  if (const plat::Object* o = s.Find(kAnimation)) {
    auto it = o->clips.find(current_);
    if (it != o->clips.end()) s.Set(kAnimation, plat::Prop::Frame, it->second.first);
  }
  plat_.anim().PlayClip(kAnimation, current_);
}

}  // namespace game
