// The street itself: its entries, the face part's star and the hut's win.
#include "game/levels/level3/rm_street/rm_street.h"

#include <string>

#include "game/levels/common/common_impl.h"
#include "game/levels/level3/town.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"
#include "platform/platform.h"

namespace game {

namespace {

using ctx::Cmn;

constexpr std::string_view kFaceStar = "inv_themisbrokenface_star_light";

}  // namespace

rm_street::rm_street(plat::Platform& p) : RoomModule(p), steps_(p, std::string(kRoom)) {}

void rm_street::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  steps_.Load(kPath);
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });
  // The face is one item in two pieces: its star comes on with the second,
  // whichever that is.
  for (std::string_view piece : {"get_facepart1", "get_facepart2"})
    steps_.On(
        piece,
        [pp = &plat_, self = steps_] {
          if (!self.Done("get_facepart1") || !self.Done("get_facepart2")) return;
          pp->modules().Call("common_impl", "StarLightOn", plat::Value::array({std::string(kFaceStar)}));
        },
        false);
  // The hut's list found is the street's one task, and it opens the way on.
  town::CountsTask(plat_, steps_, kHutWin);
  town::OpensWay(plat_, steps_, kHutWin, kWayOn, {"gho_street_fishermans", "obj_street_way_bbt"});
}

void rm_street::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv(kEnv);
  cmn->PlayAudio("env", kEnv);
  if (cmn->IsCollectableAvailible(kCollectable)) steps_.Morph("spr_col_8_1", "spr_col_8_2");
}

void rm_street::Open() { town::FirstEntry(plat_, steps_, kFirstEntry, "street_open", kDiaryPage); }

}  // namespace game
