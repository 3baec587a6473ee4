// The close-up switcher: the zoom out of the click point with the dimming,
// the close-up protocol and its timing, one close-up at a time, and what the
// frame widget is told.
#include "game/shared/subroom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/common/room_impl.h"
#include "game/levels/common/subroom_impl.h"
#include "game/module_base.h"
#include "game/shared/room.h"
#include "harness/harness.h"
#include "platform/mobile.h"
#include "platform/touch.h"

namespace {

using game::room;
using game::subroom;
using game::subroom_impl;
using hoatest::Harness;
using plat::Value;

// Runs the real room and close-up modules on a small level written by SetUp, with a probe in place
// of the interface module. Tests call the fixture's Open or Close, let simulated time pass and
// compare positions, input and the entries in rec, which the close-up's callbacks and the probe
// fill. Open and Close both reset mark, so callback times count from the latest of these calls.
// Zooms last half a second: 0.25 s lands in the middle of one and 0.6 s beyond its end. The
// tolerance here is one and a half sixtieths of a second, 0.025 s.
constexpr double kTol = 1.5 / 60;

// A snapshot taken inside a callback. Input and the current name change again around the
// callbacks, so reading them after the step would miss the state that the callback itself met.
struct Call {
  std::string what;
  double t;
  bool closeup_input;  // the close-up's own input flag during the call
  std::string current;
};

struct Record {
  std::vector<Call> calls;
  std::vector<std::pair<std::string, Value>> frame;  // interface operations with their arguments
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const Call& c : calls) out.push_back(c.what);
    return out;
  }
};

// Stands in for the widget manager: records the frame operations.
class FrameProbe : public plat::Module {
 public:
  // The record is held by reference, so calls made deep inside the modules show up in the test's
  // own copy. The operation name is a literal captured by value and outlives the loop variable.
  FrameProbe(plat::Platform& p, Record& rec) : plat::Module(p) {
    for (const char* op : {"ShowFrameSubroom", "HideFrameSubroom", "ConstructFrameSubroom"})
      Op(op, [&rec, op](const Value& args) {
        rec.frame.emplace_back(op, args);
        return Value();
      });
  }
};

// Init adds nothing, so all that happens in this room during a test comes from the switchers.
class ProbeRoom : public game::RoomModule {
 public:
  using RoomModule::RoomModule;
  void Init() override {}
};

// The path is the same below both asset roots. The folders are made first, because copy_file does
// not create them.
void CopyAsset(Harness& h, const std::string& rel) {
  const auto to = h.Assets() / rel;
  std::filesystem::create_directories(to.parent_path());
  std::filesystem::copy_file(hoatest::RepoAssets() / rel, to, std::filesystem::copy_options::overwrite_existing);
}

