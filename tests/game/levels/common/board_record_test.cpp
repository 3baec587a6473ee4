// A close-up board's saved record on a small board of its own (a number 0 to
// 3, starting at 2): the load of each kind of saved state with its exact log
// line, a record without the skip flag, and a profile without the record,
// into which nothing is written.
#include "game/levels/common/board_record.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/shared/progress.h"
#include "harness/harness.h"
#include "platform/trace.h"

namespace {

using game::BoardRecord;
using game::StateRecord;
using plat::Value;

constexpr std::string_view kRecord = "win_demo";

std::optional<int> Read(const Value& st, std::string* why) {
  if (!st.is_number_integer() || st.get<int>() < 0 || st.get<int>() > 3) {
    if (why) *why = "state is no number 0 to 3";
    return std::nullopt;
  }
  return st.get<int>();
}
Value Write(const int& n) { return n; }

class BoardRecordTest : public ::testing::Test {
 protected:
  Value& Table() { return h_.Profile()["progress"]["std"]; }
  Value& Record() { return Table()[std::string(kRecord)]; }
  void Saved(Value state, Value skip) {
    Record() = game::progress::NewRecord();
    if (!state.is_null()) Record()["state"] = std::move(state);
    if (!skip.is_null()) Record()["skip"] = std::move(skip);
  }
  std::vector<std::string> Unreadable() const {
    std::vector<std::string> out;
    for (const std::string& l : h_.TraceLines())
      if (l.find("unreadable state") != std::string::npos) out.push_back(l);
    return out;
  }
  hoatest::Harness h_;
  BoardRecord<int> board_{h_.P(), kRecord, Read, Write, 2, "demo", "demo board"};
};

TEST_F(BoardRecordTest, LoadStartsWhatItCannotReadAndKeepsTheRest) {
  const std::string why = " (state is no number 0 to 3)";
  struct Case {
    const char* what;
    Value state, skip;
    Value state_after;
    int skip_after;
    std::string log;  // "" for none
  } cases[] = {
      {"no state yet", nullptr, 1, 2, 0, ""},
      {"a board in play", 3, 1, 3, 1, ""},
      {"a solved board", 0, 0, 0, 0, ""},
      {"out of range", 7, 1, 2, 0, "[demo] unreadable state 7" + why + ": the demo board starts over"},
      {"a text", "x", 1, 2, 0, "[demo] unreadable state \"x\"" + why + ": the demo board starts over"},
      {"a list", Value::array({1}), 1, 2, 0, "[demo] unreadable state [1]" + why + ": the demo board starts over"},
  };
  for (const Case& c : cases) {
    h_.P().trace().Clear();
    Saved(c.state, c.skip);
    board_.Load();
    EXPECT_EQ(Record()["state"], c.state_after) << c.what;
    EXPECT_EQ(Record()["skip"], c.skip_after) << c.what;
    EXPECT_EQ(Unreadable(), c.log.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.log}) << c.what;
    EXPECT_EQ(board_.Get(), c.state_after.get<int>()) << c.what;
  }
}

TEST_F(BoardRecordTest, ACheckWithoutAReasonLogsNoneAndARecordWithoutSkipGetsNone) {
  StateRecord flags(
      h_.P(), kRecord, [](const Value& st, std::string*) { return st.is_boolean(); }, [] { return Value(false); },
      "flags", "flags", StateRecord::Skip::none);
  Saved(5, nullptr);
  flags.Load();
  EXPECT_EQ(Unreadable(), std::vector<std::string>{"[flags] unreadable state 5: the flags starts over"});
  EXPECT_EQ(Record(), (Value{{"done", 0}, {"start", 0}, {"state", false}}));
  // A reset too leaves the record without a skip flag.
  Record()["state"] = true;
  flags.StartConditions();
  EXPECT_EQ(Record(), (Value{{"done", 0}, {"start", 0}, {"state", false}}));
}

TEST_F(BoardRecordTest, StoreSkipAndResetGoIntoTheRecordAtOnce) {
  Saved(2, 0);
  board_.Store(1);
  EXPECT_EQ(Record()["state"], 1);
  EXPECT_EQ(board_.Get(), 1);
  board_.StoreSkipped(0);
  EXPECT_EQ(Record(), (Value{{"done", 0}, {"start", 0}, {"state", 0}, {"skip", 1}}));
  board_.StartConditions();
  EXPECT_EQ(Record(), (Value{{"done", 0}, {"start", 0}, {"state", 2}, {"skip", 0}}));
  // A state spoilt after the load starts over at its next read, with one line.
  Record()["state"] = 9;
  h_.P().trace().Clear();
  EXPECT_EQ(board_.Get(), 2);
  EXPECT_EQ(Record()["state"], 2);
  EXPECT_EQ(Unreadable(), std::vector<std::string>{"[demo] unreadable state 9: the demo board starts over"});
}

TEST_F(BoardRecordTest, WithoutTheRecordNothingIsWritten) {
  // The profile did not load: the progress table holds no record of the board.
  Table() = Value::object();
  const Value before = h_.Profile();
  board_.Load();
  board_.Store(1);
  board_.StoreSkipped(0);
  board_.StartConditions();
  EXPECT_FALSE(board_.Held());
  EXPECT_EQ(board_.Get(), 2);
  EXPECT_EQ(h_.Profile(), before);
  EXPECT_TRUE(Unreadable().empty());
}

}  // namespace
