// The clues panel in the test chapter: clues handed out and laid out (a
// long text wrapping), shown with their fade, solved with theirs, the
// bar's button opening and closing the panel, and the quiet rebuild of a
// chapter load.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/interface/int_clues_panel.h"
#include "game/interface/interface_impl.h"
#include "game/testchapter/testchapter.h"
#include "game/menu_stub/menu_stub.h"
#include "platform/sound.h"

namespace {

using game::int_clues_panel;
using plat::Value;

// The sheet carries the panel's slide: Y 558 is fully in and 1015 fully out, and Y() reads its
// place.
constexpr const char* kSheet = "spr_int_clues_panel";
// CluesPanelAdd does not create this button; SetUp makes it by hand before the panel is added.
constexpr const char* kButton = "obj_int_inventory_btn_clues";
constexpr double kEps = 1e-6;

class Clues : public ::testing::Test {
 protected:
  // The recorder module, the strings and the button are put in place before CluesPanelAdd. The log
  // is cleared last, so AfterCalls counts only what the test itself triggers.
  void SetUp() override {
    f_.Run([&] { f_.H().Start("testchapter"); });
    f_.H().Advance(2);
    menu_stub::LoadRecorder(P(), "assets/test/probe", "probe", {"after"});
    plat::Strings& st = P().strings();
    st.Set("str_int_clues_panel_head", "Clues");
    st.Set("str_int_clues_panel_text_1", "The key");
    st.Set("str_int_clues_panel_text_2", "A letter under the loose floorboard");  // wraps at 110
    st.Set("str_int_clues_panel_text_3", "The clock");
    st.Set("str_int_clues_panel_text_4", "Ink");
    S().Create(kButton, plat::Kind::Object, "layer_interface");
    // Invisible and without input, so that a test can see the button fade in and take input.
    S().Set(kButton, plat::Prop::Alpha, 0);
    S().SetInput(kButton, false);
    f_.Run([&] { Impl().CluesPanelAdd(); });
    ASSERT_NE(W(), nullptr);
    testchapter::Log().clear();
  }

  plat::Platform& P() { return f_.P(); }
  plat::Scene& S() { return P().scene(); }
  Value& G() { return P().profile_global(); }
  // Looked up anew on each call. SetUp's assertion on null is what lets the tests dereference it
  // without a check.
  int_clues_panel* W() { return P().modules().Get<int_clues_panel>("int_clues_panel"); }
  game::interface_impl& Impl() { return *P().modules().Get<game::interface_impl>("interface_impl"); }
  void Advance(double s) { f_.H().Advance(s); }
  double Y() { return S().Get(kSheet, plat::Prop::Y); }
  double Alpha(const std::string& o) { return S().Get(o, plat::Prop::Alpha); }
  // args is the list of the operation's arguments, so an argument that is itself a list needs a
  // second array around it: the single argument {2} is passed as array({array({2})}).
  void Do(const char* op, Value args = Value::array()) {
    f_.Run([&] { P().modules().Call("interface_impl", op, args); });
  }
  void HandOut() { Do("AddNewClues", Value::array({Value::array({1, 2, 3, 4})})); }
  // Counts runs of the action "probe:after", which the recorder logs as "probe.after". Tests
  // compare with an exact number, so an action that runs twice fails as well as one that never
  // runs.
  int AfterCalls() {
    int n = 0;
    for (const std::string& l : testchapter::Log()) n += l == "probe.after";
    return n;
  }
  // Looks at the sounds playing at this moment, not at a history, so ask right after the action
  // and before time is advanced.
  bool Heard(const std::string& path) {
    for (const plat::SoundInfo* s : P().sound().Playing())
      if (s->path == path) return true;
    return false;
  }

