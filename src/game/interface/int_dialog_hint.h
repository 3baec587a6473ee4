#pragma once
// The teleport hint dialog `int_dialog_hint` ("assets/interface/int_dialog_hint"):
// when the hint's next step lies in another room, it shows a small picture
// of that room and says where it leads; a press on the picture or on the teleport control takes the
// player there. One of the game's own widgets, without a skin. Driven by
// "Command_DialogHint_Show" {room, closeup (optional)} and "Command_DialogHint_Hide", which
// interface_impl's DialogHintShow and DialogHintHide send.
//
// While the dialog is up and while it fades out, the gameplay core's
// `show_hint.dialog` stays set (the hint button then opens no second one);
// the end of the fade-out clears it. A show during the fade-out replaces
// the fade, so the dialog ends up shown with the mark still set.
#include <string>
#include <string_view>
#include <vector>

#include "game/shared/interface/widget.h"
#include "platform/value.h"

namespace plat {
class Strings;
}

namespace game {

class int_dialog_hint : public WidgetCore {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_dialog_hint";
  static constexpr std::string_view kPicture = "spr_int_dialog_hint";
  static constexpr std::string_view kTeleport = "obj_int_dialog_hint_teleport";
  // "Go to <room>?", or with the close-up where the step waits.
  static constexpr std::string_view kText = "txt_int_dialog_hint";
  static constexpr std::string_view kRoomText = "str_int_dialog_hint_room";
  static constexpr std::string_view kCloseupText = "str_int_dialog_hint_closeup";
  static constexpr std::string_view kElsewhereText = "str_int_dialog_hint_elsewhere";
  // A room's or a close-up's name in running text is the string
  // "name_<id>": its `look` label says where one stands ("inside the
  // hut", "the chest, close up") and reads wrong after "waits in".
  static constexpr std::string_view kNameHead = "name_";
  static constexpr std::string_view kShowSound = "assets/levels/common/audio/aud_clk_teleport";
  static constexpr std::string_view kTravelSound = "assets/levels/common/audio/aud_clk_teleport2";

  explicit int_dialog_hint(plat::Platform& p);

  void Init(int pos_z) override;

  // The travel: out of an open close-up, to the room, then the dialog hides.
  // It does not ask the map, so a room not yet open there is reached too.
  void MouseDown(std::string_view room);
  // Hover of the close control: its glow "spr_<name without prefix>_focus".
  void ButtonCloseMouseEnterAnim(std::string_view sender);
  void ButtonCloseMouseLeaveAnim(std::string_view sender);

  // The dialog's sentence for a travel to `room` (and `closeup`, "" for
  // none): the string id and its arguments.
  struct Sentence {
    std::string id;
    std::vector<plat::Value> args;
  };
  static Sentence Where(const plat::Strings& words, std::string_view room, std::string_view closeup);

  // The room picture of a room in the chapter of the progress type in use.
  std::string PicturePath(std::string_view room) const;

  double show_time = 0.3;
  double hide_time = 1;
  double hover_time = 0.3;

 private:
  void OnShow(const plat::Value& payload);
  void OnHide();
  static std::string Glow(std::string_view sender);
};

}  // namespace game
