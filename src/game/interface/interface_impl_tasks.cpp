// The global task and the clues panel: the game's control.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/interface/int_clues_panel.h"
#include "game/interface/int_global_task.h"
#include "game/interface/interface_impl.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "platform/platform.h"
#include "platform/scene_data.h"

namespace game {

using plat::Value;

namespace {

// The name has to match the one RegisterInterface publishes. Callers test the pointer, so without
// the panel its part of an operation is left out.
int_global_task* GoalPanel(plat::Platform& p) { return p.modules().Get<int_global_task>("int_global_task"); }
int_clues_panel* CluesPanel(plat::Platform& p) { return p.modules().Get<int_clues_panel>("int_clues_panel"); }

// A binding as a callback for the panel (none for null).
std::function<void()> Callback(plat::Platform& p, const Value& binding) {
  // An empty function, which a panel has to test before calling.
  if (binding.is_null()) return nullptr;
  const auto h = plat::HandlerFromValue(binding);
  // A value that is no handler ends up like null: no callback and no error from here.
  if (!h) return nullptr;
  // Module, op and args are captured by value because h is local here, while the platform is
  // captured by reference and must outlive the callback. The module is looked up by name when the
  // callback runs, not now.
  return [&p, module = h->module, op = h->op, args = h->args] { p.modules().Call(module, op, args); };
}

// Appends the clues of `given` not yet in `list` (each once) and returns them.
std::vector<int> AppendNew(Value& list, const Value& given) {
  // Stays empty when `given` is not an array, and the list is then left as it was.
  std::vector<int> added;
  if (!given.is_array()) return added;
  for (const Value& v : given) {
    const int c = plat::ToInt(v);
    // The scan covers the list as it grows, so repeats inside `given` are caught too: list [3]
    // with given [3, 5, 5] becomes [3, 5], and [5] is returned.
    const bool known = std::any_of(list.begin(), list.end(), [c](const Value& x) { return plat::Num(x) == c; });
    if (known) continue;
    list.push_back(c);
    added.push_back(c);
  }
  return added;
}

}  // namespace

void interface_impl::RegisterTasksOps() {
  Bind("SetCurrentGlobalTask", [this](int task) { SetCurrentGlobalTask(task); });
  Bind("ShowGlobalTask", [this](const Value& end) { ShowGlobalTask(end); });
  Bind("HideGlobalTask", &interface_impl::HideGlobalTask);
  Bind("CluesPanelActivate", [this](const Value& end) { CluesPanelActivate(end); });
  Bind("AddNewClues", [this](const Value& clues) { AddNewClues(clues); });
  Bind("ShowNewClues", [this](const Value& end) { ShowNewClues(end); });
  Bind("SetCompleteClues", [this](const Value& clues) { SetCompleteClues(clues); });
  Bind("CompleteClues", [this](const Value& clues, const Value& end) { CompleteClues(clues, end); });
  Bind("ShowCluesPanel", [this](const Value& end) { ShowCluesPanel(end); });
  Bind("HideCluesPanel", &interface_impl::HideCluesPanel);
}

// Placed for the screen width at once: the shell re-places it only when the mode changes.
void interface_impl::GlobalTaskAdd(std::optional<int> pos_z) {
  // Add comes first, since the lookup below can only find a panel that is already there.
  Add(InterfaceWidget_GlobalTask, "int_global_task", pos_z);
  if (int_global_task* w = GoalPanel(plat_)) w->CheckScreen();
}

void interface_impl::SetCurrentGlobalTask(int task_num) {
  Value& g = plat_.profile_global();
  // The number is stored as a field, so a global value of another type gives way to an empty
  // object.
  if (!g.is_object()) g = Value::object();
  // Written before the panel is told, because GoalChanged is passed no number. The record changes
  // even when there is no panel.
  rec::Set(g, rec::global_task_first, task_num);
  if (int_global_task* w = GoalPanel(plat_)) w->GoalChanged();
}

void interface_impl::ShowGlobalTask(const Value& trg_after) {
  // This panel takes the binding itself, while the clues panel gets a ready callback.
  if (int_global_task* w = GoalPanel(plat_)) w->ShowAnim(trg_after);
}

void interface_impl::HideGlobalTask() {
  if (int_global_task* w = GoalPanel(plat_)) w->HideAnim();
}

void interface_impl::CluesPanelActivate(const Value& func_after_anim) {
  if (int_clues_panel* w = CluesPanel(plat_)) w->ActivateAnim(Callback(plat_, func_after_anim));
}

void interface_impl::AddNewClues(const Value& clues) {
  Value& g = plat_.profile_global();
  // Without a list already in the profile, neither the record nor the panel changes.
  if (!rec::Has(g, rec::clues) || !rec::Slot(g, rec::clues).is_array()) return;
  rec::MendList(plat_, g, rec::clues, 1, rec::kClues);
  std::vector<int> added = AppendNew(rec::Slot(g, rec::clues), clues);
  if (int_clues_panel* w = CluesPanel(plat_)) {
    // The pull holds only the clues that were new, the panel call gets all of them: saved [1, 2]
    // and clues [2, 4] give a pull of [4]. ShowNewClues reads the pull later, so it belongs after
    // this call.
    w->clues_pull = std::move(added);
    w->AddCluesToPanel(clues);
  }
}

void interface_impl::ShowNewClues(const Value& func_after) {
  if (int_clues_panel* w = CluesPanel(plat_)) w->ShowNewClues(w->clues_pull, Callback(plat_, func_after));
}

void interface_impl::SetCompleteClues(const Value& clues) {
  Value& g = plat_.profile_global();
  if (!rec::Has(g, rec::clues_found) || !rec::Slot(g, rec::clues_found).is_array()) return;
  rec::MendList(plat_, g, rec::clues_found, 1, rec::kClues);
  std::vector<int> added = AppendNew(rec::Slot(g, rec::clues_found), clues);
  if (int_clues_panel* w = CluesPanel(plat_)) {
    // Overwrites the same pull that AddNewClues fills, so a ShowNewClues after this gets the newly
    // found clues instead.
    w->clues_pull = std::move(added);
    w->SetCrossedClues(clues);
  }
}

void interface_impl::CompleteClues(const Value& clues, const Value& func_after) {
  // Works on the panel alone; the profile's found list is written by SetCompleteClues.
  if (int_clues_panel* w = CluesPanel(plat_)) {
    std::vector<int> list;
    if (clues.is_array())
      for (const Value& v : clues) list.push_back(plat::ToInt(v));
    // Called with an empty list too, when `clues` is no array, so the callback still reaches the
    // panel.
    w->CrossClues(list, Callback(plat_, func_after));
  }
}

void interface_impl::ShowCluesPanel(const Value& trg_after) {
  if (int_clues_panel* w = CluesPanel(plat_)) w->ShowAnim(Callback(plat_, trg_after));
}

void interface_impl::HideCluesPanel() {
  if (int_clues_panel* w = CluesPanel(plat_)) w->HideAnim();
}

}  // namespace game
