#pragma once
// The window stack `int_window`: modal windows one above the other (the
// shell's system dialogs "wnd_dialog_<name>", the guide's enlarged picture).
// While any is open a black backdrop blocks everything below the stack; only
// the topmost window takes input and the one under it is greyed. A window
// flies in from its start point while growing and flies back there while
// shrinking. It has no skin: its look is its scene data and the windows.
//
// It is also the phone back button's dispatcher (GetIntShown): it closes the
// topmost window, or else the topmost overlay of a game scene, and tells
// whether it closed anything.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/shared/interface/widget.h"
#include "platform/scene.h"

namespace game {

class int_window : public WidgetCore {
 public:
  static constexpr std::string_view kPath = "assets/shared/interface/int_window";
  static constexpr std::string_view kHub = "int_window_hub";
  static constexpr std::string_view kBackdrop = "spr_int_window_blackback";

  struct ShowParams {
    std::string window_name;
    plat::Point window_pos_beg{512, 384};
    plat::Point window_pos_end{512, 384};
    // The module that owns the window's handlers; loaded and started when
    // no module of that name is loaded.
    std::string window_module_path;
    std::string window_module_name;
    // Runs right after the fly-in has started, also for a window already open.
    std::function<void()> func;
  };

  explicit int_window(plat::Platform& p);

  void Init(int pos_z) override;
  void Destroy() override {}
  void EventAnimEnd(std::string_view event_id) override;

  void Show(const ShowParams& params);
  // Closes `window_name`, which callers close in the reverse order of opening.
  void Hide(std::string_view window_name);
  // The manager's HideInt knows no window name: the topmost one closes.
  void Hide() override;
  // The back button: true when it closed or answered something.
  bool GetIntShown();

  // Open windows, the bottom first.
  const std::vector<std::string>& Stack() const { return stack_; }
  bool IsOpen(std::string_view window_name) const;

  double ANIM_TIME = 0.3;
  double BLACKBACK_ALPHA = 0.75;
  double SHADE = 0.5;

 private:
  // The record of the named operation Show: positions as {x, y} or [x, y];
  // func a binding as scene data writes it.
  ShowParams ParamsFromValue(const plat::Value& v) const;
  plat::Action EndOf(std::string key, plat::Value param);
  void SetInput(std::string_view window, bool on);
  // Closes the top overlay of a game scene for the back button.
  bool CloseSceneOverlay();

  std::vector<std::string> stack_;
  StringMap<plat::Point> pos_beg_;
};

}  // namespace game
