/*
 * Parses dialog tables and plays one talk at a time as a small state machine whose state is two
 * strings, running_ and lipsync_. Begin sets running_ and enters the first Phase; each Phase arms
 * the timer and the continue objects with a call for n + 1, which returns through the module's
 * bound operation. Phase and Skip ignore a name that is not running_, and Close clears it first,
 * so a call left over from an ended talk has no effect. Load or LoadValue has to run before Begin,
 * because the table starts out empty.
 */
#include "game/levels/common/character_dialog.h"

#include <map>
#include <utility>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/story_steps.h"
#include "game/shared/hubs.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/scene_data.h"
#include "platform/sound.h"
#include "platform/trace.h"
#include "platform/video.h"

namespace game {

using plat::Member;
using plat::Value;

// Immutable once loaded: LoadValue fills a new one and swaps it in. `file` is kept for the trace
// line about an unknown dialog.
struct CharacterDialog::Table {
  std::string file;
  std::vector<Dialog> dialogs;
};

namespace {

// The table last read from each file, for Loaded.
std::map<std::string, std::shared_ptr<const void>, std::less<>>& Tables() {
  // Shared by the whole process. The values are typed const void because Table is private to the
  // class; a shared_ptr still destroys the real type.
  static std::map<std::string, std::shared_ptr<const void>, std::less<>> tables;
  return tables;
}

// Points into `v` and copies nothing, so the result lives only as long as the value; null for
// anything that is not a text.
const std::string* Text(const Value& v) { return v.is_string() ? &v.get_ref<const std::string&>() : nullptr; }

// One phrase from its row; "" when it reads, else what is wrong.
std::string ReadPhrase(const Value& row, CharacterDialog::Phrase& ph) {
  if (!row.is_object()) return "not an object";
  for (const char* key : {"caption", "voice"}) {
    const std::string* t = Text(Member(row, key));
    if (!t || t->empty()) return std::string("no \"") + key + "\" text";
  }
  ph.caption = *Text(Member(row, "caption"));
  ph.voice = *Text(Member(row, "voice"));
  // Optional: null counts as absent, but any other type rejects the phrase rather than dropping
  // the field.
  const Value& video = Member(row, "video");
  if (!video.is_null() && !video.is_string()) return "\"video\" is not a text";
  if (video.is_string()) ph.video = video.get<std::string>();
  const Value& parent = Member(row, "parent");
  if (!parent.is_null() && !parent.is_string()) return "\"parent\" is not a text";
  if (parent.is_string()) ph.parent = parent.get<std::string>();
  // Required, since null is not a number; 0 is refused and 0.5 passes.
  const Value& seconds = Member(row, "seconds");
  if (!seconds.is_number() || seconds.get<double>() <= 0) return "\"seconds\" is not a time above 0";
  ph.seconds = seconds.get<double>();
  ph.actions = Member(row, "actions");
  // Checked at load, because Phase hands the actions to RunActions without looking at them again.
  if (std::string why = StorySteps::CheckActions(ph.actions); !why.empty()) return "actions: " + why;
  return {};
}

// A dialog's own fields; "" when they read.
std::string ReadDialog(const Value& row, CharacterDialog::Dialog& d) {
  if (!row.is_object()) return "not an object";
  for (auto [key, field] :
       {std::pair{"figure", &d.figure}, std::pair{"timer", &d.timer}, std::pair{"audio", &d.audio}}) {
    const std::string* t = Text(Member(row, key));
    if (!t || t->empty()) return std::string("no \"") + key + "\" text";
    *field = *t;
  }
  // These three may be absent; Begin and Close test each for empty before using it.
  for (auto [key, field] : {std::pair{"head", &d.head}, std::pair{"cover", &d.cover}, std::pair{"skip", &d.skip}}) {
    const Value& v = Member(row, key);
    if (!v.is_null() && !v.is_string()) return std::string("\"") + key + "\" is not a text";
    if (v.is_string()) *field = v.get<std::string>();
  }
  const Value& keep = Member(row, "keep_video");
  if (!keep.is_null() && !keep.is_boolean()) return "\"keep_video\" is not true or false";
  d.keep_video = keep.is_boolean() && keep.get<bool>();
  const Value& bar = Member(row, "bar");
  // The size is tested before either element is indexed; the order of the conditions matters.
  if (!bar.is_array() || bar.size() != 2 || !Text(bar[0]) || !Text(bar[1]))
    return "\"bar\" is not a list of two texts (the room's and the dialog's name)";
  d.bar_loc = *Text(bar[0]);
  d.bar_dlg = *Text(bar[1]);
  // An empty list passes. Begin then asks for phrase 1 of 0, which closes the talk at once and
  // runs `ended`.
  if (!Member(row, "phrases").is_array()) return "\"phrases\" is not a list";
  return {};
}

}  // namespace

// An empty table rather than a null one, so Find before any Load returns null instead of following
// a null pointer.
CharacterDialog::CharacterDialog(plat::Platform& p, StorySteps& steps, std::string module, std::string phase_op)
    : plat_(p),
      steps_(steps),
      module_(std::move(module)),
      phase_op_(std::move(phase_op)),
      table_(std::make_shared<Table>()) {}

void CharacterDialog::Problem(std::string_view file, std::string_view what) const {
  std::string line = "[dialogs] ";
  line += file;
  line += ": ";
  line += what;
  plat_.trace().Log(line);
}

void CharacterDialog::Load(std::string_view module_path) {
  const Value side = StorySteps::SideTable(plat_, module_path, "dialogs");
  std::string file(module_path);
  file += ".json";
  LoadValue(Member(side, "steps"), file);
  // The key is the path without ".json". The map shares ownership, so what Loaded returns outlives
  // this object until the same path is loaded again; tables given to LoadValue directly are not
  // registered.
  Tables()[std::string(module_path)] = table_;
}

// Null yields an empty table silently; another non-object yields one with a logged problem. The
// old table is replaced in either case.
void CharacterDialog::LoadValue(const Value& dialogs, std::string_view file) {
  auto table = std::make_shared<Table>();
  table->file = std::string(file);
  if (!dialogs.is_null() && !dialogs.is_object()) Problem(file, "\"dialogs\" must map names to dialogs");
  if (dialogs.is_object()) {
    for (auto it = dialogs.begin(); it != dialogs.end(); ++it) {
      Dialog d;
      d.name = it.key();
      if (std::string why = ReadDialog(*it, d); !why.empty()) {
        Problem(file, "dialog " + d.name + ": " + why + "; left out");
        continue;
      }
      const Value& rows = Member(*it, "phrases");
      for (std::size_t i = 0; i < rows.size(); ++i) {
        Phrase ph;
        if (std::string why = ReadPhrase(rows[i], ph); !why.empty()) {
          Problem(file, "dialog " + d.name + " phrase #" + std::to_string(i + 1) + ": " + why + "; left out");
          continue;
        }
        // Good phrases close up: with the second of three rows left out, phrase 2 of the talk is
        // the file's third row, while the log counts rows as in the file.
        d.phrases.push_back(std::move(ph));
      }
      table->dialogs.push_back(std::move(d));
    }
  }
  table_ = std::move(table);
}

const CharacterDialog::Dialog* CharacterDialog::Find(std::string_view name) const {
  for (const Dialog& d : table_->dialogs)
    if (d.name == name) return &d;
  return nullptr;
}

const CharacterDialog::Dialog* CharacterDialog::Loaded(std::string_view module_path, std::string_view name) {
  auto it = Tables().find(module_path);
  if (it == Tables().end()) return nullptr;
  for (const Dialog& d : static_cast<const Table*>(it->second.get())->dialogs)
    if (d.name == name) return &d;
  return nullptr;
}

// Forgets the two names only: no timer is stopped and no video deleted here. A late call then
// fails the running_ test in Phase.
void CharacterDialog::Reset() {
  lipsync_.clear();
  running_.clear();
}

void CharacterDialog::StopVoice(double fade) const {
  CmnHub* cmn = CmnOf(plat_);
  if (cmn && cmn->core && !cmn->core->audio.voc.empty()) plat_.sound().Stop(cmn->core->audio.voc, fade);
}

void CharacterDialog::InterfaceInput(bool on) const {
  plat_.modules().Call("interface", "InterfaceSetInput", Value::array({on}));
}

void CharacterDialog::Begin(std::string_view name) {
  CmnHub* cmn = CmnOf(plat_);
  if (!cmn || !cmn->core) return;
  const Dialog* d = Find(name);
  if (!d) {
    plat_.trace().Seam("no dialog " + std::string(name) + " in " + table_->file);
    // The hook receives a Dialog with nothing but its name set, so it must cope with empty fields
    // and no phrases.
    Dialog unknown;
    unknown.name = std::string(name);
    if (hooks_.ended) hooks_.ended(unknown);
    return;
  }
  // Must be set before Phase is called, which refuses a dialog that is not running.
  running_ = d->name;
  steps_.Lock(false);
  InterfaceInput(false);
  plat::Scene& s = plat_.scene();
  if (!d->cover.empty() && s.Exists(d->cover)) s.SetInput(d->cover, true);
  cmn->core->CharacterDialogButtonsShow(d->bar_loc, d->bar_dlg, 2);
  // Comes after the button bar is shown, because the bar binds this same button itself and would
  // otherwise win.
  if (!d->skip.empty()) plat_.input().SetHandler(kSkipButton, plat::Event::Release, {module_, d->skip});
  Phase(d->name, 1);
}

void CharacterDialog::Phase(std::string_view name, int n) {
  CmnHub* cmn = CmnOf(plat_);
  const Dialog* d = Find(name);
  if (!cmn || !d || running_ != name || n < 1) return;
  // With three phrases, n = 4 ends the talk. Unlike Skip, this path does not turn the interface
  // input back on.
  if (n > static_cast<int>(d->phrases.size())) {
    Close(*d, 0.5);
    if (hooks_.ended) hooks_.ended(*d);
    return;
  }
  plat::Scene& s = plat_.scene();
  const Phrase& ph = d->phrases[static_cast<std::size_t>(n - 1)];
  if (n >= 2) {
    // Happens whatever keep_video says; that flag counts only for the video still playing at
    // Close.
    if (!lipsync_.empty()) steps_.Delete(lipsync_);
    StopVoice(0.5);
  }
  // The first phrase's video is in place; the others wait elsewhere.
  const std::string& parent = ph.parent.empty() ? d->figure : ph.parent;
  if (!ph.video.empty() && s.Exists(ph.video) && s.ParentName(ph.video) != parent) s.Attach(ph.video, parent);
  lipsync_ = ph.video;
  cmn->ShowDlgBbt(ph.caption);
  cmn->PlayAudio("voc", d->audio + ph.voice);

  // Timer and continue lead to the same next phrase; each phrase sets the
  // timer again, so that a phrase left early never ends through it.
  const Value next = Value::array({d->name, n + 1});
  if (s.Exists(d->timer)) {
    s.TimerStart(d->timer, ph.seconds,
                 [pp = &plat_, module = module_, op = phase_op_, next] { pp->modules().Call(module, op, next); });
  } else {
    plat_.trace().Seam("no scene object " + d->timer);
  }
  for (std::string_view button : kContinue)
    plat_.input().SetHandler(button, plat::Event::Release, {module_, phase_op_, next});
  if (!ph.video.empty()) {
    if (s.Exists(ph.video)) {
      s.SetVisible(ph.video, true);
      plat_.video().Loop(ph.video);
    } else {
      plat_.trace().Seam("no scene object " + ph.video);
    }
  }
  // Runs last, when the phrase's video is already attached and visible, so an action can still
  // change it.
  steps_.RunActions(ph.actions);
}

// A second press finds running_ empty and does nothing.
void CharacterDialog::Skip(std::string_view name) {
  const Dialog* d = Find(name);
  if (!d || running_ != name) return;
  steps_.Sound(kMenuClick);
  InterfaceInput(true);
  Close(*d, 1);
  if (hooks_.skipped) hooks_.skipped(*d);
}

void CharacterDialog::Close(const Dialog& d, double voice_fade) {
  CmnHub* cmn = CmnOf(plat_);
  plat::Scene& s = plat_.scene();
  // Cleared before anything else, so a pending timer or button call is ignored from here on.
  running_.clear();
  if (!lipsync_.empty()) {
    if (!d.keep_video) {
      steps_.Delete(lipsync_);
    } else if (s.Exists(lipsync_)) {
      plat_.video().Stop(lipsync_);
    }
    lipsync_.clear();
  }
  plat_.modules().Call("int_blackbartext", "Hide");
  if (cmn && cmn->core) cmn->core->CharacterDialogButtonsHide();
  StopVoice(voice_fade);
  if (s.Exists(d.timer)) s.TimerStop(d.timer);
  if (!d.head.empty()) steps_.Show(d.head);
  if (!d.cover.empty() && s.Exists(d.cover)) s.SetInput(d.cover, false);
}

}  // namespace game
