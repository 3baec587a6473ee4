#pragma once
// Chapter 3's compound items in play: a saved game loaded with chosen steps
// done, the items put into the bar, the views opened from the bar, parts
// dragged onto them.
//
// The rooms that hand out most compound items and their parts are not built
// yet: a test puts them into the bar with the core's own add operations, as
// the rooms' take parts do.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/levels/level3/inventory3.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "harness/game_fixture.h"
#include "platform/mobile.h"
#include "platform/sound.h"

namespace inv3test {

using plat::Value;

inline constexpr std::string_view kGetSound = "assets/levels/common/audio/aud_get_inv_sfx";
inline constexpr std::string_view kWrongSound = "assets/levels/common/audio/aud_wrong_apply";

// The module's progress names, in its table's order.
inline std::vector<std::string> ViewSteps(const std::filesystem::path& assets) {
  std::ifstream in(assets / "levels/level3/mod_inventory3.json");
  const Value doc = Value::parse(in);
  std::vector<std::string> out;
  for (const Value& row : doc["steps"])
    if (plat::Str(plat::Member(row, "kind")) != "touch") out.push_back(plat::Str(plat::Member(row, "name")));
  return out;
}

class Fixture : public ::testing::Test {
 public:
  // A chapter load replays the done steps in the order of the chapter's
  // list: steps of the views it does not list yet go at its end here.
  Fixture() : f_("level3") {
    std::ifstream in(H().Assets() / "levels/level3/chapter.json");
    Value chapter = Value::parse(in);
    std::vector<std::string> listed;
    for (const Value& group : chapter["progress"])
      for (const Value& n : group["names"]) listed.push_back(plat::Str(n));
    Value extra = Value::array();
    for (const std::string& step : ViewSteps(H().Assets()))
      if (std::find(listed.begin(), listed.end(), step) == listed.end()) extra.push_back(step);
    if (!extra.empty()) {
      Value group;
      group["at"] = "compound items";
      group["names"] = extra;
      chapter["progress"].push_back(group);
      H().WriteAsset("levels/level3/chapter.json", chapter);
    }
  }

  hoatest::ChapterGame& F() { return f_; }
  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.S(); }
  plat::Platform& P() { return f_.P(); }
  game::common_impl& Core() { return *P().modules().Get<game::common_impl>("common_impl"); }
  game::interface& Ui() { return *P().modules().Get<game::interface>("interface"); }
  game::int_inventory& Bar() { return *P().modules().Get<game::int_inventory>("int_inventory"); }
  game::inventory3& Inv() { return *P().modules().Get<game::inventory3>("inventory3"); }

  // A saved game with `done` done, loaded (advanced mode: no tutorials).
  void LoadWith(const std::vector<std::string>& done) {
    f_.LoadWith(done, 1);
    H().Advance(1.5);
  }
  void Reload() {
    f_.Reload();
    H().Advance(1.5);
  }

  bool Done(std::string_view step) { return game::progress::IsDone(H().Progress(step)); }
  void MarkDone(std::string_view step) {
    f_.Run([&] { Core().SetEventDone(step); });
  }

  bool Holds(std::string_view item) { return Bar().Count(item) > 0; }
  int Count(std::string_view item) { return Bar().Count(item); }
  std::vector<std::string> InBar() {
    std::vector<std::string> out;
    for (const Value& e : Bar().GetInvObjects()) out.push_back(plat::Str(plat::Member(e, "name")));
    return out;
  }
  std::string Shown() { return Ui().GetCurrentComplexInv(); }

  // A compound item into the bar, as the room that hands it out adds it.
  void Give(std::string_view x) {
    f_.Run([&] { Core().InventoryComplexItemAdd("inv_" + std::string(x), "", nullptr); });
    H().Advance(1);
  }
  // A plain item into the bar, its take marked as the room's take does.
  void GiveItem(std::string_view item, std::string_view take = {}) {
    if (!take.empty()) MarkDone(take);
    f_.Run([&] { Ui().InventoryItemAdd(item, "", nullptr); });
    H().Advance(1);
  }
  // `pieces` of a multi-piece item, each with its take marked and the
  // pieces shown, as the rooms' takes add them.
  void GivePieces(std::string_view multi, int pieces, int total) {
    for (int k = 1; k <= pieces; ++k) {
      MarkDone("get_" + std::string(multi) + std::to_string(k));
      f_.Run([&] {
        Ui().InventoryItemAdd("inv_" + std::string(multi), "", [this, m = std::string(multi), total] {
          game::HubsOf(P())->cmn.GetMultyObject(m, total);
        });
      });
    }
    H().Advance(1);
  }

  // Opens the compound item from the bar (a press) and waits for the fade.
  void Open(std::string_view x) {
    ASSERT_TRUE(H().Press("inv_" + std::string(x))) << x;
    H().Advance(0.6);
    ASSERT_EQ(Shown(), "inv_complex_" + std::string(x));
  }
  // Closes it with the holder's close button.
  void Close() {
    ASSERT_TRUE(H().Press("btn_int_complex_inv_impl_close"));
    H().Advance(0.6);
    ASSERT_EQ(Shown(), "");
  }
  void Drop(std::string_view item, std::string_view target, double wait = 6) {
    ASSERT_TRUE(H().Drag(item, target)) << item << " on " << target;
    H().Advance(wait);
  }
  void Click(std::string_view object, double wait = 2) {
    ASSERT_TRUE(H().Click(object)) << object;
    H().Advance(wait);
  }

  double Alpha(std::string_view o) { return S().Get(o, plat::Prop::Alpha); }
  double Frame(std::string_view o) { return S().Get(o, plat::Prop::Frame); }
  bool Locked() { return S().InputOn("obj_int_top_lock"); }
  std::string Caption() { return S().GetText("txt_int_blackbartext"); }

  void ClearSounds() { P().sound().ClearLog(); }
  int Played(std::string_view path) {
    int n = 0;
    for (const std::string& line : P().sound().Log())
      if (line.find("] play ") != std::string::npos && line.find(std::string(path) + " on ") != std::string::npos) ++n;
    return n;
  }
  // The sounds started since the last ClearSounds, in order.
  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    constexpr std::string_view kPlay = "] play ";
    for (const std::string& line : P().sound().Log()) {
      const std::size_t at = line.find(kPlay);
      if (at == std::string::npos) continue;
      const std::size_t from = at + kPlay.size();
      out.push_back(line.substr(from, line.find(" on ", from) - from));
    }
    return out;
  }
  std::vector<std::string> Seams() { return P().trace().Seams(); }

 private:
  hoatest::ChapterGame f_;
};

}  // namespace inv3test
