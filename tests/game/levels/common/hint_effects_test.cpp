// Hint effects in a small chapter of their own: the comet from the hint
// button with its landing glow and timings, the main and pair slots and what
// keeps them busy, the slot of a step inside the open compound item, the
// inventory row the comet lands on, the glow on navigation buttons, and the
// particles on an inventory item with the bar's close at their end.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/module_base.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "game/testchapter/testchapter.h"
#include "platform/anim.h"
#include "platform/bus.h"
#include "platform/particles.h"
#include "platform/sound.h"

namespace {

using plat::Value;

// The name recurs in kInventoryPath, in the module paths registered by SetUp and in the assets it
// writes, so a rename has to touch them together.
constexpr std::string_view kChapter = "fxchapter";
constexpr std::string_view kInventoryPath = "assets/levels/fxchapter/mod_inventory1";
// HintSounds looks for this path behind the word "play" in the sound log.
constexpr std::string_view kHintSound = "assets/levels/common/audio/aud_clk_hint";
// Worn by the flying comet. The circle below serves three effects: the landing glow, the glow on a
// button and the particles on a bar item.
constexpr std::string_view kLine = "assets/interface/resources/hint_effect/pfx_line2";
constexpr std::string_view kCircle = "assets/interface/resources/hint_effect/pfx_circle2";
constexpr std::string_view kCloseButton = "obj_int_frame_subroom_button";
// The order matters: FillBar(n) takes the first n, so FillBar(3) yields the figurine, the wings
// and the book, which the landing cases aim at. The list must also stay longer than the bar's
// visible part, or the scrolling test stops at its own precondition.
const std::vector<std::string> kBarItems = {"inv_figurine", "inv_wings", "inv_book", "inv_key", "inv_rope",
                                            "inv_lamp",     "inv_coin",  "inv_cup",  "inv_map"};

// These three shortcuts dereference the lookup unchecked, so the named module must already be
// registered when they are called.
game::common& Shell(plat::Platform& p) { return *p.modules().Get<game::common>("common"); }
game::common_impl& Core(plat::Platform& p) { return *p.modules().Get<game::common_impl>("common_impl"); }
game::interface& Manager(plat::Platform& p) { return *p.modules().Get<game::interface>("interface"); }

// One class serves both rooms, and the name given at registration tells the instances apart.
class Room : public game::RoomModule {
 public:
  Room(plat::Platform& p, std::string name) : RoomModule(p), name_(std::move(name)) {}
  void Init() override {
    // OpenShelf can open zz_shelf because it is defined here, while rm_lab initialises.
    if (name_ == "rm_lab") plat_.modules().Get<game::subroom>("subroom")->Define("zz_shelf");
  }

