// Veronica's three conversations: after the bridge, after the crystal shoe
// and at the return. Their phrases are the "dialogs" table of the shore's
// scene data, spoken by the character dialog routine; here what each end
// shows and fires.
#include <array>
#include <string>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level2/rm_atshore/rm_atshore.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "platform/platform.h"

namespace game {

namespace {

using ctx::Cmn;

constexpr std::string_view kDialogMusic = "assets/levels/common/audio/aud_dialog_theme_mus";
constexpr std::string_view kShoePlace = "obj_atshore_use_lvl2crystalshoe";
constexpr std::array<std::string_view, 3> kNames = {"veronica1", "veronica2", "veronica3"};

// Turns the name a hook receives back into the 1-based number the room uses: "veronica3" sits at
// index 2 and gives 3. A name outside the table counts as conversation 1.
int ConvOf(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<int>(i) + 1;
  return 1;
}
std::string_view NameOf(int conv) { return kNames[static_cast<std::size_t>(conv == 2 ? 1 : conv == 3 ? 2 : 0)]; }

// What each conversation's end shows and fires.
struct Ending {
  // Scene objects that fade in and out as the talk ends, then the step event called after the
  // fade. An empty `hand_out` means nothing fades out.
  std::string_view hand_in, hand_out, event;
};
const Ending& EndingOf(int conv) {
  static constexpr std::array<Ending, 3> kEndings = {{
      {kShoePlace, "", "use_selfmadebridgre_end"},
      {"obj_atshore_dialog_veronica_hand_2", "anm_atshore_dialog_veronica_hand_1", "use_lvl2crystalshoe_end"},
      {"obj_atshore_dialog_veronica_hand_3", "anm_atshore_dialog_veronica3_hand_1", "opn_atshoremagicpage_loc"},
  }};
  return kEndings[static_cast<std::size_t>(conv == 2 ? 1 : conv == 3 ? 2 : 0)];
}

// `PhraseOf` returns a reference, so its fallback has to outlive the call; one static empty phrase
// serves every miss.
const CharacterDialog::Phrase& NoPhrase() {
  static const CharacterDialog::Phrase none;
  return none;
}

}  // namespace

std::size_t rm_atshore::PhraseCount(int conv) {
  const CharacterDialog::Dialog* d = CharacterDialog::Loaded(kPath, NameOf(conv));
  return d ? d->phrases.size() : 0;
}
const rm_atshore::Phrase& rm_atshore::PhraseOf(int conv, int n) {
  const CharacterDialog::Dialog* d = CharacterDialog::Loaded(kPath, NameOf(conv));
  // Phrases count from 1: with five loaded, n = 5 reads index 4, while 0 and 6 both get the empty
  // phrase, as does a table that isn't loaded.
  if (!d || n < 1 || n > static_cast<int>(d->phrases.size())) return NoPhrase();
  return d->phrases[static_cast<std::size_t>(n - 1)];
}

void rm_atshore::DialogPhase(int conv, int n) { dialogs_.Phase(NameOf(conv), n); }
const std::string& rm_atshore::lipsync() const { return dialogs_.Lipsync(); }

void rm_atshore::InitDialogs() {
  dialogs_.Reset();
  dialogs_.Load(kPath);
  // The first hook runs after the last phrase, the second after a skip. Both lead through
  // `EndFade` to `Finished`, so either way the same event fires.
  dialogs_.SetHooks({[this](const CharacterDialog::Dialog& d) { End(ConvOf(d.name)); },
                     [this](const CharacterDialog::Dialog& d) { Skipped(ConvOf(d.name)); }});
}

void rm_atshore::dialog_veronica_open(int num) {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  // Cleared only once the hub is found; an early return leaves the flag as it was.
  dlg_finished_ = false;
  cmn->PlayAudio("mus", kDialogMusic, 1);
  // Conversations 1 and 2 share one dialog object; only the third has its own.
  const std::string_view dialog = num == 3 ? kDialog3 : kDialog1;
  plat_.scene().Attach(dialog, kRoom);
  plat_.scene().SetVisible(dialog, true);
  const int conv = num == 3 ? 3 : num == 2 ? 2 : 1;
  // The first phrase waits for the half-second fade, since `Begin` is handed over as the fade's
  // closing part.
  steps_.Fade(dialog, 0, 1, 0.5,
              ctx::Again<rm_atshore>(plat_, [conv](rm_atshore& r) { r.dialogs_.Begin(NameOf(conv)); }));
}

// The talk closed after its last phrase.
void rm_atshore::End(int conv) {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn || !cmn->core) return;
  if (conv == 1) {
    // The first talk has no hand to show, so input returns at once and the step lock alone covers
    // the 0.3 s fade. It is released before `Finished` calls the event.
    dialogs_.InterfaceInput(true);
    steps_.Lock(true);
    cmn->core->current_dialog.clear();
    EndFade(1, 0.3, ctx::Again<rm_atshore>(plat_, [](rm_atshore& r) {
              r.steps_.Lock(false);
              r.Finished(1);
            }));
    return;
  }
  // Veronica holds out her item: drops stay refused until it is taken.
  EndFade(conv, 0.5, ctx::Again<rm_atshore>(plat_, [conv](rm_atshore& r) {
            r.dialogs_.InterfaceInput(true);
            r.Finished(conv);
          }));
}

void rm_atshore::Skipped(int conv) {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn || !cmn->core) return;
  steps_.Lock(true);
  cmn->core->current_dialog.clear();
  // After a skip the talk reads as finished already during the fade; after `End` it does so only
  // in `Finished`.
  dlg_finished_ = true;
  EndFade(conv, 0.5, ctx::Again<rm_atshore>(plat_, [conv](rm_atshore& r) {
            r.steps_.Lock(false);
            r.Finished(conv);
          }));
}

void rm_atshore::EndFade(int conv, double seconds, StorySteps::Part done) {
  const Ending& e = EndingOf(conv);
  if (!e.hand_out.empty()) steps_.Fade(e.hand_out, 1, 0, seconds);
  // Both fades last equally long, but only this one carries `done`, so the ending runs once even
  // when two objects change. `hand_in` must therefore be filled for every conversation.
  steps_.Fade(e.hand_in, 0, 1, seconds, std::move(done));
}

void rm_atshore::Finished(int conv) {
  // Called before the flag is set: after a normal end, whatever the event runs directly still sees
  // the conversation as unfinished.
  steps_.Call(EndingOf(conv).event);
  dlg_finished_ = true;
  if (conv != 3) return;
  // The diary's page 7 comes with the event's room part.
  if (CmnHub* cmn = Cmn(plat_)) cmn->ShowBbt("atshore_after_return");
  if (auto* ii = ctx::Panels(plat_)) ii->ShowGlobalTask();
}

}  // namespace game
