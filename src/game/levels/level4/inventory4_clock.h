#pragma once
// The views of the broken alarm clock and the broken dog case.
//
// The alarm clock is only taken apart: its hands and the first bolt piece
// take clicks from the first opening, and its first close hands out what is
// left. The dog case takes the long rod, Sophia's pullover and the bone in
// any order (the third opens its door), the two-piece bolt before or after
// the door, the wrench once those four are in, and the dog's name; the dog
// cage comes out once the wrench is turned and the name is on.
//
// The wrench's step on the case is the ward's (its drop of the wrench tries
// the ward's own clock first); its three parts are registered here under
// `use_wrenchdogcase`, and `inventory4.use_wrenchdogcase` is the case's
// branch of that drop: it accepts the wrench or answers with a wrong use.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level4/inventory4_group.h"

namespace game {

class ClockViews : public Inventory4Group {
 public:
  static constexpr std::array<std::string_view, 2> kItems = {"brokenalarmclock", "brokendogcase"};
  ClockViews(inventory4& m, plat::Platform& p, CompoundViews& views);
  void Init() override;
  bool Close(std::string_view x) override;
  bool State(std::string_view x, std::vector<std::string>& out) const override;

  // The dog case's light rule: true when a part of the case other than
  // `name` ("longrod", "sophiaspullover", "bone", "dogname") is in the bar,
  // taken and not yet put in.
  bool check_brokendogcase_for_action(std::string_view name) const;

 private:
  void touch_alarmclock();
  void TakeFromClock(std::string_view step);
  void UsePart(std::size_t part);
  void use_lvl4bolt();
  void use_wrenchdogcase();
  void use_dogname();
  void get_dogcage();

  void ClockState(std::vector<std::string>& out) const;
  void CaseState(std::vector<std::string>& out) const;
};

}  // namespace game
