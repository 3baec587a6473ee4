/*
 * Turns a room's table of story steps into parts subscribed on the hub, and plays those steps
 * live. Load and LoadValue check the JSON and build the rows, sequences and closes, and Register
 * subscribes a row's parts under the step's own name and under suffixed names such as _mid and
 * _end. In play, Live tests the drop for a use, PlayStep picks the path for the row's kind, and
 * RunUse, RunClick or Take raise the names those parts wait on. Callbacks capture a copy of
 * StorySteps that shares table_, so they keep working on the table they were made with after a
 * reload. Hubs and modules are looked up at the moment of use, and most helpers do nothing when
 * one is absent.
 */
#include "game/levels/common/story_steps.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/scene_data.h"
#include "platform/trace.h"

namespace game {

namespace {

// PlayAnim starts the clip of this name on whatever object it is given; tracks of a sequence name
// their own clip instead.
constexpr std::string_view kAnimClip = "play";

using plat::Member;
using plat::Value;

// The verbs of a plain action and the key that names its object.
constexpr std::array<std::string_view, 8> kVerbs = {"delete", "show", "hide", "input", "set", "play", "call", "bind"};
// LoadValue refuses a row of another kind. The last one has no live look of its own: PlayStep only
// marks it done and raises its name.
constexpr std::array<std::string_view, 5> kKinds = {"get", "use", "click", "touch", "on"};

// The order of kVerbs settles an action that holds two verb keys: {"show": "lamp", "input": true}
// is a show, because show is tested before input, and input is then read as its option. The view
// returned points into kVerbs, not into the action, so it outlives the action.
std::string_view VerbOf(const Value& action) {
  if (!action.is_object()) return {};
  for (std::string_view v : kVerbs)
    if (action.contains(std::string(v))) return v;
  return {};
}

// The pointer leads into v itself, so it is good only while v lives and stays unchanged; it is
// null for anything but a text.
const std::string* Text(const Value& v) { return v.is_string() ? &v.get_ref<const std::string&>() : nullptr; }

// Looked up again at each use and not stored, because callbacks may run long after they were made.
// Null when there are no hubs, so callers test it.
CmnHub* Cmn(plat::Platform& p) {
  Hubs* h = HubsOf(p);
  return h ? &h->cmn : nullptr;
}

}  // namespace

// Both registering and raising build their names here, so the two cannot drift apart. A row with
// parts "lamp" and number 2 turns "_mid" into "lamp_mid2"; a step "take_key" without parts gives
// "take_key_mid", and its number is then ignored.
std::string StorySteps::Sub(std::string_view step, std::string_view part) const {
  if (const Row* row = FindRow(step); row && !row->parts.empty()) {
    std::string s = row->parts;
    s += part;
    if (row->number > 0) s += std::to_string(row->number);
    return s;
  }
  std::string s(step);
  s += part;
  return s;
}

// ---- registration ------------------------------------------------------------------

void StorySteps::On(std::string_view event, Part fn, bool room_part) {
  // An empty part is dropped here, which lets callers pass optional parts without testing them. A
  // room part is tied to place_, an instant part to no room.
  CmnHub* cmn = Cmn(plat_);
  if (!cmn || !fn) return;
  if (room_part)
    cmn->AddSubscriber(event, std::move(fn), std::string_view(place_));
  else
    cmn->AddSubscriber(event, std::move(fn));
}

// As On, but for a part tied to a room other than this one, which is how the loc and preloc parts
// reach their rooms.
void StorySteps::OnIn(std::string_view event, Part fn, std::string_view room) {
  CmnHub* cmn = Cmn(plat_);
  if (cmn && fn) cmn->AddSubscriber(event, std::move(fn), room);
}

// The step's own name carries the whole take: item, middle part and room part, which is what Take
// raises. The middle part is also put under its _mid name, so it can be raised alone.
void StorySteps::Get(std::string_view step, GetStep get) {
  On(step, [self = *this, get]() mutable { self.AddItem(get); }, false);
  On(step, get.mid, true);
  if (get.room) On(step, get.room, true);
  On(Sub(step, "_mid"), get.mid, true);
}

// Each part goes under two names. The own name plays the complete use in the order beg, inv, mid,
// end, as a replay at a load needs; the suffixed names let RunUse raise the same parts at separate
// moments around the animation.
void StorySteps::Use(std::string_view step, UseStep use) {
  // A use with no item and no more to do has no instant part.
  Part inv = nullptr;
  if (!use.item.empty() || use.inv)
    inv = [self = *this, item = use.item, more = use.inv]() mutable {
      // The item is empty when a use keeps it or has none, and then only the extra part runs.
      // Otherwise the item leaves the inventory before the extra part, which can count on it being
      // gone.
      if (!item.empty()) self.RemoveItem(item);
      if (more) more();
    };
  On(step, use.beg, true);
  On(step, inv, false);
  On(step, use.mid, true);
  On(step, use.end, true);
  On(Sub(step, "_beg"), use.beg, true);
  On(Sub(step, "_inv"), inv, false);
  On(Sub(step, "_mid"), use.mid, true);
  On(Sub(step, "_end"), use.end, true);
}

// Mind the parameter order: end comes before mid, although the parts are subscribed as beg, mid,
// end. Passing them in the order they play would swap the last two without a compile error.
void StorySteps::Click(std::string_view step, Part beg, Part end, Part mid) {
  On(step, beg, true);
  On(step, mid, true);
  On(step, end, true);
  On(Sub(step, "_beg"), beg, true);
  On(Sub(step, "_mid"), mid, true);
  On(Sub(step, "_end"), end, true);
}

void StorySteps::Hint(std::string_view step, HintRecord record) {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  // A record without a room belongs to this one. Records are kept by step name, so a later one for
  // the same step replaces the earlier.
  if (record.room.empty()) record.room = place_;
  h->game.hint[std::string(step)] = std::move(record);
}

void StorySteps::AddItem(const GetStep& get) {
  // A complex item goes in through common_impl and a plain one through the interface. If the
  // module needed is absent, nothing is added and arrived does not run.
  if (get.complex) {
    if (auto* core = plat_.modules().Get<common_impl>("common_impl"))
      core->InventoryComplexItemAdd(get.item, get.from, get.arrived);
    return;
  }
  if (auto* in = plat_.modules().Get<interface>("interface")) in->InventoryItemAdd(get.item, get.from, get.arrived);
}

void StorySteps::RemoveItem(std::string_view item) {
  // No complex case here: both sorts of item are taken out through the interface.
  if (auto* in = plat_.modules().Get<interface>("interface")) in->InventoryItemRemove(item);
}

// ---- live handlers ---------------------------------------------------------------------

void StorySteps::Take(std::string_view step, bool sound) {
  // Done is set before the parts are raised because a closing part subscribed to this name asks
  // Done for its takes. The other way round, the last take would find itself undone and leave the
  // close-up open.
  SetDone(step);
  Call(step);
  if (sound) Sound(kGetSound);
}

// Registers a take that plays in three moments: the item and the instant part under _inv, the room
// part under _mid, the end part under _end and the own name. The names are built directly and not
// through Sub, so a row's parts and number have no effect here; TakeFromHand builds them the same
// way.
void StorySteps::HandTake(std::string_view step) {
  const Row* row = FindRow(step);
  if (!row) {
    plat_.trace().Seam("no step " + std::string(step) + " in " + table_->file);
    return;
  }
  const std::string name(step);
  Part arrived = nullptr;
  // The piece is counted when the item arrives in the inventory, not when it is taken. Only the
  // platform pointer is captured, as the hub is all this needs.
  if (!row->multi.empty())
    arrived = [pp = &plat_, multi = row->multi, pieces = row->pieces] {
      if (CmnHub* cmn = Cmn(*pp)) cmn->GetMultyObject(multi, pieces);
    };
  Get(name + "_inv", {.item = row->item, .from = row->from, .complex = row->complex, .arrived = std::move(arrived)});
  On(name + "_inv", Actions(row->instant), false);
  On(name + "_mid", Actions(row->room), true);
  On(name, Actions(row->end), true);
  On(name + "_end", Actions(row->end), true);
  // Live, a take from a hand ends with its end part, never its own name.
  for (const Closes& c : table_->closes)
    if (std::find(c.takes.begin(), c.takes.end(), name) != c.takes.end()) On(name + "_end", Closing(c), true);
}

// Raises the first two moments that HandTake registered. The _end part is not raised here, so the
// room's end part and a close-up waiting for this take hold until it is.
void StorySteps::TakeFromHand(std::string_view step) {
  const std::string name(step);
  SetDone(name);
  Call(name + "_inv");
  Call(name + "_mid");
  Sound(kGetSound);
}

// The item leaves the inventory and the beg part runs before the lock and the animation; the rest
// waits in finish. A given play must call the function it receives, or the lock stays on and the
// step is not marked done.
void StorySteps::RunUse(std::string_view step, std::string_view sound, Play play, Part after) {
  const std::string name(step);
  Call(Sub(name, "_inv"));
  Call(Sub(name, "_beg"));
  Lock(true);
  if (!sound.empty()) Sound(sound);
  // Owns copies of the name and of StorySteps, since the string view passed in may be gone when
  // the animation ends. The lock comes off first, so the end parts and after run unlocked, and
  // after may lock again.
  Part finish = [self = *this, name, after]() mutable {
    self.Lock(false);
    self.SetDone(name);
    self.EndParts(name);
    if (after) after();
  };
  if (play)
    play(std::move(finish));
  else
    finish();
}

// Like RunUse but with no inventory part, as a click spends no item. The same rule holds for play:
// it has to call what it is given.
void StorySteps::RunClick(std::string_view step, std::string_view sound, Play play, Part after) {
  const std::string name(step);
  Call(Sub(name, "_beg"));
  Lock(true);
  if (!sound.empty()) Sound(sound);
  // Unlike in RunUse, the lock is lifted after the end parts, so these still run under it. Done
  // comes before them in both, because closing parts on the _end name ask for it.
  Part finish = [self = *this, name, after]() mutable {
    self.SetDone(name);
    self.EndParts(name);
    self.Lock(false);
    if (after) after();
  };
  if (play)
    play(std::move(finish));
  else
    finish();
}

// Only what the row has is raised: a C++ step raises the parts it registered
// itself at its own moment.
void StorySteps::EndParts(const std::string& name) {
  const Row* row = FindRow(name);
  // The middle part is raised only when the row has a list for it, while _end is raised
  // regardless, since a close-up's closing may hang on that name. The row is read before the first
  // Call and not touched after it: a part may replace the table.
  if (row && row->mid.is_array()) Call(Sub(name, "_mid"));
  Call(Sub(name, "_end"));
  RaiseAfterEnd(name);
}

// Goes through Sub, so a row's parts prefix and number apply to whatever suffix is asked for.
void StorySteps::Raise(std::string_view step, std::string_view part) { Call(Sub(step, part)); }

// Raises what follows the end of a use or a click, in the order task, map, clues, loc, preloc. A
// get needs no such call: Take raises the own name, under which Register has put these same parts.
void StorySteps::RaiseAfterEnd(std::string_view step) {
  const Row* row = FindRow(step);
  if (!row) return;
  const std::string name(step);
  // Read first: a part may load the table again, and the row goes with it.
  const bool task = row->task.is_array(), map = row->map.is_array(), clues = row->clues.is_array();
  const bool loc = !row->loc.empty(), preloc = !row->preloc.empty();
  if (task) Raise(name, "_task");
  if (map) Raise(name, "_map");
  if (clues) Raise(name, "_clues");
  if (loc) Raise(name, "_loc");
  if (preloc) Raise(name, "_preloc");
}

// A touch is not marked done, so it can be played again and again. PlayAnim runs its callback at
// once when the object is missing or the clip does not start, and so the lock does not stick.
void StorySteps::Touch(std::string_view bbt_key, std::string_view sound, std::string_view anim) {
  if (CmnHub* cmn = Cmn(plat_)) cmn->ShowBbt(bbt_key);
  Lock(true);
  if (!sound.empty()) Sound(sound);
  PlayAnim(anim, [self = *this]() mutable { self.Lock(false); });
}

// Hides the resting look, plays another object in its place and swaps back at the end. Both
// objects are optional; the caption and the sound come either way.
void StorySteps::SwapTouch(std::string_view caption, std::string_view sound, std::string_view rest,
                           std::string_view rest_clip, std::string_view action, std::string_view clip) {
  plat::Scene& s = plat_.scene();
  if (CmnHub* cmn = Cmn(plat_)) cmn->ShowBbt(caption);
  Lock(true);
  if (!sound.empty()) Sound(sound);
  if (s.Exists(rest)) {
    plat_.anim().Stop(rest, plat::Channel::Frame);
    s.SetVisible(rest, false);
  }
  Part back = [self = *this, rest = std::string(rest), rest_clip = std::string(rest_clip),
               action = std::string(action)]() mutable {
    plat::Scene& sc = self.plat_.scene();
    // Looked up again and not assumed from the start of the touch, because either object may have
    // been deleted while the clip ran.
    if (sc.Exists(action)) sc.SetVisible(action, false);
    if (sc.Exists(rest)) {
      sc.SetVisible(rest, true);
      self.plat_.anim().PlayClip(rest, rest_clip);
    }
    self.Lock(false);
  };
  // With no object to play, the resting look comes back at once; otherwise it would stay hidden
  // and the input locked.
  if (!s.Exists(action)) {
    back();
    return;
  }
  s.SetVisible(action, true);
  // A result of 0 means no track was started and no end will be reported, so the way back is run
  // by hand. The clip got a copy of back, which leaves this one callable.
  if (plat_.anim().PlayClip(action, clip, back) == 0) back();
}

// Applies the row's item, place and gate but runs the caller's own code on a hit, where Live would
// play the row. A step that is not in the table is passed over without a trace.
void StorySteps::DropFor(std::string_view step, const Part& run) {
  const Row* row = FindRow(step);
  if (!row) return;
  DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, run);
}

