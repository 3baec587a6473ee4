// The final memories: entering and leaving in the story and in a replay, the
// opening, the finds, the next symbol, the change of picture, the ending and
// the outro, the look from the stage and the replay's restore.
#include "game/levels/level4/ho_lvl4memories/ho_lvl4memories.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/chapter_end.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/levels/common/screen_point.h"
#include "game/levels/level4/level4.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "game/shared/widget_ids.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/strings.h"
#include "platform/touch.h"
#include "platform/trace.h"

namespace game {

namespace {

using plat::Channel;
using plat::Prop;
using plat::Value;
using ctx::Cmn;
using ctx::Core;
using ctx::Panels;

constexpr std::string_view kShort = "lvl4memories";
constexpr std::string_view kExitFocus = "grm_lvl4memories_ingingerbreadhouse_focus";
constexpr std::string_view kStartAnim = "anm_lvl4memories_start_mg";
constexpr std::string_view kBall = "spr_lvl4memories_ball";
constexpr std::string_view kLock = "obj_lvl4memories_lock";
constexpr std::string_view kTimer = "tmr_lvl4memories_timer";
constexpr std::string_view kGame = "obj_lvl4memories_game";
constexpr std::string_view kPicture1 = "obj_lvl4memories_stage_1";
constexpr std::string_view kPicture2 = "obj_lvl4memories_stage_2";
constexpr std::string_view kPicture2b = "obj_lvl4memories_stage_2_2";
constexpr std::string_view kChange = "anm_lvl4memories_change_stage";
constexpr std::string_view kStart2 = "anm_lvl4memories_stage_2_start";
constexpr std::string_view kClues = "obj_lvl4memories_stage_2_clues";
constexpr std::string_view kWin1 = "anm_lvl4memories_game_win_1";
constexpr std::string_view kWin2 = "anm_lvl4memories_game_win_2";
constexpr std::string_view kPanel = "int_taskpanel_impl";
constexpr std::string_view kEnv = "assets/levels/common/audio/audio4/aud_ingingerbreadhouse_env";
constexpr std::string_view kOpenSound = "assets/levels/level4/ho_lvl4memories/audio/aud_opn_final_ho";
constexpr std::string_view kGlow = "assets/levels/level4/mg_trollrift/audio/aud_glow_crystall";
constexpr std::string_view kRed = "assets/levels/level4/ho_lvl4memories/audio/aud_ho_red";
constexpr std::string_view kFinalSound = "assets/levels/level4/ho_lvl4memories/audio/aud_ho_final_animation";
constexpr int kClueCount = 4;
// The found-symbol animations show their finished look at this frame.
constexpr int kFoundFrame = 200;
// Seconds of a plain fade here. Several tracks below hold for this long first, so that one picture
// is gone before the next appears.
constexpr double kFade = 0.5;

constexpr std::array<std::string_view, 3> kLoops1 = {
    "anm_lvl4memories_stage_1_objects", "anm_lvl4memories_stage_1_clouds", "anm_lvl4memories_stage_1_crystals"};
constexpr std::array<std::string_view, 7> kLoops2 = {
    "anm_lvl4memories_stage_2_clouds", "anm_lvl4memories_stage_2_crystals", "anm_lvl4memories_stage_2_bat",
    "anm_lvl4memories_stage_2_greed",  "anm_lvl4memories_stage_2_man",      "anm_lvl4memories_stage_2_bear",
    "anm_lvl4memories_stage_2_heart"};
// By picture and symbol: 1 where the found symbol starts its flight as it stands.
constexpr std::array<std::array<int, 8>, 2> kExceptions = {{{0, 0, 0, 0, 0, 1, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 1}}};

std::string Num(int n) { return std::to_string(n); }
std::string Clue(int c) { return "spr_lvl4memories_stage_2_clue_" + Num(c); }
// Takes the stage and not the symbol's number within its picture: stage 9 is "symbol9", although
// it is the first symbol of the second picture. The text keys in ViewState are built from the same
// name.
std::string TaskName(int stage) { return "symbol" + Num(stage); }

// Chapter and room stay empty because nothing follows in the story; the callers go on to the
// credits in their own end action.
chapter_end::Outro Outro() {
  return {.video = "assets/levels/level4/ho_lvl4memories/vid_lvl4outro",
          .audio = "assets/levels/level4/ho_lvl4memories/audio/aud_lvl4_outro",
          .voice = "assets/levels/level4/ho_lvl4memories/audio/aud_lvl4_outro_voc",
          .next_chapter = {},
          .next_room = {}};
}

// An end action that finds the scene again (never the module itself).
template <class F>
plat::Action Again(plat::Platform& p, F f) {
  return ctx::Again<ho_lvl4memories>(p, std::move(f));
}

// A clip that is not there ends at once: the chain never stalls on it.
void PlayThen(plat::Platform& p, std::string_view object, plat::Action then) {
  // `then` runs once on either path: at the end of the clip, or directly below when the object is
  // missing or PlayClip returns 0. The early return keeps it from running twice.
  plat::Scene& s = p.scene();
  if (s.Exists(object)) {
    s.Set(object, Prop::Alpha, 1);
    if (p.anim().PlayClip(object, "play", then) != 0) return;
  } else {
    p.trace().Seam(std::string(ho_lvl4memories::kRoom) + ": no " + std::string(object));
  }
  if (then) then();
}

// An alpha track; `then` at its end, or at once when the object is missing.
void AlphaThen(plat::Platform& p, std::string_view object, std::vector<plat::Key> keys, plat::Action then = nullptr) {
  // The keys are moved into the track, but `then` is passed as a copy, since it is still needed
  // below if Start returns 0.
  if (p.scene().Exists(object) && p.anim().Start(object, Channel::Alpha, std::move(keys), then) != 0) return;
  if (then) then();
}

void SetIf(plat::Scene& s, std::string_view object, Prop prop, double v) {
  if (s.Exists(object)) s.Set(object, prop, v);
}
void InputIf(plat::Scene& s, std::string_view object, bool on) {
  if (s.Exists(object)) s.SetInput(object, on);
}

}  // namespace

bool ho_lvl4memories::StaysInPlace(int picture, int symbol) {
  if (picture < 1 || picture > 2 || symbol < 1 || symbol > kSymbols) return false;
  // Both numbers count from 1, hence the subtraction. Picture 1 with symbol 6 reads row 0, column
  // 5, which is 1, so that symbol stays; symbols 4 and 8 of picture 2 are the other two.
  return kExceptions[static_cast<std::size_t>(picture - 1)][static_cast<std::size_t>(symbol - 1)] == 1;
}
std::string ho_lvl4memories::Symbol(int s, int i) { return "spr_lvl4memories_stage_" + Num(s) + "_symbol_" + Num(i); }
std::string ho_lvl4memories::TaskPicture(int s, int i) {
  return "spr_lvl4memories_stage_" + Num(s) + "_task_" + Num(i);
}
std::string ho_lvl4memories::FoundAnim(int s, int i) { return "anm_lvl4memories_stage_" + Num(s) + "_win_" + Num(i); }

bool ho_lvl4memories::StageReadable(const Value& stage) { return HoScene::StageFits(stage, kStages); }

ho_lvl4memories::ho_lvl4memories(plat::Platform& p)
    : RoomModule(p),
      ho_(p, {.room = std::string(kRoom),
              .short_name = std::string(kShort),
              .exit_room = std::string(kExitRoom),
              .exit = std::string(kExit),
              .gate = std::string(kGate)}) {
  Bind("change_stage_anim_type", [] { return Value("alp"); });
  Bind("FoundSymbol", &ho_lvl4memories::FoundSymbol);
  Bind("HoComplete", &ho_lvl4memories::HoComplete);
  Bind("win", &ho_lvl4memories::win);
  // Each stage gets its own name, and n is captured by value, so every binding keeps its own
  // number.
  for (int n = 1; n <= kStages; ++n) Bind("stage_" + Num(n), [this, n] { stage(n); });
  Bind("ViewState", &ho_lvl4memories::ViewState);
}

void ho_lvl4memories::Init() {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  ho_.DefineRoom();
  secret_ = false;
  // The won scene, also at every chapter load: both pictures gone, and the
  // chapter no longer under way, so the credits lead on to the main menu.
  ho_.RegisterWin([pp = &plat_] {
    plat::Scene& s = pp->scene();
    for (std::string_view o : {kPicture1, kPicture2, kPicture2b})
      if (s.Exists(o)) s.Delete(o);
    if (auto* chapter = pp->modules().Get<level4>(level4::kChapter)) chapter->in_progress = false;
  });
  h->cmn.AddSubscriber(
      kOpening,
      [pp = &plat_] {
        // OpeningEnded calls this event's handlers, after the clip has played. The object is gone
        // from then on, which is why a replay needs the snapshot taken below.
        if (pp->scene().Exists(kStartAnim)) pp->scene().Delete(kStartAnim);
      },
      kRoom);
  TakeSnapshots();
}

void ho_lvl4memories::TakeSnapshots() {
  const plat::Scene& s = plat_.scene();
  // Emptied first, so a repeated Init does not pile up old snapshots. The opening clip has its own
  // set, apart from the sixteen symbols.
  start_.Clear();
  start_actions_.Clear();
  for (int n = 1; n <= kStages; ++n) start_.Take(s, Symbol(PictureOf(n), SymbolOf(n)));
  start_actions_.Take(s, kStartAnim);
}

// The first number of the saved pair, or 1 when the record has no stage. It goes one past kStages
// once the last symbol is found.
int ho_lvl4memories::Stage() { return plat::ToInt(plat::At(plat::Member(Rec(), "stage"), 0), 1); }

void ho_lvl4memories::CheckStage() { ho_.CheckStage(kStages); }

void ho_lvl4memories::Load() {
  Value& r = Rec();
  // A replay begins at stage 1 in any case; in the story a saved pair is kept and only checked.
  if (ho_.Secret() || !r.contains("stage")) {
    r["stage"] = Value::array({1, kStages});
    return;
  }
  CheckStage();
}

// ---- entering ----

void ho_lvl4memories::PreOpen() {
  common_impl* core = Core(plat_);
  CmnHub* cmn = Cmn(plat_);
  if (!core || !cmn) return;
  secret_ = ho_.Secret();
  // These two flags let the ending and the outro start once per entry. Left set from an earlier
  // play, ending_ would make win() return at once.
  ending_ = outro_ = false;
  plat::Scene& s = plat_.scene();
  core->StopAllEnv(kEnv);
  core->PlayAudio("env", kEnv);
  const port* hub = port::Of(plat_);
  const bool portable = hub && hub->isPortable() == 1;
  if (portable) plat_.touch().SetMultiTouch(true);
  // The panel counts unseen in this scene.
  SetIf(s, kPanel, Prop::Alpha, 0);
  // Close undoes this and the alpha above, because the panel also serves other scenes.
  InputIf(s, kPanel, false);
  if (!Secret()) {
    CheckStage();
    if (auto* shell = plat_.modules().Get<common>("common")) shell->SetPreviousRoom(std::string(kExitRoom));
    // On the first entry the count starts at the end of the opening.
    if (cmn->IsEventDone(kOpening) && !cmn->IsEventDone(kWin)) cmn->StartTimePassing(kRoom);
  } else {
    // The restore comes first, so that ReplayLook finds the objects it has to reset. It also
    // clears the opening's record, which the IsEventDone tests further down ask about, so the
    // opening can play again.
    CreateNewObjects();
    Rec()["stage"] = Value::array({1, kStages});
    if (interface* m = interface::Of(plat_)) {
      m->WidgetSetInput(InterfaceWidget_BtnHint, true);
      m->WidgetSetVisible(InterfaceWidget_BtnHint, true, true);
    }
    ReplayLook();
  }
  BindExit();
  if (Secret() && portable)
    if (port* lights = port::Of(plat_)) lights->GrmEventLightOn(kExitFocus);
  if (!cmn->IsEventStart(kWin)) cmn->InitHo(kShort);
  // With the opening behind it, the scene is drawn from the saved stage. Otherwise nothing is
  // drawn yet and the room stays locked until FirstSymbolReady releases it.
  if (cmn->IsEventDone(kOpening)) {
    DrawScene();
    // Also through the room's fade-in: Open's pause lifts it.
    InputIf(s, kLock, true);
  } else {
    cmn->Lock(1, LockParams{.room = true});
  }
  Value tasks = StagesTask();
  const bool done = progress::IsDone(Rec());
  // Three cases: symbols still to find show the panel; a finished scene gets the story's end look;
  // all symbols found but the scene not done is locked below, and Open then starts the ending
  // again.
  if (!done && Stage() <= kStages) {
    if (interface_impl* panels = Panels(plat_)) panels->TaskPanelShow(tasks);
  } else if (done) {
    chapter_end::StoryEndLook(plat_, "ext");
  }
  if (!Secret() && !done && Stage() > kStages) cmn->Lock(1);
}

void ho_lvl4memories::BindExit() {
  // One binding cannot serve both: the menu chapter has no gingerbread house.
  if (Secret()) {
    BindReplayExit(plat_, kExit);
    return;
  }
  plat::Input& in = plat_.input();
  // Drops the first four characters, the "grm_" that names such as kExitFocus begin with. The
  // handlers take the bare gate name, so a kExit without that prefix would be cut wrongly.
  const std::string gate = std::string(kExit).substr(4);
  in.SetHandler(kExit, plat::Event::Press, plat::Handler{"common_impl", "GotoRoomMDown", Value::array({gate}), false});
  in.SetHandler(kExit, plat::Event::Release,
                plat::Handler{"common_impl", "GotoRoomMUp", Value::array({gate, std::string(kExitRoom)}), false});
  in.SetHandler(kExit, plat::Event::Enter, plat::Handler{"common_impl", "GateMouseEnter", Value::array({gate}), false});
  in.SetHandler(kExit, plat::Event::Leave, plat::Handler{"common_impl", "GateMouseLeave", Value::array({gate}), false});
  InputIf(plat_.scene(), kExit, true);
}

// Undoes by hand what the finds and the ending changed on objects that were never deleted and are
// not in the snapshots. The pictures stay hidden until the opening has ended.
void ho_lvl4memories::ReplayLook() {
  plat::Scene& s = plat_.scene();
  plat::Animator& a = plat_.anim();
  for (int n = 1; n <= kStages; ++n) {
    SetIf(s, FoundAnim(PictureOf(n), SymbolOf(n)), Prop::Alpha, 0);
    SetIf(s, TaskPicture(PictureOf(n), SymbolOf(n)), Prop::Alpha, 0);
  }
  for (int c = 1; c <= kClueCount; ++c) {
    // EndingClues grows the clues from scale 0 and fades their overlays in, so both have to start
    // from nothing again.
    SetIf(s, Clue(c), Prop::ScaleX, 0);
    SetIf(s, Clue(c), Prop::ScaleY, 0);
    SetIf(s, Clue(c) + "_1", Prop::Alpha, 0);
  }
  for (std::string_view o : {kPicture1, kPicture2, kPicture2b}) {
    SetIf(s, o, Prop::Alpha, 0);
    InputIf(s, o, false);
  }
  auto stop = [&](std::string_view o) {
    if (!s.Exists(o)) return;
    // Stopped before the frame is set, or a running loop would move on from frame 0.
    a.StopAll(o);
    s.Set(o, Prop::Frame, 0);
  };
  for (std::string_view o : kLoops1) stop(o);
  for (std::string_view o : kLoops2) stop(o);
  for (std::string_view o : {kWin1, kWin2}) {
    stop(o);
    SetIf(s, o, Prop::Alpha, 0);
  }
  // EndingPictures faded this out as a whole. It can be visible again now, because the clues are
  // at scale 0.
  SetIf(s, kClues, Prop::Alpha, 1);
}

void ho_lvl4memories::Open() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  plat::Scene& s = plat_.scene();
  if (!cmn->IsEventDone(kOpening)) {
    // Marked done as the opening starts, not when it ends. Leaving halfway therefore counts as
    // seen, and the next entry goes straight to the saved stage.
    cmn->SetEventDone(kOpening);
    ActivateGame();
  } else if (s.Exists(kTimer)) {
    // A re-entry takes no click for its first second.
    InputIf(s, kLock, true);
    // Lifts the lock after one second and only then places the panel. PlacePanel uses the same
    // timer again, so stopping it in Close ends either wait.
    s.TimerStart(kTimer, 1, Again(plat_, [](ho_lvl4memories& m) {
                   InputIf(m.plat_.scene(), kLock, false);
                   m.PlacePanel();
                 }));
  } else {
    plat_.trace().Seam(std::string(kRoom) + ": no " + std::string(kTimer));
    MovePanel(Stage());
  }
  if (!Secret() && progress::IsDone(Rec())) {
    // Left during the ending, the scene never ran the win's handlers; the
    // credits would lead back here while the chapter is still under way.
    cmn->CallEventHandler(kWin);
    // Set before the outro starts, so that EndingDone does not start a second one.
    outro_ = true;
    chapter_end::PlayOutro(plat_, Outro(), [pp = &plat_] { chapter_end::ToCredits(*pp, kRoom, "ext"); });
  } else if (!Secret() && Stage() > kStages) {
    // All symbols were found but the scene was left before the ending was over. PreOpen has reset
    // ending_, so it plays again from its start.
    win();
  } else {
    ho_.PlayTheme();
  }
}

