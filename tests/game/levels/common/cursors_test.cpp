// The standard cursors, the hover fade of the system dialogs' controls, the
// click of every dialog button and the options dialog's credits button.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "game/levels/common/common_impl.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"
#include "harness/cursor_table.h"
#include "platform/cursors.h"
#include "platform/sound.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using plat::Value;

constexpr std::string_view kClick = "assets/levels/common/audio/aud_menu_clk";

// The test chapter with the real gameplay core and the window stack.
class CoreDialogs : public ::testing::Test {
 protected:
  // The dialogs under test belong to the menu's scene data, hence the fixture option that brings
  // the menu along.
  CoreDialogs() : f_(testchapter::Options{.with_menu = true}) {}

  void SetUp() override {
    H().Start("testchapter");
    H().Advance(1);
    // The window widget is added once the level runs; Stack reads the int_window module, and the
    // dialogs opened by the tests appear there.
    Run([&] { P().modules().Get<game::interface>("interface")->WidgetAdd(game::InterfaceWidget_Window); });
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Platform& P() { return f_.P(); }
  plat::Scene& S() { return P().scene(); }
  game::common& C() { return f_.Common(); }
  game::common_impl& Core() { return *P().modules().Get<game::common_impl>("common_impl"); }
  template <class F>
  void Run(F&& f) {
    f_.Run(std::forward<F>(f));
  }
  // Goes through the module table by operation name, the same route a binding in the scene data
  // names, so a missing or misnamed operation shows up here as well.
  void CallCore(std::string_view op, Value args) {
    Run([&] { P().modules().Call("common_impl", op, args); });
  }
  void Open(std::string_view name, std::optional<std::string> param = std::nullopt) {
    Run([&] { C().DialogWindowShow(name, param); });
    H().Advance(0.4);
  }
  // Time advances whether or not the click hit something. The result tells the caller if it did,
  // and by then the dialog has had 0.4 s to react.
  bool Click(std::string_view name) {
    const bool ok = H().Click(name);
    H().Advance(0.4);
    return ok;
  }
  std::vector<std::string> Stack() { return P().modules().Get<game::int_window>("int_window")->Stack(); }
  double Alpha(std::string_view name) { return S().Get(name, plat::Prop::Alpha); }
  std::string Cursor() { return P().cursors().CurrentName(); }
  // Counts over the whole sound log, which nothing in this fixture clears, so the tests compare
  // running totals and not the clicks since the last check. Matching by the start of the line
  // leaves room for whatever the log adds after the channel.
  int Clicks() {
    const std::string line = "[sound] play " + std::string(kClick) + " on snd";
    int n = 0;
    for (const std::string& l : P().sound().Log()) n += l.starts_with(line) ? 1 : 0;
    return n;
  }

  testchapter::Fixture f_;
};

TEST_F(CoreDialogs, TwelveCursorsInTheirFixedOrderAtEveryStart) {
  const auto& kRows = hoatest::kGameCursors;
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start == 0 ? "first start" : "after a level switch");
    const auto& registered = P().cursors().Registered();
    // Checked with an assert because the loop below indexes registered by the table's rows. A
    // start that added the cursors to those of the previous one would double the size and fail
    // here on the second pass.
    ASSERT_EQ(registered.size(), std::size(kRows));
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
      SCOPED_TRACE(kRows[i].name);
      EXPECT_EQ(registered[i].name, kRows[i].name);
      EXPECT_EQ(registered[i].picture, kRows[i].picture);
      EXPECT_EQ(registered[i].system_cursor, kRows[i].system_cursor);
      // A cursor's number is its place in the registration order, so inserting or swapping one
      // would renumber those after it.
      EXPECT_EQ(P().cursors().Number(kRows[i].name), static_cast<int>(i));
    }
    Run([&] { C().LevelSwitch("testchapter"); });
    H().Advance(1);
  }
}

