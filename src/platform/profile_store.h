#pragma once
// The profile store and the settings store: a folder of JSON files.
//
// - A player's name is data, never a path: each profile gets a file name of
//   the store's own making ("p<number>.json"); "profiles.json" maps names to files.
// - Every write goes to a temporary file that is flushed, synced and renamed
//   over the old one, so an interrupted save never loses the last good file.
// - A profile file that does not parse is a failed load; the damaged file is
//   kept aside (renamed "<file>.damaged-<n>") before anything overwrites it.
//   So is one whose format is newer than kFormat: this game would write it
//   back in its own format and lose what the newer one keeps.
// - A list entry whose name holds a control character (as the fixed answers
//   do) makes the list damaged.
// - A listed profile without a file loads as the defaults, with a log line.
// - A damaged list answers kCorruptList and lists as empty. RepairList()
//   and the first add rebuild it from the profile files that load (each
//   names its profile) and keep the damaged list aside.
// - A file that cannot be read (an I/O error) is not damaged: it is left
//   where it is, and the answers say so apart from damage.
// - Temporary files carry the process id and a counter, so two games on one
//   folder never write into each other's.
// - Profile files wrap profile_global with a format number of the store's own
//   and the profile's name, so that a damaged list can be rebuilt from them.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/value.h"

namespace plat {

class Trace;

class ProfileStore {
 public:
  // The fixed answers of Current(); never valid profile names (they hold a
  // control character), so no player can type them.
  static constexpr std::string_view kNoProfiles = "\x01no-profiles";
  static constexpr std::string_view kCorruptList = "\x01corrupt-list";
  static constexpr std::size_t kMaxNameBytes = 64;
  static constexpr int kFormat = 1;

  ProfileStore(std::filesystem::path folder, Trace& trace);

  const std::filesystem::path& Folder() const { return folder_; }

  std::vector<std::string> List() const;
  // 0 on refusal (empty, too long, control characters, invalid UTF-8,
  // already listed, or the list cannot be written), otherwise non-zero.
  int Add(std::string_view name);
  // Why the last Add refused: kNotWritten is the folder's fault (the list
  // cannot be read or written), the others the name's.
  enum class AddResult { kAdded, kBadName, kListed, kNotWritten };
  AddResult LastAdd() const { return last_add_; }
  void Delete(std::string_view name);
  // Makes `name` current; the fixed answers and unknown names are refused
  // (returns false, logs).
  bool Choose(std::string_view name);
  // The current name, kNoProfiles or kCorruptList (also when the list is
  // there but cannot be read; ListStatus() tells the two apart).
  std::string Current() const;

  // kUnreadable: the file is there but reading it fails (no permission, a
  // folder in its place, a failing disk). That is no damage: the file stays
  // where it is and is never rewritten or kept aside.
  enum class ListState { kMissing, kOk, kDamaged, kUnreadable };
  ListState ListStatus() const;
  // Rebuilds a damaged list from the profile files that load and name their
  // profile, in the order they were made; the damaged list is kept aside.
  // Until a profile is chosen, nothing is loaded or saved. The number of profiles listed again; 0 (logged) leaves the list as it
  // is: not damaged, no profile file to rebuild from, or no write.
  int RepairList();
  // Whether a repair (by RepairList or an add) happened since the last ask,
  // so that the game tells the player once.
  bool TakeListRepaired() { return std::exchange(list_repaired_, false); }

  // Loads the current profile into profile_global (replaced whole; null when
  // nothing is stored yet). False on failure, leaving profile_global as it was;
  // LastLoad() says why. A record whose profile_global is neither an object
  // nor null is damaged.
  bool Load();
  enum class LoadResult { kOk, kNoProfile, kDamaged, kUnreadable };
  LoadResult LastLoad() const { return last_load_; }
  // Stores profile_global as the current profile's record. False (logged)
  // without a valid current profile or when the write fails.
  bool Save();
  // Why the last Save stored nothing ("" after one that stored the record).
  const std::string& LastSaveProblem() const { return last_save_problem_; }
  // The current profile's profile_global as its file holds it now, read
  // without touching profile_global or logging; nothing when there is no
  // current profile, no file or it cannot be read or parsed.
  std::optional<Value> Stored() const;

