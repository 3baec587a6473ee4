/*
 * Runs ProfileStore and Settings against a real folder and checks what they leave there: which
 * files exist, their exact bytes, and what a store started later reads back. Many tests store a
 * record, spoil a file behind the store's back or make a write fail through the before-rename
 * hook, then look at the answers, the trace and the folder. Stores within one test share folder
 * and trace, so a second store stands for the next start or for another running game. Saving a
 * record needs an order: add the name, choose or load the profile, set the record, save. Damaged
 * files move to a numbered name, while files that cannot be read stay where they are.
 */
#include "platform/profile_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <limits>
#include <regex>
#include <sstream>

#include "platform/trace.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// A missing file gives an empty string and not an error, so comparing it with expected text fails
// the test instead of throwing. Binary mode keeps the bytes exact, which the damaged-file checks
// rely on.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Writes past the store, with no temporary file and no hook, to plant damage or files of other
// games. The stream is a temporary that closes at the end of its statement, so the bytes are on
// disk before the caller goes on. Passing folder_ itself puts a plain file where the folder should
// be.
void WriteText(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// Sorted because directory iteration has no fixed order and callers compare whole vectors. A
// missing folder counts as empty, and subfolders are listed like files.
std::vector<std::string> FolderEntries(const fs::path& dir) {
  std::vector<std::string> out;
  if (!fs::exists(dir)) return out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// Gives each test its own root and removes it afterwards. folder_ is named but not created, so a
// test can tell whether the store made it. trace_ is shared by every store of a test and keeps its
// lines until Clear(), so a test that checks for a line from one particular step clears it first.
class ProfileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side apart, the counter keeps tests
    // within one process apart. remove_all below still matters, as an ended process may have left
    // a folder under a process id that is used again.
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::temp_directory_path() /
            ("hoa_profiles_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" + info->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
    folder_ = root_ / "profiles";
  }
  void TearDown() override { fs::remove_all(root_); }

  // A store as a new start of the game would see the folder.
  ProfileStore Fresh() { return ProfileStore(folder_, trace_); }

  // Adds and chooses `name`, stores `global` under it.
  void Store(ProfileStore& s, const std::string& name, const Value& global) {
    // An ASSERT here returns from Store() only, so the test itself goes on after a failure.
    // Choose() has to come before Save(), since Add() does not move the choice. In an empty folder
    // the first profile stored this way lands in p1.json, the second in p2.json.
    ASSERT_NE(s.Add(name), 0) << name;
    ASSERT_TRUE(s.Choose(name));
    s.Global() = global;
    ASSERT_TRUE(s.Save());
  }

  fs::path root_, folder_;
  Trace trace_;
};

TEST_F(ProfileStoreTest, SaveInterruptedBeforeRenameKeepsOldProfile) {
  {
    ProfileStore s = Fresh();
    Store(s, "Ann", Value{{"level", 1}});
    // The hook is given the final file name, not the temporary one, and false stops the save just
    // before the rename. Only p1.json is blocked here, so writes of the list would still go
    // through.
    s.SetBeforeRenameHook([](const fs::path& f) { return f.filename() != "p1.json"; });
    s.Global() = Value{{"level", 2}};
    EXPECT_FALSE(s.Save());
    EXPECT_TRUE(trace_.Contains("[profiles]"));
    // The temporary file is named after this process.
    const std::regex tmp("p1\\.json\\." + std::to_string(::getpid()) + "-[0-9]+\\.tmp");
    std::vector<std::string> entries = FolderEntries(folder_);
    // Exactly one match is wanted: the new bytes were written in full beside p1.json and simply
    // not renamed. With process id 1234 a name such as p1.json.1234-7.tmp fits the pattern.
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [&](const std::string& e) { return std::regex_match(e, tmp); }), 1)
        << ::testing::PrintToString(entries);
  }
  // This store has no hook, and it needs no Choose(): Ann's choice was stored in the list by the
  // first store. Level 1 shows that the interrupted save did not touch the bytes under the final
  // name.
  ProfileStore s = Fresh();
  ASSERT_TRUE(s.Load());
  EXPECT_EQ(s.Global(), (Value{{"level", 1}}));
  // The left-over temporary file does not stand in the way of the next save.
  s.Global() = Value{{"level", 3}};
  ASSERT_TRUE(s.Save());
  ProfileStore again = Fresh();
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.Global(), (Value{{"level", 3}}));
}

TEST_F(ProfileStoreTest, DamagedProfileIsKeptAsideAndLoadFails) {
  ProfileStore s = Fresh();
  Store(s, "Ann", Value{{"level", 1}});
  // Two rounds show the numbering. Round 1 puts its bytes in p1.json.damaged-1, and the save at
  // its end makes p1.json sound again. Round 2 damages it once more and must take damaged-2. The
  // garbage holds the round number, so one copy cannot pass for the other.
  for (int round = 1; round <= 2; ++round) {
    const std::string garbage = "{\"format\":1,\"profile_global\":{\"lev" + std::to_string(round);
    WriteText(folder_ / "p1.json", garbage);
    s.Global() = Value{{"in_hand", round}};
    // Puts the flag in a known state, so that false further down can only come from the failed
    // load.
    s.MarkSaveAllowed(true);
    trace_.Clear();
    EXPECT_FALSE(s.Load());
    EXPECT_FALSE(s.SaveAllowed());
    EXPECT_EQ(s.Global(), (Value{{"in_hand", round}})) << "a failed load leaves the record in hand";
    EXPECT_TRUE(trace_.Contains("[profiles] load failed"));
    // The next free number each time; the damaged bytes survive untouched.
    const fs::path aside = folder_ / ("p1.json.damaged-" + std::to_string(round));
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(ReadText(aside), garbage);
    // What follows a failed load is a save of the defaults; the player's old
    // bytes are still there afterwards.
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(ReadText(aside), garbage);
    ASSERT_TRUE(s.Load());
  }
}

TEST_F(ProfileStoreTest, SaveOverDamagedFileWithoutLoadStillKeepsItAside) {
  ProfileStore s = Fresh();
  Store(s, "Ann", Value{{"level", 1}});
  WriteText(folder_ / "p1.json", "not json");
  s.Global() = Value{{"level", 9}};
  // No Load() has looked at the damage, so Save() itself has to check the file it is about to
  // replace and put the bad bytes aside first. Without that check the rename would destroy them.
  ASSERT_TRUE(s.Save());
  EXPECT_EQ(ReadText(folder_ / "p1.json.damaged-1"), "not json");
}

