#pragma once
// Chapter 2's inventory: the bar items of the chapter and its eight compound
// items' views (the bridge base, the rusty blade, the broken spider, the
// cosmetics bag, the crumpled package, the notebook, the gift egg and the
// pile of sheets).
//
// The module keeps no state: the story flags and the views' objects tell
// where each item stands. The steps inside the views are rows of the scene
// data's table, each done in the view its `zz` names; C++ holds the drop
// tests, the steps whose live part computes (the blade's cleaning, the
// spider's legs, the nuts, the sheets and their knots), the takes, which
// close the view with the item's last product, and the close functions,
// which hand out what is finished but was left in the view.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/compound_views.h"
#include "game/module_base.h"

namespace game {

class inventory2 : public plat::Module {
 public:
  static constexpr std::string_view kPath = "assets/levels/level2/mod_inventory2";
  static constexpr std::string_view kName = "inventory2";
  static constexpr std::string_view kRoom = kName;
  static constexpr std::string_view kHub = "inventory2_hub";
  explicit inventory2(plat::Platform& p);
  void Init();

  // ---- the drops of the parts ----
  void use_bridgeplanks();
  void use_nails();
  void use_acid();
  void use_cloth();
  void use_spiderleg();
  void use_mermaidmedallion();
  void use_graplinghook();

  // ---- presses in the views ----
  // A product's take "get_<p>".
  void Take(std::string_view step);
  void clk_installlegs(int num);
  void clk_eategg(int num);
  void clk_makelongrope(int num);
  void clk_pournuts();
  void clk_sheetsundone();

  // The close function of view "inv_complex_<x>", called as the view begins to close.
  void Close(std::string_view x);

  // The views a step table's row is done in (nullptr: no such row).
  StorySteps* StepsOf(std::string_view step) { return views_.StepsOf(step); }
  StorySteps& Steps(std::string_view x) { return views_.Steps(x); }

  // The open view's state in words, for the player's look: what is still to
  // do in it.
  std::vector<std::string> ViewItemState(std::string_view item) const;

 private:
  void RegisterOps();
  void RegisterParts();
  // A part dropped on its place in its open view with `condition` true runs
  // its row; else `refusal` (true: handled) or the wrong use.
  void Drop(std::string_view x, std::string_view step, bool condition, bool (inventory2::*refusal)() = nullptr);
  bool PlanksOnShore();
  bool AcidOnSignpost();
  void BladeUse(std::string_view step);
  void Cleaning(bool acid_fades, StorySteps::Part done);
  void BladeReady();
  void Alpha(std::string_view object, double a);

  mutable CompoundViews views_;
};

}  // namespace game
