// The witch's house itself: its close-up tables, its entries, the drops that
// wait for something, the cupboard's pairs, the door's slide and the touches
// with an argument.
#include "game/levels/level3/rm_witchhouse/rm_witchhouse.h"

#include <array>
#include <string>
#include <utility>

#include "game/interface/int_map_impl.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "platform/anim.h"
#include "platform/platform.h"

namespace game {

namespace {

using ctx::Cmn;

constexpr std::string_view kVoice = "assets/levels/level3/rm_witchhouse/audio/aud_cheshire_dlg_lvl3_1_voc";
constexpr std::string_view kOpenCaption = "witchhouse_open_voice";
constexpr int kNarrator = 1;

// The cupboard's two pairs of locks. The second of a pair opens: the door
// (pearl and shell) or the rabbit's paw with the amulet knot (watch and
// pince-nez). `alone` is the room's look of the one lock filled.
struct Lock {
  std::string_view step, partner;
  bool door;
  std::string_view alone;
};
constexpr std::array<Lock, 4> kLocks = {{
    {"use_pearl", "use_shell", true, "spr_witchhouse_cupboard_pearl"},
    {"use_shell", "use_pearl", true, "spr_witchhouse_cupboard_shell"},
    {"use_pocketwatch", "use_pincenez", false, ""},
    {"use_pincenez", "use_pocketwatch", false, ""},
}};

const Lock* FindLock(std::string_view step) {
  for (const Lock& l : kLocks)
    if (l.step == step) return &l;
  return nullptr;
}

// A touch: the caption of the place the missing item goes, the sound and
// the animation that answers.
struct Touch {
  std::string_view caption, sound, anim;
};
constexpr std::string_view kCupboardSound = "assets/levels/level2/rm_mermaidsward/audio/aud_xx_opn_window";
constexpr std::string_view kRabbitSound = "assets/levels/level3/rm_witchhouse/audio/aud_xx_clk_rabbit";
constexpr std::array<Touch, 2> kCupboardDoor = {{
    {"obj_cupboard_use_pearl", kCupboardSound, "anm_cupboard_door"},
    {"obj_cupboard_use_shell", kCupboardSound, "anm_cupboard_door"},
}};
constexpr std::array<Touch, 2> kRabbit = {{
    {"obj_cupboard_use_pincenez", kRabbitSound, "anm_cupboard_rabbit"},
    {"obj_cupboard_use_pocketwatch", kRabbitSound, "anm_cupboard_rabbit"},
}};

// The cauldron: full before the swan bowl, scooped after it. Each touch
// plays a track of its own, then the cauldron rests on the frame of its
// filling track that it had (the scooped one: where the swan bowl left it).
constexpr std::string_view kBowler = "anm_fireplace_bowler";
constexpr std::string_view kBowlerSound = "assets/levels/level3/rm_witchhouse/audio/aud_clk_water";
struct BowlerTouch {
  std::string_view caption, track;
  int rest_frame;
};
constexpr std::array<BowlerTouch, 2> kBowlerTouch = {{
    {"obj_fireplace_use_swanbowl", "func_clk_full_bowler_with_cristalwater", 0},
    {"obj_fireplace_use_magicfertilizer", "func_clk_taken_cristalwater", 72},
}};

// The door and the view over the board once the petals are on.
constexpr std::string_view kDoor = "anm_gardendoor_door_touch";
constexpr std::string_view kDoorBack = "obj_gardendoor_back";
constexpr double kDoorFrom = 13, kDoorTo = 394, kDoorSlide = 1.3;
constexpr double kBackX = -54, kBackY = -15, kBackScale = 1.05, kBackMove = 0.7;

constexpr std::string_view kPetals = "petal";
constexpr int kPetalCount = 3;

std::size_t Pick(int num) { return num == 1 ? 0 : 1; }

}  // namespace

rm_witchhouse::rm_witchhouse(plat::Platform& p)
    : RoomModule(p), steps_(p, std::string(kRoom)), table_(p), door_(p) {
  RegisterOps();
  table_.BindTo([this](std::string n, auto fn) { Bind(std::move(n), &table_, fn); });
  door_.BindTo([this](std::string n, auto fn) { Bind(std::move(n), &door_, fn); });
}

void rm_witchhouse::RegisterOps() {
  Bind("use_petal", &rm_witchhouse::use_petal);
  Bind("use_magicfertilizer", &rm_witchhouse::use_magicfertilizer);
  Bind("use_pearl", &rm_witchhouse::use_pearl);
  Bind("use_shell", &rm_witchhouse::use_shell);
  Bind("use_pocketwatch", &rm_witchhouse::use_pocketwatch);
  Bind("use_pincenez", &rm_witchhouse::use_pincenez);
  Bind("touch_cupboard_door", &rm_witchhouse::touch_cupboard_door);
  Bind("touch_rabbit", &rm_witchhouse::touch_rabbit);
  Bind("touch_bowler", &rm_witchhouse::touch_bowler);
  Bind("ingredient_in", &rm_witchhouse::IngredientIn);
  Bind("ViewState", &rm_witchhouse::ViewState);
}

void rm_witchhouse::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  InitSubroom();
  table_.Init_Table();
  door_.Init_Gardendoor();
  InitSteps();
}

