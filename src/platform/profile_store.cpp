#include "platform/profile_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/atomic_write.h"
#include "platform/text_utf8.h"
#include "platform/trace.h"

namespace plat {

namespace fs = std::filesystem;

namespace {

constexpr const char* kListFile = "profiles.json";
constexpr const char* kSettingsFile = "settings.json";
constexpr std::size_t kMaxFileDigits = 15;
constexpr long long kMaxFileNumber = 999'999'999'999'999LL;

struct ListEntry {
  std::string name;
  std::string file;
};

struct ProfileList {
  // kUnreadable: the file is there but cannot be read; it is left alone.
  enum class State { kMissing, kOk, kCorrupt, kUnreadable };
  State state = State::kMissing;
  std::vector<ListEntry> entries;
  std::string current;  // empty: none stored
  long long next = 1;
  std::string problem;  // why it is corrupt

  const ListEntry* Find(std::string_view name) const {
    for (const auto& e : entries)
      if (e.name == name) return &e;
    return nullptr;
  }
};

enum class ReadResult { kOk, kMissing, kError };

// kError is a file that is there but cannot be read (no permission, a
// folder in its place, a failing disk): not damage, so never kept aside.
ReadResult ReadWholeFile(const fs::path& file, std::string& out, std::string& error) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A plain file in the folder's place: nothing stored (the write then fails).
    if (errno == ENOENT || errno == ENOTDIR) return ReadResult::kMissing;
    error = std::strerror(errno);
    return ReadResult::kError;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? "a folder stands in its place" : "not a plain file";
    ::close(fd);
    return ReadResult::kError;
  }
  std::string text;
  char buf[65536];
  while (true) {
    ssize_t r = ::read(fd, buf, sizeof buf);
    if (r < 0) {
      if (errno == EINTR) continue;
      error = std::string("read error: ") + std::strerror(errno);
      ::close(fd);
      return ReadResult::kError;
    }
    if (r == 0) break;
    text.append(buf, static_cast<std::size_t>(r));
  }
  ::close(fd);
  out = std::move(text);
  return ReadResult::kOk;
}

// Profile files are named by the store only; anything else in a list file
// could point outside the folder.
bool IsStoreFileName(std::string_view f, long long* number) {
  constexpr std::string_view kExt = ".json";
  if (f.size() < 2 + kExt.size() || f.front() != 'p' || f.substr(f.size() - kExt.size()) != kExt) return false;
  std::string_view digits = f.substr(1, f.size() - 1 - kExt.size());
  if (digits.empty() || digits.size() > kMaxFileDigits) return false;
  long long n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  if (number) *number = n;
  return true;
}

ProfileList ReadList(const fs::path& folder) {
  ProfileList list;
  std::string text, error;
  switch (ReadWholeFile(folder / kListFile, text, error)) {
    case ReadResult::kMissing:
      return list;
    case ReadResult::kError:
      list.state = ProfileList::State::kUnreadable;
      list.problem = error;
      return list;
    case ReadResult::kOk:
      break;
  }
  auto corrupt = [&list](std::string why) {
    list.state = ProfileList::State::kCorrupt;
    list.entries.clear();
    list.current.clear();
    list.problem = std::move(why);
    return list;
  };
  Value v;
  if (!ParseValue(text, v, &error)) return corrupt(error);
  if (!v.is_object()) return corrupt("not an object");
  const Value& profiles = Member(v, "profiles");
  if (!profiles.is_array()) return corrupt("no profile array");
  long long max_number = 0;
  for (const Value& p : profiles) {
    const Value& name = Member(p, "name");
    const Value& file = Member(p, "file");
    long long number = 0;
    if (!name.is_string() || !file.is_string() || !IsStoreFileName(file.get_ref<const std::string&>(), &number))
      return corrupt("bad profile entry");
    // No name the store writes holds a control character: such an entry is
    // the store's own answer (or worse) smuggled in, and taking it as a
    // profile would start the player over on a new file.
    if (Utf8Problem(name.get_ref<const std::string&>()) == "control character")
      return corrupt("a profile entry has a control character in its name");
    ListEntry e{name.get<std::string>(), file.get<std::string>()};
    for (const auto& other : list.entries)
      if (other.name == e.name || other.file == e.file) return corrupt("duplicate profile entry");
    max_number = std::max(max_number, number);
    list.entries.push_back(std::move(e));
  }
  const Value& current = Member(v, "current");
  if (current.is_string()) list.current = current.get<std::string>();
  const Value& next = Member(v, "next");
  // Never hand out a number that a listed file already has.
  list.next = std::max(next.is_number_integer() ? next.get<long long>() : 1LL, max_number + 1);
  if (list.next > kMaxFileNumber) list.next = max_number + 1;
  list.state = ProfileList::State::kOk;
  return list;
}

