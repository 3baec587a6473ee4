#pragma once
// Headless sound: four channels that keep state only. Nothing is heard; a
// sound "plays" for its duration from assets/media.json and then ends.
//
// - A sound plays once or looping, with an optional fade-in. A one-shot sound
//   ends after its duration and then runs its end action; a looping one never
//   ends by itself.
// - Stop (by path, by channel, all) drops sounds at once and runs no end
//   action; the fade-out asked for is recorded, not waited for.
// - PauseAll pauses every sound playing now (their time stands still);
//   ResumeAll resumes them. Sounds started while paused play normally.
// - Volumes are the settings' per channel ("sfx", "env", "soundtrack", "voice").
// - A level switch stops every sound without end actions: what plays belongs
//   to the run that asked for it.
//
// Durations: assets/media.json maps a path, as the logic names it
// ("assets/levels/common/audio/aud_menu_clk"), to seconds, or to an object
// with "seconds". A path not listed lasts kDefaultSeconds, and playing it is
// a seam ("no media entry <path>").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/service.h"

namespace plat {

class Platform;

enum class SoundChannel : std::uint8_t { Effects, Environment, Music, Voice };
inline constexpr int kSoundChannelCount = 4;
// "snd", "env", "mus", "voc".
std::string_view SoundChannelName(SoundChannel c);
// Takes the logic's names ("snd", "env", "mus", "voc") and the settings'
// names ("sfx", "env", "soundtrack", "voice").
std::optional<SoundChannel> SoundChannelFromName(std::string_view name);
// The settings' volume key of a channel: "sfx", "env", "soundtrack", "voice".
std::string_view SoundVolumeKey(SoundChannel c);

using SoundId = std::uint64_t;

struct SoundInfo {
  SoundId id = 0;
  std::string path;
  SoundChannel channel = SoundChannel::Effects;
  bool loop = false;
  bool streamed = false;  // the streamed track on the effects channel
  bool paused = false;
  double fade_in = 0;
  double elapsed = 0;  // seconds played (wraps for looping sounds)
  double duration = 0;
};

class Sound : public Service {
 public:
  static constexpr double kDefaultSeconds = 1.0;

  explicit Sound(Platform& p);

  // Plays `path` on a channel; returns its id (never 0).
  SoundId Play(SoundChannel channel, std::string_view path, bool loop = false, double fade_in = 0,
               Action on_end = nullptr);
  // The streamed track on the effects channel: once and without a fade, or
  // with the loop flag and fade-in given.
  SoundId PlayStream(std::string_view path, Action on_end = nullptr);
  SoundId PlayStream(std::string_view path, bool loop, double fade_in, Action on_end = nullptr);

  // Stops every sound playing `path`; no end action runs.
  void Stop(std::string_view path, double fade_out = 0);
  void Stop(SoundId id, double fade_out = 0);
  // Stops everything on a channel (StopChannel(Music, 2) stops all music).
  void StopChannel(SoundChannel channel, double fade_out = 0);
  void StopAll();

  void PauseAll();
  void ResumeAll();

  // --- queries -----------------------------------------------------------------
  bool IsPlaying(std::string_view path) const;  // playing or paused
  bool IsPlaying(SoundId id) const;
  const SoundInfo* Find(SoundId id) const;
  // Sounds in start order (all, or one channel's).
  std::vector<const SoundInfo*> Playing() const;
  std::vector<const SoundInfo*> OnChannel(SoundChannel channel) const;
  double Volume(SoundChannel channel) const;
  // The "no sound device" answer: false when the device has none.
  bool HasDevice() const;
  // Seconds of a path from assets/media.json (kDefaultSeconds when not listed).
  double Duration(std::string_view path);

  // What happened, one line each ("sound play <path> on <channel> ..."); the
  // front end prints and clears it. Each line also goes to the trace.

  void Step(double dt, const DueFn& due) override;
  std::uint64_t QuietFrames(double dt, std::uint64_t limit) const override;
  void SkipQuiet(double dt, std::uint64_t n) override;
  void Reset() override;

 private:
  struct Entry {
    SoundInfo info;
    Action on_end;
    std::uint64_t seq = 0;  // start order, for ties at the clock
  };
  SoundId Start(SoundChannel channel, std::string_view path, bool loop, double fade_in, bool streamed,
                Action on_end);
  void LoadMedia();
  void Drop(std::size_t i, double fade_out);

  Platform& plat_;
  std::vector<Entry> playing_;  // start order
  std::unordered_map<std::string, double, StringHash, std::equal_to<>> media_;
  bool media_loaded_ = false;
  SoundId next_id_ = 1;
};

}  // namespace plat
