// Chapter 1's compound items: parts in, products out, the close functions,
// the star lights and the views rebuilt after a chapter load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/shared/interface/int_blackbartext.h"
#include "inventory_fixture.h"

namespace {

using invtest::Fixture;
using plat::Value;

using hoatest::kGetSound;
using hoatest::kWrongSound;

// ---- each compound item, played live ------------------------------------------------------

struct Action {
  std::string item;    // dragged from the bar; "" for a click
  std::string target;  // the drop target, or the object clicked
  // How far the clock runs after the action. The test demands that the input lock is gone by then,
  // so an action that starts a long sequence needs a larger value, such as 22 for the letter in
  // the diary.
  double wait = 1.5;
};
struct Product {
  std::string object;  // clicked in the view
  std::string item;    // what lands in the bar
};
struct ItemCase {
  // The stem of the names: "inv_" + x is the item in the bar and "inv_complex_" + x its view. It
  // also names the test instance, so gtest needs it unique and made of letters, digits and
  // underscores.
  std::string x;
  std::vector<std::string> done;  // hand-overs (and steps of other rooms) before the load
  // Played in this order; an item dragged here must be in the bar when its turn comes, so its
  // hand-over step belongs in `done`.
  std::vector<Action> actions;
  // In the order they are clicked. The list has to be complete, because the view and the compound
  // item are expected to go with the last entry and not sooner.
  std::vector<Product> products;
};

// gtest finds this through the argument's namespace and prints the short name in its messages
// instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const ItemCase& c) { return os << c.x; }

class CompoundItem : public Fixture, public ::testing::WithParamInterface<ItemCase> {};

// Goes the whole way without a reload: parts are dropped and objects clicked until the view is
// ready, then the products are taken one by one. A failed ASSERT ends the case at once, since each
// later step relies on the state the earlier one left.
TEST_P(CompoundItem, TakesItsPartsAndYieldsItsProducts) {
  const ItemCase& c = GetParam();
  LoadWith(c.done);
  ASSERT_TRUE(Holds("inv_" + c.x));
  Open(c.x);
  for (const Action& a : c.actions) {
    // Clicked objects aren't checked for having gone: some knots come back in a later stage, as
    // nod_9 does in the second and third.
    if (a.item.empty()) {
      ASSERT_TRUE(H().Click(a.target)) << a.target;
      H().Advance(a.wait);
    } else {
      ASSERT_TRUE(Holds(a.item)) << a.item;
      Drop(a.item, a.target, a.wait);
      EXPECT_FALSE(Holds(a.item)) << a.item << " stays in the bar";
      // A drop target goes once its part is in. The scissors are let off because the yarn spindle
      // is dropped on the same object next; after that second drop the object has to be gone.
      EXPECT_FALSE(S().Exists(a.target) && a.item != "inv_scissors") << a.target;
    }
    // Input still locked here would make the next click or drag fail for a reason that has nothing
    // to do with it, so the case stops at the action that took too long.
    ASSERT_FALSE(Locked()) << "after " << a.target;
  }
  for (std::size_t i = 0; i < c.products.size(); ++i) {
    const Product& p = c.products[i];
    ASSERT_EQ(Shown(), "inv_complex_" + c.x) << "closed before " << p.object;
    ASSERT_TRUE(H().Click(p.object)) << p.object;
    H().Advance(0.7);
    EXPECT_TRUE(Holds(p.item)) << p.item;
    // The compound item stays in the bar until its last product is out. With three products, as in
    // the note, i + 1 is 1, 2 and 3: still held after the first two, gone after the third.
    EXPECT_EQ(Holds("inv_" + c.x), i + 1 < c.products.size()) << "after " << p.object;
  }
  EXPECT_EQ(Shown(), "") << "the last product closes the view";
  // Every sound and picture the parts and products play is there.
  EXPECT_EQ(P().trace().Seams(), std::vector<std::string>{});
}

// Each row lists the steps that put the item and its parts in the bar. The purse and the stick
// have no actions because their joining steps, use_shardpurse and use_laceandhookstick, are
// already done at the load. The net takes three knots and the start button per stage, with a
// longer wait after the button.
INSTANTIATE_TEST_SUITE_P(
    Chapter1, CompoundItem,
    ::testing::Values(
        ItemCase{"brokenscoopnet",
                 {"get_brokenscoopnet", "get_scissors", "get_yarnspindle"},
                 {{"inv_scissors", "obj_complex_brokenscoopnet_use_scissors"},
                  {"inv_yarnspindle", "obj_complex_brokenscoopnet_use_scissors"},
                  // The knots in their order: the net is mended in four stages.
                  {"", "spr_complex_brokenscoopnet_nod_3", 0.5}, {"", "spr_complex_brokenscoopnet_nod_1", 0.5},
                  {"", "spr_complex_brokenscoopnet_nod_5", 1}, {"", "spr_complex_brokenscoopnet_button_start", 5.5},
                  {"", "spr_complex_brokenscoopnet_nod_10", 0.5}, {"", "spr_complex_brokenscoopnet_nod_2", 0.5},
                  {"", "spr_complex_brokenscoopnet_nod_9", 1}, {"", "spr_complex_brokenscoopnet_button_start", 5.5},
                  {"", "spr_complex_brokenscoopnet_nod_9", 0.5}, {"", "spr_complex_brokenscoopnet_nod_8", 0.5},
                  {"", "spr_complex_brokenscoopnet_nod_4", 1}, {"", "spr_complex_brokenscoopnet_button_start", 5.5},
                  {"", "spr_complex_brokenscoopnet_nod_2", 0.5}, {"", "spr_complex_brokenscoopnet_nod_1", 0.5},
                  {"", "spr_complex_brokenscoopnet_nod_7", 1}, {"", "spr_complex_brokenscoopnet_button_start", 6}},
                 {{"obj_complex_brokenscoopnet_scoopnet_get", "inv_scoopnet"}}},
        ItemCase{"diary",
                 {"get_diary", "get_lettera"},
                 // The flashback runs after the book opens.
                 {{"inv_lettera", "obj_complex_diary_use_lettera", 22}},
                 {{"spr_complex_diary_broomamulet", "inv_broomamulet"},
                  {"spr_complex_diary_magicpagepiece3", "inv_magicpagepiece"}}},
        ItemCase{"folder",
                 {"win_cardregister", "clk_folder1", "clk_folder2", "get_folder", "tutor_8", "tutor_9"},
                 {{"", "obj_complex_folder_clk_opencase", 0.7}},
                 {{"spr_complex_folder_pencil", "inv_pencil"}, {"spr_complex_folder_closetroom", "inv_closetroom"}}},
        ItemCase{"heartmedallion",
                 {"get_heartmedallion", "get_rubyheart", "get_wings", "get_gem"},
                 {{"inv_rubyheart", "obj_complex_heartmedallion_use_rubyheart"},
                  {"inv_wings", "obj_complex_heartmedallion_use_wings", 4},
                  {"inv_gem", "obj_complex_heartmedallion_use_gem", 3}},
                 {{"spr_complex_heartmedallion_lovesymbol", "inv_lovesymbol"}}},
        ItemCase{"line",
                 {"get_line", "win_infridge"},
                 {{"inv_hook", "obj_complex_line_use_hook"}},
                 {{"spr_complex_line_laceandhook", "inv_laceandhook"}}},
        ItemCase{"note",
                 {"get_note"},
                 {{"", "spr_complex_note_closed_note", 0.7}},
                 {{"spr_complex_note_beanwrapping", "inv_beanwrapping"},
                  {"spr_complex_note_mosaicpart2", "inv_mosaicpart"},
                  {"spr_complex_note_silverring", "inv_silverring"}}},
        ItemCase{"purse",
                 {"win_inwardrobe", "get_shard", "use_shardpurse"},
                 {},
                 {{"spr_complex_purse_gem", "inv_gem"}, {"spr_complex_purse_hintletter", "inv_hintletter"}}},
        ItemCase{"secretparcel",
                 {"win_intohollow"},
                 {{"", "spr_complex_secretparcel_parcel_closed", 0.7}},
                 {{"spr_complex_secretparcel_gnomehat", "inv_gnomehat"},
                  {"spr_complex_secretparcel_goldenbone", "inv_goldenbone"}}},
        ItemCase{"stick",
                 {"get_stick", "get_line", "win_infridge", "use_hook", "get_laceandhook", "use_laceandhookstick"},
                 {},
                 {{"spr_complex_stick_fishingrod", "inv_fishingrod"}}}),
    [](const auto& info) { return info.param.x; });

// ---- close functions ---------------------------------------------------------------------------

struct CloseCase {
  std::string x;
  // The compound item's own get_ step belongs here, and so do the steps that join or unwrap it; a
  // product's get_ step must stay out, or there would be nothing left to hand over on closing.
  std::vector<std::string> done;  // the view opened inside, nothing taken
  std::vector<std::string> products;
};

std::ostream& operator<<(std::ostream& os, const CloseCase& c) { return os << c.x; }

// A separate suite from CompoundItem because its parameter is another type and the products come
// from the close function here, not from clicks.
class CloseHandsOver : public Fixture, public ::testing::WithParamInterface<CloseCase> {};

// A reload first: the view is rebuilt from the done steps when it opens.
TEST_P(CloseHandsOver, WhatWasLeftWithOneSound) {
  const CloseCase& c = GetParam();
  LoadWith(c.done);
  Open(c.x);
  ClearSounds();
  Close();
  H().Advance(0.5);
  for (const std::string& p : c.products) EXPECT_TRUE(Holds(p)) << p;
  EXPECT_FALSE(Holds("inv_" + c.x));
  // One sound for the whole hand-over, however many products there are: the note gives three and
  // still plays it once.
  EXPECT_EQ(Played(kGetSound), 1);

  // Nothing is handed over twice.
  ClearSounds();
  // After the reload the bar has to be right from the recorded steps. A product put into the bar
  // without its step being recorded would be missing now, and a compound item not recorded as used
  // up would be back.
  F().Reload();
  H().Advance(1.5);
  for (const std::string& p : c.products) EXPECT_TRUE(Holds(p)) << p << " after a reload";
  EXPECT_FALSE(Holds("inv_" + c.x));
}

// Same items as the table above, but each starts at the point where the products lie ready. The
// net gets there through win_brokenscoopnet, which spares the case the knot puzzle.
INSTANTIATE_TEST_SUITE_P(
    Chapter1, CloseHandsOver,
    ::testing::Values(
        CloseCase{"brokenscoopnet",
                  {"get_brokenscoopnet", "get_scissors", "get_yarnspindle", "use_scissors", "use_yarnspindle",
                   "win_brokenscoopnet"},
                  {"inv_scoopnet"}},
        CloseCase{"diary", {"get_diary", "get_lettera", "use_lettera"}, {"inv_broomamulet", "inv_magicpagepiece"}},
        CloseCase{"folder",
                  {"win_cardregister", "clk_folder1", "clk_folder2", "get_folder", "clk_opencase"},
                  {"inv_closetroom", "inv_pencil"}},
        CloseCase{"heartmedallion",
                  {"get_heartmedallion", "get_rubyheart", "get_wings", "get_gem", "use_rubyheart", "use_wings",
                   "use_gem"},
                  {"inv_lovesymbol"}},
        CloseCase{"line", {"get_line", "win_infridge", "use_hook"}, {"inv_laceandhook"}},
        CloseCase{"note", {"get_note", "clk_unwrapnote"}, {"inv_beanwrapping", "inv_mosaicpart", "inv_silverring"}},
        CloseCase{"purse", {"win_inwardrobe", "get_shard", "use_shardpurse"}, {"inv_gem", "inv_hintletter"}},
        CloseCase{"secretparcel", {"win_intohollow", "clk_unwrapparcel"}, {"inv_gnomehat", "inv_goldenbone"}},
        CloseCase{"stick", {"get_stick", "get_laceandhook", "use_laceandhookstick"}, {"inv_fishingrod"}}),
    [](const auto& info) { return info.param.x; });

// The counterpart of the cases above: without use_lettera or clk_unwrapnote the products are still
// shut inside, so closing must keep the compound item, give nothing and stay silent.
TEST_F(Fixture, ClosingAnUnopenedViewHandsOverNothing) {
  LoadWith({"get_diary", "get_note"});
  // Both views are opened in one load, so the second pass also shows that closing the first left
  // the bar and the input usable.
  for (const char* x : {"diary", "note"}) {
    Open(x);
    ClearSounds();
    Close();
    EXPECT_TRUE(Holds(std::string("inv_") + x));
    EXPECT_EQ(Played(kGetSound), 0) << x;
  }
  EXPECT_FALSE(Holds("inv_broomamulet"));
  EXPECT_FALSE(Holds("inv_silverring"));
}

// ---- products that come together or apart -------------------------------------------------------

TEST_F(Fixture, ThePlanTakesThePencilTooButNotTheOtherWayRound) {
  LoadWith({"win_cardregister", "clk_folder1", "clk_folder2", "get_folder", "clk_opencase", "tutor_8", "tutor_9"});
  Open("folder");
  ASSERT_TRUE(H().Click("spr_complex_folder_pencil"));
  H().Advance(0.7);
  EXPECT_TRUE(Holds("inv_pencil"));
  // Taking the pencil leaves the plan where it is; the link between the two works in one
  // direction, and the next test takes the other.
  EXPECT_FALSE(Holds("inv_closetroom"));
  EXPECT_EQ(Shown(), "inv_complex_folder") << "the plan is still to take";
  EXPECT_TRUE(Holds("inv_folder"));
}

TEST_F(Fixture, ThePlanTakenFirstBringsThePencilAndClosesTheFolder) {
  LoadWith({"win_cardregister", "clk_folder1", "clk_folder2", "get_folder", "clk_opencase", "tutor_8", "tutor_9"});
  Open("folder");
  ClearSounds();
  ASSERT_TRUE(H().Click("spr_complex_folder_closetroom"));
  H().Advance(0.7);
  // The pencil isn't clicked in this test, so its step can only have been recorded by taking the
  // plan.
  EXPECT_TRUE(Done("get_pencil"));
  EXPECT_TRUE(Holds("inv_closetroom"));
  EXPECT_TRUE(Holds("inv_pencil"));
  EXPECT_FALSE(Holds("inv_folder"));
  EXPECT_EQ(Shown(), "");
  // Two items arrive with one click, and the sound must not be doubled for the second.
  EXPECT_EQ(Played(kGetSound), 1);
}

// Unlike the plan and the pencil, these two products are independent: the first one taken must
// leave the other, the parcel and the open view alone.
TEST_F(Fixture, TheGnomeHatFirstLeavesTheBoneInTheParcel) {
  LoadWith({"win_intohollow", "clk_unwrapparcel"});
  Open("secretparcel");
  ASSERT_TRUE(H().Click("spr_complex_secretparcel_gnomehat"));
  H().Advance(0.7);
  EXPECT_TRUE(Holds("inv_gnomehat"));
  EXPECT_FALSE(Holds("inv_goldenbone"));
  EXPECT_TRUE(Holds("inv_secretparcel"));
  EXPECT_EQ(Shown(), "inv_complex_secretparcel");
  // Each product has its own shadow, which goes with it. Removing both at once would leave the
  // bone lying there without one.
  EXPECT_FALSE(S().Exists("spr_complex_secretparcel_gnomehat_shadow"));
  EXPECT_TRUE(S().Exists("spr_complex_secretparcel_bone_shadow"));
  EXPECT_TRUE(H().Click("spr_complex_secretparcel_goldenbone"));
}

TEST_F(Fixture, PiecesOfAMultiPieceItemStackAndShowTheirCount) {
  // With get_mosaicpart1 done the first piece is in the bar already, so the piece from the note is
  // the second. Pieces 1 and 2 then show, piece 3 doesn't, and the count picture is num2.
  LoadWith({"get_note", "clk_unwrapnote", "get_mosaicpart1"});
  Open("note");
  ASSERT_TRUE(H().Click("spr_complex_note_mosaicpart2"));
  H().Advance(0.7);
  EXPECT_EQ(Alpha("inv_mosaicpart1"), 1);
  EXPECT_EQ(Alpha("inv_mosaicpart2"), 1);
  EXPECT_EQ(Alpha("inv_mosaicpart3"), 0);
  EXPECT_EQ(Alpha("inv_mosaicpart_num2"), 1);
  EXPECT_EQ(Alpha("inv_mosaicpart_num0"), 0);
}

// ---- star lights -------------------------------------------------------------------------------------

struct StarCase {
  std::string name;
  std::vector<std::string> done;
  // Alpha of the star light, 1 for lit and 0 for off.
  double star;  // after the scissors went in
};

class ScissorsStar : public Fixture, public ::testing::WithParamInterface<StarCase> {};

// The star tells whether the compound item can take something the player has in hand. It depends
// on the bar and not on the net being finished, so the same drop gives different results in the
// two cases.
TEST_P(ScissorsStar, GoesOffOnlyWhenNoToolIsLeftToFind) {
  const StarCase& c = GetParam();
  LoadWith(c.done);
  // Both cases begin lit, because the scissors are in hand and unused. Without this check a star
  // that was off from the start would pass the SpindleUnfound case.
  ASSERT_EQ(Alpha("inv_brokenscoopnet_star_light"), 1);
  Open("brokenscoopnet");
  Drop("inv_scissors", "obj_complex_brokenscoopnet_use_scissors");
  EXPECT_EQ(Alpha("inv_brokenscoopnet_star_light"), c.star);
  // The spindle's target is the same: it stays for the second tool.
  EXPECT_TRUE(S().Exists("obj_complex_brokenscoopnet_use_scissors"));
  EXPECT_EQ(Alpha("spr_complex_brokenscoopnet_scissors"), 1);
}

// Once the scissors are in, SpindleUnfound has no usable tool left and expects 0; SpindleInHand
// still has the spindle and expects 1.
INSTANTIATE_TEST_SUITE_P(Chapter1, ScissorsStar,
                         ::testing::Values(StarCase{"SpindleUnfound", {"get_brokenscoopnet", "get_scissors"}, 0},
                                           StarCase{"SpindleInHand",
                                                    {"get_brokenscoopnet", "get_scissors", "get_yarnspindle"},
                                                    1}),
                         [](const auto& info) { return info.param.name; });

// The same rule over two drops in one view: lit while the wings wait in the bar, off when they are
// in, as get_gem isn't among the done steps.
TEST_F(Fixture, MedallionStarFollowsThePartsInHand) {
  LoadWith({"get_heartmedallion", "get_rubyheart", "get_wings"});
  Open("heartmedallion");
  Drop("inv_rubyheart", "obj_complex_heartmedallion_use_rubyheart");
  EXPECT_EQ(Alpha("inv_heartmedallion_star_light"), 1) << "the wings are in hand";
  // The longer wait covers the wings' animation, which the frame check below needs to find at its
  // resting place.
  Drop("inv_wings", "obj_complex_heartmedallion_use_wings", 4);
  EXPECT_EQ(Alpha("inv_heartmedallion_star_light"), 0) << "the gem is not found yet";
  EXPECT_EQ(S().Get("anm_complex_heartmedallion_use_wings", plat::Prop::Frame), 300);
  Close();
}

// ---- the heart medallion -----------------------------------------------------------------------------

TEST_F(Fixture, TheGemLastPlaysTheWingsAndShowsTheLoveSymbol) {
  // The ruby heart and the wings count as used from the load on, so the gem is the one part
  // missing and its drop must start the final animation.
  LoadWith({"get_heartmedallion", "get_rubyheart", "get_wings", "get_gem", "use_rubyheart", "use_wings"});
  Open("heartmedallion");
  EXPECT_FALSE(H().Click("spr_complex_heartmedallion_lovesymbol")) << "not before the gem";
  ClearSounds();
  // Drag leaves the clock to the test, which can then look in the middle of the animation, at 0.7,
  // and again after its end, at 0.7 + 2.5 = 3.2.
  ASSERT_TRUE(H().Drag("inv_gem", "obj_complex_heartmedallion_use_gem"));
  H().Advance(0.7);
  EXPECT_TRUE(S().Visible("anm_complex_heartmedallion_wings"));
  EXPECT_EQ(Played("inv_heartmedallion/audio/aud_use_wings1"), 1);
  EXPECT_FALSE(Done("use_gem")) << "done at the end of the wings";
  // Input stays locked while the wings play, since use_gem isn't recorded yet and the love symbol
  // can't be taken before it is.
  EXPECT_TRUE(Locked());
  H().Advance(2.5);
  EXPECT_TRUE(Done("use_gem"));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(S().Exists("anm_complex_heartmedallion_wings"));
  ASSERT_TRUE(H().Click("spr_complex_heartmedallion_lovesymbol"));
  H().Advance(0.7);
  EXPECT_TRUE(Holds("inv_lovesymbol"));
  EXPECT_FALSE(Holds("inv_heartmedallion"));
}

// ---- wrong drops -----------------------------------------------------------------------------------

struct WrongCase {
  std::string name;
  std::vector<std::string> done;
  std::string open;  // the view open for the drop ("" none)
  std::string item;
  // May be a view's drop place or the room itself; in either case the drop must be answered.
  std::string target;
};

class WrongDrop : public Fixture, public ::testing::WithParamInterface<WrongCase> {};

// A refused drop must leave no trace: one wrong sound, the part still in the bar, no step recorded
// and no lock left behind.
TEST_P(WrongDrop, GivesTheWrongUseAndKeepsThePart) {
  const WrongCase& c = GetParam();
  LoadWith(c.done);
  if (!c.open.empty()) Open(c.open);
  ClearSounds();
  ASSERT_TRUE(H().Drag(c.item, c.target));
  H().Advance(0.5);
  EXPECT_EQ(Played(kWrongSound), 1);
  EXPECT_TRUE(Holds(c.item));
  // Turns the item's name into its step by cutting the four characters of "inv_": "inv_wings"
  // gives "use_wings". An item in the table must therefore carry that prefix.
  EXPECT_FALSE(Done("use_" + c.item.substr(4)));
  EXPECT_FALSE(Locked());
}

// The rows differ in what is wrong. The wings are on their own place but ahead of the ruby heart,
// the gem is on the place of another part, the scissors are in another item's view, and the hook
// meets no open view at all.
INSTANTIATE_TEST_SUITE_P(
    Chapter1, WrongDrop,
    ::testing::Values(
        WrongCase{"WingsBeforeTheRubyHeart",
                  {"get_heartmedallion", "get_rubyheart", "get_wings"},
                  "heartmedallion",
                  "inv_wings",
                  "obj_complex_heartmedallion_use_wings"},
        WrongCase{"PartOnAnotherPartsPlace",
                  {"get_heartmedallion", "get_rubyheart", "get_gem"},
                  "heartmedallion",
                  "inv_gem",
                  "obj_complex_heartmedallion_use_rubyheart"},
        WrongCase{"PartInTheWrongView",
                  {"get_diary", "get_brokenscoopnet", "get_scissors"},
                  "diary",
                  "inv_scissors",
                  "obj_complex_diary_use_lettera"},
        WrongCase{"PartOnTheRoom", {"get_line", "win_infridge"}, "", "inv_hook", "rm_doctorstudy"},
        // Items no place of the chapter takes answer a drop all the same.
        WrongCase{"BellNoPlaceTakes", {"get_bell"}, "", "inv_bell", "rm_doctorstudy"},
        WrongCase{"HammerNoPlaceTakes", {"get_gnomehammer"}, "", "inv_gnomehammer", "rm_doctorstudy"},
        WrongCase{"PillsInAView", {"get_sleepingpills", "get_diary"}, "diary", "inv_sleepingpills",
                  "obj_complex_diary_use_lettera"}),
    [](const auto& info) { return info.param.name; });

// The crow's place in the street looks as if it would take the gem.
TEST_F(Fixture, TheGemOnTheToyGunHasItsOwnCaption) {
  LoadWith({"win_pursuit", "opn_nearhome", "win_inwardrobe", "get_shard", "use_shardpurse", "get_gem"});
  // LoadWith insists on the study being on screen, so the change of room has to come after the
  // load and can't be part of it.
  F().Run([&] { F().Common().GotoRoom("rm_nearhome"); });
  H().Advance(2);
  ASSERT_EQ(F().OnScreen(), "rm_nearhome");
  ClearSounds();
  ASSERT_TRUE(H().Drag("inv_gem", "obj_nearhome_use_toygun"));
  // Checked before the clock moves: the lock comes with the drop itself and is lifted within the
  // next 0.35.
  EXPECT_TRUE(Locked());
  auto* bbt = P().modules().Get<game::int_blackbartext>("int_blackbartext");
  ASSERT_TRUE(bbt && bbt->IsShown());
  EXPECT_EQ(S().GetText("txt_int_blackbartext"), "bbt_nearhome_gem_wrong_apply");
  // The caption takes the place of the usual answer to a wrong drop, so the wrong sound must not
  // play on top of it.
  EXPECT_EQ(Played(kWrongSound), 0);
  H().Advance(0.35);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Holds("inv_gem"));
}

