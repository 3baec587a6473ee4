// In an item's view, a click place or drop place named for a later state
// ("the chocolate egg, to bite", "the open package", "a loose leg", "the end
// of the knotted sheets") is drawn only once the step before has brought that
// state.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "inventory2_fixture.h"

namespace {

struct Case {
  std::string x;      // the item whose view it is
  std::string place;  // drawn only from `step` on
  std::function<void(inv2test::Fixture&)> before, step;
};

class ViewSteps : public inv2test::Fixture, public ::testing::WithParamInterface<Case> {};

TEST_P(ViewSteps, APlaceIsDrawnOnlyOnceItsStateIsThere) {
  const Case& c = GetParam();
  LoadWith({});
  Give(c.x);
  if (c.x == "brokenspider") GivePieces("spiderleg", 3, 3);
  if (c.x == "bridgebase") GivePieces("bridgeplanks", 3, 3);
  if (c.x == "pileofsheets") GiveItem("inv_graplinghook");
  Open(c.x);
  c.before(*this);
  EXPECT_FALSE(S().Seen(c.place));
  c.step(*this);
  EXPECT_TRUE(S().Seen(c.place));
  EXPECT_TRUE(S().InputOn(c.place));
}

auto Clicks(std::vector<std::string> objects) {
  return [objects](inv2test::Fixture& t) {
    for (const std::string& o : objects) t.Click(o);
  };
}

INSTANTIATE_TEST_SUITE_P(
    Chapter2, ViewSteps,
    ::testing::Values(
        Case{"giftegg", "obj_complex_giftegg_clk_eategg1", Clicks({}), Clicks({"obj_complex_giftegg_clk_openegg"})},
        Case{"giftegg", "obj_complex_giftegg_clk_eategg3",
             Clicks({"obj_complex_giftegg_clk_openegg", "obj_complex_giftegg_clk_eategg1"}),
             Clicks({"obj_complex_giftegg_clk_eategg2"})},
        Case{"crumpledpackage", "obj_complex_crumpledpackage_clk_pournuts", Clicks({}),
             Clicks({"obj_complex_crumpledpackage_clk_unfold"})},
        Case{"brokenspider", "obj_complex_brokenspider_clk_installlegs2", Clicks({}),
             [](inv2test::Fixture& t) { t.Drop("inv_spiderleg", "obj_complex_brokenspider_use_spiderleg", 2.0); }},
        Case{"bridgebase", "obj_complex_bridgebase_use_nails", Clicks({}),
             [](inv2test::Fixture& t) { t.Drop("inv_bridgeplanks", "obj_complex_bridgebase_use_bridgeplanks", 2.0); }},
        Case{"pileofsheets", "obj_complex_pileofsheets_use_graplinghook",
             Clicks({"spr_complex_pileofsheets_sheets_1", "obj_complex_pileofsheets_clk_makelongrope1",
                     "obj_complex_pileofsheets_clk_makelongrope2", "obj_complex_pileofsheets_clk_makelongrope3"}),
             Clicks({"obj_complex_pileofsheets_clk_makelongrope4"})}),
    [](const ::testing::TestParamInfo<Case>& i) { return i.param.x + std::to_string(i.index); });

}  // namespace
