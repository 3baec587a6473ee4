#pragma once
// Key-frame animation: tracks on one property of one object.
//
// Rules the logic relies on:
// - starting a track on a property replaces the running track on the same
//   property of the same object; the replaced track's end action never runs;
// - Stop leaves the value where it is and runs no end action;
// - a zero-length track still ends, and runs its end action, on the next step;
// - a segment follows the interpolation mode of the key that ends it:
//   0 linear, 1 accelerating (slow start), 2 decelerating (slow end), 3 slow at both ends;
// - reading a property mid-animation gives the interpolated value (the track
//   writes the object's property every frame).
//
// Details: channels overlap where they share a property (pos with x and y,
// scale with scale_x and scale_y); replacing, Stop(object, ch) and
// Running(object, ch) all go by overlap. Before its first key's time a
// track holds the first key's values. Frame tracks write whole frames
// (rounded down). A finished track's end action waits in the clock's due
// list; a Stop, a replacing Start, Clear or the object's deletion before it
// runs cancels it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"

namespace plat {

// What a track animates. Pos, Scale and Color take 2, 2 and 3 values per key;
// Mesh takes 32 (16 points x, y); the rest one.
enum class Channel : std::uint8_t { X, Y, Pos, ScaleX, ScaleY, Scale, Alpha, Color, Angle, Frame, Mesh };
std::string_view ChannelName(Channel c);
std::optional<Channel> ChannelFromName(std::string_view name);
int ChannelWidth(Channel c);

struct Key {
  double t = 0;                // seconds from the track's start
  int mode = 0;                // interpolation of the segment ending here
  std::vector<double> v;       // empty on the first key: "the present value"
};

// Shape of curve mode m at fraction f in [0, 1].
double Ease(int mode, double f);

using TrackId = std::uint64_t;

class Animator {
 public:
  explicit Animator(Scene& scene);
  ~Animator();
  Animator(const Animator&) = delete;
  Animator& operator=(const Animator&) = delete;

  // Starts a track; returns 0 (and does nothing) for a missing object (a
  // seam), no keys, a key before 0, or a key (other than an empty first) whose number
  // of values is not the channel's width. Keys out of order are sorted.
  TrackId Start(std::string_view object, Channel ch, std::vector<Key> keys, Action on_end = nullptr,
                bool loop = false);
  // Shorthand: from the present value to `to` in `seconds` with `mode`.
  TrackId To(std::string_view object, Channel ch, std::vector<double> to, double seconds, int mode = 0,
             Action on_end = nullptr);
  // Plays a named clip of a frame animation: each frame from first to last
  // shows for 1/fps; the track ends on `last`. 0 and a seam ("no clip <clip>
  // on <object>") for an unknown clip.
  TrackId PlayClip(std::string_view object, std::string_view clip, Action on_end = nullptr);

  void Stop(std::string_view object, Channel ch);
  void StopAll(std::string_view object);
  void Stop(TrackId id);
  bool Running(std::string_view object, Channel ch) const;
  bool Running(TrackId id) const;
  std::size_t RunningCount() const;
  void Clear();  // drops every track without end actions (level switch)

  // Called by the clock: advances live tracks by dt; finished tracks hand
  // their end action to `due` with the time within the frame and their start seq.
  void Step(double dt, const std::function<void(double at, std::uint64_t seq, Action)>& due);
  // How many of the next frames of dt (at most `limit`) surely end no track:
  // looping tracks and those not live never do.
  std::uint64_t QuietFrames(double dt, std::uint64_t limit) const;
  // Leaves the state n Steps would (each track's time as n steps add it up,
  // its property as the last of them writes it); only for n quiet frames.
  void SkipQuiet(double dt, std::uint64_t n);
  void SetSeqSource(std::function<std::uint64_t()> f) { next_seq_ = std::move(f); }

 private:
  struct Track;
  // A track that finished and whose end action waits in the frame's due list;
  // a Stop, a replacing Start or the object's deletion before it runs cancels it.
  struct PendingEnd {
    TrackId id;
    ObjIndex obj;
    std::uint32_t props;
    Action action;
  };
  struct Due {
    double at;
    std::uint64_t seq;
    TrackId id;
  };
  Scene& scene_;
  std::vector<Track> tracks_;  // running, in start order
  std::vector<PendingEnd> pending_;
  std::vector<Due> due_;  // Step's scratch, kept to avoid reallocation
  std::function<std::uint64_t()> next_seq_;
  std::uint64_t own_seq_ = 0;
  TrackId next_id_ = 1;
  std::shared_ptr<Animator*> self_;  // the scene's delete observer outlives us
  void OnDelete(const Object& o);
  void Drop(ObjIndex obj, std::uint32_t props);
  void RunPending(TrackId id);
};

}  // namespace plat
