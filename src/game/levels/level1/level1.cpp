#include "game/levels/level1/level1.h"

#include "game/levels/common/chapter_file.h"
#include "game/levels/room_context.h"
#include "game/shared/cheater/test_profile.h"
#include "game/shared/common.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace game {

namespace {

plat::Value Arrow(double x, double y, double ang) {
  return plat::Value::array({plat::Value{{"pos_x", x}, {"pos_y", y}, {"ang", ang}}});
}

}  // namespace

level1::level1(plat::Platform& p) : ChapterModule(p) {
  Bind("in_progress", [this] { return in_progress; });
  Bind("TutorialNext", &level1::TutorialNext);
  // The developer's test profile; nothing in the game calls it.
  Bind("Test", [this] { UseTestProfile(plat_); });
}

void level1::Start(const plat::Value& param) {
  auto* shell = plat_.modules().Get<common>("common");
  common_impl* core = ctx::Core(plat_);
  if (!shell || !ctx::Ui(plat_) || !ctx::Panels(plat_) || !core) return;
  GameHub& g = shell->game();

  // The buttons' restore during the load stays silent.
  g.play_hint_aud = false;
  in_progress = true;
  if (!chapter::Start(plat_, kChapter, param)) return;
  // A profile that could not be loaded stops the load; writing into it now
  // would put a half-made profile where the stored one is.
  if (HubsOf(plat_)->prg.current.empty()) return;

  rec::Set(progress::Common(plat_, "std"), rec::gamestart, true);
  core->PlayBackgroundMusic();
  core->DialogCustomUpdate();
  ctx::Panels(plat_)->RemoveFlowersTotal();
  core->RemoveCollectable();

  g.play_hint_aud = true;
  core->is_in_map = 0;

  // A profile past the point where the buttons change keeps their second look.
  if (rec::Get(rec::Game(plat_), rec::new_hint)) {
    plat_.modules().Call("int_button_hint_impl", "SetNewVid");
    plat_.modules().Call("int_button_skip_impl", "SetNewVid");
  }
}

void level1::TutorialNext(const std::string& tutorial) {
  common_impl* core = ctx::Core(plat_);
  interface* m = ctx::Ui(plat_);
  if (!core) return;
  if (tutorial == "tutor_1") {
    if (m) m->TutorialHide();
    // The card register's cane place is next: scroll to it while it waits.
    if (!core->IsEventDone("tutor_4") && !core->IsEventDone("use_cane") &&
        core->CheckScrollSubroomHintPos("zz_cardregister", 2, "obj_cardregister_use_cane") &&
        core->IsEventDone("get_cane") && !core->go_acievements)
      core->ScrollSubroom();
  } else if (tutorial == "tutor_13") {
    // tutor_12's cover leaves the middle open, wherever the screen's edges are.
    plat::Scene& s = plat_.scene();
    const bool wide = plat_.device().wide_screen;
    s.Set("obj_tutorial_tutor_12", plat::Prop::X, wide ? -700 : -512);
    s.Set("obj_tutorial_tutor_12_1", plat::Prop::X, wide ? 1127 : 956);
    core->TutorialShow("tutor_12", 0, wide ? 700 : 512, 431, Arrow(320, 0, -1.57));
  } else if (m) {
    m->TutorialHide();
  }
}

}  // namespace game