class CloseUps : public ::testing::Test {
 protected:
  // The order matters: assets are in place and modules registered before anything is loaded, the
  // switchers are initialised before rooms and close-ups are defined on them, and the room is
  // entered last. "zz_plain" is deliberately not defined, so tests can open a close-up that has no
  // table.
  void SetUp() override {
    for (const char* f : {"shared/mod_room.json", "levels/common/mod_room_impl.json", "shared/mod_subroom.json",
                          "levels/common/mod_subroom_impl.json"})
      CopyAsset(h, f);
    h.Register<room>(std::string(room::kPath), "room");
    h.Register<game::room_impl>(std::string(game::room_impl::kPath), "room_impl");
    h.Register<subroom>(std::string(subroom::kPath), "subroom");
    h.Register<subroom_impl>(std::string(subroom_impl::kPath), "subroom_impl");
    // Registered under the name "interface", so that frame operations addressed to that module
    // reach the probe.
    h.P().modules().Register("assets/test/mod_frame_probe", "interface",
                             [this](plat::Platform& p) { return std::make_unique<FrameProbe>(p, rec); });
    h.Register<ProbeRoom>("assets/test/rm_a/mod_a", "rm_a");
    // The close-ups wait detached; zz_box's back picture is larger than the
    // close-up object itself, so its flattened size differs from its drawn size.
    h.WriteAsset("test/rm_a/mod_a.json",
                 {{"objects",
                   {{{"name", "rm_a"}, {"kind", "object"}},
                    {{"name", "gzz_a_box"}, {"parent", "rm_a"}, {"input_rect", {-10, -10, 20, 20}}},
                    {{"name", "zz_box"}, {"kind", "object"}, {"x", 480}, {"y", 320}, {"width", 400}, {"height", 300}},
                    {{"name", "spr_box_back"}, {"kind", "sprite"}, {"parent", "zz_box"}, {"width", 500}, {"height", 320}},
                    {{"name", "gbox_lid"}, {"parent", "zz_box"}, {"input_rect", {-10, -10, 20, 20}}},
                    {{"name", "zz_plain"}, {"kind", "object"}, {"width", 100}, {"height", 80}}}}});

    plat::Platform& p = h.P();
    ASSERT_NE(p.LoadModule("assets/test/mod_frame_probe"), nullptr);
    rooms = dynamic_cast<room*>(p.LoadModule(room::kPath));
    ASSERT_NE(rooms, nullptr);
    rooms->Init();
    sub = dynamic_cast<subroom*>(p.LoadModule(subroom::kPath));
    ASSERT_NE(sub, nullptr);
    sub->Init();
    auto* rm = dynamic_cast<game::RoomModule*>(p.LoadModule("assets/test/rm_a/mod_a"));
    ASSERT_NE(rm, nullptr);
    rooms->Define("rm_a");

    game::CloseUp& box = sub->Define("zz_box");
    // Makes one callback for each protocol step. Time, input and current name are read when the
    // callback runs and not when it is made, so a later change of mark is honoured.
    auto note = [this](const char* what) {
      return [this, what] {
        rec.calls.push_back({what, h.P().Now() - mark, h.S().InputOn("zz_box"), sub->GetCurrent()});
      };
    };
    box.PreOpen = note("PreOpen");
    box.Open = note("Open");
    box.PreClose = note("PreClose");
    box.Close = note("Close");

    p.Run([&] { rooms->Switch("rm_a"); });
    h.Advance(0.6);
    // The room has to take input before a test starts; otherwise the later checks that a close-up
    // takes it away would prove nothing.
    ASSERT_TRUE(h.P().input().TakesInput("gzz_a_box"));
  }

  // The time is marked before the call, so a callback that runs within Open itself has time 0. The
  // default end point is the place that the level gives zz_box.
  void Open(std::string_view name, plat::Point beg = {300, 200}, plat::Point end = {480, 320}) {
    mark = h.P().Now();
    h.P().Run([&] { sub->Open(name, beg, end); });
  }
  void Close() {
    mark = h.P().Now();
    h.P().Run([&] { sub->Close(); });
  }
  plat::Point Pos(std::string_view n) { return h.S().GetPos(n); }
  std::vector<std::string> FrameOps() const {
    std::vector<std::string> out;
    for (const auto& [op, args] : rec.frame) out.push_back(op);
    return out;
  }
  bool RoomTakesInput() { return h.P().input().TakesInput("gzz_a_box"); }

  static constexpr std::string_view kDim = subroom_impl::BLACK;

  Harness h;
  Record rec;
  room* rooms = nullptr;
  subroom* sub = nullptr;
  double mark = 0;
};

