// The debris scene: the pair stage, the six-item chain to the win and back
// to the study, the touches' locks, re-entry mid-scene and a chapter reload.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/interface/int_dialog_secretroom.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level1/ho_debris/ho_debris.h"
#include "game/shared/interface/int_blackbartext.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "game/levels/menu/extras_fixture.h"
#include "level1_fixture.h"

namespace {

using game::ho_debris;
using plat::Value;

constexpr std::string_view kScene = "ho_debris";
const std::vector<std::string> kPairs = {"plate", "brush", "ship", "feather", "boots", "umbrella"};
const std::vector<std::string> kItems = {"glove", "knife", "amulet", "bandage", "zip", "bottle"};
// The study up to its open closet, the debris scene's gate shown.
const std::vector<std::string> kBefore = {"beg_level1", "clk_hangerget", "clk_hunterhit1", "clk_hunterhit2",
                                          "clk_hanger", "tutor_6",       "tutor_7",        "tutor_17"};

// The same with the closet open, so that the study shows the scene's gate,
// and the notices' tutorial seen: tests that click by a point need no
// tutorial over the scene.
std::vector<std::string> ClosetOpen() {
  std::vector<std::string> done = kBefore;
  for (const char* step : {"use_closetroom", "clk_closetroom", "tutor_5", "tutor_11"}) done.push_back(step);
  return done;
}

std::string Half(const std::string& pair, int k) { return "spr_debris_" + pair + std::to_string(k); }

class Debris : public ::testing::Test {
 protected:
  level1test::Fixture f_;
  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.S(); }
  game::CmnHub& Cmn() { return f_.Hubs().cmn; }
  ho_debris& Scene() { return *f_.P().modules().Get<ho_debris>(kScene); }
  Value Rec() { return H().Progress("win_debris"); }
  bool Done(std::string_view step) { return game::progress::IsDone(H().Progress(step)); }
  bool Locked() { return S().InputOn(game::interface_impl::kLock); }
  std::string Caption() {
    auto* bbt = f_.P().modules().Get<game::int_blackbartext>("int_blackbartext");
    return bbt && bbt->IsShown() ? S().GetText("txt_int_blackbartext") : std::string();
  }

  // A saved game with `done`, loaded, then the scene entered.
  void Enter(const std::vector<std::string>& done = ClosetOpen()) {
    f_.LoadWith(done);
    H().Advance(1);
    Go(kScene);
  }
  void Go(std::string_view room) {
    f_.Run([&] { Cmn().GotoRoom(room); });
    H().Advance(2);
    ASSERT_EQ(f_.OnScreen(), room);
  }
  // A point of the object's hit area where a pointer finds it ("" = none).
  std::optional<plat::Point> VisiblePoint(std::string_view name) {
    const std::optional<plat::Rect> r = S().FieldRect(name);
    if (!r) return std::nullopt;
    for (double y = r->y + 2; y < r->y + r->h; y += 4)
      for (double x = r->x + 2; x < r->x + r->w; x += 4)
        if (f_.P().input().HitTest({x, y}) == name) return plat::Point{x, y};
    return std::nullopt;
  }
  // A player's click on the gate, through the hit test, and the room it leads to.
  void ClickGate(std::string_view gate, std::string_view room) {
    const std::optional<plat::Point> at = VisiblePoint(gate);
    ASSERT_TRUE(at) << gate << " has no point a pointer finds";
    f_.Run([&] {
      f_.P().input().PointerMove(*at);
      f_.P().input().PointerDown(*at);
      f_.P().input().PointerUp(*at);
    });
    H().Advance(2);
    ASSERT_EQ(f_.OnScreen(), room);
  }
  void Join(const std::string& pair) {
    ASSERT_TRUE(H().Click(Half(pair, 1))) << pair;
    ASSERT_TRUE(H().Click(Half(pair, 2))) << pair;
    H().Advance(0.7);
  }
  void AllPairs() {
    for (const std::string& p : kPairs) Join(p);
    H().Advance(4);  // the task panel's completion, then the panels switch
  }
  // Finds the item (the knife comes with the glove's use) and uses it.
  void UseItem(const std::string& item) {
    if (item != "knife") {
      const std::string object = item == "amulet" ? "obj_debris_amulet" : "spr_debris_" + item;
      ASSERT_TRUE(H().Click(object)) << object;
    }
    H().Advance(1.5);
    ASSERT_TRUE(H().Drag("itm_debris_" + item, "obj_debris_use_" + item)) << item;
    H().Advance(3);
    ASSERT_TRUE(Done("use_ho" + item)) << item;
  }
  int Complete() {
    int n = 0;
    const Value r = Rec();
    for (const Value& c : r["complete"]) n += static_cast<int>(plat::Num(c));
    return n;
  }
};

