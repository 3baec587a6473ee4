// The tree-hollow scene: the nine free finds and the hint on the tools, the
// tools' drops (a hit frees its task, a miss puts the tool back), re-entry
// and a chapter load after a tool, the win with the parcel, and two replays
// from the extras room.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "game/interface/int_dialog_secretroom.h"
#include "game/interface/interface_impl.h"
#include "game/levels/level1/ho_intohollow/ho_intohollow.h"
#include "game/levels/menu/extras_fixture.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "harness/hint_points.h"
#include "inventory_fixture.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/trace.h"

namespace {

using game::ho_intohollow;
using plat::Value;

constexpr std::string_view kScene = "ho_intohollow";
constexpr std::string_view kGrounds = "rm_nearcastle";
constexpr std::string_view kAudio = "assets/levels/level1/ho_intohollow/audio/";
// The nine tasks no tool holds back, in the panel's order, by the object a click reaches.
const std::vector<std::string> kFree = {"spr_intohollow_seashell", "spr_intohollow_wand",    "spr_intohollow_clover",
                                        "spr_intohollow_spindle",  "spr_intohollow_parcel",  "spr_intohollow_musket",
                                        "spr_intohollow_fan",      "spr_intohollow_reed",    "anm_intohollow_snail"};
// What a click on each freed task reaches.
const std::vector<std::string> kFreed = {"spr_intohollow_genie", "spr_intohollow_castle", "spr_intohollow_flower"};

std::string Tool(std::string_view t) { return "spr_intohollow_" + std::string(t); }
std::string Place(std::string_view t) { return "obj_intohollow_use_" + std::string(t); }
std::string Shadow(std::string_view t) { return Tool(t) + "_sh"; }

class Hollow : public ::testing::Test {
 protected:
  level1test::Fixture f_;
  level1test::Fixture& F() { return f_; }
  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.S(); }
  plat::Platform& P() { return f_.P(); }
  game::CmnHub& Cmn() { return F().Hubs().cmn; }
  ho_intohollow& Scene() { return *P().modules().Get<ho_intohollow>(kScene); }
  game::int_inventory& Bar() { return *P().modules().Get<game::int_inventory>("int_inventory"); }
  Value Rec() { return H().Progress("win_intohollow"); }
  bool Done(std::string_view step) { return game::progress::IsDone(H().Progress(step)); }

  // A saved game up to the woken salamander, loaded, the scene entered.
  void Enter(const std::vector<std::string>& done = {}) {
    std::vector<std::string> steps = invtest::kFight;
    for (const char* s : {"opn_nearcastle", "clk_nearcastlefirst", "get_stick", "use_coals", "get_salamander",
                          "use_salamander"})
      steps.push_back(s);
    steps.insert(steps.end(), done.begin(), done.end());
    f_.LoadWith(steps, 1);
    H().Advance(1);
    Go(kScene);
  }
  void Go(std::string_view room) {
    F().Run([&] { Cmn().GotoRoom(room); });
    H().Advance(2);
    ASSERT_EQ(F().OnScreen(), room);
  }
  void Find(const std::string& object) {
    ASSERT_TRUE(P().input().TakesInput(object)) << object << " takes no click";
    ASSERT_TRUE(H().Click(object)) << object;
    H().Advance(2);
  }
  // A tool dragged onto a place through the hit test, its animation played out.
  void Use(std::string_view tool, std::string_view place, double wait = 3) {
    ASSERT_TRUE(H().Drag(Tool(tool), place)) << tool << " onto " << place;
    H().Advance(wait);
  }
  // The task's record of its freeing: 1 freed, 0 held back, -1 none.
  int Unmark(std::string_view task) {
    const Value rec = Rec();
    const Value& u = plat::Member(plat::Member(rec, "unmark"), std::string(task));
    return u.is_object() ? plat::ToInt(plat::Member(u, "done"), -1) : -1;
  }
  bool Unmarked(std::string_view task) { return Unmark(task) == 1; }
  int Plays(std::string_view sound) {
    int n = 0;
    for (const std::string& l : P().sound().Log())
      if (l.starts_with("[sound] play " + std::string(sound) + " ")) ++n;
    return n;
  }
  void NoSeam() {
    for (const std::string& seam : P().trace().Seams()) ADD_FAILURE() << seam;
  }
};

