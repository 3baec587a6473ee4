// The two fairies of the gingerbread house: every way through their talks
// (waited out, continued, skipped at each phrase) ends the same way. The
// first leaves her holding out the rune stone piece, the crib's gate opening
// the close-up, the fairy's goal and its banner, and her closing caption; the
// second hands out the four clues (the clues button lit, the panel shown and
// hidden again) and only then the journey's video, under the lock.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/interface/int_clues_panel.h"
#include "game/levels/level4/rm_ingingerbreadhouse/rm_ingingerbreadhouse.h"
#include "game/shared/profile_records.h"
#include "level4_fixture.h"
#include "platform/input.h"
#include "platform/strings.h"
#include "platform/trace.h"
#include "platform/video.h"

namespace {

using game::rm_ingingerbreadhouse;

constexpr std::string_view kRoom = "rm_ingingerbreadhouse";
constexpr std::string_view kAudio = "assets/levels/level4/rm_ingingerbreadhouse/audio/";
const std::string kContinue = "spr_character_dialog_continue";
const std::string kSkip = "spr_character_dialog_skip";
const std::string kCribGate = "gzz_ingingerbreadhouse_magiccrib";
const std::string kToReality = "vid_fullscreen_video = assets/levels/level4/rm_ingingerbreadhouse/vid_lvl4toreality";

std::string Figure(int num) { return "obj_ingingerbreadhouse_dialog_faerie" + std::to_string(num); }
std::string Video(int num, int k) {
  return "vid_ingingerbreadhouse_dialog_faerie" + std::to_string(num) + "_lipsync" + std::to_string(k);
}
int Phrases(int num) { return num == 2 ? 2 : 1; }

class HouseFairy : public ::testing::Test, public level4test::RoomDriver<rm_ingingerbreadhouse> {
 public:
  HouseFairy() : RoomDriver({}, kRoom, kAudio) {}

  // The house as the story opens fairy num's talk, under way at phrase 1.
  void StartTalk(int num) {
    LoadWith(level4test::Story(num == 2 ? "use_cagekey" : "opn_magiccrib"));
    if (num == 1) {
      ASSERT_TRUE(Click(kCribGate, 0));
    } else {
      // The cage key from the key bunch, through the bar's own add.
      if (!InBar("inv_cagekey")) Give({"inv_cagekey"});
      Open("zz_magiccrib");
      ASSERT_TRUE(Drop("inv_cagekey", "obj_magiccrib_use_cagekey", 0));
    }
    ASSERT_GE(Until([&] { return Phrase(num) == 1; }, 5), 0);
    H().Advance(0.6);  // the button bar slides in
  }
  int Phrase(int num) {
    const std::string& v = Room().Talk().Lipsync();
    for (int k = 1; k <= Phrases(num); ++k)
      if (v == Video(num, k)) return k;
    return 0;
  }
  std::string Dialog() { return Core().current_dialog; }
  bool TakesInput(std::string_view o) { return P().input().TakesInput(o); }
  int GlobalTask() { return game::rec::Get(P().profile_global(), game::rec::global_task_first); }
  std::string Text(std::string_view id) { return P().strings().Get(id); }
  std::vector<int> Clues() {
    std::vector<int> out;
    for (const plat::Value& c : plat::Member(P().profile_global(), "clues")) out.push_back(plat::ToInt(c));
    return out;
  }
  game::int_clues_panel& Panel() { return *P().modules().Get<game::int_clues_panel>("int_clues_panel"); }
  bool VideoStarted() { return H().TraceHas(kToReality); }

