// The troll's rift: its entries, its close-up tables, the steps that compute
// and the two puzzles wired to the room.
#include "game/levels/level4/mg_trollrift/mg_trollrift.h"

#include <array>
#include <utility>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "platform/platform.h"
#include "platform/scene.h"

namespace game {

namespace {

using ctx::Cmn;

// Hidden through the first entry until the intro has played.
constexpr std::array<std::string_view, 5> kWidgets = {InterfaceWidget_Inventory, InterfaceWidget_BtnHint,
                                                      InterfaceWidget_BtnGuide, InterfaceWidget_BtnMenu,
                                                      InterfaceWidget_BtnMap};
constexpr std::string_view kIntro = "assets/levels/level4/mg_trollrift/vid_lvl4intro";
constexpr std::string_view kIntroMusic = "assets/levels/level4/mg_trollrift/audio/aud_4lvl_intro";
constexpr std::string_view kIntroVoice = "assets/levels/level4/mg_trollrift/audio/aud_4lvl_intro_voc";
constexpr std::string_view kDefeat = "assets/levels/level4/mg_trollrift/vid_defeatingtroll";
constexpr std::string_view kDefeatMusic = "assets/levels/level4/mg_trollrift/audio/aud_defeatingtroll";
constexpr std::string_view kReplay = "win_trollrift2";
constexpr std::string_view kNextGate = "grm_trollrift_neargingerbreadhouse";

constexpr std::string_view kCrystals = "zz_crystals";
constexpr std::string_view kStatue = "zz_trollstatue";
constexpr std::string_view kSkeleton = "zz_skeleton";
constexpr std::string_view kFirstPiece = "get_runestone1";
constexpr std::string_view kRunestone = "use_runestone";
constexpr std::string_view kPyramid = "get_pyramid";
constexpr std::string_view kWings = "get_lvl4wings";
constexpr std::string_view kTroll = "anm_trollrift_troll";
constexpr std::string_view kTrollTouch = "anm_trollrift_troll_touch";

// `story` switches on the win sound, the end of the time measurement and the held achievements in
// light_view::CheckWin.
light_view::Names RiftNames() {
  return {.room = std::string(mg_trollrift::kRoom),
          .prefix = "spr_trollrift_",
          .timer = "tmr_trollrift_timer",
          .record = std::string(mg_trollrift::kRecord),
          .story = true};
}

}  // namespace

// The light puzzle reports its win through the callback that runs Win. The names bound here are
// the ones scene data and buttons call, so renaming one means changing the data too.
mg_trollrift::mg_trollrift(plat::Platform& p)
    : RoomModule(p),
      steps_(p, std::string(kRoom)),
      rays_(p, RiftNames(), ctx::Again<mg_trollrift>(p, [](mg_trollrift& m) { m.Win(); })),
      runes_(p) {
  Bind("use_sculptorsset", &mg_trollrift::use_sculptorsset);
  Bind("use_runestone", &mg_trollrift::use_runestone);
  Bind("get_pyramid", &mg_trollrift::get_pyramid);
  Bind("get_lvl4wings", &mg_trollrift::get_lvl4wings);
  Bind("touch_troll_loc", &mg_trollrift::touch_troll_loc);
  Bind("skeleton_touch", &mg_trollrift::skeleton_touch);
  Bind("Reset", &mg_trollrift::Reset);
  Bind("Skip", &mg_trollrift::Skip);
  Bind("FocusCrystal", &rays_, &light_view::FocusCrystal);
  Bind("ClickCrystal", &rays_, &light_view::ClickCrystal);
  Bind("ViewState", &mg_trollrift::ViewState);
  // The rune puzzle brings its own names and methods; this lambda binds them to its object under
  // this module.
  runes_.BindTo([this](std::string n, auto fn) { Bind(std::move(n), &runes_, fn); });
}

// True from the cleaning of the crystals until the win is recorded. Entry, leaving, the crystals'
// close-up and ViewState all go by it, so both steps must be marked at the right moment.
bool mg_trollrift::Active() const { return steps_.Done(kSculptorsSet) && !steps_.Done(kRecord); }

// ---- set-up ----

void mg_trollrift::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  InitSubroom();
  InitSteps();
  runes_.Init_Trollstatue(ctx::Again<mg_trollrift>(plat_, [](mg_trollrift& m) { m.NicheOpen(); }));
}

