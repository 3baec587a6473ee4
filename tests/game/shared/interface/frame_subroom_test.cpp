// The close-up frame with the game's skin, around the test chapter's
// close-up opened and closed through the shell: it zooms with the close-up,
// takes clicks only once open, sends the close message from its button and
// its four fields (the button with its click sound), can be blocked, and is
// sized to the picture with the game's corner and border sizes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/interface/int_frame_subroom_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/interface/int_frame_subroom.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"
#include "platform/cursors.h"
#include "platform/input.h"

namespace {

using game::int_frame_subroom;
using plat::Value;

constexpr double kFrame = 1.0 / 60;
constexpr std::string_view kRoot = "int_frame_subroom";
constexpr std::string_view kGrid = "grd_int_frame_subroom";
constexpr std::string_view kClick = "Event_FrameSubroom_Click";

// The gameplay core with a stand-in for its PlayAudio, which a later part of
// the game brings.
class CoreWithAudio : public game::common_impl {
 public:
  explicit CoreWithAudio(plat::Platform& p) : common_impl(p) {
    Op("PlayAudio", [this](const Value& a) {
      sounds.push_back(a);
      return Value();
    });
  }
  std::vector<Value> sounds;
};

class Frame : public ::testing::Test {
 protected:
  void SetUp() override {
    H().Register<CoreWithAudio>(std::string(game::common_impl::kPath), "common_impl");
    H().Start("testchapter");
    H().Advance(1);
    f_.Run([&] { M().WidgetAdd(game::InterfaceWidget_FrameSubroom, 0); });
    ASSERT_NE(core(), nullptr);
    H().ClearMessages();
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  int_frame_subroom* core() { return f_.P().modules().Get<int_frame_subroom>("int_frame_subroom"); }
  CoreWithAudio& Core() { return *f_.P().modules().Get<CoreWithAudio>("common_impl"); }
  bool RootInput() { return f_.P().input().TakesInput(kRoot); }
  std::size_t CloseMessages() { return H().MessagesNamed(kClick).size(); }
  std::string Cursor() { return f_.P().cursors().CurrentName(); }
  // A player's click at a point of the game field.
  void ClickAt(plat::Point field) {
    f_.Run([&] {
      f_.P().input().PointerDown(field);
      f_.P().input().PointerUp(field);
    });
  }
  // Opens the test chapter's box close-up by its gate at (300, 200).
  void OpenBox() { ASSERT_TRUE(H().Click("gzz_hall_box")); }
  void CloseBox() {
    f_.Run([&] { f_.Common().CloseSubRoom(); });
  }
  // The grid's drawn size, from its mesh corners.
  plat::Point GridSize() {
    const plat::Object* g = S().Find(kGrid);
    if (!g || g->mesh.size() != 32) return {};
    return {g->mesh[6] - g->mesh[0], g->mesh[31] - g->mesh[1]};
  }

  testchapter::Fixture f_;
};

TEST_F(Frame, ZoomsOutWithTheCloseUpAndTakesClicksOnlyOnceOpen) {
  EXPECT_FALSE(S().Visible(kRoot));
  EXPECT_EQ(S().ParentName(kRoot), M().originhub);
  EXPECT_DOUBLE_EQ(S().Get(kRoot, plat::Prop::Z), 0);
  EXPECT_EQ(S().ParentName("int_frame_subroom_impl"), kRoot);

  OpenBox();
  ASSERT_EQ(f_.Common().GetCurrentSubRoom(), "zz_box");
  EXPECT_TRUE(S().Visible(kRoot));
  EXPECT_TRUE(S().Active(kRoot));
  EXPECT_FALSE(RootInput());
  // Sized to the close-up's 600 by 400 picture, plus the border.
  EXPECT_EQ(GridSize(), (plat::Point{610, 410}));
  EXPECT_DOUBLE_EQ(S().Get("obj_int_frame_subroom_top", plat::Prop::Y), -200);
  EXPECT_DOUBLE_EQ(S().Get("obj_int_frame_subroom_right", plat::Prop::X), 300);

  H().Advance(0.25);
  // Where and as large as the close-up, mid-zoom.
  const plat::Point frame = S().ToField(kRoot), box = S().ToField("zz_box");
  EXPECT_NEAR(frame.x, box.x, 1e-9);
  EXPECT_NEAR(frame.y, box.y, 1e-9);
  EXPECT_GT(S().Get(kRoot, plat::Prop::ScaleX), 0);
  EXPECT_LT(S().Get(kRoot, plat::Prop::ScaleX), 1);
  EXPECT_DOUBLE_EQ(S().Get(kRoot, plat::Prop::ScaleX), S().Get("zz_box", plat::Prop::ScaleX));
  EXPECT_DOUBLE_EQ(S().Get(kRoot, plat::Prop::Alpha), S().Get("zz_box", plat::Prop::Alpha));
  EXPECT_FALSE(H().Click("obj_int_frame_subroom_top")) << "no click during the opening zoom";
  EXPECT_EQ(CloseMessages(), 0u);

  H().Advance(0.25 + kFrame);
  EXPECT_EQ(S().ToField(kRoot), (plat::Point{480, 320}));
  EXPECT_DOUBLE_EQ(S().Get(kRoot, plat::Prop::ScaleX), 1);
  EXPECT_DOUBLE_EQ(S().Get(kRoot, plat::Prop::Alpha), 1);
  EXPECT_TRUE(RootInput());

  // Just outside each edge of the picture (480 +- 300, 320 +- 200) a click
  // lands on that edge's field and closes; inside, the close-up's own
  // objects take it.
  const std::vector<std::pair<plat::Point, std::string>> around = {
      {{480, 90}, "obj_int_frame_subroom_top"},
      {{480, 550}, "obj_int_frame_subroom_bot"},
      {{150, 320}, "obj_int_frame_subroom_left"},
      {{810, 320}, "obj_int_frame_subroom_right"},
  };
  for (const auto& [at, field] : around) {
    EXPECT_EQ(f_.P().input().HitTest(at), field);
    const std::size_t before = CloseMessages();
    ClickAt(at);
    EXPECT_EQ(CloseMessages(), before + 1) << field;
    // The shell's handler closes the close-up; open it again for the next edge.
    EXPECT_EQ(f_.Common().GetCurrentSubRoom(), "") << field;
    H().Advance(0.5 + kFrame);
    OpenBox();
    H().Advance(0.5 + kFrame);
  }
  EXPECT_EQ(H().MessagesNamed(kClick).front(), Value::object());
  EXPECT_EQ(f_.P().input().HitTest({520, 340}), "obj_box_key");
  EXPECT_TRUE(Core().sounds.empty()) << "the fields close without a sound";
}

TEST_F(Frame, ClosingShrinksItWithTheCloseUpWithoutInput) {
  OpenBox();
  H().Advance(0.5 + kFrame);
  CloseBox();
  EXPECT_FALSE(RootInput());
  EXPECT_FALSE(H().Click("obj_int_frame_subroom_button"));
  H().Advance(0.25);
  EXPECT_TRUE(S().Visible(kRoot));
  EXPECT_EQ(S().ToField(kRoot), S().ToField("zz_box"));
  EXPECT_DOUBLE_EQ(S().Get(kRoot, plat::Prop::ScaleX), S().Get("zz_box", plat::Prop::ScaleX));
  H().Advance(0.25 + kFrame);
  EXPECT_FALSE(S().Visible(kRoot));
  EXPECT_FALSE(S().Active(kRoot));
  EXPECT_EQ(S().ToField(kRoot), (plat::Point{300, 200})) << "back in the click point";
  EXPECT_EQ(CloseMessages(), 0u);

  // Opened again, it is open and clickable again.
  OpenBox();
  H().Advance(0.5 + kFrame);
  EXPECT_TRUE(S().Visible(kRoot));
  EXPECT_TRUE(H().Click("obj_int_frame_subroom_bot"));
  EXPECT_EQ(CloseMessages(), 1u);
}

TEST_F(Frame, CloseButtonClicksAndBlockingSilencesEveryControl) {
  OpenBox();
  H().Advance(0.5 + kFrame);
  const Value click_sound = Value::array({"snd", "assets/levels/common/audio/aud_menu_clk"});

  ASSERT_TRUE(H().Click("obj_int_frame_subroom_button"));
  EXPECT_EQ(CloseMessages(), 1u);
  ASSERT_EQ(Core().sounds.size(), 1u);
  EXPECT_EQ(Core().sounds[0], click_sound);
  // The shell's handler closed it: open it again.
  EXPECT_EQ(f_.Common().GetCurrentSubRoom(), "");
  H().Advance(0.5 + kFrame);
  OpenBox();
  H().Advance(0.5 + kFrame);

  f_.Run([&] { M().BlockSubroomClose(true); });
  ASSERT_TRUE(H().Click("obj_int_frame_subroom_button"));
  ASSERT_TRUE(H().Click("obj_int_frame_subroom_left"));
  EXPECT_EQ(CloseMessages(), 1u) << "blocked: nothing is sent";
  EXPECT_EQ(Core().sounds.size(), 2u) << "the button still clicks";

  f_.Run([&] { M().BlockSubroomClose(false); });
  ASSERT_TRUE(H().Click("obj_int_frame_subroom_left"));
  EXPECT_EQ(CloseMessages(), 2u);
  EXPECT_EQ(Core().sounds.size(), 2u);
}

TEST_F(Frame, HoverGlowsAndCursors) {
  OpenBox();
  H().Advance(0.5 + kFrame);
  const std::string glow = "spr_int_frame_subroom_button_focus";

  ASSERT_TRUE(H().Enter("obj_int_frame_subroom_button"));
  EXPECT_EQ(Cursor(), "CURSOR_HAND");
  H().Advance(0.3 + kFrame);
  EXPECT_DOUBLE_EQ(S().Get(glow, plat::Prop::Alpha), 1);
  ASSERT_TRUE(H().Leave("obj_int_frame_subroom_button"));
  EXPECT_EQ(Cursor(), "CURSOR_DEFAULT");
  H().Advance(0.3 + kFrame);
  EXPECT_DOUBLE_EQ(S().Get(glow, plat::Prop::Alpha), 0);

  ASSERT_TRUE(H().Enter("obj_int_frame_subroom_top"));
  EXPECT_EQ(Cursor(), "CURSOR_DOWN");
  ASSERT_TRUE(H().Leave("obj_int_frame_subroom_top"));
  EXPECT_EQ(Cursor(), "CURSOR_DEFAULT");

  // An edge gate, as a scrolling close-up switches it on: the scene data's
  // hover binding glows it with the gate's own cursor.
  const std::string gate = "obj_int_frame_subroom_frame_gate_right";
  S().SetActive(gate, true);
  S().SetVisible(gate, true);
  S().SetInput(gate, true);
  ASSERT_TRUE(H().Enter(gate));
  EXPECT_EQ(Cursor(), "CURSOR_RIGHT");
  H().Advance(0.3 + kFrame);
  EXPECT_DOUBLE_EQ(S().Get("spr_int_frame_subroom_frame_gate_right_focus", plat::Prop::Alpha), 1);
  ASSERT_TRUE(H().Leave(gate));
  EXPECT_EQ(Cursor(), "CURSOR_DEFAULT");
}

TEST_F(Frame, SizedToThePictureWithTheGameBorderAndNeverSmallerThanItsCorners) {
  struct Case {
    double w, h;
    plat::Point grid;
  };
  // Corners 118 by 123 and middle pieces 4: at least 240 by 250.
  for (const Case& c : {Case{400, 300, {410, 310}}, Case{500, 300, {510, 310}}, Case{100, 100, {240, 250}}}) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    f_.Run([&] { M().ConstructFrameSubroom(c.w, c.h); });
    EXPECT_DOUBLE_EQ(S().Get("obj_int_frame_subroom_top", plat::Prop::Y), -c.h / 2);
    EXPECT_DOUBLE_EQ(S().Get("obj_int_frame_subroom_bot", plat::Prop::Y), c.h / 2);
    EXPECT_DOUBLE_EQ(S().Get("obj_int_frame_subroom_left", plat::Prop::X), -c.w / 2);
    EXPECT_DOUBLE_EQ(S().Get("obj_int_frame_subroom_right", plat::Prop::X), c.w / 2);
    for (const char* field : {"obj_int_frame_subroom_top", "obj_int_frame_subroom_bot"}) {
      const auto r = S().GetInputRect(field);
      ASSERT_TRUE(r);
      EXPECT_DOUBLE_EQ(r->x, -c.w / 2);
      EXPECT_DOUBLE_EQ(r->w, c.w);
    }
    EXPECT_EQ(GridSize(), c.grid);
    EXPECT_EQ(S().GetInputRect(kGrid), (plat::Rect{-c.grid.x / 2, -c.grid.y / 2, c.grid.x, c.grid.y}));
  }
  // The frame never takes a click meant for the close-up beneath it.
  EXPECT_FALSE(S().InputOn(kGrid));
}

// The scroll buttons sit inside the picture, over their gates: a close-up
// that reaches down to the inventory bar (or up to the caption) keeps them
// where the pointer can reach them.
TEST_F(Frame, ScrollButtonsLieInsideThePictureOverTheirGates) {
  for (const plat::Point size : {plat::Point{512, 512}, plat::Point{700, 512}, plat::Point{512, 600}}) {
    SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
    f_.Run([&] { M().ConstructFrameSubroom(size.x, size.y); });
    const plat::Rect picture{-size.x / 2, -size.y / 2, size.x, size.y};
    for (const char* side : {"top", "down", "left", "right"}) {
      SCOPED_TRACE(side);
      const std::string button = std::string("obj_int_frame_subroom_frame_button_") + side;
      const plat::Point at = S().ToFrameOf(button, std::string(kRoot));
      const plat::Rect r = S().GetInputRect(button).value_or(plat::Rect{});
      EXPECT_GE(at.x + r.x, picture.x);
      EXPECT_LE(at.x + r.x + r.w, picture.x + picture.w);
      EXPECT_GE(at.y + r.y, picture.y);
      EXPECT_LE(at.y + r.y + r.h, picture.y + picture.h);
    }
    for (const char* side : {"top", "bot", "left", "right"}) {
      const std::string gate = std::string("obj_int_frame_subroom_frame_gate_") + side;
      const std::string button =
          std::string("obj_int_frame_subroom_frame_button_") + (std::string(side) == "bot" ? "down" : side);
      EXPECT_GT(S().Get(button, plat::Prop::Z), S().Get(gate, plat::Prop::Z)) << side;
    }
  }
}

}  // namespace
