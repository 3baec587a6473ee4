// The witch's house: the first entry's hand-over, the drops that wait for
// something, the cupboard's pairs in both orders, the close-ups that close
// for good (the shelves' rule among them), the potion's four ingredients,
// the puzzles saved between their last move and their win, the touches and
// the collectable's two looks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/value.h"
#include "witchhouse_driver.h"

namespace {

using plat::Value;
using witchhousetest::Driver;
using witchhousetest::kRoom;

// Plays the house through gtest: the driver supplies the game and the moves, and testing::Test
// makes it a fixture, so each test gets its own game. The usual path is to load a stored game with
// chosen steps done, open a close-up, clear the sound log, then drop or click and look at the
// steps, the bar, the close-up and the lock. Many tests then reload and look again, because the
// room must come out the same when rebuilt from its saved steps as when it was played live. The
// parameterized suites below run one such path over a table of named cases.
class Witchhouse : public Driver, public ::testing::Test {};

// The order counts: BarItems() lists the bar from first to last and is compared with this whole
// vector, so a moved, missing or doubled item fails the test.
const std::vector<std::string> kStartItems = {"inv_lvl3crystalshoe",  "inv_lvl3cinderellapage", "inv_lvl3enchantedflute",
                                              "inv_token1",           "inv_shell",              "inv_lvl3bearfigurine",
                                              "inv_lvl3stetoscope",   "inv_mermaidpage"};
constexpr std::string_view kVoice = "aud_cheshire_dlg_lvl3_1_voc";

// ---- the first entry ----

TEST_F(Witchhouse, TheFirstEntryHandsOverTheEightItemsAndGreetsOnce) {
  StartFresh();
  EXPECT_EQ(BarItems(), kStartItems);
  EXPECT_TRUE(OnMap(kRoom));
  EXPECT_EQ(GlobalTask(), 15);
  EXPECT_TRUE(Done("beg_level3"));
  EXPECT_EQ(Plays(kVoice), 1);
  EXPECT_EQ(Caption(), P().strings().Get("bbt_witchhouse_open_voice"));
  EXPECT_TRUE(S().Visible("txt_int_global_task_text"));
  EXPECT_EQ(S().ShownText("txt_int_global_task_text"), P().strings().Get("str_global_task_15"));

  // A continue hands over again, without doubles, and greets no more.
  H().Advance(10);
  // Empties the log so that the greeting played at the start is not counted by the zero check
  // after the reload.
  ClearSounds();
  Reload();
  // Comparing the whole list also catches doubles: an item handed over a second time would make
  // nine entries instead of eight.
  EXPECT_EQ(BarItems(), kStartItems);
  EXPECT_EQ(Plays(kVoice), 0);
  EXPECT_EQ(Caption(), "");
  EXPECT_EQ(GlobalTask(), 15);
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// The hand-over runs again at a load, but it must leave out items whose use step is already done,
// or the player would get a spent item back.
TEST_F(Witchhouse, AfterAContinueOnlyTheStartItemsNoStepUsedAreBack) {
  LoadWith({"use_lvl3bearfigurine", "use_shell"});
  std::vector<std::string> left = kStartItems;
  // std::erase removes by value and keeps the order of the rest, so the six items left can still
  // be compared in bar order.
  std::erase(left, "inv_shell");
  std::erase(left, "inv_lvl3bearfigurine");
  EXPECT_EQ(BarItems(), left);
  EXPECT_EQ(Plays(kVoice), 0);
}

// ---- drops ----

struct DropCase {
  std::string name;
  // Steps stored as done before the load; LoadWith puts "beg_level3" in front of them. They also
  // fill the bar: with "get_petal1" done, inv_petal is there to be dragged.
  std::vector<std::string> done;
  // Items added to the bar by hand after the load. The drop cases leave it empty, since their
  // items come from the done steps or, like the shell, from the start items.
  std::vector<std::string> give;
  std::string zz;  // the close-up opened first ("" the drop is made in the room)
  std::string item, target;
  // Whether the game must treat the drop as a wrong use; if true, the item must also still be in
  // the bar.
  bool wrong;
  std::string step;       // done by the drop ("" none)
  std::string in_bar;     // in the bar after it
  std::string closeup;    // open after it
};

// Takes WithParamInterface rather than TestWithParam, because Witchhouse already derives from
// testing::Test and TestWithParam would bring in a second copy of that base.
class WitchhouseDrop : public Witchhouse, public ::testing::WithParamInterface<DropCase> {};

// One body serves accepted and refused drops. The wrong-use flag, the open close-up and the lock
// are checked for every case; the step and the bar item only where the case names them.
TEST_P(WitchhouseDrop, TakesTheItemOnlyWhereAndWhenItFits) {
  const DropCase& c = GetParam();
  LoadWith(c.done, c.give);
  // With no close-up named, the item is dropped on a gate in the room. The gate then opens its
  // close-up, and the item stays unused in the bar.
  if (!c.zz.empty()) Open(c.zz);
  ClearSounds();
  // The 6 must outlast the longest sequence a case sets off, the garden door's of about 3.2 s in
  // ThreePetals; otherwise the lock check further down would still find the input locked.
  ASSERT_TRUE(Drop(c.item, c.target, 6)) << c.item << " onto " << c.target;
  EXPECT_EQ(WrongUse(), c.wrong);
  if (c.wrong) {
    EXPECT_TRUE(InBar(c.item)) << "a refused item stays in the bar";
    // These are the two steps that the refused cases could wrongly complete, so a new refused case
    // for another item needs its step added here.
    for (const char* s : {"use_petal", "use_magicfertilizer"}) EXPECT_FALSE(Done(s)) << s;
  }
  if (!c.step.empty()) {
    EXPECT_TRUE(Done(c.step)) << c.step;
  }
  if (!c.in_bar.empty()) {
    EXPECT_TRUE(InBar(c.in_bar)) << c.in_bar;
  }
  // Checked for refusals too: a wrong item must not close the close-up it was dropped in.
  EXPECT_EQ(CloseUp(), c.closeup);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// The bear's door opened and both of its things taken, the second petal among them. Joined with
// "get_petal1", kDrawer and "get_petal3", it gives the three petals the garden door asks for.
const std::vector<std::string> kBear = {"use_lvl3bearfigurine", "get_petal2", "get_sharpeningstone"};
const std::vector<std::string> kDrawer = {"get_lvl3scarf", "use_lvl3scarf", "get_hotrod", "use_hotrod"};

// The petal cases walk the count: one and two petals are refused at the door, three are taken. The
// fertilizer is refused while the swan bowl has not been used and accepted after it. The lambda
// makes each case's name part of the test name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Witchhouse, WitchhouseDrop,
    ::testing::Values(
        DropCase{"OnePetal", {"get_petal1"}, {}, "zz_gardendoor", "inv_petal", "obj_gardendoor_use_petal", true, "",
                 "", "zz_gardendoor"},
        DropCase{"TwoPetals", {"get_petal1", "use_lvl3bearfigurine", "get_petal2"}, {}, "zz_gardendoor", "inv_petal",
                 "obj_gardendoor_use_petal", true, "", "", "zz_gardendoor"},
        DropCase{"ThreePetals", witchhousetest::With(witchhousetest::With({"get_petal1"}, kBear),
                                                     witchhousetest::With(kDrawer, {"get_petal3"})),
                 {}, "zz_gardendoor", "inv_petal", "obj_gardendoor_use_petal", false, "use_petal", "",
                 "zz_gardendoor"},
        DropCase{"FertilizerBeforeTheBowl", {"use_foxfigurine", "get_magicfertilizer"}, {}, "zz_fireplace",
                 "inv_magicfertilizer", "obj_fireplace_use_swanbowl", true, "", "", "zz_fireplace"},
        DropCase{"FertilizerAfterTheBowl",
                 {"use_shell", "use_pearl", "get_swanbowl", "use_swanbowl", "get_crystalwater", "use_foxfigurine",
                  "get_magicfertilizer"},
                 {}, "zz_fireplace", "inv_magicfertilizer", "obj_fireplace_use_magicfertilizer", false,
                 "use_magicfertilizer", "", "zz_fireplace"},
        DropCase{"ShellOnTheCupboardsGate", {}, {}, "", "inv_shell", "gzz_witchhouse_cupboard", false, "", "inv_shell",
                 "zz_cupboard"},
        DropCase{"PetalOnTheDoorsGate", {"get_petal1"}, {}, "", "inv_petal", "gzz_witchhouse_gardendoor", false, "",
                 "inv_petal", "zz_gardendoor"},
        DropCase{"ScarfLeavesTheHotRod", {"get_lvl3scarf"}, {}, "zz_fireplace", "inv_lvl3scarf",
                 "obj_fireplace_use_lvl3scarf", false, "get_hotrod", "inv_hotrod", "zz_fireplace"},
        DropCase{"SwanBowlLeavesTheCrystalWater", {"use_shell", "use_pearl", "get_swanbowl"}, {}, "zz_fireplace",
                 "inv_swanbowl", "obj_fireplace_use_swanbowl", false, "get_crystalwater", "inv_crystalwater",
                 "zz_fireplace"}),
    [](const ::testing::TestParamInfo<DropCase>& i) { return i.param.name; });

// Three petals: the door's whole sequence, about 3.2 s, then the board's buttons.
TEST_F(Witchhouse, ThePetalsSlideTheDoorAwayAndTheBoardBegins) {
  LoadWith(witchhousetest::With(witchhousetest::With({"get_petal1"}, kBear),
                                witchhousetest::With(kDrawer, {"get_petal3"})));
  Open("zz_gardendoor");
  // Runs no time after the drop, so that the lock is seen while the sequence is still going and
  // Until() measures all of it.
  ASSERT_TRUE(Drop("inv_petal", "obj_gardendoor_use_petal", 0));
  EXPECT_TRUE(Locked());
  // Stops as soon as the step is done. The checks below run with no further time passed, so the
  // step may be set only once the door is gone and the board is in place.
  const double took = Until([&] { return Done("use_petal"); }, 6);
  EXPECT_NEAR(took, 3.2, 0.15);
  EXPECT_FALSE(S().Exists("anm_gardendoor_door_touch"));
  EXPECT_NEAR(S().Get("obj_gardendoor_back", plat::Prop::X), -54, 0.01);
  EXPECT_NEAR(S().Get("obj_gardendoor_back", plat::Prop::ScaleX), 1.05, 0.001);
  EXPECT_TRUE(Shown("spr_witchhouse_door_game"));
  EXPECT_FALSE(InBar("inv_petal"));
  EXPECT_TRUE(MinigameShown());
}

// Before the petals the door shows, the board is drawn behind it, and no
// minigame starts.
TEST_F(Witchhouse, TheDoorBeforeThePetalsStartsNoMinigame) {
  LoadWith({});
  Open("zz_gardendoor");
  // Gives a minigame that starts by mistake the time to show itself before the checks that it has
  // not.
  H().Advance(1);
  EXPECT_FALSE(MinigameShown());
  // Looks at the saved record as well as the buttons: a board started unseen behind the door would
  // leave its mark here.
  EXPECT_FALSE(game::progress::IsStarted(H().Progress("win_gardendoor")));
  EXPECT_TRUE(S().Exists("anm_gardendoor_door_touch"));
  Close();
  EXPECT_FALSE(MinigameShown());
}

// ---- the cupboard's pairs ----

struct PairCase {
  std::string name;
  std::vector<std::string> done;
  std::vector<std::string> give;
  std::string first_item, first_place, second_item, second_place;
  // Also tells the two pairs apart: the test takes a filled name to mean the pearl and shell of
  // the door, and an empty one the watch and glasses of the rabbit.
  std::string alone;  // the room's look after the first alone ("" none)
  std::string sound;  // played by the second only
};

// Holds the look expected of an opened pair in one place, so that the live result and the one
// rebuilt after a reload are held to the same checks.
class WitchhousePair : public Witchhouse, public ::testing::WithParamInterface<PairCase> {
 protected:
  // What the second of the pair opened: the same whichever came first.
  void ExpectOpened(bool door) {
    if (door) {
      EXPECT_FALSE(S().Exists("anm_cupboard_door"));
      EXPECT_FALSE(S().Exists("spr_witchhouse_cupboard_closed"));
      EXPECT_TRUE(Shown("obj_witchhouse_cupboard_open"));
      // The room's pictures of a single filled lock must go once both are in, because the open
      // cupboard takes their place; the pearl and shell inside the close-up stay.
      EXPECT_FALSE(Shown("spr_witchhouse_cupboard_pearl"));
      EXPECT_FALSE(Shown("spr_witchhouse_cupboard_shell"));
      // These lie behind the door and must answer the player only once it is open; the test checks
      // the swan bowl for the opposite after the first drop.
      for (const char* o : {"spr_cupboard_swanbowl", "spr_cupboard_copperfeather1", "spr_cupboard_applecutter",
                            "obj_cupboard_use_pocketwatch", "obj_cupboard_use_pincenez", "obj_cupboard_paper_bbt"})
        EXPECT_TRUE(TakesInput(o)) << o;
      EXPECT_TRUE(Shown("spr_cupboard_pearl"));
      EXPECT_TRUE(Shown("spr_cupboard_seashell"));
    } else {
      // An exact frame, so the animation played live must rest on the same frame that a reload
      // sets directly.
      EXPECT_EQ(Frame("anm_cupboard_amuletknot"), 54);
      EXPECT_TRUE(TakesInput("spr_cupboard_amuletknot"));
      EXPECT_TRUE(Shown("spr_witchhouse_cupboard_paw"));
      for (const char* o : {"spr_cupboard_clock", "spr_witchhouse_cupboard_watch", "spr_cupboard_pincenez",
                            "spr_cupboard_pincenez_shadow", "spr_witchhouse_cupboard_glasses"})
        EXPECT_TRUE(Shown(o)) << o;
    }
  }
};

// The first drop must be accepted yet open nothing, and the second must open everything, whichever
// item came first. That fails if the opening is tied to one item instead of to both steps.
TEST_P(WitchhousePair, TheSecondOfAPairOpensInEitherOrder) {
  const PairCase& c = GetParam();
  const bool door = !c.alone.empty();
  LoadWith(c.done, c.give);
  Open("zz_cupboard");
  ClearSounds();
  ASSERT_TRUE(Drop(c.first_item, c.first_place, 3));
  EXPECT_FALSE(WrongUse());
  // The log was cleared after the close-up opened, so a hit here could come only from the first
  // drop.
  EXPECT_FALSE(Played(c.sound)) << "one lock opens nothing";
  if (door) {
    EXPECT_TRUE(S().Exists("anm_cupboard_door"));
    EXPECT_TRUE(Shown(c.alone));
    EXPECT_FALSE(TakesInput("spr_cupboard_swanbowl"));
  } else {
    EXPECT_FALSE(TakesInput("spr_cupboard_amuletknot"));
    EXPECT_FALSE(Shown("spr_witchhouse_cupboard_paw"));
  }
  ASSERT_TRUE(Drop(c.second_item, c.second_place, 4));
  EXPECT_FALSE(WrongUse());
  EXPECT_TRUE(Played(c.sound));
  ExpectOpened(door);
  // A continue rebuilds the same look from both flags.
  Reload();
  Open("zz_cupboard");
  ExpectOpened(door);
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

const std::vector<std::string> kCupboardOpen = {"use_shell", "use_pearl"};
// A full path, because the sound lies outside the room's own audio folder, whereas
// "aud_opn_cabinet" is given by its short name.
constexpr const char* kCutters = "assets/levels/level3/inv_complex/inv_oldpruners/audio/aud_xx_clk_cutters";

// Each pair appears in both orders with the same sound. The shell is a start item, so only the
// pearl is given; the watch and the glasses are both given, and their cases start with the
// cupboard already open.
INSTANTIATE_TEST_SUITE_P(
    Witchhouse, WitchhousePair,
    ::testing::Values(PairCase{"PearlThenShell", {}, {"inv_pearl"}, "inv_pearl", "obj_cupboard_use_pearl", "inv_shell",
                               "obj_cupboard_use_shell", "spr_witchhouse_cupboard_pearl", "aud_opn_cabinet"},
                      PairCase{"ShellThenPearl", {}, {"inv_pearl"}, "inv_shell", "obj_cupboard_use_shell", "inv_pearl",
                               "obj_cupboard_use_pearl", "spr_witchhouse_cupboard_shell", "aud_opn_cabinet"},
                      PairCase{"WatchThenGlasses", kCupboardOpen, {"inv_pocketwatch", "inv_pincenez"},
                               "inv_pocketwatch", "obj_cupboard_use_pocketwatch", "inv_pincenez",
                               "obj_cupboard_use_pincenez", "", kCutters},
                      PairCase{"GlassesThenWatch", kCupboardOpen, {"inv_pocketwatch", "inv_pincenez"}, "inv_pincenez",
                               "obj_cupboard_use_pincenez", "inv_pocketwatch", "obj_cupboard_use_pocketwatch", "",
                               kCutters}),
    [](const ::testing::TestParamInfo<PairCase>& i) { return i.param.name; });

// ---- closings for good ----

struct CloseCase {
  std::string name;
  std::vector<std::string> done;
  // The close-up and the thing clicked in it. The gate's name is built from zz, so it has to begin
  // with the three characters "zz_".
  std::string zz, take;
  bool closes;
};

class WitchhouseClose : public Witchhouse, public ::testing::WithParamInterface<CloseCase> {};

// Checks the close-up and its gate right after the take, then the gate again after a reload, when
// it must follow from the saved steps alone. Cases with closes false guard against closing too
// early.
TEST_P(WitchhouseClose, ALastTakeClosesTheCloseUpForGood) {
  const CloseCase& c = GetParam();
  LoadWith(c.done);
  Open(c.zz);
  // Cuts off "zz_": "zz_fireplace" becomes "gzz_witchhouse_fireplace".
  const std::string gate = "gzz_witchhouse_" + c.zz.substr(3);
  ASSERT_TRUE(Click(c.take, 2)) << c.take;
  EXPECT_EQ(CloseUp(), c.closes ? "" : c.zz);
  EXPECT_EQ(S().Exists(gate), !c.closes);
  Reload();
  EXPECT_EQ(S().Exists(gate), !c.closes) << "after a continue";
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

const std::vector<std::string> kWolf = {"use_wolffigurine", "get_bluntblade", "get_moonblossomhoney"};
// The fox's door open with two of its three things taken; the bas-relief part is left, for a case
// either to click or to list as done.
const std::vector<std::string> kFoxOpen = {"use_foxfigurine", "get_magicfertilizer", "get_runescoop"};
const std::vector<std::string> kIngredients = {"use_crystalwater", "use_moonblossomhoney", "use_magicamuletrecipe",
                                               "use_fernflower"};

// The shelves hold seven things: two of the bear's, two of the wolf's and three of the fox's.
// ShelvesTheFoxsLast starts with 2 + 2 + 2 = 6 taken, so the click is the seventh and closes them.
// ShelvesWolfAndFoxEmptyTheBearsFull starts with 2 + 2 = 4 and the click makes five, so the
// close-up and gate must stay.
INSTANTIATE_TEST_SUITE_P(
    Witchhouse, WitchhouseClose,
    ::testing::Values(
        CloseCase{"Cauldron",
                  {"use_shell", "use_pearl", "get_swanbowl", "use_swanbowl", "get_crystalwater", "use_foxfigurine",
                   "get_magicfertilizer", "use_magicfertilizer"},
                  "zz_fireplace", "obj_fireplace_bowler", true},
        CloseCase{"AmuletKnot", {"use_shell", "use_pearl", "use_pocketwatch", "use_pincenez"}, "zz_cupboard",
                  "spr_cupboard_amuletknot", true},
        CloseCase{"TeleportAmulet", witchhousetest::With(kIngredients, {"win_table"}), "zz_table", "obj_table_amulet",
                  true},
        // The shelves close once all seven are taken, the bear's two too.
        CloseCase{"ShelvesTheBearsLast", witchhousetest::With(witchhousetest::With(kWolf, kFoxOpen),
                                                              {"get_basreliefpart1", "use_lvl3bearfigurine",
                                                               "get_sharpeningstone"}),
                  "zz_shelves", "spr_shelves_petal2", true},
        CloseCase{"ShelvesTheFoxsLast", witchhousetest::With(witchhousetest::With(kBear, kWolf), kFoxOpen), "zz_shelves",
                  "spr_shelves_basreliefpart1", true},
        CloseCase{"ShelvesWolfAndFoxEmptyTheBearsFull", witchhousetest::With(witchhousetest::With(kWolf, kFoxOpen),
                                                                             {"use_lvl3bearfigurine"}),
                  "zz_shelves", "spr_shelves_basreliefpart1", false},
        CloseCase{"ShelvesOnlyTheBearOpen", {"use_lvl3bearfigurine", "get_petal2"}, "zz_shelves",
                  "spr_shelves_sharpeningstone", false}),
    [](const ::testing::TestParamInfo<CloseCase>& i) { return i.param.name; });

TEST_F(Witchhouse, TheAmuletKnotFinishesTheRoomsMapTask) {
  LoadWith({"use_shell", "use_pearl", "use_pocketwatch", "use_pincenez"});
  // Pins the count before the click, so that the 0 below is known to come from taking the knot.
  EXPECT_EQ(Tasks(kRoom), 1);
  Open("zz_cupboard");
  ASSERT_TRUE(Click("spr_cupboard_amuletknot", 2));
  EXPECT_EQ(Tasks(kRoom), 0);
  EXPECT_TRUE(InBar("inv_amuletknot"));
  Reload();
  // A reload that took the finished task off a second time would show -1 here.
  EXPECT_EQ(Tasks(kRoom), 0) << "counted once after a continue";
}

// ---- the potion's ingredients ----

struct IngredientCase {
  std::string name;
  std::vector<std::string> done;
  std::string item, place;
  // Whether the drop completes the four, and so whether the minigame's buttons must show.
  bool starts;
};

class WitchhouseIngredient : public Witchhouse, public ::testing::WithParamInterface<IngredientCase> {};

// The start must depend on all four steps and not on the item that came last. It is looked at
// twice, right after the drop and after closing and reopening, since these are two separate ways
// into the minigame.
TEST_P(WitchhouseIngredient, TheFourthInWhicheverOrderStartsThePotionAtOnce) {
  const IngredientCase& c = GetParam();
  // The item is given by hand because the done list holds only the use steps of the other
  // ingredients, not the step that would have earned this one.
  LoadWith(c.done, {c.item});
  Open("zz_table");
  ASSERT_TRUE(Drop(c.item, c.place, 2));
  EXPECT_FALSE(WrongUse());
  EXPECT_EQ(MinigameShown(), c.starts);
  EXPECT_EQ(CloseUp(), "zz_table");
  Close();
  EXPECT_FALSE(MinigameShown());
  Open("zz_table");
  EXPECT_EQ(MinigameShown(), c.starts) << "and again at each opening";
}

// Each ingredient takes its turn as the last one. ThreeOfFour drops the flower after water and
// honey, which makes three with the recipe still out, so nothing may start.
INSTANTIATE_TEST_SUITE_P(
    Witchhouse, WitchhouseIngredient,
    ::testing::Values(
        IngredientCase{"WaterLast", {"use_moonblossomhoney", "use_magicamuletrecipe", "use_fernflower"},
                       "inv_crystalwater", "obj_table_use_crystalwater", true},
        IngredientCase{"HoneyLast", {"use_crystalwater", "use_magicamuletrecipe", "use_fernflower"},
                       "inv_moonblossomhoney", "obj_table_use_moonblossomhoney", true},
        IngredientCase{"RecipeLast", {"use_crystalwater", "use_moonblossomhoney", "use_fernflower"},
                       "inv_magicamuletrecipe", "obj_table_use_magicamuletrecipe", true},
        IngredientCase{"FlowerLast", {"use_crystalwater", "use_moonblossomhoney", "use_magicamuletrecipe"},
                       "inv_fernflower", "obj_table_use_fernflower", true},
        IngredientCase{"ThreeOfFour", {"use_crystalwater", "use_moonblossomhoney"}, "inv_fernflower",
                       "obj_table_use_fernflower", false}),
    [](const ::testing::TestParamInfo<IngredientCase>& i) { return i.param.name; });

// ---- puzzles saved between their last move and their win ----

struct SavedCase {
  std::string name;
  std::vector<std::string> done;
  // Used both as the key of the stored progress record and as the name of the step that the win
  // must set.
  std::string record;
  Value state;
  std::string zz;
};

class WitchhouseSaved : public Witchhouse, public ::testing::WithParamInterface<SavedCase> {};

// Covers a game saved after the solving move but before the win was recorded. No further move is
// left to trigger the win, so opening the close-up has to notice the finished board.
TEST_P(WitchhouseSaved, IsWonAtTheNextOpening) {
  const SavedCase& c = GetParam();
  Value records = Value::object();
  // Started, neither done nor skipped, with the finished board as its state: just what a save
  // between the last move and the win holds.
  records[c.record] = Value{{"done", 0}, {"start", 1}, {"skip", 0}, {"state", c.state}};
  LoadWith(c.done, {}, records);
  // Shows that loading alone does not win the puzzle, so the win below comes from the opening.
  EXPECT_FALSE(Done(c.record));
  Open(c.zz);
  H().Advance(3);
  EXPECT_TRUE(Done(c.record));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// Marks every name in the view's own progress list as true, so an event added to that list is
// covered here without a change.
Value TableAllMade() {
  Value events = Value::object();
  for (std::string_view f : game::table_view::kProgress) events[std::string(f)] = true;
  return Value{{"events", events}};
}

// The finished board of the FourGemsLit case: ten mirror pairs and four gems set to 1. Both are
// parsed into arrays, and the two have to agree with each other to stand for a solved board.
Value DoorAllLit() {
  return Value{{"mirrors", Value::parse("[[5,1],[1,1],[5,6],[7,1],[4,4],[2,3],[2,5],[7,2],[3,5],[7,6]]")},
               {"gems", Value::parse("[1,1,1,1]")}};
}

// The done lists must bring the player as far as the board itself: all four ingredients for the
// table, and for the door also "use_petal", without which the board stays behind the door.
INSTANTIATE_TEST_SUITE_P(
    Witchhouse, WitchhouseSaved,
    ::testing::Values(SavedCase{"TheSaucepanOnTheAmulet", kIngredients, "win_table", TableAllMade(), "zz_table"},
                      SavedCase{"FourGemsLit",
                                witchhousetest::With(witchhousetest::With({"get_petal1"}, kBear),
                                                     witchhousetest::With(kDrawer, {"get_petal3", "use_petal"})),
                                "win_gardendoor", DoorAllLit(), "zz_gardendoor"}),
    [](const ::testing::TestParamInfo<SavedCase>& i) { return i.param.name; });

// ---- touches ----

struct TouchCase {
  std::string name;
  std::vector<std::string> done;
  // The caption is kept without its "bbt_" prefix, which the test adds; the animation is read only
  // when rest_frame is not -1.
  std::string zz, object, caption, sound, anim;
  int rest_frame;  // the animation's frame after it (-1 not looked at)
};

class WitchhouseTouch : public Witchhouse, public ::testing::WithParamInterface<TouchCase> {};

// A touch without an item gives a hint: a caption, a sound and a short animation that holds the
// input until it ends.
TEST_P(WitchhouseTouch, TellsWhatTheThingWaitsFor) {
  const TouchCase& c = GetParam();
  LoadWith(c.done);
  Open(c.zz);
  ClearSounds();
  // Runs only 0.1 after the click, so the caption and the lock are seen while the animation is
  // still playing.
  ASSERT_TRUE(Click(c.object, 0.1));
  EXPECT_EQ(Caption(), P().strings().Get("bbt_" + c.caption));
  EXPECT_TRUE(Played(c.sound));
  EXPECT_TRUE(Locked()) << "until the animation ends";
  // Until() gives a negative result when the time runs out, so this fails if the input is still
  // locked after 3.
  EXPECT_GE(Until([&] { return !Locked(); }, 3), 0);
  if (c.rest_frame >= 0) {
    EXPECT_EQ(Frame(c.anim), c.rest_frame);
  }
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

constexpr const char* kWood = "assets/levels/level2/inv_complex/inv_bridgebase/audio/aud_xx_wood_mid2";
constexpr const char* kWindow = "assets/levels/level2/rm_mermaidsward/audio/aud_xx_opn_window";

// The two cauldron cases show why the rest frame matters: the same animation must come back to 0
// while the cauldron is full and to 72 once the swan bowl has scooped from it, or a touch would
// undo its look. The rabbit's cases need the cupboard open first.
INSTANTIATE_TEST_SUITE_P(
    Witchhouse, WitchhouseTouch,
    ::testing::Values(
        TouchCase{"CupboardPearl", {}, "zz_cupboard", "obj_cupboard_use_pearl", "obj_cupboard_use_pearl", kWindow,
                  "anm_cupboard_door", -1},
        TouchCase{"CupboardShell", {}, "zz_cupboard", "obj_cupboard_use_shell", "obj_cupboard_use_shell", kWindow,
                  "anm_cupboard_door", -1},
        TouchCase{"RabbitsNose", kCupboardOpen, "zz_cupboard", "obj_cupboard_use_pincenez",
                  "obj_cupboard_use_pincenez", "aud_xx_clk_rabbit", "anm_cupboard_rabbit", -1},
        TouchCase{"RabbitsPaw", kCupboardOpen, "zz_cupboard", "obj_cupboard_use_pocketwatch",
                  "obj_cupboard_use_pocketwatch", "aud_xx_clk_rabbit", "anm_cupboard_rabbit", -1},
        TouchCase{"FullCauldron", {}, "zz_fireplace", "obj_fireplace_use_swanbowl", "obj_fireplace_use_swanbowl",
                  "aud_clk_water", "anm_fireplace_bowler", 0},
        TouchCase{"ScoopedCauldron", {"use_shell", "use_pearl", "get_swanbowl", "use_swanbowl", "get_crystalwater"},
                  "zz_fireplace", "obj_fireplace_use_magicfertilizer", "obj_fireplace_use_magicfertilizer",
                  "aud_clk_water", "anm_fireplace_bowler", 72},
        TouchCase{"Drawer", {}, "zz_table", "obj_table_use_hotrod", "obj_table_use_hotrod", "aud_clk_xx_drawer",
                  "anm_table_shelf", -1},
        TouchCase{"BearsDoor", {}, "zz_shelves", "obj_shelves_use_lvl3bearfigurine",
                  "obj_shelves_use_lvl3bearfigurine", kWood, "anm_shelves_bearshelves", -1},
        TouchCase{"WolfsDoor", {}, "zz_shelves", "obj_shelves_use_wolffigurine", "obj_shelves_use_wolffigurine", kWood,
                  "anm_shelves_wolfshelves", -1},
        TouchCase{"FoxsDoor", {}, "zz_shelves", "obj_shelves_use_foxfigurine", "obj_shelves_use_foxfigurine", kWood,
                  "anm_shelves_foxshelves", -1},
        TouchCase{"PetalDoor", {}, "zz_gardendoor", "obj_gardendoor_use_petal", "obj_gardendoor_use_petal",
                  "assets/levels/level2/rm_forestthicket/audio/aud_xx_wood_mid", "anm_gardendoor_door_touch", -1}),
    [](const ::testing::TestParamInfo<TouchCase>& i) { return i.param.name; });

// ---- sounds of the fireplace, the collectable ----

TEST_F(Witchhouse, TheFiresLoopPlaysOnlyWhileTheFireplaceIsOpen) {
  LoadWith({});
  ClearSounds();
  Open("zz_fireplace");
  EXPECT_TRUE(Played("assets/levels/common/audio/audio3/aud_fireplace_env"));
  Close();
  // Closing must leave the room's own loop playing as well as stop the fire's.
  EXPECT_TRUE(P().sound().IsPlaying("assets/levels/common/audio/audio3/aud_witchhouse_env"));
  EXPECT_FALSE(P().sound().IsPlaying("assets/levels/common/audio/audio3/aud_fireplace_env"));
  ClearSounds();
  Open("zz_cupboard");
  // The log was cleared just before the opening, so even a restart of the room's loop would show
  // up here.
  EXPECT_EQ(P().sound().Log(), std::vector<std::string>{}) << "the cupboard changes no sound";
}

// Look 1 for 5 s, 0.3 s over to look 2, back at 10 s: a cycle of 10.3 s.
TEST_F(Witchhouse, TheCollectablesTwoLooksTakeTurns) {
  LoadWith({});
  Reload();
  ExpectTwoLooksTakeTurns("col_7");
  // A failed ASSERT inside the helper returns only from the helper, so the test has to stop itself
  // before it clicks.
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Click("obj_col_7", 2));
  EXPECT_FALSE(S().Exists("obj_col_7"));
  Reload();
  // Taken for good: after a reload the picture of the first look must be missing too, not just the
  // object that takes the click.
  EXPECT_FALSE(S().Exists("spr_col_7_1"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

}  // namespace
