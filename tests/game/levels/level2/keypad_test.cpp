// The medical cart's keypad played through its keys: the code opens the
// safe, a wrong digit at each position blinks and clears the entry, the
// entry and the hint's key over leaving and a reload, a complete entry
// saved before the safe opened, a saved entry play cannot leave, and no key
// before the dust.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cart_driver.h"

namespace {

using plat::Value;

constexpr std::string_view kClickSound = "aud_xx_clk_button1";
constexpr std::string_view kErrorSound = "aud_clk_error_button";
constexpr std::string_view kOpenSound = "aud_opn_safe";

std::string Key(int k) { return "obj_medicalcart_game_butt_" + std::to_string(k); }

class Keypad : public cart::Driver {
 public:
  // In the open close-up with the keypad dusted and input free.
  void AtTheKeypad(const std::vector<std::string>& done = {}) {
    std::vector<std::string> steps = cart::kDusted;
    steps.insert(steps.end(), done.begin(), done.end());
    LoadWith(steps);
    OpenCart();
    ASSERT_TRUE(Settle());
  }
  Value Empty() { return Value::array({1, Value::array({0, 0, 0})}); }
};

TEST(Keypad, FiveThreeEightOpensTheSafe) {
  Keypad k;
  k.AtTheKeypad();
  EXPECT_EQ(k.HintKey(), Key(5));
  EXPECT_EQ(k.Display(), "___");
  k.ClearSounds();
  k.Type(5);
  EXPECT_EQ(k.Display(), "__5");
  EXPECT_EQ(k.HintKey(), Key(3));
  k.Type(3);
  EXPECT_EQ(k.Display(), "_53");
  EXPECT_EQ(k.HintKey(), Key(8));

  ASSERT_TRUE(k.Press(8));
  EXPECT_TRUE(k.Locked());
  k.H().Advance(0.4);
  EXPECT_EQ(k.Display(), "538");
  EXPECT_EQ(k.Saved(), (Value::array({4, Value::array({5, 3, 8})})));
  // The display holds for a second, then fades out by 1.5 s.
  k.H().Advance(0.8);
  EXPECT_EQ(k.Alpha(game::medicalcart_view::kCode), 1);
  EXPECT_FALSE(k.Done(cart::kRecord));
  k.H().Advance(0.7);
  EXPECT_EQ(k.Alpha(game::medicalcart_view::kCode), 0);
  EXPECT_TRUE(k.Done(cart::kRecord)) << "marked as the safe starts to open";
  EXPECT_TRUE(k.Locked());
  ASSERT_TRUE(k.Settle(2));
  EXPECT_EQ(k.Plays(kClickSound), 3);
  EXPECT_EQ(k.Plays(kErrorSound), 0);
  EXPECT_EQ(k.Plays(kOpenSound), 1);
  EXPECT_EQ(k.Alpha("spr_medicalcart_safe_open"), 1);
  EXPECT_FALSE(k.S().Exists(game::medicalcart_view::kGame));
  EXPECT_FALSE(k.S().Exists("anm_medicalcart_safe_touch"));
  EXPECT_TRUE(k.TakesClick("spr_medicalcart_magicpage5"));
  EXPECT_EQ(k.CloseUp(), cart::kZz) << "the close-up stays open";
  EXPECT_TRUE(k.P().trace().Seams().empty()) << k.P().trace().Seams().front();

  // The open safe after a load, and the page still in it.
  k.Reload();
  EXPECT_FALSE(k.S().Exists("spr_corridor_medcart_safe_door_1"));
  EXPECT_TRUE(k.S().Visible("spr_corridor_medcart_safe_door_2"));
  k.OpenCart();
  EXPECT_FALSE(k.S().Exists(game::medicalcart_view::kGame));
  EXPECT_TRUE(k.TakesClick("spr_medicalcart_magicpage5"));
}

// A wrong key at each position: the error sound at once, the digit fades
// in, the record is cleared, the display blinks for 1.5 s and empties, and
// the next right digit is the code's first again.
TEST(Keypad, AWrongDigitAtEachPositionBlinksAndClearsTheEntry) {
  struct Case {
    std::vector<int> right;
    int wrong;
    std::string shown;
  };
  const std::vector<Case> cases = {{{}, 7, "__7"}, {{}, 0, "__0"}, {{5}, 2, "_52"}, {{5, 3}, 7, "537"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    Keypad k;
    k.AtTheKeypad();
    for (int key : c.right) k.Type(key);
    k.ClearSounds();
    ASSERT_TRUE(k.Press(c.wrong));
    EXPECT_EQ(k.Plays(kErrorSound), 1);
    EXPECT_EQ(k.Plays(kClickSound), 0);
    k.H().Advance(0.35);
    EXPECT_EQ(k.Display(), c.shown);
    EXPECT_EQ(k.Saved(), k.Empty()) << "cleared at once";
    EXPECT_EQ(k.HintKey(), Key(5));
    // The blink, locked.
    k.H().Advance(0.2);
    EXPECT_LT(k.Alpha(game::medicalcart_view::kCode), 1);
    EXPECT_TRUE(k.Locked());
    ASSERT_TRUE(k.Settle(2));
    EXPECT_EQ(k.Display(), "___");
    EXPECT_EQ(k.Alpha(game::medicalcart_view::kCode), 1);
    EXPECT_FALSE(k.Done(cart::kRecord));
    k.Type(5);
    EXPECT_EQ(k.Display(), "__5");
    EXPECT_EQ(k.HintKey(), Key(3));
  }
}

TEST(Keypad, TheEntryAndTheHintStayOverLeavingAndAReload) {
  Keypad k;
  k.AtTheKeypad();
  k.Type(5);
  k.Close();
  k.OpenCart();
  ASSERT_TRUE(k.Settle());
  EXPECT_EQ(k.Display(), "__5");
  EXPECT_EQ(k.HintKey(), Key(3));
  k.Type(3);
  // A new load starts the hint from the code's first key; the opening aims it again.
  k.Reload();
  EXPECT_EQ(k.HintKey(), Key(5));
  k.OpenCart();
  ASSERT_TRUE(k.Settle());
  EXPECT_EQ(k.Display(), "_53");
  EXPECT_EQ(k.HintKey(), Key(8));
  k.Type(8);
  EXPECT_TRUE(k.Done(cart::kRecord));
}

// The hint button at the dusted keypad points at the next key, also while
// the heart amulet's drawer below still waits for an amulet not found yet:
// that drawer is the chapter's later step, not the one that holds the
// keypad back.
TEST(Keypad, TheHintButtonPointsAtTheNextKey) {
  std::vector<std::string> story = level2test::Story("win_medicalcart");
  std::erase_if(story, [](const std::string& n) {
    return n == "get_heartamulet" || n == "use_heartamulet" || n == "get_windowhandle";
  });
  Keypad k;
  k.LoadWith(story);
  k.OpenCart();
  ASSERT_TRUE(k.Settle());
  k.Type(5);
  k.Type(3);
  k.F().Run([&] { k.Core().ButtonHint_Click(true); });
  k.H().Advance(0.3);
  constexpr std::string_view kGlow = "fx_hint_place_zz_medicalcart_2";
  ASSERT_TRUE(k.S().Exists(kGlow)) << "the hint points nowhere in the cart";
  const plat::Point at = k.S().ToField(kGlow), want = k.S().ToField(Key(8));
  EXPECT_NEAR(at.x, want.x, 0.5);
  EXPECT_NEAR(at.y, want.y, 0.5);
}

// Saved between the last press and its test: the opening finishes it.
TEST(Keypad, AnEntrySavedBeforeItsTestIsFinishedAtTheNextOpening) {
  struct Case {
    Value state;
    bool opens;
  };
  const std::vector<Case> cases = {{Value::array({4, Value::array({5, 3, 8})}), true},
                                   {Value::array({3, Value::array({5, 9, 0})}), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::DumpSafe(c.state));
    Keypad k;
    k.LoadWith(cart::kDusted);
    k.Save(c.state);
    k.Reload();
    k.ClearSounds();
    k.OpenCart();
    EXPECT_TRUE(k.Locked());
    ASSERT_TRUE(k.Settle(4));
    EXPECT_EQ(k.Done(cart::kRecord), c.opens);
    EXPECT_EQ(k.Played(kOpenSound), c.opens);
    if (!c.opens) {
      EXPECT_EQ(k.Saved(), k.Empty());
      EXPECT_EQ(k.Display(), "___");
      EXPECT_EQ(k.HintKey(), Key(5));
    }
  }
}

TEST(Keypad, ASavedEntryPlayCannotLeaveStartsEmptyWithALogLine) {
  Keypad k;
  k.LoadWith(cart::kDusted);
  k.Save(Value::array({3, Value::array({7, 3, 0})}));
  k.Reload();
  EXPECT_TRUE(k.H().TraceHas("[medicalcart] the saved entry cannot be read"));
  EXPECT_EQ(k.Saved(), k.Empty());
  k.OpenCart();
  ASSERT_TRUE(k.Settle());
  EXPECT_EQ(k.Display(), "___");
}

// Until the powder and the brush are both on it, the keypad takes no click
// and an opening leaves the entry alone.
TEST(Keypad, NoKeyTakesAClickBeforeTheDust) {
  Keypad k;
  k.LoadWith({"get_powder", "use_powder"});
  k.OpenCart();
  ASSERT_TRUE(k.Settle());
  for (int key = 0; key <= 9; ++key) EXPECT_FALSE(k.TakesClick(Key(key))) << key;
  EXPECT_EQ(k.Saved(), k.Empty());
}

}  // namespace

namespace {

// What `look` reads of the keypad: the dusted keys without their order and
// the entry as it stands, nothing before the dust or once the safe is open.
TEST(Keypad, ItsStateLinesTellTheDustedKeysAndTheEntry) {
  const auto look = [](Keypad& k) {
    plat::Value lines;
    std::vector<std::string> out;
    k.F().Run([&] { k.P().modules().Call(cart::kRoom, "ViewState", plat::Value::array(), &lines); });
    for (const plat::Value& l : lines) out.push_back(l.get<std::string>());
    return out;
  };
  const std::string keys = "safe keypad: the powder shows fingerprints on the keys 3, 5 and 8";
  const std::string rule = " (3 digits open the safe; a wrong digit clears the entry)";
  {
    Keypad before;
    before.LoadWith({});
    before.OpenCart();
    ASSERT_TRUE(before.Settle());
    EXPECT_TRUE(look(before).empty()) << "no dust, no keypad to play";
  }
  Keypad k;
  k.AtTheKeypad();
  EXPECT_EQ(look(k), (std::vector<std::string>{keys, "entered: nothing" + rule}));
  k.Type(5);
  k.Type(3);
  EXPECT_EQ(look(k), (std::vector<std::string>{keys, "entered: 5 3" + rule}));
  k.Type(4);
  EXPECT_EQ(look(k), (std::vector<std::string>{keys, "entered: nothing" + rule})) << "the wrong 4 cleared it";
  k.Close();
  EXPECT_TRUE(look(k).empty()) << "the close-up is shut";
  k.OpenCart();
  ASSERT_TRUE(k.Settle());
  for (int d : {5, 3, 8}) k.Type(d);
  ASSERT_TRUE(k.Settle(3));
  EXPECT_TRUE(k.Done(cart::kRecord));
  EXPECT_TRUE(look(k).empty()) << "the safe is open";
}

}  // namespace
