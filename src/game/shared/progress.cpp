#include "game/shared/progress.h"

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
  if (it == table.end() || !it->is_object()) return table[std::string(name)] = NewRecord();
  return *it;
}
}  // namespace

Value& Record(plat::Platform& p, std::string_view name) { return RecordIn(CurrentTable(p), name); }

std::string TypeInUse(plat::Platform& p) {
  const Hubs* h = HubsOf(p);
  return h && !h->prg.current.empty() ? h->prg.current : CurrentType(p);
}

const Value* FindInUse(plat::Platform& p, std::string_view name) { return Find(p, TypeInUse(p), name); }

Value& RecordInUse(plat::Platform& p, std::string_view name) { return RecordIn(Table(p, TypeInUse(p)), name); }

Value& CommonInUse(plat::Platform& p) { return Common(p, TypeInUse(p)); }

std::string SavedRoom(plat::Platform& p) {
  const Value& table = plat::Member(rec::Raw(p.profile_global(), rec::progress), CurrentType(p));
  return rec::Get(plat::Member(table, kCommon), rec::currentroom);
}

}  // namespace game::progress
