#pragma once
// The game's black-bar caption skin `int_blackbartext_impl`
// ("assets/interface/int_blackbartext_impl"): the caption's text on its bar,
// a speaker's portrait beside the text when one is asked for, and the fades.
#include <optional>
#include <string>
#include <string_view>

#include "game/shared/interface/widget.h"

namespace game {

class int_blackbartext_impl : public WidgetImpl {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_blackbartext_impl";
  static constexpr std::string_view kRoot = "int_blackbartext_impl";
  static constexpr std::string_view kCore = "int_blackbartext";
  static constexpr std::string_view kClickZone = "obj_int_blackbartext_transpanent";
  // The bar is as wide as the design screen.
  static constexpr double kLineWidth = 1024;

  explicit int_blackbartext_impl(plat::Platform& p);

  void Init() override;
  void ShowAnim(std::string_view event_id) override;
  void HideAnim(std::string_view event_id) override;
  void WideScreenUpdate() override {}

  // "spr_int_blackbartext_character_<n>".
  static std::string Portrait(int n);

  // Number of portrait pictures.
  int characters = 1;
  // The portrait to show with the next caption, once; the gameplay core sets it.
  std::optional<int> character_shown;

 private:
  double show_anim_time_ = 0.3;
  double hide_anim_time_ = 0.3;
};

}  // namespace game
