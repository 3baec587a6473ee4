#pragma once
// The repeating course of a room's story steps, shared by every room,
// close-up, scene and inventory module of the chapters.
//
// Registration (in a module's Init). For a step X the subscribers of X
// rebuild its look at a chapter load (the shell queues them again for every
// done step); X + "_beg", "_inv" and "_end" let the live handler run one part
// at a time. Room parts are bound to `place` (the room, or a compound item's
// view "inv_complex_<x>") and wait until it is entered; instant parts run
// wherever the player is.
//
// Live handlers (bound by scene data). Every animated step locks input from
// its start to the end of its animation. An animation is a `Play` callback:
// it starts the step's tracks and calls `done` when they end.
#include <functional>
#include <string>
#include <string_view>

#include "game/shared/hubs.h"

namespace plat {
class Platform;
}

namespace game {

class StorySteps {
 public:
  using Part = std::function<void()>;
  using Play = std::function<void(Part done)>;

  static constexpr std::string_view kGetSound = "assets/levels/common/audio/aud_get_inv_sfx";

  StorySteps(plat::Platform& p, std::string place) : plat_(p), place_(std::move(place)) {}
  const std::string& Place() const { return place_; }

  // ---- registration --------------------------------------------------------------

  struct GetStep {
    std::string item;         // "inv_<item>" added to the bar
    std::string from;         // the scene object it flies from ("" no flight)
    bool complex = false;     // a compound item: undraggable, a press opens it
    Part arrived = nullptr;   // when the item has landed in the bar
    Part room = nullptr;      // tidies the place (sparkle "gfx_", shadow "_sh", ...)
  };
  // A pick-up "get_X": the instant part adds the item, then the room part.
  void Get(std::string_view step, GetStep get);

  struct UseStep {
    std::string item;       // the item that leaves the bar ("" none)
    Part beg = nullptr;     // the place before the animation (room part)
    Part inv = nullptr;     // more of the instant part, after the item left
    Part end = nullptr;     // the place after the animation (room part)
  };
  // A use step "use_X": subscribers of X in the order start, inventory, end,
  // and one each under X_beg, X_inv and X_end.
  void Use(std::string_view step, UseStep use);

  // A step with a start and an end part, both room parts ("clk_X" and the
  // like): subscribers of X in that order, and one each under X_beg and X_end.
  void Click(std::string_view step, Part beg, Part end);

  // One subscriber of `event`: bound to the place when `room_part`, else instant.
  void On(std::string_view event, Part fn, bool room_part);

  // The step's hint record; an empty `room` is the place.
  void Hint(std::string_view step, HintRecord record);

  // ---- live handlers --------------------------------------------------------------

  // A pick-up: marks X done, runs its subscribers here, plays the get sound.
  void Take(std::string_view step, bool sound = true);

  // A use: X_inv and X_beg, lock, sound, the animation; at its end unlock,
  // mark X done, X_end, then `after`.
  void RunUse(std::string_view step, std::string_view sound, Play play, Part after = nullptr);

  // A click with parts: X_beg, lock, sound, the animation; at its end mark X
  // done, X_end, unlock, then `after`.
  void RunClick(std::string_view step, std::string_view sound, Play play, Part after = nullptr);

  // A touch reaction: the caption "bbt_" + key, lock, sound and the touch
  // animation; unlocked at its end, or at once when the animation is gone.
  void Touch(std::string_view bbt_key, std::string_view sound, std::string_view anim);

  // The drop test every `use_` handler makes, in this order: on the gate of
  // the step's close-up in the room (it opens; the item stays in hand), on
  // the use place (`run`), a refusal of the caller's (true: handled), else
  // the core's wrong-use reaction. `gate`/`zz` empty: no close-up.
  struct Drop {
    std::string item;
    std::string place;
    std::string gate = {};
    std::string zz = {};
  };
  void DropOn(const Drop& drop, const Part& run, const std::function<bool()>& refusal = nullptr);

  // ---- pieces ------------------------------------------------------------------------

  // Shows an animation object and plays its clip "play"; `done` at its end,
  // or at once when the object or its clip is missing (never stuck locked).
  void PlayAnim(std::string_view anim, Part done = nullptr);
  // Alpha from `from` to `to` in `seconds` (linear); `done` at the end, or at once
  // when the object is missing.
  void Fade(std::string_view object, double from, double to, double seconds, Part done = nullptr);

  bool Done(std::string_view step) const;
  void SetDone(std::string_view step);
  // Runs X's subscribers with this place as the current room.
  void Call(std::string_view event);
  void Lock(bool on);
  void Sound(std::string_view path);
  // Scene shorthands the step parts use over and over.
  void Delete(std::string_view object);
  void Show(std::string_view object, bool input = false);  // visible, active, alpha 1
  void Input(std::string_view object, bool on = true);

 private:
  std::string Sub(std::string_view step, std::string_view part) const;
  void AddItem(const GetStep& get);
  void RemoveItem(std::string_view item);

  plat::Platform& plat_;
  std::string place_;
};

}  // namespace game
