#pragma once
// The fable picture on the bookshelf's cabinet door: push the bushes aside,
// open the hide-outs, give the star to the fairy, dress Cinderella.
//
// The living room owns one board and wires it:
// - its constructor: board.BindTo(binder), which makes the board's
//   operations the room's "zz_bookshelf.<op>" (what scene data binds);
// - its Init, right after the close-ups are defined: Init_Bookshelf (the hint
//   record, the won look, and the close-up table's Reset and Skip, where the
//   minigame buttons look, forwarded to the room's);
// - its Load: Load (a fresh state when the record has none);
// - the close-up's PreOpen: DrawScene while "win_bookshelf" is not done;
//   its PreClose and Close: the board's PreClose and Close (or the same by
//   the `active` flag);
// - use_woodenring's end: OpenMg(1).
//
// The puzzle's state is `state` of the record "win_bookshelf" in the progress
// type in use, looked up at each use, so every move is in the profile at once
// and Reset and Skip may replace it. A bush or a hide-out opened is a move
// until its find is judged (the step's last find moves the fable on): till
// then a save keeps the board as it was.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/story_steps.h"
#include "platform/scene.h"
#include "platform/value.h"

namespace plat {
class Platform;
class Module;
}  // namespace plat

namespace game {

class bookshelf_board {
 public:
  static constexpr std::string_view kRoom = "rm_apartmentlivingroom";
  static constexpr std::string_view kTable = "zz_bookshelf";
  static constexpr std::string_view kRecord = "win_bookshelf";
  static constexpr std::string_view kName = "bookshelf";
  static constexpr std::string_view kGate = "gzz_bookshelf_mmg";
  static constexpr std::string_view kRoomGate = "gzz_apartmentlivingroom_bookshelf";
  static constexpr std::string_view kBoard = "obj_bookshelf_game";
  static constexpr std::string_view kTimer = "tmr_bookshelf_game_timer";

  // The puzzle's state: the step (1 to 4) and a list per step.
  struct State {
    int step = 1;
    std::array<int, 4> bushes{};    // 0 in place, 1 aside with nothing, 2 aside with its mouse found
    std::array<int, 2> hideouts{};  // 0 closed, 2 open with its lackey
    int star = 0;                   // 0 on the carriage, 1 with the fairy
    std::array<int, 4> clothes{1, 1, 1, 1};  // the variant each piece shows
    friend bool operator==(const State&, const State&) = default;
  };
  static State Start() { return {}; }
  static State Solved() { return {4, {2, 1, 2, 2}, {2, 2}, 1, {4, 3, 4, 2}}; }
  // The variants the fairy's spell gives the clothes.
  static constexpr std::array<int, 4> kClothesSpell = {2, 2, 2, 3};
  static plat::Value ToValue(const State& s);
  // nullopt for a value that is no state of the puzzle.
  static std::optional<State> FromValue(const plat::Value& v);

  explicit bookshelf_board(plat::Platform& p);
  ~bookshelf_board();
  bookshelf_board(const bookshelf_board&) = delete;
  bookshelf_board& operator=(const bookshelf_board&) = delete;

  // Set while the board is open on screen (from OpenMg until the close-up
  // closes): only then does the closing save the skip charge.
  bool active = false;

  // ---- the room's calls ----
  // The hint record, the won look's subscriber, the close-up table's Reset
  // and Skip; in the room's Init after the close-ups are defined.
  void Init_Bookshelf();
  // A fresh state when the record has none (or one that cannot be read).
  void Load();
  void StartConditions();
  void DrawScene();
  // The close-up's closing: the minigame buttons go, the board hides.
  void PreClose();
  void Close();

  // ---- the board's operations (bound as "zz_bookshelf.<op>") ----
  void OpenMg(int num);
  void ClickBush(int num);
  void MouseFound(int num);
  void ClickLizardHideOut(int num);
  void ClickLizard(int num);
  void StartDragStar();
  void UseStar();
  void ChangeClothes(int typ);
  void Reset();
  void Skip();
  void Skip_1();
  void Skip_2();
  void Skip_3();
  void Skip_4();
  void CheckWin();
  void Win();

  // The state as the record holds it (the start state when it has none).
  State Current() const;
  // What the view tells of the board while it is open.
  std::vector<std::string> ViewState() const;

  // The board's operations as the room's "zz_bookshelf.<op>", and the room's
  // `ViewState` as the board's lines. `bind(name, member)` binds a member of
  // this board on the room (in the room's constructor:
  // [this](std::string n, auto fn) { Bind(std::move(n), &board_, fn); });
  // a room with view lines of its own binds its ViewState after this.
  template <class Binder>
  void BindTo(Binder&& bind) {
    const auto op = [](std::string_view name) { return std::string(kTable) + "." + std::string(name); };
    bind(op("OpenMg"), &bookshelf_board::OpenMg);
    bind(op("ClickBush"), &bookshelf_board::ClickBush);
    bind(op("MouseFound"), &bookshelf_board::MouseFound);
    bind(op("ClickLizardHideOut"), &bookshelf_board::ClickLizardHideOut);
    bind(op("ClickLizard"), &bookshelf_board::ClickLizard);
    bind(op("ChangeClothes"), &bookshelf_board::ChangeClothes);
    bind(op("StartDragStar"), &bookshelf_board::StartDragStar);
    bind(op("UseStar"), &bookshelf_board::UseStar);
    bind(op("Reset"), &bookshelf_board::Reset);
    bind(op("Skip"), &bookshelf_board::Skip);
    bind(op("Skip_1"), &bookshelf_board::Skip_1);
    bind(op("Skip_2"), &bookshelf_board::Skip_2);
    bind(op("Skip_3"), &bookshelf_board::Skip_3);
    bind(op("Skip_4"), &bookshelf_board::Skip_4);
    bind(std::string("ViewState"), &bookshelf_board::ViewState);
  }

 private:
  using Part = StorySteps::Part;
  // An end action that finds this board again only while it lives.
  Part Later(std::function<void(bookshelf_board&)> f) const;
  void Store(const State& s);
  bool Done(std::string_view step) const;
  void Lock(bool on);
  void Sound(std::string_view path);
  void Alpha(std::string_view o, double a);
  void Input(std::string_view o, bool on);
  void X(std::string_view o, double x);
  void Fade(std::string_view o, double from, double to, double seconds, Part done = nullptr);
  void Slide(std::string_view o, double from, double to, double seconds, Part done = nullptr);
  void Pulse(std::string_view o, Part done);
  void Idle(std::string_view o, bool on);
  void Anim(std::string_view o, Part done = nullptr);
  void Frame(std::string_view o, double f);
  void Timer(double seconds, Part done);
  void BoardShown(int num);
  // CheckWin's verdict: a solved step moves on, else the input comes back.
  void Judge();
  void StepOneSolved();
  void StepTwoSolved();
  void StarTaken();
  void WinSequence();
  void WinDriveOff();

  plat::Platform& plat_;
  StorySteps steps_;
  // The state a skip started from, for its animations.
  State skip_from_;
  // Where the star sits on the carriage, taken at its drag's start.
  plat::Point star_home_{};
  std::shared_ptr<bookshelf_board*> self_;
};



}  // namespace game
