#pragma once
// Stand-ins for the main menu and the gameplay core in the shell's tests of
// its message handlers, menu entries and start-up checks.
//
// - "menu": adds the window stack and loads the menu through the shell with
//   its two rooms, the intro "rm_intro" (its skip goes to the main menu) and
//   the main menu "rm_menu" (it records its opening and the shell's calls).
// - Core: the real gameplay core plus the receivers of the interface
//   messages, each noting its call with its arguments.
// - A plain chapter that notes its start, for the level switches.
// - Recorder: a module that notes every call of the operations it is given.
//
// Everything notes into testchapter::Log().
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/module_base.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"

namespace menu_stub {

using testchapter::Log;

inline constexpr std::string_view kMenuPath = "assets/levels/menu/mod_menu";
inline constexpr std::string_view kIntroPath = "assets/levels/menu/rm_intro/mod_intro";
inline constexpr std::string_view kMainMenuPath = "assets/levels/menu/rm_menu/mod_menu";

inline std::string Line(std::string_view who, std::string_view op, const plat::Value& args) {
  std::string line(who);
  line.append(".").append(op);
  if (args.is_array() && !args.empty()) line.append(" ").append(plat::DumpSafe(args));
  return line;
}

class Menu : public game::ChapterModule {
 public:
  using ChapterModule::ChapterModule;
  void Start(const plat::Value& param) override {
    std::optional<std::string> from_game;
    if (param.is_string()) from_game = param.get<std::string>();
    Log().push_back("menu.Start " + from_game.value_or("-"));
    if (auto* in = plat_.modules().Get<game::interface>("interface")) in->WidgetAdd(game::InterfaceWidget_Window);
    game::common& shell = testchapter::Shell(plat_);
    shell.MenuLoad(from_game, {"rm_intro", "rm_menu"});
    shell.ProjectSet();
  }
};

class Intro : public testchapter::Room {
 public:
  explicit Intro(plat::Platform& p) : Room(p, "intro") {
    Op("clk_skip", [this](const plat::Value&) {
      testchapter::Shell(plat_).GotoRoom("rm_menu");
      return plat::Value();
    });
  }
};

class MainMenu : public testchapter::Room {
 public:
  // Operations of the real rm_menu it stands in for (stand_ins_test checks them).
  static constexpr std::string_view kOps[] = {"SetProfileText", "ButtonSetPos"};
  explicit MainMenu(plat::Platform& p) : Room(p, "menu") {
    for (std::string_view op : kOps)
      Op(std::string(op), [this, op](const plat::Value& a) {
        Log().push_back(Line("rm_menu", op, a));
        return plat::Value();
      });
  }
  void Open() override {
    Room::Open();
    // What was on the window stack when the menu's own opening ran.
    if (auto* w = plat_.modules().Get<game::int_window>("int_window"))
      for (const std::string& wnd : w->Stack()) Log().push_back("menu.Open under " + wnd);
  }
};

// The gameplay core with the receivers of the shell's messages.
class Core : public game::common_impl {
 public:
  // Each is an operation of the real core (stand_ins_test checks them).
  static constexpr std::string_view kReceivers[] = {
      "ButtonGuide_Click", "ButtonHint_Click",   "ButtonInfo_Click",     "ButtonLock_Click",
      "ButtonMap_Click",   "ButtonMenu_Click",   "ButtonReset_Click",    "ButtonSkip_Click",
      "FrameSubroom_Click", "Tutorial_Click",    "HoHint_NoObjects",     "DialogHo_Show",
      "DialogHo_Hide",     "PanelNotification_Click", "CheaterKeyPress", "Application_Closing",
      "Application_Unpaused", "AndroidBackPressed", "SaveInterfaceTimers"};
  explicit Core(plat::Platform& p) : common_impl(p) {
    for (std::string_view op : kReceivers)
      Op(std::string(op), [op](const plat::Value& a) {
        Log().push_back(Line("core", op, a));
        return plat::Value();
      });
  }
};

// A chapter that only notes its start ("<name>.Start <param>").
class PlainChapter : public game::ChapterModule {
 public:
  using ChapterModule::ChapterModule;
  void Start(const plat::Value& param) override {
    Log().push_back(Name() + ".Start " + (param.is_string() ? param.get<std::string>() : std::string("-")));
  }
};

class Recorder : public plat::Module {
 public:
  Recorder(plat::Platform& p, std::vector<std::string> ops) : Module(p) {
    for (const std::string& op : ops)
      Op(op, [this, op](const plat::Value& a) {
        Log().push_back(Line(Name(), op, a));
        return plat::Value();
      });
  }
};

// Registers a recorder at `path` published as `name` and loads it.
inline void LoadRecorder(plat::Platform& p, std::string_view path, std::string_view name,
                         std::vector<std::string> ops) {
  p.modules().Register(std::string(path), std::string(name), [ops](plat::Platform& pp) {
    return std::make_unique<Recorder>(pp, ops);
  });
  p.LoadModule(path);
}

struct Options {
  bool core = true;  // the recording core in place of the plain one
};

// Registers the menu chapter, its rooms (with their room objects) and the core.
inline void Install(testchapter::Fixture& f, Options o = {}) {
  plat::Modules& m = f.P().modules();
  testchapter::Add<Menu>(m, kMenuPath, "menu");
  testchapter::Add<Intro>(m, kIntroPath, "rm_intro");
  testchapter::Add<MainMenu>(m, kMainMenuPath, "rm_menu");
  if (o.core) testchapter::Add<Core>(m, game::common_impl::kPath, "common_impl");
  for (const char* room : {"rm_intro", "rm_menu"}) {
    const std::string short_name = std::string(room).substr(3);
    f.H().WriteAsset("levels/menu/" + std::string(room) + "/mod_" + short_name + ".json",
                     plat::Value{{"objects", plat::Value::array({plat::Value{{"name", room}, {"kind", "object"}}})}});
  }
}

// The windows on the stack, the bottom first.
inline std::vector<std::string> Windows(plat::Platform& p) {
  auto* w = p.modules().Get<game::int_window>("int_window");
  return w ? w->Stack() : std::vector<std::string>{};
}

}  // namespace menu_stub
