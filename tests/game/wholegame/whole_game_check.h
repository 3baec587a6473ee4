#pragma once
// One check over the whole game: every chapter the registry holds is started
// on a new game and read from its loaded modules, their scene data, the
// scene as it stands and the chapter's tables. It returns one line per fault:
//   - a binding (scene data or a live object) to a module or operation that
//     is not there, and a call by name in the source of an operation that a
//     module some chapter loads does not have;
//   - a string id without a text in the string tables;
//   - a media path (scene-data video, played sound, path in the source)
//     without an entry in media.json;
//   - a room named by the chapter's tables (rooms, map, gates, hint records)
//     that has no module and is not in the list of rooms not built yet, or
//     one in that list that has a module;
//   - every row of a room's step table: the objects it names are in the
//     room's scene data (a part in another room: in that room's, the room
//     built or listed as not built yet), its item is an item of the chapter's inventory, its
//     handler (or its own name) an operation of the room, its sounds have
//     media entries and its clips are clips of their animations; a row or
//     sequence the room could not read ("[steps]" lines);
//   - what the chapter's file names: operations it calls, modules it loads,
//     close-ups and videos in the scene of a room built, tutorials' texts,
//     replayed scenes the menu keeps records for, and the file's own faults;
//   - every seam line the run wrote;
//   - a caption shown by an object's name ("bbt_" + the name a note or a
//     caption binding gives) without a text, and an item the hint makes glow
//     (its "obj_hint_" holder made on the item) that is in no scene data;
//   - an object of a scene data file named as the game names what it makes
//     at run time (the bar's holders, the hint's place effects);
//   - a media path named anywhere in the scene data files (the items' views
//     included, loaded or not) without an entry in media.json;
//   - every character dialog of a room's "dialogs" table: its figure, timer,
//     head and cover, its phrases' videos and the objects their actions name
//     are in the room's scene data, its captions have texts, its voices media
//     entries, its skip an operation; a dialog or phrase the room could not
//     read ("[dialogs]" lines).
// Apart from the faults it lists, by room, what a player uses there without
// a label (`unlabelled`): every object of a built room's scene data that
// answers a click, a drag or a drop (its events, a live binding, a step's
// `bind`), every place (a name with "_use_", a step's or a hint's place) and
// every room and close-up; an object's own text counts as its label.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/view.h"
#include "game/levels/common/chapter_file.h"
#include "game/levels/common/character_dialog.h"
#include "game/levels/common/port.h"
#include "game/levels/common/story_steps.h"
#include "game/shared/hubs.h"
#include "game/shared/run_time_names.h"
#include "game/shared/subroom.h"
#include "harness/harness.h"
#include "platform/modules.h"
#include "platform/platform.h"
#include "platform/scene.h"

