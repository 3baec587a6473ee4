#pragma once
// The hero's living room: the bureau, the wounded cat, the bookshelf, the
// hallway and the two doors. The plain steps are rows of
// mod_apartmentlivingroom.json; here what computes: the shared drop areas,
// the cat's three cures and its dialog, the shard's two places, the wheel
// taking the bell, the parcel's code, the takes that close their close-up,
// the first visit's camera path, the huntsman video and the teleport. The
// bookshelf's fable board is a part of this room (bookshelf.h).
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/story_steps.h"
#include "game/levels/level1/rm_apartmentlivingroom/bookshelf.h"
#include "game/module_base.h"

namespace game {

class rm_apartmentlivingroom : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level1/rm_apartmentlivingroom/mod_apartmentlivingroom";
  static constexpr std::string_view kRoom = "rm_apartmentlivingroom";
  static constexpr std::string_view kPurse = "inv_complex_purse";
  static constexpr std::string_view kDialog = "obj_apartmentlivingroom_dialog_cat";
  static constexpr std::string_view kPhaseTimer = "tmr_apartmentlivingroom_dialog_cat_timer";
  static constexpr std::string_view kVoiceTimer = "tmr_apartmentlivingroom_timer";

  explicit rm_apartmentlivingroom(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  StorySteps& Steps() { return steps_; }
  StorySteps& PurseSteps() { return purse_; }
  bookshelf_board& Board() { return board_; }

  // The shared drop areas: each member is placed; the last opens the group.
  void use_silversnake();
  void use_bronzesnake();
  void use_evilqueenfigurine();
  void use_huntsmanfigurine();
  void use_cinderellafigurine();
  void use_crystalshoetip();
  void use_crystalshoeheel();
  void use_crystaltie();
  // The cures; the last of the three opens the cat's dialog.
  void use_cleanhanky();
  void use_antiseptic();
  void use_valeriansolution();
  void use_shard();
  void use_woodenring();
  void use_wheel();
  void use_broomamulet();
  void clk_parcelcode(int num);
  // Takes that close their close-up once it is empty, or take a companion.
  void get_take(std::string_view step);
  void get_clockhand2();
  void get_bedroomkey();
  void get_crystalshoe();
  void get_magicpagepiece4();
  // Touches with more than one animation, or one that depends on the box.
  void touch_snake_box();
  void touch_fables_box();
  void touch_fables();
  // The looks the rows' parts leave to code: they depend on the other steps.
  void group_look(std::string_view what);
  void cure_look(std::string_view step);
  void parcel_look();
  // The fable board's lines, then the parcel's lock while the hallway is open.
  std::vector<std::string> ViewState() const;
  // The cat dialog.
  void DialogPhase(int n);
  void skip_dlg_cat();
  // The way back to the street once the huntsman has been seen.
  void no_going_back();
  // The pending end part of the cure that opened the dialog.
  const std::string& dlg_event() const { return dlg_event_; }

 private:
  void RegisterOps();
  void InitSteps();
  void DefineCloseUps();
  void CloseWhenDone(std::initializer_list<std::string_view> others);
  void PlaceMember(std::string_view step, std::string_view object, std::initializer_list<std::string_view> others,
                   std::string_view opening);
  void CureFinish(std::string_view step);
  void ShardUse(int n);
  void FirstVisit();
  void FirstVisitEnd();
  void Huntsman();
  void Teleport();
  void ShoeBoxPair(std::string_view step, std::string_view other);
  void dialog_cat_open(std::string_view event);
  void dialog_cat_beg();
  void CatLeaves(bool skipped);
  void DialogEnd();
  void AnimMorphObject();
  void StopVoice(double fade);

  StorySteps steps_;
  StorySteps purse_;
  bookshelf_board board_;
  std::string dlg_event_;
  std::string dlg_lipsync_;
};

}  // namespace game
