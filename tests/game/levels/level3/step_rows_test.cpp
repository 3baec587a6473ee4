// Every row of every built room's step table of chapter 3, played live as
// the player does, then saved, reloaded and entered again
// (harness/step_rows.h tells the check).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/levels/level3/dial_minigame.h"
#include "game/levels/level3/inventory3.h"
#include "game/levels/level3/rm_castlehall/rm_castlehall.h"
#include "game/levels/level3/rm_housegarden/rm_housegarden.h"
#include "game/levels/level3/rm_nearpolicedepartment/rm_nearpolicedepartment.h"
#include "game/levels/level3/rm_street/rm_street.h"
#include "game/levels/level3/rm_policedepartment/rm_policedepartment.h"
#include "game/levels/level3/rm_relicstorage/rm_relicstorage.h"
#include "game/levels/level3/rm_witchhouse/rm_witchhouse.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/interface.h"
#include "harness/step_rows.h"

namespace {

using hoatest::steprows::RowCase;
using hoatest::steprows::Table;

// The built rooms with a step table. A new room adds its line here.
const std::vector<Table>& Rooms() {
  static const std::vector<Table> rooms = {
      {"levels/level3/rm_witchhouse/mod_witchhouse.json", "rm_witchhouse",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::rm_witchhouse>("rm_witchhouse");
         return r ? &r->Steps() : nullptr;
       }},
      {"levels/level3/rm_housegarden/mod_housegarden.json", "rm_housegarden",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::rm_housegarden>("rm_housegarden");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level3/rm_street/mod_street.json", "rm_street",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::rm_street>("rm_street");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level3/rm_nearpolicedepartment/mod_nearpolicedepartment.json", "rm_nearpolicedepartment",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::rm_nearpolicedepartment>("rm_nearpolicedepartment");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level3/rm_policedepartment/mod_policedepartment.json", "rm_policedepartment",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::rm_policedepartment>("rm_policedepartment");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level3/rm_castlehall/mod_castlehall.json", "rm_castlehall",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::rm_castlehall>("rm_castlehall");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level3/rm_relicstorage/mod_relicstorage.json", "rm_relicstorage",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::rm_relicstorage>("rm_relicstorage");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level3/mod_inventory3.json", "inventory3",
       [](plat::Platform& p, const std::string& row) {
         auto* m = p.modules().Get<game::inventory3>("inventory3");
         return m ? m->StepsOf(row) : nullptr;
       },
       false, true},
      {"levels/level3/mg_onscroll/mod_onscroll.json", "mg_onscroll",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::DialMinigame>("mg_onscroll");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level3/mg_safe/mod_safe.json", "mg_safe",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::DialMinigame>("mg_safe");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level3/mg_darkroom/mod_darkroom.json", "mg_darkroom",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::DialMinigame>("mg_darkroom");
         return r ? &r->Steps() : nullptr;
       },
       true},
  };
  return rooms;
}

// The compound items and the takes that finish them.
struct Compound {
  std::string_view x;
  std::array<std::string_view, 2> last;
};
constexpr std::array<Compound, 7> kCompounds = {{
    {"brokenbugle", {"get_enchantedhorn"}},
    {"lvl3wire", {"get_lockpick"}},
    {"casket", {"get_copperfeather2", "get_mirrorshard3"}},
    {"juicyapple", {"get_poisonedseeds"}},
    {"oldpruners", {"get_pruners"}},
    {"policebadgebase", {"get_policebadge"}},
    {"themisbrokenface", {"get_themisface"}},
}};

// The parts that go into them: their takes (pieces for the face parts) and their use.
struct PartItem {
  std::string_view item, multi;
  int pieces;
  std::string_view use;
};
constexpr std::array<PartItem, 9> kParts = {{
    {"inv_leavewithstickydew", "", 0, "use_leavewithstickydew"},
    {"inv_amuletknot", "", 0, "use_amuletknot"},
    {"inv_applecutter", "", 0, "use_applecutter"},
    {"inv_bluntblade", "", 0, "use_bluntblade"},
    {"inv_sharpeningstone", "", 0, "use_sharpeningstone"},
    {"inv_lvl3star", "", 0, "use_lvl3star"},
    {"inv_eagle", "", 0, "use_eagle"},
    {"inv_glue", "", 0, "use_glue"},
    {"inv_facepart", "facepart", 2, "use_facepart"},
}};

