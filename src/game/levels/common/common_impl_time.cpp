// Time passing and the hidden-object stopwatch: the timed achievements.
#include <cmath>
#include <cstddef>
#include <string>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "platform/platform.h"

namespace game {

namespace {

using plat::Value;

// One timer serves every room: StartTimePassing attaches it to the room being entered, and a first
// entry restarts the countdown.
constexpr std::string_view kTimer = "tmr_common_achiev";
// The clock steps in frames of 1/60 s, so sums of whole seconds carry a
// rounding error; "at most 3 s" must still hold at 3 s.
constexpr double kEps = 1e-6;

// Each scene has a stopwatch of its own, so "x" gives "tmr_x_object_achiev". Start, end and close
// must all build the name here to reach the same timer.
std::string StopwatchTimer(std::string_view short_name) {
  std::string s = "tmr_";
  s.append(short_name).append("_object_achiev");
  return s;
}

// The current room's short name, "" when there is none.
std::string CurrentShortName(plat::Platform& p) {
  const std::string room = GetCurrentRoom(p);
  return std::string(CmnHub::GetObjectName(room).value_or(""));
}

// The pairs {scene object name, entries} of the profile.
Value& StartRoom(plat::Platform& p) {
  // Creates the list, or replaces a value of the wrong type, so callers can index and append
  // without checks. The reference points into the profile itself, so changes made through it stay
  // there.
  Value& g = p.profile_global();
  if (!g.is_object()) g = Value::object();
  Value& list = rec::Slot(g, rec::start_room);
  if (!list.is_array()) list = Value::array();
  return list;
}

// The index of `room_name`'s pair {scene, entries} in `list`; list.size() when none.
std::size_t EntryOf(const Value& list, std::string_view room_name) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].is_array() && list[i].size() >= 2 && plat::Str(list[i][0]) == room_name) return i;
  return list.size();
}

// Stopped and at 0: a count-up restarted and stopped at once.
void StopAndZero(plat::Scene& s, std::string_view timer) {
  s.TimerStartCountUp(timer);
  s.TimerStop(timer);
}

}  // namespace

void common_impl::RegisterTimeOps() {
  Bind("StartTimePassing", &common_impl::StartTimePassing);
  Bind("EndTimePassing", &common_impl::EndTimePassing);
  Bind("StopwatchHoStart", &common_impl::StopwatchHoStart);
  Bind("StopwatchHoEnd", &common_impl::StopwatchHoEnd);
  Bind("StopwatchHoClose", &common_impl::StopwatchHoClose);
}

int common_impl::AchievCount(std::string_view name) const {
  const Value& record = plat::Member(rec::Raw(plat_.profile_global(), rec::achiev), name);
  return plat::ToInt(plat::At(record, 0));
}

void common_impl::CompleteFirst(std::string_view name) {
  if (AchievCount(name) == 0) CompleteAchiev(name);
}

// --- time passing ------------------------------------------------------------------------------

void common_impl::StartTimePassing(std::string_view room_name) {
  if (progress::InReplay(plat_) || room_name.empty()) return;
  plat::Scene& s = plat_.scene();
  s.Attach(kTimer, room_name);
  Value& list = StartRoom(plat_);
  // A return before EndTimePassing raises the count, for example from 1 to 2, and does not restart
  // the countdown. A count above 1 later bars the timed achievements.
  if (const std::size_t at = EntryOf(list, room_name); at < list.size()) {
    list[at][1] = plat::ToInt(list[at][1]) + 1;
    return;
  }
  list.push_back(Value::array({std::string(room_name), 1}));
  // Its end only stops it: the remaining time then reads 0.
  s.TimerStart(kTimer, kTimePassingSeconds);
}

// Reads the raw record instead of calling StartRoom, which would create the list; a profile
// without one answers false.
bool common_impl::InTimePassing(std::string_view room_name) const {
  const Value& list = rec::Raw(plat_.profile_global(), rec::start_room);
  return list.is_array() && EntryOf(list, room_name) < list.size();
}

