// The hospital's service room, played as a player does: the panda's eyes in
// either order, the stamps that wait for both eyes and for the gloves and
// the patch, the sails under the tieback, the pullover that takes the square
// along, the close-ups that close with their last counted take, the cheque
// and its clue, and the drops that come too early. Items of the rooms not
// built yet go into the bar by the bar's own add.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/interface/int_clues_panel.h"
#include "game/shared/interface/int_blackbartext.h"
#include "serviceroom_fixture.h"

namespace {

using level4test::ServiceRoomDriver;

constexpr std::string_view kStuff = "zz_volunteersstuff";
constexpr std::string_view kBox = "zz_sophiesbox";
constexpr std::string_view kCards = "zz_cardindex";
constexpr std::string_view kGetSound = ServiceRoomDriver::kGetSound;
constexpr std::string_view kBagSound = "assets/levels/level2/rm_nearhospital/audio/aud_xx_bag2";
constexpr std::string_view kBagOpen = "anm_volunteersstuff_bag_open";
constexpr std::string_view kCasket = "obj_volunteersstuff_casket_open";

class ServiceRoomTest : public ::testing::Test, public ServiceRoomDriver {};

// The first entry: the room on the map and its caption; the volunteers'
// things greet the first opening only.
TEST_F(ServiceRoomTest, TheFirstEntryAndTheFirstOpeningShowTheirCaptionsOnce) {
  F().LoadWith(level4test::Story("opn_serviceroom"));
  H().Advance(1.5);
  Walk();
  EXPECT_TRUE(Done("opn_serviceroom"));
  EXPECT_TRUE(F().Hubs().game.map_rooms.at("rm_serviceroom").open);
  EXPECT_EQ(Caption(), Text("bbt_serviceroom_open"));
  EXPECT_FALSE(Locked());
  Open(kStuff);
  H().Advance(1.5);  // the room's caption fades out first
  EXPECT_TRUE(Done("opn_volunteersstuff"));
  EXPECT_EQ(Caption(), Text("bbt_volunteersstuff_open"));
  Close();
  F().Run([&] { P().modules().Get<game::int_blackbartext>("int_blackbartext")->Hide(); });
  H().Advance(1);
  Open(kStuff);
  H().Advance(1.5);
  EXPECT_EQ(Caption(), "");
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// ---- the panda's eyes ------------------------------------------------------------------------

class ServiceRoomEyes : public ::testing::TestWithParam<int>, public ServiceRoomDriver {};

// The first eye shows only itself, in the close-up and in the room; the
// second holds until 0.6 s, then the bag opens and both eyes' step is done;
// a reload shows the open bag.
TEST_P(ServiceRoomEyes, TheSecondEyeOpensTheBag) {
  const int first = GetParam(), second = 3 - first;
  const std::string eye = "inv_pandaseye" + std::to_string(first), other = "inv_pandaseye" + std::to_string(second);
  In({}, {"inv_pandaseye1", "inv_pandaseye2"});
  Open(kStuff);
  ASSERT_TRUE(Drop(eye, "obj_volunteersstuff_use_pandaseye" + std::to_string(first), 0.05));
  Settle();
  EXPECT_TRUE(Done("use_pandaseye" + std::to_string(first)));
  EXPECT_FALSE(InBar(eye));
  EXPECT_TRUE(Shown("anm_volunteersstuff_bag_eye_" + std::to_string(first)));
  EXPECT_TRUE(Shown("spr_serviceroom_stuff_bag_eye_" + std::to_string(first)));
  EXPECT_FALSE(Shown("spr_serviceroom_stuff_bag_eye_" + std::to_string(second)));
  EXPECT_FALSE(TakesInput(kBagOpen));
  EXPECT_FALSE(Done("use_pandaseye"));

  ClearSounds();
  ASSERT_TRUE(Drop(other, "obj_volunteersstuff_use_pandaseye" + std::to_string(second), 0.05));
  H().Advance(0.5);
  EXPECT_FALSE(Played(kBagSound)) << "the eye holds until 0.6 s";
  EXPECT_TRUE(Locked());
  H().Advance(0.2);
  EXPECT_TRUE(Played(kBagSound));
  Settle();
  EXPECT_TRUE(Done("use_pandaseye"));
  EXPECT_TRUE(TakesInput(kBagOpen));
  EXPECT_TRUE(TakesInput("spr_volunteersstuff_catshead"));
  EXPECT_TRUE(Gone("anm_volunteersstuff_bag_touch"));
  EXPECT_TRUE(Shown("spr_serviceroom_stuff_bag_2"));
  EXPECT_TRUE(Gone("spr_serviceroom_stuff_bag_1"));
  // The open bag's look has no loose eye in the room: the same as a load gives.
  EXPECT_TRUE(Gone("spr_serviceroom_stuff_bag_eye_" + std::to_string(first)));
  EXPECT_TRUE(Gone("spr_serviceroom_stuff_bag_eye_" + std::to_string(second)));

  Reload();
  Open(kStuff);
  EXPECT_TRUE(TakesInput("spr_volunteersstuff_catshead"));
  EXPECT_EQ(S().Get(kBagOpen, plat::Prop::Frame), 300);
  EXPECT_TRUE(Gone("anm_volunteersstuff_bag_eye_1"));
  EXPECT_TRUE(Gone("spr_serviceroom_stuff_bag_eye_1"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EitherFirst, ServiceRoomEyes, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& i) { return "Eye" + std::to_string(i.param) + "First"; });

// ---- the stamps --------------------------------------------------------------------------------

struct StampCase {
  const char* name;
  std::vector<std::string> done;
  int stamp;
  bool takes;  // the drop is taken
};

class ServiceRoomStamps : public ::testing::TestWithParam<StampCase>, public ServiceRoomDriver {};

// A stamp is refused, even on a place that takes input, until both eyes are
// in; its places take input once gloves and patch are both taken.
TEST_P(ServiceRoomStamps, AStampNeedsBothEyesAndItsPlace) {
  const StampCase& c = GetParam();
  In(c.done, {"inv_collectionstamp1", "inv_collectionstamp2"});
  Open(kStuff);
  const std::string stamp = "inv_collectionstamp" + std::to_string(c.stamp);
  const std::string place = "obj_volunteersstuff_use_collectionstamp" + std::to_string(c.stamp);
  const bool places = Done("get_rubbergloves") && Done("get_tornoffpatch");
  EXPECT_EQ(TakesInput(place), places);
  ClearSounds();
  Drop(stamp, place, 0.05);
  Settle();
  EXPECT_EQ(Done("use_collectionstamp" + std::to_string(c.stamp)), c.takes);
  EXPECT_EQ(InBar(stamp), !c.takes);
  EXPECT_EQ(WrongUse(), !c.takes);
  if (c.takes) {
    EXPECT_TRUE(Shown("spr_volunteersstuff_mark_" + std::to_string(c.stamp)));
  }
}

const std::vector<std::string> kEyes = {"use_pandaseye1", "use_pandaseye2", "use_pandaseye"};
const std::vector<std::string> kHands = {"get_rubbergloves", "get_tornoffpatch"};
std::vector<std::string> Both(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceRoomStamps,
    ::testing::Values(StampCase{"NoEyeNoPlaces", {}, 1, false},
                      StampCase{"PlacesButOneEyeMissing", Both(kHands, {"use_pandaseye1"}), 1, false},
                      StampCase{"PlacesButTheOtherEyeMissing", Both(kHands, {"use_pandaseye2"}), 2, false},
                      StampCase{"EyesButOnlyTheGloves", Both(kEyes, {"get_rubbergloves"}), 1, false},
                      StampCase{"EyesButOnlyThePatch", Both(kEyes, {"get_tornoffpatch"}), 2, false},
                      StampCase{"EverythingFirstStamp", Both(kEyes, kHands), 1, true},
                      StampCase{"EverythingSecondStamp", Both(kEyes, kHands), 2, true}),
    [](const ::testing::TestParamInfo<StampCase>& i) { return i.param.name; });

// The places open with the second of gloves and patch, whichever it is; the
// second stamp opens the casket with the newspaper piece, also after a reload.
TEST_F(ServiceRoomTest, TheSecondStampOpensTheCasket) {
  In(Both(kEyes, {"get_tornoffpatch"}), {"inv_collectionstamp1", "inv_collectionstamp2"});
  Open(kStuff);
  EXPECT_FALSE(TakesInput("obj_volunteersstuff_use_collectionstamp1"));
  ASSERT_TRUE(H().Click("obj_volunteersstuff_rubbergloves_hint"));
  H().Advance(1);
  EXPECT_TRUE(TakesInput("obj_volunteersstuff_use_collectionstamp1"));
  EXPECT_TRUE(TakesInput("obj_volunteersstuff_use_collectionstamp2"));
  ASSERT_TRUE(Drop("inv_collectionstamp2", "obj_volunteersstuff_use_collectionstamp2", 0.05));
  Settle();
  EXPECT_FALSE(TakesInput("spr_volunteersstuff_newspaperpiece1"));
  ClearSounds();
  ASSERT_TRUE(Drop("inv_collectionstamp1", "obj_volunteersstuff_use_collectionstamp1", 0.05));
  Settle();
  EXPECT_TRUE(Played("assets/levels/level4/rm_serviceroom/audio/aud_opn_casket"));
  EXPECT_EQ(S().ParentName("anm_volunteersstuff_casket_open"), kCasket);
  EXPECT_TRUE(TakesInput("spr_volunteersstuff_newspaperpiece1"));
  EXPECT_TRUE(Gone("spr_volunteersstuff_mark_1"));
  EXPECT_TRUE(Gone("spr_serviceroom_stuff_mark_2")) << "the open casket's look, as a load gives it";
  EXPECT_TRUE(Shown("spr_serviceroom_stuff_box_open"));
  Reload();
  Open(kStuff);
  EXPECT_TRUE(TakesInput("spr_volunteersstuff_newspaperpiece1"));
  EXPECT_EQ(S().ParentName("anm_volunteersstuff_casket_open"), kCasket);
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// ---- takes ---------------------------------------------------------------------------------------

TEST_F(ServiceRoomTest, TheSailsWaitForTheTieback) {
  In({});
  Open(kStuff);
  EXPECT_FALSE(TakesInput("spr_volunteersstuff_sails"));
  const int left = Left();
  ASSERT_TRUE(H().Click("spr_volunteersstuff_curtaintieback1"));
  H().Advance(1);
  EXPECT_TRUE(InBar("inv_curtaintieback1"));
  EXPECT_EQ(Left(), left - 1);
  EXPECT_TRUE(TakesInput("spr_volunteersstuff_sails"));
  Reload();
  Open(kStuff);
  EXPECT_TRUE(TakesInput("spr_volunteersstuff_sails"));
  ASSERT_TRUE(H().Click("spr_volunteersstuff_sails"));
  H().Advance(1);
  EXPECT_TRUE(InBar("inv_sails"));
  EXPECT_EQ(Left(), left - 2);
}

class ServiceRoomPullover : public ::testing::TestWithParam<bool>, public ServiceRoomDriver {};

// The pullover takes the square along when it is still there: two flags,
// two items, two map counts, one pick-up sound.
TEST_P(ServiceRoomPullover, ThePulloverTakesTheSquareAlong) {
  const bool square_left = GetParam();
  std::vector<std::string> done = {"use_boxkey", "use_stetoscopeamulet"};
  if (!square_left) done.push_back("get_woodensquare");
  In(done);
  Open(kBox);
  const int left = Left();
  ClearSounds();
  ASSERT_TRUE(H().Click("spr_sophiesbox_sophiaspullover"));
  H().Advance(1.5);
  EXPECT_TRUE(Done("get_sophiaspullover"));
  EXPECT_TRUE(Done("get_woodensquare"));
  EXPECT_TRUE(InBar("inv_sophiaspullover"));
  EXPECT_TRUE(InBar("inv_woodensquare"));
  EXPECT_EQ(Left(), left - (square_left ? 2 : 1));
  EXPECT_EQ(Plays(kGetSound), 1);
  EXPECT_EQ(Alpha("inv_brokendogcase_star_light"), 1);
}

INSTANTIATE_TEST_SUITE_P(SquareLeftOrTaken, ServiceRoomPullover, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "SquareLeft" : "SquareTaken"; });

struct LastTake {
  const char* name;
  std::string_view zz;
  std::vector<std::string> done;  // all the close-up's takes but the last, and what opens them
  std::string last;               // the object clicked
  bool closes;
};

class ServiceRoomLastTake : public ::testing::TestWithParam<LastTake>, public ServiceRoomDriver {};

// Each close-up closes with its last counted take, whichever it is, and its
// gate goes, also after a reload; the box's puzzle piece is not counted, so
// taken with one counted thing left it closes nothing.
TEST_P(ServiceRoomLastTake, TheLastCountedTakeClosesTheCloseUp) {
  const LastTake& c = GetParam();
  In(c.done);
  const std::string gate = "gzz_serviceroom_" + std::string(c.zz.substr(3));
  Open(c.zz);
  ASSERT_TRUE(H().Click(c.last));
  H().Advance(1.5);
  EXPECT_EQ(F().CloseUp() == c.zz, !c.closes);
  EXPECT_EQ(Gone(gate), c.closes);
  Reload();
  EXPECT_EQ(Gone(gate), c.closes);
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

const std::vector<std::string> kStuffOpen = {"use_pandaseye1", "use_pandaseye2", "use_pandaseye", "use_heartsign",
                                             "use_collectionstamp1", "use_collectionstamp2"};
const std::vector<std::string> kBoxOpen = {"use_boxkey", "use_zipperrunner", "use_stetoscopeamulet"};
const std::vector<std::string> kCardsOpen = {"use_badgepart", "use_matches", "win_cardindex", "use_oldglasses"};

INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceRoomLastTake,
    ::testing::Values(
        LastTake{"StuffCatsHead", kStuff,
                 Both(kStuffOpen, {"get_tornoffpatch", "get_rubbergloves", "get_angelfigurine", "get_newspaperpiece1",
                                   "get_sails", "get_curtaintieback1"}),
                 "spr_volunteersstuff_catshead", true},
        LastTake{"StuffSails", kStuff,
                 Both(kStuffOpen, {"get_catshead", "get_tornoffpatch", "get_rubbergloves", "get_angelfigurine",
                                   "get_newspaperpiece1", "get_curtaintieback1"}),
                 "spr_volunteersstuff_sails", true},
        LastTake{"BoxMatches", kBox,
                 Both(kBoxOpen, {"get_woolball", "get_cakeamulet", "get_keyholder", "get_sophiaspullover",
                                 "get_donationcheque", "get_woodensquare"}),
                 "spr_sophiesbox_matches", true},
        LastTake{"BoxCheque", kBox,
                 Both(kBoxOpen, {"get_woolball", "get_matches", "get_cakeamulet", "get_keyholder",
                                 "get_sophiaspullover", "get_woodensquare"}),
                 "spr_sophiesbox_donationcheque", true},
        LastTake{"BoxPuzzlePieceKeepsTheGate", kBox,
                 Both(kBoxOpen, {"get_matches", "get_cakeamulet", "get_keyholder",
                                 "get_sophiaspullover", "get_donationcheque", "get_woodensquare"}),
                 "spr_sophiesbox_puzzlepart2", false},
        LastTake{"CardsTongs", kCards,
                 Both(kCardsOpen, {"get_antirust", "get_yellowthread", "get_lvl4pen", "get_knittingneedles",
                                   "get_lvl4notebook", "get_lockpart1"}),
                 "spr_cardindex_tongs", true},
        LastTake{"CardsNeedles", kCards,
                 Both(kCardsOpen, {"get_antirust", "get_yellowthread", "get_lvl4pen", "get_lvl4notebook", "get_tongs",
                                   "get_lockpart1"}),
                 "spr_cardindex_knittingneedles", true}),
    [](const ::testing::TestParamInfo<LastTake>& i) { return i.param.name; });

// Live the cheque crosses clue 3 with the panel's animation and its caption,
// leaving the clue's record to the next load, which crosses it at once.
TEST_F(ServiceRoomTest, TheChequeCrossesItsClue) {
  In(Both(kBoxOpen, {"use_cagekey"}));
  auto listed = [&](std::string_view field) {
    for (const plat::Value& v : plat::Member(P().profile_global(), std::string(field)))
      if (plat::ToInt(v) == 3) return true;
    return false;
  };
  ASSERT_TRUE(listed("clues"));
  H().Advance(7);
  Open(kBox);
  const int left = Left();
  ClearSounds();
  ASSERT_TRUE(H().Click("spr_sophiesbox_donationcheque"));
  H().Advance(0.3);
  EXPECT_EQ(Caption(), Text("bbt_serviceroom_after_get_check"));
  H().Advance(1.2);
  EXPECT_TRUE(Done("get_donationcheque"));
  EXPECT_TRUE(InBar("inv_donationcheque"));
  EXPECT_EQ(Left(), left - 1);
  EXPECT_EQ(Plays(kGetSound), 1);
  auto* clues = P().modules().Get<game::int_clues_panel>("int_clues_panel");
  ASSERT_NE(clues, nullptr);
  EXPECT_TRUE(clues->shown) << "the clue panel comes up to cross the clue";
  EXPECT_FALSE(listed("clues_found"));
  EXPECT_TRUE(Gone("spr_serviceroom_box_check"));
  Reload();
  EXPECT_TRUE(listed("clues_found"));
  EXPECT_TRUE(InBar("inv_donationcheque"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// ---- drops too early -----------------------------------------------------------------------------

struct EarlyCase {
  const char* name;
  std::vector<std::string> done;
  std::string item, place, zz;
};

class ServiceRoomEarly : public ::testing::TestWithParam<EarlyCase>, public ServiceRoomDriver {};

// The zipper runner and the amulet before the box key, and a badge of one
// piece: the wrong-use reaction, the item kept. The badge on the card
// index's gate opens the close-up even with one piece.
TEST_P(ServiceRoomEarly, ADropTooEarlyIsRefused) {
  const EarlyCase& c = GetParam();
  In(c.done, {c.item});
  if (c.item == "inv_badgepart") {
    ASSERT_TRUE(Drop(c.item, "gzz_serviceroom_cardindex"));
    H().Advance(0.6);
    EXPECT_EQ(F().CloseUp(), c.zz);
    EXPECT_FALSE(WrongUse());
  } else {
    Open(c.zz);
  }
  ClearSounds();
  Drop(c.item, c.place, 0.05);
  Settle();
  EXPECT_TRUE(WrongUse());
  EXPECT_TRUE(InBar(c.item));
  EXPECT_TRUE(S().Exists(c.place));
  EXPECT_FALSE(Locked());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceRoomEarly,
    ::testing::Values(EarlyCase{"ZipperBeforeTheKey", {}, "inv_zipperrunner", "obj_sophiesbox_use_zipperrunner", "zz_sophiesbox"},
                      EarlyCase{"AmuletBeforeTheKey", {}, "inv_stetoscopeamulet", "obj_sophiesbox_use_stetoscopeamulet", "zz_sophiesbox"},
                      EarlyCase{"BadgeOfOnePiece", {"get_badgepart1"}, "inv_badgepart", "obj_cardindex_use_badgepart", "zz_cardindex"}),
    [](const ::testing::TestParamInfo<EarlyCase>& i) { return i.param.name; });

// Both badge pieces open drawer 1 with the pen and the notebook.
TEST_F(ServiceRoomTest, TheWholeBadgeOpensTheUpperDrawer) {
  In({"get_badgepart1", "get_badgepart2"});
  Open(kCards);
  EXPECT_FALSE(TakesInput("spr_cardindex_lvl4pen"));
  ASSERT_TRUE(Drop("inv_badgepart", "obj_cardindex_use_badgepart", 0.05));
  Settle();
  EXPECT_TRUE(Done("use_badgepart"));
  EXPECT_FALSE(InBar("inv_badgepart"));
  EXPECT_TRUE(TakesInput("spr_cardindex_lvl4pen"));
  EXPECT_TRUE(TakesInput("spr_cardindex_lvl4notebook"));
  EXPECT_TRUE(Gone("anm_cardindex_drawer1_touch"));
  Reload();
  Open(kCards);
  EXPECT_TRUE(TakesInput("spr_cardindex_lvl4pen"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

}  // namespace
