// The burnt newspaper in play: its two steps in either order with their
// star light, the jigsaw played by drags to the win and the dog's name, the
// minigame's buttons across a close, reset and skip, a drop point raised on
// touch screens, and a saved board that does not fit.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "game/levels/level4/inventory4_newspaper.h"
#include "game/levels/level4/newspaper_board.h"
#include "game/shared/progress.h"
#include "inventory4_fixture.h"
#include "platform/input.h"

namespace {

namespace nb = game::newspaper;
using game::NewspaperView;
using inv4test::kGetSound;
using inv4test::kWrongSound;
using plat::Value;

constexpr std::string_view kPiecesPlace = "obj_complex_burntnewspaper_use_newspaperpiece";
constexpr std::string_view kTapePlace = "obj_complex_burntnewspaper_use_tape";
constexpr std::string_view kStar = "inv_burntnewspaper_star_light";
constexpr std::string_view kGameLayer = "obj_complex_burntnewspaper_game";
constexpr std::string_view kBoardLayer = "obj_complex_burntnewspaper_puzlle_on";
constexpr std::string_view kDogName = "obj_complex_burntnewspaper_dogname";
constexpr std::string_view kRecord = "win_burntnewspaper";
const std::string kTapeSound = "assets/levels/level4/inv_complex/inv_burntnewspaper/audio/aud_clk_tape";
const std::string kPaperSound = "assets/levels/level2/rm_corridor/audio/aud_xx_clk_paper2";

class JigsawView : public inv4test::Fixture {
 public:
  // The newspaper in the bar with `pieces` of its four pieces and, when
  // `tape`, the tape, each lighting the star as its take does.
  void GiveNewspaper(int pieces, bool tape) {
    Give("burntnewspaper");
    if (pieces > 0) {
      GivePieces("newspaperpiece", pieces, 4);
      if (pieces == 4) Light(kStar);
    }
    if (tape) {
      GiveItem("inv_tape", "get_tape");
      Light(kStar);
    }
  }
  // Both parts in, the view open and the jigsaw running.
  void OpenPlayable() {
    GiveNewspaper(4, true);
    Open("burntnewspaper");
    Drop("inv_newspaperpiece", kPiecesPlace, 1);
    Drop("inv_tape", kTapePlace, 3);
    ASSERT_TRUE(Done("use_tape"));
    ASSERT_TRUE(Done("use_newspaperpiece"));
  }
  nb::Board Board() {
    return nb::Read(plat::Member(H().Progress(kRecord), "state"), nullptr).value_or(nb::Board{{9, 9, 9}, {}, 9});
  }
  plat::Point Field(nb::Point p) { return S().ToField(kBoardLayer, {p.x, p.y}); }
  // Piece n pressed where the pointer reaches it, carried to `to` (the
  // board's frame) and let go there; then the flights and a batch change
  // play out until input is back.
  void DragTo(int n, nb::Point to) { ASSERT_NO_FATAL_FAILURE(DragToField(n, Field(to))); }
  void DragToField(int n, plat::Point end) {
    const std::string piece = NewspaperView::Piece(n);
    const plat::Reach at = P().input().VisiblePoint(piece);
    ASSERT_TRUE(at.ok()) << at.Why(piece);
    F().Run([&] { P().input().PointerMove(at.at); });
    F().Run([&] { P().input().PointerDown(at.at); });
    F().Run([&] { P().input().PointerMove({(at.at.x + end.x) / 2, (at.at.y + end.y) / 2}); });
    F().Run([&] { P().input().PointerMove(end); });
    F().Run([&] { P().input().PointerUp(end); });
    for (int i = 0; i < 50; ++i) {
      H().Advance(0.1);
      if (!Locked()) break;
    }
    H().Advance(0.1);
  }
  void Place(int n, int slot) { ASSERT_NO_FATAL_FAILURE(DragTo(n, nb::Centre(slot))); }
  // The piece's place on screen, as the board's frame has it.
  nb::Point Where(int n) {
    const plat::Point p = S().FromField(kBoardLayer, S().ToField(NewspaperView::Piece(n)));
    return {std::round(p.x), std::round(p.y)};
  }
  bool MinigameButtons() { return S().Visible("int_button_skip") && S().Visible("int_button_reset"); }
  std::vector<std::string> Words() { return Inv().ViewItemState("inv_complex_burntnewspaper"); }
};

// Pieces and tape in either order: the look after each, the sounds, the
// minigame starting only with the second, and the star light's rules.
TEST_F(JigsawView, BothStepsInEitherOrder) {
  struct Case {
    const char* name;
    bool pieces_first;
  };
  for (const Case& c : {Case{"pieces first", true}, Case{"tape first", false}}) {
    SCOPED_TRACE(c.name);
    Fresh({});
    GiveNewspaper(4, true);
    Open("burntnewspaper");
    EXPECT_FALSE(MinigameButtons());
    ClearSounds();
    if (c.pieces_first) {
      Drop("inv_newspaperpiece", kPiecesPlace, 1);
      EXPECT_EQ(Played(kPaperSound), 1);
      EXPECT_EQ(Alpha("obj_complex_burntnewspaper_pieces"), 1);
      EXPECT_TRUE(S().InputOn(kTapePlace));
      EXPECT_EQ(Alpha(kStar), 1) << "the tape is still held";
    } else {
      Drop("inv_tape", kTapePlace, 1);
      EXPECT_EQ(Alpha("spr_complex_burntnewspaper_tape"), 1);
      EXPECT_EQ(Alpha("obj_complex_burntnewspaper_pieces"), 0);
      EXPECT_EQ(Alpha(kStar), 1) << "the pieces are still held";
    }
    EXPECT_FALSE(MinigameButtons());
    EXPECT_FALSE(S().InputOn(kGameLayer));
    EXPECT_FALSE(Done(kRecord));
    // A reload rebuilds the same look at the next opening.
    Close();
    Reload();
    // The newspaper and the part still held come back as their rooms' takes bring them.
    if (!Holds("inv_burntnewspaper")) Give("burntnewspaper");
    if (c.pieces_first && !Holds("inv_tape")) GiveItem("inv_tape", "get_tape");
    if (!c.pieces_first && !Holds("inv_newspaperpiece")) GivePieces("newspaperpiece", 4, 4);
    Light(kStar);
    Open("burntnewspaper");
    EXPECT_FALSE(S().Exists(c.pieces_first ? kPiecesPlace : kTapePlace));
    EXPECT_EQ(Alpha("obj_complex_burntnewspaper_pieces"), c.pieces_first ? 1 : 0);
    EXPECT_EQ(Alpha("spr_complex_burntnewspaper_tape"), c.pieces_first ? 0 : 1);
    EXPECT_TRUE(S().InputOn(c.pieces_first ? kTapePlace : kPiecesPlace));
    EXPECT_FALSE(MinigameButtons());
    ClearSounds();
    if (c.pieces_first)
      Drop("inv_tape", kTapePlace, 3);
    else
      Drop("inv_newspaperpiece", kPiecesPlace, 3);
    EXPECT_EQ(Played(kTapeSound), 1);
    EXPECT_EQ(Frame("anm_complex_burntnewspaper_tape_open"), 300);
    EXPECT_EQ(Alpha("obj_complex_burntnewspaper_tape_crop"), 1);
    EXPECT_FALSE(S().Exists("obj_complex_burntnewspaper_pieces"));
    EXPECT_TRUE(S().InputOn(kGameLayer));
    EXPECT_TRUE(MinigameButtons());
    EXPECT_TRUE(game::progress::IsStarted(H().Progress(kRecord)));
    EXPECT_EQ(Alpha(kStar), 1) << "lit until the dog's name is taken";
    EXPECT_FALSE(Holds("inv_newspaperpiece"));
    EXPECT_FALSE(Holds("inv_tape"));
    EXPECT_EQ(Board(), nb::StartConditions());
    EXPECT_FALSE(Locked());
  }
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// The star light after the first step: out while the other part is not
// found yet, on while it waits in the bar.
TEST_F(JigsawView, TheStarLightAfterTheFirstStep) {
  struct Case {
    const char* name;
    int pieces;
    bool tape;
    std::string item;
    std::string_view place;
    double star;
  };
  const std::vector<Case> cases = {
      {"pieces in, the tape not found", 4, false, "inv_newspaperpiece", kPiecesPlace, 0},
      {"pieces in, the tape held", 4, true, "inv_newspaperpiece", kPiecesPlace, 1},
      {"tape in, no piece found", 0, true, "inv_tape", kTapePlace, 0},
      {"tape in, three pieces found", 3, true, "inv_tape", kTapePlace, 0},
      {"tape in, all four held", 4, true, "inv_tape", kTapePlace, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh({});
    GiveNewspaper(c.pieces, c.tape);
    Light(kStar);
    Open("burntnewspaper");
    Drop(c.item, c.place, 1);
    ASSERT_FALSE(Holds(c.item));
    EXPECT_EQ(Alpha(kStar), c.star);
    // A load replays the step: the part stays out of the bar.
    Close();
    Reload();
    EXPECT_FALSE(Holds(c.item));
  }
}

// Wrong drops change nothing: three pieces of four, each part on the
// other's place, and a part dropped with the view shut.
TEST_F(JigsawView, WrongDrops) {
  struct Case {
    const char* name;
    int pieces;
    std::string item;
    std::string_view place;
    bool open;
  };
  const std::vector<Case> cases = {
      {"three pieces of four", 3, "inv_newspaperpiece", kPiecesPlace, true},
      {"the pieces on the tape's place", 4, "inv_newspaperpiece", kTapePlace, true},
      {"the tape on the pieces' place", 4, "inv_tape", kPiecesPlace, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh({});
    GiveNewspaper(c.pieces, true);
    Open("burntnewspaper");
    ClearSounds();
    Drop(c.item, c.place, 1);
    EXPECT_EQ(Played(kWrongSound), 1);
    EXPECT_FALSE(Done("use_newspaperpiece"));
    EXPECT_FALSE(Done("use_tape"));
    EXPECT_TRUE(Holds(c.item));
    EXPECT_TRUE(S().Exists(kPiecesPlace));
    EXPECT_TRUE(S().Exists(kTapePlace));
  }
}

// The page laid by drags read from the view's words alone: the first tray
// piece onto the point its slot's words give, batch after batch, the tape
// tearing between them, the win, the dog's name by a click.
TEST_F(JigsawView, PlayedToTheWinFromItsWords) {
  LoadWith({});
  OpenPlayable();
  ClearSounds();
  for (int move = 1; move <= nb::kPieces; ++move) {
    const std::vector<std::string> words = Words();
    ASSERT_EQ(words.size(), 4u);
    for (const std::string& w : words) EXPECT_EQ(w.find("spr_"), std::string::npos) << w;
    std::smatch piece, slot;
    ASSERT_TRUE(std::regex_search(words[1], piece, std::regex("^tray: piece ([0-9]+) at "))) << words[1];
    const std::regex at("(^board: |; )slot " + piece[1].str() + " at ([0-9]+),([0-9]+): empty");
    ASSERT_TRUE(std::regex_search(words[2], slot, at)) << words[2];
    const int n = std::stoi(piece[1]);
    ASSERT_NO_FATAL_FAILURE(DragToField(n, S().ScreenToField({std::stod(slot[2]), std::stod(slot[3])})));
    if (move == 3) {
      EXPECT_EQ(Played(kTapeSound), 1) << "the strip tears once, as the tray empties";
      EXPECT_EQ(Board().batch, 2);
      EXPECT_EQ(Board().tray, (nb::Tray{1, 4, 11}));
      EXPECT_EQ(S().ParentName(NewspaperView::Piece(1)), NewspaperView::TraySlot(1));
      EXPECT_FALSE(P().input().TakesInput(NewspaperView::Piece(3))) << "a piece in its own slot stays";
      EXPECT_EQ(Alpha(NewspaperView::Piece(3) + "_win"), 1);
    }
    if (Done(kRecord)) break;
  }
  H().Advance(2);
  EXPECT_TRUE(Done(kRecord));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(MinigameButtons());
  EXPECT_TRUE(S().InputOn(kDogName));
  EXPECT_FALSE(S().InputOn(kGameLayer));
  EXPECT_TRUE(plat::Member(H().Profile(), "noskipgames").contains(kRecord));
  ASSERT_EQ(Words().size(), 2u);
  EXPECT_NE(Words()[1].find("the dog's name at "), std::string::npos) << Words()[1];
  ClearSounds();
  Click(std::string(kDogName));
  EXPECT_EQ(Shown(), "");
  EXPECT_TRUE(Holds("inv_dogname"));
  EXPECT_FALSE(Holds("inv_burntnewspaper"));
  EXPECT_EQ(Played(kGetSound), 1);
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// Closing mid-puzzle hides the minigame's buttons and keeps the board and
// the charge; opening shows them again with the board drawn as it was.
// After the win a close hands out the dog's name.
TEST_F(JigsawView, CloseAndReopenKeepTheBoardAndTheCharge) {
  LoadWith({});
  OpenPlayable();
  Place(3, 3);
  Place(6, 12);
  const nb::Board before = Board();
  H().Advance(5);
  Close();
  EXPECT_FALSE(MinigameButtons());
  EXPECT_TRUE(S().Visible("int_button_hint"));
  const double saved = plat::Num(plat::Member(H().Progress(kRecord), "skiptimer"));
  EXPECT_GT(saved, 0);
  EXPECT_LT(saved, 1);
  Reload();
  // The newspaper's take lies in a room not built yet: it comes back as that take would bring it.
  if (!Holds("inv_burntnewspaper")) Give("burntnewspaper");
  Open("burntnewspaper");
  EXPECT_TRUE(MinigameButtons());
  EXPECT_EQ(Board(), before);
  EXPECT_EQ(Where(3), nb::Centre(3));
  EXPECT_EQ(Where(6), nb::Centre(12));
  EXPECT_TRUE(S().InputOn(kGameLayer));
  EXPECT_FALSE(S().Exists("obj_complex_burntnewspaper_pieces"));
  // Solved meanwhile by a skip, then the view shut before the name is taken.
  F().Run([&] { P().modules().Call("common_impl", "MinigameSkip"); });
  H().Advance(3);
  ASSERT_TRUE(Done(kRecord));
  ClearSounds();
  Close();
  EXPECT_TRUE(Done("get_dogname"));
  EXPECT_TRUE(Holds("inv_dogname"));
  EXPECT_FALSE(Holds("inv_burntnewspaper"));
  EXPECT_EQ(Played(kGetSound), 1);
}

// A press on the newspaper while another view is shown only closes that
// one: the jigsaw's buttons do not come up over the room.
TEST_F(JigsawView, APressWhileAnotherViewIsShownOnlyClosesIt) {
  LoadWith({});
  OpenPlayable();
  Place(3, 7);
  Close();
  Give("travelersbag");
  Open("travelersbag");
  ASSERT_TRUE(H().Press("inv_burntnewspaper"));
  H().Advance(0.6);
  EXPECT_EQ(Shown(), "");
  EXPECT_FALSE(MinigameButtons());
  EXPECT_TRUE(S().Visible("int_button_hint"));
  EXPECT_EQ(nb::FindInd(Board(), 3), 7);
}

// Drops in the view as a table: a hit at 50 units and a miss at 51, the
// slot 1 / slot 6 overlap, swaps, and a board piece sent back to the tray.
TEST_F(JigsawView, DropsInTheView) {
  LoadWith({});
  OpenPlayable();
  DragTo(3, {nb::Centre(3).x, nb::Centre(3).y - 51});
  EXPECT_EQ(S().ParentName(NewspaperView::Piece(3)), NewspaperView::TraySlot(1));
  EXPECT_EQ(Board().tray, (nb::Tray{3, 6, 9}));
  EXPECT_FALSE(Locked());
  DragTo(3, {nb::Centre(3).x + 30, nb::Centre(3).y - 40});
  EXPECT_EQ(nb::FindInd(Board(), 3), 3);
  EXPECT_EQ(Where(3), nb::Centre(3));
  // Piece 6 into slot 1, then piece 9 onto it: a swap, 6 to 9's tray slot.
  Place(6, 1);
  Place(9, 1);
  EXPECT_EQ(nb::FindInd(Board(), 9), 1);
  EXPECT_EQ(Board().tray, (nb::Tray{0, 0, 6}));
  // Piece 9 dragged off the board: back into the first free tray slot.
  DragTo(9, {400, 300});
  EXPECT_EQ(Board().tray, (nb::Tray{9, 0, 6}));
  EXPECT_EQ(nb::FindInd(Board(), 9), 0);
  // Between slots 1 and 6 goes to slot 1, the lower.
  const nb::Point between = {(nb::Centre(1).x + nb::Centre(6).x) / 2, (nb::Centre(1).y + nb::Centre(6).y) / 2};
  DragTo(9, between);
  EXPECT_EQ(nb::FindInd(Board(), 9), 1);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// On a touch screen the piece lands above the finger.
TEST_F(JigsawView, TouchScreensRaiseTheDropPoint) {
  struct Case {
    const char* platform;
    bool tablet;
    double lift;
  };
  for (const Case& c : {Case{"android", false, 100}, Case{"ios", false, 75}, Case{"ios", true, 50},
                        Case{"windows", false, 0}}) {
    SCOPED_TRACE(c.platform + std::string(c.tablet ? " tablet" : ""));
    Fresh({});
    P().device().platform = c.platform;
    P().device().tablet = c.tablet;
    OpenPlayable();
    // The finger below slot 9 by the lift: the piece goes into slot 9.
    DragTo(9, {nb::Centre(9).x, nb::Centre(9).y + c.lift});
    EXPECT_EQ(nb::FindInd(Board(), 9), 9);
    P().device().platform = "windows";
    P().device().tablet = false;
  }
}

// Reset: nothing on an empty board, even with the tray in another order;
// in batch 5 the first batch again. Skip with piece 3 in slot 5 wins without
// the no-skip entry.
TEST_F(JigsawView, ResetAndSkip) {
  LoadWith({});
  OpenPlayable();
  DragTo(9, {400, 300});  // a tray piece sent back: nothing moves on the board
  const Value before = H().Progress(kRecord)["state"];
  ClearSounds();
  ASSERT_TRUE(H().Click("obj_int_button_reset"));
  EXPECT_FALSE(Locked());
  H().Advance(1);
  EXPECT_EQ(H().Progress(kRecord)["state"], before);

  for (int batch = 1; batch <= 4; ++batch)
    for (int n : nb::Batch(batch)) Place(n, n);
  ASSERT_EQ(Board().batch, 5);
  ASSERT_TRUE(H().Click("obj_int_button_reset"));
  H().Advance(0.1);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Board(), nb::StartConditions()) << "the record starts over at once";
  H().Advance(1);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(S().ParentName(NewspaperView::Piece(3)), NewspaperView::TraySlot(1));
  EXPECT_EQ(Alpha(NewspaperView::Piece(3)), 1);
  EXPECT_EQ(Alpha(NewspaperView::Piece(3) + "_win"), 0);
  EXPECT_EQ(S().ParentName(NewspaperView::Piece(8)), "obj_complex_burntnewspaper_puzlles_pull");

  Place(3, 5);
  F().Run([&] { P().modules().Call("common_impl", "MinigameSkip"); });
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Board(), nb::Solved());
  EXPECT_EQ(plat::Num(plat::Member(H().Progress(kRecord), "skip")), 1);
  H().Advance(3);
  EXPECT_TRUE(Done(kRecord));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Where(3), nb::Centre(3));
  EXPECT_EQ(Where(5), nb::Centre(5));
  EXPECT_FALSE(plat::Member(H().Profile(), "noskipgames").contains(kRecord));
  EXPECT_TRUE(S().InputOn(kDogName));
}

// A board solved in the record whose win was cut short wins at the opening.
TEST_F(JigsawView, AWinCutShortCompletesAtTheOpening) {
  Fresh({"use_newspaperpiece", "use_tape", "get_burntnewspaper"});
  Give("burntnewspaper");
  F().Run([&] {
    Value& r = game::progress::RecordInUse(P(), std::string(kRecord));
    r["start"] = 1;
    r["state"] = nb::Write(nb::Solved());
  });
  Open("burntnewspaper");
  H().Advance(2);
  EXPECT_TRUE(Done(kRecord));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(MinigameButtons());
  EXPECT_TRUE(S().InputOn(kDogName));
  for (int n = 1; n <= nb::kPieces; ++n) EXPECT_EQ(Where(n), nb::Centre(n)) << n;
}

// A saved board that does not fit starts the jigsaw over at the opening,
// with one log line, and stays playable.
TEST_F(JigsawView, ASavedBoardThatDoesNotFitStartsOver) {
  const std::string zeros = "[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]";
  const std::vector<std::string> broken = {
      "[[3,6,9]," + zeros + ",9]",
      "[[3,3,9]," + zeros + ",1]",
      "[[3,6,21]," + zeros + ",1]",
      "[[0,0,0]," + zeros + ",8]",
      "{\"tray\": [3,6,9]}",
  };
  for (const std::string& text : broken) {
    SCOPED_TRACE(text);
    Fresh({"use_newspaperpiece", "use_tape", "get_burntnewspaper"});
    Give("burntnewspaper");
    Value bad;
    ASSERT_TRUE(plat::ParseValue(text, bad));
    F().Run([&] { game::progress::RecordInUse(P(), std::string(kRecord))["state"] = bad; });
    const int before = Logged("newspaper jigsaw");
    Open("burntnewspaper");
    EXPECT_EQ(Logged("newspaper jigsaw") - before, 1);
    EXPECT_EQ(Board(), nb::StartConditions());
    EXPECT_TRUE(MinigameButtons());
    Place(3, 3);
    EXPECT_EQ(nb::FindInd(Board(), 3), 3);
  }
}

}  // namespace
