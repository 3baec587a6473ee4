#pragma once
// The troll's rift, the bonus chapter's first place and a minigame room at
// once: the intro on the first entry, four close-ups (the skeleton with the
// bag and later the hot water, the dirty crystals with the first rune-stone
// piece, the cave mouth with the sharp stone, the troll statue with the pegs,
// the rune puzzle and its niche), and the light rays on the main view that
// defeat the troll. The plain steps are rows of mod_trollrift.json; here
// what computes: the opening, the sculptor's set and the activation that
// follows it, the rune stone's three pieces, the pyramid taking the wings
// along, the troll's touch, and the two puzzles (light_view.h and the rune
// view of zz_trollstatue_runes.h).
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/story_steps.h"
#include "game/levels/level4/mg_trollrift/light_view.h"
#include "game/levels/level4/mg_trollrift/zz_trollstatue_runes.h"
#include "game/module_base.h"

namespace game {

class mg_trollrift : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level4/mg_trollrift/mod_trollrift";
  static constexpr std::string_view kRoom = "mg_trollrift";
  static constexpr std::string_view kRecord = "win_trollrift";
  static constexpr std::string_view kBegin = "beg_level4";
  static constexpr std::string_view kSculptorsSet = "use_sculptorsset";
  static constexpr std::string_view kEnv = "assets/levels/common/audio/audio4/aud_trollrift_env";
  static constexpr std::string_view kAudio = "assets/levels/level4/mg_trollrift/audio/";
  static constexpr std::string_view kStatueOpen = "opn_trollstatue";
  static constexpr std::string_view kLight = "obj_trollrift_light";
  static constexpr double kWidgetFade = 0.6, kLightFade = 0.5;

  explicit mg_trollrift(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;

  StorySteps& Steps() { return steps_; }
  light_view& Rays() { return rays_; }
  trollstatue_runes& Runes() { return runes_; }
  // The light rays can be played: the crystals cleaned, the troll standing.
  bool Active() const;
  std::vector<std::string> ViewState();

  // ---- bound by scene data ----
  void use_sculptorsset();
  void use_runestone();
  void get_pyramid();
  void get_lvl4wings();
  void touch_troll_loc();
  // The skeleton rattles, with no caption.
  void skeleton_touch();
  // The minigame's buttons.
  void Reset() { rays_.Reset(); }
  void Skip() { rays_.Skip(); }

 private:
  void InitSubroom();
  void InitSteps();
  // The first entry: the beginning marked, the intro, then the room shown.
  void Opening();
  void IntroEnd();
  // The crystals' close-up has closed after the cleaning.
  void GameActivate();
  // The defeat, after the win's wait: the video, then the troll's stones.
  void Win();
  void WinEnd();
  // The troll as stones and the way on, live and at every load.
  void Defeated();
  // The statue's niche open with what it holds, live and at every load.
  void NicheOpen();

  StorySteps steps_;
  light_view rays_;
  trollstatue_runes runes_;
};

}  // namespace game
