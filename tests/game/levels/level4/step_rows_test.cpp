// Every row of every built room's step table of the bonus chapter, played
// live as the player does, then saved, reloaded and entered again
// (harness/step_rows.h tells the check).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/levels/level4/ho_dogarea/ho_dogarea.h"
#include "game/levels/level4/inventory4.h"
#include "game/levels/level4/mg_angels/mg_angels.h"
#include "game/levels/level4/mg_boxdoors/mg_boxdoors.h"
#include "game/levels/level4/mg_trollrift/mg_trollrift.h"
#include "game/levels/level4/rm_ingingerbreadhouse/rm_ingingerbreadhouse.h"
#include "game/levels/level4/rm_insophiashouse/rm_insophiashouse.h"
#include "game/levels/level4/rm_lvl4corridor/rm_lvl4corridor.h"
#include "game/levels/level4/rm_lvl4nearhospital/rm_lvl4nearhospital.h"
#include "game/levels/level4/rm_nearnurseshouse/rm_nearnurseshouse.h"
#include "game/levels/level4/rm_neargingerbreadhouse/rm_neargingerbreadhouse.h"
#include "game/levels/level4/rm_ward/rm_ward.h"
#include "game/levels/level4/rm_serviceroom/rm_serviceroom.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/interface.h"
#include "harness/step_rows.h"

namespace {

using hoatest::steprows::RowCase;
using hoatest::steprows::Table;

// The built rooms with a step table, in the room list's order. A new room
// adds its line here.
const std::vector<Table>& Rooms() {
  static const std::vector<Table> rooms = {
      {"levels/level4/mg_trollrift/mod_trollrift.json", "mg_trollrift",
       [](plat::Platform& p, const std::string&) -> game::StorySteps* {
         auto* r = p.modules().Get<game::mg_trollrift>("mg_trollrift");
         return r ? &r->Steps() : nullptr;
       }},
      {"levels/level4/mod_inventory4.json", "inventory4",
       [](plat::Platform& p, const std::string& row) {
         auto* m = p.modules().Get<game::inventory4>("inventory4");
         return m ? m->StepsOf(row) : nullptr;
       },
       false, true},
      {"levels/level4/rm_neargingerbreadhouse/mod_neargingerbreadhouse.json", "rm_neargingerbreadhouse",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::rm_neargingerbreadhouse>("rm_neargingerbreadhouse");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level4/rm_ingingerbreadhouse/mod_ingingerbreadhouse.json", "rm_ingingerbreadhouse",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::rm_ingingerbreadhouse>("rm_ingingerbreadhouse");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level4/rm_lvl4corridor/mod_lvl4corridor.json", "rm_lvl4corridor",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::rm_lvl4corridor>("rm_lvl4corridor");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level4/rm_lvl4nearhospital/mod_lvl4nearhospital.json", "rm_lvl4nearhospital",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::rm_lvl4nearhospital>("rm_lvl4nearhospital");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level4/mg_boxdoors/mod_boxdoors.json", "mg_boxdoors",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::mg_boxdoors>("mg_boxdoors");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level4/mg_angels/mod_angels.json", "mg_angels",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::mg_angels>("mg_angels");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level4/rm_ward/mod_ward.json", "rm_ward",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::rm_ward>("rm_ward");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level4/rm_serviceroom/mod_serviceroom.json", "rm_serviceroom",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::rm_serviceroom>("rm_serviceroom");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level4/rm_nearnurseshouse/mod_nearnurseshouse.json", "rm_nearnurseshouse",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::rm_nearnurseshouse>("rm_nearnurseshouse");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level4/ho_dogarea/mod_dogarea.json", "ho_dogarea",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::ho_dogarea>("ho_dogarea");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level4/rm_insophiashouse/mod_insophiashouse.json", "rm_insophiashouse",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::rm_insophiashouse>("rm_insophiashouse");
         return r ? &r->Steps() : nullptr;
       },
       true},
  };
  return rooms;
}

