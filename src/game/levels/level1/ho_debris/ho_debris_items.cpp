// The debris scene's item chain: six items, each unlocked by the use of the
// one before; the finds, the uses, their rebuild after a chapter load and
// the touch reactions.
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level1/ho_debris/ho_debris.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "platform/anim.h"
#include "platform/platform.h"

namespace game {

namespace {

using plat::Value;

constexpr std::string_view kAudio = "assets/levels/level1/ho_debris/audio/";
constexpr std::string_view kAmuletSound = "assets/levels/common/audio/aud_use_amulet_ho";

std::string Cat(std::string_view a, std::string_view b) { return std::string(a) + std::string(b); }
std::string Step(std::string_view item) { return Cat("use_ho", item); }
std::string Entry(std::string_view item) { return Cat("itm_debris_", item); }
std::string Place(std::string_view item) { return Cat("obj_debris_use_", item); }
std::string SceneObject(std::string_view item) {
  return item == "amulet" ? std::string("obj_debris_amulet") : Cat("spr_debris_", item);
}

CmnHub* Cmn(plat::Platform& p) {
  Hubs* h = HubsOf(p);
  return h ? &h->cmn : nullptr;
}

}  // namespace

void ho_debris::RegisterItemOps() {
  Op("ItemFound2", [this](const Value& a) {
    ItemFound2(plat::Str(plat::At(a, 0)));
    return Value();
  });
  Bind("AmuletFound", [this] { AmuletFound(); });
  Op("use_glove", [this](const Value&) { return Value(use_glove()); });
  Op("use_knife", [this](const Value&) { return Value(use_knife()); });
  Op("use_amulet", [this](const Value&) { return Value(use_amulet()); });
  Op("use_bandage", [this](const Value&) { return Value(use_bandage()); });
  Op("use_zip", [this](const Value&) { return Value(use_zip()); });
  Op("use_bottle", [this](const Value&) { return Value(use_bottle()); });
  Bind("touch_knife", [this] { touch_knife(); });
  Bind("touch_cover", [this] { touch_cover(); });
  Bind("touch_firstaidkit", [this] { touch_firstaidkit(); });
  Bind("touch_wire", [this] { touch_wire(); });
  Bind("touch_lamp", [this] { touch_lamp(); });
}

void ho_debris::InitMarked() {
  for (std::string_view item : kItems)
    steps_.Hint(Step(item), HintRecord{.type = "use",
                                       .use_place = Place(item),
                                       .inv_obj = Entry(item),
                                       .room = "rm_doctorstudy",
                                       .zz = std::string(kRoom),
                                       .zz_gate = std::string("gho_doctorstudy_debris")});

  // Each subscriber puts the scene in the state after its use: live at the
  // use's end, and at the next entry after a chapter load.
  steps_.On(
      "use_hoglove",
      [this] {
        for (std::string_view o : {"obj_debris_use_glove", "anm_debris_use_glove", "spr_debris_knife_lock"})
          steps_.Delete(o);
      },
      true);
  steps_.On(
      "use_hoknife",
      [this] {
        for (std::string_view o : {"obj_debris_use_knife", "spr_debris_amulet_lock", "anm_debris_use_knife",
                                   "anm_debris_doctor_breath"})
          steps_.Delete(o);
        steps_.Input("obj_debris_use_bandage");
        plat_.scene().Set("obj_debris_amulet", plat::Prop::Z, 24);
        plat_.scene().Set("anm_debris_doctor_breath_2", plat::Prop::Alpha, 1);
      },
      true);
  steps_.On(
      "use_hoamulet",
      [this] {
        for (std::string_view o : {"obj_debris_use_amulet", "spr_debris_bandage_lock", "anm_debris_touch_cover"})
          steps_.Delete(o);
        for (std::string_view o : {"anm_debris_touch_firstaidkit", "spr_debris_bandage", "spr_debris_bandage_shadow",
                                   "spr_debris_cover_open"})
          plat_.scene().Set(o, plat::Prop::Alpha, 1);
        steps_.Input("obj_debris_use_zip");
      },
      true);
  steps_.On(
      "use_hobandage",
      [this] {
        for (std::string_view o : {"obj_debris_use_bandage", "spr_debris_zip_lock", "spr_debris_hand1"})
          steps_.Delete(o);
        plat_.scene().Set("spr_debris_hand2", plat::Prop::Alpha, 1);
        plat_.scene().Set("spr_debris_zip", plat::Prop::Z, 24);
      },
      true);
  steps_.On(
      "use_hozip",
      [this] {
        for (std::string_view o : {"obj_debris_use_zip", "spr_debris_bottle_lock", "anm_debris_touch_firstaidkit"})
          steps_.Delete(o);
        plat_.scene().Set("spr_debris_first_aid_kit_open", plat::Prop::Alpha, 1);
        steps_.Input("spr_debris_first_aid_kit_open");
        // The zip the use faded in stays after a chapter load too.
        plat_.scene().Set("spr_debris_zip2", plat::Prop::Alpha, 1);
      },
      true);
  steps_.On("use_hobottle", [this] { steps_.Delete("obj_debris_use_bottle"); }, true);
}

Value ho_debris::ItemList() {
  if (Hubs* h = HubsOf(plat_)) h->game.double_hint.erase("debris");
  Value items = Value::array();
  auto* panels = plat_.modules().Get<interface_impl>("interface_impl");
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

void ho_debris::PlayClip(std::string_view anim, std::string_view clip, StorySteps::Part done) {
  plat::Scene& s = plat_.scene();
  if (s.Exists(anim)) {
    s.SetVisible(anim, true);
    s.SetActive(anim, true);
    s.Set(anim, plat::Prop::Alpha, 1);
  }
  // A missing picture or sequence must not leave input locked.
  if (plat_.anim().PlayClip(anim, clip, done) == 0 && done) done();
}

bool ho_debris::Use(std::string_view item, std::string_view sound, const std::function<void(StorySteps::Part)>& play,
                    const StorySteps::Part& at_end) {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return false;
  if (!cmn->ApplyObj(Entry(item), Place(item))) {
    cmn->WrongApply();
    return false;
  }
  cmn->Lock(1, LockParams{.room = true});
  if (!sound.empty()) steps_.Sound(sound);
  for (std::size_t k = 0; k + 1 < kItems.size(); ++k)
    if (kItems[k] == item) cmn->UnmarkItem("debris", kItems[k + 1]);
  if (item == "glove") cmn->SetHoItemFind("debris", "spr_debris_knife", std::string_view("itm_debris_knife"));
  cmn->HoItemUse(item);
  const std::string step = Step(item);
  cmn->SetEventDone(step);
  if (item == "bottle") {
    cmn->SetEventDone(kWin);
    progress::CommonInUse(plat_)["currentroom"] = "rm_doctorstudy";
    HoComplete();
  }
  play([this, step, at_end] {
    if (CmnHub* c = Cmn(plat_)) c->Lock(0);
    if (at_end) at_end();
    if (CmnHub* c = Cmn(plat_)) c->CallEventHandler(step, GetCurrentRoom(plat_));
    if (step == "use_hobottle") win();
  });
  return true;
}

bool ho_debris::use_glove() {
  return Use(
      "glove", Cat(kAudio, "aud_use_glove"),
      [this](StorySteps::Part done) { PlayClip("anm_debris_use_glove", "func_glove", std::move(done)); },
      [this] {
        plat::Scene& s = plat_.scene();
        const plat::Point p = s.GetPos("spr_debris_knife");
        s.SetPos("spr_debris_knife", p.x + 171, p.y);
        if (CmnHub* cmn = Cmn(plat_)) cmn->HoItemFind(Value("spr_debris_knife"), 1, true);
      });
}

bool ho_debris::use_knife() {
  return Use(
      "knife", Cat(kAudio, "aud_use_knife"),
      [this](StorySteps::Part done) {
        steps_.Fade("anm_debris_doctor_breath", 1, 0, 0.3);
        steps_.Fade("anm_debris_doctor_breath_2", 0, 1, 0.3);
        steps_.PlayAnim("anm_debris_use_knife", [this, done] { steps_.Fade("anm_debris_use_knife", 1, 0, 0.5, done); });
      },
      [this] { steps_.Input("obj_debris_amulet"); });
}

bool ho_debris::use_amulet() {
  return Use(
      "amulet", kAmuletSound,
      [this](StorySteps::Part done) {
        steps_.Fade("spr_debris_amulet_in_cover", 0, 1, 0.3, [this, done] {
          steps_.Fade("anm_debris_touch_cover", 1, 0, 0.3);
          for (std::string_view o : {"spr_debris_cover_open", "anm_debris_touch_firstaidkit", "spr_debris_bandage_shadow"})
            steps_.Fade(o, 0, 1, 0.3);
          steps_.Fade("spr_debris_bandage", 0, 1, 0.3, done);
        });
      },
      [this] { steps_.Input("spr_debris_bandage"); });
}

bool ho_debris::use_bandage() {
  return Use(
      "bandage", Cat(kAudio, "aud_use_bandage1"),
      [this](StorySteps::Part done) {
        steps_.Fade("spr_debris_hand1", 1, 0, 0.3);
        steps_.Fade("spr_debris_hand2", 0, 1, 0.3, done);
      },
      [this] { steps_.Input("spr_debris_zip"); });
}

bool ho_debris::use_zip() {
  return Use(
      "zip", Cat(kAudio, "aud_use_zipper"),
      [this](StorySteps::Part done) {
        plat::Animator& a = plat_.anim();
        steps_.Fade("spr_debris_zip2", 0, 1, 0.3);
        a.Start("anm_debris_touch_firstaidkit", plat::Channel::Alpha, {{0, 0, {1}}, {0.3, 0, {1}}, {0.6, 0, {0}}});
        plat_.scene().Set("spr_debris_first_aid_kit_open", plat::Prop::Alpha, 0);
        if (a.Start("spr_debris_first_aid_kit_open", plat::Channel::Alpha, {{0, 0, {0}}, {0.3, 0, {0}}, {0.6, 0, {1}}},
                    done) == 0 &&
            done)
          done();
      },
      [this] { steps_.Input("spr_debris_bottle"); });
}

bool ho_debris::use_bottle() {
  return Use(
      "bottle", "",
      [this](StorySteps::Part done) { PlayClip("anm_debris_doctor_breath_2", "func_bottle_2", std::move(done)); },
      nullptr);
}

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
  steps_.PlayAnim(anim, [this] {
    if (CmnHub* c = Cmn(plat_)) c->Lock(0);
  });
}

void ho_debris::TouchOwn(std::string_view object, std::string_view sound, std::string_view anim) {
  steps_.Input(object, false);
  steps_.Sound(sound);
  steps_.PlayAnim(anim, [this, o = std::string(object)] { steps_.Input(o); });
}
void ho_debris::touch_wire() {
  TouchOwn("obj_debris_touch_wire", Cat(kAudio, "aud_xx_rope_left"), "anm_debris_touch_wire");
}
void ho_debris::touch_lamp() { TouchOwn("obj_debris_touch_lamp", Cat(kAudio, "aud_xx_lamp"), "anm_debris_touch_lamp"); }

}  // namespace game
