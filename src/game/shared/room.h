#pragma once
// The room switcher `room` ("assets/shared/mod_room"): calls the room
// modules' protocol around a fade through black, autosaves at full black.
#include <optional>
#include <string>
#include <string_view>

#include "platform/modules.h"

namespace game {

class room : public plat::Module {
 public:
  static constexpr std::string_view kPath = "assets/shared/mod_room";
  static constexpr std::string_view kRoomHub = "room_hub";

  explicit room(plat::Platform& p);

  // No current room, empty step records, autosave off; loads and inits room_impl.
  void Init();
  // Runs a switch to `newroom` (the hide half, the turn at full black, the show half).
  void Switch(std::string_view newroom);
  // Hangs the named object under "room_hub".
  void Define(std::string_view full_room_name);
  // End action of a transition step: "hide_with_black" or "show_with_black".
  void EventAnimEnd(std::string_view event_id);
  // The room on screen, "" when none has been shown.
  const std::string& GetCurrent() const { return current_; }
  void SetAutosave(bool value) { is_autosave_ = value; }
  bool IsAutosave() const { return is_autosave_; }
  void SetCurrentRoomActive(bool value);
  void SetCurrentRoomInput(bool value);

 private:
  // The show half for room r: hang it, PreOpen, fade the black out.
  void ShowHalf(const std::string& r);

  std::string current_;
  bool is_autosave_ = false;
  struct HideRecord {
    std::string newroom;
    std::optional<std::string> curroom;
  } hide_;
  std::string show_room_;
};

// The free query most modules use: the room on screen ("" when none).
std::string GetCurrentRoom(plat::Platform& p);

}  // namespace game
