// The widget manager in the test chapter: its start-up, the z orders of the
// chapters' add order, skins and their wide-screen placement, frames,
// visibility and input of the interface, the shown-interface list.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/shared/interface/interface.h"
#include "game/shared/interface/widget.h"
#include "game/testchapter/testchapter.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "probe.h"

namespace {

using game::interface;
using plat::Prop;
using plat::Value;

// Widget roots hang under this inner layer, while int_top sits directly under the outer one.
// Switching input off on the inner layer therefore leaves int_top reachable.
constexpr std::string_view kInternal = "layer_interface_internal";
constexpr std::string_view kLayer = "layer_interface";

// A skin whose placement values and frame constants a test sets before it loads.
struct SkinSetup {
  // With 0 the skin keeps the x of its scene data and position is ignored. With 1 or -1 it goes to
  // position plus or minus the wide-screen offset.
  int direction = 0;
  double position = 0;
  game::GridConstants grid;
  double anim_time = 0.3;
};
// A skin is built by the module loader with nothing but the platform, so a test hands over its
// values through this function-local static. It outlives a test, which is why the fixture's SetUp
// puts the defaults back.
SkinSetup& Skins() {
  static SkinSetup s;
  return s;
}
// Counts WideScreenUpdate calls of all skins together, so a test that checks it should load a
// single skin.
int& OwnUpdates() {
  static int n = 0;
  return n;
}

class Skin : public game::WidgetImpl {
 public:
  // The placement and grid values are copied once, here. Changing Skins() afterwards does not
  // reach a skin already built; the test has to load the module again. The animation time is
  // different: it is read at each fade.
  explicit Skin(plat::Platform& p) : WidgetImpl(p) {
    DIRECTION = Skins().direction;
    POSITION = Skins().position;
    grid = Skins().grid;
  }
  void Init() override { probe::Log().push_back(Name() + ".Init"); }
  void WideScreenUpdate() override { ++OwnUpdates(); }
  void ShowAnim(std::string_view id) override { Fade(1, id); }
  void HideAnim(std::string_view id) override { Fade(0, id); }

