// The touch hub `port` in a small chapter of its own: the tap guard and the
// tap popups with their separate timers, inventory taps, gate lights and
// their pulse, video enlarging, pinch zoom through the shell's room and
// close-up changes, the analytics reports, and the fresh state after a
// level switch.
#include "game/levels/common/port.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/module_base.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_button_skip.h"
#include "game/shared/interface/int_popup.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "game/testchapter/testchapter.h"
#include "harness/harness.h"
#include "platform/mobile.h"
#include "platform/random.h"
#include "platform/scene_data.h"
#include "platform/touch.h"

namespace {

using game::port;
using plat::Value;

// Margin unit of the timing checks: they look two or more frames before a deadline and again just
// past it, because a timer ends on a frame and not at the exact moment.
constexpr double kFrame = 1.0 / 60;
constexpr std::string_view kChapterPath = "assets/levels/touchtest/mod_touchtest";
// The constructor of Touch registers a module and writes scene data for every name here, and
// Chapter::Start hands the same list to the shell. The prefix matters: ho_, mg_ and rm_ rooms are
// treated differently by the hub.
constexpr const char* kRooms[] = {"rm_kitchen", "rm_apartmentlivingroom", "ho_incarriage", "mg_key"};
// Each highlight is named after its gate with _focus added. AddGate builds the second name from
// the first, so the two constants of a pair must change together.
constexpr std::string_view kKitchenGate = "grm_kitchen_apartmentlivingroom";
constexpr std::string_view kKitchenFocus = "grm_kitchen_apartmentlivingroom_focus";
constexpr std::string_view kCarriageGate = "grm_incarriage_forestthicket";
constexpr std::string_view kCarriageFocus = "grm_incarriage_forestthicket_focus";

// Hands out the test chapter's own log by reference, so what the rooms write and what a test
// clears is the same list.
std::vector<std::string>& Log() { return testchapter::Log(); }

// The folder keeps the full room name and the module drops the prefix: ho_incarriage gives
// assets/levels/touchtest/ho_incarriage/mod_incarriage. A name without an underscore stays whole,
// since npos + 1 wraps to 0.
std::string RoomPath(std::string_view room) {
  const std::string name(room);
  return "assets/levels/touchtest/" + name + "/mod_" + name.substr(name.find('_') + 1);
}

// A room that records the hover and press operations its scene data binds.
class Room : public game::RoomModule {
 public:
  // The three operations share one body, and op is captured by value so that each keeps its own
  // name after the loop has moved on.
  explicit Room(plat::Platform& p) : RoomModule(p) {
    for (const char* op : {"enter", "leave", "press"})
      Op(op, [this, op](const Value& a) {
        // A line reads room, dot, operation, then the arguments. A text argument is written bare
        // and another value as its dump, so a press bound with the argument 7 gives
        // "rm_kitchen.press 7".
        std::string line = Name() + "." + op;
        for (const Value& v : a) line += " " + plat::Str(v, v.dump());
        // What the tap popup flag read while the operation ran.
        port* hub = port::Of(plat_);
        // The suffix makes the order of a tap visible: an operation run before the popup is armed
        // logs without it, one run afterwards logs with it. A hub that is not loaded simply adds
        // nothing.
        if (hub && hub->active_popup) line += " (popup)";
        Log().push_back(line);
        return Value();
      });
  }
  void Init() override {}
};

// Adds the popup and skip widgets, then loads the chapter; the start
// parameter names the start room.
class Chapter : public game::ChapterModule {
 public:
  using ChapterModule::ChapterModule;
  // Room names and widgets are in place before LevelLoad brings up the start room. A parameter
  // that is not text falls back to rm_kitchen.
  void Start(const Value& param) override {
    game::common& shell = testchapter::Shell(plat_);
    shell.game().room_names.assign(std::begin(kRooms), std::end(kRooms));
    if (auto* in = plat_.modules().Get<game::interface>("interface")) {
      in->WidgetAdd(game::InterfaceWidget_Popup, 250);
      in->WidgetAdd(game::InterfaceWidget_BtnSkip, 5);
    }
    shell.LevelLoad("touchtest", "std", param.is_string() ? param.get<std::string>() : "rm_kitchen");
  }
};

// Takes the extra fields by value, so the caller's object is left alone; a name already among them
// is overwritten.
Value Obj(std::string name, Value extra = Value::object()) {
  extra["name"] = std::move(name);
  return extra;
}

// A gate and its highlight, both bound to the room's hover operations.
void AddGate(Value& objects, const std::string& room, std::string_view gate) {
  // Gate and highlight carry the same bindings, so a test can tell from HasHover which of the two
  // the hub has stripped. The input area surrounds (600, 300), the point the tap guard test
  // probes.
  const Value hover{{"enter", room + ":enter"}, {"leave", room + ":leave"}};
  objects.push_back(Obj(std::string(gate), {{"parent", room}, {"x", 600}, {"y", 300},
                                            {"input_rect", {-50, -50, 100, 100}}, {"events", hover}}));
  // The highlight starts hidden, inactive and at alpha 0, so whatever a test later sees of it was
  // done by the hub. Its input is off because it lies on the same spot as the gate and must not
  // take the gate's hits.
  objects.push_back(Obj(std::string(gate) + "_focus",
                        {{"kind", "sprite"}, {"parent", room}, {"x", 600}, {"y", 300}, {"width", 100},
                         {"height", 100}, {"alpha", 0}, {"visible", false}, {"active", false}, {"input", false},
                         {"events", hover}}));
}

// One scale serves both axes, while the offsets are given apart, so that the enlarging test can
// check the two halvings separately.
Value Video(std::string name, double scale, double ox, double oy) {
  return Obj(std::move(name), {{"kind", "video"}, {"parent", "rm_apartmentlivingroom"}, {"scale_x", scale},
                               {"scale_y", scale}, {"offset_x", ox}, {"offset_y", oy}});
}

// Base of the hub tests. The constructor prepares modules and scene data but loads nothing, so a
// test calls Start before it uses Port, Popup or the room helpers.
class Touch : public ::testing::Test {
 protected:
  // Everything is registered and written here because the chapter load in Start looks the modules
  // and the JSON files up by these paths.
  explicit Touch(plat::Device device = {}) : f_(Options(device)) {
    plat::Modules& m = f_.P().modules();
    testchapter::Add<Chapter>(m, kChapterPath, "touchtest");
    for (const char* room : kRooms) {
      m.Register(RoomPath(room), room, [](plat::Platform& p) { return std::make_unique<Room>(p); });
      // The room object comes first in the list; the gates, highlights and videos added below name
      // it as their parent.
      Value objects = Value::array({Obj(room, {{"kind", "object"}})});
      const std::string r = room;
      if (r == "rm_kitchen") AddGate(objects, r, kKitchenGate);
      if (r == "ho_incarriage") AddGate(objects, r, kCarriageGate);
      if (r == "rm_apartmentlivingroom") {
        // The third listed video is missing; the morph is not at its stored scale.
        objects.push_back(Video("vid_apartmentlivingroom_dialog_cat_lipsync_1", 1, 10, -6));
        // The first video has offsets 10 and -6 and the second has 0 and 0, so both a change of
        // offset and an offset with nothing to change are covered.
        objects.push_back(Video("vid_apartmentlivingroom_dialog_cat_lipsync_2", 1, 0, 0));
        objects.push_back(Video("vid_apartmentlivingroom_dialog_cat_cheshire_morph", 1.5, 8, 8));
      }
      // substr(7) cuts the leading "assets/", which gives for the kitchen
      // levels/touchtest/rm_kitchen/mod_kitchen.json.
      f_.H().WriteAsset(RoomPath(room).substr(7) + ".json", Value{{"objects", objects}});
    }
  }

