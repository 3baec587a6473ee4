#pragma once
// The shore: the mermaid's splash at the first entry, the wreck with its
// crabs, the planks in the sand, the bridge to Veronica and her three
// conversations, the video to the hospital and the return. The plain steps
// are rows of mod_atshore.json; here what computes: the entries' branches,
// the wreck's first opening and its emptying, the staff's video, the takes
// from Veronica's hands, the touch reactions and the conversations
// (rm_atshore_dialogs.cpp).
#include <string>
#include <string_view>

#include "game/levels/common/character_dialog.h"
#include "game/levels/common/story_steps.h"
#include "game/module_base.h"

namespace game {

class rm_atshore : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level2/rm_atshore/mod_atshore";
  static constexpr std::string_view kRoom = "rm_atshore";
  static constexpr std::string_view kShipwreck = "zz_shipwreck";
  static constexpr std::string_view kDialog1 = "obj_atshore_dialog_veronica1";
  static constexpr std::string_view kDialog3 = "obj_atshore_dialog_veronica3";
  static constexpr std::string_view kTimer1 = "tmr_atshore_dialog_veronica1_timer";
  static constexpr std::string_view kTimer3 = "tmr_atshore_dialog_veronica3_timer";

  // One phrase of a conversation (the "dialogs" table of the scene data).
  using Phrase = CharacterDialog::Phrase;

  explicit rm_atshore(plat::Platform& p);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  StorySteps& Steps() { return steps_; }

  // ==== the room (rm_atshore.cpp) ====
  // Bound by scene data: the steps whose live part computes.
  void use_staff();
  void use_selfmadebridgre();
  void use_lvl2crystalshoe();
  void get_bell3();
  void get_nails();
  void get_magicpage1();
  void get_bellknot();
  void touch_crabs();
  void touch_shark();

  // ==== the conversations (rm_atshore_dialogs.cpp) ====
  // Phrase n (from 1) of conversation conv (1 to 3); past the last phrase the
  // conversation's end. The phrase's timer and the continue button lead here.
  void DialogPhase(int conv, int n);
  void skip_dlg_veronica1() { dialogs_.Skip("veronica1"); }
  void skip_dlg_veronica2() { dialogs_.Skip("veronica2"); }
  void skip_dlg_veronica3() { dialogs_.Skip("veronica3"); }
  // The lip-sync video of the phrase being spoken ("" none), and whether no
  // conversation runs.
  const std::string& lipsync() const;
  bool dialog_finished() const { return dlg_finished_; }
  // The phrases as the shore's scene data was last read.
  static std::size_t PhraseCount(int conv);
  static const Phrase& PhraseOf(int conv, int n);

 private:
  void RegisterOps();
  void InitSubroom();
  void InitSteps();
  // The first entry, the video to the grounds, the return.
  void EntryBranch();
  // A take from Veronica's hand: its parts fired one at a time (_inv, _mid
  // now, _end when `end_at` calls it).
  void TakeInParts(std::string_view step);

  // Conversations.
  void InitDialogs();
  void dialog_veronica_open(int num);
  // After the routine closed the talk: its last phrase, or the skip.
  void End(int conv);
  void Skipped(int conv);
  // The fade that shows what Veronica holds out, then `done`.
  void EndFade(int conv, double seconds, StorySteps::Part done);
  // After the fade: the conversation's event, and the return's caption,
  // panel and diary page.
  void Finished(int conv);

  StorySteps steps_;
  CharacterDialog dialogs_{plat_, steps_, std::string(kRoom), std::string(CharacterDialog::kPhaseOp)};
  bool dlg_finished_ = true;
};

}  // namespace game
