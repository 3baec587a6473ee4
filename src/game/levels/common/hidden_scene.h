#pragma once
// What every hidden-object scene does alike, written once: its room and the
// win's hint record and subscribers, entering and leaving in the story and
// in a replay, the completion's duties, the replay's exit, and the
// snapshots a replay restores. A scene module owns one `HoScene` and calls
// it from its own protocol operations; what differs (its tasks, its panel,
// its steps) stays in the scene.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"
#include "platform/value.h"

namespace plat {
class Platform;
}  // namespace plat

namespace game {

// The scene as laid out by its scene data, kept from Init for every replay.
class HoSnapshots {
 public:
  void Clear() { list_.clear(); }
  // Records the object (with its subtree and parent) when it exists.
  void Take(const plat::Scene& s, std::string_view name);
  // Every recorded object back: made again when gone, its properties and
  // parent reset when there.
  void Restore(plat::Scene& s) const;
  // Only the recorded objects that are gone come back.
  void RestoreMissing(plat::Scene& s) const;
  bool Empty() const { return list_.empty(); }

 private:
  // Plain copies: made into snapshots only when restored.
  std::vector<plat::SceneCopy> list_;
};

// A replay's exit, `exit` ("grm_<gate>"), leads back to the extras room.
void BindReplayExit(plat::Platform& p, std::string_view exit);

class HoScene {
 public:
  // The scene module's public name and its short name (the name without
  // "ho_"), the room the scene leads back to, the scene's exit gate object
  // ("grm_<short>_<room>") and the story's gate into the scene.
  struct Names {
    std::string room;
    std::string short_name;
    std::string exit_room;
    std::string exit;
    std::string gate;
  };
  enum Panel { kTaskPanel = 1, kItemPanel = 2 };
  static constexpr std::string_view kTheme = "assets/levels/common/audio/aud_ho_music_theme";

  HoScene(plat::Platform& p, Names names);
  const Names& names() const { return n_; }
  // "win_<short name>".
  const std::string& win() const { return win_; }
  // The scene's record in the progress table in use.
  plat::Value& Rec() const;
  // A replay: the table in use is the extras room's (a story may play
  // "std" or "ext").
  bool Secret() const;

  // ---- Init ----
  // Defines the room and sets the scene's exit room in `relations`.
  void DefineRoom() const;
  // The win's hint record and its two subscribers, in this order: `reward`,
  // instant, whenever the win is done (also at every chapter load), and the
  // scene's rebuild (`ProcessHoStart`, the finds and their shadows gone),
  // bound to the scene, once the scene is started. `reward` may be empty;
  // it must not hold the module. A scene that rebuilds its look itself
  // (from a stage alone) passes `rebuild` false and gets the reward only.
  void RegisterWin(std::function<void()> reward, bool rebuild = true) const;

  // ---- PreOpen ----
  // Every environment sound but the first of `env` stops, then `env` play;
  // multi-touch on a portable device when asked; in the story the previous
  // room and the time-passing count; in a replay `restore` (the scene as
  // at Init), the hint button and the replay's exit.
  void Enter(std::initializer_list<std::string_view> env, bool multi_touch,
             const std::function<void()>& restore) const;
  // A scene not started yet gets a fresh record with `marked` marked.
  void StartRecord(std::initializer_list<std::string_view> marked = {}) const;
  // ---- Open ----
  void PlayTheme() const;
  // ---- PreClose ----
  // Hides the panels named; the music stops; in the story the background
  // music, the stopwatch's close, the bar's input and the held achievement
  // notices come back; in a replay the exit and `replay_off` lose their
  // input and the hint button goes.
  void Leave(int panels, std::initializer_list<std::string_view> replay_off = {}) const;
  // ---- HoComplete ----
  // In the story: notices held, the time-passing count ended, the no-hint
  // and played marks; in a replay the exit and `replay_off` lose their input.
  void Complete(std::initializer_list<std::string_view> replay_off = {}) const;

  // ---- staged scenes (one task a stage) ----
  // The stage's one task for the panel: `task` with its object
  // "spr_<short>_<task>" as the hint group. A picture stage also points the
  // hint at the object and its panel picture ("..._task_img"), any other
  // stage leaves the panel's own hint; `input` switches the object's input on.
  plat::Value OneTask(std::string_view task, bool picture, bool input) const;
  // Leaving a picture stage: the panel's line gives the picture back to the
  // scene's `holder`; the next entry's panel takes it again.
  void GiveBackPicture(std::string_view picture, std::string_view holder) const;
  // The record's saved {stage, stages} of a scene of `stages` stages (stage
  // stages + 1: finished) is outside input: one that does not fit is logged
  // once; a finished scene stays finished, any other starts over.
  static bool StageFits(const plat::Value& stage, int stages);
  void CheckStage(int stages) const;

  // ---- the scene's idle creatures ----
  // A click on "obj_<short>_<what>_<n>_touch": `sound`, the idle animation
  // "anm_<short>_<what>_<n>" gives way to its "_touch" one, and the click
  // area waits without input until that has played.
  void PlayTouch(std::string_view what, int n, std::string_view sound) const;

 private:

  plat::Platform& plat_;
  Names n_;
  std::string win_;
};

}  // namespace game
