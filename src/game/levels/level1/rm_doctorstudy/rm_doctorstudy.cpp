// The doctor's study itself: the intro, the fight with the hunter, the
// collectable's morph, the dialog with the doctor and the escape.
#include "game/levels/level1/rm_doctorstudy/rm_doctorstudy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/room.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/sound.h"
#include "platform/touch.h"
#include "platform/video.h"

namespace game {

namespace {

using plat::Value;

constexpr std::string_view kDir = "assets/levels/level1/rm_doctorstudy/";
constexpr std::string_view kAudio = "assets/levels/level1/rm_doctorstudy/audio/";
constexpr std::string_view kCommonAudio = "assets/levels/common/audio/";

// The widgets a story video or the dialog takes away from the player.
constexpr std::array<std::string_view, 5> kWidgets = {InterfaceWidget_Inventory, InterfaceWidget_BtnHint,
                                                      InterfaceWidget_BtnGuide, InterfaceWidget_BtnMenu,
                                                      InterfaceWidget_BtnMap};

// The hanger is several objects: the one on the hook fades out when taken, while the one in hand
// follows the pointer and holds a picture that can swing by itself.
constexpr std::string_view kHangerHook = "spr_doctorstudy_hanger_1";
constexpr std::string_view kHangerClick = "obj_doctorstudy_clk_hanger";
constexpr std::string_view kHanger = "obj_doctorstudy_hanger_inhand";
constexpr std::string_view kHangerPicture = "anm_doctorstudy_hanger_inhand";
constexpr std::string_view kHangerTimer = "tmr_doctorstudy_timer_hanger";
constexpr std::string_view kEmpty = "obj_doctorstudy_clk_hangerempty";
constexpr std::string_view kHunter = "anm_doctorstudy_hunter";
constexpr std::string_view kHunterTouch = "obj_doctorstudy_hunter_touch";
constexpr std::string_view kCurtain = "anm_doctorstudy_curtain";
constexpr std::string_view kCollectable = "obj_col_1";
constexpr std::string_view kLook1 = "spr_col_1_1";
constexpr std::string_view kLook2 = "spr_col_1_2";
constexpr std::string_view kDoctor = "obj_doctorstudy_dialog_doctor";
constexpr std::string_view kLipsync1 = "vid_doctorstudy_dialog_doctor_lipsync_1";
constexpr std::string_view kLipsync2 = "vid_doctorstudy_dialog_doctor_lipsync_2";
constexpr std::string_view kLipsync3 = "vid_doctorstudy_dialog_doctor_lipsync_3";
constexpr std::string_view kIdle = "vid_doctorstudy_dialog_doctor_idle";
constexpr std::string_view kDialogTimer = "tmr_doctorstudy_dialog_doctor_timer";
// Two objects make up the continue button, and DialogPhase gives both the same handler.
constexpr std::array<std::string_view, 2> kContinue = {"spr_character_dialog_continue",
                                                       "obj_character_dialog_continue"};

constexpr std::string_view kDangerMusic = "assets/levels/common/audio/aud_danger_track1_mus_env";
constexpr std::string_view kDialogMusic = "assets/levels/common/audio/aud_dialog_theme_mus";
constexpr std::string_view kEnvFight = "assets/levels/common/audio/aud_debris_env";
constexpr std::string_view kEnvStudy = "assets/levels/common/audio/aud_doctorstudy_env";

// Plain concatenation with no separator added, so `dir` has to end in a slash: kAudio with
// "aud_pokehanger1" gives "assets/levels/level1/rm_doctorstudy/audio/aud_pokehanger1".
std::string AssetPath(std::string_view dir, std::string_view name) {
  std::string s(dir);
  s += name;
  return s;
}

using ctx::Cmn;

// Switches visibility and input together, so a hidden widget does not keep taking touches. Does
// nothing when there is no interface.
void WidgetsShown(plat::Platform& p, bool shown, bool fade) {
  auto* ui = ctx::Ui(p);
  if (!ui) return;
  for (std::string_view w : kWidgets) {
    ui->WidgetSetVisible(w, shown, fade);
    ui->WidgetSetInput(w, shown);
  }
}

// Changes input alone: during the dialog the widgets keep their visibility but stop reacting.
void WidgetsInput(plat::Platform& p, bool on) {
  if (auto* ui = ctx::Ui(p))
    for (std::string_view w : kWidgets) ui->WidgetSetInput(w, on);
}

void ShowGlobalTask(plat::Platform& p) {
  if (auto* ii = ctx::Panels(p)) ii->ShowGlobalTask();
}

void SetGlobalTask(plat::Platform& p, int task) {
  if (auto* ii = ctx::Panels(p)) ii->SetCurrentGlobalTask(task);
}

}  // namespace

rm_doctorstudy::rm_doctorstudy(plat::Platform& p) : RoomModule(p), steps_(p, std::string(kRoom)) { RegisterRoomOps(); }

void rm_doctorstudy::RegisterRoomOps() {
  // These names are the link to callers that use strings. "DialogPhase" must stay equal to the
  // name that DialogPhase itself puts into the continue button's handler.
  Bind("clk_hangerget", &rm_doctorstudy::clk_hangerget);
  Bind("clk_hunter", &rm_doctorstudy::clk_hunter);
  Bind("clk_hangerempty", &rm_doctorstudy::clk_hangerempty);
  Bind("clk_hanger", &rm_doctorstudy::clk_hanger);
  Bind("skip_dlg_doctor", &rm_doctorstudy::skip_dlg_doctor);
  Bind("DialogPhase", &rm_doctorstudy::DialogPhase);
}

void rm_doctorstudy::Init() {
  room_name_ = std::string(kRoom);
  lipsync_.clear();
  // True is also what a reload in mid-dialog starts from: with "opn_doctorstudyafterho" already
  // done, EscapeDue then holds and Open goes to the escape instead of repeating the dialog.
  dialog_finished_ = true;
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  InitCloseUps();
  InitRoomSteps();
}

// The room's rows are in the table (InitCloseUps loads it); here what computes.
void rm_doctorstudy::InitRoomSteps() {
  // Captures the platform pointer rather than `this`, so the part does not depend on this room
  // object. The same task is set by both steps below.
  const StorySteps::Part task = [pp = &plat_] { SetGlobalTask(*pp, 1); };
  steps_.On("clk_hanger", task, false);
  steps_.On("clk_hanger_task", task, false);

  steps_.On(
      "beg_level1",
      [pp = &plat_] {
        pp->modules().Call("int_map_impl", "OpenRoom", Value::array({kRoom}));
        SetGlobalTask(*pp, 7);
        Value& g = rec::Game(*pp);
        // The flag is written only when the game record really is an object.
        if (g.is_object()) rec::Set(g, rec::new_hint, false);
      },
      false);

}

void rm_doctorstudy::Load() { LoadCardRegister(); }

// Rebuilds the room from the steps already done, without marking any itself. Where Open is to
// start a video or the dialog, the room is locked here, and Open or DialogStart unlocks it again.
void rm_doctorstudy::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  plat::Scene& s = plat_.scene();
  if (!steps_.Done("beg_level1")) {
    // Nothing of the study shows before the intro.
    steps_.Lock(true);
    cmn->StopAllEnv();
    WidgetsShown(plat_, false, false);
    // Black until the intro has ended; the video's callback in Open sets the colour back to 1, 1,
    // 1.
    s.SetColor(kRoom, 0, 0, 0);
  } else {
    // "clk_hanger" is done once the hunter is beaten, so it separates the fight's ambience from
    // the quiet study's.
    const std::string_view env = steps_.Done("clk_hanger") ? kEnvStudy : kEnvFight;
    cmn->StopAllEnv(env);
    cmn->PlayAudio("env", env);
  }
  // The hanger was taken but the last blow is still to come: it has to follow the pointer again.
  // One call is enough, as HangerDrag restarts its own timer.
  if (steps_.Done("clk_hangerget") && !steps_.Done("clk_hanger")) HangerDrag();
  if (steps_.Done("clk_hanger")) {
    steps_.PlayAnim(kCurtain);
  } else if (s.Exists(kHunter)) {
    // The hunter stands in his idle loop until he is beaten.
    steps_.PlayAnim(kHunter);
  }
  // A dialog name left from the earlier visit is cleared, since the dialog will not be resumed.
  if (EscapeDue()) {
    if (cmn->core) cmn->core->current_dialog.clear();
    steps_.Lock(true);
    cmn->StopAllEnv();
  }
  // The dialog is due but not begun: the doctor is attached now so that Open can fade him in.
  if (steps_.Done("win_debris") && !steps_.Done("opn_doctorstudyafterho")) {
    steps_.Lock(true);
    s.Attach(kDoctor, kRoom);
  }
  // The morph waits for the hunter's defeat. Within the visit in which he is beaten, DefeatEnd
  // starts it instead.
  if (steps_.Done("clk_hanger") && cmn->IsCollectableAvailible(1)) MorphLoop();
}

