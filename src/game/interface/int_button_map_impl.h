#pragma once
// The game's map button skin `int_button_map_impl`
// ("assets/interface/int_button_map_impl"). A click plays the menu click,
// closes an open compound item, starts the map tutorial on the first use in
// chapter 1, then reaches the core. Under the pointer its three pieces move
// apart, and back when it leaves.
#include <array>
#include <string_view>

#include "game/interface/button_skin.h"
#include "platform/scene.h"

namespace game {

class int_button_map_impl : public ButtonSkin {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_button_map_impl";
  static constexpr std::string_view kClickSound = "assets/levels/common/audio/aud_menu_clk";
  static constexpr std::string_view kHoverSound = "assets/levels/common/audio/aud_menter_map";

  struct Piece {
    std::string_view name;
    plat::Point rest;
    plat::Point hover;
  };
  // The first piece sets the time of every move.
  static constexpr std::array<Piece, 3> kPieces = {{
      {"spr_int_button_map_1", {-2, 27}, {-20, 31}},
      {"spr_int_button_map_2", {82, 0}, {98, 2}},
      {"spr_int_button_map_map", {26, -20}, {16, -41}},
  }};
  // A move shorter than this plays no hover sound.
  static constexpr double kHoverSoundMinTime = 0.13;

  explicit int_button_map_impl(plat::Platform& p);

  void Init() override;
  void MouseDown();
  void MouseEnterAnim() override;
  void MouseLeaveAnim() override;

  // The time of a move of the pieces to their hover (or rest) places from
  // where the first piece stands now.
  double MoveTime(bool to_hover) const;

 private:
  void MovePieces(bool to_hover, double seconds);
  // Chapter 1's map tutorial, once, after "tutor_10".
  void MapTutorial();
};

}  // namespace game
