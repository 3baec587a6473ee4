// The diary on the map: pages added once each with their flight to the map
// button, the two-page spreads and their arrows, page turns, the unread
// glow, no diary under the replay type, and the global task on the map.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/mapchapter/mapchapter.h"
#include "platform/particles.h"

namespace {

using mapchapter::Fixture;
using plat::Value;

constexpr std::string_view kFlight = "spr_int_map_effect_add_page";
constexpr std::string_view kGlow = "spr_int_map_note_journal_glow";

class Diary : public ::testing::Test {
 protected:
  // Returns a reference into the live profile, so what a test writes through it is what the map's
  // code reads next.
  Value& G() { return f_.H().Profile(); }
  // Diary fields are saved per progress type, first by key and then by type. Add writes under
  // "std" as long as a test leaves currentprogress alone.
  Value& Field(const char* key, const char* type = "std") { return G()[key][type]; }
  void Add(int note) {
    f_.Run([&] { f_.P().modules().Call("int_map_impl", "AddDiarypage", Value::array({note})); });
  }
  // Notes 1..n stored, the current page given, none read.
  void Pages(int n, int current) {
    // Ids start at 11 so that a note id cannot pass for a page number: page 3 holds note 13 and
    // shows str_diary_page_13.
    Value notes = Value::array();
    for (int i = 1; i <= n; ++i) notes.push_back(10 + i);
    Field("map_diary_notes") = notes;
    Field("map_diary_pages") = n;
    Field("map_diary_current_page") = current;
    Field("map_diary_notes_read") = 0;
  }
  // The 0.7 s lets the opening play out. Page wants full alpha, so asked in the middle of a fade
  // it would report an empty side.
  void OpenDiary() {
    f_.OpenMap();
    f_.H().Click("spr_int_map_note_journal");
    f_.H().Advance(0.7);
  }
  // Input and cover must be opposites. A mismatch fails the test but does not stop it, and the
  // caller still gets the arrow's input state.
  bool ArrowOn(const char* side) {
    const bool on = f_.S().InputOn(std::string("obj_int_map_btn_") + side);
    EXPECT_EQ(f_.S().Visible(std::string("spr_int_map_btn_") + side + "_na"), !on)
        << side << ": the cover shows while the arrow is off";
    return on;
  }
  // The page shown on a side: its text id, "" when the side is empty.
  std::string Page(const char* side) {
    const std::string text = std::string("txt_int_map_diary_") + side;
    // Text, picture, back and pin must all stand at exactly 1. A single part that is hidden or
    // still fading makes the side count as empty, so a half-shown page cannot pass for a page.
    for (const std::string& part : {text, std::string("spr_int_map_diary_") + side,
                                    std::string("spr_int_map_diary_") + side + "_back",
                                    std::string("spr_int_map_diary_") + side + "_pin"})
      if (f_.Alpha(part) != 1) return "";
    return f_.S().GetText(text);
  }
  Fixture f_;
};

TEST_F(Diary, APageIsAddedOnceAndCountsAsUnread) {
  Add(5);
  Add(7);
  // The repeated 5 must leave everything as it was: no third note, and the current page stays 2
  // instead of going back to page 1, where note 5 lies.
  Add(5);
  EXPECT_EQ(Field("map_diary_notes"), Value::array({5, 7}));
  EXPECT_EQ(Field("map_diary_pages"), 2);
  EXPECT_EQ(Field("map_diary_current_page"), 2);
  EXPECT_EQ(Field("map_diary_notes_read"), 0);
  EXPECT_EQ(Field("map_diary_notes", "ext"), Value::array()) << "the other type's diary is its own";
}

TEST_F(Diary, OneFlightAtATimeAndNoneForAPageAlreadyIn) {
  Add(5);
  ASSERT_TRUE(f_.S().Exists(kFlight));
  EXPECT_EQ(f_.S().ParentName(kFlight), "rm_hall");
  Add(6);  // stored, no second particle
  EXPECT_EQ(Field("map_diary_notes"), Value::array({5, 6}));
  EXPECT_EQ(f_.P().particles().Names(), std::vector<std::string>{std::string(kFlight)});
  f_.H().Advance(1.2);
  EXPECT_FALSE(f_.S().Exists(kFlight)) << "deleted when it reaches the map button";

  // Note 6 was stored during the first flight without one of its own, and adding it again must not
  // make up for that. Note 8 is new, so its flight shows that the finished one no longer holds
  // others back.
  Add(6);
  EXPECT_FALSE(f_.S().Exists(kFlight));
  Add(8);
  EXPECT_TRUE(f_.S().Exists(kFlight));
}

TEST_F(Diary, AReplayKeepsNoDiary) {
  // The current progress names the type a page would be saved under. With "secret" no entry may
  // appear for that type, and the page must not land in the "std" diary instead.
  G()["currentprogress"] = "secret";
  Add(5);
  EXPECT_FALSE(G()["map_diary_notes"].contains("secret"));
  EXPECT_FALSE(G()["map_diary_pages"].contains("secret"));
  EXPECT_EQ(Field("map_diary_notes"), Value::array());
  EXPECT_FALSE(f_.S().Exists(kFlight));
  OpenDiary();  // opens on empty pages
  EXPECT_EQ(Page("left"), "");
  EXPECT_FALSE(ArrowOn("left"));
  EXPECT_FALSE(ArrowOn("right"));
}

struct SpreadCase {
  int pages;
  int current;
  const char* left;  // text id of the left page, "" empty
  const char* right;
  bool left_arrow;
  bool right_arrow;
};

class DiarySpreads : public Diary, public ::testing::WithParamInterface<SpreadCase> {};

// The spread is the odd and even pair that holds the current page. With 5 pages and page 4
// current, pages 3 and 4 show (notes 13 and 14); page 2 lies before them and page 5 after, so both
// arrows are on.
TEST_P(DiarySpreads, OddPageOnTheLeft) {
  const SpreadCase& c = GetParam();
  Pages(c.pages, c.current);
  OpenDiary();
  EXPECT_EQ(Page("left"), c.left);
  if (c.pages > 0) {
    EXPECT_EQ(Page("right"), c.right);
  }
  EXPECT_EQ(ArrowOn("left"), c.left_arrow);
  EXPECT_EQ(ArrowOn("right"), c.right_arrow);
  // Opening marks all pages as read, not just the two in view: with 5 pages and the spread 3 and 4
  // open, the count is 5.
  EXPECT_EQ(Field("map_diary_notes_read"), c.pages);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, DiarySpreads,
    ::testing::Values(SpreadCase{0, 0, "", "", false, false},
                      SpreadCase{1, 1, "str_diary_page_11", "", false, false},
                      SpreadCase{2, 2, "str_diary_page_11", "str_diary_page_12", false, false},
                      SpreadCase{3, 3, "str_diary_page_13", "", true, false},
                      SpreadCase{4, 1, "str_diary_page_11", "str_diary_page_12", false, true},
                      SpreadCase{5, 4, "str_diary_page_13", "str_diary_page_14", true, true}));

// A saved page no spread has (past any int, before the first, no number, a
// fraction) or a page count beyond the notes kept is told once and mended to
// the nearest page there is, the last when it is no number.
struct DamagedPageCase {
  // Kept as Value, since an int could not hold the string, the fraction or 1e300.
  Value current;
  Value pages;
  const char* left;
  // The current page expected after mending. The left page is the odd one of its spread, so 2.5
  // mended to 2 still shows page 1, note 11.
  int mended;
};

class DiaryDamagedPage : public Diary, public ::testing::WithParamInterface<DamagedPageCase> {};

TEST_P(DiaryDamagedPage, OpensOnAPageThereIs) {
  const DamagedPageCase& c = GetParam();
  Pages(3, 1);
  Field("map_diary_current_page") = c.current;
  Field("map_diary_pages") = c.pages;
  // Cleared after the damage is written, so the line looked for below can only come from what
  // happens from here on.
  f_.P().trace().Clear();
  OpenDiary();
  EXPECT_EQ(Page("left"), c.left);
  EXPECT_EQ(Field("map_diary_current_page"), c.mended);
  EXPECT_EQ(Field("map_diary_pages"), 3);
  EXPECT_TRUE(f_.P().trace().Contains("[profile] map_diary_")) << "told";
}

INSTANTIATE_TEST_SUITE_P(Saved, DiaryDamagedPage,
                         ::testing::Values(DamagedPageCase{1e300, 3, "str_diary_page_13", 3},
                                           DamagedPageCase{-7, 3, "str_diary_page_11", 1},
                                           DamagedPageCase{"two", 3, "str_diary_page_13", 3},
                                           DamagedPageCase{2.5, 3, "str_diary_page_11", 2},
                                           DamagedPageCase{3, 1e300, "str_diary_page_13", 3}));

// Both corners are numbered even where a side has no page: with 3 pages the right one still reads
// 4. The picture's name follows the note id, 13, and not the page number.
TEST_F(Diary, PageNumbersAndPicturesFollowTheSpread) {
  Pages(3, 3);
  OpenDiary();
  EXPECT_EQ(f_.S().GetText("txt_int_map_diary_page_left"), "3");
  EXPECT_EQ(f_.S().GetText("txt_int_map_diary_page_right"), "4");
  EXPECT_EQ(f_.S().GetResource("spr_int_map_diary_left"),
            "assets/interface/resources/map/map_diary/diary_page_13");
}

// A turn makes the odd page of the new spread current. From 4 the right arrow leads to 5, and the
// left arrow then to 3, not back to 4. Each click needs the 0.7 s before it, because the arrow
// takes no input during a turn.
TEST_F(Diary, TurningGoesToTheNeighbouringSpread) {
  Pages(6, 4);  // pages 3 and 4
  OpenDiary();
  f_.H().Click("obj_int_map_btn_right");
  EXPECT_FALSE(f_.S().InputOn("obj_int_map_btn_right")) << "off while the page turns";
  f_.H().Advance(0.7);
  EXPECT_EQ(Field("map_diary_current_page"), 5);
  EXPECT_EQ(Page("left"), "str_diary_page_15");
  EXPECT_EQ(Page("right"), "str_diary_page_16");
  EXPECT_FALSE(ArrowOn("right"));

  f_.H().Click("obj_int_map_btn_left");
  f_.H().Advance(0.7);
  EXPECT_EQ(Field("map_diary_current_page"), 3);
  EXPECT_EQ(Page("left"), "str_diary_page_13");
  f_.H().Click("obj_int_map_btn_left");
  f_.H().Advance(0.7);
  EXPECT_EQ(Page("left"), "str_diary_page_11");
  EXPECT_FALSE(ArrowOn("left"));
  EXPECT_TRUE(ArrowOn("right"));
}

TEST_F(Diary, TheGlowPulsesUntilTheDiaryIsOpened) {
  Add(5);
  f_.OpenMap();
  EXPECT_TRUE(f_.P().anim().Running(kGlow, plat::Channel::Alpha));
  f_.H().Advance(1);  // the pulse holds at 1 from 1 s to 1.6 s
  EXPECT_NEAR(f_.Alpha(kGlow), 1, 0.05);
  f_.H().Advance(3);
  EXPECT_TRUE(f_.P().anim().Running(kGlow, plat::Channel::Alpha)) << "without end";

  // Opening the diary must both stop the endless pulse and put the glow at 0; a pulse merely
  // stopped could leave it lit at whatever alpha it had reached.
  f_.H().Click("spr_int_map_note_journal");
  f_.H().Advance(0.5);
  EXPECT_FALSE(f_.P().anim().Running(kGlow, plat::Channel::Alpha));
  EXPECT_EQ(f_.Alpha(kGlow), 0);
  EXPECT_EQ(Field("map_diary_notes_read"), 1);
  f_.H().Click("obj_int_map_impl_close");  // the diary
  f_.H().Advance(0.5);
  f_.CloseMap();

  // One page stored and one read, so there is nothing left to glow for.
  f_.OpenMap();
  EXPECT_FALSE(f_.P().anim().Running(kGlow, plat::Channel::Alpha));
  // A page added while the map is open glows from the next opening.
  Add(6);
  EXPECT_FALSE(f_.P().anim().Running(kGlow, plat::Channel::Alpha));
  f_.CloseMap();
  f_.OpenMap();
  EXPECT_TRUE(f_.P().anim().Running(kGlow, plat::Channel::Alpha));
}

// The same button is clicked twice and acts on whatever is on top: the first click closes the
// diary and leaves the map open, the second closes the map.
TEST_F(Diary, TheControlsCloseTheDiaryFirstThenTheMap) {
  Pages(2, 1);
  OpenDiary();
  EXPECT_TRUE(f_.S().InputOn("spr_int_map_diary_back"));
  f_.H().Click("obj_int_map_impl_btn_back");
  f_.H().Advance(0.5);
  EXPECT_FALSE(f_.S().InputOn("spr_int_map_diary_back"));
  EXPECT_EQ(f_.Alpha("spr_int_map_diary_back"), 0);
  EXPECT_TRUE(f_.MapOpen());
  f_.H().Click("obj_int_map_impl_btn_back");
  f_.H().Advance(0.5);
  EXPECT_FALSE(f_.MapOpen());
}

// The phone's back button closes the map itself, past the diary.
TEST_F(Diary, AMapClosedUnderTheOpenDiaryOpensWithIt) {
  Pages(2, 1);
  OpenDiary();
  // Calling Close on int_map skips the step that would close the diary first, so the diary's open
  // state outlives the map and the next opening shows it at full alpha. The close button must then
  // still take the diary alone.
  f_.Run([&] { f_.P().modules().Call("int_map", "Close"); });
  f_.H().Advance(0.5);
  ASSERT_FALSE(f_.MapOpen());
  f_.OpenMap();
  EXPECT_TRUE(f_.Map().DiaryOpen());
  EXPECT_EQ(f_.Alpha("spr_int_map_diary_back"), 1);
  f_.H().Click("obj_int_map_impl_close");
  f_.H().Advance(0.5);
  EXPECT_FALSE(f_.Map().DiaryOpen());
  EXPECT_TRUE(f_.MapOpen());
}

TEST_F(Diary, TheGlobalTaskOnTheMap) {
  f_.OpenMap();
  EXPECT_EQ(f_.S().GetText("txt_int_map_global_task_txt"), "");
  f_.H().Enter("spr_int_map_clock");
  f_.H().Advance(0.5);
  EXPECT_EQ(f_.S().Get("spr_int_map_clock", plat::Prop::ScaleX), 1) << "no task: the clock does not react";
  EXPECT_EQ(f_.Alpha("spr_int_map_clock_glow"), 0);
  f_.H().Leave("spr_int_map_clock");
  f_.CloseMap();

  // Set while the map is closed, so the next opening has to pick it up. Task 3 gives
  // str_global_task_3 both on the map and in the popup, and now the clock grows to 1.1 and glows
  // under the pointer.
  G()["global_task_first"] = 3;
  f_.OpenMap();
  EXPECT_EQ(f_.S().GetText("txt_int_map_global_task_txt"), "str_global_task_3");
  f_.H().Enter("spr_int_map_clock");
  f_.H().Advance(0.5);
  EXPECT_NEAR(f_.S().Get("spr_int_map_clock", plat::Prop::ScaleX), 1.1, 1e-9);
  EXPECT_NEAR(f_.Alpha("spr_int_map_clock_glow"), 1, 1e-9);
  EXPECT_EQ(f_.S().GetText("txt_int_popup"), "str_global_task_3");
  f_.H().Leave("spr_int_map_clock");
  f_.H().Advance(0.5);
  EXPECT_NEAR(f_.S().Get("spr_int_map_clock", plat::Prop::ScaleX), 1, 1e-9);
  EXPECT_NEAR(f_.Alpha("spr_int_map_clock_glow"), 0, 1e-9);
}

}  // namespace
