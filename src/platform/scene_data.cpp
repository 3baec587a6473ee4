#include "platform/scene_data.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <functional>
#include <unordered_map>

#include "platform/scene.h"
#include "platform/trace.h"
#include "platform/value_dom.h"

namespace plat {

namespace {

enum class Key : std::uint8_t {
  Name, Kind, Parent, Prop, Flag, Text, Params, Font, Resource, InputRect, User, Clips, FrameCount, Mesh,
  Duration, Events
};
struct KeyInfo {
  Key key;
  int sub = 0;  // Prop index; flag number
  int id = 0;   // the key's own number, below kKeyCount
};
constexpr int kKeyCount = 18 + kPropCount;
static_assert(kKeyCount <= 64, "a key's number is a bit of one word");

// The known keys in a small table of a power of two: some twenty
// thousand lookups a start, none of them dividing.
const KeyInfo* FindKey(std::string_view key) {
  struct Slot {
    std::string_view key;
    KeyInfo info;
  };
  static constexpr std::size_t kSlots = 128;
  static const std::array<Slot, kSlots> table = [] {
    std::vector<std::pair<std::string_view, KeyInfo>> m{
        {"name", {Key::Name}},         {"kind", {Key::Kind}},     {"parent", {Key::Parent}},
        {"visible", {Key::Flag, 0}},   {"active", {Key::Flag, 1}}, {"input", {Key::Flag, 2}},
        {"draggable", {Key::Flag, 3}}, {"text", {Key::Text}},     {"params", {Key::Params}},
        {"font", {Key::Font}},         {"resource", {Key::Resource}}, {"input_rect", {Key::InputRect}},
        {"user", {Key::User}},         {"clips", {Key::Clips}},   {"frame_count", {Key::FrameCount}},
        {"mesh", {Key::Mesh}},         {"duration", {Key::Duration}}, {"events", {Key::Events}},
    };
    for (int q = 0; q < kPropCount; ++q) m.emplace_back(PropName(static_cast<Prop>(q)), KeyInfo{Key::Prop, q});
    std::array<Slot, kSlots> t{};
    int id = 0;
    for (auto& [name, info] : m) {
      info.id = id++;
      std::size_t k = NameHash{}(name) & (kSlots - 1);
      while (!t[k].key.empty()) k = (k + 1) & (kSlots - 1);
      t[k] = Slot{name, info};
    }
    return t;
  }();
  for (std::size_t k = NameHash{}(key) & (kSlots - 1);; k = (k + 1) & (kSlots - 1)) {
    const Slot& slot = table[k];
    if (slot.key.empty()) return nullptr;
    if (slot.key == key) return &slot.info;
  }
}

bool IsFlag(const Value& v) {
  return v.is_boolean() || (v.is_number() && (v.get<double>() == 0.0 || v.get<double>() == 1.0));
}

bool IsWhole(const Value& v) { return v.is_number() && std::floor(v.get<double>()) == v.get<double>(); }

std::optional<Handler> ParseCall(std::string_view call, std::string* problem) {
  auto colon = call.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == call.size() ||
      call.find(':', colon + 1) != std::string_view::npos) {
    if (problem) *problem = "'" + std::string(call) + "' is not \"module:operation\"";
    return std::nullopt;
  }
  Handler h;
  h.module = std::string(call.substr(0, colon));
  h.op = std::string(call.substr(colon + 1));
  return h;
}

std::string CheckClips(const Value& v) {
  if (!v.is_object()) return "clips: not an object";
  for (auto it = v.begin(); it != v.end(); ++it) {
    const Value& c = it.value();
    // Made only for a problem: a start checks thousands of sound clips.
    auto where = [&it] { return "clip '" + it.key() + "': "; };
    if (!c.is_object()) return where() + "not an object";
    if (!IsWhole(Member(c, "first")) || !IsWhole(Member(c, "last"))) return where() + "needs whole numbers first and last";
    for (auto f = c.begin(); f != c.end(); ++f) {
      const std::string& k = f.key();
      if (k == "first" || k == "last") continue;
      if (k == "fps") {
        if (!f->is_number() || f->get<double>() <= 0) return where() + "fps must be a number above 0";
      } else if (k == "loop") {
        if (!IsFlag(*f)) return where() + "loop must be true/false or 1/0";
      } else {
        return where() + "unknown key '" + k + "'";
      }
    }
  }
  return {};
}

// What a read binding does with its arguments: a check only looks at them.
enum class Args : std::uint8_t { kCopy, kMove, kCheck };
std::optional<Handler> HandlerFrom(const Value& v, std::string* problem, Args args);

// The problem with one key's value, "" when it is fine.
std::string CheckValue(const KeyInfo& info, std::string_view key, const Value& v) {
  auto type = [&](std::string_view what) { return std::string(key) + ": must be " + std::string(what); };
  switch (info.key) {
    case Key::Name:
    case Key::Kind:
    case Key::Parent:
      return {};  // checked first, by the caller
    case Key::Prop:
      return v.is_number() ? std::string() : type("a number");
    case Key::Flag:
      return IsFlag(v) ? std::string() : type("true/false or 1/0");
    case Key::Text:
    case Key::Font:
    case Key::Resource:
      return v.is_string() ? std::string() : type("a text");
    case Key::Params:
      if (!v.is_array()) return type("a list");
      return v.size() <= 5 ? std::string() : type("at most 5 parameters");
    case Key::InputRect: {
      bool ok = v.is_array() && v.size() == 4;
      for (std::size_t i = 0; ok && i < 4; ++i) ok = v[i].is_number();
      if (!ok) return type("[x, y, w, h] of numbers");
      if (v[2].get<double>() < 0 || v[3].get<double>() < 0) return type("of size not below 0");
      return {};
    }
    case Key::User:
      return v.is_object() ? std::string() : type("an object");
    case Key::Clips:
      return CheckClips(v);
    case Key::FrameCount:
      return IsWhole(v) && v.get<double>() >= 1 ? std::string() : type("a whole number from 1");
    case Key::Mesh: {
      bool ok = v.is_array() && v.size() == 32;
      for (std::size_t i = 0; ok && i < 32; ++i) ok = v[i].is_number();
      return ok ? std::string() : type("a list of 32 numbers");
    }
    case Key::Duration:
      return v.is_number() && v.get<double>() >= 0 ? std::string() : type("a number not below 0");
    case Key::Events: {
      if (!v.is_object()) return type("an object");
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (!EventFromName(it.key())) return "unknown event '" + it.key() + "'";
        std::string why;
        if (!HandlerFrom(it.value(), &why, Args::kCheck)) return "event '" + it.key() + "': bad binding: " + why;
      }
      return {};
    }
  }
  return {};
}

