#pragma once
// The repeating course of a room's story steps, shared by every room,
// close-up, scene and inventory module of the chapters.
//
// Registration (in a module's Init). For a step X the subscribers of X
// rebuild its look at a chapter load (the shell queues them again for every
// done step); X + "_beg", "_inv" and "_end" let the live handler run one part
// at a time. Room parts are bound to `place` (the room, or a compound item's
// view "inv_complex_<x>") and wait until it is entered; instant parts run
// wherever the player is.
//
// Live handlers (bound by scene data). Every animated step locks input from
// its start to the end of its animation. An animation is a `Play` callback:
// it starts the step's tracks and calls `done` when they end.
//
// The steps table. A module's scene data may hold "steps" (a row per step)
// and "sequences" (named animations); Load reads both, registers each row as
// the calls above would, and the module binds each row without a "handler"
// to Live(row name). docs/ARCHITECTURE.md ("Adding a room") lists the fields.
//
// End actions hold a copy of the helper (the platform, the place and the
// shared table), never the module that owns it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/shared/hubs.h"
#include "platform/value.h"

namespace plat {
class Platform;
}

namespace game {

class StorySteps {
 public:
  using Part = std::function<void()>;
  using Play = std::function<void(Part done)>;

  static constexpr std::string_view kGetSound = "assets/levels/common/audio/aud_get_inv_sfx";

  StorySteps(plat::Platform& p, std::string place)
      : plat_(p), place_(std::move(place)), table_(std::make_shared<Table>()) {}
  const std::string& Place() const { return place_; }

  // ---- the steps table -------------------------------------------------------------

  // One track of a named sequence: from `start` seconds on, the object's
  // `clip` (shown first), its alpha keys, or a wait of `duration`; `sound`
  // at the track's start, the object deleted at its end when `gone`.
  struct Track {
    std::string object;
    std::string clip;
    std::vector<std::pair<double, double>> alpha;  // {seconds from the track's start, alpha}
    double start = 0;
    double duration = 0;
    std::string sound;
    bool gone = false;
  };
  struct Sequence {
    std::vector<Track> tracks;
  };

  // A part that changes the look of another room: bound to `room`, it waits
  // in the event queue until that room is entered.
  struct Elsewhere {
    std::string room;
    plat::Value actions;
  };

  // A row of the table. The parts are lists of plain actions (RunActions).
  struct Row {
    std::string name;
    std::string kind;     // "get", "use", "click", "touch" or "on"
    std::string handler;  // the module's own live handler ("" the generic one)
    std::string item;     // get: the item added; use: the item that leaves the bar
    std::string from;     // get: the object it flies from
    bool complex = false;
    std::optional<std::string> sound;  // the step's sound ("" none; get: the get sound when absent)
    std::string sequence;  // use, click: the named sequence played
    std::string anim;      // touch: the animation object whose "play" clip runs
    std::string caption;   // touch: the caption key after "bbt_"
    std::string place;     // use: the drop place; click: what is clicked (hint)
    std::string gate;      // the close-up's gate in the room ("" none)
    std::string zz;        // the close-up the step is done in ("" none)
    // One item used in two places: the parts are named after `parts` with the
    // number after the suffix ("use_laceandhook_beg1"); 0 names them after the row.
    std::string parts;
    int number = 0;
    bool keep = false;  // use: the item stays in the bar (no inventory part)
    // get: a piece of a multi-piece item; its piece view is drawn once it lands.
    std::string multi;
    int pieces = 0;
    std::optional<HintRecord> hint;
    plat::Value room, beg, inv, end, instant, before, then;  // lists of actions
    // Registered under X and X + "_mid" (room), "_task", "_map", "_clues"
    // (instant), "_loc", "_preloc" (each bound to its own room, or to a
    // compound item's view "inv_complex_<x>", run when the view opens).
    plat::Value mid, task, map, clues;
    std::vector<Elsewhere> loc, preloc;
    // The parts played in the step's own place or instantly, in no order.
    std::vector<const plat::Value*> Parts() const {
      return {&room, &beg, &inv, &mid, &end, &instant, &before, &then, &task, &map, &clues};
    }
  };

  // Reads "steps" and "sequences" from the scene data file `module_path`
  // (".json" added) and registers every row. Problems are trace lines
  // "[steps] <file>: ..." and the faulty row or sequence is left out.
  void Load(std::string_view module_path);
  // The same from a parsed document; `file` names it in the lines. Without
  // `registering` the rows are only read (the whole-game check).
  void LoadValue(const plat::Value& doc, std::string_view file, bool registering = true);
  // The table `key` of the scene data file `module_path` (a room's second
  // table, "purse_steps") with the file's sequences, as LoadValue takes it:
  // from what the module loader kept, else read from the file.
  static plat::Value SideTable(plat::Platform& plat, std::string_view module_path, std::string_view key);
  const std::vector<Row>& Rows() const { return table_->rows; }
  const Row* FindRow(std::string_view step) const;
  const std::map<std::string, Sequence, std::less<>>& Sequences() const { return table_->sequences; }
  // A close-up that closes, and whose gate in the room goes, once every take
  // it holds is done, whichever comes last (scene data "closes").
  struct Closes {
    std::string zz;
    std::string gate;
    std::vector<std::string> takes;
  };
  const std::vector<Closes>& ClosesList() const { return table_->closes; }
  // The rows the module binds to Live (those without a handler of their own).
  std::vector<std::string> LiveSteps() const;