 private:
  std::string name_;
};

class Chapter : public game::ChapterModule {
 public:
  using ChapterModule::ChapterModule;
  // Rooms, steps and hint records are filled in, the widgets added and the inventory module loaded
  // before LevelLoad enters the first room, so everything the tests touch is in place by then.
  void Start(const Value&) override {
    game::common& shell = Shell(plat_);
    game::GameHub& g = shell.game();
    g.room_names = {"rm_lab", "rm_yard"};
    g.progress_names = {"get_book", "use_wings"};
    // Only the room field picks a slot.
    g.hint["get_book"].room = "rm_lab";
    // This room value names the compound item holder instead of a real room. It is what sends a
    // hint for use_wings to the holder's slot while a compound view is open.
    g.hint["use_wings"].room = "int_complex_inv";
    game::interface& m = Manager(plat_);
    m.WidgetAdd(game::InterfaceWidget_Inventory, 10);
    m.ComplexInvAdd(20);
    // The comet's container hangs under int_effects_impl, so the comet tests depend on the effects
    // widget.
    m.WidgetAdd(game::InterfaceWidget_Effects, 30);
    m.WidgetAdd(game::InterfaceWidget_FrameSubroom, 40);
    plat_.LoadModule(kInventoryPath);
    shell.LevelLoad(std::string(kChapter), "std", "rm_lab");
  }
};

// The input rectangle is centred on the object's origin and reaches 20 units to every side. An
// empty parent leaves the key out of the data altogether. Positions are relative to the parent,
// which is why the tests compare places through Field and not through these numbers.
Value Obj(std::string name, std::string parent, double x, double y) {
  Value o{{"name", std::move(name)}, {"kind", "object"}, {"x", x}, {"y", y}, {"input_rect", {-20, -20, 40, 40}}};
  if (!parent.empty()) o["parent"] = std::move(parent);
  return o;
}

class HintEffects : public ::testing::Test {
 public:
  // Modules are registered and scene files written before Start, because starting the chapter
  // loads both. The two seconds afterwards let the entry into rm_lab finish.
  void SetUp() override {
    hoatest::Harness& h = f_.H();
    plat::Modules& mods = P().modules();
    testchapter::Add<Chapter>(mods, "assets/levels/fxchapter/mod_fxchapter", "fxchapter");
    // A bare module is enough, since the items in this chapter need no handlers.
    mods.Register(std::string(kInventoryPath), "inventory1",
                  [](plat::Platform& p) { return std::make_unique<plat::Module>(p); });
    for (const std::string room : {"rm_lab", "rm_yard"}) {
      // Cuts the prefix off: for rm_lab the underscore is at index 2, so the name becomes "lab"
      // and the scene file mod_lab.json.
      const std::string short_name = room.substr(room.find('_') + 1);
      // The registered path starts with "assets/", whereas WriteAsset below takes the same path
      // without it. The factory lambda copies the room name, because the loop variable is gone by
      // the time the module is made.
      mods.Register("assets/levels/fxchapter/" + room + "/mod_" + short_name, room,
                    [room](plat::Platform& p) { return std::make_unique<Room>(p, room); });
      Value objects = Value::array({Value{{"name", room}, {"kind", "object"}}});
      objects.push_back(Obj("obj_" + short_name + "_lock", room, 500, 400));
      if (room == "rm_lab") {
        objects.push_back(Obj("obj_lab_far", room, 120, 150));
        // The close-up is a root object without a parent, and the jar is placed relative to it.
        objects.push_back(Obj("zz_shelf", "", 480, 320));
        objects.push_back(Obj("obj_shelf_jar", "zz_shelf", 40, -30));
      }
      h.WriteAsset("levels/fxchapter/" + room + "/mod_" + short_name + ".json", Value{{"objects", objects}});
    }
    Value inv = Value::array();
    for (const std::string& item : kBarItems)
      inv.push_back(Value{{"name", item}, {"kind", "sprite"}, {"width", 40}, {"height", 40}});
    // The view that belongs to inv_figurine. Its slot object is the target for hints inside the
    // open compound item.
    inv.push_back(Obj("inv_complex_figurine", "", 0, 0));
    inv.push_back(Obj("obj_complex_figurine_slot", "inv_complex_figurine", 60, -40));
    h.WriteAsset("levels/fxchapter/mod_inventory1.json", Value{{"objects", inv}});
    h.Start(std::string(kChapter));
    h.Advance(2);
    ASSERT_EQ(game::GetCurrentRoom(P()), "rm_lab");
    // Start-up may have played sounds of its own, so hint sounds are counted from here.
    P().sound().ClearLog();
  }

  plat::Platform& P() { return f_.P(); }
  plat::Scene& S() { return P().scene(); }
  game::common_impl& C() { return Core(P()); }
  void Advance(double seconds) { f_.H().Advance(seconds); }
  template <class F>
  void Run(F&& f) {
    f_.Run(std::forward<F>(f));
  }
  // By default this is a hint without a step name, in the main slot and with sound, so the tests
  // spell out just what differs.
  void Show(std::string_view place, std::string_view prg = {}, bool pair = false, bool no_sound = false) {
    Run([&] { C().HintShowPlace(place, prg, pair, no_sound); });
  }
  // A failing ASSERT in this helper or the next leaves the helper alone, and the calling test
  // carries on after it.
  void OpenShelf() {
    Run([&] { Shell(P()).GotoSubRoom("zz_shelf"); });
    Advance(1);
    ASSERT_EQ(Shell(P()).GetCurrentSubRoom(), "zz_shelf");
  }
  // The item's short name becomes the view's name with "inv_complex_" in front. The 0.6 s cover
  // the fade-in.
  void OpenFigurine() {
    Run([&] { C().ShowComplexItem("figurine"); });
    Advance(0.6);
    ASSERT_EQ(Manager(P()).GetCurrentComplexInv(), "inv_complex_figurine");
  }
  // The first n items of kBarItems into the bar (all by default).
  void FillBar(std::size_t n = kBarItems.size()) {
    Run([&] {
      // The index is unchecked, so n must not exceed the size of kBarItems.
      for (std::size_t k = 0; k < n; ++k) Manager(P()).InventoryItemAdd(kBarItems[k]);
    });
    Advance(0.5);
  }
  game::int_inventory& Bar() { return *P().modules().Get<game::int_inventory>("int_inventory"); }
  // The count runs on from SetUp, so a test with several hints compares it with an earlier reading
  // instead of expecting 1.
  int HintSounds() {
    int n = 0;
    for (const std::string& line : P().sound().Log())
      if (line.find(std::string("play ") + std::string(kHintSound)) != std::string::npos) ++n;
    return n;
  }
  std::vector<std::string> Effects() { return P().particles().Names(); }
  // Field coordinates make objects under different parents comparable, such as a glow in the
  // effects layer and its target in the room.
  plat::Point Field(std::string_view name) { return S().ToField(name); }

