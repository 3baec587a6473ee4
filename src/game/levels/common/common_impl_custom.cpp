// Standard cursors, dialog button hover, the custom game mode and scene effects.
#include <algorithm>
#include <cmath>

#include "game/interface/skin_anim.h"
#include "game/shared/interface/int_button_hint.h"
#include "game/shared/interface/int_button_skip.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "platform/particles.h"
#include "platform/platform.h"
#include "platform/touch.h"

namespace game {

namespace {

using plat::Value;

// Shared by the ordinary dialog buttons and the credits button.
constexpr std::string_view kClickSound = "assets/levels/common/audio/aud_menu_clk";

// The effect resource for a switch value 0 and 1.
constexpr std::array<std::string_view, 2> kFx = {"assets/levels/common/fx/empty",
                                                 "assets/levels/common/fx/sparkle_effect"};
constexpr std::array<std::string_view, 2> kFxHo = {"assets/levels/common/fx/empty",
                                                   "assets/levels/common/fx/ho_effect"};

constexpr double kSliderMin = 15;   // seconds at the slider's start
// The far end is therefore 15 + 75 = 90 seconds.
constexpr double kSliderSpan = 75;  // seconds from start to end

// Joins up to four parts with a single reservation; parts left out are empty and add nothing.
std::string Cat(std::string_view a, std::string_view b, std::string_view c = {}, std::string_view d = {}) {
  std::string s;
  s.reserve(a.size() + b.size() + c.size() + d.size());
  s.append(a).append(b).append(c).append(d);
  return s;
}

// For "fx" this is "spr_dialog_custom_fx_check_light".
std::string CheckLight(std::string_view name) { return Cat("spr_dialog_custom_", name, "_check_light"); }
std::string SliderRow(std::string_view s) { return Cat("dialog_custom_", s); }
// The object that is dragged. The knob sprite below is separate, and the two must share one x
// whenever no drag is running.
std::string SliderDrag(std::string_view s) { return Cat("dialog_custom_", s, "_scroll_slider"); }
std::string SliderKnob(std::string_view s) { return Cat("spr_dialog_custom_", s, "_scroll_slider"); }

// Guards the slider operations, whose names come in from outside: an unknown name would otherwise
// become a new key in the profile record.
bool IsSlider(std::string_view s) { return s == "hint_rechange" || s == "skip_time"; }

// The prefix must match whole, and a name for which GetObjectPrefix gives nothing does not match.
bool HasPrefix(std::string_view name, std::initializer_list<std::string_view> prefixes) {
  const auto prefix = CmnHub::GetObjectPrefix(name);
  return prefix && std::find(prefixes.begin(), prefixes.end(), *prefix) != prefixes.end();
}

// Depth first, children in order: every object below `root` whose prefix is one of `prefixes`.
void CollectBelow(const plat::Scene& s, std::string_view root, std::initializer_list<std::string_view> prefixes,
                  std::vector<std::string>& out) {
  // The list belongs to this loop alone, so matching names can be moved out of it.
  for (std::string& name : s.FindDescendants(root, ""))
    if (HasPrefix(name, prefixes)) out.push_back(std::move(name));
}

// Particle objects take an effect through the particle system, other objects as their resource, so
// callers can mix both kinds in one list.
void SetEffect(plat::Platform& p, std::string_view name, std::string_view effect) {
  if (p.particles().IsParticles(name))
    p.particles().SetEffect(name, effect);
  else
    p.scene().SetResource(name, effect);
}

// The chapter's item-giving dialogs (`dlg_witems_names` of `game`, from its
// chapter file).
const std::vector<std::string>& DialogsWithItems(const GameHub& g) { return g.dlg_witems_names; }

}  // namespace

// InstallDialogHooks calls "DialogCustomOpen", "DialogHelpOpen", "DialogGameModeAbout" and
// "DialogCommonThxPlaying" by these strings, so the names must stay equal in both places.
void common_impl::RegisterCustomOps() {
  // The view's words for the hint and skip lines: what the mode has.
  Bind("ViewMode", [this] { return Value{{"hint", ModeHas("use_hint")}, {"skip", ModeHas("use_skip")}}; });
  Bind("DialogButtonMouseDown", [this](std::string_view dialog, std::string_view button, const Value& param) {
    DialogButtonMouseDown(dialog, button, param);
  });
  Bind("DialogButtonCreditsMouseDown", &common_impl::DialogButtonCreditsMouseDown);
  Bind("DialogButtonMouseEnter", [this](std::string_view dialog, std::string_view side) {
    DialogButtonMouseEnter(dialog, side);
  });
  Bind("DialogButtonMouseLeave", [this](std::string_view dialog, std::string_view side) {
    DialogButtonMouseLeave(dialog, side);
  });
  Bind("DialogCheckMouseEnter", &common_impl::DialogCheckMouseEnter);
  Bind("DialogCheckMouseLeave", &common_impl::DialogCheckMouseLeave);

  Bind("DialogCustomOpen", &common_impl::DialogCustomOpen);
  Bind("DialogCustomCheckDown", &common_impl::DialogCustomCheckDown);
  Bind("DialogCustomClose", &common_impl::DialogCustomClose);
  Bind("DialogGameModeAbout", &common_impl::DialogGameModeAbout);
  Bind("DialogCustomScrollDown", &common_impl::DialogCustomScrollDown);
  Bind("DialogCustomScrollDrag", &common_impl::DialogCustomScrollDrag);
  Bind("DialogCustomScrollDrop", &common_impl::DialogCustomScrollDrop);
  Bind("DialogCustomScrollMouseEnter", &common_impl::DialogCustomScrollMouseEnter);
  Bind("DialogCustomScrollMouseLeave", &common_impl::DialogCustomScrollMouseLeave);
  Bind("DialogCustomUpdate", &common_impl::DialogCustomUpdate);
  Bind("DialogOptionsScrollMouseEnter", &common_impl::DialogOptionsScrollMouseEnter);
  Bind("DialogOptionsScrollMouseLeave", &common_impl::DialogOptionsScrollMouseLeave);
  Bind("DialogOptionsScrollDown", &common_impl::DialogOptionsScrollDown);
  Bind("DialogHelpOpen", &common_impl::DialogHelpOpen);
  Bind("DialogCommonThxPlaying", &common_impl::DialogCommonThxPlaying);
}

// --- the shell's dialog map -------------------------------------------------------------------

void common_impl::InstallDialogHooks() {
  // Without the shell there is no map to fill, and none of the hooks is installed.
  auto* shell = plat_.modules().Get<common>("common");
  if (!shell) return;
  DialogMap& d = shell->dialog;
  // By name, not through `this`: the shell's map must not outlive a core it points at.
  plat::Platform* p = &plat_;
  // The name is kept as a bare pointer inside the stored callback, so pass string literals only; a
  // temporary string's characters would be gone by the time it runs.
  auto core_op = [p](const char* op) { return [p, op] { p->modules().Call("common_impl", op); }; };
  d.message.handlers["ThxPlaying"] = core_op("DialogCommonThxPlaying");
  // Fits an operation without arguments to the map's Open, which passes a parameter that is
  // ignored here.
  auto open = [core_op](const char* op) {
    return [call = core_op(op)](const std::string&) { call(); };
  };
  // The game-mode dialog says what each mode does: its charge times as they are now.
  if (DialogRecord* gamemode = d.Find("gamemode"); gamemode && gamemode->Open)
    gamemode->Open = [shell_open = gamemode->Open, about = core_op("DialogGameModeAbout")](const std::string& param) {
      // The shell's own opening runs first and the texts are written after it. The earlier Open
      // was copied into the capture, so replacing the field does not make it call itself.
      shell_open(param);
      about();
    };
  d.Set("custom", {open("DialogCustomOpen"), nullptr, nullptr});
  d.Set("help", {open("DialogHelpOpen"), nullptr, nullptr});
  d.options.slider_width = 210;
}

void common_impl::DialogCommonThxPlaying() {
  auto* shell = plat_.modules().Get<common>("common");
  if (!shell) return;
  // The message is closed before the level switch is asked for.
  shell->dialog.message.Close();
  shell->LevelSwitch("menu", "game");
}

// --- click sound, hover, credits ---------------------------------------------------------------

void common_impl::DialogButtonMouseDown(std::string_view /*dialog_name*/, std::string_view /*dialog_button*/,
                                        const plat::Value& /*param*/) {
  // The arguments are ignored: whichever dialog and button is named, the sound is the same.
  skin_anim::PlayAudio(plat_, kClickSound);
}

void common_impl::DialogButtonCreditsMouseDown() {
  auto* shell = plat_.modules().Get<common>("common");
  if (!shell) return;
  skin_anim::PlayAudio(plat_, kClickSound);
  // Read before GotoRoom changes the room; it is both the room to come back to and the test for
  // how the options are closed.
  const std::string on_screen = GetCurrentRoom(plat_);
  shell->SetPreviousRoom(on_screen);
  // In the menu the options window is hidden through the shell; in other rooms the options dialog
  // closes itself by its "right" button.
  if (on_screen == "rm_menu")
    shell->DialogWindowHide("options");
  else
    shell->dialog.options.Close("right");
  // Not recorded: leaving the credits returns to the room the player came from.
  shell->GotoRoom("rm_credits", 0, true);
}

// The dialog hover operations only build a glow name and pass through here or HoverLeave, so the
// core's animtime sets the pace for all of them.
void common_impl::HoverEnter(std::string_view glow) {
  skin_anim::HoverEnter(plat_, glow, skin_anim::HoverFade{.time = animtime});
}

void common_impl::HoverLeave(std::string_view glow) {
  skin_anim::HoverLeave(plat_, glow, skin_anim::HoverFade{.time = animtime});
}

// Cat takes four parts, hence the inner call: "gamemode" and "left" give
// "spr_dialog_gamemode_button_left_focus".
void common_impl::DialogButtonMouseEnter(std::string_view dialog_name, std::string_view but_side) {
  HoverEnter(Cat("spr_dialog_", dialog_name, "_button_", Cat(but_side, "_focus")));
}

void common_impl::DialogButtonMouseLeave(std::string_view dialog_name, std::string_view but_side) {
  HoverLeave(Cat("spr_dialog_", dialog_name, "_button_", Cat(but_side, "_focus")));
}

// The sender name carries the dialog's part as well: the check "custom_fx" lights
// "spr_dialog_custom_fx_check_focus".
void common_impl::DialogCheckMouseEnter(std::string_view sender_name) {
  HoverEnter(Cat("spr_dialog_", sender_name, "_check_focus"));
}

void common_impl::DialogCheckMouseLeave(std::string_view sender_name) {
  HoverLeave(Cat("spr_dialog_", sender_name, "_check_focus"));
}

// Built on the knob's name, so the glow of "skip_time" is
// "spr_dialog_custom_skip_time_scroll_slider_focus".
void common_impl::DialogCustomScrollMouseEnter(std::string_view scroll_name) {
  HoverEnter(Cat(SliderKnob(scroll_name), "_focus"));
}

void common_impl::DialogCustomScrollMouseLeave(std::string_view scroll_name) {
  HoverLeave(Cat(SliderKnob(scroll_name), "_focus"));
}

void common_impl::DialogOptionsScrollMouseEnter(std::string_view scroll_name) {
  HoverEnter(Cat("spr_dialog_options_", scroll_name, "_scroll_slider_focus"));
}

void common_impl::DialogOptionsScrollMouseLeave(std::string_view scroll_name) {
  HoverLeave(Cat("spr_dialog_options_", scroll_name, "_scroll_slider_focus"));
}

// The options sliders belong to the shell; without it the press is ignored.
void common_impl::DialogOptionsScrollDown(std::string_view snd_type) {
  if (auto* shell = plat_.modules().Get<common>("common")) shell->dialog.options.ScrollDown(snd_type);
}

// --- the custom game-mode dialog ---------------------------------------------------------------

double common_impl::CustomSliderPos(double seconds) {
  // Scaled before the division, so that every whole second maps back to itself.
  return (seconds - kSliderMin) * dialog_custom_slider_width / kSliderSpan;
}

// The inverse of CustomSliderPos, rounded down to a whole second. x = 0 gives 15, the full width
// gives 90, and the middle gives 15 + floor(37.5) = 52. x must already lie between 0 and the
// width; nothing is clamped here.
int common_impl::CustomSliderSeconds(double x) {
  // The guard keeps a knob standing exactly on a whole second from reading as the one below.
  return static_cast<int>(kSliderMin + std::floor(x * kSliderSpan / dialog_custom_slider_width + 1e-9));
}

// Returns the live record inside the profile, so writing through the reference changes the
// profile. Even a caller that only reads may cause defaults to be filled in.
plat::Value& common_impl::CustomRecord() {
  Value& r = rec::Obj(plat_.profile_global(), rec::custom_gamemode);
  // A profile from before a setting existed reads that setting at its default.
  const Value defaults = CustomDefaults();
  // Only missing or null keys are filled; a stored 0 is a real choice and stays.
  for (const auto& [key, value] : defaults.items())
    if (!r.contains(key) || r[key].is_null()) r[key] = value;
  return r;
}

// Modes 0 and 1 have every aid, mode 2 has none, and mode 3 follows its switch. Without a shell
// the mode counts as 0, so the answer is yes. The custom record is touched only in mode 3.
bool common_impl::ModeHas(std::string_view use_key) {
  const auto* shell = plat_.modules().Get<common>("common");
  const int mode = shell ? shell->GetGameMode() : 0;
  return mode == 0 || mode == 1 || (mode == 3 && plat::Flag(plat::Member(CustomRecord(), use_key)));
}

void common_impl::DialogCustomRowsRefresh() {
  plat::Scene& s = plat_.scene();
  Value& r = CustomRecord();
  // Ties each time slider to the switch that makes it matter.
  for (auto [time, use] : {std::pair{rec::hint_rechange, "use_hint"}, std::pair{rec::skip_time, "use_skip"}}) {
    const std::string_view slider = time.key;
    const std::string row = SliderRow(slider);
    const bool on = plat::Flag(plat::Member(r, use));
    const double tint = on ? 1 : 0.5;
    // A switched-off aid leaves its row at half brightness and without input, but its stored time
    // is kept and still shown.
    s.SetInput(row, on);
    s.SetColor(row, tint, tint, tint);
    const std::string what = std::string(rec::custom_gamemode.key) + "." + std::string(slider);
    const double x = CustomSliderPos(rec::Get(plat_, r, time, time.hi, what));
    // Handle and knob are set to the same x, since the next drag measures its grip from the
    // handle.
    s.Set(SliderDrag(slider), plat::Prop::X, x);
    s.Set(SliderKnob(slider), plat::Prop::X, x);
  }
}

// Brings the whole dialog in line with the profile: the lights here, the two slider rows through
// the refresh.
void common_impl::DialogCustomOpen() {
  const Value& r = CustomRecord();
  for (std::string_view name : kCustomSwitches)
    plat_.scene().Set(CheckLight(name), plat::Prop::Alpha, plat::Flag(plat::Member(r, name)) ? 1 : 0);
  DialogCustomRowsRefresh();
}

void common_impl::DialogCustomCheckDown(std::string_view name) {
  // Only the switches toggle; a time is no switch.
  if (std::find(kCustomSwitches.begin(), kCustomSwitches.end(), name) == kCustomSwitches.end()) return;
  // A reference into the live record, so the assignment below is the store.
  Value& field = CustomRecord()[std::string(name)];
  const int value = plat::Flag(field) ? 0 : 1;
  // Stored as the number 0 or 1, not as a boolean: Captions::TextsOff accepts only a number as
  // "off".
  field = value;
  plat_.scene().Set(CheckLight(name), plat::Prop::Alpha, value);
  // Needed because "use_hint" and "use_skip" also enable or dim their slider rows.
  DialogCustomRowsRefresh();
}

// Moves the knob and stores the time in one step. The knob stays at the exact x while the record
// takes the whole second below it, so the next refresh may shift the knob back by less than one
// second's width. Callers keep x within the slider.
void common_impl::DialogCustomSliderSet(std::string_view scroll_name, double x) {
  if (!IsSlider(scroll_name)) return;
  plat_.scene().Set(SliderKnob(scroll_name), plat::Prop::X, x);
  CustomRecord()[std::string(scroll_name)] = CustomSliderSeconds(x);
}

void common_impl::DialogCustomScrollDown(std::string_view scroll_name) {
  if (!IsSlider(scroll_name)) return;
  plat::Scene& s = plat_.scene();
  const std::string knob = SliderKnob(scroll_name);
  const double pointer_x = plat_.touch().Unzoom(plat_.input().Current().field).x;
  // How far the pointer stands from the knob, both in field coordinates. Adding it to the knob's
  // own x brings the knob under the pointer.
  const double offset = pointer_x - s.ToField(knob).x;
  // The clamp is what keeps the stored time between 15 and 90 seconds.
  const double x = std::clamp(s.Get(knob, plat::Prop::X) + offset, 0.0, dialog_custom_slider_width);
  // The handle jumps along with the knob, so a drag that follows this press starts from the same
  // place.
  s.Set(SliderDrag(scroll_name), plat::Prop::X, x);
  DialogCustomSliderSet(scroll_name, x);
}

void common_impl::DialogCustomScrollDrag(std::string_view scroll_name) {
  if (!IsSlider(scroll_name)) return;
  plat::Scene& s = plat_.scene();
  skin_anim::SetCursor(plat_, "CURSOR_HAND");
  const std::string drag = SliderDrag(scroll_name);
  // The pointer in the slider's own frame, where the knob's x runs.
  const double pointer_x = s.FromField(s.ParentName(drag), plat_.input().Current().field).x;
  // The first drag event records where the handle was gripped, and later ones reuse that distance.
  // Gripped at 120 with the handle at 100, the offset is 20, so a pointer at 150 puts the knob at
  // 130 and not at 150.
  if (!dialog_custom_is_slider_startdrag_) {
    dialog_custom_is_slider_startdrag_ = true;
    dialog_custom_slider_offx_ = pointer_x - s.Get(drag, plat::Prop::X);
  }
  // Only the knob and the record are updated here; the handle is lined up again on drop.
  DialogCustomSliderSet(scroll_name,
                        std::clamp(pointer_x - dialog_custom_slider_offx_, 0.0, dialog_custom_slider_width));
}

void common_impl::DialogCustomScrollDrop(std::string_view scroll_name) {
  if (!IsSlider(scroll_name)) return;
  plat::Scene& s = plat_.scene();
  // Makes the next drag measure its grip anew; a stale offset would make the knob jump.
  dialog_custom_is_slider_startdrag_ = false;
  const std::string knob = SliderKnob(scroll_name);
  const plat::Point at = s.GetPos(knob);
  // The knob was clamped during the drag, so its position decides and the handle is brought back
  // to it, y included.
  s.SetPos(SliderDrag(scroll_name), at.x, at.y);
  DialogCustomSliderSet(scroll_name, at.x);
}

void common_impl::DialogCustomClose() {
  auto* shell = plat_.modules().Get<common>("common");
  if (!shell) return;
  // The custom window goes first, then the game-mode dialog it gives way to is shown.
  shell->DialogWindowHide("custom");
  const bool story_started = rec::Get(progress::Common(plat_, "std"), rec::gamestart);
  // The choice counts as part of a new game only if the "std" story has not started and the
  // options are closed; in other cases the dialog is shown for "options".
  const bool new_game = !story_started && !shell->dialog.options.is_open;
  shell->DialogWindowShow("gamemode", new_game ? "newgame" : "options", true);
  // Comes after the show, so that the reopened dialog has "custom" picked.
  shell->dialog.gamemode.CheckDown("custom");
}

void common_impl::DialogGameModeAbout() {
  auto* shell = plat_.modules().Get<common>("common");
  if (!shell) return;
  const plat::Strings& t = plat_.strings();
  const Value& custom = CustomRecord();
  const auto& names = shell->cmn().gamemode_types;
  // The position in the list is the mode number, so the order of gamemode_types must match the
  // modes: index 2 is hardcore and index 3 is custom.
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int mode = static_cast<int>(i);
    // Hardcore has neither; the custom mode what its switches keep.
    auto part = [&](const ChargeButtonCore::Traits& button, std::string_view on, std::string_view off) {
      // For the custom mode the button's own use_key decides, so hints can be listed while skips
      // are not.
      if (mode == 2 || (mode == 3 && !plat::Flag(plat::Member(custom, button.use_key)))) return t.Get(off);
      // Asked for the mode being described, not the one being played. The result is rounded to the
      // nearest second: 59.6 reads as 60.
      const double seconds = ChargeButtonCore::FullTimeIn(plat_, button, mode);
      return t.Get(on, {Value(static_cast<int>(std::lround(seconds)))});
    };
    // One template serves every mode; its two places take the hint line and then the skip line.
    plat_.scene().SetText(Cat("txt_dialog_gamemode_", names[i], "_about"), "str_dialog_gamemode_about",
                          {part(int_button_hint::kTraits, "str_dialog_gamemode_hints", "str_dialog_gamemode_nohints"),
                           part(int_button_skip::kTraits, "str_dialog_gamemode_skips", "str_dialog_gamemode_noskips")});
  }
}

