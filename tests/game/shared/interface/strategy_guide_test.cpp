// The strategy guide in the test chapter with a small guide document of its
// own (guide_book_en.xml beside this file, in place of the game's: contents
// of four entries, the last of which names no chapter; six pages in three
// chapters): opening at the
// saved page, the contents, paging, bulleted texts, pictures and their
// enlarged view, the back button, and guide documents that are missing,
// malformed or hold more than the book does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/shared/hubs.h"
#include "game/shared/interface/int_strategy_guide.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"
#include "platform/guide.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Guide = game::int_strategy_guide;

// The tests put a small guide document into the assets, start the chapter with the window and
// guide widgets, open the book through the interface module and press its controls, then compare
// page numbers, texts, input and the profile. Page numbers run -1 for the contents, 0 for the
// empty page and 1 upwards for the document's pages; the number printed is one higher, and the
// contents print none. Opening, closing and page changes are fades, so the helpers wait for their
// end, while tests of the moments in between press through the harness and advance in small steps.
// A test with its own document writes it before calling `Boot` again.
constexpr double kFrame = 1.0 / 60;
// The path is relative to the harness's asset folder, as `WriteAssetText` takes it.
constexpr std::string_view kDocument = "interface/guide/guide_en.xml";

class StrategyGuide : public ::testing::Test {
 protected:
  explicit StrategyGuide(plat::Device device = {}) : f_(Make(device)) {}

  // Static because it is called to build `f_`, before the fixture itself is complete.
  static testchapter::Options Make(const plat::Device& device) {
    testchapter::Options o;
    o.device = device;
    return o;
  }

