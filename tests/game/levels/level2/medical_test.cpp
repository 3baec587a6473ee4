// The medical scene: the boxes, the selection, a pair's match and its empty
// boxes, the key's stage and its find, the pair hint, an entry past the last
// stage, leaving mid-scene, and two replays from the extras room.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/interface/int_dialog_secretroom.h"
#include "game/interface/interface_impl.h"
#include "game/levels/level2/ho_medical/ho_medical.h"
#include "game/levels/menu/extras_fixture.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "harness/hint_points.h"
#include "level2_fixture.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/trace.h"

namespace {

using game::ho_medical;
using plat::Value;

constexpr std::string_view kScene = "ho_medical";
constexpr std::string_view kOpenSound = "assets/levels/level2/ho_medical/audio/aud_opn_box";
constexpr std::string_view kCloseSound = "assets/levels/level2/ho_medical/audio/aud_cls_box";
constexpr std::string_view kSelectSound = "assets/levels/common/audio/aud_menter_ho";

std::string Item(std::string_view kind, int t) { return ho_medical::Item(kind, t); }

// Every pair, each made from two open boxes as a player goes: a box click
// is its number, a pair its kind.
const std::vector<std::string> kPlay = {"1",   "3",      "rope",   "pen",    "4",         "1",         "brush",
                                        "6",   "1",      "sponge", "3",      "battery",   "4",         "6",
                                        "bulb", "2",     "4",      "soap",   "3",         "2",         "mask",
                                        "5",   "roller", "clothespin",      "4",         "paperboat", "6",
                                        "scotchtape"};

class Medical : public ::testing::Test {
 protected:
  level2test::Fixture f_;
  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.S(); }
  plat::Platform& P() { return f_.P(); }
  plat::Input& In() { return P().input(); }
  ho_medical& Scene() { return *P().modules().Get<ho_medical>(kScene); }
  Value Rec() { return H().Progress("win_medical"); }
  bool Locked() { return S().InputOn(game::interface_impl::kLock); }
  int Stage() { return plat::ToInt(plat::At(plat::Member(Rec(), "stage"), 0)); }
  std::array<int, 2> Slots() { return Scene().boxes_open(); }

  // A saved game in the store room with its lamp lit (the scene's gate
  // shown), `win_medical` as given, loaded; then the scene entered.
  void Load(const Value& medical = Value()) {
    Value records = Value::object();
    if (!medical.is_null()) records["win_medical"] = medical;
    f_.StartStored("rm_clothesroom", {"opn_clothesroom", "use_number1", "use_number3", "clk_opencabinet", "use_bulb",
                                      "use_bluecable", "use_switch", "use_redwire", "get_redwire"},
                   records);
    ASSERT_EQ(f_.OnScreen(), "rm_clothesroom");
  }
  void Go(std::string_view room) {
    f_.Run([&] { f_.Hubs().cmn.GotoRoom(room); });
    H().Advance(2);
    ASSERT_EQ(f_.OnScreen(), room);
  }
  void Enter(const Value& medical = Value()) {
    Load(medical);
    Go(kScene);
  }
  // A box clicked as it shows, closed or open, and its 0.5 s played out.
  void Box(int b) {
    const std::string closed = ho_medical::BoxClosed(b), open = ho_medical::BoxOpen(b);
    ASSERT_TRUE(H().Click(In().TakesInput(open) ? open : closed)) << b;
    H().Advance(0.6);
  }
  void Pick(std::string_view kind, int t) {
    ASSERT_TRUE(H().Click(Item(kind, t))) << kind << t;
    H().Advance(0.05);
  }
  void Pair(std::string_view kind) {
    Pick(kind, 1);
    Pick(kind, 2);
    H().Advance(0.7);
  }
  void Play(std::size_t steps) {
    for (std::size_t i = 0; i < steps && i < kPlay.size(); ++i) {
      const std::string& s = kPlay[i];
      if (s.size() == 1) {
        Box(s[0] - '0');
      } else {
        Pair(s);
      }
    }
  }
  int Plays(std::string_view sound) {
    int n = 0;
    for (const std::string& l : P().sound().Log())
      if (l.starts_with("[sound] play " + std::string(sound) + " ")) ++n;
    return n;
  }
  bool BoxIsOpen(int b) {
    return In().TakesInput(ho_medical::BoxOpen(b)) && !S().InputOn(ho_medical::BoxClosed(b)) &&
           S().Get(ho_medical::BoxOpen(b), plat::Prop::Alpha) == 1;
  }
  bool BoxIsClosed(int b) {
    return S().InputOn(ho_medical::BoxClosed(b)) && !S().InputOn(ho_medical::BoxOpen(b)) &&
           S().Get(ho_medical::BoxClosed(b), plat::Prop::Alpha) == 1;
  }
  // The items of box b that take a click.
  int Clickable(int b) {
    int n = 0;
    for (std::string_view e : ho_medical::kContent[static_cast<std::size_t>(b - 1)])
      n += In().TakesInput("spr_medical_" + std::string(e)) ? 1 : 0;
    return n;
  }
  void NoSeam() {
    for (const std::string& seam : P().trace().Seams()) ADD_FAILURE() << seam;
  }
};