// Nine objects can be found at once; the three a tool holds back take no
// click, so the scene goes on. The panel's hint then finds nothing to point
// at, and the core's hint points at the first tool not used and its place.
TEST_F(Hollow, TheNineFreeFindsLeaveTheSceneOpenAndTheHintPointsAtTheFirstUnusedTool) {
  Enter();
  EXPECT_EQ(F().Hubs().game.hint.at("win_intohollow").zz_gate, "gho_nearcastle_intohollow");
  EXPECT_EQ(F().Hubs().game.hint.at("use_holvl1hammer").inv_obj, Tool("hammer"));
  for (const char* task : {"genie", "castle", "flower"}) EXPECT_EQ(Unmark(task), 0) << task;
  for (const std::string& o : kFreed) EXPECT_FALSE(P().input().TakesInput(o)) << o;
  EXPECT_FALSE(H().Click("spr_intohollow_castle"));
  for (const std::string& o : kFree) Find(o);
  for (const std::string& o : kFree) EXPECT_FALSE(S().Exists(o)) << o;
  for (const char* sh : {"spr_intohollow_seashell_shadow", "spr_intohollow_spindle_shadow",
                         "spr_intohollow_parcel_shadow"})
    EXPECT_FALSE(S().Exists(sh)) << sh;
  EXPECT_TRUE(S().Exists("spr_intohollow_castle_shadow"));
  EXPECT_FALSE(Done("win_intohollow"));
  EXPECT_EQ(Rec()["found"].size(), 9u);

  auto hint = [&] {
    F().Run([&] { P().modules().Get<game::interface>("interface")->ButtonHintReload(0); });
    F().Run([&] { P().modules().Call("int_button_hint", "MouseDown"); });
    H().Advance(0.2);
  };
  // The comet's circle lands on the object.
  auto pointed_at = [&](const std::string& object) { return hoatest::HintPointsAt(S(), "ho_intohollow", object); };
  hint();
  EXPECT_TRUE(pointed_at(Tool("rag")));
  EXPECT_TRUE(pointed_at(Place("rag")));
  EXPECT_FALSE(pointed_at(Tool("hammer")));
  H().Advance(5);
  // The freed genie is something the panel can point at; once it is found
  // the next tool's turn comes.
  Use("rag", Place("rag"));
  H().Advance(5);
  hint();
  EXPECT_TRUE(pointed_at("obj_intohollow_genie"));
  EXPECT_FALSE(pointed_at(Tool("hammer")));
  H().Advance(5);
  Find("spr_intohollow_genie");
  hint();
  EXPECT_TRUE(pointed_at(Tool("hammer")));
  EXPECT_TRUE(pointed_at(Place("hammer")));
  NoSeam();
}

