#include "detour/detour.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string_view>

#include "app/frontend.h"
#include "app/view.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/character_dialog.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/not_built.h"
#include "game/register.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "platform/flights.h"
#include "platform/platform.h"

namespace detour {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// splitmix64: the same numbers on every platform and library.
struct Random {
  std::uint64_t state;
  std::uint64_t Next() {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(Next() % n); }
};

std::uint64_t Mix(std::uint64_t seed, std::string_view tag, std::uint64_t n = 0) {
  std::uint64_t h = 1469598103934665603ULL ^ seed;
  for (char c : tag) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  return Random{h ^ (n * 0x9e3779b97f4a7c15ULL)}.Next();
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

struct Line {
  int number;
  std::string command;
};

// The commands of a script as the front end reads them: blank lines and
// comments skipped.
std::vector<Line> ReadScript(const fs::path& file) {
  std::vector<Line> lines;
  std::ifstream in(file);
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    const std::string_view command = Trim(text);
    if (command.empty() || command.front() == '#') continue;
    lines.push_back({number, std::string(command)});
  }
  return lines;
}

std::vector<std::string> Words(std::string_view s) {
  std::vector<std::string> words;
  std::istringstream in{std::string(s)};
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A game as `hoa` starts it, with its output kept.
struct Game {
  std::ostringstream out;
  std::unique_ptr<app::Run> run;

  static std::unique_ptr<Game> Start(const std::vector<std::string>& args, std::string& error) {
    auto game = std::make_unique<Game>();
    int code = 0;
    game->run = app::Run::Start(args, game::RegisterAll, game->out, &code);
    if (!game->run) {
      error = "the game did not start (exit " + std::to_string(code) + "): " + game->out.str();
      return nullptr;
    }
    if (const auto seams = game->run->session().TakeSeams(); !seams.empty()) {
      error = "at its start: " + seams.front();
      return nullptr;
    }
    return game;
  }
  plat::Platform& p() { return run->platform(); }
  // One command as a script line; `error` empty unless it failed.
  app::Session::Result Do(std::string_view command, std::string& error) {
    error.clear();
    return run->Command(command, /*script=*/true, error);
  }
};

// What `look` offers, and every text shown.
struct Screen {
  std::vector<std::string> clickable;  // controls and the room's things
  std::vector<std::string> places;
  std::vector<std::string> items;  // the bar's items
  std::vector<std::string> shown;
  std::string room;    // the room on screen
  bool back_button = false;  // the device has one (the game hears it on android)
};

// The texts in double quotes of a view line (labels, item texts).
void Quoted(std::string_view value, std::vector<std::string>& into) {
  for (std::size_t at = value.find('"'); at != std::string_view::npos;) {
    const std::size_t end = value.find('"', at + 1);
    if (end == std::string_view::npos) break;
    into.emplace_back(value.substr(at + 1, end - at - 1));
    at = value.find('"', end + 1);
  }
}

Screen Read(Game& g) {
  Screen s;
  for (const app::ViewLine& line : app::Capture(g.p()).lines) {
    if (line.key.starts_with("text ")) {
      std::string_view v = line.value;
      if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
      s.shown.emplace_back(v);
    } else {
      // A minigame's state lines name its pieces for the commands, as
      // `look` does: only their quoted words are shown texts.
      Quoted(line.value, s.shown);
    }
    if (line.key == "inventory") {
      static const std::regex item("(?:^|, )(inv_[A-Za-z0-9_]+)");
      for (std::sregex_iterator it(line.value.begin(), line.value.end(), item), end; it != end; ++it)
        s.items.push_back((*it)[1]);
    }
  }
  s.room = app::CurrentRoom(g.p());
  s.back_button = g.p().device().platform == "android";
  g.out.str("");
  std::string error;
  g.Do("look", error);
  std::istringstream in(g.out.str());
  g.out.str("");
  std::string group;
  bool reach = false;  // the groups come after the view
  for (std::string text; std::getline(in, text);) {
    if (text == "controls:" || text == "controls: none") reach = true;
    if (!reach) continue;
    if (!text.starts_with("  ")) {
      group = text.substr(0, text.find(':'));
      continue;
    }
    std::string_view entry = std::string_view(text).substr(2);
    if (entry.ends_with(" (draggable)")) entry.remove_suffix(std::string_view(" (draggable)").size());
    const std::size_t space = entry.find(' ');
    const std::string name(entry.substr(0, space));
    if (space != std::string_view::npos) {
      std::string_view label = Trim(entry.substr(space));
      if (label.size() >= 2 && label.front() == '"' && label.back() == '"') label = label.substr(1, label.size() - 2);
      s.shown.emplace_back(label);
    }
    if (group == "controls" || group == "in the room") s.clickable.push_back(name);
    if (group == "places") s.places.push_back(name);
  }
  return s;
}

// The ways out of the room in the middle of things, as players leave it:
// the options' Credits and back (from the menu button, or the phone's back
// button), and travel by the map. An action is one command or several,
// joined by "; ".
constexpr std::string_view kThen = "; ";
constexpr std::string_view kMenuButton = "obj_int_button_menu";
constexpr std::string_view kCredits = "dialog_options_button_credits";
constexpr std::string_view kCreditsSkip = "obj_int_credits_skip";
constexpr std::string_view kMapButton = "obj_int_button_map";
constexpr std::string_view kMapRoom = "spr_int_map_";

std::string CreditsRoundTrip(std::string_view open) {
  std::string a;
  if (!open.empty()) a = std::string(open) + std::string(kThen) + "wait 1" + std::string(kThen);
  return a + "click " + std::string(kCredits) + std::string(kThen) + "wait 2" + std::string(kThen) + "click " +
         std::string(kCreditsSkip);
}

// Every action a player can take in one step: a click on each thing listed,
// each bar item opened and dragged onto each place and onto the room, and
// the ways out (`ways_out_only`: these alone): the back button, the menu
// button, the options' Credits round trip and travel by the map.
std::vector<std::string> Actions(const Screen& s, bool ways_out_only = false) {
  std::vector<std::string> all;
  std::set<std::string> seen;
  auto add = [&](std::string a) {
    if (seen.insert(a).second) all.push_back(std::move(a));
  };
  if (!ways_out_only) {
    for (const auto& name : s.clickable) add("click " + name);
    for (const auto& item : s.items) {
      add("click " + item);
      for (const auto& place : s.places) add("drag " + item + " " + place);
      add("drag " + item + " 512 300");
    }
  }
  for (auto& a : WaysOut(s.clickable, s.back_button)) add(std::move(a));
  return all;
}

// The options of a sitting's next start: its platform as it is, the chapter
// and the profile from the save.
std::vector<std::string> ReloadOptions(const std::vector<std::string>& options) {
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (options[i] == "--start") {
      ++i;
      if (i + 1 < options.size() && !options[i + 1].starts_with("--")) ++i;
    } else if (options[i] == "--profile") {
      ++i;
    } else {
      kept.push_back(options[i]);
    }
  }
  return kept;
}

// Where two saved records differ, the first few places; "" when they are the same.
void Differences(const plat::Value& a, const plat::Value& b, const std::string& path, std::vector<std::string>& out) {
  if (a == b || out.size() >= 4) return;
  if (a.is_object() && b.is_object()) {
    std::set<std::string> keys;
    for (auto it = a.begin(); it != a.end(); ++it) keys.insert(it.key());
    for (auto it = b.begin(); it != b.end(); ++it) keys.insert(it.key());
    for (const auto& k : keys) {
      const std::string at = path.empty() ? k : path + "." + k;
      if (!a.contains(k))
        out.push_back(at + ": absent before the reload, " + b[k].dump() + " after");
      else if (!b.contains(k))
        out.push_back(at + ": " + a[k].dump() + " before the reload, absent after");
      else
        Differences(a[k], b[k], at, out);
      if (out.size() >= 4) return;
    }
    return;
  }
  std::string before = a.dump(), after = b.dump();
  if (before.size() > 200) before = before.substr(0, 200) + "...";
  if (after.size() > 200) after = after.substr(0, 200) + "...";
  out.push_back((path.empty() ? std::string("the record") : path) + ": " + before + " before the reload, " + after +
                " after");
}

std::string Difference(const plat::Value& a, const plat::Value& b) {
  std::vector<std::string> all;
  Differences(a, b, "", all);
  std::string text;
  for (const auto& d : all) text += (text.empty() ? "" : "; ") + d;
  return text;
}

// What the reload may change on its own, each a rule of the game:
// - `start_room` counts the entries of a timed scene (one entry more spoils
//   its timed achievement): the reload enters the room on screen once more,
//   as a player's return would, one entry more or a first one.
// - The record of the scene the reload enters may be started by that entry
//   (start 1 and its empty lists) where the live game's entry is still held
//   (a panel opened over the way in).
// - The bell chest keeps its stage and drops the clicks into it at a load,
//   so the stage rings again from its start.
// - A clue crossed live by a take of the bonus chapter's picture is written
//   into `clues_found` by the clue part a load replays: the reload may add
//   clues to the end of the list, never drop or reorder one.
// Nothing else may differ.
plat::Value Allowed(const plat::Value& before, plat::Value after, const std::string& room) {
  if (!before.is_object() || !after.is_object()) return after;
  if (after.contains("start_room") && after["start_room"].is_array()) {
    const plat::Value was = before.contains("start_room") && before["start_room"].is_array() ? before["start_room"]
                                                                                             : plat::Value::array();
    plat::Value kept = plat::Value::array();
    for (const plat::Value& entry : after["start_room"]) {
      const bool pair = entry.is_array() && entry.size() == 2 && entry[1].is_number();
      const plat::Value* old = nullptr;
      for (const plat::Value& o : was)
        if (pair && o.is_array() && o.size() == 2 && o[0] == entry[0]) old = &o;
      if (pair && entry[0] == room && !old && entry[1] == 1) continue;
      if (pair && old && (*old)[1].is_number() && entry[1].get<double>() == (*old)[1].get<double>() + 1) {
        kept.push_back(*old);
        continue;
      }
      kept.push_back(entry);
    }
    if (kept.empty() && !before.contains("start_room"))
      after.erase("start_room");
    else
      after["start_room"] = kept;
  }
  if (after.contains("clues_found") && before.contains("clues_found") && after["clues_found"].is_array() &&
      before["clues_found"].is_array()) {
    const plat::Value& was = before["clues_found"];
    const plat::Value& now = after["clues_found"];
    bool grown = now.size() >= was.size();
    for (std::size_t i = 0; grown && i < was.size(); ++i) grown = now[i] == was[i];
    if (grown) after["clues_found"] = was;
  }
  const std::size_t cut = room.find('_');
  const std::string scene = cut == std::string::npos ? "" : "win" + room.substr(cut);
  if (!after.contains("progress") || !after["progress"].is_object() || !before.contains("progress")) return after;
  for (auto type = after["progress"].begin(); type != after["progress"].end(); ++type) {
    const plat::Value* old_type = before["progress"].contains(type.key()) ? &before["progress"][type.key()] : nullptr;
    if (!old_type || !type->is_object()) continue;
    if ((room.starts_with("ho_") || room.starts_with("mg_")) && type->contains(scene)) {
      plat::Value& now = (*type)[scene];
      const plat::Value* old = old_type->contains(scene) ? &(*old_type)[scene] : nullptr;
      const bool started_now = now.is_object() && now.contains("start") && now["start"] == 1;
      const bool started_before = old && old->is_object() && old->contains("start") && (*old)["start"] == 1;
      if (started_now && !started_before && old) now = *old;
    }
    if (type->contains("win_chest") && old_type->contains("win_chest")) {
      plat::Value& now = (*type)["win_chest"];
      const plat::Value& old = (*old_type)["win_chest"];
      if (now.is_object() && old.is_object() && now.contains("state") && old.contains("state") &&
          now["state"].is_array() && old["state"].is_array() && now["state"].size() == 2 &&
          old["state"].size() == 2 && now["state"][0] == old["state"][0] && now["state"][1] == 0)
        now["state"] = old["state"];
    }
  }
  return after;
}

// Game seconds the live game gets to catch up with a reload (the longest
// conversation or cut-scene of a step).
constexpr double kCatchUp = 60;

struct Step {
  std::string finding;
  bool refused = false;
  bool ended = false;  // the game quit, or it left what this build holds
  std::string taken;   // the commands run, the map's room drawn
};

// The map's rooms a click travels to: each but the one on screen.
std::vector<std::string> MapRooms(const Screen& s) {
  std::vector<std::string> rooms;
  for (const auto& name : s.clickable) {
    if (!name.starts_with(kMapRoom)) continue;
    const std::string room = name.substr(kMapRoom.size());
    if (room != s.room && (room.starts_with("rm_") || room.starts_with("ho_") || room.starts_with("mg_")))
      rooms.push_back(name);
  }
  return rooms;
}

std::vector<std::string> Commands(std::string_view action) {
  std::vector<std::string> commands;
  for (std::size_t at = 0; at <= action.size();) {
    const std::size_t end = std::min(action.find(kThen, at), action.size());
    commands.emplace_back(action.substr(at, end - at));
    at = end + kThen.size();
  }
  return commands;
}

struct Child {
  const Route& route;
  const Sitting& sitting;
  const fs::path& profiles;
  const fs::path& documents;
  double settle;
  std::uint64_t seed;
  Figures fig;
  int copies = 0;
  bool from_options = false;  // the credits were opened from the options