TEST_F(Debris, FirstEntryShowsThePairTaskAndMarksEveryItem) {
  Enter();
  const Value r = Rec();
  EXPECT_TRUE(game::progress::IsStarted(r));
  EXPECT_EQ(r["stage"], Value::array({1, 2}));
  EXPECT_EQ(Complete(), 0);
  for (const std::string& i : kItems) EXPECT_EQ(plat::Num(r["unmark"][i]["done"]), 0) << i;
  EXPECT_TRUE(f_.Hubs().game.double_hint.contains("debris"));
  EXPECT_EQ(f_.Hubs().game.hint.at("win_debris").zz_gate, "gho_doctorstudy_debris");
}

TEST_F(Debris, SelectionMovesToAnotherPairAndAClickOnTheSelectedHalfCancels) {
  Enter();
  ASSERT_TRUE(H().Click("spr_debris_plate1"));
  EXPECT_EQ(Scene().changed_name()[0], "spr_debris_plate1");
  ASSERT_TRUE(H().Click("spr_debris_brush2"));
  EXPECT_EQ(Scene().changed_name()[0], "spr_debris_brush2");
  EXPECT_EQ(Scene().selected_item(), "brush");
  ASSERT_TRUE(H().Click("spr_debris_brush2"));
  EXPECT_EQ(Scene().changed_name()[0], "");
  EXPECT_EQ(Scene().selected_item(), "");
  H().Advance(0.3);
  EXPECT_DOUBLE_EQ(S().Get("spr_debris_brush2", plat::Prop::ScaleX), 1);
  EXPECT_EQ(S().ParentName("spr_debris_brush2"), kScene);
  ASSERT_TRUE(H().Click("spr_debris_plate1"));
  ASSERT_TRUE(H().Click("spr_debris_brush2"));
  ASSERT_TRUE(H().Click("spr_debris_brush1"));
  H().Advance(0.7);
  EXPECT_EQ(plat::Num(Rec()["complete"][1]), 1);
  EXPECT_EQ(plat::Num(Rec()["complete"][0]), 0);
  EXPECT_FALSE(S().InputOn("spr_debris_brush1"));
}

TEST_F(Debris, SixPairsInAnyOrderRaiseTheStageAndOpenTheItemPanel) {
  Enter();
  for (auto it = kPairs.rbegin(); it != kPairs.rend(); ++it) Join(*it);
  const Value r = Rec();
  EXPECT_EQ(Complete(), 6);
  EXPECT_EQ(r["stage"], Value::array({2, 2}));
  int pairs = 0;
  for (const Value& e : r["found"]) pairs += plat::Str(e["task"]) == "pairs";
  EXPECT_EQ(pairs, 6);
  H().Advance(4);
  EXPECT_FALSE(f_.Hubs().game.double_hint.contains("debris"));
  // Only the glove can be found; the places of the bandage and the zip wait.
  EXPECT_TRUE(S().InputOn("spr_debris_glove"));
  for (std::string_view o : {"spr_debris_knife", "obj_debris_amulet", "spr_debris_bandage", "spr_debris_zip",
                             "spr_debris_bottle"})
    EXPECT_FALSE(S().InputOn(o)) << o;
  for (std::string_view i : {"glove", "knife", "amulet", "bottle"}) EXPECT_TRUE(S().InputOn("obj_debris_use_" + std::string(i)));
  for (std::string_view i : {"bandage", "zip"}) EXPECT_FALSE(S().InputOn("obj_debris_use_" + std::string(i)));
}

