// The platform facade: the clock's ordering, level switches, the bus and the
// module registry.
#include <optional>
#include <gtest/gtest.h>

#include "harness/harness.h"

using hoatest::Harness;
using plat::Value;

namespace {

// A shell stand-in: records its starts in the application state (which
// outlives level switches) and lets a test act inside Start.
class TestCommon : public plat::Module {
 public:
  // Static because the platform creates the module itself and replaces it on a level switch, so a
  // test has no lasting instance to configure. The same goes for the counter below.
  static inline std::function<void(plat::Platform&, const Value&)> on_start;
  static inline int destroyed = 0;
  explicit TestCommon(plat::Platform& p) : Module(p) {
    Op("Start", [this](const Value& args) {
      // Recorded before on_start runs, so a start that throws is counted too. The first push_back
      // turns the missing entry into an array.
      plat_.app_state()["starts"].push_back(args);
      if (on_start) on_start(plat_, args);
      return Value();
    });
  }
  ~TestCommon() override { ++destroyed; }
};

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These statics outlive a test. A function left over from an earlier one would refer to local
    // variables that no longer exist.
    TestCommon::on_start = nullptr;
    TestCommon::destroyed = 0;
    h.Register<TestCommon>("assets/shared/mod_common", "common");
  }
  Harness h;
};

// The trigger is accepted in one exact form: one or two single-quoted words, no spaces, a closing
// semicolon and nothing after it.
TEST(StartTrigger, StrictParse) {
  struct Case {
    const char* text;
    bool ok;
    const char* point;
    const char* param;
  } cases[] = {
      {"common.Start('level1');", true, "level1", nullptr},
      {"common.Start('level2','2');", true, "level2", "2"},
      {"common.Start('menu','game');", true, "menu", "game"},
      {"common.Start('level1')", false, nullptr, nullptr},
      {"common.Start( 'level1');", false, nullptr, nullptr},
      {"common.Start('level1', '2');", false, nullptr, nullptr},
      {"common.Start('');", false, nullptr, nullptr},
      {"common.Start('a b');", false, nullptr, nullptr},
      {"common.Start('x');os.exit();", false, nullptr, nullptr},
      {"common.Start('../x');", false, nullptr, nullptr},
      {"common.Start(\"x\");", false, nullptr, nullptr},
      {"common.Start('x','y','z');", false, nullptr, nullptr},
      {"", false, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    // A valid beginning is not enough: "common.Start('x');os.exit();" is refused as a whole
    // instead of being cut after the first call.
    auto t = plat::ParseStartTrigger(c.text);
    EXPECT_EQ(t.has_value(), c.ok) << c.text;
    // Both conditions matter. Without a result there is nothing to dereference, and in the refused
    // rows c.point is null and must not be compared with a string.
    if (t && c.ok) {
      EXPECT_EQ(t->point, c.point);
      // A missing second argument has to stay distinguishable from an empty one, so it is checked
      // as an absent optional.
      if (c.param)
        EXPECT_EQ(t->param, std::optional<std::string>(c.param));
      else
        EXPECT_FALSE(t->param.has_value());
    }
  }
}

TEST_F(PlatformTest, BootStartsTheShellWithNoArguments) {
  h.Boot();
  const Value& starts = h.P().app_state()["starts"];
  // Fatal, because the next line reads the first entry. Even without arguments the shell gets two,
  // both null: the start point and its parameter.
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0], Value::array({nullptr, nullptr}));
}