TEST_F(ProfileStoreTest, DamagedListGivesCorruptAnswerAndFirstAddKeepsItAside) {
  ProfileStore s = Fresh();
  Store(s, "Ann", Value{{"level", 1}});
  const std::string garbage = "{\"format\":1,\"profiles\":[{\"name\":";
  WriteText(folder_ / "profiles.json", garbage);

  // The store object was made before the damage and sees it all the same, so the list is read from
  // its file and not only held in memory.
  EXPECT_TRUE(s.List().empty());
  EXPECT_EQ(s.Current(), ProfileStore::kCorruptList);
  trace_.Clear();
  EXPECT_FALSE(s.Choose("Ann"));
  EXPECT_FALSE(s.Choose(ProfileStore::kCorruptList));
  EXPECT_FALSE(s.Load());
  EXPECT_FALSE(s.Save());
  s.Delete("Ann");
  EXPECT_EQ(ReadText(folder_ / "profiles.json"), garbage) << "the damaged list is never overwritten";
  const std::string ann = ReadText(folder_ / "p1.json");
  EXPECT_NE(ann.find("\"level\": 1"), std::string::npos);
  // Five calls were refused since Clear(): two Choose(), then Load(), Save() and Delete(). At
  // least one line for each is expected, so that none of them fails silently.
  EXPECT_GE(trace_.Lines().size(), 5u);

  // A file of an older game names no profile: nothing to rebuild the list from.
  const std::string old_ann = "{\"format\": 1, \"profile_global\": {\"level\": 1}}";
  WriteText(folder_ / "p1.json", old_ann);
  // Add() is the call that may replace a damaged list. It first looks for profiles in the files
  // beside it, finds only p1.json without a name, and so starts a list that holds Bob alone. As
  // p1.json exists on disk, Bob gets number 2.
  EXPECT_NE(s.Add("Bob"), 0);
  EXPECT_TRUE(trace_.Contains("p1.json names no profile"));
  EXPECT_EQ(ReadText(folder_ / "profiles.json.damaged-1"), garbage);
  EXPECT_EQ(s.List(), std::vector<std::string>{"Bob"});
  EXPECT_EQ(s.Current(), "Bob");
  ASSERT_TRUE(s.Choose("Bob"));
  s.Global() = Value{{"level", 5}};
  ASSERT_TRUE(s.Save());
  // Bob's file is not Ann's old one, even though the new list knew nothing of it.
  EXPECT_EQ(ReadText(folder_ / "p1.json"), old_ann);
  EXPECT_NE(ReadText(folder_ / "p2.json").find("\"level\": 5"), std::string::npos);
}

// Ann, Bob and Cy stored, then the list cut short; files that cannot be
// listed again lie beside them.
class DamagedListTest : public ProfileStoreTest {
 protected:
  // The base SetUp() has to run first, as it sets folder_. The strays are written after the three
  // stores, so Ann, Bob and Cy get p1, p2 and p3. The trace is cleared last, so the tests see only
  // what the repair logs.
  void SetUp() override {
    ProfileStoreTest::SetUp();
    ProfileStore s = Fresh();
    Store(s, "Ann", Value{{"level", 1}});
    Store(s, "Bob", Value{{"level", 2}});
    Store(s, "Cy", Value());
    for (const auto& [file, text] : kStray) WriteText(folder_ / file, text);
    WriteText(folder_ / "profiles.json", kCut);
    trace_.Clear();
  }
  static constexpr const char* kCut = "{\"format\":1,\"profiles\":[{\"name\":\"Ann\",";
  // Each entry has its own reason to be left out of a rebuilt list: no JSON, no name, a name
  // p1.json already holds, a control character as the name, and a record that is no object. The
  // last one is sound inside, but its file name marks it as put aside, so Eve must not come back.
  static constexpr std::pair<const char*, const char*> kStray[] = {
      {"p9.json", "not json"},
      {"p7.json", R"({"format":1,"profile_global":{}})"},
      {"p8.json", R"({"format":1,"name":"Ann","profile_global":{"level":8}})"},
      {"p5.json", R"({"format":1,"name":"\u0001","profile_global":{}})"},
      {"p6.json", R"({"format":1,"name":"Dee","profile_global":3})"},
      {"p4.json.damaged-1", R"({"format":1,"name":"Eve","profile_global":{}})"},
  };
};

TEST_F(DamagedListTest, IsRebuiltFromTheProfileFilesThatLoad) {
  ProfileStore s = Fresh();
  EXPECT_EQ(Value::parse(ReadText(folder_ / "p2.json"))["name"], "Bob") << "a profile file names its profile";
  // The result is the number of profiles in the rebuilt list. Zero stands both for nothing to
  // repair and for a repair that could not be written, as the checks further down and the
  // failed-write test show.
  EXPECT_EQ(s.RepairList(), 3);
  EXPECT_EQ(s.List(), (std::vector<std::string>{"Ann", "Bob", "Cy"})) << "in the order they were made";
  EXPECT_EQ(ReadText(folder_ / "profiles.json.damaged-1"), kCut);
  // Reading the flag clears it, so a message to the player built on it appears once for each
  // repair.
  EXPECT_TRUE(s.TakeListRepaired());
  EXPECT_FALSE(s.TakeListRepaired()) << "told once";
  // When two files claim one name the lower number wins: p1.json and p8.json both say Ann, and
  // p1.json with level 1 is the one listed.
  for (const char* why : {"p9.json is damaged", "p7.json names no profile", "p8.json names \"Ann\" as an earlier",
                          "p5.json names no valid profile", "p6.json is damaged: profile_global"})
    EXPECT_TRUE(trace_.Contains(why)) << why;
  for (const auto& [file, text] : kStray) EXPECT_EQ(ReadText(folder_ / file), text) << "left as it was: " << file;

  // The record in hand is nobody's: it goes nowhere until a choice.
  s.Global() = Value{{"level", 0}};
  EXPECT_FALSE(s.Save());
  EXPECT_FALSE(s.Load());
  ASSERT_TRUE(s.Choose("Ann"));
  ASSERT_TRUE(s.Load());
  EXPECT_EQ(s.Global(), (Value{{"level", 1}}));
  ASSERT_TRUE(s.Choose("Bob"));
  ASSERT_TRUE(s.Load());
  EXPECT_EQ(s.Global(), (Value{{"level", 2}}));
  // No file number is handed out twice, the strays' included.
  for (const char* name : {"Fay", "Gus"}) {
    ASSERT_NE(s.Add(name), 0);
    ASSERT_TRUE(s.Choose(name));
    ASSERT_TRUE(s.Save());
  }
  // After p1 to p3 the next number is 4, and it is free because only p4.json.damaged-1 exists,
  // which is not a profile file. For Gus the numbers 5 to 9 are taken by the strays, so he gets
  // 10. Taking 5 for him would have written over a file the repair had left alone.
  EXPECT_EQ(Value::parse(ReadText(folder_ / "p4.json"))["name"], "Fay");
  EXPECT_EQ(Value::parse(ReadText(folder_ / "p10.json"))["name"], "Gus");

  // A sound list, or none, is not repaired.
  EXPECT_EQ(s.RepairList(), 0);
  fs::remove_all(folder_);
  EXPECT_EQ(Fresh().RepairList(), 0);
  EXPECT_FALSE(s.TakeListRepaired());
}