namespace wholegame {

namespace fs = std::filesystem;
using plat::Value;

struct Game {
  fs::path assets;                                     // the assets folder the game runs on
  std::function<void(plat::Modules&)> register_all;    // the game's registration
  std::function<bool(std::string_view)> not_built;     // the list of rooms not built yet
  std::vector<fs::path> sources;                       // source folders scanned for ids and media paths
};

// A chapter is a module registered at "assets/levels/<name>/mod_<name>".
inline std::vector<std::string> Chapters(const std::vector<std::string>& registered) {
  std::vector<std::string> out;
  static const std::regex kChapter("assets/levels/([a-z0-9_]+)/mod_([a-z0-9_]+)");
  for (const std::string& path : registered) {
    std::smatch m;
    if (std::regex_match(path, m, kChapter) && m[1] == m[2]) out.push_back(m[1]);
  }
  return out;
}

// A text is a string id when it is a lowercase name with an underscore;
// digits, "%1 / %2" and keyboard letters are shown as they stand.
inline bool IsStringId(std::string_view t) {
  static const std::regex kId("[a-z][a-z0-9]*_[a-z0-9_]*[a-z0-9]");
  return std::regex_match(t.begin(), t.end(), kId);
}

inline Value ReadJson(const fs::path& file, std::vector<std::string>& findings) {
  std::ifstream in(file);
  if (!in) return Value();
  try {
    return Value::parse(in);
  } catch (const std::exception& e) {
    findings.push_back("unreadable file " + file.string() + ": " + e.what());
    return Value();
  }
}

// The keys a string table gives twice: a reader keeps only the last text,
// so the first is silently lost.
inline std::vector<std::string> TwiceGivenKeys(const fs::path& file) {
  struct Keys : nlohmann::json_sax<Value> {
    int depth = 0;
    std::set<std::string> seen;
    std::vector<std::string> twice;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return ++depth, true; }
    bool end_object() override { return --depth, true; }
    bool start_array(std::size_t) override { return ++depth, true; }
    bool end_array() override { return --depth, true; }
    bool key(string_t& k) override {
      if (depth == 1 && !seen.insert(k).second) twice.push_back(k);
      return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
  } keys;
  std::ifstream in(file);
  if (in) Value::sax_parse(in, &keys);
  return keys.twice;
}

class Checker {
 public:
  explicit Checker(Game g) : g_(std::move(g)) {
    auto table = [&](std::string_view name) {
      const Value t = ReadJson(g_.assets / name, findings_);
      if (!t.is_object()) {
        findings_.push_back("string table " + std::string(name) + " is not an object of texts");
        return;
      }
      for (const std::string& id : TwiceGivenKeys(g_.assets / name))
        findings_.push_back("string table " + std::string(name) + ": " + id + " is given twice");
      for (const auto& [id, text] : t.items()) {
        if (!text.is_string()) findings_.push_back("string table " + std::string(name) + ": " + id + " is not a text");
        texts_.insert(id);
      }
    };
    // One language, in two tables: the game's own texts go over the common ones.
    table("strings.json");
    table("strings_qz.json");
    const Value media = ReadJson(g_.assets / "media.json", findings_);
    if (media.is_object())
      for (const auto& [path, entry] : media.items()) media_.insert(path);
    else
      findings_.push_back("media.json is not a table of paths");
  }

  std::vector<std::string> chapters;
  // room -> the objects there that need a label and have none.
  std::map<std::string, std::set<std::string>> unlabelled;

  std::vector<std::string> Run() {
    {
      hoatest::Harness probe(Options());
      g_.register_all(probe.P().modules());
      chapters = Chapters(probe.P().modules().Registered());
      // The index's chapters not built yet hold tables only: those still read cleanly.
      for (const game::chapter::File* f : game::chapter::All(probe.P()))
        if (std::find(chapters.begin(), chapters.end(), f->name) == chapters.end())
          for (const std::string& line : f->problems) findings_.push_back(line);
    }
    if (chapters.empty()) findings_.push_back("the registry holds no chapter");
    for (const std::string& ch : chapters) CheckChapter(ch);
    ScanSources();
    ScanSceneDataMedia();
    for (const auto& [id, where] : ids_)
      if (!texts_.contains(id)) findings_.push_back("no text for " + id + " (" + where + ")");
    for (const auto& [path, where] : paths_)
      if (!media_.contains(path)) findings_.push_back("no media entry for " + path + " (" + where + ")");
    std::sort(findings_.begin(), findings_.end());
    findings_.erase(std::unique(findings_.begin(), findings_.end()), findings_.end());
    return findings_;
  }

 private:
  hoatest::HarnessOptions Options() const {
    hoatest::HarnessOptions o;
    o.assets = g_.assets;
    o.record_messages = false;
    return o;
  }

  void Id(const std::string& id, const std::string& where) { ids_.emplace(id, where); }
  void Media(const std::string& path, const std::string& where) { paths_.emplace(path, where); }

