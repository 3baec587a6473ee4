// Granny's three dialogs in the real garden: every way to their end (the
// timers, continue at each phrase, the skip at each phrase) leaves the same
// garden, raises its end event once and keeps granny the current dialog;
// the lengths and the locks; the flashback of the first one; the custom
// mode's texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level3/rm_housegarden/rm_housegarden.h"
#include "game/shared/profile_records.h"
#include "harness/room_driver.h"
#include "level3_fixture.h"
#include "platform/input.h"
#include "platform/trace.h"

namespace {

constexpr std::string_view kRoom = "rm_housegarden";
constexpr std::string_view kAudio = "assets/levels/level3/rm_housegarden/audio/";
const std::string kContinue = "spr_character_dialog_continue";
const std::string kSkip = "spr_character_dialog_skip";
const std::string kVideoSkip = "obj_int_dialog_video_skip";
const std::string kCutScene = "cs_grannyflashback";
const std::string kSubtitle = "txt_int_dialog_video_subtitle";
const std::string kAfterFlashback =
    "Granny holds out a torn piece of a red page. The other pieces must lie beyond the light.";

std::string Figure(int num) { return "obj_housegarden_dialog_granny" + std::to_string(num); }
std::string Anim(int num, std::string_view what) {
  return "anm_housegarden_dialog_granny" + std::to_string(num) + "_" + std::string(what);
}
int Phrases(int num) { return num == 2 ? 4 : num == 3 ? 2 : 1; }
std::string Video(int num, int k) {
  return "vid_housegarden_dialog_granny" + std::to_string(num) + "_lipsync" + std::to_string(k);
}
const char* EndEvent(int num) {
  return num == 2 ? "opn_housegardenwithred_loc" : num == 3 ? "use_teleportamulet_end" : "clk_housegardenfirst";
}

class Granny : public ::testing::Test, public hoatest::RoomDriver<level3test::Fixture, game::rm_housegarden> {
 public:
  Granny() : RoomDriver({}, kRoom, kAudio, {}) {}

  // The garden as the story opens dialog num, the dialog under way at its
  // first phrase; `texts_off`: in the custom mode without texts.
  void StartDialog(int num, bool texts_off = false) {
    const char* step = num == 2 ? "opn_housegardenwithred" : num == 3 ? "use_teleportamulet" : "clk_housegardenfirst";
    F().StartStored(kRoom, level3test::Story(step), plat::Value::object(), texts_off ? 3 : 1);
    if (texts_off) H().Profile()["custom_gamemode"]["texts"] = 0;
    Walk();
    Listen();
    if (num == 1) {
      ASSERT_TRUE(H().Click("obj_housegarden_clk_housegardenfirst"));
    } else if (num == 3) {
      // The amulet from the witch's table, as the house gives it.
      if (!InBar("inv_teleportamulet")) Give({"inv_teleportamulet"});
      ASSERT_TRUE(Drop("inv_teleportamulet", "obj_housegarden_use_teleportamulet", 0));
    }
    ASSERT_GE(Until([&] { return Talking(); }, 3), 0);
    H().Advance(0.6);  // the button bar slides in
  }
  std::string Timer(int num) { return "tmr_housegarden_dialog_granny" + std::to_string(num) + "_timer"; }
  // The end events, as they are raised.
  void Listen() {
    raised_.clear();
    for (int num : {1, 2, 3})
      F().Hubs().cmn.AddSubscriber(EndEvent(num), [this, num] { raised_.push_back(EndEvent(num)); });
  }
  bool Talking() { return !Room().Dialogs().Lipsync().empty(); }
  int Phrase(int num) {
    const std::string& v = Room().Dialogs().Lipsync();
    for (int k = 1; k <= Phrases(num); ++k)
      if (v == Video(num, k)) return k;
    return 0;
  }
  std::string Dialog() { return Core().current_dialog; }
  bool FlashbackPlays() { return S().Exists(kCutScene) && S().Visible(kCutScene); }
  void SkipFlashback() {
    ASSERT_GE(Until([&] { return P().input().TakesInput(kVideoSkip); }, 5), 0);
    ASSERT_TRUE(H().Click(kVideoSkip));
  }
  bool HasPage(int page) {
    const plat::Value& notes = plat::Member(game::rec::Raw(P().profile_global(), game::rec::map_diary_notes), "std");
    if (notes.is_array())
      for (const plat::Value& n : notes)
        if (plat::ToInt(n) == page) return true;
    return false;
  }
  int GlobalTask() { return game::rec::Get(P().profile_global(), game::rec::global_task_first); }
  bool TakesInput(std::string_view o) { return P().input().TakesInput(o); }

