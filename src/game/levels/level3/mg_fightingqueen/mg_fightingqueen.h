#pragma once
// The queen's fight in the castle hall: a serpent with three heads. Each of
// three levels lays out pairs of symbols (3, 4, then 5 pairs); when the last
// pair is matched the bow shoots that level's head by itself and the queen
// calls three crows, to be shot by clicks in any order. After the third
// level's crows the fight is won and the story goes back to the hall. The bow
// follows the pointer along the bottom edge; the living heads breathe fire or
// lunge now and then, which harms nobody.
//
// The record `win_fightingqueen` of the type in use keeps the fight in its
// `state`: {level 1 pair flags, level 2's, level 3's, level, crows shot in
// this crow phase (0 after the third), crow flags}. The level reads 4 once
// the third level's crows are shot. It is read at each use, so every move
// goes with the profile's next save; a crow's shot only once the crow is
// down (the third's with the next level), saves meanwhile keeping the
// fight as it stood before the shot.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/module_base.h"
#include "platform/scene.h"

namespace game {

class mg_fightingqueen : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level3/mg_fightingqueen/mod_fightingqueen";
  static constexpr std::string_view kRoom = "mg_fightingqueen";
  static constexpr std::string_view kRecord = "win_fightingqueen";
  static constexpr std::string_view kOpened = "opn_fightingqueen";
  static constexpr std::string_view kHall = "rm_castlehall";
  static constexpr std::string_view kHallGate = "gmg_castlehall_fightingqueen";
  static constexpr std::string_view kExit = "grm_fightingqueen_castlehall";
  static constexpr std::string_view kBowMove = "obj_fightingqueen_bow_move";
  static constexpr std::string_view kArrow = "spr_fightingqueen_arrow";
  // The bow's line and its reach, and the arrow's upright angle at rest.
  static constexpr double kBowY = 722;
  static constexpr int kBowMin = 120;
  static constexpr int kBowMax = 916;
  static constexpr double kArrowRest = -0.28;
  static constexpr double kFlight = 0.4;
  // The pause between two fits of one head, whole seconds.
  static constexpr int kFireMin = 12;
  static constexpr int kFireMax = 25;
  // Pairs per level; the head each level kills.
  static constexpr std::array<int, 4> kPairs = {0, 3, 4, 5};
  static constexpr std::array<int, 4> kSnakesOrder = {0, 3, 2, 1};

  explicit mg_fightingqueen(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override;

  // Bound by scene data.
  void ClickSymbol(int pair, int num);
  void FocusSymbol(int pair, int num, int inout);
  void KillCrow(int num);
  // The minigame buttons.
  void Reset();
  void Skip();

  // What a player sees of the fight, in words.
  std::vector<std::string> ViewState();

  // The fight as saved, read at each use.
  int Level();
  int CrowCount();
  bool PairMatched(int level, int pair);
  bool CrowShot(int num);
  // Whether head `dragon` may breathe fire now.
  bool CheckDragonForActive(int dragon);
  void MoveBow();

  int chosen_symbol() const { return chosen_symbol_; }
  bool crows_active() const { return crows_active_; }
  int bow_pos() const { return bow_pos_; }
  // The arrow's angle for a head shot from the bow at `bow_x` at `target`.
  static double AimAngle(double bow_x, plat::Point target);

  static std::string Symbol(int level, int pair, int num);
  static std::string Crow(int num);
  static std::string Head(int i);
  static std::string Neck(int i);

 private:
  plat::Value& Record();
  plat::Value& State();
  bool Story() const { return cur_progress_ == "std"; }
  void StartConditions();
  void DrawScene(bool flag = false);
  void CheckWin();
  void EndStage();
  void HeadBurst(int h);
  void CallCrows(int h);
  void CrowBurst(int num);
  void AfterCrow();
  void NextLevelShown();
  void SelectAnim(int pair, int num, int inout);
  void AnmDragonFire(int num);
  void DragonFit(int num);
  void QueenCast();
  void ArrowHome();
  void BurstCrowsLeft();
  void RegrowHead();
  void SkipHeads(int from_level);
  void AnimGameStart();
  void IntroEnd();
  void Win();
  void Timer(std::string_view name, double seconds, std::function<void()> f);
  void ToParking(std::string_view obj);
  void FadeSymbolsIn(int level, double hold);

  std::string cur_progress_ = "std";
  int chosen_symbol_ = 0;
  bool crows_active_ = false;
  int bow_pos_ = 540;
};

}  // namespace game