  void CheckChapter(const std::string& chapter) {
    hoatest::Harness h(Options());
    plat::Platform& p = h.P();
    g_.register_all(p.modules());
    hoatest::AddPlayer(p);
    // The menu as at launch (through the intro); a story chapter as a level switch starts it.
    if (chapter == "menu")
      h.Start();
    else
      h.Start(chapter);
    h.Advance(30);

    for (const std::string& name : p.modules().Loaded()) {
      const plat::Module* m = p.modules().Find(name);
      if (!m) continue;
      for (const std::string& op : m->Operations()) ops_[name].insert(op);
      // The info button of a minigame room shows its rules.
      if (name.rfind("mg_", 0) == 0) Id("info_" + name.substr(3), chapter + ": " + name + "'s info button");
      if (m->Path().rfind("assets/", 0) != 0) continue;
      const fs::path file = g_.assets / (m->Path().substr(7) + ".json");
      ReadSceneData(p, file, chapter, file.string());
      if (const auto it = tables_.find(file.string()); it != tables_.end()) it->second.module = name;
    }
    // So does the info button of a close-up's puzzle (one with the minigame buttons' Reset and Skip).
    if (auto* sr = p.modules().Get<game::subroom>("subroom"))
      for (const std::string& zz : sr->Names())
        if (const game::CloseUp* t = sr->Find(zz); t && t->Has("Reset") && t->Has("Skip") && zz.rfind("zz_", 0) == 0)
          Id("info_" + zz.substr(3), chapter + ": " + zz + "'s info button");
    WalkScene(p, chapter);
    if (const game::Hubs* hubs = game::HubsOf(p)) CheckTables(p, *hubs, chapter);
    CheckSteps(p, chapter);
    CheckLabels(p);
    tables_.clear();
    items_.clear();
    all_objects_.clear();
    answering_.clear();
    places_.clear();
    CheckChapterFile(p, chapter);
    for (const std::string& line : p.trace().Lines()) {
      for (std::string_view verb : {"[sound] play ", "[sound] stream "}) {
        if (line.rfind(verb, 0) != 0) continue;
        const std::string rest = line.substr(verb.size());
        Media(rest.substr(0, rest.find(" on ")), chapter + ": played");
      }
    }
    for (const std::string& seam : p.trace().Seams()) findings_.push_back(chapter + ": seam: " + seam);
  }

  void Binding(plat::Platform& p, const std::string& where, const std::string& module, const std::string& op) {
    const plat::Module* m = p.modules().Find(module);
    if (!m) {
      if (!g_.not_built(module)) findings_.push_back(where + " binds " + module + ":" + op + ": no module " + module);
      return;
    }
    if (!m->Has(op)) findings_.push_back(where + " binds " + module + ":" + op + ": " + module + " has no " + op);
  }

  void ReadSceneData(plat::Platform& p, const fs::path& file, const std::string& chapter, const std::string& root) {
    if (!fs::exists(file) || !read_.insert(chapter + file.string()).second) return;
    const Value doc = ReadJson(file, findings_);
    if (!doc.is_object()) return;
    const std::string rel = fs::relative(file, g_.assets).string();
    if (doc.contains("steps") || doc.contains("sequences") || doc.contains("dialogs")) {
      Table& t = tables_[root];
      t.rel = rel;
      t.doc = doc;
    }
    if (doc.contains("objects") && doc["objects"].is_array()) {
      for (const Value& o : doc["objects"]) {
        if (!o.is_object()) continue;
        const std::string name = o.value("name", std::string());
        const std::string where = rel + ": " + name;
        if (!game::RunTimeNamePrefix(name).empty()) findings_.push_back(where + ": a name the game makes at run time");
        Table& t = tables_[root];
        t.objects.insert(name);
        all_objects_.insert(name);
        if (o.contains("clips") && o["clips"].is_object())
          for (const auto& [clip, c] : o["clips"].items()) t.clips[name].insert(clip);
        if (name.rfind("inv_", 0) == 0) items_.insert(name);
        if (o.contains("text") && o["text"].is_string() && IsStringId(o["text"].get<std::string>()))
          Id(o["text"].get<std::string>(), where);
        if (o.value("kind", std::string()) == "video" && o.contains("resource") && o["resource"].is_string())
          Media(o["resource"].get<std::string>(), where);
        const std::string kind = o.value("kind", std::string());
        t.shown.push_back({name, kind == "text" && !o.value("text", std::string()).empty(),
                           kind == "animation" || kind == "video"});
        // A thing a player drags answers the drag, bound or not.
        if (o.contains("draggable") && o["draggable"].is_boolean() && o["draggable"].get<bool>()) answering_.insert(name);
        if (!o.contains("events") || !o["events"].is_object()) continue;
        for (const auto& [event, v] : o["events"].items()) {
          std::string target;
          if (v.is_string()) target = v.get<std::string>();
          if (v.is_object() && v.contains("call") && v["call"].is_string()) target = v["call"].get<std::string>();
          if (AnswersEvent(event)) answering_.insert(name);
          if (v.is_object()) CaptionByName(target, plat::Member(v, "args"), where);
          const auto colon = target.find(':');
          if (colon == std::string::npos) {
            findings_.push_back(where + " " + event + ": a binding without module:operation");
            continue;
          }
          Binding(p, where + " " + event, target.substr(0, colon), target.substr(colon + 1));
        }
      }
    }
    if (doc.contains("parts") && doc["parts"].is_array())
      for (const Value& part : doc["parts"])
        if (part.is_string())
          ReadSceneData(p, file.parent_path() / (part.get<std::string>() + ".json"), chapter, root);
  }

