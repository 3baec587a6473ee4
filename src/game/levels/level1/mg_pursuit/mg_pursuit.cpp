// The chase as a minigame: entries, the start and lane controls, hits and
// passes, the reset, the skip and the win.
#include "game/levels/level1/mg_pursuit/mg_pursuit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/minigame.h"
#include "game/levels/common/port.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/strings.h"
#include "platform/sound.h"

namespace game {

namespace {

using plat::Channel;
using plat::Value;
namespace tune = mg_pursuit_tuning;

constexpr std::string_view kAudio = "assets/levels/level1/mg_pursuit/audio/";
constexpr std::string_view kDriving = "assets/levels/level1/mg_pursuit/audio/aud_driving";
constexpr std::string_view kTurn = "assets/levels/level1/mg_pursuit/audio/aud_turn";
constexpr std::string_view kOvertaking = "assets/levels/level1/mg_pursuit/audio/aud_overtaking";
constexpr std::string_view kCarInside = "assets/levels/common/audio/aud_car_inside1_env";
constexpr std::string_view kDanger = "assets/levels/common/audio/aud_danger_track1_mus_env";
constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mg";
constexpr std::string_view kVideo = "assets/levels/level1/rm_doctorstudy/vid_runingaway2";
constexpr std::string_view kVideoMus = "assets/levels/level1/rm_doctorstudy/audio/aud_runingaway2";
constexpr std::string_view kVideoVoc = "assets/levels/level1/rm_doctorstudy/audio/aud_runingaway2_voc";

constexpr std::string_view kStartLabel = "txt_pursuit_start";
constexpr std::string_view kStartPanel = "spr_pursuit_start";
constexpr std::string_view kStartBbt = "obj_pursuit_start_bbt";
constexpr std::string_view kBtnLeft = "obj_pursuit_btn_left";
constexpr std::string_view kBtnRight = "obj_pursuit_btn_right";
constexpr std::string_view kLeftOn = "spr_pursuit_btn_left_1";
constexpr std::string_view kRightOn = "spr_pursuit_btn_right_1";
constexpr std::string_view kLeftOff = "spr_pursuit_btn_left_3";
constexpr std::string_view kRightOff = "spr_pursuit_btn_right_3";
constexpr std::string_view kWheel = "spr_pursuit_wheel";
constexpr std::string_view kCar = "obj_pursuit_car";
constexpr std::string_view kWindow = "spr_pursuit_car_window";
constexpr std::string_view kNecklace = "anm_pursuit_necklace";
constexpr std::string_view kArrow = "spr_pursuit_navigator_arrow";
constexpr std::string_view kDark = "spr_pursuit_dark";
constexpr std::string_view kSky2 = "spr_pursuit_sky_2";
constexpr std::string_view kSky = "spr_pursuit_sky";
constexpr std::string_view kCarHub = "obj_pursuit_carhub";
constexpr std::string_view kRoad1 = "grd_pursuit_road_1";
constexpr std::string_view kRoad2 = "grd_pursuit_road_2";
constexpr std::string_view kGate = "grm_pursuit_doctorstudy";
constexpr std::string_view kGateFocus = "grm_pursuit_doctorstudy_focus";
// Passes at which the second sky fades in. It has to stay below win_car_gone_ (20), because
// CheckWin tests the win first. Reset, Skip and the replay redraw compare car_gone_ with it to
// tell whether that sky is already showing.
constexpr int kSkyPass = 16;

// Hidden and made deaf by PreOpen on the first story entry; the callback at the end of the video
// in Open brings the same four back.
constexpr std::array<std::string_view, 4> kButtons = {InterfaceWidget_BtnHint, InterfaceWidget_BtnGuide,
                                                      InterfaceWidget_BtnMenu, InterfaceWidget_BtnMap};

using ctx::Core;
using ctx::Ui;
// Kinds run from 1 to 6. Kind 0 marks a free lane and has no scene object, so callers test for it
// before asking for a name.
std::string Car(int kind) { return "obj_pursuit_car_" + std::to_string(kind); }
std::string LifeIcon(int n) { return "spr_pursuit_life_" + std::to_string(n); }
// Route points count from 1 to 8; entry 0 of both navigator tables is a filler, and an index above
// 8 would read past their end.
plat::Point Nav(int i) { return tune::kNavigatorMap[static_cast<std::size_t>(i)]; }
double NavAng(int i) { return tune::kNavigatorAng[static_cast<std::size_t>(i)]; }

}  // namespace

// Puts the handlers under string names, the way this module itself calls rm_extra and
// int_map_impl. Renaming a method is harmless, but changing a string breaks whoever calls it by
// that name.
mg_pursuit::mg_pursuit(plat::Platform& p) : RoomModule(p) {
  Bind("Reset", &mg_pursuit::Reset);
  Bind("Skip", &mg_pursuit::Skip);
  Bind("BtnGo", &mg_pursuit::BtnGo);
  Bind("BtnClick", &mg_pursuit::BtnClick);
  Bind("FocusBtn", &mg_pursuit::FocusBtn);
  // The gate out of a replay asks the extras room whether to leave it.
  Bind("clk_doctorstudy", [this] { plat_.modules().Call("rm_extra", "GoToSecretroom"); });
  Bind("ViewState", &mg_pursuit::ViewState);
  Bind("Move", &mg_pursuit::Move);
  Bind("MoveCars", &mg_pursuit::MoveCars);
  Bind("MoveTree", &mg_pursuit::MoveTree);
  Bind("MoveHouse", &mg_pursuit::MoveHouse);
}

void mg_pursuit::Effect(std::string_view sound) { HubsOf(plat_)->cmn.PlayAudio("snd", sound); }
void mg_pursuit::StopEffect(std::string_view sound, double fade) { plat_.sound().Stop(sound, fade); }

// ---- the room ------------------------------------------------------------------------------------------

void mg_pursuit::Init() {
  if (port* hub = port::Of(plat_); hub && hub->ios_lang() == "ja") {
    plat::Scene& s = plat_.scene();
    if (plat::Object* o = s.Find(kStartLabel)) s.SetFont(kStartLabel, o->font, 12);
  }
  cur_progress_ = "std";
  car_gone_ = 0;
  // Also the divisor for the arrow's share of the route and for the alpha of the dark layer in
  // EndOfRoad, so it must not be 0.
  win_car_gone_ = 20;
  life_ = 3;
  road_pos_ = 2;
  pre_road_pos_ = 0;
  in_turning_ = false;
  in_crash_ = 0;
  in_reset_ = false;
  in_move_ = false;
  in_win_ = 0;
  turning_anim_tme_ = 1;
  playing_aud_crash3_ = false;
  car_aud_overtaking_ = false;
  move_speed_ = tune::kStartSpeed;
  // The array is indexed by car kind, so slot 0 is filled along with the rest but belongs to no
  // car.
  car_speed_.fill(tune::kStartSpeed);
  navigator_anim_tme_ = tune::kNavigatorTime;
  RoadStartState();
  // Before Go the hint button is still up: without a record of its own the
  // hint offered the street's next step and its travel left the chase unwon.
  HubsOf(plat_)->game.hint[std::string(kRecord)] =
      HintRecord{.type = "win", .use_place = std::string(kStartLabel), .room = std::string(kRoom)};
  CmnHub& cmn = HubsOf(plat_)->cmn;
  // Runs at the win and at the first entry after each chapter load.
  cmn.shell().AddSubscriber(kRecord, [this] {
    // The handler may run while the chase is still unwon, and then the map must stay as it is.
    // WinEnd therefore marks the event done before it calls the handlers.
    if (!HubsOf(plat_)->cmn.IsEventDone(kRecord)) return;
    plat_.modules().Call("int_map_impl", "OpenRoom", Value::array({"rm_nearhome"}));
    plat_.modules().Call("int_map_impl", "BlockRoom", Value::array({"rm_doctorstudy"}));
  });
}

// A replay starts from fresh run values and a cleared skip mark. The story adds the mark just
// where the record lacks it, so a stored 1 survives loading.
void mg_pursuit::Load() {
  if (HubsOf(plat_)->prg.current == "secret") {
    StartConditions();
    return;
  }
  Value& r = progress::Record(plat_, kRecord);
  if (!r.contains("skip")) r["skip"] = 0;
}

// Tells three entries apart: a replay, which is put back to the start screen; the first story
// entry, which stays dark until the video has played; and a later story entry, which finds the run
// as it was left.
void mg_pursuit::PreOpen() {
  Hubs* h = HubsOf(plat_);
  CmnHub& cmn = h->cmn;
  plat::Scene& s = plat_.scene();
  const bool replay = h->prg.current == "secret";
  const bool opened = cmn.IsEventDone(kOpened);
  if (replay || opened) {
    cmn.StopAllEnv(kCarInside);
    // Started only if it is not already sounding, so entering again does not restart the loop.
    if (!plat_.sound().IsPlaying(kCarInside)) cmn.PlayAudio("env", kCarInside, 1);
  } else {
    cmn.StopAllEnv();
  }
  if (!replay) {
    cur_progress_ = "std";
    cmn.shell().SetPreviousRoom(std::string("rm_doctorstudy"));
    if (interface* ui = Ui(plat_)) {
      ui->WidgetSetVisible(InterfaceWidget_Inventory, false);
      ui->WidgetSetInput(InterfaceWidget_Inventory, false);
    }
  } else {
    cur_progress_ = "secret";
    // Clears in_move_, which is what lets the test at the end of this method draw the road and
    // start the label blinking for a replay.
    DrawSceneExtraRoom();
    s.SetActive(kGate, true);
    s.SetVisible(kGate, true);
    s.SetInput(kGate, true);
    if (port* hub = port::Of(plat_)) hub->GrmEventLightOn(kGateFocus);
  }
  // Locks input and blackens the room so that nothing of the chase shows before the video. Open
  // gives the lock back, and the video's callback restores the colour and the buttons.
  if (!replay && !opened) {
    cmn.Lock(1);
    if (interface* ui = Ui(plat_))
      for (std::string_view w : kButtons) {
        ui->WidgetSetVisible(w, false);
        ui->WidgetSetInput(w, false);
      }
    s.SetColor(kRoom, 0, 0, 0);
  }
  // A story run already under way keeps its road and controls; drawing the start state over it
  // would throw away its progress on screen.
  if (!in_move_) {
    DrawScene();
    StartBlink();
  }
}

void mg_pursuit::Open() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  // BtnGo shows the minigame and starts the clock when a story run begins. Here that is repeated
  // for a player who comes back in the middle of a run; before the first Go neither happens.
  if (!Story()) {
    plat_.modules().Call("rm_extra", "MiniGameShow");
  } else if (!cmn.IsEventDone(kRecord) && in_move_) {
    cmn.MiniGameShow();
    cmn.StartTimePassing(kRoom);
  }
  if (Story() && !cmn.IsEventDone(kOpened)) {
    cmn.Lock(0);
    // Marked before the video starts, so a later entry takes the ordinary path and does not play
    // it again.
    cmn.SetEventDone(kOpened);
    // The callback captures the platform and looks up the hubs and interface when it runs, so it
    // holds no pointer to this module.
    cmn.PlayFullscreenVideo(
        kVideo,
        [pp = &plat_] {
          CmnHub& c = HubsOf(*pp)->cmn;
          if (interface* ui = Ui(*pp)) {
            ui->WidgetSetVisible(InterfaceWidget_Inventory, false);
            ui->WidgetSetInput(InterfaceWidget_Inventory, false);
            for (std::string_view w : kButtons) {
              ui->WidgetSetVisible(w, true, true);
              ui->WidgetSetInput(w, true);
            }
          }
          pp->scene().SetColor(kRoom, 1, 1, 1);
          c.PlayAudio("mus", kDanger, 1);
          c.PlayAudio("env", kCarInside, 1);
        },
        kVideoMus, kVideoVoc, 1, 1);
    // The callback starts the music after the video; going on from here would start it underneath.
    return;
  }
  cmn.PlayAudio("mus", kDanger, 1);
}

