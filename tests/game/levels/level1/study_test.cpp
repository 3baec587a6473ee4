// The doctor's study: the intro of a new game, the fight with the hunter,
// collectable 1's morph, the dialog with the doctor and the escape, played
// live and rebuilt from the flags after a chapter reload.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "game/interface/int_global_task.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level1/rm_doctorstudy/rm_doctorstudy.h"
#include "game/shared/interface/int_blackbartext.h"
#include "game/shared/interface/interface.h"
#include "level1_fixture.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/video.h"

namespace {

using plat::Value;

constexpr std::string_view kRoom = "rm_doctorstudy";
constexpr std::string_view kHanger = "obj_doctorstudy_hanger_inhand";
// The object that takes the blows. Its click handler is clk_hunter for the first two and
// clk_hanger for the third, which starts the defeat video.
constexpr std::string_view kTouch = "obj_doctorstudy_hunter_touch";
constexpr std::string_view kVideoSkip = "obj_int_dialog_video_skip";
constexpr std::string_view kContinue = "spr_character_dialog_continue";
constexpr std::string_view kDialogSkip = "spr_character_dialog_skip";
constexpr std::string_view kDoctor = "obj_doctorstudy_dialog_doctor";
// Compared letter for letter with the resource of the playing video and with a trace line, so it
// has to be the full path as the game sets it.
constexpr std::string_view kEscape = "assets/levels/level1/rm_doctorstudy/vid_runingaway";

// These are widget names, not scene objects: pass them through Ui().WidgetName() before asking the
// scene or the input about them.
const std::vector<std::string_view> kWidgets = {game::InterfaceWidget_Inventory, game::InterfaceWidget_BtnHint,
                                                game::InterfaceWidget_BtnGuide, game::InterfaceWidget_BtnMenu,
                                                game::InterfaceWidget_BtnMap};
// Hidden in every state of the fight and usable once the hunter is defeated, which makes them the
// sign that the study has opened.
const std::vector<std::string_view> kGates = {"gzz_doctorstudy_hygeastatuette", "gzz_doctorstudy_cardregister",
                                              "gzz_doctorstudy_closetdoor"};
// The story up to the hunter's defeat, in play order.
const std::vector<std::string> kFight = {"beg_level1", "clk_hangerget", "clk_hunterhit1", "clk_hunterhit2",
                                         "clk_hanger"};

// The study's driver: the chapter on the real game with the helpers the
// tests share; a table of cases makes one per case.
class Driver {
 public:
  level1test::Fixture& F() { return f_; }
  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.S(); }
  // Core, Room and Ui dereference the lookup directly, so call them after the chapter has been
  // started or loaded. Caption and GoalShown below do check for null and then report nothing
  // shown.
  game::common_impl& Core() { return *f_.P().modules().Get<game::common_impl>("common_impl"); }
  game::rm_doctorstudy& Room() { return *f_.P().modules().Get<game::rm_doctorstudy>(kRoom); }
  game::interface& Ui() { return *f_.P().modules().Get<game::interface>("interface"); }

  // A new game: the chapter starts and the study has faded in.
  void NewGame() {
    // The ASSERT macros return from the enclosing function, which is why these helpers are void. A
    // failed one ends the helper, while the calling test goes on.
    f_.Start();
    H().Advance(1);
    ASSERT_EQ(f_.OnScreen(), kRoom);
  }
  // The video on screen skipped as soon as its skip button takes input.
  void SkipVideo() {
    // The button does not take input from the first frame, so the game is stepped by 0.1 s, at
    // most 100 times or 10 s. If the button never comes, the click below fails the helper.
    for (int i = 0; i < 100 && !f_.P().input().TakesInput(kVideoSkip); ++i) H().Advance(0.1);
    ASSERT_TRUE(H().Click(kVideoSkip));
    // The same 0.7 s is waited after an intro that ran to its end, so both ways are checked at a
    // like moment.
    H().Advance(0.7);
  }
  void PastIntro() {
    // Leaves the game where the fight begins: beg_level1 is done and the hanger still hangs on its
    // hook.
    NewGame();
    SkipVideo();
  }
  // The flags of a saved game, then the chapter loaded from it.
  void LoadWith(const std::vector<std::string>& done, double settle = 1) {
    // The steps are added to those the running game already has, so LoadWith({}) after some play
    // is a plain chapter reload that keeps the progress. A settle time of 0 lets the caller watch
    // the entry from its first frame.
    f_.LoadWith(done);
    H().Advance(settle);
  }

