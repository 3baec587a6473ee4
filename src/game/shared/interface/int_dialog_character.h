#pragma once
// The character dialog `int_dialog_character`: a character's picture with a
// line of speech in a stretchable frame, a continue area and a skip button.
// A further line for the same character cross-fades the text; another
// character starts the dialog afresh. The caller says what continue and skip
// do; the dialog only runs those bindings. It takes no clicks while it fades
// in or changes its line.
#include <optional>
#include <string>
#include <string_view>

#include "game/shared/interface/widget.h"

namespace game {

class int_dialog_character : public WidgetCore {
 public:
  static constexpr std::string_view kPath = "assets/shared/interface/int_dialog_character";
  static constexpr std::string_view kSkinRoot = "int_dialog_character_impl";
  static constexpr std::string_view kText = "txt_int_dialog_character";
  static constexpr std::string_view kGrid = "grd_int_dialog_character";
  static constexpr std::string_view kSkip = "obj_int_dialog_character_skip";
  static constexpr std::string_view kSkipText = "txt_int_dialog_character_skip";
  static constexpr std::string_view kContinue = "obj_int_dialog_character_continue";
  static constexpr std::string_view kContinueText = "txt_int_dialog_character_continue";

  explicit int_dialog_character(plat::Platform& p);

  void Init(int pos_z) override;
  void EventAnimEnd(std::string_view event_id) override;
  void Hide() override;
  void SkipClick() override;

  // Shows the character object_name saying text_id. click_func and
  // skip_func are bindings ("module:op" or {call, args}; null for none);
  // pos_x and pos_y place the frame, each only when given. For the character
  // already shown only the line changes: the bindings of its first line stay,
  // given coordinates move the frame and missing ones keep it.
  void Show(std::string_view text_id, std::string_view object_name, plat::Value click_func, plat::Value skip_func,
            std::optional<double> pos_x = std::nullopt, std::optional<double> pos_y = std::nullopt);
  void ContinueClick();

  // The character shown, from Show until the end of the fade-out.
  const std::optional<std::string>& Current() const { return object_current_; }

 private:
  // Puts text_id in the frame, moves the frame where asked and sizes it.
  void GridSet(std::string_view text_id);

  std::optional<std::string> object_current_;
  plat::Value click_func_;
  plat::Value skip_func_;
  std::optional<double> pos_x_, pos_y_;
  // Where the frame stands in the skin's scene data: a character shown
  // without coordinates starts there, not where the last one stood.
  plat::Point grid_home_;
  bool showing_ = false;  // fading in: a line change ending now gives no input yet
  bool hiding_ = false;
};

}  // namespace game
