// The detour check over the game's play-throughs, one case per route so that
// ctest runs them side by side. The quick pass tries a few seeded
// checkpoints of each; HOA_DETOUR_DEEP=1 (scripts/detour.sh) tries them all.
#include <gtest/gtest.h>

#include <cstdio>

#include "detour/detour.h"
#include "harness/harness.h"

namespace detour {
// The case list shows a route by its name.
void PrintTo(const Route& route, std::ostream* os) { *os << route.name; }
}  // namespace detour

namespace {

// HOA_SOURCE_DIR comes from the build. Route scripts and prepared profile folders are relative to
// it, so the tests do not depend on the working directory.
const std::filesystem::path kSource = HOA_SOURCE_DIR;

// Called while the parameterized tests are being registered, before a test body runs, so it may
// only list the routes and not replay them.
std::vector<detour::Route> Routes() {
  if (!hoatest::MayRun("Detour")) return {};
  return detour::GameRoutes(kSource);
}

class Detour : public testing::TestWithParam<detour::Route> {};

// Check does the whole replay and returns its findings as text. The figures are printed first, so
// a failing route still shows its seed and where the time went.
TEST_P(Detour, EveryOneStepDetourIsSound) {
  const detour::Settings settings = detour::Settings::FromEnvironment();
  const detour::Result r = detour::Check(GetParam(), settings, kSource);
  const detour::Figures& f = r.figures;
  std::printf(
      "detour %s (seed %llu%s): %d checkpoints (%d inside a talk, an animation or a video), %d actions (%d refused), %d second steps; wall %.2f s: replay %.2f, "
      "actions %.2f, frames %.2f, view %.2f, save %.2f, reload %.2f, fork and restore %.2f; game time %.0f s\n",
      GetParam().name.c_str(), static_cast<unsigned long long>(settings.seed), settings.deep ? ", deep" : "",
      f.checkpoints, f.inside, f.actions, f.refused, f.second_steps, f.wall, f.replay, f.act, f.frames, f.view, f.save,
      f.reload, f.fork, f.game);
  // ADD_FAILURE does not end the test, so one run reports all findings of the route.
  for (const auto& finding : r.findings) ADD_FAILURE() << finding;
  // With no checkpoint there are no findings either, and the route would pass without having
  // tested anything.
  EXPECT_GT(f.checkpoints, 0) << "no checkpoint was tried";
}

// The route's name becomes the end of the test name, so it must be unique among the routes and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Game, Detour, testing::ValuesIn(Routes()),
                         [](const testing::TestParamInfo<detour::Route>& info) { return info.param.name; });

TEST(DetourIds, AShownTextThatIsAStringIdIsFound) {
  struct Case {
    const char* shown;
    bool id;
  };
  // An id counts even in the middle of a sentence, as in the third case. "Snake_Case" has the
  // underscore but also capitals, so it passes as ordinary text, and so does an empty text.
  for (const Case& c : std::initializer_list<Case>{{"str_menu_play", true},
                                                   {"[no text: lbl_obj_key]", true},
                                                   {"Take the lbl_key first", true},
                                                   {"Play", false},
                                                   {"carriage: 12 of 12 to find", false},
                                                   {"Snake_Case names", false},
                                                   {"", false}})
    EXPECT_EQ(detour::LooksLikeId(c.shown), c.id) << c.shown;
}

}  // namespace

namespace {

// What a reload may change on its own, and what it may not.
TEST(DetourReload, OnlyTheGamesOwnReloadChangesPass) {
  using plat::Value;
  // Each start_room pair is a room and its number of entries: ho_x has been entered once.
  const Value base = Value::parse(R"({"global_task_first": 3, "start_room": [["ho_x", 1]],
      "progress": {"std": {"win_x": {"start": 0}, "win_chest": {"state": [2, 3]}, "get_a": {"done": 1}}}})");
  struct Case {
    const char* name;
    const char* patch;  // JSON merge patch onto the record before the reload
    const char* room;
    bool same;
  };
  // A merge patch replaces arrays whole but merges objects key by key. So a start_room patch
  // repeats ho_x to keep it, while a progress patch leaves the other steps alone. Only the
  // reloaded room may gain an entry, and only one: ho_x may go from 1 to 2 but not to 3. In
  // win_chest's state the second number may fall from 3 to 0, but the first must stay 2.
  for (const Case& c : std::initializer_list<Case>{
           {"unchanged", "{}", "rm_y", true},
           {"one entry more of a scene", R"({"start_room": [["ho_x", 2]]})", "ho_x", true},
           {"two entries more", R"({"start_room": [["ho_x", 3]]})", "ho_x", false},
           {"a first entry of the room entered", R"({"start_room": [["ho_x", 1], ["ho_z", 1]]})", "ho_z", true},
           {"a first entry of another room", R"({"start_room": [["ho_x", 1], ["ho_z", 1]]})", "rm_y", false},
           {"the scene entered started", R"({"progress": {"std": {"win_x": {"start": 1, "found": []}}}})", "ho_x",
            true},
           {"another scene started", R"({"progress": {"std": {"win_x": {"start": 1}}}})", "ho_q", false},
           {"the chest's clicks dropped", R"({"progress": {"std": {"win_chest": {"state": [2, 0]}}}})", "rm_y", true},
           {"the chest's stage lost", R"({"progress": {"std": {"win_chest": {"state": [1, 0]}}}})", "rm_y", false},
           {"a step lost", R"({"progress": {"std": {"get_a": {"done": 0}}}})", "rm_y", false},
           {"the goal changed", R"({"global_task_first": 4})", "rm_y", false}}) {
    // A fresh copy for each case, so that patches do not add up.
    Value after = base;
    after.merge_patch(Value::parse(c.patch));
    EXPECT_EQ(detour::ReloadDifference(base, after, c.room).empty(), c.same) << c.name;
  }
}

}  // namespace

namespace {

// The ways out follow what the screen offers and the device.
TEST(DetourWaysOut, EachWayOutIsOfferedWhereAPlayerHasIt) {
  const std::string credits = "click dialog_options_button_credits; wait 2; click obj_int_credits_skip";
  const std::string map = "click obj_int_button_map; wait 1; " + std::string(detour::kMapTravel);
  struct Case {
    const char* name;
    std::vector<std::string> offered;
    bool back_button;
    std::vector<std::string> ways;
  };
  // The lists are compared in order. With the options open, Credits is one click away, so no way
  // through the menu button or "back; wait 1" is expected, even on a phone. A name that is no way
  // out, such as gzz_x, adds nothing, and "back" is there even when nothing is offered.
  for (const Case& c : std::initializer_list<Case>{
           {"a room on a computer",
            {"obj_int_button_menu", "obj_int_button_map", "gzz_x"},
            false,
            {"back", "click obj_int_button_menu", "click obj_int_button_menu; wait 1; " + credits, map}},
           {"the options open", {"dialog_options_button_credits", "dialog_options_button_right"}, false,
            {"back", credits}},
           {"a talk on a phone: only the back button opens the options", {"spr_character_dialog_continue"}, true,
            {"back", "back; wait 1; " + credits}},
           {"the options open on a phone", {"dialog_options_button_credits"}, true, {"back", credits}},
           {"nothing offered", {}, false, {"back"}}})
    EXPECT_EQ(detour::WaysOut(c.offered, c.back_button), c.ways) << c.name;
}

}  // namespace
