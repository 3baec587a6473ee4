#pragma once
// The game's strategy guide skin `int_strategy_guide_impl`
// ("assets/interface/int_strategy_guide_impl"): the page layouts by number
// of pictures, the four buttons and their glows, the picture slots, the
// enlarged-picture window, and the fades of the book and of its pages. The
// guide never follows a wider screen.
#include <string_view>

#include "game/shared/interface/int_strategy_guide.h"

namespace game {

class int_strategy_guide_impl : public StrategyGuideSkin {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_strategy_guide_impl";
  static constexpr std::string_view kCore = "int_strategy_guide";
  static constexpr std::string_view kClickSound = "assets/levels/common/audio/aud_menu_clk";
  static constexpr std::string_view kClose = "btn_int_strategy_guide_button_close";
  static constexpr std::string_view kTocButton = "btn_int_strategy_guide_button_toc";
  static constexpr std::string_view kNext = "btn_int_strategy_guide_button_next";
  static constexpr std::string_view kPrev = "btn_int_strategy_guide_button_prev";

  explicit int_strategy_guide_impl(plat::Platform& p);

  void Init() override;
  void WideScreenUpdate() override {}
  void ShowAnim(std::string_view event_id) override;
  void HideAnim(std::string_view event_id) override;
  void PageShowAnim(std::string_view object, std::string_view event_id) override;
  void PageHideAnim(std::string_view object, std::string_view event_id) override;

  // The buttons' clicks: the guide's step first, then the click sound.
  void ButtonClick(std::string_view core_op);
  void ImageMouseEnter();
  void ImageMouseLeave();

  double ANIM_TIME = 0.6;
  // Text widths of the layouts in two columns and in one.
  double TEXT_WIDTH_TWO_COLUMNS = 400;
  double TEXT_WIDTH_ONE_COLUMN = 400;

 private:
  int_strategy_guide* Core() const;
};

}  // namespace game
