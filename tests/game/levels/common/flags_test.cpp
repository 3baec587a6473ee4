// Story flags: the table of the run-time progress type, independent flags,
// stored values other than 0 and 1, names without a record, no type in use;
// and the core's developer keys.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/levels/common/common_impl.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"
#include "platform/sound.h"

namespace {

using plat::Value;

// gtest builds a new fixture, and so a new started testchapter, for each test. Flags are set and
// read through the hub or the core, then compared with the raw records in the profile, so a wrong
// write shows even where the read would hide it.
class Flags : public ::testing::Test {
 protected:
  void SetUp() override {
    f_.H().Start("testchapter");
  }
  game::common_impl& C() { return *f_.P().modules().Get<game::common_impl>("common_impl"); }
  bool MusicPlaying() { return !f_.P().sound().OnChannel(plat::SoundChannel::Music).empty(); }
  game::CmnHub& Cmn() { return f_.Common().cmn(); }
  Value& G() { return f_.P().profile_global(); }
  // Returns a reference into the live profile: tests plant records through it as well as read
  // them. Indexing can add an absent name, so absence has to be tested with contains.
  Value& Table(const char* type) { return G()["progress"][type]; }
  // Counts lines, not occurrences: each comparison adds 0 or 1, so a line holding the needle twice
  // still counts once.
  std::size_t TraceCount(std::string_view needle) {
    std::size_t n = 0;
    for (const std::string& l : f_.H().TraceLines()) n += l.find(needle) != std::string::npos;
    return n;
  }
  testchapter::Fixture f_;
};

TEST_F(Flags, DoneAndStartAreIndependentAndOnlyEverSet) {
  // The expectations below look in the "std" table, which is right only while that type is the one
  // in use.
  ASSERT_EQ(f_.Common().prg().current, "std");
  Cmn().SetEventDone("get_key");
  EXPECT_TRUE(Cmn().IsEventDone("get_key"));
  EXPECT_FALSE(Cmn().IsEventStart("get_key"));
  // The whole record is compared, so a start flag set along with done, or a stray extra field,
  // would fail here.
  EXPECT_EQ(Table("std")["get_key"], (Value{{"done", 1}, {"start", 0}}));

  Cmn().SetEventStart("opn_chest");
  EXPECT_TRUE(Cmn().IsEventStart("opn_chest"));
  EXPECT_FALSE(Cmn().IsEventDone("opn_chest"));
  // Starting a done step leaves it done; setting again changes nothing.
  Cmn().SetEventStart("get_key");
  Cmn().SetEventDone("get_key");
  EXPECT_EQ(Table("std")["get_key"], (Value{{"done", 1}, {"start", 1}}));
}

TEST_F(Flags, FollowTheRunTimeTypeNotTheProfiles) {
  // Both tables get a fresh record first, so a write to the wrong one shows as a flag and not as a
  // missing entry.
  Table("secret")["win_debris"] = game::progress::NewRecord();
  Table("std")["win_debris"] = game::progress::NewRecord();
  // As the extras room does before a replay: the profile still says "std".
  C().SetCurrentProgress("secret");
  EXPECT_EQ(G()["currentprogress"], "std");
  Cmn().SetEventDone("win_debris");
  EXPECT_TRUE(Cmn().IsEventDone("win_debris"));
  EXPECT_EQ(Table("secret")["win_debris"]["done"], 1);
  EXPECT_EQ(Table("std")["win_debris"]["done"], 0);

  C().SetCurrentProgress("std");
  // The record under "secret" still has done at 1, so false here proves that the read moved back
  // to "std".
  EXPECT_FALSE(Cmn().IsEventDone("win_debris"));
  Cmn().SetEventStart("win_debris");
  EXPECT_EQ(Table("std")["win_debris"]["start"], 1);
  EXPECT_EQ(Table("secret")["win_debris"]["start"], 0);
}

TEST_F(Flags, StoredValuesOtherThanZeroAndOne) {
  struct Case {
    Value stored;
    bool done, started;  // read as done / as start
  };
  // Done needs a number equal to 1, so 1 and 1.0 pass while 2 and 0.5 do not. Start needs a number
  // above 0, so 0.5 reads as started but not done, and -1 as neither. A boolean, a text or a null
  // is no number and reads false for both.
  for (const Case& c : {Case{1, true, true}, Case{0, false, false}, Case{2, false, true}, Case{0.5, false, true},
                        Case{-1, false, false}, Case{1.0, true, true}, Case{true, false, false},
                        Case{"1", false, false}, Case{Value(), false, false}}) {
    SCOPED_TRACE(c.stored.dump());
    // The same value goes into both fields, so one case checks both rules.
    Table("std")["use_key"] = Value{{"done", c.stored}, {"start", c.stored}};
    EXPECT_EQ(Cmn().IsEventDone("use_key"), c.done);
    EXPECT_EQ(Cmn().IsEventStart("use_key"), c.started);
  }
}

TEST_F(Flags, ANameWithoutARecordReadsFalseAndASetMakesTheRecord) {
  EXPECT_FALSE(Cmn().IsEventDone("not_listed"));
  EXPECT_FALSE(Cmn().IsEventStart("not_listed"));
  EXPECT_FALSE(Table("std").contains("not_listed")) << "reads create nothing";

  Cmn().SetEventStart("not_listed");
  EXPECT_EQ(Table("std")["not_listed"], (Value{{"done", 0}, {"start", 1}}));
  EXPECT_EQ(TraceCount("SetEventStart not_listed"), 1u);
  // A damaged entry counts as none.
  Table("std")["damaged"] = 7;
  EXPECT_FALSE(Cmn().IsEventDone("damaged"));
  Cmn().SetEventDone("damaged");
  EXPECT_EQ(Table("std")["damaged"], (Value{{"done", 1}, {"start", 0}}));
  EXPECT_EQ(TraceCount("SetEventDone damaged"), 1u);
  // A set on an existing record logs nothing.
  Cmn().SetEventDone("get_key");
  EXPECT_EQ(TraceCount("SetEventDone get_key"), 0u);
}

TEST_F(Flags, WithNoTypeInUseReadsAreFalseAndSetsWriteNothing) {
  Cmn().SetEventDone("get_key");
  // A copy of the tables of all types, taken after get_key is done. The false reads below thus
  // come from the missing type and not from a flag that was never set.
  const Value before = G()["progress"];
  C().SetCurrentProgress("");
  EXPECT_FALSE(Cmn().IsEventDone("get_key"));
  EXPECT_FALSE(Cmn().IsEventStart("get_key"));
  Cmn().SetEventStart("get_key");
  Cmn().SetEventDone("use_key");
  EXPECT_EQ(G()["progress"], before);
  // One line for each of the two refused sets; the two reads add none.
  EXPECT_EQ(TraceCount("no progress type in use"), 2u);
}

TEST_F(Flags, TheNamedOperationsAndTheHubWithoutACore) {
  Value answer;
  ASSERT_TRUE(C().Call("SetEventDone", Value::array({"use_key"})));
  // The result comes back through the third argument as a boolean, while the record itself stores
  // 0 or 1.
  ASSERT_TRUE(C().Call("IsEventDone", Value::array({"use_key"}), &answer));
  EXPECT_EQ(answer, true);
  ASSERT_TRUE(C().Call("IsEventStart", Value::array({"use_key"}), &answer));
  EXPECT_EQ(answer, false);

  Cmn().core = nullptr;
  EXPECT_FALSE(Cmn().IsEventDone("use_key"));
  Cmn().SetEventStart("use_key");
  // The named SetEventDone above made done 1 and left start 0; the set through the hub without its
  // core is dropped.
  EXPECT_EQ(Table("std")["use_key"]["start"], 0);
  // Puts the pointer back, so that the fixture is taken down with the hub as it was.
  Cmn().core = &C();
}

// --- developer keys ------------------------------------------------------------------------

TEST_F(Flags, KeysIAndVHideAndShowTheInterfaceAtOnce) {
  const std::string layer = f_.P().modules().Get<game::interface>("interface")->interfacehub;
  f_.Run([&] { C().CheaterKeyPress(73); });
  EXPECT_EQ(f_.H().Get(layer, plat::Prop::Alpha), 0);
  EXPECT_FALSE(f_.H().Visible(layer));
  // This key comes as text, the one above as a number; both forms have to work.
  f_.Run([&] { C().CheaterKeyPress(Value("86")); });
  EXPECT_EQ(f_.H().Get(layer, plat::Prop::Alpha), 1);
  EXPECT_TRUE(f_.H().Visible(layer));
}

TEST_F(Flags, KeyMStopsTheMusicAndItsReturn) {
  f_.Run([&] { C().PlayBackgroundMusic(); });
  ASSERT_TRUE(MusicPlaying());
  f_.Run([&] { f_.P().bus().Send(plat::msg::kDeveloperKey, Value{{"key", 77}}); });
  EXPECT_FALSE(MusicPlaying());
  EXPECT_TRUE(f_.H().TraceHas("fade-out 2 s"));
  // Far longer than the 2 s fade, so a next track still waiting for its turn would have started by
  // now.
  f_.H().Advance(200);
  EXPECT_FALSE(MusicPlaying()) << "the rotation does not come back";
}

TEST_F(Flags, ProfileKeys) {
  G()["bonus_count"] = 3;
  G()["bonus_count_total"] = 10;
  // An absent counter counts as zero: the key's 50 makes it 50, while 3 becomes 53 and 10 becomes
  // 60.
  G().erase("bonus_count_current");
  G()["playedhops"] = Value{{"win_old", 1}};
  G()["playedgames"] = Value{{"win_old", 1}};
  // The effects are checked together after all five keys, so this test does not tell which key
  // made which change.
  for (int key : {52, 53, 54, 55, 56}) f_.Run([&] { C().CheaterKeyPress(key); });

  EXPECT_EQ(G()["bonus_count"], 53);
  EXPECT_EQ(G()["bonus_count_current"], 50);
  EXPECT_EQ(G()["bonus_count_total"], 60);

  ASSERT_EQ(G()["collectable"].size(), 12u);
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(G()["collectable"][i], (Value{{"num", i + 1}, {"first_appearance", true}}));

  // The played lists are replaced whole.
  EXPECT_EQ(G()["playedhops"].size(), 15u);
  EXPECT_FALSE(G()["playedhops"].contains("win_old"));
  EXPECT_EQ(G()["playedhops"]["win_lvl4memories"], 1);
  EXPECT_EQ(G()["playedgames"].size(), 13u);
  EXPECT_FALSE(G()["playedgames"].contains("win_old"));
  EXPECT_EQ(G()["playedgames"]["win_trollrift2"], 1);

  EXPECT_EQ(G()["map_diary_pages"], (Value{{"std", 14}, {"ext", 3}}));
  EXPECT_EQ(G()["map_diary_current_page"], (Value{{"std", 1}, {"ext", 1}}));
  // Note numbers run on across the two parts: 1 to 14 for the 14 pages of "std", then 15 to 17 for
  // the 3 of "ext".
  EXPECT_EQ(G()["map_diary_notes"]["std"], Value::array({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  EXPECT_EQ(G()["map_diary_notes"]["ext"], Value::array({15, 16, 17}));
  EXPECT_EQ(G()["map_diary_notes_read"], (Value{{"std", 0}, {"ext", 0}}));
}

TEST_F(Flags, AKeyCodeAsTextActsLikeTheNumberAndOtherKeysDoNothing) {
  G()["bonus_count"] = 1;
  f_.Run([&] { C().CheaterKeyPress(Value("52")); });
  EXPECT_EQ(G()["bonus_count"], 51);

  // Music plays and the whole profile is copied, so a key wrongly taken for another shows in one
  // or the other.
  f_.Run([&] { C().PlayBackgroundMusic(); });
  const Value before = G();
  // Besides codes with no action, these are values a loose conversion could mistake for a code:
  // "5x" starts with a digit, "-52" holds a valid code behind a sign, and 1e300 fits no integer
  // type.
  for (const Value& key : {Value(65), Value(112), Value(123), Value("5x"), Value(""), Value(), Value(true),
                           Value(1e300), Value("-52")}) {
    SCOPED_TRACE(key.dump());
    f_.Run([&] { C().CheaterKeyPress(key); });
  }
  EXPECT_EQ(G(), before);
  EXPECT_TRUE(MusicPlaying());
}

TEST_F(Flags, TheShellHandsEveryDeveloperKeyToTheCore) {
  G()["bonus_count"] = 0;
  // Goes over the message bus and not straight to the core, so it also covers the shell's
  // forwarding.
  f_.Run([&] { f_.P().bus().Send(plat::msg::kDeveloperKey, Value{{"key", 52}}); });
  EXPECT_EQ(G()["bonus_count"], 50);
}

}  // namespace
