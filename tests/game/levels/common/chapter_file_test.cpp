// The chapter file: what a bad file is told in, what the shared start makes
// of a good one, and the game's own files.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/levels/common/chapter_file.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "platform/device.h"
#include "game/testchapter/testchapter.h"
#include "harness/harness.h"

namespace {

using game::chapter::File;
using plat::Value;

// Matches any part of any line, so the callers need not spell out a whole message.
bool Has(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Joins the lines for failure messages, so that a failed check prints what was really told.
std::string All(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "  " + l + "\n";
  return out;
}

// --- parsing ---------------------------------------------------------------------------------

TEST(ChapterFile, EachBadEntryIsToldOnceAndTheRestIsKept) {
  // Each file has a single fault, and "told" is only the part of the message that names it. Where
  // a fault needs company, the rest is valid: the map case lists rm_a as a room so that rm_b is
  // the one thing wrong.
  struct Case {
    const char* what;
    Value file;
    std::string told;
  };
  const std::vector<Case> cases = {
      {"an unknown field", Value{{"colour", "red"}}, "unknown field \"colour\""},
      {"another chapter's name", Value{{"chapter", "level9"}}, "names the chapter \"level9\""},
      {"an entry of no kind", Value{{"widgets", Value::array({Value{{"z", 3}}})}}, "widgets[0] is none of"},
      {"a call without its module", Value{{"widgets", Value::array({Value{{"call", "Init"}}})}},
       "widgets[0].call \"Init\" is not module:operation"},
      {"a close-up without its point", Value{{"closeups", {{"rm_a", {{"zz_a", Value::array({1})}}}}}},
       "closeups.rm_a.zz_a is not [x, y]"},
      {"a progress name twice",
       Value{{"progress", Value::array({Value{{"at", "a"}, {"names", {"get_a", "use_a"}}},
                                        Value{{"at", "b"}, {"names", {"get_a"}}}})}},
       "progress name \"get_a\" twice"},
      {"a hint prerequisite without its step",
       Value{{"progress", Value::array({Value{{"names", {"get_a"}}}})},
             {"hint", {{"blocked_by", Value::array({Value::array({"get_a", "win_b"})})}}}},
       "hint.blocked_by names \"win_b\", which is no progress name"},
      {"a map room the chapter does not have",
       Value{{"rooms", {"rm_a"}}, {"map", Value::array({Value{{"room", "rm_b"}, {"tasks", 1}, {"collectables", 0}}})}},
       "map names \"rm_b\", which is none of the chapter's rooms"},
      {"a gate of a room the chapter does not have", Value{{"rooms", {"rm_a"}}, {"gates", {{"rm_b", "a*"}}}},
       "gates name \"rm_b\""},
      {"a start room the chapter does not have",
       Value{{"rooms", {"rm_a"}}, {"load", {{"type", "std"}, {"start", "rm_b"}}}}, "load.start \"rm_b\""},
      {"tutorial follow-ups without the module", Value{{"tutorials", {{"hooks", {"tutor_1"}}}}},
       "tutorials.hooks need the chapter's module"},
      {"a number where a text belongs", Value{{"rooms", Value::array({"rm_a", 7})}}, "rooms[1] is not a text"},
      // Tables of the wrong type would leave the hint without its tables and say nothing.
      {"a hint that is no table", Value{{"hint", 5}}, "hint is not a table"},
      {"progress that is no list", Value{{"progress", 5}}, "progress is not a list"},
      {"a progress group that is no group", Value{{"progress", Value::array({5})}}, "progress[0] is not a group"},
      {"gates that are no table", Value{{"gates", Value::array({"rm_a"})}}, "gates is not a table"},
      {"hint pieces that are no table", Value{{"hint", {{"pieces", Value::array({2})}}}}, "hint.pieces is not a table"},
      {"a map that is no list", Value{{"map", "rm_a"}}, "map is not a list"},
      {"videos that are no list", Value{{"videos", 3}}, "videos is not a list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const File f = game::chapter::Parse("ch", "assets/levels/ch/chapter.json", c.file);
    // Exactly one problem is allowed, so a fault that is reported twice, or that sets off a second
    // report elsewhere, fails as well as one that is missed.
    ASSERT_EQ(f.problems.size(), 1u) << All(f.problems);
    // The path handed to Parse heads each message. Nothing is read from it here, as the content
    // comes in as a value.
    EXPECT_TRUE(Has(f.problems, "assets/levels/ch/chapter.json: " + c.told)) << All(f.problems);
  }
  // The good part of a file with one bad room stays.
  const File f = game::chapter::Parse("ch", "x", Value{{"rooms", Value::array({"rm_a", 7, "rm_b"})}});
  // The room after the bad entry is kept too, so parsing goes on past a fault and does not just
  // keep what came before it.
  EXPECT_EQ(f.rooms, (std::vector<std::string>{"rm_a", "rm_b"}));
}

// A replay copy that only the extras room loads is no room of the chapter,
// yet its gate back to the extras room stands in the chapter's gate table;
// a gate of it that leads anywhere else is told.
TEST(ChapterFile, AReplayCopysGateLeadsOnlyBackToTheExtras) {
  struct Case {
    const char* dest;
    bool told;
  };
  // mg_b2 is not among the rooms, so its gate passes only when the extras room is its sole
  // destination, with or without the star. "extra a" names a second one and is told.
  for (const Case& c : {Case{"extra*", false}, Case{"extra", false}, Case{"extra a", true}, Case{"a*", true}}) {
    SCOPED_TRACE(c.dest);
    const File f = game::chapter::Parse("ch", "x", Value{{"rooms", {"rm_a"}}, {"gates", {{"mg_b2", c.dest}}}});
    EXPECT_EQ(Has(f.problems, "gates name \"mg_b2\""), c.told) << All(f.problems);
  }
}

// The game's files read cleanly, and the tables that used to be counted in
// the code are all there.
TEST(ChapterFile, TheGamesFilesReadCleanly) {
  hoatest::Harness h;
  plat::Platform& p = h.P();
  const std::vector<const File*> all = game::chapter::All(p);
  std::vector<std::string> names;
  for (const File* f : all) {
    names.push_back(f->name);
    EXPECT_TRUE(f->problems.empty()) << f->name << "\n" << All(f->problems);
  }
  // The order is part of what is checked, not just the set of chapters.
  EXPECT_EQ(names, (std::vector<std::string>{"level1", "level2", "level3", "level4", "menu"}));
  ASSERT_NE(game::chapter::Fallback(p), nullptr);
  EXPECT_EQ(game::chapter::Fallback(p)->name, "level1");
  // The menu belongs to neither play type, though it has a chapter file like the others.
  EXPECT_EQ(game::chapter::ChaptersOfType(p, "std"), (std::vector<std::string>{"level1", "level2", "level3"}));
  EXPECT_EQ(game::chapter::ChaptersOfType(p, "ext"), (std::vector<std::string>{"level4"}));

  const File& l1 = *game::chapter::Find(p, "level1");
  // These counts are exact. Adding or removing an entry in the first chapter's file means changing
  // the number here, which guards against a table being cut short unnoticed.
  EXPECT_EQ(l1.progress.size(), 243u);
  EXPECT_EQ(l1.blocked_by.size(), 21u);
  EXPECT_EQ(l1.item_from.size(), 14u);
  EXPECT_EQ(l1.closeups.size(), 28u);
  EXPECT_EQ(l1.map.size(), 8u);
  EXPECT_EQ(l1.rooms.size(), 15u);
  // Every scene a chapter counts as won is a replay the menu keeps a record for.
  const File& menu = *game::chapter::Find(p, "menu");
  // The menu's progress names serve as the list of replay records; a win missing there would have
  // no record to go to.
  const std::set<std::string> replays(menu.progress.begin(), menu.progress.end());
  // Counted so that the loop cannot pass by finding nothing: with empty win lists no lookup would
  // fail, but the total would not be 28.
  std::size_t wins = 0;
  for (const File* f : all)
    for (const auto* list : {&f->scene_wins, &f->minigame_wins})
      for (const std::string& n : *list) {
        ++wins;
        EXPECT_TRUE(replays.contains(n)) << f->name << " " << n;
      }
  EXPECT_EQ(wins, 28u);
}

TEST(ChapterFile, TutorialsFallBackToTheFirstChapterAndTheirKindsSpanAllChapters) {
  hoatest::Harness h;
  plat::Platform& p = h.P();
  const game::chapter::Tutorials* none = game::chapter::TutorialsOf(p, "menu");
  const game::chapter::Tutorials* second = game::chapter::TutorialsOf(p, "level2");
  ASSERT_NE(none, nullptr);
  ASSERT_NE(second, nullptr);
  // The pointers themselves are compared, so the fallback has to hand out the first chapter's own
  // table and not an equal copy.
  EXPECT_EQ(none, game::chapter::TutorialsOf(p, "level1")) << "the menu has none: the first chapter's";
  EXPECT_EQ(none, game::chapter::TutorialsOf(p, "")) << "no chapter yet";
  EXPECT_EQ(second->skip, (std::vector<std::string>{"tutor_21", "tutor_22", "tutor_23"}));
  EXPECT_EQ(game::chapter::TutorialsOf(p, "level3")->skip.back(), "tutor_20");
  // One flower tutorial from each of the four levels, asked without naming a chapter: the lookup
  // goes through all the files.
  for (const char* flower : {"tutor_14", "tutor_21", "tutor_24", "tutor_27"})
    EXPECT_TRUE(game::chapter::IsFlowerTutor(p, flower)) << flower;
  EXPECT_FALSE(game::chapter::IsFlowerTutor(p, "tutor_11"));
  EXPECT_TRUE(game::chapter::IsNoticeTutor(p, "tutor_29"));
  EXPECT_TRUE(game::chapter::IsBarTutor(p, "tutor_17"));
  EXPECT_FALSE(game::chapter::IsBarTutor(p, "tutor_16"));
}

// What the interface and the shell ask of the chapter files, chapter by chapter.
TEST(ChapterFile, EachChapterNamesItsFlowerNoticesLoadingAndMapTutorial) {
  hoatest::Harness h;
  plat::Platform& p = h.P();
  // The last three rows have no tutorials of their own: the menu's file lacks them, level5 has no
  // file, and the empty name stands for no chapter yet. All three expect the same values as
  // level1.
  struct Case {
    const char* chapter;
    const char* flower;
    int achievements, collectables;
    const char* loading;
  };
  for (const Case& c : {Case{"level1", "tutor_14", 11, 15, "loading_lvl_1"}, Case{"level2", "tutor_21", 22, 23, "loading_lvl_2"},
                        Case{"level3", "tutor_24", 25, 26, "loading_lvl_3"}, Case{"level4", "tutor_27", 28, 29, "loading_lvl_4"},
                        Case{"menu", "tutor_14", 11, 15, "loading_lvl_1"}, Case{"level5", "tutor_14", 11, 15, "loading_lvl_1"},
                        Case{"", "tutor_14", 11, 15, "loading_lvl_1"}}) {
    SCOPED_TRACE(c.chapter);
    const game::chapter::Tutorials* t = game::chapter::TutorialsOf(p, c.chapter);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->flower, c.flower);
    EXPECT_EQ(t->NoticeNumber(false), c.achievements);
    EXPECT_EQ(t->NoticeNumber(true), c.collectables);
    EXPECT_EQ(game::chapter::LoadingOf(p, c.chapter), c.loading);
    // Find does not fall back as TutorialsOf does: it gives null for level5 and for the empty
    // name, hence the test of each pointer before the next is followed. That is also why the menu
    // has no map tutorial here although it borrows the first chapter's tutorials.
    const game::chapter::File* own = game::chapter::Find(p, c.chapter);
    const bool map = own && own->tutorials && own->tutorials->map;
    EXPECT_EQ(map, std::string(c.chapter) == "level1") << "only the first chapter's own map has a tutorial";
  }
  const game::chapter::Tutorials& first = *game::chapter::Find(p, "level1")->tutorials;
  EXPECT_EQ(first.map->show, "tutor_16");
  EXPECT_EQ(first.map_after, "tutor_10");
  EXPECT_TRUE(first.map->arrows.empty());
}

TEST(ChapterFile, APlayTypeResumesInItsSavedChapterOnlyWhenItPlaysIt) {
  hoatest::Harness h;
  plat::Platform& p = h.P();
  // A saved chapter counts only if it is of the type being played. "std" with level4 saved goes to
  // level1, since level4 is an "ext" chapter, and "ext" with level1 saved goes to level4. No
  // chapter has the type "bonus", so the saved name comes back as it is, even though level9 has no
  // file.
  struct Case {
    const char* type;
    const char* saved;
    const char* resumed;
  };
  for (const Case& c : {Case{"std", "level2", "level2"}, Case{"std", "level3", "level3"}, Case{"std", "level4", "level1"},
                        Case{"std", "", "level1"}, Case{"std", "menu", "level1"}, Case{"ext", "level1", "level4"},
                        Case{"ext", "", "level4"}, Case{"bonus", "level9", "level9"}}) {
    SCOPED_TRACE(std::string(c.type) + " " + c.saved);
    EXPECT_EQ(game::chapter::ResumeChapter(p, c.type, c.saved), c.resumed);
  }
}

TEST(ChapterFile, OnlyTheNamedMinigamesStayUnderACompoundItem) {
  hoatest::Harness h;
  plat::Platform& p = h.P();
  EXPECT_TRUE(game::chapter::StaysOnCompound(p, "mg_darkroom"));
  EXPECT_TRUE(game::chapter::StaysOnCompound(p, "mg_trollrift"));
  // The name has to match in full: starting with mg_trollrift is not enough.
  EXPECT_FALSE(game::chapter::StaysOnCompound(p, "mg_trollrift2"));
  EXPECT_FALSE(game::chapter::StaysOnCompound(p, "mg_safe"));
}

// --- the shared start ------------------------------------------------------------------------

// Starts the test chapter from its file.
class FileChapter : public game::ChapterModule {
 public:
  using ChapterModule::ChapterModule;
  // The result of the shared start is kept in a static, as are the chapter's name and the flag's
  // first value, so a test can set the name before the module is created and read the outcome
  // afterwards.
  void Start(const Value& param) override { started = game::chapter::Start(plat_, name, param); }
  static inline std::string name = "testchapter";
  static inline bool started = false;
};

constexpr std::string_view kFileChapterPath = "assets/levels/filechapter/mod_filechapter";

// Good enough to start, but with three faults put in on purpose: a widget that does not exist, a
// borrowed module at a path where there is none, and an unknown field. The start has to tell each
// and carry on with the rest.
Value GoodFile() {
  return Value{
      {"chapter", "testchapter"},
      {"load", {{"type", "std"}, {"start", "rm_hall"}}},
      {"widgets", Value::array({Value{{"widget", "Inventory"}, {"z", 2}}, Value{{"widget", "Tutorial"}, {"z", 310}},
                                Value{{"widget", "NoSuchWidget"}},
                                Value{{"borrow", "assets/levels/nowhere/rm_gone/mod_gone"}}})},
      {"rooms", {"rm_hall", "rm_attic", "rm_cellar"}},
      {"map", Value::array({Value{{"room", "rm_hall"}, {"open", true}, {"tasks", 99}, {"collectables", 2}},
                            Value{{"room", "rm_attic"}, {"tasks", 3}, {"collectables", 0}}})},
      {"closeups", {{"rm_hall", {{"zz_box", Value::array({480, 320})}}}}},
      {"progress", Value::array({Value{{"at", "hall"}, {"names", {"get_key", "use_key"}}},
                                 Value{{"at", "attic"}, {"names", {"opn_chest"}}}})},
      {"hint", {{"blocked_by", Value::array({Value::array({"opn_chest", "get_key"})})},
                {"item_from", Value::array({Value::array({"use_key", "opn_chest"})})},
                {"pieces", {{"use_key", 2}}}}},
      {"relations", true},
      {"colour", "red"},
  };
}

class ChapterStart : public ::testing::Test {
 protected:
  void SetUp() override {
    testchapter::Add<FileChapter>(f_.P().modules(), kFileChapterPath, "filechapter");
    // Statics outlive a test. Without this reset the name "nofile" or a true "started" from an
    // earlier test would leak into the next one.
    FileChapter::name = "testchapter";
    FileChapter::started = false;
  }
  testchapter::Fixture f_;
};

TEST_F(ChapterStart, TheFileFillsTheTablesAndLoadsTheChapterAtItsStartRoom) {
  // The asset is written before the start, because the start is what reads it. The path here
  // leaves out the leading "assets/", which the messages do show.
  f_.H().WriteAsset("levels/testchapter/chapter.json", GoodFile());
  f_.H().Start("filechapter");
  f_.H().Advance(2);
  ASSERT_TRUE(FileChapter::started);
  const game::GameHub& g = game::HubsOf(f_.P())->game;
  EXPECT_EQ(g.room_names, (std::vector<std::string>{"rm_hall", "rm_attic", "rm_cellar"}));
  // The names of the progress groups are joined into one list in file order: the hall's two, then
  // the attic's one.
  EXPECT_EQ(g.progress_names, (std::vector<std::string>{"get_key", "use_key", "opn_chest"}));
  ASSERT_TRUE(g.map_rooms.contains("rm_attic"));
  EXPECT_EQ(g.map_rooms.at("rm_attic").task_count, 3);
  // The attic's entry says nothing about being open, which counts as closed.
  EXPECT_FALSE(g.map_rooms.at("rm_attic").open);
  EXPECT_TRUE(g.map_rooms.at("rm_hall").open);
  EXPECT_EQ(g.map_rooms.at("rm_hall").collectables, 2);
  ASSERT_TRUE(g.zz_end_pos.contains("zz_box"));
  EXPECT_DOUBLE_EQ(g.zz_end_pos.at("zz_box").x, 480);
  ASSERT_EQ(g.progress_blockeduse.size(), 1u);
  // In a blocked_by pair the second name is the prerequisite: ["opn_chest", "get_key"] makes
  // opn_chest wait for get_key.
  EXPECT_EQ(g.progress_blockeduse[0].prerequisite, "get_key");
  ASSERT_EQ(g.progress_multyuse.size(), 1u);
  ASSERT_EQ(g.progress_multyobj.size(), 1u);
  // From the file's pieces entry, which gives use_key the number 2.
  EXPECT_EQ(g.progress_multyobj[0].count, 2);
  EXPECT_TRUE(g.relations.has_value());
  EXPECT_EQ(f_.Common().GetCurrentRoom().value_or(""), "rm_hall");
  // The inventory is in the same widget list as the missing widget, so its being loaded shows that
  // one bad entry does not stop the list.
  EXPECT_TRUE(f_.P().modules().IsLoaded("int_inventory"));

  // What was wrong is told: the unknown field in the log, the missing widget
  // and module as seams, and the rest of the file still ran.
  const std::vector<std::string>& seams = f_.P().trace().Seams();
  EXPECT_TRUE(Has(seams, "chapter testchapter: no widget InterfaceWidget_NoSuchWidget")) << All(seams);
  EXPECT_TRUE(Has(seams, "chapter testchapter: no module at assets/levels/nowhere/rm_gone/mod_gone")) << All(seams);
  EXPECT_TRUE(
      Has(f_.P().trace().Lines(), "[chapter] assets/levels/testchapter/chapter.json: unknown field \"colour\""));
}

// Notes, for each run of the hall's key step, whether a level load was under way.
class LoadWatch : public plat::Module {
 public:
  // Init runs while the chapter loads and subscribes to get_key, so the subscriber is in place by
  // the time the done steps are run again. It notes the device's flag at the moment it is called,
  // not afterwards.
  explicit LoadWatch(plat::Platform& p) : Module(p) {
    Bind("Init", [this] {
      testchapter::Shell(plat_).AddSubscriber("get_key", [this] { loading.push_back(plat_.device().level_loading); });
    });
  }
  // Static, so that the notes can be read without getting hold of the module object.
  static inline std::vector<bool> loading;
};

// What a load puts back of the done steps runs as part of a level load, also
// when the game starts straight into the chapter, so nothing of it flies; the
// flag is off again for the first room's play.
TEST_F(ChapterStart, TheLoadRebuildsTheDoneStepsAsALevelLoad) {
  testchapter::Add<LoadWatch>(f_.P().modules(), "assets/test/loadwatch", "loadwatch");
  Value file = GoodFile();
  // Only the inventory stays, so the seams of the faulty widgets play no part in this test.
  file["widgets"] = Value::array({Value{{"widget", "Inventory"}, {"z", 2}}});
  file["modules"] = Value::array({Value{{"load", "assets/test/loadwatch"}, {"init", "loadwatch:Init"}}});
  f_.H().WriteAsset("levels/testchapter/chapter.json", file);
  f_.H().Start("filechapter");
  f_.H().Advance(2);
  ASSERT_TRUE(FileChapter::started);
  ASSERT_FALSE(f_.P().device().level_loading);
  // The step is marked done and saved to the profile, so that the second start finds it there and
  // has something to rebuild.
  game::progress::Record(f_.P(), "get_key")["done"] = 1;
  ASSERT_TRUE(f_.P().profiles().Save());

  // Clears anything noted during the first start, leaving only the second one's run.
  LoadWatch::loading.clear();
  f_.H().Start("filechapter");
  // Checked before the clock moves, so the rebuild has to happen within the start itself. The one
  // entry says that the step ran once, and its true that the load was still under way.
  EXPECT_EQ(LoadWatch::loading, std::vector<bool>{true});
  f_.H().Advance(2);
  EXPECT_FALSE(f_.P().device().level_loading);
}

TEST_F(ChapterStart, AChapterWithoutItsFileLoadsNothingAndSaysSo) {
  FileChapter::name = "nofile";
  f_.H().Start("filechapter");
  f_.H().Advance(1);
  // Start returns false when it gives up, and no room is entered, so nothing is left half loaded
  // behind the message.
  EXPECT_FALSE(FileChapter::started);
  EXPECT_TRUE(Has(f_.P().trace().Seams(), "chapter nofile: no file assets/levels/nofile/chapter.json"));
  EXPECT_FALSE(f_.Common().GetCurrentRoom().has_value());
}

TEST_F(ChapterStart, AFileThatCannotStartTheChapterIsToldAndLoadsNothing) {
  // Tables only, as the chapters not built yet have.
  f_.H().WriteAsset("levels/testchapter/chapter.json", Value{{"rooms", {"rm_hall"}}});
  f_.H().Start("filechapter");
  f_.H().Advance(1);
  EXPECT_FALSE(FileChapter::started);
  EXPECT_TRUE(Has(f_.P().trace().Seams(), "chapter testchapter: its file has no load"));
  EXPECT_FALSE(f_.Common().GetCurrentRoom().has_value());
}

TEST_F(ChapterStart, AnUnreadableFileIsToldAndLoadsNothing) {
  // The text breaks off inside the list, so it is not valid JSON. The whole file is dropped, and
  // the room table checked below stays empty.
  f_.H().WriteAssetText("levels/testchapter/chapter.json", "{ \"rooms\": [");
  f_.H().Start("filechapter");
  f_.H().Advance(1);
  EXPECT_FALSE(FileChapter::started);
  EXPECT_TRUE(Has(f_.P().trace().Lines(), "[chapter] assets/levels/testchapter/chapter.json: unreadable"));
  EXPECT_TRUE(game::HubsOf(f_.P())->game.room_names.empty());
}

TEST_F(ChapterStart, AFileNestedTooDeepIsRefusedByTheSharedParserAndNamed) {
  // Ten levels over the limit. The limit comes from the platform's constant, so the test still
  // holds if that is changed.
  const int depth = plat::kMaxValueDepth + 10;
  // The brackets are balanced and the text is valid JSON, so depth is the only reason left to
  // refuse it.
  f_.H().WriteAssetText("levels/testchapter/chapter.json",
                        "{\"rooms\": " + std::string(depth, '[') + std::string(depth, ']') + "}");
  f_.H().Start("filechapter");
  f_.H().Advance(1);
  EXPECT_FALSE(FileChapter::started);
  EXPECT_TRUE(Has(f_.P().trace().Lines(), "[chapter] assets/levels/testchapter/chapter.json: unreadable"));
  // The "unreadable" line alone would look the same for broken text; this second check makes sure
  // that the depth is given as the reason.
  EXPECT_TRUE(Has(f_.P().trace().Lines(), "deeper")) << All(f_.P().trace().Lines());
}

}  // namespace
