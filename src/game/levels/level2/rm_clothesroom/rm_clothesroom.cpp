#include "game/levels/level2/rm_clothesroom/rm_clothesroom.h"

#include <string>
#include <utility>

#include "game/levels/common/common_impl.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/trace.h"
#include "platform/value.h"

namespace game {

namespace {

using ctx::Cmn;
using Part = StorySteps::Part;

constexpr std::string_view kPlate1 = "use_number1";
constexpr std::string_view kPlate3 = "use_number3";
constexpr std::string_view kPlateArea = "obj_cabinet_use_number1";
constexpr std::string_view kDoorClick = "obj_cabinet_clk_opencabinet";
constexpr std::string_view kNumbers = "obj_cabinet_numbers";
constexpr std::string_view kLampTouch = "anm_cabinetwithdrawers_lamp_touch";
constexpr std::string_view kLampOn = "anm_cabinetwithdrawers_lamp_on";
// The lamp-on animation's last frame: the lamp burning.
constexpr double kLampOnLit = 24;

}  // namespace

const std::vector<std::string_view>& rm_clothesroom::LampParts() {
  static const std::vector<std::string_view> parts = {"use_bulb", "use_bluecable", "use_switch", "use_redwire"};
  return parts;
}

rm_clothesroom::rm_clothesroom(plat::Platform& p) : RoomModule(p), steps_(p, std::string(kRoom)) { RegisterOps(); }

void rm_clothesroom::RegisterOps() {
  for (std::string_view part : LampParts())
    Bind(std::string(part), [this, step = std::string(part)] { use_lamp_part(step); });
  Bind("use_crabamulet", &rm_clothesroom::use_crabamulet);
  Bind("use_mermaidfigurine", &rm_clothesroom::use_mermaidfigurine);
  Bind("get_sharphairpin", &rm_clothesroom::get_sharphairpin);
  Bind("touch_cabinet_doors", &rm_clothesroom::touch_cabinet_doors);
  Bind("touch_lamp", &rm_clothesroom::touch_lamp);
  Bind("show_note", &rm_clothesroom::show_note);
  Bind("hide_note", &rm_clothesroom::hide_note);
}

void rm_clothesroom::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  InitSubroom();
  InitSteps();
}

void rm_clothesroom::InitSubroom() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  // A note left open goes with the cabinet at once, without its fade.
  CloseUp& cabinet = sr->Define(kCabinet);
  cabinet.Close = [this] {
    if (CmnHub* cmn = Cmn(plat_)) cmn->HideNote(0);
  };
}

void rm_clothesroom::InitSteps() {
  steps_.Load(kPath);
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });

  // The plates share one area: the second takes it away and brings the
  // doors' click object. The tests read only the flags, so a load agrees.
  for (std::string_view plate : {kPlate1, kPlate3}) {
    const std::string s(plate);
    const std::string other(plate == kPlate1 ? kPlate3 : kPlate1);
    steps_.On(s + "_beg", ctx::Again<rm_clothesroom>(plat_, [other](rm_clothesroom& r) {
                if (r.steps_.Done(other)) r.PlatesBeg();
              }),
              true);
    steps_.On(s + "_end", ctx::Again<rm_clothesroom>(plat_, [](rm_clothesroom& r) { r.PlatesEnd(); }), true);
    steps_.On(s, ctx::Again<rm_clothesroom>(plat_, [](rm_clothesroom& r) {
                if (r.steps_.Done(kPlate1) && r.steps_.Done(kPlate3)) r.PlatesBeg();
                r.PlatesEnd();
              }),
              true);
  }

  // The lamp's parts share one area too: the fourth takes it away and
  // lights the lamp over the medical scene's gate.
  for (std::string_view part : LampParts()) {
    const std::string s(part);
    steps_.On(s + "_beg", ctx::Again<rm_clothesroom>(plat_, [s](rm_clothesroom& r) {
                if (r.LampDone(s)) r.LampBeg();
              }),
              true);
    steps_.On(s + "_end", ctx::Again<rm_clothesroom>(plat_, [](rm_clothesroom& r) {
                if (r.LampDone()) r.LampLit();
              }),
              true);
    steps_.On(s, ctx::Again<rm_clothesroom>(plat_, [](rm_clothesroom& r) {
                if (!r.LampDone()) return;
                r.LampBeg();
                r.LampLit();
              }),
              true);
  }
}

// ---- entries -------------------------------------------------------------------------------

void rm_clothesroom::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv(kEnv);
  cmn->PlayAudio("env", kEnv);
  // The medical scene's second stage has opened its box.
  if (steps_.Done(kMedical)) return;
  const plat::Value* record = progress::Find(plat_, "std", kMedical);
  if (record && plat::ToInt(plat::At(plat::Member(*record, "stage"), 0), 0) > 1) steps_.Show("spr_clothesroom_ho_box_open");
}

void rm_clothesroom::Open() { steps_.OpenFirst("opn_clothesroom", "clothesroom_open"); }

