// The steps table and the named sequences of the shared step helper, on a
// bare platform: what a faulty row or sequence leaves out and says, the hint
// record a row makes, the plain actions, and the timing of a sequence.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/levels/common/story_steps.h"
#include "harness/harness.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/scene_data.h"
#include "platform/trace.h"

namespace {

using game::StorySteps;
using plat::Value;

// Uses EXPECT because gtest's fatal ASSERT macros need a function that returns void. After bad
// text the test still runs on with whatever `v` holds, so the printed text is the first thing to
// look at.
Value Parse(std::string_view text) {
  Value v;
  EXPECT_TRUE(plat::ParseValue(text, v)) << text;
  return v;
}

// A few objects on a live layer, and the shared timer holder.
void Scene(hoatest::Harness& h) {
  // The start values are the opposite of what the tests look for: `spr_t_a` has alpha 0, `spr_t_b`
  // is not visible, `anm_t_c` is neither visible nor active. The clip has frames 0 to 9 at 10 fps,
  // so it lasts 1 s, and the sequence timings below count on that.
  const Value doc = Parse(R"({"objects": [
    {"name": "cmn_timers", "kind": "object", "parent": "layer_room"},
    {"name": "rm_t", "kind": "object", "parent": "layer_room"},
    {"name": "spr_t_a", "kind": "sprite", "parent": "rm_t", "alpha": 0, "input": false},
    {"name": "spr_t_b", "kind": "sprite", "parent": "rm_t", "visible": false, "input": false},
    {"name": "anm_t_c", "kind": "animation", "parent": "rm_t", "frame_count": 10, "visible": false, "active": false,
     "clips": {"play": {"first": 0, "last": 9, "fps": 10}}, "input": false}]})");
  // A fatal failure leaves only this helper, not the test that called it, so later failures in the
  // same test may just follow from a scene that did not load.
  ASSERT_TRUE(plat::LoadSceneDataValue(h.S(), h.P().trace(), doc, "t.json").ok);
}

// Keeps the lines that begin with the helper's tag, in trace order. `rfind` with position 0 can
// match only at the start, so a line that merely mentions the tag further on is not counted.
std::vector<std::string> StepLines(hoatest::Harness& h) {
  std::vector<std::string> out;
  for (const std::string& l : h.TraceLines())
    if (l.rfind("[steps] ", 0) == 0) out.push_back(l);
  return out;
}

