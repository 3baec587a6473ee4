/*
 * Keeps the numbered list of cursors, the current choice and the pointer's visibility, and logs
 * changes to them. A cursor's number is its index in the list, and a name map leads to that index,
 * so both change together. Selecting by name resolves to a number first and then takes the numeric
 * path. The system cursor switch is held in the platform's settings, not here.
 */
#include "platform/cursors.h"

#include "platform/platform.h"

namespace plat {

namespace {
}  // namespace

Cursors::Cursors(Platform& p) : Service(p.trace()), plat_(p) {}

int Cursors::Register(std::string_view name, std::string_view picture, int system_cursor) {
  const int number = static_cast<int>(cursors_.size());
  cursors_.push_back(CursorInfo{std::string(name), std::string(picture), system_cursor});
  // Registering "hand" as 0 and again as 2 makes the name yield 2, while Get(0) still returns the
  // first entry.
  by_name_[std::string(name)] = number;
  Note("[cursor] register " + std::to_string(number) + " " + std::string(name) + " (" +
       (picture.empty() ? std::string("no picture") : std::string(picture)) + ", system " +
       std::to_string(system_cursor) + ")");
  return number;
}

int Cursors::Number(std::string_view name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? -1 : it->second;
}

const CursorInfo* Cursors::Get(int number) const {
  if (number < 0 || number >= static_cast<int>(cursors_.size())) return nullptr;
  // Points into the vector, so a later Register or Reset can invalidate it; don't hold on to it.
  return &cursors_[static_cast<std::size_t>(number)];
}

bool Cursors::SetCurrent(int number) {
  const CursorInfo* c = Get(number);
  if (!c) {
    Note("[cursor] set " + std::to_string(number) + ": no such cursor");
    return false;
  }
  // Choosing the current cursor again succeeds without another log line.
  if (current_ == number) return true;
  current_ = number;
  Note("[cursor] " + c->name);
  return true;
}

bool Cursors::SetCurrent(std::string_view name) {
  const int n = Number(name);
  if (n < 0) {
    Note("[cursor] set " + std::string(name) + ": no such cursor");
    return false;
  }
  return SetCurrent(n);
}

std::string Cursors::CurrentName() const {
  const CursorInfo* c = Get(current_);
  return c ? c->name : std::string();
}

void Cursors::HidePointer() {
  if (!pointer_visible_) return;
  pointer_visible_ = false;
  Note("[cursor] pointer hidden");
}

void Cursors::ShowPointer() {
  if (pointer_visible_) return;
  pointer_visible_ = true;
  Note("[cursor] pointer shown");
}

void Cursors::SetSystemCursor(bool on) {
  auto& s = plat_.settings().Data();
  if (s.system_cursor == on) return;
  s.system_cursor = on;
  Note(std::string("[cursor] system cursor ") + (on ? "on" : "off"));
}

bool Cursors::SystemCursor() const { return plat_.settings().Data().system_cursor; }

// Pointer visibility and the system cursor setting carry over; only the registry and the selection
// are cleared.
void Cursors::Reset() {
  cursors_.clear();
  by_name_.clear();
  current_ = -1;
}

}  // namespace plat