void mg_pursuit::PreClose() {
  minigame::Leave(plat_, kRecord, Story(), {kGate});
  if (!Story()) {
    StopEffect(kDriving, 0.5);
    if (port* hub = port::Of(plat_)) hub->GrmEventLightOff(kGateFocus);
  }
}

void mg_pursuit::Close() {
  // PreOpen takes the inventory away in the story alone, so a replay has nothing to give back.
  if (!Story()) return;
  if (interface* ui = Ui(plat_)) {
    ui->WidgetSetVisible(InterfaceWidget_Inventory, true, true);
    ui->WidgetSetInput(InterfaceWidget_Inventory, true);
  }
}

// ---- start screen and controls ---------------------------------------------------------------------------

void mg_pursuit::StartConditions() {
  // Resets the values of a run but not its flags or the lane. After a reset in_move_ stays true
  // and in_reset_ stays set until BtnGo, while the replay redraw clears them itself.
  progress::Record(plat_, kRecord)["skip"] = 0;
  move_speed_ = tune::kStartSpeed;
  car_speed_.fill(tune::kStartSpeed);
  life_ = 3;
  in_crash_ = 0;
  car_gone_ = 0;
  navigator_anim_tme_ = tune::kNavigatorTime;
  car_aud_overtaking_ = false;
}

