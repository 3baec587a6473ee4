#pragma once
// The views of a chapter's compound items, as every inventory module keeps
// them: one StorySteps per view "inv_complex_<x>", so that the view parts of
// a step wait until that view is next opened, and the pieces the views'
// steps share (the drop test, a refusal with its caption, a product handed
// out when the view closes).
//
// A module's steps table may hold the rows of all its views: each row goes
// to the view its `zz` names.
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "game/levels/common/story_steps.h"

namespace plat {
class Platform;
}

namespace game {

class CompoundViews {
 public:
  // The place every hint record of a compound item's step names.
  static constexpr std::string_view kRoom = "int_complex_inv";

  CompoundViews(plat::Platform& p, std::initializer_list<std::string_view> items);
  template <class Range>
  CompoundViews(plat::Platform& p, const Range& items) : plat_(p) {
    for (std::string_view x : items) Add(x);
  }

  static std::string View(std::string_view x);  // "inv_complex_<x>"
  static std::string Item(std::string_view x);  // "inv_<x>", the item in the bar

  StorySteps& Steps(std::string_view x);
  // The view whose table holds the row `step` (nullptr: none).
  StorySteps* StepsOf(std::string_view step);

  // Gives each view the rows of the module's "steps" table done in it, and
  // registers them. A row of no view is a "[steps]" line and is left out.
  void LoadRows(std::string_view module_path);

  // The core's compound-item drop test: the item over the place, in its
  // view, open in the holder.
  bool DropsOn(std::string_view item, std::string_view place) const;
  // A place that looks as if it would take the item: its caption, input
  // locked until a track on the place that holds its alpha at 1 ends.
  void Refuse(std::string_view place, std::string_view caption, double seconds = 0.3);
  // A product handed out: its step marked and run with the view as the place.
  void Grant(std::string_view x, std::string_view step);

 private:
  void Add(std::string_view x);

  plat::Platform& plat_;
  std::map<std::string, StorySteps, std::less<>> steps_;
};

}  // namespace game