  // The generic live handler of a row: the drop test of a use, then PlayStep.
  void Live(std::string_view step);
  // A row's live run without its drop test; `after` follows its "then".
  void PlayStep(std::string_view step, Part after = nullptr);
  // A named sequence; `done` once every track has ended, at once when it is
  // unknown (a seam) or empty.
  void PlaySequence(std::string_view name, Part done = nullptr);
  // Runs a list of plain actions: {"delete": o}, {"show": o, "input": true},
  // {"hide": o}, {"input": o, "on": false}, {"set": o, "<property>": v, ...},
  // {"play": sequence}, {"call": "module:op", "args": [...]},
  // {"bind": o, "<event>": "module:op"}.
  void RunActions(const plat::Value& actions);
  // What is wrong with a list of actions ("" nothing); for the load and the
  // whole-game check.
  static std::string CheckActions(const plat::Value& actions);
  // Every scene object a row names (its parts, its places, its sequence);
  // not the close-up or scene it is done in, nor their gate, nor what its
  // parts in other rooms name (NamedIn).
  std::vector<std::string> ObjectsOf(const Row& row) const;
  // The scene objects a list of actions names (not calls nor sequences).
  static std::vector<std::string> NamedIn(const plat::Value& actions);

  // ---- registration --------------------------------------------------------------

  struct GetStep {
    std::string item;         // "inv_<item>" added to the bar
    std::string from;         // the scene object it flies from ("" no flight)
    bool complex = false;     // a compound item: undraggable, a press opens it
    Part arrived = nullptr;   // when the item has landed in the bar
    Part mid = nullptr;       // a room part before `room`, also under X_mid
    Part room = nullptr;      // tidies the place (sparkle "gfx_", shadow "_sh", ...)
  };
  // A pick-up "get_X": the instant part adds the item, then the room parts.
  void Get(std::string_view step, GetStep get);

  struct UseStep {
    std::string item;       // the item that leaves the bar ("" none)
    Part beg = nullptr;     // the place before the animation (room part)
    Part inv = nullptr;     // more of the instant part, after the item left
    Part mid = nullptr;     // the place between the start and the end (room part)
    Part end = nullptr;     // the place after the animation (room part)
  };
  // A use step "use_X": subscribers of X in the order start, inventory,
  // middle, end, and one each under X_beg, X_inv, X_mid and X_end.
  void Use(std::string_view step, UseStep use);

  // A step with a start and an end part, both room parts ("clk_X" and the
  // like): subscribers of X in that order (a middle part between them), and
  // one each under X_beg, X_mid and X_end. A row's numbered parts
  // (Row::parts) take those names instead.
  void Click(std::string_view step, Part beg, Part end, Part mid = nullptr);

  // A take from a character's hand, from the row X: its parts stand alone as
  // X_inv (the item, then the row's instant part), X_mid (the row's room part)
  // and X_end (the row's end part), so the live take fires them one at a
  // time; a chapter load runs them all under X.
  void HandTake(std::string_view step);

  // One subscriber of `event`: bound to the place when `room_part`, else instant.
  void On(std::string_view event, Part fn, bool room_part);

  // The step's hint record; an empty `room` is the place.
  void Hint(std::string_view step, HintRecord record);

  // ---- live handlers --------------------------------------------------------------

  // A pick-up: marks X done, runs its subscribers here, plays the get sound.
  void Take(std::string_view step, bool sound = true);
  // The live start of a HandTake: X marked done, X_inv and X_mid, the get sound.
  void TakeFromHand(std::string_view step);

  // A use: X_inv and X_beg, lock, sound, the animation; at its end unlock,
  // mark X done, X_end (X_mid first when its row has one; then the row's
  // parts after the end, RaiseAfterEnd), then `after`.
  void RunUse(std::string_view step, std::string_view sound, Play play, Part after = nullptr);

  // A click with parts: X_beg, lock, sound, the animation; at its end mark X
  // done, X_end (as a use's), unlock, then `after`.
  void RunClick(std::string_view step, std::string_view sound, Play play, Part after = nullptr);

  // One named part of a step, live: Raise("opn_x", "_task") runs the
  // subscribers of "opn_x_task" (a numbered row's own name for it).
  void Raise(std::string_view step, std::string_view part);
  // The parts a row has that follow its end, in this order: _task, _map,
  // _clues, _loc, _preloc (what a C++ handler raises after its own end).
  void RaiseAfterEnd(std::string_view step);