std::string DumpList(const ProfileList& list) {
  Value v = Value::object();
  v["format"] = ProfileStore::kFormat;
  v["current"] = list.current.empty() ? Value() : Value(list.current);
  Value arr = Value::array();
  for (const auto& e : list.entries) arr.push_back(Value{{"name", e.name}, {"file", e.file}});
  v["profiles"] = std::move(arr);
  v["next"] = list.next;
  return DumpSafe(v, 1);
}

// The name the store answers as current: the stored one when listed, else the first.
const ListEntry* CurrentEntry(const ProfileList& list) {
  if (list.state != ProfileList::State::kOk || list.entries.empty()) return nullptr;
  if (const ListEntry* e = list.Find(list.current)) return e;
  return &list.entries.front();
}

// Why `name` cannot be a profile name; empty when it can.
std::string NameProblem(std::string_view name) {
  if (name.empty()) return "empty name";
  if (name.size() > ProfileStore::kMaxNameBytes)
    return "name too long (" + std::to_string(name.size()) + " bytes)";
  const std::string problem = Utf8Problem(name);
  if (problem == "control character") return "control character in name";
  return problem;
}

std::string Quoted(std::string_view name) { return "\"" + Printable(name) + "\""; }

// Keeps a damaged file aside as "<file>.damaged-<n>" (first free n), moved
// or copied; never deletes it. The name it got, or nothing (logged).
enum class Aside { kMove, kCopy };
std::optional<fs::path> KeepAside(const fs::path& file, Trace& trace, std::string_view area,
                                  Aside how = Aside::kMove) {
  std::error_code ec;
  for (int n = 1; n < 100000; ++n) {
    fs::path aside = file;
    aside += ".damaged-" + std::to_string(n);
    if (fs::exists(aside, ec) || ec) {
      if (ec) break;
      continue;
    }
    if (how == Aside::kCopy)
      fs::copy_file(file, aside, fs::copy_options::none, ec);
    else
      fs::rename(file, aside, ec);
    if (ec) break;
    trace.Log(std::string("[") + std::string(area) + "] damaged file kept aside as " + aside.filename().string());
    return aside;
  }
  trace.Log(std::string("[") + std::string(area) + "] cannot keep damaged file " + file.string() +
            " aside: " + (ec ? ec.message() : std::string("no free name")));
  return std::nullopt;
}

// The list a damaged one stood for: the profile files that load and name
// their profile, in the order they were made (by their numbers).
ProfileList Rebuilt(const fs::path& folder, Trace& trace) {
  struct Found {
    long long number;
    ListEntry entry;
  };
  std::vector<Found> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    long long number = 0;
    if (!IsStoreFileName(file, &number)) continue;
    std::string text, error, why;
    Value v;
    if (ReadWholeFile(it->path(), text, error) != ReadResult::kOk)
      why = "cannot be read" + (error.empty() ? std::string() : ": " + error);
    else if (!ParseValue(text, v, &error))
      why = "is damaged: " + error;
    else if (!v.is_object())
      why = "is damaged: not an object";
    else if (const Value& g = Member(v, "profile_global"); !g.is_object() && !g.is_null())
      why = "is damaged: profile_global is not an object";
    else if (const Value& name = Member(v, "name"); !name.is_string())
      why = "names no profile";
    else if (const std::string problem = NameProblem(name.get_ref<const std::string&>()); !problem.empty())
      why = "names no valid profile (" + problem + ")";
    if (!why.empty()) {
      trace.Log("[profiles] " + file + " " + why + ": not listed again");
      continue;
    }
    found.push_back({number, {Member(v, "name").get<std::string>(), file}});
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.number < b.number; });
  ProfileList list;
  list.state = ProfileList::State::kOk;
  for (Found& f : found) {
    if (list.Find(f.entry.name)) {
      trace.Log("[profiles] " + f.entry.file + " names " + Quoted(f.entry.name) +
                " as an earlier file does: not listed again");
      continue;
    }
    list.next = std::max(list.next, f.number + 1);
    list.entries.push_back(std::move(f.entry));
  }
  return list;
}

