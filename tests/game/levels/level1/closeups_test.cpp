// The study's close-ups: their item steps played live and rebuilt after a
// chapter reload, the drops with their refusals and the card register's
// scroll rules, the touch captions and the tutorials of the first steps.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "closeups_driver.h"

namespace {

using closeups::kAdvanced;
using closeups::kCasual;
using plat::Value;

// Inheriting Driver lets a test body call LoadWith, Open or Drop directly on its own game, since
// gtest builds a new fixture object for each test. Tests that loop over cases build a local Driver
// inside the loop instead, so that no case starts from the progress, scroll or sounds of the one
// before.
class CloseUps : public ::testing::Test, public closeups::Driver {
 protected:
  // Holds the bar's auto-hide setting as read before a tutorial forces the bar open, to be
  // compared once the tutorial is answered.
  bool f_autohide_ = true;
};

// ---- touches -------------------------------------------------------------------------------

TEST_F(CloseUps, TouchesShowTheCaptionOfTheUseTheyWaitFor) {
  // One touch: the close-up to open, the object to click, the caption and sound expected, and the
  // steps done on top of the won fight. The anim field only names the animation in the failure
  // message.
  struct Case {
    std::string_view zz, object, caption, sound, anim;
    std::vector<std::string> done;
  };
  // The drawer appears twice because its touch object changes: before the cypher is used the anm_
  // object takes the click and asks for the cypher, afterwards the obj_ object takes it and the
  // caption speaks of the game.
  const std::vector<Case> cases = {
      {"zz_cardregister", "anm_cardregister_touch_drawer", "bbt_obj_cardregister_use_cardregistercypher",
       "aud_xx_drawer", "anm_cardregister_touch_drawer", {}},
      {"zz_cardregister", "obj_cardregister_touch_drawer", "bbt_cardregister_game", "aud_xx_drawer",
       "anm_cardregister_touch_drawer", {"use_cardregistercypher"}},
      {"zz_closetdoor", "obj_closetdoor_use_closetroom", "bbt_obj_closetdoor_use_closetroom", "aud_xx_door",
       "anm_closetdoor_door_touch", {"get_cane"}},
      {"zz_hygeastatuette", "obj_hygeastatuette_use_hygeacup", "bbt_obj_hygeastatuette_use_hygeacup", "aud_xx_hand",
       "anm_hygeastatuette_touch_cup", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    closeups::Driver d;
    d.LoadWith(c.done);
    d.Open(c.zz);
    if (c.zz == "zz_cardregister" && c.object == "anm_cardregister_touch_cup") d.ScrollRegister();
    // Clearing after the close-up has opened keeps the opening's own sounds out of the Played
    // check below.
    d.ClearSounds();
    ASSERT_TRUE(d.H().Click(c.object));
    EXPECT_EQ(d.Caption(), c.caption);
    EXPECT_TRUE(d.Played(c.sound));
    // Read before any time passes: the click itself must take the lock, and 1.1 s later the touch
    // animation must have released it.
    EXPECT_TRUE(d.Locked());
    d.H().Advance(1.1);
    EXPECT_FALSE(d.Locked()) << "unlocked at the end of " << c.anim;
  }
}

TEST_F(CloseUps, TheCupTouchIsInTheUpperHalf) {
  LoadWith({"get_cane"});
  Open("zz_cardregister");
  // The register loads with its lower half in view, so the cup can be clicked only after this
  // scroll.
  ScrollRegister();
  ASSERT_TRUE(RegisterScrolled());
  ASSERT_TRUE(H().Click("anm_cardregister_touch_cup"));
  EXPECT_EQ(Caption(), "bbt_obj_cardregister_use_cane");
  EXPECT_TRUE(Played("aud_xx_bowl"));
}

// The drawer's labels jolt with the drawer and come back.
TEST_F(CloseUps, TheDrawerLabelsJoltAndComeBack) {
  LoadWith({});
  Open("zz_cardregister");
  ASSERT_TRUE(H().Click("anm_cardregister_touch_drawer"));
  // Reads the offset anew at each call, so the same lambda samples the labels at three moments of
  // the animation.
  auto offset = [&] {
    return plat::Point{S().Get("obj_cardregister_drawer_texts", plat::Prop::OffsetX),
                       S().Get("obj_cardregister_drawer_texts", plat::Prop::OffsetY)};
  };
  // No time has passed since the click, so this is the rest position. At 0.35 s the labels stand 1
  // left and 2 down of it, at (-16, 183), and by 0.35 + 0.3 = 0.65 s they are back.
  EXPECT_EQ(offset(), (plat::Point{-15, 181}));
  H().Advance(0.35);
  EXPECT_EQ(offset(), (plat::Point{-16, 183}));
  H().Advance(0.3);
  EXPECT_EQ(offset(), (plat::Point{-15, 181}));
}

// ---- pick-ups in the closet door ---------------------------------------------------------

TEST_F(CloseUps, TheCaneComesOffTheHandle) {
  LoadWith({});
  Open("zz_closetdoor");
  ClearSounds();
  ASSERT_TRUE(H().Click("spr_closetdoor_cane"));
  // The step counts as done at the click itself, while the bar is checked only after 0.7 s.
  // Progress must not wait for the item's arrival.
  EXPECT_TRUE(Done("get_cane"));
  EXPECT_TRUE(Played("assets/levels/common/audio/aud_get_inv_sfx"));
  H().Advance(0.7);
  EXPECT_TRUE(InBar("inv_cane"));
  // The last name is the cane in the study behind the close-up: one pick-up has to clear both
  // views of it.
  for (std::string_view gone : {"spr_closetdoor_cane", "gfx_closetdoor_cane", "spr_closetdoor_door_handle",
                                "spr_closetdoor_cane_sh", "spr_doctorstudy_closet_cane"})
    EXPECT_FALSE(S().Exists(gone)) << gone;
  // With the cane gone, the place for the closet's key takes input.
  EXPECT_TRUE(S().InputOn("obj_closetdoor_use_closetroom"));
}

// ---- the chain, live and rebuilt -----------------------------------------------------------

// The chain played through: each step whose live part is C++ (and the
// puzzle) leaves the close-ups, the room and the bar as a chapter load
// rebuilds them from the flags. The table's plain rows are each played and
// compared by step_rows_test; here they only lead on.
TEST_F(CloseUps, TheChainsComputedStepsLookTheSameAfterAReload) {
  LoadWith({});
  // For steps that are not compared with a reload. It closes whatever close-up is still open,
  // because the next Open clicks a gate in the study. A failed ASSERT in here returns from the
  // lambda alone, so the test goes on and SCOPED_TRACE tells which step it was.
  auto done = [&](std::string_view step) {
    SCOPED_TRACE(step);
    ASSERT_TRUE(Done(step));
    if (!F().CloseUp().empty()) Close();
  };
  // Photographs the game as the live step left it, reloads, and photographs it again. The close-up
  // is closed first so that both pictures are taken from the study, and the reload also gives the
  // next step a rebuilt game to start from.
  auto same_after_reload = [&](std::string_view step) {
    SCOPED_TRACE(step);
    ASSERT_TRUE(Done(step));
    if (!F().CloseUp().empty()) Close();
    // Lets running fades and flights finish: Look records alpha and frame, so a picture taken
    // halfway would differ from the rebuilt end state.
    H().Advance(2);
    const auto live = Look();
    Reload();
    // Comparing with an empty list instead of testing for equality makes a failure print the
    // entries that differ, as in "bar inv_cane: in -> -" for an item the reload lost.
    EXPECT_EQ(Differences(live, Look()), std::vector<std::string>{});
  };

  Open("zz_closetdoor");
  ASSERT_TRUE(H().Click("spr_closetdoor_cane"));
  done("get_cane");

  Open("zz_cardregister");
  // The cane's place is in the upper half; without the scroll the drop would be a wrong use.
  ScrollRegister();
  Drop("inv_cane", "obj_cardregister_use_cane");
  H().Advance(2);
  // Using the cane also hands over the cup, so one drop completes two steps and the reload has to
  // restore both.
  ASSERT_TRUE(Done("get_hygeacup"));
  same_after_reload("use_cane");

  Open("zz_hygeastatuette");
  Drop("inv_hygeacup", "obj_hygeastatuette_use_hygeacup");
  H().Advance(3.5);
  done("use_hygeacup");

  Open("zz_hygeastatuette");
  ASSERT_TRUE(H().Click("spr_hygeastatuette_goldenring"));
  done("get_goldenring");

  Open("zz_hygeastatuette");
  ASSERT_TRUE(H().Click("spr_hygeastatuette_cardregistercypher"));
  H().Advance(0.7);
  // Closing is part of this step, so it is checked before same_after_reload, which would close a
  // statuette left open and hide the mistake.
  EXPECT_EQ(F().CloseUp(), "") << "the last pick-up closes the statuette";
  same_after_reload("get_cardregistercypher");

  Open("zz_cardregister");
  // Scrolls only if the plane is up, so the cypher's place is in view whichever half the register
  // opens on.
  LowerHalf();
  Drop("inv_cardregistercypher", "obj_cardregister_use_cardregistercypher");
  H().Advance(0.5);
  same_after_reload("use_cardregistercypher");

  Open("zz_cardregister");
  // The four swaps count from the starting layout, so no figurine may have been moved before. They
  // take 4 x 0.8 = 3.2 s, and the 1.6 s after them are for the win's own ending.
  Solve();
  H().Advance(1.6);
  same_after_reload("win_cardregister");

  Open("zz_cardregister");
  ASSERT_TRUE(H().Click("obj_cardregister_clk_folder1"));
  H().Advance(0.6);
  done("clk_folder1");

  Open("zz_cardregister");
  ASSERT_TRUE(H().Click("obj_cardregister_clk_folder2"));
  H().Advance(0.6);
  done("clk_folder2");

  Open("zz_cardregister");
  ASSERT_TRUE(H().Click("spr_cardregister_folder"));
  H().Advance(0.7);
  EXPECT_EQ(F().CloseUp(), "");
  same_after_reload("get_folder");

  // The key comes out of the folder (the inventory's steps).
  LoadWith({"clk_opencase", "get_closetroom"});
  // Checked before the drop, so that a key missing after the load is not taken for a drop that
  // fails.
  ASSERT_TRUE(InBar("inv_closetroom"));
  Open("zz_closetdoor");
  Drop("inv_closetroom", "obj_closetdoor_use_closetroom");
  H().Advance(0.5);
  done("use_closetroom");

  Open("zz_closetdoor");
  ASSERT_TRUE(H().Click("obj_closetdoor_clk_closetroom"));
  // Covers the turning of the key and the zoom out. The closet tutorial's test below finds the
  // step done at 1.55 s and the close-up gone at 2.15 s.
  H().Advance(2.2);
  EXPECT_EQ(F().CloseUp(), "");
  same_after_reload("clk_closetroom");
  // These two lines run after the reload inside same_after_reload, so they check the rebuilt
  // study: the closet's gate has given way to the debris scene's.
  EXPECT_TRUE(S().InputOn("gho_doctorstudy_debris"));
  EXPECT_FALSE(S().Exists("gzz_doctorstudy_closetdoor"));
}

// ---- drops ------------------------------------------------------------------------------------

TEST_F(CloseUps, AnItemDroppedOnItsCloseUpsGateOpensItAndStaysInHand) {
  LoadWith({"get_cane", "use_cane", "get_hygeacup"});
  // The drop is made from the study with no close-up open. The gate reacts by opening, but the cup
  // is not used up: it still has to be dropped on its place inside.
  Drop("inv_hygeacup", "gzz_doctorstudy_hygeastatuette");
  H().Advance(0.6);
  EXPECT_EQ(F().CloseUp(), "zz_hygeastatuette");
  EXPECT_TRUE(InBar("inv_hygeacup"));
  EXPECT_FALSE(Done("use_hygeacup"));
  EXPECT_FALSE(WrongUse());
}

TEST_F(CloseUps, AnItemDroppedElsewhereIsAWrongUse) {
  LoadWith({"get_cane", "use_cane", "get_hygeacup"});
  Open("zz_closetdoor");
  ClearSounds();
  Drop("inv_hygeacup", "spr_closetdoor_bg");
  EXPECT_TRUE(WrongUse());
  EXPECT_FALSE(Done("use_hygeacup"));
  // Gives the refused cup time to fly back before the bar is asked for it.
  H().Advance(0.5);
  EXPECT_TRUE(InBar("inv_hygeacup"));
}

// The ring lies over the cypher: whichever is taken, both end up in the bar once.
TEST_F(CloseUps, TheCypherTakesTheRingAlongOnlyWhenItIsStillThere) {
  // Both orders must end alike, with one ring and one cypher in the bar and the statuette gone
  // from the study.
  for (const bool ring_first : {true, false}) {
    SCOPED_TRACE(ring_first ? "ring first" : "cypher first");
    closeups::Driver d;
    d.LoadWith({"get_cane", "use_cane", "get_hygeacup", "use_hygeacup"});
    d.Open("zz_hygeastatuette");
    EXPECT_FALSE(d.S().InputOn("spr_hygeastatuette_cardregistercypher")) << "under the ring";
    if (ring_first) {
      ASSERT_TRUE(d.H().Click("spr_hygeastatuette_goldenring"));
      EXPECT_TRUE(d.S().InputOn("spr_hygeastatuette_cardregistercypher"));
      EXPECT_EQ(d.F().CloseUp(), "zz_hygeastatuette") << "the cypher is still there";
      d.ClearSounds();
      ASSERT_TRUE(d.H().Click("spr_hygeastatuette_cardregistercypher"));
    } else {
      d.ClearSounds();
      // While the ring is there the cypher takes no input, so a click cannot reach it. The room's
      // method is called directly to play the case where the cypher is taken first.
      d.F().Run([&] { d.Room().get_cardregistercypher(); });
    }
    // In the first order the log was cleared after the ring's click, so the one sound is the
    // cypher's. In the second the ring comes along with the cypher, and a count of 2 would mean it
    // had played its own.
    EXPECT_EQ(d.Plays("assets/levels/common/audio/aud_get_inv_sfx"), 1) << "the ring plays no sound of its own";
    d.H().Advance(0.7);
    EXPECT_EQ(d.Bar().Count("inv_goldenring"), 1);
    EXPECT_EQ(d.Bar().Count("inv_cardregistercypher"), 1);
    EXPECT_EQ(d.F().CloseUp(), "");
    EXPECT_FALSE(d.S().Exists("gzz_doctorstudy_hygeastatuette"));
    // The load rebuilds the bar from the steps done. A count of 2 here would mean the ring was
    // given once by its own step and again by the cypher's.
    d.Reload();
    EXPECT_EQ(d.Bar().Count("inv_goldenring"), 1);
    EXPECT_EQ(d.Bar().Count("inv_cardregistercypher"), 1);
  }
}

// ---- the card register's scroll rules (advanced mode: no tutorial shows) --------------------

TEST_F(CloseUps, AtTheFirstOpeningTheCanePointsAtTheScrollButtonUntilTheScrollUp) {
  LoadWith({"get_cane"});
  Open("zz_cardregister");
  EXPECT_TRUE(Done("tutor_1")) << "marked unseen";
  EXPECT_FALSE(Done("opn_cardregister"));
  ASSERT_FALSE(RegisterScrolled());
  ClearSounds();
  // The cane's place is in the upper half, out of view. The drop is refused, and a pointer at the
  // scroll button shows the way.
  Drop("inv_cane", "obj_cardregister_use_cane");
  EXPECT_TRUE(WrongUse());
  EXPECT_FALSE(Done("use_cane"));
  EXPECT_TRUE(S().Exists("obj_hint_place_obj_int_frame_subroom_frame_button_top"));
  EXPECT_FALSE(Played("assets/levels/common/audio/aud_hint")) << "the pointer comes without its sound";
  H().Advance(2);

  // With the cane in the bar, scrolling up is what marks the register as opened. The same drop
  // that was refused above succeeds from then on.
  ScrollRegister();
  EXPECT_TRUE(Done("opn_cardregister"));
  EXPECT_TRUE(Done("tutor_4")) << "ShowTutor4 marks it unseen";
  ClearSounds();
  Drop("inv_cane", "obj_cardregister_use_cane");
  EXPECT_FALSE(WrongUse());
  EXPECT_TRUE(Played("aud_use_cane"));
  H().Advance(2);
  EXPECT_TRUE(Done("use_cane"));
  EXPECT_TRUE(Done("get_hygeacup"));
  // The cup given by the cane's use still has to reach the bar, 2.6 s after the drop in total.
  H().Advance(0.6);
  EXPECT_FALSE(InBar("inv_cane"));
  EXPECT_TRUE(InBar("inv_hygeacup"));
}

// Opened first without the cane and left scrolled up: the next opening
// counts as the tutorial's, and the cane works on its visible place at once.
TEST_F(CloseUps, AReopeningMarksTheRegisterOpenedAndTheCaneWorksAtOnce) {
  LoadWith({});
  Open("zz_cardregister");
  ScrollRegister();
  EXPECT_FALSE(Done("opn_cardregister")) << "no cane yet";
  // The closet door's gate is in the study, so the register has to be closed first. Taking the
  // cane leaves the closet door open, hence the second Close below.
  Close();
  Open("zz_closetdoor");
  ASSERT_TRUE(H().Click("spr_closetdoor_cane"));
  Close();
  H().Advance(0.5);

  Open("zz_cardregister");
  ASSERT_TRUE(RegisterScrolled()) << "the plane keeps its place";
  EXPECT_TRUE(Done("opn_cardregister"));
  Drop("inv_cane", "obj_cardregister_use_cane");
  H().Advance(2);
  EXPECT_TRUE(Done("use_cane"));
}

TEST_F(CloseUps, TheCypherOnTheLowerScrollGateScrollsTowardsItsHiddenPlace) {
  LoadWith({"get_cane", "use_cane", "get_hygeacup", "use_hygeacup", "get_goldenring", "get_cardregistercypher"});
  Open("zz_cardregister");
  ScrollRegister();
  ASSERT_TRUE(RegisterScrolled());
  for (std::string_view target : {"obj_int_frame_subroom_frame_gate_bot", "obj_int_frame_subroom_frame_button_down"}) {
    SCOPED_TRACE(target);
    // The first target leaves the plane down, so the second pass has to scroll up again to start
    // from the same state.
    if (!RegisterScrolled()) ScrollRegister();
    ClearSounds();
    Drop("inv_cardregistercypher", target);
    // On the gate or on its button the cypher acts as a scroll request: no wrong-use sound, the
    // plane down within 1.1 s, the step not done and the item still in the bar.
    EXPECT_FALSE(WrongUse());
    H().Advance(1.1);
    EXPECT_FALSE(RegisterScrolled());
    EXPECT_FALSE(Done("use_cardregistercypher"));
    EXPECT_TRUE(InBar("inv_cardregistercypher"));
  }

  // Elsewhere while its place is out of view: the pointer at the way down.
  ScrollRegister();
  ClearSounds();
  Drop("inv_cardregistercypher", "obj_cardregister_use_cardregistercypher");
  EXPECT_TRUE(WrongUse());
  EXPECT_TRUE(S().Exists("obj_hint_place_obj_int_frame_subroom_frame_button_down"));
  EXPECT_FALSE(Done("use_cardregistercypher"));
}

// The scroll drop belongs to the card register: elsewhere the frame has no
// plane to move, and a scroll there would leave the input locked for good.
TEST_F(CloseUps, TheCypherScrollsOnlyTheCardRegister) {
  LoadWith({"get_cane", "use_cane", "get_hygeacup", "use_hygeacup", "get_goldenring", "get_cardregistercypher"});
  Open("zz_cardregister");
  ScrollRegister();
  Close();
  Open("zz_closetdoor");
  ClearSounds();
  // The same drop that scrolls the register in the test above; with the closet door open it has to
  // count as a wrong use.
  Drop("inv_cardregistercypher", "obj_int_frame_subroom_frame_gate_bot");
  EXPECT_TRUE(WrongUse());
  // Longer than the 1.024 s of a scroll, so a scroll started by mistake would have moved the plane
  // or left the lock on by now.
  H().Advance(1.2);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(F().CloseUp(), "zz_closetdoor");
  EXPECT_TRUE(RegisterScrolled());
}

TEST_F(CloseUps, TheCaneHasNoScrollGateDrop) {
  LoadWith({"get_cane"});
  Open("zz_cardregister");
  ClearSounds();
  // The cypher may be dropped on the lower gate to scroll down, but the cane has no such rule for
  // the upper one: it is refused and the plane stays where it is.
  Drop("inv_cane", "obj_int_frame_subroom_frame_gate_top");
  EXPECT_TRUE(WrongUse());
  H().Advance(1.2);
  EXPECT_FALSE(RegisterScrolled());
}

TEST_F(CloseUps, TheCypherStartsThePuzzle) {
  LoadWith({"get_cane", "use_cane", "get_hygeacup", "use_hygeacup", "get_goldenring", "get_cardregistercypher"});
  Open("zz_cardregister");
  EXPECT_FALSE(S().InputOn("obj_cardregister_game"));
  ClearSounds();
  Drop("inv_cardregistercypher", "obj_cardregister_use_cardregistercypher");
  EXPECT_TRUE(Played("aud_use_small_paper"));
  // The input is locked while the cypher is being placed and free again within 0.4 s. The step,
  // the puzzle's input and the card's full alpha are checked after that.
  EXPECT_TRUE(Locked());
  H().Advance(0.4);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Done("use_cardregistercypher"));
  EXPECT_TRUE(S().InputOn("obj_cardregister_game"));
  EXPECT_TRUE(S().InputOn("obj_cardregister_touch_drawer"));
  EXPECT_DOUBLE_EQ(Alpha("spr_cardregister_card"), 1);
  // The win's record is started as soon as the puzzle appears, well before it is solved.
  EXPECT_TRUE(game::progress::IsStarted(H().Progress("win_cardregister")));
  EXPECT_TRUE(S().Visible(Ui().WidgetName(game::InterfaceWidget_BtnSkip)));

  // Leaving keeps the skip charge; coming back shows the buttons again.
  Close();
  // The skip button belongs to the open puzzle and must not stay on screen over the study.
  EXPECT_FALSE(S().Visible(Ui().WidgetName(game::InterfaceWidget_BtnSkip)));
  Open("zz_cardregister");
  EXPECT_TRUE(S().Visible(Ui().WidgetName(game::InterfaceWidget_BtnSkip)));
}

// ---- tutorials (casual mode) ------------------------------------------------------------------

// The puzzle's tutorial beside the minigame buttons, placed for the screen.
TEST(CloseUpTutorials, ThePuzzlesTutorialFollowsTheScreenWidth) {
  for (const bool wide : {false, true}) {
    SCOPED_TRACE(wide ? "wide" : "4:3");
    level1test::Options o;
    // The screen shape has to be set before the Driver is built, because the options are passed to
    // its constructor. That is why this is a plain TEST with its own driver.
    o.device.wide_screen = wide;
    closeups::Driver d(o);
    // The earlier tutorials are marked as seen so that none stands in the way. tutor_13 and
    // tutor_12 are left out, since they are the two expected here, in that order.
    d.LoadWith({"get_cane", "use_cane", "get_hygeacup", "use_hygeacup", "get_goldenring", "get_cardregistercypher",
                "tutor_enable", "tutor_1", "tutor_2", "tutor_3", "tutor_4"},
               kCasual);
    d.Open("zz_cardregister");
    d.Drop("inv_cardregistercypher", "obj_cardregister_use_cardregistercypher");
    d.H().Advance(0.4);
    EXPECT_EQ(d.Tutorial(), "tutor_13");
    EXPECT_DOUBLE_EQ(d.S().Get("obj_tutorial_tutor_13", plat::Prop::X), wide ? -600 : -512);
    EXPECT_DOUBLE_EQ(d.S().Get("obj_tutorial_tutor_13_1", plat::Prop::X), wide ? 1127 : 956);
    EXPECT_TRUE(d.S().InputOn("obj_tutorial_tutor_13"));
    d.AnswerOk();
    EXPECT_EQ(d.Tutorial(), "tutor_12") << "the skip button's comes next";
  }
}

// The first opening teaches the scroll; its OK scrolls up to the cup, where
// the cane's tutorial holds the bar open, and the cane's use closes it.
TEST_F(CloseUps, TheCardRegistersTutorialsLeadToTheCane) {
  // tutor_1 and tutor_4 are left unseen: they are the scroll's and the cane's tutorials that this
  // test follows.
  LoadWith({"get_cane", "tutor_enable", "tutor_2", "tutor_3"}, kCasual);
  P().profile_global()["inventory_autohide"] = true;
  // Takes the value the interface reports now, so the check after the answer is about restoring
  // the earlier setting and not about a fixed true or false.
  f_autohide_ = Ui().InventoryAutoHideGet();
  Open("zz_cardregister");
  EXPECT_EQ(Tutorial(), "tutor_1");
  EXPECT_FALSE(Done("tutor_1"));
  AnswerOk();
  // The OK starts the 1.024 s scroll, and the cane's tutorial is expected once the plane has
  // arrived.
  H().Advance(1.1);
  EXPECT_TRUE(RegisterScrolled());
  EXPECT_TRUE(Done("opn_cardregister"));
  EXPECT_EQ(Tutorial(), "tutor_4");
  EXPECT_FALSE(Ui().InventoryAutoHideGet()) << "the bar is held open";
  EXPECT_TRUE(Bar().IsOpened());
  // The bubble's part is placed at the cane's slot in the bar, rounded down to a whole pixel, so
  // the expected x is computed from the slot and not written as a number.
  const double px = std::floor(S().Get("hub_int_inventory_cane", plat::Prop::X));
  EXPECT_EQ(S().GetPos("obj_tutorial_tutor_4_2"), (plat::Point{px, 730}));

  // The bubble covers the register for a pointer: the player answers it first.
  EXPECT_FALSE(P().input().IsOver("inv_cane", "obj_cardregister_use_cane"));
  AnswerOk();
  EXPECT_TRUE(Done("tutor_4"));
  EXPECT_EQ(Ui().InventoryAutoHideGet(), f_autohide_) << "the bar's own auto-hide is back";
  Drop("inv_cane", "obj_cardregister_use_cane");
  H().Advance(2);
  EXPECT_TRUE(Done("use_cane"));
}

// With tutorials on the cane waits for the opening's 0.31 s mark.
TEST_F(CloseUps, WithTutorialsOnTheCaneWaitsForTheOpeningsMark) {
  LoadWith({"tutor_enable", "tutor_2", "tutor_3"}, kCasual);
  Open("zz_cardregister");
  ASSERT_EQ(Tutorial(), "tutor_1");
  AnswerOk();
  EXPECT_FALSE(RegisterScrolled()) << "no cane to scroll to";
  // Leaves the plane up, so that at the next opening the cane's place is in view from the start.
  ScrollRegister();
  Close();
  Open("zz_closetdoor");
  ASSERT_TRUE(H().Click("spr_closetdoor_cane"));
  Close();
  H().Advance(0.5);

  // Clicks the gate directly to control the time. At 0.55 s the zoom is over but the mark at 0.81
  // s has not come, so opn_cardregister is still open. AnswerOk then waits 0.6 s before its click,
  // reaching 1.15 s, which is past the mark.
  ASSERT_TRUE(H().Click("gzz_doctorstudy_cardregister"));
  H().Advance(0.55);  // the zoom ends at 0.5 s: the mark comes at 0.81 s
  ASSERT_EQ(F().CloseUp(), "zz_cardregister");
  EXPECT_EQ(Tutorial(), "tutor_4") << "its place is in view";
  EXPECT_FALSE(Done("opn_cardregister"));
  // Until the mark the bubble covers the register: no drop reaches it.
  EXPECT_FALSE(P().input().IsOver("inv_cane", "obj_cardregister_use_cane"));
  AnswerOk();
  EXPECT_TRUE(Done("opn_cardregister"));
  Drop("inv_cane", "obj_cardregister_use_cane");
  EXPECT_TRUE(Done("tutor_4"));
  H().Advance(2);
  EXPECT_TRUE(Done("use_cane"));
}

TEST_F(CloseUps, TheClosetDoorsTutorialShowsOnlyBeforeTheCaneIsTaken) {
  for (const bool taken : {false, true}) {
    SCOPED_TRACE(taken ? "taken" : "not taken");
    closeups::Driver d;
    std::vector<std::string> done = {"tutor_enable", "tutor_2"};
    if (taken) done.push_back("get_cane");
    d.LoadWith(done, kCasual);
    d.Open("zz_closetdoor");
    // One comparison serves both passes: with the cane still there the tutorial must be tutor_3,
    // and with it taken the tutorial must be something else.
    EXPECT_EQ(d.Tutorial() == "tutor_3", !taken);
  }
}

TEST_F(CloseUps, TakingTheFolderClosesTheRegisterAndPointsAtItInTheBarASecondLater) {
  LoadWith({"get_cane", "use_cane", "get_hygeacup", "use_hygeacup", "get_goldenring", "get_cardregistercypher",
            "use_cardregistercypher", "win_cardregister", "clk_folder1", "clk_folder2", "tutor_enable", "tutor_1",
            "tutor_2", "tutor_3", "tutor_4", "tutor_12", "tutor_13"},
           kCasual);
  P().profile_global()["inventory_autohide"] = true;
  // Makes the interface read the setting just written to the profile; the last check of the test
  // relies on it being on.
  F().Run([&] { Ui().InventoryAutoHideLoad(); });
  Open("zz_cardregister");
  ASSERT_TRUE(H().Click("spr_cardregister_folder"));
  H().Advance(0.6);
  EXPECT_EQ(F().CloseUp(), "");
  EXPECT_FALSE(S().Exists("gzz_doctorstudy_cardregister"));
  EXPECT_TRUE(InBar("inv_folder"));
  // Checked 0.6 s after the click and again at 1.1 s, so the tutorial has to start between the
  // two, after the register has closed.
  EXPECT_NE(Tutorial(), "tutor_8");
  H().Advance(0.5);
  ASSERT_EQ(Tutorial(), "tutor_8");
  EXPECT_TRUE(TutorialUp());
  const double x = std::floor(S().Get("hub_int_inventory_folder", plat::Prop::X));
  EXPECT_EQ(S().GetPos("obj_tutorial_tutor_8_1"), (plat::Point{x, 726}));
  EXPECT_DOUBLE_EQ(S().Get("obj_tutorial_tutor_8", plat::Prop::X), -x);
  EXPECT_TRUE(Bar().IsOpened()) << "the bar forced open";
  EXPECT_FALSE(Ui().InventoryAutoHideGet());
  // The timer that brings the tutorial hangs on the room and not on the close-up, which is already
  // closed when the tutorial appears.
  EXPECT_EQ(S().ParentName("tmr_doctorstudy_timer"), "rm_doctorstudy");
  AnswerOk();
  EXPECT_TRUE(Ui().InventoryAutoHideGet()) << "the saved auto-hide is back";
}

TEST_F(CloseUps, TurningTheKeyClosesTheClosetAndItsTutorialFollowsTheZoomOut) {
  LoadWith({"get_cane", "clk_opencase", "get_closetroom", "use_closetroom", "tutor_enable", "tutor_2", "tutor_3"},
           kCasual);
  Open("zz_closetdoor");
  ClearSounds();
  ASSERT_TRUE(H().Click("obj_closetdoor_clk_closetroom"));
  EXPECT_TRUE(Played("aud_clk_key_doctorstudy"));
  H().Advance(0.5);
  // The tolerance allows for a fade that is just ending at 0.5 s.
  EXPECT_NEAR(Alpha("spr_closetdoor_key_2"), 1, 0.05) << "the key turns";
  H().Advance(1.05);
  EXPECT_TRUE(Done("clk_closetroom"));
  EXPECT_TRUE(S().InputOn("gho_doctorstudy_debris"));
  // At 0.5 + 1.05 = 1.55 s the step is done and the debris gate takes input, but the tutorial
  // waits for the zoom out and is up by 2.15 s.
  EXPECT_NE(Tutorial(), "tutor_5") << "not while it zooms out";
  H().Advance(0.6);
  EXPECT_EQ(F().CloseUp(), "");
  EXPECT_EQ(Tutorial(), "tutor_5");
}

// ---- text sizes ----------------------------------------------------------------------------------

TEST(CloseUpTexts, TheDrawerLabelsFitTheDeviceLanguage) {
  struct Case {
    std::string lang;
    std::map<std::string, double> sizes;
  };
  // The same label can need another size in another language: txt_cardregister_disease_3_1 is 16
  // in English and 14 in German and French.
  const std::vector<Case> cases = {
      {"en", {{"txt_cardregister_disease_3_1", 16}, {"txt_cardregister_disease_2_1", 16}}},
      {"ja",
       {{"txt_cardregister_disease_3_2", 18}, {"txt_cardregister_disease_4_2", 18}, {"txt_cardregister_case_name_1", 14},
        {"txt_cardregister_case_name_3", 14}, {"txt_cardregister_disease_4_1", 14}, {"txt_cardregister_disease_2_1", 16}}},
      {"ru",
       {{"txt_cardregister_disease_2_1", 15}, {"txt_cardregister_disease_2_2", 20}, {"txt_cardregister_case_name_2", 20},
        {"txt_cardregister_case_name_1", 16}}},
      {"de", {{"txt_cardregister_disease_3_1", 14}, {"txt_cardregister_disease_3_2", 16}}},
      {"fr", {{"txt_cardregister_disease_3_1", 14}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    level1test::Options o;
    o.device.platform = "ios";
    o.device.language = c.lang;
    closeups::Driver d(o);
    d.LoadWith({});
    // The sizes are read without opening the register, so they must already be set once the
    // chapter has loaded.
    for (const auto& [text, size] : c.sizes) EXPECT_DOUBLE_EQ(d.S().Get(text, plat::Prop::FontSize), size) << text;
  }
}

}  // namespace
