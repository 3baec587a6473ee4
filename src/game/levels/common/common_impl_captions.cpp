// Character-dialog buttons, the wrong-use reaction, captions and notes.
#include <utility>

#include "game/interface/int_blackbartext_impl.h"
#include "game/interface/skin_anim.h"
#include "game/levels/common/captions.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/room.h"
#include "platform/input.h"
#include "platform/platform.h"

namespace game {

namespace {

using plat::Value;

// The bar that CharacterDialogButtonsShow attaches to the running dialog and that
// CharacterDialogButtonsHide detaches once it has slid out.
constexpr std::string_view kBar = "obj_character_dialog_buttons";
constexpr std::string_view kSkip = "spr_character_dialog_skip";
constexpr std::string_view kContinue = "spr_character_dialog_continue";
constexpr std::string_view kContinueArea = "obj_character_dialog_continue";
constexpr std::string_view kWrongApplyTimer = "tmr_common_wrongapply_bbt_lock";
constexpr std::string_view kWrongApplySound = "assets/levels/common/audio/aud_wrong_apply";
constexpr std::string_view kPaperSound = "assets/levels/common/audio/aud_clk_paper";
constexpr std::string_view kNoteBack = "spr_common_note_back";
constexpr double kBarSlide = 0.5;
constexpr double kNoteFade = 0.3;
// Seconds for which ShowBbt drops captions after a wrong use.
constexpr double kWrongApplyLock = 0.3;

// Puts "bbt_" before the text, so "wrongapply" asks the widget for "bbt_wrongapply". Without an
// interface nothing is shown. No mode or lock is tested here: a caller that must respect them
// tests them first, as ShowBbt does.
void Caption(plat::Platform& p, std::string_view text) {
  if (interface* ui = interface::Of(p)) ui->BBTShow("bbt_" + std::string(text));
}

// Wide screens move the bar with the right edge.
double WideOffset(plat::Platform& p) { return (p.device().AppWidth() - 1024) / 2.0; }

// The handler names the core's bound "NoteCursor" operation, so the cursor name travels as its one
// argument and no object pointer is kept in the input tables.
plat::Handler NoteEnter(std::string_view cursor) { return {"common_impl", "NoteCursor", Value::array({cursor}), false}; }

}  // namespace

// These names are the contract with scene data and with NoteEnter, which reaches "NoteCursor" by
// its string. Renaming one here means renaming it wherever it is called.
void common_impl::RegisterCaptionOps() {
  Bind("CharacterDialogButtonMouseEnter", &common_impl::CharacterDialogButtonMouseEnter);
  Bind("CharacterDialogButtonMouseLeave", &common_impl::CharacterDialogButtonMouseLeave);
  // A caption object in scene data ("obj_<room>_<thing>_bbt") shows its text through this.
  Bind("ShowBbt", &common_impl::ShowBbt);
  // The pointer-enter of a note: the default cursor while it closes, else the hand.
  Bind("NoteCursor", [this](const std::string& cursor) {
    // A bound "ShowCursor" takes precedence; the skin's cursor is set directly only when there is
    // none.
    if (Has("ShowCursor"))
      Call("ShowCursor", Value::array({cursor}));
    else
      skin_anim::SetCursor(plat_, cursor);
  });
}

// Null when there is no core. The timer and fade callbacks below come through here when they fire
// instead of holding a Captions pointer.
Captions* Captions::Of(plat::Platform& p) {
  common_impl* core = common_impl::Of(p);
  return core ? &core->captions() : nullptr;
}

// Texts are off only in mode 3, and only when "texts" holds the number 0. A missing or non-numeric
// value leaves them on, and a profile without a mode counts as mode 0.
bool Captions::TextsOff() const {
  const Value& g = plat_.profile_global();
  if (rec::Get(plat_, rec::gamemode, 0) != 3) return false;
  const Value& texts = plat::Member(rec::Raw(g, rec::custom_gamemode), "texts");
  return texts.is_number() && plat::Num(texts) == 0;
}

// --- character-dialog buttons ---------------------------------------------------------

void Captions::CharacterDialogButtonsShow(std::string_view loc, std::string_view dlg, int buttons) {
  plat::Scene& s = plat_.scene();
  plat::Input& in = plat_.input();
  const double offset = WideOffset(plat_);
  // Exactly 1 leaves the skip button alone; any other count keeps the continue button too.
  const bool with_continue = buttons != 1;
  s.Set(kContinue, plat::Prop::Alpha, with_continue ? 1 : 0);
  s.SetInput(kContinue, with_continue);
  // The sprite and its separate area both lose input, or the invisible button would still take
  // clicks.
  s.SetInput(kContinueArea, with_continue);

  // With loc "hall" and dlg "intro" the bar hangs on "obj_hall_dialog_intro", and a release on
  // skip calls "skip_dlg_intro" in the module "rm_hall".
  core_.current_dialog = "obj_" + std::string(loc) + "_dialog_" + std::string(dlg);
  s.Attach(kBar, core_.current_dialog);
  in.SetHandler(kSkip, plat::Event::Release, {"rm_" + std::string(loc), "skip_dlg_" + std::string(dlg)});

  // Input stays off while the bar moves and comes back in the slide's end callback, so a click
  // cannot land on a button in motion.
  s.SetInput(kBar, false);
  s.Set(kBar, plat::Prop::X, offset + character_dlg_buttons_pos_[0]);
  // Runs from position 0 to position 1 in half a second; the hide runs the same two positions
  // backwards. At a width of 1366 both are shifted by (1366 - 1024) / 2 = 171.
  skin_anim::Slide(plat_, kBar, skin_anim::Axis::X,
                   {{0, 2, offset + character_dlg_buttons_pos_[0]}, {kBarSlide, 2, offset + character_dlg_buttons_pos_[1]}},
                   [pp = &plat_] { pp->scene().SetInput(kBar, true); });
}

// The bar stays attached until the slide out has ended, so the dialog object has to remain for
// that half second if the movement is to be seen.
void Captions::CharacterDialogButtonsHide() {
  const double offset = WideOffset(plat_);
  // Off at once, because the release handlers stay registered until the slide ends.
  plat_.scene().SetInput(kBar, false);
  plat_.scene().Set(kBar, plat::Prop::X, offset + character_dlg_buttons_pos_[1]);
  skin_anim::Slide(plat_, kBar, skin_anim::Axis::X,
                   {{0, 1, offset + character_dlg_buttons_pos_[1]}, {kBarSlide, 1, offset + character_dlg_buttons_pos_[0]}},
                   [pp = &plat_] {
                     // Clears the continue handlers as well, although the show sets only the one
                     // for skip, so that no handler of this dialog carries over to the next.
                     for (std::string_view o : {kSkip, kContinue, kContinueArea})
                       pp->input().ClearHandler(o, plat::Event::Release);
                     pp->scene().Detach(kBar);
                   });
}

// The button name completes both object names: "skip" gives "spr_character_dialog_skip_focus" and
// "txt_character_dialog_skip_focus".
void Captions::CharacterDialogButtonMouseEnter(std::string_view butt_name) {
  const std::string glow = "spr_character_dialog_" + std::string(butt_name) + "_focus";
  const std::string text = "txt_character_dialog_" + std::string(butt_name) + "_focus";
  skin_anim::SetCursor(plat_, "CURSOR_HAND");
  // Both follow the glow's opacity.
  const double t = skin_anim::FadeInTime(plat_.scene().Get(glow, plat::Prop::Alpha), core_.animtime);
  // One duration serves both objects, so glow and text arrive together.
  for (const std::string& o : {glow, text}) plat_.anim().To(o, plat::Channel::Alpha, {1.0}, t);
}

void Captions::CharacterDialogButtonMouseLeave(std::string_view butt_name) {
  const std::string glow = "spr_character_dialog_" + std::string(butt_name) + "_focus";
  const std::string text = "txt_character_dialog_" + std::string(butt_name) + "_focus";
  skin_anim::SetCursor(plat_, "CURSOR_DEFAULT");
  // Measured from the glow's present opacity, as the pointer may leave before the fade in has
  // finished.
  const double t = skin_anim::FadeOutTime(plat_.scene().Get(glow, plat::Prop::Alpha), core_.animtime);
  for (const std::string& o : {glow, text}) plat_.anim().To(o, plat::Channel::Alpha, {0.0}, t);
}

// --- wrong use and captions ---------------------------------------------------------------

void Captions::WrongApply() {
  // With texts off neither the caption nor the lock is set; the sound at the end plays either way.
  if (!TextsOff()) {
    Caption(plat_, "wrongapply");
    // Holds back ShowBbt, so that an ordinary caption following within the lock time does not
    // replace the wrong-use text.
    wrongapply_bbt_lock_ = true;
    plat::Scene& s = plat_.scene();
    s.Attach(kWrongApplyTimer, common::kTimers);
    // A second wrong use within the 0.3 s starts the time again.
    s.TimerStart(kWrongApplyTimer, kWrongApplyLock, [pp = &plat_] {
      // Looked up when the timer fires: if the core has gone by then, only the timer object is
      // left to detach.
      if (Captions* c = Captions::Of(*pp)) c->wrongapply_bbt_lock_ = false;
      pp->scene().Detach(kWrongApplyTimer);
    });
  }
  core_.PlayAudio("snd", kWrongApplySound);
}

void Captions::ShowBbt(std::string_view bbt_text) {
  // A caption held back here is dropped, not queued for later.
  if (TextsOff() || wrongapply_bbt_lock_) return;
  Caption(plat_, bbt_text);
}

void Captions::ShowDlgBbt(std::string_view bbt_text, std::optional<int> character) {
  // The character is set before the caption is asked for, so the widget already has it when the
  // text arrives. Without a value the previous character stays. Unlike ShowBbt, this path ignores
  // both the custom mode and the wrong-use lock.
  if (character)
    if (auto* skin = plat_.modules().Get<int_blackbartext_impl>(int_blackbartext_impl::kRoot))
      skin->character_shown = *character;
  Caption(plat_, bbt_text);
}

// --- notes ---------------------------------------------------------------------------------

void Captions::ShowNote(std::string_view note_obj_2, const std::vector<int>& in_diary,
                           std::optional<std::string_view> sound) {
  plat::Scene& s = plat_.scene();
  // A note still closing is closed at once, so that its kept handler goes back to it.
  if (note_mup_) HideNote(0);
  std::string place;
  // The hub's current zz wins over the room, so the backing hangs in the view the note was opened
  // from.
  if (const Hubs* h = HubsOf(plat_)) place = h->cmn.current_zz;
  if (place.empty()) place = GetCurrentRoom(plat_);

  // Set only after any closing note has been finished, since HideNote and NoteClosed work on
  // whatever name is held here.
  note_ = std::string(note_obj_2);
  for (int page : in_diary) plat_.modules().Call("int_map_impl", "AddDiarypage", Value::array({page}));
  // Straight to the caption widget: the custom mode and the wrong-use lock do not hold it.
  Caption(plat_, note_);
  core_.PlayAudio("snd", sound.value_or(kPaperSound));

  s.Attach(kNoteBack, place);
  // A "zz_" place puts the backing at its origin; a room puts it at 512, 384, where 512 is half of
  // the 1024 base width.
  if (place.starts_with("zz_"))
    s.SetPos(kNoteBack, 0, 0);
  else
    s.SetPos(kNoteBack, 512, 384);
  s.SetScale(kNoteBack, 23, 13);
  s.Set(kNoteBack, plat::Prop::Alpha, 0);
  // One step below the note: a note at depth 10 gets its backing at 9.
  s.Set(kNoteBack, plat::Prop::Z, s.Get(note_, plat::Prop::Z) - 1);
  // The backing stops at half opacity while the note goes to full, both in 0.3 s.
  plat_.anim().Start(kNoteBack, plat::Channel::Alpha, {{0, 0, {0.0}}, {kNoteFade, 0, {0.5}}});
  plat_.anim().Start(note_, plat::Channel::Alpha, {{0, 0, {0.0}}, {kNoteFade, 0, {1.0}}});
  // Input is on from the first frame, so the note can be closed before its fade in is over.
  s.SetInput(note_, true);
}

// Zero closes at once, any other value fades out. During a fade note_mup_ holds the note's own
// release handler, and its having a value is what marks a close under way. With no note open the
// call does nothing.
void Captions::HideNote(int hide_anm) {
  if (note_.empty()) return;
  plat::Scene& s = plat_.scene();
  plat::Input& in = plat_.input();
  if (hide_anm != 0) {
    // A close already under way has kept the note's own handler; keeping the
    // cleared one now would leave the note unclickable for good.
    if (note_mup_) return;
    // Has to be read before the ClearHandler below, or the note's own handler would be lost.
    note_mup_ = in.GetHandler(note_, plat::Event::Release);
    // Changes the cursor now, as the pointer may be resting on the note and no new enter event
    // would come.
    core_.Call("NoteCursor", Value::array({"CURSOR_DEFAULT"}));
    in.ClearHandler(note_, plat::Event::Release);
    // Covers a pointer that leaves and returns during the fade; NoteClosed puts the hand back.
    in.SetHandler(note_, plat::Event::Enter, NoteEnter("CURSOR_DEFAULT"));
    plat_.anim().To(kNoteBack, plat::Channel::Alpha, {0.0}, kNoteFade, 0,
                    [pp = &plat_] { pp->scene().Detach(kNoteBack); });
    plat_.anim().To(note_, plat::Channel::Alpha, {0.0}, kNoteFade, 0, [pp = &plat_, note = note_] {
      Captions* c = Captions::Of(*pp);
      // The fade may end after another note has taken over. Comparing the name captured at the
      // start keeps the old fade from closing the new note.
      if (c && c->note_ == note) c->NoteClosed(note, c->note_mup_.value_or(plat::Handler{}));
    });
    return;
  }
  // A fade under way has already saved the handler and cleared the one on the object, so the saved
  // one is kept.
  if (!note_mup_) note_mup_ = in.GetHandler(note_, plat::Event::Release);
  // Both fades are stopped before the end state is set by hand, otherwise they would go on writing
  // opacity.
  plat_.anim().Stop(kNoteBack, plat::Channel::Alpha);
  plat_.anim().Stop(note_, plat::Channel::Alpha);
  s.Set(kNoteBack, plat::Prop::Alpha, 0);
  s.Detach(kNoteBack);
  s.Set(note_, plat::Prop::Alpha, 0);
  // A copy, because NoteClosed takes the name by reference and clears note_ itself.
  const std::string note = note_;
  NoteClosed(note, std::move(*note_mup_));
}

// The common end of both ways of closing. The handler comes by value, so resetting note_mup_ below
// does not touch it.
void Captions::NoteClosed(const std::string& note, plat::Handler release) {
  plat_.scene().SetInput(note, false);
  plat::Input& in = plat_.input();
  // A note that had no release handler goes back to having none.
  if (release.empty())
    in.ClearHandler(note, plat::Event::Release);
  else
    in.SetHandler(note, plat::Event::Release, std::move(release));
  in.SetHandler(note, plat::Event::Enter, NoteEnter("CURSOR_HAND"));
  // Clearing both together returns to the idle state: HideNote then does nothing, and ShowNote
  // finds no close to finish.
  note_.clear();
  note_mup_.reset();
}

// --- the core's operations ------------------------------------------------------------------

void common_impl::CharacterDialogButtonsShow(std::string_view loc, std::string_view dlg, int buttons) {
  captions_.CharacterDialogButtonsShow(loc, dlg, buttons);
}
void common_impl::CharacterDialogButtonsHide() { captions_.CharacterDialogButtonsHide(); }
// RegisterCaptionOps binds this forward, so hover events arriving by name also end in captions_.
void common_impl::CharacterDialogButtonMouseEnter(std::string_view butt_name) {
  captions_.CharacterDialogButtonMouseEnter(butt_name);
}
void common_impl::CharacterDialogButtonMouseLeave(std::string_view butt_name) {
  captions_.CharacterDialogButtonMouseLeave(butt_name);
}
void common_impl::WrongApply() { captions_.WrongApply(); }
void common_impl::ShowBbt(std::string_view bbt_text) { captions_.ShowBbt(bbt_text); }
void common_impl::ShowDlgBbt(std::string_view bbt_text, std::optional<int> character) {
  captions_.ShowDlgBbt(bbt_text, character);
}
void common_impl::ShowNote(std::string_view note_obj_2, const std::vector<int>& in_diary,
                           std::optional<std::string_view> sound) {
  captions_.ShowNote(note_obj_2, in_diary, sound);
}
void common_impl::HideNote(int hide_anm) { captions_.HideNote(hide_anm); }
// A reference to the live name: it turns empty when the note closes, so copy it if it must outlast
// that.
const std::string& common_impl::GetCurrentNote() const { return captions_.CurrentNote(); }

// --- the hub's aliases -------------------------------------------------------------------------

void CmnHub::WrongApply() {
  // Each hub alias does nothing while no core is set, so scene code may call it without a test of
  // its own.
  if (core) core->WrongApply();
}

void CmnHub::ShowBbt(std::string_view bbt_text) {
  if (core) core->ShowBbt(bbt_text);
}

void CmnHub::ShowDlgBbt(std::string_view bbt_text, std::optional<int> character) {
  if (core) core->ShowDlgBbt(bbt_text, character);
}

void CmnHub::ShowNote(std::string_view note_obj_2, const std::vector<int>& in_diary,
                      std::optional<std::string_view> sound) {
  if (core) core->ShowNote(note_obj_2, in_diary, sound);
}

void CmnHub::HideNote(int hide_anm) {
  if (core) core->HideNote(hide_anm);
}

// Returned by value, unlike the core's version, which allows an empty string when there is no
// core.
std::string CmnHub::GetCurrentNote() const { return core ? core->GetCurrentNote() : std::string(); }

}  // namespace game
