/*
 * Turns a chapter's chapter.json into a File and starts the chapter from it. Read keeps the raw
 * JSON per path and FindAt keeps the parsed result, both renewed when the file's time stamp
 * changes; Parse fills the File through Reader, which gathers problems as text instead of
 * stopping. Start then logs those problems, runs the widget entries, fills the GameHub tables,
 * runs the module entries and hands over to the shell's load. The index file lists the chapters,
 * their types and a fallback, and the query functions answer from it and from the parsed files.
 */
#include "game/levels/common/chapter_file.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

#include "game/module_base.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace game::chapter {

namespace {

namespace fs = std::filesystem;
using plat::Value;

constexpr std::string_view kIndex = "assets/levels/chapters.json";

std::string FilePath(std::string_view name) { return "assets/levels/" + std::string(name) + "/chapter.json"; }

// A file read once per process and kept while it is unchanged on disk.
struct Cached {
  fs::file_time_type stamp;
  std::optional<Value> json;  // absent: missing or unreadable
  std::string error;
};

// Looks at the file's time on every call and reads again only when the stamp differs, so a changed
// file is picked up without a restart. When the time cannot be had, as for a missing file, both
// `json` and `error` stay empty; a file that exists but fails to read or parse gets an `error`,
// and FindAt and IndexProblem tell the two cases apart by that.
const Cached& Read(const fs::path& file) {
  static std::unordered_map<std::string, Cached> cache;
  std::error_code ec;
  const fs::file_time_type stamp = fs::last_write_time(file, ec);
  auto it = cache.find(file.string());
  if (it != cache.end() && !ec && it->second.stamp == stamp) return it->second;
  Cached c;
  c.stamp = stamp;
  if (!ec) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // The platform's parser: it never throws and refuses what nests too deep
    // for the code that walks a value.
    Value v;
    if (!in)
      c.error = "cannot be read";
    else if (plat::ParseValue(ss.str(), v, &c.error))
      c.json = std::move(v);
  }
  // Elements of an unordered_map keep their address when others are added, so the reference
  // survives Reads of other files. A re-read of the same file assigns over the element, and
  // whatever a caller still holds from the old JSON is gone then.
  return cache[file.string()] = std::move(c);
}

struct Parsed {
  fs::file_time_type stamp;
  File file;
};

// --- parsing -----------------------------------------------------------------------------

class Reader {
 public:
  explicit Reader(File& f) : f_(f) {}

  void Bad(const std::string& what) { f_.problems.push_back(f_.file + ": " + what); }

  std::string Text(const Value& v, const std::string& where) {
    if (v.is_string()) return v.get<std::string>();
    Bad(where + " is not a text");
    return {};
  }
  // Null counts as an absent list and gives no problem. An element that is not text is reported
  // and dropped, an empty text is dropped silently: ["a", "", 5] gives {"a"} and one problem, for
  // element [2].
  std::vector<std::string> Texts(const Value& v, const std::string& where) {
    std::vector<std::string> out;
    if (v.is_null()) return out;
    if (!v.is_array()) {
      Bad(where + " is not a list of texts");
      return out;
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
      std::string t = Text(v[i], where + "[" + std::to_string(i) + "]");
      if (!t.empty()) out.push_back(std::move(t));
    }
    return out;
  }
  // Unlike the list readers, this reports null as well, and so do Text and Int, so a field read
  // through them without a `contains` check first is a required one.
  double Number(const Value& v, const std::string& where, double def = 0) {
    if (v.is_number()) return v.get<double>();
    Bad(where + " is not a number");
    return def;
  }
  int Int(const Value& v, const std::string& where, int def = 0) {
    if (v.is_number()) return plat::ToInt(v, def);
    Bad(where + " is not a number");
    return def;
  }

