// The typed fields read profiles written before them, and write the same keys.
#include <gtest/gtest.h>

#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "harness/harness.h"

namespace game {
namespace {

using plat::Value;

// A game record as the game has always saved it.
const char* kSaved = R"({
  "gamemode": 3, "currentprogress": "ext", "inventory_autohide": true, "new_hint": true,
  "global_task_first": 2, "bonus_count": 7, "ho_count": "x",
  "custom_gamemode": {"tutorial": 1},
  "progress": {"ext": {"common": {"chapter": "level1", "gamestart": true, "hinttimer": 12.5,
                                  "currentroom": "rm_doctorstudy"},
                       "lvl1_intro": {"done": 1, "start": 1}}}
})";

TEST(ProfileRecords, AProfileWrittenBeforeReadsThroughTheTypedFields) {
  const Value g = Value::parse(kSaved);
  // Raw hands back the stored value as it is and leaves the conversion to the caller, here ToInt;
  // Get below converts to the field's own type.
  EXPECT_EQ(plat::ToInt(rec::Raw(g, rec::gamemode)), 3);
  EXPECT_EQ(rec::Get(g, rec::currentprogress, "std"), "ext");
  EXPECT_TRUE(rec::Get(g, rec::inventory_autohide));
  EXPECT_TRUE(rec::Get(g, rec::new_hint));
  EXPECT_EQ(rec::Get(g, rec::global_task_first), 2);
  EXPECT_EQ(rec::Get(g, rec::bonus_count), 7);
  EXPECT_EQ(plat::ToInt(plat::Member(rec::Get(g, rec::custom_gamemode), "tutorial")), 1);
  // Progress is nested by type: under "ext" sits one shared record under kCommon, and beside it
  // one record per step, such as "lvl1_intro" read below.
  const Value& common = plat::Member(plat::Member(rec::Get(g, rec::progress), "ext"), progress::kCommon);
  EXPECT_EQ(rec::Get(common, rec::chapter), "level1");
  EXPECT_TRUE(rec::Get(common, rec::gamestart));
  // gamewin is not in kSaved, so this false is the default and not a saved value.
  EXPECT_FALSE(rec::Get(common, rec::gamewin));
  // Read raw and as a double, so the half second in 12.5 is not lost.
  EXPECT_DOUBLE_EQ(plat::Num(rec::Raw(common, rec::hinttimer)), 12.5);
  EXPECT_EQ(rec::Get(common, rec::currentroom), "rm_doctorstudy");
  const Value& record = plat::Member(plat::Member(rec::Get(g, rec::progress), "ext"), "lvl1_intro");
  EXPECT_TRUE(progress::IsDone(record));
  EXPECT_TRUE(progress::IsStarted(record));
}

// Unset fields and fields of another type (a hand-edited profile) read as the default.
TEST(ProfileRecords, UnsetOrMistypedFieldsReadAsTheDefault) {
  const Value g = Value::parse(kSaved);
  // ho_count is saved as the text "x". It is not turned into a number: the read gives 0, or the
  // caller's own default, 4 on the next line.
  EXPECT_EQ(rec::Get(g, rec::ho_count), 0);
  EXPECT_EQ(rec::Get(g, rec::ho_count, 4), 4);
  EXPECT_EQ(rec::Get(g, rec::isinextra), 0);
  EXPECT_FALSE(rec::Get(g, rec::lvl1_tutor_skip));
  EXPECT_EQ(rec::Get(g, rec::secretroom_enter), "");
  EXPECT_TRUE(rec::Get(g, rec::collectable).is_null());
  // Get gives a null value both for a missing key and for a stored null, so Has is the way to ask
  // whether the key is there.
  EXPECT_FALSE(rec::Has(g, rec::collectable));
  EXPECT_TRUE(rec::Has(g, rec::bonus_count));
  // Even a value that is no record at all can be read from; the caller's default comes back.
  EXPECT_EQ(rec::Get(Value("not a record"), rec::bonus_count, 5), 5);
}

