// The staged scenes' shared frame: bindings, stage, entry, panel, drop start.
#include "game/levels/common/staged_scene.h"

#include <algorithm>
#include <utility>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "platform/platform.h"

namespace game {

namespace {

using plat::Value;

constexpr std::string_view kPictureSound = "assets/levels/common/audio/aud_menter_ho";

// The record holds {current, last}: {3, 5} reads as 3, and a missing or unreadable entry as 1.
int StageOf(const Value& rec) { return plat::ToInt(plat::At(plat::Member(rec, "stage"), 0), 1); }

}  // namespace

// The count comes from f.tasks because tasks_ is declared later and not yet set when
// task_count_show_ is. tasks_ is only a view, so the caller's task table must outlive the scene.
StagedScene::StagedScene(plat::Platform& p, Frame f)
    : RoomModule(p),
      ho_(p, std::move(f.names)),
      cur_progress_(f.story),
      task_count_show_(static_cast<int>(f.tasks.size())),
      tasks_(f.tasks),
      story_(f.story) {
  Bind("change_stage_anim_type", [] { return Value("alp"); });
  Bind("task_count_show", [this] { return task_count_show_; });
  Bind("tasks_img", [img = f.tasks_img] {
    Value v = Value::array();
    for (std::string_view t : img) v.push_back(std::string(t));
    return v;
  });
  Bind("ItemUse", &StagedScene::ItemUse);
  Bind("ItemFound", &StagedScene::ItemFound);
  // Stage 1 has no operation, being where a scene starts: four tasks bind stage_2 to stage_4.
  for (int n = 2; n <= Stages(); ++n) Bind("stage_" + std::to_string(n), [this, n] { stage(n); });
  Bind("HoComplete", &StagedScene::HoComplete);
  Bind("ViewState", &StagedScene::ViewState);
}

std::string_view StagedScene::TaskOf(int stage) const {
  // With four tasks, stage 0 gives the first and stage 5 the last. The list must not be empty.
  return tasks_[static_cast<std::size_t>(std::clamp(stage, 1, Stages()) - 1)];
}

int StagedScene::Stage() { return StageOf(Rec()); }

int StagedScene::EnteredStage() {
  const Value* rec = progress::Find(plat_, cur_progress_, ho_.win());
  return rec ? StageOf(*rec) : 1;
}

bool StagedScene::InitFrame() {
  Hubs* h = HubsOf(plat_);
  if (!h) return false;
  ho_.DefineRoom();
  task_count_show_ = Stages();
  cur_progress_ = story_;
  h->game.double_hint.erase(ho_.names().short_name);
  return true;
}

void StagedScene::EnterFrame(std::string_view env) {
  // Stays fixed after entry, so Secret() and EnteredStage() keep to the table chosen here.
  cur_progress_ = ho_.Secret() ? "secret" : story_;
  ho_.Enter({env}, true, [this] {
    task_count_show_ = Stages();
    CreateNewObjects();
    Rec()["stage"] = Value::array({1, Stages()});
  });
}

void StagedScene::ShowPanelOrDialog(Value& tasks) {
  // After the last find the stage can be one past the count while the record is not yet done; with
  // four tasks, stage 5 already goes to the dialog.
  if (!progress::IsDone(Rec()) && Stage() <= Stages()) {
    if (interface_impl* panels = interface_impl::Of(plat_)) panels->TaskPanelShow(tasks);
  } else if (common_impl* core = common_impl::Of(plat_)) {
    core->DialogHo_Show();
  }
}

bool StagedScene::TakeDrop(const std::string& object, bool allowed) {
  common_impl* core = common_impl::Of(plat_);
  if (!core) return false;
  core->PlayAudio("snd", kPictureSound);
  plat::Scene& s = plat_.scene();
  const std::string picture = object + "_task_img";
  const std::string part = picture + "_2";
  // A drop that is not allowed never reaches ApplyObj. The result is kept so that the part can go
  // back before a miss returns.
  const bool hit = allowed && core->ApplyObj(part, object);
  // The dragged part goes back into its picture either way.
  if (s.Exists(part)) s.SetPos(part, 0, 0);
  if (!hit) return false;
  // The room is still locked on return, so a caller that gets true has to see to the unlocking.
  core->Lock(1, LockParams{.room = true});
  if (s.Exists(picture)) {
    s.Set(picture, plat::Prop::Alpha, 0);
    s.SetInput(picture, false);
  }
  if (s.Exists(part)) s.SetInput(part, false);
  return true;
}

bool StagedScene::ViewEnded(std::string_view label, std::vector<std::string>& out) {
  // Tested before the stage, since a won record may also stand past the last stage.
  if (progress::IsDone(Rec())) {
    out.push_back(std::string(label) + ": won");
    return true;
  }
  if (Stage() <= Stages()) return false;
  out.push_back(std::string(label) + ": all " + std::to_string(Stages()) + " found");
  return true;
}

}  // namespace game