  // The first key found decides the kind, in the order widget, hide, borrow, load, call, so an
  // entry with both "widget" and "load" adds a widget and loads nothing. A bad entry is reported
  // and left out while the rest keep their order, which is the order Run executes them in.
  std::vector<Entry> Entries(const Value& v, const std::string& where) {
    std::vector<Entry> out;
    if (v.is_null()) return out;
    if (!v.is_array()) {
      Bad(where + " is not a list");
      return out;
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
      const Value& e = v[i];
      const std::string at = where + "[" + std::to_string(i) + "]";
      Entry entry;
      if (!e.is_object()) {
        Bad(at + " is not an entry");
        continue;
      }
      if (e.contains("widget")) {
        entry.kind = Entry::Kind::Widget;
        entry.name = "InterfaceWidget_" + Text(e["widget"], at + ".widget");
        if (e.contains("z")) entry.z = Int(e["z"], at + ".z");
        if (e.contains("path")) entry.path = Text(e["path"], at + ".path");
      } else if (e.contains("hide")) {
        entry.kind = Entry::Kind::Hide;
        entry.name = "InterfaceWidget_" + Text(e["hide"], at + ".hide");
      } else if (e.contains("borrow")) {
        entry.kind = Entry::Kind::Borrow;
        entry.name = Text(e["borrow"], at + ".borrow");
      } else if (e.contains("load")) {
        entry.kind = Entry::Kind::Load;
        entry.name = Text(e["load"], at + ".load");
        if (e.contains("init")) entry.init = Text(e["init"], at + ".init");
      } else if (e.contains("call")) {
        entry.kind = Entry::Kind::Call;
        entry.name = Text(e["call"], at + ".call");
        // Op later cuts at the first colon; without one the operation would be empty, so the entry
        // is dropped here.
        if (entry.name.find(':') == std::string::npos) {
          Bad(at + ".call \"" + entry.name + "\" is not module:operation");
          continue;
        }
      } else {
        Bad(at + " is none of widget, hide, borrow, load, call");
        continue;
      }
      out.push_back(std::move(entry));
    }
    return out;
  }

  // A table's members; one line when it is something else.
  const Value& Table(const Value& v, const std::string& where) {
    // The null is static because callers iterate over the returned reference; going through a null
    // runs the loop zero times, so they need no check of their own.
    static const Value kNone;
    if (v.is_object() || v.is_null()) return v;
    Bad(where + " is not a table");
    return kNone;
  }
  // A list's elements; one line when it is something else.
  const Value& List(const Value& v, const std::string& where) {
    static const Value kNone;
    if (v.is_array() || v.is_null()) return v;
    Bad(where + " is not a list");
    return kNone;
  }

  std::vector<Pair> Pairs(const Value& v, const std::string& where) {
    std::vector<Pair> out;
    if (v.is_null()) return out;
    if (!v.is_array()) {
      Bad(where + " is not a list of pairs");
      return out;
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
      const std::string at = where + "[" + std::to_string(i) + "]";
      if (!v[i].is_array() || v[i].size() != 2) {
        Bad(at + " is not a pair");
        continue;
      }
      out.push_back({Text(v[i][0], at), Text(v[i][1], at)});
    }
    return out;
  }

  // A missing "at" keeps the default position silently; a malformed one keeps it too but is
  // reported. A bad arrow is left out on its own and the others stay.
  TutorShow Show(const Value& v, const std::string& where) {
    TutorShow s;
    if (!v.is_object()) {
      Bad(where + " is not a tutorial to show");
      return s;
    }
    s.show = Text(plat::Member(v, "show"), where + ".show");
    const Value& at = plat::Member(v, "at");
    if (at.is_array() && at.size() == 2) {
      s.x = Number(at[0], where + ".at");
      s.y = Number(at[1], where + ".at");
    } else if (!at.is_null()) {
      Bad(where + ".at is not [x, y]");
    }
    for (const Value& a : plat::Member(v, "arrows")) {
      if (a.is_array() && a.size() == 3)
        s.arrows.push_back({Number(a[0], where), Number(a[1], where), Number(a[2], where)});
      else
        Bad(where + ".arrows: an arrow is [x, y, angle]");
    }
    return s;
  }