  void SetUp() override {
    // The document has to be in place before the shell starts and the book is opened.
    H().WriteAssetText(kDocument, ReadBook());
    Boot();
  }
  // A file that cannot be opened gives an empty string here, so a wrong source folder shows up
  // only in the tests' later checks.
  static std::string ReadBook() {
    std::ifstream in(std::filesystem::path(HOA_SOURCE_DIR) / "tests/game/shared/interface/guide_book_en.xml");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  // A start of the shell; by default the first, else through a level switch,
  // which saves the profile as a player's would.
  void Boot(bool level_switch = false) {
    if (level_switch)
      f_.Run([&] { f_.P().LevelSwitch("common.Start('testchapter');"); });
    else
      H().Start("testchapter");
    H().Advance(1);
    f_.Run([&] {
      M().WidgetAdd(game::InterfaceWidget_Window);
      M().WidgetAdd(game::InterfaceWidget_StrategyGuide);
    });
    // A fatal check leaves only this function. In `SetUp` that also skips the test's body, but a
    // test that calls `Boot` itself goes on.
    ASSERT_NE(G(), nullptr);
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  Guide* G() { return f_.P().modules().Get<Guide>("int_strategy_guide"); }
  game::int_window* Stack() { return f_.P().modules().Get<game::int_window>("int_window"); }

  // Opens through the facade and waits for the book's fade-in.
  void Open(std::optional<int> page = std::nullopt) {
    f_.Run([&] { M().StrategyGuideShow(page); });
    // The fade takes 0.6 seconds; the extra frame makes sure that its end has been handled.
    H().Advance(0.6 + kFrame);
  }
  void Close() {
    f_.Run([&] { G()->Hide(); });
    H().Advance(0.6 + kFrame);
  }
  // Presses a control of the book and waits for the page change to end.
  void Press(std::string_view object) {
    ASSERT_TRUE(H().Press(object)) << object;
    // A page change is 0.2 seconds of fading out and 0.2 of fading in, plus a frame for the end.
    H().Advance(0.4 + kFrame);
  }
  // Asks the window module what is shown, as the back button does. The answer is true when the
  // call closed something, a picture or the guide, and false when it left everything as it was.
  bool Back() {
    plat::Value r;
    f_.Run([&] { f_.P().modules().Call("int_window", "GetIntShown", plat::Value::array(), &r); });
    return plat::Flag(r);
  }
  // The fallback of -99 is no page number, so a profile without the entry can't be taken for the
  // contents (-1) or the empty page (0).
  int Saved() { return static_cast<int>(plat::Num(plat::Member(H().Profile(), "strategy_guide_page"), -99)); }
  std::string Title() { return H().Text(Guide::kTitle); }
  std::string Count() { return H().Text(Guide::kCount); }
  // Full alpha is part of the test because a page is already active and visible while it is still
  // fading in.
  bool Shows(std::string_view page_object) {
    return S().Active(page_object) && S().Visible(page_object) && S().Get(page_object, plat::Prop::Alpha) == 1;
  }
  bool TakesInput(std::string_view o) { return f_.P().input().TakesInput(o); }
  // The page objects on screen.
  std::vector<std::string> OnScreen() {
    // Alpha is not looked at, so a page in the middle of a fade counts as on screen. The names
    // come out in the fixed order contents, page, empty page.
    std::vector<std::string> out;
    for (std::string_view o : {Guide::kToc, Guide::kPage, Guide::kEmpty})
      if (S().Active(o) && S().Visible(o)) out.emplace_back(o);
    return out;
  }

  testchapter::Fixture f_;
};

TEST_F(StrategyGuide, ANewProfileOpensAtTheContentsWithoutANumber) {
  // Nothing saved is the precondition; a saved number would decide the page instead.
  ASSERT_TRUE(plat::Member(H().Profile(), "strategy_guide_page").is_null());
  EXPECT_TRUE(S().ParentName("int_strategy_guide").empty()) << "hung under the interface only while open";

  f_.Run([&] { M().StrategyGuideShow(); });
  EXPECT_TRUE(G()->isActive());
  EXPECT_EQ(S().ParentName("int_strategy_guide"), M().originhub);
  EXPECT_EQ(M().GetIntShown(), "int_strategy_guide");
  EXPECT_FALSE(TakesInput(Guide::kImplRoot)) << "the book takes no clicks while it fades in";
  H().Advance(0.6 + kFrame);
  EXPECT_TRUE(TakesInput(Guide::kImplRoot));

  EXPECT_THAT(OnScreen(), ElementsAre(std::string(Guide::kToc)));
  EXPECT_EQ(Title(), "Contents");
  EXPECT_EQ(Count(), "");
  // Opening alone already writes the page to the profile, here the contents.
  EXPECT_EQ(Saved(), -1);
  EXPECT_EQ(H().Text("txt_int_strategy_guide_toc_chapter_1"), "Chapter 1: The Study");
  EXPECT_EQ(H().Text("txt_int_strategy_guide_toc_chapter_4"), "Bonus Chapter");
  // The document has four entries; a slot without one is given an empty text.
  EXPECT_EQ(H().Text("txt_int_strategy_guide_toc_chapter_5"), "");
  EXPECT_TRUE(TakesInput("obj_int_strategy_guide_toc_chapter_1"));
}

TEST_F(StrategyGuide, ContentsEntriesLeadToTheFirstPageOfTheirChapterOrToTheEmptyPage) {
  struct Case {
    int entry;
    int page;
    std::string title, count;
    std::string_view object;
  };
  // An entry leads to the first page of the chapter with its title. The first chapter holds pages
  // 1 to 3, so entry 2 leads to page 4, printed as "5".
  const std::vector<Case> cases = {
      {1, 1, "Chapter 1: The Study", "2", Guide::kPage},
      {2, 4, "Chapter 2: The Forest", "5", Guide::kPage},
      {3, 6, "Chapter 3: The Town", "7", Guide::kPage},
      {4, 0, "", "1", Guide::kEmpty},  // no chapter of that title
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // Each round starts from the contents. In the first round the book is there already, and the
    // press must leave it there.
    Press("btn_int_strategy_guide_button_toc");
    ASSERT_THAT(OnScreen(), ElementsAre(std::string(Guide::kToc)));
    Press(Guide::TocSlotName(c.entry));
    EXPECT_EQ(G()->CurrentPage(), c.page);
    EXPECT_THAT(OnScreen(), ElementsAre(std::string(c.object)));
    EXPECT_EQ(Title(), c.title);
    EXPECT_EQ(Count(), c.count);
    EXPECT_EQ(Saved(), c.page);
  }
}

TEST_F(StrategyGuide, AContentsEntryIsClickableOverItsTextAsDrawn) {
  Open();
  const std::string text = "txt_int_strategy_guide_toc_chapter_2";
  const auto rect = S().GetInputRect(Guide::TocSlotName(2));
  ASSERT_TRUE(rect.has_value());
  const plat::Point size = S().DrawnSize(text);
  EXPECT_GT(size.x, 0);
  // The input area is centred on the text and as large as it is drawn, so it runs from minus half
  // the size to plus half.
  EXPECT_EQ(*rect, (plat::Rect{-size.x / 2, -size.y / 2, size.x, size.y}));
  // A click by point at the text's right end still hits the entry.
  const plat::Point end = S().ToField(text, {size.x / 2 - 1, 0});
  // The point lies one unit inside the text's right end, and the hit test also shows that nothing
  // else covers the entry there.
  EXPECT_EQ(f_.P().input().HitTest(end), Guide::TocSlotName(2));
}

TEST_F(StrategyGuide, NextAndPreviousWrapThroughTheContents) {
  Open();
  struct Step {
    std::string_view button;
    int page;
    std::string count;
  };
  const std::string next = "btn_int_strategy_guide_button_next";
  const std::string prev = "btn_int_strategy_guide_button_prev";
  // Each step starts from the page where the one before ended. The ring is contents, 1 to 6,
  // contents; the empty page 0 is never reached by paging here.
  const std::vector<Step> steps = {
      {next, 1, "2"}, {next, 2, "3"}, {prev, 1, "2"},
      {prev, -1, ""},                  // Previous on page 1: the contents
      {prev, 6, "7"},                  // Previous on the contents: the last page
      {next, -1, ""},                  // Next on the last page: the contents
      {next, 1, "2"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.button) + " to " + std::to_string(s.page));
    Press(s.button);
    EXPECT_EQ(G()->CurrentPage(), s.page);
    EXPECT_EQ(Count(), s.count);
  }
  // From the empty page both lead to the contents.
  for (const std::string& b : {next, prev}) {
    SCOPED_TRACE(b);
    Press("btn_int_strategy_guide_button_toc");
    // The fourth entry names no chapter, which is the way to the empty page in this document.
    Press(Guide::TocSlotName(4));
    ASSERT_EQ(G()->CurrentPage(), 0);
    Press(b);
    EXPECT_EQ(G()->CurrentPage(), -1);
    EXPECT_THAT(OnScreen(), ElementsAre(std::string(Guide::kToc)));
  }
}

TEST_F(StrategyGuide, APageChangeFadesTheOldPageOutWithoutInputThenTheNewOneIn) {
  Open();
  ASSERT_TRUE(TakesInput(Guide::kToc));
  // Pressed through the harness, since the fixture's own `Press` would wait until the whole change
  // is over.
  ASSERT_TRUE(H().Press("btn_int_strategy_guide_button_next"));
  EXPECT_FALSE(TakesInput(Guide::kToc)) << "the old page loses input at once";
  H().Advance(0.1);
  EXPECT_GT(S().Get(Guide::kToc, plat::Prop::Alpha), 0);
  EXPECT_LT(S().Get(Guide::kToc, plat::Prop::Alpha), 1);
  EXPECT_EQ(Count(), "") << "the new page is laid out only once the old one has gone";
  // Just past 0.2 seconds: the old page has gone, and the new one is laid out but still fading in,
  // so it has no input yet.
  H().Advance(0.1 + kFrame);
  EXPECT_THAT(OnScreen(), ElementsAre(std::string(Guide::kPage)));
  EXPECT_EQ(Count(), "2");
  EXPECT_FALSE(TakesInput(Guide::kPage));
  H().Advance(0.2);
  EXPECT_TRUE(Shows(Guide::kPage));
  EXPECT_TRUE(TakesInput(Guide::kPage));

  // Two clicks within one change: the second page wins, no page in between.
  ASSERT_TRUE(H().Press("btn_int_strategy_guide_button_next"));
  H().Advance(0.1);
  // The second click counts on from the page already asked for: from page 1 the first click asks
  // for 2 and this one for 3, although page 1 is still fading out.
  ASSERT_TRUE(H().Press("btn_int_strategy_guide_button_next"));
  H().Advance(0.6);
  EXPECT_EQ(G()->CurrentPage(), 3);
  EXPECT_EQ(Count(), "4");
  EXPECT_TRUE(Shows(Guide::kPage));
}

TEST_F(StrategyGuide, ThePageLastShownIsWhereTheGuideOpensAgain) {
  Open();
  Press("btn_int_strategy_guide_button_next");
  Press("btn_int_strategy_guide_button_next");
  Press("btn_int_strategy_guide_button_next");
  ASSERT_EQ(Count(), "4");
  ASSERT_TRUE(H().Press("btn_int_strategy_guide_button_close"));
  // The guide counts as closed at once, while its root stays under the interface until the fade
  // has ended.
  EXPECT_FALSE(G()->isActive());
  H().Advance(0.6 + kFrame);
  EXPECT_TRUE(S().ParentName("int_strategy_guide").empty());
  EXPECT_THAT(M().IntShownList(), IsEmpty());
  EXPECT_EQ(Saved(), 3);

  // Without an argument the book opens at the page in the profile, here 3.
  Open();
  EXPECT_EQ(G()->CurrentPage(), 3);
  EXPECT_THAT(OnScreen(), ElementsAre(std::string(Guide::kPage))) << "no page of the last opening is left on screen";
  EXPECT_EQ(Title(), "Chapter 1: The Study");
  EXPECT_EQ(Count(), "4");
  Close();

  // A level switch starts the shell anew: the document is read again, and
  // the saved page still decides.
  Boot(true);
  Open();
  EXPECT_EQ(G()->CurrentPage(), 3);
  EXPECT_EQ(Count(), "4");
  Close();
  // A page given by the caller comes before the saved one.
  Open(5);
  EXPECT_EQ(Count(), "6");
}

TEST_F(StrategyGuide, ClosingWithoutWaitingLeavesNoClickableContentsBehind) {
  Open();
  f_.Run([&] { G()->Hide(); });
  EXPECT_FALSE(TakesInput(Guide::kImplRoot)) << "the book loses input as it starts to close";
  // Opened again before any time has passed, so the closing fade is still pending and must not
  // finish over the new opening.
  Open(2);
  EXPECT_THAT(OnScreen(), ElementsAre(std::string(Guide::kPage)));
  // The contents of the first opening were never faded out by a page change; their entries must
  // still have lost their input.
  EXPECT_FALSE(TakesInput(Guide::TocSlotName(1)));
  // The guide is listed once: the second opening adds no double, and the broken-off close does not
  // take it away.
  EXPECT_THAT(M().IntShownList(), ElementsAre("int_strategy_guide"));
}

TEST_F(StrategyGuide, APageShowsItsItemsAsBulletedLines) {
  Open(3);
  const std::string text = H().Text(Guide::kPageText);
  EXPECT_EQ(text,
            "- Use the letter opener on the sealed envelope.\n- Read the letter.\n- Go through the door to the hall.");
  EXPECT_EQ(S().Get(Guide::kPageText, plat::Prop::WidthLimit), 400);
  // The offset is half the height as drawn, so it has to follow the length of the text.
  EXPECT_DOUBLE_EQ(S().Get(Guide::kPageText, plat::Prop::OffsetY), S().DrawnSize(Guide::kPageText).y / 2);
}

TEST_F(StrategyGuide, APageShowsItsPicturesFromTheScreensFolderAndHidesTheOtherSlots) {
  Open(3);
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    // Page 3 has two pictures. Each other slot must be inactive, invisible and without input, or
    // it could still be clicked.
    const bool used = i <= 2;
    EXPECT_EQ(S().Active(Guide::SlotName(i)), used);
    EXPECT_EQ(S().Visible(Guide::SlotName(i)), used);
    EXPECT_EQ(TakesInput(Guide::SlotName(i)), used);
  }
  EXPECT_EQ(S().GetResource(Guide::SlotSprite(1)), "assets/interface/guide/screens/study_envelope");
  EXPECT_EQ(G()->SlotImage(2), "assets/interface/guide/screens/study_letter");
  EXPECT_EQ(G()->SlotImage(3), "");