// --- scene effects -----------------------------------------------------------------------------

void common_impl::DialogCustomUpdate() {
  // Collects the effect objects first and picks the effects afterwards. Gates and loose objects
  // follow one setting, "gho" gates another, which is why they are kept in separate lists.
  auto* shell = plat_.modules().Get<common>("common");
  if (!shell) return;
  const plat::Scene& s = plat_.scene();
  const GameHub& g = shell->game();

  std::vector<std::string> gates, ho_gates;
  // This list is a member and outlives the call, so it is emptied before being filled again;
  // otherwise each update would add the same names once more.
  dialog_custom_items_.clear();
  for (const std::string& scene : g.room_names) {
    // The scene's full name stands in when GetObjectName gives nothing.
    const std::string short_name(CmnHub::GetObjectName(scene).value_or(scene));
    const std::string container = Cat("obj_", short_name, "_gates");
    // With the short name "hall" the container is "obj_hall_gates", and a child "gzz_hall_desk"
    // leads to the zone "zz_desk".
    const std::string zz_gate_head = Cat("gzz_", short_name, "_");
    std::vector<std::string> zz_behind;
    for (std::string& child : s.Children(container)) {
      if (HasPrefix(child, {"gzz", "gmg"})) {
        // Taken from the name before it is moved into gates on the next line. A gate without this
        // room's head still gets the effect, but no zone is searched for it.
        if (child.starts_with(zz_gate_head)) zz_behind.push_back(Cat("zz_", child.substr(zz_gate_head.size())));
        gates.push_back(std::move(child));
      } else if (HasPrefix(child, {"gho"})) {
        ho_gates.push_back(std::move(child));
      }
    }
    CollectBelow(s, scene, {"gfx", "gmg", "gzz"}, dialog_custom_items_);
    // The zones behind the gates are searched as roots of their own, by the names worked out
    // above.
    for (const std::string& zz : zz_behind) CollectBelow(s, zz, {"gfx", "gmg", "gzz"}, dialog_custom_items_);
  }
  // The shell's current progress type is used when there is one, else the one recorded in the
  // profile.
  const std::string type = shell->prg().current.empty() ? progress::CurrentType(plat_) : shell->prg().current;
  const std::string chapter = rec::Get(progress::Common(plat_, type), rec::chapter);
  // Accepts exactly "level1" to "level4"; testing the size first makes chapter[5] valid. "level3"
  // leads to "obj_inventory3_complex_hub", and any other chapter skips this hub.
  if (chapter.size() == 6 && chapter.starts_with("level") && chapter[5] >= '1' && chapter[5] <= '4')
    CollectBelow(s, Cat("obj_inventory", chapter.substr(5), "_complex_hub"), {"gfx", "gmg", "gzz"},
                 dialog_custom_items_);
  // Searched whatever the chapter is, as are the item-giving dialogs after it.
  CollectBelow(s, "int_complex_inv_impl", {"gfx", "gmg", "gzz"}, dialog_custom_items_);
  for (const std::string& dlg : DialogsWithItems(g))
    CollectBelow(s, dlg, {"gfx", "gmg", "gzz"}, dialog_custom_items_);

  // Both are set on every path that reaches the loops below; the default case returns before them.
  std::string_view fx, fx_ho;
  switch (shell->GetGameMode()) {
    case 0:
      fx = kFx[1];
      fx_ho = kFxHo[1];
      break;
    case 3: {
      // The interface takes the casual look; the buttons follow the custom settings.
      shell->UpdateGameMode(0);
      const Value& r = CustomRecord();
      // The switch picks the entry: off gives the "empty" effect, which replaces what the object
      // shows, and on gives the sparkle.
      fx = kFx[plat::Flag(plat::Member(r, "fx")) ? 1 : 0];
      fx_ho = kFxHo[plat::Flag(plat::Member(r, "fx_ho")) ? 1 : 0];
      break;
    }
    // The return comes after the collecting, so dialog_custom_items_ is up to date in these modes
    // too.
    default:
      // Advanced and hardcore keep whatever the objects show.
      return;
  }
  // A gate may also turn up among the collected items; it then gets the same effect twice, which
  // changes nothing.
  for (const std::string& name : gates) SetEffect(plat_, name, fx);
  for (const std::string& name : dialog_custom_items_) SetEffect(plat_, name, fx);
  // "gho" objects come only from the gate containers, as the searches below the scenes do not ask
  // for that prefix.
  for (const std::string& name : ho_gates) SetEffect(plat_, name, fx_ho);
}

}  // namespace game
