// The console's lists and buttons on chapter 1: the paged progress list
// over a long fixture list, the room list with rooms not built yet, one
// list open at a time, the menu's buttons, the controls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "cheater_fixture.h"
#include "game/shared/hubs.h"

namespace {

using cheatertest::Console;

std::vector<std::string> Numbered(const char* head, int count) {
  std::vector<std::string> out;
  for (int i = 1; i <= count; ++i) out.push_back(head + std::to_string(i));
  return out;
}

std::vector<std::string> Range(int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back("p" + std::to_string(i));
  return out;
}

struct PagingCase {
  const char* what;
  std::vector<std::string> done;
  bool show_done;
};

// Every listed name stands, with its number among the listed names, on the
// page of that number, whatever was done before it.
TEST(ConsoleLists, EachNameStandsOnThePageOfItsNumberAndAClickWalksUpToIt) {
  std::vector<std::string> low_and_high = Range(1, 10);
  for (const std::string& n : Range(100, 104)) low_and_high.push_back(n);
  const std::vector<PagingCase> cases = {
      {"done 1 to 10, hidden", Range(1, 10), false},
      {"done 1 to 10 and 100 to 104, hidden", low_and_high, false},
      {"done shown", low_and_high, true},
  };
  for (const PagingCase& c : cases) {
    SCOPED_TRACE(c.what);
    Console g;
    g.Begin();
    const std::vector<std::string> names = Numbered("p", 200);
    g.Names(names, c.done);
    std::vector<std::string> listed;
    for (const std::string& n : names)
      if (c.show_done || std::find(c.done.begin(), c.done.end(), n) == c.done.end()) listed.push_back(n);
    g.Show();
    if (c.show_done) g.Run([&] { g.C().ProgressCheckDown(); });
    g.Tap("spr_cheater_progress_back");
    std::map<int, std::string> seen;  // number -> name, over every page
    for (int page = 0;; ++page) {
      ASSERT_LT(page, 10);
      const int first = 35 * page + 1;
      for (int n = first; n < first + 175 && n <= static_cast<int>(listed.size()); ++n) {
        EXPECT_EQ(g.Record("progress", n), listed[static_cast<std::size_t>(n - 1)]) << "page " << page;
        seen[n] = g.Record("progress", n);
      }
      // Nothing of another page stands in the list.
      EXPECT_EQ(g.Record("progress", first - 1), "");
      if (!g.S().Seen("obj_cheater_progress_arrow_right")) break;
      g.Tap("obj_cheater_progress_arrow_right");
      EXPECT_TRUE(g.S().Seen("obj_cheater_progress_arrow_left"));
    }
    EXPECT_EQ(seen.size(), listed.size());
    // Back to the start, then a click on the 40th listed name walks up to it.
    g.Tap("spr_cheater_progress_back");
    g.Tap("spr_cheater_progress_back");
    const std::string target = listed[39];
    g.Tap("spr_cheater_progress_40");
    EXPECT_FALSE(g.S().Seen("cheater_progress_list"));
    for (const std::string& n : names) {
      const auto at = std::find(names.begin(), names.end(), n) - names.begin();
      const auto until = std::find(names.begin(), names.end(), target) - names.begin();
      const bool was_done = std::find(c.done.begin(), c.done.end(), n) != c.done.end();
      EXPECT_EQ(g.Done(n), was_done || at <= until) << n;
    }
  }
}

TEST(ConsoleLists, EveryNameDoneAndHiddenLeavesTheListEmpty) {
  Console g;
  g.Begin();
  const std::vector<std::string> names = Numbered("p", 40);
  g.Names(names, names);
  g.Show();
  g.Tap("spr_cheater_progress_back");
  for (int n = 1; n <= 40; ++n) EXPECT_EQ(g.Record("progress", n), "") << n;
  EXPECT_FALSE(g.S().Seen("obj_cheater_progress_arrow_right"));
}

TEST(ConsoleLists, OneListOpensAtATimeAndItsButtonClosesIt) {
  Console g;
  g.Begin();
  g.Show();
  g.Tap("spr_cheater_room_back");
  EXPECT_TRUE(g.S().Seen("cheater_room_list"));
  g.Tap("spr_cheater_progress_back");
  EXPECT_TRUE(g.S().Seen("cheater_progress_list"));
  EXPECT_FALSE(g.S().Seen("cheater_room_list"));
  EXPECT_EQ(g.S().Get("spr_cheater_progress_back", plat::Prop::B), 0);
  EXPECT_EQ(g.S().Get("spr_cheater_room_back", plat::Prop::B), 1);
  g.Tap("spr_cheater_progress_back");
  EXPECT_FALSE(g.S().Seen("cheater_progress_list"));
  g.Tap("spr_cheater_execute_back");
  EXPECT_TRUE(g.S().Seen("cheater_execute_list"));
  // The close area, anywhere off the panels.
  g.TapAt({1000, 740});
  EXPECT_FALSE(g.S().Seen("cheater_execute_list"));
}

TEST(ConsoleLists, EveryRoomKeepsItsPlaceAndOneNotBuiltSwitchesNothing) {
  Console g;
  g.Begin();
  g.Show();
  // Every room of chapter 1 is built: one the build lacks joins the list.
  g.Hubs().game.room_names.push_back("rm_notbuilt");
  g.Tap("spr_cheater_room_back");
  const std::vector<std::string>& rooms = g.Hubs().game.room_names;
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    const bool built = g.P().modules().IsLoaded(rooms[i]);
    EXPECT_EQ(g.Record("room", static_cast<int>(i) + 1), built ? rooms[i] : rooms[i] + " (absent)");
  }
  EXPECT_EQ(g.S().Get("spr_cheater_room_1", plat::Prop::G), 0.95);  // "rm"
  // The first room of the list this build lacks.
  const auto absent = std::find_if(rooms.begin(), rooms.end(), [&](const std::string& r) { return !g.P().modules().IsLoaded(r); });
  ASSERT_NE(absent, rooms.end());
  g.Tap("spr_cheater_room_" + std::to_string(absent - rooms.begin() + 1));
  const auto& lines = g.H().TraceLines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("is not built: no room switch") != std::string::npos; }),
            1);
  EXPECT_EQ(g.C().CurrentRoom(), "rm_doctorstudy");
  g.H().Advance(2);
  EXPECT_EQ(g.OnScreen(), "rm_doctorstudy");
  g.Tap("spr_cheater_room_9");
  EXPECT_EQ(g.S().ShownText("txt_cheater_current_room"), "ho_debris");
  EXPECT_FALSE(g.S().Seen("cheater_room_list"));
  g.H().Advance(3);
  EXPECT_EQ(g.OnScreen(), "ho_debris");
}

