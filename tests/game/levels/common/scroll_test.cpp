// Scrolling close-ups in a gallery of their own: a wide mural (1024 by 400,
// its table with PreScroll and Scroll), a high tower (400 by 768, without
// them) and a square window (700 by 700). The close-up frame's controls, the
// scroll at 0.002 s a unit with its lock, sound, pulse and fades, and the
// state that stays with the plane.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/module_base.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/subroom.h"
#include "game/testchapter/testchapter.h"
#include "platform/sound.h"

namespace {

using plat::Value;

constexpr std::string_view kChapter = "scrollchapter";
constexpr std::string_view kCover = game::interface_impl::kLock;
const std::string kClick = "assets/levels/common/audio/aud_menu_clk";
const std::string kNote = "spr_tower_note";

// Shared by the mural's operations and the tests. It lives for the whole process, so SetUp()
// empties it before a test begins.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// The frame's controls of one direction.
struct Dir {
  std::string button, picture, glow, gate;
};
// The gate's name is passed separately because it does not follow the button's: the "down" button
// belongs to the "bot" gate.
Dir Of(const std::string& d, const std::string& gate) {
  return {"obj_int_frame_subroom_frame_button_" + d, "spr_int_frame_subroom_frame_button_" + d,
          "anm_int_frame_subroom_frame_button_" + d + "_light", "obj_int_frame_subroom_frame_gate_" + gate};
}
const Dir kRight = Of("right", "right");
const Dir kLeft = Of("left", "left");
const Dir kTop = Of("top", "top");
const Dir kDown = Of("down", "bot");

// Gives the mural the two scroll operations and leaves the tower and the window without, so the
// tests cover a close-up with and without them.
class Gallery : public game::RoomModule {
 public:
  using RoomModule::RoomModule;
  void Init() override {
    auto* sr = plat_.modules().Get<game::subroom>("subroom");
    game::CloseUp& mural = sr->Define("zz_mural");
    for (const char* op : {"PreScroll", "Scroll"}) {
      mural.ops[op] = [this, op](const Value& a) {
        plat::Scene& s = plat_.scene();
        // Records the direction, the plane's x and the cover at the moment of the call, as in
        // "PreScroll right x=0 cover=0"; that is how a test sees whether the operation ran before
        // or after the move and the lock. The x is cut to a whole number.
        Log().push_back(std::string(op) + " " + plat::Str(plat::At(a, 0)) +
                        " x=" + std::to_string(static_cast<int>(s.Get("obj_mural_background", plat::Prop::X))) +
                        " cover=" + (s.InputOn(kCover) ? "1" : "0"));
        return Value();
      };
    }
    sr->Define("zz_tower");
    sr->Define("zz_window");
  }
};

class Chapter : public game::ChapterModule {
 public:
  using ChapterModule::ChapterModule;
  void Start(const Value&) override {
    game::common& shell = testchapter::Shell(plat_);
    shell.game().room_names = {"rm_gallery"};
    for (const char* zz : {"zz_mural", "zz_tower", "zz_window"}) shell.game().zz_end_pos[zz] = {512, 384};
    auto* m = plat_.modules().Get<game::interface>("interface");
    m->WidgetAdd(game::InterfaceWidget_FrameSubroom, 3);
    m->WidgetAdd(game::InterfaceWidget_BlackBarText, 20);
    shell.LevelLoad(std::string(kChapter), "std", "rm_gallery");
  }
};

// A close-up with its moving plane and the picture that gives its extent.
void AddScrollingCloseUp(Value& objects, const std::string& short_name, double w, double h) {
  // From "mural" come zz_mural, the plane obj_mural_background under it and the picture
  // spr_mural_back under the plane. The picture hangs on the plane, so moving the plane moves it.
  const std::string zz = "zz_" + short_name;
  const std::string plane = "obj_" + short_name + "_background";
  objects.push_back(Value{{"name", zz}, {"kind", "object"}});
  objects.push_back(Value{{"name", plane}, {"kind", "object"}, {"parent", zz}});
  objects.push_back(Value{{"name", "spr_" + short_name + "_back"}, {"kind", "sprite"}, {"parent", plane},
                          {"width", w}, {"height", h}, {"input", false}});
}

class Scroll : public ::testing::Test {
 public:
  void SetUp() override {
    hoatest::Harness& h = f_.H();
    plat::Modules& mods = P().modules();
    // Both modules and the room's scene data have to be in place before Start(), which loads them.
    testchapter::Add<Chapter>(mods, "assets/levels/scrollchapter/mod_scrollchapter", "scrollchapter");
    testchapter::Add<Gallery>(mods, "assets/levels/scrollchapter/rm_gallery/mod_gallery", "rm_gallery");
    Value objects = Value::array({Value{{"name", "rm_gallery"}, {"kind", "object"}}});
    AddScrollingCloseUp(objects, "mural", 1024, 400);
    AddScrollingCloseUp(objects, "tower", 400, 768);
    AddScrollingCloseUp(objects, "window", 700, 700);
    objects.push_back(Value{{"name", kNote}, {"kind", "sprite"}, {"parent", "zz_tower"}, {"width", 200},
                            {"height", 150}, {"z", 5}, {"alpha", 0}, {"input", false}});
    h.WriteAsset("levels/scrollchapter/rm_gallery/mod_gallery.json", Value{{"objects", objects}});
    h.Start(std::string(kChapter));
    h.Advance(2);
    ASSERT_EQ(game::GetCurrentRoom(P()), "rm_gallery");
    Log().clear();
  }