  // Saves, starts the game again on a copy of the folders as the next
  // sitting would (the chapter in play, or the menu) and saves at once: the
  // two records must be the same.
  std::string SaveAndReload(Game& g) {
    plat::ProfileStore& store = g.p().profiles();
    const std::string current = store.Current();
    if (current.empty() || current.front() == '\x01') return "";  // no profile yet: nothing to save
    auto t = Clock::now();
    std::string error;
    if (g.Do("save", error) == app::Session::Result::Failed) {
      // The store takes no save before the start has loaded or chosen a
      // profile (a damaged list waits for the player's choice): a refusal by
      // its rule, not a fault.
      if (!store.SaveAllowed()) return "";
      return "save: " + error;
    }
    const std::optional<plat::Value> before = store.Stored();
    fig.save += Since(t);
    if (!before) return "the profile just saved cannot be read back";

    t = Clock::now();
    const fs::path base = fs::temp_directory_path() /
                          ("hoa_detour_" + std::to_string(::getpid()) + "_" + std::to_string(copies++));
    fs::remove_all(base);
    fs::create_directories(base);
    fs::copy(profiles, base / "profiles", fs::copy_options::recursive);
    if (fs::exists(documents)) fs::copy(documents, base / "documents", fs::copy_options::recursive);
    std::vector<std::string> args = {"--assets", (fs::path(HOA_SOURCE_DIR) / "assets").string(), "--profiles",
                                     (base / "profiles").string(), "--documents", (base / "documents").string(),
                                     "--profile", current};
    for (const auto& o : ReloadOptions(sitting.options)) args.push_back(o);
    const std::string chapter = game::rec::Get(game::progress::CurrentCommon(g.p()), game::rec::chapter);
    if (!chapter.empty() && chapter != "menu" && g.p().modules().IsLoaded(chapter)) {
      args.push_back("--start");
      args.push_back(chapter);
    }
    std::string finding;
    std::unique_ptr<Game> again = Game::Start(args, error);
    if (!again) {
      finding = "the reload: " + error;
    } else if (again->Do("save", error) == app::Session::Result::Failed) {
      finding = "the reload: save: " + error;
    } else if (const auto after = again->p().profiles().Stored(); !after) {
      finding = "the reload: the profile saved again cannot be read back";
    } else if (std::string d = ReloadDifference(*before, *after, app::CurrentRoom(again->p())); !d.empty()) {
      // A load runs the parts of the steps done again, so it may be ahead of
      // a live scene that gives them at its end (a conversation's goal, a
      // diary page): the live game must get there once its scenes have played.
      const auto tc = Clock::now();
      const double from = g.p().Now();
      // The live game goes on as a player lets it: the game mode's choice
      // cancelled and the options resumed, the credits skipped when the
      // options opened them (they play longer than the catch-up; the
      // story's closing credits go on to the menu, past what a reload
      // restores), the map and the achievements left, a talk clicked on (it
      // waits for the continue).
      std::optional<plat::Value> later;
      bool going = true;
      std::string fault;  // a seam or failure met meanwhile is a finding of its own
      for (int s = 0; s < static_cast<int>(kCatchUp) && going; ++s) {
        if (g.Do("wait 1", error) == app::Session::Result::Failed) fault = error;
        going = fault.empty() && !g.run->GameQuit();
        for (const char* on : {"dialog_gamemode_button_right", "dialog_options_button_right", "obj_int_credits_skip",
                               "obj_int_map_impl_close", "obj_achievements_exit", "spr_character_dialog_continue"})
          if (going && (on != kCreditsSkip || from_options) && g.Do(std::string("click ") + on, error) == app::Session::Result::Failed &&
              (error.starts_with(plat::Trace::kSeamPrefix) || error.starts_with("the game failed")))
            fault = error;
        going = going && fault.empty() && !g.run->GameQuit();
      }
      if (going && g.Do("save", error) != app::Session::Result::Failed) later = store.Stored();
      fig.frames += Since(tc);
      fig.game += g.p().Now() - from;
      if (!fault.empty())
        finding = "while the live game caught up with the reload: " + fault;
      else if (!later || !ReloadDifference(*later, *after, app::CurrentRoom(again->p())).empty())
        finding = "the profile does not reload to the same state: " + d + "; nor once " +
                  std::to_string(static_cast<int>(kCatchUp)) + " s more have played: " +
                  (later ? ReloadDifference(*later, *after, app::CurrentRoom(again->p())) : std::string("no save then"));
    }
    if (again) fig.game += again->p().Now();
    // The child ends with _exit: the reloaded game is left as it is.
    (void)again.release();
    fs::remove_all(base);
    fig.reload += Since(t);
    return finding;
  }

