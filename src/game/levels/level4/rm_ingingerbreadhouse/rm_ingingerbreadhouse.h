#pragma once
// The gingerbread house, first visit: the magic crib whose first click
// starts the first fairy's talk (she then holds out the third rune stone
// piece, every drop refused until it is taken), the gargoyle whose cuffs
// free the key bunch, and the crib's cage opened by the cage key, after
// which the second fairy hands out the four clues and the journey into the
// real world begins. The plain steps are rows of mod_ingingerbreadhouse.json;
// here what computes: the talks and their ends, the take from the fairy's
// hand, the cage key's parts at their own moments, the clue hand-out and the
// world switch, with its replay for a journey cut short.
//
// The return from the real world: Sophia's talk at the first entry after the
// dog was taken, her four clue slots floating, the four things given in any
// order, the last of them leading into the final memories scene. The six
// rooms of the real world are blocked on the map only once all four things
// are in hand: a thing left behind stays fetchable by the map, and the block
// then comes with its take.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/character_dialog.h"
#include "game/levels/common/story_steps.h"
#include "game/module_base.h"

namespace game {

class rm_ingingerbreadhouse : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level4/rm_ingingerbreadhouse/mod_ingingerbreadhouse";
  static constexpr std::string_view kRoom = "rm_ingingerbreadhouse";
  static constexpr std::string_view kEnv = "assets/levels/common/audio/audio4/aud_ingingerbreadhouse_env";
  static constexpr std::string_view kCrib = "zz_magiccrib";
  static constexpr std::string_view kCribGate = "gzz_ingingerbreadhouse_magiccrib";
  static constexpr std::string_view kFairy1 = "obj_ingingerbreadhouse_dialog_faerie1";
  static constexpr std::string_view kFairy2 = "obj_ingingerbreadhouse_dialog_faerie2";
  static constexpr std::string_view kHandOut = "anm_ingingerbreadhouse_dialog_faerie1_hand_1_out";
  static constexpr std::string_view kToReality = "assets/levels/level4/rm_ingingerbreadhouse/vid_lvl4toreality";
  static constexpr std::string_view kToRealityMusic = "assets/levels/level4/rm_ingingerbreadhouse/audio/aud_lvl4_toreality";
  static constexpr std::string_view kGrounds = "rm_lvl4nearhospital";
  // The grounds' first entry: once it is done the journey is over.
  static constexpr std::string_view kGroundsEntered = "opn_lvl4nearhospital";
  // The last take of the real world: the player comes back to the house.
  static constexpr std::string_view kRescuedDog = "get_rescueddog";
  static constexpr std::string_view kReturn = "opn_ingingerbreadhousewithclues";
  static constexpr std::string_view kSophia = "obj_ingingerbreadhouse_dialog_sophia1";
  static constexpr std::string_view kMemoriesGate = "gho_ingingerbreadhouse_lvl4memories";
  static constexpr std::string_view kMemories = "ho_lvl4memories";
  static constexpr int kTaskFairy = 23;
  static constexpr int kTaskSophia = 29;
  // The four things for Sophia, by her clue slot: the take that puts each in
  // hand, its gift, and the slot's base position.
  struct Thing {
    std::string_view take;
    std::string_view gift;
    double x, y;
  };
  static constexpr Thing kThings[] = {{"get_donationcheque", "use_donationcheque", 210, 360},
                                      {"get_charitypicture", "use_charitypicture", 400, 460},
                                      {"get_socksforsophia", "use_socksforsophia", 598, 460},
                                      {"get_rescueddog", "use_rescueddog", 790, 360}};
  // Blocked on the map when the return is done and all four things are in hand.
  static constexpr std::string_view kRealWorld[] = {"rm_lvl4nearhospital", "rm_lvl4corridor", "rm_serviceroom",
                                                    "rm_ward",             "rm_nearnurseshouse", "rm_insophiashouse"};

  explicit rm_ingingerbreadhouse(plat::Platform& p);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  StorySteps& Steps() { return steps_; }
  const CharacterDialog& Talk() const { return talk_; }

  // The first fairy holds out the rune stone piece (drops refused).
  bool StoneHeldOut() const;
  // The cage is open and the real world not reached yet.
  bool JourneyDue() const;
  // Back from the real world, Sophia's talk still to come.
  bool ReturnDue() const;
  // Sophia stands with her clue slots until the last thing is given.
  bool SophiaStands() const;
  bool AllTaken() const;
  bool AllGiven() const;

  // Bound by scene data.
  void opn_magiccrib();
  void get_runestone3();
  void get_keybunch();
  void use_cagekey();
  void skip_dlg_faerie1() { talk_.Skip("faerie1"); }
  void skip_dlg_faerie2() { talk_.Skip("faerie2"); }
  void skip_dlg_sophia1() { talk_.Skip("sophia1"); }
  void DialogPhase(std::string_view dialog, int n) { talk_.Phase(dialog, n); }

  // A fairy's figure (1 or 2) fades in under the dialog theme and she talks.
  void dialog_faerie_open(int n);
  // The panel's clues are shown: the button lit, then the journey.
  void clues_shown();
  // Into the real world: the video, then the grounds.
  void world_switch();

  // A thing dropped for Sophia (`gift` one of kThings' gifts); the last one
  // leads into the final scene.
  void Gift(std::string_view gift);
  // The gifts' end part: once all four are given Sophia goes and the final
  // scene's gate stands.
  void gifts_given();
  // The return's task part and the four takes: the six rooms of the real
  // world blocked once the return is done and all four things are in hand.
  void block_real_world();
  // Clue slot s (1 to 4) floats about its base position.
  void AnimateDlgClues(int slot);

 private:
  void InitSubroom();
  // A character's talk or the fairy holding out her piece (`current_dialog`).
  bool DialogCurrent() const;
  void Entry();
  // The first fairy's give after her talk (ran out or skipped).
  void Give();
  // The second fairy's close: the clues come onto the panel.
  void HandOutClues();
  // Sophia's close, ran out or skipped: the clue slots, then her end.
  void SophiaClosed();

  StorySteps steps_;
  CharacterDialog talk_;
};

}  // namespace game
