// The card index's code lock in the service room: the wheels turn forward
// one symbol a click and stop at their right one, the hint follows the first
// wrong wheel, the code opens the lower drawer and keeps the close-up open,
// the wheels are saved and a saved state that cannot be read starts over;
// before the matches nothing is drawn or tested.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "serviceroom_fixture.h"

namespace {

using game::card_index;
using level4test::ServiceRoomDriver;
using plat::Value;

constexpr std::string_view kCards = "zz_cardindex";
constexpr std::string_view kWinSound = "assets/levels/level4/rm_serviceroom/audio/aud_opn_safe4";
constexpr std::array<int, 3> kSymbols = {3, 3, 6};

Value Of(std::array<int, 3> w) { return Value::array({w[0], w[1], w[2]}); }

class CardIndex : public ServiceRoomDriver {
 public:
  // Lit by the matches, the wheels saved as `w`, the close-up open.
  void Lit(std::array<int, 3> w, std::vector<std::string> done = {}) {
    done.push_back("use_matches");
    In(done);
    SaveWheels(Of(w));
    Reload();
    Open(kCards);
  }
  std::string HintPlace() { return F().Hubs().game.hint.at("win_cardindex").use_place.value_or(""); }
  // The symbol each wheel shows, 0 when none or more than one is.
  std::array<int, 3> Shows() {
    std::array<int, 3> out{};
    for (int i = 1; i <= 3; ++i) {
      int seen = 0, n = 0;
      for (int j = 1; j <= kSymbols[static_cast<std::size_t>(i - 1)]; ++j)
        if (Alpha(card_index::Symbol(i, j)) > 0.99) {
          seen = j;
          ++n;
        }
      out[static_cast<std::size_t>(i - 1)] = n == 1 ? seen : 0;
    }
    return out;
  }
  // A wheel clicked as the player does; one that takes no clicks is called
  // directly, as a stray call would reach it.
  void Turn(int wheel) {
    const std::string area = card_index::ClickArea(wheel);
    if (TakesInput(area))
      ASSERT_TRUE(H().Click(area));
    else
      F().Run([&] { Room().Card().ClickCode(wheel); });
    H().Advance(0.35);
  }
};

class CardIndexTest : public ::testing::Test, public CardIndex {};

struct WheelCase {
  const char* name;
  std::array<int, 3> from;
  int wheel;
  std::array<int, 3> to;
  int hint;  // the wheel the hint points at after the click, 0 won
};

class CardIndexWheels : public ::testing::TestWithParam<WheelCase>, public CardIndex {};

TEST_P(CardIndexWheels, AClickTurnsOneWheelForwardUntilItsRightSymbol) {
  const WheelCase& c = GetParam();
  Lit(c.from);
  ASSERT_EQ(Shows(), c.from);
  ClearSounds();
  Turn(c.wheel);
  EXPECT_EQ(Wheels(), Of(c.to));
  EXPECT_EQ(Shows(), c.to);
  EXPECT_EQ(Played("assets/levels/level2/rm_clothesroom/audio/aud_xx_button_lock"), c.from != c.to);
  H().Advance(1);
  EXPECT_FALSE(Locked());
  if (c.hint == 0) {
    EXPECT_TRUE(Done("win_cardindex"));
  } else {
    EXPECT_FALSE(Done("win_cardindex"));
    EXPECT_EQ(HintPlace(), card_index::ClickArea(c.hint));
  }
  for (int i = 1; i <= 3 && c.hint != 0; ++i)
    EXPECT_EQ(TakesInput(card_index::ClickArea(i)), c.to[static_cast<std::size_t>(i - 1)] != kSymbols[static_cast<std::size_t>(i - 1)])
        << "wheel " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CardIndexWheels,
    ::testing::Values(WheelCase{"FirstClick", {1, 1, 1}, 1, {2, 1, 1}, 1},
                      WheelCase{"WheelOneRightHintMovesOn", {2, 1, 1}, 1, {3, 1, 1}, 2},
                      WheelCase{"ARightWheelTakesNoClick", {3, 1, 1}, 1, {3, 1, 1}, 2},
                      WheelCase{"NoWrapAroundOnTheLongWheel", {1, 1, 6}, 3, {1, 1, 6}, 1},
                      WheelCase{"TheLongWheelsLastSymbol", {3, 1, 5}, 3, {3, 1, 6}, 2},
                      WheelCase{"TheLastRightWheelWins", {3, 3, 5}, 3, {3, 3, 6}, 0}),
    [](const ::testing::TestParamInfo<WheelCase>& i) { return i.param.name; });

class CardIndexOrders : public ::testing::TestWithParam<std::string>, public CardIndex {};

// 2, 2 and 5 clicks in any order: the last one opens the drawer after the
// 0.3 s turn and the 0.5 s fade; the close-up stays open, the hint button
// stays and no minigame button shows.
TEST_P(CardIndexOrders, TheCodeOpensTheLowerDrawer) {
  Lit({1, 1, 1});
  EXPECT_FALSE(MinigameShown());
  const std::string& order = GetParam();
  for (std::size_t k = 0; k + 1 < order.size(); ++k) Turn(order[k] - '0');
  EXPECT_FALSE(Done("win_cardindex"));
  ClearSounds();
  ASSERT_TRUE(H().Click(card_index::ClickArea(order.back() - '0')));
  H().Advance(0.35);
  EXPECT_TRUE(Done("win_cardindex")) << "marked before the drawer moves";
  EXPECT_TRUE(Played(kWinSound));
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(TakesInput("spr_cardindex_knittingneedles"));
  H().Advance(0.6);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(F().CloseUp(), kCards);
  EXPECT_TRUE(Gone("obj_cardindex_code"));
  EXPECT_TRUE(Gone("anm_cardindex_drawer2_touch"));
  EXPECT_TRUE(TakesInput("obj_cardindex_box_2_open"));
  EXPECT_TRUE(TakesInput("spr_cardindex_knittingneedles"));
  EXPECT_TRUE(Shown("spr_serviceroom_card_box_2"));
  EXPECT_FALSE(MinigameShown());
  EXPECT_TRUE(S().Visible("int_button_hint"));

  Reload();
  Open(kCards);
  EXPECT_TRUE(Gone("obj_cardindex_code"));
  EXPECT_TRUE(TakesInput("spr_cardindex_knittingneedles"));
  EXPECT_TRUE(Gone("spr_serviceroom_card_box_2_code"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(AnyOrder, CardIndexOrders,
                         ::testing::Values("112233333", "333331122", "132313233", "223333311"),
                         [](const ::testing::TestParamInfo<std::string>& i) { return "Order" + i.param; });

// Left at 3, 2, 1 the wheels come back as they were, after a room change
// and after a chapter load; the hint names wheel 1 after the load until the
// close-up's opening tests the wheels.
TEST_F(CardIndexTest, TheWheelsAreKeptOverALeaveAndAReload) {
  Lit({1, 1, 1});
  Turn(1);
  Turn(1);
  Turn(2);
  Close();
  Open(kCards);
  EXPECT_EQ(Shows(), (std::array<int, 3>{3, 2, 1}));
  EXPECT_FALSE(TakesInput(card_index::ClickArea(1)));
  EXPECT_EQ(HintPlace(), card_index::ClickArea(2));
  Reload();
  EXPECT_EQ(Wheels(), Of({3, 2, 1}));
  EXPECT_EQ(HintPlace(), card_index::ClickArea(1));
  Open(kCards);
  EXPECT_EQ(Shows(), (std::array<int, 3>{3, 2, 1}));
  EXPECT_FALSE(TakesInput(card_index::ClickArea(1)));
  EXPECT_TRUE(TakesInput(card_index::ClickArea(2)));
  EXPECT_EQ(HintPlace(), card_index::ClickArea(2));
}

// Before the matches the lock shows the scene's own first symbols, tests
// nothing and takes no clicks; the lower drawer only says it is locked.
TEST_F(CardIndexTest, NothingIsDrawnBeforeTheMatches) {
  In({});
  SaveWheels(Of({3, 2, 1}));
  Reload();
  Open(kCards);
  EXPECT_EQ(Shows(), (std::array<int, 3>{1, 1, 1}));
  EXPECT_FALSE(TakesInput(card_index::ClickArea(1)));
  EXPECT_EQ(HintPlace(), card_index::ClickArea(1));
  EXPECT_FALSE(Done("win_cardindex"));
  ClearSounds();
  ASSERT_TRUE(H().Click("obj_cardindex_drawer2_touch"));
  H().Advance(0.1);
  EXPECT_EQ(Caption(), Text("bbt_cardindex_need_code"));
  EXPECT_TRUE(Played("assets/levels/level2/ho_medical/audio/aud_opn_box"));
  Settle();
  EXPECT_FALSE(Locked());
  EXPECT_EQ(S().GetPos("obj_cardindex_code").x, 0) << "the jolted lock is back";
  EXPECT_TRUE(Room().ViewState().empty());
}

// All three right but not won (a game left in the last turn): the opening wins.
TEST_F(CardIndexTest, AllRightButNotWonWinsAtTheOpening) {
  Lit({3, 3, 6});
  H().Advance(0.7);
  EXPECT_TRUE(Done("win_cardindex"));
  EXPECT_TRUE(TakesInput("spr_cardindex_knittingneedles"));
  EXPECT_EQ(F().CloseUp(), kCards);
  EXPECT_FALSE(Locked());
}

// A saved state the lock cannot have starts over, with one log line.
TEST_F(CardIndexTest, AnUnreadableSavedStateStartsOver) {
  const std::vector<Value> bad = {Value::array({4, 1, 1}), Value::array({1, 1, 7}), Value::array({0, 1, 1}),
                                  Value::array({1, 1}), Value::array({1, 1, 1.5}), Value("111")};
  for (const Value& state : bad) {
    SCOPED_TRACE(state.dump());
    In({"use_matches"});
    SaveWheels(state);
    P().trace().Clear();
    Reload();
    EXPECT_EQ(Wheels(), Of({1, 1, 1}));
    EXPECT_TRUE(H().TraceHas("[cardindex] unreadable state")) << "one log line";
    Open(kCards);
    EXPECT_EQ(Shows(), (std::array<int, 3>{1, 1, 1}));
  }
}

// The view tells in words the symbol each wheel shows and whether it still turns.
TEST_F(CardIndexTest, TheViewTellsTheWheels) {
  Lit({3, 2, 1});
  const std::vector<std::string> lines = Room().ViewState();
  ASSERT_EQ(lines.size(), 4u) << ::testing::PrintToString(lines);
  SCOPED_TRACE(::testing::PrintToString(lines));
  EXPECT_NE(lines[1].find("wheel 1: it shows a sun (symbol 3 of 3), and it turns no further"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("wheel 2 at "), std::string::npos) << lines[2];
  EXPECT_NE(lines[2].find(": it shows a moon (symbol 2 of 3)"), std::string::npos) << lines[2];
  EXPECT_EQ(lines[2].find("no further"), std::string::npos) << lines[2];
  EXPECT_NE(lines[3].find(": it shows a leaf (symbol 1 of 6)"), std::string::npos) << lines[3];
  EXPECT_NE(LookText().find("wheel 2"), std::string::npos);
  Close();
  EXPECT_TRUE(Room().ViewState().empty());
}

}  // namespace