// The gate is tried before the place. With item "key", gate "box_gate" and place "lock", a drop on
// box_gate only opens the close-up and run is not called; a drop on lock calls run. If neither
// takes it, refusal may claim the drop by returning true, and otherwise the usual wrong-item
// answer follows.
void StorySteps::DropOn(const Drop& drop, const Part& run, const std::function<bool()>& refusal) {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  if (!drop.gate.empty() && cmn->ApplyObj(drop.item, drop.gate)) {
    cmn->GotoSubRoom(drop.zz);
    return;
  }
  if (cmn->ApplyObj(drop.item, drop.place)) {
    if (run) run();
    return;
  }
  if (refusal && refusal()) return;
  cmn->WrongApply();
}

// ---- pieces --------------------------------------------------------------------------------

void StorySteps::PlayAnim(std::string_view anim, Part done) {
  // Callers hang their unlocking on done, so it must run on the failing paths too: it comes at the
  // clip's end, or at once if the object is missing or the clip did not start.
  plat::Scene& s = plat_.scene();
  if (s.Exists(anim)) {
    s.SetActive(anim, true);
    s.SetVisible(anim, true);
    s.Set(anim, plat::Prop::Alpha, 1);
    // Calling an empty std::function throws, so the optional done is wrapped in a test before it
    // is handed over.
    auto end = [done] {
      if (done) done();
    };
    if (plat_.anim().PlayClip(anim, kAnimClip, end) != 0) return;
  }
  if (done) done();
}