void ho_lvl4memories::PlacePanel() {
  // The panel's own show slide may still run a second into the entry; the
  // finds fly to where it ends, so it is placed once it stands still.
  plat::Scene& s = plat_.scene();
  if (plat_.anim().Running(kPanel, Channel::Y) && s.Exists(kTimer)) {
    // Asks again every tenth of a second until the slide has stopped. A position set earlier would
    // be overwritten by the running track.
    s.TimerStart(kTimer, 0.1, Again(plat_, [](ho_lvl4memories& m) { m.PlacePanel(); }));
    return;
  }
  MovePanel(Stage());
}

void ho_lvl4memories::MovePanel(int stage) {
  // Stages 1 to 8 belong to the first picture and use the first place; from stage 9 on, the ending
  // included, the panel stands at the second.
  const Point at = stage < 9 ? kPanelFirst : kPanelSecond;
  plat::Scene& s = plat_.scene();
  if (s.Exists(kPanel)) s.SetPos(kPanel, at.x, at.y);
}

void ho_lvl4memories::PreClose() {
  ho_.Leave(HoScene::kTaskPanel);
  if (!Secret()) return;
  if (const port* hub = port::Of(plat_); hub && hub->isPortable() == 1)
    if (port* lights = port::Of(plat_)) lights->GrmEventLightOff(kExitFocus);
}

