#pragma once
// The item panel in the test chapter: the task header (z 1), the inventory
// bar (z 2) and the item panel (z 3, the game's panel unless a test asks for
// the framework's core), and a small hidden-object scene "ho_shelf" to stand
// in: its item hub "obj_shelf_items" with one picture "itm_shelf_<x>" per
// item and a hiding place "obj_shelf_<x>" in the scene, a drop target, and a
// scene module whose drop handler records the drop and may use the item up.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/interface/int_itempanel_impl.h"
#include "game/module_base.h"
#include "game/shared/interface/int_itempanel.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"
#include "platform/cursors.h"
#include "platform/input.h"

namespace itempanel_test {

inline constexpr double kFrame = 1.0 / 60;
inline constexpr std::string_view kScene = "ho_shelf";
inline constexpr std::string_view kScenePath = "assets/levels/testchapter/ho_shelf/mod_shelf";
inline constexpr std::string_view kItemsHub = "obj_shelf_items";
inline constexpr std::string_view kTarget = "obj_shelf_target";
inline constexpr std::string_view kSkinRoot = "int_itempanel_impl";

// The scene: its own drop and hover handlers, and the fields the panel reads.
class Shelf : public game::RoomModule {
 public:
  explicit Shelf(plat::Platform& p) : RoomModule(p) {
    Op("use_item", [this](const plat::Value& a) {
      const std::string item = plat::Str(plat::At(a, 0));
      log.push_back("drop " + item + "@" + plat_.input().Current().target);
      if (take.count(item))
        if (auto* panel = plat_.modules().Get<game::int_itempanel>("int_itempanel")) panel->DeleteObject(item);
      return plat::Value();
    });
    Op("note", [this](const plat::Value& a) {
      log.push_back(plat::Str(plat::At(a, 1)) + " " + plat::Str(plat::At(a, 0)));
      return plat::Value();
    });
    Op("use_ho_items", [this](const plat::Value&) { return plat::Value(use_ho_items); });
    Op("change_stage_anim_type", [this](const plat::Value&) { return plat::Value(change_stage_anim_type); });
  }
  void Init() override {}

  std::vector<std::string> log;
  std::set<std::string> take;  // items whose drop uses them up
  bool use_ho_items = false;
  std::string change_stage_anim_type;
};

struct PanelOptions {
  bool game = true;  // the game's panel, else the framework's core
};

class PanelFixture : public ::testing::Test {
 protected:
  explicit PanelFixture(PanelOptions o = {}) : f_(Make()), game_(o.game) {}

  static testchapter::Options Make() {
    testchapter::Options t;
    t.device.developer = true;
    return t;
  }

