// The hint selection on a small chapter: where the hint leads, and what
// the press costs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/hintchapter/hintchapter.h"

namespace {

using hintchapter::Fixture;

struct FindCase {
  const char* place;
  std::vector<std::string_view> done;
  std::optional<std::string> expected;
};

TEST(FindCurrentHintPlace, FirstPendingStepOfThePlaceThenUseStepsWhoseItemIsInHand) {
  Fixture f;
  const std::vector<std::string_view> hall_early = {"get_key", "get_letter", "clk_clock", "clk_painting", "get_gem",
                                                    "use_lens", "get_lens", "get_coin", "win_study", "use_study_oil"};
  auto with = [&](std::vector<std::string_view> more) {
    std::vector<std::string_view> all = hall_early;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const std::vector<FindCase> cases = {
      {"rm_hall", {}, "get_key"},
      // A close-up's step is located in its room and in the close-up.
      {"rm_hall", {"get_key"}, "get_letter"},
      {"zz_desk", {}, "get_letter"},
      {"zz_desk", {"get_letter"}, std::nullopt},
      {"zz_wall", {}, "clk_clock"},
      {"zz_wall", {"clk_clock"}, "clk_painting"},
      // A use step waits for its item.
      {"rm_hall", hall_early, "use_key"},
      // The cabinet waits for the well: the first pass ends there; of the
      // use steps behind it neither has its item, and the bell (a click)
      // is not offered.
      {"rm_hall", with({"use_key"}), std::nullopt},
      {"rm_hall", with({"use_key", "clk_well"}), "opn_cabinet"},
      // The hook comes with the rope, not with a "get_hook".
      {"rm_hall", with({"use_key", "get_rope"}), "use_hook"},
      // The vase wants all three pieces.
      {"rm_hall", with({"use_key", "get_rope", "get_vase1", "get_vase3"}), "use_hook"},
      {"rm_hall", with({"use_key", "get_rope", "get_vase1", "get_vase2", "get_vase3"}), "use_vase"},
      {"rm_hall", with({"use_key", "clk_well", "opn_cabinet", "get_rope", "get_vase1", "get_vase2", "get_vase3",
                        "use_vase", "use_hook"}),
       "clk_bell"},
      // Compound-item steps are located in their view, never in a room.
      {"inv_complex_box", {}, "get_gem"},
      {"inv_complex_box", {"get_gem"}, std::nullopt},
      {"inv_complex_box", {"get_gem", "get_lens"}, "use_lens"},
      {"inv_complex_bag", {}, "get_coin"},
      {"rm_garden", {}, "get_lens"},
      // The scene's steps belong to the room with its gate.
      {"ho_study", {}, std::nullopt},
  };
  for (const FindCase& c : cases) {
    std::string label = std::string(c.place) + " with";
    for (std::string_view d : c.done) label += " " + std::string(d);
    SCOPED_TRACE(label);
    f.Done({});
    for (std::string_view d : c.done) game::progress::Record(f.P(), d)["done"] = 1;
    EXPECT_EQ(f.C().FindCurrentHintPlace(c.place), c.expected);
  }
}

// The hall holds nothing the hint can offer: the cabinet waits for the well,
// the vase and the hook for their items.
const std::initializer_list<std::string_view> kHallHeldBack = {"win_study", "use_study_oil", "use_key"};

struct PressCase {
  const char* what;
  std::function<void(Fixture&)> setup;
  std::function<bool(Fixture&)> shown;
  bool spent;
};

TEST(HintButton, PointsAtTheWayOrTheTargetAndOnlyTheTargetCostsTheCharge) {
  const std::vector<PressCase> cases = {
      {"a step in the room", [](Fixture& f) { f.Done({}); },
       [](Fixture& f) { return f.CometAt("rm_hall", "spr_hall_key"); }, true},
      {"a use step: the item gets particles, the place the comet",
       [](Fixture& f) { f.DoneBefore("use_key"); },
       [](Fixture& f) { return f.Particles("inv_key") && f.CometAt("rm_hall", "obj_hall_door"); }, true},
      {"a close-up's step seen from its room: the gate", [](Fixture& f) { f.Done({"get_key"}); },
       [](Fixture& f) { return f.CometAt("rm_hall", "gzz_hall_desk"); }, false},
      {"inside the close-up: the target",
       [](Fixture& f) {
         f.Done({"get_key"});
         f.OpenCloseUp("zz_desk");
       },
       [](Fixture& f) { return f.CometAt("zz_desk", "spr_desk_letter"); }, true},
      {"a close-up with nothing left while its room has a step: the close button",
       [](Fixture& f) {
         f.Done({"get_key", "get_letter"});
         f.OpenCloseUp("zz_desk");
       },
       [](Fixture& f) { return f.Glow("obj_int_frame_subroom_button"); }, false},
      {"the target in the hidden part of a scrolling close-up: the scroll button",
       [](Fixture& f) {
         f.DoneBefore("clk_painting");
         f.OpenCloseUp("zz_wall");
       },
       [](Fixture& f) { return f.Glow("obj_int_frame_subroom_frame_button_right"); }, false},
      {"the same target once scrolled into view",
       [](Fixture& f) {
         f.DoneBefore("clk_painting");
         f.OpenCloseUp("zz_wall");
         f.Run([&] { f.C().ScrollSubroom(); });
         f.H().Advance(1.1);
       },
       [](Fixture& f) { return f.CometAt("zz_wall", "obj_wall_painting"); }, true},
      {"a step in a compound item that is not open: the bar opens, the item glows and gets the comet",
       [](Fixture& f) { f.DoneBefore("get_gem", kHallHeldBack); },
       [](Fixture& f) {
         return f.Particles("inv_box") && f.Comet("rm_hall") && !f.S().Exists("fx_hint_place_rm_hall_2") &&
                f.Bar().IsOpened();
       },
       false},
      {"inside the open compound item: the target, in the compound item's slot",
       [](Fixture& f) {
         f.DoneBefore("get_gem", kHallHeldBack);
         f.OpenCompound("box");
       },
       [](Fixture& f) { return f.CometAt("int_complex_inv", "spr_complex_box_gem"); }, true},
      {"the open compound item's step goes before the room's",
       [](Fixture& f) {
         f.Done({});
         f.OpenCompound("box");
       },
       [](Fixture& f) { return f.CometAt("int_complex_inv", "spr_complex_box_gem"); }, true},
      {"a compound item with nothing to do while the room has a step: its close button",
       [](Fixture& f) {
         f.Done({"get_gem"});
         f.OpenCompound("box");
       },
       [](Fixture& f) { return f.Glow("btn_int_complex_inv_impl_close"); }, false},
      {"a step in another room: the teleport dialog",
       [](Fixture& f) { f.DoneBefore("get_lens", kHallHeldBack); },
       [](Fixture& f) {
         const std::vector<plat::Value> shows = f.TeleportShows();
         return shows.size() == 1 && shows[0] == plat::Value{{"room", "rm_garden"}} &&
                f.C().show_hint.dialog == "get_lens";
       },
       false},
      {"a step in another room with a compound item open: it closes, the teleport dialog opens",
       [](Fixture& f) {
         f.DoneBefore("get_lens", kHallHeldBack);
         f.OpenCompound("box");
       },
       [](Fixture& f) {
         f.H().Advance(0.8);
         return f.TeleportShows().size() == 1 && f.M().GetCurrentComplexInv().empty();
       },
       false},
      // Nothing offered here: the first pending step itself, though held back.
      {"the room's first step held back and nothing offered: that step",
       [](Fixture& f) { f.DoneBefore("opn_cabinet"); },
       [](Fixture& f) { return f.CometAt("rm_hall", "obj_hall_cabinet"); }, true},
      {"the same from a close-up of the room: its close button",
       [](Fixture& f) {
         f.DoneBefore("opn_cabinet");
         f.OpenCloseUp("zz_desk");
       },
       [](Fixture& f) { return f.Glow("obj_int_frame_subroom_button"); }, false},
      {"a target missing from the scene: nothing drawn, the charge spent all the same",
       [](Fixture& f) {
         f.Done({});
         f.S().Delete("spr_hall_key");
       },
       [](Fixture& f) { return f.NothingShown(); }, true},
      {"every hinted step done: nothing", [](Fixture& f) { f.AllDone(); },
       [](Fixture& f) { return f.NothingShown(); }, false},
  };
  for (const PressCase& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    c.setup(f);
    f.Charge();
    f.H().ClearMessages();
    f.Press();
    EXPECT_TRUE(c.shown(f));
    EXPECT_EQ(f.Charging(), c.spent);
  }
}

struct RefusalCase {
  const char* what;
  int gamemode;
  int use_hint;
  bool charged;
  const char* text;  // the dialog's text, nullptr: allowed
};

TEST(HintButton, RefusedByTheGameModeOrWhileChargingWithoutCost) {
  const std::vector<RefusalCase> cases = {
      {"casual", 0, 1, true, nullptr},
      {"advanced", 1, 1, true, nullptr},
      {"hardcore", 2, 1, true, "str_hardcore_hint"},
      {"custom with hints", 3, 1, true, nullptr},
      {"custom without hints", 3, 0, true, "str_hardcore_hint"},
      {"the game mode first, then the charge", 2, 1, false, "str_hardcore_hint"},
      {"not charged", 0, 1, false, "str_hardcore_notready"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.H().Profile()["gamemode"] = c.gamemode;
    f.H().Profile()["custom_gamemode"]["use_hint"] = c.use_hint;
    if (c.charged) {
      f.Charge();
    } else {
      f.Run([&] { f.M().ButtonHintReload(0.5); });
    }
    const double left = f.S().TimerRemaining("tmr_int_button_hint_reload");
    f.Press();
    if (c.text) {
      EXPECT_EQ(f.S().GetText("txt_int_dialog"), c.text);
      EXPECT_TRUE(f.NothingShown());
      EXPECT_EQ(f.S().TimerRemaining("tmr_int_button_hint_reload"), left);
    } else {
      EXPECT_TRUE(f.CometAt("rm_hall", "spr_hall_key"));
      EXPECT_TRUE(f.Charging());
    }
  }
}

// The hint's own way into a compound item used to slide the bar in without
// opening it, so an auto-hiding bar stayed up after the particles.
TEST(HintButton, AnAutoHidingBarOpenedByTheHintClosesAgainAfterTheParticles) {
  struct Case {
    const char* what;
    bool compound_open;
  };
  for (const Case c : {Case{"from the open box to the bag", true}, Case{"from the room to the bag", false}}) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.DoneBefore("get_coin", kHallHeldBack);
    f.Run([&] { f.M().InventoryAutoHideSet(true); });
    f.Run([&] { f.M().InventoryClose(); });
    f.H().Advance(1);
    ASSERT_FALSE(f.Bar().IsOpened());
    const double closed_y = f.S().Get("int_inventory_impl", plat::Prop::Y);
    if (c.compound_open) f.OpenCompound("box");
    f.Charge();
    f.Press();
    EXPECT_TRUE(f.Particles("inv_bag"));
    EXPECT_FALSE(f.Charging());
    f.H().Advance(0.7);
    EXPECT_NE(f.S().Get("int_inventory_impl", plat::Prop::Y), closed_y);
    f.H().Advance(3);
    EXPECT_FALSE(f.Particles("inv_bag"));
    EXPECT_FALSE(f.Bar().IsOpened());
    EXPECT_EQ(f.S().Get("int_inventory_impl", plat::Prop::Y), closed_y);
  }
}

// The close button's glow used to end with its own fade, which froze when the
// click it asked for hid the close-up's frame: the glow stayed for good, the
// view said the hint pointed at a button no longer on screen, and the next
// hint at that button drew nothing.
TEST(HintButton, TheCloseButtonsGlowEndsWhenItsClickClosesTheCloseUp) {
  Fixture f;
  f.Done({"get_key", "get_letter"});
  f.OpenCloseUp("zz_desk");
  f.Charge();
  f.Press();
  ASSERT_TRUE(f.Glow("obj_int_frame_subroom_button"));
  ASSERT_TRUE(f.H().Click("obj_int_frame_subroom_button"));
  f.H().Advance(3);
  ASSERT_EQ(game::GetCurrentRoom(f.P()), "rm_hall");
  EXPECT_FALSE(f.Glow("obj_int_frame_subroom_button"));
  plat::Value pointed;
  ASSERT_TRUE(f.P().modules().Call("common_impl", "ViewHint", plat::Value::array(), &pointed));
  EXPECT_TRUE(pointed.empty());

  f.OpenCloseUp("zz_desk");
  f.Charge();
  f.Press();
  EXPECT_TRUE(f.Glow("obj_int_frame_subroom_button")) << "the next hint at the button glows again";
}

TEST(HintButton, TheTeleportDialogOpensOnceAndTakesThePlayerToTheStep) {
  Fixture f;
  f.DoneBefore("get_lens", kHallHeldBack);
  f.Charge();
  f.Press();
  ASSERT_EQ(f.TeleportShows().size(), 1u);
  f.H().Advance(0.5);
  EXPECT_TRUE(f.S().Visible("int_dialog_hint"));
  plat::Value mark;
  ASSERT_TRUE(f.P().modules().Call("common_impl", "show_hint", plat::Value::array(), &mark));
  EXPECT_EQ(mark["dialog"], "get_lens");

  // While it is up (and while it fades out) a press opens no second one.
  f.H().ClearMessages();
  f.Press();
  EXPECT_TRUE(f.NothingShown());
  EXPECT_FALSE(f.Charging());
  f.Run([&] { hintchapter::Panels(f.P()).DialogHintHide(); });
  f.H().Advance(0.5);
  f.Press();
  EXPECT_TRUE(f.TeleportShows().empty());

  // Once it has hidden, the next press asks again.
  f.H().Advance(0.6);
  ASSERT_TRUE(f.P().modules().Call("common_impl", "show_hint", plat::Value::array(), &mark));
  EXPECT_EQ(mark["dialog"], false);
  f.Press();
  ASSERT_EQ(f.TeleportShows().size(), 1u);
  f.H().Advance(0.5);

  // Its picture travels; there the hint points at the step itself.
  ASSERT_TRUE(f.H().Click("spr_int_dialog_hint"));
  f.H().Advance(2.5);
  ASSERT_EQ(game::GetCurrentRoom(f.P()), "rm_garden");
  f.Press();
  EXPECT_TRUE(f.CometAt("rm_garden", "spr_garden_lens"));
  EXPECT_TRUE(f.Charging());
}

TEST(HintButton, InTheSceneThePanelsHintAndTheSceneStepsComeWhenTheyHaveNothingLeft) {
  Fixture f;
  f.DoneBefore("win_study");
  f.GoTo("ho_study");
  ASSERT_EQ(game::GetCurrentRoom(f.P()), "ho_study");
  plat::Value& record = game::progress::Record(f.P(), "win_study");

  // The item panel points at the oil still hidden in the scene.
  f.Charge();
  f.Press();
  EXPECT_TRUE(f.CometAt("ho_study", "spr_study_oil"));
  EXPECT_TRUE(f.Charging());
  EXPECT_EQ(record["is_hint"], 1);
  EXPECT_EQ(record["clk_hint"], 1);

  // Found, the oil waits on the panel: the scene's step shows the panel
  // item with the second pointer (no particles) and the lock with the comet.
  ASSERT_TRUE(f.H().Click("spr_study_oil"));
  f.H().Advance(4);
  f.Charge();
  f.Press();
  EXPECT_TRUE(f.Comet("ho_study_double_hint"));
  EXPECT_FALSE(f.Particles("itm_study_oil"));
  EXPECT_TRUE(f.CometAt("ho_study", "obj_study_lock"));
  EXPECT_TRUE(f.Charging());

  // Nothing left at all: the press still costs the charge.
  game::progress::Record(f.P(), "use_study_oil")["done"] = 1;
  f.H().Advance(4);
  f.Charge();
  f.Press();
  EXPECT_TRUE(f.NothingShown());
  EXPECT_TRUE(f.Charging());

  // A pair scene asks its pairs, not the panels.
  f.G().double_hint["study"] = plat::Value::array({plat::Value::array({"obj_study_lock", "spr_study_bg"})});
  f.S().SetInput("spr_study_bg", true);
  f.Charge();
  f.Press();
  EXPECT_TRUE(f.CometAt("ho_study", "obj_study_lock"));
  EXPECT_TRUE(f.CometAt("ho_study_double_hint", "spr_study_bg"));
  EXPECT_TRUE(f.Charging());
}

struct ScrollCase {
  int orient;
  double offset;  // the plane's x (1) or y (2)
  double pos;     // the object's x (1) or y (2) on the plane
  std::optional<std::string> button;
};

TEST(CheckScrollSubroomHintPos, NamesTheButtonTowardAHiddenObject) {
  Fixture f;
  plat::Scene& s = f.S();
  // The probe hangs one level below the plane: its place is read on the plane.
  s.Create("obj_wall_probe_hub", plat::Kind::Object, "obj_wall_background");
  s.SetPos("obj_wall_probe_hub", 40, -30);
  s.Create("obj_wall_probe", plat::Kind::Object, "obj_wall_probe_hub");
  const std::vector<ScrollCase> cases = {
      // 1024 wide: the first part shows up to 256, the second from 256 on.
      {1, 0, 256, std::nullopt},
      {1, 0, 257, "obj_int_frame_subroom_frame_button_right"},
      {1, 0, -250, std::nullopt},
      {1, -512, 256, "obj_int_frame_subroom_frame_button_left"},
      {1, -512, 257, std::nullopt},
      {1, -512, 700, std::nullopt},
      // 1024 high: the first part shows from -256 down, the second up to -256.
      {2, 0, -256, std::nullopt},
      {2, 0, -257, "obj_int_frame_subroom_frame_button_top"},
      {2, 0, 200, std::nullopt},
      {2, 512, -256, "obj_int_frame_subroom_frame_button_down"},
      {2, 512, -257, std::nullopt},
      {2, 512, -700, std::nullopt},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE("orientation " + std::to_string(c.orient) + ", offset " + std::to_string(c.offset) + ", at " +
                 std::to_string(c.pos));
    const bool across = c.orient == 1;
    s.Set("spr_wall_back", plat::Prop::Width, across ? 1024 : 400);
    s.Set("spr_wall_back", plat::Prop::Height, across ? 400 : 1024);
    s.SetPos("obj_wall_background", across ? c.offset : 0, across ? 0 : c.offset);
    s.SetPos("obj_wall_probe", across ? c.pos - 40 : 0, across ? 0 : c.pos + 30);
    EXPECT_EQ(f.C().CheckScrollSubroomHintPos("zz_wall", c.orient, "obj_wall_probe"), c.button);
  }
}

}  // namespace
