// The room switcher: protocol order and timing around the black, the turn at
// full black with its autosave, the change-in-progress flag, and the scene
// state of the rooms and the black during each half.
#include "game/shared/room.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/levels/common/room_impl.h"
#include "game/module_base.h"
#include "harness/harness.h"
#include "platform/profile_store.h"
#include "platform/scene_data.h"
#include "platform/touch.h"

namespace {

using game::room;
using game::room_impl;
using hoatest::Harness;

constexpr double kFrame = 1.0 / 60;
// One and a half frames is 0.025 s: enough for an action that lands a frame late, and far below
// the 0.5 s between the steps being told apart.
constexpr double kTol = 1.5 * kFrame;  // an end action runs inside the frame its track ends in

// A snapshot of the switcher's state at the moment a room's method ran, so a test can check order,
// time and state after the whole switch is over.
struct Call {
  std::string what;  // "rm_a.PreClose"
  double t;          // seconds since the fixture's mark
  bool in_progress;  // change_inprogress while the call ran
  std::string current;
  plat::Value saved_mark;  // "mark" of the profile as stored on disk at the call
};

// Collects the calls of all probe rooms in one list, which gives the order between rooms as well
// as within one. A test can hang a hook on a call by its full name, such as "rm_a.Close", to
// change state in the middle of a switch.
class Recorder {
 public:
  explicit Recorder(Harness& h) : h_(h) {}
  void Note(const std::string& room_name, std::string_view op) {
    plat::Platform& p = h_.P();
    // With no room_impl loaded the lookup gives null, and the flag is noted as false.
    auto* impl = p.modules().Get<room_impl>("room_impl");
    calls.push_back({room_name + "." + std::string(op), p.Now() - mark_, impl && impl->change_inprogress,
                     game::GetCurrentRoom(p), StoredMark()});
    // The hook runs after the snapshot is stored, so a call's own entry shows the state before its
    // hook, and the next call shows the effect.
    if (auto it = hooks.find(calls.back().what); it != hooks.end()) it->second();
  }
  void Mark() { mark_ = h_.P().Now(); }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const Call& c : calls) out.push_back(c.what);
    return out;
  }
  // What a fresh store reads from the profile folder now.
  plat::Value StoredMark() {
    plat::Trace trace;
    // A second store over the same folder sees what was really saved; asking the live record would
    // also show changes that are still in memory. When nothing can be loaded the mark is null.
    plat::ProfileStore disk(h_.Profiles(), trace);
    if (!disk.Load()) return {};
    return plat::Member(disk.Global(), "mark");
  }

  std::vector<Call> calls;
  std::map<std::string, std::function<void()>> hooks;

 private:
  Harness& h_;
  double mark_ = 0;
};

// A room that does nothing but report its calls. All probes share the fixture's recorder by
// reference.
class ProbeRoom : public game::RoomModule {
 public:
  ProbeRoom(plat::Platform& p, Recorder& rec) : RoomModule(p), rec_(rec) {}
  void Init() override { rec_.Note(Name(), "Init"); }
  void PreOpen() override { rec_.Note(Name(), "PreOpen"); }
  void Open() override { rec_.Note(Name(), "Open"); }
  void PreClose() override { rec_.Note(Name(), "PreClose"); }
  void Close() override { rec_.Note(Name(), "Close"); }

 private:
  Recorder& rec_;
};

void CopyAsset(Harness& h, const std::string& rel) {
  const auto to = h.Assets() / rel;
  // copy_file does not make folders, so the target's parents have to be there first.
  std::filesystem::create_directories(to.parent_path());
  std::filesystem::copy_file(hoatest::RepoAssets() / rel, to, std::filesystem::copy_options::overwrite_existing);
}

