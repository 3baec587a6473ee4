#pragma once
// A group of the bonus chapter's compound items with code of their own
// (the real world's views): the group binds its drops, clicks and takes on
// the inventory module and answers for its items' close functions and their
// look. The module makes one of each group and asks them in turn; the views'
// steps are rows of the module's "steps" table like the other views'.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {
class Platform;
}

namespace game {

class CompoundViews;
class StorySteps;
class inventory4;

class Inventory4Group {
 public:
  Inventory4Group(inventory4& m, plat::Platform& p, CompoundViews& views);
  virtual ~Inventory4Group();
  Inventory4Group(const Inventory4Group&) = delete;
  Inventory4Group& operator=(const Inventory4Group&) = delete;

  // Subscribers beyond the rows; the module's Init calls it after the rows are registered.
  virtual void Init() {}
  // The close function of view "inv_complex_<x>"; false when x is not the group's.
  virtual bool Close(std::string_view x) = 0;
  // The open view's state in words; false when x is not the group's.
  virtual bool State(std::string_view x, std::vector<std::string>& out) const = 0;

 protected:
  // Operations bound on the inventory module, run only while the shell's hubs stand.
  void Op(std::string name, std::function<void()> f);
  void OpInt(std::string name, std::function<void(int)> f);
  void OpInt2(std::string name, std::function<void(int, int)> f);
  StorySteps& Steps(std::string_view x) const;
  // A product's take by click: marked, run, the pick-up sound, the view closed.
  void TakeProduct(std::string_view x, std::string_view step);
  // A product handed out by the close (the caller plays the one pick-up sound).
  void Grant(std::string_view x, std::string_view step);

  inventory4& module_;
  plat::Platform& plat_;
  CompoundViews& views_;
};

}  // namespace game
