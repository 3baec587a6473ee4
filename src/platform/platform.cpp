/*
 * Drives the logic through its runs on a fixed-step clock. Advance turns elapsed seconds into
 * frames, which it either steps through StepFrame or skips in bulk while nothing is due. Calls
 * into the logic go through Run, whose nesting count decides whether LevelSwitch acts at once or
 * leaves its trigger in pending_switch_. RunPendingSwitch then saves the profile, tears the old
 * run down and calls the shell module's Start again. Clock, frame counts and app_state_ carry on
 * across runs.
 */
#include "platform/platform.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <exception>

#include "platform/atomic_write.h"
#include "platform/cursors.h"
#include "platform/desktop.h"
#include "platform/flights.h"
#include "platform/guide.h"
#include "platform/mobile.h"
#include "platform/particles.h"
#include "platform/sound.h"
#include "platform/touch.h"
#include "platform/video.h"

namespace plat {

namespace {

// A variable set to an empty text counts as unset; a path built from it would be relative to the
// working directory.
std::filesystem::path DefaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "hoa";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "hoa";
  return std::filesystem::temp_directory_path() / "hoa";
}

PlatformOptions Completed(PlatformOptions o) {
  if (o.profiles.empty()) o.profiles = DefaultDataFolder() / "profiles";
  if (o.documents.empty()) {
    const char* home = std::getenv("HOME");
    o.documents = (home && *home) ? std::filesystem::path(home) / "Documents" / "hoa" : DefaultDataFolder() / "documents";
  }
  // Written as a negated test so that NaN is replaced too. A zero or negative frame time would
  // keep the loop in Advance from ending.
  if (!(o.frame_time > 0)) o.frame_time = 1.0 / 60.0;
  return o;
}

bool default_skip_quiet = true;

// The cast matters: isalnum is undefined for negative values, which a plain char can hold for
// non-ASCII bytes.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Reads "'name'" at pos; advances pos past the closing quote.
std::optional<std::string> QuotedName(std::string_view s, std::size_t& pos) {
  if (pos >= s.size() || s[pos] != '\'') return std::nullopt;
  std::size_t end = pos + 1;
  while (end < s.size() && IsNameChar(s[end])) ++end;
  // An unclosed quote and the empty name '' are both refused, with pos left where it was. For
  // "'x');" at pos 0, end stops at 2, the name is "x" and pos becomes 3.
  if (end >= s.size() || s[end] != '\'' || end == pos + 1) return std::nullopt;
  std::string name(s.substr(pos + 1, end - pos - 1));
  pos = end + 1;
  return name;
}

}  // namespace

bool DefaultSkipQuietFrames() { return default_skip_quiet; }
void SetDefaultSkipQuietFrames(bool on) { default_skip_quiet = on; }

// Reads strictly from left to right, with no blanks allowed. In "common.Start('a','b');" the head
// ends at 13, 'a' moves pos to 16, the comma to 17 and 'b' to 20, where exactly ");" must remain.
std::optional<StartTrigger> ParseStartTrigger(std::string_view t) {
  constexpr std::string_view kHead = "common.Start(";
  if (t.substr(0, kHead.size()) != kHead) return std::nullopt;
  std::size_t pos = kHead.size();
  StartTrigger out;
  auto point = QuotedName(t, pos);
  if (!point) return std::nullopt;
  out.point = *point;
  if (pos < t.size() && t[pos] == ',') {
    ++pos;
    auto param = QuotedName(t, pos);
    if (!param) return std::nullopt;
    out.param = *param;
  }
  if (t.substr(pos) != ");") return std::nullopt;
  return out;
}

