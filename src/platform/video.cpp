/*
 * Plays videos as positions in seconds on a timeline, with lengths, frame counts and subtitles
 * taken from a media table that is read at the first lookup. Get makes an entry the first time an
 * operation names a video object, and StartPlay puts it at the end of running_, which holds the
 * playing entries in start order. Step moves each of them through Tick, which hands subtitles and
 * end actions to the caller's `due` with their time inside the frame and writes the frame number
 * to the scene object. QuietFrames and SkipQuiet repeat the same sums to jump over frames in which
 * nothing is due.
 */
#include "platform/video.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/platform.h"

namespace plat {

namespace {

// Summed frame times can land a hair short of a subtitle, the end or a frame boundary; this slack
// counts them as reached.
constexpr double kEps = 1e-9;
// A looping video shorter than a frame wraps at most this often per frame.
constexpr int kMaxWrapsPerFrame = 64;

double Clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The next_sub cursor relies on this order. The sort is stable, so rows with the same time, such
// as a hide followed by a show, keep the order they were given in.
void SortTimeline(std::vector<Subtitle>& t) {
  std::stable_sort(t.begin(), t.end(), [](const Subtitle& a, const Subtitle& b) { return a.time < b.time; });
}

}  // namespace

Video::Video(Platform& p) : Service(p.trace()), plat_(p) {
  plat_.scene().AddDeleteObserver([this](const Object& o) {
    if (o.kind == Kind::Video) Forget(o.name);
  });
}

void Video::LoadMedia() {
  // Set before the file is opened, so a missing or malformed table is tried once and not at every
  // lookup.
  media_loaded_ = true;
  const auto file = plat_.AssetPath("assets/media.json");
  std::ifstream in(file);
  if (!in) return;
  std::stringstream ss;
  ss << in.rdbuf();
  Value v;
  std::string error;
  if (!ParseValue(ss.str(), v, &error) || !v.is_object()) {
    plat_.trace().Log("[video] media table " + file.string() + " is malformed (" + error +
                      "); every video lasts " + FormatSeconds(kDefaultSeconds) + " s");
    return;
  }
  // Each entry is stored only when it is complete, so those read before an exception stay usable.
  try {
    ReadMediaTable(v, file.string());
  } catch (const Value::exception& ex) {
    plat_.trace().Log("[video] media table " + file.string() + ": " + ex.what() + " (the rest is skipped)");
  }
}

void Video::ReadMediaTable(const Value& v, const std::string& file) {
  for (auto it = v.begin(); it != v.end(); ++it) {
    const Value& e = it.value();
    Media m;
    const Value& seconds = e.is_object() ? Member(e, "seconds") : e;
    // An entry is either a plain number of seconds or an object. An object without "seconds" gets
    // the default length; any other type becomes -1 and is skipped below.
    double s = e.is_object() && seconds.is_null() ? kDefaultSeconds : seconds.is_number() ? seconds.get<double>() : -1;
    if (!std::isfinite(s) || s < 0) {
      plat_.trace().Log("[video] media table " + file + ": " + it.key() + " has no length in seconds, skipped");
      continue;
    }
    m.seconds = s;
    double f = Num(Member(e, "frames"), -1);
    // A given count is cut to a whole number and capped at 1e9. Otherwise it follows from the
    // length and is at least 1, because ShowFrame and SetFrame clamp to the range 0 to frames - 1.
    m.frames = std::isfinite(f) && f >= 1 ? ToInt(std::min(f, 1e9)) : std::max(1, ToInt(std::round(s * kDefaultFps)));
    const Value& subs = Member(e, "subtitles");
    if (subs.is_array()) {
      for (const Value& row : subs) {
        double t = Num(At(row, 0), -1);
        std::string id = Str(At(row, 1));
        if (!std::isfinite(t) || t < 0 || id.empty()) {
          plat_.trace().Log("[video] media table " + file + ": bad subtitle of " + it.key() + " skipped");
          continue;
        }
        // A row is time, id and show; without the third item the subtitle is shown.
        m.subtitles.push_back(Subtitle{t, std::move(id), At(row, 2).is_null() ? true : Flag(At(row, 2))});
      }
      SortTimeline(m.subtitles);
    }
    media_[it.key()] = std::move(m);
  }
}

const Video::Media& Video::MediaOf(std::string_view resource) {
  if (!media_loaded_) LoadMedia();
  auto it = media_.find(resource);
  return it == media_.end() ? default_media_ : it->second;
}

void Video::ApplyMedia(Entry& e, std::string_view resource) {
  const Media& m = MediaOf(resource);
  // Comparing addresses tells "not in the table" from an entry that happens to hold the default
  // values. A video with no resource at all is not reported.
  if (&m == &default_media_ && !resource.empty()) plat_.trace().Seam("no media entry " + std::string(resource));
  e.info.resource = std::string(resource);
  e.info.seconds = m.seconds;
  e.info.frames = m.frames;
  // The table's timeline replaces one given through SetSubtitles, so that one has to be set again
  // after a change of resource.
  e.info.subtitles = m.subtitles;
  e.next_sub = 0;
  if (Object* o = plat_.scene().At(e.index)) o->frame_count = m.frames;
}

// Finds the entry for an operation, or makes it from the scene object. A name that is missing or
// belongs to another kind of object gives null, a note and a seam. The entry sits behind a
// unique_ptr, so the raw pointers in running_ stay good while entries_ grows.
Video::Entry* Video::Get(std::string_view name, std::string_view op) {
  auto it = entries_.find(name);
  Object* o = nullptr;
  if (it == entries_.end()) {
    o = plat_.scene().Find(name);
    if (!o || o->kind != Kind::Video) {
      Note("[video] " + std::string(op) + " " + std::string(name) + ": no video object of that name");
      plat_.trace().Seam((o ? "not a video object " : "no scene object ") + std::string(name));
      return nullptr;
    }
    auto e = std::make_unique<Entry>();
    e->info.name = std::string(name);
    e->index = o->self;
    Entry* raw = e.get();
    entries_.emplace(std::string(name), std::move(e));
    ApplyMedia(*raw, o->resource);
    return raw;
  }
  Entry& e = *it->second;
  // The resource may have been changed on the object itself.
  o = plat_.scene().At(e.index);
  if (o && o->resource != e.info.resource) ApplyMedia(e, o->resource);
  return &e;
}

// Lookup for the const queries: it makes no entry and reports no seam, so a video that no
// operation has touched simply counts as not playing.
const Video::Entry* Video::Peek(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : it->second.get();
}

void Video::ShowFrame(Entry& e) {
  const double len = e.info.seconds;
  int frame = 0;
  // For 2 s and 30 frames, position 1 gives 1 / 2 * 30 = 15. At the very end the result is 30,
  // which the clamp below turns into the last frame, 29.
  if (len > 0) frame = ToInt(std::floor(e.info.position / len * e.info.frames + kEps));
  frame = std::clamp(frame, 0, e.info.frames - 1);
  if (Object* o = plat_.scene().At(e.index)) o->Set(Prop::Frame, frame);
}

void Video::StartPlay(Entry& e, bool loop, Action on_end) {
  e.info.playing = true;
  e.info.loop = loop;
  e.info.paused = false;
  e.info.position = 0;
  e.info.subtitle.clear();
  e.next_sub = 0;
  e.on_end = std::move(on_end);
  // One number per start; all that this run hands to `due` carries it.
  e.seq = plat_.NextSeq();
  ShowFrame(e);
  // A restart counts as a new start: it moves to the end of the start order.
  auto it = std::find(running_.begin(), running_.end(), &e);
  if (it != running_.end()) running_.erase(it);
  running_.push_back(&e);
  Note("[video] " + std::string(loop ? "loop " : "play ") + e.info.name + " (" +
       (e.info.resource.empty() ? std::string("no resource") : e.info.resource) + ", " + FormatSeconds(e.info.seconds) +
       " s, " + std::to_string(e.info.frames) + " frames)");
}

// The end action is dropped without being run. The position and the object's frame are left as
// they are, so the picture stays where it stopped.
void Video::Halt(Entry& e) {
  e.info.playing = false;
  e.info.paused = false;
  e.on_end = nullptr;
  auto it = std::find(running_.begin(), running_.end(), &e);
  if (it != running_.end()) running_.erase(it);
}

bool Video::Play(std::string_view name, Action on_end) {
  Entry* e = Get(name, "play");
  if (!e) return false;
  StartPlay(*e, false, std::move(on_end));
  return true;
}

bool Video::Loop(std::string_view name) {
  Entry* e = Get(name, "loop");
  if (!e) return false;
  StartPlay(*e, true, nullptr);
  return true;
}

bool Video::Stop(std::string_view name) {
  Entry* e = Get(name, "stop");
  if (!e) return false;
  if (e->info.playing) Note("[video] stop " + e->info.name);
  Halt(*e);
  return true;
}

bool Video::Pause(std::string_view name) {
  Entry* e = Get(name, "pause");
  if (!e) return false;
  if (e->info.playing && !e->info.paused) {
    e->info.paused = true;
    Note("[video] pause " + e->info.name);
  }
  return true;
}

bool Video::Resume(std::string_view name) {
  Entry* e = Get(name, "resume");
  if (!e) return false;
  if (e->info.paused) {
    e->info.paused = false;
    Note("[video] resume " + e->info.name);
  }
  return true;
}

bool Video::SetFrame(std::string_view name, int frame) {
  Entry* e = Get(name, "set frame");
  if (!e) return false;
  frame = std::clamp(frame, 0, e->info.frames - 1);
  // The start time of the frame: frame 15 of 30 in a 2 s video is 2 * 15 / 30 = 1 s.
  e->info.position = e->info.frames > 0 ? e->info.seconds * frame / e->info.frames : 0;
  // Subtitles behind the new place are not sent.
  e->next_sub = 0;
  // Strictly earlier, so a subtitle exactly at the new position is still sent by the next Tick.
  while (e->next_sub < e->info.subtitles.size() && e->info.subtitles[e->next_sub].time < e->info.position)
    ++e->next_sub;
  if (Object* o = plat_.scene().At(e->index)) o->Set(Prop::Frame, frame);
  return true;
}

bool Video::SetResource(std::string_view name, std::string_view path) {
  Entry* e = Get(name, "set resource");
  if (!e) return false;
  plat_.scene().SetResource(name, path);
  ApplyMedia(*e, path);
  // Playing, paused and the end action are untouched: a running video goes on from the start of
  // the new resource.
  e->info.position = 0;
  ShowFrame(*e);
  Note("[video] resource " + e->info.name + " = " + std::string(path));
  return true;
}

bool Video::SetSubtitles(std::string_view name, std::vector<Subtitle> timeline) {
  Entry* e = Get(name, "set subtitles");
  if (!e) return false;
  SortTimeline(timeline);
  e->info.subtitles = std::move(timeline);
  e->next_sub = 0;
  while (e->next_sub < e->info.subtitles.size() && e->info.subtitles[e->next_sub].time < e->info.position)
    ++e->next_sub;
  return true;
}

bool Video::IsPlaying(std::string_view name) const {
  const Entry* e = Peek(name);
  return e && e->info.playing;
}

bool Video::IsPaused(std::string_view name) const {
  const Entry* e = Peek(name);
  return e && e->info.paused;
}

// Reads the scene object directly, so it works without an entry.
int Video::Frame(std::string_view name) const { return ToInt(plat_.scene().Get(name, Prop::Frame)); }

int Video::FrameCount(std::string_view name) {
  Entry* e = Get(name, "frame count");
  return e ? e->info.frames : 0;
}

double Video::Duration(std::string_view name) {
  Entry* e = Get(name, "duration");
  return e ? e->info.seconds : 0;
}

double Video::ResourceSeconds(std::string_view resource) { return MediaOf(resource).seconds; }

int Video::ResourceFrames(std::string_view resource) { return MediaOf(resource).frames; }

const VideoInfo* Video::Info(std::string_view name) const {
  const Entry* e = Peek(name);
  return e ? &e->info : nullptr;
}

std::vector<const VideoInfo*> Video::Playing() const {
  std::vector<const VideoInfo*> out;
  out.reserve(running_.size());
  for (const Entry* e : running_) out.push_back(&e->info);
  return out;
}

void Video::SetKeepAwake(bool on) {
  if (keep_awake_ == on) return;
  keep_awake_ = on;
  Note(std::string("[video] keep awake ") + (on ? "on" : "off"));
}

void Video::SendSubtitles(Entry& e, double upto, double offset, double from, const DueFn& due) {
  // `offset`: time within the frame at which the video stood at `from`.
  auto& subs = e.info.subtitles;
  while (e.next_sub < subs.size() && subs[e.next_sub].time <= upto + kEps) {
    const Subtitle& s = subs[e.next_sub++];
    // The delay from the start of the frame. After a loop has wrapped at offset 0.1, `from` is 0
    // and a subtitle at 0.05 is due at 0.15. One already behind `from` is due at the offset
    // itself.
    const double at = offset + std::max(0.0, s.time - from);
    e.info.subtitle = s.show ? s.id : std::string();
    Note("[video] subtitle " + e.info.name + (s.show ? " show " : " hide ") + s.id);
    Value payload{{"video", e.info.name}, {"id", s.id}, {"text_id", s.id}, {"show", s.show}};
    // The payload is moved into the action because the entry may be forgotten before the action
    // runs.
    due(at, e.seq, [this, payload = std::move(payload)] { plat_.bus().Send(msg::kSubtitle, payload); });
  }
}

// Moves one video on by dt and returns true when a video that does not loop has reached its end. A
// loop uses the frame up piece by piece: with length 1, position 0.9 and dt 0.3, the first pass
// sends subtitles up to 1 and leaves offset 0.1 and 0.2 remaining, and the second ends at position
// 0.2.
bool Video::Tick(Entry& e, double dt, const DueFn& due) {
  bool ended = false;
  double pos = e.info.position;
  double remaining = dt;
  double offset = 0;
  const double len = e.info.seconds;
  for (int wraps = 0;; ++wraps) {
    const double end = pos + remaining;
    if (!e.info.loop) {
      if (end + kEps >= len) {
        SendSubtitles(e, len, offset, pos, due);
        // From position 0.9 in a video of length 1, the end falls 0.1 into the frame. The clamp
        // matters when kEps lets the end count although it lies just past dt.
        const double at = Clamp(offset + (len - pos), 0, dt);
        e.info.position = len;
        Note("[video] end " + e.info.name);
        if (e.on_end) due(at, e.seq, std::move(e.on_end));
        e.on_end = nullptr;
        ended = true;
      } else {
        SendSubtitles(e, end, offset, pos, due);
        e.info.position = end;
      }
      break;
    }
    // A loop of zero length gains nothing by wrapping, so it leaves here with position 0. Once the
    // wrap limit is reached, fmod folds the time still left into the length in one go.
    if (len <= 0 || end < len || wraps >= kMaxWrapsPerFrame) {
      SendSubtitles(e, end, offset, pos, due);
      e.info.position = len > 0 ? std::fmod(end, len) : 0;
      break;
    }
    SendSubtitles(e, len, offset, pos, due);
    offset += len - pos;
    remaining -= len - pos;
    pos = 0;
    // Each pass of the loop sends its subtitles anew.
    e.next_sub = 0;
  }
  ShowFrame(e);
  return ended;
}

void Video::Step(double dt, const DueFn& due) {
  // No logic runs inside Step (end actions go to the clock), so running_
  // only changes here, after the walk.
  const std::size_t n = running_.size();
  if (n == 0) return;
  std::vector<Entry*> ended;
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = *running_[i];
    // A paused video, or one whose object is not live, keeps its position and its place in the
    // start order.
    if (e.info.paused || !plat_.scene().IsLive(e.index)) continue;
    if (Tick(e, dt, due)) ended.push_back(&e);
  }
  for (Entry* e : ended) {
    e->info.playing = false;
    auto it = std::find(running_.begin(), running_.end(), e);
    if (it != running_.end()) running_.erase(it);
  }
}