  bool Done(std::string_view step) { return game::progress::IsDone(H().Progress(step)); }
  std::string Caption() {
    auto* bbt = f_.P().modules().Get<game::int_blackbartext>("int_blackbartext");
    // Gives the text's id, such as bbt_doctorstudy_open, not the sentence the player reads, and ""
    // when the caption bar is not shown.
    return bbt && bbt->IsShown() ? S().GetText("txt_int_blackbartext") : std::string();
  }
  bool WidgetShown(std::string_view w) {
    const std::string core = Ui().WidgetName(w);
    // A widget still fading in does not count as shown. Input is asked separately in WidgetInput,
    // because the dialog keeps the widgets on screen but turns their input off.
    return S().Visible(core) && S().Get(core, plat::Prop::Alpha) > 0.99;
  }
  bool WidgetInput(std::string_view w) { return S().InputOn(Ui().WidgetName(w)); }
  bool Playing(plat::SoundChannel c, std::string_view path) {
    for (const plat::SoundInfo* s : f_.P().sound().OnChannel(c))
      if (s->path == path) return true;
    return false;
  }
  bool Env(std::string_view name) {
    return Playing(plat::SoundChannel::Environment, "assets/levels/common/audio/" + std::string(name));
  }
  bool Music(std::string_view name) {
    return Playing(plat::SoundChannel::Music, "assets/levels/common/audio/" + std::string(name));
  }
  // The full-screen video now playing ("" none).
  std::string FullscreenVideo() {
    const plat::VideoInfo* v = f_.P().video().Info("vid_fullscreen_video");
    // The video object can still be known after its video has stopped, so the playing flag
    // decides.
    return v && v->playing ? v->resource : std::string();
  }
  int Starts(std::string_view video) {
    // Counts whole trace lines equal to this text, over the entire trace so far. It therefore
    // finds a second start that FullscreenVideo would miss, but it depends on the exact wording of
    // the trace line.
    const std::string line = "[video] resource vid_fullscreen_video = " + std::string(video);
    const auto& lines = H().TraceLines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l == line; }));
  }
  bool GoalShown() {
    auto* w = f_.P().modules().Get<game::int_global_task>("int_global_task");
    return w && w->shown;
  }
  // While the lock takes input it lies over the room, and a hit test at the hunter finds the lock
  // instead of him.
  bool Locked() { return S().InputOn(game::interface_impl::kLock); }
  double Alpha(std::string_view o) { return S().Get(o, plat::Prop::Alpha); }
  plat::Point Pos(std::string_view o) { return S().GetPos(o); }

  void TakeHanger() {
    ASSERT_TRUE(H().Click("obj_doctorstudy_clk_hanger"));
    H().Advance(0.4);
    ASSERT_TRUE(Done("clk_hangerget"));
  }
  // One blow: the hunter's blow animation (0.8 s), then the 0.3 s fades.
  void Blow() {
    ASSERT_TRUE(H().Click(kTouch));
    // 0.8 s and 0.3 s make 1.1 s, which leaves 0.1 s to spare before the caller looks at the
    // result.
    H().Advance(1.2);
  }

  // ---- the dialog ----
  // The debris scene won: the next entry starts the dialog.
  void Found(double settle = 1) {
    // A copy, because kFight is shared by the tests. opn_doctorstudyafterho is left out on
    // purpose: with it done, the entry would go straight to the escape.
    std::vector<std::string> done = kFight;
    done.push_back("win_debris");
    LoadWith(done, settle);
  }
  // Found, and the dialog's buttons in place (after the doctor's fade and the bar's slide).
  void DialogUp() {
    Found(0);
    // Stepped frame by frame, for at most 300 frames or 5 s, so the wait ends on the first frame
    // the button works and little of the first phase's time is used up.
    for (int i = 0; i < 300 && !f_.P().input().TakesInput(kContinue); ++i) H().Advance(1.0 / 60);
    ASSERT_TRUE(Done("opn_doctorstudyafterho"));
    ASSERT_FALSE(Room().dialog_finished());
  }
  // One phase of the dialog. With lipsync set, Room().lipsync() must name the phase's video; the
  // answer phase shows the idle video, and the name must then be empty. The seconds are the length
  // the phase's timer is set to.
  struct Phase {
    std::string_view bbt, video, voice;
    bool lipsync;
    double seconds;
  };
  // The rows stand in play order and ExpectPhase looks at the row before the current one, so a new
  // phase has to go in at its place in the dialog.
  static const std::vector<Phase>& Phases() {
    static const std::vector<Phase> p = {
        {"bbt_dlg_doctor_phrase_1", "vid_doctorstudy_dialog_doctor_lipsync_1", "aud_therapist_dlg_1_1_voc", true, 6},
        {"bbt_dlg_doctor_answer_1", "vid_doctorstudy_dialog_doctor_idle", "aud_therapist_dlg_1_2_voc", false, 4},
        {"bbt_dlg_doctor_phrase_2_1", "vid_doctorstudy_dialog_doctor_lipsync_2", "aud_therapist_dlg_1_3_voc", true,
         14.2},
        {"bbt_dlg_doctor_phrase_2_2", "vid_doctorstudy_dialog_doctor_lipsync_3", "aud_therapist_dlg_1_4_voc", true,
         6.6},
    };
    return p;
  }
  // Checked 0.7 s into the phase, when its caption has replaced the last one.
  void ExpectPhase(std::size_t i) {
    const Phase& p = Phases()[i];
    SCOPED_TRACE(p.bbt);
    // This call itself uses up 0.7 s of the phase, which callers must count when they work with
    // the timer afterwards.
    H().Advance(0.7);
    EXPECT_EQ(Caption(), p.bbt);
    EXPECT_EQ(S().ParentName(p.video), kDoctor);
    const plat::VideoInfo* v = F().P().video().Info(p.video);
    EXPECT_TRUE(v && v->playing);
    EXPECT_EQ(Room().lipsync(), p.lipsync ? p.video : "");
    EXPECT_TRUE(Playing(plat::SoundChannel::Voice, "assets/levels/level1/rm_doctorstudy/audio/" + std::string(p.voice)));
    // The first phase has no row before it, and i - 1 would wrap around for an unsigned 0. The
    // check also needs neighbouring phases to use different videos, as the four rows do.
    if (i > 0) {
      EXPECT_FALSE(S().Exists(Phases()[i - 1].video));
    }
  }
  // The escape's end (its video lasts 14 s) and the way to the chase.
  void ExpectEscapeOnce() {
    // The escape has to be playing already when this is called, so call it less than 14 s after
    // the video began.
    EXPECT_EQ(FullscreenVideo(), kEscape);
    H().Advance(15);
    // Counted after the video's end, so a second start at any time up to here shows up as 2.
    EXPECT_EQ(Starts(kEscape), 1);
    EXPECT_EQ(F().Common().GetCurrentRoom().value_or(""), "mg_pursuit");
    for (std::string_view o : {kDoctor, std::string_view("vid_doctorstudy_dialog_doctor_lipsync_2"),
                               std::string_view("vid_doctorstudy_dialog_doctor_lipsync_3"),
                               std::string_view("vid_doctorstudy_dialog_doctor_idle")})
      EXPECT_FALSE(S().Exists(o)) << o;
    // The study is left with its colour at 0, as at the start of a new game, and the widgets are
    // neither visible nor usable.
    EXPECT_EQ(S().Get(kRoom, plat::Prop::R), 0);
    for (std::string_view w : kWidgets) EXPECT_FALSE(S().Visible(Ui().WidgetName(w)) || WidgetInput(w)) << w;
    EXPECT_EQ(Core().current_dialog, "");
  }

 private:
  // Each Driver owns a whole game, so a Driver made inside a loop starts afresh and is torn down
  // with its case.
  level1test::Fixture f_;
};

