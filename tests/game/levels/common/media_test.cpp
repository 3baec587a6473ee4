// The gameplay core's media in the test chapter: the five sound channels,
// the ambient loops, the music and its rotation (every stream stays
// stoppable, also those started with dont_stop_mus), full-screen videos with
// their ends and skips, and cut scenes with their subtitle timers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/shared/interface/int_dialog_video.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"
#include "platform/sound.h"
#include "platform/video.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using plat::SoundChannel;

// One 60 Hz tick. Tests add it to a deadline, or stop short of the deadline and then cross it, so
// that rounding in the summed times cannot decide whether a timer has fired.
constexpr double kFrame = 1.0 / 60;
const std::string kVideoObject = "vid_fullscreen_video";
const std::string kSkip = "obj_int_dialog_video_skip";
const std::string kSubtitle = "txt_int_dialog_video_subtitle";
const std::string kStory = "assets/test/vid_story";      // 10 s
const std::string kShort = "assets/test/vid_short";      // 1 s
const std::string kCutScene = "assets/test/anm_story";   // 20 s
const std::string kVidMus = "assets/test/aud_story_mus"; // 60 s
const std::string kVoice = "assets/test/aud_story_voc";  // 5 s
const std::string kTheme = "assets/levels/common/audio/aud_ho_music_theme";
const std::string kDialogTheme = "assets/levels/common/audio/aud_dialog_theme_mus";
const std::string kEnvA = "assets/test/aud_a_env";
const std::string kEnvB = "assets/test/aud_b_env";