  testchapter::Fixture f_;
};

void ExpectAt(plat::Point got, plat::Point want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-6) << what;
  EXPECT_NEAR(got.y, want.y, 1e-6) << what;
}

// --- the comet -------------------------------------------------------------------------------

TEST_F(HintEffects, CometFliesFromTheHintButtonCurvesAndLandsOnItsGlow) {
  // Read before the hint, so the later checks compare with where the target stood when the comet
  // set off.
  const plat::Point target = Field("obj_lab_lock");
  Show("obj_lab_lock");
  const std::string container = "obj_hint_place_rm_lab";
  ASSERT_TRUE(S().Exists(container));
  EXPECT_EQ(S().ParentName(container), "int_effects_impl");
  EXPECT_EQ(S().Get(container, plat::Prop::Z), 555);
  EXPECT_EQ(S().ParentName("fx_hint_place_rm_lab"), container);
  EXPECT_EQ(S().GetResource("fx_hint_place_rm_lab"), kLine);
  EXPECT_TRUE(P().particles().Emitting("fx_hint_place_rm_lab"));
  ExpectAt(Field("fx_hint_place_rm_lab"), {940, 675}, "the comet starts at the hint button");
  EXPECT_EQ(S().GetResource("fx_hint_place_rm_lab_2"), kCircle);
  EXPECT_TRUE(P().particles().Emitting("fx_hint_place_rm_lab_2")) << "the landing glow shows at once";
  ExpectAt(Field("fx_hint_place_rm_lab_2"), target, "the landing glow stands on the target");
  EXPECT_EQ(HintSounds(), 1);

  // Half way, one axis has eased in and the other out.
  Advance(0.5);
  const plat::Point mid = Field("fx_hint_place_rm_lab");
  // The share of the way covered on each axis, 0 at the button and 1 at the target. It needs a
  // target whose x and y both differ from the start point.
  const double fx = (mid.x - 940) / (target.x - 940);
  const double fy = (mid.y - 675) / (target.y - 675);
  const double in = plat::Ease(1, 0.5);
  const double out = plat::Ease(2, 0.5);
  // Which axis eases in is left open, so both pairings pass. A straight flight has fx equal to fy
  // and fits neither pairing as long as the two eases lie more than 0.04 apart, and that is how
  // the check notices a lost curve.
  EXPECT_TRUE((std::abs(fx - in) < 0.02 && std::abs(fy - out) < 0.02) ||
              (std::abs(fx - out) < 0.02 && std::abs(fy - in) < 0.02))
      << "x at " << fx << ", y at " << fy << " of the way";

  // Just before the landing at 1 s: the comet must not have begun to fade.
  Advance(0.45);  // 0.95
  EXPECT_NEAR(S().Get("fx_hint_place_rm_lab", plat::Prop::Alpha), 1, 1e-9);
  Advance(0.1);  // 1.05
  ExpectAt(Field("fx_hint_place_rm_lab"), target, "the comet lands after 1 s");
  // The fade starts on landing and lasts 1 s, so at 1.05 s its phase is 0.05. The tolerance leaves
  // room for a frame's rounding.
  EXPECT_NEAR(S().Get("fx_hint_place_rm_lab", plat::Prop::Alpha), 1 - plat::Ease(2, 0.05), 0.01);
  Advance(1);  // 2.05
  EXPECT_NEAR(S().Get("fx_hint_place_rm_lab", plat::Prop::Alpha), 0, 1e-9) << "the comet is gone by 2 s";
  // The container has a fade of its own, from 2 s to 3.5 s. At 2.05 s it has lost 0.05 / 1.5,
  // about 0.03, which the tolerance allows; at 2.75 s it is half way, since 0.75 / 1.5 is 0.5.
  EXPECT_NEAR(S().Get(container, plat::Prop::Alpha), 1, 0.05);
  Advance(0.7);  // 2.75
  EXPECT_NEAR(S().Get(container, plat::Prop::Alpha), 0.5, 0.05);
  Advance(0.7);  // 3.45
  EXPECT_TRUE(S().Exists(container));
  Advance(0.1);  // 3.55
  EXPECT_FALSE(S().Exists(container)) << "deleted with everything in it";
  // With the container gone no particle effect may be left behind under any name.
  EXPECT_TRUE(Effects().empty());
}

