#include "game/interface/int_dialog_secretroom.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "game/interface/skin_anim.h"
#include "game/levels/common/port.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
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

}  // namespace

int_dialog_secretroom::int_dialog_secretroom(plat::Platform& p) : WidgetCore(p) {
  OpVoid("StopTimer", [this] { StopTimer(); });
  OpVoid("ShowAnim", [this] { ShowAnim(); });
  OpText("HideAnim", [this](const std::string& event_id) { HideAnim(event_id); });
  OpVoid("MouseDwn", [this] { MouseDwn(); });
  OpVoid("ButtonMouseEnter", [this] { ButtonMouseEnter(); });
  OpVoid("ButtonMouseLeave", [this] { ButtonMouseLeave(); });
  OpVoid("Destroy", [this] { Destroy(); });
}

void int_dialog_secretroom::Init(int /*pos_z*/) {
  SHOW_ANIM_TIME = 0.6;
  button_hover_time = 0.3;
  plat::Input& in = plat_.input();
  in.SetHandler(kButton, plat::Event::Release, plat::Handler{Name(), "MouseDwn", Value::array(), false});
  in.SetHandler(kButton, plat::Event::Enter, plat::Handler{Name(), "ButtonMouseEnter", Value::array(), false});
  in.SetHandler(kButton, plat::Event::Leave, plat::Handler{Name(), "ButtonMouseLeave", Value::array(), false});
  const interface* m = plat_.modules().Get<interface>("interface");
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
  run.seconds = static_cast<int>(std::floor(kMinute - s.TimerRemaining(kChallengeTimer) + kEps));
  s.TimerStop(kChallengeTimer);
  Value minutes;
  plat_.modules().Call(kExtras, "count_timer", Value::array(), &minutes);
  run.minutes = plat::ToInt(minutes);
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
    if (stored && stored->Total() <= run.Total())
      best = *stored;
    else
      table[key] = Value::array({run.hours, run.minutes, run.seconds});
  }
  s.SetText(kTimeNew, FormatTime(run));
  s.SetText(kTimeBest, FormatTime(best));
}

void int_dialog_secretroom::ShowAnim() {
  plat::Scene& s = plat_.scene();
  skin_anim::PlayAudio(plat_, kWinSound);
  s.SetActive(Root(), true);
  s.SetVisible(Root(), true);
  s.SetInput(Root(), true);
  plat::Animator& a = plat_.anim();
  const double t = SHOW_ANIM_TIME;
  a.Start(kBody, plat::Channel::Scale, {{0, 0, {0.0, 0.0}}, {t, 2, {1.0, 1.0}}}, Report(plat_, Name(), "show"));
  a.Start(Root(), plat::Channel::Alpha, {{0, 0, {0.0}}, {t / 2, 0, {0.0}}, {t, 2, {1.0}}});
}

void int_dialog_secretroom::HideAnim(std::string_view event_id) {
  plat::Animator& a = plat_.anim();
  const double t = SHOW_ANIM_TIME;
  a.Start(kBody, plat::Channel::Scale, {{0, 0, {1.0, 1.0}}, {t, 2, {0.0, 0.0}}},
          Report(plat_, Name(), std::string(event_id)));
  a.Start(Root(), plat::Channel::Alpha, {{0, 0, {1.0}}, {t / 2, 2, {0.0}}});
}

void int_dialog_secretroom::EventAnimEnd(std::string_view event_id) {
  plat::Scene& s = plat_.scene();
  if (event_id == "show") {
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
  if (port* hub = port::Of(plat_)) hub->TapDown(kCloseTapTime);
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
