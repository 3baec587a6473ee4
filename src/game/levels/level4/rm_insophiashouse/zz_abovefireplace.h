#pragma once
// The tile-swap puzzle above the fireplace in the close-up
// `zz_abovefireplace` of Sophia's house. The room owns one and wires it:
// BindTo in its constructor, Init_Abovefireplace in its Init, Load in its
// Load, DrawScene in the close-up's PreOpen, Opened in its Open and Closing
// in its PreClose. The second feather opens the puzzle with OpenMg(1, its
// end event), as its gate does.
#include <string>
#include <string_view>
#include <vector>

namespace plat {
class Platform;
}  // namespace plat

namespace game {

class above_fireplace {
 public:
  static constexpr std::string_view kTable = "zz_abovefireplace", kRecord = "win_abovefireplace";

  explicit above_fireplace(plat::Platform& p);
  above_fireplace(const above_fireplace&) = delete;
  above_fireplace& operator=(const above_fireplace&) = delete;

  template <class Binder>
  void BindTo(Binder&&) {}

  // ---- the room's calls ----
  void Init_Abovefireplace();
  // Writes the start state into the record when it has none.
  void Load();
  // Places the tiles from the record's state (not once won).
  void DrawScene();
  void Opened();
  // The close-up leaving while the puzzle is shown: the minigame's buttons go.
  void Closing();
  // Zooms into the puzzle and shows it; num 1 (the second feather) locks
  // input meanwhile, then unlocks, raises `event` and starts the minigame.
  void OpenMg(int num, const std::string& event);

  std::vector<std::string> ViewState() const;

 private:
  plat::Platform& plat_;
};

}  // namespace game
