// The bedroom itself: its close-ups, the takes that close them, the touches
// that compute and the view into the wardrobe.
#include "game/levels/level1/rm_bedroom/rm_bedroom.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "game/levels/common/common_impl.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "platform/anim.h"
#include "platform/platform.h"

namespace game {

namespace {

using plat::Value;
using ctx::Cmn;

constexpr std::string_view kAudio = "assets/levels/level1/rm_bedroom/audio/";
constexpr std::string_view kEnv = "assets/levels/common/audio/aud_bedroom_env";
constexpr std::string_view kPlant = "anm_bedroom_plant";
constexpr std::string_view kPlantTouch = "anm_bedroom_plant_touch";

std::string Audio(std::string_view name) { return std::string(kAudio) + std::string(name); }

// The op bindings, the gate's removal and the closing of the close-up all read this list, so a
// take added here changes all three at once.
const std::vector<std::string>& BedTakes() {
  static const std::vector<std::string> t = {"get_crystalshoetip", "get_diary"};
  return t;
}
const std::vector<std::string>& MapTakes() {
  static const std::vector<std::string> t = {"get_crystalshoeheel", "get_crystaltie", "get_evilqueenfigurine",
                                             "get_huntsmanfigurine", "get_cabinethandle"};
  return t;
}

// An empty list counts as done.
bool AllDone(const StorySteps& s, const std::vector<std::string>& steps) {
  for (const std::string& x : steps)
    if (!s.Done(x)) return false;
  return true;
}

}  // namespace

rm_bedroom::rm_bedroom(plat::Platform& p) : RoomModule(p), steps_(p, std::string(kRoom)) { RegisterOps(); }

void rm_bedroom::RegisterOps() {
  // The loop walks pointers to the two static lists, and each op holds its own copy of the step's
  // name.
  for (const auto* group : {&BedTakes(), &MapTakes()})
    for (const std::string& step : *group) Bind(step, [this, step] { get_take(step); });
  Bind("touch_map", &rm_bedroom::touch_map);
  Bind("touch_plant", &rm_bedroom::touch_plant);
  Bind("ViewState", &rm_bedroom::ViewState);
  Bind("zz_wallmap.FocusFigurine", &rm_bedroom::FocusFigurine);
  Bind("zz_wallmap.ChooseFigurine", &rm_bedroom::ChooseFigurine);
  Bind("zz_wallmap.Reset", &rm_bedroom::Reset);
  Bind("zz_wallmap.Skip", &rm_bedroom::Skip);
}

// The close-ups have to be defined before Init_Wallmap, which looks the wall map up by name to
// hang the puzzle's buttons on it.
void rm_bedroom::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  DefineCloseUps();
  Init_Wallmap();
  InitSteps();
}

// The rows are loaded first, because LiveSteps and the subscriptions below build on them.
void rm_bedroom::InitSteps() {
  steps_.Load(kPath);
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });
  // A close-up's gate goes with the last of its takes, whichever that was.
  auto gate_when = [this](const std::vector<std::string>& all, std::string gate) {
    // Each take of a group gets the same check, so the order of taking does not matter. With the
    // diary taken first the shoe tip is still open and the gate stays; taking the tip then finds
    // both done and deletes it.
    for (const std::string& step : all)
      steps_.On(
          step,
          [self = steps_, all, gate]() {
            // The lambda is not mutable, so its captured handle is const; Delete is called on a
            // temporary copy of it.
            if (AllDone(self, all)) StorySteps(self).Delete(gate);
          },
          true);
  };
  gate_when(BedTakes(), "gzz_bedroom_bed");
  gate_when(MapTakes(), "gzz_bedroom_wallmap");
}

void rm_bedroom::DefineCloseUps() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  CloseUp& map = sr->Define(kWallmap);
  map.PreOpen = [this] { WallmapPreOpen(); };
  map.Open = [this] { WallmapOpen(); };
  map.PreClose = [this] { WallmapPreClose(); };
}

void rm_bedroom::Load() { LoadWallmap(); }

void rm_bedroom::PreOpen() {
  if (CmnHub* cmn = Cmn(plat_)) {
    cmn->StopAllEnv(kEnv);
    cmn->PlayAudio("env", kEnv);
  }
  WardrobeView();
}

