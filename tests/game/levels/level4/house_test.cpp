// The gingerbread house, first visit: its first entry, the fairy holding
// out the rune stone piece (every drop refused, also after a reload), the
// gargoyle's cuffs and the key bunch, the cage key on the crib's gate and in
// the close-up, the touches, and the journey into the real world cut short.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/interface/int_clues_panel.h"
#include "game/interface/int_map_impl.h"
#include "game/levels/level4/rm_ingingerbreadhouse/rm_ingingerbreadhouse.h"
#include "game/shared/profile_records.h"
#include "level4_fixture.h"
#include "platform/input.h"
#include "platform/strings.h"
#include "platform/trace.h"

namespace {

using game::rm_ingingerbreadhouse;

constexpr std::string_view kRoom = "rm_ingingerbreadhouse";
constexpr std::string_view kAudio = "assets/levels/level4/rm_ingingerbreadhouse/audio/";
const std::string kFairy1 = "obj_ingingerbreadhouse_dialog_faerie1";
const std::string kFairy2 = "obj_ingingerbreadhouse_dialog_faerie2";
const std::string kHandOut = "anm_ingingerbreadhouse_dialog_faerie1_hand_1_out";
const std::string kStone = "spr_ingingerbreadhouse_runestone3";
const std::string kCribGate = "gzz_ingingerbreadhouse_magiccrib";
const std::string kCagePlace = "obj_magiccrib_use_cagekey";
const std::string kGargoyle = "obj_ingingerbreadhouse_use_gargoylecuffs";
const std::string kToReality = "vid_fullscreen_video = assets/levels/level4/rm_ingingerbreadhouse/vid_lvl4toreality";

class HouseRoom : public ::testing::Test, public level4test::RoomDriver<rm_ingingerbreadhouse> {
 public:
  HouseRoom() : RoomDriver({}, kRoom, kAudio) {}