// Members are built in the order the class declares them, not in the order of this list. options_
// comes first, so the others read completed options; modules_ gets *this before strings, profiles
// and services exist, so its constructor must not reach for them.
Platform::Platform(PlatformOptions options)
    : options_(Completed(std::move(options))),
      device_(options_.device),
      random_(options_.seed),
      anim_(scene_),
      modules_(*this),
      input_(scene_, modules_, trace_),
      strings_(trace_),
      profiles_(options_.profiles, trace_),
      settings_(profiles_, trace_),
      frame_time_(options_.frame_time),
      skip_quiet_(options_.skip_quiet_frames) {
  // Scene and animator draw from one counter, which lets Frame order their end actions against
  // each other when they fall due at the same time.
  scene_.SetSeqSource([this] { return NextSeq(); });
  anim_.SetSeqSource([this] { return NextSeq(); });
  scene_.SetSeamSink([this](std::string_view what) { trace_.Seam(what); });
  scene_.SetTextResolver([this](const Object& o) {
    return strings_.Resolve(o.text, o.text_params, o.kind != Kind::TextEntry);
  });
  scene_.SetTextMeasure([](const Object& o, std::string_view shown) {
    return TextMetric::Measure(shown, o.Get(Prop::FontSize), o.Get(Prop::WidthLimit));
  });
  scene_.SetScreenSize(device_.screen_w, device_.screen_h, device_.AppWidth());
  config_.Load(AssetPath("assets/config.json").string(), trace_);
  settings_.Load();

  // Services take the whole platform and may use it while being built, as Particles does to
  // register with the scene, so they come after the members and hooks above.
  sound_ = std::make_unique<Sound>(*this);
  video_ = std::make_unique<Video>(*this);
  flights_ = std::make_unique<Flights>(*this);
  particles_ = std::make_unique<Particles>(*this);
  cursors_ = std::make_unique<Cursors>(*this);
  touch_ = std::make_unique<Touch>(*this);
  desktop_ = std::make_unique<Desktop>(*this);
  mobile_ = std::make_unique<Mobile>(*this);
  guide_ = std::make_unique<GuideReader>(*this);
  // Frame, SkipQuiet, QuietFrames and TearDownRun reach the services only through this list, in
  // this order. A new service must be added here as well as to its owning pointer, or it is
  // neither stepped nor reset.
  services_ = {sound_.get(),  video_.get(), flights_.get(),  particles_.get(), cursors_.get(),
               touch_.get(), desktop_.get(), mobile_.get(), guide_.get()};
  // TearDownRun leaves loading_allowed_ alone, so the permission outlasts level switches.
  bus_.Subscribe(
      msg::kAllowLoadingScreen, [this](const Value& v) { loading_allowed_ = Flag(Member(v, "visible")); }, true);
}

Platform::~Platform() {
  // Modules first: their destructors may still reach the scene and services.
  modules_.DestroyAll();
}

std::filesystem::path Platform::AssetPath(std::string_view path) const {
  constexpr std::string_view kHead = "assets/";
  if (path.substr(0, kHead.size()) == kHead) path.remove_prefix(kHead.size());
  return options_.assets / std::filesystem::path(std::string(path));
}

void Platform::SetFrameTime(double seconds) {
  if (seconds > 0) frame_time_ = seconds;
}

// Time short of a whole frame stays in carry_ for the next call. At 1/60 s, Advance(0.02) steps
// one frame and keeps about 0.0033; a second Advance(0.02) steps one more and keeps about 0.0067.
void Platform::Advance(double seconds) {
  if (!(seconds > 0)) return;
  carry_ += seconds;
  // A small tolerance so that Advance(0.5) is exactly 30 frames at 60 Hz.
  const double eps = frame_time_ * 1e-6;
  // The frames this call still steps, counted down as the loop below does
  // (again should an end action change the frame time).
  double counted_for = 0;
  std::uint64_t left = 0;
  while (carry_ + eps >= frame_time_) {
    if (skip_quiet_) {
      if (counted_for != frame_time_) {
        counted_for = frame_time_;
        left = 0;
        // Counted by repeated subtraction rather than by division, so that rounding gives the same
        // number of frames as the loop itself.
        for (double c = carry_; c + eps >= frame_time_; c -= frame_time_) ++left;
      }
      // Of k quiet frames, the last is stepped as usual: a margin before
      // whatever falls due after them.
      const std::uint64_t k = QuietFrames(left);
      if (k >= 2) {
        // With left at 30 and k at 10, nine frames are skipped and 21 remain; the next pass asks
        // again. Taking the frames off one by one rounds carry_ as stepping would.
        for (std::uint64_t i = 1; i < k; ++i) carry_ -= frame_time_;
        SkipQuiet(k - 1);
        left -= k - 1;
        continue;
      }
    }
    carry_ -= frame_time_;
    StepFrame();
    if (left > 0) --left;
  }
  // The tolerance can take a last frame that carry_ does not quite cover, leaving it just below
  // zero.
  if (carry_ < 0) carry_ = 0;
}

