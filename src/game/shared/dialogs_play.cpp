// The play-choice dialog "playchoice" and the game-mode dialog "gamemode".
#include "game/shared/above.h"
#include "game/shared/common.h"
#include "game/shared/dialogs.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "platform/cursors.h"
#include "platform/platform.h"

namespace game {

using plat::Value;

namespace {

// Each entry serves both as the progress type handed to progress::Common and as a piece of the
// object names built in PlayChoiceDialog::Open: "ext" gives
// "spr_dialog_playchoice_ext_button_reset". A new entry needs scene objects named to match.
constexpr std::array<std::string_view, 2> kSlotTypes = {"std", "ext"};

// The chapter a progress type starts in: its saved chapter when that is one
// of the type's own, else the type's first (the core reads the chapter
// files). A damaged or edited profile must not send the level switch to a
// chapter of another type or to none.
std::string ChapterToStart(plat::Platform& p, std::string_view type) {
  const std::string saved = rec::Get(progress::Common(p, type), rec::chapter);
  const ShellCore* core = ShellCore::Of(p);
  // Without a core there is nothing to check the chapter against, so the saved name goes out as it
  // stands.
  return core ? core->ResumeChapter(type, saved) : saved;
}

// Play leaves the menu: the core's menu transition, then the level switch.
void StartChapter(plat::Platform& p, common& shell, std::string_view type) {
  // Cleared before the transition begins, so code that reads the flag during the menu morph
  // already sees the menu as left.
  shell.cmn().is_inmenunow = false;
  const std::string chapter = ChapterToStart(p, type);
  // The chapter is captured by copy, so the callback stays valid even if it runs after this
  // function has returned. The shell is captured by reference and must still exist then.
  auto go = [&shell, chapter] { shell.LevelSwitch(chapter); };
  if (ShellCore* core = ShellCore::Of(p))
    core->MenuMorph(go);
  else
    go();
}

void SetCursor(plat::Platform& p, std::string_view name) {
  // A negative number means the name is not a known cursor; the current cursor then stays.
  if (p.cursors().Number(name) >= 0) p.cursors().SetCurrent(name);
}

}  // namespace

// --- play choice ---------------------------------------------------------------------------------

void PlayChoiceDialog::Open() {
  plat::Scene& s = plat_.scene();
  const bool won = rec::Get(progress::Common(plat_, "std"), rec::gamewin);
  // The "ext" slot opens only once the "std" game is won. Until then "std" stands alone at X 0;
  // afterwards it moves to -226 and "ext" appears beside it. Input follows visibility, so the
  // hidden slot can't be clicked.
  s.Set("obj_dialog_playchoice_std", plat::Prop::X, won ? -226 : 0);
  s.SetVisible("obj_dialog_playchoice_ext", won);
  s.SetInput("obj_dialog_playchoice_ext", won);
  s.SetVisible("spr_dialog_playchoice_std", !won);
  s.SetVisible("spr_dialog_playchoice_ext", won);
  for (std::string_view t : kSlotTypes) {
    const std::string type(t);
    const Value& c = progress::Common(plat_, t);
    const std::string caption = "txt_dialog_playchoice_" + type + "_button_play";
    const std::string reset = "spr_dialog_playchoice_" + type + "_button_reset";
    const std::string picture = "spr_dialog_playchoice_" + type + "_miniback";
    const bool started = rec::Get(c, rec::gamestart);
    // A started slot shows the room it was left in: chapter "level2" with room "rm_hall" would
    // give "assets/levels/level2/rm_hall/miniback". An unstarted slot has no saved room to rely
    // on, so it takes the common picture of its type.
    if (started) {
      s.SetText(caption, "str_dialog_playchoice_continue");
      s.SetResource(picture, "assets/levels/" + rec::Get(c, rec::chapter) + "/" +
                                 rec::Get(c, rec::currentroom) + "/miniback");
    } else {
      s.SetText(caption, "str_dialog_playchoice_play");
      s.SetResource(picture, "assets/levels/common/playchoice_" + type + "_miniback");
    }
    // Reset takes clicks only where there is progress to clear.
    s.SetInput(reset, started);
  }
}

void PlayChoiceDialog::Play(std::string_view prg) {
  const std::string type(prg);
  shell_.DialogWindowHide("playchoice");
  rec::Set(plat_.profile_global(), rec::currentprogress, type);
  // Marks the slot as started, which is what makes the next Open offer "continue" and enable its
  // reset button. The type in use is written just before, so both records are set by the time the
  // chapter switch begins.
  rec::Set(progress::Common(plat_, type), rec::gamestart, true);
  SetCursor(plat_, "CURSOR_DEFAULT");
  StartChapter(plat_, shell_, type);
}

void PlayChoiceDialog::Reset(std::string_view prg) {
  // Nothing is cleared here: the chosen type is kept in resetprogress while the "common" window
  // asks in its "reset" form.
  resetprogress = std::string(prg);
  shell_.DialogWindowShow("common", "reset", true);
}

void PlayChoiceDialog::Close() { shell_.DialogWindowHide("playchoice"); }

void PlayChoiceDialog::ButtonMouseDown(std::string_view button, const Value& param) {
  if (button == "center")
    Close();
  else if (button == "play")
    Play(plat::Str(param));
  else if (button == "reset")
    Reset(plat::Str(param));
}

// --- game mode -----------------------------------------------------------------------------------

void GameModeDialog::Open(std::string_view sender_name) {
  static const DialogButtonSets kSets{{"newgame", {false, true, false}}, {"options", {true, false, true}}};
  shell_.dialog.ButtonsSet("gamemode", kSets, sender_name);
  const auto& names = shell_.cmn().gamemode_types;
  const int mode = rec::Get(plat_, rec::gamemode, 0);
  // A stored mode outside the list selects no name: with three names, -1 or 3 gives "", which
  // turns every light off and empties the text.
  CheckDown(mode >= 0 && static_cast<std::size_t>(mode) < names.size() ? names[static_cast<std::size_t>(mode)]
                                                                       : std::string());
}

// The lights are the dialog's only record of the choice: nothing is saved here, and Close reads
// the Alpha values back. They must therefore be set to exactly 1 or 0, with at most one name lit.
void GameModeDialog::CheckDown(std::string_view gamemode_name) {
  plat::Scene& s = plat_.scene();
  for (const std::string& name : shell_.cmn().gamemode_types)
    s.Set(LightName(name), plat::Prop::Alpha, name == gamemode_name ? 1 : 0);
  // The light alone is a picture: the choice is said in words as well.
  if (gamemode_name.empty())
    s.SetText(kChosenText, "");
  else
    s.SetText(kChosenText, "str_dialog_gamemode_chosen", {plat_.strings().Get("str_dialog_" + std::string(gamemode_name))});
}

void GameModeDialog::Close(std::string_view sender_name) {
  shell_.DialogWindowHide("gamemode");
  // "right" leaves without saving, so a light changed since Open has no effect. Every other sender
  // stores the choice first, which means a game started by "center" already runs in the new mode.
  if (sender_name != "right") {
    const auto& names = shell_.cmn().gamemode_types;
    for (std::size_t i = 0; i < names.size(); ++i) {
      // The position of the lit name is the mode number: with the default list, "advanced" lit
      // stores 1. If no light is on, the loop ends without a write and the earlier mode stays.
      if (plat_.scene().Get(LightName(names[i]), plat::Prop::Alpha) != 1) continue;
      rec::Set(plat_.profile_global(), rec::gamemode, static_cast<int>(i));
      shell_.UpdateGameMode(static_cast<int>(i));
      break;
    }
  }
  if (sender_name == "left") {
    shell_.dialog.options.Open("gamemode");
  } else if (sender_name == "center") {
    // Only "center" goes on into a chapter, using the progress type already in use rather than
    // asking for one.
    SetCursor(plat_, "CURSOR_NULL");
    const std::string type = progress::CurrentType(plat_);
    rec::Set(progress::Common(plat_, type), rec::gamestart, true);
    StartChapter(plat_, shell_, type);
  }
}

// Any button other than "check" closes the dialog, and its name decides in Close whether the mode
// is saved and what comes next.
void GameModeDialog::ButtonMouseDown(std::string_view button, const Value& param) {
  if (button == "check")
    CheckDown(plat::Str(param));
  else
    Close(button);
}

}  // namespace game