// With `steal`, texts, lists and subtrees are moved out of `v`: the document
// they come from is the loader's own and dropped once the objects are made.
void ApplyValue(Object& o, const KeyInfo& info, const Value& v, bool steal) {
  Value& own = const_cast<Value&>(v);  // only written to when `steal`
  switch (info.key) {
    case Key::Name:
    case Key::Kind:
    case Key::Parent:
      break;
    case Key::Prop:
      o.p[info.sub] = v.get<double>();
      break;
    case Key::Flag: {
      bool f = Flag(v);
      (info.sub == 0 ? o.visible : info.sub == 1 ? o.active : info.sub == 2 ? o.input : o.draggable) = f;
      break;
    }
    case Key::Text:
      if (steal) o.text = std::move(own.get_ref<std::string&>());
      else o.text = v.get<std::string>();
      break;
    case Key::Font:
      if (steal) o.font = std::move(own.get_ref<std::string&>());
      else o.font = v.get<std::string>();
      break;
    case Key::Resource:
      if (steal) o.resource = std::move(own.get_ref<std::string&>());
      else o.resource = v.get<std::string>();
      break;
    case Key::Params:
      if (steal) o.text_params.assign(std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
      else o.text_params.assign(v.begin(), v.end());
      break;
    case Key::InputRect:
      o.input_rect = Rect{v[0].get<double>(), v[1].get<double>(), v[2].get<double>(), v[3].get<double>()};
      break;
    case Key::User:
      if (steal) o.user = std::move(own);
      else o.user = v;
      break;
    case Key::Clips:
      for (auto it = v.begin(); it != v.end(); ++it) {
        const Value& c = it.value();
        o.clips[it.key()] = Clip{ToInt(Member(c, "first")), ToInt(Member(c, "last")),
                                 Num(Member(c, "fps"), 25.0), Flag(Member(c, "loop"))};
      }
      break;
    case Key::FrameCount:
      o.frame_count = ToInt(v, 1);
      break;
    case Key::Mesh:
      o.mesh.clear();
      for (const Value& m : v) o.mesh.push_back(m.get<double>());
      break;
    case Key::Duration:
      o.duration = v.get<double>();
      break;
    case Key::Events:
      for (auto it = v.begin(); it != v.end(); ++it)
        o.handlers[static_cast<int>(*EventFromName(it.key()))] = *HandlerFrom(it.value(), nullptr, steal ? Args::kMove : Args::kCopy);
      break;
  }
}

}  // namespace

