#pragma once
// The medical cart in the corridor's close-up `zz_medicalcart`: the brain
// drawer, the wheel mended with wheel, screw and screwdriver and the cart
// rolled aside, the safe dusted with powder and brush in either order, and
// its keypad on the rules of medicalcart_keypad.h. The screwdriver's one
// drop also serves the maid's clothes in the store room.
//
// The plain steps are rows of mod_corridor.json; the screwdriver's store-room
// step is the row of its table "clothesroom_steps", whose parts belong to the
// store room. Here what computes: the drops with more than one place, the
// moves, the powder's and the brush's two orders, the screwdriver leaving
// the bar only after both its uses, and the keypad.
//
// The corridor owns one view and wires it:
// - its constructor: view.BindTo(binder), which makes the view's operations
//   the room's;
// - its Init, once its steps are loaded: Init(steps, path) (the store room's
//   table, the subscribers, the keypad's hint record, the close-up's
//   PreOpen and Open);
// - its Load: Load (the keypad's saved entry, a fresh one when there is none).
//
// The keypad's entry is a medicalcart_keypad::State read at the load and
// written to "win_medicalcart" at every press and every test.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/levels/common/story_steps.h"
#include "game/levels/level2/rm_corridor/medicalcart_keypad.h"

namespace plat {
class Platform;
}  // namespace plat

namespace game {

class medicalcart_view {
 public:
  static constexpr std::string_view kRoom = "rm_corridor";
  static constexpr std::string_view kStoreRoom = "rm_clothesroom";
  static constexpr std::string_view kZz = "zz_medicalcart";
  static constexpr std::string_view kGate = "gzz_corridor_medicalcart";
  static constexpr std::string_view kRecord = "win_medicalcart";
  static constexpr std::string_view kScrewdriver = "inv_screwdriver";
  static constexpr std::string_view kAtCart = "use_screwdrivercart";
  static constexpr std::string_view kAtCloset = "use_screwdrivercloset";
  static constexpr std::string_view kPowder = "use_powder";
  static constexpr std::string_view kBrush = "use_powderbrush";
  static constexpr std::string_view kGame = "obj_medicalcart_game";
  static constexpr std::string_view kCode = "obj_medicalcart_game_code";
  static std::string Digit(int i) { return "txt_medicalcart_code_number_" + std::to_string(i); }

  explicit medicalcart_view(plat::Platform& p);
  ~medicalcart_view();
  medicalcart_view(const medicalcart_view&) = delete;
  medicalcart_view& operator=(const medicalcart_view&) = delete;

  // ---- the room's calls ----
  // `room` is the corridor's table, loaded from `path`; it outlives the view's calls.
  void Init(StorySteps& room, std::string_view path);
  void Load();

  // ---- what scene data binds ----
  void use_brainamulet();
  // The cart's wheel and the maid's clothes, tried in that order.
  void use_screwdriver();
  void clk_cartrollsaway();
  // The brain drawer's touch, played from its row.
  void touch_brain_drawer();
  void use_powder();
  void use_powderbrush();
  void PushButton(int num);

  // The powder and the brush used and the safe still shut.
  bool Playable() const;
  // The keypad in words while it can be played: the fingerprints, the entry.
  std::vector<std::string> ViewState() const;
  const medicalcart_keypad::State& Entry() const { return st_; }
  // The store room's table, where the screwdriver's second use is done.
  StorySteps& StoreSteps() { return store_; }

  template <class Binder>
  void BindTo(Binder&& bind) {
    bind(std::string("use_brainamulet"), &medicalcart_view::use_brainamulet);
    bind(std::string("use_screwdriver"), &medicalcart_view::use_screwdriver);
    bind(std::string("clk_cartrollsaway"), &medicalcart_view::clk_cartrollsaway);
    bind(std::string("touch_brain_drawer"), &medicalcart_view::touch_brain_drawer);
    bind(std::string("use_powder"), &medicalcart_view::use_powder);
    bind(std::string("use_powderbrush"), &medicalcart_view::use_powderbrush);
    bind(std::string(kZz) + ".PushButton", &medicalcart_view::PushButton);
  }

 private:
  using Part = StorySteps::Part;
  Part Later(std::function<void(medicalcart_view&)> f) const;
  StorySteps& Room() { return *room_; }
  void Subscribe();
  // The steps' parts that depend on another step.
  void PowderBeg();
  void BrushBeg();
  void BrushEnd();
  void Dusted();
  // Each use removes the screwdriver once the other is done too.
  void RemoveScrewdriver(std::string_view other);
  void Dust(bool brush_first, Part done);
  void Brush(Part done);

  // ---- the keypad (medicalcart_keypad_view.cpp) ----
  void KeypadInit();
  void Store();
  void Aim(int key);
  void DrawScene();
  void CheckWin();
  void Blinked();
  void Win();
  void WonLook();

  void Fade(std::string_view o, double from, double to, double seconds, Part done = nullptr);
  void Keys(std::string_view o, std::vector<std::pair<double, double>> keys, int ease, Part done = nullptr);
  void Move(std::string_view o, plat::Point from, plat::Point to, double seconds, int ease, Part done = nullptr);

  plat::Platform& plat_;
  StorySteps* room_ = nullptr;
  StorySteps store_;
  medicalcart_keypad::State st_;
  std::shared_ptr<medicalcart_view*> self_;
};

}  // namespace game