  // The rows of every step table the chapter's rooms hold.
  void CheckSteps(plat::Platform& p, const std::string& chapter) {
    for (const auto& [root, t] : tables_) {
      if (t.doc.is_null()) continue;
      game::StorySteps read(p, t.module);
      const std::size_t lines = p.trace().Lines().size();
      read.LoadValue(t.doc, t.rel, false);
      // What the room could not read: the same lines its own load wrote.
      for (std::size_t i = lines; i < p.trace().Lines().size(); ++i)
        findings_.push_back(chapter + ": " + p.trace().Lines()[i]);
      const plat::Module* m = p.modules().Find(t.module);
      for (const game::StorySteps::Row& row : read.Rows()) {
        const std::string where = chapter + ": " + t.rel + ": step " + row.name;
        for (const std::string& o : read.ObjectsOf(row))
          if (!t.objects.contains(o)) findings_.push_back(where + " names " + o + ": not in the room's scene data");
        // The place it is done in and its gate may belong to the room it is entered from.
        for (const std::string* o : {&row.zz, &row.gate})
          if (!o->empty() && !all_objects_.contains(*o))
            findings_.push_back(where + " names " + *o + ": in no scene data of the chapter");
        if (!row.place.empty()) places_.insert(row.place);
        if (!row.caption.empty()) Id("bbt_" + row.caption, where + " caption");
        if (!row.item.empty() && !items_.contains(row.item))
          findings_.push_back(where + ": " + row.item + " is no item of the chapter's inventory");
        const std::string live = row.handler.empty() ? row.name : row.handler;
        if (live != "Open" && (!m || !m->Has(live)))
          findings_.push_back(where + ": " + t.module + " has no operation " + live);
        if (row.sound && !row.sound->empty()) Media(*row.sound, where);
        if (!row.anim.empty()) Clip(t, row.anim, "play", where);
        if (const auto s = read.Sequences().find(row.sequence); s != read.Sequences().end())
          for (const game::StorySteps::Track& tr : s->second.tracks) {
            if (!tr.sound.empty()) Media(tr.sound, where);
            if (!tr.clip.empty()) Clip(t, tr.object, tr.clip, where);
            if (!t.objects.contains(tr.object))
              findings_.push_back(where + " plays " + tr.object + ": not in the room's scene data");
          }
        std::vector<const Value*> parts = row.Parts();
        for (const auto* list : {&row.loc, &row.preloc})
          for (const game::StorySteps::Elsewhere& e : *list) {
            Elsewhere(p, e, where);
            parts.push_back(&e.actions);
          }
        for (const Value* part : parts) {
          if (!part->is_array()) continue;
          for (const Value& a : *part) {
            if (!a.is_object()) continue;
            for (const auto& [verb, v] : a.items()) {
              const bool call = verb == "call" && v.is_string();
              const bool bind = a.contains("bind") && verb != "bind" && v.is_string();
              if (!call && !bind) continue;
              const std::string target = v.get<std::string>();
              if (bind && a["bind"].is_string() && AnswersEvent(verb)) answering_.insert(a["bind"].get<std::string>());
              if (call) CaptionByName(target, plat::Member(a, "args"), where);
              const auto colon = target.find(':');
              if (colon != std::string::npos)
                Binding(p, where + " " + verb, target.substr(0, colon), target.substr(colon + 1));
            }
          }
        }
      }
      for (const game::StorySteps::Closes& c : read.ClosesList())
        for (const std::string* o : {&c.zz, &c.gate})
          if (!all_objects_.contains(*o))
            findings_.push_back(chapter + ": " + t.rel + ": closes " + c.zz + " names " + *o +
                                ": in no scene data of the chapter");
      CheckDialogs(p, chapter, t);
    }
  }

