#pragma once
// The cupids and imps behind the figurines' niche: two loops of 16 figures
// crossing at four places. A button turns its loop one place on; a statue
// makes four figures of its loop cupids or imps. Both loops in the win
// pattern open the cover over the second ornament and the second newspaper
// piece; taking both leads back before the nurse's house.
//
// The arrangement lives in `state` of "win_angels" in the type in use,
// written at every move. The extras room replays the same module under
// "secret": every visit starts from the start arrangement, no skip, the
// results window at the win.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/story_steps.h"
#include "game/levels/level4/mg_angels/angels_board.h"
#include "game/module_base.h"

namespace game {

class mg_angels : public RoomModule {
 public:
  using Board = angels_board::Board;

  static constexpr std::string_view kPath = "assets/levels/level4/mg_angels/mod_angels";
  static constexpr std::string_view kRoom = "mg_angels";
  static constexpr std::string_view kRecord = "win_angels";
  static constexpr std::string_view kOrnament = "get_ornament2";
  static constexpr std::string_view kPiece = "get_newspaperpiece2";
  static constexpr std::string_view kNurse = "rm_nearnurseshouse";
  static constexpr std::string_view kNurseGate = "gmg_nearnurseshouse_angels";
  static constexpr std::string_view kNiche = "spr_nearnurseshouse_figurines_niche";
  static constexpr std::string_view kExit = "grm_angels_nearnurseshouse";
  static constexpr std::string_view kFigs = "obj_angels_figs";
  static constexpr std::string_view kTimer = "tmr_angels_animlock";
  static constexpr std::string_view kCover = "anm_angels_open_cover";
  static constexpr std::string_view kInfo = "obj_int_button_info";
  static constexpr std::string_view kAudio = "assets/levels/level4/mg_angels/audio/";
  static constexpr double kMove = 0.4, kStatueWait = 1, kColoursWait = 2.7, kHover = 0.3;
  static constexpr int kCoverOpen = 120;

  explicit mg_angels(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override;

  // Bound by scene data.
  void BtnClick(int loop);
  void StatueClick(int statue);
  void FocusBtn(const std::string& object, int inout);
  void get_ornament2();
  void get_newspaperpiece2();
  // The minigame buttons.
  void Reset();
  void Skip();
  // The room's part of the takes: its gate goes once both are taken.
  void NurseGate();

  // What a player sees: both loops' figures and colours, the cover and
  // what lies behind it.
  std::vector<std::string> ViewState();

  Board Arrangement();
  // The look a figure was last given ("" before any).
  std::string Look(int figure) const;
  StorySteps& Steps() { return steps_; }

  static std::string Figure(int n);
  static std::string Button(int loop);
  static std::string Statue(int statue);

 private:
  bool Story();
  plat::Value& Record();
  plat::Value& State();
  void Store(const Board& b);
  void StartConditions();
  void DrawScene();
  void SetLook(int figure, std::string_view sequence);
  void PlayLook(int figure, std::string_view sequence);
  void CheckWin();
  void Win();
  void WinEnd();
  void StatueClickEnd(const std::vector<angels_board::Change>& changed);
  void Wait(double seconds, StorySteps::Part done);
  // In the minigame, once won: no controls, the cover open, the rewards free.
  void CoverOpen();
  void Take(std::string_view step, std::string_view other);

  StorySteps steps_;
  std::array<std::string, angels_board::kFigures + 1> looks_{};
};

}  // namespace game
