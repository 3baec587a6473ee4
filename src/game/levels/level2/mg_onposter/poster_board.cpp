// The poster jigsaw's drops, turns, reset, skip and saved record.
#include "game/levels/level2/mg_onposter/poster_board.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace game::poster_board {

const std::array<plat::Point, kPieces> start_pos = {{{976, 118}, {509, 53},  {910, 435}, {745, 87},  {177, 468}, {77, 167},
                                                     {258, 69},  {926, 284}, {619, 95},  {145, 349}, {859, 106}, {361, 159},
                                                     {605, 535}, {371, 513}, {201, 187}, {270, 509}, {785, 492}, {488, 507},
                                                     {91, 295},  {696, 473}, {463, 97},  {874, 351}}};
// Entry i - 1 again. Pieces 5 and 14 start at step 0, so they are upright from the beginning, yet
// not locked in, because no place holds them.
const std::array<int, kPieces> start_state = {1, 5, 6, 7, 0, 2, 7, 4, 3, 1, 5, 2, 3, 0, 3, 7, 5, 4, 4, 2, 1, 6};
const std::array<plat::Point, kPieces> place_pos = {{{160, 402}, {188, 213}, {274, 152}, {246, 338}, {474, 111}, {404, 231},
                                                     {361, 310}, {300, 528}, {361, 405}, {595, 532}, {441, 438}, {538, 468},
                                                     {565, 137}, {516, 318}, {740, 457}, {757, 170}, {865, 193}, {833, 319},
                                                     {635, 405}, {551, 230}, {733, 293}, {634, 274}}};

namespace {

// Turns a number counted from 1 into an array index. 0 would wrap to a huge index, so a caller
// rules out 0, the mark for none, before it gets here.
std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }
bool IsPiece(int n) { return n >= 1 && n <= kPieces; }

std::optional<State> Refuse(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return std::nullopt;
}

}  // namespace

State StartConditions() {
  State s;
  for (int i = 1; i <= kPieces; ++i) {
    s.steps[Ix(i)] = start_state[Ix(i)];
    s.pos[Ix(i)] = start_pos[Ix(i)];
  }
  return s;
}

// The steps need no line of their own: a new State has them all at 0, which is upright.
State Solved() {
  State s;
  for (int i = 1; i <= kPieces; ++i) {
    s.places[Ix(i)] = i;
    s.pos[Ix(i)] = place_pos[Ix(i)];
  }
  s.skip = true;
  return s;
}

plat::Point Start(int piece) { return IsPiece(piece) ? start_pos[Ix(piece)] : plat::Point{}; }
plat::Point Centre(int place) { return IsPiece(place) ? place_pos[Ix(place)] : plat::Point{}; }
// The step is not wrapped here, so step 8 gives -6.28 rather than 0; RotatePic relies on that.
double Angle(int step) { return -k_ang * step; }

// Compares squares, so no root is needed. For place 1 at (160, 402), the point (202, 458) is 42
// and 56 away: 1764 + 3136 = 4900 = 70 * 70, still a hit.
bool CheckHit(plat::Point p, int place) {
  if (!IsPiece(place)) return false;
  const plat::Point c = place_pos[Ix(place)];
  const double dx = p.x - c.x, dy = p.y - c.y;
  return dx * dx + dy * dy <= accuracy * accuracy;
}

int PlaceOf(const State& s, int piece) {
  if (!IsPiece(piece)) return 0;
  for (int p = 1; p <= kPieces; ++p)
    if (s.places[Ix(p)] == piece) return p;
  return 0;
}

bool LockedIn(const State& s, int piece) {
  return IsPiece(piece) && s.places[Ix(piece)] == piece && s.steps[Ix(piece)] == 0;
}

// Goes by places and steps alone; `skip` plays no part.
bool CheckWin(const State& s) {
  for (int i = 1; i <= kPieces; ++i)
    if (!LockedIn(s, i)) return false;
  return true;
}

double DropLift(const std::string& platform, bool tablet) {
  if (platform == "android") return 100;
  if (platform == "ios") return tablet ? 50 : 75;
  return 0;
}

