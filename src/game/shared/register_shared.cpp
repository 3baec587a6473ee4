#include "game/shared/register_shared.h"

#include <memory>

#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "platform/modules.h"

namespace game {

namespace {
template <class T>
void Add(plat::Modules& m, std::string_view path, std::string_view public_name) {
  m.Register(std::string(path), std::string(public_name), [](plat::Platform& p) { return std::make_unique<T>(p); });
}
}  // namespace

void RegisterShared(plat::Modules& modules) {
  Add<common>(modules, common::kPath, "common");
  Add<room>(modules, room::kPath, "room");
  Add<subroom>(modules, subroom::kPath, "subroom");
  Add<interface>(modules, interface::kPath, "interface");
}

}  // namespace game
