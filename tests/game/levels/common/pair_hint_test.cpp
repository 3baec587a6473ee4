// The pair hint in a hidden-object scene of its own: plain pairs from the
// seeded random start, boxed pairs, and selection scenes (a scene module
// that answers `changed_name`), each pointer through the main or pair slot.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/module_base.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "game/testchapter/testchapter.h"
#include "platform/particles.h"
#include "platform/random.h"
#include "platform/sound.h"

namespace {

using plat::Value;

constexpr std::string_view kChapter = "pairchapter";
constexpr std::string_view kScenePath = "assets/levels/pairchapter/ho_pairs/mod_pairs";
// The glows exist only while a pointer is showing, so their presence tells whether a pointer was
// drawn and their position tells where.
constexpr std::string_view kMainGlow = "fx_hint_place_ho_pairs_2";
constexpr std::string_view kPairGlow = "fx_hint_place_ho_pairs_double_hint_2";

// Plain pairs: two halves, an object and its task picture, and so on.
const std::vector<std::string> kPlainObjects = {
    "spr_pairs_sock_l", "spr_pairs_sock_r", "spr_pairs_cup",  "spr_pairs_cup_task_img",
    "spr_pairs_vase_1", "spr_pairs_vase_2", "spr_pairs_bell", "spr_pairs_bell_outline"};
// Boxed pairs: the halves and the boxes they lie in.
const std::vector<std::string> kBoxedObjects = {
    "spr_medical_rope_1",       "spr_medical_rope_2",       "spr_medical_comb_1",       "spr_medical_comb_2",
    "spr_medical_pin_1",        "spr_medical_pin_2",        "spr_medical_box_1_closed", "spr_medical_box_2_closed",
    "spr_medical_box_3_closed", "spr_medical_box_4_closed", "spr_medical_box_5_closed"};

// Each entry is a plain pair of names, and either of the two can be the object the pointer falls
// on.
Value Plain() {
  return Value::array({Value::array({"spr_pairs_sock_l", "spr_pairs_sock_r"}),
                       Value::array({"spr_pairs_cup", "spr_pairs_cup_task_img"}),
                       Value::array({"spr_pairs_vase_1", "spr_pairs_vase_2"}),
                       Value::array({"spr_pairs_bell", "spr_pairs_bell_outline"})});
}

Value Couple(const char* item, const char* box) { return Value::array({item, box}); }

// One level deeper than Plain: each half of a pair is itself an item with its box. The first pair
// is rope 1 in box 1 and rope 2 in box 3. The pins and box 5 are left out and serve cases that
// need a list of their own or an unlisted object.
Value Boxed() {
  return Value::array({Value::array({Couple("spr_medical_rope_1", "spr_medical_box_1_closed"),
                                     Couple("spr_medical_rope_2", "spr_medical_box_3_closed")}),
                       Value::array({Couple("spr_medical_comb_1", "spr_medical_box_2_closed"),
                                     Couple("spr_medical_comb_2", "spr_medical_box_4_closed")})});
}

game::common& Shell(plat::Platform& p) { return *p.modules().Get<game::common>("common"); }
game::common_impl& Core(plat::Platform& p) { return *p.modules().Get<game::common_impl>("common_impl"); }

// What a selection scene answers as `changed_name`.
Value& Selected() {
  // One value for the whole test program, because the scene is built by a factory the test cannot
  // reach into. It outlives each test, so PairHint::Start resets it.
  static Value v;
  return v;
}

class PairScene : public game::RoomModule {
 public:
  PairScene(plat::Platform& p, bool selection) : RoomModule(p) {
    // The answer is read anew at each call, so a test can change the selection after the scene is
    // built. Without the op the scene does not count as a selection scene at all, which differs
    // from one that answers with an empty name.
    if (selection) Op("changed_name", [](const Value&) { return Selected(); });
  }
  void Init() override {}
};

// Smallest chapter that can open the scene: it names one room and one progress entry, adds the
// effects widget and then loads the level. The names are set before LevelLoad is asked for
// ho_pairs.
class Chapter : public game::ChapterModule {
 public:
  using ChapterModule::ChapterModule;
  void Start(const Value&) override {
    game::common& shell = Shell(plat_);
    shell.game().room_names = {"ho_pairs"};
    shell.game().progress_names = {"win_pairs"};
    plat_.modules().Get<game::interface>("interface")->WidgetAdd(game::InterfaceWidget_Effects, 30);
    shell.LevelLoad(std::string(kChapter), "std", "ho_pairs");
  }
};

// Runs the hint inside a real chapter and finds out what it chose by comparing positions. A test
// calls Start first, then sets the list and the objects' state, then calls Hint and reads Main and
// Pair.
class PairHint : public ::testing::Test {
 public:
  // Starts the chapter with the scene, a selection scene or not.
  void Start(bool selection) {
    // Not done in SetUp, because the kind of scene differs from test to test. The modules and the
    // scene's asset have to be in place before h.Start, which loads them.
    hoatest::Harness& h = f_.H();
    plat::Modules& mods = P().modules();
    testchapter::Add<Chapter>(mods, "assets/levels/pairchapter/mod_pairchapter", "pairchapter");
    // The flag is captured by value, since the factory is kept and runs after this statement is
    // done.
    mods.Register(std::string(kScenePath), "ho_pairs",
                  [selection](plat::Platform& p) { return std::make_unique<PairScene>(p, selection); });
    Value objects = Value::array({Value{{"name", "ho_pairs"}, {"kind", "object"}}});
    double x = 60;
    for (const auto* list : {&kPlainObjects, &kBoxedObjects}) {
      for (const std::string& name : *list) {
        // Every object gets a position of its own, which On relies on to name it: the first stands
        // at (60, 215), the second at (105, 226.25). A step of 45 with a width of 30 also keeps
        // them from overlapping.
        objects.push_back(Value{{"name", name},    {"kind", "sprite"}, {"parent", "ho_pairs"}, {"x", x},
                                {"y", 200 + x / 4}, {"width", 30},     {"height", 30},         {"input", true}});
        x += 45;
      }
    }
    h.WriteAsset("levels/pairchapter/ho_pairs/mod_pairs.json", Value{{"objects", objects}});
    Selected() = Value::array({"", ""});
    h.Start(std::string(kChapter));
    h.Advance(2);
    ASSERT_EQ(game::GetCurrentRoom(P()), "ho_pairs");
    P().sound().ClearLog();
  }

