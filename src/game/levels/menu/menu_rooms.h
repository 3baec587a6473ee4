#pragma once
// Small pieces the menu rooms share.
#include <string>
#include <string_view>

namespace plat {
class Platform;
}

namespace game::menu_rooms {

// prefix + n + suffix ("spr_achievements_" 3 "_out").
std::string Numbered(std::string_view prefix, int n, std::string_view suffix = {});

// A back button's glow: to 1 with the hand cursor while hovered, to 0 with
// the default cursor when the pointer leaves, always in 0.3 s.
void BackGlow(plat::Platform& p, std::string_view glow, bool hovered);

}  // namespace game::menu_rooms
