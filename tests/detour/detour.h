#pragma once
// The one-step detour check: a play-through script is replayed, and at its
// checkpoints (after a number of commands, at each sitting's start and end)
// every action a player can take there in one step is tried, each from the
// same state. A forked child takes the action, so the replay goes on
// untouched. A deep run also stops after every command while a talk, a
// step's animation or a video runs. After each action: no seam, no string id on screen, no crash,
// and the profile saves and reloads to the same record. A few of the results
// take a second, random step. All choices follow one seed.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value.h"

namespace detour {

// One run of `hoa` in a chain on one profile folder.
struct Sitting {
  std::filesystem::path script;     // relative to the source folder
  std::vector<std::string> options;  // its command line, without the folders and the script
};

struct Route {
  std::string name;
  // A prepared profile folder (relative to the source folder) copied in first; "" for none.
  std::filesystem::path prepared;
  std::vector<Sitting> sittings;
  // Checkpoints are taken in sittings [first, last) only; the ones before are replayed in full.
  std::size_t first = 0;
  std::size_t last = 0;
};

struct Settings {
  std::uint64_t seed = 1;
  bool deep = false;
  // A checkpoint every `every` commands of a script.
  int every = 25;
  // How many checkpoints of the route are tried (all in a deep run); the
  // quick pass adds the first moment inside something running (a talk, a
  // step's animation, a video) from a seeded one on.
  int sample = 3;
  // How many of a checkpoint's actions take a second step.
  int second_steps = 3;
  // Game seconds let pass after each action, so that what it starts has played.
  double settle = 2.0;
  // From the environment: HOA_DETOUR_DEEP=1, HOA_DETOUR_SEED, HOA_DETOUR_EVERY.
  static Settings FromEnvironment();
};

struct Figures {
  int checkpoints = 0;
  int inside = 0;  // of them, inside a talk, a step's animation or a video
  int actions = 0;
  int refused = 0;  // the front end found the action out of reach once it was tried
  int second_steps = 0;
  double wall = 0, replay = 0, act = 0, frames = 0, view = 0, save = 0, reload = 0, fork = 0;
  double game = 0;  // game seconds played by the replay and by all children
};

struct Result {
  std::vector<std::string> findings;  // each with the way to replay it
  Figures figures;
};

// The routes of the game's play-throughs: the menu, chapter 1, chapter 2's
// sittings in parts, and the chains on prepared profiles.
std::vector<Route> GameRoutes(const std::filesystem::path& source);

Result Check(const Route& route, const Settings& settings, const std::filesystem::path& source);

// The ways out a player takes in the middle of things, for the names `look`
// offers (its controls and the room's things): the back button, the menu
// button, the options' Credits and back (from the options when they are
// open, from the menu button, and by the back button of a device that has one
// when the options are closed), and travel by the map (kMapTravel stands for
// the click on a room of the open map, drawn once it shows). An action of
// several commands joins them with "; ".
inline constexpr std::string_view kMapTravel = "travel by the map";
std::vector<std::string> WaysOut(const std::vector<std::string>& offered, bool back_button);

// Where a saved record and the one a reload into `room` saved at once differ,
// beyond what a reload may change on its own; "" when nothing else does.
std::string ReloadDifference(const plat::Value& before, const plat::Value& after, const std::string& room);

// A shown text that is a string id: "[no text: ...]" or a lowercase word with an underscore.
bool LooksLikeId(const std::string& shown);

}  // namespace detour
