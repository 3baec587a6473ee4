// The red-hat backpack: the bag opened, the phone taken out and ringing only
// while the view is open, the police call on its timeline, and the token and
// page piece taken by a press or handed out by closing the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/view.h"
#include "game/shared/interface/int_blackbartext.h"
#include "harness/labels.h"
#include "inventory3_fixture.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/strings.h"

namespace {

using inv3test::kGetSound;

const std::string kAudio = "assets/levels/level3/inv_complex/inv_redhatbackpack/audio/";
const std::string kRingtone = kAudio + "aud_cell_phone";
const std::string kOfficer = kAudio + "aud_officer_dlg1_voc";
const std::string kCallText = "txt_complex_redhatbackpack_call";
const std::string kPhone = "anm_complex_redhatbackpack_phone_2";
const std::string kToken = "spr_complex_redhatbackpack_token2";
const std::string kPage = "spr_complex_redhatbackpack_redhatpage2";
using Record = inv3test::Fixture::HintRow;

class Backpack : public inv3test::Fixture {
 public:
  // The backpack into the bar through the core's add, as the station hands it out.
  void Start(const std::vector<std::string>& done = {}) {
    LoadWith(done);
    Give("redhatbackpack");
    // The house's entry caption out of the way of the call's.
    F().Run([&] { P().modules().Call("int_blackbartext", "Hide"); });
    H().Advance(1);
  }
  // A chapter load; the station's replayed hand-out puts the backpack back.
  void ReloadWithBackpack() {
    Reload();
    Give("redhatbackpack");
  }
  bool Ringtone() {
    for (const plat::SoundInfo* s : P().sound().Playing())
      if (s->path == kRingtone && s->loop) return true;
    return false;
  }
  bool Blinking() { return P().anim().Running(kCallText, plat::Channel::Alpha); }
  std::string Bbt() {
    auto* bbt = P().modules().Get<game::int_blackbartext>("int_blackbartext");
    return bbt && bbt->IsShown() ? S().ShownText("txt_int_blackbartext") : std::string();
  }
  std::string Text(const std::string& id) { return P().strings().Get(id); }
  // Reachable by the pointer: seen, and it and every ancestor taking input.
  bool Clickable(const std::string& o) { return P().input().TakesInput(o); }
  // Opened, and the phone out and ringing.
  void ToRinging() {
    Open("redhatbackpack");
    Click("obj_complex_redhatbackpack_clk_openbackpack", 0.6);
    Click("obj_complex_redhatbackpack_clk_takephone", 1.3);
    ASSERT_TRUE(Done("clk_takephone"));
  }
  void Answer() {
    Click("obj_complex_redhatbackpack_clk_phoneon", 14.4);
    ASSERT_TRUE(Done("clk_phoneon"));
  }
};

// The clicks in order, the phone's move out of the bag, and the call with
// its captions and voice at 1.2 s, 9.0 s, 13.8 s and 14.3 s.
TEST_F(Backpack, TheCallKeepsItsTimeline) {
  Start();
  Open("redhatbackpack");
  EXPECT_FALSE(S().InputOn("obj_complex_redhatbackpack_clk_takephone"));
  Click("obj_complex_redhatbackpack_clk_openbackpack", 0.6);
  EXPECT_TRUE(Done("clk_openbackpack"));
  EXPECT_FALSE(S().Exists("spr_complex_redhatbackpack_bag_closed"));
  EXPECT_TRUE(S().InputOn("obj_complex_redhatbackpack_clk_takephone"));
  EXPECT_EQ(Alpha("obj_complex_redhatbackpack_bag_open"), 1);
  EXPECT_FALSE(S().InputOn("obj_complex_redhatbackpack_bag_open")) << "the products wait for the call";

  ClearSounds();
  Click("obj_complex_redhatbackpack_clk_takephone", 0.35);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Ringtone()) << "the ringing starts as the phone is out";
  H().Advance(0.4);
  EXPECT_EQ(S().GetPos("spr_complex_redhatbackpack_phone_1"), (plat::Point{46, -45}));
  EXPECT_TRUE(Ringtone());
  EXPECT_TRUE(Blinking());
  EXPECT_EQ(S().ShownText(kCallText), Text("complex_redhatbackpack_call"));
  H().Advance(0.6);
  EXPECT_TRUE(Done("clk_takephone"));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(S().Exists("spr_complex_redhatbackpack_phone_1"));
  EXPECT_EQ(Alpha(kPhone), 1);

