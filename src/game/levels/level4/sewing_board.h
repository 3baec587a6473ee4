#pragma once
// The torn-off patch's sewing puzzle as plain rules: three stages, each with
// its own symbols (seven, seven, eight) and its right sequence (1-5, 6-2-4,
// 4-1-7-8). A click sends a symbol to the sewing point at the next free
// place; the stage is judged once its sequence is full: right sews it and
// shows the next, wrong sends the symbols home.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/value.h"

namespace game::sewing {

constexpr int kStages = 3;
constexpr int kPlaces = 4;

// Design-screen units about the screen centre, x to the right, y downwards.
struct Spot {
  double x = 0, y = 0;
  bool operator==(const Spot&) const = default;
};
// Where every chosen symbol waits, the later ones above the earlier.
constexpr Spot kSewPoint{300, -120};
// A reset's and a skip's flights take this long whatever their length.
constexpr double kFixedFlight = 0.4;

struct Board {
  int stage = 1;
  std::array<int, kPlaces> places{};  // the symbols chosen in this stage, in order; 0 empty
  bool operator==(const Board&) const = default;
};

int Length(int stage);   // the stage's sequence length (0 for no stage)
int Symbols(int stage);  // how many symbols the stage has (0 for no stage)
bool IsSymbol(int stage, int num);
// The right symbol at place 1..Length(stage) (0 outside).
int RightAt(int stage, int place);
Spot Home(int stage, int num);
// The symbol at place 1..4 (0 empty or outside).
int At(const Board& b, int place);

// The first empty place, 1 to 4; 5 when all four are filled.
int Current(const Board& b);
// The place 1..Length that holds `num` (0 none).
int PlaceOf(const Board& b, int num);

struct Pick {
  int place = 0;  // where it went; 0: not taken (no symbol of the stage, already chosen, the stage full)
  Board after;
};
Pick Choose(const Board& b, int num);

// The last symbol chosen taken back (place 0: nothing was chosen).
struct Back {
  int place = 0;
  int num = 0;
  Board after;
};
Back DeleteLast(const Board& b);

enum class Verdict { open, right, won, wrong };
// The stage judged: open until its sequence is full; right (stages 1, 2) or
// won (stage 3) when it matches, else wrong.
Verdict Judge(const Board& b);
// A right stage sewn: the next stage with its places empty.
Board Next(const Board& b);
// The symbols chosen in the stage, in place order, and the stage with them gone.
std::vector<int> Chosen(const Board& b);
Board Cleared(const Board& b);

// The state a skip writes: stage 3 with its right sequence.
Board Skipped();
// What a skip moves in the stage it starts from, place by place: the right
// symbol flies in from home when it is not chosen yet (a right symbol chosen
// at another place of the stage stays at the sewing point), and a chosen
// symbol the stage's sequence does not hold flies home.
struct SkipMove {
  int place = 0;
  int right = 0;     // the place's right symbol
  bool in = false;   // it flies in from its home
  int home = 0;      // the wrong symbol at the place that flies home (0 none)
};
std::vector<SkipMove> SkipMoves(const Board& before);

// A chosen symbol's flight: 0.001 s a unit, at least 0.1 s, at most 0.4 s.
double FlightTime(Spot from, Spot to);

// The saved record's `state`: [stage, [four places]]. A state the game never
// writes is none, with the reason in `why`: a stage outside 1-3, a place
// outside 0-8, a symbol the stage has not, a place past the stage's sequence
// filled, a gap before a filled place, a symbol twice.
std::optional<Board> Read(const plat::Value& state, std::string* why);
plat::Value Write(const Board& b);

}  // namespace game::sewing
