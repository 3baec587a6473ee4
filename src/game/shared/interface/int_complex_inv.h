#pragma once
// The compound-item holder `int_complex_inv`: shows one compound item's view
// ("inv_complex_<x>") over the scene and closes it again. Four states:
// "hidden" -> "showing" -> "shown" -> "hiding" -> "hidden"; a request in any
// other state is ignored.
#include <string>
#include <string_view>

#include "game/shared/interface/widget.h"

namespace game {

class int_complex_inv : public WidgetCore {
 public:
  static constexpr std::string_view kPath = "assets/shared/interface/int_complex_inv";

  explicit int_complex_inv(plat::Platform& p);

  void Init(int pos_z) override;
  void EventAnimEnd(std::string_view event_id) override;
  void Hide() override;

  void Show(std::string_view inv_obj);
  bool IsOnScreen() const { return m_state == "shown"; }
  // The view last shown, kept after it has closed.
  const std::string& GetCurrentName() const { return current_; }
  const std::string& State() const { return m_state; }

 private:
  // Where the view hangs while shown: the skin's root, or the holder's own
  // root while no skin is loaded.
  std::string ViewParent() const;

  std::string m_state = "hidden";
  std::string current_;
};

}  // namespace game