TEST_F(CoreDialogs, EveryCoreBindingOfTheShellsSceneDataExists) {
  std::ifstream in(H().Assets() / "shared/mod_common.json");
  Value data;
  in >> data;
  int bindings = 0;
  for (const Value& o : data["objects"]) {
    for (const auto& [event, binding] : plat::Member(o, "events").items()) {
      const std::string call = plat::Str(plat::Member(binding, "call"));
      if (!call.starts_with("common_impl:")) continue;
      ++bindings;
      // The prefix common_impl: is 12 characters long, so common_impl:DialogButtonMouseEnter
      // leaves DialogButtonMouseEnter, the name to look up.
      EXPECT_TRUE(Core().Has(call.substr(12))) << plat::Str(o["name"]) << " " << event << ": " << call;
    }
  }
  // Without this, scene data that holds no bindings to the core would pass the loop unchecked.
  EXPECT_GT(bindings, 0);
}

TEST_F(CoreDialogs, AGlowFadesAtOneFullFadePerAnimtimeFromWhereItStands) {
  Open("common", "quit");
  const std::string glow = "spr_dialog_common_button_left_focus";
  // Starting at 0.6 tells a fade of constant speed from one of constant length. At 0.3 s for a
  // full fade the remaining 0.4 takes 0.12 s, so after 0.1 s the glow stands near 0.93, and at
  // 0.15 s it has arrived.
  S().Set(glow, plat::Prop::Alpha, 0.6);
  CallCore("DialogButtonMouseEnter", Value::array({"common", "left"}));
  EXPECT_EQ(Cursor(), "CURSOR_HAND");
  H().Advance(0.1);
  EXPECT_NEAR(Alpha(glow), 0.6 + 0.4 * 0.1 / 0.12, 0.02) << "0.4 of a fade takes 0.12 s";
  H().Advance(0.05);
  EXPECT_DOUBLE_EQ(Alpha(glow), 1);

  CallCore("DialogButtonMouseLeave", Value::array({"common", "left"}));
  EXPECT_EQ(Cursor(), "CURSOR_DEFAULT");
  // From 1 the fade out needs the full 0.3 s: about 0.17 is left after 0.25 s, and nothing after
  // 0.35 s.
  H().Advance(0.25);
  EXPECT_NEAR(Alpha(glow), 1 - 0.25 / 0.3, 0.02) << "a whole fade out takes 0.3 s";
  H().Advance(0.1);
  EXPECT_DOUBLE_EQ(Alpha(glow), 0);
}

TEST_F(CoreDialogs, AQuickLeaveTurnsTheGlowBackFromWhereItStands) {
  Open("options", "game");
  const std::string glow = "spr_dialog_options_button_right_focus";
  CallCore("DialogButtonMouseEnter", Value::array({"options", "right"}));
  H().Advance(0.15);
  // The value reached is kept and later sums start from it, so a small deviation in the fade in
  // does not add to the tolerance of the fade out.
  const double reached = Alpha(glow);
  EXPECT_NEAR(reached, 0.5, 0.02);
  CallCore("DialogButtonMouseLeave", Value::array({"options", "right"}));
  H().Advance(0.1);
  EXPECT_NEAR(Alpha(glow), reached - 0.1 / 0.3, 0.02);
  // Fading out from about 0.5 takes 0.15 s in all, of which 0.1 s has passed; the extra 0.02 s
  // carries the clock past the end.
  H().Advance(reached * 0.3 - 0.1 + 0.02);
  EXPECT_DOUBLE_EQ(Alpha(glow), 0);
}

