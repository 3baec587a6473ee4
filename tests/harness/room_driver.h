#pragma once
// Drives one room of a chapter for its tests: a saved game with the steps
// given done, loaded and the room entered; close-ups opened through their
// gates; items put in the bar as the rooms this build lacks would give them;
// and what a test reads of the game (steps, bar, caption, sounds). `Fixture`
// is the chapter's game fixture (a hoatest::ChapterGame with `CloseUp`).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/interface/int_blackbartext.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "harness/game_fixture.h"
#include "platform/sound.h"

namespace hoatest {

// The bar scrolled by its arrows until the item is in view: a drop on an
// item out of view goes nowhere.
inline void BarInView(Harness& h, std::string_view item) {
  auto* bar = h.P().modules().Get<game::int_inventory>("int_inventory");
  if (!bar) return;
  const auto& objs = bar->Objects();
  int at = -1;
  for (std::size_t i = 0; i < objs.size(); ++i)
    if (objs[i].name == item) at = static_cast<int>(i);
  for (int guard = 0; at >= 0 && guard < 20; ++guard) {
    const int left = bar->LeftIndex();
    if (at >= left && at < left + bar->VisibleCount()) return;
    h.P().Run([&] { bar->ArrowClick(at < left ? "left" : "right"); });
    h.Advance(0.6);
  }
}

template <class Fixture, class M>
class RoomDriver {
 public:
  // `room` its public name; its gates are "gzz_<room without rm_>_<close-up
  // without zz_>"; a bare sound name is one of `audio`.
  RoomDriver(GameOptions o, std::string_view room, std::string_view audio, std::vector<std::string> base)
      : f_(o), room_(room), audio_(audio), base_(std::move(base)) {}
  Fixture& F() { return f_; }
  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.S(); }
  plat::Platform& P() { return f_.P(); }
  game::common_impl& Core() { return *f_.P().modules().template Get<game::common_impl>("common_impl"); }
  M& Room() { return *f_.P().modules().template Get<M>(room_); }
  game::int_inventory& Bar() { return *f_.P().modules().template Get<game::int_inventory>("int_inventory"); }

  // A saved game with the base steps and `done` done, loaded, in the room.
  void LoadWith(const std::vector<std::string>& done, const std::vector<std::string>& items,
                const std::vector<std::string>& base, int mode = 1) {
    std::vector<std::string> steps = base;
    steps.insert(steps.end(), done.begin(), done.end());
    f_.LoadWith(steps, mode);
    H().Advance(1.5);
    Walk();
    Give(items);
  }
  void LoadWith(const std::vector<std::string>& done, const std::vector<std::string>& items = {}) {
    LoadWith(done, items, base_);
  }
  void Reload() {
    f_.Reload();
    H().Advance(1.5);
    Walk();
  }
  // Into the room, unless there already.
  void Walk() {
    if (f_.OnScreen() == room_) return;
    f_.Run([&] { f_.Common().GotoRoom(room_); });
    H().Advance(2);
    ASSERT_EQ(f_.OnScreen(), room_);
  }
  // Items from the rooms this build lacks.
  void Give(const std::vector<std::string>& items) {
    for (const std::string& i : items)
      f_.Run([&] { f_.P().modules().template Get<game::interface>("interface")->InventoryItemAdd(i, "", nullptr); });
    if (!items.empty()) H().Advance(1);
  }
  void Open(std::string_view zz) {
    const std::string gate = "gzz_" + room_.substr(3) + "_" + std::string(zz.substr(3));
    ASSERT_TRUE(H().Click(gate)) << gate;
    H().Advance(0.6);
    ASSERT_EQ(f_.CloseUp(), zz);
  }
  void Close() {
    f_.Run([&] { f_.Common().CloseSubRoom(); });
    H().Advance(0.6);
  }

  void InView(std::string_view item) { BarInView(H(), item); }
  bool Drop(std::string_view item, std::string_view place, double wait = 1) {
    InView(item);
    const bool ok = H().Drag(item, place);
    H().Advance(wait);
    return ok;
  }
  bool Click(std::string_view object, double wait = 1) {
    const bool ok = H().Click(object);
    H().Advance(wait);
    return ok;
  }
  // Waits in small steps until `cond` holds; the seconds waited, or -1.
  double Until(const std::function<bool()>& cond, double limit = 40) {
    for (double t = 0; t <= limit; t += 0.05) {
      if (cond()) return t;
      H().Advance(0.05);
    }
    return -1;
  }