void ho_lvl4memories::Close() {
  plat::Scene& s = plat_.scene();
  // A re-entry's pause cut short places no panel in the next scene.
  if (s.Exists(kTimer)) s.TimerStop(kTimer);
  if (!s.Exists(kPanel)) return;
  // The slide has to stop before the panel is sent home, otherwise it would go on moving it in the
  // next room.
  plat_.anim().Stop(kPanel, Channel::Y);
  s.Set(kPanel, Prop::Alpha, 1);
  s.SetInput(kPanel, true);
  s.SetPos(kPanel, kPanelHome.x, kPanelHome.y);
}

void ho_lvl4memories::HoComplete() {
  ho_.Complete();
  if (!Secret()) return;
  if (const port* hub = port::Of(plat_); hub && hub->isPortable() == 1)
    if (port* lights = port::Of(plat_)) lights->GrmEventLightOff(kExitFocus);
}

Value ho_lvl4memories::StagesTask() {
  Value tasks = Value::array();
  const int n = Stage();
  if (n > kStages) return tasks;
  // One task with one object: the outer array lists the objects, the inner one names the current
  // symbol.
  interface::TaskPanelTaskAdd(tasks, TaskName(n), 1, 0,
                              Value::array({Value::array({Symbol(PictureOf(n), SymbolOf(n))})}));
  return tasks;
}