std::optional<Handler> HandlerFromValue(const Value& v, std::string* problem) {
  return HandlerFrom(v, problem, Args::kCopy);
}

namespace {

std::optional<Handler> HandlerFrom(const Value& v, std::string* problem, Args args) {
  if (v.is_string()) return ParseCall(v.get_ref<const std::string&>(), problem);
  if (!v.is_object()) {
    if (problem) *problem = "must be \"module:operation\" or {\"call\": ...}";
    return std::nullopt;
  }
  const Value& call = Member(v, "call");
  if (!call.is_string()) {
    if (problem) *problem = "no \"call\" text";
    return std::nullopt;
  }
  auto h = ParseCall(call.get_ref<const std::string&>(), problem);
  if (!h) return std::nullopt;
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string& k = it.key();
    if (k == "call") continue;
    if (k == "args" && it->is_array()) {
      if (args == Args::kMove) h->args = std::move(const_cast<Value&>(*it));
      else if (args == Args::kCopy) h->args = *it;
    } else if (k == "sender" && IsFlag(*it)) {
      h->sender = Flag(*it);
    } else {
      if (problem)
        *problem = k == "args" ? "args must be a list"
                   : k == "sender" ? "sender must be true/false or 1/0"
                                   : "unknown key '" + k + "'";
      return std::nullopt;
    }
  }
  return h;
}

}  // namespace

Value HandlerToValue(const Handler& h) {
  std::string call = h.module + ":" + h.op;
  if (!h.sender && (h.args.is_null() || h.args.empty())) return call;
  return Value{{"call", call}, {"args", h.args.is_null() ? Value::array() : h.args}, {"sender", h.sender}};
}

namespace {

using Reporter = std::function<void(std::string)>;
using Positions = std::unordered_map<std::string_view, std::size_t>;

// Checks one entry of the "objects" list and creates it when nothing fatal
// was found. The lists are the caller's, reused between objects.
void LoadObject(Scene& scene, const Value& e, std::size_t i, const std::string& file,
                const std::function<const Positions&()>& positions, SceneDataResult& res,
                const Reporter& report, std::vector<std::string>& fatal, std::vector<std::string>& minor,
                std::vector<std::pair<const KeyInfo*, const Value*>>& known, bool steal) {
  fatal.clear();
  minor.clear();
  known.clear();
  const Value& name_v = Member(e, "name");
  // Views into the document: neither key is moved out of it.
  const std::string_view name = name_v.is_string() ? std::string_view(name_v.get_ref<const std::string&>()) : std::string_view();

  Kind kind = Kind::Object;
  std::string_view parent;
  if (!e.is_object()) {
    fatal.push_back("not an object");
  } else {
    if (name.empty()) fatal.push_back("no name");
    else if (scene.Exists(name)) fatal.push_back("name '" + std::string(name) + "' is taken");
    else if (const std::string_view prefix = scene.ReservedPrefix(name); !prefix.empty())
      fatal.push_back("name '" + std::string(name) + "' is one the game makes at run time (" + std::string(prefix) +
                      "...)");

    const Value& kind_v = Member(e, "kind");
    if (!kind_v.is_null()) {
      auto k = kind_v.is_string() ? KindFromName(kind_v.get_ref<const std::string&>()) : std::nullopt;
      if (k) kind = *k;
      else fatal.push_back("unknown kind " + DumpSafe(kind_v));
    }

    const Value& parent_v = Member(e, "parent");
    if (!parent_v.is_null()) {
      if (!parent_v.is_string()) {
        fatal.push_back("parent: must be a text");
      } else {
        parent = parent_v.get_ref<const std::string&>();
        if (!scene.Exists(parent)) {
          const Positions& position = positions();
          auto at = position.find(parent);
          if (at == position.end()) fatal.push_back("parent '" + std::string(parent) + "' does not exist");
          else if (at->second == i) fatal.push_back("parent is the object itself");
          else if (at->second > i) fatal.push_back("parent '" + std::string(parent) + "' comes later in the file");
          else fatal.push_back("parent '" + std::string(parent) + "' was not created");
        }
      }
    }

    for (auto it = e.begin(); it != e.end(); ++it) {
      const KeyInfo* k = FindKey(it.key());
      if (!k) {
        minor.push_back("unknown key '" + it.key() + "' (ignored)");
        continue;
      }
      std::string why = CheckValue(*k, it.key(), it.value());
      if (!why.empty()) fatal.push_back(std::move(why));
      known.emplace_back(k, &it.value());
    }
  }

  if (!fatal.empty() || !minor.empty()) {
    std::string head = file + ": object " + (name.empty() ? "#" + std::to_string(i) : "'" + std::string(name) + "'") + ": ";
    for (auto& p : fatal) report(head + p + " (object not created)");
    for (auto& p : minor) report(head + p);
    if (!fatal.empty()) return;
  }

  Object* o = scene.Create(name, kind);
  // Listed at once, so that the module deletes it even if a value fails below.
  res.created.emplace_back(name);
  for (const auto& [info, value] : known) ApplyValue(*o, *info, *value, steal);
  // Attached after z is set, so it goes straight to its place among the siblings.
  if (!parent.empty()) scene.Attach(name, parent);
}

}  // namespace

