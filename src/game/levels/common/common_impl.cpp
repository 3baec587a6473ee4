#include "game/levels/common/common_impl.h"

#include "game/shared/common.h"
#include "game/shared/progress.h"
#include "platform/platform.h"

namespace game {

namespace {

using plat::Value;

struct CursorEntry {
  std::string_view name, path;
  int system_cursor;
};
// The numbers follow the order of registration, which is therefore fixed.
constexpr std::array<CursorEntry, 12> kCursors = {{
    {"CURSOR_NULL", "", 0},
    {"CURSOR_DEFAULT", "assets/cursors/cursor", 2},
    {"CURSOR_LOUPE", "assets/cursors/cursor_loupe", 10},
    {"CURSOR_GET", "assets/cursors/cursor_get", 4},
    {"CURSOR_HAND", "assets/cursors/cursor_hand", 4},
    {"CURSOR_USE", "assets/cursors/cursor_use", 4},
    {"CURSOR_DOWN", "assets/cursors/cursor_down", 10},
    {"CURSOR_UP", "assets/cursors/cursor_up", 14},
    {"CURSOR_LEFT", "assets/cursors/cursor_left", 10},
    {"CURSOR_RIGHT", "assets/cursors/cursor_right", 10},
    {"CURSOR_FINGER", "assets/cursors/cursor_finger", 10},
    {"CURSOR_QUESTION", "assets/cursors/cursor_question", 10},
}};

Value Diary(const Value& each) { return Value{{"std", each}, {"ext", each}}; }
Value TutorsShown() { return Value{{"bonus", 0}, {"ach", 0}, {"coll", 0}}; }
Value Secretroom() { return Value{{"prize_unlocked", Value::array({0, 0, 0})}}; }

}  // namespace

common_impl::common_impl(plat::Platform& p) : Module(p) {
  RegisterStartupOps();
  RegisterItemOps();
  RegisterGateOps();
  RegisterMediaOps();
  RegisterCaptionOps();
  RegisterCustomOps();
  RegisterTouchOps();
}

void common_impl::RegisterStartupOps() {}

Value common_impl::Achievements() {
  Value a = Value::object();
  for (const auto& [name, threshold] : kAchievements) a[std::string(name)] = Value::array({0, 0, threshold});
  return a;
}

Value common_impl::CustomDefaults() {
  return Value{{"item", 1},     {"fx", 1},       {"fx_ho", 1},    {"icon", 1},
               {"tasks", 1},    {"tutorial", 1}, {"texts", 1},    {"use_hint", 1},
               {"use_skip", 1}, {"hint_rechange", 90}, {"skip_time", 90}};
}

void common_impl::Init() {
  auto* shell = plat_.modules().Get<common>("common");
  if (!shell) return;
  plat_.LoadModule("assets/levels/common/mod_port");  // the touch hub `port`, fresh at every start
  shell->game() = GameHub{};
  is_in_map = 0;
  for (const CursorEntry& c : kCursors) shell->CursorLoad(c.name, c.path, c.system_cursor);
  for (int n = 1; n <= 4; ++n) shell->SetCheaterKeyF(std::to_string(n), "level" + std::to_string(n));

  // Defaults in hand until a profile load replaces them.
  Value& g = plat_.profile_global();
  if (!g.is_object()) g = Value::object();
  for (const char* key : {"noskipgames", "nohintho", "collect_found", "playedhops", "playedgames", "replay_time"})
    g[key] = Value::object();
  for (const char* key : {"start_room", "collectable", "clues", "clues_found"}) g[key] = Value::array();
  g["new_hint"] = false;
  g["current_dialog"] = "";
  g["map_diary_notes"] = Diary(Value::array());
  g["map_diary_notes_read"] = Diary(0);
  g["gamewin_dialog"] = false;
  g["gamewin_dialog_ext"] = false;
  g["secretroom_enter"] = "menu";
  g["secretroom"] = Secretroom();
  g["lvl1_tutor_skip"] = false;
  g["bonus_tutors_shown"] = TutorsShown();
  g["achiev"] = Achievements();
  g["global_task_first"] = 0;

  shell->cmn().gamemode_types = {"casual", "advanced", "hardcore", "custom"};
  shell->cmn().core = this;
}

void common_impl::ProfileInit() {
  Value& g = plat_.profile_global();
  g["new_hint"] = false;
  g["custom_gamemode"] = CustomDefaults();
  g["bonus"] = Value::array();
  for (int i = 0; i < 150; ++i) g["bonus"].push_back(0);
  for (const char* key : {"bonus_count", "bonus_count_total", "bonus_count_counter", "bonus_count_current", "show_bonus"})
    g[key] = 0;
  g["map_diary_notes"] = Diary(Value::array());
  g["map_diary_notes_read"] = Diary(0);
  g["current_dialog"] = "";
  g["secretroom_enter"] = "menu";
  g["secretroom"] = Secretroom();
  g["gamewin_dialog"] = false;
  g["gamewin_dialog_ext"] = false;
  g["global_task_first"] = 0;
  g["clues"] = Value::array();
  g["clues_found"] = Value::array();
  g["lvl1_tutor_skip"] = false;
  g["bonus_tutors_shown"] = TutorsShown();
  for (const char* key : {"noskipgames", "nohintho", "collect_found", "playedhops", "playedgames", "replay_time"})
    g[key] = Value::object();
  g["collectable"] = Value::array();
  g["achiev"] = Achievements();
}

void common_impl::ProgressReset(std::string_view type, const plat::Value* /*kept*/) {
  Value& g = plat_.profile_global();
  // These keys belong to the whole profile, so every type's reset clears them.
  g["map_diary_pages"] = Diary(0);
  g["map_diary_current_page"] = Diary(0);
  g["map_diary_notes"] = Diary(Value::array());
  g["map_diary_notes_read"] = Diary(0);
  g["current_dialog"] = "";
  g["lvl1_tutor_skip"] = false;
  g["bonus_tutors_shown"] = TutorsShown();
  g["start_room"] = Value::array();
  g["custom_gamemode"] = CustomDefaults();
  if (type == "std") {
    g["currentprogress"] = "std";
    progress::Common(plat_, "std")["chapter"] = "level1";
    g["new_hint"] = false;
  } else if (type == "ext") {
    const Value& std_common = progress::Common(plat_, "std");
    if (plat::Flag(plat::Member(std_common, "gamewin")) || plat::Flag(plat::Member(std_common, "gamestart")))
      g["currentprogress"] = "ext";
    progress::Common(plat_, "ext")["chapter"] = "level4";
  }
  g["ho_count"] = 0;
  g["global_task_first"] = 0;
  g["clues"] = Value::array();
  g["clues_found"] = Value::array();
}

void common_impl::UpdateGameMode(int /*mode*/) {}

void common_impl::GotoRoom(std::string_view /*room_object*/, int /*need_fade*/, bool /*dontsave*/) {
  if (is_in_map == 1) plat_.modules().Call("int_map_impl", "CloseLd");
}

void common_impl::GotoSubRoom(std::string_view /*zz_object*/, plat::Point /*pos_beg*/, plat::Point /*pos_end*/) {}

}  // namespace game