// ---- the look from the stage ----

void ho_lvl4memories::ShowPicture(int picture) {
  plat::Scene& s = plat_.scene();
  plat::Animator& a = plat_.anim();
  // Makes the picture visible and open to input together; ReplayLook and ChangePicture take both
  // away again.
  auto show = [&](std::string_view o) {
    SetIf(s, o, Prop::Alpha, 1);
    InputIf(s, o, true);
  };
  auto loop = [&](std::string_view o) {
    if (s.Exists(o)) a.PlayClip(o, "play");
  };
  if (picture == 1) {
    show(kPicture1);
    for (std::string_view o : kLoops1) loop(o);
    return;
  }
  show(kPicture2);
  show(kPicture2b);
  for (std::string_view o : kLoops2) loop(o);
}

void ho_lvl4memories::DrawScene() {
  plat::Scene& s = plat_.scene();
  const int n = Stage();
  const int pic = PictureOf(n), sym = SymbolOf(n);
  ShowPicture(pic);
  // With symbol 3 current, 1 and 2 are hidden behind their finished animations at frame 200, and 3
  // to 8 are visible. Input goes off for all of them first, so that just the current one is opened
  // afterwards.
  for (int j = 1; j <= kSymbols; ++j) {
    const bool found = j < sym;
    SetIf(s, FoundAnim(pic, j), Prop::Alpha, 1);
    SetIf(s, FoundAnim(pic, j), Prop::Frame, found ? kFoundFrame : 0);
    SetIf(s, Symbol(pic, j), Prop::Alpha, found ? 0 : 1);
    InputIf(s, Symbol(pic, j), false);
    SetIf(s, TaskPicture(pic, j), Prop::Alpha, 0);
  }
  if (sym <= kSymbols) {
    InputIf(s, Symbol(pic, sym), true);
    SetIf(s, TaskPicture(pic, sym), Prop::Alpha, 1);
  } else {
    // Every symbol is found. The last task picture stays visible because win() fades it out from
    // full alpha.
    SetIf(s, TaskPicture(pic, kSymbols), Prop::Alpha, 1);
  }
}