void rm_doctorstudy::Open() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  // Covers a return to an unfinished fight. On the first visit the step is not done yet, and the
  // intro's callback starts this music after the video.
  if (steps_.Done("beg_level1") && !steps_.Done("clk_hanger")) cmn->PlayAudio("mus", kDangerMusic, 1);

  if (!steps_.Done("beg_level1")) {
    // Marked at the intro's start: a reload during it does not play it again.
    steps_.Lock(false);
    steps_.SetDone("beg_level1");
    steps_.Call("beg_level1");
    // The callback fetches the hub afresh instead of keeping `cmn` across the length of the video.
    cmn->PlayFullscreenVideo(AssetPath(kDir, "vid_lvl1intro"), ctx::Again<rm_doctorstudy>(plat_, [](rm_doctorstudy& r) {
                               CmnHub* c = Cmn(r.plat_);
                               if (!c) return;
                               r.plat_.scene().SetColor(kRoom, 1, 1, 1);
                               WidgetsShown(r.plat_, true, true);
                               c->ShowBbt("doctorstudy_open");
                               ShowGlobalTask(r.plat_);
                               c->PlayAudio("mus", kDangerMusic, 1);
                               c->PlayAudio("env", kEnvFight);
                             }),
                             AssetPath(kAudio, "aud_intro_1lvl"), AssetPath(kAudio, "aud_intro_1lvl_voc"));
  } else if (EscapeDue()) {
    // The dialog was begun on an earlier visit: straight to the escape.
    steps_.Lock(false);
    Escape();
  } else if (steps_.Done("win_debris") && !steps_.Done("opn_doctorstudyafterho")) {
    cmn->PlayAudio("mus", kDialogMusic, 1);
    // Keeps EscapeDue false while the dialog runs, although the step marked next would otherwise
    // make it true.
    dialog_finished_ = false;
    // Marked before the first phase, so a dialog that is broken off counts as begun and is not
    // played a second time.
    steps_.SetDone("opn_doctorstudyafterho");
    steps_.Fade(kDoctor, 0, 1, 0.5, ctx::Again<rm_doctorstudy>(plat_, [](rm_doctorstudy& r) { r.DialogStart(); }));
  }
}

