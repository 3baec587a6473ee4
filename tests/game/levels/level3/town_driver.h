#pragma once
// The street and the place before the police station played as a player
// does: a stored game of chapter 3 with the steps given done, loaded in one
// of the two rooms; close-ups opened by their gates, things clicked through
// the hit test. The steps of the town's scenes (the fisherman's list, the
// scroll and its page), whose modules are another part of the game, are
// raised the way those scenes raise them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level3/rm_nearpolicedepartment/rm_nearpolicedepartment.h"
#include "game/levels/level3/rm_street/rm_street.h"
#include "game/shared/profile_records.h"
#include "harness/room_driver.h"
#include "level3_fixture.h"
#include "platform/input.h"
#include "platform/trace.h"

namespace towntest {

inline constexpr std::string_view kStreet = "rm_street";
inline constexpr std::string_view kNear = "rm_nearpolicedepartment";

// The chapter's steps before the street's first entry: the house and the
// garden's first visit played, the first red-hat piece taken.
inline std::vector<std::string> BeforeTown() { return level3test::Story("opn_street"); }

inline std::vector<std::string> With(std::vector<std::string> base, const std::vector<std::string>& more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

template <class M>
class Driver : public hoatest::RoomDriver<level3test::Fixture, M> {
 public:
  using Base = hoatest::RoomDriver<level3test::Fixture, M>;
  explicit Driver(level3test::Options o = {}) : Base(o, M::kRoom, "", {}) {}

  // A stored game with `done` done, in `room` (this driver's by default).
  void LoadIn(const std::vector<std::string>& done, std::string_view room = M::kRoom) {
    this->F().StartStored(room, done);
    this->H().Advance(1);
  }
  // The step of a scene this test has no module for, as that scene plays it:
  // marked done, then its subscribers raised.
  void Raise(std::string_view step) {
    this->F().Run([&] {
      this->Core().SetEventDone(step);
      this->F().Common().CallEventHandler(step);
    });
    this->H().Advance(1);
  }
  // Through a way into another room by its gate, as a player clicks it.
  void Through(std::string_view gate, std::string_view room) {
    ASSERT_TRUE(this->H().Click(gate)) << gate;
    ASSERT_GE(this->Until([&] { return this->F().OnScreen() == room; }, 5), 0) << room;
    this->H().Advance(2);
  }
  // A thing taken in a close-up: its gate, then the thing itself.
  void TakeIn(std::string_view zz, std::string_view thing) {
    if (this->F().CloseUp() != zz) {
      const std::string gate = "gzz_" + this->F().OnScreen().substr(3) + "_" + std::string(zz.substr(3));
      ASSERT_TRUE(this->H().Click(gate)) << gate;
      this->H().Advance(0.6);
      ASSERT_EQ(this->F().CloseUp(), zz);
    }
    ASSERT_TRUE(this->H().Click(thing)) << thing;
    this->H().Advance(1.5);
  }

  bool TakesInput(std::string_view o) { return this->P().input().TakesInput(o); }
  bool Shown(std::string_view o) {
    return this->S().Exists(o) && this->S().Visible(o) && this->S().Get(o, plat::Prop::Alpha) > 0.99;
  }
  bool Gone(std::string_view o) { return !this->S().Exists(o); }
  double Alpha(std::string_view o) { return this->S().Exists(o) ? this->S().Get(o, plat::Prop::Alpha) : -1; }
  int GlobalTask() { return game::rec::Get(this->P().profile_global(), game::rec::global_task_first); }
  const game::MapRoomRecord& Map(std::string_view room) {
    return this->F().Hubs().game.map_rooms.at(std::string(room));
  }
  std::vector<int> Diary() {
    std::vector<int> out;
    const plat::Value& notes =
        plat::Member(game::rec::Raw(this->P().profile_global(), game::rec::map_diary_notes), "std");
    if (notes.is_array())
      for (const plat::Value& n : notes) out.push_back(plat::ToInt(n));
    return out;
  }
  std::vector<std::string> Seams() { return this->P().trace().Seams(); }
};

}  // namespace towntest