// ---- the opening ----

void ho_lvl4memories::ActivateGame() {
  CmnHub* cmn = Cmn(plat_);
  common_impl* core = Core(plat_);
  if (!cmn || !core) return;
  plat::Scene& s = plat_.scene();
  cmn->ShowDlgBbt("lvl4memories_voice_1");
  core->PlayAudio("snd", kOpenSound);
  AlphaThen(plat_, kBall, {{0, 0, {0}}, {kFade, 0, {1}}});
  // The second line follows two seconds into the opening clip. If the scene is left sooner, Close
  // stops this timer and the line is not spoken.
  if (s.Exists(kTimer))
    s.TimerStart(kTimer, 2, [pp = &plat_] {
      if (CmnHub* c = CmnOf(*pp)) c->ShowDlgBbt("lvl4memories_voice_2");
    });
  PlayThen(plat_, kStartAnim, Again(plat_, [](ho_lvl4memories& m) { m.OpeningEnded(); }));
}

void ho_lvl4memories::OpeningEnded() {
  // The handlers delete the opening clip, so they may run only now that it has finished.
  if (CmnHub* cmn = Cmn(plat_)) cmn->CallEventHandler(kOpening);
  ShowPicture(1);
  AlphaThen(plat_, TaskPicture(1, 1), {{0, 0, {0}}, {kFade, 0, {1}}},
            Again(plat_, [](ho_lvl4memories& m) { m.FirstSymbolReady(); }));
}