// ---- the boxes ----

struct BoxCase {
  const char* name;
  std::vector<int> clicks;
  std::array<int, 2> slots;
  std::vector<int> open;  // boxes shown open with their items clickable
  int opens, closes;      // the two sounds
};

class MedicalBoxes : public Medical, public ::testing::WithParamInterface<BoxCase> {};

// Each box click covers the room for its 0.5 s and no longer.
TEST_P(MedicalBoxes, SlotsSpritesItemsAndSounds) {
  const BoxCase& c = GetParam();
  Enter();
  for (std::size_t i = 0; i < c.clicks.size(); ++i) {
    const int b = c.clicks[i];
    const std::string closed = ho_medical::BoxClosed(b), open = ho_medical::BoxOpen(b);
    ASSERT_TRUE(H().Click(In().TakesInput(open) ? open : closed)) << b;
    H().Advance(0.45);
    EXPECT_TRUE(Locked()) << i;
    H().Advance(0.1);
    EXPECT_FALSE(Locked()) << i;
  }
  EXPECT_EQ(Slots(), c.slots);
  for (int b = 1; b <= ho_medical::kBoxes; ++b) {
    const bool open = std::find(c.open.begin(), c.open.end(), b) != c.open.end();
    EXPECT_EQ(BoxIsOpen(b), open) << b;
    EXPECT_EQ(BoxIsClosed(b), !open) << b;
    EXPECT_EQ(Clickable(b), open ? 4 : 0) << b;
  }
  EXPECT_EQ(Plays(kOpenSound), c.opens);
  EXPECT_EQ(Plays(kCloseSound), c.closes);
  NoSeam();
}

