#pragma once
// The medical cart's safe keypad in the hospital corridor: a three-digit
// code typed on ten digit keys; a wrong digit clears the entry, the right
// code opens the safe.
//
// This is the puzzle's rules and its saved record only, with no scene
// objects: the corridor's close-up `zz_medicalcart` plays what these
// functions decide (the digit texts and their moves, the sounds, the blink,
// the fade to the open safe, the input lock, the hint's key).
//
// The record `win_medicalcart` keeps `state` as {cursor, {d1, d2, d3}}:
// cursor is 1 + the digits entered (1 to 4), d1 to d3 the digits in entry
// order, 0 where none is entered yet. Key 0 is a digit too; the cursor tells
// an entered 0 from an empty place. The room keeps a `State` and writes it
// to the record at every press and every test, so the entry is saved as it
// stands.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/value.h"

namespace game::medicalcart_keypad {

inline constexpr int kDigits = 3;
inline constexpr int kFull = kDigits + 1;  // the cursor once all three are entered
inline constexpr int kLowestKey = 0;       // the keypad's ten keys, 0 to 9
inline constexpr int kHighestKey = 9;

// The code, first digit first.
inline constexpr std::array<int, kDigits> right_code = {5, 3, 8};
// The display's left, middle and right digit slots, relative to the display.
inline constexpr std::array<plat::Point, kDigits> nums_pos = {{{-19, 3}, {0, 0}, {19, -3}}};

// The key the hint names before anything is typed: at the chapter's
// registration of the hint record and after a wrong digit.
inline constexpr int kFirstHintKey = right_code[0];

// The scene's key of digit num, which is also the hint's `use_place`.
std::string ButtonName(int num);
bool IsKey(int num);

struct State {
  int cursor = 1;
  std::array<int, kDigits> digits = {0, 0, 0};
  bool operator==(const State&) const = default;
};

// What StartConditions writes: nothing entered.
State StartConditions();

// The display is right-aligned: with `entered` digits, digit i (1 to
// entered) stands in slot 3 - entered + i (1 left, 3 right), so the newest
// is always on the right. Slot 0 or below for an i that is not entered.
int SlotOf(int entered, int i);
plat::Point SlotPos(int slot);  // (0, 0) for no slot

// A key press: the digit is stored at the cursor and the cursor rises. The
// test comes later (CheckWin, at the end of the digit's fade-in), so the
// digit stands in the entry until then, a wrong one too.
struct Press {
  int pos = 0;         // the digit's index in the entry, 1 to 3
  bool right = false;  // the code's digit there: the click, else the error sound
};
// Nothing for a number the keypad has no key for, or a full entry.
std::optional<Press> PushButton(State& st, int num);

enum class Verdict {
  kNext,   // no digit yet, or a right one short of the code: the hint moves on, input unlocks
  kWrong,  // the last digit is wrong: the entry is cleared at once, the display blinks
  kOpen,   // the code is complete: the display fades, then the safe opens
};
struct Check {
  Verdict verdict = Verdict::kNext;
  std::optional<int> hint_key;  // where the hint points now; nothing at kOpen
};
// The test of the last digit entered, at the end of its fade-in and at
// every opening of the usable keypad. A wrong digit clears `st`.
Check CheckWin(State& st);

// What the opening's redraw shows.
struct Shown {
  int digit = 0;
  int slot = 0;
  bool operator==(const Shown&) const = default;
};
struct Look {
  std::vector<Shown> digits;    // the entered digits in entry order; the other texts hidden
  std::optional<int> hint_key;  // the next right key; nothing once the code is complete
  bool input = true;            // the keypad takes clicks; off once the code is complete
};
Look DrawScene(const State& st);

// The record's `state`. A record without one is new and gives the start
// state. A record whose `state` does not fit (shape, a cursor outside 1 to
// 4, a digit outside 0 to 9, a digit past the cursor, a wrong digit before
// the last entered one, which a test would have cleared) gives nothing, and
// `why` gets the reason for the room's log line before it starts over. The
// last digit entered may be wrong: a save between a press and its test keeps
// it, and the opening's test clears it.
std::optional<State> Read(const plat::Value& record, std::string* why = nullptr);
// Writes `state` as a new list; the record's other fields stay as they are.
void Write(plat::Value& record, const State& st);

}  // namespace game::medicalcart_keypad