void rm_witchhouse::Load() {
  table_.Load();
  door_.Load();
}

void rm_witchhouse::InitSubroom() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  CloseUp& table = sr->Define(kTable);
  table.PreOpen = [this] { table_.PreOpen(); };
  table.PreClose = [this] { table_.PreClose(); };
  table.Close = [this] {
    if (CmnHub* cmn = Cmn(plat_)) cmn->HideNote(0);
    table_.Close();
  };
  CloseUp& door = sr->Define(kGardenDoor);
  door.PreOpen = [this] { door_.PreOpen(); };
  door.Open = [this] { door_.Open(); };
  door.PreClose = [this] { door_.PreClose(); };
  CloseUp& shelves = sr->Define(kShelves);
  shelves.Close = [this] {
    if (CmnHub* cmn = Cmn(plat_)) cmn->HideNote(0);
  };
  CloseUp& fire = sr->Define(kFireplace);
  fire.PreOpen = [this] {
    if (CmnHub* cmn = Cmn(plat_)) cmn->PlayAudio("env", kFireEnv);
  };
  fire.PreClose = [this] {
    if (CmnHub* cmn = Cmn(plat_)) {
      cmn->StopAllEnv(kEnv);
      cmn->PlayAudio("env", kEnv);
    }
  };
}

void rm_witchhouse::InitSteps() {
  // The room's one map task is counted down before the knot flies to the bar.
  steps_.On(
      "get_amuletknot",
      [pp = &plat_] {
        if (auto* map = pp->modules().Get<int_map_impl>("int_map_impl")) map->DecreaseRoomTasks(kRoom);
      },
      false);
  steps_.Load(kPath);
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });
  InitLocks();
}

void rm_witchhouse::InitLocks() {
  for (const Lock& l : kLocks) {
    const std::string step(l.step);
    const StorySteps::Part end = ctx::Again<rm_witchhouse>(plat_, [step](rm_witchhouse& r) { r.LockEnd(step); });
    steps_.On(step, end, true);
    steps_.On(step + "_end", end, true);
  }
}

// ---- entries -------------------------------------------------------------------------------

void rm_witchhouse::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv(kEnv);
  cmn->PlayAudio("env", kEnv);
  if (table_view::IngredientsIn(plat_) && !steps_.Done(table_view::kRecord)) table_.RoomLook();
  if (!steps_.Done(kFirstEntry)) steps_.Call(kFirstEntry);
  if (cmn->IsCollectableAvailible(kCollectable)) steps_.Morph("spr_col_7_1", "spr_col_7_2");
}

// The greeting comes once; the hand-over itself runs at every load.
void rm_witchhouse::Open() {
  if (steps_.Done(kFirstEntry)) return;
  steps_.SetDone(kFirstEntry);
  if (CmnHub* cmn = Cmn(plat_)) {
    cmn->ShowDlgBbt(kOpenCaption, kNarrator);
    cmn->PlayAudio("voc", kVoice);
  }
  if (interface_impl* panels = ctx::Panels(plat_)) panels->ShowGlobalTask();
}

// ---- drops that wait -----------------------------------------------------------------------

void rm_witchhouse::use_magicfertilizer() {
  const StorySteps::Row* row = steps_.FindRow("use_magicfertilizer");
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this] {
    CmnHub* cmn = Cmn(plat_);
    // The fertilizer goes into the scooped cauldron only.
    if (!steps_.Done("use_swanbowl")) {
      if (cmn) cmn->WrongApply();
      return;
    }
    steps_.PlayStep("use_magicfertilizer");
  });
}

void rm_witchhouse::use_petal() {
  const StorySteps::Row* row = steps_.FindRow("use_petal");
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz},
                [this, sound = row->sound.value_or(""), seq = row->sequence] {
                  CmnHub* cmn = Cmn(plat_);
                  if (!cmn) return;
                  if (!cmn->CheckMultiObject(kPetals, kPetalCount)) {
                    cmn->WrongApply();
                    return;
                  }
                  StorySteps::Play play = [steps = steps_, seq, pp = &plat_](StorySteps::Part done) mutable {
                    steps.PlaySequence(seq, [pp, done = std::move(done)]() mutable {
                      if (auto* r = pp->modules().Get<rm_witchhouse>(kRoom)) r->SlideDoor(std::move(done));
                    });
                  };
                  steps_.RunUse("use_petal", sound, std::move(play),
                                ctx::Again<rm_witchhouse>(plat_, [](rm_witchhouse& r) { r.DoorOpened(); }));
                });
}

