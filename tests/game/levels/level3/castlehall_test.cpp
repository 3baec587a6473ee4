// The castle hall: the twin pairs in both orders, the seat and its apple,
// shard and key, the bas-relief, the bow on the queen, the queen's three
// ends of talk reaching one state, the diary page of a game saved during
// the talk, and a reload after the departure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "castlehall_driver.h"
#include "harness/labels.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "platform/anim.h"
#include "platform/sound.h"

namespace {

using namespace castlehalltest;

// The panel and pickup sounds are named by full path because they lie outside kAudio, the hall's
// own folder that the Driver hands to its base. The chair and stones go by bare name.
constexpr std::string_view kPanel = "assets/levels/level2/rm_corridor/audio/aud_xx_panel_metal";
constexpr std::string_view kChair = "aud_chair_move";
constexpr std::string_view kStones = "aud_drop_stones";
constexpr std::string_view kGetSound = "assets/levels/common/audio/aud_get_inv_sfx";

// Both a gtest fixture and a Driver, so test bodies call LoadWith, Open, Drop and Settle directly.
// Nothing is loaded on construction: each test must call LoadWith first, with the story point it
// needs.
class Hall : public ::testing::Test, public Driver {
 public:
  // The hall as the queen left it: her talk and departure done, the fight won.
  std::vector<std::string> AfterQueen(const std::vector<std::string>& without = {}) {
    // Before leaves out the step it is given, so get_juicyapple is still to do in every test that
    // starts here. Names in `without` are removed as well, wherever they stand in the order.
    std::vector<std::string> out = Before("get_juicyapple", without);
    return out;
  }
  // Called as a test's last check, so that it covers all the steps before it. The list itself is
  // printed on a failure.
  void ExpectNoSeams() { EXPECT_TRUE(Seams().empty()) << ::testing::PrintToString(Seams()); }
};

// ---- the twin pairs ---------------------------------------------------------------------------

struct TwinCase {
  // Becomes the suffix of the test's name, so it must be unique in its suite and hold only
  // letters, digits or underscores.
  const char* name;
  const char* first_item;
  const char* first_place;
  const char* second_item;
  const char* second_place;
  // The close-up that holds both places. It is opened once, and must still be open after the first
  // drop for the second to reach its place.
  const char* zz;
  std::vector<std::string> first_looks;  // shown once the first is in
  // Chooses the set of expectations: true for the door's pair of instruments, false for the
  // throne's crown and lily.
  bool door;
};

// Hall already derives from ::testing::Test, so the parameter comes through WithParamInterface.
// TestWithParam would bring in a second Test base.
class Twins : public Hall, public ::testing::WithParamInterface<TwinCase> {};

TEST_P(Twins, TheFirstWaitsTheSecondOpensInEitherOrder) {
  const TwinCase& c = GetParam();
  // The door's pair: the figurine not taken yet, so that the second
  // instrument hands it over.
  std::vector<std::string> done = AfterQueen({"get_foxfigurine", "use_lvl3enchantedflute", "use_goldcrown",
                                              "use_enchantedhorn", "use_fleurdelis"});
  // All four uses are taken out of the story, so neither pair has begun. LoadWith adds only those
  // items the stored game did not already put in the bar, so none is there twice.
  LoadWith(done, {c.first_item, c.second_item});
  Open(c.zz);
  ClearSounds();
  ASSERT_TRUE(Drop(c.first_item, c.first_place, 0));
  Settle(4);
  for (const std::string& o : c.first_looks) {
    EXPECT_TRUE(Shown(o)) << o;
    EXPECT_FALSE(hoatest::Labels().Of(o).empty()) << o << ": look must tell the item is in";
  }
  EXPECT_FALSE(InBar(c.first_item));
  EXPECT_EQ(CloseUp(), c.zz);
  if (c.door) {
    // These are the effects of the opened door: stones, the face gone, the figurine handed over
    // and the puzzle shown. None may come with one instrument alone.
    EXPECT_FALSE(Played(kStones));
    EXPECT_TRUE(S().Exists("anm_keytobook_face"));
    EXPECT_FALSE(InBar("inv_foxfigurine"));
    EXPECT_FALSE(MinigameShown());
  } else {
    EXPECT_TRUE(Played(kPanel)) << "the first of the throne's pair sounds the panel";
    EXPECT_FALSE(Played(kChair));
    EXPECT_TRUE(TakesInput("obj_throne_seat_touch")) << "the seat can still be touched";
    EXPECT_FALSE(TakesInput("spr_throne_mirrorshard1"));
  }

  // Cleared between the drops so that Played answers for the second one only. Without this the
  // panel sound of the first drop would fail the throne's check below.
  ClearSounds();
  ASSERT_TRUE(Drop(c.second_item, c.second_place, 0));
  Settle(6);
  EXPECT_FALSE(InBar(c.second_item));
  if (c.door) {
    EXPECT_TRUE(Played(kStones));
    EXPECT_TRUE(Gone("anm_keytobook_face"));
    EXPECT_TRUE(Gone("obj_keytobook_door_bbt"));
    EXPECT_TRUE(Shown("obj_keytobook_notes"));
    // The step is checked as soon as the drop has settled, the bar only after one more second of
    // game time.
    EXPECT_TRUE(Done("get_foxfigurine")) << "the second instrument hands over the figurine left there";
    H().Advance(1);
    EXPECT_TRUE(InBar("inv_foxfigurine"));
    EXPECT_TRUE(MinigameShown());
  } else {
    EXPECT_FALSE(Played(kPanel)) << "only the first of the pair sounds the panel";
    EXPECT_TRUE(Played(kChair));
    EXPECT_TRUE(Gone("obj_throne_seat_touch"));
    EXPECT_TRUE(Shown("spr_castlehall_throne_open"));
    EXPECT_TRUE(Shown("spr_castlehall_throne_crown"));
    EXPECT_TRUE(Shown("spr_castlehall_throne_lily"));
    // The shard refused input after the first item, so taking it now shows that the second item is
    // what frees the seat's contents.
    EXPECT_TRUE(TakesInput("spr_throne_mirrorshard1"));
    EXPECT_TRUE(TakesInput("spr_throne_crystalkey"));
  }
  EXPECT_FALSE(Locked());
  ExpectNoSeams();
}

// Each pair stands here twice with its items and places swapped, while the close-up and `door`
// stay the same. For the door, first_looks names one object in the close-up and one in the room,
// since an instrument must show in both views.
INSTANTIATE_TEST_SUITE_P(
    Pairs, Twins,
    ::testing::Values(
        TwinCase{"CrownThenLily", "inv_goldcrown", "obj_throne_use_goldcrown", "inv_fleurdelis",
                 "obj_throne_use_fleurdelis", "zz_throne", {"spr_castlehall_throne_crown"}, false},
        TwinCase{"LilyThenCrown", "inv_fleurdelis", "obj_throne_use_fleurdelis", "inv_goldcrown",
                 "obj_throne_use_goldcrown", "zz_throne", {"spr_castlehall_throne_lily"}, false},
        TwinCase{"HornThenFlute", "inv_enchantedhorn", "obj_keytobook_use_enchantedhorn", "inv_lvl3enchantedflute",
                 "obj_keytobook_use_lvl3enchantedflute", "zz_keytobook",
                 {"spr_keytobook_horn", "spr_castlehall_door_horn"}, true},
        TwinCase{"FluteThenHorn", "inv_lvl3enchantedflute", "obj_keytobook_use_lvl3enchantedflute",
                 "inv_enchantedhorn", "obj_keytobook_use_enchantedhorn", "zz_keytobook",
                 {"spr_keytobook_flute", "spr_castlehall_door_flute"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The open door and its opened throne come back the same after a reload.
TEST_F(Hall, BothPairsInLookTheSameAfterAReload) {
  // The story runs up to the shard, so both pairs are in, but win_keytobook is held back: the
  // door's puzzle must still be unsolved for its buttons to come back.
  LoadWith(Before("get_mirrorshard1", {"win_keytobook"}));
  Open("zz_throne");
  EXPECT_TRUE(Gone("obj_throne_seat_touch"));
  EXPECT_TRUE(TakesInput("spr_throne_crystalkey"));
  // No drop is played in this test, so the seat's animation can stand at 300 only if rebuilding
  // the room from the records puts it there.
  EXPECT_NEAR(S().Get("anm_throne_seat_open", plat::Prop::Frame), 300, 0.5);
  Close();
  Open("zz_keytobook");
  EXPECT_TRUE(Gone("anm_keytobook_face"));
  EXPECT_TRUE(Shown("spr_keytobook_horn"));
  EXPECT_TRUE(Shown("spr_keytobook_flute"));
  EXPECT_TRUE(MinigameShown()) << "the puzzle's buttons come back with the close-up";
  ExpectNoSeams();
}

// ---- the fox figurine ---------------------------------------------------------------------------

// The figurine is wanted in the house before either instrument is in.
TEST_F(Hall, TheFoxFigurineCanBeTakenAtTheDoorsFirstOpening) {
  // Only the door goes back to its untouched state; the throne's pair stays done.
  LoadWith(AfterQueen({"get_foxfigurine", "use_lvl3enchantedflute", "use_enchantedhorn"}));
  Open("zz_keytobook");
  ASSERT_TRUE(TakesInput("spr_keytobook_foxfigurine"));
  ASSERT_TRUE(Click("spr_keytobook_foxfigurine"));
  EXPECT_TRUE(Done("get_foxfigurine"));
  EXPECT_TRUE(InBar("inv_foxfigurine"));
  // The figurine is taken in the close-up, but its picture in the room has to go too.
  EXPECT_TRUE(Gone("spr_castlehall_door_fox"));
  ExpectNoSeams();
}

// The second instrument does not hand the figurine over twice.
TEST_F(Hall, TheSecondInstrumentLeavesATakenFigurineAlone) {
  LoadWith(Before("use_enchantedhorn"), {"inv_enchantedhorn"});
  // Guards the setup: the story before the horn must already contain the figurine's take, or the
  // silence checked below would prove nothing about a second handing over.
  ASSERT_TRUE(Done("get_foxfigurine"));
  Open("zz_keytobook");
  ClearSounds();
  ASSERT_TRUE(Drop("inv_enchantedhorn", "obj_keytobook_use_enchantedhorn", 0));
  Settle(6);
  // A take plays the pickup sound once, as the seat's apple does, so zero plays means that nothing
  // was given.
  EXPECT_EQ(Plays(kGetSound), 0);
  EXPECT_TRUE(MinigameShown());
  ExpectNoSeams();
}

// ---- the seat, the shard and the key ------------------------------------------------------------

TEST_F(Hall, TouchingTheSeatGivesTheAppleOnce) {
  LoadWith(AfterQueen());
  Open("zz_throne");
  ClearSounds();
  ASSERT_TRUE(Click("obj_throne_seat_touch", 1.5));
  // The seat shares the caption of the crown's place.
  EXPECT_EQ(Caption(), P().strings().Get("bbt_obj_throne_use_goldcrown"));
  EXPECT_TRUE(Done("get_juicyapple"));
  EXPECT_TRUE(InBar("inv_juicyapple"));
  EXPECT_TRUE(Gone("spr_castlehall_throne_apple"));
  EXPECT_EQ(Plays(kGetSound), 1);
  ClearSounds();
  ASSERT_TRUE(Click("obj_throne_seat_touch", 1.5));
  EXPECT_EQ(Plays(kGetSound), 0);
  EXPECT_EQ(Bar().Count("inv_juicyapple"), 1);
  // The log was cleared after the first touch, so this sound belongs to the second: the seat still
  // answers, it just has no more apple to give.
  EXPECT_TRUE(Played("assets/levels/level2/rm_atshore/audio/aud_xx_wood_sand"));
  EXPECT_FALSE(Locked());
  ExpectNoSeams();
}

// The two objects in the order they are clicked. Both orders must end in the same state.
struct TakeOrder {
  const char* name;
  const char* first;
  const char* second;
};

class ShardAndKey : public Hall, public ::testing::WithParamInterface<TakeOrder> {};

TEST_P(ShardAndKey, TheSecondTakeClosesTheThroneForGood) {
  const TakeOrder& c = GetParam();
  LoadWith(Before("get_mirrorshard1"));
  // The map counts the shard and the key as the hall's open tasks here: 2 now, 1 after the first
  // take, 0 after the second.
  EXPECT_EQ(Map("rm_castlehall").task_count, 2);
  Open("zz_throne");
  ASSERT_TRUE(Click(c.first));
  EXPECT_EQ(CloseUp(), "zz_throne") << "one of the two leaves the throne open";
  EXPECT_EQ(Map("rm_castlehall").task_count, 1);
  ASSERT_TRUE(Click(c.second));
  H().Advance(1);
  EXPECT_EQ(CloseUp(), "");
  // The gate may be removed or merely stop answering; either passes. Its existence is asked first,
  // so input is asked only of an object that is there.
  EXPECT_FALSE(S().Exists("gzz_castlehall_throne") && TakesInput("gzz_castlehall_throne"));
  EXPECT_EQ(Map("rm_castlehall").task_count, 0);
  EXPECT_TRUE(InBar("inv_mirrorshard"));
  EXPECT_TRUE(InBar("inv_crystalkey"));
  Reload();
  EXPECT_FALSE(S().Exists("gzz_castlehall_throne") && TakesInput("gzz_castlehall_throne"));
  EXPECT_EQ(Map("rm_castlehall").task_count, 0);
  ExpectNoSeams();
}

INSTANTIATE_TEST_SUITE_P(Orders, ShardAndKey,
                         ::testing::Values(TakeOrder{"ShardFirst", "spr_throne_mirrorshard1", "spr_throne_crystalkey"},
                                           TakeOrder{"KeyFirst", "spr_throne_crystalkey", "spr_throne_mirrorshard1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the bas-relief -----------------------------------------------------------------------------

TEST_F(Hall, TheBasreliefWantsBothPartsThenOpensItsScene) {
  // With the second part's take left out, the bar holds a single part. The item is called
  // inv_basreliefpart with one part or with both, so what tells the cases apart is the refusal and
  // the step left undone.
  LoadWith(Before("use_basreliefpart", {"get_basreliefpart2"}));
  Open("zz_basrelief");
  ClearSounds();
  ASSERT_TRUE(Drop("inv_basreliefpart", "obj_basrelief_use_basreliefpart"));
  EXPECT_TRUE(WrongUse()) << "one part alone does not fit";
  EXPECT_TRUE(InBar("inv_basreliefpart"));
  EXPECT_FALSE(Done("use_basreliefpart"));
  ExpectNoSeams();
}

TEST_F(Hall, BothBasreliefPartsCompleteItAndOpenTheScene) {
  LoadWith(Before("use_basreliefpart"));
  // Guards the setup: this is the one difference from the refused drop in the test before.
  ASSERT_TRUE(Done("get_basreliefpart2"));
  Open("zz_basrelief");
  ASSERT_TRUE(Drop("inv_basreliefpart", "obj_basrelief_use_basreliefpart", 0));
  Settle(3);
  H().Advance(1);
  EXPECT_TRUE(Done("use_basreliefpart"));
  EXPECT_EQ(CloseUp(), "");
  EXPECT_FALSE(InBar("inv_basreliefpart"));
  // The close-up's gate gives way to the gate of the bas-relief scene at the same spot of the
  // story, so the player can no longer open the close-up but can enter the scene.
  EXPECT_TRUE(Gone("gzz_castlehall_basrelief"));
  EXPECT_TRUE(TakesInput("gho_castlehall_onbasrelief"));
  EXPECT_TRUE(Shown("spr_castlehall_basrelief_full"));
  ExpectNoSeams();
}

// ---- the magic bow ------------------------------------------------------------------------------

TEST_F(Hall, TheBowOnTheQueenGoesStraightToTheFightAndStaysInTheBar) {
  LoadWith(Before("use_magiconioncastle"));
  ASSERT_TRUE(InBar("inv_magiconion"));
  ASSERT_TRUE(Drop("inv_magiconion", "obj_castlehall_use_magiconion", 0));
  // The step, the bar and the drop place are read before the two seconds below, because by then
  // the fight has replaced the hall on screen.
  EXPECT_TRUE(Done("use_magiconioncastle"));
  EXPECT_TRUE(InBar("inv_magiconion"));
  EXPECT_TRUE(Gone("obj_castlehall_use_magiconion"));
  H().Advance(2);
  EXPECT_EQ(F().OnScreen(), "mg_fightingqueen");
}

// The bow's other place is the guard's, in the relic storage: dropped on
// anything else of the hall it is a wrong use and stays.
TEST_F(Hall, TheBowElsewhereInTheHallIsAWrongUse) {
  LoadWith(AfterQueen());
  ClearSounds();
  // The gate must not open its close-up for this drop. The guard's gate in the relic storage does
  // open for the bow, as the next tests show.
  ASSERT_TRUE(Drop("inv_magiconion", "gzz_castlehall_throne"));
  EXPECT_TRUE(WrongUse());
  EXPECT_EQ(CloseUp(), "");
  EXPECT_TRUE(InBar("inv_magiconion"));
  EXPECT_FALSE(Done("use_magiconionguard"));
}

// In the relic storage the same operation arms the guard: its gate opens
// the close-up, its place takes the bow out of the bar, and with the
// quiver already there the archer draws.
struct GuardCase {
  const char* name;
  // True when the quiver was placed before the bow, so that the bow completes the archer; false
  // when the bow comes first and has to wait.
  bool quiver;
};

class GuardBow : public Hall, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(GuardBow, TheBowOnTheGuardLeavesTheBar) {
  const GuardCase& c = GetParam();
  const std::vector<std::string> without =
      c.quiver ? std::vector<std::string>{} : std::vector<std::string>{"use_quiverofgoldarrows"};
  // LoadWith starts straight in the relic storage here; its walk is made only for the hall.
  LoadWith(Before("use_magiconionguard", without), {"inv_magiconion"}, plat::Value::object(), "rm_relicstorage");
  ASSERT_EQ(F().OnScreen(), "rm_relicstorage");
  ASSERT_TRUE(Drop("inv_magiconion", "gzz_relicstorage_guard", 0.8));
  ASSERT_EQ(CloseUp(), "zz_guard") << "the gate only opens the close-up";
  EXPECT_TRUE(InBar("inv_magiconion"));
  ClearSounds();
  ASSERT_TRUE(Drop("inv_magiconion", "obj_guard_use_magiconion", 0));
  Settle(4);
  EXPECT_TRUE(Done("use_magiconionguard"));
  EXPECT_FALSE(InBar("inv_magiconion"));
  EXPECT_TRUE(Played("assets/levels/level3/rm_relicstorage/audio/aud_use_bow"));
  // The quiver's use was part of the stored game and the log was cleared after loading, so its
  // sound can only come from the bow's own step, when that step makes the archer draw.
  EXPECT_EQ(Played("assets/levels/level3/rm_relicstorage/audio/aud_use_quiver"), c.quiver);
  EXPECT_TRUE(Gone("obj_guard_use_magiconion"));
  EXPECT_TRUE(Shown("spr_relicstorage_guard_bow"));
  if (c.quiver) {
    // With the quiver there the drawing has played through to frame 400 and the waiting pose is
    // gone. Without it, the bow and its string stand in the close-up on their own.
    EXPECT_NEAR(S().Get("anm_guard_archer_use", plat::Prop::Frame), 400, 0.5);
    EXPECT_TRUE(Gone("anm_guard_archer_touch"));
  } else {
    EXPECT_TRUE(Shown("spr_guard_bow"));
    EXPECT_TRUE(Shown("spr_guard_bow_string"));
  }
  EXPECT_FALSE(Locked());
  ExpectNoSeams();
}

// However the archer comes to draw, by the bow last (this module's step) or
// by the quiver last (the storage's), the live look is the one a reload
// rebuilds: the drawing at its last frame, neither quiver nor bow left
// standing in the close-up beside it.
TEST_P(GuardBow, TheDrawnArcherLooksTheSameLiveAndReloaded) {
  const GuardCase& c = GetParam();
  const std::vector<std::string> without =
      c.quiver ? std::vector<std::string>{} : std::vector<std::string>{"use_quiverofgoldarrows"};
  LoadWith(Before("use_magiconionguard", without), {"inv_magiconion"}, plat::Value::object(), "rm_relicstorage");
  ASSERT_EQ(F().OnScreen(), "rm_relicstorage");
  ASSERT_TRUE(Click("gzz_relicstorage_guard"));
  ASSERT_EQ(CloseUp(), "zz_guard");
  ASSERT_TRUE(Drop("inv_magiconion", "obj_guard_use_magiconion", 0));
  Settle(4);
  // In the bow-first case the quiver is dropped second, so from here on both cases have the same
  // two steps done and must look alike.
  if (!c.quiver) {
    ASSERT_TRUE(InBar("inv_quiverofgoldarrows"));
    ASSERT_TRUE(Drop("inv_quiverofgoldarrows", "obj_guard_use_quiverofgoldarrows", 0));
    Settle(4);
  }
  ASSERT_TRUE(Done("use_magiconionguard"));
  ASSERT_TRUE(Done("use_quiverofgoldarrows"));
  // Writes one line for each object: gone, or shown or hidden, whether it has input, and its
  // frame. Adding 0.5 before the cut rounds the frame, so 399.7 and 400.3 both read 400 and tiny
  // differences do not count. A gone object is skipped before its frame is asked.
  const auto look = [&] {
    std::vector<std::string> out;
    for (const char* o : {"spr_guard_quiver", "spr_guard_bow", "spr_guard_bow_string", "anm_guard_archer_touch",
                          "anm_guard_archer_use", "spr_guard_pocketwatch", "spr_relicstorage_guard_bow",
                          "spr_relicstorage_guard_quiver", "spr_relicstorage_guard_bowstring_1",
                          "spr_relicstorage_guard_bowstring_2"}) {
      if (Gone(o)) {
        out.push_back(std::string(o) + " gone");
        continue;
      }
      out.push_back(std::string(o) + (Shown(o) ? " shown" : " hidden") + (S().InputOn(o) ? " input" : "") +
                    " frame " + std::to_string(static_cast<int>(S().Get(o, plat::Prop::Frame) + 0.5)));
    }
    return out;
  };
  const std::vector<std::string> live = look();
  // Checked on their own, because comparing the two looks would also pass if both were wrong in
  // the same way.
  EXPECT_FALSE(Shown("spr_guard_quiver")) << "live";
  EXPECT_FALSE(Shown("spr_guard_bow")) << "live";
  EXPECT_TRUE(Shown("anm_guard_archer_use")) << "live";

  F().Reload();
  H().Advance(1.5);
  ASSERT_EQ(F().OnScreen(), "rm_relicstorage");
  // The close-up is opened again through its gate, so that the second look is taken from the same
  // view as the first.
  ASSERT_TRUE(Click("gzz_relicstorage_guard"));
  ASSERT_EQ(CloseUp(), "zz_guard");
  EXPECT_FALSE(Shown("spr_guard_quiver")) << "reloaded";
  EXPECT_EQ(look(), live);
  ExpectNoSeams();
}

INSTANTIATE_TEST_SUITE_P(Orders, GuardBow,
                         ::testing::Values(GuardCase{"QuiverAlreadyThere", true}, GuardCase{"BowFirst", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the queen's talk ---------------------------------------------------------------------------

enum class TalkEnd { Timer, Continue, Skip };
struct TalkCase {
  const char* name;
  TalkEnd end;
  // The fade in seconds, written as the sound log prints it. An empty text skips the log check.
  const char* fade;  // how the voice stops ("" it had ended)
};

class QueenTalk : public Hall, public ::testing::WithParamInterface<TalkCase> {
 public:
  // Back from the won fight: its win raised as the fight raises it (the
  // record marked done and its subscribers run; the fight's module is
  // another's), then the switch into the hall.
  void BackFromTheFight() {
    // Starts in the garden with the win still undone, so that the hall is entered by a real change
    // of room after the win is raised.
    LoadWith(Before("win_fightingqueen"), {}, plat::Value::object(), "rm_housegarden");
    F().Run([&] {
      game::CmnHub& cmn = game::HubsOf(P())->cmn;
      // The record is marked before its subscribers run, so they find the win done, and the room
      // change comes last, so the hall is built from the finished state.
      cmn.SetEventDone("win_fightingqueen");
      cmn.CallEventHandler("win_fightingqueen");
      cmn.GotoRoom("rm_castlehall");
    });
    // Samples the switch at 0.7 s, when the lock must already hold, and again at 1.3 s, when the
    // hall must be on screen.
    H().Advance(0.7);
    EXPECT_TRUE(Locked()) << "from the hall's PreOpen nothing is clicked before the queen speaks";
    H().Advance(0.6);
    ASSERT_EQ(F().OnScreen(), "rm_castlehall");
  }
};

TEST_P(QueenTalk, EveryEndLeadsThroughTheFlashbackToTheSameHall) {
  const TalkCase& c = GetParam();
  BackFromTheFight();
  EXPECT_TRUE(Done("opn_castlehallaftermg")) << "marked as the talk starts";
  EXPECT_EQ(GlobalTask(), 19);
  EXPECT_TRUE(Map("rm_witchhouse").open && !Map("rm_witchhouse").blocked);
  EXPECT_TRUE(Map("rm_housegarden").open && !Map("rm_housegarden").blocked);
  // The skip button answering is the sign that the talk has begun. All three ends are timed from
  // here.
  ASSERT_GE(Until([&] { return Dialog() == kQueen && TakesInput("spr_character_dialog_skip"); }, 3), 0);
  // The talk's step is done but its diary page is not given yet. A save in this gap is what the
  // later test about the lost page covers.
  EXPECT_FALSE(HasPage(10));
  switch (c.end) {
    case TalkEnd::Timer:
      // After 11 s the phrase must still be running; 1.5 s more makes 12.5 s, just past its 12 s,
      // and the flashback must have started by itself.
      H().Advance(11);
      EXPECT_FALSE(S().Exists("cs_queenflashback")) << "the phrase lasts 12 s";
      H().Advance(1.5);
      break;
    case TalkEnd::Continue:
      ASSERT_TRUE(Click("spr_character_dialog_continue", 0.2));
      break;
    case TalkEnd::Skip:
      ASSERT_TRUE(Click("spr_character_dialog_skip", 0.2));
      break;
  }
  ASSERT_TRUE(S().Exists("cs_queenflashback"));
  EXPECT_EQ(Dialog(), "");
  if (*c.fade) {
    const std::string stop = "[sound] stop " + std::string(kAudio) + "aud_queen_dlg1_voc";
    // Without this flag a log that holds no stop line at all would pass, since the check inside
    // the loop would never run.
    bool seen = false;
    for (const std::string& l : P().sound().Log())
      if (l.starts_with(stop)) {
        seen = true;
        // The comma before and the unit after make the match exact: for "1" the text is ",
        // fade-out 1 s", which a fade of 1.5 s does not contain.
        EXPECT_NE(l.find(std::string(", fade-out ") + c.fade + " s"), std::string::npos) << l;
      }
    EXPECT_TRUE(seen) << "the voice is stopped";
  }
  // The hall opens under the flashback already.
  EXPECT_TRUE(Gone("anm_castlehall_queen_static"));
  EXPECT_TRUE(TakesInput("gzz_castlehall_throne"));
  SkipCutScene();
  EXPECT_TRUE(Played("aud_queen_disappearance"));
  // The queen's departure plays under the lock, so its release marks the end. Only then are her
  // objects expected to be gone and the caption to be there.
  ASSERT_GE(Until([&] { return !Locked(); }, 6), 0);
  EXPECT_TRUE(Gone(kQueen));
  EXPECT_TRUE(Gone("vid_castlehall_queen_disappear"));
  EXPECT_EQ(Caption(), P().strings().Get("bbt_castlehall_after_dialog"));
  EXPECT_TRUE(HasPage(10));
  for (const char* g : {"gzz_castlehall_throne", "gzz_castlehall_basrelief", "gzz_castlehall_keytobook"})
    EXPECT_TRUE(TakesInput(g)) << g;
  ExpectNoSeams();
}

INSTANTIATE_TEST_SUITE_P(Ends, QueenTalk,
                         ::testing::Values(TalkCase{"Timer", TalkEnd::Timer, ""},
                                           TalkCase{"Continue", TalkEnd::Continue, "0.5"},
                                           TalkCase{"Skip", TalkEnd::Skip, "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A game saved while the queen talked (the step is done, its page not yet)
// gets the page at the hall's next entry, and once only.
TEST_F(Hall, APageLostToASaveDuringTheTalkComesAtTheNextEntry) {
  // The stored game has the talk's step done and starts in the garden, so the hall has not been
  // entered when the page is first found missing. Walk then makes that entry.
  LoadWith(Before("get_juicyapple"), {}, plat::Value::object(), "rm_housegarden");
  EXPECT_FALSE(HasPage(10)) << "the stored game holds the step without its page";
  Walk();
  EXPECT_TRUE(HasPage(10));
  EXPECT_TRUE(P().strings().Has("str_diary_page_10")) << "the diary shows the page's text";
  Reload();
  EXPECT_TRUE(HasPage(10));
  ExpectNoSeams();
}

// After the departure: no queen, the gates in use, the garden's portal on
// its second track, the house and the garden open.
TEST_F(Hall, AReloadAfterTheDepartureRebuildsTheHallAndTheGarden) {
  LoadWith(AfterQueen());
  EXPECT_TRUE(Gone("anm_castlehall_queen_static"));
  EXPECT_TRUE(Gone(kQueen));
  for (const char* g : {"gzz_castlehall_throne", "gzz_castlehall_basrelief", "gzz_castlehall_keytobook"})
    EXPECT_TRUE(TakesInput(g)) << g;
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Dialog(), "");
  EXPECT_TRUE(Map("rm_witchhouse").open && !Map("rm_witchhouse").blocked);
  EXPECT_TRUE(Map("rm_housegarden").open && !Map("rm_housegarden").blocked);
  // The garden is reached by a change of room from the loaded hall, so its portal is set up from
  // the same records on entry.
  F().Run([&] { F().Common().GotoRoom("rm_housegarden"); });
  H().Advance(2);
  // Any frame from 75 on counts as the second track, so this is a lower bound and not an exact
  // frame.
  EXPECT_GE(S().Get("anm_housegarden_portal", plat::Prop::Frame), 75) << "on the portal's second track";
  ExpectNoSeams();
}

TEST_F(Hall, TheMorphCollectableTakesTurns) {
  LoadWith(AfterQueen());
  ExpectTwoLooksTakeTurns("col_9");
}

}  // namespace
