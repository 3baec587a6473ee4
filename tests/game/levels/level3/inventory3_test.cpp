// Chapter 3's compound items: each view played through to its products,
// taken by a press and by closing, with its sounds; the casket's two
// products; the two-part items in either order; the face part refused with
// one piece; the star lights; the touches; the views rebuilt after a
// reload; the hint records; the views in words.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "inventory3_fixture.h"

namespace {

using inv3test::kGetSound;
using inv3test::kWrongSound;

class Inventory3 : public inv3test::Fixture {};

std::string Audio(const std::string& rest) { return "assets/levels/" + rest; }
std::string InvAudio(const std::string& rest) { return "assets/levels/level3/inv_complex/" + rest; }

const std::string kPartCutters = InvAudio("inv_oldpruners/audio/aud_use_part_cutters");
const std::string kSharpen = InvAudio("inv_oldpruners/audio/aud_sharpen_cutters");
const std::string kFaceParts = InvAudio("inv_themisbrokenface/audio/aud_use_face_parts");
const std::string kJoin = InvAudio("inv_themisbrokenface/audio/aud_use_face_parts2");
const std::string kGlue = InvAudio("inv_themisbrokenface/audio/aud_use_glue");
const std::string kBadgeSlot = Audio("level2/rm_nearhospital/audio/aud_xx_clk_scull2");

// ---- the parts of each view, as the rooms hand them out --------------------------------

void GiveParts(inv3test::Fixture& t, const std::string& x) {
  if (x == "brokenbugle") {
    t.GiveItem("inv_leavewithstickydew", "get_leavewithstickydew");
  } else if (x == "casket") {
    t.GiveItem("inv_amuletknot", "get_amuletknot");
  } else if (x == "juicyapple") {
    t.GiveItem("inv_applecutter", "get_applecutter");
  } else if (x == "oldpruners") {
    t.GiveItem("inv_bluntblade", "get_bluntblade");
    t.GiveItem("inv_sharpeningstone", "get_sharpeningstone");
  } else if (x == "policebadgebase") {
    t.GiveItem("inv_lvl3star", "get_lvl3star");
    t.GiveItem("inv_eagle", "get_eagle");
  } else if (x == "themisbrokenface") {
    t.GivePieces("facepart", 2, 2);
    t.GiveItem("inv_glue", "get_glue");
  }
}

void PlayBugle(inv3test::Fixture& t) {
  t.Drop("inv_leavewithstickydew", "obj_complex_brokenbugle_use_leavewithstickydew");
}
void PlayWire(inv3test::Fixture& t) {
  for (int n = 1; n <= 3; ++n) t.Click("obj_complex_lvl3wire_clk_makelockpick" + std::to_string(n), 1);
}
void PlayCasket(inv3test::Fixture& t) { t.Drop("inv_amuletknot", "obj_complex_casket_use_amuletknot"); }
void PlayApple(inv3test::Fixture& t) { t.Drop("inv_applecutter", "obj_complex_juicyapple_use_applecutter"); }
void PlayPruners(inv3test::Fixture& t) {
  t.Drop("inv_bluntblade", "obj_complex_oldpruners_use_bluntblade");
  t.Drop("inv_sharpeningstone", "obj_complex_oldpruners_use_sharpeningstone");
}
void PlayBadge(inv3test::Fixture& t) {
  t.Drop("inv_lvl3star", "obj_complex_policebadgebase_use_lvl3star");
  t.Drop("inv_eagle", "obj_complex_policebadgebase_use_eagle");
}
void PlayFace(inv3test::Fixture& t) {
  t.Drop("inv_facepart", "obj_complex_themisbrokenface_use_facepart");
  t.Drop("inv_glue", "obj_complex_themisbrokenface_use_glue");
}

using Product = inv3test::Fixture::ViewProduct;
struct ViewCase {
  std::string x;
  std::function<void(inv3test::Fixture&)> play;
  std::vector<Product> products;  // in the order they can be pressed
  std::vector<std::string> sounds;  // the steps', in order
};

const std::vector<ViewCase>& ViewCases() {
  const std::string pick = InvAudio("inv_lvl3wire/audio/aud_xx_clk_pick");
  static const std::vector<ViewCase> views = {
      {"brokenbugle",
       PlayBugle,
       {{"get_enchantedhorn", "inv_enchantedhorn", "obj_complex_brokenbugle_enchantedhorn",
         {"gfx_complex_brokenbugle_enchantedhorn"}}},
       {InvAudio("inv_brokenbugle/audio/aud_use_leave")}},
      {"lvl3wire",
       PlayWire,
       {{"get_lockpick", "inv_lockpick", "spr_complex_lvl3wire_lockpick", {"gfx_complex_lvl3wire_lockpick"}}},
       {pick, pick, pick}},
      // The feather lies free; the shard comes out with the knot.
      {"casket",
       PlayCasket,
       {{"get_copperfeather2", "inv_copperfeather", "spr_complex_casket_copperfeather2",
         {"gfx_complex_casket_copperfeather2", "spr_complex_casket_feather_shadow"}},
        {"get_mirrorshard3", "inv_mirrorshard", "spr_complex_casket_mirrorshard3",
         {"gfx_complex_casket_mirrorshard3", "spr_complex_casket_shadow_mirrorshard3",
          "spr_complex_casket_mirrorshard3_shadow"}}},
       {InvAudio("inv_casket/audio/aud_use_amulet_box")}},
      {"juicyapple",
       PlayApple,
       {{"get_poisonedseeds", "inv_poisonedseeds", "obj_complex_juicyapple_poisonedseeds",
         {"gfx_complex_juicyapple_poisonedseeds"}}},
       {InvAudio("inv_juicyapple/audio/aud_cut_apple")}},
      {"oldpruners",
       PlayPruners,
       {{"get_pruners", "inv_pruners", "obj_complex_oldpruners_pruners", {"gfx_complex_oldpruners_pruners"}}},
       {kPartCutters, kSharpen}},
      {"policebadgebase",
       PlayBadge,
       {{"get_policebadge", "inv_policebadge", "spr_complex_policebadgebase_policebadge",
         {"gfx_complex_policebadgebase_policebadge"}}},
       {kBadgeSlot, kBadgeSlot}},
      // The face flies from the mended face, not from the place pressed.
      {"themisbrokenface",
       PlayFace,
       {{"get_themisface", "inv_themisface", "obj_complex_themisbrokenface_get_face",
         {"obj_complex_themisbrokenface_complete_face"}}},
       {kFaceParts, kGlue, kJoin}},
  };
  return views;
}

using hoatest::ViewRow;

class Views : public inv3test::Fixture, public ::testing::WithParamInterface<ViewRow> {};

// Every step in order, then the products: pressed one by one (the view
// closes with the last and the item leaves the bar), or handed out by
// closing the view; each once, with one take sound for a closing; closing
// again gives nothing more.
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
  EXPECT_FALSE(Locked());
  // A product the steps freed takes input; the casket's feather did from the start.
  for (const Product& p : v.products) {
    EXPECT_FALSE(Done(p.step)) << p.step;
    EXPECT_TRUE(S().InputOn(p.take)) << p.take;
  }
  const int offers = P().mobile().RatingOffers();
  ClearSounds();
  TakeProducts(v.x, v.products, by_press);
  for (const Product& p : v.products) {
    EXPECT_TRUE(Done(p.step)) << p.step;
    EXPECT_EQ(Count(p.item), 1) << p.item;
    EXPECT_FALSE(S().Exists(p.take)) << p.take;
    for (const std::string& o : p.gone) EXPECT_FALSE(S().Exists(o)) << p.step << " left " << o;
  }
  EXPECT_EQ(Played(kGetSound), by_press ? static_cast<int>(v.products.size()) : 1);
  // Only the shard taken by hand brings the rating prompt.
  EXPECT_EQ(P().mobile().RatingOffers() - offers, by_press && v.x == "casket" ? 1 : 0);
  EXPECT_FALSE(Locked());

