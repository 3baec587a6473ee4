#pragma once
// The saved record of a close-up board inside a room: `state` of the board's
// record in the table of the type in use, looked up at each use, so every
// move is in the profile at once. Without the record the profile did not
// load, and nothing is written into it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/value.h"

namespace plat {
class Platform;
}

namespace game {

// The record whatever the board's type: a board kept as plain flags uses it
// alone, a typed one through BoardRecord below.
class StateRecord {
 public:
  // Whether a saved state can be read; `why`, when given, says why not ("" for no reason).
  using Check = std::function<bool(const plat::Value& state, std::string* why)>;
  // `kept`: the record holds the close-up's skip flag, 0 again at each start over.
  enum class Skip { kept, none };

  // `who` and `what` name the board in the log: "[who] ... the what starts over".
  StateRecord(plat::Platform& p, std::string_view record, Check check, std::function<plat::Value()> start,
              std::string_view who, std::string_view what, Skip skip = Skip::kept);

  bool Held() const;
  // The saved state; one that cannot be read starts over first (one log line).
  plat::Value& State() const;
  // The state written, when the record is there.
  void Put(plat::Value state);
  // The start state (and the skip flag 0), when the record is there.
  void StartConditions();
  // The close-up's skip: the solved state and the skip flag 1 at once, so a
  // skip cut short wins at the next opening; when the record is there.
  void PutSkipped(plat::Value solved);
  // At a profile's load: a record without a state starts; one whose state
  // cannot be read logs why and starts over.
  void Load();

 private:
  plat::Platform& p_;
  std::string record_, who_, what_;
  Check check_;
  std::function<plat::Value()> start_;
  Skip skip_;
};

// The same on the board's own type S, read and written by the board's rules.
template <class S>
class BoardRecord : public StateRecord {
 public:
  using Read = std::optional<S> (*)(const plat::Value& state, std::string* why);
  using Write = plat::Value (*)(const S& board);

  BoardRecord(plat::Platform& p, std::string_view record, Read read, Write write, const S& start, std::string_view who,
              std::string_view what, Skip skip = Skip::kept)
      : StateRecord(
            p, record, [read](const plat::Value& st, std::string* why) { return read(st, why).has_value(); },
            [write, start] { return write(start); }, who, what, skip),
        read_(read),
        write_(write),
        start_(start) {}

  // The saved board; the start one without a record.
  S Get() const {
    if (!Held()) return start_;
    return read_(State(), nullptr).value_or(start_);
  }
  void Store(const S& board) { Put(write_(board)); }
  void StoreSkipped(const S& solved) { PutSkipped(write_(solved)); }

 private:
  Read read_;
  Write write_;
  S start_;
};

}  // namespace game
