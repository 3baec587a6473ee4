#pragma once
// Device, display and build facts the logic asks about. The front end's flags
// and the tests set them; nothing here is measured.
#include <string>

namespace plat {

struct Device {
  std::string platform = "pc";  // "pc", "mac", "ios", "android"
  bool tablet = false;
  std::string language = "en";
  int screen_w = 1024;
  int screen_h = 768;
  bool wide_screen = false;  // application width 1366 instead of 1024
  bool full_screen = false;
  double frame_rate = 60.0;
  bool developer = false;  // developer (cheat) build
  bool editor = false;     // running inside the platform's editor
  std::string version = "1.0.0";  // the platform's own version, not the game's
  bool sound_device = true;
  bool performance_mode = false;
  int auto_test_mode = 0;
  bool level_loading = false;  // from a chapter load's start to its first room switch's end

  int AppWidth() const { return wide_screen ? 1366 : 1024; }
  bool IsMobile() const { return platform == "ios" || platform == "android"; }
};

}  // namespace plat
