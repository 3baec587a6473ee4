// The fridge scene: the panel's window of seven, the shadows, re-entry and
// a chapter load mid-scene, the hint, the win with its reward, and the
// replay from the extras room.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/interface/int_dialog_secretroom.h"
#include "game/levels/level1/ho_infridge/ho_infridge.h"
#include "game/levels/menu/extras_fixture.h"
#include "game/shared/interface/int_dialog_ho.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "inventory_fixture.h"
#include "platform/mobile.h"
#include "platform/trace.h"

namespace {

using game::ho_infridge;
using plat::Value;

constexpr std::string_view kScene = "ho_infridge";
const std::vector<std::string> kItems(ho_infridge::kItems.begin(), ho_infridge::kItems.end());
const std::vector<bool> kShadow = {false, true, true, false, false, false, true,
                                   true,  true, false, false, true, false};

std::string Object(const std::string& item) { return "spr_infridge_" + item; }
std::string Entry(const std::string& item) { return "itm_infridge_" + item; }
std::string Shadow(const std::string& item) { return Object(item) + "_shadow"; }

class Fridge : public ::testing::Test {
 protected:
  level1test::Fixture f_;
  level1test::Fixture& F() { return f_; }
  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.S(); }
  plat::Platform& P() { return f_.P(); }
  game::interface& Ui() { return *P().modules().Get<game::interface>("interface"); }
  game::int_inventory& Bar() { return *P().modules().Get<game::int_inventory>("int_inventory"); }
  void LoadWith(std::vector<std::string> done) {
    std::vector<std::string> steps = invtest::kFight;
    steps.insert(steps.end(), done.begin(), done.end());
    f_.LoadWith(steps, 1);
  }
  Value Rec() { return H().Progress("win_infridge"); }
  game::CmnHub& Cmn() { return F().Hubs().cmn; }
  bool Done(std::string_view step) { return game::progress::IsDone(H().Progress(step)); }
  bool Holds(std::string_view item) { return Bar().Count(item) > 0; }

  // A saved game up to the opened fridge, loaded, the scene entered.
  void Enter(const std::vector<std::string>& done = {}) {
    std::vector<std::string> steps = {"win_pursuit", "opn_nearhome", "get_line"};
    steps.insert(steps.end(), done.begin(), done.end());
    LoadWith(steps);
    H().Advance(1);
    Go(kScene);
  }
  void Go(std::string_view room) {
    F().Run([&] { Cmn().GotoRoom(room); });
    H().Advance(2);
    ASSERT_EQ(F().OnScreen(), room);
  }
  void Find(const std::string& item) {
    ASSERT_TRUE(S().InputOn(Object(item))) << item << " takes no click";
    ASSERT_TRUE(H().Click(Object(item))) << item;
    H().Advance(2);
  }
  // The items whose objects take a click, in the panel's order.
  std::vector<std::string> Clickable() {
    std::vector<std::string> out;
    for (const std::string& i : kItems)
      if (S().Exists(Object(i)) && S().InputOn(Object(i))) out.push_back(i);
    return out;
  }
  std::vector<std::string> Slice(std::size_t from, std::size_t n) {
    return {kItems.begin() + static_cast<long>(from), kItems.begin() + static_cast<long>(std::min(from + n, kItems.size()))};
  }
};

// Each find takes its object (and its shadow where there is one, no other)
// and brings the next hidden entry into view with its object's input.
TEST_F(Fridge, SevenAtATimeEachFindBringingTheNextAndItsShadowGoesOnlyWhereThereIsOne) {
  Enter();
  ASSERT_TRUE(game::progress::IsStarted(Rec()));
  EXPECT_EQ(Ui().itempanel.countdown, 13);
  EXPECT_EQ(Clickable(), Slice(0, 7));
  EXPECT_EQ(F().Hubs().game.hint.at("win_infridge").zz_gate, "gho_kitchen_infridge");
  for (std::size_t k = 0; k < kItems.size(); ++k) {
    SCOPED_TRACE(kItems[k]);
    Find(kItems[k]);
    EXPECT_FALSE(S().Exists(Object(kItems[k])));
    for (std::size_t j = 0; j < kItems.size(); ++j) {
      if (kShadow[j]) {
        EXPECT_EQ(S().Exists(Shadow(kItems[j])), j > k) << kItems[j];
      }
    }
    if (k + 1 < kItems.size()) {
      EXPECT_EQ(Clickable(), Slice(k + 1, 7));
    }
  }
  EXPECT_TRUE(P().trace().Seams().empty()) << P().trace().Seams().front();
}

