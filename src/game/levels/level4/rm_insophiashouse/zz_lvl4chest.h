#pragma once
// The chest's falling-blocks puzzle in the close-up `zz_lvl4chest` of
// Sophia's house. The room owns one and wires it: BindTo in its
// constructor, Init_Lvl4chest in its Init, Load in its Load, DrawScene in
// the close-up's PreOpen, Opened in its Open and Closing in its PreClose.
#include <string>
#include <string_view>
#include <vector>

namespace plat {
class Platform;
}  // namespace plat

namespace game {

class lvl4_chest {
 public:
  static constexpr std::string_view kTable = "zz_lvl4chest", kRecord = "win_lvl4chest";

  explicit lvl4_chest(plat::Platform& p);
  lvl4_chest(const lvl4_chest&) = delete;
  lvl4_chest& operator=(const lvl4_chest&) = delete;

  template <class Binder>
  void BindTo(Binder&&) {}

  // ---- the room's calls ----
  void Init_Lvl4chest();
  // Writes the start state into the record when it has none.
  void Load();
  // Draws the board from the record's state.
  void DrawScene();
  // The close-up on screen: with the square in and the puzzle not won, the
  // minigame and what a restart cut short.
  void Opened();
  // The close-up leaving: the minigame's buttons go, on the same condition.
  void Closing();

  std::vector<std::string> ViewState() const;

 private:
  plat::Platform& plat_;
};

}  // namespace game