// A one-second loop whose first and last colours are equal, so it repeats without a jump. BtnGo
// must stop it before it sets the label's resting colour, or the loop would paint over it.
void mg_pursuit::StartBlink() {
  plat_.scene().SetInput(kStartLabel, true);
  plat_.anim().Start(kStartLabel, Channel::Color,
                     {{0, 0, {0.568627, 0.541176, 0.541176}},
                      {0.5, 0, {0, 0.752941, 1}},
                      {1, 0, {0.568627, 0.541176, 0.541176}}},
                     nullptr, true);
}

// Car and window share a 0.2 s period and so shake in step. The jolt in EndOfRoad replaces both
// loops and starts them again with these same keys.
void mg_pursuit::StartBounce() {
  plat::Animator& an = plat_.anim();
  an.Start(kCar, Channel::Y, {{0, 0, {-1}}, {0.1, 0, {1}}, {0.2, 0, {-1}}}, nullptr, true);
  an.Start(kWindow, Channel::Y, {{0, 0, {322}}, {0.1, 0, {325}}, {0.2, 0, {322}}}, nullptr, true);
}

void mg_pursuit::StartPulse() {
  plat_.anim().Start(kRoad2, Channel::Alpha, {{0, 0, {0}}, {0.5, 0, {1}}, {1, 0, {0}}}, nullptr, true);
}

// Serves the first start as well as the restart after a reset. On a restart in_move_ is still
// true, so the clock, the necklace and the bounce, which kept running, are not started twice.
void mg_pursuit::BtnGo() {
  plat::Scene& s = plat_.scene();
  plat::Animator& an = plat_.anim();
  CmnHub& cmn = HubsOf(plat_)->cmn;
  StopEffect(kDriving, 0.5);
  Effect(kDriving);
  // While this flag is set EndOfRoad counts neither hits nor passes and Reset does nothing, so it
  // is cleared before the road moves again.
  in_reset_ = false;
  // The blink has to end before the colour is set on the next line, since both write the same
  // channel.
  an.Stop(kStartLabel, Channel::Color);
  s.SetColor(kStartLabel, 0.258824, 0.152941, 0.156863);
  s.SetInput(kStartLabel, false);
  s.SetInput(kLeftOn, true);
  s.SetInput(kRightOn, true);
  s.SetInput(kStartBbt, false);
  an.Start(kStartPanel, Channel::Alpha, {{0, 0, {1}}, {0.2, 0, {0}}});
  for (std::string_view on : {kLeftOn, kRightOn}) an.Start(on, Channel::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}});
  for (std::string_view off : {kLeftOff, kRightOff}) an.Start(off, Channel::Alpha, {{0, 0, {1}}, {0.3, 0, {0}}});
  StartPulse();
  if (!in_move_) {
    if (Story()) {
      cmn.MiniGameShow();
      cmn.StartTimePassing(kRoom);
    }
    an.PlayClip(kNecklace, "play");
    StartBounce();
    in_move_ = true;
  }
  Move();
}