TEST_F(DamagedListTest, TheFirstAddRebuildsItToo) {
  {
    // A name the rebuilt list has is refused as any listed name, the repair stays.
    ProfileStore s = Fresh();
    // Add() repairs the list before it looks for the name. The refusal therefore concerns the
    // rebuilt list, and the repair stays on disk although nothing was added.
    EXPECT_EQ(s.Add("Bob"), 0);
    EXPECT_EQ(s.LastAdd(), ProfileStore::AddResult::kListed);
    EXPECT_EQ(s.List(), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
  }
  WriteText(folder_ / "profiles.json", kCut);
  ProfileStore s = Fresh();
  // Add() returns the new profile's place in the list, counted from 1, so 4 follows the three
  // rebuilt names. The list was cut again just before, and as damaged-1 exists from the first
  // block, this copy becomes damaged-2.
  EXPECT_EQ(s.Add("Dan"), 4);
  EXPECT_EQ(s.List(), (std::vector<std::string>{"Ann", "Bob", "Cy", "Dan"}));
  EXPECT_TRUE(s.TakeListRepaired());
  EXPECT_EQ(ReadText(folder_ / "profiles.json.damaged-2"), kCut);
}

TEST_F(DamagedListTest, AFailedWriteLeavesTheDamagedListWhereItWas) {
  ProfileStore s = Fresh();
  // Every rename is refused, so the new list cannot take its place. Had the damaged one been moved
  // away all the same, the next start would find no list, answer that there are no profiles, and
  // have nothing left to repair.
  s.SetBeforeRenameHook([](const fs::path&) { return false; });
  bool told = false;
  s.SetSaveFailureObserver([&told](const std::string&) { told = true; });
  EXPECT_EQ(s.RepairList(), 0);
  EXPECT_FALSE(s.TakeListRepaired());
  EXPECT_EQ(s.Add("Dan"), 0);
  EXPECT_EQ(s.LastAdd(), ProfileStore::AddResult::kNotWritten);
  EXPECT_TRUE(told);
  EXPECT_EQ(ReadText(folder_ / "profiles.json"), kCut);
  EXPECT_FALSE(fs::exists(folder_ / "profiles.json.damaged-1")) << "no copy left behind";
  EXPECT_EQ(s.ListStatus(), ProfileStore::ListState::kDamaged);
}

TEST_F(ProfileStoreTest, AnAddSaysWhyItWasRefused) {
  using R = ProfileStore::AddResult;
  ProfileStore s = Fresh();
  Store(s, "Ann", Value{{"v", 1}});
  struct Case {
    std::string name;
    bool writes_fail;
    R result;
  };
  const Case cases[] = {
      {"Bob", false, R::kAdded},       {"Ann", false, R::kListed},    {"", false, R::kBadName},
      {"a\x01", false, R::kBadName},    {std::string(65, 'x'), false, R::kBadName},
      {"Cy", true, R::kNotWritten},
  };
  // The hook is set anew in each round, so a write sees the case being run. Bob is really added in
  // the first round. The bad and listed names are refused with writes working, which shows that
  // the reason comes from the name; Cy is a good name, so only the write can fail.
  for (const Case& c : cases) {
    s.SetBeforeRenameHook([&c](const fs::path&) { return !c.writes_fail; });
    EXPECT_EQ(s.Add(c.name) != 0, c.result == R::kAdded) << c.name;
    EXPECT_EQ(s.LastAdd(), c.result) << c.name;
  }
  // No folder to write in (a plain file in its place: a read-only folder, for root too).
  fs::remove_all(folder_);
  WriteText(folder_, "x");
  ProfileStore none = Fresh();
  EXPECT_EQ(none.Add("Ann"), 0);
  EXPECT_EQ(none.LastAdd(), R::kNotWritten);
  // A list that cannot be read cannot be added to either.
  fs::remove(folder_);
  // A folder in the list's place exists but cannot be read as a file. Treating it as missing would
  // start a new list over profiles that may still be there, so Add() gives up and reports
  // kNotWritten.
  fs::create_directories(folder_ / "profiles.json");
  ProfileStore unreadable = Fresh();
  EXPECT_EQ(unreadable.Add("Ann"), 0);
  EXPECT_EQ(unreadable.LastAdd(), R::kNotWritten);
}

TEST_F(ProfileStoreTest, ListFilesOfWrongShapeAreCorrupt) {
  // One bad entry spoils the whole list; it is not skipped. With a and b both on p1.json the
  // answer is corrupt, not a list holding only a. Two names on one file would overwrite each
  // other's record, and a name listed twice would leave open which file is meant.
  const char* cases[] = {
      "[]",
      "{\"format\":1}",
      "{\"profiles\":5}",
      "{\"profiles\":[{\"name\":1,\"file\":\"p1.json\"}]}",
      "{\"profiles\":[{\"name\":\"a\"}]}",
      // The list never names files outside the store's own pattern.
      "{\"profiles\":[{\"name\":\"a\",\"file\":\"../../x.json\"}]}",
      "{\"profiles\":[{\"name\":\"a\",\"file\":\"/etc/passwd\"}]}",
      "{\"profiles\":[{\"name\":\"a\",\"file\":\"p1.json\"},{\"name\":\"b\",\"file\":\"p1.json\"}]}",
      "{\"profiles\":[{\"name\":\"a\",\"file\":\"p1.json\"},{\"name\":\"a\",\"file\":\"p2.json\"}]}",
      // The store's own answers (and any name with a control character) are no profiles.
      "{\"profiles\":[{\"name\":\"a\",\"file\":\"p1.json\"},{\"name\":\"\\u0001corrupt-list\",\"file\":\"p2.json\"}]}",
      "{\"current\":\"\\u0001no-profiles\",\"profiles\":[{\"name\":\"\\u0001no-profiles\",\"file\":\"p1.json\"}]}",
      "{\"profiles\":[{\"name\":\"a\\u001bb\",\"file\":\"p1.json\"}]}",
  };
  for (const char* text : cases) {
    WriteText(folder_ / "profiles.json", text);
    ProfileStore s = Fresh();
    EXPECT_EQ(s.Current(), ProfileStore::kCorruptList) << text;
    EXPECT_TRUE(s.List().empty()) << text;
  }
}

TEST_F(ProfileStoreTest, FixedAnswersAreRefusedAndNothingIsWrittenWithoutCurrent) {
  ProfileStore s = Fresh();
  EXPECT_EQ(s.Current(), ProfileStore::kNoProfiles);
  EXPECT_TRUE(s.List().empty());
  EXPECT_FALSE(s.Choose(ProfileStore::kNoProfiles));
  EXPECT_FALSE(s.Choose(ProfileStore::kCorruptList));
  EXPECT_FALSE(s.Choose("nobody"));
  EXPECT_FALSE(s.SaveAllowed());
  EXPECT_FALSE(s.Load());
  s.Global() = Value{{"gamemode", 0}};
  EXPECT_FALSE(s.Save());
  EXPECT_TRUE(trace_.Contains("[profiles] save refused"));
  // All refusals above happen before the store touches the disk, so not even the folder is
  // created.
  EXPECT_FALSE(fs::exists(folder_)) << "no file may appear under an answer's name";
  EXPECT_EQ(s.Add(ProfileStore::kNoProfiles), 0);
  EXPECT_EQ(s.Add(ProfileStore::kCorruptList), 0);

  // An empty list answers no-profiles as well.
  WriteText(folder_ / "profiles.json", "{\"format\":1,\"current\":null,\"profiles\":[]}");
  EXPECT_EQ(s.Current(), ProfileStore::kNoProfiles);
  EXPECT_FALSE(s.Save());
}

TEST_F(ProfileStoreTest, NamesAreDataNeverPaths) {
  struct Case {
    std::string name;
    bool accepted;
  };
  // Length counts in bytes, not characters. The explicit 5 in the nul case keeps the zero byte and
  // the x; without it the string would end at "nul" and be a good name. c2 85 is valid UTF-8 but a
  // control character. The four after it are not valid UTF-8: a stray byte, a slash in overlong
  // form, a character cut after two of three bytes, and a surrogate.
  const Case cases[] = {
      {"../x", true},
      {"a/b", true},
      {"con", true},
      {"..", true},
      {"/abs", true},
      {"Zoë", true},
      {"日本語の名前", true},
      {"a b", true},
      {std::string(300, 'a'), false},
      {std::string(ProfileStore::kMaxNameBytes, 'm'), true},
      {std::string(ProfileStore::kMaxNameBytes + 1, 'n'), false},
      {[] {  // 22 three-byte characters: 66 bytes
         std::string s;
         for (int i = 0; i < 22; ++i) s += "語";
         return s;
       }(),
       false},
      {"", false},
      {"tab\there", false},
      {"new\nline", false},
      {std::string("nul\0x", 5), false},
      {"del\x7f", false},
      {"c1\xc2\x85", false},
      {"bad\xff", false},
      {"overlong\xc0\xaf", false},
      {"cut\xe6\x97", false},
      {"surrogate\xed\xa0\x80", false},
  };
  ProfileStore s = Fresh();
  std::vector<std::string> accepted;
  for (const auto& c : cases) {
    trace_.Clear();
    int r = s.Add(c.name);
    EXPECT_EQ(r != 0, c.accepted) << c.name;
    if (!c.accepted) {
      EXPECT_TRUE(trace_.Contains("[profiles] add refused")) << c.name;
      continue;
    }
    accepted.push_back(c.name);
    ASSERT_TRUE(s.Choose(c.name)) << c.name;
    // Each record holds its own profile's name, so two profiles sharing a file would show when a
    // later store reads them back.
    s.Global() = Value{{"who", c.name}};
    ASSERT_TRUE(s.Save()) << c.name;
  }
  EXPECT_EQ(s.List(), accepted);
  // Only the store's own file names, and nothing beside the folder.
  const std::regex own(R"(profiles\.json|p[0-9]+\.json)");
  for (const auto& f : FolderEntries(folder_)) EXPECT_TRUE(std::regex_match(f, own)) << f;
  EXPECT_EQ(FolderEntries(root_), std::vector<std::string>{"profiles"});
  // Each profile reads back its own record in a later start.
  ProfileStore later = Fresh();
  for (const auto& name : accepted) {
    ASSERT_TRUE(later.Choose(name)) << name;
    ASSERT_TRUE(later.Load()) << name;
    EXPECT_EQ(later.Global(), (Value{{"who", name}}));
  }
}

TEST_F(ProfileStoreTest, ExactDuplicatesAreRefused) {
  ProfileStore s = Fresh();
  EXPECT_EQ(s.Add("Ann"), 1);
  EXPECT_EQ(s.Add("Ann"), 0);
  EXPECT_TRUE(trace_.Contains("already listed"));
  // The refused second Ann took no place in the list, so ann becomes number 2.
  EXPECT_EQ(s.Add("ann"), 2) << "case-blind comparison is the shell's";
}

// While a move is under way every save stores the record as it stood when
// the move began; a second begin keeps the first record; the rest, an undo
// and a load each end the move.
TEST_F(ProfileStoreTest, AMoveUnderWayIsSavedAsItStoodBefore) {
  ProfileStore s = Fresh();
  Store(s, "Ann", Value{{"step", 1}});
  // Reads what is on disk through a store of its own, leaving the record in hand of s alone. The
  // answer -1 stands for nothing stored and is not a step used here.
  auto stored = [this] {
    const auto g = Fresh().Stored();
    return g ? plat::Num(plat::Member(*g, "step")) : -1.0;
  };
  // Traced: the move begins at step 1, the record goes to 2, the second begin changes nothing, the
  // record goes to 3. The save writes 1 while 3 stays in hand. Only after MoveRests() does a save
  // write 3. Had the second begin taken a new copy, the first save would have written 2, a state
  // in the middle of the move.
  s.MoveBegins();
  s.Global()["step"] = 2;
  s.MoveBegins();
  s.Global()["step"] = 3;
  ASSERT_TRUE(s.Save());
  EXPECT_EQ(stored(), 1);
  s.MoveRests();
  ASSERT_TRUE(s.Save());
  EXPECT_EQ(stored(), 3);

  s.MoveBegins();
  s.Global()["step"] = 4;
  EXPECT_TRUE(s.UndoMove());
  EXPECT_EQ(s.Global(), (Value{{"step", 3}}));
  // The first undo already ended the move, so there is nothing to go back to and the record stays
  // at 3.
  EXPECT_FALSE(s.UndoMove());

  s.MoveBegins();
  s.Global()["step"] = 5;
  // Step 5 is dropped for the stored 3. The load has to drop the kept record as well, otherwise
  // later saves would go on writing the state from before the move instead of the loaded record.
  ASSERT_TRUE(s.Load());
  EXPECT_FALSE(s.MoveUnderWay());
  EXPECT_EQ(plat::Num(plat::Member(s.Global(), "step")), 3);
}

TEST_F(ProfileStoreTest, ProfileGlobalRoundTripsExactly) {
  // The number under "big" is 2 to the 53rd plus 1, which a double cannot hold; going through one
  // would give a number ending in 992.
  Value global = Value::parse(R"({
    "gamemode": 2, "negative": -7, "big": 9007199254740993, "fraction": 0.1, "whole_float": 2.0,
    "tiny": 1e-300, "flag": true, "off": false, "text": "naïve ✓ \"quoted\"", "empty": "",
    "list": [3, 1, 2, "x", false, null, [1, [2]]],
    "map": {"b": {"deep": [1.5, {"k": "v"}]}, "a": {}}, "none": null, "empty_list": []
  })");
  {
    ProfileStore s = Fresh();
    Store(s, "Ann", global);
  }
  ProfileStore s = Fresh();
  ASSERT_TRUE(s.Load());
  EXPECT_EQ(s.Global(), global);
  // Comparing whole records takes 2 and 2.0 as equal, so the kind of each number needs its own
  // check. A whole float that came back as an integer would otherwise go unnoticed.
  EXPECT_TRUE(s.Global()["whole_float"].is_number_float());
  EXPECT_TRUE(s.Global()["gamemode"].is_number_integer());
  EXPECT_EQ(s.Global()["big"].get<std::int64_t>(), 9007199254740993LL);
  EXPECT_EQ(s.Global()["fraction"].get<double>(), 0.1);
}

