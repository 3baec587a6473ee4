/*
 * Checks numbers in a profile record against a range and repairs the record in place. Mend treats
 * one number and returns the result, while MendList filters an array. Each logs and writes only
 * when it has to change something, so a repaired record passes quietly next time.
 */
#include "game/shared/profile_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/trace.h"

namespace game::rec {

namespace {

// What the profile held, short enough for one line.
std::string Held(const plat::Value& v) {
  std::string s = plat::DumpSafe(v);
  if (s.size() > 200) s = s.substr(0, 200) + "...";
  return s;
}

std::string Shown(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

}  // namespace

double Mend(plat::Platform& p, plat::Value& r, std::string_view key, double lo, double hi, double def, bool whole,
            std::string_view what) {
  if (!r.is_object()) return def;
  const auto it = r.find(key);
  if (it == r.end() || it->is_null()) return def;
  double v = def;
  bool sound = false;
  if (it->is_number()) {
    const double got = it->get<double>();
    // The fraction goes before the clamp, and comparing with the stored number catches both
    // faults: for a whole number from 0 to 3, 2.5 gives 2 and 7 gives 3.
    v = std::clamp(whole ? std::trunc(got) : got, lo, hi);
    sound = v == got;
  }
  if (sound) return v;
  // Logged before the write, while the record still holds the old value to show.
  p.trace().Log("[profile] " + std::string(what.empty() ? key : what) + " was " + Held(*it) + ", not " + (whole ? "a whole number " : "a number ") + "from " + Shown(lo) + " to " + Shown(hi) +
                ": taken as " + Shown(v));
  if (whole)
    *it = static_cast<int>(v);
  else
    *it = v;
  return v;
}

void MendList(plat::Platform& p, plat::Value& r, Field<plat::Value> f, int lo, int hi) {
  if (!r.is_object()) return;
  const auto it = r.find(f.key);
  if (it == r.end() || !it->is_array()) return;
  plat::Value kept = plat::Value::array();
  for (const plat::Value& e : *it) {
    const std::optional<int> n = plat::WholeInt(e);
    if (!n || *n < lo || *n > hi || std::find(kept.begin(), kept.end(), plat::Value(*n)) != kept.end()) continue;
    kept.push_back(*n);
  }
  // Elements are only ever skipped, so equal sizes mean nothing was dropped; from 1 to 4, [2, 2,
  // 9] keeps [2].
  if (kept.size() == it->size()) return;
  p.trace().Log("[profile] " + std::string(f.key) + " was " + Held(*it) + ", not a list of whole numbers from " +
                std::to_string(lo) + " to " + std::to_string(hi) + " each once: taken as " + plat::DumpSafe(kept));
  *it = std::move(kept);
}

}  // namespace game::rec