TEST_F(HintEffects, TheEffectsLayerPointsThroughTheCoreByName) {
  Run([&] {
    // The command carries two entries, and the comet goes to the first. Its pos_x and pos_y are
    // far from where the lock stands, so a comet aimed by them instead of by the object's name
    // would miss the expected place.
    P().bus().Send(game::Command_Effect_ShowHoHint,
                   Value{{"hint", {{{"obj_name", "obj_lab_lock"}, {"pos_x", 1}, {"pos_y", 2}},
                                   {{"obj_name", "itm_lab_cup"}, {"pos_x", 1}, {"pos_y", 2}}}}});
  });
  ExpectAt(Field("fx_hint_place_rm_lab_2"), Field("obj_lab_lock"), "the panel's target gets the comet");
  EXPECT_EQ(HintSounds(), 1) << "the panel's own entry gets none";
}

TEST_F(HintEffects, NoSoundFlagStillDrawsTheComet) {
  Show("obj_lab_lock", "", false, true);
  EXPECT_TRUE(S().Exists("fx_hint_place_rm_lab"));
  EXPECT_EQ(HintSounds(), 0);
}

// --- slots -----------------------------------------------------------------------------------

struct Busy {
  // Also becomes the last part of the test's name, where googletest accepts letters, digits and
  // underscores; hence 3_5 for 3.5.
  const char* name;
  // Setup and call receive the running fixture from outside the class, so the helpers they use
  // have to stay public.
  std::function<void(HintEffects&)> setup;
  std::function<void(HintEffects&)> call;
  // After this many more seconds the same call shows again; none: never.
  std::optional<double> free_after;
};

// googletest finds this by argument lookup and prints the case's name in its messages in place of
// raw bytes.
void PrintTo(const Busy& b, std::ostream* os) { *os << b.name; }

class HintSlots : public HintEffects, public ::testing::WithParamInterface<Busy> {};

TEST_P(HintSlots, RefuseWithoutSoundUntilFree) {
  GetParam().setup(*this);
  // Taken after the setup, so effects already playing belong to the expected state and a refusal
  // has to leave exactly these names.
  const std::vector<std::string> before = Effects();
  const int sounds = HintSounds();
  GetParam().call(*this);
  EXPECT_EQ(Effects(), before) << "nothing new is drawn";
  EXPECT_EQ(HintSounds(), sounds) << "and nothing is heard";
  // A missing object is refused however long one waits, so that case ends here.
  if (!GetParam().free_after) return;
  // The wait counts from the first hint and not from the refused one. With 3.4 s in the setup and
  // 0.2 s here the second call comes at 3.6 s, past the 3.5 s limit; had the refusal restarted the
  // wait, it would be refused again.
  Advance(*GetParam().free_after);
  GetParam().call(*this);
  EXPECT_EQ(HintSounds(), sounds + 1) << "the slot is free again";
}