  Step Take(Game& g, const std::string& action) {
    Step step;
    std::string error;
    const double game_start = g.p().Now();
    auto t = Clock::now();
    // "" is the checkpoint itself: no action, the same settling and checks.
    app::Session::Result r = app::Session::Result::Ok;
    const std::vector<std::string> commands = action.empty() ? std::vector<std::string>{} : Commands(action);
    for (std::size_t i = 0; i < commands.size() && r == app::Session::Result::Ok; ++i) {
      std::string command = commands[i];
      if (command == kMapTravel) {
        const std::vector<std::string> rooms = MapRooms(Read(g));
        if (rooms.empty()) {
          step.refused = i == 0;
          break;  // the map offers no other room: what came before is the step
        }
        command = "click " + rooms[Random{Mix(seed, action, static_cast<std::uint64_t>(g.p().Now() * 1000))}.Below(
                                 rooms.size())];
      }
      r = g.Do(command, error);
      if (command == "click " + std::string(kCredits)) from_options = true;
      if (r == app::Session::Result::Failed &&
          !(error.starts_with(plat::Trace::kSeamPrefix) || error.starts_with("the game failed"))) {
        // Out of reach once tried (the front end's refusal): at the first
        // command the step is refused; later, the state reached so far is it.
        step.refused = i == 0;
        r = app::Session::Result::Ok;
        break;
      }
      step.taken += (step.taken.empty() ? "" : std::string(kThen)) + command;
    }
    fig.act += Since(t);
    if (r == app::Session::Result::Failed) {
      step.finding = error;
      return step;
    }
    if (step.refused) return step;
    if (r == app::Session::Result::Quit || g.run->GameQuit()) {
      step.ended = true;
      return step;
    }
    t = Clock::now();
    char wait[32];
    std::snprintf(wait, sizeof wait, "wait %g", settle);
    if (g.Do(wait, error) == app::Session::Result::Failed) {
      step.finding = std::string("within ") + (wait + 5) + " s after it: " + error;
      return step;
    }
    fig.frames += Since(t);
    fig.game += g.p().Now() - game_start;
    if (g.run->GameQuit()) {
      step.ended = true;
      return step;
    }
    // A gate shown ahead of its room switches into a room this build does
    // not have: the screen stays empty (an overlay such as the achievements
    // may still open over it) and a load goes back to the last room built.
    // That is the edge of the built game, with nothing to check.
    if (game::IsNotBuilt(game::rec::Get(game::progress::CurrentCommon(g.p()), game::rec::currentroom))) {
      step.ended = true;
      return step;
    }
    t = Clock::now();
    const Screen screen = Read(g);
    fig.view += Since(t);
    for (const auto& text : screen.shown)
      if (LooksLikeId(text)) {
        step.finding = "the view shows a string id: \"" + text + "\"";
        return step;
      }
    step.finding = SaveAndReload(g);
    return step;
  }
};

void Restore(const fs::path& snapshot, const fs::path& folder) {
  fs::remove_all(folder);
  if (fs::exists(snapshot)) fs::copy(snapshot, folder, fs::copy_options::recursive);
}

// Something runs that a player may leave in the middle of: a character's
// talk, a step's animation (the input lock is on, or a thing flies: a
// scene's find to its task panel stays clickable under no lock) or a
// full-screen video.
bool Busy(Game& g) {
  if (!g.p().flights().Active().empty()) return true;
  const plat::Scene& scene = g.p().scene();
  for (std::string_view b : game::CharacterDialog::kContinue)
    if (scene.Exists(b) && app::SeenVisible(scene, b)) return true;
  if (scene.Exists(game::interface_impl::kLock) && scene.InputOn(game::interface_impl::kLock)) return true;
  const game::common_impl* core = game::common_impl::Of(g.p());
  return core && core->video_inprogress;
}

std::vector<std::string> SittingArgs(const fs::path& source, const fs::path& profiles, const fs::path& documents,
                                     const Sitting& sitting) {
  std::vector<std::string> args = {"--assets", (source / "assets").string(), "--profiles", profiles.string(),
                                   "--documents", documents.string()};
  args.insert(args.end(), sitting.options.begin(), sitting.options.end());
  return args;
}

using Moment = std::pair<std::size_t, std::size_t>;  // a sitting and the commands of its script done

// How to get to a checkpoint in `hoa`.
std::string Replay(const Route& route, std::size_t sitting, const std::vector<Line>& lines, std::size_t done) {
  std::ostringstream out;
  out << "replay: on a fresh profile folder";
  if (!route.prepared.empty()) out << " (a copy of " << route.prepared.string() << ")";
  if (sitting > 0) {
    out << ", the sittings " << route.sittings.front().script.filename().string();
    if (sitting > 1) out << " to " << route.sittings[sitting - 1].script.filename().string();
    out << " in full";
  }
  const Sitting& s = route.sittings[sitting];
  out << ", then hoa";
  for (const auto& o : s.options) out << ' ' << o;
  if (done == 0)
    out << " with no command of " << s.script.string();
  else
    out << " with the lines 1-" << lines[done - 1].number << " of " << s.script.string() << " (its first " << done
        << " commands)";
  return out.str();
}

}  // namespace