// The chase it leads to is won: a chapter load that comes back here (the
// street after it not being there) must not run the chase again.
bool rm_doctorstudy::EscapeDue() const {
  // Example: after a reload in mid-dialog the step is done and dialog_finished_ is true, so the
  // escape is due; during the live dialog the flag is false, and after "win_pursuit" the last test
  // fails.
  return steps_.Done("opn_doctorstudyafterho") && dialog_finished_ && !steps_.Done("win_pursuit");
}

void rm_doctorstudy::PreClose() { StopVoice(0.5); }

// Looks up the current voice line by the name the core holds; an empty name means there is nothing
// to stop. `fade` is the fade-out in seconds.
void rm_doctorstudy::StopVoice(double fade) {
  CmnHub* cmn = Cmn(plat_);
  if (cmn && cmn->core && !cmn->core->audio.voc.empty()) plat_.sound().Stop(cmn->core->audio.voc, fade);
}

// ---- the hanger ------------------------------------------------------------------------

void rm_doctorstudy::HangerDrag() {
  plat::Scene& s = plat_.scene();
  // Also the loop's way out: once the hanger is gone, the timer is not started again.
  if (!s.Exists(kHanger)) return;
  const plat::Point at = plat_.touch().CorrectedPointer();
  // Whole pixels, kept inside the area where the hanger may move. A pointer at (1100.7, 100.2)
  // becomes (1100, 100) and then (1024, 160).
  s.SetPos(kHanger, std::clamp(std::trunc(at.x), 0.0, 1024.0), std::clamp(std::trunc(at.y), 160.0, 580.0));
  // Calls itself again almost at once, which makes the hanger track the pointer until clk_hanger
  // stops this timer by name.
  s.TimerStart(kHangerTimer, 0.001, ctx::Again<rm_doctorstudy>(plat_, [](rm_doctorstudy& r) { r.HangerDrag(); }));
}