void ho_lvl4memories::FirstSymbolReady() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  // Ends the room lock from PreOpen. In the story the time count starts here as well, so the
  // opening is not counted.
  cmn->Lock(0);
  if (!Secret()) cmn->StartTimePassing(kRoom);
  plat::Scene& s = plat_.scene();
  // Set outright, because AlphaThen moves on without a fade if the track could not start.
  SetIf(s, TaskPicture(1, 1), Prop::Alpha, 1);
  InputIf(s, Symbol(1, 1), true);
  MovePanel(1);
  InputIf(s, kLock, false);
}

// ---- the finds ----

void ho_lvl4memories::FoundSymbol(int num) {
  CmnHub* cmn = Cmn(plat_);
  const int n = Stage();
  // A click counts only for the current symbol; one left over from an earlier symbol, or made
  // after the last, does nothing.
  if (!cmn || n > kStages || num != SymbolOf(n)) return;
  plat::Scene& s = plat_.scene();
  const int pic = PictureOf(n);
  const std::string symbol = Symbol(pic, num);
  // Tested before the lock goes on. With no symbol there would be no find, and nothing would lift
  // the lock again.
  if (!s.Exists(symbol)) return;
  // No further click until the next symbol is ready.
  InputIf(s, kLock, true);
  s.SetInput(symbol, false);
  // Moves the symbol sideways by kShift before its flight, except for the three that start as they
  // stand.
  if (!StaysInPlace(pic, num)) s.Set(symbol, Prop::X, s.Get(symbol, Prop::X) + kShift);
  cmn->HoTaskFind(symbol, TaskName(n), 0);
}

void ho_lvl4memories::stage(int n) {
  // Stage 1 is set up by the opening or by DrawScene, and the ending has its own binding, "win".
  // What remains is 2 to 16, with 9 changing the picture.
  if (n <= 1 || n > kStages) return;
  if (n == kSymbols + 1)
    ChangePicture();
  else
    NextSymbol(n);
}

void ho_lvl4memories::NextSymbol(int n) {
  // Built from the saved stage, while the pictures below go by n; the two agree because the record
  // has already moved on when stage(n) is called.
  Value tasks = StagesTask();
  if (interface_impl* panels = Panels(plat_)) panels->TaskPanelSetNewTask(tasks);
  if (common_impl* core = Core(plat_)) core->PlayAudio("snd", kGlow);
  const int pic = PictureOf(n), sym = SymbolOf(n);
  // The symbol just found. Stages 1 and 9 never reach this method, so sym is at least 2 and sym -
  // 1 is a real symbol.
  PlayThen(plat_, FoundAnim(pic, sym - 1), nullptr);
  AlphaThen(plat_, TaskPicture(pic, sym - 1), {{0, 0, {1}}, {kFade, 0, {0}}});
  // Holds at 0 for half a second while the old task picture fades out, then fades in until 1
  // second. The new symbol takes clicks only after that.
  AlphaThen(plat_, TaskPicture(pic, sym), {{0, 0, {0}}, {kFade, 0, {0}}, {1, 0, {1}}},
            Again(plat_, [pic, sym](ho_lvl4memories& m) { m.ReadyFor(pic, sym); }));
}