TEST_F(PlatformTest, LevelSwitchRunsAfterTheDispatchAndTearsTheRunDown) {
  int run_handler = 0, persistent_handler = 0;
  bool switched_inside = false;
  TestCommon::on_start = [&](plat::Platform& p, const Value& args) {
    // The switch starts the shell again and comes back here with "level1". Without this return
    // each start would ask for another switch.
    if (!args[0].is_null()) return;
    p.bus().Subscribe("ping", [&](const Value&) { ++run_handler; });
    p.scene().Create("spr_level", plat::Kind::Sprite, "layer_level_internal");
    p.LevelSwitch("common.Start('level1','2');");
    // Still the old run until the start returns.
    switched_inside = p.scene().Exists("spr_level");
  };
  // The third argument makes the subscription outlast level switches. The one made inside the
  // start lacks it and goes with the run.
  h.P().bus().Subscribe("ping", [&](const Value&) { ++persistent_handler; }, true);
  h.Boot();
  EXPECT_TRUE(switched_inside);
  const Value& starts = h.P().app_state()["starts"];
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[1], Value::array({"level1", "2"}));
  // The trace names the switch after the old run is gone, where a test reads it.
  EXPECT_TRUE(h.P().trace().Contains("[platform] level switch: common.Start('level1','2');"));
  // The old shell was destroyed and a new one took the second start.
  EXPECT_EQ(TestCommon::destroyed, 1);
  EXPECT_FALSE(h.Exists("spr_level"));
  // The layer is there for the new run; just the object the old run put into it is gone.
  EXPECT_TRUE(h.Exists("layer_level_internal"));
  h.P().bus().Send("ping");
  EXPECT_EQ(run_handler, 0);
  EXPECT_EQ(persistent_handler, 1);
}

TEST_F(PlatformTest, AnErrorInsideARunLeavesTheSwitchPendingAndThrowsOut) {
  h.Boot();
  plat::Platform& p = h.P();
  // Once a destructor ran the switch: an error then ended the program.
  EXPECT_THROW(p.Run([&p] {
    // The inner run ends with the request still pending, because switches are carried out at the
    // end of the outermost run.
    p.Run([&p] { p.LevelSwitch("common.Start('level1');"); });
    EXPECT_TRUE(p.LevelSwitchPending()) << "not inside the outermost run";
    throw std::runtime_error("bad data");
  }),
               std::runtime_error);
  // The exception left the outer run before its switch could happen. The request survives, and the
  // count of starts below is still 1.
  EXPECT_TRUE(p.LevelSwitchPending());
  EXPECT_EQ(p.app_state()["starts"].size(), 1u);
  // The depth was restored: the next outermost run takes the switch.
  p.Run([] {});
  EXPECT_FALSE(p.LevelSwitchPending());
  EXPECT_EQ(p.app_state()["starts"].size(), 2u);

  // An error of the start that a switch runs reaches the caller, not terminate.
  TestCommon::on_start = [](plat::Platform&, const Value& args) {
    // Other starts pass untouched, so the error belongs to this one switch.
    if (args[0] != "level2") return;
    // The number does not fit a double, so parsing throws and the error leaves the start through
    // Value::exception.
    const Value never = Value::parse("1e999");
    (void)never;
  };
  EXPECT_THROW(p.Run([&p] { p.LevelSwitch("common.Start('level2');"); }), Value::exception);
  // Must not throw. If the failed switch were still pending, this run would take it again and fail
  // in the same way.
  p.Run([] {});
}

TEST_F(PlatformTest, BadTriggerIsRefusedAndNothingRuns) {
  h.Boot();
  // Refused before anything is torn down: no second start is recorded and the running shell is not
  // destroyed.
  h.P().LevelSwitch("common.Start('x');evil()");
  EXPECT_EQ(h.P().app_state()["starts"].size(), 1u);
  EXPECT_EQ(TestCommon::destroyed, 0);
  EXPECT_TRUE(h.TraceHas("level switch refused"));
}

