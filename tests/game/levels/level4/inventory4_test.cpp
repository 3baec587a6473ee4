// The bonus chapter's compound items: the close functions; the torch's two
// stones in either order, opened or not, under one lock; its star light; the
// sharp stone that serves two items; the key bunch's clicks in its view, its
// hint, its win and the cage key; its saved board across a close, a reload
// and a damaged profile; the views in words.
#include <gtest/gtest.h>

#include <set>
#include <map>
#include <string>
#include <vector>

#include "game/shared/progress.h"
#include "inventory4_fixture.h"
#include "platform/input.h"

namespace {

using inv4test::kGetSound;
using inv4test::kWrongSound;
using plat::Value;

class Inv4Views : public inv4test::Fixture {};

const std::string kTearCloth = "assets/levels/level4/inv_complex/inv_travelersbag/audio/aud_tear_cloth";
const std::string kOpenLamp = "assets/levels/level4/inv_complex/inv_dirtytorch/audio/aud_opn_lamp";
const std::string kFlint = "assets/levels/level4/inv_complex/inv_dirtytorch/audio/aud_use_flint";
const std::string kStoneIn = "assets/levels/level3/ho_onbasrelief/audio/aud_xx_use_stone3";
const std::string kPairSound = "assets/levels/common/audio/aud_clk_ho_sfx2";

std::string Key(int i) { return "spr_complex_keybunch_key_" + std::to_string(i); }

// Closing a view grants its product only when it is ready and not yet
// taken, with one pick-up sound; else nothing changes and nothing sounds.
TEST_F(Inv4Views, CloseFunctionsAsATable) {
  struct Case {
    std::string name, x;
    std::vector<std::string> done;
    std::string take, product;
    bool granted;
  };
  const std::vector<Case> cases = {
      {"bag closed", "travelersbag", {}, "get_sculptorsset", "inv_sculptorsset", false},
      {"bag cut", "travelersbag", {"use_sharpstonetravelersbag"}, "get_sculptorsset", "inv_sculptorsset", true},
      {"torch open", "dirtytorch", {"clk_dirtytorchopen"}, "get_lvl4torch", "inv_lvl4torch", false},
      {"torch with the sharp stone", "dirtytorch", {"clk_dirtytorchopen", "use_sharpstonedirtytorch"},
       "get_lvl4torch", "inv_lvl4torch", false},
      {"torch with the flint", "dirtytorch", {"use_firestone"}, "get_lvl4torch", "inv_lvl4torch", false},
      {"torch lit", "dirtytorch", {"clk_dirtytorchopen", "use_sharpstonedirtytorch", "use_firestone"},
       "get_lvl4torch", "inv_lvl4torch", true},
      {"key bunch before the win", "keybunch", {}, "get_cagekey", "inv_cagekey", false},
      {"key bunch won", "keybunch", {"win_keybunch"}, "get_cagekey", "inv_cagekey", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(c.done);
    Give(c.x);
    Open(c.x);
    ClearSounds();
    Close();
    H().Advance(2);
    EXPECT_EQ(Done(c.take), c.granted);
    EXPECT_EQ(Holds(c.product), c.granted);
    EXPECT_EQ(Holds("inv_" + c.x), !c.granted);
    EXPECT_EQ(Played(kGetSound), c.granted ? 1 : 0);
    if (c.granted) ExpectReopenedViewGivesNothing(c.x);
  }
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// A take by a press closes the view; the close that follows adds no sound.
TEST_F(Inv4Views, ATakeByPressClosesTheViewWithOneSound) {
  LoadWith({"get_sharpstone"});
  Give("travelersbag");
  GiveItem("inv_sharpstone");
  Open("travelersbag");
  EXPECT_EQ(Inv().ViewItemState("inv_complex_travelersbag"),
            std::vector<std::string>{"travelers' bag: closed, its cloth is tough"});
  ClearSounds();
  Drop("inv_sharpstone", inv4test::kBagPlace);
  EXPECT_EQ(Inv().ViewItemState("inv_complex_travelersbag"), std::vector<std::string>{"travelers' bag: cut open"});
  EXPECT_EQ(Played(kTearCloth), 1);
  EXPECT_TRUE(Done("use_sharpstonetravelersbag"));
  EXPECT_TRUE(Holds("inv_sharpstone")) << "the stone still has the torch to go into";
  EXPECT_FALSE(S().Exists("anm_complex_travelersbag_bag_touch"));
  EXPECT_TRUE(S().InputOn("obj_complex_travelersbag_bag_open"));
  ClearSounds();
  Click("obj_complex_travelersbag_sculptorsset");
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(Played(kGetSound), 1);
  EXPECT_TRUE(Holds("inv_sculptorsset"));
  EXPECT_FALSE(Holds("inv_travelersbag"));
}

// The bag's touch: its caption, its sound, and input back at its end; the cut takes it away.
TEST_F(Inv4Views, TheClosedBagAnswersATouch) {
  LoadWith({});
  Give("travelersbag");
  Open("travelersbag");
  ClearSounds();
  ASSERT_TRUE(H().Click(std::string(inv4test::kBagPlace)));
  H().Advance(0.1);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Caption(), "bbt_obj_complex_travelersbag_use_sharpstonetravelersbag");
  H().Advance(1.5);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Played("assets/levels/level1/inv_complex/inv_purse/audio/aud_xx_clk_cloth"), 1);
  EXPECT_FALSE(Done("use_sharpstonetravelersbag"));
}

// The torch takes its stones in either order, opened by a click first or
// not: the first stone only shows, the second lights it. A stone that finds
// the torch closed opens it first, and one lock covers the opening and the
// lighting; afterwards the torch is open. The look is the same rebuilt.
TEST_F(Inv4Views, TheTorchsStonesInEitherOrderOpenedOrNot) {
  struct Case {
    std::string name;
    bool sharp_first, opened;
    std::vector<std::string> sounds;
  };
  const std::vector<Case> cases = {
      {"opened, sharp stone first", true, true, {kOpenLamp, kStoneIn, kFlint}},
      {"opened, flint first", false, true, {kOpenLamp, kStoneIn, kFlint}},
      {"closed, sharp stone first", true, false, {kStoneIn, kOpenLamp, kFlint}},
      {"closed, flint first", false, false, {kStoneIn, kOpenLamp, kFlint}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh({"get_travelersbag", "use_sharpstonetravelersbag", "get_sculptorsset"});
    Give("dirtytorch");
    GiveSharpStone();
    GiveFlint();
    Open("dirtytorch");
    ClearSounds();
    if (c.opened) {
      Click("obj_complex_dirtytorch_clk_dirtytorchopen");
      EXPECT_TRUE(Done("clk_dirtytorchopen"));
      EXPECT_TRUE(S().InputOn(std::string(inv4test::kSharpPlace)));
    }
    const std::string first = c.sharp_first ? "inv_sharpstone" : "inv_firestone";
    const std::string second = c.sharp_first ? "inv_firestone" : "inv_sharpstone";
    const std::string first_place(c.sharp_first ? inv4test::kSharpPlace : inv4test::kFlintPlace);
    const std::string second_place(c.sharp_first ? inv4test::kFlintPlace : inv4test::kSharpPlace);
    const std::string first_sprite =
        c.sharp_first ? "spr_complex_dirtytorch_sharpstone" : "spr_complex_dirtytorch_firestone";
    Drop(first, first_place, 1);
    EXPECT_EQ(Alpha(first_sprite), 1);
    EXPECT_FALSE(Holds(first));
    EXPECT_FALSE(S().Exists(first_place));
    EXPECT_EQ(Done("clk_dirtytorchopen"), c.opened) << "the first stone opens nothing";
    EXPECT_FALSE(Locked());
    // The second stone: locked from the drop to the end of the lighting.
    ASSERT_TRUE(H().Drag(second, second_place));
    bool unlocked_early = false;
    double t = 0;
    for (; t < 8 && !Done(c.sharp_first ? "use_firestone" : "use_sharpstonedirtytorch"); t += 0.05) {
      H().Advance(0.05);
      if (!Locked() && !Done(c.sharp_first ? "use_firestone" : "use_sharpstonedirtytorch")) unlocked_early = true;
    }
    EXPECT_FALSE(unlocked_early);
    EXPECT_GT(t, c.opened ? 4.0 : 5.0) << "the lighting (and the opening) take their time";
    H().Advance(0.1);
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(Done("clk_dirtytorchopen"));
    EXPECT_EQ(Sounds(), c.sounds);
    auto expect_lit = [&] {
      EXPECT_FALSE(S().Exists("obj_complex_dirtytorch_tools"));
      EXPECT_FALSE(S().Exists("anm_complex_dirtytorch_open"));
      EXPECT_EQ(Frame("anm_complex_dirtytorch_use_firestone"), 400);
      EXPECT_TRUE(S().InputOn("obj_complex_dirtytorch_lvl4torch"));
      EXPECT_EQ(Alpha("fx_complex_dirtytorch_fire"), 1);
      EXPECT_EQ(Alpha("gfx_complex_dirtytorch_lvl4torch"), 1);
    };
    expect_lit();
    Close();
    EXPECT_TRUE(Done("get_lvl4torch")) << "the close takes the lit torch";
    // Rebuilt at the next load: the torch handed out again by its take.
    Reload();
    EXPECT_TRUE(Holds("inv_lvl4torch"));
    EXPECT_FALSE(Holds("inv_dirtytorch"));
  }
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// After a reload with only the sharp stone in the opened torch: open, the
// stone's sprite shown, the flint's place taking input.
TEST_F(Inv4Views, TheTorchHalfDoneIsRebuiltAtItsOpening) {
  LoadWith({"get_travelersbag", "use_sharpstonetravelersbag", "clk_dirtytorchopen", "use_sharpstonedirtytorch"});
  Give("dirtytorch");
  Open("dirtytorch");
  EXPECT_FALSE(S().Exists("anm_complex_dirtytorch_open"));
  EXPECT_FALSE(S().Exists("obj_complex_dirtytorch_clk_dirtytorchopen"));
  EXPECT_EQ(Alpha("anm_complex_dirtytorch_use_firestone"), 1);
  EXPECT_EQ(Alpha("spr_complex_dirtytorch_sharpstone"), 1);
  EXPECT_EQ(Alpha("spr_complex_dirtytorch_firestone"), 0);
  EXPECT_FALSE(S().Exists(std::string(inv4test::kSharpPlace)));
  EXPECT_TRUE(S().InputOn(std::string(inv4test::kFlintPlace)));
  EXPECT_FALSE(S().InputOn("obj_complex_dirtytorch_lvl4torch"));
  EXPECT_EQ(Inv().ViewItemState("inv_complex_dirtytorch"),
            std::vector<std::string>{"dirty torch: open, stones in: the sharp stone"});
}

// The torch's light goes out only when a stone goes in while the other is
// not found yet; the sharp stone counts for the torch, and leaves the bar,
// only once it has cut the bag. The bag's light stays on throughout.
TEST_F(Inv4Views, TheTorchsStarLight) {
  struct Case {
    std::string name;
    bool bag_cut, sharp_found, flint_found;
    std::string item, place;
    double light;
    bool stone_stays;
  };
  const std::vector<Case> cases = {
      {"flint in, sharp stone not found", false, false, true, "inv_firestone", "flint", 0, false},
      {"flint in, sharp stone found", false, true, true, "inv_firestone", "flint", 1, true},
      {"sharp stone in after the bag, flint not found", true, true, false, "inv_sharpstone", "sharp", 0, false},
      {"sharp stone in after the bag, flint found", true, true, true, "inv_sharpstone", "sharp", 1, false},
      {"sharp stone in before the bag", false, true, false, "inv_sharpstone", "sharp", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(c.bag_cut ? std::vector<std::string>{"get_travelersbag", "use_sharpstonetravelersbag"}
                       : std::vector<std::string>{"get_travelersbag"});
    Give("dirtytorch");
    if (!c.bag_cut) Give("travelersbag");
    if (c.sharp_found) GiveSharpStone();
    if (c.flint_found) GiveFlint();
    Open("dirtytorch");
    Click("obj_complex_dirtytorch_clk_dirtytorchopen");
    Drop(c.item, c.place == "flint" ? inv4test::kFlintPlace : inv4test::kSharpPlace);
    EXPECT_EQ(Alpha(inv4test::kTorchStar), c.light);
    if (c.sharp_found) {
      EXPECT_EQ(Holds("inv_sharpstone"), c.stone_stays);
    }
    if (!c.bag_cut) {
      EXPECT_EQ(Alpha(inv4test::kBagStar), c.sharp_found ? 1 : 0);
    }
    Close();
  }
}

// The sharp stone leaves the bar only after its second use, whichever item
// comes first, also when the first use was made before a reload.
TEST_F(Inv4Views, TheSharpStoneLeavesAfterBothUses) {
  for (bool bag_first : {true, false}) {
    SCOPED_TRACE(bag_first ? "bag first" : "torch first");
    Fresh({"get_travelersbag", "get_dirtytorch", "clk_dirtytorchopen"});
    Give("travelersbag");
    Give("dirtytorch");
    GiveSharpStone();
    auto use = [&](bool bag) {
      Open(bag ? "travelersbag" : "dirtytorch");
      Drop("inv_sharpstone", bag ? inv4test::kBagPlace : inv4test::kSharpPlace);
      EXPECT_TRUE(Done(bag ? "use_sharpstonetravelersbag" : "use_sharpstonedirtytorch"));
      Close();
    };
    use(bag_first);
    EXPECT_TRUE(Holds("inv_sharpstone"));
    // A reload: the bar comes back from the takes, the sharp stone's among them.
    Reload();
    if (!Holds("inv_sharpstone")) GiveSharpStone();
    if (!Holds("inv_travelersbag") && !Done("get_sculptorsset")) Give("travelersbag");
    if (!Holds("inv_dirtytorch")) Give("dirtytorch");
    EXPECT_TRUE(Holds("inv_sharpstone"));
    use(!bag_first);
    EXPECT_FALSE(Holds("inv_sharpstone"));
  }
}

// A stone dropped anywhere but on its place in its open view is a wrong use.
TEST_F(Inv4Views, StonesElsewhereAreWrongUses) {
  LoadWith({"get_travelersbag"});
  Give("travelersbag");
  Give("dirtytorch");
  GiveSharpStone();
  GiveFlint();
  Open("travelersbag");
  ClearSounds();
  Drop("inv_firestone", inv4test::kBagPlace);
  EXPECT_EQ(Played(kWrongSound), 1);
  EXPECT_TRUE(Holds("inv_firestone"));
  Close();
  Open("dirtytorch");
  Click("obj_complex_dirtytorch_clk_dirtytorchopen");
  ClearSounds();
  Drop("inv_firestone", inv4test::kSharpPlace);
  EXPECT_EQ(Played(kWrongSound), 1);
  EXPECT_FALSE(Done("use_firestone"));
  EXPECT_FALSE(Done("use_sharpstonedirtytorch"));
  EXPECT_FALSE(Done("use_sharpstonetravelersbag"));
}

// ---- the key bunch --------------------------------------------------------------------

class Inv4Keys : public inv4test::Fixture {
 public:
  void OpenKeys() {
    Fresh({"get_keybunch"});
    Give("keybunch");
    Open("keybunch");
  }
  void ClickKey(int i) {
    ASSERT_TRUE(H().Click(Key(i))) << "key " << i;
    H().Advance(1.5);
  }
  std::vector<int> OnRing() {
    std::vector<int> out;
    for (int i = 1; i <= 9; ++i)
      if (S().InputOn(Key(i)) && Alpha(Key(i)) > 0) out.push_back(i);
    return out;
  }
  std::pair<std::string, std::string> Hint() {
    const game::HintRecord& h = game::HubsOf(P())->game.hint.at("win_keybunch");
    return {h.inv_obj.value_or(""), h.use_place.value_or("")};
  }
  Value Record() { return H().Progress("win_keybunch"); }
};

// Clicks in the view: a pair leaves the ring, a mismatch and a cancel leave
// every key; the hint names the lowest pair left.
TEST_F(Inv4Keys, ClicksAsATable) {
  struct Case {
    std::string name;
    std::vector<int> clicks;
    std::vector<int> on_ring;
    int selected;
    std::pair<int, int> hint;
    int wrong_sounds, pair_sounds;
  };
  const std::vector<int> all = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  const std::vector<Case> cases = {
      {"pair", {1, 3}, {2, 4, 5, 6, 7, 8, 9}, 0, {2, 9}, 0, 1},
      {"mismatch", {1, 2}, all, 0, {1, 3}, 1, 0},
      {"cancel", {5, 5}, all, 0, {1, 3}, 0, 0},
      {"selected", {7}, all, 7, {1, 3}, 0, 0},
      {"two pairs", {1, 3, 9, 2}, {4, 5, 6, 7, 8}, 0, {5, 7}, 0, 2},
      {"three pairs", {3, 1, 2, 9, 7, 5}, {4, 6, 8}, 0, {6, 8}, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenKeys();
    ClearSounds();
    for (int k : c.clicks) ClickKey(k);
    EXPECT_EQ(OnRing(), c.on_ring);
    EXPECT_EQ(plat::Member(plat::Member(Record(), "state"), "selected_key"),
              Value::array({c.selected, c.selected == 0 ? 0 : game::keybunch::PairOf(c.selected)}));
    EXPECT_EQ(Hint(), std::pair(Key(c.hint.first), Key(c.hint.second)));
    EXPECT_EQ(Played(kWrongSound), c.wrong_sounds);
    EXPECT_EQ(Played(kPairSound), c.pair_sounds);
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(Done("win_keybunch"));
    Close();
  }
}

// A selection survives closing the view and a reload: the key is drawn
// lifted with its highlight, and its partner completes the pair.
TEST_F(Inv4Keys, TheSelectionIsKeptAcrossACloseAndAReload) {
  OpenKeys();
  ClickKey(5);
  Close();
  for (bool reload : {false, true}) {
    SCOPED_TRACE(reload ? "reloaded" : "reopened");
    if (reload) {
      Reload();
      if (!Holds("inv_keybunch")) Give("keybunch");
    }
    Open("keybunch");
    EXPECT_DOUBLE_EQ(S().Get(Key(5), plat::Prop::ScaleX), 1.1);
    EXPECT_EQ(Alpha("spr_complex_keybunch_key_select_5"), 1);
    EXPECT_EQ(Alpha("spr_complex_keybunch_key_shadow_5"), 0);
    EXPECT_EQ(Alpha("spr_complex_keybunch_key_shadow_6"), 0);
    if (!reload) Close();
  }
  ClickKey(7);
  EXPECT_FALSE(S().InputOn(Key(5)));
  EXPECT_FALSE(S().InputOn(Key(7)));
}

// Four matches in any order win: key 4 stays and becomes the take; before
// the win it takes no click. Shadow 10 belongs to key 9 alone and never
// fades at its selection.
TEST_F(Inv4Keys, FourMatchesWinAndTheCageKeyIsTaken) {
  OpenKeys();
  ClearSounds();
  ASSERT_TRUE(H().Click(Key(4)));
  H().Advance(1);
  EXPECT_EQ(Sounds(), std::vector<std::string>{});
  EXPECT_FALSE(Locked());
  ClickKey(9);
  EXPECT_EQ(Alpha("spr_complex_keybunch_key_shadow_10"), 1);
  EXPECT_EQ(Alpha("spr_complex_keybunch_key_shadow_9"), 0);
  ClickKey(2);
  for (auto [a, b] : {std::pair{8, 6}, std::pair{1, 3}}) {
    ClickKey(a);
    ClickKey(b);
    EXPECT_FALSE(Done("win_keybunch"));
  }
  ClickKey(7);
  ClickKey(5);
  EXPECT_TRUE(Done("win_keybunch"));
  EXPECT_EQ(OnRing(), std::vector<int>{4});
  EXPECT_TRUE(S().Active("gfx_complex_keybunch_cagekey"));
  ClearSounds();
  ASSERT_TRUE(H().Click(Key(4)));
  H().Advance(1);
  EXPECT_TRUE(Done("get_cagekey"));
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(Played(kGetSound), 1);
  EXPECT_TRUE(Holds("inv_cagekey"));
  EXPECT_FALSE(Holds("inv_keybunch"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// The view, opened after a reload of a won puzzle, binds the cage key again.
TEST_F(Inv4Keys, AWonPuzzleIsRebuiltAtItsOpening) {
  LoadWith({"get_keybunch", "win_keybunch"});
  Give("keybunch");
  Open("keybunch");
  EXPECT_TRUE(S().Active("gfx_complex_keybunch_cagekey"));
  ASSERT_TRUE(H().Click(Key(4)));
  H().Advance(1);
  EXPECT_TRUE(Done("get_cagekey"));
}

// A saved board that does not fit starts the puzzle over with one log line;
// one whose pairs are all gone but not yet won wins at the opening.
TEST_F(Inv4Keys, DamagedStates) {
  struct Case {
    std::string name;
    Value state;
    bool restarts, wins;
  };
  const Value t = true, f = false;
  const std::vector<Case> cases = {
      {"not a record", Value("keys"), true, false},
      {"eight keys", Value{{"keys", {t, t, t, t, t, t, t, t}}, {"selected_key", {0, 0}}}, true, false},
      {"a pair half gone", Value{{"keys", {f, t, t, t, t, t, t, t, t}}, {"selected_key", {0, 0}}}, true, false},
      {"the cage key gone", Value{{"keys", {t, t, t, f, t, t, t, t, t}}, {"selected_key", {0, 0}}}, true, false},
      {"a selection off the ring", Value{{"keys", {f, t, f, t, t, t, t, t, t}}, {"selected_key", {1, 1}}}, true,
       false},
      {"a selection with another pair's number", Value{{"keys", {t, t, t, t, t, t, t, t, t}}, {"selected_key", {5, 1}}},
       true, false},
      {"a fair selection", Value{{"keys", {t, t, t, t, t, t, t, t, t}}, {"selected_key", {5, 3}}}, false, false},
      {"every pair gone", Value{{"keys", {f, f, f, t, f, f, f, f, f}}, {"selected_key", {0, 0}}}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh({"get_keybunch"});
    F().Run([&] { game::progress::RecordInUse(P(), "win_keybunch")["state"] = c.state; });
    Reload();
    if (!Holds("inv_keybunch")) Give("keybunch");
    const int before = Logged("the key bunch starts over");
    Open("keybunch");
    EXPECT_EQ(Logged("the key bunch starts over") - before, c.restarts ? 1 : 0);
    EXPECT_EQ(Done("win_keybunch"), c.wins);
    if (c.restarts) {
      EXPECT_EQ(plat::Member(Record(), "state"), game::keybunch::Write(game::keybunch::Board{}));
      EXPECT_EQ(OnRing().size(), 9u);
    }
    Close();
  }
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// The player's words for the key bunch: the keys on the ring and where, the selection.
TEST_F(Inv4Keys, TheRingInWords) {
  OpenKeys();
  ClickKey(1);
  ClickKey(3);
  ClickKey(6);
  const std::vector<std::string> words = Inv().ViewItemState("inv_complex_keybunch");
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0].find("key 1 "), std::string::npos);
  EXPECT_NE(words[0].find("key 2 with a square bow at "), std::string::npos);
  EXPECT_NE(words[0].find("key 4 (the cage key, it pairs with none) at "), std::string::npos);
  EXPECT_EQ(words[1], "selected: key 6, click its pair");
}

// The eye pairs the keys by their bows; the words must let a reader do the
// same: the two keys of each pair share a bow no other pair has.
TEST_F(Inv4Keys, ThePairsShareTheirBowInWords) {
  OpenKeys();
  const std::string ring = Inv().ViewItemState("inv_complex_keybunch").at(0);
  auto bow = [&](int key) {
    const std::string head = "key " + std::to_string(key) + " with a ";
    const auto at = ring.find(head);
    if (at == std::string::npos) return std::string();
    const auto from = at + head.size();
    return ring.substr(from, ring.find(" bow", from) - from);
  };
  const std::pair<int, int> pairs[] = {{1, 3}, {2, 9}, {5, 7}, {6, 8}};
  std::set<std::string> seen;
  for (const auto& [a, b] : pairs) {
    EXPECT_FALSE(bow(a).empty()) << a;
    EXPECT_EQ(bow(a), bow(b)) << a << "-" << b;
    EXPECT_TRUE(seen.insert(bow(a)).second) << a << " shares its bow with another pair";
  }
  EXPECT_EQ(bow(4), "") << "the cage key pairs with none";
}

}  // namespace

namespace {

// The hint in the open key bunch points at the two keys of the lowest pair
// left, first one key and then its partner, and follows the pairs taken.
TEST_F(Inv4Keys, TheHintPointsAtBothKeysOfThePair) {
  OpenKeys();
  auto pointed = [&] {
    Value out;
    EXPECT_TRUE(P().modules().Call("common_impl", "ViewHint", Value::array(), &out));
    return out;
  };
  const std::vector<std::pair<std::vector<int>, std::pair<int, int>>> cases = {{{}, {1, 3}}, {{1, 3}, {2, 9}}};
  for (const auto& [clicks, pair] : cases) {
    for (int k : clicks) ClickKey(k);
    F().Run([&] { Core().ButtonHint_Click(true); });
    H().Advance(0.3);
    const Value seen = pointed();
    SCOPED_TRACE(plat::DumpSafe(seen));
    bool first = false, second = false;
    for (const Value& p : seen) {
      if (plat::Str(plat::At(p, 0)) == Key(pair.first)) first = true;
      if (plat::Str(plat::At(p, 0)) == Key(pair.second)) second = true;
    }
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    H().Advance(10);
  }
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

}  // namespace

namespace {

// A saved game replays the sharp stone's take and then its uses in the
// chapter's order: it is back in the bar after one use, gone after both.
TEST_F(Inv4Views, TheSharpStoneAfterAReloadWithOneOrBothUses) {
  struct Case {
    std::vector<std::string> done;
    bool held;
  };
  const std::vector<Case> cases = {
      {{"get_sharpstone", "use_sharpstonetravelersbag"}, true},
      {{"get_sharpstone", "use_sharpstonedirtytorch"}, true},
      {{"get_sharpstone", "use_sharpstonetravelersbag", "use_sharpstonedirtytorch"}, false},
  };
  Fresh({});
  // The stone comes back with its take in the rift's cave, replayed before the uses.
  if (!P().modules().IsLoaded("mg_trollrift")) GTEST_SKIP() << "the troll's rift is not in this build";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.done.back());
    Fresh(c.done);
    EXPECT_EQ(Holds("inv_sharpstone"), c.held);
  }
}

}  // namespace

namespace {

// Every step of the three views has its hint record: in the holder, in the
// item's view, opened by the item in the bar.
TEST_F(Inv4Views, HintRecords) {
  LoadWith({});
  const std::vector<HintRow> rows = {
      {"get_sculptorsset", "travelersbag", "get", "obj_complex_travelersbag_sculptorsset", ""},
      {"use_sharpstonetravelersbag", "travelersbag", "use", std::string(inv4test::kBagPlace), "inv_sharpstone"},
      {"clk_dirtytorchopen", "dirtytorch", "click", "obj_complex_dirtytorch_clk_dirtytorchopen", ""},
      {"use_sharpstonedirtytorch", "dirtytorch", "use", std::string(inv4test::kSharpPlace), "inv_sharpstone"},
      {"use_firestone", "dirtytorch", "use", std::string(inv4test::kFlintPlace), "inv_firestone"},
      {"get_lvl4torch", "dirtytorch", "get", "obj_complex_dirtytorch_lvl4torch", ""},
      {"get_cagekey", "keybunch", "get", Key(4), ""},
      {"win_keybunch", "keybunch", "use", Key(3), Key(1)},
  };
  for (const HintRow& r : rows) ExpectHintRecord(r);
}

}  // namespace

namespace {

// The inventory holds the hint records of every take, use and click of its
// thirteen views and the key bunch's win, each in the holder under its own
// item's view; the wrench's step in the dog case is the ward's record.
TEST_F(Inv4Views, EveryViewsStepHasItsRecord) {
  LoadWith({});
  const std::vector<std::string> takes = {
      "get_sculptorsset", "get_lvl4torch",  "get_cagekey",       "get_charitypicture", "get_lvl4button",
      "get_syringewithneedle", "get_volunteersign", "get_selfmadepen", "get_homekeys", "get_nursekeys",
      "get_devilfigurine", "get_shipmodel", "get_lvl4clockhands", "get_lvl4bolt1", "get_dogname", "get_dogcage"};
  const std::vector<std::string> uses = {
      "use_sharpstonetravelersbag", "use_sharpstonedirtytorch", "use_firestone", "use_yellowthread", "use_needle",
      "use_pliers", "use_shellpart", "use_lvl4wings", "use_horns", "use_clawedpaw", "use_sails", "use_fishingline",
      "use_figurehead", "use_newspaperpiece", "use_tape", "use_longrod", "use_lvl4bolt", "use_sophiaspullover",
      "use_bone", "use_dogname"};
  const std::vector<std::string> clicks = {"clk_openpackage", "clk_removeneedlecover", "clk_putneedleontosyringe",
                                           "clk_dirtytorchopen"};
  std::map<std::string, std::string> want;
  for (const auto& n : takes) want[n] = "get";
  for (const auto& n : uses) want[n] = "use";
  for (const auto& n : clicks) want[n] = "click";
  want["win_keybunch"] = "use";
  // The wrench's step in the dog case: the ward writes its record.
  want["use_wrenchdogcase"] = "use";
  ASSERT_EQ(want.size(), 42u);
  std::map<std::string, std::string> got;
  for (const auto& [name, h] : game::HubsOf(P())->game.hint) {
    if (h.room != "int_complex_inv") continue;
    got[name] = h.type;
    EXPECT_TRUE(h.zz && h.zz->starts_with("inv_complex_")) << name;
    EXPECT_EQ(h.zz_gate.value_or(""), "inv_" + h.zz.value_or("").substr(std::string("inv_complex_").size())) << name;
  }
  EXPECT_EQ(got, want);
}

}  // namespace

namespace {

// The lighting's course: the tools fade out over 0.3 s, then the flint
// strikes and the fire and the sparkle come up from 1.8 s to 2 s after it;
// input comes back with the lighting clip's end.
TEST_F(Inv4Views, TheLightingsTimings) {
  LoadWith({"get_travelersbag", "use_sharpstonetravelersbag", "get_sculptorsset", "clk_dirtytorchopen",
            "use_sharpstonedirtytorch"});
  Give("dirtytorch");
  GiveFlint();
  Open("dirtytorch");
  ClearSounds();
  ASSERT_TRUE(H().Drag("inv_firestone", std::string(inv4test::kFlintPlace)));
  H().Advance(0.15);
  EXPECT_GT(Alpha("obj_complex_dirtytorch_tools"), 0);
  EXPECT_LT(Alpha("obj_complex_dirtytorch_tools"), 1);
  EXPECT_EQ(Played(kFlint), 0);
  H().Advance(0.2);  // the flint struck at 0.3 s: 0.05 s into the lighting
  EXPECT_EQ(Played(kFlint), 1);
  H().Advance(1.7);  // 1.75 s into the lighting
  EXPECT_EQ(Alpha("fx_complex_dirtytorch_fire"), 0);
  EXPECT_EQ(Alpha("gfx_complex_dirtytorch_lvl4torch"), 0);
  H().Advance(0.3);  // 2.05 s
  EXPECT_EQ(Alpha("fx_complex_dirtytorch_fire"), 1);
  EXPECT_EQ(Alpha("gfx_complex_dirtytorch_lvl4torch"), 1);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Done("use_firestone"));
  H().Advance(2.1);  // past the lighting clip's 4 s
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Done("use_firestone"));
  EXPECT_TRUE(S().InputOn("obj_complex_dirtytorch_lvl4torch"));
}

}  // namespace

namespace {

// The key bunch pressed while another view is shown only closes that view
// (its close function hands out what is ready); a second press opens it.
TEST_F(Inv4Keys, APressWhileAnotherViewIsShownOnlyClosesIt) {
  Fresh({"get_keybunch", "get_travelersbag", "use_sharpstonetravelersbag"});
  Give("keybunch");
  Give("travelersbag");
  Open("travelersbag");
  ASSERT_TRUE(H().Press("inv_keybunch"));
  H().Advance(1);
  EXPECT_EQ(Shown(), "");
  EXPECT_TRUE(Done("get_sculptorsset"));
  Open("keybunch");
  EXPECT_EQ(OnRing().size(), 9u);
}

}  // namespace