// Changes lane by sliding the world instead of the car: the far targets of cars, trees and houses,
// the road mesh and the sky all move together for turning_anim_tme_ seconds. Side is -1 for left
// and 1 for right. TurnEnd closes the turn.
void mg_pursuit::BtnClick(int side) {
  const int lane = road_pos_ + side;
  // Lanes are 1 to 3 and index the tuning tables below. From lane 3 a side of 1 would give 4, so
  // the click is dropped before anything is locked or moved.
  if (side == 0 || lane < 1 || lane > 3) return;
  plat::Scene& s = plat_.scene();
  plat::Animator& an = plat_.anim();
  CmnHub& cmn = HubsOf(plat_)->cmn;
  // During the win the car steers itself; CheckWin plays the turn sound once for that and the
  // engine sound stays off.
  if (in_win_ == 0) {
    StopEffect(kDriving, 0.5);
    Effect(kDriving);
    Effect(kTurn);
  }
  // Held for the whole turn, so a second click cannot start from half-moved positions. TurnEnd
  // releases it, except during the win.
  cmn.Lock(1);
  const double t = turning_anim_tme_;
  an.Start(kWheel, Channel::Angle, {{0, 0, {0}}, {t / 2, 0, {0.38 * -side}}, {t, 0, {0}}});
  const int old = road_pos_;
  // Until the turn ends the car counts as being in both lanes. Going from 2 to 3, a car reaching
  // the end of lane 2 or lane 3 is a hit, while one in lane 1 is a pass.
  pre_road_pos_ = old;
  in_turning_ = true;
  const auto o = static_cast<std::size_t>(old);
  const auto n = static_cast<std::size_t>(lane);
  // The offsets are relative to the player's lane, whose own target stands at 0. Going from lane 2
  // to lane 3, the target of lane 1 slides from -520 to -1040 and that of lane 3 from 520 to 0.
  for (int i = 1; i <= 3; ++i)
    an.Start("obj_pursuit_car_finish_" + std::to_string(i), Channel::X,
             {{0, 0, {tune::kCarFinishX[o][static_cast<std::size_t>(i)]}},
              {t, 0, {tune::kCarFinishX[n][static_cast<std::size_t>(i)]}}});
  for (int i = 1; i <= 2; ++i) {
    const auto si = static_cast<std::size_t>(i);
    an.Start("obj_pursuit_tree_finish_" + std::to_string(i), Channel::X,
             {{0, 0, {tune::kTreeFinishX[o][si]}}, {t, 0, {tune::kTreeFinishX[n][si]}}});
    an.Start("obj_pursuit_house_finish_" + std::to_string(i), Channel::X,
             {{0, 0, {tune::kHouseFinishX[o][si]}}, {t, 0, {tune::kHouseFinishX[n][si]}}});
    // Houses now on the road also change width with the view. On side 1, going from lane 1 to lane
    // 2 narrows the scale from 1.25 to 1; side 2 uses negative scales, so its pictures stay
    // mirrored.
    for (const House& h : pos_house_[si])
      an.Start("spr_pursuit_house_" + std::to_string(i) + std::to_string(h.kind), Channel::ScaleX,
               {{0, 0, {tune::kHouseTurningScaleX[si][o]}}, {t, 0, {tune::kHouseTurningScaleX[si][n]}}});
  }
  // Each road object carries one vertex list per lane in its user data, and the mesh runs from the
  // old list to the new. A road lacking either list keeps its shape and the turn goes on.
  for (std::string_view road : {kRoad1, kRoad2}) {
    const plat::Object* ro = s.Find(road);
    const std::string key = "road_vertex_pos_" + std::to_string(old);
    const std::string key2 = "road_vertex_pos_" + std::to_string(lane);
    if (!ro) continue;
    const Value& from = ro->user[key];
    const Value& to = ro->user[key2];
    if (!from.is_array() || !to.is_array()) continue;
    std::vector<double> a, b;
    for (const Value& v : from) a.push_back(plat::Num(v));
    for (const Value& v : to) b.push_back(plat::Num(v));
    an.Start(road, Channel::Mesh, {{0, 0, a}, {t, 0, b}});
  }
  s.TimerStart(kTurnTimer, 1);
  // This track doubles as the clock of the turn: it lasts as long as the others and its end calls
  // TurnEnd. Without that call the lock would stay on and pre_road_pos_ would keep the old lane
  // open to hits.
  an.Start(kSky, Channel::X, {{0, 0, {tune::kSkyX[o]}}, {t, 0, {tune::kSkyX[n]}}}, ctx::Again<mg_pursuit>(plat_, [](mg_pursuit& m) { m.TurnEnd(); }));
  for (int l = 1; l <= 3; ++l) {
    const Lane& c = pos_car_[static_cast<std::size_t>(l)];
    if (c.kind == 0) continue;
    // The nearer a car's lane is to the player's, the higher its Z. With the player in lane 1,
    // lanes 1, 2 and 3 get 3, 2 and 1.
    s.Set(Car(c.kind), plat::Prop::Z, 3 - std::abs(lane - l));
    ApplySideView(l, lane);
  }
  auto fade = [&an](std::string_view obj, double a, double b) {
    an.Start(obj, Channel::Alpha, {{0, 0, {a}}, {0.3, 0, {b}}});
  };
  // An outer lane switches off the control that would leave the road. On the way back to the
  // middle, the old lane tells which of the two had been off.
  if (lane == 1) {
    s.SetInput(kLeftOn, false);
    fade(kLeftOn, 1, 0);
    fade(kLeftOff, 0, 1);
  } else if (lane == 2 && old == 1) {
    s.SetInput(kLeftOn, true);
    fade(kLeftOn, 0, 1);
    fade(kLeftOff, 1, 0);
  } else if (lane == 2 && old == 3) {
    s.SetInput(kRightOn, true);
    fade(kRightOn, 0, 1);
    fade(kRightOff, 1, 0);
  } else if (lane == 3) {
    s.SetInput(kRightOn, false);
    fade(kRightOn, 1, 0);
    fade(kRightOff, 0, 1);
  }
  // Set last, after every track has been given its start from the old lane. From here on hits are
  // judged by the new lane together with pre_road_pos_.
  road_pos_ = lane;
}

