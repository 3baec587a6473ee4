#pragma once
// The lift panel's switch circuit in its close-up `zz_liftpanel`: the turns
// of the five switches with their fades, sounds and progress lights, the
// reset, the skip, the win and the panel's won look, on the rules of
// liftpanel_board.h.
//
// The corridor owns one view and wires it:
// - its constructor: view.BindTo(binder), which makes the view's operations
//   the room's "zz_liftpanel.<op>" (what scene data binds);
// - its Init, right after the close-ups are defined: Init_Liftpanel (the
//   close-up table's Reset and Skip for the minigame buttons);
// - its Load: Load (the saved positions, a fresh record when there is none);
// - the close-up's PreOpen, Open and PreClose: the view's;
// - the emergency key's end, inside the open close-up: Start;
// - its ViewState: the view's lines.
// The won look, of the panel and of the corridor (the lift, the huntsman,
// the sparks, the hunter's sounds), is the room's subscriber of
// "win_liftpanel".
//
// The view keeps the positions as a liftpanel_board::Saved read at the
// chapter's load and writes `state` and `skip` of "win_liftpanel" back at
// every change, so each turn is in the profile at once.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/levels/common/board_view.h"
#include "game/levels/common/story_steps.h"
#include "game/levels/level2/rm_corridor/liftpanel_board.h"

namespace plat {
class Platform;
}  // namespace plat

namespace game {

class liftpanel_view : private BoardView<liftpanel_view> {
  friend class BoardView<liftpanel_view>;

 public:
  static constexpr std::string_view kRoom = "rm_corridor";
  static constexpr std::string_view kTable = "zz_liftpanel";
  static constexpr std::string_view kRecord = "win_liftpanel";
  static constexpr std::string_view kName = "liftpanel";
  static constexpr std::string_view kKey = "use_emergencykey";
  static constexpr std::string_view kGame = "obj_liftpanel_game";
  static constexpr std::string_view kLights = "obj_liftpanel_game_win_lights";
  static constexpr std::string_view kWinAnim = "anm_liftpanel_win_mmg";
  static constexpr std::string_view kSparks = "fx_liftpanel_p_electro";
  static constexpr std::string_view kTimer = "tmr_liftpanel_timer";
  // The win animation's last frame: its finished look.
  static constexpr int kWonFrame = 500;

  static std::string Switch(int n) { return "spr_liftpanel_switch_" + std::to_string(n); }
  static std::string SwitchGlow(int n) { return Switch(n) + "_focus"; }
  static std::string Wire(int n) { return "spr_liftpanel_wire_" + std::to_string(n); }
  static std::string Lamp(int n) { return "spr_liftpanel_lamp_" + std::to_string(n); }
  static std::string Light(int k) { return "spr_liftpanel_win_light_" + std::to_string(k); }

  explicit liftpanel_view(plat::Platform& p);
  liftpanel_view(const liftpanel_view&) = delete;
  liftpanel_view& operator=(const liftpanel_view&) = delete;

  // ---- the room's calls ----
  void Init_Liftpanel();
  // The saved positions; a record without them, or with positions that
  // cannot be read, starts the panel over (the latter with a log line).
  void Load();
  // The close-up's own parts while the panel is playable.
  void PreOpen();
  void Open();
  void PreClose();
  // The cover just opened inside the open close-up: the minigame begins on
  // the look the scene data or the last opening left.
  void Start();

  // ---- the operations scene data and the buttons call ----
  void ClickSwitch(int num);
  void FocusSwitch(int num, int inout);
  void Reset();
  void Skip();

  // What the view tells of the open panel: the switches' positions, the
  // lamps and the live wires.
  std::vector<std::string> ViewState() const;

  const liftpanel_board::Saved& Saved() const { return saved_; }
  // "use_emergencykey" done and "win_liftpanel" not.
  bool Playable() const;

  // The operations as the room's "zz_liftpanel.<op>". In the room's
  // constructor:
  // view.BindTo([this](std::string n, auto fn) { Bind(std::move(n), &view_, fn); });
  template <class Binder>
  void BindTo(Binder&& bind) {
    const auto op = [](std::string_view name) { return std::string(kTable) + "." + std::string(name); };
    bind(op("ClickSwitch"), &liftpanel_view::ClickSwitch);
    bind(op("FocusSwitch"), &liftpanel_view::FocusSwitch);
    bind(op("Reset"), &liftpanel_view::Reset);
    bind(op("Skip"), &liftpanel_view::Skip);
    bind(op("Start"), &liftpanel_view::Start);
  }

 private:
  void Store();
  void StartConditions();
  void DrawScene();
  // The turn of switch `num` played out: fades, sounds, lights, then the win test.
  void Turned(const liftpanel_board::Turn& t);
  // Lights from+1 to `to` in (up) or `to`+1 to `from` out, after a 0.5 s hold.
  void Lights(int from, int to);
  void CheckWin();
  void Win();
  void Angle(int num, double from, double to);

  plat::Platform& plat_;
  StorySteps steps_;
  liftpanel_board::Saved saved_;
  // Set while the minigame is shown: only then does the closing store the
  // skip charge, and only then do the switches and buttons act.
  bool active_ = false;
};

}  // namespace game
