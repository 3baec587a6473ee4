// The message dialog "common": its message table and handlers.
#include <algorithm>

#include "game/shared/above.h"
#include "game/shared/common.h"
#include "game/shared/dialogs.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "game/shared/saves.h"
#include "platform/desktop.h"
#include "platform/mobile.h"
#include "platform/platform.h"

namespace game {

using plat::Value;

namespace {

// The window's one text object. Its name is also the stem of the three caption objects, such as
// "txt_dialog_common_button_left".
constexpr std::string_view kText = "txt_dialog_common";

// Compile-time form of one message. The constructor turns each row into an entry of `buttons`, so
// a change here shows up only through that copy.
struct Row {
  std::string_view name;
  // Caption key and handler per position; "" for a hidden button.
  std::array<std::pair<std::string_view, std::string_view>, 3> buttons;
};

// Stands for a hidden position. The constructor tests only the caption, so the empty caption is
// what leaves the slot without a Button.
constexpr std::pair<std::string_view, std::string_view> kNone{"", ""};

// Names, captions and handlers are joined by text alone: a handler name without an entry in
// `handlers` compiles, and its button then does nothing when clicked. Rows whose first position is
// a pair literal need the extra pair of braces, since otherwise that literal would be taken for
// the whole inner array; rows that begin with kNone do without them.
constexpr Row kTable[] = {
    {"noaudio", {kNone, {"ok", "NoAudio"}, kNone}},
    {"corrupt", {kNone, {"ok", "Corrupt"}, kNone}},
    {"quit", {{{"yes", "Quit"}, kNone, {"no", "Close"}}}},
    {"emptyfield", {kNone, {"ok", "Close"}, kNone}},
    {"existprofile", {kNone, {"ok", "Close"}, kNone}},
    {"profilenotwritten", {kNone, {"ok", "Close"}, kNone}},
    // The profile check goes on as after "corrupt", on the rebuilt list.
    {"listrepaired", {kNone, {"ok", "Corrupt"}, kNone}},
    {"settingsreset", {kNone, {"ok", "Close"}, kNone}},
    {"delprofile", {{{"yes", "DelProfile"}, kNone, {"no", "Close"}}}},
    {"reset", {{{"yes", "Reset"}, kNone, {"no", "Close"}}}},
    {"thxplaying", {kNone, {"ok", "ThxPlaying"}, kNone}},
    {"fpscheck", {{{"yes", "PerfModeOff"}, kNone, {"no", "Close"}}}},
    {"secretroom_first", {kNone, {"ok", "Close"}, kNone}},
    {"secretroom_leave_challenge", {{{"yes", "GoToSecretroom"}, kNone, {"no", "Close"}}}},
    {"bonus_level", {kNone, {"ok", "Close"}, kNone}},
    {"bonus_level_win", {kNone, {"ok", "Close"}, kNone}},
    {"needmorestars", {kNone, {"ok", "Close"}, kNone}},
    {"playhop", {kNone, {"ok", "Close"}, kNone}},
    {"playmg", {kNone, {"ok", "Close"}, kNone}},
    {"setscr", {{{"yes", "Setscr"}, kNone, {"no", "Close"}}}},
    {"setwlp", {{{"yes", "Setwlp"}, kNone, {"no", "Close"}}}},
    {"savecart", {{{"yes", "Savecart"}, kNone, {"no", "Close"}}}},
    {"savemusic", {{{"yes", "Savemusic"}, kNone, {"no", "Close"}}}},
    {"extgame", {kNone, {"ok", "Close"}, kNone}},
    {"extcontent", {kNone, {"ok", "Close"}, kNone}},
    {"dlg_open_bonusroom", {{{"secretroom_now", "goto_secretroom"}, kNone, {"secretroom_later", "Close"}}}},
    {"skip_confirmation", {{{"yes", "skip_mg"}, kNone, {"no", "Close"}}}},
    // A save that failed; the game goes on and the next save tries again.
    {"savefailed", {kNone, {"ok", "Close"}, kNone}},
    // The expansion download failed; rm_obb binds the handler (close and quit).
    {"downloaderror", {{{"ok", "DownloadErrorQuit"}, kNone, {"cancel", "DownloadErrorQuit"}}}},
};

// Gives 0, 1 or 2 for "left", "center" or "right", and 3 for any other word. The caller must check
// the result against the size before it indexes.
std::size_t PositionIndex(std::string_view position) {
  for (std::size_t i = 0; i < kDialogButtonPositions.size(); ++i)
    if (kDialogButtonPositions[i] == position) return i;
  return kDialogButtonPositions.size();
}

// The wallpaper, concept-art picture or track chosen in the extras room (its
// picks in `game`). Only a pick the room offers forms a file name; any other
// copies nothing.
std::optional<std::string> ExtrasNumber(plat::Platform& p, std::string_view key) {
  // No hubs, or a key other than the three below, leaves both pick and last at 0, which the range
  // check refuses like a missing pick.
  const Hubs* h = HubsOf(p);
  int pick = 0;
  int last = 0;
  if (h && key == "wallp_scr") {
    pick = h->game.wallp_scr;
    last = 10;
  } else if (h && key == "cart_scr") {
    pick = h->game.cart_scr;
    last = 10;
  } else if (h && key == "num_track") {
    pick = h->game.num_track;
    last = 5;
  }
  // Picks count from 1. For "num_track" a pick of 5 gives "5" and so soundtrack_5.mp3, while 0 or
  // 6 is logged and gives no number.
  if (pick < 1 || pick > last) {
    p.trace().Log("[common] " + std::string(key) + " " + std::to_string(pick) + " is no extra: nothing copied");
    return std::nullopt;
  }
  return std::to_string(pick);
}

}  // namespace

// Builds both lookup tables once. Open and ButtonMouseDown read `buttons` by message name, and
// CallHandler reads `handlers` by the handler name found there.
MessageDialog::MessageDialog(plat::Platform& p, common& shell) : DialogBase(p, shell) {
  for (const Row& row : kTable) {
    // The entry is made even before a button is filled in. Positions with an empty caption stay
    // nullopt, which Open shows as hidden and ButtonMouseDown ignores.
    Message& m = buttons[std::string(row.name)];
    for (std::size_t i = 0; i < row.buttons.size(); ++i)
      if (!row.buttons[i].first.empty())
        m[i] = Button{std::string(row.buttons[i].first), std::string(row.buttons[i].second)};
  }
  // The stored functions hold `this`, so the dialog must stay at its address while they can be
  // called; DialogMap keeps it as a member and cannot be copied. The table's "DownloadErrorQuit"
  // is not bound here.
  auto bind = [this](std::string_view name, void (MessageDialog::*fn)()) {
    handlers[std::string(name)] = [this, fn] { (this->*fn)(); };
  };
  bind("Close", &MessageDialog::Close);
  bind("NoAudio", &MessageDialog::NoAudio);
  bind("Corrupt", &MessageDialog::Corrupt);
  bind("DelProfile", &MessageDialog::DelProfile);
  bind("Reset", &MessageDialog::Reset);
  bind("PerfModeOff", &MessageDialog::PerfModeOff);
  bind("ThxPlaying", &MessageDialog::ThxPlaying);
  bind("GoToSecretroom", &MessageDialog::GoToSecretroom);
  bind("goto_secretroom", &MessageDialog::goto_secretroom);
  bind("skip_mg", &MessageDialog::skip_mg);
  bind("Quit", &MessageDialog::Quit);
  bind("Setscr", &MessageDialog::Setscr);
  bind("Setwlp", &MessageDialog::Setwlp);
  bind("Savecart", &MessageDialog::Savecart);
  bind("Savemusic", &MessageDialog::Savemusic);
}

// Fills the window for one message: text, captions, click handlers and visibility. It does not put
// the window on the stack. A name that is not in the table still sets its text but gets no buttons
// at all.
void MessageDialog::Open(std::string_view message) {
  plat::Scene& s = plat_.scene();
  plat::Input& in = plat_.input();
  // Another message over an unanswered waiting one: its turn comes again.
  const WaitingMessage* replaced = nullptr;
  const ShellUi* ui = ShellUi::Of(plat_);
  // A message counts as replaced only if the window is still on the stack, the new name differs
  // and the old one is listed in kWaitingMessages. Opening the same message again just refills the
  // window. This has to be worked out before `current` is overwritten below.
  if (const auto stack = ui ? ui->WindowStack() : std::nullopt; stack && message != current) {
    const std::string window = DialogMap::WindowName("common");
    if (std::find(stack->begin(), stack->end(), window) != stack->end())
      for (const WaitingMessage& w : kWaitingMessages)
        if (w.message == current) replaced = &w;
  }
  current = std::string(message);
  // The profile to delete is named, as a parameter: shown as typed.
  if (current == "delprofile")
    s.SetText(kText, "str_dialog_common_" + current, {Value(shell_.dialog.profile.CurrentName())});
  else
    s.SetText(kText, "str_dialog_common_" + current);
  s.SetVisible(kText, true);
  // All three positions are set on each opening, since the window is shared and would otherwise
  // keep buttons of the message before. For "quit", left gets "str_common_yes", centre is hidden
  // and right gets "str_common_no".
  auto it = buttons.find(current);
  for (std::size_t i = 0; i < kDialogButtonPositions.size(); ++i) {
    const std::string_view pos = kDialogButtonPositions[i];
    const std::string button = DialogMap::ButtonName("common", pos);
    const std::optional<Button>* entry = it != buttons.end() ? &it->second[i] : nullptr;
    if (entry && *entry) {
      s.SetText(std::string(kText) + "_button_" + std::string(pos), "str_common_" + (*entry)->text);
      // The click carries only the dialog and the position, not the handler name. It comes back to
      // ButtonMouseDown, which looks the position up in the message that is current at that
      // moment.
      plat::Handler h;
      h.module = "common";
      h.op = "dialog.ButtonMouseDown";
      h.args = Value::array({"common", std::string(pos)});
      in.SetHandler(button, plat::Event::Click, std::move(h));
      s.SetVisible(button, true);
      s.SetInput(button, true);
    } else {
      // Hiding alone is not relied on: the old click handler and the input flag go too.
      in.ClearHandler(button, plat::Event::Click);
      s.SetVisible(button, false);
      s.SetInput(button, false);
    }
  }
  // The replaced message is marked pending again only after the new one is fully set up, so the
  // waiting list is looked at with `current` already naming the new message.
  if (replaced) {
    plat_.app_state()[std::string(replaced->pending_key)] = true;
    ShowWaitingMessages(plat_);
  }
}

void MessageDialog::Close() { shell_.DialogWindowHide("common"); }

void MessageDialog::ButtonMouseDown(std::string_view button) {
  // Clicks that match no button are dropped: an unknown message, an unknown position (index 3) or
  // a hidden one.
  auto it = buttons.find(current);
  const std::size_t i = PositionIndex(button);
  if (it == buttons.end() || i >= it->second.size() || !it->second[i]) return;
  // The handler may open another message, which replaces `current`.
  const std::string func = it->second[i]->func;
  CallHandler(func);
}

// The result tells only that a handler was found and run, not that its work succeeded.
bool MessageDialog::CallHandler(std::string_view name) {
  auto it = handlers.find(name);
  if (it == handlers.end() || !it->second) return false;
  // A copy is run, so the function stays alive even if the handler replaces its own entry in
  // `handlers`.
  const auto fn = it->second;
  fn();
  return true;
}

// --- handlers ----------------------------------------------------------------------------------

void MessageDialog::NoAudio() {
  Close();
  shell_.is_enabled_show_window_ = true;
  shell_.ProfileSet(plat_.profiles().Current(), false);
}

// Also answers "listrepaired". With no profile left the player must make one; otherwise the start
// goes on with the store's current profile.
void MessageDialog::Corrupt() {
  Close();
  if (plat_.profiles().List().empty())
    shell_.DialogWindowShow("addprofile", "new");
  else
    shell_.ProfileSet(plat_.profiles().Current(), false);
}

void MessageDialog::DelProfile() {
  plat::ProfileStore& store = plat_.profiles();
  ProfileDialog& profile = shell_.dialog.profile;
  const std::string selected = profile.CurrentName();
  // An empty slot names no profile: nothing to delete, nothing to select.
  if (selected.empty()) {
    Close();
    return;
  }
  // Both names are read before the delete, because afterwards the store can no longer be asked
  // which profile was current.
  const std::string current = store.Current();
  const bool was_current = selected == current;
  store.Delete(selected);
  Close();
  const std::vector<std::string> names = store.List();
  if (names.empty()) {
    // Set before the window is shown, so the new-profile dialog knows from the start that the
    // profile dialog lies beneath it.
    shell_.dialog.addprofile.is_fromdialogprofile = true;
    shell_.DialogWindowShow("addprofile", "new", true);
  } else {
    // Slots count from 1, the list from 0. With A, B and C, C current and A deleted, the list B, C
    // puts C at index 1 and so in slot 2. If the current profile itself was deleted, or is not
    // found, slot 1 is taken.
    int slot = 1;
    if (!was_current) {
      auto it = std::find(names.begin(), names.end(), current);
      if (it != names.end()) slot = static_cast<int>(it - names.begin()) + 1;
    }
    profile.set_current(slot);
    shell_.ProfileSet(names[static_cast<std::size_t>(slot - 1)], false);
  }
  // The profile dialog is filled again in both cases, after the selected slot has been set, so
  // that the deleted name does not stay on show.
  profile.Open();
}

// `resetprogress` of the play-choice dialog says which story to reset. Its common part is fetched
// first and handed to ProgressReset, and the profile is saved before the windows change over to
// the choice of game mode.
void MessageDialog::Reset() {
  const std::string type = shell_.dialog.playchoice.resetprogress;
  const Value kept = progress::Common(plat_, type);
  shell_.ProgressReset(type, &kept);
  SaveProfile(plat_);
  Close();
  shell_.DialogWindowHide("playchoice");
  shell_.DialogWindowShow("gamemode", "newgame");
}

// Despite the name this switches performance_mode on, in the stored settings and on the running
// device alike. The options dialog shows its "perfmode" light when that flag is off.
void MessageDialog::PerfModeOff() {
  plat_.settings().Data().performance_mode = true;
  plat_.device().performance_mode = true;
  Close();
}

void MessageDialog::ThxPlaying() {
  Close();
  shell_.LevelSwitch("menu", "game");
}

void MessageDialog::GoToSecretroom() {
  Close();
  plat_.modules().Call("rm_extra", "GoToSecretroom_end");
}

// A handler of its own beside GoToSecretroom, from which it differs in name only by case and
// underscore. The progress type being played is noted in the profile before the level switch,
// while it is still the current one.
void MessageDialog::goto_secretroom() {
  Close();
  rec::Set(plat_.profile_global(), rec::secretroom_enter, progress::CurrentType(plat_));
  shell_.LevelSwitch("secretroom");
}

void MessageDialog::skip_mg() {
  Close();
  // The core knows the place on screen (close-up, compound item, room) as
  // its reset button does.
  plat::Modules& m = plat_.modules();
  // The core's module is looked up first, so without it only the skip button is reloaded.
  if (m.Find("common_impl")) m.Call("common_impl", "MinigameSkip");
  if (ShellUi* in = ShellUi::Of(plat_)) in->ButtonSkipReload(1);
}

void MessageDialog::Quit() {
  if (plat_.device().platform == "android")
    plat_.mobile().Exit();
  else
    plat_.desktop().Quit();
}

void MessageDialog::Setscr() {
  plat_.desktop().InstallScreensaver("assets/levels/menu/rm_extra/screensaver/screensaver/kelvo_quorvane_qz.scr");
  Close();
}

// The three extras handlers close the window whether or not a file was copied; a refused pick
// leaves only the trace line.
void MessageDialog::Setwlp() {
  if (const auto n = ExtrasNumber(plat_, "wallp_scr"))
    plat_.desktop().CopyToDocuments("assets/levels/menu/rm_extra/wallpaper/wall_" + *n);
  Close();
}

void MessageDialog::Savecart() {
  if (const auto n = ExtrasNumber(plat_, "cart_scr"))
    plat_.desktop().CopyToDocuments("assets/levels/menu/rm_extra/concept_art/concept_" + *n);
  Close();
}

void MessageDialog::Savemusic() {
  if (const auto n = ExtrasNumber(plat_, "num_track"))
    plat_.desktop().CopyToDocuments("assets/levels/menu/rm_extra/music/soundtrack_" + *n + ".mp3");
  Close();
}

}  // namespace game
