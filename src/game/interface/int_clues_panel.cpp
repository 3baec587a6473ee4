/*
 * Builds a numbered line for each clue handed out, stacks the lines by measured text height and
 * slides the sheet in and out. New and solved clues take one path: ShowFaded makes their objects
 * transparent, brings the panel up through ShowAnim if it is out, and fades them in once it has
 * arrived. `shown` flips as a slide starts and `moving` clears as it ends, so the two together
 * tell resting from sliding in either direction. A display timer leads back to HideAnim. A clue's
 * line must have been built by AddCluesToPanel before it can be faded in or crossed.
 */
#include "game/interface/int_clues_panel.h"

#include <cmath>
#include <string>
#include <utility>

#include "game/interface/skin_anim.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "platform/anim.h"
#include "platform/platform.h"

namespace game {

using plat::Value;

namespace {

// The colour parts as shares of 1, given to SetColor in this order: 61/255, 30/255 and 11/255.
constexpr double kInk[3] = {0.239216, 0.117647, 0.0431373};
constexpr double kLineFade = 0.5;
constexpr double kTextFade = 0.3;
constexpr double kActivateFade = 0.5;

// A value that is not an array gives an empty list, so a null argument counts as "no clues" and
// the loops over the result do nothing.
std::vector<int> Numbers(const Value& list) {
  std::vector<int> out;
  if (list.is_array())
    for (const Value& v : list) out.push_back(plat::ToInt(v));
  return out;
}

}  // namespace

std::string int_clues_panel::Line(int c) { return "obj_int_clues_panel_text_" + std::to_string(c); }
// Extends the text's name, not the line's: clue 3 gives "txt_int_clues_panel_text_3_num".
std::string int_clues_panel::Number(int c) { return Text(c) + "_num"; }
std::string int_clues_panel::Text(int c) { return "txt_int_clues_panel_text_" + std::to_string(c); }
std::string int_clues_panel::Icon(int c) { return "spr_int_clues_panel_crossed_" + std::to_string(c); }

int_clues_panel::int_clues_panel(plat::Platform& p) : WidgetCore(p) {
  Bind("SetCluesPanelActive", &int_clues_panel::SetCluesPanelActive);
  // End actions come as bindings, clue lists as lists of numbers.
  Bind("ActivateAnim", [this](const Value& end) { ActivateAnim(Binding(end)); });
  Bind("AddCluesToPanel", [this](const Value& clues) { AddCluesToPanel(clues); });
  Bind("ShowNewClues", [this](const Value& clues, const Value& end) { ShowNewClues(Numbers(clues), Binding(end)); });
  Bind("SetCrossedClues", [this](const Value& clues) { SetCrossedClues(clues); });
  Bind("CrossClues", [this](const Value& clues, const Value& end) { CrossClues(Numbers(clues), Binding(end)); });
  Bind("ShowAnim", [this](const Value& after_anim, const Value& after_hide) {
    ShowAnim(Binding(after_anim), Binding(after_hide));
  });
  Bind("HideAnim", [this](const Value& end) { HideAnim(Binding(end)); });
  Bind("Destroy", &int_clues_panel::Destroy);
  // These three read the fields at the moment of the call, so a caller by name gets the present
  // state.
  Bind("clues_pull", [this] { return Value(clues_pull); });
  Bind("shown", [this] { return Value(shown); });
  Bind("moving", [this] { return Value(moving); });
}

// Null becomes an empty function, which the `if (func)` tests below then skip. Otherwise the value
// is copied into the closure, because it runs at the end of a slide or fade, after the caller's
// argument may be gone.
std::function<void()> int_clues_panel::Binding(const Value& binding) {
  if (binding.is_null()) return nullptr;
  return [this, binding] { RunBinding(binding); };
}

void int_clues_panel::Init(int /*pos_z*/) {
  SLIDE_TIME = 0.6;
  DISPLAY_TIME = 3;
  IN_Y = 558;
  OUT_Y = 1015;
  HEAD_Y = -233;
  LINE_X = -276;
  LINE_GAP = 12;
  TEXT_X = 22;
  ICON_GAP = 25;
  // Only the flags are reset, the sheet itself is not moved: the scene must start with it in its
  // out position.
  shown = false;
  moving = false;
  clues_pull.clear();
  const auto* m = interface::Of(plat_);
  plat_.scene().Attach(Root(), m ? std::string_view(m->originhub) : plat::LayerName(plat::Layer::InterfaceInternal));
}

void int_clues_panel::SetCluesPanelActive() {
  plat::Scene& s = plat_.scene();
  s.Set(kButton, plat::Prop::Alpha, 1);
  s.SetInput(kButton, true);
}

// Input is switched on by the end action, not at the start, so this call does not make the button
// pressable while it is still fading in.
void int_clues_panel::ActivateAnim(std::function<void()> func_after_anim) {
  plat_.anim().Start(kButton, plat::Channel::Alpha, {{0, 0, {0.0}}, {kActivateFade, 0, {1.0}}},
                     [this, func = std::move(func_after_anim)] {
                       SetCluesPanelActive();
                       if (func) func();
                     });
}

void int_clues_panel::AddCluesToPanel(const Value& clues) {
  plat::Scene& s = plat_.scene();
  int place = 0;
  for (const int c : Numbers(clues)) {
    ++place;
    const std::string line = Line(c);
    // A line already built keeps its state: a solved clue stays solved.
    if (s.Exists(line)) {
      // Only the number is renewed, as the clue's place may have changed: in the list [4, 7] clue
      // 7 shows "2", in [7] it shows "1".
      s.SetText(Number(c), std::to_string(place));
      continue;
    }
    // A line that cannot be made is left out with all its parts, which would hang on it. `place`
    // has already moved on, so the clues after it keep their own list numbers.
    if (!s.Create(line, plat::Kind::Object, kLines)) continue;
    s.Set(line, plat::Prop::X, LINE_X);
    s.SetInput(line, false);
    // Both start at their origin: the text follows the number, the icon the text.
    auto ink = [&](const std::string& text, double size, double limit, double outline) {
      s.Create(text, plat::Kind::Text, line);
      s.SetFont(text, kFont, size);
      s.Set(text, plat::Prop::WidthLimit, limit);
      s.Set(text, plat::Prop::Align, static_cast<double>(plat::TextAlign::Left));
      s.Set(text, plat::Prop::Outline, outline);
      s.SetColor(text, kInk[0], kInk[1], kInk[2]);
      s.SetInput(text, false);
    };
    const std::string number = Number(c);
    ink(number, 20, 20, 1);
    s.SetText(number, std::to_string(place));
    const std::string text = Text(c);
    ink(text, 18, 110, 0);
    s.SetPos(text, TEXT_X, 0);
    s.SetText(text, "str_int_clues_panel_text_" + std::to_string(c));
    // The icon below is made as a child of this text and shows with it, so solving a clue needs to
    // change the alpha of the text alone.
    s.Set(text, plat::Prop::Alpha, 0);
    const std::string icon = Icon(c);
    s.Create(icon, plat::Kind::Sprite, text);
    s.SetResource(icon, "assets/interface/resources/clues_panel/icon_" + std::to_string(c));
    s.SetInput(icon, false);
  }
  Layout();
}

// The drawn size of a clue text counts while it is still transparent.
void int_clues_panel::Layout() {
  plat::Scene& s = plat_.scene();
  rec::MendList(plat_, plat_.profile_global(), rec::clues, 1, rec::kClues);
  const Value& clues = rec::Raw(plat_.profile_global(), rec::clues);
  // A record that is not an array counts as empty and moves nothing. Only the length matters here:
  // the loop takes clues 1 to count, not the numbers stored in the list.
  const std::size_t count = clues.is_array() ? clues.size() : 0;
  double b = HEAD_Y + std::floor(s.DrawnSize(kHead).y / 2);
  for (std::size_t i = 1; i <= count; ++i) {
    const int c = static_cast<int>(i);
    const plat::Point text = s.DrawnSize(Text(c));
    s.Set(Line(c), plat::Prop::Y, b + LINE_GAP);
    b += text.y + LINE_GAP;
    s.Set(Icon(c), plat::Prop::X, text.x + ICON_GAP);
  }
}

void int_clues_panel::ShowNewClues(const std::vector<int>& new_clues, std::function<void()> func) {
  std::vector<std::string> lines;
  for (const int c : new_clues) lines.push_back(Line(c));
  ShowFaded(std::move(lines), kLineFade, std::move(func));
}

void int_clues_panel::CrossClues(const std::vector<int>& new_clues, std::function<void()> func) {
  std::vector<std::string> texts;
  for (const int c : new_clues) texts.push_back(Text(c));
  ShowFaded(std::move(texts), kTextFade, std::move(func));
}

void int_clues_panel::ShowFaded(std::vector<std::string> objects, double fade, std::function<void()> func) {
  if (objects.empty()) {
    if (func) func();
    return;
  }
  plat::Scene& s = plat_.scene();
  // Cleared before the slide, or the objects would ride in fully visible and then blink out when
  // the fade begins.
  for (const std::string& o : objects) s.Set(o, plat::Prop::Alpha, 0);
  // Holds its own copy of the names, since it may run at the end of the slide, when this call has
  // long returned.
  auto fade_in = [this, objects, fade] {
    for (const std::string& o : objects) plat_.anim().Start(o, plat::Channel::Alpha, {{0, 0, {0.0}}, {fade, 0, {1.0}}});
  };
  // `shown` is already true while the panel slides in, so a call at that time fades at once. While
  // it slides out `shown` is false, and ShowAnim turns it back.
  if (!shown) {
    ShowAnim(fade_in, std::move(func));
    return;
  }
  fade_in();
  s.TimerStart(kTimer, DISPLAY_TIME, [this, func = std::move(func)] { HideAnim(func); });
}

void int_clues_panel::SetCrossedClues(const Value& clues) {
  for (const int c : Numbers(clues)) plat_.scene().Set(Text(c), plat::Prop::Alpha, 1);
}

void int_clues_panel::ShowAnim(std::function<void()> func_after_anim, std::function<void()> func_after_hide) {
  // On a shown panel this acts as the closing half of a toggle and neither function is called.
  // That is why ShowFaded tests `shown` itself before it comes here.
  if (shown) {
    if (!moving) HideAnim();
    return;
  }
  skin_anim::PlayAudio(plat_, kSound);
  shown = true;
  moving = true;
  plat::Scene& s = plat_.scene();
  // The end of HideAnim leaves the sheet transparent, so it has to be made opaque again before it
  // slides in.
  s.Set(kSheet, plat::Prop::Alpha, 1);
  // The time counts from the start of the slide: of 3 s, 0.6 s go to sliding in and 2.4 s are left
  // at rest.
  s.TimerStart(kTimer, DISPLAY_TIME, [this, func = std::move(func_after_hide)] { HideAnim(func); });
  skin_anim::SlideTo(plat_, kSheet, skin_anim::Axis::Y, IN_Y, SLIDE_TIME, 2,
                     [this, func = std::move(func_after_anim)] {
                       moving = false;
                       if (func) func();
                     });
}

void int_clues_panel::HideAnim(std::function<void()> func_after_hide) {
  if (!shown) return;
  // Cleared before the slide, so that a ShowAnim on the way out is taken as a new show.
  shown = false;
  moving = true;
  skin_anim::SlideTo(plat_, kSheet, skin_anim::Axis::Y, OUT_Y, SLIDE_TIME, 2,
                     [this, func = std::move(func_after_hide)] {
                       moving = false;
                       // Done at the end of the slide, so the sheet stays visible all the way
                       // down.
                       plat_.scene().Set(kSheet, plat::Prop::Alpha, 0);
                       if (func) func();
                     });
}

}  // namespace game