// Keeps the same promise as PlayAnim: done runs even when there is no object or no track starts. A
// fade from 0 to 1 in 0.5 seconds becomes two keys, alpha 0 at time 0 and alpha 1 at 0.5.
void StorySteps::Fade(std::string_view object, double from, double to, double seconds, Part done) {
  if (!plat_.scene().Exists(object)) {
    if (done) done();
    return;
  }
  // Set directly as well as in the first key, so the object does not show its old alpha before the
  // track's first update.
  plat_.scene().Set(object, plat::Prop::Alpha, from);
  auto end = [done] {
    if (done) done();
  };
  if (plat_.anim().Start(object, plat::Channel::Alpha, {{0, 0, {from}}, {seconds, 0, {to}}}, end) == 0 && done)
    done();
}

// Unlike Fade and PlayAnim, a missing figure ends here with a trace and shown does not run, so a
// caller must not leave an unlock to it alone.
void StorySteps::ShowFigure(std::string_view figure, std::string_view parent, double seconds, Part shown) {
  plat::Scene& s = plat_.scene();
  if (!s.Exists(figure)) {
    plat_.trace().Seam("no scene object " + std::string(figure));
    return;
  }
  s.Attach(figure, parent);
  s.SetVisible(figure, true);
  s.SetActive(figure, true);
  Fade(figure, 0, 1, seconds, std::move(shown));
}

// The resting look is hidden and its frames stopped before the giving look starts, so the two do
// not overlap. Either object may be missing, and done still runs.
void StorySteps::HandGive(std::string_view rest, std::string_view give, Part done) {
  if (plat_.scene().Exists(rest)) {
    plat_.scene().SetVisible(rest, false);
    plat_.anim().Stop(rest, plat::Channel::Frame);
  }
  PlayAnim(give, std::move(done));
}

// True tells the caller that this was the first opening. The step is marked done before its parts
// and the caption run, so a part that leads back here gets false and the caption is not shown
// twice.
bool StorySteps::OpenFirst(std::string_view step, std::string_view caption) {
  if (Done(step)) return false;
  SetDone(step);
  Call(step);
  if (CmnHub* cmn = Cmn(plat_); cmn && !caption.empty()) cmn->ShowBbt(caption);
  return true;
}

// Like OpenFirst, but the caption and the room's env sound wait for the video's end. The step is
// marked done before the video starts, so leaving during it does not bring the video back. Without
// a hub it returns false and marks nothing.
bool StorySteps::OpenFirstWithVideo(std::string_view step, const FirstVideo& v) {
  CmnHub* cmn = Cmn(plat_);
  if (Done(step) || !cmn) return false;
  Lock(false);
  cmn->StopAllEnv();
  SetDone(step);
  Call(step);
  // The end finds the room again: a chapter load during the video replaced it.
  cmn->PlayFullscreenVideo(v.video,
                           [pp = &plat_, room = place_, caption = std::string(v.caption), env = std::string(v.env)] {
                             CmnHub* c = Cmn(*pp);
                             if (!c || !pp->modules().Find(room)) return;
                             c->ShowBbt(caption);
                             c->PlayAudio("env", env);
                           },
                           v.music, v.voice);
  return true;
}

// The record's name serves three uses here: the step that is done, the event that is raised and
// the entry for a win without a skip.
void StorySteps::WinPuzzle(std::string_view record) {
  SetDone(record);
  Call(record);
  if (auto* core = plat_.modules().Get<common_impl>("common_impl")) core->RecordNoSkipWin(record);
}

// One loop lasts 10.3 seconds: look1 is full until 5, the looks cross over by 5.3, look2 is full
// until 10, and by 10.3 look1 is back. The function returns without starting anything when either
// look is gone, which is how the loop ends.
void StorySteps::Morph(std::string_view look1, std::string_view look2) {
  plat::Scene& s = plat_.scene();
  if (!s.Exists(look1) || !s.Exists(look2)) return;
  plat::Animator& a = plat_.anim();
  s.Set(look1, plat::Prop::Alpha, 1);
  s.Set(look2, plat::Prop::Alpha, 0);
  a.Stop(look2, plat::Channel::Alpha);
  a.Start(look2, plat::Channel::Alpha, {{0, 0, {0.0}}, {5, 0, {0.0}}, {5.3, 0, {1.0}}, {10, 0, {1.0}}, {10.3, 0, {0.0}}});
  // Only this track carries the restart. Both tracks last 10.3 seconds, so one callback keeps the
  // pair in step, whereas a second one would start the loop twice.
  a.Start(look1, plat::Channel::Alpha, {{0, 0, {1.0}}, {5, 0, {1.0}}, {5.3, 0, {0.0}}, {10, 0, {0.0}}, {10.3, 0, {1.0}}},
          [steps = *this, one = std::string(look1), two = std::string(look2)]() mutable { steps.Morph(one, two); });
}