  // The first fairy's after-look: her stone held out, her talk's parts gone.
  std::vector<std::string> HeldOutLook() {
    std::vector<std::string> out;
    for (const std::string& o : {Figure(1), std::string("anm_ingingerbreadhouse_dialog_faerie1_hand_1_out"),
                                std::string("spr_ingingerbreadhouse_runestone3"), Figure(1) + "_head",
                                std::string("anm_ingingerbreadhouse_dialog_faerie1_hand_1"),
                                std::string("anm_ingingerbreadhouse_dialog_faerie1_hand_1_give"),
                                std::string("anm_ingingerbreadhouse_dialog_faerie1_hand_1_give_2"), Video(1, 1)}) {
      if (!S().Exists(o)) {
        out.push_back(o + " gone");
        continue;
      }
      const bool seen = S().Visible(o) && S().Get(o, plat::Prop::Alpha) > 0.5;
      out.push_back(o + (seen ? " shown" : " hidden") + (TakesInput(o) ? " input" : ""));
    }
    return out;
  }
  static std::vector<std::string> HeldOut() {
    return {Figure(1) + " shown input",
            "anm_ingingerbreadhouse_dialog_faerie1_hand_1_out shown input",
            "spr_ingingerbreadhouse_runestone3 shown input",
            Figure(1) + "_head shown",
            "anm_ingingerbreadhouse_dialog_faerie1_hand_1 gone",
            "anm_ingingerbreadhouse_dialog_faerie1_hand_1_give gone",
            "anm_ingingerbreadhouse_dialog_faerie1_hand_1_give_2 gone",
            Video(1, 1) + " gone"};
  }
};

// ---- the phrases' lengths ----

// Waited out, each phrase lasts its own time; a continue moves on at once
// and gives the second fairy's second phrase its full 11.3 s from the click.
TEST_F(HouseFairy, ThePhrasesLastTheirTimesAndContinueRestartsTheNext) {
  StartTalk(2);
  H().Advance(9 - 0.6 - 0.1);
  EXPECT_EQ(Phrase(2), 1);
  H().Advance(0.2);
  EXPECT_EQ(Phrase(2), 2) << "9 s for phrase 1";
  EXPECT_TRUE(Played("aud_dlg_fairy2_2_voc"));
  EXPECT_EQ(S().ParentName(Video(2, 2)), "obj_ingingerbreadhouse_dialog_faerie2_fairy");
  EXPECT_FALSE(S().Exists(Video(2, 1)));
  H().Advance(11.3 - 0.2);
  EXPECT_EQ(Phrase(2), 2);
  H().Advance(0.2);
  EXPECT_EQ(Phrase(2), 0) << "11.3 s for phrase 2";
}

TEST_F(HouseFairy, AContinueGivesPhraseTwoItsFullTime) {
  StartTalk(2);
  H().Advance(3);
  ASSERT_TRUE(H().Click(kContinue));
  EXPECT_EQ(Phrase(2), 2);
  H().Advance(11.2);
  EXPECT_EQ(Phrase(2), 2);
  H().Advance(0.2);
  EXPECT_EQ(Phrase(2), 0);
}

TEST_F(HouseFairy, TheFirstFairyTalksTenSeconds) {
  StartTalk(1);
  EXPECT_EQ(Dialog(), Figure(1));
  EXPECT_TRUE(Played("aud_dlg_fairy1_voc"));
  EXPECT_EQ(Caption(), Text("bbt_dlg_faerie1_phrase_1"));
  H().Advance(10 - 0.6 - 0.1);
  EXPECT_EQ(Phrase(1), 1);
  H().Advance(0.2);
  EXPECT_EQ(Phrase(1), 0);
}

// ---- every way to the end ----

enum class Way { Timers, Continue, Skip };
struct EndCase {
  const char* name;
  int num;
  Way way;
  int phrase;  // the skip's phrase
};
class HouseFairyEnd : public HouseFairy, public ::testing::WithParamInterface<EndCase> {};

TEST_P(HouseFairyEnd, EndsTheSameWay) {
  const EndCase& c = GetParam();
  StartTalk(c.num);
  ASSERT_EQ(Dialog(), Figure(c.num));
  if (c.way == Way::Continue) {
    for (int k = 1; k <= Phrases(c.num); ++k) {
      H().Advance(0.5);
      ASSERT_EQ(Phrase(c.num), k);
      ASSERT_TRUE(H().Click(kContinue));
    }
  } else if (c.way == Way::Skip) {
    for (int k = 1; k < c.phrase; ++k) {
      H().Advance(0.5);
      ASSERT_TRUE(H().Click(kContinue));
    }
    H().Advance(0.5);
    ASSERT_EQ(Phrase(c.num), c.phrase);
    ClearSounds();
    ASSERT_TRUE(H().Click(kSkip));
    EXPECT_EQ(Room().Talk().Running(), "");
    EXPECT_TRUE(Played("assets/levels/common/audio/aud_menu_clk"));
  }

  if (c.num == 1) {
    // The give runs under the lock (the interface is still off then, and a
    // way out taken now would leave it off), then she holds the stone out.
    if (c.way != Way::Timers) {
      H().Advance(0.1);
      EXPECT_TRUE(Locked()) << "through her give";
    }
    ASSERT_GE(Until([&] { return !Locked() && TakesInput("anm_ingingerbreadhouse_dialog_faerie1_hand_1_out"); }, 15), 0);
    H().Advance(0.1);
    EXPECT_EQ(HeldOutLook(), HeldOut());
    EXPECT_EQ(Caption(), Text("bbt_ingingerbreadhouse_after_dialog_1"));
    EXPECT_EQ(GlobalTask(), rm_ingingerbreadhouse::kTaskFairy);
    H().Advance(0.6);
    EXPECT_LT(S().ToField("txt_int_global_task_text").x, 1024) << "the goal sheet is out";
    EXPECT_EQ(Dialog(), Figure(1)) << "drops stay refused until the stone is taken";
    EXPECT_TRUE(TakesInput("grm_ingingerbreadhouse_neargingerbreadhouse"));
    // From now on the crib's gate opens its close-up.
    Open("zz_magiccrib");
    EXPECT_EQ(Room().Talk().Running(), "");
  } else {
    // The clue hand-out: the button fades in, the panel comes up with the
    // clues and goes away again, and only then the journey, under the lock.
    bool panel_up = false;
    ASSERT_GE(Until(
                  [&] {
                    panel_up = panel_up || Panel().shown;
                    if (!VideoStarted()) {
                      EXPECT_TRUE(Locked() || Room().Talk().Running() == "faerie2");
                      return false;
                    }
                    return true;
                  },
                  40),
              0);
    EXPECT_TRUE(panel_up) << "the panel showed the clues";
    EXPECT_FALSE(Panel().shown);
    EXPECT_FALSE(Locked()) << "the journey unlocks";
    EXPECT_TRUE(S().InputOn(game::int_clues_panel::kButton));
    EXPECT_EQ(Clues(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Dialog(), "");
    EXPECT_NE(Caption(), Text("bbt_ingingerbreadhouse_after_dialog_1"));
    EXPECT_TRUE(S().Exists(Figure(2))) << "its end part waits for the video's end";
    const std::string last = Video(2, c.way == Way::Skip ? c.phrase : 2);
    EXPECT_TRUE(S().Exists(last)) << "her last lip-sync video stays in her figure";
    EXPECT_FALSE(P().video().IsPlaying(last));
    ASSERT_GE(Until([&] { return TakesInput("obj_int_dialog_video_skip"); }, 5), 0);
    ASSERT_TRUE(H().Click("obj_int_dialog_video_skip"));
    H().Advance(2);
    EXPECT_FALSE(S().Exists(Figure(2)));
    EXPECT_LT(S().Get(kRoom, plat::Prop::R), 0.01) << "the house is left black";
    if (c.way == Way::Skip && c.phrase == 1) {
      EXPECT_FALSE(Played("aud_dlg_fairy2_2_voc")) << "the phrase not reached never plays";
    }
  }
  EXPECT_EQ(Room().Talk().Lipsync(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, HouseFairyEnd,
    ::testing::Values(EndCase{"Faerie1Waited", 1, Way::Timers, 0}, EndCase{"Faerie1Continued", 1, Way::Continue, 0},
                      EndCase{"Faerie1Skipped", 1, Way::Skip, 1}, EndCase{"Faerie2Waited", 2, Way::Timers, 0},
                      EndCase{"Faerie2Continued", 2, Way::Continue, 0}, EndCase{"Faerie2SkippedAt1", 2, Way::Skip, 1},
                      EndCase{"Faerie2SkippedAt2", 2, Way::Skip, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