  // Goes into the room from where the game stands and waits until `started`
  // holds (a first entry's video begun): false when it never does within
  // `limit` s; `unlocked` says whether the room took input on screen before.
  bool EnterUntil(const std::function<bool()>& started, bool& unlocked, double limit = 10) {
    f_.Run([&] { f_.Common().GotoRoom(room_); });
    unlocked = false;
    return Until(
               [&] {
                 if (started()) return true;
                 if (f_.OnScreen() == room_ && !Locked()) unlocked = true;
                 return false;
               },
               limit) >= 0;
  }
  // How many trace lines hold `needle`.
  int TraceCount(std::string_view needle) {
    const auto& lines = H().TraceLines();
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(needle) != l.npos; }));
  }
  // A collectable's two looks, `col` its name ("col_5"), from an entry of
  // the room: look 1 at first, the first cross-fade to look 2 after more than
  // 1 s; from that cross-fade on, look 2 until 5 s, look 1 from 5.3 s to
  // 10.2 s, look 2 again by 10.6 s.
  void ExpectTwoLooksTakeTurns(std::string_view col) {
    const std::string look1 = "spr_" + std::string(col) + "_1", look2 = "spr_" + std::string(col) + "_2";
    const auto alphas = [&] { return std::pair{S().Get(look1, plat::Prop::Alpha), S().Get(look2, plat::Prop::Alpha)}; };
    EXPECT_EQ(alphas(), (std::pair{1.0, 0.0}));
    ASSERT_GT(Until([&] { return alphas().second > 0; }, 6), 1);
    struct At {
      double t, look1, look2;  // seconds after the first cross-fade began
    };
    double now = 0;
    for (const At& a : {At{0.3, 0, 1}, At{4.9, 0, 1}, At{5.3, 1, 0}, At{10.2, 1, 0}, At{10.6, 0, 1}}) {
      H().Advance(a.t - now);
      now = a.t;
      EXPECT_NEAR(alphas().first, a.look1, 0.05) << a.t;
      EXPECT_NEAR(alphas().second, a.look2, 0.05) << a.t;
    }
  }

  bool Done(std::string_view step) { return game::progress::IsDone(H().Progress(step)); }
  bool InBar(std::string_view item) { return Bar().Count(item) > 0; }
  std::string Caption() {
    auto* bbt = f_.P().modules().template Get<game::int_blackbartext>("int_blackbartext");
    return bbt && bbt->IsShown() ? S().ShownText("txt_int_blackbartext") : std::string();
  }
  bool Locked() { return S().InputOn(game::interface_impl::kLock); }
  int Plays(std::string_view sound) {
    const std::string path =
        sound.find('/') == std::string_view::npos ? audio_ + std::string(sound) : std::string(sound);
    int n = 0;
    for (const std::string& l : P().sound().Log())
      if (l.starts_with("[sound] play " + path + " ") || l.starts_with("[sound] stream " + path + " ")) ++n;
    return n;
  }
  bool Played(std::string_view sound) { return Plays(sound) > 0; }
  bool WrongUse() { return Played("assets/levels/common/audio/aud_wrong_apply"); }
  void ClearSounds() { P().sound().ClearLog(); }

  // Played out until the input comes back (at most `most` seconds).
  void Settle(double most = 6) {
    for (double t = 0; t < most && Locked(); t += 0.05) H().Advance(0.05);
    H().Advance(0.05);
  }
  // The core's reset or skip button of the open close-up, by its operation.
  void Buttons(std::string_view op) {
    f_.Run([&] { P().modules().Call("common_impl", std::string(op)); });
  }
  bool MinigameShown() { return S().Visible("int_button_skip"); }
  double Alpha(std::string_view o) { return S().Get(o, plat::Prop::Alpha); }
  // What `look` tells of the room and its open close-up.
  std::vector<std::string> Look() {
    plat::Value lines;
    std::vector<std::string> out;
    f_.Run([&] { P().modules().Call(room_, "ViewState", plat::Value::array(), &lines); });
    if (lines.is_array())
      for (const plat::Value& l : lines)
        if (l.is_string()) out.push_back(l.get<std::string>());
    return out;
  }
  std::string LookText() {
    std::string all;
    for (const std::string& l : Look()) all += l + "\n";
    return all;
  }
  // The phone's back button to the options, out to the main menu, and the
  // story continued from there.
  void ToTheMenuAndBack() {
    f_.Run([&] { P().BackButton(); });
    H().Advance(1);
    ASSERT_TRUE(S().Visible("wnd_dialog_options"));
    ASSERT_TRUE(H().Click("dialog_options_button_left"));
    ASSERT_GE(Until([&] { return f_.OnScreen() == "rm_menu"; }, 10), 0);
    H().Advance(2);
    ASSERT_TRUE(H().Press("menu_but_play"));
    H().Advance(1);
    ASSERT_TRUE(H().Click("txt_dialog_playchoice_std_button_play"));
    ASSERT_GE(Until([&] { return f_.OnScreen() == room_; }, 10), 0);
    H().Advance(2);
  }

 private:
  Fixture f_;
  std::string room_, audio_;
  std::vector<std::string> base_;
};

}  // namespace hoatest
