#pragma once
// The inventory bar in the test chapter: the bar added at z 2 (after the task
// header when the fixture asks for one, as every chapter does), a stand-in
// for the chapter's inventory module whose drop handler records the drop and
// may use the item up, item objects and pickable room objects made on demand,
// and a drop target in the hall.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"
#include "platform/cursors.h"

namespace inventory_test {

inline constexpr double kFrame = 1.0 / 60;
inline constexpr std::string_view kSkinRoot = "int_inventory_impl";
inline constexpr std::string_view kTarget = "obj_hall_target";
inline constexpr std::string_view kInventoryScene = "assets/levels/testchapter/mod_testinv";

// Stands in for a chapter's inventory module: the items' own handlers.
class TestInventory : public plat::Module {
 public:
  explicit TestInventory(plat::Platform& p) : Module(p) {
    Op("use_item", [this](const plat::Value& a) {
      const std::string item = plat::Str(plat::At(a, 0));
      used.push_back(item + "@" + plat_.input().Current().target);
      if (take.count(item))
        if (auto* bar = plat_.modules().Get<game::int_inventory>("int_inventory")) bar->DeleteObject(item);
      return plat::Value();
    });
    Op("note", [this](const plat::Value& a) {
      used.push_back(plat::Str(plat::At(a, 1)) + " " + plat::Str(plat::At(a, 0)));
      return plat::Value();
    });
  }
  std::vector<std::string> used;
  std::set<std::string> take;  // items whose drop uses them up
};

struct BarOptions {
  std::string platform = "pc";
  bool header = true;
};

class BarFixture : public ::testing::Test {
 protected:
  explicit BarFixture(BarOptions o = {}) : f_(Make(o)), header_(o.header) {}

  static testchapter::Options Make(const BarOptions& o) {
    testchapter::Options t;
    t.device.platform = o.platform;
    return t;
  }

  void SetUp() override {
    H().Register<TestInventory>(std::string(kInventoryScene), "testinv");
    H().Start("testchapter");
    H().Advance(1);
    f_.Run([&] {
      f_.P().LoadModule(kInventoryScene);
      if (header_) M().WidgetAdd(game::InterfaceWidget_TaskHeader, 1);
      M().WidgetAdd(game::InterfaceWidget_Inventory, 2);
    });
    ASSERT_NE(bar(), nullptr);
    S().Create(kTarget, plat::Kind::Object, "rm_hall");
    S().SetPos(kTarget, 700, 300);
    S().SetInputRect(kTarget, plat::Rect{-50, -50, 100, 100});
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  game::int_inventory* bar() { return f_.P().modules().Get<game::int_inventory>("int_inventory"); }
  TestInventory& inv() { return *f_.P().modules().Get<TestInventory>("testinv"); }

  // An item object of the chapter's inventory scene, dropped onto use_item.
  std::string Item(std::string_view s) {
    const std::string name = "inv_" + std::string(s);
    if (!S().Exists(name)) {
      S().Create(name, plat::Kind::Sprite);
      S().SetInputRect(name, plat::Rect{-30, -30, 60, 60});
      f_.P().input().SetHandler(name, plat::Event::Drop, {"testinv", "use_item", plat::Value::array(), true});
    }
    return name;
  }
  // A pickable object in the room.
  std::string Loose(std::string_view name, double x = 400, double y = 300) {
    S().Create(name, plat::Kind::Sprite, "rm_hall");
    S().SetPos(name, x, y);
    S().SetInputRect(name, plat::Rect{-20, -20, 40, 40});
    return std::string(name);
  }
  void Add(std::string_view s, std::string_view loose = {}, std::function<void()> func = nullptr) {
    const std::string item = Item(s);
    f_.Run([&] { bar()->AddObject(item, loose, std::move(func)); });
  }
  void AddMany(std::string_view letters) {
    for (char c : letters) Add(std::string(1, c));
  }
  void Run(const std::function<void()>& f) { f_.Run(f); }

  // Slot positions in list order.
  std::vector<int> Positions() {
    std::vector<int> out;
    for (const auto& e : bar()->GetInvObjects()) out.push_back(e["pos"].get<int>());
    return out;
  }
  double Get(std::string_view o, plat::Prop p) { return S().Get(o, p); }
  double Y() { return Get(kSkinRoot, plat::Prop::Y); }
  double ItemScale(std::string_view s) { return Get("itm_int_inventory_" + std::string(s), plat::Prop::ScaleX); }
  bool ArrowAvailable(std::string_view arrow) {
    const std::string obj = "obj_int_inventory_btn_" + std::string(arrow);
    const bool na = S().Visible("spr_int_inventory_btn_" + std::string(arrow) + "_na");
    EXPECT_EQ(S().InputOn(obj), !na) << arrow << ": input and the unavailable picture disagree";
    return S().InputOn(obj);
  }
  std::string Cursor() { return f_.P().cursors().CurrentName(); }

  testchapter::Fixture f_;
  bool header_;
};

}  // namespace inventory_test
