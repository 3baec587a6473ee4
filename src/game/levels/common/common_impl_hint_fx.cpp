// Hint effects: the comet, the glow on a navigation button, the particles on
// an inventory item; and the pair hint of pair scenes.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/hints.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "game/shared/run_time_names.h"
#include "platform/anim.h"
#include "platform/particles.h"
#include "platform/platform.h"

namespace game {

namespace {

using plat::At;
using plat::Value;

constexpr std::string_view kCometEffect = "assets/interface/resources/hint_effect/pfx_line2";
constexpr std::string_view kGlowEffect = "assets/interface/resources/hint_effect/pfx_circle2";
constexpr std::string_view kHintSound = "assets/levels/common/audio/aud_clk_hint";
// The comet's parent: the effects widget's skin root.
constexpr std::string_view kEffectsRoot = "int_effects_impl";
constexpr std::string_view kComplexSlot = "int_complex_inv";
constexpr std::string_view kPairSuffix = "_double_hint";
constexpr double kCometZ = 555;

// Game-field coordinates and seconds.
constexpr plat::Point kCometStart{940, 675};
constexpr double kCometFlight = 1;
constexpr double kCometParticlesFade = 2;
constexpr double kCometHold = 2;
constexpr double kCometGone = 3.5;
constexpr double kBarMinX = 222;
constexpr double kBarMaxX = 792;
constexpr double kBarY = 722;
constexpr double kGlowGrow = 0.75;
constexpr double kGlowGone = 2.34;
constexpr double kItemHold = 2.5;
constexpr double kItemGone = 3;

// Buttons that lead elsewhere glow instead of drawing a comet.
constexpr std::array<std::string_view, 6> kNavigationButtons = {
    "obj_int_frame_subroom_button",
    "btn_int_complex_inv_impl_close",
    "obj_int_frame_subroom_frame_button_down",
    "obj_int_frame_subroom_frame_button_top",
    "obj_int_frame_subroom_frame_button_right",
    "obj_int_frame_subroom_frame_button_left",
};

std::string Cat(std::string_view a, std::string_view b, std::string_view c = {}) {
  std::string s;
  s.reserve(a.size() + b.size() + c.size());
  s.append(a).append(b).append(c);
  return s;
}

// A switch from scene data or a caller is on unless it is absent, false or 0.
bool Truthy(const Value& v) { return !v.is_null() && (!(v.is_boolean() || v.is_number()) || plat::Flag(v)); }


// --- pair lists ----------------------------------------------------------------------------------

// A boxed pair is two couples [item, box]; a plain pair two names.
bool IsCouple(const Value& v) { return v.is_array() && v.size() >= 2 && v[0].is_string() && v[1].is_string(); }
bool IsBoxedList(const Value& list) {
  const Value& first = At(list, 0);
  return first.is_array() && IsCouple(At(first, 0));
}

// Two boxed items are namesakes when their names agree from the fourth
// character to the last-but-one ("spr_medical_rope_1" -> "_medical_rope_").
std::string_view NamesakeKey(std::string_view item) {
  return item.size() > 4 ? item.substr(3, item.size() - 4) : std::string_view();
}

struct Couple {
  std::string item;
  std::string box;
};

// The couples of a boxed list in list order, pair by pair.
std::vector<Couple> Couples(const Value& list) {
  std::vector<Couple> out;
  for (const Value& pair : list) {
    for (std::size_t k = 0; k < 2; ++k) {
      const Value& c = At(pair, k);
      if (IsCouple(c)) out.push_back({plat::Str(c[0]), plat::Str(c[1])});
    }
  }
  return out;
}

}  // namespace

void common_impl::RegisterHintFxOps() {
  Bind("HintShowPlace", [this](std::string_view place, std::string_view prg_name, const Value& pair,
                               const Value& no_sound) { HintShowPlace(place, prg_name, Truthy(pair), Truthy(no_sound)); });
  Bind("HintShowAnim", &common_impl::HintShowAnim);
  Bind("HoDoubleHintShow", &common_impl::HoDoubleHintShow);
  // The view's words for a hint playing: [[object, "place"|"item"], ...].
  Bind("ViewHint", [this] {
    Value out = Value::array();
    for (const auto& [object, kind] : hints_.Pointed()) out.push_back(Value::array({object, kind}));
    return out;
  });
}

// --- the comet and the navigation glow ---------------------------------------------------------

void Hints::HintShowPlace(std::string_view place, std::string_view prg_name, bool double_hint,
                                bool no_sound) {
  plat::Scene& s = plat_.scene();
  const interface* m = interface::Of(plat_);
  const std::string view = m ? m->GetCurrentComplexInv() : std::string();

  // The slot: the place on screen, or the compound item for a step inside it.
  const auto* shell = plat_.modules().Get<common>("common");
  std::string key = shell && shell->IsInSubRoom() ? shell->GetCurrentSubRoom() : GetCurrentRoom(plat_);
  if (!view.empty() && !prg_name.empty()) {
    const Hubs* h = HubsOf(plat_);
    if (h) {
      auto it = h->game.hint.find(prg_name);
      if (it != h->game.hint.end() && it->second.room == kComplexSlot) key = kComplexSlot;
    }
  }
  if (double_hint) key += kPairSuffix;
  const std::string container = Cat(kHintPlaceHolderPrefix, key);
  if (s.Exists(container) || !s.Exists(place)) return;

  plat::Animator& a = plat_.anim();
  plat::Platform* p = &plat_;

  if (std::find(kNavigationButtons.begin(), kNavigationButtons.end(), place) != kNavigationButtons.end()) {
    const std::string holder = Cat(kHintPlaceHolderPrefix, place);
    if (s.Exists(holder)) return;
    if (!s.Create(holder, plat::Kind::Object, place)) return;
    pointing_[holder] = std::string(place);
    s.SetInput(holder, false);
    const std::string glow = Cat(kHintPlaceFxPrefix, place, "_2");
    plat_.particles().Create(glow, kGlowEffect, holder);
    if (!no_sound) core_.PlayAudio("snd", kHintSound);
    a.Start(glow, plat::Channel::Scale, {{0, 0, {0.0, 0.0}}, {kGlowGrow, 0, {1.0, 1.0}}});
    a.Start(holder, plat::Channel::Alpha, {{0, 0, {1.0}}, {kGlowGrow, 0, {1.0}}, {kGlowGone, 0, {0.0}}});
    // The button's frame freezes when it hides (the close-up closed by the
    // very click the glow asked for): the glow's end is timed on the shell's
    // holder, else it would stay for good and block the next glow there.
    const std::string timer = Cat("tmr_hint_place_", place);
    if (s.Exists(timer)) s.Delete(timer);
    s.CreateTimer(timer, common::kTimers);
    s.TimerStart(timer, kGlowGone, [p, timer, holder] {
      plat::Scene& sc = p->scene();
      sc.Delete(timer);
      if (sc.Exists(holder)) sc.Delete(holder);
    });
    return;
  }

  plat::Point target = s.ToField(place);
  const bool in_bar = place.find("inv_") != std::string_view::npos &&
                      (view.empty() || view != Cat("inv_complex_", CmnHub::GetObjectName(place).value_or("")));
  if (in_bar) {
    // The bar may be hidden or scrolled: the comet lands on its row.
    target.x = std::clamp(target.x, kBarMinX, kBarMaxX);
    target.y = kBarY;
  }

  if (!s.Exists(kEffectsRoot) || !s.Create(container, plat::Kind::Object, kEffectsRoot)) return;
  pointing_[container] = std::string(place);
  s.Set(container, plat::Prop::Z, kCometZ);
  s.SetInput(container, false);
  const plat::Point from = s.FromField(container, kCometStart);
  const plat::Point to = s.FromField(container, target);
  const std::string comet = Cat(kHintPlaceFxPrefix, key);
  plat_.particles().Create(comet, kCometEffect, container, from.x, from.y);
  if (!in_bar) plat_.particles().Create(Cat(comet, "_2"), kGlowEffect, container, to.x, to.y);

  // One axis eases in, the other out: the path curves.
  const int mode_x = plat_.random().Int(1, 2);
  const int mode_y = 3 - mode_x;
  if (!no_sound) core_.PlayAudio("snd", kHintSound);
  a.Start(comet, plat::Channel::X, {{0, 0, {from.x}}, {kCometFlight, mode_x, {to.x}}});
  a.Start(comet, plat::Channel::Y, {{0, 0, {from.y}}, {kCometFlight, mode_y, {to.y}}});
  a.Start(comet, plat::Channel::Alpha, {{0, 0, {1.0}}, {kCometFlight, 0, {1.0}}, {kCometParticlesFade, 2, {0.0}}});
  a.Start(container, plat::Channel::Alpha, {{0, 0, {1.0}}, {kCometHold, 0, {1.0}}, {kCometGone, 0, {0.0}}},
          [p, container] { p->scene().Delete(container); });
}

std::vector<std::pair<std::string, std::string>> Hints::Pointed() const {
  const plat::Scene& s = plat_.scene();
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [holder, place] : pointing_)
    if (s.Exists(holder) && s.Exists(place)) out.emplace_back(place, "place");
  for (const auto& item : marks.items)
    if (s.Exists(Cat("obj_hint_", item))) out.emplace_back(item, "item");
  return out;
}

