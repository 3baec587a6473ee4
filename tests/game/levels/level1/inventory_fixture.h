#pragma once
// Chapter 1's compound items in play (harness/compound_fixture.h), in the
// study with the hunter beaten.
//
// The rooms hand the compound items and their parts over: a test puts an
// item into the bar by marking its hand-over step done before the load.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level1/inventory1.h"
#include "game/shared/progress.h"
#include "harness/compound_fixture.h"
#include "level1_fixture.h"

namespace invtest {

using plat::Value;

// The hunter beaten: the study's close-up gates are open and nothing runs.
inline const std::vector<std::string> kFight = {"beg_level1", "clk_hangerget", "clk_hunterhit1", "clk_hunterhit2",
                                                "clk_hanger"};

class Fixture : public hoatest::CompoundFixture<level1test::Fixture, game::inventory1> {
 public:
  static constexpr std::string_view kScoopnet = "win_brokenscoopnet";

  Fixture() : CompoundFixture("inventory1", 1.5) {}

  // A saved game with the fight won and `done` done, loaded (advanced mode:
  // no tutorials unless a test asks for casual).
  void LoadWith(const std::vector<std::string>& done, int mode = 1) {
    std::vector<std::string> steps = kFight;
    steps.insert(steps.end(), done.begin(), done.end());
    CompoundFixture::LoadWith(steps, mode);
    Settle();
  }
  void Reload() {
    CompoundFixture::Reload();
    Settle();
  }
  Value Record(std::string_view name) { return H().Progress(name); }

 private:
  void Settle() { ASSERT_EQ(F().OnScreen(), "rm_doctorstudy"); }
};

}  // namespace invtest
