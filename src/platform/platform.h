#pragma once
// The platform facade: owns the scene, the clock, input, the bus, the module
// registry, strings, profiles, settings, configuration and the headless
// services, and runs the logic's start and level switches.
//
// The clock: Advance(seconds) steps fixed frames (1/60 s by default). In each
// frame it advances live animation tracks, timers and services, then runs the
// end actions that fell due in the order they were due (ties in start
// order), one at a time, then delivers queued bus messages. A level switch
// requested anywhere runs when the outermost dispatch (a frame, an input
// delivery, a start) returns.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim.h"
#include "platform/bus.h"
#include "platform/config.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/modules.h"
#include "platform/profile_store.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/service.h"
#include "platform/strings.h"
#include "platform/trace.h"
#include "platform/value.h"

namespace plat {

class Sound;
class Video;
class Flights;
class Particles;
class Cursors;
class Touch;
class Desktop;
class Mobile;
class GuideReader;

// Whether new platforms jump over quiet frames (PlatformOptions); tests and
// benchmarks that compare with stepping every frame turn it off.
bool DefaultSkipQuietFrames();
void SetDefaultSkipQuietFrames(bool on);

struct PlatformOptions {
  std::filesystem::path assets = "assets";  // the folder that "assets/..." paths name
  std::filesystem::path profiles;           // profile folder (default: user data folder)
  std::filesystem::path documents;          // desktop copies go here (default: user documents)
  double frame_time = 1.0 / 60.0;
  std::uint64_t seed = 1;
  Device device;
  // Advance jumps over frames in which nothing falls due, with the state
  // stepping them one by one would leave.
  bool skip_quiet_frames = DefaultSkipQuietFrames();
};

// The start trigger of a level switch: exactly "common.Start('x');" or
// "common.Start('x','y');" with names of letters, digits and "_".
struct StartTrigger {
  std::string point;
  std::optional<std::string> param;
};
std::optional<StartTrigger> ParseStartTrigger(std::string_view trigger);

class Platform {
 public:
  explicit Platform(PlatformOptions options);
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  Scene& scene() { return scene_; }
  Animator& anim() { return anim_; }
  Input& input() { return input_; }
  Bus& bus() { return bus_; }
  Modules& modules() { return modules_; }
  Strings& strings() { return strings_; }
  ProfileStore& profiles() { return profiles_; }
  Settings& settings() { return settings_; }
  Config& config() { return config_; }
  Device& device() { return device_; }
  Trace& trace() { return trace_; }
  Random& random() { return random_; }
  Sound& sound() { return *sound_; }
  Video& video() { return *video_; }
  Flights& flights() { return *flights_; }
  Particles& particles() { return *particles_; }
  Cursors& cursors() { return *cursors_; }
  Touch& touch() { return *touch_; }
  Desktop& desktop() { return *desktop_; }
  Mobile& mobile() { return *mobile_; }
  GuideReader& guide() { return *guide_; }
  const PlatformOptions& options() const { return options_; }
  // The platform's own version, apart from the game's (config.json).
  static constexpr std::string_view kVersion = "1.0.0";
  std::string_view Version() const { return kVersion; }

  // profile_global: held by the profile store, outlives level switches.
  Value& profile_global() { return profiles_.Global(); }
  // State of the application run that outlives level switches (the shell's
  // first-start flag lives here).
  Value& app_state() { return app_state_; }

  // "assets/levels/x/mod_x" -> <assets folder>/levels/x/mod_x (a path
  // without the "assets/" head is taken relative to the folder as well).
  std::filesystem::path AssetPath(std::string_view path) const;
  // Loads the module at a load path (with its scene data).
  Module* LoadModule(std::string_view path) { return modules_.Load(path); }

  // --- the clock ----------------------------------------------------------------
  void Advance(double seconds);
  void StepFrame();
  double Now() const { return now_; }
  std::uint64_t FrameCount() const { return frames_; }
  double FrameTime() const { return frame_time_; }
  void SetFrameTime(double seconds);
  void SetSkipQuietFrames(bool on) { skip_quiet_ = on; }
  bool SkipsQuietFrames() const { return skip_quiet_; }
  // Frames of FrameCount that were jumped over rather than stepped.
  std::uint64_t FramesJumped() const { return jumped_; }
  std::uint64_t NextSeq() { return ++seq_; }
  void SetLevelPause(bool on) { scene_.SetLevelPause(on); }
  bool LevelPaused() const { return scene_.LevelPaused(); }

  // --- the logic's start and level switches --------------------------------------
  // Application start: common.Start() with no arguments.
  void Boot();
  // Runs common.Start(point, param) as a level switch would (a fresh run).
  void StartLogic(std::optional<std::string> point, std::optional<std::string> param);
  // Queues a restart with a trigger text; runs after the current dispatch.
  void LevelSwitch(std::string_view trigger);
  bool LevelSwitchPending() const { return pending_switch_.has_value(); }
  std::uint64_t RunNumber() const { return run_; }

