/*
 * Turns widget types into module names through widgets_ and uses those names to load, start, fade
 * and unload the widgets and their skins. Init has to run first, since it fills that table and
 * makes the top object. Of the two layers, originhub takes the input switch, while interfacehub
 * takes the fades and holds whatever must stay clickable when originhub is deaf. Separate from the
 * widgets, int_shown_ lists the opened interfaces, the latest last, and HideInt acts on its last
 * entry.
 */
#include "game/shared/interface/interface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "game/shared/interface/widget.h"
#include "game/shared/profile_records.h"
#include "platform/anim.h"
#include "platform/platform.h"

namespace game {

using plat::Value;

namespace {

// The second name serves three uses: the module's name, the name of its root object in the scene
// and, behind kCoreDir, its default path. The array's size has to follow the number of entries, as
// a larger size would add pairs with empty names.
constexpr std::array<std::pair<std::string_view, std::string_view>, 25> kBuiltInWidgets = {{
    {InterfaceWidget_FrameSubroom, "int_frame_subroom"},
    {InterfaceWidget_Inventory, "int_inventory"},
    {InterfaceWidget_TaskPanel, "int_taskpanel"},
    {InterfaceWidget_TaskHeader, "int_taskheader"},
    {InterfaceWidget_ItemPanel, "int_itempanel"},
    {InterfaceWidget_BtnHint, "int_button_hint"},
    {InterfaceWidget_BtnSkip, "int_button_skip"},
    {InterfaceWidget_BtnInfo, "int_button_info"},
    {InterfaceWidget_BtnReset, "int_button_reset"},
    {InterfaceWidget_BtnGuide, "int_button_guide"},
    {InterfaceWidget_Map, "int_map"},
    {InterfaceWidget_BtnMap, "int_button_map"},
    {InterfaceWidget_BtnMenu, "int_button_menu"},
    {InterfaceWidget_DialogHo, "int_dialog_ho"},
    {InterfaceWidget_Dialog, "int_dialog"},
    {InterfaceWidget_Tutorial, "int_tutorial"},
    {InterfaceWidget_BlackBarText, "int_blackbartext"},
    {InterfaceWidget_DialogVideo, "int_dialog_video"},
    {InterfaceWidget_DialogStory, "int_dialog_story"},
    {InterfaceWidget_DialogCharacter, "int_dialog_character"},
    {InterfaceWidget_Window, "int_window"},
    {InterfaceWidget_Popup, "int_popup"},
    {InterfaceWidget_Effects, "int_effects"},
    {InterfaceWidget_Pause, "int_pause"},
    {InterfaceWidget_StrategyGuide, "int_strategy_guide"},
}};

// Nothing means "no z order given", which is not the same as 0: WidgetAdd then picks one itself.
std::optional<int> OptInt(const Value& v) {
  if (v.is_number() || v.is_boolean()) return plat::ToInt(v);
  return std::nullopt;
}

}  // namespace

interface::interface(plat::Platform& p)
    : Module(p),
      originhub(plat::LayerName(plat::Layer::InterfaceInternal)),
      interfacehub(plat::LayerName(plat::Layer::Interface)) {
  RegisterOps();
  RegisterFacadeOps();
}

// --- start-up ----------------------------------------------------------------------------

void interface::Init() {
  // Refilled from the built-in table, so types that CustomWidgetAdd added or replaced do not
  // outlast a new Init.
  widgets_.clear();
  for (const auto& [id, core] : kBuiltInWidgets) widgets_.emplace(std::string(id), std::string(core));
  widget_count_ = 0;
  int_shown_.clear();
  task_countdown_ = 0;
  itempanel = ItemPanelRecord{};
  tutorial_arrows_show.clear();

  plat::Scene& s = plat_.scene();
  // The interface layers outlive a level switch: a room of the last run that
  // hid them (the credits do) would leave every widget unseen and deaf.
  plat_.anim().Stop(interfacehub, plat::Channel::Alpha);
  // The fade is stopped before this, or a FadeAlpha still running would write over the alpha set
  // here.
  s.SetVisible(interfacehub, true);
  s.Set(interfacehub, plat::Prop::Alpha, 1);
  s.SetInput(originhub, true);
  // Reused when it already exists, and only attached and ordered again.
  if (!s.Exists(InterfaceWidget_Top_Name)) s.Create(InterfaceWidget_Top_Name, plat::Kind::Object);
  s.Attach(InterfaceWidget_Top_Name, interfacehub);
  s.Set(InterfaceWidget_Top_Name, plat::Prop::Z, kTopZ);

  // The skin module of the manager is optional; without it the start-up ends here.
  if (!plat_.modules().IsRegistered(kImplPath)) return;
  if (plat::Module* impl = plat_.LoadModule(kImplPath)) impl->Call("Init");
}

// --- the widget table ----------------------------------------------------------------------

std::string interface::WidgetName(std::string_view widget_type) const {
  // An unknown type gives an empty string, which callers have to test before using it as an object
  // or module name.
  auto it = widgets_.find(widget_type);
  return it == widgets_.end() ? std::string() : it->second;
}

plat::Module* interface::Widget(std::string_view widget_type) const {
  auto it = widgets_.find(widget_type);
  // Null stands for an unknown type as well as, further down, for a known one whose module is not
  // loaded.
  if (it == widgets_.end()) return nullptr;
  return plat_.modules().Find(it->second);
}

bool interface::CallWidget(std::string_view widget_type, std::string_view op, const Value& args,
                           Value* result) const {
  plat::Module* m = Widget(widget_type);
  // False also covers a widget that is not loaded, in which case the result is left untouched.
  return m != nullptr && m->Call(op, args, result);
}

plat::Module* interface::WidgetAdd(std::string_view widget_type, std::optional<int> widget_pos_z,
                                   std::string_view widget_path) {
  const std::string core = WidgetName(widget_type);
  if (core.empty()) return nullptr;
  // A given path replaces only the place to load from; the scene and the other methods still go by
  // the core name.
  const std::string path = widget_path.empty() ? std::string(kCoreDir) + core : std::string(widget_path);
  plat::Module* m = plat_.LoadModule(path);
  if (widget_type == InterfaceWidget_Window && !widget_pos_z) widget_pos_z = kWindowZ;
  // Goes up for every known type, even with an explicit z or when loading failed. If the first add
  // names its z and the second does not, the second gets 2.
  ++widget_count_;
  const int z = widget_pos_z.value_or(widget_count_);
  if (!m) return nullptr;
  if (auto* w = dynamic_cast<WidgetCore*>(m))
    w->Init(z);
  else
    m->Call("Init", Value::array({z}));
  return m;
}

plat::Module* interface::CustomWidgetAdd(std::string_view widget_type, std::string_view widget_path,
                                         std::string_view widget_object, std::optional<int> widget_pos_z) {
  // Entered before WidgetAdd, which looks the type up. A built-in type is replaced by this, and
  // later calls with that type reach the new module.
  widgets_[std::string(widget_type)] = std::string(widget_object);
  // Without a z order a custom widget gets 0, not the running count that WidgetAdd would use.
  return WidgetAdd(widget_type, widget_pos_z.value_or(0), widget_path);
}

void interface::WidgetRemove(std::string_view widget_type) {
  plat::Module* m = Widget(widget_type);
  if (!m) return;
  // Both names are copied while the modules still exist: they are needed for the scene object and
  // for unloading, after Destroy has run.
  const std::string core = m->Name();
  std::string skin;
  if (auto* w = dynamic_cast<WidgetCore*>(m)) {
    if (WidgetImpl* impl = w->Impl()) skin = impl->Name();
    w->Destroy();
  } else {
    m->Call("Destroy");
  }
  plat_.scene().Delete(core);
  // The modules go too, so that the facade's "is it loaded" test holds.
  if (!skin.empty()) plat_.modules().Unload(skin);
  plat_.modules().Unload(core);
}

void interface::WidgetSetInput(std::string_view widget_type, bool widget_input) {
  const std::string core = WidgetName(widget_type);
  // The facade switches the inventory bar's input in the menu too, which has none.
  if (!core.empty() && plat_.scene().Exists(core)) plat_.scene().SetInput(core, widget_input);
}

void interface::WidgetSetVisible(std::string_view widget_type, bool widget_visible, bool need_fade) {
  const std::string core = WidgetName(widget_type);
  if (!core.empty()) FadeAlpha(core, widget_visible, need_fade);
}

void interface::InterfaceSetVisible(bool interface_visible, bool interface_fade) {
  FadeAlpha(interfacehub, interface_visible, interface_fade);
}

void interface::FadeAlpha(std::string_view object, bool visible, bool fade) {
  plat::Scene& s = plat_.scene();
  // Alpha carries the fade and the visible flag the final state; without a fade both are set at
  // once.
  const double target = visible ? 1 : 0;
  if (!fade) {
    s.SetVisible(object, visible);
    s.Set(object, plat::Prop::Alpha, target);
    return;
  }
  // Starting from the present alpha avoids a jump when a fade is turned round: at 0.4, showing
  // again runs from 0.4 to 1.
  const double from = s.Get(object, plat::Prop::Alpha);
  // Visible even when fading out, or there would be nothing to see of it; the end action sets the
  // wanted state.
  s.SetVisible(object, true);
  plat_.anim().Stop(object, plat::Channel::Alpha);
  plat::Platform* p = &plat_;
  // The name is copied into the action because the caller's view may no longer be valid when the
  // fade ends.
  plat_.anim().Start(object, plat::Channel::Alpha, {{0, 0, {from}}, {kFadeTime, 0, {target}}},
                     [p, name = std::string(object), visible] { p->scene().SetVisible(name, visible); });
}

void interface::InterfaceSetInput(bool interface_input) {
  plat::Scene& s = plat_.scene();
  s.SetInput(originhub, interface_input);
  // The pause overlay stays clickable, at the size it has now.
  const std::string pause = WidgetName(InterfaceWidget_Pause);
  if (interface_input) {
    s.Attach(pause, originhub);
    s.SetScale(pause, 1, 1);
  } else {
    // Leaving originhub means losing its scale, so that is copied onto the overlay: with originhub
    // at 0.8 the overlay gets 0.8 under interfacehub, and goes back to 1 when it returns.
    const double sx = s.Get(originhub, plat::Prop::ScaleX);
    const double sy = s.Get(originhub, plat::Prop::ScaleY);
    s.Attach(pause, interfacehub);
    s.SetScale(pause, sx, sy);
  }
  // So do the system dialogs' windows: the back button brings up the
  // options over a character dialog too.
  const std::string windows = WidgetName(InterfaceWidget_Window);
  // The window widget may not have been added yet; then there is nothing to move.
  if (windows.empty() || !s.Exists(windows)) return;
  // Moved only if it hangs in the opposite layer, so a repeated call changes nothing and a window
  // hub attached elsewhere stays there.
  if (interface_input && s.ParentName(windows) == interfacehub) {
    s.Attach(windows, originhub);
    s.SetScale(windows, 1, 1);
  } else if (!interface_input && s.ParentName(windows) == originhub) {
    const double sx = s.Get(originhub, plat::Prop::ScaleX);
    const double sy = s.Get(originhub, plat::Prop::ScaleY);
    s.Attach(windows, interfacehub);
    s.SetScale(windows, sx, sy);
  }
}

// --- skins and the wide screen ----------------------------------------------------------------

void interface::LoadImplementation(std::string_view impl_name, std::string_view impl_module_name) {
  // "tutorial" gives the root "int_tutorial" and the skin "int_tutorial_impl".
  const std::string core_root = "int_" + std::string(impl_name);
  const std::string impl_root = core_root + "_impl";
  const std::string module = impl_module_name.empty() ? impl_root : std::string(impl_module_name);
  plat_.LoadModule(std::string(kSkinDir) + module);
  // Another module name changes only what is loaded. The skin is still looked up and attached as
  // impl_root, so a replacement has to go by that name too.
  if (plat::Module* m = plat_.modules().Find(impl_root)) {
    if (auto* impl = dynamic_cast<WidgetImpl*>(m))
      impl->Init();
    else
      m->Call("Init");
  }
  plat_.scene().Attach(impl_root, core_root);
  // Comes after the skin's Init, so the placement uses the POSITION and DIRECTION it holds by
  // then.
  WideScreenUpdate(impl_name);
}

// The extra width on each side of a 1024 wide picture: a width of 1366 gives 171, and one below
// 1024 a negative offset.
double interface::WideScreenOffset() const { return (plat_.device().AppWidth() - 1024) / 2.0; }

void interface::WideScreenUpdate(std::string_view impl_name) {
  const std::string impl_root = "int_" + std::string(impl_name) + "_impl";
  plat::Module* m = plat_.modules().Find(impl_root);
  if (!m) return;
  auto* impl = dynamic_cast<WidgetImpl*>(m);
  // A module that is not a WidgetImpl has no POSITION or DIRECTION to read and places itself
  // through its own operation.
  if (!impl) {
    m->Call("WideScreenUpdate");
    return;
  }
  // DIRECTION 0 leaves x alone. With an offset of 171, POSITION 900 and DIRECTION 1 give 1071,
  // while POSITION 100 and DIRECTION -1 give -71.
  if (impl->DIRECTION != 0)
    plat_.scene().Set(impl_root, plat::Prop::X, impl->POSITION + impl->DIRECTION * WideScreenOffset());
  impl->WideScreenUpdate();
}

// --- frames ------------------------------------------------------------------------------------

void interface::FrameGridSet(std::string_view grid_name, const GridParams& g) {
  plat::Scene& s = plat_.scene();
  // Never smaller than two corners and the middle, or the corners would overlap: grid_w 100 with
  // corner_w 40 and mid_w 30 becomes 110.
  const double w = std::max(g.grid_w, 2 * g.corner_w + g.mid_w);
  const double h = std::max(g.grid_h, 2 * g.corner_h + g.mid_h);
  // Rounded down so that the mesh lies on whole units when the corners do. The input rectangle and
  // the points below use the exact half: for a width of 111 the mesh ends at 55 and the rectangle
  // at 55.5.
  const double half_w = std::floor(w / 2);
  const double half_h = std::floor(h / 2);
  const std::string grid = "grd_" + std::string(grid_name);
  if (plat::Object* o = s.Find(grid)) {
    // Four lines each way make nine cells; the outer ones keep the corner size and the middle
    // takes the rest. A half width of 55 with corners of 40 gives -55, -15, 15 and 55.
    const std::array<double, 4> xs = {-half_w, -half_w + g.corner_w, half_w - g.corner_w, half_w};
    const std::array<double, 4> ys = {-half_h, -half_h + g.corner_h, half_h - g.corner_h, half_h};
    // Sixteen points with an x and a y each.
    o->mesh.assign(32, 0);
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 4; ++col) {
        // Stored row by row, x before y: row 1, column 2 goes to entries 12 and 13.
        o->mesh[2 * (4 * row + col)] = xs[col];
        o->mesh[2 * (4 * row + col) + 1] = ys[row];
      }
  }
  s.SetInputRect(grid, plat::Rect{-w / 2, -h / 2, w, h});
  // Moves the nine anchor points of the frame, its centre, edges and corners, to the new size. Top
  // is the negative y.
  const std::string pnt = "pnt_" + std::string(grid_name);
  s.SetPos(pnt + "_mid", 0, 0);
  s.SetPos(pnt + "_top", 0, -h / 2);
  s.SetPos(pnt + "_bot", 0, h / 2);
  s.SetPos(pnt + "_lft", -w / 2, 0);
  s.SetPos(pnt + "_rgt", w / 2, 0);
  s.SetPos(pnt + "_lft_top", -w / 2, -h / 2);
  s.SetPos(pnt + "_rgt_top", w / 2, -h / 2);
  s.SetPos(pnt + "_lft_bot", -w / 2, h / 2);
  s.SetPos(pnt + "_rgt_bot", w / 2, h / 2);
}

