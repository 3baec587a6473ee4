#pragma once
// The picture on the clock above the fireplace, in the close-up
// `zz_abovefireplace` of Sophia's house, on the rules of fireplace_board.h.
// With both feathers on the clock the panel opens; the player picks two
// tiles at a time and they trade places; the picture whole, the birds'
// compartment opens.
//
// The room owns one and wires it: BindTo in its constructor (the tiles'
// clicks and hovers, the gate's opening, reset and skip),
// Init_Abovefireplace in its Init (the hint record, the buttons, the open
// compartment as a room part of "win_abovefireplace"), Load in its Load,
// DrawScene in the close-up's PreOpen, Closing in its PreClose and Closed
// in its Close. The second feather's end calls OpenMg(1, its "_end" event).
//
// The arrangement stands in `state` of the record "win_abovefireplace",
// written at every swap, so the profile's next save holds it.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/board_record.h"
#include "game/levels/common/board_view.h"
#include "game/levels/common/story_steps.h"
#include "game/levels/level4/rm_insophiashouse/fireplace_board.h"

namespace plat {
class Platform;
}  // namespace plat

namespace game {

class above_fireplace : private BoardView<above_fireplace> {
  friend class BoardView<above_fireplace>;

 public:
  static constexpr std::string_view kRoom = "rm_insophiashouse", kTable = "zz_abovefireplace",
                                    kRecord = "win_abovefireplace";
  static constexpr std::string_view kName = "abovefireplace";
  static constexpr std::string_view kRoomGate = "gzz_insophiashouse_abovefireplace";
  static constexpr std::string_view kGate = "gzz_abovefireplace_mmg";
  static constexpr std::string_view kEagle = "use_eaglefeather", kCrow = "use_crowfeather";
  static constexpr std::string_view kGame = "obj_abovefireplace_game", kBack = "obj_abovefireplace_back",
                                    kFly = "obj_abovefireplace_game_fly";
  static constexpr std::string_view kTimer = "tmr_abovefireplace_timer";
  // A piece's words: its place now (row, column) and what it shows (row, column).
  static constexpr std::string_view kPieceWords = "str_abovefireplace_piece_at";
  static constexpr std::string_view kBirdsClosed = "spr_abovefireplace_birds_closed",
                                    kBirdsOpen = "spr_abovefireplace_birds_open",
                                    kBirdsOpenArea = "obj_abovefireplace_birds_open",
                                    kBirdsInside = "obj_abovefireplace_birds_inside";
  // The room's own look of the clock, seen from the room.
  static constexpr std::string_view kRoomPaw = "spr_insophiashouse_abovefireplace_paw",
                                    kRoomSign = "spr_insophiashouse_abovefireplace_volunteer_sign",
                                    kRoomClockGame = "spr_insophiashouse_abovefireplace_clock_game";
  static constexpr std::string_view kZoomSound = "assets/levels/level1/rm_apartmentlivingroom/audio/aud_zoom_mg";
  static constexpr std::string_view kSelectSound = "assets/levels/level2/mg_invendingmachine/audio/aud_menter3";
  static constexpr std::string_view kClickSound = "assets/levels/level1/rm_kitchen/audio/aud_xx_clk_button";
  static constexpr std::string_view kLandSound =
      "assets/levels/level1/rm_apartmentlivingroom/audio/aud_xx_clk_small_part";
  static constexpr std::string_view kHoverSound = "assets/levels/level1/rm_doctorstudy/audio/aud_menter1";
  static constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mmg";
  static constexpr std::string_view kOpenSound = "assets/levels/level4/rm_nearnurseshouse/audio/aud_opn_box4";
  static constexpr double kFlight = 0.5, kGlowFade = 0.2, kPanelFade = 0.5, kBirdsFade = 0.5;
  // The hover: a full change of 0.05 in scale takes 0.3 s; shorter ones than
  // 0.13 s stay quiet.
  static constexpr double kHover = 1.05, kHoverTime = 0.3, kQuietHover = 0.13;

  // "spr_abovefireplace_part_<part>" and its glow with "_select".
  static std::string Tile(int part);
  static std::string Glow(int part);

  explicit above_fireplace(plat::Platform& p);
  above_fireplace(const above_fireplace&) = delete;
  above_fireplace& operator=(const above_fireplace&) = delete;

  template <class Binder>
  void BindTo(Binder&& bind) {
    const auto op = [](std::string_view name) { return std::string(kTable) + "." + std::string(name); };
    bind(op("OpenMg"), &above_fireplace::OpenMg);
    bind(op("ChoosePart"), &above_fireplace::ChoosePart);
    bind(op("FocusPart"), &above_fireplace::FocusPart);
    bind(op("Reset"), &above_fireplace::Reset);
    bind(op("Skip"), &above_fireplace::Skip);
  }

  // ---- the room's calls ----
  void Init_Abovefireplace();
  void Load();
  // Every tile at its place in the saved arrangement; nothing once won.
  void DrawScene();
  // Nothing of the puzzle waits on the zoom's end: the panel opens by the
  // feather or the gate.
  void Opened() {}
  // The close-up leaving with the panel open: the minigame's buttons go.
  void Closing();
  // The close-up gone: the panel hides until the gate opens it again.
  void Closed();
  // The win test: a solved arrangement plays the win, anything else unlocks.
  void CheckWin();

  // ---- bound by scene data, the feathers and the buttons ----
  // Zooms into the panel; `num` 1 (the second feather) unlocks and runs
  // `event` before the minigame starts, any other (the gate) starts it and
  // tests the saved arrangement.
  void OpenMg(int num, std::string event);
  void ChoosePart(int num);
  void FocusPart(int part, int inout);
  void Reset();
  void Skip();

  fireplace_board::Tiles Tiles() const { return record_.Get(); }
  // Both feathers placed and the picture not won.
  bool Playable() const;
  // The panel opened since the close-up opened.
  bool Active() const { return active_; }
  int Chosen() const { return chosen_; }
  bool InProgress() const { return in_progress_; }
  std::vector<std::string> ViewState() const;

 private:
  void SwitchAnim(int num1, int num2);
  // Gives every piece its words for the arrangement in the record.
  void Relabel();
  void WinSequence();
  void Win();
  void OpenLook();
  // Tile `part` flies from place `from` to place `to` on its layer.
  void Fly(int part, int from, int to, Part done = nullptr);
  void Scale2(std::string_view o, std::vector<std::pair<double, std::pair<double, double>>> keys, int ease,
              Part done = nullptr);
  void Pos2(std::string_view o, std::vector<std::pair<double, std::pair<double, double>>> keys, Part done = nullptr);
  bool Has(std::string_view o) const;

  plat::Platform& plat_;
  StorySteps steps_;
  BoardRecord<fireplace_board::Tiles> record_;
  int chosen_ = 0;
  bool active_ = false;
  bool in_progress_ = false;
};

}  // namespace game
