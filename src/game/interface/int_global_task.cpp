/*
 * Slides a sheet with the current objective's text in and out, with one flag, shown, tying the
 * calls together. ShowAnim sets the flag, and once set only the end of HideAnim's slide clears it,
 * so GoalChanged can still replace the text while the sheet is on its way back. CheckScreen places
 * the root for the screen's shape; the slides move just the sheet.
 */
#include "game/interface/int_global_task.h"

#include <string>

#include "game/interface/skin_anim.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "platform/platform.h"

namespace game {

using plat::Value;

int_global_task::int_global_task(plat::Platform& p) : WidgetCore(p) {
  Bind("CheckScreen", &int_global_task::CheckScreen);
  Bind("ShowAnim", [this](const Value& func_after_anim) { ShowAnim(func_after_anim); });
  Bind("HideAnim", &int_global_task::HideAnim);
  Bind("Destroy", &int_global_task::Destroy);
  Bind("shown", [this] { return shown; });
}

void int_global_task::Init(int /*pos_z*/) {
  SLIDE_TIME = 0.6;
  DISPLAY_TIME = 5;
  ROOT_X = 1254;
  ROOT_X_WIDE = 1425;
  IN_X = -277;
  OUT_X = -52;
  shown = false;
  const auto* m = interface::Of(plat_);
  plat_.scene().Attach(Root(), m ? std::string_view(m->originhub) : plat::LayerName(plat::Layer::InterfaceInternal));
}

void int_global_task::CheckScreen() {
  plat_.scene().Set(Root(), plat::Prop::X, plat_.device().wide_screen ? ROOT_X_WIDE : ROOT_X);
}

void int_global_task::ShowAnim(const Value& func_after_anim) {
  if (shown) return;
  shown = true;
  plat::Scene& s = plat_.scene();
  const int task = rec::Get(plat_.profile_global(), rec::global_task_first);
  s.SetText(kText, "str_global_task_" + std::to_string(task));
  // The timer runs from the start of the slide: with 5 s and a slide of 0.6 s the sheet rests
  // about 4.4 s.
  s.TimerStart(kTimer, DISPLAY_TIME, [this] { HideAnim(); });
  // The binding is copied into the closure, since the caller's reference may be gone when the
  // slide ends.
  skin_anim::SlideTo(plat_, kSheet, skin_anim::Axis::X, IN_X, SLIDE_TIME, 2,
                     [this, func = func_after_anim] { RunBinding(func); });
}

void int_global_task::GoalChanged() {
  if (!shown) return;
  const int task = rec::Get(plat_.profile_global(), rec::global_task_first);
  plat_.scene().SetText(kText, "str_global_task_" + std::to_string(task));
}

void int_global_task::HideAnim() {
  if (!shown) return;
  skin_anim::SlideTo(plat_, kSheet, skin_anim::Axis::X, OUT_X, SLIDE_TIME, 2, [this] {
    shown = false;
    plat_.scene().SetInput(kButton, true);
  });
}

}  // namespace game