TEST_F(PlatformTest, LevelSwitchSavesOnlyAfterASuccessfulLoadOrChoice) {
  auto& store = h.P().profiles();
  ASSERT_NE(store.Add("Anna"), 0);
  ASSERT_TRUE(store.Choose("Anna"));
  // Value 0 goes to the store here, before Boot. The choice above belongs to the time before the
  // run and does not count for it.
  h.Profile() = Value{{"gamemode", 0}};
  ASSERT_TRUE(store.Save());

  // No load or choice in this run: the switch must not write.
  h.Boot();
  // Changed in memory alone. Loading after the switch brings back 0, which shows that the 3 was
  // not written.
  h.Profile() = Value{{"gamemode", 3}};
  h.P().LevelSwitch("common.Start('level1');");
  // Does two jobs: it reads the stored value for the check, and it is the successful load that
  // allows the next switch to save.
  ASSERT_TRUE(store.Load());
  EXPECT_EQ(h.Profile()["gamemode"], 0);

  // Loaded in this run: what the player chose just before the switch is kept.
  h.Profile()["gamemode"] = 2;
  h.P().LevelSwitch("common.Start('level2');");
  ASSERT_TRUE(store.Load());
  EXPECT_EQ(h.Profile()["gamemode"], 2);
}

TEST_F(PlatformTest, EndActionsRunInDueOrderAcrossAnimationsAndTimers) {
  h.Boot();
  auto& s = h.S();
  s.Create("obj_a", plat::Kind::Object, "layer_level_internal");
  s.CreateTimer("tmr_a", "layer_level_internal");
  s.CreateTimer("tmr_b", "layer_level_internal");
  std::vector<std::string> order;
  // Due at 0.30 s, 0.20 s, and 0.20 s (started later: runs after tmr_b).
  h.P().anim().To("obj_a", plat::Channel::Alpha, {0.0}, 0.30, 0, [&] { order.push_back("anim"); });
  // tmr_a was created first but tmr_b is started first, so the tie at 0.20 s is settled by the
  // start order and not by creation.
  s.TimerStart("tmr_b", 0.20, [&] { order.push_back("tmr_b"); });
  s.TimerStart("tmr_a", 0.20, [&] { order.push_back("tmr_a"); });
  h.Advance(0.5);
  EXPECT_EQ(order, (std::vector<std::string>{"tmr_b", "tmr_a", "anim"}));
}

TEST_F(PlatformTest, AdvanceStepsWholeFramesAndCarriesTheRest) {
  // 0.5 s gives 30 frames, so a frame is 1/60 s. Each 1/120 below is half a frame: the first is
  // only stored, the second completes frame 31.
  h.Advance(0.5);
  EXPECT_EQ(h.P().FrameCount(), 30u);
  h.Advance(1.0 / 120);
  EXPECT_EQ(h.P().FrameCount(), 30u);
  h.Advance(1.0 / 120);
  EXPECT_EQ(h.P().FrameCount(), 31u);
}

TEST_F(PlatformTest, EndActionsAfterARequestedSwitchDoNotRun) {
  int later = 0;
  TestCommon::on_start = [&](plat::Platform& p, const Value& args) {
    if (!args[0].is_null()) return;
    p.scene().CreateTimer("tmr_1", "layer_level_internal");
    p.scene().CreateTimer("tmr_2", "layer_level_internal");
    // Both timers are due at the same moment and this one was started first. Its request for a
    // switch must keep the action of tmr_2 from running, though it belongs to the same advance.
    p.scene().TimerStart("tmr_1", 0.1, [&p] { p.LevelSwitch("common.Start('level1');"); });
    p.scene().TimerStart("tmr_2", 0.1, [&] { ++later; });
  };
  h.Boot();
  h.Advance(0.2);
  EXPECT_EQ(later, 0);
  // Two starts: the one from Boot and the one from the switch, which does not create the timers
  // again.
  EXPECT_EQ(h.P().app_state()["starts"].size(), 2u);
}

