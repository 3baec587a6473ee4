// The house garden itself: its entries and world switches, granny's opener
// and the takes from her hand, the drops that wait, the tree, the touches.
#include "game/levels/level3/rm_housegarden/rm_housegarden.h"

#include <array>
#include <string>
#include <utility>

#include "game/interface/int_map_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "platform/trace.h"

namespace game {

namespace {

using ctx::Cmn;

constexpr std::string_view kDialogMusic = "assets/levels/common/audio/aud_dialog_theme_mus";
constexpr std::string_view kToReality = "assets/levels/level3/rm_housegarden/vid_goingtoreality";
constexpr std::string_view kToReallityMusic = "assets/levels/level3/rm_housegarden/audio/aud_gointoreality";
constexpr std::string_view kToFairyland = "assets/levels/level3/rm_housegarden/vid_returntofairyland";
constexpr std::string_view kToFairylandMusic = "assets/levels/level3/rm_housegarden/audio/aud_returntofairyland";
constexpr std::string_view kFirstCaption = "housegarden_open";
constexpr std::string_view kPortal = "anm_housegarden_portal";
constexpr std::string_view kStone = "anm_housegarden_pornal_stone";
constexpr std::string_view kRedhood = "anm_housegarden_redhood";
constexpr std::string_view kWolf = "anm_housegarden_wolf";
constexpr std::string_view kWolfRest = "func_anm_breath_scratching";
constexpr std::string_view kRecipe = "anm_housegarden_dialog_granny2_recipe_1";
constexpr std::string_view kHandDown = "anm_housegarden_dialog_granny2_hand_down";
constexpr std::string_view kHandOut2 = "anm_housegarden_dialog_granny2_hand_2";
constexpr std::string_view kRecipeTimer = "tmr_housegarden_dialog_granny2_timer";
constexpr double kRecipeWait = 2.5;
constexpr double kFade = 0.5;

// The drops whose place waits: the step, what it waits for, and whether that
// is the two copper feather pieces rather than a step.
struct Waits {
  std::string_view step, needs;
  bool feathers = false;
};
constexpr std::array<Waits, 4> kWaits = {{
    {"use_runescoop", "use_pruners"},
    {"use_poisonedseeds", "use_runescoop"},
    {"use_cauldronwtihfertilizer", "use_poisonedseeds"},
    {"use_copperfeather", "", true},
}};

// What granny's figure and the steps re-parent under another object: the
// step's parts (live and at every load) put `child` under `parent`.
struct Reparent {
  std::string_view event, child, parent;
};
constexpr std::array<Reparent, 5> kReparents = {{
    {"clk_housegardenfirst", "obj_housegarden_dialog_granny1", "rm_housegarden"},
    {"opn_housegardenwithred", "obj_housegarden_dialog_granny2", "rm_housegarden"},
    {"opn_housegardenwithred_loc", "obj_housegarden_dialog_granny2", "rm_housegarden"},
    {"use_teleportamulet", "obj_housegarden_dialog_granny3", "rm_housegarden"},
    {"use_teleportamulet_end", "obj_housegarden_dialog_granny3", "rm_housegarden"},
}};
constexpr std::string_view kLeaf = "obj_flowerbed_leavewithstickydew";
constexpr std::string_view kTree = "anm_flowerbed_tree_grow";
// The leaf hangs on the tree's grown stage: that stage takes input and is
// drawn over the first, so the leaf under the first could not be clicked.
constexpr std::string_view kGrownTree = "anm_flowerbed_tree_grow_2";

std::string Figure(int n) { return std::string(rm_housegarden::kFigure) + std::to_string(n); }
std::string Sound(std::string_view name) { return std::string(rm_housegarden::kAudio) + std::string(name); }

// The portal's track: the castle's two steps change it after the third dialog.
std::string_view PortalTrack(const StorySteps& steps) {
  if (steps.Done("opn_castlehallaftermg")) return "func_rm_castlehall_portal2";
  if (steps.Done("win_charmonlock")) return "func_rm_castlehall_portal";
  return "play";
}

// The portal and its stone play from the third dialog's end on.
void PlayPortal(plat::Platform& p, const StorySteps& steps) {
  plat::Scene& s = p.scene();
  if (s.Exists(kStone) && !p.anim().Running(kStone, plat::Channel::Frame))
    p.anim().PlayClip(kStone, "func_pornal_stone_anm");
  if (s.Exists(kPortal)) {
    p.anim().Stop(kPortal, plat::Channel::Frame);
    p.anim().PlayClip(kPortal, PortalTrack(steps));
  }
}

}  // namespace

rm_housegarden::rm_housegarden(plat::Platform& p)
    : RoomModule(p), steps_(p, std::string(kRoom)), flowerbed_(p), dialogs_(p, steps_) {
  RegisterOps();
  flowerbed_.BindTo([this](std::string n, auto fn) { Bind(std::move(n), &flowerbed_, fn); });
  dialogs_.BindTo([this](std::string n, auto fn) { Bind(std::move(n), &dialogs_, fn); });
}

void rm_housegarden::RegisterOps() {
  Bind("clk_housegardenfirst", &rm_housegarden::clk_housegardenfirst);
  Bind("get_redhatpage1", &rm_housegarden::get_redhatpage1);
  Bind("get_magicamuletrecipe", &rm_housegarden::get_magicamuletrecipe);
  Bind("get_magiconion", &rm_housegarden::get_magiconion);
  Bind("use_runescoop", &rm_housegarden::use_runescoop);
  Bind("use_poisonedseeds", &rm_housegarden::use_poisonedseeds);
  Bind("use_cauldronwtihfertilizer", &rm_housegarden::use_cauldronwtihfertilizer);
  Bind("use_copperfeather", &rm_housegarden::use_copperfeather);
  Bind("use_teleportamulet", &rm_housegarden::use_teleportamulet);
  Bind("touch_bush", &rm_housegarden::touch_bush);
  Bind("touch_ground", &rm_housegarden::touch_ground);
  Bind("touch_robin", &rm_housegarden::touch_robin);
  Bind("touch_housegarden_wolf", &rm_housegarden::touch_housegarden_wolf);
  Bind("flowerbed_start", &rm_housegarden::FlowerbedStart);
  Bind("dialog_granny_open", &rm_housegarden::dialog_granny_open);
  Bind("ViewState", &rm_housegarden::ViewState);
}

void rm_housegarden::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  dialogs_.Init();
  InitSubroom();
  flowerbed_.Init_Flowerbed();
  InitSteps();
}