// The wardrobe's last stage leaves only the purse in its open box.
void rm_bedroom::WardrobeView() {
  if (steps_.Done("win_inwardrobe")) return;
  // Read from the story's table "std", whatever table is in use.
  const Value* record = progress::Find(plat_, "std", "win_inwardrobe");
  // A missing record or an unreadable stage, which reads as 0, leaves the wardrobe's view as it
  // is.
  if (!record || plat::ToInt(plat::At(plat::Member(*record, "stage"), 0), 0) != 13) return;
  steps_.Show("spr_bedroom_ho_box_open");
  steps_.Delete("spr_bedroom_ho_objects");
  steps_.Delete("spr_bedroom_ho_box_closed");
}

void rm_bedroom::Open() { steps_.OpenFirst("opn_bedroom", "bedroom_open"); }

void rm_bedroom::get_take(std::string_view step) {
  // The step is played before the check, which counts on finding it marked as done.
  steps_.PlayStep(step);
  for (const auto* group : {&BedTakes(), &MapTakes()}) {
    bool in = false;
    for (const std::string& s : *group) in = in || s == step;
    // Only the group that holds this step may close the close-up. Without the membership test, a
    // finished wall map would make the first take of the bed close the bed with one item still in
    // it.
    if (in && AllDone(steps_, *group))
      if (auto* shell = plat_.modules().Get<common>("common")) shell->CloseSubRoom();
  }
}

// ---- the touches ------------------------------------------------------------------------

void rm_bedroom::touch_map(int num) {
  if (CmnHub* cmn = Cmn(plat_)) cmn->ShowBbt(num == 1 ? "obj_wallmap_use_mappart" : "obj_wallmap_use_easternprincess");
  // The lock is held until the right half's shake ends; its callback is the one place that
  // releases it.
  steps_.Lock(true);
  steps_.Sound(Audio("aud_xx_map"));
  plat::Animator& an = plat_.anim();
  // Moves out by d in 0.2 s and back in another 0.2 s: the left half goes from -101 to -103 and
  // returns to -101.
  auto shake = [](double x, double d) {
    return std::vector<plat::Key>{{0, 0, {x}}, {0.2, 0, {x + d}}, {0.4, 0, {x}}};
  };
  // The halves stand at fixed places until the win opens them.
  an.Start("spr_wallmap_map_left", plat::Channel::X, shake(-101, -2));
  // The figures are found by place, not by number, since they may have been swapped. In the start
  // state place 1 holds figure 5, so that sprite moves from -242 to -244. Places 1 to 3 move with
  // the left half, 4 to 6 with the right one.
  for (int i = 1; i <= 6; ++i) {
    const std::string fig = "spr_wallmap_figure_" + std::to_string(WallmapState()[static_cast<std::size_t>(i - 1)]);
    const double x = kFigPos[static_cast<std::size_t>(i - 1)].x;
    an.Start(fig, plat::Channel::X, shake(x, i <= 3 ? -2 : 2));
  }
  an.Start("spr_wallmap_map_right", plat::Channel::X, shake(120, 2),
           ctx::Again<rm_bedroom>(plat_, [](rm_bedroom& r) { r.steps_.Lock(false); }));
}

void rm_bedroom::touch_plant() {
  steps_.Lock(true);
  steps_.Sound("assets/levels/common/audio/aud_xx_leaves");
  plat::Scene& s = plat_.scene();
  // The idle animation is stopped and made transparent before the touch animation shows in its
  // place; the callback hides that one again, restarts the idle and releases the lock.
  plat_.anim().Stop(kPlant, plat::Channel::Frame);
  s.Set(kPlant, plat::Prop::Alpha, 0);
  s.Set(kPlantTouch, plat::Prop::Alpha, 1);
  steps_.PlayAnim(kPlantTouch, ctx::Again<rm_bedroom>(plat_, [](rm_bedroom& r) {
    r.steps_.Lock(false);
    r.plat_.scene().Set(kPlantTouch, plat::Prop::Alpha, 0);
    r.steps_.PlayAnim(kPlant);
  }));
}

}  // namespace game
