// The store room: the first entry, the plates in either order, the uses
// that wait for an earlier step, the hairpin with the seashell, the lamp in
// all 24 orders, the hint markers inside the areas that take the drop, the
// medical scene's box, the nurse's note and the touch reactions.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "clothesroom_driver.h"
#include "game/levels/common/story_steps.h"
#include "platform/trace.h"

namespace {

using plat::Value;
using storeroom::Driver;
using storeroom::kCabinetOpen;

std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// ---- the entry -----------------------------------------------------------------------------

TEST(StoreRoom, TheFirstEntryOpensTheRoomOnTheMapWithItsCaptionOnce) {
  Driver d;
  d.LoadWith({}, {}, storeroom::Base());
  EXPECT_TRUE(d.Done("opn_clothesroom"));
  EXPECT_TRUE(d.OnMap());
  EXPECT_EQ(d.Caption(), "The hospital's store room: linen, uniforms, and a lamp with half its parts missing.");
  EXPECT_TRUE(d.P().sound().IsPlaying(game::rm_clothesroom::kEnv));
  d.H().Advance(10);
  d.Reload();
  EXPECT_EQ(d.Caption(), "");
  EXPECT_TRUE(d.OnMap()) << "the load opens it again";
}

// The medical scene's box shows open on entry while the scene is in its
// second stage, not before and not from a stage record that is not a number.
TEST(StoreRoom, TheMedicalScenesSecondStageShowsItsBoxOpen) {
  struct Case {
    const char* name;
    Value stage;
    bool open;
  };
  const std::vector<Case> cases = {
      {"first stage", Value::array({1, 2}), false},
      {"second stage", Value::array({2, 2}), true},
      {"no stage", Value(), false},
      {"not a number", Value::array({"two"}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Driver d;
    d.LoadWith({});
    // Every pair made: the scene keeps only a record that play can reach.
    Value record = {{"start", 1}, {"complete", Value::array({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1})}};
    if (!c.stage.is_null()) record["stage"] = c.stage;
    d.P().profile_global()["progress"]["std"]["win_medical"] = record;
    d.Reload();
    EXPECT_EQ(d.Alpha("spr_clothesroom_ho_box_open") == 1 && d.S().Visible("spr_clothesroom_ho_box_open"), c.open);
  }
}

// ---- the cabinet ---------------------------------------------------------------------------

// Both plates go onto one area in either order; the second takes the area
// away and brings the doors' click object, also after a reload.
TEST(StoreRoom, ThePlatesGoOnInEitherOrderAndTheSecondOpensTheWayToTheDoors) {
  for (const bool one_first : {true, false}) {
    SCOPED_TRACE(one_first ? "plate 1 first" : "plate 3 first");
    Driver d;
    d.LoadWith({}, {"inv_number1", "inv_number3"});
    d.Open("zz_cabinet");
    const std::string first = one_first ? "inv_number1" : "inv_number3";
    const std::string second = one_first ? "inv_number3" : "inv_number1";
    d.Drop(first, "obj_cabinet_use_number1");
    EXPECT_FALSE(d.InBar(first));
    EXPECT_TRUE(d.TakesClick("obj_cabinet_use_number1")) << "the area waits for the other plate";
    EXPECT_EQ(d.Gone("obj_cabinet_use_number3"), !one_first) << "plate 3's hint marker goes with plate 3";
    EXPECT_FALSE(d.TakesClick("obj_cabinet_clk_opencabinet"));
    EXPECT_TRUE(d.Played("aud_xx_use_part"));
    d.Drop(second, "obj_cabinet_use_number1");
    EXPECT_TRUE(d.Done("use_number1"));
    EXPECT_TRUE(d.Done("use_number3"));
    for (int pass = 0; pass < 2; ++pass) {
      EXPECT_TRUE(d.Gone("obj_cabinet_use_number1"));
      EXPECT_TRUE(d.Gone("obj_cabinet_use_number3"));
      EXPECT_TRUE(d.TakesClick("obj_cabinet_clk_opencabinet"));
      for (const char* o : {"spr_cabinet_number_1", "spr_cabinet_number_3"}) EXPECT_EQ(d.Alpha(o), 1) << o;
      if (pass == 1) break;
      d.Close();
      for (const char* o : {"spr_clothesroom_cabinet_number1", "spr_clothesroom_cabinet_number3"})
        EXPECT_EQ(d.Alpha(o), 1) << o;
      d.Reload();
      d.Open("zz_cabinet");
    }
    ASSERT_TRUE(d.H().Click("obj_cabinet_clk_opencabinet"));
    ASSERT_TRUE(d.Settle());
    EXPECT_TRUE(d.Done("clk_opencabinet"));
    EXPECT_TRUE(d.TakesClick("spr_cabinet_sharphairpin"));
    EXPECT_TRUE(d.TakesClick("spr_cabinet_note_small"));
  }
}

// The figurine before the bag is open and the crab amulet before the
// cabinet is are wrong uses even on their own areas; on their close-up's
// gate they open it, on another close-up's gate they are wrong uses.
TEST(StoreRoom, UsesThatWaitForAnEarlierStepAreWrongBeforeIt) {
  struct Case {
    const char* name;
    std::vector<std::string> done;
    std::string item, place, step;
    bool taken;
  };
  const std::vector<Case> cases = {
      {"figurine, bag shut", kCabinetOpen, "inv_mermaidfigurine", "obj_cabinet_use_mermaidfigurine",
       "use_mermaidfigurine", false},
      {"figurine, bag open", With(kCabinetOpen, {"clk_openbag"}), "inv_mermaidfigurine",
       "obj_cabinet_use_mermaidfigurine", "use_mermaidfigurine", true},
      {"crab, cabinet shut", {"use_number1", "use_number3"}, "inv_crabamulet", "obj_cabinet_use_crabamulet",
       "use_crabamulet", false},
      {"crab, cabinet open", kCabinetOpen, "inv_crabamulet", "obj_cabinet_use_crabamulet", "use_crabamulet", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Driver d;
    d.LoadWith(c.done, {c.item});
    d.Drop(c.item, "gzz_clothesroom_maidsclothes");
    EXPECT_TRUE(d.WrongUse()) << "another close-up's gate";
    EXPECT_EQ(d.CloseUp(), "");
    d.H().Advance(1);
    d.Drop(c.item, "gzz_clothesroom_cabinet");
    EXPECT_EQ(d.CloseUp(), "zz_cabinet") << "its own gate opens its close-up";
    EXPECT_TRUE(d.InBar(c.item));
    d.ClearSounds();
    d.Drop(c.item, c.place);
    EXPECT_EQ(d.Done(c.step), c.taken);
    EXPECT_EQ(d.InBar(c.item), !c.taken);
    EXPECT_EQ(d.WrongUse(), !c.taken);
  }
}

// The pocket gives the powder brush, the mermaid box piece 3.
TEST(StoreRoom, TheCrabPocketHoldsTheBrushAndTheMermaidBoxPieceThree) {
  Driver d;
  d.LoadWith(With(kCabinetOpen, {"clk_openbag"}), {"inv_crabamulet", "inv_mermaidfigurine"});
  d.Open("zz_cabinet");
  EXPECT_FALSE(d.TakesClick("spr_cabinet_powderbrush"));
  EXPECT_FALSE(d.TakesClick("spr_cabinet_puzzlepiece3"));
  d.Drop("inv_crabamulet", "obj_cabinet_use_crabamulet");
  d.Take("spr_cabinet_powderbrush");
  d.Drop("inv_mermaidfigurine", "obj_cabinet_use_mermaidfigurine");
  EXPECT_TRUE(d.Gone("anm_cabinet_box_touch"));
  d.Take("spr_cabinet_puzzlepiece3");
  EXPECT_TRUE(d.InBar("inv_powderbrush"));
  EXPECT_TRUE(d.InBar("inv_puzzlepiece3"));
  EXPECT_EQ(d.F().Hubs().game.map_rooms.at("rm_clothesroom").task_count, 1) << "piece 1 is the third task";
}

// The hairpin lies on the seashell: taking it takes the shell along, with
// one take sound; the shell taken first leaves the hairpin where it is.
TEST(StoreRoom, TheHairpinTakesTheSeashellAlongButNotTheOtherWayRound) {
  for (const bool pin_first : {true, false}) {
    SCOPED_TRACE(pin_first ? "hairpin first" : "seashell first");
    Driver d;
    d.LoadWith(kCabinetOpen);
    d.Open("zz_cabinet");
    d.ClearSounds();
    d.Take(pin_first ? "spr_cabinet_sharphairpin" : "spr_cabinet_seashell");
    EXPECT_EQ(d.Plays(game::StorySteps::kGetSound), 1);
    EXPECT_TRUE(d.Done(pin_first ? "get_sharphairpin" : "get_seashell"));
    EXPECT_EQ(d.Done(pin_first ? "get_seashell" : "get_sharphairpin"), pin_first);
    EXPECT_TRUE(d.InBar("inv_seashell"));
    EXPECT_EQ(d.InBar("inv_sharphairpin"), pin_first);
    EXPECT_TRUE(d.Gone("spr_cabinet_seashell"));
    EXPECT_EQ(d.Gone("spr_cabinet_sharphairpin"), pin_first);
    d.Close();
    EXPECT_TRUE(d.Gone("spr_clothesroom_cabinet_seashell"));
    EXPECT_EQ(d.Gone("spr_clothesroom_cabinet_hairpin"), pin_first);
  }
}

// The code of the cart's keypad is on the nurse's note; the cabinet closed
// with the note open hides it at once, without its fade.
TEST(StoreRoom, TheNoteTellsTheCartsCodeAndGoesAtOnceWithTheCabinet) {
  Driver d;
  d.LoadWith(kCabinetOpen);
  d.Open("zz_cabinet");
  ASSERT_TRUE(d.H().Click("spr_cabinet_note_small"));
  d.H().Advance(1);
  EXPECT_EQ(d.Caption(), "\"Medical cart: 5, 3, 8. Do not leave this lying about! The head nurse\"");
  EXPECT_GT(d.Alpha("spr_cabinet_note"), 0);
  d.F().Run([&] { d.F().Common().CloseSubRoom(); });
  // Checked in the step the cabinet goes, before any fade could end.
  for (int i = 0; i < 100 && d.S().IsAttached(d.S().IndexOf("zz_cabinet")); ++i) d.H().Advance(0.01);
  ASSERT_FALSE(d.S().IsAttached(d.S().IndexOf("zz_cabinet")));
  EXPECT_EQ(d.Alpha("spr_cabinet_note"), 0);
  EXPECT_EQ(d.Core().GetCurrentNote(), "");
}

// ---- the maid's clothes --------------------------------------------------------------------

TEST(StoreRoom, TheHairpinOpensTheTrunkBoxWithTheDollarTheKeyAndPieceOne) {
  Driver d;
  d.LoadWith({}, {"inv_sharphairpin"});
  d.Open("zz_maidsclothes");
  for (const char* o : {"spr_maidsclothes_dollar1", "spr_maidsclothes_emergencykey", "spr_maidsclothes_puzzlepiece1"})
    EXPECT_FALSE(d.TakesClick(o)) << o;
  d.Drop("inv_sharphairpin", "obj_maidsclothes_use_sharphairpin");
  EXPECT_TRUE(d.Done("use_sharphairpin"));
  EXPECT_TRUE(d.Gone("spr_maidsclothes_trunk_box_closed"));
  EXPECT_EQ(d.S().Get("anm_maidsclothes_use_pin", plat::Prop::Frame), 400);
  for (const char* o : {"spr_maidsclothes_dollar1", "spr_maidsclothes_emergencykey", "spr_maidsclothes_puzzlepiece1"})
    EXPECT_TRUE(d.TakesClick(o)) << o;
  // The wheel is held until the corridor's screwdriver frees it.
  EXPECT_FALSE(d.TakesClick("spr_maidsclothes_cartwheel"));
  EXPECT_FALSE(d.TakesClick("spr_maidsclothes_screw"));
}

// ---- the lamp ------------------------------------------------------------------------------

struct LampPart {
  std::string step, item, marker, room, closeup;
};
const std::array<LampPart, 4> kLamp = {{
    {"use_bulb", "inv_bulb", "", "spr_clothesroom_drawers_lamp", "spr_cabinetwithdrawers_bulb"},
    {"use_bluecable", "inv_bluecable", "obj_cabinetwithdrawers_use_bluecable", "spr_clothesroom_drawers_blue",
     "spr_cabinetwithdrawers_bluewire"},
    {"use_switch", "inv_switch", "obj_cabinetwithdrawers_use_switch", "spr_clothesroom_drawers_switch",
     "anm_cabinetwithdrawers_lamp_on"},
    {"use_redwire", "inv_redwire", "obj_cabinetwithdrawers_use_redwire", "spr_clothesroom_drawers_red",
     "spr_cabinetwithdrawers_redwire"},
}};

std::vector<std::array<int, 4>> LampOrders() {
  std::vector<std::array<int, 4>> out;
  std::array<int, 4> order = {0, 1, 2, 3};
  do out.push_back(order);
  while (std::next_permutation(order.begin(), order.end()));
  return out;
}

class LampOrder : public ::testing::TestWithParam<std::array<int, 4>> {};

// Any order onto the one area; only the fourth lights the lamp (its sound,
// the lamp-on animation, the light) and reveals the medical scene's gate.
// A reload after three parts keeps the area for the fourth.
TEST_P(LampOrder, OnlyTheFourthPartLightsTheLamp) {
  const std::array<int, 4> order = GetParam();
  Driver d;
  // The red wire from the cabinet, the rest from the grounds and the cart.
  const std::vector<std::string> others = {"inv_bulb", "inv_bluecable", "inv_switch"};
  d.LoadWith(With(kCabinetOpen, {"get_redwire"}), others);
  d.Open("zz_cabinetwithdrawers");
  for (int i = 0; i < 4; ++i) {
    const LampPart& p = kLamp[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
    SCOPED_TRACE(p.step);
    if (i == 3) {
      d.Close();
      d.Reload();
      if (p.step != "use_redwire") d.Give({p.item});
      d.Open("zz_cabinetwithdrawers");
      EXPECT_TRUE(d.TakesClick("obj_cabinetwithdrawers_use_bulb"));
    }
    d.ClearSounds();
    d.Drop(p.item, "obj_cabinetwithdrawers_use_bulb");
    EXPECT_TRUE(d.Done(p.step));
    EXPECT_FALSE(d.InBar(p.item));
    if (!p.marker.empty()) {
      EXPECT_TRUE(d.Gone(p.marker));
    }
    EXPECT_EQ(d.Alpha(p.closeup), 1);
    EXPECT_EQ(d.Played("aud_on_lamp"), i == 3);
    EXPECT_EQ(d.Gone("obj_cabinetwithdrawers_use_bulb"), i == 3);
    EXPECT_EQ(d.TakesClick("gho_clothesroom_medical"), false) << "behind the close-up";
    EXPECT_EQ(d.Alpha("spr_cabinetwithdrawers_light"), i == 3 ? 1 : 0);
  }
  d.Close();
  EXPECT_TRUE(d.TakesClick("gho_clothesroom_medical"));
  EXPECT_TRUE(d.S().Visible("fx_clothesroom_p_lamp") && d.S().Active("fx_clothesroom_p_lamp"));
  EXPECT_EQ(d.Alpha("spr_clothesroom_drawers_lamp_light"), 1);
  EXPECT_TRUE(d.Gone("spr_clothesroom_drawers_lamp")) << "the unlit lamp";
  for (const LampPart& p : kLamp) {
    if (p.step != "use_bulb") {
      EXPECT_EQ(d.Alpha(p.room), 1) << p.room;
    }
  }
  d.Reload();
  EXPECT_TRUE(d.TakesClick("gho_clothesroom_medical"));
  EXPECT_EQ(d.Alpha("spr_clothesroom_drawers_lamp_light"), 1);
}

INSTANTIATE_TEST_SUITE_P(AllOrders, LampOrder, ::testing::ValuesIn(LampOrders()),
                         [](const ::testing::TestParamInfo<std::array<int, 4>>& i) {
                           std::string name;
                           for (int n : i.param) name += kLamp[static_cast<std::size_t>(n)].step.substr(4) + "_";
                           name.pop_back();
                           return name;
                         });

// ---- the close-ups empty -------------------------------------------------------------------

// Each close-up stays open until its last take, whichever it is; that one
// closes it and takes its gate away, and nothing is left in it to take.
TEST(StoreRoom, EachCloseUpClosesWithItsLastTakeInAnyOrder) {
  struct Act {
    std::string what, place;  // a sprite clicked, or an item dropped onto `place`
  };
  struct Case {
    const char* name;
    std::string zz;
    std::vector<std::string> done, items;
    std::vector<Act> acts;
  };
  const std::vector<std::string> cabinet = With(kCabinetOpen, {"clk_openbag", "use_crabamulet", "use_mermaidfigurine"});
  // The wheel and the screw come free with the corridor's screwdriver; here
  // they are taken already.
  const std::vector<std::string> trunk = {"use_sharphairpin", "use_screwdrivercloset", "get_cartwheel", "get_screw"};
  const std::vector<Act> lamp = {{"inv_bulb", "obj_cabinetwithdrawers_use_bulb"},
                                 {"inv_bluecable", "obj_cabinetwithdrawers_use_bulb"},
                                 {"inv_switch", "obj_cabinetwithdrawers_use_bulb"},
                                 {"inv_redwire", "obj_cabinetwithdrawers_use_bulb"}};
  const std::vector<std::string> parts = {"inv_bulb", "inv_bluecable", "inv_switch"};
  std::vector<Case> cases = {
      {"cabinet, the hairpin first", "zz_cabinet", cabinet, {},
       {{"spr_cabinet_sharphairpin", ""}, {"spr_cabinet_notebook", ""}, {"spr_cabinet_redwire", ""},
        {"spr_cabinet_powderbrush", ""}, {"spr_cabinet_puzzlepiece3", ""}}},
      {"cabinet, piece 3 first", "zz_cabinet", cabinet, {},
       {{"spr_cabinet_puzzlepiece3", ""}, {"spr_cabinet_powderbrush", ""}, {"spr_cabinet_redwire", ""},
        {"spr_cabinet_notebook", ""}, {"spr_cabinet_seashell", ""}, {"spr_cabinet_sharphairpin", ""}}},
      {"trunk, the dollar first", "zz_maidsclothes", trunk, {},
       {{"spr_maidsclothes_dollar1", ""}, {"spr_maidsclothes_emergencykey", ""}, {"spr_maidsclothes_puzzlepiece1", ""}}},
      {"trunk, piece 1 first", "zz_maidsclothes", trunk, {},
       {{"spr_maidsclothes_puzzlepiece1", ""}, {"spr_maidsclothes_emergencykey", ""}, {"spr_maidsclothes_dollar1", ""}}},
      {"drawers, the horseshoe first", "zz_cabinetwithdrawers", With(kCabinetOpen, {"get_redwire"}), parts, {}},
      {"drawers, the lamp first", "zz_cabinetwithdrawers", With(kCabinetOpen, {"get_redwire"}), parts, lamp},
  };
  cases[4].acts.push_back({"spr_cabinetwithdrawers_horseshoe", ""});
  cases[4].acts.insert(cases[4].acts.end(), lamp.begin(), lamp.end());
  cases[5].acts.push_back({"spr_cabinetwithdrawers_horseshoe", ""});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Driver d;
    d.LoadWith(c.done, c.items);
    const std::string gate = "gzz_clothesroom_" + c.zz.substr(3);
    d.Open(c.zz);
    for (std::size_t i = 0; i < c.acts.size(); ++i) {
      const Act& a = c.acts[i];
      SCOPED_TRACE(a.what);
      if (a.place.empty())
        d.Take(a.what);
      else
        d.Drop(a.what, a.place);
      d.H().Advance(1);
      const bool last = i + 1 == c.acts.size();
      EXPECT_EQ(d.CloseUp(), last ? "" : c.zz);
      EXPECT_EQ(d.Gone(gate), last);
    }
    // Nothing is left to take.
    for (const game::StorySteps::Row& row : d.Room().Steps().Rows()) {
      if (row.zz != c.zz || (row.kind != "get" && row.kind != "use")) continue;
      EXPECT_TRUE(d.Done(row.name)) << row.name;
      if (row.kind == "get") {
        EXPECT_TRUE(d.Gone(row.from)) << row.from;
      }
    }
    d.Reload();
    EXPECT_TRUE(d.Gone(gate));
  }
}

// ---- the scene data ------------------------------------------------------------------------

// A hint that points at a marker points inside the area that takes the
// drop, so following it drops the item where it is taken.
TEST(StoreRoom, EveryHintMarkerLiesInsideTheAreaThatTakesTheDrop) {
  Driver d;
  d.LoadWith({});
  int markers = 0;
  for (const game::StorySteps::Row& row : d.Room().Steps().Rows()) {
    if (row.kind != "use" || !row.hint || !row.hint->use_place || *row.hint->use_place == row.place) continue;
    ++markers;
    const auto area = d.S().FieldRect(row.place);
    const auto marker = d.S().FieldRect(*row.hint->use_place);
    ASSERT_TRUE(area && marker) << row.name;
    EXPECT_TRUE(marker->x >= area->x && marker->y >= area->y && marker->x + marker->w <= area->x + area->w &&
                marker->y + marker->h <= area->y + area->h)
        << row.name << ": " << *row.hint->use_place << " outside " << row.place;
  }
  EXPECT_EQ(markers, 4) << "plate 3 and three lamp parts";
}

// Each touch shows its text, holds the input until its animation ends, and
// stops answering once the step it waits for is done.
TEST(StoreRoom, TouchesTellWhatTheyWaitFor) {
  struct Case {
    const char* zz;
    const char* place;
    std::vector<std::string> done;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"zz_cabinet", "obj_cabinet_use_number1", {}, "The cabinet is locked. Two number plates are missing from its door."},
      {"zz_cabinet", "obj_cabinet_use_crabamulet", kCabinetOpen,
       "The pocket's clasp is shaped like a crab. It will not open without the right key."},
      {"zz_cabinet", "obj_cabinet_use_mermaidfigurine", With(kCabinetOpen, {"clk_openbag"}),
       "A little box with a mermaid-shaped hollow in its lid."},
      {"zz_maidsclothes", "obj_maidsclothes_use_sharphairpin", {},
       "The box is locked. Something thin and sharp could pick it."},
      {"zz_maidsclothes", "obj_maidsclothes_use_screwdriver", {}, "The wheel is screwed on tight."},
      {"zz_cabinetwithdrawers", "obj_cabinetwithdrawers_use_bulb", {}, "The lamp has no bulb, no switch and no wires."},
      // Words that follow the parts already in: one plate on, one lamp part fitted.
      {"zz_cabinet", "obj_cabinet_use_number1", {"use_number1"},
       "The cabinet is still locked. One number plate is still missing from its door."},
      {"zz_cabinet", "obj_cabinet_use_number1", {"use_number3"},
       "The cabinet is still locked. One number plate is still missing from its door."},
      {"zz_cabinetwithdrawers", "obj_cabinetwithdrawers_use_bulb", {"use_redwire"},
       "The lamp is partly mended, but some of its parts are still missing."},
      {"zz_cabinetwithdrawers", "obj_cabinetwithdrawers_use_bulb", {"use_bulb", "use_switch", "use_bluecable"},
       "The lamp is partly mended, but some of its parts are still missing."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    Driver d;
    d.LoadWith(c.done);
    d.Open(c.zz);
    const std::size_t seams = d.P().trace().Seams().size();
    ASSERT_TRUE(d.TakesClick(c.place));
    ASSERT_TRUE(d.H().Click(c.place));
    d.H().Advance(0.1);
    EXPECT_TRUE(d.Locked());
    EXPECT_EQ(d.Caption(), c.text);
    EXPECT_TRUE(d.Settle(3));
    EXPECT_EQ(d.P().trace().Seams().size(), seams);
  }
}

}  // namespace
