/*
 * Turns timer readings into run times, star ratings and texts, saves them in the profile, and
 * opens and closes the results window. StopTimer and SetStar each read their timer before stopping
 * it, fill the texts and leave the showing to ShowAnim. Both animations report to EventAnimEnd,
 * which arms the exit after "show" and ends the replay after "hide". TimeBarDecrease works apart
 * from the window and re-arms its own timer until the limit is nearly used up.
 */
#include "game/interface/int_dialog_secretroom.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "game/interface/skin_anim.h"
#include "game/interface/core_hooks.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/room.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/platform.h"

namespace game {

using plat::Value;

namespace {

// The clock steps in frames of 1/60 s: 7 s must not read as 6.
constexpr double kEps = 1e-6;
constexpr double kMinute = 60;

// Builds the callback an animation runs at its end. It owns both strings, since the text behind a
// string_view event id could be gone by then.
plat::Action Report(plat::Platform& p, std::string core, std::string event_id) {
  return [&p, core = std::move(core), event_id = std::move(event_id)] {
    p.modules().Call(core, "EventAnimEnd", Value::array({event_id}));
  };
}

// A stored best time {hours, minutes, seconds}; none when it is not one.
std::optional<int_dialog_secretroom::Time> StoredTime(const Value& v) {
  if (!v.is_array() || v.size() < 3) return std::nullopt;
  return int_dialog_secretroom::Time{plat::ToInt(v[0]), plat::ToInt(v[1]),
                                     plat::ToInt(v[2])};
}

// Per challenge: the full star at or under this time, the time limit.
struct Challenge {
  double full_star;
  double limit;
};
// Every number other than 2 gets the values of challenge 1.
Challenge ChallengeOf(int challenge) { return challenge == 2 ? Challenge{30, 80} : Challenge{10, 60}; }

// Crops a picture to `width` from its left edge, its whole height kept.
void CropWidth(plat::Scene& s, std::string_view name, double width) {
  s.Set(name, plat::Prop::CropX, 0);
  s.Set(name, plat::Prop::CropY, 0);
  s.Set(name, plat::Prop::CropW, width);
  s.Set(name, plat::Prop::CropH, s.Get(name, plat::Prop::Height));
}

}  // namespace

int_dialog_secretroom::int_dialog_secretroom(plat::Platform& p) : WidgetCore(p) {
  Bind("StopTimer", &int_dialog_secretroom::StopTimer);
  Bind("ShowAnim", &int_dialog_secretroom::ShowAnim);
  Bind("HideAnim", &int_dialog_secretroom::HideAnim);
  Bind("MouseDwn", &int_dialog_secretroom::MouseDwn);
  Bind("ButtonMouseEnter", &int_dialog_secretroom::ButtonMouseEnter);
  Bind("ButtonMouseLeave", &int_dialog_secretroom::ButtonMouseLeave);
  Bind("Destroy", &int_dialog_secretroom::Destroy);
  Bind("TimeBarDecrease", &int_dialog_secretroom::TimeBarDecrease);
  Bind("SetStar", &int_dialog_secretroom::SetStar);
}

void int_dialog_secretroom::Init(int /*pos_z*/) {
  SHOW_ANIM_TIME = 0.6;
  button_hover_time = 0.3;
  plat::Input& in = plat_.input();
  in.SetHandler(kButton, plat::Event::Release, plat::Handler{Name(), "MouseDwn", Value::array(), false});
  in.SetHandler(kButton, plat::Event::Enter, plat::Handler{Name(), "ButtonMouseEnter", Value::array(), false});
  in.SetHandler(kButton, plat::Event::Leave, plat::Handler{Name(), "ButtonMouseLeave", Value::array(), false});
  const interface* m = interface::Of(plat_);
  plat_.scene().Attach(Root(), m ? std::string_view(m->originhub) : plat::LayerName(plat::Layer::InterfaceInternal));
}

std::string int_dialog_secretroom::FormatTime(const Time& t) {
  char buf[48];
  if (t.hours > 0)
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d", t.hours, t.minutes, t.seconds);
  else
    std::snprintf(buf, sizeof buf, "%d:%02d", t.minutes, t.seconds);
  return buf;
}

void int_dialog_secretroom::StopTimer() {
  plat::Scene& s = plat_.scene();
  const std::string room = GetCurrentRoom(plat_);
  const std::string key = "win_" + std::string(CmnHub::GetObjectName(room).value_or(room));

  Time run;
  // The timer counts down within one minute, so 53 left means 7 seconds gone. It is read while
  // still running, before the stop below.
  run.seconds = static_cast<int>(std::floor(kMinute - s.TimerRemaining(kChallengeTimer) + kEps));
  s.TimerStop(kChallengeTimer);
  Value minutes;
  plat_.modules().Call(kExtras, "count_timer", Value::array(), &minutes);
  run.minutes = plat::ToInt(minutes);
  // 67 minutes become 1 hour and 7 minutes.
  if (run.minutes > 59) {
    run.hours = run.minutes / 60;
    run.minutes %= 60;
  }

  // A profile without the table stores nothing; the best then reads as this run.
  Time best = run;
  Value& g = plat_.profile_global();
  auto it = g.is_object() ? g.find("replay_time") : g.end();
  if (g.is_object() && it != g.end() && it->is_object()) {
    Value& table = *it;
    const std::optional<Time> stored = StoredTime(plat::Member(table, key));
    // Compared in total seconds: an equal or faster stored time stays. A slower one, or one that
    // StoredTime rejects, is overwritten with this run, which best already holds.
    if (stored && stored->Total() <= run.Total())
      best = *stored;
    else
      table[key] = Value::array({run.hours, run.minutes, run.seconds});
  }
  s.SetText(kTimeNew, FormatTime(run));
  s.SetText(kTimeBest, FormatTime(best));
}

// --- the secret-room challenge ----------------------------------------------------------

int int_dialog_secretroom::StarPercent(int challenge, double elapsed) {
  const Challenge c = ChallengeOf(challenge);
  // Between the two bounds each half second left is worth one percent: challenge 1 won after 35
  // seconds leaves 25, which gives 50.
  if (elapsed <= c.full_star + kEps) return 100;
  if (elapsed >= c.limit - kEps) return 10;
  return static_cast<int>(std::floor((c.limit - elapsed) / 0.5 + kEps));
}

std::string int_dialog_secretroom::TimeBarText(int r) {
  // Only one minute is split off, which is right up to 119; the limits here are 60 and 80.
  if (r >= 60) return (r - 60 > 9 ? "1:" : "1:0") + std::to_string(r - 60);
  return (r >= 10 ? "0:" : "0:0") + std::to_string(std::max(r, 0));
}

void int_dialog_secretroom::TimeBarDecrease() {
  plat::Scene& s = plat_.scene();
  Value challenge;
  if (!plat_.modules().Call(kSecretRoom, "current_challenge", Value::array(), &challenge)) return;
  const double limit = ChallengeOf(plat::ToInt(challenge, 1)).limit;
  // The difference to max_time is the time gone: 570 left of 600 means 30. For challenge 1 that
  // leaves 30 of 60, a share of 0.5, a crop of 250 and the text 0:30.
  const double left = limit - (max_time - s.TimerRemaining(kSecretTimer));
  const double share = std::floor(left / (limit / 100) + kEps) / 100;
  // At one percent or less the countdown ends: the bar keeps a width of 1 and no new timer is
  // started.
  if (share <= 0.01 + kEps) {
    CropWidth(s, kTimeBar, 1);
    s.SetText(kTimeBarText, "0:00");
    return;
  }
  s.SetText(kTimeBarText, TimeBarText(static_cast<int>(std::floor(left + kEps))));
  CropWidth(s, kTimeBar, std::floor(500 * share + kEps));
  // Each pass starts the timer for the next. The callback looks the window up by name instead of
  // holding this, so it does nothing when the lookup finds no window.
  s.TimerStart(kTimeBarTimer, 0.01, [p = &plat_, name = Name()] {
    if (auto* me = p->modules().Get<int_dialog_secretroom>(name)) me->TimeBarDecrease();
  });
}

void int_dialog_secretroom::SetStar() {
  plat::Scene& s = plat_.scene();
  const int challenge = CmnHub::GetObjectPrefix(GetCurrentRoom(plat_)) == "mg" ? 2 : 1;
  const double elapsed = max_time - s.TimerRemaining(kSecretTimer);
  s.TimerStop(kSecretTimer);
  const int percent = StarPercent(challenge, elapsed);

  Value npc;
  plat_.modules().Call(kSecretRoom, "current_npc", Value::array(), &npc);
  const std::string who = npc.is_string() ? npc.get<std::string>() : npc.dump();
  Value& g = plat_.profile_global();
  Value* room = g.is_object() ? &rec::Slot(g, rec::secretroom) : nullptr;
  // Null levels become tables on the way down; a value of another type is left untouched and
  // nothing is stored.
  if (room && room->is_null()) *room = Value::object();
  Value* stars = room && room->is_object() ? &(*room)["stars_state"] : nullptr;
  if (stars && stars->is_null()) *stars = Value::object();
  bool stored = false;
  if (stars && stars->is_object()) {
    Value& of = (*stars)[who];
    if (of.is_null()) of = Value::object();
    if (of.is_object()) {
      Value& slot = of[std::to_string(challenge)];
      // Ratings of repeated wins add up to at most 100: 60 stored plus 55 now gives 100. The star
      // and text below show this win alone.
      slot = std::min(100, plat::ToInt(slot, 0) + percent);
      stored = true;
    }
  }
  // What the profile holds there is kept as it is.
  if (!stored) plat_.trace().Log("[int_dialog_secretroom] the profile's secret-room stars are not a table: nothing stored");

  CropWidth(s, kStar, 140.0 * percent / 100);
  s.SetText(kPercent, std::to_string(percent) + " %");
}

void int_dialog_secretroom::ShowAnim() {
  plat::Scene& s = plat_.scene();
  skin_anim::PlayAudio(plat_, kWinSound);
  s.SetActive(Root(), true);
  s.SetVisible(Root(), true);
  s.SetInput(Root(), true);
  plat::Animator& a = plat_.anim();
  const double t = SHOW_ANIM_TIME;
  // Only the scale track reports the end. The alpha track stays at 0 for the first half, and both
  // finish together at t.
  a.Start(kBody, plat::Channel::Scale, {{0, 0, {0.0, 0.0}}, {t, 2, {1.0, 1.0}}}, Report(plat_, Name(), "show"));
  a.Start(Root(), plat::Channel::Alpha, {{0, 0, {0.0}}, {t / 2, 0, {0.0}}, {t, 2, {1.0}}});
}

void int_dialog_secretroom::HideAnim(std::string_view event_id) {
  plat::Animator& a = plat_.anim();
  const double t = SHOW_ANIM_TIME;
  a.Start(kBody, plat::Channel::Scale, {{0, 0, {1.0, 1.0}}, {t, 2, {0.0, 0.0}}},
          Report(plat_, Name(), std::string(event_id)));
  // The fade takes half the time of the shrink, so the window is already transparent when the
  // scale track reports the end.
  a.Start(Root(), plat::Channel::Alpha, {{0, 0, {1.0}}, {t / 2, 2, {0.0}}});
}

void int_dialog_secretroom::EventAnimEnd(std::string_view event_id) {
  plat::Scene& s = plat_.scene();
  if (event_id == "show") {
    // MouseDwn removes this handler, so each opening has to set it again.
    plat_.input().SetHandler(kExit, plat::Event::Press, plat::Handler{Name(), "MouseDwn", Value::array(), false});
    s.SetInput(Root(), true);
  } else if (event_id == "hide") {
    s.SetActive(Root(), false);
    s.SetVisible(Root(), false);
    s.SetInput(Root(), false);
    plat_.modules().Call(kExtras, "GoToSecretroom_end");
  }
}

void int_dialog_secretroom::MouseDwn() {
  skin_anim::PlayAudio(plat_, kClickSound);
  if (InterfaceCore* core = InterfaceCore::Of(plat_)) core->TapDown(kCloseTapTime);
  // Both are switched off before the closing starts, so a second press on the exit does not begin
  // another one. ShowAnim turns the root's input back on.
  plat_.input().ClearHandler(kExit, plat::Event::Press);
  plat_.scene().SetInput(Root(), false);
  HideAnim("hide");
}

void int_dialog_secretroom::ButtonMouseEnter() {
  skin_anim::HoverEnter(plat_, kButtonGlow, {.time = button_hover_time});
}

void int_dialog_secretroom::ButtonMouseLeave() {
  skin_anim::HoverLeave(plat_, kButtonGlow, {.time = button_hover_time});
}

}  // namespace game