Size2 interface::GetParamsForGrid(std::string_view widget, double width, double height) const {
  GridConstants c;
  // If no skin of that name is loaded, the constants stay unset and the size comes back unchanged.
  if (auto* impl = plat_.modules().Get<WidgetImpl>(widget)) c = impl->grid;
  // A constant of zero or less counts as not set, so it never limits the size.
  auto set = [](const std::optional<double>& v) { return v && *v > 0; };
  auto fit = [&](double size, const std::optional<double>& fixed, const std::optional<double>& border,
                 const std::optional<double>& min, const std::optional<double>& max) {
    // A fixed size wins over everything, even over the minimum and maximum.
    if (set(fixed)) return *fixed;
    double r = size + border.value_or(0);
    if (set(min) && *min > r) r = *min;
    // Applied after the minimum, so the maximum wins if they conflict. Size 200 with border 60 is
    // 260; a minimum of 300 raises it to 300, and a maximum of 280 then cuts it to 280.
    if (set(max) && *max < r) r = *max;
    return r;
  };
  return {fit(width, c.FIXED_W, c.BORDER_W, c.MIN_W, c.MAX_W), fit(height, c.FIXED_H, c.BORDER_H, c.MIN_H, c.MAX_H)};
}

// --- small helpers -------------------------------------------------------------------------------