// Each tool on its place: its sound, the scene locked until its animation
// ends, the step done only then, its task freed and its object found.
TEST_F(Hollow, EachToolFreesItsTaskAtTheEndOfItsAnimation) {
  Enter();
  struct Case {
    const char* tool;
    const char* step;
    const char* task;
    const char* sound;
    std::string freed;
  };
  const std::vector<Case> cases = {
      {"seed", "use_holvl1seed", "flower", "aud_sprout", "spr_intohollow_flower"},
      {"rag", "use_holvl1rag", "genie", "aud_genie", "spr_intohollow_genie"},
      {"hammer", "use_holvl1hammer", "castle", "aud_hammer", "spr_intohollow_castle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    P().sound().ClearLog();
    ASSERT_TRUE(H().Drag(Tool(c.tool), Place(c.tool)));
    EXPECT_EQ(Plays(std::string(kAudio) + c.sound), 1);
    EXPECT_EQ(Plays("assets/levels/common/audio/aud_take_inventory"), 1);
    EXPECT_FALSE(S().Exists(Tool(c.tool)));
    EXPECT_FALSE(S().Exists(Shadow(c.tool)));
    EXPECT_FALSE(S().Exists(Place(c.tool)));
    H().Advance(0.2);
    EXPECT_TRUE(S().InputOn(game::interface_impl::kLock)) << "locked while it plays";
    EXPECT_FALSE(Done(c.step));
    EXPECT_FALSE(P().input().TakesInput(c.freed));
    H().Advance(3);
    EXPECT_FALSE(S().InputOn(game::interface_impl::kLock));
    EXPECT_TRUE(Done(c.step));
    EXPECT_TRUE(Unmarked(c.task));
    EXPECT_TRUE(P().input().TakesInput(c.freed));
  }
  EXPECT_DOUBLE_EQ(S().Get("anm_intohollow_use_hammer", plat::Prop::Frame), 400);
  EXPECT_DOUBLE_EQ(S().Get("anm_intohollow_use_seed", plat::Prop::Frame), 400);
  for (const char* gone : {"anm_intohollow_use_rag", "spr_intohollow_lamp_rag", "spr_intohollow_lamp_1_mud"})
    EXPECT_FALSE(S().Exists(gone)) << gone;
  EXPECT_DOUBLE_EQ(S().Get("obj_intohollow_lamp_1", plat::Prop::Alpha), 1);
  EXPECT_DOUBLE_EQ(S().Get("obj_intohollow_genie", plat::Prop::Alpha), 1);
  EXPECT_TRUE(P().anim().Running("anm_intohollow_genie", plat::Channel::Frame));

  // The castle starts its flight 171 to the right of where it stood; the genie where it is.
  const plat::Point castle = S().ToField("spr_intohollow_castle");
  ASSERT_TRUE(H().Click("spr_intohollow_castle"));
  const plat::Point from = S().ToField("spr_intohollow_castle");
  EXPECT_NEAR(from.x, castle.x + 171, 1e-6);
  EXPECT_NEAR(from.y, castle.y, 1e-6);
  H().Advance(2);
  EXPECT_FALSE(S().Exists("spr_intohollow_castle_shadow"));
  Find("spr_intohollow_genie");
  EXPECT_FALSE(S().Exists("obj_intohollow_genie"));
  Find("spr_intohollow_flower");
  EXPECT_EQ(Rec()["found"].size(), 3u);
  NoSeam();
}

// A tool let go anywhere but its own place is a wrong use: it lies in the
// scene again, the hammer upright, its shadow back, its step not done.
TEST_F(Hollow, AToolOnAnotherToolsPlaceMissesAndGoesBack) {
  Enter();
  struct Case {
    const char* tool;
    std::string onto;
  };
  for (const Case& c : {Case{"hammer", Place("rag")}, Case{"seed", Place("hammer")}, Case{"rag", "spr_intohollow_reed"}}) {
    SCOPED_TRACE(c.tool);
    P().sound().ClearLog();
    const plat::Point lay = S().GetPos(Tool(c.tool));
    ASSERT_TRUE(H().Drag(Tool(c.tool), c.onto));
    EXPECT_EQ(Plays("assets/levels/common/audio/aud_wrong_apply"), 1);
    H().Advance(1);
    EXPECT_EQ(S().ParentName(Tool(c.tool)), kScene);
    EXPECT_EQ(S().GetPos(Tool(c.tool)), lay) << "back over its shadow";
    EXPECT_DOUBLE_EQ(S().Get(Tool(c.tool), plat::Prop::Angle), 0);
    EXPECT_DOUBLE_EQ(S().Get(Shadow(c.tool), plat::Prop::Alpha), 1);
    EXPECT_TRUE(S().Exists(Place(c.tool)));
    EXPECT_FALSE(S().InputOn(game::interface_impl::kLock));
    for (const char* step : {"use_holvl1rag", "use_holvl1hammer", "use_holvl1seed"}) EXPECT_FALSE(Done(step));
  }
  // While it is carried the hammer leans and its shadow fades.
  F().Run([&] {
    const plat::Point at = S().ToField(Tool("hammer"));
    P().input().PointerDown(at);
    P().input().PointerMove({at.x + 20, at.y - 20});
  });
  H().Advance(0.3);
  EXPECT_EQ(S().ParentName(Tool("hammer")), "obj_intohollow_drag_fly");
  EXPECT_DOUBLE_EQ(S().Get(Tool("hammer"), plat::Prop::Angle), -2.54);
  EXPECT_DOUBLE_EQ(S().Get(Shadow("hammer"), plat::Prop::Alpha), 0);
  F().Run([&] { P().input().PointerUp(S().ToField(Tool("hammer"))); });
  H().Advance(1);
  EXPECT_DOUBLE_EQ(S().Get(Tool("hammer"), plat::Prop::Angle), 0);
  // The tool still takes its own place afterwards.
  Use("hammer", Place("hammer"));
  EXPECT_TRUE(Done("use_holvl1hammer"));
  NoSeam();
}

// Leaving after the rag and coming back, or a chapter load: the rag's
// objects stay gone, the clean lamp and the genie are shown, the genie
// takes its click, plays, and shows unmarked; the hammer's clay rests broken.
TEST_F(Hollow, ReEntryAndAReloadAfterTheToolsKeepWhatTheyFreed) {
  Enter();
  Use("rag", Place("rag"));
  Use("hammer", Place("hammer"));
  Find("spr_intohollow_seashell");
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "re-entry" : "reload");
    if (pass == 0) {
      Go(kGrounds);
    } else {
      F().Reload();
      H().Advance(1);
    }
    Go(kScene);
    for (const char* gone : {"spr_intohollow_rag", "spr_intohollow_rag_sh", "obj_intohollow_use_rag",
                             "anm_intohollow_use_rag", "spr_intohollow_lamp_rag", "spr_intohollow_lamp_1_mud",
                             "spr_intohollow_hammer", "obj_intohollow_use_hammer", "spr_intohollow_seashell",
                             "spr_intohollow_seashell_shadow"})
      EXPECT_FALSE(S().Exists(gone)) << gone;
    EXPECT_DOUBLE_EQ(S().Get("obj_intohollow_lamp_1", plat::Prop::Alpha), 1);
    EXPECT_DOUBLE_EQ(S().Get("obj_intohollow_genie", plat::Prop::Alpha), 1);
    EXPECT_TRUE(P().input().TakesInput("spr_intohollow_genie"));
    EXPECT_TRUE(P().anim().Running("anm_intohollow_genie", plat::Channel::Frame));
    EXPECT_TRUE(Unmarked("genie"));
    EXPECT_TRUE(Unmarked("castle"));
    EXPECT_FALSE(Unmarked("flower"));
    EXPECT_DOUBLE_EQ(S().Get("anm_intohollow_use_hammer", plat::Prop::Frame), 400);
    EXPECT_TRUE(P().input().TakesInput("spr_intohollow_castle"));
    EXPECT_FALSE(P().input().TakesInput("spr_intohollow_flower"));
    EXPECT_TRUE(S().Exists(Tool("seed")));
  }
  NoSeam();
}

