#include "platform/scene_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/trace.h"

namespace plat {
namespace {

using Names = std::vector<std::string>;

Value Doc(std::string_view objects_json) {
  Value objects;
  EXPECT_TRUE(ParseValue(objects_json, objects)) << objects_json;
  return Value{{"objects", objects}};
}

TEST(SceneData, GoodFileCreatesObjectsWithParentsPropertiesAndBindings) {
  Scene scene;
  Trace trace;
  auto res = LoadSceneDataValue(scene, trace, Doc(R"([
    {"name": "rm_t", "parent": "layer_room", "x": 10, "active": 0},
    {"name": "spr_t", "kind": "sprite", "parent": "rm_t", "z": -1, "width": 30, "height": 40,
     "visible": false, "draggable": 1, "resource": "assets/levels/t/spr_t", "input_rect": [0, 1, 5, 6],
     "user": {"k": [1, 2]}},
    {"name": "txt_t", "kind": "text", "parent": "rm_t", "text": "str_t", "params": [1, "a"],
     "font": "fnt_main", "font_size": 24, "width_limit": 300},
    {"name": "anm_t", "kind": "animation", "parent": "spr_t", "frame_count": 6,
     "clips": {"idle": {"first": 0, "last": 5, "fps": 10, "loop": true}, "once": {"first": 2, "last": 3}}},
    {"name": "obj_mesh", "kind": "mesh",
     "mesh": [0,0, 1,0, 2,0, 3,0, 0,1, 1,1, 2,1, 3,1, 0,2, 1,2, 2,2, 3,2, 0,3, 1,3, 2,3, 3,3]},
    {"name": "tmr_t", "kind": "timer", "parent": "layer_level_internal", "duration": 2.5},
    {"name": "obj_btn", "parent": "rm_t",
     "events": {"click": "rm_t:clk_btn",
                "drop": {"call": "rm_t:use_key", "args": [1, "b"], "sender": true},
                "enter": {"call": "int_cursor:hand"}}}
  ])"),
                                "assets/levels/t/rm_t.json");
  EXPECT_TRUE(res.ok);
  EXPECT_TRUE(res.errors.empty()) << res.errors.front();
  EXPECT_TRUE(trace.Lines().empty());
  EXPECT_EQ(res.created, (Names{"rm_t", "spr_t", "txt_t", "anm_t", "obj_mesh", "tmr_t", "obj_btn"}));

  EXPECT_EQ(scene.ParentName("rm_t"), "layer_room");
  EXPECT_EQ(scene.Children("rm_t"), (Names{"spr_t", "txt_t", "obj_btn"}));  // z -1 first
  EXPECT_EQ(scene.ParentName("obj_mesh"), "");
  EXPECT_EQ(scene.Get("rm_t", Prop::X), 10);
  EXPECT_FALSE(scene.Active("rm_t"));

  const Object& spr = *scene.Find("spr_t");
  EXPECT_EQ(spr.kind, Kind::Sprite);
  EXPECT_EQ(scene.DrawnSize("spr_t"), (Point{30, 40}));
  EXPECT_FALSE(spr.visible);
  EXPECT_TRUE(spr.draggable);
  EXPECT_TRUE(spr.input);  // defaults stay where the file says nothing
  EXPECT_EQ(spr.Get(Prop::Alpha), 1);
  EXPECT_EQ(spr.resource, "assets/levels/t/spr_t");
  EXPECT_EQ(spr.input_rect, (Rect{0, 1, 5, 6}));
  EXPECT_EQ(spr.user, (Value{{"k", {1, 2}}}));

  const Object& txt = *scene.Find("txt_t");
  EXPECT_EQ(txt.text, "str_t");
  EXPECT_EQ(txt.text_params, (std::vector<Value>{1, "a"}));
  EXPECT_EQ(txt.font, "fnt_main");
  EXPECT_EQ(txt.Get(Prop::FontSize), 24);
  EXPECT_EQ(txt.Get(Prop::WidthLimit), 300);

