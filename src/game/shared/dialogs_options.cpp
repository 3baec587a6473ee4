// The options dialog "options" (also the in-game menu) and the screen-mode
// dialog "togglescreen".
#include <algorithm>

#include "game/shared/above.h"
#include "game/shared/common.h"
#include "game/shared/dialogs.h"
#include "game/shared/room.h"
#include "game/shared/saves.h"
#include "game/shared/widget_ids.h"
#include "platform/cursors.h"
#include "platform/mobile.h"
#include "platform/platform.h"
#include "platform/sound.h"
#include "platform/video.h"

namespace game {

using plat::Value;

namespace {

// Played by OpenPage for the terms, support and policy links.
constexpr std::string_view kClickSound = "assets/levels/common/audio/aud_menu_clk";

// The video the video dialog shows ("" when none).
std::string DialogVideo(plat::Platform& p) {
  const ShellUi* in = ShellUi::Of(p);
  return in ? in->DialogVideoShown() : std::string();
}

// False also when there is no shell interface. Open and Close ask this before they call into a
// widget's module.
bool WidgetLoaded(plat::Platform& p, std::string_view widget) {
  const ShellUi* in = ShellUi::Of(p);
  return in && in->IsWidgetLoaded(widget);
}

// Asks the platform for a screen mode. It reports the outcome on its
// screen-mode message: which of the two modes changed.
void SetScreenMode(plat::Platform& p, bool full, bool wide) {
  plat::Device& d = p.device();
  plat::SettingsData& s = p.settings().Data();
  // Compared before the four writes below, after which no difference could be seen. Going from
  // full screen to a window with the same width setting reports full changed and wide unchanged.
  const bool full_changed = d.full_screen != full;
  const bool wide_changed = d.wide_screen != wide;
  s.full_screen = full;
  s.wide_screen = wide;
  d.full_screen = full;
  d.wide_screen = wide;
  // AppWidth is asked only now, with the new flags already on the device.
  p.scene().SetScreenSize(d.screen_w, d.screen_h, d.AppWidth());
  p.bus().Send(plat::msg::kScreenMode,
               Value{{common::kScreenFullChanged, full_changed}, {common::kScreenWideChanged, wide_changed}});
}

}  // namespace

// --- options -------------------------------------------------------------------------------------

void OptionsDialog::Open(std::string_view sender_name) {
  plat::Scene& s = plat_.scene();
  plat::Modules& m = plat_.modules();
  is_open = true;
  // The touch helpers take every device for a portable one.
  plat_.mobile().Analytics(3);
  m.Call("port", "Scale", Value::array({0}));

  shell_.LogTrace("options Open: " + std::string(sender_name));
  const auto& names = shell_.cmn().gamemode_types;
  // A negative mode is shown as the first one. A mode past the end of the list gives the bare key
  // "str_dialog_" instead of reading outside it.
  const auto mode = static_cast<std::size_t>(std::max(0, shell_.GetGameMode()));
  s.SetText(kModeCaption, "str_dialog_" + (mode < names.size() ? names[mode] : std::string()));

  if (sender_name != "gamemode") {
    // Kept for a later close by the back button, which names no button. A return from the
    // game-mode dialog does not touch it, so an in-game menu stays one.
    role_ = std::string(sender_name);
    static const DialogButtonSets kSets{{"menu", {false, true, false}}, {"game", {true, false, true}}};
    shell_.dialog.ButtonsSet("options", kSets, sender_name);
    // Turns stored values into slider positions, the reverse of ScrollSet. At a width of 160 a
    // volume of 0.75 stands at 120, and a gamma of 1.0 at (1.0 - 0.5) * 160 = 80. The drag object
    // and the visible knob must start at the same x.
    for (std::string_view slider : kSliders) {
      const double x = slider == "gamma" ? (plat_.settings().Data().gamma - 0.5) * slider_width
                                         : plat_.settings().Volume(common::GetSlideType(slider)) * slider_width;
      s.Set(DragName(slider), plat::Prop::X, x);
      s.Set(KnobName(slider), plat::Prop::X, x);
    }
    CheckSet({kChecks.begin(), kChecks.end()});
    // The in-game menu stops the hint and skip buttons and pauses the level. Close undoes these
    // three steps when the game is resumed, so a step added here needs its counterpart there.
    if (sender_name == "game") {
      if (WidgetLoaded(plat_, InterfaceWidget_BtnHint)) m.Call("int_button_hint_impl", "DisableActivityWhenOpenGameOptions");
      if (WidgetLoaded(plat_, InterfaceWidget_BtnSkip)) m.Call("int_button_skip_impl", "DisableActivityWhenOpenGameOptions");
      plat_.SetLevelPause(true);
    }
  }

  // Credits are offered only while the video dialog shows no video. With one showing, the button
  // is made inactive, hidden, deaf to input and transparent, and picture and sound pause until
  // Close.
  const std::string video = DialogVideo(plat_);
  const bool credits = video.empty();
  s.SetActive(kCredits, credits);
  s.SetVisible(kCredits, credits);
  s.SetInput(kCredits, credits);
  s.Set(kCredits, plat::Prop::Alpha, credits ? 1 : 0);
  if (!credits) {
    plat_.video().Pause(video);
    plat_.sound().PauseAll();
  }
}

// The sender decides what follows: "left" leaves for the menu, "right" resumes the game, and
// "center" does neither. The settings are saved and the window hidden in every case.
void OptionsDialog::Close(std::string_view sender_name) {
  plat::Modules& m = plat_.modules();
  is_open = false;
  m.Call("port", "Scale", Value::array({1}));
  shell_.LogTrace("options Close: " + std::string(sender_name));
  // The charge and the bar's state must be in the profile before it is saved.
  if (sender_name == "left") shell_.ApplicationClose();
  SaveProfile(plat_, true);
  shell_.DialogWindowHide("options");
  // The room is checked before any level switch below, so leaving a game room for the menu does
  // not count as closing in the menu.
  if (plat_.device().IsMobile() && GetCurrentRoom(plat_) == "rm_menu") plat_.mobile().Advertising(1);

  // Without a button (the back button) the in-game menu resumes the game as "right" does.
  const bool resume = sender_name == "right" || (sender_name.empty() && role_ == "game");
  if (sender_name == "left") {
    // The cursor is changed only if its name has a number; a negative one means there is none to
    // set.
    if (plat_.cursors().Number("CURSOR_DEFAULT") >= 0) plat_.cursors().SetCurrent("CURSOR_DEFAULT");
    shell_.LevelSwitch("menu", "game");
  } else if (resume) {
    if (WidgetLoaded(plat_, InterfaceWidget_BtnHint)) m.Call("int_button_hint_impl", "EnableActivityWhenCloseGameOptions");
    if (WidgetLoaded(plat_, InterfaceWidget_BtnSkip)) m.Call("int_button_skip_impl", "EnableActivityWhenCloseGameOptions");
    plat_.SetLevelPause(false);
    m.Call("common_impl", "DialogCustomUpdate");
  }

  // Asked anew rather than remembered from Open. A video still showing goes on together with the
  // sound, and the level pause is lifted whichever button closed the dialog.
  const std::string video = DialogVideo(plat_);
  if (!video.empty()) {
    plat_.video().Resume(video);
    plat_.sound().ResumeAll();
    plat_.SetLevelPause(false);
  }
}

// Roles other than "check" and "gamemode" are taken as closing buttons and passed on as the
// sender. For "check" the parameter names the box.
void OptionsDialog::ButtonMouseDown(std::string_view button, const Value& param) {
  if (button == "check")
    CheckDown(plat::Str(param));
  else if (button == "gamemode")
    GameMode();
  else
    Close(button);
}

// The light follows the state in force, not the last click. "cursor" and "perfmode" are inverted:
// their lights are on while system_cursor and performance_mode are false. An unknown name stays
// dark.
bool OptionsDialog::CheckLit(std::string_view name) const {
  if (name == "fullscreen") return plat_.device().full_screen;
  if (name == "widescreen") return plat_.device().wide_screen;
  if (name == "cursor") return !plat_.settings().Data().system_cursor;
  if (name == "perfmode") return !plat_.settings().Data().performance_mode;
  return false;
}

void OptionsDialog::CheckSet(const std::vector<std::string_view>& t_check_names) {
  for (std::string_view name : t_check_names) plat_.scene().Set(LightName(name), plat::Prop::Alpha, CheckLit(name) ? 1 : 0);
}

// Flips one setting, then redraws that box's light from the state through CheckLit.
void OptionsDialog::CheckDown(std::string_view scroll_name) {
  const plat::Device& d = plat_.device();
  // Up only for the duration of a wide-screen change: it is raised before SetScreenMode sends its
  // message and lowered once the change is done.
  if (scroll_name == "widescreen") shell_.common_dialog_togglescreen_is_changed_widescreen = true;
  if (scroll_name == "perfmode") {
    const bool on = !plat_.settings().Data().performance_mode;
    plat_.settings().Data().performance_mode = on;
    plat_.device().performance_mode = on;
    shell_.FpsCheck(true);
  } else if (scroll_name == "fullscreen") {
    // SetScreenMode takes both modes by value, so its writes to the same device cannot disturb the
    // arguments read here.
    SetScreenMode(plat_, !d.full_screen, d.wide_screen);
  } else if (scroll_name == "widescreen") {
    SetScreenMode(plat_, d.full_screen, !d.wide_screen);
  } else if (scroll_name == "cursor") {
    plat_.cursors().SetSystemCursor(!plat_.cursors().SystemCursor());
  }
  shell_.common_dialog_togglescreen_is_changed_widescreen = false;
  CheckSet({scroll_name});
}

// Moves the visible knob and stores its value at once, without clamping, so callers must pass an x
// from 0 to slider_width. At a width of 160, x = 120 gives a volume of 0.75 or a gamma of 1.25. A
// width of 0 counts as the left end.
void OptionsDialog::ScrollSet(std::string_view scroll_name, double new_x) {
  plat_.scene().Set(KnobName(scroll_name), plat::Prop::X, new_x);
  const double share = slider_width > 0 ? new_x / slider_width : 0;
  if (scroll_name == "gamma")
    plat_.settings().Data().gamma = share + 0.5;
  else
    plat_.settings().SetVolume(common::GetSlideType(scroll_name), share);
}

// A press on the track brings the knob to the cursor. With the knob at 40 and the press 30 to its
// right, both objects go to 70; the drag object moves too, so that a drag begun from here starts
// at the same place.
void OptionsDialog::ScrollDown(std::string_view scroll_name) {
  plat::Scene& s = plat_.scene();
  const std::string knob = KnobName(scroll_name);
  const double offset = plat_.input().Current().field.x - s.ToField(knob).x;
  const double x = std::clamp(s.Get(knob, plat::Prop::X) + offset, 0.0, slider_width);
  s.Set(DragName(scroll_name), plat::Prop::X, x);
  ScrollSet(scroll_name, x);
}

void OptionsDialog::ScrollDrag(std::string_view scroll_name) {
  plat::Scene& s = plat_.scene();
  if (plat_.cursors().Number("CURSOR_HAND") >= 0) plat_.cursors().SetCurrent("CURSOR_HAND");
  const std::string drag = DragName(scroll_name);
  // The cursor in the track's frame, where the knob's x runs.
  const double cursor_x = s.FromField(s.ParentName(drag), plat_.input().Current().field).x;
  // The first event of a drag records where the object was gripped, so the knob does not jump to
  // the cursor. Gripped at 90 with the object at 80, the offset is 10; a cursor at 175 then gives
  // 165, clamped to 160.
  if (!is_slider_startdrag) {
    is_slider_startdrag = true;
    slider_offx = cursor_x - s.Get(drag, plat::Prop::X);
  }
  ScrollSet(scroll_name, std::clamp(cursor_x - slider_offx, 0.0, slider_width));
  ScrollPlaySound(scroll_name);
}

void OptionsDialog::ScrollDrop(std::string_view scroll_name) {
  plat::Scene& s = plat_.scene();
  // Without this the next drag, perhaps of another slider, would reuse the old grip offset.
  is_slider_startdrag = false;
  const std::string knob = KnobName(scroll_name);
  // The knob holds the clamped position, so the drag object is put back onto it and the value is
  // stored once more from there.
  const plat::Point at = s.GetPos(knob);
  s.SetPos(DragName(scroll_name), at.x, at.y);
  ScrollSet(scroll_name, at.x);
  ScrollStopSound(scroll_name);
}

// Called on every drag event, but the flag lets a preview start only once until ScrollStopSound
// clears it. "gamma" has no entry in the map and stays silent.
void OptionsDialog::ScrollPlaySound(std::string_view scroll_name) {
  auto it = is_slider_startplay.find(scroll_name);
  if (it == is_slider_startplay.end() || it->second) return;
  const auto channel = plat::SoundChannelFromName(common::GetSlideType(scroll_name));
  if (!channel) return;
  plat::Platform* p = &plat_;
  const std::string name(scroll_name);
  // The callback owns a copy of the name, since the view may be gone by the time it runs. It goes
  // through the module call to ScrollStopSound, which clears the flag, so a drag still going on
  // can start the preview again.
  plat_.sound().Play(*channel, PreviewPath(scroll_name), false, 0, [p, name] {
    p->modules().Call("common", "dialog.options.ScrollStopSound", Value::array({name}));
  });
  it->second = true;
}

// Ends the preview for a drop and for the sound's own callback alike. Clearing the flag is what
// allows the next preview.
void OptionsDialog::ScrollStopSound(std::string_view scroll_name) {
  if (auto it = is_slider_startplay.find(scroll_name); it != is_slider_startplay.end()) it->second = false;
  plat_.sound().Stop(PreviewPath(scroll_name));
}

void OptionsDialog::GameMode() { shell_.DialogWindowShow("gamemode", "options", true); }

// The page travels as an int because the header does not declare plat::MobilePage. The value must
// be one of its enumerators, as in the three callers below.
void OptionsDialog::OpenPage(int page) {
  plat_.modules().Call("common_impl", "PlayAudio", Value::array({"snd", std::string(kClickSound)}));
  plat_.mobile().OpenPage(static_cast<plat::MobilePage>(page));
}

void OptionsDialog::TermsDown() { OpenPage(static_cast<int>(plat::MobilePage::Terms)); }
void OptionsDialog::SupportDown() { OpenPage(static_cast<int>(plat::MobilePage::Support)); }
void OptionsDialog::PolicyDown() { OpenPage(static_cast<int>(plat::MobilePage::Policy)); }

// --- screen mode ---------------------------------------------------------------------------------

void ToggleScreenDialog::Open(std::string_view msg_type) {
  plat_.scene().SetText("txt_dialog_togglescreen", msg_type == "wide" ? "str_dialog_widescreen" : "str_dialog_fullscreen");
}

void ToggleScreenDialog::Close() {
  shell_.DialogWindowHide("togglescreen");
  // The start-up chain goes on: the sound-device test follows the screen message.
  if (shell_.cmn().is_inmenunow && !shell_.IsSoundDeviceChecked()) shell_.SoundDeviceCheck();
}

// Only the centre button closes; other roles are ignored.
void ToggleScreenDialog::ButtonMouseDown(std::string_view button) {
  if (button == "center") Close();
}

}  // namespace game