void mg_trollrift::InitSubroom() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  CloseUp& crystals = sr->Define(kCrystals);
  crystals.Close = ctx::Again<mg_trollrift>(plat_, [](mg_trollrift& m) {
    // Closing the close-up before the cleaning does nothing, as Active is still false. The
    // cleaning marks its step first and closes afterwards, which is what lets this start the
    // puzzle.
    if (m.Active()) m.GameActivate();
  });
  CloseUp& statue = sr->Define(kStatue);
  statue.PreOpen = ctx::Again<mg_trollrift>(plat_, [](mg_trollrift& m) {
    // Once the rune record is done the board is no longer drawn; NicheOpen deletes it.
    if (!m.steps_.Done(trollstatue_runes::kRecord)) m.runes_.DrawScene();
  });
  statue.Open = ctx::Again<mg_trollrift>(plat_, [](mg_trollrift& m) {
    // Marked with no subscribers: it only keeps the caption to the first time.
    if (!m.steps_.Done(kStatueOpen)) {
      m.steps_.SetDone(kStatueOpen);
      if (CmnHub* cmn = Cmn(m.plat_)) cmn->ShowBbt("trollstatue_open");
    }
    m.runes_.Opened();
  });
  statue.PreClose = ctx::Again<mg_trollrift>(plat_, [](mg_trollrift& m) { m.runes_.Closing(); });
  CloseUp& skeleton = sr->Define(kSkeleton);
  skeleton.Close = [pp = &plat_] {
    if (CmnHub* cmn = Cmn(*pp)) cmn->HideNote(0);
  };
}

void mg_trollrift::InitSteps() {
  steps_.Load(kPath);
  // The steps are loaded before they are listed. Each lambda keeps its own copy of the name, since
  // the list it comes from is gone after the loop.
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });
  // A load queues a started record's subscribers too: only the won one counts.
  steps_.On(kRecord, ctx::Again<mg_trollrift>(plat_, [](mg_trollrift& m) {
              // WinEnd marks the record before it calls the subscribers, so this test also passes
              // at a fresh win.
              if (m.steps_.Done(kRecord)) m.Defeated();
            }),
            true);
}

void mg_trollrift::Load() {
  rays_.Load();
  runes_.Load();
}

// ---- entries ----

void mg_trollrift::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  // This branch covers the first entry alone, since Opening marks kBegin. A game left during the
  // intro therefore comes back through the other branch, with nothing hidden.
  if (!steps_.Done(kBegin)) {
    // Black and bare until the intro has played.
    cmn->Lock(1);
    if (interface* ui = ctx::Ui(plat_))
      for (std::string_view w : kWidgets) {
        ui->WidgetSetVisible(w, false, false);
        ui->WidgetSetInput(w, false);
      }
    // IntroEnd sets the colour back to white and brings the widgets back; a widget added to
    // kWidgets is handled on both sides.
    plat_.scene().SetColor(kRoom, 0, 0, 0);
  } else {
    cmn->StopAllEnv(kEnv);
    cmn->PlayAudio("env", kEnv);
  }
  // Drawn even before the cleaning, so the saved layout is in place when the puzzle starts.
  if (!steps_.Done(kRecord)) rays_.DrawScene();
}

void mg_trollrift::Open() {
  // Comes before the Active test because the intro doesn't depend on the puzzle.
  if (!steps_.Done(kBegin)) Opening();
  if (!Active()) return;
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->MiniGameShow();
  // A win cut short wins at once and starts no measurement of its own.
  const common_impl* core = ctx::Core(plat_);
  // With the layout at {3, 2, 5, 1, 4} and no measurement running, the start is left out; if one
  // is running, the call is still made.
  if (!rays_.Solved() || (core && core->InTimePassing(kRoom))) cmn->StartTimePassing(kRoom);
  // Usually this just gives the input back. If the game was left between the winning turn and the
  // recorded win, the layout is already solved, and this leads to Win after the usual 0.5 s.
  rays_.CheckWin();
}

void mg_trollrift::PreClose() {
  if (!Active()) return;
  if (CmnHub* cmn = Cmn(plat_)) cmn->MiniGameHide();
}

void mg_trollrift::Opening() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  // Undoes the lock PreOpen set for the first entry, before the video takes over.
  cmn->Lock(0);
  // The map, the music, the chapter's goal and the diary page, before the
  // intro: a game left during the video keeps them.
  steps_.SetDone(kBegin);
  steps_.Call(kBegin);
  cmn->PlayFullscreenVideo(kIntro, ctx::Again<mg_trollrift>(plat_, [](mg_trollrift& m) { m.IntroEnd(); }), kIntroMusic,
                           kIntroVoice);
}

void mg_trollrift::IntroEnd() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  // Undoes what PreOpen did to the room and the widgets; the caption and the task follow once the
  // room can be seen.
  plat_.scene().SetColor(kRoom, 1, 1, 1);
  if (interface* ui = ctx::Ui(plat_))
    for (std::string_view w : kWidgets) {
      ui->WidgetSetVisible(w, true, true);
      ui->WidgetSetInput(w, true);
    }
  cmn->ShowBbt("trollrift_open");
  if (interface_impl* panels = ctx::Panels(plat_)) panels->ShowGlobalTask();
  cmn->StopAllEnv(kEnv);
  cmn->PlayAudio("env", kEnv);
}