// Frames in which the clock would only move time on: no screenshot, message
// or level switch waiting, and nothing falling due in any stepping part.
std::uint64_t Platform::QuietFrames(std::uint64_t limit) const {
  if (screenshot_at_ || pending_switch_ || bus_.QueuedCount() > 0) return 0;
  const double dt = frame_time_;
  // Fewer than two is not worth a jump: stop asking.
  limit = anim_.QuietFrames(dt, limit);
  if (limit < 2) return 0;
  limit = scene_.QuietTimerFrames(dt, limit);
  for (const Service* s : services_) {
    if (limit < 2) return 0;
    limit = s->QuietFrames(dt, limit);
  }
  return limit;
}

void Platform::SkipQuiet(std::uint64_t n) {
  const double dt = frame_time_;
  anim_.SkipQuiet(dt, n);
  scene_.SkipQuietTimers(dt, n);
  for (Service* s : services_) s->SkipQuiet(dt, n);
  // Added n times instead of once as n * dt, so that now_ ends on the very value that stepping
  // would reach. frames_ counts skipped frames too; jumped_ counts only those.
  for (std::uint64_t i = 0; i < n; ++i) now_ += dt;
  frames_ += n;
  jumped_ += n;
}

namespace {
struct Due {
  double at;
  std::uint64_t seq;
  Action action;
};
}  // namespace

// Steps one frame whatever carry_ holds. Run makes a level switch requested by an action wait
// until Frame has returned.
void Platform::StepFrame() {
  Run([this] { Frame(); });
}

void Platform::Frame() {
  const double dt = frame_time_;
  // A screenshot asked for since the last frame.
  if (screenshot_at_) ServeScreenshot();
  // Reused between frames: no allocation in steady state. Frames do not nest.
  static thread_local std::vector<Due> due;
  static thread_local std::vector<Due> run;
  due.clear();
  const DueFn collect = [](double at, std::uint64_t seq, Action a) { due.push_back(Due{at, seq, std::move(a)}); };
  anim_.Step(dt, collect);
  scene_.StepTimers(dt, collect);
  for (Service* s : services_) s->Step(dt, collect);
  // Orders by due time, then by sequence number: (0.2, 7), (0.1, 9), (0.1, 4) run as 4, 9, 7.
  std::stable_sort(due.begin(), due.end(),
                   [](const Due& a, const Due& b) { return a.at != b.at ? a.at < b.at : a.seq < b.seq; });
  // If an action throws, the rest of run is not carried out later: the next frame swaps it into
  // due, and the frame after that clears it.
  run.swap(due);
  for (auto& d : run) {
    // The rest of the frame belongs to a run that is about to be torn down.
    if (pending_switch_) break;
    // Moved into a local so that whatever the action captured is released right after it ran, not
    // at the end of the frame.
    Action action = std::move(d.action);
    if (action) action();
  }
  run.clear();
  // Time moves on only after the actions, so during them Now() still gives the time at which the
  // frame began.
  now_ += dt;
  ++frames_;
  if (!pending_switch_) bus_.DeliverQueued();
}