TEST_F(ProfileStoreTest, NaNAndInvalidTextSaveWithoutThrowing) {
  ProfileStore s = Fresh();
  ASSERT_NE(s.Add("Ann"), 0);
  ASSERT_TRUE(s.Choose("Ann"));
  // JSON has no form for NaN or infinity, so both come back as null. The byte ff is not valid
  // UTF-8 and would make a strict writer throw; the text only has to come back as some string. One
  // such value must not cost the player the rest of the record, here "kept".
  s.Global() = Value{{"nan", std::numeric_limits<double>::quiet_NaN()},
                     {"inf", std::numeric_limits<double>::infinity()},
                     {"bad_text", "ab\xff"},
                     {"kept", 4}};
  bool saved = false;
  EXPECT_NO_THROW(saved = s.Save());
  EXPECT_TRUE(saved);
  ProfileStore later = Fresh();
  ASSERT_TRUE(later.Load());
  EXPECT_EQ(later.Global()["kept"], 4);
  EXPECT_TRUE(later.Global()["nan"].is_null());
  EXPECT_TRUE(later.Global()["inf"].is_null());
  EXPECT_TRUE(later.Global()["bad_text"].is_string());
}

TEST_F(ProfileStoreTest, ListOrderDeleteAndFileNumbers) {
  ProfileStore s = Fresh();
  EXPECT_EQ(s.Add("A"), 1);
  EXPECT_EQ(s.Add("B"), 2);
  EXPECT_EQ(s.Add("C"), 3);
  for (const char* n : {"A", "B", "C"}) {
    ASSERT_TRUE(s.Choose(n));
    s.Global() = Value{{"who", n}};
    ASSERT_TRUE(s.Save());
  }
  s.Delete("B");
  EXPECT_EQ(s.List(), (std::vector<std::string>{"A", "C"}));
  EXPECT_FALSE(fs::exists(folder_ / "p2.json"));
  // The returned place and the file number are different things. D is third in the list after B
  // has gone, but its file is p4.json, as numbers 1 to 3 were already handed out.
  EXPECT_EQ(s.Add("D"), 3);
  EXPECT_EQ(s.List(), (std::vector<std::string>{"A", "C", "D"}));
  // A deleted profile's number is not handed out again, so a new profile
  // never picks up an old file.
  ASSERT_TRUE(s.Choose("D"));
  ASSERT_TRUE(s.Load());
  EXPECT_TRUE(s.Global().is_null()) << "a listed profile with nothing stored loads as absent";
  ASSERT_TRUE(s.Save());
  EXPECT_TRUE(fs::exists(folder_ / "p4.json"));
  EXPECT_EQ(Fresh().List(), (std::vector<std::string>{"A", "C", "D"}));

  trace_.Clear();
  s.Delete("nobody");
  EXPECT_TRUE(trace_.Contains("[profiles] delete refused"));
  EXPECT_EQ(s.List().size(), 3u);
}