void rm_witchhouse::SlideDoor(StorySteps::Part done) {
  plat::Scene& s = plat_.scene();
  plat::Animator& a = plat_.anim();
  StorySteps::Part closer = [pp = &plat_, done]() {
    plat::Scene& sc = pp->scene();
    if (!sc.Exists(kDoorBack)) {
      if (done) done();
      return;
    }
    plat::Animator& an = pp->anim();
    an.Start(kDoorBack, plat::Channel::Scale, {{0, 0, {1, 1}}, {kBackMove, 0, {kBackScale, kBackScale}}});
    if (an.Start(kDoorBack, plat::Channel::Pos, {{0, 0, {0, 0}}, {kBackMove, 0, {kBackX, kBackY}}}, done) == 0 &&
        done)
      done();
  };
  if (!s.Exists(kDoor) ||
      a.Start(kDoor, plat::Channel::X, {{0, 0, {kDoorFrom}}, {kDoorSlide, 0, {kDoorTo}}}, closer) == 0)
    closer();
}

// ---- the cupboard's pairs -------------------------------------------------------------------

void rm_witchhouse::UseLock(std::string_view step) {
  const StorySteps::Row* row = steps_.FindRow(step);
  const Lock* lock = FindLock(step);
  if (!row || !lock) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz},
                [this, lock, sound = row->sound.value_or(""), seq = row->sequence] {
                  const std::string played = steps_.Done(lock->partner) ? seq + "_open" : seq;
                  StorySteps::Play play = [steps = steps_, played](StorySteps::Part done) mutable {
                    steps.PlaySequence(played, std::move(done));
                  };
                  steps_.RunUse(lock->step, sound, std::move(play));
                });
}

// After the row's own end part, live and at every load: a lock whose
// partner is in opens, else the room shows the one lock filled.
void rm_witchhouse::LockEnd(std::string_view step) {
  const Lock* lock = FindLock(step);
  if (!lock) return;
  plat::Scene& s = plat_.scene();
  if (step == "use_pearl" && s.Exists("obj_cupboard_use_shell")) {
    // With the pearl in, the shell fits anywhere along the door.
    plat::Rect r = s.GetInputRect("obj_cupboard_use_shell").value_or(plat::Rect{-30, -30, 60, 60});
    r.y = -216;
    r.h = 512;
    s.SetInputRect("obj_cupboard_use_shell", r);
  }
  if (!steps_.Done(lock->partner)) {
    steps_.Show(lock->alone);
    return;
  }
  if (lock->door) {
    for (std::string_view o : {"anm_cupboard_door", "spr_witchhouse_cupboard_closed", "spr_witchhouse_cupboard_pearl",
                               "spr_witchhouse_cupboard_shell"})
      steps_.Delete(o);
    for (std::string_view o : {"spr_cupboard_swanbowl", "spr_cupboard_copperfeather1", "spr_cupboard_applecutter",
                               "obj_cupboard_use_pocketwatch", "obj_cupboard_use_pincenez", "obj_cupboard_paper_bbt"})
      steps_.Input(o);
    steps_.Show("obj_witchhouse_cupboard_open");
    return;
  }
  steps_.Show("anm_cupboard_amuletknot");
  if (s.Exists("anm_cupboard_amuletknot")) s.Set("anm_cupboard_amuletknot", plat::Prop::Frame, 54);
  steps_.Input("spr_cupboard_amuletknot");
  steps_.Show("spr_witchhouse_cupboard_paw");
}

// ---- the table ------------------------------------------------------------------------------

void rm_witchhouse::IngredientIn() {
  if (table_view::IngredientsIn(plat_)) table_.Start();
}

void rm_witchhouse::DoorOpened() { door_.Start(); }

// ---- touches --------------------------------------------------------------------------------

void rm_witchhouse::touch_cupboard_door(int num) {
  const Touch& t = kCupboardDoor[Pick(num)];
  steps_.Touch(t.caption, t.sound, t.anim);
}

void rm_witchhouse::touch_rabbit(int num) {
  const Touch& t = kRabbit[Pick(num)];
  steps_.Touch(t.caption, t.sound, t.anim);
}

// The sound comes before the caption here, and the cauldron goes back to
// its resting look when the track ends.
void rm_witchhouse::touch_bowler(int num) {
  const BowlerTouch& t = kBowlerTouch[Pick(num)];
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  steps_.Lock(true);
  steps_.Sound(kBowlerSound);
  cmn->ShowBbt(t.caption);
  StorySteps::Part rest = [steps = steps_, pp = &plat_, frame = t.rest_frame]() mutable {
    plat::Scene& s = pp->scene();
    if (s.Exists(kBowler)) {
      pp->anim().Stop(kBowler, plat::Channel::Frame);
      s.Set(kBowler, plat::Prop::Frame, frame);
    }
    steps.Lock(false);
  };
  if (!plat_.scene().Exists(kBowler) || plat_.anim().PlayClip(kBowler, t.track, rest) == 0) rest();
}

std::vector<std::string> rm_witchhouse::ViewState() const {
  std::vector<std::string> out = table_.ViewState();
  for (std::string& line : door_.ViewState()) out.push_back(std::move(line));
  return out;
}

}  // namespace game
