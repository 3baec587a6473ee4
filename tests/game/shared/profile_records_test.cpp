// The typed fields read profiles written before them, and write the same keys.
#include <gtest/gtest.h>

#include "game/shared/profile_records.h"
#include "game/shared/progress.h"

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
  EXPECT_EQ(rec::Get(g, rec::gamemode), 3);
  EXPECT_EQ(rec::Get(g, rec::currentprogress, "std"), "ext");
  EXPECT_TRUE(rec::Get(g, rec::inventory_autohide));
  EXPECT_TRUE(rec::Get(g, rec::new_hint));
  EXPECT_EQ(rec::Get(g, rec::global_task_first), 2);
  EXPECT_EQ(rec::Get(g, rec::bonus_count), 7);
  EXPECT_EQ(plat::ToInt(plat::Member(rec::Get(g, rec::custom_gamemode), "tutorial")), 1);
  const Value& common = plat::Member(plat::Member(rec::Get(g, rec::progress), "ext"), progress::kCommon);
  EXPECT_EQ(rec::Get(common, rec::chapter), "level1");
  EXPECT_TRUE(rec::Get(common, rec::gamestart));
  EXPECT_FALSE(rec::Get(common, rec::gamewin));
  EXPECT_DOUBLE_EQ(rec::Get(common, rec::hinttimer), 12.5);
  EXPECT_EQ(rec::Get(common, rec::currentroom), "rm_doctorstudy");
  const Value& record = plat::Member(plat::Member(rec::Get(g, rec::progress), "ext"), "lvl1_intro");
  EXPECT_TRUE(progress::IsDone(record));
  EXPECT_TRUE(progress::IsStarted(record));
}

// Unset fields and fields of another type (a hand-edited profile) read as the default.
TEST(ProfileRecords, UnsetOrMistypedFieldsReadAsTheDefault) {
  const Value g = Value::parse(kSaved);
  EXPECT_EQ(rec::Get(g, rec::ho_count), 0);
  EXPECT_EQ(rec::Get(g, rec::ho_count, 4), 4);
  EXPECT_EQ(rec::Get(g, rec::isinextra), 0);
  EXPECT_FALSE(rec::Get(g, rec::lvl1_tutor_skip));
  EXPECT_EQ(rec::Get(g, rec::secretroom_enter), "");
  EXPECT_TRUE(rec::Get(g, rec::collectable).is_null());
  EXPECT_FALSE(rec::Has(g, rec::collectable));
  EXPECT_TRUE(rec::Has(g, rec::bonus_count));
  EXPECT_EQ(rec::Get(Value("not a record"), rec::gamemode, 5), 5);
}

// Writes keep the keys saved profiles use, and repair a record that is not one.
TEST(ProfileRecords, WritesUseTheSavedKeys) {
  Value g;
  rec::Set(g, rec::gamemode, 1);
  rec::Set(g, rec::currentprogress, std::string_view("std"));
  rec::Set(g, rec::inventory_autohide, false);
  rec::Obj(g, rec::bonus_tutors_shown)["bonus"] = 1;
  rec::Slot(g, rec::start_room) = Value::array();
  Value common = "broken";
  rec::Set(common, rec::chapter, "level1");
  rec::Set(common, rec::hinttimer, 3);
  EXPECT_EQ(g.dump(),
            R"({"bonus_tutors_shown":{"bonus":1},"currentprogress":"std","gamemode":1,"inventory_autohide":false,)"
            R"("start_room":[]})");
  EXPECT_EQ(common.dump(), R"({"chapter":"level1","hinttimer":3.0})");
  EXPECT_EQ(progress::NewRecord(1).dump(), R"({"done":1,"start":1})");
}

}  // namespace
}  // namespace game
