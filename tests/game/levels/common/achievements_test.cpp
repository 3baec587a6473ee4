// Achievements: each step counted in the profile and announced, the two
// families with their thresholds, notices held through a win sequence (a
// video among it) and released in order, and the minigame wins that feed
// the no-skip family.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "game/testchapter/testchapter.h"

namespace {

using plat::Value;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Feeds achievement steps to the core module and looks at two results: the counts in the global
// profile and the announcements that reach the interface. ShowAchiev is replaced by an operation
// that logs the name and whether count and threshold are equal at that moment, which is what the
// tests mean by shown. Steps enter through CheckAchiev for a family, CompleteAchiev for one name
// or RecordNoSkipWin for a minigame, and PauseAchiev(1) holds their announcements until
// PauseAchiev(0). The log grows until it is cleared, so later checks in a test also see earlier
// entries.
const std::string kWinVideo = "assets/test/vid_win";  // 3 s

// What reached the interface: the name, and whether its count stood at its
// threshold at that moment (the interface shows a notice only then).
struct Announcement {
  std::string name;
  // An announcement short of or past the threshold is logged with false, not dropped, so tests can
  // count those too.
  bool completes = false;
  friend bool operator==(const Announcement&, const Announcement&) = default;
};
// GoogleTest finds this through the argument's namespace, so a failed match prints
// "one_mg_without_skip (shown)" or the bare name.
void PrintTo(const Announcement& a, std::ostream* os) { *os << a.name << (a.completes ? " (shown)" : ""); }

std::vector<Announcement>& Announced() {
  static std::vector<Announcement> log;
  return log;
}

// The game's interface with its announcement noted instead of shown.
class NotingInterface : public game::interface_impl {
 public:
  explicit NotingInterface(plat::Platform& p) : interface_impl(p) {
    Op("ShowAchiev", [this](const Value& a) {
      const std::string name = plat::Str(plat::At(a, 0));
      // The record is an array with the count at index 0 and the threshold at index 2.
      const Value& record = plat::Member(plat::Member(plat_.profile_global(), "achiev"), name);
      // Compared on arrival, because a later step raises the count. A missing threshold reads as
      // -1, which a count from zero up cannot equal.
      Announced().push_back({name, plat::Num(plat::At(record, 0)) == plat::Num(plat::At(record, 2), -1)});
      return Value();
    });
  }
};

class Achievements : public ::testing::Test {
 protected:
  void SetUp() override {
    // Added before Start, so that the chapter comes up with the noting interface.
    testchapter::Add<NotingInterface>(f_.P().modules(), game::interface_impl::kPath, "interface_impl");
    Value media;
    // Reads the list and writes it back with one entry added, so the other entries stay as they
    // were.
    std::ifstream(f_.H().Assets() / "media.json") >> media;
    media[kWinVideo] = 3;
    f_.H().WriteAsset("media.json", media);
    f_.H().Start("testchapter");
    f_.H().Advance(2);
    // The log is static and may hold entries of an earlier test or of the chapter's start.
    Announced().clear();
  }
  void Call(const char* op, Value arg) {
    f_.Run([&] { f_.P().modules().Call("common_impl", op, Value::array({std::move(arg)})); });
  }
  // Reads the live profile, so steps whose announcement is still held are counted here too.
  int Count(const std::string& name) { return plat::Num(G()["achiev"][name][0]); }
  Value& G() { return f_.P().profile_global(); }
  game::common_impl& Core() { return *f_.P().modules().Get<game::common_impl>("common_impl"); }
  // Names shown (count at threshold when announced), in order.
  static std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (const Announcement& a : Announced())
      if (a.completes) out.push_back(a.name);
    return out;
  }

  testchapter::Fixture f_;
};

// --- the families and their thresholds -----------------------------------------------------

struct Threshold {
  const char* family;
  const char* name;
  int step;  // the family's step at which the notice shows
};
void PrintTo(const Threshold& t, std::ostream* os) { *os << t.name; }

class FamilyThresholds : public Achievements, public ::testing::WithParamInterface<Threshold> {};

// The thresholds stand as stored: "seven" at the 5th minigame, "fifteen" at the 10th.
TEST_P(FamilyThresholds, ShownOnlyAtTheStepThatReachesTheThreshold) {
  const Threshold& t = GetParam();
  std::vector<int> shown_at;
  // 36 is one more than the highest threshold, 35, so even the last notice gets a further step on
  // which it must stay silent.
  for (int step = 1; step <= 36; ++step) {
    // Cleared at each step, so a match below belongs to this step. For "seven_mg_without_skip"
    // count and threshold meet at step 5, giving shown_at = {5}.
    Announced().clear();
    Call("CheckAchiev", t.family);
    for (const Announcement& a : Announced())
      if (a.completes && a.name == t.name) shown_at.push_back(step);
  }
  EXPECT_THAT(shown_at, ElementsAre(t.step));
  EXPECT_EQ(Count(t.name), 36) << "counts go on rising past the threshold";
}

