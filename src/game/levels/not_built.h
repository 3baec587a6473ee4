#pragma once
// The rooms, scenes and minigames that the chapters' tables name but this
// build does not have yet. Chapter loads skip them with a log line; the
// whole-game check accepts a missing module only for a name listed here, and
// fails for a listed name that has a module (take it off when it lands). The
// README's "What it does not do" names the same places.
#include <algorithm>
#include <array>
#include <string_view>

namespace game {

// Every place of chapters 1 to 3 stands; these are the bonus chapter's,
// in its room list's order.
inline constexpr std::array<std::string_view, 1> kNotBuiltRooms = {
    "ho_dogarea",
};

inline bool IsNotBuilt(std::string_view room) {
  return std::find(kNotBuiltRooms.begin(), kNotBuiltRooms.end(), room) != kNotBuiltRooms.end();
}

}  // namespace game
