// The test chapter's scenes played end to end over the real panels: the
// shed through its door stage and its item stage to the completion dialog
// and back to the yard, with a visit in between and a chapter load; the
// pantry's colour fill to the dialog, closed by each of its controls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/hoscene/hoscene.h"
#include "game/interface/int_taskpanel_game.h"
#include "game/shared/interface/int_dialog_ho.h"
#include "game/shared/interface/int_itempanel.h"
#include "game/shared/interface/int_taskpanel.h"
#include "platform/flights.h"
#include "platform/sound.h"

namespace {

using hoscene::Fixture;
using hoscene::Log;
using hoscene::Shed;
using plat::Value;
using ::testing::Contains;
using ::testing::Not;

constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_ho";

// The scene objects of each task, in slot order.
const std::vector<std::vector<std::string>>& TaskObjects() {
  static const std::vector<std::vector<std::string>> objects = [] {
    std::vector<std::vector<std::string>> v;
    for (const std::string& t : Shed::kTasks)
      v.push_back(t == "boots" ? std::vector<std::string>{"spr_shed_boot1", "spr_shed_boot2"}
                               : std::vector<std::string>{"spr_shed_" + t});
    return v;
  }();
  return objects;
}

// Slots of door d: d, d + 4, d + 8.
std::vector<std::string> DoorObjects(int d) {
  std::vector<std::string> out;
  for (int slot = d; slot <= 12; slot += 4)
    for (const std::string& o : TaskObjects()[static_cast<std::size_t>(slot - 1)]) out.push_back(o);
  return out;
}

class HoScenePlay : public ::testing::Test {
 protected:
  void SetUp() override {
    f_.Start();
    ASSERT_EQ(f_.OnScreen(), "rm_yard");
  }

  game::int_taskpanel_game& TaskPanel() {
    return *f_.M().WidgetAs<game::int_taskpanel_game>(game::InterfaceWidget_TaskPanel);
  }
  game::int_itempanel& ItemPanel() { return *f_.M().WidgetAs<game::int_itempanel>(game::InterfaceWidget_ItemPanel); }
  game::int_dialog_ho& Dialog() { return *f_.M().WidgetAs<game::int_dialog_ho>(game::InterfaceWidget_DialogHo); }
  Value Doors() { return f_.Rec("shed")["panel_doors"]; }

  // A find as the player makes it, and the time its flight and strike-out take.
  void Find(const std::string& object) {
    ASSERT_TRUE(f_.H().Click(object)) << object;
    f_.H().Advance(2);
  }
  void OpenDoor(int d) {
    const std::string n = std::to_string(d);
    ASSERT_TRUE(f_.H().Drag("obj_shed_shape_" + n, "spr_shed_panel_doors_sil_" + n));
    f_.H().Advance(1);
  }
  void UseDoorItem(int d) {
    const std::string n = std::to_string(d);
    ASSERT_TRUE(f_.H().Drag("spr_shed_panel_doors_itm_" + n, "obj_shed_place_" + n));
    f_.H().Advance(2);
  }
  void Reload() {
    f_.Run([&] { hoscene::Shell(f_.P()).LevelSwitch("hochapter"); });
    f_.H().Advance(3);
  }

