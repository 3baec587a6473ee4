// The character dialog routine on a two-phrase table in the test chapter:
// the timers, the continue button, the skip in each phrase, and a table with
// bad rows.
#include "game/levels/common/character_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/story_steps.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/trace.h"
#include "platform/video.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::string_view kAudio = "assets/levels/level2/rm_atshore/audio/";
const std::string kFigure = "obj_talk_dialog_intro";
const std::string kHead = "spr_talk_dialog_intro_head";
const std::string kTimer = "tmr_talk_dialog_intro_timer";
const std::string kVideo1 = "vid_talk_dialog_intro_lipsync1";
const std::string kVideo2 = "vid_talk_dialog_intro_lipsync2";
const std::string kSkip = "spr_character_dialog_skip";
const std::string kContinue = "spr_character_dialog_continue";
const std::string kClick = "assets/levels/common/audio/aud_menu_clk";
const std::string kVoice1 = std::string(kAudio) + "aud_veronica_dlg2_1_voc";
const std::string kVoice2 = std::string(kAudio) + "aud_veronica_dlg2_2_voc";

// Two phrases of 2 s and 3 s; the second hides the head.
const char* kTable = R"({
  "intro": {"figure": "obj_talk_dialog_intro", "bar": ["talk", "intro"], "timer": "tmr_talk_dialog_intro_timer",
            "audio": "assets/levels/level2/rm_atshore/audio/", "head": "spr_talk_dialog_intro_head",
            "phrases": [
              {"caption": "dlg_veronica2_phrase_1", "voice": "aud_veronica_dlg2_1_voc", "video": "vid_talk_dialog_intro_lipsync1", "seconds": 2},
              {"caption": "dlg_veronica2_phrase_2", "voice": "aud_veronica_dlg2_2_voc", "video": "vid_talk_dialog_intro_lipsync2", "seconds": 3,
               "actions": [{"set": "spr_talk_dialog_intro_head", "alpha": 0}]}]}
})";

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// A room "rm_talk" that owns the routine and records its hooks.
class TalkRoom : public plat::Module {
 public:
  explicit TalkRoom(plat::Platform& p) : Module(p) {
    Bind(std::string(game::CharacterDialog::kPhaseOp), [this](std::string_view name, int n) { talk_.Phase(name, n); });
    Bind("skip_dlg_intro", [this] { talk_.Skip("intro"); });
    talk_.SetHooks({[](const game::CharacterDialog::Dialog& d) { Calls().push_back("ended " + d.name); },
                    [](const game::CharacterDialog::Dialog& d) { Calls().push_back("skipped " + d.name); }});
  }
  game::CharacterDialog& Talk() { return talk_; }

 private:
  game::StorySteps steps_{plat_, "rm_hall"};
  game::CharacterDialog talk_{plat_, steps_, "rm_talk", std::string(game::CharacterDialog::kPhaseOp)};
};

class CharacterDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    H().Register<TalkRoom>("assets/test/mod_rm_talk", "rm_talk");
    H().Start("testchapter");
    H().Advance(1);
    f_.Run([&] {
      f_.P().LoadModule("assets/test/mod_rm_talk");
      M().WidgetAdd(game::InterfaceWidget_BlackBarText, 200);
    });
    plat::Scene& s = S();
    s.Create(kFigure, plat::Kind::Object, "rm_hall");
    s.Create(kHead, plat::Kind::Sprite, kFigure);
    s.Set(kHead, plat::Prop::Alpha, 0);
    s.CreateTimer(kTimer, "rm_hall");
    // The first phrase's video in place, the second's elsewhere.
    MakeVideo(kVideo1, kFigure);
    MakeVideo(kVideo2, "rm_hall");
    Room().Talk().LoadValue(plat::Value::parse(kTable), "talk.json");
    Calls().clear();
    // The test chapter's interface lacks the pause button the input switch names.
    f_.Run([&] { Room().Talk().InterfaceInput(true); });
    seams_ = Seams().size();
  }
  std::vector<std::string> Seams() {
    const std::vector<std::string>& all = f_.P().trace().Seams();
    return {all.begin() + static_cast<long>(seams_), all.end()};
  }
  void MakeVideo(const std::string& name, const std::string& parent) {
    plat::Object* o = S().Create(name, plat::Kind::Video, parent);
    o->resource = "assets/levels/level2/rm_atshore/vid_atshore_dialog_veronica1_lipsync2";
    S().SetVisible(name, false);
  }
  void Begin() {
    f_.Run([&] { Room().Talk().Begin("intro"); });
    H().Advance(0.6);  // the bar slides in
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  TalkRoom& Room() { return *f_.P().modules().Get<TalkRoom>("rm_talk"); }
  const std::string& Lipsync() { return Room().Talk().Lipsync(); }
  std::string Dialog() { return f_.P().modules().Get<game::common_impl>("common_impl")->current_dialog; }
  // The sound lines about `path`.
  std::vector<std::string> Heard(const std::string& path) {
    std::vector<std::string> out;
    for (const std::string& l : f_.P().sound().Log())
      if (l.find(path + " ") != std::string::npos)
        out.push_back(l.substr(0, l.find(" on ")) +
                      (l.find("fade-out") != std::string::npos ? l.substr(l.find(", fade-out")) : ""));
    return out;
  }
  std::vector<std::string> Lines(std::string_view needle) {
    std::vector<std::string> out;
    for (const std::string& l : f_.P().trace().Lines())
      if (l.find(needle) != std::string::npos) out.push_back(l);
    return out;
  }

  testchapter::Fixture f_;
  std::size_t seams_ = 0;
};