void common_impl::EndTimePassing(std::string_view room_name_in) {
  if (progress::InReplay(plat_)) return;
  const std::string room_name(room_name_in);
  const std::string short_name(CmnHub::GetObjectName(room_name).value_or(""));
  const std::string prefix(CmnHub::GetObjectPrefix(room_name).value_or(""));
  if (port* hub = port::Of(plat_)) hub->LogEvent("win_" + short_name, "close", 1);

  Value& list = StartRoom(plat_);
  const std::size_t at = EntryOf(list, room_name);
  // Without an entry from StartTimePassing there is nothing to time, though the close event above
  // has already been logged.
  if (at == list.size()) return;
  const int entries = plat::ToInt(list[at][1]);

  plat::Scene& s = plat_.scene();
  const Hubs* h = HubsOf(plat_);
  const Value* win = h ? progress::Find(plat_, h->prg.current, "win_" + short_name) : nullptr;
  // A minigame won by skipping earns nothing here and leaves the hidden-object streak as it was;
  // its timer is still stopped and its entry removed below.
  const bool skipped = prefix == "mg" && win && plat::Num(plat::Member(*win, "skip")) == 1;
  if (!skipped) {
    StopwatchHoClose();
    Value& g = plat_.profile_global();
    if (entries == 1) {
      const double r = s.TimerRemaining(kTimer);
      // The timer counts down, so the time spent is the full span minus the rest. With exactly 60
      // seconds gone, e is 60 and the one-minute achievement is still given.
      const double e = kTimePassingSeconds - r;
      if ((prefix == "mg" || prefix == "ho") && e <= 60 + kEps) CompleteFirst("one_" + prefix + "_less_one_min");
      if (prefix == "ho") {
        // An expired countdown reads 0, so this case is tested first; it ends the streak as well.
        if (r <= 0) {
          rec::Set(g, rec::ho_count, 0);
          CompleteFirst("one_ho_more_ten_min");
        } else if (e <= 180 + kEps) {
          // The streak is kept in the profile and counts scenes finished within 180 seconds on a
          // single entry. The tests are for equality, so 3, 5 and 10 each try one achievement and
          // a streak of 4 tries none.
          const int streak = rec::Get(g, rec::ho_count) + 1;
          rec::Set(g, rec::ho_count, streak);
          if (streak == 10)
            CompleteFirst("ten_ho_three_min");
          else if (streak == 5)
            CompleteFirst("five_ho_three_min");
          else if (streak == 3)
            CompleteFirst("three_ho_three_min");
        } else {
          rec::Set(g, rec::ho_count, 0);
        }
      }
    } else if (entries > 1) {
      // Coming back after leaving breaks the streak, however short the time.
      rec::Set(g, rec::ho_count, 0);
    }
  }
  s.TimerStop(kTimer);
  // Achievement steps above may have touched the profile: look the list up again.
  Value& pairs = StartRoom(plat_);
  // Removing the pair makes the next StartTimePassing count as a first entry with a fresh
  // countdown. The bounds check covers a list that has become shorter meanwhile.
  if (at < pairs.size()) pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(at));
}

// --- the stopwatch ----------------------------------------------------------------------------

void common_impl::StopwatchHoStart() {
  const std::string room = GetCurrentRoom(plat_);
  const std::string short_name = CurrentShortName(plat_);
  if (short_name.empty()) return;
  plat::Scene& s = plat_.scene();
  const std::string timer = StopwatchTimer(short_name);
  if (!s.Exists(timer)) s.CreateTimer(timer, room);
  s.TimerStartCountUp(timer);
}

void common_impl::StopwatchHoEnd() {
  const std::string short_name = CurrentShortName(plat_);
  if (short_name.empty()) return;
  plat::Scene& s = plat_.scene();
  const std::string timer = StopwatchTimer(short_name);
  // The elapsed time must be read before StopAndZero clears it.
  const double t = s.TimerElapsed(timer);
  StopAndZero(s, timer);

  if (!achiev.is_object()) achiev = Value::object();
  Value& list = achiev["stopwatch"];
  if (!list.is_array()) list = Value::array();
  list.push_back(t);
  if (list.size() > 2) {
    // A copy: an achievement step may reach the run-time table.
    const Value intervals = list;
    struct Window {
      std::size_t length;
      std::string_view achievement;
    };
    for (const Window w : {Window{3, "three_item_ho"}, Window{5, "five_item_ho"}, Window{10, "ten_item_ho"}}) {
      // Slides a window over the intervals and asks for an average of at most one second.
      // Intervals 4, 1, 0.5 and 1.5 fail at start 0 with a sum of 5.5, then pass at start 1 with
      // 3. A window longer than the list makes no pass, and CompleteFirst skips an achievement
      // already counted when a window is met again on a later call.
      for (std::size_t start = 0; start + w.length <= intervals.size(); ++start) {
        double sum = 0;
        for (std::size_t k = start; k < start + w.length; ++k) sum += plat::Num(intervals[k]);
        if (sum <= static_cast<double>(w.length) + kEps) CompleteFirst(w.achievement);
      }
    }
  }

  // Run on only while the scene has something left to find.
  bool left = false;
  const Hubs* h = HubsOf(plat_);
  const Value* win = h ? progress::Find(plat_, h->prg.current, "win_" + short_name) : nullptr;
  const Value stage = win ? plat::Member(*win, "stage") : Value();
  if (!stage.is_array() || stage.size() < 2) {
    const auto* panels = interface_impl::Of(plat_);
    left = panels && panels->taskpanel_countdown > 0;
  } else {
    // Equal numbers still leave something to find: 3 against 3 runs on, 4 against 3 does not.
    // Without such a pair the task panel's countdown decides.
    left = plat::Num(stage[0]) <= plat::Num(stage[1]);
  }
  if (const auto* m = interface::Of(plat_))
    if (m->Widget(InterfaceWidget_ItemPanel) && m->itempanel.countdown > 0) left = true;
  if (left) s.TimerStartCountUp(timer);
}

// Works on the current room, not on a name passed in, so EndTimePassing reaches a scene's
// stopwatch only while that scene is still the current room.
void common_impl::StopwatchHoClose() {
  const std::string short_name = CurrentShortName(plat_);
  if (short_name.empty()) return;
  if (achiev.is_object()) achiev["stopwatch"] = Value::array();
  // Only a hidden-object scene ever started one; a minigame's end has none.
  const std::string timer = StopwatchTimer(short_name);
  if (plat_.scene().Exists(timer)) StopAndZero(plat_.scene(), timer);
}

// --- cmn aliases --------------------------------------------------------------------------------

void CmnHub::StartTimePassing(std::string_view room_name) {
  if (core) core->StartTimePassing(room_name);
}

void CmnHub::EndTimePassing(std::string_view room_name) {
  if (core) core->EndTimePassing(room_name);
}

}  // namespace game
