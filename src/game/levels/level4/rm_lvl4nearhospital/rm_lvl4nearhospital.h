#pragma once
// The hospital grounds, the real world's first place: the leaflet and the
// three boxes that bring the crow's nest within reach, the staging the float
// and the coin open, the ambulance's cab with its medical kit, the nest with
// its hidden wall, and the flowerbed. The plain steps are rows of
// mod_lvl4nearhospital.json; here what computes: the first entry with its
// video, the drops that wait for an earlier step, the nest's touch and the
// brush that take the screws and the needle along, the crow's touch, and the
// wrench's star that waits for the bolt.
#include <array>
#include <string_view>

#include "game/levels/common/story_steps.h"
#include "game/module_base.h"

namespace game {

class rm_lvl4nearhospital : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level4/rm_lvl4nearhospital/mod_lvl4nearhospital";
  static constexpr std::string_view kRoom = "rm_lvl4nearhospital";
  static constexpr std::string_view kEnv = "assets/levels/common/audio/audio4/aud_lvl4nearhospital_env";
  static constexpr std::string_view kFirstEntry = "opn_lvl4nearhospital";
  static constexpr std::string_view kVideo = "assets/levels/level4/rm_lvl4nearhospital/vid_leaflet";
  static constexpr std::string_view kVideoMusic = "assets/levels/level4/rm_lvl4nearhospital/audio/aud_leaflet";
  static constexpr std::string_view kFirstCaption = "lvl4nearhospital_open";
  // The street sign, the room's own drop place beside its close-ups.
  static constexpr std::string_view kSign = "obj_lvl4nearhospital_use_sophiasaddress";
  static constexpr std::string_view kAudio = "assets/levels/level4/rm_lvl4nearhospital/audio/";
  static constexpr int kDiaryPage = 12;

  // The drops whose place waits for an earlier step.
  struct Wait {
    std::string_view step, needs;
  };
  static constexpr std::array<Wait, 5> kWaits = {{
      {"use_umbrella", "use_lifestaramulet"},
      {"use_antirust", "clk_medkitopen"},
      {"use_brush", "use_salammoniac"},
      {"use_medicalhammer", "use_brush"},
      {"use_lvl4coin", "use_lvl4screws"},
  }};

  explicit rm_lvl4nearhospital(plat::Platform& p);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  void Close() override;
  StorySteps& Steps() { return steps_; }

  // Bound by scene data.
  void use_umbrella() { UseAfter("use_umbrella"); }
  void use_antirust() { UseAfter("use_antirust"); }
  void use_brush() { UseAfter("use_brush"); }
  void use_medicalhammer() { UseAfter("use_medicalhammer"); }
  void use_lvl4coin() { UseAfter("use_lvl4coin"); }
  void touch_nest();
  void touch_nest_crow();

 private:
  void UseAfter(std::string_view step);
  // The screws, then the needle, each that is still in the nest: marked and
  // run, with one pick-up sound for all (`each_sound` false) or one each.
  void TakeFromNest(bool each_sound);

  StorySteps steps_;
};

}  // namespace game