  const Object& anm = *scene.Find("anm_t");
  EXPECT_EQ(anm.frame_count, 6);
  ASSERT_EQ(anm.clips.size(), 2u);
  EXPECT_EQ(anm.clips.at("idle").last, 5);
  EXPECT_EQ(anm.clips.at("idle").fps, 10);
  EXPECT_TRUE(anm.clips.at("idle").loop);
  EXPECT_EQ(anm.clips.at("once").fps, 25);
  EXPECT_FALSE(anm.clips.at("once").loop);

  ASSERT_EQ(scene.Find("obj_mesh")->mesh.size(), 32u);
  EXPECT_EQ(scene.Find("obj_mesh")->mesh[31], 3);
  EXPECT_EQ(scene.Find("tmr_t")->duration, 2.5);
  EXPECT_FALSE(scene.TimerRunning("tmr_t"));

  const auto& h = scene.Find("obj_btn")->handlers;
  EXPECT_EQ(h[static_cast<int>(Event::Click)], (Handler{"rm_t", "clk_btn", Value::array(), false}));
  EXPECT_EQ(h[static_cast<int>(Event::Drop)], (Handler{"rm_t", "use_key", Value::array({1, "b"}), true}));
  EXPECT_EQ(h[static_cast<int>(Event::Enter)], (Handler{"int_cursor", "hand", Value::array(), false}));
  EXPECT_TRUE(h[static_cast<int>(Event::Press)].empty());
}

TEST(SceneData, ErrorsNameFileAndObjectAndSkipTheObject) {
  struct Case {
    const char* what;
    const char* objects;
    Names errors;   // after "f.json: object "
    Names created;  // besides obj_ok, which every case ends with
  };
  const std::string skip = " (object not created)";
  const std::vector<Case> cases = {
      {"unknown kind", R"([{"name": "obj_bad", "kind": "blob"}])", {"'obj_bad': unknown kind \"blob\"" + skip}, {}},
      {"kind not a text", R"([{"name": "obj_bad", "kind": 5}])", {"'obj_bad': unknown kind 5" + skip}, {}},
      {"duplicate in the file", R"([{"name": "obj_d"}, {"name": "obj_d", "x": 1}])",
       {"'obj_d': name 'obj_d' is taken" + skip}, {"obj_d"}},
      {"name of a layer", R"([{"name": "layer_room"}])", {"'layer_room': name 'layer_room' is taken" + skip}, {}},
      {"parent later in the file", R"([{"name": "obj_c", "parent": "obj_p"}, {"name": "obj_p"}])",
       {"'obj_c': parent 'obj_p' comes later in the file" + skip}, {"obj_p"}},
      {"parent nowhere", R"([{"name": "obj_c", "parent": "nowhere"}])",
       {"'obj_c': parent 'nowhere' does not exist" + skip}, {}},
      {"parent skipped", R"([{"name": "obj_p", "kind": "blob"}, {"name": "obj_c", "parent": "obj_p"}])",
       {"'obj_p': unknown kind \"blob\"" + skip, "'obj_c': parent 'obj_p' was not created" + skip}, {}},
      {"parent itself", R"([{"name": "obj_c", "parent": "obj_c"}])", {"'obj_c': parent is the object itself" + skip},
       {}},
      {"parent not a text", R"([{"name": "obj_c", "parent": 3}])", {"'obj_c': parent: must be a text" + skip}, {}},
      {"unknown event", R"([{"name": "obj_e", "events": {"hover": "m:o"}}])", {"'obj_e': unknown event 'hover'" + skip},
       {}},
      {"binding without module", R"([{"name": "obj_e", "events": {"click": "clk_x"}}])",
       {"'obj_e': event 'click': bad binding: 'clk_x' is not \"module:operation\"" + skip}, {}},
      {"binding with empty op", R"([{"name": "obj_e", "events": {"click": "m:"}}])",
       {"'obj_e': event 'click': bad binding: 'm:' is not \"module:operation\"" + skip}, {}},
      {"binding args not a list", R"([{"name": "obj_e", "events": {"click": {"call": "m:o", "args": 5}}}])",
       {"'obj_e': event 'click': bad binding: args must be a list" + skip}, {}},
      {"binding without call", R"([{"name": "obj_e", "events": {"drop": {"args": []}}}])",
       {"'obj_e': event 'drop': bad binding: no \"call\" text" + skip}, {}},
      {"binding of a number", R"([{"name": "obj_e", "events": {"drop": 7}}])",
       {"'obj_e': event 'drop': bad binding: must be \"module:operation\" or {\"call\": ...}" + skip}, {}},
      {"events not an object", R"([{"name": "obj_e", "events": ["m:o"]}])", {"'obj_e': events: must be an object" + skip},
       {}},
      {"number as text", R"([{"name": "obj_t", "x": "1"}])", {"'obj_t': x: must be a number" + skip}, {}},
      {"flag of 2", R"([{"name": "obj_t", "visible": 2}])", {"'obj_t': visible: must be true/false or 1/0" + skip}, {}},
      {"text as number", R"([{"name": "obj_t", "text": 5}])", {"'obj_t': text: must be a text" + skip}, {}},
      {"short input rect", R"([{"name": "obj_t", "input_rect": [1, 2, 3]}])",
       {"'obj_t': input_rect: must be [x, y, w, h] of numbers" + skip}, {}},
      {"negative input rect", R"([{"name": "obj_t", "input_rect": [0, 0, -3, 4]}])",
       {"'obj_t': input_rect: must be of size not below 0" + skip}, {}},
      {"user as list", R"([{"name": "obj_t", "user": []}])", {"'obj_t': user: must be an object" + skip}, {}},
      {"six params", R"([{"name": "obj_t", "params": [1, 2, 3, 4, 5, 6]}])",
       {"'obj_t': params: must be at most 5 parameters" + skip}, {}},
      {"short mesh", R"([{"name": "obj_t", "mesh": [1, 2]}])", {"'obj_t': mesh: must be a list of 32 numbers" + skip},
       {}},
      {"clip without last", R"([{"name": "anm_t", "clips": {"idle": {"first": 0}}}])",
       {"'anm_t': clip 'idle': needs whole numbers first and last" + skip}, {}},
      {"clip with zero fps", R"([{"name": "anm_t", "clips": {"idle": {"first": 0, "last": 1, "fps": 0}}}])",
       {"'anm_t': clip 'idle': fps must be a number above 0" + skip}, {}},
      {"frame count 0", R"([{"name": "anm_t", "frame_count": 0}])",
       {"'anm_t': frame_count: must be a whole number from 1" + skip}, {}},
      {"negative duration", R"([{"name": "tmr_t", "kind": "timer", "duration": -1}])",
       {"'tmr_t': duration: must be a number not below 0" + skip}, {}},
      {"two problems, both told", R"([{"name": "obj_t", "kind": "blob", "alpha": null}])",
       {"'obj_t': unknown kind \"blob\"" + skip, "'obj_t': alpha: must be a number" + skip}, {}},
      {"unknown key: only the key is dropped", R"([{"name": "obj_k", "colour": 1, "x": 4}])",
       {"'obj_k': unknown key 'colour' (ignored)"}, {"obj_k"}},
      {"no name: told by index", R"([{"x": 1}])", {"#0: no name" + skip}, {}},
      {"not an object", R"([{"name": "obj_a"}, 5])", {"#1: not an object" + skip}, {"obj_a"}},
  };
  for (const auto& c : cases) {
    Scene scene;
    Trace trace;
    Value doc = Doc(c.objects);
    doc["objects"].push_back({{"name", "obj_ok"}, {"parent", "layer_room"}});
    auto res = LoadSceneDataValue(scene, trace, doc, "f.json");
    Names want_errors;
    for (const auto& e : c.errors) want_errors.push_back("f.json: object " + e);
    EXPECT_FALSE(res.ok) << c.what;
    EXPECT_EQ(res.errors, want_errors) << c.what;
    Names logged;
    for (const auto& e : want_errors) logged.push_back("[scene data] " + e);
    EXPECT_EQ(trace.Lines(), logged) << c.what;
    Names want_created = c.created;
    want_created.push_back("obj_ok");
    EXPECT_EQ(res.created, want_created) << c.what;
    EXPECT_EQ(scene.Count(), static_cast<std::size_t>(kLayerCount) + want_created.size()) << c.what;
    EXPECT_EQ(scene.ParentName("obj_ok"), "layer_room") << c.what;
  }
  // The object of a dropped key keeps the rest of its entry.
  Scene scene;
  Trace trace;
  LoadSceneDataValue(scene, trace, Doc(R"([{"name": "obj_k", "colour": 1, "x": 4}])"), "f.json");
  EXPECT_EQ(scene.Get("obj_k", Prop::X), 4);
}

class SceneDataFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::path(::testing::TempDir()) /
          ("scene_data_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Write(const std::string& name, const std::string& text) {
    auto p = dir / name;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  std::filesystem::path dir;
  Scene scene;
  Trace trace;
};

TEST_F(SceneDataFile, MissingFileIsNoError) {
  auto res = LoadSceneData(scene, trace, (dir / "none.json").string());
  EXPECT_TRUE(res.ok);
  EXPECT_TRUE(res.errors.empty() && res.created.empty());
  EXPECT_TRUE(trace.Lines().empty());
}

TEST_F(SceneDataFile, MalformedFileCreatesNothingAndSaysSoOnce) {
  for (const char* text : {R"({"objects": [{"name": "obj_a"},)", "", "\xff\xfe{}"}) {
    trace.Clear();
    std::string f = Write("bad.json", text);
    auto res = LoadSceneData(scene, trace, f);
    EXPECT_FALSE(res.ok) << text;
    ASSERT_EQ(res.errors.size(), 1u) << text;
    EXPECT_EQ(res.errors[0].rfind(f + ": malformed JSON: ", 0), 0u) << res.errors[0];
    EXPECT_TRUE(res.created.empty());
    EXPECT_EQ(trace.Lines(), (Names{"[scene data] " + res.errors[0]}));
    EXPECT_EQ(scene.Count(), static_cast<std::size_t>(kLayerCount));
  }
  // Valid JSON of the wrong shape is as bad.
  for (const char* text : {R"([{"name": "obj_a"}])", R"({"objects": {"name": "obj_a"}})"}) {
    auto res = LoadSceneData(scene, trace, Write("shape.json", text));
    EXPECT_EQ(res.errors, (Names{(dir / "shape.json").string() + ": no \"objects\" list"})) << text;
    EXPECT_EQ(scene.Count(), static_cast<std::size_t>(kLayerCount));
  }
  // A folder where a file should be.
  std::filesystem::create_directories(dir / "folder.json");
  auto res = LoadSceneData(scene, trace, (dir / "folder.json").string());
  EXPECT_FALSE(res.ok);
  EXPECT_EQ(res.errors.size(), 1u);
}

TEST_F(SceneDataFile, ANameUnderAReservedPrefixIsRefusedAndTheFileNamed) {
  scene.ReserveNamePrefix("itm_bar_");
  scene.ReserveNamePrefix("fx_place_");
  // The one that makes everything it can, and the one that reports.
  const std::string file = Write("rm.json", R"({"objects": [{"name": "rm_x", "parent": "layer_room"},
      {"name": "itm_bar_key", "kind": "sprite", "parent": "rm_x"},
      {"name": "fx_place_door", "parent": "rm_x", "colour": 1},
      {"name": "itm_barrel", "parent": "rm_x"}]})");
  auto res = LoadSceneData(scene, trace, file);
  EXPECT_FALSE(res.ok);
  EXPECT_EQ(res.created, (Names{"rm_x", "itm_barrel"}));
  ASSERT_GE(res.errors.size(), 2u);
  EXPECT_EQ(res.errors[0], file + ": object 'itm_bar_key': name 'itm_bar_key' is one the game makes at run time "
                                  "(itm_bar_...) (object not created)");
  EXPECT_NE(res.errors[1].find(file + ": object 'fx_place_door': name 'fx_place_door' is one the game makes"),
            std::string::npos);
  EXPECT_TRUE(trace.Contains("[scene data] " + res.errors[0]));
  // What the logic makes itself under the prefix is its own business.
  EXPECT_NE(scene.Create("itm_bar_key", Kind::Object, "rm_x"), nullptr);
}