  // Two steps back, from page 3 to page 1, which has no pictures: the slots used before must be
  // cleared again.
  Press("btn_int_strategy_guide_button_prev");
  Press("btn_int_strategy_guide_button_prev");
  ASSERT_EQ(G()->CurrentPage(), 1);
  for (int i = 1; i <= 6; ++i) EXPECT_FALSE(S().Visible(Guide::SlotName(i))) << i;
}

TEST_F(StrategyGuide, APictureOpensEnlargedFromItsPlaceAndFliesBackThere) {
  Open(2);
  // Read before the click, as the place where the picture's flight starts and ends.
  const plat::Point slot = S().ToField(Guide::SlotName(1));
  ASSERT_TRUE(H().Press(Guide::SlotName(1)));
  EXPECT_THAT(Stack()->Stack(), ElementsAre(std::string(Guide::kImageWindow)));
  EXPECT_EQ(S().GetResource(Guide::kImageSprite), "assets/interface/guide/screens/study_desk");
  // No time has passed since the click, so this is the start of the flight.
  EXPECT_EQ(S().GetPos(Guide::kImageWindow), slot);
  H().Advance(0.3 + kFrame);
  // The middle of the 1024 by 768 field.
  EXPECT_EQ(S().GetPos(Guide::kImageWindow), (plat::Point{512, 384}));
  const std::string_view on_top = Stack()->kBackdrop;
  EXPECT_EQ(f_.P().input().HitTest({60, 100}), on_top) << "the backdrop covers the book";

  ASSERT_TRUE(H().Press(Guide::kImageWindow));
  // The window leaves the stack as soon as it is pressed; the flight back still takes 0.3 seconds.
  EXPECT_THAT(Stack()->Stack(), IsEmpty());
  H().Advance(0.3 + kFrame);
  EXPECT_EQ(S().GetPos(Guide::kImageWindow), slot);
  EXPECT_TRUE(S().ParentName(Guide::kImageWindow).empty());
  // With the backdrop gone, the picture's slot can be clicked again.
  EXPECT_EQ(f_.P().input().HitTest(slot), Guide::SlotName(1));
  EXPECT_TRUE(G()->isActive());
}