  // A part played in another room: the room is built (or listed as not built
  // yet) and holds every object the part names.
  void Elsewhere(plat::Platform& p, const game::StorySteps::Elsewhere& e, const std::string& where) {
    const Table* there = nullptr;
    // A compound item's view is a place of its own, in the chapter's
    // inventory data: the file that holds the view's root.
    const bool view = e.room.rfind("inv_complex_", 0) == 0;
    for (const auto& [root, t] : tables_)
      if (view ? t.objects.contains(e.room) : t.module == e.room) there = &t;
    if (!there && view) {
      findings_.push_back(where + " changes " + e.room + ": no view of that name in the chapter's scene data");
      return;
    }
    if (!there) {
      if (!p.modules().IsLoaded(e.room) && !g_.not_built(e.room))
        findings_.push_back(where + " changes " + e.room + ": no module, not listed as not built");
      else if (p.modules().IsLoaded(e.room) && g_.not_built(e.room))
        findings_.push_back(e.room + " has a module but is listed as not built");
      return;
    }
    for (const std::string& o : game::StorySteps::NamedIn(e.actions))
      if (!there->objects.contains(o))
        findings_.push_back(where + " names " + o + ": not in the scene data of " + e.room);
  }

  struct Shown {
    std::string name;
    bool own_text;  // a text object with its text
    bool plays;     // an animation or a video: a use it plays is no place
  };
  struct Table {
    std::string module, rel;
    Value doc;
    std::set<std::string> objects;
    std::map<std::string, std::set<std::string>> clips;
    std::vector<Shown> shown;  // every object, in file order
  };

  // A room's character dialogs: what each phrase shows, says and plays is
  // there, and the skip reaches an operation.
  void CheckDialogs(plat::Platform& p, const std::string& chapter, const Table& t) {
    const Value& table = plat::Member(t.doc, "dialogs");
    if (table.is_null()) return;
    game::StorySteps steps(p, t.module);
    game::CharacterDialog read(p, steps, t.module, std::string(game::CharacterDialog::kPhaseOp));
    const std::size_t lines = p.trace().Lines().size();
    read.LoadValue(table, t.rel);
    for (std::size_t i = lines; i < p.trace().Lines().size(); ++i)
      findings_.push_back(chapter + ": " + p.trace().Lines()[i]);
    if (!table.is_object()) return;
    const auto in_room = [&](const std::string& o, const std::string& where) {
      if (!o.empty() && !t.objects.contains(o))
        findings_.push_back(where + " names " + o + ": not in the room's scene data");
    };
    for (auto it = table.begin(); it != table.end(); ++it) {
      const game::CharacterDialog::Dialog* d = read.Find(it.key());
      if (!d) continue;
      const std::string where = chapter + ": " + t.rel + ": dialog " + d->name;
      for (const std::string* o : {&d->figure, &d->timer, &d->head, &d->cover}) in_room(*o, where);
      // The bar binds its skip to "rm_<loc>".skip_dlg_<dlg> unless the dialog names its own.
      if (d->skip.empty())
        Binding(p, where + " skip", "rm_" + d->bar_loc, "skip_dlg_" + d->bar_dlg);
      else
        Binding(p, where + " skip", t.module, d->skip);
      for (std::size_t i = 0; i < d->phrases.size(); ++i) {
        const game::CharacterDialog::Phrase& ph = d->phrases[i];
        const std::string at = where + " phrase " + std::to_string(i + 1);
        Id("bbt_" + ph.caption, at);
        Media(d->audio + ph.voice, at);
        in_room(ph.video, at);
        for (const std::string& o : game::StorySteps::NamedIn(ph.actions)) in_room(o, at);
      }
    }
  }

  // A player's click, drag or drop; hovering alone is no use of a thing.
  static bool AnswersEvent(std::string_view event) {
    for (std::string_view e : {"click", "press", "release", "drag_start", "drag", "drop"})
      if (event == e) return true;
    return false;
  }

