/*
 * Decides each move on the two crossing loops and turns the arrangement into its saved form and
 * back. A place both loops hold is stored twice, once in each loop, and the two copies must stay
 * equal: Rotate copies them across, Recolour paints both loops alike, and Read refuses a state
 * where they differ. Statue and Recolour change the board and also return the looks to play, so
 * the caller can store the result at once and animate it later.
 */
#include "game/levels/level4/mg_angels/angels_board.h"

namespace game::angels_board {

namespace {

// Only for numbers from 1 up; 0 would wrap to a huge index.
std::size_t Ix(int n) { return static_cast<std::size_t>(n - 1); }
constexpr Entry C(int f) { return {f, kCupid}; }
constexpr Entry I(int f) { return {f, kImp}; }

}  // namespace

// Loop 1 from its top corner down the upper left edge; loop 2 its mirror.
const std::array<std::array<Spot, kPlaces>, kLoops> places = {{
    {{{529, 136},
      {461, 174},
      {399, 201},
      {323, 242},
      {245, 280},
      {157, 329},
      {224, 384},
      {297, 442},
      {374, 503},
      {464, 444},
      {552, 380},
      {616, 327},
      {685, 284},
      {745, 243},
      {670, 201},
      {597, 168}}},
    {{{403, 135},
      {461, 174},
      {534, 207},
      {610, 249},
      {685, 284},
      {774, 327},
      {709, 380},
      {637, 444},
      {555, 501},
      {464, 444},
      {384, 383},
      {316, 329},
      {245, 280},
      {183, 241},
      {264, 197},
      {336, 165}}},
}};

// A colour other than kCupid counts as an imp, here and in Turning.
std::string_view Resting(int colour) { return colour == kCupid ? kCupidStays : kImpStays; }
std::string_view Turning(int to) { return to == kCupid ? kToCupid : kToImp; }

// Its colours follow start_map in both loops, and figures 14, 11, 8 and 5 stand on the shared
// places.
const Board& Initial() {
  static const Board b = {{
      {{I(1), C(14), C(13), C(12), C(11), I(24), I(23), I(22), I(21), C(8), C(7), C(6), C(5), I(4), I(3), I(2)}},
      {{I(28), C(14), C(15), C(16), C(5), I(17), I(18), I(19), I(20), C(8), C(9), C(10), C(11), I(25), I(26),
        I(27)}},
  }};
  return b;
}

const Entry& At(const Board& b, int loop, int place) { return b[Ix(loop)][Ix(place)]; }

// From the start, turning loop 1 moves figure 1 from place 1 to 2. Place 2 is shared, so loop 2's
// place 2 now holds figure 1 instead of 14.
void Rotate(Board& b, int loop) {
  if (loop < 1 || loop > kLoops) return;
  Loop& l = b[Ix(loop)];
  const Entry last = l[Ix(kPlaces)];
  // Runs from the top down so that no entry is overwritten before it has moved; the last one was
  // put aside for place 1.
  for (int p = kPlaces - 1; p >= 1; --p) l[Ix(p + 1)] = l[Ix(p)];
  l[0] = last;
  Loop& o = b[Ix(loop == 1 ? 2 : 1)];
  for (const auto& [one, two] : shared) {
    if (loop == 1)
      o[Ix(two)] = l[Ix(one)];
    else
      o[Ix(one)] = l[Ix(two)];
  }
}

// The statue's number serves as both loop and colour. Places 6 to 9 are not shared, so the other
// loop needs no update.
std::vector<Change> Statue(Board& b, int statue) {
  std::vector<Change> out;
  if (statue < 1 || statue > kLoops) return out;
  for (int p = kStatueFirst; p <= kStatueLast; ++p) {
    Entry& e = b[Ix(statue)][Ix(p)];
    out.push_back({e.figure, e.colour == statue ? Resting(statue) : Turning(statue)});
    e.colour = statue;
  }
  return out;
}

// The pattern must give places 5 and 13 the same colour, because they are one spot seen from the
// two loops. From the start to win_map all 32 entries change, so the four shared figures are
// listed twice.
std::vector<Change> Recolour(Board& b, const Pattern& to) {
  std::vector<Change> out;
  for (Loop& l : b)
    for (int p = 1; p <= kPlaces; ++p) {
      Entry& e = l[Ix(p)];
      if (e.colour == to[Ix(p)]) continue;
      out.push_back({e.figure, Turning(to[Ix(p)])});
    }
  // Colours after the list: a shared figure is listed from both loops.
  for (Loop& l : b)
    for (int p = 1; p <= kPlaces; ++p) l[Ix(p)].colour = to[Ix(p)];
  return out;
}

// Only colours count; which figure stands where does not matter.
bool CheckWin(const Board& b) {
  for (const Loop& l : b)
    for (int p = 1; p <= kPlaces; ++p)
      if (l[Ix(p)].colour != win_map[Ix(p)]) return false;
  return true;
}

std::optional<Board> Read(const plat::Value& state, std::string* why) {
  auto fail = [why](std::string w) -> std::optional<Board> {
    if (why) *why = std::move(w);
    return std::nullopt;
  };
  if (!state.is_array() || state.size() != kLoops) return fail("not two loops");
  Board b{};
  for (int i = 1; i <= kLoops; ++i) {
    const plat::Value& row = state[Ix(i)];
    if (!row.is_array() || row.size() != kPlaces) return fail("loop " + std::to_string(i) + " has not 16 places");
    for (int p = 1; p <= kPlaces; ++p) {
      const plat::Value& cell = row[Ix(p)];
      if (!cell.is_array() || cell.size() != 2)
        return fail("place " + std::to_string(p) + " of loop " + std::to_string(i) + " holds no figure");
      const std::optional<int> f = plat::WholeInt(cell[0]), c = plat::WholeInt(cell[1]);
      if (!f || !c || *f < 1 || *f > kFigures || (*c != kCupid && *c != kImp))
        return fail("no figure " + plat::DumpSafe(cell));
      b[Ix(i)][Ix(p)] = {*f, *c};
    }
  }
  // Compares figure and colour. It has to pass before the count below, which skips loop 2's shared
  // places.
  for (const auto& [one, two] : shared)
    if (b[0][Ix(one)] != b[1][Ix(two)])
      return fail("shared places " + std::to_string(one) + " and " + std::to_string(two) + " differ");
  std::array<bool, kFigures> seen{};
  auto once = [&](const Entry& e) {
    bool& was = seen[Ix(e.figure)];
    if (was) return false;
    was = true;
    return true;
  };
  // Loop 1 gives 16 figures and loop 2 its 12 unshared ones. With no repeats and numbers from 1 to
  // 28, none can be absent.
  for (int p = 1; p <= kPlaces; ++p)
    if (!once(b[0][Ix(p)])) return fail("figure " + std::to_string(b[0][Ix(p)].figure) + " twice");
  for (int p = 1; p <= kPlaces; ++p) {
    bool is_shared = false;
    for (const auto& pr : shared) is_shared = is_shared || pr.second == p;
    if (!is_shared && !once(b[1][Ix(p)])) return fail("figure " + std::to_string(b[1][Ix(p)].figure) + " twice");
  }
  return b;
}

plat::Value Write(const Board& b) {
  plat::Value out = plat::Value::array();
  for (const Loop& l : b) {
    plat::Value r = plat::Value::array();
    for (const Entry& e : l) r.push_back(plat::Value::array({e.figure, e.colour}));
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace game::angels_board