// What the front end shows of the scene: how many are left and, in words,
// each find in reach with the point a click finds it at.
TEST_F(Fridge, TheViewNamesEachFindInReachWhereAClickFindsIt) {
  Enter();
  Find("ginger");
  const std::vector<std::string> view = P().modules().Get<ho_infridge>(kScene)->ViewState();
  ASSERT_EQ(view.size(), 8u);
  EXPECT_EQ(view[0], "fridge: 12 of 13 to find");
  EXPECT_EQ(view[1].rfind("Shrimp at ", 0), 0u) << view[1];
  EXPECT_EQ(view[7].rfind("Donut at ", 0), 0u) << view[7];
  const std::vector<std::string> shown = {"shrimp", "cheese", "iceform", "coconut", "thermometer", "corn", "donut"};
  for (std::size_t k = 1; k < view.size(); ++k) {
    const std::string at = view[k].substr(view[k].find(" at ") + 4);
    const plat::Point p{std::stod(at), std::stod(at.substr(at.find(',') + 1))};
    EXPECT_EQ(P().input().HitTest(S().ScreenToField(p)), Object(shown[k - 1])) << view[k];
  }
}

// Re-entering lists only the rest, in order, and leaves the found objects
// gone; so does a chapter load.
TEST_F(Fridge, ReEntryAndAReloadListTheRestInOrder) {
  Enter();
  for (const char* i : {"ginger", "shrimp", "corn"}) Find(i);
  const std::vector<std::string> rest = {"cheese", "iceform", "coconut", "thermometer", "donut", "icefigure", "cake"};
  const Value found = Rec()["found"];
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0], (Value{{"item", Entry("ginger")}, {"object", Object("ginger")}}));
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "re-entry" : "reload");
    if (pass == 0) {
      Go("rm_apartmentlivingroom");
      Go(kScene);
    } else {
      F().Reload();
      H().Advance(1);
      Go(kScene);
    }
    EXPECT_EQ(Ui().itempanel.countdown, 10);
    EXPECT_EQ(Clickable(), rest);
    for (const char* i : {"ginger", "shrimp", "corn"}) {
      EXPECT_FALSE(S().Exists(Object(i))) << i;
      EXPECT_FALSE(S().Exists(Entry(i))) << i;
    }
    EXPECT_FALSE(S().Exists(Shadow("ginger")));
    EXPECT_FALSE(S().Exists(Shadow("corn")));
    EXPECT_TRUE(S().Exists(Shadow("cheese")));
  }
}

// The win: the dialog, then the kitchen with the hook in the bar, the line's
// star lit, the scene's gate gone, the replay opened; the same after a load.
TEST_F(Fridge, TheWinGivesTheHookLightsTheLinesStarAndTakesTheGate) {
  Enter();
  ASSERT_TRUE(S().Exists(ho_infridge::kGate));
  P().profile_global()["playedhops"] = Value::object();
  for (const std::string& i : kItems) Find(i);
  EXPECT_TRUE(Done("win_infridge"));
  EXPECT_EQ(game::progress::SavedRoom(P()), "rm_kitchen");
  EXPECT_EQ(plat::Num(P().profile_global()["playedhops"]["win_infridge"]), 1);
  EXPECT_EQ(plat::Num(P().profile_global()["nohintho"]["win_infridge"]), 1);
  EXPECT_FALSE(Holds("inv_hook"));
  H().Advance(3);
  EXPECT_EQ(S().ParentName("spr_infridge_win"), game::int_dialog_ho::kHolder);
  EXPECT_TRUE(P().trace().Seams().empty()) << P().trace().Seams().front();
  ASSERT_TRUE(H().Click("obj_int_dialog_ho_button"));
  H().Advance(3);
  EXPECT_EQ(F().OnScreen(), "rm_kitchen");
  EXPECT_TRUE(Holds("inv_hook"));
  EXPECT_DOUBLE_EQ(S().Get("inv_line_star_light", plat::Prop::Alpha), 1);
  EXPECT_FALSE(S().Exists(ho_infridge::kGate));
  // The win is reported once, by the scene's end and the dialog alike.
  int closes = 0;
  for (const plat::AnalyticsEvent& e : P().mobile().AnalyticsEvents()) closes += e.number == 13 && e.text == "ho_infridge";
  EXPECT_EQ(closes, 1);

  F().Reload();
  H().Advance(1);
  EXPECT_TRUE(Holds("inv_hook"));
  EXPECT_DOUBLE_EQ(S().Get("inv_line_star_light", plat::Prop::Alpha), 1);
  EXPECT_FALSE(S().Exists(ho_infridge::kGate));
  EXPECT_EQ(P().trace().Seams(), std::vector<std::string>{});
}