  ClearSounds();
  Click("obj_complex_redhatbackpack_clk_phoneon", 0.3);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Blinking());
  EXPECT_EQ(Alpha(kCallText), 1);
  H().Advance(0.85);  // 1.15 s
  EXPECT_EQ(Bbt(), "");
  EXPECT_EQ(Played(kOfficer), 0);
  H().Advance(0.1);  // 1.25 s
  EXPECT_EQ(Bbt(), Text("bbt_complex_redhatbackpack_police_voc_1"));
  EXPECT_EQ(Played(kOfficer), 1);
  EXPECT_FALSE(Ringtone());
  H().Advance(7.7);  // 8.95 s
  EXPECT_EQ(Bbt(), Text("bbt_complex_redhatbackpack_police_voc_1"));
  H().Advance(0.6);  // 9.55 s: the first line's bar faded out for the second
  EXPECT_EQ(Bbt(), Text("bbt_complex_redhatbackpack_police_voc_2"));
  H().Advance(4.2);  // 13.75 s
  EXPECT_EQ(Bbt(), Text("bbt_complex_redhatbackpack_police_voc_2"));
  EXPECT_EQ(Alpha(kPhone), 1);
  H().Advance(0.1);  // 13.85 s
  EXPECT_EQ(Bbt(), "");
  EXPECT_LT(Alpha(kPhone), 1);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Done("clk_phoneon"));
  H().Advance(0.5);  // 14.35 s
  EXPECT_TRUE(Done("clk_phoneon"));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(S().Exists(kPhone));
  EXPECT_EQ(Bbt(), Text("bbt_complex_redhatbackpack_after_phonecall"));
  EXPECT_TRUE(S().InputOn("obj_complex_redhatbackpack_bag_open"));
  EXPECT_TRUE(Clickable(kToken));
  EXPECT_TRUE(Clickable(kPage));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// Closed while it rings: the ringtone fades out in 0.5 s; opened again, the
// looped ringtone and the blinking start again.
TEST_F(Backpack, TheRingingRunsOnlyWhileTheViewIsOpen) {
  Start();
  ToRinging();
  ASSERT_TRUE(Ringtone());
  Close();
  H().Advance(0.1);
  EXPECT_FALSE(P().sound().IsPlaying(kRingtone));
  ClearSounds();
  Open("redhatbackpack");
  EXPECT_EQ(Played(kRingtone), 1);
  EXPECT_TRUE(Ringtone());
  EXPECT_TRUE(Blinking());
  EXPECT_EQ(Alpha(kPhone), 1);
  EXPECT_TRUE(S().InputOn("obj_complex_redhatbackpack_clk_phoneon"));
  Answer();
  EXPECT_FALSE(P().sound().IsPlaying(kRingtone));
}

// The backpack's item pressed while another view is open closes that view
// and starts no ringing.
TEST_F(Backpack, ItsItemClosesAnotherOpenView) {
  Start({"clk_openbackpack", "clk_takephone"});
  Give("casket");
  Open("casket");
  ClearSounds();
  ASSERT_TRUE(H().Press("inv_redhatbackpack"));
  H().Advance(0.6);
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(Played(kRingtone), 0);
  EXPECT_FALSE(P().sound().IsPlaying(kRingtone));
}

// Closed after the call without a press: both products with one get sound,
// one more red-hat page piece, and the backpack out of the bar.
TEST_F(Backpack, ClosingAfterTheCallHandsOutBoth) {
  Start({"get_redhatpage1"});
  ASSERT_EQ(Count("inv_redhatpage"), 1);
  EXPECT_EQ(Alpha("inv_redhatpage_num1"), 1);
  ToRinging();
  Answer();
  ClearSounds();
  Close();
  H().Advance(2);
  EXPECT_TRUE(Done("get_token2"));
  EXPECT_TRUE(Done("get_redhatpage2"));
  EXPECT_EQ(Played(kGetSound), 1);
  EXPECT_TRUE(Holds("inv_token2"));
  EXPECT_EQ(Count("inv_redhatpage"), 2);
  EXPECT_EQ(Alpha("inv_redhatpage_num2"), 1);
  EXPECT_EQ(Alpha("inv_redhatpage_num1"), 0);
  EXPECT_FALSE(Holds("inv_redhatbackpack"));
  // A later closing hands out nothing more.
  ExpectReopenedViewGivesNothing("redhatbackpack");
}

// Only the token taken: the view stays open and the backpack in the bar;
// the page then closes both.
TEST_F(Backpack, TakingOnlyTheTokenKeepsTheBackpack) {
  Start();
  ToRinging();
  Answer();
  ClearSounds();
  Click(kToken);
  EXPECT_TRUE(Done("get_token2"));
  EXPECT_FALSE(Done("get_redhatpage2"));
  EXPECT_EQ(Shown(), "inv_complex_redhatbackpack");
  EXPECT_TRUE(Holds("inv_redhatbackpack"));
  EXPECT_TRUE(Holds("inv_token2"));
  EXPECT_EQ(Played(kGetSound), 1);
  Click(kPage);
  EXPECT_EQ(Shown(), "");
  EXPECT_FALSE(Holds("inv_redhatbackpack"));
  EXPECT_TRUE(Holds("inv_redhatpage"));
}

