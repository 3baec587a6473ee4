/*
 * Runs keyframe tracks that write object properties over time. Start checks the keys, drops tracks
 * on the same properties and adds the new one; To and PlayClip build keys for it. Step advances
 * the tracks of live objects, writes their values and moves the end actions of finished tracks to
 * pending_, from where the caller's `due` runs them by id. Stopping, replacing or deleting
 * therefore cancels an action that has not run yet. QuietFrames and SkipQuiet let a caller jump
 * over frames in which no track ends.
 */
#include "platform/anim.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace plat {

namespace {

// Indexed by the Channel value in both directions, so the order must follow the enum.
constexpr std::array<std::string_view, 11> kChannelNames = {
    "x", "y", "pos", "scale_x", "scale_y", "scale", "alpha", "color", "angle", "frame", "mesh"};

constexpr int kMeshValues = 32;
// Size of the stack buffers for one sample; it must be at least the largest ChannelWidth, which is
// the mesh.
constexpr int kMaxWidth = kMeshValues;
// Float error over many frames must not leave a track a hair short of its end.
constexpr double kEndEpsilon = 1e-9;
bool Reached(double t, double end) { return t + kEndEpsilon >= end; }

// Properties a channel writes, as bits; channels overlap when they share one.
enum : std::uint32_t {
  kBitX = 1u << 0,
  kBitY = 1u << 1,
  kBitScaleX = 1u << 2,
  kBitScaleY = 1u << 3,
  kBitAlpha = 1u << 4,
  kBitColor = 1u << 5,
  kBitAngle = 1u << 6,
  kBitFrame = 1u << 7,
  kBitMesh = 1u << 8,
  kBitAll = 0xFFFFFFFFu,
};

// Two channels conflict when their masks intersect: Pos gives X and Y, so it replaces a running X
// track and is replaced by a new Y track.
std::uint32_t PropsOf(Channel c) {
  switch (c) {
    case Channel::X: return kBitX;
    case Channel::Y: return kBitY;
    case Channel::Pos: return kBitX | kBitY;
    case Channel::ScaleX: return kBitScaleX;
    case Channel::ScaleY: return kBitScaleY;
    case Channel::Scale: return kBitScaleX | kBitScaleY;
    case Channel::Alpha: return kBitAlpha;
    case Channel::Color: return kBitColor;
    case Channel::Angle: return kBitAngle;
    case Channel::Frame: return kBitFrame;
    case Channel::Mesh: return kBitMesh;
  }
  return 0;
}

void ReadPresent(Object& o, Channel c, double* out) {
  switch (c) {
    case Channel::X: out[0] = o.Get(Prop::X); break;
    case Channel::Y: out[0] = o.Get(Prop::Y); break;
    case Channel::Pos:
      out[0] = o.Get(Prop::X);
      out[1] = o.Get(Prop::Y);
      break;
    case Channel::ScaleX: out[0] = o.Get(Prop::ScaleX); break;
    case Channel::ScaleY: out[0] = o.Get(Prop::ScaleY); break;
    case Channel::Scale:
      out[0] = o.Get(Prop::ScaleX);
      out[1] = o.Get(Prop::ScaleY);
      break;
    case Channel::Alpha: out[0] = o.Get(Prop::Alpha); break;
    case Channel::Color:
      out[0] = o.Get(Prop::R);
      out[1] = o.Get(Prop::G);
      out[2] = o.Get(Prop::B);
      break;
    case Channel::Angle: out[0] = o.Get(Prop::Angle); break;
    case Channel::Frame: out[0] = o.Get(Prop::Frame); break;
    case Channel::Mesh:
      // Reading can change the object: a mesh of another size is brought to 32 values, with zeros
      // for the added ones, so the copy fills the buffer exactly.
      if (o.mesh.size() != static_cast<std::size_t>(kMeshValues)) o.mesh.resize(kMeshValues, 0.0);
      std::copy(o.mesh.begin(), o.mesh.end(), out);
      break;
  }
}

}  // namespace

std::string_view ChannelName(Channel c) { return kChannelNames[static_cast<int>(c)]; }