void rm_doctorstudy::clk_hangerget() {
  steps_.Lock(true);
  steps_.Sound(AssetPath(kAudio, "aud_take_hanger"));
  // Started before the fade, so the hanger already appears at the pointer rather than jumping
  // there afterwards.
  HangerDrag();
  steps_.Fade(kHangerHook, 1, 0, 0.3);
  steps_.Fade(kHanger, 0, 1, 0.3, ctx::Again<rm_doctorstudy>(plat_, [](rm_doctorstudy& r) {
                // From here on PreOpen knows that the hanger is in hand.
                r.steps_.SetDone("clk_hangerget");
                r.steps_.Call("clk_hangerget");
                r.steps_.Lock(false);
              }));
}

void rm_doctorstudy::clk_hunter() {
  // The first blow's record picks the number: without it n is 1 and "anm_doctorstudy_hunter_hit_1"
  // plays, with it n is 2. The third blow goes to clk_hanger.
  const int n = steps_.Done("clk_hunterhit1") ? 2 : 1;
  const std::string num = std::to_string(n);
  plat::Scene& s = plat_.scene();
  steps_.Lock(true);
  steps_.Sound(AssetPath(kAudio, "aud_pokehanger" + num));
  // The idle hunter and the hanger in hand give way to the blow's own two animations; BlowEnd
  // brings both back.
  s.SetVisible(kHunter, false);
  plat_.anim().Stop(kHunter, plat::Channel::Frame);
  s.Set(kHanger, plat::Prop::Alpha, 0);
  steps_.PlayAnim("anm_doctorstudy_hanger_hit_" + num);
  steps_.PlayAnim("anm_doctorstudy_hunter_hit_" + num, ctx::Again<rm_doctorstudy>(plat_, [n](rm_doctorstudy& r) { r.BlowEnd(n); }));
}

void rm_doctorstudy::BlowEnd(int n) {
  const std::string num = std::to_string(n);
  // The idle loop is started before the hit animation is deleted, so the hunter is not missing in
  // between.
  steps_.PlayAnim(kHunter);
  steps_.Delete("anm_doctorstudy_hunter_hit_" + num);
  steps_.Fade("anm_doctorstudy_hanger_hit_" + num, 1, 0, 0.3);
  steps_.Fade(kHanger, 0, 1, 0.3, ctx::Again<rm_doctorstudy>(plat_, [n](rm_doctorstudy& r) {
                const std::string step = "clk_hunterhit" + std::to_string(n);
                // The lock from clk_hunter lasts until the hanger is back in hand, so blows cannot
                // overlap. The step marked next is what turns the following click into blow 2.
                r.steps_.Lock(false);
                r.steps_.SetDone(step);
                r.steps_.Call(step);
              }));
}

void rm_doctorstudy::clk_hangerempty() {
  steps_.Lock(true);
  steps_.Sound(AssetPath(kAudio, "aud_pokehanger"));
  const auto unlock = ctx::Again<rm_doctorstudy>(plat_, [](rm_doctorstudy& r) { r.steps_.Lock(false); });
  // A swing of 100 units left and up and back again in 0.6 s. It moves the picture, because
  // HangerDrag keeps overwriting the position of kHanger. A result of 0 is taken as no animation
  // started, so the room is unlocked directly instead of waiting for a callback.
  if (plat_.anim().Start(kHangerPicture, plat::Channel::Pos,
                         {{0, 0, {-600.0, -370.0}}, {0.3, 0, {-700.0, -470.0}}, {0.6, 0, {-600.0, -370.0}}},
                         unlock) == 0)
    unlock();
}

