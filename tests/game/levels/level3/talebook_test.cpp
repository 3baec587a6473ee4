// The tale book: opened by a click or by the mermaid page, its three pages in
// their order, refusals out of turn, closing between pages, and the last page
// to the outro, the credits and the main menu; a continue after the end
// plays it again from the dark room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/level3/level3.h"
#include "game/shared/progress.h"
#include "harness/room_driver.h"
#include "inventory3_fixture.h"
#include "platform/input.h"
#include "platform/mobile.h"

namespace {

using plat::Value;

const std::string kAudio = "assets/levels/level3/inv_complex/inv_talebook/audio/";
const std::string kSlot = "obj_complex_talebook_use_pages";
const std::string kCover = "obj_complex_talebook_clk_opentalebook";
const std::string kOutro = "assets/levels/level3/inv_complex/inv_talebook/vid_lvl3outro";

class TaleBook : public inv3test::Fixture {
 public:
  // The book and its pages in the bar as the dark room and the chapter give
  // them, with `pieces` of the red-hat page found.
  void Start(int pieces = 4) {
    LoadWith({});
    for (int k = 1; k <= pieces; ++k) MarkDone("get_redhatpage" + std::to_string(k));
    Give("talebook");
    // The chapter's start gives the mermaid and Cinderella pages.
    for (const char* page : {"inv_mermaidpage", "inv_fixedredhoodpage", "inv_lvl3cinderellapage"})
      if (!Holds(page)) GiveItem(page);
    Open("talebook");
  }
  bool Takes(std::string_view o) { return P().input().TakesInput(o); }
  // A page dragged from the bar, scrolled into view first.
  void Put(const std::string& page, const std::string& target, double wait) {
    hoatest::BarInView(H(), page);
    Drop(page, target, wait);
  }
  bool Wrong() { return Played(hoatest::kWrongSound) > 0; }
  void AllPages() {
    Put("inv_mermaidpage", kSlot, 4);
    ASSERT_TRUE(Done("use_mermaidpage"));
    Put("inv_fixedredhoodpage", kSlot, 3);
    ASSERT_TRUE(Done("use_redhatpage"));
    Put("inv_lvl3cinderellapage", kSlot, 0.1);
  }
  void SkipVideo() {
    for (double t = 0; t < 10 && !Takes("obj_int_dialog_video_skip"); t += 0.1) H().Advance(0.1);
    ASSERT_TRUE(H().Click("obj_int_dialog_video_skip"));
    H().Advance(2);
  }
  const Value& StoredCommon() {
    stored_ = P().profiles().Stored().value_or(Value::object());
    return plat::Member(plat::Member(plat::Member(stored_, "progress"), "std"), "common");
  }

 private:
  Value stored_;
};

// The mermaid page dropped on the closed book leaves the bar, opens the book
// and goes in, input locked throughout; its flag is set as its turn starts.
TEST_F(TaleBook, TheMermaidPageOnTheClosedBookOpensItAndGoesIn) {
  Start();
  ClearSounds();
  Put("inv_mermaidpage", kSlot, 0.1);
  EXPECT_FALSE(Holds("inv_mermaidpage"));
  EXPECT_TRUE(Locked());
  H().Advance(1.3);  // the opening's 1.25 s
  EXPECT_TRUE(Done("clk_opentalebook"));
  EXPECT_TRUE(Done("use_mermaidpage")) << "set as the page's turn starts";
  EXPECT_TRUE(Locked());
  H().Advance(3);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Sounds(), (std::vector<std::string>{kAudio + "aud_opn_book2", kAudio + "aud_use_pages", kAudio + "aud_pages"}));
  EXPECT_FALSE(S().Exists(kCover));
  for (const std::string& seam : Seams()) ADD_FAILURE() << seam;
}