  // Builds the table aside and stores it only at the end, so f_.tutorials stays unset when the
  // field is absent or not a table. An empty table still sets it, and the chapter then no longer
  // borrows the fallback's tutorials.
  void TutorialsOf(const Value& v) {
    if (v.is_null()) return;
    if (!v.is_object()) {
      Bad("tutorials is not a table");
      return;
    }
    Tutorials t;
    t.skip = Texts(plat::Member(v, "skip"), "tutorials.skip");
    t.some = Texts(plat::Member(v, "some"), "tutorials.some");
    t.bar = Texts(plat::Member(v, "bar"), "tutorials.bar");
    t.notices = Texts(plat::Member(v, "notices"), "tutorials.notices");
    if (v.contains("flower")) t.flower = Text(v["flower"], "tutorials.flower");
    if (v.contains("map")) {
      t.map = Show(v["map"], "tutorials.map");
      t.map_after = Text(plat::Member(v["map"], "after"), "tutorials.map.after");
    }
    if (v.contains("yes")) t.yes = Show(v["yes"], "tutorials.yes");
    const Value& next = plat::Member(v, "next");
    if (next.is_object())
      for (const auto& [from, show] : next.items()) t.next[from] = Show(show, "tutorials.next." + from);
    else if (!next.is_null())
      Bad("tutorials.next is not a table");
    t.hooks = Texts(plat::Member(v, "hooks"), "tutorials.hooks");
    // f_.module is already filled because Parse reads "module" before the tutorials; with the
    // order turned round the copy would be empty and every chapter with hooks would be reported.
    t.module = f_.module;
    if (!t.hooks.empty() && t.module.empty()) Bad("tutorials.hooks need the chapter's module");
    f_.tutorials = std::move(t);
  }

  // One rule per room, and a rule needs a target, that is a return, goto or call: a room with
  // nothing but an "if" is reported and gets no entry in f_.back.
  void BackOf(const Value& v) {
    if (v.is_null()) return;
    if (!v.is_object()) {
      Bad("back is not a table");
      return;
    }
    for (const auto& [room, how] : v.items()) {
      const std::string at = "back." + room;
      Back b;
      if (!how.is_object()) {
        Bad(at + " is not a table");
        continue;
      }
      if (how.contains("return")) b.to_recorded = Text(how["return"], at + ".return");
      if (how.contains("goto")) b.go = Text(how["goto"], at + ".goto");
      if (how.contains("call")) b.call = Text(how["call"], at + ".call");
      if (how.contains("if")) b.ask = Text(how["if"], at + ".if");
      if (how.contains("else")) b.quit_else = Text(how["else"], at + ".else") == "quit";
      if (how.contains("hold")) b.hold_on_damaged_list = Text(how["hold"], at + ".hold") == "damaged list";
      if (b.to_recorded.empty() && b.go.empty() && b.call.empty()) {
        Bad(at + " has none of return, goto, call");
        continue;
      }
      f_.back[room] = std::move(b);
    }
  }

 private:
  File& f_;
};

}  // namespace

// Entry 0 of `notices` is the plain notice, entry 1 the one for collectables. "tutor_12" gives 12
// and "tutor_7b" gives 7, as from_chars stops at the first non-digit; a missing entry, another
// prefix, no digits or a number too big for int leaves 0.
int Tutorials::NoticeNumber(bool collectable) const {
  const std::size_t i = collectable ? 1 : 0;
  if (notices.size() <= i) return 0;
  constexpr std::string_view kHead = "tutor_";
  const std::string& n = notices[i];
  int number = 0;
  if (n.starts_with(kHead)) std::from_chars(n.data() + kHead.size(), n.data() + n.size(), number);
  return number;
}

plat::Value TutorShow::ArrowsValue() const {
  Value out = Value::array();
  for (const Arrow& a : arrows) out.push_back(Value{{"pos_x", a.x}, {"pos_y", a.y}, {"ang", a.ang}});
  return out;
}

