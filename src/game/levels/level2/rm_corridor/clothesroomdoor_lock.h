#pragma once
// The clothes-room door's lock in the hospital corridor: a code of picture
// symbols in three places, the third a double place (a symbol and an
// optional "locked" sign). The player selects a place, picks symbols from a
// row of ten and presses enter; the right code opens the door.
//
// This is the lock's rules and its saved record only, with no scene
// objects: the corridor's close-up `zz_clothesroomdoor` plays what these
// functions decide (press looks, highlight fades, lights, the input lock).
//
// Places and symbols count from 1 as the scene's names do; symbol 0 is an
// empty place. The record `win_clothesroomdoor` keeps `state` as
// {place 1, place 2, {place 3 slot 1, place 3 slot 2}} and `skip` (1 once
// the lock was opened by the skip). The selected place is not saved.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value.h"

namespace game::clothesroomdoor_lock {

inline constexpr int kSymbols = 10;
inline constexpr int kPlaces = 3;
// The "locked" sign: the only symbol slot 2 of the double place takes, and
// the one slot 1 never holds.
inline constexpr int kLockedSign = 5;

struct Code {
  int place1 = 0;
  int place2 = 0;
  std::array<int, 2> place3 = {0, 0};  // slot 1, slot 2
  bool operator==(const Code&) const = default;
};

inline constexpr Code start_code = {10, 2, {1, 5}};
// 8, 3, 6 without the "locked" sign: "symbolthings", "symbolroom", "symbolopen".
inline constexpr Code win_code = {8, 3, {6, 0}};

inline constexpr std::string_view symbol_res = "assets/levels/level2/rm_corridor/zz_clothesroomdoor/";
inline constexpr std::array<std::string_view, kSymbols> symbol_names = {
    "symbol_6", "symbol_7", "symbolroom", "symbol_9", "symbollocked",
    "symbolopen", "symbol_2", "symbolthings", "symbol_4", "symbol_5"};
// Symbol k's picture; "" for an empty place or a symbol that is not there.
std::string Picture(int symbol);

// The panel's four pictures: 1 and 2 the single places, 3 and 4 the double
// place's slots 1 and 2.
inline constexpr int kSlots = 4;
int At(const Code& c, int slot);  // 0 for a slot that is not there
// What the slot's picture is named after: "1", "2", "3_1", "3_2".
std::string_view SlotName(int slot);

// The saved code and skip, with the selection, which lives until the
// chapter is loaded again.
struct Lock {
  Code state = start_code;
  bool skip = false;
  int current_place = 0;  // 0 none, else 1 to 3
  bool operator==(const Lock&) const = default;
};

// What a fresh record and the interface's reset write: the start code, not
// skipped.
Lock StartConditions();

// A click on place `num`. The place's highlight fades to `selected` with
// the end step that gives the symbol row its input (so the row listens
// exactly while a place is selected); `released` is the place selected
// before, faded out without an end step.
struct Selection {
  int place = 0;
  bool selected = false;
  int released = 0;
  bool operator==(const Selection&) const = default;
};
// Nothing for a place that is not there.
std::optional<Selection> ChoosePlace(Lock& lock, int num);

// A click on symbol button `num`: the selected place takes it, or is emptied
// when it already holds it; in the double place the "locked" sign toggles
// slot 2 and any other symbol goes to slot 1. Gives the slot that changed;
// nothing (and no press look) while no place is selected or for a symbol
// that is not there.
std::optional<int> ChooseSymbol(Lock& lock, int num);

// What a step leaves for the room to animate: the slots whose picture
// changes, in slot order, and the place whose selection it ended (its
// highlight fades out; the step turns the symbol row's input off itself).
struct Change {
  std::vector<int> slots;
  int deselected = 0;
  bool operator==(const Change&) const = default;
};

// The panel's clear button: every place empty, the selection ended; the
// slots are those that held a symbol. `skip` stays.
Change ResetCode(Lock& lock);

// The enter button (also the end of a skip): the selection ends, then the
// code is tested. A wrong code keeps the symbols.
struct Entered {
  bool right = false;
  int deselected = 0;
  bool operator==(const Entered&) const = default;
};
Entered CheckWin(Lock& lock);

// The interface's reset button: the start code back and `skip` 0. Empty
// slots with a place deselected mean nothing was restored, and the
// highlight fades out with its end step; both empty, nothing happens.
Change Reset(Lock& lock);

// The skip: the solution on the panel and `skip` 1. The slots are those
// that differ from the solution (slot 4 only fades out, its solution being
// empty); the selection stays for CheckWin, which the room calls 0.4 s
// later and which then wins.
Change Skip(Lock& lock);

// The record's `state` and `skip`. A record with no `state` is new: nothing,
// and `why` stays empty. One that does not fit (a place or slot holding a
// symbol it cannot take, the wrong shape, `skip` not 0 or 1) is damaged:
// nothing, and `why` gets the reason for the room's log line; the room then
// starts the lock over. The selection reads as none.
std::optional<Lock> Read(const plat::Value& record, std::string* why = nullptr);
// Writes `state` as a new list and `skip`; the minigame's own fields
// (`done`, `start`, `skiptimer`) stay as they are.
void Write(plat::Value& record, const Lock& lock);

}  // namespace game::clothesroomdoor_lock