TEST_F(ProfileStoreTest, DeletingCurrentProfileNeverSavesItIntoAnother) {
  ProfileStore s = Fresh();
  Store(s, "A", Value{{"who", "A"}});
  Store(s, "B", Value{{"who", "B"}});
  // Current() now falls back to A, but the record in hand is still B's. Deleting the chosen
  // profile leaves the store without a choice, so Save() refuses until Choose("A") names a target,
  // and the Load() after it replaces B's record.
  s.Delete("B");
  EXPECT_EQ(s.Current(), "A");
  EXPECT_FALSE(s.SaveAllowed());
  EXPECT_FALSE(s.Save()) << "B's record in hand must not land in A's file";
  ProfileStore later = Fresh();
  ASSERT_TRUE(later.Load());
  EXPECT_EQ(later.Global(), (Value{{"who", "A"}}));
  ASSERT_TRUE(s.Choose("A"));
  EXPECT_TRUE(s.Load());
  EXPECT_TRUE(s.Save());
}

TEST_F(ProfileStoreTest, FailedChooseBlocksSaveIntoPreviousProfile) {
  ProfileStore s = Fresh();
  Store(s, "A", Value{{"who", "A"}});
  ASSERT_NE(s.Add("B"), 0);
  s.SetBeforeRenameHook([](const fs::path&) { return false; });
  EXPECT_FALSE(s.Choose("B"));
  EXPECT_FALSE(s.SaveAllowed());
  // Writes work again from here, so the refusals below come from the failed choice and not from
  // the disk. The store no longer aims at A either: the caller has moved on to B's defaults, and
  // those must not land in p1.json.
  s.SetBeforeRenameHook({});
  s.Global() = Value{{"who", "B defaults"}};
  EXPECT_FALSE(s.Save());
  EXPECT_FALSE(s.Load());
  ProfileStore later = Fresh();
  ASSERT_TRUE(later.Load());
  EXPECT_EQ(later.Global(), (Value{{"who", "A"}}));
  ASSERT_TRUE(s.Choose("B"));
  EXPECT_TRUE(s.Save());
}

TEST_F(ProfileStoreTest, AnEntryNamedAsTheCorruptAnswerIsRepairedAwayAndTheRealProfileKept) {
  {
    ProfileStore s = Fresh();
    Store(s, "Ann", Value{{"level", 3}});
  }
  // If this list were accepted, Current() would give the same text for a real profile as for a
  // damaged list, and a caller could not tell them apart. p2.json repeats the name inside, so the
  // rebuild has to refuse it as well, which leaves Ann as the one profile.
  WriteText(folder_ / "profiles.json",
            R"({"format":1,"current":"\u0001corrupt-list","profiles":[{"name":"Ann","file":"p1.json"},)"
            R"({"name":"\u0001corrupt-list","file":"p2.json"}],"next":3})");
  WriteText(folder_ / "p2.json", R"({"format":1,"name":"\u0001corrupt-list","profile_global":{"level":0}})");
  ProfileStore s = Fresh();
  EXPECT_EQ(s.ListStatus(), ProfileStore::ListState::kDamaged);
  EXPECT_EQ(s.Current(), ProfileStore::kCorruptList);
  EXPECT_FALSE(s.Load()) << "no chapter may start over on a new file";
  EXPECT_EQ(s.RepairList(), 1);
  EXPECT_EQ(s.List(), std::vector<std::string>{"Ann"});
  ASSERT_TRUE(s.Choose("Ann"));
  ASSERT_TRUE(s.Load());
  EXPECT_EQ(s.Global(), (Value{{"level", 3}}));
}