TEST_F(CloseUps, OpenGrowsOutOfTheClickPointWhileTheRoomDarkens) {
  Open("zz_box");
  ASSERT_EQ(rec.Names(), (std::vector<std::string>{"PreOpen"}));
  // PreOpen runs at once, inside the call, when the close-up is already current but must not take
  // input yet.
  EXPECT_NEAR(rec.calls[0].t, 0, 1e-9);
  EXPECT_FALSE(rec.calls[0].closeup_input);
  EXPECT_EQ(rec.calls[0].current, "zz_box");
  EXPECT_FALSE(h.Active("rm_a"));
  EXPECT_FALSE(RoomTakesInput());
  EXPECT_EQ(h.S().ParentName("subroom"), "layer_level_internal");
  EXPECT_TRUE(h.Visible("subroom"));
  EXPECT_TRUE(h.Active("subroom"));
  EXPECT_EQ(h.S().ParentName("zz_box"), "subroom");
  EXPECT_EQ(h.S().ParentName(kDim), "subroom");
  // Above the room, under the room black; the close-up above its dimming.
  EXPECT_LT(h.Get("rm_a", plat::Prop::Z), h.Get("subroom", plat::Prop::Z));
  EXPECT_LT(h.Get("subroom", plat::Prop::Z), h.Get(game::room_impl::BLACK_NAME, plat::Prop::Z));
  EXPECT_DOUBLE_EQ(h.Get("zz_box", plat::Prop::Z), 1);
  EXPECT_LT(h.Get(kDim, plat::Prop::Z), 1);

  // The frame zooms with the close-up's own tracks and is sized to its
  // flattened picture.
  ASSERT_EQ(FrameOps(), (std::vector<std::string>{"ShowFrameSubroom", "ConstructFrameSubroom"}));
  // Each track has a key at 0 s and one at 0.5 s, with its values last: one number from 0 to 1,
  // the position from the click point to the end point, and the two scales from 0 to 1.
  EXPECT_EQ(rec.frame[0].second, Value::parse(R"([[[0, 0, 0], [0.5, 1, 1]],
                                                  [[0, 0, 300, 200], [0.5, 1, 480, 320]],
                                                  [[0, 0, 0, 0], [0.5, 1, 1, 1]]])"));
  // The size is that of spr_box_back, 500 by 320, which exceeds zz_box's own 400 by 300 both ways.
  // Sizing by the object alone would make the frame too small.
  EXPECT_EQ(rec.frame[1].second, Value::parse("[500, 320]"));

  h.Advance(0.25);
  // The close-up is flattened into one picture just while it moves; the size is back to zero once
  // the zoom has ended.
  EXPECT_GT(h.S().FlattenedSize("zz_box").x, 0);
  const double s = h.Get("zz_box", plat::Prop::ScaleX);
  EXPECT_GT(s, 0);
  // Halfway in time a linear zoom would stand at 0.5, so a smaller scale shows the slow start. The
  // dimming, in contrast, is at half of its final 0.8.
  EXPECT_LT(s, 0.5);  // accelerating
  EXPECT_GT(Pos("zz_box").x, 300);
  EXPECT_LT(Pos("zz_box").x, 480);
  EXPECT_NEAR(h.Get(kDim, plat::Prop::Alpha), 0.4, 0.03);  // linear

  h.Advance(0.3);
  ASSERT_EQ(rec.Names(), (std::vector<std::string>{"PreOpen", "Open"}));
  EXPECT_NEAR(rec.calls[1].t, 0.5, kTol);
  EXPECT_TRUE(rec.calls[1].closeup_input);  // input goes on before Open
  EXPECT_EQ(Pos("zz_box"), (plat::Point{480, 320}));
  EXPECT_DOUBLE_EQ(h.Get("zz_box", plat::Prop::ScaleX), 1);
  EXPECT_DOUBLE_EQ(h.Get("zz_box", plat::Prop::ScaleY), 1);
  EXPECT_DOUBLE_EQ(h.Get("zz_box", plat::Prop::Alpha), 1);
  EXPECT_DOUBLE_EQ(h.Get(kDim, plat::Prop::Alpha), 0.8);
  EXPECT_EQ(h.S().FlattenedSize("zz_box"), (plat::Point{}));
  EXPECT_TRUE(h.P().input().TakesInput("gbox_lid"));
  EXPECT_FALSE(RoomTakesInput());  // until the close-up has closed
}

