#pragma once
// The system dialogs in the test chapter with the window stack added, as
// every chapter adds it. The gameplay core stands in with the few dialog
// hooks it will have (click sound, custom-mode update), each noted in Log().
// Stub chapters at "level1" and "level4" and a stub menu note their starts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"
#include "platform/platform.h"

namespace dialogs_test {

using plat::Value;

inline std::vector<std::string>& Log() { return testchapter::Log(); }

// The gameplay core with the dialog hooks that the shell calls by name.
class Core : public game::common_impl {
 public:
  explicit Core(plat::Platform& p) : common_impl(p) {
    Op("DialogButtonMouseDown", [](const Value& a) {
      Log().push_back("core.DialogButtonMouseDown " + a.dump());
      return Value();
    });
    Op("PlayAudio", [](const Value& a) {
      Log().push_back("core.PlayAudio " + a.dump());
      return Value();
    });
    Op("DialogCustomUpdate", [](const Value&) {
      Log().push_back("core.DialogCustomUpdate");
      return Value();
    });
    // The options slider track's click.
    Op("DialogOptionsScrollDown", [this](const Value& a) {
      plat_.modules().Get<game::common>("common")->dialog.options.ScrollDown(plat::Str(plat::At(a, 0)));
      return Value();
    });
  }
};

class Chapter : public game::ChapterModule {
 public:
  Chapter(plat::Platform& p, std::string name) : ChapterModule(p), name_(std::move(name)) {}
  void Start(const Value& param) override {
    Log().push_back(name_ + ".Start " + (param.is_string() ? param.get<std::string>() : std::string("-")));
  }

 private:
  std::string name_;
};

struct Level1 : Chapter {
  explicit Level1(plat::Platform& p) : Chapter(p, "level1") {}
};
struct Level4 : Chapter {
  explicit Level4(plat::Platform& p) : Chapter(p, "level4") {}
};
struct Menu : Chapter {
  explicit Menu(plat::Platform& p) : Chapter(p, "menu") {}
};

class DialogFixture : public ::testing::Test {
 protected:
  explicit DialogFixture(testchapter::Options o = {}) : f_(o) {
    plat::Modules& m = P().modules();
    testchapter::Add<Core>(m, game::common_impl::kPath, "common_impl");
    testchapter::Add<Level1>(m, "assets/levels/level1/mod_level1", "level1");
    testchapter::Add<Level4>(m, "assets/levels/level4/mod_level4", "level4");
    testchapter::Add<Menu>(m, "assets/levels/menu/mod_menu", "menu");
  }

  void SetUp() override {
    H().Start("testchapter");
    H().Advance(1);
    Run([&] { M().WidgetAdd(game::InterfaceWidget_Window); });
    Log().clear();
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Platform& P() { return f_.P(); }
  plat::Scene& S() { return P().scene(); }
  game::common& C() { return testchapter::Shell(P()); }
  game::DialogMap& D() { return C().dialog; }
  game::interface& M() { return *P().modules().Get<game::interface>("interface"); }
  std::vector<std::string> Stack() {
    auto* w = P().modules().Get<game::int_window>("int_window");
    return w ? w->Stack() : std::vector<std::string>{};
  }
  Value& G() { return P().profile_global(); }
  Value& Cmn(const char* type) { return G()["progress"][type]["common"]; }

  template <class F>
  void Run(F&& f) {
    f_.Run(std::forward<F>(f));
  }
  // Opens a dialog and lets its window grow until it takes input.
  void Open(std::string_view name, std::optional<std::string> param = std::nullopt, bool from_cursor = false) {
    Run([&] { C().DialogWindowShow(name, param, from_cursor); });
    H().Advance(0.4);
  }
  // Clicks a control and lets the windows settle.
  bool Click(std::string_view name) {
    const bool ok = H().Click(name);
    H().Advance(0.4);
    return ok;
  }
  // The phone's back button as the gameplay core hands it to the window stack.
  void Back() {
    Run([&] { P().modules().Get<game::int_window>("int_window")->GetIntShown(); });
    H().Advance(0.4);
  }
  bool Shown(std::string_view name) { return S().Visible(name) && S().Active(name) && S().InputOn(name); }

  testchapter::Fixture f_;
};

}  // namespace dialogs_test