// ---- the steps that compute ----

// Not the helper's use: the cleaning's end raises the middle part only and
// closes the close-up with input still locked; its Close activates the puzzle.
void mg_trollrift::use_sculptorsset() {
  const StorySteps::Row* row = steps_.FindRow(kSculptorsSet);
  if (!row) return;
  // The drop is checked against the item, place, gate and close-up in the step's row; the lambda
  // holds what follows an accepted drop.
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this] {
    // Looked up again, so the lambda doesn't rely on the outer pointer still being good when it
    // runs.
    const StorySteps::Row* r = steps_.FindRow(kSculptorsSet);
    if (!r) return;
    steps_.Raise(kSculptorsSet, "_inv");
    steps_.Raise(kSculptorsSet, "_beg");
    // Stays locked through the sequence, the closing of the close-up and the light's fade;
    // GameActivate unlocks at the end of that fade.
    steps_.Lock(true);
    steps_.Sound(r->sound.value_or(""));
    // The piece on the crystals comes along when it is still there.
    if (!steps_.Done(kFirstPiece)) steps_.PlayStep(kFirstPiece);
    // Captures a copy of the steps and the platform pointer, not the module; `mutable` lets the
    // copy's changing methods be called.
    steps_.PlaySequence(r->sequence, [steps = steps_, pp = &plat_]() mutable {
      // Must come before CloseSubRoom: the close-up's Close asks Active, which is false until this
      // step is done, and the puzzle would not start.
      steps.SetDone(kSculptorsSet);
      steps.Raise(kSculptorsSet, "_mid");
      if (auto* shell = pp->modules().Get<common>("common")) shell->CloseSubRoom();
    });
  });
}

void mg_trollrift::GameActivate() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->PlayAudio("snd", std::string(kAudio) + "aud_glow_crystall");
  // Input returns when the light has fully faded in, so no crystal can be clicked during the fade.
  // The buttons are shown here because Open ran before the puzzle was active.
  steps_.Fade(kLight, 0, 1, kLightFade, [steps = steps_, pp = &plat_]() mutable {
    steps.Lock(false);
    steps.Raise(kSculptorsSet, "_end");
    if (CmnHub* c = Cmn(*pp)) c->MiniGameShow();
  });
}

void mg_trollrift::use_runestone() {
  const StorySteps::Row* row = steps_.FindRow(kRunestone);
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this] {
    CmnHub* cmn = Cmn(plat_);
    const StorySteps::Row* r = steps_.FindRow(kRunestone);
    if (!cmn || !r) return;
    // All three pieces, or it is no use yet.
    if (!cmn->CheckMultiObject("runestone", 3)) {
      cmn->WrongApply();
      return;
    }
    steps_.RunUse(
        kRunestone, r->sound.value_or(""),
        [steps = steps_, seq = r->sequence](StorySteps::Part done) mutable { steps.PlaySequence(seq, std::move(done)); },
        ctx::Again<mg_trollrift>(plat_, [](mg_trollrift& m) { m.runes_.Opened(); }));
  });
}

// The pyramid takes the wings along, with no second sound; the statue's
// "closes" entry deletes the gate and closes the close-up once both are in.
void mg_trollrift::get_pyramid() {
  if (steps_.Done(kPyramid)) return;
  steps_.PlayStep(kPyramid);
  // Wings taken earlier are not taken twice. It doesn't work the other way round: taking the wings
  // first leaves the pyramid to its own click.
  if (!steps_.Done(kWings)) steps_.Take(kWings, false);
}

void mg_trollrift::get_lvl4wings() {
  if (steps_.Done(kWings)) return;
  steps_.PlayStep(kWings);
}

void mg_trollrift::touch_troll_loc() {
  CmnHub* cmn = Cmn(plat_);
  plat::Scene& s = plat_.scene();
  // Both objects are checked before the lock, because the end of the touch animation is what
  // releases it.
  if (!cmn || !s.Exists(kTroll) || !s.Exists(kTrollTouch)) return;
  cmn->Lock(1);
  cmn->ShowBbt("trollrift_troll");
  cmn->PlayAudio("snd", std::string(kAudio) + "aud_xx_troll");
  // The idle troll is stopped and hidden while the touch animation plays, so two trolls don't show
  // at once; the end hides the touch one and starts the idle again.
  plat_.anim().StopAll(kTroll);
  s.Set(kTroll, plat::Prop::Alpha, 0);
  steps_.PlayAnim(kTrollTouch, [steps = steps_, pp = &plat_]() mutable {
    steps.Lock(false);
    plat::Scene& sc = pp->scene();
    // Checked again because Defeated deletes both objects; the input has been given back by then
    // either way.
    if (!sc.Exists(kTroll) || !sc.Exists(kTrollTouch)) return;
    sc.Set(kTrollTouch, plat::Prop::Alpha, 0);
    steps.PlayAnim(kTroll);
  });
}