TEST_F(StrategyGuide, TheBackButtonClosesThePictureFirstThenTheGuide) {
  Open(2);
  ASSERT_TRUE(H().Press(Guide::SlotName(1)));
  H().Advance(0.3 + kFrame);
  EXPECT_TRUE(Back());
  EXPECT_THAT(Stack()->Stack(), IsEmpty());
  EXPECT_TRUE(G()->isActive());
  H().Advance(0.3 + kFrame);
  // No picture is open any more, so the same call now reaches the guide.
  EXPECT_TRUE(Back());
  EXPECT_FALSE(G()->isActive());
  H().Advance(0.6 + kFrame);
  EXPECT_FALSE(Back());

  // In the menu chapter (no room list) the back button leaves the guide open.
  Open();
  // An empty room list is what marks the menu chapter here. Its effect shows in the next call,
  // which reports false and closes nothing.
  game::HubsOf(f_.P())->game.room_names.clear();
  EXPECT_FALSE(Back());
  EXPECT_TRUE(G()->isActive());
}

TEST_F(StrategyGuide, ASavedPageBeyondTheDocumentShowsNoPageAndNextLeadsToTheContents) {
  // Written to the profile directly, as after a change to a shorter document: this one has six
  // pages.
  H().Profile()["strategy_guide_page"] = 40;
  Open();
  // The number is kept as it is and not brought back into the range; no page object is shown for
  // it.
  EXPECT_EQ(G()->CurrentPage(), 40);
  EXPECT_THAT(OnScreen(), IsEmpty());
  EXPECT_TRUE(G()->isActive());
  Press("btn_int_strategy_guide_button_next");
  EXPECT_EQ(G()->CurrentPage(), -1);
  EXPECT_THAT(OnScreen(), ElementsAre(std::string(Guide::kToc)));
  EXPECT_EQ(Saved(), -1);
}