  // The view opened again (the item is gone from the bar) and closed: nothing more.
  ExpectReopenedViewGivesNothing(v.x);
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Items, Views, ::testing::ValuesIn(hoatest::ViewRows(ViewCases().size())),
                         [](const ::testing::TestParamInfo<ViewRow>& i) {
                           return hoatest::ViewRowName(ViewCases()[i.param.view].x, i.param);
                         });

// Closed before its last step, a view hands out nothing and its item stays.
TEST_F(Inventory3, AViewClosedBeforeItsLastStepGrantsNothing) {
  LoadWith({});
  for (const char* x : {"brokenbugle", "lvl3wire", "juicyapple", "oldpruners", "policebadgebase", "themisbrokenface"}) {
    SCOPED_TRACE(x);
    Give(x);
    GiveParts(*this, x);
    Open(x);
    if (std::string(x) == "lvl3wire") Click("obj_complex_lvl3wire_clk_makelockpick1", 1);
    if (std::string(x) == "oldpruners") Drop("inv_bluntblade", "obj_complex_oldpruners_use_bluntblade");
    if (std::string(x) == "policebadgebase") Drop("inv_eagle", "obj_complex_policebadgebase_use_eagle");
    if (std::string(x) == "themisbrokenface") Drop("inv_glue", "obj_complex_themisbrokenface_use_glue");
    ClearSounds();
    Close();
    EXPECT_EQ(Played(kGetSound), 0);
    EXPECT_TRUE(Holds("inv_" + std::string(x)));
  }
  for (const char* step : {"get_enchantedhorn", "get_lockpick", "get_poisonedseeds", "get_pruners", "get_policebadge",
                           "get_themisface"})
    EXPECT_FALSE(Done(step)) << step;
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// ---- the casket ---------------------------------------------------------------------

// The first closing hands out the feather even with the knot not yet used;
// the shard stays until the knot is in.
TEST_F(Inventory3, TheCasketsFirstClosingGivesTheFeather) {
  LoadWith({});
  Give("casket");
  Open("casket");
  EXPECT_FALSE(S().InputOn("spr_complex_casket_mirrorshard3"));
  ClearSounds();
  Close();
  EXPECT_TRUE(Done("get_copperfeather2"));
  EXPECT_EQ(Count("inv_copperfeather"), 1);
  EXPECT_EQ(Alpha("inv_copperfeather2"), 1) << "the second feather's piece is shown";
  EXPECT_EQ(Played(kGetSound), 1);
  EXPECT_TRUE(Holds("inv_casket"));
  EXPECT_FALSE(Done("get_mirrorshard3"));
  // Again with nothing new: nothing.
  Open("casket");
  ClearSounds();
  Close();
  EXPECT_EQ(Played(kGetSound), 0);
  // The knot, then a closing: the shard, and the casket leaves.
  GiveItem("inv_amuletknot", "get_amuletknot");
  Open("casket");
  PlayCasket(*this);
  ClearSounds();
  Close();
  EXPECT_TRUE(Done("get_mirrorshard3"));
  EXPECT_EQ(Count("inv_mirrorshard"), 1);
  EXPECT_EQ(Played(kGetSound), 1);
  EXPECT_FALSE(Holds("inv_casket"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// The shard taken by hand while the feather is still inside leaves the view
// open and the casket in the bar; the feather, by hand or by closing, ends it.
class ShardFirst : public inv3test::Fixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ShardFirst, TheCasketStaysUntilTheFeatherIsTaken) {
  const bool feather_by_closing = GetParam();
  LoadWith({});
  Give("casket");
  GiveParts(*this, "casket");
  Open("casket");
  PlayCasket(*this);
  const int offers = P().mobile().RatingOffers();
  Click("spr_complex_casket_mirrorshard3");
  EXPECT_TRUE(Done("get_mirrorshard3"));
  EXPECT_EQ(Count("inv_mirrorshard"), 1);
  EXPECT_EQ(P().mobile().RatingOffers() - offers, 1);
  EXPECT_EQ(Shown(), "inv_complex_casket");
  EXPECT_TRUE(Holds("inv_casket"));
  ClearSounds();
  if (feather_by_closing)
    Close();
  else
    Click("spr_complex_casket_copperfeather2");
  EXPECT_EQ(Shown(), "");
  EXPECT_TRUE(Done("get_copperfeather2"));
  EXPECT_EQ(Played(kGetSound), 1);
  EXPECT_FALSE(Holds("inv_casket"));
  EXPECT_EQ(P().mobile().RatingOffers() - offers, 1) << "the prompt is asked once";
}

INSTANTIATE_TEST_SUITE_P(Casket, ShardFirst, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& i) {
  return i.param ? "feather_by_closing" : "feather_by_press";
});

// ---- the items of two parts in either order ---------------------------------------------

struct Order {
  std::string name, x;
  std::vector<std::pair<std::string, std::string>> drops;  // item, place
  std::vector<std::vector<std::string>> sounds;            // each drop's
  std::string product_object;
};

class Orders : public inv3test::Fixture, public ::testing::WithParamInterface<Order> {};

// The first part is only put in; the second finishes the item, whichever it is.
TEST_P(Orders, EitherOrderFinishesTheItem) {
  const Order& c = GetParam();
  LoadWith({});
  Give(c.x);
  GiveParts(*this, c.x);
  Open(c.x);
  for (std::size_t i = 0; i < c.drops.size(); ++i) {
    SCOPED_TRACE(c.drops[i].first);
    ClearSounds();
    Drop(c.drops[i].first, c.drops[i].second);
    EXPECT_EQ(Sounds(), c.sounds[i]);
    EXPECT_FALSE(Holds(c.drops[i].first));
    EXPECT_FALSE(S().Exists(c.drops[i].second));
    EXPECT_EQ(S().InputOn(c.product_object), i + 1 == c.drops.size());
    EXPECT_FALSE(Locked());
  }
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Items, Orders,
    ::testing::Values(
        Order{"blade_first",
              "oldpruners",
              {{"inv_bluntblade", "obj_complex_oldpruners_use_bluntblade"},
               {"inv_sharpeningstone", "obj_complex_oldpruners_use_sharpeningstone"}},
              {{kPartCutters}, {kSharpen}},
              "obj_complex_oldpruners_pruners"},
        Order{"stone_first",
              "oldpruners",
              {{"inv_sharpeningstone", "obj_complex_oldpruners_use_sharpeningstone"},
               {"inv_bluntblade", "obj_complex_oldpruners_use_bluntblade"}},
              {{kPartCutters}, {kPartCutters, kSharpen}},
              "obj_complex_oldpruners_pruners"},
        Order{"star_first",
              "policebadgebase",
              {{"inv_lvl3star", "obj_complex_policebadgebase_use_lvl3star"},
               {"inv_eagle", "obj_complex_policebadgebase_use_eagle"}},
              {{kBadgeSlot}, {kBadgeSlot}},
              "spr_complex_policebadgebase_policebadge"},
        Order{"eagle_first",
              "policebadgebase",
              {{"inv_eagle", "obj_complex_policebadgebase_use_eagle"},
               {"inv_lvl3star", "obj_complex_policebadgebase_use_lvl3star"}},
              {{kBadgeSlot}, {kBadgeSlot}},
              "spr_complex_policebadgebase_policebadge"},
        Order{"face_parts_first",
              "themisbrokenface",
              {{"inv_facepart", "obj_complex_themisbrokenface_use_facepart"},
               {"inv_glue", "obj_complex_themisbrokenface_use_glue"}},
              {{kFaceParts}, {kGlue, kJoin}},
              "obj_complex_themisbrokenface_get_face"},
        Order{"glue_first",
              "themisbrokenface",
              {{"inv_glue", "obj_complex_themisbrokenface_use_glue"},
               {"inv_facepart", "obj_complex_themisbrokenface_use_facepart"}},
              {{kGlue}, {kFaceParts, kJoin}},
              "obj_complex_themisbrokenface_get_face"}),
    [](const ::testing::TestParamInfo<Order>& i) { return i.param.name; });

// Stone first shows the stone; the blade then plays its animation, fades the
// stone and sharpens, and the step ends only after the sharpening.
TEST_F(Inventory3, StoneFirstThenTheBladeSharpensBeforeItEnds) {
  LoadWith({});
  Give("oldpruners");
  GiveParts(*this, "oldpruners");
  Open("oldpruners");
  Drop("inv_sharpeningstone", "obj_complex_oldpruners_use_sharpeningstone");
  EXPECT_EQ(Alpha("spr_complex_oldpruners_stone"), 1);
  EXPECT_EQ(Alpha("anm_complex_oldpruners_touch"), 1);
  ASSERT_TRUE(H().Drag("inv_bluntblade", "obj_complex_oldpruners_use_bluntblade"));
  H().Advance(0.5);
  EXPECT_EQ(Alpha("anm_complex_oldpruners_use_blade"), 1);
  EXPECT_EQ(Alpha("anm_complex_oldpruners_touch"), 0);
  EXPECT_TRUE(Locked());
  H().Advance(1.5);
  EXPECT_EQ(Alpha("anm_complex_oldpruners_use_stone"), 1) << "the sharpening after the blade";
  EXPECT_FALSE(Done("use_bluntblade"));
  EXPECT_TRUE(Locked());
  H().Advance(5);
  EXPECT_TRUE(Done("use_bluntblade"));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Frame("anm_complex_oldpruners_use_stone"), 400);
  for (const char* gone : {"spr_complex_oldpruners_stone", "anm_complex_oldpruners_touch",
                           "anm_complex_oldpruners_use_blade"})
    EXPECT_FALSE(S().Exists(gone)) << gone;
}

// Blade first: the touch shows the fitted blade and the stone's place opens.
TEST_F(Inventory3, BladeFirstOpensTheStonesPlace) {
  LoadWith({});
  Give("oldpruners");
  GiveParts(*this, "oldpruners");
  Open("oldpruners");
  EXPECT_FALSE(S().InputOn("obj_complex_oldpruners_use_sharpeningstone"));
  Drop("inv_bluntblade", "obj_complex_oldpruners_use_bluntblade");
  EXPECT_TRUE(S().InputOn("obj_complex_oldpruners_use_sharpeningstone"));
  EXPECT_EQ(Alpha("anm_complex_oldpruners_touch"), 1) << "the pruners are seen again";
  EXPECT_EQ(Frame("anm_complex_oldpruners_touch"), 21) << "on the look with the blade fitted";
  EXPECT_FALSE(S().Exists("anm_complex_oldpruners_use_blade"));
  EXPECT_EQ(Alpha("spr_complex_oldpruners_stone"), 0);
}

// The face's parts move together once both the parts and the glue are in.
TEST_F(Inventory3, TheFacePartsAreJoinedWithTheSecond) {
  LoadWith({});
  Give("themisbrokenface");
  GiveParts(*this, "themisbrokenface");
  Open("themisbrokenface");
  Drop("inv_facepart", "obj_complex_themisbrokenface_use_facepart");
  EXPECT_EQ(Alpha("spr_complex_themisbrokenface_facepart_1"), 1);
  EXPECT_EQ(Alpha("spr_complex_themisbrokenface_facepart_2"), 1);
  EXPECT_DOUBLE_EQ(S().Get("spr_complex_themisbrokenface_facepart_1", plat::Prop::X), -56);
  EXPECT_TRUE(S().InputOn("obj_complex_themisbrokenface_use_glue"));
  Drop("inv_glue", "obj_complex_themisbrokenface_use_glue");
  EXPECT_EQ(Frame("anm_complex_themisbrokenface_use_glue"), 300);
  EXPECT_DOUBLE_EQ(S().Get("spr_complex_themisbrokenface_facepart_1", plat::Prop::X), -33);
  EXPECT_DOUBLE_EQ(S().Get("spr_complex_themisbrokenface_facepart_1", plat::Prop::Y), 8);
  EXPECT_DOUBLE_EQ(S().Get("spr_complex_themisbrokenface_facepart_2", plat::Prop::X), 31);
  EXPECT_DOUBLE_EQ(S().Get("spr_complex_themisbrokenface_facepart_2", plat::Prop::Y), -117);
  EXPECT_DOUBLE_EQ(S().Get("obj_complex_themisbrokenface_faceparts", plat::Prop::Z), 7);
}

// ---- wrong drops --------------------------------------------------------------------

struct WrongDrop {
  std::string name, x, item, place, step;
  std::function<void(inv3test::Fixture&)> give;
};

class WrongDrops : public inv3test::Fixture, public ::testing::WithParamInterface<WrongDrop> {};

// The wrong use, with nothing changed: the item stays, the place stays.
TEST_P(WrongDrops, GetTheWrongUseAndChangeNothing) {
  const WrongDrop& w = GetParam();
  LoadWith({});
  Give(w.x);
  w.give(*this);
  Open(w.x);
  ClearSounds();
  Drop(w.item, w.place, 2);
  EXPECT_EQ(Played(kWrongSound), 1);
  EXPECT_FALSE(Done(w.step));
  EXPECT_TRUE(Holds(w.item));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Parts, WrongDrops,
    ::testing::Values(
        WrongDrop{"one_face_part_of_two", "themisbrokenface", "inv_facepart", "obj_complex_themisbrokenface_use_facepart",
                  "use_facepart", [](inv3test::Fixture& t) { t.GivePieces("facepart", 1, 2); }},
        // Over the other part's place of the same item.
        WrongDrop{"star_on_the_eagles_slot", "policebadgebase", "inv_lvl3star", "obj_complex_policebadgebase_use_eagle",
                  "use_lvl3star", [](inv3test::Fixture& t) { t.GiveItem("inv_lvl3star", "get_lvl3star"); }},
        // A part of another item's view.
        WrongDrop{"cutter_on_the_casket", "casket", "inv_applecutter", "obj_complex_casket_use_amuletknot",
                  "use_applecutter", [](inv3test::Fixture& t) { t.GiveItem("inv_applecutter", "get_applecutter"); }}),
    [](const ::testing::TestParamInfo<WrongDrop>& i) { return i.param.name; });

// A part dropped while no view is open is a wrong use too.
TEST_F(Inventory3, APartWithNoViewOpenIsAWrongUse) {
  LoadWith({});
  GiveItem("inv_glue", "get_glue");
  ClearSounds();
  ASSERT_TRUE(H().Drag("inv_glue", "spr_witchhouse_bg"));
  H().Advance(1);
  EXPECT_EQ(Played(kWrongSound), 1);
  EXPECT_TRUE(Holds("inv_glue"));
  EXPECT_FALSE(Done("use_glue"));
}

// ---- star lights --------------------------------------------------------------------

struct Star {
  std::string name, x, star;
  std::vector<std::string> found;  // the other part's take, when found
  std::string item, place;
  double after;
};

class Stars : public inv3test::Fixture, public ::testing::WithParamInterface<Star> {};

// A part put in switches the item's star off only while the other part is
// not yet found.
TEST_P(Stars, GoOffOnlyWhileTheOtherPartIsNotFound) {
  const Star& c = GetParam();
  LoadWith({});
  Give(c.x);
  for (const std::string& step : c.found) MarkDone(step);
  if (c.item == "inv_facepart")
    GivePieces("facepart", 2, 2);
  else
    GiveItem(c.item);
  // Lit by the room that handed out the part.
  F().Run([&] { S().Set(c.star, plat::Prop::Alpha, 1); });
  Open(c.x);
  Drop(c.item, c.place);
  EXPECT_EQ(Alpha(c.star), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Markers, Stars,
    ::testing::Values(
        Star{"blade_alone", "oldpruners", "inv_oldpruners_star_light", {}, "inv_bluntblade",
             "obj_complex_oldpruners_use_bluntblade", 0},
        Star{"blade_with_the_stone_found", "oldpruners", "inv_oldpruners_star_light", {"get_sharpeningstone"},
             "inv_bluntblade", "obj_complex_oldpruners_use_bluntblade", 1},
        Star{"stone_alone", "oldpruners", "inv_oldpruners_star_light", {}, "inv_sharpeningstone",
             "obj_complex_oldpruners_use_sharpeningstone", 0},
        Star{"stone_with_the_blade_found", "oldpruners", "inv_oldpruners_star_light", {"get_bluntblade"},
             "inv_sharpeningstone", "obj_complex_oldpruners_use_sharpeningstone", 1},
        Star{"star_alone", "policebadgebase", "inv_policebadgebase_star_light", {}, "inv_lvl3star",
             "obj_complex_policebadgebase_use_lvl3star", 0},
        Star{"eagle_with_the_star_found", "policebadgebase", "inv_policebadgebase_star_light", {"get_lvl3star"},
             "inv_eagle", "obj_complex_policebadgebase_use_eagle", 1},
        Star{"face_parts_alone", "themisbrokenface", "inv_themisbrokenface_star_light", {}, "inv_facepart",
             "obj_complex_themisbrokenface_use_facepart", 0},
        Star{"glue_alone", "themisbrokenface", "inv_themisbrokenface_star_light", {}, "inv_glue",
             "obj_complex_themisbrokenface_use_glue", 0},
        // One face piece found is not the other part in hand.
        Star{"glue_with_one_face_piece", "themisbrokenface", "inv_themisbrokenface_star_light", {"get_facepart1"},
             "inv_glue", "obj_complex_themisbrokenface_use_glue", 0},
        Star{"glue_with_both_face_pieces", "themisbrokenface", "inv_themisbrokenface_star_light",
             {"get_facepart1", "get_facepart2"}, "inv_glue", "obj_complex_themisbrokenface_use_glue", 1},
        // The one-part items leave theirs as it is: the item goes with its product.
        Star{"the_cutter", "juicyapple", "inv_juicyapple_star_light", {}, "inv_applecutter",
             "obj_complex_juicyapple_use_applecutter", 1}),
    [](const ::testing::TestParamInfo<Star>& i) { return i.param.name; });

// ---- touches ------------------------------------------------------------------------

struct Touch {
  std::string name, x, place, anim, sound;
  std::function<void(inv3test::Fixture&)> before;
  double frame_after;  // where the touch animation ends
};

class Touches : public inv3test::Fixture, public ::testing::WithParamInterface<Touch> {};

// A press on a place that still waits for its part: its caption, its sound
// and the touch animation under the lock, unlocked at the animation's end.
TEST_P(Touches, ShowTheWaitingPlacesCaption) {
  const Touch& c = GetParam();
  LoadWith({});
  Give(c.x);
  GiveParts(*this, c.x);
  Open(c.x);
  c.before(*this);
  ASSERT_TRUE(S().InputOn(c.place));
  ClearSounds();
  ASSERT_TRUE(H().Click(c.place));
  H().Advance(0.3);
  EXPECT_EQ(Caption(), "bbt_" + c.place);
  EXPECT_EQ(Sounds(), std::vector<std::string>{c.sound});
  EXPECT_TRUE(Locked());
  H().Advance(2);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Frame(c.anim), c.frame_after);
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

const std::string kCutters = InvAudio("inv_oldpruners/audio/aud_xx_clk_cutters");

INSTANTIATE_TEST_SUITE_P(
    Places, Touches,
    ::testing::Values(
        Touch{"casket", "casket", "obj_complex_casket_use_amuletknot", "anm_complex_casket_casket",
              Audio("level2/rm_clothesroom/audio/aud_xx_clk_wood4"), [](inv3test::Fixture&) {}, 20},
        Touch{"pruners_blade", "oldpruners", "obj_complex_oldpruners_use_bluntblade", "anm_complex_oldpruners_touch",
              kCutters, [](inv3test::Fixture&) {}, 20},
        // With the blade fitted the touch plays the pruners' second look.
        Touch{"pruners_stone", "oldpruners", "obj_complex_oldpruners_use_sharpeningstone",
              "anm_complex_oldpruners_touch", kCutters,
              [](inv3test::Fixture& t) { t.Drop("inv_bluntblade", "obj_complex_oldpruners_use_bluntblade"); }, 41}),
    [](const ::testing::TestParamInfo<Touch>& i) { return i.param.name; });

// ---- after a reload -----------------------------------------------------------------

// Views opened after a chapter load show the steps done: no place deleted
// comes back, and the end frames are set.
TEST_F(Inventory3, TheViewsShowTheirFinishedStepsAfterAReload) {
  LoadWith({"use_leavewithstickydew", "use_amuletknot", "use_applecutter", "use_bluntblade", "use_sharpeningstone",
            "use_glue", "clk_makelockpick1", "clk_makelockpick2"});
  for (const char* x : {"brokenbugle", "casket", "juicyapple", "oldpruners", "themisbrokenface", "lvl3wire"}) Give(x);
  struct Look {
    std::string x, anim;
    double frame;
    std::vector<std::string> gone, takes;
  };
  const std::vector<Look> looks = {
      {"brokenbugle", "anm_complex_brokenbugle_enchantedhorn", 60,
       {"obj_complex_brokenbugle_use_leavewithstickydew"}, {"obj_complex_brokenbugle_enchantedhorn"}},
      {"casket", "anm_complex_casket_casket", 60, {"obj_complex_casket_use_amuletknot"},
       {"spr_complex_casket_mirrorshard3", "spr_complex_casket_copperfeather2"}},
      {"juicyapple", "anm_complex_juicyapple_use_apple_cutter", 36,
       {"obj_complex_juicyapple_use_applecutter", "spr_complex_juicyapple_seed_01", "spr_complex_juicyapple_seed_02"},
       {"obj_complex_juicyapple_poisonedseeds"}},
      {"oldpruners", "anm_complex_oldpruners_use_stone", 400,
       {"obj_complex_oldpruners_use_bluntblade", "obj_complex_oldpruners_use_sharpeningstone",
        "anm_complex_oldpruners_use_blade", "anm_complex_oldpruners_touch", "spr_complex_oldpruners_stone"},
       {"obj_complex_oldpruners_pruners"}},
      // The glue in, the face parts still missing: their place waits.
      {"themisbrokenface", "anm_complex_themisbrokenface_use_glue", 300, {"obj_complex_themisbrokenface_use_glue"},
       {"obj_complex_themisbrokenface_use_facepart"}},
  };
  for (const Look& l : looks) {
    SCOPED_TRACE(l.x);
    Open(l.x);
    EXPECT_EQ(Frame(l.anim), l.frame);
    EXPECT_EQ(Alpha(l.anim), 1);
    for (const std::string& o : l.gone) EXPECT_FALSE(S().Exists(o)) << o;
    for (const std::string& o : l.takes) EXPECT_TRUE(S().InputOn(o)) << o;
    Close();
  }
  // Two bends of three: the third is next.
  Open("lvl3wire");
  EXPECT_FALSE(S().Exists("obj_complex_lvl3wire_clk_makelockpick2"));
  EXPECT_FALSE(S().Exists("obj_complex_lvl3wire_pick2"));
  EXPECT_EQ(Alpha("obj_complex_lvl3wire_pick3"), 1);
  EXPECT_TRUE(S().InputOn("obj_complex_lvl3wire_clk_makelockpick3"));
  EXPECT_EQ(Inv().ViewItemState("inv_complex_lvl3wire"), std::vector<std::string>{"wire bent: 2 of 3 bends"});
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// The face finished in either order looks joined after a reload.
TEST_F(Inventory3, TheJoinedFaceAfterAReload) {
  LoadWith({"get_facepart1", "get_facepart2", "use_facepart", "use_glue"});
  Give("themisbrokenface");
  Open("themisbrokenface");
  EXPECT_DOUBLE_EQ(S().Get("spr_complex_themisbrokenface_facepart_1", plat::Prop::X), -33);
  EXPECT_DOUBLE_EQ(S().Get("spr_complex_themisbrokenface_facepart_2", plat::Prop::X), 31);
  EXPECT_EQ(Alpha("spr_complex_themisbrokenface_facepart_2"), 1);
  EXPECT_TRUE(S().InputOn("obj_complex_themisbrokenface_get_face"));
  Click("obj_complex_themisbrokenface_get_face");
  EXPECT_TRUE(Holds("inv_themisface"));
  EXPECT_FALSE(Holds("inv_themisbrokenface"));
}

// The bar rebuilt at a load: parts used gone, products and pieces in.
TEST_F(Inventory3, TheBarIsRebuiltFromTheFlags) {
  LoadWith({"get_copperfeather2", "get_mirrorshard3", "get_lockpick"});
  EXPECT_TRUE(Holds("inv_copperfeather"));
  EXPECT_TRUE(Holds("inv_mirrorshard"));
  EXPECT_TRUE(Holds("inv_lockpick"));
  EXPECT_EQ(Alpha("inv_copperfeather2"), 1);
  EXPECT_EQ(Alpha("inv_copperfeather_num1"), 1);
  EXPECT_EQ(Alpha("inv_mirrorshard3"), 1);
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// ---- hint records -------------------------------------------------------------------

using Record = inv3test::Fixture::HintRow;

// Every step of the seven views has its record: done inside the holder, in
// the item's view, opened by the item in the bar.
TEST_F(Inventory3, EveryStepHasItsHintRecord) {
  LoadWith({});
  const std::vector<Record> records = {
      {"get_enchantedhorn", "brokenbugle", "get", "obj_complex_brokenbugle_enchantedhorn", ""},
      {"get_lockpick", "lvl3wire", "get", "spr_complex_lvl3wire_lockpick", ""},
      {"get_mirrorshard3", "casket", "get", "spr_complex_casket_mirrorshard3", ""},
      {"get_copperfeather2", "casket", "get", "spr_complex_casket_copperfeather2", ""},
      {"get_poisonedseeds", "juicyapple", "get", "obj_complex_juicyapple_poisonedseeds", ""},
      {"get_pruners", "oldpruners", "get", "obj_complex_oldpruners_pruners", ""},
      {"get_policebadge", "policebadgebase", "get", "spr_complex_policebadgebase_policebadge", ""},
      {"get_themisface", "themisbrokenface", "get", "obj_complex_themisbrokenface_get_face", ""},
      {"use_leavewithstickydew", "brokenbugle", "use", "obj_complex_brokenbugle_use_leavewithstickydew",
       "inv_leavewithstickydew"},
      {"use_amuletknot", "casket", "use", "obj_complex_casket_use_amuletknot", "inv_amuletknot"},
      {"use_applecutter", "juicyapple", "use", "obj_complex_juicyapple_use_applecutter", "inv_applecutter"},
      {"use_bluntblade", "oldpruners", "use", "obj_complex_oldpruners_use_bluntblade", "inv_bluntblade"},
      {"use_sharpeningstone", "oldpruners", "use", "obj_complex_oldpruners_use_sharpeningstone", "inv_sharpeningstone"},
      {"use_lvl3star", "policebadgebase", "use", "obj_complex_policebadgebase_use_lvl3star", "inv_lvl3star"},
      {"use_eagle", "policebadgebase", "use", "obj_complex_policebadgebase_use_eagle", "inv_eagle"},
      {"use_facepart", "themisbrokenface", "use", "obj_complex_themisbrokenface_use_facepart", "inv_facepart"},
      {"use_glue", "themisbrokenface", "use", "obj_complex_themisbrokenface_use_glue", "inv_glue"},
      {"clk_makelockpick1", "lvl3wire", "click", "obj_complex_lvl3wire_clk_makelockpick1", ""},
      {"clk_makelockpick2", "lvl3wire", "click", "obj_complex_lvl3wire_clk_makelockpick2", ""},
      {"clk_makelockpick3", "lvl3wire", "click", "obj_complex_lvl3wire_clk_makelockpick3", ""},
  };
  for (const Record& r : records) {
    ExpectHintRecord(r);
  }
}

// ---- the views in words -------------------------------------------------------------

TEST_F(Inventory3, TheViewsTellWhatIsInThem) {
  LoadWith({"use_eagle", "use_bluntblade", "use_sharpeningstone", "clk_makelockpick1"});
  EXPECT_EQ(Inv().ViewItemState("inv_complex_policebadgebase"), std::vector<std::string>{"put in: the eagle"});
  EXPECT_EQ(Inv().ViewItemState("inv_complex_oldpruners"),
            std::vector<std::string>{"put in: the blunt blade, the sharpening stone"});
  EXPECT_EQ(Inv().ViewItemState("inv_complex_lvl3wire"), std::vector<std::string>{"wire bent: 1 of 3 bends"});
  EXPECT_EQ(Inv().ViewItemState("inv_complex_themisbrokenface"), std::vector<std::string>{});
  EXPECT_EQ(Inv().ViewItemState("inv_complex_casket"), std::vector<std::string>{});
}

// The items with no use in the rooms built so far answer a drop as a wrong use.
TEST_F(Inventory3, ItemsWithNoUseYetSayItDoesNotWork) {
  LoadWith({});
  for (std::string_view item : {"inv_lvl3enchantedflute", "inv_runescoop", "inv_lockpick"}) {
    SCOPED_TRACE(item);
    GiveItem(item);
    ClearSounds();
    ASSERT_TRUE(H().Drag(item, "spr_witchhouse_bg"));
    H().Advance(0.2);
    EXPECT_EQ(Played(kWrongSound), 1);
    EXPECT_TRUE(Holds(item));
  }
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

}  // namespace
