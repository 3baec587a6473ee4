#pragma once
// The town's two click minigames share one body: a row of parts, each with
// a position 0 to `positions` - 1 that a click steps one on (the last wraps
// to 0), and with `neighbours` the parts beside it too; won when every part
// stands at its goal. Solved in the story, one thing lies revealed and its
// take leads back to the room the player came from; a replay has no take.
//
// The record's `state` (in the type in use) holds the parts' positions,
// looked up at each use; written at each click, reset and skip.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/story_steps.h"
#include "game/module_base.h"
#include "platform/value.h"

namespace game {

class DialMinigame : public RoomModule {
 public:
  struct Config {
    std::string room;      // "mg_<short>"
    std::string path;      // the scene data file
    std::string back;      // the room the exit leads to
    std::string exit;      // "grm_<short>_<back>"
    std::string part;      // the parts' objects, numbered from 1 ("spr_onscroll_piece")
    std::string take;      // the take after the win ("get_...")
    std::string take_obj;  // what it flies from
    std::string reveal;    // the object holding the revealed thing (shown after the win)
    std::string closed;    // the object hidden by the win
    std::string env, click_sound, win_sound;
    std::string what;  // the saved thing's name in the log line ("scroll")
    int positions = 4;
    bool neighbours = false;  // a click steps the parts beside the one clicked too
    std::vector<int> start, goal;
  };

  DialMinigame(plat::Platform& p, Config c);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;

  // The minigame buttons.
  void Reset();
  void Skip();
  // A click on part n (from 1).
  void Step(int n);
  // The take after the win.
  virtual void TakeReward();
  // The win's part in the minigame (also at every chapter load).
  virtual void ShowWon();

  // The parts' positions as saved.
  std::vector<int> Positions();
  bool Solved();
  bool Story();
  const Config& config() const { return c_; }
  const std::string& RecordName() const { return record_; }
  StorySteps& Steps() { return steps_; }
  std::string Part(int n) const { return c_.part + "_" + std::to_string(n); }

 protected:
  // The parts drawn for the saved positions.
  virtual void DrawPart(int n, int position) = 0;

 private:
  plat::Value& Record();
  plat::Value& State();
  void Save(const std::vector<int>& v);
  void StartConditions();
  void DrawScene();
  void CheckWin();
  void Win();
  void WinEnd();
  std::string Timer() const;

  Config c_;
  std::string record_;  // "win_<short>"
  StorySteps steps_;
};

}  // namespace game
