#pragma once
// What every minigame does alike on leaving and on a story win, written once;
// the minigame's own moves, looks and win animation stay in its module.
#include <functional>
#include <initializer_list>
#include <string_view>

#include "platform/value.h"

namespace plat {
class Platform;
}

namespace game::minigame {

// The minigame's entry, before its scene is drawn: its ambience in place of
// the one before; in the story the way back leads to `back_room`; in a replay
// the puzzle starts over and `exit` leads to the extras room.
void Enter(plat::Platform& p, std::string_view env, bool story, std::string_view back_room,
           const std::function<void()>& start_over, std::string_view exit);

// The minigame on screen: its music, and in a replay the extras room's
// buttons. In the story, until `record` is won, the minigame's buttons and the
// time passing in `room`; true then, for the game goes on and its win test
// follows. `wins_at_once`: the saved state is already solved (a win cut
// short by the main menu, whose timing ended at its start). That entry
// starts no measurement of its own; a timing entry the profile still holds
// counts it as entered again, so it earns no timed achievement either way.
bool Show(plat::Platform& p, std::string_view music, std::string_view record, std::string_view room, bool story,
          bool wins_at_once);

// The minigame's leaving: its music stops; in the story the background music
// comes back; while `record` is not won the minigame's buttons go (the
// extras room's in a replay); in a replay `replay_off` lose their input.
void Leave(plat::Platform& p, std::string_view record, bool story,
           std::initializer_list<std::string_view> replay_off = {});

// A story win, once its subscribers ran: the win without the skip noted,
// the minigame marked played for the extras room, the held achievement
// notices back.
void StoryWon(plat::Platform& p, std::string_view record);

// The end of a win's animation: input back and the record won; then in a
// replay the results window, in the story the record's subscribers and
// StoryWon.
void Won(plat::Platform& p, std::string_view record, bool story);

// The minigame's `state` in its record of the type in use, looked up at each
// use. One the minigame cannot read (a damaged or edited profile) starts over
// from `start`, with one log line "[who] unreadable state ...: the what starts over".
plat::Value& SavedState(plat::Platform& p, std::string_view record, const std::function<bool(const plat::Value&)>& readable,
                        const std::function<plat::Value()>& start, std::string_view who, std::string_view what);

}  // namespace game::minigame