// Being a Driver itself, a Study test can call the helpers directly on its own game. In tests that
// make a local Driver, write d. before each helper: a bare call would go to the fixture's game,
// which was never started there. Dialog is the same class under a second name, so its tests form a
// suite of their own.
class Study : public ::testing::Test, public Driver {};
using Dialog = Study;

// ---- a new game ---------------------------------------------------------------------------

TEST_F(Study, NewGameIsBlackWithoutWidgetsUntilTheIntroEndsOrIsSkipped) {
  // Both ways out of the intro must lead to the same state, so everything after the branch is
  // checked for each.
  for (const bool skip : {true, false}) {
    SCOPED_TRACE(skip ? "skipped" : "ended");
    Driver d;
    d.NewGame();
    plat::Scene& s = d.S();
    // One sum checks all three colour parts: with no negative parts, 0 means that each is 0.
    EXPECT_EQ(s.Get(kRoom, plat::Prop::R) + s.Get(kRoom, plat::Prop::G) + s.Get(kRoom, plat::Prop::B), 0);
    for (std::string_view w : kWidgets) {
      EXPECT_FALSE(s.Visible(d.Ui().WidgetName(w))) << w;
      EXPECT_FALSE(d.WidgetInput(w)) << w;
    }
    // Marked when the intro begins, so a reload never shows it twice.
    EXPECT_TRUE(d.Done("beg_level1"));
    EXPECT_EQ(d.FullscreenVideo(), "assets/levels/level1/rm_doctorstudy/vid_lvl1intro");
    EXPECT_EQ(d.Caption(), "");

    if (skip) {
      d.SkipVideo();
    } else {
      // With the 1 s already spent in NewGame this is 38.5 s from the start, past the end of the
      // intro.
      d.H().Advance(37.5);
      EXPECT_EQ(d.FullscreenVideo(), "");
      d.H().Advance(0.7);
    }
    EXPECT_EQ(s.Get(kRoom, plat::Prop::R), 1);
    for (std::string_view w : kWidgets) EXPECT_TRUE(d.WidgetShown(w) && d.WidgetInput(w)) << w;
    EXPECT_EQ(d.Caption(), "bbt_doctorstudy_open");
    EXPECT_EQ(plat::Num(d.H().Profile()["global_task_first"]), 7);
    EXPECT_TRUE(d.GoalShown());
    // The goal's text id carries the number stored in the profile: 7 gives str_global_task_7.
    EXPECT_EQ(s.GetText("txt_int_global_task_text"), "str_global_task_7");
    EXPECT_FALSE(plat::Flag(d.H().Profile()["new_hint"]));
    EXPECT_TRUE(d.F().Hubs().game.map_rooms.at("rm_doctorstudy").open);
    EXPECT_TRUE(d.Music("aud_danger_track1_mus_env"));
    EXPECT_TRUE(d.Env("aud_debris_env"));
  }
}

