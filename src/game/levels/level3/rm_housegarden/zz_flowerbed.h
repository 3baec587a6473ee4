#pragma once
// The pearl puzzle in the flowerbed's close-up `zz_flowerbed`: six pearls
// dragged between six places until each lies on its own, the reset, the skip
// and the win, on the rules of flowerbed_board.h.
//
// The house garden owns one view and wires it:
// - its constructor: view.BindTo(binder), which makes the view's operations
//   the room's "zz_flowerbed.<op>" (what scene data binds);
// - its Init: Init_Flowerbed;
// - its Load: Load;
// - the close-up's PreOpen, Open and PreClose: the view's;
// - use_pruners' chain, ended inside the open close-up: Start;
// - its ViewState: the view's lines.
//
// The arrangement lives in `state` of "win_flowerbed", looked up at each use.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {
class Platform;
}  // namespace plat

namespace game {

class flowerbed_view {
 public:
  static constexpr std::string_view kRoom = "rm_housegarden", kTable = "zz_flowerbed", kRecord = "win_flowerbed";

  explicit flowerbed_view(plat::Platform& p);
  flowerbed_view(const flowerbed_view&) = delete;
  flowerbed_view& operator=(const flowerbed_view&) = delete;

  template <class Binder>
  void BindTo(Binder&& bind) {
    const auto op = [](std::string_view name) { return std::string(kTable) + "." + std::string(name); };
    bind(op("Reset"), &flowerbed_view::Reset);
    bind(op("Skip"), &flowerbed_view::Skip);
    bind(op("FocusPearl"), &flowerbed_view::FocusPearl);
    bind(op("ChosePearl"), &flowerbed_view::ChosePearl);
    bind(op("DragPearl"), &flowerbed_view::DragPearl);
    bind(op("DropPearl"), &flowerbed_view::DropPearl);
  }

  // ---- the room's calls ----
  void Init_Flowerbed();
  void Load();
  void PreOpen();
  void Open();
  void PreClose();
  void Start();
  std::vector<std::string> ViewState() const;

  // ---- the operations scene data and the buttons call ----
  void Reset();
  void Skip();
  void FocusPearl(int pearl);
  void ChosePearl(int pearl);
  void DragPearl(int pearl);
  void DropPearl(int pearl);

 private:
  plat::Platform& plat_;
};

}  // namespace game