void mg_pursuit::TurnEnd() {
  // 0 matches no lane, so from now on road_pos_ alone decides a hit.
  pre_road_pos_ = 0;
  in_turning_ = false;
  if (in_win_ == 0) {
    HubsOf(plat_)->cmn.Lock(0);
    return;
  }
  // In the win each finished turn starts the next until lane 1 is reached: from lane 3 the car
  // makes two turns, through lane 2. Input stays locked all the while.
  if (road_pos_ != 1) BtnClick(-1);
}

void mg_pursuit::FocusBtn(std::string_view side, int inout) {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  cmn.ShowCursor(inout == 1 ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  const std::string glow = "spr_pursuit_btn_" + std::string(side) + "_2";
  const double a = plat_.scene().Get(glow, plat::Prop::Alpha);
  const double t = inout == 1 ? (1 - a) * 0.3 : a * 0.3;
  plat_.anim().Start(glow, Channel::Alpha, {{0, 2, {a}}, {t, 2, {static_cast<double>(inout)}}});
}

// ---- the end of the road ---------------------------------------------------------------------------------

void mg_pursuit::EndOfRoad(int lane) {
  // Settles what reached the player's end of a lane. It is a hit if the player is in that lane or
  // still leaving it, and a pass otherwise; during a reset or the win the lane is merely emptied.
  Lane& c = pos_car_[static_cast<std::size_t>(lane)];
  // Copied because free_lane wipes the lane through c, while the kind is still needed for car_alp_
  // and the sounds.
  const int kind = c.kind;
  const bool car = kind >= 1 && kind <= 4;
  CmnHub& cmn = HubsOf(plat_)->cmn;
  plat::Animator& an = plat_.anim();
  auto free_lane = [&] {
    car_alp_[static_cast<std::size_t>(kind)] = 0;
    c = Lane{};
  };
  if (in_win_ == 0 && !in_reset_ && (lane == road_pos_ || lane == pre_road_pos_)) {
    // The icon is chosen before the count drops: with 3 lives icon 3 fades and 2 remain. At 0 the
    // Reset below sets in_reset_, which shuts this branch until the next Go.
    an.Start(LifeIcon(life_), Channel::Alpha, {{0, 0, {1}}, {0.3, 0, {0}}});
    --life_;
    if (car) {
      if (!playing_aud_crash3_) Effect(std::string(kAudio) + "aud_crash3");
      playing_aud_crash3_ = true;
    } else {
      Effect(std::string(kAudio) + (kind == 5 ? "aud_crash2" : "aud_crash1"));
    }
    // A second hit while still slowed costs a life but gives no new message or jolt. Above all it
    // must not save the speeds again, since they would be the reduced ones.
    if (in_crash_ == 0) {
      cmn.ShowBbt(life_ > 0 ? "pursuit_crash" : "pursuit_crash2");
      an.Stop(kCar, Channel::Y);
      an.Stop(kWindow, Channel::Y);
      // The jolt ends at -1, the first key of the bounce, so the loop started by the callback
      // joins on without a jump.
      an.Start(kCar, Channel::Y, {{0, 0, {}}, {0.1, 0, {-5}}, {0.2, 0, {5}}, {0.3, 0, {-5}}, {0.4, 0, {5}}, {0.5, 0, {-1}}},
               [pp = &plat_] {
                 pp->anim().Start(kCar, Channel::Y, {{0, 0, {-1}}, {0.1, 0, {1}}, {0.2, 0, {-1}}}, nullptr, true);
               });
      an.Start(kWindow, Channel::Y,
               {{0, 0, {}}, {0.1, 0, {318}}, {0.2, 0, {328}}, {0.3, 0, {318}}, {0.4, 0, {328}}, {0.5, 0, {322}}},
               [pp = &plat_] {
                 pp->anim().Start(kWindow, Channel::Y, {{0, 0, {322}}, {0.1, 0, {325}}, {0.2, 0, {322}}}, nullptr,
                                  true);
               });
      move_speed_after_crash_ = move_speed_;
      car_speed_after_crash_ = car_speed_;
    }
    in_crash_ = 1;
    if (car && car_aud_overtaking_) {
      StopEffect(kOvertaking, 0.5);
      car_aud_overtaking_ = false;
    }
    free_lane();
    // Called once the lane is free, so Reset fades the cars still on the road and not the one just
    // hit.
    if (life_ <= 0) Reset();
  } else if (in_win_ == 0 && !in_reset_) {
    if (car) car_aud_overtaking_ = false;
    free_lane();
    ++car_gone_;
    // The route's eight points make seven legs. After 5 of 20 passes the share is 1.75: k is 1 and
    // f is 0.75, three quarters of the way from point 2 (-30, 30) to point 3 (-10, 10), which is
    // (-15, 15).
    const double share = car_gone_ * 7.0 / win_car_gone_;
    int k = static_cast<int>(std::floor(share));
    double f = share - k;
    // At the 20th pass the share is 7 and k + 2 would be 9, past the table. The last leg is used
    // instead, with the arrow a hair short of point 8.
    if (k + 2 > 8) {
      k = 6;
      f = 0.999;
    }
    const plat::Point a = Nav(k + 1), b = Nav(k + 2);
    MoveArrow({a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f}, NavAng(k + 1), navigator_anim_tme_);
    an.To(kDark, Channel::Alpha, {static_cast<double>(car_gone_) / win_car_gone_}, 0.5);
    CheckWin();
  } else {
    if (car) car_aud_overtaking_ = false;
    free_lane();
  }
}

// Place and angle run on separate channels for the same time. Whoever puts the arrow somewhere
// else has to stop both, as ArrowTo and the replay redraw do.
void mg_pursuit::MoveArrow(plat::Point target, double angle, double seconds) {
  plat_.anim().To(kArrow, Channel::Pos, {target.x, target.y}, seconds);
  plat_.anim().To(kArrow, Channel::Angle, {angle}, seconds);
}

// Fades the arrow out, puts it on a route point and fades it back in.
void mg_pursuit::ArrowTo(int point) {
  plat_.anim().Start(kArrow, Channel::Alpha, {{0, 0, {1}}, {0.2, 0, {0}}}, ctx::Again<mg_pursuit>(plat_, [point](mg_pursuit& m) {
    plat::Animator& an = m.plat_.anim();
    // Done in the callback, when the arrow has faded out, so the jump is not seen. A MoveArrow
    // still running would otherwise drag it away from the new point.
    an.Stop(kArrow, Channel::Pos);
    an.Stop(kArrow, Channel::Angle);
    m.plat_.scene().SetPos(kArrow, Nav(point).x, Nav(point).y);
    m.plat_.scene().Set(kArrow, plat::Prop::Angle, NavAng(point));
    an.Start(kArrow, Channel::Alpha, {{0, 0, {0}}, {0.2, 0, {1}}});
  }));
}

// ---- win ------------------------------------------------------------------------------------------------

void mg_pursuit::CheckWin(bool skip) {
  plat::Animator& an = plat_.anim();
  plat::Scene& s = plat_.scene();
  CmnHub& cmn = HubsOf(plat_)->cmn;
  // EndOfRoad calls this after each pass and stops counting once in_win_ is set, so the equality
  // is met once a run. Skip forces the branch whatever the count.
  if (car_gone_ == win_car_gone_ || skip) {
    if (!Story()) plat_.modules().Call("int_dialog_secretroom", "StopTimer");
    cmn.ShowBbt("pursuit_win");
    StopEffect(kDriving, 0.5);
    cmn.Lock(1);
    // Must be set before BtnClick below: it silences the sounds there and makes TurnEnd keep
    // steering left with the input locked.
    in_win_ = 1;
    s.SetInput(kBtnLeft, false);
    s.SetInput(kBtnRight, false);
    an.Start(kCarHub, Channel::Alpha, {{0, 0, {1}}, {0.3, 0, {0}}});
    // If a turn is already running, no second one is started over it; TurnEnd sees in_win_ and
    // carries on to lane 1.
    if (road_pos_ != 1 && !in_turning_) {
      Effect(kTurn);
      BtnClick(-1);
    }
    // Queues kind 13, the winner's house, as the next one on side 1, the side whose finish
    // positions are negative and towards which the car pulls over.
    house_next_[1] = kWinHouse;
  } else if (car_gone_ == kSkyPass) {
    an.Start(kSky2, Channel::Alpha, {{0, 0, {0}}, {1, 0, {1}}});
  }
}

// The story ends the display and the passing of time that BtnGo began; a replay leaves its display
// to rm_extra. Both go on to WinEnd.
void mg_pursuit::Win() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  if (Story()) {
    cmn.MiniGameHide();
    Effect(kWinSound);
    if (common_impl* c = Core(plat_)) c->PauseAchiev(1);
    cmn.EndTimePassing(kRoom);
  } else {
    plat_.modules().Call("rm_extra", "MiniGameHide");
  }
  WinEnd();
}

