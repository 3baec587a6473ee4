// The ward window's nuts: the drop, the flights, the fair test, the reset,
// the skip and the saved record.
#include "game/levels/level2/rm_mermaidsward/wardwindow_nuts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace game::wardwindow_nuts {

namespace {

// Works out where each nut lies, flies and counts, and keeps no state of its own: callers pass in
// a Layout or a Saved, and Reset and Skip change that Saved in place while returning the flights
// to play. Kinds, nuts and leaves count from 1, and Ix turns them into array indexes; Ix(0) would
// wrap to a huge index, so places are tested with IsLeaf and outside numbers with IsNut first.
// Judge relies on Totals, and Read accepts the list lengths that Write produces.
std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }
bool IsLeaf(int place) { return place >= 1 && place <= kLeaves; }

std::optional<Saved> Refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return std::nullopt;
}

}  // namespace

Saved StartConditions() { return Saved{}; }

// The kind is tested before kCount is indexed with it. Nut 3 of kind 2 is refused, as that kind
// has 2.
bool IsNut(int kind, int nut) { return kind >= 1 && kind <= kKinds && nut >= 1 && nut <= kCount[Ix(kind)]; }

std::vector<std::pair<int, int>> AllNuts() {
  std::vector<std::pair<int, int>> out;
  for (int k = 1; k <= kKinds; ++k)
    for (int n = 1; n <= kCount[Ix(k)]; ++n) out.emplace_back(k, n);
  return out;
}

int PlaceOf(const Layout& state, int kind, int nut) { return IsNut(kind, nut) ? state[Ix(kind)][Ix(nut)] : 0; }

int DropPlace(const std::function<bool(int leaf)>& takes) {
  for (int leaf = kLeaves; leaf >= 1; --leaf)
    if (takes && takes(leaf)) return leaf;
  return 0;
}

Point EndPoint(int kind, int nut, int place) {
  if (!IsNut(kind, nut)) return {};
  if (IsLeaf(place)) return nuts_pos_leaves[Ix(place)][Ix(kind)][Ix(nut)];
  return nuts_pos_home[Ix(kind)][Ix(nut)];
}

double FlightTime(Point from, Point to) {
  // A way of 30 by 40 is 50 units and takes 0.1 s; from 200 units on the cap holds.
  return std::min(kLongestFlight, kSecondsPerUnit * std::hypot(to.x - from.x, to.y - from.y));
}

std::vector<std::pair<double, double>> ShadowReturn(double t) {
  // For t = 0.4 the keys fall at 0, 0.3 and 0.4. A flight of 0.1 s or less takes the other form,
  // because t - 0.1 would not lie after the first key.
  if (t > 0.1) return {{0, 0}, {t - 0.1, 0}, {t, 1}};
  return {{0, 0}, {0.1, 1}};
}

std::array<int, kLeaves> Totals(const Layout& state) {
  std::array<int, kLeaves> sums{};
  for (const auto& [k, n] : AllNuts()) {
    const int place = PlaceOf(state, k, n);
    if (IsLeaf(place)) sums[Ix(place)] += k;
  }
  return sums;
}

Sharing Judge(const Layout& state) {
  // This must come before the totals: with every nut on the sill they are 0, 0, 0, which would
  // pass as equal.
  for (const auto& [k, n] : AllNuts())
    if (!IsLeaf(PlaceOf(state, k, n))) return Sharing::kIncomplete;
  const std::array<int, kLeaves> sums = Totals(state);
  return std::all_of(sums.begin(), sums.end(), [&](int s) { return s == sums[0]; }) ? Sharing::kFair
                                                                                   : Sharing::kUnfair;
}

std::optional<std::vector<Move>> Reset(Saved& saved) {
  std::vector<Move> moves;
  for (const auto& [k, n] : AllNuts()) {
    const int place = PlaceOf(saved.state, k, n);
    if (IsLeaf(place)) moves.push_back({k, n, place, 0});
  }
  if (moves.empty()) return std::nullopt;
  // Only now may the layout be overwritten, since the moves needed the old places.
  saved = StartConditions();
  return moves;
}

std::vector<Move> Skip(Saved& saved) {
  std::vector<Move> moves;
  for (const auto& [k, n] : AllNuts()) {
    const int from = PlaceOf(saved.state, k, n), to = PlaceOf(win_state, k, n);
    // Nuts of one kind are not interchangeable: each is compared with its own place in win_state.
    if (from != to) moves.push_back({k, n, from, to});
  }
  saved = {win_state, true};
  return moves;
}

std::optional<Saved> Read(const plat::Value& record, std::string* why) {
  // Drops any older text, so an empty `why` beside an empty result means a new record.
  if (why) why->clear();
  const plat::Value& st = plat::Member(record, "state");
  if (st.is_null()) return std::nullopt;
  if (!st.is_array() || st.size() != kKinds) return Refuse(why, "state is not three lists of places");
  Saved saved;
  for (int k = 1; k <= kKinds; ++k) {
    const plat::Value& list = st[Ix(k)];
    const int count = kCount[Ix(k)];
    if (!list.is_array() || list.size() != static_cast<std::size_t>(count))
      return Refuse(why, "kind " + std::to_string(k) + " does not hold " + std::to_string(count) + " nuts");
    for (int n = 1; n <= count; ++n) {
      const std::optional<int> place = plat::WholeInt(list[Ix(n)]);
      if (!place || *place < 0 || *place > kLeaves)
        return Refuse(why, "nut " + std::to_string(n) + " of kind " + std::to_string(k) +
                               " is on no place of 0 to 3");
      // Slots past the kind's count keep their 0, so comparing with win_state stays exact.
      saved.state[Ix(k)][Ix(n)] = *place;
    }
  }
  const std::optional<int> skip = plat::WholeInt(plat::Member(record, "skip"));
  if (!skip || (*skip != 0 && *skip != 1)) return Refuse(why, "skip is not 0 or 1");
  saved.skip = *skip == 1;
  return saved;
}

void Write(plat::Value& record, const Saved& saved) {
  if (!record.is_object()) record = plat::Value::object();
  plat::Value lists = plat::Value::array();
  for (int k = 1; k <= kKinds; ++k) {
    plat::Value list = plat::Value::array();
    // Writes 5, 2 and 3 entries rather than kMaxNuts, because Read refuses any other length.
    for (int n = 1; n <= kCount[Ix(k)]; ++n) list.push_back(saved.state[Ix(k)][Ix(n)]);
    lists.push_back(std::move(list));
  }
  record["state"] = std::move(lists);
  record["skip"] = saved.skip ? 1 : 0;
}

}  // namespace game::wardwindow_nuts