double interface::GetGlobalVector(std::string_view obj_fst, std::string_view obj_lst) const {
  const plat::Scene& s = plat_.scene();
  // Both objects are brought to screen coordinates first, since they may hang under different
  // parents, where their own positions can't be compared.
  const plat::Point a = s.FieldToScreen(s.ToField(obj_fst));
  const plat::Point b = s.FieldToScreen(s.ToField(obj_lst));
  return std::hypot(b.x - a.x, b.y - a.y);
}

std::optional<std::string_view> interface::GetObjectName(std::string_view object) {
  return CmnHub::GetObjectName(object);
}

std::string interface::GetGameModeDesc() const {
  // A profile without a stored mode counts as 0, which reads as "casual".
  return ModeDesc(rec::Get(plat_, rec::gamemode, 0));
}

std::string interface::ModeDesc(int mode) { return mode == 0 || mode == 1 ? "casual" : "adv"; }

// --- the shown-interface list ----------------------------------------------------------------------

void interface::AddIntToList(std::optional<std::string_view> name) {
  if (name) int_shown_.emplace_back(*name);
}

void interface::RemoveIntFromList() {
  // Takes off the latest entry, whatever its name, so closing has to follow the reverse order of
  // opening. An empty list is left as it is.
  if (!int_shown_.empty()) int_shown_.pop_back();
}

