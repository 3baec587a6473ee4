#pragma once
// The pause overlay `int_pause`: a picture over everything while the
// platform pauses the game. On phones it also holds the level, the sound, a
// dialog video and the character and story dialogs from the moment the
// application comes back until the player taps the picture. It lies above
// every widget, the window stack and the top object included.
#include <string>
#include <string_view>

#include "game/shared/interface/widget.h"
#include "platform/bus.h"
#include "platform/value.h"

namespace game {

class int_pause : public WidgetCore {
 public:
  static constexpr std::string_view kPath = "assets/shared/interface/int_pause";
  static constexpr std::string_view kPicture = "obj_int_pause_pause";
  // Whatever z order the chapter gives.
  static constexpr int kZ = 1800;
  // The platform's requests to show and to take away the overlay.
  static constexpr std::string_view kShowCommand = plat::msg::kPauseShow;
  static constexpr std::string_view kHideCommand = plat::msg::kPauseHide;
  static constexpr std::string_view kCharacterDialog = "int_dialog_character";
  static constexpr std::string_view kStoryDialog = "int_dialog_story";

  explicit int_pause(plat::Platform& p);

  void Init(int pos_z) override;
  void Hide() override;

  void Show();
  // payload {pause}: 0 once the application is back; the overlay shown
  // when it left then freezes the game until the tap.
  void PhonePause(const plat::Value& payload);

  // Set by Show, cleared when a phone pause has been applied.
  bool PhonePauseFlag() const { return phone_pause_; }

 private:
  struct Frozen {
    bool level = false;  // the phone pause switched the level pause on
    std::string video;   // the dialog video it paused
    bool character = false;
    bool story = false;
  };
  // What a tap gives back after a phone pause (Android).
  void Unfreeze();

  bool phone_pause_ = false;
  Frozen frozen_;
};

}  // namespace game
