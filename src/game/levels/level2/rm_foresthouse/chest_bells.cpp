/*
 * Judges the bell puzzle with functions that keep nothing between calls: each takes a State by
 * value and returns the next one with a verdict or the bells to ring, so the caller has to store
 * the result. ClickBell moves play forward, Reset and Skip drop the clicks, and Read and Write
 * carry the state between the record and the module. Stage, bell and position numbers count from
 * 1, the tables under them from 0.
 */
#include "game/levels/level2/rm_foresthouse/chest_bells.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace game::chest_bells {

namespace {

bool Played(int stage) { return stage >= 1 && stage <= kStages; }

// Only the states play can reach: a stage in play with fewer clicks than its
// length (its last click raises the stage), or the solved chest with none.
bool Fits(State s) {
  if (s.stage == kSolved) return s.clicks == 0;
  return Played(s.stage) && s.clicks >= 0 && s.clicks < Length(s.stage);
}

}  // namespace

std::span<const int> Sequence(int stage) {
  if (!Played(stage)) return {};
  return kWin[static_cast<std::size_t>(stage - 1)];
}

int Length(int stage) { return static_cast<int>(Sequence(stage).size()); }

std::vector<int> Bells(int stage, int from) {
  const std::span<const int> seq = Sequence(stage);
  if (from < 1) from = 1;
  // Catches a stage that is not played as well: its sequence has size 0 and `from` is at least 1
  // by now.
  if (from > static_cast<int>(seq.size())) return {};
  return {seq.begin() + (from - 1), seq.end()};
}

Saved StartConditions() { return Saved{}; }

std::optional<Saved> Read(const plat::Value& record) {
  const plat::Value& st = plat::Member(record, "state");
  if (!st.is_array() || st.size() != 2) return std::nullopt;
  const std::optional<int> stage = plat::WholeInt(st[0]), clicks = plat::WholeInt(st[1]);
  const std::optional<int> skip = plat::WholeInt(plat::Member(record, "skip"));
  if (!stage || !clicks || !skip || (*skip != 0 && *skip != 1)) return std::nullopt;
  const State s{*stage, *clicks};
  if (!Fits(s)) return std::nullopt;
  return Saved{s, *skip == 1};
}

void Write(plat::Value& record, const Saved& saved) {
  if (!record.is_object()) record = plat::Value::object();
  record["state"] = plat::Value::array({saved.state.stage, saved.state.clicks});
  record["skip"] = saved.skipped ? 1 : 0;
}

State Reloaded(State s) { return {s.stage, 0}; }

Judged ClickBell(State s, int bell) {
  if (bell < 1 || bell > kBells || !Fits(s) || !Played(s.stage)) return {Verdict::Refused, s};
  const int at = s.clicks + 1;  // the position this click answers
  // Fits has already held clicks below the length, so the index is in range. Stage 2 with 2 clicks
  // gives at = 3 and index 2, which holds bell 4.
  if (Sequence(s.stage)[static_cast<std::size_t>(at - 1)] != bell) return {Verdict::Wrong, {s.stage, 0}};
  // After the third stage this gives stage 4, which is kSolved, so solving needs no case of its
  // own.
  if (at == Length(s.stage)) return {Verdict::StageDone, {s.stage + 1, 0}};
  return {Verdict::Right, {s.stage, at}};
}

Ring Reset(State s) { return {{s.stage, 0}, Bells(s.stage, 1)}; }

Ring Skip(State s) {
  // The rest rings from the state before it is replaced by the solved one.
  std::vector<int> rest = Played(s.stage) ? Bells(s.stage, s.clicks + 1) : std::vector<int>{};
  return {{kSolved, 0}, std::move(rest)};
}

Check CheckWin(State s, bool in_game) {
  if (s.stage == kSolved) return Check::Win;
  if (Played(s.stage) && in_game) return Check::NextStage;
  return Check::Nothing;
}

Entry Enter(State s) {
  if (s.stage == kSolved) return {OnEntry::Win, kStages, {}};
  const int look = Played(s.stage) ? s.stage : 1;
  if (s.clicks == 0) return {OnEntry::Ring, look, Bells(s.stage, 1)};
  return {OnEntry::GoOn, look, {}};
}

}  // namespace game::chest_bells
