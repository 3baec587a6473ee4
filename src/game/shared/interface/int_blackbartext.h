#pragma once
// The black-bar caption `int_blackbartext`: a one-line narration or remark
// in a bar, optionally with the speaker's portrait. A new caption replaces
// the one on screen by fading it out first; a click on a fully shown caption
// closes it.
#include <string>
#include <string_view>

#include "game/shared/interface/widget.h"

namespace game {

class int_blackbartext : public WidgetCore {
 public:
  static constexpr std::string_view kPath = "assets/shared/interface/int_blackbartext";
  static constexpr std::string_view kText = "txt_int_blackbartext";

  explicit int_blackbartext(plat::Platform& p);

  void Init(int pos_z) override;
  void EventAnimEnd(std::string_view event_id) override;
  void Hide() override;

  // text: a string id; extended is carried along to the show.
  void Show(std::string_view text, plat::Value extended = plat::Value::object());
  void MouseDown() { Hide(); }

  // From the moment a caption starts to appear until Hide.
  bool IsShown() const { return shown_; }

 private:
  void ShowNow(const std::string& text, plat::Value extended);

  bool shown_ = false;
};

}  // namespace game