  // A touch reaction: the caption "bbt_" + key, lock, sound and the touch
  // animation; unlocked at its end, or at once when the animation is gone.
  void Touch(std::string_view bbt_key, std::string_view sound, std::string_view anim);
  // A touch that swaps `rest` (hidden, stopped) for `action` playing `clip`,
  // then puts `rest` back playing `rest_clip`; unlocked at the end, or at
  // once when `action` is gone.
  void SwapTouch(std::string_view caption, std::string_view sound, std::string_view rest, std::string_view rest_clip,
                 std::string_view action, std::string_view clip);

  // The drop test every `use_` handler makes, in this order: on the gate of
  // the step's close-up in the room (it opens; the item stays in hand), on
  // the use place (`run`), a refusal of the caller's (true: handled), else
  // the core's wrong-use reaction. `gate`/`zz` empty: no close-up.
  struct Drop {
    std::string item;
    std::string place;
    std::string gate = {};
    std::string zz = {};
  };
  void DropOn(const Drop& drop, const Part& run, const std::function<bool()>& refusal = nullptr);
  // The same test with the drop of the step's own row (nothing without one).
  void DropFor(std::string_view step, const Part& run);

  // ---- pieces ------------------------------------------------------------------------

  // Shows an animation object and plays its clip "play"; `done` at its end,
  // or at once when the object or its clip is missing (never stuck locked).
  void PlayAnim(std::string_view anim, Part done = nullptr);
  // Alpha from `from` to `to` in `seconds` (linear); `done` at the end, or at once
  // when the object is missing.
  void Fade(std::string_view object, double from, double to, double seconds, Part done = nullptr);
  // A character's dialog figure comes in: put under `parent`, seen and taking
  // input, faded in over `seconds`; `shown` at the end. A missing figure is a
  // seam and nothing follows.
  void ShowFigure(std::string_view figure, std::string_view parent, double seconds, Part shown);
  // A character's hand stops resting and gives: `rest` hidden and stopped,
  // `give` played; `done` at its end.
  void HandGive(std::string_view rest, std::string_view give, Part done);

  // A collectable's two looks taking turns for ever: look 1 for 5 s, look 2
  // for 5 s more, 0.3 s cross-fades. A start replaces the cycle under way;
  // nothing when either look is missing.
  void Morph(std::string_view look1, std::string_view look2);

  // The first visit of a room: when `step` ("opn_<room>") is not done, marks
  // it, runs its subscribers (the instant part: the map, the chapter goal)
  // and shows the caption "bbt_" + `caption`. True when it was the first.
  bool OpenFirst(std::string_view step, std::string_view caption);
  // The same for a room whose first visit plays a video, entered with input
  // locked from PreOpen: input back, every loop stopped, `step` marked and
  // its subscribers run before the video (a game left during it has the
  // room on the map); at the video's end, waited out or skipped, the caption
  // and the room's loop `env`.
  struct FirstVideo {
    std::string_view video, caption, env, music = {}, voice = {};
  };
  bool OpenFirstWithVideo(std::string_view step, const FirstVideo& v);
  // A close-up puzzle's win: marks the record's step done, runs its
  // subscribers, and sets `noskipgames` once for a win without the skip.
  void WinPuzzle(std::string_view record);
  // A close-up puzzle solved, before its win animation: input locked, the
  // achievement timers paused, the minigame's buttons hidden.
  void PuzzleSolved(std::string_view game);
  // Its win animation over: the timers run on and the record is won.
  void PuzzleWon(std::string_view record);
  // Input locked while a reset moves the pieces back; `after` runs once it is back.
  void LockFor(std::string_view timer, double seconds, Part after = nullptr);

  bool Done(std::string_view step) const;
  void SetDone(std::string_view step);
  // Runs X's subscribers with this place as the current room.
  void Call(std::string_view event);
  void Lock(bool on);
  void Sound(std::string_view path);
  // Scene shorthands the step parts use over and over.
  void Delete(std::string_view object);
  void Show(std::string_view object, bool input = false);  // visible, active, alpha 1
  void Input(std::string_view object, bool on = true);

 private:
  // The name of a step's part: X + part, or a numbered row's own name.
  std::string Sub(std::string_view step, std::string_view part) const;
  // One subscriber of `event` bound to another room.
  void OnIn(std::string_view event, Part fn, std::string_view room);
  // A use's or a click's parts at the end of its animation.
  void EndParts(const std::string& name);
  void AddItem(const GetStep& get);
  void RemoveItem(std::string_view item);

  struct Table {
    std::vector<Row> rows;
    std::vector<Closes> closes;
    std::map<std::string, Sequence, std::less<>> sequences;
    std::string file;
  };
  void Register(const Row& row);
  void ReadCloses(const plat::Value& list, bool registering);
  void Register(const Closes& c);
  // Once every take of `c` is done: its gate deleted, the close-up closed when open.
  Part Closing(const Closes& c) const;
  Part Actions(const plat::Value& actions) const;
  void StartTrack(std::string_view seq, std::size_t index, const Track& t, const std::shared_ptr<int>& left,
                  const Part& done);
  bool Wait(std::string_view timer, double seconds, Part then) const;
  void Problem(std::string_view what) const;

  plat::Platform& plat_;
  std::string place_;
  std::shared_ptr<Table> table_;
};

}  // namespace game
