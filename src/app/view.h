#pragma once
// What a player would see, in words: the front end prints it after each
// command, only the lines that changed.
//
// A view is a list of "key: value" lines in a fixed order:
//   room: <room on screen> "<its label>"|none
//   loading: <clip of the loading animation>   (only while the loading screen shows)
//   closeup: <zz_* names, each with its label>|none
//   state: <text>                    the minigame's words (see kStateKey), any number;
//                                    also of a puzzle in an item's view over the bar
//   windows: <wnd_* names and the panels that open as windows (the message,
//             the map, the guide, the hint's travel), each with its label>|none
//             (windows, not the wnd_ parts inside them)
//   text <name>: "<shown text>"      one per visible text of the interface and
//                                    of the room or close-up on screen; a list's
//                                    line struck out adds " (found)"
//   video: <vid_* playing and seen, each with its subtitle text>|none (the hint
//          and skip buttons' own animations are left to their lines)
//   inventory: <inv_x "its text", one per item the bar holds, an item of
//               several pieces with its count ", 1 of 3", "(scrolled out)"
//               when out of its window>|none
//   held: <what the game handed to the pointer, or what follows it drawn
//          ("<thing>_inhand"), with its words>   (only then)
//   hint: ready|charging, <n> s to go|not in this game mode   (each button on
//         screen), and while a hint effect plays ", pointing at <object
//         "label">|<item> glowing in the bar"
//   skip: ready|charging, <n> s to go|not in this game mode
// Lists are comma-separated in draw order. A text line that goes away is
// printed once as "text <name>: hidden".
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace plat {
class Platform;
class Scene;
class Strings;
}

namespace app {

struct ViewLine {
  std::string key;
  std::string value;
  friend bool operator==(const ViewLine&, const ViewLine&) = default;
};

// A minigame's own words for its state: the texts of the optional operation
// `ViewState` (no arguments, an array of texts) of the room on screen and of
// each open close-up, one "state: <text>" line each.
inline constexpr std::string_view kStateKey = "state";

struct View {
  std::vector<ViewLine> lines;
  const ViewLine* Find(std::string_view key) const;
};

// What the headless services did (a sound started, a file copied, a page
// opened...): their trace lines, printed as "* <line>" before the view's changes.
bool IsServiceLine(std::string_view trace_line);

// A shown text on one line, as the view prints it (a line break as \n).
std::string OneLine(std::string_view text);

// The text an object shows, string ids resolved; an id without text shows as
// "[no text: <id>]" (and the string table logs it).
std::string ShownText(plat::Platform& p, std::string_view name);
// The label of an object is the string "lbl_<name>"; a name ending in
// "_<digits>" without one of its own takes that of the name without the
// suffix (again and again), so numbered pieces made at run time share their
// family's label. LabelId is the id found ("" when none), Label its text.
inline constexpr std::string_view kLabelHead = "lbl_";
std::string LabelId(const plat::Strings& strings, std::string_view name);
std::string Label(plat::Platform& p, std::string_view name);
// What the view says an object is: its own shown text, else its label, else
// the text of its first seen text part.
std::string LabelOf(plat::Platform& p, std::string_view name);
// What `look` lists a control as: LabelOf, and for a labelled control the
// words it shows of its own ("the flower counter: Flowers: 3").
std::string ListedWords(plat::Platform& p, std::string_view name);
// A name with its label in quotes when it has one: `rm_x "the hall"`.
std::string Named(plat::Platform& p, std::string_view name);
// The same with what LabelOf says: `obj_x "the lamp"`.
std::string Described(plat::Platform& p, std::string_view name);
// A check box's mark in words, " (ticked)" or " (not ticked)", from its light
// "spr_<box>_check_light" ("spr_<box>_light" for a box named "..._check");
// "" for anything else.
std::string CheckMark(plat::Platform& p, std::string_view name);

// A drop place: a name with "_use_" in it, the convention of the scene data
// (an animation or a video so named plays the use and is none), or the use
// place of a hint record of the running chapter.
bool IsPlace(plat::Platform& p, std::string_view name);

// A use place of a room or close-up that is not open yet (its input off):
// the game's drop test refuses it now, so `look` says that it waits.
bool PlaceWaits(plat::Platform& p, std::string_view name);

// The room on screen: the shell's room switcher when it is loaded, else the
// topmost "rm_"/"ho_"/"mg_" child of the level's internal layer. "" when none.
std::string CurrentRoom(plat::Platform& p);

// Attached under the application object, and it and every ancestor visible
// with an alpha above 0.
bool SeenVisible(const plat::Scene& scene, std::string_view name);

// The developer tools (the console, its review field, the touch panel) lie
// over everything and are listed apart.
inline constexpr std::string_view kReviewMarkHead = "spr_cheater_review_field_mark_";
bool InDeveloperTools(const plat::Scene& scene, std::string_view name);

// The places seen on screen and the labelled things seen in the picture (the
// room, its close-ups, an item's view over the bar) that answer nothing and
// are no place: parts placed, what a player must see. Topmost first.
struct Picture {
  std::vector<std::string> places;
  std::vector<std::string> seen;
};
Picture SeenPicture(plat::Platform& p);

View Capture(plat::Platform& p);
// The state lines' texts of a view.
std::vector<std::string> StateTexts(const View& view);
void PrintView(const View& view, std::ostream& out);
// Prints the lines of `now` that are new or differ from `before`, and a
// "hidden" line for each text line that is gone; state lines are printed all
// together when any of them changed ("state: none" when they are gone).
void PrintChanges(const View& before, const View& now, std::ostream& out);

}  // namespace app