TEST_F(ProfileStoreTest, AListedProfileWithoutItsFileStartsAnewWithALogLine) {
  ProfileStore s = Fresh();
  Store(s, "Ann", Value{{"level", 3}});
  fs::remove(folder_ / "p1.json");
  s.Global() = Value{{"in_hand", 1}};
  trace_.Clear();
  // A missing file is no failed load, unlike a damaged one. The record in hand is replaced by null
  // and not kept, because after a true result the caller takes it for Ann's.
  ASSERT_TRUE(s.Load());
  EXPECT_TRUE(s.Global().is_null());
  EXPECT_EQ(trace_.Lines().size(), 1u);
  EXPECT_TRUE(trace_.Contains("[profiles] p1.json of \"Ann\" is not there: the profile starts anew"));
}

TEST_F(ProfileStoreTest, AProfileOfANewerFormatIsKeptAsideAndNeverRewrittenAsOurs) {
  const std::string newer = R"({"format":2,"name":"Ann","profile_global":{"level":7},"later":{"x":1}})";
  for (const bool load_first : {true, false}) {
    SCOPED_TRACE(load_first ? "loaded first" : "saved over without a load");
    // Both rounds start from an empty folder, so Ann is p1.json and damaged-1 is free each time.
    // In the first round Load() puts the newer file aside; in the second Save() has to notice it
    // by itself.
    fs::remove_all(folder_);
    ProfileStore s = Fresh();
    ASSERT_NE(s.Add("Ann"), 0);
    ASSERT_TRUE(s.Choose("Ann"));
    WriteText(folder_ / "p1.json", newer);
    s.Global() = Value{{"in_hand", 1}};
    if (load_first) {
      trace_.Clear();
      EXPECT_FALSE(s.Load());
      EXPECT_EQ(s.LastLoad(), ProfileStore::LoadResult::kDamaged);
      EXPECT_TRUE(trace_.Contains("its format 2 is newer than this game's 1"));
      EXPECT_EQ(s.Global(), (Value{{"in_hand", 1}}));
    }
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(ReadText(folder_ / "p1.json.damaged-1"), newer);
    const Value written = Value::parse(ReadText(folder_ / "p1.json"));
    EXPECT_EQ(written["format"], ProfileStore::kFormat);
    EXPECT_FALSE(written.contains("later")) << "nothing of the newer game is written as ours";
  }
}

TEST_F(ProfileStoreTest, UnknownKeysOfProfileFileAreKept) {
  ProfileStore s = Fresh();
  ASSERT_NE(s.Add("Ann"), 0);
  WriteText(folder_ / "p1.json",
            R"({"format":1,"profile_global":{"a":1},"future":{"x":[1,2]},"note":"kept"})");
  // Load() works here without a Choose(), as Ann is the only profile in the list, and the save
  // after it goes to the same file.
  ASSERT_TRUE(s.Load());
  EXPECT_EQ(s.Global(), (Value{{"a", 1}}));
  s.Global()["a"] = 2;
  ASSERT_TRUE(s.Save());
  // Save() replaces format and profile_global and carries the other keys over from the file it
  // loaded. This holds for a file of the store's own format; one with a higher number is put aside
  // whole and none of its keys are carried over.
  Value file = Value::parse(ReadText(folder_ / "p1.json"));
  EXPECT_EQ(file["format"], ProfileStore::kFormat);
  EXPECT_EQ(file["profile_global"], (Value{{"a", 2}}));
  EXPECT_EQ(file["future"], Value::parse(R"({"x":[1,2]})"));
  EXPECT_EQ(file["note"], "kept");
}

TEST_F(ProfileStoreTest, CurrentFallsBackToFirstAndSelectionRules) {
  WriteText(folder_ / "profiles.json",
            R"({"format":1,"current":"gone","profiles":[{"name":"A","file":"p1.json"},{"name":"B","file":"p2.json"}]})");
  ProfileStore s = Fresh();
  // The stored choice "gone" names no listed profile, so the first entry stands in for it.
  EXPECT_EQ(s.Current(), "A");
  EXPECT_NE(s.Add("C"), 0);
  EXPECT_TRUE(fs::exists(folder_ / "profiles.json"));
  EXPECT_EQ(s.Current(), "A") << "adding does not choose";
  ASSERT_TRUE(s.Choose("B"));
  EXPECT_TRUE(s.SaveAllowed());
  EXPECT_EQ(Fresh().Current(), "B") << "the choice is stored";
  // BeginRun() withdraws the permission to save until a load succeeds, so a run that has not read
  // its record yet is not marked as ready to write. The damaged p2.json below withdraws it again,
  // B being the chosen profile.
  s.BeginRun();
  EXPECT_FALSE(s.SaveAllowed());
  EXPECT_TRUE(s.Load());
  EXPECT_TRUE(s.SaveAllowed());
  WriteText(folder_ / "p2.json", "[");
  EXPECT_FALSE(s.Load());
  EXPECT_FALSE(s.SaveAllowed());
}

TEST_F(ProfileStoreTest, WriteFailureIsReported) {
  // The folder's place is taken by a plain file: nothing can be written.
  WriteText(folder_, "x");
  ProfileStore s = Fresh();
  trace_.Clear();
  EXPECT_EQ(s.Add("Ann"), 0);
  EXPECT_TRUE(trace_.Contains("[profiles] write of"));
  EXPECT_FALSE(s.WriteFileAtomic(folder_ / "p1.json", "{}"));
}