// Why a profile file's `format` is one this game cannot read; empty when it
// can (absent: a file from before formats were written).
std::string FormatProblem(const Value& doc) {
  const Value& format = Member(doc, "format");
  if (!format.is_number() || Num(format) <= ProfileStore::kFormat) return {};
  return "its format " + DumpSafe(format) + " is newer than this game's " + std::to_string(ProfileStore::kFormat);
}

double Clamp(double v, double lo, double hi) {
  if (std::isnan(v)) return lo;
  return std::clamp(v, lo, hi);
}

}  // namespace

ProfileStore::ProfileStore(fs::path folder, Trace& trace) : trace_(trace), folder_(std::move(folder)) {
  // Beyond a file-size limit a write must fail and be told, not end the game.
  static const bool ignored = [] { return std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR; }();
  (void)ignored;
}

void ProfileStore::SaveFailed(const std::string& why) {
  if (on_save_failure_) on_save_failure_(why);
}

bool ProfileStore::WriteFileAtomic(const fs::path& file, const std::string& text) {
  std::string why;
  std::function<bool()> hook;
  if (before_rename_) hook = [this, &file] { return before_rename_(file); };
  if (AtomicWrite(file, text, &why, hook)) return true;
  trace_.Log("[profiles] write of " + file.string() + " failed: " + why);
  return false;
}

std::vector<std::string> ProfileStore::List() const {
  ProfileList list = ReadList(folder_);
  std::vector<std::string> names;
  names.reserve(list.entries.size());
  for (const auto& e : list.entries) names.push_back(e.name);
  return names;
}

int ProfileStore::Add(std::string_view name) {
  std::string problem = NameProblem(name);
  if (!problem.empty()) {
    trace_.Log("[profiles] add refused: " + problem);
    last_add_ = AddResult::kBadName;
    return 0;
  }
  ProfileList list = ReadList(folder_);
  if (list.state == ProfileList::State::kUnreadable) {
    // Not damage: what cannot be read now may be read later, so it stays.
    trace_.Log("[profiles] add refused: the profile list cannot be read (" + list.problem + "); it stays where it is");
    last_add_ = AddResult::kNotWritten;
    return 0;
  }
  const bool damaged = list.state == ProfileList::State::kCorrupt;
  if (damaged) {
    if (RepairList() > 0) return Add(name);
    // Nothing to rebuild from: the player goes on with a new list.
    trace_.Log(std::string("[profiles] starting a new list in place of the damaged ") + kListFile);
    list = ProfileList{};
  }
  if (list.Find(name)) {
    trace_.Log("[profiles] add refused: " + Quoted(name) + " is already listed");
    last_add_ = AddResult::kListed;
    return 0;
  }
  // A file left by an older or damaged list is someone's profile: never reuse it.
  std::error_code ec;
  while (fs::exists(folder_ / ("p" + std::to_string(list.next) + ".json"), ec)) ++list.next;
  list.entries.push_back({std::string(name), "p" + std::to_string(list.next) + ".json"});
  ++list.next;
  const std::string text = DumpList(list);
  if (damaged ? !ReplaceDamagedList(text) : !WriteFileAtomic(folder_ / kListFile, text)) {
    trace_.Log("[profiles] add refused: the list cannot be written");
    SaveFailed("the profile list cannot be written");
    last_add_ = AddResult::kNotWritten;
    return 0;
  }
  last_add_ = AddResult::kAdded;
  return static_cast<int>(list.entries.size());
}

bool ProfileStore::ReplaceDamagedList(const std::string& text) {
  // A copy, so that a failed write leaves the damaged list where it was.
  const fs::path file = folder_ / kListFile;
  const std::optional<fs::path> aside = KeepAside(file, trace_, "profiles", Aside::kCopy);
  if (!aside) return false;
  if (WriteFileAtomic(file, text)) return true;
  std::error_code ec;
  fs::remove(*aside, ec);
  return false;
}

int ProfileStore::RepairList() {
  const ProfileList damaged = ReadList(folder_);
  if (damaged.state != ProfileList::State::kCorrupt) return 0;
  trace_.Log(std::string("[profiles] the profile list ") + kListFile + " is damaged (" + damaged.problem +
             "); rebuilding it from the profile files");
  const ProfileList list = Rebuilt(folder_, trace_);
  if (list.entries.empty()) {
    trace_.Log("[profiles] no profile file to rebuild the list from");
    return 0;
  }
  if (!ReplaceDamagedList(DumpList(list))) {
    trace_.Log("[profiles] the rebuilt list cannot be written; the damaged one stays");
    return 0;
  }
  trace_.Log("[profiles] the profile list is rebuilt with " + std::to_string(list.entries.size()) + " profiles");
  list_repaired_ = true;
  // The record in hand belongs to none of them until one is chosen.
  needs_choice_ = true;
  save_allowed_ = false;
  return static_cast<int>(list.entries.size());
}