// The compound items and the takes that finish them.
struct Compound {
  std::string_view x, last;
};
constexpr std::array<Compound, 3> kCompounds = {{
    {"travelersbag", "get_sculptorsset"},
    {"dirtytorch", "get_lvl4torch"},
    {"keybunch", "get_cagekey"},
}};

// The parts that go into them: their takes and the uses after which they leave the bar.
struct PartItem {
  std::string_view item, take;
  std::array<std::string_view, 2> uses;
};
constexpr std::array<PartItem, 2> kParts = {{
    {"inv_sharpstone", "get_sharpstone", {"use_sharpstonetravelersbag", "use_sharpstonedirtytorch"}},
    {"inv_firestone", "get_firestone", {"use_firestone"}},
}};

// Whether a built room's table holds the take `step`.
bool TakenInABuiltRoom(plat::Platform& p, const std::string& step) {
  for (const Table& t : Rooms()) {
    if (t.compound) continue;
    if (const game::StorySteps* s = t.steps(p, step); s && s->FindRow(step)) return true;
  }
  return false;
}

// The rooms that hand out the compound items and their parts may not be
// built yet: each item not finished and each part not used up goes into the
// bar as their takes will put it, unless the take is a built room's.
void HandOuts(hoatest::ChapterGame& g) {
  auto* core = g.P().modules().Get<game::common_impl>("common_impl");
  auto* ui = g.P().modules().Get<game::interface>("interface");
  auto* bar = g.P().modules().Get<game::int_inventory>("int_inventory");
  if (!core || !ui || !bar) return;
  g.Run([&] {
    for (const Compound& c : kCompounds) {
      if (TakenInABuiltRoom(g.P(), "get_" + std::string(c.x))) continue;
      const std::string item = "inv_" + std::string(c.x);
      if (!core->IsEventDone(c.last) && bar->Count(item) == 0) core->InventoryComplexItemAdd(item, "", nullptr);
    }
    for (const PartItem& part : kParts) {
      if (TakenInABuiltRoom(g.P(), std::string(part.take))) continue;
      bool used = true;
      for (std::string_view use : part.uses)
        if (!use.empty() && !core->IsEventDone(use)) used = false;
      if (used || bar->Count(part.item) > 0) continue;
      core->SetEventDone(part.take);
      ui->InventoryItemAdd(part.item, "", nullptr);
    }
  });
}

class Level4StepRows : public ::testing::TestWithParam<RowCase> {
 protected:
  hoatest::ChapterGame f_{"level4"};
};

TEST_P(Level4StepRows, PlayedLiveLooksTheSameAfterAReload) {
  hoatest::steprows::Runner(f_, Rooms(), GetParam(), {}, {.after_load = HandOuts}).Run();
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Level4StepRows);
INSTANTIATE_TEST_SUITE_P(Rooms, Level4StepRows, ::testing::ValuesIn(hoatest::steprows::AllRows(Rooms())),
                         [](const ::testing::TestParamInfo<RowCase>& i) { return i.param.name; });

// Every close-up of a "closes" list, each of its takes as the last one.
class Level4Closes : public ::testing::TestWithParam<hoatest::steprows::CloseCase> {
 protected:
  hoatest::ChapterGame f_{"level4"};
};

TEST_P(Level4Closes, TheLastTakeClosesTheCloseUpAndItsGateGoes) {
  hoatest::steprows::ClosesRunner(f_, Rooms(), GetParam()).RunCloses();
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Level4Closes);
INSTANTIATE_TEST_SUITE_P(Rooms, Level4Closes, ::testing::ValuesIn(hoatest::steprows::AllCloses(Rooms())),
                         [](const ::testing::TestParamInfo<hoatest::steprows::CloseCase>& i) {
                           return i.param.zz + "_" + i.param.take;
                         });

// No room of the chapter with a step table is left out of the list above.
TEST(Level4StepRowsList, EveryTableOfTheScenesIsPlayed) {
  EXPECT_EQ(hoatest::steprows::Unlisted(Rooms(), "levels/level4"), std::vector<std::string>{});
}

}  // namespace