// A click opens the book and leaves the slot waiting, input back.
TEST_F(TaleBook, AClickOpensTheBookAndTheSlotWaits) {
  Start();
  EXPECT_FALSE(Takes(kSlot));
  Click(kCover, 2);
  EXPECT_TRUE(Done("clk_opentalebook"));
  EXPECT_FALSE(Done("use_mermaidpage"));
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Takes(kSlot));
  EXPECT_TRUE(Holds("inv_mermaidpage"));
}

// The hint leads through the book step by step, and `look` tells what is in
// it and which page comes next.
TEST_F(TaleBook, TheHintAndTheLookFollowTheBook) {
  Start();
  using Row = inv3test::Fixture::HintRow;
  for (const Row& r : {Row{"clk_opentalebook", "talebook", "click", kCover, ""},
                       Row{"use_mermaidpage", "talebook", "use", kSlot, "inv_mermaidpage"},
                       Row{"use_redhatpage", "talebook", "use", kSlot, "inv_fixedredhoodpage"},
                       Row{"use_lvl3cinderellapage", "talebook", "use", kSlot, "inv_lvl3cinderellapage"}})
    ExpectHintRecord(r);
  auto look = [&] { return Inv().ViewItemState("inv_complex_talebook"); };
  EXPECT_EQ(look(), std::vector<std::string>{"tale book: closed; a click opens it, or drop the mermaid page on it"});
  Put("inv_mermaidpage", kSlot, 4);
  EXPECT_EQ(look(), (std::vector<std::string>{"tale book: open, pages in: the mermaid page", "next page: the red-hat page"}));
}

// Out of turn, a page is refused with the wrong-use reaction and stays.
struct Refusal {
  const char* name;
  int pieces;
  std::vector<std::string> before;  // pages in first
  std::string page, target;
};

class TaleBookRefusal : public TaleBook, public ::testing::WithParamInterface<Refusal> {};

TEST_P(TaleBookRefusal, APageOutOfTurnStaysInTheBar) {
  const Refusal& r = GetParam();
  Start(r.pieces);
  for (const std::string& p : r.before) Put(p, kSlot, 4);
  ClearSounds();
  const int held = Count(r.page);
  ASSERT_GE(held, 1);
  Put(r.page, r.target, 1);
  EXPECT_TRUE(Wrong());
  EXPECT_EQ(Count(r.page), held);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Done("use_redhatpage"), false);
  EXPECT_EQ(Done("use_lvl3cinderellapage"), false);
}

INSTANTIATE_TEST_SUITE_P(
    OutOfTurn, TaleBookRefusal,
    ::testing::Values(Refusal{"RedHatBeforeTheMermaid", 4, {}, "inv_fixedredhoodpage", kSlot},
                      Refusal{"RedHatWithThreePieces", 3, {"inv_mermaidpage"}, "inv_fixedredhoodpage", kSlot},
                      Refusal{"CinderellaBeforeTheRedHat", 4, {"inv_mermaidpage"}, "inv_lvl3cinderellapage", kSlot},
                      Refusal{"CinderellaFirst", 4, {}, "inv_lvl3cinderellapage", kSlot}),
    [](const ::testing::TestParamInfo<Refusal>& i) { return std::string(i.param.name); });

// Closing the view between pages grants nothing and loses nothing: the next
// page goes in after the view is opened again, also after a reload.
TEST_F(TaleBook, ClosingBetweenPagesKeepsWhatIsIn) {
  Start();
  Put("inv_mermaidpage", kSlot, 4);
  ClearSounds();
  Close();
  EXPECT_EQ(Played(inv3test::kGetSound), 0);
  EXPECT_TRUE(Holds("inv_talebook"));
  // A load: the dark room's take gives the book back, the red-hat page comes
  // again from the garden's step.
  Reload();
  Give("talebook");
  GiveItem("inv_fixedredhoodpage");
  Open("talebook");
  EXPECT_FALSE(S().Exists(kCover));
  EXPECT_TRUE(Takes(kSlot));
  ClearSounds();
  Put("inv_fixedredhoodpage", kSlot, 3);
  EXPECT_TRUE(Done("use_redhatpage"));
  EXPECT_FALSE(Holds("inv_fixedredhoodpage"));
  EXPECT_EQ(Played(kAudio + "aud_pages"), 1);
}

