#pragma once
// The scene: named objects in a tree under fixed layers.
//
// Every operation that takes a name is a harmless no-op on a missing object
// and returns a neutral value (0, false, "", nullptr). `Exists` is there for
// the logic that needs to know.
#include <array>
#include <cstring>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/value.h"

namespace plat {

using Action = std::function<void()>;

enum class Kind : std::uint8_t {
  Object,     // plain object: gates, hubs, anchor points, input covers
  Sprite,     // picture
  Text,       // text line / block
  TextEntry,  // text-entry field
  Animation,  // frame animation with named clips
  Video,      // video object ("vid_*")
  Particles,  // particle system
  Timer,      // timer
  Mesh,       // 4x4 mesh grid
};
std::string_view KindName(Kind k);
std::optional<Kind> KindFromName(std::string_view name);

// Layers by role. Each is a fixed object of the scene that is never deleted;
// its name is what scene data uses as a parent.
enum class Layer : std::uint8_t {
  Application,        // "app": the root of everything drawn
  Level,              // "layer_level": the level's scene (frozen by the level pause)
  LevelInternal,      // "layer_level_internal": rooms, the black, cmn_timers
  Room,               // "layer_room"
  Interface,          // "layer_interface"
  InterfaceInternal,  // "layer_interface_internal": origin of widget cores
  Flight,             // "layer_flight": objects in flight
};
inline constexpr int kLayerCount = 7;
std::string_view LayerName(Layer l);

// Numeric properties, stored in one array so that animation, the full
// property record and snapshots treat them alike.
enum class Prop : std::uint8_t {
  X, Y, ScaleX, ScaleY, Angle, Alpha, R, G, B, Z, Frame,
  Width, Height,          // drawn size: measured for texts, from scene data otherwise
  OffsetX, OffsetY,       // draw offset
  FontSize, WidthLimit,   // texts
  Blend,                  // blend mode number
  CropX, CropY, CropW, CropH,  // crop rectangle (CropW <= 0: none)
  Align,    // texts: where the origin stands on the line (TextAlign)
  Outline,  // texts: outline width (0: none)
  Count
};
inline constexpr int kPropCount = static_cast<int>(Prop::Count);
// Values of Prop::Align: the origin at the text's left edge, its middle
// (the default) or its right edge.
enum class TextAlign : std::uint8_t { Left = 0, Centre = 1, Right = 2 };
std::string_view PropName(Prop p);
std::optional<Prop> PropFromName(std::string_view name);

enum class Event : std::uint8_t {
  Press, Release, Click, Enter, Leave, DragStart, DragStep, Drop, Wheel, Key,
  Submit,  // a text entry's Enter
  Count
};
inline constexpr int kEventCount = static_cast<int>(Event::Count);
std::string_view EventName(Event e);  // "press", "release", "click", "enter", "leave",
                                      // "drag_start", "drag", "drop", "wheel", "key",
                                      // "submit"
std::optional<Event> EventFromName(std::string_view name);

struct Point {
  double x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};
struct Rect {
  double x = 0, y = 0, w = 0, h = 0;  // x, y: top-left corner
  bool Contains(double px, double py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  bool Intersects(const Rect& o) const {
    return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// An event binding: "module:operation" with literal arguments. A value, so
// the logic can read it, compare it with empty, replace it and restore it.
struct Handler {
  std::string module;
  std::string op;
  Value args = Value::array();
  bool sender = false;  // pass the sender's name as the first argument
  bool empty() const { return op.empty(); }
  friend bool operator==(const Handler& a, const Handler& b) {
    return a.module == b.module && a.op == b.op && a.args == b.args && a.sender == b.sender;
  }
};

// An object's bindings, one per event. Most objects bind nothing, so the
// table is made at the first write; reading an unbound object finds empty
// bindings.
class Handlers {
 public:
  using Table = std::array<Handler, kEventCount>;
  Handlers() = default;
  Handlers(const Handlers& o) : table_(o.table_ ? std::make_unique<Table>(*o.table_) : nullptr) {}
  Handlers& operator=(const Handlers& o) {
    if (this != &o) table_ = o.table_ ? std::make_unique<Table>(*o.table_) : nullptr;
    return *this;
  }
  Handlers(Handlers&&) noexcept = default;
  Handlers& operator=(Handlers&&) noexcept = default;

  const Handler& operator[](std::size_t i) const { return table_ ? (*table_)[i] : None()[i]; }
  Handler& operator[](std::size_t i) {
    if (!table_) table_ = std::make_unique<Table>();
    return (*table_)[i];
  }
  Table::const_iterator begin() const { return table_ ? table_->cbegin() : None().cbegin(); }
  Table::const_iterator end() const { return table_ ? table_->cend() : None().cend(); }

 private:
  static const Table& None() {
    static const Table none{};
    return none;
  }
  std::unique_ptr<Table> table_;
};

// Frame animation clip.
struct Clip {
  int first = 0;
  int last = 0;
  double fps = 25.0;
  bool loop = false;
};

using ObjIndex = std::uint32_t;
inline constexpr ObjIndex kNoObject = 0xFFFFFFFFu;

struct Object {
  std::string name;
  Kind kind = Kind::Object;
  ObjIndex self = kNoObject;
  ObjIndex parent = kNoObject;
  std::vector<ObjIndex> children;  // kept in z order, ties in attach order
  std::uint64_t attach_seq = 0;

  std::array<double, kPropCount> p{};  // numeric properties (defaults set at creation)
  bool visible = true;
  bool active = true;
  bool input = true;
  bool draggable = false;

  std::string text;  // literal text, or a string id resolved through the string tables
  std::vector<Value> text_params;  // up to five parameters of the text
  std::string font;
  std::string resource;  // picture, effect, video or cursor path
  std::optional<Rect> input_rect;  // local to the object's origin
  Value user = Value::object();    // user-data map

  Handlers handlers;

  // Frame animation
  std::unordered_map<std::string, Clip> clips;
  int frame_count = 1;

  // Mesh: 4x4 points (x, y) local to the object.
  std::vector<double> mesh;

  // Timer
  double duration = 0;
  double remaining = 0;
  double elapsed = 0;
  bool running = false;
  bool count_up = false;  // endless count-up: `elapsed` grows until stopped
  Action on_end;
  std::uint64_t timer_seq = 0;  // start order, for ties
  bool flattened = false;  // drawn as one cached picture (close-up zoom)
  bool end_due = false;  // fell due, end action handed out and not yet run

  double Get(Prop q) const { return p[static_cast<int>(q)]; }
  void Set(Prop q, double v) { p[static_cast<int>(q)] = v; }
};

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// For tables nobody walks in order (the scene's names): word-wise, as
// names are short, so a lookup costs a few multiplications. Not noexcept on
// purpose: the standard table then keeps each key's hash beside it, and a
// lookup compares hashes before it reads a name far away in its object.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const {
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    const char* p = s.data();
    const std::size_t n = s.size();
    std::uint64_t h = n * kMul;
    auto mix = [&h](std::uint64_t w) {
      h = (h ^ w) * kMul;
      h ^= h >> 29;
    };
    auto load = [p](std::size_t at, std::size_t len) {
      std::uint64_t w = 0;
      std::memcpy(&w, p + at, len);
      return w;
    };
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) mix(load(i, 8));
    if (i < n) mix(n >= 8 ? load(n - 8, 8) : load(i, n - i));
    return static_cast<std::size_t>(h * kMul);
  }
};

// An object and its subtree as they stood when copied, in draw order: what
// a snapshot of that moment holds, kept as plain copies, so taking one
// builds no records (a chapter start takes hundreds).
class SceneCopy {
 public:
  bool Empty() const { return entries_.empty(); }
  // The root's name ("" when nothing was copied).
  const std::string& Name() const {
    static const std::string none;
    return entries_.empty() ? none : entries_.front().object.name;
  }
  // The snapshot Scene::Snapshot would have made at the copy's time.
  Value Snapshot() const;

