// Files as a hostile hand or a broken disk leaves them: every loader reads
// each without a crash or an error thrown, and says in the log which file it
// could not use.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "platform/config.h"
#include "platform/platform.h"
#include "platform/profile_store.h"
#include "platform/scene.h"
#include "platform/scene_data.h"
#include "platform/sound.h"
#include "platform/strings.h"
#include "platform/trace.h"
#include "platform/value.h"
#include "platform/video.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// One bad file: the text is its whole content, and the label goes into the failure message. A case
// given as two strings expects a line in the log, as the flag is true unless set.
struct Bad {
  std::string what;
  std::string text;
  bool logged = true;  // false: a value that is used, clamped, without a word
};

// Nest(3) gives "[[[]]]", three levels. The depth must not be negative, since the cast would turn
// it into a huge length.
std::string Nest(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

// The ways any of our JSON files goes bad, made from the members of a good
// one, then the loader's own wrong types.
std::vector<Bad> BadFiles(const std::string& members, std::vector<Bad> wrong_types) {
  // The members come without their outer braces and must not be empty, because the cases below put
  // them after another key and a comma.
  const std::string good = "{" + members + "}";
  // The enclosing object is a level of its own, so kMaxValueDepth brackets inside it come to one
  // more than the limit. Cutting the good text in half always loses the closing brace, so that
  // case cannot parse.
  std::vector<Bad> out{
      {"overflowing number", "{\"zz\": 1e999, " + members + "}"},
      {"overflowing negative number in a list", "{\"zz\": [-1e999], " + members + "}"},
      {"deep nesting", "{\"zz\": " + Nest(100000) + ", " + members + "}"},
      {"nesting one past the limit", "{\"zz\": " + Nest(kMaxValueDepth) + ", " + members + "}"},
      {"truncated", good.substr(0, good.size() / 2)},
      {"empty", ""},
      {"not an object", "[" + good + "]"},
  };
  // The loader's own cases go last and in the order given. Some tests rely on this: after their
  // loop they use the last case again, either from the file still on disk or through cases.back().
  for (auto& w : wrong_types) out.push_back(std::move(w));
  return out;
}

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  // The stream is a temporary, destroyed at the end of the statement, so the text is flushed and
  // the file closed before a loader opens it. Binary mode keeps the bytes as given.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// One line of the log names the file.
bool Names(const std::vector<std::string>& lines, const fs::path& file) {
  // Only the bare file name is searched for, so a line passes whether it gives the full path or
  // just the name.
  for (const auto& l : lines)
    if (l.find(file.filename().string()) != std::string::npos) return true;
  return false;
}

std::string Log(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "\n  " + l;
  return out;
}

TEST(BadFiles, ValuesDeeperThanTheLimitOrBeyondADoubleAreRefusedWithAReason) {
  struct Case {
    std::string text;
    bool ok;
    const char* reason;
  };
  // This text sits exactly on the limit. One more bracket around it is refused, while an object
  // around Nest(kMaxValueDepth - 1) is back on the limit and passes: objects and lists count
  // alike.
  const std::string at_limit = Nest(kMaxValueDepth);
  const Case cases[] = {
      {at_limit, true, ""},
      {"[" + at_limit + "]", false, "nested deeper than 256 levels"},
      {"{\"a\": " + Nest(kMaxValueDepth - 1) + "}", true, ""},
      {"{\"a\": {\"b\": " + Nest(kMaxValueDepth - 1) + "}}", false, "nested deeper"},
      // Brackets in texts are no nesting, nor are escaped quotes the end of one.
      {"[\"" + Nest(1000) + "\", \"\\\"[[[[\"]", true, ""},
      {"1e999", false, "number overflow"},
      {"{\"a\": -1e400}", false, "number overflow"},
      {"1e308", true, ""},
      {"{\"a\": 1", false, "parse error"},
  };
  for (const auto& c : cases) {
    // A marker no case parses to. If it is still there after a refusal, the parser did not write a
    // half-read value to its output.
    Value v = "untouched";
    std::string error;
    bool ok = false;
    EXPECT_NO_THROW(ok = ParseValue(c.text, v, &error)) << c.text.substr(0, 40);
    EXPECT_EQ(ok, c.ok) << c.text.substr(0, 40) << ": " << error;
    if (!c.ok) {
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
      EXPECT_EQ(v, "untouched");
    }
  }
}

// Each number's kind too: a whole number without a sign is unsigned.
std::string Kinds(const Value& v) {
  // The unsigned test has to come first, because is_number_integer() is true for unsigned numbers
  // as well. As an example, {"a": [1, -2, 2.5]} gives "object a:array u i number".
  std::string out = v.is_number_unsigned() ? "u" : v.is_number_integer() ? "i" : v.type_name();
  // The is_structured() test ends the recursion: a plain value iterates over itself once, so
  // without the test a number would call Kinds on itself forever.
  for (auto it = v.begin(); v.is_structured() && it != v.end(); ++it)
    out += (v.is_object() ? " " + it.key() + ":" : " ") + Kinds(*it);
  return out;
}

TEST(BadFiles, EveryTextReadsAsTheReferenceReaderReadsIt) {
  struct Case {
    std::string text;
    bool same_kinds = true;
  };
  // The third text steps over both ends of 64 bits: 18446744073709551615 still fits an unsigned
  // number and -9223372036854775808 a signed one, while the neighbour of each has to become a
  // double.
  const Case cases[] = {
      {R"({"b": [1, -2, 2.5, 1e2, 0.1, 5e-324, 1e-400, true, false, null, "x"], "a": {}, "c": []})"},
      {"{\"a\": 1, \"a\": 2}"},  // the last of a key given twice
      {"[18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809]"},
      {"123456789012345678901234567890"},
      {"[-0, -0.0]", false},  // -0 reads as 0 of either kind
      {"\xEF\xBB\xBF{\"bom\": 1}"},
      {R"(["\u00e9\ud83d\ude00", "\u0000", "\/\b\f\n\r\t"])"},
      {"\"\xC3\xA9 \xF0\x9F\x98\x80\""},
      {R"("\ud800")"},
      {R"("\x")"},
      {"\"a\x01\""},
      {"\"\xFF\""},
      {"[1,]"},
      {"{} x"},
      {"01"},
      {""},
      {"  \n\t "},
      {"nul"},
      {Nest(kMaxValueDepth)},
      {"[" + Nest(kMaxValueDepth) + "]"},
  };
  for (const Case& c : cases) {
    Value v = "untouched", ref = "untouched";
    std::string error;
    const bool ok = ParseValue(c.text, v, &error);
    // The depth limit is not part of the reference parser, so it is applied here first; a text
    // that is too deep then counts as refused on both sides.
    bool ref_ok = DepthProblem(c.text).empty();
    try {
      // When parse throws, the assignment does not happen and ref keeps its marker. The comparison
      // of v with ref below therefore also checks that ParseValue left its output alone.
      if (ref_ok) ref = Value::parse(c.text);
    } catch (const Value::exception&) {
      ref_ok = false;
    }
    EXPECT_EQ(ok, ref_ok) << c.text.substr(0, 60) << ": " << error;
    EXPECT_EQ(v, ref) << c.text.substr(0, 60);
    // Equality treats 1 and 1.0 as the same, but their dumps differ. The replace handler keeps
    // dump from throwing on bytes that are not valid UTF-8.
    EXPECT_EQ(v.dump(-1, ' ', false, Value::error_handler_t::replace),
              ref.dump(-1, ' ', false, Value::error_handler_t::replace));
    if (c.same_kinds) {
      // Signed and unsigned numbers of the same value compare equal and print alike, so only this
      // check tells them apart.
      EXPECT_EQ(Kinds(v), Kinds(ref)) << c.text.substr(0, 60);
    }
  }
}

TEST(BadFiles, SceneData) {
  hoatest::TempDir dir("hoa_bad_scene");
  const fs::path file = dir.path() / "rm_bad.json";
  const auto cases = BadFiles(R"("objects": [{"name": "obj_a", "x": 1}])",
                              {{"x as a text", R"({"objects": [{"name": "obj_a", "x": "1"}]})"},
                               {"a name of a number", R"({"objects": [{"name": 5}]})"},
                               {"objects of a number", R"({"objects": 5})"},
                               {"parts of a text", R"({"objects": [], "parts": "p"})"},
                               {"a part of a list", R"({"objects": [], "parts": [[1]]})"},
                               {"whole numbers beyond an int",
                                R"({"objects": [{"name": "anm_a", "kind": "animation", "frame_count": 1e300,
                                    "clips": {"c": {"first": -1e300, "last": 1e300}}}]})",
                                false}});
  for (const Bad& c : cases) {
    Write(file, c.text);
    // Scene and trace are new for each case, so neither an object nor a log line from an earlier
    // one can satisfy the checks.
    Scene scene;
    Trace trace;
    SceneDataResult res;
    EXPECT_NO_THROW(res = LoadSceneData(scene, trace, file.string())) << c.what;
    // This holds for refused files too: a name reported as created must really be in the scene.
    for (const auto& name : res.created) EXPECT_TRUE(scene.Exists(name)) << c.what;
    if (c.logged) {
      EXPECT_FALSE(res.ok) << c.what;
      EXPECT_TRUE(Names(trace.Lines(), file)) << c.what << Log(trace.Lines());
    }
  }
  // The file still holds the last case, the numbers beyond an int. Converting 1e300 straight to
  // int is undefined behaviour, so the loader has to clamp first: 1e300 becomes INT_MAX and -1e300
  // becomes INT_MIN.
  Scene scene;
  Trace trace;
  LoadSceneData(scene, trace, file.string());
  const Object* anm = scene.Find("anm_a");
  ASSERT_NE(anm, nullptr);
  EXPECT_EQ(anm->frame_count, INT_MAX);
  EXPECT_EQ(anm->clips.at("c").first, INT_MIN);
  EXPECT_EQ(anm->clips.at("c").last, INT_MAX);
}