  Fixture f_;
};

TEST_F(HoScenePlay, TheShedIsPlayedThroughItsStagesToItsExitRoom) {
  // --- in through the gate: twelve tasks under closed doors -----------------------------------
  ASSERT_TRUE(f_.H().Click("grm_yard_shed"));
  f_.H().Advance(2);
  ASSERT_EQ(f_.OnScreen(), "ho_shed");
  ASSERT_EQ(TaskPanel().task_params.size(), 12u);
  for (int slot = 1; slot <= 12; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(TaskPanel().Param(slot)->name, "tsk_shed_" + Shed::kTasks[static_cast<std::size_t>(slot - 1)]);
    for (const std::string& o : TaskObjects()[static_cast<std::size_t>(slot - 1)]) EXPECT_FALSE(f_.S().InputOn(o)) << o;
  }
  EXPECT_EQ(TaskPanel().Param(5)->count, 2);
  EXPECT_EQ(TaskPanel().Param(4)->marked, 1);
  EXPECT_EQ(hoscene::Panels(f_.P()).taskpanel_countdown, 13);

  // --- the first door, and finds that fly to their tasks ------------------------------------------
  OpenDoor(1);
  EXPECT_EQ(Doors(), Value::array({1, 0, 0, 0}));
  for (const std::string& o : DoorObjects(1)) EXPECT_TRUE(f_.S().InputOn(o)) << o;
  ASSERT_TRUE(f_.H().Click("spr_shed_rake"));
  EXPECT_TRUE(f_.P().flights().IsFlying("spr_shed_rake"));
  f_.H().Advance(2);
  EXPECT_FALSE(f_.H().Exists("spr_shed_rake"));
  EXPECT_EQ(TaskPanel().Param(1)->count, 0);
  EXPECT_GT(f_.H().Get("obj_int_taskpanel_task_1_line", plat::Prop::Alpha), 0);
  Find("spr_shed_boot1");
  EXPECT_EQ(TaskPanel().Param(5)->count, 1);
  EXPECT_EQ(f_.Rec("shed")["found"], Value::array({{{"task", "rake"}, {"object", "spr_shed_rake"}},
                                                   {{"task", "boots"}, {"object", "spr_shed_boot1"}}}));

  // --- a visit to the yard keeps the scene as it was left ---------------------------------------
  f_.Go("rm_yard");
  f_.Go("ho_shed");
  EXPECT_FALSE(f_.H().Exists("spr_shed_rake"));
  EXPECT_EQ(TaskPanel().Param(1)->count, 0);
  EXPECT_EQ(TaskPanel().Param(5)->count, 1);
  EXPECT_EQ(hoscene::Panels(f_.P()).taskpanel_countdown, 11);

  // --- a chapter load restores the tasks from the saved finds -------------------------------------
  Reload();
  ASSERT_EQ(f_.OnScreen(), "ho_shed");
  for (const char* gone : {"spr_shed_rake", "spr_shed_rake_shadow", "spr_shed_boot1", "spr_shed_boot1_shadow"})
    EXPECT_FALSE(f_.H().Exists(gone)) << gone;
  EXPECT_EQ(TaskPanel().Param(1)->count, 0);
  EXPECT_EQ(TaskPanel().Param(5)->count, 1);
  EXPECT_EQ(hoscene::Panels(f_.P()).taskpanel_countdown, 11);
  EXPECT_EQ(Doors(), Value::array({1, 0, 0, 0}));
  EXPECT_TRUE(f_.S().InputOn("spr_shed_boot2"));
  EXPECT_FALSE(f_.S().InputOn("spr_shed_saw"));

  // --- the door's three tasks done: its item goes onto the scene ----------------------------------
  Find("spr_shed_boot2");
  Find("spr_shed_bucket");
  EXPECT_EQ(Doors(), Value::array({2, 0, 0, 0}));
  UseDoorItem(1);
  EXPECT_EQ(Doors(), Value::array({3, 0, 0, 0}));

  // --- the marked lamp, the other doors -------------------------------------------------------------
  OpenDoor(4);
  EXPECT_FALSE(f_.S().InputOn("spr_shed_lamp"));
  ASSERT_TRUE(f_.H().Click("obj_shed_switch"));
  EXPECT_TRUE(f_.S().InputOn("spr_shed_lamp"));
  EXPECT_EQ(TaskPanel().Param(4)->marked, 0);
  for (int d : {2, 3, 4}) {
    SCOPED_TRACE(d);
    if (d != 4) OpenDoor(d);
    for (const std::string& o : DoorObjects(d)) Find(o);
    EXPECT_EQ(plat::Num(Doors()[static_cast<std::size_t>(d - 1)]), 2);
    if (d != 4) UseDoorItem(d);
  }
  // The picture task's picture went with its find.
  EXPECT_FALSE(f_.H().Exists("spr_shed_key_task_img"));
  // Every task found: the door stage waits for the last door item.
  EXPECT_THAT(Log(), Contains("ho_shed.stage_1"));
  EXPECT_EQ(f_.Rec("shed")["stage"], Value::array({1, 2}));

  // --- the last door item: on to the item panel ------------------------------------------------------
  Log().clear();
  UseDoorItem(4);
  EXPECT_EQ(Doors(), Value::array({3, 3, 3, 3}));
  EXPECT_EQ(f_.Rec("shed")["stage"], Value::array({2, 2}));
  EXPECT_THAT(Log(), Contains("ho_shed.stage_2"));
  EXPECT_EQ(TaskPanel().already_hide, true);
  ASSERT_TRUE(ItemPanel().IsShown());
  EXPECT_EQ(f_.M().itempanel.countdown, 3);

  // --- items found wait on the panel; dragged onto the scene they are used --------------------------
  f_.H().ClearMessages();
  for (const std::string& item : Shed::kItems) {
    SCOPED_TRACE(item);
    const std::string place = item == "oil" ? "obj_shed_lock" : item == "chisel" ? "obj_shed_crate" : "obj_shed_hole";
    const int countdown = f_.M().itempanel.countdown;
    Find("spr_shed_" + item);
    EXPECT_EQ(f_.M().itempanel.countdown, countdown);
    EXPECT_FALSE(f_.H().Exists("spr_shed_" + item));
    EXPECT_FALSE(f_.H().Exists("spr_shed_" + item + "_1"));
    EXPECT_EQ(f_.H().Get("spr_shed_" + item + "_2", plat::Prop::Alpha), 1);
    ASSERT_TRUE(f_.S().InputOn("itm_shed_" + item));
    EXPECT_EQ(f_.Rec("shed")["found_items_for_use"],
              Value::array({{{"item", "itm_shed_" + item}, {"object", "spr_shed_" + item}}}));
    if (item == "plank") f_.P().sound().ClearLog();
    ASSERT_TRUE(f_.H().Drag("itm_shed_" + item, place));
    EXPECT_EQ(f_.M().itempanel.countdown, countdown - 1);
    EXPECT_EQ(f_.Rec("shed")["found_items_for_use"], Value::array());
    EXPECT_EQ(f_.Rec("shed")["found"].back(), (Value{{"item", "itm_shed_" + item}, {"object", "spr_shed_" + item}}));
    EXPECT_FALSE(f_.H().Exists("itm_shed_" + item));
    f_.H().Advance(1);
  }

  // --- the last use ends the scene with the completion dialog ----------------------------------------
  // The uses remove their items without asking the panel to complete.
  EXPECT_TRUE(f_.H().MessagesNamed("Event_DialogHo_Show").empty());
  EXPECT_EQ(Dialog().Item(), "spr_shed_win");
  bool win_sound = false;
  for (const std::string& line : f_.P().sound().Log())
    win_sound = win_sound || line.find(kWinSound) != std::string::npos;
  EXPECT_TRUE(win_sound);
  EXPECT_EQ(f_.Rec("shed")["done"], 1);
  EXPECT_EQ(game::progress::SavedRoom(f_.P()), "rm_yard");
  EXPECT_EQ(ItemPanel().already_hide, true);

  ASSERT_TRUE(f_.H().Click("obj_int_dialog_ho_button"));
  f_.H().Advance(2);
  EXPECT_EQ(f_.OnScreen(), "rm_yard");
  EXPECT_FALSE(f_.H().Exists("grm_yard_shed"));
  EXPECT_TRUE(f_.H().Exists("grm_yard_pantry"));
}

// A plain list of thirteen: seven findable at a time, each find handing
// input to the next entry; the thirteenth find marks the scene done with
// the yard as the saved room before any flight has landed, so a quit then
// resumes in the yard.
TEST_F(HoScenePlay, APlainListIsDoneWithItsLastFindAndAQuitThenResumesInTheYard) {
  const std::vector<std::string>& items = hoscene::Cellar::kItems;
  ASSERT_TRUE(f_.H().Click("grm_yard_cellar"));
  f_.H().Advance(2);
  ASSERT_EQ(f_.OnScreen(), "ho_cellar");
  EXPECT_EQ(f_.M().itempanel.countdown, 13);
  for (std::size_t k = 0; k < items.size(); ++k)
    EXPECT_EQ(f_.S().InputOn("spr_cellar_" + items[k]), k < 7) << items[k];

  Find("spr_cellar_apple");
  EXPECT_EQ(f_.M().itempanel.countdown, 12);
  EXPECT_FALSE(f_.H().Exists("itm_cellar_apple"));
  EXPECT_EQ(f_.Rec("cellar")["found"], Value::array({{{"item", "itm_cellar_apple"}, {"object", "spr_cellar_apple"}}}));
  EXPECT_TRUE(f_.S().InputOn("spr_cellar_harp"));
  EXPECT_FALSE(f_.S().InputOn("spr_cellar_ink"));
  for (std::size_t k = 1; k + 1 < items.size(); ++k) Find("spr_cellar_" + items[k]);

  Log().clear();
  ASSERT_TRUE(f_.H().Click("spr_cellar_mask"));
  EXPECT_EQ(f_.Rec("cellar")["done"], 1);
  EXPECT_EQ(game::progress::SavedRoom(f_.P()), "rm_yard");
  EXPECT_EQ(Log(), std::vector<std::string>{"ho_cellar.HoComplete"});
  EXPECT_EQ(Dialog().Item(), "");

  Reload();
  EXPECT_EQ(f_.OnScreen(), "rm_yard");
  EXPECT_FALSE(f_.H().Exists("grm_yard_cellar"));
}

// The colour fill: each part flies into its item's picture and lights its
// next layer; the last part's landing opens the dialog, and each of the
// dialog's controls leads back to the yard.
TEST(HoScenePantry, TheColourFillEndsInTheDialogWhoseEveryControlLeadsToTheYard) {
  for (const char* control : {"obj_int_dialog_ho_button", "obj_int_dialog_ho_get", "obj_int_dialog_ho_exit"}) {
    SCOPED_TRACE(control);
    Fixture f;
    f.Start();
    ASSERT_TRUE(f.H().Click("grm_yard_pantry"));
    f.H().Advance(2);
    ASSERT_EQ(f.OnScreen(), "ho_pantry");

    ASSERT_TRUE(f.H().Click("spr_pantry_jar_3"));
    EXPECT_TRUE(f.P().flights().IsFlying("spr_pantry_jar_3"));
    f.H().Advance(1);
    EXPECT_FALSE(f.H().Exists("spr_pantry_jar_3"));
    // The first part found lights the first layer, whichever part it was.
    EXPECT_EQ(f.H().Get("itm_pantry_jar_1", plat::Prop::Alpha), 1);
    EXPECT_EQ(f.H().Get("itm_pantry_jar_2", plat::Prop::Alpha), 0);

    f.H().ClearMessages();
    for (const char* part : {"spr_pantry_jar_1", "spr_pantry_jar_2", "spr_pantry_cup_2", "spr_pantry_cup_1",
                             "spr_pantry_pot_1"}) {
      ASSERT_TRUE(f.H().Click(part)) << part;
      f.H().Advance(1);
    }
    EXPECT_EQ(f.H().MessagesNamed("Event_DialogHo_Show").size(), 1u);
    EXPECT_EQ(f.Rec("pantry")["done"], 1);
    EXPECT_EQ(f.M().WidgetAs<game::int_dialog_ho>(game::InterfaceWidget_DialogHo)->Item(), "spr_pantry_win");
    EXPECT_EQ(f.H().Get("itm_pantry_cup_2", plat::Prop::Alpha), 1);

    // The dialog takes a press once it has opened.
    f.H().Advance(1);
    ASSERT_TRUE(f.H().Click(control));
    f.H().Advance(2);
    EXPECT_EQ(f.OnScreen(), "rm_yard");
    EXPECT_FALSE(f.H().Exists("grm_yard_pantry"));
    // Entered again from a saved game the scene is over at once.
    EXPECT_TRUE(game::progress::IsDone(f.Rec("pantry")));
  }
}

// The developer's space key, heard by both panels, ends the scene once: in
// the shed's task stage (the steps still to do are marked done) and in the
// pantry's item panel.
TEST(HoSceneSkip, TheSpaceKeyEndsTheSceneOnce) {
  for (const char* scene : {"shed", "pantry"}) {
    SCOPED_TRACE(scene);
    Fixture f;
    f.Start();
    f.Go(std::string("ho_") + scene);
    f.P().sound().ClearLog();
    f.Run([&] { f.P().bus().Send(plat::msg::kDeveloperKey, Value{{"key", 32}}); });
    int win_sounds = 0;
    for (const std::string& line : f.P().sound().Log())
      if (line.find(kWinSound) != std::string::npos) ++win_sounds;
    EXPECT_EQ(win_sounds, 1);
    EXPECT_TRUE(game::progress::IsDone(f.Rec(scene)));
    EXPECT_EQ(f.M().WidgetAs<game::int_dialog_ho>(game::InterfaceWidget_DialogHo)->Item(),
              std::string("spr_") + scene + "_win");
    EXPECT_EQ(game::HubsOf(f.P())->cmn.IsEventDone("use_shed_plank"), std::string(scene) == "shed");
    f.H().Advance(1);
    ASSERT_TRUE(f.H().Click("obj_int_dialog_ho_button"));
    f.H().Advance(2);
    EXPECT_EQ(f.OnScreen(), "rm_yard");
  }
}

}  // namespace
