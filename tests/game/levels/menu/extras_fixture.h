#pragma once
// The extras room on the real game: the menu chapter started from a chapter
// (straight to the main menu), then the room entered as the main menu's
// extras entry does.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/levels/menu/rm_extra/rm_extra.h"
#include "game/shared/interface/int_window.h"
#include "menu_fixture.h"
#include "platform/input.h"
#include "platform/sound.h"

namespace extratest {

using plat::Value;

class Room {
 public:
  explicit Room(menutest::Options o = {}) : f_(o) {}

  menutest::Fixture& F() { return f_; }
  hoatest::Harness& H() { return f_.H(); }
  plat::Platform& P() { return f_.P(); }
  plat::Scene& S() { return f_.S(); }
  game::GameHub& G() { return f_.Hubs().game; }
  game::rm_extra& Extra() { return *P().modules().Get<game::rm_extra>("rm_extra"); }
  Value& Profile() { return P().profile_global(); }

  // The menu chapter from a chapter, then the main menu's extras button.
  void Enter() {
    f_.FromGame();
    H().Advance(2);
    ASSERT_EQ(f_.OnScreen(), "rm_menu");
    ASSERT_TRUE(H().Press("menu_but_extra"));
    H().Advance(3);
    ASSERT_EQ(f_.OnScreen(), "rm_extra");
  }
  // Leaves for room and comes back to the extras room, each switch to its end.
  void Visit(std::string_view room) {
    f_.Run([&] { f_.Common().GotoRoom(room); });
    H().Advance(2);
  }
  void Section(std::string_view s) {
    ASSERT_TRUE(H().Click("obj_extra_btn_" + std::string(s))) << s;
    H().Advance(0.5);
  }
  // The action button, as the player releases it.
  bool Play() {
    const bool ok = H().Release(game::rm_extra::kPlayButton);
    H().Advance(0.5);
    return ok;
  }

  // The hidden-object scenes' section browsed by its right arrow to card
  // `card` (the pick stays from the last visit), and the scene started.
  bool PlayHop(int card) {
    if (!Pick("hop", card)) return false;
    H().Advance(1.5);
    return true;
  }
  // The same for the puzzles' section; the switch into the minigame is left
  // running.
  bool PlayMinigame(int card) { return Pick("minigame", card); }

  // A section browsed by its right arrow to card `card`, and its play button.
  bool Pick(std::string_view section, int card) {
    Section(section);
    const int& shown = section == "hop" ? G().hop_scr : G().minigame_scr;
    for (int tries = 0; shown != card; ++tries) {
      if (tries == 20 || !H().Click("spr_extra_arr_" + std::string(section) + "_right")) return false;
      H().Advance(0.5);
    }
    return Play();
  }

  bool Shown(std::string_view name) {
    return S().Visible(name) && S().Active(name) && S().Get(name, plat::Prop::Alpha) == 1;
  }
  bool Live(std::string_view name) { return P().input().TakesInput(name); }

  // The common message dialog on top of the window stack ("" when none).
  std::string Message() {
    auto* w = P().modules().Get<game::int_window>("int_window");
    if (!w || w->Stack().empty() || w->Stack().back() != "wnd_dialog_common") return {};
    return f_.Common().dialog.message.current;
  }
  // A button of the common dialog ("left", "center", "right").
  bool DialogButton(std::string_view pos) {
    const bool ok = H().Click("dialog_common_button_" + std::string(pos));
    H().Advance(1);
    return ok;
  }

  // Soundtrack n is playing (not only stopping).
  bool TrackPlays(int n) { return P().sound().IsPlaying(std::string(game::rm_extra::kSoundtrack) + std::to_string(n)); }
  std::vector<int> TracksPlaying() {
    std::vector<int> out;
    for (int n = 1; n <= game::rm_extra::kTracks; ++n)
      if (TrackPlays(n)) out.push_back(n);
    return out;
  }
  // Row n shows as playing: pause button up, play button out, both glows lit.
  bool RowPlaying(int n) {
    const std::string i = std::to_string(n);
    return S().Get("spr_extra_music_pause_" + i, plat::Prop::Alpha) == 1 && S().InputOn("spr_extra_music_pause_" + i) &&
           S().Get("spr_extra_music_play_" + i, plat::Prop::Alpha) == 0 && !S().InputOn("spr_extra_music_play_" + i) &&
           S().Get("spr_extra_music_track_" + i + "_focus", plat::Prop::Alpha) == 1 &&
           S().Get("spr_extra_music_text_" + i + "_focus", plat::Prop::Alpha) == 1;
  }

 private:
  menutest::Fixture f_;
};

}  // namespace extratest