  void SetUp() override {
    H().Register<Shelf>(std::string(kScenePath), std::string(kScene));
    H().Start("testchapter");
    H().Advance(1);
    Run([&] {
      f_.P().LoadModule(kScenePath);
      S().Create(kScene, plat::Kind::Object);
      S().Create(kItemsHub, plat::Kind::Object, kScene);
      S().Create(kTarget, plat::Kind::Object, kScene);
      S().SetPos(kTarget, 700, 300);
      S().SetInputRect(kTarget, plat::Rect{-50, -50, 100, 100});
      M().WidgetAdd(game::InterfaceWidget_TaskHeader, 1);
      M().WidgetAdd(game::InterfaceWidget_Inventory, 2);
      if (game_)
        M().WidgetAdd(game::InterfaceWidget_ItemPanel, 3, "assets/interface/int_itempanel");
      else
        M().WidgetAdd(game::InterfaceWidget_ItemPanel, 3);
      f_.Common().GotoRoom(kScene);
    });
    H().Advance(2.5);
    ASSERT_NE(panel(), nullptr);
    ASSERT_EQ(game::GetCurrentRoom(f_.P()), kScene);
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  game::int_itempanel* panel() { return f_.P().modules().Get<game::int_itempanel>("int_itempanel"); }
  game::int_itempanel_impl* skin() {
    return f_.P().modules().Get<game::int_itempanel_impl>(game::int_itempanel_impl::kRoot);
  }
  Shelf& shelf() { return *f_.P().modules().Get<Shelf>(kScene); }
  template <class F>
  void Run(F&& f) {
    f_.Run(std::forward<F>(f));
  }

  static std::string Item(std::string_view x) { return "itm_shelf_" + std::string(x); }
  static std::string Hint(std::string_view x) { return "obj_shelf_" + std::string(x); }

  // Makes the picture and the hiding place of item x; the picture carries
  // the scene's own handlers.
  void MakeItem(std::string_view x) {
    const std::string item = Item(x), hint = Hint(x);
    if (S().Exists(item)) return;
    S().Create(item, plat::Kind::Sprite, kItemsHub);
    S().Set(item, plat::Prop::Width, 80);
    S().Set(item, plat::Prop::Height, 60);
    // Found items of a use-items scene get their input from the game's interface.
    S().SetInput(item, false);
    plat::Input& in = f_.P().input();
    in.SetHandler(item, plat::Event::Drop, {std::string(kScene), "use_item", plat::Value::array(), true});
    in.SetHandler(item, plat::Event::DragStart, {std::string(kScene), "note", plat::Value::array({"drag"}), true});
    in.SetHandler(item, plat::Event::Enter, {std::string(kScene), "note", plat::Value::array({"enter"}), true});
    in.SetHandler(item, plat::Event::Leave, {std::string(kScene), "note", plat::Value::array({"leave"}), true});
    S().Create(hint, plat::Kind::Object, kScene);
    S().SetPos(hint, 100 + 40 * static_cast<double>(x[0] - 'a'), 200);
    S().SetInputRect(hint, plat::Rect{-15, -15, 30, 30});
  }

  // Entries {name, hint} for items "a", "b", ... (count of them).
  plat::Value Entries(int count) {
    plat::Value list = plat::Value::array();
    for (int i = 0; i < count; ++i) {
      const std::string x(1, static_cast<char>('a' + i));
      MakeItem(x);
      list.push_back({{"name", Item(x)}, {"hint", Hint(x)}});
    }
    return list;
  }
  // Shows count entries and lets the slide-in end.
  void ShowItems(int count) {
    const plat::Value list = Entries(count);
    Run([&] { panel()->Show(list); });
    H().Advance(1.3);
  }

  // Slot positions in list order.
  std::vector<int> Positions() {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(panel()->Objects()->size()); ++i) out.push_back(panel()->SlotPosition(i));
    return out;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    if (const auto* objects = panel()->Objects())
      for (const auto& e : *objects) out.push_back(e.name);
    return out;
  }
  double Get(std::string_view o, plat::Prop p) { return S().Get(o, p); }
  double HubX(std::string_view x) { return Get(game::int_itempanel::HubName(Item(x)), plat::Prop::X); }
  double HubY(std::string_view x) { return Get(game::int_itempanel::HubName(Item(x)), plat::Prop::Y); }
  double HubAlpha(std::string_view x) { return Get(game::int_itempanel::HubName(Item(x)), plat::Prop::Alpha); }
  bool ArrowShown(std::string_view arrow) {
    const std::string obj = game::int_itempanel::ArrowObject(arrow);
    EXPECT_EQ(S().InputOn(obj), S().Visible(obj)) << arrow << ": input and visibility disagree";
    return S().InputOn(obj);
  }
  std::string Cursor() { return f_.P().cursors().CurrentName(); }
  std::vector<plat::Value> Sent(std::string_view message) { return H().MessagesNamed(message); }
  // The panel pictures the hint points at first, over many tries.
  std::set<std::string> Picks(int tries = 80) {
    std::set<std::string> out;
    H().ClearMessages();
    for (int i = 0; i < tries; ++i) Run([&] { panel()->ShowHoHint(); });
    for (const plat::Value& m : Sent(game::Command_Effect_ShowHoHint)) {
      const plat::Value& hint = plat::Member(m, "hint");
      if (hint.is_array() && !hint.empty()) out.insert(plat::Str(plat::Member(hint[0], "obj_name")));
    }
    return out;
  }

  testchapter::Fixture f_;
  bool game_;
};

}  // namespace itempanel_test