std::optional<std::string> interface::GetIntShown() const {
  if (int_shown_.empty()) return std::nullopt;
  return int_shown_.back();
}

std::optional<std::string> interface::HideInt() {
  if (int_shown_.empty()) return std::nullopt;
  // A copy, because the call below may shorten the list: int_window's Hide calls
  // RemoveIntFromList. This method itself removes no entry.
  const std::string name = int_shown_.back();
  const bool dialog = name.find("int_dialog_") != std::string::npos;
  // The trailing "_" matters: "int_dialog_ho" gets SkipClick, while plain "int_dialog" gets Hide.
  const std::string_view op = dialog ? "SkipClick" : "Hide";
  plat::Module* m = plat_.modules().Find(name);
  // A bound operation goes before the virtual method, which is used only when none is defined. The
  // name is returned even if no such module is loaded.
  if (!m || m->CallIfDefined(op)) return name;
  if (auto* w = dynamic_cast<WidgetCore*>(m)) {
    if (dialog)
      w->SkipClick();
    else
      w->Hide();
  }
  return name;
}

// --- named operations of the manager ----------------------------------------------------------------

void interface::RegisterOps() {
  Bind("Init", &interface::Init);
  // A widget added without a z order takes the running count.
  Bind("WidgetAdd", [this](std::string_view type, const Value& z, std::string_view path) {
    WidgetAdd(type, OptInt(z), path);
  });
  Bind("CustomWidgetAdd", [this](std::string_view type, std::string_view path, std::string_view object, const Value& z) {
    // An absent z order stays absent here, and CustomWidgetAdd makes it 0.
    CustomWidgetAdd(type, path, object, OptInt(z));
  });
  Bind("WidgetRemove", &interface::WidgetRemove);
  Bind("WidgetSetInput", &interface::WidgetSetInput);
  Bind("WidgetSetVisible", &interface::WidgetSetVisible);
  Bind("InterfaceSetVisible", &interface::InterfaceSetVisible);
  Bind("InterfaceSetInput", &interface::InterfaceSetInput);
  Bind("LoadImplementation", &interface::LoadImplementation);
  Bind("WideScreenUpdate", &interface::WideScreenUpdate);
  Bind("FrameGridSet", [this](std::string_view grid, const Value& g) {
    auto n = [&](std::string_view k) { return plat::Num(plat::Member(g, k)); };
    FrameGridSet(grid, {n("grid_w"), n("grid_h"), n("corner_w"), n("corner_h"), n("mid_w"), n("mid_h")});
  });
  Bind("GetParamsForGrid", [this](std::string_view widget, double width, double height) {
    const Size2 r = GetParamsForGrid(widget, width, height);
    return Value{{"width", r.w}, {"height", r.h}};
  });
  Bind("GetGlobalVector", &interface::GetGlobalVector);
  Bind("GetObjectName", [](std::string_view object) {
    const auto r = GetObjectName(object);
    return r ? Value(std::string(*r)) : Value();
  });
  Bind("GetGameModeDesc", &interface::GetGameModeDesc);
  // Anything but a name adds nothing.
  Bind("AddIntToList", [this](const Value& name) {
    if (name.is_string()) AddIntToList(name.get<std::string>());
  });
  Bind("RemoveIntFromList", &interface::RemoveIntFromList);
  Bind("GetIntShown", [this] {
    const auto r = GetIntShown();
    // Null tells callers by name that the list is empty.
    return r ? Value(*r) : Value();
  });
  Bind("HideInt", [this] {
    const auto r = HideInt();
    return r ? Value(*r) : Value();
  });
}

}  // namespace game
