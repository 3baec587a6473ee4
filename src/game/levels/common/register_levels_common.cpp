#include "game/levels/common/register_levels_common.h"

#include <memory>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/room_impl.h"
#include "game/levels/common/subroom_impl.h"
#include "platform/modules.h"

namespace game {

namespace {
template <class T>
void Add(plat::Modules& m, std::string_view path, std::string_view public_name) {
  m.Register(std::string(path), std::string(public_name), [](plat::Platform& p) { return std::make_unique<T>(p); });
}
}  // namespace

void RegisterLevelsCommon(plat::Modules& modules) {
  Add<common_impl>(modules, common_impl::kPath, "common_impl");
  Add<room_impl>(modules, room_impl::kPath, "room_impl");
  Add<subroom_impl>(modules, subroom_impl::kPath, "subroom_impl");
}

}  // namespace game
