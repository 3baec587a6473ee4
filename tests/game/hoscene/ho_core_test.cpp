// The gameplay core's side of hidden-object scenes in the test chapter: the
// first entry, a found object that takes no second click, the colour fill
// and its re-entry, marks, the rebuild after a chapter load, the floating
// names and every way a scene's end can go.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/hoscene/hoscene.h"
#include "game/shared/interface/int_dialog_ho.h"
#include "game/shared/interface/int_taskpanel.h"
#include "platform/mobile.h"
#include "platform/sound.h"

namespace {

using hoscene::Fixture;
using hoscene::Log;
using plat::Value;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

// Both sound names are searched for inside log lines, so a line may hold more than the path and
// still match.
constexpr std::string_view kFindSound = "assets/levels/common/audio/aud_clk_ho_sfx2";
constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_ho";

// Looks through the whole sound log, so a sound from earlier in the test counts too. A test that
// asks about one step has to call ClearLog first, as the DialogHo_Show table does.
bool Heard(plat::Platform& p, std::string_view sound) {
  for (const std::string& line : p.sound().Log())
    if (line.find(sound) != std::string::npos) return true;
  return false;
}

// Number and text must both match exactly. Repeats are counted rather than stopping at the first
// match, so a result of 1 also rules out a second report.
int AnalyticsCount(plat::Platform& p, int number, std::string_view text) {
  int n = 0;
  for (const plat::AnalyticsEvent& e : p.mobile().AnalyticsEvents())
    if (e.number == number && e.text == text) ++n;
  return n;
}

// googletest builds a new HoCore, and with it a new f_, for each TEST_F, so no profile or scene
// state passes between tests. The tables that need a fresh game per row use plain TEST and make
// their own Fixture inside the loop.
class HoCore : public ::testing::Test {
 protected:
  void SetUp() override {
    f_.Start();
    // A fatal failure in SetUp keeps googletest from running the test body, so the tests below may
    // take the yard as their starting room.
    ASSERT_EQ(f_.OnScreen(), "rm_yard");
  }
  Fixture f_;
};

// --- first entry -----------------------------------------------------------------------------

TEST_F(HoCore, TheFirstEntryStartsTheRecordAndReportsTheSceneOnce) {
  struct Case {
    std::string scene;
    Value unmark;
    bool waits_for_use;
  };
  // The shed marks "lamp" in its PreOpen right after InitHo, which leaves one entry with done 0,
  // while the pantry marks nothing and keeps an empty object. The waiting list is expected for the
  // shed alone because it declares use_ho_items.
  const std::vector<Case> cases = {{"shed", Value{{"lamp", {{"done", 0}}}}, true},
                                   {"pantry", Value::object(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    f_.Go("ho_" + c.scene);
    ASSERT_EQ(f_.OnScreen(), "ho_" + c.scene);
    const Value& r = f_.Rec(c.scene);
    EXPECT_EQ(r["start"], 1);
    EXPECT_EQ(r["found"], Value::array());
    EXPECT_EQ(r["unmark"], c.unmark);
    EXPECT_EQ(r.contains("found_items_for_use"), c.waits_for_use);
    // The second visit finds the record started, so the scene's PreOpen skips InitHo. The count
    // after both visits must still be 1.
    f_.Go("rm_yard");
    f_.Go("ho_" + c.scene);
    EXPECT_EQ(AnalyticsCount(f_.P(), 12, "ho_" + c.scene), 1);
  }
}

// --- a find counts once ----------------------------------------------------------------------

// Each kind of find: the object loses its input with the click, before the
// panels hear of it (the scene's HoComplete, run by a scene's last find
// before its flight starts, finds it out of play), so clicks during its
// flight reach nothing and the find is recorded once.
TEST(HoFind, AFoundObjectTakesNoSecondClickWhileItFlies) {
  // before_entry edits the record while the scene is still closed, so that entry reads the edited
  // values. last runs once the scene is open and may be null. recorded reads the number that one
  // find should raise by one.
  struct Case {
    std::string what;
    std::string scene;
    std::string object;
    // Makes the click the scene's last find.
    std::function<void(Fixture&)> before_entry, last;
    std::function<int(Fixture&)> recorded;
  };
  // The colour-fill row starts with the jar at 2 of 3 and the cup and pot full, so one click on
  // jar part 3 completes the whole fill and its count goes from 2 to 3. The task and item rows get
  // the same effect by setting their panel's countdown to 1.
  const std::vector<Case> cases = {
      {"task", "shed", "spr_shed_rake",
       [](Fixture& f) {
         f.Rec("shed").erase("stage");
         f.Rec("shed").erase("panel_doors");
       },
       [](Fixture& f) { hoscene::Panels(f.P()).taskpanel_countdown = 1; },
       [](Fixture& f) { return static_cast<int>(f.Rec("shed")["found"].size()); }},
      {"item", "cellar", "spr_cellar_apple", [](Fixture&) {}, [](Fixture& f) { f.M().itempanel.countdown = 1; },
       [](Fixture& f) { return static_cast<int>(f.Rec("cellar")["found"].size()); }},
      {"item waiting for use", "shed", "spr_shed_oil",
       [](Fixture& f) { f.Rec("shed")["stage"] = Value::array({2, 2}); }, nullptr,
       [](Fixture& f) { return static_cast<int>(f.Rec("shed")["found_items_for_use"].size()); }},
      {"colour-fill part", "pantry", "spr_pantry_jar_3",
       [](Fixture& f) { f.Rec("pantry")["item_parts"] = Value::array({{2, 3}, {2, 2}, {1, 1}}); }, nullptr,
       [](Fixture& f) { return static_cast<int>(plat::Num(f.Rec("pantry")["item_parts"][0][0])); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows alter records and countdowns and finish scenes, so each one needs its own game.
    Fixture f;
    f.Start();
    c.before_entry(f);
    f.Go("ho_" + c.scene);
    // As an open door or the panel's window would give it.
    f.S().SetInput(c.object, true);
    // This has to follow the entry: entering a scene sets the panel's countdown itself, as the
    // pantry's 3 in the colour-fill test shows, and an earlier value would be lost.
    if (c.last) c.last(f);
    // Stays empty if HoComplete never runs, which keeps "the scene did not end" apart from "the
    // object's input was off".
    std::optional<bool> input_at_end;
    // The hook is global and captures this row's locals by reference. Fixture's destructor resets
    // it at the end of the iteration, so it does not outlive them.
    hoscene::OnHoComplete() = [&] { input_at_end = f.S().InputOn(c.object); };
    const int recorded = c.recorded(f);

    ASSERT_TRUE(f.H().Click(c.object));
    EXPECT_FALSE(f.S().InputOn(c.object));
    // No time has passed since the first click, so this catches input that is switched off too
    // late. The click after 0.2 seconds catches input that comes back during the flight.
    EXPECT_FALSE(f.H().Click(c.object));
    f.H().Advance(0.2);
    EXPECT_FALSE(f.H().Click(c.object));
    EXPECT_EQ(c.recorded(f), recorded + 1);
    EXPECT_TRUE(Heard(f.P(), kFindSound));
    // An item waiting for use does not end the scene by being found; its last use does that, in
    // Shed's UseItem. The hook may therefore never have run in this row.
    if (c.what != "item waiting for use") {
      ASSERT_TRUE(input_at_end.has_value());
      EXPECT_FALSE(*input_at_end);
    }
  }
}

// --- colour fill -------------------------------------------------------------------------------

TEST_F(HoCore, AColourFillItemCountsOnlyWithItsLastPartAndTheLastPartEndsTheScene) {
  // The countdown counts items, not parts: the jar, cup and pot make 3, though they have six parts
  // between them.
  f_.Go("ho_pantry");
  ASSERT_EQ(f_.M().itempanel.countdown, 3);
  // Parts may be found in any order. The record then names the object whose click completed the
  // item, here jar part 3.
  f_.H().Click("spr_pantry_jar_2");
  f_.H().Click("spr_pantry_jar_1");
  EXPECT_EQ(f_.M().itempanel.countdown, 3);
  EXPECT_EQ(f_.Rec("pantry")["found"], Value::array());
  f_.H().Click("spr_pantry_jar_3");
  EXPECT_EQ(f_.M().itempanel.countdown, 2);
  EXPECT_EQ(f_.Rec("pantry")["found"],
            Value::array({{{"item", "itm_pantry_jar"}, {"object", "spr_pantry_jar_3"}}}));
  // Each pair is parts found and parts wanted, in the order of Pantry's kItems: jar 3 of 3, cup 0
  // of 2, pot 0 of 1.
  EXPECT_EQ(f_.Rec("pantry")["item_parts"], Value::array({{3, 3}, {0, 2}, {0, 1}}));

  f_.H().Click("spr_pantry_cup_1");
  f_.H().Click("spr_pantry_cup_2");
  // Drops the PreOpen entry logged on arrival, so the exact comparison below covers the last click
  // alone.
  Log().clear();
  f_.H().Click("spr_pantry_pot_1");
  // At once, before the part has landed: a quit now resumes in the yard.
  EXPECT_EQ(f_.Rec("pantry")["done"], 1);
  EXPECT_EQ(game::progress::SavedRoom(f_.P()), "rm_yard");
  // Exact equality also shows that neither PreClose nor a subscriber has run yet: the record is
  // finished while the scene is still on screen.
  EXPECT_EQ(Log(), std::vector<std::string>{"ho_pantry.HoComplete"});
  EXPECT_EQ(f_.M().itempanel.countdown, 0);
}

// The first visit creates a started record, which is then edited by hand. The second visit has to
// build the panel from that record without any clicks.
TEST_F(HoCore, AColourFillSceneEnteredAgainListsEveryItemWithTheFillFound) {
  f_.Go("ho_pantry");
  f_.Go("rm_yard");
  // The jar complete, one part of the cup found.
  Value& r = f_.Rec("pantry");
  r["item_parts"] = Value::array({{3, 3}, {1, 2}, {0, 1}});
  r["found"] = Value::array({{{"item", "itm_pantry_jar"}, {"object", "spr_pantry_jar_3"}}});
  // The scene keeps this list itself, because item_parts holds counts and cannot say which parts
  // went. Pantry's PreOpen deletes the objects named here.
  r["parts_taken"] = Value::array({"spr_pantry_jar_1", "spr_pantry_jar_2", "spr_pantry_jar_3", "spr_pantry_cup_2"});

  f_.Go("ho_pantry");
  Value listed;
  ASSERT_TRUE(f_.M().Widget(game::InterfaceWidget_ItemPanel)->Call("ho_items", Value::array(), &listed));
  // The completed jar must still be listed, so that its filled picture stays on the panel.
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0]["name"], "itm_pantry_jar");
  EXPECT_EQ(listed[0]["count"], 3);
  // A hint holds one inner list per part, so the pot with its single part has exactly one.
  EXPECT_EQ(listed[2]["hint"], Value::array({Value::array({"spr_pantry_pot_1"})}));
  EXPECT_EQ(f_.H().Get("itm_pantry_jar_3", plat::Prop::Alpha), 1);
  // The picture follows the number found, not the part taken: cup part 2 was found, yet with a
  // count of 1 it is picture 1 that shows and picture 2 that stays hidden.
  EXPECT_EQ(f_.H().Get("itm_pantry_cup_1", plat::Prop::Alpha), 1);
  EXPECT_EQ(f_.H().Get("itm_pantry_cup_2", plat::Prop::Alpha), 0);
  // Only the complete jar is taken off the 3 items. The cup at 1 of 2 still counts as open.
  EXPECT_EQ(f_.M().itempanel.countdown, 2);
}

// --- marks -------------------------------------------------------------------------------------

TEST_F(HoCore, MarksAreKeptInTheRecordAndATaskUnmarkReachesThePanel) {
  f_.Go("ho_shed");
  game::CmnHub& cmn = game::HubsOf(f_.P())->cmn;
  EXPECT_FALSE(cmn.IsUnmarkedTask("shed", "lamp"));
  // Entry has already set start to 1. Clearing it here lets the later check prove that unmarking a
  // task sets it again.
  f_.Rec("shed")["start"] = 0;
  ASSERT_TRUE(f_.H().Click("obj_shed_switch"));
  EXPECT_TRUE(cmn.IsUnmarkedTask("shed", "lamp"));
  EXPECT_EQ(f_.Rec("shed")["unmark"]["lamp"], (Value{{"done", 1}}));
  EXPECT_EQ(f_.Rec("shed")["start"], 1);
  auto* panel = f_.M().WidgetAs<game::int_taskpanel>(game::InterfaceWidget_TaskPanel);
  ASSERT_NE(panel, nullptr);
  // Task slots count from 1 in the order of Shed's kTasks: rake, saw, key, lamp, so the lamp is
  // slot 4.
  ASSERT_NE(panel->Param(4), nullptr);
  EXPECT_EQ(panel->Param(4)->name, "tsk_shed_lamp");
  // Tasks() listed the lamp with a mark of 1. The panel was not shown again since, so the 0 must
  // have come from the unmark itself.
  EXPECT_EQ(panel->Param(4)->marked, 0);

  // An item's mark is the scene's own business.
  f_.Run([&] { cmn.UnmarkItem("shed", "oil"); });
  EXPECT_TRUE(cmn.IsUnmarkedTask("shed", "oil"));
  // A name that was never marked also answers false. The query tells whether an unmark was
  // recorded, not whether the task is free of a mark.
  EXPECT_FALSE(cmn.IsUnmarkedTask("shed", "rope"));
}

// --- after a chapter load ----------------------------------------------------------------------

TEST_F(HoCore, AChapterLoadTakesWhatWasFoundOutOfTheScene) {
  f_.Go("ho_shed");
  Value& r = f_.Rec("shed");
  r["stage"] = Value::array({2, 2});
  // The entries cover different clean-ups: a plain task, a picture task with its panel image, one
  // object of a task that wants two, and an item already used. The record must stay started and
  // not done, or the shed's subscriber skips ProcessHoStart.
  r["found"] = Value::array({{{"task", "rake"}, {"object", "spr_shed_rake"}},
                             {{"task", "key"}, {"object", "spr_shed_key"}},
                             {{"task", "boots"}, {"object", "spr_shed_boot1"}},
                             {{"item", "itm_shed_chisel"}, {"object", "spr_shed_chisel"}}});
  // An item found but not yet used is kept in this list instead of in found. Its object leaves the
  // scene like the others, but its panel picture must survive.
  r["found_items_for_use"] = Value::array({{{"item", "itm_shed_oil"}, {"object", "spr_shed_oil"}}});
  // Saved in the scene: the load comes back into it.
  f_.Run([&] { hoscene::Shell(f_.P()).LevelSwitch("hochapter"); });
  f_.H().Advance(2);
  ASSERT_EQ(f_.OnScreen(), "ho_shed");

  // The used chisel loses both its object and its panel picture. One found boot goes together with
  // its shadow.
  for (const char* gone : {"spr_shed_rake", "spr_shed_rake_shadow", "spr_shed_key", "spr_shed_key_task_img",
                           "spr_shed_boot1", "spr_shed_boot1_shadow", "spr_shed_chisel", "itm_shed_chisel",
                           "spr_shed_oil", "spr_shed_oil_1"})
    EXPECT_FALSE(f_.H().Exists(gone)) << gone;
  // The second boot stays because finding one of the two objects does not remove the other.
  for (const char* kept : {"spr_shed_boot2", "spr_shed_saw", "spr_shed_plank", "itm_shed_plank"})
    EXPECT_TRUE(f_.H().Exists(kept)) << kept;
  // The waiting item is usable again.
  EXPECT_TRUE(f_.S().InputOn("itm_shed_oil"));
  EXPECT_EQ(f_.H().Get("spr_shed_oil_2", plat::Prop::Alpha), 1);
}

TEST_F(HoCore, AColourFillSceneKeepsItsPicturesAfterAChapterLoad) {
  f_.Go("ho_pantry");
  f_.H().Click("spr_pantry_pot_1");
  // Lets the part finish its flight, so the load starts from a settled scene.
  f_.H().Advance(2);
  f_.Run([&] { hoscene::Shell(f_.P()).LevelSwitch("hochapter"); });
  f_.H().Advance(2);
  ASSERT_EQ(f_.OnScreen(), "ho_pantry");
  // Unlike a used item in the shed, a completed colour-fill item keeps its panel picture, and only
  // the part in the scene goes. The pot at 1 of 1 then brings the countdown from 3 to 2.
  EXPECT_TRUE(f_.H().Exists("itm_pantry_pot"));
  EXPECT_FALSE(f_.H().Exists("spr_pantry_pot_1"));
  EXPECT_EQ(f_.M().itempanel.countdown, 2);
}

// --- the floating name -----------------------------------------------------------------------------

TEST_F(HoCore, AFoundObjectsNameFloatsUpAndGoes) {
  f_.Go("ho_shed");
  // The rake lies under a closed panel door, so its input is switched on by hand.
  f_.S().SetInput("spr_shed_rake", true);
  // Read before the click, because the found object flies off and its later position would not be
  // where the name starts.
  const plat::Point at = f_.S().ToField("spr_shed_rake");
  ASSERT_TRUE(f_.H().Click("spr_shed_rake"));
  ASSERT_TRUE(f_.H().Exists("obj_shed_rake_name"));
  EXPECT_EQ(f_.S().ParentName("obj_shed_rake_name"), game::InterfaceWidget_Top_Name);
  // The text sits inside the holder, so moving, scaling or deleting the holder carries the text
  // along.
  EXPECT_EQ(f_.S().ParentName("txt_shed_rake_name"), "obj_shed_rake_name");
  EXPECT_EQ(f_.S().GetText("txt_shed_rake_name"), "tsk_shed_rake");
  EXPECT_EQ(f_.S().Get("txt_shed_rake_name", plat::Prop::FontSize), 26);
  // The name floats above the scene and must not catch clicks meant for objects beneath it.
  EXPECT_FALSE(f_.S().InputOn("txt_shed_rake_name"));
  EXPECT_EQ(f_.S().GetPos("obj_shed_rake_name"), at);

  f_.H().Advance(1);
  const double y = f_.S().Get("obj_shed_rake_name", plat::Prop::Y);
  // Y grows downwards, so a rising name has a smaller y. After one second it must have moved, but
  // by less than 80.
  EXPECT_LT(y, at.y);
  EXPECT_GT(y, at.y - 80);
  EXPECT_GT(f_.S().Get("obj_shed_rake_name", plat::Prop::ScaleX), 0.5);
  // Brings the total to 2.1 seconds, by which time both holder and text must be deleted, not just
  // faded out.
  f_.H().Advance(1.1);
  EXPECT_FALSE(f_.H().Exists("obj_shed_rake_name"));
  EXPECT_FALSE(f_.H().Exists("txt_shed_rake_name"));
}

TEST_F(HoCore, TheNameShownFollowsTheFindsWish) {
  f_.Go("ho_shed");
  struct Case {
    std::string object, task;
    int show_name;
    std::optional<std::string> text;
  };
  // With show_name 1 the text is the task id, with 2 the id plus "_name", and with 0 no text
  // object is made at all.
  const std::vector<Case> cases = {{"spr_shed_saw", "saw", 1, "tsk_shed_saw"},
                                   {"spr_shed_hammer", "hammer", 2, "tsk_shed_hammer_name"},
                                   {"spr_shed_cup", "cup", 0, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    // Calls the find directly, so no door has to be opened and no input given first.
    f_.Run([&] { f_.C().HoTaskFind(c.object, c.task, c.show_name); });
    // Dropping the four characters of "spr_" turns spr_shed_saw into txt_shed_saw_name.
    const std::string text = "txt_" + c.object.substr(4) + "_name";
    EXPECT_EQ(f_.H().Exists(text), c.text.has_value());
    if (c.text) {
      EXPECT_EQ(f_.S().GetText(text), *c.text);
    }
  }
}

TEST_F(HoCore, FiveNamesOfOneObjectFloatAtOnceAndASixthIsNotShown) {
  f_.Go("ho_shed");
  // No time is advanced between the calls, so none of the earlier names has gone when the sixth is
  // asked for.
  for (int k = 0; k < 6; ++k) f_.Run([&] { f_.C().ShowFoundName("spr_shed_rope", "tsk_shed_rope"); });
  const std::vector<std::string> holders = f_.S().FindDescendants(game::InterfaceWidget_Top_Name, "obj_shed_rope_name");
  // The first holder has no number and the second starts at 2, so five names end at _5. The texts
  // inside take the same suffixes.
  EXPECT_EQ(holders, (std::vector<std::string>{"obj_shed_rope_name", "obj_shed_rope_name_2", "obj_shed_rope_name_3",
                                               "obj_shed_rope_name_4", "obj_shed_rope_name_5"}));
  for (const char* text : {"txt_shed_rope_name", "txt_shed_rope_name_5"}) EXPECT_TRUE(f_.H().Exists(text));
  f_.H().Advance(2.1);
  EXPECT_THAT(f_.S().FindDescendants(game::InterfaceWidget_Top_Name, "obj_shed_rope_name"), IsEmpty());
  // Once they are gone the plain name is free again.
  f_.Run([&] { f_.C().ShowFoundName("spr_shed_rope", "tsk_shed_rope"); });
  EXPECT_TRUE(f_.H().Exists("obj_shed_rope_name"));
}

// --- the scene's end -------------------------------------------------------------------------------

// The shed with a `win` of its own.
class ShedWithWin : public hoscene::Shed {
 public:
  // Having an op named "win" is what matters: when the scene ends, DialogHo_Show is expected to
  // call it in place of the completion dialog.
  explicit ShedWithWin(plat::Platform& p) : Shed(p) {
    Op("win", [](const Value&) {
      Log().push_back("ho_shed.win");
      return Value();
    });
  }
};

// Stands in for the replay results window of the extras room.
class ReplayWindow : public plat::Module {
 public:
  // Logs into the same list as the scenes, so a row can check the order of calls between the
  // window and the scene.
  explicit ReplayWindow(plat::Platform& p) : Module(p) {
    for (const char* op : {"StopTimer", "ShowAnim"})
      Bind(op, [op] { Log().push_back(std::string("results.") + op); });
  }
};

TEST(HoEnd, DialogHoShowEndsAStageTheSceneOrAReplay) {
  struct Case {
    std::string what;
    std::string scene;
    bool with_win;
    std::string type;  // progress type
    Value stage;       // null: none
    bool skip;
    std::vector<std::string> calls;  // what the scene and the results window heard
    bool done;
    bool dialog;
  };
  // A stage pair is current and last. {1, 2} and {2, 2} run the op of the current stage, while {3,
  // 2} is past the end because 3 is greater than 2. A skip ends the scene whatever the stage.
  // Under "secret" the timer stops first, then the scene's win runs, or ShowAnim if it has none.
  const std::vector<Case> cases = {
      {"a stage left", "shed", false, "std", Value::array({1, 2}), false, {"ho_shed.stage_1"}, false, false},
      {"the stage reached next", "shed", true, "std", Value::array({2, 2}), false, {"ho_shed.stage_2"}, false, false},
      {"stages passed, own win", "shed", true, "std", Value::array({3, 2}), false, {"ho_shed.win"}, true, false},
      {"stages passed, no win", "shed", false, "std", Value::array({3, 2}), false, {}, true, true},
      {"no stages", "pantry", false, "std", Value(), false, {}, true, true},
      {"skipped, own win", "shed", true, "ext", Value::array({1, 2}), true, {"ho_shed.win"}, true, false},
      {"skipped, no win", "shed", false, "std", Value::array({1, 2}), true, {}, true, true},
      {"replay with stages left", "shed", true, "secret", Value::array({1, 2}), false, {"ho_shed.stage_1"}, false,
       false},
      {"replay won, own win", "shed", true, "secret", Value::array({3, 2}), false,
       {"results.StopTimer", "ho_shed.win"}, true, false},
      {"replay won, no stages", "pantry", false, "secret", Value(), false,
       {"results.StopTimer", "results.ShowAnim"}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    // Takes the path and name under which Fixture registered the plain Shed, and does so before
    // Start brings the chapter up.
    if (c.with_win) testchapter::Add<ShedWithWin>(f.P().modules(), hoscene::kShedPath, "ho_shed");
    testchapter::Add<ReplayWindow>(f.P().modules(), "assets/test/results", "int_dialog_secretroom");
    f.Start();
    f.Go("ho_" + c.scene);
    f.Run([&] { f.P().LoadModule("assets/test/results"); });
    // The scene as the replay or the story has it.
    game::HubsOf(f.P())->prg.current = c.type;
    // The progress type is held both in the hub and in the profile, so both are set. This comes
    // before Rec, which returns the record from the table in use.
    f.P().profile_global()["currentprogress"] = c.type;
    Value& r = f.Rec(c.scene);
    r = game::progress::NewRecord();
    r["start"] = 1;
    // A null stage leaves the key out altogether, which is how a scene without stages looks.
    if (!c.stage.is_null()) r["stage"] = c.stage;
    if (c.scene == "pantry") r["item_parts"] = Value::array({{3, 3}, {2, 2}, {1, 1}});
    // Entering the scene has already logged its PreOpen and may have played sounds. Both logs are
    // emptied so that the checks see DialogHo_Show alone.
    Log().clear();
    f.P().sound().ClearLog();

    f.Run([&] { f.C().DialogHo_Show(c.skip); });

    EXPECT_EQ(Log(), c.calls);
    EXPECT_EQ(game::progress::IsDone(f.Rec(c.scene)), c.done);
    auto* dialog = f.M().WidgetAs<game::int_dialog_ho>(game::InterfaceWidget_DialogHo);
    ASSERT_NE(dialog, nullptr);
    // An empty item name means that the dialog was never shown.
    EXPECT_EQ(dialog->Item(), c.dialog ? "spr_" + c.scene + "_win" : "");
    // The sound belongs to the dialog; a replay's window plays its own.
    EXPECT_EQ(Heard(f.P(), kWinSound), c.dialog);
    if (c.dialog) {
      EXPECT_EQ(game::progress::SavedRoom(f.P()), "rm_yard");
    }
    const bool steps_done = game::HubsOf(f.P())->cmn.IsEventDone("use_shed_oil");
    // Skipping must also mark the steps the shed lists in ho_hint_progress_names as done. Winning
    // by stages does not, since here the stage was set by hand and no item was used.
    EXPECT_EQ(steps_done, c.skip);
    // One event is expected in all rows, including those where a stage remains and the record is
    // not done.
    EXPECT_EQ(AnalyticsCount(f.P(), 13, "ho_" + c.scene), 1);
  }
}

// The scene's end and the end of its time passing both report the win, in
// either order: the player's one win is one event.
TEST(HoEnd, AWinIsReportedOnceWhicheverEndReportsItFirst) {
  for (const bool time_first : {false, true}) {
    SCOPED_TRACE(time_first ? "time passing first" : "the scene's end first");
    Fixture f;
    f.Start();
    f.Go("ho_pantry");
    Value& r = f.Rec("pantry");
    // All parts are found, so the scene counts as won when either end is reported.
    r["item_parts"] = Value::array({{3, 3}, {2, 2}, {1, 1}});
    auto end_time = [&] { f.Run([&] { f.C().EndTimePassing("ho_pantry"); }); };
    if (time_first) end_time();
    f.Run([&] { f.C().DialogHo_Show(false); });
    if (!time_first) end_time();
    EXPECT_EQ(AnalyticsCount(f.P(), 13, "ho_pantry"), 1);
    EXPECT_EQ(AnalyticsCount(f.P(), 6, "mg_pantry"), 0) << "a scene is no minigame";
  }
}

TEST_F(HoCore, DialogHoShowOutsideASceneChangesNothing) {
  // Held by value, so the comparison is with the profile as it was before the call.
  const Value before = f_.P().profile_global();
  // Passes skip as true, the choice that would otherwise finish a record and its steps.
  f_.Run([&] { f_.C().DialogHo_Show(true); });
  EXPECT_EQ(f_.P().profile_global(), before);
  EXPECT_EQ(AnalyticsCount(f_.P(), 13, "ho_yard"), 0);
}

TEST_F(HoCore, DialogHoHideRunsTheScenesSubscribersAndReturnsToItsExitRoom) {
  f_.Go("ho_pantry");
  // Set by hand because DialogHo_Show is not called here. The yard's subscriber deletes the gate
  // only for a record that is done.
  f_.Rec("pantry")["done"] = 1;
  Log().clear();
  f_.Run([&] { f_.C().DialogHo_Hide(); });
  // The scene's own subscriber runs at once, the one without a room too.
  EXPECT_THAT(Log(), Contains("sub win_pantry ho_pantry"));
  EXPECT_THAT(Log(), Contains("sub win_pantry instant"));
  f_.H().Advance(2);
  EXPECT_EQ(f_.OnScreen(), "rm_yard");
  EXPECT_FALSE(f_.H().Exists("grm_yard_pantry"));
  // The shed has not been won, so its gate must stay: a win removes its own gate and no other.
  EXPECT_TRUE(f_.H().Exists("grm_yard_shed"));
}

}  // namespace