  // A saved game with every step before `step` done, in the house.
  void Before(std::string_view step) { LoadWith(level4test::Story(step)); }
  // An item the other rooms hand out, through the bar's own add.
  void Hand(const std::string& item) {
    if (!InBar(item)) Give({item});
  }
  std::string Dialog() { return Core().current_dialog; }
  bool TakesInput(std::string_view o) { return P().input().TakesInput(o); }
  bool Gone(std::string_view o) { return !S().Exists(o); }
  bool Shown(std::string_view o) { return S().Exists(o) && S().Visible(o) && Alpha(o) > 0.99; }
  int GlobalTask() { return game::rec::Get(P().profile_global(), game::rec::global_task_first); }
  std::string Text(std::string_view id) { return P().strings().Get(id); }
  std::vector<int> Clues() {
    std::vector<int> out;
    for (const plat::Value& c : plat::Member(P().profile_global(), "clues")) out.push_back(plat::ToInt(c));
    return out;
  }
  bool CluesButtonOn() {
    return S().InputOn(game::int_clues_panel::kButton) && Alpha(game::int_clues_panel::kButton) > 0.99;
  }
  bool VideoStarted() { return H().TraceHas(kToReality); }
  std::vector<std::string> Seams() { return P().trace().Seams(); }
};

// The first entry opens the house on the map (its tasks never count) and
// says where the player is; a second entry says nothing.
TEST_F(HouseRoom, TheFirstEntryOpensTheMapOnce) {
  Before("opn_ingingerbreadhouse");
  EXPECT_TRUE(Done("opn_ingingerbreadhouse"));
  const game::MapRoomRecord& map = F().Hubs().game.map_rooms.at(std::string(kRoom));
  EXPECT_TRUE(map.open);
  EXPECT_EQ(map.task_count, 99);
  EXPECT_EQ(Caption(), Text("bbt_ingingerbreadhouse_open"));
  EXPECT_TRUE(TakesInput(kCribGate));
  EXPECT_TRUE(TakesInput("grm_ingingerbreadhouse_neargingerbreadhouse"));
  EXPECT_EQ(Dialog(), "");
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// A game left while the first fairy holds the stone out: she holds it out
// again at the next entry, her theme plays, she is the core's current
// dialog (every drop refused), and nothing of her talk (voice, closing
// caption) comes again; the goal is the fairy's. Taken, the stone ends the
// refusal, and nothing of her comes back at the next load.
TEST_F(HouseRoom, AReloadWhileTheFairyHoldsTheStoneOutRefusesEveryDrop) {
  Before("get_runestone3");
  H().Advance(1);
  EXPECT_EQ(Dialog(), kFairy1);
  EXPECT_TRUE(Shown(kFairy1));
  EXPECT_TRUE(Shown(kStone));
  EXPECT_TRUE(TakesInput(kStone));
  EXPECT_TRUE(TakesInput(kHandOut));
  EXPECT_TRUE(Gone("vid_ingingerbreadhouse_dialog_faerie1_lipsync1"));
  EXPECT_TRUE(Gone("anm_ingingerbreadhouse_dialog_faerie1_hand_1"));
  EXPECT_EQ(GlobalTask(), rm_ingingerbreadhouse::kTaskFairy);
  EXPECT_FALSE(Played("aud_dlg_fairy1_voc"));
  EXPECT_NE(Caption(), Text("bbt_ingingerbreadhouse_after_dialog_1"));
  EXPECT_TRUE(Played("assets/levels/common/audio/aud_dialog_theme_mus"));

  // Taken, she fades away under the lock and the music comes back; the
  // core's refusal ends with the take.
  ASSERT_TRUE(Click(kStone, 0.1));
  EXPECT_TRUE(Done("get_runestone3"));
  EXPECT_EQ(Dialog(), "");
  EXPECT_TRUE(Locked()) << "while she fades";
  Settle();
  EXPECT_TRUE(Gone(kFairy1));
  EXPECT_TRUE(InBar("inv_runestone"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});

  // Nothing of her comes back at the next load.
  Reload();
  EXPECT_TRUE(Gone(kFairy1));
  EXPECT_EQ(Dialog(), "");
}

// While she holds the stone out, the refusal is the core's current dialog:
// it stays when the player walks away, and a start of the chapter in that
// state has it again only from the house's first entry on.
TEST_F(HouseRoom, TheRefusalFollowsThePlayerAndComesBackWithTheHouse) {
  Before("get_runestone3");
  ASSERT_EQ(Dialog(), kFairy1);
  ASSERT_TRUE(Click("grm_ingingerbreadhouse_neargingerbreadhouse", 2));
  EXPECT_EQ(Dialog(), kFairy1) << "leaving the house does not clear it";

  F().Reload();
  H().Advance(1.5);
  EXPECT_NE(F().OnScreen(), std::string(kRoom));
  EXPECT_EQ(Dialog(), "") << "a start of the chapter begins with none";
  Walk();
  EXPECT_EQ(Dialog(), kFairy1);
}

// The cuffs on the gargoyle: its hands open over 0.5 s, and the key bunch
// flies into the bar without a click, with the pick-up sound.
TEST_F(HouseRoom, TheCuffsPutTheKeyBunchInTheBarHalfASecondAfterTheDrop) {
  Before("use_gargoylecuffs");
  Hand("inv_gargoylecuffs");
  ClearSounds();
  ASSERT_TRUE(Drop("inv_gargoylecuffs", kGargoyle, 0));
  EXPECT_FALSE(InBar("inv_gargoylecuffs"));
  EXPECT_TRUE(Gone(kGargoyle));
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(Played("aud_use_handcuffs"));
  H().Advance(0.45);
  EXPECT_FALSE(Done("get_keybunch"));
  EXPECT_FALSE(Played("assets/levels/common/audio/aud_get_inv_sfx"));
  H().Advance(0.1);
  EXPECT_TRUE(Done("use_gargoylecuffs"));
  EXPECT_TRUE(Done("get_keybunch"));
  EXPECT_TRUE(Played("assets/levels/common/audio/aud_get_inv_sfx"));
  EXPECT_FALSE(Locked());
  H().Advance(1.5);
  EXPECT_TRUE(InBar("inv_keybunch"));
  EXPECT_TRUE(Shown("spr_ingingerbreadhouse_gargoyle_hands_open"));
  EXPECT_TRUE(Gone("anm_ingingerbreadhouse_keybunch_touch"));
  EXPECT_TRUE(Gone("gfx_ingingerbreadhouse_keybunch"));

  // A reload keeps one key bunch and the open hands, with nothing played.
  ClearSounds();
  Reload();
  EXPECT_EQ(Bar().Count("inv_keybunch"), 1);
  EXPECT_TRUE(Shown("spr_ingingerbreadhouse_gargoyle_hands_open"));
  EXPECT_FALSE(Played("aud_use_handcuffs"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// The touches say what is missing, and go with the step that resolves them.
struct TouchCase {
  const char* name;
  const char* before;  // the game stands before this step
  const char* zz;      // the close-up the thing is in ("" the room)
  const char* thing;
  const char* caption;
  const char* sound;
};

class HouseTouch : public HouseRoom, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(HouseTouch, SaysWhatIsMissing) {
  const TouchCase& c = GetParam();
  Before(c.before);
  if (*c.zz) Open(c.zz);
  ClearSounds();
  ASSERT_TRUE(Click(c.thing, 0.1));
  EXPECT_EQ(Caption(), Text(c.caption));
  EXPECT_TRUE(Played(c.sound));
  EXPECT_TRUE(Locked()) << "through its short animation";
  Settle();
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(TakesInput(c.thing));
}

INSTANTIATE_TEST_SUITE_P(House, HouseTouch,
                         ::testing::Values(TouchCase{"Cage", "use_cagekey", "zz_magiccrib", "anm_magiccrib_door_touch",
                                                     "bbt_obj_magiccrib_use_cagekey", "aud_xx_clk_grill4"},
                                           TouchCase{"Gargoyle", "use_gargoylecuffs", "", "obj_ingingerbreadhouse_use_gargoylecuffs",
                                                     "bbt_obj_ingingerbreadhouse_use_gargoylecuffs", "aud_xx_pick"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The cage key dropped on the crib's gate opens the close-up and nothing
// else; closed again before the key is used, the close-up opens no dialog.
// Dropped on the lock, the key turns and the close-up closes on its own.
TEST_F(HouseRoom, TheCageKeyOnTheGateOnlyOpensTheCrib) {
  Before("use_cagekey");
  Hand("inv_cagekey");
  ASSERT_TRUE(Drop("inv_cagekey", kCribGate, 0.6));
  EXPECT_EQ(F().CloseUp(), "zz_magiccrib");
  EXPECT_TRUE(InBar("inv_cagekey"));
  EXPECT_FALSE(Done("use_cagekey"));
  Close();
  H().Advance(1);
  EXPECT_EQ(Room().Talk().Running(), "");
  EXPECT_FALSE(S().Visible(kFairy2)) << "no dialog before the key is used";

  Open("zz_magiccrib");
  ClearSounds();
  ASSERT_TRUE(Drop("inv_cagekey", kCagePlace, 0));
  EXPECT_FALSE(InBar("inv_cagekey"));
  EXPECT_EQ(Clues(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(Gone(kCagePlace));
  EXPECT_TRUE(Gone("anm_magiccrib_door_touch"));
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(Played("aud_use_key4lvl"));
  EXPECT_FALSE(Done("use_cagekey")) << "until the key has turned";
  ASSERT_GE(Until([&] { return Done("use_cagekey"); }, 3), 0);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Gone(kCribGate));
  EXPECT_TRUE(Gone("anm_ingingerbreadhouse_cage_closed"));
  EXPECT_TRUE(Shown("anm_ingingerbreadhouse_cage_open"));
  EXPECT_FALSE(CluesButtonOn()) << "the clues button waits for the fairy";
  EXPECT_TRUE(S().Exists(kFairy2)) << "the end part waits for the journey";
  ASSERT_GE(Until([&] { return F().CloseUp().empty(); }, 2), 0);
  ASSERT_GE(Until([&] { return Room().Talk().Running() == "faerie2"; }, 2), 0);
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// The journey cut short (the cage open, the grounds never entered): at the
// next entry the house is locked from its fade-in, the open cage and the
// clues stand as the replay left them, and the video plays at once without
// the fairy or the clues' show; at its end the house is left black and the
// grounds come next.
TEST_F(HouseRoom, AnInterruptedJourneyGoesOnAtOnce) {
  F().LoadWith(level4test::Story("opn_lvl4nearhospital"));
  H().Advance(1.5);
  F().Run([&] { F().Common().GotoRoom(kRoom); });
  ASSERT_GE(Until([&] { return F().OnScreen() == kRoom; }, 3), 0);
  // Locked from the fade-in until the video starts.
  ASSERT_GE(Until(
                [&] {
                  if (VideoStarted()) return true;
                  EXPECT_TRUE(Locked());
                  return false;
                },
                3),
            0);
  EXPECT_EQ(F().OnScreen(), std::string(kRoom));
  EXPECT_TRUE(Gone(kCribGate));
  EXPECT_TRUE(Shown("anm_ingingerbreadhouse_cage_open"));
  EXPECT_TRUE(Gone(kFairy2));
  EXPECT_EQ(Clues(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(CluesButtonOn());
  EXPECT_EQ(Room().Talk().Running(), "");
  EXPECT_FALSE(Played("aud_dlg_fairy2_1_voc"));

  ASSERT_GE(Until([&] { return TakesInput("obj_int_dialog_video_skip"); }, 5), 0);
  ASSERT_TRUE(H().Click("obj_int_dialog_video_skip"));
  H().Advance(2);
  EXPECT_LT(S().Get(kRoom, plat::Prop::R), 0.01) << "the house stays black";
  ASSERT_GE(Until([&] { return F().OnScreen() == "rm_lvl4nearhospital"; }, 5), 0) << "on into the grounds";
}

}  // namespace
