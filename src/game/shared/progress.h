#pragma once
// Typed access to `profile_global`: the progress tables, their `common`
// records and the progress records. Every accessor that returns a reference
// makes what it walks through an object first, so a hand-edited profile with
// a wrong type in it is repaired rather than thrown on.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/shared/profile_records.h"
#include "platform/value.h"

namespace plat {
class Platform;
}

namespace game::progress {

// The progress types, in the shell's order.
inline constexpr std::array<std::string_view, 3> kTypes = {"std", "ext", "secret"};
// The name of a table's common record.
inline constexpr std::string_view kCommon = "common";

// Member `key` of `v` as an object (v is made an object, and the member
// replaced by an empty object, when either is something else).
plat::Value& Obj(plat::Value& v, std::string_view key);

// `currentprogress` of the profile, "std" when unset.
std::string CurrentType(plat::Platform& p);
// profile_global.progress[type]
plat::Value& Table(plat::Platform& p, std::string_view type);
plat::Value& CurrentTable(plat::Platform& p);
// The `common` record of a progress table.
plat::Value& Common(plat::Platform& p, std::string_view type);
plat::Value& CurrentCommon(plat::Platform& p);
// The progress record of `name` in the table in use: nullptr when absent.
const plat::Value* Find(plat::Platform& p, std::string_view name);
// The same, made {done 0, start 0} when absent.
plat::Value& Record(plat::Platform& p, std::string_view name);
// The progress record of `name` in the table of `type`: nullptr when absent
// (nothing is created on the way).
const plat::Value* Find(plat::Platform& p, std::string_view type, std::string_view name);

// The progress type in use: `current` of `prg` while the shell runs one (the
// extras room switches it for a replay while the profile still names the
// story's type), else the profile's currentprogress.
std::string TypeInUse(plat::Platform& p);
// A replay from the extras room is running: its progress type is "secret".
bool InReplay(plat::Platform& p);
// Find, Record and Common on the table of the type in use.
const plat::Value* FindInUse(plat::Platform& p, std::string_view name);
plat::Value& RecordInUse(plat::Platform& p, std::string_view name);
plat::Value& CommonInUse(plat::Platform& p);

inline bool IsDone(const plat::Value& record) { return rec::Get(record, rec::done); }
inline bool IsStarted(const plat::Value& record) { return rec::Get(record, rec::start); }
inline plat::Value NewRecord(int v = 0) { return plat::Value{{rec::done.key, v}, {rec::start.key, v}}; }

// A puzzle's move begins (a piece set moving, a stage about to move on):
// until MoveRests, a save stores the profile as it stood now, and leaving
// the level or closing the game undoes the move, so a reload finds the
// puzzle before the move or after it, never half way. Call it before the
// move's first write.
void MoveBegins(plat::Platform& p);
// The move has come to rest, its last write done.
void MoveRests(plat::Platform& p);

// The saved room of the progress type in use ("" when none).
std::string SavedRoom(plat::Platform& p);

// The developer tools' walk over `names` (places first to last, from 1):
// each place with a record not done is marked done (`start` left as it is)
// and its subscribers queued. A name without a record is passed over and
// nothing is created. Returns how many places were marked.
int WalkDone(plat::Platform& p, const std::vector<std::string>& names, int first, int last);

}  // namespace game::progress