// The twelfth find: the dialog, then the grounds with the parcel in the bar
// and the scene's gate gone, the replay opened; the same after a load.
TEST_F(Hollow, TheWinGivesTheParcelAndTakesTheGrounds) {
  Enter();
  P().profile_global()["playedhops"] = Value::object();
  ASSERT_TRUE(S().Exists(ho_intohollow::kGate));
  Use("rag", Place("rag"));
  Use("hammer", Place("hammer"));
  Use("seed", Place("seed"));
  for (const std::string& o : kFree) Find(o);
  for (const std::string& o : kFreed) Find(o);
  EXPECT_TRUE(Done("win_intohollow"));
  EXPECT_EQ(game::progress::SavedRoom(P()), kGrounds);
  EXPECT_EQ(plat::Num(P().profile_global()["playedhops"]["win_intohollow"]), 1);
  EXPECT_EQ(plat::Num(P().profile_global()["nohintho"]["win_intohollow"]), 1);
  EXPECT_EQ(Bar().Count("inv_secretparcel"), 0);
  H().Advance(3);
  ASSERT_TRUE(H().Click("obj_int_dialog_ho_button"));
  H().Advance(3);
  EXPECT_EQ(F().OnScreen(), kGrounds);
  EXPECT_EQ(Bar().Count("inv_secretparcel"), 1);
  EXPECT_FALSE(S().Exists(ho_intohollow::kGate));
  F().Reload();
  H().Advance(1);
  EXPECT_EQ(Bar().Count("inv_secretparcel"), 1);
  EXPECT_FALSE(S().Exists(ho_intohollow::kGate));
  NoSeam();
}

