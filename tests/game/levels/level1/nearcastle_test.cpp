// The castle grounds: the arrival through the teleport, the gates before and
// after the man on the bridge, the pond's chain and the fish's ruby heart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/shared/profile_records.h"
#include "game/shared/room.h"
#include "nearcastle_driver.h"
#include "platform/input.h"
#include "platform/video.h"

namespace {

constexpr std::string_view kVideoSkip = "obj_int_dialog_video_skip";
constexpr std::string_view kVoice = "assets/levels/level1/rm_nearcastle/audio/aud_cat_dlg_3_1_voc";

class Grounds : public ::testing::Test, public nearcastle::Driver {
 protected:
  // How often diary note 4 stands in the diary.
  int Note4() {
    int n = 0;
    for (const plat::Value& v : plat::Member(game::rec::Raw(P().profile_global(), game::rec::map_diary_notes), "std"))
      n += v.is_number() && plat::ToInt(v) == 4 ? 1 : 0;
    return n;
  }
  const game::MapRoomRecord& Map(const std::string& room) { return F().Hubs().game.map_rooms[room]; }
  void ExpectMapAndBar() {
    EXPECT_TRUE(Map("rm_nearcastle").open);
    for (const char* r : {"rm_apartmentlivingroom", "rm_bedroom", "rm_kitchen"}) EXPECT_TRUE(Map(r).blocked) << r;
    EXPECT_TRUE(InBar("inv_lvl1cinderellapage"));
    EXPECT_FALSE(InBar("inv_magicpagepiece"));
  }
  void SkipVideo() {
    for (int i = 0; i < 100 && !P().input().TakesInput(kVideoSkip); ++i) H().Advance(0.1);
    ASSERT_TRUE(H().Click(kVideoSkip));
    H().Advance(0.7);
  }
};

// The teleport lands here: the room is locked until it has faded in, then
// the caption, the voice, the goal and the diary note come, once.
TEST_F(Grounds, TheArrivalComesOnceAndEveryLoadRebuildsTheMapAndTheBar) {
  F().LoadWith(nearcastle::StoryBefore("opn_nearcastle"), 1);
  H().Advance(2);
  F().Run([&] { F().Common().GotoRoom("rm_apartmentlivingroom"); });
  bool locked_before_open = false;
  for (int i = 0; i < 300 && !Done("opn_nearcastle"); ++i) {
    H().Advance(0.1);
    if (game::GetCurrentRoom(P()) == "rm_nearcastle" && !Done("opn_nearcastle")) locked_before_open |= Locked();
  }
  ASSERT_EQ(F().OnScreen(), "rm_nearcastle");
  EXPECT_TRUE(locked_before_open);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Caption(), "Where has the book brought me? A castle... and a man on the bridge. Maybe he knows the way in.");
  EXPECT_EQ(Plays(kVoice), 1);
  EXPECT_EQ(S().ShownText("txt_int_global_task_text"), "Find a way into the castle.");
  EXPECT_EQ(Note4(), 1);
  ExpectMapAndBar();
  NoSeams();
  // Away and back: nothing again.
  ClearSounds();
  F().Run([&] { F().Common().GotoRoom("rm_doctorstudy"); });
  H().Advance(3);
  Walk();
  H().Advance(2);
  EXPECT_EQ(Plays(kVoice), 0);
  EXPECT_EQ(Note4(), 1);
  // Every load puts the map and the bar back the same, and plays nothing.
  for (int i = 0; i < 2; ++i) {
    Reload();
    H().Advance(2);
    ExpectMapAndBar();
    EXPECT_EQ(Plays(kVoice), 0);
    EXPECT_EQ(Note4(), 1);
  }
  NoSeams();
}