// A looping video without subtitles never hands the clock anything; one
// that does not loop, until its end or its next subtitle.
std::uint64_t Video::QuietFrames(double dt, std::uint64_t limit) const {
  // Shrinks from video to video, so the result is the smallest count among them and later walks
  // can stop sooner.
  std::uint64_t quiet = limit;
  for (const Entry* e : running_) {
    if (e->info.paused || !plat_.scene().IsLive(e->index)) continue;
    const auto& subs = e->info.subtitles;
    if (e->info.loop) {
      if (!subs.empty()) return 0;
      continue;
    }
    const double next_sub = e->next_sub < subs.size() ? subs[e->next_sub].time : HUGE_VAL;
    double pos = e->info.position;
    std::uint64_t m = 0;
    while (m < quiet) {
      pos += dt;  // as Tick sums it
      // The same sums and the same slack as in Tick, so both agree on the frame. With length 1,
      // position 0.75 and dt 0.125, the first step reaches 0.875 and is quiet, the second reaches
      // 1 and ends the video: one quiet frame.
      if (pos + kEps >= e->info.seconds || next_sub <= pos + kEps) break;
      ++m;
    }
    quiet = m;
  }
  return quiet;
}

// Needs the same dt as QuietFrames and an n no larger than its answer. Tick's result is not looked
// at here, so a video that ended would stay in running_.
void Video::SkipQuiet(double dt, std::uint64_t n) {
  // Quiet frames hand nothing out; should one, it is dropped loudly rather than lost quietly.
  const DueFn none = [this](double, std::uint64_t, Action) { plat_.trace().Seam("a video handed out an end action in a frame jumped over"); };
  for (Entry* e : running_) {
    if (e->info.paused || !plat_.scene().IsLive(e->index)) continue;
    // Ticks n times instead of adding n * dt at once: rounding then gives exactly the position
    // that single frames would, and loops wrap as usual.
    for (std::uint64_t k = 0; k < n; ++k) Tick(*e, dt, none);
  }
}

void Video::Forget(std::string_view name) {
  auto it = entries_.find(name);
  if (it == entries_.end()) return;
  auto r = std::find(running_.begin(), running_.end(), it->second.get());
  // Taken out first, as running_ holds a plain pointer to the entry that is destroyed below. A
  // pending end action goes with it, unrun.
  if (r != running_.end()) running_.erase(r);
  entries_.erase(it);
}

void Video::Reset() {
  // The media table stays loaded; only the entries and the list pointing at them go.
  running_.clear();
  entries_.clear();
  if (keep_awake_) SetKeepAwake(false);
}

}  // namespace plat
