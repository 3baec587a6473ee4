// The fable board on the bookshelf's cabinet door: the four steps in their
// order, the star's drop, the clothes' cycle, reset and skip, the win and
// its look after a load, the first opening after the ring, a win cut short,
// and the skip charge kept over a visit without the board.
//
// Until the living room is built, a small stand-in room wires the board as
// the room does (the board's operations, the close-up's opening and closing,
// the ring's end part showing the minigame gate); with the room built the
// tests run on it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "game/levels/level1/rm_apartmentlivingroom/bookshelf.h"
#include "game/interface/interface_impl.h"
#include "game/module_base.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "level1_fixture.h"
#include "platform/input.h"
#include "platform/sound.h"

namespace {

using game::bookshelf_board;
using plat::Value;
using State = bookshelf_board::State;

constexpr std::string_view kRoom = "rm_apartmentlivingroom";
constexpr std::string_view kPath = "assets/levels/level1/rm_apartmentlivingroom/mod_apartmentlivingroom";
constexpr std::string_view kZz = "zz_bookshelf";
constexpr std::string_view kRecord = "win_bookshelf";
constexpr std::string_view kGate = "gzz_bookshelf_mmg";
constexpr std::string_view kStar = "spr_bookshelf_game_star";
constexpr std::string_view kZone = "obj_bookshelf_apply_star";
constexpr std::string_view kBoard = "obj_bookshelf_game";
// The x of bushes 1 to 4 before and after the push, read through Ix. Bush 2, for example, slides
// from -192 to -362, while bush 3 goes the other way, from 203 to 276.
constexpr std::array<double, 4> kInPlace = {-99, -192, 203, 240};
constexpr std::array<double, 4> kAside = {22, -362, 276, 332};

// Object names count from 1 and arrays from 0. The argument must be at least 1, since 0 would wrap
// round to a huge index.
std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }
std::string Bush(int i) { return "anm_bookshelf_bush_" + std::to_string(i); }
std::string Clothes(int i, int j) { return "spr_bookshelf_clothes_" + std::to_string(i) + "_" + std::to_string(j); }

// The room's side of the board as the living room wires it.
class StandInRoom : public game::RoomModule {
 public:
  // BindTo hands over the board's operations one by one, and they are bound on the room's module
  // with board_ as their object. That is how a call to the room such as "zz_bookshelf.OpenMg" ends
  // up in the board.
  explicit StandInRoom(plat::Platform& p) : RoomModule(p), steps_(p, std::string(kRoom)), board_(p) {
    board_.BindTo([this](std::string n, auto fn) { Bind(std::move(n), &board_, fn); });
  }
  void Init() override {
    if (auto* r = plat_.modules().Get<game::room>("room")) r->Define(kRoom);
    if (auto* sr = plat_.modules().Get<game::subroom>("subroom")) {
      game::CloseUp& zz = sr->Define(kZz);
      // The board is drawn from its record before the close-up shows, but only while the win is
      // not done. After the win its objects are gone from the scene, so there is nothing left to
      // draw.
      zz.PreOpen = [this] {
        if (!steps_.Done(kRecord)) board_.DrawScene();
      };
      zz.PreClose = [this] { board_.PreClose(); };
      zz.Close = [this] { board_.Close(); };
    }
    board_.Init_Bookshelf();
    // The ring's end part: the minigame gate.
    steps_.Use("use_woodenring", {.item = "inv_woodenring", .end = [self = steps_]() mutable {
                                    self.Show(std::string(kGate), true);
                                  }});
  }
  void Load() override { board_.Load(); }

 private:
  game::StorySteps steps_;
  bookshelf_board board_;
};

// Builds one scene object. Keys in `more` are written last and so replace the defaults: {"kind",
// "sprite"} overrides "object". An empty parent leaves the key out, which is how the room and the
// close-up become roots.
Value Obj(std::string name, std::string parent, Value more = Value::object()) {
  Value o = {{"name", std::move(name)}, {"kind", "object"}};
  if (!parent.empty()) o["parent"] = std::move(parent);
  for (auto it = more.begin(); it != more.end(); ++it) o[it.key()] = *it;
  return o;
}

