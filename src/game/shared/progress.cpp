/*
 * Reads and writes the progress kept in the profile's game record. Data lies in levels: the
 * progress field, a table by type, then records by name beside one common record. Obj builds the
 * path for writers and creates what is missing, while Find and SavedRoom only read. The InUse
 * functions prefer the running shell's type, and the Current ones take the profile's. MoveBegins
 * and MoveRests bracket a puzzle move, with a timer as fallback.
 */
#include "game/shared/progress.h"

#include <algorithm>

#include "game/shared/hubs.h"
#include "game/shared/profile_records.h"
#include "platform/platform.h"

namespace game::progress {

using plat::Value;

Value& Obj(Value& v, std::string_view key) {
  if (!v.is_object()) v = Value::object();
  auto it = v.find(key);
  if (it == v.end()) return v[std::string(key)] = Value::object();
  if (!it->is_object()) *it = Value::object();
  return *it;
}

std::string CurrentType(plat::Platform& p) {
  return rec::Get(p.profile_global(), rec::currentprogress, "std");
}

// Both levels go through Obj, so a missing progress field or table is created even when the caller
// only wants to read; Find avoids that.
Value& Table(plat::Platform& p, std::string_view type) { return Obj(rec::Obj(p.profile_global(), rec::progress), type); }

Value& CurrentTable(plat::Platform& p) { return Table(p, CurrentType(p)); }

Value& Common(plat::Platform& p, std::string_view type) { return Obj(Table(p, type), kCommon); }

Value& CurrentCommon(plat::Platform& p) { return Common(p, CurrentType(p)); }

const Value* Find(plat::Platform& p, std::string_view name) { return Find(p, CurrentType(p), name); }

const Value* Find(plat::Platform& p, std::string_view type, std::string_view name) {
  const Value& table = plat::Member(rec::Raw(p.profile_global(), rec::progress), type);
  if (!table.is_object()) return nullptr;
  auto it = table.find(name);
  return it == table.end() ? nullptr : &*it;
}

namespace {
Value& RecordIn(Value& table, std::string_view name) {
  auto it = table.find(name);
  // A member of the wrong type is replaced like a missing one, with done and start both 0, so what
  // it held is lost.
  if (it == table.end() || !it->is_object()) return table[std::string(name)] = NewRecord();
  return *it;
}
}  // namespace

Value& Record(plat::Platform& p, std::string_view name) { return RecordIn(CurrentTable(p), name); }

std::string TypeInUse(plat::Platform& p) {
  const Hubs* h = HubsOf(p);
  return h && !h->prg.current.empty() ? h->prg.current : CurrentType(p);
}

bool InReplay(plat::Platform& p) { return TypeInUse(p) == "secret"; }

namespace {
// No move's animation lasts this long: a move still under way then lost its
// end (a chain cut short), and holding on would lose every step after it.
constexpr double kLongestMove = 60;
constexpr std::string_view kMoveGuard = "tmr_progress_move_guard";
}  // namespace

void MoveBegins(plat::Platform& p) {
  // A second begin during a move changes nothing: the 60 seconds still count from the first.
  if (p.profiles().MoveUnderWay()) return;
  p.profiles().MoveBegins();
  plat::Scene& s = p.scene();
  // On the level's internal layer: it goes with the level, which undoes a move under way.
  if (!s.Exists(kMoveGuard)) s.CreateTimer(kMoveGuard, plat::LayerName(plat::Layer::LevelInternal));
  s.TimerStart(kMoveGuard, kLongestMove, [&p] {
    if (!p.profiles().MoveUnderWay()) return;
    p.trace().Log("[progress] a move has not come to rest in " + std::to_string(static_cast<int>(kLongestMove)) +
                  " s: saves store the profile as it stands again");
    p.profiles().MoveRests();
  });
}

void MoveRests(plat::Platform& p) {
  p.profiles().MoveRests();
  // The timer lives on the level's layer, so it may already be gone when the move ends.
  if (p.scene().Exists(kMoveGuard)) p.scene().TimerStop(kMoveGuard);
}

const Value* FindInUse(plat::Platform& p, std::string_view name) { return Find(p, TypeInUse(p), name); }

Value& RecordInUse(plat::Platform& p, std::string_view name) { return RecordIn(Table(p, TypeInUse(p)), name); }

Value& CommonInUse(plat::Platform& p) { return Common(p, TypeInUse(p)); }

std::string SavedRoom(plat::Platform& p) {
  const Value& table = plat::Member(rec::Raw(p.profile_global(), rec::progress), CurrentType(p));
  return rec::Get(plat::Member(table, kCommon), rec::currentroom);
}

int WalkDone(plat::Platform& p, const std::vector<std::string>& names, int first, int last) {
  Hubs* h = HubsOf(p);
  // Without the hubs there is no queue for the subscribers, so nothing is marked either.
  if (!h) return 0;
  // A copy: a subscriber queued here may change the list when it runs.
  const std::vector<std::string> list = names;
  const int n = static_cast<int>(list.size());
  int marked = 0;
  // The bounds are trimmed to the list: with three names, 0 to 9 walks places 1 to 3.
  for (int i = std::max(first, 1); i <= std::min(last, n); ++i) {
    const std::string& name = list[static_cast<std::size_t>(i - 1)];
    const Value* r = Find(p, name);
    // Find and Record both use the profile's current type, so the record tested here is the one
    // marked below. A name listed twice is done by its second turn and is queued once.
    if (!r || IsDone(*r)) continue;
    // The field SetEventDone writes.
    Record(p, name)[std::string(rec::done.key)] = 1;
    h->cmn.AddSubscribersToQueue(name);
    ++marked;
  }
  return marked;
}

}  // namespace game::progress