INSTANTIATE_TEST_SUITE_P(
    HintEffects, HintSlots,
    ::testing::Values(
        Busy{"SamePlaceWithin3_5s",
             [](HintEffects& t) {
               // The later call aims at another object in the same room and is still refused: the
               // slot belongs to the place, not to the target.
               t.Show("obj_lab_lock");
               t.Advance(3.4);
             },
             [](HintEffects& t) { t.Show("obj_lab_far"); }, 0.2},
        Busy{"PairSlotWithin3_5s",
             [](HintEffects& t) {
               // Both slots are filled, and the call then asks for the pair slot again, which is
               // held as long as the main one.
               t.Show("obj_lab_lock", "", true);
               t.Show("obj_lab_far");
               t.Advance(3.4);
             },
             [](HintEffects& t) { t.Show("obj_lab_far", "", true); }, 0.2},
        Busy{"MissingObject", [](HintEffects&) {}, [](HintEffects& t) { t.Show("obj_lab_nothing"); },
             std::nullopt},
        Busy{"CloseButtonWhileTheCometFlies",
             [](HintEffects& t) {
               t.OpenShelf();
               // The comet sits in the close-up's slot, yet it also keeps the glow on the close
               // button from starting.
               t.Show("obj_shelf_jar");
               t.Advance(3.4);
             },
             [](HintEffects& t) { t.Show(kCloseButton); }, 0.2},
        Busy{"SecondGlowWithin2_34s",
             [](HintEffects& t) {
               t.OpenShelf();
               t.Show(kCloseButton);
               // A button's glow is shorter than a comet: 2.3 s is still inside its 2.34 s, and
               // another 0.1 s brings the call to 2.4 s.
               t.Advance(2.3);
             },
             [](HintEffects& t) { t.Show(kCloseButton); }, 0.1},
        Busy{"ComplexSlotWithin3_5s",
             [](HintEffects& t) {
               t.OpenFigurine();
               // The refused call names an object in the room but the same step, so it is the step
               // together with the open view that selects the holder's slot.
               t.Show("obj_complex_figurine_slot", "use_wings");
               t.Advance(3.4);
             },
             [](HintEffects& t) { t.Show("obj_lab_lock", "use_wings"); }, 0.2}),
    [](const ::testing::TestParamInfo<Busy>& info) { return std::string(info.param.name); });

TEST_F(HintEffects, PairSlotShowsBesideTheMainOne) {
  Show("obj_lab_lock");
  Show("obj_lab_far", "", true);
  ExpectAt(Field("fx_hint_place_rm_lab_2"), Field("obj_lab_lock"), "main");
  // The pair slot puts its suffix before the "_2" of the landing glow, so its names never collide
  // with the main slot's.
  ExpectAt(Field("fx_hint_place_rm_lab_double_hint_2"), Field("obj_lab_far"), "pair");
  EXPECT_EQ(S().ParentName("fx_hint_place_rm_lab_double_hint"), "obj_hint_place_rm_lab_double_hint");
  EXPECT_EQ(HintSounds(), 2);
}

TEST_F(HintEffects, EachPlaceHasItsOwnSlot) {
  Show("obj_lab_lock");
  OpenShelf();
  Show("obj_shelf_jar");
  // Opening the close-up neither removes the room's comet nor blocks a new one, because the slot
  // is chosen by the place on screen.
  EXPECT_TRUE(S().Exists("obj_hint_place_rm_lab"));
  ExpectAt(Field("fx_hint_place_zz_shelf_2"), Field("obj_shelf_jar"), "the open close-up's slot");
}

TEST_F(HintEffects, StepInsideTheOpenCompoundItemUsesItsSlot) {
  // Without the view open the record's room does not count.
  Show("obj_lab_lock", "use_wings");
  EXPECT_TRUE(S().Exists("obj_hint_place_rm_lab"));
  // Lets the room's slot run out, so that finding its container later means a new hint has used
  // it.
  Advance(3.6);

  OpenFigurine();
  Show("obj_complex_figurine_slot", "use_wings");
  ExpectAt(Field("fx_hint_place_int_complex_inv_2"), Field("obj_complex_figurine_slot"), "the holder's slot");
  // No step at all, a step recorded for the room, and a name without a record: each falls back to
  // the room's slot even though the compound view is open.
  for (const char* prg : {"", "get_book", "not_a_step"}) {
    Show("obj_complex_figurine_slot", prg);
    EXPECT_TRUE(S().Exists("obj_hint_place_rm_lab")) << "'" << prg << "' uses the room's slot";
    Advance(3.6);
    // Keeps the holder's slot busy for the next round. A hint that went there by mistake would be
    // refused, and the room's container would not appear.
    Show("obj_complex_figurine_slot", "use_wings");
  }
}