// The room and the close-up root, with the objects of theirs that the board touches.
Value StandInScene() {
  const std::string zz(kZz), room(kRoom);
  Value objects = Value::array();
  objects.push_back(Obj(room, ""));
  objects.push_back(Obj("gzz_apartmentlivingroom_bookshelf", room,
                        {{"x", 480},
                         {"y", 320},
                         {"input_rect", Value::array({-60, -60, 120, 120})},
                         {"events",
                          {{"press", {{"call", "common_impl:GotoSubRoomMDown"}, {"args", {"apartmentlivingroom_bookshelf"}}}},
                           {"release",
                            {{"call", "common_impl:GotoSubRoomMUp"},
                             {"args", Value::array({"apartmentlivingroom_bookshelf", zz})}}}}}}));
  // Both looks of the shelf lie on the same spot, and the name's ending picks the visible one:
  // closed starts at alpha 1, open at 0. The win turns this round, which ExpectWonLook checks.
  for (const char* s : {"spr_apartmentlivingroom_shelf_closed", "spr_apartmentlivingroom_shelf_open"})
    objects.push_back(Obj(s, room, {{"kind", "sprite"}, {"x", 480}, {"y", 320}, {"width", 80}, {"height", 80},
                                    {"input", false}, {"alpha", std::string(s).ends_with("open") ? 0 : 1}}));
  // The lights of the room's gates that the chapter lists.
  for (const char* to : {"bedroom", "kitchen", "nearhome"})
    objects.push_back(Obj("grm_apartmentlivingroom_" + std::string(to) + "_focus", room,
                          {{"kind", "sprite"}, {"width", 100}, {"height", 200}, {"input", false}, {"alpha", 0}}));
  objects.push_back(Obj(zz, "", {{"x", 480}, {"y", 320}}));
  objects.push_back(Obj("spr_bookshelf_cabinet_bg", zz,
                        {{"kind", "sprite"}, {"width", 700}, {"height", 500}, {"input", true}}));
  objects.push_back(Obj("anm_bookshelf_touch_door", zz,
                        {{"kind", "animation"}, {"width", 300}, {"height", 300}, {"z", 1}, {"input", false},
                         {"frame_count", 10}, {"clips", {{"play", {{"first", 0}, {"last", 9}, {"fps", 25}}}}}}));
  // The gate starts transparent and without input, so Tap can reach it only once the ring's step
  // has shown it. Its click passes 2 to OpenMg, the number for an ordinary opening that leaves the
  // ring's step alone.
  objects.push_back(Obj(std::string(kGate), zz,
                        {{"z", 2}, {"alpha", 0}, {"input", false},
                         {"input_rect", Value::array({-100, -100, 200, 200})},
                         {"events", {{"click", {{"call", "rm_apartmentlivingroom:zz_bookshelf.OpenMg"}, {"args", {2}}}}}}}));
  // Both items start without input. The win has to switch it on, so ExpectWonLook would fail if
  // that part were left out.
  for (const char* s : {"spr_bookshelf_bronzesnake", "spr_bookshelf_clockhand1"})
    objects.push_back(Obj(s, zz, {{"kind", "sprite"}, {"width", 40}, {"height", 40}, {"input", false}}));
  // The bushes, the star, the clothes and the rest of the board are not listed among these
  // objects; they come in through the named part.
  return {{"parts", {"zz_bookshelf_board"}}, {"objects", objects}};
}

