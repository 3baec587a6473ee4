#pragma once
// The light rays drawn and played: one view for the story's puzzle in the
// troll's rift and for its copy in the extras room, told apart by the names
// of their objects ("spr_trollrift_" or "spr_trollrift2_"), their timer and
// their record. The orientations live in `state` of the record in the table
// of the type in use, looked up at each use, so every turn is saved at once.
// What a win leads to is the owner's (`won`, after the win's 0.5 s wait).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/board_record.h"
#include "game/levels/common/board_view.h"
#include "game/levels/level4/mg_trollrift/light_rays.h"

namespace plat {
class Platform;
}

namespace game {

class light_view : private BoardView<light_view> {
  friend class BoardView<light_view>;

 public:
  struct Names {
    std::string room;    // "mg_trollrift"
    std::string prefix;  // "spr_trollrift_"
    std::string timer;   // "tmr_trollrift_timer"
    std::string record;  // "win_trollrift"
    bool story = true;   // the story's puzzle: the win sound, the stopwatch, the held notices
  };
  static constexpr std::string_view kAudio = "assets/levels/level4/mg_trollrift/audio/";
  static constexpr double kTurn = 0.5, kHalf = 0.25, kWinWait = 0.5, kHover = 0.3;

  light_view(plat::Platform& p, Names n, std::function<void()> won);
  light_view(const light_view&) = delete;
  light_view& operator=(const light_view&) = delete;

  // ---- names ----
  std::string Crystal(int c, int o) const;
  std::string Focus(int c, int o) const { return Crystal(c, o) + "_focus"; }
  std::string Glow(int c) const;
  // The crystal's click area ("obj_trollrift_crystal_" + c).
  std::string Area(int c) const;
  std::string Ray(int c, int k) const;

  // ---- the record ----
  // At a profile's load: no state starts; a state that cannot be read starts
  // over with one log line.
  void Load();
  // Skip flag 0 and the start orientations.
  void StartConditions();
  light_rays::Set Orientations() const;
  light_rays::Set Rays() const { return light_rays::BuildRays(Orientations()); }
  bool Solved() const { return Orientations() == light_rays::kWin; }
  bool Turning() const { return in_progress_; }

  // ---- the room's calls ----
  // The saved orientations drawn, every lit crystal's glow and ray shown.
  void DrawScene();
  // In the replay's entry: the rays of the last replay hidden, the start
  // orientations drawn with their glows.
  void StartOver();
  // The end of a turn or a skip, and the entry with the puzzle active: the
  // input back, or the win when the orientations are the win's.
  void CheckWin();

  // ---- bound by scene data and the buttons ----
  void FocusCrystal(int num, int inout);
  void ClickCrystal(int num);
  void Reset();
  void Skip();

  // The crystals in words (for `look`).
  std::vector<std::string> ViewState() const;

 private:
  // Rays and glows from `before` to `after` as a turn changes them; true
  // when a dark crystal was lit.
  bool ChangeRays(const light_rays::Set& before, const light_rays::Set& after);
  // Every crystal whose orientation changes cross-fades to the new one.
  void CrossFade(const light_rays::Set& from, const light_rays::Set& to);

  plat::Platform& plat_;
  Names n_;
  BoardRecord<light_rays::Set> record_;
  std::function<void()> won_;
  bool in_progress_ = false;
};

}  // namespace game