// The achievement's name becomes the suffix of the test's name, so it has to be unique within this
// list.
INSTANTIATE_TEST_SUITE_P(
    Achievements, FamilyThresholds,
    ::testing::Values(Threshold{"mg", "one_mg_without_skip", 1}, Threshold{"mg", "three_mg_without_skip", 3},
                      Threshold{"mg", "seven_mg_without_skip", 5}, Threshold{"mg", "fifteen_mg_without_skip", 10},
                      Threshold{"mg", "all_mg_without_skip", 35}, Threshold{"ho", "one_ho_without_hint", 1},
                      Threshold{"ho", "three_ho_without_hint", 3}, Threshold{"ho", "five_ho_without_hint", 5},
                      Threshold{"ho", "ten_ho_without_hint", 10}, Threshold{"ho", "all_ho_without_hint", 15}),
    [](const ::testing::TestParamInfo<Threshold>& info) { return std::string(info.param.name); });

TEST_F(Achievements, AFamilyStepsItsFiveInTheOrderOfTheTableAndNothingElse) {
  // A copy from before the step: the loop below takes its names from it, while Count reads the
  // live profile.
  const Value before = G()["achiev"];
  Call("CheckAchiev", "ho");
  // At a count of 1 the first one alone reaches its threshold, yet the other four are announced as
  // well.
  EXPECT_THAT(Announced(), ElementsAre(Announcement{"one_ho_without_hint", true},
                                       Announcement{"three_ho_without_hint", false},
                                       Announcement{"five_ho_without_hint", false},
                                       Announcement{"ten_ho_without_hint", false},
                                       Announcement{"all_ho_without_hint", false}));
  for (const auto& [name, record] : before.items()) {
    const bool in_family = name.find("_ho_without_hint") != std::string::npos;
    EXPECT_EQ(Count(name), in_family ? 1 : 0) << name;
  }
}

TEST_F(Achievements, OtherFamilyNamesAndUnknownAchievementsChangeNothing) {
  const Value before = G()["achiev"];
  // Families are matched in full and by case, and an achievement's own name is not a family; the
  // next line tries the reverse, with "mg" as an achievement.
  for (const char* family : {"", "MG", "flower", "one_mg_without_skip"}) Call("CheckAchiev", family);
  for (const char* name : {"", "no_such_achievement", "mg"}) Call("CompleteAchiev", name);
  EXPECT_EQ(G()["achiev"], before) << "no count rose and no record was made";
  EXPECT_THAT(Announced(), IsEmpty());
}

TEST_F(Achievements, ASingleAchievementShowsAtItsFirstStepOnly) {
  Call("CompleteAchiev", "one_mg_less_one_min");
  // Raises the count to 2 against a threshold of 1, so this announcement is made but does not
  // count as shown.
  Call("CompleteAchiev", "one_mg_less_one_min");
  EXPECT_EQ(Count("one_mg_less_one_min"), 2);
  EXPECT_THAT(Announced(), ElementsAre(Announcement{"one_mg_less_one_min", true},
                                       Announcement{"one_mg_less_one_min", false}));
}

// --- holding notices back --------------------------------------------------------------------

TEST_F(Achievements, HeldStepsCountAtOnceAndAnnounceInOrderAtTheRelease) {
  Call("PauseAchiev", 1);
  Call("CompleteAchiev", "one_ho_less_one_min");
  Call("CheckAchiev", "mg");
  EXPECT_EQ(Count("one_ho_less_one_min"), 1) << "the count is in the profile already";
  EXPECT_EQ(Count("one_mg_without_skip"), 1);
  EXPECT_THAT(Announced(), IsEmpty());

  Call("PauseAchiev", 0);
  EXPECT_THAT(Shown(), ElementsAre("one_ho_less_one_min", "one_mg_without_skip"));
  // One single step plus the five of the "mg" family, in the order they were made, so the family
  // begins at index 1.
  ASSERT_EQ(Announced().size(), 6u);
  EXPECT_EQ(Announced()[1].name, "one_mg_without_skip");
  EXPECT_EQ(Announced()[5].name, "all_mg_without_skip");

  Announced().clear();
  Call("PauseAchiev", 0);
  EXPECT_THAT(Announced(), IsEmpty()) << "the held list was emptied";
  Call("CompleteAchiev", "one_ho_more_ten_min");
  EXPECT_THAT(Shown(), ElementsAre("one_ho_more_ten_min")) << "steps flow again";
}