TEST(BadFiles, LanguageTable) {
  hoatest::TempDir dir("hoa_bad_strings");
  const fs::path file = dir.path() / "strings_xx.json";
  const auto cases = BadFiles(R"("str_ok": "Fine")",
                              {{"ids of a number, a list and an object", R"({"str_a": 5, "str_b": ["x"], "str_c": {"d": 1},
                                  "str_ok": "Fine"})"}});
  for (const Bad& c : cases) {
    Write(file, c.text);
    Trace trace;
    Strings strings(trace);
    EXPECT_NO_THROW(strings.LoadFile(file.string(), "xx")) << c.what;
    EXPECT_TRUE(Names(trace.Lines(), file)) << c.what << Log(trace.Lines());
  }
  Trace trace;
  Strings strings(trace);
  // The last case is still on disk. Its ids with wrong types are logged and left out, yet the load
  // as a whole succeeds.
  EXPECT_TRUE(strings.LoadFile(file.string(), "xx"));
  EXPECT_EQ(strings.Get("str_ok"), "Fine") << "the good ids of a table with bad ones still load";
  EXPECT_FALSE(strings.Has("str_a"));
}

TEST(BadFiles, Config) {
  hoatest::TempDir dir("hoa_bad_config");
  const fs::path file = dir.path() / "config.json";
  const auto cases = BadFiles(R"("inventory_size": 9, "version": "2.0")",
                              {{"inventory size of a text", R"({"inventory_size": "9"})"},
                               {"inventory size beyond an int", R"({"inventory_size": 1e300})"},
                               {"inventory size below 1", R"({"inventory_size": -3})"},
                               {"version of a number", R"({"version": 5})"}});
  for (const Bad& c : cases) {
    Write(file, c.text);
    Trace trace;
    Config config;
    EXPECT_NO_THROW(config.Load(file.string(), trace)) << c.what;
    // 7 is the size that stands when the file gives no usable one. The shared cases carry a 9 that
    // must not get through from a broken file, and -3 falls back to 7 instead of being raised to
    // 1.
    EXPECT_EQ(config.InventorySize(), 7) << c.what;
    EXPECT_TRUE(Names(trace.Lines(), file)) << c.what << Log(trace.Lines());
  }
}

TEST(BadFiles, MediaTable) {
  const auto cases = BadFiles(R"("assets/a": {"seconds": 2, "frames": 50})",
                              {{"length of a text", R"({"assets/a": "long"})"},
                               {"seconds of a text", R"({"assets/a": {"seconds": "2"}})"},
                               {"seconds below 0", R"({"assets/a": {"seconds": -1}})"},
                               {"a subtitle without a text", R"({"assets/a": {"seconds": 1, "subtitles": [[1e300, 5]]}})"},
                               {"lengths beyond an int", R"({"assets/a": {"seconds": 1e300, "frames": 1e300}})", false}});
  for (const Bad& c : cases) {
    hoatest::Harness h;
    h.WriteAssetText("media.json", c.text);
    // Sound and video are both asked, as each has answers that come from this table. The results
    // are dropped; only a throw or a missing log line fails here.
    EXPECT_NO_THROW({
      (void)h.P().sound().Duration("assets/a");
      (void)h.P().video().ResourceSeconds("assets/a");
      (void)h.P().video().ResourceFrames("assets/a");
    }) << c.what;
    if (c.logged) {
      EXPECT_TRUE(Names(h.TraceLines(), "media.json")) << c.what << Log(h.TraceLines());
    }
  }
  // A new harness does not have the file of the last loop pass, so the text is written again
  // before the lookup.
  hoatest::Harness h;
  h.WriteAssetText("media.json", cases.back().text);
  // The 1e300 frames are cut to a ceiling of one thousand million, which still fits a 32-bit int.
  EXPECT_EQ(h.P().video().ResourceFrames("assets/a"), 1'000'000'000);
}

class BadProfileFiles : public ::testing::Test {
 protected:
  // A store on a fresh folder holding "Ann" (chosen, stored).
  ProfileStore& Fresh() {
    // Each call replaces folder and store, so a reference from an earlier call is no longer valid.
    // Members are destroyed in reverse order, so at the end the store goes before the trace and
    // the folder it was built with.
    dir_.emplace("hoa_bad_profiles");
    trace_.Clear();
    store_.emplace(dir_->path(), trace_);
    EXPECT_NE(store_->Add("Ann"), 0);
    EXPECT_TRUE(store_->Choose("Ann"));
    // The record {"a": 1} differs on purpose from the {"a": 2} in the bad record files, so a value
    // taken from one of them would show.
    store_->Global() = Value{{"a", 1}};
    EXPECT_TRUE(store_->Save());
    // Lines logged during the setup are dropped, so what a test finds later comes from its own
    // calls.
    trace_.Clear();
    return *store_;
  }
  fs::path Folder() const { return dir_->path(); }
  std::optional<hoatest::TempDir> dir_;
  Trace trace_;
  std::optional<ProfileStore> store_;
};

TEST_F(BadProfileFiles, Record) {
  const auto cases = BadFiles(R"("format": 1, "profile_global": {"a": 2})",
                              {{"record of a number", R"({"format": 1, "profile_global": 5})"},
                               {"record of a list", R"({"format": 1, "profile_global": [1]})"}});
  for (const Bad& c : cases) {
    ProfileStore& s = Fresh();
    Write(Folder() / "p1.json", c.text);
    bool loaded = true;
    EXPECT_NO_THROW(loaded = s.Load()) << c.what;
    EXPECT_FALSE(loaded) << c.what;
    EXPECT_EQ(s.LastLoad(), ProfileStore::LoadResult::kDamaged) << c.what;
    // A failed load leaves the record in memory as it was before the call.
    EXPECT_EQ(s.Global(), (Value{{"a", 1}})) << c.what;
    EXPECT_TRUE(Names(trace_.Lines(), "p1.json")) << c.what << Log(trace_.Lines());
    // The folder is new for each case, so the first damaged copy gets the number 1.
    EXPECT_TRUE(fs::exists(Folder() / "p1.json.damaged-1")) << c.what << ": kept aside";
  }
}

TEST_F(BadProfileFiles, List) {
  const std::string good_members = R"("format": 1, "current": "Ann", "profiles": [{"name": "Ann", "file": "p1.json"}], "next": 2)";
  const auto cases = BadFiles(good_members,
                              {{"a name of a number", R"({"profiles": [{"name": 5, "file": "p1.json"}]})"},
                               {"a file outside the folder", R"({"profiles": [{"name": "Ann", "file": "../p1.json"}]})"},
                               {"a file number beyond a double",
                                R"({"profiles": [{"name": "Ann", "file": "p1.json"}], "next": 1e300})", false},
                               {"a file number beyond the store's",
                                R"({"profiles": [{"name": "Ann", "file": "p1.json"}], "next": 9223372036854775807})",
                                false}});
  for (const Bad& c : cases) {
    ProfileStore& s = Fresh();
    // The list is replaced under a store that is already in use, so the calls below have to cope
    // with a file that changed since the last save.
    Write(Folder() / "profiles.json", c.text);
    EXPECT_NO_THROW({
      (void)s.List();
      (void)s.Current();
      (void)s.Load();
      (void)s.Add("Bob");
    }) << c.what;
    if (c.logged) {
      EXPECT_TRUE(Names(trace_.Lines(), "profiles.json")) << c.what << Log(trace_.Lines());
      EXPECT_TRUE(fs::exists(Folder() / "profiles.json.damaged-1")) << c.what;
    } else {
      // An unusable "next" does not condemn the list: Ann stays and Bob is added to her.
      EXPECT_EQ(s.List(), (std::vector<std::string>{"Ann", "Bob"})) << c.what;
      EXPECT_TRUE(fs::exists(Folder() / "p1.json")) << c.what;
      EXPECT_TRUE(s.Choose("Bob") && s.Save()) << c.what;
      // Ann has p1.json, so Bob must get p2.json. Counting on from 9223372036854775807 would
      // overflow a signed 64-bit number.
      EXPECT_TRUE(fs::exists(Folder() / "p2.json")) << c.what << ": the next number after the listed ones";
    }
  }
}

TEST_F(BadProfileFiles, Settings) {
  const auto cases = BadFiles(R"("sfx": 0.5, "gamma": 1.2)",
                              {{"volumes of a text and a list", R"({"sfx": "loud", "gamma": [1]})", false},
                               {"a volume beyond a double's range of use", R"({"sfx": 1e300, "gamma": -1e300})", false}});
  for (const Bad& c : cases) {
    ProfileStore& s = Fresh();
    Write(Folder() / "settings.json", c.text);
    Settings settings(s, trace_);
    EXPECT_NO_THROW(settings.Load()) << c.what;
    // Only the ranges are checked, 0 to 1 for sfx and 0.5 to 1.5 for gamma, whatever value the
    // loader settles on. A NaN would fail too, since it compares false with everything.
    EXPECT_GE(settings.Data().sfx, 0.0);
    EXPECT_LE(settings.Data().sfx, 1.0);
    EXPECT_GE(settings.Data().gamma, 0.5);
    EXPECT_LE(settings.Data().gamma, 1.5);
    if (c.logged) {
      EXPECT_TRUE(Names(trace_.Lines(), "settings.json")) << c.what << Log(trace_.Lines());
    }
  }
}

}  // namespace
}  // namespace plat