// First half of a puzzle's end; PuzzleWon is the second and undoes the achievement pause set here.
// It does not lift the lock.
void StorySteps::PuzzleSolved(std::string_view game) {
  Lock(true);
  if (auto* core = plat_.modules().Get<common_impl>("common_impl")) core->PauseAchiev(1);
  if (CmnHub* cmn = Cmn(plat_)) cmn->MiniGameHide(game);
}

void StorySteps::PuzzleWon(std::string_view record) {
  if (auto* core = plat_.modules().Get<common_impl>("common_impl")) core->PauseAchiev(0);
  WinPuzzle(record);
}

// Unlike Wait, this does not create the timer it starts, so the caller names one the scene has.
// The lock is lifted before after runs, which lets after set it again.
void StorySteps::LockFor(std::string_view timer, double seconds, Part after) {
  Lock(true);
  plat_.scene().TimerStart(timer, seconds, [steps = *this, after = std::move(after)]() mutable {
    steps.Lock(false);
    if (after) after();
  });
}

bool StorySteps::Done(std::string_view step) const {
  // Without a hub the answer is false, as if the step were still to do.
  CmnHub* cmn = Cmn(plat_);
  return cmn && cmn->IsEventDone(step);
}

void StorySteps::SetDone(std::string_view step) {
  if (CmnHub* cmn = Cmn(plat_)) cmn->SetEventDone(step);
}

// Passes place_ along with the event, the same room name that On ties the room parts to.
void StorySteps::Call(std::string_view event) {
  if (CmnHub* cmn = Cmn(plat_)) cmn->CallEventHandler(event, std::string_view(place_));
}

void StorySteps::Lock(bool on) {
  if (CmnHub* cmn = Cmn(plat_)) cmn->Lock(on ? 1 : 0);
}

void StorySteps::Sound(std::string_view path) {
  if (CmnHub* cmn = Cmn(plat_)) cmn->PlayAudio("snd", path);
}

// A step runs again on a load, after its live run took the object already.
void StorySteps::Delete(std::string_view object) {
  if (plat_.scene().Exists(object)) plat_.scene().Delete(object);
}

// A room part may find its object taken already (a take's inventory part
// runs at the load, before the room is entered): nothing to change then.
void StorySteps::Show(std::string_view object, bool input) {
  plat::Scene& s = plat_.scene();
  if (!s.Exists(object)) return;
  s.SetActive(object, true);
  s.SetVisible(object, true);
  s.Set(object, plat::Prop::Alpha, 1);
  // Input is only ever switched on here: with false the object keeps the input state it had, and
  // switching it off takes an input action.
  if (input) s.SetInput(object, true);
}

void StorySteps::Input(std::string_view object, bool on) {
  if (plat_.scene().Exists(object)) plat_.scene().SetInput(object, on);
}

// ---- the steps table ----------------------------------------------------------------------

void StorySteps::Problem(std::string_view what) const {
  // Writes a line such as "[steps] FILE: what". The file name comes from table_, so it has to be
  // set there before the first problem can be reported.
  std::string line = "[steps] ";
  line += table_->file;
  line += ": ";
  line += what;
  plat_.trace().Log(line);
}

// An empty result means the list is good; otherwise the text tells of the first bad action.
// {"hide": "lamp", "input": true} as first action gives "action #0: 'input' does not fit hide",
// since only show takes that option. RunActions skips what it cannot read in silence, so mistakes
// have to be caught here.
std::string StorySteps::CheckActions(const Value& actions) {
  if (actions.is_null()) return {};
  if (!actions.is_array()) return "a part must be a list of actions";
  for (std::size_t i = 0; i < actions.size(); ++i) {
    const Value& a = actions[i];
    const std::string where = "action #" + std::to_string(i) + ": ";
    const std::string_view verb = VerbOf(a);
    if (verb.empty()) return where + "no known verb (" + plat::DumpSafe(a) + ")";
    // Indexing a const value needs the key to be there, and VerbOf has just found it.
    const std::string* name = Text(a[std::string(verb)]);
    if (!name || name->empty()) return where + std::string(verb) + " needs a name";
    for (auto it = a.begin(); it != a.end(); ++it) {
      const std::string& k = it.key();
      if (k == verb) continue;
      if (verb == "show" && k == "input" && it->is_boolean()) continue;
      if (verb == "input" && k == "on" && it->is_boolean()) continue;
      if (verb == "call" && k == "args" && it->is_array()) continue;
      if (verb == "set" && plat::PropFromName(k) && it->is_number()) continue;
      if (verb == "set" && k == "picture" && it->is_string()) continue;
      // For a bind, the other keys are event names and their values are handlers. Both are parsed
      // now, so a bad handler costs the row at the load and does not pass unseen in play.
      if (verb == "bind" && plat::EventFromName(k)) {
        std::string why;
        if (plat::HandlerFromValue(*it, &why)) continue;
        return where + "bind " + k + ": " + why;
      }
      return where + "'" + k + "' does not fit " + std::string(verb);
    }
    if (verb == "call") {
      std::string why;
      // The name of a call must parse as a handler, because RunActions takes the module and the
      // operation from it.
      if (!plat::HandlerFromValue(Value(*name), &why)) return where + "call: " + why;
    }
  }
  return {};
}

namespace {

// A hint record's text fields as the row writes them.
std::string ReadHint(const Value& v, HintRecord& r) {
  // Writes only the fields present, over what LoadValue has already put in r. A row with place
  // "lock" and a hint {"use_place": "door"} thus ends with use_place "door". After an error r may
  // be half filled, and the caller drops the row.
  if (!v.is_object()) return "hint must be an object";
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string* t = Text(*it);
    if (!t) return "hint " + it.key() + " must be a text";
    const std::string& k = it.key();
    if (k == "type") r.type = *t;
    else if (k == "get_obj") r.get_obj = *t;
    else if (k == "use_place") r.use_place = *t;
    else if (k == "inv_obj") r.inv_obj = *t;
    else if (k == "room") r.room = *t;
    else if (k == "zz") r.zz = *t;
    else if (k == "zz_gate") r.zz_gate = *t;
    else return "hint: unknown key '" + k + "'";
  }
  return {};
}