void Platform::Boot() { StartLogic(std::nullopt, std::nullopt); }

// Starts directly, without the save and teardown that a level switch performs first.
void Platform::StartLogic(std::optional<std::string> point, std::optional<std::string> param) {
  Run([&] { Start(point, param); });
}

void Platform::Start(const std::optional<std::string>& point, const std::optional<std::string>& param) {
  ++run_;
  profiles_.BeginRun();
  Module* common = modules_.Load("assets/shared/mod_common");
  if (!common) {
    trace_.Log("[platform] no shell module: nothing to start");
    return;
  }
  // Start gets two entries in either case; null stands for an argument that is absent.
  Value args = Value::array();
  args.push_back(point ? Value(*point) : Value());
  args.push_back(param ? Value(*param) : Value());
  if (!common->Call("Start", args)) trace_.Log("[platform] the shell module has no Start");
}

// Only one trigger is held: a second request made before the first has run replaces it. Outside
// any dispatch the switch is complete when this returns.
void Platform::LevelSwitch(std::string_view trigger) {
  pending_switch_ = std::string(trigger);
  if (dispatch_depth_ == 0) RunPendingSwitch();
}

// The order matters: modules go while everything their destructors may use still exists, and
// services reset before the scene's objects are cleared. Lifting the level pause keeps the next
// run from starting paused.
void Platform::TearDownRun() {
  modules_.DestroyAll();
  bus_.DropRunSubscriptions();
  anim_.Clear();
  input_.Reset();
  for (Service* s : services_) s->Reset();
  scene_.ClearAll();
  scene_.SetLevelPause(false);
}

void Platform::RunPendingSwitch() {
  // A start may itself ask for a switch; take them one at a time.
  while (pending_switch_) {
    const std::string trigger = std::move(*pending_switch_);
    // Emptied before Start, so that a trigger set during it is a new request for the next pass.
    pending_switch_.reset();
    auto parsed = ParseStartTrigger(trigger);
    if (!parsed) {
      trace_.Log("[platform] level switch refused, bad trigger: " + trigger);
      // A bad trigger leaves the current run as it is, neither saved nor torn down.
      continue;
    }
    // Only a profile that was loaded or chosen in this run is written back:
    // nothing is saved before any load, nor over a profile that failed to load.
    // The level's animations end here: a move still under way never rests.
    if (profiles_.UndoMove()) trace_.Log("[platform] a move under way when its level was left is undone");
    if (profiles_.SaveAllowed()) profiles_.Save();
    TearDownRun();
    trace_.Log("[platform] level switch: " + trigger);
    // Holds the depth above zero, so that LevelSwitch called from within Start only stores its
    // trigger instead of entering this function again.
    DepthGuard guard(*this);
    device_.level_loading = true;
    // Comes after the teardown, which would clear the widget away, and before Start, so that it is
    // up while the level loads.
    if (loading_allowed_) ShowLoadingScreen();
    Start(parsed->point, parsed->param);
  }
}

Platform::CloseResult Platform::Close() {
  CloseResult result;
  if (closed_) return result;
  // Set before the notice goes out, so that a handler calling Close again gets an empty result at
  // once.
  closed_ = true;
  // Before the handlers write what they keep at close, so that it is kept.
  if (profiles_.UndoMove()) trace_.Log("[platform] a move under way at close is undone");
  // A fault in a handler still leaves the record to save: what the handlers
  // write at close is only the charges and the bar's auto-hide.
  try {
    Run([this] { bus_.Send(msg::kAppClosing); });
  } catch (const std::exception& e) {
    result.fault = e.what();
    trace_.Log("[platform] the closing notice failed: " + result.fault);
  }
  // save_due stays false here, but fault may still be filled in.
  if (!profiles_.SaveAllowed()) return result;
  result.save_due = true;
  result.saved = profiles_.Save();
  if (!result.saved) result.problem = profiles_.LastSaveProblem();
  trace_.Log(result.saved ? "[platform] profile saved at close" : "[platform] profile not saved at close: " + result.problem);
  return result;
}

