// The game's interface manager: its own widgets' z orders, and the panels
// as this game's scenes open them with the task header up.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/int_taskheader.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"
#include "platform/touch.h"
#include "../shared/interface/probe.h"

namespace {

using namespace game;
using plat::Value;
using Lines = std::vector<std::string>;

class GameInterface : public ::testing::Test {
 protected:
  // The log is shared by the tests, so it is emptied first. The probes take the widgets' places
  // before the chapter starts, and from then on their calls can be read back as lines such as
  // "int_achiev.Init 250".
  void SetUp() override {
    probe::Clear();
    plat::Platform& p = f_.P();
    for (const char* skin : {"int_achiev", "int_popup_achievements", "int_bonus", "int_dialog_secretroom",
                             "int_clues_panel", "int_dialog_hint", "int_global_task", "int_taskpanel",
                             "int_itempanel"})
      probe::Stand(p, skin, std::string(interface::kSkinDir) + skin);
    f_.Run([&] { f_.H().Start("testchapter"); });
    f_.H().Advance(3);
  }
  interface& M() { return *f_.P().modules().Get<interface>("interface"); }
  interface_impl& G() { return *f_.P().modules().Get<interface_impl>("interface_impl"); }
  // Fetched anew on each call, as the widgets are added inside the tests; the first test below
  // that uses both checks them for null first.
  int_inventory* Bar() { return M().WidgetAs<int_inventory>(InterfaceWidget_Inventory); }
  int_taskheader* Header() { return M().WidgetAs<int_taskheader>(InterfaceWidget_TaskHeader); }

  testchapter::Fixture f_;
};

// The number after Init is the z order, and the lines follow the order of the Add calls. A count
// of 7 shows that each call registered one widget and that none was there before.
TEST_F(GameInterface, TheGamesOwnWidgetsLieAtTheirZOrders) {
  G().AchievAdd();
  G().PopupAchievementAdd();
  G().BonusAdd();
  G().SecretroomAdd();
  G().CluesPanelAdd();
  G().DialogHintAdd();
  G().GlobalTaskAdd();
  EXPECT_EQ(probe::Log(), (Lines{"int_achiev.Init 250", "int_popup_achievements.Init 0", "int_bonus.Init 250",
                                 "int_dialog_secretroom.Init 260", "int_clues_panel.Init 1", "int_dialog_hint.Init 0",
                                 "int_global_task.Init 0"}));
  EXPECT_EQ(M().WidgetName(InterfaceWidget_DialogHint), "int_dialog_hint");
  EXPECT_EQ(M().WidgetCount(), 7);
}

TEST_F(GameInterface, TheTaskPanelComesWithTheHeaderAndTheBarStandsAside) {
  M().WidgetAdd(InterfaceWidget_TaskHeader, 1);
  M().WidgetAdd(InterfaceWidget_Inventory, 2);
  M().WidgetAdd(InterfaceWidget_TaskPanel, 3, "assets/interface/int_taskpanel");
  M().WidgetAdd(InterfaceWidget_ItemPanel, 3, "assets/interface/int_itempanel");
  ASSERT_NE(Header(), nullptr);
  ASSERT_NE(Bar(), nullptr);
  // Drops the lines logged while the widgets were added, so that what follows comes from the
  // panels' own calls.
  probe::Log().clear();
  Value tasks = Value::array({{{"name", "key"}, {"count", 1}, {"marked", 0}}});

  G().TaskPanelShow(tasks);
  // The names are completed in the caller's own array: "key" becomes "tsk_hall_key". The dump
  // compared below is therefore taken after the call and holds the full name.
  EXPECT_EQ(tasks[0]["name"], "tsk_hall_key");
  EXPECT_FALSE(f_.P().scene().InputOn("int_inventory"));
  EXPECT_TRUE(f_.P().touch().SceneZoom());
  EXPECT_EQ(G().taskpanel_countdown, 1);
  EXPECT_NE(Header()->State(), "hide");
  EXPECT_TRUE(Bar()->IsOpenedForTaskHeader());
  EXPECT_EQ(probe::Of("int_taskpanel").back(), "int_taskpanel.ShowForTaskHeader [" + tasks.dump() + "]");

  f_.H().Advance(1.5);
  probe::Log().clear();
  const Value items = Value::array({{{"name", "itm_hall_key"}, {"hint", "obj_hall_key"}}});
  // The order matters here: the task panel hides before the item panel shows. The bar stays open
  // for the header throughout the exchange, and it is ItemPanelHide that releases it and ends the
  // scene zoom.
  G().ChangeTaskPanelToItemPanel(items);
  EXPECT_EQ(probe::Log(), (Lines{"int_taskpanel.HideForTaskHeader", "int_itempanel.Show [" + items.dump() + "]"}));
  EXPECT_EQ(M().itempanel.countdown, 1);
  EXPECT_TRUE(Bar()->IsOpenedForTaskHeader());

  G().ItemPanelHide();
  EXPECT_EQ(probe::Of("int_itempanel").back(), "int_itempanel.Hide");
  EXPECT_FALSE(Bar()->IsOpenedForTaskHeader());
  EXPECT_FALSE(f_.P().touch().SceneZoom());
}

TEST_F(GameInterface, AnExchangeOfPanelsLeavesTheBarAlone) {
  M().WidgetAdd(InterfaceWidget_Inventory, 2);
  M().WidgetAdd(InterfaceWidget_TaskPanel, 3, "assets/interface/int_taskpanel");
  probe::Log().clear();
  Value tasks = Value::array({{{"name", "key"}, {"count", 1}, {"marked", 0}}});
  // Input is switched on beforehand so that a change would be noticed. With true as the second
  // argument, showing the panel touches neither the bar's input nor the scene zoom.
  f_.P().scene().SetInput("int_inventory", true);
  G().TaskPanelShow(tasks, true);
  EXPECT_TRUE(f_.P().scene().InputOn("int_inventory"));
  EXPECT_FALSE(f_.P().touch().SceneZoom());
  // Without a task header the panel shows on its own.
  EXPECT_EQ(probe::Log(), Lines{"int_taskpanel.Show [" + tasks.dump() + "]"});
  // The same call without the flag does switch the bar's input off, which shows that the flag made
  // the difference above and not the absent header.
  G().TaskPanelShow(tasks);
  EXPECT_FALSE(f_.P().scene().InputOn("int_inventory"));
}

}  // namespace