INSTANTIATE_TEST_SUITE_P(
    Medical, MedicalBoxes,
    ::testing::Values(BoxCase{"FirstOpens", {2}, {2, 0}, {2}, 1, 0},
                      BoxCase{"SecondTakesTheFreeSlot", {2, 5}, {2, 5}, {2, 5}, 2, 0},
                      BoxCase{"ThirdShutsBothWithBothSounds", {2, 5, 1}, {1, 0}, {1}, 3, 1},
                      BoxCase{"AnOpenBoxClickedShuts", {2, 5, 2}, {0, 5}, {5}, 2, 1},
                      BoxCase{"AShutBoxTakesTheFirstFreeSlot", {2, 5, 2, 3}, {3, 5}, {3, 5}, 3, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the selection ----

struct SelectCase {
  const char* name;
  std::vector<std::pair<std::string, int>> clicks;
  std::string selected;  // the sprite left selected, "" for none
  bool match;
};

class MedicalSelection : public Medical, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(MedicalSelection, WhatTheClicksLeaveSelected) {
  const SelectCase& c = GetParam();
  Enter();
  Box(1);
  Box(3);
  for (const auto& [kind, t] : c.clicks) Pick(kind, t);
  EXPECT_EQ(Scene().changed_name()[0], c.selected);
  EXPECT_EQ(Scene().changed_name()[1], "");
  EXPECT_EQ(Plays(kSelectSound), static_cast<int>(c.clicks.size()));
  // Only the selected item is lifted and pulses; the others lie under the scene.
  for (const char* kind : {"rope", "pen"})
    for (int t = 1; t <= 2; ++t) {
      const std::string item = Item(kind, t);
      if (c.match && std::string_view(kind) == "rope") continue;
      const bool lifted = item == c.selected;
      EXPECT_EQ(S().ParentName(item), lifted ? "obj_medical_items_fly" : "ho_medical") << item;
      if (lifted) {
        EXPECT_TRUE(P().anim().Running(item, plat::Channel::Scale)) << item;
      }
    }
  H().Advance(0.7);
  EXPECT_EQ(!S().Exists(Item("rope", 1)), c.match);
  EXPECT_EQ(plat::ToInt(plat::At(Rec()["complete"], 0)), c.match ? 1 : 0);
  NoSeam();
}

INSTANTIATE_TEST_SUITE_P(
    Medical, MedicalSelection,
    ::testing::Values(SelectCase{"NothingSelected", {{"rope", 1}}, "spr_medical_rope_1", false},
                      SelectCase{"AnotherKindMovesIt", {{"pen", 1}, {"rope", 1}}, "spr_medical_rope_1", false},
                      SelectCase{"TheTwinMakesThePair", {{"rope", 2}, {"rope", 1}}, "", true},
                      SelectCase{"TheItemItselfLetsGo", {{"rope", 1}, {"rope", 1}}, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- a match ----

// The pair flies to its meeting point without covering the room, and both
// items go at 0.5 s, half faded, their shadows with them; the pair counts.
TEST_F(Medical, AMatchDeletesThePairAtHalfASecondHalfFaded) {
  Enter();
  Box(1);
  Box(3);
  Pick("rope", 1);
  ASSERT_TRUE(H().Click(Item("rope", 2)));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Scene().changed_name()[0], "");
  EXPECT_EQ(Scene().selected_item(), "");
  H().Advance(0.48);
  ASSERT_TRUE(S().Exists(Item("rope", 1)) && S().Exists(Item("rope", 2)));
  for (int t = 1; t <= 2; ++t) {
    EXPECT_NEAR(S().Get(Item("rope", t), plat::Prop::Alpha), 0.6, 0.1) << t;
    EXPECT_NEAR(S().Get(Item("rope", t) + "_sh", plat::Prop::Alpha), 0, 1e-9) << t;
    EXPECT_FALSE(In().TakesInput(Item("rope", t))) << t;
  }
  // Another box can be worked while the pair flies.
  EXPECT_TRUE(In().TakesInput(Item("pen", 1)));
  H().Advance(0.04);
  for (int t = 1; t <= 2; ++t) {
    EXPECT_FALSE(S().Exists(Item("rope", t))) << t;
    EXPECT_FALSE(S().Exists(Item("rope", t) + "_sh")) << t;
  }
  const Value r = Rec();
  EXPECT_EQ(plat::ToInt(plat::At(r["complete"], 0)), 1);
  ASSERT_EQ(r["found"].size(), 1u);
  EXPECT_EQ(r["found"][0], (Value{{"task", "pairs"}, {"object", "obj_medical_rope_fly"}}));
  H().Advance(2);
  EXPECT_EQ(H().Text("txt_int_taskpanel_task_1"), "Pairs (11)");
  NoSeam();
}

// Box 1 loses its last item while open: it shuts without a sound, leaves
// its slot and takes no click, also after a chapter load.
TEST_F(Medical, AnEmptiedBoxShutsSilentlyAndStaysShut) {
  Enter();
  Play(9);  // up to the sponge's boxes 6 and 1
  ASSERT_EQ(Slots(), (std::array<int, 2>{6, 1}));
  const int closes = Plays(kCloseSound);
  Pair("sponge");
  EXPECT_EQ(Plays(kCloseSound), closes);
  EXPECT_EQ(Slots(), (std::array<int, 2>{6, 0}));
  for (const std::string& o : {ho_medical::BoxClosed(1), ho_medical::BoxOpen(1)}) EXPECT_FALSE(S().InputOn(o)) << o;
  H().Advance(0.5);
  EXPECT_EQ(S().Get(ho_medical::BoxClosed(1), plat::Prop::Alpha), 1);
  EXPECT_EQ(S().Get(ho_medical::BoxOpen(1), plat::Prop::Alpha), 0);
  EXPECT_TRUE(BoxIsOpen(6));
  EXPECT_FALSE(H().Click(ho_medical::BoxClosed(1)));

  H().Advance(2);
  f_.Reload();
  H().Advance(2);
  if (f_.OnScreen() != kScene) Go(kScene);
  EXPECT_EQ(Slots(), (std::array<int, 2>{0, 0}));
  EXPECT_FALSE(S().InputOn(ho_medical::BoxClosed(1)));
  EXPECT_TRUE(BoxIsClosed(6));
  for (const char* kind : {"rope", "pen", "brush", "sponge"})
    for (int t = 1; t <= 2; ++t) EXPECT_FALSE(S().Exists(Item(kind, t))) << kind << t;
  EXPECT_EQ(H().Text("txt_int_taskpanel_task_1"), "Pairs (8)");
  NoSeam();
}

// ---- the key ----

// The twelfth pair starts the second stage: box 7 opens over 0.5 s and
// only then the key takes a click; its find wins the scene and gives the
// room 13 key back in the store room, whose gate goes and whose box shows
// open.
TEST_F(Medical, TheKeyAfterTheSecondStageOpensAndItsFind) {
  Enter();
  Play(kPlay.size());
  for (int i = 0; i < 200 && S().Get(ho_medical::BoxOpen(7), plat::Prop::Alpha) == 0; ++i) H().Advance(0.02);
  ASSERT_GT(S().Get(ho_medical::BoxOpen(7), plat::Prop::Alpha), 0);
  EXPECT_EQ(Stage(), 2);
  EXPECT_FALSE(f_.Hubs().game.double_hint.contains("medical"));
  EXPECT_FALSE(In().TakesInput(ho_medical::kKey));
  H().Advance(0.45);
  EXPECT_FALSE(In().TakesInput(ho_medical::kKey));
  H().Advance(0.1);
  EXPECT_TRUE(In().TakesInput(ho_medical::kKey));
  H().Advance(1);
  EXPECT_EQ(H().Text("txt_int_taskpanel_task_1"), "Key");

  ASSERT_TRUE(H().Click(ho_medical::kKey));
  EXPECT_FALSE(S().Exists(ho_medical::kKeyShadow));
  H().Advance(3);
  EXPECT_EQ(Stage(), 3);
  EXPECT_TRUE(game::progress::IsDone(Rec()));
  EXPECT_EQ(plat::Str(plat::Member(H().Progress("common"), "currentroom")), "rm_clothesroom");
  ASSERT_TRUE(H().Click("obj_int_dialog_ho_button"));
  H().Advance(3);
  EXPECT_EQ(f_.OnScreen(), "rm_clothesroom");
  bool in_bar = false;
  for (const auto& e : P().modules().Get<game::int_inventory>("int_inventory")->Objects())
    in_bar = in_bar || e.name == "inv_room13key";
  EXPECT_TRUE(in_bar);
  EXPECT_FALSE(S().Exists("gho_clothesroom_medical"));
  EXPECT_FALSE(S().Exists("spr_clothesroom_ho_box_key"));
  EXPECT_TRUE(S().Visible("spr_clothesroom_ho_box_open"));
  EXPECT_EQ(S().Get("spr_clothesroom_ho_box_open", plat::Prop::Alpha), 1);
  NoSeam();
}

// A chapter load in the second stage: the scene comes back on the open key
// box with every pair gone, the key taking a click at once and the task
// panel on it; its find wins as in one sitting.
TEST_F(Medical, AReloadInTheSecondStageShowsTheKeyAtOnce) {
  Enter();
  Play(kPlay.size());
  H().Advance(3);
  ASSERT_EQ(Stage(), 2);
  ASSERT_TRUE(In().TakesInput(ho_medical::kKey));
  f_.Reload();
  H().Advance(2);
  if (f_.OnScreen() != kScene) Go(kScene);
  EXPECT_EQ(Stage(), 2);
  EXPECT_EQ(S().Get(ho_medical::BoxOpen(7), plat::Prop::Alpha), 1);
  EXPECT_TRUE(In().TakesInput(ho_medical::kKey));
  EXPECT_EQ(H().Text("txt_int_taskpanel_task_1"), "Key");
  EXPECT_EQ(Slots(), (std::array<int, 2>{0, 0}));
  for (const auto& k : ho_medical::kKinds)
    for (int t = 1; t <= 2; ++t) EXPECT_FALSE(S().Exists(Item(k.name, t))) << k.name << t;
  for (int b = 1; b <= 6; ++b) EXPECT_FALSE(S().InputOn(ho_medical::BoxClosed(b))) << b;

  ASSERT_TRUE(H().Click(ho_medical::kKey));
  H().Advance(3);
  EXPECT_TRUE(game::progress::IsDone(Rec()));
  EXPECT_TRUE(S().Visible("int_dialog_ho"));
  NoSeam();
}

// The key found but the completion not run (the game left in between):
// the next entry runs it at once.
TEST_F(Medical, AStagePastTheLastCompletesAtEntry) {
  Value found = Value::array();
  for (const auto& k : ho_medical::kKinds)
    found.push_back(Value{{"task", "pairs"}, {"object", ho_medical::FlyObject(k.name)}});
  found.push_back(Value{{"task", "key"}, {"object", "spr_medical_key"}});
  Enter(Value{{"done", 0},
              {"start", 1},
              {"stage", Value::array({3, 2})},
              {"complete", Value::array({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1})},
              {"found", found},
              {"unmark", Value::array()}});
  H().Advance(1);
  EXPECT_TRUE(game::progress::IsDone(Rec()));
  EXPECT_TRUE(S().Visible("int_dialog_ho"));
  NoSeam();
}

// A record whose stage or pair list does not fit is made again from its
// finds, with one log line: the pairs found stay made.
TEST_F(Medical, ADamagedRecordIsMadeAgainFromItsFinds) {
  const Value found = Value::array({Value{{"task", "pairs"}, {"object", "obj_medical_rope_fly"}},
                                    Value{{"task", "pairs"}, {"object", "obj_medical_pen_fly"}}});
  Enter(Value{{"done", 0}, {"start", 1}, {"stage", "two"}, {"complete", Value::array({1})}, {"found", found}});
  EXPECT_EQ(Rec()["stage"], Value::array({1, 2}));
  EXPECT_EQ(Rec()["complete"], Value::array({1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  int lines = 0;
  for (const std::string& l : P().trace().Lines()) lines += l.find("ho_medical: win_medical has no stage") != std::string::npos;
  EXPECT_EQ(lines, 1);
  for (const char* kind : {"rope", "pen"}) EXPECT_FALSE(S().Exists(Item(kind, 1))) << kind;
  EXPECT_TRUE(S().Exists(Item("brush", 1)));
  EXPECT_EQ(H().Text("txt_int_taskpanel_task_1"), "Pairs (10)");
  NoSeam();
}

// ---- the pair hint ----

struct HintCase {
  const char* name;
  std::vector<std::string> play;  // boxes and pairs before the hint
  std::vector<std::pair<std::string, int>> picks;
  std::vector<std::string> pointed;
};

class MedicalHint : public Medical, public ::testing::WithParamInterface<HintCase> {};

TEST_P(MedicalHint, WhereThePairHintPoints) {
  const HintCase& c = GetParam();
  Enter();
  for (const std::string& s : c.play) {
    if (s.size() == 1) {
      Box(s[0] - '0');
    } else {
      Pair(s);
    }
  }
  for (const auto& [kind, t] : c.picks) Pick(kind, t);
  H().Advance(1);
  f_.Run([&] { P().modules().Get<game::interface>("interface")->ButtonHintReload(0); });
  f_.Run([&] { P().modules().Call("int_button_hint", "MouseDown"); });
  H().Advance(0.2);
  for (const std::string& o : c.pointed) EXPECT_TRUE(hoatest::HintPointsAt(S(), kScene, o)) << o;
  EXPECT_EQ(plat::ToInt(plat::Member(Rec(), "is_hint")), 1);
  NoSeam();
}

INSTANTIATE_TEST_SUITE_P(
    Medical, MedicalHint,
    ::testing::Values(
        // Boxes 1 and 3 hold both ropes.
        HintCase{"BothTwinsOpen", {"1", "3"}, {}, {"spr_medical_rope_1", "spr_medical_rope_2"}},
        // Box 2 alone: its first item in kinds order and the box of its twin.
        HintCase{"OneTwinOpen", {"2"}, {}, {"spr_medical_mask_1", "spr_medical_box_3_closed"}},
        HintCase{"SelectedWithItsTwinOpen", {"2", "4"}, {{"soap", 2}}, {"spr_medical_soap_1"}},
        HintCase{"SelectedWithItsTwinShut", {"2"}, {{"mask", 1}}, {"spr_medical_box_3_closed"}},
        HintCase{"NothingOpen", {"1", "3", "rope", "1", "3"}, {}, {"spr_medical_box_1_closed", "spr_medical_box_4_closed"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- leaving ----

// Within one chapter run the scene is left as it was: the box still open,
// the item still lifted and pulsing.
TEST_F(Medical, LeavingWithABoxOpenAndAnItemSelected) {
  Enter();
  Box(4);
  Pick("bulb", 1);
  ASSERT_TRUE(H().Press(ho_medical::kExit));
  ASSERT_TRUE(H().Release(ho_medical::kExit));
  H().Advance(2);
  ASSERT_EQ(f_.OnScreen(), "rm_clothesroom");
  Go(kScene);
  EXPECT_EQ(Slots(), (std::array<int, 2>{4, 0}));
  EXPECT_TRUE(BoxIsOpen(4));
  EXPECT_EQ(Clickable(4), 4);
  EXPECT_EQ(Scene().changed_name()[0], "spr_medical_bulb_1");
  EXPECT_EQ(S().ParentName("spr_medical_bulb_1"), "obj_medical_items_fly");
  EXPECT_TRUE(P().anim().Running("spr_medical_bulb_1", plat::Channel::Scale));
  NoSeam();
}

// ---- the replay ----

// Two replays in one visit of the extras room, the first won: each starts
// with all 24 items and their shadows, every box shut, box 7 shut and the
// key without input, the task panel's hint in place of the pair hint, and
// ends in the results window with no reward.
TEST(MedicalReplay, TwoReplaysStartWholeAndGiveNoReward) {
  extratest::Room r;
  r.Enter();
  r.Profile()["playedhops"]["win_medical"] = 1;
  const Value played = r.Profile()["playedhops"];
  hoatest::Harness& h = r.H();
  plat::Scene& s = r.S();
  plat::Input& in = r.P().input();
  r.Visit("rm_menu");
  r.Visit("rm_extra");
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(r.PlayHop(7));
    ASSERT_EQ(r.F().OnScreen(), kScene);
    auto* m = r.P().modules().Get<ho_medical>(kScene);
    ASSERT_TRUE(m);
    for (const auto& k : ho_medical::kKinds)
      for (int t = 1; t <= 2; ++t) {
        EXPECT_TRUE(s.Exists(Item(k.name, t)) && s.Exists(Item(k.name, t) + "_sh")) << k.name << t;
        if (s.Exists(Item(k.name, t) + "_sh")) {
          EXPECT_EQ(s.Get(Item(k.name, t) + "_sh", plat::Prop::Alpha), 1) << k.name << t;
        }
        EXPECT_FALSE(in.TakesInput(Item(k.name, t))) << k.name << t;
      }
    for (int b = 1; b <= ho_medical::kBoxes; ++b) {
      EXPECT_TRUE(s.InputOn(ho_medical::BoxClosed(b))) << b;
      EXPECT_EQ(s.Get(ho_medical::BoxOpen(b), plat::Prop::Alpha), 0) << b;
    }
    EXPECT_EQ(s.Get(ho_medical::BoxClosed(7), plat::Prop::Alpha), 1);
    ASSERT_TRUE(s.Exists(ho_medical::kKey));
    EXPECT_FALSE(s.InputOn(ho_medical::kKey));
    EXPECT_EQ(m->selected_item(), "");
    EXPECT_EQ(m->boxes_open(), (std::array<int, 2>{0, 0}));
    EXPECT_FALSE(r.G().double_hint.contains("medical"));
    EXPECT_EQ(in.GetHandler(std::string(ho_medical::kExit), plat::Event::Release),
              (plat::Handler{"rm_extra", "GoToSecretroom", Value::array(), false}));
    EXPECT_TRUE(in.TakesInput("obj_int_button_hint_button"));
    for (const std::string& step : kPlay) {
      if (step.size() == 1) {
        const int b = step[0] - '0';
        const std::string open = ho_medical::BoxOpen(b);
        ASSERT_TRUE(h.Click(in.TakesInput(open) ? open : ho_medical::BoxClosed(b))) << b;
        h.Advance(0.6);
        continue;
      }
      ASSERT_TRUE(h.Click(Item(step, 1))) << step;
      ASSERT_TRUE(h.Click(Item(step, 2))) << step;
      h.Advance(0.7);
    }
    for (int i = 0; i < 200 && !in.TakesInput(std::string(ho_medical::kKey)); ++i) h.Advance(0.05);
    // The panel's swap to the key's task ends.
    h.Advance(1);
    ASSERT_TRUE(h.Click(std::string(ho_medical::kKey)));
    h.Advance(3);
    EXPECT_FALSE(in.TakesInput(std::string(ho_medical::kExit)));
    EXPECT_TRUE(s.Visible("int_dialog_secretroom") && s.InputOn("int_dialog_secretroom"));
    EXPECT_EQ(r.Profile()["playedhops"], played);
    ASSERT_TRUE(h.Release(std::string(game::int_dialog_secretroom::kButton)));
    h.Advance(2);
    EXPECT_EQ(r.F().OnScreen(), "rm_extra");
  }
  const Value& story = plat::Member(r.Profile()["progress"]["std"], "win_medical");
  EXPECT_FALSE(story.is_object() && plat::Num(plat::Member(story, "done")) == 1);
  for (const std::string& seam : r.P().trace().Seams()) ADD_FAILURE() << seam;
}

}  // namespace

namespace {

// A replay left part-way, with a pair made, two boxes open and an item
// lifted: the next one in the same menu run starts whole again.
TEST(MedicalReplay, AReplayLeftPartWayLeavesNothingForTheNext) {
  extratest::Room r;
  r.Enter();
  r.Profile()["playedhops"]["win_medical"] = 1;
  hoatest::Harness& h = r.H();
  plat::Scene& s = r.S();
  r.Visit("rm_menu");
  r.Visit("rm_extra");
  ASSERT_TRUE(r.PlayHop(7));
  ASSERT_EQ(r.F().OnScreen(), kScene);
  for (int b : {1, 3}) {
    ASSERT_TRUE(h.Click(ho_medical::BoxClosed(b))) << b;
    h.Advance(0.6);
  }
  ASSERT_TRUE(h.Click(Item("rope", 1)));
  ASSERT_TRUE(h.Click(Item("rope", 2)));
  h.Advance(0.7);
  ASSERT_FALSE(s.Exists(Item("rope", 1)));
  ASSERT_TRUE(h.Click(Item("pen", 1)));
  h.Advance(0.3);
  ASSERT_EQ(s.ParentName(Item("pen", 1)), "obj_medical_items_fly");
  ASSERT_TRUE(h.Release(std::string(ho_medical::kExit)));
  h.Advance(1);
  ASSERT_EQ(r.Message(), "secretroom_leave_challenge");
  ASSERT_TRUE(r.DialogButton("left"));
  h.Advance(2);
  ASSERT_EQ(r.F().OnScreen(), "rm_extra");
  EXPECT_EQ(s.ParentName(Item("pen", 1)), "ho_medical");
  EXPECT_EQ(s.Get(Item("pen", 1), plat::Prop::ScaleX), 1);

  ASSERT_TRUE(r.PlayHop(7));
  ASSERT_EQ(r.F().OnScreen(), kScene);
  auto* m = r.P().modules().Get<ho_medical>(kScene);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->boxes_open(), (std::array<int, 2>{0, 0}));
  EXPECT_EQ(m->changed_name()[0], "");
  for (const auto& k : ho_medical::kKinds)
    for (int t = 1; t <= 2; ++t) {
      EXPECT_EQ(s.ParentName(Item(k.name, t)), "ho_medical") << k.name << t;
      ASSERT_TRUE(s.Exists(Item(k.name, t) + "_sh")) << k.name << t;
      EXPECT_EQ(s.Get(Item(k.name, t) + "_sh", plat::Prop::Alpha), 1) << k.name << t;
      EXPECT_EQ(s.Get(Item(k.name, t), plat::Prop::Alpha), 1) << k.name << t;
    }
  for (int b = 1; b <= ho_medical::kBoxes; ++b) {
    EXPECT_TRUE(s.InputOn(ho_medical::BoxClosed(b))) << b;
    EXPECT_EQ(s.Get(ho_medical::BoxClosed(b), plat::Prop::Alpha), 1) << b;
    EXPECT_FALSE(s.InputOn(ho_medical::BoxOpen(b))) << b;
  }
  EXPECT_EQ(plat::Member(h.Progress("win_medical"), "complete"),
            Value::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  for (const std::string& seam : r.P().trace().Seams()) ADD_FAILURE() << seam;
}

}  // namespace
