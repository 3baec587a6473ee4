// The store-room door's symbol lock in its close-up (see clothesroomdoor.h).
#include "game/levels/level2/rm_corridor/clothesroomdoor.h"

#include <array>
#include <cctype>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "game/shared/subroom.h"
#include "game/module_base.h"
#include "platform/anim.h"
#include "platform/modules.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace game {

namespace {

namespace cl = clothesroomdoor_lock;
using plat::Value;

constexpr std::string_view kPlaceSound = "assets/levels/level2/rm_corridor/audio/aud_xx_clk_button1";
constexpr std::string_view kSymbolSound = "assets/levels/level2/rm_clothesroom/audio/aud_xx_button_lock";
constexpr std::string_view kDoorSound = "assets/levels/level2/rm_corridor/audio/aud_opn_door2";
constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mmg";
constexpr std::string_view kWrongSound = "assets/levels/common/audio/aud_wrong_apply";
constexpr std::string_view kHoverSound = "assets/levels/level1/mg_memories/audio/aud_cloud_menter";
constexpr double kSelect = 0.2;  // a highlight's fade, a picture's fade out or in
constexpr double kWait = 0.4;    // a restore's or a skip's end

// What each symbol shows, in the order of the symbol row; the state lines name
// symbols by these words, not by their pictures.
constexpr std::array<std::string_view, cl::kSymbols> kSymbolWords = {
    "the digit 6", "the digit 7",     "the word \"room\"",   "the digit 9", "the locked sign",
    "the word \"open\"", "the digit 2", "the word \"things\"", "the digit 4", "the digit 5"};

std::string Word(int symbol) {
  return symbol >= 1 && symbol <= cl::kSymbols ? std::string(kSymbolWords[static_cast<std::size_t>(symbol - 1)]) : "empty";
}

std::string Slots(const cl::Code& c) {
  std::string out = "place 1 " + Word(c.place1) + ", place 2 " + Word(c.place2) + ", place 3 " + Word(c.place3[0]);
  return out + (c.place3[1] == cl::kLockedSign ? " with the locked sign" : " without the locked sign");
}

}  // namespace

clothesroomdoor_view::clothesroomdoor_view(plat::Platform& p)
    : BoardView(p, kTimer), plat_(p), steps_(p, std::string(kRoom)), lock_(cl::StartConditions()) {}

// ---- pieces ---------------------------------------------------------------------------------

// A button's press look: out and in again over 0.3 s, its pressed look the other way.
void clothesroomdoor_view::Press(std::string_view button) {
  Keys(button, {{0, 1}, {0.15, 0}, {0.3, 1}});
  Keys(std::string(button) + "_on", {{0, 0}, {0.15, 1}, {0.3, 0}});
}

// ---- the record ------------------------------------------------------------------------------

bool clothesroomdoor_view::Playable() const { return steps_.Done(kCard) && !steps_.Done(kRecord); }

void clothesroomdoor_view::Store() { cl::Write(progress::RecordInUse(plat_, kRecord), lock_); }

void clothesroomdoor_view::StartConditions() {
  lock_ = cl::StartConditions();
  Store();
}

void clothesroomdoor_view::Load() {
  active_ = false;
  in_progress_ = false;
  lock_ = cl::StartConditions();
  // No record: the profile did not load, and nothing may be written into it.
  const Value* record = progress::FindInUse(plat_, kRecord);
  if (!record) return;
  std::string why;
  std::optional<cl::Lock> read = cl::Read(*record, &why);
  // An opened lock is never played again: its record stays as it is.
  if (steps_.Done(kRecord)) {
    lock_ = read.value_or(cl::Lock{cl::win_code, false, 0});
    return;
  }
  if (read) {
    lock_ = *read;
    return;
  }
  if (!why.empty())
    plat_.trace().Log("[clothesroomdoor] the saved code cannot be read (" + why + "); the lock starts over");
  StartConditions();
}

// ---- the room's calls ------------------------------------------------------------------------

void clothesroomdoor_view::Init_Closetdoor() {
  active_ = false;
  in_progress_ = false;
  steps_.Hint(kRecord, {.type = "click",
                        .use_place = std::string(kGame),
                        .room = std::string(kRoom),
                        .zz = std::string(kTable),
                        .zz_gate = std::string(kGate)});
  // The minigame buttons look in the open close-up's table.
  WireButtons(kTable, "the door lock");
}

