// The gingerbread house, back from the real world: Sophia's talk at the
// first entry after the dog (the room locked from its fade-in, waited out,
// continued or skipped to the same end), her four clue slots floating about
// their places, the four things given in any order with the last one leading
// into the final scene, the loads in between, and the real world's rooms
// blocked on the map only once all four things are in hand.
//
// The things come from rooms this build lacks: the tests mark their takes
// done and run them as those rooms' takes do, and put the things in the bar
// through the bar's own add.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level4/rm_ingingerbreadhouse/rm_ingingerbreadhouse.h"
#include "game/shared/profile_records.h"
#include "level4_fixture.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/strings.h"
#include "platform/trace.h"

namespace {

using game::rm_ingingerbreadhouse;

constexpr std::string_view kRoom = "rm_ingingerbreadhouse";
constexpr std::string_view kAudio = "assets/levels/level4/rm_ingingerbreadhouse/audio/";
constexpr std::string_view kReturn = "opn_ingingerbreadhousewithclues";
constexpr std::string_view kTheme = "assets/levels/common/audio/aud_dialog_theme_mus";
const std::string kSophia = "obj_ingingerbreadhouse_dialog_sophia1";
const std::string kUses = "obj_ingingerbreadhouse_dialog_sophia1_uses";
const std::string kHead = "anm_ingingerbreadhouse_dialog_sophia1_head";
const std::string kLipsync = "vid_ingingerbreadhouse_dialog_sophia1_lipsync1";
const std::string kGate = "gho_ingingerbreadhouse_lvl4memories";
const std::string kContinue = "spr_character_dialog_continue";
const std::string kSkip = "spr_character_dialog_skip";

// A thing for Sophia by her clue slot (1 to 4).
std::string Thing(int slot) { return std::string(rm_ingingerbreadhouse::kThings[slot - 1].gift.substr(4)); }
std::string Item(int slot) { return "inv_" + Thing(slot); }
std::string Take(int slot) { return std::string(rm_ingingerbreadhouse::kThings[slot - 1].take); }
std::string Gift(int slot) { return std::string(rm_ingingerbreadhouse::kThings[slot - 1].gift); }
std::string Place(int slot) { return "obj_ingingerbreadhouse_use_" + Thing(slot); }
std::string Clue(int slot) { return "spr_ingingerbreadhouse_clue_" + std::to_string(slot); }
std::string Mark(int slot) { return Clue(slot) + "_done"; }

class ReturnRoom : public ::testing::Test, public level4test::RoomDriver<rm_ingingerbreadhouse> {
 public:
  ReturnRoom() : RoomDriver({}, kRoom, kAudio) {}

  // The game as the dog's take leaves it, without the takes in `left`,
  // loaded and the house entered from elsewhere: the seconds the room stayed
  // locked before Sophia began to talk.
  double Arrive(const std::vector<std::string>& left = {}) {
    std::vector<std::string> done;
    for (const std::string& s : level4test::Story(kReturn))
      if (std::find(left.begin(), left.end(), s) == left.end()) done.push_back(s);
    F().LoadWith(done);
    H().Advance(1.5);
    // The load may show the goal sheet; it goes back before the visit, so
    // the talk's own sheet is the one the tests see.
    EXPECT_GE(Until([&] { return S().ToField("txt_int_global_task_text").x >= 1024; }, 10), 0)
        << "the load's goal sheet goes back";
    HandTheThings();
    F().Run([&] { F().Common().GotoRoom(kRoom); });
    double locked = 0;
    const double waited = Until(
        [&] {
          if (Room().Talk().Running() == "sophia1") return true;
          if (F().OnScreen() == kRoom && Locked()) locked += 0.05;
          return false;
        },
        5);
    EXPECT_GE(waited, 0) << "Sophia talks";
    return locked;
  }
  // The things whose takes are done, in the bar as their rooms' takes put them.
  void HandTheThings() {
    for (int slot = 1; slot <= 4; ++slot)
      if (Done(Take(slot)) && !Done(Gift(slot)) && !InBar(Item(slot))) Give({Item(slot)});
  }
  // Her talk skipped and its close played out.
  void TalkDone() {
    H().Advance(0.6);
    ASSERT_TRUE(H().Click(kSkip));
    Settle();
  }
  // A thing dropped on its place and its mark faded in.
  void GiveToSophia(int slot) {
    ClearSounds();
    ASSERT_TRUE(Drop(Item(slot), Place(slot), 0));
    EXPECT_TRUE(Locked()) << "while the mark fades in";
    EXPECT_TRUE(Played("assets/levels/level3/rm_relicstorage/audio/aud_mirror"));
    H().Advance(0.6);
    EXPECT_TRUE(Done(Gift(slot)));
  }
  // As the take in the room this build lacks: marked done and run there.
  void TakeElsewhere(const std::string& take, const std::string& item) {
    F().Run([&] {
      Core().SetEventDone(take);
      F().Common().CallEventHandler(take);
    });
    Give({item});
  }

