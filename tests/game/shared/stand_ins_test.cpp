// The shell's test stand-ins offer only operations that the real modules
// offer: a stand-in may not hide an operation the game lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/levels/menu/rm_menu/rm_menu.h"
#include "game/menu_stub/menu_stub.h"
#include "harness/harness.h"

namespace {

template <class Names>
void ExpectOffered(const plat::Module& real, const Names& names, const char* who) {
  const std::vector<std::string> ops = real.Operations();
  for (std::string_view op : names)
    EXPECT_TRUE(std::binary_search(ops.begin(), ops.end(), std::string(op))) << who << " has no operation " << op;
}

TEST(StandIns, OfferOnlyWhatTheRealModulesOffer) {
  hoatest::Harness h;
  const game::rm_menu menu(h.P());
  ExpectOffered(menu, menu_stub::MainMenu::kOps, "rm_menu");
  const game::common_impl core(h.P());
  ExpectOffered(core, menu_stub::Core::kReceivers, "common_impl");
}

}  // namespace