// Fixture for the whole suite. A test starts media through Run, moves the clock with H().Advance,
// then reads the result from the sound channels, the sound log, the scene and the core's own
// records. Nothing here waits in real time, so a 150 s rotation step costs only simulated time.
class Media : public ::testing::Test {
 protected:
  void SetUp() override {
    // The media table with this test's own lengths.
    plat::Value media;
    // The existing table is read first and then extended, so entries for other media survive the
    // rewrite. WriteAsset comes before Start so that the chapter starts with these lengths in
    // place.
    std::ifstream(H().Assets() / "media.json") >> media;
    media[kStory] = 10;
    media[kShort] = 1;
    // An animation's entry is an object, not a bare number of seconds: 500 frames in 20 s makes 25
    // frames a second.
    media[kCutScene] = plat::Value{{"seconds", 20}, {"frames", 500}};
    media[kVidMus] = 60;
    media[kVoice] = 5;
    H().WriteAsset("media.json", media);
    H().Start("testchapter");
    H().Advance(1);
    f_.Run([&] {
      M().WidgetAdd(game::InterfaceWidget_DialogVideo, 300);
      M().WidgetAdd(game::InterfaceWidget_BlackBarText, 200);
    });
    // Assigns and checks in one step. A fatal failure in SetUp keeps the test body from running,
    // so C() is not reached with a null core_.
    ASSERT_NE(core_ = f_.P().modules().Get<game::common_impl>("common_impl"), nullptr);
    // Silence first, then clear the log: this drops whatever the start-up and StopAll wrote, and
    // Logged answers only for what the test itself causes.
    Snd().StopAll();
    Snd().ClearLog();
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  plat::Sound& Snd() { return f_.P().sound(); }
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  game::common_impl& C() { return *core_; }
  game::CmnHub& Cmn() { return game::HubsOf(f_.P())->cmn; }
  template <class F>
  void Run(F&& f) {
    f_.Run(std::forward<F>(f));
  }

  // Paths playing on a channel, in start order.
  std::vector<std::string> On(SoundChannel c) {
    // Copies the paths into strings, so the result stays usable after the sounds have stopped.
    std::vector<std::string> out;
    for (const plat::SoundInfo* s : Snd().OnChannel(c)) out.push_back(s->path);
    return out;
  }
  // Searches all channels for an exact path and gives nullptr when it is not playing, which lets
  // tests use the result as a yes or no. The sound system owns the entry, so the tests read it
  // before moving the clock on.
  const plat::SoundInfo* Playing(std::string_view path) {
    for (const plat::SoundInfo* s : Snd().Playing())
      if (s->path == path) return s;
    return nullptr;
  }
  // The rotation track playing now (0 when none).
  int Track() {
    // Returns the lowest number that matches and would not reveal a second rotation track playing
    // beside it; a test that cares also checks the size of the Music channel.
    for (int n = 1; n <= 8; ++n)
      if (Playing(game::common_impl::TrackPath(n))) return n;
    return 0;
  }
  bool Logged(std::string_view line) {
    // Compares whole lines, so a wrong channel or fade-out time in the text counts as not logged.
    const auto& log = Snd().Log();
    return std::find(log.begin(), log.end(), line) != log.end();
  }
  bool SkipClickable() { return f_.P().input().TakesInput(kSkip); }
  // Gives the name of the object the dialog is holding, or nullopt once the dialog is free again.
  const std::optional<std::string>& DialogHolds() {
    return f_.P().modules().Get<game::int_dialog_video>("int_dialog_video")->GetDialogVideoActive();
  }

  testchapter::Fixture f_;
  // Not owned: the module belongs to the platform inside f_, and SetUp fills this in after the
  // chapter has started.
  game::common_impl* core_ = nullptr;
};

// --- sound channels --------------------------------------------------------------------

TEST_F(Media, EachChannelPlaysAndRecordsByItsOwnRule) {
  struct Case {
    std::string type;
    SoundChannel channel;
    bool loop;
    double fade_in;
    bool streamed;
  };
  // Expected defaults for each type when only type and path are given. The music of a video
  // differs from ordinary music in three ways: it plays on the Effects channel, has no fade-in and
  // is streamed.
  const std::vector<Case> cases = {
      {"snd", SoundChannel::Effects, false, 0.1, false},
      {"env", SoundChannel::Environment, true, 0, false},
      {"mus", SoundChannel::Music, false, 2, false},
      {"vid_mus", SoundChannel::Effects, false, 0, true},
      {"voc", SoundChannel::Voice, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const std::string path = "assets/test/aud_" + c.type;
    // Each sound is checked right after it starts, before the next row runs, because vid_mus
    // without dont_stop_mus stops the music that the row before it started.
    Run([&] { Cmn().PlayAudio(c.type, path); });
    const plat::SoundInfo* s = Playing(path);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->channel, c.channel);
    EXPECT_EQ(s->loop, c.loop);
    EXPECT_DOUBLE_EQ(s->fade_in, c.fade_in);
    EXPECT_EQ(s->streamed, c.streamed);
  }
  // Ambient loops are recorded by path in a map, while the voice record holds a single path, that
  // of the latest line.
  EXPECT_EQ(C().audio.env.size(), 1u);
  EXPECT_EQ(C().audio.voc, "assets/test/aud_voc");

  Run([&] { Cmn().PlayAudio("mus", kTheme, 1); });
  EXPECT_TRUE(Playing(kTheme)->loop) << "need_loop makes the music loop";
  Run([&] { Cmn().PlayAudio("voc", kVoice); });
  EXPECT_TRUE(Playing("assets/test/aud_voc")) << "a new voice line leaves the last one alone";
  // The record moves on to the new line although the older one is still sounding, so only the
  // newest voice can be found through audio.voc.
  EXPECT_EQ(C().audio.voc, kVoice);

  // Counted before the call, since several sounds from the earlier steps are still playing.
  const std::size_t before = Snd().Playing().size();
  Run([&] { Cmn().PlayAudio("sfx", "assets/test/aud_other"); });
  EXPECT_EQ(Snd().Playing().size(), before) << "an unknown type plays nothing";
}

TEST_F(Media, AmbientLoopsStartOnceStopAllButOneAndPauseAndResume) {
  Run([&] {
    Cmn().PlayAudio("env", kEnvA);
    Cmn().PlayAudio("env", kEnvA);
    Cmn().PlayAudio("env", kEnvB);
  });
  EXPECT_THAT(On(SoundChannel::Environment), ElementsAre(kEnvA, kEnvB)) << "a recorded loop is not started twice";

  // A room's PreOpen: its own loop runs on, every other stops.
  Run([&] { Cmn().StopAllEnv(kEnvA); });
  EXPECT_THAT(On(SoundChannel::Environment), ElementsAre(kEnvA));
  EXPECT_TRUE(Logged("[sound] stop " + kEnvB + " on env, fade-out 2 s"));
  EXPECT_EQ(C().audio.env.count(kEnvA), 1u);
  EXPECT_EQ(C().audio.env.count(kEnvB), 0u);

  // Pausing silences the loop but keeps its entry, with the value 0 in place of 1. That entry is
  // what blocks the env call below and what tells UnPauseAllEnv which loops to bring back.
  Run([&] { Cmn().PauseAllEnv(); });
  EXPECT_THAT(On(SoundChannel::Environment), IsEmpty());
  EXPECT_EQ(C().audio.env.at(kEnvA), 0);
  Run([&] { Cmn().PlayAudio("env", kEnvA); });
  EXPECT_THAT(On(SoundChannel::Environment), IsEmpty()) << "a paused loop does not start again by env";
  Run([&] { Cmn().UnPauseAllEnv(); });
  EXPECT_THAT(On(SoundChannel::Environment), ElementsAre(kEnvA));
  EXPECT_EQ(C().audio.env.at(kEnvA), 1);
  EXPECT_TRUE(Playing(kEnvA)->loop);

  // A room that stopped its loop itself erases the entry: env plays it again.
  Snd().Stop(kEnvA);
  // The erase is essential: PlayAudio decides by the record, not by what is audible, so a loop
  // stopped directly would otherwise stay silent.
  C().audio.env.erase(kEnvA);
  Run([&] { Cmn().PlayAudio("env", kEnvA); });
  EXPECT_THAT(On(SoundChannel::Environment), ElementsAre(kEnvA));
}

TEST_F(Media, AStoryTrackHandsBackToTheRotationAfterItsTimeAThemeNever) {
  // The arguments after the path are need_loop, dont_stop_mus and the seconds until the rotation
  // returns. The two advances land at 17.9 s, where the track must still play, and one frame past
  // 18 s, where it must be gone.
  Run([&] { Cmn().PlayAudio("mus", kDialogTheme, 0, false, 18.0); });
  H().Advance(18 - 0.1);
  EXPECT_THAT(On(SoundChannel::Music), ElementsAre(kDialogTheme));
  H().Advance(0.1 + kFrame);
  EXPECT_NE(Track(), 0) << "the rotation is back";
  EXPECT_FALSE(Playing(kDialogTheme));

  Run([&] { Cmn().PlayAudio("mus", kTheme, 1); });
  EXPECT_THAT(On(SoundChannel::Music), ElementsAre(kTheme)) << "the rotation track went out";
  // Far more than two rotation steps of 150 s, so a timer left running would have replaced the
  // theme by now.
  H().Advance(400);
  EXPECT_THAT(On(SoundChannel::Music), ElementsAre(kTheme)) << "a looping theme stops the rotation timer";

  // Without a time a story track lasts the rotation's 150 s.
  Run([&] { Cmn().PlayAudio("mus", kDialogTheme); });
  H().Advance(150 - 0.1);
  EXPECT_EQ(Track(), 0);
  H().Advance(0.1 + kFrame);
  EXPECT_NE(Track(), 0);
}

TEST_F(Media, EveryMusicStreamStaysStoppableAlsoWithDontStopMus) {
  // A story track, then a video's music beside it, then a second track over both.
  Run([&] {
    // The last two calls pass dont_stop_mus, so three streams overlap. A core that remembered only
    // the latest one would leave the others running after StopAllMus.
    Cmn().PlayAudio("mus", kDialogTheme, 0, false, 18.0);
    Cmn().PlayAudio("vid_mus", kVidMus, 0, true);
    Cmn().PlayAudio("mus", kTheme, 1, true);
  });
  EXPECT_TRUE(Playing(kDialogTheme));
  EXPECT_TRUE(Playing(kVidMus));
  EXPECT_TRUE(Playing(kTheme));
  Run([&] { Cmn().StopAllMus(); });
  EXPECT_FALSE(Playing(kDialogTheme));
  EXPECT_FALSE(Playing(kVidMus));
  EXPECT_FALSE(Playing(kTheme));
  // The video music is stopped on the Effects channel, written as snd in the log, so stopping the
  // Music channel alone would miss it.
  EXPECT_TRUE(Logged("[sound] stop " + kVidMus + " on snd, fade-out 2 s"));

  // The rotation's return stops the story track and the video music alike.
  Run([&] {
    Cmn().PlayAudio("mus", kDialogTheme, 0, false, 18.0);
    Cmn().PlayAudio("vid_mus", kVidMus, 0, true);
  });
  H().Advance(18 + kFrame);
  EXPECT_FALSE(Playing(kDialogTheme));
  EXPECT_FALSE(Playing(kVidMus));
  EXPECT_NE(Track(), 0);
  // Exactly one stream: the new rotation track, with nothing left over beneath it.
  EXPECT_EQ(On(SoundChannel::Music).size(), 1u);

  // Without dont_stop_mus the video's music takes over and stops the timer.
  Run([&] { Cmn().PlayAudio("vid_mus", kVidMus); });
  EXPECT_EQ(Track(), 0);
  H().Advance(200);
  EXPECT_EQ(Track(), 0) << "the rotation timer went with the music";
}

TEST_F(Media, StopAllMusWithNoTimerKeepsTheRotationComing) {
  Run([&] { C().PlayBackgroundMusic(); });
  const int first = Track();
  ASSERT_NE(first, 0);
  // The argument true leaves the rotation timer alone: the current track stops at once, and the
  // next one comes when the 150 s that began with PlayBackgroundMusic are over.
  Run([&] { Cmn().StopAllMus(true); });
  EXPECT_EQ(Track(), 0);
  H().Advance(150 + kFrame);
  EXPECT_NE(Track(), 0) << "the timer ran on";
}

TEST_F(Media, TheRotationPlaysEachTrackOnceACycleAndTrackFourJoinsLater) {
  // Notes the current track before each step, so play(n) returns n tracks and leaves the one after
  // them playing. The extra frame in each step adds up to only 7/60 s, about 0.12 s, over seven
  // calls, too little to skip a track.
  const auto play = [&](int calls) {
    std::vector<int> tracks;
    for (int i = 0; i < calls; ++i) {
      tracks.push_back(Track());
      H().Advance(150 + kFrame);
    }
    return tracks;
  };
  Run([&] { C().PlayBackgroundMusic(); });
  const plat::SoundInfo* first = Playing(game::common_impl::TrackPath(Track()));
  ASSERT_NE(first, nullptr);
  EXPECT_DOUBLE_EQ(first->fade_in, 2);
  EXPECT_FALSE(first->loop);
  // The order within a cycle is random, so the tracks are sorted before comparing. Seven steps
  // must give each number from 1 to 8 once, except 4, which has not been added yet.
  std::vector<int> cycle = play(7);
  std::sort(cycle.begin(), cycle.end());
  EXPECT_THAT(cycle, ElementsAre(1, 2, 3, 5, 6, 7, 8));
  EXPECT_NE(Track(), 0) << "the eighth track comes from the refilled list";

  // Added while it is the current music: only from the next refill on. Six
  // tracks are left of this cycle.
  Run([&] {
    // Track 4 plays here as an ordinary looping theme. PlayBackgroundMusic then replaces it with
    // the next track of the cycle already under way, whose first track was the eighth one heard
    // above.
    Cmn().PlayAudio("mus", game::common_impl::TrackPath(4), 1);
    C().AddAvailibleMusic(4);
    C().PlayBackgroundMusic();
  });
  EXPECT_THAT(play(6), Not(Contains(4)));
  cycle = play(8);
  std::sort(cycle.begin(), cycle.end());
  EXPECT_THAT(cycle, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
}

// --- full-screen videos ----------------------------------------------------------------------

TEST_F(Media, AFullScreenVideoPlaysInTheDialogAndEndsWithTheRotation) {
  // Stores the flag at each call of trg, so a single comparison with one true element proves both
  // that trg ran once and that video_inprogress was still set.
  std::vector<bool> in_progress_at_trg;
  Run([&] {
    Cmn().PlayAudio("env", kEnvA);
    Cmn().PlayFullscreenVideo(kStory, [&] { in_progress_at_trg.push_back(C().video_inprogress); }, kVidMus, kVoice);
  });
  EXPECT_TRUE(C().video_inprogress);
  EXPECT_EQ(DialogHolds(), kVideoObject);
  EXPECT_EQ(S().GetResource(kVideoObject), kStory);
  EXPECT_EQ(S().GetPos(kVideoObject), (plat::Point{512, 384}));
  EXPECT_DOUBLE_EQ(S().Get(kVideoObject, plat::Prop::ScaleX), 2.68);
  EXPECT_DOUBLE_EQ(S().Get(kVideoObject, plat::Prop::Alpha), 1);
  EXPECT_TRUE(f_.P().input().TakesInput(kVideoObject)) << "clicks on the picture stop at the video";
  EXPECT_TRUE(f_.P().video().IsPlaying(kVideoObject));
  EXPECT_TRUE(Playing(kVidMus)->streamed);
  EXPECT_TRUE(Playing(kVoice));
  EXPECT_TRUE(Playing(kEnvA)) << "the ambient loops are the caller's to stop";
  EXPECT_DOUBLE_EQ(S().Get("spr_int_dialog_video_top", plat::Prop::Alpha), 0.6);
  EXPECT_DOUBLE_EQ(S().Get("spr_int_dialog_video_top", plat::Prop::Y), -416);
  H().Advance(1);
  // Within the first second both stripes have slid 64 towards the picture: the top one from -416
  // to -352, the bottom one from 417 to 353.
  EXPECT_DOUBLE_EQ(S().Get("spr_int_dialog_video_top", plat::Prop::Y), -352);
  EXPECT_DOUBLE_EQ(S().Get("spr_int_dialog_video_bot", plat::Prop::Y), 353);
  EXPECT_FALSE(SkipClickable()) << "the skip shows 3.5 s after the fade-in";
  // 0.6 s of fade-in, 3.5 s of waiting and 0.3 s for the button to appear, counted on top of the
  // second already passed.
  H().Advance(0.6 + 3.5 + 0.3 + kFrame);
  EXPECT_TRUE(SkipClickable());

  // Together with the earlier steps this makes 10 s plus one frame, just past the end of the
  // video.
  H().Advance(10 - 1 - 0.6 - 3.5 - 0.3);
  ASSERT_THAT(in_progress_at_trg, ElementsAre(true)) << "trg runs at the end, the flag still up";
  EXPECT_FALSE(Playing(kVidMus)) << "the rotation's start stops the video's music";
  EXPECT_NE(Track(), 0);
  EXPECT_TRUE(C().video_inprogress);
  // Lands at 10.5 s less one frame, and the next step at 10.5 s plus one frame, so the flag must
  // fall between the two.
  H().Advance(0.5 - 2 * kFrame);
  EXPECT_TRUE(C().video_inprogress);
  H().Advance(2 * kFrame);
  EXPECT_FALSE(C().video_inprogress) << "0.5 s after the end";
  EXPECT_FALSE(f_.P().video().IsPlaying(kVideoObject));
  H().Advance(0.2);
  EXPECT_EQ(DialogHolds(), std::nullopt);
}

TEST_F(Media, WithoutStripesTheyStayOutOfView) {
  // The trailing arguments are skipmus, the delay of the skip button and the switch that leaves
  // the stripes out. The checks come at 0.5 s, before the 1 s video ends, so the null trg is not
  // called yet.
  Run([&] { Cmn().PlayFullscreenVideo(kShort, nullptr, "", "", 1, 3.5, true); });
  H().Advance(0.5);
  for (const auto& [stripe, y] : {std::pair{"spr_int_dialog_video_top", -416}, {"spr_int_dialog_video_bot", 417}}) {
    EXPECT_DOUBLE_EQ(S().Get(stripe, plat::Prop::Alpha), 0);
    EXPECT_DOUBLE_EQ(S().Get(stripe, plat::Prop::Y), y);
  }
}

TEST_F(Media, AVideosEndOrSkipChoosesTheMusicAfter) {
  struct Case {
    const char* what;
    bool skip;
    int skipmus;
    bool no_mus_after;
    bool video_music_plays;  // after the end
    bool rotation;
  };
  // skipmus matters only for a skip: with 0 the video's music plays on. no_mus_after keeps the
  // rotation away in both ways of ending, but after a natural end it also leaves the video's music
  // running.
  const std::vector<Case> cases = {
      {"skipped with skipmus", true, 1, false, false, true},
      {"skipped with skipmus, no music after", true, 1, true, false, false},
      {"skipped keeping the music", true, 0, false, true, false},
      {"ended, no music after", false, 1, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the music and the timer of the row before; otherwise a rotation track from the first
    // row could be taken for a result of the second.
    Run([&] { Cmn().StopAllMus(); });
    Snd().ClearLog();
    int trg = 0;
    // The skip delay of 0 makes the button clickable as soon as the 0.6 s fade-in is over. The
    // callback refers to this round's trg, so the video has to finish before the round does.
    Run([&] { Cmn().PlayFullscreenVideo(kStory, [&] { ++trg; }, kVidMus, kVoice, c.skipmus, 0, false, c.no_mus_after); });
    H().Advance(0.6 + kFrame);
    if (c.skip) {
      ASSERT_TRUE(H().Press(kSkip));
      EXPECT_TRUE(Logged("[sound] stop " + kVoice + " on voc, fade-out 0.5 s"));
    } else {
      H().Advance(10);
    }
    EXPECT_EQ(trg, 1);
    EXPECT_EQ(static_cast<bool>(Playing(kVidMus)), c.video_music_plays);
    EXPECT_EQ(Track() != 0, c.rotation);
    // Takes a skipped video past its natural 10 s, where a leftover end event would call trg a
    // second time.
    H().Advance(12);
    EXPECT_EQ(trg, 1) << "the end runs once, also when the video runs out after a skip";
    EXPECT_FALSE(C().video_inprogress);
  }
}

TEST_F(Media, TheSkipDuringTheLastHalfSecondRunsTheEndOnce) {
  int trg = 0;
  // With a 1 s video the press comes at about 0.62 s and the closing fade lasts until about 1.12
  // s, so the natural end at 1 s arrives while the skip is still closing.
  Run([&] { Cmn().PlayFullscreenVideo(kShort, [&] { ++trg; }, "", "", 1, 0); });
  H().Advance(0.6 + kFrame);
  ASSERT_TRUE(H().Press(kSkip));
  EXPECT_TRUE(C().video_inprogress);
  H().Advance(0.5 + kFrame);  // the video's own end falls within the fade
  EXPECT_EQ(trg, 1);
  EXPECT_FALSE(C().video_inprogress);
}

// --- cut scenes --------------------------------------------------------------------------------

TEST_F(Media, ACutSceneShowsItsSubtitlesAtTheirTimesAndEndsInTheRotation) {
  int trg = 0;
  Run([&] { Cmn().PlayCutScene("flashback", kCutScene, {0.4, 8.8, 15.4}, [&] { ++trg; }, kVidMus, kVoice); });
  const std::string object = "cs_flashback";
  ASSERT_TRUE(S().Exists(object));
  EXPECT_EQ(DialogHolds(), object);
  // From -171 a width of 1366 reaches to 1195. The middle is 512, the same centre the full-screen
  // video uses.
  EXPECT_EQ(S().GetPos(object), (plat::Point{-171, 0}));
  EXPECT_EQ(S().GetInputRect(object), (plat::Rect{0, 0, 1366, 768}));
  EXPECT_TRUE(f_.P().input().TakesInput("obj_int_dialog_video_input")) << "clicks stop at the dialog";
  EXPECT_FALSE(C().video_inprogress) << "a cut scene refuses item use by its blocker, not by the flag";
  EXPECT_TRUE(Playing(kVidMus));
  EXPECT_TRUE(Playing(kVoice));

  struct Step {
    double at;
    std::string line;
  };
  double now = 0;
  for (const Step& st : {Step{0.4, "s_cs_flashback_1"}, Step{8.8, "s_cs_flashback_2"}, Step{15.4, "s_cs_flashback_3"}}) {
    SCOPED_TRACE(st.line);
    // Stops two frames before the line is due, checks that it is absent, then steps onto the due
    // time. Both steps add up to exactly st.at - now, for example 8.8 - 0.4 = 8.4 s, so no drift
    // builds up from line to line.
    H().Advance(st.at - now - 2 * kFrame);
    EXPECT_NE(S().GetText(kSubtitle), st.line);
    H().Advance(2 * kFrame);
    EXPECT_EQ(S().GetText(kSubtitle), st.line);
    now = st.at;
  }
  H().Advance(20 - now - 2 * kFrame);
  EXPECT_EQ(trg, 0);
  EXPECT_EQ(S().GetText(kSubtitle), "s_cs_flashback_3") << "the last line stays to the end";
  H().Advance(2 * kFrame);
  EXPECT_EQ(trg, 1);
  EXPECT_NE(Track(), 0);
  EXPECT_FALSE(Playing(kVidMus));
  H().Advance(0.4);
  EXPECT_FALSE(S().Exists(object)) << "deleted after its 0.4 s fade";
  H().Advance(0.7);
  EXPECT_EQ(S().ParentName("tmr_common_cutscene"), "") << "the timer lets go of the holder";
  // The dialog's own fade ends after the scene's object is gone: nothing is missing.
  EXPECT_EQ(f_.P().trace().Seams(), std::vector<std::string>{});
}

TEST_F(Media, ACutSceneWithoutTimesShowsNoSubtitleAndASkipCancelsThePendingOne) {
  int trg = 0;
  // With an empty list of times no subtitle timer has anything to show, and the scene still ends
  // by its own length of 20 s.
  Run([&] { Cmn().PlayCutScene("quiet", kCutScene, {}, [&] { ++trg; }); });
  H().Advance(21);
  EXPECT_EQ(trg, 1);
  EXPECT_EQ(S().GetText(kSubtitle), "");

  Run([&] { Cmn().PlayCutScene("talk", kCutScene, {0.4, 8.8}, [&] { ++trg; }, kVidMus, kVoice); });
  // About 4.4 s in: the line at 0.4 s is already showing and the one at 8.8 s is still pending,
  // which is the state the skip has to cancel.
  H().Advance(0.6 + 3.5 + 0.3 + kFrame);
  ASSERT_TRUE(H().Press(kSkip));
  EXPECT_EQ(trg, 2);
  EXPECT_FALSE(Playing(kVidMus));
  EXPECT_TRUE(Logged("[sound] stop " + kVoice + " on voc, fade-out 0.5 s"));
  EXPECT_NE(Track(), 0);
  // Long enough to pass both the second subtitle at 8.8 s and the animation's end at 20 s, had
  // either survived the skip.
  H().Advance(30);
  EXPECT_EQ(S().GetText(kSubtitle), "s_cs_talk_1") << "the second line never came";
  EXPECT_EQ(trg, 2) << "the stopped animation has no end of its own";
  EXPECT_FALSE(S().Exists("cs_talk"));
}

}  // namespace