void ProfileStore::Delete(std::string_view name) {
  ProfileList list = ReadList(folder_);
  if (list.state != ProfileList::State::kOk) {
    trace_.Log(std::string("[profiles] delete refused: ") +
               (list.state == ProfileList::State::kCorrupt      ? "the list is damaged"
                : list.state == ProfileList::State::kUnreadable ? "the list cannot be read (" + list.problem + ")"
                                                                : std::string("no profiles")));
    return;
  }
  auto it = std::find_if(list.entries.begin(), list.entries.end(), [&](const ListEntry& e) { return e.name == name; });
  if (it == list.entries.end()) {
    trace_.Log("[profiles] delete refused: unknown profile " + Quoted(name));
    return;
  }
  const ListEntry* current = CurrentEntry(list);
  bool was_current = current && current->name == name;
  std::string file = it->file;
  list.entries.erase(it);
  if (list.current == name) list.current.clear();
  if (!WriteFileAtomic(folder_ / kListFile, DumpList(list))) {
    trace_.Log("[profiles] delete of " + Quoted(name) + " failed: the list cannot be written");
    SaveFailed("the profile list cannot be written");
    return;
  }
  if (was_current) {
    needs_choice_ = true;
    save_allowed_ = false;
  }
  std::error_code ec;
  fs::remove(folder_ / file, ec);
  if (ec) trace_.Log("[profiles] cannot remove " + file + ": " + ec.message());
}

bool ProfileStore::Choose(std::string_view name) {
  if (name == kNoProfiles || name == kCorruptList) {
    trace_.Log(std::string("[profiles] choose refused: ") +
               (name == kNoProfiles ? "the no-profiles answer" : "the corrupt-list answer") + " is not a name");
    return false;
  }
  ProfileList list = ReadList(folder_);
  if (list.state == ProfileList::State::kCorrupt || list.state == ProfileList::State::kUnreadable) {
    trace_.Log(std::string("[profiles] choose refused: the list ") +
               (list.state == ProfileList::State::kCorrupt ? "is damaged" : "cannot be read (" + list.problem + ")"));
    return false;
  }
  if (!list.Find(name)) {
    trace_.Log("[profiles] choose refused: unknown profile " + Quoted(name));
    return false;
  }
  // Choosing the stored choice again writes nothing: a read-only folder
  // still lets the player in to play (the saves then fail and say so).
  const bool unchanged = list.current == name;
  list.current = std::string(name);
  if (!unchanged && !WriteFileAtomic(folder_ / kListFile, DumpList(list))) {
    trace_.Log("[profiles] choose of " + Quoted(name) + " failed: the list cannot be written");
    SaveFailed("the profile list cannot be written");
    needs_choice_ = true;
    save_allowed_ = false;
    return false;
  }
  needs_choice_ = false;
  save_allowed_ = true;
  held_.reset();
  return true;
}

std::string ProfileStore::Current() const {
  ProfileList list = ReadList(folder_);
  if (list.state == ProfileList::State::kCorrupt || list.state == ProfileList::State::kUnreadable)
    return std::string(kCorruptList);
  const ListEntry* e = CurrentEntry(list);
  return e ? e->name : std::string(kNoProfiles);
}

ProfileStore::ListState ProfileStore::ListStatus() const {
  switch (ReadList(folder_).state) {
    case ProfileList::State::kMissing: return ListState::kMissing;
    case ProfileList::State::kOk: return ListState::kOk;
    case ProfileList::State::kCorrupt: return ListState::kDamaged;
    case ProfileList::State::kUnreadable: return ListState::kUnreadable;
  }
  return ListState::kDamaged;
}

void ProfileStore::MoveBegins() {
  if (!held_) held_ = global_;
}

bool ProfileStore::UndoMove() {
  if (!held_) return false;
  global_ = std::move(*held_);
  held_.reset();
  return true;
}