// Does not stop at a bad field: it notes the problem, keeps what is usable and leaves the rest at
// its default. Only a root that is not a table clears `readable` here, and Start refuses such a
// file, while problems alone do not bar a start.
File Parse(std::string_view name, std::string_view where, const Value& v) {
  File f;
  f.name = name;
  f.file = where;
  Reader r(f);
  if (!v.is_object()) {
    r.Bad("not a table");
    f.readable = false;
    return f;
  }
  for (const auto& [key, _] : v.items()) {
    static const std::set<std::string, std::less<>> kKnown = {
        "chapter", "module", "load", "relations", "widgets", "rooms", "dialogs", "map", "modules", "closeups", "progress",
        "hint", "gates", "videos", "scene_wins", "minigame_wins", "stay_on_compound", "tutorials", "back", "loading"};
    if (!kKnown.contains(key)) r.Bad("unknown field \"" + key + "\"");
  }
  if (const Value& n = plat::Member(v, "chapter"); !n.is_null() && r.Text(n, "chapter") != name)
    r.Bad("names the chapter \"" + plat::Str(n) + "\", not \"" + std::string(name) + "\"");
  if (v.contains("module")) f.module = r.Text(v["module"], "module");
  if (const Value& load = plat::Member(v, "load"); load.is_object()) {
    f.menu = plat::Flag(plat::Member(load, "menu"));
    // A menu file needs no progress type or start room, so these are read, and demanded by Start,
    // for the other chapters only.
    if (!f.menu) {
      f.type = r.Text(plat::Member(load, "type"), "load.type");
      f.start = r.Text(plat::Member(load, "start"), "load.start");
    }
  } else if (!load.is_null()) {
    r.Bad("load is not a table");
  }
  f.relations = plat::Flag(plat::Member(v, "relations"));
  if (v.contains("loading")) f.loading = r.Text(v["loading"], "loading");
  f.widgets = r.Entries(plat::Member(v, "widgets"), "widgets");
  f.rooms = r.Texts(plat::Member(v, "rooms"), "rooms");
  f.dialogs = r.Texts(plat::Member(v, "dialogs"), "dialogs");
  for (const Value& m : r.List(plat::Member(v, "map"), "map")) {
    const std::string room = r.Text(plat::Member(m, "room"), "map room");
    const std::string at = "map." + room;
    f.map.push_back({room, plat::Flag(plat::Member(m, "open")), r.Int(plat::Member(m, "tasks"), at + ".tasks"),
                     r.Int(plat::Member(m, "collectables"), at + ".collectables")});
  }
  f.modules = r.Entries(plat::Member(v, "modules"), "modules");
  // Close-ups by the room they open from.
  if (const Value& zz = plat::Member(v, "closeups"); zz.is_object()) {
    for (const auto& [room, closeups] : zz.items()) {
      if (!closeups.is_object()) {
        r.Bad("closeups." + room + " is not a table");
        continue;
      }
      for (const auto& [closeup, at] : closeups.items()) {
        if (!at.is_array() || at.size() != 2) {
          r.Bad("closeups." + room + "." + closeup + " is not [x, y]");
          continue;
        }
        const std::string where = "closeups." + closeup;
        f.closeups.push_back({room, closeup, {r.Number(at[0], where), r.Number(at[1], where)}});
      }
    }
  } else if (!zz.is_null()) {
    r.Bad("closeups is not a table");
  }
  // Progress names come in groups by place, in story order.
  {
    const Value& groups = r.List(plat::Member(v, "progress"), "progress");
    for (std::size_t i = 0; i < groups.size(); ++i) {
      const Value& group = groups[i];
      if (!group.is_object()) {
        r.Bad("progress[" + std::to_string(i) + "] is not a group of names");
        continue;
      }
      // Groups are flattened in file order and "at" serves only the problem text: groups with the
      // names [a, b] and [c] give the progress list {a, b, c}.
      for (std::string& n : r.Texts(plat::Member(group, "names"), "progress." + plat::Str(plat::Member(group, "at"))))
        f.progress.push_back(std::move(n));
    }
  }
  {
    std::set<std::string, std::less<>> seen;
    for (const std::string& n : f.progress)
      if (!seen.insert(n).second) r.Bad("progress name \"" + n + "\" twice");
  }
  const Value& hint = r.Table(plat::Member(v, "hint"), "hint");
  f.blocked_by = r.Pairs(plat::Member(hint, "blocked_by"), "hint.blocked_by");
  f.item_from = r.Pairs(plat::Member(hint, "item_from"), "hint.item_from");
  for (const auto& [step, n] : r.Table(plat::Member(hint, "pieces"), "hint.pieces").items())
    f.pieces.push_back({step, r.Int(n, "hint.pieces." + step)});
  for (const auto& [scene, dest] : r.Table(plat::Member(v, "gates"), "gates").items())
    f.gates.push_back({scene, r.Text(dest, "gates." + scene)});
  for (const Value& row : r.List(plat::Member(v, "videos"), "videos"))
    f.videos.push_back({r.Text(plat::Member(row, "room"), "videos room"),
                        r.Texts(plat::Member(row, "videos"), "videos." + plat::Str(plat::Member(row, "room")))});
  f.scene_wins = r.Texts(plat::Member(v, "scene_wins"), "scene_wins");
  f.minigame_wins = r.Texts(plat::Member(v, "minigame_wins"), "minigame_wins");
  f.stay_on_compound = r.Texts(plat::Member(v, "stay_on_compound"), "stay_on_compound");
  r.TutorialsOf(plat::Member(v, "tutorials"));
  r.BackOf(plat::Member(v, "back"));

  // Names that point into the file's own tables.
  if (!f.progress.empty()) {
    // Checked only when the file has progress names, since without them every name would be
    // reported. Both halves of a pair must be known; a row with an unknown one is reported but
    // stays in its table.
    const std::set<std::string, std::less<>> steps(f.progress.begin(), f.progress.end());
    auto known = [&](const std::string& step, const std::string& where) {
      if (!steps.contains(step)) r.Bad(where + " names \"" + step + "\", which is no progress name");
    };
    for (const Pair& pr : f.blocked_by) known(pr.step, "hint.blocked_by"), known(pr.other, "hint.blocked_by");
    for (const Pair& pr : f.item_from) known(pr.step, "hint.item_from"), known(pr.other, "hint.item_from");
    for (const auto& [step, n] : f.pieces) known(step, "hint.pieces");
  }
  if (!f.rooms.empty()) {
    const std::set<std::string, std::less<>> rooms(f.rooms.begin(), f.rooms.end());
    for (const MapRoom& m : f.map)
      if (!rooms.contains(m.room)) r.Bad("map names \"" + m.room + "\", which is none of the chapter's rooms");
    // A replay copy that only the extras room loads is no room of the
    // chapter; its gate leads back to the extras room alone.
    auto replay_copy = [](std::string_view dest) { return dest == "extra" || dest == "extra*"; };
    for (const auto& [scene, dest] : f.gates)
      if (!rooms.contains(scene) && !replay_copy(dest)) r.Bad("gates name \"" + scene + "\", which is none of the chapter's rooms");
    for (const Closeup& c : f.closeups)
      if (!rooms.contains(c.room)) r.Bad("closeups name \"" + c.room + "\", which is none of the chapter's rooms");
    if (!f.start.empty() && !rooms.contains(f.start))
      r.Bad("load.start \"" + f.start + "\" is none of the chapter's rooms");
  }
  return f;
}

