// Every way out lies where a player's pointer reaches it. Each room, close-up
// and minigame of the story chapters is entered with the interface as the
// story shows it there (the bar pinned open wherever it is shown, the hint
// or the minigame's buttons, a scene's task panel), and every gate, exit and
// close button must take a click at a point that no interface widget covers,
// as the pointer's hit test finds it. So must the bar's pin wherever the bar
// is shown. A gate shut in the state the room is entered in is opened for
// the test: where it lies is what is checked, not when it opens. The
// replays from the extras room are checked the same way, with their own
// buttons and clock.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../levels/menu/extras_fixture.h"
#include "game/levels/menu/rm_extra/rm_extra.h"
#include "game/shared/interface/int_frame_subroom.h"
#include "game/shared/interface/interface.h"
#include "game/shared/subroom.h"
#include "harness/game_fixture.h"
#include "platform/input.h"
#include "platform/scene.h"

namespace {

constexpr std::string_view kInterface = "layer_interface";
constexpr std::string_view kPin = "obj_int_button_lock";
constexpr std::string_view kBar = "spr_int_inventory";

// Why no point of `obj` takes a click for an interface widget over it ("" when
// one does). `open_it`: its input on for the test. Covers that come and go
// are left out (a caption that a click closes, a video, a tutorial's bubble,
// the lock of a running step): a way out is checked as the player finds it
// once they are gone. So is off screen: a wide room scrolls its gates into view.
std::string Unreachable(plat::Platform& p, std::string_view obj, bool open_it) {
  plat::Scene& s = p.scene();
  if (!s.Exists(obj)) return "";
  const bool had = s.InputOn(obj);
  if (open_it) s.SetInput(obj, true);
  std::vector<std::pair<std::string_view, bool>> passing;
  for (std::string_view c :
       {"obj_int_blackbartext_transpanent", "vid_fullscreen_video", "obj_int_tutorial_input", "obj_int_top_lock"}) {
    passing.emplace_back(c, s.InputOn(c));
    s.SetInput(c, false);
  }
  const plat::Reach r = p.input().VisiblePoint(obj);
  for (const auto& [c, on] : passing) s.SetInput(c, on);
  if (open_it) s.SetInput(obj, had);
  const bool by_widget = r.status == plat::Reach::Status::Covered && !r.cover.empty() &&
                         s.IsDescendantOf(r.cover, kInterface) && !s.IsDescendantOf(r.cover, obj);
  return by_widget ? r.Why(obj) : "";
}

class WaysOut {
 public:
  explicit WaysOut(std::string chapter) : chapter_(chapter), g_(std::move(chapter)) {}

  std::vector<std::string> Run() {
    g_.Start();
    g_.H().Advance(5);
    Pin();
    for (const std::string& room : g_.Hubs().game.room_names) {
      if (!Go(room)) continue;
      CheckHere(room, room);
      for (const std::string& gate : S().FindDescendants(room, "gzz_")) {
        const std::string zz = CloseUpOf(room, gate);
        if (zz.empty()) continue;
        g_.Run([&] { g_.Common().GotoSubRoom(zz); });
        g_.H().Advance(2);
        if (g_.Hubs().cmn.current_zz != zz) continue;
        CheckHere(room + "/" + zz, zz);
        Reach(room + "/" + zz, game::int_frame_subroom::kButton, false);
        g_.Run([&] { g_.Common().CloseSubRoom(); });
        g_.H().Advance(2);
      }
    }
    return findings_;
  }

 private:
  plat::Scene& S() { return g_.S(); }

  // The bar pinned open: shown wherever the story shows it.
  void Pin() {
    if (auto* ui = g_.P().modules().Get<game::interface>("interface"))
      g_.Run([&] {
        ui->InventoryAutoHideSet(false, true);
        ui->InventoryOpen();
      });
    g_.H().Advance(1);
  }

  bool Go(const std::string& room) {
    g_.Run([&] { g_.Common().CloseSubRoom(); });
    g_.H().Advance(1);
    g_.Run([&] { g_.Common().GotoRoom(room); });
    g_.H().Advance(4);
    return g_.OnScreen() == room;
  }

  // The close-up a gate "gzz_<room>_<close-up>" opens.
  std::string CloseUpOf(const std::string& room, const std::string& gate) {
    const std::string head = "gzz_" + room.substr(room.find('_') + 1) + "_";
    if (gate.rfind(head, 0) != 0 || gate.ends_with("_focus")) return "";
    const std::string zz = "zz_" + gate.substr(head.size());
    auto* sr = g_.P().modules().Get<game::subroom>("subroom");
    return sr && sr->Find(zz) ? zz : "";
  }

  void CheckHere(const std::string& where, const std::string& root) {
    for (std::string_view prefix : {"grm_", "gzz_", "gho_", "gmg_"})
      for (const std::string& gate : S().FindDescendants(root, prefix))
        if (!gate.ends_with("_focus") && S().Active(gate)) Reach(where, gate, true);
    if (g_.P().input().Shown(kBar)) Reach(where, kPin, false);
  }

  void Reach(const std::string& where, std::string_view obj, bool open_it) {
    const std::string why = Unreachable(g_.P(), obj, open_it);
    if (!why.empty()) findings_.push_back(chapter_ + ": " + where + ": " + why);
  }

  std::string chapter_;
  hoatest::ChapterGame g_;
  std::vector<std::string> findings_;
};

TEST(WholeGame, EveryWayOutIsClearOfTheInterface) {
  std::string all;
  for (const char* chapter : {"level1", "level2", "level3", "level4"}) {
    WaysOut check(chapter);
    for (const std::string& f : check.Run()) all += "  " + f + "\n";
  }
  EXPECT_TRUE(all.empty()) << "ways out under the interface:\n" << all;
}

TEST(WholeGame, EveryReplaysExitIsClearOfTheInterface) {
  std::string all;
  for (const bool hop : {true, false}) {
    const auto& list = hop ? game::rm_extra::HoScenes() : game::rm_extra::MgScenes();
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string name(list[i].name);
      const std::string room = (hop ? "ho_" : "mg_") + name;
      extratest::Room r;
      r.Enter();
      plat::Value& played = r.Profile()[hop ? "playedhops" : "playedgames"];
      if (!played.is_object()) played = plat::Value::object();
      played["win_" + name] = 1;
      const int card = static_cast<int>(i) + 1;
      ASSERT_TRUE(hop ? r.PlayHop(card) : r.PlayMinigame(card)) << room;
      r.H().Advance(4);
      if (r.F().OnScreen() != room) {
        all += "  " + room + ": the replay did not start\n";
        continue;
      }
      bool any = false;
      for (const std::string& exit : r.S().FindDescendants(room, "grm_")) {
        if (exit.ends_with("_focus") || !r.P().input().TakesInput(exit)) continue;
        any = true;
        const std::string why = Unreachable(r.P(), exit, false);
        if (!why.empty()) all += "  " + room + ": " + why + "\n";
      }
      if (!any) all += "  " + room + ": no exit takes input\n";
    }
  }
  EXPECT_TRUE(all.empty()) << "replay exits under the interface:\n" << all;
}

}  // namespace
