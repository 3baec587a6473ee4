#pragma once
// The card index's code lock in the service room's close-up `zz_cardindex`:
// three wheels of symbols, each click turning one wheel on by one symbol,
// never back and never past its last one, which is its right one. With all
// three right drawer 2 opens. The lock works only once the matches have lit
// the card index, and it is no minigame: the hint button stays, there is no
// skip, reset or info.
//
// The service room owns one and wires it: Init_Cardindex in its Init (the
// hint record and the won drawer's look, a room part of "win_cardindex" run
// while the record is done, so a load draws it too), Load in its Load, and
// in the close-up's PreOpen DrawScene and in its Open CheckWin, both only
// while Playable. The wheels' click areas call ClickCode with their number.
//
// The wheels stand in `state` of the record "win_cardindex", read and
// written there at every turn, so the profile's next save holds them.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/board_record.h"
#include "game/levels/common/story_steps.h"
#include "platform/value.h"

namespace plat {
class Platform;
}  // namespace plat

namespace game {

namespace card_code {

inline constexpr int kWheels = 3;
// For each wheel its right symbol, which is also how many symbols it has.
inline constexpr std::array<int, kWheels> right_code = {3, 3, 6};
using Wheels = std::array<int, kWheels>;
inline constexpr Wheels start = {1, 1, 1};

// A saved state: three whole numbers, wheel i within 1 to right_code[i].
// Nothing for anything else, with the reason in `why`.
std::optional<Wheels> Read(const plat::Value& state, std::string* why = nullptr);
plat::Value Write(const Wheels& w);
bool Right(const Wheels& w, int wheel);  // wheel 1 to 3
// The first wheel not yet right, 0 when all are.
int FirstWrong(const Wheels& w);
// One click on `wheel`: false (and no change) once it shows its right symbol.
bool Turn(Wheels& w, int wheel);

}  // namespace card_code

class card_index {
 public:
  static constexpr std::string_view kRoom = "rm_serviceroom", kTable = "zz_cardindex", kRecord = "win_cardindex";
  static constexpr std::string_view kGate = "gzz_serviceroom_cardindex";
  static constexpr std::string_view kMatches = "use_matches";
  static constexpr std::string_view kLock = "obj_cardindex_code";
  static constexpr std::string_view kDrawerTouch = "anm_cardindex_drawer2_touch";
  static constexpr std::string_view kDrawerOpen = "obj_cardindex_box_2_open";
  static constexpr std::string_view kClickSound = "assets/levels/level2/rm_clothesroom/audio/aud_xx_button_lock";
  static constexpr std::string_view kWinSound = "assets/levels/level4/rm_serviceroom/audio/aud_opn_safe4";
  static constexpr double kTurn = 0.3, kOpen = 0.5;

  // "obj_cardindex_clk_code_" + wheel and "spr_cardindex_code_" + wheel + "_" + symbol.
  static std::string ClickArea(int wheel);
  static std::string Symbol(int wheel, int symbol);
  // In words, what `wheel` shows on screen ("it shows a heart"), from the
  // text "str_cardindex_code_<wheel>_<symbol>" of its visible symbol.
  std::string Shown(int wheel) const;

  explicit card_index(plat::Platform& p);
  card_index(const card_index&) = delete;
  card_index& operator=(const card_index&) = delete;

  void Init_Cardindex();
  void Load();
  // Lit by the matches and not yet won.
  bool Playable() const;
  void DrawScene();
  // The wheels that are right take no clicks, the hint names the first
  // wrong one; all right opens the drawer, anything else unlocks input.
  void CheckWin();
  void ClickCode(int num);
  card_code::Wheels Wheels() const { return record_.Get(); }
  std::vector<std::string> ViewState() const;

 private:
  void Win();
  void WonLook();

  plat::Platform& plat_;
  StorySteps steps_;
  BoardRecord<card_code::Wheels> record_;
};

}  // namespace game