TEST_F(Debris, TheChainWinsAndTheStudyGoesOnToTheDialog) {
  Enter();
  AllPairs();
  for (const std::string& item : kItems) {
    UseItem(item);
    if (item == "glove") {
      // The knife came to the panel by the glove's use alone.
      bool waiting = false;
      const Value r = Rec();
      for (const Value& e : r["found_items_for_use"]) waiting |= plat::Str(e["item"]) == "itm_debris_knife";
      EXPECT_TRUE(waiting);
    }
    if (item == "bottle") break;
    EXPECT_FALSE(Locked()) << item;
  }
  H().Advance(3);
  EXPECT_TRUE(Done("win_debris"));
  EXPECT_EQ(f_.OnScreen(), "rm_doctorstudy");
  EXPECT_FALSE(S().Exists("gho_doctorstudy_debris"));
  EXPECT_FALSE(S().Exists("spr_doctorstudy_closet_therapist"));
  EXPECT_EQ(plat::Num(f_.P().profile_global()["playedhops"]["win_debris"]), 1);
  EXPECT_EQ(plat::Num(f_.P().profile_global()["nohintho"]["win_debris"]), 1);
  H().Advance(2);
  EXPECT_TRUE(Done("opn_doctorstudyafterho"));
}

TEST_F(Debris, TheWaitingPlacesLockUntilTheirTouchEndsAndGoWithTheirUse) {
  Enter();
  AllPairs();
  ASSERT_TRUE(H().Click("obj_debris_use_glove"));
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Caption().empty());
  H().Advance(1.5);
  EXPECT_FALSE(Locked());
  UseItem("glove");
  EXPECT_FALSE(S().Exists("obj_debris_use_glove"));
  EXPECT_FALSE(S().Exists("anm_debris_use_glove"));
  // A touch whose animation is gone never leaves the scene locked.
  f_.Run([&] { Scene().touch_knife(); });
  H().Advance(0.1);
  EXPECT_FALSE(Locked());
}

TEST_F(Debris, AMissedDropChangesNothing) {
  Enter();
  AllPairs();
  ASSERT_TRUE(H().Click("spr_debris_glove"));
  H().Advance(1.5);
  ASSERT_TRUE(H().Drag("itm_debris_glove", "obj_debris_use_bottle"));
  H().Advance(1);
  EXPECT_FALSE(Done("use_hoglove"));
  EXPECT_FALSE(Locked());
  const Value r = Rec();
  ASSERT_EQ(r["found_items_for_use"].size(), 1u);
  EXPECT_EQ(plat::Str(r["found_items_for_use"][0]["item"]), "itm_debris_glove");
}

TEST_F(Debris, LeavingMidPairsAndComingBackKeepsTheJoinedPairsGone) {
  Enter(ClosetOpen());
  for (int k = 0; k < 3; ++k) Join(kPairs[static_cast<std::size_t>(k)]);
  ClickGate("grm_debris_doctorstudy", "rm_doctorstudy");
  ClickGate("gho_doctorstudy_debris", kScene);
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(S().Exists(Half(kPairs[static_cast<std::size_t>(k)], 1)));
  EXPECT_TRUE(S().InputOn(Half("feather", 1)));
  f_.Reload();
  H().Advance(1);
  Go(kScene);
  for (int k = 0; k < 3; ++k) {
    const std::string& p = kPairs[static_cast<std::size_t>(k)];
    EXPECT_FALSE(S().Exists(Half(p, 2))) << p;
    EXPECT_FALSE(S().Exists("obj_debris_" + p + "_fly")) << p;
  }
  EXPECT_FALSE(S().Exists("spr_debris_brush2_shadow"));
  EXPECT_EQ(Complete(), 3);
  for (int k = 3; k < 6; ++k) Join(kPairs[static_cast<std::size_t>(k)]);
  EXPECT_EQ(Rec()["stage"], Value::array({2, 2}));
}