 private:
  friend class Scene;
  struct Entry {
    Object object;  // no children, no timer state
    std::string parent;
    bool has_parent = false;
  };
  std::vector<Entry> entries_;
};

class Scene {
 public:
  Scene();
  ~Scene();  // tells no delete observer: they may be gone already
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // --- lookup -------------------------------------------------------------
  bool Exists(std::string_view name) const;
  Object* Find(std::string_view name);
  const Object* Find(std::string_view name) const;
  Object* At(ObjIndex i);
  const Object* At(ObjIndex i) const;
  ObjIndex IndexOf(std::string_view name) const;
  ObjIndex LayerIndex(Layer l) const { return layers_[static_cast<int>(l)]; }
  bool IsLayer(ObjIndex i) const;

  // --- creation and deletion ------------------------------------------------
  // Creates a detached object (no parent) of the given kind; returns nullptr
  // and logs nothing when the name is taken or empty (scene data reports it).
  Object* Create(std::string_view name, Kind kind);
  // Create and attach in one go.
  Object* Create(std::string_view name, Kind kind, std::string_view parent);
  // Deletes the object with all its children; their animations, timers and
  // handlers go with them. Layers are never deleted. Delete observers are told
  // children first, while the object is still in the tree.
  void Delete(std::string_view name);
  // Deletes every object but the layers (the level switch's teardown).
  void ClearAll();
  std::size_t Count() const { return named_; }
  // Prefixes of names the logic makes at run time: scene data may not make an
  // object under one, since the logic would find it there already. Kept across
  // level switches.
  void ReserveNamePrefix(std::string_view prefix);
  // The reserved prefix `name` starts with; empty when none.
  std::string_view ReservedPrefix(std::string_view name) const;

