#pragma once
// The task header `int_taskheader`: the strip that rises at the bottom of
// the screen while a hidden-object scene shows its task list. Its two tabs,
// "taskpanel" and "inventory", choose which of the task panel and the
// inventory bar lies in front, and give the bar input only on its own tab.
#include <string>
#include <string_view>

#include "game/shared/interface/widget.h"

namespace game {

class int_taskheader : public WidgetCore {
 public:
  static constexpr std::string_view kPath = "assets/shared/interface/int_taskheader";

  explicit int_taskheader(plat::Platform& p);

  void Init(int pos_z) override;
  void EventAnimEnd(std::string_view event_id) override;
  void Hide() override;

  void Show();
  // A tab press ("inventory" or "taskpanel"); ignored unless shown.
  void MouseDown(std::string_view objname);

  // "hide", "show" or "hiding".
  const std::string& State() const { return m_state; }
  // The tasks tab is selected.
  bool IsTask() const { return is_task; }

 private:
  void SelectInventoryTab();
  void SelectTaskTab();
  void SetBarInput(bool on);
  void SkinCall(std::string_view op);

  std::string m_state = "hide";
  bool is_task = true;
};

}  // namespace game