std::vector<std::string> WaysOut(const std::vector<std::string>& offered, bool back_button) {
  auto offers = [&](std::string_view name) { return std::find(offered.begin(), offered.end(), name) != offered.end(); };
  std::vector<std::string> ways = {"back"};
  if (offers(kMenuButton)) ways.push_back("click " + std::string(kMenuButton));
  if (offers(kCredits)) ways.push_back(CreditsRoundTrip(""));
  if (offers(kMenuButton)) ways.push_back(CreditsRoundTrip("click " + std::string(kMenuButton)));
  if (back_button && !offers(kCredits)) ways.push_back(CreditsRoundTrip("back"));
  if (offers(kMapButton))
    ways.push_back("click " + std::string(kMapButton) + std::string(kThen) + "wait 1" + std::string(kThen) +
                   std::string(kMapTravel));
  return ways;
}

std::string ReloadDifference(const plat::Value& before, const plat::Value& after, const std::string& room) {
  return Difference(before, Allowed(before, after, room));
}

bool LooksLikeId(const std::string& shown) {
  if (shown.find("[no text:") != std::string::npos) return true;
  static const std::regex id(R"((^|[^A-Za-z0-9_])[a-z][a-z0-9]*_[a-z0-9_]*[a-z0-9]($|[^A-Za-z0-9_]))");
  return std::regex_search(shown, id);
}