void mg_trollrift::skeleton_touch() {
  steps_.Lock(true);
  steps_.Sound(std::string(kAudio) + "aud_xx_clk_armor");
  // The end of the animation is what releases the lock taken above.
  steps_.PlayAnim("anm_skeleton_skeleton", [steps = steps_]() mutable { steps.Lock(false); });
}

// ---- the win ----

void mg_trollrift::Win() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->MiniGameHide();
  // CheckWin kept the input locked through its wait; it is released before the video. The win
  // itself is not recorded until WinEnd, so a game left during the video wins again at the next
  // entry, through Open and CheckWin.
  cmn->Lock(0);
  cmn->StopAllEnv();
  cmn->PlayFullscreenVideo(kDefeat, ctx::Again<mg_trollrift>(plat_, [](mg_trollrift& m) { m.WinEnd(); }),
                           kDefeatMusic);
}

void mg_trollrift::WinEnd() {
  CmnHub* cmn = Cmn(plat_);
  // A second call after the record is done changes nothing, so the win is counted and captioned
  // once.
  if (!cmn || steps_.Done(kRecord)) return;
  // The order matters: Call runs the subscribers, and the one that leads to Defeated does nothing
  // unless the record is already done.
  steps_.SetDone(kRecord);
  steps_.Call(kRecord);
  common_impl* core = ctx::Core(plat_);
  if (core) core->RecordNoSkipWin(kRecord);
  // Releases what CheckWin held at the winning turn, once the win is recorded.
  if (core) core->PauseAchiev(0);
  cmn->Lock(0);
  // From now on the extras room offers the replay copy.
  plat::Value& g = rec::Game(plat_);
  // An entry that is already there keeps its value; without a table of played games nothing is
  // written.
  if (rec::Has(g, rec::playedgames) && rec::Slot(g, rec::playedgames).is_object() &&
      !rec::Slot(g, rec::playedgames).contains(kReplay))
    rec::Slot(g, rec::playedgames)[std::string(kReplay)] = 1;
  cmn->ShowBbt("trollrift_after_defeat");
}

void mg_trollrift::Defeated() {
  // Runs after a fresh win and again when a won game is loaded, so it sets the final look
  // directly, with no animation, and must not count on what the room looked like before.
  StorySteps& st = steps_;
  for (std::string_view o : {kTroll, kTrollTouch, std::string_view("obj_trollrift_troll_bbt"), kLight}) st.Delete(o);
  st.Input("obj_trollrift_game", false);
  st.Show(kNextGate, true);
  for (std::string_view g : {"gzz_trollrift_skeleton", "gzz_trollrift_trollcave", "gzz_trollrift_trollstatue"})
    st.Show(g, true);
  st.Show("spr_trollrift_troll_stones");
  // On touch platforms the way on blinks once the troll is stones.
  if (port* hub = port::Of(plat_); hub && hub->isPortable()) hub->GrmEventLightOn(std::string(kNextGate) + "_focus");
}

void mg_trollrift::NicheOpen() {
  StorySteps& st = steps_;
  // Given to the rune puzzle in Init as its callback. It swaps the board for the open niche and
  // turns on what lies inside.
  st.Delete(trollstatue_runes::kBoard);
  st.Show(trollstatue_runes::kNicheOpen, true);
  st.Show(trollstatue_runes::kStoneWin);
  st.Show("spr_trollrift_statue_niche");
  // What the niche holds and its look in the room, unless taken.
  for (std::string_view o : {"spr_trollstatue_pyramid", "spr_trollstatue_lvl4wings"}) st.Input(o);
  for (std::string_view o : {"spr_trollrift_statue_pyramid", "spr_trollrift_statue_wing"})
    if (plat_.scene().Exists(o)) plat_.scene().Set(o, plat::Prop::Alpha, 1);
}

// ---- in words ----

std::vector<std::string> mg_trollrift::ViewState() {
  auto* shell = plat_.modules().Get<common>("common");
  // The open statue close-up comes first: its runes are described even while the light puzzle is
  // active. With neither, the list is empty.
  if (shell && shell->GetCurrentSubRoom() == kStatue) return runes_.ViewState();
  if (!Active()) return {};
  return rays_.ViewState();
}

}  // namespace game
