// The collectables room: the slots and the state list rebuilt from the
// profile's records, each collectable greeted once, the popup and the faint
// mirror after the first second, and leaving in the menu chapter and over a
// chapter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/interface/int_achiev.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/menu/rm_collectable/rm_collectable.h"
#include "game/shared/interface/interface.h"
#include "menu_fixture.h"
#include "over_game_chapter.h"
#include "platform/cursors.h"
#include "platform/particles.h"
#include "platform/sound.h"

namespace {

using plat::Value;

constexpr double kFrame = 1.0 / 60;
constexpr std::string_view kPopup = "int_popup_achievements";

std::string Picture(int n) { return "spr_collectable_" + std::to_string(n); }
std::string Mirror(int n) { return "spr_collectable_" + std::to_string(n) + "_mirror"; }
std::string Fx(int n) { return "fx_collectable_" + std::to_string(n); }
std::string Area(int n) { return "obj_collectable_" + std::to_string(n); }

// Builds a record in the shape the room reads from the profile: a game number and the flag that
// says whether it still has to be greeted.
Value Taken(int num, bool first) { return Value{{"num", num}, {"first_appearance", first}}; }

// Every test starts in the main menu with the collectables room not yet entered, so a test can
// fill the profile's records first and then call Enter().
class CollectablesRoom : public ::testing::Test {
 public:
  void SetUp() override {
    f_.FromGame();
    f_.H().Advance(1);
    ASSERT_EQ(f_.OnScreen(), "rm_menu");
  }

  plat::Platform& P() { return f_.P(); }
  plat::Scene& S() { return f_.S(); }
  hoatest::Harness& H() { return f_.H(); }
  game::rm_collectable& Room() { return *P().modules().Get<game::rm_collectable>("rm_collectable"); }
  // Hands out a reference into the live profile, so assigning to it or pushing onto it changes
  // what the room finds on its next entry.
  Value& Records() { return H().Profile()["collectable"]; }

  // Through the turn (PreOpen has run) until the room takes input.
  void Enter() {
    // Empties the log so that a test can later judge the sounds of this entry alone.
    P().sound().ClearLog();
    f_.Run([&] { f_.Common().GotoRoom("rm_collectable"); });
    // Steps single frames and stops on the one where the room appears. The 0.55 s that follow then
    // start from a known moment, which the timing checks in the tests depend on.
    for (double t = 0; t < 3 && f_.OnScreen() != "rm_collectable"; t += kFrame) H().Advance(kFrame);
    H().Advance(0.55);
    ASSERT_TRUE(P().input().TakesInput(Area(1)));
  }
  void LeaveRoom() {
    ASSERT_TRUE(H().Click("obj_collectable_exit"));
    H().Advance(1.2);
  }
  // An effect counts as started only when its object is active and its emitter runs. The numbers
  // come back in ascending order, so expected lists must be ascending too.
  std::vector<int> FxStarted() {
    std::vector<int> on;
    for (int n = 1; n <= game::rm_collectable::kCollectables; ++n)
      if (S().Active(Fx(n)) && P().particles().Emitting(Fx(n))) on.push_back(n);
    return on;
  }
  bool PopupUp() { return S().Active(kPopup) && S().Visible(kPopup); }
  double Alpha(const std::string& name) { return S().Get(name, plat::Prop::Alpha); }