// --- the inventory row -----------------------------------------------------------------------

struct Landing {
  const char* name;
  std::string target;
  double x;             // the target's field x at the call
  bool view_open;       // the figurine's compound view
  double want_x;
  std::optional<double> want_y;  // none: the target's own y
  bool glow;
};

void PrintTo(const Landing& l, std::ostream* os) { *os << l.name; }

class HintLanding : public HintEffects, public ::testing::WithParamInterface<Landing> {};

TEST_P(HintLanding, BarItemsLandOnTheRowWithoutGlow) {
  const Landing& c = GetParam();
  // Puts the figurine, the wings and the book into the bar, which covers every target in the list
  // below.
  FillBar(3);
  if (c.view_open) OpenFigurine();
  // SetPos works in the parent's coordinates, so the wanted field position is converted first. The
  // height of 300 is well away from the row at 722, which shows whether the comet took the row's
  // height or the item's.
  const plat::Point local = S().FromField(S().ParentName(c.target), {c.x, 300});
  S().SetPos(c.target, local.x, local.y);
  Show(c.target);
  // Just after the landing at 1 s, while the comet still exists and has barely begun to fade.
  Advance(1.05);
  const plat::Point landed = Field("fx_hint_place_rm_lab");
  EXPECT_NEAR(landed.x, c.want_x, 1e-6);
  EXPECT_NEAR(landed.y, c.want_y.value_or(300), 1e-6);
  // The glow is drawn when the comet goes to the object itself, and left out when it lands on the
  // row.
  EXPECT_EQ(S().Exists("fx_hint_place_rm_lab_2"), c.glow);
}

// On the row x is held between 222 and 792 and y is 722: 100 becomes 222, 900 becomes 792 and 500
// stays. An item whose own compound view is open is not treated as a bar item, so the comet flies
// to its real place at (100, 300) and glows there.
INSTANTIATE_TEST_SUITE_P(HintEffects, HintLanding,
                         ::testing::Values(Landing{"LeftOfTheRow", "inv_wings", 100, false, 222, 722, false},
                                           Landing{"RightOfTheRow", "inv_book", 900, false, 792, 722, false},
                                           Landing{"OnTheRow", "inv_book", 500, false, 500, 722, false},
                                           Landing{"CompoundItemClosed", "inv_figurine", 100, false, 222, 722,
                                                   false},
                                           Landing{"OtherViewOpen", "inv_wings", 900, true, 792, 722, false},
                                           Landing{"ItsOwnViewOpen", "inv_figurine", 100, true, 100,
                                                   std::nullopt, true}),
                         [](const ::testing::TestParamInfo<Landing>& info) { return std::string(info.param.name); });

// --- navigation buttons ----------------------------------------------------------------------

TEST_F(HintEffects, NavigationButtonsGlowInsteadOfAComet) {
  OpenShelf();
  for (const char* button :
       {"obj_int_frame_subroom_button", "obj_int_frame_subroom_frame_button_down",
        "obj_int_frame_subroom_frame_button_top", "obj_int_frame_subroom_frame_button_right",
        "obj_int_frame_subroom_frame_button_left"}) {
    SCOPED_TRACE(button);
    // As a scrolling close-up shows its scroll buttons.
    S().SetActive(button, true);
    S().SetVisible(button, true);
    const int sounds = HintSounds();
    Show(button);
    const std::string holder = std::string("obj_hint_place_") + button;
    // The button's own name takes the place of the room's in both object names, so these glows
    // have slots apart from the comet's.
    const std::string glow = "fx_hint_place_" + std::string(button) + "_2";
    EXPECT_FALSE(S().Exists("obj_hint_place_zz_shelf")) << "no comet";
    ASSERT_TRUE(S().Exists(holder));
    EXPECT_EQ(S().ParentName(holder), button) << "the glow follows the button";
    EXPECT_EQ(S().ParentName(glow), holder);
    EXPECT_EQ(S().GetResource(glow), kCircle);
    EXPECT_EQ(HintSounds(), sounds + 1);
    Advance(0.375);
    // The glow grows from nothing to full size in 0.75 s, so 0.375 s gives one half on both axes.
    EXPECT_NEAR(S().Get(glow, plat::Prop::ScaleX), 0.5, 0.03);
    EXPECT_NEAR(S().Get(glow, plat::Prop::ScaleY), 0.5, 0.03);
    Advance(0.4);  // 0.775
    EXPECT_NEAR(S().Get(glow, plat::Prop::ScaleX), 1, 1e-9);
    EXPECT_NEAR(S().Get(holder, plat::Prop::Alpha), 1, 0.03);
    Advance(0.78);  // 1.555, half way out
    // Full size is reached shortly before 0.775 s and half the opacity is gone 0.78 s later. The
    // whole fade therefore takes about 1.56 s and ends near 2.34 s.
    EXPECT_NEAR(S().Get(holder, plat::Prop::Alpha), 0.5, 0.03);
    Advance(0.76);  // 2.315
    EXPECT_TRUE(S().Exists(holder));
    // At 2.365 s the holder is gone, which also frees the way for the next button in the loop.
    Advance(0.05);
    EXPECT_FALSE(S().Exists(holder));
  }
}

