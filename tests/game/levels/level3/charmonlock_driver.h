#pragma once
// The charm-on-lock scene played as a player does: a stored game of chapter
// 3 in the garden with the onion taken, the scene entered through the
// garden's gate; pictures clicked by name, a pair let fly to its end.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level3/ho_charmonlock/ho_charmonlock.h"
#include "game/shared/progress.h"
#include "housegarden_driver.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/trace.h"

namespace charmonlocktest {

using game::ho_charmonlock;
using plat::Value;

inline constexpr std::string_view kScene = "ho_charmonlock";
inline constexpr std::string_view kSelectSound = "assets/levels/common/audio/aud_menter_ho";
inline constexpr std::string_view kWrongSound = "assets/levels/common/audio/aud_wrong_apply";

inline std::string Pic(int pair, int k) { return ho_charmonlock::Picture(pair, k); }

class Driver : public housegardentest::Driver {
 public:
  explicit Driver(level3test::Options o = {}) : housegardentest::Driver(o) {}

  // A stored game in the garden with the onion taken (its video seen) and
  // the scene's record as given, in game mode `mode`; then `before` (what
  // the player did first) and in through the gate.
  void Enter(const Value& record = Value(), int mode = 1, const std::function<void()>& before = nullptr,
             double settle = 2) {
    Value records = Value::object();
    if (!record.is_null()) records["win_charmonlock"] = record;
    F().StartStored(housegardentest::kRoom, housegardentest::Through("get_magiconion"), records, mode);
    ASSERT_EQ(F().OnScreen(), std::string(housegardentest::kRoom));
    if (before) before();
    Gate(settle);
  }
  // The garden's gate into the scene, pressed and released.
  // A scene won at its entry is left again at once: `settle` 0 stops on
  // the switch.
  void Gate(double settle = 2) {
    ASSERT_TRUE(H().Press(ho_charmonlock::kGate));
    ASSERT_TRUE(H().Release(ho_charmonlock::kGate));
    ASSERT_GE(Until([&] { return F().OnScreen() == kScene; }, 3), 0);
    H().Advance(settle);
  }

  ho_charmonlock& Scene() { return *P().modules().Get<ho_charmonlock>(kScene); }
  Value Rec() { return H().Progress("win_charmonlock"); }
  bool Joined(int pair) {
    const Value r = Rec();
    const Value& v = plat::At(plat::Member(r, "complete"), static_cast<std::size_t>(pair - 1));
    return v.is_boolean() ? v.get<bool>() : plat::ToInt(v, 0) == 1;
  }
  double Alpha(std::string_view o) { return S().Get(o, plat::Prop::Alpha); }
  int Plays(std::string_view sound) {
    int n = 0;
    for (const std::string& l : P().sound().Log())
      if (l.starts_with("[sound] play " + std::string(sound) + " ")) ++n;
    return n;
  }
  bool Pick(const std::string& picture) {
    const bool ok = H().Click(picture);
    H().Advance(0.05);
    return ok;
  }
  // Both pictures of a pair in table order, and the flight played out.
  void Pair(int pair, bool reversed = false) {
    ASSERT_TRUE(Pick(Pic(pair, reversed ? 1 : 0))) << pair;
    ASSERT_TRUE(Pick(Pic(pair, reversed ? 0 : 1))) << pair;
    H().Advance(1);
  }
  void NoSeam() {
    for (const std::string& seam : P().trace().Seams()) ADD_FAILURE() << seam;
  }

};

}  // namespace charmonlocktest