bool ProfileStore::Load() {
  held_.reset();
  auto refuse = [this](LoadResult result, const std::string& why) {
    trace_.Log("[profiles] load failed: " + why);
    save_allowed_ = false;
    last_load_ = result;
    return false;
  };
  if (needs_choice_) return refuse(LoadResult::kNoProfile, "no profile chosen since the last one was lost");
  ProfileList list = ReadList(folder_);
  if (list.state == ProfileList::State::kCorrupt)
    return refuse(LoadResult::kDamaged, std::string("the list ") + kListFile + " is damaged: " + list.problem);
  if (list.state == ProfileList::State::kUnreadable)
    return refuse(LoadResult::kUnreadable, "the list cannot be read: " + list.problem);
  const ListEntry* e = CurrentEntry(list);
  if (!e) return refuse(LoadResult::kNoProfile, "no profiles");
  fs::path file = folder_ / e->file;
  std::string text, error;
  switch (ReadWholeFile(file, text, error)) {
    case ReadResult::kMissing:
      // A profile never saved yet, or one whose file was removed: either way
      // it starts with the defaults.
      trace_.Log("[profiles] " + e->file + " of " + Quoted(e->name) + " is not there: the profile starts anew");
      global_ = Value();
      save_allowed_ = true;
      last_load_ = LoadResult::kOk;
      return true;
    case ReadResult::kError:
      // Left where it is: the next start may read it.
      return refuse(LoadResult::kUnreadable, e->file + " cannot be read: " + error);
    case ReadResult::kOk:
      break;
  }
  Value v;
  const bool parsed = ParseValue(text, v, &error);
  if (parsed && !v.is_object()) error = "not an object";
  auto it = parsed && v.is_object() ? v.find("profile_global") : v.end();
  // A record that is there but no object would be replaced by the defaults.
  if (error.empty() && it != v.end() && !it->is_object() && !it->is_null()) error = "profile_global is not an object";
  // A later game's record read as ours would be written back in our format
  // and lose what only the later game knows.
  if (error.empty()) error = FormatProblem(v);
  if (!error.empty()) {
    // Kept aside now, so that the save that follows a failed load cannot
    // overwrite what the player had.
    KeepAside(file, trace_, "profiles");
    return refuse(LoadResult::kDamaged, e->file + " is damaged: " + error);
  }
  global_ = it == v.end() ? Value() : std::move(*it);
  save_allowed_ = true;
  last_load_ = LoadResult::kOk;
  return true;
}

std::optional<Value> ProfileStore::Stored() const {
  if (needs_choice_) return std::nullopt;
  const ProfileList list = ReadList(folder_);
  if (list.state != ProfileList::State::kOk) return std::nullopt;
  const ListEntry* e = CurrentEntry(list);
  if (!e) return std::nullopt;
  std::string text, error;
  if (ReadWholeFile(folder_ / e->file, text, error) != ReadResult::kOk) return std::nullopt;
  Value v;
  if (!ParseValue(text, v, &error) || !v.is_object()) return std::nullopt;
  auto it = v.find("profile_global");
  if (it == v.end()) return std::nullopt;
  return std::move(*it);
}

bool ProfileStore::Save() {
  auto refuse = [this](const std::string& why) {
    trace_.Log("[profiles] save refused: " + why);
    last_save_problem_ = why;
    return false;
  };
  // The record was not stored although there is a profile to store it in.
  auto failed = [this](const std::string& why) {
    trace_.Log("[profiles] save failed: " + why);
    last_save_problem_ = why;
    SaveFailed(why);
    return false;
  };
  if (needs_choice_) return refuse("no profile chosen since the last one was lost");
  ProfileList list = ReadList(folder_);
  if (list.state == ProfileList::State::kCorrupt) return refuse("the list is damaged");
  if (list.state == ProfileList::State::kUnreadable) return failed("the profile list cannot be read: " + list.problem);
  const ListEntry* e = CurrentEntry(list);
  if (!e) return refuse("no current profile");
  fs::path file = folder_ / e->file;

  // Keys a later format may have added survive our rewrite.
  Value doc = Value::object();
  std::string text, error;
  switch (ReadWholeFile(file, text, error)) {
    case ReadResult::kMissing:
      break;
    case ReadResult::kError:
      return failed(e->file + " cannot be read: " + error);
    case ReadResult::kOk: {
      // Only the other keys are kept.
      Value old;
      if (ParseValue(text, old) && old.is_object() && FormatProblem(old).empty()) {
        old.erase("profile_global");
        doc = std::move(old);
      } else if (!KeepAside(file, trace_, "profiles")) {
        return failed(e->file + " is damaged or newer and cannot be kept aside");
      }
      break;
    }
  }
  doc["format"] = kFormat;
  // What a damaged list is rebuilt from.
  doc["name"] = e->name;
  doc["profile_global"] = ToSave();
  if (!WriteFileAtomic(file, DumpSafe(doc, 1))) return failed("cannot write " + e->file);
  last_save_problem_.clear();
  return true;
}

