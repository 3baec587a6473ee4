// Chapter 1's hint data at work: what the hint offers in the study and in
// the compound items at points of the story, with the chapter's own records,
// progress order and prerequisite lists.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "game/levels/common/common_impl.h"
#include "game/levels/not_built.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "level1_fixture.h"

namespace {

class Hints {
 public:
  Hints() {
    f_.Start();
    f_.H().Advance(0.5);
  }

  // The story up to `name`: every step before it done, none after; `also`
  // done besides, `except` left pending.
  void Reach(std::string_view name, std::initializer_list<std::string_view> also = {},
             std::initializer_list<std::string_view> except = {}) {
    bool before = true;
    for (const std::string& step : f_.Hubs().game.progress_names) {
      if (step == name) before = false;
      game::progress::RecordInUse(f_.P(), step)["done"] = before ? 1 : 0;
    }
    for (std::string_view n : also) game::progress::RecordInUse(f_.P(), n)["done"] = 1;
    for (std::string_view n : except) game::progress::RecordInUse(f_.P(), n)["done"] = 0;
  }
  void Done(std::string_view name) { game::progress::RecordInUse(f_.P(), name)["done"] = 1; }

  std::string At(std::string_view place) {
    auto* core = f_.P().modules().Get<game::common_impl>("common_impl");
    return core->FindCurrentHintPlace(place).value_or("(none)");
  }
  bool HasRecord(std::string_view name) { return f_.Hubs().game.hint.contains(std::string(name)); }