// The last page closes the book and the view, the outro plays with its music
// and voice; watched or skipped, the five widgets end hidden and without
// input, the story is won in the saved profile, the bridge hears "level_4"
// once, the credits show and lead to the main menu.
class TaleBookEnd : public TaleBook, public ::testing::WithParamInterface<bool> {};

TEST_P(TaleBookEnd, TheLastPageEndsTheStoryInTheCredits) {
  const bool skip = GetParam();
  Start();
  AllPages();
  EXPECT_FALSE(S().Exists(kSlot));
  EXPECT_TRUE(Done("use_lvl3cinderellapage"));
  EXPECT_FALSE(P().modules().Get<game::level3>("level3")->in_progress);
  EXPECT_TRUE(Locked());
  H().Advance(4);
  EXPECT_EQ(Played(kAudio + "aud_close_book"), 1);
  EXPECT_EQ(Shown(), "");
  ASSERT_TRUE(H().TraceHas("vid_fullscreen_video = " + kOutro));
  EXPECT_TRUE(H().TraceHas("stream " + kAudio + "aud_outro_lvl3 on "));
  EXPECT_EQ(Played(kAudio + "aud_outro_lvl3_voc"), 1);
  if (skip)
    SkipVideo();
  else
    H().Advance(45);
  ASSERT_EQ(F().OnScreen(), "rm_credits");
  for (const char* w : {"int_inventory", "int_button_hint", "int_button_guide", "int_button_map", "int_button_menu"}) {
    EXPECT_FALSE(S().Visible(w)) << w;
    EXPECT_FALSE(S().InputOn(w)) << w;
  }
  EXPECT_TRUE(plat::Flag(plat::Member(StoredCommon(), "gamewin")));
  EXPECT_EQ(plat::Str(plat::Member(StoredCommon(), "currentroom")), "mg_darkroom")
      << "a continue comes back to the dark room, not to the room the book was used in";
  EXPECT_EQ(P().mobile().ProgressReports(), std::vector<std::string>{"level_4"});
  F().Run([&] { P().modules().Call("rm_credits", "Exit"); });
  H().Advance(3);
  EXPECT_EQ(F().OnScreen(), "rm_menu");
  for (const std::string& seam : Seams()) ADD_FAILURE() << seam;
}

INSTANTIATE_TEST_SUITE_P(WatchedOrSkipped, TaleBookEnd, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Skipped" : "Watched"; });

// The book finished away from the dark room, then a continue: the saved room
// is the dark room, whose entry darkens it and plays the outro again into
// the credits, with no second report.
TEST_F(TaleBook, AContinueAfterTheEndPlaysTheOutroAgain) {
  Start();
  AllPages();
  H().Advance(4);
  SkipVideo();
  ASSERT_EQ(F().OnScreen(), "rm_credits");
  P().trace().Clear();
  F().Start();
  H().Advance(3);
  EXPECT_TRUE(H().TraceHas("vid_fullscreen_video = " + kOutro));
  EXPECT_LT(S().Get("mg_darkroom", plat::Prop::R), 0.01) << "the dark room is tinted black";
  SkipVideo();
  EXPECT_EQ(F().OnScreen(), "rm_credits");
  EXPECT_EQ(P().mobile().ProgressReports().size(), 1u);
  // The load replayed the last page's part: the chapter is over, so the
  // credits lead to the main menu, not back into the dark room.
  EXPECT_FALSE(P().modules().Get<game::level3>("level3")->in_progress);
  F().Run([&] { P().modules().Call("rm_credits", "Exit"); });
  H().Advance(3);
  EXPECT_EQ(F().OnScreen(), "rm_menu");
  for (const std::string& seam : Seams()) ADD_FAILURE() << seam;
}

}  // namespace
