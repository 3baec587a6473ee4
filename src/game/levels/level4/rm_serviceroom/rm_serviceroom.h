#pragma once
// The hospital's service room in the real world: the volunteers' things
// (the panda bag that its two eyes open, its pocket that the heart sign
// opens, the casket of the two stamps), Sophia's box (its door, the bag
// inside and the safe door) and the card index (drawer 1 for the badge, the
// owl for the glasses, and drawer 2 behind the code lock that the matches
// light, card_index.h). The plain steps are rows of mod_serviceroom.json;
// here what computes: the parts that wait for a second step, the drops
// refused until another step is done, the cheque whose clue is crossed with
// the panel's animation, the pullover that takes the square along, and the
// touches that do more than one thing.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/story_steps.h"
#include "game/levels/level4/rm_serviceroom/card_index.h"
#include "game/module_base.h"

namespace game {

class rm_serviceroom : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level4/rm_serviceroom/mod_serviceroom";
  static constexpr std::string_view kRoom = "rm_serviceroom";
  static constexpr std::string_view kEnv = "assets/levels/common/audio/audio2/aud_hospitalroom_env";
  static constexpr std::string_view kFirstEntry = "opn_serviceroom";
  static constexpr std::string_view kFirstCaption = "serviceroom_open";
  static constexpr std::string_view kStuff = "zz_volunteersstuff", kBox = "zz_sophiesbox", kCards = "zz_cardindex";

  explicit rm_serviceroom(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  StorySteps& Steps() { return steps_; }
  card_index& Card() { return card_; }
  // The open card index's code lock in words.
  std::vector<std::string> ViewState();

  // Bound by scene data.
  void use_pandaseye1() { EyeUse(1); }
  void use_pandaseye2() { EyeUse(2); }
  void use_collectionstamp1() { StampUse(1); }
  void use_collectionstamp2() { StampUse(2); }
  void use_zipperrunner() { UseOnceDone("use_zipperrunner", "use_boxkey"); }
  void use_stetoscopeamulet() { UseOnceDone("use_stetoscopeamulet", "use_boxkey"); }
  void use_badgepart();
  void get_donationcheque();
  void get_sophiaspullover();
  void touch_panda_bag();
  void touch_carddrawer_2();

 private:
  void InitSubroom();
  void StampPlaces();
  void BagOpenLook();
  void CasketOpenLook();
  void EyeUse(int n);
  void StampUse(int n);
  // A drop that counts only once `needs` is done.
  void UseOnceDone(std::string_view step, std::string_view needs);

  StorySteps steps_;
  card_index card_;
};

}  // namespace game
