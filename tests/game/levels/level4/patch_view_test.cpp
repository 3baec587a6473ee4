// The torn-off patch in play: the thread and the needle in either order with
// the star light, the sewing puzzle's stages right and wrong, the take-back,
// the reset, a close and reopening mid-stage, the skip, the win and the
// sign, a damaged saved state, and the view in words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/level4/sewing_board.h"
#include "game/shared/progress.h"
#include "inventory4_fixture.h"
#include "platform/scene.h"

namespace {

using inv4test::kGetSound;
using inv4test::kWrongSound;
using plat::Value;
namespace sw = game::sewing;

const std::vector<std::string> kParts = {"get_tornoffpatch", "get_yellowthread", "get_needle", "use_yellowthread",
                                         "use_needle"};
constexpr std::string_view kRecord = "win_tornoffpatch";
constexpr std::string_view kStar = "inv_tornoffpatch_star_light";
constexpr std::string_view kGame = "obj_complex_tornoffpatch_game";
constexpr std::string_view kSewLayer = "obj_complex_tornoffpatch_game_fly";
constexpr std::string_view kThreadPlace = "obj_complex_tornoffpatch_use_yellowthread";
constexpr std::string_view kNeedlePlace = "obj_complex_tornoffpatch_use_needle";
constexpr std::string_view kSign = "obj_complex_tornoffpatch_volunteersign";
constexpr std::string_view kPartSound = "assets/levels/level1/rm_kitchen/audio/aud_xx_clk_button";
constexpr std::string_view kNeedleSound = "assets/levels/level4/inv_complex/inv_tornoffpatch/audio/aud_use_needle";
constexpr std::string_view kChooseSound = "assets/levels/level3/mg_darkroom/audio/aud_xx_menter_darkroom";
constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mmg";
constexpr std::string_view kSkipTimer = "tmr_int_button_skip_reload";
// From the last symbol's landing: the gathering flight (1 s) and the sewing (3 s).
constexpr double kSewn = 4.1;

std::string Symbol(int stage, int n) {
  return "spr_complex_tornoffpatch_symbol_" + std::to_string(stage) + "_" + std::to_string(n);
}
std::string Stage(int s) { return "obj_complex_tornoffpatch_stage_" + std::to_string(s); }
std::string Sewing(int s) { return "anm_complex_tornoffpatch_sew_" + std::to_string(s); }

class SewingPatch : public inv4test::Fixture {
 public:
  Value Record() { return H().Progress(kRecord); }
  sw::Board Board() {
    const auto b = sw::Read(plat::Member(Record(), "state"), nullptr);
    EXPECT_TRUE(b.has_value()) << plat::DumpSafe(Record());
    return b.value_or(sw::Board{.stage = 0});
  }
  void SetState(const sw::Board& b) {
    F().Run([&] { game::progress::RecordInUse(P(), kRecord)["state"] = sw::Write(b); });
  }
  // Both parts in, the puzzle at `b` (the start when not given), the view open.
  void OpenAt(std::optional<sw::Board> b = std::nullopt, std::vector<std::string> more = {}) {
    std::vector<std::string> done = kParts;
    done.insert(done.end(), more.begin(), more.end());
    Fresh(done);
    if (b) SetState(*b);
    Give("tornoffpatch");
    Open("tornoffpatch");
  }
  // A click on symbol n of the stage on screen, and its flight.
  void Choose(int n, double wait = 0.5) {
    const int stage = Board().stage;
    ASSERT_TRUE(H().Click(Symbol(stage, n))) << "stage " << stage << " symbol " << n;
    H().Advance(wait);
  }
  void Pick(std::initializer_list<int> nums) {
    for (int n : nums) Choose(n);
  }
  bool AtHome(int stage, int n) {
    const plat::Point p = S().GetPos(Symbol(stage, n));
    const sw::Spot home = sw::Home(stage, n);
    return S().ParentName(Symbol(stage, n)) == Stage(stage) && p.x == home.x && p.y == home.y;
  }
  bool AtNeedle(int stage, int n) {
    const plat::Point p = S().GetPos(Symbol(stage, n));
    return S().ParentName(Symbol(stage, n)) == kSewLayer && p.x == sw::kSewPoint.x && p.y == sw::kSewPoint.y;
  }
  bool MinigameButtons() { return S().Visible("int_button_skip") && S().Visible("int_button_reset"); }
  bool InNoSkip() { return plat::Member(H().Profile(), "noskipgames").contains(std::string(kRecord)); }
  void GiveThread() {
    GiveItem("inv_yellowthread", "get_yellowthread");
    Light(kStar);
  }
  void GiveNeedle() {
    GiveItem("inv_needle", "get_needle");
    Light(kStar);
  }
  // The won look: the game gone, the last sewing at its end, the sign taking its click.
  void ExpectWonLook() {
    EXPECT_FALSE(S().Exists(kGame));
    EXPECT_FALSE(S().Exists(kSewLayer));
    EXPECT_FALSE(S().Exists(Sewing(1)));
    EXPECT_FALSE(S().Exists(Sewing(2)));
    EXPECT_EQ(Alpha(Sewing(3)), 1);
    EXPECT_EQ(Frame(Sewing(3)), 300);
    EXPECT_TRUE(S().InputOn(std::string(kSign)));
  }
};

// ---- the thread and the needle ------------------------------------------------------------------

// Either part first: the first shows alone, the second threads the needle,
// fades the game in and starts the minigame. The light goes out only when
// a part goes in while the other is not found yet. The look is the same
// rebuilt after a reload.
TEST_F(SewingPatch, ThePartsInEitherOrder) {
  struct Case {
    std::string name;
    bool thread_first, other_found;
  };
  const std::vector<Case> cases = {
      {"thread first, the needle not found yet", true, false},
      {"thread first, the needle in the bar", true, true},
      {"needle first, the thread not found yet", false, false},
      {"needle first, the thread in the bar", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh({"get_tornoffpatch"});
    Give("tornoffpatch");
    const std::string first = c.thread_first ? "inv_yellowthread" : "inv_needle";
    const std::string second = c.thread_first ? "inv_needle" : "inv_yellowthread";
    const std::string first_place(c.thread_first ? kThreadPlace : kNeedlePlace);
    const std::string second_place(c.thread_first ? kNeedlePlace : kThreadPlace);
    // The other part's pick-up, before the first goes in or after.
    auto give = [&](bool thread) {
      if (thread)
        GiveThread();
      else
        GiveNeedle();
    };
    give(c.thread_first);
    if (c.other_found) give(!c.thread_first);
    Open("tornoffpatch");
    EXPECT_FALSE(MinigameButtons());
    for (std::string_view o : {kThreadPlace, kNeedlePlace}) {
      const plat::Reach at = P().input().VisiblePoint(o);
      EXPECT_TRUE(at.ok()) << at.Why(o);
    }
    ClearSounds();
    ASSERT_TRUE(H().Drag(first, first_place));
    H().Advance(0.1);
    EXPECT_TRUE(Locked());
    H().Advance(0.3);
    EXPECT_FALSE(Locked());
    EXPECT_EQ(Played(kPartSound), 1);
    EXPECT_FALSE(Holds(first));
    EXPECT_FALSE(S().Exists(first_place));
    EXPECT_EQ(Alpha(kStar), c.other_found ? 1 : 0);
    EXPECT_EQ(Alpha("spr_complex_tornoffpatch_thread"), c.thread_first ? 1 : 0);
    EXPECT_EQ(Alpha("spr_complex_tornoffpatch_needle_1"), c.thread_first ? 0 : 1);
    EXPECT_EQ(Alpha(kGame), 0);
    EXPECT_FALSE(MinigameButtons());

    if (!c.other_found) give(!c.thread_first);
    ClearSounds();
    ASSERT_TRUE(H().Drag(second, second_place));
    H().Advance(0.5);
    EXPECT_TRUE(Locked()) << "the game layer is still fading in";
    EXPECT_FALSE(MinigameButtons());
    H().Advance(0.4);
    EXPECT_FALSE(Locked());
    EXPECT_EQ(Played(kPartSound), 1);
    EXPECT_TRUE(MinigameButtons());
    EXPECT_TRUE(game::progress::IsStarted(Record()));
    EXPECT_EQ(Alpha(kStar), 1) << "with both in the puzzle waits";
    auto expect_both = [&] {
      EXPECT_FALSE(S().Exists("spr_complex_tornoffpatch_needle_1"));
      EXPECT_EQ(Alpha("spr_complex_tornoffpatch_thread"), 1);
      EXPECT_EQ(Alpha("spr_complex_tornoffpatch_needle"), 1);
      EXPECT_EQ(Alpha("spr_complex_tornoffpatch_needle_bl"), 1);
      EXPECT_EQ(Alpha(kGame), 1);
      EXPECT_TRUE(S().InputOn(Symbol(1, 1)));
      EXPECT_FALSE(S().Exists(std::string(kThreadPlace)));
      EXPECT_FALSE(S().Exists(std::string(kNeedlePlace)));
    };
    expect_both();
    Close();
    EXPECT_FALSE(MinigameButtons());
    Reload();
    if (!Holds("inv_tornoffpatch")) Give("tornoffpatch");
    EXPECT_FALSE(Holds("inv_yellowthread"));
    EXPECT_FALSE(Holds("inv_needle"));
    Open("tornoffpatch");
    expect_both();
    EXPECT_TRUE(MinigameButtons());
    Close();
  }
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// A part on the other part's place, on a closed view, or twice, is a wrong
// use that changes nothing.
TEST_F(SewingPatch, WrongDrops) {
  Fresh({"get_tornoffpatch"});
  Give("tornoffpatch");
  GiveThread();
  GiveNeedle();
  ClearSounds();
  Drop("inv_yellowthread", "inv_tornoffpatch", 1);
  EXPECT_EQ(Played(kWrongSound), 1) << "on the closed patch in the bar";
  Open("tornoffpatch");
  ClearSounds();
  Drop("inv_yellowthread", kNeedlePlace, 1);
  Drop("inv_needle", kThreadPlace, 1);
  EXPECT_EQ(Played(kWrongSound), 2);
  EXPECT_FALSE(Done("use_yellowthread"));
  EXPECT_FALSE(Done("use_needle"));
  EXPECT_TRUE(Holds("inv_yellowthread"));
  EXPECT_TRUE(Holds("inv_needle"));
  EXPECT_EQ(Alpha(kStar), 1);
}

// ---- the stages ---------------------------------------------------------------------------------------

// Each stage right and wrong: a right row sews the stage and shows the next
// (the last wins); a wrong full row sounds, holds for 1 s and flies home,
// the stage kept.
TEST_F(SewingPatch, EachStageRightAndWrong) {
  struct Case {
    std::string name;
    int stage;
    std::vector<int> clicks;
    bool right;
  };
  const std::vector<Case> cases = {
      {"stage 1 right", 1, {1, 5}, true},         {"stage 1 reversed", 1, {5, 1}, false},
      {"stage 2 right", 2, {6, 2, 4}, true},      {"stage 2 wrong", 2, {6, 4, 2}, false},
      {"stage 3 right", 3, {4, 1, 7, 8}, true},   {"stage 3 wrong", 3, {4, 1, 8, 7}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenAt(sw::Board{.stage = c.stage});
    // Nothing of the minigame's buttons covers what the stage takes.
    std::vector<std::string> parts = {"obj_complex_tornoffpatch_deletelast"};
    for (int n = 1; n <= sw::Symbols(c.stage); ++n) parts.push_back(Symbol(c.stage, n));
    for (const std::string& o : parts) {
      const plat::Reach at = P().input().VisiblePoint(o);
      EXPECT_TRUE(at.ok()) << at.Why(o);
    }
    for (std::size_t i = 0; i + 1 < c.clicks.size(); ++i) {
      Choose(c.clicks[i]);
      EXPECT_FALSE(Locked()) << "judged only once the row is full";
      EXPECT_TRUE(AtNeedle(c.stage, c.clicks[i]));
    }
    ClearSounds();
    Choose(c.clicks.back(), 0.45);
    EXPECT_TRUE(Locked());
    EXPECT_FALSE(P().input().VisiblePoint("btn_int_complex_inv_impl_close").ok()) << "no close while it sews";
    if (!c.right) {
      EXPECT_EQ(Played(kWrongSound), 1);
      H().Advance(0.5);
      EXPECT_TRUE(AtNeedle(c.stage, c.clicks.front())) << "the row waits a second";
      H().Advance(1.0);
      EXPECT_FALSE(Locked());
      for (int n : c.clicks) EXPECT_TRUE(AtHome(c.stage, n)) << n;
      EXPECT_EQ(Board(), (sw::Board{.stage = c.stage}));
      EXPECT_FALSE(Done(kRecord));
      Close();
      continue;
    }
    const bool last = c.stage == 3;
    EXPECT_EQ(Played(kWinSound), last ? 1 : 0);
    EXPECT_EQ(Board().stage, last ? 3 : c.stage + 1) << "the record moves on at once";
    H().Advance(0.6);
    EXPECT_EQ(MinigameButtons(), !last) << "the buttons go as the win begins";
    H().Advance(kSewn - 0.6);
    EXPECT_EQ(Played(std::string(kNeedleSound)), 1);
    H().Advance(0.6);
    EXPECT_FALSE(Locked());
    EXPECT_EQ(Done(kRecord), last);
    if (last) {
      ExpectWonLook();
    } else {
      EXPECT_EQ(Alpha(Stage(c.stage + 1)), 1);
      EXPECT_TRUE(S().InputOn(Symbol(c.stage + 1, 1)));
      EXPECT_EQ(Alpha(Sewing(c.stage)), 0);
      EXPECT_EQ(Alpha(Sewing(c.stage + 1)), 1);
      EXPECT_EQ(Alpha("spr_complex_tornoffpatch_needle"), 1);
      EXPECT_EQ(S().ParentName(Symbol(c.stage, c.clicks.front())),
                "obj_complex_tornoffpatch_ready_" + std::to_string(c.stage));

    }
    Close();
  }
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// A sewn stage's symbols stay where they were, faded out with their stage: a
// click there reaches none of them (it would choose the new stage's symbol
// of that number).
TEST_F(SewingPatch, ASewnStageTakesNoClick) {
  OpenAt();
  Pick({1, 5});
  H().Advance(kSewn + 0.6);
  ASSERT_EQ(Board(), (sw::Board{.stage = 2}));
  ASSERT_FALSE(Locked());
  // Stage 1's symbol 6 lies where no symbol of stage 2 does.
  const plat::Point at = S().ToField(Stage(1), {-84, 172});
  F().Run([&] {
    P().input().PointerDown(at);
    P().input().PointerUp(at);
  });
  H().Advance(0.6);
  EXPECT_EQ(Board(), (sw::Board{.stage = 2}));
  EXPECT_TRUE(AtHome(2, 6));
}

// The hover glows the symbol in, with a sound when the glow has far to go,
// and out again; a short way back in plays none.
TEST_F(SewingPatch, HoverGlowsASymbol) {
  OpenAt();
  const std::string glow = Symbol(1, 2) + "_focus";
  ClearSounds();
  ASSERT_TRUE(H().Enter(Symbol(1, 2)));
  H().Advance(0.35);
  EXPECT_EQ(Alpha(glow), 1);
  EXPECT_EQ(Played("assets/levels/level1/rm_doctorstudy/audio/aud_menter1"), 1);
  ASSERT_TRUE(H().Leave(Symbol(1, 2)));
  H().Advance(0.1);
  EXPECT_GT(Alpha(glow), 0.5) << "still fading out";
  ASSERT_TRUE(H().Enter(Symbol(1, 2)));
  H().Advance(0.35);
  EXPECT_EQ(Alpha(glow), 1);
  EXPECT_EQ(Played("assets/levels/level1/rm_doctorstudy/audio/aud_menter1"), 1);
  ASSERT_TRUE(H().Leave(Symbol(1, 2)));
  H().Advance(0.35);
  EXPECT_EQ(Alpha(glow), 0);
}

// The take-back returns the last symbol only; the stage goes on from there.
// With nothing chosen it and the reset do nothing.
TEST_F(SewingPatch, TakeBackAndResetInStageThree) {
  OpenAt(sw::Board{.stage = 3});
  ClearSounds();
  ASSERT_TRUE(H().Click("obj_complex_tornoffpatch_deletelast"));
  ASSERT_TRUE(H().Click("obj_int_button_reset"));
  EXPECT_FALSE(Locked());
  H().Advance(1);
  EXPECT_EQ(Played(kChooseSound), 0);

  Pick({4, 1, 7});
  ASSERT_TRUE(H().Click("obj_complex_tornoffpatch_deletelast"));
  EXPECT_TRUE(Locked());
  H().Advance(0.5);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(AtHome(3, 7));
  EXPECT_TRUE(AtNeedle(3, 1));
  EXPECT_EQ(Board(), (sw::Board{.stage = 3, .places = {4, 1, 0, 0}}));

  // The reset sends the stage's symbols home and keeps the stage.
  ASSERT_TRUE(H().Click("obj_int_button_reset"));
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Board(), (sw::Board{.stage = 3})) << "the record is cleared at once";
  H().Advance(0.6);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(AtHome(3, 4));
  EXPECT_TRUE(AtHome(3, 1));
  EXPECT_TRUE(MinigameButtons());

  Pick({4, 1, 7});
  ASSERT_TRUE(H().Click("obj_complex_tornoffpatch_deletelast"));
  H().Advance(0.5);
  Pick({7, 8});
  H().Advance(kSewn + 0.6);
  EXPECT_TRUE(Done(kRecord));
  EXPECT_TRUE(InNoSkip()) << "won without the skip";
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// Closed mid-stage: the minigame ends with its charge saved; reopened, the
// chosen symbols wait at the needle and the stage goes on. A full row left
// in the record is judged at the opening.
TEST_F(SewingPatch, CloseAndReopenMidStage) {
  OpenAt(sw::Board{.stage = 2});
  Pick({6, 2});
  const double left = S().TimerRemaining(kSkipTimer);
  ASSERT_GT(left, 0);
  Close();
  EXPECT_FALSE(MinigameButtons());
  EXPECT_TRUE(S().Visible("int_button_hint"));
  const double saved = plat::Num(plat::Member(Record(), "skiptimer"));
  EXPECT_GT(saved, 0);
  EXPECT_LT(saved, 1);
  H().Advance(3);
  ClearSounds();
  Open("tornoffpatch");
  EXPECT_TRUE(MinigameButtons());
  EXPECT_LT(S().TimerRemaining(kSkipTimer), left);
  EXPECT_GT(S().TimerRemaining(kSkipTimer), left - 2);
  EXPECT_TRUE(AtNeedle(2, 6));
  EXPECT_TRUE(AtNeedle(2, 2));
  EXPECT_EQ(Alpha(Stage(2)), 1);
  EXPECT_EQ(Alpha(Stage(1)), 0);
  EXPECT_EQ(P().input().VisiblePoint(Symbol(2, 6)).status, plat::Reach::Status::NoInput)
      << "a symbol at the needle takes no click";
  Choose(4);
  H().Advance(kSewn + 0.6);
  EXPECT_EQ(Board(), (sw::Board{.stage = 3}));
  Close();

  // A wrong full row saved: judged at the opening.
  SetState({.stage = 1, .places = {5, 1, 0, 0}});
  ClearSounds();
  Open("tornoffpatch");
  EXPECT_EQ(Played(kWrongSound), 1);
  H().Advance(1.6);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Board(), (sw::Board{.stage = 1}));
  EXPECT_TRUE(AtHome(1, 5));
  // The rules: one text at every stage.
  ASSERT_TRUE(H().Click("obj_int_button_info"));
  H().Advance(0.5);
  EXPECT_TRUE(H().Text("txt_int_dialog").starts_with("Sew the patch in three stages")) << H().Text("txt_int_dialog");
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// The skip from stage 1 with a wrong symbol chosen: the wrong one flies
// home, the right ones in, all three stages are sewn one after the other,
// and the win earns no no-skip entry.
TEST_F(SewingPatch, SkipWithAWrongSymbolChosen) {
  OpenAt();
  Choose(3);
  F().Run([&] { P().modules().Call("common_impl", "MinigameSkip"); });
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Board(), sw::Skipped());
  EXPECT_EQ(plat::Num(plat::Member(Record(), "skip")), 1);
  H().Advance(0.45);
  EXPECT_TRUE(AtNeedle(1, 1));
  EXPECT_TRUE(AtNeedle(1, 5));
  const plat::Point p3 = S().GetPos(Symbol(1, 3));
  EXPECT_EQ(p3.x, sw::Home(1, 3).x);
  EXPECT_EQ(p3.y, sw::Home(1, 3).y);
  ClearSounds();
  H().Advance(0.1);
  EXPECT_TRUE(AtHome(1, 3));
  EXPECT_FALSE(MinigameButtons());
  // Gathered and sewn (1 s + 3 s), then stages 2 and 3 sewn in turn.
  H().Advance(4.2);
  EXPECT_EQ(Alpha(Sewing(2)), 1);
  EXPECT_EQ(Alpha(Sewing(1)), 0);
  EXPECT_EQ(Alpha(Stage(2)), 0) << "the stages skipped over are never shown";
  EXPECT_FALSE(Done(kRecord));
  H().Advance(3.0);
  EXPECT_EQ(Alpha(Sewing(3)), 1);
  EXPECT_EQ(Played(std::string(kNeedleSound)), 3);
  H().Advance(3.6);
  EXPECT_TRUE(Done(kRecord));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(InNoSkip());
  ExpectWonLook();
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// ---- the sign ------------------------------------------------------------------------------------------

// The won patch, rebuilt at its opening after a reload, gives the sign by
// its click or by the close, once, with one sound; before the win the close
// gives nothing.
TEST_F(SewingPatch, TheSignByClickOrByClose) {
  OpenAt();
  ClearSounds();
  Close();
  EXPECT_FALSE(Done("get_volunteersign"));
  EXPECT_EQ(Played(kGetSound), 0);
  for (bool by_press : {true, false}) {
    SCOPED_TRACE(by_press ? "pressed" : "closed");
    Fresh({"get_tornoffpatch", "get_yellowthread", "get_needle", "use_yellowthread", "use_needle",
           std::string(kRecord)});
    Give("tornoffpatch");
    Light(kStar);
    Open("tornoffpatch");
    ExpectWonLook();
    const plat::Reach at = P().input().VisiblePoint(kSign);
    EXPECT_TRUE(at.ok()) << at.Why(kSign);
    EXPECT_FALSE(MinigameButtons());
    ClearSounds();
    TakeProducts("tornoffpatch", {{"get_volunteersign", "inv_volunteersign", std::string(kSign)}}, by_press);
    EXPECT_EQ(Played(kGetSound), 1);
    EXPECT_TRUE(Holds("inv_volunteersign"));
    ExpectReopenedViewGivesNothing("tornoffpatch");
    Reload();
    EXPECT_FALSE(Holds("inv_tornoffpatch"));
  }
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

TEST_F(SewingPatch, HintRecords) {
  Fresh({});
  ExpectHintRecord({"use_yellowthread", "tornoffpatch", "use", std::string(kThreadPlace), "inv_yellowthread"});
  ExpectHintRecord({"use_needle", "tornoffpatch", "use", std::string(kNeedlePlace), "inv_needle"});
  ExpectHintRecord({"get_volunteersign", "tornoffpatch", "get", "spr_complex_tornoffpatch_volunteersign", ""});
  EXPECT_EQ(game::HubsOf(P())->game.hint.count(std::string(kRecord)), 0u) << "the puzzle has no hint";
}

// ---- the saved state -----------------------------------------------------------------------------------

// A saved state that does not fit starts the puzzle over with one log line
// at the opening; a fitting one is kept.
TEST_F(SewingPatch, DamagedStatesStartOver) {
  struct Case {
    std::string name;
    Value state;
    bool restarts;
  };
  const std::vector<Case> cases = {
      {"not a list", Value("stage"), true},
      {"stage 0", Value::array({0, Value::array({0, 0, 0, 0})}), true},
      {"stage 4", Value::array({4, Value::array({0, 0, 0, 0})}), true},
      {"three places", Value::array({1, Value::array({1, 0, 0})}), true},
      {"a place of 9", Value::array({2, Value::array({9, 0, 0, 0})}), true},
      {"symbol 8 in stage 2", Value::array({2, Value::array({8, 0, 0, 0})}), true},
      {"a symbol twice", Value::array({3, Value::array({4, 4, 0, 0})}), true},
      {"stage 2 with two chosen", Value::array({2, Value::array({6, 2, 0, 0})}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(kParts);
    F().Run([&] { game::progress::RecordInUse(P(), kRecord)["state"] = c.state; });
    Give("tornoffpatch");
    const int before = Logged("the sewing puzzle starts over");
    Open("tornoffpatch");
    EXPECT_EQ(Logged("the sewing puzzle starts over") - before, c.restarts ? 1 : 0);
    EXPECT_EQ(plat::Member(Record(), "state"), c.restarts ? sw::Write(sw::Board{}) : c.state);
    EXPECT_TRUE(MinigameButtons());
    EXPECT_FALSE(Locked());
    EXPECT_EQ(Alpha(Stage(c.restarts ? 1 : 2)), 1);
    Close();
  }
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// ---- in words -------------------------------------------------------------------------------------------

TEST_F(SewingPatch, ThePatchInWords) {
  auto no_ids = [](const std::vector<std::string>& lines) {
    for (const std::string& l : lines)
      for (std::string_view id : {"obj_", "spr_", "inv_", "anm_"}) EXPECT_EQ(l.find(id), std::string::npos) << l;
  };
  Fresh({"get_tornoffpatch"});
  Give("tornoffpatch");
  Open("tornoffpatch");
  std::vector<std::string> lines = Inv().ViewItemState("inv_complex_tornoffpatch");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("in it: nothing yet; it still takes the yellow thread at "), std::string::npos) << lines[0];
  no_ids(lines);

  OpenAt(sw::Board{.stage = 2});
  Choose(6);
  lines = Inv().ViewItemState("inv_complex_tornoffpatch");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("stage 2 of 3"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("in this order: 6, then 2, then 4"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[0].find("out of reach"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1].find("6 at"), std::string::npos) << "a chosen symbol is at the needle: " << lines[1];
  EXPECT_NE(lines[1].find("2 at "), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("at the needle: 6;"), std::string::npos) << lines[2];
  no_ids(lines);
}

}  // namespace