  menutest::Fixture f_;
};

TEST_F(CollectablesRoom, NoneTakenShowsEmptySlotsAndAfterTheFirstSecondTheHeaderAndAFaintMirror) {
  EXPECT_EQ(Room().rm_collectable_state, std::vector<int>(12, 0)) << "Init";
  Enter();
  EXPECT_EQ(FxStarted(), std::vector<int>{});
  for (int n = 1; n <= 12; ++n) {
    SCOPED_TRACE(n);
    EXPECT_DOUBLE_EQ(Alpha(Picture(n)), 0);
    EXPECT_DOUBLE_EQ(Alpha(Mirror(n)), 0);
    // An empty slot's picture takes no input, which is why this test hovers over the
    // obj_collectable_ areas instead.
    EXPECT_FALSE(P().input().TakesInput(Picture(n)));
  }

  // Within the first second: nothing at all.
  ASSERT_TRUE(H().Enter(Area(4)));
  H().Advance(0.4);
  EXPECT_FALSE(PopupUp());
  EXPECT_DOUBLE_EQ(Alpha(Mirror(4)), 0);
  EXPECT_NE(P().cursors().CurrentName(), "CURSOR_QUESTION");
  ASSERT_TRUE(H().Leave(Area(4)));

  // The room's timer stands still while the room fades in: the second
  // counts from the moment the room takes input.
  H().Advance(0.45);
  // The advances since Enter() add up to 0.4 + 0.45 = 0.85 s, still short of the second. The 0.1 s
  // below bring them to 0.95 s, and the part of Enter() after input came on supplies the rest.
  ASSERT_TRUE(H().Enter(Area(4)));
  EXPECT_NE(P().cursors().CurrentName(), "CURSOR_QUESTION");
  ASSERT_TRUE(H().Leave(Area(4)));
  H().Advance(0.1);
  ASSERT_TRUE(H().Enter(Area(4)));
  EXPECT_EQ(P().cursors().CurrentName(), "CURSOR_QUESTION");
  H().Advance(0.6);
  EXPECT_TRUE(PopupUp());
  EXPECT_EQ(H().Text("txt_int_popup_achievements_header_1"), "Collectable 4");
  EXPECT_EQ(H().Text("txt_int_popup_achievements_description_1"), "") << "no description before it is taken";
  EXPECT_TRUE(P().trace().Seams().empty()) << "the popup's frame has all its points";
  EXPECT_NEAR(Alpha(Mirror(4)), 0.25, 0.02) << "half-way to its faint 0.5";
  // The mirror had 0.25 after 0.6 s, so at an even pace 0.5 takes about 1.2 s. With 0.7 s more the
  // total is 1.3 s, and the value must have settled exactly.
  H().Advance(0.7);
  EXPECT_DOUBLE_EQ(Alpha(Mirror(4)), 0.5);

  ASSERT_TRUE(H().Leave(Area(4)));
  EXPECT_EQ(P().cursors().CurrentName(), "CURSOR_DEFAULT");
  H().Advance(1.3);
  EXPECT_FALSE(PopupUp());
  EXPECT_DOUBLE_EQ(Alpha(Mirror(4)), 0);
}

TEST_F(CollectablesRoom, TakenOnesAreShownAndGreetedOnceWithoutSound) {
  // One record was already greeted and two are new, so the test can tell "taken" from "to be
  // greeted".
  Records() = Value::array({Taken(2, false), Taken(8, true), Taken(11, true)});
  Enter();
  std::vector<int> state(12, 0);
  // The state list counts from zero while game numbers count from one: numbers 2, 8 and 11 land at
  // indexes 1, 7 and 10.
  state[1] = state[7] = state[10] = 1;
  EXPECT_EQ(Room().rm_collectable_state, state);
  Value by_name;
  // Other modules can ask for the list by name, and that route must give the same values as the
  // field.
  ASSERT_TRUE(P().modules().Call("rm_collectable", "rm_collectable_state", Value::array(), &by_name));
  EXPECT_EQ(by_name, Value(state));
  EXPECT_EQ(FxStarted(), (std::vector<int>{8, 11}));
  for (const std::string& line : P().sound().Log()) EXPECT_FALSE(line.starts_with("[sound] play ")) << line;
  // Entering writes the cleared flags back to the profile. Without that the same collectables
  // would be greeted again on the next visit.
  for (const Value& r : Records()) EXPECT_EQ(r["first_appearance"], false);

  // Collectable 8 is drawn with two sprites, and both must be shown and take input.
  for (const std::string& name : {Picture(2), Picture(8), std::string("spr_collectable_8_2"), Picture(11)}) {
    SCOPED_TRACE(name);
    EXPECT_DOUBLE_EQ(Alpha(name), 1);
    EXPECT_TRUE(P().input().TakesInput(name));
  }
  EXPECT_DOUBLE_EQ(Alpha(Mirror(8)), 1);
  EXPECT_DOUBLE_EQ(Alpha(Picture(3)), 0);

  // A taken one: its description, and its mirror stays as it is.
  H().Advance(1);
  // Hovering over the second sprite must bring up the popup of collectable 8, just as its main
  // picture would.
  ASSERT_TRUE(H().Enter("spr_collectable_8_2"));
  H().Advance(0.6);
  EXPECT_TRUE(PopupUp());
  EXPECT_EQ(H().Text("txt_int_popup_achievements_description_1"),
            "A pair of porcelain dancers, one turning left and one right.");
  EXPECT_DOUBLE_EQ(Alpha(Mirror(8)), 1);
  ASSERT_TRUE(H().Leave("spr_collectable_8_2"));
  H().Advance(1.3);
  EXPECT_DOUBLE_EQ(Alpha(Mirror(8)), 1);

  LeaveRoom();
  EXPECT_EQ(f_.OnScreen(), "rm_extra");
  // Added between two visits, so the second entry has to rebuild its list from the records and
  // greet the newcomer only.
  Records().push_back(Taken(5, true));
  Enter();
  EXPECT_EQ(FxStarted(), std::vector<int>{5}) << "8 and 11 were greeted last time";
}

TEST_F(CollectablesRoom, ARecordWithoutAGameNumberHasNoSlot) {
  // Numbers 0 and 13 lie just outside 1 to 12, and "3" is a string rather than a number; none of
  // them may fill a slot or start an effect. Number 12 is the upper bound and still counts, at
  // index 11.
  Records() = Value::array({Taken(0, true), Taken(13, true), Value{{"num", "3"}}, Taken(12, false)});
  Enter();
  std::vector<int> state(12, 0);
  state[11] = 1;
  EXPECT_EQ(Room().rm_collectable_state, state);
  EXPECT_EQ(FxStarted(), std::vector<int>{});
}

TEST_F(CollectablesRoom, ClosingStopsTheMusic) {
  f_.Run([&] { f_.Hubs().cmn.PlayAudio("mus", "assets/levels/common/audio/aud_track1_mus_env", 1); });
  Enter();
  // Entering leaves the running track alone; the stop belongs to leaving.
  EXPECT_TRUE(P().sound().IsPlaying("assets/levels/common/audio/aud_track1_mus_env"));
  LeaveRoom();
  EXPECT_FALSE(P().sound().IsPlaying("assets/levels/common/audio/aud_track1_mus_env"));
}

// ---- over a chapter ---------------------------------------------------------------

TEST(CollectablesOverChapter, ANoticeClickOpensItOverTheGameAndLeavingComesBack) {
  // Builds its own fixture because it needs a running chapter, not the main menu that the class
  // above sets up.
  menutest::Fixture f;
  menutest::StartDenChapter(f);
  ASSERT_EQ(f.OnScreen(), "rm_den");
  plat::Scene& s = f.S();
  auto& m = *f.P().modules().Get<game::interface>("interface");
  auto& core = *f.P().modules().Get<game::common_impl>("common_impl");
  // These widgets lose both visibility and input while the room lies over the game, and must get
  // both back afterwards.
  const std::vector<std::string_view> faded = {game::InterfaceWidget_Inventory, game::InterfaceWidget_BtnHint,
                                               game::InterfaceWidget_BtnGuide, game::InterfaceWidget_BtnMap,
                                               game::InterfaceWidget_BtnMenu};

  // Taking a collectable raises the notice clicked below, and its picture must already be shown
  // when the room opens.
  f.Run([&] { core.GetCollectable(7); });
  f.H().Advance(1.5);
  ASSERT_TRUE(f.H().Click("spr_int_achiev_1"));
  f.H().Advance(2.5);
  ASSERT_EQ(f.OnScreen(), "rm_collectable");
  EXPECT_EQ(f.S().Get(Picture(7), plat::Prop::Alpha), 1);
  EXPECT_TRUE(s.Active(Fx(7)));
  for (std::string_view w : faded) {
    SCOPED_TRACE(w);
    EXPECT_FALSE(s.Visible(m.WidgetName(w)));
    EXPECT_FALSE(s.InputOn(m.WidgetName(w)));
  }
  EXPECT_FALSE(s.InputOn(m.WidgetName(game::InterfaceWidget_Achiev)));
  EXPECT_TRUE(s.InputOn(m.WidgetName(game::InterfaceWidget_Bonus))) << "the flower counter keeps its input";
  EXPECT_FALSE(s.InputOn("int_inventory_impl"));

  // Sets the lock before leaving, so that the check on kLock below proves the way out releases it.
  f.Run([&] { f.Hubs().cmn.Lock(1); });
  ASSERT_TRUE(f.P().modules().Call("rm_collectable", "Hide"));
  f.H().Advance(2);
  EXPECT_EQ(f.OnScreen(), "rm_den");
  EXPECT_EQ(f.Common().GetCurrentRoom(), std::optional<std::string>("rm_den"));
  EXPECT_FALSE(core.go_acievements);
  EXPECT_FALSE(s.InputOn(game::interface_impl::kLock));
  for (std::string_view w : faded) {
    SCOPED_TRACE(w);
    // Full alpha matters here: a widget whose fade stopped part-way would be visible and still
    // wrong.
    EXPECT_DOUBLE_EQ(s.Get(m.WidgetName(w), plat::Prop::Alpha), 1);
    EXPECT_TRUE(s.InputOn(m.WidgetName(w)));
  }
  EXPECT_TRUE(s.InputOn(m.WidgetName(game::InterfaceWidget_Achiev)));
  EXPECT_TRUE(s.InputOn("int_inventory_impl"));
}

}  // namespace