// ---- views rebuilt after a load --------------------------------------------------------------------------

TEST_F(Fixture, AReloadWithOneToolUsedShowsItInTheViewAndNotInTheBar) {
  // get_scissors and use_scissors are both done, and the use wins: the scissors belong in the
  // view, while the spindle, found but unused, belongs in the bar.
  LoadWith({"get_brokenscoopnet", "get_scissors", "get_yarnspindle", "use_scissors"});
  EXPECT_FALSE(Holds("inv_scissors"));
  EXPECT_TRUE(Holds("inv_yarnspindle"));
  Open("brokenscoopnet");
  EXPECT_EQ(Alpha("spr_complex_brokenscoopnet_scissors"), 1);
  EXPECT_EQ(Alpha("spr_complex_brokenscoopnet_yarn"), 0);
  // The spindle still has to be dropped here, so a rebuild that removed the target because of
  // use_scissors would leave the net impossible to finish.
  EXPECT_TRUE(S().Exists("obj_complex_brokenscoopnet_use_scissors"));
  EXPECT_FALSE(S().Visible("int_button_skip")) << "no puzzle before the second tool";
}

TEST_F(Fixture, AReloadRebuildsAnOpenedViewAndItsProductsLeft) {
  // The book is open and one of its two products is taken. The page piece is still inside, which
  // is why the diary has to stay in the bar.
  LoadWith({"get_diary", "get_lettera", "use_lettera", "get_broomamulet"});
  EXPECT_TRUE(Holds("inv_broomamulet"));
  EXPECT_TRUE(Holds("inv_diary"));
  Open("diary");
  // This object belongs to the closed book; left over after the rebuild it would show an opened
  // diary as still shut.
  EXPECT_FALSE(S().Exists("anm_complex_diary_touch"));
  EXPECT_FALSE(S().Exists("spr_complex_diary_broomamulet"));
  EXPECT_TRUE(H().Click("spr_complex_diary_magicpagepiece3"));
}