void rm_housegarden::Load() { flowerbed_.Load(); }

void rm_housegarden::InitSubroom() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  CloseUp& bed = sr->Define(kFlowerbed);
  bed.PreOpen = [this] { flowerbed_.PreOpen(); };
  bed.Open = [this] { flowerbed_.Open(); };
  bed.PreClose = [this] { flowerbed_.PreClose(); };
}

void rm_housegarden::InitSteps() {
  // The statuette's two takes are the garden's map tasks, counted down
  // before the item flies to the bar.
  for (std::string_view take : {"get_quiverofgoldarrows", "get_fleurdelis"})
    steps_.On(
        take,
        [pp = &plat_] {
          if (auto* map = pp->modules().Get<int_map_impl>("int_map_impl")) map->DecreaseRoomTasks(kRoom);
        },
        false);
  steps_.Load(kPath);
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });
  for (std::string_view step : {"get_redhatpage1", "get_magicamuletrecipe", "get_magiconion"}) steps_.HandTake(step);

  // Dialog 2's end: the row's room part (with diary page 9, so a game left
  // during the dialog keeps the page) and its map part stand alone too.
  if (const StorySteps::Row* row = steps_.FindRow("opn_housegardenwithred")) {
    steps_.On("opn_housegardenwithred_loc", [self = steps_, part = row->room]() mutable { self.RunActions(part); },
              true);
    steps_.On("opn_housegardenwithred_task", [self = steps_, part = row->instant]() mutable { self.RunActions(part); },
              false);
  }
  for (const Reparent& r : kReparents)
    steps_.On(
        r.event,
        [pp = &plat_, child = r.child, parent = r.parent] {
          plat::Scene& s = pp->scene();
          if (s.Exists(child) && s.Exists(parent)) s.Attach(child, parent);
        },
        true);
  for (std::string_view event : {"use_teleportamulet", "use_teleportamulet_end"})
    steps_.On(event, [pp = &plat_, self = steps_] { PlayPortal(*pp, self); }, true);
  // The grown tree carries the leaf, live and at every load.
  for (std::string_view event : {"use_cauldronwtihfertilizer", "use_cauldronwtihfertilizer_end"})
    steps_.On(
        event,
        [pp = &plat_] {
          plat::Scene& s = pp->scene();
          if (s.Exists(kLeaf) && s.Exists(kGrownTree)) s.Attach(kLeaf, kGrownTree);
        },
        true);
}

