// The debris scene's item chain: six items, each unlocked by the use of the
// one before; the finds, the uses, their rebuild after a chapter load and
// the touch reactions.
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level1/ho_debris/ho_debris.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "platform/anim.h"
#include "platform/platform.h"

namespace game {

namespace {

using plat::Value;

constexpr std::string_view kAudio = "assets/levels/level1/ho_debris/audio/";

std::string Cat(std::string_view a, std::string_view b) { return std::string(a) + std::string(b); }
std::string Step(std::string_view item) { return Cat("use_ho", item); }
std::string Entry(std::string_view item) { return Cat("itm_debris_", item); }
std::string Place(std::string_view item) { return Cat("obj_debris_use_", item); }
std::string SceneObject(std::string_view item) {
  return item == "amulet" ? std::string("obj_debris_amulet") : Cat("spr_debris_", item);
}

using ctx::Cmn;

}  // namespace

void ho_debris::RegisterItemOps() {
  Bind("ItemFound2", &ho_debris::ItemFound2);
  Bind("AmuletFound", &ho_debris::AmuletFound);
  Bind("use_glove", &ho_debris::use_glove);
  Bind("use_knife", &ho_debris::use_knife);
  Bind("use_amulet", &ho_debris::use_amulet);
  Bind("use_bandage", &ho_debris::use_bandage);
  Bind("use_zip", &ho_debris::use_zip);
  Bind("use_bottle", &ho_debris::use_bottle);
  Bind("touch_knife", &ho_debris::touch_knife);
  Bind("touch_cover", &ho_debris::touch_cover);
  Bind("touch_firstaidkit", &ho_debris::touch_firstaidkit);
  Bind("touch_wire", &ho_debris::touch_wire);
  Bind("touch_lamp", &ho_debris::touch_lamp);
}

// The six uses are rows of the scene's step table: each row's room part puts
// the scene in the state after its use, live at the use's end and at the
// next entry after a chapter load.
void ho_debris::InitMarked() { steps_.Load(kPath); }

Value ho_debris::ItemList() {
  if (Hubs* h = HubsOf(plat_)) h->game.double_hint.erase("debris");
  Value items = Value::array();
  auto* panels = ctx::Panels(plat_);
  if (!panels) return items;
  for (std::string_view item : kItems)
    panels->ItemPanelItemAdd(items, item, item == "glove" ? 0 : 1, SceneObject(item));
  for (std::string_view item : {"glove", "knife", "amulet", "bottle"}) steps_.Input(Place(item));
  return items;
}

// ---- finds ----

void ho_debris::ItemFound2(std::string_view item) {
  const std::string object = SceneObject(item);
  steps_.Delete(object + "_shadow");
  if (CmnHub* cmn = Cmn(plat_)) cmn->HoItemFind(Value(object), 1);
}

void ho_debris::AmuletFound() {
  plat_.anim().StopAll("anm_debris_amulet");
  if (CmnHub* cmn = Cmn(plat_)) cmn->HoItemFind(Value("obj_debris_amulet"), 1);
}

// ---- uses ----

bool ho_debris::Use(std::string_view item, const StorySteps::Part& at_end) {
  CmnHub* cmn = Cmn(plat_);
  const std::string step = Step(item);
  const StorySteps::Row* row = steps_.FindRow(step);
  if (!cmn || !row) return false;
  if (!cmn->ApplyObj(Entry(item), Place(item))) {
    cmn->WrongApply();
    return false;
  }
  cmn->Lock(1, LockParams{.room = true});
  if (row->sound && !row->sound->empty()) steps_.Sound(*row->sound);
  for (std::size_t k = 0; k + 1 < kItems.size(); ++k)
    if (kItems[k] == item) cmn->UnmarkItem("debris", kItems[k + 1]);
  if (item == "glove") cmn->SetHoItemFind("debris", "spr_debris_knife", std::string_view("itm_debris_knife"));
  cmn->HoItemUse(item);
  cmn->SetEventDone(step);
  if (item == "bottle") {
    cmn->SetEventDone(kWin);
    rec::Set(progress::CommonInUse(plat_), rec::currentroom, "rm_doctorstudy");
    HoComplete();
  }
  steps_.PlaySequence(row->sequence, ctx::Again<ho_debris>(plat_, [step, at_end](ho_debris& d) {
                        if (CmnHub* c = Cmn(d.plat_)) c->Lock(0);
                        if (const StorySteps::Row* r = d.steps_.FindRow(step)) d.steps_.RunActions(r->then);
                        if (at_end) at_end();
                        if (CmnHub* c = Cmn(d.plat_)) c->CallEventHandler(step, GetCurrentRoom(d.plat_));
                        if (step == "use_hobottle") d.win();
                      }));
  return true;
}

// The knife the glove frees slides off its lock and may be found.
bool ho_debris::use_glove() {
  return Use("glove", [pp = &plat_] {
    plat::Scene& s = pp->scene();
    const plat::Point p = s.GetPos("spr_debris_knife");
    s.SetPos("spr_debris_knife", p.x + 171, p.y);
    if (CmnHub* cmn = Cmn(*pp)) cmn->HoItemFind(Value("spr_debris_knife"), 1, true);
  });
}

bool ho_debris::use_knife() { return Use("knife"); }
bool ho_debris::use_amulet() { return Use("amulet"); }
bool ho_debris::use_bandage() { return Use("bandage"); }
bool ho_debris::use_zip() { return Use("zip"); }
bool ho_debris::use_bottle() { return Use("bottle"); }

// ---- touches ----
// The three waiting places call these through the use places themselves, so
// no click can reach them after the use that deletes the place.

void ho_debris::touch_knife() {
  TouchLocked("obj_debris_use_glove", Cat(kAudio, "aud_xx_knife"), "anm_debris_use_glove");
}
void ho_debris::touch_cover() {
  TouchLocked("obj_debris_use_amulet", Cat(kAudio, "aud_xx_door_bollard"), "anm_debris_touch_cover");
}
void ho_debris::touch_firstaidkit() {
  TouchLocked("obj_debris_use_zip", Cat(kAudio, "aud_xx_chest"), "anm_debris_touch_firstaidkit");
}

// The scene's own lock (a plain one leaves a hidden-object scene open);
// a gone animation unlocks at once.
void ho_debris::TouchLocked(std::string_view bbt_key, std::string_view sound, std::string_view anim) {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->ShowBbt(bbt_key);
  cmn->Lock(1, LockParams{.room = true});
  steps_.Sound(sound);
  steps_.PlayAnim(anim, [pp = &plat_] {
    if (CmnHub* c = Cmn(*pp)) c->Lock(0);
  });
}

void ho_debris::TouchOwn(std::string_view object, std::string_view sound, std::string_view anim) {
  steps_.Input(object, false);
  steps_.Sound(sound);
  steps_.PlayAnim(anim, [pp = &plat_, o = std::string(object)] { pp->scene().SetInput(o, true); });
}
void ho_debris::touch_wire() {
  TouchOwn("obj_debris_touch_wire", Cat(kAudio, "aud_xx_rope_left"), "anm_debris_touch_wire");
}
void ho_debris::touch_lamp() { TouchOwn("obj_debris_touch_lamp", Cat(kAudio, "aud_xx_lamp"), "anm_debris_touch_lamp"); }

}  // namespace game
