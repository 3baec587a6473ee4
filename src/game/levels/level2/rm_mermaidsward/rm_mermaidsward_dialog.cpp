// The mermaid's talk with Cindy: four phrases of hers, two answers, then
// the hand held out with the medallion. The phrases are the "dialogs" table
// of the ward's scene data, spoken by the character dialog routine; here
// the hand-over and what follows it.
#include <string>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level2/rm_mermaidsward/rm_mermaidsward.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "platform/platform.h"

namespace game {

namespace {

using ctx::Cmn;

constexpr std::string_view kName = "mermaid";
constexpr std::string_view kHand = "obj_mermaidsward_dialog_mermaid_hand";
constexpr std::string_view kMedallionAnim = "anm_mermaidsward_dialog_mermaid_medalion";

}  // namespace

std::size_t rm_mermaidsward::PhraseCount() {
  const CharacterDialog::Dialog* d = CharacterDialog::Loaded(kPath, kName);
  return d ? d->phrases.size() : 0;
}
const rm_mermaidsward::Phrase& rm_mermaidsward::PhraseOf(int n) {
  static const Phrase none;
  const CharacterDialog::Dialog* d = CharacterDialog::Loaded(kPath, kName);
  if (!d || n < 1 || n > static_cast<int>(d->phrases.size())) return none;
  return d->phrases[static_cast<std::size_t>(n - 1)];
}

void rm_mermaidsward::DialogPhase(int n) { dialogs_.Phase(kName, n); }
const std::string& rm_mermaidsward::lipsync() const { return dialogs_.Lipsync(); }

void rm_mermaidsward::InitDialog() {
  dialogs_.Reset();
  dialogs_.Load(kPath);
  // The hand-over: the medallion stays refused to drops until it is taken.
  auto ended = [this](const CharacterDialog::Dialog&) {
    HandOver(ctx::Again<rm_mermaidsward>(plat_, [](rm_mermaidsward& r) {
      r.dialogs_.InterfaceInput(true);
      r.Finished();
    }));
  };
  // Skipped, she lets drops through at once.
  auto skipped = [this](const CharacterDialog::Dialog&) {
    steps_.Lock(true);
    if (CmnHub* cmn = Cmn(plat_); cmn && cmn->core) cmn->core->current_dialog.clear();
    HandOver(ctx::Again<rm_mermaidsward>(plat_, [](rm_mermaidsward& r) {
      r.steps_.Lock(false);
      r.Finished();
    }));
  };
  dialogs_.SetHooks({ended, skipped});
}

void rm_mermaidsward::dialog_mermaid_beg() { dialogs_.Begin(kName); }
void rm_mermaidsward::skip_dlg_mermaid() { dialogs_.Skip(kName); }

void rm_mermaidsward::HandOver(StorySteps::Part done) {
  steps_.Fade(kMedallionAnim, 1, 0, 0.5);
  steps_.Fade(kHand, 0, 1, 0.5, std::move(done));
}

void rm_mermaidsward::Finished() {
  steps_.Call("clk_mermaidswardfirst");
  if (CmnHub* cmn = Cmn(plat_)) cmn->ShowBbt("mermaidsward_after_dialog");
  if (auto* ii = ctx::Panels(plat_)) ii->ShowGlobalTask();
}

}  // namespace game
