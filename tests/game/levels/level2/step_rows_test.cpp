// Every row of every built room's step table of chapter 2, played live as
// the player does, then saved, reloaded and entered again
// (harness/step_rows.h tells the check).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/levels/level2/ho_incarriage/ho_incarriage.h"
#include "game/levels/level2/inventory2.h"
#include "game/levels/level2/mg_invendingmachine/mg_invendingmachine.h"
#include "game/levels/level2/mg_onmagicstone/mg_onmagicstone.h"
#include "game/levels/level2/mg_onposter/mg_onposter.h"
#include "game/levels/level2/rm_atshore/rm_atshore.h"
#include "game/levels/level2/rm_clothesroom/rm_clothesroom.h"
#include "game/levels/level2/rm_corridor/rm_corridor.h"
#include "game/levels/level2/rm_foresthouse/rm_foresthouse.h"
#include "game/levels/level2/rm_forestthicket/rm_forestthicket.h"
#include "game/levels/level2/rm_mermaidsward/rm_mermaidsward.h"
#include "game/levels/level2/rm_nearhospital/rm_nearhospital.h"
#include "game/shared/interface/int_inventory.h"
#include "harness/step_rows.h"

namespace {

using hoatest::steprows::RowCase;
using hoatest::steprows::Table;

// The built rooms with a step table. A new room adds its line here.
const std::vector<Table>& Rooms() {
  // The list is built on the first call and kept, so the suites' generators, the runners and the
  // completeness test all work from the same tables. An entry pairs a module's JSON file and name
  // with a lookup that finds its step table in a running game. Flags left off at the end of an
  // entry keep their defaults.
  static const std::vector<Table> rooms = {
      {"levels/level2/ho_incarriage/mod_incarriage.json", "ho_incarriage",
       [](plat::Platform& p, const std::string&) {
         // The module is fetched anew on each lookup, and one that is not there gives a null table
         // instead of a call through a null pointer.
         auto* r = p.modules().Get<game::ho_incarriage>("ho_incarriage");
         return r ? &r->Steps() : nullptr;
       }},
      {"levels/level2/mg_onmagicstone/mod_onmagicstone.json", "mg_onmagicstone",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::mg_onmagicstone>("mg_onmagicstone");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level2/rm_foresthouse/mod_foresthouse.json", "rm_foresthouse",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::rm_foresthouse>("rm_foresthouse");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level2/rm_forestthicket/mod_forestthicket.json", "rm_forestthicket",
       [](plat::Platform& p, const std::string& row) {
         auto* r = p.modules().Get<game::rm_forestthicket>("rm_forestthicket");
         // This room picks its table by the row's name, so the row has to be handed on. StepsOf
         // already returns a pointer, hence no address is taken here.
         return r ? r->StepsOf(row) : nullptr;
       },
       true},
      {"levels/level2/rm_atshore/mod_atshore.json", "rm_atshore",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::rm_atshore>("rm_atshore");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level2/rm_clothesroom/mod_clothesroom.json", "rm_clothesroom",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::rm_clothesroom>("rm_clothesroom");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level2/rm_corridor/mod_corridor.json", "rm_corridor",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::rm_corridor>("rm_corridor");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level2/mod_inventory2.json", "inventory2",
       [](plat::Platform& p, const std::string& row) {
         auto* m = p.modules().Get<game::inventory2>("inventory2");
         // The inventory also chooses the table by row, and it is the one entry that sets the last
         // flag and leaves the one before it off.
         return m ? m->StepsOf(row) : nullptr;
       },
       false, true},
      {"levels/level2/rm_nearhospital/mod_nearhospital.json", "rm_nearhospital",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::rm_nearhospital>("rm_nearhospital");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level2/mg_invendingmachine/mod_invendingmachine.json", "mg_invendingmachine",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::mg_invendingmachine>("mg_invendingmachine");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level2/rm_mermaidsward/mod_mermaidsward.json", "rm_mermaidsward",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::rm_mermaidsward>("rm_mermaidsward");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level2/mg_onposter/mod_onposter.json", "mg_onposter",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::mg_onposter>("mg_onposter");
         return r ? &r->Steps() : nullptr;
       },
       true},
  };
  return rooms;
}

// The compound items, the steps that hand them out and the takes that
// finish them.
struct Compound {
  // `x` is the item's name without its "inv_" prefix, which HandOuts puts in front.
  std::string_view x, handed_out;
  // An item with a single finishing take leaves the second place empty, and HandOuts passes over
  // empty names.
  std::array<std::string_view, 2> last;
};
// The sheets are the one item here handed out by a "win_" step. The others come from a "get_" step
// named after the item.
constexpr std::array<Compound, 8> kCompounds = {{
    {"bridgebase", "get_bridgebase", {"get_selfmadebridgre"}},
    {"rustyblade", "get_rustyblade", {"get_blade"}},
    {"brokenspider", "get_brokenspider", {"get_spider"}},
    {"cosmeticsbag", "get_cosmeticsbag", {"get_powder", "get_crabamulet"}},
    {"crumpledpackage", "get_crumpledpackage", {"get_nuts"}},
    {"notebook", "get_notebook", {"get_magicpage3", "get_pendandwithsucker"}},
    {"giftegg", "get_giftegg", {"get_magicpage2", "get_heartamulet"}},
    {"pileofsheets", "win_hospitalroom", {"get_hookwithrope"}},
}};

