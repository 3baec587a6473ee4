// The character dialog with the game's skin in the test chapter, driven
// through the facade: the line in its frame as the string table gives it,
// clicks only once faded in, a further line for the same character with the
// first line's bindings, the frame's place, another character, hiding, the
// shown-interface list and HideInt, and the inventory bar's input.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/shared/interface/int_dialog_character.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"
#include "platform/mobile.h"
#include "platform/strings.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fades are checked one frame before their end and again at the end: 0.6 s for the whole dialog,
// and 0.4 s for each half of a line change.
constexpr double kFrame = 1.0 / 60;
constexpr std::string_view kRoot = "int_dialog_character";
constexpr std::string_view kText = "txt_int_dialog_character";
constexpr std::string_view kGrid = "grd_int_dialog_character";
constexpr std::string_view kSkip = "obj_int_dialog_character_skip";
constexpr std::string_view kContinue = "obj_int_dialog_character_input";
constexpr std::string_view kBar = "int_inventory";
const std::string kOwl = "spr_hall_owl";
const std::string kCat = "spr_hall_cat";

// Stands in for the room that talks through the dialog: its bindings note
// what they were called with, and may act on the dialog.
class Talker : public plat::Module {
 public:
  explicit Talker(plat::Platform& p) : Module(p) {
    // The call is noted before the callback runs, so it stays on record even when the callback
    // hides the dialog. The callback is tested first because calling an empty std::function
    // throws.
    Op("said", [this](const plat::Value& a) {
      const std::string what = plat::Str(plat::At(a, 0));
      calls.push_back(what);
      if (then) then(what);
      return plat::Value();
    });
  }
  std::vector<std::string> calls;
  std::function<void(const std::string&)> then;
};

// Builds a binding as the dialog receives it: the target as "module:op" and a list of arguments.
// Said("next") therefore ends as "next" in Talker's calls. The "talker" part must match the name
// given to Register.
plat::Value Said(std::string_view what) { return plat::Value{{"call", "talker:said"}, {"args", {what}}}; }

class CharacterDialog : public ::testing::Test {
 protected:
  // The options go straight to the chapter fixture, which lets a derived fixture run the same
  // set-up on another device.
  explicit CharacterDialog(testchapter::Options o = {}) : f_(o) {}