TEST_F(CloseUps, CloseShrinksBackIntoTheClickPointAndGivesTheRoomBack) {
  Open("zz_box");
  h.Advance(0.6);
  rec.calls.clear();
  rec.frame.clear();
  // Kept as a base, so that the end of the test can show that one closing restores touch exactly
  // once.
  const int restores = h.P().touch().RestoreCount();

  Close();
  ASSERT_EQ(rec.Names(), (std::vector<std::string>{"PreClose"}));
  EXPECT_FALSE(rec.calls[0].closeup_input);
  EXPECT_FALSE(h.P().input().TakesInput("gbox_lid"));
  ASSERT_EQ(FrameOps(), (std::vector<std::string>{"HideFrameSubroom"}));
  EXPECT_EQ(rec.frame[0].second, Value::parse(R"([[[0, 0, 1], [0.5, 0, 0]],
                                                  [[0, 0, 480, 320], [0.5, 0, 300, 200]],
                                                  [[0, 0, 1, 1], [0.5, 0, 0, 0]]])"));
  h.Advance(0.25);
  EXPECT_GT(h.S().FlattenedSize("zz_box").x, 0);
  // The midpoint between 480 and 300 is 390, so zooming out runs evenly, unlike zooming in.
  EXPECT_NEAR(Pos("zz_box").x, 390, 4);  // linear
  EXPECT_NEAR(h.Get(kDim, plat::Prop::Alpha), 0.4, 0.03);
  EXPECT_EQ(sub->GetCurrent(), "zz_box");  // still on screen while it zooms out
  EXPECT_FALSE(RoomTakesInput());

  h.Advance(0.3);
  ASSERT_EQ(rec.Names(), (std::vector<std::string>{"PreClose", "Close"}));
  EXPECT_NEAR(rec.calls[1].t, 0.5, kTol);
  // Close still sees the close-up as current, and the name is cleared afterwards. A callback may
  // therefore ask which close-up is ending.
  EXPECT_EQ(rec.calls[1].current, "zz_box");
  EXPECT_EQ(Pos("zz_box"), (plat::Point{300, 200}));
  EXPECT_EQ(sub->GetCurrent(), "");
  EXPECT_EQ(h.S().ParentName("zz_box"), "");
  EXPECT_EQ(h.S().ParentName(kDim), "");
  EXPECT_FALSE(h.Visible("subroom"));
  EXPECT_FALSE(h.Active("subroom"));
  EXPECT_FALSE(h.S().InputOn("subroom"));
  EXPECT_TRUE(h.Active("rm_a"));
  EXPECT_TRUE(RoomTakesInput());
  EXPECT_EQ(h.P().touch().RestoreCount(), restores + 1);
}

TEST_F(CloseUps, OnlyOneAtATime) {
  Open("zz_box");
  // The refused request must leave no trace: the current name stays, zz_plain is not attached and
  // the frame is told nothing. It is tried in all three phases, since a close-up counts as open
  // from the first moment of zooming in to the end of zooming out.
  auto try_plain = [&](const char* phase) {
    SCOPED_TRACE(phase);
    rec.frame.clear();
    Open("zz_plain");
    EXPECT_EQ(sub->GetCurrent(), "zz_box");
    EXPECT_EQ(h.S().ParentName("zz_plain"), "");
    EXPECT_TRUE(rec.frame.empty());
  };
  try_plain("opening");
  h.Advance(0.6);
  try_plain("open");
  Close();
  h.Advance(0.25);
  try_plain("closing");
  // Together with the 0.25 s before it this makes 0.55 s, just past the end of the zoom-out.
  h.Advance(0.3);

  // Closed again: the next one opens, also without a table of its own.
  Open("zz_plain", {100, 100}, {512, 384});
  EXPECT_EQ(sub->GetCurrent(), "zz_plain");
  h.Advance(0.6);
  EXPECT_EQ(Pos("zz_plain"), (plat::Point{512, 384}));
  EXPECT_TRUE(h.S().InputOn("zz_plain"));
  Close();
  h.Advance(0.6);
  EXPECT_EQ(sub->GetCurrent(), "");
  EXPECT_TRUE(RoomTakesInput());
}

// The restore count matters as much as the rest: an idle Close must not hand back touch or room
// input that was never taken.
TEST_F(CloseUps, CloseWithNothingOpenDoesNothing) {
  const int restores = h.P().touch().RestoreCount();
  Close();
  h.Advance(0.6);
  EXPECT_TRUE(rec.frame.empty());
  EXPECT_TRUE(rec.calls.empty());
  EXPECT_FALSE(h.Visible("subroom"));
  EXPECT_TRUE(RoomTakesInput());
  EXPECT_EQ(h.P().touch().RestoreCount(), restores);
}

