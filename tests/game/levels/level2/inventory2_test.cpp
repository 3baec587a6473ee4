// Chapter 2's compound items: each view played through to its products,
// taken by a press and by closing, with its sounds; wrong drops; the items
// with two products; the gift egg's capsule; the pile of sheets and its
// loose leg; the star markers; the spider's legs and their times; the
// touches; the views rebuilt after a reload.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "inventory2_fixture.h"
#include "seen_place.h"

namespace {

using inv2test::kGetSound;
using inv2test::kWrongSound;

class Inventory2 : public inv2test::Fixture {};

// ---- the steps of each view ---------------------------------------------------------

void PlayBridge(inv2test::Fixture& t) {
  t.Drop("inv_bridgeplanks", "obj_complex_bridgebase_use_bridgeplanks");
  t.Drop("inv_nails", "obj_complex_bridgebase_use_nails");
  // The forest thicket's strike, dropped in the view.
  t.Drop("inv_gnomeshammer", "obj_complex_bridgebase_use_gnomeshammer");
}
void PlayBlade(inv2test::Fixture& t) {
  t.Drop("inv_acid", "obj_complex_rustyblade_use_acid");
  t.Drop("inv_cloth", "obj_complex_rustyblade_use_cloth", 4);
}
void PlaySpider(inv2test::Fixture& t) {
  t.Drop("inv_spiderleg", "obj_complex_brokenspider_use_spiderleg");
  for (int n = 1; n <= 3; ++n) t.Click("obj_complex_brokenspider_clk_installlegs" + std::to_string(n), 0.5);
}
void PlayBag(inv2test::Fixture& t) { t.Click("obj_complex_cosmeticsbag_clk_unzip"); }
void PlayPackage(inv2test::Fixture& t) {
  t.Click("obj_complex_crumpledpackage_clk_unfold");
  t.Click("obj_complex_crumpledpackage_clk_pournuts");
}
void PlayNotebook(inv2test::Fixture& t) { t.Drop("inv_mermaidmedallion", "obj_complex_notebook_use_mermaidmedallion"); }
void PlayEggToCapsule(inv2test::Fixture& t) {
  t.Click("obj_complex_giftegg_clk_openegg");
  for (int n = 1; n <= 3; ++n) t.Click("obj_complex_giftegg_clk_eategg" + std::to_string(n));
}
void PlayEgg(inv2test::Fixture& t) {
  PlayEggToCapsule(t);
  t.Click("obj_complex_giftegg_clk_openegg2");
}
void PlaySheets(inv2test::Fixture& t) {
  t.Click("spr_complex_pileofsheets_sheets_1");
  for (int n = 1; n <= 4; ++n) t.Click("obj_complex_pileofsheets_clk_makelongrope" + std::to_string(n));
  t.Drop("inv_graplinghook", "obj_complex_pileofsheets_use_graplinghook");
}

// The parts each item takes, into the bar as the rooms hand them out.
void GiveParts(inv2test::Fixture& t, const std::string& x) {
  if (x == "bridgebase") {
    t.GivePieces("bridgeplanks", 3, 3);
    t.MarkDone("get_nails");
    t.GiveItem("inv_nails");
    t.GiveItem("inv_gnomeshammer");
  } else if (x == "rustyblade") {
    t.MarkDone("get_acid");
    t.MarkDone("get_cloth");
    t.GiveItem("inv_acid");
    t.GiveItem("inv_cloth");
  } else if (x == "brokenspider") {
    t.GivePieces("spiderleg", 3, 3);
  } else if (x == "notebook") {
    t.GiveItem("inv_mermaidmedallion");
  } else if (x == "pileofsheets") {
    t.GiveItem("inv_graplinghook");
  }
}

using Product = inv2test::Fixture::ViewProduct;
struct ViewCase {
  std::string x;
  std::function<void(inv2test::Fixture&)> play;
  std::vector<Product> products;  // in the order they can be pressed
  std::vector<std::string> also;  // handed out by the steps themselves
  std::vector<std::string> sounds;  // the steps', in order
};

std::string Audio(const std::string& rest) { return "assets/levels/" + rest; }

const std::vector<ViewCase>& ViewCases() {
  const std::string node = Audio("level2/inv_complex/inv_pileofsheets/audio/aud_xx_clk_node");
  const std::string bite = Audio("level2/inv_complex/inv_giftegg/audio/aud_clk_egg2");
  const std::string fitted = Audio("level2/inv_complex/inv_brokenspider/audio/aud_use_plastic1");
  static const std::vector<ViewCase> views = {
      {"bridgebase",
       PlayBridge,
       {{"get_selfmadebridgre", "inv_selfmadebridgre", "obj_complex_bridgebase_get_bridge",
         {"spr_complex_bridgebase_selfmadebridgre", "anm_complex_bridgebase_use_planks",
          "anm_complex_bridgebase_use_hammer", "anm_complex_bridgebase_planks_touch"}}},
       {},
       {Audio("level2/inv_complex/inv_bridgebase/audio/aud_use_boards"),
        Audio("level2/inv_complex/inv_bridgebase/audio/aud_use_nails"),
        Audio("level2/inv_complex/inv_bridgebase/audio/aud_use_hammer")}},
      {"rustyblade",
       PlayBlade,
       {{"get_blade", "inv_blade", "spr_complex_rustyblade_blade", {"gfx_complex_rustyblade_blade"}}},
       {},
       {Audio("level2/inv_complex/inv_rustyblade/audio/aud_use_scull2"),
        Audio("level1/inv_complex/inv_purse/audio/aud_xx_clk_cloth"),
        Audio("level2/inv_complex/inv_rustyblade/audio/aud_use_antirust")}},
      {"brokenspider",
       PlaySpider,
       {{"get_spider", "inv_spider", "obj_complex_brokenspider_spider", {"gfx_complex_brokenspider_spider"}}},
       {},
       {Audio("level2/inv_complex/inv_brokenspider/audio/aud_use_plastic"), fitted, fitted, fitted}},
      {"cosmeticsbag",
       PlayBag,
       {{"get_powder", "inv_powder", "spr_complex_cosmeticsbag_powder",
         {"gfx_complex_cosmeticsbag_powder", "spr_complex_cosmeticsbag_powder_sh"}},
        {"get_crabamulet", "inv_crabamulet", "spr_complex_cosmeticsbag_crabamulet",
         {"gfx_complex_cosmeticsbag_crabamulet", "spr_complex_cosmeticsbag_crabamulet_sh"}}},
       {},
       {Audio("level2/inv_complex/inv_cosmeticsbag/audio/aud_clk_zipper")}},
      {"crumpledpackage",
       PlayPackage,
       {{"get_nuts", "inv_nuts", "obj_complex_crumpledpackage_get_nuts", {"gfx_complex_crumpledpackage_nuts"}}},
       {},
       {Audio("level2/inv_complex/inv_crumpledpackage/audio/aud_clk_paper4"),
        Audio("level2/inv_complex/inv_crumpledpackage/audio/aud_clk_paper5")}},
      {"notebook",
       PlayNotebook,
       {{"get_pendandwithsucker", "inv_pendandwithsucker", "spr_complex_notebook_pendandwithsucker",
         {"gfx_complex_notebook_pendandwithsucker", "spr_complex_notebook_pendandwithsucker_sh"}},
        {"get_magicpage3", "inv_magicpage", "spr_complex_notebook_magicpage3",
         {"gfx_complex_notebook_magicpage3", "spr_complex_notebook_magicpage3_sh"}}},
       {},
       {Audio("level1/inv_complex/inv_diary/audio/aud_opn_book")}},
      {"giftegg",
       PlayEgg,
       {{"get_magicpage2", "inv_magicpage", "spr_complex_giftegg_magicpage2",
         {"gfx_complex_giftegg_magicpage2", "spr_complex_giftegg_magicpage2_sh"}},
        {"get_heartamulet", "inv_heartamulet", "spr_complex_giftegg_heartamulet",
         {"gfx_complex_giftegg_heartamulet", "spr_complex_giftegg_heartamulet_sh"}}},
       {},
       {Audio("level2/inv_complex/inv_giftegg/audio/aud_clk_egg1"), bite, bite, bite,
        Audio("level2/inv_complex/inv_giftegg/audio/aud_opn_plastic")}},
      // Spreading the sheets hands out the loose leg.
      {"pileofsheets",
       PlaySheets,
       {{"get_hookwithrope", "inv_hookwithrope", "obj_complex_pileofsheets_sheets_get",
         {"gfx_complex_pileofsheets_hookwithrope"}}},
       {"inv_spiderleg"},
       {std::string(kGetSound), node, node, node, node, node}},
  };
  return views;
}

using hoatest::ViewRow;

class Views : public inv2test::Fixture, public ::testing::WithParamInterface<ViewRow> {};

// Every step in order, then the products: pressed one by one (the view
// closes with the last and the item leaves the bar), or handed out by
// closing the view; each once, with the take sound; closing again gives
// nothing more.
TEST_P(Views, StepsInOrderThenTheProductsOnce) {
  const ViewCase& v = ViewCases()[GetParam().view];
  const bool by_press = GetParam().by_press;
  LoadWith({});
  Give(v.x);
  GiveParts(*this, v.x);
  Open(v.x);
  ClearSounds();
  v.play(*this);
  EXPECT_EQ(Sounds(), v.sounds);
  ASSERT_EQ(Shown(), "inv_complex_" + v.x) << "a step closed the view";
  for (const Product& p : v.products) EXPECT_FALSE(Done(p.step)) << p.step;
  EXPECT_FALSE(Locked());
  const int offers = P().mobile().RatingOffers();
  ClearSounds();
  TakeProducts(v.x, v.products, by_press);
  for (const Product& p : v.products) {
    EXPECT_TRUE(Done(p.step)) << p.step;
    EXPECT_TRUE(Holds(p.item)) << p.item;
    // It flew from the view, and took its sparkle, shadow and leftovers along.
    EXPECT_FALSE(S().Exists(p.take)) << p.take;
    for (const std::string& o : p.gone) EXPECT_FALSE(S().Exists(o)) << p.step << " left " << o;
  }
  for (const std::string& item : v.also) EXPECT_TRUE(Holds(item)) << item;
  // One sound per product pressed; one for all that a closing hands out.
  const int sounds = by_press ? static_cast<int>(v.products.size()) : 1;
  EXPECT_EQ(Played(kGetSound), sounds);
  // Only the bridge taken by hand brings the store's rating prompt.
  EXPECT_EQ(P().mobile().RatingOffers() - offers, by_press && v.x == "bridgebase" ? 1 : 0);
  EXPECT_FALSE(Locked());

  // The view opened again (the item is gone from the bar) and closed: nothing more.
  ExpectReopenedViewGivesNothing(v.x);
  EXPECT_EQ(P().trace().Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Items, Views, ::testing::ValuesIn(hoatest::ViewRows(ViewCases().size())),
                         [](const ::testing::TestParamInfo<ViewRow>& i) {
                           return hoatest::ViewRowName(ViewCases()[i.param.view].x, i.param);
                         });

// ---- wrong drops --------------------------------------------------------------------

struct WrongDrop {
  std::string name, x, item, place, step;
  std::function<void(inv2test::Fixture&)> before;
};

class WrongDrops : public inv2test::Fixture, public ::testing::WithParamInterface<WrongDrop> {};

// A part dropped too early on its own place gets the wrong-use reaction and
// stays in the bar; nothing in the view changes.
TEST_P(WrongDrops, GetTheWrongUseAndChangeNothing) {
  const WrongDrop& w = GetParam();
  LoadWith({});
  Give(w.x);
  w.before(*this);
  Open(w.x);
  ClearSounds();
  Drop(w.item, w.place);
  EXPECT_EQ(Played(kWrongSound), 1);
  EXPECT_FALSE(Done(w.step));
  EXPECT_TRUE(Holds(w.item));
  EXPECT_TRUE(S().Exists(w.place));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(P().trace().Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Parts, WrongDrops,
    ::testing::Values(
        WrongDrop{"two_planks_of_three", "bridgebase", "inv_bridgeplanks", "obj_complex_bridgebase_use_bridgeplanks",
                  "use_bridgeplanks", [](inv2test::Fixture& t) { t.GivePieces("bridgeplanks", 2, 3); }},
        WrongDrop{"two_legs_of_three", "brokenspider", "inv_spiderleg", "obj_complex_brokenspider_use_spiderleg",
                  "use_spiderleg", [](inv2test::Fixture& t) { t.GivePieces("spiderleg", 2, 3); }},
        // Its place takes no input before the planks: dropped where it will be.
        WrongDrop{"nails_before_planks", "bridgebase", "inv_nails", "obj_complex_bridgebase_use_bridgeplanks",
                  "use_nails", [](inv2test::Fixture& t) { t.GiveItem("inv_nails"); }},
        WrongDrop{"hook_before_the_fourth_knot", "pileofsheets", "inv_graplinghook", "spr_complex_pileofsheets_sheets_1",
                  "use_graplinghook", [](inv2test::Fixture& t) { t.GiveItem("inv_graplinghook"); }}),
    [](const ::testing::TestParamInfo<WrongDrop>& i) { return i.param.name; });

// The items with no use in this chapter answer a drop anywhere as a wrong
// use, with the caption, and stay in the bar.
TEST_F(Inventory2, ItemsWithNoUseHereSayItDoesNotWork) {
  // The thicket's first entry is behind us: its caption does not hold the bar.
  LoadWith({"opn_forestthicket"});
  for (std::string_view item : {"inv_enchantedflute", "inv_cinderellapage", "inv_lvl2mermaidpage", "inv_token",
                                "inv_seashell", "inv_bearfigurine", "inv_stetoscope"}) {
    SCOPED_TRACE(item);
    GiveItem(item);
    H().Advance(6);  // the caption before this one gone
    ClearSounds();
    Drop(item, "gzz_forestthicket_poinrter", 0.1);
    EXPECT_EQ(Played(kWrongSound), 1);
    EXPECT_EQ(Caption(), "bbt_wrongapply");
    EXPECT_TRUE(Holds(item));
  }
  EXPECT_EQ(P().trace().Seams(), std::vector<std::string>{});
}

// The hook over its place after three knots: still refused.
TEST_F(Inventory2, TheHookWaitsForTheFourthKnot) {
  LoadWith({});
  Give("pileofsheets");
  GiveItem("inv_graplinghook");
  Open("pileofsheets");
  Click("spr_complex_pileofsheets_sheets_1");
  for (int n = 1; n <= 3; ++n) Click("obj_complex_pileofsheets_clk_makelongrope" + std::to_string(n));
  // The place is not open yet: the drop is tested on it all the same.
  F().Run([&] {
    S().SetVisible("obj_complex_pileofsheets_use_graplinghook", true);
    S().SetInput("obj_complex_pileofsheets_use_graplinghook", true);
  });
  ClearSounds();
  Drop("inv_graplinghook", "obj_complex_pileofsheets_use_graplinghook");
  EXPECT_EQ(Played(kWrongSound), 1);
  EXPECT_FALSE(Done("use_graplinghook"));
  EXPECT_TRUE(Holds("inv_graplinghook"));
}

// ---- two products -------------------------------------------------------------------

struct TwoProducts {
  std::string name, x;
  std::function<void(inv2test::Fixture&)> play;
  Product first, second;
  bool second_by_closing = false;
};

class Pairs : public inv2test::Fixture, public ::testing::WithParamInterface<TwoProducts> {};

// The first product taken leaves the view open and the item in the bar; the
// second, in either order, pressed or handed out by closing the view, takes
// the item away.
TEST_P(Pairs, TheItemLeavesWithTheSecond) {
  const TwoProducts& c = GetParam();
  LoadWith({});
  Give(c.x);
  GiveParts(*this, c.x);
  Open(c.x);
  c.play(*this);
  Click(c.first.take);
  EXPECT_TRUE(Done(c.first.step));
  EXPECT_TRUE(Holds(c.first.item));
  EXPECT_EQ(Shown(), "inv_complex_" + c.x);
  EXPECT_TRUE(Holds("inv_" + c.x));
  ClearSounds();
  if (c.second_by_closing)
    Close();
  else
    Click(c.second.take);
  H().Advance(2);
  EXPECT_TRUE(Done(c.second.step));
  EXPECT_TRUE(Holds(c.second.item));
  EXPECT_EQ(Played(kGetSound), 1);
  EXPECT_EQ(Shown(), "");
  EXPECT_FALSE(Holds("inv_" + c.x));
  EXPECT_FALSE(Locked());
}

const Product kPowder{"get_powder", "inv_powder", "spr_complex_cosmeticsbag_powder"};
const Product kCrab{"get_crabamulet", "inv_crabamulet", "spr_complex_cosmeticsbag_crabamulet"};
const Product kPage2{"get_magicpage2", "inv_magicpage", "spr_complex_giftegg_magicpage2"};
const Product kHeart{"get_heartamulet", "inv_heartamulet", "spr_complex_giftegg_heartamulet"};
const Product kPendant{"get_pendandwithsucker", "inv_pendandwithsucker", "spr_complex_notebook_pendandwithsucker"};
const Product kPage3{"get_magicpage3", "inv_magicpage", "spr_complex_notebook_magicpage3"};

INSTANTIATE_TEST_SUITE_P(
    Items, Pairs,
    ::testing::Values(TwoProducts{"powder_first", "cosmeticsbag", PlayBag, kPowder, kCrab},
                      TwoProducts{"crab_first", "cosmeticsbag", PlayBag, kCrab, kPowder},
                      TwoProducts{"page_first", "giftegg", PlayEgg, kPage2, kHeart},
                      TwoProducts{"heart_first", "giftegg", PlayEgg, kHeart, kPage2},
                      TwoProducts{"powder_then_closed", "cosmeticsbag", PlayBag, kPowder, kCrab, true},
                      TwoProducts{"crab_then_closed", "cosmeticsbag", PlayBag, kCrab, kPowder, true},
                      TwoProducts{"pendant_then_closed", "notebook", PlayNotebook, kPendant, kPage3, true},
                      TwoProducts{"egg_page_then_closed", "giftegg", PlayEgg, kPage2, kHeart, true},
                      TwoProducts{"heart_then_closed", "giftegg", PlayEgg, kHeart, kPage2, true}),
    [](const ::testing::TestParamInfo<TwoProducts>& i) { return i.param.name; });

// Magic page 3 lies under the pendant: it takes input once the pendant is taken.
TEST_F(Inventory2, ThePageInTheNotebookWaitsForThePendant) {
  LoadWith({});
  Give("notebook");
  GiveItem("inv_mermaidmedallion");
  Open("notebook");
  PlayNotebook(*this);
  EXPECT_FALSE(S().InputOn("spr_complex_notebook_magicpage3"));
  EXPECT_FALSE(H().Click("spr_complex_notebook_magicpage3"));
  EXPECT_FALSE(Done("get_magicpage3"));
  Click("spr_complex_notebook_pendandwithsucker");
  EXPECT_TRUE(S().InputOn("spr_complex_notebook_magicpage3"));
  Click("spr_complex_notebook_magicpage3");
  EXPECT_TRUE(Done("get_magicpage3"));
  EXPECT_EQ(Shown(), "");
}

// Closed before the capsule is opened, the egg hands out only the page and
// stays; the heart amulet comes once the capsule is open.
TEST_F(Inventory2, TheEggClosedBeforeTheCapsule) {
  LoadWith({});
  Give("giftegg");
  Open("giftegg");
  PlayEggToCapsule(*this);
  ClearSounds();
  Close();
  EXPECT_TRUE(Done("get_magicpage2"));
  EXPECT_FALSE(Done("get_heartamulet"));
  EXPECT_TRUE(Holds("inv_magicpage"));
  EXPECT_FALSE(Holds("inv_heartamulet"));
  EXPECT_TRUE(Holds("inv_giftegg"));
  EXPECT_EQ(Played(kGetSound), 1);
  // Closed again with the capsule still shut: nothing.
  Open("giftegg");
  ClearSounds();
  Close();
  EXPECT_EQ(Played(kGetSound), 0);
  Open("giftegg");
  Click("obj_complex_giftegg_clk_openegg2");
  Click("spr_complex_giftegg_heartamulet");
  EXPECT_TRUE(Holds("inv_heartamulet"));
  EXPECT_FALSE(Holds("inv_giftegg"));
  EXPECT_EQ(Shown(), "");
}

// ---- the pile of sheets -------------------------------------------------------------

// Closed at once, the pile hands out the loose spider leg; the sheets stay piled.
TEST_F(Inventory2, ThePileClosedUntouchedGivesTheLeg) {
  LoadWith({});
  Give("pileofsheets");
  Open("pileofsheets");
  ClearSounds();
  Close();
  EXPECT_TRUE(Done("get_spiderleg1"));
  EXPECT_EQ(Count("inv_spiderleg"), 1);
  EXPECT_EQ(Played(kGetSound), 1);
  EXPECT_TRUE(Holds("inv_pileofsheets"));
  EXPECT_FALSE(Done("clk_sheetsundone"));
  EXPECT_TRUE(S().Exists("spr_complex_pileofsheets_sheets_1"));
  EXPECT_FALSE(S().Exists("spr_complex_pileofsheets_spiderleg1_sh"));
  Open("pileofsheets");
  ClearSounds();
  Close();
  EXPECT_EQ(Played(kGetSound), 0);
  EXPECT_EQ(Count("inv_spiderleg"), 1);
  // Its counter shows one of the three legs.
  EXPECT_EQ(Alpha("inv_spiderleg1"), 1);
  EXPECT_EQ(Alpha("inv_spiderleg_num1"), 1);
}

class Spreading : public inv2test::Fixture, public ::testing::WithParamInterface<std::string> {};

// Spreading the sheets with the leg still there hands it out with the take
// sound; so does taking the leg, which spreads them.
TEST_P(Spreading, HandsOutTheLeg) {
  LoadWith({});
  Give("pileofsheets");
  Open("pileofsheets");
  ClearSounds();
  Click(GetParam());
  EXPECT_TRUE(Done("get_spiderleg1"));
  EXPECT_TRUE(Done("clk_sheetsundone"));
  EXPECT_EQ(Played(kGetSound), 1);
  EXPECT_EQ(Count("inv_spiderleg"), 1);
  EXPECT_EQ(Shown(), "inv_complex_pileofsheets");
  EXPECT_FALSE(S().Exists("spr_complex_pileofsheets_sheets_1"));
  EXPECT_EQ(Alpha("obj_complex_pileofsheets_sheets_out"), 1);
  EXPECT_TRUE(S().InputOn("obj_complex_pileofsheets_clk_makelongrope1"));
  EXPECT_FALSE(Locked());
  // Closing now gives nothing more.
  ClearSounds();
  Close();
  EXPECT_EQ(Played(kGetSound), 0);
  EXPECT_EQ(Count("inv_spiderleg"), 1);
  EXPECT_EQ(P().trace().Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Presses, Spreading,
                         ::testing::Values("spr_complex_pileofsheets_sheets_1", "spr_complex_pileofsheets_spiderleg1"),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                           return i.param.find("spiderleg") != std::string::npos ? "the_leg" : "the_pile";
                         });

// A saved game whose sheets were spread with the loose leg left lying: the
// first knot hands it out with the take sound.
TEST_F(Inventory2, AKnotTiedWithTheLegStillThereHandsItOut) {
  LoadWith({"clk_sheetsundone"});
  Give("pileofsheets");
  Open("pileofsheets");
  ASSERT_TRUE(S().Exists("spr_complex_pileofsheets_spiderleg1"));
  ClearSounds();
  Click("obj_complex_pileofsheets_clk_makelongrope1");
  EXPECT_TRUE(Done("clk_makelongrope1"));
  EXPECT_TRUE(Done("get_spiderleg1"));
  EXPECT_EQ(Played(kGetSound), 1);
  EXPECT_EQ(Count("inv_spiderleg"), 1);
  EXPECT_FALSE(S().Exists("spr_complex_pileofsheets_spiderleg1_sh"));
  EXPECT_TRUE(S().InputOn("obj_complex_pileofsheets_clk_makelongrope2"));
  EXPECT_FALSE(Locked());
  ClearSounds();
  Close();
  EXPECT_EQ(Played(kGetSound), 0);
  EXPECT_EQ(Count("inv_spiderleg"), 1);
}

// ---- star markers -------------------------------------------------------------------

struct Star {
  std::string name, x, star;
  std::vector<std::string> found;  // parts found before the drops
  std::vector<std::pair<std::string, std::string>> drops;
  double after;
};

class Stars : public inv2test::Fixture, public ::testing::WithParamInterface<Star> {};

// A part used goes out with the star only while nothing else for the item
// has been found.
TEST_P(Stars, GoOffOnlyWhenNothingElseIsFound) {
  const Star& c = GetParam();
  LoadWith({});
  Give(c.x);
  for (const std::string& step : c.found) MarkDone(step);
  for (const auto& [item, place] : c.drops) {
    if (item == "inv_bridgeplanks")
      GivePieces("bridgeplanks", 3, 3);
    else if (item == "inv_spiderleg")
      GivePieces("spiderleg", 3, 3);
    else
      GiveItem(item);
  }
  // Lit by the room that handed out the last part.
  F().Run([&] { S().Set(c.star, plat::Prop::Alpha, 1); });
  Open(c.x);
  for (const auto& [item, place] : c.drops) Drop(item, place, 4);
  EXPECT_EQ(Alpha(c.star), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Markers, Stars,
    ::testing::Values(
        Star{"planks_before_the_nails_are_found", "bridgebase", "inv_bridgebase_star_light", {},
             {{"inv_bridgeplanks", "obj_complex_bridgebase_use_bridgeplanks"}}, 0},
        Star{"planks_with_the_nails_found", "bridgebase", "inv_bridgebase_star_light", {"get_nails"},
             {{"inv_bridgeplanks", "obj_complex_bridgebase_use_bridgeplanks"}}, 1},
        Star{"acid_before_the_cloth_is_found", "rustyblade", "inv_rustyblade_star_light", {"get_acid"},
             {{"inv_acid", "obj_complex_rustyblade_use_acid"}}, 0},
        Star{"acid_with_the_cloth_found", "rustyblade", "inv_rustyblade_star_light", {"get_acid", "get_cloth"},
             {{"inv_acid", "obj_complex_rustyblade_use_acid"}}, 1},
        Star{"cloth_before_the_acid_is_found", "rustyblade", "inv_rustyblade_star_light", {"get_cloth"},
             {{"inv_cloth", "obj_complex_rustyblade_use_cloth"}}, 0},
        // The second part: the other is found, the star keeps its light.
        Star{"cloth_after_the_acid", "rustyblade", "inv_rustyblade_star_light", {"get_acid", "get_cloth"},
             {{"inv_acid", "obj_complex_rustyblade_use_acid"}, {"inv_cloth", "obj_complex_rustyblade_use_cloth"}}, 1},
        // The other parts leave the star as it is until the item leaves the bar.
        Star{"nails_after_the_planks", "bridgebase", "inv_bridgebase_star_light", {"get_nails"},
             {{"inv_bridgeplanks", "obj_complex_bridgebase_use_bridgeplanks"},
              {"inv_nails", "obj_complex_bridgebase_use_nails"}}, 1},
        Star{"the_spiders_legs", "brokenspider", "inv_brokenspider_star_light", {},
             {{"inv_spiderleg", "obj_complex_brokenspider_use_spiderleg"}}, 1},
        Star{"the_medallion", "notebook", "inv_notebook_star_light", {},
             {{"inv_mermaidmedallion", "obj_complex_notebook_use_mermaidmedallion"}}, 1}),
    [](const ::testing::TestParamInfo<Star>& i) { return i.param.name; });

// ---- the rusty blade ----------------------------------------------------------------

class BladeOrder : public inv2test::Fixture, public ::testing::WithParamInterface<bool> {};

// Acid first or cloth first: the same clean blade, ready to take.
TEST_P(BladeOrder, EitherOrderLeavesTheCleanBlade) {
  const bool acid_first = GetParam();
  LoadWith({"get_acid", "get_cloth"});
  Give("rustyblade");
  GiveItem("inv_acid");
  GiveItem("inv_cloth");
  Open("rustyblade");
  const std::string first = acid_first ? "acid" : "cloth", second = acid_first ? "cloth" : "acid";
  const std::string antirust = "assets/levels/level2/inv_complex/inv_rustyblade/audio/aud_use_antirust";
  const std::string scull = "assets/levels/level2/inv_complex/inv_rustyblade/audio/aud_use_scull2";
  const std::string cloth = "assets/levels/level1/inv_complex/inv_purse/audio/aud_xx_clk_cloth";
  // Both halves of the blade are seen places with words of their own.
  for (const char* place : {"obj_complex_rustyblade_use_acid", "obj_complex_rustyblade_use_cloth"})
    EXPECT_TRUE(level2test::SeenAndLabelled(P(), place));
  ClearSounds();
  Drop("inv_" + first, "obj_complex_rustyblade_use_" + first);
  EXPECT_EQ(Alpha("spr_complex_rustyblade_" + first), 1);
  // The part put down is a step a player sees.
  EXPECT_TRUE(level2test::SeenAndLabelled(P(), "spr_complex_rustyblade_" + first));
  EXPECT_FALSE(S().InputOn("spr_complex_rustyblade_blade"));
  // Only put down: the cleaning waits for the other part.
  EXPECT_EQ(Alpha("anm_complex_rustyblade_use_acid"), 0);
  EXPECT_EQ(Alpha("spr_complex_rustyblade_blade_rusty"), 1);
  EXPECT_EQ(Sounds(), std::vector<std::string>{acid_first ? scull : cloth});
  ClearSounds();
  ASSERT_TRUE(H().Drag("inv_" + second, "obj_complex_rustyblade_use_" + second));
  H().Advance(0.5);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Alpha("anm_complex_rustyblade_use_acid"), 1) << "the cleaning plays with the second";
  H().Advance(3.5);
  // The acid second goes straight into the cleaning; the cloth is put down first.
  const std::vector<std::string> second_sounds =
      acid_first ? std::vector<std::string>{cloth, antirust} : std::vector<std::string>{antirust};
  EXPECT_EQ(Sounds(), second_sounds);
  EXPECT_TRUE(Done("use_acid"));
  EXPECT_TRUE(Done("use_cloth"));
  EXPECT_EQ(Alpha("spr_complex_rustyblade_blade"), 1);
  EXPECT_TRUE(S().InputOn("spr_complex_rustyblade_blade"));
  for (const char* gone : {"anm_complex_rustyblade_use_acid", "anm_complex_rustyblade_clean", "spr_complex_rustyblade_acid",
                           "spr_complex_rustyblade_cloth", "spr_complex_rustyblade_blade_rusty"})
    EXPECT_FALSE(S().Exists(gone)) << gone;
  EXPECT_FALSE(Locked());
  EXPECT_EQ(P().trace().Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Orders, BladeOrder, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "acid_first" : "cloth_first"; });

// ---- the spider's legs --------------------------------------------------------------

// The legs are fitted in any order and take no lock: another may be pressed
// while one moves; the spider takes input when the third arrives.
TEST_F(Inventory2, TheLegsInAnyOrderWithoutALock) {
  LoadWith({});
  Give("brokenspider");
  GivePieces("spiderleg", 3, 3);
  Open("brokenspider");
  Drop("inv_spiderleg", "obj_complex_brokenspider_use_spiderleg");
  EXPECT_FALSE(Holds("inv_spiderleg"));
  Click("obj_complex_brokenspider_clk_installlegs3", 0.05);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Done("clk_installlegs3"));
  Click("obj_complex_brokenspider_clk_installlegs1", 0.5);
  EXPECT_TRUE(Done("clk_installlegs3"));
  EXPECT_TRUE(Done("clk_installlegs1"));
  EXPECT_FALSE(S().InputOn("obj_complex_brokenspider_spider"));
  // A fitted leg's place is gone.
  EXPECT_FALSE(S().Exists("obj_complex_brokenspider_clk_installlegs3"));
  Click("obj_complex_brokenspider_clk_installlegs2", 0.5);
  EXPECT_TRUE(S().InputOn("obj_complex_brokenspider_spider"));
  const std::vector<std::pair<double, double>> fitted = {{-101, 9}, {5, -81}, {76, 71}};
  for (int n = 1; n <= 3; ++n) {
    const std::string leg = "spr_complex_brokenspider_leg_" + std::to_string(n);
    EXPECT_DOUBLE_EQ(S().Get(leg, plat::Prop::X), fitted[n - 1].first) << leg;
    EXPECT_DOUBLE_EQ(S().Get(leg, plat::Prop::Y), fitted[n - 1].second) << leg;
  }
}

struct LegMove {
  int leg;
  double seconds;  // 0.002 s for each unit from its loose point to its fitted one
};

class LegMoves : public inv2test::Fixture, public ::testing::WithParamInterface<LegMove> {};

// Each leg takes its own time to its fitted point: still moving a little
// before it, fitted a little after.
TEST_P(LegMoves, EachLegTakesItsOwnTime) {
  const LegMove& c = GetParam();
  LoadWith({});
  Give("brokenspider");
  GivePieces("spiderleg", 3, 3);
  Open("brokenspider");
  Drop("inv_spiderleg", "obj_complex_brokenspider_use_spiderleg");
  const std::string step = "clk_installlegs" + std::to_string(c.leg);
  Click("obj_complex_brokenspider_clk_installlegs" + std::to_string(c.leg), 0.8 * c.seconds);
  EXPECT_FALSE(Done(step));
  H().Advance(0.4 * c.seconds);
  EXPECT_TRUE(Done(step));
}

INSTANTIATE_TEST_SUITE_P(Legs, LegMoves, ::testing::Values(LegMove{1, 0.1467}, LegMove{2, 0.1261}, LegMove{3, 0.1776}),
                         [](const ::testing::TestParamInfo<LegMove>& i) { return "leg_" + std::to_string(i.param.leg); });

// ---- after a reload -----------------------------------------------------------------

// A view reopened after a chapter reload shows its finished steps.
TEST_F(Inventory2, TheViewsShowTheirFinishedStepsAfterAReload) {
  LoadWith({"get_spiderleg1", "get_spiderleg2", "get_spiderleg3", "use_spiderleg", "clk_installlegs1", "clk_installlegs2",
            "clk_installlegs3", "clk_unzip", "use_mermaidmedallion", "clk_openegg", "clk_eategg1", "clk_eategg2",
            "clk_eategg3", "clk_sheetsundone", "clk_makelongrope1", "clk_makelongrope2", "clk_makelongrope3",
            "clk_makelongrope4", "use_graplinghook"});
  for (const char* x : {"brokenspider", "cosmeticsbag", "notebook", "giftegg", "pileofsheets"}) Give(x);
  Open("cosmeticsbag");
  EXPECT_EQ(S().Get("anm_complex_cosmeticsbag_unzip", plat::Prop::Frame), 300);
  EXPECT_TRUE(S().InputOn("spr_complex_cosmeticsbag_powder"));
  EXPECT_FALSE(S().Exists("obj_complex_cosmeticsbag_clk_unzip"));
  // Closing hands out what the reload left in it.
  Close();
  EXPECT_TRUE(Holds("inv_powder"));
  EXPECT_TRUE(Holds("inv_crabamulet"));
  Open("brokenspider");
  EXPECT_DOUBLE_EQ(S().Get("spr_complex_brokenspider_leg_1", plat::Prop::X), -101);
  EXPECT_DOUBLE_EQ(S().Get("spr_complex_brokenspider_leg_3", plat::Prop::Y), 71);
  EXPECT_TRUE(S().InputOn("obj_complex_brokenspider_spider"));
  EXPECT_EQ(Alpha("obj_complex_brokenspider_legs2"), 1);
  Click("obj_complex_brokenspider_spider");
  EXPECT_TRUE(Holds("inv_spider"));
  Open("notebook");
  EXPECT_EQ(Alpha("obj_complex_notebook_open"), 1);
  EXPECT_FALSE(S().Exists("anm_complex_notebook_touch"));
  EXPECT_TRUE(S().InputOn("spr_complex_notebook_pendandwithsucker"));
  Close();
  Open("giftegg");
  EXPECT_EQ(Alpha("obj_complex_giftegg_egg_4"), 1);
  EXPECT_FALSE(S().Exists("obj_complex_giftegg_egg_3"));
  EXPECT_TRUE(S().InputOn("obj_complex_giftegg_clk_openegg2"));
  Close();
  Open("pileofsheets");
  EXPECT_FALSE(S().Exists("obj_complex_pileofsheets_sheets_out"));
  EXPECT_EQ(Alpha("obj_complex_pileofsheets_sheets_get"), 1);
  EXPECT_EQ(Alpha("spr_complex_pileofsheets_hook_nod"), 1);
  EXPECT_TRUE(S().InputOn("obj_complex_pileofsheets_sheets_get"));
  Click("obj_complex_pileofsheets_sheets_get");
  EXPECT_TRUE(Holds("inv_hookwithrope"));
  EXPECT_FALSE(Holds("inv_pileofsheets"));
  EXPECT_EQ(P().trace().Seams(), std::vector<std::string>{});
}

// The bar rebuilt at a load: finished items gone, products and pieces in.
TEST_F(Inventory2, TheBarIsRebuiltFromTheFlags) {
  LoadWith({"get_powder", "get_crabamulet", "get_magicpage2", "get_spiderleg1", "get_nails", "use_bridgeplanks"});
  EXPECT_TRUE(Holds("inv_powder"));
  EXPECT_TRUE(Holds("inv_crabamulet"));
  EXPECT_TRUE(Holds("inv_magicpage"));
  EXPECT_TRUE(Holds("inv_spiderleg"));
  EXPECT_EQ(Alpha("inv_magicpage2"), 1);
  EXPECT_EQ(Alpha("inv_magicpage_num1"), 1);
  EXPECT_EQ(Alpha("inv_spiderleg1"), 1);
  EXPECT_EQ(P().trace().Seams(), std::vector<std::string>{});
}

}  // namespace

namespace {

// ---- hint records -------------------------------------------------------------------

using Record = inv2test::Fixture::HintRow;

// Every step of the views has its record: done inside the compound-item
// holder, in the item's view, opened by the item in the bar.
TEST_F(Inventory2, EveryStepHasItsHintRecord) {
  LoadWith({});
  const std::vector<Record> records = {
      {"get_selfmadebridgre", "bridgebase", "get", "obj_complex_bridgebase_get_bridge", ""},
      {"get_blade", "rustyblade", "get", "spr_complex_rustyblade_blade", ""},
      {"get_spider", "brokenspider", "get", "obj_complex_brokenspider_spider", ""},
      {"get_powder", "cosmeticsbag", "get", "spr_complex_cosmeticsbag_powder", ""},
      {"get_crabamulet", "cosmeticsbag", "get", "spr_complex_cosmeticsbag_crabamulet", ""},
      {"get_nuts", "crumpledpackage", "get", "obj_complex_crumpledpackage_get_nuts", ""},
      {"get_magicpage3", "notebook", "get", "spr_complex_notebook_magicpage3", ""},
      {"get_pendandwithsucker", "notebook", "get", "spr_complex_notebook_pendandwithsucker", ""},
      {"get_magicpage2", "giftegg", "get", "spr_complex_giftegg_magicpage2", ""},
      {"get_heartamulet", "giftegg", "get", "spr_complex_giftegg_heartamulet", ""},
      {"get_spiderleg1", "pileofsheets", "get", "spr_complex_pileofsheets_spiderleg1", ""},
      {"get_hookwithrope", "pileofsheets", "get", "obj_complex_pileofsheets_sheets_get", ""},
      {"use_bridgeplanks", "bridgebase", "use", "obj_complex_bridgebase_use_bridgeplanks", "inv_bridgeplanks"},
      {"use_nails", "bridgebase", "use", "obj_complex_bridgebase_use_nails", "inv_nails"},
      {"use_acid", "rustyblade", "use", "obj_complex_rustyblade_use_acid", "inv_acid"},
      {"use_cloth", "rustyblade", "use", "obj_complex_rustyblade_use_cloth", "inv_cloth"},
      {"use_spiderleg", "brokenspider", "use", "obj_complex_brokenspider_use_spiderleg", "inv_spiderleg"},
      {"use_mermaidmedallion", "notebook", "use", "obj_complex_notebook_use_mermaidmedallion", "inv_mermaidmedallion"},
      {"use_graplinghook", "pileofsheets", "use", "obj_complex_pileofsheets_use_graplinghook", "inv_graplinghook"},
      {"clk_installlegs1", "brokenspider", "click", "obj_complex_brokenspider_clk_installlegs1", ""},
      {"clk_installlegs2", "brokenspider", "click", "obj_complex_brokenspider_clk_installlegs2", ""},
      {"clk_installlegs3", "brokenspider", "click", "obj_complex_brokenspider_clk_installlegs3", ""},
      {"clk_unzip", "cosmeticsbag", "click", "obj_complex_cosmeticsbag_clk_unzip", ""},
      {"clk_unfold", "crumpledpackage", "click", "obj_complex_crumpledpackage_clk_unfold", ""},
      {"clk_pournuts", "crumpledpackage", "click", "obj_complex_crumpledpackage_clk_pournuts", ""},
      {"clk_openegg", "giftegg", "click", "obj_complex_giftegg_clk_openegg", ""},
      {"clk_openegg2", "giftegg", "click", "obj_complex_giftegg_clk_openegg2", ""},
      {"clk_eategg1", "giftegg", "click", "obj_complex_giftegg_clk_eategg1", ""},
      {"clk_eategg2", "giftegg", "click", "obj_complex_giftegg_clk_eategg2", ""},
      {"clk_eategg3", "giftegg", "click", "obj_complex_giftegg_clk_eategg3", ""},
      {"clk_makelongrope1", "pileofsheets", "click", "obj_complex_pileofsheets_clk_makelongrope1", ""},
      {"clk_makelongrope2", "pileofsheets", "click", "obj_complex_pileofsheets_clk_makelongrope2", ""},
      {"clk_makelongrope3", "pileofsheets", "click", "obj_complex_pileofsheets_clk_makelongrope3", ""},
      {"clk_makelongrope4", "pileofsheets", "click", "obj_complex_pileofsheets_clk_makelongrope4", ""},
      {"clk_sheetsundone", "pileofsheets", "click", "spr_complex_pileofsheets_sheets_1", ""},
  };
  const std::vector<std::string>& listed = game::HubsOf(P())->game.progress_names;
  for (const Record& r : records) {
    ExpectHintRecord(r);
    EXPECT_NE(std::find(listed.begin(), listed.end(), r.step), listed.end()) << r.step << " not in the chapter's list";
  }
}

// ---- touches ------------------------------------------------------------------------

struct Touch {
  std::string name, x, place, anim, sound;
  std::function<void(inv2test::Fixture&)> before;
  // The step that resolves the place (nullptr: another room's, not built yet).
  std::function<void(inv2test::Fixture&)> resolve;
};

class Touches : public inv2test::Fixture, public ::testing::WithParamInterface<Touch> {};

// A press on a place that still waits shows its caption, plays its sound and
// the touch animation under the lock; the step that resolves it deletes the
// place, so the touch is over.
TEST_P(Touches, ShowTheWaitingPlacesCaption) {
  const Touch& c = GetParam();
  LoadWith({});
  Give(c.x);
  Open(c.x);
  c.before(*this);
  ASSERT_TRUE(S().InputOn(c.place));
  ClearSounds();
  ASSERT_TRUE(H().Click(c.place));
  H().Advance(0.5);
  EXPECT_EQ(Caption(), "bbt_" + c.place);
  EXPECT_EQ(Sounds(), std::vector<std::string>{c.sound});
  EXPECT_TRUE(Locked());
  EXPECT_GT(S().Get(c.anim, plat::Prop::Frame), 0);
  H().Advance(2);
  EXPECT_FALSE(Locked());
  if (c.resolve) {
    c.resolve(*this);
    EXPECT_FALSE(S().Exists(c.place));
    EXPECT_FALSE(Locked());
  }
  EXPECT_EQ(P().trace().Seams(), std::vector<std::string>{});
}

void PlanksIn(inv2test::Fixture& t) {
  t.GivePieces("bridgeplanks", 3, 3);
  t.Drop("inv_bridgeplanks", "obj_complex_bridgebase_use_bridgeplanks");
}
void NailsIn(inv2test::Fixture& t) {
  t.GiveItem("inv_nails");
  t.Drop("inv_nails", "obj_complex_bridgebase_use_nails");
}
void Knotted(inv2test::Fixture& t) {
  t.Click("spr_complex_pileofsheets_sheets_1");
  for (int n = 1; n <= 4; ++n) t.Click("obj_complex_pileofsheets_clk_makelongrope" + std::to_string(n));
}

INSTANTIATE_TEST_SUITE_P(
    Places, Touches,
    ::testing::Values(
        Touch{"planks", "bridgebase", "obj_complex_bridgebase_use_nails", "anm_complex_bridgebase_planks_touch",
              "assets/levels/level2/inv_complex/inv_bridgebase/audio/aud_xx_wood_mid2", PlanksIn, NailsIn},
        Touch{"nails", "bridgebase", "obj_complex_bridgebase_use_gnomeshammer", "anm_complex_bridgebase_nails_touch",
              "assets/levels/level2/inv_complex/inv_bridgebase/audio/aud_xx_wood_mid2",
              [](inv2test::Fixture& t) {
                PlanksIn(t);
                NailsIn(t);
              },
              nullptr},
        Touch{"spider", "brokenspider", "obj_complex_brokenspider_use_spiderleg",
              "anm_complex_brokenspider_spider_touch",
              "assets/levels/level1/rm_apartmentlivingroom/audio/aud_xx_clk_box4", [](inv2test::Fixture&) {},
              [](inv2test::Fixture& t) {
                t.GivePieces("spiderleg", 3, 3);
                t.Drop("inv_spiderleg", "obj_complex_brokenspider_use_spiderleg");
              }},
        Touch{"sheets", "pileofsheets", "obj_complex_pileofsheets_use_graplinghook",
              "anm_complex_pileofsheets_sheets_touch", "assets/levels/level1/inv_complex/inv_purse/audio/aud_xx_clk_cloth",
              Knotted,
              [](inv2test::Fixture& t) {
                t.GiveItem("inv_graplinghook");
                t.Drop("inv_graplinghook", "obj_complex_pileofsheets_use_graplinghook");
              }},
        Touch{"notebook", "notebook", "obj_complex_notebook_use_mermaidmedallion", "anm_complex_notebook_touch",
              "assets/levels/level2/inv_complex/inv_notebook/audio/aud_xx_book", [](inv2test::Fixture&) {},
              [](inv2test::Fixture& t) {
                t.GiveItem("inv_mermaidmedallion");
                t.Drop("inv_mermaidmedallion", "obj_complex_notebook_use_mermaidmedallion");
              }}),
    [](const ::testing::TestParamInfo<Touch>& i) { return i.param.name; });

// ---- the hint in a view ---------------------------------------------------------------

struct HintCase {
  std::string name, x;
  std::vector<std::string> done;
  std::function<void(inv2test::Fixture&)> before;  // with the view open
  std::string target;  // where the hint points ("" nowhere in the view)
  std::string item = {};  // the part in the bar it points at too
  std::function<void(inv2test::Fixture&)> give = nullptr;  // the parts in hand (default: all)
};

class ViewHints : public inv2test::Fixture, public ::testing::WithParamInterface<HintCase> {};

// The hint in an open view points at the step that comes next there, by the
// chapter's order and its pairs; a part in hand whose place is not ready yet
// is not offered.
TEST_P(ViewHints, PointAtTheNextStepOfTheView) {
  const HintCase& c = GetParam();
  LoadWith(c.done);
  Give(c.x);
  if (c.give)
    c.give(*this);
  else
    GiveParts(*this, c.x);
  Open(c.x);
  c.before(*this);
  ASSERT_FALSE(Locked());
  F().Run([&] { Core().ButtonHint_Click(true); });
  H().Advance(0.3);
  constexpr std::string_view kGlow = "fx_hint_place_int_complex_inv_2";
  if (c.target.empty()) {
    EXPECT_FALSE(S().Exists(kGlow));
  } else {
    ASSERT_TRUE(S().Exists(kGlow));
    const plat::Point at = S().ToField(kGlow), want = S().ToField(c.target);
    EXPECT_NEAR(at.x, want.x, 0.5) << c.target;
    EXPECT_NEAR(at.y, want.y, 0.5) << c.target;
  }
  if (!c.item.empty()) {
    EXPECT_TRUE(S().Exists("obj_hint_" + c.item)) << c.item;
  }
  H().Advance(5);
  EXPECT_EQ(P().trace().Seams(), std::vector<std::string>{});
}

void Nothing(inv2test::Fixture&) {}

INSTANTIATE_TEST_SUITE_P(
    Steps, ViewHints,
    ::testing::Values(
        HintCase{"planks", "bridgebase", {}, Nothing, "obj_complex_bridgebase_use_bridgeplanks",
                 "inv_bridgeplanks"},
        HintCase{"nails_before_the_planks", "bridgebase", {}, Nothing, "", "",
                 [](inv2test::Fixture& t) {
                   t.GivePieces("bridgeplanks", 2, 3);
                   t.MarkDone("get_nails");
                   t.GiveItem("inv_nails");
                 }},
        HintCase{"the_cloth_first", "rustyblade", {}, Nothing, "obj_complex_rustyblade_use_cloth", "inv_cloth"},
        HintCase{"the_acid_while_the_cloth_is_missing", "rustyblade", {}, Nothing, "obj_complex_rustyblade_use_acid",
                 "inv_acid",
                 [](inv2test::Fixture& t) {
                   t.MarkDone("get_acid");
                   t.GiveItem("inv_acid");
                 }},
        HintCase{"the_legs", "brokenspider", {}, Nothing, "obj_complex_brokenspider_use_spiderleg", "inv_spiderleg"},
        HintCase{"a_leg_to_fit", "brokenspider", {},
                 [](inv2test::Fixture& t) {
                   t.Drop("inv_spiderleg", "obj_complex_brokenspider_use_spiderleg");
                   t.Click("obj_complex_brokenspider_clk_installlegs1", 0.5);
                 },
                 "obj_complex_brokenspider_clk_installlegs2"},
        HintCase{"the_zip", "cosmeticsbag", {}, Nothing, "obj_complex_cosmeticsbag_clk_unzip"},
        HintCase{"the_powder", "cosmeticsbag", {}, PlayBag, "spr_complex_cosmeticsbag_powder"},
        HintCase{"the_nuts", "crumpledpackage", {}, PlayPackage, "obj_complex_crumpledpackage_get_nuts"},
        HintCase{"the_pendant_before_the_page", "notebook", {"get_mermaidmedallion"}, PlayNotebook,
                 "spr_complex_notebook_pendandwithsucker"},
        HintCase{"a_bite", "giftegg", {},
                 [](inv2test::Fixture& t) { t.Click("obj_complex_giftegg_clk_openegg"); },
                 "obj_complex_giftegg_clk_eategg1"},
        HintCase{"the_capsule_after_the_page", "giftegg", {},
                 [](inv2test::Fixture& t) {
                   PlayEggToCapsule(t);
                   t.Click("spr_complex_giftegg_magicpage2");
                 },
                 "obj_complex_giftegg_clk_openegg2"},
        HintCase{"the_loose_leg", "pileofsheets", {}, Nothing, "spr_complex_pileofsheets_spiderleg1"},
        // The hook is in hand, but the fourth knot comes first.
        HintCase{"the_fourth_knot", "pileofsheets", {"get_graplinghook"},
                 [](inv2test::Fixture& t) {
                   t.Click("spr_complex_pileofsheets_sheets_1");
                   for (int n = 1; n <= 3; ++n) t.Click("obj_complex_pileofsheets_clk_makelongrope" + std::to_string(n));
                 },
                 "obj_complex_pileofsheets_clk_makelongrope4"},
        HintCase{"the_hook", "pileofsheets", {"get_graplinghook"}, Knotted,
                 "obj_complex_pileofsheets_use_graplinghook", "inv_graplinghook"}),
    [](const ::testing::TestParamInfo<HintCase>& i) { return i.param.name; });

// ---- places that look as if they would take a part ------------------------------------

struct Refusal {
  std::string name, item, place, caption;
  // The room's close-up that holds the place, and its gate.
  std::string room, gate, zz;
};

class Refusals : public inv2test::Fixture, public ::testing::WithParamInterface<Refusal> {};

// The planks on the shore's bridge place and the acid on the signpost's file
// place: a caption of their own and input locked for 0.3 s instead of the
// wrong use, each in its room's close-up.
TEST_P(Refusals, ShowTheirCaptionAndLockBriefly) {
  const Refusal& c = GetParam();
  // The fixture starts in the thicket: its first entry is behind us too.
  LoadWith({"opn_forestthicket", "opn_" + c.room.substr(3)});
  GivePieces("bridgeplanks", 3, 3);
  GiveItem("inv_acid");
  F().Run([&] { F().Common().GotoRoom(c.room); });
  H().Advance(2);
  ASSERT_TRUE(H().Click(c.gate));
  H().Advance(0.6);
  ASSERT_EQ(F().Hubs().cmn.current_zz, c.zz);
  ClearSounds();
  ASSERT_TRUE(H().Drag(c.item, c.place));
  H().Advance(0.1);
  EXPECT_EQ(Caption(), "bbt_" + c.caption);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Played(kWrongSound), 0);
  H().Advance(0.3);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Holds(c.item));
}

INSTANTIATE_TEST_SUITE_P(
    Places, Refusals,
    ::testing::Values(Refusal{"planks_on_the_shore", "inv_bridgeplanks", "obj_shore_use_selfmadebridgre",
                              "shore_bridgeplanks_wrong", "rm_atshore", "gzz_atshore_shore", "zz_shore"},
                      Refusal{"acid_on_the_signpost", "inv_acid", "obj_poinrter_use_file", "poinrter_use_acid_wrong",
                              "rm_forestthicket", "gzz_forestthicket_poinrter", "zz_poinrter"}),
    [](const ::testing::TestParamInfo<Refusal>& i) { return i.param.name; });

// ---- the view in words --------------------------------------------------------------

TEST_F(Inventory2, TheSpiderTellsItsFittedLegs) {
  LoadWith({"get_spiderleg1", "get_spiderleg2", "get_spiderleg3", "use_spiderleg", "clk_installlegs2"});
  EXPECT_EQ(Inv().ViewItemState("inv_complex_brokenspider"), std::vector<std::string>{"spider legs fitted: 2"});
  EXPECT_EQ(Inv().ViewItemState("inv_complex_notebook"), std::vector<std::string>{});
}

}  // namespace