void clothesroomdoor_view::PreOpen() {
  if (!Playable()) return;
  DrawScene();
  // The area takes clicks from the step that made the puzzle playable on.
  if (plat_.scene().Exists(kGame)) plat_.scene().SetInput(kGame, true);
}

void clothesroomdoor_view::Open() {
  if (Playable()) Start();
}

void clothesroomdoor_view::Start() {
  if (!Playable()) return;
  active_ = true;
  if (plat_.scene().Exists(kGame)) plat_.scene().SetInput(kGame, true);
  if (CmnHub* cmn = CmnOf(plat_)) cmn->MiniGameShow();
}

void clothesroomdoor_view::PreClose() {
  if (!active_ || !Playable()) return;
  active_ = false;
  if (CmnHub* cmn = CmnOf(plat_)) cmn->MiniGameHide(kName);
}

void clothesroomdoor_view::DrawScene() {
  for (int slot = 1; slot <= cl::kSlots; ++slot)
    plat_.scene().SetResource(Code(slot), cl::Picture(cl::At(lock_.state, slot)));
}

// ---- selecting a place -------------------------------------------------------------------------

void clothesroomdoor_view::SelectAnim(int place, int inout, bool no_after) {
  const std::string glow = PlaceGlow(place);
  const double a = plat_.scene().Get(glow, plat::Prop::Alpha);
  const int mode = inout == 1 ? 2 : 0;
  Part end = nullptr;
  if (!no_after) {
    in_progress_ = true;
    steps_.Lock(true);
    end = Later([inout](clothesroomdoor_view& v) {
      v.in_progress_ = false;
      v.steps_.Lock(false);
      v.plat_.scene().SetInput(kSymbols, inout == 1);
    });
  }
  Keys(glow, {{0, a}, {kSelect, inout == 1 ? 1.0 : 0.0}}, mode, std::move(end));
}

void clothesroomdoor_view::Deselected(int place) {
  if (place == 0) return;
  plat_.scene().SetInput(kSymbols, false);
  SelectAnim(place, 0, true);
}

void clothesroomdoor_view::ChoosePlace(int num) {
  if (!active_ || !Playable()) return;
  const std::optional<cl::Selection> sel = cl::ChoosePlace(lock_, num);
  if (!sel) return;
  steps_.Sound(kPlaceSound);
  SelectAnim(sel->place, sel->selected ? 1 : 0, false);
  if (sel->released != 0) SelectAnim(sel->released, 0, true);
}

// ---- symbols and the clear button ------------------------------------------------------------

void clothesroomdoor_view::ChooseSymbol(int num) {
  if (!active_ || !Playable()) return;
  const std::optional<int> slot = cl::ChooseSymbol(lock_, num);
  if (!slot) return;
  steps_.Lock(true);
  steps_.Sound(kSymbolSound);
  Keys(Symbol(num), {{0, 1}, {0.15, 0}, {0.3, 1}}, 0, Later([](clothesroomdoor_view& v) { v.steps_.Lock(false); }));
  Keys(Symbol(num) + "_on", {{0, 0}, {0.15, 1}, {0.3, 0}});
  plat_.scene().SetResource(Code(*slot), cl::Picture(cl::At(lock_.state, *slot)));
  Alpha(Code(*slot), 1);
  Store();
}

void clothesroomdoor_view::ResetCode() {
  if (!active_ || !Playable()) return;
  in_progress_ = true;
  steps_.Lock(true);
  const cl::Change c = cl::ResetCode(lock_);
  Store();
  Keys(kClear, {{0, 1}, {0.15, 0}, {0.3, 1}}, 0, Later([](clothesroomdoor_view& v) {
         v.in_progress_ = false;
         v.steps_.Lock(false);
       }));
  Keys(std::string(kClear) + "_on", {{0, 0}, {0.15, 1}, {0.3, 0}});
  Deselected(c.deselected);
  for (int slot : c.slots)
    Keys(Code(slot), {{0, 1}, {kSelect, 0}}, 0, Later([slot](clothesroomdoor_view& v) {
           v.plat_.scene().SetResource(Code(slot), "");
           v.Alpha(Code(slot), 1);
         }));
}

// ---- the enter button ----------------------------------------------------------------------------

