// The command field and its on-screen keyboard, pressed key by key through
// the hit test: the one-shot shift, the "123" layout, the switch's label,
// Backspace over typed text, Enter and its log line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "cheater_fixture.h"

namespace {

using cheatertest::Console;

std::string Key(const std::string& pos) { return "spr_cheater_console_keyboard_keys_" + pos; }
std::string Label(Console& g, const std::string& pos) {
  return g.S().ShownText("txt_cheater_console_keyboard_keys_" + pos);
}

struct KeysCase {
  const char* what;
  std::string typed;                // typed into the field first
  std::vector<std::string> keys;    // key positions pressed, "kbd" the keyboard button
  std::string field;
  std::vector<std::pair<std::string, std::string>> labels;  // pos -> label after
};

TEST(ConsoleKeyboard, KeySequencesGiveTheFieldTextAndTheLabels) {
  const std::vector<KeysCase> cases = {
      {"shift lasts one letter", "", {"3_1", "1_1", "1_1"}, "Qq", {{"1_1", "q"}, {"3_1", "shift"}}},
      {"space ends a shift", "", {"3_1", "4_3", "1_2"}, " w", {{"1_2", "w"}}},
      {"123: shift changes two labels",
       "",
       {"4_1", "3_1"},
       "",
       {{"2_2", "\\"}, {"2_9", "'"}, {"2_1", "#"}, {"1_1", "1"}, {"3_2", "["}, {"4_1", "abc"}}},
      {"123 typed", "", {"4_1", "2_9", "3_1", "2_9", "2_9"}, "\"'\"", {{"2_9", "\""}}},
      {"the switch names the way back", "", {"4_1", "4_1"}, "", {{"4_1", "123"}, {"1_1", "q"}}},
      {"reopening brings back abc; the switch keeps its label",
       "",
       {"4_1", "kbd", "kbd", "1_1"},
       "q",
       {{"1_1", "q"}, {"4_1", "abc"}}},
      {"backspace on an empty field", "", {"1_11"}, "", {}},
      {"backspace after typed text drops a whole character", "a\xC3\xA9", {"1_11"}, "a", {}},
      {"backspace twice", "a\xC3\xA9", {"1_11", "1_11", "1_11"}, "", {}},
  };
  for (const KeysCase& c : cases) {
    SCOPED_TRACE(c.what);
    Console g;
    g.Begin();
    g.Show();
    g.Tap("spr_cheater_execute_back");
    if (!c.typed.empty()) g.Run([&] { g.P().input().Type("ted_cheater_execute", c.typed); });
    g.Tap("spr_cheater_console_keyboard");
    for (const std::string& k : c.keys) g.Tap(k == "kbd" ? "spr_cheater_console_keyboard" : Key(k));
    EXPECT_EQ(g.S().GetText("ted_cheater_execute"), c.field);
    for (const auto& [pos, label] : c.labels) EXPECT_EQ(Label(g, pos), label) << pos;
  }
}

TEST(ConsoleKeyboard, EnterLogsTheTextOnlyInTheEditorAndKeepsIt) {
  for (const bool editor : {false, true}) {
    SCOPED_TRACE(editor);
    hoatest::GameOptions o = cheatertest::Developer();
    o.device.editor = editor;
    hoatest::ChapterGame g("level1", o);
    g.Start();
    g.H().Advance(1);
    g.P().AltF1();
    auto tap = [&g](const std::string& name) {
      const plat::Reach r = g.P().input().VisiblePoint(name);
      ASSERT_TRUE(r.ok()) << r.Why(name);
      g.Run([&] {
        g.P().input().PointerDown(r.at);
        g.P().input().PointerUp(r.at);
      });
    };
    tap("spr_cheater_execute_back");
    g.Run([&] { g.P().input().Type("ted_cheater_execute", "go()"); });
    tap("spr_cheater_console_keyboard");
    tap(Key("3_9"));
    EXPECT_EQ(g.H().TraceHas("[ cmn.UNKNOWN ] || Code executed: go()"), editor);
    EXPECT_EQ(g.S().GetText("ted_cheater_execute"), "go()");
    EXPECT_FALSE(g.S().Visible("cheater_console_keyboard_keys"));
    tap("spr_cheater_console_clear");
    EXPECT_EQ(g.S().GetText("ted_cheater_execute"), "");
  }
}

TEST(ConsoleKeyboard, EnterTypedInTheFieldEndsOnlyANoteBeingTyped) {
  Console g;
  g.Begin();
  g.Show();
  g.Tap("spr_cheater_execute_back");
  g.Run([&] { EXPECT_TRUE(g.P().input().Submit("ted_cheater_execute")); });
  EXPECT_EQ(g.C().ReviewMarkCount(), 0);
  g.Key(19);
  g.TapAt({300, 600});
  g.Run([&] { g.P().input().Type("ted_cheater_review_field_text_1", "note"); });
  g.Run([&] { g.C().ConsoleEnter(); });
  EXPECT_FALSE(g.C().ReviewTextEditing());
  EXPECT_EQ(g.S().ShownText("txt_cheater_review_field_text_1"), "note");
  // A second Enter with nothing being typed leaves the finished note alone.
  g.Run([&] { g.C().ConsoleEnter(); });
  EXPECT_TRUE(g.S().Exists("spr_cheater_review_field_mark_1"));
}

}  // namespace
