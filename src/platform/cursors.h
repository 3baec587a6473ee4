#pragma once
// Cursors: the registry of named cursors and the pointer's look. Headless,
// nothing is drawn; the state is what a player would see.
//
// - Register gives each cursor the next number, from 0, in call order; the
//   logic registers its cursors at every start, so a level switch empties
//   the registry and the numbering starts again at 0.
// - The current cursor is a number; -1 until one is set. Setting an
//   unregistered number is refused (logged).
// - The pointer can be hidden and shown, apart from the current cursor.
// - The system cursor switch is the settings' `system_cursor`: on, the
//   operating system's pointer stands in for the game's pictures.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/service.h"

namespace plat {

class Platform;

struct CursorInfo {
  std::string name;
  std::string picture;    // picture path; empty: the entry that shows no cursor
  int system_cursor = 0;  // the operating system's stock pointer number
};

class Cursors : public Service {
 public:
  // Nothing of it steps with the clock.
  std::uint64_t QuietFrames(double, std::uint64_t limit) const override { return limit; }
  explicit Cursors(Platform& p);

  // Registers a cursor and returns its number (0, 1, ...). A name given
  // again is bound to the new number.
  int Register(std::string_view name, std::string_view picture, int system_cursor);
  // Number of a registered name, -1 when unknown.
  int Number(std::string_view name) const;
  const CursorInfo* Get(int number) const;
  const std::vector<CursorInfo>& Registered() const { return cursors_; }

  bool SetCurrent(int number);
  bool SetCurrent(std::string_view name);
  int Current() const { return current_; }
  // Name of the current cursor ("" when none is set).
  std::string CurrentName() const;

  void HidePointer();
  void ShowPointer();
  bool PointerVisible() const { return pointer_visible_; }

  void SetSystemCursor(bool on);
  bool SystemCursor() const;


  void Reset() override;

 private:

  Platform& plat_;
  std::vector<CursorInfo> cursors_;
  std::unordered_map<std::string, int, StringHash, std::equal_to<>> by_name_;
  int current_ = -1;
  bool pointer_visible_ = true;
};

}  // namespace plat
