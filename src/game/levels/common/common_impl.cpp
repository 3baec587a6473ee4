/*
 * Sets up the game core, keeps the profile's default records, and starts the secret-room chapter.
 * The constructor binds names to handlers so that modules and scene data can call them; Init must
 * follow, since it resets the shell's game hub, registers the cursors and hands the core to
 * CmnHub. ProfileInit and ProgressReset write default values into the global profile record, which
 * SecretLevelLoad, ShowCursor and IsFlowersTaken later read. The CmnHub methods at the end forward
 * calls to the shell or to the core stored by Init.
 */
#include "game/levels/common/common_impl.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "game/levels/common/chapter_file.h"
#include "game/module_base.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "platform/cursors.h"
#include "platform/platform.h"

namespace game {

namespace {

using plat::Value;

// Where a new game of a progress type starts: the type's first chapter.
std::string FirstChapter(plat::Platform& p, std::string_view type) {
  const std::vector<std::string> chapters = chapter::ChaptersOfType(p, type);
  // With no chapter of the type, the gap is traced and an empty name comes back. ProgressReset
  // stores that result as the chapter without checking it.
  if (chapters.empty()) {
    p.trace().Seam("no chapter for the progress type " + std::string(type) + " in the chapter index");
    return "";
  }
  return chapters.front();
}

// Both views point at string literals, so the table can be constexpr and owns nothing. Init passes
// the fields to CursorLoad one entry at a time, from the top.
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

// Puts the same starting value under both progress types: Diary(0) gives std 0 and ext 0, and an
// array argument gives each type its own copy.
Value Diary(const Value& each) { return Value{{"std", each}, {"ext", each}}; }
Value TutorsShown() { return Value{{"bonus", 0}, {"ach", 0}, {"coll", 0}}; }
Value Secretroom() { return Value{{"prize_unlocked", Value::array({0, 0, 0})}}; }

}  // namespace

// Only binds names. No hub or profile is touched until Init, so the handlers that need them depend
// on Init having run.
common_impl::common_impl(plat::Platform& p) : Module(p) {
  RegisterStartupOps();
  RegisterItemOps();
  RegisterGateOps();
  RegisterMediaOps();
  RegisterCaptionOps();
  RegisterCustomOps();
  RegisterTouchOps();
  RegisterHoOps();
  RegisterMgOps();
  RegisterHintOps();
  RegisterHintFxOps();
  RegisterScrollOps();
  RegisterTutorOps();
  RegisterAchievOps();
  RegisterTimeOps();
}

void common_impl::RegisterStartupOps() {
  using plat::At;
  Bind("SetEventDone", &common_impl::SetEventDone);
  Bind("AddAvailibleMusic", &common_impl::AddAvailibleMusic);
  // A room's take lights a compound item's star in the bar, outside the room's data.
  Bind("StarLightOn", [this](const std::string& star) {
    // A star that is not in the scene is passed over, so the caller need not know whether the bar
    // has one.
    if (plat_.scene().Exists(star)) plat_.scene().Set(star, plat::Prop::Alpha, 1);
  });
  Bind("SetEventStart", &common_impl::SetEventStart);
  Bind("IsEventDone", &common_impl::IsEventDone);
  Bind("IsEventStart", &common_impl::IsEventStart);
  Bind("CheaterKeyPress", &common_impl::CheaterKeyPress);
  Bind("SecretLevelLoad", &common_impl::SecretLevelLoad);
  Bind("SetCurrentProgress", &common_impl::SetCurrentProgress);
  Bind("CreateMenuProgress", &common_impl::CreateMenuProgress);
  // Scene data names a cursor; a number is the one registered in that place.
  Bind("ShowCursor", [this](const Value& cur) {
    if (cur.is_number()) {
      const double n = plat::Num(cur);
      // The range is tested on the double, because converting a value that does not fit an int is
      // undefined. NaN fails both comparisons and is rejected too. A fraction is cut: 2.9 asks for
      // cursor 2. A number with no registered cursor leaves the current one alone.
      const bool in_range = n >= 0 && n <= std::numeric_limits<int>::max();
      if (const plat::CursorInfo* info = in_range ? plat_.cursors().Get(static_cast<int>(n)) : nullptr)
        ShowCursor(info->name);
    } else {
      ShowCursor(plat::Str(cur));
    }
  });
  Bind("IsFlowersTaken", [this](double num) {
    // Same guard before the cast as for cursors, but places start at 1: 0.5 is refused and 1.9
    // becomes 1.
    return num >= 1 && num <= std::numeric_limits<int>::max() && IsFlowersTaken(static_cast<int>(num));
  });
  Bind("IsSubscribersIncluded", [] { return IsSubscribersIncluded(); });
  Bind("PanelNotification_Click", [this](const Value& type) {
    // A string passes unchanged, null becomes an empty text, and anything else is written out as
    // its JSON text, so the number 5 arrives as "5".
    PanelNotification_Click(type.is_string() ? type.get<std::string>() : type.is_null() ? "" : type.dump());
  });
  // The shell calls these around its own steps; the core adds nothing there.
  for (const char* hook : {"ButtonGuide_Click", "GotoMainMenu", "FullHideWait", "FullBack", "Application_Unpaused",
                           "Application_Closing", "SaveInterfaceTimers"})
    Bind(hook, [] {});
}

Value common_impl::Achievements() {
  Value a = Value::object();
  // Each achievement starts as two zeros followed by its threshold from kAchievements, so a new
  // table row reaches fresh profiles without a change here.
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
  // Everything below writes into the shell's hubs or goes with them, so without the shell nothing
  // is set up at all.
  if (!shell) return;
  plat_.LoadModule("assets/levels/common/mod_port");  // the touch hub `port`, fresh at every start
  CmnHub& cmn = shell->cmn();
  cmn.gamemode_types = {"casual", "advanced", "hardcore", "custom"};
  // The hub is replaced by a default one, so room lists, progress names or relations put there
  // before this call are lost; they have to be filled in afterwards.
  shell->game() = GameHub{};
  is_in_map = 0;
  for (const CursorEntry& c : kCursors) shell->CursorLoad(c.name, c.path, c.system_cursor);
  // Pairs the keys "1" to "4" with "level1" to "level4".
  for (int n = 1; n <= 4; ++n) shell->SetCheaterKeyF(std::to_string(n), "level" + std::to_string(n));

  // Defaults in hand until a profile load replaces them.
  Value& g = plat_.profile_global();
  // The defaults are written by key, so a profile value that is not an object is first replaced by
  // an empty one.
  if (!g.is_object()) g = Value::object();
  WriteCommonDefaults(g);
  rec::Set(g, rec::start_room, Value::array());
  achiev = Value::object();

  animtime = 0.3;
  show_hint = ShowHint{};
  // While core is null, the CmnHub aliases that need it do nothing or answer false or null; from
  // here on they reach this object. The hub does not own it.
  cmn.core = this;
  InstallDialogHooks();  // also the options' slider length
  if (plat_.device().IsMobile()) AdjustDialogsForTouch();
  is_in_map = 0;
}

void common_impl::AdjustDialogsForTouch() {
  plat::Scene& s = plat_.scene();
  // A phone has no window modes and no pointer of its own.
  for (const char* row : {"dialog_options_fullscreen", "dialog_options_widescreen", "dialog_options_cursor"}) {
    s.SetVisible(row, false);
    s.SetActive(row, false);
  }
  // Room for the on-screen keyboard.
  s.Set("spr_dialog_addprofile", plat::Prop::Y, plat_.device().platform == "ios" ? -200 : -120);
}

// Shared by Init and ProfileInit. It overwrites its keys without looking at what they hold, so
// calling it after a profile load would wipe the loaded values. The bonus slots, the custom mode
// and start_room are not covered; callers add those they need.
void common_impl::WriteCommonDefaults(Value& g) {
  for (auto key : {rec::noskipgames, rec::nohintho, rec::collect_found, rec::playedhops, rec::playedgames,
                   rec::replay_time})
    rec::Set(g, key, Value::object());
  for (auto key : {rec::collectable, rec::clues, rec::clues_found}) rec::Set(g, key, Value::array());
  rec::Set(g, rec::new_hint, false);
  rec::Set(g, rec::current_dialog, "");
  rec::Set(g, rec::map_diary_notes, Diary(Value::array()));
  rec::Set(g, rec::map_diary_notes_read, Diary(0));
  rec::Set(g, rec::gamewin_dialog, false);
  rec::Set(g, rec::gamewin_dialog_ext, false);
  rec::Set(g, rec::secretroom_enter, "menu");
  rec::Set(g, rec::secretroom, Secretroom());
  rec::Set(g, rec::lvl1_tutor_skip, false);
  rec::Set(g, rec::bonus_tutors_shown, TutorsShown());
  rec::Set(g, rec::achiev, Achievements());
  rec::Set(g, rec::global_task_first, 0);
}

void common_impl::ProfileInit() {
  Value& g = plat_.profile_global();
  WriteCommonDefaults(g);
  rec::Set(g, rec::custom_gamemode, CustomDefaults());
  Value& bonus = rec::Slot(g, rec::bonus);
  bonus = Value::array();
  // One slot per flower, all untaken. IsFlowersTaken counts from 1, so flower 1 is index 0 and
  // flower 150 is index 149.
  for (int i = 0; i < 150; ++i) bonus.push_back(0);
  for (auto key : {rec::bonus_count, rec::bonus_count_total, rec::bonus_count_counter, rec::bonus_count_current,
                   rec::show_bonus})
    rec::Set(g, key, 0);
  achiev = Value::object();
}

void common_impl::ProgressReset(std::string_view type, const plat::Value* /*kept*/) {
  // The keys outside the two type branches are reset whatever the type is. A type other than "std"
  // or "ext" therefore changes neither currentprogress nor any chapter.
  is_in_map = 0;
  Value& g = plat_.profile_global();
  // These keys belong to the whole profile, so every type's reset clears them.
  rec::Set(g, rec::map_diary_pages, Diary(0));
  rec::Set(g, rec::map_diary_current_page, Diary(0));
  rec::Set(g, rec::map_diary_notes, Diary(Value::array()));
  rec::Set(g, rec::map_diary_notes_read, Diary(0));
  rec::Set(g, rec::current_dialog, "");
  rec::Set(g, rec::lvl1_tutor_skip, false);
  rec::Set(g, rec::bonus_tutors_shown, TutorsShown());
  rec::Set(g, rec::start_room, Value::array());
  rec::Set(g, rec::custom_gamemode, CustomDefaults());
  if (type == "std") {
    rec::Set(g, rec::currentprogress, "std");
    rec::Set(progress::Common(plat_, "std"), rec::chapter, FirstChapter(plat_, "std"));
    rec::Set(g, rec::new_hint, false);
  } else if (type == "ext") {
    // The profile switches to "ext" only if the std record has gamewin or gamestart set. Otherwise
    // the current type stays as it was, while ext's chapter still goes back to its first.
    const Value& std_common = progress::Common(plat_, "std");
    if (rec::Get(std_common, rec::gamewin) || rec::Get(std_common, rec::gamestart))
      rec::Set(g, rec::currentprogress, "ext");
    rec::Set(progress::Common(plat_, "ext"), rec::chapter, FirstChapter(plat_, "ext"));
  }
  rec::Set(g, rec::ho_count, 0);
  rec::Set(g, rec::global_task_first, 0);
  rec::Set(g, rec::clues, Value::array());
  rec::Set(g, rec::clues_found, Value::array());
}

void common_impl::UpdateGameMode(int /*mode*/) {}

void common_impl::GotoRoom(std::string_view /*room_object*/, int /*need_fade*/, bool /*dontsave*/) {
  // This is the core's share of a room change: it closes the open map and lets the tutorial leave
  // the old room. The target room and the other arguments are not used.
  if (is_in_map == 1) plat_.modules().Call("int_map_impl", "CloseLd");
  TutorialLeaveRoom();
}

void common_impl::GotoSubRoom(std::string_view /*zz_object*/, plat::Point /*pos_beg*/, plat::Point /*pos_end*/) {}

void common_impl::PanelNotification_Click(std::string_view notification_type) {
  if (auto* shell = plat_.modules().Get<common>("common"))
    shell->LogTrace("Notification Panel Clicked. Notification type: " + std::string(notification_type));
}

// --- the secret-room chapter, progress types, menu records ------------------------------

void common_impl::SecretLevelLoad(std::string_view level_in, std::string_view prg_type_in,
                                  std::string_view start_room_in) {
  // The stages depend on their order: the room modules are loaded and initialised, the profile is
  // read, each room's Load runs with that profile in hand, and only then is a room entered.
  auto* shell = plat_.modules().Get<common>("common");
  if (!shell) return;
  plat::Modules& m = plat_.modules();
  const std::string level(level_in), prg_type(prg_type_in), start_room(start_room_in);
  m.CallIfDefined("int_loading_impl", "CheckLevel", Value::array({level}));

  GameHub& game = shell->game();
  // A copy, so the loop does not depend on the hub's list staying unchanged while modules load and
  // run their Init. The short_name view may also point into it.
  const std::vector<SecretRoomName> rooms = game.secret_room_names;
  std::vector<std::string> loaded;
  auto* switcher = m.Get<room>("room");
  for (const SecretRoomName& r : rooms) {
    // Chapter 0 means the shared "secretroom" folder. For chapter 3 and a room "abc" with no
    // separate object name, the path is assets/levels/level3/abc/mod_abc.
    const std::string folder = r.chapter == 0 ? "secretroom" : "level" + std::to_string(r.chapter);
    const std::string_view short_name = common::GetObjectName(r.room).value_or(r.room);
    const std::string path = "assets/levels/" + folder + "/" + r.room + "/mod_" + std::string(short_name);
    if (!m.IsRegistered(path)) {
      plat_.trace().Log("[common_impl] no module at " + path + ": " + r.room + " is left out");
      continue;
    }
    plat::Module* mod = plat_.LoadModule(path);
    if (!mod) continue;
    // Only rooms that really loaded get here. The list later decides which rooms receive Load and
    // whether the saved room can be entered.
    loaded.push_back(r.room);
    if (switcher)
      switcher->Define(r.room);
    else
      plat_.scene().Attach(r.room, room::kRoomHub);
    if (game.relations) (*game.relations)[r.room] = RelationRecord{};
    // Room modules are initialised through their class; any other module gets Init by name, and
    // only if it defines one. The Load loop below makes the same distinction.
    if (auto* rm = dynamic_cast<RoomModule*>(mod))
      rm->Init();
    else
      mod->CallIfDefined("Init");
  }

  const bool profile_loaded = plat_.profiles().Load();
  if (!profile_loaded) {
    plat_.trace().Log(std::string(common::kNoSaveLine));
  } else {
    Value& g = plat_.profile_global();
    // Nothing stored yet: the defaults, as the chapter load gives them.
    if (!g.is_object()) shell->ProfileInit();
    shell->UpdateGameMode(rec::Get(plat_, rec::gamemode, 0));
    // Must be read before the next line overwrites currentprogress, or the type the player came
    // from would be lost.
    progress_to_secretroom = progress::CurrentType(plat_);
    rec::Set(g, rec::currentprogress, prg_type);
    Value& cmn_record = progress::Common(plat_, prg_type);
    rec::Set(cmn_record, rec::chapter, level);
    if (auto* in = m.Get<interface>("interface")) {
      // The hint button takes over the time stored for this progress type, 0 if there is none, and
      // is then hidden and closed to input.
      in->ButtonHintReload(rec::Get(plat_, cmn_record, rec::hinttimer, 0.0));
      in->WidgetSetVisible(InterfaceWidget_BtnHint, false, false);
      in->WidgetSetInput(InterfaceWidget_BtnHint, false);
    }
    Value& table = progress::Table(plat_, prg_type);
    for (const std::string& name : game.secret_progress_names) {
      // A missing or malformed entry gets a fresh record and queues nothing. An event already
      // started or done keeps its record, and its subscribers are queued again for the newly
      // loaded rooms.
      auto it = table.find(name);
      if (it == table.end() || !it->is_object())
        table[name] = progress::NewRecord();
      else if (progress::IsDone(*it) || progress::IsStarted(*it))
        shell->AddSubscribersToQueue(name);
    }
  }
  // Outside the branch above, so the hub has the right type even when no profile could be loaded.
  shell->prg().current = prg_type;

  for (const std::string& name : loaded) {
    if (auto* rm = m.Get<RoomModule>(name))
      rm->Load();
    else
      m.CallIfDefined(name, "Load");
  }

  if (plat_.cursors().Number("CURSOR_DEFAULT") >= 0) plat_.cursors().SetCurrent("CURSOR_DEFAULT");
  // After a failed load the profile in hand is the start-up defaults: saving
  // them at each room switch would write them over the player's profile.
  if (auto* r = m.Get<room>("room")) r->SetAutosave(profile_loaded);
  // Looked up again from the profile, because cmn_record exists only where the load succeeded.
  const Value& saved_common =
      plat::Member(plat::Member(rec::Get(rec::Game(plat_), rec::progress), prg_type), "common");
  const std::string saved = rec::Get(saved_common, rec::currentroom);
  // A damaged or edited profile may name a room this chapter does not have.
  const bool known = std::find(loaded.begin(), loaded.end(), saved) != loaded.end();
  // A saved room whose module was left out is not in loaded, so start_room is used instead.
  // start_room itself is passed on unchecked.
  shell->GotoRoom(known ? saved : start_room, 0);
  shell->CheaterReset();
}

void common_impl::SetCurrentProgress(std::string_view prg_type) {
  if (Hubs* h = HubsOf(plat_)) h->prg.current = std::string(prg_type);
}

void common_impl::CreateMenuProgress(std::string_view prg) {
  Hubs* h = HubsOf(plat_);
  if (!h || h->game.progress_names.empty()) return;
  Value& table = progress::Table(plat_, prg);
  for (const std::string& name : h->game.progress_names) {
    // Existing records are kept, so a repeated call only fills gaps, such as a name added to the
    // list since the profile was written.
    auto it = table.find(name);
    if (it == table.end() || !it->is_object()) table[name] = progress::NewRecord();
  }
}

// --- cursor and flowers -------------------------------------------------------------------

void common_impl::ShowCursor(std::string_view cur) {
  auto* shell = plat_.modules().Get<common>("common");
  const int mode = shell ? shell->GetGameMode() : 0;
  const Value& custom = rec::Get(rec::Game(plat_), rec::custom_gamemode);
  const bool icons = plat::Num(plat::Member(custom, "icon"), 1) != 0;
  // Mode 2 shows the default cursor whatever is asked for. Mode 3 does so only when the custom
  // "icon" setting is 0; a missing setting counts as 1. Without the shell the mode is 0 and the
  // requested cursor is used.
  const bool plain = mode == 2 || (mode == 3 && !icons);
  plat_.cursors().SetCurrent(plain ? std::string_view("CURSOR_DEFAULT") : cur);
}

bool common_impl::IsFlowersTaken(int num) const {
  // Must precede the subtraction below: for 0, num - 1 is -1, which as a size_t becomes a huge
  // index.
  if (num < 1) return false;
  const Value& slot = plat::At(rec::Get(rec::Game(plat_), rec::bonus), static_cast<std::size_t>(num - 1));
  // Only the number 1 counts as taken; a slot that is not a number reads as not taken.
  return slot.is_number() && plat::Num(slot) == 1;
}

// --- hub aliases --------------------------------------------------------------------------

void CmnHub::DialogWindowShow(std::string_view dlgname, std::optional<std::string> trgparam, bool showfromcursor) {
  shell_->DialogWindowShow(dlgname, std::move(trgparam), showfromcursor);
}

bool CmnHub::IsSubscribersIncluded() const { return core && common_impl::IsSubscribersIncluded(); }

void CmnHub::ShowCursor(std::string_view cur) {
  if (core) core->ShowCursor(cur);
}

bool CmnHub::IsFlowersTaken(int num) const { return core && core->IsFlowersTaken(num); }

// Points at the core's own object, not a copy, so writes through it take effect at once. Init and
// ProfileInit empty that object in place, and the pointer must not outlive the core.
plat::Value* CmnHub::achiev() const { return core ? &core->achiev : nullptr; }

}  // namespace game