// ---- entries -------------------------------------------------------------------------------

int rm_housegarden::PendingFigure() const {
  if (steps_.Done("clk_housegardenfirst") && !steps_.Done("get_redhatpage1")) return 1;
  if (steps_.Done("opn_housegardenwithred") && !steps_.Done("get_magicamuletrecipe")) return 2;
  if (steps_.Done("use_teleportamulet") && !steps_.Done("get_magiconion")) return 3;
  return 0;
}

void rm_housegarden::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv(kEnv);
  cmn->PlayAudio("env", kEnv);
  // A world switch leaves the garden black.
  plat_.scene().SetColor(kRoom, 1, 1, 1);
  if (steps_.Done("get_redhatpage4") && !steps_.Done("opn_housegardenwithred")) steps_.Lock(true);
  if (steps_.Done("get_redhatpage1") && !steps_.Done("opn_street")) steps_.Lock(true);
  // Entered again during her talk (left by the menu), the talk goes on and
  // its end holds the thing out.
  if (const int n = PendingFigure(); n > 0 && dialogs_.Talk().Running().empty()) {
    if (cmn->core) cmn->core->current_dialog = Figure(n);
    const std::string hand = "anm_housegarden_dialog_granny" + std::to_string(n) + "_hand_2";
    if (plat_.scene().Exists(hand)) steps_.PlayAnim(hand);
  }
  if (steps_.Done("use_teleportamulet")) PlayPortal(plat_, steps_);
  if (steps_.Done("get_redhatpage4")) {
    if (plat_.scene().Exists(kRedhood)) plat_.anim().PlayClip(kRedhood, "play");
    if (plat_.scene().Exists(kWolf)) plat_.anim().PlayClip(kWolf, kWolfRest);
  }
}

void rm_housegarden::Open() {
  Entry();
  if (PendingFigure() > 0)
    if (CmnHub* cmn = Cmn(plat_)) cmn->PlayAudio("mus", kDialogMusic, 1);
}

void rm_housegarden::Entry() {
  if (steps_.OpenFirst("opn_housegarden", kFirstCaption)) return;
  // A game saved between the page and the street's first entry: the way
  // into the real world again (granny's figure went with the load).
  if (steps_.Done("get_redhatpage1") && !steps_.Done("opn_street")) {
    steps_.Lock(false);
    GoToReality(nullptr);
    return;
  }
  if (steps_.Done("get_redhatpage4") && !steps_.Done("opn_housegardenwithred")) {
    // The police station's video raises the map part before the switch; a
    // game saved inside that video comes here without it, the four pieces
    // still in the bar.
    auto* bar = plat_.modules().Get<int_inventory>("int_inventory");
    if (bar && bar->Count("inv_redhatpage") > 0) steps_.Call("opn_housegardenwithred_task");
    steps_.SetDone("opn_housegardenwithred");
    dialog_granny_open(2);
  }
}

void rm_housegarden::GoToReality(StorySteps::Part before_switch) {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv();
  cmn->PlayFullscreenVideo(kToReality, ctx::Again<rm_housegarden>(plat_, [before_switch](rm_housegarden& r) {
                             if (before_switch) before_switch();
                             r.plat_.scene().SetColor(kRoom, 0, 0, 0);
                             if (CmnHub* c = Cmn(r.plat_)) c->GotoRoom("rm_street");
                           }),
                           kToReallityMusic);
}

// ---- granny --------------------------------------------------------------------------------

void rm_housegarden::dialog_granny_open(int num) {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->PlayAudio("mus", kDialogMusic, 1);
  const int n = num == 2 || num == 3 ? num : 1;
  steps_.ShowFigure(Figure(n), kRoom, kFade,
                    ctx::Again<rm_housegarden>(plat_, [n](rm_housegarden& r) { r.dialogs_.Begin(n); }));
}

void rm_housegarden::clk_housegardenfirst() {
  // Marked before the dialog: its room part, which the dialog's end raises,
  // shows granny with the page at every load and the dialog is not replayed.
  steps_.SetDone("clk_housegardenfirst");
  dialog_granny_open(1);
}