void mg_pursuit::WinEnd() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  // Comes before CallEventHandler because the subscriber from Init returns early while the event
  // is not done. That subscriber opens rm_nearhome on the map, so it has to run before GotoRoom.
  cmn.SetEventDone(kRecord);
  if (!Story()) {
    plat_.modules().Call("interface_impl", "ShowStarsWindow");
    return;
  }
  cmn.CallEventHandler(kRecord);
  minigame::StoryWon(plat_, kRecord);
  cmn.GotoRoom("rm_nearhome");
}

// ---- reset and skip ----------------------------------------------------------------------------------------

void mg_pursuit::Reset() {
  // Reached from the button and from the last hit. Before the first Go there is nothing to reset,
  // and a second call during a reset would restart the fades.
  if (!in_move_ || in_reset_) return;
  plat::Animator& an = plat_.anim();
  plat::Scene& s = plat_.scene();
  StopEffect(kDriving, 0.5);
  HubsOf(plat_)->cmn.Lock(1);
  in_reset_ = true;
  // The cars fade but keep their lanes, since ClearCars later finds them through pos_car_.
  for (int l = 1; l <= 3; ++l)
    if (const int k = pos_car_[static_cast<std::size_t>(l)].kind; k != 0) an.To(Car(k), Channel::Alpha, {0}, 0.3);
  for (std::string_view on : {kLeftOn, kRightOn}) {
    an.Start(on, Channel::Alpha, {{0, 0, {1}}, {0.3, 0, {0}}});
    s.SetInput(on, false);
  }
  for (std::string_view off : {kLeftOff, kRightOff}) an.Start(off, Channel::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}});
  // The pulse is an endless loop on this channel and must stop before the layer can fade out;
  // BtnGo starts it again.
  an.Stop(kRoad2, Channel::Alpha);
  an.To(kRoad2, Channel::Alpha, {0}, 0.3);
  an.To(kDark, Channel::Alpha, {0}, 0.5);
  if (car_gone_ >= kSkyPass) an.Start(kSky2, Channel::Alpha, {{0, 0, {1}}, {0.5, 0, {0}}});
  ArrowTo(1);
}

