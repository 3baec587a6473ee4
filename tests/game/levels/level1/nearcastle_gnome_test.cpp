// The gnome close-up: the first opening, the hat and the wolf in either
// order with the kid's tracks, the figurine freeing the stone gnome, the
// magnet and the hammer in either order, and what a load rebuilds.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "nearcastle_driver.h"

namespace {

constexpr std::string_view kKid = "anm_gnome_gnome_kid";
constexpr std::string_view kStone = "anm_gnome_gnome";
const std::vector<std::string> kOpened = {"opn_gnome"};
const std::vector<std::string> kFreed = {"opn_gnome", "get_stick", "use_gnomehat", "get_brokenscoopnet",
                                         "use_woodenwolf", "get_bracelet", "use_gnomegirlfigurine"};

class Gnome : public ::testing::Test, public nearcastle::Driver {};

// The first opening shows the kid at play under a lock, then the wolf spot;
// the hat dropped while it plays is a wrong use. Later openings say nothing.
TEST_F(Gnome, TheFirstOpeningPlaysTheKidThenShowsTheWolfSpot) {
  LoadWith({}, {"inv_gnomehat"});
  ClearSounds();
  Open("zz_gnome");
  EXPECT_EQ(Caption(), "A little gnome is playing with a net, and his grandfather has turned to stone beside him.");
  EXPECT_TRUE(Locked());
  EXPECT_EQ(ClipAt(kKid), "scene");
  EXPECT_FALSE(Shown("obj_gnome_wolf"));
  // The lock holds drops off the scene; the place itself refuses before the opening is done.
  F().Run([&] { Room().use_gnomehat(); });
  EXPECT_TRUE(WrongUse());
  EXPECT_FALSE(Done("use_gnomehat"));
  H().Advance(1.2);
  EXPECT_TRUE(Done("opn_gnome"));
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Shown("obj_gnome_wolf"));
  EXPECT_TRUE(S().InputOn("obj_gnome_wolf"));
  EXPECT_EQ(ClipAt(kKid), "func_kid_gnome_01");
  EXPECT_FALSE(S().Exists("anm_nearcastle_gnome_kid_0"));
  EXPECT_TRUE(Shown("anm_nearcastle_gnome_kid"));
  Close();
  H().Advance(6);
  const std::string before = Caption();
  Open("zz_gnome");
  EXPECT_EQ(Caption(), before);
  EXPECT_FALSE(Locked());
  NoSeams();
}

// Hat then wolf and wolf then hat: each action plays its own track, the hat
// after the wolf with the kid at depth 7; the kid ends on the same idle.
TEST_F(Gnome, TheHatAndTheWolfInEitherOrderEndOnTheSameIdle) {
  struct Give {
    std::string item, place, step, track, idle;
  };
  const Give hat1{"inv_gnomehat", "obj_gnome_use_gnomehat", "use_gnomehat", "func_kid_taking_off_scoopnet_braslet",
                  "func_kid_gnome_02"};
  const Give wolf2{"inv_woodenwolf", "obj_gnome_use_woodenwolf", "use_woodenwolf", "func_kid_taking_wolfy_hat",
                   "func_kid_gnome_03"};
  const Give wolf1{"inv_woodenwolf", "obj_gnome_wolf", "use_woodenwolf", "func_kid_taking_wolfy_scoopnet",
                   "func_kid_gnome_plaing_on_scoopnet"};
  const Give hat2{"inv_gnomehat", "obj_gnome_use_gnomehat", "use_gnomehat", "func_kid_taking_off_scoopnet_wolftoy",
                  "func_kid_gnome_03"};
  for (const auto& order : {std::vector<Give>{hat1, wolf2}, std::vector<Give>{wolf1, hat2}}) {
    SCOPED_TRACE(order.front().step);
    nearcastle::Driver d;
    d.LoadWith(kOpened, {"inv_gnomehat", "inv_woodenwolf"});
    d.Open("zz_gnome");
    for (const Give& g : order) {
      ASSERT_TRUE(d.H().Drag(g.item, g.place)) << g.place;
      d.H().Advance(0.1);
      EXPECT_TRUE(d.Locked());
      EXPECT_EQ(d.ClipAt(kKid), g.track);
      if (g.track == "func_kid_taking_off_scoopnet_wolftoy") {
        EXPECT_DOUBLE_EQ(d.S().Get(kKid, plat::Prop::Z), 7);
      }
      d.H().Advance(1.5);
      EXPECT_TRUE(d.Done(g.step));
      EXPECT_FALSE(d.InBar(g.item));
      EXPECT_FALSE(d.Locked());
      EXPECT_EQ(d.ClipAt(kKid), g.idle);
    }
    // What each hands out now takes its click.
    EXPECT_TRUE(d.S().InputOn("obj_gnome_brokenscoopnet"));
    EXPECT_TRUE(d.S().InputOn("spr_gnome_bracelet"));
    EXPECT_FALSE(d.S().Exists("obj_gnome_wolf"));
    ASSERT_TRUE(d.H().Click("spr_gnome_bracelet"));
    d.H().Advance(1.5);
    EXPECT_TRUE(d.InBar("inv_bracelet"));
    EXPECT_FALSE(d.S().Exists("spr_nearcastle_braslet"));
    d.NoSeams();
  }
}

