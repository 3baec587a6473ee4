// The summerhouse: nothing before the flower, the flower's opening and the
// birds' sound, the love symbol taking the scissors and the lion head along,
// and the figurine closing it for good.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "nearcastle_driver.h"
#include "platform/input.h"
#include "platform/mobile.h"
#include "platform/sound.h"

namespace {

constexpr std::string_view kChicken = "assets/levels/common/audio/aud_chicken_env";
constexpr std::string_view kGrounds = "assets/levels/common/audio/aud_nearcastle_env";
const std::vector<std::string> kOpen = {"use_flower"};
const std::vector<std::string> kNest = {"use_flower", "get_lionhead", "get_scissors", "use_nestling"};

class Summerhouse : public ::testing::Test, public nearcastle::Driver {
 protected:
  bool EnvPlaying(std::string_view path) {
    for (const plat::SoundInfo* c : P().sound().Playing())
      if (c->path == path) return true;
    return false;
  }
};

TEST_F(Summerhouse, BeforeTheFlowerTheNestlingAndTheLoveSymbolAreWrongUses) {
  LoadWith({}, {"inv_nestling", "inv_lovesymbol"});
  Open("zz_summerhouse");
  for (const auto& [item, place] : {std::pair{"inv_nestling", "obj_summerhouse_use_nestling"},
                                    std::pair{"inv_lovesymbol", "obj_summerhouse_use_lovesymbol"}}) {
    ClearSounds();
    H().Drag(item, place);
    H().Advance(1);
    EXPECT_TRUE(WrongUse()) << item;
    EXPECT_TRUE(InBar(item));
  }
  EXPECT_FALSE(Done("use_nestling"));
  EXPECT_FALSE(Done("use_lovesymbol"));
  NoSeams();
}

// The flower parts the lianas: the summerhouse opens, the birds are heard
// while it is open, and closing it leaves the grounds' own sound.
// The small note the opened lianas show reads as a text, and a click puts it away.
TEST_F(Summerhouse, TheNoteReadsAsATextAndAClickPutsItAway) {
  LoadWith({"use_flower"});
  Open("zz_summerhouse");
  ASSERT_TRUE(H().Click("obj_summerhouse_note_small"));
  H().Advance(1);
  EXPECT_EQ(Caption(), "A note tucked among the lianas: \"Bring the chick home to its nest. Only a heart opens the stone.\"");
  ASSERT_TRUE(H().Click("spr_summerhouse_note"));
  H().Advance(1);
  EXPECT_TRUE(P().input().VisiblePoint("obj_summerhouse_use_nestling").ok());
  NoSeams();
}

TEST_F(Summerhouse, TheFlowerOpensItAndTheBirdsAreHeardWhileItIsOpen) {
  LoadWith({}, {"inv_flower"});
  ASSERT_TRUE(H().Drag("inv_flower", "gzz_nearcastle_summerhouse"));
  H().Advance(0.6);
  ASSERT_EQ(F().CloseUp(), "zz_summerhouse");
  EXPECT_TRUE(InBar("inv_flower"));
  EXPECT_DOUBLE_EQ(S().Get("obj_summerhouse_back", plat::Prop::ScaleX), 0.72);
  ASSERT_TRUE(H().Drag("inv_flower", "obj_summerhouse_use_flower"));
  H().Advance(0.1);
  EXPECT_TRUE(Locked());
  H().Advance(3);
  EXPECT_TRUE(Done("use_flower"));
  EXPECT_FALSE(Locked());
  EXPECT_DOUBLE_EQ(S().Get("obj_summerhouse_back", plat::Prop::ScaleX), 1);
  EXPECT_TRUE(S().InputOn("obj_summerhouse_open"));
  EXPECT_TRUE(S().InputOn("obj_summerhouse_note_small"));
  EXPECT_TRUE(Shown("obj_summerhouse_flower"));
  EXPECT_TRUE(Shown("spr_nearcastle_arbor_open"));
  EXPECT_FALSE(S().Exists("anm_summerhouse_lianas"));
  EXPECT_TRUE(EnvPlaying(kChicken));
  // The note, read and left open, goes with the close-up at once.
  ASSERT_TRUE(H().Click("obj_summerhouse_note_small"));
  H().Advance(1);
  ASSERT_GT(Alpha("spr_summerhouse_note"), 0);
  Close();
  EXPECT_FALSE(EnvPlaying(kChicken));
  EXPECT_TRUE(EnvPlaying(kGrounds));
  EXPECT_DOUBLE_EQ(Alpha("spr_summerhouse_note"), 0);
  // Opened again after a load: the birds again.
  Reload();
  Open("zz_summerhouse");
  EXPECT_TRUE(EnvPlaying(kChicken));
  EXPECT_DOUBLE_EQ(S().Get("obj_summerhouse_back", plat::Prop::ScaleX), 1);
  NoSeams();
}

// The love symbol with the scissors and the lion head still lying there:
// both fly to the bar first, with one pick-up sound, then the box opens.
TEST_F(Summerhouse, TheLoveSymbolTakesTheScissorsAndTheLionHeadAlong) {
  LoadWith({"use_flower", "use_nestling"}, {"inv_lovesymbol"});
  Open("zz_summerhouse");
  ClearSounds();
  ASSERT_TRUE(H().Drag("inv_lovesymbol", "obj_summerhouse_use_lovesymbol"));
  H().Advance(0.1);
  EXPECT_TRUE(Done("get_scissors"));
  EXPECT_TRUE(Done("get_lionhead"));
  EXPECT_EQ(Plays(nearcastle::kGet), 1);
  EXPECT_TRUE(Played("aud_use_jewelery"));
  EXPECT_DOUBLE_EQ(Alpha("inv_brokenscoopnet_star_light"), 1);
  H().Advance(2);
  EXPECT_TRUE(Done("use_lovesymbol"));
  EXPECT_TRUE(InBar("inv_scissors"));
  EXPECT_TRUE(InBar("inv_lionhead"));
  EXPECT_FALSE(InBar("inv_lovesymbol"));
  EXPECT_TRUE(S().InputOn("obj_summerhouse_box_open"));
  EXPECT_TRUE(Shown("spr_nearcastle_arbor_gnome"));
  EXPECT_FALSE(S().Exists("spr_nearcastle_arbor_box"));
  EXPECT_FALSE(S().Exists("spr_nearcastle_arbor_lionhead"));
  // Both taken before: only the use's own sound.
  nearcastle::Driver d;
  d.LoadWith(kNest, {"inv_lovesymbol"});
  d.Open("zz_summerhouse");
  d.ClearSounds();
  ASSERT_TRUE(d.H().Drag("inv_lovesymbol", "obj_summerhouse_use_lovesymbol"));
  d.H().Advance(2);
  EXPECT_TRUE(d.Done("use_lovesymbol"));
  EXPECT_EQ(d.Plays(nearcastle::kGet), 0);
  NoSeams();
  d.NoSeams();
}

// The nestling back with the bird: the jug and the mosaic part can be taken.
TEST_F(Summerhouse, TheNestlingFreesTheJugAndTheMosaicPart) {
  LoadWith(kOpen, {"inv_nestling"});
  Open("zz_summerhouse");
  EXPECT_FALSE(S().InputOn("spr_summerhouse_jug"));
  ASSERT_TRUE(H().Drag("inv_nestling", "obj_summerhouse_use_nestling"));
  H().Advance(2);
  EXPECT_TRUE(Done("use_nestling"));
  EXPECT_TRUE(Shown("spr_summerhouse_nestling"));
  ASSERT_TRUE(H().Click("spr_summerhouse_jug"));
  ASSERT_TRUE(H().Click("spr_summerhouse_mosaicpart3"));
  H().Advance(2);
  EXPECT_TRUE(InBar("inv_jug"));
  EXPECT_TRUE(InBar("inv_mosaicpart"));
  NoSeams();
}

// The figurine: the store's rating prompt is offered, the close-up closes
// and its gate is gone, also after a load.
TEST_F(Summerhouse, TheFigurineClosesItForGood) {
  std::vector<std::string> done = kNest;
  done.insert(done.end(), {"get_jug", "get_mosaicpart3", "use_lovesymbol"});
  LoadWith(done);
  Open("zz_summerhouse");
  const int offers = P().mobile().RatingOffers();
  ASSERT_TRUE(H().Click("spr_summerhouse_gnomegirlfigurine"));
  H().Advance(1.5);
  EXPECT_TRUE(InBar("inv_gnomegirlfigurine"));
  EXPECT_EQ(P().mobile().RatingOffers(), offers + 1);
  EXPECT_EQ(F().CloseUp(), "");
  auto gone = [](nearcastle::Driver& d) {
    EXPECT_FALSE(d.S().Active("gzz_nearcastle_summerhouse"));
    EXPECT_DOUBLE_EQ(d.Alpha("gzz_nearcastle_summerhouse"), 0);
    EXPECT_FALSE(d.S().Exists("spr_nearcastle_arbor_gnome"));
    d.H().Click("gzz_nearcastle_summerhouse");
    d.H().Advance(1);
    EXPECT_EQ(d.F().CloseUp(), "");
  };
  gone(*this);
  Reload();
  gone(*this);
  NoSeams();
}

}  // namespace