TEST_F(Study, AnEntryAfterTheIntroShowsTheStudyWithoutIt) {
  PastIntro();
  // The first showing stays in the trace, so the test compares the count before and after the load
  // instead of expecting 0.
  const int intros = Starts("assets/levels/level1/rm_doctorstudy/vid_lvl1intro");
  LoadWith({});
  EXPECT_EQ(Starts("assets/levels/level1/rm_doctorstudy/vid_lvl1intro"), intros);
  EXPECT_EQ(FullscreenVideo(), "");
  EXPECT_EQ(S().Get(kRoom, plat::Prop::R), 1);
  for (std::string_view w : kWidgets) EXPECT_TRUE(WidgetShown(w) && WidgetInput(w)) << w;
  EXPECT_TRUE(Music("aud_danger_track1_mus_env"));
  EXPECT_TRUE(Env("aud_debris_env"));
  EXPECT_EQ(plat::Num(H().Profile()["global_task_first"]), 7);
  EXPECT_TRUE(F().Hubs().game.map_rooms.at("rm_doctorstudy").open);
}

// ---- the fight ----------------------------------------------------------------------------

TEST_F(Study, TheHunterTakesNoClickBeforeTheHangerIsTaken) {
  PastIntro();
  EXPECT_FALSE(H().Click(kTouch));
  EXPECT_FALSE(H().Click("obj_doctorstudy_clk_hangerempty"));
  // Longer than a whole blow of 1.2 s, so a blow wrongly started by the clicks above would have
  // left its mark by now.
  H().Advance(2);
  EXPECT_FALSE(Done("clk_hunterhit1"));
  EXPECT_TRUE(S().Exists("anm_doctorstudy_hunter_hit_1"));
  EXPECT_TRUE(H().Click("obj_doctorstudy_clk_hanger"));
}

TEST_F(Study, TheHeldHangerFollowsThePointerCutAndClamped) {
  PastIntro();
  TakeHanger();
  EXPECT_FALSE(S().Exists("spr_doctorstudy_hanger_1"));
  EXPECT_FALSE(S().Exists("obj_doctorstudy_clk_hanger"));
  EXPECT_DOUBLE_EQ(Alpha(kHanger), 1);
  struct Case {
    plat::Point pointer, hanger;
  };
  // Fractions are cut, not rounded: 300.7 gives 300, not 301. The result is held to 0..1024 across
  // and 160..580 down, so (-20, 100) becomes (0, 160) and (1100, 700) becomes (1024, 580).
  for (const Case& c : {Case{{300.7, 400.2}, {300, 400}}, Case{{-20, 100}, {0, 160}}, Case{{1100, 700}, {1024, 580}},
                        Case{{512, 580.9}, {512, 580}}}) {
    F().P().input().PointerMove(c.pointer);
    H().Advance(0.05);
    EXPECT_EQ(Pos(kHanger), c.hanger) << c.pointer.x << "," << c.pointer.y;
  }
}

TEST_F(Study, TheHangerFollowsThePointerAgainAfterTheStudyIsEnteredAgain) {
  PastIntro();
  TakeHanger();
  // Leaving the study: the achievements room over the game, and back.
  F().Run([&] { F().Hubs().cmn.GotoRoom("rm_achievements"); });
  H().Advance(2);
  ASSERT_EQ(F().OnScreen(), "rm_achievements");
  F().Run([&] { F().Hubs().cmn.GotoRoom(kRoom); });
  H().Advance(2);
  ASSERT_EQ(F().OnScreen(), kRoom);
  // Taking the hanger made it follow the pointer, but leaving the room ends that, so the entry has
  // to start it again.
  F().P().input().PointerMove({400, 300});
  H().Advance(0.05);
  EXPECT_EQ(Pos(kHanger), (plat::Point{400, 300}));

  // And after a chapter load, with the blows done so far kept.
  Blow();
  ASSERT_TRUE(Done("clk_hunterhit1"));
  // Nothing is added here: the hanger and the first blow come back from the game's own progress,
  // hence blow 1's animation is gone and blow 2's is still waiting.
  LoadWith({});
  EXPECT_FALSE(S().Exists("obj_doctorstudy_clk_hanger"));
  EXPECT_DOUBLE_EQ(Alpha(kHanger), 1);
  EXPECT_TRUE(S().InputOn(kTouch));
  F().P().input().PointerMove({200, 250});
  H().Advance(0.05);
  EXPECT_EQ(Pos(kHanger), (plat::Point{200, 250}));
  EXPECT_FALSE(S().Exists("anm_doctorstudy_hunter_hit_1"));
  EXPECT_TRUE(S().Exists("anm_doctorstudy_hunter_hit_2"));
}

