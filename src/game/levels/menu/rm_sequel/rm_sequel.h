#pragma once
// The sequel teaser screen: a text and three screenshots lying small in a
// column. A tap enlarges one over a dimmed background, where two arrows page
// through the three as a carousel; a tap lays it back. Two buttons hand a
// rating and a feedback action to the mobile bridge; they and the back button
// return to the main menu.
#include <optional>
#include <string>
#include <string_view>

#include "game/module_base.h"

namespace game {

class rm_sequel : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/menu/rm_sequel/mod_sequel";
  static constexpr std::string_view kRoom = "rm_sequel";
  static constexpr std::string_view kBlack = "spr_sequel_screen_black";
  static constexpr std::string_view kControls = "obj_sequel_btn_screen_hub";
  static constexpr std::string_view kCircles = "spr_sequel_circles";
  static constexpr std::string_view kCircle = "spr_sequel_circle";
  static constexpr std::string_view kText = "txt_sequel_text";
  static constexpr std::string_view kDepthTimer = "tmr_sequel_depth";
  static constexpr std::string_view kClick = "assets/levels/common/audio/aud_menu_clk";
  static constexpr int kScreens = 3;
  static constexpr double kRestScale = 0.3;
  static constexpr double kBigZ = 11;

  struct Place {
    double x = 0, y = 0, depth = 0, angle = 0;
  };
  // The resting places the carousel restores, screenshot 1 to 3.
  static Place Rest(int n);
  // x of the page marker inside the three-dot strip for screenshot 1 to 3.
  static double MarkerX(int n);
  static std::string ScreenName(int n) { return "spr_sequel_screen_" + std::to_string(n); }

  explicit rm_sequel(plat::Platform& p);
  void Init() override;
  void PreClose() override;

  // number: absent for the enlarged screenshot (its overlay).
  void ScreenDown(std::optional<int> number);
  // way: 1 forward, -1 back.
  void ArrowDown(int way);
  void BackDown();
  void SequelDown();
  void SequelFeedbackDown();

  bool SlideLocked() const { return slide_lock_; }
  const std::string& Enlarged() const { return enlarged_; }

 private:
  int& Current();
  void Click();
  // After `seconds`, sets the depth of `object`.
  void DepthLater(std::string_view object, double depth, double seconds);

  bool slide_lock_ = false;
  int no_port_page_ = 0;  // the page when no `port` is loaded
  std::string enlarged_;  // "" after a lay-back
  Place rest_;            // the enlarged screenshot's resting place
};

}  // namespace game