  void SetUp() override {
    H().Register<Talker>("assets/test/mod_talker", "talker");
    H().Start("testchapter");
    H().Advance(1);
    f_.Run([&] {
      f_.P().LoadModule("assets/test/mod_talker");
      M().WidgetAdd(game::InterfaceWidget_Inventory, 2);
      // The second argument becomes the Z of the widget's root, which the first test reads back as
      // 270. That puts the dialog above the inventory bar at 2.
      M().WidgetAdd(game::InterfaceWidget_DialogCharacter, 270);
    });
    ASSERT_NE(core(), nullptr);
    for (const std::string& c : {kOwl, kCat}) {
      // The characters start as children of the room, so the tests can tell when the dialog takes
      // one over and when it lets it go.
      S().Create(c, plat::Kind::Sprite, "rm_hall");
      S().SetPos(c, 200, 500);
    }
    plat::Strings& t = f_.P().strings();
    t.Set("str_owl_1", "Who goes there, so late at night?");
    t.Set("str_owl_2", "Ah, it is you.");
    t.Set("str_cat_1", "Meow.");
    t.Set("str_int_dialog_character_skip", "Skip");
    t.Set("str_int_dialog_character_continue", "Continue");
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  game::int_dialog_character* core() {
    return f_.P().modules().Get<game::int_dialog_character>("int_dialog_character");
  }
  Talker& talker() { return *f_.P().modules().Get<Talker>("talker"); }
  // A null x or y means that no place was asked for on that axis. Each axis is left out on its
  // own, as the frame placement test does.
  void Show(const std::string& who, std::string_view line, plat::Value click, plat::Value skip,
            plat::Value x = plat::Value(), plat::Value y = plat::Value()) {
    f_.Run([&] { M().DialogCharacterShow(who, line, click, skip, x, y); });
  }
  void Hide() {
    f_.Run([&] { M().DialogCharacterHide(); });
  }
  // Asks whether the object would accept input without sending a click, so a check in the middle
  // of a fade cannot run a binding.
  bool Clickable(std::string_view o) { return f_.P().input().TakesInput(o); }
  plat::Point GridPos() { return S().GetPos(kGrid); }

  testchapter::Fixture f_;
};

TEST_F(CharacterDialog, ShowsTheLineAndTakesClicksOnlyOnceFadedIn) {
  EXPECT_DOUBLE_EQ(S().Get(kRoot, plat::Prop::Z), 270);
  EXPECT_TRUE(S().InputOn(kBar));
  Show(kOwl, "str_owl_1", Said("next"), Said("skip"));
  EXPECT_FALSE(S().InputOn(kBar)) << "the bar takes no input while the dialog is up";
  EXPECT_EQ(H().Text(kText), "Who goes there, so late at night?");
  EXPECT_EQ(H().Text("txt_int_dialog_character_skip"), "Skip");
  EXPECT_EQ(H().Text("txt_int_dialog_character_continue"), "Continue");
  EXPECT_EQ(S().ParentName(kOwl), kRoot);
  // The very low Z is what sorts the character in front of all its siblings in the child list, and
  // so draws it beneath them.
  EXPECT_DOUBLE_EQ(S().Get(kOwl, plat::Prop::Z), -1000);
  EXPECT_EQ(S().Children(kRoot).front(), kOwl) << "beneath the frame and the buttons";
  EXPECT_THAT(M().IntShownList(), ElementsAre("int_dialog_character"));

  // About 0.583 s into a 0.6 s fade. The buttons must stay closed up to the very last frame, not
  // just for most of the fade.
  H().Advance(0.6 - kFrame);
  EXPECT_FALSE(Clickable(kContinue));
  EXPECT_FALSE(Clickable(kSkip));
  H().Advance(kFrame);
  EXPECT_DOUBLE_EQ(S().Get(kRoot, plat::Prop::Alpha), 1);

  // What a click at those places reaches.
  plat::Input& in = f_.P().input();
  // The continue area covers both the frame and the character, so a click on either continues. The
  // skip button lies above it and has to win at its own place.
  EXPECT_EQ(in.HitTest(S().ToField(kGrid)), kContinue) << "the frame itself is part of the continue area";
  EXPECT_EQ(in.HitTest(S().ToField(kOwl)), kContinue);
  EXPECT_EQ(in.HitTest(S().ToField(kSkip)), kSkip);
  EXPECT_TRUE(H().Click(kContinue));
  EXPECT_TRUE(H().Click(kSkip));
  EXPECT_THAT(talker().calls, ElementsAre("next", "skip"));
  // Current() may hold nothing. Comparing it directly gives false in that case, where reading its
  // value first would not be a plain test failure.
  EXPECT_TRUE(core()->Current() == kOwl);
}

TEST_F(CharacterDialog, TheSkipsClickAreaRunsFromItsCaptionToTheRight) {
  Show(kOwl, "str_owl_1", Said("next"), Said("skip"));
  // The caption's size depends on the font, so the expected area is worked out from the drawn
  // text. A caption of 40 by 20 would give w = 50 and h = 30, hence the rectangle (-50, -15, 60,
  // 30), which ends 10 to the right of the origin.
  const plat::Point text = S().DrawnSize("txt_int_dialog_character_skip");
  // With an empty caption the comparison below would be between margins only and would prove
  // nothing about the text.
  ASSERT_GT(text.x, 0);
  const double w = 10 + text.x;
  const double h = 10 + text.y;
  EXPECT_EQ(S().GetInputRect(kSkip), (plat::Rect{-w, -h / 2, w + 10, h}));
}

TEST_F(CharacterDialog, TheFrameKeepsItsFixedSizeWhateverTheLine) {
  // The second pass shows a new line for a character already up, so it goes through the line
  // change and not the first opening. One second is enough for either.
  for (std::string_view line : {"str_cat_1", "str_owl_1"}) {
    Show(kCat, line, Said("next"), Said("skip"));
    H().Advance(1);
    // The rectangle is position and size, centred on the frame: -250 + 500 = 250 and -150 + 300 =
    // 150, which is the corner point checked next.
    EXPECT_EQ(S().GetInputRect(kGrid), (plat::Rect{-250, -150, 500, 300})) << line;
    EXPECT_EQ(S().GetPos("pnt_int_dialog_character_rgt_bot"), (plat::Point{250, 150})) << line;
  }
}

// The change runs in two halves of 0.4 s: the frame fades out, the text is swapped at 0.4 s while
// the frame is invisible, and the frame fades back in by 0.8 s. The root's alpha stays at 1
// throughout, and the second pair of bindings is dropped.
TEST_F(CharacterDialog, ANewLineForTheSameCharacterCrossFadesAndKeepsTheFirstBindings) {
  Show(kOwl, "str_owl_1", Said("next 1"), Said("skip 1"));
  H().Advance(0.6);
  Show(kOwl, "str_owl_2", Said("next 2"), Said("skip 2"));
  EXPECT_FALSE(Clickable(kContinue)) << "no clicks while the line changes";
  EXPECT_FALSE(Clickable(kSkip));
  EXPECT_FALSE(S().InputOn(kBar));
  H().Advance(0.4 - kFrame);
  EXPECT_EQ(H().Text(kText), "Who goes there, so late at night?");
  H().Advance(kFrame);
  EXPECT_DOUBLE_EQ(S().Get(kGrid, plat::Prop::Alpha), 0);
  EXPECT_EQ(H().Text(kText), "Ah, it is you.") << "changed while the frame is out";
  H().Advance(0.4 - kFrame);
  EXPECT_FALSE(Clickable(kContinue));
  H().Advance(kFrame);
  EXPECT_DOUBLE_EQ(S().Get(kGrid, plat::Prop::Alpha), 1);
  EXPECT_DOUBLE_EQ(S().Get(kRoot, plat::Prop::Alpha), 1) << "the dialog itself did not fade";
  EXPECT_TRUE(H().Click(kContinue));
  EXPECT_TRUE(H().Click(kSkip));
  EXPECT_THAT(talker().calls, ElementsAre("next 1", "skip 1"));
  EXPECT_THAT(M().IntShownList(), ElementsAre("int_dialog_character"));
}

TEST_F(CharacterDialog, TheFrameMovesWhereAskedWhenTheLineChangesAndStaysWhereNotAsked) {
  const plat::Point home = GridPos();
  Show(kOwl, "str_owl_1", Said("next"), Said("skip"), 300, 200);
  EXPECT_EQ(GridPos(), (plat::Point{300, 200}));
  H().Advance(0.6);

  // Only x is given, so y keeps its present value: (300, 200) becomes (400, 200), but not before
  // the frame is out at 0.4 s.
  Show(kOwl, "str_owl_2", Said("next"), Said("skip"), 400);
  EXPECT_EQ(GridPos(), (plat::Point{300, 200})) << "the old line fades out where it stood";
  H().Advance(0.4);
  EXPECT_EQ(GridPos(), (plat::Point{400, 200}));
  H().Advance(0.4);
  Show(kOwl, "str_owl_1", Said("next"), Said("skip"));
  // Both halves of the line change, 0.4 s each. With no place given, the frame must still be where
  // the previous line put it.
  H().Advance(0.8);
  EXPECT_EQ(GridPos(), (plat::Point{400, 200}));

  // A character shown without a place starts where the frame belongs, not
  // where the last dialog left it.
  Hide();
  H().Advance(0.6);
  Show(kCat, "str_cat_1", Said("next"), Said("skip"));
  EXPECT_EQ(GridPos(), home);
  // The owl replaces the cat, so this is a new dialog. The missing x falls back to the frame's
  // home position and not to the 400 used earlier.
  Show(kOwl, "str_owl_1", Said("next"), Said("skip"), plat::Value(), 250);
  EXPECT_EQ(GridPos(), (plat::Point{home.x, 250}));
}

TEST_F(CharacterDialog, AnotherCharacterStartsAfreshAndTheFirstGoesBackToItsCaller) {
  Show(kOwl, "str_owl_1", Said("owl next"), Said("owl skip"));
  H().Advance(0.6);
  Show(kCat, "str_cat_1", Said("cat next"), Said("cat skip"));
  EXPECT_EQ(H().Text(kText), "Meow.") << "no cross-fade";
  EXPECT_EQ(S().ParentName(kCat), kRoot);
  // The first character is left without a parent and is not put back into the room; that remains
  // the job of whoever showed it.
  EXPECT_EQ(S().ParentName(kOwl), "");
  EXPECT_FALSE(Clickable(kContinue)) << "fades in again";
  H().Advance(0.6);
  EXPECT_TRUE(H().Click(kContinue));
  EXPECT_THAT(talker().calls, ElementsAre("cat next"));
  EXPECT_THAT(M().IntShownList(), ElementsAre("int_dialog_character")) << "listed once";
}

TEST_F(CharacterDialog, HidingFadesOutGivesTheBarBackAndForgetsTheCharacter) {
  Show(kOwl, "str_owl_1", Said("next"), Said("skip"));
  H().Advance(0.6);
  Hide();
  // The bar and the shown list change as soon as hiding is asked for, whereas the root stays
  // visible and keeps the character until the 0.6 s fade is over.
  EXPECT_TRUE(S().InputOn(kBar));
  EXPECT_FALSE(Clickable(kContinue));
  EXPECT_THAT(M().IntShownList(), IsEmpty());
  H().Advance(0.6 - kFrame);
  EXPECT_TRUE(S().Visible(kRoot));
  EXPECT_EQ(S().ParentName(kOwl), kRoot);
  H().Advance(kFrame);
  EXPECT_FALSE(S().Visible(kRoot));
  EXPECT_FALSE(S().Active(kRoot));
  EXPECT_EQ(S().ParentName(kOwl), "") << "detached: its caller puts it back";
  EXPECT_EQ(core()->Current(), std::nullopt);
  EXPECT_TRUE(f_.P().mobile().Unloaded().empty()) << "graphics stay loaded on desktop systems";

  // With nothing shown, hide, continue and skip do nothing.
  Hide();
  f_.Run([&] {
    // Called directly on the core, because clicks cannot reach the buttons while the dialog is
    // hidden.
    core()->ContinueClick();
    core()->SkipClick();
  });
  H().Advance(1);
  EXPECT_THAT(talker().calls, IsEmpty());
  EXPECT_THAT(M().IntShownList(), IsEmpty());
}

TEST_F(CharacterDialog, ButtonsWithoutBindingsDoNothing) {
  Show(kOwl, "str_owl_1", plat::Value(), plat::Value());
  H().Advance(0.6);
  // A missing binding does not switch the button off: the click is still accepted, nothing runs,
  // and the dialog stays up with its character.
  EXPECT_TRUE(H().Click(kContinue));
  EXPECT_TRUE(H().Click(kSkip));
  EXPECT_TRUE(core()->Current() == kOwl);
}

TEST_F(CharacterDialog, HideIntRunsTheSkipBindingAndLeavesClosingToIt) {
  Show(kOwl, "str_owl_1", Said("next"), Said("skip"));
  H().Advance(0.6);
  // HideInt returns the name of the interface it dealt with. For this dialog it only runs the skip
  // binding, so the dialog closes only if that binding hides it.
  f_.Run([&] { EXPECT_EQ(M().HideInt(), "int_dialog_character"); });
  EXPECT_THAT(talker().calls, ElementsAre("skip"));
  H().Advance(1);
  EXPECT_TRUE(S().Visible(kRoot)) << "not hidden unless its skip hides it";

  // From here the skip binding hides the dialog itself, so the same HideInt call now leads to a
  // real fade out.
  talker().then = [&](const std::string&) { M().DialogCharacterHide(); };
  f_.Run([&] { M().HideInt(); });
  H().Advance(0.6);
  EXPECT_FALSE(S().Visible(kRoot));
  EXPECT_THAT(M().IntShownList(), IsEmpty());
  EXPECT_TRUE(S().InputOn(kBar));
}

TEST_F(CharacterDialog, ALineShownWhileTheDialogFadesOutBringsItBack) {
  Show(kOwl, "str_owl_1", Said("next 1"), Said("skip 1"));
  H().Advance(0.6);
  Hide();
  // Half of the fade out has passed. The second after the new line also covers the moment when the
  // old fade would have ended, so a leftover end step that still hid the dialog would be caught.
  H().Advance(0.3);
  Show(kOwl, "str_owl_2", Said("next 2"), Said("skip 2"));
  H().Advance(1);
  EXPECT_TRUE(S().Visible(kRoot));
  EXPECT_DOUBLE_EQ(S().Get(kRoot, plat::Prop::Alpha), 1);
  EXPECT_EQ(H().Text(kText), "Ah, it is you.");
  EXPECT_EQ(S().ParentName(kOwl), kRoot);
  EXPECT_THAT(M().IntShownList(), ElementsAre("int_dialog_character"));
  EXPECT_TRUE(H().Click(kContinue));
  // Unlike a line change while the dialog is up, Hide has already ended the first dialog, so the
  // same character now gets the second pair of bindings.
  EXPECT_THAT(talker().calls, ElementsAre("next 2")) << "a new dialog, with its own bindings";
}

class CharacterDialogOnPhone : public CharacterDialog {
 protected:
  // Static because it is called to build the base class's argument, before any part of this object
  // exists.
  static testchapter::Options Ios() {
    testchapter::Options o;
    o.device.platform = "ios";
    return o;
  }
  CharacterDialogOnPhone() : CharacterDialog(Ios()) {}
};

TEST_F(CharacterDialogOnPhone, UnloadsTheCharactersGraphicsAfterTheFadeOut) {
  Show(kOwl, "str_owl_1", Said("next"), Said("skip"));
  H().Advance(0.6);
  Hide();
  H().Advance(0.6);
  // Exactly the shown character is unloaded, with a single release. The same steps on the default
  // device leave this list empty.
  EXPECT_THAT(f_.P().mobile().Unloaded(), ElementsAre(kOwl));
  EXPECT_EQ(f_.P().mobile().ReleaseCount(), 1);
}

}  // namespace