std::optional<Channel> ChannelFromName(std::string_view name) {
  for (std::size_t i = 0; i < kChannelNames.size(); ++i)
    if (kChannelNames[i] == name) return static_cast<Channel>(i);
  return std::nullopt;
}

int ChannelWidth(Channel c) {
  switch (c) {
    case Channel::Pos:
    case Channel::Scale: return 2;
    case Channel::Color: return 3;
    case Channel::Mesh: return kMeshValues;
    default: return 1;
  }
}

// Halfway, at f = 0.5, mode 1 gives 0.25, mode 2 gives 0.75, and mode 3 and the linear default
// give 0.5. Every mode maps 0 to 0 and 1 to 1, so segments meet at their keys.
double Ease(int mode, double f) {
  f = std::clamp(f, 0.0, 1.0);
  switch (mode) {
    case 1: return f * f;
    case 2: return 1.0 - (1.0 - f) * (1.0 - f);
    case 3: return f * f * (3.0 - 2.0 * f);
    default: return f;
  }
}

struct Animator::Track {
  TrackId id = 0;
  ObjIndex obj = kNoObject;
  const Object* ptr = nullptr;  // the slot must still hold this object
  Channel ch = Channel::X;
  std::uint32_t props = 0;
  bool loop = false;
  std::uint64_t seq = 0;
  double t = 0;    // time since start
  double end = 0;  // time of the last key
  std::size_t seg = 1;  // index of the key ending the current segment
  std::vector<Key> keys;  // sorted, every key with ChannelWidth values
  Action on_end;
  // Frame tracks write whole frames (rounded down, or up for a clip played
  // backwards), kept within these bounds (clips).
  bool frame_up = false;
  double frame_lo = -std::numeric_limits<double>::infinity();
  double frame_hi = std::numeric_limits<double>::infinity();

  // One frame of the track's time; true when a track that does not loop
  // ends in it (a loop starts over instead).
  bool Tick(double dt) {
    t += dt;
    if (!Reached(t, end)) return false;
    if (!loop) return true;
    const double first = keys.front().t;
    // Carries the overshoot into the next round and wraps to the first key, not to zero: with keys
    // from 0.5 to 2.0, a time of 2.1 becomes 0.5 + fmod(1.6, 1.5) = 0.6. The wait before the first
    // key is thus not repeated.
    t = first + std::fmod(std::max(0.0, t - first), end - first);
    seg = 1;
    return false;
  }

  // Interpolated values at time t into out.
  void Sample(double at, double* out) {
    const int w = ChannelWidth(ch);
    // Until the first key's time is reached, the track holds that key's value.
    if (keys.size() == 1 || at <= keys.front().t) {
      std::copy_n(keys.front().v.begin(), w, out);
      return;
    }
    if (at >= end) {
      std::copy_n(keys.back().v.begin(), w, out);
      return;
    }
    // Time only moves forward between loop restarts, which reset seg.
    if (seg < 1 || seg >= keys.size() || keys[seg - 1].t > at) seg = 1;
    while (seg + 1 < keys.size() && keys[seg].t <= at) ++seg;
    const Key& a = keys[seg - 1];
    const Key& b = keys[seg];
    const double span = b.t - a.t;
    // The easing mode comes from the key that ends the segment; the mode of the first key has no
    // effect.
    const double e = span > 0 ? Ease(b.mode, (at - a.t) / span) : 1.0;
    for (int i = 0; i < w; ++i) out[i] = a.v[i] + (b.v[i] - a.v[i]) * e;
  }