namespace {

// Null means there is no file; a damaged file gives a File with `readable` off and the reason in
// `problems`, so Start can log it. The pointer leads into a static map and stays good while other
// chapters are added, but a changed file is parsed over the same object at the next lookup.
const File* FindAt(plat::Platform& p, std::string_view name) {
  static std::unordered_map<std::string, Parsed> parsed;
  const fs::path file = p.AssetPath(FilePath(name));
  const Cached& c = Read(file);
  if (!c.json && c.error.empty()) return nullptr;
  auto it = parsed.find(file.string());
  if (it != parsed.end() && it->second.stamp == c.stamp) return &it->second.file;
  Parsed made{c.stamp, {}};
  if (c.json) {
    made.file = Parse(name, FilePath(name), *c.json);
  } else {
    made.file.name = name;
    made.file.file = FilePath(name);
    made.file.readable = false;
    made.file.problems.push_back(made.file.file + ": unreadable: " + c.error);
  }
  return &(parsed[file.string()] = std::move(made)).file;
}

const Value& Index(plat::Platform& p) {
  static const Value kNone;
  const Cached& c = Read(p.AssetPath(kIndex));
  return c.json ? *c.json : kNone;
}

// What is wrong with the chapter list; empty when nothing is (or it is missing).
std::string IndexProblem(plat::Platform& p) {
  const Cached& c = Read(p.AssetPath(kIndex));
  if (!c.json) return c.error.empty() ? std::string() : std::string(kIndex) + " is damaged: " + c.error;
  return c.json->is_object() ? std::string() : std::string(kIndex) + " is damaged: not an object";
}

// "module:op" split at the colon.
std::pair<std::string, std::string> Op(const std::string& call) {
  const auto cut = call.find(':');
  return {call.substr(0, cut), cut == std::string::npos ? std::string() : call.substr(cut + 1)};
}

bool CallOp(plat::Platform& p, const std::string& call) {
  const auto [module, op] = Op(call);
  return p.modules().Call(module, op);
}

// Executes the entries strictly in list order. `in` may be null: widget and hide entries are then
// skipped, while calls and module loads still run. An unknown widget or module leaves a seam in
// the trace and the run goes on, so one bad entry does not hold up the chapter.
void Run(plat::Platform& p, const File& f, const std::vector<Entry>& entries, interface* in) {
  for (const Entry& e : entries) {
    switch (e.kind) {
      case Entry::Kind::Widget:
        if (in && in->WidgetName(e.name).empty())
          p.trace().Seam("chapter " + f.name + ": no widget " + e.name);
        else if (in)
          in->WidgetAdd(e.name, e.z, e.path);
        break;
      case Entry::Kind::Hide:
        if (in) {
          in->WidgetSetInput(e.name, false);
          in->WidgetSetVisible(e.name, false);
        }
        break;
      case Entry::Kind::Call:
        CallOp(p, e.name);
        break;
      case Entry::Kind::Borrow:
      case Entry::Kind::Load: {
        if (!p.modules().IsRegistered(e.name)) {
          p.trace().Seam("chapter " + f.name + ": no module at " + e.name);
          break;
        }
        plat::Module* m = p.LoadModule(e.name);
        // A Load runs the operation in `init` if one is given. A Borrow calls the module's own
        // Init, but only when it is a RoomModule; the cast gives null for another kind, or for a
        // null `m`, and nothing more happens.
        if (e.kind == Entry::Kind::Load) {
          if (!e.init.empty()) CallOp(p, e.init);
        } else if (auto* room = dynamic_cast<RoomModule*>(m)) {
          room->Init();
        }
        break;
      }
    }
  }
}

// Replaces a hub table only when the file brings rows for it; otherwise the hub keeps what it had.
void FillTables(const File& f, GameHub& g) {
  // The menu's rooms go to the shell's menu load, not into the story's list.
  if (!f.rooms.empty() && !f.menu) g.room_names = f.rooms;
  if (!f.dialogs.empty()) g.dlg_witems_names = f.dialogs;
  if (!f.map.empty()) {
    // Cleared first so that rooms of an earlier chapter do not stay on the map; the done counts
    // begin again at 0.
    g.map_rooms.clear();
    for (const MapRoom& m : f.map)
      g.map_rooms[m.room] = {.open = m.open, .tasks_done = 0, .task_count = m.tasks, .blocked = false,
                             .collectables = m.collectables};
  }
  if (!f.closeups.empty()) {
    g.zz_end_pos.clear();
    for (const Closeup& c : f.closeups) g.zz_end_pos[c.closeup] = c.at;
  }
  if (!f.progress.empty()) g.progress_names = f.progress;
  // The three hint tables go together: a file with only pieces also empties the other two, so rows
  // of an earlier chapter do not mix with its own.
  if (!f.blocked_by.empty() || !f.item_from.empty() || !f.pieces.empty()) {
    g.progress_blockeduse.clear();
    g.progress_multyuse.clear();
    g.progress_multyobj.clear();
    for (const Pair& pr : f.blocked_by) g.progress_blockeduse.push_back({pr.step, pr.other});
    for (const Pair& pr : f.item_from) g.progress_multyuse.push_back({pr.step, pr.other});
    for (const auto& [step, n] : f.pieces) g.progress_multyobj.push_back({step, n});
  }
  if (f.relations) g.relations.emplace();
}

}  // namespace