TEST(Bus, DeliveryCopiesTheSubscriberList) {
  plat::Bus bus;
  std::vector<std::string> seen;
  // Declared ahead because the first subscriber refers to it; the real id is assigned before
  // anything is sent.
  plat::SubscriptionId second = 0;
  bus.Subscribe("m", [&](const Value&) {
    seen.push_back("first");
    // Runs again on the second send with an id that is already gone, which has no effect.
    bus.Unsubscribe(second);  // not run in this delivery any more
    bus.Subscribe("m", [&](const Value&) { seen.push_back("added"); });
  });
  second = bus.Subscribe("m", [&](const Value&) { seen.push_back("second"); });
  bus.Subscribe("m", [&](const Value& v) { seen.push_back("third:" + v.get<std::string>()); });
  bus.Send("m", "x");
  // The list is fixed when the send begins, so "added" has to wait, but a subscriber removed
  // meanwhile is still skipped.
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "third:x"}));
  seen.clear();
  bus.Send("m", "y");
  // The second send subscribes another "added", yet just the one from the first send is heard.
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "third:y", "added"}));
}

TEST(Bus, PostedMessagesWaitForDelivery) {
  plat::Bus bus;
  int n = 0;
  bus.Subscribe("m", [&](const Value&) {
    // Posts from inside a delivery. The same DeliverQueued call takes these messages too, so n
    // runs 1, 2, 3, and the condition is what ends the loop.
    if (++n < 3) bus.Post("m");
  });
  bus.Post("m");
  EXPECT_EQ(n, 0);
  bus.DeliverQueued();
  EXPECT_EQ(n, 3);
}

class OpsModule : public plat::Module {
 public:
  explicit OpsModule(plat::Platform& p) : Module(p) {
    Op("stage_1", [](const Value& args) { return Value(args.size()); });
  }
};

TEST_F(PlatformTest, ModulesPublishUnderTheirNameAndCallByName) {
  // The path is used for loading and the published name for calls, and the two need not match.
  h.Register<OpsModule>("assets/interface/int_taskheader_inventory_impl", "int_inventory_impl");
  // Scene data stored under the module's own path; loading the module creates the objects listed
  // in it.
  h.WriteAsset("interface/int_taskheader_inventory_impl.json",
               Value{{"objects", Value::array({Value{{"name", "obj_made"}, {"parent", "layer_interface"}}})}});
  auto& m = h.P().modules();
  ASSERT_NE(m.Load("assets/interface/int_taskheader_inventory_impl"), nullptr);
  EXPECT_TRUE(m.IsLoaded("int_inventory_impl"));
  EXPECT_TRUE(h.Exists("obj_made"));
  Value r;
  // The return value tells whether the operation exists, while its result comes back through the
  // pointer: two arguments give 2. The pointer may be left out, as below.
  EXPECT_TRUE(m.Call("int_inventory_impl", "stage_1", Value::array({1, 2}), &r));
  EXPECT_EQ(r, 2);
  EXPECT_FALSE(m.Call("int_inventory_impl", "stage_2"));
  EXPECT_FALSE(m.Find("int_inventory_impl")->Has("stage_2"));
  // Loading again starts from the module's own scene data, without duplicates.
  h.S().SetPos("obj_made", 5, 5);
  ASSERT_NE(m.Load("assets/interface/int_taskheader_inventory_impl"), nullptr);
  // The data gives no position, so the reload puts the object back at (0, 0) instead of keeping
  // (5, 5).
  EXPECT_EQ(h.S().GetPos("obj_made"), (plat::Point{0, 0}));
  EXPECT_FALSE(h.TraceHas("duplicate"));
  EXPECT_EQ(m.Load("assets/nowhere/mod_x"), nullptr);
  EXPECT_TRUE(h.TraceHas("no module registered at assets/nowhere/mod_x"));
}

class BoundModule : public plat::Module {
 public:
  explicit BoundModule(plat::Platform& p) : Module(p) {
    Bind("Move", &BoundModule::Move);
    Bind("Name", &BoundModule::NameOf);
    Bind("Raw", &BoundModule::Raw);
    Bind("Go", [this] { ++went; });
    // Binds a method of another object. The counter is a member, so it lives as long as the
    // operation that points to it.
    Bind("Other", &other, &Counter::Add);
    Bind("Maybe", [](std::optional<int> n, std::optional<std::string> s) {
      return (n ? std::to_string(*n) : "none") + "/" + s.value_or("none");
    });
  }
  struct Counter {
    int total = 0;
    int Add(int n) { return total += n; }
  };
  std::string moved;
  int went = 0;
  Counter other;