// Every car off the road, unseen.
void mg_pursuit::ClearCars() {
  plat::Scene& s = plat_.scene();
  plat::Animator& an = plat_.anim();
  for (int l = 1; l <= 3; ++l) {
    Lane& c = pos_car_[static_cast<std::size_t>(l)];
    if (c.kind == 0) continue;
    // Running tracks, such as the fade from Reset, are stopped first or they would write over the
    // values set here. The lane is emptied last because the lines between still read its kind.
    an.StopAll(Car(c.kind));
    s.Set(Car(c.kind), plat::Prop::Alpha, 0);
    s.SetScale(Car(c.kind), 0, 0);
    car_alp_[static_cast<std::size_t>(c.kind)] = 0;
    c = Lane{};
  }
}

// Second half of a reset. Stops the tick before touching the cars, then brings back the start
// screen and releases the lock taken by Reset. in_reset_ stays set, so hits, passes and another
// reset wait for Go.
void mg_pursuit::ResetComplete() {
  plat::Scene& s = plat_.scene();
  plat::Animator& an = plat_.anim();
  s.TimerStop(kMoveTimer);
  ClearCars();
  // Must run before StartConditions puts life_ back to 3. With 1 life left icons 2 and 3 return;
  // with 0, all three.
  for (int n = life_ + 1; n <= 3; ++n) an.Start(LifeIcon(n), Channel::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}});
  StartConditions();
  CheckFreeRoad();
  StartBlink();
  an.Start(kStartPanel, Channel::Alpha, {{0, 0, {0}}, {0.2, 0, {1}}});
  HubsOf(plat_)->cmn.Lock(0);
}

void mg_pursuit::Skip() {
  plat::Animator& an = plat_.anim();
  HubsOf(plat_)->cmn.Lock(1);
  progress::Record(plat_, kRecord)["skip"] = 1;
  // After a crash-out the chase waits at the start screen; Go sets it moving again and clears
  // in_reset_ before the win begins.
  if (in_reset_) BtnGo();
  an.To(kDark, Channel::Alpha, {1}, 0.5);
  // Skipped when 16 or more passes have already brought this sky in, as a fade from 0 would make
  // it blink.
  if (car_gone_ < kSkyPass) an.Start(kSky2, Channel::Alpha, {{0, 0, {0}}, {0.5, 0, {1}}});
  ArrowTo(8);
  CheckWin(true);
}

// ---- the replay reset ---------------------------------------------------------------------------------------