// A part in another room: {"room": r, "actions": [...]}, or a list of those.
std::string ReadElsewhere(const Value& v, std::vector<StorySteps::Elsewhere>& out) {
  // A single object is read as a list of one; only a real list puts "#0: " and the like before its
  // messages. Entries read before a bad one stay in out, which does no harm as the caller leaves
  // the whole row out.
  const bool many = v.is_array();
  if (many && v.empty()) return "an empty list";
  for (std::size_t i = 0; i < (many ? v.size() : 1); ++i) {
    const Value& e = many ? v[i] : v;
    const std::string who = many ? "#" + std::to_string(i) + ": " : std::string();
    if (!e.is_object()) return who + "must be {\"room\": ..., \"actions\": [...]}";
    const std::string* room = Text(Member(e, "room"));
    if (!room || room->empty()) return who + "needs the room it changes";
    const Value& actions = Member(e, "actions");
    if (!actions.is_array() || actions.empty()) return who + "needs a list of actions";
    for (auto it = e.begin(); it != e.end(); ++it)
      if (it.key() != "room" && it.key() != "actions") return who + "'" + it.key() + "' is not a field of it";
    if (std::string why = StorySteps::CheckActions(actions); !why.empty()) return who + why;
    out.push_back({*room, actions});
  }
  return {};
}

// Name and type are tested together, so a known field of the wrong type, or a negative time, ends
// in the same refusal as an unknown field.
std::string ReadTrack(const Value& v, StorySteps::Track& t) {
  if (!v.is_object()) return "a track must be an object";
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string& k = it.key();
    const std::string* text = Text(*it);
    if (k == "object" && text) t.object = *text;
    else if (k == "clip" && text) t.clip = *text;
    else if (k == "sound" && text) t.sound = *text;
    else if (k == "start" && it->is_number() && it->get<double>() >= 0) t.start = it->get<double>();
    else if (k == "duration" && it->is_number() && it->get<double>() >= 0) t.duration = it->get<double>();
    else if (k == "gone" && it->is_boolean()) t.gone = it->get<bool>();
    else if (k == "alpha" && it->is_array() && !it->empty()) {
      for (const Value& key : *it) {
        if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number() ||
            key[0].get<double>() < 0)
          return "alpha keys are [seconds, alpha] pairs";
        t.alpha.emplace_back(key[0].get<double>(), key[1].get<double>());
      }
    } else {
      return "'" + k + "' is not a track's field or has the wrong type";
    }
  }
  if (t.object.empty()) return "a track needs an object";
  // A track with neither a clip nor alpha keys is allowed: it waits for its duration, but still
  // has to name an object.
  if (!t.clip.empty() && !t.alpha.empty()) return "a track plays a clip or alpha keys, not both";
  return {};
}

}  // namespace

void StorySteps::Load(std::string_view module_path) {
  const std::filesystem::path file = plat_.AssetPath(std::string(module_path) + ".json");
  // The module loader has read the file already and kept the tables.
  if (const plat::Module* m = plat_.modules().FindByPath(module_path); m && m->SceneTables().is_object()) {
    LoadValue(m->SceneTables(), file.string());
    return;
  }
  std::error_code ec;
  // A room without a file is no error: the table stays as it was and nothing is reported.
  if (!std::filesystem::exists(file, ec)) return;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  Value doc;
  std::string why;
  // Set ahead of the parse because Problem reads the name from the table, and LoadValue, which
  // sets it otherwise, is not reached when the text is malformed.
  table_->file = file.string();
  if (!plat::ParseValue(text.str(), doc, &why)) {
    Problem("malformed JSON: " + why);
    return;
  }
  LoadValue(doc, file.string());
}