 private:
  void Move(const std::string& who, int steps, double speed, bool fast) {
    // std::to_string prints six decimals, so 1.5 becomes "1.500000" and is cut to "1.5". This fits
    // speeds from 0 up to below 10.
    moved = who + ":" + std::to_string(steps) + ":" + std::to_string(speed).substr(0, 3) + (fast ? ":fast" : ":slow");
  }
  std::string NameOf(std::string_view prefix) const { return std::string(prefix) + Name(); }
  Value Raw(const Value& v) { return v; }
};

TEST_F(PlatformTest, BoundOperationsUnpackTheirArgumentsByType) {
  h.Register<BoundModule>("assets/x/mod_bound", "bound");
  auto& m = h.P().modules();
  auto* b = dynamic_cast<BoundModule*>(m.Load("assets/x/mod_bound"));
  ASSERT_NE(b, nullptr);
  struct Case {
    Value args;
    std::string moved;
    bool bad;
  };
  // In the second row 2.9 becomes 2 and 0 becomes false without complaint. A missing argument is
  // neutral and not an error; one of the wrong type is replaced by the neutral value and reported.
  const Case cases[] = {
      {Value::array({"cat", 3, 1.5, true}), "cat:3:1.5:fast", false},
      {Value::array({"cat", 2.9, 2, 0}), "cat:2:2.0:slow", false},   // numbers as the C++ takes them
      {Value::array({"cat"}), "cat:0:0.0:slow", false},              // absent arguments are neutral
      {Value::array({"cat", "3", 1, 1}), "cat:0:1.0:fast", true},    // a text for a number
      {Value::array({7, 1, 1, false}), ":1:1.0:slow", true},         // a number for a text
  };
  for (const Case& c : cases) {
    // Cleared for each row, or a complaint from an earlier row would count for the later ones.
    h.P().trace().Clear();
    // A bad argument does not stop the call: the operation still runs, and the result is true.
    EXPECT_TRUE(m.Call("bound", "Move", c.args)) << c.args.dump();
    EXPECT_EQ(b->moved, c.moved) << c.args.dump();
    EXPECT_EQ(h.TraceHas("bad argument"), c.bad) << c.args.dump();
  }
  // Reads the trace left by the last row. Arguments are numbered from 1 in the message.
  EXPECT_TRUE(h.TraceHas("bad argument 1 of bound.Move: expected a text, got 7"));

  Value r;
  EXPECT_TRUE(m.Call("bound", "Name", Value::array({"mod "}), &r));
  EXPECT_EQ(r, "mod bound");
  EXPECT_TRUE(m.Call("bound", "Raw", Value::array({Value{{"a", 1}}}), &r));
  EXPECT_EQ(r, (Value{{"a", 1}}));
  EXPECT_TRUE(m.Call("bound", "Go"));
  EXPECT_EQ(b->went, 1);
  EXPECT_TRUE(m.Call("bound", "Other", Value::array({4}), &r));
  EXPECT_TRUE(m.Call("bound", "Other", Value::array({5}), &r));
  // The calls reach one and the same counter: 4, then 4 + 5 = 9.
  EXPECT_EQ(r, 9);

  // Optional parameters tell an absent argument from a neutral one.
  EXPECT_TRUE(m.Call("bound", "Maybe", Value::array({0, "a"}), &r));
  EXPECT_EQ(r, "0/a");
  EXPECT_TRUE(m.Call("bound", "Maybe", Value::array(), &r));
  EXPECT_EQ(r, "none/none");
  // A text where a number is expected leaves the optional empty, so it looks like an absent
  // argument and not like 0.
  EXPECT_TRUE(m.Call("bound", "Maybe", Value::array({"x"}), &r));
  EXPECT_EQ(r, "none/none");
}

}  // namespace