// Kept as the game has it: the step is judged when it is released.
TEST_F(Achievements, AStepHeldPastItsThresholdTwiceShowsNoNotice) {
  Call("PauseAchiev", 1);
  Call("CompleteAchiev", "one_ho_less_one_min");
  Call("CompleteAchiev", "one_ho_less_one_min");
  Call("PauseAchiev", 0);
  // Both announcements are judged after the second step, when the count is 2 and the threshold 1,
  // so neither matches. Without the hold the first would have shown.
  EXPECT_EQ(Count("one_ho_less_one_min"), 2);
  EXPECT_EQ(Announced().size(), 2u);
  EXPECT_THAT(Shown(), IsEmpty());
}

TEST_F(Achievements, HoldingDoesNotNest) {
  Call("PauseAchiev", 1);
  Call("CompleteAchiev", "three_item_ho");
  // A second hold neither drops the step already held nor asks for a second release.
  Call("PauseAchiev", 1);
  Call("CompleteAchiev", "five_item_ho");
  Call("PauseAchiev", 0);
  EXPECT_THAT(Shown(), ElementsAre("three_item_ho", "five_item_ho"));
  Call("CompleteAchiev", "ten_item_ho");
  EXPECT_THAT(Shown(), ElementsAre("three_item_ho", "five_item_ho", "ten_item_ho"));
}

TEST_F(Achievements, ReleaseWithNothingHeldOnlyLetsLaterStepsThrough) {
  Call("PauseAchiev", 0);
  EXPECT_THAT(Announced(), IsEmpty());
  Call("CompleteAchiev", "three_ho_three_min");
  EXPECT_THAT(Shown(), ElementsAre("three_ho_three_min"));
}

// A win held through its video: the notice waits for the video's end.
TEST_F(Achievements, ANoticeEarnedDuringAWinVideoWaitsForItsEnd) {
  f_.Run([&] {
    f_.P().modules().Get<game::interface>("interface")->WidgetAdd(game::InterfaceWidget_DialogVideo, 300);
    // The hold is set before the video starts and lifted by its end callback; the step comes in
    // between, within the same run.
    Core().PauseAchiev(1);
    Core().PlayFullscreenVideo(kWinVideo, [this] { Core().PauseAchiev(0); });
    Core().CompleteAchiev("one_mg_less_one_min");
  });
  // 2.5 s lies inside the 3 s video; one second more makes 3.5 s, past its end, so the callback
  // has run by then.
  f_.H().Advance(2.5);
  EXPECT_EQ(Count("one_mg_less_one_min"), 1);
  EXPECT_THAT(Announced(), IsEmpty()) << "held while the video plays";
  f_.H().Advance(1);
  EXPECT_THAT(Shown(), ElementsAre("one_mg_less_one_min"));
}

// --- minigame wins -----------------------------------------------------------------------------

TEST_F(Achievements, MinigamesWonWithoutTheSkipCountOncePerProfile) {
  // Plays one win as a sequence: the skip mark is written first, then the win is recorded under a
  // hold. Releasing within each win has its steps judged before the next win can raise the counts.
  auto win = [&](const std::string& name, int skip) {
    f_.Run([&] {
      Value& r = game::progress::Record(f_.P(), name);
      r["skip"] = skip;
      Core().PauseAchiev(1);
      Core().RecordNoSkipWin(name);
      Core().PauseAchiev(0);
    });
  };
  win("win_a", 0);
  win("win_b", 1);
  EXPECT_EQ(Count("one_mg_without_skip"), 1) << "a win with the skip counts for nothing";
  win("win_a", 0);
  EXPECT_EQ(Count("one_mg_without_skip"), 1) << "the same minigame counts once";

  f_.Run([&] { f_.Common().ProgressReset("std"); });
  // win_b is absent, since its win with the skip was not recorded; that leaves it free to count
  // later.
  EXPECT_EQ(G()["noskipgames"], (Value{{"win_a", 1}})) << "the counted wins outlive a progress reset";
  // The list still names win_a, so this win adds nothing and the rise to 2 comes from win_b.
  win("win_a", 0);
  win("win_b", 0);
  EXPECT_EQ(Count("one_mg_without_skip"), 2) << "played again without the skip, it counts then";
  // The third counted minigame, after win_a and win_b, brings the count to the threshold of 3.
  win("win_c", 0);
  EXPECT_THAT(Shown(), ElementsAre("one_mg_without_skip", "three_mg_without_skip"));
  win("win_d", 0);
  EXPECT_EQ(Count("three_mg_without_skip"), 4);
  EXPECT_THAT(Shown(), ElementsAre("one_mg_without_skip", "three_mg_without_skip")) << "the fourth shows nothing";
  // The fifth counted win. The log was not cleared in this test, so the list holds all notices
  // shown since its start.
  win("win_e", 0);
  EXPECT_THAT(Shown(), ElementsAre("one_mg_without_skip", "three_mg_without_skip", "seven_mg_without_skip"));
}

}  // namespace