// A chapter load rebuilds the bar and, at the opening, the view: mid-way
// through (ringing again), and after the token was taken.
TEST_F(Backpack, AReloadRebuildsTheViewAndTheBar) {
  Start();
  ToRinging();
  Close();
  ReloadWithBackpack();
  ClearSounds();
  Open("redhatbackpack");
  EXPECT_TRUE(Ringtone());
  EXPECT_TRUE(Blinking());
  EXPECT_FALSE(S().Exists("obj_complex_redhatbackpack_clk_openbackpack"));
  EXPECT_FALSE(S().Exists("obj_complex_redhatbackpack_clk_takephone"));
  EXPECT_FALSE(S().Exists("spr_complex_redhatbackpack_phone_1"));
  EXPECT_EQ(Alpha(kPhone), 1);
  EXPECT_TRUE(Clickable("obj_complex_redhatbackpack_clk_phoneon"));
  Answer();
  // Loaded after the token was taken: the page waits in the open bag.
  Start({"clk_openbackpack", "clk_takephone", "clk_phoneon", "get_token2"});
  EXPECT_TRUE(Holds("inv_token2"));
  ClearSounds();
  Open("redhatbackpack");
  EXPECT_EQ(Played(kRingtone), 0);
  EXPECT_FALSE(S().Exists(kPhone));
  EXPECT_FALSE(S().Exists(kToken));
  EXPECT_TRUE(Clickable(kPage));
  Click(kPage);
  EXPECT_FALSE(Holds("inv_redhatbackpack"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

TEST_F(Backpack, EveryStepHasItsHintRecordAndEveryThingItsLabel) {
  LoadWith({});
  const std::vector<Record> records = {
      {"clk_openbackpack", "redhatbackpack", "click", "obj_complex_redhatbackpack_clk_openbackpack", ""},
      {"clk_takephone", "redhatbackpack", "click", "obj_complex_redhatbackpack_clk_takephone", ""},
      {"clk_phoneon", "redhatbackpack", "click", "obj_complex_redhatbackpack_clk_phoneon", ""},
      {"get_token2", "redhatbackpack", "get", kToken, ""},
      {"get_redhatpage2", "redhatbackpack", "get", kPage, ""},
  };
  for (const Record& r : records) ExpectHintRecord(r);
  const hoatest::Labels labels;
  for (const char* o : {"inv_complex_redhatbackpack", "obj_complex_redhatbackpack_clk_openbackpack",
                        "obj_complex_redhatbackpack_clk_takephone", "obj_complex_redhatbackpack_clk_phoneon",
                        "spr_complex_redhatbackpack_token2", "spr_complex_redhatbackpack_redhatpage2"})
    EXPECT_NE(labels.Of(o), "") << o;
  for (const char* item : {"inv_redhatbackpack", "inv_token2"}) EXPECT_FALSE(P().strings().Get(item).empty()) << item;
}

// `look` in words: the ringing phone reachable by its label, and the call's
// text and captions shown as texts.
TEST_F(Backpack, LookShowsThePhoneAndTheCall) {
  Start();
  ToRinging();
  auto reachable = [&] {
    std::vector<std::string> out;
    for (const std::string& name : P().input().Clickable())
      if (P().input().VisiblePoint(name).ok()) out.push_back(app::Described(P(), name));
    return out;
  };
  const std::vector<std::string> now = reachable();
  const std::string phone = app::Described(P(), "obj_complex_redhatbackpack_clk_phoneon");
  EXPECT_NE(phone.find(Text("lbl_obj_complex_redhatbackpack_clk_phoneon")), std::string::npos) << phone;
  EXPECT_NE(std::find(now.begin(), now.end(), phone), now.end()) << ::testing::PrintToString(now);
  auto view = [&] {
    std::ostringstream out;
    app::PrintView(app::Capture(P()), out);
    return out.str();
  };
  H().Advance(0.7);  // the blink's bright part
  EXPECT_NE(view().find(Text("complex_redhatbackpack_call")), std::string::npos) << view();
  Click("obj_complex_redhatbackpack_clk_phoneon", 1.5);
  EXPECT_NE(view().find(Text("bbt_complex_redhatbackpack_police_voc_1")), std::string::npos) << view();
}

}  // namespace
