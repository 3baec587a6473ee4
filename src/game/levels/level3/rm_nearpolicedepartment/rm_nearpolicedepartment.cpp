// The place before the police station itself: its entries and the scroll's
// two tasks, the second of which opens the station door.
#include "game/levels/level3/rm_nearpolicedepartment/rm_nearpolicedepartment.h"

#include <string>

#include "game/levels/common/common_impl.h"
#include "game/levels/level3/town.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"
#include "platform/platform.h"

namespace game {

rm_nearpolicedepartment::rm_nearpolicedepartment(plat::Platform& p) : RoomModule(p), steps_(p, std::string(kRoom)) {}

void rm_nearpolicedepartment::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  steps_.Load(kPath);
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });
  // The scroll solved and its page taken are the room's two tasks; with the
  // page the scroll has nothing left and the station opens.
  town::CountsTask(plat_, steps_, kScrollWin);
  town::CountsTask(plat_, steps_, kPage);
  town::OpensWay(plat_, steps_, kPage, kStationDoor,
                 {"gmg_nearpolicedepartment_onscroll", "obj_nearpolicedepartment_door_bbt"},
                 {"spr_nearpolicedepartment_door_open"});
}

void rm_nearpolicedepartment::PreOpen() {
  if (CmnHub* cmn = ctx::Cmn(plat_)) {
    cmn->StopAllEnv(kEnv);
    cmn->PlayAudio("env", kEnv);
  }
}

void rm_nearpolicedepartment::Open() { town::FirstEntry(plat_, steps_, kFirstEntry, "nearpolicedepartment_open"); }

}  // namespace game