  // Runs f, an outside call into the logic (input delivery, a front-end
  // command): a level switch asked for inside runs once the outermost Run has
  // returned. Never from a destructor, where an error would end the program;
  // when f throws, the depth is restored and the switch stays pending.
  template <class F>
  void Run(F&& f) {
    {
      DepthGuard guard(*this);
      f();
    }
    if (dispatch_depth_ == 0 && pending_switch_) RunPendingSwitch();
  }

  // --- the application's close ---------------------------------------------------
  // Every way the application ends runs Close once, before anything is torn
  // down: the closing notice (msg::kAppClosing) goes out, so that the logic
  // writes what it keeps at close into profile_global, and then the profile
  // is saved by the level switch's rule (only one loaded or chosen in this
  // run). The logic saves nothing itself at close. Later calls do nothing.
  struct CloseResult {
    bool save_due = false;  // a profile was loaded or chosen in this run
    bool saved = false;
    std::string problem;  // why a save that was due stored nothing
    std::string fault;    // an error thrown by the closing notice's handlers
  };
  CloseResult Close();
  bool Closed() const { return closed_; }

  // --- the loading screen ------------------------------------------------------
  // Once the logic has allowed it (msg::kAllowLoadingScreen), every level
  // switch sets up the loading widget (the module at kLoadingModule, its Init)
  // and shows its object kLoadingObject over everything before the new run
  // starts. The device reports a level loading from the switch until the
  // logic calls LevelLoaded, which also takes the loading screen away.
  static constexpr std::string_view kLoadingModule = "assets/shared/interface/int_loading";
  static constexpr std::string_view kLoadingObject = "int_loading";
  static constexpr double kLoadingZ = 10000;
  bool LoadingScreenAllowed() const { return loading_allowed_; }
  bool LoadingScreenShown() const;
  void LevelLoaded();

  // Developer key notice and the Alt+F1 notice (sent only in developer
  // builds, behind one gate); back button.
  void DeveloperKey(const Value& key);
  void AltF1();
  void BackButton();
  void RuntimeError(std::string_view text);

  // --- screenshots ---------------------------------------------------------------
  // Headless, a screenshot is the view in words: the writer's text (the front
  // end's `look`; without one, the seen objects in draw order) goes into a
  // numbered text file "screenshot_<n>.txt" of the documents folder. The
  // request is served on the next frame, which then sends
  // msg::kScreenshotSaved {file, saved}, also when the write failed (with a
  // trace line), so that whoever waits for it is never left waiting.
  void RequestScreenshot();
  bool ScreenshotPending() const { return screenshot_at_.has_value(); }
  void SetScreenshotWriter(std::function<std::string()> f) { screenshot_writer_ = std::move(f); }

 private:
  bool DeveloperNotices() const { return device_.developer; }
  void ServeScreenshot();
  std::string ScreenshotWords() const;
  // Counts the nesting of Run; undoes only the count, nothing else.
  class DepthGuard {
   public:
    explicit DepthGuard(Platform& p) : p_(p) { ++p_.dispatch_depth_; }
    ~DepthGuard() { --p_.dispatch_depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

   private:
    Platform& p_;
  };

  void RunPendingSwitch();
  void TearDownRun();
  void Frame();
  std::uint64_t QuietFrames(std::uint64_t limit) const;
  void SkipQuiet(std::uint64_t n);
  void Start(const std::optional<std::string>& point, const std::optional<std::string>& param);
  void ShowLoadingScreen();

  PlatformOptions options_;
  Trace trace_;
  Device device_;
  Random random_;
  Scene scene_;
  Animator anim_;
  Bus bus_;
  Modules modules_;
  Input input_;
  Strings strings_;
  ProfileStore profiles_;
  Settings settings_;
  Config config_;
  std::unique_ptr<Sound> sound_;
  std::unique_ptr<Video> video_;
  std::unique_ptr<Flights> flights_;
  std::unique_ptr<Particles> particles_;
  std::unique_ptr<Cursors> cursors_;
  std::unique_ptr<Touch> touch_;
  std::unique_ptr<Desktop> desktop_;
  std::unique_ptr<Mobile> mobile_;
  std::unique_ptr<GuideReader> guide_;
  std::vector<Service*> services_;
  Value app_state_ = Value::object();
  double now_ = 0;
  double frame_time_;
  double carry_ = 0;
  bool skip_quiet_;
  std::uint64_t frames_ = 0;
  std::uint64_t jumped_ = 0;
  std::uint64_t seq_ = 0;
  std::uint64_t run_ = 0;
  int dispatch_depth_ = 0;
  std::optional<std::string> pending_switch_;
  bool loading_allowed_ = false;
  bool closed_ = false;
  std::optional<std::uint64_t> screenshot_at_;  // the frame count at the request (served in the next frame)
  std::function<std::string()> screenshot_writer_;
};

}  // namespace plat
