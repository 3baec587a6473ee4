// Inside Sophia's house.
#include "game/levels/level4/rm_insophiashouse/rm_insophiashouse.h"

#include <string>

#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "platform/platform.h"

namespace game {

namespace {

using ctx::Cmn;

}  // namespace

rm_insophiashouse::rm_insophiashouse(plat::Platform& p)
    : RoomModule(p), steps_(p, std::string(kRoom)), chest_(p), fireplace_(p) {
  Bind("ViewState", &rm_insophiashouse::ViewState);
  chest_.BindTo([this](const std::string& name, auto fn) { Bind(name, &chest_, fn); });
  fireplace_.BindTo([this](const std::string& name, auto fn) { Bind(name, &fireplace_, fn); });
}

void rm_insophiashouse::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  InitSubroom();
  chest_.Init_Lvl4chest();
  fireplace_.Init_Abovefireplace();
  steps_.Load(kPath);
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });
}

void rm_insophiashouse::InitSubroom() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  CloseUp& fire = sr->Define(kFireplace);
  fire.PreOpen = ctx::Again<rm_insophiashouse>(plat_, [](rm_insophiashouse& r) { r.fireplace_.DrawScene(); });
  fire.Open = ctx::Again<rm_insophiashouse>(plat_, [](rm_insophiashouse& r) { r.fireplace_.Opened(); });
  fire.PreClose = ctx::Again<rm_insophiashouse>(plat_, [](rm_insophiashouse& r) { r.fireplace_.Closing(); });
  CloseUp& chest = sr->Define(kChest);
  chest.PreOpen = ctx::Again<rm_insophiashouse>(plat_, [](rm_insophiashouse& r) { r.chest_.DrawScene(); });
  chest.Open = ctx::Again<rm_insophiashouse>(plat_, [](rm_insophiashouse& r) { r.chest_.Opened(); });
  chest.PreClose = ctx::Again<rm_insophiashouse>(plat_, [](rm_insophiashouse& r) { r.chest_.Closing(); });
}

void rm_insophiashouse::Load() {
  chest_.Load();
  fireplace_.Load();
}

std::vector<std::string> rm_insophiashouse::ViewState() {
  auto* shell = plat_.modules().Get<common>("common");
  if (!shell) return {};
  if (shell->GetCurrentSubRoom() == kChest) return chest_.ViewState();
  if (shell->GetCurrentSubRoom() == kFireplace) return fireplace_.ViewState();
  return {};
}

void rm_insophiashouse::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv(kEnv);
  cmn->PlayAudio("env", kEnv);
}

void rm_insophiashouse::Open() {}

}  // namespace game
