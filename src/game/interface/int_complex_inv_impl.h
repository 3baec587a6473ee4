#pragma once
// The game's compound-item holder skin `int_complex_inv_impl`
// ("assets/interface/int_complex_inv_impl"): the holder's fades with the
// input lock held while they run, its close button, exit zone and backdrop,
// and the chapter inventory's close hook ("<view>_close" of "inventory<n>"),
// called as the view starts to close.
#include <string_view>

#include "game/shared/interface/widget.h"

namespace game {

class int_complex_inv_impl : public WidgetImpl {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_complex_inv_impl";
  static constexpr std::string_view kCore = "int_complex_inv";
  static constexpr std::string_view kClose = "btn_int_complex_inv_impl_close";
  static constexpr std::string_view kExit = "obj_int_complex_inv_impl_exit";
  static constexpr std::string_view kBack = "spr_int_complex_inv_impl_back";
  static constexpr std::string_view kCloseFocus = "spr_int_complex_inv_impl_close_focus";
  static constexpr std::string_view kExitFocus = "spr_int_complex_inv_impl_exit_focus";
  static constexpr std::string_view kClickSound = "assets/levels/common/audio/aud_menu_clk";

  explicit int_complex_inv_impl(plat::Platform& p);

  void Init() override;
  void ShowAnim(std::string_view event_id) override;
  void HideAnim(std::string_view event_id) override;

  // The close button: the holder hides, then the click sound.
  void CloseClick();
  void CloseMouseEnter();
  void CloseMouseLeave();
  void ExitMouseEnter();
  void ExitMouseLeave();

 private:
  // The chapter inventory's close hook of the closing view, when it has one.
  void CallCloseHook();

  double SHOW_ANIM_TIME = 0.5;
  double SKIP_MOUSE_OVER_ANIM_TIME = 0.5;
};

}  // namespace game
