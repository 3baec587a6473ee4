#pragma once
// The map shell `int_map`: opens and closes the game's map of the chapter's
// rooms (the skin `int_map_impl` is the map itself). The map's content hangs
// in the scene only while the map is open; while it fades in or out a
// blocker catches every click, so neither the map nor the scene below gets
// one. The gameplay core's map flag `is_in_map` turns at the first step of
// opening and of closing, so the back button and the core see the map as
// open or closed from the call on.
#include <string_view>

#include "game/shared/interface/widget.h"

namespace game {

class int_map : public WidgetCore {
 public:
  static constexpr std::string_view kPath = "assets/shared/interface/int_map";
  static constexpr std::string_view kSkinRoot = "int_map_impl";
  static constexpr std::string_view kBlocker = "int_map_input";

  explicit int_map(plat::Platform& p);

  void Init(int pos_z) override;
  void EventAnimEnd(std::string_view event_id) override;

  void Show();
  // Also for a map that is not open: the close steps run again.
  void Close();

 private:
  void SetMapFlag(int on);
  // The skin's animation; without a skin the step ends at once.
  void Animate(bool show, std::string_view event_id);
};

}  // namespace game