  void Write(Object& o, const double* v) const {
    switch (ch) {
      case Channel::X: o.Set(Prop::X, v[0]); break;
      case Channel::Y: o.Set(Prop::Y, v[0]); break;
      case Channel::Pos:
        o.Set(Prop::X, v[0]);
        o.Set(Prop::Y, v[1]);
        break;
      case Channel::ScaleX: o.Set(Prop::ScaleX, v[0]); break;
      case Channel::ScaleY: o.Set(Prop::ScaleY, v[0]); break;
      case Channel::Scale:
        o.Set(Prop::ScaleX, v[0]);
        o.Set(Prop::ScaleY, v[1]);
        break;
      case Channel::Alpha: o.Set(Prop::Alpha, v[0]); break;
      case Channel::Color:
        o.Set(Prop::R, v[0]);
        o.Set(Prop::G, v[1]);
        o.Set(Prop::B, v[2]);
        break;
      case Channel::Angle: o.Set(Prop::Angle, v[0]); break;
      case Channel::Frame:
        // Whole frames only; the bounds catch the extra frame that PlayClip adds past the last
        // one.
        o.Set(Prop::Frame, std::clamp(frame_up ? std::ceil(v[0]) : std::floor(v[0]), frame_lo, frame_hi));
        break;
      case Channel::Mesh:
        if (o.mesh.size() != static_cast<std::size_t>(kMeshValues)) o.mesh.resize(kMeshValues, 0.0);
        std::copy_n(v, kMeshValues, o.mesh.begin());
        break;
    }
  }
};

// The observer holds only a weak pointer, so a deletion in the scene after this animator is gone
// finds nothing to lock and does nothing.
Animator::Animator(Scene& scene) : scene_(scene), self_(std::make_shared<Animator*>(this)) {
  std::weak_ptr<Animator*> self = self_;
  scene_.AddDeleteObserver([self](const Object& o) {
    if (auto a = self.lock()) (*a)->OnDelete(o);
  });
}

// Defined here, after Track, because destroying the tracks needs the complete type.
Animator::~Animator() = default;

// Returns 0 and leaves running tracks alone when the object is unknown or the keys are unusable.
// An accepted start replaces tracks that share a property, even on another channel.
TrackId Animator::Start(std::string_view object, Channel ch, std::vector<Key> keys, Action on_end, bool loop) {
  const ObjIndex idx = scene_.IndexOf(object);
  Object* o = scene_.At(idx);
  if (!o) {
    scene_.Seam("no scene object " + std::string(object));
    return 0;
  }
  if (keys.empty()) return 0;
  const std::size_t w = static_cast<std::size_t>(ChannelWidth(ch));
  for (const Key& k : keys)
    if (!(k.t >= 0) || !std::isfinite(k.t)) return 0;
  // The stable sort keeps keys of equal time in the given order, so two keys at the same time make
  // a jump from the first value to the second.
  if (!std::is_sorted(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.t < b.t; }))
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.t < b.t; });
  // Only the first key may stand for the present value; any other must be complete.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const bool ok = keys[i].v.size() == w || (i == 0 && keys[i].v.empty());
    if (!ok) return 0;
  }
  // Read before Drop and before any frame of the new track, so the motion continues from where the
  // replaced track left the object.
  if (keys.front().v.empty()) {
    double present[kMaxWidth];
    ReadPresent(*o, ch, present);
    keys.front().v.assign(present, present + w);
  }

  const std::uint32_t props = PropsOf(ch);
  Drop(idx, props);  // replaced tracks end silently

  Track tr;
  tr.id = next_id_++;
  tr.obj = idx;
  tr.ptr = o;
  tr.ch = ch;
  tr.props = props;
  // A supplied sequence source takes precedence over the animator's own counter; Step passes the
  // number on with each end action.
  tr.seq = next_seq_ ? next_seq_() : ++own_seq_;
  tr.end = keys.back().t;
  // A loop without length would restart forever within one frame.
  tr.loop = loop && tr.end - keys.front().t > 0;
  tr.keys = std::move(keys);
  tr.on_end = std::move(on_end);
  tracks_.push_back(std::move(tr));
  return tracks_.back().id;
}

TrackId Animator::To(std::string_view object, Channel ch, std::vector<double> to, double seconds, int mode,
                     Action on_end) {
  // Written as a negation so that NaN also becomes 0. Both keys then lie at time 0, and the first
  // Step in which the object is live writes the target and ends the track.
  if (!(seconds > 0)) seconds = 0;
  std::vector<Key> keys;
  // The empty value makes Start fill in the present one; `to` must have the channel's width or
  // Start returns 0.
  keys.push_back(Key{0, 0, {}});
  keys.push_back(Key{seconds, mode, std::move(to)});
  return Start(object, ch, std::move(keys), std::move(on_end));
}

