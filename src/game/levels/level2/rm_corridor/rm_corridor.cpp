// The corridor itself: its close-up tables, its entries, the lift and the
// store-room door.
#include "game/levels/level2/rm_corridor/rm_corridor.h"

#include <string>
#include <utility>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "platform/anim.h"
#include "platform/platform.h"

namespace game {

namespace {

using ctx::Cmn;

constexpr std::string_view kDangerMusic = "assets/levels/common/audio/aud_danger_track1_mus_env";
constexpr std::string_view kHuntsmanMusic = "assets/levels/level2/rm_corridor/audio/aud_huntsmaninelevator_mus";
constexpr std::string_view kHuntsmanTrack = "assets/levels/level2/rm_corridor/audio/aud_huntsmaninelevator";

}  // namespace

rm_corridor::rm_corridor(plat::Platform& p)
    : RoomModule(p), steps_(p, std::string(kRoom)), cart_(p), lift_(p), lock_(p) {
  RegisterOps();
  cart_.BindTo([this](std::string n, auto fn) { Bind(std::move(n), &cart_, fn); });
  BindPanels();
}

void rm_corridor::RegisterOps() {
  Bind("use_lvl2sleepingpills", &rm_corridor::use_lvl2sleepingpills);
  Bind("use_accesscard", &rm_corridor::use_accesscard);
  Bind("use_emergencykey", &rm_corridor::use_emergencykey);
}

void rm_corridor::Init() {
  floor_blinking_ = false;
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  InitSubroom();
  InitPanels();
  InitSteps();
  InitWins();
}

void rm_corridor::Load() {
  cart_.Load();
  lift_.Load();
  lock_.Load();
}

void rm_corridor::InitSubroom() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  for (std::string_view zz : {kNurse, kMedicalCart, kClothesRoomDoor, kLiftPanel}) {
    CloseUp& table = sr->Define(zz);
    table.Close = [this] {
      if (CmnHub* cmn = Cmn(plat_)) cmn->HideNote(0);
    };
  }
  InitNurse();
}

void rm_corridor::InitSteps() {
  steps_.Load(kPath);
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });

  // The third leg lights the broken spider: its legs can go on now.
  steps_.On(
      "get_spiderleg2",
      [pp = &plat_] {
        CmnHub* cmn = Cmn(*pp);
        if (cmn && cmn->CheckMultiObject("spiderleg", 3) && pp->scene().Exists("inv_brokenspider_star_light"))
          pp->scene().Set("inv_brokenspider_star_light", plat::Prop::Alpha, 1);
      },
      false);
  cart_.Init(steps_, kPath);
}

// The wins as the corridor shows them. A chapter load also queues a puzzle
// that is only started, so each acts only once it is won; what only the
// live win does (its sounds, the door's close-up closing) waits for the
// puzzle's close-up being open, which it never is at a load.
void rm_corridor::InitWins() {
  steps_.On(
      "win_liftpanel",
      [self = steps_, pp = &plat_]() mutable {
        if (!self.Done("win_liftpanel")) return;
        plat::Scene& s = pp->scene();
        for (std::string_view o : {"obj_liftpanel_game_win_lights", "spr_corridor_elevator_panel_wires",
                                   "spr_corridor_elevator_door_1", "spr_corridor_elevator_door_2"})
          self.Delete(o);
        self.Show("anm_liftpanel_win_mmg", true);
        if (s.Exists("anm_liftpanel_win_mmg")) s.Set("anm_liftpanel_win_mmg", plat::Prop::Frame, 500);
        self.Input("obj_liftpanel_game", false);
        self.Show("spr_corridor_elevator_panel_hole");
        self.Show("anm_corridor_hunter_in_elevator");
        self.Show("fx_corridor_p_electro");
        self.Show("fx_liftpanel_p_electro");
        CmnHub* cmn = Cmn(*pp);
        if (!cmn || cmn->current_zz != kLiftPanel) return;
        cmn->PlayAudio("env", kHunterEnv);
        cmn->PlayAudio("mus", kDangerMusic, 0, false, 90);
      },
      true);
  steps_.On(
      "win_clothesroomdoor",
      [self = steps_, pp = &plat_]() mutable {
        if (!self.Done("win_clothesroomdoor")) return;
        self.Show("grm_corridor_clothesroom", true);
        self.Show("spr_corridor_store_open");
        if (port* pt = port::Of(*pp)) pt->GrmEventLightOn("grm_corridor_clothesroom_focus");
        self.Delete("gzz_corridor_clothesroomdoor");
        self.Delete("obj_corridor_store_closed");
        CmnHub* cmn = Cmn(*pp);
        if (cmn && cmn->current_zz == kClothesRoomDoor)
          if (auto* c = pp->modules().Get<common>("common")) c->CloseSubRoom();
      },
      true);
}