// A real switcher with its real scene data, and three probe rooms plus one room without a module.
// No level is started: each test drives the switcher and the clock itself.
class RoomSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scene data and both module factories must be in place before LoadModule and Init below
    // use them.
    for (const char* f : {"shared/mod_room.json", "levels/common/mod_room_impl.json"}) CopyAsset(h, f);
    h.Register<room>(std::string(room::kPath), "room");
    h.Register<room_impl>(std::string(room_impl::kPath), "room_impl");
    ASSERT_TRUE(hoatest::AddPlayer(h.P()));
    h.P().profile_global() = plat::Value::object();

    sw = dynamic_cast<room*>(h.P().LoadModule(room::kPath));
    ASSERT_NE(sw, nullptr);
    sw->Init();
    // The fixture loads only the switcher itself; room_impl is looked up after Init, once it is
    // there to be found.
    impl = h.P().modules().Get<room_impl>("room_impl");
    ASSERT_NE(impl, nullptr);
    for (const char* r : {"rm_a", "rm_b", "rm_c"}) AddRoom(r, true);
    AddRoom("rm_nomodule", false);
    // AddRoom runs each probe's Init, which is noted too; it is dropped here so the lists start
    // with the first switch.
    rec.calls.clear();
  }

  // A room object from scene data, hung under the hub as a chapter load
  // would; with a probe module unless `with_module` is false.
  void AddRoom(const std::string& name, bool with_module) {
    const std::string path = "assets/test/" + name + "/mod_" + name;
    plat::Value doc = {{"objects",
                        {{{"name", name}, {"kind", "object"}},
                         {{"name", "gzz_" + name}, {"parent", name}, {"input_rect", {-10, -10, 20, 20}}}}}};
    // Without a module the object is put straight into the scene, and the switcher still gets to
    // know the name.
    if (!with_module) {
      plat::LoadSceneDataValue(h.S(), h.P().trace(), doc, name);
      sw->Define(name);
      return;
    }
    h.WriteAsset("test/" + name + "/mod_" + name + ".json", doc);
    h.P().modules().Register(path, name, [this](plat::Platform& p) { return std::make_unique<ProbeRoom>(p, rec); });
    auto* m = dynamic_cast<game::RoomModule*>(h.P().LoadModule(path));
    // A failed ASSERT here leaves AddRoom but not SetUp, so the rooms after this one are still
    // added.
    ASSERT_NE(m, nullptr);
    sw->Define(name);
    m->Init();
  }

  void Switch(std::string_view to) {
    h.P().Run([&] { sw->Switch(to); });
  }
  // Shows `to` and lets the switch finish.
  void Settle(std::string_view to) {
    Switch(to);
    // A full switch takes two fades of 0.5 s each; 1.1 s passes both with some frames to spare.
    // The noted calls are then dropped, so a test sees just its own switch.
    h.Advance(1.1);
    rec.calls.clear();
  }
  std::string Parent(std::string_view name) { return h.S().ParentName(name); }
  bool Input(std::string_view name) { return h.S().InputOn(name); }

  static constexpr std::string_view kBlack = room_impl::BLACK_NAME;
  static constexpr std::string_view kInternal = "layer_level_internal";

  // rec is built from h, so h has to be declared first: members are made in the order they stand.
  Harness h;
  Recorder rec{h};
  room* sw = nullptr;
  room_impl* impl = nullptr;
};

TEST_F(RoomSwitch, SceneDataGivesTheHubAndTheBlackWaitingInIt) {
  ASSERT_TRUE(h.Exists(room::kRoomHub));
  EXPECT_EQ(Parent(room::kRoomHub), "");  // detached: rooms waiting there are frozen
  EXPECT_EQ(Parent(kBlack), room::kRoomHub);
  EXPECT_EQ(Parent("rm_a"), room::kRoomHub);
  // The room has a parent, but the hub itself hangs on nothing, so the room is not part of the
  // live scene.
  EXPECT_FALSE(h.S().IsLive(h.S().IndexOf("rm_a")));
  EXPECT_FALSE(impl->change_inprogress);
  EXPECT_EQ(sw->GetCurrent(), "");
  EXPECT_FALSE(sw->IsAutosave());
}