TrackId Animator::PlayClip(std::string_view object, std::string_view clip, Action on_end) {
  const Object* o = scene_.Find(object);
  if (!o) {
    scene_.Seam("no scene object " + std::string(object));
    return 0;
  }
  auto it = o->clips.find(std::string(clip));
  if (it == o->clips.end()) {
    scene_.Seam("no clip " + std::string(clip) + " on " + std::string(object));
    return 0;
  }
  const Clip c = it->second;
  // Each frame shows for 1/fps: the value runs on to one frame past the
  // last and is rounded towards the start, so the last frame gets its share.
  const bool forward = c.last >= c.first;
  // Frames 0 to 3 at 4 fps give 4 frames in 1 second, with the value running from 0 to 4; rounding
  // down shows each for 0.25 s. Played from 3 to 0, it runs from 3 to -1 and is rounded up.
  const double frames = std::abs(c.last - c.first) + 1.0;
  const double from = c.first;
  const double to = forward ? c.last + 1.0 : c.last - 1.0;
  std::vector<Key> keys;
  keys.push_back(Key{0, 0, {from}});
  keys.push_back(Key{frames / c.fps, 0, {to}});
  const TrackId id = Start(object, Channel::Frame, std::move(keys), std::move(on_end), c.loop);
  if (id != 0) {
    // Start appends the new track last, so back() is the one just made. The bounds are set before
    // any Step can write a frame.
    Track& tr = tracks_.back();
    tr.frame_up = !forward;
    tr.frame_lo = std::min(c.first, c.last);
    tr.frame_hi = std::max(c.first, c.last);
  }
  return id;
}

// Clears pending_ too, so a track that finished but whose action has not run yet also ends
// silently.
void Animator::Drop(ObjIndex obj, std::uint32_t props) {
  std::erase_if(tracks_, [&](const Track& t) { return t.obj == obj && (t.props & props) != 0; });
  std::erase_if(pending_, [&](const PendingEnd& p) { return p.obj == obj && (p.props & props) != 0; });
}

// Works by shared properties, not by the channel itself: stopping X also ends a whole Pos track,
// including its Y part.
void Animator::Stop(std::string_view object, Channel ch) {
  const ObjIndex idx = scene_.IndexOf(object);
  if (idx != kNoObject) Drop(idx, PropsOf(ch));
}

void Animator::StopAll(std::string_view object) {
  const ObjIndex idx = scene_.IndexOf(object);
  if (idx != kNoObject) Drop(idx, kBitAll);
}

void Animator::Stop(TrackId id) {
  std::erase_if(tracks_, [&](const Track& t) { return t.id == id; });
  std::erase_if(pending_, [&](const PendingEnd& p) { return p.id == id; });
}

// Looks at tracks_ only: a finished track whose end action is still waiting no longer counts as
// running.
bool Animator::Running(std::string_view object, Channel ch) const {
  const ObjIndex idx = scene_.IndexOf(object);
  if (idx == kNoObject) return false;
  const std::uint32_t props = PropsOf(ch);
  return std::any_of(tracks_.begin(), tracks_.end(),
                     [&](const Track& t) { return t.obj == idx && (t.props & props) != 0; });
}

bool Animator::Running(TrackId id) const {
  return std::any_of(tracks_.begin(), tracks_.end(), [&](const Track& t) { return t.id == id; });
}

std::size_t Animator::RunningCount() const { return tracks_.size(); }

void Animator::Clear() {
  tracks_.clear();
  pending_.clear();
}

// Drops everything under this index, so no track is left to write to another object that later
// takes the slot.
void Animator::OnDelete(const Object& o) {
  if (o.self != kNoObject) Drop(o.self, kBitAll);
}

void Animator::RunPending(TrackId id) {
  auto it = std::find_if(pending_.begin(), pending_.end(), [&](const PendingEnd& p) { return p.id == id; });
  if (it == pending_.end()) return;  // stopped, replaced or deleted since it finished
  // Moved out and erased before the call, because the action may start or stop tracks and so
  // change pending_ under the iterator.
  Action a = std::move(it->action);
  pending_.erase(it);
  if (a) a();
}