// ---- entries -------------------------------------------------------------------------------

void rm_corridor::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv(kEnv);
  cmn->PlayAudio("env", kEnv);
  // The huntsman arrives in Open; nothing is clicked before his video.
  if (steps_.Done("get_emergencykey") && !steps_.Done("opn_corridorkey")) steps_.Lock(true);
  if (steps_.Done("win_liftpanel")) cmn->PlayAudio("env", kHunterEnv);
}

void rm_corridor::Open() {
  EntryBranch();
  if (steps_.Done("opn_corridorkey")) StartFloorBlink();
}

void rm_corridor::EntryBranch() {
  if (steps_.OpenFirst("opn_corridor", "corridor_open"))
    if (interface_impl* panels = ctx::Panels(plat_)) panels->ShowGlobalTask();
  if (steps_.Done("get_emergencykey") && !steps_.Done("opn_corridorkey")) HuntsmanArrives();
}

// Marked before the video, so a game left during it keeps the huntsman;
// its room part comes with the video's end or the next load.
void rm_corridor::HuntsmanArrives() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  steps_.Lock(false);
  cmn->StopAllEnv();
  cmn->PlayAudio("mus", kHuntsmanMusic, 0, false, 18);
  steps_.SetDone("opn_corridorkey");
  cmn->PlayFullscreenVideo(kHuntsmanVideo, ctx::Again<rm_corridor>(plat_, [](rm_corridor& r) { r.HuntsmanGone(); }),
                           kHuntsmanTrack, {}, 1, 3.5, false, true, true);
}

void rm_corridor::HuntsmanGone() {
  steps_.Call("opn_corridorkey");
  CmnHub* cmn = Cmn(plat_);
  if (cmn) cmn->ShowBbt("corridor_after_huntsmaninelevator");
  StartFloorBlink();
  if (cmn) cmn->PlayAudio("env", kEnv);
}

// The blink loops for good; the flag keeps a second entry from starting a
// second loop over it.
void rm_corridor::StartFloorBlink() {
  if (floor_blinking_) return;
  floor_blinking_ = true;
  plat_.anim().Start(kFloorBlink, plat::Channel::Alpha, {{0, 0, {0}}, {0.4, 0, {1}}, {0.8, 0, {1}}, {1.2, 0, {0}}},
                     nullptr, true);
}

// ---- the store-room door and the lift panel ------------------------------------------------

// Spider leg 2 lies by the reader: the card takes it along first.
void rm_corridor::use_accesscard() {
  const StorySteps::Row* row = steps_.FindRow("use_accesscard");
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this] {
    if (!steps_.Done("get_spiderleg2")) steps_.PlayStep("get_spiderleg2");
    steps_.PlayStep("use_accesscard", ctx::Again<rm_corridor>(plat_, [](rm_corridor& r) { r.StartDoorLock(); }));
  });
}

// Before the huntsman the panel's gate is not there for the key: a drop on
// its spot is a wrong use.
void rm_corridor::use_emergencykey() {
  const StorySteps::Row* row = steps_.FindRow("use_emergencykey");
  if (!row) return;
  const bool open = steps_.Done("opn_corridorkey");
  steps_.DropOn({.item = row->item, .place = row->place, .gate = open ? row->gate : "", .zz = row->zz}, [this] {
    steps_.PlayStep("use_emergencykey", ctx::Again<rm_corridor>(plat_, [](rm_corridor& r) { r.StartLiftPanel(); }));
  });
}

void rm_corridor::StartDoorLock() { lock_.Start(); }

void rm_corridor::StartLiftPanel() { lift_.Start(); }

std::vector<std::string> rm_corridor::ViewState() const {
  std::vector<std::string> out = lift_.ViewState();
  for (std::string& line : lock_.ViewState()) out.push_back(std::move(line));
  for (std::string& line : cart_.ViewState()) out.push_back(std::move(line));
  return out;
}

}  // namespace game