 private:
  void Fade(double to, std::string_view id) {
    // The end of the fade is reported to the core, whose name is the skin's without its last five
    // characters: int_button_info_impl reports to int_button_info. A skin used with Fade must
    // therefore have a name ending in "_impl".
    const std::string core = Name().substr(0, Name().size() - 5);  // without "_impl"
    plat_.anim().To(Name(), plat::Channel::Alpha, {to}, Skins().anim_time, 0, ReportTo(core, std::string(id)));
  }
};

// A core that keeps to the contract: skin first, then its root, then the
// textures-changed notice. `skin_module` names another skin module to load.
std::string& SkinModule() {
  static std::string m;
  return m;
}
// Show and Hide go through the standard paths of WidgetCore, which run the skin's ShowAnim and
// HideAnim. The skin's fade then comes back through EventAnimEnd with the same id, "show" or
// "hide".
class Core : public game::WidgetCore {
 public:
  using WidgetCore::WidgetCore;
  void Init(int pos_z) override {
    LoadImplementation({}, SkinModule());
    AttachRoot(pos_z);
    SubscribeTexturesChanged();
  }
  void EventAnimEnd(std::string_view id) override {
    probe::Log().push_back(Name() + ".EventAnimEnd " + std::string(id));
    // This call finishes the change: after "show" the root takes input again, after "hide" it
    // becomes invisible and inactive. Without it a shown widget would stay without input.
    StandardEventAnimEnd(id);
  }
  void Show() { StandardShow(); }
  void Hide() override { StandardHide(); }
};

// Tests call Boot, then register modules and write assets, then Start, and add widgets last. A
// test that needs nothing registered beforehand can call Start alone.
class Manager : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log, the skin values, the update count and the skin module name are statics shared by
    // all tests in the program, so each test begins by resetting them.
    probe::Clear();
    Skins() = SkinSetup{};
    OwnUpdates() = 0;
    SkinModule().clear();
  }
  void Boot(plat::Device d = {}) {
    testchapter::Options o;
    o.device = d;
    f_.emplace(o);
  }
  void Start() {
    // Boots with the default device if the test has not done so. A second Boot here would replace
    // the platform and lose the modules already registered.
    if (!f_) Boot();
    f_->Run([&] { f_->H().Start("testchapter"); });
  }
  plat::Platform& P() { return f_->P(); }
  plat::Scene& S() { return f_->P().scene(); }
  interface& M() { return *P().modules().Get<interface>("interface"); }
  // The core `name` with a root object and its skin "<name>_impl".
  void Widget(std::string_view name, double skin_x = 0) {
    // Needs Boot first, since the assets and modules go into the fixture's harness. For
    // int_button_info it writes shared/interface/int_button_info.json and
    // interface/int_button_info_impl.json, each with one object named like its module, and
    // registers Core and Skin to match.
    hoatest::Harness& h = f_->H();
    const std::string n(name);
    h.WriteAsset("shared/interface/" + n + ".json", Value{{"objects", {{{"name", n}}}}});
    h.WriteAsset("interface/" + n + "_impl.json", Value{{"objects", {{{"name", n + "_impl"}, {"x", skin_x}}}}});
    h.Register<Core>(std::string(interface::kCoreDir) + n, n);
    h.Register<Skin>(std::string(interface::kSkinDir) + n + "_impl", n + "_impl");
  }
  int InitZ(std::string_view core) {
    // The dot and the trailing space make the match exact: "int_dialog.Init " does not match a
    // line of int_dialog_ho, nor an Init line without a z. From "int_dialog.Init 19" the rest, 19,
    // is returned; the first matching line wins.
    const std::string head = std::string(core) + ".Init ";
    for (const auto& l : probe::Log())
      if (l.rfind(head, 0) == 0) return std::stoi(l.substr(head.size()));
    // No test here expects a negative z, so -1 can stand for a core whose Init was not logged.
    return -1;
  }

  std::optional<testchapter::Fixture> f_;
};

TEST_F(Manager, InitHangsTheTopObjectAndTheGameInterfaceHangsItsCoverInside) {
  Start();
  EXPECT_EQ(S().ParentName("int_top"), kLayer);
  EXPECT_EQ(S().Get("int_top", Prop::Z), 665);
  EXPECT_EQ(S().ParentName("obj_int_top_lock"), "int_top");
  EXPECT_EQ(S().Get("obj_int_top_lock", Prop::Z), 1000);
  // The cover is 5000 by 5000 units, so if it took input from the start it could catch clicks
  // meant for what lies below it.
  EXPECT_FALSE(S().InputOn("obj_int_top_lock"));
  EXPECT_EQ(S().GetInputRect("obj_int_top_lock"), (plat::Rect{-171, 0, 5000, 5000}));

  EXPECT_EQ(M().WidgetName(game::InterfaceWidget_Inventory), "int_inventory");
  EXPECT_EQ(M().WidgetName(game::InterfaceWidget_Pause), "int_pause");
  // These identifiers have no module name in a fresh table. Some get one later through a call of
  // their own, as ButtonLockAdd does for the button lock in the next test.
  for (std::string_view none : {game::InterfaceWidget_Top, game::InterfaceWidget_Transporter,
                                game::InterfaceWidget_Custom, game::InterfaceWidget_BtnLock,
                                game::InterfaceWidget_ComplexInv, game::InterfaceWidget_PanelNotification})
    EXPECT_EQ(M().WidgetName(none), "") << none;
}

TEST_F(Manager, EveryStartBeginsAFreshTableAndCount) {
  Start();
  M().ButtonLockAdd();
  M().WidgetAdd(game::InterfaceWidget_Popup, 250);
  ASSERT_EQ(M().WidgetCount(), 2);
  ASSERT_EQ(M().WidgetName(game::InterfaceWidget_BtnLock), "int_button_lock");
  // The level switch runs the start script again on the same platform, so what the first start
  // left in the manager would show up below: a count of 2 and the entry for the button lock.
  f_->Run([&] { P().LevelSwitch("common.Start('testchapter');"); });
  EXPECT_EQ(M().WidgetCount(), 0);
  EXPECT_EQ(M().WidgetName(game::InterfaceWidget_BtnLock), "");
  EXPECT_TRUE(S().Exists("obj_int_top_lock"));
}

