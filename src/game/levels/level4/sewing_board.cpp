// The sewing puzzle's rules (see sewing_board.h).
#include "game/levels/level4/sewing_board.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace game::sewing {

namespace {

// Indexed by stage - 1: two symbols to place in stage 1, three in stage 2, four in stage 3.
constexpr std::array<int, kStages> kLength = {2, 3, 4};
constexpr std::array<int, kStages> kSymbols = {7, 7, 8};
// Places past a stage's length are 0, the same value as an empty place in Board. That lets Skipped
// copy a row straight into a board.
constexpr std::array<std::array<int, kPlaces>, kStages> kRight = {{{1, 5, 0, 0}, {6, 2, 4, 0}, {4, 1, 7, 8}}};
constexpr int kMaxSymbols = 8;
// The {} that ends the first two rows is filler: those stages have seven symbols, so IsSymbol
// turns 8 away before Home can index it.
constexpr std::array<std::array<Spot, kMaxSymbols>, kStages> kHome = {{
    {{{-420, -287}, {-271, -287}, {-442, 55}, {-338, 146}, {-208, 59}, {-104, 152}, {20, 152}, {}}},
    {{{-420, -287}, {-270, -281}, {-434, 76}, {-315, 45}, {-315, 150}, {-174, 101}, {-31, 135}, {}}},
    {{{-420, -270}, {-253, -292}, {-438, 64}, {-294, 104}, {-130, 123}, {30, 136}, {187, -295}, {-1, -332}}},
}};

bool IsStage(int stage) { return stage >= 1 && stage <= kStages; }
// Callers check the range first, because 0 would turn into a huge unsigned index.
std::size_t Ix(int one_based) { return static_cast<std::size_t>(one_based - 1); }

std::optional<Board> Refuse(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return std::nullopt;
}

}  // namespace

int Length(int stage) { return IsStage(stage) ? kLength[Ix(stage)] : 0; }
int Symbols(int stage) { return IsStage(stage) ? kSymbols[Ix(stage)] : 0; }
// An invalid stage has 0 symbols, so this is false for whatever number is asked, and Home then
// falls back to a zero Spot.
bool IsSymbol(int stage, int num) { return num >= 1 && num <= Symbols(stage); }

int RightAt(int stage, int place) {
  // Length is 0 for an invalid stage, so this one test guards both indexes below.
  if (place < 1 || place > Length(stage)) return 0;
  return kRight[Ix(stage)][Ix(place)];
}

Spot Home(int stage, int num) { return IsSymbol(stage, num) ? kHome[Ix(stage)][Ix(num)] : Spot{}; }

int At(const Board& b, int place) { return place >= 1 && place <= kPlaces ? b.places[Ix(place)] : 0; }

int Current(const Board& b) {
  // Scans all four places, not just the stage's own. A full stage 1 board {1, 5, 0, 0} gives 3,
  // which Choose finds to be past Length 2 and refuses.
  for (int i = 1; i <= kPlaces; ++i)
    if (At(b, i) == 0) return i;
  return kPlaces + 1;
}

int PlaceOf(const Board& b, int num) {
  // Without the num != 0 test, asking for 0 would match the first empty place.
  for (int i = 1; i <= Length(b.stage); ++i)
    if (num != 0 && At(b, i) == num) return i;
  return 0;
}

Pick Choose(const Board& b, int num) {
  // Starts as a refusal with the board unchanged, so the early return below needs nothing more. In
  // stage 2, {6, 0, 0, 0} with 2 chosen gives place 2 and {6, 2, 0, 0}.
  Pick out{.place = 0, .after = b};
  const int place = Current(b);
  if (!IsSymbol(b.stage, num) || PlaceOf(b, num) != 0 || place > Length(b.stage)) return out;
  out.place = place;
  out.after.places[Ix(place)] = num;
  return out;
}

Back DeleteLast(const Board& b) {
  Back out{.place = 0, .num = 0, .after = b};
  // Walks back from the end, so the first filled place met is the latest pick; {6, 2, 0, 0} gives
  // back 2 from place 2.
  for (int i = kPlaces; i >= 1; --i) {
    if (At(b, i) == 0) continue;
    out.place = i;
    out.num = At(b, i);
    out.after.places[Ix(i)] = 0;
    break;
  }
  return out;
}