class Bookshelf : public ::testing::Test {
 protected:
  Bookshelf() {
    if (!f_.P().modules().IsRegistered(kPath)) {
      f_.H().Register<StandInRoom>(std::string(kPath), std::string(kRoom));
      f_.H().WriteAsset("levels/level1/rm_apartmentlivingroom/mod_apartmentlivingroom.json", StandInScene());
    }
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Platform& P() { return f_.P(); }
  plat::Scene& S() { return f_.S(); }

  // A saved game with the ring on the cabinet door (and `more`), in the living room.
  void LoadWith(std::vector<std::string> more = {}) {
    std::vector<std::string> steps = {"beg_level1", "win_pursuit", "opn_nearhome", "opn_apartmentlivingroom",
                                      "get_woodenring", "use_woodenring"};
    steps.insert(steps.end(), more.begin(), more.end());
    // A game before: the puzzle starts afresh.
    if (game::HubsOf(P())) f_.Run([&] { game::progress::RecordInUse(P(), kRecord) = game::progress::NewRecord(); });
    // The record has to be emptied before this load. Tests that loop over several cases call
    // LoadWith again on the same platform, and a state left from the last case would otherwise
    // open the board already solved.
    f_.LoadWith(steps, 1);
    H().Advance(1.5);
    Enter();
  }
  // Unlike LoadWith this leaves the puzzle's record alone, so the board comes back from whatever
  // the profile holds.
  void Reload() {
    f_.Reload();
    H().Advance(1.5);
    Enter();
  }
  // The ASSERT macros return from the function they stand in, which must therefore be void. In a
  // helper like this one they end the helper and not the test.
  void Enter() {
    f_.Run([&] { f_.Common().GotoRoom(kRoom); });
    H().Advance(2);
    ASSERT_EQ(f_.OnScreen(), kRoom);
  }
  void OpenCloseUp() {
    ASSERT_TRUE(H().Click("gzz_apartmentlivingroom_bookshelf"));
    H().Advance(0.6);
    ASSERT_EQ(f_.CloseUp(), kZz);
  }
  void CloseCloseUp() {
    f_.Run([&] { f_.Common().CloseSubRoom(); });
    H().Advance(0.6);
  }
  // The board opened by its gate, zoomed and faded in.
  void OpenBoard() {
    OpenCloseUp();
    ASSERT_TRUE(Tap(kGate));
    H().Advance(2.1);
    ASSERT_FALSE(Locked());
  }
  // Calls an operation by name, for example "zz_bookshelf.Skip", without going through the
  // pointer. It therefore works even where a lock or a missing button would stop a player.
  void Op(std::string_view op, Value args = Value::array()) {
    f_.Run([&] { P().modules().Call(kRoom, std::string(kZz) + "." + std::string(op), args); });
  }

  // A player's click where the pointer reaches the object.
  bool Tap(std::string_view o) {
    const plat::Reach at = P().input().VisiblePoint(o);
    if (!at.ok()) {
      ADD_FAILURE() << at.Why(o);
      return false;
    }
    f_.Run([&] { P().input().PointerDown(at.at); });
    f_.Run([&] { P().input().PointerUp(at.at); });
    return true;
  }
  // The star dragged by the pointer and let go at `to`.
  void DragStar(plat::Point to) {
    const plat::Reach at = P().input().VisiblePoint(kStar);
    ASSERT_TRUE(at.ok()) << at.Why(kStar);
    f_.Run([&] { P().input().PointerDown(at.at); });
    f_.Run([&] { P().input().PointerMove({(at.at.x + to.x) / 2, (at.at.y + to.y) / 2}); });
    f_.Run([&] { P().input().PointerMove(to); });
    f_.Run([&] { P().input().PointerUp(to); });
  }
  // EXPECT is used because ASSERT cannot stand in a function that returns a value. On failure the
  // point is still returned, with the failure recorded.
  plat::Point ZonePoint() {
    const plat::Reach at = P().input().VisiblePoint(kZone);
    EXPECT_TRUE(at.ok()) << at.Why(kZone);
    return at.at;
  }

  // A record that cannot be read gives step 0 instead of an empty optional. The puzzle's steps run
  // from 1 to 4, so the comparison in the test then fails plainly.
  State Now() { return bookshelf_board::FromValue(H().Progress(kRecord)["state"]).value_or(State{0, {}, {}, 0, {}}); }
  bool Done(std::string_view step) { return game::progress::IsDone(H().Progress(step)); }
  int Skip() { return plat::ToInt(H().Progress(kRecord)["skip"]); }
  // The interface's lock object takes input while the player is held off, so its input flag tells
  // whether the board is busy.
  bool Locked() { return S().InputOn(game::interface_impl::kLock); }
  double Alpha(std::string_view o) { return S().Get(o, plat::Prop::Alpha); }
  double X(std::string_view o) { return S().Get(o, plat::Prop::X); }
  // Null when the puzzle has no entry, which is what a skipped win must leave behind; a win by
  // hand writes 1.
  const Value& NoSkip() { return plat::Member(game::rec::Raw(P().profile_global(), game::rec::noskipgames), kRecord); }
  // Counts the starts of one sound since the log was last cleared. The slash before the name and
  // the blank after it make the match exact: without the blank, "aud_magic_wand" would also count
  // the lines of "aud_magic_wand1".
  int Plays(std::string_view sound) {
    int n = 0;
    for (const std::string& l : P().sound().Log())
      if (l.starts_with("[sound] play ") && l.find(std::string("/") + std::string(sound) + " ") != std::string::npos) ++n;
    return n;
  }
  // Asks the room's module for the view, as an outside caller would, rather than the board
  // directly. The list is empty while the board is not open.
  std::vector<std::string> View() {
    Value out;
    f_.Run([&] { P().modules().Call(kRoom, "ViewState", Value::array(), &out); });
    std::vector<std::string> lines;
    for (const Value& l : out) lines.push_back(l.get<std::string>());
    return lines;
  }

  // Step 1 to 3 played through: all bushes, both hide-outs, the star on the fairy.
  void PlayBushes() {
    // Each wait outlasts the longest push, about two seconds for a bush with a mouse behind it. A
    // shorter one would leave the lock on and the next Tap would fail.
    for (int i = 1; i <= 4; ++i) {
      ASSERT_TRUE(Tap(Bush(i)));
      H().Advance(2.1);
    }
    H().Advance(4);  // the horses and the carriage
  }
  void PlayHideouts() {
    for (int i = 1; i <= 2; ++i) {
      ASSERT_TRUE(Tap("anm_bookshelf_hideout_" + std::to_string(i)));
      H().Advance(2.1);
    }
    H().Advance(3.5);  // the lackeys and the carriage door
  }
  void PlayStar() {
    DragStar(ZonePoint());
    H().Advance(2);  // the fairy's star, her spell, the clothes
  }
  void Dress(const std::vector<int>& clicks) {
    // One click moves a piece on by one variant. The pause lets the change finish before the next
    // click, which matters most when the same piece is clicked twice in a row.
    for (int piece : clicks) {
      ASSERT_TRUE(Tap("obj_bookshelf_clothes_" + std::to_string(piece)));
      H().Advance(0.35);
    }
  }
  // The whole puzzle solved by hand; the win sequence played out.
  void Solve() {
    PlayBushes();
    PlayHideouts();
    PlayStar();
    // From the spell's clothes, piece 1 needs two clicks, piece 2 one, piece 3 two and piece 4
    // three. The last click completes the look and starts the win.
    Dress({1, 1, 2, 3, 3, 4, 4, 4});
    H().Advance(6);
  }
  // The board, its gate, the door animation and the closed shelf must be gone from the scene, not
  // just hidden. The same check serves for a win just played and for one loaded from the profile,
  // so both ways must end alike.
  void ExpectWonLook() {
    for (const char* gone : {"obj_bookshelf_game", "gzz_bookshelf_mmg", "anm_bookshelf_touch_door",
                             "spr_apartmentlivingroom_shelf_closed"})
      EXPECT_FALSE(H().Exists(gone)) << gone;
    EXPECT_EQ(Alpha("spr_apartmentlivingroom_shelf_open"), 1);
    EXPECT_TRUE(S().InputOn("spr_bookshelf_bronzesnake"));
    EXPECT_TRUE(S().InputOn("spr_bookshelf_clockhand1"));
  }
  // The message after << is built only when the check fails, so front() is not called on an empty
  // list.
  void ExpectNoSeam() { EXPECT_TRUE(P().trace().Seams().empty()) << P().trace().Seams().front(); }

  level1test::Fixture f_;
};

TEST(BookshelfState, ReadsOnlyWellFormedStates) {
  const State solved = bookshelf_board::Solved();
  // The round trip shows that writing and reading agree on the layout: the step, then four lists
  // for bushes, hide-outs, star and clothes.
  EXPECT_EQ(bookshelf_board::FromValue(bookshelf_board::ToValue(solved)), solved);
  EXPECT_EQ(bookshelf_board::ToValue(bookshelf_board::Start()),
            Value::array({1, Value::array({Value::array({0, 0, 0, 0}), Value::array({0, 0}), Value::array({0}),
                                           Value::array({1, 1, 1, 1})})}))
      << "every sub-list is a list, the star's too";
  // Each text breaks one rule: no list at all, a step past 4, a missing bush, the star as a bare
  // number, a clothes variant past 4, a fractional step, and a string among the bushes.
  const char* bad[] = {
      "null",
      "[5, [[0,0,0,0],[0,0],[0],[1,1,1,1]]]",
      "[1, [[0,0,0],[0,0],[0],[1,1,1,1]]]",
      "[1, [[0,0,0,0],[0,0],0,[1,1,1,1]]]",
      "[1, [[0,0,0,0],[0,0],[0],[1,1,1,5]]]",
      "[1.5, [[0,0,0,0],[0,0],[0],[1,1,1,1]]]",
      "[1, [[0,0,\"a\",0],[0,0],[0],[1,1,1,1]]]",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(bookshelf_board::FromValue(Value::parse(text)).has_value());
  }
}

TEST_F(Bookshelf, BushesInAnyOrderEndStepOneOnlyWithTheLast) {
  // Bush 2 comes second, first and third in these orders, so its shorter path to the win test is
  // taken with different bushes still to go. The step must not end early in any of them.
  for (const std::array<int, 4>& order : {std::array{1, 2, 3, 4}, std::array{2, 4, 1, 3}, std::array{4, 3, 2, 1}}) {
    SCOPED_TRACE(::testing::PrintToString(order));
    LoadWith();
    OpenBoard();
    std::array<int, 4> want{};
    for (std::size_t n = 0; n < order.size(); ++n) {
      const int b = order[n];
      ASSERT_TRUE(Tap(Bush(b)));
      // In the state, 0 is a bush in place, 1 one pushed aside and 2 one whose mouse has been
      // changed as well. Bush 2 has no mouse and stops at 1. For the order 2, 4, 1, 3 the lists
      // are 0100, 0102, 2102 and 2122.
      want[Ix(b)] = b == 2 ? 1 : 2;
      EXPECT_EQ(Now().bushes, want) << "written at the click";
      EXPECT_TRUE(Locked());
      H().Advance(b == 2 ? 0.55 : 2.05);  // bush 2 hides nothing: straight to the win test
      EXPECT_DOUBLE_EQ(X(Bush(b)), kAside[Ix(b)]);
      if (b != 2) {
        EXPECT_EQ(Alpha("spr_bookshelf_rat_" + std::to_string(b)), 1);
      }
      if (n + 1 < order.size()) {
        EXPECT_EQ(Now().step, 1);
        EXPECT_FALSE(Locked());
      }
    }
    // The step moves on with the last bush, but the lock stays until the carriage has arrived. A
    // test that went by the step alone would tap the hide-outs too soon.
    EXPECT_EQ(Now().step, 2);
    EXPECT_TRUE(Locked()) << "the carriage drives up first";
    H().Advance(4);
    EXPECT_FALSE(Locked());
    EXPECT_DOUBLE_EQ(X("obj_bookshelf_carriage"), -226);
    EXPECT_TRUE(S().InputOn("anm_bookshelf_hideout_1"));
    EXPECT_TRUE(S().InputOn("anm_bookshelf_hideout_2"));
    // The next order loads a new game, so the close-up is closed first and its closing work is not
    // left hanging.
    CloseCloseUp();
  }
  ExpectNoSeam();
}

TEST_F(Bookshelf, TheStarOffItsZoneIsAWrongUseAndGoesBack) {
  LoadWith();
  OpenBoard();
  PlayBushes();
  PlayHideouts();
  ASSERT_EQ(Now().step, 3);
  // The position is relative to the star's parent, so it proves the return only together with the
  // check that the carriage is the parent again.
  const plat::Point home = S().GetPos(kStar);
  const State before = Now();
  // Onto the picture beside the fairy, and onto Cinderella.
  for (plat::Point off : {plat::Point{ZonePoint().x - 150, ZonePoint().y}, S().ToField("obj_bookshelf_cinderella")}) {
    P().sound().ClearLog();
    DragStar(off);
    H().Advance(0.1);
    EXPECT_EQ(Plays("aud_wrong_apply"), 1);
    EXPECT_EQ(S().ParentName(kStar), "obj_bookshelf_carriage");
    EXPECT_EQ(S().GetPos(kStar), home);
    EXPECT_EQ(Now(), before);
    EXPECT_FALSE(Locked());
  }
  // The view tells a player where the fairy takes the star.
  const std::vector<std::string> view = View();
  ASSERT_EQ(view.size(), 5u);
  int x = 0, y = 0;
  // sscanf returns the number of values it read, so 2 means that both coordinates were in the
  // line. The star is then dropped at exactly that point, which proves that the hint is usable and
  // not just well worded.
  ASSERT_EQ(std::sscanf(view[3].c_str(), "star: on the carriage; the fairy takes it at (%d, %d)", &x, &y), 2) << view[3];
  DragStar({static_cast<double>(x), static_cast<double>(y)});
  H().Advance(2);
  const State after = Now();
  EXPECT_EQ(after.step, 4);
  EXPECT_EQ(after.star, 1);
  EXPECT_EQ(after.clothes, bookshelf_board::kClothesSpell);
  EXPECT_EQ(Alpha("spr_bookshelf_fey_star"), 1);
  // The state holds a variant number for each piece, and the sprite of that variant must be the
  // visible one.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Alpha(Clothes(i, bookshelf_board::kClothesSpell[Ix(i)])), 1) << i;
  EXPECT_TRUE(S().InputOn("obj_bookshelf_cinderella"));
  ExpectNoSeam();
}

TEST_F(Bookshelf, TheClothesCycleAndWinAtTheFirstRightLook) {
  struct Case {
    std::vector<int> clicks;  // pieces clicked, the last one winning
  };
  // The first two cases use the same clicks in different orders. The third clicks piece 2 five
  // times: four clicks lead once round its four variants and the fifth does the work of one, so
  // the cycle must close without a win on the way.
  for (const Case& c : {Case{{1, 1, 2, 3, 3, 4, 4, 4}}, Case{{4, 4, 4, 3, 3, 2, 1, 1}},
                        Case{{2, 2, 2, 2, 1, 1, 2, 4, 4, 4, 3, 3}}}) {
    SCOPED_TRACE(::testing::PrintToString(c.clicks));
    LoadWith();
    OpenBoard();
    PlayBushes();
    PlayHideouts();
    PlayStar();
    // All clicks but the last are played first and must not win. This pins the win to the click
    // that completes the look.
    std::vector<int> all(c.clicks.begin(), c.clicks.end() - 1);
    Dress(all);
    EXPECT_FALSE(Done(kRecord));
    EXPECT_EQ(Now().step, 4);
    EXPECT_NE(Now().clothes, bookshelf_board::Solved().clothes);
    Dress({c.clicks.back()});
    EXPECT_EQ(Now().clothes, bookshelf_board::Solved().clothes);
    EXPECT_TRUE(Locked()) << "the win plays";
    H().Advance(6);
    EXPECT_TRUE(Done(kRecord));
    EXPECT_FALSE(Locked());
    CloseCloseUp();
  }
}

TEST_F(Bookshelf, ResetDoesNothingAtTheStartAndBringsAllBackFromStepFour) {
  LoadWith();
  OpenBoard();
  // With nothing to undo, the operation must return before it takes the lock or starts its timer.
  // Both are checked with no time advanced, so a short lock could not slip by.
  Op("Reset");
  EXPECT_FALSE(Locked()) << "no lock, no timer, no drawing";
  EXPECT_FALSE(S().TimerRunning(bookshelf_board::kTimer));
  PlayBushes();
  PlayHideouts();
  PlayStar();
  Dress({1, 2});
  ASSERT_EQ(Now().step, 4);
  // The reset button reaches the board through the close-up's table.
  f_.Run([&] { P().modules().Call("common_impl", "ButtonReset_Click"); });
  EXPECT_TRUE(Locked());
  // The record holds the start state as soon as the button is pressed, while the pictures need the
  // next 0.6 seconds to follow. Leaving in between therefore loses nothing.
  EXPECT_EQ(Now(), bookshelf_board::Start());
  EXPECT_EQ(Skip(), 0);
  H().Advance(0.6);
  EXPECT_FALSE(Locked());
  for (int i = 1; i <= 4; ++i) {
    EXPECT_DOUBLE_EQ(X(Bush(i)), kInPlace[Ix(i)]);
    EXPECT_TRUE(S().InputOn(Bush(i)));
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(Alpha(Clothes(i, j)), j == 1 ? 1 : 0) << i << "," << j;
  }
  // Bush 2 is left out because it has neither a mouse nor a rat.
  for (int i : {1, 3, 4}) {
    EXPECT_EQ(Alpha("spr_bookshelf_mouse_" + std::to_string(i)), 1);
    EXPECT_EQ(Alpha("spr_bookshelf_rat_" + std::to_string(i)), 0);
  }
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(Alpha("spr_bookshelf_lizard_" + std::to_string(i)), 1);
    EXPECT_EQ(Alpha("anm_bookshelf_lackey_" + std::to_string(i)), 0);
    EXPECT_FALSE(S().InputOn("anm_bookshelf_hideout_" + std::to_string(i))) << "step 1 again";
  }
  EXPECT_EQ(Alpha("anm_bookshelf_hideout_1"), 1);
  EXPECT_EQ(Alpha("spr_bookshelf_hideout_1_open"), 0);
  // Hide-out 1 shows its state by swapping two pictures, and hide-out 2 is checked by its place,
  // so the two need different checks.
  EXPECT_DOUBLE_EQ(X("anm_bookshelf_hideout_2"), 225);
  EXPECT_EQ(Alpha(kStar), 1);
  EXPECT_EQ(Alpha("spr_bookshelf_fey_star"), 0);
  EXPECT_EQ(Alpha("anm_bookshelf_fey_1"), 1);
  EXPECT_EQ(Alpha("anm_bookshelf_fey_2"), 0);
  EXPECT_EQ(Alpha("spr_bookshelf_game_carriage_door_1"), 1);
  EXPECT_EQ(Alpha("spr_bookshelf_game_carriage_door_2"), 0);
  EXPECT_DOUBLE_EQ(X("obj_bookshelf_carriage"), 0);
  EXPECT_FALSE(S().InputOn("obj_bookshelf_cinderella"));
  // And it plays again from there.
  PlayBushes();
  EXPECT_EQ(Now().step, 2);
  ExpectNoSeam();
}