// The story chapters' order: the plain dialog takes the running count (19),
// the window stack 664, a custom widget without z 0; a z of 0 counts too.
TEST_F(Manager, TheStoryChaptersAddOrderGivesTheZOrders) {
  Boot();
  for (std::string_view core :
       {"int_pause", "int_button_menu", "int_button_guide", "int_button_hint", "int_button_skip", "int_button_info",
        "int_button_reset", "int_frame_subroom", "int_taskheader", "int_inventory", "int_taskpanel", "int_effects",
        "int_button_map", "int_dialog_ho", "int_button_lock", "int_itempanel", "int_popup", "int_blackbartext",
        "int_dialog", "int_dialog_video", "int_window", "int_tutorial", "int_map", "int_panel_notification",
        "int_complex_inv", "int_strategy_guide"})
    probe::Stand(P(), core);
  // The path is the one given to WidgetAdd further down, but the module name stays int_taskpanel.
  // Log lines and lookups by name therefore work as they do for the framework's own path.
  f_->H().Register<probe::Probe>("assets/interface/int_taskpanel", "int_taskpanel");
  f_->H().Register<probe::Probe>("assets/interface/int_itempanel", "int_itempanel");
  Start();
  using namespace game;
  interface& m = M();
  m.WidgetAdd(InterfaceWidget_Pause, 1800);
  m.WidgetAdd(InterfaceWidget_BtnMenu, 10);
  m.WidgetAdd(InterfaceWidget_BtnGuide, 6);
  m.WidgetAdd(InterfaceWidget_BtnHint, 4);
  m.WidgetAdd(InterfaceWidget_BtnSkip, 5);
  m.WidgetAdd(InterfaceWidget_BtnInfo, 6);
  m.WidgetAdd(InterfaceWidget_BtnReset, 7);
  m.WidgetAdd(InterfaceWidget_FrameSubroom, 0);
  m.WidgetAdd(InterfaceWidget_TaskHeader, 1);
  m.WidgetAdd(InterfaceWidget_Inventory, 2);
  m.WidgetAdd(InterfaceWidget_TaskPanel, 3, "assets/interface/int_taskpanel");
  m.WidgetAdd(InterfaceWidget_Effects, 50);
  m.WidgetAdd(InterfaceWidget_BtnMap, 4);
  m.WidgetAdd(InterfaceWidget_DialogHo, 260);
  m.ButtonLockAdd();
  m.WidgetAdd(InterfaceWidget_ItemPanel, 3, "assets/interface/int_itempanel");
  m.WidgetAdd(InterfaceWidget_Popup, 250);
  m.WidgetAdd(InterfaceWidget_BlackBarText, 1500);
  m.WidgetAdd(InterfaceWidget_Dialog);
  m.WidgetAdd(InterfaceWidget_DialogVideo, 300);
  m.WidgetAdd(InterfaceWidget_Window);
  m.WidgetAdd(InterfaceWidget_Tutorial, 310);
  m.WidgetAdd(InterfaceWidget_Map, 200);
  m.PanelNotificationAdd();
  m.ComplexInvAdd();
  m.WidgetAdd(InterfaceWidget_StrategyGuide);

  EXPECT_EQ(InitZ("int_pause"), 1800);
  EXPECT_EQ(InitZ("int_frame_subroom"), 0);
  EXPECT_EQ(InitZ("int_taskpanel"), 3);
  // The lock button gets z 0 and still counts as the fifteenth widget, which the dialog's z below
  // depends on.
  EXPECT_EQ(InitZ("int_button_lock"), 0);
  // The dialog is the nineteenth add, so the count already includes the widget being added. In the
  // same way the strategy guide, added last, gets 26, equal to the final count.
  EXPECT_EQ(InitZ("int_dialog"), 19);
  // One below int_top's z of 665, so the window stack lies above the other widgets of the inner
  // layer except those with an explicit higher z, such as the pause at 1800.
  EXPECT_EQ(InitZ("int_window"), 664);
  EXPECT_EQ(InitZ("int_panel_notification"), 0);
  EXPECT_EQ(InitZ("int_complex_inv"), 0);
  EXPECT_EQ(InitZ("int_strategy_guide"), 26);
  EXPECT_EQ(m.WidgetCount(), 26);
  // The game's copies publish themselves under the framework's names.
  EXPECT_TRUE(m.IsWidgetLoaded(InterfaceWidget_ItemPanel));
}

