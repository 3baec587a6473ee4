#pragma once
// The scene-completion dialog `int_dialog_ho`: the reward picture of a
// finished hidden-object scene with a button that takes the player back to
// the scene's room. Any of its controls closes it and sends
// "Event_DialogHo_Hide" once; they take input only once it has fully opened.
#include <string>
#include <string_view>

#include "game/shared/interface/widget.h"

namespace game {

inline constexpr std::string_view Event_DialogHo_Hide = "Event_DialogHo_Hide";

class int_dialog_ho : public WidgetCore {
 public:
  static constexpr std::string_view kPath = "assets/shared/interface/int_dialog_ho";
  static constexpr std::string_view kHolder = "obj_int_dialog_ho";
  static constexpr std::string_view kExit = "obj_int_dialog_ho_exit";

  explicit int_dialog_ho(plat::Platform& p);

  void Init(int pos_z) override;
  void EventAnimEnd(std::string_view event_id) override;

  // item: the reward object, "spr_<scene>_win".
  void Show(std::string_view item);
  void MouseDown();

  // The reward last shown ("" before the first).
  const std::string& Item() const { return item_; }

 private:
  std::string SkinRoot() const { return Root() + "_impl"; }

  std::string item_;
};

}  // namespace game