  // A note or a caption shown by name: its text is "bbt_" + the name the binding gives.
  void CaptionByName(const std::string& target, const Value& args, const std::string& where) {
    const auto colon = target.find(':');
    if (colon == std::string::npos) return;
    const std::string op = target.substr(colon + 1);
    if (op != "show_note" && op != "ShowBbt" && op != "ShowDlgBbt") return;
    const Value& first = plat::At(args, 0);
    if (first.is_string() && !first.get<std::string>().empty()) Id("bbt_" + first.get<std::string>(), where + " " + op);
  }

  // What a player uses in a built room and cannot be named in words.
  void CheckLabels(plat::Platform& p) {
    auto labelled = [&p](const std::string& name) {
      const std::string id = app::LabelId(p.strings(), name);
      return !id.empty() && !p.strings().Get(id).empty();
    };
    for (const auto& [root, t] : tables_) {
      if (!(t.module.starts_with("rm_") || t.module.starts_with("ho_") || t.module.starts_with("mg_"))) continue;
      for (const Shown& o : t.shown) {
        const bool room = o.name.starts_with("rm_") || o.name.starts_with("ho_") || o.name.starts_with("mg_") ||
                          o.name.starts_with("zz_");
        const bool place = (o.name.find("_use_") != std::string::npos && !o.plays) || places_.contains(o.name);
        if ((room || place || answering_.contains(o.name)) && !o.own_text && !labelled(o.name))
          unlabelled[t.module].insert(o.name);
      }
    }
  }
  void Clip(const Table& t, const std::string& object, const std::string& clip, const std::string& where) {
    const auto c = t.clips.find(object);
    if (c == t.clips.end() || !c->second.contains(clip))
      findings_.push_back(where + ": " + object + " has no clip " + clip);
  }

  // What the run made of the scene: texts and bindings set by the logic.
  void WalkScene(plat::Platform& p, const std::string& chapter) {
    struct Seen {
      std::string name, text, resource;
      plat::Kind kind;
      std::vector<plat::Handler> handlers;
    };
    std::vector<Seen> all;
    p.scene().ForEachInDrawOrder([&](const plat::Object& o, int) {
      Seen s{o.name, o.text, o.resource, o.kind, {}};
      for (std::size_t e = 0; e < static_cast<std::size_t>(plat::kEventCount); ++e) {
        if (o.handlers[e].empty()) continue;
        s.handlers.push_back(o.handlers[e]);
        if (AnswersEvent(plat::EventName(static_cast<plat::Event>(e)))) answering_.insert(o.name);
      }
      all.push_back(std::move(s));
    });
    for (const Seen& s : all) {
      const std::string where = chapter + ": scene object " + s.name;
      if (s.kind == plat::Kind::Text && IsStringId(s.text)) Id(s.text, where);
      if (s.kind == plat::Kind::Video && !s.resource.empty()) Media(s.resource, where);
      for (const plat::Handler& hd : s.handlers) Binding(p, where, hd.module, hd.op);
    }
  }

  // A place the chapter does not load itself (a replay copy the extras room
  // loads) is built when a module is registered at its folder.
  static bool Registered(plat::Platform& p, const std::string& room) {
    for (const std::string& path : p.modules().Registered())
      if (path.find("/" + room + "/") != std::string::npos) return true;
    return false;
  }

  void Room(plat::Platform& p, const std::string& room, const std::string& where) {
    const bool has = p.modules().IsLoaded(room) || Registered(p, room);
    if (!has && !g_.not_built(room)) findings_.push_back(where + " names " + room + ": no module, not listed as not built");
    if (has && g_.not_built(room)) findings_.push_back(room + " has a module but is listed as not built");
  }

  static std::string Short(const std::string& room) { return room.substr(room.find('_') + 1); }

