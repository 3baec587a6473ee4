#pragma once
// The inventory lock `int_button_lock`: rides on the inventory bar; a click
// pins the bar open or lets it hide again, pointing at it opens the bar.
#include <string_view>

#include "game/shared/interface/widget.h"

namespace game {

class int_button_lock : public WidgetCore {
 public:
  static constexpr std::string_view kPath = "assets/shared/interface/int_button_lock";
  // The bar's object the button hangs under.
  static constexpr std::string_view kParent = "obj_int_inventory_lock";

  explicit int_button_lock(plat::Platform& p);

  void Init(int pos_z) override;

  // Sends the click; the shell turns the bar's auto-hide over.
  void MouseDown();
  // Shows the picture for `lock` (on: the bar auto-hides).
  void SetLock(bool lock);
  // Pointer over the button: the bar opens; off it: the bar may close.
  void MouseEnter();
  void MouseLeave();
};

}  // namespace game
