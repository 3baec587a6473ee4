#pragma once
// Headless video: playback state of the scene's video objects (Kind::Video,
// "vid_*"), kept by object name. Nothing is decoded; a video "plays" for its
// duration and shows its frame through the object's Frame property.
//
// - Play: from frame 0, once, with an optional end action that runs when the
//   last frame is reached. Loop: from frame 0, without end. Stop: playback
//   ends where it stands, no end action. Pause and Resume keep the place.
// - SetFrame shows a frame without playing (the charge dial).
// - SetResource changes the video; playback (if any) goes on from frame 0 of
//   the new one, with its duration, frame count and subtitles.
// - A video advances only while its object is live (active, attached, not
//   frozen by the level pause), like animation tracks and timers.
// - Subtitles: a timeline of (time, string id, show or hide) per video,
//   from assets/media.json or SetSubtitles. While the video plays, each entry
//   is sent at its time as the bus message msg::kSubtitle with the payload
//   {"video": object, "id": string id, "text_id": string id, "show": bool},
//   through the clock, so it is ordered with end actions of the same frame.
// - Deleting the object drops its state; a level switch drops all of it.
//
// assets/media.json entry of a video, keyed by its resource path:
//   "assets/x/vid_intro": {"seconds": 12, "frames": 300,
//                          "subtitles": [[0.5, "s_intro_1", true], [4, "s_intro_1", false]]}
// or just a number of seconds. Not listed: kDefaultSeconds, and a seam ("no
// media entry <path>") when a video object takes it. No "frames":
// seconds x kDefaultFps (at least 1).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/service.h"

namespace plat {

class Platform;

struct Subtitle {
  double time = 0;  // seconds from the video's start
  std::string id;   // string id
  bool show = true;
  friend bool operator==(const Subtitle&, const Subtitle&) = default;
};

struct VideoInfo {
  std::string name;      // the video object
  std::string resource;  // the video the durations come from
  double seconds = 0;
  int frames = 1;
  bool playing = false;
  bool loop = false;
  bool paused = false;
  double position = 0;       // seconds into the video
  std::string subtitle;      // the string id shown now ("" when none)
  std::vector<Subtitle> subtitles;
};

class Video : public Service {
 public:
  static constexpr double kDefaultSeconds = 1.0;
  static constexpr double kDefaultFps = 25.0;

  explicit Video(Platform& p);

  // Each returns false (and reports a seam) when `name` is not a video object.
  bool Play(std::string_view name, Action on_end = nullptr);
  bool Loop(std::string_view name);
  bool Stop(std::string_view name);
  bool Pause(std::string_view name);
  bool Resume(std::string_view name);
  bool SetFrame(std::string_view name, int frame);
  bool SetResource(std::string_view name, std::string_view path);
  bool SetSubtitles(std::string_view name, std::vector<Subtitle> timeline);

  // --- queries -------------------------------------------------------------------
  bool IsPlaying(std::string_view name) const;  // playing, paused or not
  bool IsPaused(std::string_view name) const;
  int Frame(std::string_view name) const;
  int FrameCount(std::string_view name);
  double Duration(std::string_view name);
  // Seconds and frame count of a resource path from the media table (the
  // defaults when it is not listed), also for animations timed like videos.
  double ResourceSeconds(std::string_view resource);
  int ResourceFrames(std::string_view resource);
  // The state of a video that has been addressed, else nullptr.
  const VideoInfo* Info(std::string_view name) const;
  // Videos playing now, in start order.
  std::vector<const VideoInfo*> Playing() const;

  // Keep-awake request (a phone must not sleep while a video shows).
  void SetKeepAwake(bool on);
  bool KeepAwake() const { return keep_awake_; }


  void Step(double dt, const DueFn& due) override;
  std::uint64_t QuietFrames(double dt, std::uint64_t limit) const override;
  void SkipQuiet(double dt, std::uint64_t n) override;
  void Reset() override;

 private:
  struct Media {
    double seconds = kDefaultSeconds;
    int frames = static_cast<int>(kDefaultSeconds * kDefaultFps);
    std::vector<Subtitle> subtitles;
  };
  struct Entry {
    VideoInfo info;
    ObjIndex index = kNoObject;
    Action on_end;
    std::uint64_t seq = 0;
    std::size_t next_sub = 0;  // next subtitle to send
  };
  Entry* Get(std::string_view name, std::string_view op);
  const Entry* Peek(std::string_view name) const;
  void StartPlay(Entry& e, bool loop, Action on_end);
  void Halt(Entry& e);
  void ApplyMedia(Entry& e, std::string_view resource);
  void ShowFrame(Entry& e);
  // One frame of a playing video; true when it ends in it.
  bool Tick(Entry& e, double dt, const DueFn& due);
  void SendSubtitles(Entry& e, double upto, double offset, double from, const DueFn& due);
  void Forget(std::string_view name);
  const Media& MediaOf(std::string_view resource);
  void LoadMedia();
  void ReadMediaTable(const Value& table, const std::string& file);

  Platform& plat_;
  std::unordered_map<std::string, std::unique_ptr<Entry>, StringHash, std::equal_to<>> entries_;
  std::vector<Entry*> running_;  // playing, in start order
  std::unordered_map<std::string, Media, StringHash, std::equal_to<>> media_;
  Media default_media_;
  bool media_loaded_ = false;
  bool keep_awake_ = false;
};

}  // namespace plat