// The touches on the kid tell what he waits for and play his touch track.
TEST_F(Gnome, TheKidsTouchesTellWhatHeWaitsFor) {
  LoadWith(kOpened);
  Open("zz_gnome");
  H().Advance(1);
  ASSERT_TRUE(H().Click("obj_gnome_use_gnomehat"));
  H().Advance(0.1);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(ClipAt(kKid), "func_kid_gnome_scoopnet");
  H().Advance(0.6);
  EXPECT_EQ(Caption(), "The little gnome won't give up his net. Maybe he would swap it for something of his own size.");
  H().Advance(1);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(ClipAt(kKid), "func_kid_gnome_01");
  ASSERT_TRUE(H().Click("obj_gnome_use_gnomegirlfigurine"));
  H().Advance(0.1);
  EXPECT_TRUE(Locked());
  H().Advance(1);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(ClipAt(kStone), "idle");
  NoSeams();
}

// The figurine breaks the stones: the kid goes, the freed gnome holds out
// the magnet and the hammer in the giving pose; a load shows the same.
TEST_F(Gnome, TheFigurineFreesTheGnomeAndALoadShowsTheGivingPose) {
  std::vector<std::string> before(kFreed.begin(), kFreed.end() - 1);
  LoadWith(before, {"inv_gnomegirlfigurine", "inv_gnomehat"});
  Open("zz_gnome");
  ASSERT_TRUE(H().Drag("inv_gnomegirlfigurine", "obj_gnome_use_gnomegirlfigurine"));
  H().Advance(0.1);
  EXPECT_EQ(ClipAt(kStone), "func_breaking_stones");
  H().Advance(3);
  EXPECT_TRUE(Done("use_gnomegirlfigurine"));
  EXPECT_FALSE(S().Exists(kKid));
  auto pose = [](nearcastle::Driver& d) {
    EXPECT_DOUBLE_EQ(d.S().Get(kStone, plat::Prop::Frame), 31);
    EXPECT_TRUE(d.S().Active("gfx_gnome_magnet"));
    EXPECT_TRUE(d.S().Active("gfx_gnome_gnomehammer"));
    EXPECT_TRUE(d.S().InputOn("spr_gnome_magnet"));
    EXPECT_TRUE(d.S().InputOn("spr_gnome_gnomehammer"));
    EXPECT_FALSE(d.S().InputOn("spr_gnome_note_small"));
    EXPECT_TRUE(d.Shown("spr_nearcastle_gnome_2"));
    EXPECT_FALSE(d.S().Exists("spr_nearcastle_gnome_1"));
  };
  pose(*this);
  Close();
  Reload();
  Open("zz_gnome");
  H().Advance(1);
  pose(*this);
  NoSeams();
}

