#pragma once
// Prefixes of the names the game makes at run time: the bar's item holders
// and the hint's place effects. Scene data that held one would be found by
// the game as if it had made it (an item that never shows, a hint that
// stops pointing), so the shell reserves them and the scene-data load
// refuses such a name.
#include <string_view>

namespace game {

inline constexpr std::string_view kBarSubPrefix = "sub_int_inventory_";
inline constexpr std::string_view kBarItemPrefix = "itm_int_inventory_";
inline constexpr std::string_view kHintPlaceFxPrefix = "fx_hint_place_";
inline constexpr std::string_view kHintPlaceHolderPrefix = "obj_hint_place_";

inline constexpr std::string_view kRunTimeNamePrefixes[] = {kBarSubPrefix, kBarItemPrefix, kHintPlaceFxPrefix,
                                                            kHintPlaceHolderPrefix};

// The run-time prefix `name` starts with; empty when none.
constexpr std::string_view RunTimeNamePrefix(std::string_view name) {
  for (std::string_view prefix : kRunTimeNamePrefixes)
    if (name.starts_with(prefix)) return prefix;
  return {};
}

}  // namespace game
