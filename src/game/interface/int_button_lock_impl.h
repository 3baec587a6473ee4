#pragma once
// The game's inventory-lock skin `int_button_lock_impl`
// ("assets/interface/int_button_lock_impl"). Its click object rides on the
// bar's picture, so it slides in and out with the bar. The click sound tells
// the state the click leads to: unlock when the bar auto-hides now, lock
// when it is pinned. Pointing at it opens the bar on every platform; the
// cursor and the glows are for desktop systems only.
#include <string_view>

#include "game/shared/interface/widget.h"

namespace game {

class int_button_lock_impl : public WidgetImpl {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_button_lock_impl";
  static constexpr std::string_view kCore = "int_button_lock";
  static constexpr std::string_view kClickObject = "obj_int_button_lock";
  static constexpr std::string_view kBarPicture = "spr_int_inventory";
  static constexpr std::string_view kUnlockSound = "assets/levels/common/audio/aud_unlock";
  static constexpr std::string_view kLockSound = "assets/levels/common/audio/aud_lock";

  explicit int_button_lock_impl(plat::Platform& p);

  void Init() override;
  void LdMouseDown();
  void MouseEnterAnim();
  void MouseLeaveAnim();
  // lock true: the bar auto-hides (picture 1); false: pinned (picture 0).
  void LockAnim(bool lock, std::string_view event_id);

  double BUTTON_MOUSE_OVER_ANIM_TIME = 0.3;
};

}  // namespace game