  std::string Dialog() { return Core().current_dialog; }
  bool TakesInput(std::string_view o) { return P().input().TakesInput(o); }
  bool Shown(std::string_view o) { return S().Exists(o) && S().Visible(o) && Alpha(o) > 0.99; }
  int GlobalTask() { return game::rec::Get(P().profile_global(), game::rec::global_task_first); }
  std::string Text(std::string_view id) { return P().strings().Get(id); }
  const game::MapRoomRecord& Map(std::string_view room) { return F().Hubs().game.map_rooms.at(std::string(room)); }
  // The rooms of the map blocked, of the real world's six and the house.
  // The house alone, as the grounds' arrival blocked it: the real world open.
  static std::vector<std::string> AsTheGroundsLeftIt() { return {std::string(kRoom)}; }
  std::vector<std::string> Blocked() {
    std::vector<std::string> out;
    for (const std::string& r : RealWorld())
      if (Map(r).blocked) out.push_back(r);
    if (Map(kRoom).blocked) out.emplace_back(kRoom);
    return out;
  }
  static std::vector<std::string> RealWorld() {
    return {"rm_lvl4nearhospital", "rm_lvl4corridor",    "rm_serviceroom",
            "rm_ward",             "rm_nearnurseshouse", "rm_insophiashouse"};
  }
  bool TrackStarted() {
    for (const std::string& l : P().sound().Log())
      if (l.starts_with("[sound] play assets/levels/common/audio/aud_track")) return true;
    return false;
  }
  std::vector<std::string> Seams() { return P().trace().Seams(); }