TEST_F(Bookshelf, SkipFromStepOnePlaysEveryPartAndWinsWithoutTheNoSkipEntry) {
  LoadWith();
  OpenBoard();
  // One bush is already aside, so the skip starts from a half-done step and has to play only what
  // remains.
  ASSERT_TRUE(Tap(Bush(2)));
  H().Advance(0.6);
  P().sound().ClearLog();
  // The skip confirmation's yes reaches the board through the close-up's table.
  f_.Run([&] { P().modules().Call("common_impl", "MinigameSkip"); });
  EXPECT_EQ(Skip(), 1);
  // The solved state and the skip mark are written before any part plays. A skip that is cut short
  // can therefore still be finished later, and still counts as a skip.
  EXPECT_EQ(Now(), bookshelf_board::Solved()) << "stored at once";
  EXPECT_TRUE(Locked());
  H().Advance(16);
  EXPECT_TRUE(Done(kRecord));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Plays("aud_menter_ho"), 3) << "the bushes, the hide-outs, the star";
  EXPECT_EQ(Plays("aud_magic_wand"), 2);
  EXPECT_EQ(Plays("aud_magic_wand1"), 1);
  EXPECT_EQ(Plays("aud_mg_click"), 1);
  EXPECT_EQ(Plays("aud_win_mmg"), 1);
  EXPECT_TRUE(NoSkip().is_null());
  ExpectWonLook();
  ExpectNoSeam();
}