TEST(StepTable, AFaultyRowOrSequenceIsOneLineAndLeftOut) {
  // `says` is a fragment of the expected line, not the whole of it, so the wording around it can
  // change without breaking a case.
  struct Case {
    std::string json, says;
  };
  const std::vector<Case> cases = {
      {R"({"steps": [{"kind": "get"}]})", "step #1: a row needs a name"},
      {R"({"steps": [{"name": "x", "kind": "jump"}]})", "step 'x': kind must be"},
      {R"({"steps": [{"name": "x", "kind": "get", "colour": 1}]})", "'colour' is not a row's field"},
      {R"({"steps": [{"name": "x", "kind": "get", "item": 3}]})", "item must be a text"},
      {R"({"steps": [{"name": "x", "kind": "get", "room": {"delete": "a"}}]})", "room: a part must be a list"},
      {R"({"steps": [{"name": "x", "kind": "get", "room": [{"explode": "a"}]}]})", "action #0: no known verb"},
      {R"({"steps": [{"name": "x", "kind": "get", "room": [{"set": "a", "colour": 1}]}]})", "'colour' does not fit set"},
      {R"({"steps": [{"name": "x", "kind": "get", "room": [{"set": "a", "picture": 2}]}]})", "'picture' does not fit set"},
      {R"({"steps": [{"name": "x", "kind": "get", "then": [{"call": "nomodule"}]}]})", "call: 'nomodule' is not"},
      {R"({"steps": [{"name": "x", "kind": "get", "room": [{"bind": "a", "click": 5}]}]})", "bind click:"},
      {R"({"steps": [{"name": "x", "kind": "use", "sequence": "nothing"}]})", "no sequence 'nothing'"},
      {R"({"steps": [{"name": "x", "kind": "get", "hint": {"colour": "red"}}]})", "hint: unknown key 'colour'"},
      {R"({"sequences": {"s": [{"clip": "play"}]}})", "sequence 's': track #0: a track needs an object"},
      {R"({"sequences": {"s": [{"object": "a", "clip": "play", "alpha": [[0, 1]]}]}})", "a clip or alpha keys, not both"},
      {R"({"sequences": {"s": [{"object": "a", "alpha": [[0, 1, 2]]}]}})", "alpha keys are [seconds, alpha] pairs"},
      {R"({"sequences": {"s": {"object": "a"}}})", "sequence 's': not a list of tracks"},
      {R"({"closes": {"zz": "zz_a"}})", "\"closes\" must be a list"},
      {R"({"closes": [{"zz": "zz_a", "takes": ["ok"]}]})", "closes #0: needs a zz, a gate and a list of takes"},
      {R"({"closes": [{"zz": "zz_a", "gate": "gzz_a", "takes": ["ok", "get_gone"]}]})", "'get_gone' is no step of the table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    hoatest::Harness h;
    // A sound row beside the faulty one: only the faulty one is left out.
    Value doc = Parse(c.json);
    // The cases that hold only sequences or closes have no steps array, and the insert below needs
    // one.
    if (!doc.contains("steps")) doc["steps"] = Value::array();
    // The sound row goes in front, which moves a faulty row from index 0 to 1; that is why the
    // first case expects "step #1". It also gives the closes cases a real step "ok" to name, so
    // `get_gone` is the only unknown take.
    doc["steps"].insert(doc["steps"].begin(), Parse(R"({"name": "ok", "kind": "get", "item": "inv_a"})"));
    StorySteps steps(h.P(), "rm_t");
    steps.LoadValue(doc, "t.json");
    // Must be fatal, since the next line indexes the first row.
    ASSERT_EQ(steps.Rows().size(), 1u);
    EXPECT_EQ(steps.Rows()[0].name, "ok");
    const std::vector<std::string> lines = StepLines(h);
    // Exactly one line, so a fault may not be reported a second time by a later check of the same
    // row or sequence.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("[steps] t.json: "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
    // One bad track drops its whole sequence, and one bad take its whole closes entry; no
    // half-read entry is kept.
    EXPECT_TRUE(steps.Sequences().empty());
    EXPECT_TRUE(steps.ClosesList().empty());
  }
}

// The module loader reads the file once and hands the tables on; a file it
// could not read is read, and told about, by the helper itself.
TEST(StepTable, TheTablesComeFromTheModuleLoader) {
  const std::string path = "assets/levels/t/mod_t";
  hoatest::Harness h;
  h.Register<plat::Module>(path, "rm_t");
  // The asset path is the module path without "assets/" and with ".json" added; the two have to
  // agree or the loader finds no data.
  h.WriteAssetText("levels/t/mod_t.json", R"({"objects": [{"name": "rm_t", "kind": "object"}],
    "steps": [{"name": "get_a", "kind": "get", "item": "inv_a"}],
    "sequences": {"s": [{"object": "rm_t", "duration": 1}]},
    "closes": [{"zz": "zz_t", "gate": "gzz_t", "takes": ["get_a"]}]})");
  const plat::Module* m = h.P().LoadModule(path);
  ASSERT_NE(m, nullptr);
  // The module keeps the three step tables and leaves `objects` out of them.
  EXPECT_EQ(m->SceneTables(), Parse(R"({"steps": [{"name": "get_a", "kind": "get", "item": "inv_a"}],
    "sequences": {"s": [{"object": "rm_t", "duration": 1}]},
    "closes": [{"zz": "zz_t", "gate": "gzz_t", "takes": ["get_a"]}]})"));
  // With the file gone, `Load` can only succeed from the tables the module kept. A second read of
  // the file would leave the rows empty and add a line, which the checks below would catch.
  std::filesystem::remove(h.Assets() / "levels/t/mod_t.json");
  StorySteps steps(h.P(), "rm_t");
  steps.Load(path);
  ASSERT_EQ(steps.Rows().size(), 1u);
  EXPECT_EQ(steps.Rows()[0].name, "get_a");
  EXPECT_TRUE(steps.Sequences().contains("s"));
  ASSERT_EQ(steps.ClosesList().size(), 1u);
  EXPECT_EQ(steps.ClosesList()[0].takes, std::vector<std::string>{"get_a"});
  EXPECT_EQ(StepLines(h), std::vector<std::string>{});

  // The text stops inside the steps array, so it cannot be parsed. The module still loads but has
  // null tables, and that null is what sends `Load` to the file itself.
  h.WriteAssetText("levels/t/mod_t.json", R"({"objects": [], "steps": [)");
  m = h.P().LoadModule(path);
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->SceneTables().is_null());
  StorySteps again(h.P(), "rm_t");
  again.Load(path);
  EXPECT_TRUE(again.Rows().empty());
  const std::vector<std::string> lines = StepLines(h);
  // The trace covers the whole test, so a count of one also shows that the first, good load and
  // the module loader added no line with the helper's tag.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("malformed JSON"), std::string::npos) << lines[0];
}

