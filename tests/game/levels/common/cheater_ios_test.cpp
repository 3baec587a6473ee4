// The touch cheat panel on the real game: who gets it, the chapter jumps
// (a profile made when there is none, a chapter not built refused), the walk
// through the list's rows and the step button, the search keyboard, the
// list's scrolling and the story marked won on a profile holding "std" alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/levels/common/cheater_ios/cheater_ios.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "harness/game_fixture.h"
#include "platform/flights.h"
#include "platform/input.h"
#include "platform/touch.h"

namespace {

using game::cheater_ios;
using plat::Value;

// The defaults describe the setup in which the panel exists: a developer build on "ios" with a
// profile. Each test changes just the part it is about; device fields not named here, such as the
// tablet flag, can be set on the result before it goes to Panel.
hoatest::GameOptions Touch(bool developer = true, std::string platform = "ios", bool with_profile = true) {
  hoatest::GameOptions o;
  o.device.developer = developer;
  o.device.platform = std::move(platform);
  o.with_profile = with_profile;
  return o;
}

// The game fixture of these tests: it reaches the panel by tapping scene objects and reads results
// back from the module, the scene and the profile tables.
class Panel : public hoatest::ChapterGame {
 public:
  explicit Panel(std::string chapter = "level1", hoatest::GameOptions o = Touch())
      : ChapterGame(std::move(chapter), std::move(o)) {}

