#pragma once
// Chapter 3's inventory: the bar items of the chapter and its compound
// items' views (the broken bugle, the wire, the casket, the juicy apple, the
// old pruners, the police badge base, Themis's broken face, the red-hat
// backpack and the tale book, whose last page ends the story).
//
// The module keeps no state: the story flags and the views' objects tell
// where each item stands (the backpack's ringing too: it follows from the
// phone taken out and the call not yet answered). The steps inside the views are rows of the scene
// data's table, each done in the view its `zz` names; C++ holds the drop
// tests, the parts that branch on the item's other part (the pruners, the
// badge, the face), the takes, which close the view with the item's last
// product, and the close functions, which hand out what is finished but was
// left in the view.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/chapter_end.h"
#include "game/levels/common/compound_views.h"
#include "game/module_base.h"

namespace game {

class inventory3 : public plat::Module {
 public:
  static constexpr std::string_view kPath = "assets/levels/level3/mod_inventory3";
  static constexpr std::string_view kName = "inventory3";
  static constexpr std::string_view kRoom = kName;
  static constexpr std::string_view kHub = "inventory3_hub";
  explicit inventory3(plat::Platform& p);
  void Init();

  // ---- the drops of the parts ----
  void use_leavewithstickydew();
  void use_amuletknot();
  void use_applecutter();
  void use_bluntblade();
  void use_sharpeningstone();
  void use_lvl3star();
  void use_eagle();
  void use_facepart();
  void use_glue();

  // The press on the backpack in the bar: its view opens, or the open view closes.
  void open_redhatbackpack();
  void clk_takephone();
  void clk_phoneon();

  // ---- the tale book ----
  // Opens the closed book: num 1 its click, num 2 the mermaid page dropped
  // on it, which then goes in at once.
  void clk_opentalebook(int num);
  void use_mermaidpage();
  void use_redhatpage();
  void use_lvl3cinderellapage();
  // The story's outro, from the book's last page and from the dark room's
  // entry after the end.
  static chapter_end::Outro StoryOutro();

  // ---- presses in the views ----
  // A product's take "get_<p>".
  void Take(std::string_view step);
  void clk_makelockpick(int num);
  // A press on one of the pruners' places, "bluntblade" or "sharpeningstone".
  void touch_prunerss(std::string_view name);

  // The close function of view "inv_complex_<x>", called as the view begins to close.
  void Close(std::string_view x);

  // The view a step table's row is done in (nullptr: no such row).
  StorySteps* StepsOf(std::string_view step) { return views_.StepsOf(step); }
  StorySteps& Steps(std::string_view x) { return views_.Steps(x); }

  // The open view's state in words, for the player's look: what is in it so far.
  std::vector<std::string> ViewItemState(std::string_view item) const;

 private:
  void RegisterOps();
  void RegisterParts();
  // A part dropped on its place in its open view with `condition` true plays
  // `run` (nullptr: its row); else the wrong use.
  void Drop(std::string_view x, std::string_view step, bool condition, StorySteps::Part run = nullptr);
  // Whether the player has found the part that goes into a two-part item.
  bool Found(std::string_view get) const;
  void Finished(std::string_view x);
  void Sharpening(bool stone_fades, StorySteps::Part done);
  void Joining(StorySteps::Part done);
  void Alpha(std::string_view object, double a);
  // The phone rings unanswered: taken out, the call not yet taken.
  bool Ringing() const;
  // The ringing: the looped ringtone and the call text's blinking.
  void anm_phone_call();
  void Timer(double seconds, StorySteps::Part then);
  struct Free {
    std::string_view step;
    bool free;  // out of its place, ready to be taken
  };
  void GrantPair(std::string_view x, Free first, Free second);
  // The book shows the first frame of the page that goes in next.
  void PrimeBook();
  // A page going in: its flag set as its animation starts, the page sound
  // 1.2 s later; `done` at the animation's end.
  void PageIn(std::string_view step, std::string_view clip, StorySteps::Part done);
  void RegisterBook();

  mutable CompoundViews views_;
};

}  // namespace game
