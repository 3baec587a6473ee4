// The profile dialogs: "addprofile" (new profile) and "profile" (the list).
#include <algorithm>

#include "game/shared/common.h"
#include "game/shared/dialogs.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/text_utf8.h"

namespace game {

using plat::Value;

namespace {

constexpr std::string_view kClickSound = "assets/levels/common/audio/aud_menu_clk";
constexpr std::string_view kKeyboard = "wnd_dialog_addprofile_keyboard";
constexpr std::string_view kBackspace = "wnd_dialog_addprofile_backspace";

// Changes only the letters a to z. The bytes of a multi-byte UTF-8 character lie outside that
// range, so "é" passes through unchanged and intact.
std::string AsciiUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

void PlayClick(plat::Platform& p) {
  p.modules().Call("common_impl", "PlayAudio", Value::array({"snd", std::string(kClickSound)}));
}

}  // namespace

// --- new profile ---------------------------------------------------------------------------------

void AddProfileDialog::Open(std::string_view command) {
  plat::Scene& s = plat_.scene();
  shell_.LogTrace("addprofile Open: " + std::string(command));
  // The touch helpers call every device portable: the keyboard always shows.
  s.SetActive(kKeyboard, true);
  s.SetVisible(kKeyboard, true);
  s.SetInput(kKeyboard, true);
  s.Set(kKeyboard, plat::Prop::Alpha, 1);
  Value lang;
  // A failed call falls back to "en". Any language other than "fr" and "de" ends up with "PLAYER".
  if (!plat_.modules().Call("port", "ios_lang", Value::array(), &lang)) lang = "en";
  const std::string l = plat::Str(lang, "en");
  const char* name = l == "fr" ? "JOUEUR" : l == "de" ? "SPIELER" : "PLAYER";
  // 1 means the field still holds the suggested name, which the first key press wipes. If no key
  // is pressed, Down submits the suggestion itself as the profile name.
  shell_.dialog.newprofileclick = 1;
  s.SetText(kField, name);
  s.SetVisible(kField, true);
  static const DialogButtonSets kSets{{"new", {false, true, false}}, {"add", {true, false, true}}};
  shell_.dialog.ButtonsSet("addprofile", kSets, command);
}

// Shared first step of every key. It must run before the caller reads the field, because it may
// empty it: otherwise the first letter would be appended to the suggested name.
void AddProfileDialog::KeyClick(std::string_view key_object) {
  PlayClick(plat_);
  ButtonFadeOn(key_object);
  if (shell_.dialog.newprofileclick == 1) {
    shell_.dialog.newprofileclick = 0;
    plat_.scene().SetText(kField, "");
  }
}

// The word is both the text to add and the end of the key's object name. Tapping "a" and then "n"
// on a fresh dialog clears "PLAYER", writes "A" and then "An".
void AddProfileDialog::ButtonTap(std::string_view word) {
  KeyClick("wnd_dialog_addprofile_" + std::string(word));
  plat::Scene& s = plat_.scene();
  std::string name = s.GetText(kField);
  // Whole characters count, so a name is never cut inside one.
  if (plat::CharCount(name) >= kMaxNameChars) return;
  // Only the first character is raised to a capital; later ones are added as the key gives them.
  name += name.empty() ? AsciiUpper(word) : std::string(word);
  s.SetText(kField, name);
}

void AddProfileDialog::BackspaceTap() {
  // On a fresh dialog this already clears the whole suggested name, so the first backspace removes
  // all of it and the empty check below returns.
  KeyClick(kBackspace);
  plat::Scene& s = plat_.scene();
  std::string name = s.GetText(kField);
  if (name.empty()) return;
  plat::DropLastChar(name);
  s.SetText(kField, name);
}

void AddProfileDialog::ButtonFadeOn(std::string_view name) {
  // Dims the key to 0.6 and brings it back to 1.0. The last value matches the first, so a finished
  // animation leaves the key in its normal colour.
  plat_.anim().Start(name, plat::Channel::Color,
                     {{0, 0, {1.0, 1.0, 1.0}}, {0.15, 0, {0.6, 0.6, 0.6}}, {0.3, 0, {1.0, 1.0, 1.0}}});
}

void AddProfileDialog::Down() {
  // Each refusal returns before Close, so the window stays open under the message with the typed
  // name and the return flag intact, and the player can try again.
  switch (shell_.ProfileAdd(plat_.scene().GetText(kField))) {
    case common::NewProfile::kEmpty:
      shell_.DialogWindowShow("common", "emptyfield", true);
      return;
    case common::NewProfile::kExists:
      shell_.DialogWindowShow("common", "existprofile", true);
      return;
    case common::NewProfile::kNotWritten:
      shell_.DialogWindowShow("common", "profilenotwritten", true);
      return;
    case common::NewProfile::kAdded:
      break;
  }
  // Set by ProfileDialog::NewDown when the list opened this window. The list is filled again so
  // that it includes the new profile, and the flag is cleared so that a later add from elsewhere
  // doesn't touch the list.
  if (is_fromdialogprofile) {
    is_fromdialogprofile = false;
    shell_.dialog.profile.Open();
  }
  Close();
}

void AddProfileDialog::Close() { shell_.DialogWindowHide("addprofile"); }

void AddProfileDialog::ButtonMouseDown(std::string_view button) {
  if (button == "left" || button == "center")
    Down();
  else if (button == "right")
    Close();
}

// --- profile list --------------------------------------------------------------------------------

int ProfileDialog::current() const { return shell_.profile_selected_; }
// The selection is kept in the shell and counts from 1, like the numbers given to SlotName; the
// profile list itself counts from 0.
void ProfileDialog::set_current(int slot) { shell_.profile_selected_ = slot; }

std::string ProfileDialog::CurrentName() const {
  const std::vector<std::string> names = plat_.profiles().List();
  const int slot = current();
  // Covers both "nothing selected" (0) and a slot past the end: with two profiles, slot 3 gives an
  // empty name and slot 2 gives names[1]. OkDown and DeleteDown rely on the empty result to do
  // nothing.
  if (slot < 1 || static_cast<std::size_t>(slot) > names.size()) return {};
  return names[static_cast<std::size_t>(slot - 1)];
}

void ProfileDialog::Open() {
  plat::Scene& s = plat_.scene();
  shell_.LogTrace("profile Open");
  const std::vector<std::string> names = plat_.profiles().List();
  const std::string current_name = plat_.profiles().Current();
  for (int i = 1; i <= profiles_count; ++i) {
    const std::string slot = SlotName(i);
    // Slot i shows names[i - 1]. Slots beyond the list are blanked and take no input, which also
    // clears what a deleted profile left behind.
    const bool filled = static_cast<std::size_t>(i) <= names.size();
    const std::string name = filled ? names[static_cast<std::size_t>(i - 1)] : std::string();
    // A player's name goes in as a parameter: shown as typed, never looked up as a string id.
    s.SetText(slot, filled ? "%1" : "", {Value(name)});
    s.SetInput(slot, filled);
    // The selection moves to the profile in use. If no shown slot holds it, the earlier selection
    // stays and NameDown below still refreshes the marker and text for it.
    if (filled && name == current_name) set_current(i);
  }
  NameDown(current());
  const std::string_view new_button = "dialog_profile_button_center";
  // True once every slot is taken: if profiles_count were 5, four names would leave the button
  // usable and five would disable and dim it.
  const bool full = names.size() > static_cast<std::size_t>(profiles_count - 1);
  s.SetInput(new_button, !full);
  const double tint = full ? 0.5 : 1.0;
  s.SetColor(new_button, tint, tint, tint);
}

void ProfileDialog::NameDown(int place_number) {
  // Stored before the slot object is looked up, so a number without an object still changes the
  // selection while marker and text stay as they were.
  set_current(place_number);
  const std::string slot = SlotName(place_number);
  plat::Scene& s = plat_.scene();
  if (!s.Exists(slot)) return;
  const plat::Point at = s.GetPos(slot);
  s.SetPos(kMarker, at.x, at.y);
  // The marker alone is a picture: the choice is said in words as well.
  const std::string name = CurrentName();
  s.SetText(kChosenText, name.empty() ? "" : "str_dialog_profile_chosen", {Value(name)});
}

void ProfileDialog::OkDown() {
  // An empty slot (no profile left, the new-profile window dismissed) names nothing to choose.
  const std::string name = CurrentName();
  if (name.empty()) return;
  shell_.DialogWindowHide("profile");
  shell_.ProfileSet(name, false);
}

void ProfileDialog::NewDown() {
  shell_.LogTrace("profile NewDown");
  // Must be set before the player confirms the new name, since AddProfileDialog::Down reads it to
  // decide whether to refill this list.
  shell_.dialog.addprofile.is_fromdialogprofile = true;
  shell_.DialogWindowShow("addprofile", "add", true);
}

void ProfileDialog::DeleteDown() {
  // Only asks for confirmation; the selected slot remains the record of which profile is meant.
  if (CurrentName().empty()) return;
  shell_.DialogWindowShow("common", "delprofile", true);
}

void ProfileDialog::ButtonMouseDown(std::string_view button, const Value& param) {
  if (button == "name")
    NameDown(plat::ToInt(param));
  else if (button == "left")
    OkDown();
  else if (button == "center")
    NewDown();
  else if (button == "right")
    DeleteDown();
}

}  // namespace game