TEST_F(Study, ASwingIntoTheAirMarksNothing) {
  PastIntro();
  TakeHanger();
  ASSERT_TRUE(H().Click("obj_doctorstudy_clk_hangerempty"));
  H().Advance(0.3);
  // 0.3 s after the click the swing is under way. At 0.65 s the animation is back at (-600, -370),
  // 100 further right and down.
  EXPECT_EQ(Pos("anm_doctorstudy_hanger_inhand"), (plat::Point{-700, -470}));
  EXPECT_TRUE(Locked());
  // The lock covers the hunter during the swing, so a second click cannot land a blow before the
  // first has ended.
  EXPECT_EQ(F().P().input().HitTest(S().ToField(kTouch)), game::interface_impl::kLock);
  H().Advance(0.35);
  EXPECT_EQ(Pos("anm_doctorstudy_hanger_inhand"), (plat::Point{-600, -370}));
  EXPECT_FALSE(Done("clk_hunterhit1"));
  EXPECT_TRUE(H().Click(kTouch));
}

TEST_F(Study, ThreeBlowsAndTheDefeatVideoOpenTheStudy) {
  struct Case {
    int mode;
    bool tutorial_shown;
  };
  // In mode 0 the defeat brings up the tutorial and leaves tutor_enable open; in mode 1 no
  // tutorial comes and the step is marked done right away.
  for (const Case& c : {Case{0, true}, Case{1, false}}) {
    SCOPED_TRACE(c.mode);
    Driver d;
    d.PastIntro();
    d.H().Profile()["gamemode"] = c.mode;
    d.TakeHanger();
    plat::Scene& s = d.S();
    plat::Input& in = d.F().P().input();

    for (int n = 1; n <= 2; ++n) {
      const std::string num = std::to_string(n);
      ASSERT_TRUE(d.H().Click(kTouch));
      // No time has passed since the click: the standing hunter and the held hanger must vanish,
      // and the lock must come on, in the click itself, or the blow would show them twice.
      EXPECT_FALSE(s.Visible("anm_doctorstudy_hunter"));
      EXPECT_DOUBLE_EQ(d.Alpha(kHanger), 0);
      EXPECT_TRUE(d.Locked());  // until the blow is over
      d.H().Advance(1.2);
      EXPECT_TRUE(d.Done("clk_hunterhit" + num));
      EXPECT_FALSE(s.Exists("anm_doctorstudy_hunter_hit_" + num));
      EXPECT_TRUE(s.Visible("anm_doctorstudy_hunter"));
      EXPECT_DOUBLE_EQ(d.Alpha(kHanger), 1);
      EXPECT_DOUBLE_EQ(d.Alpha("anm_doctorstudy_hanger_hit_" + num), 0);
      EXPECT_FALSE(d.Locked());
    }
    // The second blow swaps the handler, and that is what makes the next click on the same object
    // the final one.
    EXPECT_EQ(in.GetHandler(kTouch, plat::Event::Click).op, "clk_hanger");

    ASSERT_TRUE(d.H().Click(kTouch));
    // Gone with the click, so a further click cannot start the defeat a second time.
    EXPECT_FALSE(s.Exists(kTouch));
    EXPECT_EQ(d.FullscreenVideo(), "assets/levels/level1/rm_doctorstudy/vid_defeatinghuntsman");
    // Marked only at the video's end: a reload before it still shows the hunter.
    EXPECT_FALSE(d.Done("clk_hanger"));
    d.SkipVideo();

    EXPECT_TRUE(d.Done("clk_hanger"));
    for (std::string_view o : {kHanger, std::string_view("obj_doctorstudy_clk_hangerempty"),
                               std::string_view("anm_doctorstudy_hunter"),
                               std::string_view("tmr_doctorstudy_timer_hanger")})
      EXPECT_FALSE(s.Exists(o)) << o;
    for (std::string_view g : kGates) EXPECT_TRUE(s.Visible(g) && s.Active(g) && in.TakesInput(g)) << g;
    EXPECT_TRUE(s.Visible("spr_bonus_1") && in.TakesInput("spr_bonus_1"));
    EXPECT_TRUE(in.TakesInput("obj_col_1"));
    // Both lie clear of the bar (the tutorial's cover aside, in its mode).
    if (!c.tutorial_shown) {
      for (std::string_view o : {"spr_bonus_1", "obj_col_1"}) EXPECT_TRUE(in.VisiblePoint(o).ok()) << in.VisiblePoint(o).Why(o);
    }
    for (std::string_view o : {"spr_doctorstudy_hanger_2", "spr_doctorstudy_broken_window",
                               "spr_doctorstudy_window_shards"})
      EXPECT_TRUE(s.Visible(o)) << o;
    // The goal moves from 7, the fight, to 1, the search for the doctor.
    EXPECT_EQ(plat::Num(d.H().Profile()["global_task_first"]), 1);
    EXPECT_TRUE(d.GoalShown());
    EXPECT_TRUE(d.F().P().anim().Running("anm_doctorstudy_curtain", plat::Channel::Frame));
    EXPECT_TRUE(d.F().P().anim().Running("spr_col_1_1", plat::Channel::Alpha));
    EXPECT_EQ(d.Core().CurrentTutorial() == "tutor_enable", c.tutorial_shown);
    EXPECT_EQ(d.Done("tutor_enable"), !c.tutorial_shown);
    EXPECT_TRUE(d.Env("aud_doctorstudy_env"));
    EXPECT_FALSE(d.Env("aud_debris_env"));
    if (!c.tutorial_shown) {
      EXPECT_EQ(d.Caption(), "bbt_doctorstudy_after_win_hunter");
      // Time for the first caption to pass. The window's own caption is then read 0.7 s after the
      // click, once the bar has changed over.
      d.H().Advance(6);
      ASSERT_TRUE(d.H().Click("obj_doctorstudy_window_bbt"));
      d.H().Advance(0.7);
      EXPECT_EQ(d.Caption(), "bbt_doctorstudy_window");
    }
  }
}