TEST_F(ProfileStoreTest, EveryFailedSaveOfProfileOrListIsObserved) {
  ProfileStore s = Fresh();
  Store(s, "Ann", Value{{"v", 1}});
  ASSERT_NE(s.Add("Bob"), 0);
  std::vector<std::string> told;
  s.SetSaveFailureObserver([&told](const std::string& why) { told.push_back(why); });
  // The hook reads this variable by reference, so changing it later turns writes on and off
  // without setting a new hook.
  bool fail = true;
  s.SetBeforeRenameHook([&fail](const fs::path&) { return !fail; });

  // Each failing operation tells exactly once, and says what was lost.
  struct Case {
    const char* what;
    std::function<bool()> run;
    const char* why;
  };
  // Choose("Bob") is a real change and has to write the list; choosing Ann again would write
  // nothing and so tell nothing. The save runs first, while Ann is still chosen, which is why its
  // message names p1.json.
  const Case cases[] = {
      {"save", [&] { return s.Save(); }, "p1.json"},
      {"add", [&] { return s.Add("Cy") != 0; }, "list"},
      {"choose", [&] { return s.Choose("Bob"); }, "list"},
  };
  for (const Case& c : cases) {
    told.clear();
    EXPECT_FALSE(c.run()) << c.what;
    ASSERT_EQ(told.size(), 1u) << c.what;
    EXPECT_NE(told[0].find(c.why), std::string::npos) << c.what << ": " << told[0];
  }
  s.Delete("Ann");
  // told was last cleared before the failed Choose("Bob"), which added one message. The failed
  // delete adds the second.
  EXPECT_EQ(told.size(), 2u) << "a failed delete is told too";

  // The next save tries again and, when it works, tells nothing.
  fail = false;
  told.clear();
  // Needed before the save, as the failed Choose("Bob") left the store without a profile to save
  // into.
  ASSERT_TRUE(s.Choose("Ann"));
  s.Global() = Value{{"v", 2}};
  EXPECT_TRUE(s.Save());
  EXPECT_TRUE(told.empty());
  ASSERT_TRUE(Fresh().Load());
  // A refusal without a profile to save into is no failed write.
  s.Delete("Ann");
  EXPECT_FALSE(s.Save());
  EXPECT_TRUE(told.empty());
}

TEST_F(ProfileStoreTest, AnIoErrorIsNoDamageAndLeavesTheFileWhereItIs) {
  // A folder where a file should be: reading fails as a failing disk or a
  // missing permission would, for root too.
  {
    WriteText(folder_ / "keep", "");
    fs::create_directories(folder_ / "profiles.json");
    ProfileStore s = Fresh();
    EXPECT_EQ(s.ListStatus(), ProfileStore::ListState::kUnreadable);
    EXPECT_EQ(s.Current(), ProfileStore::kCorruptList) << "the game still gets a fixed answer";
    EXPECT_EQ(s.Add("Ann"), 0);
    EXPECT_FALSE(s.Load());
    EXPECT_EQ(s.LastLoad(), ProfileStore::LoadResult::kUnreadable);
    EXPECT_TRUE(trace_.Contains("cannot be read"));
    EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"keep", "profiles.json"})) << "nothing kept aside";
    fs::remove_all(folder_);
  }
  ProfileStore s = Fresh();
  Store(s, "Ann", Value{{"v", 1}});
  fs::remove(folder_ / "p1.json");
  fs::create_directories(folder_ / "p1.json");
  std::vector<std::string> told;
  s.SetSaveFailureObserver([&told](const std::string& why) { told.push_back(why); });
  EXPECT_FALSE(s.Load());
  EXPECT_EQ(s.LastLoad(), ProfileStore::LoadResult::kUnreadable);
  // Save() cannot see what stands under p1.json, so it does not replace it. That counts as a
  // failed save and is told once, and the folder listing below shows that no temporary file and no
  // damaged copy stays behind.
  EXPECT_FALSE(s.Save());
  EXPECT_EQ(told.size(), 1u);
  EXPECT_TRUE(fs::is_directory(folder_ / "p1.json"));
  EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"p1.json", "profiles.json"}));
}

TEST_F(ProfileStoreTest, ARecordThatIsNoObjectIsDamage) {
  ProfileStore s = Fresh();
  Store(s, "Ann", Value{{"v", 1}});
  for (const char* record : {R"({"format":1,"profile_global":5})", R"({"format":1,"profile_global":"x"})",
                             R"({"format":1,"profile_global":[1]})"}) {
    WriteText(folder_ / "p1.json", record);
    // Set again in each round, so the check after the load compares with a known record. Each
    // round also needs p1.json written anew, because the load before it moved the file aside.
    s.Global() = Value{{"v", 1}};
    trace_.Clear();
    EXPECT_FALSE(s.Load()) << record;
    EXPECT_EQ(s.LastLoad(), ProfileStore::LoadResult::kDamaged) << record;
    EXPECT_EQ(s.Global(), (Value{{"v", 1}})) << "left as it was";
    EXPECT_TRUE(trace_.Contains("p1.json is damaged: profile_global is not an object")) << record;
    EXPECT_FALSE(fs::exists(folder_ / "p1.json")) << "kept aside";
  }
  // An explicit null is a record not made yet, as a missing one.
  WriteText(folder_ / "p1.json", R"({"format":1,"profile_global":null})");
  EXPECT_TRUE(s.Load());
  EXPECT_EQ(s.LastLoad(), ProfileStore::LoadResult::kOk);
}

TEST_F(ProfileStoreTest, ChoosingTheStoredChoiceAgainWritesNothing) {
  ProfileStore s = Fresh();
  Store(s, "Ann", Value{{"v", 1}});
  ASSERT_NE(s.Add("Bob"), 0);
  // Every write fails from here, as in a read-only folder.
  s.SetBeforeRenameHook([](const fs::path&) { return false; });
  trace_.Clear();
  EXPECT_TRUE(s.Choose("Ann"));
  EXPECT_FALSE(trace_.Contains("[profiles] write of"));
  EXPECT_TRUE(s.Load()) << "the player gets in";
  // Bob's choice is not stored yet, so here the write is needed and its failure is passed on. Ann
  // was already the stored choice.
  EXPECT_FALSE(s.Choose("Bob")) << "a real change still needs the write";
}

TEST_F(ProfileStoreTest, TwoGamesOnOneFolderNeverShareATemporaryFile) {
  ProfileStore a = Fresh();
  Store(a, "Ann", Value{{"who", "A"}});
  ProfileStore b = Fresh();
  ASSERT_TRUE(b.Load());
  // The other game saves while this one's temporary file waits for its rename.
  bool b_saved = false;
  // The hook runs inside a.Save(), after its temporary file is written and before the rename. b
  // has no hook, so its whole save fits in that gap. Order on disk: A2 in a temporary file, B
  // renamed into place, then A2 renamed over it. Both stores share one process id here, so only
  // the number behind it keeps their temporary files apart; with one common name, b would have
  // renamed away the file a was waiting to use.
  a.SetBeforeRenameHook([&](const fs::path&) {
    b.Global() = Value{{"who", "B"}};
    b_saved = b.Save();
    return true;
  });
  a.Global() = Value{{"who", "A2"}};
  EXPECT_TRUE(a.Save());
  EXPECT_TRUE(b_saved);
  ProfileStore later = Fresh();
  ASSERT_TRUE(later.Load());
  EXPECT_EQ(later.Global(), (Value{{"who", "A2"}})) << "the last rename wins, whole";

  // What a game that ended before its rename left goes with the next save;
  // a running game's stays.
  const std::string live = "p1.json." + std::to_string(::getppid()) + "-1.tmp";
  WriteText(folder_ / "p1.json.999999999-3.tmp", "{}");
  WriteText(folder_ / live, "{}");
  ASSERT_TRUE(later.Save());
  EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"p1.json", live, "profiles.json"}));
}

