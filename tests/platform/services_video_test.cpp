// Headless video: frames and end actions at the media table's durations,
// loops, pause, stop, liveness, set frame and resource, subtitles delivered
// in order through the clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/harness.h"
#include "platform/video.h"

using plat::Kind;
using plat::Prop;

namespace {

// Steps the harness clock and reads back the shown frame, the published subtitles and the end
// actions. Subtitle messages and end actions go into one list, each stamped with the clock, so a
// single comparison proves both order and time. A step of 1/16 s is exact in binary, so sums of
// steps carry no rounding error. Callbacks see the clock as it stood before the current step:
// something due at 0.25 s falls in the fourth step and is stamped 3/16 = 0.1875.
constexpr double kDt = 1.0 / 16;

class VideoTest : public ::testing::Test {
 protected:
  VideoTest() {
    // The subtitles of v1 are listed out of time order on purpose, with two entries at 0.5 s to
    // show how ties are kept. The bare number for v3 is a length in seconds without a frame count.
    h.WriteAsset("media.json",
                 plat::Value{{"assets/v1",
                              {{"seconds", 1},
                               {"frames", 10},
                               {"subtitles", {{0.5, "s_two", true}, {0.25, "s_one", true}, {0.5, "s_one", false}}}}},
                             {"assets/v2", {{"seconds", 2}, {"frames", 2700}}},
                             {"assets/v3", 0.5}});
    h.P().SetFrameTime(kDt);
    h.S().Create("vid_a", Kind::Video, "layer_room");
    h.S().SetResource("vid_a", "assets/v1");
    h.P().bus().Subscribe(plat::msg::kSubtitle, [this](const plat::Value& p) {
      events.push_back(plat::Str(p["id"]) + (plat::Flag(p["show"]) ? "+" : "-") + "@" +
                       std::to_string(h.P().Now()));
      EXPECT_EQ(p["video"], "vid_a");
      EXPECT_EQ(p["text_id"], p["id"]);
    });
  }
  plat::Video& V() { return h.P().video(); }
  plat::Action Mark(std::string name) {
    // The name is captured by value because the action runs long after Mark has returned.
    return [this, name] { events.push_back(name + "@" + std::to_string(h.P().Now())); };
  }
  int Frame() const { return static_cast<int>(h.Get("vid_a", Prop::Frame)); }
  hoatest::Harness h;
  std::vector<std::string> events;
};

TEST_F(VideoTest, PlayOnceShowsFramesAndEndsWithSubtitlesInOrder) {
  ASSERT_TRUE(V().Play("vid_a", Mark("end")));
  EXPECT_EQ(Frame(), 0);
  EXPECT_EQ(V().FrameCount("vid_a"), 10);
  h.Advance(0.5);
  EXPECT_EQ(Frame(), 5);
  EXPECT_TRUE(V().IsPlaying("vid_a"));
  h.Advance(0.5);
  // Position 1.0 s would give frame 10, one past the end, so the frame is held at 9.
  EXPECT_EQ(Frame(), 9);  // the last frame stays
  EXPECT_FALSE(V().IsPlaying("vid_a"));
  // Subtitles sorted by time (ties keep their listed order), all before the end.
  EXPECT_EQ(events, (std::vector<std::string>{"s_one+@0.187500", "s_two+@0.437500", "s_one-@0.437500",
                                              "end@0.937500"}));
  // s_two has no hiding entry of its own, yet no subtitle may remain once the video has ended.
  EXPECT_EQ(V().Info("vid_a")->subtitle, "");
  h.Advance(1);
  EXPECT_EQ(events.size(), 4u);
}

TEST_F(VideoTest, LoopNeverEndsAndReplaysSubtitles) {
  V().Loop("vid_a");
  h.Advance(1.25);
  // After the wrap the position is 0.25 s, and 0.25 x 10 = 2.5 is cut down to frame 2.
  EXPECT_EQ(Frame(), 2);
  EXPECT_TRUE(V().IsPlaying("vid_a"));
  EXPECT_EQ(events, (std::vector<std::string>{"s_one+@0.187500", "s_two+@0.437500", "s_one-@0.437500",
                                              "s_one+@1.187500"}));
  EXPECT_EQ(V().Info("vid_a")->subtitle, "s_one");
}

TEST_F(VideoTest, PauseStopsTimeStopRunsNothing) {
  V().Play("vid_a", Mark("end"));
  h.Advance(0.5);
  V().Pause("vid_a");
  h.Advance(3);
  EXPECT_EQ(Frame(), 5);
  EXPECT_TRUE(V().IsPaused("vid_a"));
  V().Resume("vid_a");
  h.Advance(0.5);
  // The 3 s pause moves the end by just as much: eight steps remain from 3.5 s, and the last one
  // sees 3.5 + 7/16 = 3.9375.
  EXPECT_EQ(events.back(), "end@3.937500");

  events.clear();
  V().Play("vid_a", Mark("stopped"));
  h.Advance(0.5);
  V().Stop("vid_a");
  h.Advance(2);
  EXPECT_EQ(Frame(), 5);  // stays where it stood
  // Stopping halfway drops the end action for good, so "stopped" must not appear even 2 s later.
  EXPECT_EQ(events, (std::vector<std::string>{"s_one+@4.187500", "s_two+@4.437500", "s_one-@4.437500"}));
}

TEST_F(VideoTest, OnlyLiveVideosAdvance) {
  V().Play("vid_a", Mark("end"));
  h.S().SetActive("vid_a", false);
  h.Advance(2);
  EXPECT_EQ(Frame(), 0);
  h.S().SetActive("vid_a", true);
  h.P().SetLevelPause(true);  // layer_room lies under the level layer
  h.Advance(2);
  EXPECT_EQ(Frame(), 0);
  h.P().SetLevelPause(false);
  h.Advance(1);
  // Neither the inactive 2 s nor the paused 2 s counted. The full second of video runs from 4 s,
  // and its last step sees 4 + 15/16.
  EXPECT_EQ(events.back(), "end@4.937500");
}

TEST_F(VideoTest, SetFrameAndResourceWithoutPlaying) {
  V().SetResource("vid_a", "assets/v2");  // the charge dial: never played
  EXPECT_EQ(V().FrameCount("vid_a"), 2700);
  EXPECT_EQ(h.S().GetResource("vid_a"), "assets/v2");
  V().SetFrame("vid_a", 675);
  h.Advance(1);
  EXPECT_EQ(Frame(), 675);
  V().SetFrame("vid_a", 99999);
  EXPECT_EQ(Frame(), 2699);

  // A playing video takes the new resource from its frame 0 and its length.
  V().SetResource("vid_a", "assets/v1");
  V().Play("vid_a", Mark("v1"));
  h.Advance(0.25);
  V().SetResource("vid_a", "assets/v3");
  h.Advance(0.5);
  // The swap at 1.25 s restarts the position, so all 0.5 s of v3 still runs: 1.25 + 7/16 = 1.6875.
  // Keeping the old 0.25 s would end it at 1.4375.
  EXPECT_EQ(events.back(), "v1@1.687500");
  EXPECT_EQ(V().FrameCount("vid_a"), 13);  // 0.5 s x 25 frames per second, rounded
}

TEST_F(VideoTest, MissingOrWrongObjectsAndDeletion) {
  EXPECT_FALSE(V().Play("vid_none"));
  h.S().Create("spr_pic", Kind::Sprite, "layer_room");
  EXPECT_FALSE(V().Play("spr_pic"));
  EXPECT_TRUE(h.TraceHas("[video] play spr_pic: no video object"));

  V().Play("vid_a", Mark("end"));
  // Deletion comes before the first subtitle at 0.25 s, so the list must stay empty: neither
  // subtitles nor the end action may follow.
  h.Advance(0.125);
  h.S().Delete("vid_a");
  h.Advance(2);
  EXPECT_EQ(V().Info("vid_a"), nullptr);
  EXPECT_TRUE(V().Playing().empty());
  EXPECT_EQ(events.size(), 0u);
}

TEST_F(VideoTest, SubtitlesSetAtRunTimeAndKeepAwake) {
  ASSERT_TRUE(V().SetSubtitles("vid_a", {{0.125, "s_late", false}, {0, "s_first", true}}));
  V().Play("vid_a");
  h.Advance(0.25);
  // The new list replaces the one from the media table, whose s_one would otherwise show in the
  // fourth step. An entry at time 0 fires in the first step, not inside Play.
  EXPECT_EQ(events, (std::vector<std::string>{"s_first+@0.000000", "s_late-@0.062500"}));

  V().SetKeepAwake(true);
  EXPECT_TRUE(V().KeepAwake());
  V().Reset();
  EXPECT_FALSE(V().KeepAwake());
  EXPECT_FALSE(V().IsPlaying("vid_a"));
}

}  // namespace

TEST_F(VideoTest, ResourceFactsComeFromTheMediaTableWithoutAVideoObject) {
  EXPECT_DOUBLE_EQ(V().ResourceSeconds("assets/v2"), 2);
  EXPECT_EQ(V().ResourceFrames("assets/v2"), 2700);
  EXPECT_DOUBLE_EQ(V().ResourceSeconds("assets/v3"), 0.5);
  EXPECT_EQ(V().ResourceFrames("assets/v3"), 13) << "seconds x 25, rounded, without frames";
  // A resource the table doesn't know takes the default length instead of failing.
  EXPECT_DOUBLE_EQ(V().ResourceSeconds("assets/none"), plat::Video::kDefaultSeconds);
  EXPECT_EQ(V().ResourceFrames("assets/none"), 25);
  EXPECT_EQ(V().Info("assets/v2"), nullptr) << "nothing is addressed";
}