  // The look Sophia leaves standing after her talk, by its flags.
  void ExpectSophiaStands() {
    EXPECT_TRUE(Shown(kSophia));
    EXPECT_TRUE(TakesInput(kSophia));
    EXPECT_TRUE(Shown(kUses));
    EXPECT_TRUE(Shown(kHead));
    EXPECT_FALSE(S().Exists(kLipsync));
    EXPECT_FALSE(TakesInput(kSophia + "_cover")) << "the talk's cover is off";
    EXPECT_FALSE(Shown(kGate));
    EXPECT_EQ(Dialog(), "") << "the things can be given";
  }
};

// ---- the entry and the talk ----

// The first entry back is locked from its fade-in until she talks; her step
// is marked before the talk, whose theme plays; drops are refused while she
// talks.
TEST_F(ReturnRoom, TheReturnLocksFromTheFadeInUntilSophiaTalks) {
  const double locked = Arrive();
  EXPECT_GE(locked, 0.4) << "through the room's fade-in and her own";
  EXPECT_FALSE(Locked()) << "her talk unlocks";
  EXPECT_TRUE(Done(kReturn));
  EXPECT_TRUE(Played(kTheme));
  EXPECT_EQ(Dialog(), kSophia);
  EXPECT_TRUE(Played("aud_dlg_sofia1_voc"));
  EXPECT_EQ(Caption(), Text("bbt_dlg_sophia1_phrase_1"));
  EXPECT_EQ(Blocked(), AsTheGroundsLeftIt()) << "nothing of the step's parts yet";
  H().Advance(0.6);
  EXPECT_EQ(P().input().VisiblePoint("grm_ingingerbreadhouse_neargingerbreadhouse").status, plat::Reach::Status::Covered)
      << "her talk's cover holds the room";
  ClearSounds();
  Drop(Item(4), Place(4), 0.2);
  EXPECT_FALSE(Done(Gift(4))) << "refused while she talks";
  EXPECT_TRUE(InBar(Item(4)));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

enum class Way { Waited, Continued, Skipped };
struct TalkCase {
  const char* name;
  Way way;
};
class ReturnTalk : public ReturnRoom, public ::testing::WithParamInterface<TalkCase> {};

// However the talk ends: the slots afloat, her uses faded in, her closing
// caption and the goal, the house open again and the real world blocked
// (all four things are in hand).
TEST_P(ReturnTalk, EndsTheSameWay) {
  const TalkCase& c = GetParam();
  Arrive();
  if (c.way == Way::Waited) {
    H().Advance(10.6);
    EXPECT_EQ(Room().Talk().Running(), "sophia1") << "10.7 s";
    H().Advance(0.2);
    EXPECT_EQ(Room().Talk().Running(), "");
  } else {
    H().Advance(0.6);
    ClearSounds();
    ASSERT_TRUE(H().Click(c.way == Way::Skipped ? kSkip : kContinue));
    EXPECT_EQ(Room().Talk().Running(), "");
    EXPECT_EQ(Played("assets/levels/common/audio/aud_menu_clk"), c.way == Way::Skipped);
  }
  H().Advance(0.1);
  EXPECT_TRUE(Locked()) << "while her uses fade in";
  EXPECT_EQ(Blocked(), AsTheGroundsLeftIt()) << "the step's parts come at the fade's end";
  Settle();
  EXPECT_FALSE(Locked());
  ExpectSophiaStands();
  EXPECT_EQ(Caption(), Text("bbt_ingingerbreadhouse_after_dialog_3"));
  EXPECT_EQ(GlobalTask(), rm_ingingerbreadhouse::kTaskSophia);
  EXPECT_TRUE(Map(kRoom).open);
  EXPECT_EQ(Blocked(), RealWorld());
  EXPECT_TRUE(TakesInput("grm_ingingerbreadhouse_neargingerbreadhouse")) << "the interface is on again";
  H().Advance(0.6);
  EXPECT_LT(S().ToField("txt_int_global_task_text").x, 1024) << "the goal sheet is out";
  EXPECT_EQ(Room().Talk().Lipsync(), "");
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Return, ReturnTalk,
                         ::testing::Values(TalkCase{"Waited", Way::Waited}, TalkCase{"Continued", Way::Continued},
                                           TalkCase{"Skipped", Way::Skipped}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each slot floats about its own base (clue 1 in slot 2, and so on) within
// 8 units up or down and 6 sideways, over again every 4 s; after a reload
// they float again.
TEST_F(ReturnRoom, TheClueSlotsFloatAboutTheirPlaces) {
  const auto check = [&](const char* when) {
    for (int slot = 1; slot <= 4; ++slot) {
      const rm_ingingerbreadhouse::Thing& t = rm_ingingerbreadhouse::kThings[slot - 1];
      std::vector<std::pair<double, double>> seen;
      for (int k = 0; k < 160; ++k) {
        seen.emplace_back(S().Get(Clue(slot), plat::Prop::X), S().Get(Clue(slot), plat::Prop::Y));
        H().Advance(0.05);
      }
      double far_x = 0, far_y = 0;
      for (std::size_t k = 0; k < seen.size(); ++k) {
        far_x = std::max(far_x, std::abs(seen[k].first - t.x));
        far_y = std::max(far_y, std::abs(seen[k].second - t.y));
        if (k + 80 < seen.size()) {
          EXPECT_NEAR(seen[k].first, seen[k + 80].first, 1e-6) << when << " slot " << slot << ": a 4 s loop";
          EXPECT_NEAR(seen[k].second, seen[k + 80].second, 1e-6) << when << " slot " << slot << ": a 4 s loop";
        }
      }
      EXPECT_LE(far_x, 6 + 1e-6) << when << " slot " << slot;
      EXPECT_LE(far_y, 8 + 1e-6) << when << " slot " << slot;
      EXPECT_GE(far_x, 0.5) << when << " slot " << slot << " moves sideways";
      EXPECT_GE(far_y, 1.5) << when << " slot " << slot << " moves up and down";
    }
  };
  Arrive();
  TalkDone();
  // Clue 1 (the picture) stands in slot 2, clue 3 (the cheque) in slot 1.
  EXPECT_EQ(Thing(2), "charitypicture");
  EXPECT_EQ(Thing(1), "donationcheque");
  EXPECT_DOUBLE_EQ(rm_ingingerbreadhouse::kThings[1].x, 400);
  EXPECT_DOUBLE_EQ(rm_ingingerbreadhouse::kThings[1].y, 460);
  EXPECT_DOUBLE_EQ(rm_ingingerbreadhouse::kThings[0].x, 210);
  EXPECT_DOUBLE_EQ(rm_ingingerbreadhouse::kThings[0].y, 360);
  for (int slot = 1; slot <= 4; ++slot) {
    const plat::Point place = S().ToField(Place(slot));
    EXPECT_DOUBLE_EQ(place.x, rm_ingingerbreadhouse::kThings[slot - 1].x) << Place(slot) << " over its slot";
    EXPECT_DOUBLE_EQ(place.y, rm_ingingerbreadhouse::kThings[slot - 1].y) << Place(slot) << " over its slot";
  }
  check("after the talk");
  Reload();
  check("after a reload");
}

// ---- the four gifts ----

// Any thing may be the last: the others each fade in their mark and leave
// the player with Sophia; the last one's end runs live (Sophia goes, the
// final scene's gate stands), then the chapter's music and the final scene.
class ReturnLastGift : public ReturnRoom, public ::testing::WithParamInterface<int> {};

TEST_P(ReturnLastGift, LeadsIntoTheFinalScene) {
  const int last = GetParam();
  Arrive();
  TalkDone();
  for (int slot = 1; slot <= 4; ++slot) {
    if (slot == last) continue;
    GiveToSophia(slot);
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(Shown(Mark(slot)));
    EXPECT_FALSE(S().Exists(Place(slot)));
    EXPECT_FALSE(InBar(Item(slot)));
    EXPECT_TRUE(Shown(kSophia));
    EXPECT_EQ(F().OnScreen(), std::string(kRoom));
  }
  EXPECT_FALSE(Shown(kGate));
  EXPECT_FALSE(TrackStarted());

  GiveToSophia(last);
  EXPECT_FALSE(S().Exists(kSophia)) << "she goes with the last thing";
  EXPECT_TRUE(Shown(kGate));
  EXPECT_TRUE(S().InputOn(kGate));
  EXPECT_TRUE(TrackStarted()) << "the chapter's music instead of her theme";
  ASSERT_GE(Until([&] { return F().OnScreen() == rm_ingingerbreadhouse::kMemories; }, 3), 0);
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Return, ReturnLastGift, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return Thing(info.param); });

// A thing on another thing's place is the wrong use: nothing changes.
TEST_F(ReturnRoom, AThingOnAnotherPlaceIsAWrongUse) {
  Arrive();
  TalkDone();
  ClearSounds();
  ASSERT_TRUE(Drop(Item(4), Place(1), 0.5));
  EXPECT_TRUE(WrongUse());
  EXPECT_FALSE(Done(Gift(4)));
  EXPECT_FALSE(Done(Gift(1)));
  EXPECT_TRUE(InBar(Item(4)));
  EXPECT_TRUE(S().Exists(Place(1)));
  EXPECT_FALSE(Shown(Mark(1)));
}

// ---- loads ----

// A load during her talk shows its after-look without the talk: no voice,
// no closing caption, the goal and the map replayed, the slots afloat and
// the things taken at once; her theme plays on.
TEST_F(ReturnRoom, AReloadDuringTheTalkShowsItsAfterLook) {
  Arrive();
  H().Advance(3);
  ClearSounds();
  Reload();
  H().Advance(1);
  EXPECT_EQ(Room().Talk().Running(), "");
  EXPECT_FALSE(Played("aud_dlg_sofia1_voc"));
  EXPECT_NE(Caption(), Text("bbt_ingingerbreadhouse_after_dialog_3"));
  EXPECT_TRUE(Played(kTheme));
  EXPECT_FALSE(Locked());
  ExpectSophiaStands();
  EXPECT_EQ(GlobalTask(), rm_ingingerbreadhouse::kTaskSophia);
  EXPECT_EQ(Blocked(), RealWorld());
  const double y = S().Get(Clue(3), plat::Prop::Y);
  H().Advance(0.7);
  EXPECT_NE(S().Get(Clue(3), plat::Prop::Y), y) << "afloat";
  HandTheThings();
  GiveToSophia(3);
  EXPECT_TRUE(Shown(Mark(3)));
}

// After two gifts a load keeps their marks and takes the other two.
TEST_F(ReturnRoom, AReloadAfterTwoGiftsKeepsThemGiven) {
  Arrive();
  TalkDone();
  GiveToSophia(4);
  GiveToSophia(2);
  Reload();
  HandTheThings();
  for (int slot : {2, 4}) {
    EXPECT_TRUE(Shown(Mark(slot))) << slot;
    EXPECT_FALSE(S().Exists(Place(slot))) << slot;
    EXPECT_FALSE(InBar(Item(slot))) << slot;
  }
  for (int slot : {1, 3}) {
    EXPECT_FALSE(Shown(Mark(slot))) << slot;
    EXPECT_TRUE(S().Exists(Place(slot))) << slot;
  }
  ExpectSophiaStands();
  GiveToSophia(1);
  GiveToSophia(3);
  ASSERT_GE(Until([&] { return F().OnScreen() == rm_ingingerbreadhouse::kMemories; }, 3), 0);
}

// Left unfinished, the final scene gives the house back without Sophia, with
// its gate standing and no theme.
TEST_F(ReturnRoom, BackFromTheFinalSceneTheGateStands) {
  Arrive();
  TalkDone();
  for (int slot = 1; slot <= 4; ++slot) GiveToSophia(slot);
  ASSERT_GE(Until([&] { return F().OnScreen() == rm_ingingerbreadhouse::kMemories; }, 3), 0);
  ClearSounds();
  F().Run([&] { F().Common().GotoRoom(kRoom); });
  H().Advance(2);
  ASSERT_EQ(F().OnScreen(), std::string(kRoom));
  EXPECT_FALSE(S().Exists(kSophia));
  EXPECT_TRUE(Shown(kGate));
  EXPECT_TRUE(TakesInput(kGate));
  EXPECT_FALSE(Played(kTheme));
  EXPECT_EQ(Room().Talk().Running(), "");

  // The same after a load, and the gate leads into the scene again.
  Reload();
  EXPECT_FALSE(S().Exists(kSophia));
  EXPECT_TRUE(TakesInput(kGate));
  ASSERT_TRUE(H().Press(kGate));
  ASSERT_TRUE(H().Release(kGate));
  ASSERT_GE(Until([&] { return F().OnScreen() == rm_ingingerbreadhouse::kMemories; }, 4), 0);
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// ---- the real world blocked only with all four things in hand ----

// The cheque left in the service room (nothing forces it before the dog,
// unlike the picture and the socks): after the talk the real world stays
// open on the map so that the player can fetch it, live and after a load;
// its take then blocks those rooms, and a load keeps them blocked.
TEST_F(ReturnRoom, TheChequeLeftBehindBlocksTheRealWorldWithItsTake) {
  constexpr int kCheque = 1;
  Arrive({Take(kCheque)});
  TalkDone();
  EXPECT_EQ(Blocked(), std::vector<std::string>{});
  EXPECT_TRUE(Map(kRoom).open);
  EXPECT_EQ(GlobalTask(), rm_ingingerbreadhouse::kTaskSophia);
  Reload();
  EXPECT_EQ(Blocked(), std::vector<std::string>{}) << "after a load";

  TakeElsewhere(Take(kCheque), Item(kCheque));
  EXPECT_EQ(Blocked(), RealWorld()) << "at the take";
  Reload();
  EXPECT_EQ(Blocked(), RealWorld()) << "after a load";
  HandTheThings();
  GiveToSophia(kCheque);
  EXPECT_TRUE(Shown(Mark(kCheque)));
}

// The dog's take, the last of the four, comes before Sophia's talk and
// blocks nothing of the real world: the talk's end does.
TEST_F(ReturnRoom, TheDogsTakeBeforeTheReturnBlocksNothing) {
  F().LoadWith(level4test::Story("get_rescueddog"));
  H().Advance(1.5);
  TakeElsewhere("get_rescueddog", "inv_rescueddog");
  EXPECT_EQ(Blocked(), AsTheGroundsLeftIt());
}

}  // namespace
