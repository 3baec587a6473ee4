// The hospital grounds, played as a player does: the arrival and its video,
// the boxes in their order, the nest's touch and the brush that take what
// the crow left, the drops that wait for an earlier step, the float's
// amulet, the coin that opens the way into the corridor, the star lights
// and the map's count. Items of the rooms not built here (the corridor's
// umbrella and brush, the service room's antirust) go into the bar by the
// bar's own add.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "game/interface/int_global_task.h"
#include "game/levels/level4/rm_lvl4nearhospital/rm_lvl4nearhospital.h"
#include "game/shared/hubs.h"
#include "game/shared/profile_records.h"
#include "harness/labels.h"
#include "level4_fixture.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/trace.h"
#include "platform/video.h"

namespace {

using game::rm_lvl4nearhospital;

constexpr std::string_view kRoom = rm_lvl4nearhospital::kRoom;
constexpr std::string_view kAudio = rm_lvl4nearhospital::kAudio;
constexpr std::string_view kGetSound = "assets/levels/common/audio/aud_get_inv_sfx";
constexpr std::string_view kVideoLine = "vid_fullscreen_video = assets/levels/level4/rm_lvl4nearhospital/vid_leaflet";
constexpr std::string_view kLeaflet = "obj_lvl4nearhospital_clk_leaflet";
constexpr std::string_view kNestGate = "gzz_lvl4nearhospital_nest";

std::vector<std::string> Before(std::string_view step) { return level4test::Story(step); }
std::vector<std::string> Through(std::string_view step) { return level4test::Story(step, true); }
std::vector<std::string> With(std::vector<std::string> base, const std::vector<std::string>& more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

// A case's name as a test's name.
template <class Case>
std::string Named(const ::testing::TestParamInfo<Case>& i) {
  std::string out = i.param.name;
  for (char& ch : out)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return out;
}

class GroundsDriver : public level4test::RoomDriver<rm_lvl4nearhospital> {
 public:
  GroundsDriver() : level4test::RoomDriver<rm_lvl4nearhospital>({}, kRoom, kAudio) {}

  // The grounds entered with their arrival done and `more` done too, holding `items`.
  void In(const std::vector<std::string>& more, const std::vector<std::string>& items = {}) {
    LoadWith(With(Through("opn_lvl4nearhospital"), more), items);
    H().Advance(1);
  }
  bool TakesInput(std::string_view o) { return S().Exists(o) && P().input().TakesInput(o); }
  bool Exists(std::string_view o) { return S().Exists(o); }
  bool Gone(std::string_view o) { return !S().Exists(o); }
  bool Seen(std::string_view o) { return S().Exists(o) && S().Seen(o); }
  int Left() { return F().Hubs().game.map_rooms.at(std::string(kRoom)).task_count; }
  bool Blocked(const std::string& room) { return F().Hubs().game.map_rooms.at(room).blocked; }
  bool OnMap(const std::string& room) { return F().Hubs().game.map_rooms.at(room).open; }
  int GlobalTask() { return game::rec::Get(P().profile_global(), game::rec::global_task_first); }
  bool InDiary(int page) {
    for (const plat::Value& v : plat::Member(plat::Member(P().profile_global(), "map_diary_notes"), "ext"))
      if (plat::ToInt(v) == page) return true;
    return false;
  }
  bool GoalOut() { return P().modules().Get<game::int_global_task>("int_global_task")->shown; }
  int VideoStarts() { return TraceCount(kVideoLine); }
  std::string Text(std::string_view id) { return P().strings().Get(id); }
  // The sounds played since the log was cleared, in their order, as paths.
  std::vector<std::string> SoundsPlayed() {
    std::vector<std::string> out;
    for (const std::string& l : P().sound().Log()) {
      for (std::string_view head : {"[sound] play ", "[sound] stream "})
        if (l.starts_with(head)) out.push_back(l.substr(head.size(), l.find(' ', head.size()) - head.size()));
    }
    return out;
  }
  std::vector<std::string> Seams() { return P().trace().Seams(); }
};

// ---- the arrival -------------------------------------------------------------------------

class GroundsArrival : public ::testing::TestWithParam<bool>, public GroundsDriver {};

// No input from the room's PreOpen to just before the video; the map at
// once; the caption, the banner, the leaflet and the diary page only once the
// video is over, waited out or skipped; later entries play nothing.
TEST_P(GroundsArrival, TheMapAtOnceTheRestAfterTheVideo) {
  const bool skip = GetParam();
  F().LoadWith(Before("opn_lvl4nearhospital"));
  H().Advance(1.5);
  ASSERT_NE(F().OnScreen(), kRoom);
  ClearSounds();
  bool unlocked_before = false;
  ASSERT_TRUE(EnterUntil([&] { return VideoStarts() > 0; }, unlocked_before));
  EXPECT_FALSE(unlocked_before);
  H().Advance(0.1);
  // Every loop stops before the video's music starts.
  const std::vector<std::string> log = P().sound().Log();
  const auto music = std::find_if(log.begin(), log.end(), [](const std::string& l) {
    return l.find(rm_lvl4nearhospital::kVideoMusic) != l.npos && !l.starts_with("[sound] stop");
  });
  ASSERT_NE(music, log.end());
  const auto env_stop = std::find_if(log.begin(), music, [](const std::string& l) {
    return l.starts_with("[sound] stop " + std::string(rm_lvl4nearhospital::kEnv));
  });
  EXPECT_NE(env_stop, music) << ::testing::PrintToString(log);
  EXPECT_TRUE(Done("opn_lvl4nearhospital"));
  for (const char* room : {"mg_trollrift", "rm_neargingerbreadhouse", "rm_ingingerbreadhouse"})
    EXPECT_TRUE(Blocked(room)) << room;
  EXPECT_TRUE(OnMap(std::string(kRoom)));
  EXPECT_EQ(GlobalTask(), 24);
  H().Advance(1);
  EXPECT_EQ(Caption(), "");
  EXPECT_FALSE(TakesInput(kLeaflet));
  EXPECT_FALSE(InDiary(rm_lvl4nearhospital::kDiaryPage));
  // The house's banner may still be out; the grounds' own waits for the video's end.
  ASSERT_GE(Until([&] { return !GoalOut(); }, 7), 0);
  EXPECT_TRUE(P().video().IsPlaying("vid_fullscreen_video"));
  ClearSounds();
  if (skip) {
    ASSERT_GE(Until([&] { return TakesInput("obj_int_dialog_video_skip"); }, 5), 0);
    ASSERT_TRUE(H().Click("obj_int_dialog_video_skip"));
  }
  ASSERT_GE(Until([&] { return !Caption().empty(); }, 20), 0);
  EXPECT_EQ(Caption(), Text("bbt_lvl4nearhospital_open"));
  EXPECT_TRUE(GoalOut());
  EXPECT_TRUE(TakesInput(kLeaflet));
  EXPECT_TRUE(InDiary(rm_lvl4nearhospital::kDiaryPage));
  EXPECT_TRUE(Played(rm_lvl4nearhospital::kEnv));
  H().Advance(2);
  EXPECT_FALSE(Locked());

  Reload();
  H().Advance(2);
  EXPECT_EQ(VideoStarts(), 1);
  EXPECT_FALSE(P().video().IsPlaying("vid_fullscreen_video"));
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(TakesInput(kLeaflet));
  EXPECT_TRUE(Blocked("mg_trollrift"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(WaitedOrSkipped, GroundsArrival, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Skipped" : "Waited"; });

class Grounds : public ::testing::Test, public GroundsDriver {};

// ---- the leaflet and the boxes ------------------------------------------------------------

std::string Box(int n, int at) { return "obj_lvl4nearhospital_box_" + std::to_string(n) + "_" + std::to_string(at); }
std::string BoxClick(int n) { return "obj_lvl4nearhospital_clk_boxestomachine" + std::to_string(n); }

// The leaflet's click reads it out, as the goal asks; a load with it read
// says nothing again.
TEST_F(Grounds, TheLeafletsClickReadsItOut) {
  In({});
  ASSERT_TRUE(Click(kLeaflet, 1));
  EXPECT_TRUE(Done("clk_leaflet"));
  EXPECT_EQ(Caption(), Text("bbt_lvl4nearhospital_leaflet"));
  EXPECT_NE(Caption().find("Volunteers wanted"), std::string::npos);
  Reload();
  EXPECT_NE(Caption(), Text("bbt_lvl4nearhospital_leaflet"));
}

// Each box's click area wakes only at the end of the step before it; a box
// fades out over 0.3 s while its place at the machine fades in from 0.3 s
// to 0.6 s; the nest's gate waits for the third.
TEST_F(Grounds, TheBoxesGoToTheMachineInTheirOrder) {
  In({});
  EXPECT_FALSE(TakesInput(BoxClick(1))) << "the leaflet comes first";
  ASSERT_TRUE(Click(kLeaflet));
  for (int n = 1; n <= 3; ++n) {
    for (int later = n + 1; later <= 3; ++later) EXPECT_FALSE(TakesInput(BoxClick(later))) << n << " " << later;
    EXPECT_FALSE(Seen(std::string(kNestGate)));
    EXPECT_TRUE(Exists("obj_lvl4nearhospital_nest_bbt"));
    ClearSounds();
    ASSERT_TRUE(H().Click(BoxClick(n))) << n;
    EXPECT_TRUE(Played("aud_clk_wood_box"));
    H().Advance(0.3);
    EXPECT_NEAR(Alpha(Box(n, 1)), 0, 0.05) << n;
    EXPECT_NEAR(Alpha(Box(n, 2)), 0, 0.05) << n;
    EXPECT_TRUE(Locked());
    H().Advance(0.2);
    EXPECT_FALSE(Done("clk_boxestomachine" + std::to_string(n)));
    H().Advance(0.15);
    EXPECT_TRUE(Done("clk_boxestomachine" + std::to_string(n)));
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(Gone(Box(n, 1)));
    EXPECT_NEAR(Alpha(Box(n, 2)), 1, 0.01);
    if (n < 3) {
      EXPECT_TRUE(TakesInput(BoxClick(n + 1)));
    }
  }
  EXPECT_TRUE(TakesInput(std::string(kNestGate)));
  EXPECT_TRUE(Gone("obj_lvl4nearhospital_nest_bbt"));
}

// After a reload the boxes stand where they were moved and the next one waits.
class GroundsBoxesMoved : public ::testing::TestWithParam<int>, public GroundsDriver {};

TEST_P(GroundsBoxesMoved, StandWhereTheyWereAfterAReload) {
  const int moved = GetParam();
  std::vector<std::string> done = {"clk_leaflet"};
  for (int n = 1; n <= moved; ++n) done.push_back("clk_boxestomachine" + std::to_string(n));
  In(done);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(Gone(Box(n, 1)), n <= moved) << n;
    EXPECT_EQ(Seen(Box(n, 2)) && Alpha(Box(n, 2)) > 0.5, n <= moved) << n;
    EXPECT_EQ(TakesInput(BoxClick(n)), n == moved + 1) << n;
  }
  EXPECT_EQ(TakesInput(std::string(kNestGate)), moved == 3);
  EXPECT_EQ(Seen("obj_lvl4nearhospital_nest_bbt"), moved < 3);
}

INSTANTIATE_TEST_SUITE_P(NoneToThree, GroundsBoxesMoved, ::testing::Range(0, 4));

// ---- the nest ---------------------------------------------------------------------------

const std::vector<std::string> kToTheNest = {"clk_leaflet", "clk_boxestomachine1", "clk_boxestomachine2",
                                             "clk_boxestomachine3", "get_float"};

struct NestCase {
  const char* name;
  std::vector<std::string> taken;  // of the screws and the needle, before the touch
  int get_sounds;
};

// One pick-up sound for whatever is left, the screws first; nothing taken
// when both are gone; the caption, the nest's sound and the close-up stay.
std::vector<NestCase> NestCases() {
  return {
      {"both left", {}, 1},
      {"the screws taken", {"get_lvl4screws"}, 1},
      {"the needle taken", {"get_needle"}, 1},
      {"none left", {"get_lvl4screws", "get_needle"}, 0},
  };
}

class GroundsNestTouch : public ::testing::TestWithParam<NestCase>, public GroundsDriver {};

TEST_P(GroundsNestTouch, TheNestsTouchTakesWhatIsLeft) {
  const NestCase& c = GetParam();
  In(With(With(kToTheNest, {"use_float", "get_lifestaramulet", "use_lifestaramulet", "get_salammoniac",
                            "use_salammoniac"}),
          c.taken));
  Open("zz_nest");
  ClearSounds();
  ASSERT_TRUE(H().Click("obj_nest_use_brush"));
  H().Advance(0.1);
  EXPECT_EQ(Caption(), Text("bbt_obj_nest_use_brush"));
  EXPECT_EQ(Plays("aud_xx_clk_nest"), 1);
  EXPECT_EQ(Plays(kGetSound), c.get_sounds);
  Settle();
  EXPECT_TRUE(Done("get_lvl4screws"));
  EXPECT_TRUE(Done("get_needle"));
  EXPECT_TRUE(InBar("inv_lvl4screws") && InBar("inv_needle"));
  EXPECT_TRUE(Gone("spr_nest_lvl4screws") && Gone("spr_nest_needle"));
  EXPECT_EQ(F().CloseUp(), "zz_nest");
  EXPECT_FALSE(Locked());
}

INSTANTIATE_TEST_SUITE_P(Cases, GroundsNestTouch, ::testing::ValuesIn(NestCases()), Named<NestCase>);

// The dust covers the screws and the needle, and the dusty nest's touch
// takes them: the hint for either points at that nest, which the player sees.
TEST_F(Grounds, TheHintForTheNestsLooseThingsPointsAtTheDustyNest) {
  In(With(kToTheNest, {"use_float", "get_lifestaramulet", "use_lifestaramulet", "get_salammoniac", "use_salammoniac"}));
  Open("zz_nest");
  const game::Hubs* h = game::HubsOf(P());
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(Seen("spr_nest_dust"));
  for (const char* step : {"get_lvl4screws", "get_needle"}) {
    const auto it = h->game.hint.find(step);
    ASSERT_NE(it, h->game.hint.end()) << step;
    EXPECT_EQ(it->second.get_obj.value_or(""), "obj_nest_use_brush") << step;
    EXPECT_TRUE(Seen("obj_nest_use_brush")) << step;
  }
}

// The brush's sound, then each pick-up sound of what is still in the nest,
// the screws before the needle, then its animation.
std::vector<NestCase> BrushCases() {
  return {
      {"both left", {}, 2},
      {"the screws left", {"get_needle"}, 1},
      {"the needle left", {"get_lvl4screws"}, 1},
      {"none left", {"get_lvl4screws", "get_needle"}, 0},
  };
}

class GroundsBrush : public ::testing::TestWithParam<NestCase>, public GroundsDriver {};

TEST_P(GroundsBrush, TheBrushSweepsOutTheScrewsAndTheNeedleFirst) {
  const NestCase& c = GetParam();
  In(With(With(kToTheNest, {"use_float", "get_lifestaramulet", "use_lifestaramulet", "get_salammoniac",
                            "use_salammoniac"}),
          c.taken),
     {"inv_brush"});
  Open("zz_nest");
  ClearSounds();
  ASSERT_TRUE(Drop("inv_brush", "obj_nest_use_brush", 0.1));
  const std::vector<std::string> heard = SoundsPlayed();
  std::vector<std::string> want = {std::string(kAudio) + "aud_use_brush"};
  for (int i = 0; i < c.get_sounds; ++i) want.emplace_back(kGetSound);
  EXPECT_EQ(heard, want);
  EXPECT_TRUE(Seen("anm_nest_use_brush"));
  Settle();
  EXPECT_TRUE(Done("use_brush"));
  EXPECT_TRUE(InBar("inv_lvl4screws") && InBar("inv_needle"));
  EXPECT_TRUE(TakesInput("obj_nest_use_medicalhammer"));
}

INSTANTIATE_TEST_SUITE_P(Cases, GroundsBrush, ::testing::ValuesIn(BrushCases()), Named<NestCase>);

// The crow stops while its touch plays in its place, and comes back after.
TEST_F(Grounds, TheCrowsTouchPlaysInItsPlace) {
  In(kToTheNest);
  Open("zz_nest");
  ASSERT_TRUE(H().Click("obj_nest_use_salammoniac"));
  H().Advance(0.1);
  EXPECT_EQ(Caption(), Text("bbt_obj_nest_use_salammoniac"));
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Seen("anm_nest_crow"));
  EXPECT_TRUE(Seen("anm_nest_crow_touch"));
  Settle();
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Seen("anm_nest_crow"));
  EXPECT_FALSE(Seen("anm_nest_crow_touch"));
}

// ---- the drops that wait -----------------------------------------------------------------

struct WrongCase {
  const char* name;
  std::vector<std::string> done;
  const char* item;
  const char* zz;
  const char* place;
  const char* step;
};

// A drop whose step waits for an earlier one is a wrong use and keeps the item.
std::vector<WrongCase> WrongCases() {
  const std::vector<std::string> cab = With(kToTheNest, {"use_float", "get_lifestaramulet"});
  const std::vector<std::string> nest = With(cab, {"use_lifestaramulet", "get_salammoniac", "get_lvl4coin"});
  return {
      {"the umbrella before the amulet", cab, "inv_umbrella", "zz_emergencycarcab", "obj_emergencycarcab_use_umbrella",
       "use_umbrella"},
      {"the antirust before the kit is open", With(nest, {"use_umbrella"}), "inv_antirust", "zz_emergencycarcab",
       "obj_emergencycarcab_use_antirust", "use_antirust"},
      {"the brush before the salts", nest, "inv_brush", "zz_nest", "obj_nest_use_brush", "use_brush"},
      {"the hammer before the brush", With(nest, {"use_salammoniac", "clk_medkitopen", "get_medicalhammer"}),
       "inv_medicalhammer", "zz_nest", "obj_nest_use_medicalhammer", "use_medicalhammer"},
      // Before the screws the coin meets the loose boards, the place that is there.
      {"the coin before the screws", nest, "inv_lvl4coin", "zz_staging", "obj_staging_use_lvl4screws", "use_lvl4coin"},
  };
}

class GroundsWrongUse : public ::testing::TestWithParam<WrongCase>, public GroundsDriver {};

TEST_P(GroundsWrongUse, DropsBeforeTheirStepAreWrongUses) {
  const WrongCase& c = GetParam();
  In(c.done);
  if (!InBar(c.item)) Give({c.item});
  Open(c.zz);
  ClearSounds();
  Drop(c.item, c.place);
  EXPECT_TRUE(WrongUse());
  EXPECT_FALSE(Done(c.step));
  EXPECT_TRUE(InBar(c.item));
  EXPECT_FALSE(Locked());
}

INSTANTIATE_TEST_SUITE_P(Cases, GroundsWrongUse, ::testing::ValuesIn(WrongCases()), Named<WrongCase>);

// ---- the staging -------------------------------------------------------------------------

// The float gives the amulet without a click; the staging stays open.
TEST_F(Grounds, TheFloatGivesTheAmuletAtItsEnd) {
  In(kToTheNest);
  Open("zz_staging");
  ASSERT_TRUE(Drop("inv_float", "obj_staging_use_float", 0.1));
  EXPECT_FALSE(Done("get_lifestaramulet"));
  Settle();
  H().Advance(1);
  EXPECT_TRUE(Done("use_float"));
  EXPECT_TRUE(Done("get_lifestaramulet"));
  EXPECT_TRUE(InBar("inv_lifestaramulet"));
  EXPECT_FALSE(InBar("inv_float"));
  EXPECT_TRUE(Gone("spr_lvl4nearhospital_staging_staroflife"));
  EXPECT_EQ(F().CloseUp(), "zz_staging");
}

// The coin closes the staging for good and lights the corridor's gate.
TEST_F(Grounds, TheCoinOpensTheWayIntoTheCorridor) {
  In(With(kToTheNest, {"use_float", "get_lifestaramulet", "use_lifestaramulet", "get_salammoniac", "get_lvl4coin",
                       "use_salammoniac", "get_lvl4screws", "get_needle"}));
  EXPECT_FALSE(Seen("grm_lvl4nearhospital_lvl4corridor"));
  Open("zz_staging");
  EXPECT_FALSE(Seen("obj_staging_use_lvl4coin")) << "no screws in the boards yet";
  ASSERT_TRUE(Drop("inv_lvl4screws", "obj_staging_use_lvl4screws"));
  Settle();
  EXPECT_TRUE(Done("use_lvl4screws"));
  EXPECT_TRUE(Seen("obj_staging_use_lvl4coin"));
  ASSERT_TRUE(Drop("inv_lvl4coin", "obj_staging_use_lvl4coin"));
  Settle();
  H().Advance(1);
  EXPECT_TRUE(Done("use_lvl4coin"));
  EXPECT_EQ(F().CloseUp(), "");
  EXPECT_TRUE(Gone("gzz_lvl4nearhospital_staging"));
  EXPECT_TRUE(TakesInput("grm_lvl4nearhospital_lvl4corridor"));
  EXPECT_TRUE(Exists("anm_staging_stageing_touch")) << "the staging's touch is never deleted";
  Reload();
  EXPECT_TRUE(Gone("gzz_lvl4nearhospital_staging"));
  EXPECT_TRUE(TakesInput("grm_lvl4nearhospital_lvl4corridor"));
}

// ---- stars and the map ------------------------------------------------------------------

struct StarCase {
  const char* name;
  std::vector<std::string> done;
  const char* zz;
  const char* take;
  const char* star;
  bool lit;
};

std::vector<StarCase> StarCases() {
  const std::vector<std::string> nest = With(kToTheNest, {"use_float", "get_lifestaramulet", "use_lifestaramulet",
                                                          "get_salammoniac", "use_salammoniac", "get_lvl4screws"});
  const std::vector<std::string> bed = {"use_lvl4spade", "use_honey"};
  return {
      {"the needle", nest, "zz_nest", "spr_nest_needle", "inv_tornoffpatch_star_light", true},
      {"the bone", bed, "zz_lvl4flowerbed", "spr_lvl4flowerbed_bone", "inv_brokendogcase_star_light", true},
      {"the line", bed, "zz_lvl4flowerbed", "spr_lvl4flowerbed_fishingline", "inv_ship_star_light", true},
      {"the wrench before the bolt", bed, "zz_lvl4flowerbed", "spr_lvl4flowerbed_wrench",
       "inv_brokendogcase_star_light", false},
      {"the wrench after the bolt", With(bed, {"use_lvl4bolt"}), "zz_lvl4flowerbed", "spr_lvl4flowerbed_wrench",
       "inv_brokendogcase_star_light", true},
  };
}

class GroundsStars : public ::testing::TestWithParam<StarCase>, public GroundsDriver {};

TEST_P(GroundsStars, TakesLightTheStarsOfWhatTheyFit) {
  const StarCase& c = GetParam();
  In(c.done);
  Open(c.zz);
  F().Run([&] { S().Set(c.star, plat::Prop::Alpha, 0); });
  ASSERT_TRUE(Click(c.take));
  EXPECT_EQ(Alpha(c.star) > 0.5, c.lit);
}

INSTANTIATE_TEST_SUITE_P(Cases, GroundsStars, ::testing::ValuesIn(StarCases()), Named<StarCase>);

// The wrench is the grounds' one task on the map, counted once.
TEST_F(Grounds, TheWrenchCountsTheMapTaskOnce) {
  In({"use_lvl4spade", "use_honey", "get_bone", "get_fishingline"});
  EXPECT_EQ(Left(), 1);
  Open("zz_lvl4flowerbed");
  ASSERT_TRUE(Click("spr_lvl4flowerbed_wrench"));
  EXPECT_EQ(Left(), 0);
  EXPECT_EQ(F().CloseUp(), "") << "the wrench was the flowerbed's last take";
  EXPECT_TRUE(Gone("gzz_lvl4nearhospital_lvl4flowerbed"));
  Reload();
  EXPECT_EQ(Left(), 0);
}

// ---- words ------------------------------------------------------------------------------

TEST(GroundsLabels, EveryThingAPlayerCanReachInTheGroundsHasOne) {
  const std::vector<std::string> missing = hoatest::Labels().MissingInSceneData("level4", {"rm_lvl4nearhospital"});
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
