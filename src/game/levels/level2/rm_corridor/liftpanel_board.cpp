// The lift panel's circuit: the search from the power wires, a switch's
// turn, the reset, the skip and the saved record.
#include "game/levels/level2/rm_corridor/liftpanel_board.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace game::liftpanel_board {

namespace {

// Works out which wires and lamps are live for a set of switch positions, and changes those
// positions by a click, a reset or a skip. No live flags are kept between calls: CheckWires runs a
// fresh Evaluation over the header's tables, and the lamp counts and the win test read its result.
// ClickSwitch, Reset and Skip therefore evaluate the circuit before they overwrite the positions,
// and return what the scene has to play. Read and Write carry the positions and the skip flag from
// and to the record. Numbers count from 1 and are shifted to array indices at each access.
std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }
bool IsSwitch(int num) { return num >= 1 && num <= kSwitches; }
bool IsPosition(int pos) { return pos >= 1 && pos <= kPositions; }
bool IsLampWire(int w) { return LampOf(w) != 0; }

// The points switch num joins in its present position; none for a position
// that is not there.
std::vector<int> Active(const Positions& state, int num) {
  std::vector<int> out;
  const int pos = state[Ix(num)];
  if (!IsPosition(pos)) return out;
  for (int p : switches_connect[Ix(num)][Ix(pos)])
    if (p != 0) out.push_back(p);
  return out;
}

// The wire on a switch's point: the first pair with that point, 0 for none.
int WireAt(int num, int point) {
  for (const PointWire& pw : switches_wires[Ix(num)])
    if (pw.point == point && pw.point != 0) return pw.wire;
  return 0;
}

struct Evaluation {
  explicit Evaluation(const Positions& s) : state(s) {}
  // Held by reference, so the positions must outlive the evaluation.
  const Positions& state;
  WiresOn wires_on{};
  std::array<bool, kSwitches> visited{};

  void Search(int wire) {
    // Every switch not yet entered that has a pair on this wire, entered at
    // the point of its first such pair.
    std::vector<std::pair<int, int>> taken;
    for (int num = 1; num <= kSwitches; ++num) {
      if (visited[Ix(num)]) continue;
      for (const PointWire& pw : switches_wires[Ix(num)])
        if (pw.point != 0 && pw.wire == wire) {
          taken.emplace_back(num, pw.point);
          // Marked before its contacts are tested, so a switch that blocks this wire is spent for
          // the whole evaluation too. The marks also end the recursion, since a call that takes no
          // new switch finds no fresh wires.
          visited[Ix(num)] = true;
          break;
        }
    }
    std::vector<int> fresh;
    for (const auto& [num, entry] : taken) {
      const std::vector<int> active = Active(state, num);
      // In position 2, switch 2 joins points 1, 2 and 3, but power wire 1 sits on point 4: the
      // current stops here, and wires 4 and 6 stay dead.
      if (std::find(active.begin(), active.end(), entry) == active.end()) continue;
      for (int p : active) {
        if (p == entry) continue;
        if (const int w = WireAt(num, p)) fresh.push_back(w);
      }
    }
    for (int w : fresh) wires_on[Ix(w)] = true;
    for (int w : fresh)
      if (!IsLampWire(w)) Search(w);
  }
};

std::vector<int> WiresWhere(const WiresOn& wires, bool live) {
  std::vector<int> out;
  // Starts at 4 because the power wires 1 to 3 are live in every state and so have nothing to
  // fade.
  for (int w = 4; w <= kWires; ++w)
    if (wires[Ix(w)] == live) out.push_back(w);
  return out;
}

std::vector<int> LampsWhere(const WiresOn& wires, bool lit) {
  std::vector<int> out;
  for (int lamp = 1; lamp <= kLamps; ++lamp)
    if (CheckLamp(wires, lamp) == lit) out.push_back(lamp);
  return out;
}

std::optional<Saved> Refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return std::nullopt;
}

}  // namespace

Saved StartConditions() { return Saved{}; }

WiresOn CheckWires(const Positions& state) {
  Evaluation e(state);
  for (int w : always_on) e.wires_on[Ix(w)] = true;
  for (int w : always_on) e.Search(w);
  return e.wires_on;
}

bool CheckLamp(const WiresOn& wires, int num) {
  if (num < 1 || num > kLamps) return false;
  return wires[Ix(lamps_connect[Ix(num)])];
}

int DarkLamps(const WiresOn& wires) { return static_cast<int>(LampsWhere(wires, false).size()); }

int LampOf(int wire) {
  for (int lamp = 1; lamp <= kLamps; ++lamp)
    if (lamps_connect[Ix(lamp)] == wire) return lamp;
  return 0;
}

bool CheckWin(const Positions& state) { return DarkLamps(CheckWires(state)) == kLamps; }

