// The command field and its on-screen keyboard: two layouts, a one-shot
// shift, Backspace, Space, the layout switch and Enter.
#include <array>

#include "game/shared/cheater/cheater.h"
#include "game/shared/common.h"
#include "platform/platform.h"
#include "platform/text_utf8.h"

namespace game {

using plat::Event;
using plat::Prop;
using plat::Value;

namespace {

// Keys per row, used for binding handlers. The tables below are 11 wide in each row and fill the
// rest with Z.
constexpr std::array<int, 4> kRowKeys = {11, 9, 9, 4};
using Table = std::array<std::array<std::string_view, 11>, 4>;
// Two characters long, so it cannot be mistaken for the letter "z" in the third row.
constexpr std::string_view Z = "zz";  // leaves the key's label as it is

// Row and column count from 1 in key names but from 0 here: the "z" at [2][1] is the label of key
// 3_2. Space, at 4_3, has no entry because its symbol is passed in by KeyboardSpace.
constexpr Table kAbc = {{{"q", "w", "e", "r", "t", "y", "u", "i", "o", "p", Z},
                         {"a", "s", "d", "f", "g", "h", "j", "k", "l", Z, Z},
                         {"shift", "z", "x", "c", "v", "b", "n", "m", Z, Z, Z},
                         {Z, ",", Z, ".", Z, Z, Z, Z, Z, Z, Z}}};
constexpr Table kAbcShift = {{{"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", Z},
                              {"A", "S", "D", "F", "G", "H", "J", "K", "L", Z, Z},
                              {"shift", "Z", "X", "C", "V", "B", "N", "M", Z, Z, Z},
                              {Z, ",", Z, ".", Z, Z, Z, Z, Z, Z, Z}}};
constexpr Table k123 = {{{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", Z},
                         {"#", "/", "{", "}", "(", ")", "*", ":", "\"", Z, Z},
                         {"shift", "[", "]", "+", "=", "-", "_", ";", Z, Z, Z},
                         {Z, ",", Z, ".", Z, Z, Z, Z, Z, Z, Z}}};
// Only 2_2 and 2_9 get new symbols, a backslash for the slash and a single quote for the double
// one. The Z keys keep their k123 labels, which KeyboardSwitch has drawn before shift can be
// pressed.
constexpr Table k123Shift = {{{Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z},
                              {Z, "\\", Z, Z, Z, Z, Z, Z, "'", Z, Z},
                              {"shift", Z, Z, Z, Z, Z, Z, Z, Z, Z, Z},
                              {Z, ",", Z, ".", Z, Z, Z, Z, Z, Z, Z}}};

std::string Pos(int r, int c) { return std::to_string(r) + "_" + std::to_string(c); }
std::string KeySprite(std::string_view pos) { return "spr_cheater_console_keyboard_keys_" + std::string(pos); }
std::string KeyLabel(std::string_view pos) { return "txt_cheater_console_keyboard_keys_" + std::string(pos); }

}  // namespace

void cheater::InitKeyboard() {
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= kRowKeys[static_cast<std::size_t>(r - 1)]; ++c) {
      const std::string pos = Pos(r, c);
      // Each key first gets KeyDown as its press handler, with its own position as the argument.
      Bind3(KeySprite(pos), H("KeyDown", Value::array({pos})), H("KeyMouseEnter", Value::array({pos})),
            H("KeyMouseLeave", Value::array({pos})));
    }
  plat::Input& in = plat_.input();
  // These five presses must be set after the loop, which would otherwise put KeyDown back on them.
  // Their enter and leave handlers from the loop stay in force.
  in.SetHandler(KeySprite("1_11"), Event::Press, H("KeyboardBackspace"));
  in.SetHandler(KeySprite("3_1"), Event::Press, H("KeyboardShiftDown"));
  in.SetHandler(KeySprite("3_9"), Event::Press, H("KeyboardEnter"));
  in.SetHandler(KeySprite("4_1"), Event::Press, H("KeyboardSwitch"));
  in.SetHandler(KeySprite("4_3"), Event::Press, H("KeyboardSpace"));
  layout_ = "abc";
  shift_ = "usual";
}

void cheater::ConsoleClearDown() { plat_.scene().SetText(kField, ""); }

// The field's text to the developer log; it is never run.
void cheater::ConsoleDown() {
  if (auto* shell = plat_.modules().Get<common>("common"))
    shell->LogTrace("Code executed: " + plat_.scene().GetText(kField));
}

// Enter typed in the field ends the note being typed, if any.
void cheater::ConsoleEnter() { ReviewTextEditingDone(); }

void cheater::KeyboardButDown() {
  plat::Scene& s = plat_.scene();
  // One call both opens and closes the keyboard, going by what the scene shows now. Layout and
  // shift are reset in both cases, but labels are redrawn only on opening.
  const bool show = !s.Visible(kKeys);
  ShowPanel(kKeys, show);
  layout_ = "abc";
  shift_ = "usual";
  if (show) KeyboardUpdate();
}

void cheater::KeyboardUpdate() {
  const Table& t = layout_ == "abc" ? (shift_ == "shift" ? kAbcShift : kAbc) : (shift_ == "shift" ? k123Shift : k123);
  plat::Scene& s = plat_.scene();
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 11; ++c) {
      const std::string_view entry = t[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
      const std::string label = KeyLabel(Pos(r, c));
      // SetRawText matters here, as the label is also what KeyDown types. Positions without a
      // label object are passed over.
      if (entry != Z && s.Exists(label)) SetRawText(label, std::string(entry));
    }
}

void cheater::KeyboardShiftDown() {
  shift_ = shift_ == "usual" ? "shift" : "usual";
  KeyboardUpdate();
}

void cheater::KeyboardSwitch() {
  // Has to come before the flip: the key shows the layout it leads back to, so going from "abc" to
  // "123" labels it "abc".
  SetRawText(KeyLabel("4_1"), layout_);
  layout_ = layout_ == "abc" ? "123" : "abc";
  shift_ = "usual";
  KeyboardUpdate();
}

// The field also takes typed text: the last whole character goes.
void cheater::KeyboardBackspace() {
  std::string text = plat_.scene().GetText(kField);
  if (text.empty()) return;
  plat::DropLastChar(text);
  plat_.scene().SetText(kField, text);
}

void cheater::KeyDown(const std::string& pos, std::optional<std::string> newsymbol) {
  plat::Scene& s = plat_.scene();
  // What is typed is the label on show, so a changed table entry changes the input too. Space
  // brings its own symbol instead.
  const std::string symbol = newsymbol ? *newsymbol : s.ShownText(KeyLabel(pos));
  s.SetText(kField, s.GetText(kField) + symbol);
  // Shift lasts for one symbol and is dropped only after the label was read: "Q" goes into the
  // field, then the key shows "q" again. A space uses it up as well.
  if (shift_ == "shift") KeyboardShiftDown();
}

void cheater::KeyMouseEnter(const std::string& pos) {
  SetCursor("CURSOR_HAND");
  plat_.scene().Set(KeySprite(pos), Prop::R, 0);
}

void cheater::KeyMouseLeave(const std::string& pos) {
  SetCursor("CURSOR_DEFAULT");
  plat_.scene().Set(KeySprite(pos), Prop::R, 1);
}

}  // namespace game
