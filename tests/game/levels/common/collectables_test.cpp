// Collectables in the test chapter's hall: the take with its record, notice,
// map count, lock and animation; kept by the profile through a restart and a
// progress reset, and removed from the rooms when the chapter starts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/hubs.h"
#include "game/testchapter/testchapter.h"
#include "platform/anim.h"
#include "platform/particles.h"

namespace {

using plat::Value;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

constexpr std::string_view kMapPath = "assets/test/mod_map_standin";

std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// The notice with the count of collectables taken that its panel would show.
class NotingInterface : public game::interface_impl {
 public:
  explicit NotingInterface(plat::Platform& p) : interface_impl(p) {
    // The count is read from the profile at the moment of the call. A first take therefore reads
    // 1/12 only if it was recorded before it was announced; announcing first would show one less.
    Op("ShowAchiev", [this](const Value& a) {
      const Value& taken = plat::Member(plat_.profile_global(), "collectable");
      Log().push_back("notice " + plat::Str(plat::At(a, 0)) + " " + std::to_string(taken.size()) + "/12");
      return Value();
    });
  }
};

class MapStandIn : public plat::Module {
 public:
  explicit MapStandIn(plat::Platform& p) : Module(p) {
    Bind("AddRoomCollectible", [](const std::string& room) { Log().push_back("map " + room); });
  }
};

// The chapter removes what was taken once its rooms are loaded.
class Chapter : public testchapter::Chapter {
 public:
  using testchapter::Chapter::Chapter;
  // The profile outlives a restart while the level data creates every collectable again, so this
  // is where the ones already taken disappear. The removal has to follow the base start, because
  // before it there are no room objects to delete.
  void Start(const Value& param) override {
    plat_.LoadModule(kMapPath);
    testchapter::Chapter::Start(param);
    game::HubsOf(plat_)->cmn.RemoveCollectable({"rm_hall", "rm_attic", "zz_box"});
  }
};

// Builds one collectable as three scene objects: a parent that takes the click and two sprites for
// its two looks. The names carry the number, so 3 gives obj_col_3, spr_col_3_1 and spr_col_3_2,
// and the tests find them by those names. The sprites have input off, which leaves the click to
// the parent's input_rect; the same number goes to GetCollectable as its argument.
Value Collectable(int n, double x) {
  const std::string obj = "obj_col_" + std::to_string(n);
  Value look{{"kind", "sprite"}, {"parent", obj}, {"width", 40}, {"height", 40}, {"input", false}};
  Value look1 = look, look2 = look;
  look1["name"] = "spr_col_" + std::to_string(n) + "_1";
  look2["name"] = "spr_col_" + std::to_string(n) + "_2";
  return Value::array({Value{{"name", obj},
                             {"parent", "rm_hall"},
                             {"x", x},
                             {"y", 600},
                             {"input_rect", {-20, -20, 40, 40}},
                             {"events", {{"click", {{"call", "common_impl:GetCollectable"}, {"args", {n}}}}}}},
                       look1, look2});
}

class Collectables : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Modules& m = f_.P().modules();
    testchapter::Add<NotingInterface>(m, game::interface_impl::kPath, "interface_impl");
    testchapter::Add<MapStandIn>(m, kMapPath, "int_map_impl");
    testchapter::Add<Chapter>(m, testchapter::kChapterPath, "testchapter");
    Value hall;
    std::ifstream(f_.H().Assets() / "levels/testchapter/rm_hall/mod_hall.json") >> hall;
    // Collectables 3 and 5 land at x 300 and 500, far enough apart that their 40-unit input rects
    // do not overlap and a click reaches the one meant.
    for (int n : {3, 5})
      for (Value& o : Collectable(n, n * 100.0)) hall["objects"].push_back(std::move(o));
    f_.H().WriteAsset("levels/testchapter/rm_hall/mod_hall.json", hall);
    Restart();
  }
  // Two seconds let the chapter reach its hall; the log is cleared after that, so nothing from the
  // start is counted. A failed assert leaves just this method, but when SetUp made the call gtest
  // also skips the test body.
  void Restart() {
    f_.H().Start("testchapter");
    f_.H().Advance(2);
    ASSERT_EQ(game::GetCurrentRoom(f_.P()), "rm_hall");
    Log().clear();
  }
  plat::Scene& S() { return f_.P().scene(); }
  Value& G() { return f_.P().profile_global(); }
  game::CmnHub& Cmn() { return game::HubsOf(f_.P())->cmn; }
  // Asks by operation name, as scene data would, and through the hub directly, and reports a
  // failure if the two answers differ.
  bool Available(int n) {
    Value answer;
    f_.P().modules().Call("common_impl", "IsCollectableAvailible", Value::array({n}), &answer);
    EXPECT_EQ(answer, Value(Cmn().IsCollectableAvailible(n))) << "the alias and the operation agree";
    return answer == Value(true);
  }
  bool Locked() { return S().InputOn(game::interface_impl::kLock); }

  testchapter::Fixture f_;
};