TEST_F(SceneDataFile, ReadsAFile) {
  auto res = LoadSceneData(scene, trace,
                           Write("rm.json", R"({"objects": [{"name": "rm_x", "parent": "layer_room"},
                                                            {"name": "spr_x", "kind": "sprite", "parent": "rm_x"}]})"));
  EXPECT_TRUE(res.ok);
  EXPECT_EQ(res.created, (Names{"rm_x", "spr_x"}));
  EXPECT_EQ(scene.ParentName("spr_x"), "rm_x");
}

TEST_F(SceneDataFile, PartsLoadAfterTheFileFromItsOwnFolderOnly) {
  Write("zz_box.json", R"({"objects": [{"name": "zz_box", "parent": "rm_x"}, {"name": "spr_box", "parent": "zz_box"}]})");
  Write("zz_lid.json", R"({"objects": [{"name": "zz_lid"}], "parts": ["zz_box"]})");
  std::filesystem::create_directories(dir / "sub");
  auto res = LoadSceneData(
      scene, trace,
      Write("rm.json", R"({"objects": [{"name": "rm_x", "parent": "layer_room"}],
                          "parts": ["zz_box", "zz_lid", "../rm", "sub/zz_box", "", 7, "zz_none"]})"));
  // A part's objects hang under the room's; a part's own parts are not followed.
  EXPECT_EQ(res.created, (Names{"rm_x", "zz_box", "spr_box", "zz_lid"}));
  EXPECT_EQ(scene.ParentName("spr_box"), "zz_box");
  EXPECT_FALSE(res.ok);
  ASSERT_EQ(res.errors.size(), 5u);
  EXPECT_NE(res.errors[0].find("part \"../rm\" is not a plain file name"), std::string::npos) << res.errors[0];
  EXPECT_NE(res.errors[4].find("part 'zz_none' does not exist"), std::string::npos) << res.errors[4];
  // Not a list.
  auto bad = LoadSceneData(scene, trace, Write("rm2.json", R"({"objects": [], "parts": "zz_box"})"));
  EXPECT_EQ(bad.errors.size(), 1u);
}

