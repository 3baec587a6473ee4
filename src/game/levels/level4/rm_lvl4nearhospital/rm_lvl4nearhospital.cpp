// The hospital grounds: the first entry, the drops that wait for an earlier
// step, the nest's takes, the crow's touch and the wrench's star.
#include "game/levels/level4/rm_lvl4nearhospital/rm_lvl4nearhospital.h"

#include <string>

#include "game/interface/int_map_impl.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level4/room_places.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"
#include "platform/platform.h"

namespace game {

namespace {

using ctx::Cmn;

constexpr std::string_view kScrews = "get_lvl4screws";
constexpr std::string_view kNeedle = "get_needle";

}  // namespace

rm_lvl4nearhospital::rm_lvl4nearhospital(plat::Platform& p) : RoomModule(p), steps_(p, std::string(kRoom)) {
  Bind("use_umbrella", &rm_lvl4nearhospital::use_umbrella);
  Bind("use_antirust", &rm_lvl4nearhospital::use_antirust);
  Bind("use_brush", &rm_lvl4nearhospital::use_brush);
  Bind("use_medicalhammer", &rm_lvl4nearhospital::use_medicalhammer);
  Bind("use_lvl4coin", &rm_lvl4nearhospital::use_lvl4coin);
  Bind("touch_nest", &rm_lvl4nearhospital::touch_nest);
  Bind("touch_nest_crow", &rm_lvl4nearhospital::touch_nest_crow);
}

void rm_lvl4nearhospital::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  steps_.Load(kPath);
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });
  RoomPlacesWaitUnder(plat_, {"zz_lvl4flowerbed", "zz_emergencycarcab", "zz_nest", "zz_staging"}, {std::string(kSign)});
  // The wrench fits the dog case only once the bolt holds it together.
  steps_.On(
      "get_wrench",
      [pp = &plat_] {
        auto* core = pp->modules().Get<common_impl>("common_impl");
        if (core && core->IsEventDone("use_lvl4bolt"))
          pp->modules().Call("common_impl", "StarLightOn", plat::Value::array({"inv_brokendogcase_star_light"}));
      },
      false);
}

void rm_lvl4nearhospital::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv(kEnv);
  cmn->PlayAudio("env", kEnv);
  ShowRoomPlaces(plat_, {std::string(kSign)}, true);
  // Input stays locked through the fade-in until the video starts.
  if (!steps_.Done(kFirstEntry)) steps_.Lock(true);
}

void rm_lvl4nearhospital::Open() {
  if (steps_.Done(kFirstEntry)) return;
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  steps_.Lock(false);
  cmn->StopAllEnv();
  // Marked before the video: a game left during it has the map changed and
  // the leaflet waiting at the next entry.
  steps_.SetDone(kFirstEntry);
  steps_.Raise(kFirstEntry, "_map");
  cmn->PlayFullscreenVideo(kVideo, ctx::Again<rm_lvl4nearhospital>(plat_, [](rm_lvl4nearhospital& r) {
                             CmnHub* c = Cmn(r.plat_);
                             if (!c) return;
                             c->ShowBbt(kFirstCaption);
                             if (interface_impl* panels = ctx::Panels(r.plat_)) panels->ShowGlobalTask();
                             r.steps_.Raise(kFirstEntry, "_loc");
                             if (auto* map = r.plat_.modules().Get<int_map_impl>("int_map_impl"))
                               map->AddDiarypage(kDiaryPage);
                             c->PlayAudio("env", kEnv);
                           }),
                           kVideoMusic);
}

void rm_lvl4nearhospital::Close() {
  if (CmnHub* cmn = Cmn(plat_)) cmn->HideNote(0);
}

void rm_lvl4nearhospital::UseAfter(std::string_view step) {
  const StorySteps::Row* row = steps_.FindRow(step);
  const Wait* wait = nullptr;
  for (const Wait& w : kWaits)
    if (w.step == step) wait = &w;
  if (!row || !wait) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this, wait] {
    if (!steps_.Done(wait->needs)) {
      if (CmnHub* cmn = Cmn(plat_)) cmn->WrongApply();
      return;
    }
    if (wait->step != "use_brush") {
      steps_.PlayStep(wait->step);
      return;
    }
    // The brush sweeps out what the crow left in the nest before its own
    // animation: each take with its own pick-up sound, after the brush's.
    const StorySteps::Row* brush = steps_.FindRow(wait->step);
    steps_.RunUse(wait->step, brush->sound.value_or(""),
                  [pp = &plat_, seq = brush->sequence](StorySteps::Part done) {
                    auto* r = pp->modules().Get<rm_lvl4nearhospital>(std::string(kRoom));
                    if (!r) return done();
                    r->TakeFromNest(true);
                    r->steps_.PlaySequence(seq, std::move(done));
                  });
  });
}

void rm_lvl4nearhospital::TakeFromNest(bool each_sound) {
  const bool any = !steps_.Done(kScrews) || !steps_.Done(kNeedle);
  if (any && !each_sound) steps_.Sound(StorySteps::kGetSound);
  for (std::string_view take : {kScrews, kNeedle})
    if (!steps_.Done(take)) steps_.Take(take, each_sound);
}

void rm_lvl4nearhospital::touch_nest() {
  const StorySteps::Row* row = steps_.FindRow("touch_nest");
  if (!row) return;
  steps_.Touch(row->caption, row->sound.value_or(""), row->anim);
  TakeFromNest(false);
}

// The crow stops while its touch plays in its place, and flies on after.
void rm_lvl4nearhospital::touch_nest_crow() {
  const StorySteps::Row* row = steps_.FindRow("touch_nest_crow");
  if (!row) return;
  steps_.SwapTouch(row->caption, row->sound.value_or(""), "anm_nest_crow", "play", row->anim, "play");
}

}  // namespace game