// --- settings -----------------------------------------------------------------

void Settings::Load() {
  data_ = SettingsData{};
  reset_ = false;
  fs::path file = store_.Folder() / kSettingsFile;
  std::string text, error;
  switch (ReadWholeFile(file, text, error)) {
    case ReadResult::kMissing:
      return;
    case ReadResult::kError:
      trace_.Log("[profiles] settings file " + file.string() + " cannot be read (" + error + "), using defaults");
      return;
    case ReadResult::kOk:
      break;
  }
  Value v;
  if (!ParseValue(text, v, &error) || !v.is_object()) {
    trace_.Log("[profiles] settings file is damaged, the settings are reset to their defaults: " + file.string() +
               ": " + (error.empty() ? std::string("not an object") : error));
    KeepAside(file, trace_, "profiles");
    reset_ = true;
    return;
  }
  // A value of another kind than the setting's is damage: the default
  // stands in for it. Booleans count as numbers and numbers as yes/no.
  std::string wrong;
  static const Value kNone;
  auto field = [&v, &wrong](const char* key) -> const Value& {
    const Value& f = Member(v, key);
    if (f.is_null() || f.is_number() || f.is_boolean()) return f;
    wrong += (wrong.empty() ? "" : ", ") + std::string(key);
    return kNone;
  };
  SettingsData d;
  d.sfx = Clamp(Num(field("sfx"), d.sfx), 0.0, 1.0);
  d.env = Clamp(Num(field("env"), d.env), 0.0, 1.0);
  d.soundtrack = Clamp(Num(field("soundtrack"), d.soundtrack), 0.0, 1.0);
  d.voice = Clamp(Num(field("voice"), d.voice), 0.0, 1.0);
  d.gamma = Clamp(Num(field("gamma"), d.gamma), 0.5, 1.5);
  auto flag = [&field](const char* key, bool def) {
    const Value& f = field(key);
    return f.is_null() ? def : Flag(f);
  };
  d.full_screen = flag("full_screen", d.full_screen);
  d.wide_screen = flag("wide_screen", d.wide_screen);
  d.system_cursor = flag("system_cursor", d.system_cursor);
  d.performance_mode = flag("performance_mode", d.performance_mode);
  data_ = d;
  if (!wrong.empty()) {
    trace_.Log("[profiles] settings file is damaged, those settings are reset to their defaults: " + file.string() +
               ": a value of the wrong kind: " + wrong);
    reset_ = true;
  }
}

bool Settings::Save() {
  SettingsData& d = data_;
  d.sfx = Clamp(d.sfx, 0.0, 1.0);
  d.env = Clamp(d.env, 0.0, 1.0);
  d.soundtrack = Clamp(d.soundtrack, 0.0, 1.0);
  d.voice = Clamp(d.voice, 0.0, 1.0);
  d.gamma = Clamp(d.gamma, 0.5, 1.5);
  Value v = {{"sfx", d.sfx},
             {"env", d.env},
             {"soundtrack", d.soundtrack},
             {"voice", d.voice},
             {"gamma", d.gamma},
             {"full_screen", d.full_screen},
             {"wide_screen", d.wide_screen},
             {"system_cursor", d.system_cursor},
             {"performance_mode", d.performance_mode}};
  if (!store_.WriteFileAtomic(store_.Folder() / kSettingsFile, DumpSafe(v, 1))) {
    trace_.Log("[profiles] settings save failed");
    return false;
  }
  return true;
}

double Settings::Volume(std::string_view channel) const {
  if (channel == "sfx") return data_.sfx;
  if (channel == "env") return data_.env;
  if (channel == "soundtrack") return data_.soundtrack;
  if (channel == "voice") return data_.voice;
  return 1.0;
}

void Settings::SetVolume(std::string_view channel, double v) {
  v = Clamp(v, 0.0, 1.0);
  if (channel == "sfx")
    data_.sfx = v;
  else if (channel == "env")
    data_.env = v;
  else if (channel == "soundtrack")
    data_.soundtrack = v;
  else if (channel == "voice")
    data_.voice = v;
  else
    trace_.Log("[profiles] unknown volume channel " + std::string(channel));
}

}  // namespace plat
