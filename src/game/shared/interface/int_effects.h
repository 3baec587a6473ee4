#pragma once
// The hint effect layer `int_effects`: takes the hidden-object panels' hint
// command ("Command_Effect_ShowHoHint") and asks its skin for one hint
// animation per target, in list order. The skin's root is also where the
// gameplay core hangs its hint effects, so the layer's z order decides where
// they are drawn.
#include <string_view>

#include "game/shared/interface/widget.h"
#include "platform/value.h"

namespace game {

// What the layer asks of its skin.
class EffectsSkin : public WidgetImpl {
 public:
  using WidgetImpl::WidgetImpl;
  // One target of a hint command; event_id is "ho_hint_show_<target_name>".
  virtual void HoHintShowAnim(std::string_view /*target_name*/, double /*hint_pos_x*/, double /*hint_pos_y*/,
                              std::string_view /*event_id*/) {}
};

class int_effects : public WidgetCore {
 public:
  static constexpr std::string_view kPath = "assets/shared/interface/int_effects";
  static constexpr std::string_view kHintEventPrefix = "ho_hint_show_";

  explicit int_effects(plat::Platform& p);

  void Init(int pos_z) override;
  void EventAnimEnd(std::string_view event_id) override;

  // params: {hint: [{obj_name, pos_x, pos_y}, ...]}.
  void ShowHoHint(std::string_view message, const plat::Value& params);
};

}  // namespace game