TEST_F(RoomSwitch, FirstSwitchFadesInFromBlackAndSavesBeforePreOpen) {
  sw->SetAutosave(true);
  h.P().profile_global()["mark"] = "before";
  rec.Mark();
  Switch("rm_a");

  // No time has passed since Switch: with no room to leave, the hide half is skipped and PreOpen
  // runs inside the call itself.
  ASSERT_EQ(rec.Names(), (std::vector<std::string>{"rm_a.PreOpen"}));
  const Call& pre = rec.calls[0];
  EXPECT_NEAR(pre.t, 0, 1e-9);
  EXPECT_EQ(pre.saved_mark, "before");  // saved at once: there is no hide fade
  EXPECT_EQ(pre.current, "rm_a");
  EXPECT_FALSE(pre.in_progress);  // no fade to black, so the flag is not touched
  EXPECT_EQ(Parent("rm_a"), kInternal);
  EXPECT_EQ(Parent(kBlack), kInternal);
  // The black starts opaque, as if a hide fade had just ended, and only fades out from here.
  EXPECT_DOUBLE_EQ(h.Get(kBlack, plat::Prop::Alpha), 1);
  EXPECT_FALSE(h.Active("rm_a"));
  EXPECT_FALSE(Input("rm_a"));

  // Halfway through the 0.5 s fade, so alpha is about 0.5. The next step brings the total to 0.6
  // s, past the end of the fade and past Open.
  h.Advance(0.25);
  EXPECT_NEAR(h.Get(kBlack, plat::Prop::Alpha), 0.5, 0.05);
  h.Advance(0.35);
  ASSERT_EQ(rec.Names(), (std::vector<std::string>{"rm_a.PreOpen", "rm_a.Open"}));
  EXPECT_NEAR(rec.calls[1].t, 0.5, kTol);
  EXPECT_TRUE(h.Active("rm_a"));
  EXPECT_TRUE(Input("rm_a"));
  EXPECT_FALSE(impl->change_inprogress);
  EXPECT_EQ(Parent(kBlack), room::kRoomHub);
  EXPECT_FALSE(h.Visible(kBlack));
  EXPECT_FALSE(h.Active(kBlack));
}

TEST_F(RoomSwitch, SwitchCallsTheProtocolInOrderWithTheSaveAtFullBlack) {
  sw->SetAutosave(true);
  Settle("rm_a");
  // The mark changes inside A's Close. If the save came earlier, B's PreOpen would find an older
  // mark on disk, so this one value pins the save between the two calls.
  rec.hooks["rm_a.Close"] = [&] { h.P().profile_global()["mark"] = "a_closed"; };
  rec.Mark();
  Switch("rm_b");
  h.Advance(1.1);

  // An ASSERT, because the loop below takes its index into `want` from the number of calls.
  ASSERT_EQ(rec.Names(), (std::vector<std::string>{"rm_a.PreClose", "rm_a.Close", "rm_b.PreOpen", "rm_b.Open"}));
  struct Want {
    double t;
    bool in_progress;
    const char* current;
  };
  // PreClose runs before the flag goes up; the other three run while it is up. At 0.5 s Close
  // still sees rm_a as current and PreOpen already sees rm_b, so the current name changes between
  // them.
  const Want want[] = {{0, false, "rm_a"}, {0.5, true, "rm_a"}, {0.5, true, "rm_b"}, {1.0, true, "rm_b"}};
  for (std::size_t i = 0; i < rec.calls.size(); ++i) {
    SCOPED_TRACE(rec.calls[i].what);
    EXPECT_NEAR(rec.calls[i].t, want[i].t, kTol);
    EXPECT_EQ(rec.calls[i].in_progress, want[i].in_progress);
    EXPECT_EQ(rec.calls[i].current, want[i].current);
  }
  EXPECT_EQ(rec.calls[2].saved_mark, "a_closed");  // saved after A's Close, before B's PreOpen
  EXPECT_FALSE(impl->change_inprogress);           // off right after B's Open returned
}