// ---- the cabinet ---------------------------------------------------------------------------

void rm_clothesroom::PlatesBeg() { steps_.Delete(kPlateArea); }

void rm_clothesroom::PlatesEnd() {
  if (steps_.Done(kPlate1) && steps_.Done(kPlate3) && !steps_.Done("clk_opencabinet")) steps_.Show(kDoorClick, true);
}

void rm_clothesroom::UseAfter(std::string_view step, std::string_view after) {
  const StorySteps::Row* row = steps_.FindRow(step);
  if (!row) {
    plat_.trace().Seam("no step " + std::string(step) + " in " + std::string(kPath) + ".json");
    return;
  }
  // Before `after` the place is no place: a wrong use, even on it. Its
  // close-up's gate still opens the close-up.
  const std::string place = steps_.Done(after) ? row->place : std::string();
  steps_.DropOn({.item = row->item, .place = place, .gate = row->gate, .zz = row->zz},
                [self = steps_, name = row->name]() mutable { self.PlayStep(name); });
}

void rm_clothesroom::use_crabamulet() { UseAfter("use_crabamulet", "clk_opencabinet"); }

void rm_clothesroom::use_mermaidfigurine() { UseAfter("use_mermaidfigurine", "clk_openbag"); }

// The hairpin lies on the seashell: taking it takes the shell too.
void rm_clothesroom::get_sharphairpin() {
  steps_.PlayStep("get_sharphairpin", ctx::Again<rm_clothesroom>(plat_, [](rm_clothesroom& r) {
                    if (!r.steps_.Done("get_seashell")) r.steps_.Take("get_seashell", false);
                  }));
}

// The doors rattle and the plate frame jumps with them.
void rm_clothesroom::touch_cabinet_doors() {
  const StorySteps::Row* row = steps_.FindRow("touch_cabinet_doors");
  if (!row) return;
  // With one plate on the door, the other is the one missing.
  const bool one = steps_.Done(kPlate1) != steps_.Done(kPlate3);
  steps_.Touch(one ? "cabinet_one_number_missing" : row->caption, row->sound.value_or(""), row->anim);
  if (plat_.scene().Exists(kNumbers))
    plat_.anim().Start(kNumbers, plat::Channel::Y, {{0, 0, {0.0}}, {0.3, 0, {-1.0}}, {0.6, 0, {0.0}}});
}

// Once a part is in, the lamp no longer lacks all of them.
void rm_clothesroom::touch_lamp() {
  const StorySteps::Row* row = steps_.FindRow("touch_lamp");
  if (!row) return;
  bool begun = false;
  for (std::string_view part : LampParts()) begun = begun || steps_.Done(part);
  steps_.Touch(begun ? "cabinetwithdrawers_lamp_unfinished" : row->caption, row->sound.value_or(""), row->anim);
}

void rm_clothesroom::show_note(const std::string& note) {
  if (CmnHub* cmn = Cmn(plat_)) cmn->ShowNote(note);
}

void rm_clothesroom::hide_note() {
  if (CmnHub* cmn = Cmn(plat_)) cmn->HideNote(1);
}

// ---- the lamp ------------------------------------------------------------------------------

bool rm_clothesroom::LampDone(std::string_view except) const {
  for (std::string_view part : LampParts())
    if (part != except && !steps_.Done(part)) return false;
  return true;
}

void rm_clothesroom::LampBeg() {
  steps_.Delete(kLampArea);
  steps_.Delete(kLampTouch);
}

// Also the close-up's look: with the horseshoe still there it opens again.
void rm_clothesroom::LampLit() {
  plat::Scene& s = plat_.scene();
  steps_.Delete("spr_clothesroom_drawers_lamp");
  steps_.Show("gho_clothesroom_medical", true);
  steps_.Show("fx_clothesroom_p_lamp");
  steps_.Show("spr_clothesroom_drawers_lamp_light");
  steps_.Show("spr_cabinetwithdrawers_light");
  if (s.Exists(kLampOn)) {
    steps_.Show(kLampOn);
    s.Set(kLampOn, plat::Prop::Frame, kLampOnLit);
  }
}

void rm_clothesroom::use_lamp_part(std::string_view step) {
  const StorySteps::Row* row = steps_.FindRow(step);
  if (!row) {
    plat_.trace().Seam("no step " + std::string(step) + " in " + std::string(kPath) + ".json");
    return;
  }
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz},
                [this, name = row->name, sound = row->sound.value_or(""), seq = row->sequence] {
                  // Only the fourth part lights the lamp, still locked.
                  const bool fourth = LampDone(name);
                  steps_.RunUse(name, sound, [self = steps_, seq, fourth](Part done) mutable {
                    self.PlaySequence(seq, [self, fourth, done]() mutable {
                      if (fourth)
                        self.PlaySequence("lamp_on", done);
                      else
                        done();
                    });
                  });
                });
}

}  // namespace game