void clothesroomdoor_view::CheckWin() {
  if (!active_ || !Playable()) return;
  steps_.Lock(true);
  Press(kEnter);
  const cl::Entered e = cl::CheckWin(lock_);
  Deselected(e.deselected);
  if (!e.right) {
    // A wrong code costs nothing: the symbols stay for correcting.
    steps_.Sound(kWrongSound);
    Keys(kRed, {{0, 0}, {0.2, 1}, {0.4, 0}, {0.6, 1}, {0.8, 0}, {1.0, 1}, {1.3, 0}}, 1,
         Later([](clothesroomdoor_view& v) { v.steps_.Lock(false); }));
    return;
  }
  steps_.PuzzleSolved(kName);
  steps_.Sound(kDoorSound);
  steps_.Sound(kWinSound);
  Keys(kGreen, {{0, 0}, {0.3, 0}, {0.8, 1}, {1.5, 1}}, 0, Later([](clothesroomdoor_view& v) { v.Win(); }));
}

void clothesroomdoor_view::Win() {
  if (steps_.Done(kRecord)) return;
  active_ = false;
  // Marked and fired (the room's subscriber opens the door and closes the
  // close-up over the corridor), `noskipgames` once for a win without the skip.
  steps_.PuzzleWon(kRecord);
  steps_.Lock(false);
}

// ---- hover ---------------------------------------------------------------------------------------

void clothesroomdoor_view::FocusButton(const std::string& name, int inout) {
  if (name.size() < 3) return;
  const std::string glow = "spr_clothesroomdoor_" + name + "_focus";
  const double a = plat_.scene().Get(glow, plat::Prop::Alpha);
  const bool in = inout == 1;
  const double secs = 0.3 * (in ? 1 - a : a);
  if (CmnHub* cmn = CmnOf(plat_)) cmn->ShowCursor(in ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  if (in && secs > 0.2) steps_.Sound(kHoverSound);
  // A place's hover and selection share one highlight: hovering never dims
  // the selected place nor cuts into a selection fade.
  const std::string type = name.substr(0, name.size() - 2);
  const char last = name.back();
  const int num = std::isdigit(static_cast<unsigned char>(last)) ? last - '0' : -1;
  if (type == "code" && (num == lock_.current_place || in_progress_)) return;
  plat_.anim().Start(glow, plat::Channel::Alpha, {{0, 2, {a}}, {secs, 2, {in ? 1.0 : 0.0}}});
}

// ---- the interface's reset and the skip ------------------------------------------------------------

void clothesroomdoor_view::Swap(int slot, int symbol) {
  Part in = nullptr;
  if (symbol != 0)
    in = Later([slot, symbol](clothesroomdoor_view& v) {
      v.plat_.scene().SetResource(Code(slot), cl::Picture(symbol));
      v.Keys(Code(slot), {{0, 0}, {kSelect, 1}});
    });
  Keys(Code(slot), {{0, 1}, {kSelect, 0}}, 0, std::move(in));
}

void clothesroomdoor_view::Reset() {
  if (!active_ || !Playable()) return;
  const cl::Change c = cl::Reset(lock_);
  const bool restored = !c.slots.empty();
  for (int slot : c.slots) Swap(slot, cl::At(cl::start_code, slot));
  if (c.deselected != 0) {
    if (restored) {
      Deselected(c.deselected);
    } else {
      SelectAnim(c.deselected, 0, false);
    }
  }
  if (!restored) return;
  steps_.Lock(true);
  Store();
  Timer(kWait, Later([](clothesroomdoor_view& v) { v.steps_.Lock(false); }));
}

void clothesroomdoor_view::Skip() {
  if (!active_ || !Playable()) return;
  // Solved in the record at once; the enter test 0.4 s later opens the door.
  const cl::Change c = cl::Skip(lock_);
  Store();
  steps_.Lock(true);
  for (int slot : c.slots) Swap(slot, cl::At(cl::win_code, slot));
  Timer(kWait, Later([](clothesroomdoor_view& v) { v.CheckWin(); }));
}

// ---- the view ------------------------------------------------------------------------------------

std::vector<std::string> clothesroomdoor_view::ViewState() const {
  std::vector<std::string> out;
  const Hubs* h = HubsOf(plat_);
  if (!h || h->cmn.current_zz != kTable || !active_ || !Playable()) return out;
  out.push_back("door lock: " + Slots(lock_.state));
  out.push_back(lock_.current_place == 0
                    ? std::string("no place selected; the symbol row takes no click")
                    : "place " + std::to_string(lock_.current_place) + " selected; the symbol row takes clicks");
  std::string row = "symbols:";
  for (int k = 1; k <= cl::kSymbols; ++k)
    row += std::string(k == 1 ? " " : ", ") + std::to_string(k) + " " + Word(k);
  out.push_back(row);
  return out;
}

}  // namespace game
