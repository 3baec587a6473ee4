// The gameplay core's words in the test chapter: the character-dialog button
// bar, the wrong use with its 0.3 s caption lock, plain and dialog captions
// under the custom mode's text switch, and notes with their dimming back and
// their close, also when a second close comes while one runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/shared/interface/int_blackbartext.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"
#include "platform/cursors.h"
#include "platform/sound.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One frame's length in seconds. The timed checks stop one frame short of a move's end or run one
// past it: after 0.5 - kFrame the bar is still sliding, after kFrame more it has arrived.
constexpr double kFrame = 1.0 / 60;
const std::string kCaption = "txt_int_blackbartext";
const std::string kBar = "obj_character_dialog_buttons";
const std::string kSkip = "spr_character_dialog_skip";
const std::string kContinue = "spr_character_dialog_continue";
const std::string kContinueArea = "obj_character_dialog_continue";
const std::string kDialog = "obj_test_dialog_intro";
const std::string kNote = "spr_hall_note";
const std::string kBack = "spr_common_note_back";
const std::string kWrongSound = "assets/levels/common/audio/aud_wrong_apply";
const std::string kPaper = "assets/levels/common/audio/aud_clk_paper";

// The list is a static shared by both helper modules and every test in the process, so entries of
// an earlier test would still be in it; SetUp empties it as one of its last steps, and some tests
// empty it again midway.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// A room "rm_test" with a dialog's skip, and the diary's page adding.
class TestRoom : public plat::Module {
 public:
  // SetUp registers this module under "rm_test", the name OwnRelease puts in its handler. A click
  // on a note therefore runs clk_note here, which closes the note through the same hub the tests
  // call directly.
  explicit TestRoom(plat::Platform& p) : Module(p) {
    Bind("skip_dlg_intro", [] { Calls().push_back("skip_dlg_intro"); });
    // A note's own release handler: the click that shuts it.
    Bind("clk_note", [this] {
      Calls().push_back("clk_note");
      game::HubsOf(plat_)->cmn.HideNote();
    });
  }
};
class Diary : public plat::Module {
 public:
  explicit Diary(plat::Platform& p) : Module(p) {
    // The operation is handed its argument list, not the bare number, so adding page 3 is noted as
    // "page [3]".
    Op("AddDiarypage", [](const plat::Value& a) {
      Calls().push_back("page " + a.dump());
      return plat::Value();
    });
  }
};

class Captions : public ::testing::Test {
 protected:
  explicit Captions(testchapter::Options o = {}) : f_(o) {}

