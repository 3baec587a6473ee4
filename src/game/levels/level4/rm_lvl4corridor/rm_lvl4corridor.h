#pragma once
// The hospital corridor of the real world: the news on the first entry, the
// wall of fame with the umbrella and the web the small key cuts (the way into
// the wall-of-fame scene), the service-room door that takes the wire and the
// button before its lock opens, the ward door that the syringe opens, and
// the TV-set unit with its cup, the electricity over the badge piece and the
// figures puzzle. The plain steps are rows of mod_lvl4corridor.json; here
// what computes: the first entry with its video, the door's drops that take
// the jack's head along, the parts that wait for a second step, the gloves
// that end the crackle, the touches that differ, and the TV-set unit's
// opening and closing.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/story_steps.h"
#include "game/levels/level4/rm_lvl4corridor/zz_tvsetunit.h"
#include "game/module_base.h"

namespace game {

class rm_lvl4corridor : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level4/rm_lvl4corridor/mod_lvl4corridor";
  static constexpr std::string_view kRoom = "rm_lvl4corridor";
  static constexpr std::string_view kEnv = "assets/levels/common/audio/audio2/aud_corridor_env";
  static constexpr std::string_view kCrackle = "assets/levels/common/audio/audio4/aud_wires_env";
  static constexpr std::string_view kFirstEntry = "opn_lvl4corridor";
  static constexpr std::string_view kVideo = "assets/levels/level4/rm_lvl4corridor/vid_news";
  static constexpr std::string_view kVideoMusic = "assets/levels/level4/rm_lvl4corridor/audio/aud_news";
  static constexpr std::string_view kVideoVoice = "assets/levels/level4/rm_lvl4corridor/audio/aud_news_voc";
  static constexpr std::string_view kFirstCaption = "lvl4corridor_open";
  static constexpr std::string_view kTvSet = "zz_tvsetunit";
  static constexpr int kCollectable = 10;

  explicit rm_lvl4corridor(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void Close() override;
  StorySteps& Steps() { return steps_; }
  tvset_unit& TvSet() { return tv_; }
  // The open TV-set unit's puzzle in words.
  std::vector<std::string> ViewState();

  // Bound by scene data.
  void use_lvl4wire() { DoorUse("use_lvl4wire"); }
  void use_lvl4button() { DoorUse("use_lvl4button"); }
  void use_jackshead() { HeadUse("use_jackshead"); }
  void use_catshead() { HeadUse("use_catshead"); }
  void use_rubbergloves();
  // 1 the wire's place (its caption), any other number the button's.
  void touch_serviceroom_door(int num);
  // 1 the jack's head's place, any other number the cat's head's.
  void touch_closed_cup(int num);
  void touch_web();

 private:
  void InitSubroom();
  // The lock's button takes clicks once wire and button are in.
  void LockReady();
  // Both heads on the cup: the cup gives way to the figures.
  void FiguresReady();
  // A drop on the service-room door: the jack's head comes along first.
  void DoorUse(std::string_view step);
  // A head on the cup; the second one starts the puzzle.
  void HeadUse(std::string_view step);
  // Only the corridor's loop goes on: the crackle ends.
  void CrackleOff();

  StorySteps steps_;
  tvset_unit tv_;
};

}  // namespace game
