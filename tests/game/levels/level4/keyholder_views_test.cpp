// The keyholder, the broken figurine and the ship: the shells that go in
// only whole, the two sets of keys taken by clicks or handed out by the
// close, the figurine's and the ship's parts in any order with their star
// lights, the wrong drops, the views rebuilt after a reload and in words.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "harness/labels.h"
#include "inventory4_fixture.h"

namespace {

using inv4test::kGetSound;
using inv4test::kWrongSound;

const std::string kShellPlace = "obj_complex_keyholder_use_shellpart";
const std::string kShellSound = "assets/levels/level4/inv_complex/inv_keyholder/audio/aud_opn_wallet4";
const std::string kPickSound = "assets/levels/level4/rm_ingingerbreadhouse/audio/aud_xx_pick";
const std::string kHomeKeys = "spr_complex_keyholder_homekeys";
const std::string kNurseKeys = "spr_complex_keyholder_nursekeys";
const std::string kKeyholderStar = "inv_keyholder_star_light";

// A part of the figurine or the ship: its take in its room, its item, its
// place in the view, what shows it put in and the outline it replaces.
struct PartRow {
  std::string get, use, item, place, placed, slot;
};
const std::vector<PartRow> kFigurineParts = {
    {"get_lvl4wings", "use_lvl4wings", "inv_lvl4wings", "obj_complex_brokenfigurine_use_lvl4wings",
     "obj_complex_brokenfigurine_wing", ""},
    {"get_horns", "use_horns", "inv_horns", "obj_complex_brokenfigurine_use_horns", "obj_complex_brokenfigurine_horns",
     ""},
    {"get_clawedpaw", "use_clawedpaw", "inv_clawedpaw", "obj_complex_brokenfigurine_use_clawedpaw",
     "obj_complex_brokenfigurine_paw", ""},
};
const std::vector<PartRow> kShipParts = {
    {"get_sails", "use_sails", "inv_sails", "obj_complex_ship_use_sails", "obj_complex_ship_sails",
     "spr_complex_ship_sails_slot"},
    {"get_fishingline", "use_fishingline", "inv_fishingline", "obj_complex_ship_use_fishingline",
     "spr_complex_ship_fishingline", "spr_complex_ship_fishingline_slot"},
    {"get_figurehead", "use_figurehead", "inv_figurehead", "obj_complex_ship_use_figurehead",
     "spr_complex_ship_figurehead", "spr_complex_ship_figurehead_slot"},
};

// The item made whole and its product.
struct WholeRow {
  std::string x;
  const std::vector<PartRow>* parts;
  std::string take, product, area, spark;
};
const WholeRow kFigurine = {"brokenfigurine", &kFigurineParts, "get_devilfigurine", "inv_devilfigurine",
                            "obj_complex_brokenfigurine_devilfigurine", "gfx_complex_brokenfigurine_devilfigurine"};
const WholeRow kShip = {"ship", &kShipParts, "get_shipmodel", "inv_shipmodel", "spr_complex_ship_shipmodel",
                        "gfx_complex_ship_shipmodel"};

class Inv4Keyholder : public inv4test::Fixture {
 public:
  // The keyholder in the bar with `pieces` shell pieces found, its light lit
  // with the third as the pieces' takes light it.
  void KeyholderWith(int pieces, std::vector<std::string> done = {}) {
    Fresh(done);
    Give("keyholder");
    if (pieces > 0) GivePieces("shellpart", pieces, 3);
    if (pieces == 3) Light(kKeyholderStar);
    Open("keyholder");
  }
  void PutShellsIn() {
    ASSERT_TRUE(H().Drag("inv_shellpart", kShellPlace));
    H().Advance(3);
  }
  // The item in the bar with its parts `held` picked up, each lighting its star.
  void ItemWith(const WholeRow& w, const std::vector<std::size_t>& held, std::vector<std::string> done = {}) {
    Fresh(done);
    Give(w.x);
    for (std::size_t i : held) {
      const PartRow& p = (*w.parts)[i];
      GiveItem(p.item, p.get);
      Light("inv_" + w.x + "_star_light");
    }
    Open(w.x);
  }
  double Star(const WholeRow& w) {
    const std::string star = "inv_" + w.x + "_star_light";
    return S().Exists(star) ? Alpha(star) : -1;
  }
  // What the view shows of its parts and its product, for comparing two orders.
  std::map<std::string, std::string> Look(const WholeRow& w) {
    std::map<std::string, std::string> out;
    auto flags = [&](const std::string& o) {
      if (!S().Exists(o)) return std::string("gone");
      return "alpha " + std::to_string(Alpha(o)) + (S().InputOn(o) ? " input" : "");
    };
    for (const PartRow& p : *w.parts)
      for (const std::string& o : {p.place, p.placed, p.slot})
        if (!o.empty()) out[o] = flags(o);
    out[w.area] = flags(w.area);
    out[w.spark] = S().Exists(w.spark) ? (S().Active(w.spark) ? "on" : "off") : "gone";
    return out;
  }
};

// ---- the keyholder ------------------------------------------------------------------

// The shells go in only with all three pieces found: fewer is a wrong use
// that changes nothing; three open the keyholder under one lock, and both
// sets of keys take clicks.
TEST_F(Inv4Keyholder, TheShellsGoInOnlyWhole) {
  for (int pieces : {1, 2, 3}) {
    SCOPED_TRACE(std::to_string(pieces) + " pieces");
    KeyholderWith(pieces);
    EXPECT_FALSE(S().InputOn(kHomeKeys));
    EXPECT_FALSE(S().InputOn(kNurseKeys));
    ClearSounds();
    ASSERT_TRUE(H().Drag("inv_shellpart", kShellPlace));
    H().Advance(0.5);
    const bool whole = pieces == 3;
    EXPECT_EQ(Played(kWrongSound), whole ? 0 : 1);
    EXPECT_EQ(Locked(), whole);
    if (!whole) {
      EXPECT_EQ(Caption(), "bbt_wrongapply");
    }
    H().Advance(2.5);
    EXPECT_FALSE(Locked());
    EXPECT_EQ(Done("use_shellpart"), whole);
    EXPECT_EQ(Holds("inv_shellpart"), !whole) << "the whole shell leaves the bar at once";
    EXPECT_EQ(S().Exists(kShellPlace), !whole);
    EXPECT_EQ(S().InputOn(kHomeKeys), whole);
    EXPECT_EQ(S().InputOn(kNurseKeys), whole);
    if (whole) {
      EXPECT_EQ(Played(kShellSound), 1);
      EXPECT_EQ(Frame("anm_complex_keyholder_keyholder"), 102);
      EXPECT_EQ(Alpha(kKeyholderStar), 1) << "the keys wait in the view";
    }
  }
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// A click on the shut keyholder: its caption, its sound, input back at the
// end of its touch; no flag. The shells take the touch away.
TEST_F(Inv4Keyholder, TheShutKeyholderAnswersATouch) {
  KeyholderWith(3);
  ClearSounds();
  ASSERT_TRUE(H().Click(kShellPlace));
  H().Advance(0.1);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Caption(), "bbt_obj_complex_keyholder_use_shellpart");
  H().Advance(1.5);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Played(kPickSound), 1);
  EXPECT_FALSE(Done("use_shellpart"));
  PutShellsIn();
  EXPECT_FALSE(S().Exists(kShellPlace));
}