  // What the end of dialog num leaves of granny's figure.
  std::vector<std::string> EndLook(int num) {
    std::vector<std::string> objects = {Figure(num),         Figure(num) + "_hand_2", Figure(num) + "_head",
                                        Anim(num, "hand_1"), Anim(num, "hand_give"),  Anim(num, "hand_2")};
    for (int k = 1; k <= Phrases(num); ++k) objects.push_back(Video(num, k));
    if (num == 2) objects.push_back("anm_housegarden_dialog_granny2_redhood_head");
    if (num == 3) objects.push_back("anm_housegarden_portal");
    if (num == 1) objects.push_back("obj_housegarden_clk_housegardenfirst");
    std::vector<std::string> out;
    for (const std::string& o : objects) {
      if (!S().Exists(o)) {
        out.push_back(o + " gone");
        continue;
      }
      const bool seen = S().Visible(o) && S().Get(o, plat::Prop::Alpha) > 0.5;
      out.push_back(o + (seen ? " shown" : " hidden") + (TakesInput(o) ? " input" : ""));
    }
    return out;
  }
  static std::vector<std::string> Expected(int num) {
    std::vector<std::string> out = {Figure(num) + " shown input",     Figure(num) + "_hand_2 shown input",
                                    Figure(num) + "_head shown",      Anim(num, "hand_1") + " gone",
                                    Anim(num, "hand_give") + " gone", Anim(num, "hand_2") + " shown"};
    for (int k = 1; k <= Phrases(num); ++k) out.push_back(Video(num, k) + " gone");
    if (num == 2) out.push_back("anm_housegarden_dialog_granny2_redhood_head shown");
    if (num == 3) out.push_back("anm_housegarden_portal shown");
    if (num == 1) out.push_back("obj_housegarden_clk_housegardenfirst gone");
    return out;
  }