// Rounds before it clamps, and rounds towards minus infinity: (980.4, -3.2) becomes (980, -4),
// then (974, 50).
plat::Point Clamp(plat::Point p) {
  return {std::clamp(std::floor(p.x), kMinX, kMaxX), std::clamp(std::floor(p.y), kMinY, kMaxY)};
}

Drop DropPic(State& s, int piece, plat::Point at) {
  Drop d;
  if (!IsPiece(piece)) return d;
  d.old_place = PlaceOf(s, piece);
  // The piece is lifted off its place before any test, so one dropped back onto its own place
  // finds it empty and gives kOwnEmpty, not a swap with itself.
  if (d.old_place) s.places[Ix(d.old_place)] = 0;
  d.old_pos = s.pos[Ix(piece)];

  // The piece takes place `place`; a piece there goes where this one was.
  auto take = [&](int place) {
    const int other = s.places[Ix(place)];
    s.places[Ix(place)] = piece;
    if (other) {
      // With piece 3 from place 7 dropped on place 9, where piece 5 lies, place 7 now holds 5. Had
      // piece 3 lain free, piece 5 would hold no place and only take over its old position.
      if (d.old_place) s.places[Ix(d.old_place)] = other;
      d.pushed = other;
      // Read before the next line overwrites it, as the scene needs the point the pushed piece
      // leaves.
      d.pushed_from = s.pos[Ix(other)];
      s.pos[Ix(other)] = d.old_pos;
    }
    d.place = place;
    d.to = place_pos[Ix(place)];
    s.pos[Ix(piece)] = d.to;
  };

  // Tested first because circles overlap. The point (231, 182) lies in those of places 2 and 3:
  // piece 3 dropped there takes place 3, while piece 9 takes place 2, the lower number. A piece
  // found here cannot be locked in, since this place is not its own.
  if (CheckHit(at, piece)) {
    // The kind must be settled before `take` overwrites the place.
    d.kind = s.places[Ix(piece)] ? DropKind::kOwnSwap : DropKind::kOwnEmpty;
    take(piece);
    d.locked_in = s.steps[Ix(piece)] == 0;
    return d;
  }
  for (int place = 1; place <= kPieces; ++place) {
    if (!CheckHit(at, place)) continue;
    const int other = s.places[Ix(place)];
    // The first circle hit decides, even if a later one also holds the point and is empty.
    if (other && LockedIn(s, other)) {
      d.kind = DropKind::kOtherLocked;
      // Undoes the lift above. The stored position was not touched yet, so the state ends as it
      // began.
      if (d.old_place) s.places[Ix(d.old_place)] = piece;
      d.place = d.old_place;
      d.to = d.old_pos;
      return d;
    }
    d.kind = other ? DropKind::kOtherSwap : DropKind::kOtherEmpty;
    take(place);
    return d;
  }
  d.kind = DropKind::kFree;
  d.to = Clamp(at);
  s.pos[Ix(piece)] = d.to;
  return d;
}

Turn RotatePic(State& s, int piece) {
  Turn t;
  if (!IsPiece(piece)) return t;
  t.from = s.steps[Ix(piece)];
  t.to = (t.from + 1) % kSteps;
  t.from_ang = Angle(t.from);
  // Uses from + 1, not `to`: from step 7 the picture turns from -5.495 on to -6.28, though the
  // stored step becomes 0. The angle of step 0 would spin it all the way back.
  t.to_ang = Angle(t.from + 1);
  s.steps[Ix(piece)] = t.to;
  t.locked_in = LockedIn(s, piece);
  return t;
}

std::optional<Sweep> Reset(State& s) {
  Sweep w;
  for (int i = 1; i <= kPieces; ++i) {
    if (s.pos[Ix(i)] != start_pos[Ix(i)]) w.moved.push_back({i, s.pos[Ix(i)], start_pos[Ix(i)]});
    if (s.steps[Ix(i)] != start_state[Ix(i)])
      w.turned.push_back({i, Angle(s.steps[Ix(i)]), Angle(start_state[Ix(i)])});
  }
  if (w.moved.empty() && w.turned.empty()) return std::nullopt;
  // Only now, since both lists are built from the old positions and steps.
  s = StartConditions();
  return w;
}