  // The test modules are registered before the chapter starts but loaded only after it has run for
  // a second. The dialog and the note are created last, since both are placed under the room
  // rm_hall.
  void SetUp() override {
    H().Register<TestRoom>("assets/test/mod_rm_test", "rm_test");
    H().Register<Diary>("assets/test/mod_diary", "int_map_impl");
    H().Start("testchapter");
    H().Advance(1);
    f_.Run([&] {
      f_.P().LoadModule("assets/test/mod_rm_test");
      f_.P().LoadModule("assets/test/mod_diary");
      M().WidgetAdd(game::InterfaceWidget_BlackBarText, 200);
    });
    // A failed assertion here leaves SetUp, and gtest then skips the test body, so no test reaches
    // C() with a null core_.
    ASSERT_NE(core_ = f_.P().modules().Get<game::common_impl>("common_impl"), nullptr);
    // The object's name is the one CharacterDialogButtonsShow("test", "intro", ...) ends up with
    // in current_dialog; the two arguments and this name have to change together.
    S().Create(kDialog, plat::Kind::Object, "rm_hall");
    MakeNote(kNote, "rm_hall");
    // Start-up may have noted calls and begun sounds of its own. Dropping both means ElementsAre
    // and Heard see only what the test body causes.
    Calls().clear();
    f_.P().sound().StopAll();
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  game::common_impl& C() { return *core_; }
  game::CmnHub& Cmn() { return game::HubsOf(f_.P())->cmn; }
  template <class F>
  void Run(F&& f) {
    f_.Run(std::forward<F>(f));
  }
  // The note starts as a closed one: fully transparent, without input, and with its own release
  // handler already set. The depth of 7 matters too, as the dimming back is expected one below it,
  // at 6.
  void MakeNote(const std::string& name, const std::string& parent) {
    S().Create(name, plat::Kind::Sprite, parent);
    S().SetPos(name, 500, 380);
    S().Set(name, plat::Prop::Width, 300);
    S().Set(name, plat::Prop::Height, 200);
    S().Set(name, plat::Prop::Z, 7);
    S().Set(name, plat::Prop::Alpha, 0);
    S().SetInput(name, false);
    f_.P().input().SetHandler(name, plat::Event::Release, OwnRelease());
  }
  // Compared by value after a close, to show that the note got back exactly the handler MakeNote
  // gave it and not an empty one.
  static plat::Handler OwnRelease() { return {"rm_test", "clk_note", plat::Value::array(), false}; }
  plat::Handler Release(const std::string& o) { return f_.P().input().GetHandler(o, plat::Event::Release); }
  plat::Handler Enter(const std::string& o) { return f_.P().input().GetHandler(o, plat::Event::Enter); }
  static plat::Handler CursorOnEnter(const char* cursor) {
    return {"common_impl", "NoteCursor", plat::Value::array({cursor}), false};
  }
  std::string Cursor() { return f_.P().cursors().CurrentName(); }
  double Alpha(const std::string& o) { return S().Get(o, plat::Prop::Alpha); }
  // The caption on the bar once a change has had time to show; "" none.
  std::string CaptionShown() {
    // Asking moves the clock by 0.7 s. That outlasts the 0.3 s caption lock and a note's 0.3 s
    // fade, so a check that depends on either being under way has to come before this call.
    H().Advance(0.7);
    auto* bbt = f_.P().modules().Get<game::int_blackbartext>("int_blackbartext");
    return bbt && bbt->IsShown() ? S().GetText(kCaption) : std::string();
  }
  // Used between cases so that a caption left from the last one cannot pass for the new one's. The
  // 0.4 s wait is also longer than the caption lock, so the next case starts unlocked.
  void HideCaption() {
    Run([&] { f_.P().modules().Call("int_blackbartext", "Hide"); });
    H().Advance(0.4);
  }
  // Only sounds still playing on the effects channel count, so ask soon after the action that
  // should have started one.
  bool Heard(const std::string& path) {
    for (const plat::SoundInfo* s : f_.P().sound().Playing())
      if (s->path == path && s->channel == plat::SoundChannel::Effects) return true;
    return false;
  }
  // Both values are set: the custom mode is chosen and its text switch turned off. A test can turn
  // texts on again by changing the switch alone, staying in the custom mode.
  void TextsOff() {
    H().Profile()["gamemode"] = 3;
    H().Profile()["custom_gamemode"]["texts"] = 0;
  }

  // The bar in, its skip, and out again; offset: the wide screen's.
  void ExpectBarSlidesInAndOut(double offset) {
    hoatest::Harness& h = H();
    plat::Scene& s = S();
    game::common_impl& c = C();
    h.P().Run([&] { c.CharacterDialogButtonsShow("test", "intro", 2); });
    EXPECT_EQ(c.current_dialog, kDialog);
    EXPECT_EQ(s.ParentName(kBar), kDialog);
    // The bar starts 220 to the right of its resting place: 1134 against 914, or 1305 against 1085
    // with the wide screen's offset of 171.
    EXPECT_DOUBLE_EQ(s.Get(kBar, plat::Prop::X), offset + 1134);
    h.Advance(0.5 - kFrame);
    EXPECT_FALSE(h.P().input().TakesInput(kSkip)) << "no input while the bar slides";
    h.Advance(kFrame);
    EXPECT_DOUBLE_EQ(s.Get(kBar, plat::Prop::X), offset + 914);
    EXPECT_TRUE(h.P().input().TakesInput(kSkip));

    EXPECT_TRUE(h.Release(kSkip));
    EXPECT_THAT(Calls(), ElementsAre("skip_dlg_intro")) << "the room's skip of that dialog";

    // Hiding takes input away at once, but the bar keeps its parent until the slide is over. Let
    // go earlier, it would no longer move out beside its dialog.
    h.P().Run([&] { c.CharacterDialogButtonsHide(); });
    EXPECT_FALSE(h.P().input().TakesInput(kSkip)) << "input goes at once";
    h.Advance(0.25);
    EXPECT_GT(s.Get(kBar, plat::Prop::X), offset + 914);
    EXPECT_EQ(s.ParentName(kBar), kDialog);
    // The extra frame carries the clock past the slide's end, when the bar loses its parent and
    // the release handlers are cleared. A handler left behind would still call the old dialog's
    // skip.
    h.Advance(0.25 + kFrame);
    EXPECT_DOUBLE_EQ(s.Get(kBar, plat::Prop::X), offset + 1134);
    EXPECT_EQ(s.ParentName(kBar), "");
    for (const std::string& o : {kSkip, kContinue, kContinueArea})
      EXPECT_TRUE(h.P().input().GetHandler(o, plat::Event::Release).empty()) << o;
    EXPECT_EQ(c.current_dialog, kDialog) << "the room clears it";
  }

  testchapter::Fixture f_;
  game::common_impl* core_ = nullptr;
};

// --- the character-dialog bar -------------------------------------------------------------

class CaptionsWide : public Captions {
 protected:
  CaptionsWide() : Captions(Wide()) {}
  // Static, because the options are needed to build the base class, before this object's own part
  // exists.
  static testchapter::Options Wide() {
    testchapter::Options o;
    o.device.wide_screen = true;
    return o;
  }
};

TEST_F(Captions, TheDialogBarSlidesInBesideTheDialogAndOutWithItsHandlersCleared) {
  ExpectBarSlidesInAndOut(0);
}

TEST_F(CaptionsWide, OnAWideScreenTheBarSlidesBetween1305And1085) {
  ExpectBarSlidesInAndOut(171);
}

TEST_F(Captions, OneButtonShowsTheSkipAloneAndTheContinueAreaTakesNoInput) {
  struct Case {
    int buttons;
    double continue_alpha;
    bool continue_input;
  };
  // The bar is not hidden between the cases. The third one thus shows that going from two buttons
  // back to one also takes away the continue button's picture and its input, which the second case
  // had turned on.
  for (const Case& c : {Case{1, 0, false}, Case{2, 1, true}, Case{1, 0, false}}) {
    SCOPED_TRACE(c.buttons);
    Run([&] { C().CharacterDialogButtonsShow("test", "intro", c.buttons); });
    H().Advance(0.5 + kFrame);
    EXPECT_DOUBLE_EQ(Alpha(kContinue), c.continue_alpha);
    EXPECT_EQ(f_.P().input().TakesInput(kContinue), c.continue_input);
    EXPECT_EQ(f_.P().input().TakesInput(kContinueArea), c.continue_input);
    EXPECT_TRUE(f_.P().input().TakesInput(kSkip));
  }
}

TEST_F(Captions, ABarButtonsGlowAndHoverTextFadeFromWhereTheGlowStands) {
  const std::string glow = "spr_character_dialog_skip_focus";
  const std::string text = "txt_character_dialog_skip_focus";
  Run([&] { C().CharacterDialogButtonsShow("test", "intro", 2); });
  H().Advance(0.5 + kFrame);
  ASSERT_TRUE(H().Enter(kSkip));
  EXPECT_EQ(Cursor(), "CURSOR_HAND");
  // A full fade takes 0.3 s, so the glow and the text stand at about half after 0.15 s.
  H().Advance(0.15);
  EXPECT_NEAR(Alpha(glow), 0.5, 0.02);
  EXPECT_NEAR(Alpha(text), 0.5, 0.02);
  ASSERT_TRUE(H().Leave(kSkip));
  EXPECT_EQ(Cursor(), "CURSOR_DEFAULT");
  // Fading out from 0.5 takes 0.15 s and not the full 0.3 s. One frame before that time something
  // is still visible; two frames later, one past the end, nothing is.
  H().Advance(0.15 - kFrame);
  EXPECT_GT(Alpha(glow), 0);
  H().Advance(2 * kFrame);
  EXPECT_DOUBLE_EQ(Alpha(glow), 0) << "half the opacity, half the time";
  EXPECT_DOUBLE_EQ(Alpha(text), 0);
}

// --- wrong use and captions ---------------------------------------------------------------

TEST_F(Captions, AWrongUseHoldsPlainCaptionsBackForThreeTenths) {
  // Both the wrong uses and the moment of asking are counted from the first wrong use, and the
  // loop turns them into steps of the clock. With uses at 0 and 0.2, asking at 0.4 is only 0.2 s
  // after the second and is held back, while 0.5 is 0.3 s after it and gets through.
  struct Case {
    const char* what;
    std::vector<double> wrong_uses_at;  // seconds after the first
    double ask_at;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"0.2 s after", {0}, 0.2, false},
      {"0.3 s after", {0}, 0.3, true},
      {"a second wrong use restarts the time", {0, 0.2}, 0.4, false},
      {"0.3 s after the second", {0, 0.2}, 0.5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HideCaption();
    double now = 0;
    for (double at : c.wrong_uses_at) {
      H().Advance(at - now);
      now = at;
      Run([&] { Cmn().WrongApply(); });
    }
    EXPECT_TRUE(Heard(kWrongSound));
    H().Advance(c.ask_at - now);
    Run([&] { Cmn().ShowBbt("story_line"); });
    // CaptionShown waits well past the lock's end, so a story line that was merely put off would
    // be on the bar by now. Still finding the wrong-use caption shows that a held caption is
    // dropped.
    EXPECT_EQ(CaptionShown(), c.shown ? "bbt_story_line" : "bbt_wrongapply");
  }
}

TEST_F(Captions, DialogCaptionsComeThroughTheLockWithTheirPortrait) {
  Run([&] {
    Cmn().WrongApply();
    Cmn().ShowDlgBbt("narrator_1", 1);
  });
  EXPECT_EQ(CaptionShown(), "bbt_narrator_1");
  EXPECT_DOUBLE_EQ(Alpha("spr_int_blackbartext_character_1"), 1);
  // No portrait number is passed this time, so the portrait of the caption before has to go.
  Run([&] { Cmn().ShowDlgBbt("narrator_2"); });
  EXPECT_EQ(CaptionShown(), "bbt_narrator_2");
  EXPECT_DOUBLE_EQ(Alpha("spr_int_blackbartext_character_1"), 0) << "the portrait goes with its caption";
}

TEST_F(Captions, WithTextsOffOnlyTheSoundAndTheDialogAndNoteCaptionsRemain) {
  TextsOff();
  Run([&] { Cmn().WrongApply(); });
  EXPECT_TRUE(Heard(kWrongSound));
  EXPECT_EQ(CaptionShown(), "");
  // The caption lock has run out during the CaptionShown above, so only the text switch can be
  // holding this line back.
  Run([&] { Cmn().ShowBbt("story_line"); });
  EXPECT_EQ(CaptionShown(), "") << "nothing is queued either";
  Run([&] { Cmn().ShowDlgBbt("veronica_1"); });
  EXPECT_EQ(CaptionShown(), "bbt_veronica_1");
  Run([&] { Cmn().ShowNote(kNote); });
  EXPECT_EQ(CaptionShown(), "bbt_" + kNote);

  // Texts on again in the custom mode: plain captions show.
  H().Profile()["custom_gamemode"]["texts"] = 1;
  Run([&] { Cmn().HideNote(0); });
  Run([&] { Cmn().ShowBbt("story_line"); });
  EXPECT_EQ(CaptionShown(), "bbt_story_line");
}

// --- notes -----------------------------------------------------------------------------------

TEST_F(Captions, ANoteOpensOverItsDimmedRoomWithCaptionSoundAndDiaryPages) {
  // The pages reach the diary one at a time and in list order, as two separate calls.
  Run([&] { Cmn().ShowNote(kNote, {3, 5}, "assets/test/aud_note"); });
  EXPECT_EQ(Cmn().GetCurrentNote(), kNote);
  EXPECT_THAT(Calls(), ElementsAre("page [3]", "page [5]"));
  EXPECT_TRUE(Heard("assets/test/aud_note"));
  EXPECT_FALSE(Heard(kPaper));
  EXPECT_EQ(S().ParentName(kBack), "rm_hall");
  EXPECT_EQ(S().GetPos(kBack), (plat::Point{512, 384}));
  EXPECT_DOUBLE_EQ(S().Get(kBack, plat::Prop::ScaleX), 23);
  EXPECT_DOUBLE_EQ(S().Get(kBack, plat::Prop::ScaleY), 13);
  EXPECT_DOUBLE_EQ(S().Get(kBack, plat::Prop::Z), 6);
  EXPECT_TRUE(f_.P().input().TakesInput(kNote));
  // Half of the 0.3 s fade: the back ends at 0.5 and so stands at 0.25, the note ends at 1 and so
  // stands at 0.5.
  H().Advance(0.15);
  EXPECT_NEAR(Alpha(kBack), 0.25, 0.02);
  EXPECT_NEAR(Alpha(kNote), 0.5, 0.02);
  H().Advance(0.15 + kFrame);
  EXPECT_DOUBLE_EQ(Alpha(kBack), 0.5);
  EXPECT_DOUBLE_EQ(Alpha(kNote), 1);
  EXPECT_EQ(CaptionShown(), "bbt_" + kNote);
}

TEST_F(Captions, ANoteInACloseUpGetsItsBackAtTheCloseUpsOrigin) {
  Run([&] { f_.Common().GotoSubRoom("zz_box"); });
  H().Advance(1);
  MakeNote("spr_box_note", "zz_box");
  // Entering the close-up may note calls of its own, which would spoil the check below that
  // nothing was added to the diary.
  Calls().clear();
  Run([&] { Cmn().ShowNote("spr_box_note"); });
  EXPECT_EQ(S().ParentName(kBack), "zz_box");
  EXPECT_EQ(S().GetPos(kBack), (plat::Point{0, 0}));
  EXPECT_THAT(Calls(), IsEmpty()) << "no diary page without a list";
  EXPECT_TRUE(Heard(kPaper)) << "the paper sound without one of its own";
}

TEST_F(Captions, AClickShutsTheNoteOverThreeTenthsDuringWhichItStaysOpen) {
  Run([&] { Cmn().ShowNote(kNote); });
  H().Advance(0.3 + kFrame);
  ASSERT_TRUE(H().Release(kNote));
  EXPECT_THAT(Calls(), ElementsAre("clk_note"));
  EXPECT_EQ(Cursor(), "CURSOR_DEFAULT");
  // The note's handler is taken off during the fade and put back when the close is done, so
  // whoever reads it in between finds it empty.
  EXPECT_TRUE(Release(kNote).empty()) << "the closing note cannot be clicked";
  EXPECT_EQ(Enter(kNote), CursorOnEnter("CURSOR_DEFAULT"));
  H().Advance(0.3 - kFrame);
  EXPECT_EQ(Cmn().GetCurrentNote(), kNote) << "item use stays refused while it fades";
  EXPECT_GT(Alpha(kNote), 0);
  H().Advance(2 * kFrame);
  EXPECT_EQ(Cmn().GetCurrentNote(), "");
  EXPECT_DOUBLE_EQ(Alpha(kNote), 0);
  EXPECT_FALSE(S().InputOn(kNote));
  EXPECT_EQ(Release(kNote), OwnRelease());
  EXPECT_EQ(Enter(kNote), CursorOnEnter("CURSOR_HAND"));
  EXPECT_EQ(S().ParentName(kBack), "");
}

TEST_F(Captions, ASecondCloseDuringTheFadeLeavesTheNotesOwnHandlerToComeBack) {
  struct Case {
    const char* what;
    int second_hide;
    double closed_after;  // seconds after the second close
  };
  // The first close is 0.15 s into its 0.3 s when the second comes. An animated second close does
  // not start the time again, so 0.15 s remain; a second close with 0 finishes on the spot. If it
  // saved the handler as it then stands, it would keep the empty one and the note could never be
  // clicked shut again.
  for (const Case& c : {Case{"animated", 1, 0.15}, Case{"at once", 0, 0}}) {
    SCOPED_TRACE(c.what);
    Calls().clear();
    Run([&] { Cmn().ShowNote(kNote); });
    H().Advance(0.3 + kFrame);
    ASSERT_TRUE(H().Release(kNote));
    H().Advance(0.15);
    Run([&] { Cmn().HideNote(c.second_hide); });
    if (c.closed_after > 0) {
      EXPECT_EQ(Cmn().GetCurrentNote(), kNote) << "the first close goes on";
      H().Advance(c.closed_after + kFrame);
    }
    EXPECT_EQ(Cmn().GetCurrentNote(), "");
    EXPECT_DOUBLE_EQ(Alpha(kNote), 0);
    EXPECT_DOUBLE_EQ(Alpha(kBack), 0);
    EXPECT_EQ(S().ParentName(kBack), "");
    EXPECT_EQ(Release(kNote), OwnRelease());
    EXPECT_EQ(Enter(kNote), CursorOnEnter("CURSOR_HAND"));

    // Opened again, the note still shuts by its click.
    Run([&] { Cmn().ShowNote(kNote); });
    H().Advance(0.3 + kFrame);
    ASSERT_TRUE(H().Release(kNote));
    H().Advance(0.3 + kFrame);
    EXPECT_EQ(Cmn().GetCurrentNote(), "");
    // One click for each opening. The second close calls HideNote directly and so leaves no entry
    // here.
    EXPECT_THAT(Calls(), ElementsAre("clk_note", "clk_note"));
  }
}

TEST_F(Captions, ANoteOpenedWhileAnotherClosesClosesThatOneAtOnce) {
  MakeNote("spr_hall_letter", "rm_hall");
  Run([&] { Cmn().ShowNote(kNote); });
  H().Advance(0.3 + kFrame);
  ASSERT_TRUE(H().Release(kNote));
  H().Advance(0.1);
  // Both notes share the one dimming back. The old note has to be finished off before the new one
  // takes it over; otherwise the rest of the old fade would hide the back and clear the current
  // note under the letter.
  Run([&] { Cmn().ShowNote("spr_hall_letter"); });
  EXPECT_EQ(Release(kNote), OwnRelease());
  EXPECT_DOUBLE_EQ(Alpha(kNote), 0);
  H().Advance(0.3 + kFrame);
  EXPECT_EQ(Cmn().GetCurrentNote(), "spr_hall_letter");
  EXPECT_DOUBLE_EQ(Alpha(kBack), 0.5);
  ASSERT_TRUE(H().Release("spr_hall_letter"));
  H().Advance(0.3 + kFrame);
  EXPECT_EQ(Cmn().GetCurrentNote(), "");
}

TEST_F(Captions, HideNoteWithNoNoteOpenDoesNothing) {
  // The hand is set first so that a HideNote that resets the cursor would be noticed.
  Run([&] { f_.P().cursors().SetCurrent("CURSOR_HAND"); });
  for (int anm : {1, 0}) {
    Run([&] { Cmn().HideNote(anm); });
    EXPECT_EQ(Cursor(), "CURSOR_HAND");
    EXPECT_EQ(Release(kNote), OwnRelease());
    // ShowNote is what gives a note its cursor handler. This note was never opened, so an entry
    // here would mean that HideNote had touched it.
    EXPECT_TRUE(Enter(kNote).empty());
  }
}

}  // namespace
