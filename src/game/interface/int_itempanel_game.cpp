#include "game/interface/int_itempanel_game.h"

#include <algorithm>
#include <string>

#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "platform/bus.h"
#include "platform/input.h"
#include "platform/platform.h"

namespace game {

using plat::Value;

int_itempanel_game::int_itempanel_game(plat::Platform& p) : int_itempanel(p) {
  hidden_after_init_ = true;
  show_gives_input_ = false;
  back_picture_ = "assets/interface/int_inventory/inventory_shadow";
  back_y_ = -4;
}

double int_itempanel_game::SlotY(int pos) const {
  if (pos < 0 || pos >= count_visible_objects) return kParkedY;
  const ItemPanelSkin* skin = Skin();
  return skin ? skin->ITEM_POSITION_Y_OFFSET : 0;
}

void int_itempanel_game::StartShowAnim(bool changetask) {
  if (!changetask) {
    int_itempanel::StartShowAnim(false);
    return;
  }
  if (ItemPanelSkin* skin = Skin()) skin->SetNewItemAnim(SceneName());
}

std::vector<int> int_itempanel_game::HintCandidates() const {
  std::vector<int> out;
  if (!m_objects) return out;
  const std::string scene = SceneName();
  const int count = static_cast<int>(m_objects->size());
  const Value* record = progress::FindInUse(plat_, "win_" + scene);
  if (record && plat::Member(*record, "item_parts").is_array()) {
    const Value& parts = plat::Member(*record, "item_parts");
    // Colour fill: entries never leave, so entry i is the scene's item i;
    // each part record is [found, count].
    for (std::size_t i = 0; i < parts.size() && static_cast<int>(i) < count; ++i)
      if (plat::Num(plat::At(parts[i], 0)) < plat::Num(plat::At(parts[i], 1))) out.push_back(static_cast<int>(i));
    return out;
  }
  Value use;
  const bool use_items =
      plat_.modules().CallIfDefined("ho_" + scene, "use_ho_items", Value::array(), &use) && plat::Flag(use);
  // The visible entries among the first n: only those take input in the scene.
  const int last = std::min(count_visible_objects, count - m_left_object_index);
  for (int pos = m_left_object_index + 1; pos <= last; ++pos) {
    const Entry& e = (*m_objects)[static_cast<std::size_t>(pos - 1)];
    if (use_items) {
      const std::string hint = plat::Str(e.hint);
      if (!plat_.scene().Exists(hint) || !plat_.input().TakesInput(hint)) continue;
    }
    out.push_back(pos - 1);
  }
  return out;
}

Value int_itempanel_game::HintTargets(const Entry& entry) const {
  if (!entry.hint.is_array()) return int_itempanel::HintTargets(entry);
  // A colour-fill item: its first part still in the scene, and no panel target.
  for (const Value& part : entry.hint) {
    const std::string name = part.is_array() ? plat::Str(plat::At(part, 0)) : plat::Str(part);
    if (!name.empty() && plat_.scene().Exists(name)) return Value::array({Target(name)});
  }
  return Value::array();
}

void int_itempanel_game::NoHintCandidate() { plat_.bus().Send(kEventHoHintNoObjects, Value::object()); }

void int_itempanel_game::HotKeySkip() {
  // Only the panel on screen answers (the task panel hears the same key),
  // and only in a hidden-object scene, whose record the core's end needs.
  if (!IsShown()) return;
  const std::string room = GetCurrentRoom(plat_);
  const auto prefix = CmnHub::GetObjectPrefix(room);
  if (!prefix || *prefix != "ho") return;
  plat_.modules().Call("common_impl", "DialogHo_Show", Value::array({true}));
}

}  // namespace game
