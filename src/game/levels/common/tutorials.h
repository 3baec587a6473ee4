#pragma once
// Tutorials: whether a tutorial shows, its bubble and its answers. Owned by
// common_impl, whose named operations reach it.
//
// A tutorial is the progress step of its name: done once answered, so it
// shows once per progress type. Its text is "str_" + the name; a blocker
// "obj_tutorial_" + the name, when the scene data has one, takes input while
// it is up. What a chapter's tutorials are comes from its chapter file.
#include <string>
#include <string_view>

#include "platform/value.h"

namespace plat {
class Platform;
}

namespace game {

class common_impl;

class Tutorials {
 public:
  Tutorials(plat::Platform& p, common_impl& core) : plat_(p), core_(core) {}

  // Shown in casual mode and in custom mode with tutorials on, else marked
  // done unseen; a done one never shows. Every bubble blocks all other
  // input. arrows: null or a list of {pos_x, pos_y, ang}.
  void Show(std::string_view prg_name, double pos_x = 512, double pos_y = 384,
            const plat::Value& arrows = plat::Value());
  // The answer to `Current()`: "yes", "no", "some", "ok", "skip" or "empty".
  void Click(std::string_view button_id);
  // The achievement and collectable tutorials' own buttons: close and go to that room.
  void AchievementsClick();
  void CollectablesClick();
  // A room switch under an open bubble: the bubble belongs to the room it
  // points into, so it closes unanswered and is offered again when that room
  // next asks for it; a show still waiting for its turn is dropped.
  void LeaveRoom();
  // The last tutorial shown, "" at every start.
  const std::string& Current() const { return current_; }
  // As though `name` had just been shown; the bubble is left as it is.
  void SetCurrent(std::string_view name) { current_ = std::string(name); }

 private:
  plat::Platform& plat_;
  common_impl& core_;
  std::string current_;
};

}  // namespace game
