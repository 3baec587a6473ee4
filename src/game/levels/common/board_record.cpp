/*
 * Guards one board's state in the profile: writers return early without a record, and the caller's
 * check decides whether a stored state is usable. Load runs that check with a reason for the log,
 * State runs it again at each read.
 */
#include "game/levels/common/board_record.h"

#include <utility>

#include "game/levels/common/minigame.h"
#include "game/shared/progress.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace game {

StateRecord::StateRecord(plat::Platform& p, std::string_view record, Check check, std::function<plat::Value()> start,
                         std::string_view who, std::string_view what, Skip skip)
    : p_(p), record_(record), who_(who), what_(what), check_(std::move(check)), start_(std::move(start)), skip_(skip) {}

bool StateRecord::Held() const { return progress::FindInUse(p_, record_) != nullptr; }

plat::Value& StateRecord::State() const {
  return minigame::SavedState(
      p_, record_, [this](const plat::Value& st) { return check_(st, nullptr); }, start_, who_, what_);
}

void StateRecord::Put(plat::Value state) {
  if (!Held()) return;
  progress::RecordInUse(p_, record_)["state"] = std::move(state);
}

void StateRecord::StartConditions() {
  if (!Held()) return;
  plat::Value& record = progress::RecordInUse(p_, record_);
  // A record without a skip flag does not gain one here.
  if (skip_ == Skip::kept) record["skip"] = 0;
  record["state"] = start_();
}

void StateRecord::PutSkipped(plat::Value solved) {
  if (!Held()) return;
  plat::Value& record = progress::RecordInUse(p_, record_);
  record["skip"] = 1;
  record["state"] = std::move(solved);
  // A skip is the board at rest, solved.
  progress::MoveRests(p_);
}

void StateRecord::Load() {
  const plat::Value* record = progress::FindInUse(p_, record_);
  if (!record) return;
  const plat::Value& st = plat::Member(*record, "state");
  // A new record has no state yet, so it starts without a log line.
  if (st.is_null()) {
    StartConditions();
    return;
  }
  std::string why;
  if (check_(st, &why)) return;
  // Logged before the restart, because st refers into the record that StartConditions overwrites.
  p_.trace().Log("[" + who_ + "] unreadable state " + plat::DumpSafe(st) + (why.empty() ? "" : " (" + why + ")") +
                 ": the " + what_ + " starts over");
  StartConditions();
}

}  // namespace game