const File* Find(plat::Platform& p, std::string_view name) { return FindAt(p, name); }

std::vector<const File*> All(plat::Platform& p) {
  std::vector<const File*> out;
  for (const Value& n : plat::Member(Index(p), "chapters"))
    if (n.is_string())
      if (const File* f = FindAt(p, n.get<std::string>())) out.push_back(f);
  return out;
}

const File* Fallback(plat::Platform& p) {
  const Value& n = plat::Member(Index(p), "fallback");
  return n.is_string() ? FindAt(p, n.get<std::string>()) : nullptr;
}

std::vector<std::string> ChaptersOfType(plat::Platform& p, std::string_view type) {
  std::vector<std::string> out;
  for (const Value& n : plat::Member(plat::Member(Index(p), "types"), type))
    if (n.is_string()) out.push_back(n.get<std::string>());
  return out;
}

std::string OfType(plat::Platform& p, std::string_view type) {
  return rec::Get(progress::Common(p, type), rec::chapter);
}

// The chapter's own tutorials win as a whole; nothing is merged with the fallback's, which also
// serve a chapter that has no file.
const Tutorials* TutorialsOf(plat::Platform& p, std::string_view chapter) {
  if (const File* f = Find(p, chapter); f && f->tutorials) return &*f->tutorials;
  if (const File* f = Fallback(p); f && f->tutorials) return &*f->tutorials;
  return nullptr;
}