// ---- the note page ----------------------------------------------------------------------------------------

TEST_F(Fixture, ClosingTheNoteFadesItsPageAsTheViewFades) {
  LoadWith({"get_note", "clk_unwrapnote"});
  Open("note");
  ASSERT_TRUE(H().Click("spr_complex_note_page"));
  H().Advance(0.5);
  ASSERT_EQ(Core().GetCurrentNote(), "spr_complex_note_note");
  // The button is pressed directly so that the fade can be watched: at 0.15 the page must be
  // partly transparent, and 0.5 later fully gone.
  ASSERT_TRUE(H().Press("btn_int_complex_inv_impl_close"));
  H().Advance(0.15);
  EXPECT_GT(Alpha("spr_complex_note_note"), 0);
  EXPECT_LT(Alpha("spr_complex_note_note"), 1);
  H().Advance(0.5);
  EXPECT_EQ(Alpha("spr_complex_note_note"), 0);
  // The note must be given up as well as hidden, or the core would go on reporting a page that is
  // no longer on screen.
  EXPECT_EQ(Core().GetCurrentNote(), "");
}

// ---- opening -------------------------------------------------------------------------------------------------

TEST_F(Fixture, TheFolderOpensWithItsTutorialOnce) {
  // Mode 0 turns the tutorials on. With tutor_8 done and tutor_9 not, opening the folder has to
  // bring up tutor_9 and leave the earlier one's object without input.
  LoadWith({"win_cardregister", "clk_folder1", "clk_folder2", "get_folder", "tutor_8"}, 0);
  Open("folder");
  EXPECT_EQ(Core().CurrentTutorial(), "tutor_9");
  EXPECT_FALSE(S().InputOn("obj_tutorial_tutor_8"));
}

TEST_F(Fixture, TouchingAClosedViewNamesWhatItNeeds) {
  // The letter isn't handed over, so the book can't be opened and its touch object is there to be
  // clicked.
  LoadWith({"get_diary"});
  Open("diary");
  ClearSounds();
  ASSERT_TRUE(H().Click("anm_complex_diary_touch"));
  // The click locks input for a while and must release it by itself: set at once, gone 1.2 later
  // with no further click.
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Played("inv_diary/audio/aud_xx_clk_small_belt"), 1);
  H().Advance(1.2);
  EXPECT_FALSE(Locked());
}

}  // namespace