  plat::Platform& P() { return f_.P(); }
  plat::Scene& S() { return P().scene(); }
  game::common_impl& C() { return *P().modules().Get<game::common_impl>("common_impl"); }
  game::common& Shell() { return testchapter::Shell(P()); }
  template <class F>
  void Run(F&& f) {
    f_.Run(std::forward<F>(f));
  }
  // Waits 1.7 s for the close-up to open. A failed ASSERT here leaves only this helper, and the
  // calling test goes on.
  void Open(const std::string& zz) {
    Run([&] { Shell().GotoSubRoom(zz); });
    f_.H().Advance(1.7);
    ASSERT_EQ(Shell().GetCurrentSubRoom(), zz);
  }
  void Close() {
    Run([&] { Shell().CloseSubRoom(); });
    f_.H().Advance(1.2);
  }
  // A room module's call, as on an item dropped on a scroll control.
  void ScrollByCall() {
    Run([&] { P().modules().Call("common_impl", "ScrollSubroom"); });
  }
  double PlaneX() { return S().Get("obj_mural_background", plat::Prop::X); }
  bool Covered() { return S().InputOn(kCover); }
  // Looks at the sounds playing now, so it has to be asked right after the click.
  bool Heard(const std::string& path) {
    for (const plat::SoundInfo* s : P().sound().Playing())
      if (s->path == path && s->channel == plat::SoundChannel::Effects) return true;
    return false;
  }
  // Both controls of the direction take input and both its lights are on,
  // or neither; either way they are on screen.
  void ExpectLeadsOn(const Dir& d, bool on) {
    SCOPED_TRACE(d.button);
    for (const std::string& o : {d.button, d.gate}) {
      EXPECT_TRUE(S().Active(o) && S().Visible(o)) << o;
      EXPECT_EQ(S().InputOn(o), on) << o;
    }
    // Exact alphas: valid once the fades have finished, not in the middle of a scroll.
    for (const std::string& o : {d.picture, d.glow}) EXPECT_DOUBLE_EQ(S().Get(o, plat::Prop::Alpha), on ? 1 : 0) << o;
  }
  // Stricter than unlit: a control across the scroll axis must be inactive, invisible and without
  // input, while an unlit one stays on screen.
  void ExpectHidden(const Dir& d) {
    for (const std::string& o : {d.button, d.gate})
      EXPECT_FALSE(S().Active(o) || S().Visible(o) || S().InputOn(o)) << o;
  }