// Freed before the hat and the wolf came (a saved game the story order does
// not reach): with the kid gone his places refuse the drop, his touches are
// silent, and nothing waits on a kid who is not there.
TEST_F(Gnome, WithTheKidGoneHisPlacesRefuseAndHisTouchesAreSilent) {
  LoadWith({"opn_gnome", "get_stick", "use_gnomegirlfigurine"}, {"inv_gnomehat", "inv_woodenwolf"});
  Open("zz_gnome");
  H().Advance(1);
  for (const auto& [item, place] : {std::pair{"inv_gnomehat", "obj_gnome_use_gnomehat"},
                                    std::pair{"inv_woodenwolf", "obj_gnome_use_woodenwolf"}}) {
    ClearSounds();
    ASSERT_TRUE(H().Drag(item, place)) << place;
    H().Advance(1);
    EXPECT_TRUE(WrongUse()) << item;
    EXPECT_TRUE(InBar(item));
    EXPECT_FALSE(Locked());
  }
  for (const char* touch : {"obj_gnome_use_gnomehat", "obj_gnome_use_woodenwolf"}) {
    ClearSounds();
    H().Advance(3);
    ASSERT_TRUE(H().Click(touch));
    H().Advance(0.1);
    EXPECT_FALSE(Locked()) << touch;
    EXPECT_FALSE(Played("aud_xx_boy")) << touch;
    EXPECT_FALSE(Played("aud_xx_boy1")) << touch;
  }
  EXPECT_FALSE(Done("use_gnomehat"));
  EXPECT_FALSE(Done("use_woodenwolf"));
  NoSeams();
}

// The magnet takes the hammer along with one sound and the gnomes leave;
// the hammer first leaves the magnet, whose take then has its own sound.
TEST_F(Gnome, TheMagnetTakesTheHammerAlongTheHammerOnlyItself) {
  for (const bool magnet_first : {true, false}) {
    SCOPED_TRACE(magnet_first);
    nearcastle::Driver d;
    d.LoadWith(kFreed);
    const int tasks = d.F().Hubs().game.map_rooms["rm_nearcastle"].tasks_done;
    d.Open("zz_gnome");
    d.ClearSounds();
    if (magnet_first) {
      ASSERT_TRUE(d.H().Click("spr_gnome_magnet"));
      d.H().Advance(0.2);
      EXPECT_TRUE(d.Done("get_gnomehammer"));
      EXPECT_EQ(d.Plays(nearcastle::kGet), 1);
    } else {
      ASSERT_TRUE(d.H().Click("spr_gnome_gnomehammer"));
      d.H().Advance(1.5);
      EXPECT_FALSE(d.Done("get_magnet"));
      EXPECT_EQ(d.F().CloseUp(), "zz_gnome");
      EXPECT_TRUE(d.InBar("inv_gnomehammer"));
      EXPECT_EQ(d.Plays(nearcastle::kGet), 1);
      ASSERT_TRUE(d.H().Click("spr_gnome_magnet"));
      d.H().Advance(0.2);
      EXPECT_EQ(d.Plays(nearcastle::kGet), 2);
    }
    EXPECT_TRUE(d.Locked()) << "the gnomes leave";
    EXPECT_EQ(d.ClipAt(kStone), "func_gnomes_leaving_us");
    d.H().Advance(2.5);
    EXPECT_EQ(d.F().CloseUp(), "");
    EXPECT_FALSE(d.Locked());
    EXPECT_TRUE(d.InBar("inv_magnet"));
    EXPECT_TRUE(d.InBar("inv_gnomehammer"));
    EXPECT_EQ(d.F().Hubs().game.map_rooms["rm_nearcastle"].tasks_done, tasks + 1);
    auto gone = [](nearcastle::Driver& x) {
      EXPECT_FALSE(x.S().Exists(kStone));
      EXPECT_FALSE(x.S().Exists("spr_nearcastle_gnome_2"));
      EXPECT_FALSE(x.S().Active("gzz_nearcastle_gnome"));
      EXPECT_DOUBLE_EQ(x.Alpha("gzz_nearcastle_gnome"), 0);
    };
    gone(d);
    d.H().Click("gzz_nearcastle_gnome");
    d.H().Advance(1);
    EXPECT_EQ(d.F().CloseUp(), "");
    d.Reload();
    gone(d);
    EXPECT_EQ(d.F().Hubs().game.map_rooms["rm_nearcastle"].tasks_done, tasks + 1);
    d.NoSeams();
  }
}

}  // namespace
