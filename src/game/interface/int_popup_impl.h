#pragma once
// The game's tooltip popup skin `int_popup_impl`
// ("assets/interface/int_popup_impl"): the frame's measures and distances,
// which the popup reads when it sizes and places itself, and the grow from
// the pointer to the popup's place.
#include <string_view>

#include "game/shared/interface/int_popup.h"

namespace game {

class int_popup_impl : public PopupSkin {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_popup_impl";
  static constexpr std::string_view kCore = "int_popup";

  explicit int_popup_impl(plat::Platform& p);

  void Init() override;
  using PopupSkin::ShowAnim;
  void ShowAnim(plat::Point pos_beg, plat::Point pos_end, std::string_view event_id) override;
  void HideAnim(std::string_view event_id) override;

 private:
  double show_time_ = 0.2;
  double hide_time_ = 0.2;
};

}  // namespace game