Verdict Judge(const Board& b) {
  const int n = Length(b.stage);
  // Starting false for an invalid stage makes its empty sequence come out wrong, not right.
  bool right = n > 0;
  for (int i = 1; i <= n; ++i) {
    // An empty place outranks an earlier mismatch, so a wrong first symbol stays unreported until
    // the sequence is full.
    if (At(b, i) == 0) return Verdict::open;
    if (At(b, i) != RightAt(b.stage, i)) right = false;
  }
  if (!right) return Verdict::wrong;
  return b.stage == kStages ? Verdict::won : Verdict::right;
}

Board Next(const Board& b) {
  // Clears by the old stage's length before the stage moves on. Stage 3 is the ceiling.
  Board out = Cleared(b);
  out.stage = std::min(b.stage + 1, kStages);
  return out;
}

std::vector<int> Chosen(const Board& b) {
  std::vector<int> out;
  for (int i = 1; i <= Length(b.stage); ++i)
    if (At(b, i) != 0) out.push_back(At(b, i));
  return out;
}

Board Cleared(const Board& b) {
  Board out = b;
  for (int i = 1; i <= Length(b.stage); ++i) out.places[Ix(i)] = 0;
  return out;
}

Board Skipped() { return Board{.stage = kStages, .places = kRight[Ix(kStages)]}; }

std::vector<SkipMove> SkipMoves(const Board& before) {
  std::vector<SkipMove> out;
  const int s = before.stage;
  auto in_sequence = [s](int num) {
    for (int i = 1; i <= Length(s); ++i)
      if (RightAt(s, i) == num) return true;
    return false;
  };
  for (int i = 1; i <= Length(s); ++i) {
    const int r = RightAt(s, i);
    const int held = At(before, i);
    // From stage 1 with {5, 3, 0, 0}: at place 1, symbol 1 flies in and 5 stays, being part of the
    // sequence; at place 2, 5 is already chosen so nothing flies in, and 3 goes home.
    SkipMove m{.place = i, .right = r, .in = PlaceOf(before, r) == 0, .home = 0};
    if (held != 0 && held != r && !in_sequence(held)) m.home = held;
    out.push_back(m);
  }
  return out;
}

double FlightTime(Spot from, Spot to) {
  const double d = std::hypot(to.x - from.x, to.y - from.y);
  // A flight of about 208 units, from symbol 7's home in stage 3 to kSewPoint, takes 0.208 s; 739
  // units from symbol 1's home in stage 1 is capped at 0.4 s.
  return std::clamp(d * 0.001, 0.1, 0.4);
}

std::optional<Board> Read(const plat::Value& state, std::string* why) {
  if (why) why->clear();
  if (!state.is_array() || state.size() != 2) return Refuse(why, "state is not a stage and its places");
  const std::optional<int> stage = plat::WholeInt(state[0]);
  if (!stage || !IsStage(*stage)) return Refuse(why, "the stage is not 1, 2 or 3");
  const plat::Value& places = state[1];
  if (!places.is_array() || places.size() != kPlaces) return Refuse(why, "the places are not a list of four");
  Board b;
  b.stage = *stage;
  bool gap = false;
  for (int i = 1; i <= kPlaces; ++i) {
    const std::optional<int> num = plat::WholeInt(places[Ix(i)]);
    const std::string where = "place " + std::to_string(i);
    if (!num || *num < 0 || *num > kMaxSymbols) return Refuse(why, where + " holds no symbol number 0-8");
    if (*num == 0) {
      gap = true;
      continue;
    }
    if (i > Length(b.stage)) return Refuse(why, where + " lies past the stage's sequence");
    // Number 8 passes the general range check above but exists only in stage 3.
    if (!IsSymbol(b.stage, *num))
      return Refuse(why, where + " holds symbol " + std::to_string(*num) + ", which stage " +
                             std::to_string(b.stage) + " has not");
    if (gap) return Refuse(why, where + " is filled after an empty place");
    // The board holds only the places read so far, so a match here is an earlier duplicate.
    if (PlaceOf(b, *num) != 0) return Refuse(why, "symbol " + std::to_string(*num) + " is chosen twice");
    b.places[Ix(i)] = *num;
  }
  return b;
}

plat::Value Write(const Board& b) {
  plat::Value places = plat::Value::array();
  // Empty places are written as 0 too, since Read accepts only a list of four.
  for (int p : b.places) places.push_back(p);
  return plat::Value::array({b.stage, std::move(places)});
}

}  // namespace game::sewing
