#pragma once
// The jack-o'-lantern's carving puzzle in the close-up `zz_jackpumpkin`
// before the nurse's house, on the rules of jackpumpkin_board.h. Once the
// kitchen knife has cut the face open, a click on a part carves it on; with
// all three parts right (or a skip) the close-up's gate gives way to the
// pumpkins' scene.
//
// The room owns one and wires it: BindTo in its constructor (the parts'
// clicks and hovers, the hint picture, reset and skip), Init_Jackpumpkin in
// its Init (the hint record, the buttons, the won look as a room part of
// "win_jackpumpkin"), Load in its Load, DrawScene in the close-up's
// PreOpen, Opened in its Open and Closing in its PreClose.
//
// The face stands in `state` of the record "win_jackpumpkin", written at
// every carve, so the profile's next save holds it.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/board_record.h"
#include "game/levels/common/board_view.h"
#include "game/levels/common/story_steps.h"
#include "game/levels/level4/rm_nearnurseshouse/jackpumpkin_board.h"

namespace plat {
class Platform;
}  // namespace plat

namespace game {

class jack_pumpkin : private BoardView<jack_pumpkin> {
  friend class BoardView<jack_pumpkin>;

 public:
  static constexpr std::string_view kRoom = "rm_nearnurseshouse", kTable = "zz_jackpumpkin", kRecord = "win_jackpumpkin";
  static constexpr std::string_view kName = "jackpumpkin";
  static constexpr std::string_view kGate = "gzz_nearnurseshouse_jackpumpkin";
  static constexpr std::string_view kSceneGate = "gho_nearnurseshouse_pumpkins";
  static constexpr std::string_view kKnife = "use_kitchenknife", kPliers = "get_pliers";
  static constexpr std::string_view kTimer = "tmr_jackpumpkin_timer";
  static constexpr std::string_view kHintObject = "spr_jackpumpkin_game_hint";
  static constexpr std::string_view kHintGlow = "spr_jackpumpkin_game_hint_focus";
  static constexpr std::string_view kHintPicture = "spr_jackpumpkin_pumpkin_hint";
  static constexpr std::string_view kCarveSound = "assets/levels/level4/rm_nearnurseshouse/audio/aud_clk_pumpkin";
  static constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mmg";
  static constexpr std::string_view kHoverSound = "assets/levels/level1/rm_doctorstudy/audio/aud_menter1";
  static constexpr double kChange = 0.5, kWinWait = 1, kGlow = 0.3, kQuietGlow = 0.13;

  // "spr_jackpumpkin_part_<part>_<variant>" (Piece), and its glow with "_focus".
  static std::string Piece(int part, int variant);
  static std::string Glow(int part, int variant);
  // The click area of a part in the scene data.
  static std::string Area(int part);

  explicit jack_pumpkin(plat::Platform& p);
  jack_pumpkin(const jack_pumpkin&) = delete;
  jack_pumpkin& operator=(const jack_pumpkin&) = delete;

  template <class Binder>
  void BindTo(Binder&& bind) {
    const auto op = [](std::string_view name) { return std::string(kTable) + "." + std::string(name); };
    bind(op("ChangePart"), &jack_pumpkin::ChangePart);
    bind(op("FocusPart"), &jack_pumpkin::FocusPart);
    bind(op("ShowHint"), &jack_pumpkin::ShowHint);
    bind(op("FocusHint"), &jack_pumpkin::FocusHint);
    bind(op("Reset"), &jack_pumpkin::Reset);
    bind(op("Skip"), &jack_pumpkin::Skip);
  }

  // ---- the room's calls ----
  void Init_Jackpumpkin();
  void Load();
  // Each part's current variant seen, the others not; nothing once won.
  void DrawScene();
  // The close-up on screen: after the knife and before the win, the
  // minigame's buttons and the win test.
  void Opened();
  // The close-up leaving: the buttons go, on the same condition.
  void Closing();
  // The win test: a solved face plays the win, anything else unlocks input.
  void CheckWin();

  // ---- bound by scene data and the buttons ----
  void ChangePart(int num);
  void FocusPart(int num, int inout);
  void ShowHint();
  void FocusHint(int inout);
  void Reset();
  void Skip();

  jack_board::Face Face() const { return record_.Get(); }
  // The knife used and the puzzle not won.
  bool Playable() const;
  bool InProgress() const { return in_progress_; }
  std::vector<std::string> ViewState() const;

 private:
  void Win();
  void WonLook();
  void CrossFade(int part, int from, int to, Part done = nullptr);
  // A glow from its alpha now to `inout` over the share of 0.3 s left.
  void GlowTo(std::string_view glow, int inout);

  plat::Platform& plat_;
  StorySteps steps_;
  BoardRecord<jack_board::Face> record_;
  bool in_progress_ = false;
};

}  // namespace game