TEST_F(Manager, AnIdentifierWithoutModuleAddsNothingButTheCustomAddEntersIt) {
  Start();
  EXPECT_EQ(M().WidgetAdd(game::InterfaceWidget_Top), nullptr);
  EXPECT_EQ(M().WidgetAdd("InterfaceWidget_Nothing"), nullptr);
  // A failed add does not raise the count. If it did, the widgets that take their z from the count
  // would all move up by one.
  EXPECT_EQ(M().WidgetCount(), 0);
  M().CustomWidgetAdd(game::InterfaceWidget_Bonus, "assets/interface/int_bonus", "int_bonus");
  EXPECT_EQ(M().WidgetName(game::InterfaceWidget_Bonus), "int_bonus");
  EXPECT_EQ(M().WidgetCount(), 1);  // counted although its module is not built
}

// One case: the device's width, the skin's two placement values, the x in its scene data and the x
// expected after loading.
struct Placement {
  bool wide;
  int direction;
  double position;
  double skin_x;
  double expected_x;
};

class WideScreen : public Manager, public ::testing::WithParamInterface<Placement> {};

TEST_P(WideScreen, ASkinStandsAtItsPositionPlusDirectionTimesTheOffset) {
  const Placement c = GetParam();
  plat::Device d;
  d.wide_screen = c.wide;
  Boot(d);
  // Set before WidgetAdd, because the skin copies these values when it is built.
  Skins().direction = c.direction;
  Skins().position = c.position;
  Widget("int_button_info", c.skin_x);
  Start();
  M().WidgetAdd(game::InterfaceWidget_BtnInfo, 6);

  EXPECT_EQ(S().ParentName("int_button_info"), kInternal);
  EXPECT_EQ(S().Get("int_button_info", Prop::Z), 6);
  EXPECT_EQ(S().ParentName("int_button_info_impl"), "int_button_info");
  // The skin does log its Init, but probe::Of leaves that line out, so an empty list means nothing
  // else was logged for it.
  EXPECT_EQ(probe::Of("int_button_info_impl"), std::vector<std::string>{});  // Init only
  EXPECT_EQ(S().Get("int_button_info_impl", Prop::X), c.expected_x);
  // The skin's own hook runs once on loading, even for direction 0, where the manager leaves x
  // alone.
  EXPECT_EQ(OwnUpdates(), 1);  // whatever the direction

  // The textures-changed notice places it again for the new width.
  P().device().wide_screen = !c.wide;
  P().bus().Send(plat::msg::kTexturesChanged);
  // The device was just flipped, so a case that began wide now has offset 0. Position 956 with
  // direction 1 goes from 956 to 1127 when the screen becomes wide, and from 1127 back to 956 the
  // other way.
  const double offset = c.wide ? 0 : 171;
  EXPECT_EQ(S().Get("int_button_info_impl", Prop::X),
            c.direction == 0 ? c.skin_x : c.position + c.direction * offset);
  EXPECT_EQ(OwnUpdates(), 2);
}

// The third case shows that the scene's x of 50 is replaced: 0 - 171 = -171. The last shows the
// opposite for direction 0: x stays 300 and the position of 965 has no effect.
INSTANTIATE_TEST_SUITE_P(Manager, WideScreen,
                         ::testing::Values(Placement{false, 1, 956, 0, 956}, Placement{true, 1, 956, 0, 1127},
                                           Placement{true, -1, 0, 50, -171}, Placement{false, -1, 0, 50, 0},
                                           Placement{true, 0, 965, 300, 300}));