  plat::Platform& P() { return f_.P(); }
  plat::Scene& S() { return P().scene(); }
  // The key is the scene's name without its ho_ prefix, the same key that HasDoubleHint takes.
  void SetList(Value list) { game::HubsOf(P())->game.double_hint["pairs"] = std::move(list); }
  void Hint() {
    f_.Run([&] { Core(P()).HoDoubleHintShow(); });
  }
  // The object a pointer's landing glow stands on: "" for no pointer.
  std::string On(std::string_view glow) {
    if (!S().Exists(glow)) return "";
    // Both positions are taken in field coordinates, so the parents of glow and object do not
    // matter. The small tolerance absorbs rounding only.
    const plat::Point at = S().ToField(glow);
    for (const auto* list : {&kPlainObjects, &kBoxedObjects})
      for (const std::string& name : *list) {
        const plat::Point p = S().ToField(name);
        if (S().Exists(name) && std::abs(p.x - at.x) < 1e-6 && std::abs(p.y - at.y) < 1e-6) return name;
      }
    // A glow that stands on none of the objects gives a name no case expects, so a misplaced
    // pointer is not mistaken for a missing one.
    return "?";
  }
  std::string Main() { return On(kMainGlow); }
  std::string Pair() { return On(kPairGlow); }
  // Lets every pointer end.
  void Clear() { f_.H().Advance(3.6); }

