#pragma once
// The global task panel `int_global_task` ("assets/interface/int_global_task"):
// a sheet that slides in from the right edge, shows the text of the current
// objective ("str_global_task_<global_task_first>") for 5 s from the start
// of its slide and slides out again. One of the game's own widgets, without
// a skin; interface_impl's ShowGlobalTask and HideGlobalTask drive it.
#include <string_view>

#include "game/shared/interface/widget.h"
#include "platform/value.h"

namespace game {

class int_global_task : public WidgetCore {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_global_task";
  static constexpr std::string_view kSheet = "spr_int_global_task";
  static constexpr std::string_view kText = "txt_int_global_task_text";
  static constexpr std::string_view kTimer = "tmr_global_task";
  static constexpr std::string_view kButton = "obj_int_inventory_btn_global_task";

  explicit int_global_task(plat::Platform& p);

  // The depth passed on is left to the scene data.
  void Init(int pos_z) override;
  void CheckScreen();
  // Nothing while the panel is out or still sliding back: the text and the
  // timer stay as they are. func_after_anim: a binding, null for none.
  void ShowAnim(const plat::Value& func_after_anim = plat::Value());
  void HideAnim();
  // A goal set while the sheet is out (a chapter's start skipped through)
  // is what the sheet must say; a show while out keeps its text.
  void GoalChanged();

  bool shown = false;  // set from the show until the end of the slide back
  double SLIDE_TIME = 0.6;
  double DISPLAY_TIME = 5;
  double ROOT_X = 1254;
  double ROOT_X_WIDE = 1425;
  double IN_X = -277;
  double OUT_X = -52;
};

}  // namespace game