// Before the man on the bridge the gates are dead; after his video a gate
// moves only when the press and the release hit it alike.
TEST_F(Grounds, TheGatesWorkOnlyAfterTheBridgeVideoAndOnlyOnOneGate) {
  for (const bool skip : {false, true}) {
    SCOPED_TRACE(skip);
    nearcastle::Driver d;
    d.LoadWith({}, {}, {"beg_level1", "opn_nearcastle"});
    for (const char* gate : {"gzz_nearcastle_pond", "gzz_nearcastle_gnome", "gzz_nearcastle_summerhouse"}) {
      d.H().Click(gate);
      d.H().Advance(1);
      EXPECT_EQ(d.F().CloseUp(), "") << gate;
    }
    ASSERT_TRUE(d.H().Click("obj_nearcastle_clk_nearcastlefirst"));
    d.H().Advance(1);
    EXPECT_TRUE(d.P().video().IsPlaying("vid_fullscreen_video"));
    EXPECT_TRUE(d.Done("clk_nearcastlefirst"));
    if (skip) {
      for (int i = 0; i < 100 && !d.P().input().TakesInput(kVideoSkip); ++i) d.H().Advance(0.1);
      ASSERT_TRUE(d.H().Click(kVideoSkip));
      d.H().Advance(1);
    } else {
      d.H().Advance(18);
    }
    EXPECT_FALSE(d.P().video().IsPlaying("vid_fullscreen_video"));
    EXPECT_EQ(d.Caption(), "He said the castle gate is guarded. I must look around the grounds first.");
    EXPECT_TRUE(d.Played("assets/levels/common/audio/aud_track4_mus_env"));
    EXPECT_FALSE(d.S().Exists("anm_nearcastle_man_bridge"));
    EXPECT_TRUE(d.S().InputOn("obj_nearcastle_castle_bbt"));
    // Pressed on the pond, let go on the gnome: nowhere.
    ASSERT_TRUE(d.H().Press("gzz_nearcastle_pond"));
    ASSERT_TRUE(d.H().Release("gzz_nearcastle_gnome"));
    d.H().Advance(1);
    EXPECT_EQ(d.F().CloseUp(), "");
    d.Open("zz_pond");
    d.NoSeams();
  }
}

// Each pond item opens the pond from its gate; the coals before the rod are
// a wrong use and stay; then rod, coals and salamander in their order.
TEST_F(Grounds, ThePondTakesTheRodFirstThenTheCoals) {
  LoadWith({}, {"inv_fishingrod", "inv_coals"});
  ASSERT_TRUE(H().Drag("inv_coals", "gzz_nearcastle_pond"));
  H().Advance(0.6);
  ASSERT_EQ(F().CloseUp(), "zz_pond");
  EXPECT_FALSE(WrongUse());
  H().Drag("inv_coals", "obj_pond_use_coals");
  H().Advance(1);
  EXPECT_TRUE(WrongUse());
  EXPECT_TRUE(InBar("inv_coals"));
  EXPECT_FALSE(Done("use_coals"));
  H().Advance(1);
  // The salamander on its stone, touched: it tells what it waits for.
  ASSERT_TRUE(H().Click("obj_pond_use_fishingrod"));
  H().Advance(0.1);
  EXPECT_TRUE(Locked());
  H().Advance(0.5);
  EXPECT_EQ(Caption(), "A little salamander sits far out on a stone in the pond. I cannot reach it by hand.");
  H().Advance(1);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Shown("anm_pond_salamander_1"));
  ASSERT_TRUE(H().Drag("inv_fishingrod", "obj_pond_use_fishingrod"));
  H().Advance(3);
  EXPECT_TRUE(Done("use_fishingrod"));
  EXPECT_FALSE(InBar("inv_fishingrod"));
  EXPECT_TRUE(Shown("anm_pond_salamander_2"));
  EXPECT_FALSE(S().InputOn("obj_pond_salamander"));
  ASSERT_TRUE(H().Drag("inv_coals", "obj_pond_use_coals"));
  H().Advance(2.2);
  EXPECT_FALSE(Done("use_coals")) << "the coals glow on";
  H().Advance(2);
  EXPECT_TRUE(Done("use_coals"));
  EXPECT_TRUE(Shown("anm_pond_salamander_fire"));
  ASSERT_TRUE(H().Click("obj_pond_salamander"));
  H().Advance(1.5);
  EXPECT_TRUE(InBar("inv_salamander"));
  EXPECT_FALSE(S().Exists("spr_nearcastle_salamander_2"));
  NoSeams();
}