  // Static because the constructor calls it in its initializer list, before f_ exists.
  static testchapter::Options Options(plat::Device device) {
    testchapter::Options o;
    o.device = std::move(device);
    return o;
  }

  // One second lets the load and the first room entry finish. The log is cleared after that, so a
  // test sees just the operations it causes itself.
  void Start(std::string_view room = "rm_kitchen") {
    H().Start("touchtest", std::string(room));
    H().Advance(1);
    Log().clear();
    ASSERT_NE(Port(), nullptr);
    ASSERT_EQ(game::GetCurrentRoom(P()), room);
  }
  // Changes the room through the shell, so the hub's work on a room change runs as in play, and
  // then waits a second for the change to finish. Animations started by the entry have already
  // moved on when it returns.
  void Go(std::string_view room) {
    f_.Run([&] { Shell().GotoRoom(room); });
    H().Advance(1);
  }
  template <class F>
  void Run(F&& f) {
    f_.Run(std::forward<F>(f));
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Platform& P() { return f_.P(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::common& Shell() { return f_.Common(); }
  // Looked up anew at each use, because a level switch replaces the hub and a kept pointer would
  // outlive it.
  port* Port() { return port::Of(f_.P()); }
  game::int_popup* Popup() { return P().modules().Get<game::int_popup>("int_popup"); }
  // A popup that is already due to hide counts as down, and so does a popup module that is not
  // loaded.
  bool PopupUp() { return Popup() && !Popup()->PendingHide(); }
  // The cover is judged by its input and not by its looks: while its input is on, it takes the
  // taps meant for the objects below.
  bool CoverUp() { return S().InputOn(port::kCover); }
  // Writes to the "std" progress table, so it steers the choice of the gate list only while that
  // type is in use. The list is chosen on entering a room, so call this before Go.
  void SetChapter(std::string_view chapter) { game::progress::Common(P(), "std")["chapter"] = std::string(chapter); }
  // True while either handler is left, so an EXPECT_FALSE on it proves that enter and leave are
  // both gone.
  bool HasHover(std::string_view object) {
    return !P().input().GetHandler(object, plat::Event::Enter).empty() ||
           !P().input().GetHandler(object, plat::Event::Leave).empty();
  }
  double Alpha(std::string_view object) { return S().Get(object, plat::Prop::Alpha); }
  std::vector<plat::AnalyticsEvent> Events() { return P().mobile().AnalyticsEvents(); }

  testchapter::Fixture f_;
};

// --- start state -----------------------------------------------------------------------

TEST_F(Touch, EveryStartBringsAFreshHubWithItsListsAndFlags) {
  Start();
  port& hub = *Port();
  EXPECT_EQ(hub.lang_array, (std::vector<std::string>{"en", "ja", "ru", "de", "fr"}));
  EXPECT_FALSE(hub.active_popup);
  EXPECT_FALSE(hub.skip_mg);
  EXPECT_TRUE(hub.logevent_array.empty());
  // The row counts and the rows picked out below pin the hub's tables: a gate added or removed
  // there has to be matched here.
  EXPECT_EQ(hub.list_gates.at("level1").size(), 18u);
  EXPECT_EQ(hub.list_gates.at("level2").size(), 17u);
  // The witch's house has no gate to the forest house: no light for one.
  EXPECT_EQ(hub.list_gates.at("level3").size(), 18u);
  EXPECT_EQ(hub.list_gates.at("level4").size(), 22u);
  ASSERT_EQ(hub.list_video_resize.size(), 7u);
  EXPECT_EQ(hub.list_video_resize[0].room, "apartmentlivingroom");
  EXPECT_EQ(hub.list_video_resize[0].videos.size(), 4u);
  // The second member is text, not a number. It is the scale a video must still have to be
  // enlarged, which is why the fixture's morph at 1.5 is left alone.
  for (const auto& row : hub.list_video_resize)
    for (const auto& video : row.videos) EXPECT_EQ(video.second, "1") << video.first;
  // The cover and its timer hang on the level layer, the cover lowered.
  EXPECT_EQ(S().ParentName(port::kCover), "layer_level");
  EXPECT_EQ(S().ParentName(port::kTapTimer), "layer_level");
  EXPECT_FALSE(CoverUp());

  // Rows as written: a marked destination starts lit, the others dark.
  auto lit = [](const std::vector<port::GateLight>& list, std::string_view highlight) -> std::optional<int> {
    for (const auto& g : list)
      if (g.highlight == highlight) return g.lit;
    // An empty result keeps a highlight that has no row apart from one that is dark, which gives
    // 0.
    return std::nullopt;
  };
  EXPECT_EQ(lit(hub.list_gates.at("level1"), "grm_apartmentlivingroom_kitchen_focus"), 0);
  EXPECT_EQ(lit(hub.list_gates.at("level1"), "grm_apartmentlivingroom_nearhome_focus"), 1);
  EXPECT_EQ(lit(hub.list_gates.at("level2"), "grm_incarriage_forestthicket_focus"), 0);
  EXPECT_EQ(lit(hub.list_gates.at("level3"), "grm_relicstorage_castlehall_focus"), 1);
  EXPECT_EQ(lit(hub.list_gates.at("level4"), "grm_lvl4corridor_lvl4nearhospital_focus"), 1);
  EXPECT_EQ(lit(hub.list_gates.at("level4"), "grm_trollrift2_extra_focus"), 1);

  // A level switch brings everything back.
  hub.active_popup = true;
  // Each of these values differs from its start value, otherwise the checks after the switch would
  // pass without any reset.
  hub.skip_mg = true;
  hub.logevent_array.push_back("win_keyopenclose");
  hub.list_gates.at("level1")[0].lit = 0;
  // The reference hub belongs to the level that ends here and must not be used afterwards; the
  // checks below fetch the new hub through Port.
  Run([&] { Shell().LevelSwitch("touchtest"); });
  H().Advance(1);
  ASSERT_NE(Port(), nullptr);
  EXPECT_FALSE(Port()->active_popup);
  EXPECT_FALSE(Port()->skip_mg);
  EXPECT_TRUE(Port()->logevent_array.empty());
  EXPECT_EQ(Port()->list_gates.at("level1")[0].lit, 1);
}

// The first three fields describe the device; tablet_answer and lang are what isTablet and
// ios_lang must return for it. The tablet answer is a number, 0 or 1.
struct DeviceCase {
  std::string platform;
  bool tablet;
  std::string language;
  int tablet_answer;
  std::string lang;
};

class TouchDevice : public ::testing::TestWithParam<DeviceCase> {};

// Loads the hub alone into a bare harness, without chapter or rooms, so the answers can come from
// the device options only.
TEST_P(TouchDevice, PortableEverywhereTabletAndLanguageFromThePlatform) {
  const DeviceCase& c = GetParam();
  hoatest::HarnessOptions o;
  o.device.platform = c.platform;
  o.device.tablet = c.tablet;
  o.device.language = c.language;
  hoatest::Harness h(o);
  h.Register<port>(std::string(port::kPath), "port");
  h.P().LoadModule(port::kPath);
  port* hub = port::Of(h.P());
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->isPortable(), 1);
  EXPECT_EQ(hub->isTablet(), c.tablet_answer);
  EXPECT_EQ(hub->ios_lang(), c.lang);
  // The same question asked by module name must give the same answer through the out value as the
  // direct call.
  Value lang;
  ASSERT_TRUE(hub->Call("ios_lang", Value::array(), &lang));
  EXPECT_EQ(lang, c.lang);
}

// On pc and mac the device language is passed over: ja and de both give en. On ios and android it
// is used if the hub lists it, so es, which is not in lang_array, falls back to en.
INSTANTIATE_TEST_SUITE_P(Devices, TouchDevice,
                         ::testing::Values(DeviceCase{"pc", false, "ja", 0, "en"},
                                           DeviceCase{"mac", false, "de", 0, "en"},
                                           DeviceCase{"ios", true, "ja", 1, "ja"},
                                           DeviceCase{"android", false, "ru", 0, "ru"},
                                           DeviceCase{"android", true, "fr", 1, "fr"},
                                           DeviceCase{"ios", false, "es", 0, "en"}));

// --- tap guard -----------------------------------------------------------------------------

TEST_F(Touch, TheTapGuardTakesTapsForItsTimeAndANewCallRestartsIt) {
  Start();
  // The centre of the kitchen gate as AddGate places it. Before and after the guard it hits the
  // gate, during the guard the cover.
  const plat::Point on_gate{600, 300};
  EXPECT_EQ(P().input().HitTest(on_gate), kKitchenGate);

  // The empty text stands for 0.7 s.
  ASSERT_TRUE(P().modules().Call("port", "TapDown", Value::array({""})));
  EXPECT_TRUE(CoverUp());
  EXPECT_EQ(P().input().HitTest(on_gate), port::kCover);
  H().Advance(0.7 - 2 * kFrame);
  EXPECT_TRUE(CoverUp());
  // 0.7 s less two frames plus three frames is one frame past the end, so the cover must fall
  // within this narrow gap.
  H().Advance(3 * kFrame);
  EXPECT_FALSE(CoverUp());
  EXPECT_EQ(P().input().HitTest(on_gate), kKitchenGate);

  // 0.5 s called again 0.3 s later: raised until 0.5 s after the second call.
  Run([&] { Port()->TapDown(); });
  H().Advance(0.3);
  ASSERT_TRUE(P().modules().Call("port", "TapDown", Value::array({0.5})));
  // Counted from the first call this is about 0.77 s, past that call's own 0.5 s. The cover is
  // still up because the second call set the end to 0.8 s; three frames more reach 0.82 s.
  H().Advance(0.5 - 2 * kFrame);
  EXPECT_TRUE(CoverUp());
  H().Advance(3 * kFrame);
  EXPECT_FALSE(CoverUp());
}

TEST_F(Touch, TheTimedGuardLowersTheCoverBeforeItsEndActionAndTheLockerNeedsNoTimer) {
  Start();
  // Collects a value per run of the end action, so the single false expected below proves two
  // things: the action ran once, and the cover was already down when it did.
  std::vector<bool> cover_at_end;
  Run([&] { Port()->TapDownTimer(0.5, [&] { cover_at_end.push_back(CoverUp()); }); });
  EXPECT_TRUE(CoverUp());
  H().Advance(0.5 - 2 * kFrame);
  EXPECT_TRUE(cover_at_end.empty());
  H().Advance(3 * kFrame);
  EXPECT_EQ(cover_at_end, std::vector<bool>{false});

  // By name, the end action is a binding as scene data writes it.
  Run([&] { P().modules().Call("port", "TapDownTimer", Value::array({"", "rm_kitchen:press"})); });
  // The empty text stands for 0.7 s here too. The binding carries no arguments, so the log line is
  // the bare operation name.
  H().Advance(0.7 + 2 * kFrame);
  EXPECT_EQ(Log(), std::vector<std::string>{"rm_kitchen.press"});

  // Only 1 raises; the cover then stays until lowered.
  for (const Value& v : {Value(1), Value(true), Value("1"), Value(0)}) {
    Run([&] { P().modules().Call("port", "TapDownLocker", Value::array({v})); });
    // Three seconds is longer than the guard times used in these tests, so a cover still up
    // afterwards is not waiting for a timer.
    H().Advance(3);
    // The comparison keeps types apart: true and "1" are not equal to the number 1, so the cover
    // is expected down for both.
    EXPECT_EQ(CoverUp(), v == Value(1)) << v.dump();
    Run([&] { P().modules().Call("port", "TapDownLocker", Value::array({0})); });
    EXPECT_FALSE(CoverUp());
  }
}

TEST_F(Touch, TheShellsCloseUpChangesRaiseTheGuardForHalfASecond) {
  Start();
  // The fixture sets up no close-up of this name. The guard comes with the shell's change itself
  // and not with anything the close-up contains.
  Run([&] { Shell().GotoSubRoom("zz_none", plat::Point{300, 300}); });
  EXPECT_TRUE(CoverUp());
  H().Advance(0.5 + 2 * kFrame);
  EXPECT_FALSE(CoverUp());
}

// A popup armed while the guard is up once replaced the guard's end, and the
// cover stayed raised. Each now has its own timer.
TEST_F(Touch, APopupAndTheGuardEndEachOnTheirOwnTime) {
  Start();
  Run([&] { Port()->TapDown(0.5); });
  H().Advance(0.1);
  // Times from the guard's start: the guard ends at 0.5 s and the popup, armed at 0.1 s, at 2.1 s.
  // The checks fall at about 0.53 s, then two frames before and two frames after 2.1 s.
  Run([&] { Port()->ShowPopUp(); });
  H().Advance(0.4 + 2 * kFrame);
  EXPECT_FALSE(CoverUp());
  EXPECT_TRUE(Port()->active_popup);
  H().Advance(1.6 - 4 * kFrame);
  EXPECT_TRUE(Port()->active_popup);
  H().Advance(4 * kFrame);
  EXPECT_FALSE(Port()->active_popup);

  // A guard raised while a popup is up does not shorten the popup.
  Run([&] { Port()->ShowPopUp(); });
  H().Advance(0.2);
  // From the popup's start, this guard runs from 0.2 to 0.7 s and is checked at about 0.73 s.
  // Another 1.3 s leads to about 2.03 s, just past the popup's own 2 s.
  Run([&] { Port()->TapDown(0.5); });
  H().Advance(0.5 + 2 * kFrame);
  EXPECT_FALSE(CoverUp());
  EXPECT_TRUE(Port()->active_popup);
  H().Advance(1.3);
  EXPECT_FALSE(Port()->active_popup);
}

// --- tap popups ------------------------------------------------------------------------------

struct PopupCase {
  std::string room;
  double hide_after;  // seconds after the popup came up
};

// Joins the chapter fixture with a parameter, so the room under test can be the start room and no
// room change disturbs the popup.
class TouchPopup : public Touch, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(TouchPopup, APassagePopupGoesByItselfSoonerInHiddenObjectScenes) {
  Start(GetParam().room);
  Run([&] { P().modules().Get<game::interface>("interface")->PopupShow("pop_attic"); });
  // The popup appears only after DELAY_TIME, and its hide time runs from then on. The checks below
  // therefore fall two frames before and one frame after hide_after, counted from the appearance.
  H().Advance(game::int_popup::DELAY_TIME + kFrame);
  ASSERT_TRUE(PopupUp());
  EXPECT_TRUE(Port()->active_popup);
  H().Advance(GetParam().hide_after - 3 * kFrame);
  EXPECT_TRUE(PopupUp());
  H().Advance(3 * kFrame);
  EXPECT_FALSE(PopupUp());
  EXPECT_FALSE(Port()->active_popup);
}

// The minigame room is listed to show that it keeps the full 2 s; the short 0.5 s belongs to the
// ho_ room.
INSTANTIATE_TEST_SUITE_P(Rooms, TouchPopup,
                         ::testing::Values(PopupCase{"rm_kitchen", 2.0}, PopupCase{"mg_key", 2.0},
                                           PopupCase{"ho_incarriage", 0.5}));

TEST_F(Touch, TheSceneTextPopupShowsItsOwnIdentifierForTwoSecondsEvenInAScene) {
  Start("ho_incarriage");
  ASSERT_TRUE(P().modules().Call("port", "ShowPopUpHO", Value::array({"str_ho_hint"})));
  EXPECT_TRUE(Port()->active_popup);
  H().Advance(game::int_popup::DELAY_TIME + kFrame);
  ASSERT_TRUE(PopupUp());
  EXPECT_EQ(S().GetText(game::int_popup::kText), "str_ho_hint");
  // Here the 2 s run from the call, unlike the passage popup above, so the delay already spent is
  // taken off: the total is 2 s less two frames, then 2 s plus one frame.
  H().Advance(2 - game::int_popup::DELAY_TIME - 3 * kFrame);
  EXPECT_TRUE(PopupUp());
  H().Advance(3 * kFrame);
  EXPECT_FALSE(PopupUp());
  EXPECT_FALSE(Port()->active_popup);
}

TEST_F(Touch, ARoomChangeEndsATapPopupAndItsTimerWithIt) {
  Start();
  Run([&] { P().modules().Get<game::interface>("interface")->PopupShow("pop_attic"); });
  H().Advance(game::int_popup::DELAY_TIME + kFrame);
  ASSERT_TRUE(Port()->active_popup);
  // Go takes one second, so the popup's 2 s are not over when the flag is checked: it is the room
  // change that ended it.
  Go("mg_key");
  EXPECT_FALSE(Port()->active_popup);
  EXPECT_FALSE(PopupUp());
  // A plain popup shown since outlives the ended one's hide time.
  Run([&] { P().modules().Get<game::interface>("interface")->PopupShow("str_note"); });
  // This second popup comes up about a second after the first, so the wait below runs well past
  // the moment the first one's timer would have fired.
  H().Advance(game::int_popup::DELAY_TIME + kFrame);
  ASSERT_TRUE(PopupUp());
  H().Advance(2);
  EXPECT_TRUE(PopupUp());
}

TEST_F(Touch, AnInventoryTapRunsTheHoverThenArmsThePopupThenThePress) {
  Start();
  // The enter binding is written in the long form with sender, so the tapped object's name arrives
  // as an argument and shows in the log; leave uses the short text form.
  const Value kitchen_hover{{"enter", {{"call", "rm_kitchen:enter"}, {"sender", true}}},
                            {"leave", "rm_kitchen:leave"}};
  Value with_press = kitchen_hover;
  with_press["press"] = {{"call", "rm_kitchen:press"}, {"args", {7}}};
  plat::Scene& s = S();
  Run([&] {
    s.Create("inventory1_hub", plat::Kind::Object, "layer_room");
    s.Create("inv_1_key", plat::Kind::Object, "inventory1_hub");
    s.Create("inv_1_rope", plat::Kind::Object, "inventory1_hub");
    s.Create("inv_1_coin", plat::Kind::Object, "inventory1_hub");
    s.Create("inventory2_hub", plat::Kind::Object, "layer_room");
    plat::Input& in = P().input();
    in.SetHandler("inv_1_key", plat::Event::Enter, *plat::HandlerFromValue(kitchen_hover["enter"]));
    in.SetHandler("inv_1_key", plat::Event::Leave, *plat::HandlerFromValue(kitchen_hover["leave"]));
    in.SetHandler("inv_1_key", plat::Event::Press, *plat::HandlerFromValue(with_press["press"]));
    in.SetHandler("inv_1_rope", plat::Event::Enter, *plat::HandlerFromValue(kitchen_hover["enter"]));
    // A child with a press but no hover.
    in.SetHandler("inv_1_coin", plat::Event::Press, *plat::HandlerFromValue(with_press["press"]));
    // Comes after the handlers are set, because the call takes over the bindings the children have
    // at that moment.
    P().modules().Call("port", "InventoryPopupInit", Value::array({"inventory1_hub"}));
    // A second call binds nothing twice; an object without children is left as it is.
    Port()->InventoryPopupInit("inventory1_hub");
    Port()->InventoryPopupInit("inventory2_hub");
  });
  // The hover handlers are gone from the items, yet the enter operation still runs below: it has
  // become part of the tap.
  for (const char* item : {"inv_1_key", "inv_1_rope", "inv_1_coin"}) EXPECT_FALSE(HasHover(item)) << item;

  EXPECT_TRUE(H().Press("inv_1_key"));
  EXPECT_TRUE(Port()->active_popup);
  // The order can be read from the suffix: enter ran before the popup was armed and press after
  // it. A single enter line also shows that the repeated setup call did not double the binding.
  EXPECT_EQ(Log(), (std::vector<std::string>{"rm_kitchen.enter inv_1_key", "rm_kitchen.press 7 (popup)"}));
  H().Advance(2 + 2 * kFrame);
  EXPECT_FALSE(Port()->active_popup);

  Log().clear();
  EXPECT_TRUE(H().Press("inv_1_rope"));
  EXPECT_TRUE(H().Press("inv_1_coin"));
  // The rope has no press of its own and gives just its enter line; the coin has no hover and
  // gives just its press line.
  EXPECT_EQ(Log(), (std::vector<std::string>{"rm_kitchen.enter inv_1_rope", "rm_kitchen.press 7 (popup)"}));
}

// --- gate lights ---------------------------------------------------------------------------------

struct ChapterCase {
  std::string chapter;
  int list;  // 1 to 4
};

class TouchGateList : public Touch, public ::testing::WithParamInterface<ChapterCase> {};

TEST_P(TouchGateList, TheChapterInPlayChoosesItsListAnyOtherTheFirst) {
  Start();
  SetChapter(GetParam().chapter);
  port& hub = *Port();
  // Compares addresses, not contents: the hub hands out its own list, so a light changed through
  // the pointer stays changed.
  EXPECT_EQ(hub.GetCurListGates(), &hub.list_gates.at("level" + std::to_string(GetParam().list)));
}

// "level" and the empty text match none of the four chapters and so fall back to the first list.
INSTANTIATE_TEST_SUITE_P(Chapters, TouchGateList,
                         ::testing::Values(ChapterCase{"level1", 1}, ChapterCase{"level2", 2},
                                           ChapterCase{"level3", 3}, ChapterCase{"level4", 4},
                                           ChapterCase{"level", 1}, ChapterCase{"", 1}));

TEST_F(Touch, TheSecretTypeUsesTheFirstListAndNoTypeInUseLightsNothing) {
  // Starting outside the kitchen leaves its gate untouched, so the check below that the hover is
  // still there means something.
  Start("mg_key");
  game::progress::Common(P(), "secret")["chapter"] = "level";
  Shell().prg().current = "secret";
  EXPECT_EQ(Port()->GetCurListGates(), &Port()->list_gates.at("level1"));

  Shell().prg().current.clear();
  // Counted before the lookup, because asking for the progress of an empty type could add a table
  // for it; the last line proves that none was added.
  const std::size_t tables = P().profile_global()["progress"].size();
  EXPECT_EQ(Port()->GetCurListGates(), nullptr);
  // With no list to go by, the call has to stop before it touches the gate: the hover stays and
  // the highlight remains hidden.
  Run([&] { Port()->GrmLightOn("rm_kitchen"); });
  EXPECT_TRUE(HasHover(kKitchenGate));
  EXPECT_FALSE(S().Visible(kKitchenFocus));
  EXPECT_EQ(P().profile_global()["progress"].size(), tables);
}

TEST_F(Touch, EnteringARoomPulsesItsLitGatesAndTakesTheirHoverAway) {
  Start("mg_key");
  Go("rm_kitchen");
  EXPECT_FALSE(HasHover(kKitchenGate));
  EXPECT_FALSE(HasHover(kKitchenFocus));
  EXPECT_TRUE(S().Visible(kKitchenFocus));
  EXPECT_TRUE(S().Active(kKitchenFocus));
  EXPECT_TRUE(P().anim().Running(kKitchenFocus, plat::Channel::Alpha));

  // A pulse started now draws its d next: (0, 0) (d/2, 1) (d, 1) (1.5 d, 0)
  // (1.8 d, 0), over and over.
  plat::Random copy = P().random();
  // The copy yields the same next number as the platform's generator without using it up. It must
  // be taken right before the pulse starts, as any draw in between would make d wrong.
  const double d = 1.5 + copy.Fraction();
  // Starts the pulse afresh. The one begun on entering the room has a length and a start the test
  // does not know.
  Run([&] { Port()->GrmEventLightOn(std::string(kKitchenFocus)); });
  const double t0 = P().Now();
  auto at = [&](double t) {
    // Takes a time since the pulse began and advances by what is left of it, so the calls must
    // come in rising order.
    H().Advance(t - (P().Now() - t0));
    return Alpha(kKitchenFocus);
  };
  // Allows for the frame steps: with d at 1.5 the rise takes 0.75 s, so one frame moves alpha by
  // about 0.022.
  const double tol = 0.03;
  // 0.25 d is halfway up the rise that ends at d/2, and 1.25 d halfway down the fall from d to 1.5
  // d. 1.65 d lies in the dark rest before the round starts over at 1.8 d.
  EXPECT_NEAR(at(0.25 * d), 0.5, tol);
  EXPECT_NEAR(at(0.75 * d), 1, tol);
  EXPECT_NEAR(at(1.25 * d), 0.5, tol);
  EXPECT_NEAR(at(1.65 * d), 0, tol);
  EXPECT_NEAR(at(1.8 * d + 0.25 * d), 0.5, tol);  // the second round
  EXPECT_NEAR(at(1.8 * d + 0.75 * d), 1, tol);
}

TEST_F(Touch, AGateDarkenedByAnEventStaysDarkAndOneLitPulsesAtEachEntry) {
  Start("rm_kitchen");
  // The carriage gate stands in the second list, so the chapter is set before the room is entered.
  SetChapter("level2");
  Go("ho_incarriage");
  // Dark at the start: not shown, but the gate's own hover is gone all the same.
  EXPECT_FALSE(S().Visible(kCarriageFocus));
  // The highlight keeps its hover while it is dark; lighting it by the event takes that away too.
  EXPECT_TRUE(HasHover(kCarriageFocus));
  EXPECT_FALSE(HasHover(kCarriageGate));

  Run([&] { Port()->GrmEventLightOn(std::string(kCarriageFocus)); });
  EXPECT_FALSE(HasHover(kCarriageFocus));
  EXPECT_TRUE(P().anim().Running(kCarriageFocus, plat::Channel::Alpha));
  EXPECT_FALSE(S().Visible(kCarriageFocus));  // the event leaves visibility alone
  // Leaving and coming back shows that the event changed the stored light and not just the running
  // animation: this entry makes the highlight visible.
  Go("rm_kitchen");
  Go("ho_incarriage");
  EXPECT_TRUE(S().Visible(kCarriageFocus));
  EXPECT_TRUE(P().anim().Running(kCarriageFocus, plat::Channel::Alpha));

  H().Advance(0.5);
  const double a = Alpha(kCarriageFocus);
  // The fade starts from the alpha of the moment. At 0 the halving check below would pass without
  // showing anything.
  ASSERT_GT(a, 0);
  ASSERT_TRUE(P().modules().Call("port", "GrmEventLightOff", Value::array({std::string(kCarriageFocus)})));
  H().Advance(0.05);
  // The fade to 0 takes 0.1 s, so after 0.05 s half of the starting alpha is left.
  EXPECT_NEAR(Alpha(kCarriageFocus), a / 2, 0.03);
  H().Advance(0.05 + kFrame);
  EXPECT_DOUBLE_EQ(Alpha(kCarriageFocus), 0);
  EXPECT_FALSE(P().anim().Running(kCarriageFocus, plat::Channel::Alpha));

  Go("rm_kitchen");
  Go("ho_incarriage");
  // The event has darkened the stored light as well, so a new entry starts no pulse.
  EXPECT_FALSE(P().anim().Running(kCarriageFocus, plat::Channel::Alpha));
  EXPECT_DOUBLE_EQ(Alpha(kCarriageFocus), 0);
}

// --- videos, zoom ----------------------------------------------------------------------------------

TEST_F(Touch, ARoomsListedVideosAreEnlargedOnceWhateverTheEntries) {
  Start();
  Go("rm_apartmentlivingroom");
  Go("rm_kitchen");
  Go("rm_apartmentlivingroom");
  Run([&] { P().modules().Call("port", "VideoResizeInRoom", Value::array({"rm_apartmentlivingroom"})); });
  const std::string one = "vid_apartmentlivingroom_dialog_cat_lipsync_1";
  const std::string two = "vid_apartmentlivingroom_dialog_cat_lipsync_2";
  const std::string morph = "vid_apartmentlivingroom_dialog_cat_cheshire_morph";
  // The scale goes from 1 to 2 and the offsets are halved, 10 to 5 and -6 to -3. Two entries and a
  // direct call still enlarge once, since a video at scale 2 no longer matches its stored 1.
  EXPECT_DOUBLE_EQ(S().Get(one, plat::Prop::ScaleX), 2);
  EXPECT_DOUBLE_EQ(S().Get(one, plat::Prop::ScaleY), 2);
  EXPECT_DOUBLE_EQ(S().Get(one, plat::Prop::OffsetX), 5);
  EXPECT_DOUBLE_EQ(S().Get(one, plat::Prop::OffsetY), -3);
  EXPECT_DOUBLE_EQ(S().Get(two, plat::Prop::ScaleX), 2);
  EXPECT_DOUBLE_EQ(S().Get(two, plat::Prop::OffsetX), 0);
  EXPECT_DOUBLE_EQ(S().Get(morph, plat::Prop::ScaleX), 1.5);
  EXPECT_DOUBLE_EQ(S().Get(morph, plat::Prop::OffsetX), 8);
  // A listed video that the scene does not have is passed over, not created.
  EXPECT_FALSE(S().Exists("vid_apartmentlivingroom_dialog_cat_lipsync_3"));

  // A name without a row, and the inventory's names, change nothing.
  S().SetScale(one, 1, 1);
  // With the scale back at 1 the video would be enlarged again by a call that reaches its row, so
  // an unchanged 1 proves that none of these did.
  Run([&] {
    Port()->VideoResizeInRoom("inventory1");
    Port()->VideoResizeInRoom("rm_kitchen");
    Port()->VideoResizeInRoom("");
  });
  EXPECT_DOUBLE_EQ(S().Get(one, plat::Prop::ScaleX), 1);
}

TEST_F(Touch, PinchZoomFollowsHiddenObjectScenesOutsideCloseUps) {
  Start();
  plat::Touch& t = P().touch();
  // Pinch zoom and multi-touch have to change together. If just one of them is on, neither on nor
  // off holds, which the loop below checks for.
  auto on = [&] { return t.PinchZoom() && t.MultiTouch(); };
  auto off = [&] { return !t.PinchZoom() && !t.MultiTouch(); };
  EXPECT_TRUE(off());
  Go("ho_incarriage");
  EXPECT_TRUE(on());
  // A close-up forbids it; its closing allows it again for the recorded room.
  Run([&] { Shell().GotoSubRoom("zz_none", plat::Point{300, 300}); });
  EXPECT_TRUE(off());
  Run([&] { Shell().CloseSubRoom(); });
  EXPECT_TRUE(on());

  struct Case {
    Value args;
    bool zoom;
  };
  // The arguments are the wish and, if given, a room. Without one the recorded room counts, here
  // ho_incarriage. A 0 forbids zoom everywhere; a 1 allows it for ho_ names only, even for
  // ho_debris, which this chapter does not have.
  for (const Case& c : {Case{Value::array({1}), true}, Case{Value::array({1, "rm_kitchen"}), false},
                        Case{Value::array({0, "ho_incarriage"}), false}, Case{Value::array({0}), false},
                        Case{Value::array({1, "ho_debris"}), true}}) {
    Run([&] { P().modules().Call("port", "Scale", c.args); });
    EXPECT_EQ(on(), c.zoom) << c.args.dump();
    EXPECT_TRUE(on() || off()) << c.args.dump();
  }
  Go("rm_kitchen");
  EXPECT_TRUE(off());
}

TEST(TouchScale, WithoutARecordedRoomTheIntroCountsAndForbidsZoom) {
  hoatest::Harness h;
  h.Register<port>(std::string(port::kPath), "port");
  h.P().LoadModule(port::kPath);
  // Both switches are turned on first, so finding them off can only be the work of Scale.
  h.P().touch().SetPinchZoom(true);
  h.P().touch().SetMultiTouch(true);
  port::Of(h.P())->Scale(1);
  EXPECT_FALSE(h.P().touch().PinchZoom());
  EXPECT_FALSE(h.P().touch().MultiTouch());
}

// --- analytics -------------------------------------------------------------------------------------

struct ReportCase {
  // The args go to LogEvent as they are, with win left out in some cases. The test compares sent
  // with the whole list of events, so an unexpected extra event fails too.
  std::string room;
  Value args;  // event_name, status, win
  std::vector<plat::AnalyticsEvent> sent;
};

class TouchReport : public Touch, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(TouchReport, TheRoomOnScreenChoosesTheEvent) {
  Start(GetParam().room);
  ASSERT_TRUE(P().modules().Call("port", "LogEvent", GetParam().args));
  EXPECT_EQ(Events(), GetParam().sent);
}

// In mg_ and rm_ rooms, win_key is reported as mg_key, and a close is sent only with a win of 1 or
// true. In an ho_ room the name becomes ho_incarriage and a close is sent with or without a win.
INSTANTIATE_TEST_SUITE_P(
    Reports, TouchReport,
    ::testing::Values(
        ReportCase{"mg_key", Value::array({"win_key", "open"}), {{5, "mg_key"}}},
        ReportCase{"mg_key", Value::array({"win_key", "close", 1}), {{6, "mg_key"}}},
        ReportCase{"mg_key", Value::array({"win_key", "close", true}), {{6, "mg_key"}}},
        ReportCase{"mg_key", Value::array({"win_key", "close"}), {}},
        ReportCase{"mg_key", Value::array({"win_key", "close", 0}), {}},
        // A minigame in a room's close-up.
        ReportCase{"rm_kitchen", Value::array({"win_key", "open"}), {{5, "mg_key"}}},
        ReportCase{"ho_incarriage", Value::array({"win_incarriage", "open"}), {{12, "ho_incarriage"}}},
        ReportCase{"ho_incarriage", Value::array({"win_incarriage", "close"}), {{13, "ho_incarriage"}}},
        ReportCase{"ho_incarriage", Value::array({"win_incarriage", "close", 1}), {{13, "ho_incarriage"}}}));

TEST_F(Touch, EachKeyIsReportedOnceAndASkipPressMarksTheNextWin) {
  Start("mg_key");
  Run([&] {
    Port()->LogEvent("win_key", "open");
    Port()->LogEvent("win_key", "open");
  });
  EXPECT_EQ(Events(), (std::vector<plat::AnalyticsEvent>{{5, "mg_key"}}));
  // The remembered key is name, status and win run together. Here no win was given and its place
  // reads "close": win_key + open + close. With a win of 1 the end is a 1, as in win_pursuitclose1
  // below.
  EXPECT_EQ(Port()->logevent_array, std::vector<std::string>{"win_keyopenclose"});

  // The skip button's press sets the flag; the next reported win is a skip.
  auto* skip = P().modules().Get<game::int_button_skip>("int_button_skip");
  ASSERT_NE(skip, nullptr);
  // The press is made on the button's module directly, so the test needs no button on screen.
  Run([&] { skip->MouseDown(); });
  EXPECT_TRUE(Port()->skip_mg);
  Run([&] { Port()->LogEvent("win_key", "close", 1); });
  EXPECT_FALSE(Port()->skip_mg);
  // A second win right after the skipped one shows that the flag was used up: it is sent as 6 and
  // not as 7. The name comes from the event, not from the room, which is still mg_key.
  Run([&] { Port()->LogEvent("win_pursuit", "close", 1); });
  EXPECT_EQ(Events(), (std::vector<plat::AnalyticsEvent>{{5, "mg_key"}, {7, "mg_key"}, {6, "mg_pursuit"}}));
  EXPECT_EQ(Port()->logevent_array.back(), "win_pursuitclose1");

  // A won scene is reported twice, once for each key.
  Go("ho_incarriage");
  // The first two calls differ in win and so have different keys, and both are sent; the third
  // repeats the second key and is dropped. With the three events from before that makes five.
  Run([&] {
    Port()->LogEvent("win_incarriage", "close");
    Port()->LogEvent("win_incarriage", "close", 1);
    Port()->LogEvent("win_incarriage", "close", 1);
  });
  EXPECT_EQ(Events().size(), 5u);
  EXPECT_EQ(Events().back(), (plat::AnalyticsEvent{13, "ho_incarriage"}));
}

TEST(TouchReportNoRoom, AReportWithNoRoomOnScreenSendsNothingButIsRemembered) {
  hoatest::Harness h;
  h.Register<port>(std::string(port::kPath), "port");
  h.P().LoadModule(port::kPath);
  port& hub = *port::Of(h.P());
  hub.LogEvent("win_key", "open");
  EXPECT_TRUE(h.P().mobile().AnalyticsEvents().empty());
  // The key is stored although nothing was sent, so the same report would count as already made if
  // it came again.
  EXPECT_EQ(hub.logevent_array, std::vector<std::string>{"win_keyopenclose"});
}

}  // namespace
