/*
 * Adapts the game to touch devices: a guard against stray taps, timed popups, gates that glow,
 * videos enlarged to full size, pinch zoom and analytics. The constructor builds the gate and
 * video lists from the chapter files and binds the operations that are called by name. Guard and
 * popups end through scene timers, whose actions go through Later and so find the hub of that
 * moment. A gate's `lit` flag lives in the chapter's list: events change it and GrmLightOn reads
 * it, so a light outlasts its animation.
 */
#include "game/levels/common/port.h"

#include <algorithm>
#include <cstdio>

#include "game/levels/common/chapter_file.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/room.h"
#include "platform/anim.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/mobile.h"
#include "platform/platform.h"
#include "platform/scene_data.h"
#include "platform/touch.h"

namespace game {

namespace {

using plat::Value;

// A chapter's gates: a scene and the destinations of its gates, separated by
// spaces; "*" marks a gate that starts lit.
std::vector<port::GateLight> GateList(const chapter::File& f) {
  std::vector<port::GateLight> out;
  for (const auto& [scene, destinations] : f.gates) {
    // Cuts the prefix: "rm_hall" gives "hall". Without an underscore find returns npos, npos + 1
    // wraps to 0 and the whole name stays.
    const std::string_view short_name = std::string_view(scene).substr(scene.find('_') + 1);
    std::string_view rest = destinations;
    while (!rest.empty()) {
      const auto cut = rest.find(' ');
      std::string_view dest = rest.substr(0, cut);
      // Steps over exactly one space, so destinations must be parted by single spaces; two in a
      // row would add an entry with an empty destination.
      rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
      // The star comes off before the name is built: scene "rm_hall" with "attic cellar*" gives
      // "grm_hall_attic_focus" unlit and "grm_hall_cellar_focus" lit.
      const bool lit = dest.ends_with('*');
      if (lit) dest.remove_suffix(1);
      std::string highlight = "grm_";
      highlight.append(short_name).append("_").append(dest).append("_focus");
      out.push_back({scene, std::move(highlight), lit ? 1 : 0});
    }
  }
  return out;
}

// Every chapter's videos stored at half size, by room.
std::vector<port::VideoResize> VideoList(plat::Platform& p) {
  std::vector<port::VideoResize> out;
  for (const chapter::File* f : chapter::All(p))
    for (const auto& [room, videos] : f->videos) {
      port::VideoResize r{room, {}};
      // The "1" is the scale at which the video counts as not yet enlarged; VideoResizeInRoom
      // compares it as text.
      for (const std::string& v : videos) r.videos.emplace_back(v, "1");
      out.push_back(std::move(r));
    }
  return out;
}

// A number as text, the way the video list writes its expected scales.
std::string NumberText(double v) {
  char buf[32];
  // Whole numbers come out without a decimal point: 1.0 is "1", 0.5 is "0.5".
  std::snprintf(buf, sizeof buf, "%.14g", v);
  return buf;
}

// The text of a report's win argument: absent is "close".
std::string WinText(const Value& win) {
  // This text only tells reports apart in LogEvent's key; whether a report is a win is up to
  // IsWin. So true and 1 are both wins but give two keys, "true" and "1".
  if (win.is_null()) return "close";
  if (win.is_boolean()) return win.get<bool>() ? "true" : "false";
  if (win.is_number()) return NumberText(win.get<double>());
  if (win.is_string()) return win.get<std::string>();
  return plat::DumpSafe(win);
}

// Text never counts, not even "true" or "1".
bool IsWin(const Value& win) { return (win.is_boolean() && win.get<bool>()) || (win.is_number() && win == 1); }

void HidePopup(plat::Platform& p) {
  if (auto* in = p.modules().Get<interface>("interface")) in->PopupHide();
}

}  // namespace

port::port(plat::Platform& p)
    : Module(p), list_video_resize(VideoList(p)) {
  // A chapter without gates gets no entry at all, which is what sends GetCurListGates to the
  // fallback chapter.
  for (const chapter::File* f : chapter::All(p))
    if (!f->gates.empty()) list_gates[f->name] = GateList(*f);
  RegisterOps();
}

port* port::Of(plat::Platform& p) { return p.modules().Get<port>("port"); }

template <class F>
plat::Action port::Later(F f) const {
  // Looked up when it runs: the hub is made anew at every start.
  return [p = &plat_, f = std::move(f)] {
    // With no hub standing when the timer fires, the action is dropped.
    if (port* hub = Of(*p)) f(*hub);
  };
}

void port::RegisterOps() {
  Bind("isPortable", [this] { return isPortable(); });
  Bind("isTablet", [this] { return isTablet(); });
  Bind("ios_lang", [this] { return ios_lang(); });
  Bind("TapDown", [this](const Value& tmr) { TapDown(TapTime(tmr)); });
  Bind("TapDownTimer", [this](const Value& tmr, const Value& handler) {
    std::function<void()> end;
    // A value that is no handler leaves `end` empty, and the timer then only lifts the cover. The
    // handler is copied, as the argument does not outlive this call.
    if (auto h = plat::HandlerFromValue(handler)) {
      plat::Platform* p = &plat_;
      end = [p, h = *h] { p->modules().Call(h.module, h.op, h.args); };
    }
    TapDownTimer(TapTime(tmr), std::move(end));
  });
  // Only the number 1 raises it.
  Bind("TapDownLocker", [this](const Value& v) { TapDownLocker(v.is_number() && v == 1 ? 1 : 0); });
  Bind("TapDownEnd", &port::TapDownEnd);
  Bind("ShowPopUp", &port::ShowPopUp);
  Bind("ShowPopUpHO", &port::ShowPopUpHO);
  Bind("InventoryPopupInit", &port::InventoryPopupInit);
  // The press of an inventory item that InventoryPopupInit rebound.
  Bind("InventoryTap", [this](const std::string& item) { Tap(item); });
  Bind("GetActivePopup", [this] { return active_popup; });
  Bind("SetActivePopup", &port::SetActivePopup);
  Bind("SetSkipMg", [this](bool on) { skip_mg = on; });
  Bind("GetCurListGates", [this] {
    const std::vector<GateLight>* list = GetCurListGates();
    // Null means no list applies, as opposed to an empty array.
    if (!list) return Value();
    Value out = Value::array();
    for (const GateLight& g : *list) out.push_back(Value::array({g.scene, g.highlight, g.lit}));
    return out;
  });
  Bind("GrmLightOn", &port::GrmLightOn);
  Bind("GrmEventLightOn", &port::GrmEventLightOn);
  Bind("GrmEventLightOff", &port::GrmEventLightOff);
  Bind("VideoResizeInRoom", &port::VideoResizeInRoom);
  Bind("Scale", [this](bool enable, const Value& room) {
    if (room.is_string())
      Scale(enable ? 1 : 0, room.get_ref<const std::string&>());
    else
      Scale(enable ? 1 : 0);
  });
  Bind("LogEvent", [this](std::string_view event, std::string_view status, const Value& win) {
    LogEvent(event, status, win);
  });
}

// --- platform tests --------------------------------------------------------------------------

int port::isTablet() const { return plat_.device().tablet ? 1 : 0; }

std::string port::ios_lang() const {
  const plat::Device& d = plat_.device();
  // Other platforms get "en" without the mobile bridge being asked; on these two a language
  // outside lang_array becomes "en" as well.
  if (d.platform != "ios" && d.platform != "android") return "en";
  const std::string& lang = plat_.mobile().Language();
  return std::find(lang_array.begin(), lang_array.end(), lang) != lang_array.end() ? lang : "en";
}

// --- tap guard ---------------------------------------------------------------------------------

std::optional<double> port::TapTime(const Value& tmr) {
  // Anything but a number yields no time, and the callers then use kTapDefault.
  if (tmr.is_number()) return tmr.get<double>();
  return std::nullopt;
}

void port::TapDown(std::optional<double> seconds) {
  plat::Scene& s = plat_.scene();
  s.SetInput(kCover, true);
  s.TimerStart(kTapTimer, seconds.value_or(kTapDefault), Later([](port& hub) { hub.TapDownEnd(); }));
}

void port::TapDownTimer(std::optional<double> seconds, std::function<void()> func_end) {
  plat::Scene& s = plat_.scene();
  s.SetInput(kCover, true);
  s.TimerStart(kTapTimer, seconds.value_or(kTapDefault), Later([func_end = std::move(func_end)](port& hub) {
                 // The cover is lifted before func_end runs, so func_end may raise it again and it
                 // stays up.
                 hub.TapDownEnd();
                 if (func_end) func_end();
               }));
}

// Starts no timer: a cover raised here stays until another value, or until TapDownEnd runs, which
// a tap timer still pending also brings about.
void port::TapDownLocker(int val) { plat_.scene().SetInput(kCover, val == 1); }

void port::TapDownEnd() { plat_.scene().SetInput(kCover, false); }

// --- tap popups -----------------------------------------------------------------------------------

void port::ShowPopUp() {
  active_popup = true;
  // Shows nothing itself; it marks a popup as active and starts the time after which it is hidden.
  // Hidden-object rooms, known by the "ho" prefix, have a time of their own.
  const bool in_ho = GetCurrentRoom(plat_).starts_with("ho");
  plat_.scene().TimerStart(kPopupTimer, in_ho ? kPopupTimeHo : kPopupTime, Later([](port& hub) { hub.PopupEnd(); }));
}

void port::PopupEnd() {
  active_popup = false;
  HidePopup(plat_);
}

void port::SetActivePopup(bool on) {
  active_popup = on;
  // With the timer stopped, PopupEnd is not called from it, so a popup on screen is not hidden by
  // this. Switching on starts no timer.
  if (!on) plat_.scene().TimerStop(kPopupTimer);
}

void port::ShowPopUpHO(std::string_view name) {
  active_popup = true;
  if (auto* in = plat_.modules().Get<interface>("interface")) in->PopupShow(name);
  plat_.scene().TimerStart(kPopupTimer, kPopupTime, Later([](port& hub) { hub.PopupEnd(); }));
}

void port::InventoryPopupInit(std::string_view name) {
  plat::Input& in = plat_.input();
  for (const std::string& child : plat_.scene().Children(name)) {
    plat::Handler press = in.GetHandler(child, plat::Event::Press);
    // Bound once: a second call would make the tap run itself.
    if (press.module == Name() && press.op == "InventoryTap") continue;
    // Both old handlers are read before they are replaced below, since Tap runs them later from
    // this list.
    inventory_taps_.push_back({child, in.GetHandler(child, plat::Event::Enter), std::move(press)});
    ClearHover(child);
    in.SetHandler(child, plat::Event::Press, plat::Handler{Name(), "InventoryTap", Value::array({child}), false});
  }
}

void port::Tap(std::string_view item) {
  auto it = std::find_if(inventory_taps_.begin(), inventory_taps_.end(),
                         [item](const InventoryTap& t) { return t.item == item; });
  // An item that InventoryPopupInit never rebound is ignored.
  if (it == inventory_taps_.end()) return;
  // Copies: the handlers run may change the list.
  const InventoryTap tap = *it;
  // The order matters: the old hover handler runs first, as a finger has no hover to trigger it,
  // then the popup's time starts, and the item's own press comes last.
  if (!tap.enter.empty()) RunHandler(tap.enter, tap.item);
  ShowPopUp();
  if (!tap.press.empty()) RunHandler(tap.press, tap.item);
}

void port::RunHandler(const plat::Handler& h, const std::string& sender) {
  Value args = Value::array();
  // The sender goes in front of the stored arguments: for sender "itm_key" and ["a", 2] the call
  // gets ["itm_key", "a", 2]. A single value such as 5 is appended as one argument, and null adds
  // nothing.
  if (h.sender) args.push_back(sender);
  if (h.args.is_array()) {
    for (const Value& a : h.args) args.push_back(a);
  } else if (!h.args.is_null()) {
    args.push_back(h.args);
  }
  plat_.modules().Call(h.module, h.op, args);
}

// --- gate lights ------------------------------------------------------------------------------------

std::vector<port::GateLight>* port::GetCurListGates() {
  // The pointer leads into list_gates itself, so a `lit` flag changed through it is still changed
  // at the next call. Null when no progress is chosen or no list is found.
  const Hubs* hubs = HubsOf(plat_);
  if (!hubs || hubs->prg.current.empty()) return nullptr;
  // Read only: asking must not make a progress table.
  const Value& common_record =
      plat::Member(plat::Member(rec::Get(rec::Game(plat_), rec::progress), hubs->prg.current), "common");
  const std::string in_play = rec::Get(common_record, rec::chapter);
  if (auto it = list_gates.find(in_play); it != list_gates.end()) return &it->second;
  // A chapter without gates of its own (none chosen yet, the menu) lights the fallback's.
  const chapter::File* fallback = chapter::Fallback(plat_);
  auto it = fallback ? list_gates.find(fallback->name) : list_gates.end();
  return it == list_gates.end() ? nullptr : &it->second;
}

void port::ClearHover(std::string_view object) {
  plat::Input& in = plat_.input();
  in.ClearHandler(object, plat::Event::Enter);
  in.ClearHandler(object, plat::Event::Leave);
}

void port::Pulse(const std::string& highlight) {
  // With d = 2 the highlight rises from 0 to full at time 1, stays there until 2, fades to 0 by 3
  // and rests dark until 3.6.
  const double d = 1.5 + plat_.random().Fraction();
  // Each gate draws its own d, so the gates of a room do not blink in step.
  std::vector<plat::Key> keys = {
      {0, 0, {0}}, {d / 2, 0, {1}}, {d, 0, {1}}, {1.5 * d, 0, {0}}, {1.8 * d, 0, {0}},
  };
  plat_.anim().Start(highlight, plat::Channel::Alpha, std::move(keys), nullptr, true);
}

void port::GrmLightOn(std::string_view room) {
  std::vector<GateLight>* list = GetCurListGates();
  if (!list) return;
  // A room this build leaves out has no gates to light; the switch logs that it is missing.
  if (!plat_.modules().IsLoaded(room)) return;
  plat::Scene& s = plat_.scene();
  for (const GateLight& g : *list) {
    if (g.scene != room) continue;
    // Unlit highlights are not switched off here; they stay as the scene has them.
    if (g.lit == 1) {
      ClearHover(g.highlight);
      s.SetActive(g.highlight, true);
      s.SetVisible(g.highlight, true);
      Pulse(g.highlight);
    }
    // Done for every gate of the room, lit or not.
    ClearHover(g.Gate());
  }
}

void port::GrmEventLightOn(std::string_view gate) {
  std::vector<GateLight>* list = GetCurListGates();
  if (!list) return;
  for (GateLight& g : *list) {
    // `gate` is compared with the highlight's name, so callers pass the full "grm_..._focus" form.
    if (g.highlight != gate) continue;
    ClearHover(g.highlight);
    // Ends an alpha animation already running before Pulse starts a new one on the same channel.
    plat_.anim().Stop(g.highlight, plat::Channel::Alpha);
    g.lit = 1;
    Pulse(g.highlight);
  }
}

void port::GrmEventLightOff(std::string_view gate) {
  std::vector<GateLight>* list = GetCurListGates();
  if (!list) return;
  for (GateLight& g : *list) {
    if (g.highlight != gate) continue;
    g.lit = 0;
    ClearHover(g.highlight);
    // The pulse has to stop first, or it would work against the fade to 0 on the same channel.
    plat_.anim().Stop(g.highlight, plat::Channel::Alpha);
    plat_.anim().To(g.highlight, plat::Channel::Alpha, {0}, 0.1, 0);
  }
}

// --- videos, zoom, analytics ----------------------------------------------------------------------------

void port::VideoResizeInRoom(std::string_view room_object) {
  // Drops a three-character prefix: "rm_hall" looks for the row "hall". A name of three characters
  // or fewer becomes empty.
  const std::string_view short_name = room_object.size() > 3 ? room_object.substr(3) : std::string_view{};
  auto row = std::find_if(list_video_resize.begin(), list_video_resize.end(),
                          [short_name](const VideoResize& r) { return r.room == short_name; });
  if (row == list_video_resize.end()) return;
  plat::Scene& s = plat_.scene();
  for (const auto& [video, expected] : row->videos) {
    if (!s.Exists(video)) continue;
    // An enlarged video reads 2 and is left alone.
    if (NumberText(s.Get(video, plat::Prop::ScaleX)).substr(0, 3) != expected.substr(0, 3)) continue;
    s.SetScale(video, s.Get(video, plat::Prop::ScaleX) * 2, s.Get(video, plat::Prop::ScaleY) * 2);
    // Halved because the scale was doubled, so offset times scale is unchanged: 40 at scale 1
    // becomes 20 at scale 2.
    if (const double ox = s.Get(video, plat::Prop::OffsetX); ox != 0) s.Set(video, plat::Prop::OffsetX, ox / 2);
    if (const double oy = s.Get(video, plat::Prop::OffsetY); oy != 0) s.Set(video, plat::Prop::OffsetY, oy / 2);
  }
}

void port::Scale(int enable, std::optional<std::string_view> room_object) {
  std::string room;
  if (room_object) {
    room = *room_object;
  } else if (auto* shell = plat_.modules().Get<common>("common"); shell && shell->GetCurrentRoom()) {
    room = *shell->GetCurrentRoom();
  }
  // Enabling has an effect only in a hidden-object room. For any other room, or when no room is
  // known, both settings are switched off even with `enable` 1.
  const bool zoom = enable == 1 && room.starts_with("ho");
  plat_.touch().SetPinchZoom(zoom);
  plat_.touch().SetMultiTouch(zoom);
}

void port::LogEvent(std::string_view event_name, std::string_view status, const Value& win) {
  std::string key(event_name);
  // Event "win_attic", status "open" and no win value give "win_atticopenclose". Each such key is
  // reported once in the life of this object.
  key.append(status).append(WinText(win));
  if (std::find(logevent_array.begin(), logevent_array.end(), key) != logevent_array.end()) return;
  logevent_array.push_back(std::move(key));

  // Drops the first four characters, so "win_attic" becomes "attic"; the matching prefix is put
  // back below.
  const std::string name(event_name.size() > 4 ? event_name.substr(4) : std::string_view{});
  const std::string room = GetCurrentRoom(plat_);
  const std::string_view kind = std::string_view(room).substr(0, 2);
  plat::Mobile& bridge = plat_.mobile();
  // The current room decides the kind of report, not the event's name, and "rm" rooms are reported
  // as minigames.
  if (kind == "mg" || kind == "rm") {
    if (status == "open") {
      bridge.Analytics(5, "mg_" + name);
    } else if (IsWin(win)) {
      // The skip mark is used up by the win it belongs to, so the next win is reported as a normal
      // one. A report that is neither an opening nor a win sends nothing.
      if (skip_mg) {
        bridge.Analytics(7, "mg_" + name);
        skip_mg = false;
      } else {
        bridge.Analytics(6, "mg_" + name);
      }
    }
  } else if (kind == "ho") {
    // Here the status alone decides; the win value plays a part only in the key.
    bridge.Analytics(status == "open" ? 12 : 13, "ho_" + name);
  }
}

}  // namespace game