  Value& Global() { return global_; }
  const Value& Global() const { return global_; }

  // A move of the logic under way (a puzzle's piece in flight, a stage
  // about to move on): until it rests, every save stores profile_global as
  // it stood when the move began, so no save holds a state half way. A move
  // begun while another is under way keeps the first one's record. A load
  // or a choose ends it.
  void MoveBegins();
  // The move rests: saves store profile_global again.
  void MoveRests() { held_.reset(); }
  bool MoveUnderWay() const { return held_.has_value(); }
  // A move cut short (its level left, the application closed): profile_global
  // goes back to the record held, as a reload would find it. False when no
  // move was under way.
  bool UndoMove();
  // What a save stores now.
  const Value& ToSave() const { return held_ ? *held_ : global_; }

  // Level-switch rule: whether the latest load or choose in this start
  // succeeded (a choose counts; Load failing clears it). Reset at each start.
  bool SaveAllowed() const { return save_allowed_; }
  void MarkSaveAllowed(bool v) { save_allowed_ = v; }
  void BeginRun() { save_allowed_ = false; }

  // Called once for every failed write of the profile or of the list (after
  // the log line), so the game can tell the player; the next save tries again.
  void SetSaveFailureObserver(std::function<void(const std::string& why)> f) { on_save_failure_ = std::move(f); }

  // Test hook: called between writing the temporary file and the rename;
  // returning false abandons the save there (as a crash would).
  void SetBeforeRenameHook(std::function<bool(const std::filesystem::path&)> f) { before_rename_ = std::move(f); }

  // Writes `text` to `file` through a synced temporary file and a rename.
  bool WriteFileAtomic(const std::filesystem::path& file, const std::string& text);

 private:
  Trace& trace_;
  std::filesystem::path folder_;
  Value global_;
  std::optional<Value> held_;  // profile_global before the move under way
  bool save_allowed_ = false;
  // Set when a choose could not be stored, the current profile was deleted
  // or the list was rebuilt: until the next successful choose, load and save refuse, so one
  // player's record is never written into another's file.
  bool needs_choice_ = false;
  LoadResult last_load_ = LoadResult::kNoProfile;
  AddResult last_add_ = AddResult::kAdded;
  bool list_repaired_ = false;
  std::string last_save_problem_;
  std::function<bool(const std::filesystem::path&)> before_rename_;
  std::function<void(const std::string&)> on_save_failure_;
  void SaveFailed(const std::string& why);
  // Writes `text` as the list over a damaged one, which is kept aside.
  bool ReplaceDamagedList(const std::string& text);
  // helpers are the implementer's
  friend class Settings;
};

// The platform's own settings (the options dialog edits them).
struct SettingsData {
  double sfx = 1.0, env = 1.0, soundtrack = 1.0, voice = 1.0;  // 0 to 1
  double gamma = 1.0;                                          // 0.5 to 1.5
  bool full_screen = false;
  bool wide_screen = false;
  bool system_cursor = false;
  bool performance_mode = false;
};

class Settings {
 public:
  Settings(ProfileStore& store, Trace& trace) : store_(store), trace_(trace) {}
  // Reads "settings.json"; defaults when missing or damaged (values clamped).
  // A file that does not parse is kept aside; a value of the wrong kind
  // (a text where a number or a yes/no belongs) is damage of that value.
  void Load();
  // Whether the last Load reset settings from damage and nobody asked since,
  // so that the game tells the player once.
  bool TakeReset() { return std::exchange(reset_, false); }
  bool Save();
  SettingsData& Data() { return data_; }
  const SettingsData& Data() const { return data_; }
  // Volume by channel name "sfx", "env", "soundtrack", "voice" (1 for others).
  double Volume(std::string_view channel) const;
  void SetVolume(std::string_view channel, double v);

 private:
  ProfileStore& store_;
  Trace& trace_;
  SettingsData data_;
  bool reset_ = false;
};

}  // namespace plat