  testchapter::Fixture f_;
};

TEST_F(Clues, NewCluesJoinTheListOnceAndAreLaidOutByTheirDrawnHeight) {
  // Two of the four clues are already in the profile, so the hand-out mixes known and new ones:
  // the list must grow to four while the pull takes only 3 and 4.
  G()["clues"] = Value::array({1, 2});
  HandOut();
  EXPECT_EQ(G()["clues"], Value::array({1, 2, 3, 4}));
  EXPECT_EQ(W()->clues_pull, (std::vector<int>{3, 4}));
  // b is the lower edge of what has been laid out so far, beginning with the head. With a head 31
  // high it starts at -233 + 15 = -218, which puts the first line at -206.
  double b = -233 + std::floor(S().DrawnSize("txt_int_clues_panel_head").y / 2);
  for (int c = 1; c <= 4; ++c) {
    SCOPED_TRACE(c);
    const std::string text = int_clues_panel::Text(c);
    EXPECT_EQ(S().ParentName(int_clues_panel::Line(c)), "obj_int_clues_panel");
    EXPECT_EQ(S().GetText(int_clues_panel::Number(c)), std::to_string(c));
    EXPECT_EQ(Alpha(text), 0) << "unsolved";
    EXPECT_FALSE(S().InputOn(text));
    // The icon is a child of the text, so its x below counts from the text and not from the line.
    EXPECT_EQ(S().ParentName(int_clues_panel::Icon(c)), text);
    EXPECT_EQ(S().GetResource(int_clues_panel::Icon(c)), "assets/interface/resources/clues_panel/icon_" + std::to_string(c));
    EXPECT_NEAR(S().Get(int_clues_panel::Line(c), plat::Prop::X), -276, kEps);
    EXPECT_NEAR(S().Get(int_clues_panel::Line(c), plat::Prop::Y), b + 12, kEps);
    const plat::Point size = S().DrawnSize(text);
    EXPECT_NEAR(S().Get(int_clues_panel::Icon(c), plat::Prop::X), size.x + 25, kEps);
    b += size.y + 12;
    // The number starts at the line's origin with its outline, the text after it without one.
    const std::string number = int_clues_panel::Number(c);
    EXPECT_EQ(S().Get(number, plat::Prop::Outline), 1);
    EXPECT_EQ(S().Get(text, plat::Prop::Outline), 0);
    const auto number_box = S().FieldRect(number), text_box = S().FieldRect(text);
    // Both boxes are optional; the check stops the test before an empty one is dereferenced.
    ASSERT_TRUE(number_box && text_box);
    EXPECT_NEAR(number_box->x, S().ToField(int_clues_panel::Line(c)).x, kEps);
    EXPECT_GT(text_box->x, number_box->x + number_box->w) << "the text does not overlap its number";
  }
  // Proves that the long text really takes more height than a one-line text. Without that, a
  // layout with a fixed step could pass the loop above.
  EXPECT_GT(S().DrawnSize(int_clues_panel::Text(2)).y, S().DrawnSize(int_clues_panel::Text(1)).y) << "wrapped";

  HandOut();
  EXPECT_EQ(G()["clues"], Value::array({1, 2, 3, 4})) << "a clue given twice is stored once";
  // The pull holds only what the latest hand-out added. It is replaced and not appended to, so 3
  // and 4 from the first call are gone.
  EXPECT_TRUE(W()->clues_pull.empty());
}

TEST_F(Clues, WithoutTheProfilesListsNothingChanges) {
  // With the lists missing from the profile, both operations must leave them missing and build no
  // line, and must not create them on the way.
  G().erase("clues");
  G().erase("clues_found");
  HandOut();
  Do("SetCompleteClues", Value::array({Value::array({1})}));
  EXPECT_FALSE(G().contains("clues"));
  EXPECT_FALSE(G().contains("clues_found"));
  EXPECT_FALSE(S().Exists(int_clues_panel::Line(1)));
}

TEST_F(Clues, NewCluesSlideThePanelInAndFadeInOnceItStands) {
  HandOut();
  Do("ShowNewClues", Value::array({"probe:after"}));
  EXPECT_TRUE(Heard("assets/levels/common/audio/aud_clk_paper"));
  // The sheet is opaque from the first moment; only its place is animated on the way in.
  EXPECT_EQ(Alpha(kSheet), 1);
  // Just short of the end of the slide. The lines start to fade only after the sheet has arrived,
  // which the next step of 0.1 s brings about.
  Advance(0.55);
  EXPECT_EQ(Alpha(int_clues_panel::Line(1)), 0) << "waits for the panel";
  Advance(0.1);
  EXPECT_NEAR(Y(), 558, kEps);
  Advance(0.5);
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(Alpha(int_clues_panel::Line(c)), 1);
  // 0.55 + 0.1 + 0.5 + 1.75 = 2.9 s since the call, just before the stay of 3 s ends.
  Advance(1.75);
  EXPECT_EQ(AfterCalls(), 0);
  EXPECT_NEAR(Y(), 558, kEps) << "3 s from the start of the slide";
  // 3.65 s since the call: the stay is over and the slide out has finished too, and only then is
  // the action run.
  Advance(0.75);
  EXPECT_NEAR(Y(), 1015, kEps);
  EXPECT_EQ(Alpha(kSheet), 0);
  EXPECT_EQ(AfterCalls(), 1) << "after the slide away";
}

// No clue has been handed out here, so the pull is empty. The action runs inside the call itself,
// with no time advanced, and the sheet never leaves its place outside.
TEST_F(Clues, NothingNewRunsTheActionAtOnce) {
  Do("ShowNewClues", Value::array({"probe:after"}));
  EXPECT_EQ(AfterCalls(), 1);
  EXPECT_FALSE(W()->shown);
  EXPECT_NEAR(Y(), 1015, kEps);
}

TEST_F(Clues, ASolvedClueFadesInAtOnceWhileThePanelIsIn) {
  HandOut();
  Do("ShowNewClues");
  // The slide and the fade of the lines are over, but the panel's first stay of 3 s is not.
  Advance(2.0);
  Do("SetCompleteClues", Value::array({Value::array({2})}));
  EXPECT_EQ(G()["clues_found"], Value::array({2}));
  // SetCompleteClues only stores the clue and fills the pull; this call shows it. The text is
  // still at 0 straight after, since the fade needs time.
  Do("CompleteClues", Value::array({Value::array({2}), "probe:after"}));
  EXPECT_EQ(Alpha(int_clues_panel::Text(2)), 0);
  Advance(0.32);
  EXPECT_EQ(Alpha(int_clues_panel::Text(2)), 1);
  EXPECT_EQ(Alpha(int_clues_panel::Icon(2)), 1);
  // 2.92 s after the solve and 4.92 s after the panel was called. The first stay would have ended
  // at 3 s, so the solve must have started the count again.
  Advance(2.6);
  EXPECT_NEAR(Y(), 558, kEps) << "in for 3 s from the solve";
  Advance(0.7);
  EXPECT_NEAR(Y(), 1015, kEps);
  EXPECT_EQ(AfterCalls(), 1);

  Do("SetCompleteClues", Value::array({Value::array({2, 3})}));
  EXPECT_EQ(G()["clues_found"], Value::array({2, 3}));
  // Clue 2 was solved before, so of the two given only 3 is new and goes into the pull.
  EXPECT_EQ(W()->clues_pull, (std::vector<int>{3}));
  Do("SetCompleteClues", Value::array({Value::array({2})}));
  EXPECT_EQ(G()["clues_found"], Value::array({2, 3})) << "solved once";
  EXPECT_EQ(Alpha(int_clues_panel::Text(2)), 1);
}

// Sliding in a press is ignored; in and still it closes; sliding out it
// comes back from where it stands.
TEST_F(Clues, TheButtonOpensAndClosesThePanel) {
  HandOut();
  Do("ShowCluesPanel");
  // Half a second or so before arrival would be too vague: 0.3 s is well inside the slide, which
  // takes more than 0.55 s, so the next press meets a moving panel.
  Advance(0.3);
  Do("ShowCluesPanel");
  EXPECT_TRUE(W()->moving && W()->shown);
  Advance(0.35);
  EXPECT_NEAR(Y(), 558, kEps);
  Do("ShowCluesPanel");
  // shown changes at the press, before the sheet has moved; it tells where the panel is heading
  // and not where it stands.
  EXPECT_FALSE(W()->shown);
  Advance(0.3);
  const double part_way = Y();
  EXPECT_GT(part_way, 558);
  EXPECT_LT(part_way, 1015);
  Do("ShowCluesPanel");
  EXPECT_TRUE(W()->shown);
  Advance(0.02);
  // A slide that began again from 1015 would stand below part_way after 0.02 s, so this tells the
  // two apart.
  EXPECT_LT(Y(), part_way) << "back in from where it stood";
  Advance(0.6);
  EXPECT_NEAR(Y(), 558, kEps);
  // 3.62 s after the last press, enough for the stay of 3 s and the slide out.
  Advance(3);
  EXPECT_NEAR(Y(), 1015, kEps) << "3 s from the last opening";
}

// A chapter load runs the done steps' subscribers again: lines, numbers and
// solved texts come back without any slide.
TEST_F(Clues, TheRebuildOfAChapterLoadIsQuiet) {
  HandOut();
  Do("SetCompleteClues", Value::array({Value::array({1, 4})}));
  // Takes the place of ShowNewClues and CompleteClues: lines and solved texts are at full alpha as
  // soon as the call returns, which is why nothing is advanced before the checks.
  Do("CluesPanelActivate", Value::array({"probe:after"}));
  EXPECT_NEAR(Y(), 1015, kEps);
  EXPECT_FALSE(W()->shown);
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(Alpha(int_clues_panel::Line(c)), 1);
  EXPECT_EQ(Alpha(int_clues_panel::Text(1)), 1);
  EXPECT_EQ(Alpha(int_clues_panel::Text(2)), 0);
  EXPECT_EQ(Alpha(int_clues_panel::Text(4)), 1);
  Advance(0.25);
  // Half way after 0.25 s, so the button's fade takes 0.5 s. Its input comes on only once the fade
  // is through.
  EXPECT_NEAR(Alpha(kButton), 0.5, 0.02);
  EXPECT_FALSE(S().InputOn(kButton));
  Advance(0.3);
  EXPECT_EQ(Alpha(kButton), 1);
  EXPECT_TRUE(S().InputOn(kButton));
  EXPECT_EQ(AfterCalls(), 1);
}

}  // namespace
