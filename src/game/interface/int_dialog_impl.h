#pragma once
// The game's text dialog skin `int_dialog_impl`
// ("assets/interface/int_dialog_impl"): the dialog's frame sizes and bounds,
// which the core reads, its click catcher and its fades.
#include <string_view>

#include "game/shared/interface/widget.h"

namespace game {

class int_dialog_impl : public WidgetImpl {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_dialog_impl";
  static constexpr std::string_view kCore = "int_dialog";
  static constexpr std::string_view kClickZone = "obj_dialog_transpanent";

  explicit int_dialog_impl(plat::Platform& p) : WidgetImpl(p) {}

  void Init() override;
  void ShowAnim(std::string_view event_id) override;
  void HideAnim(std::string_view event_id) override;

 private:
  double anim_time_ = 0.3;
};

}  // namespace game