struct RoomsCase {
  int rooms;
  bool arrow;
  int last_column;  // of the last room shown
};

TEST(ConsoleLists, TheLastOf176RoomsStandsInASixthColumnWithoutAnArrow) {
  for (const RoomsCase c : {RoomsCase{175, false, 5}, RoomsCase{176, false, 6}, RoomsCase{177, true, 5}}) {
    SCOPED_TRACE(c.rooms);
    Console g;
    g.Begin();
    g.Hubs().game.room_names = Numbered("rm_r", c.rooms);
    g.Show();
    g.Tap("spr_cheater_room_back");
    EXPECT_EQ(g.S().Seen("obj_cheater_room_arrow_right"), c.arrow);
    const int last = c.arrow ? 175 : c.rooms;
    EXPECT_EQ(g.S().ParentName("spr_cheater_room_" + std::to_string(last)),
              "cheater_room_column_" + std::to_string(c.last_column));
    EXPECT_EQ(g.Record("room", 176), c.rooms == 176 ? "rm_r176 (absent)" : "");
  }
}

TEST(ConsoleLists, TheMenuOffersTheExecuteButtonAlone) {
  hoatest::RealGame g(cheatertest::Developer());
  g.H().Start("menu", "game");
  g.H().Advance(1);
  ASSERT_NE(game::cheater::Of(g.P()), nullptr);
  for (const auto& [button, offered] : std::vector<std::pair<const char*, bool>>{
           {"cheater_progress", false}, {"cheater_room", false}, {"cheater_execute", true}}) {
    EXPECT_EQ(g.S().Visible(button), offered) << button;
    EXPECT_EQ(g.S().InputOn(button), offered) << button;
  }
}

TEST(ConsoleControls, SoundHeightAndTheFrameRateReadOut) {
  Console g;
  g.Begin();
  g.Show();
  g.P().settings().SetVolume("sfx", 0.3);
  g.Tap("spr_cheater_sound_back");
  EXPECT_EQ(g.P().settings().Volume("sfx"), 0);
  g.Tap("spr_cheater_sound_back");
  for (const char* ch : {"sfx", "env", "soundtrack", "voice"}) EXPECT_EQ(g.P().settings().Volume(ch), 0.7) << ch;
  g.Tap("spr_cheater_mode_back");
  EXPECT_EQ(g.S().Get("spr_cheater_but", plat::Prop::ScaleY), 30);
  EXPECT_EQ(g.S().Get("cheater_progress_list", plat::Prop::Y), 40);
  EXPECT_TRUE(g.S().TimerRunning("tmr_cheater_fps"));
  g.Tap("spr_cheater_but");
  EXPECT_FALSE(g.S().TimerRunning("tmr_cheater_fps"));
  EXPECT_EQ(g.S().ShownText("txt_cheater_current_fps"), "fps: 60.0");
}

}  // namespace
