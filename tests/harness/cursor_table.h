#pragma once
// The game's twelve cursors in the order it registers them: a cursor's
// number is its place in this list.
#include <string_view>

namespace hoatest {

struct CursorRow {
  std::string_view name, picture;
  int system_cursor;  // the stock pointer shown when the system cursor is on
};

inline constexpr CursorRow kGameCursors[] = {
    {"CURSOR_NULL", "", 0},
    {"CURSOR_DEFAULT", "assets/cursors/cursor", 2},
    {"CURSOR_LOUPE", "assets/cursors/cursor_loupe", 10},
    {"CURSOR_GET", "assets/cursors/cursor_get", 4},
    {"CURSOR_HAND", "assets/cursors/cursor_hand", 4},
    {"CURSOR_USE", "assets/cursors/cursor_use", 4},
    {"CURSOR_DOWN", "assets/cursors/cursor_down", 10},
    {"CURSOR_UP", "assets/cursors/cursor_up", 14},
    {"CURSOR_LEFT", "assets/cursors/cursor_left", 10},
    {"CURSOR_RIGHT", "assets/cursors/cursor_right", 10},
    {"CURSOR_FINGER", "assets/cursors/cursor_finger", 10},
    {"CURSOR_QUESTION", "assets/cursors/cursor_question", 10},
};

}  // namespace hoatest