// --- the document as outside input ----------------------------------------------------------

TEST_F(StrategyGuide, AMissingOrMalformedDocumentGivesALogLineAndAnEmptyGuideThatStillOpens) {
  struct Case {
    std::string name;
    std::optional<std::string> xml;  // none: no file
    std::string log;
  };
  // The second text breaks off inside a closing tag; the third is well-formed XML with the wrong
  // root element.
  const std::vector<Case> cases = {
      {"missing", std::nullopt, "[guide] no guide document"},
      {"not XML", std::string("<guide><toc header=\"Contents\"><entry>Chapter 1</entry></toc"), "[guide] malformed"},
      {"no guide", std::string("<book><page/></book>"), "[guide] malformed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // `SetUp` or the round before left a document here. Removing a file that is not there is no
    // error.
    std::filesystem::remove(H().Assets() / kDocument);
    if (c.xml) H().WriteAssetText(kDocument, *c.xml);
    Boot();
    // Cleared between start and opening, so the line found below was written by the opening.
    f_.P().trace().Clear();
    Open();
    EXPECT_TRUE(H().TraceHas(c.log));
    EXPECT_TRUE(G()->isActive());
    EXPECT_THAT(OnScreen(), ElementsAre(std::string(Guide::kToc)));
    EXPECT_EQ(Title(), "");
    EXPECT_EQ(H().Text("txt_int_strategy_guide_toc_chapter_1"), "");
    EXPECT_THAT(G()->Pages(), IsEmpty());
    // Paging an empty guide goes nowhere harmful.
    Press("btn_int_strategy_guide_button_prev");
    // Previous on the contents goes to the last page, whose number is the count of pages; with
    // none that is 0, the empty page, printed as "1".
    EXPECT_EQ(G()->CurrentPage(), 0);
    EXPECT_EQ(Count(), "1");
    // The first Next leads from the empty page to the contents, the second from there to page 1,
    // which this document does not have. Next after that finds itself past the end and returns to
    // the contents.
    Press("btn_int_strategy_guide_button_next");
    Press("btn_int_strategy_guide_button_next");
    EXPECT_EQ(G()->CurrentPage(), 1);
    Press("btn_int_strategy_guide_button_next");
    EXPECT_EQ(G()->CurrentPage(), -1);
    Press("btn_int_strategy_guide_button_close");
    EXPECT_FALSE(G()->isActive());
  }
}

TEST_F(StrategyGuide, APageWithMorePicturesThanTheBookHoldsShowsTheFirstSix) {
  std::string images;
  for (int i = 1; i <= 8; ++i) images += "<image src=\"shot_" + std::to_string(i) + ".png\"/>";
  H().WriteAssetText(kDocument, "<guide><toc header=\"Contents\"><entry>One</entry></toc>"
                                "<chapter header=\"One\"><page><item>Many pictures.</item>" +
                                    images + "</page></chapter></guide>");
  Boot();
  f_.P().trace().Clear();
  Open(1);
  EXPECT_TRUE(H().TraceHas("has 8 pictures; a page shows 6"));
  ASSERT_EQ(G()->Pages().size(), 1u);
  // The list itself is cut to six when the document is taken in, not only the drawing of it.
  EXPECT_EQ(G()->Pages()[0].images.size(), 6u);
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(S().Visible(Guide::SlotName(i)));
    // The file ending is dropped: "shot_1.png" is looked up as "shot_1" in the screens folder.
    EXPECT_EQ(G()->SlotImage(i), "assets/interface/guide/screens/shot_" + std::to_string(i));
  }
  // The six-picture layout: the last one at the right of the bottom row.
  EXPECT_EQ(S().GetPos(Guide::SlotName(6)), (plat::Point{350, 160}));
  ASSERT_TRUE(H().Press(Guide::SlotName(6)));
  EXPECT_EQ(S().GetResource(Guide::kImageSprite), "assets/interface/guide/screens/shot_6");
}