  testchapter::Fixture f_;
};

// --- one outcome per scene state ------------------------------------------------------------

struct Case {
  const char* name;
  std::optional<std::string> selected;  // none: not a selection scene; "": nothing selected
  Value list;
  std::vector<std::string> closed;  // objects without input
  std::vector<std::string> gone;    // objects found already
  std::string main;
  std::string pair;
};

// Makes a failing case print its name, where the test library would otherwise dump the bytes of
// the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PairHintCases : public PairHint, public ::testing::WithParamInterface<Case> {};

TEST_P(PairHintCases, PointAtTheRightPair) {
  const Case& c = GetParam();
  // Only the presence of selected decides the kind of scene. An empty string still makes a
  // selection scene, one in which nothing is selected.
  Start(c.selected.has_value());
  if (c.selected) Selected() = Value::array({*c.selected, ""});
  SetList(c.list);
  // Closing and deleting come after Start, because the objects must exist first.
  for (const std::string& name : c.closed) S().SetInput(name, false);
  for (const std::string& name : c.gone) S().Delete(name);
  Hint();
  EXPECT_EQ(Main(), c.main);
  EXPECT_EQ(Pair(), c.pair);
}

const std::vector<std::string> kAllBoxedItems = {"spr_medical_rope_1", "spr_medical_rope_2", "spr_medical_comb_1",
                                                 "spr_medical_comb_2"};

// No case sets a seed, so each plain list leaves at most one possible answer, whatever the random
// start. In the first case every pair lacks one half: a sock and a vase are gone, the cup's
// picture and the bell take no input. Boxed pairs go in list order: with both ropes gone the hint
// moves on to the combs' boxes 2 and 4. In a selection scene an item without input counts as still
// boxed, so with rope 1 closed and rope 2 open the pointers go to box 1 and to rope 2 itself.
INSTANTIATE_TEST_SUITE_P(
    PairHint, PairHintCases,
    ::testing::Values(
        // Plain pairs.
        Case{"AllFoundOrWithoutInput", std::nullopt, Plain(),
             {"spr_pairs_cup_task_img", "spr_pairs_bell"}, {"spr_pairs_vase_2", "spr_pairs_sock_l"},
             "", ""},
        Case{"EqualNamesGetOnlyTheMainPointer", std::nullopt,
             Value::array({Value::array({"spr_pairs_bell", "spr_pairs_bell"})}), {}, {}, "spr_pairs_bell", ""},
        Case{"SelectedFirstHalf", std::string("spr_pairs_sock_l"), Plain(), {}, {}, "spr_pairs_sock_r", ""},
        Case{"SelectedSecondHalf", std::string("spr_pairs_vase_2"), Plain(), {}, {}, "spr_pairs_vase_1", ""},
        Case{"SelectedObjectInNoPair", std::string("spr_medical_pin_1"), Plain(), {}, {}, "", ""},
        Case{"SelectionNothingSelectedTakesTheUsablePair", std::string(""), Plain(),
             {"spr_pairs_cup", "spr_pairs_vase_1", "spr_pairs_bell_outline"}, {}, "spr_pairs_sock_l",
             "spr_pairs_sock_r"},
        // Boxed pairs outside selection scenes: always the boxes.
        Case{"BoxesEvenWithOpenItems", std::nullopt, Boxed(), {}, {}, "spr_medical_box_1_closed",
             "spr_medical_box_3_closed"},
        Case{"BoxOfTheFirstItemStillThere", std::nullopt, Boxed(), {}, {"spr_medical_rope_1", "spr_medical_rope_2"},
             "spr_medical_box_2_closed", "spr_medical_box_4_closed"},
        Case{"BothHalvesInOneBox", std::nullopt,
             Value::array({Value::array({Couple("spr_medical_pin_1", "spr_medical_box_5_closed"),
                                         Couple("spr_medical_pin_2", "spr_medical_box_5_closed")})}),
             {}, {}, "spr_medical_box_5_closed", "spr_medical_box_5_closed"},
        Case{"NoItemLeft", std::nullopt, Boxed(), {}, kAllBoxedItems, "", ""},
        // Boxed pairs in selection scenes.
        Case{"TwoOpenNamesakesNoBox", std::string(""), Boxed(), {"spr_medical_rope_1"}, {}, "spr_medical_comb_1",
             "spr_medical_comb_2"},
        Case{"OpenItemWithItsNamesakeInAClosedBox", std::string(""), Boxed(),
             {"spr_medical_rope_1", "spr_medical_comb_1", "spr_medical_comb_2"}, {}, "spr_medical_box_1_closed",
             "spr_medical_rope_2"},
        Case{"EveryBoxClosed", std::string(""), Boxed(), kAllBoxedItems, {}, "spr_medical_box_1_closed",
             "spr_medical_box_3_closed"},
        Case{"SelectedWithItsPartnerOpen", std::string("spr_medical_comb_2"), Boxed(), {}, {},
             "spr_medical_comb_1", ""},
        Case{"SelectedWithItsPartnerInAClosedBox", std::string("spr_medical_comb_1"), Boxed(),
             {"spr_medical_comb_2"}, {}, "spr_medical_box_4_closed", ""}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// --- the random start of plain pairs ----------------------------------------------------------

TEST_F(PairHint, PlainPairsStartAtTheSeededIndex) {
  Start(false);
  SetList(Plain());
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    P().random().Seed(seed);
    // A second generator with the same seed foretells the hint's draw. This holds only as long as
    // the start index is the first number drawn after seeding.
    const int drawn = plat::Random(seed).Int(1, 4);
    Hint();
    // The draw counts from 1, the list from 0: a 3 means index 2, the vases.
    const Value pair = Plain()[static_cast<std::size_t>(drawn - 1)];
    EXPECT_EQ(Main(), plat::Str(pair[0])) << "seed " << seed;
    EXPECT_EQ(Pair(), plat::Str(pair[1])) << "seed " << seed;
    // Needed between rounds, since a press while pointers are showing draws nothing and the next
    // seed would be compared with old pointers.
    Clear();
  }
}

TEST_F(PairHint, OneUsablePairIsFoundFromAnyStart) {
  Start(false);
  SetList(Plain());
  // Only the third pair (the vase) is usable: the walk wraps past the end.
  S().Delete("spr_pairs_sock_r");
  // One missing half is enough to rule out a pair: sock, cup and bell each lose one. From a start
  // of 4 the walk has to go on to 1 and 2 before it reaches the vases at 3.
  S().SetInput("spr_pairs_cup", false);
  S().SetInput("spr_pairs_bell_outline", false);
  std::set<int> starts;
  for (std::uint64_t seed = 1; seed <= 16; ++seed) {
    P().random().Seed(seed);
    starts.insert(plat::Random(seed).Int(1, 4));
    Hint();
    EXPECT_EQ(Main(), "spr_pairs_vase_1") << "seed " << seed;
    EXPECT_EQ(Pair(), "spr_pairs_vase_2") << "seed " << seed;
    Clear();
  }
  // Guards the test itself: if the seeds happened to start only at 3, the loop above would pass
  // without any walk or wrap.
  EXPECT_TRUE(starts.contains(4) && (starts.contains(1) || starts.contains(2))) << "the seeds try both sides";
}

TEST_F(PairHint, NothingUsableShowsNothingAndIsSilent) {
  Start(false);
  SetList(Plain());
  // Steps by two, so only the first half of each pair loses its input while the second stays
  // usable.
  for (std::size_t k = 0; k < kPlainObjects.size(); k += 2) S().SetInput(kPlainObjects[k], false);
  Hint();
  EXPECT_TRUE(P().particles().Names().empty());
  EXPECT_TRUE(P().sound().Log().empty());
}

TEST_F(PairHint, ASecondPressWhilePointersShowDrawsNothing) {
  Start(false);
  SetList(Boxed());
  Hint();
  // Copies taken before the second press. Comparing names and the number of log lines shows that
  // no pointer was added or replaced and no sound was played again.
  const std::vector<std::string> shown = P().particles().Names();
  const std::size_t sounds = P().sound().Log().size();
  Hint();
  EXPECT_EQ(P().particles().Names(), shown);
  EXPECT_EQ(P().sound().Log().size(), sounds);
}

TEST_F(PairHint, OnlyANonEmptyListMakesAPairScene) {
  Start(false);
  game::common_impl& core = Core(P());
  EXPECT_FALSE(core.HasDoubleHint("pairs"));
  // Null, an empty array and an empty object all count as no list, and Hint must then do nothing.
  for (const Value& cleared : {Value(), Value::array(), Value::object()}) {
    SetList(cleared);
    EXPECT_FALSE(core.HasDoubleHint("pairs")) << cleared.dump();
    Hint();
    EXPECT_TRUE(P().particles().Names().empty());
  }
  SetList(Plain());
  EXPECT_TRUE(core.HasDoubleHint("pairs"));
  // A filled list under one key does not turn other scenes into pair scenes.
  EXPECT_FALSE(core.HasDoubleHint("other"));
}

}  // namespace
