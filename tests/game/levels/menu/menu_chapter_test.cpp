// The menu chapter: the widgets it brings (and those it leaves out), the way
// back from a chapter straight into the main menu, and the replay records
// the main menu makes for every "secret" name.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "game/levels/common/chapter_file.h"
#include "game/levels/menu/menu.h"
#include "game/levels/menu/rm_intro/rm_intro.h"
#include "game/shared/interface/interface.h"
#include "menu_steps.h"
#include "platform/video.h"

namespace {

using menutest::AdvanceUntil;
using menutest::Fixture;
using plat::Value;

bool MenuOpen(Fixture& f) {
  return f.OnScreen() == "rm_menu" && !menutest::Switching(f) && f.P().input().TakesInput("rm_menu");
}

TEST(MenuChapter, BringsTheReplaysWidgetsButNoStoryControls) {
  Fixture f;
  f.FromGame();
  for (const char* loaded : {"int_window", "int_pause", "int_dialog_video", "int_effects", "int_strategy_guide",
                             "int_button_hint", "int_button_info", "int_button_reset", "int_taskheader",
                             "int_taskpanel", "int_itempanel", "int_popup", "int_blackbartext", "int_dialog",
                             "int_dialog_secretroom", "int_bonus", "int_popup_achievements"})
    EXPECT_TRUE(f.P().modules().IsLoaded(loaded)) << loaded;
  for (const char* absent : {"int_inventory", "int_button_skip", "int_map", "int_button_guide", "int_button_menu"})
    EXPECT_FALSE(f.P().modules().IsLoaded(absent)) << absent;
  // The hint button waits, unseen and deaf, for a replayed scene.
  EXPECT_FALSE(f.H().Visible("int_button_hint"));
  EXPECT_FALSE(f.P().input().TakesInput("int_button_hint"));
  EXPECT_TRUE(f.Hubs().cmn.is_inmenunow);
  EXPECT_EQ(f.Hubs().prg.current, "") << "no progress type until a replay";
  EXPECT_EQ(f.Hubs().game.progress_names, game::chapter::Find(f.P(), "menu")->progress);
  ASSERT_TRUE(f.Hubs().game.relations.has_value());
  for (const std::string& room : game::chapter::Find(f.P(), "menu")->rooms) {
    if (!f.P().modules().IsLoaded(room)) continue;
    EXPECT_TRUE(f.Hubs().game.relations->contains(room)) << room;
  }
}

TEST(MenuChapter, ADamagedChapterListIsLoggedAtEachStart) {
  Fixture f;
  const auto list = f.H().Assets() / "levels" / "chapters.json";
  struct Case {
    const char* text;
    const char* line;
  };
  const Case cases[] = {
      {R"({"chapters": ["menu", )", "[chapter] assets/levels/chapters.json is damaged: "},
      {R"(["menu"])", "[chapter] assets/levels/chapters.json is damaged: not an object; no chapter is listed"},
  };
  for (const Case& c : cases) {
    std::ofstream(list) << c.text;
    for (int start = 0; start < 2; ++start) {
      f.P().trace().Clear();
      f.FromGame();
      EXPECT_TRUE(f.P().trace().Contains(c.line)) << c.text << " start " << start;
    }
  }
}

TEST(MenuChapter, BackFromAChapterOpensTheMainMenuDirectly) {
  Fixture f;
  f.FromGame();
  ASSERT_GE(AdvanceUntil(f, [&] { return MenuOpen(f); }, 3), 0);
  f.H().Advance(10);
  EXPECT_EQ(f.OnScreen(), "rm_menu");
  // The intro was initialised but never shown: its first logo is prepared and
  // stays unseen, and its video never plays.
  auto* intro = f.P().modules().Get<game::rm_intro>("rm_intro");
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->logo_counter(), 1);
  EXPECT_DOUBLE_EQ(f.H().Get(game::rm_intro::kLogo, plat::Prop::Alpha), 0);
  EXPECT_EQ(f.P().video().Info(game::rm_intro::kVideo), nullptr);
  // No start-up checks: no frame-rate timer, no dialog.
  EXPECT_FALSE(f.H().Exists(game::common::kFpsTimer));
  EXPECT_TRUE(menutest::Windows(f).empty());
  EXPECT_FALSE(f.Common().IsSoundDeviceChecked());
}

TEST(MenuChapter, LaunchRunsTheStartUpChecksWhenTheMainMenuFirstOpens) {
  Fixture f;
  f.Launch();
  EXPECT_FALSE(f.Common().IsSoundDeviceChecked()) << "not before the intro";
  ASSERT_GE(AdvanceUntil(f, [&] { return MenuOpen(f); }), 0);
  EXPECT_TRUE(f.Common().IsSoundDeviceChecked());
  EXPECT_EQ(f.H().Text("txt_menu_but_profile"), "player");
}

// The interface layers outlive a level switch; a room that hid them (the
// credits do, and leave by a switch) must not leave the next menu without
// dialogs.
TEST(MenuChapter, TheMenuStartsWithTheInterfaceShown) {
  Fixture f;
  f.FromGame();
  ASSERT_GE(AdvanceUntil(f, [&] { return MenuOpen(f); }, 3), 0);
  f.Run([&] {
    auto* in = f.P().modules().Get<game::interface>("interface");
    in->InterfaceSetVisible(false);
    in->InterfaceSetInput(false);
    f.P().LevelSwitch("common.Start('menu','game');");
  });
  ASSERT_GE(AdvanceUntil(f, [&] { return MenuOpen(f); }, 3), 0);
  ASSERT_TRUE(f.H().Click("menu_but_options"));
  f.H().Advance(1.5);
  EXPECT_TRUE(f.H().Visible("layer_interface"));
  EXPECT_DOUBLE_EQ(f.H().Get("layer_interface", plat::Prop::Alpha), 1);
  EXPECT_TRUE(f.P().input().TakesInput("dialog_options_button_center"));
}

// Every "secret" name gets its record when the main menu first opens, also in
// a profile made before the name joined the list; a record there already
// keeps what it holds.
TEST(MenuChapter, MainMenuGivesEverySecretNameItsRecord) {
  Fixture f;
  const auto& names = game::chapter::Find(f.P(), "menu")->progress;
  EXPECT_EQ(names.size(), 56u);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "no name twice";
  f.FromGame();
  // An older profile: a part of the table only, one replay played already.
  Value& secret = game::progress::Table(f.P(), "secret");
  secret = Value::object();
  secret["win_key"] = Value{{"done", 1}, {"start", 1}, {"skiptimer", 0.25}, {"state", Value::array({3, 1})}};
  secret["win_debris"] = Value{{"done", 0}, {"start", 1}, {"found", Value::array({"obj_cup"})}};
  const Value kept_key = secret["win_key"], kept_debris = secret["win_debris"];
  ASSERT_GE(AdvanceUntil(f, [&] { return MenuOpen(f); }, 3), 0);

  const Value& table = game::progress::Table(f.P(), "secret");
  for (const std::string& name : names) {
    ASSERT_TRUE(table.contains(name)) << name;
    if (name == "win_key" || name == "win_debris") continue;
    EXPECT_EQ(table[name], (Value{{"done", 0}, {"start", 0}})) << name;
  }
  EXPECT_EQ(table["win_key"], kept_key);
  EXPECT_EQ(table["win_debris"], kept_debris);
  EXPECT_EQ(f.H().Profile()["currentprogress"], "std");
}

}  // namespace
