// Headless sound: end actions at the media table's durations, loops that
// never end, pause that stops time, stops that run nothing, channels and
// volumes, and the order of sound ends among animation ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/harness.h"
#include "platform/sound.h"

using plat::SoundChannel;

namespace {

// Binary fractions keep the sums exact: 16 frames make one second.
constexpr double kDt = 1.0 / 16;

// Shared setup for the timed sound tests: a media table with known durations, an exact frame time
// and the list ends. The end actions write into that list, so one comparison checks which sounds
// ended, in what order and when. A sound that was stopped shows up as a missing entry.
class SoundTest : public ::testing::Test {
 protected:
  SoundTest() {
    // The table takes a duration either as a bare number or as an object with "seconds"; assets/c
    // uses the second form. It is written before a test asks for its first sound, so the durations
    // are there when needed.
    h.WriteAsset("media.json", plat::Value{{"assets/a", 0.5}, {"assets/b", 2}, {"assets/c", {{"seconds", 0.25}}}});
    h.P().SetFrameTime(kDt);
  }
  plat::Sound& S() { return h.P().sound(); }
  // An end action that writes its name and the clock's time when it runs.
  plat::Action Mark(std::string name) {
    return [this, name] { ends.push_back(name + "@" + std::to_string(h.P().Now())); };
  }
  hoatest::Harness h;
  std::vector<std::string> ends;
};

TEST_F(SoundTest, OneShotSoundsEndAtTheirDurationsInOrder) {
  // The fade-in of 0.1 s does not lengthen the sound: it still ends 2 s after its start, in the
  // frame that begins at 1.9375.
  S().Play(SoundChannel::Effects, "assets/b", false, 0.1, Mark("b"));
  S().Play(SoundChannel::Voice, "assets/a", false, 0, Mark("a"));
  S().Play(SoundChannel::Music, "assets/c", false, 0, Mark("c"));
  // A path the table does not list still ends, after the default duration.
  S().Play(SoundChannel::Environment, "assets/unlisted", false, 0, Mark("unlisted"));

  // Three frames, which leaves c one frame short of its 0.25 s.
  h.Advance(0.25 - kDt);
  EXPECT_TRUE(ends.empty());
  h.Advance(kDt);  // the frame in which c's 0.25 s run out (it started at 0)
  EXPECT_EQ(ends, (std::vector<std::string>{"c@0.187500"}));
  h.Advance(2);
  // Ends run in the frame where they fall due: the frame starting at
  // duration - dt.
  EXPECT_EQ(ends, (std::vector<std::string>{"c@0.187500", "a@0.437500", "unlisted@0.937500", "b@1.937500"}));
  EXPECT_TRUE(S().Playing().empty());
  EXPECT_DOUBLE_EQ(S().Duration("assets/unlisted"), plat::Sound::kDefaultSeconds);
  EXPECT_DOUBLE_EQ(S().Duration("assets/c"), 0.25);
}

TEST_F(SoundTest, LoopingSoundNeverEndsAndWrapsItsTime) {
  const auto id = S().Play(SoundChannel::Environment, "assets/a", true, 0, Mark("loop"));
  // 10.25 s is twenty full passes of the 0.5 s sound and 0.25 s of the next, which is the elapsed
  // time expected below.
  h.Advance(10.25);
  EXPECT_TRUE(ends.empty());
  // An assertion that ends the test, because the next line uses the found sound without a check.
  ASSERT_TRUE(S().IsPlaying(id));
  EXPECT_DOUBLE_EQ(S().Find(id)->elapsed, 0.25);
}

TEST_F(SoundTest, PauseStopsTimeAndResumeGoesOn) {
  S().Play(SoundChannel::Music, "assets/b", false, 0, Mark("b"));
  h.Advance(1);
  S().PauseAll();
  // Starts at 1 s with its full 0.5 s to go, so it ends in the frame that begins at 1.4375.
  const auto fresh = S().Play(SoundChannel::Effects, "assets/a", false, 0, Mark("fresh"));
  h.Advance(5);
  // The paused sound waits; one started after the pause plays.
  EXPECT_EQ(ends, (std::vector<std::string>{"fresh@1.437500"}));
  EXPECT_FALSE(S().IsPlaying(fresh));
  ASSERT_TRUE(S().IsPlaying("assets/b"));
  EXPECT_TRUE(S().Playing()[0]->paused);

  // The clock stands at 6 s and b has 1 s left of its 2, so it ends in the frame that begins at
  // 6.9375. The two steps below check the frame before that and the frame itself.
  S().ResumeAll();
  h.Advance(1 - kDt);
  EXPECT_EQ(ends.size(), 1u);
  h.Advance(kDt);
  EXPECT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends.back(), "b@6.937500");
}

