#pragma once
// The fields of the profile's records by name and type: the game record
// (profile_global's own fields), the `common` record of a progress table and
// a progress record. Code names a field by its constant, so a misspelt one is
// a compile error; the keys are those profiles have always been written with.
//
//   rec::Get(p, rec::gamemode, 0)         an int from 0 to 3, mended when out of it
//   rec::Set(g, rec::inventory_autohide, true)
//   rec::Obj(g, rec::custom_gamemode)     a sub-record, made an object
#include <string>
#include <string_view>
#include <utility>

#include "platform/platform.h"
#include "platform/value.h"

namespace game::progress {
plat::Value& Obj(plat::Value& v, std::string_view key);  // progress.h
}

namespace game::rec {

template <class T>
struct Field {
  std::string_view key;
};

// A saved number with its range. It is read through Get(platform, ...),
// which mends what a damaged or hand-edited profile holds (see Mend).
template <class T>
struct Ranged {
  std::string_view key;
  T lo;
  T hi;
};

// --- the game record ---------------------------------------------------------------
inline constexpr Ranged<int> gamemode{"gamemode", 0, 3};
inline constexpr Field<plat::Value> custom_gamemode{"custom_gamemode"};
inline constexpr Field<std::string> currentprogress{"currentprogress"};
inline constexpr Field<plat::Value> progress{"progress"};
inline constexpr Field<plat::Value> project{"project"};
inline constexpr Field<bool> inventory_autohide{"inventory_autohide"};
inline constexpr Field<bool> new_hint{"new_hint"};
inline constexpr Field<bool> lvl1_tutor_skip{"lvl1_tutor_skip"};
inline constexpr Field<plat::Value> bonus_tutors_shown{"bonus_tutors_shown"};
inline constexpr Field<int> global_task_first{"global_task_first"};
inline constexpr Field<plat::Value> strategy_guide_page{"strategy_guide_page"};
inline constexpr Field<std::string> secretroom_enter{"secretroom_enter"};
inline constexpr Field<int> isinextra{"isinextra"};
// Collections: what was taken, found or played.
inline constexpr Field<plat::Value> collectable{"collectable"};
inline constexpr Field<plat::Value> bonus{"bonus"};
inline constexpr Field<plat::Value> achiev{"achiev"};
inline constexpr Field<plat::Value> clues{"clues"};  // the clues given and solved: numbers 1 to kClues
inline constexpr int kClues = 4;
inline constexpr Field<plat::Value> playedgames{"playedgames"};
inline constexpr Field<plat::Value> playedhops{"playedhops"};
inline constexpr Field<plat::Value> replay_time{"replay_time"};
inline constexpr Field<plat::Value> noskipgames{"noskipgames"};
inline constexpr Field<plat::Value> nohintho{"nohintho"};
inline constexpr Field<plat::Value> collect_found{"collect_found"};
inline constexpr Field<plat::Value> clues_found{"clues_found"};
inline constexpr Field<plat::Value> start_room{"start_room"};
inline constexpr Field<plat::Value> secretroom{"secretroom"};
inline constexpr Field<std::string> current_dialog{"current_dialog"};
inline constexpr Field<bool> gamewin_dialog{"gamewin_dialog"};
inline constexpr Field<bool> gamewin_dialog_ext{"gamewin_dialog_ext"};
// The map's diary, each a record by progress type.
inline constexpr Field<plat::Value> map_diary_pages{"map_diary_pages"};
inline constexpr Field<plat::Value> map_diary_current_page{"map_diary_current_page"};
inline constexpr Field<plat::Value> map_diary_notes{"map_diary_notes"};
inline constexpr Field<plat::Value> map_diary_notes_read{"map_diary_notes_read"};
// Counters of the bonus flowers and the hidden-object scenes.
inline constexpr Field<int> bonus_count{"bonus_count"};
inline constexpr Field<int> bonus_count_counter{"bonus_count_counter"};
inline constexpr Field<int> bonus_count_total{"bonus_count_total"};
inline constexpr Field<int> bonus_count_current{"bonus_count_current"};
inline constexpr Field<int> show_bonus{"show_bonus"};
inline constexpr Field<int> ho_count{"ho_count"};

// --- the common record of a progress table ------------------------------------------
inline constexpr Field<bool> gamestart{"gamestart"};
inline constexpr Field<bool> gamewin{"gamewin"};
inline constexpr Field<std::string> chapter{"chapter"};
// The hint's and a minigame's skip charge still to go, a share of a whole one.
inline constexpr Ranged<double> hinttimer{"hinttimer", 0, 1};
inline constexpr Ranged<double> skiptimer{"skiptimer", 0, 1};
inline constexpr Field<std::string> currentroom{"currentroom"};

// --- the custom game mode's record (custom_gamemode) ---------------------------------
// The charge times the player set, in whole seconds.
inline constexpr Ranged<int> hint_rechange{"hint_rechange", 15, 90};
inline constexpr Ranged<int> skip_time{"skip_time", 15, 90};

// --- a progress record ----------------------------------------------------------------
inline constexpr Field<bool> done{"done"};
inline constexpr Field<bool> start{"start"};

// Reads: an unset field, or one of another type, gives the default.
inline bool Get(const plat::Value& r, Field<bool> f) { return plat::Flag(plat::Member(r, f.key)); }
inline int Get(const plat::Value& r, Field<int> f, int def = 0) { return plat::ToInt(plat::Member(r, f.key), def); }
inline double Get(const plat::Value& r, Field<double> f, double def = 0) {
  return plat::Num(plat::Member(r, f.key), def);
}
inline std::string Get(const plat::Value& r, Field<std::string> f, std::string_view def = {}) {
  return plat::Str(plat::Member(r, f.key), def);
}
inline const plat::Value& Get(const plat::Value& r, Field<plat::Value> f) { return plat::Member(r, f.key); }
// The field as stored, whatever its type, for a reader that converts it itself.
template <class T>
const plat::Value& Raw(const plat::Value& r, Field<T> f) {
  return plat::Member(r, f.key);
}
template <class T>
const plat::Value& Raw(const plat::Value& r, Ranged<T> f) {
  return plat::Member(r, f.key);
}

// Reads of a ranged number. What the record holds out of the range, a
// fraction where a whole number belongs, or no number at all is mended: one
// log line names it and what it is taken as (the nearest value in range; the
// default for no number), and the mended value is written back, so that the
// next read and the next save find it sound. Absent (or null) gives the
// default and says nothing. `what` names the field in the line (the key
// when empty).
double Mend(plat::Platform& p, plat::Value& r, std::string_view key, double lo, double hi, double def, bool whole,
            std::string_view what = {});
inline int Get(plat::Platform& p, plat::Value& r, Ranged<int> f, int def, std::string_view what = {}) {
  return static_cast<int>(Mend(p, r, f.key, f.lo, f.hi, def, true, what));
}
inline double Get(plat::Platform& p, plat::Value& r, Ranged<double> f, double def, std::string_view what = {}) {
  return Mend(p, r, f.key, f.lo, f.hi, def, false, what);
}
// A field of the game record (profile_global itself).
template <class T>
T Get(plat::Platform& p, Ranged<T> f, T def) {
  return Get(p, p.profile_global(), f, def);
}
// A list of whole numbers from lo to hi, each once (the clues): anything else
// in it is dropped with one log line naming the list. Not a list: left as it is.
void MendList(plat::Platform& p, plat::Value& r, Field<plat::Value> f, int lo, int hi);

// Writes: `r` is made an object when it is something else.
template <class T, class V>
void Set(plat::Value& r, Field<T> f, V&& v) {
  if (!r.is_object()) r = plat::Value::object();
  r[std::string(f.key)] = T(std::forward<V>(v));
}
// The field itself, created null when absent (as operator[] does).
template <class T>
plat::Value& Slot(plat::Value& r, Field<T> f) {
  return r[std::string(f.key)];
}
template <class T>
bool Has(const plat::Value& r, Field<T> f) {
  return r.is_object() && r.contains(f.key);
}
template <class T, class V>
void Set(plat::Value& r, Ranged<T> f, V&& v) {
  if (!r.is_object()) r = plat::Value::object();
  r[std::string(f.key)] = T(std::forward<V>(v));
}
template <class T>
plat::Value& Slot(plat::Value& r, Ranged<T> f) {
  return r[std::string(f.key)];
}
// A sub-record to change in place (made an object when it is something else).
inline plat::Value& Obj(plat::Value& r, Field<plat::Value> f) { return ::game::progress::Obj(r, f.key); }

// The game record itself.
inline plat::Value& Game(plat::Platform& p) { return p.profile_global(); }

}  // namespace game::rec
