#pragma once
// The potion on the witch's table in its close-up `zz_table`: ten moves in a
// fixed order (drags of the table's things onto their places, the honey
// jar a click), the recipe note with its five marks, the reset, the skip
// and the win.
//
// The witch's house owns one view and wires it:
// - its constructor: view.BindTo(binder), which makes the view's operations
//   the room's "zz_table.<op>" (what scene data binds);
// - its Init, right after the close-ups are defined: Init_Table;
// - its Load: Load; its PreOpen (four ingredients in, not won): RoomLook;
// - the close-up's PreOpen, PreClose and Close: the view's;
// - the fourth ingredient's end, inside the open close-up: Start;
// - its ViewState: the view's lines.
// What the win leaves in the room (the amulet takeable, the room view of
// the table) is the view's subscriber of "win_table", bound to the room.
//
// The ten flags live in `state.events` of "win_table", looked up at each
// use, so every move is in the profile at once.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/levels/common/board_record.h"
#include "game/levels/common/board_view.h"
#include "game/levels/common/story_steps.h"
#include "platform/scene.h"
#include "platform/value.h"

namespace plat {
class Platform;
}  // namespace plat

namespace game {

class table_view : private BoardView<table_view> {
  friend class BoardView<table_view>;

 public:
  static constexpr std::string_view kRoom = "rm_witchhouse", kTable = "zz_table", kRecord = "win_table";
  static constexpr std::string_view kName = "table";
  static constexpr std::string_view kGate = "gzz_witchhouse_table";
  static constexpr std::string_view kTimer = "tmr_table_timer";
  static constexpr std::string_view kNote = "spr_table_note";
  static constexpr std::string_view kPaper = "spr_table_paper_small";
  static constexpr std::string_view kMill = "anm_table_mill";
  static constexpr int kMoves = 10;
  // The moves' flags in the order they are made.
  static constexpr std::array<std::string_view, kMoves> kProgress = {
      "use_table_flower", "use_table_pestle", "clk_table_jar",    "use_table_tweezers", "use_table_bottle",
      "use_table_plate",  "use_table_honey",  "use_table_spoon", "use_table_funnel",   "use_table_saucepan"};
  // The steps whose items must all lie on the table before the potion starts.
  static constexpr std::array<std::string_view, 4> kIngredients = {"use_magicamuletrecipe", "use_fernflower",
                                                                    "use_moonblossomhoney", "use_crystalwater"};
  static std::string Line(int k) { return "spr_table_line_" + std::to_string(k); }

  explicit table_view(plat::Platform& p);
  table_view(const table_view&) = delete;
  table_view& operator=(const table_view&) = delete;

  // ---- the room's calls ----
  void Init_Table();
  // A saved state that cannot be read starts the potion over (one log line).
  void Load();
  void PreOpen();
  void PreClose();
  void Close();
  // The fourth ingredient just went in inside the open close-up.
  void Start();
  // The table in the room view from the flags.
  void RoomLook();
  static bool IngredientsIn(plat::Platform& p);

  // ---- the operations scene data and the buttons call ----
  // The drag of move `move`'s thing (1 to 10) began, and ended where the
  // pointer is: the next move is made, anything else is a wrong use and the
  // thing goes back where it lay.
  void StartDrag(int move);
  void Drop(int move);
  // The honey jar clicked (move 3).
  void ClickJar();
  void OpenPaper();
  void ClosePaper();
  void Reset();
  void Skip();

  // The open puzzle in words: the next move, the note's lines.
  std::vector<std::string> ViewState() const;

  // Flag of move 1 to 10 in the saved state.
  bool MoveDone(int move) const;
  // The next move to make (1 to 10), 11 when all are made.
  int NextMove() const;
  bool GetHoney() const { return get_honey_; }
  // The four ingredients in and "win_table" not done.
  bool Playable() const;

  template <class Binder>
  void BindTo(Binder&& bind) {
    const auto op = [](std::string_view name) { return std::string(kTable) + "." + std::string(name); };
    bind(op("StartDrag"), &table_view::StartDrag);
    bind(op("Drop"), &table_view::Drop);
    bind(op("ClickJar"), &table_view::ClickJar);
    bind(op("OpenPaper"), &table_view::OpenPaper);
    bind(op("ClosePaper"), &table_view::ClosePaper);
    bind(op("Reset"), &table_view::Reset);
    bind(op("Skip"), &table_view::Skip);
    bind(op("Start"), &table_view::Start);
  }

 private:
  void DrawScene();
  // A move taken: its flag at once, then its look under the lock.
  void Make(int move);
  // Its look over: the table and the room view from the flags, the win after the last.
  void Made(int move);
  void Home(int move);
  void Win();
  void Notes();

  plat::Platform& plat_;
  StorySteps steps_;
  StateRecord record_;
  // Where each dragged thing lay when its drag began, and its depth.
  struct Lay {
    plat::Point at;
    double z = 0;
  };
  std::map<int, Lay> home_;
  // Held from the tweezers' move to the honey's.
  bool get_honey_ = false;
  // Set while the minigame is shown: only then do the moves and buttons act.
  bool active_ = false;
};

}  // namespace game
