/*
 * Keeps a list of started sounds in start order and moves their time on frame by frame. Both ways
 * to play meet in Start, which looks up the length and appends an entry. Step advances the entries
 * through Tick, hands the end actions of finished ones to the clock and closes the gaps.
 * QuietFrames and SkipQuiet run the same Tick, so jumping over frames leaves the same times as
 * stepping through them. Stopping erases an entry together with its end action.
 */
#include "platform/sound.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/platform.h"

namespace plat {

namespace {

// Float slack so that a 0.5 s sound ends on frame 30 at 60 Hz.
constexpr double kEps = 1e-9;

}  // namespace

std::string_view SoundChannelName(SoundChannel c) {
  switch (c) {
    case SoundChannel::Effects: return "snd";
    case SoundChannel::Environment: return "env";
    case SoundChannel::Music: return "mus";
    case SoundChannel::Voice: return "voc";
  }
  return "snd";
}

std::optional<SoundChannel> SoundChannelFromName(std::string_view n) {
  if (n == "snd" || n == "sfx") return SoundChannel::Effects;
  if (n == "env") return SoundChannel::Environment;
  if (n == "mus" || n == "soundtrack") return SoundChannel::Music;
  if (n == "voc" || n == "voice") return SoundChannel::Voice;
  return std::nullopt;
}

std::string_view SoundVolumeKey(SoundChannel c) {
  switch (c) {
    case SoundChannel::Effects: return "sfx";
    case SoundChannel::Environment: return "env";
    case SoundChannel::Music: return "soundtrack";
    case SoundChannel::Voice: return "voice";
  }
  return "sfx";
}

Sound::Sound(Platform& p) : Service(p.trace()), plat_(p) {}

// The flag is set before anything can fail, so a missing or malformed table is tried once and not
// read again for each sound.
void Sound::LoadMedia() {
  media_loaded_ = true;
  const auto file = plat_.AssetPath("assets/media.json");
  std::ifstream in(file);
  if (!in) return;  // no table: every sound takes the default
  std::stringstream ss;
  ss << in.rdbuf();
  Value v;
  std::string error;
  if (!ParseValue(ss.str(), v, &error) || !v.is_object()) {
    plat_.trace().Log("[sound] media table " + file.string() + " is malformed (" + error +
                      "); every sound lasts " + FormatSeconds(kDefaultSeconds) + " s");
    return;
  }
  try {
    for (auto it = v.begin(); it != v.end(); ++it) {
      const Value& e = it.value();
      // An entry is either a bare number or an object: 1.5 and {"seconds": 1.5} give the same
      // length.
      const Value& seconds = e.is_object() ? Member(e, "seconds") : e;
      // An entry of the video's without seconds is none of the sound's.
      if (e.is_object() && seconds.is_null()) continue;
      // A value that is no number becomes -1 and so shares the skip below with negative lengths.
      // Zero is accepted; such a one-shot sound ends in its first unpaused step.
      double s = seconds.is_number() ? seconds.get<double>() : -1;
      if (!std::isfinite(s) || s < 0) {
        plat_.trace().Log("[sound] media table " + file.string() + ": " + it.key() +
                          " has no length in seconds, skipped");
        continue;
      }
      media_[it.key()] = s;
    }
  } catch (const Value::exception& ex) {
    plat_.trace().Log("[sound] media table " + file.string() + ": " + ex.what() + " (the rest is skipped)");
  }
}

double Sound::Duration(std::string_view path) {
  if (!media_loaded_) LoadMedia();
  auto it = media_.find(path);
  return it == media_.end() ? kDefaultSeconds : it->second;
}

double Sound::Volume(SoundChannel channel) const { return plat_.settings().Volume(SoundVolumeKey(channel)); }

bool Sound::HasDevice() const { return plat_.device().sound_device; }

SoundId Sound::Start(SoundChannel channel, std::string_view path, bool loop, double fade_in, bool streamed,
                     Action on_end) {
  Entry e;
  e.info.id = next_id_++;
  e.info.path = std::string(path);
  e.info.channel = channel;
  e.info.loop = loop;
  e.info.streamed = streamed;
  // Negative and NaN fades both fail the comparison and are stored as 0.
  e.info.fade_in = fade_in > 0 ? fade_in : 0;
  // Duration must come before the search of media_ on the next line, since its first call is what
  // loads the table.
  e.info.duration = Duration(path);
  if (media_.find(path) == media_.end()) plat_.trace().Seam("no media entry " + std::string(path));
  e.on_end = std::move(on_end);
  e.seq = plat_.NextSeq();
  std::string line = std::string("[sound] ") + (streamed ? "stream " : "play ") + e.info.path + " on " +
                     std::string(SoundChannelName(channel));
  if (loop) line += ", looping";
  if (e.info.fade_in > 0) line += ", fade-in " + FormatSeconds(e.info.fade_in) + " s";
  if (!loop) line += ", " + FormatSeconds(e.info.duration) + " s";
  Note(std::move(line));
  const SoundId id = e.info.id;
  playing_.push_back(std::move(e));
  return id;
}

SoundId Sound::Play(SoundChannel channel, std::string_view path, bool loop, double fade_in, Action on_end) {
  return Start(channel, path, loop, fade_in, false, std::move(on_end));
}

SoundId Sound::PlayStream(std::string_view path, Action on_end) {
  return PlayStream(path, false, 0, std::move(on_end));
}

SoundId Sound::PlayStream(std::string_view path, bool loop, double fade_in, Action on_end) {
  return Start(SoundChannel::Effects, path, loop, fade_in, true, std::move(on_end));
}

// The log line is built first because the erase destroys the entry it reads. The fade-out goes
// into that line only.
void Sound::Drop(std::size_t i, double fade_out) {
  std::string line = "[sound] stop " + playing_[i].info.path + " on " +
                     std::string(SoundChannelName(playing_[i].info.channel));
  if (fade_out > 0) line += ", fade-out " + FormatSeconds(fade_out) + " s";
  Note(std::move(line));
  playing_.erase(playing_.begin() + static_cast<std::ptrdiff_t>(i));
}

void Sound::Stop(std::string_view path, double fade_out) {
  // Runs from the back because Drop shifts later entries down: going forward, the second of two
  // neighbouring matches would be passed over. The log therefore names the latest started first.
  for (std::size_t i = playing_.size(); i-- > 0;)
    if (playing_[i].info.path == path) Drop(i, fade_out);
}

void Sound::Stop(SoundId id, double fade_out) {
  for (std::size_t i = 0; i < playing_.size(); ++i)
    if (playing_[i].info.id == id) return Drop(i, fade_out);
}

void Sound::StopChannel(SoundChannel channel, double fade_out) {
  for (std::size_t i = playing_.size(); i-- > 0;)
    if (playing_[i].info.channel == channel) Drop(i, fade_out);
}

void Sound::StopAll() {
  if (playing_.empty()) return;
  Note("[sound] stop all (" + std::to_string(playing_.size()) + ")");
  playing_.clear();
}

// Counts only the sounds whose state changes, so a second call in a row logs 0.
void Sound::PauseAll() {
  int n = 0;
  for (auto& e : playing_)
    if (!e.info.paused) e.info.paused = true, ++n;
  Note("[sound] pause all (" + std::to_string(n) + ")");
}

void Sound::ResumeAll() {
  int n = 0;
  for (auto& e : playing_)
    if (e.info.paused) e.info.paused = false, ++n;
  Note("[sound] resume all (" + std::to_string(n) + ")");
}

bool Sound::IsPlaying(std::string_view path) const {
  for (const auto& e : playing_)
    if (e.info.path == path) return true;
  return false;
}

bool Sound::IsPlaying(SoundId id) const { return Find(id) != nullptr; }

// The pointer leads into playing_, so it holds only until a sound is next started, stopped or
// stepped.
const SoundInfo* Sound::Find(SoundId id) const {
  for (const auto& e : playing_)
    if (e.info.id == id) return &e.info;
  return nullptr;
}

std::vector<const SoundInfo*> Sound::Playing() const {
  std::vector<const SoundInfo*> out;
  out.reserve(playing_.size());
  for (const auto& e : playing_) out.push_back(&e.info);
  return out;
}

std::vector<const SoundInfo*> Sound::OnChannel(SoundChannel channel) const {
  std::vector<const SoundInfo*> out;
  for (const auto& e : playing_)
    if (e.info.channel == channel) out.push_back(&e.info);
  return out;
}

namespace {
// One frame of a playing sound's time; true when it ends in it.
bool Tick(SoundInfo& info, double dt) {
  if (info.paused) return false;
  info.elapsed += dt;
  if (info.loop) {
    // Keeps the overshoot so that a loop doesn't drift: at length 2, an elapsed 2.25 becomes 0.25.
    // A zero length is left out, since fmod by 0 gives NaN.
    if (info.duration > 0 && info.elapsed >= info.duration) info.elapsed = std::fmod(info.elapsed, info.duration);
    return false;
  }
  return info.elapsed + kEps >= info.duration;
}
}  // namespace

// Compacts in place: `keep` is the next free slot, and survivors move down into it in start order.
// `due` has to queue the action, not run it, because an action that starts or stops a sound would
// change playing_ under this loop.
void Sound::Step(double dt, const DueFn& due) {
  std::size_t keep = 0;
  for (std::size_t i = 0; i < playing_.size(); ++i) {
    Entry& e = playing_[i];
    const bool ended = Tick(e.info, dt);
    if (ended) {
      // Time within the frame at which the sound ended. With dt 0.1, length 0.5 and elapsed now
      // 0.56, the overshoot is 0.06 and `at` is 0.04. The clamp is needed because kEps lets a
      // sound end slightly early, which would put `at` just past dt.
      double at = dt - (e.info.elapsed - e.info.duration);
      at = at < 0 ? 0 : (at > dt ? dt : at);
      Note("[sound] end " + e.info.path + " on " + std::string(SoundChannelName(e.info.channel)));
      if (e.on_end) due(at, e.seq, std::move(e.on_end));
    } else {
      if (keep != i) playing_[keep] = std::move(e);
      ++keep;
    }
  }
  playing_.erase(playing_.begin() + static_cast<std::ptrdiff_t>(keep), playing_.end());
}

// Finds the smallest number of frames before any one-shot sound ends, by ticking a copy. Repeated
// adding rounds as Step does, which a division would not. For length 1 and dt 0.25, three ticks
// pass and the fourth ends it, so the answer is 3. An end without an action counts too, since Step
// must still log and remove it.
std::uint64_t Sound::QuietFrames(double dt, std::uint64_t limit) const {
  std::uint64_t quiet = limit;
  for (const Entry& e : playing_) {
    if (e.info.paused || e.info.loop) continue;
    SoundInfo info = e.info;
    std::uint64_t m = 0;
    while (m < quiet && !Tick(info, dt)) ++m;
    quiet = m;
  }
  return quiet;
}

// Tick's result is ignored, so an n above what QuietFrames gave would leave finished sounds in the
// list. Loops do advance and wrap here.
void Sound::SkipQuiet(double dt, std::uint64_t n) {
  for (Entry& e : playing_)
    for (std::uint64_t k = 0; k < n && !e.info.paused; ++k) Tick(e.info, dt);
}

// next_id_ and the media table are kept, so an id held from the old run never matches a sound of
// the new one.
void Sound::Reset() {
  if (!playing_.empty()) Note("[sound] level switch: stop all (" + std::to_string(playing_.size()) + ")");
  playing_.clear();
}

}  // namespace plat
