#pragma once
// What the achievements and collectables rooms do to the game's interface
// when they are opened over a chapter: the bar and the buttons fade out and
// take no input while the room is up, and everything comes back at the end.
#include <string_view>

namespace plat {
class Platform;
}

namespace game::over_game {

// The room is open over a chapter, not in the menu chapter.
bool InChapter(plat::Platform& p);
// Back where the room was entered from: the extras room in the menu chapter,
// else the game room recorded as current (the detour never recorded itself).
void Leave(plat::Platform& p);

// The widgets fade out (0.6 s) and, like the notices, take no input; the
// flower counter keeps its input when bonus_input is set.
void Enter(plat::Platform& p, bool bonus_input);
// The widgets fade back in (PreClose).
void FadeBack(plat::Platform& p);
// The input lock goes and every widget takes input again (Close).
void Release(plat::Platform& p);

}  // namespace game::over_game