TEST_F(Study, TheDefeatedStudyIsRebuiltAfterAChapterLoad) {
  // The same end state as after the live fight, now built from the flags alone, so a change to one
  // path has to be made in the other too.
  LoadWith(kFight);
  EXPECT_EQ(FullscreenVideo(), "");
  for (std::string_view o : {kHanger, kTouch, std::string_view("anm_doctorstudy_hunter"),
                             std::string_view("spr_doctorstudy_hanger_1"),
                             std::string_view("anm_doctorstudy_hunter_hit_1"),
                             std::string_view("anm_doctorstudy_hunter_hit_2")})
    EXPECT_FALSE(S().Exists(o)) << o;
  for (std::string_view g : kGates) EXPECT_TRUE(S().Visible(g) && F().P().input().TakesInput(g)) << g;
  EXPECT_TRUE(S().Visible("spr_doctorstudy_broken_window"));
  EXPECT_EQ(plat::Num(H().Profile()["global_task_first"]), 1);
  EXPECT_TRUE(Env("aud_doctorstudy_env"));
  EXPECT_FALSE(Env("aud_debris_env"));
  EXPECT_FALSE(Music("aud_danger_track1_mus_env"));
  EXPECT_TRUE(F().P().anim().Running("anm_doctorstudy_curtain", plat::Channel::Frame));
  EXPECT_TRUE(F().P().anim().Running("spr_col_1_1", plat::Channel::Alpha));
}

// A saved game shows the goal it was playing for as the chapter loads; a new
// game has none yet and shows it after the intro.
TEST_F(Study, AChapterLoadShowsTheGoalInForce) {
  struct Case {
    std::vector<std::string> done;
    const char* goal;
  };
  for (const Case& c : {Case{{"beg_level1"}, "Fight off the stranger in the study."},
                        Case{kFight, "Find out what happened to the doctor."}}) {
    SCOPED_TRACE(c.goal);
    Driver d;
    d.LoadWith(c.done);
    EXPECT_TRUE(d.GoalShown());
    // H().Text gives the sentence the player reads, where S().GetText gives the text's id.
    EXPECT_EQ(d.H().Text("txt_int_global_task_text"), c.goal);
  }
  Driver fresh;
  fresh.NewGame();
  // Looked at 1 s into the intro, before the goal is due.
  EXPECT_FALSE(fresh.GoalShown());
}