// Wraps another list of the same file as a document that LoadValue can read: the rows under key
// become "steps", beside the file's own sequences. The "closes" list is not taken over. A missing
// file or key gives a table with no rows.
Value StorySteps::SideTable(plat::Platform& plat, std::string_view module_path, std::string_view key) {
  Value read;
  const plat::Module* m = plat.modules().FindByPath(module_path);
  // Points into the module's tables or, failing that, at the local read; the result takes copies
  // from it, so it does not depend on either afterwards.
  const Value* doc = m && m->SceneTables().is_object() ? &m->SceneTables() : nullptr;
  if (!doc) {
    std::ifstream in(plat.AssetPath(std::string(module_path) + ".json"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // What does not parse (or nests too deep) gives no table, as a missing file does.
    if (!plat::ParseValue(text.str(), read)) read = Value();
    doc = &read;
  }
  Value table = Value::object();
  table["steps"] = plat::Member(*doc, key);
  table["sequences"] = plat::Member(*doc, "sequences");
  return table;
}

// With registering false, the rows are read and checked but no hint is set and no part subscribed,
// so a caller can use the table for lookups and live play alone.
void StorySteps::LoadValue(const Value& doc, std::string_view file, bool registering) {
  // A table of its own: copies held by end actions keep the one they had.
  table_ = std::make_shared<Table>();
  table_->file = std::string(file);
  // Sequences are read before the rows because a row that names an unknown one is refused below.
  const Value& seqs = Member(doc, "sequences");
  if (!seqs.is_null() && !seqs.is_object()) Problem("\"sequences\" must map names to lists of tracks");
  if (seqs.is_object()) {
    for (auto it = seqs.begin(); it != seqs.end(); ++it) {
      Sequence seq;
      std::string why = it->is_array() ? std::string() : std::string("not a list of tracks");
      for (std::size_t i = 0; why.empty() && i < it->size(); ++i) {
        Track t;
        why = ReadTrack((*it)[i], t);
        if (!why.empty()) why = "track #" + std::to_string(i) + ": " + why;
        seq.tracks.push_back(std::move(t));
      }
      // One bad track costs the whole sequence, and a row that names the sequence is then left out
      // too, so a single mistake can give two lines in the log.
      if (!why.empty()) {
        Problem("sequence '" + it.key() + "': " + why + " (left out)");
        continue;
      }
      table_->sequences[it.key()] = std::move(seq);
    }
  }

  const Value& steps = Member(doc, "steps");
  // Without rows there is nothing for "closes" to refer to, so that list is not read either.
  if (steps.is_null()) return;
  if (!steps.is_array()) {
    Problem("\"steps\" must be a list of rows");
    return;
  }
  // A key outside these two sets and the few tested by name below is refused, which turns a
  // misspelt field into a logged problem. Both sets are built once, at the first load.
  static const std::set<std::string, std::less<>> kTexts = {"name", "kind", "handler", "item", "from",
                                                             "sound", "sequence", "anim", "caption",
                                                             "place", "gate", "zz", "parts", "multi"};
  static const std::set<std::string, std::less<>> kParts = {"room",   "beg",  "inv", "mid",  "end",  "instant",
                                                             "before", "then", "task", "map", "clues"};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Value& v = steps[i];
    const std::string* name = Text(Member(v, "name"));
    const std::string who = name ? "step '" + *name + "': " : "step #" + std::to_string(i) + ": ";
    if (!v.is_object() || !name || name->empty()) {
      Problem(who + "a row needs a name (left out)");
      continue;
    }
    Row row;
    std::string why;
    const Value* hint = nullptr;
    // The loop stops at the first problem, so a row with several mistakes reports one of them per
    // load.
    for (auto it = v.begin(); why.empty() && it != v.end(); ++it) {
      const std::string& k = it.key();
      if (kTexts.contains(k)) {
        const std::string* t = Text(*it);
        if (!t) {
          why = k + " must be a text";
          break;
        }
        // The last branch of this chain takes whatever is left, at present only zz. A key added to
        // kTexts without a branch of its own would be written to zz.
        if (k == "name") row.name = *t;
        else if (k == "kind") row.kind = *t;
        else if (k == "handler") row.handler = *t;
        else if (k == "item") row.item = *t;
        else if (k == "from") row.from = *t;
        else if (k == "sound") row.sound = *t;
        else if (k == "sequence") row.sequence = *t;
        else if (k == "anim") row.anim = *t;
        else if (k == "caption") row.caption = *t;
        else if (k == "place") row.place = *t;
        else if (k == "gate") row.gate = *t;
        else if (k == "parts") row.parts = *t;
        else if (k == "multi") row.multi = *t;
        else row.zz = *t;
      } else if (kParts.contains(k)) {
        why = CheckActions(*it);
        if (!why.empty()) why = k + ": " + why;
        // The same holds here: then is what remains of kParts, so a new part needs its own case in
        // this choice.
        Value& part = k == "room" ? row.room : k == "beg" ? row.beg : k == "inv" ? row.inv : k == "end" ? row.end
                    : k == "instant" ? row.instant : k == "before" ? row.before : k == "mid" ? row.mid
                    : k == "task" ? row.task : k == "map" ? row.map : k == "clues" ? row.clues : row.then;
        part = *it;
      } else if (k == "loc" || k == "preloc") {
        why = ReadElsewhere(*it, k == "loc" ? row.loc : row.preloc);
        if (!why.empty()) why = k + ": " + why;
      } else if (k == "complex" && it->is_boolean()) {
        row.complex = it->get<bool>();
      } else if (k == "keep" && it->is_boolean()) {
        row.keep = it->get<bool>();
      } else if (k == "number" && it->is_number_integer() && it->get<int>() > 0) {
        row.number = it->get<int>();
      } else if (k == "pieces" && it->is_number_integer() && it->get<int>() > 0) {
        row.pieces = it->get<int>();
      } else if (k == "hint" && (it->is_object() || it->is_boolean())) {
        // Only remembered for now: the record starts from the row's other fields, which may come
        // later in this loop.
        hint = &*it;
      } else {
        why = "'" + k + "' is not a row's field or has the wrong type";
      }
    }
    if (why.empty() && std::find(kKinds.begin(), kKinds.end(), row.kind) == kKinds.end())
      why = "kind must be get, use, click, touch or on";
    // A touch is never done, so nothing would raise these.
    if (why.empty() && row.kind == "touch" &&
        (!row.mid.is_null() || !row.task.is_null() || !row.map.is_null() || !row.clues.is_null() ||
         !row.loc.empty() || !row.preloc.empty()))
      why = "a touch has no mid, task, map, clues, loc or preloc part";
    if (why.empty() && !row.sequence.empty() && !table_->sequences.contains(row.sequence))
      why = "no sequence '" + row.sequence + "'";
    // The hint record: what the row says of its place, then the row's own fields.
    const bool hinted = hint ? !hint->is_boolean() || hint->get<bool>()
                             : row.kind == "get" || row.kind == "use" || row.kind == "click";
    // A get, use or click has a hint unless the row says false; a touch or an on has one only if
    // the row asks. A use with item "key" and place "lock" gives type use, inv_obj "key" and
    // use_place "lock", and fields written in the hint itself then win.
    if (why.empty() && hinted) {
      HintRecord r;
      r.type = row.kind;
      if (row.kind == "get" && !row.from.empty()) r.get_obj = row.from;
      if (row.kind == "use" && !row.item.empty()) r.inv_obj = row.item;
      if ((row.kind == "use" || row.kind == "click") && !row.place.empty()) r.use_place = row.place;
      if (!row.zz.empty()) r.zz = row.zz;
      if (!row.gate.empty()) r.zz_gate = row.gate;
      if (hint && hint->is_object()) why = ReadHint(*hint, r);
      row.hint = std::move(r);
    }
    if (!why.empty()) {
      Problem(who + why + " (left out)");
      continue;
    }
    table_->rows.push_back(std::move(row));
    // Rows are registered in table order. Register's parts hold copies of the row's fields and no
    // reference to it, because the next push_back may move the rows.
    if (registering) Register(table_->rows.back());
  }
  // Comes last because each take is looked up among the rows; a take whose row was left out above
  // drops its close-up's entry as well.
  ReadCloses(Member(doc, "closes"), registering);
}

void StorySteps::ReadCloses(const Value& list, bool registering) {
  if (list.is_null()) return;
  if (!list.is_array()) {
    Problem("\"closes\" must be a list of close-ups");
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Value& v = list[i];
    const std::string* zz = Text(Member(v, "zz"));
    const std::string* gate = Text(Member(v, "gate"));
    const Value& takes = Member(v, "takes");
    const std::string who = "closes #" + std::to_string(i) + ": ";
    // The list of takes may not be empty: with nothing to wait for, the closing would be tied to
    // no step.
    if (!zz || zz->empty() || !gate || gate->empty() || !takes.is_array() || takes.empty()) {
      Problem(who + "needs a zz, a gate and a list of takes (left out)");
      continue;
    }
    Closes c{*zz, *gate, {}};
    std::string why;
    for (const Value& t : takes) {
      const std::string* name = Text(t);
      if (!name || !FindRow(*name)) {
        why = name ? "'" + *name + "' is no step of the table" : std::string("a take must be a step's name");
        break;
      }
      c.takes.push_back(*name);
    }
    if (!why.empty()) {
      Problem(who + why + " (left out)");
      continue;
    }
    table_->closes.push_back(std::move(c));
    if (registering) Register(table_->closes.back());
  }
}

// Bound to the room, so a chapter load deletes the gate the same way; only a
// live take finds its close-up open.
StorySteps::Part StorySteps::Closing(const Closes& c) const {
  // Runs after each take and returns while one is still undone. With takes "key" and "coin",
  // taking the key stops at the coin; taking the coin finds both done, deletes the gate and leaves
  // the close-up if it is the one open.
  return [self = *this, c]() mutable {
    for (const std::string& t : c.takes)
      if (!self.Done(t)) return;
    self.Delete(c.gate);
    if (auto* shell = self.plat_.modules().Get<common>("common"); shell && shell->GetCurrentSubRoom() == c.zz)
      shell->CloseSubRoom();
  };
}

void StorySteps::Register(const Closes& c) {
  // One part serves all the takes, as whichever comes last has to do the closing. Running it a
  // second time is harmless, since Delete passes over a gate that is gone.
  const Part close = Closing(c);
  for (const std::string& take : c.takes) {
    On(take, close, true);
    // A use or a click ends live with its end part, never its own name.
    const Row* row = FindRow(take);
    if (row && (row->kind == "use" || row->kind == "click")) On(Sub(take, "_end"), close, true);
  }
}

// A missing or empty list gives a null part, which On then skips, so no empty subscribers pile up.
// The list is copied into the part and does not depend on the row.
StorySteps::Part StorySteps::Actions(const Value& actions) const {
  if (!actions.is_array() || actions.empty()) return nullptr;
  return [self = *this, actions]() mutable { self.RunActions(actions); };
}

// Puts the step's lasting changes under its own name, so that raising this one name replays them.
// The row's before, then, sound and sequence are not subscribed at all: they belong to live play
// and are used in PlayStep.
void StorySteps::Register(const Row& row) {
  if (row.hint) Hint(row.name, *row.hint);
  if (row.kind == "get") {
    Part arrived = nullptr;
    if (!row.multi.empty())
      arrived = [pp = &plat_, multi = row.multi, pieces = row.pieces] {
        if (CmnHub* cmn = Cmn(*pp)) cmn->GetMultyObject(multi, pieces);
      };
    Get(row.name, {.item = row.item, .from = row.from, .complex = row.complex, .arrived = std::move(arrived),
                   .mid = Actions(row.mid), .room = Actions(row.room)});
  } else if (row.kind == "use") {
    // A use that keeps its item has no inventory part.
    Use(row.name, {.item = row.keep ? std::string() : row.item, .beg = Actions(row.beg),
                   .inv = row.keep ? nullptr : Actions(row.inv), .mid = Actions(row.mid), .end = Actions(row.end)});
  } else if (row.kind == "click") {
    Click(row.name, Actions(row.beg), Actions(row.end), Actions(row.mid));
  } else if (const Part mid = Actions(row.mid)) {
    // A step played by C++: its middle part comes first, its room part is its end.
    On(row.name, mid, true);
    On(Sub(row.name, "_mid"), mid, true);
  }
  // Beside the kind's own parts: a room part and an instant part of the step.
  if (row.kind != "get") On(row.name, Actions(row.room), true);
  // The room and instant parts hang on the own name only. RunUse and RunClick raise just the
  // suffixed names, so for those kinds a change wanted in live play belongs in beg, inv, mid or
  // end.
  On(row.name, Actions(row.instant), false);
  // Then the map, the global task and the clues (instant), and the looks of
  // other rooms, each waiting for its room.
  for (const auto& [part, actions] : {std::pair{"_task", &row.task}, {"_map", &row.map}, {"_clues", &row.clues}}) {
    // These go under two names: the own name covers a replay and a get, the suffixed one is raised
    // by RaiseAfterEnd after a live use or click.
    const Part fn = Actions(*actions);
    On(row.name, fn, false);
    On(Sub(row.name, part), fn, false);
  }
  for (const auto& [part, list] : {std::pair{"_loc", &row.loc}, {"_preloc", &row.preloc}})
    for (const Elsewhere& e : *list) {
      const Part fn = Actions(e.actions);
      OnIn(row.name, fn, e.room);
      OnIn(Sub(row.name, part), fn, e.room);
    }
}

const StorySteps::Row* StorySteps::FindRow(std::string_view step) const {
  // With two rows of one name, lookups give the first, though both were registered. The pointer
  // leads into the table, so it must not be used after a part that may load the table again.
  for (const Row& r : table_->rows)
    if (r.name == step) return &r;
  return nullptr;
}

// Names, in table order, the rows that have no handler of their own.
std::vector<std::string> StorySteps::LiveSteps() const {
  std::vector<std::string> out;
  for (const Row& r : table_->rows)
    if (r.handler.empty()) out.push_back(r.name);
  return out;
}

// Entry for a step started by the player. Only a use depends on what is dropped where, so it goes
// through DropOn, and a wrong item leaves the step unplayed; the other kinds start at once.
void StorySteps::Live(std::string_view step) {
  const Row* row = FindRow(step);
  if (!row) {
    plat_.trace().Seam("no step " + std::string(step) + " in " + table_->file);
    return;
  }
  if (row->kind != "use") {
    PlayStep(step);
    return;
  }
  DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz},
         [self = *this, name = row->name]() mutable { self.PlayStep(name); });
}