  testchapter::Fixture f_;
};

TEST_F(Scroll, FrameOfEachCloseUpShowsTheViewAndLeadsTowardTheHiddenPart) {
  struct Case {
    std::string zz;
    int orient;
    double frame_w, frame_h;
    Dir lit, dark, off1, off2;
  };
  // The shown part is 512 units along the scroll axis and the whole picture across it: 1024 by 400
  // gives 512 by 400, and 400 by 768 gives 400 by 512. Orientation 1 is horizontal, 2 vertical.
  const std::vector<Case> cases = {
      {"zz_mural", 1, 512, 400, kRight, kLeft, kTop, kDown},
      {"zz_tower", 2, 400, 512, kTop, kDown, kLeft, kRight},
      // As wide as high: vertical.
      {"zz_window", 2, 700, 512, kTop, kDown, kLeft, kRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zz);
    Open(c.zz);
    EXPECT_EQ(C().GetScrollSubroomOrient(c.zz), c.orient);
    EXPECT_DOUBLE_EQ(S().Get("obj_int_frame_subroom_right", plat::Prop::X), c.frame_w / 2);
    EXPECT_DOUBLE_EQ(S().Get("obj_int_frame_subroom_bot", plat::Prop::Y), c.frame_h / 2);
    ExpectLeadsOn(c.lit, true);
    ExpectLeadsOn(c.dark, false);
    ExpectHidden(c.off1);
    ExpectHidden(c.off2);
    Close();
  }
}

TEST_F(Scroll, WideMuralScrollsRightAndBackAtTwoMillisecondsAUnit) {
  Open("zz_mural");
  // The hidden part is 1024 - 512 = 512 units, so the scroll takes 512 * 0.002 = 1.024 s; the
  // waits below are placed around that moment. PreScroll is expected in the log at once, before
  // the lock and the first movement.
  ASSERT_TRUE(f_.H().Click(kRight.button));
  EXPECT_EQ(Log(), std::vector<std::string>{"PreScroll right x=0 cover=0"});
  EXPECT_TRUE(Covered()) << "the scroll locks the close-up";
  EXPECT_TRUE(Heard(kClick));
  // The controls take the input of the end position at once.
  EXPECT_TRUE(S().InputOn(kLeft.button) && S().InputOn(kLeft.gate));
  EXPECT_FALSE(S().InputOn(kRight.button) || S().InputOn(kRight.gate));

  // Down to 0.7 in 0.15 s and back to full size at 0.3 s, well before the scroll ends.
  f_.H().Advance(0.15);
  EXPECT_NEAR(S().Get(kRight.button, plat::Prop::ScaleX), 0.7, 1e-9) << "the pressed button pulses";
  f_.H().Advance(0.15);
  EXPECT_NEAR(S().Get(kRight.button, plat::Prop::ScaleX), 1, 1e-9);
  f_.H().Advance(0.2);  // 0.5 s in: 250 of 512 units
  EXPECT_NEAR(PlaneX(), -250, 1e-6);
  // The fades last as long as the scroll: after 0.5 of 1.024 s the left picture is at about 0.488
  // and the right glow at about 0.512.
  EXPECT_NEAR(S().Get(kLeft.picture, plat::Prop::Alpha), 0.5 / 1.024, 1e-6);
  EXPECT_NEAR(S().Get(kRight.glow, plat::Prop::Alpha), 1 - 0.5 / 1.024, 1e-6);
  f_.H().Advance(0.5);  // 1.0 s in
  EXPECT_EQ(Log().size(), 1u) << "Scroll only once the plane has arrived";
  EXPECT_TRUE(Covered());
  // 1.05 s in, just past the end. Scroll is logged with the cover already off, so a room's
  // operation runs after the lock is lifted.
  f_.H().Advance(0.05);
  EXPECT_DOUBLE_EQ(PlaneX(), -512);
  EXPECT_FALSE(Covered());
  EXPECT_EQ(Log().back(), "Scroll right x=-512 cover=0");
  ExpectLeadsOn(kLeft, true);
  ExpectLeadsOn(kRight, false);

  // The plane stays where it is when the close-up closes and opens again.
  Close();
  Open("zz_mural");
  EXPECT_DOUBLE_EQ(PlaneX(), -512);
  ExpectLeadsOn(kLeft, true);
  ExpectLeadsOn(kRight, false);

  // The log is compared whole below, so the first scroll's lines must go. This time the gate is
  // clicked, which scrolls like the button.
  Log().clear();
  ASSERT_TRUE(f_.H().Click(kLeft.gate));
  f_.H().Advance(1.05);
  EXPECT_EQ(Log(), (std::vector<std::string>{"PreScroll left x=-512 cover=0", "Scroll left x=0 cover=0"}));
  EXPECT_DOUBLE_EQ(PlaneX(), 0);
  ExpectLeadsOn(kRight, true);
  ExpectLeadsOn(kLeft, false);
}

// A room's call has no control to go by: the plane's position decides, and
// any x but 0 counts as the second part.
TEST_F(Scroll, DirectionComesFromThePlanesPosition) {
  struct Case {
    double plane_x;
    std::string moves;
    double end_x;
  };
  for (const Case& c : {Case{0, "right", -512}, Case{-37, "left", 0}}) {
    SCOPED_TRACE(c.moves);
    // Set before opening, so that the lit controls can be checked against this position. The
    // second row overwrites the -512 left by the first.
    S().Set("obj_mural_background", plat::Prop::X, c.plane_x);
    Open("zz_mural");
    ExpectLeadsOn(c.plane_x == 0 ? kRight : kLeft, true);
    Log().clear();
    ScrollByCall();
    f_.H().Advance(1.05);
    EXPECT_EQ(Log().back(), "Scroll " + c.moves + " x=" + std::to_string(static_cast<int>(c.end_x)) + " cover=0");
    EXPECT_DOUBLE_EQ(PlaneX(), c.end_x);
    Close();
  }
}

TEST_F(Scroll, TowerWithoutScrollOpsScrollsAndTheOpenNoteCloses) {
  Open("zz_tower");
  Run([&] { C().ShowNote(kNote); });
  f_.H().Advance(0.4);
  ASSERT_EQ(C().GetCurrentNote(), kNote);

  ASSERT_TRUE(f_.H().Click(kTop.button));
  EXPECT_TRUE(Covered());
  // The note and the scroll start together and end apart: 0.2 s in the note is still fading, at
  // 0.35 s it is gone while the scroll runs, and at 0.55 s both are over.
  f_.H().Advance(0.2);
  EXPECT_EQ(C().GetCurrentNote(), kNote) << "the note fades out over 0.3 s";
  EXPECT_LT(S().Get(kNote, plat::Prop::Alpha), 1);
  f_.H().Advance(0.15);
  EXPECT_EQ(C().GetCurrentNote(), "");
  // 256 units: 0.512 s.
  EXPECT_TRUE(Covered());
  f_.H().Advance(0.2);
  // 768 - 512 = 256 units. The plane moves down to bring the top into view, so y ends positive,
  // where the mural's x ended negative.
  EXPECT_DOUBLE_EQ(S().Get("obj_tower_background", plat::Prop::Y), 256);
  EXPECT_FALSE(Covered());
  ExpectLeadsOn(kDown, true);
  ExpectLeadsOn(kTop, false);

  // No control and no direction given: y is not 0, so the plane goes back.
  ScrollByCall();
  f_.H().Advance(0.55);
  EXPECT_DOUBLE_EQ(S().Get("obj_tower_background", plat::Prop::Y), 0);
  EXPECT_FALSE(Covered());
  ExpectLeadsOn(kTop, true);
  ExpectLeadsOn(kDown, false);
}

}  // namespace