namespace {

SceneDataResult LoadObjects(Scene& scene, Trace& trace, const Value& doc, const std::string& file, bool steal) {
  SceneDataResult res;
  auto report = [&](std::string line) {
    trace.Log("[scene data] " + line);
    res.errors.push_back(std::move(line));
    res.ok = false;
  };
  const Value& objects = Member(doc, "objects");
  if (!objects.is_array()) {
    report(file + ": no \"objects\" list");
    return res;
  }

  // Where each name first stands in the file, to tell "later" from "missing":
  // made only when a parent is not found, which a sound file never needs.
  Positions position;
  bool indexed = false;
  const std::function<const Positions&()> positions = [&]() -> const Positions& {
    if (!indexed) {
      indexed = true;
      position.reserve(objects.size());
      for (std::size_t i = 0; i < objects.size(); ++i) {
        const Value& n = Member(objects[i], "name");
        if (n.is_string()) position.emplace(n.get_ref<const std::string&>(), i);
      }
    }
    return position;
  };
  res.created.reserve(objects.size());

  std::vector<std::string> fatal, minor;
  std::vector<std::pair<const KeyInfo*, const Value*>> known;  // checked keys, applied once the object is made
  for (std::size_t i = 0; i < objects.size(); ++i) {
    try {
      LoadObject(scene, objects[i], i, file, positions, res, report, fatal, minor, known, steal);
    } catch (const Value::exception& ex) {
      // The checks leave nothing to throw; should one slip, the object is
      // reported and the rest of the file still loads.
      report(file + ": object #" + std::to_string(i) + ": " + ex.what());
    }
  }
  return res;
}

// --- the file read straight from the fast reader's document ---------------------------
//
// A start reads some three thousand objects. An entry that needs no report
// (every key known and given once, each value of its type, the name new,
// the parent there) is made straight from the document, and only the values
// an object keeps whole (user data, clips, bindings, parameters) become
// Values. Any other entry becomes a Value and goes the way above, which
// reports, so both ways make the same objects and the same lines.

using Dom = simdjson::dom::element;
using simdjson::dom::element_type;

// The member `key` of an object element, the last one when it is given
// twice (as the Value of the element keeps it).
bool LastMember(Dom e, std::string_view key, Dom& out) {
  simdjson::dom::object members;
  if (e.get_object().get(members) != simdjson::SUCCESS) return false;
  bool found = false;
  for (const auto [k, v] : members)
    if (k == key) {
      out = v;
      found = true;
    }
  return found;
}

bool DomNumber(Dom e, double& d) {
  switch (e.type()) {
    case element_type::INT64:
      d = static_cast<double>(e.get_int64().value_unsafe());
      return true;
    case element_type::UINT64:
      d = static_cast<double>(e.get_uint64().value_unsafe());
      return true;
    case element_type::DOUBLE:
      d = e.get_double().value_unsafe();
      return true;
    default:
      return false;
  }
}

bool DomText(Dom e, std::string_view& t) { return e.get_string().get(t) == simdjson::SUCCESS; }

// A value checked for its key, kept until the object is made.
struct DomValue {
  const KeyInfo* info = nullptr;
  double num = 0;          // numbers and flags
  std::string_view text;   // texts
  std::size_t whole = 0;   // index into the whole values
  Rect rect;               // input_rect
};

bool DomFlag(Dom e, double& d) {
  bool b = false;
  if (e.get_bool().get(b) == simdjson::SUCCESS) {
    d = b ? 1 : 0;
    return true;
  }
  return DomNumber(e, d) && (d == 0.0 || d == 1.0);
}

// An object's bindings when every one reads cleanly (as HandlerFrom takes
// them), each event once; false for anything that needs a report.
bool DomEvents(Dom e, std::vector<std::pair<int, Handler>>& out) {
  simdjson::dom::object events;
  if (e.get_object().get(events) != simdjson::SUCCESS) return false;
  std::uint32_t seen = 0;
  for (const auto [name, binding] : events) {
    const auto ev = EventFromName(name);
    if (!ev) return false;
    const std::uint32_t bit = std::uint32_t{1} << static_cast<int>(*ev);
    if (seen & bit) return false;
    seen |= bit;
    std::string_view call;
    if (DomText(binding, call)) {
      auto h = ParseCall(call, nullptr);
      if (!h) return false;
      out.emplace_back(static_cast<int>(*ev), std::move(*h));
      continue;
    }
    simdjson::dom::object keys;
    if (binding.get_object().get(keys) != simdjson::SUCCESS) return false;
    bool has_call = false, has_args = false, has_sender = false;
    Dom args;
    double sender = 0;
    for (const auto [k, v] : keys) {
      if (k == "call") {
        if (has_call || !DomText(v, call)) return false;
        has_call = true;
      } else if (k == "args") {
        if (has_args || v.type() != element_type::ARRAY) return false;
        args = v;
        has_args = true;
      } else if (k == "sender") {
        if (has_sender || !DomFlag(v, sender)) return false;
        has_sender = true;
      } else {
        return false;
      }
    }
    if (!has_call) return false;
    auto h = ParseCall(call, nullptr);
    if (!h) return false;
    if (has_args) h->args = ValueOf(args);
    h->sender = sender != 0.0;
    out.emplace_back(static_cast<int>(*ev), std::move(*h));
  }
  return true;
}

bool DomRect(Dom e, Rect& r) {
  simdjson::dom::array list;
  if (e.get_array().get(list) != simdjson::SUCCESS || list.size() != 4) return false;
  double d[4];
  std::size_t i = 0;
  for (Dom x : list)
    if (!DomNumber(x, d[i++])) return false;
  if (d[2] < 0 || d[3] < 0) return false;
  r = Rect{d[0], d[1], d[2], d[3]};
  return true;
}

// Makes entry `e` when it needs no report; false leaves the scene as it was.
bool LoadCleanObject(Scene& scene, Dom e, SceneDataResult& res, std::vector<DomValue>& values,
                     std::vector<Value>& wholes, std::vector<std::pair<int, Handler>>& handlers) {
  simdjson::dom::object members;
  if (e.get_object().get(members) != simdjson::SUCCESS) return false;
  values.clear();
  wholes.clear();
  handlers.clear();
  std::uint64_t seen = 0;
  std::string_view name, parent;
  Kind kind = Kind::Object;
  for (const auto [key, v] : members) {
    const KeyInfo* k = FindKey(key);
    if (!k) return false;
    const KeyInfo& info = *k;
    const std::uint64_t bit = std::uint64_t{1} << info.id;
    if (seen & bit) return false;
    seen |= bit;
    DomValue d;
    d.info = &info;
    switch (info.key) {
      case Key::Name:
        if (!DomText(v, name) || name.empty()) return false;
        continue;
      case Key::Kind: {
        std::string_view t;
        if (!DomText(v, t)) return false;
        const auto got = KindFromName(t);
        if (!got) return false;
        kind = *got;
        continue;
      }
      case Key::Parent:
        if (!DomText(v, parent) || parent.empty()) return false;
        continue;
      case Key::Prop:
        if (!DomNumber(v, d.num)) return false;
        break;
      case Key::Flag:
        if (!DomFlag(v, d.num)) return false;
        break;
      case Key::Events:
        if (!DomEvents(v, handlers)) return false;
        break;
      case Key::InputRect:
        if (!DomRect(v, d.rect)) return false;
        break;
      case Key::Text:
      case Key::Font:
      case Key::Resource:
        if (!DomText(v, d.text)) return false;
        break;
      case Key::FrameCount:
        if (!DomNumber(v, d.num) || std::floor(d.num) != d.num || d.num < 1) return false;
        break;
      case Key::Duration:
        if (!DomNumber(v, d.num) || !(d.num >= 0)) return false;
        break;
      case Key::Params:
      case Key::User:
      case Key::Clips:
      case Key::Mesh: {
        Value whole = ValueOf(v);
        if (!CheckValue(info, key, whole).empty()) return false;
        d.whole = wholes.size();
        wholes.push_back(std::move(whole));
        break;
      }
    }
    values.push_back(d);
  }
  if (name.empty() || scene.Exists(name) || !scene.ReservedPrefix(name).empty()) return false;
  if (!parent.empty() && !scene.Exists(parent)) return false;

  Object* o = scene.Create(name, kind);
  res.created.emplace_back(name);
  for (const DomValue& d : values) {
    switch (d.info->key) {
      case Key::Prop:
        o->p[d.info->sub] = d.num;
        break;
      case Key::Flag: {
        const int f = d.info->sub;
        (f == 0 ? o->visible : f == 1 ? o->active : f == 2 ? o->input : o->draggable) = d.num != 0.0;
        break;
      }
      case Key::Text:
        o->text = d.text;
        break;
      case Key::Font:
        o->font = d.text;
        break;
      case Key::Resource:
        o->resource = d.text;
        break;
      case Key::FrameCount:
        o->frame_count = ToInt(d.num, 1);
        break;
      case Key::Duration:
        o->duration = d.num;
        break;
      case Key::InputRect:
        o->input_rect = d.rect;
        break;
      case Key::Events:
        for (auto& [ev, h] : handlers) o->handlers[ev] = std::move(h);
        break;
      default:
        ApplyValue(*o, *d.info, wholes[d.whole], true);
        break;
    }
  }
  if (!parent.empty()) scene.Attach(name, parent);
  return true;
}

SceneDataResult LoadDomObjects(Scene& scene, Trace& trace, Dom doc, const std::string& file) {
  SceneDataResult res;
  auto report = [&](std::string line) {
    trace.Log("[scene data] " + line);
    res.errors.push_back(std::move(line));
    res.ok = false;
  };
  Dom objects_e;
  simdjson::dom::array objects;
  if (!LastMember(doc, "objects", objects_e) || objects_e.get_array().get(objects) != simdjson::SUCCESS) {
    report(file + ": no \"objects\" list");
    return res;
  }
  Positions position;
  bool indexed = false;
  const std::function<const Positions&()> positions = [&]() -> const Positions& {
    if (!indexed) {
      indexed = true;
      std::size_t i = 0;
      for (Dom e : objects) {
        Dom n;
        std::string_view t;
        if (LastMember(e, "name", n) && DomText(n, t)) position.emplace(t, i);
        ++i;
      }
    }
    return position;
  };
  res.created.reserve(objects.size());

  std::vector<DomValue> values;
  std::vector<Value> wholes;
  std::vector<std::pair<int, Handler>> handlers;
  std::vector<std::string> fatal, minor;
  std::vector<std::pair<const KeyInfo*, const Value*>> known;
  std::size_t i = 0;
  for (Dom e : objects) {
    try {
      if (!LoadCleanObject(scene, e, res, values, wholes, handlers)) {
        Value entry = ValueOf(e);
        LoadObject(scene, entry, i, file, positions, res, report, fatal, minor, known, true);
      }
    } catch (const Value::exception& ex) {
      report(file + ": object #" + std::to_string(i) + ": " + ex.what());
    }
    ++i;
  }
  return res;
}

}  // namespace