TEST_F(Bookshelf, AWinWithoutSkipWritesTheNoSkipEntryOnce) {
  LoadWith();
  OpenBoard();
  Solve();
  ASSERT_TRUE(Done(kRecord));
  EXPECT_EQ(plat::ToInt(NoSkip()), 1);
  // Taken after the win, so that any further step of an achievement would show as a difference at
  // the end.
  const Value achiev = game::rec::Raw(P().profile_global(), game::rec::achiev);
  // Nothing of the win runs twice: a stray win test after it changes nothing.
  Op("Skip");
  Op("Reset");
  // As long as a whole skip takes from step one, so a second win, had one been started, would have
  // run to its end and left its marks.
  H().Advance(16);
  EXPECT_EQ(plat::ToInt(NoSkip()), 1);
  EXPECT_EQ(game::rec::Raw(P().profile_global(), game::rec::achiev), achiev);
  EXPECT_EQ(Skip(), 0);
  ExpectWonLook();
  ExpectNoSeam();
}

TEST_F(Bookshelf, OnlyTheFirstOpeningAfterTheRingEndsTheRingsStep) {
  int ends = 0;
  LoadWith();
  f_.Run([&] {
    // Counts how often the ring's end part is called. The counter is set back to 0 for each case,
    // so a call from one opening cannot be taken for one from the next.
    game::StorySteps(P(), std::string(kRoom)).On("use_woodenring_end", [&ends] { ++ends; }, false);
  });
  OpenCloseUp();
  struct Case {
    int num;
    int ends;
  };
  // Only the number 1 ends the ring's step; 2, which the gate passes, and 0 open the board without
  // it. The visible result must be the same for all three.
  for (const Case& c : {Case{2, 0}, Case{0, 0}, Case{1, 1}}) {
    SCOPED_TRACE(c.num);
    ends = 0;
    Op("OpenMg", Value::array({c.num}));
    EXPECT_TRUE(Locked());
    H().Advance(2.1);
    EXPECT_EQ(ends, c.ends);
    EXPECT_FALSE(Locked()) << "the first win test unlocks";
    EXPECT_EQ(Alpha(kBoard), 1);
    EXPECT_TRUE(S().InputOn(kBoard));
    EXPECT_EQ(Alpha("obj_bookshelf_back"), 1);
    EXPECT_DOUBLE_EQ(X("obj_bookshelf_back"), 0);
  }
}

