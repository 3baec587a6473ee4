// The extras room: its sections, browsing, the music player and the bonus chapter.
#include "game/levels/menu/rm_extra/rm_extra.h"

#include <string>

#include "game/interface/skin_anim.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/menu/rm_achievements/rm_achievements.h"
#include "game/levels/menu/rm_menu/rm_menu.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/sound.h"

namespace game {

namespace {

using plat::At;
using plat::Value;

constexpr double kGlowTime = 0.2;
constexpr double kArrowBlink = 0.15;
constexpr double kTrackFade = 1.5;
constexpr double kLeaveFade = 0.5;

// A control shown and live, or gone: alpha, activity, visibility and input together.
void Show(plat::Scene& s, std::string_view name, bool on, bool input = true) {
  s.Set(name, plat::Prop::Alpha, on ? 1 : 0);
  s.SetActive(name, on);
  s.SetVisible(name, on);
  // With input false the object's input stays as it was. ClickBtnMenu uses this for the selected
  // look, whose input its loop has just turned off, so the look is seen but takes no clicks.
  if (input) s.SetInput(name, on);
}

std::string Track(int n) { return std::string(rm_extra::kSoundtrack) + std::to_string(n); }

// Scene data passes a number; a sender's trailing digit names a music row.
int TrailingDigit(std::string_view name) {
  // 0 stands for "no digit" and fails the caller's range check. Only the last character is read,
  // so this works for up to nine tracks: "spr_extra_music_play_4" gives 4, but a row 12 would give
  // 2.
  if (name.empty()) return 0;
  const char c = name.back();
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

}  // namespace

rm_extra::rm_extra(plat::Platform& p) : RoomModule(p) {
  Bind("BtnExtraMouse", &rm_extra::BtnExtraMouse);
  Bind("ClickBtnMenu", &rm_extra::ClickBtnMenu);
  Bind("ClickPlay_gameplay", &rm_extra::ClickPlay_gameplay);
  Bind("ClickPlay_screensaver", &rm_extra::ClickPlay_screensaver);
  Bind("ClickPlay_wallpaper", &rm_extra::ClickPlay_wallpaper);
  Bind("ClickPlay_conceptart", &rm_extra::ClickPlay_conceptart);
  Bind("ClickPlay_music", &rm_extra::ClickPlay_music);
  for (std::string_view section : {"wallpaper", "conceptart", "screensaver", "hop", "minigame"}) {
    const std::string s(section);
    // The lambdas keep their own copy of the name, because s ends with each pass of the loop.
    Bind("ClickLeft_" + s, [this, s] { ClickArrow(s, -1); });
    Bind("ClickRight_" + s, [this, s] { ClickArrow(s, 1); });
  }
  Bind("ClkMusicPlayPause", &rm_extra::ClkMusicPlayPause);
  Bind("AchDown", &rm_extra::AchDown);
  Bind("BonusroomDown", &rm_extra::BonusroomDown);
  RegisterReplayOps();
}

// The table ties a section to its counter in GameHub through a member pointer, so one piece of
// arrow code serves all five. Gameplay and music are not in it and give nullptr, which callers
// read as "does not browse". The count is the last valid pick; picks start at 1.
const rm_extra::Browse* rm_extra::FindBrowse(std::string_view section) {
  static const Browse kBrowse[] = {
      {"wallpaper", &GameHub::wallp_scr, "wall", 10},          {"conceptart", &GameHub::cart_scr, "concept", 10},
      {"screensaver", &GameHub::screen_scr, "screensaver", 2}, {"hop", &GameHub::hop_scr, "ho", 15},
      {"minigame", &GameHub::minigame_scr, "mg", 13},
  };
  for (const Browse& b : kBrowse)
    if (b.section == section) return &b;
  return nullptr;
}

// --- the room protocol -------------------------------------------------------------------

void rm_extra::Init() {
  if (auto* switcher = plat_.modules().Get<room>("room")) switcher->Define(kRoom);
  if (Hubs* h = HubsOf(plat_)) {
    GameHub& g = h->game;
    g.wallp_scr = g.cart_scr = g.screen_scr = g.num_track = g.hop_scr = g.minigame_scr = 1;
  }
  // The list holds for one run of the menu chapter only, so a new run has to start it empty.
  loaded_.clear();
  count_timer = 0;
  if (plat_.device().platform == "mac") {
    plat::Scene& s = plat_.scene();
    for (std::string_view name : {"obj_extra_btn_screensaver", "spr_extra_btn_screensaver_focus"}) {
      s.SetInput(name, false);
      s.SetVisible(name, false);
      s.SetActive(name, false);
    }
  }
}

void rm_extra::PreOpen() {
  rec::Set(rec::Game(plat_), rec::isinextra, 1);
  for (int n = 1; n <= kTracks; ++n) MusicRow(n, false);
  // Row 3 matches the track that Open starts and stores in num_track; change the three together.
  MusicRow(3, true);
  if (const Hubs* h = HubsOf(plat_)) {
    ShowCard("hop", h->game.hop_scr, false);
    ShowCard("minigame", h->game.minigame_scr, false);
  }
}

void rm_extra::Open() {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  h->cmn.StopAllEnv();
  h->cmn.StopAllMus();
  auto* ach = plat_.modules().Get<rm_achievements>("rm_achievements");
  if (ach && ach->in_rm_acievements) {
    // Back from the achievements room: its soundtrack has played on.
    ach->in_rm_acievements = false;
    return;
  }
  h->game.num_track = 3;
  if (auto* menu_room = plat_.modules().Get<rm_menu>("rm_menu")) menu_room->playing_main_theme = false;
  plat_.sound().Play(plat::SoundChannel::Music, Track(3), true);
}

void rm_extra::PreClose() { rec::Set(rec::Game(plat_), rec::isinextra, 0); }

void rm_extra::Close() {
  const auto* core = plat_.modules().Get<common_impl>("common_impl");
  // On the way to the achievements room the soundtrack must go on, so nothing is stopped. AchDown
  // sets the flag.
  if (core && core->go_acievements) return;
  StopSoundtracks(kLeaveFade);
}

// --- buttons and sections -----------------------------------------------------------------

void rm_extra::BtnExtraMouse(double alpha, std::string_view sender) {
  // The target alpha also tells enter from leave: exactly 1 is the pointer coming in, any other
  // value is it going out.
  skin_anim::SetCursor(plat_, alpha == 1 ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  // The glow's name comes from the sender's: "obj_extra_btn_hop" becomes "spr_extra_btn_hop" and
  // then "spr_extra_btn_hop_focus". A sender that already starts with "spr_" only gets the ending.
  std::string button(sender);
  if (button.find("obj") != std::string::npos) {
    const std::size_t at = button.find("obj_");
    if (at != std::string::npos) button = "spr_" + button.substr(at + 4);
  }
  plat_.anim().To(button + "_focus", plat::Channel::Alpha, {alpha}, kGlowTime);
}

void rm_extra::ClickBtnMenu(std::string_view sender) {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  h->cmn.PlayAudio("snd", kClickSound);
  plat::Scene& s = plat_.scene();
  constexpr std::string_view kHead = "obj_extra_btn_";
  const std::string_view section = sender.starts_with(kHead) ? sender.substr(kHead.size()) : std::string_view();
  // Only a section that browses has an arrow group.
  auto arrows = [&](std::string_view each, bool on) {
    if (FindBrowse(each)) Show(s, "obj_extra_arr_" + std::string(each), on);
  };
  // All sections are cleared first, so there is no need to remember which one was open and at most
  // one panel shows.
  for (std::string_view each : kSections) {
    const std::string name(each);
    Show(s, "obj_extra_" + name, false);
    Show(s, "spr_extra_" + name + "_sel_btn", false);
    arrows(each, false);
  }
  const std::string name(section);
  Show(s, "obj_extra_" + name, true);
  Show(s, "spr_extra_" + name + "_sel_btn", true, false);
  arrows(section, true);

  // The play button is shared, so each choice points its release at another operation: after
  // "obj_extra_btn_music" it calls "ClickPlay_music". The operation is found by name, so a new
  // section needs one bound under that pattern.
  plat::Handler play;
  play.module = std::string(kRoom);
  play.op = "ClickPlay_" + name;
  plat_.input().SetHandler(kPlayButton, plat::Event::Release, std::move(play));

  const std::string& platform = plat_.device().platform;
  if (section == "music" && (platform == "ios" || platform == "android")) {
    // No saving music on phones and tablets.
    for (std::string_view obj : {kDownButtons, kPlayButton}) Show(s, obj, false);
    arrows(section, false);
  } else {
    // The group holds the achievements and collectables buttons: its input
    // comes back with it, or they would stay dead after the music section.
    Show(s, kDownButtons, true);
    Show(s, kPlayButton, true);
  }
}

void rm_extra::ClickPlay_gameplay() {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  h->cmn.PlayAudio("snd", kClickSound);
  // The bonus chapter opens only once the "std" progress is won. The check comes before any write,
  // so a refused click leaves the profile as it was.
  if (!rec::Get(progress::Common(plat_, "std"), rec::gamewin)) {
    h->cmn.DialogWindowShow("common", "extgame");
    return;
  }
  rec::Set(rec::Game(plat_), rec::currentprogress, "ext");
  // A reference into the profile, not a copy: the gamestart mark set through it lands in the
  // record itself. It is set on the first start only.
  Value& ext = progress::Common(plat_, "ext");
  if (!rec::Get(ext, rec::gamestart)) rec::Set(ext, rec::gamestart, true);
  skin_anim::SetCursor(plat_, "CURSOR_DEFAULT");
  // Cleared before the switch, since rooms choose their way out by it: rm_credits::Exit goes
  // straight to the main menu while it is true.
  h->cmn.is_inmenunow = false;
  h->cmn.LevelSwitch(rec::Get(ext, rec::chapter));
}

void rm_extra::ClickPlay_dialog(std::string_view kind) {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  h->cmn.PlayAudio("snd", kClickSound);
  h->cmn.DialogWindowShow("common", std::string(kind));
}

void rm_extra::ClickPlay_screensaver() { ClickPlay_dialog("setscr"); }
void rm_extra::ClickPlay_wallpaper() { ClickPlay_dialog("setwlp"); }
void rm_extra::ClickPlay_conceptart() { ClickPlay_dialog("savecart"); }
void rm_extra::ClickPlay_music() { ClickPlay_dialog("savemusic"); }

// --- browsing ----------------------------------------------------------------------------

void rm_extra::ClickArrow(std::string_view section, int dir) {
  const Browse* b = FindBrowse(section);
  Hubs* h = HubsOf(plat_);
  if (!b || !h) return;
  const std::string arrow = "spr_extra_arr_" + std::string(section) + (dir < 0 ? "_left" : "_right");
  // The counter keeps the old pick until ClikArrowBtn returns, so code called from there must take
  // the new pick as an argument, as ShowCard does.
  h->game.*(b->pick) = ClikArrowBtn(*b, dir, arrow);
}

// Needs a live hub, which ClickArrow has checked. The pick is held between 1 and the count and
// does not wrap. Example: concept art at 9 of 10, right arrow: the pick becomes 10, the picture
// "mini_concept_10", the text "10/10", the right arrow fades out and loses its input, and the left
// one is lit.
int rm_extra::ClikArrowBtn(const Browse& b, int dir, std::string_view sender) {
  int pick = HubsOf(plat_)->game.*(b.pick);
  if (dir > 0 && pick < b.count)
    ++pick;
  else if (dir < 0 && pick > 1)
    --pick;

  plat::Scene& s = plat_.scene();
  const std::string section(b.section);
  const std::string n = std::to_string(pick);
  // The screensaver section has no branch here; for it only the arrows, the pick object and the
  // counter text change.
  if (section == "wallpaper")
    s.SetResource("spr_extra_wallpaper_back", "assets/levels/menu/rm_extra/wallpaper/mini_wall_" + n);
  else if (section == "conceptart")
    s.SetResource("spr_extra_conceptart_back", "assets/levels/menu/rm_extra/concept_art/mini_concept_" + n);
  else if (section == "hop" || section == "minigame")
    ShowCard(section, pick, true);

  const std::string left = "spr_extra_arr_" + section + "_left";
  const std::string right = "spr_extra_arr_" + section + "_right";
  // With only two screensavers every press ends here, and the arrows take turns.
  if (pick == 1 || pick == b.count) {
    // The end of the list: the pressed arrow goes out and the other takes over.
    ArrowAnim(sender, 2);
    const std::string& other = pick == 1 ? right : left;
    const std::string& end = pick == 1 ? left : right;
    s.Set(other, plat::Prop::Alpha, 1);
    s.SetInput(other, true);
    s.SetInput(end, false);
  } else {
    ArrowAnim(sender, 1);
    for (const std::string& a : {left, right}) {
      // The pressed arrow's alpha is left to the blink just started, which ends at 1 by itself.
      if (a != sender) s.Set(a, plat::Prop::Alpha, 1);
      s.SetInput(a, true);
    }
  }

  // A picture object per pick is the scene data's to have or not.
  if (const std::string pick_object = std::string(b.prefix) + n; s.Exists(pick_object)) Show(s, pick_object, true);
  s.SetText("txt_extra_btnplay_" + section, n + "/" + std::to_string(b.count));
  return pick;
}

void rm_extra::ArrowAnim(std::string_view sender, int type) {
  if (Hubs* h = HubsOf(plat_)) h->cmn.PlayAudio("snd", kClickSound);
  plat::Animator& a = plat_.anim();
  // Type 1 blinks, out at 0.15 s and back at 0.3 s; any other type goes out and stays out. The
  // click sound of an arrow press is played here as well.
  if (type == 1)
    a.Start(sender, plat::Channel::Alpha, {{0, 0, {1.0}}, {kArrowBlink, 0, {0.0}}, {2 * kArrowBlink, 0, {1.0}}});
  else
    a.Start(sender, plat::Channel::Alpha, {{0, 0, {1.0}}, {kArrowBlink, 0, {0.0}}});
}

// --- music -------------------------------------------------------------------------------

void rm_extra::MusicRow(int n, bool playing) {
  plat::Scene& s = plat_.scene();
  const std::string i = std::to_string(n);
  const std::string pause = "spr_extra_music_pause_" + i;
  const std::string play = "spr_extra_music_play_" + i;
  // Play and pause are a pair: one is seen and takes input while the other is hidden and dead, so
  // a click can mean only one thing.
  s.Set(pause, plat::Prop::Alpha, playing ? 1 : 0);
  s.SetInput(pause, playing);
  s.Set(play, plat::Prop::Alpha, playing ? 0 : 1);
  s.SetInput(play, !playing);
  for (const std::string& glow : {"spr_extra_music_track_" + i + "_focus", "spr_extra_music_text_" + i + "_focus"}) {
    // A hover fade still running would go on writing over the alpha set next.
    plat_.anim().Stop(glow, plat::Channel::Alpha);
    s.Set(glow, plat::Prop::Alpha, playing ? 1 : 0);
  }
}

void rm_extra::StopSoundtracks(double fade) {
  // Stops every track by name, so nobody has to keep note of which one is sounding.
  for (int n = 1; n <= kTracks; ++n) plat_.sound().Stop(Track(n), fade);
}

void rm_extra::ClkMusicPlayPause(std::string_view sender) {
  Hubs* h = HubsOf(plat_);
  const int n = TrailingDigit(sender);
  if (!h || n < 1 || n > kTracks) return;
  h->cmn.PlayAudio("snd", kClickSound);
  h->cmn.StopAllMus();
  // Also a pause: "savemusic" saves the track last touched.
  h->game.num_track = n;
  // The sender's name picks the action: "_play_" starts the track, any other name with a valid
  // digit pauses it.
  if (sender.find("_play_") != std::string_view::npos) {
    for (int i = 1; i <= kTracks; ++i) MusicRow(i, false);
    // Must come before Play: it covers track n too and would fade out the music just started.
    StopSoundtracks(kTrackFade);
    MusicRow(n, true);
    plat_.sound().Play(plat::SoundChannel::Music, Track(n), true);
    return;
  }
  plat::Scene& s = plat_.scene();
  const std::string i = std::to_string(n);
  // Not MusicRow(n, false), which would also put out the row's glows: a paused track keeps them
  // and stays marked as the last one touched.
  s.Set("spr_extra_music_pause_" + i, plat::Prop::Alpha, 0);
  s.SetInput("spr_extra_music_pause_" + i, false);
  s.Set("spr_extra_music_play_" + i, plat::Prop::Alpha, 1);
  s.SetInput("spr_extra_music_play_" + i, true);
  plat_.sound().Stop(Track(n), kTrackFade);
}

// --- the achievements and collectables rooms -------------------------------------------------

void rm_extra::AchDown() {
  // Set before the room change is asked for, so that Close finds it and lets the soundtrack go on.
  if (auto* core = plat_.modules().Get<common_impl>("common_impl")) core->go_acievements = true;
  if (auto* shell = plat_.modules().Get<common>("common")) shell->MenuAchievements();
  if (Hubs* h = HubsOf(plat_)) h->cmn.PlayAudio("snd", kClickSound);
}

void rm_extra::BonusroomDown() {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  // Does not set go_acievements, so on this way out Close normally fades the soundtrack over half
  // a second.
  h->cmn.GotoRoom("rm_collectable");
  h->cmn.PlayAudio("snd", kClickSound);
}

}  // namespace game