TEST_F(Study, EachFightStateIsRebuiltAfterAChapterLoad) {
  struct Case {
    std::size_t steps;  // of kFight done
    bool hook, touch_input;
    std::string_view touch_op;
  };
  // With 1 step done the hanger is on its hook and the hunter takes no input. With 2 or 3 he takes
  // blows through clk_hunter, and with 4 the next click is the final one.
  for (const Case& c : {Case{1, true, false, "clk_hunter"}, Case{2, false, true, "clk_hunter"},
                        Case{3, false, true, "clk_hunter"}, Case{4, false, true, "clk_hanger"}}) {
    SCOPED_TRACE(kFight[c.steps - 1]);
    Driver d;
    // Takes the first c.steps entries, so the cases depend on the order of kFight: 3 means up to
    // and including clk_hunterhit1.
    d.LoadWith(std::vector<std::string>(kFight.begin(), kFight.begin() + static_cast<long>(c.steps)));
    plat::Scene& s = d.S();
    plat::Input& in = d.F().P().input();
    EXPECT_EQ(d.FullscreenVideo(), "");
    EXPECT_EQ(s.Exists("spr_doctorstudy_hanger_1"), c.hook);
    EXPECT_EQ(s.Exists("obj_doctorstudy_clk_hanger"), c.hook);
    EXPECT_EQ(in.TakesInput(kTouch), c.touch_input);
    EXPECT_EQ(in.TakesInput("obj_doctorstudy_clk_hangerempty"), c.touch_input);
    EXPECT_EQ(in.GetHandler(kTouch, plat::Event::Click).op, c.touch_op);
    // A blow's animation stays until that blow is done: the first is gone from 3 steps on, the
    // second from 4.
    EXPECT_EQ(s.Exists("anm_doctorstudy_hunter_hit_1"), c.steps < 3);
    EXPECT_EQ(s.Exists("anm_doctorstudy_hunter_hit_2"), c.steps < 4);
    for (std::string_view g : kGates) EXPECT_FALSE(s.Visible(g)) << g;
    EXPECT_EQ(plat::Num(d.H().Profile()["global_task_first"]), 7);
    EXPECT_TRUE(d.Music("aud_danger_track1_mus_env"));
  }
}

// ---- collectable 1 ------------------------------------------------------------------------

TEST_F(Study, CollectableOneMorphsBetweenItsLooksUntilTaken) {
  LoadWith(kFight);
  // Frame by frame to the start of the next change to look 2.
  auto next_change = [&] {
    // The first loop lets a look 2 already on screen run out, the second waits for the next one to
    // begin. The limits on t end the loops if the morph has stopped. The result is the time spent,
    // exact to about one frame.
    double t = 0;
    while (Alpha("spr_col_1_2") > 0 && t < 12) t += 1.0 / 60, H().Advance(1.0 / 60);
    while (Alpha("spr_col_1_2") == 0 && t < 24) t += 1.0 / 60, H().Advance(1.0 / 60);
    return t;
  };
  // Brings the test to a known point of the cycle; the time it took does not matter.
  next_change();
  struct Sample {
    double after, look1, look2;  // seconds after the change
  };
  double now = 0;
  // The times give a 0.3 s change, look 2 until 5 s, a 0.3 s change back and look 1 until 10.3 s.
  // At 5.15 s the way back is half done, so both looks are at 0.5. One frame of a 0.3 s fade is
  // about 0.056, just inside the 0.06 allowed.
  for (const Sample& p : {Sample{0.15, 0.5, 0.5}, Sample{0.35, 0, 1}, Sample{4.9, 0, 1}, Sample{5.15, 0.5, 0.5},
                          Sample{5.35, 1, 0}, Sample{10.2, 1, 0}}) {
    // Advances by the difference from the last sample, so the samples must stay in rising order.
    H().Advance(p.after - now);
    now = p.after;
    EXPECT_NEAR(Alpha("spr_col_1_1"), p.look1, 0.06) << p.after;
    EXPECT_NEAR(Alpha("spr_col_1_2"), p.look2, 0.06) << p.after;
  }
  // A cycle lasts 10.3 s.
  EXPECT_NEAR(now + next_change(), 10.3, 0.05);

  ASSERT_TRUE(H().Click("obj_col_1"));
  H().Advance(2);
  EXPECT_FALSE(S().Exists("obj_col_1"));
  EXPECT_FALSE(S().Exists("spr_col_1_1"));
  H().Advance(12);  // nothing of the loop is left to run
  EXPECT_FALSE(S().Exists("spr_col_1_1"));
  EXPECT_EQ(F().OnScreen(), kRoom);
}

TEST_F(Study, CollectableOneTakenBeforeHasNoMorphAndIsGone) {
  F().Start();
  H().Advance(0.1);
  // Written into the running game's profile before the load, because the room decides on entry
  // whether the collectable is still there.
  H().Profile()["collectable"] = Value::array({Value{{"num", 1}, {"first_appearance", false}}});
  LoadWith(kFight);
  EXPECT_FALSE(S().Exists("obj_col_1"));
  EXPECT_FALSE(F().P().anim().Running("spr_col_1_1", plat::Channel::Alpha));
  EXPECT_FALSE(F().P().anim().Running("spr_col_1_2", plat::Channel::Alpha));
}

// ---- the dialog with the doctor and the escape --------------------------------------------