TEST_F(HintEffects, CompoundItemCloseButtonGlows) {
  OpenFigurine();
  Show("btn_int_complex_inv_impl_close");
  EXPECT_EQ(S().ParentName("obj_hint_place_btn_int_complex_inv_impl_close"), "btn_int_complex_inv_impl_close");
  EXPECT_FALSE(S().Exists("obj_hint_place_rm_lab"));
}

// --- particles on an inventory item ----------------------------------------------------------

TEST_F(HintEffects, ItemParticlesScrollTheBarIntoViewAndCloseItAfter3s) {
  FillBar();
  // If everything fitted into the bar, the scroll check below would prove nothing.
  ASSERT_GT(static_cast<int>(kBarItems.size()), Bar().VisibleCount());
  // Switched on so that the end of the particles has a bar to close.
  Run([&] { Manager(P()).InventoryAutoHideSet(true); });
  // The hint opens the bar as if the pointer were over it.
  Run([&] { Manager(P()).InventoryOpen(); });
  Advance(1);
  ASSERT_TRUE(Bar().IsOpened());
  const std::string item = kBarItems.back();
  Run([&] { C().HintShowAnim(item); });
  // The last item is in view when the left index plus the visible count reaches the number of
  // items: with nine items and, say, six places, the index has to be 3.
  EXPECT_EQ(Bar().LeftIndex() + Bar().VisibleCount(), static_cast<int>(kBarItems.size())) << "the last is in view";
  // This set marks the items whose particles are running, and membership turns a second call away.
  EXPECT_TRUE(C().show_hint.items.contains(item));
  ASSERT_EQ(S().ParentName("obj_hint_" + item), item);
  ExpectAt(S().GetPos("obj_hint_" + item), {0, 0}, "container");
  EXPECT_EQ(S().ParentName("pfx_hint_" + item), "obj_hint_" + item);
  ExpectAt(S().GetPos("pfx_hint_" + item), {0, 0}, "particles");
  EXPECT_EQ(S().GetResource("pfx_hint_" + item), kCircle);
  // The timer hangs under a common parent and not under the item or the room, so it still fires
  // when either of them goes away.
  EXPECT_EQ(S().ParentName("tmr_inv_" + item), "cmn_timers");

  Advance(2.45);
  EXPECT_NEAR(S().Get("pfx_hint_" + item, plat::Prop::Alpha), 1, 1e-9);
  // A second call while they run changes nothing, not even the timer.
  const double left = S().TimerRemaining("tmr_inv_" + item);
  Run([&] { C().HintShowAnim(item); });
  EXPECT_NEAR(S().TimerRemaining("tmr_inv_" + item), left, 1e-9);
  Advance(0.3);  // 2.75
  // Full until 2.5 s and gone at 3 s, so 2.75 s is the middle of the fade.
  EXPECT_NEAR(S().Get("pfx_hint_" + item, plat::Prop::Alpha), 0.5, 0.05);
  EXPECT_TRUE(Bar().IsOpened());
  // Past 3 s the timer has fired, and the timer, the container and the entry in the set must have
  // gone together. A leftover entry would block the item's next hint.
  Advance(0.3);  // 3.05
  EXPECT_FALSE(S().Exists("tmr_inv_" + item));
  EXPECT_FALSE(S().Exists("obj_hint_" + item));
  EXPECT_FALSE(C().show_hint.items.contains(item));
  // The bar takes time to slide shut, so it is checked a second later.
  Advance(1);
  EXPECT_FALSE(Bar().IsOpened()) << "the auto-hiding bar was asked to close";

  Run([&] { C().HintShowAnim(item); });
  EXPECT_TRUE(S().Exists("pfx_hint_" + item)) << "free again";
  // The first glow had no timer to replace: nothing missing was touched.
  EXPECT_EQ(P().trace().Seams(), std::vector<std::string>{});
}

