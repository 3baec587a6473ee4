#pragma once
// The doctor's study, chapter 1's start room: the intro, the hanger fight,
// the three close-ups with their item steps, the card register puzzle, the
// dialog with the doctor and the escape.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/story_steps.h"
#include "game/module_base.h"

namespace game {

class rm_doctorstudy : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level1/rm_doctorstudy/mod_doctorstudy";
  static constexpr std::string_view kRoom = "rm_doctorstudy";
  explicit rm_doctorstudy(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  // The room's step table (its rows and sequences).
  StorySteps& Steps() { return steps_; }

  // ==== the room (rm_doctorstudy.cpp) ====
  // Bound by scene data: the hanger on its hook, the hunter's touch area, the
  // empty area around him while the hanger is held, the third blow (bound to
  // the touch area after two blows) and the character dialog's skip.
  void clk_hangerget();
  void clk_hunter();
  void clk_hangerempty();
  void clk_hanger();
  void skip_dlg_doctor();
  // Phase n (1 to 4) of the dialog with the doctor; 5 ends it. The dialog
  // timer and the continue button both lead to the next phase.
  void DialogPhase(int n);
  // The dialog video whose lips move with the voice line ("" none), and
  // whether the dialog is over (false only while it runs).
  const std::string& lipsync() const { return lipsync_; }
  bool dialog_finished() const { return dialog_finished_; }

  // ==== close-ups and item steps (rm_doctorstudy_closeups.cpp) ====
  // Defines the three close-ups and registers their steps (Init, first).
  void InitCloseUps();
  // The steps whose live part computes (bound by scene data; the table's
  // other rows play by their names). The cypher also takes the ring when it
  // is still there; the folder's tutorial follows a second after it.
  void use_cardregistercypher();
  void use_cane();
  void get_cardregistercypher();
  void get_folder();
  void touch_drawer(int num);
  // The cane's tutorial: the bar held open, an arrow at the cane's slot.
  void ShowTutor4();
  // The folder's tutorial, 1 s after the folder was taken.
  void ShowTutor8();

  // ==== card register puzzle (rm_doctorstudy_cardregister.cpp) ====
  // The puzzle's fixed data and its win subscriber (from InitCloseUps).
  void InitCardRegister();
  // Restores the puzzle from its record (Load).
  void LoadCardRegister();
  // Bound by scene data to a figurine's click and hover (inout 1 enter, 0 leave).
  void ChooseFigurine(int num);
  void FocusFigurine(int num, int inout);
  // The minigame buttons' calls (also in the close-up table's ops).
  void Reset();
  void Skip();
  // The figurine standing in each slot, slot 1 first, as the record holds it.
  std::array<int, 5> CardRegisterState();
  int SelectedFigurine() const { return cr_selected_; }
  // The puzzle in words while its close-up is open: the rule and each slot.
  std::vector<std::string> ViewState();

 private:
  StorySteps steps_;
  // ---- private state: the room ----
  void RegisterRoomOps();
  void InitRoomSteps();
  void HangerDrag();
  void BlowEnd(int n);
  void DefeatEnd();
  void MorphLoop();
  void DialogStart();
  void Escape();
  void StopVoice(double fade);
  bool EscapeDue() const;
  std::string room_name_{kRoom};
  std::string lipsync_;
  bool dialog_finished_ = true;
  // ---- private state: close-ups ----
  void RegisterCloseUpOps();
  void InitCloseUpSteps();
  void DefineCardRegister();
  void DefineClosetDoor();
  void SetTextSizes();
  // The frame's scroll button that brings `place` of the card register into
  // view, none while it is in view.
  std::optional<std::string> CardRegisterScroll(std::string_view place);
  bool CardRegisterOpen() const;
  bool TutorialsOn() const;
  // Closes "tutor_4" when it is the bubble on screen.
  void CloseTutor4();
  void ShowTutor13();
  // ---- private state: card register ----
  plat::Value& CardRecord();
  void CardStartConditions();
  void CardDraw();
  void CardSwap(int a, int b);
  void CardPlaceTest(int slot_a, int slot_b);
  void CardCheckWin();
  int cr_selected_ = 0;  // figurine 1 to 5 selected, 0 none; not saved
};

}  // namespace game
