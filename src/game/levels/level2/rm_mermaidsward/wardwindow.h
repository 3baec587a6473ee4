#pragma once
// The squirrels' nuts in the ward window's close-up `zz_wardwindow`: the
// hover, the pick-up, the drop onto a leaf or back onto the sill with its
// flight, the angry squirrels and the throw-back, the reset, the skip and
// the win, on the rules of wardwindow_nuts.h.
//
// The ward owns one view and wires it:
// - its constructor: view.BindTo(binder), which makes the view's operations
//   the room's "zz_wardwindow.<op>" (what scene data binds);
// - its Init, right after the close-ups are defined: Init_Wardwindow (the
//   close-up table's Reset and Skip for the minigame buttons);
// - its Load: Load (the saved layout, a fresh one when there is none);
// - the close-up's PreOpen, Open and PreClose: the view's, after the
//   ward's own (which show and hide the minigame's buttons);
// - the nuts' end, inside the open close-up: Start;
// - its ViewState: the view's lines.
// The won look, of the close-up and of the ward's picture, is the room's
// subscriber of "win_wardwindow".
//
// The view keeps the layout as a wardwindow_nuts::Saved read at the
// chapter's load and writes `state` and `skip` of "win_wardwindow" back at
// every change, so each move is in the profile at once.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/levels/common/board_view.h"
#include "game/levels/common/story_steps.h"
#include "game/levels/level2/rm_mermaidsward/wardwindow_nuts.h"

namespace plat {
class Platform;
}  // namespace plat

namespace game {

class wardwindow_view : private BoardView<wardwindow_view> {
  friend class BoardView<wardwindow_view>;

 public:
  static constexpr std::string_view kRoom = "rm_mermaidsward";
  static constexpr std::string_view kTable = "zz_wardwindow";
  static constexpr std::string_view kRecord = "win_wardwindow";
  static constexpr std::string_view kName = "wardwindow";
  static constexpr std::string_view kNuts = "use_nuts";
  static constexpr std::string_view kGame = "obj_wardwindow_game";
  static constexpr std::string_view kSill = "obj_wardwindow_game_nuts";
  static constexpr std::string_view kFly = "obj_wardwindow_game_nuts_fly";
  static constexpr std::string_view kTimer = "tmr_wardwindow_game_timer";

  static std::string Nut(int kind, int nut) {
    return "spr_wardwindow_nut_" + std::to_string(kind) + "_" + std::to_string(nut);
  }
  static std::string Shadow(int kind, int nut) { return Nut(kind, nut) + "_sh"; }
  static std::string Leaf(int leaf) { return "spr_wardwindow_leaf_" + std::to_string(leaf); }
  static std::string LeafLayer(int leaf) { return "obj_wardwindow_leaf_nuts_" + std::to_string(leaf); }
  static std::string Squirrel(int n, std::string_view look = {}) {
    return "anm_wardwindow_squirrel_" + std::to_string(n) + (look.empty() ? "" : "_" + std::string(look));
  }
  // The layer a nut on `place` lies on.
  static std::string Layer(int place) { return place == 0 ? std::string(kSill) : LeafLayer(place); }

  explicit wardwindow_view(plat::Platform& p);
  wardwindow_view(const wardwindow_view&) = delete;
  wardwindow_view& operator=(const wardwindow_view&) = delete;

  // ---- the room's calls ----
  void Init_Wardwindow();
  // The saved layout; a record without one, or with one that cannot be
  // read, starts the nuts on the sill (the latter with a log line).
  void Load();
  void PreOpen();
  void Open();
  void PreClose();
  // The nuts just poured on the sill inside the open close-up: the minigame
  // begins.
  void Start();

  // ---- the operations scene data and the buttons call ----
  void FocusNut(int kind, int nut, int inout);
  void StartDrag(int kind, int nut);
  void DropNut(int kind, int nut);
  void Reset();
  void Skip();

  // What the view tells of the open close-up while the nuts are in play:
  // each place's nuts and each leaf's worth.
  std::vector<std::string> ViewState() const;

  const wardwindow_nuts::Saved& Saved() const { return saved_; }
  // "use_nuts" done and "win_wardwindow" not.
  bool Playable() const;

  // The operations as the room's "zz_wardwindow.<op>". In the room's
  // constructor:
  // view.BindTo([this](std::string n, auto fn) { Bind(std::move(n), &view_, fn); });
  template <class Binder>
  void BindTo(Binder&& bind) {
    const auto op = [](std::string_view name) { return std::string(kTable) + "." + std::string(name); };
    bind(op("FocusNut"), &wardwindow_view::FocusNut);
    bind(op("StartDrag"), &wardwindow_view::StartDrag);
    bind(op("DropNut"), &wardwindow_view::DropNut);
    bind(op("Reset"), &wardwindow_view::Reset);
    bind(op("Skip"), &wardwindow_view::Skip);
    bind(op("Start"), &wardwindow_view::Start);
  }

 private:
  void Store();
  void DrawScene();
  // A nut laid where `place` keeps it, on that place's layer.
  void Lay(int kind, int nut, int place);
  // A nut moved to the flying layer and flown from `from` to `to` in `seconds`.
  void Fly(int kind, int nut, wardwindow_nuts::Point from, wardwindow_nuts::Point to, double seconds,
           Part done = nullptr);
  void Landed(int kind, int nut, int place);
  void CheckWin();
  void Angry();
  void Angry(int squirrel, std::string_view other, double next, Part then);
  // The throw-back of every nut on a leaf; false when all lie on the sill.
  bool ThrowBack();
  void WinStart();
  void WinAnim();
  void Win();
  // An idle look back: shown and playing.
  void Idle(const std::string& anim);

  plat::Platform& plat_;
  StorySteps steps_;
  wardwindow_nuts::Saved saved_;
  // Set from the opening (or the nuts' end) while the nuts are in play, up
  // to the closing or the win: only then do the nuts and the buttons act.
  bool active_ = false;
};

}  // namespace game