// A picture's words stand under it on the page and under it enlarged; a
// page turned to one with fewer pictures leaves no words of the last.
TEST_F(StrategyGuide, APicturesWordsShowUnderItOnThePageAndEnlarged) {
  // The second page's picture has no words, so slot 1 has to be emptied when the page is turned.
  H().WriteAssetText(kDocument,
                     "<guide><toc header=\"Contents\"><entry>One</entry></toc><chapter header=\"One\">"
                     "<page><item>Two pictures.</item><image src=\"rm_hall.jpg\">the hall</image>"
                     "<image src=\"zz_desk.jpg\">the desk, its drawer open</image></page>"
                     "<page><item>One picture.</item><image src=\"zz_lock.jpg\"/></page></chapter></guide>");
  Boot();
  Open(1);
  EXPECT_EQ(H().Text(Guide::SlotText(1)), "the hall");
  EXPECT_EQ(H().Text(Guide::SlotText(2)), "the desk, its drawer open");
  ASSERT_TRUE(H().Press(Guide::SlotName(2)));
  // Well beyond the 0.3 seconds of the picture's flight.
  H().Advance(1);
  EXPECT_EQ(H().Text(Guide::kImageWords), "the desk, its drawer open");
  ASSERT_TRUE(H().Press(Guide::kImageWindow));
  H().Advance(1);
  Press("btn_int_strategy_guide_button_next");
  EXPECT_EQ(G()->CurrentPage(), 2);
  EXPECT_EQ(H().Text(Guide::SlotText(1)), "");
  EXPECT_FALSE(S().Visible(Guide::SlotName(2)));
}