TEST_F(Manager, ASkinLoadedUnderAnotherModuleNameIsStartedByItsPublicName) {
  Boot();
  Widget("int_probe");
  // Widget has also registered a skin at the usual path. This name sends the core to the other
  // module, and the single Init line in the log shows that only one of the two was started.
  SkinModule() = "int_probe_header_impl";
  f_->H().Register<Skin>("assets/interface/int_probe_header_impl", "int_probe_impl");
  f_->H().WriteAsset("interface/int_probe_header_impl.json", Value{{"objects", {{{"name", "int_probe_impl"}}}}});
  Start();
  M().CustomWidgetAdd("InterfaceWidget_Probe", "assets/shared/interface/int_probe", "int_probe", 5);
  EXPECT_EQ(P().modules().Find("int_probe_impl")->Path(), "assets/interface/int_probe_header_impl");
  EXPECT_EQ(probe::Log(), std::vector<std::string>{"int_probe_impl.Init"});
  EXPECT_EQ(S().ParentName("int_probe_impl"), "int_probe");
}

TEST_F(Manager, AWidgetTakesNoInputWhileItAnimates) {
  Boot();
  Widget("int_button_info");
  Start();
  // The cast holds because Widget registered Core under this module name.
  auto* core = static_cast<Core*>(M().WidgetAdd(game::InterfaceWidget_BtnInfo, 6));
  plat::Scene& s = S();
  // The widget starts fully hidden, so that each state seen after Show was set by Show or by the
  // end of its fade.
  s.SetInput("int_button_info", false);
  s.SetVisible("int_button_info", false);
  s.SetActive("int_button_info", false);

  core->Show();
  EXPECT_TRUE(s.Visible("int_button_info"));
  EXPECT_TRUE(s.Active("int_button_info"));
  EXPECT_FALSE(s.InputOn("int_button_info"));
  // The fade lasts 0.3 seconds: at 0.2 input is still off, at 0.35 the end has been reported and
  // input is on.
  P().Advance(0.2);
  EXPECT_FALSE(s.InputOn("int_button_info"));
  P().Advance(0.15);
  EXPECT_TRUE(s.InputOn("int_button_info"));

  core->Hide();
  // Hiding takes the input away at once, but the root stays visible until the fade has ended.
  EXPECT_FALSE(s.InputOn("int_button_info"));
  EXPECT_TRUE(s.Visible("int_button_info"));
  P().Advance(0.35);
  EXPECT_FALSE(s.Visible("int_button_info"));
  EXPECT_FALSE(s.Active("int_button_info"));
  EXPECT_EQ(probe::Of("int_button_info"),
            (std::vector<std::string>{"int_button_info.EventAnimEnd show", "int_button_info.EventAnimEnd hide"}));
}

TEST_F(Manager, RemovingAWidgetDestroysItAndKeepsItsIdentifier) {
  Boot();
  probe::Stand(P(), "int_popup");
  Start();
  // The root and a child sprite are made by hand to check that removal takes the whole subtree,
  // not just the root.
  S().Create("int_popup", plat::Kind::Object, kInternal);
  S().Create("spr_int_popup_back", plat::Kind::Sprite, "int_popup");
  M().WidgetAdd(game::InterfaceWidget_Popup, 250);
  M().WidgetRemove(game::InterfaceWidget_Popup);
  EXPECT_EQ(probe::Of("int_popup"), std::vector<std::string>{"int_popup.Destroy"});
  EXPECT_FALSE(S().Exists("int_popup"));
  EXPECT_FALSE(S().Exists("spr_int_popup_back"));
  EXPECT_FALSE(M().IsWidgetLoaded(game::InterfaceWidget_Popup));
  M().PopupHide();  // reaches nothing now
  // Still the one Destroy entry, so PopupHide did not call the removed module.
  EXPECT_EQ(probe::Of("int_popup").size(), 1u);
  M().WidgetAdd(game::InterfaceWidget_Popup, 250);
  EXPECT_TRUE(M().IsWidgetLoaded(game::InterfaceWidget_Popup));
}

