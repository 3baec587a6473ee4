#include "game/levels/level1/level1.h"

#include "platform/platform.h"

namespace game {

level1::level1(plat::Platform& p) : ChapterModule(p) {
  Op("in_progress", [this](const plat::Value&) { return plat::Value(in_progress); });
}

void level1::Start(const plat::Value& /*param*/) {}

}  // namespace game