TEST_F(CloseUps, ClosedWhileZoomingInSkipsOpen) {
  Open("zz_box");
  h.Advance(0.25);
  Close();
  h.Advance(0.6);
  EXPECT_EQ(rec.Names(), (std::vector<std::string>{"PreOpen", "PreClose", "Close"}));
  // Close came halfway through zooming in, yet zooming out takes its full 0.5 s from that call and
  // is not shortened to match. Open is dropped altogether, while PreClose and Close still run as a
  // pair.
  EXPECT_NEAR(rec.calls[2].t, 0.5, kTol);
  EXPECT_EQ(sub->GetCurrent(), "");
  EXPECT_FALSE(h.S().InputOn("zz_box"));
  EXPECT_TRUE(RoomTakesInput());
}

TEST_F(CloseUps, SecondCloseWhileZoomingOutIsIgnored) {
  Open("zz_box");
  h.Advance(0.6);
  Close();
  const double first = mark;
  h.Advance(0.25);
  Close();
  h.Advance(0.6);
  ASSERT_EQ(rec.Names(), (std::vector<std::string>{"PreOpen", "Open", "PreClose", "Close"}));
  // The second call moved mark forward by 0.25 s, so that part is added back. The sum of 0.5 s
  // shows that the first zoom-out ran on; a restarted one would give about 0.75 s.
  EXPECT_NEAR(rec.calls[3].t + mark - first, 0.5, kTol);
  EXPECT_EQ(Pos("zz_box"), (plat::Point{300, 200}));
}

// The second round opens a close-up that has already been shrunk and detached once, and the
// measured size must not be affected by that.
TEST_F(CloseUps, FrameIsSizedAlikeOnEveryOpen) {
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    rec.frame.clear();
    Open("zz_box");
    ASSERT_EQ(FrameOps().size(), 2u);
    EXPECT_EQ(rec.frame[1].second, Value::parse("[500, 320]"));
    h.Advance(0.6);
    Close();
    h.Advance(0.6);
  }
}

// The platform is changed on a running harness, so it has to be looked up at closing time. Counts
// add up over the rounds, which is why each round compares with its own starting values.
TEST_F(CloseUps, PhonesUnloadTheClosedCloseUpsGraphics) {
  struct Case {
    const char* platform;
    bool unloads;
  };
  for (const Case& c : {Case{"pc", false}, Case{"mac", false}, Case{"ios", true}, Case{"android", true}}) {
    SCOPED_TRACE(c.platform);
    plat::Mobile& m = h.P().mobile();
    h.P().device().platform = c.platform;
    const std::size_t unloaded = m.Unloaded().size();
    const int releases = m.ReleaseCount();
    Open("zz_box");
    h.Advance(0.6);
    Close();
    h.Advance(0.25);
    EXPECT_EQ(m.Unloaded().size(), unloaded);  // not before the zoom-out ends
    h.Advance(0.3);
    ASSERT_EQ(m.Unloaded().size(), unloaded + (c.unloads ? 1 : 0));
    // The list may still be empty on the desktop rounds, and back() on an empty vector is
    // undefined.
    if (c.unloads) {
      EXPECT_EQ(m.Unloaded().back(), "zz_box");
    }
    EXPECT_EQ(m.ReleaseCount(), releases + (c.unloads ? 1 : 0));
  }
}

TEST_F(CloseUps, DefineMakesAnEmptyTableAndRedefiningEmptiesIt) {
  game::CloseUp* box = sub->Find("zz_box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->name, "zz_box");
  box->ops["Reset"] = [](const Value&) { return Value(); };
  game::CloseUp& again = sub->Define("zz_box");
  // The same object is emptied in place, so a reference taken earlier stays valid but loses its
  // callbacks and operations; code that redefines a close-up must set them again.
  EXPECT_EQ(&again, box);  // rooms may keep the reference
  EXPECT_EQ(again.name, "zz_box");
  EXPECT_FALSE(again.Has("Reset"));
  EXPECT_FALSE(again.PreOpen);
  EXPECT_EQ(sub->Find("zz_none"), nullptr);
}

}  // namespace
