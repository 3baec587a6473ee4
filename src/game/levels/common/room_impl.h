#pragma once
// The room transition `room_impl` ("assets/levels/common/mod_room_impl"):
// the black fades of a room switch and the change-in-progress flag.
#include <string>
#include <string_view>

#include "game/shared/above.h"
#include "platform/modules.h"

namespace game {

class room_impl : public plat::Module, public RoomFade {
 public:
  static constexpr std::string_view kPath = RoomFade::kPath;
  static constexpr bool VIA_BLACK_SCREEN = true;
  static constexpr std::string_view BLACK_NAME = RoomFade::BLACK_NAME;

  explicit room_impl(plat::Platform& p);

  void Init() override;
  // Fade to black of step `event_id` (0.5 s); sets change_inprogress.
  void ShowBlack(std::string_view event_id) override;
  // Fade from black of step `event_id` (0.5 s); clears change_inprogress after
  // the room switcher's end action.
  void HideBlack(std::string_view event_id) override;

  // True from the start of the fade to black until the new room's Open returned.
  bool change_inprogress = false;

 private:
  static constexpr double FADE_TIME = 1.0;
};

}  // namespace game
