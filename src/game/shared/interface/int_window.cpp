/*
 * Keeps the open windows in stack_, bottom first, and animates each change to it. Show and Hide
 * change the stack at once and start the animations; EndOf records what each one is about, and
 * EventAnimEnd later gives input back or detaches the window. Because the stack may change while
 * an animation runs, EventAnimEnd checks it again before acting. GetIntShown closes the top window
 * first and turns to the overlays of a game scene only when the stack is empty.
 */
#include "game/shared/interface/int_window.h"

#include <algorithm>
#include <utility>

#include "game/module_base.h"
#include "game/shared/above.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_complex_inv.h"
#include "game/shared/interface/interface.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/scene_data.h"

namespace game {

using plat::Value;

namespace {

// The manager's HideInt looks up a module by this entry, so it has to equal the name the window
// module is loaded under.
constexpr std::string_view kListName = "int_window";


// An array needs both entries to count, while an object may lack either one: {x: 100} with the
// default (512, 384) gives (100, 384). Anything else gives the default.
plat::Point PointFrom(const Value& v, plat::Point def) {
  if (v.is_array() && v.size() >= 2) return {plat::Num(v[0]), plat::Num(v[1])};
  if (v.is_object()) return {plat::Num(plat::Member(v, "x"), def.x), plat::Num(plat::Member(v, "y"), def.y)};
  return def;
}

// A module of the window's owner is started like any module of its kind.
void StartModule(plat::Module& m) {
  // The typed kinds are started through their own Init; any other module is started only if it
  // defines that operation.
  if (auto* skin = dynamic_cast<WidgetImpl*>(&m))
    skin->Init();
  else if (auto* room = dynamic_cast<RoomModule*>(&m))
    room->Init();
  else
    m.CallIfDefined("Init");
}

}  // namespace

int_window::int_window(plat::Platform& p) : WidgetCore(p) {
  Bind("Show", [this](const Value& params) { Show(ParamsFromValue(params)); });
  Bind("Hide", [this](const Value& params) {
    // Null closes the topmost window. Otherwise the name comes from the record's window_name, or
    // the parameter is itself the name.
    if (params.is_null())
      Hide();
    else
      Hide(plat::Str(params.is_object() ? plat::Member(params, "window_name") : params));
  });
  Bind("GetIntShown", [this] { return Value(GetIntShown()); });
}

void int_window::Init(int pos_z) {
  stack_.clear();
  pos_beg_.clear();
  event_anim_end.clear();
  // These fields are public and can be changed from outside, so each Init puts them back to their
  // defaults.
  ANIM_TIME = 0.3;
  BLACKBACK_ALPHA = 0.75;
  SHADE = 0.5;
  plat::Scene& s = plat_.scene();
  if (!s.Exists(kHub)) s.Create(kHub, plat::Kind::Object);
  // Above the backdrop.
  s.Set(kHub, plat::Prop::Z, 1);
  s.Attach(kHub, Root());
  AttachRoot(pos_z);
}

int_window::ShowParams int_window::ParamsFromValue(const Value& v) const {
  ShowParams p;
  p.window_name = plat::Str(plat::Member(v, "window_name"));
  p.window_pos_beg = PointFrom(plat::Member(v, "window_pos_beg"), p.window_pos_beg);
  p.window_pos_end = PointFrom(plat::Member(v, "window_pos_end"), p.window_pos_end);
  p.window_module_path = plat::Str(plat::Member(v, "window_module_path"));
  p.window_module_name = plat::Str(plat::Member(v, "window_module_name"));
  const Value& func = plat::Member(v, "func");
  if (!func.is_null()) {
    if (auto h = plat::HandlerFromValue(func)) {
      plat::Platform* pl = &plat_;
      // Holds the platform and a copy of the handler, not this window. The target module is looked
      // up by name only when the function runs.
      p.func = [pl, h = *h] {
        Value args = Value::array();
        if (h.args.is_array()) args = h.args;
        pl->modules().Call(h.module, h.op, args);
      };
    }
  }
  return p;
}

bool int_window::IsOpen(std::string_view window_name) const {
  return std::find(stack_.begin(), stack_.end(), window_name) != stack_.end();
}

void int_window::SetInput(std::string_view window, bool on) { plat_.scene().SetInput(window, on); }

plat::Action int_window::EndOf(std::string key, Value param) {
  // The record goes in before the animation starts, and a second use of the same key replaces the
  // first. The returned action finds the window module by name again, so it does nothing if that
  // module has been unloaded meanwhile.
  event_anim_end[key] = std::move(param);
  plat::Platform* p = &plat_;
  return [p, name = Name(), key = std::move(key)] {
    if (auto* w = p->modules().Get<int_window>(name)) w->EventAnimEnd(key);
  };
}

void int_window::Show(const ShowParams& params) {
  if (interface* m = interface::Of(plat_)) m->AddIntToList(kListName);
  plat::Modules& modules = plat_.modules();
  if (!params.window_module_name.empty() && !modules.IsLoaded(params.window_module_name) &&
      modules.IsRegistered(params.window_module_path)) {
    if (plat::Module* owner = plat_.LoadModule(params.window_module_path)) StartModule(*owner);
  }

  const std::string& w = params.window_name;
  // A window that is already open is neither pushed nor animated again; only func below still
  // runs.
  if (!IsOpen(w)) {
    plat::Scene& s = plat_.scene();
    plat::Animator& a = plat_.anim();
    // No input during the flight; the end of the "show_" animation turns it on if the window is
    // still topmost.
    SetInput(w, false);
    s.Attach(w, kHub);
    stack_.push_back(w);
    // The window is already pushed, so a size of 1 means it is the first and the backdrop has to
    // come up with it.
    if (stack_.size() == 1) {
      s.SetActive(kBackdrop, true);
      s.SetVisible(kBackdrop, true);
      s.SetInput(kBackdrop, true);
      s.Set(kBackdrop, plat::Prop::Alpha, 0);
      a.Start(kBackdrop, plat::Channel::Alpha, {{0, 0, {0.0}}, {ANIM_TIME, 0, {BLACKBACK_ALPHA}}},
              EndOf("show_blackback", Value::object()));
    } else {
      // Only the window right below is greyed; those further down were
      // greyed when they were covered.
      const std::string below = stack_[stack_.size() - 2];
      SetInput(below, false);
      a.Start(below, plat::Channel::Color, {{0, 0, {1.0, 1.0, 1.0}}, {ANIM_TIME, 0, {SHADE, SHADE, SHADE}}},
              EndOf("shade_" + below, Value(below)));
    }
    // Kept for Hide, which flies the window back to this point.
    pos_beg_[w] = params.window_pos_beg;
    const plat::Point b = params.window_pos_beg;
    const plat::Point e = params.window_pos_end;
    // As the first frame will draw it, for the opening action that runs now.
    s.SetPos(w, b.x, b.y);
    s.SetScale(w, 0, 0);
    s.Set(w, plat::Prop::Alpha, 0);
    // Only this track carries an end action; scale and alpha last equally long, so one notice
    // covers all three.
    a.Start(w, plat::Channel::Pos, {{0, 0, {b.x, b.y}}, {ANIM_TIME, 0, {e.x, e.y}}}, EndOf("show_" + w, Value(w)));
    a.Start(w, plat::Channel::Scale, {{0, 0, {0.0, 0.0}}, {ANIM_TIME, 0, {1.0, 1.0}}});
    // Invisible for the first half, fading in during the second.
    a.Start(w, plat::Channel::Alpha, {{0, 2, {0.0}}, {ANIM_TIME / 2, 2, {0.0}}, {ANIM_TIME, 2, {1.0}}});
  }
  if (params.func) params.func();
}

void int_window::Hide(std::string_view window_name) {
  // A window that is not open has nothing to close: popping another one
  // would leave that one on screen without input for good.
  auto it = std::find(stack_.begin(), stack_.end(), window_name);
  if (it == stack_.end()) return;
  // Copied before the erase, since the caller's view may point into the very string in stack_ that
  // is removed.
  const std::string w(window_name);
  if (interface* m = interface::Of(plat_)) m->RemoveIntFromList();
  plat::Scene& s = plat_.scene();
  plat::Animator& a = plat_.anim();
  // The flight back starts from the current position, so a window closed while still flying in
  // does not jump to its end point first.
  const plat::Point from = s.GetPos(w);
  auto beg = pos_beg_.find(w);
  const plat::Point to = beg != pos_beg_.end() ? beg->second : plat::Point{512, 384};
  SetInput(w, false);
  // Has to be worked out before the erase, which makes the iterator invalid.
  const bool topmost = std::next(it) == stack_.end();
  stack_.erase(it);
  if (stack_.empty()) {
    a.Start(kBackdrop, plat::Channel::Alpha, {{0, 0, {BLACKBACK_ALPHA}}, {ANIM_TIME, 0, {0.0}}},
            EndOf("hide_blackback", Value::object()));
  } else if (topmost) {
    // Only closing the topmost window uncovers another one. With A, B and C open, closing C
    // brightens B, while closing A leaves C on top and changes no shading.
    const std::string top = stack_.back();
    a.Start(top, plat::Channel::Color, {{0, 0, {SHADE, SHADE, SHADE}}, {ANIM_TIME, 0, {1.0, 1.0, 1.0}}},
            EndOf("bright_" + top, Value(top)));
  }
  a.Start(w, plat::Channel::Pos, {{0, 0, {from.x, from.y}}, {ANIM_TIME, 0, {to.x, to.y}}}, EndOf("hide_" + w, Value(w)));
  a.Start(w, plat::Channel::Scale, {{0, 0, {1.0, 1.0}}, {ANIM_TIME, 0, {0.0, 0.0}}});
  // Gone after half the time, the mirror of Show: with ANIM_TIME 0.3 the alpha reaches 0 at 0.15
  // while the window goes on shrinking.
  a.Start(w, plat::Channel::Alpha, {{0, 1, {1.0}}, {ANIM_TIME / 2, 1, {0.0}}, {ANIM_TIME, 1, {0.0}}});
}

void int_window::Hide() {
  if (!stack_.empty()) Hide(std::string(stack_.back()));
}

void int_window::EventAnimEnd(std::string_view event_id) {
  auto it = event_anim_end.find(event_id);
  // Each record serves once: an event without one, or one that was already handled, is ignored.
  if (it == event_anim_end.end()) return;
  const std::string window = plat::Str(it->second);
  event_anim_end.erase(it);
  plat::Scene& s = plat_.scene();
  const bool topmost = !stack_.empty() && stack_.back() == window;
  // Both backdrop events are tested before the prefixes, as they too begin with "show_" and
  // "hide_" but name no window.
  if (event_id == "show_blackback") return;
  if (event_id == "hide_blackback") {
    // A window opened while the backdrop was fading out still needs it, so it is left on.
    if (!stack_.empty()) return;
    s.SetActive(kBackdrop, false);
    s.SetVisible(kBackdrop, false);
    s.SetInput(kBackdrop, false);
  } else if (event_id.starts_with("show_") || event_id.starts_with("bright_")) {
    // A window covered meanwhile stays without input.
    if (topmost) SetInput(window, true);
  } else if (event_id.starts_with("hide_")) {
    // Unhooked only; it stays in its owner's scene data and can open again.
    if (!IsOpen(window)) s.Detach(window);
  }
}

// --- the back button --------------------------------------------------------------------------

bool int_window::GetIntShown() {
  if (!stack_.empty()) {
    const std::string top = stack_.back();
    // "wnd_dialog_<name>": dialog names hold no "_".
    const auto cut = top.rfind('_');
    // "wnd_dialog_options" gives "options"; a name without "_" is passed on whole.
    const std::string dialog = cut == std::string::npos ? top : top.substr(cut + 1);
    Value closed;
    // The dialog's owner gets the first chance to close it. If the operation can't be called or
    // answers false, the window is closed here.
    if (!plat_.modules().Call("common", "DialogClose", Value::array({dialog}), &closed) || !plat::Flag(closed))
      Hide(top);
    // The stack is looked at afresh after closing; the level pause is lifted only when no window
    // is left.
    if (stack_.empty()) plat_.SetLevelPause(false);
    return true;
  }
  return CloseSceneOverlay();
}

bool int_window::CloseSceneOverlay() {
  const Hubs* hubs = HubsOf(plat_);
  // Without hubs or room names there is no game scene, so the press is reported as unused.
  if (!hubs || hubs->game.room_names.empty()) return false;
  plat::Modules& modules = plat_.modules();
  // The order of these tests is the priority: each press closes or answers at most one overlay,
  // and the first match returns.
  if (auto* holder = modules.Get<int_complex_inv>("int_complex_inv"); holder && holder->IsOnScreen()) {
    holder->Hide();
    return true;
  }
  Value answer;
  if (modules.Call("int_strategy_guide", "isActive", Value::array(), &answer) && plat::Flag(answer)) {
    modules.Call("int_strategy_guide", "Hide");
    return true;
  }
  if (const ShellCore* core = ShellCore::Of(plat_); core && core->MapState() == 1) {
    modules.Call("int_map", "Close");
    return true;
  }
  Value show_hint;
  if (modules.Call("common_impl", "show_hint", Value::array(), &show_hint)) {
    // The progress name the dialog points at, or false.
    const Value& dialog = plat::Member(show_hint, "dialog");
    if (dialog.is_string() || plat::Flag(dialog)) {
      modules.Call("interface_impl", "DialogHintHide");
      return true;
    }
  }
  // The bubble answers as if "yes" were pressed; it is not closed here.
  answer = Value();
  // The answer is emptied first, so that the guide's reply from above cannot be taken for the
  // bubble's.
  return modules.Call("int_tutorial", "GetTutorialActive", Value::array(), &answer) && plat::Flag(answer);
}

}  // namespace game