// The rooms that hand out the compound items are not built yet: each item
// handed out and not finished goes into the bar as their takes will put it.
void HandOuts(hoatest::ChapterGame& g) {
  auto* core = g.P().modules().Get<game::common_impl>("common_impl");
  auto* bar = g.P().modules().Get<game::int_inventory>("int_inventory");
  if (!core || !bar) return;
  g.Run([&] {
    for (const Compound& c : kCompounds) {
      // An item whose hand-out step is still to come must stay out of the bar, or a row would
      // start with something the player cannot have yet.
      if (!core->IsEventDone(c.handed_out)) continue;
      // An item is finished only when every take named for it is done. With get_powder done and
      // get_crabamulet open, the cosmeticsbag is unfinished and still belongs in the bar.
      bool finished = true;
      for (std::string_view step : c.last)
        if (!step.empty() && !core->IsEventDone(step)) finished = false;
      const std::string item = "inv_" + std::string(c.x);
      // The count check keeps a repeated call, or an item restored by the save itself, from
      // putting a second copy in the bar.
      if (!finished && bar->Count(item) == 0) core->InventoryComplexItemAdd(item, "", nullptr);
    }
  });
}

// The corridor's screwdriver frees the store room's cart wheel. While the
// corridor's table has no row for it, its part in the store room is laid
// out as its step will leave it, so the wheel and the screw can be taken.
void ScrewdriverInStoreRoom(hoatest::ChapterGame& g) {
  auto* core = g.P().modules().Get<game::common_impl>("common_impl");
  if (!core || !core->IsEventDone("use_screwdrivercloset")) return;
  // Once the corridor's table has this row, playing the row must make the change, so the layout by
  // hand stands aside. If the corridor's module is not there, the condition is false and the
  // layout goes on.
  if (auto* corridor = g.P().modules().Get<game::rm_corridor>("rm_corridor");
      corridor && corridor->Steps().FindRow("use_screwdrivercloset"))
    return;
  plat::Scene& s = g.S();
  g.Run([&] {
    // The existence check lets this run in a scene without these objects, and run again after they
    // are deleted.
    for (const char* gone :
         {"anm_maidsclothes_wheel_touch", "obj_maidsclothes_use_screwdriver", "spr_maidsclothes_wheel_sh_2"})
      if (s.Exists(gone)) s.Delete(gone);
    for (const char* shown : {"anm_maidsclothes_use_screwdriver", "spr_maidsclothes_wheel_sh_3"}) {
      if (!s.Exists(shown)) continue;
      // All three are needed for the object to be seen: an object made visible with its alpha
      // still at 0 would stay unseen.
      s.SetActive(shown, true);
      s.SetVisible(shown, true);
      s.Set(shown, plat::Prop::Alpha, 1);
    }
    if (s.Exists("anm_maidsclothes_use_screwdriver")) {
      // Of the two objects shown, only this one gets a frame and takes input. The sprite beside it
      // is just made visible.
      s.Set("anm_maidsclothes_use_screwdriver", plat::Prop::Frame, 400);
      s.SetInput("anm_maidsclothes_use_screwdriver", true);
    }
  });
}

// Both suites pass this to their runners as the after-load hook. The two helpers decide from the
// finished steps and from what the bar and the scene hold now, so their order does not matter and
// running them again adds nothing twice.
void AfterLoad(hoatest::ChapterGame& g) {
  HandOuts(g);
  ScrewdriverInStoreRoom(g);
}

// googletest builds a new fixture object for each parameter, so every row has its own ChapterGame
// and no row sees the progress another one made.
class Chapter2StepRows : public ::testing::TestWithParam<RowCase> {
 protected:
  hoatest::ChapterGame f_{"level2"};
};

TEST_P(Chapter2StepRows, PlayedLiveLooksTheSameAfterAReload) {
  // The runner gets the whole list of rooms beside its own row. Only the after-load hook is set in
  // the options, and the rest keep their defaults.
  hoatest::steprows::Runner(f_, Rooms(), GetParam(), {}, {.after_load = AfterLoad}).Run();
}

// The rows are read from the tables when the tests are registered, so a row added to a listed
// table becomes a test without a change here. googletest needs each name to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rooms, Chapter2StepRows, ::testing::ValuesIn(hoatest::steprows::AllRows(Rooms())),
                         [](const ::testing::TestParamInfo<RowCase>& i) { return i.param.name; });

// Every close-up of a "closes" list, each of its takes as the last one.
class Chapter2Closes : public ::testing::TestWithParam<hoatest::steprows::CloseCase> {
 protected:
  hoatest::ChapterGame f_{"level2"};
};

TEST_P(Chapter2Closes, TheLastTakeClosesTheCloseUpAndItsGateGoes) {
  // The same hook runs here as for the rows, so a take that needs a compound item or the freed
  // wheel finds it in place.
  hoatest::steprows::ClosesRunner(f_, Rooms(), GetParam(), {.after_load = AfterLoad}).RunCloses();
}

// googletest adds a failing test for a parameterized suite that ends up with no parameters. This
// line allows that case, which arises when no listed table has a "closes" list.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Chapter2Closes);
INSTANTIATE_TEST_SUITE_P(Rooms, Chapter2Closes, ::testing::ValuesIn(hoatest::steprows::AllCloses(Rooms())),
                         [](const ::testing::TestParamInfo<hoatest::steprows::CloseCase>& i) {
                           // The close-up's name alone would repeat, since it has one case for
                           // each of its takes, and googletest refuses duplicate names.
                           return i.param.zz + "_" + i.param.take;
                         });

// No room of the chapter with a step table is left out of the list above.
TEST(Chapter2StepRowsList, EveryTableOfTheScenesIsPlayed) {
  // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
  // names of the tables left out.
  EXPECT_EQ(hoatest::steprows::Unlisted(Rooms(), "levels/level2"), std::vector<std::string>{});
}

}  // namespace