TEST_F(Collectables, ATakeRecordsAnnouncesCountsForTheMapAndPlaysItsAnimation) {
  // The alphas 0.6 and 0.4 stand for a cross-fade half done, so the take must finish it from there
  // rather than from a resting look.
  S().Set("spr_col_3_1", plat::Prop::Alpha, 0.6);  // caught in its change of looks
  S().Set("spr_col_3_2", plat::Prop::Alpha, 0.4);
  ASSERT_TRUE(f_.H().Click("obj_col_3"));

  EXPECT_EQ(G()["collectable"], (Value::array({{{"num", 3}, {"first_appearance", true}}})));
  EXPECT_THAT(Log(), UnorderedElementsAre("notice qz_col_3 1/12", "map rm_hall")) << "the notice counts it";
  EXPECT_FALSE(Available(3));
  EXPECT_TRUE(Available(5));
  EXPECT_FALSE(S().InputOn("obj_col_3"));
  EXPECT_TRUE(Locked());
  EXPECT_EQ(S().GetResource("fx_col_3"), "assets/levels/menu/rm_collectable/fx/p_collectable");
  EXPECT_EQ(S().ParentName("fx_col_3"), "obj_col_3");
  EXPECT_DOUBLE_EQ(S().Get("fx_col_3", plat::Prop::Z), 99);

  // The advances add up: 0.2 s for the settled look, then 0.4, 0.6 and 0.8 s for the stretches in
  // X and Y. The later checks stand on either side of a boundary: 0.95 s is just before the fade
  // at 1 s, and 1.25 s and 1.35 s enclose the deletion at 1.3 s.
  f_.H().Advance(0.2);
  EXPECT_DOUBLE_EQ(S().Get("spr_col_3_2", plat::Prop::Alpha), 1) << "it settles on its second look";
  EXPECT_DOUBLE_EQ(S().Get("spr_col_3_1", plat::Prop::Alpha), 0);
  f_.H().Advance(0.2);
  EXPECT_NEAR(S().Get("spr_col_3_2", plat::Prop::ScaleX), 1.2, 1e-9);
  f_.H().Advance(0.2);
  EXPECT_NEAR(S().Get("spr_col_3_2", plat::Prop::ScaleX), 1, 1e-9);
  f_.H().Advance(0.2);
  EXPECT_NEAR(S().Get("spr_col_3_2", plat::Prop::ScaleY), 1.2, 1e-9);
  f_.H().Advance(0.15);
  EXPECT_DOUBLE_EQ(S().Get("obj_col_3", plat::Prop::Alpha), 1) << "fully seen for 1 s";
  f_.H().Advance(0.3);
  EXPECT_TRUE(S().Exists("obj_col_3"));
  EXPECT_TRUE(Locked());
  f_.H().Advance(0.1);
  EXPECT_FALSE(S().Exists("obj_col_3")) << "gone at 1.3 s";
  for (const char* child : {"spr_col_3_1", "spr_col_3_2", "fx_col_3"}) EXPECT_FALSE(S().Exists(child)) << child;
  // The particle system is asked separately, because a deleted scene object does not by itself
  // show that its effect is gone too.
  EXPECT_FALSE(f_.P().particles().IsParticles("fx_col_3"));
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(S().Exists("obj_col_5"));
}