void mg_pursuit::DrawSceneExtraRoom() {
  // Puts everything back to the start at once, with set values in place of the fades Reset uses.
  // Each looping or running track is stopped before its property is set, or it would overwrite the
  // value.
  plat::Scene& s = plat_.scene();
  plat::Animator& an = plat_.anim();
  s.TimerStop(kMoveTimer);
  ClearCars();
  an.Stop(kRoad2, Channel::Alpha);
  an.Stop(kArrow, Channel::Angle);
  an.Stop(kArrow, Channel::Pos);
  an.Stop(kCar, Channel::Y);
  an.Stop(kWindow, Channel::Y);
  for (std::string_view road : {kRoad1, kRoad2}) {
    an.Stop(road, Channel::Mesh);
    if (plat::Object* ro = s.Find(road); ro && ro->user["road_vertex_pos_2"].is_array()) {
      // Puts the road straight into the view from the middle lane; without a stored list the mesh
      // is left as it is.
      ro->mesh.clear();
      for (const Value& v : ro->user["road_vertex_pos_2"]) ro->mesh.push_back(plat::Num(v));
    }
    s.Set(road, plat::Prop::Frame, 0);
  }
  for (std::string_view on : {kLeftOn, kRightOn}) {
    s.Set(on, plat::Prop::Alpha, 0);
    s.SetInput(on, false);
  }
  for (std::string_view off : {kLeftOff, kRightOff}) s.Set(off, plat::Prop::Alpha, 1);
  s.SetPos(kArrow, Nav(1).x, Nav(1).y);
  s.Set(kArrow, plat::Prop::Angle, NavAng(1));
  s.Set(kRoad2, plat::Prop::Alpha, 0);
  s.Set(kDark, plat::Prop::Alpha, 0);
  s.Set(kStartPanel, plat::Prop::Alpha, 1);
  s.SetInput(kStartLabel, true);
  an.StopAll(kNecklace);
  s.Set(kNecklace, plat::Prop::Frame, 0);
  s.Set(kCar, plat::Prop::Y, -1);
  s.Set(kWindow, plat::Prop::Y, 322);
  s.SetInput(kBtnLeft, true);
  s.SetInput(kBtnRight, true);
  an.StopAll(kCarHub);
  s.Set(kCarHub, plat::Prop::Alpha, 1);
  s.SetInput(kStartBbt, true);
  // This test and the life icons below read what the last run left in car_gone_ and life_, so both
  // must stay ahead of StartConditions.
  if (car_gone_ >= kSkyPass) {
    an.Stop(kSky2, Channel::Alpha);
    s.Set(kSky2, plat::Prop::Alpha, 0);
  }
  for (int n = life_ + 1; n <= 3; ++n) s.Set(LifeIcon(n), plat::Prop::Alpha, 1);
  StartConditions();
  in_move_ = false;
  in_win_ = 0;
  road_pos_ = 2;
  pre_road_pos_ = 0;
  // Cleared by hand because the sky track, whose end would have called TurnEnd, is stopped a few
  // lines further down.
  in_turning_ = false;
  in_reset_ = false;
  an.Stop(kSky, Channel::X);
  s.Set(kSky, plat::Prop::X, tune::kSkyX[2]);
  for (int i = 1; i <= 3; ++i)
    s.Set("obj_pursuit_car_finish_" + std::to_string(i), plat::Prop::X, tune::kCarFinishX[2][static_cast<std::size_t>(i)]);
  RoadStartState();
}

// ---- the view ----------------------------------------------------------------------------------------------

std::vector<std::string> mg_pursuit::ViewState() const {
  static constexpr std::array<std::string_view, 4> kLaneName = {"", "left", "middle", "right"};
  std::vector<std::string> out;
  std::string run;
  // The order decides the wording: in_move_ stays true through a win and a reset, and in_crash_
  // can still be set during a reset, so the more telling states are tested first.
  if (in_win_ != 0)
    run = "won, pulling over by the house";
  else if (!in_move_)
    run = "waiting for Go";
  else if (in_reset_)
    run = "crashed out, stopping to start over";
  else if (in_crash_ != 0)
    run = "driving, slowed by a crash";
  else
    run = "driving";
  out.push_back("chase: " + run);
  out.push_back("car: " + std::string(kLaneName[static_cast<std::size_t>(road_pos_)]) + " lane" +
                (in_turning_ ? " (changing lanes)" : ""));
  for (int l = 1; l <= 3; ++l) {
    const Lane& c = pos_car_[static_cast<std::size_t>(l)];
    std::string line = std::string(kLaneName[static_cast<std::size_t>(l)]) + " lane: ";
    if (c.kind == 0) {
      line += "free";
    } else {
      // Distance in road segments to the player's end at 2100: a car at 1875 is 225 ahead. At 0.8
      // segments per tick of 0.04 s that is about 11 seconds.
      const double left = kRoadSegments - c.pos;
      const double speed = car_speed_[static_cast<std::size_t>(c.kind)];
      line += (c.kind <= 4 ? "a car " : "an obstacle ") + std::to_string(static_cast<int>(std::ceil(left))) + " ahead";
      // At the speed it closes in now; a player judges it by eye.
      if (in_move_ && speed > 0) {
        // Reached with a speed above 0 only, which keeps the division valid. Before Go no time is
        // given, as nothing is closing in.
        char when[32];
        std::snprintf(when, sizeof when, " (%.1f s)", left / speed * tune::kTick);
        line += when;
      }
    }
    out.push_back(line);
  }
  out.push_back("lives: " + std::to_string(life_));
  out.push_back("to pass: " + std::to_string(std::max(0, win_car_gone_ - car_gone_)));
  // The info button's text is the whole rule; a player reading only the view needs it too.
  out.push_back("rules: " + plat_.strings().Get("info_pursuit"));
  return out;
}

// ---- test hooks -----------------------------------------------------------------------------------------------

void mg_pursuit::PlaceForTest(int lane, int kind, double pos) {
  // Each kind has a single scene object, so it is taken out of any lane that holds it before it is
  // placed; otherwise two lanes would drive the same car.
  for (Lane& l : pos_car_)
    if (l.kind == kind) l = Lane{};
  pos_car_[static_cast<std::size_t>(lane)] = {kind, pos};
}

void mg_pursuit::SetSpeedForTest(double speed) {
  // Road and cars get the same speed, as at the start of a run. The speeds saved at a crash are
  // left alone.
  move_speed_ = speed;
  car_speed_.fill(speed);
}

}  // namespace game
