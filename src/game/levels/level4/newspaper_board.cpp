// The burnt newspaper's jigsaw (see newspaper_board.h).
#include "game/levels/level4/newspaper_board.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace game::newspaper {

namespace {

// Turns a number counted from 1 into an array index. A 0 would wrap round to a huge index, so
// callers rule out "none" first.
std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }
bool IsPiece(int n) { return n >= 1 && n <= kPieces; }

// Row b is batch b. The rows hold each piece from 1 to 20 once, which Read relies on; seven rows
// of three make 21 places, hence the one 0. The first row must match the default tray in Board, or
// a fresh board would be refused when read back.
constexpr std::array<Tray, kBatches> kPull = {{
    {3, 6, 9},
    {1, 4, 11},
    {2, 7, 15},
    {5, 10, 18},
    {8, 12, 14},
    {13, 16, 20},
    {0, 17, 19},
}};

// Four slanted rows of five.
constexpr std::array<Point, kPieces> kCentres = {{
    {-187, -193}, {-91, -202}, {5, -209},  {98, -219}, {194, -226},
    {-180, -107}, {-83, -116}, {10, -124}, {106, -130}, {202, -141},
    {-172, -19},  {-78, -29},  {19, -37},  {113, -45}, {210, -53},
    {-166, 67},   {-69, 58},   {27, 50},   {122, 41},  {218, 33},
}};

// Lets a check report its reason and return "no board" in one statement; the reason is dropped if
// the caller passed no string.
std::optional<Board> Refuse(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return std::nullopt;
}

// The tray refilled when it is empty and a batch remains.
bool NextBatch(Board& b) {
  if (!TrayEmpty(b) || !BatchesRemain(b)) return false;
  ++b.batch;
  // After batch 7 the counter becomes 8 and the tray stays empty, which is how the end of the
  // supply is recorded.
  if (BatchesRemain(b)) b.tray = Batch(b.batch);
  return true;
}

int FirstFree(const Board& b) {
  for (int i = 1; i <= kTraySlots; ++i)
    if (b.tray[Ix(i)] == 0) return i;
  return 0;
}

// A place names a tray slot or a board slot, with 0 for the other, so at most one array changes;
// Put works the same way.
void Clear(Board& b, const Place& at) {
  if (at.slot != 0) b.board[Ix(at.slot)] = 0;
  if (at.tray != 0) b.tray[Ix(at.tray)] = 0;
}

void Put(Board& b, const Place& at, int num) {
  if (at.slot != 0) b.board[Ix(at.slot)] = num;
  if (at.tray != 0) b.tray[Ix(at.tray)] = num;
}

}  // namespace

Tray Batch(int b) { return b >= 1 && b <= kBatches ? kPull[Ix(b)] : Tray{}; }
Point Centre(int slot) { return IsPiece(slot) ? kCentres[Ix(slot)] : Point{}; }

Board StartConditions() { return Board{}; }

Board Solved() {
  Board b{Tray{}, Slots{}, kAllPlaced};
  for (int i = 1; i <= kPieces; ++i) b.board[Ix(i)] = i;
  return b;
}

// Compares squared distances, so a point exactly 50 units away still hits: (-187, -143) gives 2500
// against slot 1. Neighbouring circles can overlap, and the lower number wins: (-139, -197.5) is
// equally near slots 1 and 2 and yields 1.
int Target(Point p) {
  for (int i = 1; i <= kPieces; ++i) {
    const Point c = Centre(i);
    const double dx = p.x - c.x, dy = p.y - c.y;
    if (dx * dx + dy * dy <= kHit * kHit) return i;
  }
  return 0;
}

// Without the piece check, a search for 0 would find the first empty slot and report it as a
// piece's place.
int FindInd(const Board& b, int num) {
  if (!IsPiece(num)) return 0;
  for (int i = 1; i <= kPieces; ++i)
    if (b.board[Ix(i)] == num) return i;
  return 0;
}

int TrayOf(const Board& b, int num) {
  if (!IsPiece(num)) return 0;
  for (int i = 1; i <= kTraySlots; ++i)
    if (b.tray[Ix(i)] == num) return i;
  return 0;
}

bool TrayEmpty(const Board& b) {
  return std::all_of(b.tray.begin(), b.tray.end(), [](int n) { return n == 0; });
}

bool BatchesRemain(const Board& b) { return b.batch <= kBatches; }

bool Won(const Board& b) { return InPlace(b) == kPieces; }

int InPlace(const Board& b) {
  int n = 0;
  for (int i = 1; i <= kPieces; ++i) n += b.board[Ix(i)] == i ? 1 : 0;
  return n;
}

// A flight of 250 units takes 0.25 s; 60 units would give 0.06 and is raised to 0.1, 500 would
// give 0.5 and is cut to 0.4.
double FlightTime(Point from, Point to) {
  return std::clamp(kPerUnit * std::hypot(to.x - from.x, to.y - from.y), kMinFlight, kMaxFlight);
}