namespace {

// Stops at the first match. It covers the chapters listed in the index, and since All goes through
// FindAt, each call checks the time of every listed file again.
template <class Pick>
bool AnyChapter(plat::Platform& p, Pick pick) {
  for (const File* f : All(p))
    if (f->tutorials && pick(*f->tutorials)) return true;
  return false;
}

bool In(const std::vector<std::string>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

bool IsFlowerTutor(plat::Platform& p, std::string_view name) {
  // The test for empty keeps a chapter without a flower tutorial from matching an empty name. The
  // list queries need no such test because Texts drops empty texts.
  return AnyChapter(p, [name](const Tutorials& t) { return !t.flower.empty() && t.flower == name; });
}
bool IsNoticeTutor(plat::Platform& p, std::string_view name) {
  return AnyChapter(p, [name](const Tutorials& t) { return In(t.notices, name); });
}
// The stay_on_compound list sits on the File, outside the tutorials, so this walks All itself;
// AnyChapter would pass over chapters without tutorials.
bool StaysOnCompound(plat::Platform& p, std::string_view minigame) {
  for (const File* f : All(p))
    if (In(f->stay_on_compound, minigame)) return true;
  return false;
}
bool IsBarTutor(plat::Platform& p, std::string_view name) {
  return AnyChapter(p, [name](const Tutorials& t) { return In(t.bar, name); });
}

std::string LoadingOf(plat::Platform& p, std::string_view chapter) {
  if (const File* f = Find(p, chapter); f && !f->loading.empty()) return f->loading;
  const File* f = Fallback(p);
  return f ? f->loading : std::string();
}

// With chapters {a, b}, a saved "b" is kept, while a saved "c" or an empty one gives "a". A type
// without listed chapters returns the saved name unchanged, so a missing index does not replace
// the chapter a player had reached.
std::string ResumeChapter(plat::Platform& p, std::string_view type, std::string_view saved) {
  const std::vector<std::string> chapters = ChaptersOfType(p, type);
  if (chapters.empty() || std::find(chapters.begin(), chapters.end(), saved) != chapters.end())
    return std::string(saved);
  return chapters.front();
}

// Each refusal returns false before the first Run, so the hub, the widgets and the modules are
// still untouched then. True means the load was handed to the shell; entries that failed in Run
// show only in the trace.
bool Start(plat::Platform& p, std::string_view name, const plat::Value& param) {
  const File* f = Find(p, name);
  if (!f) {
    p.trace().Seam("chapter " + std::string(name) + ": no file " + FilePath(name));
    return false;
  }
  // Logged ahead of the `readable` check, so a damaged file tells its reason before the start is
  // refused.
  for (const std::string& line : f->problems) p.trace().Log("[chapter] " + line);
  // Without the chapter list every chapter of a type is unknown: said at each start.
  if (const std::string problem = IndexProblem(p); !problem.empty())
    p.trace().Log("[chapter] " + problem + "; no chapter is listed");
  if (!f->readable) return false;
  if (!f->menu && (f->type.empty() || f->start.empty())) {
    p.trace().Seam("chapter " + f->name + ": its file has no load (progress type and start room)");
    return false;
  }
  auto* shell = p.modules().Get<common>("common");
  if (!shell) return false;
  auto* in = p.modules().Get<interface>("interface");
  GameHub& g = shell->game();

  Run(p, *f, f->widgets, in);
  // The tables come before the map rooms and the module entries, so both run with this chapter's
  // lists already in the hub.
  FillTables(*f, g);
  if (!f->map.empty()) p.modules().Call("int_map_impl", "CreateRooms", Value::array({f->name}));
  Run(p, *f, f->modules, in);

  std::optional<std::string> key;
  if (param.is_string()) key = param.get<std::string>();
  if (f->menu) {
    shell->MenuLoad(key, f->rooms);
    shell->ProjectSet();
  } else {
    // The load puts back what the done steps left: nothing of it flies, also
    // when the game starts straight into the chapter (no level switch ran).
    plat::Device& device = p.device();
    // The flag is remembered so that a level switch that already set it still finds it on
    // afterwards; only a start that turned it on turns it off. InventoryEndLoad runs before that,
    // still inside the load.
    const bool loading = device.level_loading;
    device.level_loading = true;
    shell->LevelLoad(f->name, f->type, f->start, key);
    if (in) in->InventoryEndLoad();
    if (!loading) device.level_loading = false;
  }
  return true;
}

}  // namespace game::chapter