// The two sets of keys: a click on one keeps the view open with the
// keyholder in the bar; the second click, or the close, gives the other
// and the keyholder goes. One pick-up sound for each click, one for the
// close, none for a close with nothing left.
TEST_F(Inv4Keyholder, TheKeysByClicksAndByTheClose) {
  struct Case {
    std::string name;
    std::vector<std::string> clicks;
    int sounds;  // pick-up sounds of the clicks and the close together
  };
  const std::vector<Case> cases = {
      {"home then nurse's", {kHomeKeys, kNurseKeys}, 2},
      {"nurse's then home", {kNurseKeys, kHomeKeys}, 2},
      {"home, then closed", {kHomeKeys}, 2},
      {"nurse's, then closed", {kNurseKeys}, 2},
      {"closed untouched", {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyholderWith(3);
    PutShellsIn();
    ClearSounds();
    for (std::size_t i = 0; i < c.clicks.size(); ++i) {
      Click(c.clicks[i]);
      const bool last = i + 1 == 2;
      EXPECT_EQ(Shown().empty(), last) << c.clicks[i];
      EXPECT_EQ(Holds("inv_keyholder"), !last) << c.clicks[i];
      EXPECT_EQ(Holds(c.clicks[i] == kHomeKeys ? "inv_homekeys" : "inv_nursekeys"), true);
    }
    if (!Shown().empty()) Close();
    H().Advance(2);
    EXPECT_TRUE(Done("get_homekeys"));
    EXPECT_TRUE(Done("get_nursekeys"));
    EXPECT_TRUE(Holds("inv_homekeys"));
    EXPECT_TRUE(Holds("inv_nursekeys"));
    EXPECT_FALSE(Holds("inv_keyholder"));
    EXPECT_FALSE(S().Exists(kKeyholderStar)) << "the light leaves with the keyholder";
    EXPECT_EQ(Played(kGetSound), c.sounds);
    ExpectReopenedViewGivesNothing("keyholder");
  }
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// Closed before the shells are in, the keyholder gives nothing.
TEST_F(Inv4Keyholder, AShutKeyholderGivesNothingAtItsClose) {
  KeyholderWith(2);
  ClearSounds();
  Close();
  H().Advance(2);
  EXPECT_FALSE(Done("get_homekeys"));
  EXPECT_FALSE(Done("get_nursekeys"));
  EXPECT_TRUE(Holds("inv_keyholder"));
  EXPECT_EQ(Played(kGetSound), 0);
}

// After a reload the keyholder is open again with what it still holds: a
// set taken before the game was left is gone from it, the other takes a
// click and leaves the keyholder.
TEST_F(Inv4Keyholder, TheOpenKeyholderIsRebuiltAfterAReload) {
  struct Case {
    std::string name;
    std::vector<std::string> done;
    bool home, nurse;
  };
  const std::vector<Case> cases = {
      {"shells in", {"use_shellpart"}, true, true},
      {"home keys taken", {"use_shellpart", "get_homekeys"}, false, true},
      {"nurse's keys taken", {"use_shellpart", "get_nursekeys"}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(c.done);
    Give("keyholder");
    Open("keyholder");
    EXPECT_FALSE(S().Exists(kShellPlace));
    EXPECT_EQ(Frame("anm_complex_keyholder_keyholder"), 102);
    EXPECT_EQ(S().Exists(kHomeKeys) && S().InputOn(kHomeKeys), c.home);
    EXPECT_EQ(S().Exists(kNurseKeys) && S().InputOn(kNurseKeys), c.nurse);
    EXPECT_EQ(S().Exists("spr_complex_keyholder_shadow_all_keys"), c.home);
    EXPECT_EQ(S().Exists("spr_complex_keyholder_shadow_amulet"), c.nurse);
    ClearSounds();
    Click(c.home ? kHomeKeys : kNurseKeys);
    EXPECT_EQ(Shown().empty(), !(c.home && c.nurse));
    if (!Shown().empty()) Close();
    EXPECT_FALSE(Holds("inv_keyholder"));
    EXPECT_TRUE(Holds("inv_homekeys"));
    EXPECT_TRUE(Holds("inv_nursekeys"));
  }
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// ---- the figurine and the ship ------------------------------------------------------

// Each part in its own place, in any order: after each step the part shows,
// its place (and outline) are gone and it has left the bar; the product
// takes a click only once the third is in, and both orders end in the same
// view. The product by a click or by the close, once, with one sound.
TEST_F(Inv4Keyholder, ThePartsInAnyOrder) {
  struct Case {
    const WholeRow* w;
    std::vector<std::size_t> order;
    bool by_click;
  };
  const std::vector<Case> cases = {
      {&kFigurine, {0, 1, 2}, true}, {&kFigurine, {2, 1, 0}, false}, {&kFigurine, {1, 0, 2}, true},
      {&kShip, {0, 1, 2}, false},    {&kShip, {2, 1, 0}, true},      {&kShip, {1, 2, 0}, false},
  };
  std::map<std::string, std::map<std::string, std::string>> whole;
  for (const Case& c : cases) {
    const WholeRow& w = *c.w;
    SCOPED_TRACE(w.x + " " + std::to_string(c.order[0]) + std::to_string(c.order[1]) + std::to_string(c.order[2]));
    ItemWith(w, {0, 1, 2});
    for (std::size_t k = 0; k < c.order.size(); ++k) {
      const PartRow& p = (*w.parts)[c.order[k]];
      EXPECT_FALSE(S().InputOn(w.area));
      ClearSounds();
      ASSERT_TRUE(H().Drag(p.item, p.place));
      H().Advance(0.1);
      EXPECT_TRUE(Locked());
      EXPECT_FALSE(Holds(p.item));
      EXPECT_FALSE(S().Exists(p.place));
      H().Advance(0.5);
      EXPECT_FALSE(Locked());
      EXPECT_TRUE(Done(p.use));
      EXPECT_EQ(Alpha(p.placed), 1);
      if (!p.slot.empty()) {
        EXPECT_FALSE(S().Exists(p.slot));
      }
      EXPECT_EQ(Played(p.slot.empty() ? "assets/levels/level4/inv_complex/inv_brokenfigurine/audio/aud_use_parts_gargoyle"
                                      : "assets/levels/level1/rm_apartmentlivingroom/audio/aud_xx_slippers"),
                1);
      EXPECT_EQ(Star(w), 1) << "another part is held, or the product waits";
    }
    EXPECT_TRUE(S().InputOn(w.area));
    if (w.x == "ship") {
      EXPECT_TRUE(S().Active(w.spark));
    }
    const auto look = Look(w);
    if (auto it = whole.find(w.x); it != whole.end()) {
      EXPECT_EQ(look, it->second) << "the same whole item whatever the order";
    } else {
      whole[w.x] = look;
    }
    ClearSounds();
    if (c.by_click) {
      Click(w.area);
      EXPECT_EQ(Shown(), "") << "the take closes the view";
    } else {
      Close();
    }
    H().Advance(2);
    EXPECT_TRUE(Done(w.take));
    EXPECT_TRUE(Holds(w.product));
    EXPECT_FALSE(Holds("inv_" + w.x));
    EXPECT_EQ(Star(w), -1) << "the light leaves with the item";
    EXPECT_EQ(Played(kGetSound), 1);
    ExpectReopenedViewGivesNothing(w.x);
  }
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// The star light after each step: out once no other part is held, unless
// the item is whole and its product waits.
TEST_F(Inv4Keyholder, TheStarLightAfterEachStep) {
  struct Step {
    std::size_t pick;  // a part picked up before the use (3: none)
    std::size_t use;
    double star;
  };
  struct Case {
    std::string name;
    const WholeRow* w;
    std::vector<std::size_t> held;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"wings held, horns in", &kFigurine, {0, 1}, {{3, 1, 1}, {3, 0, 0}, {2, 2, 1}}},
      {"one at a time", &kFigurine, {2}, {{3, 2, 0}, {0, 0, 0}, {1, 1, 1}}},
      {"ship, two held", &kShip, {1, 2}, {{3, 2, 1}, {3, 1, 0}, {0, 0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WholeRow& w = *c.w;
    ItemWith(w, c.held);
    for (const Step& s : c.steps) {
      if (s.pick < 3) {
        const PartRow& p = (*w.parts)[s.pick];
        GiveItem(p.item, p.get);
        Light("inv_" + w.x + "_star_light");
      }
      const PartRow& p = (*w.parts)[s.use];
      Drop(p.item, p.place, 1);
      EXPECT_TRUE(Done(p.use)) << p.use;
      EXPECT_EQ(Star(w), s.star) << p.use;
    }
  }
}

// A part dropped on another part's place, on the other item's view, or
// while its view is closed is a wrong use that changes nothing.
TEST_F(Inv4Keyholder, WrongDrops) {
  struct Case {
    std::string name, view, item, place;
  };
  const std::vector<Case> cases = {
      {"sails on the figurehead's place", "ship", "inv_sails", "obj_complex_ship_use_figurehead"},
      {"figurehead on the sails' place", "ship", "inv_figurehead", "obj_complex_ship_use_sails"},
      {"horns on the paw's place", "brokenfigurine", "inv_horns", "obj_complex_brokenfigurine_use_clawedpaw"},
      {"horns on the ship", "ship", "inv_horns", "obj_complex_ship_use_sails"},
      {"sails on the figurine", "brokenfigurine", "inv_sails", "obj_complex_brokenfigurine_use_horns"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh({});
    Give("ship");
    Give("brokenfigurine");
    GiveItem("inv_sails", "get_sails");
    GiveItem("inv_figurehead", "get_figurehead");
    GiveItem("inv_horns", "get_horns");
    Open(c.view);
    ClearSounds();
    Drop(c.item, c.place, 1);
    EXPECT_EQ(Played(kWrongSound), 1);
    EXPECT_EQ(Caption(), "bbt_wrongapply");
    EXPECT_TRUE(Holds(c.item));
    EXPECT_TRUE(S().Exists(c.place));
    for (const char* step : {"use_sails", "use_figurehead", "use_horns", "use_clawedpaw"})
      EXPECT_FALSE(Done(step)) << step;
  }
}

// After a reload a partly built ship shows the parts already on, without
// their outlines and places, and the outlines and places of the rest.
TEST_F(Inv4Keyholder, APartlyBuiltItemIsRebuiltAfterAReload) {
  for (const WholeRow* w : {&kShip, &kFigurine}) {
    SCOPED_TRACE(w->x);
    const PartRow& in = (*w->parts)[0];
    Fresh({in.get, in.use});
    Give(w->x);
    Open(w->x);
    EXPECT_EQ(Alpha(in.placed), 1);
    EXPECT_FALSE(S().Exists(in.place));
    if (!in.slot.empty()) {
      EXPECT_FALSE(S().Exists(in.slot));
    }
    for (std::size_t i = 1; i < 3; ++i) {
      const PartRow& p = (*w->parts)[i];
      EXPECT_EQ(Alpha(p.placed), 0) << p.placed;
      EXPECT_TRUE(S().InputOn(p.place)) << p.place;
      if (!p.slot.empty()) {
        EXPECT_EQ(Alpha(p.slot), 1) << p.slot;
      }
    }
    EXPECT_FALSE(S().InputOn(w->area));
    Close();
    EXPECT_FALSE(Done(w->take));
  }
  // Whole before the reload: the product waits for its click.
  Fresh({"use_sails", "use_fishingline", "use_figurehead"});
  Give("ship");
  Open("ship");
  EXPECT_TRUE(S().InputOn(kShip.area));
  EXPECT_TRUE(S().Active(kShip.spark));
  Click(kShip.area);
  EXPECT_TRUE(Holds("inv_shipmodel"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// The views in words: what is in, what they still take and where, what can be taken.
TEST_F(Inv4Keyholder, TheViewsInWords) {
  KeyholderWith(2);
  const auto words = [&](const std::string& x) { return Inv().ViewItemState("inv_complex_" + x); };
  ASSERT_EQ(words("keyholder").size(), 1u);
  EXPECT_NE(words("keyholder")[0].find("shut"), std::string::npos);
  EXPECT_NE(words("keyholder")[0].find("(2 found)"), std::string::npos);
  Close();
  GivePieces("shellpart", 3, 3);
  Open("keyholder");
  ASSERT_EQ(words("keyholder").size(), 1u);
  EXPECT_NE(words("keyholder")[0].find("takes the shell, its three pieces are found"), std::string::npos)
      << words("keyholder")[0];
  PutShellsIn();
  Click(kHomeKeys);
  ASSERT_EQ(words("keyholder").size(), 1u);
  EXPECT_NE(words("keyholder")[0].find("to take: the nurse's keys at "), std::string::npos) << words("keyholder")[0];
  EXPECT_EQ(words("keyholder")[0].find("home keys"), std::string::npos);

  ItemWith(kShip, {0, 1, 2});
  ASSERT_EQ(words("ship").size(), 1u);
  EXPECT_NE(words("ship")[0].find("ship: in: nothing yet; still to go in: the sails (goes in at "), std::string::npos)
      << words("ship")[0];
  for (const PartRow& p : kShipParts) Drop(p.item, p.place, 1);
  const auto whole = words("ship");
  ASSERT_EQ(whole.size(), 2u);
  EXPECT_EQ(whole[0], "ship: in: the sails, the fishing line, the figurehead");
  EXPECT_NE(whole[1].find("the ship model is whole and can be taken at "), std::string::npos) << whole[1];
  for (const std::string& line : whole) {
    EXPECT_EQ(line.find("_"), std::string::npos) << "no object name: " << line;
  }
}

// Every step of the three views has its hint record, in the item's view,
// opened by the item in the bar.
TEST_F(Inv4Keyholder, HintRecords) {
  LoadWith({});
  const std::vector<HintRow> rows = {
      {"get_homekeys", "keyholder", "get", kHomeKeys, ""},
      {"get_nursekeys", "keyholder", "get", kNurseKeys, ""},
      {"use_shellpart", "keyholder", "use", kShellPlace, "inv_shellpart"},
      {"get_devilfigurine", "brokenfigurine", "get", "spr_complex_brokenfigurine_devilfigurine", ""},
      {"get_shipmodel", "ship", "get", "spr_complex_ship_shipmodel", ""},
  };
  for (const HintRow& r : rows) ExpectHintRecord(r);
  for (const WholeRow* w : {&kFigurine, &kShip})
    for (const PartRow& p : *w->parts) ExpectHintRecord({p.use, w->x, "use", p.place, p.item});
}

// Every thing of the three views a player reaches (the views, their drop
// places, what answers a click) has words for `look`.
TEST(Inv4KeyholderLabels, EveryThingOfTheViewsHasOne) {
  const hoatest::Labels labels;
  std::vector<std::string> missing;
  for (const char* x : {"keyholder", "brokenfigurine", "ship"}) {
    std::ifstream in(hoatest::RepoAssets() / "levels" / "level4" / ("inv_complex_" + std::string(x) + ".json"));
    const plat::Value data = plat::Value::parse(in, nullptr, false);
    ASSERT_TRUE(data.is_object()) << x;
    for (const plat::Value& o : plat::Member(data, "objects")) {
      const std::string name = plat::Str(plat::Member(o, "name"));
      const bool bar = name.starts_with("inv_") && !name.starts_with("inv_complex_");
      const bool answers = name.starts_with("inv_complex_") || o.contains("events") ||
                           name.find("_use_") != std::string::npos;
      if (!bar && answers && labels.Of(name).empty()) missing.push_back(name);
    }
  }
  EXPECT_EQ(missing, std::vector<std::string>{});
}

}  // namespace
