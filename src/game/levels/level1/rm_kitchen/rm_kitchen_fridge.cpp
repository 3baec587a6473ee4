// The fridge door's ice: the hair dryer follows the cursor inside its box,
// and every piece its air stream covers loses strength a tick at a time.
// The state {melted flags, strengths} is `state` of "win_fridgedoor" in the
// type in use, looked up at every use.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "game/levels/common/count_words.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level1/rm_kitchen/rm_kitchen.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/touch.h"
#include "platform/trace.h"

namespace game {

namespace {

using plat::Value;
using ctx::Cmn;

constexpr std::string_view kEnv = "assets/levels/common/audio/aud_kitchen_env";
constexpr std::string_view kDryerEnv = "assets/levels/common/audio/aud_hairdryer_env";
constexpr std::string_view kDoor = "anm_fridgedoor_door_open";
constexpr std::string_view kGate = "gzz_kitchen_fridgedoor";

// Object names count pieces from 1, the saved arrays from 0, so loops over `i` index the state
// with `i - 1`.
std::string Piece(int i) { return "spr_fridgedoor_ice_" + std::to_string(i); }
std::string PieceHint(int i) { return "obj_fridgedoor_ice_" + std::to_string(i) + "_hint"; }

// Two rows of four numbers.
bool IsState(const Value& v) {
  // The shape is checked in full here because IceState and CheckHit index rows and read numbers
  // without checks of their own. One bad entry rejects the whole state.
  if (!v.is_array() || v.size() != 2) return false;
  for (const Value& row : v) {
    if (!row.is_array() || row.size() != rm_kitchen::kPieces) return false;
    for (const Value& x : row)
      if (!x.is_number()) return false;
  }
  return true;
}

// Hair dryer applied, door not open yet.
bool Playable(const StorySteps& s) { return s.Done("use_hairdryer") && !s.Done(rm_kitchen::kFridgeRecord); }

}  // namespace

void rm_kitchen::Init_Fridge() {
  // The hint starts at piece 1. CheckWin moves it to the lowest piece still frozen, also when the
  // close-up opens on a saved, half-melted door.
  steps_.Hint(kFridgeRecord, {.type = "use",
                              .use_place = PieceHint(1),
                              .inv_obj = std::string(kAir),
                              .room = std::string(kRoom),
                              .zz = std::string(kFridge),
                              .zz_gate = std::string(kGate)});
  // The door open: the fridge with its fog and the way in; again at every load.
  steps_.On(
      kFridgeRecord,
      [self = steps_]() mutable {
        if (!self.Done(kFridgeRecord)) return;  // a started puzzle is queued too
        self.Show("gho_kitchen_infridge", true);
        self.Show("spr_kitchen_fridge_open");
        self.Show("fx_kitchen_p_fog");
        self.Delete(kGate);
        self.Delete("spr_kitchen_ice");
        self.Delete("fx_kitchen_p_ice");
      },
      true);
}

// Overwrites the whole state: four zero flags, then four strengths of 2. At 0.01 a tick a piece
// needs about 200 ticks under the air.
void rm_kitchen::StartConditions() {
  Value& r = progress::RecordInUse(plat_, kFridgeRecord);
  r["state"] = Value::array({Value::array({0, 0, 0, 0}), Value::array({kStartStrength, kStartStrength,
                                                                       kStartStrength, kStartStrength})});
}

// The pointer leads into the record itself, so what CheckHit writes through it changes the saved
// state directly. Null means no record, no `state`, or one of the wrong shape.
plat::Value* rm_kitchen::FridgeState() {
  if (!progress::FindInUse(plat_, kFridgeRecord)) return nullptr;
  Value& r = progress::RecordInUse(plat_, kFridgeRecord);
  if (!r.is_object() || !r.contains("state")) return nullptr;
  Value& v = r["state"];
  return IsState(v) ? &v : nullptr;
}

// A copy for reading. Without a usable state every piece counts as frozen at full strength, so a
// missing record can never look like a win.
rm_kitchen::Ice rm_kitchen::IceState() {
  Ice ice;
  ice.strength.fill(kStartStrength);
  if (const Value* v = FridgeState())
    for (int i = 0; i < kPieces; ++i) {
      ice.melted[static_cast<std::size_t>(i)] = (*v)[0][i].get<double>() >= 1 ? 1 : 0;
      ice.strength[static_cast<std::size_t>(i)] = (*v)[1][i].get<double>();
    }
  return ice;
}

// With the close-up at x 400, a cursor at 500.7 gives 500 - 400 = 100; one at 700 gives 300, which
// is held at 208.
std::array<double, 2> rm_kitchen::DryerAt(double cx, double cy, double zx, double zy) {
  return {std::clamp(std::floor(cx) - zx, kMinX, kMaxX), std::clamp(std::floor(cy) - zy, kMinY, kMaxY)};
}

void rm_kitchen::DrawScene() {
  const Ice ice = IceState();
  plat::Scene& s = plat_.scene();
  for (int i = 1; i <= kPieces; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    // Strength runs from 2 down to 0 and alpha from 1 to 0, hence the half: strength 0.5 draws at
    // 0.25. A melted piece is set to 0 whatever its strength says.
    s.Set(Piece(i), plat::Prop::Alpha, ice.melted[k] ? 0 : ice.strength[k] / 2);
  }
  DragHairdrier();
}

// Each call does one tick and starts the timer for the next with the same `uncheck`. If the hair
// dryer or the close-up is gone it returns before that, which ends the loop. use_hairdryer starts
// it with true and calls it with false once its step ends.
void rm_kitchen::DragHairdrier(bool uncheck) {
  plat::Scene& s = plat_.scene();
  if (!s.Exists(kDryer) || !s.Exists(kFridge)) return;
  const plat::Point at = plat_.touch().CorrectedPointer();
  const auto [x, y] = DryerAt(at.x, at.y, s.Get(kFridge, plat::Prop::X), s.Get(kFridge, plat::Prop::Y));
  // The melt sees the hair dryer where the last tick put it.
  const bool won = !uncheck && CheckHit();
  s.SetPos(kDryer, x, y);
  // CheckWin has stopped the timer by now; starting it again would keep the hair dryer following
  // the cursor while it fades.
  if (won) return;
  s.TimerStart(kTimer, kTick, ctx::Again<rm_kitchen>(plat_, [uncheck](rm_kitchen& k) { k.DragHairdrier(uncheck); }));
}

bool rm_kitchen::CheckHit() {
  Value* v = FridgeState();
  if (!v) return false;
  plat::Scene& s = plat_.scene();
  bool melted = false;
  for (int i = 1; i <= kPieces; ++i) {
    const int c = i - 1;
    // A melted piece is passed over, so it loses no more strength and cannot report a second melt.
    if ((*v)[0][c].get<double>() >= 1) continue;
    if (!plat_.input().Overlap(Piece(i), kAir)) continue;
    // The loss is per tick, not per second, so melting speed follows the frame rate: 200 ticks
    // take a little over 3 seconds at 60 frames a second.
    const double strength = (*v)[1][c].get<double>() - kStep;
    (*v)[1][c] = strength;
    if (strength >= 0) s.Set(Piece(i), plat::Prop::Alpha, strength / 2);
    if (strength <= 0) {
      (*v)[0][c] = 1;
      melted = true;
    }
  }
  // Two pieces gone in one tick start one win.
  return melted && CheckWin();
}

// Either aims the hint at the first frozen piece or starts the win; with 1 and 3 melted the hint
// goes to 2. True means the win has started.
bool rm_kitchen::CheckWin() {
  const Ice ice = IceState();
  int first = 0;
  for (int i = 1; i <= kPieces && first == 0; ++i)
    if (!ice.melted[static_cast<std::size_t>(i - 1)]) first = i;
  if (first != 0) {
    if (Hubs* h = HubsOf(plat_)) {
      auto it = h->game.hint.find(std::string(kFridgeRecord));
      if (it != h->game.hint.end()) it->second.use_place = PieceHint(first);
    }
    return false;
  }
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return false;
  // Input stays locked through the door's animation; WinEnd unlocks it.
  cmn->Lock(1);
  cmn->StopAllEnv(kEnv);
  cmn->PlayAudio("env", kEnv);
  steps_.Sound("assets/levels/level1/rm_kitchen/audio/aud_opn_refrigerator");
  plat_.scene().TimerStop(kTimer);
  steps_.Fade(kDryer, 1, 0, 0.3);
  plat_.scene().Set(kDoor, plat::Prop::Alpha, 1);
  steps_.PlayAnim(kDoor, ctx::Again<rm_kitchen>(plat_, [](rm_kitchen& k) { k.WinEnd(); }));
  return true;
}

void rm_kitchen::WinEnd() {
  if (CmnHub* cmn = Cmn(plat_)) cmn->Lock(0);
  // Done must be set before the call, because the part registered in Init_Fridge returns at once
  // while the step is not done.
  steps_.SetDone(kFridgeRecord);
  steps_.Call(kFridgeRecord);
  if (auto* shell = plat_.modules().Get<common>("common")) shell->CloseSubRoom();
}

// ---- the close-up's operations ---------------------------------------------------------

void rm_kitchen::FridgePreOpen() {
  if (!Playable(steps_)) return;
  if (CmnHub* cmn = Cmn(plat_)) cmn->PlayAudio("env", kDryerEnv);
  DrawScene();
}

void rm_kitchen::FridgeOpen() {
  // Done is set only after the door's animation. If the game stopped during it, all flags are
  // saved as melted and CheckHit finds nothing left to melt, so the win has to start from here.
  if (!steps_.Done(kFridgeRecord)) CheckWin();
}

void rm_kitchen::FridgePreClose() {
  if (!Playable(steps_)) return;
  // The loop checks only that its objects exist, so leaving the close-up has to stop it.
  plat_.scene().TimerStop(kTimer);
  if (CmnHub* cmn = Cmn(plat_)) {
    cmn->StopAllEnv(kEnv);
    cmn->PlayAudio("env", kEnv);
  }
}

// ---- the view ----------------------------------------------------------------------------

std::vector<std::string> rm_kitchen::ViewState() {
  std::vector<std::string> out;
  const Hubs* h = HubsOf(plat_);
  if (!h || h->cmn.current_zz != kFridge) return out;  // told while the door is looked at
  if (steps_.Done(kFridgeRecord)) {
    out.push_back("ice: melted, the door open");
    return out;
  }
  if (!steps_.Done("use_hairdryer")) {
    out.push_back("ice: frozen, no hair dryer yet");
    return out;
  }
  const Ice ice = IceState();
  plat::Scene& s = plat_.scene();
  char buf[160];
  for (int i = 1; i <= kPieces; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    if (ice.melted[k]) {
      std::snprintf(buf, sizeof buf, "ice %d: melted", i);
    } else {
      const plat::Point c = s.ToField(Piece(i));
      // Part of a tick counts as a whole one: 0.015 left is 2 ticks. The small subtraction keeps
      // rounding noise from turning an exact 150 into 151.
      const int ticks = static_cast<int>(std::ceil(ice.strength[k] / kStep - 1e-6));
      std::snprintf(buf, sizeof buf, "ice %d: strength %.2f (%s to go), at %.0f,%.0f", i, ice.strength[k],
                    CountOf(ticks, "tick", "ticks").c_str(), c.x, c.y);
    }
    out.emplace_back(buf);
  }
  // The pieces are reported through ToField, the hair dryer by its own X and Y, the values
  // DragHairdrier sets.
  std::snprintf(buf, sizeof buf, "hair dryer: at %.0f,%.0f in the door's view", s.Get(kDryer, plat::Prop::X),
                s.Get(kDryer, plat::Prop::Y));
  out.emplace_back(buf);
  return out;
}

}  // namespace game
