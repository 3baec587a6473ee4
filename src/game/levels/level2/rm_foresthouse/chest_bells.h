#pragma once
// The bell chest of the forest house: a memory puzzle of five bell places.
// The chest rings a stage's sequence, the player clicks it back one bell at
// a time; three stages of 3, 4 and 5 rings, and the third one solved (or a
// skip) opens the chest.
//
// This is the puzzle's rules and its saved record only, with no scene
// objects: the room's close-up `zz_chest` plays what these functions decide
// (the bells' rings and animations, the chest's looks, the input lock).
//
// The record `win_chest` keeps `state` as {stage, click count}: stage 1 to 3
// while played, 4 once solved; the click count is the number of right bells
// clicked so far in the stage (0 while its sequence is due). `skip` is 1
// once the puzzle has been skipped.
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "platform/value.h"

namespace game::chest_bells {

inline constexpr int kBells = 5;   // bell places 1 to 5
inline constexpr int kStages = 3;  // stages played
inline constexpr int kSolved = 4;  // the stage once all three are solved

namespace detail {
inline constexpr int kStage1[] = {1, 5, 3};
inline constexpr int kStage2[] = {2, 4, 4, 1};
inline constexpr int kStage3[] = {1, 1, 5, 4, 3};
}  // namespace detail

// The stages' sequences, by bell place.
inline constexpr std::array<std::span<const int>, kStages> kWin = {detail::kStage1, detail::kStage2,
                                                                   detail::kStage3};

// Stage s's sequence; empty for a stage that is not played (4 among them).
std::span<const int> Sequence(int stage);
int Length(int stage);
// What PlaySequence rings: stage s's bells from position `from` (1 is the
// first) to the end.
std::vector<int> Bells(int stage, int from);

struct State {
  int stage = 1;
  int clicks = 0;
  bool operator==(const State&) const = default;
};

struct Saved {
  State state;
  bool skipped = false;
  bool operator==(const Saved&) const = default;
};

// What StartConditions writes: stage 1, no click, not skipped.
Saved StartConditions();

// The record's `state` and `skip`. A record without a `state` is new and one
// whose `state` or `skip` does not fit is damaged: both give nothing, and the
// caller starts the puzzle over (logging the damaged one).
std::optional<Saved> Read(const plat::Value& record);
// Writes `state` as a new list and `skip`; the protocol's own fields
// (`done`, `start`, `skiptimer`) stay as they are.
void Write(plat::Value& record, const Saved& saved);

// A chapter load keeps the stage and drops the clicks, so the next entry
// rings the stage from its start.
State Reloaded(State s);

enum class Verdict {
  Right,      // the next bell of the sequence, the stage goes on
  StageDone,  // the stage's last bell: the stage rises (CheckWin with the in-game flag)
  Wrong,      // the wrong-use sound, then Reset
  Refused,    // no bell place, or no stage in play: nothing judged
};
struct Judged {
  Verdict verdict = Verdict::Refused;
  State after;
};
// A click on bell place `bell`, judged against the position after the
// clicks already made. A wrong bell sets the click count to 0 at once.
Judged ClickBell(State s, int bell);

// What ringing leaves: the state after it and the bells it rings.
struct Ring {
  State after;
  std::vector<int> bells;
};
// The stage's sequence again from its first bell; the stage never falls.
Ring Reset(State s);
// The rest of the stage's sequence from the bell after the last right
// click, and the puzzle solved; the caller also marks the record skipped.
Ring Skip(State s);

enum class Check {
  Nothing,    // still in a stage, nothing to do
  NextStage,  // the chest growls, then the new stage's sequence rings
  Win,        // the win sequence
};
Check CheckWin(State s, bool in_game);

enum class OnEntry {
  Ring,  // the stage's sequence from its start, input locked until it ends
  GoOn,  // clicks resume where they were left, nothing rings
  Win,   // the win sequence at once
};
struct Entry {
  OnEntry then = OnEntry::Ring;
  int look = 1;  // the stage whose chest look shows (a solved chest shows the third's)
  std::vector<int> bells;
};
// An opening of the close-up while the chest is not open.
Entry Enter(State s);

}  // namespace game::chest_bells
