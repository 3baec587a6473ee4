#pragma once
// The shell's system dialogs: modal windows "wnd_dialog_<name>" of the
// shell's scene data, shown through the window stack. The dialog map
// `dialog` of `common` holds one record per dialog; every control of every
// dialog clicks through `ButtonMouseDown` of the map, which runs the
// gameplay core's click hook and then the record's own click handler.
//
// Records are functions so that the gameplay core can add its own dialogs
// ("custom", "help") and replace a message handler when it starts; the
// shell's records are bound to the dialog classes below, which keep each
// dialog's state.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/shared/hubs.h"
#include "platform/scene.h"
#include "platform/value.h"

namespace plat {
class Platform;
}

namespace game {

class common;

// Positions 1 to 3 of the standard buttons "dialog_<name>_button_<position>".
inline constexpr std::array<std::string_view, 3> kDialogButtonPositions = {"left", "center", "right"};

struct DialogRecord {
  // Required; param is "" when the opener gave none.
  std::function<void(const std::string& param)> Open;
  // button: the control's role ("left", "check", "name", ...); param: what
  // the control stands for (a slot number, a check-box name, a progress type).
  std::function<void(const std::string& button, const plat::Value& param)> ButtonMouseDown;
  // Optional: the back button's close. Empty: the window stack hides the window.
  std::function<void()> Close;
};

// Dialog role (the open parameter) -> shown flag of left, centre, right.
using DialogButtonSets = StringMap<std::array<bool, 3>>;

class DialogBase {
 public:
  DialogBase(plat::Platform& p, common& shell) : plat_(p), shell_(shell) {}

 protected:
  plat::Platform& plat_;
  common& shell_;
};

// The message dialog "common": one window for a fixed table of short
// messages, each with up to three buttons bound to handlers by name.
class MessageDialog : DialogBase {
 public:
  struct Button {
    std::string text;  // caption key: shown as "str_common_<text>"
    std::string func;  // handler name
  };
  using Message = std::array<std::optional<Button>, 3>;  // left, centre, right

  MessageDialog(plat::Platform& p, common& shell);

  void Open(std::string_view message);
  void Close();
  void ButtonMouseDown(std::string_view button);
  // Runs the handler of that name (false when there is none).
  bool CallHandler(std::string_view name);

  StringMap<Message> buttons;
  // Handler name -> operation; the gameplay core may replace one.
  StringMap<std::function<void()>> handlers;
  std::string current;

 private:
  void NoAudio();
  void Corrupt();
  void DelProfile();
  void Reset();
  void PerfModeOff();
  void ThxPlaying();
  void GoToSecretroom();
  void goto_secretroom();
  void skip_mg();
  void Quit();
  void Setscr();
  void Setwlp();
  void Savecart();
  void Savemusic();
};

// The new-profile dialog "addprofile": a name field with an on-screen keyboard.
class AddProfileDialog : DialogBase {
 public:
  static constexpr std::size_t kMaxNameChars = 10;
  static constexpr std::string_view kField = "ted_dialog_addprofile";

  using DialogBase::DialogBase;
  void Open(std::string_view command);  // "new" or "add"
  void Down();
  void Close();
  void ButtonMouseDown(std::string_view button);
  void ButtonTap(std::string_view word);
  void BackspaceTap();
  void ButtonFadeOn(std::string_view name);
  void ButtonFadeOff() {}

  // Opened over the profile dialog, which is filled again after a create.
  bool is_fromdialogprofile = false;

 private:
  void KeyClick(std::string_view key_object);
};

// The profile dialog "profile": up to eight profiles with OK, New and Delete.
// Its selected slot is the shell's (the profile test sets it too).
class ProfileDialog : DialogBase {
 public:
  static constexpr int profiles_count = 8;
  static constexpr std::string_view kMarker = "spr_dialog_profile_names_focus";
  // The chosen profile, in words.
  static constexpr std::string_view kChosenText = "txt_dialog_profile_chosen";

  using DialogBase::DialogBase;
  void Open();
  void NameDown(int place_number);
  void OkDown();
  void NewDown();
  void DeleteDown();
  void ButtonMouseDown(std::string_view button, const plat::Value& param);

  int current() const;
  void set_current(int slot);
  // The name in the selected slot ("" when that slot is empty).
  std::string CurrentName() const;

  static std::string SlotName(int i) { return "txt_dialog_profile_names_" + std::to_string(i); }
};

// The play-choice dialog "playchoice": continue, start or reset the main
// story and, once it is won, the bonus chapter.
class PlayChoiceDialog : DialogBase {
 public:
  using DialogBase::DialogBase;
  void Open();
  void Play(std::string_view prg);
  void Reset(std::string_view prg);
  void Close();
  void ButtonMouseDown(std::string_view button, const plat::Value& param);

