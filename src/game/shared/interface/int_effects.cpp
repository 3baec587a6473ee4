#include "game/shared/interface/int_effects.h"

#include <string>

#include "game/shared/interface/interface.h"
#include "platform/platform.h"

namespace game {

using plat::Value;

int_effects::int_effects(plat::Platform& p) : WidgetCore(p) {
  Bind("ShowHoHint", [this](std::string_view message, const Value& params) { ShowHoHint(message, params); });
}

void int_effects::Init(int pos_z) {
  LoadImplementation("effects");
  AttachRoot(pos_z);
  event_anim_end.clear();
  // The hint command instead of the textures-changed notice: nothing here moves.
  Subscribe(Command_Effect_ShowHoHint,
            [this](const Value& payload) { ShowHoHint(Command_Effect_ShowHoHint, payload); });
}

void int_effects::ShowHoHint(std::string_view /*message*/, const Value& params) {
  const Value& hint = plat::Member(params, "hint");
  if (!hint.is_array()) return;
  // A copy: a hint animation may send commands of its own.
  const Value targets = hint;
  for (const Value& entry : targets) {
    const std::string obj_name = plat::Str(plat::Member(entry, "obj_name"));
    if (obj_name.empty()) continue;  // nothing to point at
    const std::string event_id = std::string(kHintEventPrefix) + obj_name;
    event_anim_end[event_id] = Value::object();
    const double x = plat::Num(plat::Member(entry, "pos_x"));
    const double y = plat::Num(plat::Member(entry, "pos_y"));
    if (auto* skin = dynamic_cast<EffectsSkin*>(Impl()))
      skin->HoHintShowAnim(obj_name, x, y, event_id);
    else if (WidgetImpl* impl = Impl())
      impl->Call("HoHintShowAnim", Value::array({obj_name, x, y, event_id}));
  }
}

void int_effects::EventAnimEnd(std::string_view event_id) {
  // A hint animation's end asks nothing further of the layer.
  if (event_id.find("ho_hint_show") != std::string_view::npos) event_anim_end.erase(std::string(event_id));
}

}  // namespace game