void rm_housegarden::get_redhatpage1() {
  steps_.TakeFromHand("get_redhatpage1");
  if (CmnHub* cmn = Cmn(plat_); cmn && cmn->core) cmn->core->current_dialog.clear();
  GoToReality([pp = &plat_] {
    if (CmnHub* c = Cmn(*pp)) c->CallEventHandler("get_redhatpage1_end");
  });
}

void rm_housegarden::get_magicamuletrecipe() {
  steps_.TakeFromHand("get_magicamuletrecipe");
  steps_.Lock(true);
  RecipeHandOver();
}

// Granny hands the recipe over and lowers her hand, waits, hands it again,
// then leaves; input stays locked until she is gone.
void rm_housegarden::RecipeHandOver() {
  plat::Scene& s = plat_.scene();
  StorySteps::Part leave = ctx::Again<rm_housegarden>(plat_, [](rm_housegarden& r) {
    CmnHub* c = Cmn(r.plat_);
    if (c && c->core) {
      c->core->current_dialog.clear();
      c->core->PlayBackgroundMusic();
    }
    r.steps_.Fade(Figure(2), 1, 0, kFade, ctx::Again<rm_housegarden>(r.plat_, [](rm_housegarden& q) {
                    q.steps_.Lock(false);
                    q.steps_.Call("get_magicamuletrecipe_end");
                  }));
  });
  StorySteps::Part again = [pp = &plat_, leave] {
    plat::Scene& sc = pp->scene();
    if (!sc.Exists(kRecipe) || pp->anim().PlayClip(kRecipe, "func_recipe_hand2", leave) == 0) leave();
  };
  StorySteps::Part wait = [pp = &plat_, again] {
    plat::Scene& sc = pp->scene();
    if (!sc.Exists(kRecipeTimer)) {
      pp->trace().Seam("no scene object " + std::string(kRecipeTimer));
      again();
      return;
    }
    sc.TimerStart(kRecipeTimer, kRecipeWait, again);
  };
  if (s.Exists(kHandOut2)) {
    plat_.anim().Stop(kHandOut2, plat::Channel::Frame);
    s.Set(kHandOut2, plat::Prop::Alpha, 0);
  }
  steps_.PlayAnim(kHandDown);
  steps_.PlayAnim(kRecipe, wait);
}

void rm_housegarden::get_magiconion() {
  if (const StorySteps::Row* row = steps_.FindRow("get_magiconion")) steps_.RunActions(row->before);
  steps_.TakeFromHand("get_magiconion");
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  if (cmn->core) cmn->core->current_dialog.clear();
  cmn->StopAllEnv();
  cmn->PlayFullscreenVideo(kToFairyland, ctx::Again<rm_housegarden>(plat_, [](rm_housegarden& r) {
                             CmnHub* c = Cmn(r.plat_);
                             if (!c) return;
                             // The core has the music going again by now.
                             r.steps_.Call("get_magiconion_end");
                             r.plat_.scene().SetColor(kRoom, 0, 0, 0);
                             c->GotoRoom("ho_charmonlock");
                           }),
                           kToFairylandMusic);
}

// No lock and no animation: the third dialog begins at once and its end
// raises the step's end part.
void rm_housegarden::use_teleportamulet() {
  const StorySteps::Row* row = steps_.FindRow("use_teleportamulet");
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place}, [this] {
    steps_.Call("use_teleportamulet_inv");
    steps_.Call("use_teleportamulet_beg");
    steps_.SetDone("use_teleportamulet");
    dialog_granny_open(3);
  });
}

// ---- the close-ups -------------------------------------------------------------------------

void rm_housegarden::UseAfter(std::string_view step) {
  const StorySteps::Row* row = steps_.FindRow(step);
  const Waits* waits = nullptr;
  for (const Waits& w : kWaits)
    if (w.step == step) waits = &w;
  if (!row || !waits) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this, waits] {
    CmnHub* cmn = Cmn(plat_);
    if (!cmn) return;
    const bool ready = waits->feathers ? cmn->CheckMultiObject("copperfeather", 2) : steps_.Done(waits->needs);
    if (!ready) {
      cmn->WrongApply();
      return;
    }
    if (waits->step != "use_cauldronwtihfertilizer") {
      steps_.PlayStep(waits->step);
      return;
    }
    const StorySteps::Row* r = steps_.FindRow(waits->step);
    steps_.RunUse(waits->step, r && r->sound ? *r->sound : "", [pp = &plat_](StorySteps::Part done) {
      if (auto* g = pp->modules().Get<rm_housegarden>(kRoom)) g->GrowTree(std::move(done));
    });
  });
}

