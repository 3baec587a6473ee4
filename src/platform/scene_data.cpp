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

namespace plat {

namespace {

enum class Key : std::uint8_t {
  Name, Kind, Parent, Prop, Flag, Text, Params, Font, Resource, InputRect, User, Clips, FrameCount, Mesh,
  Duration, Events
};
struct KeyInfo {
  Key key;
  int sub = 0;  // Prop index; flag number
};

const std::unordered_map<std::string_view, KeyInfo>& Keys() {
  static const std::unordered_map<std::string_view, KeyInfo> keys = [] {
    std::unordered_map<std::string_view, KeyInfo> m{
        {"name", {Key::Name}},         {"kind", {Key::Kind}},     {"parent", {Key::Parent}},
        {"visible", {Key::Flag, 0}},   {"active", {Key::Flag, 1}}, {"input", {Key::Flag, 2}},
        {"draggable", {Key::Flag, 3}}, {"text", {Key::Text}},     {"params", {Key::Params}},
        {"font", {Key::Font}},         {"resource", {Key::Resource}}, {"input_rect", {Key::InputRect}},
        {"user", {Key::User}},         {"clips", {Key::Clips}},   {"frame_count", {Key::FrameCount}},
        {"mesh", {Key::Mesh}},         {"duration", {Key::Duration}}, {"events", {Key::Events}},
    };
    for (int q = 0; q < kPropCount; ++q) m.emplace(PropName(static_cast<Prop>(q)), KeyInfo{Key::Prop, q});
    return m;
  }();
  return keys;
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
  const auto& keys = Keys();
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
      auto k = keys.find(it.key());
      if (k == keys.end()) {
        minor.push_back("unknown key '" + it.key() + "' (ignored)");
        continue;
      }
      std::string why = CheckValue(k->second, it.key(), it.value());
      if (!why.empty()) fatal.push_back(std::move(why));
      known.emplace_back(&k->second, &it.value());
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

template <class Fail>
void LoadParts(Scene& scene, Trace& trace, const Value& doc, const std::string& file, SceneDataResult& res,
               Fail& fail) {
  std::string why;
  // A big room keeps its close-ups in files of their own beside it, loaded
  // after its own objects (so they may hang under them). A part is a plain
  // file name in the same folder: never a path.
  const Value& parts = Member(doc, "parts");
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
    Value pdoc;
    if (!ParseValue(ptext, pdoc, &why)) {
      fail(part_file + ": malformed JSON: " + why);
      continue;
    }
    SceneDataResult sub = LoadObjects(scene, trace, pdoc, part_file, true);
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
    return res;
  };
  thread_local std::string text;
  switch (ReadText(file, text)) {
    case Read::kMissing:
      return {};
    case Read::kFailed:
      return fail(file + ": cannot be read");
    case Read::kOk:
      break;
  }
  Value doc;
  std::string why;
  if (!ParseValue(text, doc, &why)) return fail(file + ": malformed JSON: " + why);
  // Nothing below should throw; should a value slip past the checks, the
  // file is reported and what was made so far stays listed for deletion.
  try {
    res = LoadObjects(scene, trace, doc, file, true);
    LoadParts(scene, trace, doc, file, res, fail);
  } catch (const Value::exception& ex) {
    fail(file + ": " + ex.what());
  }
  res.tables = Value::object();
  if (doc.is_object())
    for (const char* key : {"steps", "sequences"})
      if (auto it = doc.find(key); it != doc.end()) res.tables[key] = std::move(*it);
  return res;
}

}  // namespace plat