TEST_F(Manager, FrameGridKeepsItsCornersAndCentresTheInputAndAnchors) {
  Start();
  plat::Scene& s = S();
  s.Create("grd_test", plat::Kind::Mesh, kLayer);
  for (const char* a : {"mid", "top", "bot", "lft", "rgt", "lft_top", "rgt_top", "lft_bot", "rgt_bot"})
    s.Create(std::string("pnt_test_") + a, plat::Kind::Object, "grd_test");

  // 301 wide stays 301 (least 172); 50 high is raised to 2 x 60 + 4.
  M().FrameGridSet("test", {301, 50, 84, 60, 4, 4});
  // A reference to the object's own mesh, so the checks after the second FrameGridSet read the new
  // corners.
  const std::vector<double>& mesh = s.Find("grd_test")->mesh;
  ASSERT_EQ(mesh.size(), 32u);
  // Half of 301 is 150.5, and the mesh columns drop the fraction: 150, then 150 - 84 = 66 for the
  // inner ones. The input rectangle and the anchors keep 150.5.
  const double cols[] = {-150, -66, 66, 150};
  const double rows[] = {-62, -2, 2, 62};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      // The mesh holds sixteen points row by row, x before y, so point (r, c) starts at 2 * (4 * r
      // + c).
      EXPECT_EQ(mesh[2 * (4 * r + c)], cols[c]) << r << "," << c;
      EXPECT_EQ(mesh[2 * (4 * r + c) + 1], rows[r]) << r << "," << c;
    }
  EXPECT_EQ(s.GetInputRect("grd_test"), (plat::Rect{-150.5, -62, 301, 124}));
  EXPECT_EQ(s.GetPos("pnt_test_mid"), (plat::Point{0, 0}));
  EXPECT_EQ(s.GetPos("pnt_test_lft_top"), (plat::Point{-150.5, -62}));
  EXPECT_EQ(s.GetPos("pnt_test_rgt_bot"), (plat::Point{150.5, 62}));
  EXPECT_EQ(s.GetPos("pnt_test_top"), (plat::Point{0, -62}));
  EXPECT_EQ(s.GetPos("pnt_test_rgt"), (plat::Point{150.5, 0}));

  // Too narrow: the corners and the middle piece are the least.
  M().FrameGridSet("test", {100, 200, 84, 60, 4, 4});
  // A width of 100 is raised to 2 x 84 + 4 = 172, which puts the outer column at -86 and the inner
  // one at -86 + 84 = -2. The height of 200 is above its least and stays.
  EXPECT_EQ(mesh[0], -86);
  EXPECT_EQ(mesh[2], -2);
  EXPECT_EQ(s.GetInputRect("grd_test"), (plat::Rect{-86, -100, 172, 200}));
}

struct GridCase {
  const char* what;
  game::GridConstants grid;
  double w, h;
  game::Size2 expected;
};