// The way back to the study lies clear of the task panel and of the item
// panel: a player leaves by a click in either stage and comes back.
TEST_F(Debris, TheGateBackToTheStudyTakesAClickInBothStages) {
  Enter(ClosetOpen());
  H().Advance(1);
  EXPECT_TRUE(VisiblePoint("grm_debris_doctorstudy"));
  AllPairs();
  ASSERT_EQ(Rec()["stage"], Value::array({2, 2}));
  ClickGate("grm_debris_doctorstudy", "rm_doctorstudy");
  ClickGate("gho_doctorstudy_debris", kScene);
  EXPECT_EQ(Rec()["stage"], Value::array({2, 2}));
  ClickGate("grm_debris_doctorstudy", "rm_doctorstudy");
}

// The view's points are where a player's click finds the thing named: the
// pairs are joined and the first items of the chain found and used from them.
TEST_F(Debris, TheViewSaysWhereEachHalfAndTheNextItemAre) {
  Enter(ClosetOpen());
  const auto view = [&] { return Scene().ViewState(); };
  const auto point = [](const std::string& line, std::size_t from) {
    const std::size_t comma = line.find(',', from);
    const std::size_t end = line.find_first_not_of("0123456789", comma + 1);
    return plat::Point{std::stod(line.substr(from, comma - from)), std::stod(line.substr(comma + 1, end - comma - 1))};
  };
  const auto click = [&](plat::Point at) {
    f_.Run([&] {
      f_.P().input().PointerMove(at);
      f_.P().input().PointerDown(at);
      f_.P().input().PointerUp(at);
    });
  };
  std::vector<std::string> v = view();
  ASSERT_EQ(v.size(), 7u);
  EXPECT_EQ(v[0], "pairs: 0 of 6 joined");
  for (std::size_t n = 0; n < 6; ++n) {
    const std::string line = view().at(n + 1);
    ASSERT_TRUE(line.starts_with("pair ")) << line;
    ASSERT_EQ(line.find("covered"), std::string::npos) << line;
    const std::size_t at = line.find(" at ") + 4, second = line.find(" and ") + 5;
    click(point(line, at));
    EXPECT_EQ(view().back().rfind("selected: ", 0), 0u) << line;
    click(point(line, second));
    H().Advance(0.7);
    // The sixth pair ends the stage: the view moves on to the chain.
    if (n + 1 < 6) {
      EXPECT_EQ(view().at(n + 1).substr(line.find(':')), ": joined") << line;
    }
  }
  EXPECT_EQ(Complete(), 6);
  H().Advance(4);
  v = view();
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0], "items: 0 of 6 used");
  ASSERT_TRUE(v[1].starts_with("next: find the Glove at ")) << v[1];
  click(point(v[1], std::string("next: find the Glove at ").size()));
  H().Advance(1.5);
  v = view();
  ASSERT_TRUE(v[1].starts_with("next: use the Glove from the panel at ")) << v[1];
  // A drag by the pointer from the panel's entry to the place named.
  const plat::Point from = point(v[1], std::string("next: use the Glove from the panel at ").size());
  EXPECT_NE(v[1].find(" on a gap full of broken glass, at "), std::string::npos) << "the place in words: " << v[1];
  const plat::Point to = point(v[1], v[1].find(", at ") + 5);
  f_.Run([&] {
    f_.P().input().PointerMove(from);
    f_.P().input().PointerDown(from);
    f_.P().input().PointerMove({(from.x + to.x) / 2, (from.y + to.y) / 2});
    f_.P().input().PointerMove(to);
    f_.P().input().PointerUp(to);
  });
  H().Advance(3);
  v = view();
  EXPECT_EQ(v[0], "items: 1 of 6 used");
  EXPECT_TRUE(v[1].starts_with("next: use the Knife from the panel at ")) << v[1];
}