TEST_F(RoomSwitch, RoomsAndTheBlackDuringEachHalf) {
  Settle("rm_a");
  Switch("rm_b");
  // Right after A's PreClose: the fade has started.
  EXPECT_TRUE(impl->change_inprogress);
  EXPECT_FALSE(Input("rm_a"));

  h.Advance(0.25);  // hide half: A frozen under the black
  EXPECT_EQ(sw->GetCurrent(), "rm_a");
  EXPECT_EQ(Parent("rm_a"), kInternal);
  EXPECT_FALSE(h.Active("rm_a"));
  EXPECT_TRUE(h.Visible("rm_a"));
  EXPECT_EQ(Parent(kBlack), kInternal);
  EXPECT_NEAR(h.Get(kBlack, plat::Prop::Alpha), 0.5, 0.05);
  EXPECT_DOUBLE_EQ(h.Get(kBlack, plat::Prop::X), 512);
  EXPECT_DOUBLE_EQ(h.Get(kBlack, plat::Prop::ScaleX), 21.3438);
  EXPECT_DOUBLE_EQ(h.Get(kBlack, plat::Prop::ScaleY), 12);
  // The black is drawn above the room.
  std::vector<std::string> order;
  h.S().ForEachInDrawOrder([&](const plat::Object& o, int) { order.push_back(o.name); });
  auto pos = [&](std::string_view n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
  EXPECT_LT(pos("rm_a"), pos(kBlack));

  h.Advance(0.5);  // show half: A waits in the hub, B frozen under the black
  EXPECT_EQ(sw->GetCurrent(), "rm_b");
  EXPECT_EQ(Parent("rm_a"), room::kRoomHub);
  // A was made inactive for the fade and is active again in the hub; being out of the live scene
  // is what stops it now. It is thus ready for its next showing.
  EXPECT_TRUE(h.Active("rm_a"));
  EXPECT_EQ(Parent("rm_b"), kInternal);
  EXPECT_FALSE(h.Active("rm_b"));
  EXPECT_FALSE(Input("rm_b"));
  EXPECT_TRUE(h.Visible("rm_b"));
  EXPECT_DOUBLE_EQ(h.Get("rm_b", plat::Prop::Alpha), 1);
  EXPECT_NEAR(h.Get(kBlack, plat::Prop::Alpha), 0.5, 0.05);
  EXPECT_TRUE(impl->change_inprogress);

  // This makes 1.05 s in all, just past the end of the show fade at 1.0 s.
  h.Advance(0.3);
  EXPECT_TRUE(h.Active("rm_b"));
  EXPECT_TRUE(Input("rm_b"));
  EXPECT_FALSE(impl->change_inprogress);
  EXPECT_EQ(Parent(kBlack), room::kRoomHub);
}

TEST_F(RoomSwitch, WithoutAutosaveNothingIsWritten) {
  h.P().profile_global()["mark"] = "unsaved";
  // Both kinds of switch are tried, the first one without a hide half and a full one, as each has
  // its own moment for the save.
  Settle("rm_a");
  Settle("rm_b");
  EXPECT_TRUE(rec.StoredMark().is_null());
}

TEST_F(RoomSwitch, SwitchToTheRoomOnScreenRunsAFullSwitch) {
  Settle("rm_a");
  Switch("rm_a");
  h.Advance(1.1);
  EXPECT_EQ(rec.Names(), (std::vector<std::string>{"rm_a.PreClose", "rm_a.Close", "rm_a.PreOpen", "rm_a.Open"}));
  // The room is both the one left and the one shown. It must end on the screen layer, so moving it
  // to the hub has to come before moving it back, or the screen would stay empty.
  EXPECT_EQ(Parent("rm_a"), kInternal);
  EXPECT_TRUE(h.Active("rm_a"));
  EXPECT_TRUE(Input("rm_a"));
}

TEST_F(RoomSwitch, RoomsWithoutModuleOrSceneObjectAreSwitchedAllTheSame) {
  Settle("rm_a");
  // rm_nomodule has a scene object but no module; rm_missing has neither and was never defined.
  // The switcher still counts each as current, and the fade ends as usual.
  for (const char* to : {"rm_nomodule", "rm_missing", "rm_b"}) {
    Switch(to);
    h.Advance(1.1);
    EXPECT_EQ(sw->GetCurrent(), to);
    EXPECT_FALSE(impl->change_inprogress);
  }
  // The calls of all three switches add up here. Leaving and entering the two rooms without a
  // module adds nothing, so A's closing is followed directly by B's opening.
  EXPECT_EQ(rec.Names(), (std::vector<std::string>{"rm_a.PreClose", "rm_a.Close", "rm_b.PreOpen", "rm_b.Open"}));
  EXPECT_EQ(Parent("rm_nomodule"), room::kRoomHub);
  EXPECT_TRUE(Input("rm_b"));
}

TEST_F(RoomSwitch, NewerRequestOverwritesOneStillRunning) {
  Settle("rm_a");
  Switch("rm_b");
  h.Advance(0.25);
  // A is still the current room, so it gets PreClose a second time but Close just once. A room's
  // PreClose must therefore bear being called twice in a row.
  Switch("rm_c");  // during the hide half: B is never shown
  h.Advance(1.1);
  EXPECT_EQ(rec.Names(),
            (std::vector<std::string>{"rm_a.PreClose", "rm_a.PreClose", "rm_a.Close", "rm_c.PreOpen", "rm_c.Open"}));
  EXPECT_EQ(sw->GetCurrent(), "rm_c");
  EXPECT_EQ(Parent("rm_b"), room::kRoomHub);

  rec.calls.clear();
  Switch("rm_a");
  h.Advance(0.75);
  // At 0.75 s A has had PreOpen but not Open, and it still gets PreClose and Close. A room cannot
  // count on Open having run when it is closed.
  Switch("rm_b");  // during the show half: A is left again before its Open
  h.Advance(1.1);
  EXPECT_EQ(rec.Names(), (std::vector<std::string>{"rm_c.PreClose", "rm_c.Close", "rm_a.PreOpen", "rm_a.PreClose",
                                                    "rm_a.Close", "rm_b.PreOpen", "rm_b.Open"}));
  EXPECT_FALSE(impl->change_inprogress);
  EXPECT_TRUE(h.Active("rm_b"));
  EXPECT_TRUE(Input("rm_b"));
  EXPECT_EQ(Parent("rm_a"), room::kRoomHub);
  // A was inactive under the black when it was left, and is active again all the same, so a
  // broken-off switch does not leave it dead for its next showing.
  EXPECT_TRUE(h.Active("rm_a"));
}

TEST_F(RoomSwitch, CurrentRoomActiveAndInputNeedARoom) {
  plat::Touch& touch = h.P().touch();
  // No room has been shown yet, so both calls do nothing, and the touch zoom is not restored
  // either.
  sw->SetCurrentRoomActive(true);
  sw->SetCurrentRoomInput(false);
  EXPECT_EQ(touch.RestoreCount(), 0);

  Settle("rm_a");
  sw->SetCurrentRoomActive(false);
  sw->SetCurrentRoomInput(false);
  EXPECT_FALSE(h.Active("rm_a"));
  EXPECT_FALSE(Input("rm_a"));
  // Switching the room off restores nothing. After both are switched on below the count is 1, so
  // the two calls together restore the zoom once.
  EXPECT_EQ(touch.RestoreCount(), 0);
  sw->SetCurrentRoomActive(true);  // the pinch zoom comes back with the room
  sw->SetCurrentRoomInput(true);
  EXPECT_TRUE(h.Active("rm_a"));
  EXPECT_TRUE(Input("rm_a"));
  EXPECT_EQ(touch.RestoreCount(), 1);
}

TEST_F(RoomSwitch, FreeCurrentRoomQuery) {
  EXPECT_EQ(game::GetCurrentRoom(h.P()), "");
  Settle("rm_b");
  EXPECT_EQ(game::GetCurrentRoom(h.P()), "rm_b");
  // The query takes the platform and not the switcher, so it can still be asked when the module is
  // gone, and then gives an empty name, as it did before the first switch.
  h.P().modules().Unload("room");
  EXPECT_EQ(game::GetCurrentRoom(h.P()), "");
}

}  // namespace