  // --- tree ------------------------------------------------------------------
  // Attach under a parent. keep_screen_pos keeps the on-screen position (and
  // scale) by re-expressing it in the new parent's frame; a detached object's
  // position counts as a field position. Layers do not move, and an object
  // cannot go under itself or its own descendant (both are no-ops).
  void Attach(std::string_view name, std::string_view parent, bool keep_screen_pos = false);
  // Detach: the object and its subtree stay and can be attached again.
  void Detach(std::string_view name);
  std::string ParentName(std::string_view name) const;
  // Children in z order (then attach order).
  std::vector<std::string> Children(std::string_view name) const;
  // All descendants whose names start with prefix, in draw order.
  std::vector<std::string> FindDescendants(std::string_view name, std::string_view prefix) const;
  // Strict: an object is not its own descendant.
  bool IsDescendantOf(ObjIndex obj, ObjIndex ancestor) const;
  bool IsDescendantOf(std::string_view obj, std::string_view ancestor) const;
  // Attached (through its ancestors) under the application object.
  bool IsAttached(ObjIndex obj) const;

  // --- properties by name ---------------------------------------------------
  double Get(std::string_view name, Prop q) const;
  void Set(std::string_view name, Prop q, double v);  // Z re-sorts the siblings
  void SetPos(std::string_view name, double x, double y);
  Point GetPos(std::string_view name) const;
  void SetScale(std::string_view name, double sx, double sy);
  void SetColor(std::string_view name, double r, double g, double b);

  bool Visible(std::string_view name) const;
  // Seen on screen: attached, and it and every ancestor visible with an
  // alpha above 0.
  bool Seen(std::string_view name) const;
  void SetVisible(std::string_view name, bool v);
  bool Active(std::string_view name) const;
  void SetActive(std::string_view name, bool v);
  bool InputOn(std::string_view name) const;  // the object's own flag
  void SetInput(std::string_view name, bool v);
  bool Draggable(std::string_view name) const;
  void SetDraggable(std::string_view name, bool v);

  // Text or string id, with up to five parameters (more are dropped).
  std::string GetText(std::string_view name) const;
  void SetText(std::string_view name, std::string_view text, std::vector<Value> params = {});
  // The text as drawn: string id resolved, parameters filled.
  std::string ShownText(std::string_view name) const;
  void SetFont(std::string_view name, std::string_view font, double size);
  std::string GetResource(std::string_view name) const;
  void SetResource(std::string_view name, std::string_view path);
  void SetInputRect(std::string_view name, std::optional<Rect> r);
  std::optional<Rect> GetInputRect(std::string_view name) const;
  Value& UserData(std::string_view name);  // a shared scratch null for a missing object