// Ends the wait that FoundSymbol began: the symbol is opened first, and the lock comes off last.
void ho_lvl4memories::ReadyFor(int picture, int symbol) {
  plat::Scene& s = plat_.scene();
  SetIf(s, TaskPicture(picture, symbol), Prop::Alpha, 1);
  InputIf(s, Symbol(picture, symbol), true);
  InputIf(s, kLock, false);
}

void ho_lvl4memories::ChangePicture() {
  Value tasks = StagesTask();
  if (interface_impl* panels = Panels(plat_)) panels->TaskPanelSetNewTask(tasks);
  plat::Scene& s = plat_.scene();
  InputIf(s, kLock, true);
  if (CmnHub* cmn = Cmn(plat_)) cmn->ShowDlgBbt("lvl4memories_voice_3");
  if (common_impl* core = Core(plat_)) core->PlayAudio("snd", kGlow);
  PlayThen(plat_, FoundAnim(1, kSymbols), nullptr);
  // A chain in which each step starts the next: the old task picture fades out, the first picture
  // disappears, the change clip plays, then the second picture's opening clip, then
  // SecondPictureShown. A missing object is passed over, so the chain still reaches the end and
  // the lock is lifted.
  AlphaThen(plat_, TaskPicture(1, kSymbols), {{0, 0, {1}}, {kFade, 0, {0}}},
            Again(plat_, [](ho_lvl4memories& m) {
              if (common_impl* core = Core(m.plat_)) core->PlayAudio("snd", kRed);
              plat::Scene& sc = m.plat_.scene();
              SetIf(sc, kPicture1, Prop::Alpha, 0);
              InputIf(sc, kPicture1, false);
              PlayThen(m.plat_, kChange, Again(m.plat_, [](ho_lvl4memories& m2) {
                         if (CmnHub* cmn = Cmn(m2.plat_)) cmn->ShowDlgBbt("lvl4memories_voice_4");
                         PlayThen(m2.plat_, kStart2,
                                  Again(m2.plat_, [](ho_lvl4memories& m3) { m3.SecondPictureShown(); }));
                       }));
            }));
}

void ho_lvl4memories::SecondPictureShown() {
  plat::Scene& s = plat_.scene();
  // The second picture is shown before the two clips are hidden, so no empty moment lies between
  // them.
  ShowPicture(2);
  SetIf(s, kChange, Prop::Alpha, 0);
  SetIf(s, kStart2, Prop::Alpha, 0);
  AlphaThen(plat_, TaskPicture(2, 1), {{0, 0, {0}}, {kFade, 0, {1}}}, Again(plat_, [](ho_lvl4memories& m) {
              m.ReadyFor(2, 1);
              // Passes stage 9, the first that uses the panel's second place.
              m.MovePanel(kSymbols + 1);
            }));
}

// ---- the ending ----

void ho_lvl4memories::win() {
  CmnHub* cmn = Cmn(plat_);
  common_impl* core = Core(plat_);
  // Can be reached through the binding and from Open; the flag keeps a second call from starting
  // the ending twice.
  if (!cmn || !core || ending_) return;
  ending_ = true;
  // Held through the whole ending and released in EndingDone.
  cmn->Lock(1, LockParams{.room = true});
  core->PauseAchiev(1);
  core->PlayAudio("snd", kGlow);
  PlayThen(plat_, FoundAnim(2, kSymbols), nullptr);
  // The last find has no NextSymbol after it, so its task picture is faded out here, and the end
  // of that fade starts the clues.
  AlphaThen(plat_, TaskPicture(2, kSymbols), {{0, 0, {1}}, {kFade, 0, {0}}},
            Again(plat_, [](ho_lvl4memories& m) { m.EndingClues(); }));
}