TEST_F(StrategyGuide, ContentsBeyondTheBooksSlotsAreReportedAndTheRestStillLaidOut) {
  std::string toc, chapters;
  // Ten entries for a book with eight slots. Each chapter has a single page, so an entry's number
  // is also its page number.
  for (int i = 1; i <= 10; ++i) {
    const std::string name = "Section " + std::to_string(i);
    toc += "<entry>" + name + "</entry>";
    chapters += "<chapter header=\"" + name + "\"><page><item>Page of " + name + "</item></page></chapter>";
  }
  H().WriteAssetText(kDocument, "<guide><toc header=\"All sections\">" + toc + "</toc>" + chapters + "</guide>");
  Boot();
  f_.P().trace().Clear();
  Open();
  // Each entry without a slot gets its own line, and the eight before it keep their texts.
  EXPECT_TRUE(H().TraceHas("[ interface.ERROR ][ int_strategy_guide ] Object < obj_int_strategy_guide_toc_chapter_9 > missing!"));
  EXPECT_TRUE(H().TraceHas("Object < obj_int_strategy_guide_toc_chapter_10 > missing!"));
  EXPECT_EQ(H().Text("txt_int_strategy_guide_toc_chapter_8"), "Section 8");
  Press(Guide::TocSlotName(8));
  EXPECT_EQ(G()->CurrentPage(), 8);
  // The pages beyond the contents are still reached by paging.
  Press("btn_int_strategy_guide_button_next");
  Press("btn_int_strategy_guide_button_next");
  // Two steps on from page 8, through 9 to 10: only the contents are limited by the slots, not the
  // pages.
  EXPECT_EQ(G()->CurrentPage(), 10);
  EXPECT_EQ(H().Text(Guide::kPageText), "- Page of Section 10");
}

// --- the document's language --------------------------------------------------------------------

TEST(StrategyGuideLanguage, PhonesReadTheirLanguageWhenTheGuideHasItAndEnglishOtherwise) {
  // The game's guide comes in English only: here German and Japanese are
  // given, French and Russian are not.
  struct Case {
    std::string platform, language, file;
  };
  const std::vector<Case> cases = {
      {"pc", "de", "guide_en.xml"},       // off phones always English
      {"android", "de", "guide_de.xml"},  // one of the five
      {"ios", "ja", "guide_ja.xml"},
      {"android", "es", "guide_en.xml"},  // not one of them
      {"ios", "fr", "guide_en.xml"},      // one of them, but the guide has no French
      {"android", "ru", "guide_en.xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.platform + " " + c.language);
    testchapter::Options o;
    o.device.platform = c.platform;
    o.device.language = c.language;
    // Platform and language are fixed when the chapter is built, so each case needs a new one.
    testchapter::Fixture f(o);
    // Both documents are written in every case, so the file chosen depends on platform and
    // language alone. Their contents have no entries, unlike the English guide's, which the last
    // check relies on.
    for (std::string_view lang : {"de", "ja"})
      f.H().WriteAssetText("interface/guide/guide_" + std::string(lang) + ".xml",
                           "<guide><toc header=\"" + std::string(lang) + "\"/></guide>");
    f.H().Start("testchapter");
    f.H().Advance(1);
    auto& m = *f.P().modules().Get<game::interface>("interface");
    f.Run([&] {
      m.WidgetAdd(game::InterfaceWidget_StrategyGuide);
      m.StrategyGuideShow();
    });
    // Only the end of the path is of interest, so the folder in front of it is left open.
    EXPECT_THAT(f.P().guide().LastFile(), HasSubstr("interface/guide/" + c.file));
    // The file was not only chosen but also read without an error.
    EXPECT_TRUE(f.P().guide().LastOk());
    // A language without its document opens the English guide, not an empty one.
    if (c.file == "guide_en.xml") {
      EXPECT_FALSE(f.P().modules().Get<Guide>("int_strategy_guide")->Toc().empty());
    }
  }
}

}  // namespace
