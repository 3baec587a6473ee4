#include "app/view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/shared/hubs.h"
#include "game/shared/interface/int_inventory.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/strings.h"
#include "platform/video.h"

namespace app {

namespace {

constexpr std::string_view kRoomPrefixes[] = {"rm_", "ho_", "mg_"};
constexpr std::string_view kChargeButtonVideoHead = "vid_int_button_";
// The interface's panels that open over the game as a window does.
constexpr std::string_view kPanelWindows[] = {"int_dialog_impl", "int_dialog_hint", "int_map_impl",
                                              "int_strategy_guide_impl"};
// What the pointer holds is drawn where it is: "<thing>_inhand".
constexpr std::string_view kHeldTail = "_inhand";

bool IsRoomName(std::string_view name) {
  return std::any_of(std::begin(kRoomPrefixes), std::end(kRoomPrefixes),
                     [&](std::string_view p) { return name.starts_with(p); });
}

// A name and, when there is one, its text in quotes: `obj_x "the lamp"`.
std::string WithText(std::string_view name, const std::string& text) {
  return text.empty() ? std::string(name) : std::string(name) + " \"" + OneLine(text) + '"';
}

std::string JoinOrNone(const std::vector<std::string>& names) {
  if (names.empty()) return "none";
  std::string out;
  for (const auto& n : names) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

// Videos playing, each with the subtitle it shows now.
void AddVideoLines(plat::Platform& p, View& view) {
  std::vector<std::string> playing;
  for (const plat::VideoInfo* v : p.video().Playing()) {
    // A hidden widget's video (the hint button's dial) is not on screen;
    // the hint and skip buttons' own animations are their look, which the
    // hint and skip lines tell in words.
    if (!SeenVisible(p.scene(), v->name) || v->name.starts_with(kChargeButtonVideoHead)) continue;
    std::string line = Named(p, v->name);
    if (v->paused) line += " (paused)";
    if (!v->subtitle.empty()) line += " subtitle \"" + OneLine(p.strings().Get(v->subtitle)) + "\"";
    playing.push_back(std::move(line));
  }
  view.lines.push_back({"video", JoinOrNone(playing)});
}

// The count a bar item of several pieces shows on its counter: the piece
// "<item>_num<n>" seen says n, the highest n is the whole. "" for an item
// without a counter.
std::string PieceCount(const plat::Scene& scene, const std::string& item) {
  const std::string head = item + "_num";
  int shown = -1, whole = 0;
  for (const std::string& child : scene.Children(item)) {
    if (!child.starts_with(head) || child.size() == head.size()) continue;
    const std::string_view digits = std::string_view(child).substr(head.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    const int n = std::stoi(std::string(digits));
    whole = std::max(whole, n);
    const plat::Object* o = scene.Find(child);
    if (o && o->visible && o->Get(plat::Prop::Alpha) > 0) shown = n;
  }
  if (whole == 0 || shown < 0) return {};
  return std::to_string(shown) + " of " + std::to_string(whole);
}

// A bar item's words: the string of its own name, else its label; an item
// of several pieces with its count as its counter shows it.
std::string ItemWords(plat::Platform& p, const std::string& item) {
  std::string text = p.strings().Has(item) ? p.strings().Get(item) : Label(p, item);
  const std::string count = PieceCount(p.scene(), item);
  if (!count.empty()) text += (text.empty() ? "" : ", ") + count;
  return text;
}

std::string ItemNamed(plat::Platform& p, const std::string& item) { return WithText(item, ItemWords(p, item)); }

bool IsBarItem(std::string_view name) { return name.starts_with("inv_") && !name.starts_with("inv_complex_"); }

// What a hint playing points at, as the gameplay core tells it: an object
// (a gate, a scroll button) with its label, or a bar item glowing. "" when
// no hint effect plays.
std::string HintPointing(plat::Platform& p) {
  plat::Value pointed;
  if (!p.modules().CallIfDefined("common_impl", "ViewHint", plat::Value::array(), &pointed) || !pointed.is_array())
    return {};
  std::vector<std::string> parts;
  for (const plat::Value& e : pointed) {
    const std::string name = plat::Str(plat::At(e, 0));
    // A comet onto a bar item lands on the bar's row.
    const bool in_bar = IsBarItem(name);
    if (plat::Str(plat::At(e, 1)) == "item")
      parts.push_back(ItemNamed(p, name) + " glowing in the bar");
    else
      parts.push_back(in_bar ? ItemNamed(p, name) + " in the bar" : Described(p, name));
  }
  return parts.empty() ? std::string() : "pointing at " + JoinOrNone(parts);
}

// Hint and skip charge, for the buttons on screen: "ready" or the seconds to
// go, or that the game mode has none (the buttons charge on for their look,
// but answer only that); the hint line also says what a hint playing points at.
void AddChargeLines(plat::Platform& p, View& view) {
  plat::Value mode;
  const bool told = p.modules().CallIfDefined("common_impl", "ViewMode", plat::Value::array(), &mode);
  auto in_mode = [&](const char* key) { return !told || plat::Flag(plat::Member(mode, key)); };
  const std::string pointing = in_mode("hint") ? HintPointing(p) : std::string();
  bool hint_line = false;
  for (const auto& [key, core] : {std::pair{"hint", "int_button_hint"}, std::pair{"skip", "int_button_skip"}}) {
    plat::Value remain;
    if (!SeenVisible(p.scene(), core) || !p.modules().Call(core, "GetTimeRemain", plat::Value::array(), &remain))
      continue;
    const double seconds = plat::Num(remain);
    std::string value = !in_mode(key) ? "not in this game mode"
                        : seconds <= 0 ? "ready"
                                       : "charging, " + std::to_string(plat::ToInt(std::ceil(seconds))) + " s to go";
    if (std::string_view(key) == "hint" && !pointing.empty()) {
      value += ", " + pointing;
      hint_line = true;
    }
    view.lines.push_back({key, std::move(value)});
  }
  if (!hint_line && !pointing.empty()) view.lines.push_back({"hint", pointing});
}

// The state in words of the room's and the close-ups' modules that describe
// it, then of an item's own view open over the bar (a puzzle played on the
// item: its module answers `ViewItemState` for the item's view object); keyed
// by position, so that the change lines can compare them.
void AddStateLines(plat::Platform& p, const std::string& room, const std::vector<std::string>& closeups,
                   const std::vector<std::string>& inventory, View& view) {
  std::vector<std::string> owners;
  if (!room.empty()) owners.push_back(room);
  owners.insert(owners.end(), closeups.begin(), closeups.end());
  int n = 0;
  auto add = [&](const plat::Value& texts) {
    if (!texts.is_array()) return;
    for (const plat::Value& t : texts)
      if (t.is_string()) view.lines.push_back({std::string(kStateKey) + " " + std::to_string(++n), OneLine(t.get<std::string>())});
  };
  for (const auto& owner : owners) {
    plat::Value texts;
    if (p.modules().CallIfDefined(owner, "ViewState", plat::Value::array(), &texts)) add(texts);
  }
  for (const auto& item : inventory) {
    if (!item.starts_with("inv_complex_")) continue;
    for (const auto& module : p.modules().Loaded()) {
      plat::Value texts;
      if (p.modules().CallIfDefined(module, "ViewItemState", plat::Value::array({item}), &texts)) add(texts);
    }
  }
}

// The bar as its own model holds it: one entry per item held, with its text,
// those scrolled out of the window said so; an item whose view is open over
// the bar says that too. Without the bar (a game of its own), the inv_
// objects seen on the interface.
void AddInventoryLine(plat::Platform& p, const std::vector<std::string>& seen, View& view) {
  std::vector<std::string> entries;
  const auto* bar = p.modules().Get<game::int_inventory>("int_inventory");
  if (!bar) {
    for (const auto& item : seen) entries.push_back(ItemNamed(p, item));
    view.lines.push_back({"inventory", JoinOrNone(entries)});
    return;
  }
  const int first = bar->LeftIndex(), end = bar->LeftIndex() + bar->VisibleCount();
  int index = 0;
  for (const auto& held : bar->Objects()) {
    std::string line = ItemNamed(p, held.name);
    const std::string own_view = "inv_complex_" + game::int_inventory::ShortName(held.name);
    if (std::find(seen.begin(), seen.end(), own_view) != seen.end()) line += " (its view open)";
    if (index < first || index >= end) line += " (scrolled out)";
    entries.push_back(std::move(line));
    ++index;
  }
  view.lines.push_back({"inventory", JoinOrNone(entries)});
}

bool IsStateLine(const ViewLine& l) { return l.key.starts_with(std::string(kStateKey) + " "); }

}  // namespace

std::vector<std::string> StateTexts(const View& view) {
  std::vector<std::string> out;
  for (const auto& l : view.lines)
    if (IsStateLine(l)) out.push_back(l.value);
  return out;
}

bool IsServiceLine(std::string_view line) {
  static constexpr std::string_view kTags[] = {"[sound]", "[video]", "[flight]", "[particles]", "[cursor]",
                                               "[touch]", "[desktop]", "[mobile]", "[guide]"};
  return std::any_of(std::begin(kTags), std::end(kTags), [&](std::string_view t) { return line.starts_with(t); });
}

std::string OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      continue;
    else if (c == '\t')
      out += ' ';
    else
      out += c;
  }
  return out;
}

namespace {

// What a string id looks like, as opposed to a text: lower case, digits and
// underscores, with at least one underscore.
bool LooksLikeId(std::string_view s) {
  if (s.find('_') == std::string_view::npos) return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

}  // namespace

std::string ShownText(plat::Platform& p, std::string_view name) {
  const plat::Scene& scene = p.scene();
  const std::string raw = scene.GetText(name);
  std::string shown = scene.ShownText(name);
  if (shown == raw && LooksLikeId(raw) && !p.strings().Has(raw)) {
    p.strings().Get(raw);  // the table logs the id it lacks
    return "[no text: " + raw + "]";
  }
  return shown;
}

std::string LabelId(const plat::Strings& strings, std::string_view name) {
  std::string_view stem = name;
  while (!stem.empty()) {
    std::string id = std::string(kLabelHead) + std::string(stem);
    if (strings.Has(id)) return id;
    const std::size_t cut = stem.find_last_of('_');
    if (cut == std::string_view::npos || cut + 1 == stem.size()) break;
    const std::string_view suffix = stem.substr(cut + 1);
    if (!std::all_of(suffix.begin(), suffix.end(), [](char c) { return c >= '0' && c <= '9'; })) break;
    stem = stem.substr(0, cut);
  }
  return {};
}

std::string Label(plat::Platform& p, std::string_view name) {
  const std::string id = LabelId(p.strings(), name);
  return id.empty() ? std::string() : p.strings().Get(id);
}

std::string Described(plat::Platform& p, std::string_view name) { return WithText(name, LabelOf(p, name)); }

std::string CheckMark(plat::Platform& p, std::string_view name) {
  const std::string box(name);
  const std::string light = "spr_" + box + (box.ends_with("_check") ? "_light" : "_check_light");
  const plat::Scene& scene = p.scene();
  if (!scene.Exists(light) || !scene.IsDescendantOf(light, box)) return {};
  return scene.Visible(light) && scene.Get(light, plat::Prop::Alpha) > 0 ? " (ticked)" : " (not ticked)";
}

std::string Named(plat::Platform& p, std::string_view name) { return WithText(name, Label(p, name)); }

bool IsPlace(plat::Platform& p, std::string_view name) {
  // An animation or a video of a use plays it; it takes nothing.
  const plat::Object* o = p.scene().Find(name);
  const bool plays = o && (o->kind == plat::Kind::Animation || o->kind == plat::Kind::Video ||
                           o->kind == plat::Kind::Particles);
  if (name.find("_use_") != std::string_view::npos && !plays) return true;
  const game::Hubs* h = game::HubsOf(p);
  if (!h) return false;
  return std::any_of(h->game.hint.begin(), h->game.hint.end(),
                     [&](const auto& record) { return record.second.use_place == name; });
}

bool PlaceWaits(plat::Platform& p, std::string_view name) {
  // The game's shell tests a room's drop with the pointer's own test, which
  // refuses a place whose input is off; an item view and a scene's panel
  // test their drops their own way, and a game without the shell too.
  if (!game::HubsOf(p) || name.find("_use_") == std::string_view::npos) return false;
  const plat::Scene& scene = p.scene();
  return scene.IsDescendantOf(name, plat::LayerName(plat::Layer::Level)) && !p.input().TakesInput(name);
}

std::string LabelOf(plat::Platform& p, std::string_view name) {
  const plat::Scene& scene = p.scene();
  std::string own = ShownText(p, name);
  if (!own.empty()) return own;
  own = Label(p, name);
  if (!own.empty()) return own;
  // A bar item is named by its item's own text.
  if (name.starts_with("inv_") && p.strings().Has(name)) return p.strings().Get(name);
  std::string found;
  for (const auto& child : scene.FindDescendants(name, "")) {
    const plat::Object* o = scene.Find(child);
    if (!o || (o->kind != plat::Kind::Text && o->kind != plat::Kind::TextEntry) || !SeenVisible(scene, child)) continue;
    found = ShownText(p, child);
    if (!found.empty()) break;
  }
  return found;
}

std::string ListedWords(plat::Platform& p, std::string_view name) {
  const plat::Scene& scene = p.scene();
  if (IsBarItem(name) && ShownText(p, name).empty()) {
    const std::string item = ItemWords(p, std::string(name));
    if (!item.empty()) return item;
  }
  std::string words = LabelOf(p, name);
  if (!ShownText(p, name).empty() || Label(p, name).empty()) return words;
  // A labelled control that shows words of its own (a counter's count) says them too.
  for (const auto& child : scene.FindDescendants(name, "")) {
    const plat::Object* o = scene.Find(child);
    if (!o || (o->kind != plat::Kind::Text && o->kind != plat::Kind::TextEntry) || !SeenVisible(scene, child)) continue;
    const std::string shown = ShownText(p, child);
    if (!shown.empty() && shown != words) return words + ": " + shown;
  }
  return words;
}

const ViewLine* View::Find(std::string_view key) const {
  for (const auto& l : lines)
    if (l.key == key) return &l;
  return nullptr;
}

std::string CurrentRoom(plat::Platform& p) {
  if (p.modules().IsLoaded("room")) {
    plat::Value r;
    if (p.modules().CallIfDefined("room", "GetCurrent", plat::Value::array(), &r) && r.is_string() &&
        !r.get_ref<const std::string&>().empty())
      return r.get<std::string>();
  }
  const plat::Scene& scene = p.scene();
  const std::string layer(plat::LayerName(plat::Layer::LevelInternal));
  std::string topmost, topmost_visible;
  for (const auto& name : scene.Children(layer)) {
    if (!IsRoomName(name)) continue;
    topmost = name;
    if (scene.Visible(name)) topmost_visible = name;
  }
  return topmost_visible.empty() ? topmost : topmost_visible;
}

bool SeenVisible(const plat::Scene& scene, std::string_view name) { return scene.Seen(name); }

// A text slid out of the field with its panel is drawn where no player sees it.
bool OnScreen(const plat::Scene& scene, std::string_view name) {
  const std::optional<plat::Rect> area = scene.FieldRect(name);
  return !area || area->Intersects(scene.FieldBounds());
}

namespace {
constexpr std::string_view kToolRoots[] = {"cheater", "obj_cheater_review_field", "wnd_dialog_cheater"};
}  // namespace

bool InDeveloperTools(const plat::Scene& scene, std::string_view name) {
  for (std::string_view root : kToolRoots)
    if (name == root || (scene.Exists(root) && scene.IsDescendantOf(name, root))) return true;
  return false;
}

namespace {

// The room, close-up or item view an object is drawn in: its nearest such
// ancestor, itself included ("" for the interface's own controls).
std::string PictureRoot(const plat::Scene& scene, std::string_view name) {
  for (std::string at(name); !at.empty(); at = scene.ParentName(at))
    if (IsRoomName(at) || at.starts_with("zz_") || at.starts_with("inv_complex_")) return at;
  return {};
}

}  // namespace

Picture SeenPicture(plat::Platform& p) {
  const plat::Scene& scene = p.scene();
  const plat::ObjIndex level = scene.LayerIndex(plat::Layer::Level);
  const plat::ObjIndex iface = scene.LayerIndex(plat::Layer::Interface);
  struct Frame {
    bool seen;
    bool in_picture;  // the level, or an item's view over the bar
    bool in_iface;
    bool in_tools;
  };
  std::vector<Frame> path;
  Picture out;
  scene.ForEachInDrawOrder([&](const plat::Object& o, int depth) {
    path.resize(static_cast<std::size_t>(depth));
    const Frame parent = depth > 0 ? path.back() : Frame{true, false, false, false};
    const bool tool = std::find(std::begin(kToolRoots), std::end(kToolRoots), o.name) != std::end(kToolRoots);
    const Frame me{parent.seen && o.visible && o.Get(plat::Prop::Alpha) > 0,
                   parent.in_picture || o.self == level || (parent.in_iface && o.name.starts_with("inv_complex_")),
                   parent.in_iface || o.self == iface, parent.in_tools || tool};
    path.push_back(me);
    // Only what is drawn: a timer or an empty holder is no place.
    if (!me.seen || me.in_tools || !scene.FieldRect(o.name) || !OnScreen(scene, o.name)) return;
    if (IsPlace(p, o.name)) {
      out.places.push_back(o.name);
      return;
    }
    const bool answers = std::any_of(o.handlers.begin(), o.handlers.end(), [](const plat::Handler& h) { return !h.empty(); });
    // Rooms and close-ups have lines of their own.
    const bool root = IsRoomName(o.name) || o.name.starts_with("zz_");
    if (me.in_picture && !answers && !root && !LabelId(p.strings(), o.name).empty()) out.seen.push_back(o.name);
  });
  // What lies under an open close-up's frame, a window or another picture is
  // out of reach: the hit test at its middle finds a seen thing of another
  // picture there (an unseen cover, such as the input lock, hides nothing).
  auto hidden = [&](const std::string& name) {
    const std::string root = PictureRoot(scene, name);
    const std::optional<plat::Rect> area = scene.FieldRect(name);
    const plat::Rect field = scene.FieldBounds();
    const double x0 = std::max(area->x, field.x), x1 = std::min(area->x + area->w, field.x + field.w);
    const double y0 = std::max(area->y, field.y), y1 = std::min(area->y + area->h, field.y + field.h);
    const std::string over = p.input().HitTest({(x0 + x1) / 2, (y0 + y1) / 2});
    return !over.empty() && over != name && scene.Seen(over) && PictureRoot(scene, over) != root;
  };
  std::erase_if(out.places, hidden);
  std::erase_if(out.seen, hidden);
  std::reverse(out.places.begin(), out.places.end());
  std::reverse(out.seen.begin(), out.seen.end());
  return out;
}

// The loading screen while a level loads, by the clip its animation shows.
void AddLoadingLine(plat::Platform& p, View& view) {
  if (!p.LoadingScreenShown()) return;
  const plat::Scene& scene = p.scene();
  const plat::ObjIndex root = scene.IndexOf(plat::Platform::kLoadingObject);
  std::string clip;
  scene.ForEachInDrawOrder([&](const plat::Object& o, int) {
    if (!clip.empty() || o.kind != plat::Kind::Animation || !SeenVisible(scene, o.name)) return;
    bool under = false;
    for (const plat::Object* a = &o; a && !under; a = scene.At(a->parent)) under = a->self == root;
    if (!under) return;
    const double frame = o.Get(plat::Prop::Frame);
    for (const auto& [name, c] : o.clips)
      if (frame >= c.first && frame <= c.last && (clip.empty() || name < clip)) clip = name;
  });
  view.lines.push_back({"loading", clip.empty() ? "shown" : clip});
}

View Capture(plat::Platform& p) {
  const plat::Scene& scene = p.scene();
  const plat::ObjIndex level = scene.LayerIndex(plat::Layer::Level);
  const plat::ObjIndex iface = scene.LayerIndex(plat::Layer::Interface);

  struct Frame {
    bool seen;
    bool in_level;  // the level layer or under it
    bool in_iface;  // the interface layer or under it
    bool in_wnd;    // inside a window (its parts are not windows of their own)
    bool in_tools;  // the developer tools or under them
  };
  std::vector<Frame> path;
  std::vector<std::string> closeups, windows, inventory, held;
  std::vector<ViewLine> texts;
  scene.ForEachInDrawOrder([&](const plat::Object& o, int depth) {
    path.resize(static_cast<std::size_t>(depth));
    const Frame parent = depth > 0 ? path.back() : Frame{true, false, false, false, false};
    // A faded-out object (alpha 0, itself or an ancestor) is not seen either.
    const bool shown = o.visible && o.Get(plat::Prop::Alpha) > 0;
    const bool wnd = o.name.starts_with("wnd_") ||
                     std::find(std::begin(kPanelWindows), std::end(kPanelWindows), o.name) != std::end(kPanelWindows);
    const bool tool = std::find(std::begin(kToolRoots), std::end(kToolRoots), o.name) != std::end(kToolRoots);
    const Frame me{parent.seen && shown, parent.in_level || o.self == level, parent.in_iface || o.self == iface,
                   parent.in_wnd || wnd, parent.in_tools || tool};
    path.push_back(me);
    if (!me.seen) return;
    if (parent.in_level && o.name.starts_with("zz_")) closeups.push_back(o.name);
    if (wnd && !parent.in_wnd && !me.in_tools) windows.push_back(Named(p, o.name));
    if (parent.in_iface && o.name.starts_with("inv_")) inventory.push_back(o.name);
    if (parent.in_level && o.name.ends_with(kHeldTail) && !scene.ParentName(o.name).ends_with(kHeldTail))
      held.push_back(Described(p, o.name));
    // Texts of the interface and of the room or close-up on screen.
    if (parent.in_iface || parent.in_level || parent.in_tools) {
      if ((o.kind == plat::Kind::Text || o.kind == plat::Kind::TextEntry) && OnScreen(p.scene(), o.name)) {
        std::string shown = ShownText(p, o.name);
        // A line of a list struck out by its slot's line: found.
        const std::string strike = scene.ParentName(o.name) + "_line";
        const std::string mark = scene.Exists(strike) && scene.Seen(strike) ? " (found)" : "";
        if (!shown.empty()) texts.push_back({"text " + o.name, "\"" + OneLine(shown) + "\"" + mark});
      }
    }
  });

  View view;
  const std::string room = CurrentRoom(p);
  view.lines.push_back({"room", room.empty() ? "none" : Named(p, room)});
  AddLoadingLine(p, view);
  std::vector<std::string> named_closeups;
  for (const auto& z : closeups) named_closeups.push_back(Named(p, z));
  view.lines.push_back({"closeup", JoinOrNone(named_closeups)});
  AddStateLines(p, room, closeups, inventory, view);
  view.lines.push_back({"windows", JoinOrNone(windows)});
  view.lines.insert(view.lines.end(), texts.begin(), texts.end());
  AddVideoLines(p, view);
  AddInventoryLine(p, inventory, view);
  // What the game handed to the pointer, and what follows it drawn.
  if (const std::string& in_hand = p.input().Held(); !in_hand.empty()) held.insert(held.begin(), Described(p, in_hand));
  if (!held.empty()) view.lines.push_back({"held", JoinOrNone(held)});
  AddChargeLines(p, view);
  return view;
}

void PrintView(const View& view, std::ostream& out) {
  for (const auto& l : view.lines) out << (IsStateLine(l) ? std::string(kStateKey) : l.key) << ": " << l.value << '\n';
}

void PrintChanges(const View& before, const View& now, std::ostream& out) {
  const std::vector<std::string> states_before = StateTexts(before), states_now = StateTexts(now);
  const bool states_changed = states_before != states_now;
  for (const auto& l : now.lines) {
    if (IsStateLine(l)) {
      if (states_changed) out << kStateKey << ": " << l.value << '\n';
      continue;
    }
    const ViewLine* old = before.Find(l.key);
    if (!old || old->value != l.value) out << l.key << ": " << l.value << '\n';
  }
  if (states_changed && states_now.empty()) out << kStateKey << ": none\n";
  for (const auto& l : before.lines)
    if (!IsStateLine(l) && !now.Find(l.key)) out << l.key << ": hidden\n";
}

}  // namespace app