// The note on the bark opens and closes; the front end's view names what
// can be found and where each tool and its place are.
TEST_F(Hollow, TheNoteOpensAndTheViewNamesTheFindsAndTheTools) {
  Enter();
  ASSERT_TRUE(H().Click("obj_intohollow_note_small"));
  H().Advance(0.5);
  EXPECT_EQ(Cmn().core->GetCurrentNote(), "obj_intohollow_note");
  ASSERT_TRUE(H().Release("obj_intohollow_note"));
  H().Advance(0.5);
  EXPECT_EQ(Cmn().core->GetCurrentNote(), "");
  const std::vector<std::string> view = Scene().ViewState();
  ASSERT_EQ(view.size(), 1u + kFree.size() + 3u);
  EXPECT_EQ(view[0], "hollow: 12 of 12 to find");
  EXPECT_EQ(view[1].rfind("Seashell at ", 0), 0u) << view[1];
  EXPECT_EQ(view.back().rfind("tool seed at ", 0), 0u) << view.back();
  const std::string line = view[1];
  const std::string at = line.substr(line.find(" at ") + 4);
  const plat::Point p{std::stod(at), std::stod(at.substr(at.find(',') + 1))};
  EXPECT_EQ(P().input().HitTest(S().ScreenToField(p)), "spr_intohollow_seashell");
  NoSeam();
}

// Two replays in one visit of the extras room: each starts with every
// object back and the three tools unused, also after the first was won
// with all of them; each ends in the results window without a reward.
// A binding whose task is none of the scene's, or names another object, is
// a fault of the scene data: a seam, and nothing is found.
TEST_F(Hollow, AFindOfNoTaskOrAnotherObjectWritesASeam) {
  Enter();
  const Value before = Rec();
  F().Run([&] {
    P().modules().Call(kScene, "ItemFound", plat::Value::array({"spr_intohollow_seashell", "nothing", 1}));
    P().modules().Call(kScene, "ItemFound", plat::Value::array({"spr_intohollow_genie", "seashell", 1}));
  });
  H().Advance(1);
  EXPECT_EQ(P().trace().Seams(),
            (std::vector<std::string>{"ho_intohollow: ItemFound of no task 'nothing' with 'spr_intohollow_seashell'",
                                      "ho_intohollow: ItemFound of no task 'seashell' with 'spr_intohollow_genie'"}));
  EXPECT_TRUE(S().Exists("spr_intohollow_seashell"));
  EXPECT_EQ(Rec(), before);
}

