// The core's profile fields: what each start writes into the profile in hand,
// what a new profile holds, and what each progress reset clears and keeps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/levels/common/common_impl.h"
#include "game/testchapter/testchapter.h"

namespace {

using plat::Value;

// Both diary types get the same content, so Diary(0) is {"std": 0, "ext": 0}. There is no "secret"
// entry, and since the tests compare whole values, a third key in the profile would fail the
// comparison.
Value Diary(const Value& each) { return Value{{"std", each}, {"ext", each}}; }

// The custom mode that a new profile and a progress reset both leave behind. It is compared as a
// whole, so a switch added to the core's defaults has to be added here too.
const Value kCustom{{"item", 1},  {"fx", 1},        {"fx_ho", 1},    {"icon", 1},          {"tasks", 1},
                    {"tutorial", 1}, {"texts", 1},  {"use_hint", 1}, {"use_skip", 1},      {"hint_rechange", 90},
                    {"skip_time", 90}};

// The defaults of every field the start writes.
Value StartDefaults() {
  // An empty table and an empty list are not equal as values, so the kind each field starts with
  // is part of what gets checked: a start that wrote a list to "playedhops" would fail.
  Value d = Value::object();
  for (const char* k : {"noskipgames", "nohintho", "collect_found", "playedhops", "playedgames", "replay_time"})
    d[k] = Value::object();
  for (const char* k : {"start_room", "collectable", "clues", "clues_found"}) d[k] = Value::array();
  d["new_hint"] = false;
  d["current_dialog"] = "";
  d["map_diary_notes"] = Diary(Value::array());
  d["map_diary_notes_read"] = Diary(0);
  d["gamewin_dialog"] = false;
  d["gamewin_dialog_ext"] = false;
  d["secretroom_enter"] = "menu";
  d["secretroom"] = {{"prize_unlocked", {0, 0, 0}}};
  d["lvl1_tutor_skip"] = false;
  d["bonus_tutors_shown"] = {{"bonus", 0}, {"ach", 0}, {"coll", 0}};
  d["global_task_first"] = 0;
  return d;
}

// Starts "testaway" with the fixture's own profile switched off. The accessors look up the shell,
// the core and the profile on each call instead of holding references, because a level switch
// builds a new core.
class ProfileDefaults : public ::testing::Test {
 protected:
  void SetUp() override { f_.H().Start("testaway"); }
  game::common& Shell() { return f_.Common(); }
  game::common_impl& Core() { return *f_.P().modules().Get<game::common_impl>("common_impl"); }
  Value& G() { return f_.P().profile_global(); }
  Value& Cmn(const char* type) { return G()["progress"][type]["common"]; }
  // A played profile: progress, achievements, flowers, collectables, lists.
  void Play() {
    // Begins from a new profile, so a loop that calls Play() again does not inherit the previous
    // pass. The lines below then move the fields a reset may touch away from their defaults; a
    // field left at its default could not show whether the reset cleared it.
    Shell().ProfileInit();
    G()["achiev"]["one_ho_without_hint"] = Value::array({1, 1, 1});
    G()["bonus"][7] = 1;
    G()["bonus_count"] = 4;
    G()["collectable"] = Value::array({{{"num", 3}, {"first_appearance", false}}});
    G()["playedhops"] = {{"win_debris", 1}};
    G()["playedgames"] = {{"win_key", 1}};
    G()["replay_time"] = {{"win_debris", {0, 2, 5}}};
    G()["noskipgames"] = {{"win_key", 1}};
    G()["new_hint"] = true;
    G()["map_diary_pages"] = {{"std", 4}, {"ext", 2}};
    G()["map_diary_current_page"] = {{"std", 3}, {"ext", 1}};
    G()["map_diary_notes"] = {{"std", {1, 2}}, {"ext", {15}}};
    G()["map_diary_notes_read"] = {{"std", 2}, {"ext", 1}};
    G()["custom_gamemode"]["icon"] = 0;
    G()["lvl1_tutor_skip"] = true;
    G()["bonus_tutors_shown"]["ach"] = 1;
    G()["start_room"] = Value::array({Value::array({"ho_debris", 2})});
    G()["ho_count"] = 2;
    G()["global_task_first"] = 5;
    G()["clues"] = {1, 2};
    G()["clues_found"] = {1};
    G()["current_dialog"] = "dlg_old";
  }
  testchapter::Fixture f_{{.with_profile = false}};
};

TEST_F(ProfileDefaults, EachStartWritesItsFieldsIntoTheProfileInHand) {
  // A mix of both kinds: "playedhops" belongs to the start and must come back empty, the others do
  // not and must survive. The partial tables matter: "custom_gamemode" with just "fx" and
  // "map_diary_pages" with just "std" would show it if the start filled in the missing keys.
  G() = Value{{"inventory_autohide", true}, {"bonus", {1}}, {"ho_count", 4}, {"custom_gamemode", {{"fx", 0}}},
              {"map_diary_pages", {{"std", 2}}}, {"playedhops", {{"win_x", 1}}}};
  f_.Run([&] { Shell().LevelSwitch("testaway"); });
  Value want = StartDefaults();
  for (const auto& [key, value] : want.items()) EXPECT_EQ(G()[key], value) << key;
  EXPECT_EQ(G()["achiev"].size(), 26u);
  // Fields the start does not own stay as they were.
  EXPECT_EQ(G()["inventory_autohide"], true);
  EXPECT_EQ(G()["bonus"], Value::array({1}));
  EXPECT_EQ(G()["ho_count"], 4);
  EXPECT_EQ(G()["custom_gamemode"], (Value{{"fx", 0}}));
  EXPECT_EQ(G()["map_diary_pages"], (Value{{"std", 2}}));
}

TEST_F(ProfileDefaults, ANewProfile) {
  // A leftover run-time entry, so that the empty table at the end shows that ProfileInit()
  // replaced it.
  Core().achiev["stopwatch"] = Value::array({1});
  Shell().ProfileInit();
  Value want = StartDefaults();
  for (const auto& [key, value] : want.items()) EXPECT_EQ(G()[key], value) << key;
  EXPECT_EQ(G()["currentprogress"], "std") << "the ext reset finds the main story neither started nor won";
  for (auto [type, chapter] : {std::pair{"std", "level1"}, {"ext", "level4"}, {"secret", "level"}}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(Cmn(type)["chapter"], chapter);
    EXPECT_EQ(G()["progress"][type].size(), 1u) << "only the common record";
  }
  EXPECT_EQ(G()["custom_gamemode"], kCustom);
  ASSERT_EQ(G()["bonus"].size(), 150u);
  for (const Value& slot : G()["bonus"]) EXPECT_EQ(slot, 0);
  for (const char* k : {"bonus_count", "bonus_count_total", "bonus_count_counter", "bonus_count_current", "show_bonus",
                        "ho_count"})
    EXPECT_EQ(G()[k], 0) << k;
  EXPECT_EQ(G()["map_diary_pages"], Diary(0));
  EXPECT_EQ(G()["map_diary_current_page"], Diary(0));

  ASSERT_EQ(G()["achiev"].size(), game::common_impl::kAchievements.size());
  // A stored achievement is three numbers with the threshold last: "seven_mg_without_skip" starts
  // as [0, 0, 5]. The names and thresholds come from the core's own table, so this loop checks the
  // shape, and the literals below pin three of the thresholds.
  for (const auto& [name, threshold] : game::common_impl::kAchievements)
    EXPECT_EQ(G()["achiev"][std::string(name)], Value::array({0, 0, threshold})) << name;
  // As written: earned at the fifth and at the tenth counted minigame.
  EXPECT_EQ(G()["achiev"]["seven_mg_without_skip"][2], 5);
  EXPECT_EQ(G()["achiev"]["fifteen_mg_without_skip"][2], 10);
  EXPECT_EQ(G()["achiev"]["all_ho_without_hint"][2], 15);

  EXPECT_EQ(Core().achiev, Value::object()) << "the run-time table is made anew";
}

TEST_F(ProfileDefaults, AResetClearsTheProfileWideFieldsWhicheverTypeIsReset) {
  for (const char* type : {"std", "ext", "secret"}) {
    SCOPED_TRACE(type);
    Play();
    Core().is_in_map = 1;
    // Taken as a copy before the call, since ProgressReset() rewrites the record that Cmn() refers
    // to.
    const Value kept = Cmn(type);
    Shell().ProgressReset(type, &kept);
    EXPECT_EQ(Core().is_in_map, 0);
    // Both types' diaries, whichever type is reset.
    EXPECT_EQ(G()["map_diary_pages"], Diary(0));
    EXPECT_EQ(G()["map_diary_current_page"], Diary(0));
    EXPECT_EQ(G()["map_diary_notes"], Diary(Value::array()));
    EXPECT_EQ(G()["map_diary_notes_read"], Diary(0));
    EXPECT_EQ(G()["current_dialog"], "");
    EXPECT_EQ(G()["lvl1_tutor_skip"], false);
    EXPECT_EQ(G()["bonus_tutors_shown"], (Value{{"bonus", 0}, {"ach", 0}, {"coll", 0}}));
    EXPECT_EQ(G()["start_room"], Value::array());
    EXPECT_EQ(G()["custom_gamemode"], kCustom);
    EXPECT_EQ(G()["ho_count"], 0);
    EXPECT_EQ(G()["global_task_first"], 0);
    EXPECT_EQ(G()["clues"], Value::array());
    EXPECT_EQ(G()["clues_found"], Value::array());
    // What the player has earned stays.
    EXPECT_EQ(G()["achiev"]["one_ho_without_hint"], Value::array({1, 1, 1}));
    EXPECT_EQ(G()["bonus"][7], 1);
    EXPECT_EQ(G()["bonus_count"], 4);
    EXPECT_EQ(G()["collectable"].size(), 1u);
    EXPECT_EQ(G()["playedhops"], (Value{{"win_debris", 1}}));
    EXPECT_EQ(G()["playedgames"], (Value{{"win_key", 1}}));
    EXPECT_EQ(G()["replay_time"]["win_debris"], Value::array({0, 2, 5}));
    EXPECT_EQ(G()["noskipgames"], (Value{{"win_key", 1}}));
    // Only the main story's reset takes the hint button's second look away.
    EXPECT_EQ(G()["new_hint"], std::string_view(type) != "std");
  }
}

TEST_F(ProfileDefaults, TheTypeInUseAndTheChapterAfterAReset) {
  struct Case {
    const char* type;
    bool std_started, std_won;
    const char* current_before;
    const char* current_after;
    const char* chapter;
  };
  // Resetting "std" selects "std". Resetting "ext" selects "ext" once the main story is started or
  // won, and falls back to "std" when it is neither. In the "secret" row the type in use stays
  // "ext".
  for (const Case& c : {Case{"std", false, false, "ext", "std", "level1"},
                        Case{"ext", false, false, "std", "std", "level4"},
                        Case{"ext", true, false, "std", "ext", "level4"},
                        Case{"ext", false, true, "std", "ext", "level4"},
                        Case{"secret", true, true, "ext", "ext", "level"}}) {
    SCOPED_TRACE(std::string(c.type) + " started " + std::to_string(c.std_started) + " won " +
                 std::to_string(c.std_won));
    Shell().ProfileInit();
    // The flags go on the main story's record whichever type is reset, and before the copy below,
    // so in the "std" row the kept record carries them as well.
    Cmn("std")["gamestart"] = c.std_started;
    Cmn("std")["gamewin"] = c.std_won;
    G()["currentprogress"] = c.current_before;
    const Value kept = Cmn(c.type);
    Shell().ProgressReset(c.type, &kept);
    EXPECT_EQ(G()["currentprogress"], c.current_after);
    EXPECT_EQ(Cmn(c.type)["chapter"], c.chapter);
  }
}

}  // namespace
