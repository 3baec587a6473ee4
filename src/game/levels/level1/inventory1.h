#pragma once
// Chapter 1's compound items: what happens inside their views, their
// products, and the broken scoop net's knot puzzle.
//
// All state lives in the progress records of the steps and in the views'
// objects; the inventory bar is rebuilt at each chapter load by the steps'
// instant subscribers. Each view "inv_complex_<x>" has its own StorySteps,
// so the room parts of its steps wait until that view is next opened.
//
// The scene data binds the public operations by name: the drops of the
// parts ("use_*"), the products ("get_*"), the clicks ("clk_*"), the two
// opening handlers, the touches and the puzzle's table
// "complex_brokenscoopnet.<op>", which the core's reset and skip find.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/compound_views.h"
#include "game/levels/common/story_steps.h"
#include "game/module_base.h"
#include "platform/anim.h"

namespace game {

class inventory1 : public plat::Module {
 public:
  static constexpr std::string_view kPath = "assets/levels/level1/mod_inventory1";
  static constexpr std::string_view kName = "inventory1";
  static constexpr std::string_view kHub = "inventory1_hub";
  static constexpr std::string_view kScoopnetRecord = "win_brokenscoopnet";
  explicit inventory1(plat::Platform& p);
  void Init();

  // ---- the views (inventory1.cpp) ----
  void use_scissors();
  void use_yarnspindle();
  void use_lettera();
  void use_hook();
  void use_gem();
  void use_wings();
  void use_rubyheart();
  // A product's step "get_<p>" (bound per product; see kProducts in inventory1.cpp).
  void Get(std::string_view step);
  void clk_opencase();
  void clk_unwrapparcel();
  void clk_unwrapnote();
  void open_folder();
  void opn_brokenscoopnet();
  void touch_purse();
  void touch_diary();
  void touch_scoopnet();
  // The close function of view "inv_complex_<x>".
  void Close(std::string_view x);
  // The note page of the note's view.
  void show_note();
  void hide_note();

  // ---- the knot puzzle, table complex_brokenscoopnet (inventory1_scoopnet.cpp) ----
  struct PuzzleState {
    int stage = 1;                // 1..4 played, 5 mended
    std::array<int, 3> chosen{};  // knots 1..10, 0 empty; filled slots first
  };
  void FocusStart(int inout);
  void FocusNod(int nod, int inout);
  void ChooseNod(int nod);
  void CheckSequence();
  void Reset();
  void Skip();
  // The saved puzzle state, read from the record each time (never kept).
  PuzzleState ReadState() const;
  // The knot puzzle in words while it is played in the net's view ("item" its
  // view object); nothing for other items or before the tools are in.
  std::vector<std::string> ViewItemState(std::string_view item) const;

 private:
  StorySteps& Steps(std::string_view x);
  void RegisterOps();
  void InitGet(std::string_view step);
  void InitUse(std::string_view step);
  void InitClick(std::string_view step);
  // The drop of a part: on its target in its open view it runs, else the wrong use.
  void DropPart(std::string_view step, const std::function<bool()>& also = nullptr);
  void RunPart(std::string_view step);
  void HeartStar(std::string_view part);
  void HeartCompletion(const StorySteps::Part& done);
  void HeartCompletedLook();
  void MinigameButtons(bool up);
  void PlayFlashback();
  // Alpha keys on an object; `done` at the end (at once when it is missing).
  void Fade(std::string_view object, std::vector<plat::Key> keys, StorySteps::Part done = nullptr);
  void Alpha(std::string_view object, double a);

  // ---- private state: the puzzle ----
  void Init_Brokenscoopnet();
  void StartConditions();
  void DrawScene();
  void CheckWin();
  void Win();
  void WriteState(const PuzzleState& st);
  int CheckForChosen(int nod) const;  // slot 1..3, 0 when not chosen
  int CountPatterns() const;
  void CheckPatterns();
  void RemoveNod(int ind);
  void CheckSequenceCon(int ind, std::array<int, 4> wrongs);
  void RejectChoice(int failed, const std::array<int, 4>& wrongs);
  void SolveStage();
  void Timer(double seconds, StorySteps::Part done);
  struct StageData {
    std::array<int, 3> pattern{};
    plat::Point loupe;
  };
  std::array<StageData, 5> stages_{};  // written at every chapter start

  CompoundViews views_;
};

}  // namespace game