  std::string resetprogress;
};

// The game-mode dialog "gamemode".
class GameModeDialog : DialogBase {
 public:
  using DialogBase::DialogBase;
  void Open(std::string_view sender_name);  // "newgame" or "options"
  void CheckDown(std::string_view gamemode_name);
  void Close(std::string_view sender_name);
  void ButtonMouseDown(std::string_view button, const plat::Value& param);

  static std::string LightName(std::string_view mode) { return "spr_dialog_gamemode_" + std::string(mode) + "_check_light"; }
  // The mode chosen, in words.
  static constexpr std::string_view kChosenText = "txt_dialog_gamemode_chosen";
};

// The options dialog "options", also the in-game menu.
class OptionsDialog : DialogBase {
 public:
  static constexpr std::array<std::string_view, 5> kSliders = {"sfx", "env", "mus", "voc", "gamma"};
  static constexpr std::array<std::string_view, 4> kChecks = {"fullscreen", "widescreen", "cursor", "perfmode"};
  static constexpr std::string_view kCredits = "dialog_options_button_credits";
  static constexpr std::string_view kModeCaption = "txt_dialog_options_button_gamemode_mode";

  using DialogBase::DialogBase;
  void Open(std::string_view sender_name);  // "menu", "game" or "gamemode"
  void Close(std::string_view sender_name);  // "center", "left", "right" or ""
  void ButtonMouseDown(std::string_view button, const plat::Value& param);
  void CheckSet(const std::vector<std::string_view>& t_check_names);
  void CheckDown(std::string_view scroll_name);
  void ScrollDown(std::string_view scroll_name);
  void ScrollDrag(std::string_view scroll_name);
  void ScrollDrop(std::string_view scroll_name);
  void ScrollSet(std::string_view scroll_name, double new_x);
  void ScrollPlaySound(std::string_view scroll_name);
  void ScrollStopSound(std::string_view scroll_name);
  void GameMode();
  void TermsDown();
  void SupportDown();
  void PolicyDown();

  static std::string DragName(std::string_view s) { return "dialog_options_" + std::string(s) + "_scroll_slider"; }
  static std::string KnobName(std::string_view s) { return "spr_dialog_options_" + std::string(s) + "_scroll_slider"; }
  static std::string LightName(std::string_view c) { return "spr_dialog_options_" + std::string(c) + "_check_light"; }
  static std::string PreviewPath(std::string_view s) { return "assets/levels/common/ad_temp_" + std::string(s); }

  bool is_open = false;
  double slider_width = 160;  // the gameplay core sets its own at start
  double slider_offx = 0;
  bool is_slider_startdrag = false;
  StringMap<bool> is_slider_startplay{{"mus", false}, {"voc", false}, {"sfx", false}, {"env", false}};

 private:
  bool CheckLit(std::string_view name) const;
  void OpenPage(int page);  // plat::MobilePage
  std::string role_;        // "menu" or "game": what the last opening was for
};

// The screen-mode dialog "togglescreen": the mode cannot be changed.
class ToggleScreenDialog : DialogBase {
 public:
  using DialogBase::DialogBase;
  void Open(std::string_view msg_type);  // "wide", else the full-screen text
  void Close();
  void ButtonMouseDown(std::string_view button);
};

class DialogMap {
 public:
  DialogMap(plat::Platform& p, common& shell);
  DialogMap(const DialogMap&) = delete;
  DialogMap& operator=(const DialogMap&) = delete;

  DialogRecord* Find(std::string_view name);
  // Adds or replaces a record (the gameplay core adds "custom" and "help").
  void Set(std::string name, DialogRecord record);

  // The one click entry of every dialog control.
  void ButtonMouseDown(std::string_view dialog_name, std::string_view dialog_button,
                       const plat::Value& param = plat::Value());
  // Shows the standard buttons that the entry for `role` asks for and hides
  // the others; a role without an entry changes nothing.
  void ButtonsSet(std::string_view dialog_name, const DialogButtonSets& button_sets, std::string_view role);

  static std::string WindowName(std::string_view dialog_name) { return "wnd_dialog_" + std::string(dialog_name); }
  static std::string ButtonName(std::string_view dialog_name, std::string_view position) {
    return "dialog_" + std::string(dialog_name) + "_button_" + std::string(position);
  }

  // 1 from the opening of the new-profile dialog to its first key tap.
  int newprofileclick = 0;

  MessageDialog message;  // the record "common"
  AddProfileDialog addprofile;
  ProfileDialog profile;
  PlayChoiceDialog playchoice;
  GameModeDialog gamemode;
  OptionsDialog options;
  ToggleScreenDialog togglescreen;

 private:
  void RegisterOps();
  plat::Platform& plat_;
  common& shell_;
  StringMap<DialogRecord> records_;
};

}  // namespace game