// A missing module or object costs only the loading screen; the level switch goes on without it.
void Platform::ShowLoadingScreen() {
  if (!modules_.IsRegistered(kLoadingModule)) {
    trace_.Seam("the loading screen's module " + std::string(kLoadingModule) + " is not registered");
    return;
  }
  Module* loading = modules_.Load(kLoadingModule);
  if (!loading) return;
  loading->Call("Init");
  if (!scene_.Exists(kLoadingObject)) {
    trace_.Seam("the loading screen has no object " + std::string(kLoadingObject));
    return;
  }
  scene_.Attach(kLoadingObject, LayerName(Layer::Application));
  scene_.Set(kLoadingObject, Prop::Z, kLoadingZ);
  scene_.SetActive(kLoadingObject, true);
  scene_.SetVisible(kLoadingObject, true);
}

bool Platform::LoadingScreenShown() const {
  const Object* o = scene_.Find(kLoadingObject);
  return o && o->visible && scene_.IsAttached(o->self);
}

// The loading flag falls even if no loading screen was shown. The widget is only hidden and stays
// in the scene until the next teardown.
void Platform::LevelLoaded() {
  device_.level_loading = false;
  if (!LoadingScreenShown()) return;
  scene_.SetVisible(kLoadingObject, false);
  scene_.SetActive(kLoadingObject, false);
}

void Platform::DeveloperKey(const Value& key) {
  if (!DeveloperNotices()) return;
  Run([&] { bus_.Send(msg::kDeveloperKey, Value{{"key", key}}); });
}

void Platform::AltF1() {
  if (!DeveloperNotices()) return;
  Run([&] { bus_.Send(msg::kAltF1); });
}

// Requests made before the next frame join the first one: one file and one message serve them all.
void Platform::RequestScreenshot() {
  if (!screenshot_at_) screenshot_at_ = frames_;
}

std::string Platform::ScreenshotWords() const {
  if (screenshot_writer_) return screenshot_writer_();
  std::string out;
  scene_.ForEachInDrawOrder([&](const Object& o, int depth) {
    if (!o.visible) return;
    // Two blanks per level: an object at depth 2 is indented by four.
    out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + o.name + '\n';
  });
  return out;
}

void Platform::ServeScreenshot() {
  // Cleared before the message is sent, so that a handler may ask for another screenshot, which
  // the next frame serves.
  screenshot_at_.reset();
  const std::filesystem::path& folder = options_.documents;
  std::string why;
  std::filesystem::path file;
  bool saved = false;
  if (folder.empty()) {
    why = "no documents folder";
  } else {
    // With ec, file errors do not throw; exists then answers false, which ends the search. The
    // lowest free number is taken: with 1 and 3 present, the new file is 2.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    int n = 1;
    while (std::filesystem::exists(folder / ("screenshot_" + std::to_string(n) + ".txt"), ec)) ++n;
    file = folder / ("screenshot_" + std::to_string(n) + ".txt");
    saved = AtomicWrite(file, ScreenshotWords(), &why);
  }
  if (saved)
    trace_.Log("[platform] screenshot saved: " + file.string());
  else
    trace_.Log("[platform] screenshot not saved: " + why);
  bus_.Send(msg::kScreenshotSaved, Value{{"file", saved ? file.string() : std::string()}, {"saved", saved}});
}

void Platform::BackButton() {
  mobile_->NoteBackButton();
  Run([&] { bus_.Send(msg::kBackButton); });
}

void Platform::RuntimeError(std::string_view text) {
  // Logged before the notice, so the error is in the trace even if a handler throws.
  trace_.Log("[platform] run-time error: " + std::string(text));
  Run([&] { bus_.Send(msg::kRuntimeError, Value{{"text", text}}); });
}

}  // namespace plat