// A file is read straight from the fast reader where it can and through a
// Value where an entry needs a report: both must make what the Value way
// alone makes, the same objects and the same lines.
TEST_F(SceneDataFile, AFileMakesWhatItsValueMakes) {
  const std::string objects = R"([
    {"name": "rm_e", "parent": "layer_room", "x": 10, "y": -2.5, "active": 0, "visible": true},
    {"name": "spr_e", "kind": "sprite", "parent": "rm_e", "z": -1, "width": 30, "height": 40,
     "visible": false, "draggable": 1, "input": 0, "resource": "assets/levels/e/spr_e",
     "input_rect": [0, 1, 5, 6], "user": {"k": [1, 2], "s": "t"}, "frame": 18446744073709551615},
    {"name": "txt_e", "kind": "text", "parent": "rm_e", "text": "str_e", "params": [1, "a", null],
     "font": "fnt_main", "font_size": 24, "width_limit": 300, "align": 2, "outline": 1},
    {"name": "anm_e", "kind": "animation", "parent": "spr_e", "frame_count": 6.0,
     "clips": {"idle": {"first": 0, "last": 5, "fps": 10, "loop": true}, "once": {"first": 2, "last": 3}}},
    {"name": "obj_mesh_e", "kind": "mesh",
     "mesh": [0,0, 1,0, 2,0, 3,0, 0,1, 1,1, 2,1, 3,1, 0,2, 1,2, 2,2, 3,2, 0,3, 1,3, 2,3, 3,3]},
    {"name": "tmr_e", "kind": "timer", "parent": "layer_level_internal", "duration": 0},
    {"name": "obj_btn_e", "parent": "rm_e",
     "events": {"click": "rm_e:clk_btn", "drop": {"call": "rm_e:use_key", "args": [1, "b"], "sender": 1}}},
    {"name": "obj_twice", "x": 1, "x": 2},
    {"name": "obj_named", "name": "obj_renamed"},
    {"name": "obj_odd", "colour": 3, "y": 4},
    {"name": "rm_e"},
    {"name": "", "x": 1},
    {"x": 1},
    {"name": null},
    "obj_text",
    {"name": "obj_kind", "kind": "hologram"},
    {"name": "obj_nullkind", "kind": null},
    {"name": "obj_nullparent", "parent": null},
    {"name": "obj_emptyparent", "parent": ""},
    {"name": "obj_later", "parent": "obj_last"},
    {"name": "obj_self", "parent": "obj_self"},
    {"name": "obj_flag", "visible": 2},
    {"name": "obj_frames", "kind": "animation", "frame_count": 0.5},
    {"name": "obj_duration", "kind": "timer", "duration": -1},
    {"name": "obj_text_num", "kind": "text", "text": 5},
    {"name": "obj_rect", "input_rect": [0, 0, -1, 1]},
    {"name": "obj_event", "events": {"hover": "rm_e:x"}},
    {"name": "obj_binding", "events": {"click": "rm_e"}},
    {"name": "obj_binding2", "events": {"click": {"call": "rm_e:a", "call": "rm_e:b"}}},
    {"name": "obj_binding3", "events": {"click": {"call": "rm_e:a", "args": 1}}},
    {"name": "obj_binding4", "events": {"click": {"call": "rm_e:a", "sender": 2}}},
    {"name": "obj_binding5", "events": {"click": {"call": "rm_e:a", "when": 1}}},
    {"name": "obj_binding6", "events": {"click": {"args": []}}},
    {"name": "obj_binding7", "events": {"click": "rm_e:a", "click": "rm_e:b"}},
    {"name": "obj_binding8", "events": {"key": {"call": "rm_e:k", "sender": false, "args": []}, "wheel": 5}},
    {"name": "obj_binding9", "events": {"submit": {"call": "rm_e:s", "args": [{"a": [1]}], "sender": 0}}},
    {"name": "obj_rect2", "input_rect": [0, 0, 1]},
    {"name": "obj_rect3", "input_rect": [0, "0", 1, 1]},
    {"name": "obj_rect4", "input_rect": [-5, -6.5, 0, 7]},
    {"name": "obj_clip", "clips": {"a": {"first": 0}}},
    {"name": "obj_last", "parent": "rm_e"}
  ])";
  const std::string text = R"({"objects": )" + objects + R"(, "steps": [{"name": "get_x"}], "steps": [{"name": "get_y"}],
                               "sequences": {"s": []}, "purse_steps": [], "other": 1})";
  const std::string file = Write("rm_e.json", text);
  Value doc;
  ASSERT_TRUE(ParseValue(text, doc));
  Scene by_value;
  Trace value_trace;
  const SceneDataResult want = LoadSceneDataValue(by_value, value_trace, doc, file);
  const SceneDataResult got = LoadSceneData(scene, trace, file);

  EXPECT_EQ(got.created, want.created);
  EXPECT_EQ(got.errors, want.errors);
  EXPECT_EQ(trace.Lines(), value_trace.Lines());
  EXPECT_FALSE(got.ok);
  EXPECT_EQ(scene.Count(), by_value.Count());
  for (const std::string& name : want.created) EXPECT_EQ(scene.Snapshot(name), by_value.Snapshot(name)) << name;
  // The step tables come along as the file has them (a key given twice keeps its last value).
  EXPECT_EQ(got.tables, (Value{{"steps", doc["steps"]}, {"sequences", doc["sequences"]}, {"purse_steps", Value::array()}}));
  EXPECT_EQ(Member(got.tables, "steps")[0]["name"], "get_y");
}

TEST(SceneDataHandler, WritesTheShortFormWhenItCanAndReadsBothBack) {
  Handler plain{"rm_a", "clk_a", Value::array(), false};
  Handler full{"rm_a", "use_b", Value::array({1, "x"}), true};
  Handler sender_only{"rm_a", "touch_c", Value::array(), true};
  EXPECT_EQ(HandlerToValue(plain), "rm_a:clk_a");
  for (const Handler& h : {plain, full, sender_only}) EXPECT_EQ(HandlerFromValue(HandlerToValue(h)), h) << h.op;
  std::string why;
  EXPECT_FALSE(HandlerFromValue(Value{{"call", "a:b"}, {"extra", 1}}, &why));
  EXPECT_EQ(why, "unknown key 'extra'");
  EXPECT_FALSE(HandlerFromValue("a:b:c", &why));
}

}  // namespace
}  // namespace plat
