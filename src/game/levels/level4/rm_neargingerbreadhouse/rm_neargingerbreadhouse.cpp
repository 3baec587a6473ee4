// Before the gingerbread house: the first entry, the bush's waiting drops,
// the paired takes, the touches and the rift's gate picture.
#include "game/levels/level4/rm_neargingerbreadhouse/rm_neargingerbreadhouse.h"

#include <array>
#include <string>

#include "game/levels/common/common_impl.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace game {

namespace {

using ctx::Cmn;

constexpr std::string_view kBush = "anm_spikedbush_bush";
constexpr std::string_view kBushAction = "anm_spikedbush_bush_action";

// The bush's drops wait: the duster for the pegs, the pyramid for both.
struct Waits {
  std::string_view step;
  std::array<std::string_view, 2> needs;
};
constexpr std::array<Waits, 2> kWaits = {{
    {"use_duster", {"use_pegs", ""}},
    {"use_pyramid", {"use_pegs", "use_duster"}},
}};

}  // namespace

rm_neargingerbreadhouse::rm_neargingerbreadhouse(plat::Platform& p) : RoomModule(p), steps_(p, std::string(kRoom)) {
  Bind("use_duster", &rm_neargingerbreadhouse::use_duster);
  Bind("use_pyramid", &rm_neargingerbreadhouse::use_pyramid);
  Bind("get_fullwateringcan", &rm_neargingerbreadhouse::get_fullwateringcan);
  Bind("get_gargoylecuffs", &rm_neargingerbreadhouse::get_gargoylecuffs);
  Bind("touch_bush", &rm_neargingerbreadhouse::touch_bush);
  Bind("touch_well_rope", &rm_neargingerbreadhouse::touch_well_rope);
}

void rm_neargingerbreadhouse::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  steps_.Load(kPath);
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });
}

void rm_neargingerbreadhouse::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv(kEnv);
  cmn->PlayAudio("env", kEnv);
  // Input stays locked through the fade-in until the video starts.
  if (!steps_.Done(kFirstEntry)) steps_.Lock(true);
  if (cmn->IsCollectableAvailible(kCollectable)) steps_.Morph("spr_col_11_1", "spr_col_11_2");
}

void rm_neargingerbreadhouse::Open() {
  steps_.OpenFirstWithVideo(kFirstEntry, {.video = kVideo, .caption = kFirstCaption, .env = kEnv, .music = kVideoMusic});
}

void rm_neargingerbreadhouse::UseAfter(std::string_view step) {
  const StorySteps::Row* row = steps_.FindRow(step);
  const Waits* waits = nullptr;
  for (const Waits& w : kWaits)
    if (w.step == step) waits = &w;
  if (!row || !waits) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this, waits] {
    for (std::string_view need : waits->needs)
      if (!need.empty() && !steps_.Done(need)) {
        if (CmnHub* cmn = Cmn(plat_)) cmn->WrongApply();
        return;
      }
    steps_.PlayStep(waits->step);
  });
}

// Both items fly from the close-up; the second is marked and its parts run
// right after the first's, so the close-up closes once both are in the bar.
void rm_neargingerbreadhouse::TakeAlong(std::string_view step, std::string_view along) {
  steps_.PlayStep(step, ctx::Again<rm_neargingerbreadhouse>(plat_, [along](rm_neargingerbreadhouse& r) {
                    if (!r.steps_.Done(along)) r.steps_.Take(along, false);
                  }));
}

void rm_neargingerbreadhouse::touch_bush(int num) {
  const bool pegs = steps_.Done("use_pegs");
  steps_.SwapTouch(num == 1 ? "obj_spikedbush_use_pegs" : "obj_spikedbush_use_duster",
            "assets/levels/level2/rm_forestthicket/audio/aud_xx_clk_rustle", kBush, pegs ? "func_anm_with_stakes" : "play",
            kBushAction, pegs ? "func_clk_bush_with_stakes" : "func_clk_bush");
}

void rm_neargingerbreadhouse::touch_well_rope() {
  steps_.SwapTouch("obj_well_use_bucket", "assets/levels/level4/rm_neargingerbreadhouse/audio/aud_xx_clk_rope",
            "anm_well_rope", "play", "anm_well_rope_touch", "play");
}

}  // namespace game
