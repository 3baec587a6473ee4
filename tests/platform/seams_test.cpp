// Seams: whatever the logic asks for that is not there writes one line
// "seam: ..." (once per text), and an optional call that finds nothing
// writes none.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "platform/anim.h"
#include "platform/modules.h"
#include "platform/sound.h"
#include "platform/strings.h"
#include "platform/video.h"

using plat::Value;

namespace {

// A test module with one working operation. The other names asked of it below, such as slam, lock
// and knock, are left unbound so that calling them is a miss.
class Door : public plat::Module {
 public:
  explicit Door(plat::Platform& p) : Module(p) {
    Bind("open", [this] { ++opened; });
  }
  // Goes up only when the bound operation really runs, so it shows that a call reached the module.
  int opened = 0;
};

class SeamsTest : public ::testing::Test {
 protected:
  SeamsTest() {
    // Written before h.P() is first used here. The resources with "unlisted" in their names are
    // left out so that playing them is a miss.
    h.WriteAsset("media.json", Value{{"assets/snd/listed", 0.5}, {"assets/vid/listed", 1}});
    // Scene data with gaps in it: door:open can be served, door:knock names an operation that Door
    // does not bind, and porch:ring names a module that is not loaded. The swing clip is the only
    // one given to spr_door.
    h.WriteAsset("test/mod_door.json",
                 Value{{"objects",
                        Value::array({Value{{"name", "spr_door"},
                                            {"kind", "sprite"},
                                            {"parent", "layer_room"},
                                            {"clips", {{"swing", {{"first", 0}, {"last", 3}, {"fps", 10}}}}},
                                            {"events", {{"click", "door:open"}, {"enter", "door:knock"}}}},
                                      Value{{"name", "spr_bell"},
                                            {"kind", "sprite"},
                                            {"parent", "layer_room"},
                                            {"events", {{"click", "porch:ring"}}}},
                                      Value{{"name", "vid_door"},
                                            {"kind", "video"},
                                            {"parent", "layer_room"},
                                            {"resource", "assets/vid/unlisted"}}})}});
    // Ties the asset path and the name "door" to the class, so it has to come before LoadModule,
    // which yields the Door.
    h.Register<Door>("assets/test/mod_door", "door");
    // The cast gives null if the load yields nothing or another type. A constructor cannot hold a
    // fatal gtest assertion, so the tests check door first.
    door = dynamic_cast<Door*>(h.P().LoadModule("assets/test/mod_door"));
  }
  std::vector<std::string> Seams() { return h.P().trace().Seams(); }
  hoatest::Harness h;
  Door* door = nullptr;
};

TEST_F(SeamsTest, EachMissingThingWritesOneLineOnce) {
  ASSERT_NE(door, nullptr);
  plat::Platform& p = h.P();
  struct Case {
    const char* what;
    std::function<void()> act;
    // Kept without the leading "seam: ", which is put back when the trace lines are searched.
    std::string seam;  // empty: no line at all
  };
  // All cases run on one harness and a text is written just once, so a case must expect a text
  // that no earlier case has used. Send and Click still return true for a binding with a missing
  // target, though the call behind it finds nothing.
  const std::vector<Case> cases = {
      {"missing operation", [&] { EXPECT_FALSE(p.modules().Call("door", "slam")); }, "no operation door.slam"},
      {"missing operation, module in hand", [&] { EXPECT_FALSE(door->Call("lock")); }, "no operation door.lock"},
      {"module not loaded", [&] { EXPECT_FALSE(p.modules().Call("porch", "ring")); },
       "no module porch for porch.ring"},
      {"optional call of a missing operation",
       [&] {
         EXPECT_FALSE(p.modules().CallIfDefined("door", "slam_if_any"));
         EXPECT_FALSE(door->CallIfDefined("lock_if_any"));
       },
       ""},
      {"optional call of a module not loaded", [&] { EXPECT_FALSE(p.modules().CallIfDefined("cellar", "Init")); },
       ""},
      {"binding to a missing operation", [&] { EXPECT_TRUE(p.input().Send("spr_door", plat::Event::Enter)); },
       "binding spr_door enter: no operation door.knock"},
      {"binding to a module not loaded", [&] { EXPECT_TRUE(p.input().Click("spr_bell")); },
       "binding spr_bell click: no module porch.ring"},
      {"string id without text", [&] { EXPECT_EQ(p.strings().Get("str_door_none"), "str_door_none"); },
       "no text for str_door_none"},
      {"shown text that reads as an id",
       [&] {
         p.scene().SetText("spr_door", "str_door_sign");
         EXPECT_EQ(p.scene().ShownText("spr_door"), "str_door_sign");
       },
       "no text for str_door_sign"},
      {"missing clip", [&] { EXPECT_EQ(p.anim().PlayClip("spr_door", "creak"), 0u); },
       "no clip creak on spr_door"},
      {"unlisted sound", [&] { p.sound().Play(plat::SoundChannel::Effects, "assets/snd/unlisted"); },
       "no media entry assets/snd/unlisted"},
      {"unlisted video", [&] { EXPECT_TRUE(p.video().Play("vid_door")); }, "no media entry assets/vid/unlisted"},
      {"change of a missing object", [&] { p.scene().SetVisible("spr_gone", true); }, "no scene object spr_gone"},
      {"animation of a missing object",
       [&] { EXPECT_EQ(p.anim().To("spr_away", plat::Channel::Alpha, {0}, 1), 0u); },
       "no scene object spr_away"},
      {"video operation on a missing object", [&] { EXPECT_FALSE(p.video().Stop("vid_gone")); },
       "no scene object vid_gone"},
      {"what is there, and queries, stay quiet",
       [&] {
         // Asking about a missing object is quiet, while changing one, as in the cases above,
         // writes a line.
         EXPECT_FALSE(p.scene().Exists("spr_nowhere"));
         EXPECT_FALSE(p.scene().Visible("spr_nowhere"));
         EXPECT_FALSE(p.video().IsPlaying("vid_nowhere"));
         EXPECT_FALSE(p.strings().Has("str_nowhere"));
         EXPECT_EQ(p.strings().Resolve("Plain words"), "Plain words");
         EXPECT_TRUE(p.modules().Call("door", "open"));
         EXPECT_NE(p.anim().PlayClip("spr_door", "swing"), 0u);
         p.sound().Play(plat::SoundChannel::Effects, "assets/snd/listed");
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Seams pile up over the cases, so each case is judged by how much the list grows and by its
    // last entry.
    const std::size_t before = Seams().size();
    c.act();
    c.act();  // the same fault again adds nothing
    const std::vector<std::string> seams = Seams();
    if (c.seam.empty()) {
      EXPECT_EQ(seams.size(), before);
      continue;
    }
    // Growth by one also proves that the second run added nothing. The check is fatal because the
    // next line reads the last entry.
    ASSERT_EQ(seams.size(), before + 1);
    EXPECT_EQ(seams.back(), c.seam);
    std::size_t lines = 0;
    for (const auto& l : h.TraceLines())
      if (l == "seam: " + c.seam) ++lines;
    EXPECT_EQ(lines, 1u);
  }
  // The last case calls open once per run of its action, so twice in all; the other cases do not
  // reach it.
  EXPECT_EQ(door->opened, 2);
}

TEST_F(SeamsTest, SceneDataBindingsAreListedAsLoaded) {
  ASSERT_NE(door, nullptr);
  // A rebinding at run time does not change what the file asked for.
  h.P().input().SetHandler("spr_door", plat::Event::Click, plat::Handler{"door", "other"});
  // Targets stand as the file wrote them: porch is named although it is not loaded, and click on
  // spr_door still points to open.
  const std::vector<plat::SceneBinding> expected = {
      {"spr_door", "click", "door", "open"},
      {"spr_door", "enter", "door", "knock"},
      {"spr_bell", "click", "porch", "ring"},
  };
  EXPECT_EQ(h.P().modules().SceneBindings("door"), expected);
  // The list belongs to the module whose scene data holds the bindings. porch is only a target
  // here, so it has none.
  EXPECT_TRUE(h.P().modules().SceneBindings("porch").empty());
}

}  // namespace
