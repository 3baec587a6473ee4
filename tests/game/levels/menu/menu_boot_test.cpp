// The game boots into its menu chapter.
#include <gtest/gtest.h>

#include "menu_fixture.h"

namespace {

TEST(MenuBoot, EveryMenuRoomLoadsFromGame) {
  menutest::Fixture f;
  f.FromGame();
  // EXPECT_NE lets the loop go on after a miss, so one run names each listed room that the module
  // list lacks.
  for (const char* room : {"menu", "rm_intro", "rm_obb", "rm_menu", "rm_extra", "rm_achievements", "rm_collectable",
                           "rm_credits", "rm_moregames", "rm_sequel"})
    EXPECT_NE(f.P().modules().Find(room), nullptr) << room;
}

}  // namespace
