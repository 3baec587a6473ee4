/*
 * Keeps one StorySteps per compound item's view, keyed by the item's short name, and deals a
 * module's shared step table out among them. Construction makes the views, LoadRows then gives
 * each its rows, and after that StepsOf can find a step by name and Grant can run one. The drop
 * test and the refusal go through the hubs and give up when there are none.
 */
#include "game/levels/common/compound_views.h"

#include <utility>

#include "game/shared/hubs.h"
#include "platform/anim.h"
#include "platform/platform.h"

namespace game {

CompoundViews::CompoundViews(plat::Platform& p, std::initializer_list<std::string_view> items) : plat_(p) {
  for (std::string_view x : items) Add(x);
}

void CompoundViews::Add(std::string_view x) { steps_.emplace(std::string(x), StorySteps(plat_, View(x))); }

std::string CompoundViews::View(std::string_view x) {
  std::string s = "inv_complex_";
  s += x;
  return s;
}

std::string CompoundViews::Item(std::string_view x) {
  std::string s = "inv_";
  s += x;
  return s;
}

// The item must be one given to the constructor, because the lookup result is used without a test
// for a miss.
StorySteps& CompoundViews::Steps(std::string_view x) { return steps_.find(x)->second; }

StorySteps* CompoundViews::StepsOf(std::string_view step) {
  for (auto& [x, st] : steps_)
    if (st.FindRow(step)) return &st;
  return nullptr;
}

void CompoundViews::LoadRows(std::string_view module_path) {
  const plat::Value table = StorySteps::SideTable(plat_, module_path, "steps");
  const plat::Value& rows = plat::Member(table, "steps");
  const std::string file = std::string(module_path) + ".json";
  if (rows.is_array()) {
    for (const plat::Value& row : rows) {
      const std::string zz = plat::Str(plat::Member(row, "zz"));
      bool known = false;
      for (const auto& [x, st] : steps_) known = known || zz == st.Place();
      if (!known)
        plat_.trace().Log("[steps] " + file + ": step '" + plat::Str(plat::Member(row, "name")) +
                          "': no compound item's view '" + zz + "' (left out)");
    }
  }
  for (auto& [x, st] : steps_) {
    plat::Value mine = table;
    plat::Value list = plat::Value::array();
    if (rows.is_array())
      for (const plat::Value& row : rows)
        if (plat::Str(plat::Member(row, "zz")) == st.Place()) list.push_back(row);
    // The copy keeps the table's other members; only its steps are narrowed to this view's rows.
    mine["steps"] = std::move(list);
    st.LoadValue(mine, file);
  }
}

bool CompoundViews::DropsOn(std::string_view item, std::string_view place) const {
  Hubs* h = HubsOf(plat_);
  return h && plat_.scene().Exists(place) && h->cmn.ObjIntersectCheck(item, place);
}

void CompoundViews::Refuse(std::string_view place, std::string_view caption, double seconds) {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  h->cmn.Lock(1);
  h->cmn.ShowBbt(caption);
  auto unlock = [pp = &plat_] {
    if (Hubs* hubs = HubsOf(*pp)) hubs->cmn.Lock(0);
  };
  // A return of 0 means no track began, so no track end would ever call unlock; the lock is
  // released at once instead.
  if (plat_.anim().Start(place, plat::Channel::Alpha, {{0, 0, {1.0}}, {seconds, 0, {1.0}}}, unlock) == 0) unlock();
}

void CompoundViews::Grant(std::string_view x, std::string_view step) {
  StorySteps& st = Steps(x);
  st.SetDone(step);
  st.Call(step);
}

}  // namespace game