  void CheckTables(plat::Platform& p, const game::Hubs& hubs, const std::string& chapter) {
    const game::GameHub& g = hubs.game;
    for (const std::string& r : g.room_names) {
      Room(p, r, chapter + " room_names");
      Id("pop_" + Short(r), chapter + " room popup");
    }
    for (const auto& [r, rec] : g.map_rooms) {
      Room(p, r, chapter + " map_rooms");
      Id("pop_" + Short(r), chapter + " map popup");
    }
    for (const auto& [step, rec] : g.hint) {
      if (rec.use_place) places_.insert(*rec.use_place);
      // The hint glows on a bar item through a holder "obj_hint_<item>" made on
      // the item: the item of a use step, the compound item a step lies in.
      std::vector<std::string> glowing;
      if (rec.type == "use" && rec.inv_obj && rec.inv_obj->starts_with("inv_")) glowing.push_back(*rec.inv_obj);
      if (rec.room == "int_complex_inv" && rec.zz_gate && rec.zz_gate->starts_with("inv_")) glowing.push_back(*rec.zz_gate);
      for (const std::string& item : glowing)
        if (!items_.contains(item) && !p.scene().Exists(item))
          findings_.push_back(chapter + " hint " + step + ": obj_hint_" + item + " cannot be made: " + item +
                              " is in no scene data of the chapter");
      if (rec.room != "int_complex_inv") Room(p, rec.room, chapter + " hint " + step);
      if (rec.zz && (rec.zz->rfind("ho_", 0) == 0 || rec.zz->rfind("mg_", 0) == 0))
        Room(p, *rec.zz, chapter + " hint " + step);
    }
    for (const std::string& n : g.progress_names)
      if (n.rfind("tutor_", 0) == 0) Id("str_" + n, chapter + " tutorial");
    // The chapter's gates in the touch hub.
    if (const game::port* hub = game::port::Of(p))
      if (auto it = hub->list_gates.find(chapter); it != hub->list_gates.end())
        for (const auto& gate : it->second) Room(p, gate.scene, chapter + " gates");
    // Every item the chapter's inventory module holds has its popup.
    p.scene().ForEachInDrawOrder([&](const plat::Object& o, int) {
      if (o.name.rfind("inv_", 0) == 0 && o.name.find("complex") == std::string::npos && IsStringId(o.name))
        item_popups_.insert(o.name);
    });
    for (const std::string& item : item_popups_) Id("pop_" + item, chapter + " item popup");
    item_popups_.clear();
  }

  // The chapter file's names: what it loads and calls is there, the objects
  // it names are in the scene of each room built, its tutorials have texts,
  // and every scene it replays is a progress name of the menu's replays.
  void CheckChapterFile(plat::Platform& p, const std::string& chapter) {
    const game::chapter::File* f = game::chapter::Find(p, chapter);
    if (!f) {
      findings_.push_back(chapter + ": no chapter file");
      return;
    }
    const std::string where = f->file;
    for (const std::string& line : f->problems) findings_.push_back(line);
    auto call = [&](const std::string& c, const std::string& at) {
      const auto colon = c.find(':');
      Binding(p, where + " " + at, c.substr(0, colon), colon == std::string::npos ? "" : c.substr(colon + 1));
    };
    for (const auto* list : {&f->widgets, &f->modules})
      for (const game::chapter::Entry& e : *list) {
        using K = game::chapter::Entry::Kind;
        if (e.kind == K::Call) call(e.name, "call");
        if ((e.kind == K::Borrow || e.kind == K::Load) && !p.modules().IsRegistered(e.name))
          findings_.push_back(where + " loads " + e.name + ": no module there");
        if (e.kind == K::Load && !e.init.empty()) call(e.init, "init");
      }
    for (const std::string& r : f->rooms) Room(p, r, where + " rooms");
    auto built = [&](const std::string& room) { return p.modules().IsLoaded(room); };
    for (const game::chapter::Closeup& c : f->closeups)
      if (built(c.room) && !p.scene().Exists(c.closeup))
        findings_.push_back(where + " closeups: " + c.room + " has no " + c.closeup);
    for (const auto& [room, videos] : f->videos)
      for (const std::string& v : videos)
        if (built("rm_" + room) && !p.scene().Exists(v))
          findings_.push_back(where + " videos: rm_" + room + " has no " + v);
    if (f->tutorials) {
      const game::chapter::Tutorials& t = *f->tutorials;
      for (const auto* list : {&t.skip, &t.some, &t.bar, &t.notices, &t.hooks})
        for (const std::string& n : *list) Id("str_" + n, where + " tutorials");
      if (!t.flower.empty()) Id("str_" + t.flower, where + " tutorials");
      if (t.map) Id("str_" + t.map->show, where + " tutorials");
      for (const auto& [from, next] : t.next) Id("str_" + next.show, where + " tutorials");
      if (!t.hooks.empty()) call(t.module + ":TutorialNext", "tutorials.hooks");
    }
    for (const auto& [room, back] : f->back) {
      if (!back.call.empty()) call(back.call, "back." + room);
      if (!back.ask.empty()) call(back.ask, "back." + room);
    }
    if (const game::chapter::File* menu = game::chapter::Find(p, "menu")) {
      const std::set<std::string> replays(menu->progress.begin(), menu->progress.end());
      for (const auto* list : {&f->scene_wins, &f->minigame_wins})
        for (const std::string& n : *list)
          if (!replays.contains(n)) findings_.push_back(where + " replays " + n + ", which the menu has no record for");
    }
  }

