// The hint effect layer with the game's hook in the test chapter: one hint
// animation per target of "Command_Effect_ShowHoHint", in list order, the
// panels' own entries left out; the command is heard only while the layer
// is there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/interface/int_effects_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/interface/int_effects.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"

namespace {

using plat::Value;

// The gameplay core with a stand-in for its hint effect, which a later part
// of the game brings.
class CoreWithHints : public game::common_impl {
 public:
  explicit CoreWithHints(plat::Platform& p) : common_impl(p) {
    Op("HintShowPlace", [this](const Value& a) {
      places.push_back(plat::Str(plat::At(a, 0)));
      EXPECT_EQ(a.size(), 1u) << "the target alone";
      return Value();
    });
  }
  std::vector<std::string> places;
};

Value Target(const std::string& name, double x = 100, double y = 200) {
  return Value{{"obj_name", name}, {"pos_x", x}, {"pos_y", y}};
}

class Effects : public ::testing::Test {
 protected:
  void SetUp() override {
    H().Register<CoreWithHints>(std::string(game::common_impl::kPath), "common_impl");
    H().Start("testchapter");
    H().Advance(1);
    f_.Run([&] { M().WidgetAdd(game::InterfaceWidget_Effects, 50); });
    ASSERT_NE(f_.P().modules().Get<game::int_effects>("int_effects"), nullptr);
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  std::vector<std::string>& Places() { return f_.P().modules().Get<CoreWithHints>("common_impl")->places; }
  void Hint(const Value& targets) {
    f_.Run([&] { f_.P().bus().Send(game::Command_Effect_ShowHoHint, Value{{"hint", targets}}); });
  }

  testchapter::Fixture f_;
};

TEST_F(Effects, LayerStandsAtItsZOrderWithTheHookInside) {
  EXPECT_EQ(S().ParentName("int_effects"), M().originhub);
  EXPECT_DOUBLE_EQ(S().Get("int_effects", plat::Prop::Z), 50);
  EXPECT_EQ(S().ParentName("int_effects_impl"), "int_effects");
  EXPECT_TRUE(f_.P().scene().IsAttached(S().IndexOf("int_effects_impl")));
}

TEST_F(Effects, EveryTargetButThePanelEntriesGetsTheHintEffectInListOrder) {
  struct Case {
    const char* what;
    std::vector<std::string> targets;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {"item panel: its entry, then the scene object", {"itm_hall_key", "obj_box_key"}, {"obj_box_key"}},
      {"panel entries only", {"itm_hall_key", "itm_hall_box"}, {}},
      {"task panel: one task's objects", {"obj_box_key", "gzz_hall_box", "spr_hall_bg"},
       {"obj_box_key", "gzz_hall_box", "spr_hall_bg"}},
      {"a name without a prefix is no panel entry", {"itm", "key"}, {"itm", "key"}},
      {"empty list", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Places().clear();
    Value targets = Value::array();
    for (const std::string& t : c.targets) targets.push_back(Target(t));
    Hint(targets);
    EXPECT_EQ(Places(), c.shown);
  }
  // A command without a list, or with entries that are not records, shows nothing.
  Places().clear();
  f_.Run([&] { f_.P().bus().Send(game::Command_Effect_ShowHoHint, Value::object()); });
  Hint(Value::array({1, "obj_box_key"}));
  EXPECT_TRUE(Places().empty());
}

TEST_F(Effects, RemovedLayerNoLongerHearsTheCommand) {
  f_.Run([&] { M().WidgetRemove(game::InterfaceWidget_Effects); });
  EXPECT_FALSE(S().Exists("int_effects"));
  Hint(Value::array({Target("obj_box_key")}));
  EXPECT_TRUE(Places().empty());

  f_.Run([&] { M().WidgetAdd(game::InterfaceWidget_Effects, 50); });
  Hint(Value::array({Target("obj_box_key")}));
  EXPECT_EQ(Places(), (std::vector<std::string>{"obj_box_key"})) << "once, by the new layer";
}

}  // namespace
