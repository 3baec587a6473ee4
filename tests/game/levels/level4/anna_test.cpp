// Anna's four dialogs in the ward: every way through a talk (waited out,
// continued, skipped at each phrase) ends the same way, with her holding
// out the item in her give pose and every drop refused until it is taken;
// a reload while she holds it out shows the pose again with her theme.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/interface/int_clues_panel.h"
#include "game/levels/level4/rm_ward/rm_ward.h"
#include "game/shared/profile_records.h"
#include "level4_fixture.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/strings.h"

namespace {

using game::anna_dialogs;
using game::rm_ward;

constexpr std::string_view kRoom = "rm_ward";
constexpr std::string_view kAudio = "assets/levels/level4/rm_ward/audio/";
constexpr std::string_view kTheme = "assets/levels/common/audio/aud_dialog_theme_mus";
const std::string kContinue = "spr_character_dialog_continue";
const std::string kSkip = "spr_character_dialog_skip";

struct Talk {
  std::vector<double> seconds;     // each phrase's length
  std::vector<std::string> group;  // the steps that open it, in the chapter's order
  std::string start_func;          // the item whose use opened dialogs 3 and 4
  std::string end_event;           // what its end runs
  bool task;                       // the global task shown at its end
};
const Talk& Of(int num) {
  static const std::vector<Talk> talks = {
      {{6.9}, {"clk_wardfirst"}, "", "clk_wardfirst", true},
      {{6.9, 8.4, 8.4}, {"use_volunteersign"}, "", "use_volunteersign_end", true},
      {{4.2, 6.2},
       {"use_woolball", "use_knittingneedles", "use_unfinishedsocks"},
       "unfinishedsocks",
       "use_unfinishedsocks_end",
       false},
      {{5.4}, {"use_lvl4pen", "use_lvl4notebook"}, "lvl4notebook", "use_lvl4notebook_end", false},
  };
  return talks[static_cast<std::size_t>(num - 1)];
}
int Phrases(int num) { return static_cast<int>(Of(num).seconds.size()); }
std::string N(int num) { return std::to_string(num); }
std::string Figure(int num) { return "obj_ward_dialog_anna" + N(num); }
std::string Video(int num, int k) { return "vid_ward_dialog_anna" + N(num) + "_lipsync" + N(k); }
std::string Anim(int num, std::string_view what) { return "anm_ward_dialog_anna" + N(num) + "_" + std::string(what); }
std::string Glasses(int num) { return "spr_ward_dialog_anna" + N(num) + "_glasses"; }

class Anna : public ::testing::Test, public level4test::RoomDriver<rm_ward> {
 public:
  Anna() : RoomDriver({}, kRoom, kAudio) {}

  // The ward as the story opens dialog num, under way at phrase 1.
  void StartTalk(int num) { StartTalk(num, Of(num).start_func); }
  void StartTalk(int num, const std::string& start_func) {
    const Talk& t = Of(num);
    // Before the first of its openers: a load with them all done would
    // already show her give pose.
    LoadWith(level4test::Story(t.group.front()));
    Listen(num);
    if (num == 1) {
      ASSERT_TRUE(Click("obj_ward_clk_wardfirst", 0));
    } else {
      // What the bed's uses leave behind: their steps marked, then the dialog.
      F().Run([&] {
        for (const std::string& step : t.group) Room().Steps().SetDone(step);
        if (!start_func.empty()) Room().Dialogs().SetStartFunc(start_func);
        Room().Dialogs().Open(num);
      });
    }
    ASSERT_GE(Until([&] { return Phrase(num) == 1; }, 3), 0);
    H().Advance(0.6);  // the button bar slides in
  }
  void Listen(int num) {
    ends_ = 0;
    F().Hubs().cmn.AddSubscriber(Of(num).end_event, [this] { ++ends_; });
  }
  int Phrase(int num) {
    const std::string& v = Room().Dialogs().Lipsync();
    for (int k = 1; k <= Phrases(num); ++k)
      if (v == Video(num, k)) return k;
    return 0;
  }
  std::string Dialog() { return Core().current_dialog; }
  bool TakesInput(std::string_view o) { return P().input().TakesInput(o); }
  bool Seen(std::string_view o) { return S().Exists(o) && S().Visible(o) && Alpha(o) > 0.5; }
  std::string Text(std::string_view id) { return P().strings().Get(id); }
  bool TaskSheetOut() { return S().ToField("txt_int_global_task_text").x < 1024; }
  // The index of the first sound line holding `needle`, or -1.
  int SoundAt(std::string_view needle) {
    const auto& log = P().sound().Log();
    for (std::size_t i = 0; i < log.size(); ++i)
      if (log[i].find(needle) != std::string::npos) return static_cast<int>(i);
    return -1;
  }

