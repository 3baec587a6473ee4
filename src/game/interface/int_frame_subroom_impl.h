#pragma once
// The game's close-up frame skin `int_frame_subroom_impl`
// ("assets/interface/int_frame_subroom_impl"): the frame's piece sizes and
// border, the close button with its click sound and glow, the four close
// fields, and the hover glows that the frame's scene data binds to its
// scroll buttons and edge gates.
#include <string_view>

#include "game/shared/interface/widget.h"

namespace game {

class int_frame_subroom_impl : public WidgetImpl {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_frame_subroom_impl";
  static constexpr std::string_view kCore = "int_frame_subroom";
  static constexpr std::string_view kClickSound = "assets/levels/common/audio/aud_menu_clk";

  explicit int_frame_subroom_impl(plat::Platform& p);

  void Init() override;

  // The close button's click: the core's ButtonCloseClick, then the click
  // sound (also while closing is blocked).
  void ButtonClick();
  // Glow of the frame element `butt` (and of `butt2` when given), with the
  // hand cursor in and the default cursor out.
  void ButtonCloseMouseEnterAnim(std::string_view butt, std::string_view butt2 = {});
  void ButtonCloseMouseLeaveAnim(std::string_view butt, std::string_view butt2 = {});
  // Glow of an edge gate with the gate's own cursor in, the default out.
  void GateMouseEnterAnim(std::string_view butt, std::string_view cursor);
  void GateMouseLeaveAnim(std::string_view butt);

  // "spr_int_frame_subroom_<name>_focus".
  static std::string Glow(std::string_view name);

 private:
  double BUTTON_CLOSE_MOUSE_OVER_TIME = 0.3;
};

}  // namespace game