std::vector<int> JoinedWires(const Positions& state, int num) {
  std::vector<int> out;
  // Active indexes the state by num without a check, so a bad number has to be turned away first.
  if (!IsSwitch(num)) return out;
  for (int p : Active(state, num))
    if (const int w = WireAt(num, p)) out.push_back(w);
  std::sort(out.begin(), out.end());
  return out;
}

double Angle(int pos) { return IsPosition(pos) ? switches_ang[Ix(pos)] : 0.0; }

std::optional<Turn> ClickSwitch(Positions& state, int num) {
  if (!IsSwitch(num) || !IsPosition(state[Ix(num)])) return std::nullopt;
  Turn t;
  t.num = num;
  const WiresOn old_wires = CheckWires(state);
  t.old_dark = DarkLamps(old_wires);
  t.from = state[Ix(num)];
  // 3 % 4 + 1 gives 4 and 4 % 4 + 1 gives 1, so the position stays within 1 to 4.
  t.to = t.from % kPositions + 1;
  t.from_ang = Angle(t.from);
  t.to_ang = t.to == 1 ? switches_ang[kPositions] : Angle(t.to);
  state[Ix(num)] = t.to;
  // From the start positions, a click on switch 2 takes it from 3 to 4 and drops point 2: wires 4
  // and 5 die, and the dark lamps go from 0 to 1.
  const WiresOn new_wires = CheckWires(state);
  t.new_dark = DarkLamps(new_wires);
  for (int w = 1; w <= kWires; ++w) {
    if (old_wires[Ix(w)] == new_wires[Ix(w)]) continue;
    (new_wires[Ix(w)] ? t.came_alive : t.died).push_back(w);
  }
  return t;
}

std::optional<Sweep> Reset(Saved& saved) {
  Sweep s;
  for (int num = 1; num <= kSwitches; ++num) {
    const int pos = saved.state[Ix(num)], home = start_switches[Ix(num)];
    if (pos == home) continue;
    // Switch 1 starts at 2, so position 4 differs by 2 and is passed over, while position 1
    // differs by -1, whose remainder is -1 and not 0, and is turned.
    if (num == 1 && (pos - home) % 2 == 0) continue;
    s.turned.push_back({num, Angle(pos), Angle(home)});
  }
  if (s.turned.empty()) return std::nullopt;
  // Must come before the record is overwritten. The start positions light every lamp, so the dark
  // ones listed here are those that come back.
  const WiresOn before = CheckWires(saved.state);
  s.wires = WiresWhere(before, false);
  s.lamps = LampsWhere(before, false);
  s.dark_before = DarkLamps(before);
  saved = StartConditions();
  return s;
}

Sweep Skip(Saved& saved) {
  Sweep s;
  // Stops before switch 5, because win_switches has four entries and a fifth would be read past
  // its end.
  for (int num = 1; num < kSwitches; ++num) {
    const int pos = saved.state[Ix(num)], target = win_switches[Ix(num)];
    if (pos != target) s.turned.push_back({num, Angle(pos), Angle(target)});
  }
  const WiresOn before = CheckWires(saved.state);
  s.wires = WiresWhere(before, true);
  s.lamps = LampsWhere(before, true);
  s.dark_before = DarkLamps(before);
  saved = {skip_switches, true};
  return s;
}

std::optional<Saved> Read(const plat::Value& record, std::string* why) {
  // Clearing first lets the caller tell a new record, with no reason, from a damaged one.
  if (why) why->clear();
  const plat::Value& st = plat::Member(record, "state");
  if (st.is_null()) return std::nullopt;
  if (!st.is_array() || st.size() != kSwitches) return Refuse(why, "state is not a list of five switch positions");
  Saved saved;
  for (int num = 1; num <= kSwitches; ++num) {
    const std::optional<int> pos = plat::WholeInt(st[Ix(num)]);
    if (!pos || !IsPosition(*pos))
      return Refuse(why, "switch " + std::to_string(num) + " is not in a position of 1 to 4");
    saved.state[Ix(num)] = *pos;
  }
  const std::optional<int> skip = plat::WholeInt(plat::Member(record, "skip"));
  if (!skip || (*skip != 0 && *skip != 1)) return Refuse(why, "skip is not 0 or 1");
  saved.skip = *skip == 1;
  return saved;
}

void Write(plat::Value& record, const Saved& saved) {
  if (!record.is_object()) record = plat::Value::object();
  plat::Value list = plat::Value::array();
  for (int pos : saved.state) list.push_back(pos);
  record["state"] = std::move(list);
  // Written as a number because Read accepts skip as a whole 0 or 1.
  record["skip"] = saved.skip ? 1 : 0;
}

}  // namespace game::liftpanel_board