void rm_doctorstudy::clk_hanger() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  steps_.Call("clk_hanger_beg");
  // Ends the pointer tracking, which would otherwise keep restarting itself.
  plat_.scene().TimerStop(kHangerTimer);
  cmn->StopAllEnv();
  cmn->PlayFullscreenVideo(AssetPath(kDir, "vid_defeatinghuntsman"), ctx::Again<rm_doctorstudy>(plat_, [](rm_doctorstudy& r) { r.DefeatEnd(); }),
                           AssetPath(kAudio, "aud_defeatinghuntsman"), AssetPath(kAudio, "aud_defeatinghuntsman_voc"));
}

void rm_doctorstudy::DefeatEnd() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  // Marked after the video, unlike the intro: a reload during it finds the fight still open.
  steps_.SetDone("clk_hanger");
  steps_.Call("clk_hanger_end");
  // Sets the new global task, so it has to come before the panel is shown.
  steps_.Call("clk_hanger_task");
  ShowGlobalTask(plat_);
  cmn->ShowBbt("doctorstudy_after_win_hunter");
  steps_.PlayAnim(kCurtain);
  cmn->TutorialShow("tutor_enable", 0, 512, 384);
  cmn->PlayAudio("env", kEnvStudy);
  if (cmn->IsCollectableAvailible(1)) MorphLoop();
}

// ---- collectable 1 ---------------------------------------------------------------------

// One 10.3 s cycle: look 1 for 5 s, look 2 for 5 s, 0.3 s cross-fades; the
// next cycle starts at the end of look 1's track. Gone with the objects.
void rm_doctorstudy::MorphLoop() {
  plat::Scene& s = plat_.scene();
  if (!s.Exists(kLook1) || !s.Exists(kLook2)) return;
  plat::Animator& a = plat_.anim();
  // Look 2's track from the previous cycle may still be on its last key when look 1's callback
  // arrives, so it is stopped before the alphas are reset.
  a.Stop(kLook2, plat::Channel::Alpha);
  s.Set(kLook1, plat::Prop::Alpha, 1);
  s.Set(kLook2, plat::Prop::Alpha, 0);
  // The two tracks mirror each other and end on their starting values, so the restart shows no
  // jump. Only look 1's track has a callback, otherwise each cycle would start two more.
  a.Start(kLook2, plat::Channel::Alpha, {{0, 0, {0.0}}, {5, 0, {0.0}}, {5.3, 0, {1.0}}, {10, 0, {1.0}}, {10.3, 0, {0.0}}});
  a.Start(kLook1, plat::Channel::Alpha, {{0, 0, {1.0}}, {5, 0, {1.0}}, {5.3, 0, {0.0}}, {10, 0, {0.0}}, {10.3, 0, {1.0}}},
          ctx::Again<rm_doctorstudy>(plat_, [](rm_doctorstudy& r) { r.MorphLoop(); }));
}

// ---- the dialog with the doctor ----------------------------------------------------------

void rm_doctorstudy::DialogStart() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn || !cmn->core) return;
  // Releases the lock that PreOpen set while the doctor was fading in; the dialog's buttons need
  // touches.
  steps_.Lock(false);
  WidgetsInput(plat_, false);
  cmn->core->CharacterDialogButtonsShow("doctorstudy", "doctor", 2);
  DialogPhase(1);
}