Settings Settings::FromEnvironment() {
  Settings s;
  if (const char* deep = std::getenv("HOA_DETOUR_DEEP"); deep && std::string_view(deep) == "1") {
    s.deep = true;
    s.every = 10;
    s.second_steps = 8;
  }
  if (const char* seed = std::getenv("HOA_DETOUR_SEED"); seed && *seed) s.seed = std::strtoull(seed, nullptr, 10);
  if (const char* every = std::getenv("HOA_DETOUR_EVERY"); every && std::atoi(every) > 0) s.every = std::atoi(every);
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer build is some ten times slower: fewer checkpoints, all actions there.
  if (!s.deep) s.sample = 1;
#endif
  return s;
}

std::vector<Route> GameRoutes(const fs::path& source) {
  const fs::path plays = "tests/playthrough";
  std::vector<Route> routes;
  auto single = [&](std::string name, std::vector<std::string> options, bool prepared) {
    Route r;
    r.name = name;
    if (prepared) r.prepared = plays / "profiles" / name;
    r.sittings.push_back({plays / (name + ".hoa"), std::move(options)});
    r.last = 1;
    routes.push_back(std::move(r));
  };
  single("main_menu", {}, false);
  single("level1_study", {"--start", "level1"}, false);

  // A chapter's sittings, in parts that start where a part of the chapter
  // does: each part runs up to the first script named `until` or later.
  auto chapter = [&](const std::string& dir, std::vector<std::pair<std::string, std::string>> parts) {
    std::vector<Sitting> sittings;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(source / plays / dir))
      if (e.path().extension() == ".hoa") files.push_back(e.path().filename());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
      std::ifstream in(source / plays / dir / f);
      std::string first;
      std::getline(in, first);
      sittings.push_back({plays / dir / f, first.starts_with("#: ") ? Words(first.substr(3)) : Words("")});
    }
    std::size_t from = 0;
    for (const auto& [name, until] : parts) {
      Route r{name, {}, sittings, from, from};
      while (r.last < sittings.size() && (until.empty() || sittings[r.last].script.filename().string() < until))
        ++r.last;
      from = r.last;
      if (r.first < r.last) routes.push_back(std::move(r));
    }
  };
  chapter("level2", {{"level2_forest", "40"}, {"level2_hospital_ward", "50"}, {"level2_return_shore", "70"},
                     {"level2_extras", ""}});
  chapter("level3", {{"level3_house", "21"},
                     {"level3_housegarden", "23"},
                     {"level3_town", "30"},
                     {"level3_return", "32"},
                     {"level3_castle", "34"},
                     {"level3_end", ""}});
  chapter("level4", {{"level4_rift", "20"},
                     {"level4_cave_and_well", "30"},
                     {"level4_house_and_replays", "40"},
                     {"level4_grounds", "50"},
                     {"level4_corridor_kit_nest", "60"},
                     {"level4_wall_of_fame_door", "70"},
                     {"level4_service_room_kit_syringe", "80"},
                     {"level4_ward_bag_tv_patch", "90"},
                     {"level4_scales_code_address", "95"},
                     {"level4_nurses_house_jack_pumpkins", "97"},
                     {"level4_keyholder_door", "98a"},
                     {"level4_sophias_house_fireplace", "98b"},
                     {"level4_figurines_loops_chest", "98c"},
                     {"level4_owl_safe_chest_puzzle", "98d"},
                     {"level4_ship_dog_area", "98e"},
                     {"level4_clock_newspaper", "98f"},
                     {"level4_dog_return", "98g"},
                     {"level4_gifts_end", ""}});
  for (const char* name : {"level2_return", "level2_hospital", "level3_garden", "level4_entry", "level4_memories",
                           "mg_key_replay", "damaged_profile_list", "damaged_settings"})
    single(name, {}, true);
  return routes;
}

