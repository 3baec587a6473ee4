#pragma once
// The mermaid's ward: her first talk with Cindy and the medallion she holds
// out, the poster that takes four puzzle pieces and opens the poster game,
// the ward window (cutters, the bag the knife cuts, the window the handle
// opens, the sill for the nuts), the chest of drawers the pendant opens, and
// the six pages that carry Cindy back to the shore. The plain steps are rows
// of mod_mermaidsward.json; here what computes: the entries' branches, the
// uses that wait for an earlier step or for the other pieces, the pages, the
// medallion's take in parts and the talk (rm_mermaidsward_dialog.cpp).
#include <string>
#include <string_view>

#include "game/levels/common/character_dialog.h"
#include "game/levels/common/story_steps.h"
#include "game/levels/level2/rm_mermaidsward/wardwindow.h"
#include "game/module_base.h"

namespace game {

class rm_mermaidsward : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level2/rm_mermaidsward/mod_mermaidsward";
  static constexpr std::string_view kRoom = "rm_mermaidsward";
  static constexpr std::string_view kWindow = "zz_wardwindow";
  static constexpr std::string_view kDrawers = "zz_chestofdrawers";
  static constexpr std::string_view kPoster = "zz_ecoposter";
  static constexpr std::string_view kDialog = "obj_mermaidsward_dialog_mermaid";
  static constexpr std::string_view kTimer = "tmr_mermaidsward_dialog_mermaid_timer";
  static constexpr std::string_view kEnv = "assets/levels/common/audio/audio2/aud_mermaidsward_env";
  static constexpr std::string_view kWindowEnv = "assets/levels/common/audio/audio2/aud_window_env";
  static constexpr std::string_view kReturnVideo = "assets/levels/level2/rm_mermaidsward/vid_totale";

  // One step of the talk (the "dialogs" table of the scene data); a step
  // without a video is Cindy's answer.
  using Phrase = CharacterDialog::Phrase;
  // The steps as the ward's scene data was last read.
  static std::size_t PhraseCount();
  static const Phrase& PhraseOf(int n);

  explicit rm_mermaidsward(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  StorySteps& Steps() { return steps_; }

  // ==== the room (rm_mermaidsward.cpp) ====
  // Bound by scene data: the steps whose live part computes.
  void clk_mermaidswardfirst();
  void get_mermaidmedallion();
  void use_windowhandle();
  void use_nuts();
  void use_puzzlepiece(int piece);
  void use_magicpage();
  void touch_squirrel();

  // ==== the talk (rm_mermaidsward_dialog.cpp) ====
  // Step n (from 1) of the talk; past the last one the hand-over. The
  // phrase timer and the continue button lead here.
  void DialogPhase(int n);
  void skip_dlg_mermaid();
  // The lip-sync video that plays ("" none).
  const std::string& lipsync() const;

 private:
  void RegisterOps();
  void InitSubroom();
  void InitSteps();
  void InitDialog();
  void dialog_mermaid_beg();
  // The hand fades in over the medallion's animation, then `done`.
  void HandOver(StorySteps::Part done);
  // After either ending: the after-dialog look, its caption and the panel.
  void Finished();
  // The pages' video and the switch to the shore; `raise_end` for the use.
  void ReturnToShore(bool raise_end);
  // Every poster piece done, or the three besides `except`.
  bool PiecesDone(int except = 0) const;

  StorySteps steps_;
  CharacterDialog dialogs_{plat_, steps_, std::string(kRoom), std::string(CharacterDialog::kPhaseOp)};

  // ==== the ward window's nuts (rm_mermaidsward_nuts.cpp) ====
  void BindNuts();
  void InitNuts();
  wardwindow_view nuts_;
};

}  // namespace game
