#pragma once
// The views of the keyholder, the broken figurine and the ship. The
// keyholder takes the shell only with its three pieces together and then
// gives two sets of keys; the figurine and the ship are whole once their
// three parts are in, in any order, each part on its own place.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level4/inventory4_group.h"

namespace game {

class KeyholderViews : public Inventory4Group {
 public:
  static constexpr std::array<std::string_view, 3> kItems = {"keyholder", "brokenfigurine", "ship"};

  // One part of the figurine or the ship: its step, its item in the bar and
  // the take that puts it there, its drop place, what shows it put in.
  struct Part {
    std::string_view x, step, item, get, place, placed, words;
  };

  KeyholderViews(inventory4& m, plat::Platform& p, CompoundViews& views);
  void Init() override;
  bool Close(std::string_view x) override;
  bool State(std::string_view x, std::vector<std::string>& out) const override;

 private:
  void use_shellpart();
  void touch_keyholder();
  // A set of keys taken by a click; the view closes once both are taken.
  void TakeKeys(std::string_view step);
  void UsePart(const Part& part);
  // The figurine's or the ship's product taken by a click, once it is whole.
  void TakeWhole(std::string_view x);
};

}  // namespace game