void rm_doctorstudy::DialogPhase(int n) {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn || !cmn->core) return;
  plat::Scene& s = plat_.scene();
  plat::Video& v = plat_.video();
  // The continue button can arrive before the line has ended, so the old voice is cut. Phase 1 has
  // no line before it.
  if (n >= 2) StopVoice(0.5);

  struct Phase {
    // `gone` is the previous phase's video, deleted on entry; `seconds` is the wait before the
    // next phase comes by itself.
    std::string_view gone, video, bbt, voice;
    bool lipsync;
    double seconds;
  };
  // Row n - 1 belongs to phase n. Left alone, the dialog lasts 6 + 4 + 14.2 + 6.6 = 30.8 s. The
  // second line is spoken over the idle video, hence no lip-sync there.
  static constexpr std::array<Phase, 4> kPhases = {{
      {"", kLipsync1, "dlg_doctor_phrase_1", "aud_therapist_dlg_1_1_voc", true, 6},
      {kLipsync1, kIdle, "dlg_doctor_answer_1", "aud_therapist_dlg_1_2_voc", false, 4},
      {kIdle, kLipsync2, "dlg_doctor_phrase_2_1", "aud_therapist_dlg_1_3_voc", true, 14.2},
      {kLipsync2, kLipsync3, "dlg_doctor_phrase_2_2", "aud_therapist_dlg_1_4_voc", true, 6.6},
  }};

  // Phase 4 leads here with n = 5; any other number outside 1 to 4 ends the dialog too.
  if (n < 1 || n > static_cast<int>(kPhases.size())) {
    lipsync_.clear();
    dialog_finished_ = true;
    plat_.modules().Call("int_blackbartext", "Hide");
    steps_.Lock(false);
    cmn->core->current_dialog.clear();
    cmn->core->CharacterDialogButtonsHide();
    StopVoice(0.5);
    // When the button ended phase 4, its timer is still running and would otherwise start the
    // escape a second time.
    s.TimerStop(kDialogTimer);
    cmn->StopAllEnv();
    Escape();
    return;
  }

  const Phase& ph = kPhases[static_cast<std::size_t>(n - 1)];
  if (!ph.gone.empty()) steps_.Delete(ph.gone);
  // Attached only if the doctor is not its parent already.
  if (s.ParentName(ph.video) != kDoctor) s.Attach(ph.video, kDoctor);
  s.SetActive(ph.video, true);
  s.SetVisible(ph.video, true);
  v.Loop(ph.video);
  lipsync_ = ph.lipsync ? std::string(ph.video) : std::string();
  cmn->ShowDlgBbt(ph.bbt);
  cmn->PlayAudio("voc", AssetPath(kAudio, ph.voice));

  const int next = n + 1;
  // Timer and buttons carry the same `next`, and both are set anew in every phase, so whichever
  // comes first moves the dialog on by one.
  s.TimerStart(kDialogTimer, ph.seconds, ctx::Again<rm_doctorstudy>(plat_, [next](rm_doctorstudy& r) { r.DialogPhase(next); }));
  for (std::string_view button : kContinue)
    plat_.input().SetHandler(button, plat::Event::Release, {std::string(kRoom), "DialogPhase", Value::array({next})});
}

// Ends the dialog from any phase, much like the end branch of DialogPhase, but gives the widgets
// their input back and fades the voice over a full second.
void rm_doctorstudy::skip_dlg_doctor() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn || !cmn->core) return;
  steps_.Sound(AssetPath(kCommonAudio, "aud_menu_clk"));
  WidgetsInput(plat_, true);
  dialog_finished_ = true;
  cmn->core->current_dialog.clear();
  plat_.modules().Call("int_blackbartext", "Hide");
  StopVoice(1);
  // The lip-sync video loops on its own; it only stops counting as one.
  lipsync_.clear();
  // A timer left running would call DialogPhase during the escape video and bring the dialog back.
  plat_.scene().TimerStop(kDialogTimer);
  cmn->core->CharacterDialogButtonsHide();
  cmn->StopAllEnv();
  Escape();
}

// ---- the escape --------------------------------------------------------------------------

void rm_doctorstudy::Escape() {
  // The common end of a finished dialog, a skipped one and one broken off on an earlier visit. The
  // chase opens only after the video.
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->PlayFullscreenVideo(AssetPath(kDir, "vid_runingaway"), ctx::Again<rm_doctorstudy>(plat_, [](rm_doctorstudy& r) {
                             CmnHub* c = Cmn(r.plat_);
                             if (!c) return;
                             // The step was marked at the dialog's start, but its sequence is
                             // played only now.
                             r.steps_.Call("opn_doctorstudyafterho");
                             WidgetsShown(r.plat_, false, false);
                             // Keeps the study from showing again between the video and the chase.
                             r.plat_.scene().SetColor(kRoom, 0, 0, 0);
                             // The chase gives the widgets back itself.
                             c->GotoRoom("mg_pursuit");
                           }),
                           AssetPath(kAudio, "aud_jump"), AssetPath(kAudio, "aud_jump_voc"));
}

}  // namespace game