// Whether a built room's table holds the take `step`: its item comes from
// that room's row (done before the row played, or not yet due).
bool TakenInABuiltRoom(plat::Platform& p, const std::string& step) {
  for (const Table& t : Rooms()) {
    if (t.compound) continue;
    if (const game::StorySteps* s = t.steps(p, step); s && s->FindRow(step)) return true;
  }
  return false;
}

// Not every room that hands out the compound items and their parts is built
// yet: each item not finished and each part not used goes into the bar as
// their takes will put it, unless the take is a built room's.
void HandOuts(hoatest::ChapterGame& g) {
  auto* core = g.P().modules().Get<game::common_impl>("common_impl");
  auto* ui = g.P().modules().Get<game::interface>("interface");
  auto* bar = g.P().modules().Get<game::int_inventory>("int_inventory");
  if (!core || !ui || !bar) return;
  g.Run([&] {
    for (const Compound& c : kCompounds) {
      if (TakenInABuiltRoom(g.P(), "get_" + std::string(c.x))) continue;
      bool finished = true;
      for (std::string_view step : c.last)
        if (!step.empty() && !core->IsEventDone(step)) finished = false;
      const std::string item = "inv_" + std::string(c.x);
      if (!finished && bar->Count(item) == 0) core->InventoryComplexItemAdd(item, "", nullptr);
    }
    for (const PartItem& p : kParts) {
      // A piece's first take, or the part's own.
      const std::string take =
          p.multi.empty() ? "get_" + std::string(p.item.substr(4)) : "get_" + std::string(p.multi) + "1";
      if (TakenInABuiltRoom(g.P(), take)) continue;
      if (core->IsEventDone(p.use) || bar->Count(p.item) > 0) continue;
      if (p.multi.empty()) {
        ui->InventoryItemAdd(p.item, "", nullptr);
        continue;
      }
      for (int k = 1; k <= p.pieces; ++k) {
        core->SetEventDone("get_" + std::string(p.multi) + std::to_string(k));
        ui->InventoryItemAdd(p.item, "", [&g, m = std::string(p.multi), n = p.pieces] {
          game::HubsOf(g.P())->cmn.GetMultyObject(m, n);
        });
      }
    }
  });
}

class Chapter3StepRows : public ::testing::TestWithParam<RowCase> {
 protected:
  hoatest::ChapterGame f_{"level3"};
};

TEST_P(Chapter3StepRows, PlayedLiveLooksTheSameAfterAReload) {
  hoatest::steprows::Runner(f_, Rooms(), GetParam(), {}, {.after_load = HandOuts}).Run();
}

INSTANTIATE_TEST_SUITE_P(Rooms, Chapter3StepRows, ::testing::ValuesIn(hoatest::steprows::AllRows(Rooms())),
                         [](const ::testing::TestParamInfo<RowCase>& i) { return i.param.name; });

// Every close-up of a "closes" list, each of its takes as the last one.
class Chapter3Closes : public ::testing::TestWithParam<hoatest::steprows::CloseCase> {
 protected:
  hoatest::ChapterGame f_{"level3"};
};

TEST_P(Chapter3Closes, TheLastTakeClosesTheCloseUpAndItsGateGoes) {
  hoatest::steprows::ClosesRunner(f_, Rooms(), GetParam()).RunCloses();
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Chapter3Closes);
INSTANTIATE_TEST_SUITE_P(Rooms, Chapter3Closes, ::testing::ValuesIn(hoatest::steprows::AllCloses(Rooms())),
                         [](const ::testing::TestParamInfo<hoatest::steprows::CloseCase>& i) {
                           return i.param.zz + "_" + i.param.take;
                         });

// No room of the chapter with a step table is left out of the list above.
TEST(Chapter3StepRowsList, EveryTableOfTheScenesIsPlayed) {
  EXPECT_EQ(hoatest::steprows::Unlisted(Rooms(), "levels/level3"), std::vector<std::string>{});
}

}  // namespace