TEST_F(Dialog, TheDoctorFadesInAndTheDialogRunsItsPhasesByTheTimer) {
  Found(0);
  EXPECT_EQ(S().ParentName(kDoctor), kRoom);
  // Stops on the first frame of the fade, so the 0.25 s below counts from its start: alpha near
  // 0.5 there means a fade of about 0.5 s.
  for (int i = 0; i < 120 && Alpha(kDoctor) == 0; ++i) H().Advance(1.0 / 60);
  EXPECT_TRUE(Music("aud_dialog_theme_mus"));
  EXPECT_TRUE(Done("opn_doctorstudyafterho"));
  H().Advance(0.25);
  EXPECT_NEAR(Alpha(kDoctor), 0.5, 0.05);
  EXPECT_EQ(Core().current_dialog, "");
  // 0.55 s into the fade, so it is over; the dialog becomes the current one at its end, not
  // before.
  H().Advance(0.3);
  EXPECT_EQ(Core().current_dialog, kDoctor);
  for (std::string_view w : kWidgets) EXPECT_TRUE(WidgetShown(w) && !WidgetInput(w)) << w;
  // No item can be used while the dialog runs.
  EXPECT_FALSE(Core().ApplyObj("inv_cane", "obj_doctorstudy_window_bbt"));
  ExpectPhase(0);
  for (std::size_t i = 1; i < Phases().size(); ++i) {
    // Goes just 0.01 s past the end of the timer. ExpectPhase adds 0.7 s, which makes the 0.71
    // taken off below: the 4 s answer phase must have about 3.29 s left.
    H().Advance(S().TimerRemaining("tmr_doctorstudy_dialog_doctor_timer") + 0.01);
    ExpectPhase(i);
    EXPECT_NEAR(S().TimerRemaining("tmr_doctorstudy_dialog_doctor_timer"), Phases()[i].seconds - 0.71, 0.02);
  }
  H().Advance(S().TimerRemaining("tmr_doctorstudy_dialog_doctor_timer") + 0.01);
  EXPECT_TRUE(Room().dialog_finished());
  EXPECT_EQ(Caption(), "");
  ExpectEscapeOnce();
}

TEST_F(Dialog, TheContinueButtonLeadsOnBeforeTheTimer) {
  DialogUp();
  ExpectPhase(0);
  for (std::size_t i = 1; i < Phases().size(); ++i) {
    ASSERT_TRUE(H().Release(kContinue));
    ExpectPhase(i);
  }
  // Each phase set the timer anew: the old phases' times pass without effect.
  H().Advance(4);
  // About 7.5 s after the first phase began, so its 6 s and the answer's 4 s would have run out by
  // now. The last phase is 5.4 s into its 6.6 s and must still be on.
  ExpectPhase(3);
  ASSERT_TRUE(H().Release(kContinue));
  EXPECT_TRUE(Room().dialog_finished());
  // The bar is still sliding out: neither button plays the escape twice.
  H().Release(kContinue);
  // The results of both releases are ignored: whether the buttons still react is left open, and
  // the check below is that the escape starts once.
  H().Release(kDialogSkip);
  ExpectEscapeOnce();
}

TEST_F(Dialog, SkipInAnyPhasePlaysTheEscapeOnceAndGoesToTheChase) {
  for (std::size_t phase = 0; phase < 4; ++phase) {
    SCOPED_TRACE(phase + 1);
    Driver t;
    t.DialogUp();
    // No time passes between the releases, so the phases before the wanted one are run through at
    // once.
    for (std::size_t i = 0; i < phase; ++i) ASSERT_TRUE(t.H().Release(kContinue));
    t.ExpectPhase(phase);
    ASSERT_TRUE(t.H().Release(kDialogSkip));
    EXPECT_TRUE(t.Room().dialog_finished());
    EXPECT_EQ(t.Room().lipsync(), "");
    EXPECT_EQ(t.Core().current_dialog, "");
    // A timer left running would end the dialog again during the escape.
    EXPECT_FALSE(t.F().S().TimerRunning("tmr_doctorstudy_dialog_doctor_timer"));
    t.H().Release(kDialogSkip);
    t.H().Release(kContinue);
    t.H().Advance(6.7);  // past the ends of phases 1, 2 and 4
    // The escape is 6.7 s into its 14 s here, so it is still playing as the helper requires.
    t.ExpectEscapeOnce();
  }
}

TEST_F(Dialog, AnEntryAfterTheDialogBeganPlaysTheEscapeAtOnce) {
  std::vector<std::string> done = kFight;
  done.push_back("win_debris");
  // Marked when the dialog begins, not when it ends, so a broken-off dialog is not taken up again:
  // the entry counts it as finished and plays the escape.
  done.push_back("opn_doctorstudyafterho");
  LoadWith(done);
  EXPECT_FALSE(S().Exists(kDoctor));
  EXPECT_EQ(Core().current_dialog, "");
  EXPECT_TRUE(Room().dialog_finished());
  EXPECT_FALSE(Music("aud_dialog_theme_mus"));
  ExpectEscapeOnce();
}

TEST_F(Dialog, AReloadDuringTheDialogPlaysTheEscapeOnTheNextEntry) {
  DialogUp();
  // DialogUp has checked that opn_doctorstudyafterho is done, so the reload comes back into the
  // case tested above, this time with flags set by play.
  F().Reload();
  H().Advance(1);
  EXPECT_FALSE(S().Exists(kDoctor));
  ExpectEscapeOnce();
}

}  // namespace