// Each side is worked out alone: a fixed size wins outright; otherwise the border is added to the
// content and the sum is held between minimum and maximum.
TEST_F(Manager, FrameSizeForAContentSize) {
  Boot();
  f_->H().Register<Skin>("assets/interface/int_tutorial_impl", "int_tutorial_impl");
  Start();
  // The width is fixed at 500. For the height, 50 + 20 = 70 is raised to 100, while 95 + 20 = 115
  // stands.
  game::GridConstants tutorial;
  tutorial.FIXED_W = 500;
  tutorial.BORDER_H = 20;
  tutorial.MIN_H = 100;
  // A fixed width of 0 does not make the frame 0 wide: 100 + 20 gives 120, and 400 + 20 = 420 is
  // cut to 300. A maximum height of 0 sets no limit, so 900 stays.
  game::GridConstants zero_is_unset;
  zero_is_unset.FIXED_W = 0;
  zero_is_unset.MIN_W = 0;
  zero_is_unset.BORDER_W = 20;
  zero_is_unset.MAX_W = 300;
  zero_is_unset.MAX_H = 0;
  game::GridConstants fixed_no_border;
  fixed_no_border.FIXED_W = 500;
  fixed_no_border.BORDER_W = 60;
  fixed_no_border.FIXED_H = 300;
  fixed_no_border.MIN_H = 400;
  const GridCase cases[] = {
      {"tutorial, short text", tutorial, 320, 50, {500, 100}},
      {"tutorial, taller text", tutorial, 320, 95, {500, 115}},
      {"zero is unset, border added", zero_is_unset, 100, 70, {120, 70}},
      {"maximum caps", zero_is_unset, 400, 900, {300, 900}},
      {"fixed wins over border and minimum", fixed_no_border, 10, 10, {500, 300}},
  };
  for (const GridCase& c : cases) {
    Skins().grid = c.grid;
    // Loading again builds a new skin, which is what picks up the constants of this case.
    P().LoadModule("assets/interface/int_tutorial_impl");
    EXPECT_EQ(M().GetParamsForGrid("int_tutorial_impl", c.w, c.h), c.expected) << c.what;
  }
  // The skin of the last case is still loaded, so both sides are fixed and the content size of 400
  // by 10 does not matter. Through Call the size comes back as an object with width and height.
  Value r;
  ASSERT_TRUE(M().Call("GetParamsForGrid", Value::array({"int_tutorial_impl", 400, 10}), &r));
  EXPECT_EQ(r, (Value{{"width", 500}, {"height", 300}}));
}

TEST_F(Manager, FadesEndWithTheVisibilityAskedFor) {
  Start();
  plat::Scene& s = S();
  s.Create("int_popup", plat::Kind::Object, kInternal);

  M().WidgetSetVisible(game::InterfaceWidget_Popup, false);
  EXPECT_FALSE(s.Visible("int_popup"));
  EXPECT_EQ(s.Get("int_popup", Prop::Alpha), 0);
  M().WidgetSetVisible(game::InterfaceWidget_Popup, true, true);
  P().Advance(0.3);
  EXPECT_TRUE(s.Visible("int_popup"));
  EXPECT_GT(s.Get("int_popup", Prop::Alpha), 0);
  EXPECT_LT(s.Get("int_popup", Prop::Alpha), 1);
  // A later fade replaces it: the last call decides.
  M().WidgetSetVisible(game::InterfaceWidget_Popup, false, true);
  // Long enough for the second fade to end, and also for the replaced one, whose end must not make
  // the widget visible again.
  P().Advance(0.65);
  EXPECT_FALSE(s.Visible("int_popup"));
  EXPECT_EQ(s.Get("int_popup", Prop::Alpha), 0);

  // Hiding an interface already hidden: visible at alpha 0 for the fade.
  M().InterfaceSetVisible(false);
  M().InterfaceSetVisible(false, true);
  EXPECT_TRUE(s.Visible(kLayer));
  P().Advance(0.3);
  EXPECT_TRUE(s.Visible(kLayer));
  EXPECT_EQ(s.Get(kLayer, Prop::Alpha), 0);
  P().Advance(0.35);
  EXPECT_FALSE(s.Visible(kLayer));
}