// Plays a step without testing the drop. The before actions come first, then the kind's own run,
// then the row's then actions and last the caller's after.
void StorySteps::PlayStep(std::string_view step, Part after) {
  const Row* found = FindRow(step);
  if (!found) {
    plat_.trace().Seam("no step " + std::string(step) + " in " + table_->file);
    return;
  }
  const Row& row = *found;
  RunActions(row.before);
  Part then = [self = *this, then = row.then, after]() mutable {
    self.RunActions(then);
    if (after) after();
  };
  // Stays null without a sequence, and RunUse and RunClick then finish within the same call.
  Play play = nullptr;
  if (!row.sequence.empty())
    play = [self = *this, seq = row.sequence](Part done) mutable { self.PlaySequence(seq, std::move(done)); };
  const std::string sound = row.sound.value_or("");
  if (row.kind == "get") {
    // For a get, the row's sound is only a switch: a missing or non-empty text plays kGetSound,
    // and an empty text makes the take silent.
    Take(row.name, !row.sound || !row.sound->empty());
    then();
  } else if (row.kind == "use") {
    RunUse(row.name, sound, std::move(play), std::move(then));
  } else if (row.kind == "click") {
    RunClick(row.name, sound, std::move(play), std::move(then));
  } else if (row.kind == "touch") {
    // The then actions do not wait for a touch: they run as soon as its animation has been
    // started, while the lock may still be on.
    Touch(row.caption, sound, row.anim);
    then();
  } else {
    // Marked done before the call, for the same reason as in Take.
    SetDone(row.name);
    Call(row.name);
    then();
  }
}

void StorySteps::PlaySequence(std::string_view name, Part done) {
  auto it = table_->sequences.find(name);
  if (it == table_->sequences.end()) {
    plat_.trace().Seam("no sequence " + std::string(name) + " in " + table_->file);
    // An unknown sequence still reports its end, since a caller such as RunUse holds the lock
    // until done arrives.
    if (done) done();
    return;
  }
  const std::vector<Track>& tracks = it->second.tracks;
  if (tracks.empty()) {
    if (done) done();
    return;
  }
  // Counts the tracks still running. Three tracks take it from 3 to 0 and the one that ends last
  // calls done. It holds the full number before the first track starts, because a track that ends
  // at once would otherwise finish the sequence early.
  auto left = std::make_shared<int>(static_cast<int>(tracks.size()));
  // Copied: a track may end at once and the table stays shared anyway.
  const std::vector<Track> copy = tracks;
  for (std::size_t i = 0; i < copy.size(); ++i) StartTrack(name, i, copy[i], left, done);
}

