#pragma once
// Drives the corridor's medical cart for its tests: a saved game with the
// nurse asleep and the steps given done, loaded and the corridor entered;
// the close-up opened by its gate; the items of other rooms put in the bar
// as their takes would; the keypad's keys clicked; what a test reads of the
// cart, its keypad and the bar.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level2/rm_corridor/medicalcart.h"
#include "game/levels/level2/rm_corridor/rm_corridor.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "harness/room_driver.h"
#include "level2_fixture.h"
#include "platform/anim.h"
#include "platform/input.h"

namespace cart {

inline constexpr std::string_view kRoom = "rm_corridor";
inline constexpr std::string_view kAudio = "assets/levels/level2/rm_corridor/audio/";
inline constexpr std::string_view kZz = "zz_medicalcart";
inline constexpr std::string_view kGate = "gzz_corridor_medicalcart";
inline constexpr std::string_view kRecord = "win_medicalcart";
// In the corridor with the nurse asleep: the cart's gate is there.
inline const std::vector<std::string> kNurseAsleep = {"opn_nearhospital", "clk_nearhospitalfirst",
                                                      "opn_corridor", "opn_nurse", "use_lvl2sleepingpills"};
// The keypad dusted, in the order the chapter lists them.
inline const std::vector<std::string> kDusted = {"get_powder", "get_powderbrush", "use_powder", "use_powderbrush"};

class Driver : public hoatest::RoomDriver<level2test::Fixture, game::rm_corridor> {
 public:
  // This copy of the chapter starts in the corridor, not in the carriage
  // with its opening video.
  Driver() : RoomDriver({}, kRoom, kAudio, kNurseAsleep) {
    std::ifstream in(H().Assets() / "levels/level2/chapter.json");
    plat::Value chapter = plat::Value::parse(in);
    chapter["load"]["start"] = std::string(kRoom);
    H().WriteAsset("levels/level2/chapter.json", chapter);
  }

  std::string CloseUp() { return F().CloseUp(); }
  game::medicalcart_view& Cart() { return Room().Cart(); }
  void OpenCart() {
    NurseAsleep();
    Open(kZz);
  }
  // Until the corridor plays the nurse's sleeping pills, the gate they
  // bring out is brought out here.
  void NurseAsleep() {
    if (Room().Steps().FindRow("use_lvl2sleepingpills")) return;
    F().Run([&] {
      S().SetActive(kGate, true);
      S().SetVisible(kGate, true);
      S().SetInput(kGate, true);
    });
  }

  double Alpha(std::string_view o) { return S().Exists(o) ? S().Get(o, plat::Prop::Alpha) : -1; }
  plat::Point Pos(std::string_view o) {
    return {S().Get(o, plat::Prop::X), S().Get(o, plat::Prop::Y)};
  }
  bool TakesClick(std::string_view o) { return P().input().VisiblePoint(o).status == plat::Reach::Status::Reachable; }
  // Advances until input is free again, at most `seconds`; false if it stays locked.
  bool Settle(double seconds = 10) {
    for (int i = 0; i < seconds * 20 && Locked(); ++i) H().Advance(0.05);
    return !Locked();
  }
  bool Drop(std::string_view item, std::string_view place) { return H().Drag(item, place); }

  // ---- the keypad ----
  bool Press(int key) { return H().Click("obj_medicalcart_game_butt_" + std::to_string(key)); }
  // A key pressed and its test run.
  void Type(int key) {
    ASSERT_TRUE(Press(key)) << "key " << key;
    ASSERT_TRUE(Settle()) << "after key " << key;
  }
  // Where the hint points in the keypad.
  std::string HintKey() {
    const auto& hints = F().Hubs().game.hint;
    auto it = hints.find(std::string(kRecord));
    return it == hints.end() || !it->second.use_place ? std::string() : *it->second.use_place;
  }
  // The digit texts shown, left slot to right, as the display reads them.
  std::string Display() {
    std::string out;
    for (int slot = 1; slot <= 3; ++slot) {
      const plat::Point at = game::medicalcart_keypad::SlotPos(slot);
      std::string here = "_";
      for (int i = 1; i <= 3; ++i) {
        const std::string t = game::medicalcart_view::Digit(i);
        if (!S().Exists(t) || Alpha(t) <= 0) continue;
        const plat::Point p = Pos(t);
        if (p.x == at.x && p.y == at.y) here = S().ShownText(t);
      }
      out += here;
    }
    return out;
  }
  // The saved entry as the record holds it.
  plat::Value Saved() { return plat::Member(H().Progress(kRecord), "state"); }
  void Save(const plat::Value& state) {
    F().Run([&] { game::progress::RecordInUse(P(), kRecord)["state"] = state; });
  }
};

}  // namespace cart