TEST_F(Bookshelf, AWinCutShortFinishesAtTheNextOpening) {
  LoadWith();
  OpenBoard();
  Op("Skip");
  // The state is solved by now but the record is not yet done. That is the gap in which the reload
  // below falls.
  H().Advance(1);  // still in its first part
  ASSERT_FALSE(Done(kRecord));
  Reload();
  OpenCloseUp();
  EXPECT_EQ(Alpha("anm_bookshelf_fey_2"), 1) << "the solved state is drawn";
  // The gate must still be there, since only a finished win removes it. Opening the board runs the
  // win test on the solved state, and that plays the win to its end.
  ASSERT_TRUE(Tap(kGate));
  H().Advance(16);
  EXPECT_TRUE(Done(kRecord));
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(NoSkip().is_null()) << "it was skipped";
  ExpectWonLook();
  ExpectNoSeam();
}

TEST_F(Bookshelf, TheWonLookIsTheSameAfterAReload) {
  LoadWith();
  OpenBoard();
  Solve();
  ASSERT_TRUE(Done(kRecord));
  ExpectWonLook();
  CloseCloseUp();
  Reload();
  // Checked once before the close-up opens, when only the room's load has run, and once after it.
  // Neither may bring the removed objects back.
  ExpectWonLook();
  OpenCloseUp();
  ExpectWonLook();
  ExpectNoSeam();
}

