/*
 * Runs the main menu room: its buttons and their hover effects, the gear submenu, the turning
 * gear, the music, the one-time bonus dialogs and the phone polls. Input arrives through
 * operations bound by name in the constructor; most button handlers play a click and hand over to
 * the common module or the mobile bridge. PreOpen resets the view and starts the timers, Open
 * handles sound, progress and dialogs, and PreClose stops the gear's timer. Delayed actions hold
 * only the platform and look the menu up again when they fire, so they do nothing if it is gone.
 */
#include "game/levels/menu/rm_menu/rm_menu.h"

#include <string>

#include "game/interface/skin_anim.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/profile_records.h"
#include "game/shared/room.h"
#include "game/shared/saves.h"
#include "platform/anim.h"
#include "platform/mobile.h"
#include "platform/platform.h"
#include "platform/profile_store.h"

namespace game {

namespace {

using plat::Value;

constexpr double kTapBlock = 0.5;
constexpr double kPollTime = 0.5;
constexpr double kGearRest = 0.5;
constexpr double kGearTurnTime = 1;
// An eighth of a turn (45 x 3.14 / 180 radians), in the scene's degrees.
constexpr double kGearStep = 45 * 3.14 / 180 * 180 / 3.14159265358979323846;
constexpr double kHoverScale = 1.1;
// Compared with the fade time still needed, not with the glow's alpha.
constexpr double kHoverSoundAbove = 0.13;

// An end action on the main menu of the run it fires in.
template <class F>
plat::Action OnMenu(plat::Platform& p, F f) {
  // Only the platform's address is kept, so the platform has to outlive the action; the menu
  // itself need not.
  return [pp = &p, f = std::move(f)] {
    if (auto* r = pp->modules().Get<rm_menu>("rm_menu")) f(*r);
  };
}

// The core's full hover-fade time.
double AnimTime(plat::Platform& p) {
  // 0.3 stands in when the core module is not loaded.
  auto* core = p.modules().Get<common_impl>("common_impl");
  return core ? core->animtime : 0.3;
}

bool GameWin(const Value& g, std::string_view type) {
  // The path read is progress, then the type ("std" or "ext"), then "common", then the gamewin
  // field.
  return rec::Get(plat::Member(plat::Member(rec::Get(g, rec::progress), type), "common"), rec::gamewin);
}

}  // namespace

rm_menu::rm_menu(plat::Platform& p) : RoomModule(p) { RegisterOps(); }

void rm_menu::RegisterOps() {
  Bind("PlayDown", &rm_menu::PlayDown);
  Bind("OptionsDown", &rm_menu::OptionsDown);
  Bind("ProfileDown", &rm_menu::ProfileDown);
  Bind("MoregamesDown", &rm_menu::MoregamesDown);
  Bind("ExtraDown", &rm_menu::ExtraDown);
  Bind("SneakPeakDown", &rm_menu::SneakPeakDown);
  Bind("Save50Down", &rm_menu::Save50Down);
  Bind("ForumDown", &rm_menu::ForumDown);
  Bind("ButtonMouseEnter", &rm_menu::ButtonMouseEnter);
  Bind("ButtonMouseLeave", &rm_menu::ButtonMouseLeave);
  Bind("ButMouseEnter", &rm_menu::ButMouseEnter);
  Bind("ButMouseLeave", &rm_menu::ButMouseLeave);
  Bind("openGearSubMenu", &rm_menu::openGearSubMenu);
  Bind("closeGearSubMenu", &rm_menu::closeGearSubMenu);
  Bind("gearOverAngle", &rm_menu::gearOverAngle);
  Bind("SetProfileText", &rm_menu::SetProfileText);
  Bind("ButtonSetPos", &rm_menu::ButtonSetPos);
  Bind("sub_menu_active", [this] { return sub_menu_active; });
  // Getter and setter in one: called without a value it only reports the flag, and with one it
  // stores it first.
  Bind("playing_main_theme", [this](std::optional<bool> playing) {
    // The extras room clears it when it stops the theme.
    if (playing) playing_main_theme = *playing;
    return playing_main_theme;
  });
}

void rm_menu::Init() {
  // The flag starts false, so the first Open after Init starts the theme.
  playing_main_theme = false;
  sub_menu_active = false;
  gear_wait_ = false;
  HideSubMenu();
  if (port* hub = port::Of(plat_); hub && hub->ios_lang() == "ja")
    plat_.scene().SetScale("txt_menu_but_sequel", 0.9, 0.9);
  if (auto* r = plat_.modules().Get<room>("room")) r->Define("rm_menu");
}

// --- room protocol ---------------------------------------------------------------------

void rm_menu::PreOpen() {
  plat::Scene& s = plat_.scene();
  s.SetActive("menu_qz_buttons", true);
  s.SetVisible("menu_qz_buttons", true);
  s.SetInput("menu_qz_buttons", true);
  s.Set("spr_menu_logo_qz", plat::Prop::Alpha, 1);

  SetProfileText(plat_.profiles().Current());
  ButtonSetPos();

  // A submenu left open when the player went on is closed on the way back.
  HideSubMenu();
  sub_menu_active = false;
  // PreClose stopped this timer, so each opening starts it anew. Clearing gear_wait_ makes the
  // first call of gearOverAngle turn the gear instead of resting again.
  s.TimerStart(kGearTimer, kGearRest, OnMenu(plat_, [](rm_menu& m) {
                 m.gear_wait_ = false;
                 m.gearOverAngle();
               }));

  // Everything below concerns phones only.
  if (!plat_.device().IsMobile()) return;
  plat::Mobile& mob = plat_.mobile();
  mob.Analytics(2);
  const bool online = mob.IsOnline();
  // Both buttons first follow the connection; the checks below then hide one for good reason of
  // its own or start its poll, which keeps following the connection.
  ShowMobileButton("menu_but_save50", online);
  ShowMobileButton("menu_but_sequel", online);
  // The polls outlive the room: they go on while other menu rooms show.
  if (mob.PromotionPressed()) {
    ShowMobileButton("menu_but_save50", false);
  } else {
    // Attached to the shared timer holder rather than to this room, and PreClose leaves it
    // running.
    s.Attach(kSave50Timer, common::kTimers);
    s.TimerStart(kSave50Timer, kPollTime, OnMenu(plat_, [](rm_menu& m) { m.Save50Timer(); }));
  }
  if (mob.Rated()) {
    ShowMobileButton("menu_but_sequel", false);
  } else {
    s.Attach(kSneakpeakTimer, common::kTimers);
    s.TimerStart(kSneakpeakTimer, kPollTime, OnMenu(plat_, [](rm_menu& m) { m.SneakpeakTimer(); }));
  }
}

void rm_menu::Open() {
  // Without the hubs nothing below happens, the creation of the replays' records included.
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  Value& g = rec::Game(plat_);
  // Opening the menu returns the recorded progress to "std", whichever progress was played before.
  if (g.is_object()) rec::Set(g, rec::currentprogress, "std");

  h->cmn.StopAllEnv(kAmbience);
  h->cmn.PlayAudio("env", kAmbience);
  // Coming back from another menu room finds the flag set and lets the theme play on. It starts
  // again only after the flag was cleared.
  if (!playing_main_theme) {
    playing_main_theme = true;
    h->cmn.PlayAudio("mus", kMainTheme, 1);
  }

  if (g.is_object()) {
    const bool std_won = GameWin(g, "std");
    const bool ext_won = GameWin(g, "ext");
    bool shown = false;
    // The two cases exclude each other through ext_won, so one opening shows at most one dialog.
    // With "std" won and "ext" not, it is "bonus_level"; once "ext" is won, it is
    // "bonus_level_win". Each has its own flag in the game record, which keeps it from coming
    // again.
    if (std_won && !ext_won && !rec::Get(g, rec::gamewin_dialog)) {
      h->cmn.DialogWindowShow("common", "bonus_level");
      rec::Set(g, rec::gamewin_dialog, true);
      shown = true;
    }
    if (ext_won && !rec::Get(g, rec::gamewin_dialog_ext)) {
      h->cmn.DialogWindowShow("common", "bonus_level_win");
      rec::Set(g, rec::gamewin_dialog_ext, true);
      shown = true;
    }
    // Kept at once: a quit from the menu saves nothing, and the message is
    // meant to come once.
    if (shown) SaveProfile(plat_);
  }

  // "secret" is the progress the extras room's replays run under.
  if (auto* core = plat_.modules().Get<common_impl>("common_impl")) core->CreateMenuProgress("secret");
}

void rm_menu::PreClose() { plat_.scene().TimerStop(kGearTimer); }

// --- public operations -------------------------------------------------------------------

void rm_menu::SetProfileText(std::string_view name) {
  // These two values stand for a missing or unreadable profile list and are not names, so the
  // button's text is left blank.
  const bool marker = name == plat::ProfileStore::kNoProfiles || name == plat::ProfileStore::kCorruptList;
  // A player's name goes in as a parameter: shown as typed, never looked up as a string id.
  if (marker)
    plat_.scene().SetText(kProfileText, "");
  else
    plat_.scene().SetText(kProfileText, "%1", {Value(std::string(name))});
}

void rm_menu::ButtonSetPos() {
  // Half the width beyond 1024 moves each group outwards from the centre at 512. A width of 1366
  // gives d = 171, so the groups stand at 341 and 683; at 1024 both stand at 512.
  const double d = 0.5 * (plat_.device().AppWidth() - 1024);
  plat_.scene().Set("menu_objects_left", plat::Prop::X, 512 - d);
  plat_.scene().Set("menu_objects_right", plat::Prop::X, 512 + d);
}

void rm_menu::openGearSubMenu() {
  port* hub = port::Of(plat_);
  // The action is handed to the hub, so it looks the menu up itself and holds no pointer to this
  // object.
  auto open = [p = &plat_] {
    auto* m = p->modules().Get<rm_menu>("rm_menu");
    if (!m) return;
    plat::Scene& s = p->scene();
    m->sub_menu_active = true;
    s.SetActive(kSubMenu, true);
    s.SetVisible(kSubMenu, true);
    s.SetInput(kSubMenu, true);
    s.Set(kSubMenu, plat::Prop::Alpha, 1);
    // Takes back the enlargement that ButMouseEnter gives the gear button.
    s.SetScale("menu_but_gear", 1, 1);
  };
  if (hub)
    hub->TapDownTimer(kTapBlock, open);
  else
    open();
}

void rm_menu::closeGearSubMenu() {
  // Closing happens at once, without the tap block used for opening.
  sub_menu_active = false;
  HideSubMenu();
}

void rm_menu::gearOverAngle() {
  plat::Scene& s = plat_.scene();
  // gear_wait_ tells the two halves of an endless cycle apart. False: set it and turn the gear,
  // whose end calls back here. True: rest, then clear it and call back. One round takes
  // kGearTurnTime + kGearRest = 1.5.
  if (!gear_wait_) {
    gear_wait_ = true;
    // Each turn starts from the angle the gear has now, so the steps add up. A step is about 44.98
    // degrees, because 3.14 is used for pi in the first half of the conversion.
    const double a = s.Get(kGear, plat::Prop::Angle);
    plat_.anim().Start(kGear, plat::Channel::Angle, {{0, 0, {a}}, {kGearTurnTime, 0, {a + kGearStep}}},
                       OnMenu(plat_, [](rm_menu& m) { m.gearOverAngle(); }));
  } else {
    s.TimerStart(kGearTimer, kGearRest, OnMenu(plat_, [](rm_menu& m) {
                   m.gear_wait_ = false;
                   m.gearOverAngle();
                 }));
  }
}

// --- buttons -----------------------------------------------------------------------------

void rm_menu::Click() const {
  if (Hubs* h = HubsOf(plat_)) h->cmn.PlayAudio("snd", kClickSound);
}

void rm_menu::PlayDown() {
  Click();
  // The common module carries out the choice; without it the button only clicks.
  if (auto* c = plat_.modules().Get<common>("common")) c->MenuPlay();
}

void rm_menu::OptionsDown() {
  Click();
  if (auto* c = plat_.modules().Get<common>("common")) c->MenuOptions();
}

void rm_menu::ProfileDown() {
  Click();
  if (auto* c = plat_.modules().Get<common>("common")) c->MenuProfile();
}

void rm_menu::MoregamesDown() {
  Click();
  plat_.mobile().OpenPage(plat::MobilePage::MoreGames);
}

void rm_menu::ExtraDown() {
  Click();
  // The button stays enlarged until the action runs, which sets it back to 1 before leaving, so it
  // is not found enlarged on return. Without the port hub both happen at once.
  plat_.scene().SetScale("menu_but_extra", kHoverScale, kHoverScale);
  auto go = [p = &plat_] {
    p->scene().SetScale("menu_but_extra", 1, 1);
    if (auto* c = p->modules().Get<common>("common")) c->MenuExtra();
  };
  if (port* hub = port::Of(plat_))
    hub->TapDownTimer(kTapBlock, go);
  else
    go();
}

void rm_menu::SneakPeakDown() {
  Click();
  if (auto* c = plat_.modules().Get<common>("common")) c->MenuSneakPeak();
}

void rm_menu::Save50Down() {
  Click();
  plat_.mobile().OpenPromotion();
}

void rm_menu::ForumDown() {
  Click();
  plat_.mobile().OpenPage(plat::MobilePage::Forum);
}

// --- hover -------------------------------------------------------------------------------

void rm_menu::ButtonMouseEnter(std::string_view name) {
  const std::string glow = "spr_menu_but_" + std::string(name) + "_focus";
  Hubs* h = HubsOf(plat_);
  if (h) h->cmn.ShowCursor("CURSOR_HAND");
  // The pointer may return while the glow is still fading, so the time is worked out from the
  // present alpha and the fade goes on from there without a jump.
  const double a = plat_.scene().Get(glow, plat::Prop::Alpha);
  const double t = skin_anim::FadeInTime(a, AnimTime(plat_));
  // A glow already mostly lit does not sound again.
  if (t > kHoverSoundAbove && h) h->cmn.PlayAudio("snd", kHoverSound);
  plat_.anim().To(glow, plat::Channel::Alpha, {1.0}, t);
}

void rm_menu::ButtonMouseLeave(std::string_view name) {
  const std::string glow = "spr_menu_but_" + std::string(name) + "_focus";
  if (Hubs* h = HubsOf(plat_)) h->cmn.ShowCursor("CURSOR_DEFAULT");
  // The way out also starts from the present alpha, but makes no sound.
  const double a = plat_.scene().Get(glow, plat::Prop::Alpha);
  plat_.anim().To(glow, plat::Channel::Alpha, {0.0}, skin_anim::FadeOutTime(a, AnimTime(plat_)));
}

void rm_menu::ButMouseEnter(std::string_view name) {
  // The submenu's back button does not follow the naming pattern, so "close_gear" is mapped by
  // hand. Any other name is appended: "gear" gives "menu_but_gear". ButMouseLeave needs the same
  // mapping, or the button would stay enlarged.
  const std::string obj = name == "close_gear" ? "spr_menu_but_back_button" : "menu_but_" + std::string(name);
  plat_.scene().SetScale(obj, kHoverScale, kHoverScale);
}

void rm_menu::ButMouseLeave(std::string_view name) {
  const std::string obj = name == "close_gear" ? "spr_menu_but_back_button" : "menu_but_" + std::string(name);
  plat_.scene().SetScale(obj, 1, 1);
}

// --- phones: promotion and sequel polls ----------------------------------------------------

void rm_menu::Save50Timer() {
  plat::Mobile& mob = plat_.mobile();
  // Once the promotion has been pressed, the button goes and the timer is not started again, which
  // ends the poll.
  if (mob.PromotionPressed()) {
    ShowMobileButton("menu_but_save50", false);
    return;
  }
  ShowMobileButton("menu_but_save50", mob.IsOnline());
  // Each round starts the next, so the button follows the connection at intervals of kPollTime.
  plat_.scene().TimerStart(kSave50Timer, kPollTime, OnMenu(plat_, [](rm_menu& m) { m.Save50Timer(); }));
}

void rm_menu::SneakpeakTimer() {
  plat::Mobile& mob = plat_.mobile();
  // The same poll as Save50Timer, but it ends once the game has been rated.
  if (mob.Rated()) {
    ShowMobileButton("menu_but_sequel", false);
    return;
  }
  ShowMobileButton("menu_but_sequel", mob.IsOnline());
  plat_.scene().TimerStart(kSneakpeakTimer, kPollTime, OnMenu(plat_, [](rm_menu& m) { m.SneakpeakTimer(); }));
}

void rm_menu::ShowMobileButton(std::string_view button, bool on) {
  plat::Scene& s = plat_.scene();
  // All four properties change together, so a button switched off neither shows nor takes taps,
  // and one switched on is fully opaque again.
  s.SetInput(button, on);
  s.SetVisible(button, on);
  s.SetActive(button, on);
  s.Set(button, plat::Prop::Alpha, on ? 1 : 0);
}

void rm_menu::HideSubMenu() {
  plat::Scene& s = plat_.scene();
  // Sets back the four properties that openGearSubMenu sets. sub_menu_active is not touched here,
  // so each caller clears it as well.
  s.SetActive(kSubMenu, false);
  s.SetVisible(kSubMenu, false);
  s.SetInput(kSubMenu, false);
  s.Set(kSubMenu, plat::Prop::Alpha, 0);
}

}  // namespace game