Result Check(const Route& route, const Settings& settings, const fs::path& source) {
  const auto wall = Clock::now();
  Result result;
  Figures& fig = result.figures;

  const fs::path base =
      fs::temp_directory_path() / ("hoa_detour_" + route.name + "_" + std::to_string(::getpid()));
  const fs::path profiles = base / "profiles", documents = base / "documents";
  const fs::path snap_profiles = base / "snap_profiles", snap_documents = base / "snap_documents";
  fs::remove_all(base);
  fs::create_directories(base);

  // Where the checkpoints lie: every `every` commands of a sitting, its
  // start and end, and (found as the replay goes) the commands after which
  // something runs.
  std::vector<std::vector<Line>> scripts;
  for (const Sitting& s : route.sittings) scripts.push_back(ReadScript(source / s.script));
  std::vector<Moment> checkpoints;
  std::size_t moments = 0;
  for (std::size_t s = route.first; s < route.last; ++s) {
    for (std::size_t n = 0; n < scripts[s].size(); n += static_cast<std::size_t>(settings.every))
      checkpoints.emplace_back(s, n);
    checkpoints.emplace_back(s, scripts[s].size());
    moments += scripts[s].size() + 1;
  }
  // The quick pass: a few seeded checkpoints, and the first moment inside
  // something running from a seeded one on.
  std::optional<Moment> busy_from;
  if (!settings.deep) {
    Random pick{Mix(settings.seed, route.name)};
    std::vector<Moment> chosen;
    while (!checkpoints.empty() && static_cast<int>(chosen.size()) < settings.sample) {
      const std::size_t i = pick.Below(checkpoints.size());
      chosen.push_back(checkpoints[i]);
      checkpoints.erase(checkpoints.begin() + static_cast<std::ptrdiff_t>(i));
    }
    std::sort(chosen.begin(), chosen.end());
    checkpoints = std::move(chosen);
    std::size_t from = pick.Below(moments);
    for (std::size_t s = route.first; s < route.last && !busy_from; ++s) {
      if (from <= scripts[s].size()) busy_from = Moment{s, from};
      from -= std::min(from, scripts[s].size() + 1);
    }
  }
  bool busy_taken = false;
  // Past the last regular checkpoint the replay goes on while a moment
  // inside something running may still come.
  auto more = [&](std::size_t next, std::size_t s) {
    return next < checkpoints.size() || (s < route.last && (settings.deep || (busy_from && !busy_taken)));
  };
  if (!route.prepared.empty()) fs::copy(source / route.prepared, profiles, fs::copy_options::recursive);

  auto fail = [&](std::string what) { result.findings.push_back(std::move(what)); };
  std::size_t next = 0;  // the next checkpoint
  auto t = Clock::now();
  for (std::size_t s = 0; s < route.sittings.size() && more(next, s); ++s) {
    const Sitting& sitting = route.sittings[s];
    const std::vector<Line>& lines = scripts[s];
    t = Clock::now();
    std::string error;
    std::unique_ptr<Game> game = Game::Start(SittingArgs(source, profiles, documents, sitting), error);
    if (!game) {
      fail(sitting.script.string() + ": " + error);
      break;
    }
    bool ended = false;
    for (std::size_t done = 0; done <= lines.size() && !ended && more(next, s); ++done) {
      if (done > 0) {
        const app::Session::Result r = game->Do(lines[done - 1].command, error);
        if (r == app::Session::Result::Failed) {
          fail("the play-through itself fails: " + sitting.script.string() + ":" +
               std::to_string(lines[done - 1].number) + ": " + error);
          fig.replay += Since(t);
          fig.wall = Since(wall);
          fs::remove_all(base);
          return result;
        }
        ended = r == app::Session::Result::Quit || game->run->GameQuit();
        game->out.str("");
      }
      const bool regular = next < checkpoints.size() && checkpoints[next] == Moment{s, done};
      if (regular) ++next;
      bool busy = false;
      if (!ended && done > 0 && s >= route.first && s < route.last &&
          (settings.deep || (busy_from && !busy_taken && Moment{s, done} >= *busy_from)))
        busy = Busy(*game);
      busy_taken = busy_taken || busy;
      if ((!regular && !busy) || ended) continue;
      fig.replay += Since(t);
      ++fig.checkpoints;
      if (busy) ++fig.inside;
      const std::string replay = Replay(route, s, lines, done);

      auto tv = Clock::now();
      const Screen screen = Read(*game);
      fig.view += Since(tv);
      for (const auto& text : screen.shown)
        if (LooksLikeId(text)) fail(replay + ": the view shows a string id: \"" + text + "\"");
      // Inside something running, between the play-through's regular
      // checkpoints, the ways out are what a player leaving takes.
      const bool ways_out = !regular;
      std::vector<std::string> actions = Actions(screen, ways_out);
      actions.insert(actions.begin(), "");

      // The actions that take a second step (fewer of the few ways out).
      Random walk{Mix(settings.seed, route.name, s * 100000 + done)};
      std::set<std::size_t> twice;
      const int second_steps = ways_out ? std::min(settings.second_steps, 2) : settings.second_steps;
      for (int i = 0; i < second_steps && twice.size() + 1 < actions.size(); ++i)
        twice.insert(1 + walk.Below(actions.size() - 1));
      // A fault met after several actions of one checkpoint is told once, with
      // the actions that met it; one the checkpoint itself has is not repeated.
      std::vector<std::pair<std::string, std::vector<std::string>>> met;
      auto note = [&](const std::string& finding, const std::string& after) {
        for (auto& [f, afters] : met)
          if (f == finding) {
            if (!afters.empty() && !after.empty()) afters.push_back(after);
            return;
          }
        met.push_back({finding, after.empty() ? std::vector<std::string>{} : std::vector<std::string>{after}});
      };

      fs::remove_all(snap_profiles);
      fs::remove_all(snap_documents);
      if (fs::exists(profiles)) fs::copy(profiles, snap_profiles, fs::copy_options::recursive);
      if (fs::exists(documents)) fs::copy(documents, snap_documents, fs::copy_options::recursive);
      for (std::size_t a = 0; a < actions.size(); ++a) {
        const auto tf = Clock::now();
        int pipe_fds[2];
        if (::pipe(pipe_fds) != 0) {
          fail("pipe failed");
          break;
        }
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
          ::close(pipe_fds[0]);
          Child child{route, sitting, profiles, documents, settings.settle, settings.seed, {}, 0};
          std::ostringstream report;
          Step step = child.Take(*game, actions[a]);
          const std::string first = step.taken;
          std::string then;
          if (step.finding.empty() && !step.refused && !step.ended && twice.count(a)) {
            ++child.fig.second_steps;
            const std::vector<std::string> more = Actions(Read(*game));
            Random second{Mix(settings.seed, actions[a], s * 100000 + done)};
            step = child.Take(*game, more[second.Below(more.size())]);
            then = step.taken;
            step.refused = false;  // the first step counts
          }
          const Figures& f = child.fig;
          report << (step.refused ? 1 : 0) << ' ' << f.second_steps << ' ' << f.act << ' ' << f.frames << ' '
                 << f.view << ' ' << f.save << ' ' << f.reload << ' ' << f.game << '\n'
                 << first << '\n'
                 << then << '\n'
                 << step.finding;
          const std::string text = report.str();
          for (std::size_t at = 0; at < text.size();) {
            const ssize_t n = ::write(pipe_fds[1], text.data() + at, text.size() - at);
            if (n <= 0) break;
            at += static_cast<std::size_t>(n);
          }
          ::_exit(0);
        }
        ::close(pipe_fds[1]);
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
        ::close(pipe_fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (a > 0) ++fig.actions;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
          note(std::string("the game crashed (") +
                   (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                        : "exit " + std::to_string(WEXITSTATUS(status))) +
                   ")",
               actions[a]);
        } else {
          std::istringstream in(text);
          int refused = 0, seconds = 0;
          Figures f;
          in >> refused >> seconds >> f.act >> f.frames >> f.view >> f.save >> f.reload >> f.game;
          std::string first, then, finding;
          std::getline(in, first);
          std::getline(in, first);
          std::getline(in, then);
          std::getline(in, finding, '\0');
          if (first.empty()) first = actions[a];
          fig.refused += refused;
          fig.second_steps += seconds;
          fig.act += f.act, fig.frames += f.frames, fig.view += f.view, fig.save += f.save;
          fig.reload += f.reload, fig.game += f.game;
          fig.fork += Since(tf) - (f.act + f.frames + f.view + f.save + f.reload);
          if (!finding.empty()) note(finding, first + (then.empty() ? "" : ", then: " + then));
        }
        const auto tr = Clock::now();
        Restore(snap_profiles, profiles);
        Restore(snap_documents, documents);
        fig.fork += Since(tr);
      }
      for (const auto& [finding, afters] : met) {
        std::string where = replay;
        if (!afters.empty()) {
          where += ", then: " + afters.front();
          if (afters.size() > 1) {
            where += " (and " + std::to_string(afters.size() - 1) + " more actions:";
            for (std::size_t i = 1; i < afters.size() && i <= 5; ++i) where += (i > 1 ? "; " : " ") + afters[i];
            where += afters.size() > 6 ? "; ...)" : ")";
          }
        }
        fail(where + ": " + finding);
      }
      t = Clock::now();
    }
    fig.replay += Since(t);
    fig.game += game->p().Now();
  }
  fs::remove_all(base);
  fig.wall = Since(wall);
  return result;
}

}  // namespace detour