// The fertilizer poured, the tree grows in two stages; the leaves come in
// front of it at once.
void rm_housegarden::GrowTree(StorySteps::Part done) {
  steps_.PlayAnim("anm_flowerbed_use_cauldron", ctx::Again<rm_housegarden>(plat_, [done](rm_housegarden& r) {
                    plat::Scene& s = r.plat_.scene();
                    r.steps_.Delete("anm_flowerbed_use_cauldron");
                    if (s.Exists("anm_flowerbed_leaves")) s.Set("anm_flowerbed_leaves", plat::Prop::Z, 15);
                    StorySteps::Part grown = ctx::Again<rm_housegarden>(r.plat_, [done](rm_housegarden& q) {
                      plat::Scene& sc = q.plat_.scene();
                      if (sc.Exists(kLeaf) && sc.Exists(kGrownTree)) sc.Attach(kLeaf, kGrownTree);
                      q.steps_.Show("anm_flowerbed_tree_drops");
                      q.steps_.PlayAnim(kGrownTree, done);
                    });
                    if (!s.Exists(kTree)) {
                      grown();
                      return;
                    }
                    r.steps_.Fade(kTree, 0, 1, 0.2);
                    if (r.plat_.anim().PlayClip(kTree, "play", grown) == 0) grown();
                  }));
}

// ---- touches -------------------------------------------------------------------------------

void rm_housegarden::touch_bush() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  plat::Scene& s = plat_.scene();
  cmn->ShowBbt("obj_flowerbed_use_pruners");
  steps_.Lock(true);
  steps_.Sound(Sound("aud_xx_clk_rustle3"));
  if (s.Exists("anm_flowerbed_bush")) {
    plat_.anim().Stop("anm_flowerbed_bush", plat::Channel::Frame);
    s.SetVisible("anm_flowerbed_bush", false);
  }
  steps_.PlayAnim("anm_flowerbed_bush_touch", ctx::Again<rm_housegarden>(plat_, [](rm_housegarden& r) {
                    plat::Scene& sc = r.plat_.scene();
                    if (sc.Exists("anm_flowerbed_bush_touch")) sc.SetVisible("anm_flowerbed_bush_touch", false);
                    r.steps_.PlayAnim("anm_flowerbed_bush");
                    r.steps_.Lock(false);
                  }));
}

void rm_housegarden::touch_ground(int num) {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->ShowBbt(num == 1 ? "obj_flowerbed_use_runescoop" : "obj_flowerbed_use_poisonedseeds");
  steps_.Lock(true);
  steps_.Sound(Sound("aud_xx_clk_ground"));
  constexpr std::string_view ground = "anm_flowerbed_touch_ground";
  StorySteps::Part unlock = [self = steps_]() mutable { self.Lock(false); };
  // The dug hole has a track of its own.
  const std::string_view track = steps_.Done("use_runescoop") ? "func_clk_big_hole" : "play";
  if (!plat_.scene().Exists(ground) || plat_.anim().PlayClip(ground, track, unlock) == 0) unlock();
}

void rm_housegarden::touch_robin() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->ShowBbt("obj_robinstatuette_use_copperfeather");
  steps_.Lock(true);
  steps_.Sound(Sound("aud_xx_clk_stone_man"));
  steps_.PlayAnim("anm_robinstatuette_chain_touch");
  steps_.PlayAnim("anm_robinstatuette_hands_touch", [self = steps_]() mutable { self.Lock(false); });
}

void rm_housegarden::touch_housegarden_wolf() {
  plat::Scene& s = plat_.scene();
  if (!s.Exists(kWolf)) return;
  steps_.Lock(true);
  const bool howl = plat_.random().Int(1, 2) == 1;
  if (howl) steps_.Sound(Sound("aud_wolf_clk"));
  StorySteps::Part back = [pp = &plat_, self = steps_]() mutable {
    if (pp->scene().Exists(kWolf)) pp->anim().PlayClip(kWolf, kWolfRest);
    self.Lock(false);
  };
  if (plat_.anim().PlayClip(kWolf, howl ? "func_howling" : "func_paw", back) == 0) back();
}

std::vector<std::string> rm_housegarden::ViewState() const { return flowerbed_.ViewState(); }

}  // namespace game