TEST_F(HintEffects, ItemParticlesOutliveARoomSwitchAndNeedTheItem) {
  // An unknown item must leave no entry behind, or it would count as glowing with no timer to
  // clear it.
  Run([&] { C().HintShowAnim("inv_nothing"); });
  EXPECT_FALSE(C().show_hint.items.contains("inv_nothing")) << "not in the scene: nothing";
  EXPECT_FALSE(S().Exists("tmr_inv_inv_nothing"));

  FillBar();
  Run([&] { C().HintShowAnim("inv_wings"); });
  Run([&] { Shell(P()).GotoRoom("rm_yard"); });
  Advance(1);
  // The item leaves the bar (and its particles with it) before the end.
  Run([&] { Manager(P()).InventoryItemRemove("inv_wings"); });
  // One second in the new room and 2.1 s here make 3.1 s, so the timer runs out after the item has
  // left the bar. It must still clear the entry.
  Advance(2.1);
  EXPECT_FALSE(S().Exists("tmr_inv_inv_wings"));
  EXPECT_FALSE(C().show_hint.items.contains("inv_wings"));
}

// --- what the view is told ---------------------------------------------------------------------

// While the effects play, the core says what they point at: the comet's
// place, a navigation button's glow, a bar item in particles; nothing once
// they are gone.
TEST_F(HintEffects, TheViewIsToldWhatAHintPointsAtWhileItPlays) {
  // The lambda returns a value, so it uses EXPECT; the ASSERT macros need a function returning
  // void.
  auto view = [&] {
    Value out;
    EXPECT_TRUE(P().modules().Call("common_impl", "ViewHint", Value::array(), &out));
    return out;
  };
  EXPECT_EQ(view(), Value::array());
  FillBar(2);
  Show("obj_lab_lock");
  Run([&] { C().HintShowAnim("inv_wings"); });
  // The comet's place is listed before the bar item. The second word tells the kinds apart:
  // "place" for comets and button glows, "item" for particles.
  EXPECT_EQ(view(), (Value::array({Value::array({"obj_lab_lock", "place"}), Value::array({"inv_wings", "item"})})));
  // Long enough for both, as the comet's slot ends at 3.5 s and the particles at 3 s.
  Advance(3.6);
  EXPECT_EQ(view(), Value::array());
  OpenShelf();
  Show(kCloseButton);
  EXPECT_EQ(view(), Value::array({Value::array({std::string(kCloseButton), "place"})}));
  Advance(2.4);
  EXPECT_EQ(view(), Value::array());
}

// An item used while it glows is gone from the scene with its glow: the end
// of the glow finds nothing to delete and meets no seam.
TEST_F(HintEffects, AnItemUsedWhileItGlowsTakesItsGlowAlong) {
  FillBar();
  const std::string item = kBarItems.front();
  Run([&] { C().HintShowAnim(item); });
  ASSERT_TRUE(S().Exists("obj_hint_" + item));
  Advance(1);
  Run([&] {
    Manager(P()).InventoryItemRemove(item);
    // Deleting is conditional because the removal may already have taken the sprite out of the
    // scene.
    if (S().Exists(item)) S().Delete(item);
  });
  EXPECT_FALSE(S().Exists("obj_hint_" + item)) << "the glow ends with the item";
  // Brings the total to 3.1 s, so the timer set for the vanished item has run out and its clean-up
  // has been put to the test.
  Advance(2.1);
  EXPECT_FALSE(S().Exists("tmr_inv_" + item));
  EXPECT_FALSE(C().show_hint.items.contains(item));
  EXPECT_EQ(P().trace().Seams(), std::vector<std::string>{});
}

}  // namespace