TEST_F(Bookshelf, AVisitWithoutTheBoardKeepsTheSkipCharge) {
  LoadWith();
  OpenBoard();
  H().Advance(5);
  CloseCloseUp();
  // A copy, so that later writes to the record cannot change the value it is compared with.
  const Value kept = H().Progress(kRecord)["skiptimer"];
  ASSERT_TRUE(kept.is_number());
  EXPECT_FALSE(S().InputOn(kBoard));
  EXPECT_EQ(Alpha(kBoard), 0);
  // The skip button's charge runs on while hidden; a look at the closed cabinet takes none of it.
  H().Advance(30);
  OpenCloseUp();
  H().Advance(2);
  CloseCloseUp();
  // Only a closing after the board was shown may write the charge. If a plain look at the cabinet
  // saved it too, the 30 hidden seconds would be counted in.
  EXPECT_EQ(H().Progress(kRecord)["skiptimer"], kept);
  // The board shown again saves it at the next closing.
  OpenBoard();
  H().Advance(5);
  CloseCloseUp();
  EXPECT_NE(H().Progress(kRecord)["skiptimer"], kept);
}

TEST_F(Bookshelf, TheViewTellsTheOpenBoard) {
  LoadWith();
  OpenCloseUp();
  // The close-up is open but the board is not, and the view must tell these two apart.
  EXPECT_TRUE(View().empty()) << "the board is not open";
  ASSERT_TRUE(Tap(kGate));
  H().Advance(2.1);
  ASSERT_TRUE(Tap(Bush(2)));
  H().Advance(0.6);
  const std::vector<std::string> lines = View();
  // One line each for the step, the bushes, the hide-outs, the star and the clothes. The star's
  // line names a drop point only when the fairy can take it, so here it ends after "on the
  // carriage".
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "fable: step 1 of 4, push the bushes aside");
  EXPECT_EQ(lines[1], "bushes: 1 in place; 2 aside, nothing behind; 3 in place; 4 in place");
  EXPECT_EQ(lines[2], "hide-outs: 1 closed; 2 closed");
  EXPECT_EQ(lines[3], "star: on the carriage");
  EXPECT_EQ(lines[4], "clothes: piece 1 variant 1; piece 2 variant 1; piece 3 variant 1; piece 4 variant 1");
  // The info button tells the puzzle in words.
  f_.Run([&] { P().modules().Call("common_impl", "ButtonInfo_Click"); });
  H().Advance(0.5);
  // A missing text would leave this line in the trace, so its absence shows that the info button
  // found words for this puzzle.
  EXPECT_FALSE(H().TraceHas("no text for info_bookshelf"));
  CloseCloseUp();
  EXPECT_TRUE(View().empty());
  ExpectNoSeam();
}

TEST_F(Bookshelf, AStateThatCannotBeReadStartsOver) {
  LoadWith();
  // The step is past the last one and the lists are missing. The reload must put the start state
  // in its place and leave a line in the trace instead of failing.
  f_.Run([&] { game::progress::RecordInUse(P(), kRecord)["state"] = Value::parse("[9, []]"); });
  Reload();
  EXPECT_EQ(Now(), bookshelf_board::Start());
  EXPECT_TRUE(H().TraceHas("[bookshelf] the saved state cannot be read"));
}

}  // namespace
