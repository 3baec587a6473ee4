// Every row of every built room's step table of chapter 1, played live as
// the player does, then saved, reloaded and entered again
// (harness/step_rows.h tells the check).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/level1/ho_debris/ho_debris.h"
#include "game/levels/level1/mg_key/mg_key.h"
#include "game/levels/level1/ho_intohollow/ho_intohollow.h"
#include "game/levels/level1/rm_apartmentlivingroom/rm_apartmentlivingroom.h"
#include "game/levels/level1/rm_bedroom/rm_bedroom.h"
#include "game/levels/level1/rm_castlegate/rm_castlegate.h"
#include "game/levels/level1/rm_entrancehall/rm_entrancehall.h"
#include "game/levels/level1/rm_kitchen/rm_kitchen.h"
#include "game/levels/level1/rm_nearcastle/rm_nearcastle.h"
#include "game/levels/level1/rm_doctorstudy/rm_doctorstudy.h"
#include "game/levels/level1/rm_nearhome/rm_nearhome.h"
#include "harness/step_rows.h"
#include "level1_fixture.h"

namespace {

// The built rooms with a step table: the scene data file and how to reach
// the room's table in a running game. A new room adds its line here.
using hoatest::steprows::Table;
// The list is a function-local static: it is built on the first call, and the parameter list, the
// runner and the completeness check below share that one vector by reference. The study and debris
// entries leave out the closing true that the other nine rooms pass, so look at that value when
// copying an entry for a new room.
const std::vector<Table>& Rooms() {
  static const std::vector<Table> rooms = {
      {"levels/level1/rm_doctorstudy/mod_doctorstudy.json", "rm_doctorstudy",
       [](plat::Platform& p, const std::string&) {
         // The lookup waits until the lambda is called with a platform, so the list itself can be
         // built before any game runs. The type and the name must belong to the same room. A null
         // module is passed on as a null table instead of being dereferenced; otherwise the result
         // points at the table Steps() refers to, not at a copy.
         auto* r = p.modules().Get<game::rm_doctorstudy>("rm_doctorstudy");
         return r ? &r->Steps() : nullptr;
       }},
      {"levels/level1/ho_debris/mod_debris.json", "ho_debris",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::ho_debris>("ho_debris");
         return r ? &r->Steps() : nullptr;
       }},
      {"levels/level1/rm_nearhome/mod_nearhome.json", "rm_nearhome",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::rm_nearhome>("rm_nearhome");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level1/rm_apartmentlivingroom/mod_apartmentlivingroom.json", "rm_apartmentlivingroom",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::rm_apartmentlivingroom>("rm_apartmentlivingroom");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level1/rm_bedroom/mod_bedroom.json", "rm_bedroom",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::rm_bedroom>("rm_bedroom");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level1/rm_kitchen/mod_kitchen.json", "rm_kitchen",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::rm_kitchen>("rm_kitchen");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level1/rm_castlegate/mod_castlegate.json", "rm_castlegate",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::rm_castlegate>("rm_castlegate");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level1/mg_key/mod_key.json", "mg_key",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::mg_key>("mg_key");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level1/ho_intohollow/mod_intohollow.json", "ho_intohollow",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::ho_intohollow>("ho_intohollow");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level1/rm_nearcastle/mod_nearcastle.json", "rm_nearcastle",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::rm_nearcastle>("rm_nearcastle");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level1/rm_entrancehall/mod_entrancehall.json", "rm_entrancehall",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::rm_entrancehall>("rm_entrancehall");
         return r ? &r->Steps() : nullptr;
       },
       true},
  };
  return rooms;
}

using hoatest::steprows::RowCase;

// googletest makes a new StepRows object for each parameter, so a row starts with its own fixture
// and takes over no progress from the row before it.
class StepRows : public ::testing::TestWithParam<RowCase> {
 protected:
  // Protected, not private, because the TEST_P body is a member of a class derived from StepRows.
  level1test::Fixture f_;
};

TEST_P(StepRows, PlayedLiveLooksTheSameAfterAReload) {
  // beg_level1 is the step that study_test.cpp finds done as soon as a new game's intro has begun;
  // a chapter loaded with it shows no intro video.
  hoatest::steprows::Runner(f_, Rooms(), GetParam(), {"beg_level1"}).Run();
}

// Each RowCase becomes one test, and its name field becomes the last part of the test's name.
// googletest accepts just letters, digits and underscores there and wants no two alike, so the
// names AllRows gives must keep to that.
INSTANTIATE_TEST_SUITE_P(Rooms, StepRows, ::testing::ValuesIn(hoatest::steprows::AllRows(Rooms())),
                         [](const ::testing::TestParamInfo<RowCase>& i) { return i.param.name; });

// No room of the chapter with a step table is left out of the list above.
TEST(StepRowsList, EveryTableOfTheScenesIsPlayed) {
  // Compared with an empty vector instead of tested with empty(), so a failure prints the entries
  // that are not listed.
  EXPECT_EQ(hoatest::steprows::Unlisted(Rooms(), "levels/level1"), std::vector<std::string>{});
}

}  // namespace