TEST(HollowReplay, TwoReplaysInOneVisitStartWholeAndGiveNoReward) {
  extratest::Room r;
  r.Enter();
  r.Profile()["playedhops"]["win_intohollow"] = 1;
  hoatest::Harness& h = r.H();
  plat::Scene& s = r.S();
  plat::Input& in = r.P().input();
  r.Visit("rm_menu");
  r.Visit("rm_extra");
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(r.PlayHop(4));
    ASSERT_EQ(r.F().OnScreen(), kScene);
    for (const char* step : {"use_holvl1rag", "use_holvl1hammer", "use_holvl1seed"})
      EXPECT_FALSE(game::progress::IsDone(h.Progress(step))) << step;
    for (const std::string& o : kFree) EXPECT_TRUE(in.TakesInput(o)) << o;
    for (const std::string& o : kFreed) EXPECT_FALSE(in.TakesInput(o)) << o;
    for (const char* t : {"rag", "hammer", "seed"}) {
      EXPECT_TRUE(s.Exists(Tool(t)) && s.Exists(Shadow(t)) && s.Exists(Place(t))) << t;
      EXPECT_EQ(s.ParentName(Tool(t)), kScene) << t;
    }
    EXPECT_TRUE(s.Exists("spr_intohollow_lamp_1_mud"));
    EXPECT_DOUBLE_EQ(s.Get("obj_intohollow_genie", plat::Prop::Alpha), 0);
    EXPECT_DOUBLE_EQ(s.Get("anm_intohollow_use_hammer", plat::Prop::Frame), 0);
    EXPECT_TRUE(s.Exists("spr_intohollow_castle_shadow"));
    EXPECT_TRUE(in.TakesInput("obj_intohollow_note_small"));
    // The exit asks before leaving the replay; its hover is the extras room's.
    const std::string exit(ho_intohollow::kExit);
    EXPECT_TRUE(in.GetHandler(exit, plat::Event::Press).empty());
    EXPECT_EQ(in.GetHandler(exit, plat::Event::Release), (plat::Handler{"rm_extra", "GoToSecretroom", Value::array(), false}));
    EXPECT_EQ(in.GetHandler(exit, plat::Event::Enter),
              (plat::Handler{"rm_extra", "GateMouseEnter", Value::array({"intohollow_nearcastle", "CURSOR_DOWN", "extra"}),
                             false}));
    EXPECT_EQ(in.GetHandler(exit, plat::Event::Leave),
              (plat::Handler{"common_impl", "GateMouseLeave", Value::array({"intohollow_nearcastle"}), false}));
    EXPECT_TRUE(in.TakesInput(exit));
    // The first run misses with the hammer before it plays on.
    if (run == 1) {
      ASSERT_TRUE(h.Drag(Tool("hammer"), Place("seed")));
      h.Advance(1);
    }
    for (const char* t : {"rag", "hammer", "seed"}) {
      ASSERT_TRUE(h.Drag(Tool(t), Place(t))) << t;
      h.Advance(3);
    }
    for (const std::string& o : kFree) {
      ASSERT_TRUE(h.Click(o)) << o;
      h.Advance(2);
    }
    for (const std::string& o : kFreed) {
      ASSERT_TRUE(h.Click(o)) << o;
      h.Advance(2);
    }
    EXPECT_FALSE(in.TakesInput(ho_intohollow::kExit));
    EXPECT_FALSE(in.TakesInput(ho_intohollow::kNote));
    h.Advance(3);
    EXPECT_TRUE(s.Visible("int_dialog_secretroom") && s.InputOn("int_dialog_secretroom"));
    EXPECT_EQ(plat::Num(r.Profile()["progress"]["secret"]["win_intohollow"]["done"]), 1);
    EXPECT_FALSE(s.Exists("inv_secretparcel") && s.Visible("inv_secretparcel"));
    ASSERT_TRUE(h.Release(std::string(game::int_dialog_secretroom::kButton)));
    h.Advance(2);
    EXPECT_EQ(r.F().OnScreen(), "rm_extra");
  }
  const Value& story = plat::Member(r.Profile()["progress"]["std"], "win_intohollow");
  EXPECT_FALSE(story.is_object() && plat::Num(plat::Member(story, "done")) == 1);
  for (const std::string& seam : r.P().trace().Seams()) ADD_FAILURE() << seam;
}

}  // namespace
