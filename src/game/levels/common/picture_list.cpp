/*
 * Keeps a plain list of things to find and turns each item name into the names of its scene
 * objects. Take fills the tasks and snapshots that ShowPanel and Restore work from, so it must run
 * first, while the scene is still as laid out. No tally of finds is kept: ViewState counts an item
 * as left while its object exists in the scene.
 */
#include "game/levels/common/picture_list.h"

#include <cmath>
#include <optional>
#include <utility>

#include "game/interface/interface_impl.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/strings.h"
#include "platform/trace.h"

namespace game {

PictureList::PictureList(plat::Platform& p, std::string_view scene, std::vector<std::string> items,
                         std::vector<int> shadows)
    : plat_(p), scene_(scene), items_(std::move(items)), shadows_(std::move(shadows)) {
  // Gives each item a flag, so shadows_[k] is valid for every k: five items with {1, 0, 1} become
  // {1, 0, 1, 0, 0}, and surplus flags are cut.
  shadows_.resize(items_.size(), 0);
}

std::string PictureList::Object(std::string_view item) const { return "spr_" + scene_ + "_" + std::string(item); }
std::string PictureList::Entry(std::string_view item) const { return "itm_" + scene_ + "_" + std::string(item); }
std::string PictureList::Shadow(std::string_view item) const { return Object(item) + "_shadow"; }

void PictureList::Take() {
  // Emptied first, so a second Take replaces the lists instead of doubling them.
  tasks_.clear();
  for (const std::string& item : items_) tasks_.push_back(Task{item, 1, 0, {Object(item)}});
  const plat::Scene& s = plat_.scene();
  start_.Clear();
  start_items_.Clear();
  start_sh_.Clear();
  for (std::size_t k = 0; k < items_.size(); ++k) {
    start_.Take(s, Object(items_[k]));
    start_items_.Take(s, Entry(items_[k]));
    if (shadows_[k] == 1) start_sh_.Take(s, Shadow(items_[k]));
  }
}

void PictureList::ShowPanel() {
  interface_impl* panels = interface_impl::Of(plat_);
  if (!panels) return;
  plat::Value list = plat::Value::array();
  // Take puts exactly one object into each task's list, so front() has something to return.
  for (const Task& t : tasks_) panels->ItemPanelItemAdd(list, t.name, t.marked, t.list.front());
  panels->ItemPanelShow(list);
}

bool PictureList::Found(std::string_view module, std::string_view item) {
  // Only the items of the list: a binding with another name is a fault of the scene data.
  for (std::size_t k = 0; k < items_.size(); ++k)
    if (items_[k] == item) {
      // Only the shadow goes here; the found object itself is left to the caller.
      if (shadows_[k] == 1) plat_.scene().Delete(Shadow(item));
      return true;
    }
  plat_.trace().Seam(std::string(module) + ": ItemFound of no item '" + plat::Printable(item) + "'");
  return false;
}

void PictureList::Restore(bool missing_shadows_only) {
  plat::Scene& s = plat_.scene();
  start_.Restore(s);
  if (missing_shadows_only)
    start_sh_.RestoreMissing(s);
  else
    start_sh_.Restore(s);
  // Back under the hub, from the panel's slots.
  start_items_.Restore(s);
}

std::vector<std::string> PictureList::ViewState(std::string_view title, bool won) const {
  const plat::Scene& s = plat_.scene();
  const plat::Strings& text = plat_.strings();
  const plat::Input& in = plat_.input();
  std::vector<std::string> out;
  if (won) {
    out.push_back(std::string(title) + ": won");
    return out;
  }
  int left = 0;
  // Counts by existence alone, while the lines below also ask for input. With 3 of 5 objects left
  // and one of them without input, the text says "3 of 5 to find" and lists two places.
  for (const std::string& item : items_) left += s.Exists(Object(item)) ? 1 : 0;
  out.push_back(std::string(title) + ": " + std::to_string(left) + " of " + std::to_string(items_.size()) +
                " to find");
  for (const std::string& item : items_) {
    const std::string object = Object(item);
    if (!s.Exists(object) || !in.TakesInput(object)) continue;
    const std::optional<plat::Rect> r = s.FieldRect(object);
    if (!r) continue;
    // The middle of the object, in screen pixels: a field rect at x 100 and 40 wide gives 120
    // before the conversion.
    const plat::Point p = s.FieldToScreen({r->x + r->w / 2, r->y + r->h / 2});
    out.push_back(text.Get("tsk_" + scene_ + "_" + item) + " at " + std::to_string(static_cast<int>(std::lround(p.x))) +
                  "," + std::to_string(static_cast<int>(std::lround(p.y))));
  }
  return out;
}

}  // namespace game
