#pragma once
// A chapter is a data file, assets/levels/<chapter>/chapter.json: the widgets
// it adds and their order, the rooms and modules it loads, its map, close-up
// open points, progress names, gates, videos, scene wins and tutorials. The
// index assets/levels/chapters.json names the chapters in order and the
// chapters each progress type plays.
//
// The core reads every table through here and names no chapter itself; a
// chapter's module calls Start and keeps as C++ only what computes.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"
#include "platform/value.h"

namespace plat {
class Platform;
}

namespace game::chapter {

// One step of a chapter's build, in file order: a widget, an operation of a
// module, a borrowed room (loaded and initialised) or a module loaded and
// initialised by an operation.
struct Entry {
  enum class Kind { Widget, Call, Borrow, Load, Hide };
  Kind kind = Kind::Widget;
  std::string name;                  // widget type, "module:op", or the module path
  std::optional<int> z;              // a widget's z
  std::string path;                  // a widget's scene path
  std::string init;                  // Load: the "module:op" that initialises it
};

struct MapRoom {
  std::string room;
  bool open = false;
  int tasks = 0;
  int collectables = 0;
};

// A close-up, the room it opens from and its open point.
struct Closeup {
  std::string room;
  std::string closeup;
  plat::Point at;
};

struct Pair {
  std::string step;
  std::string other;
};

struct Arrow {
  double x = 0, y = 0, ang = 0;
};

// A tutorial shown by a tutorial's answer.
struct TutorShow {
  std::string show;
  double x = 512, y = 384;
  std::vector<Arrow> arrows;
  plat::Value ArrowsValue() const;
};

struct Tutorials {
  std::vector<std::string> skip;     // what a skip marks done
  std::vector<std::string> some;     // what "some" marks done
  std::vector<std::string> bar;      // shown with the inventory bar held open
  // Shown over a notice panel: the achievements' first, then the collectables'.
  std::vector<std::string> notices;
  std::string flower;                // shown over the first bonus flower
  std::optional<TutorShow> yes;      // what the opening question's "yes" shows
  std::map<std::string, TutorShow, std::less<>> next;  // OK on one shows the next unless done
  std::vector<std::string> hooks;    // OK on these runs the chapter module's TutorialNext
  std::string module;                // the chapter's module
  // The map button's tutorial, due once `map_after` is done.
  std::optional<TutorShow> map;
  std::string map_after;
  // The number of a notice tutorial ("tutor_22": 22), 0 without one.
  int NoticeNumber(bool collectable) const;
};

// The back button in a room: back to the room the detour came from, to a
// room, an operation, or an operation asked first with a quit otherwise.
struct Back {
  std::string to_recorded;  // "return": the fallback room when none is recorded
  std::string go;           // "goto"
  std::string call;         // "module:op"
  std::string ask;          // "if": "module:op" whose flag picks call over else
  bool quit_else = false;   // "else": "quit"
  bool hold_on_damaged_list = false;  // "hold": "damaged list": nothing while the profile list is damaged
};

struct File {
  std::string name;
  std::string file;    // where it was read from, for log lines
  bool readable = true;
  std::string module;  // the chapter's module (its TutorialNext)
  // The shell's load: a story chapter (type and start room) or the menu.
  bool menu = false;
  std::string type;
  std::string start;
  std::string loading;  // the loading screen's clip
  bool relations = false;
  std::vector<Entry> widgets;
  std::vector<std::string> rooms;
  std::vector<std::string> dialogs;  // the item-giving character dialogs
  std::vector<MapRoom> map;
  std::vector<Entry> modules;
  std::vector<Closeup> closeups;
  std::vector<std::string> progress;
  std::vector<Pair> blocked_by, item_from;
  std::vector<std::pair<std::string, int>> pieces;
  std::vector<std::pair<std::string, std::string>> gates;  // scene -> "dest dest*"
  std::vector<std::pair<std::string, std::vector<std::string>>> videos;  // short room name -> videos
  std::vector<std::string> scene_wins, minigame_wins;
  // Minigames that stay on screen while a compound item is looked at (others
  // go back to the room they were opened from).
  std::vector<std::string> stay_on_compound;
  std::optional<Tutorials> tutorials;
  std::map<std::string, Back, std::less<>> back;
  // What was wrong in the file, one log line each.
  std::vector<std::string> problems;
};

// The chapter's file, read once per process; nullptr when there is none.
const File* Find(plat::Platform& p, std::string_view name);
// Every chapter of the index that has a file, in index order.
std::vector<const File*> All(plat::Platform& p);
// The chapter whose tables stand in for a chapter without them.
const File* Fallback(plat::Platform& p);
// The chapters a progress type plays; the first is where a new game starts.
std::vector<std::string> ChaptersOfType(plat::Platform& p, std::string_view type);
// The chapter a progress record names ("chapter" of its common record).
std::string OfType(plat::Platform& p, std::string_view type);
// The tutorials of the chapter in play, else the fallback's.
const Tutorials* TutorialsOf(plat::Platform& p, std::string_view chapter);
bool IsFlowerTutor(plat::Platform& p, std::string_view name);
bool IsNoticeTutor(plat::Platform& p, std::string_view name);
bool IsBarTutor(plat::Platform& p, std::string_view name);
// Whether some chapter keeps this minigame on screen under a compound item.
bool StaysOnCompound(plat::Platform& p, std::string_view minigame);
// The loading screen's clip for a chapter, the fallback's for one without.
std::string LoadingOf(plat::Platform& p, std::string_view chapter);
// The chapter a progress type resumes in: the saved one when the type plays
// it, else the type's first (a type without chapters keeps what is saved).
std::string ResumeChapter(plat::Platform& p, std::string_view type, std::string_view saved);

// Reads, checks and runs the chapter's file: widgets, tables, map rooms,
// modules, then the shell's chapter or menu load. False when the file is
// missing or unreadable (nothing is loaded then).
bool Start(plat::Platform& p, std::string_view name, const plat::Value& param);

// Parses a chapter file's text; `problems` of the result name each bad entry.
File Parse(std::string_view name, std::string_view where, const plat::Value& v);

}  // namespace game::chapter
