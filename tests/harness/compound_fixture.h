#pragma once
// A chapter's compound items in play, for that chapter's tests: a saved game
// loaded with chosen steps done, the items put into the bar as the rooms'
// takes put them, the views opened from the bar, parts dragged onto them,
// and what a test reads back (steps, bar, view, captions, sounds, seams).
//
// `Game` is the chapter's game (a hoatest::ChapterGame), `Inventory` the
// chapter's compound-item module, registered as `module`.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "harness/game_fixture.h"
#include "platform/mobile.h"
#include "platform/sound.h"
#include "platform/trace.h"

namespace hoatest {

inline constexpr std::string_view kGetSound = "assets/levels/common/audio/aud_get_inv_sfx";
inline constexpr std::string_view kWrongSound = "assets/levels/common/audio/aud_wrong_apply";

template <class Game, class Inventory>
class CompoundFixture : public ::testing::Test {
 public:
  Game& F() { return f_; }
  Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.S(); }
  plat::Platform& P() { return f_.P(); }
  game::common_impl& Core() { return *P().modules().template Get<game::common_impl>("common_impl"); }
  game::interface& Ui() { return *P().modules().template Get<game::interface>("interface"); }
  game::int_inventory& Bar() { return *P().modules().template Get<game::int_inventory>("int_inventory"); }
  Inventory& Inv() { return *P().modules().template Get<Inventory>(module_); }

  // A saved game with `done` done, loaded (advanced mode: no tutorials).
  void LoadWith(const std::vector<std::string>& done, int mode = 1) {
    f_.LoadWith(done, mode);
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

  // The bar's items, in order.
  std::vector<std::string> InBar() {
    std::vector<std::string> out;
    for (const plat::Value& e : Bar().GetInvObjects()) out.push_back(plat::Str(plat::Member(e, "name")));
    return out;
  }
  bool Holds(std::string_view item) { return Bar().Count(item) > 0; }
  int Count(std::string_view item) { return Bar().Count(item); }
  std::string Shown() { return Ui().GetCurrentComplexInv(); }

  // A compound item into the bar, as the room that hands it out adds it.
  void Give(std::string_view x) {
    f_.Run([&] { Core().InventoryComplexItemAdd("inv_" + std::string(x), "", nullptr); });
    H().Advance(1);
  }
  // A plain item into the bar, its take marked (when given) as the room's take does.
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

  // Opens the compound item from the bar (a press, as a tap) and waits for the fade.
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
  // A part dragged onto a place; then the chapter's wait for a drop, unless given.
  void Drop(std::string_view item, std::string_view target, std::optional<double> wait = std::nullopt) {
    ASSERT_TRUE(H().Drag(item, target)) << item << " on " << target;
    H().Advance(wait.value_or(drop_wait_));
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
  // How often `path` started playing since the last ClearSounds.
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

  // A product of a view: the step that takes it, the item it puts into the
  // bar, the object pressed to take it, and what it leaves in the view until
  // it is taken.
  struct ViewProduct {
    std::string step, item, take;
    std::vector<std::string> gone = {};
  };
  // The products of the open view of `x`, pressed one by one in their order
  // (the view closes with the last and the item leaves the bar), or handed
  // out by closing the view; then the view is shut and the item and its star
  // are gone.
  void TakeProducts(const std::string& x, const std::vector<ViewProduct>& products, bool by_press) {
    if (by_press) {
      for (std::size_t i = 0; i < products.size(); ++i) {
        Click(products[i].take);
        EXPECT_TRUE(Done(products[i].step)) << products[i].step;
        const bool last = i + 1 == products.size();
        EXPECT_EQ(Shown().empty(), last) << products[i].step;
        EXPECT_EQ(Holds("inv_" + x), !last) << products[i].step;
      }
    } else {
      Close();
    }
    H().Advance(2);
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(Holds("inv_" + x));
    EXPECT_FALSE(S().Exists("inv_" + x + "_star_light")) << "the star goes with its item";
  }

  // The view of `x`, its item gone from the bar, opened by the core and
  // closed again: no take sound, the bar as it was.
  void ExpectReopenedViewGivesNothing(std::string_view x) {
    const std::vector<std::string> bar = InBar();
    f_.Run([&] { Core().ShowComplexItem(x); });
    H().Advance(1);
    ClearSounds();
    Close();
    H().Advance(2);
    EXPECT_EQ(Played(kGetSound), 0);
    EXPECT_EQ(InBar(), bar);
  }

  // A step of the view of `x` has its hint record: done inside the holder,
  // in the item's view, opened by the item in the bar; a take points at
  // `target` as the object to take, a use or a click at it as the place,
  // with `item` the part in the bar.
  struct HintRow {
    std::string step, x, type, target, item;
  };
  void ExpectHintRecord(const HintRow& r) {
    SCOPED_TRACE(r.step);
    const auto& hints = game::HubsOf(P())->game.hint;
    const auto it = hints.find(r.step);
    ASSERT_NE(it, hints.end());
    const game::HintRecord& h = it->second;
    EXPECT_EQ(h.type, r.type);
    EXPECT_EQ(h.room, "int_complex_inv");
    EXPECT_EQ(h.zz.value_or(""), "inv_complex_" + r.x);
    EXPECT_EQ(h.zz_gate.value_or(""), "inv_" + r.x);
    EXPECT_EQ(r.type == "get" ? h.get_obj.value_or("") : h.use_place.value_or(""), r.target);
    EXPECT_EQ(h.inv_obj.value_or(""), r.item);
    EXPECT_TRUE(S().Exists(r.target));
  }

 protected:
  // `drop_wait`: how long a drop is left to play out when the test names no wait.
  template <class... GameArgs>
  CompoundFixture(std::string module, double drop_wait, GameArgs&&... game)
      : f_(std::forward<GameArgs>(game)...), module_(std::move(module)), drop_wait_(drop_wait) {}

 private:
  Game f_;
  std::string module_;
  double drop_wait_;
};

// A view test's rows: each of `views` cases with its products pressed and
// with them handed out by closing the view.
struct ViewRow {
  std::size_t view;
  bool by_press;
};
inline std::vector<ViewRow> ViewRows(std::size_t views) {
  std::vector<ViewRow> out;
  for (std::size_t i = 0; i < views; ++i)
    for (bool press : {true, false}) out.push_back({i, press});
  return out;
}
inline std::string ViewRowName(const std::string& x, const ViewRow& row) {
  return x + (row.by_press ? "_pressed" : "_closed");
}

}  // namespace hoatest