  // Every media path named in the scene data files, loaded by a run or not
  // (an item's view loads when it opens).
  void ScanSceneDataMedia() {
    static const std::regex kMedia("assets/[a-z0-9_/]*/(?:aud|vid)_[a-z0-9_]+");
    const std::function<void(const Value&, const std::string&)> walk = [&](const Value& v, const std::string& where) {
      if (v.is_string()) {
        const std::string& t = v.get_ref<const std::string&>();
        if (std::regex_match(t, kMedia)) Media(t, where);
      } else if (v.is_array() || v.is_object()) {
        for (const Value& x : v) walk(x, where);
      }
    };
    const fs::path levels = g_.assets / "levels";
    if (!fs::exists(levels)) return;
    for (const auto& e : fs::recursive_directory_iterator(levels)) {
      if (!e.is_regular_file() || e.path().extension() != ".json") continue;
      std::vector<std::string> ignored;  // an unreadable file is the run's finding already
      walk(ReadJson(e.path(), ignored), fs::relative(e.path(), g_.assets).string());
    }
  }

  // Ids and media paths written whole in the source.
  void ScanSources() {
    static const std::regex kLiteral("\"((?:str|bbt|pop|tsk|info|qz)_[a-z][a-z0-9_]*[a-z0-9])\"(?!\\s*\\+)");
    static const std::regex kCall("modules\\(\\)\\.Call\\(\\s*\"([a-z_0-9]+)\"\\s*,\\s*\"([A-Za-z_0-9]+)\"");
    static const std::regex kPath("\"(assets/[a-z0-9_/]*/(?:aud|vid)_[a-z0-9_]+)\"(?!\\s*\\+)");
    for (const fs::path& dir : g_.sources) {
      if (!fs::exists(dir)) continue;
      for (const auto& e : fs::recursive_directory_iterator(dir)) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(e.path());
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string src = ss.str();
        const std::string where = fs::relative(e.path(), dir.parent_path()).string();
        for (auto it = std::sregex_iterator(src.begin(), src.end(), kLiteral); it != std::sregex_iterator(); ++it)
          Id((*it)[1], where);
        for (auto it = std::sregex_iterator(src.begin(), src.end(), kPath); it != std::sregex_iterator(); ++it)
          Media((*it)[1], where);
        // A call by name of a module some chapter loads: the module has the operation.
        for (auto it = std::sregex_iterator(src.begin(), src.end(), kCall); it != std::sregex_iterator(); ++it) {
          const auto m = ops_.find((*it)[1]);
          if (m != ops_.end() && !m->second.contains((*it)[2]))
            findings_.push_back(where + " calls " + std::string((*it)[1]) + "." + std::string((*it)[2]) + ": " +
                                std::string((*it)[1]) + " has no " + std::string((*it)[2]));
        }
      }
    }
  }

  Game g_;
  std::set<std::string> texts_, media_, read_, item_popups_;
  std::map<std::string, std::set<std::string>> ops_;  // operations of every module a chapter loaded
  std::map<std::string, std::string> ids_, paths_;  // first place each was seen
  std::vector<std::string> findings_;
  std::map<std::string, Table> tables_;  // by the room's own scene data file
  std::set<std::string> items_;          // the inventory items of the chapter's scene data
  std::set<std::string> all_objects_;    // every object of the chapter's scene data
  std::set<std::string> answering_;      // objects that answer a click, a drag or a drop
  std::set<std::string> places_;         // places of the chapter's step rows and hint records
};

}  // namespace wholegame