Sweep Skip(State& s) {
  Sweep w;
  for (int i = 1; i <= kPieces; ++i) {
    // Goes by the place held, not by the position, so a piece already on its own place gets no
    // move, only a turn if it is not upright.
    if (s.places[Ix(i)] != i) w.moved.push_back({i, s.pos[Ix(i)], place_pos[Ix(i)]});
    if (s.steps[Ix(i)] != 0) w.turned.push_back({i, Angle(s.steps[Ix(i)]), 0});
  }
  s = Solved();
  return w;
}

Look Draw(const State& s, int piece) {
  Look l;
  if (!IsPiece(piece)) return l;
  l.angle = Angle(s.steps[Ix(piece)]);
  // On its own place the centre wins over the stored position, so a record with a slightly
  // different position still draws the piece exactly in place.
  l.at = s.places[Ix(piece)] == piece ? place_pos[Ix(piece)] : s.pos[Ix(piece)];
  l.locked_in = LockedIn(s, piece);
  return l;
}

std::optional<State> Read(const plat::Value& record, std::string* why) {
  // Cleared first, so that an empty `why` with no result can only mean a new record.
  if (why) why->clear();
  const plat::Value& st = plat::Member(record, "state");
  if (st.is_null()) return std::nullopt;
  if (!st.is_array() || st.size() != 2 || !st[0].is_array() || st[0].size() != kPieces || !st[1].is_array() ||
      st[1].size() != kPieces)
    return Refuse(why, "state is not two lists of 22 numbers");
  State s;
  std::array<bool, kPieces> seen{};
  for (int p = 1; p <= kPieces; ++p) {
    // One index, two meanings: in the first list p is a place and the entry its piece, in the
    // second p is a piece and the entry its step.
    const std::optional<int> piece = plat::WholeInt(st[0][Ix(p)]);
    if (!piece || *piece < 0 || *piece > kPieces)
      return Refuse(why, "place " + std::to_string(p) + " holds no piece of 0 to 22");
    // Any number of places may be empty, so 0 is left out of the duplicate check; it has no entry
    // in `seen` either.
    if (*piece) {
      if (seen[Ix(*piece)]) return Refuse(why, "piece " + std::to_string(*piece) + " holds two places");
      seen[Ix(*piece)] = true;
    }
    s.places[Ix(p)] = *piece;
    const std::optional<int> step = plat::WholeInt(st[1][Ix(p)]);
    if (!step || *step < 0 || *step >= kSteps)
      return Refuse(why, "piece " + std::to_string(p) + " has no step of 0 to 7");
    s.steps[Ix(p)] = *step;
  }
  const plat::Value& sp = plat::Member(record, "state_pos");
  if (!sp.is_array() || sp.size() != kPieces) return Refuse(why, "state_pos is not 22 positions");
  for (int i = 1; i <= kPieces; ++i) {
    const plat::Value& xy = sp[Ix(i)];
    if (!xy.is_array() || xy.size() != 2 || !xy[0].is_number() || !xy[1].is_number())
      return Refuse(why, "piece " + std::to_string(i) + " has no position (x, y)");
    s.pos[Ix(i)] = {xy[0].get<double>(), xy[1].get<double>()};
  }
  const plat::Value& skip = plat::Member(record, "skip");
  // A missing `skip` is accepted and leaves the flag false, unlike a missing `state_pos`, which
  // refuses the record.
  if (!skip.is_null()) {
    const std::optional<int> k = plat::WholeInt(skip);
    if (!k || (*k != 0 && *k != 1)) return Refuse(why, "skip is not 0 or 1");
    s.skip = *k == 1;
  }
  return s;
}

void Write(plat::Value& record, const State& s) {
  if (!record.is_object()) record = plat::Value::object();
  plat::Value places = plat::Value::array(), steps = plat::Value::array(), pos = plat::Value::array();
  for (int i = 1; i <= kPieces; ++i) {
    places.push_back(s.places[Ix(i)]);
    steps.push_back(s.steps[Ix(i)]);
    pos.push_back(plat::Value::array({s.pos[Ix(i)].x, s.pos[Ix(i)].y}));
  }
  // Same order as Read expects: places first, then steps.
  record["state"] = plat::Value::array({std::move(places), std::move(steps)});
  record["state_pos"] = std::move(pos);
  record["skip"] = s.skip ? 1 : 0;
}

}  // namespace game::poster_board
