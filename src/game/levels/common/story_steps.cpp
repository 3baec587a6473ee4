#include "game/levels/common/story_steps.h"

#include <string>

#include "game/levels/common/common_impl.h"
#include "game/shared/interface/interface.h"
#include "platform/anim.h"
#include "platform/platform.h"

namespace game {

namespace {

constexpr std::string_view kAnimClip = "play";

CmnHub* Cmn(plat::Platform& p) {
  Hubs* h = HubsOf(p);
  return h ? &h->cmn : nullptr;
}

}  // namespace

std::string StorySteps::Sub(std::string_view step, std::string_view part) const {
  std::string s(step);
  s += part;
  return s;
}

// ---- registration ------------------------------------------------------------------

void StorySteps::On(std::string_view event, Part fn, bool room_part) {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn || !fn) return;
  if (room_part)
    cmn->AddSubscriber(event, std::move(fn), std::string_view(place_));
  else
    cmn->AddSubscriber(event, std::move(fn));
}

void StorySteps::Get(std::string_view step, GetStep get) {
  On(step, [this, get] { AddItem(get); }, false);
  if (get.room) On(step, get.room, true);
}

void StorySteps::Use(std::string_view step, UseStep use) {
  const Part inv = [this, item = use.item, more = use.inv] {
    if (!item.empty()) RemoveItem(item);
    if (more) more();
  };
  On(step, use.beg, true);
  On(step, inv, false);
  On(step, use.end, true);
  On(Sub(step, "_beg"), use.beg, true);
  On(Sub(step, "_inv"), inv, false);
  On(Sub(step, "_end"), use.end, true);
}

void StorySteps::Click(std::string_view step, Part beg, Part end) {
  On(step, beg, true);
  On(step, end, true);
  On(Sub(step, "_beg"), beg, true);
  On(Sub(step, "_end"), end, true);
}

void StorySteps::Hint(std::string_view step, HintRecord record) {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  if (record.room.empty()) record.room = place_;
  h->game.hint[std::string(step)] = std::move(record);
}

void StorySteps::AddItem(const GetStep& get) {
  if (get.complex) {
    if (auto* core = plat_.modules().Get<common_impl>("common_impl"))
      core->InventoryComplexItemAdd(get.item, get.from, get.arrived);
    return;
  }
  if (auto* in = plat_.modules().Get<interface>("interface")) in->InventoryItemAdd(get.item, get.from, get.arrived);
}

void StorySteps::RemoveItem(std::string_view item) {
  if (auto* in = plat_.modules().Get<interface>("interface")) in->InventoryItemRemove(item);
}

// ---- live handlers ---------------------------------------------------------------------

void StorySteps::Take(std::string_view step, bool sound) {
  SetDone(step);
  Call(step);
  if (sound) Sound(kGetSound);
}

void StorySteps::RunUse(std::string_view step, std::string_view sound, Play play, Part after) {
  const std::string name(step);
  Call(Sub(name, "_inv"));
  Call(Sub(name, "_beg"));
  Lock(true);
  if (!sound.empty()) Sound(sound);
  Part finish = [this, name, after] {
    Lock(false);
    SetDone(name);
    Call(Sub(name, "_end"));
    if (after) after();
  };
  if (play)
    play(std::move(finish));
  else
    finish();
}

void StorySteps::RunClick(std::string_view step, std::string_view sound, Play play, Part after) {
  const std::string name(step);
  Call(Sub(name, "_beg"));
  Lock(true);
  if (!sound.empty()) Sound(sound);
  Part finish = [this, name, after] {
    SetDone(name);
    Call(Sub(name, "_end"));
    Lock(false);
    if (after) after();
  };
  if (play)
    play(std::move(finish));
  else
    finish();
}

void StorySteps::Touch(std::string_view bbt_key, std::string_view sound, std::string_view anim) {
  if (CmnHub* cmn = Cmn(plat_)) cmn->ShowBbt(bbt_key);
  Lock(true);
  if (!sound.empty()) Sound(sound);
  PlayAnim(anim, [this] { Lock(false); });
}

void StorySteps::DropOn(const Drop& drop, const Part& run, const std::function<bool()>& refusal) {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  if (!drop.gate.empty() && cmn->ApplyObj(drop.item, drop.gate)) {
    cmn->GotoSubRoom(drop.zz);
    return;
  }
  if (cmn->ApplyObj(drop.item, drop.place)) {
    if (run) run();
    return;
  }
  if (refusal && refusal()) return;
  cmn->WrongApply();
}

// ---- pieces --------------------------------------------------------------------------------

void StorySteps::PlayAnim(std::string_view anim, Part done) {
  plat::Scene& s = plat_.scene();
  if (s.Exists(anim)) {
    s.SetActive(anim, true);
    s.SetVisible(anim, true);
    s.Set(anim, plat::Prop::Alpha, 1);
    auto end = [done] {
      if (done) done();
    };
    if (plat_.anim().PlayClip(anim, kAnimClip, end) != 0) return;
  }
  if (done) done();
}

void StorySteps::Fade(std::string_view object, double from, double to, double seconds, Part done) {
  if (!plat_.scene().Exists(object)) {
    if (done) done();
    return;
  }
  plat_.scene().Set(object, plat::Prop::Alpha, from);
  auto end = [done] {
    if (done) done();
  };
  if (plat_.anim().Start(object, plat::Channel::Alpha, {{0, 0, {from}}, {seconds, 0, {to}}}, end) == 0 && done)
    done();
}

bool StorySteps::Done(std::string_view step) const {
  CmnHub* cmn = Cmn(plat_);
  return cmn && cmn->IsEventDone(step);
}

void StorySteps::SetDone(std::string_view step) {
  if (CmnHub* cmn = Cmn(plat_)) cmn->SetEventDone(step);
}

void StorySteps::Call(std::string_view event) {
  if (CmnHub* cmn = Cmn(plat_)) cmn->CallEventHandler(event, std::string_view(place_));
}

void StorySteps::Lock(bool on) {
  if (CmnHub* cmn = Cmn(plat_)) cmn->Lock(on ? 1 : 0);
}

void StorySteps::Sound(std::string_view path) {
  if (CmnHub* cmn = Cmn(plat_)) cmn->PlayAudio("snd", path);
}

// A step runs again on a load, after its live run took the object already.
void StorySteps::Delete(std::string_view object) {
  if (plat_.scene().Exists(object)) plat_.scene().Delete(object);
}

void StorySteps::Show(std::string_view object, bool input) {
  plat::Scene& s = plat_.scene();
  s.SetActive(object, true);
  s.SetVisible(object, true);
  s.Set(object, plat::Prop::Alpha, 1);
  if (input) s.SetInput(object, true);
}

void StorySteps::Input(std::string_view object, bool on) { plat_.scene().SetInput(object, on); }

}  // namespace game
