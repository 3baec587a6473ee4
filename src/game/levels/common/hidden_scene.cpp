// The protocol every hidden-object scene shares.
#include "game/levels/common/hidden_scene.h"

#include <optional>
#include <utility>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/scene.h"
#include "platform/touch.h"
#include "platform/trace.h"

namespace game {

using plat::Value;

// ---- snapshots ----

void HoSnapshots::Take(const plat::Scene& s, std::string_view name) {
  // A name with no object is skipped silently, so a later restore leaves it alone. Nothing here
  // weeds out duplicates: a name taken twice is stored twice, which is why a list is cleared
  // before it is taken anew.
  if (s.Exists(name)) list_.push_back(s.Copy(name));
}

void HoSnapshots::Restore(plat::Scene& s) const {
  // Copies go back in the order they were taken, so where two cover the same object the later one
  // has the last word.
  for (const plat::SceneCopy& copy : list_) s.Restore(copy.Snapshot());
}

void HoSnapshots::RestoreMissing(plat::Scene& s) const {
  // Existence is tested just before each restore, so an object that came back within an earlier
  // copy's subtree is not restored a second time.
  for (const plat::SceneCopy& copy : list_)
    if (!s.Exists(copy.Name())) s.Restore(copy.Snapshot());
}

// ---- the scene ----

HoScene::HoScene(plat::Platform& p, Names names) : plat_(p), n_(std::move(names)), win_("win_" + n_.short_name) {}

// Looked up anew at each call, because the table in use differs between story and replay; the same
// scene code then works on either record.
Value& HoScene::Rec() const { return progress::RecordInUse(plat_, win_); }

bool HoScene::Secret() const { return progress::InReplay(plat_); }

void HoScene::DefineRoom() const {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  // A missing room module skips only the definition; the exit room below is still set.
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(n_.room);
  if (h->game.relations) (*h->game.relations)[n_.room].exitroom = n_.exit_room;
}

void HoScene::RegisterWin(std::function<void()> reward, bool rebuild) const {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  // The roles are easy to swap: `room` takes the room the scene leads back to, and the scene
  // itself goes into `zz`.
  h->game.hint[win_] = HintRecord{.type = "win", .room = n_.exit_room, .zz = n_.room, .zz_gate = n_.gate};
  CmnHub& shell = h->cmn;
  // Captures the platform and copies of the strings, not `this`, so the subscriber does not depend
  // on this object's lifetime. The record is tested when the subscriber runs, so a call before the
  // win gives no reward.
  shell.AddSubscriber(win_, [pp = &plat_, win = win_, reward = std::move(reward)] {
    if (progress::IsDone(progress::RecordInUse(*pp, win)) && reward) reward();
  });
  if (!rebuild) return;
  shell.AddSubscriber(
      win_,
      [pp = &plat_, win = win_, short_name = n_.short_name] {
        // The core is looked up at the time of the call, not kept from registration.
        if (progress::IsStarted(progress::RecordInUse(*pp, win)))
          if (common_impl* core = common_impl::Of(*pp)) core->ProcessHoStart(short_name, true);
      },
      n_.room);
}

void HoScene::Enter(std::initializer_list<std::string_view> env, bool multi_touch,
                    const std::function<void()>& restore) const {
  common_impl* core = common_impl::Of(plat_);
  if (!core) return;
  core->StopAllEnv(env.size() > 0 ? *env.begin() : std::string_view());
  for (std::string_view sound : env) core->PlayAudio("env", sound);
  // Passing false leaves multi-touch as it was; nothing in this class switches it off. port::Scale
  // writes the same setting.
  if (const port* hub = port::Of(plat_); multi_touch && hub && hub->isPortable() == 1)
    plat_.touch().SetMultiTouch(true);
  if (!Secret()) {
    if (auto* shell = plat_.modules().Get<common>("common")) shell->SetPreviousRoom(n_.exit_room);
    core->StartTimePassing(n_.room);
    return;
  }
  // The layout comes first: a restore resets the properties of the objects it recorded, so the
  // hint button and the exit are set up only after it.
  if (restore) restore();
  if (interface* m = interface::Of(plat_)) {
    m->WidgetSetInput(InterfaceWidget_BtnHint, true);
    m->WidgetSetVisible(InterfaceWidget_BtnHint, true, true);
  }
  BindReplayExit(plat_, n_.exit);
}

void HoScene::StartRecord(std::initializer_list<std::string_view> marked) const {
  CmnHub* cmn = CmnOf(plat_);
  // A started record is left as it is, so coming back in the middle of a scene keeps its progress.
  // The test takes the full win name, while InitHo and SetMarkedTask take the short name.
  if (!cmn || cmn->IsEventStart(win_)) return;
  cmn->InitHo(n_.short_name);
  for (std::string_view task : marked) cmn->SetMarkedTask(n_.short_name, task);
}

void HoScene::PlayTheme() const {
  if (common_impl* core = common_impl::Of(plat_)) core->PlayAudio("mus", kTheme, 1);
}

void HoScene::Leave(int panels, std::initializer_list<std::string_view> replay_off) const {
  if (interface_impl* p = interface_impl::Of(plat_)) {
    // `panels` is a bit mask: kTaskPanel | kItemPanel is 3 and hides both, 0 hides neither.
    if (panels & kTaskPanel) p->TaskPanelHide();
    if (panels & kItemPanel) p->ItemPanelHide();
  }
  common_impl* core = common_impl::Of(plat_);
  // Must come before PlayBackgroundMusic, or it would stop the music just started.
  if (core) core->StopAllMus();
  if (!Secret()) {
    if (core) {
      core->PlayBackgroundMusic();
      core->StopwatchHoClose();
    }
    if (interface* m = interface::Of(plat_)) m->WidgetSetInput(InterfaceWidget_Inventory, true);
    // Lifts the hold that Complete set with PauseAchiev(1), so in the story Complete comes before
    // Leave.
    if (core) core->PauseAchiev(0);
    return;
  }
  plat::Scene& s = plat_.scene();
  // The next replay gets the exit's input back from BindReplayExit, which Enter calls.
  s.SetInput(n_.exit, false);
  for (std::string_view o : replay_off) s.SetInput(o, false);
  if (interface* m = interface::Of(plat_)) {
    m->WidgetSetInput(InterfaceWidget_BtnHint, false);
    m->WidgetSetVisible(InterfaceWidget_BtnHint, false, true);
  }
}

void HoScene::Complete(std::initializer_list<std::string_view> replay_off) const {
  // A replay stops here: no time, achievement or profile mark is touched.
  if (Secret()) {
    plat::Scene& s = plat_.scene();
    s.SetInput(n_.exit, false);
    for (std::string_view o : replay_off) s.SetInput(o, false);
    return;
  }
  common_impl* core = common_impl::Of(plat_);
  if (!core) return;
  // The hold comes first, since CheckAchiev further down can already run into a notice.
  core->PauseAchiev(1);
  core->EndTimePassing(n_.room);
  Value& profile = rec::Game(plat_);
  const bool hinted = plat::Num(plat::Member(Rec(), "is_hint")) == 1;
  Value& nohint = rec::Slot(profile, rec::nohintho);
  // A win already marked is not checked again. A slot that is no object is replaced by an empty
  // one, but only when there is a mark to write.
  if (!hinted && !(nohint.is_object() && nohint.contains(win_))) {
    if (!nohint.is_object()) nohint = Value::object();
    nohint[win_] = 1;
    core->CheckAchiev("ho");
  }
  // This table is not made here: the mark is written only into an object that already exists.
  Value& played = rec::Slot(profile, rec::playedhops);
  if (played.is_object() && !played.contains(win_)) played[win_] = 1;
}

Value HoScene::OneTask(std::string_view task, bool picture, bool input) const {
  // With short name "attic" and task "key" this is "spr_attic_key", and a picture stage's hint
  // pair is "spr_attic_key" with "spr_attic_key_task_img".
  const std::string object = "spr_" + n_.short_name + "_" + std::string(task);
  if (Hubs* h = HubsOf(plat_)) {
    // The entry is kept per scene, not per stage, so a stage without a picture must erase what an
    // earlier picture stage left.
    if (picture)
      h->game.double_hint[n_.short_name] = Value::array({Value::array({object, object + "_task_img"})});
    else
      h->game.double_hint.erase(n_.short_name);
  }
  Value tasks = Value::array();
  interface::TaskPanelTaskAdd(tasks, std::string(task), 1, 0, Value::array({Value::array({object})}));
  plat::Scene& s = plat_.scene();
  // False does not switch the input off; it leaves the object as it stands.
  if (input && s.Exists(object)) s.SetInput(object, true);
  return tasks;
}

void HoScene::GiveBackPicture(std::string_view picture, std::string_view holder) const {
  plat::Scene& s = plat_.scene();
  // Does nothing when either end is gone, so a caller need not check first.
  if (s.Exists(picture) && s.Exists(holder)) s.Attach(picture, holder);
}

void HoScene::PlayTouch(std::string_view what, int n, std::string_view sound) const {
  // For short name "attic", `what` "cat" and `n` 2, the click area is "obj_attic_cat_2_touch", the
  // idle animation "anm_attic_cat_2" and the reaction "anm_attic_cat_2_touch".
  const std::string base = n_.short_name + "_" + std::string(what) + "_" + std::to_string(n);
  const std::string touch = "obj_" + base + "_touch";
  const std::string idle = "anm_" + base;
  const std::string anim = idle + "_touch";
  plat::Scene& s = plat_.scene();
  // All three objects are checked before the first change, so a missing one costs a trace line and
  // leaves the scene as it was.
  if (!s.Exists(touch) || !s.Exists(idle) || !s.Exists(anim)) {
    plat_.trace().Seam(n_.room + ": no " + std::string(what) + " " + std::to_string(n));
    return;
  }
  // Off before the clip starts, so a second click cannot start it again halfway.
  s.SetInput(touch, false);
  if (common_impl* core = common_impl::Of(plat_)) core->PlayAudio("snd", sound);
  plat::Animator& a = plat_.anim();
  s.Set(idle, plat::Prop::Alpha, 0);
  a.StopAll(idle);
  s.Set(anim, plat::Prop::Alpha, 1);
  a.PlayClip(anim, "play", [pp = &plat_, touch, idle, anim] {
    plat::Scene& sc = pp->scene();
    // The scene may have changed while the clip played, so the idle object is looked for again.
    if (!sc.Exists(idle)) return;
    sc.Set(idle, plat::Prop::Alpha, 1);
    pp->anim().PlayClip(idle, "play");
    sc.Set(anim, plat::Prop::Alpha, 0);
    sc.SetInput(touch, true);
  });
}

void BindReplayExit(plat::Platform& p, std::string_view exit_object) {
  const std::string exit(exit_object);
  // The exit's own gate name: the object's name without "grm_".
  const std::string gate = exit.starts_with("grm_") ? exit.substr(4) : exit;
  plat::Input& in = p.input();
  // The exit acts on release; a press handler left from the story would otherwise run as well.
  in.ClearHandler(exit, plat::Event::Press);
  in.SetHandler(exit, plat::Event::Release, plat::Handler{"rm_extra", "GoToSecretroom", Value::array(), false});
  in.SetHandler(exit, plat::Event::Enter,
                plat::Handler{"rm_extra", "GateMouseEnter", Value::array({gate, "CURSOR_DOWN", "extra"}), false});
  in.SetHandler(exit, plat::Event::Leave, plat::Handler{"common_impl", "GateMouseLeave", Value::array({gate}), false});
  // Last, so the exit takes no input before its handlers are in place.
  p.scene().SetInput(exit, true);
}

bool HoScene::StageFits(const plat::Value& stage, int stages) {
  if (!stage.is_array() || stage.size() != 2) return false;
  // For a scene of 3 stages, [1, 3] to [4, 3] fit, 4 meaning finished. [0, 3] and [5, 3] are out
  // of range, and [2, 4] was saved for another number of stages.
  const std::optional<int> cur = plat::WholeInt(stage[0]);
  const std::optional<int> all = plat::WholeInt(stage[1]);
  return cur && all && *cur >= 1 && *cur <= stages + 1 && *all == stages;
}

void HoScene::CheckStage(int stages) const {
  plat::Value& r = Rec();
  // A record without any "stage" is left alone. The values written below pass StageFits
  // themselves, so the next check is silent: with 3 stages a finished scene gets [4, 3], any other
  // [1, 3].
  if (!r.is_object() || !r.contains("stage") || StageFits(r["stage"], stages)) return;
  const bool done = progress::IsDone(r);
  plat_.trace().Log("[" + n_.short_name + "] unreadable state " + plat::DumpSafe(r["stage"]) +
                    (done ? ": the scene stands finished" : ": the scene starts over"));
  if (done) {
    r["stage"] = plat::Value::array({stages + 1, stages});
    return;
  }
  // What was found belongs to the stage that is gone.
  r["stage"] = plat::Value::array({1, stages});
  r["found"] = plat::Value::array();
}

}  // namespace game