// A saved number out of its range (a damaged or hand-edited profile) is mended
// when it is read: told once, taken as the nearest sound value, written back.
TEST(ProfileRecords, ARangedNumberIsMendedWhenItIsRead) {
  // One read of skiptimer: `read` is what Get returns, `kept` is what the record holds afterwards,
  // and `told` says whether the trace names the mending.
  struct Case {
    const char* what;
    Value saved;
    double read;
    Value kept;
    bool told;
  };
  // The charge runs from 0 to 1, so -3 becomes 0 and 1e9 becomes 1. A text has no nearest number
  // and takes the caller's 0.5, which is written back. A missing charge also reads as 0.5, but
  // that is no damage: nothing is written and nothing told.
  const Case cases[] = {
      {"a sound charge", 0.25, 0.25, 0.25, false},
      {"a charge of a billion", 1e9, 1, 1.0, true},
      {"a charge past any int", 1e300, 1, 1.0, true},
      {"a charge below nothing", -3, 0, 0.0, true},
      {"a charge as a text", "full", 0.5, 0.5, true},
      {"no charge saved", Value(), 0.5, Value(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hoatest::Harness h;
    Value record = Value::object();
    // A null case leaves the key out altogether, so the record stays empty and `kept` compares
    // with the null that Member gives for a missing key.
    if (!c.saved.is_null()) record["skiptimer"] = c.saved;
    h.P().trace().Clear();
    EXPECT_DOUBLE_EQ(rec::Get(h.P(), record, rec::skiptimer, 0.5, "skiptimer of win_fight"), c.read);
    EXPECT_EQ(plat::Member(record, "skiptimer"), c.kept);
    EXPECT_EQ(h.P().trace().Contains("[profile] skiptimer of win_fight was "), c.told);
    // Mended once: the next read finds nothing to tell.
    h.P().trace().Clear();
    rec::Get(h.P(), record, rec::skiptimer, 0.5);
    EXPECT_FALSE(h.P().trace().Contains("[profile]"));
  }
  // Whole numbers: the mode and the custom times.
  hoatest::Harness h;
  Value& g = h.P().profile_global();
  g = Value{{"gamemode", 7}, {"custom_gamemode", {{"hint_rechange", 2.5}, {"skip_time", 40}}}};
  EXPECT_EQ(rec::Get(h.P(), rec::gamemode, 0), 3);
  EXPECT_EQ(g["gamemode"], 3);
  EXPECT_TRUE(h.P().trace().Contains("[profile] gamemode was 7, not a whole number from 0 to 3: taken as 3"));
  // 2.5 is a number, though too small, so it is moved to 15; the default of 90 is not used. The 40
  // on the next line is in range and comes back unchanged.
  EXPECT_EQ(rec::Get(h.P(), g["custom_gamemode"], rec::hint_rechange, 90), 15);
  EXPECT_EQ(rec::Get(h.P(), g["custom_gamemode"], rec::skip_time, 90), 40);
  // 2.5 lies between 0 and 3 but is not whole, so it is mended too, to 2.
  g["gamemode"] = 2.5;
  EXPECT_EQ(rec::Get(h.P(), rec::gamemode, 0), 2);
}

TEST(ProfileRecords, AListOfCluesKeepsOnlyCluesEachOnce) {
  hoatest::Harness h;
  Value g = Value{{"clues", Value::array({2, 9, 2, "x", 1.5, -1, 4, 1e300})}, {"clues_found", Value::array({1, 3})}};
  // From the list only 2 and 4 stay, in their order: 9 and 1e300 are above the last clue, the
  // second 2 is a repeat, "x" is no number, 1.5 is not whole and -1 is below the first clue, 1.
  rec::MendList(h.P(), g, rec::clues, 1, rec::kClues);
  EXPECT_EQ(g["clues"], Value::array({2, 4}));
  EXPECT_TRUE(h.P().trace().Contains("[profile] clues was "));
  h.P().trace().Clear();
  rec::MendList(h.P(), g, rec::clues_found, 1, rec::kClues);
  EXPECT_EQ(g["clues_found"], Value::array({1, 3}));
  EXPECT_FALSE(h.P().trace().Contains("[profile]"));
}

// Writes keep the keys saved profiles use, and repair a record that is not one.
TEST(ProfileRecords, WritesUseTheSavedKeys) {
  // g starts as null, and the first Set turns it into an object.
  Value g;
  rec::Set(g, rec::gamemode, 1);
  rec::Set(g, rec::currentprogress, std::string_view("std"));
  rec::Set(g, rec::inventory_autohide, false);
  rec::Obj(g, rec::bonus_tutors_shown)["bonus"] = 1;
  rec::Slot(g, rec::start_room) = Value::array();
  // A text stands where a record should be; the first Set replaces it with an object, so none of
  // the broken value survives.
  Value common = "broken";
  rec::Set(common, rec::chapter, "level1");
  rec::Set(common, rec::hinttimer, 3);
  // The dump lists keys in alphabetical order, so the order of the writes above does not matter,
  // but the spelling of each key and the type of each value do.
  EXPECT_EQ(g.dump(),
            R"({"bonus_tutors_shown":{"bonus":1},"currentprogress":"std","gamemode":1,"inventory_autohide":false,)"
            R"("start_room":[]})");
  // hinttimer was set with the int 3 and is stored as 3.0, because the field's type decides what
  // is written.
  EXPECT_EQ(common.dump(), R"({"chapter":"level1","hinttimer":3.0})");
  EXPECT_EQ(progress::NewRecord(1).dump(), R"({"done":1,"start":1})");
}

}  // namespace
}  // namespace game