TEST(StepTable, TheHintRecordIsMadeFromTheRowAndItsOwnFields) {
  hoatest::Harness h;
  StorySteps steps(h.P(), "rm_t");
  // The rows cover the ways a hint comes about: from the row's fields, from those with its own
  // `hint` fields on top, switched off by `false`, absent by default for kind "on", and given to
  // an "on" row by a hint object.
  steps.LoadValue(Parse(R"({"steps": [
    {"name": "get_a", "kind": "get", "item": "inv_a", "from": "spr_t_a", "zz": "zz_t", "gate": "gzz_t"},
    {"name": "use_a", "kind": "use", "item": "inv_a", "place": "obj_t_use_a", "hint": {"room": "rm_u", "inv_obj": "itm_a"}},
    {"name": "clk_a", "kind": "click", "place": "obj_t_clk_a", "hint": false},
    {"name": "opn_a", "kind": "on"},
    {"name": "clk_b", "kind": "on", "hint": {"type": "click", "use_place": "obj_t_b"}}]})"),
                  "t.json");
  ASSERT_EQ(steps.Rows().size(), 5u);
  const auto& get = steps.FindRow("get_a")->hint;
  ASSERT_TRUE(get);
  EXPECT_EQ(get->type, "get");
  EXPECT_EQ(get->get_obj, "spr_t_a");
  EXPECT_EQ(get->zz, "zz_t");
  EXPECT_EQ(get->zz_gate, "gzz_t");
  // The get row names no `place`, so the field stays unset.
  EXPECT_FALSE(get->use_place);
  const auto& use = steps.FindRow("use_a")->hint;
  ASSERT_TRUE(use);
  EXPECT_EQ(use->use_place, "obj_t_use_a");
  // The row's item is `inv_a`, but the hint's own `inv_obj` wins over the value taken from the
  // row.
  EXPECT_EQ(use->inv_obj, "itm_a");
  EXPECT_EQ(use->room, "rm_u");
  EXPECT_FALSE(steps.FindRow("clk_a")->hint);
  EXPECT_FALSE(steps.FindRow("opn_a")->hint);
  ASSERT_TRUE(steps.FindRow("clk_b")->hint);
  EXPECT_EQ(steps.FindRow("clk_b")->hint->use_place, "obj_t_b");
  // Steps without a hint record are listed too, and the order is that of the table.
  EXPECT_EQ(steps.LiveSteps(), (std::vector<std::string>{"get_a", "use_a", "clk_a", "opn_a", "clk_b"}));
}