// The windows too: the options the back button brings up over a character
// dialog take clicks.
TEST_F(Manager, InterfaceInputOffKeepsThePauseOverlayClickableAtItsSize) {
  Start();
  plat::Scene& s = S();
  s.Create("int_pause", plat::Kind::Object, kInternal);
  if (!s.Exists("int_window")) s.Create("int_window", plat::Kind::Object, kInternal);
  // A scale on the inner layer shows whether objects moved out of it keep their size on screen:
  // under the outer layer they must carry 0.8 and 0.75 themselves, and go back to 1 on return.
  s.SetScale(kInternal, 0.8, 0.75);
  // Input can be switched with a boolean or with a number. The second round also shows that off
  // and on can be repeated after the objects have been moved back.
  for (const Value& off : {Value(false), Value(0)}) {
    ASSERT_TRUE(M().Call("InterfaceSetInput", Value::array({off})));
    EXPECT_FALSE(s.InputOn(kInternal)) << off;
    for (const char* o : {"int_pause", "int_window"}) {
      EXPECT_EQ(s.ParentName(o), kLayer) << off << " " << o;
      EXPECT_EQ(s.Get(o, Prop::ScaleX), 0.8) << off << " " << o;
      EXPECT_EQ(s.Get(o, Prop::ScaleY), 0.75) << off << " " << o;
    }
    EXPECT_TRUE(s.InputOn("int_top"));

    ASSERT_TRUE(M().Call("InterfaceSetInput", Value::array({off.is_boolean() ? Value(true) : Value(1)})));
    EXPECT_TRUE(s.InputOn(kInternal));
    for (const char* o : {"int_pause", "int_window"}) {
      EXPECT_EQ(s.ParentName(o), kInternal) << o;
      EXPECT_EQ(s.Get(o, Prop::ScaleX), 1) << o;
    }
  }
}

TEST_F(Manager, ShownInterfaceList) {
  Boot();
  probe::Stand(P(), "int_dialog_video");
  probe::Stand(P(), "int_map");
  Start();
  interface& m = M();
  // Removing from an empty list and adding no name both leave the list empty, and HideInt then has
  // nothing to return.
  m.RemoveIntFromList();
  m.AddIntToList(std::nullopt);
  EXPECT_EQ(m.GetIntShown(), std::nullopt);
  EXPECT_EQ(m.HideInt(), std::nullopt);

  m.WidgetAdd(game::InterfaceWidget_DialogVideo, 300);
  m.WidgetAdd(game::InterfaceWidget_Map, 200);
  m.AddIntToList("int_map");
  m.AddIntToList("int_dialog_video");
  EXPECT_EQ(m.GetIntShown(), "int_dialog_video");
  // A dialog is skipped, anything else hidden; the entry stays for the widget to take.
  EXPECT_EQ(m.HideInt(), "int_dialog_video");
  EXPECT_EQ(m.IntShownList(), (std::vector<std::string>{"int_map", "int_dialog_video"}));
  // The last entry is taken off, which makes int_map the shown interface again.
  m.RemoveIntFromList();
  EXPECT_EQ(m.HideInt(), "int_map");
  EXPECT_EQ(probe::Of("int_dialog_video"), std::vector<std::string>{"int_dialog_video.SkipClick"});
  EXPECT_EQ(probe::Of("int_map"), std::vector<std::string>{"int_map.Hide"});
}

TEST_F(Manager, SmallHelpers) {
  Start();
  // The name is what follows the first underscore, so later ones stay: itm_debris_glove gives
  // debris_glove. Without an underscore there is no name.
  const std::pair<const char*, std::optional<std::string_view>> names[] = {
      {"rm_kitchen", "kitchen"}, {"itm_debris_glove", "debris_glove"}, {"int_dialog_ho", "dialog_ho"},
      {"obj_int_top_lock", "int_top_lock"}, {"menu", std::nullopt}};
  for (const auto& [object, expected] : names) EXPECT_EQ(interface::GetObjectName(object), expected) << object;

  const std::pair<int, const char*> modes[] = {{0, "casual"}, {1, "casual"}, {2, "adv"}, {3, "adv"}};
  for (const auto& [mode, desc] : modes) {
    P().profile_global()["gamemode"] = mode;
    EXPECT_EQ(M().GetGameModeDesc(), desc) << mode;
  }

  S().Create("obj_a", plat::Kind::Object, kLayer);
  S().Create("obj_b", plat::Kind::Object, kLayer);
  S().SetPos("obj_a", 10, 20);
  S().SetPos("obj_b", 13, 24);
  // The objects are 3 apart in x and 4 in y, so the distance is the square root of 9 + 16, which
  // is 5.
  EXPECT_DOUBLE_EQ(M().GetGlobalVector("obj_a", "obj_b"), 5);
}

}  // namespace