TEST_F(SoundTest, StoppedSoundsRunNoEndAction) {
  S().Play(SoundChannel::Music, "assets/a", false, 2, Mark("mus1"));
  S().Play(SoundChannel::Music, "assets/b", true, 2, Mark("mus2"));
  S().Play(SoundChannel::Effects, "assets/a", false, 0, Mark("snd"));
  S().Play(SoundChannel::Voice, "assets/b", false, 0, Mark("voc"));
  S().Play(SoundChannel::Voice, "assets/b", false, 0, Mark("voc2"));
  h.Advance(0.25);

  S().StopChannel(SoundChannel::Music, 2);  // all music out
  // mus2 plays the same path but went with the music channel just before, so this call finds the
  // two voices only.
  S().Stop("assets/b", 0.5);                // both voices of that path
  // Checked before the clock moves: stopped sounds leave the list at once, even when a fade-out
  // was asked for.
  ASSERT_EQ(S().Playing().size(), 1u);
  EXPECT_EQ(S().Playing()[0]->channel, SoundChannel::Effects);
  h.Advance(3);
  EXPECT_EQ(ends, (std::vector<std::string>{"snd@0.437500"}));
  EXPECT_TRUE(h.TraceHas("[sound] stop assets/b on voc, fade-out 0.5 s"));

  const auto id = S().Play(SoundChannel::Effects, "assets/a", false, 0, Mark("by id"));
  S().Stop(id);
  S().Play(SoundChannel::Effects, "assets/a", false, 0, Mark("all"));
  S().StopAll();
  h.Advance(1);
  // Neither the sound stopped by its id nor the one caught by StopAll has added an entry, though a
  // full second has passed, twice their duration.
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(SoundTest, LevelSwitchDropsSoundsWithoutEndActions) {
  S().Play(SoundChannel::Effects, "assets/a", false, 0, Mark("old run"));
  S().Reset();
  h.Advance(1);
  EXPECT_TRUE(ends.empty());
  EXPECT_TRUE(S().Playing().empty());
}

TEST_F(SoundTest, StreamedTrackPlaysOnceOnTheEffectsChannel) {
  const auto id = S().PlayStream("assets/c", Mark("stream"));
  const plat::SoundInfo* info = S().Find(id);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->channel, SoundChannel::Effects);
  EXPECT_TRUE(info->streamed);
  EXPECT_FALSE(info->loop);
  // The stream's length comes from the same media table: 0.25 s for assets/c.
  h.Advance(0.25);
  EXPECT_EQ(ends.size(), 1u);
  EXPECT_TRUE(h.TraceHas("[sound] stream assets/c on snd"));

  // A looping, faded stream plays on until it is stopped.
  const auto loop = S().PlayStream("assets/c", true, 2, Mark("loop"));
  ASSERT_NE(S().Find(loop), nullptr);
  EXPECT_TRUE(S().Find(loop)->streamed);
  EXPECT_DOUBLE_EQ(S().Find(loop)->fade_in, 2);
  // Long enough for twenty passes, yet the end action has not run and the count below is
  // unchanged.
  h.Advance(5);
  EXPECT_TRUE(S().IsPlaying(loop));
  EXPECT_EQ(ends.size(), 1u);
  EXPECT_TRUE(h.TraceHas("[sound] stream assets/c on snd, looping, fade-in 2 s"));
}

TEST_F(SoundTest, EndsTieWithAnimationEndsInStartOrder) {
  h.S().Create("obj", plat::Kind::Object, "layer_room");
  // All three run 0.5 s and fall due in the same frame. The animation is started between the two
  // sounds, so neither service may simply run all its ends before the other's.
  S().Play(SoundChannel::Effects, "assets/a", false, 0, Mark("sound"));
  h.P().anim().To("obj", plat::Channel::Alpha, {0}, 0.5, 0, Mark("anim"));
  S().Play(SoundChannel::Effects, "assets/a", false, 0, Mark("sound2"));
  h.Advance(0.5);
  EXPECT_EQ(ends, (std::vector<std::string>{"sound@0.437500", "anim@0.437500", "sound2@0.437500"}));
}

TEST(SoundChannels, NamesVolumesAndDevice) {
  struct Row {
    const char* name;
    SoundChannel channel;
  };
  // Several names lead to the same channel, such as "snd" and "sfx" to effects.
  for (Row r : {Row{"snd", SoundChannel::Effects}, Row{"sfx", SoundChannel::Effects},
                Row{"env", SoundChannel::Environment}, Row{"mus", SoundChannel::Music},
                Row{"soundtrack", SoundChannel::Music}, Row{"voc", SoundChannel::Voice},
                Row{"voice", SoundChannel::Voice}}) {
    // An assertion, because the next line dereferences the result.
    ASSERT_TRUE(plat::SoundChannelFromName(r.name)) << r.name;
    EXPECT_EQ(*plat::SoundChannelFromName(r.name), r.channel) << r.name;
  }
  // The whole name has to match; ending in "mus" is not enough.
  EXPECT_FALSE(plat::SoundChannelFromName("vid_mus"));

  hoatest::HarnessOptions o;
  // Volumes have to follow the settings even when there is no sound device.
  o.device.sound_device = false;
  hoatest::Harness h(o);
  h.P().settings().SetVolume("soundtrack", 0.25);
  h.P().settings().SetVolume("voice", 0.5);
  EXPECT_DOUBLE_EQ(h.P().sound().Volume(SoundChannel::Music), 0.25);
  EXPECT_DOUBLE_EQ(h.P().sound().Volume(SoundChannel::Voice), 0.5);
  // This channel was not set, so it keeps the full volume of 1.
  EXPECT_DOUBLE_EQ(h.P().sound().Volume(SoundChannel::Effects), 1);
  EXPECT_FALSE(h.P().sound().HasDevice());
}

TEST(SoundMedia, MalformedTableGivesDefaultsAndALogLine) {
  hoatest::Harness h;
  // The text breaks off after a complete entry. The 3 s given for assets/a are not used all the
  // same: a table that does not parse is dropped as a whole. The harness already exists at this
  // point, so the test also relies on the table being read later than that.
  h.WriteAssetText("media.json", "{\"assets/a\": 3,");
  EXPECT_DOUBLE_EQ(h.P().sound().Duration("assets/a"), plat::Sound::kDefaultSeconds);
  EXPECT_TRUE(h.TraceHas("[sound] media table"));
  EXPECT_TRUE(h.TraceHas("malformed"));
}

}  // namespace