 private:
  level1test::Fixture f_;
};

TEST(Chapter1Hints, TheStudyOffersItsNextStepAlongTheStory) {
  Hints h;
  struct Point {
    const char* reached;  // every step before it done
    const char* offered;
  };
  for (const Point& p : {
           Point{"beg_level1", "clk_hangerget"},
           Point{"clk_hunterhit1", "clk_hunterhit1"},
           Point{"clk_hanger", "clk_hanger"},
           // the tutorial question has no record: the cane comes next
           Point{"tutor_enable", "get_cane"},
           Point{"use_cane", "use_cane"},
           Point{"use_hygeacup", "use_hygeacup"},
           Point{"get_goldenring", "get_goldenring"},
           Point{"use_cardregistercypher", "use_cardregistercypher"},
           // the drawer's flaps only once the figurines are home
           Point{"win_cardregister", "(none)"},
           Point{"clk_folder1", "clk_folder1"},
           Point{"get_folder", "get_folder"},
           // the key is still in the folder: nothing in the room itself
           Point{"clk_opencase", "(none)"},
           Point{"use_closetroom", "use_closetroom"},
           Point{"clk_closetroom", "clk_closetroom"},
       }) {
    SCOPED_TRACE(p.reached);
    h.Reach(p.reached);
    EXPECT_EQ(h.At("rm_doctorstudy"), p.offered);
  }
}

TEST(Chapter1Hints, TheDebrisSceneIsOfferedOnceTheClosetIsOpen) {
  Hints h;
  ASSERT_TRUE(h.HasRecord("use_hoglove") && h.HasRecord("win_debris"));
  h.Reach("use_hoglove");
  EXPECT_EQ(h.At("rm_doctorstudy"), "use_hoglove") << "the glove lies in the scene: its gate leads there";
  h.Reach("win_debris");
  EXPECT_EQ(h.At("rm_doctorstudy"), "win_debris");
}

TEST(Chapter1Hints, CompoundItemsOfferTheirInsideSteps) {
  Hints h;
  // The folder from the drawer: open it, then the plan and the pencil.
  h.Reach("clk_opencase");
  EXPECT_EQ(h.At("inv_complex_folder"), "clk_opencase");
  h.Reach("get_closetroom");
  EXPECT_EQ(h.At("inv_complex_folder"), "get_closetroom");

  // The line takes the fridge scene's hook, which no get step hands over.
  h.Reach("use_hook");
  EXPECT_EQ(h.At("inv_complex_line"), "use_hook");
  h.Reach("use_hook", {}, {"win_infridge"});
  EXPECT_EQ(h.At("inv_complex_line"), "(none)") << "no hook yet";
}

// Two steps inside compound items belong to the rooms that own their items:
// their records come with the living room and the kitchen.
TEST(Chapter1Hints, ThePurseAndTheStickTakeTheRoomsItems) {
  Hints h;
  if (game::IsNotBuilt("rm_apartmentlivingroom") || game::IsNotBuilt("rm_kitchen")) {
    EXPECT_FALSE(h.HasRecord("use_shardpurse") && h.HasRecord("use_laceandhookstick"))
        << "the records are there: take the rooms off the list of rooms not built yet";
    return;
  }
  ASSERT_TRUE(h.HasRecord("use_shardpurse") && h.HasRecord("use_laceandhookstick"));
  // The purse takes the shard, whatever its first use was.
  h.Reach("use_shardpurse");
  EXPECT_EQ(h.At("inv_complex_purse"), "use_shardpurse");
  h.Reach("use_shardpurse", {}, {"get_shard"});
  EXPECT_EQ(h.At("inv_complex_purse"), "(none)");

  // The stick takes the lace-and-hook from the line.
  h.Reach("use_laceandhookstick");
  EXPECT_EQ(h.At("inv_complex_stick"), "use_laceandhookstick");
}

// The wound is cleaned before it is bound: the antiseptic is offered first,
// the handkerchief once the antiseptic is on.
TEST(Chapter1Hints, TheWoundedCatIsCleanedBeforeItIsBound) {
  Hints h;
  h.Reach("use_antiseptic", {}, {"use_cleanhanky"});
  EXPECT_EQ(h.At("rm_apartmentlivingroom"), "use_antiseptic");
  h.Done("use_antiseptic");
  EXPECT_EQ(h.At("rm_apartmentlivingroom"), "use_cleanhanky");
}

// Both tools drop on one place: the first of the list is offered first, then
// the other; the mended net waits for the knots.
TEST(Chapter1Hints, TheBrokenScoopNetsToolsComeInListOrder) {
  Hints h;
  h.Reach("opn_brokenscoopnet");
  EXPECT_EQ(h.At("inv_complex_brokenscoopnet"), "use_scissors");
  h.Done("use_scissors");
  EXPECT_EQ(h.At("inv_complex_brokenscoopnet"), "use_yarnspindle");
  h.Done("use_yarnspindle");
  EXPECT_EQ(h.At("inv_complex_brokenscoopnet"), "(none)") << "the knot puzzle has no record";
  h.Done("win_brokenscoopnet");
  EXPECT_EQ(h.At("inv_complex_brokenscoopnet"), "get_scoopnet");
  // A tool still missing: the other, in hand, is offered.
  h.Reach("opn_brokenscoopnet", {}, {"get_scissors"});
  EXPECT_EQ(h.At("inv_complex_brokenscoopnet"), "use_yarnspindle");
}

TEST(Chapter1Hints, TheHeartMedallionTakesTheWingsOnlyAfterTheRubyHeart) {
  Hints h;
  h.Reach("use_rubyheart", {}, {"get_rubyheart"});
  // The heart is missing and the wings wait for it: the gem is offered.
  EXPECT_EQ(h.At("inv_complex_heartmedallion"), "use_gem");
  h.Reach("use_rubyheart");
  EXPECT_EQ(h.At("inv_complex_heartmedallion"), "use_rubyheart");
  h.Done("use_rubyheart");
  EXPECT_EQ(h.At("inv_complex_heartmedallion"), "use_wings");
}

}  // namespace

// The grounds' gates are bound only once the man on the bridge has spoken:
// the hint used to lead to the gnomes' gate, which answered nothing, and a
// player following it was stuck.
TEST(Chapter1Hints, TheGroundsOfferTheManOnTheBridgeBeforeTheirGates) {
  Hints h;
  ASSERT_TRUE(h.HasRecord("clk_nearcastlefirst"));
  h.Reach("clk_nearcastlefirst");
  EXPECT_EQ(h.At("rm_nearcastle"), "clk_nearcastlefirst");
  h.Done("clk_nearcastlefirst");
  EXPECT_NE(h.At("rm_nearcastle"), "clk_nearcastlefirst");
}

// Before Go the chase still shows the hint button: with no record of its own
// the hint offered the street's next step, and its travel left the chase
// unwon with the street not yet open.
TEST(Chapter1Hints, TheChaseOffersItsOwnStartNotTheStreetsNextStep) {
  Hints h;
  ASSERT_TRUE(h.HasRecord("win_pursuit"));
  h.Reach("win_pursuit");
  EXPECT_EQ(h.At("mg_pursuit"), "win_pursuit");
}