// Without a click each phrase lasts its own time; the second's video is
// attached to the figure and the first's deleted; the end comes once.
TEST_F(CharacterDialogTest, TimersLeadThroughThePhrasesToOneEnd) {
  Begin();
  EXPECT_EQ(Dialog(), kFigure);
  EXPECT_EQ(Lipsync(), kVideo1);
  EXPECT_TRUE(S().Visible(kVideo1));
  EXPECT_THAT(Heard(kVoice1), ElementsAre("[sound] play " + kVoice1));
  H().Advance(1.35);  // 1.95 s into phrase 1
  EXPECT_EQ(Lipsync(), kVideo1);
  H().Advance(0.1);
  EXPECT_EQ(Lipsync(), kVideo2);
  EXPECT_FALSE(S().Exists(kVideo1));
  EXPECT_EQ(S().ParentName(kVideo2), kFigure);
  EXPECT_DOUBLE_EQ(S().Get(kHead, plat::Prop::Alpha), 0) << "the phrase's own look";
  EXPECT_THAT(Heard(kVoice1), ElementsAre("[sound] play " + kVoice1, "[sound] stop " + kVoice1 + ", fade-out 0.5 s"));
  H().Advance(2.9);
  EXPECT_THAT(Calls(), IsEmpty());
  H().Advance(0.1);
  EXPECT_THAT(Calls(), ElementsAre("ended intro"));
  EXPECT_EQ(Lipsync(), "");
  EXPECT_FALSE(S().Exists(kVideo2));
  EXPECT_FALSE(S().TimerRunning(kTimer));
  EXPECT_DOUBLE_EQ(S().Get(kHead, plat::Prop::Alpha), 1);
  EXPECT_EQ(Dialog(), kFigure) << "what follows the talk is the room's";
  H().Advance(10);
  EXPECT_THAT(Calls(), ElementsAre("ended intro"));
  EXPECT_THAT(Seams(), IsEmpty());
}

// Continue starts the next phrase at once with its full time; the timer of
// the phrase left never fires, and a late continue after the end does nothing.
TEST_F(CharacterDialogTest, ContinueStartsTheNextPhraseWithItsFullTime) {
  Begin();
  H().Advance(0.5);
  ASSERT_TRUE(H().Click(kContinue));
  EXPECT_EQ(Lipsync(), kVideo2);
  H().Advance(2.95);
  EXPECT_THAT(Calls(), IsEmpty()) << "phrase 2 has its 3 s from the click";
  H().Advance(0.1);
  EXPECT_THAT(Calls(), ElementsAre("ended intro"));
  f_.Run([&] { f_.P().modules().Call("rm_talk", game::CharacterDialog::kPhaseOp, plat::Value::array({"intro", 3})); });
  EXPECT_THAT(Calls(), ElementsAre("ended intro"));
}

struct SkipCase {
  const char* name;
  int phrase;
  std::string playing, kept;  // the video that plays at the skip, the one left ("" none)
};
class CharacterDialogSkip : public CharacterDialogTest, public ::testing::WithParamInterface<SkipCase> {};