TEST(StepTable, ThePlainActionsChangeWhatTheyName) {
  hoatest::Harness h;
  Scene(h);
  StorySteps steps(h.P(), "rm_t");
  // The order of the list matters. `spr_t_b` gets input from its `show` and loses it to the later
  // `on: false`. An `input` without `on` switches input on, and the later `hide` of `spr_t_a`
  // leaves that input alone.
  steps.RunActions(Parse(R"([{"show": "spr_t_b", "input": true}, {"set": "spr_t_a", "alpha": 0.5, "frame": 3},
                             {"set": "spr_t_b", "picture": "assets/t/b2"}, {"input": "spr_t_a"}, {"input": "spr_t_b", "on": false}, {"hide": "spr_t_a"},
                             {"bind": "spr_t_a", "click": "rm_t:clk_a"}, {"delete": "anm_t_c"}, {"delete": "anm_t_c"}])"));
  plat::Scene& s = h.S();
  EXPECT_TRUE(s.Visible("spr_t_b") && s.Active("spr_t_b"));
  EXPECT_FALSE(s.InputOn("spr_t_b"));
  EXPECT_DOUBLE_EQ(s.Get("spr_t_a", plat::Prop::Alpha), 0.5);
  EXPECT_DOUBLE_EQ(s.Get("spr_t_a", plat::Prop::Frame), 3);
  EXPECT_EQ(s.GetResource("spr_t_b"), "assets/t/b2");
  EXPECT_FALSE(s.Visible("spr_t_a"));
  EXPECT_TRUE(s.InputOn("spr_t_a"));
  // Handlers are indexed by event; the bound text "rm_t:clk_a" is split at the colon into module
  // and op.
  const plat::Handler& bound = s.Find("spr_t_a")->handlers[static_cast<std::size_t>(plat::Event::Click)];
  EXPECT_EQ(bound.module, "rm_t");
  EXPECT_EQ(bound.op, "clk_a");
  // A second delete of what is gone (a rebuild after the live run) is no seam.
  EXPECT_FALSE(s.Exists("anm_t_c"));
  EXPECT_TRUE(h.P().trace().Seams().empty());
}

// A late track waits on the shared timers even for an object not yet shown;
// the sequence ends once, after its last track.
TEST(StepSequences, ALateTrackStartsOnTimeAndTheEndComesOnce) {
  hoatest::Harness h;
  Scene(h);
  StorySteps steps(h.P(), "rm_t");
  // The fade fills 0 to 0.5 s and then deletes its object; the clip starts at 0.5 s and runs 1 s.
  // The end is therefore due at 1.5 s.
  steps.LoadValue(Parse(R"({"sequences": {"s": [
    {"object": "spr_t_a", "alpha": [[0, 0], [0.5, 1]], "gone": true},
    {"object": "anm_t_c", "clip": "play", "start": 0.5}]}})"),
                  "t.json");
  int ends = 0;
  h.P().Run([&] { steps.PlaySequence("s", [&] { ++ends; }); });
  // Halfway through the fade, alpha is 0.25 / 0.5 = 0.5; the tolerance accepts 0.44 to 0.56.
  h.Advance(0.25);
  EXPECT_NEAR(h.Get("spr_t_a", plat::Prop::Alpha), 0.5, 0.06);
  EXPECT_FALSE(h.Visible("anm_t_c"));
  // Now at 0.6 s, just past the point where one track ends and the other starts.
  h.Advance(0.35);
  EXPECT_FALSE(h.Exists("spr_t_a"));
  EXPECT_TRUE(h.Visible("anm_t_c") && h.Active("anm_t_c"));
  EXPECT_EQ(ends, 0);
  // Now at 1.4 s, still short of 1.5 s.
  h.Advance(0.8);
  EXPECT_EQ(ends, 0) << "the clip runs 1 s from 0.5 s";
  // Now at 1.8 s, so the end has come; the further 2 s below would show a second call.
  h.Advance(0.4);
  EXPECT_EQ(ends, 1);
  h.Advance(2);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(h.P().trace().Seams().empty());
}

TEST(StepSequences, AnUnknownSequenceOrAGoneObjectEndsAtOnceWithASeam) {
  hoatest::Harness h;
  Scene(h);
  StorySteps steps(h.P(), "rm_t");
  steps.LoadValue(Parse(R"({"sequences": {"s": [{"object": "spr_t_gone", "alpha": [[0, 0], [1, 1]]}]}})"), "t.json");
  int ends = 0;
  // No time is advanced after this block, so both ends must come inside the calls themselves. The
  // keys of "s" span 1 s, but with no object to fade that time is not waited out. A caller that
  // holds a lock until the end depends on this.
  h.P().Run([&] {
    steps.PlaySequence("nothing", [&] { ++ends; });
    steps.PlaySequence("s", [&] { ++ends; });
  });
  EXPECT_EQ(ends, 2);
  // The file name in the seam is the one given to `LoadValue`.
  EXPECT_TRUE(h.TraceHas("seam: no sequence nothing in t.json"));
  EXPECT_TRUE(h.TraceHas("seam: sequence track: no scene object spr_t_gone"));
}

}  // namespace