  // Drawn width and height; texts are measured with the text metric.
  Point DrawnSize(std::string_view name) const;

  // --- coordinates ------------------------------------------------------------
  // Local (x, y) of `name` mapped to the game field (the application object's frame).
  Point ToField(std::string_view name, Point local = {}) const;
  // A field point mapped into the local frame of `name`.
  Point FromField(std::string_view name, Point field) const;
  // Screen pixels from field units (screen size / application size).
  Point FieldToScreen(Point field) const;
  Point ScreenToField(Point screen) const;
  // `local` of `name` in the frame of `ancestor` (any object, really).
  Point ToFrameOf(std::string_view name, std::string_view other, Point local = {}) const;
  // Field-space bounding rectangle of the object's hit area (input rect,
  // else its drawn size centred on its origin plus offset).
  std::optional<Rect> FieldRect(std::string_view name) const;
  void SetScreenSize(int w, int h, int app_w);
  // The game field on screen, in field units: what a pointer can reach.
  Rect FieldBounds() const;

  // --- property records and snapshots ---------------------------------------
  // The full property record of an object (every property, flags, text,
  // resource, input rect, user data) with or without its name.
  Value GetParams(std::string_view name, bool with_name = true) const;
  // Apply a record (any subset of GetParams' keys) to an object; "name",
  // "kind", unknown keys and values of the wrong type are left alone.
  void ApplyParams(std::string_view name, const Value& params);
  // Flattening: the object and its subtree drawn as one cached picture.
  // While flattened, FlattenedSize is the size of that picture (the bounding
  // box of the subtree's drawn rectangles in the object's own frame);
  // otherwise {0, 0}.
  void Flatten(std::string_view name, bool on);
  Point FlattenedSize(std::string_view name) const;

  // Snapshot of an object and its subtree (with its parent) and its restore:
  // the object and its children get back their properties and parent, and
  // deleted ones are made again with their kind, bindings, clips and mesh.
  // Objects made since are left alone. Timer state is not part of it.
  Value Snapshot(std::string_view name) const;
  void Restore(const Value& snapshot);
  // The same object state copied as it is now; its Snapshot() is the one
  // Snapshot(name) makes now. Empty for a missing object.
  SceneCopy Copy(std::string_view name) const;

  // --- timers -----------------------------------------------------------------
  Object* CreateTimer(std::string_view name, std::string_view parent = {});
  // Start (or restart: time and end action are replaced). Timer objects only.
  void TimerStart(std::string_view name, double seconds, Action on_end = nullptr);
  // Endless count-up; TimerElapsed reads it.
  void TimerStartCountUp(std::string_view name);
  void TimerStop(std::string_view name);  // runs no end action
  bool TimerRunning(std::string_view name) const;
  double TimerRemaining(std::string_view name) const;
  double TimerElapsed(std::string_view name) const;

  // --- liveness ---------------------------------------------------------------
  // An object's animations, timers and videos advance only when it and every
  // ancestor are active, it is attached under the application object, and
  // (under the level layer) the level pause is off. Visibility does not matter.
  bool IsLive(ObjIndex i) const;
  // The same answer for many objects in a walk that changes no liveness (the
  // clock's steps run no logic until their walks are done): each ancestor is
  // looked at once per walk. BeginLiveWalk starts a walk.
  void BeginLiveWalk() const;
  bool IsLiveInWalk(ObjIndex i) const;
  void SetLevelPause(bool on) { level_pause_ = on; }
  bool LevelPaused() const { return level_pause_; }