// The skip: the click, the voice faded over 1 s, only the playing video
// deleted, the skip hook once and never the end's.
TEST_P(CharacterDialogSkip, EndsTheTalkAtOnce) {
  const SkipCase& c = GetParam();
  Begin();
  if (c.phrase == 2) {
    ASSERT_TRUE(H().Click(kContinue));
  }
  ASSERT_EQ(Lipsync(), c.playing);
  const std::string voice = c.phrase == 1 ? kVoice1 : kVoice2;
  ASSERT_TRUE(H().Click(kSkip));
  EXPECT_THAT(Calls(), ElementsAre("skipped intro"));
  EXPECT_THAT(Heard(kClick), ElementsAre("[sound] play " + kClick));
  EXPECT_EQ(Heard(voice).back(), "[sound] stop " + voice + ", fade-out 1 s");
  EXPECT_FALSE(S().Exists(c.playing));
  EXPECT_TRUE(c.kept.empty() || S().Exists(c.kept)) << c.kept << " is not yet played";
  EXPECT_EQ(Lipsync(), "");
  EXPECT_FALSE(S().TimerRunning(kTimer));
  EXPECT_DOUBLE_EQ(S().Get(kHead, plat::Prop::Alpha), 1);
  H().Advance(10);
  EXPECT_THAT(Calls(), ElementsAre("skipped intro"));
  EXPECT_THAT(Seams(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Phrases, CharacterDialogSkip,
                         ::testing::Values(SkipCase{"Phrase1", 1, kVideo1, kVideo2},
                                           SkipCase{"Phrase2", 2, kVideo2, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// A phrase whose video belongs to a part of the figure (a second figure in
// the dialog's object) is attached there, not to the figure; a parent that
// is not a text leaves the phrase out.
TEST_F(CharacterDialogTest, APhraseVideoGoesUnderItsOwnParent) {
  const char* table = R"({
    "intro": {"figure": "obj_talk_dialog_intro", "bar": ["talk", "intro"], "timer": "tmr_talk_dialog_intro_timer",
              "audio": "assets/levels/level2/rm_atshore/audio/",
              "phrases": [
                {"caption": "dlg_veronica2_phrase_1", "voice": "aud_veronica_dlg2_1_voc", "video": "vid_talk_dialog_intro_lipsync1", "seconds": 2},
                {"caption": "dlg_veronica2_phrase_2", "voice": "aud_veronica_dlg2_2_voc", "video": "vid_talk_dialog_intro_lipsync2",
                 "parent": "spr_talk_dialog_intro_head", "seconds": 3},
                {"caption": "dlg_veronica2_phrase_2", "voice": "aud_veronica_dlg2_2_voc", "parent": 1, "seconds": 3}]}
  })";
  f_.Run([&] { Room().Talk().LoadValue(plat::Value::parse(table), "parent.json"); });
  EXPECT_EQ(Lines("dialog intro phrase #3: \"parent\" is not a text; left out").size(), 1u);
  Begin();
  ASSERT_TRUE(H().Click(kContinue));
  EXPECT_EQ(Lipsync(), kVideo2);
  EXPECT_EQ(S().ParentName(kVideo2), kHead);
  EXPECT_TRUE(S().Visible(kVideo2));
  EXPECT_THAT(Seams(), IsEmpty());
}

// A figure that stays after its talk keeps its last video, stopped, when
// the talk is skipped or runs out; "keep_video" that is not true or false
// leaves the dialog out.
TEST_F(CharacterDialogTest, KeepVideoStopsThePlayingVideoAndLeavesIt) {
  const char* table = R"({
    "intro": {"figure": "obj_talk_dialog_intro", "bar": ["talk", "intro"], "timer": "tmr_talk_dialog_intro_timer",
              "audio": "assets/levels/level2/rm_atshore/audio/", "keep_video": true,
              "phrases": [
                {"caption": "dlg_veronica2_phrase_1", "voice": "aud_veronica_dlg2_1_voc", "video": "vid_talk_dialog_intro_lipsync1", "seconds": 2},
                {"caption": "dlg_veronica2_phrase_2", "voice": "aud_veronica_dlg2_2_voc", "video": "vid_talk_dialog_intro_lipsync2", "seconds": 3}]},
    "bad": {"figure": "f", "bar": ["talk", "bad"], "timer": "t", "audio": "a/", "keep_video": "yes", "phrases": []}
  })";
  f_.Run([&] { Room().Talk().LoadValue(plat::Value::parse(table), "keep.json"); });
  EXPECT_EQ(Lines("dialog bad: \"keep_video\" is not true or false; left out").size(), 1u);
  Begin();
  ASSERT_TRUE(f_.P().video().IsPlaying(kVideo1));
  ASSERT_TRUE(H().Click(kSkip));
  EXPECT_THAT(Calls(), ElementsAre("skipped intro"));
  EXPECT_TRUE(S().Exists(kVideo1));
  EXPECT_FALSE(f_.P().video().IsPlaying(kVideo1));
  EXPECT_EQ(Lipsync(), "");

  // Run out, the second phrase's video stays the same way; the first's went
  // with its phrase as always.
  Begin();
  H().Advance(2.1);
  ASSERT_EQ(Lipsync(), kVideo2);
  H().Advance(3);
  EXPECT_THAT(Calls(), ElementsAre("skipped intro", "ended intro"));
  EXPECT_TRUE(S().Exists(kVideo2));
  EXPECT_FALSE(f_.P().video().IsPlaying(kVideo2));
  EXPECT_FALSE(S().Exists(kVideo1));
  EXPECT_THAT(Seams(), IsEmpty());
}

// Bad rows: one line each and left out; the dialog keeps its good phrases,
// a missing video is a seam, an unknown dialog a seam that still ends.
TEST_F(CharacterDialogTest, BadRowsAreOneLineEachAndTheRestPlays) {
  const char* bad = R"({
    "nofigure": {"bar": ["talk", "intro"], "timer": "t", "audio": "a/", "phrases": []},
    "badbar": {"figure": "f", "bar": "talk", "timer": "t", "audio": "a/", "phrases": []},
    "intro": {"figure": "obj_talk_dialog_intro", "bar": ["talk", "intro"], "timer": "tmr_talk_dialog_intro_timer",
              "audio": "assets/levels/level2/rm_atshore/audio/",
              "phrases": [
                {"voice": "aud_veronica_dlg2_1_voc", "seconds": 2},
                {"caption": "dlg_veronica2_phrase_1", "voice": "aud_veronica_dlg2_1_voc", "seconds": "2"},
                {"caption": "dlg_veronica2_phrase_1", "voice": "aud_veronica_dlg2_1_voc", "seconds": 2, "actions": {"hide": "x"}},
                "phrase",
                {"caption": "dlg_veronica2_phrase_2", "voice": "aud_veronica_dlg2_2_voc", "video": "vid_none", "seconds": 1}]}
  })";
  f_.Run([&] { Room().Talk().LoadValue(plat::Value::parse(bad), "bad.json"); });
  EXPECT_EQ(Lines("[dialogs] bad.json: ").size(), 6u);
  EXPECT_EQ(Lines("dialog nofigure: no \"figure\" text; left out").size(), 1u);
  EXPECT_EQ(Lines("dialog badbar: \"bar\" is not a list of two texts").size(), 1u);
  EXPECT_EQ(Lines("dialog intro phrase #1: no \"caption\" text").size(), 1u);
  EXPECT_EQ(Lines("dialog intro phrase #2: \"seconds\" is not a time above 0").size(), 1u);
  EXPECT_EQ(Lines("dialog intro phrase #3: actions: ").size(), 1u);
  EXPECT_EQ(Lines("dialog intro phrase #4: not an object").size(), 1u);
  ASSERT_NE(Room().Talk().Find("intro"), nullptr);
  EXPECT_EQ(Room().Talk().Find("intro")->phrases.size(), 1u);
  EXPECT_EQ(Room().Talk().Find("nofigure"), nullptr);

  Begin();
  EXPECT_THAT(Seams(), ElementsAre("no scene object vid_none"));
  H().Advance(1.1);
  EXPECT_THAT(Calls(), ElementsAre("ended intro"));

  f_.Run([&] { Room().Talk().Begin("nofigure"); });
  EXPECT_THAT(Seams(), ElementsAre("no scene object vid_none", "no dialog nofigure in bad.json"));
  EXPECT_THAT(Calls(), ElementsAre("ended intro", "ended nofigure"));
}

}  // namespace
