#pragma once
// The close-up zoom `subroom_impl` ("assets/levels/common/mod_subroom_impl").
#include <string_view>

#include "platform/modules.h"
#include "platform/scene.h"

namespace game {

class subroom_impl : public plat::Module {
 public:
  static constexpr std::string_view kPath = "assets/levels/common/mod_subroom_impl";
  static constexpr std::string_view BLACK = "spr_subroom_black_screen";
  static constexpr double BLACK_ALP = 0.8;
  static constexpr double SHOW_TIME = 0.5;
  static constexpr double HIDE_TIME = 0.5;

  explicit subroom_impl(plat::Platform& p);

  void Init();
  // Zoom-in / zoom-out of the close-up `name`; the end action is subroom's
  // EventAnimEnd(event_id).
  void Show(std::string_view event_id, std::string_view name, plat::Point pos_beg, plat::Point pos_end);
  void Hide(std::string_view event_id, std::string_view name, plat::Point pos_beg, plat::Point pos_end);
};

}  // namespace game
