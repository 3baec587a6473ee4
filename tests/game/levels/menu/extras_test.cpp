// The extras room: its sections, the arrows at the ends of their lists, the
// thumbnails, the music player with the achievements and collectables rooms,
// the save dialogs' copies into the documents folder, the bonus chapter's
// start, and the platforms that leave a section out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "extras_fixture.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/menu/rm_achievements/rm_achievements.h"
#include "game/levels/menu/rm_menu/rm_menu.h"
#include "platform/desktop.h"
#include "platform/trace.h"

namespace {

using extratest::Room;
using game::rm_extra;
using plat::Value;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the real extras room through Room: a tap goes in, time is advanced so fades and room
// switches can end, and the outcome is read from the scene, the input, the sound, the hub's picks
// or the profile. Tests on the Extras fixture start inside the room, since SetUp enters it.
// ExtrasSave puts asset files in place before that entry, because its dialogs copy them. The bonus
// chapter and platform tests build their own Room instead, as a module or a device option has to
// be set before Enter runs. Tables of cases mostly run within one room, so a case also starts from
// what the case before it left.
const std::vector<std::string> kSections(rm_extra::kSections.begin(), rm_extra::kSections.end());

class Extras : public ::testing::Test {
 protected:
  // Enter holds ASSERT checks, which end only Enter itself; gtest then skips the test body, so a
  // test does not go on outside the room.
  void SetUp() override { r_.Enter(); }
  // gtest builds a new fixture object for each test, so this Room is new as well.
  Room r_;
};

TEST_F(Extras, EachSectionShowsItsOwnPanelAndBindsTheActionButton) {
  struct Case {
    std::string section;
    // Whether an arrow group exists for the section; music and gameplay have nothing to browse.
    bool arrows;
  };
  // The sections are opened one after another in the same room, so each step also shows that the
  // panel opened before it went out.
  for (const Case& c : std::vector<Case>{{"screensaver", true},
                                         {"wallpaper", true},
                                         {"conceptart", true},
                                         {"music", false},
                                         {"hop", true},
                                         {"minigame", true},
                                         {"gameplay", false}}) {
    SCOPED_TRACE(c.section);
    r_.Section(c.section);
    // For each chosen section one panel must be lit and the rest dark. Shown asks for visible,
    // active and an alpha of exactly 1, so a panel still fading after Section's 0.5 s fails the
    // check for the chosen one.
    for (const std::string& s : kSections) {
      const bool chosen = s == c.section;
      EXPECT_EQ(r_.Shown("obj_extra_" + s), chosen) << s;
      EXPECT_EQ(r_.S().InputOn("obj_extra_" + s), chosen) << s;
      EXPECT_EQ(r_.Shown("spr_extra_" + s + "_sel_btn"), chosen) << s;
      // Guarded, so that the test does not ask the scene for arrow groups that music and gameplay
      // lack; the seams checked at the end must stay empty.
      if (r_.S().Exists("obj_extra_arr_" + s)) {
        EXPECT_EQ(r_.Shown("obj_extra_arr_" + s), chosen) << s;
      }
    }
    EXPECT_EQ(r_.S().Exists("obj_extra_arr_" + c.section), c.arrows);
    // One action button serves the sections: choosing one rebinds its release handler to an
    // operation named after the section, for example "ClickPlay_hop". This is why Room::Play
    // releases the button instead of clicking it.
    EXPECT_EQ(r_.P().input().GetHandler(rm_extra::kPlayButton, plat::Event::Release).op, "ClickPlay_" + c.section);
    EXPECT_TRUE(r_.Live(rm_extra::kPlayButton));
    EXPECT_TRUE(r_.Live(rm_extra::kDownButtons));
  }
  // Only the sections that browse have arrows: the others ask for none.
  EXPECT_THAT(r_.P().trace().Seams(), IsEmpty());
}

TEST_F(Extras, ArrowsStopAtTheEndsOfTheirLists) {
  struct Case {
    std::string section;
    int count;
    // A pointer to the hub's int field for this section, so the same steps can read a different
    // pick per case through r_.G().*c.pick.
    int game::GameHub::*pick;
    std::string picture;  // the thumbnail object, "" when the section shows none
    std::string path;     // its picture, followed by the pick
  };
  // The lengths matter to the steps below: with 2 screensavers the second card is already the
  // last, while the longer lists have cards in the middle where both arrows work.
  const std::vector<Case> cases = {
      {"wallpaper", 10, &game::GameHub::wallp_scr, "spr_extra_wallpaper_back",
       "assets/levels/menu/rm_extra/wallpaper/mini_wall_"},
      {"conceptart", 10, &game::GameHub::cart_scr, "spr_extra_conceptart_back",
       "assets/levels/menu/rm_extra/concept_art/mini_concept_"},
      {"screensaver", 2, &game::GameHub::screen_scr, "", ""},
      {"hop", 15, &game::GameHub::hop_scr, "", ""},
      {"minigame", 13, &game::GameHub::minigame_scr, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    r_.Section(c.section);
    const std::string left = "spr_extra_arr_" + c.section + "_left";
    const std::string right = "spr_extra_arr_" + c.section + "_right";
    const std::string counter = "txt_extra_btnplay_" + c.section;
    const std::string n = std::to_string(c.count);
    EXPECT_EQ(r_.H().Text(counter), "1/" + n);
    // Live asks the input and not the picture, so an arrow at the end of its list must really
    // refuse taps.
    EXPECT_FALSE(r_.Live(left)) << "nothing left of the first";

    ASSERT_TRUE(r_.H().Click(right));
    r_.H().Advance(0.5);
    EXPECT_EQ(r_.G().*c.pick, 2);
    EXPECT_EQ(r_.H().Text(counter), "2/" + n);
    // On card 2 of 2 the right arrow is already dead, so asking for both arrows makes sense only
    // in longer lists.
    if (c.count > 2) {
      EXPECT_TRUE(r_.Live(left) && r_.Live(right));
      EXPECT_EQ(r_.S().Get(left, plat::Prop::Alpha), 1);
      EXPECT_EQ(r_.S().Get(right, plat::Prop::Alpha), 1) << "blinked back";
    }
    // The picture's name is the path followed by the pick, so card 2 of the wallpapers shows
    // ".../mini_wall_2".
    if (!c.picture.empty()) {
      EXPECT_EQ(r_.S().GetResource(c.picture), c.path + "2");
    }

    // The pick is 2 here, so this clicks count - 2 times: for 10 wallpapers i runs from 3 to 10,
    // eight clicks that end on card 10. For 2 screensavers the loop does not run. The test
    // advances no time between clicks, so the arrow has to take them back to back.
    for (int i = 3; i <= c.count; ++i) ASSERT_TRUE(r_.H().Click(right)) << i;
    r_.H().Advance(0.5);
    EXPECT_EQ(r_.G().*c.pick, c.count);
    EXPECT_EQ(r_.H().Text(counter), n + "/" + n);
    EXPECT_FALSE(r_.Live(right)) << "no wrap";
    EXPECT_EQ(r_.S().Get(right, plat::Prop::Alpha), 0);
    EXPECT_TRUE(r_.Live(left));
    if (!c.picture.empty()) {
      EXPECT_EQ(r_.S().GetResource(c.picture), c.path + n);
    }
    // A call the arrow cannot make any more leaves the pick in range.
    r_.F().Run([&] { r_.Extra().Call("ClickRight_" + c.section); });
    EXPECT_EQ(r_.G().*c.pick, c.count);

    // The way back takes count - 1 clicks, nine for a list of 10, and ends on card 1 with the
    // arrows' states swapped.
    for (int i = c.count; i > 1; --i) ASSERT_TRUE(r_.H().Click(left)) << i;
    r_.H().Advance(0.5);
    EXPECT_EQ(r_.G().*c.pick, 1);
    EXPECT_EQ(r_.H().Text(counter), "1/" + n);
    EXPECT_FALSE(r_.Live(left));
    EXPECT_TRUE(r_.Live(right));
  }
  // The room holds no picture object per pick, and asks for none.
  EXPECT_THAT(r_.P().trace().Seams(), IsEmpty());
}

// --- music -----------------------------------------------------------------------------------

TEST_F(Extras, TheRoomPlaysSoundtrackThreeAndThePlayerSwitchesAndPauses) {
  // Checked before the music section is opened: entering the room starts the track, and RowPlaying
  // reads the row's own objects, not whether their panel is shown.
  EXPECT_THAT(r_.TracksPlaying(), ElementsAre(3));
  EXPECT_EQ(r_.G().num_track, 3);
  EXPECT_TRUE(r_.RowPlaying(3));
  r_.Section("music");

  ASSERT_TRUE(r_.H().Click("spr_extra_music_play_5"));
  // TracksPlaying asks every track from 1 to kTracks, so a list holding just 5 also proves that
  // track 3 was stopped.
  EXPECT_THAT(r_.TracksPlaying(), ElementsAre(5));
  EXPECT_EQ(r_.G().num_track, 5);
  EXPECT_TRUE(r_.RowPlaying(5));
  // RowPlaying is false as soon as one of its six conditions fails.
  for (int n : {1, 2, 3, 4}) EXPECT_FALSE(r_.RowPlaying(n)) << n;

  ASSERT_TRUE(r_.H().Click("spr_extra_music_pause_5"));
  EXPECT_THAT(r_.TracksPlaying(), IsEmpty());
  // After a pause the row is in a mixed state, play button back but glow still lit, so its parts
  // are checked one by one instead of through RowPlaying.
  EXPECT_TRUE(r_.Live("spr_extra_music_play_5"));
  EXPECT_FALSE(r_.Live("spr_extra_music_pause_5"));
  EXPECT_EQ(r_.S().Get("spr_extra_music_track_5_focus", plat::Prop::Alpha), 1) << "the glow stays lit";
  EXPECT_EQ(r_.G().num_track, 5) << "the paused track is the one to save";
}

// A row's buttons are told apart in words by the track their row shows.
TEST_F(Extras, EachMusicRowsButtonsNameTheTrackOfTheirRow) {
  r_.Section("music");
  for (int n = 1; n <= 5; ++n) {
    const std::string i = std::to_string(n);
    const std::string track = r_.S().ShownText("txt_extra_music_track_" + i);
    // Without this an empty track text would make the expected labels just "play " and "pause ",
    // and rows without a name could pass.
    ASSERT_FALSE(track.empty()) << n;
    EXPECT_EQ(r_.P().strings().Get("lbl_spr_extra_music_play_" + i), "play " + track);
    EXPECT_EQ(r_.P().strings().Get("lbl_spr_extra_music_pause_" + i), "pause " + track);
  }
}

TEST_F(Extras, TheAchievementsRoomKeepsTheTrackTheCollectablesRoomStopsIt) {
  r_.Section("music");
  ASSERT_TRUE(r_.H().Click("spr_extra_music_play_2"));
  ASSERT_TRUE(r_.H().Click("obj_extra_btn_ach"));
  r_.H().Advance(2);
  ASSERT_EQ(r_.F().OnScreen(), "rm_achievements");
  EXPECT_THAT(r_.TracksPlaying(), ElementsAre(2)) << "plays through the achievements room";
  // The achievements room's own way back.
  r_.F().Run([&] { r_.P().modules().Call("rm_achievements", "Exit"); });
  r_.H().Advance(2);
  ASSERT_EQ(r_.F().OnScreen(), "rm_extra");
  // A plain entry starts track 3, so finding track 2 alone shows that the return left the music as
  // it was.
  EXPECT_THAT(r_.TracksPlaying(), ElementsAre(2)) << "not restarted";
  EXPECT_FALSE(r_.P().modules().Get<game::rm_achievements>("rm_achievements")->in_rm_acievements);
  EXPECT_TRUE(r_.RowPlaying(3)) << "row 3 shows as playing on every entry";

  ASSERT_TRUE(r_.H().Click("obj_extra_btn_bonusroom"));
  r_.H().Advance(2);
  ASSERT_EQ(r_.F().OnScreen(), "rm_collectable");
  EXPECT_THAT(r_.TracksPlaying(), IsEmpty());
  // Goes straight to the room, with no stop at the main menu in between, and this entry starts
  // track 3 again because the collectables room had stopped the music.
  r_.Visit("rm_extra");
  EXPECT_THAT(r_.TracksPlaying(), ElementsAre(3));
}

TEST_F(Extras, TheRoomStopsTheMainThemeAndTheMainMenuRestartsIt) {
  const std::string theme(game::rm_menu::kMainTheme);
  // Held across the room switches below, so the test relies on the menu's module object staying
  // the same while the rooms change.
  auto* menu_room = r_.P().modules().Get<game::rm_menu>("rm_menu");
  EXPECT_FALSE(r_.P().sound().IsPlaying(theme));
  // The sound and the flag are checked apart: the main menu goes by the flag when it decides
  // whether to start its theme again.
  EXPECT_FALSE(menu_room->playing_main_theme);
  EXPECT_THAT(r_.TracksPlaying(), ElementsAre(3));
  EXPECT_EQ(r_.Profile()["isinextra"], 1);

  ASSERT_TRUE(r_.H().Click("obj_extra_btn_back"));
  r_.H().Advance(2);
  EXPECT_EQ(r_.F().OnScreen(), "rm_menu");
  EXPECT_EQ(r_.Profile()["isinextra"], 0);
  EXPECT_THAT(r_.TracksPlaying(), IsEmpty());
  EXPECT_TRUE(r_.P().sound().IsPlaying(theme));

  // A second entry, now against a theme that the main menu itself has restarted.
  r_.Visit("rm_extra");
  EXPECT_FALSE(r_.P().sound().IsPlaying(theme));
  EXPECT_FALSE(menu_room->playing_main_theme);
}

// --- the save dialogs --------------------------------------------------------------------------

class ExtrasSave : public Extras {
 protected:
  // Writes 25 files, as many per kind as the room offers: 10 wallpapers, 10 concept arts and 5
  // tracks. Only the tracks carry an extension. The base SetUp comes last, so the files exist when
  // the room is entered.
  void SetUp() override {
    for (int n = 1; n <= 10; ++n) {
      Write("levels/menu/rm_extra/wallpaper/wall_" + std::to_string(n));
      Write("levels/menu/rm_extra/concept_art/concept_" + std::to_string(n));
    }
    for (int n = 1; n <= 5; ++n) Write("levels/menu/rm_extra/music/soundtrack_" + std::to_string(n) + ".mp3");
    Extras::SetUp();
  }
  // Each file holds its own path, so a copy of the wrong file under the right name would be
  // noticed.
  void Write(const std::string& path) { r_.H().WriteAssetText(path, "file " + path); }
  // The files in the documents folder, by name, each with what it holds.
  std::vector<std::string> Documents() {
    std::vector<std::string> out;
    const auto& dir = r_.P().desktop().DocumentsFolder();
    // The folder may not exist before the first copy, and a directory_iterator on a missing folder
    // throws; no folder counts as no files.
    if (!std::filesystem::exists(dir)) return out;
    // The iterator promises no order, which does not matter while the tests expect at most one
    // file; more would need sorting first.
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
      std::ifstream in(e.path());
      std::stringstream body;
      body << in.rdbuf();
      out.push_back(e.path().filename().string() + ": " + body.str());
    }
    return out;
  }
};

TEST_F(ExtrasSave, YesCopiesExactlyTheChosenFileUnderItsOwnName) {
  struct Case {
    std::string section, dialog;
    std::vector<std::string> clicks;  // before the action button
    std::string file;
  };
  const std::vector<Case> cases = {
      {"wallpaper", "setwlp", {"spr_extra_arr_wallpaper_right", "spr_extra_arr_wallpaper_right"}, "wallpaper/wall_3"},
      {"conceptart", "savecart", {"spr_extra_arr_conceptart_right"}, "concept_art/concept_2"},
      // The paused track is the one saved.
      {"music", "savemusic", {"spr_extra_music_play_4", "spr_extra_music_pause_4"}, "music/soundtrack_4.mp3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    // Removes the copy made by the case before, so that the exact list below holds this case's
    // file alone. A folder that does not exist is no error here.
    std::filesystem::remove_all(r_.P().desktop().DocumentsFolder());
    r_.Section(c.section);
    // The clicks set the pick: two steps right from wallpaper 1 give wall_3, one step from concept
    // art 1 gives concept_2.
    for (const std::string& click : c.clicks) {
      ASSERT_TRUE(r_.H().Click(click)) << click;
      r_.H().Advance(0.5);
    }
    ASSERT_TRUE(r_.Play());
    ASSERT_EQ(r_.Message(), c.dialog);
    // The right button declines and the left one confirms. Declining first also shows that the
    // action button can open the same dialog again.
    ASSERT_TRUE(r_.DialogButton("right"));
    EXPECT_THAT(Documents(), IsEmpty()) << "no copies nothing";
    ASSERT_TRUE(r_.Play());
    ASSERT_TRUE(r_.DialogButton("left"));
    // For "wallpaper/wall_3" the name is "wall_3", so the one entry expected is "wall_3: file
    // levels/menu/rm_extra/wallpaper/wall_3".
    const std::string name = std::filesystem::path(c.file).filename().string();
    EXPECT_THAT(Documents(), ElementsAre(name + ": file levels/menu/rm_extra/" + c.file));
    EXPECT_EQ(r_.Message(), "") << "closed";
  }
}

TEST_F(ExtrasSave, APickOutOfRangeCopiesNothing) {
  struct Case {
    std::string dialog;
    int game::GameHub::*pick;
    int value;
  };
  // Values on both sides of the ranges: 11 is past 10 wallpapers, 0 lies before concept art 1, and
  // 6 and -1 lie outside tracks 1 to 5.
  for (const Case& c : std::vector<Case>{{"setwlp", &game::GameHub::wallp_scr, 11},
                                         {"savecart", &game::GameHub::cart_scr, 0},
                                         {"savemusic", &game::GameHub::num_track, 6},
                                         {"savemusic", &game::GameHub::num_track, -1}}) {
    SCOPED_TRACE(c.dialog + " " + std::to_string(c.value));
    // Written straight into the hub and followed by opening the dialog by name, because the arrows
    // stop at the ends of their lists and would not produce such a pick.
    r_.G().*c.pick = c.value;
    r_.F().Run([&] { r_.F().Common().DialogWindowShow("common", c.dialog); });
    r_.H().Advance(1);
    ASSERT_TRUE(r_.DialogButton("left"));
    EXPECT_THAT(Documents(), IsEmpty());
    // The value is part of the trace text, as in "11 is no extra: nothing copied", which ties the
    // line to its case. The dialog must still close afterwards.
    EXPECT_TRUE(r_.H().TraceHas(std::to_string(c.value) + " is no extra: nothing copied"));
    EXPECT_EQ(r_.Message(), "");
  }
}

// --- the bonus chapter -------------------------------------------------------------------------

std::vector<std::string>& Started() {
  // Static, because the module system creates the chapter and the test has no object of its own to
  // read from. It outlives a test, so a test clears it before use.
  static std::vector<std::string> log;
  return log;
}

// The bonus chapter's place, noting what it was started with.
class BonusChapter : public game::ChapterModule {
 public:
  using ChapterModule::ChapterModule;
  // The parameter is kept as text, so a start without one is logged as "level4 null".
  void Start(const Value& param) override { Started().push_back("level4 " + plat::DumpSafe(param)); }
};

TEST(ExtrasBonusChapter, RefusedBeforeTheStoryIsWonAndStartedAfter) {
  Room r;
  // Registered before the room is entered, so that starting the chapter reaches this class.
  r.H().Register<BonusChapter>("assets/levels/level4/mod_level4", "level4");
  Started().clear();
  r.Enter();
  r.Section("gameplay");
  ASSERT_TRUE(r.Play());
  EXPECT_EQ(r.Message(), "extgame");
  // The refusal must change nothing: no start logged, the progress still "std" and the bonus
  // chapter not marked as begun.
  ASSERT_TRUE(r.DialogButton("center"));
  EXPECT_THAT(Started(), IsEmpty());
  EXPECT_EQ(r.Profile()["currentprogress"], "std");
  EXPECT_FALSE(plat::Flag(r.Profile()["progress"]["ext"]["common"]["gamestart"]));

  // The gameplay section is still chosen, so the same button now starts the chapter at once, with
  // no dialog to answer.
  r.Profile()["progress"]["std"]["common"]["gamewin"] = true;
  ASSERT_TRUE(r.Play());
  EXPECT_THAT(Started(), ElementsAre("level4 null"));
  EXPECT_EQ(r.Profile()["currentprogress"], "ext");
  EXPECT_TRUE(plat::Flag(r.Profile()["progress"]["ext"]["common"]["gamestart"]));
  // The room's module is gone after the start, so r.Extra() must not be used from here on; the
  // profile is reached through the platform and can still be read.
  EXPECT_EQ(r.P().modules().Find("rm_extra"), nullptr) << "a fresh start of the shell";
}

// --- platforms ------------------------------------------------------------------------------------

TEST(ExtrasPlatforms, MacLeavesTheScreensaverOut) {
  menutest::Options o;
  // The platform has to be in the options before the Room is built from them.
  o.device.platform = "mac";
  Room r(o);
  r.Enter();
  EXPECT_FALSE(r.S().Visible("obj_extra_btn_screensaver"));
  EXPECT_FALSE(r.S().Visible("spr_extra_btn_screensaver_focus"));
  // Click reports false when the button cannot be tapped; the wallpaper button next shows that the
  // remaining sections still work.
  EXPECT_FALSE(r.H().Click("obj_extra_btn_screensaver"));
  EXPECT_TRUE(r.H().Click("obj_extra_btn_wallpaper"));
}

// On phones and tablets the music cannot be saved; the buttons below come
// back with every other section, input and all.
TEST(ExtrasPlatforms, PhonesHideTheSaveOfMusicOnlyWhileItIsShown) {
  for (const char* platform : {"android", "ios"}) {
    SCOPED_TRACE(platform);
    menutest::Options o;
    o.device.platform = platform;
    // One case is a tablet and the other is not, so both kinds of device are covered.
    o.device.tablet = std::string(platform) == "ios";
    Room r(o);
    r.Enter();
    r.Section("music");
    // Opening music takes away both the action button and the group of lower buttons, and the
    // achievements button stops taking input along with its group.
    EXPECT_FALSE(r.Shown(rm_extra::kPlayButton));
    EXPECT_FALSE(r.Live(rm_extra::kPlayButton));
    EXPECT_FALSE(r.Shown(rm_extra::kDownButtons));
    EXPECT_FALSE(r.Live("obj_extra_btn_ach"));
    r.Section("wallpaper");
    EXPECT_TRUE(r.Shown(rm_extra::kDownButtons));
    EXPECT_TRUE(r.Shown(rm_extra::kPlayButton));
    EXPECT_TRUE(r.Live("obj_extra_btn_ach"));
    EXPECT_TRUE(r.Live("obj_extra_btn_bonusroom"));
    // A real click at the end, since a button can look restored and still not react.
    EXPECT_TRUE(r.H().Click("obj_extra_btn_ach"));
  }
}

}  // namespace