// A hint in the scene, at any visit, marks the record, and the win then
// counts for no no-hint achievement.
TEST_F(Fridge, AHintInTheSceneMarksTheRecordAndKeepsTheWinOffTheNoHintList) {
  Enter();
  Find("shrimp");
  Go("rm_apartmentlivingroom");
  Go(kScene);
  F().Run([&] { Ui().ButtonHintReload(0); });
  F().Run([&] { P().modules().Call("int_button_hint", "MouseDown"); });
  H().Advance(3);
  EXPECT_EQ(plat::Num(Rec()["is_hint"]), 1);
  for (std::size_t k = 1; k < kItems.size(); ++k) Find(kItems[k]);
  ASSERT_TRUE(Done("win_infridge"));
  const Value& nohint = P().profile_global()["nohintho"];
  EXPECT_FALSE(nohint.is_object() && nohint.contains("win_infridge"));
}

// The replay: every run starts with all thirteen objects, their pictures
// and shadows, also right after a finished one; it ends in the results
// window and gives no reward.
// A binding that names no item of the list is a fault of the scene data.
TEST_F(Fridge, AFindOfNoItemOfTheListWritesASeamAndFindsNothing) {
  Enter();
  const std::vector<std::string> before = Clickable();
  F().Run([&] { P().modules().Call("ho_infridge", "ItemFound", plat::Value::array({"nothing"})); });
  H().Advance(1);
  EXPECT_EQ(P().trace().Seams(), std::vector<std::string>{"ho_infridge: ItemFound of no item 'nothing'"});
  EXPECT_EQ(Clickable(), before);
}

TEST(FridgeReplay, TwoReplaysStartWholeAndGiveNoReward) {
  extratest::Room r;
  r.Enter();
  r.Profile()["playedhops"]["win_infridge"] = 1;
  hoatest::Harness& h = r.H();
  plat::Scene& s = r.S();
  r.Visit("rm_menu");
  r.Visit("rm_extra");
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(r.PlayHop(3));
    ASSERT_EQ(r.F().OnScreen(), kScene);
    for (std::size_t k = 0; k < kItems.size(); ++k) {
      EXPECT_TRUE(s.Exists(Object(kItems[k]))) << kItems[k];
      EXPECT_TRUE(s.Exists(Entry(kItems[k]))) << kItems[k];
      if (kShadow[k]) {
        EXPECT_TRUE(s.Exists(Shadow(kItems[k]))) << kItems[k];
      }
    }
    for (const std::string& i : kItems) {
      ASSERT_TRUE(s.InputOn(Object(i))) << i;
      ASSERT_TRUE(h.Click(Object(i))) << i;
      h.Advance(2);
    }
    h.Advance(3);
    EXPECT_TRUE(s.Visible("int_dialog_secretroom") && s.InputOn("int_dialog_secretroom"));
    EXPECT_EQ(plat::Num(r.Profile()["progress"]["secret"]["win_infridge"]["done"]), 1);
    EXPECT_FALSE(s.Exists("inv_hook") && s.Visible("inv_hook"));
    ASSERT_TRUE(h.Release(std::string(game::int_dialog_secretroom::kButton)));
    h.Advance(2);
    EXPECT_EQ(r.F().OnScreen(), "rm_extra");
  }
  const Value& story = plat::Member(r.Profile()["progress"]["std"], "win_infridge");
  EXPECT_FALSE(story.is_object() && plat::Num(plat::Member(story, "done")) == 1);
}

}  // namespace
