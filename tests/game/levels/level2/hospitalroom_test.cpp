// The hospital-room scene: the panel's window of seven, the three items that
// start their flight further right, the skull's shadow, the twelfth find and
// the win's pile of sheets, a chapter load mid-scene, and two replays from
// the extras room.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "game/interface/int_dialog_secretroom.h"
#include "game/levels/level2/ho_hospitalroom/ho_hospitalroom.h"
#include "game/levels/menu/extras_fixture.h"
#include "game/shared/interface/int_dialog_ho.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "nearhospital_driver.h"
#include "platform/trace.h"

namespace {

using game::ho_hospitalroom;
using plat::Value;
using namespace groundstest;

constexpr std::string_view kScene = "ho_hospitalroom";
const std::vector<std::string> kAll(ho_hospitalroom::kItems.begin(), ho_hospitalroom::kItems.end());
const std::string kSkullShadow = "spr_hospitalroom_skull_shadow";

std::string Object(const std::string& item) { return "spr_hospitalroom_" + item; }
std::string Entry(const std::string& item) { return "itm_hospitalroom_" + item; }

// The rest of the list once `found` are found, in the panel's order.
std::vector<std::string> Rest(const std::vector<std::string>& found) {
  std::vector<std::string> out;
  for (const std::string& i : kAll)
    if (std::find(found.begin(), found.end(), i) == found.end()) out.push_back(i);
  return out;
}
std::vector<std::string> FirstSeven(std::vector<std::string> v) {
  if (v.size() > 7) v.resize(7);
  return v;
}

class HospitalRoom : public ::testing::Test, public Driver {
 protected:
  // The grounds with the window open, then through it into the scene.
  void Enter() {
    LoadWith(With(kOpen, {"get_scarf", "use_scarf"}));
    GoIn();
  }
  void GoIn() {
    ASSERT_TRUE(Click(ho_hospitalroom::kGate, 3));
    ASSERT_EQ(F().OnScreen(), kScene);
  }
  void Find(const std::string& item, double wait = 2) {
    ASSERT_TRUE(S().InputOn(Object(item))) << item << " takes no click";
    ASSERT_TRUE(H().Click(Object(item))) << item;
    H().Advance(wait);
  }
  std::vector<std::string> Clickable() {
    std::vector<std::string> out;
    for (const std::string& i : kAll)
      if (S().Exists(Object(i)) && S().InputOn(Object(i))) out.push_back(i);
    return out;
  }
  game::interface& Ui() { return *P().modules().Get<game::interface>("interface"); }
};

// After k finds in whatever order, the first seven items not found take
// clicks, the others none; the skull's shadow goes with the skull only.
TEST_F(HospitalRoom, TheFirstSevenNotFoundTakeClicks) {
  const std::vector<std::vector<std::string>> orders = {
      {},
      {"caduceus"},
      {"sheets"},
      {"pills", "caduceus"},
      {"caduceus", "crutch", "funnel"},
      {"caduceus", "crutch", "funnel", "glasses", "glove"},
      {"caduceus", "skull", "crutch", "funnel", "glasses", "glove"},
      {"sheets", "skull", "slipper", "stethoscope", "syringe", "thermometer", "glove", "pills", "caduceus", "crutch",
       "funnel"},
  };
  for (const std::vector<std::string>& order : orders) {
    SCOPED_TRACE(order.size());
    Enter();
    EXPECT_EQ(Ui().itempanel.countdown, 12);
    for (const std::string& i : order) Find(i);
    EXPECT_EQ(Clickable(), FirstSeven(Rest(order)));
    EXPECT_EQ(Ui().itempanel.countdown, static_cast<int>(12 - order.size()));
    for (const std::string& i : order) EXPECT_FALSE(S().Exists(Object(i))) << i;
    const bool skull = std::find(order.begin(), order.end(), "skull") != order.end();
    EXPECT_EQ(S().Exists(kSkullShadow), !skull);
  }
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// The entry that comes onto the panel takes clicks only once the find's
// flight has ended.
TEST_F(HospitalRoom, TheSkullTakesClicksWhenTheFirstFlightEnds) {
  Enter();
  EXPECT_FALSE(S().InputOn(Object("skull")));
  Find("crutch", 0.1);
  EXPECT_FALSE(S().InputOn(Object("skull")));
  EXPECT_GE(Until([&] { return S().InputOn(Object("skull")); }, 3), 0);
  EXPECT_FALSE(S().Exists(Object("crutch")));
}

// The syringe, the glove and the funnel start their flight 171 to the right
// of where they lie; the others from where they lie.
TEST_F(HospitalRoom, ThreeItemsStartTheirFlightFurtherRight) {
  struct Case {
    std::string item;
    std::vector<std::string> before;
    double shift;
  };
  const std::vector<Case> cases = {
      {"funnel", {}, 171},
      {"glove", {}, 171},
      {"syringe", {"caduceus", "crutch", "glasses", "pills"}, 171},
      {"crutch", {}, 0},
      {"skull", {"caduceus"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Enter();
    for (const std::string& i : c.before) Find(i);
    const plat::Point at = S().ToField(Object(c.item));
    ASSERT_TRUE(S().InputOn(Object(c.item)));
    ASSERT_TRUE(H().Click(Object(c.item)));
    EXPECT_DOUBLE_EQ(S().Get(Object(c.item), plat::Prop::X), at.x + c.shift);
    EXPECT_DOUBLE_EQ(S().Get(Object(c.item), plat::Prop::Y), at.y);
  }
}

// The twelfth find marks the win, sets the grounds as the current room and
// ends the scene's measures at once; the completion dialog comes after the
// last flight, and its close gives the pile of sheets and takes the gate.
TEST_F(HospitalRoom, TheTwelfthFindCompletesBeforeItsFlightAndTheDialogComesAfter) {
  Enter();
  P().profile_global()["playedhops"] = Value::object();
  for (std::size_t k = 0; k + 1 < kAll.size(); ++k) Find(kAll[k]);
  EXPECT_FALSE(Done("win_hospitalroom"));
  ASSERT_TRUE(H().Click(Object(kAll.back())));
  H().Advance(0.1);
  EXPECT_TRUE(Done("win_hospitalroom"));
  EXPECT_EQ(game::progress::SavedRoom(P()), "rm_nearhospital");
  EXPECT_EQ(plat::Num(P().profile_global()["playedhops"]["win_hospitalroom"]), 1);
  EXPECT_EQ(plat::Num(P().profile_global()["nohintho"]["win_hospitalroom"]), 1);
  EXPECT_TRUE(S().Exists(Object(kAll.back()))) << "still in flight";
  EXPECT_NE(S().ParentName("spr_hospitalroom_win"), game::int_dialog_ho::kHolder);
  H().Advance(3);
  EXPECT_EQ(S().ParentName("spr_hospitalroom_win"), game::int_dialog_ho::kHolder);
  EXPECT_FALSE(InBar("inv_pileofsheets"));
  ASSERT_TRUE(H().Click("obj_int_dialog_ho_button"));
  H().Advance(3);
  EXPECT_EQ(F().OnScreen(), "rm_nearhospital");
  EXPECT_EQ(Bar().Count("inv_pileofsheets"), 1);
  EXPECT_FALSE(S().Exists(ho_hospitalroom::kGate));
  EXPECT_EQ(Seams(), std::vector<std::string>{});

  Reload();
  EXPECT_EQ(Bar().Count("inv_pileofsheets"), 1);
  EXPECT_FALSE(S().Exists(ho_hospitalroom::kGate));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// A chapter load with the scene won puts the pile back until the hook with
// the rope, its last product, is out; the gate stays gone in both.
TEST_F(HospitalRoom, AChapterLoadGivesThePileBackOnlyUntilItsRopeIsOut) {
  const std::vector<std::string> won = With(kOpen, {"get_scarf", "use_scarf", "win_hospitalroom"});
  const std::vector<std::string> rope = {"get_spiderleg1",    "clk_sheetsundone",  "clk_makelongrope1",
                                         "clk_makelongrope2", "clk_makelongrope3", "clk_makelongrope4",
                                         "use_graplinghook",  "get_hookwithrope"};
  for (bool rope_out : {false, true}) {
    SCOPED_TRACE(rope_out ? "rope out" : "rope not made");
    LoadWith(rope_out ? With(won, rope) : won);
    EXPECT_EQ(Bar().Count("inv_pileofsheets"), rope_out ? 0 : 1);
    EXPECT_FALSE(S().Exists(ho_hospitalroom::kGate));
  }
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// A chapter load mid-scene: the finds stay found (the skull's shadow gone
// with the skull), the panel lists only the rest, and the first seven of
// them take clicks; the scene plays on to its win.
TEST_F(HospitalRoom, AReloadWithSomeFoundListsTheRest) {
  Enter();
  const std::vector<std::string> found = {"caduceus", "skull", "crutch"};
  for (const std::string& i : found) Find(i);
  const Value rec = H().Progress("win_hospitalroom")["found"];
  ASSERT_EQ(rec.size(), 3u);
  EXPECT_EQ(rec[1], (Value{{"item", Entry("skull")}, {"object", Object("skull")}}));
  Reload();
  GoIn();
  EXPECT_EQ(Ui().itempanel.countdown, 9);
  EXPECT_EQ(Clickable(), FirstSeven(Rest(found)));
  for (const std::string& i : found) {
    EXPECT_FALSE(S().Exists(Object(i))) << i;
    EXPECT_FALSE(S().Exists(Entry(i))) << i;
  }
  EXPECT_FALSE(S().Exists(kSkullShadow));
  for (const std::string& i : Rest(found)) Find(i);
  H().Advance(3);
  ASSERT_TRUE(H().Click("obj_int_dialog_ho_button"));
  H().Advance(3);
  EXPECT_EQ(Bar().Count("inv_pileofsheets"), 1);
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// A binding that names no item of the list is a fault of the scene data.
TEST_F(HospitalRoom, AFindOfNoItemOfTheListWritesASeamAndFindsNothing) {
  Enter();
  F().Run([&] { P().modules().Call("ho_hospitalroom", "ItemFound", Value::array({"bedpan"})); });
  H().Advance(1);
  EXPECT_EQ(Seams(), std::vector<std::string>{"ho_hospitalroom: ItemFound of no item 'bedpan'"});
  EXPECT_EQ(Clickable(), FirstSeven(kAll));
}

// Two replays in one visit: each starts with all twelve items, their
// pictures and the skull's shadow; the time is taken at the twelfth find
// (the exit's input goes then too), and the results window follows the
// last flight with no reward, mark or subscriber.
TEST(HospitalRoomReplay, TwoReplaysStartWholeAndTakeTheTimeAtTheTwelfthFind) {
  extratest::Room r;
  r.Enter();
  r.Profile()["playedhops"]["win_hospitalroom"] = 1;
  r.Profile()["replay_time"] = Value::object();
  const Value played = r.Profile()["playedhops"];
  hoatest::Harness& h = r.H();
  plat::Scene& s = r.S();
  plat::Input& in = r.P().input();
  r.Visit("rm_menu");
  r.Visit("rm_extra");
  const std::string exit(ho_hospitalroom::kExit);
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(r.PlayHop(6));
    ASSERT_EQ(r.F().OnScreen(), kScene);
    for (const std::string& i : kAll) {
      EXPECT_TRUE(s.Exists(Object(i))) << i;
      EXPECT_TRUE(s.Exists(Entry(i))) << i;
    }
    EXPECT_TRUE(s.Exists(kSkullShadow));
    EXPECT_TRUE(in.TakesInput(exit));
    EXPECT_EQ(in.GetHandler(exit, plat::Event::Release),
              (plat::Handler{"rm_extra", "GoToSecretroom", Value::array(), false}));
    EXPECT_TRUE(in.TakesInput("obj_int_button_hint_button"));
    h.Advance(run * 5.0);
    for (const std::string& i : kAll) {
      ASSERT_TRUE(s.InputOn(Object(i))) << i;
      ASSERT_TRUE(h.Click(Object(i))) << i;
      if (i != kAll.back()) h.Advance(2);
    }
    h.Advance(0.1);
    EXPECT_FALSE(in.TakesInput(exit));
    const Value taken = plat::Member(r.Profile()["replay_time"], "win_hospitalroom");
    EXPECT_TRUE(taken.is_array()) << "the time is taken at the twelfth find";
    h.Advance(3);
    EXPECT_TRUE(s.Visible("int_dialog_secretroom") && s.InputOn("int_dialog_secretroom"));
    EXPECT_EQ(r.Profile()["replay_time"]["win_hospitalroom"], taken);
    EXPECT_EQ(plat::Num(r.Profile()["progress"]["secret"]["win_hospitalroom"]["done"]), 1);
    EXPECT_EQ(r.Profile()["playedhops"], played);
    EXPECT_FALSE(s.Exists("inv_pileofsheets") && s.Visible("inv_pileofsheets"));
    ASSERT_TRUE(h.Release(std::string(game::int_dialog_secretroom::kButton)));
    h.Advance(2);
    EXPECT_EQ(r.F().OnScreen(), "rm_extra");
  }
  const Value& story = plat::Member(r.Profile()["progress"]["std"], "win_hospitalroom");
  EXPECT_FALSE(story.is_object() && plat::Num(plat::Member(story, "done")) == 1);
  for (const std::string& seam : r.P().trace().Seams()) ADD_FAILURE() << seam;
}

}  // namespace
