#pragma once
// A character's dialog in a room: the figure speaks its phrases one after
// the other (voice, lip-sync video, black-bar caption), each on a timer that
// the continue button cuts short, and the skip button ends the talk at once.
// The phrases are a table of the room's scene data, "dialogs":
//
//   "dialogs": {"<name>": {"figure": "obj_<loc>_dialog_<x>", "bar": ["<loc>", "<x>"],
//                          "timer": "tmr_...", "audio": "assets/.../audio/",
//                          "head": "...", "cover": "...", "skip": "<op>",
//                          "phrases": [{"caption": "dlg_x_phrase_1", "voice": "aud_x_voc",
//                                       "video": "vid_..._lipsync1", "seconds": 9,
//                                       "actions": [{"set": "anm_x_head", "alpha": 0}]}]}}
//
// `bar` is what the core's button bar is shown for (the bar binds skip to
// "rm_<loc>".skip_dlg_<x>; `skip` binds it to another operation of the
// room instead). `head` is shown and `cover` (taking input while the talk
// runs) released when the talk ends; `keep_video` (true or false) has the
// close stop the playing video and leave it in place, for a figure that
// stays on after its talk. A phrase without a video is the
// heroine's answer. `parent` puts the phrase's video under a part of the
// figure instead of the figure itself (a second figure inside the dialog's
// object). `actions` are plain step actions at the phrase's start.
//
// What the routine does: the start (scene lock released, interface off, the
// bar), each phrase (the last lip-sync video deleted, the voice faded out
// over 0.5 s, the next video attached to the figure and looped, caption,
// voice, the timer and both continue objects leading to the next phrase),
// and the close of the talk after the last phrase or at the skip (caption,
// bar, voice, timer and the playing video gone, the head shown; the skip
// first plays the click and turns the interface on, and fades the voice
// over 1 s). What follows, the hand-over and the end events, is the room's:
// the hooks run right after the close.
//
// Timer and continue call the room's operation `phase_op` (dialog name,
// phrase number), which the room binds to Phase, so that nothing holds the
// room itself.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value.h"

namespace plat {
class Platform;
}

namespace game {

class StorySteps;

class CharacterDialog {
 public:
  // The operation name a room binds to Phase, unless it gives its own.
  static constexpr std::string_view kPhaseOp = "dialog_phase";
  static constexpr std::string_view kMenuClick = "assets/levels/common/audio/aud_menu_clk";
  static constexpr std::string_view kSkipButton = "spr_character_dialog_skip";
  static constexpr std::string_view kContinue[] = {"spr_character_dialog_continue", "obj_character_dialog_continue"};

  struct Phrase {
    std::string caption;  // the caption id after "bbt_"
    std::string voice;    // a file of the dialog's audio folder
    std::string video;    // the lip-sync video ("" none)
    std::string parent;   // what the video is attached to ("" the figure)
    double seconds = 0;   // before the next phrase
    plat::Value actions;  // plain actions at its start
  };
  struct Dialog {
    std::string name;
    std::string figure;
    std::string bar_loc, bar_dlg;
    std::string timer;
    std::string audio;
    std::string head;   // "" none
    std::string cover;  // "" none
    std::string skip;   // "" the bar's own binding
    bool keep_video = false;  // the close stops the playing video instead of deleting it
    std::vector<Phrase> phrases;
  };
  // After the close: `ended` past the last phrase, `skipped` at the skip.
  struct Hooks {
    std::function<void(const Dialog&)> ended;
    std::function<void(const Dialog&)> skipped;
  };

  // `module` and `phase_op`: the room's operation (name, n) bound to Phase.
  CharacterDialog(plat::Platform& p, StorySteps& steps, std::string module, std::string phase_op);

  // Reads the "dialogs" table of the scene data file `module_path` (".json"
  // added): from what the module loader kept, else from the file. A bad
  // dialog or phrase is one trace line "[dialogs] <file>: ..." and is left
  // out; a dialog keeps its good phrases.
  void Load(std::string_view module_path);
  void LoadValue(const plat::Value& dialogs, std::string_view file);
  void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
  const Dialog* Find(std::string_view name) const;
  // The dialog as last read from that file by any room (for callers without
  // a room at hand), valid until the file is read again; null when none was.
  static const Dialog* Loaded(std::string_view module_path, std::string_view name);

  // Nothing runs, no video plays (a room's Init).
  void Reset();
  // The talk's start; an unknown dialog is a seam and goes straight to its
  // end hook, so that the story goes on.
  void Begin(std::string_view name);
  // Phrase n (from 1); past the last one the close and the `ended` hook.
  // Nothing for a dialog that does not run (a late timer or button).
  void Phase(std::string_view name, int n);
  void Skip(std::string_view name);

  // The lip-sync video that plays ("" none) and the dialog that runs.
  const std::string& Lipsync() const { return lipsync_; }
  const std::string& Running() const { return running_; }
  // Stops the voice channel's sound with a fade.
  void StopVoice(double fade) const;
  // The interface's inventory bar, buttons and map on or off.
  void InterfaceInput(bool on) const;

 private:
  struct Table;
  void Close(const Dialog& d, double voice_fade);
  void Problem(std::string_view file, std::string_view what) const;

  plat::Platform& plat_;
  StorySteps& steps_;
  std::string module_;
  std::string phase_op_;
  std::shared_ptr<const Table> table_;
  Hooks hooks_;
  std::string lipsync_;
  std::string running_;
};

}  // namespace game