// A track's wait (its start, a wait's duration) runs on a timer of its own
// under the shared holder: tracks on an object that is not yet shown would
// not advance.
bool StorySteps::Wait(std::string_view timer, double seconds, Part then) const {
  plat::Scene& s = plat_.scene();
  // False means that no wait was started and then will not run; callers go on without the delay. A
  // timer of the given name is created once and used again later.
  if (!s.Exists(common::kTimers)) return false;
  if (!s.Exists(timer)) s.CreateTimer(timer, common::kTimers);
  s.TimerStart(timer, seconds, std::move(then));
  return true;
}

void StorySteps::StartTrack(std::string_view seq, std::size_t index, const Track& t,
                            const std::shared_ptr<int>& left, const Part& done) {
  // For track 1 of "box_open" this gives "tmr_steps_box_open_1". The wait for the start and the
  // wait for the duration can share the timer, as the second begins only after the first has run
  // out.
  const std::string timer = "tmr_steps_" + std::string(seq) + "_" + std::to_string(index);
  // The object is deleted before the count goes down, so by the time done runs, what the tracks
  // mark as gone is gone.
  Part end_one = [self = *this, object = t.object, gone = t.gone, left, done]() mutable {
    if (gone) self.Delete(object);
    if (--*left == 0 && done) done();
  };
  Part begin = [self = *this, t, timer, end_one]() mutable {
    plat::Scene& s = self.plat_.scene();
    plat::Animator& a = self.plat_.anim();
    // Tested after the start delay, since the object may vanish meanwhile. The track then counts
    // as ended, or the sequence would wait for it forever.
    if (!s.Exists(t.object)) {
      self.plat_.trace().Seam("sequence track: no scene object " + t.object);
      end_one();
      return;
    }
    if (!t.sound.empty()) self.Sound(t.sound);
    // Stays 0 when no track gets started, and end_one is then called by hand below. The duration
    // counts only for a track with neither clip nor alpha keys: start 0.5 and duration 2 end it
    // after 2.5 seconds.
    plat::TrackId id = 0;
    if (!t.clip.empty()) {
      s.SetActive(t.object, true);
      s.SetVisible(t.object, true);
      s.Set(t.object, plat::Prop::Alpha, 1);
      id = a.PlayClip(t.object, t.clip, end_one);
    } else if (!t.alpha.empty()) {
      std::vector<plat::Key> keys;
      for (const auto& [at, alpha] : t.alpha) keys.push_back({at, 0, {alpha}});
      s.Set(t.object, plat::Prop::Alpha, t.alpha.front().second);
      id = a.Start(t.object, plat::Channel::Alpha, std::move(keys), end_one);
    } else if (t.duration > 0 && self.Wait(timer, t.duration, end_one)) {
      return;
    }
    if (id == 0) end_one();
  };
  // If the timer cannot be had, the track begins at once and its start delay is lost, but the
  // sequence still comes to its end.
  if (t.start > 0 && Wait(timer, t.start, begin)) return;
  begin();
}

void StorySteps::RunActions(const Value& actions) {
  if (!actions.is_array()) return;
  plat::Scene& s = plat_.scene();
  // Actions run in list order, and one that finds no object is skipped without stopping the rest.
  // Play and call are let past that test because they name a sequence or a handler, not an object.
  for (const Value& a : actions) {
    const std::string_view verb = VerbOf(a);
    const std::string* name = Text(Member(a, std::string(verb)));
    if (!name) continue;  // refused at the load
    if (verb == "delete") {
      Delete(*name);
    } else if (verb == "show") {
      Show(*name, Member(a, "input").is_boolean() && Member(a, "input").get<bool>());
    } else if (!s.Exists(*name) && verb != "play" && verb != "call") {
      continue;  // taken already: see Show
    } else if (verb == "hide") {
      s.SetVisible(*name, false);
    } else if (verb == "input") {
      // Without an "on" field the input is switched on; {"input": "door", "on": false} switches it
      // off.
      Input(*name, !Member(a, "on").is_boolean() || Member(a, "on").get<bool>());
    } else if (verb == "set") {
      for (auto it = a.begin(); it != a.end(); ++it) {
        // One set may change several properties and the picture together. The verb's own key is
        // passed over here, as its value is a text and not a number.
        if (auto prop = plat::PropFromName(it.key()); prop && it->is_number()) s.Set(*name, *prop, it->get<double>());
        if (it.key() == "picture" && it->is_string()) s.SetResource(*name, it->get<std::string>());
      }
    } else if (verb == "play") {
      // No done is given, so the actions after it run while the sequence is still playing.
      PlaySequence(*name);
    } else if (verb == "call") {
      if (auto h = plat::HandlerFromValue(Value(*name))) {
        // A call without args passes an empty list, so the module is handed an array in either
        // case.
        const Value& args = Member(a, "args");
        plat_.modules().Call(h->module, h->op, args.is_array() ? args : Value::array());
      }
    } else if (verb == "bind") {
      // One bind may set handlers for several events of the object; the keys that are no event
      // names, such as the verb, are skipped.
      for (auto it = a.begin(); it != a.end(); ++it)
        if (auto ev = plat::EventFromName(it.key()))
          if (auto h = plat::HandlerFromValue(*it)) plat_.input().SetHandler(*name, *ev, *h);
    }
  }
}

// Gives the scene objects a list of actions touches. Call and play are left out because they name
// a handler and a sequence; repeats are kept, and ObjectsOf removes them.
std::vector<std::string> StorySteps::NamedIn(const Value& actions) {
  std::vector<std::string> out;
  if (!actions.is_array()) return out;
  for (const Value& a : actions) {
    const std::string_view verb = VerbOf(a);
    if (verb == "call" || verb == "play") continue;
    if (const std::string* n = Text(Member(a, std::string(verb)))) out.push_back(*n);
  }
  return out;
}

std::vector<std::string> StorySteps::ObjectsOf(const Row& row) const {
  std::vector<std::string> out;
  // Keeps the first place of each name and drops empty ones, so unset fields can be passed in
  // without a test.
  auto add = [&out](const std::string& o) {
    if (!o.empty() && std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
  };
  for (const Value* part : row.Parts())
    for (const std::string& o : NamedIn(*part)) add(o);
  for (const std::string* o : {&row.from, &row.place, &row.anim}) add(*o);
  if (row.hint) {
    if (row.hint->get_obj) add(*row.hint->get_obj);
    if (row.hint->use_place) add(*row.hint->use_place);
  }
  // Only the row's own sequence is followed; one started by a play action adds no objects here. A
  // row without a sequence finds nothing under the empty name unless the table has such an entry.
  if (auto it = table_->sequences.find(row.sequence); it != table_->sequences.end())
    for (const Track& t : it->second.tracks) add(t.object);
  return out;
}

}  // namespace game