  // --- hooks -------------------------------------------------------------------
  // Where a change asked of an object that is not in the scene is reported
  // ("no scene object <name>"): the changing operations (setters, Attach,
  // Detach, Delete, timers, UserData) report; queries (Exists, Find, Get,
  // Visible, ...) stay quiet, so a caller that may find nothing asks first.
  void SetSeamSink(std::function<void(std::string_view)> f) { seam_ = std::move(f); }
  void Seam(std::string_view what) const;
  // Resolves texts (string tables) and measures them (text metric).
  void SetTextResolver(std::function<std::string(const Object&)> f) { resolve_text_ = std::move(f); }
  void SetTextMeasure(std::function<Point(const Object&, std::string_view shown)> f) {
    measure_text_ = std::move(f);
  }
  // Observers told when an object is deleted (animations, input, services
  // drop what they hold for it).
  void AddDeleteObserver(std::function<void(const Object&)> f) { on_delete_.push_back(std::move(f)); }
  // Timers (running, by start order) for the clock.
  const std::vector<ObjIndex>& RunningTimers() const { return running_timers_; }
  // Called by the clock: advance running live timers by dt; due end actions
  // go to `due` via the callback (time within the frame, start seq, action).
  void StepTimers(double dt, const std::function<void(double at, std::uint64_t seq, Action)>& due);
  // How many of the next frames of dt (at most `limit`) surely bring no timer
  // due, and a jump over n of them that leaves what n StepTimers would.
  std::uint64_t QuietTimerFrames(double dt, std::uint64_t limit) const;
  void SkipQuietTimers(double dt, std::uint64_t n);
  void SetSeqSource(std::function<std::uint64_t()> f) { next_seq_ = std::move(f); }

  // Every object under the application object in draw order (parents before
  // children, children by z). `f` must not change the tree.
  void ForEachInDrawOrder(const std::function<void(const Object&, int depth)>& f) const;

 private:
  friend class SceneCopy;
  static Value ParamsOf(const Object* o, bool with_name);
  // One entry of a snapshot's "objects" list; `parent` null for none.
  static Value SnapshotEntry(const Object& o, const std::string* parent);
  Object* Make(std::string_view name, Kind kind);
  Object* FindToChange(std::string_view name);
  ObjIndex IndexToChange(std::string_view name);
  void Unlink(ObjIndex i);
  void Link(ObjIndex i, ObjIndex parent);
  void Resort(ObjIndex parent);
  void DeleteIndex(ObjIndex i);
  std::uint64_t NextSeq();

  std::vector<std::unique_ptr<Object>> slots_;
  std::vector<ObjIndex> free_;
  // Names to object numbers: open addressing over a power of two (no
  // division per lookup). A slot keeps the name's hash; the name itself is
  // read from its object only when the hashes agree.
  struct NameSlot {
    std::uint32_t hash = 0;
    ObjIndex index = kNoObject;  // kNoObject: free; kGone: deleted
  };
  static constexpr ObjIndex kGone = kNoObject - 1;
  ObjIndex Lookup(std::string_view name) const;
  void AddName(ObjIndex i);
  void DropName(ObjIndex i);
  void RebuildNames();
  std::vector<NameSlot> names_;
  std::size_t named_ = 0;   // live names
  std::vector<std::string> reserved_prefixes_;
  std::size_t filled_ = 0;  // slots not free (live and deleted)
  std::array<ObjIndex, kLayerCount> layers_{};
  std::vector<ObjIndex> running_timers_;
  bool level_pause_ = false;
  std::uint64_t attach_counter_ = 0;
  std::uint64_t own_seq_ = 0;
  int screen_w_ = 1024, screen_h_ = 768, app_w_ = 1024;
  std::function<std::string(const Object&)> resolve_text_;
  std::function<Point(const Object&, std::string_view)> measure_text_;
  std::vector<std::function<void(const Object&)>> on_delete_;
  std::function<std::uint64_t()> next_seq_;
  std::function<void(std::string_view)> seam_;
  Value scratch_;  // UserData of a missing object
  struct DueTimer {
    double at;
    std::uint64_t seq;
    Action action;
  };
  std::vector<DueTimer> due_;  // StepTimers' scratch, kept to avoid reallocation
  // Liveness known in the current walk: live_[i] holds for walk_stamp_[i] == walk_.
  mutable std::vector<std::uint32_t> walk_stamp_;
  mutable std::vector<std::uint8_t> live_;
  mutable std::vector<ObjIndex> walk_path_;
  mutable std::uint32_t walk_ = 0;
};

}  // namespace plat