TEST_F(ProfileStoreTest, AFileSizeLimitFailsTheSaveInsteadOfEndingTheGame) {
  // In this style the child process runs the test program anew instead of continuing from a fork,
  // so the size limit and the exit stay out of the process that runs the other tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto game = [this] {
    ProfileStore s = Fresh();
    Store(s, "Ann", Value{{"v", 1}});
    bool told = false;
    s.SetSaveFailureObserver([&told](const std::string&) { told = true; });
    rlimit lim{};
    // Lowered only after the small record is stored, which fits easily, while the 100000
    // characters below do not fit in 4096 bytes. Going over this limit raises SIGXFSZ, which by
    // default ends the process; the test wants an ordinary write error instead.
    lim.rlim_cur = lim.rlim_max = 4096;
    ::setrlimit(RLIMIT_FSIZE, &lim);
    s.Global() = Value{{"big", std::string(100000, 'x')}};
    const bool saved = s.Save();
    ProfileStore later = Fresh();
    const bool kept = later.Load() && later.Global() == Value{{"v", 1}};
    // Code 0 needs all three: the save reported failure, the observer was told, and a new store
    // still reads the old record. Death by a signal is no exit with a code and fails the test too.
    std::exit(!saved && told && kept ? 0 : 1);
  };
  EXPECT_EXIT(game(), ::testing::ExitedWithCode(0), "");
}

// Settings works on settings.json in the store's folder, so these tests use the same fixture and
// file helpers. They add no profile: settings load and save without one.
class SettingsTest : public ProfileStoreTest {};

TEST_F(SettingsTest, DefaultsWhenMissing) {
  ProfileStore store = Fresh();
  Settings settings(store, trace_);
  // A value other than the default, so that 1.0 afterwards shows that Load() resets the data even
  // when there is no file.
  settings.Data().sfx = 0.2;
  settings.Load();
  const SettingsData d = settings.Data();
  EXPECT_EQ(d.sfx, 1.0);
  EXPECT_EQ(d.gamma, 1.0);
  EXPECT_FALSE(d.full_screen);
  EXPECT_FALSE(d.performance_mode);
  EXPECT_EQ(settings.Volume("voice"), 1.0);
  EXPECT_EQ(settings.Volume("gamma"), 1.0);
}

TEST_F(SettingsTest, SaveAndLoadRoundTripWithClamping) {
  ProfileStore store = Fresh();
  {
    Settings settings(store, trace_);
    // Volumes are held to the range 0 to 1, so -3 is read back as 0 and 7 as 1. The other numbers
    // have an exact binary form, which makes plain equality fit here.
    settings.SetVolume("sfx", 0.25);
    settings.SetVolume("env", -3);
    settings.SetVolume("soundtrack", 7);
    settings.SetVolume("voice", 0.5);
    settings.Data().gamma = 1.25;
    settings.Data().wide_screen = true;
    settings.Data().system_cursor = true;
    ASSERT_TRUE(settings.Save());
  }
  Settings settings(store, trace_);
  settings.Load();
  EXPECT_EQ(settings.Volume("sfx"), 0.25);
  EXPECT_EQ(settings.Volume("env"), 0.0);
  EXPECT_EQ(settings.Volume("soundtrack"), 1.0);
  EXPECT_EQ(settings.Volume("voice"), 0.5);
  EXPECT_EQ(settings.Data().gamma, 1.25);
  EXPECT_TRUE(settings.Data().wide_screen);
  EXPECT_TRUE(settings.Data().system_cursor);
  EXPECT_FALSE(settings.Data().full_screen);
}

TEST_F(SettingsTest, FileValuesAreClampedAndOddValuesTakeDefaults) {
  // Covers three kinds of value. Numbers out of range move to the nearest limit: sfx 2 becomes 1
  // and gamma 3 becomes 1.5. The numbers 1 and 0 count as yes and no. Text where a number or a
  // yes/no belongs takes the default, so soundtrack is 1.0 and performance_mode is off.
  WriteText(folder_ / "settings.json",
            R"({"sfx":2,"env":-1,"soundtrack":"loud","voice":0.3,"gamma":3,
                "full_screen":1,"wide_screen":true,"system_cursor":0,"performance_mode":"yes"})");
  ProfileStore store = Fresh();
  Settings settings(store, trace_);
  settings.Load();
  const SettingsData& d = settings.Data();
  EXPECT_EQ(d.sfx, 1.0);
  EXPECT_EQ(d.env, 0.0);
  EXPECT_EQ(d.soundtrack, 1.0);
  EXPECT_EQ(d.voice, 0.3);
  EXPECT_EQ(d.gamma, 1.5);
  EXPECT_TRUE(d.full_screen);
  EXPECT_TRUE(d.wide_screen);
  EXPECT_FALSE(d.system_cursor);
  EXPECT_FALSE(d.performance_mode);
  // A text where a number or a yes/no belongs is damage, a number out of range is not.
  EXPECT_TRUE(trace_.Contains("settings.json: a value of the wrong kind: soundtrack, performance_mode"));
  EXPECT_TRUE(settings.TakeReset());
  EXPECT_FALSE(settings.TakeReset());
  // The same out-of-range numbers without any text: they are corrected with no reset reported, so
  // the player is not bothered with a message.
  WriteText(folder_ / "settings.json", R"({"sfx":2,"env":-1,"gamma":3,"full_screen":1})");
  settings.Load();
  EXPECT_FALSE(settings.TakeReset());
}

TEST_F(SettingsTest, DamagedFileGivesDefaultsAndIsKeptAside) {
  WriteText(folder_ / "settings.json", "{\"sfx\":0.1,");
  ProfileStore store = Fresh();
  Settings settings(store, trace_);
  settings.Load();
  EXPECT_EQ(settings.Volume("sfx"), 1.0);
  EXPECT_TRUE(trace_.Contains("[profiles] settings file is damaged"));
  EXPECT_EQ(ReadText(folder_ / "settings.json.damaged-1"), "{\"sfx\":0.1,");
  EXPECT_TRUE(settings.TakeReset()) << "the player is told";
  // The damaged file was moved away by the load, so this save writes a new, sound one. The load
  // after it finds nothing wrong, which is why no damaged-2 appears and the reset is not reported
  // again.
  ASSERT_TRUE(settings.Save());
  settings.Load();
  EXPECT_EQ(settings.Volume("sfx"), 1.0);
  EXPECT_FALSE(fs::exists(folder_ / "settings.json.damaged-2"));
  EXPECT_FALSE(settings.TakeReset()) << "told once";
}

}  // namespace
}  // namespace plat