// A collectable counts once: the notice's count and the map's count stay true.
TEST_F(Collectables, ASecondTakeOfTheSameCollectableRecordsNothing) {
  ASSERT_TRUE(f_.H().Click("obj_col_3"));
  EXPECT_FALSE(f_.H().Click("obj_col_3")) << "its input is off while it goes";
  // Calling the hub directly bypasses the input that is switched off. This call comes while the
  // animation still runs, the next one after the object is deleted; neither may add a record, a
  // notice or a lock that stays.
  f_.Run([&] { Cmn().GetCollectable(3); });
  f_.H().Advance(2);
  f_.Run([&] { Cmn().GetCollectable(3); });
  EXPECT_EQ(G()["collectable"].size(), 1u);
  EXPECT_THAT(Log(), UnorderedElementsAre("notice qz_col_3 1/12", "map rm_hall"));
  EXPECT_FALSE(S().Exists("obj_col_3"));
  EXPECT_FALSE(Locked()) << "nothing left to take, nothing to wait for";
}

TEST_F(Collectables, ATakeWhileAchievementNoticesAreHeldIsAnnouncedAtOnce) {
  f_.Run([&] { f_.P().modules().Call("common_impl", "PauseAchiev", Value::array({1})); });
  ASSERT_TRUE(f_.H().Click("obj_col_5"));
  EXPECT_THAT(Log(), UnorderedElementsAre("notice qz_col_5 1/12", "map rm_hall"));
  // Releasing the hold would bring out a queued notice, so a log still at two lines shows that the
  // take did not also queue one.
  f_.Run([&] { f_.P().modules().Call("common_impl", "PauseAchiev", Value::array({0})); });
  EXPECT_EQ(Log().size(), 2u) << "nothing was held to come again";
}

TEST_F(Collectables, TheProfileKeepsThemThroughARestartAndAProgressReset) {
  // Taken as 5, then 3, so that the record's order differs from numeric order and the last check
  // can tell the two apart.
  ASSERT_TRUE(f_.H().Click("obj_col_5"));
  f_.H().Advance(2);
  ASSERT_TRUE(f_.H().Click("obj_col_3"));
  f_.H().Advance(2);
  ASSERT_TRUE(f_.P().profiles().Save());

  Restart();
  EXPECT_FALSE(S().Exists("obj_col_3")) << "removed at the chapter's start";
  EXPECT_FALSE(S().Exists("obj_col_5"));
  EXPECT_FALSE(Available(3));
  EXPECT_FALSE(Available(5));
  // Number 1 has no object in this hall and still counts as available: the answer follows the
  // record, not the scene.
  EXPECT_TRUE(Available(1));

  f_.Run([&] {
    f_.Common().ProgressReset("std");
    f_.Common().ProgressReset("ext");
  });
  EXPECT_EQ(G()["collectable"], (Value::array({{{"num", 5}, {"first_appearance", true}},
                                               {{"num", 3}, {"first_appearance", true}}})))
      << "in the order taken";
  EXPECT_FALSE(Available(3));
}

TEST_F(Collectables, RemovingWithNothingTakenDeletesNothing) {
  f_.Run([&] { Cmn().RemoveCollectable({"rm_hall"}); });
  EXPECT_TRUE(S().Exists("obj_col_3"));
  EXPECT_TRUE(S().Exists("obj_col_5"));
  EXPECT_TRUE(Available(3));
  EXPECT_THAT(Log(), IsEmpty());
}

}  // namespace

// Another chapter's collectables are in none of this chapter's places: the
// removal looks only at what the places hold and meets no seam.
TEST_F(Collectables, RemovalTouchesOnlyThePlacesGiven) {
  // The record is written directly, without a take, so both hall objects still stand and the
  // removal alone can delete them. Number 1 has no object here.
  G()["collectable"] = Value::array({{{"num", 1}, {"first_appearance", true}},
                                     {{"num", 3}, {"first_appearance", true}},
                                     {{"num", 5}, {"first_appearance", true}}});
  // Counted after the chapter has started, so seams met during the start do not affect the
  // comparison at the end.
  const std::size_t seams = f_.P().trace().Seams().size();
  f_.Run([&] { Cmn().RemoveCollectable({"rm_attic", "zz_box"}); });
  EXPECT_TRUE(S().Exists("obj_col_3")) << "the hall is not one of the places";
  f_.Run([&] { Cmn().RemoveCollectable({"rm_hall", "rm_cellar"}); });
  EXPECT_FALSE(S().Exists("obj_col_3"));
  EXPECT_FALSE(S().Exists("obj_col_5"));
  EXPECT_EQ(f_.P().trace().Seams().size(), seams) << "collectable 1 is looked for nowhere";
}
