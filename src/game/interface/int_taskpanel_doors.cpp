// The panel doors of the game's task panel: their states in the scene
// record, which tasks they hold back, and when they open.
#include <string>
#include <utility>

#include "game/interface/int_taskpanel_game.h"
#include "game/interface/int_taskpanel_impl.h"
#include "game/shared/progress.h"
#include "platform/platform.h"

namespace game {

using plat::Value;

namespace {
// The last door state, and the upper limit that OpenPanelDoor checks before it counts on.
constexpr int kItemUsed = 3;

// A short room name such as "attic" gives the record name "win_attic".
std::string RecordName(std::string_view room_name) {
  std::string name = "win_";
  name.append(room_name);
  return name;
}
}  // namespace

std::optional<std::array<int, int_taskpanel_game::kDoors>> int_taskpanel_game::PanelDoors(
    plat::Platform& p, std::string_view room_name) {
  const Value* record = progress::FindInUse(p, RecordName(room_name.empty() ? CurrentScene(p) : std::string(room_name)));
  if (!record) return std::nullopt;
  const Value& doors = plat::Member(*record, "panel_doors");
  if (!doors.is_array()) return std::nullopt;
  // States missing from the record stay 0, which is closed, and entries past the fourth are
  // ignored: [1, 2] is read as 1, 2, 0, 0.
  std::array<int, kDoors> states{};
  for (std::size_t d = 0; d < states.size() && d < doors.size(); ++d)
    states[d] = plat::ToInt(doors[d]);
  return states;
}

void int_taskpanel_game::SaveDoors(std::string_view room_name, const std::array<int, kDoors>& doors) {
  progress::RecordInUse(plat_, RecordName(room_name))["panel_doors"] = Value(doors);
}

bool int_taskpanel_game::IsAllPanelDoorsItmUsed(std::string_view room_name) const {
  const auto doors = PanelDoors(plat_, room_name);
  // A scene without doors also answers false, so false alone doesn't mean that a door item is
  // still waiting.
  if (!doors) return false;
  for (int state : *doors)
    if (state != kItemUsed) return false;
  return true;
}

void int_taskpanel_game::SetHintInput(const Value& task, bool on) {
  const Value& groups = plat::Member(task, "hint");
  if (!groups.is_array()) return;
  // The hint field is a list of groups of object names. [["a", "b"], ["c"]] switches a, b and c,
  // and entries of another shape are skipped.
  for (const Value& group : groups) {
    if (!group.is_array()) continue;
    for (const Value& obj : group)
      if (obj.is_string()) plat_.scene().SetInput(obj.get<std::string>(), on);
  }
}

void int_taskpanel_game::SetPanelDoorTasks(const Value& ho_tasks) {
  const auto doors = PanelDoors(plat_, {});
  // Once all four items are used the doors no longer cover the list, and their state 3 would
  // wrongly blank the next stage's tasks.
  if (!doors || IsAllPanelDoorsItmUsed() || !ho_tasks.is_array()) return;
  plat::Scene& s = plat_.scene();
  int slot = 0;
  for (const Value& task : ho_tasks) {
    if (++slot > kMaxTasks) break;
    const int state = (*doors)[static_cast<std::size_t>(DoorOfSlot(slot) - 1)];
    // A closed door keeps its tasks from being found. In state 1 they stay as drawn, and from
    // state 2 on they are done, so their text and line must not show.
    if (state == 0) {
      SetHintInput(task, false);
    } else if (state >= 2) {
      s.Set(SlotText(slot), plat::Prop::Alpha, 0);
      s.Set(SlotLine(slot), plat::Prop::Alpha, 0);
    }
  }
}

int int_taskpanel_game::CompletePanelDoorTask() {
  const std::string room = CurrentScene(plat_);
  auto doors = PanelDoors(plat_, room);
  if (!doors || !m_tasks_data) return 0;
  std::array<int, kDoors> done{};
  int slot = 0;
  for (const Value& task : *m_tasks_data) {
    if (++slot > kMaxTasks) break;
    const auto n = [&](std::string_view key) { return plat::ToInt(plat::Member(task, key)); };
    // A task counts as done by its flag or by its full number collected.
    if (n("completed") == 1 || n("collected") == n("count")) ++done[static_cast<std::size_t>(DoorOfSlot(slot) - 1)];
  }
  for (int d = 1; d <= kDoors; ++d) {
    int& state = (*doors)[static_cast<std::size_t>(d - 1)];
    // With slots 2, 6 and 10 done, done[1] is 3 and door 2 moves on. The test for state 1 keeps a
    // door from being reported twice, and a column needs exactly three finished tasks.
    if (done[static_cast<std::size_t>(d - 1)] == 3 && state == 1) {
      state = 2;
      SaveDoors(room, *doors);
      // Only one door advances in a call.
      return d;
    }
  }
  return 0;
}

void int_taskpanel_game::OpenPanelDoor(int num, plat::Action trg) {
  const std::string room = CurrentScene(plat_);
  auto doors = PanelDoors(plat_, room);
  if (!doors || num < 1 || num > kDoors) return;
  int& state = (*doors)[static_cast<std::size_t>(num - 1)];
  // A used item stays used: a fourth state would keep the stage from ever
  // advancing.
  if (state >= kItemUsed) return;
  // state refers into doors, so the save on the next line already writes the raised value, while
  // from keeps the old one for the choices below.
  const int from = state++;
  SaveDoors(room, *doors);
  int_taskpanel_impl* skin = GameSkin();

  if (from == 0) {
    if (m_tasks_data) {
      int slot = 0;
      for (const Value& task : *m_tasks_data) {
        if (++slot > kMaxTasks) break;
        // Tasks already marked are left without input.
        if (DoorOfSlot(slot) == num && plat::Num(plat::Member(task, "marked")) == 0) SetHintInput(task, true);
      }
    }
    if (skin) skin->OpenPanelDoorAnim(num, 1, room, std::move(trg));
    return;
  }
  // A move from 1 to 2 ends with the save. A used item goes further only when it was the last of
  // the four.
  if (from != 2 || !IsAllPanelDoorsItmUsed(room)) return;

  if (skin)
    for (int d = 1; d <= kDoors; ++d) skin->OpenPanelDoorAnim(d, 3, room);
  Value& record = progress::RecordInUse(plat_, RecordName(room));
  const auto stage = record.find("stage");
  if (stage == record.end() || !stage->is_array() || stage->size() < 2) return;
  // A stage field of [1, 3] becomes [2, 3], and the scene module's stage_2 is called.
  const int next = plat::ToInt((*stage)[0]) + 1;
  (*stage)[0] = next;
  // The stage operation may replace the record: nothing of it is used after.
  plat_.modules().Call("ho_" + room, "stage_" + std::to_string(next));
}

}  // namespace game