TEST_F(CoreDialogs, EachKindOfControlFadesItsOwnGlow) {
  struct Case {
    std::string_view dialog, enter, leave;
    Value args;
    std::string_view glow;
  };
  // The arguments differ by control: a button gets its dialog and its own name, a check gets both
  // joined as options_cursor, and a scroll gets its field alone because the operation already
  // stands for one dialog.
  const Case kCases[] = {
      {"gamemode", "DialogButtonMouseEnter", "DialogButtonMouseLeave", Value::array({"gamemode", "custom"}),
       "spr_dialog_gamemode_button_custom_focus"},
      {"options", "DialogCheckMouseEnter", "DialogCheckMouseLeave", Value::array({"options_cursor"}),
       "spr_dialog_options_cursor_check_focus"},
      {"options", "DialogOptionsScrollMouseEnter", "DialogOptionsScrollMouseLeave", Value::array({"sfx"}),
       "spr_dialog_options_sfx_scroll_slider_focus"},
      {"custom", "DialogCustomScrollMouseEnter", "DialogCustomScrollMouseLeave", Value::array({"skip_time"}),
       "spr_dialog_custom_skip_time_scroll_slider_focus"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.glow);
    Open(c.dialog, "menu");
    ASSERT_TRUE(S().Exists(c.glow));
    CallCore(c.enter, c.args);
    EXPECT_EQ(Cursor(), "CURSOR_HAND");
    // Slightly more than the 0.3 s of a full fade, so the glow must have arrived exactly at its
    // end value.
    H().Advance(0.35);
    EXPECT_DOUBLE_EQ(Alpha(c.glow), 1);
    CallCore(c.leave, c.args);
    EXPECT_EQ(Cursor(), "CURSOR_DEFAULT");
    H().Advance(0.35);
    EXPECT_DOUBLE_EQ(Alpha(c.glow), 0);
  }
}

TEST_F(CoreDialogs, EveryDialogButtonClicksOncePerPressWhateverItDoes) {
  Open("gamemode", "newgame");
  Click("dialog_gamemode_advanced_check");
  EXPECT_EQ(Clicks(), 1);
  Click("dialog_gamemode_advanced_check");
  EXPECT_EQ(Clicks(), 2);
  // The message opens over the game-mode dialog, so the stack at the end shows that its button
  // closed the message and left the dialog beneath. The third click proves that closing does not
  // swallow the sound.
  Open("common", "emptyfield");
  Click("dialog_common_button_center");
  EXPECT_EQ(Clicks(), 3) << "the message closes after its click";
  EXPECT_THAT(Stack(), ElementsAre("wnd_dialog_gamemode"));
}

TEST_F(CoreDialogs, CreditsFromAGameRoomResumePlayAndKeepTheRecordedRoom) {
  Open("options", "game");
  ASSERT_TRUE(P().scene().LevelPaused());
  ASSERT_TRUE(Click("dialog_options_button_credits"));
  EXPECT_EQ(C().GetPrevRoom(), "rm_hall");
  EXPECT_FALSE(P().scene().LevelPaused()) << "closed as by its resume button";
  EXPECT_FALSE(C().dialog.options.is_open);
  H().Advance(2);
  // Two notions of the current room part here: the scene shows the credits, while the core's own
  // record and the saved progress stay at the hall, so a later continue does not lead into the
  // credits.
  EXPECT_EQ(game::GetCurrentRoom(P()), "rm_credits");
  EXPECT_EQ(C().GetCurrentRoom(), "rm_hall") << "the credits are a side trip";
  EXPECT_EQ(game::progress::SavedRoom(P()), "rm_hall");
  EXPECT_THAT(Stack(), IsEmpty());
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(CoreDialogs, CreditsFromTheMainMenuOnlyHideTheOptions) {
  // The room is created by hand to give GotoRoom a destination; the menu must be the current room
  // before the options open, since the previous room is taken from it.
  S().Create("rm_menu", plat::Kind::Object);
  Run([&] { C().GotoRoom("rm_menu"); });
  H().Advance(2);
  ASSERT_EQ(game::GetCurrentRoom(P()), "rm_menu");
  Open("options", "menu");
  ASSERT_TRUE(Click("dialog_options_button_credits"));
  EXPECT_THAT(Stack(), IsEmpty());
  EXPECT_EQ(C().GetPrevRoom(), "rm_menu");
  // The flag stays set although the stack is already empty, so is_open cannot be read as the
  // dialog being on screen.
  EXPECT_TRUE(C().dialog.options.is_open) << "hidden, not closed: nothing is saved or resumed";
  H().Advance(2);
  EXPECT_EQ(game::GetCurrentRoom(P()), "rm_credits");
}

}  // namespace