// Works out the whole outcome without touching `b`: the caller gets the new board in `after`,
// along with the moves to show. A piece found in neither tray nor board leaves the kind at
// ignored.
Drop DropAt(const Board& b, int num, Point p) {
  Drop d;
  d.after = b;
  d.from = {TrayOf(b, num), FindInd(b, num)};
  if (d.from.tray == 0 && d.from.slot == 0) return d;
  d.target = Target(p);
  Board& a = d.after;
  const int held = d.target == 0 ? 0 : b.board[Ix(d.target)];

  // The old place is cleared before the tray is tested, so placing the last tray piece brings the
  // next batch. With tray {3, 0, 0} in batch 1, dropping 3 on an empty slot moves the counter to 2
  // and fills the tray with {1, 4, 11}.
  if (d.target != 0 && held == 0) {
    d.kind = DropKind::placed;
    Clear(a, d.from);
    a.board[Ix(d.target)] = num;
    d.to = InSlot(d.target);
    d.own = d.target == num;
    d.next_batch = NextBatch(a);
    return d;
  }

  // Dropped where it lay: it stays, as a swap with itself would leave it.
  if (d.target == 0 || held == d.target || held == num) {
    d.kind = DropKind::back;
    d.to = d.from;
    // A board piece that misses goes to the first free tray slot while batches remain. With a full
    // tray, or after the last batch, it returns to its old slot.
    if (held != num && d.from.slot != 0 && BatchesRemain(b)) {
      if (const int free = FirstFree(b); free != 0) {
        a.board[Ix(d.from.slot)] = 0;
        a.tray[Ix(free)] = num;
        d.to = InTray(free);
      }
    }
    return d;
  }

  // The two pieces trade places. If 6 comes from tray slot 2 onto slot 6 holding 3, then 6 is in
  // its own slot and 3 lies in tray slot 2.
  d.kind = DropKind::swapped;
  d.displaced = held;
  a.board[Ix(d.target)] = num;
  d.to = InSlot(d.target);
  d.own = d.target == num;
  d.displaced_to = d.from;
  Put(a, d.from, held);
  d.displaced_own = d.from.slot == held;
  // A swap keeps the number of tray pieces, so this can only refill a tray that was already empty.
  d.next_batch = NextBatch(a);
  return d;
}

std::optional<Board> Read(const plat::Value& state, std::string* why) {
  if (why) why->clear();
  if (!state.is_array() || state.size() != 3) return Refuse(why, "state is not a tray, a board and a batch");
  const plat::Value& tray = state[0];
  const plat::Value& board = state[1];
  if (!tray.is_array() || tray.size() != kTraySlots) return Refuse(why, "the tray is not three slots");
  if (!board.is_array() || board.size() != kPieces) return Refuse(why, "the board is not twenty slots");
  const std::optional<int> batch = plat::WholeInt(state[2]);
  if (!batch || *batch < 1 || *batch > kAllPlaced) return Refuse(why, "the batch is not one of 1 to 8");
  Board b{Tray{}, Slots{}, *batch};
  std::array<int, kPieces + 1> seen{};
  auto piece = [&](const plat::Value& v, int& out, const std::string& where) -> bool {
    const std::optional<int> n = plat::WholeInt(v);
    if (!n || *n < 0 || *n > kPieces) {
      if (why) *why = where + " holds no piece number 0 to 20";
      return false;
    }
    // Zeros are exempt because many slots may be empty at once. The counts are shared by tray and
    // board, so a piece lying in both is caught too.
    if (*n != 0 && seen[static_cast<std::size_t>(*n)]++ != 0) {
      if (why) *why = "piece " + std::to_string(*n) + " lies twice";
      return false;
    }
    out = *n;
    return true;
  };
  for (int i = 1; i <= kTraySlots; ++i)
    if (!piece(tray[Ix(i)], b.tray[Ix(i)], "tray slot " + std::to_string(i))) return std::nullopt;
  for (int i = 1; i <= kPieces; ++i)
    if (!piece(board[Ix(i)], b.board[Ix(i)], "board slot " + std::to_string(i))) return std::nullopt;
  // What lies in the tray and on the board is exactly what has been offered:
  // a piece lost there could never be placed, one not yet offered would come twice.
  std::array<bool, kPieces + 1> offered{};
  // The counter may be 8, one past the last batch, hence the cap. With counter 2 the pieces
  // offered are 3, 6, 9, 1, 4 and 11, and exactly those must lie out.
  for (int k = 1; k <= std::min(b.batch, kBatches); ++k)
    for (int n : Batch(k)) offered[static_cast<std::size_t>(n)] = n != 0;
  for (int n = 1; n <= kPieces; ++n) {
    const bool there = seen[static_cast<std::size_t>(n)] != 0;
    if (there && !offered[static_cast<std::size_t>(n)])
      return Refuse(why, "piece " + std::to_string(n) + " lies out before its batch");
    if (!there && offered[static_cast<std::size_t>(n)])
      return Refuse(why, "piece " + std::to_string(n) + " is lost");
  }
  if (!BatchesRemain(b) && !TrayEmpty(b)) return Refuse(why, "a piece is left in the tray after the last batch");
  return b;
}

// Keeps the order Read expects: tray, board, counter.
plat::Value Write(const Board& b) {
  plat::Value tray = plat::Value::array();
  for (int n : b.tray) tray.push_back(n);
  plat::Value board = plat::Value::array();
  for (int n : b.board) board.push_back(n);
  return plat::Value::array({std::move(tray), std::move(board), b.batch});
}

}  // namespace game::newspaper
