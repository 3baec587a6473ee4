// Story flags and the developer keys.
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "game/levels/common/chapter_file.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "platform/platform.h"

namespace game {

namespace {

using plat::Value;

// The flags follow `current` of `prg`, not the profile's currentprogress:
// the extras room switches it for a replay while the profile says otherwise.
const std::string* TypeInUse(plat::Platform& p) {
  // The pointer aims into the hub's own state, so use it before anything can change `current`.
  // Null stands for both a missing hub and an empty type.
  Hubs* h = HubsOf(p);
  if (!h || h->prg.current.empty()) return nullptr;
  return &h->prg.current;
}

// Reading never creates a record, unlike SetFlag. The result is a reference, so the fallback is a
// static null that outlives the call; the callers' is_number() test turns it into "not set".
const Value& FlagOf(plat::Platform& p, std::string_view name, std::string_view flag) {
  static const Value kNone;
  const std::string* type = TypeInUse(p);
  if (!type) return kNone;
  const Value* record = progress::Find(p, *type, name);
  return record ? plat::Member(*record, flag) : kNone;
}

// Every chapter's scene or minigame wins, as played.
Value AllPlayed(plat::Platform& p, bool scenes) {
  // Names are keys, so a win listed by two chapters ends up as one entry.
  Value t = Value::object();
  for (const chapter::File* f : chapter::All(p))
    for (const std::string& n : scenes ? f->scene_wins : f->minigame_wins) t[n] = 1;
  return t;
}

// An integer count stays an integer in 64 bits, 120 becoming 170 for an add of 50; anything else
// is read through plat::Num first.
Value Count(const Value& v, int add) {
  if (v.is_number_integer()) return v.get<std::int64_t>() + add;
  return plat::Num(v) + add;
}

// Both ends are included: (15, 17) gives [15, 16, 17]. A `from` above `to` gives an empty array.
Value Numbers(int from, int to) {
  Value list = Value::array();
  for (int i = from; i <= to; ++i) list.push_back(i);
  return list;
}

// The key code as the platform reports it: a number, or a text holding one.
std::optional<int> KeyCode(const Value& v) {
  double d = 0;
  if (v.is_number()) {
    d = v.get<double>();
  } else if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    // The whole text must be the number: "52" passes, while "52x", " 52" and an empty text are
    // refused.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  } else {
    return std::nullopt;
  }
  // Casting a double outside int's range is undefined, so the range is tested first. The negated
  // form also refuses NaN, for which both comparisons are false. A fraction is cut off: 52.9
  // becomes 52.
  if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())) return std::nullopt;
  return static_cast<int>(d);
}

}  // namespace

void common_impl::SetFlag(std::string_view name, std::string_view flag, std::string_view op) {
  const std::string* type = TypeInUse(plat_);
  if (!type) {
    // There is no table to hold it; another type's table would take a step
    // of a story the player is not in.
    plat_.trace().Log("[common_impl] " + std::string(op) + " " + std::string(name) +
                      ": no progress type in use, nothing set");
    return;
  }
  Value& table = progress::Table(plat_, *type);
  auto it = table.find(name);
  // A value that is not an object cannot hold flags, so it is replaced by a new record just like a
  // missing one. An existing record keeps its other flags.
  if (it == table.end() || !it->is_object()) {
    plat_.trace().Log("[common_impl] " + std::string(op) + " " + std::string(name) + ": no record in \"" + *type +
                      "\", one is made");
    Value& made = table[std::string(name)] = progress::NewRecord();
    made[std::string(flag)] = 1;
    return;
  }
  (*it)[std::string(flag)] = 1;
}

void common_impl::SetEventDone(std::string_view name) { SetFlag(name, "done", "SetEventDone"); }

// Done means exactly the number 1: a boolean true or a 2 does not count. IsEventStart is looser
// and takes any number above zero.
bool common_impl::IsEventDone(std::string_view name) const {
  const Value& v = FlagOf(plat_, name, "done");
  return v.is_number() && plat::Num(v) == 1;
}

void common_impl::SetEventStart(std::string_view name) { SetFlag(name, "start", "SetEventStart"); }

bool common_impl::IsEventStart(std::string_view name) const {
  const Value& v = FlagOf(plat_, name, "start");
  return v.is_number() && plat::Num(v) > 0;
}

void common_impl::CheaterKeyPress(const Value& keycode) {
  const std::optional<int> key = KeyCode(keycode);
  if (!key) return;
  auto* in = plat_.modules().Get<interface>("interface");
  Value& g = plat_.profile_global();
  // Codes 52 to 56 are the cases below that store into the global profile, which must be an object
  // before a slot is written. Other keys leave it untouched. A new writing key outside this range
  // needs the range widened.
  const bool writes_profile = *key >= 52 && *key <= 56;
  if (writes_profile && !g.is_object()) g = Value::object();
  switch (*key) {
    case 73:  // I
      if (in) in->InterfaceSetVisible(false, false);
      break;
    case 86:  // V
      if (in) in->InterfaceSetVisible(true, false);
      break;
    case 77:  // M
      StopAllMus();
      break;
    case 52:  // 4
      // All three counters rise by the same 50, so the differences between them stay as they were.
      for (auto k : {rec::bonus_count, rec::bonus_count_current, rec::bonus_count_total})
        rec::Slot(g, k) = Count(rec::Raw(g, k), 50);
      break;
    case 53: {  // 5
      Value all = Value::array();
      for (int i = 1; i <= 12; ++i) all.push_back(Value{{"num", i}, {"first_appearance", true}});
      rec::Set(g, rec::collectable, std::move(all));
      break;
    }
    case 54:  // 6
      rec::Set(g, rec::playedhops, AllPlayed(plat_, true));
      break;
    case 55:  // 7
      rec::Set(g, rec::playedgames, AllPlayed(plat_, false));
      break;
    case 56:  // 8
      rec::Set(g, rec::map_diary_pages, Value{{"std", 14}, {"ext", 3}});
      rec::Set(g, rec::map_diary_current_page, Value{{"std", 1}, {"ext", 1}});
      // The note numbers run on across both parts: 1 to 14 match the 14 "std" pages set above, 15
      // to 17 the 3 "ext" ones.
      rec::Set(g, rec::map_diary_notes, Value{{"std", Numbers(1, 14)}, {"ext", Numbers(15, 17)}});
      rec::Set(g, rec::map_diary_notes_read, Value{{"std", 0}, {"ext", 0}});
      break;
    default:
      break;
  }
}

// --- hub aliases -------------------------------------------------------------------------

void CmnHub::SetEventDone(std::string_view name) {
  // Without a core the setters do nothing and the queries answer false.
  if (core) core->SetEventDone(name);
}
bool CmnHub::IsEventDone(std::string_view name) const { return core && core->IsEventDone(name); }
void CmnHub::SetEventStart(std::string_view name) {
  if (core) core->SetEventStart(name);
}
bool CmnHub::IsEventStart(std::string_view name) const { return core && core->IsEventStart(name); }

}  // namespace game