  // The index of the first music start other than her theme, or -1.
  int MusicAt() {
    const auto& log = P().sound().Log();
    for (std::size_t i = 0; i < log.size(); ++i)
      if (log[i].find(" on mus") != std::string::npos && log[i].find("] stop") == std::string::npos &&
          log[i].find(kTheme) == std::string::npos)
        return static_cast<int>(i);
    return -1;
  }

  int ends_ = 0;
};

// ---- the phrases' lengths ----

// Waited out, each phrase of each dialog lasts its own time.
TEST_F(Anna, EachPhraseLastsItsTime) {
  for (int num = 1; num <= 4; ++num) {
    SCOPED_TRACE("dialog " + N(num));
    StartTalk(num);
    double into = 0.6;  // the bar's slide already waited
    for (int k = 1; k <= Phrases(num); ++k) {
      const double len = Of(num).seconds[static_cast<std::size_t>(k - 1)];
      H().Advance(len - into - 0.1);
      EXPECT_EQ(Phrase(num), k) << "phrase " << k;
      H().Advance(0.2);
      EXPECT_EQ(Phrase(num), k == Phrases(num) ? 0 : k + 1) << "phrase " << k << " ends after " << len << " s";
      into = 0.1;
    }
    Settle(5);
  }
}

// A continue moves on once, and the next phrase has its full time from the click.
TEST_F(Anna, AContinueMovesOnOnceAndRestartsTheTimer) {
  StartTalk(2);
  H().Advance(2);
  ASSERT_TRUE(H().Click(kContinue));
  EXPECT_EQ(Phrase(2), 2);
  EXPECT_TRUE(Played("aud_dlg_anna2_2_voc"));
  EXPECT_FALSE(S().Exists(Video(2, 1)));
  EXPECT_EQ(S().ParentName(Video(2, 2)), Figure(2));
  H().Advance(6.9 - 2);
  EXPECT_EQ(Phrase(2), 2) << "phrase 1's timer does not cut phrase 2 short";
  H().Advance(8.4 - (6.9 - 2) - 0.1);
  EXPECT_EQ(Phrase(2), 2);
  H().Advance(0.2);
  EXPECT_EQ(Phrase(2), 3) << "8.4 s from the click";
  EXPECT_EQ(Plays("aud_dlg_anna2_2_voc"), 1) << "moved on once";
}

// ---- every way to the end ----

enum class Way { Timers, Continue, Skip };
struct EndCase {
  const char* name;
  int num;
  Way way;
  int phrase;  // the skip's phrase
};
class AnnaEnd : public Anna, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AnnaEnd, EndsInTheGivePose) {
  const EndCase& c = GetParam();
  StartTalk(c.num);
  EXPECT_EQ(Dialog(), Figure(c.num)) << "pending from the bar on";
  EXPECT_EQ(Caption(), Text("bbt_dlg_anna" + N(c.num) + "_phrase_1"));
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
    EXPECT_EQ(Room().Dialogs().Running(), "");
    EXPECT_EQ(Room().Dialogs().Lipsync(), "");
    EXPECT_FALSE(S().Exists(Video(c.num, c.phrase))) << "the playing phrase's video goes";
    EXPECT_FALSE(S().Exists(Glasses(c.num)));
    const int click = SoundAt("[sound] play assets/levels/common/audio/aud_menu_clk ");
    const int fade = SoundAt(", fade-out 1 s");
    EXPECT_GE(click, 0);
    EXPECT_GT(fade, click) << "the click, then the voice's 1 s fade";
    H().Advance(0.1);
    EXPECT_TRUE(Locked()) << "until the give animation ends";
  }
  // However the talk ended, her give runs under the lock: the interface is
  // still off then, and a way out taken now would leave it off.
  ASSERT_GE(Until([&] { return Room().Dialogs().Running().empty(); }, 30), 0);
  H().Advance(0.1);
  EXPECT_TRUE(Locked()) << "through her give";
  EXPECT_EQ(ends_, 0) << "the end waits for the give animation";
  ASSERT_GE(Until([&] { return ends_ > 0; }, 30), 0);
  EXPECT_EQ(ends_, 1) << "the end runs once";
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Caption(), Text("bbt_ward_after_dialog_" + N(c.num)));
  EXPECT_EQ(Room().Dialogs().Lipsync(), "");
  EXPECT_EQ(Dialog(), Figure(c.num)) << "drops stay refused until the item is taken";
  EXPECT_TRUE(Seen(Figure(c.num)));
  EXPECT_TRUE(Seen(Anim(c.num, "give")));
  EXPECT_TRUE(Seen(Anim(c.num, "head")));
  EXPECT_FALSE(Seen(Anim(c.num, "hands_1")));
  EXPECT_FALSE(S().Exists(Glasses(c.num)));
  for (int k = 1; k <= Phrases(c.num); ++k) {
    if (S().Exists(Video(c.num, k))) {
      EXPECT_FALSE(S().Visible(Video(c.num, k))) << "phrase " << k;
    }
  }
  const std::string item = "spr_ward_" + Room().Dialogs().Take(c.num).substr(4);
  EXPECT_TRUE(Seen(item)) << item;
  H().Advance(0.6);
  EXPECT_EQ(TaskSheetOut(), Of(c.num).task);
  if (c.num == 1) {
    EXPECT_EQ(game::rec::Get(P().profile_global(), game::rec::global_task_first), 30);
    EXPECT_TRUE(TakesInput("obj_ward_use_volunteersign"));
    EXPECT_TRUE(TakesInput(item)) << item;
  }
  if (c.way == Way::Skip) {
    for (int k = c.phrase + 1; k <= Phrases(c.num); ++k) {
      EXPECT_FALSE(Played(std::string("aud_dlg_anna") + N(c.num) + "_" + N(k) + "_voc")) << "phrase " << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, AnnaEnd,
    ::testing::Values(EndCase{"Anna1Waited", 1, Way::Timers, 0}, EndCase{"Anna1Continued", 1, Way::Continue, 0},
                      EndCase{"Anna1Skipped", 1, Way::Skip, 1}, EndCase{"Anna2Waited", 2, Way::Timers, 0},
                      EndCase{"Anna2Continued", 2, Way::Continue, 0}, EndCase{"Anna2SkippedAt1", 2, Way::Skip, 1},
                      EndCase{"Anna2SkippedAt2", 2, Way::Skip, 2}, EndCase{"Anna2SkippedAt3", 2, Way::Skip, 3},
                      EndCase{"Anna3Waited", 3, Way::Timers, 0}, EndCase{"Anna3Continued", 3, Way::Continue, 0},
                      EndCase{"Anna3SkippedAt1", 3, Way::Skip, 1}, EndCase{"Anna3SkippedAt2", 3, Way::Skip, 2},
                      EndCase{"Anna4Waited", 4, Way::Timers, 0}, EndCase{"Anna4Continued", 4, Way::Continue, 0},
                      EndCase{"Anna4Skipped", 4, Way::Skip, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The third of the knitting things, whichever it is, gets its end part at
// the dialog's end; the pen and the notebook likewise.
TEST_F(Anna, TheStepThatOpenedTheDialogGetsItsEndPart) {
  struct Case {
    int num;
    std::string func;
  };
  std::vector<std::string> ends;
  for (const Case& c : {Case{3, "woolball"}, Case{3, "knittingneedles"}, Case{4, "lvl4pen"}}) {
    SCOPED_TRACE(c.func);
    StartTalk(c.num, c.func);
    ends.clear();
    for (const std::string f : {"woolball", "knittingneedles", "unfinishedsocks", "lvl4pen", "lvl4notebook"})
      F().Hubs().cmn.AddSubscriber("use_" + f + "_end", [&ends, f] { ends.push_back(f); });
    ASSERT_TRUE(H().Click(kSkip));
    Settle(5);
    EXPECT_EQ(ends, std::vector<std::string>{c.func});
  }
}

// ---- a reload while she holds the item out ----

TEST_F(Anna, AReloadWhilePendingShowsTheGivePoseWithItsTheme) {
  LoadWith(level4test::Story("get_pandaseye2"));
  EXPECT_EQ(Dialog(), Figure(1));
  EXPECT_TRUE(Played(kTheme)) << "her theme on entry";
  EXPECT_EQ(Room().Dialogs().Running(), "") << "the phrases do not come again";
  EXPECT_NE(Caption(), Text("bbt_ward_after_dialog_1"));
  EXPECT_TRUE(Seen(Figure(1)));
  EXPECT_TRUE(Seen(Anim(1, "give")));
  EXPECT_EQ(S().Get(Anim(1, "give"), plat::Prop::Frame), 300);
  EXPECT_FALSE(S().Exists(Video(1, 1)));
  EXPECT_TRUE(TakesInput("spr_ward_pandaseye2"));
  EXPECT_FALSE(S().Exists("obj_ward_clk_wardfirst"));

  // The dialog stays pending in the corridor: a drop that would open the
  // TV unit is refused there.
  Give({"inv_catshead"});
  F().Run([&] { F().Common().GotoRoom("rm_lvl4corridor"); });
  H().Advance(2);
  ASSERT_EQ(F().OnScreen(), "rm_lvl4corridor");
  EXPECT_EQ(Dialog(), Figure(1));
  ClearSounds();
  InView("inv_catshead");
  ASSERT_TRUE(H().Drag("inv_catshead", "gzz_lvl4corridor_tvsetunit"));
  H().Advance(1);
  EXPECT_TRUE(WrongUse());
  EXPECT_NE(F().CloseUp(), "zz_tvsetunit");

  // Back in the ward she is pending again; the take ends it.
  Walk();
  EXPECT_EQ(Dialog(), Figure(1));
  ClearSounds();
  ASSERT_TRUE(Click("spr_ward_pandaseye2", 0));
  EXPECT_TRUE(Done("get_pandaseye2"));
  EXPECT_EQ(Dialog(), "");
  const int pick = SoundAt("aud_get_inv_sfx");
  EXPECT_GE(pick, 0);
  EXPECT_GT(MusicAt(), pick) << "the pick-up, then the chapter's music";
  EXPECT_NE(Caption(), Text("bbt_ward_after_get_socks"));
  H().Advance(0.7);
  EXPECT_FALSE(S().Exists(Figure(1)));
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(InBar("inv_pandaseye2"));

  // Drops work again in the corridor.
  F().Run([&] { F().Common().GotoRoom("rm_lvl4corridor"); });
  H().Advance(2);
  InView("inv_catshead");
  ASSERT_TRUE(H().Drag("inv_catshead", "gzz_lvl4corridor_tvsetunit"));
  H().Advance(1);
  EXPECT_EQ(F().CloseUp(), "zz_tvsetunit");
}

// The socks: their caption at once, clue 2 crossed and the goal's banner
// 0.5 s later, once her figure has faded.
TEST_F(Anna, TheSocksShowTheirCaptionThenClueTwoAndTheTask) {
  StartTalk(3);
  ASSERT_TRUE(H().Click(kSkip));
  Settle(5);
  H().Advance(4);  // the closing caption's banner and sheet are gone again
  auto& panel = *P().modules().Get<game::int_clues_panel>("int_clues_panel");
  ASSERT_FALSE(panel.shown);
  // Through her give pose's binding (the pose itself comes with the bed's end parts).
  F().Run([&] { P().modules().Call(std::string(kRoom), "get_socksforsophia"); });
  ASSERT_TRUE(Done("get_socksforsophia")) << Room().Dialogs().Pending() << Room().Dialogs().Running();
  EXPECT_EQ(game::rec::Get(P().profile_global(), game::rec::global_task_first), 27);
  H().Advance(0.4);
  EXPECT_EQ(Caption(), Text("bbt_ward_after_get_socks")) << "once the closing caption has faded";
  EXPECT_FALSE(panel.shown);
  EXPECT_TRUE(S().Exists(Figure(3)));
  H().Advance(0.2);
  EXPECT_FALSE(S().Exists(Figure(3)));
  H().Advance(0.6);
  EXPECT_TRUE(panel.shown) << "clue 2 crossed on the panel";
  EXPECT_TRUE(TaskSheetOut());
}

}  // namespace
