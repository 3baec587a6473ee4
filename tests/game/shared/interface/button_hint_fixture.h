#pragma once
// The hint and skip buttons in the test chapter, added at z 4 and 5 as the
// story chapters add them, with the game's skins and their scene data. The
// test sets the game mode and the custom settings in the profile, may load a
// configuration of its own, and sends game-mode notices as the shell does.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/interface/int_button_hint_impl.h"
#include "game/interface/int_button_skip_impl.h"
#include "game/shared/interface/int_button_hint.h"
#include "game/shared/interface/int_button_skip.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"
#include "platform/video.h"

namespace button_test {

inline constexpr double kFrame = 1.0 / 60;

struct ButtonOptions {
  std::string platform = "pc";
  bool new_hint = false;  // the second look is in force when the buttons are added
};

class ButtonFixture : public ::testing::Test {
 protected:
  explicit ButtonFixture(ButtonOptions o = {}) : f_(Make(o)) {
    H().Start("testchapter");
    H().Advance(1);
    Profile()["new_hint"] = o.new_hint;
    SetMode(1);
    Run([&] {
      M().WidgetAdd(game::InterfaceWidget_BtnHint, 4);
      M().WidgetAdd(game::InterfaceWidget_BtnSkip, 5);
    });
  }

  static testchapter::Options Make(const ButtonOptions& o) {
    testchapter::Options t;
    t.device.platform = o.platform;
    t.device.developer = true;
    return t;
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Platform& P() { return f_.P(); }
  plat::Scene& S() { return f_.P().scene(); }
  plat::Video& V() { return f_.P().video(); }
  plat::Value& Profile() { return f_.P().profile_global(); }
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  game::int_button_hint& hint() { return *f_.P().modules().Get<game::int_button_hint>("int_button_hint"); }
  game::int_button_skip& skip() { return *f_.P().modules().Get<game::int_button_skip>("int_button_skip"); }
  game::int_button_hint_impl& hint_skin() {
    return *f_.P().modules().Get<game::int_button_hint_impl>("int_button_hint_impl");
  }
  game::int_button_skip_impl& skip_skin() {
    return *f_.P().modules().Get<game::int_button_skip_impl>("int_button_skip_impl");
  }
  template <class F>
  void Run(F&& f) {
    f_.Run(std::forward<F>(f));
  }

  // The profile's mode; for mode 3 also the custom switches and times.
  void SetMode(int mode, int use_hint = 1, int use_skip = 1, int hint_rechange = 90, int skip_time = 90) {
    Profile()["gamemode"] = mode;
    plat::Value& custom = Profile()["custom_gamemode"];
    custom["use_hint"] = use_hint;
    custom["use_skip"] = use_skip;
    custom["hint_rechange"] = hint_rechange;
    custom["skip_time"] = skip_time;
  }
  // The game-mode notice as the shell sends it.
  void Notice(int mode) {
    Run([&] { testchapter::Shell(P()).UpdateGameMode(mode); });
  }
  // Charge times per mode key; a key left out is absent from the file.
  void UseConfig(const plat::Value& config) {
    H().WriteAsset("config.json", config);
    P().config().Load(P().AssetPath("assets/config.json").string(), P().trace());
  }

  void HintReload(double fraction) {
    Run([&] { M().ButtonHintReload(fraction); });
  }
  void SkipReload(double fraction) {
    Run([&] { M().ButtonSkipReload(fraction); });
  }
  int DialFrame(std::string_view button = "hint") {
    return V().Frame("vid_int_button_" + std::string(button) + "_reload");
  }

  testchapter::Fixture f_;
};

}  // namespace button_test