TEST_F(Debris, AChapterLoadMidChainRestoresTheUsesDone) {
  Enter();
  AllPairs();
  for (std::string_view item : {"glove", "knife", "amulet"}) UseItem(std::string(item));
  f_.Reload();
  H().Advance(1);
  Go(kScene);
  for (std::string_view o : {"spr_debris_cover_open", "anm_debris_touch_firstaidkit", "spr_debris_bandage"})
    EXPECT_DOUBLE_EQ(S().Get(o, plat::Prop::Alpha), 1) << o;
  EXPECT_FALSE(S().Exists("anm_debris_touch_cover"));
  EXPECT_TRUE(S().InputOn("spr_debris_bandage"));
  EXPECT_TRUE(S().InputOn("obj_debris_use_zip"));
  for (std::string_view i : {"glove", "knife", "amulet"}) EXPECT_FALSE(S().Exists("itm_debris_" + std::string(i))) << i;
  UseItem("bandage");
  UseItem("zip");
  f_.Reload();
  H().Advance(1);
  Go(kScene);
  // The zip the use faded in is back too.
  EXPECT_DOUBLE_EQ(S().Get("spr_debris_zip2", plat::Prop::Alpha), 1);
  EXPECT_DOUBLE_EQ(S().Get("spr_debris_first_aid_kit_open", plat::Prop::Alpha), 1);
  EXPECT_DOUBLE_EQ(S().Get("spr_debris_hand2", plat::Prop::Alpha), 1);
  EXPECT_TRUE(S().InputOn("spr_debris_bottle"));
  UseItem("bottle");
  H().Advance(3);
  EXPECT_EQ(f_.OnScreen(), "rm_doctorstudy");
}

// An item found and left on the panel unused when the game is saved: the
// load puts it back on the panel, and the scene's object it came from is
// gone without a seam.
TEST_F(Debris, AnItemFoundButNotUsedIsOnThePanelAfterALoad) {
  Enter();
  AllPairs();
  for (std::string_view item : {"glove", "knife", "amulet", "bandage"}) UseItem(std::string(item));
  ASSERT_TRUE(H().Click("spr_debris_zip"));
  H().Advance(2);
  f_.Reload();
  H().Advance(1);
  Go(kScene);
  EXPECT_FALSE(S().Exists("spr_debris_zip"));
  EXPECT_FALSE(H().TraceHas("seam:"));
  H().Advance(3);
  ASSERT_TRUE(H().Drag("itm_debris_zip", "obj_debris_use_zip"));
  H().Advance(3);
  EXPECT_TRUE(Done("use_hozip"));
}

// The replay from the extras room: a fresh secret record each time, the
// whole scene back, the results window at the end, the story untouched.
TEST(DebrisReplay, RunsOnTheSecretRecordAndEndsInTheResultsWindow) {
  extratest::Room r;
  r.Enter();
  r.Profile()["playedhops"]["win_debris"] = 1;
  hoatest::Harness& h = r.H();
  plat::Scene& s = r.S();
  auto play_to_win = [&] {
    r.Section("hop");
    ASSERT_TRUE(r.Play());
    h.Advance(1.5);
    ASSERT_EQ(r.F().OnScreen(), kScene);
    EXPECT_EQ(r.Profile()["progress"]["secret"]["win_debris"]["stage"], Value::array({1, 2}));
    for (const std::string& p : kPairs) {
      ASSERT_TRUE(s.Exists(Half(p, 1)) && s.InputOn(Half(p, 1))) << p;
      ASSERT_TRUE(h.Click(Half(p, 1))) << p;
      ASSERT_TRUE(h.Click(Half(p, 2))) << p;
      h.Advance(0.7);
    }
    h.Advance(4);
    for (const std::string& item : kItems) {
      if (item != "knife") {
        ASSERT_TRUE(h.Click(item == "amulet" ? "obj_debris_amulet" : "spr_debris_" + item)) << item;
      }
      h.Advance(1.5);
      ASSERT_TRUE(h.Drag("itm_debris_" + item, "obj_debris_use_" + item)) << item;
      h.Advance(3);
    }
    EXPECT_TRUE(s.Visible("int_dialog_secretroom") && s.InputOn("int_dialog_secretroom"));
    EXPECT_EQ(plat::Num(r.Profile()["progress"]["secret"]["win_debris"]["done"]), 1);
    ASSERT_TRUE(h.Release(std::string(game::int_dialog_secretroom::kButton)));
    h.Advance(2);
    EXPECT_EQ(r.F().OnScreen(), "rm_extra");
  };
  r.Visit("rm_menu");
  r.Visit("rm_extra");
  play_to_win();
  // A second replay in the same run starts over with every half and item.
  play_to_win();
  const Value& story = plat::Member(r.Profile()["progress"]["std"], "win_debris");
  EXPECT_FALSE(story.is_object() && story.contains("stage"));
}

}  // namespace