  // Separate from the constructor so that a test can prepare the stored profile in between, as the
  // finish test does. Anything the game should find at its start has to be in place before this
  // call.
  void Begin() {
    Start();
    H().Advance(1);
  }
  // Looked up at each call and null where the panel is not loaded. Do not keep the pointer over a
  // chapter jump, because the game is started anew there.
  cheater_ios* M() { return P().modules().Get<cheater_ios>(cheater_ios::kName); }
  // Taps a panel object as a finger would, by name.
  void Tap(std::string_view object) { ASSERT_TRUE(H().Press(object)) << object; }
  // The tapped object is a toggle, so a tap while the buttons show would hide them. The alpha
  // check makes the call harmless in either state.
  void ShowButtons() {
    if (S().Get(cheater_ios::kButtons, plat::Prop::Alpha) != 1) Tap("spr_dialog_cheater_visible");
  }
  // The list is counted from 0 but the panel's rows and walks count from 1: Names()[4] is row 5.
  const std::vector<std::string>& Names() { return Hubs().game.progress_names; }
  // A name without a record counts as not done, the same as a record whose done mark is unset.
  bool Done(const std::string& name) {
    const Value* r = game::progress::Find(P(), "std", name);
    return r && game::progress::IsDone(*r);
  }
  // Writes the records straight into the "std" table without the panel's walk, so no step is
  // carried out in the game. Call it before opening the list, which leaves done names out; count
  // must not exceed the number of names.
  void MarkDone(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
      game::rec::Set(game::progress::Table(P(), "std")[Names()[i]], game::rec::done, true);
  }
  // Adds a failure with the text of each seam line and then returns their number, so a failed
  // comparison with 0 also shows which seams there were. It goes through the whole trace, not just
  // what came since the last call.
  int Seams() {
    for (const std::string& l : H().TraceLines())
      if (l.starts_with("seam: ")) ADD_FAILURE() << l;
    return static_cast<int>(std::count_if(H().TraceLines().begin(), H().TraceLines().end(),
                                          [](const std::string& l) { return l.starts_with("seam: "); }));
  }
};

TEST(CheaterIos, OnlyADeveloperBuildOnATouchPlatformHasThePanel) {
  struct Case {
    bool developer;
    std::string platform;
    bool has;
  };
  // Each condition is also broken alone: a developer on "pc" fails by platform, a player on "ios"
  // by build.
  for (const Case& c : std::vector<Case>{
           {true, "ios", true}, {true, "android", true}, {true, "pc", false}, {false, "ios", false}, {false, "pc", false}}) {
    SCOPED_TRACE(c.platform + (c.developer ? " developer" : " player"));
    Panel g("level1", Touch(c.developer, c.platform));
    g.Begin();
    EXPECT_EQ(g.M() != nullptr, c.has);
    EXPECT_EQ(g.S().Exists(cheater_ios::kWindow), c.has);
    EXPECT_EQ(g.S().Exists("spr_dialog_cheater_visible"), c.has);
    // Without a panel the objects asked about below do not exist, so these cases end here.
    if (!c.has) continue;
    // On the interface layer, its buttons hidden until asked for, the room read out.
    EXPECT_TRUE(g.S().IsDescendantOf(cheater_ios::kWindow, "layer_interface_internal"));
    EXPECT_EQ(g.S().Get(cheater_ios::kButtons, plat::Prop::Alpha), 0);
    // Alpha 0 alone would not prove the buttons are off: an unseen button could still take a tap,
    // so input is checked separately.
    EXPECT_FALSE(g.P().input().TakesInput("wnd_dialog_cheater_next"));
    EXPECT_FALSE(g.S().Visible(cheater_ios::kListPanel));
    g.H().Advance(0.3);
    EXPECT_EQ(g.H().Text(cheater_ios::kRoomText), "rm_doctorstudy");
    EXPECT_EQ(g.Seams(), 0);
  }
}

TEST(CheaterIos, TheStoryButtonsAreOffWhereNoStoryIsPlayed) {
  Panel g("menu");
  g.Begin();
  ASSERT_EQ(g.OnScreen(), "rm_intro");
  g.ShowButtons();
  EXPECT_EQ(g.H().Text("txt_dialog_cheater_fps"), "Hide");
  for (std::string_view b : {"wnd_dialog_cheater_hint", "wnd_dialog_cheater_next", "wnd_dialog_cheater_rooms",
                             "wnd_dialog_cheater_progress"}) {
    // Being off has two signs, no input and a red value dimmed to 0.5. The chapter key below keeps
    // its input, so the block goes by button and not by panel.
    EXPECT_FALSE(g.P().input().TakesInput(b)) << b;
    EXPECT_EQ(g.S().Get(b, plat::Prop::R), 0.5) << b;
  }
  EXPECT_TRUE(g.P().input().TakesInput("wnd_dialog_cheater_f1"));
  // The second tap hides the buttons again. The label names what the next tap will do: "Hide"
  // while they show, "Show" while they are hidden.
  g.Tap("spr_dialog_cheater_visible");
  EXPECT_EQ(g.H().Text("txt_dialog_cheater_fps"), "Show");
  EXPECT_FALSE(g.P().input().TakesInput("wnd_dialog_cheater_f1"));
}

TEST(CheaterIos, AChapterJumpMakesAProfileWhenThereIsNoneAndAKeyThatStartsNothingDoesNothing) {
  struct Case {
    std::string button;
    bool switches;
    std::string room;  // where the new start stands ("" not looked at)
  };
  // The bonus chapter's places land one by one: its jump is only seen to start.
  for (const Case& c : std::vector<Case>{{"wnd_dialog_cheater_f1", true, "rm_doctorstudy"},
                                         {"wnd_dialog_cheater_f4", true, ""},
                                         {"wnd_dialog_cheater_f5", false, ""}}) {
    SCOPED_TRACE(c.button);
    Panel g("menu", Touch(true, "ios", false));
    g.Begin();
    ASSERT_EQ(g.P().profiles().Current(), plat::ProfileStore::kNoProfiles);
    g.ShowButtons();
    // Remembers the length of the trace so that the lines added by the tap can be cut out below,
    // apart from those of the start.
    const std::size_t lines = g.H().TraceLines().size();
    // Tap and check share one Run because the pending switch is a passing state: once time moves
    // on, the new chapter takes over and there is nothing pending to see.
    g.Run([&] {
      g.Tap(c.button);
      EXPECT_EQ(g.P().LevelSwitchPending(), c.switches);
      // The new profile is the dialog's selection until the switch.
      if (c.switches) {
        EXPECT_EQ(g.Common().dialog.profile.current(), 1);
      }
    });
    const std::vector<std::string> added(g.H().TraceLines().begin() + static_cast<std::ptrdiff_t>(lines),
                                         g.H().TraceLines().end());
    if (!c.switches) {
      // A key that starts nothing says nothing.
      ASSERT_EQ(added.size(), 0u);
      // Nothing made, nothing saved: the run goes on where it was.
      EXPECT_TRUE(g.P().profiles().List().empty());
      EXPECT_EQ(g.OnScreen(), "rm_intro");
      continue;
    }
    EXPECT_EQ(g.P().profiles().List(), std::vector<std::string>{"Cheater"});
    EXPECT_EQ(g.P().profiles().Current(), "Cheater");
    g.H().Advance(2);
    // The case without a room ends here, after the profile and the pending switch were checked;
    // its new start is not examined.
    if (c.room.empty()) continue;
    EXPECT_EQ(g.OnScreen(), c.room);
    // The panel came back with the new start.
    ASSERT_NE(g.M(), nullptr);
    EXPECT_EQ(g.Seams(), 0);
  }
}

TEST(CheaterIos, TheWalkMarksInOrderUpToTheTappedRowAndTheStepButtonMarksOne) {
  Panel g;
  g.Begin();
  // With places 1 and 2 done, the first open name is place 3, where both the list and the walk
  // begin.
  g.MarkDone(2);
  g.ShowButtons();
  g.Tap("wnd_dialog_cheater_progress");
  ASSERT_TRUE(g.S().Visible(cheater_ios::kListPanel));
  ASSERT_TRUE(g.S().Visible(cheater_ios::kKeyboard));
  // Rows are named by the name's place; the first two are done and not listed.
  EXPECT_FALSE(g.S().Exists("spr_dialog_cheater_progress_2"));
  // A row's height follows its order among the listed rows, not its place: place 3 is listed first
  // at 0, and place 5 is two rows of 32 pixels lower, at 64.
  EXPECT_EQ(g.S().GetPos("obj_dialog_cheater_progress_3").y, 0);
  EXPECT_EQ(g.S().GetPos("obj_dialog_cheater_progress_5").y, 64);
  EXPECT_EQ(g.H().Text("txt_dialog_cheater_progress_5"), g.Names()[4]);
  // The flag chooses the form of the same answer: true gives the place counted from 1, false the
  // name. Place 3 is therefore Names()[2].
  EXPECT_EQ(g.M()->CheIOS_ProgressFind(true), 3);
  EXPECT_EQ(g.M()->CheIOS_ProgressFind(false), g.Names()[2]);

  g.Tap("spr_dialog_cheater_progress_5");
  // The tap on row 5 marks places 3, 4 and 5, the tapped one included. Indexes 0 to 4 are then
  // done and index 5, place 6, is still open.
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(g.Done(g.Names()[i]), i < 5) << g.Names()[i];
  EXPECT_EQ(g.M()->state.id, 2);
  EXPECT_FALSE(g.S().Visible(cheater_ios::kListPanel));
  EXPECT_FALSE(g.S().Visible(cheater_ios::kKeyboard));

  // The step button works with the list closed and takes the first open name, now place 6.
  g.Tap("wnd_dialog_cheater_next");
  EXPECT_TRUE(g.Done(g.Names()[5]));
  EXPECT_FALSE(g.Done(g.Names()[6]));

  // A walk that ends before the first name not done marks nothing.
  g.M()->CheIOS_ProgressExecute(7, 3);
  // Place 7 is the next open name, and a walk from 7 to 3 has an end before its start, so it must
  // stay open.
  EXPECT_FALSE(g.Done(g.Names()[6]));
  EXPECT_EQ(g.M()->state.id, 0);
  EXPECT_EQ(g.Seams(), 0);
}

TEST(CheaterIos, AWalkedItemReachesTheBarWithoutAFlight) {
  Panel g;
  g.Begin();
  // Clears flights logged during the start, so that an entry found at the end could come from the
  // walk alone.
  g.P().flights().ClearLog();
  // Turns the index into a place counted from 1. A name not in the list would give one past the
  // last place, so the name has to match the chapter's list exactly.
  const int at = static_cast<int>(std::find(g.Names().begin(), g.Names().end(), "get_goldenring") - g.Names().begin()) + 1;
  // The walk starts at the first open name, so what precedes the ring in the story is marked too.
  // The finder's answer can be a place or a name, hence the conversion to a number.
  g.M()->CheIOS_ProgressExecute(plat::ToInt(g.M()->CheIOS_ProgressFind(true)), at);
  g.H().Advance(1);
  EXPECT_TRUE(g.Done("get_goldenring"));
  EXPECT_TRUE(g.S().Exists("inv_goldenring"));
  EXPECT_TRUE(g.P().flights().Log().empty());
  EXPECT_FALSE(g.M()->is_progress_executing_now);
}

TEST(CheaterIos, TheSearchCountsTheNamesNotDoneAndStopsAtFifteenCharacters) {
  Panel g;
  g.Begin();
  g.ShowButtons();
  g.Tap("wnd_dialog_cheater_progress");
  auto key = [&](char c) { g.Tap(std::string(cheater_ios::kKeyPrefix) + c); };
  // Works out the expected number independently of the panel: names still open that contain the
  // text anywhere, not just at the start.
  auto count = [&](const std::string& part) {
    return std::count_if(g.Names().begin(), g.Names().end(),
                         [&](const std::string& n) { return !g.Done(n) && n.find(part) != std::string::npos; });
  };
  struct Case {
    std::string typed;
    std::string shown;  // the search text after typing
  };
  // The cases cover texts that match, one that matches nothing, and 17 letters of which the first
  // 15, "a" to "o", are kept.
  for (const Case& c : std::vector<Case>{{"win_", "win_"},
                                         {"use_", "use_"},
                                         {"qqq", "qqq"},
                                         {"abcdefghijklmnopq", "abcdefghijklmno"}}) {
    SCOPED_TRACE(c.typed);
    for (char ch : c.typed) key(ch);
    EXPECT_EQ(g.H().Text(cheater_ios::kSearchText), c.shown);
    const auto found = count(c.shown);
    EXPECT_EQ(g.H().Text(cheater_ios::kSearchInfo), found ? "Found: " + std::to_string(found) : "Not Found");
    EXPECT_EQ(g.S().Get(cheater_ios::kSearchInfo, plat::Prop::G), found ? 1 : 0);
    // The rows without the text are dimmed; with no match every row is white.
    int n = 0;
    for (std::size_t i = 0; i < g.Names().size(); ++i) {
      const std::string& name = g.Names()[i];
      const std::string row = "spr_dialog_cheater_progress_" + std::to_string(i + 1);
      // Done names have no row. Skipping them before n is raised keeps the stripes alternating
      // over the rows that are really listed.
      if (!g.S().Exists(row)) continue;
      ++n;
      // A "win_" name has 0.7 whatever its position; other rows alternate 1 and 0.5, starting with
      // 1.
      const double tint = name.find("win_") != std::string::npos ? 0.7 : n % 2 == 0 ? 0.5 : 1;
      // No match at all resets blue to 1 and comes before the dimming. Typing "use_" leaves a
      // matching second row at its 0.5 and puts a row without the text at 0.3.
      const double blue = !found ? 1 : name.find(c.shown) == std::string::npos ? 0.3 : tint;
      EXPECT_EQ(g.S().Get(row, plat::Prop::B), blue) << name;
    }
    // Guards the loop above, which would pass without checking anything if no rows were listed.
    EXPECT_GT(n, 200);
    // The sixteenth key still sounds and blinks the key.
    EXPECT_EQ(g.M()->LastKey(), std::string(cheater_ios::kKeyPrefix) + c.typed.back());
    // Closing and opening the list again empties the search text; otherwise the next case would be
    // typed onto the end of this one.
    g.Tap("spr_dialog_cheater_list_close");
    g.Tap("wnd_dialog_cheater_progress");
  }

  // Backspace takes one character back and counts again; on "" it only clears.
  for (char ch : std::string("win_q")) key(ch);
  EXPECT_EQ(g.H().Text(cheater_ios::kSearchInfo), "Not Found");
  g.Tap("wnd_dialog_cheater_keyboard_backspace");
  EXPECT_EQ(g.H().Text(cheater_ios::kSearchInfo), "Found: " + std::to_string(count("win_")));
  // Four characters are left, so the fifth backspace falls on an empty text.
  for (int i = 0; i < 5; ++i) g.Tap("wnd_dialog_cheater_keyboard_backspace");
  EXPECT_EQ(g.H().Text(cheater_ios::kSearchText), "");
  EXPECT_EQ(g.H().Text(cheater_ios::kSearchInfo), "");
  EXPECT_EQ(g.Seams(), 0);
}

TEST(CheaterIos, AListOfSixteenRowsFitsAndOneOfSeventeenScrollsThirtyTwoPixels) {
  for (int rows : {16, 17}) {
    SCOPED_TRACE(rows);
    Panel g;
    g.Begin();
    // Marks everything but the last few names, which leaves exactly the wanted number of rows in
    // the list.
    g.MarkDone(g.Names().size() - static_cast<std::size_t>(rows));
    g.ShowButtons();
    g.Tap("wnd_dialog_cheater_progress");
    const bool scrolls = rows > 16;
    // The value is list pixels per pixel of knob travel. Seventeen rows of 32 are 544, the window
    // holds 16 or 512, and the remaining 32 are spread over the knob's 474.
    EXPECT_EQ(g.M()->state.value, scrolls ? 32.0 / 474 : 0);
    EXPECT_EQ(g.S().Get(cheater_ios::kScrollBar, plat::Prop::Alpha), scrolls ? 1 : 0);
    EXPECT_EQ(g.P().input().TakesInput(cheater_ios::kKnob), scrolls);
    EXPECT_EQ(g.S().GetPos(cheater_ios::kList).y, -233);
    if (!scrolls) continue;
    // The knob dragged to the bottom and beyond: the last row comes up into the sixteenth place.
    g.Run([&] {
      const plat::Point knob = g.S().ToField(cheater_ios::kKnob);
      g.P().input().PointerDown(knob);
      g.P().input().PointerMove({knob.x, 700});
    });
    // The pointer at 700 is past the end, and the knob stops at 474. The list moves by 474 * 32 /
    // 474 = 32 from its rest position of -233, to -265.
    EXPECT_EQ(g.S().GetPos(cheater_ios::kKnob).y, 474);
    EXPECT_DOUBLE_EQ(g.S().GetPos(cheater_ios::kList).y, -32 - 233);
    g.Tap("spr_dialog_cheater_list_close");
    // Closing also resets the knob and the ratio, so a later list does not start scrolled by the
    // old one.
    EXPECT_EQ(g.S().GetPos(cheater_ios::kKnob).y, 0);
    EXPECT_EQ(g.M()->state.value, 0);
  }
}

TEST(CheaterIos, TheKnobsDropIsCorrectedByDevice) {
  struct Case {
    std::string platform;
    bool tablet;
    double knob;  // after a drop at y 300
  };
  for (const Case& c : std::vector<Case>{{"ios", false, 205}, {"ios", true, 230}, {"android", false, 180}}) {
    SCOPED_TRACE(c.platform + (c.tablet ? " tablet" : " phone"));
    hoatest::GameOptions o = Touch(true, c.platform);
    o.device.tablet = c.tablet;
    Panel g("level1", o);
    g.Begin();
    g.ShowButtons();
    g.Tap("wnd_dialog_cheater_progress");
    const double value = g.M()->state.value;
    ASSERT_GT(value, 0);
    g.Run([&] {
      const plat::Point knob = g.S().ToField(cheater_ios::kKnob);
      g.P().input().PointerDown(knob);
      g.P().input().PointerMove({knob.x, 300});
      // While held, the knob stands at 280 on every device tried here; the correction comes with
      // the release. It takes off 75 on the iOS phone, 50 on the iOS tablet and 100 on the Android
      // phone.
      EXPECT_EQ(g.S().GetPos(cheater_ios::kKnob).y, 280);
      g.P().input().PointerUp({knob.x, 300});
    });
    EXPECT_EQ(g.S().GetPos(cheater_ios::kKnob), (plat::Point{0, c.knob}));
    // The list has to follow the corrected knob and not the point of release, or the two would
    // disagree after the drop.
    EXPECT_DOUBLE_EQ(g.S().GetPos(cheater_ios::kList).y, -c.knob * value - 233);
  }
}

TEST(CheaterIos, FinishMarksTheStoryWonInEachTableTheProfileHolds) {
  struct Case {
    std::string profile;
    bool minimal;  // the developer test profile: "std" alone
  };
  for (const Case& c : std::vector<Case>{{"a test profile", true}, {"a new game", false}}) {
    SCOPED_TRACE(c.profile);
    Panel g;
    if (c.minimal) {
      // Replaced and saved before Begin, so that the game starts from this small profile and not
      // from the full one.
      g.P().profile_global() = Value{{"gamemode", 0},
                                     {"currentprogress", "std"},
                                     {"progress", {{"std", {{"common", {{"hinttimer", 0}}}}}}}};
      ASSERT_TRUE(g.P().profiles().Save());
    }
    g.Begin();
    // A copy, not a reference: it must keep the state before the tap for the comparison below.
    const Value before = g.H().Profile()["progress"];
    g.ShowButtons();
    g.Tap("wnd_dialog_cheater_finish");
    const Value& after = g.H().Profile()["progress"];
    for (std::string_view type : {"std", "ext", "secret"}) {
      SCOPED_TRACE(type);
      const bool held = before.contains(type);
      // Finishing may mark tables but must not create them, so a table has to be present after the
      // tap exactly when it was before.
      ASSERT_EQ(after.contains(type), held);
      if (!held) continue;
      // The "secret" table is expected unmarked even when the profile holds it.
      EXPECT_EQ(game::rec::Get(after[std::string(type)]["common"], game::rec::gamewin), type != "secret");
    }
    if (c.minimal) {
      // Makes sure the small profile was not filled up at the start, which would leave the case of
      // an absent table untested.
      EXPECT_FALSE(before.contains("ext"));
    }
    EXPECT_EQ(g.Seams(), 0);
  }
}

TEST(CheaterIos, TheRoomListGoesToARoomAndTheDragSwitchChangesOnlyTheSwitch) {
  Panel g;
  g.Begin();
  g.ShowButtons();
  // Every room of chapter 1 is built: one the build lacks joins the list.
  g.Hubs().game.room_names.push_back("rm_notbuilt");
  // Opened after the extra name was added, so that the name gets a row. This list has no search,
  // hence no keyboard.
  g.Tap("wnd_dialog_cheater_rooms");
  EXPECT_FALSE(g.S().Visible(cheater_ios::kKeyboard));
  const auto& rooms = g.Hubs().game.room_names;
  // Gives the room's place counted from 1 as text, ready to be joined to the object names of the
  // rows.
  auto place = [&](std::string_view room) {
    const auto it = std::find(rooms.begin(), rooms.end(), room);
    EXPECT_NE(it, rooms.end()) << room;
    return std::to_string(it - rooms.begin() + 1);
  };
  // The last room of the list this build lacks.
  const auto last_absent = std::find_if(rooms.rbegin(), rooms.rend(), [&](const std::string& r) { return !g.P().modules().IsLoaded(r); });
  ASSERT_NE(last_absent, rooms.rend());
  const std::string absent = *last_absent;
  // Every room of the chapter's list keeps its place, tinted by its kind.
  for (const auto& [room, red] : std::vector<std::pair<std::string, double>>{
           {"rm_doctorstudy", 1}, {"ho_debris", 0.7}, {"mg_pursuit", 1}, {absent, absent.starts_with("ho_") ? 0.7 : 1}}) {
    // The place in the object name comes from the full list, so an absent room does not shift the
    // others; it differs just by the ending of its label.
    EXPECT_EQ(g.H().Text("txt_dialog_cheater_room_" + place(room)), room == absent ? room + " (absent)" : room);
    EXPECT_EQ(g.S().Get("txt_dialog_cheater_room_" + place(room), plat::Prop::R), red) << room;
  }
  // Kinds differ by the dimmed channel: "ho_" rooms have red at 0.7, "mg_" rooms keep red at 1 and
  // have blue at 0.7.
  EXPECT_EQ(g.S().Get("txt_dialog_cheater_room_" + place("mg_pursuit"), plat::Prop::B), 0.7);
  // A room not built: one line, no switch, the list stays.
  const std::size_t lines = g.H().TraceLines().size();
  g.Tap("spr_dialog_cheater_room_" + place(absent));
  EXPECT_EQ(g.H().TraceLines().size(), lines + 1);
  EXPECT_EQ(g.Common().GetCurrentRoom().value_or(""), "rm_doctorstudy");
  EXPECT_TRUE(g.S().Visible(cheater_ios::kListPanel));
  g.Tap("spr_dialog_cheater_room_" + place("mg_pursuit"));
  EXPECT_FALSE(g.S().Visible(cheater_ios::kListPanel));
  g.H().Advance(2);
  EXPECT_EQ(g.OnScreen(), "mg_pursuit");

  ASSERT_TRUE(g.P().touch().TouchDrag());
  // Dragging is on at first, so off and then on makes both calls real changes.
  for (bool on : {false, true}) {
    g.M()->CheIOS_Cheater(on ? "drag1" : "drag0");
    EXPECT_EQ(g.P().touch().TouchDrag(), on);
  }
  EXPECT_EQ(g.Seams(), 0);
}

TEST(CheaterIos, TheHintButtonIsChargedAtOnce) {
  Panel g;
  g.Begin();
  // Reads the remaining time from the hint button's own module. The call's success is checked too,
  // as a failed call would say nothing about the time.
  auto remain = [&] {
    Value v;
    EXPECT_TRUE(g.P().modules().Call("int_button_hint", "GetTimeRemain", Value::array(), &v));
    return plat::Num(v);
  };
  // Starts a recharge first, because a button already charged would show 0 without the cheat
  // having done anything.
  g.Run([&] { g.P().modules().Call("interface", "ButtonHintReload", Value::array({1})); });
  ASSERT_GT(remain(), 1);
  g.ShowButtons();
  g.Tap("wnd_dialog_cheater_hint");
  EXPECT_EQ(remain(), 0);
  // Checks again after two seconds that the charge lasts and the countdown does not come back.
  g.H().Advance(2);
  EXPECT_EQ(remain(), 0);
  EXPECT_EQ(g.Seams(), 0);
}

}  // namespace