// --- particles on an inventory item --------------------------------------------------------------

void Hints::HintShowAnim(std::string_view item) {
  plat::Scene& s = plat_.scene();
  if (marks.items.contains(item) || !s.Exists(item)) return;
  marks.items.emplace(item);
  if (interface* m = interface::Of(plat_)) m->InventoryShowObject(item);

  const std::string holder = Cat("obj_hint_", item);
  const std::string fx = Cat("pfx_hint_", item);
  const std::string timer = Cat("tmr_inv_", item);
  if (s.Create(holder, plat::Kind::Object, item)) {
    s.SetInput(holder, false);
    plat_.particles().Create(fx, kGlowEffect, holder);
    plat_.anim().Start(fx, plat::Channel::Alpha, {{0, 0, {1.0}}, {kItemHold, 0, {1.0}}, {kItemGone, 0, {0.0}}});
  }
  // On the shell's holder the timer outlives room and close-up switches.
  // The first hint at the item has none to replace.
  if (s.Exists(timer)) s.Delete(timer);
  s.CreateTimer(timer, common::kTimers);
  plat::Platform* p = &plat_;
  s.TimerStart(timer, kItemGone, [p, timer, holder, name = std::string(item)] {
    plat::Scene& sc = p->scene();
    sc.Delete(timer);
    if (interface* m = interface::Of(*p)) m->InventoryClose();
    // An item used meanwhile took its glow with it.
    if (sc.Exists(holder)) sc.Delete(holder);
    if (auto* core = common_impl::Of(*p)) core->show_hint.items.erase(name);
  });
}