SceneDataResult LoadSceneDataValue(Scene& scene, Trace& trace, const Value& doc, const std::string& file) {
  return LoadObjects(scene, trace, doc, file, false);
}

namespace {

enum class Read { kOk, kMissing, kFailed };

// The whole file in one read: scene files are loaded at every chapter start.
// The caller's buffer is reused from file to file, and no stream buffer is
// made, so a start does not ask the allocator for large blocks per file.
Read ReadText(const std::string& file, std::string& out) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? Read::kMissing : Read::kFailed;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  out.clear();
  if (ok) out.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  while (ok) {
    if (got == out.size()) out.resize(got + 4096);  // grown since the stat
    const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  out.resize(got);
  return ok ? Read::kOk : Read::kFailed;
}

// The step tables a module's helpers read: "steps", "sequences", "closes", "dialogs"
// and a room's further tables ("purse_steps").
bool IsTable(std::string_view key) {
  return key == "steps" || key == "sequences" || key == "closes" || key == "dialogs" ||
         (key.size() > 6 && key.substr(key.size() - 6) == "_steps");
}

// Reads one file's text into objects: from the fast reader's document when
// it takes the text, else (and for its verdict) through ParseValue. `parts`
// and `tables` (when given) get the file's "parts" and its step tables.
// False for a malformed text, with the reason in `why`.
bool LoadText(Scene& scene, Trace& trace, const std::string& text, const std::string& file, SceneDataResult& res,
              Value* parts, Value* tables, std::string& why) {
  thread_local simdjson::dom::parser parser;
  Dom root;
  if (ParseDom(parser, text, root)) {
    res = LoadDomObjects(scene, trace, root, file);
    Dom e;
    if (parts && LastMember(root, "parts", e)) *parts = ValueOf(e);
    simdjson::dom::object top;
    if (tables && root.get_object().get(top) == simdjson::SUCCESS)
      for (const auto [key, v] : top)
        if (IsTable(key)) (*tables)[std::string(key)] = ValueOf(v);
    return true;
  }
  Value doc;
  if (!ParseValue(text, doc, &why)) return false;
  res = LoadObjects(scene, trace, doc, file, true);
  if (parts) *parts = std::move(const_cast<Value&>(Member(doc, "parts")));
  if (tables && doc.is_object())
    for (auto it = doc.begin(); it != doc.end(); ++it)
      if (IsTable(it.key())) (*tables)[it.key()] = std::move(*it);
  return true;
}

template <class Fail>
void LoadParts(Scene& scene, Trace& trace, const Value& parts, const std::string& file, SceneDataResult& res,
               Fail& fail) {
  std::string why;
  // A big room keeps its close-ups in files of their own beside it, loaded
  // after its own objects (so they may hang under them). A part is a plain
  // file name in the same folder: never a path.
  if (parts.is_null()) return;
  if (!parts.is_array()) {
    fail(file + ": \"parts\" must be a list of file names");
    return;
  }
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  for (const Value& part : parts) {
    const std::string name = part.is_string() ? part.get<std::string>() : std::string();
    const bool plain = !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
    if (!plain) {
      fail(file + ": part " + DumpSafe(part) + " is not a plain file name (skipped)");
      continue;
    }
    const std::string part_file = (folder / (name + ".json")).string();
    // Parts list no parts of their own: one level keeps the layout plain.
    thread_local std::string ptext;
    if (ReadText(part_file, ptext) == Read::kMissing) {
      fail(file + ": part '" + name + "' does not exist (skipped)");
      continue;
    }
    SceneDataResult sub;
    if (!LoadText(scene, trace, ptext, part_file, sub, nullptr, nullptr, why)) {
      fail(part_file + ": malformed JSON: " + why);
      continue;
    }
    res.ok = res.ok && sub.ok;
    res.created.insert(res.created.end(), std::make_move_iterator(sub.created.begin()),
                       std::make_move_iterator(sub.created.end()));
    res.errors.insert(res.errors.end(), std::make_move_iterator(sub.errors.begin()),
                      std::make_move_iterator(sub.errors.end()));
  }
}

}  // namespace

SceneDataResult LoadSceneData(Scene& scene, Trace& trace, const std::string& file) {
  SceneDataResult res;
  auto fail = [&](std::string line) {
    trace.Log("[scene data] " + line);
    res.errors.push_back(std::move(line));
    res.ok = false;
  };
  thread_local std::string text;
  switch (ReadText(file, text)) {
    case Read::kMissing:
      return {};
    case Read::kFailed:
      fail(file + ": cannot be read");
      return res;
    case Read::kOk:
      break;
  }
  Value parts, tables = Value::object();
  std::string why;
  // Nothing below should throw; should a value slip past the checks, the
  // file is reported and what was made so far stays listed for deletion.
  try {
    if (!LoadText(scene, trace, text, file, res, &parts, &tables, why)) {
      fail(file + ": malformed JSON: " + why);
      return res;
    }
    LoadParts(scene, trace, parts, file, res, fail);
  } catch (const Value::exception& ex) {
    fail(file + ": " + ex.what());
  }
  res.tables = std::move(tables);
  return res;
}

}  // namespace plat
