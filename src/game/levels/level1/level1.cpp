#include "game/levels/level1/level1.h"

#include "game/levels/room_context.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace game {

namespace {

plat::Value Arrow(double x, double y, double ang) {
  return plat::Value::array({plat::Value{{"pos_x", x}, {"pos_y", y}, {"ang", ang}}});
}

}  // namespace

level1::level1(plat::Platform& p) : StoryChapter(p, kChapter) {
  Bind("TutorialNext", &level1::TutorialNext);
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