void ho_lvl4memories::EndingClues() {
  if (common_impl* core = Core(plat_)) core->PlayAudio("snd", kFinalSound);
  plat::Scene& s = plat_.scene();
  plat::Animator& a = plat_.anim();
  for (int c = 1; c <= kClueCount; ++c)
    if (s.Exists(Clue(c))) a.Start(Clue(c), Channel::Scale, {{0, 0, {0, 0}}, {kFade, 0, {1, 1}}});
  // Clues 2 to 4 run without an end action. Clue 1 has the same track below and carries it, so the
  // next step starts once and not four times.
  for (int c = 2; c <= kClueCount; ++c) AlphaThen(plat_, Clue(c) + "_1", {{0, 0, {0}}, {1, 0, {0}}, {1.5, 0, {1}}});
  // Fades between 1.5 and 2 seconds, while EndingPictures already starts at 1.5. The overlay is
  // therefore still fading when the picture below it is hidden.
  AlphaThen(plat_, kPicture2b, {{0, 0, {1}}, {1.5, 0, {1}}, {2, 0, {0}}});
  // The first overlay's track times the next step (2 s into the ending).
  AlphaThen(plat_, Clue(1) + "_1", {{0, 0, {0}}, {1, 0, {0}}, {1.5, 0, {1}}},
            Again(plat_, [](ho_lvl4memories& m) { m.EndingPictures(); }));
}

void ho_lvl4memories::EndingPictures() {
  plat::Scene& s = plat_.scene();
  AlphaThen(plat_, kClues, {{0, 0, {1}}, {0.5, 0, {1}}, {1, 0, {0}}});
  SetIf(s, kPicture2, Prop::Alpha, 0);
  // The first winning clip is hidden before the second plays. The second is left standing, so its
  // last image stays until the outro or the replay's dialog.
  PlayThen(plat_, kWin1, Again(plat_, [](ho_lvl4memories& m) {
             SetIf(m.plat_.scene(), kWin1, Prop::Alpha, 0);
             PlayThen(m.plat_, kWin2, Again(m.plat_, [](ho_lvl4memories& m2) { m2.EndingDone(); }));
           }));
}

void ho_lvl4memories::EndingDone() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  // Marked done in both modes, but the win's handlers run in the story alone: they delete the
  // pictures and end the chapter, which a replay must not do.
  cmn->SetEventDone(kWin);
  cmn->Lock(0);
  if (Secret()) {
    // The core stopped the replay clock before the ending.
    plat_.modules().Call("int_dialog_secretroom", "ShowAnim");
    return;
  }
  cmn->CallEventHandler(kWin);
  // Already set when Open started the outro for a finished scene.
  if (!outro_) PlayOutro();
}

void ho_lvl4memories::PlayOutro() {
  outro_ = true;
  InputIf(plat_.scene(), kGame, false);
  // The end action holds only the platform, not the module. The end look and the hidden panel come
  // after the video and before the credits.
  chapter_end::PlayOutro(plat_, Outro(), [pp = &plat_] {
    chapter_end::StoryEndLook(*pp, "ext");
    if (interface* m = interface::Of(*pp)) {
      m->WidgetSetInput(InterfaceWidget_TaskPanel, false);
      m->WidgetSetVisible(InterfaceWidget_TaskPanel, false, false);
    }
    chapter_end::ToCredits(*pp, kRoom, "ext");
  });
}

// ---- the replay ----

void ho_lvl4memories::CreateNewObjects() {
  CmnHub* cmn = Cmn(plat_);
  if (cmn && cmn->IsEventDone(kOpening)) {
    // Clears both flags of the opening, so the replay shows it again instead of going straight to
    // the symbols.
    Value& r = progress::RecordInUse(plat_, kOpening);
    r["done"] = 0;
    r["start"] = 0;
  }
  plat::Scene& s = plat_.scene();
  start_actions_.Restore(s);
  start_.Restore(s);
}

// ---- the view ----

std::vector<std::string> ho_lvl4memories::ViewState() {
  std::vector<std::string> out;
  const plat::Scene& s = plat_.scene();
  if (progress::IsDone(Rec())) {
    out.push_back("memories: won");
    return out;
  }
  const int n = Stage();
  if (n > kStages) {
    out.push_back("memories: all sixteen symbols found, the ending plays");
    return out;
  }
  const int pic = PictureOf(n), sym = SymbolOf(n);
  out.push_back("memories: picture " + Num(pic) + " of 2, symbol " + Num(sym) + " of " + Num(kSymbols) +
                " (stage " + Num(n) + " of " + Num(kStages) + ")");
  const std::string symbol = Symbol(pic, sym);
  const std::string name = plat_.strings().Get("tsk_lvl4memories_" + TaskName(n));
  // The same conditions a click needs: the symbol is there, takes input and is not under the lock.
  // During a fade or a change of picture one of them fails, and the text says to wait.
  if (s.Exists(symbol) && s.InputOn(symbol) && !s.InputOn(kLock))
    out.push_back("the task picture asks for the " + name + AtScreenPoint(plat_, symbol));
  else
    out.push_back("the task picture is changing: wait for the next symbol");
  return out;
}

}  // namespace game