// The fish goes back into the pond: at the video's end the ruby heart flies
// in on its own, the medallion's star lights, and the pond is done for good.
TEST_F(Grounds, TheFishHandsOutTheRubyHeartAndEndsThePond) {
  LoadWith({}, {"inv_yingyangfish"});
  Open("zz_pond");
  ASSERT_TRUE(H().Drag("inv_yingyangfish", "obj_pond_use_yingyangfish"));
  H().Advance(1);
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(P().video().IsPlaying("vid_pond_use_fish"));
  EXPECT_FALSE(InBar("inv_yingyangfish"));
  H().Advance(5);
  EXPECT_TRUE(Done("use_yingyangfish"));
  EXPECT_TRUE(Done("get_rubyheart"));
  EXPECT_TRUE(InBar("inv_rubyheart"));
  EXPECT_DOUBLE_EQ(Alpha("inv_heartmedallion_star_light"), 1);
  EXPECT_EQ(F().CloseUp(), "");
  EXPECT_FALSE(S().Exists("gzz_nearcastle_pond"));
  EXPECT_FALSE(Locked());
  Reload();
  EXPECT_FALSE(S().Exists("gzz_nearcastle_pond"));
  EXPECT_TRUE(InBar("inv_rubyheart"));
  EXPECT_DOUBLE_EQ(Alpha("inv_heartmedallion_star_light"), 1);
  NoSeams();
}

// The salamander in the tree hollow opens the way into it.
TEST_F(Grounds, TheSalamanderOpensTheTreeHollow) {
  LoadWith({"use_fishingrod", "use_coals", "get_salamander"});
  ASSERT_TRUE(InBar("inv_salamander"));
  ASSERT_TRUE(H().Drag("inv_salamander", "gzz_nearcastle_treehollow"));
  H().Advance(0.6);
  ASSERT_EQ(F().CloseUp(), "zz_treehollow");
  ASSERT_TRUE(H().Drag("inv_salamander", "obj_treehollow_use_salamander"));
  H().Advance(3);
  EXPECT_TRUE(Done("use_salamander"));
  EXPECT_EQ(F().CloseUp(), "");
  EXPECT_FALSE(S().Exists("gzz_nearcastle_treehollow"));
  EXPECT_TRUE(S().InputOn("gho_nearcastle_intohollow"));
  EXPECT_TRUE(Shown("spr_nearcastle_tree_hollow"));
  Reload();
  EXPECT_TRUE(S().InputOn("gho_nearcastle_intohollow"));
  EXPECT_FALSE(S().Exists("gzz_nearcastle_treehollow"));
  NoSeams();
}

// The places that wait for the fish and the salamander answer a click with
// what they wait for, and leave the input free.
TEST_F(Grounds, ThePondsWaterAndTheDarkHollowSayWhatTheyWaitFor) {
  struct Case {
    std::string zz, place, caption;
  };
  const std::vector<Case> cases = {
      {"zz_pond", "obj_pond_use_yingyangfish", "A lone fish circles in the pond, as if it were looking for its partner."},
      {"zz_treehollow", "obj_treehollow_use_salamander",
       "The hollow is pitch dark inside. Something that glows would light it up."},
  };
  LoadWith({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    Open(c.zz);
    ASSERT_TRUE(H().Click(c.place));
    H().Advance(0.6);
    EXPECT_EQ(Caption(), c.caption);
    EXPECT_FALSE(Locked());
    Close();
  }
  NoSeams();
}

}  // namespace