  std::vector<std::string> raised_;
};

// ---- every way to the end ----

enum class Way { Timers, Continue, Skip };
struct EndCase {
  const char* name;
  int num;
  Way way;
  int phrase;  // the skip's phrase
};
class GrannyEnd : public Granny, public ::testing::WithParamInterface<EndCase> {};

TEST_P(GrannyEnd, LeavesGrannyHoldingHerItemOut) {
  const EndCase& c = GetParam();
  StartDialog(c.num);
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
    ASSERT_TRUE(H().Click(kSkip));
    EXPECT_FALSE(Talking());
    EXPECT_EQ(Room().Dialogs().Running(), "");
  } else {
    H().Advance(32);
  }
  if (c.num == 1) {
    // Ended or skipped, the talk leads into the flashback.
    ASSERT_GE(Until([&] { return FlashbackPlays(); }, 1), 0);
    EXPECT_FALSE(Locked());
    if (c.way == Way::Timers) {
      H().Advance(41);  // to its own end
    } else {
      SkipFlashback();
    }
  }
  ASSERT_GE(Until([&] { return !raised_.empty(); }, 3), 0);
  if (c.num == 2) {
    EXPECT_TRUE(HasPage(9));
    EXPECT_EQ(GlobalTask(), 18);
    // The load's own showing of the sheet is over only in the long run.
    if (c.way == Way::Timers) {
      H().Advance(0.6);
      EXPECT_LT(S().ToField("txt_int_global_task_text").x, 1024) << "the goal sheet is out";
      EXPECT_EQ(S().GetText("txt_int_global_task_text"), "str_global_task_18");
    }
  }
  H().Advance(3);
  EXPECT_EQ(EndLook(c.num), Expected(c.num));
  EXPECT_EQ(raised_, std::vector<std::string>{EndEvent(c.num)});
  EXPECT_EQ(Dialog(), Figure(c.num)) << "drops stay refused until the pick-up";
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Room().Dialogs().Lipsync(), "");
  if (c.num == 1) {
    EXPECT_EQ(Caption(), kAfterFlashback);
  }
  // Nothing of the talk comes back later.
  H().Advance(30);
  EXPECT_EQ(raised_, std::vector<std::string>{EndEvent(c.num)});
  EXPECT_EQ(P().trace().Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, GrannyEnd,
    ::testing::Values(EndCase{"One_Timers", 1, Way::Timers, 0}, EndCase{"One_Continue", 1, Way::Continue, 0},
                      EndCase{"One_Skip1", 1, Way::Skip, 1}, EndCase{"Two_Timers", 2, Way::Timers, 0},
                      EndCase{"Two_Continue", 2, Way::Continue, 0}, EndCase{"Two_Skip1", 2, Way::Skip, 1},
                      EndCase{"Two_Skip2", 2, Way::Skip, 2}, EndCase{"Two_Skip3", 2, Way::Skip, 3},
                      EndCase{"Two_Skip4", 2, Way::Skip, 4}, EndCase{"Three_Timers", 3, Way::Timers, 0},
                      EndCase{"Three_Continue", 3, Way::Continue, 0}, EndCase{"Three_Skip1", 3, Way::Skip, 1},
                      EndCase{"Three_Skip2", 3, Way::Skip, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- lengths ----

// With every timer run out: 9 s to the flashback, 31.9 s and 20.9 s to the
// giving animation; each phrase begins at its time.
TEST_F(Granny, EachPhraseHasItsTimeWhenNoOneClicks) {
  struct Length {
    int num;
    std::vector<double> seconds;
  };
  for (const Length& l : {Length{1, {9}}, Length{2, {6, 3.8, 11.7, 10.4}}, Length{3, {13.9, 7}}}) {
    SCOPED_TRACE(l.num);
    StartDialog(l.num);
    // What phrase 1 has spoken already.
    double total = 0, spoken = l.seconds[0] - S().TimerRemaining(Timer(l.num));
    for (std::size_t k = 0; k < l.seconds.size(); ++k) {
      ASSERT_EQ(Phrase(l.num), static_cast<int>(k) + 1);
      const double t = Until([&] { return Phrase(l.num) != static_cast<int>(k) + 1; }, 15) + spoken;
      spoken = 0;
      EXPECT_NEAR(t, l.seconds[k], 0.06) << "phrase " << k + 1;
      total += t;
    }
    if (l.num == 1) {
      EXPECT_TRUE(FlashbackPlays());
      EXPECT_NEAR(total, 9, 0.1);
    } else {
      EXPECT_TRUE(S().Visible(Anim(l.num, "hand_give")));
      EXPECT_NEAR(total, l.num == 2 ? 31.9 : 20.9, 0.2);
    }
  }
}

// Continue starts the next phrase at once, with its full time from then.
TEST_F(Granny, ContinueGivesTheNextPhraseItsFullTime) {
  StartDialog(2);
  H().Advance(1);
  ASSERT_TRUE(H().Click(kContinue));
  EXPECT_EQ(Phrase(2), 2);
  EXPECT_NEAR(Until([&] { return Phrase(2) != 2; }, 10), 3.8, 0.06);
  EXPECT_EQ(Phrase(2), 3);
  H().Advance(2);
  ASSERT_TRUE(H().Click(kContinue));
  EXPECT_NEAR(Until([&] { return Phrase(2) != 4; }, 15), 10.4, 0.06);
  EXPECT_FALSE(Talking());
}

// The heads: Red Riding Hood's hidden in phrase 2, shown from phrase 3 on.
TEST_F(Granny, DialogTwoTurnsTheHeadsByPhrase) {
  StartDialog(2);
  const std::string granny = Figure(2) + "_head", redhood = "anm_housegarden_dialog_granny2_redhood_head";
  struct Heads {
    int phrase;
    double granny, redhood;
  };
  for (const Heads& h : {Heads{2, 1, 0}, Heads{3, 0, 1}, Heads{4, 0, 1}}) {
    H().Advance(0.2);
    ASSERT_TRUE(H().Click(kContinue));
    ASSERT_EQ(Phrase(2), h.phrase);
    EXPECT_DOUBLE_EQ(S().Get(granny, plat::Prop::Alpha), h.granny) << h.phrase;
    EXPECT_DOUBLE_EQ(S().Get(redhood, plat::Prop::Alpha), h.redhood) << h.phrase;
  }
}

// ---- locks ----

// The skips of dialogs 2 and 3 lock until the giving animation ends; the
// skip of dialog 1 takes no lock and its flashback has its own skip.
TEST_F(Granny, TheSkipsLockOnlyWhereAGivingFollows) {
  for (int num : {2, 3}) {
    SCOPED_TRACE(num);
    StartDialog(num);
    ASSERT_TRUE(H().Click(kSkip));
    EXPECT_TRUE(Locked());
    EXPECT_TRUE(S().Visible(Anim(num, "hand_give")));
    const double locked = Until([&] { return !Locked(); }, 3);
    EXPECT_NEAR(locked, 1.0, 0.1) << "the giving animation's second";
    EXPECT_EQ(raised_, std::vector<std::string>{EndEvent(num)});
  }
  StartDialog(1);
  ASSERT_TRUE(H().Click(kSkip));
  EXPECT_FALSE(Locked());
  ASSERT_GE(Until([&] { return FlashbackPlays(); }, 1), 0);
  EXPECT_TRUE(raised_.empty()) << "the flashback comes first";
  SkipFlashback();
  EXPECT_TRUE(Locked()) << "the give step";
  EXPECT_GE(Until([&] { return !Locked(); }, 3), 0.9);
  EXPECT_EQ(raised_, std::vector<std::string>{"clk_housegardenfirst"});
}

// Heard to the last phrase, dialogs 2 and 3 give under the lock as well:
// the interface is still off then, and a close-up opened over the garden
// would freeze the hand with no button left to close it.
TEST_F(Granny, TheGivingAfterTheLastPhraseKeepsTheGardenLocked) {
  constexpr std::string_view kGate = "gzz_housegarden_robinstatuette";
  for (int num : {2, 3}) {
    SCOPED_TRACE(num);
    StartDialog(num);
    for (int k = 1; k <= Phrases(num); ++k) {
      H().Advance(0.5);
      ASSERT_TRUE(H().Click(kContinue));
    }
    H().Advance(0.1);
    EXPECT_TRUE(Locked());
    EXPECT_TRUE(S().Visible(Anim(num, "hand_give")));
    EXPECT_FALSE(P().input().VisiblePoint(kGate).ok()) << "the gate answers during the giving";
    ASSERT_GE(Until([&] { return !Locked(); }, 3), 0.5);
    EXPECT_EQ(raised_, std::vector<std::string>{EndEvent(num)});
    H().Advance(1);
    EXPECT_TRUE(P().input().VisiblePoint(kGate).ok()) << "the gate answers again after the giving";
  }
}

// ---- the flashback's lines and the custom mode ----

TEST_F(Granny, TheFlashbackSpeaksItsFourLinesAtTheirTimes) {
  StartDialog(1);
  ASSERT_TRUE(H().Click(kContinue));
  ASSERT_GE(Until([&] { return FlashbackPlays(); }, 1), 0);
  struct Line {
    double at;
    const char* text;
  };
  double now = 0;
  for (const Line& l :
       {Line{0.1, "Every autumn my granddaughter walked the forest path with a basket for me."},
        Line{7.9,
             "One evening the witch's door stood open, and a light from another world shone "
             "through it."},
        Line{20.5, "She stepped through after the wolf, and the pages of her story tore and blew away."},
        Line{34.5, "Without those pages she cannot find her way home, and her tale cannot end."}}) {
    H().Advance(l.at - now);
    now = l.at;
    EXPECT_EQ(S().ShownText(kSubtitle), l.text) << l.at;
  }
  EXPECT_TRUE(FlashbackPlays()) << "the media lasts past the last line";
}

// Texts off: the phrases' captions show, the caption after the flashback not.
TEST_F(Granny, TextsOffKeepThePhraseCaptionsOnly) {
  StartDialog(1, true);
  H().Advance(0.6);
  EXPECT_EQ(Caption(),
            "There you are at last, child. Sit with me under the apple tree; there is something you must "
            "see about my granddaughter.");
  ASSERT_TRUE(H().Click(kContinue));
  SkipFlashback();
  H().Advance(2);
  EXPECT_EQ(raised_, std::vector<std::string>{"clk_housegardenfirst"});
  EXPECT_EQ(Caption(), "");
}

}  // namespace