// --- the pair hint -------------------------------------------------------------------------------

bool Hints::HasDoubleHint(std::string_view ho_short_name) const {
  const Hubs* h = HubsOf(plat_);
  if (!h) return false;
  auto it = h->game.double_hint.find(ho_short_name);
  return it != h->game.double_hint.end() && it->second.is_array() && !it->second.empty();
}

void Hints::HoDoubleHintShow() {
  const Hubs* h = HubsOf(plat_);
  const std::string room = GetCurrentRoom(plat_);
  if (!h || CmnHub::GetObjectPrefix(room) != "ho") return;
  const std::string short_name(CmnHub::GetObjectName(room).value_or(""));
  auto it = h->game.double_hint.find(short_name);
  if (it == h->game.double_hint.end() || !it->second.is_array() || it->second.empty()) return;
  // A copy: a pointer may run scene code that replaces the list.
  const Value list = it->second;
  const bool boxed = IsBoxedList(list);

  plat::Scene& s = plat_.scene();
  auto open = [&s](const std::string& name) { return s.Exists(name) && s.InputOn(name); };
  auto main_pointer = [this](const std::string& name) { HintShowPlace(name); };
  auto pair_pointer = [this](const std::string& name) { HintShowPlace(name, {}, true); };

  const Value changed = core_.HoModuleField(short_name, "changed_name");
  const bool selection = !changed.is_null();
  const std::string selected = plat::Str(At(changed, 0));
  std::string remembered;

  // A selection scene with nothing selected and boxed pairs: an open pair of
  // namesakes if there is one, else the first open item is taken as selected.
  if (selection && selected.empty() && boxed) {
    std::vector<std::string> items;
    for (const Couple& c : Couples(list))
      if (open(c.item)) items.push_back(c.item);
    for (const std::string& item : items) {
      const std::string_view key = NamesakeKey(item);
      for (const std::string& other : items) {
        if (other != item && NamesakeKey(other) == key) {
          main_pointer(item);
          pair_pointer(other);
          return;
        }
      }
    }
    if (!items.empty()) remembered = items.front();
  }

  if (selection && (!selected.empty() || !remembered.empty())) {
    const std::string object = selected.empty() ? remembered : selected;
    if (selected.empty()) pair_pointer(object);
    for (const Value& pair : list) {
      if (!boxed) {
        const std::string first = plat::Str(At(pair, 0));
        const std::string second = plat::Str(At(pair, 1));
        if (first == object || second == object) {
          main_pointer(first == object ? second : first);
          return;
        }
        continue;
      }
      const Value& a = At(pair, 0);
      const Value& b = At(pair, 1);
      if (!IsCouple(a) || !IsCouple(b)) continue;
      const bool in_a = plat::Str(a[0]) == object;
      if (in_a || plat::Str(b[0]) == object) {
        const Value& other = in_a ? b : a;
        const std::string other_item = plat::Str(other[0]);
        main_pointer(open(other_item) ? other_item : plat::Str(other[1]));
        return;
      }
    }
    return;
  }

  if (!boxed) {
    const int count = static_cast<int>(list.size());
    int index = plat_.random().Int(1, count);
    for (int tried = 0; tried < count; ++tried, index = index % count + 1) {
      const Value& pair = list[static_cast<std::size_t>(index - 1)];
      const std::string first = plat::Str(At(pair, 0));
      const std::string second = plat::Str(At(pair, 1));
      if (!open(first) || !open(second)) continue;
      main_pointer(first);
      if (first != second) pair_pointer(second);
      return;
    }
    return;
  }

  // Boxed, nothing open to start from: the box of the first item still there
  // and the box of its namesake.
  const std::vector<Couple> couples = Couples(list);
  const Couple* first = nullptr;
  for (const Couple& c : couples) {
    if (s.Exists(c.item)) {
      first = &c;
      break;
    }
  }
  if (!first) return;
  const Couple* second = nullptr;
  for (const Couple& c : couples) {
    if (c.item != first->item && NamesakeKey(c.item) == NamesakeKey(first->item)) {
      second = &c;
      break;
    }
  }
  main_pointer(first->box);
  if (second) pair_pointer(second->box);
}

// --- the core's operations --------------------------------------------------------------------

void common_impl::HintShowPlace(std::string_view place, std::string_view prg_name, bool double_hint, bool no_sound) {
  hints_.HintShowPlace(place, prg_name, double_hint, no_sound);
}
void common_impl::HintShowAnim(std::string_view item) { hints_.HintShowAnim(item); }
void common_impl::HoDoubleHintShow() { hints_.HoDoubleHintShow(); }
bool common_impl::HasDoubleHint(std::string_view ho_short_name) const { return hints_.HasDoubleHint(ho_short_name); }

}  // namespace game