// Advances by dt and compacts tracks_ in place: survivors move down to `keep`, and finished tracks
// are left behind. A negative or NaN dt does nothing.
void Animator::Step(double dt, const std::function<void(double, std::uint64_t, Action)>& due) {
  if (!(dt >= 0)) return;
  due_.clear();
  scene_.BeginLiveWalk();  // the walk only writes values
  double values[kMaxWidth];
  std::size_t keep = 0;
  for (std::size_t r = 0; r < tracks_.size(); ++r) {
    Track& tr = tracks_[r];
    Object* o = scene_.At(tr.obj);
    if (o != tr.ptr) continue;  // the delete observer should have dropped it already
    // An object that is not live keeps its track, but its time stands still, so the motion resumes
    // where it paused.
    if (!scene_.IsLiveInWalk(tr.obj)) {
      if (keep != r) tracks_[keep] = std::move(tr);
      ++keep;
      continue;
    }
    const double before = tr.t;
    if (tr.Tick(dt)) {
      // Writes the last key exactly instead of sampling, so the object rests on the target however
      // far the frame overshot.
      tr.Write(*o, tr.keys.back().v.data());
      if (tr.on_end) {
        // Tells where within the frame the track ended: with end 1.0, 0.9 before the frame and dt
        // 0.25, that is 0.1. The clamp keeps it within the frame.
        due_.push_back(Due{std::clamp(tr.end - before, 0.0, dt), tr.seq, tr.id});
        pending_.push_back(PendingEnd{tr.id, tr.obj, tr.props, std::move(tr.on_end)});
      }
      continue;
    }
    tr.Sample(tr.t, values);
    tr.Write(*o, values);
    if (keep != r) tracks_[keep] = std::move(tr);
    ++keep;
  }
  tracks_.resize(keep);
  // Handed out after the walk: `due` may run them at once and start tracks.
  for (const Due& d : due_) {
    // The closure captures the id, not the track or action, so RunPending can find out whether the
    // end is still wanted when it is called.
    const TrackId id = d.id;
    due(d.at, d.seq, [this, id] { RunPending(id); });
  }
  due_.clear();
}

// Counts the coming frames of length dt in which no track ends, at most `limit`. With t = 0, end =
// 1 and dt = 0.25 the answer is 3, since the fourth frame reaches the end. Loops and tracks of
// objects that are not live do not limit it.
std::uint64_t Animator::QuietFrames(double dt, std::uint64_t limit) const {
  if (!(dt >= 0)) return 0;
  scene_.BeginLiveWalk();
  std::uint64_t quiet = limit;
  for (const Track& tr : tracks_) {
    if (tr.loop || scene_.At(tr.obj) != tr.ptr || !scene_.IsLiveInWalk(tr.obj)) continue;
    // Step's own sum, frame by frame, so that float rounding agrees.
    double t = tr.t;
    std::uint64_t m = 0;
    while (m < quiet && !Reached(t += dt, tr.end)) ++m;
    // Later tracks count only up to the smallest result so far, so the final value is the minimum
    // over the tracks.
    quiet = m;
  }
  return quiet;
}

// Does the work of n Steps but writes values just once. Keep n within what QuietFrames returned
// for the same dt, because no end actions are queued here.
void Animator::SkipQuiet(double dt, std::uint64_t n) {
  if (n == 0 || !(dt >= 0)) return;
  scene_.BeginLiveWalk();
  double values[kMaxWidth];
  std::size_t keep = 0;
  for (std::size_t r = 0; r < tracks_.size(); ++r) {
    Track& tr = tracks_[r];
    Object* o = scene_.At(tr.obj);
    if (o != tr.ptr) continue;  // dropped, as Step drops it
    if (scene_.IsLiveInWalk(tr.obj)) {
      // Ticks one frame at a time rather than adding n * dt, so rounding and loop restarts match
      // those of single Steps; the result is ignored because no end is expected.
      for (std::uint64_t k = 0; k < n; ++k) tr.Tick(dt);
      tr.Sample(tr.t, values);
      tr.Write(*o, values);
    }
    if (keep != r) tracks_[keep] = std::move(tr);
    ++keep;
  }
  tracks_.resize(keep);
}

}  // namespace plat
