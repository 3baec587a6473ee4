/*
 * Keeps a tree of named objects under a fixed set of layers and works out their places, sizes,
 * snapshots and timers. Objects live in slots addressed by index; a hash table leads from a name
 * to its slot, and parents and children refer to each other by index. Sibling lists stay sorted by
 * z and then by attach order, which gives drawing and snapshots their order, so z of an attached
 * object has to change through Set or ApplyParams, which sort again. Positions come from walking
 * up the parents to the application layer. Each frame StepTimers moves the live timers on and
 * hands out their end actions as calls that check, when run, whether they still apply.
 */
#include "platform/scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/scene_data.h"

namespace plat {

namespace {

// The tables below are indexed by the enum's value, and FromName casts a position back to the
// enum, so each table has to keep the order of its enum. These names also go into snapshots, where
// a changed one would no longer be recognised by Restore.
constexpr std::array<std::string_view, 9> kKindNames = {
    "object", "sprite", "text", "text_entry", "animation", "video", "particles", "timer", "mesh"};
constexpr std::array<std::string_view, kLayerCount> kLayerNames = {
    "app", "layer_level", "layer_level_internal", "layer_room",
    "layer_interface", "layer_interface_internal", "layer_flight"};
constexpr std::array<std::string_view, kPropCount> kPropNames = {
    "x", "y", "scale_x", "scale_y", "angle", "alpha", "r", "g", "b", "z", "frame",
    "width", "height", "offset_x", "offset_y", "font_size", "width_limit", "blend",
    "crop_x", "crop_y", "crop_w", "crop_h", "align", "outline"};
constexpr std::array<std::string_view, kEventCount> kEventNames = {
    "press", "release", "click", "enter", "leave", "drag_start", "drag", "drop", "wheel", "key", "submit"};

constexpr double kDefaultFontSize = 20.0;  // TextMetric's default
// The field's height is fixed while its width, app_w_, is set by SetScreenSize.
constexpr double kFieldHeight = 768.0;
// Float error over many frames must not leave a timer a hair short of due.
constexpr double kDueEpsilon = 1e-9;

template <typename E, std::size_t N>
std::optional<E> FromName(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

// 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
  // The defaults are the identity map, which WorldOf starts from.
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Point Apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The product applies n first and this map second, so a parent's map belongs on the left of its
  // child's.
  Affine operator*(const Affine& n) const {
    return {a * n.a + c * n.b,         b * n.a + d * n.b,         a * n.c + c * n.d,
            b * n.c + d * n.d,         a * n.tx + c * n.ty + tx,  b * n.tx + d * n.ty + ty};
  }
  // Nothing when the map collapses the plane, as a scale of 0 on either axis does, so callers need
  // an answer for that case. The translation is the old one negated and taken through the inverted
  // linear part: for scale 2 and tx 10, a is 0.5 and tx is -5, so 30 goes back to 10.
  std::optional<Affine> Inverse() const {
    double det = a * d - b * c;
    if (std::abs(det) < 1e-300) return std::nullopt;
    Affine r{d / det, -b / det, -c / det, a / det, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
};

Affine LocalOf(const Object& o) {
  double sx = o.Get(Prop::ScaleX), sy = o.Get(Prop::ScaleY);
  double ang = o.Get(Prop::Angle);
  double cs = 1, sn = 0;
  // Without an angle cs and sn stay exactly 1 and 0, which keeps unrotated maps free of rounding.
  if (ang != 0) {
    double rad = ang * std::numbers::pi / 180.0;
    cs = std::cos(rad);
    sn = std::sin(rad);
  }
  // Scales first, then rotates, then moves to the object's position. With scale (2, 1) and an
  // angle of 90 degrees, the local point (1, 0) becomes (2, 0) and then (0, 2), before x and y are
  // added.
  return {cs * sx, sn * sx, -sn * sy, cs * sy, o.Get(Prop::X), o.Get(Prop::Y)};
}

// Left edge of an object's drawn box, local to its origin: a text stands
// beside its origin as its alignment says, anything else around it.
double DrawnLeft(const Object& o, double width) {
  // A text 100 wide with an x offset of 10 starts at 10, -40 or -90 for left, centre and right; a
  // sprite of that size starts at -40.
  const double x = o.Get(Prop::OffsetX);
  if (o.kind != Kind::Text && o.kind != Kind::TextEntry) return x - width / 2;
  const double align = o.Get(Prop::Align);
  if (align < 0.5) return x;              // TextAlign::Left
  if (align > 1.5) return x - width;      // TextAlign::Right
  return x - width / 2;
}

bool ChildBefore(const Object& a, const Object& b) {
  double za = a.Get(Prop::Z), zb = b.Get(Prop::Z);
  // Equal z falls back to the attach number, which Link makes unique. Siblings therefore never
  // tie, and std::sort gives one definite order although it is not stable.
  if (za != zb) return za < zb;
  return a.attach_seq < b.attach_seq;
}

Value RectValue(const std::optional<Rect>& r) {
  if (!r) return Value();
  return Value::array({r->x, r->y, r->w, r->h});
}

// An empty result has two meanings that `ok` tells apart: null is a valid way to say "no
// rectangle", while a wrong shape is an error. ApplyParams clears the rectangle for the first and
// leaves it alone for the second.
std::optional<Rect> RectFrom(const Value& v, bool* ok) {
  *ok = true;
  if (v.is_null()) return std::nullopt;
  if (!v.is_array() || v.size() != 4) {
    *ok = false;
    return std::nullopt;
  }
  for (const auto& e : v)
    if (!e.is_number()) {
      *ok = false;
      return std::nullopt;
    }
  return Rect{v[0].get<double>(), v[1].get<double>(), v[2].get<double>(), v[3].get<double>()};
}

}  // namespace

std::string_view KindName(Kind k) { return kKindNames[static_cast<int>(k)]; }
std::optional<Kind> KindFromName(std::string_view name) { return FromName<Kind>(kKindNames, name); }
std::string_view LayerName(Layer l) { return kLayerNames[static_cast<int>(l)]; }
std::string_view PropName(Prop p) { return kPropNames[static_cast<int>(p)]; }
std::optional<Prop> PropFromName(std::string_view name) { return FromName<Prop>(kPropNames, name); }
std::string_view EventName(Event e) { return kEventNames[static_cast<int>(e)]; }
std::optional<Event> EventFromName(std::string_view name) { return FromName<Event>(kEventNames, name); }

// --- construction -------------------------------------------------------------

Scene::Scene() {
  // The size has to be a power of two, because the probing wraps round with a mask of size - 1.
  names_.resize(8192);  // a chapter's objects at most half full, without growing on the way
  // All layers are made before any is linked, since a link needs both ends to exist.
  for (int l = 0; l < kLayerCount; ++l) layers_[l] = Make(kLayerNames[l], Kind::Object)->self;
  auto link = [this](Layer child, Layer parent, double z) {
    ObjIndex c = LayerIndex(child);
    // z goes in before Link, which uses it to find the place among the siblings.
    slots_[c]->Set(Prop::Z, z);
    Link(c, LayerIndex(parent));
  };
  link(Layer::Level, Layer::Application, 0);
  link(Layer::LevelInternal, Layer::Level, 0);
  link(Layer::Room, Layer::Level, 0);
  // With z 100 and 200 against the level's 0, the interface is drawn after the level and the
  // flight layer after both.
  link(Layer::Interface, Layer::Application, 100);
  link(Layer::InterfaceInternal, Layer::Interface, 0);
  link(Layer::Flight, Layer::Application, 200);
}

// Observers are not told: they may be gone already when the scene goes.
Scene::~Scene() = default;

// --- lookup -----------------------------------------------------------------------

namespace {
std::uint64_t NameHashOf(std::string_view name) { return NameHash{}(name); }
}  // namespace

// Linear probing: the low bits of the hash pick the starting slot and the high 32 bits serve as a
// tag, so names are compared only when the tags agree. The loop has no other end than a match or
// an empty slot, so the table must never fill up; AddName sees to that by keeping at least half of
// it empty.
ObjIndex Scene::Lookup(std::string_view name) const {
  const std::uint64_t h = NameHashOf(name);
  const std::uint32_t tag = static_cast<std::uint32_t>(h >> 32);
  const std::size_t mask = names_.size() - 1;
  for (std::size_t k = h & mask;; k = (k + 1) & mask) {
    const NameSlot& slot = names_[k];
    if (slot.index == kNoObject) return kNoObject;
    // A dropped slot keeps its old tag, so kGone is ruled out before the index is used on slots_.
    if (slot.hash == tag && slot.index != kGone && slots_[slot.index]->name == name) return slot.index;
  }
}

void Scene::AddName(ObjIndex i) {
  // filled_ counts dropped slots as well as names in use, since both lengthen the probing. With 16
  // slots, the ninth filled one would pass the half and brings on a rebuild first. The caller has
  // already made sure that the name is not taken; no duplicate is looked for here.
  if ((filled_ + 1) * 2 > names_.size()) RebuildNames();
  const std::uint64_t h = NameHashOf(slots_[i]->name);
  const std::size_t mask = names_.size() - 1;
  std::size_t k = h & mask;
  while (names_[k].index != kNoObject && names_[k].index != kGone) k = (k + 1) & mask;
  // Taking over a dropped slot leaves filled_ as it is, because that slot was counted when it was
  // first used.
  if (names_[k].index == kNoObject) ++filled_;
  names_[k] = NameSlot{static_cast<std::uint32_t>(h >> 32), i};
  ++named_;
}

void Scene::DropName(ObjIndex i) {
  const std::size_t mask = names_.size() - 1;
  for (std::size_t k = NameHashOf(slots_[i]->name) & mask; names_[k].index != kNoObject; k = (k + 1) & mask)
    if (names_[k].index == i) {
      // The slot is marked as gone rather than emptied: an empty slot would end the search for
      // names that were pushed past it when they were added.
      names_[k].index = kGone;
      --named_;
      return;
    }
}

// Deleted slots are dropped; the table doubles while the names would fill
// more than a quarter of it.
void Scene::RebuildNames() {
  // Names in use decide the size. With 8192 slots, 2047 names keep the size (2048 * 4 is not above
  // 8192) and 2048 names double it; a table filled mainly by dropped slots is thus cleaned at the
  // same size.
  std::size_t size = std::max<std::size_t>(names_.size(), 16);
  while ((named_ + 1) * 4 > size) size *= 2;
  std::vector<NameSlot> old(size);
  old.swap(names_);
  filled_ = 0;
  const std::size_t mask = names_.size() - 1;
  for (const NameSlot& slot : old) {
    if (slot.index == kNoObject || slot.index == kGone) continue;
    // The starting place is hashed again from the object's name, because a slot stores only the
    // high half of the hash and the place comes from the low bits. Every index left in the table
    // must therefore still have its object.
    std::size_t k = NameHashOf(slots_[slot.index]->name) & mask;
    while (names_[k].index != kNoObject) k = (k + 1) & mask;
    names_[k] = slot;
    ++filled_;
  }
}

bool Scene::Exists(std::string_view name) const { return Lookup(name) != kNoObject; }

Object* Scene::Find(std::string_view name) {
  const ObjIndex i = Lookup(name);
  return i == kNoObject ? nullptr : slots_[i].get();
}

const Object* Scene::Find(std::string_view name) const {
  const ObjIndex i = Lookup(name);
  return i == kNoObject ? nullptr : slots_[i].get();
}

void Scene::Seam(std::string_view what) const {
  if (seam_) seam_(what);
}

// Changing calls look objects up here, so an unknown name is reported through the seam and the
// call then does nothing. Reading calls use Find and answer with an empty or zero value without a
// report.
Object* Scene::FindToChange(std::string_view name) {
  Object* o = Find(name);
  if (!o) Seam("no scene object " + std::string(name));
  return o;
}

ObjIndex Scene::IndexToChange(std::string_view name) {
  const ObjIndex i = IndexOf(name);
  if (i == kNoObject) Seam("no scene object " + std::string(name));
  return i;
}

// Null for an index past the end and for a freed slot, so walks and checks can pass in an index
// that may be stale.
Object* Scene::At(ObjIndex i) { return i < slots_.size() ? slots_[i].get() : nullptr; }
const Object* Scene::At(ObjIndex i) const { return i < slots_.size() ? slots_[i].get() : nullptr; }

ObjIndex Scene::IndexOf(std::string_view name) const { return Lookup(name); }

bool Scene::IsLayer(ObjIndex i) const {
  return i != kNoObject && std::find(layers_.begin(), layers_.end(), i) != layers_.end();
}

// --- creation and deletion -------------------------------------------------------

Object* Scene::Make(std::string_view name, Kind kind) {
  // Names are the scene's keys, so an empty or taken one yields null and changes nothing.
  if (name.empty() || Exists(name)) return nullptr;
  ObjIndex i;
  // Freed slots are used again, the latest first. An index kept past its object's deletion may
  // therefore name a different object later.
  if (!free_.empty()) {
    i = free_.back();
    free_.pop_back();
  } else {
    i = static_cast<ObjIndex>(slots_.size());
    slots_.emplace_back();
  }
  // Each object has its own allocation, so a pointer from Find stays good while slots_ grows,
  // until that object is deleted.
  slots_[i] = std::make_unique<Object>();
  Object& o = *slots_[i];
  o.name = std::string(name);
  o.kind = kind;
  o.self = i;
  // Scales, alpha and colours act as factors, so they start at 1. The new object has no parent
  // yet.
  o.Set(Prop::ScaleX, 1);
  o.Set(Prop::ScaleY, 1);
  o.Set(Prop::Alpha, 1);
  o.Set(Prop::R, 1);
  o.Set(Prop::G, 1);
  o.Set(Prop::B, 1);
  o.Set(Prop::FontSize, kDefaultFontSize);
  o.Set(Prop::Align, static_cast<double>(TextAlign::Centre));
  AddName(i);
  return &o;
}

Object* Scene::Create(std::string_view name, Kind kind) { return Make(name, kind); }

Object* Scene::Create(std::string_view name, Kind kind, std::string_view parent) {
  Object* o = Make(name, kind);
  // When the parent is unknown, Attach reports it and the object remains, detached, and is still
  // returned.
  if (o) Attach(name, parent);
  return o;
}

void Scene::Delete(std::string_view name) {
  ObjIndex i = IndexToChange(name);
  if (i == kNoObject || IsLayer(i)) return;
  DeleteIndex(i);
}

// Children go first, so an observer told of a child still sees its parent.
void Scene::DeleteIndex(ObjIndex i) {
  Object* o = slots_[i].get();
  // The call for a child unlinks it from this list, so each round shortens the list and the last
  // child is read afresh every time.
  while (!o->children.empty()) {
    ObjIndex c = o->children.back();
    if (IsLayer(c)) {  // cannot happen through the API; never free a layer
      Unlink(c);
      continue;
    }
    DeleteIndex(c);
  }
  // Observers run while the object still has its name, its parent and its data, though its
  // children are gone by now.
  for (const auto& f : on_delete_) f(*o);
  Unlink(i);
  // A running timer has to leave the list before its slot is freed, because StepTimers uses the
  // listed indices without checking for a missing object.
  if (o->running) {
    auto it = std::find(running_timers_.begin(), running_timers_.end(), i);
    if (it != running_timers_.end()) running_timers_.erase(it);
  }
  // DropName hashes the object's name, so it must run before the object is destroyed. The index is
  // offered for reuse last.
  DropName(i);
  slots_[i].reset();
  free_.push_back(i);
}

void Scene::ReserveNamePrefix(std::string_view prefix) {
  // A prefix already covered by a reserved one adds nothing: after "ab", "abc" is ignored. In the
  // opposite order both are kept.
  if (prefix.empty() || !ReservedPrefix(prefix).empty()) return;
  reserved_prefixes_.emplace_back(prefix);
}

std::string_view Scene::ReservedPrefix(std::string_view name) const {
  // The first match in order of reservation wins, not the longest. The view points into
  // reserved_prefixes_, so it should not be kept across a further reservation.
  for (const std::string& prefix : reserved_prefixes_)
    if (name.starts_with(prefix)) return prefix;
  return {};
}

void Scene::ClearAll() {
  // Only the tops of the trees are collected, which are the objects directly under a layer or
  // without a parent; all others go with their ancestors. The layers stay. Collecting first keeps
  // the scan apart from the deletions.
  std::vector<ObjIndex> roots;
  for (ObjIndex i = 0; i < slots_.size(); ++i) {
    const Object* o = slots_[i].get();
    if (!o || IsLayer(i)) continue;
    if (o->parent == kNoObject || IsLayer(o->parent)) roots.push_back(i);
  }
  // The slot is checked again, since a deletion observer may already have removed a later entry.
  for (ObjIndex i : roots)
    if (slots_[i]) DeleteIndex(i);
}

// --- tree ---------------------------------------------------------------------------

void Scene::Link(ObjIndex i, ObjIndex parent) {
  Object& o = *slots_[i];
  o.parent = parent;
  // Every link takes a new number, so an object attached again goes behind its siblings of equal
  // z. The binary search below relies on the list being sorted already, and the object must have
  // been unlinked from any former parent.
  o.attach_seq = ++attach_counter_;
  auto& kids = slots_[parent]->children;
  auto pos = std::upper_bound(kids.begin(), kids.end(), i, [this](ObjIndex a, ObjIndex b) {
    return ChildBefore(*slots_[a], *slots_[b]);
  });
  kids.insert(pos, i);
}

void Scene::Unlink(ObjIndex i) {
  Object& o = *slots_[i];
  if (o.parent == kNoObject) return;
  auto& kids = slots_[o.parent]->children;
  auto it = std::find(kids.begin(), kids.end(), i);
  if (it != kids.end()) kids.erase(it);
  o.parent = kNoObject;
}

void Scene::Resort(ObjIndex parent) {
  auto& kids = slots_[parent]->children;
  // The attach numbers are untouched, so siblings of equal z keep their relative order.
  std::sort(kids.begin(), kids.end(),
            [this](ObjIndex a, ObjIndex b) { return ChildBefore(*slots_[a], *slots_[b]); });
}

namespace {
// Map from an object's frame to the field (the application object's frame).
Affine WorldOf(const Scene& s, ObjIndex i) {
  // Each ancestor's map is multiplied on from the left, from the object upwards, and the
  // application object's own map is left out. With a parent at x 100 and scale 2 and a child at x
  // 10, the child's origin lands at 10 * 2 + 100 = 120. For a detached tree the walk ends at its
  // root, whose position then counts as a field position.
  ObjIndex app = s.LayerIndex(Layer::Application);
  Affine m;
  for (ObjIndex j = i; j != kNoObject && j != app;) {
    const Object* o = s.At(j);
    m = LocalOf(*o) * m;
    j = o->parent;
  }
  return m;
}

// Product of the scales along the chain up to the field.
Point ScaleOf(const Scene& s, ObjIndex i) {
  ObjIndex app = s.LayerIndex(Layer::Application);
  Point sc{1, 1};
  for (ObjIndex j = i; j != kNoObject && j != app;) {
    const Object* o = s.At(j);
    sc.x *= o->Get(Prop::ScaleX);
    sc.y *= o->Get(Prop::ScaleY);
    j = o->parent;
  }
  return sc;
}
}  // namespace

// Layers stay where the constructor put them; an object cannot go under itself.
void Scene::Attach(std::string_view name, std::string_view parent, bool keep_screen_pos) {
  ObjIndex i = IndexToChange(name), p = IndexToChange(parent);
  if (i == kNoObject || p == kNoObject || IsLayer(i)) return;
  // A loop in the tree would keep the walks up the parents from ever ending.
  if (p == i || IsDescendantOf(p, i)) return;
  Object& o = *slots_[i];
  // The plain form keeps the local values, so the object may jump on the field. Attaching to the
  // same parent again moves it behind its siblings of equal z.
  if (!keep_screen_pos) {
    Unlink(i);
    Link(i, p);
    return;
  }
  // Scale is re-expressed from the product of scales (exact without
  // rotated non-uniform parents).
  ObjIndex old_parent = o.parent;
  // A detached object's own x and y count as its field position. Example without angles: x 30
  // under a parent at 0 with scale 2 is field x 60; under a new parent at x 100 with scale 4 it
  // becomes (60 - 100) / 4 = -10, and a scale of 1 becomes 1 * 2 / 4 = 0.5.
  Point field = old_parent == kNoObject ? Point{o.Get(Prop::X), o.Get(Prop::Y)}
                                        : WorldOf(*this, old_parent).Apply({o.Get(Prop::X), o.Get(Prop::Y)});
  Point old_scale = old_parent == kNoObject ? Point{1, 1} : ScaleOf(*this, old_parent);
  Unlink(i);
  Link(i, p);
  Point new_scale = ScaleOf(*this, p);
  // A new parent chain that is collapsed to scale 0 has no inverse; x and y then keep their old
  // numbers. The scale checks below avoid dividing by 0 in the same way, one axis at a time.
  if (auto inv = WorldOf(*this, p).Inverse()) {
    Point local = inv->Apply(field);
    o.Set(Prop::X, local.x);
    o.Set(Prop::Y, local.y);
  }
  if (new_scale.x != 0) o.Set(Prop::ScaleX, o.Get(Prop::ScaleX) * old_scale.x / new_scale.x);
  if (new_scale.y != 0) o.Set(Prop::ScaleY, o.Get(Prop::ScaleY) * old_scale.y / new_scale.y);
}

void Scene::Detach(std::string_view name) {
  ObjIndex i = IndexToChange(name);
  if (i == kNoObject || IsLayer(i)) return;
  Unlink(i);
}

std::string Scene::ParentName(std::string_view name) const {
  const Object* o = Find(name);
  // An empty answer stands for an unknown object as well as for a detached one.
  if (!o || o->parent == kNoObject) return {};
  return slots_[o->parent]->name;
}

std::vector<std::string> Scene::Children(std::string_view name) const {
  std::vector<std::string> out;
  if (const Object* o = Find(name)) {
    out.reserve(o->children.size());
    for (ObjIndex c : o->children) out.push_back(slots_[c]->name);
  }
  return out;
}

std::vector<std::string> Scene::FindDescendants(std::string_view name, std::string_view prefix) const {
  std::vector<std::string> out;
  const Object* root = Find(name);
  if (!root) return out;
  // Children are pushed in reverse, so the first one is popped first and the names come out in
  // draw order, each parent before its children. The root itself is not tested, and an empty
  // prefix matches every descendant.
  std::vector<ObjIndex> stack(root->children.rbegin(), root->children.rend());
  while (!stack.empty()) {
    const Object& o = *slots_[stack.back()];
    stack.pop_back();
    if (o.name.starts_with(prefix)) out.push_back(o.name);
    stack.insert(stack.end(), o.children.rbegin(), o.children.rend());
  }
  return out;
}

// The walk starts at the parent, so an object is not its own descendant; Attach tests that case
// separately.
bool Scene::IsDescendantOf(ObjIndex obj, ObjIndex ancestor) const {
  const Object* o = At(obj);
  if (!o || !At(ancestor)) return false;
  for (ObjIndex j = o->parent; j != kNoObject; j = slots_[j]->parent)
    if (j == ancestor) return true;
  return false;
}

bool Scene::IsDescendantOf(std::string_view obj, std::string_view ancestor) const {
  return IsDescendantOf(IndexOf(obj), IndexOf(ancestor));
}

// True for the application object itself. A detached tree ends at a root that is not the
// application object and gives false, whatever its flags are.
bool Scene::IsAttached(ObjIndex obj) const {
  if (!At(obj)) return false;
  ObjIndex app = LayerIndex(Layer::Application);
  for (ObjIndex j = obj; j != kNoObject; j = slots_[j]->parent)
    if (j == app) return true;
  return false;
}

// --- properties -------------------------------------------------------------------

double Scene::Get(std::string_view name, Prop q) const {
  const Object* o = Find(name);
  // An unknown object reads 0 for every property, scale and alpha included.
  return o ? o->Get(q) : 0.0;
}

void Scene::Set(std::string_view name, Prop q, double v) {
  Object* o = FindToChange(name);
  if (!o) return;
  o->Set(q, v);
  // The parent's list must be sorted by z again at once, since both drawing and the search in Link
  // depend on its order.
  if (q == Prop::Z && o->parent != kNoObject) Resort(o->parent);
}

void Scene::SetPos(std::string_view name, double x, double y) {
  if (Object* o = FindToChange(name)) {
    o->Set(Prop::X, x);
    o->Set(Prop::Y, y);
  }
}

Point Scene::GetPos(std::string_view name) const {
  const Object* o = Find(name);
  return o ? Point{o->Get(Prop::X), o->Get(Prop::Y)} : Point{};
}

void Scene::SetScale(std::string_view name, double sx, double sy) {
  if (Object* o = FindToChange(name)) {
    o->Set(Prop::ScaleX, sx);
    o->Set(Prop::ScaleY, sy);
  }
}

void Scene::SetColor(std::string_view name, double r, double g, double b) {
  if (Object* o = FindToChange(name)) {
    o->Set(Prop::R, r);
    o->Set(Prop::G, g);
    o->Set(Prop::B, b);
  }
}

bool Scene::Visible(std::string_view name) const {
  const Object* o = Find(name);
  return o && o->visible;
}
bool Scene::Seen(std::string_view name) const {
  const ObjIndex i = IndexOf(name);
  if (i == kNoObject || !IsAttached(i)) return false;
  // One hidden or fully transparent ancestor is enough to hide the object. Its size and whether it
  // lies within the screen play no part.
  for (const Object* o = At(i); o; o = At(o->parent))
    if (!o->visible || o->Get(Prop::Alpha) <= 0) return false;
  return true;
}
void Scene::SetVisible(std::string_view name, bool v) {
  if (Object* o = FindToChange(name)) o->visible = v;
}
bool Scene::Active(std::string_view name) const {
  const Object* o = Find(name);
  return o && o->active;
}
void Scene::SetActive(std::string_view name, bool v) {
  if (Object* o = FindToChange(name)) o->active = v;
}
bool Scene::InputOn(std::string_view name) const {
  const Object* o = Find(name);
  return o && o->input;
}
void Scene::SetInput(std::string_view name, bool v) {
  if (Object* o = FindToChange(name)) o->input = v;
}
bool Scene::Draggable(std::string_view name) const {
  const Object* o = Find(name);
  return o && o->draggable;
}
void Scene::SetDraggable(std::string_view name, bool v) {
  if (Object* o = FindToChange(name)) o->draggable = v;
}

std::string Scene::GetText(std::string_view name) const {
  const Object* o = Find(name);
  return o ? o->text : std::string();
}

void Scene::SetText(std::string_view name, std::string_view text, std::vector<Value> params) {
  Object* o = FindToChange(name);
  if (!o) return;
  o->text = std::string(text);
  // At most five parameters are kept and the rest are dropped; ApplyParams holds to the same
  // limit.
  if (params.size() > 5) params.resize(5);
  o->text_params = std::move(params);
}

std::string Scene::ShownText(std::string_view name) const {
  const Object* o = Find(name);
  if (!o) return {};
  // Without a resolver the stored text is shown as it is.
  return resolve_text_ ? resolve_text_(*o) : o->text;
}

void Scene::SetFont(std::string_view name, std::string_view font, double size) {
  if (Object* o = FindToChange(name)) {
    o->font = std::string(font);
    o->Set(Prop::FontSize, size);
  }
}

std::string Scene::GetResource(std::string_view name) const {
  const Object* o = Find(name);
  return o ? o->resource : std::string();
}
void Scene::SetResource(std::string_view name, std::string_view path) {
  if (Object* o = FindToChange(name)) o->resource = std::string(path);
}
void Scene::SetInputRect(std::string_view name, std::optional<Rect> r) {
  if (Object* o = FindToChange(name)) o->input_rect = r;
}
std::optional<Rect> Scene::GetInputRect(std::string_view name) const {
  const Object* o = Find(name);
  return o ? o->input_rect : std::nullopt;
}

// The reference is good until the object is deleted. Unknown names share one scratch value, so a
// second such call clears what the first one returned.
Value& Scene::UserData(std::string_view name) {
  if (Object* o = FindToChange(name)) return o->user;
  scratch_ = Value();  // whatever a caller wrote into it last time is gone
  return scratch_;
}

Point Scene::DrawnSize(std::string_view name) const {
  const Object* o = Find(name);
  if (!o) return {};
  // Texts are measured as they are shown, after resolving. Other kinds, and texts while no measure
  // is set, use the stored width and height. The result is in the object's own units, before any
  // scale.
  if ((o->kind == Kind::Text || o->kind == Kind::TextEntry) && measure_text_)
    return measure_text_(*o, ShownText(name));
  return {o->Get(Prop::Width), o->Get(Prop::Height)};
}

void Scene::Flatten(std::string_view name, bool on) {
  if (Object* o = FindToChange(name)) o->flattened = on;
}

Point Scene::FlattenedSize(std::string_view name) const {
  const Object* root = Find(name);
  // A zero size means that the object is unknown, is not flattened or has nothing with a size to
  // draw.
  if (!root || !root->flattened) return {};
  bool any = false;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::vector<ObjIndex> stack{root->self};
  while (!stack.empty()) {
    const Object* o = At(stack.back());
    stack.pop_back();
    if (!o) continue;
    for (ObjIndex c : o->children) stack.push_back(c);
    if (!o->visible) continue;
    const Point size = DrawnSize(o->name);
    if (size.x <= 0 || size.y <= 0) continue;
    const double left = DrawnLeft(*o, size.x), cy = o->Get(Prop::OffsetY);
    const Point corners[4] = {{left, cy - size.y / 2}, {left + size.x, cy - size.y / 2},
                              {left, cy + size.y / 2}, {left + size.x, cy + size.y / 2}};
    for (const Point& c : corners) {
      // Composed from the object up to (not through) the root, so a root at
      // scale 0 (a close-up after its zoom-out) still measures its children.
      Affine m;
      for (const Object* a = o; a && a != root; a = At(a->parent)) m = LocalOf(*a) * m;
      const Point p = m.Apply(c);
      // The first corner starts the box. Starting from zeros would pull the root's origin into it:
      // a drawing from x 50 to 80 would measure 80 instead of 30.
      if (!any) {
        x0 = x1 = p.x;
        y0 = y1 = p.y;
        any = true;
      }
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
  }
  return any ? Point{x1 - x0, y1 - y0} : Point{};
}

// --- coordinates --------------------------------------------------------------------

Point Scene::ToField(std::string_view name, Point local) const {
  ObjIndex i = IndexOf(name);
  if (i == kNoObject) return {};
  return WorldOf(*this, i).Apply(local);
}

Point Scene::FromField(std::string_view name, Point field) const {
  ObjIndex i = IndexOf(name);
  if (i == kNoObject) return {};
  auto inv = WorldOf(*this, i).Inverse();
  // The zero point also stands for an unknown object and for one whose chain is collapsed to scale
  // 0.
  return inv ? inv->Apply(field) : Point{};
}

Point Scene::FieldToScreen(Point field) const {
  // The axes scale independently: with a field 1024 wide on a 2048 x 1536 screen, (512, 384) maps
  // to (1024, 768). ScreenToField is the exact opposite and has to change along with this.
  return {field.x * screen_w_ / app_w_, field.y * screen_h_ / kFieldHeight};
}

Point Scene::ScreenToField(Point screen) const {
  return {screen.x * app_w_ / screen_w_, screen.y * kFieldHeight / screen_h_};
}

Point Scene::ToFrameOf(std::string_view name, std::string_view other, Point local) const {
  // Both names are checked first. Otherwise the zero point that ToField gives for an unknown
  // object would be converted as if it were a real position.
  if (!Exists(name) || !Exists(other)) return {};
  return FromField(other, ToField(name, local));
}

std::optional<Rect> Scene::FieldRect(std::string_view name) const {
  ObjIndex i = IndexOf(name);
  if (i == kNoObject) return std::nullopt;
  const Object& o = *slots_[i];
  Rect local;
  // An input rectangle set by hand replaces the drawn box, and is used whatever its size; only a
  // drawn box without extent gives no rectangle.
  if (o.input_rect) {
    local = *o.input_rect;
  } else {
    Point size = DrawnSize(name);
    if (size.x <= 0 || size.y <= 0) return std::nullopt;
    local = {DrawnLeft(o, size.x), o.Get(Prop::OffsetY) - size.y / 2, size.x, size.y};
  }
  Affine m = WorldOf(*this, i);
  const Point corners[4] = {{local.x, local.y},
                            {local.x + local.w, local.y},
                            {local.x, local.y + local.h},
                            {local.x + local.w, local.y + local.h}};
  // The result is the upright box around the four mapped corners, so a turned object gets a larger
  // one: a square of 100 at 45 degrees gives about 141 x 141. Taking the minimum and maximum also
  // keeps width and height positive under negative scales.
  Point lo = m.Apply(corners[0]), hi = lo;
  for (const Point& c : corners) {
    Point f = m.Apply(c);
    lo = {std::min(lo.x, f.x), std::min(lo.y, f.y)};
    hi = {std::max(hi.x, f.x), std::max(hi.y, f.y)};
  }
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Scene::FieldBounds() const { return {0, 0, static_cast<double>(app_w_), kFieldHeight}; }

void Scene::SetScreenSize(int w, int h, int app_w) {
  // These numbers are divisors in the screen conversions, so a call with a zero or negative one is
  // ignored as a whole.
  if (w <= 0 || h <= 0 || app_w <= 0) return;
  screen_w_ = w;
  screen_h_ = h;
  app_w_ = app_w;
}

// --- property records and snapshots -------------------------------------------------

namespace {
// The keys of an object's parameters in the order the value keeps them, so
// each goes in at the end without a search (snapshots take thousands).
enum class ParamKey : std::uint8_t {
  Name, Kind, Visible, Active, Input, Draggable, Text, TextParams, Font, Resource, InputRect, User, Prop
};
struct ParamSlot {
  std::string_view key;
  ParamKey what;
  int prop = 0;
};
const std::vector<ParamSlot>& ParamSlots() {
  // Built once, on first use, and shared by all later calls.
  static const std::vector<ParamSlot> slots = [] {
    std::vector<ParamSlot> v = {{"name", ParamKey::Name},         {"kind", ParamKey::Kind},
                                {"visible", ParamKey::Visible},   {"active", ParamKey::Active},
                                {"input", ParamKey::Input},       {"draggable", ParamKey::Draggable},
                                {"text", ParamKey::Text},         {"text_params", ParamKey::TextParams},
                                {"font", ParamKey::Font},         {"resource", ParamKey::Resource},
                                {"input_rect", ParamKey::InputRect}, {"user", ParamKey::User}};
    for (int q = 0; q < kPropCount; ++q) v.push_back({kPropNames[q], ParamKey::Prop, q});
    // Sorting uses the comparison of the value's own map. Appending at the end in ParamsOf is
    // quick only while both agree on the order.
    const Value::object_t::key_compare less;
    std::sort(v.begin(), v.end(), [&less](const ParamSlot& a, const ParamSlot& b) {
      return less(std::string(a.key), std::string(b.key));
    });
    return v;
  }();
  return slots;
}
}  // namespace

Value Scene::GetParams(std::string_view name, bool with_name) const {
  const Object* o = Find(name);
  return o ? ParamsOf(o, with_name) : Value();
}

// Needs nothing but the object, so it serves objects of the scene and the detached ones inside a
// SceneCopy alike.
Value Scene::ParamsOf(const Object* o, bool with_name) {
  Value v = Value::object();
  auto& map = v.get_ref<Value::object_t&>();
  for (const ParamSlot& slot : ParamSlots()) {
    Value x;
    switch (slot.what) {
      case ParamKey::Name:
        // This continues the loop over the slots, not the switch, so the key is left out instead
        // of being stored as null.
        if (!with_name) continue;
        x = o->name;
        break;
      case ParamKey::Kind: x = KindName(o->kind); break;
      case ParamKey::Visible: x = o->visible; break;
      case ParamKey::Active: x = o->active; break;
      case ParamKey::Input: x = o->input; break;
      case ParamKey::Draggable: x = o->draggable; break;
      case ParamKey::Text: x = o->text; break;
      case ParamKey::TextParams: x = Value(o->text_params); break;
      case ParamKey::Font: x = o->font; break;
      case ParamKey::Resource: x = o->resource; break;
      case ParamKey::InputRect: x = RectValue(o->input_rect); break;
      case ParamKey::User: x = o->user; break;
      case ParamKey::Prop: x = o->p[slot.prop]; break;
    }
    // The hint spares a search because each key sorts after those already there. A key out of
    // order would still land correctly, at the cost of a search.
    map.emplace_hint(map.end(), std::string(slot.key), std::move(x));
  }
  return v;
}

// Keys of the wrong type are left alone, as are unknown ones.
void Scene::ApplyParams(std::string_view name, const Value& params) {
  Object* o = FindToChange(name);
  if (!o || !params.is_object()) return;
  bool z_changed = false;
  // "name" and "kind" match no branch, so a record can neither rename an object nor change its
  // kind.
  for (auto it = params.begin(); it != params.end(); ++it) {
    const std::string& key = it.key();
    const Value& v = it.value();
    if (auto q = PropFromName(key)) {
      if (!v.is_number() && !v.is_boolean()) continue;
      double d = Num(v);
      // The old z is compared before it is overwritten, and the siblings are sorted once after the
      // loop instead of in the middle of it.
      if (*q == Prop::Z && o->Get(Prop::Z) != d) z_changed = true;
      o->Set(*q, d);
    } else if (key == "visible" || key == "active" || key == "input" || key == "draggable") {
      if (!v.is_boolean() && !v.is_number()) continue;
      bool f = Flag(v);
      (key == "visible" ? o->visible : key == "active" ? o->active : key == "input" ? o->input : o->draggable) = f;
    } else if (key == "text" || key == "font" || key == "resource") {
      if (!v.is_string()) continue;
      (key == "text" ? o->text : key == "font" ? o->font : o->resource) = v.get<std::string>();
    } else if (key == "text_params") {
      if (!v.is_array()) continue;
      o->text_params.assign(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(v.size(), 5)));
    } else if (key == "input_rect") {
      bool ok;
      auto r = RectFrom(v, &ok);
      // Null passes as valid and clears the rectangle; a malformed value leaves the old one in
      // place.
      if (ok) o->input_rect = r;
    } else if (key == "user") {
      if (v.is_object()) o->user = v;
    }
  }
  if (z_changed && o->parent != kNoObject) Resort(o->parent);
}

// {"objects": [{"params": {...}, "parent": "x" | null, "events": {...},
//   "clips": {...}, "frame_count": n, "mesh": [...], "duration": s}, ...]}
// in draw order, so a parent always comes before its children.
Value Scene::Snapshot(std::string_view name) const {
  const Object* root = Find(name);
  if (!root) return Value();
  Value list = Value::array();
  std::vector<ObjIndex> stack{root->self};
  while (!stack.empty()) {
    const Object& o = *slots_[stack.back()];
    stack.pop_back();
    // The root's entry names its parent too, although that parent is not in the list, so Restore
    // can put the root back where it hung.
    list.push_back(SnapshotEntry(o, o.parent == kNoObject ? nullptr : &slots_[o.parent]->name));
    stack.insert(stack.end(), o.children.rbegin(), o.children.rend());
  }
  return Value{{"objects", std::move(list)}};
}

// Both Scene::Snapshot and SceneCopy::Snapshot build their entries here, so the two forms cannot
// drift apart.
Value Scene::SnapshotEntry(const Object& o, const std::string* parent) {
  Value e = Value::object();
  e["params"] = ParamsOf(&o, true);
  e["parent"] = parent ? Value(*parent) : Value();
  Value events = Value::object();
  // Only bound events are written. Restore reads a missing event as unbound, so a binding made
  // after the snapshot is removed.
  for (int ev = 0; ev < kEventCount; ++ev)
    if (!o.handlers[ev].empty()) events[std::string(kEventNames[ev])] = HandlerToValue(o.handlers[ev]);
  e["events"] = std::move(events);
  Value clips = Value::object();
  for (const auto& [cn, c] : o.clips)
    clips[cn] = {{"first", c.first}, {"last", c.last}, {"fps", c.fps}, {"loop", c.loop}};
  e["clips"] = std::move(clips);
  e["frame_count"] = o.frame_count;
  e["mesh"] = o.mesh;
  e["duration"] = o.duration;
  return e;
}

// Only what a snapshot reads is copied: no children, no timer state.
SceneCopy Scene::Copy(std::string_view name) const {
  SceneCopy copy;
  const Object* root = Find(name);
  if (!root) return copy;
  std::vector<ObjIndex> stack{root->self};
  while (!stack.empty()) {
    const Object& o = *slots_[stack.back()];
    stack.pop_back();
    SceneCopy::Entry& e = copy.entries_.emplace_back();
    Object& c = e.object;
    // Whatever SnapshotEntry or ParamsOf reads has to be copied here. A field added there and
    // forgotten here would come out of SceneCopy::Snapshot with its default value.
    c.name = o.name;
    c.kind = o.kind;
    c.p = o.p;
    c.visible = o.visible;
    c.active = o.active;
    c.input = o.input;
    c.draggable = o.draggable;
    c.text = o.text;
    c.text_params = o.text_params;
    c.font = o.font;
    c.resource = o.resource;
    c.input_rect = o.input_rect;
    c.user = o.user;
    c.handlers = o.handlers;
    c.clips = o.clips;
    c.frame_count = o.frame_count;
    c.mesh = o.mesh;
    c.duration = o.duration;
    // The parent is kept by name, so the copy refers to nothing in the scene and can be turned
    // into a value after the scene has changed.
    e.has_parent = o.parent != kNoObject;
    if (e.has_parent) e.parent = slots_[o.parent]->name;
    stack.insert(stack.end(), o.children.rbegin(), o.children.rend());
  }
  return copy;
}

Value SceneCopy::Snapshot() const {
  // An empty copy comes from an unknown name and gives null, as Scene::Snapshot does for one.
  if (entries_.empty()) return Value();
  Value list = Value::array();
  for (const Entry& e : entries_) list.push_back(Scene::SnapshotEntry(e.object, e.has_parent ? &e.parent : nullptr));
  return Value{{"objects", std::move(list)}};
}

// Missing objects are made again (as the kind they had); every object goes
// back under its parent and gets its properties, bindings and clips back.
// Objects made since the snapshot are left as they are.
void Scene::Restore(const Value& snapshot) {
  const Value& list = Member(snapshot, "objects");
  if (!list.is_array()) return;
  for (const Value& e : list) {
    const Value& params = Member(e, "params");
    std::string name = Str(Member(params, "name"));
    if (name.empty()) continue;
    Object* o = Find(name);
    bool made = false;
    if (!o) {
      // The stored kind matters only for an object that has to be made; one that exists keeps its
      // own. An unknown kind name falls back to a plain object.
      o = Make(name, KindFromName(Str(Member(params, "kind"))).value_or(Kind::Object));
      made = true;
    }
    if (!o) continue;
    ObjIndex i = o->self;
    if (!IsLayer(i)) {
      const Value& parent = Member(e, "parent");
      if (parent.is_string()) {
        ObjIndex p = IndexOf(parent.get<std::string>());
        // An object already under the right parent is not attached again, because that would give
        // it a new attach number and move it behind its siblings of equal z. A parent that cannot
        // be found leaves the object where it is.
        if (p != kNoObject && (made || p != o->parent)) Attach(name, parent.get<std::string>());
      } else {
        Unlink(i);
      }
    }
    // This follows the attaching, so a changed z sorts the list of the restored parent.
    ApplyParams(name, params);
    const Value& events = Member(e, "events");
    for (int ev = 0; ev < kEventCount; ++ev) {
      const Value& h = Member(events, kEventNames[ev]);
      auto parsed = h.is_null() ? std::nullopt : HandlerFromValue(h);
      // An unbound object stays without a table of bindings.
      if (parsed || !(std::as_const(o->handlers)[ev] == Handler{})) o->handlers[ev] = parsed.value_or(Handler{});
    }
    // Clips and mesh are replaced as a whole, unlike the parameters, which are laid over the
    // existing ones key by key.
    o->clips.clear();
    const Value& clips = Member(e, "clips");
    if (clips.is_object())
      for (auto it = clips.begin(); it != clips.end(); ++it) {
        const Value& c = it.value();
        o->clips[it.key()] = Clip{ToInt(Member(c, "first")), ToInt(Member(c, "last")),
                                  Num(Member(c, "fps"), 25.0), Flag(Member(c, "loop"))};
      }
    o->frame_count = ToInt(Member(e, "frame_count"), 1);
    const Value& mesh = Member(e, "mesh");
    o->mesh.clear();
    if (mesh.is_array())
      for (const Value& m : mesh) o->mesh.push_back(Num(m));
    // Of a timer only its length comes back; the snapshot holds no running state, remaining time
    // or end action.
    o->duration = Num(Member(e, "duration"));
  }
}

// --- timers -------------------------------------------------------------------------

Object* Scene::CreateTimer(std::string_view name, std::string_view parent) {
  // A timer made without a parent is detached and so not live: it can be started, but its time
  // stands still until it is attached.
  return parent.empty() ? Create(name, Kind::Timer) : Create(name, Kind::Timer, parent);
}

// Numbers come from the supplied counter when there is one, otherwise from the scene's own. Each
// start of a timer takes a fresh number, which tells it from earlier starts.
std::uint64_t Scene::NextSeq() { return next_seq_ ? next_seq_() : ++own_seq_; }

void Scene::TimerStart(std::string_view name, double seconds, Action on_end) {
  Object* o = FindToChange(name);
  if (!o || o->kind != Kind::Timer) return;
  // The index must be in the list only once, or the timer would be moved on twice in a frame.
  if (o->running) std::erase(running_timers_, o->self);
  o->duration = seconds;
  o->remaining = seconds;
  o->elapsed = 0;
  o->count_up = false;
  o->running = true;
  // Clearing end_due and taking a new number together cancel an end action that was handed out for
  // the previous run but has not run yet.
  o->end_due = false;
  o->on_end = std::move(on_end);
  o->timer_seq = NextSeq();
  running_timers_.push_back(o->self);
}

void Scene::TimerStartCountUp(std::string_view name) {
  Object* o = FindToChange(name);
  if (!o || o->kind != Kind::Timer) return;
  if (o->running) std::erase(running_timers_, o->self);
  o->duration = 0;
  o->remaining = 0;
  o->elapsed = 0;
  // A count-up has no end: TickTimer never reports it as due, and it runs until it is stopped,
  // restarted or deleted.
  o->count_up = true;
  o->running = true;
  o->end_due = false;
  o->on_end = nullptr;
  o->timer_seq = NextSeq();
  running_timers_.push_back(o->self);
}

// Remaining and elapsed stay readable after a stop.
void Scene::TimerStop(std::string_view name) {
  Object* o = FindToChange(name);
  if (!o || o->kind != Kind::Timer) return;
  if (o->running) std::erase(running_timers_, o->self);
  o->running = false;
  // A stop between falling due and the end action running cancels that action.
  o->end_due = false;
}

bool Scene::TimerRunning(std::string_view name) const {
  const Object* o = Find(name);
  return o && o->kind == Kind::Timer && o->running;
}

double Scene::TimerRemaining(std::string_view name) const {
  const Object* o = Find(name);
  return o && o->kind == Kind::Timer ? o->remaining : 0.0;
}

double Scene::TimerElapsed(std::string_view name) const {
  const Object* o = Find(name);
  return o && o->kind == Kind::Timer ? o->elapsed : 0.0;
}

namespace {
// One frame of a running timer's time; true when a count-down falls due in it.
bool TickTimer(bool count_up, double duration, double& remaining, double& elapsed, double dt) {
  // Stepping, forecasting and skipping all move time on through this one function, so that a
  // forecast rounds exactly as the real frames do.
  if (count_up) {
    elapsed += dt;
    return false;
  }
  remaining -= dt;
  elapsed = duration - remaining;
  return remaining <= kDueEpsilon;
}
}  // namespace

void Scene::StepTimers(double dt, const std::function<void(double, std::uint64_t, Action)>& due) {
  due_.clear();
  BeginLiveWalk();  // the walk only moves timers on
  // Timers that go on are moved to the front of the same list in their old order; those that fell
  // due are left out, and the resize cuts off the rest.
  std::size_t keep = 0;
  for (std::size_t r = 0; r < running_timers_.size(); ++r) {
    ObjIndex i = running_timers_[r];
    Object& o = *slots_[i];
    if (IsLiveInWalk(i) && TickTimer(o.count_up, o.duration, o.remaining, o.elapsed, dt)) {
      // The moment within the frame at which the timer ended. With 0.010 s left and a frame of
      // 0.016 s, remaining becomes -0.006 and `at` is 0.010. The clamp is needed because
      // kDueEpsilon lets a timer fall due with a hair left, which would put the moment just past
      // the frame.
      double at = std::clamp(dt + o.remaining, 0.0, dt);
      o.remaining = 0;
      o.elapsed = o.duration;
      o.running = false;
      o.end_due = true;
      std::uint64_t seq = o.timer_seq;
      // Runs the end action only if the timer was not restarted,
      // stopped or deleted since it fell due.
      Action act = [this, name = o.name, seq] {
        // Found again by name, since the object may be gone by the time this runs. The sequence
        // number then rejects a new timer of the same name and a restarted one.
        Object* t = Find(name);
        if (!t || t->kind != Kind::Timer || !t->end_due || t->timer_seq != seq) return;
        t->end_due = false;
        Action end = t->on_end;  // the end action may restart or delete its timer
        if (end) end();
      };
      due_.push_back({at, seq, std::move(act)});
      continue;
    }
    running_timers_[keep++] = i;
  }
  running_timers_.resize(keep);
  // Handed out after the walk: `due` may run them at once and change the list.
  for (auto& d : due_) due(d.at, d.seq, std::move(d.action));
  due_.clear();
}

// How many frames of dt can pass before a live count-down falls due, at most `limit`. With dt 1, 3
// s remaining and a limit of 10 the answer is 2: the third frame brings the timer to 0 and belongs
// to StepTimers. The ticking is done on copies, so nothing changes.
std::uint64_t Scene::QuietTimerFrames(double dt, std::uint64_t limit) const {
  std::uint64_t quiet = limit;
  BeginLiveWalk();
  for (ObjIndex i : running_timers_) {
    const Object& o = *slots_[i];
    // Count-ups and timers that are not live can never fall due, so they set no bound.
    if (o.count_up || !IsLiveInWalk(i)) continue;
    double remaining = o.remaining, elapsed = o.elapsed;
    std::uint64_t m = 0;
    while (m < quiet && !TickTimer(false, o.duration, remaining, elapsed, dt)) ++m;
    // The next timer is tried only up to the smallest count so far.
    quiet = m;
  }
  return quiet;
}

// The result of TickTimer is ignored, so n must not exceed what QuietTimerFrames answered for the
// same dt with the scene unchanged; otherwise a timer would pass its end unnoticed.
void Scene::SkipQuietTimers(double dt, std::uint64_t n) {
  BeginLiveWalk();
  for (ObjIndex i : running_timers_) {
    if (!IsLiveInWalk(i)) continue;
    Object& o = *slots_[i];
    // dt is taken off n times rather than n * dt once, because the single step would round
    // differently from frames played one by one.
    for (std::uint64_t k = 0; k < n; ++k) TickTimer(o.count_up, o.duration, o.remaining, o.elapsed, dt);
  }
}

// --- liveness -----------------------------------------------------------------------

bool Scene::IsLive(ObjIndex i) const {
  if (!At(i)) return false;
  ObjIndex app = LayerIndex(Layer::Application), level = LayerIndex(Layer::Level);
  for (ObjIndex j = i; j != kNoObject; j = slots_[j]->parent) {
    const Object& o = *slots_[j];
    if (!o.active) return false;
    // The level pause stops the level layer and all below it, while the interface and flight
    // layers, which hang beside it, go on.
    if (j == level && level_pause_) return false;
    if (j == app) return true;
  }
  return false;
}

// Raising walk_ makes all remembered answers stale at once, without clearing them. During a walk
// no parent, active flag or level pause may change, or remembered answers would be wrong. The
// calls are const but write shared members, so two threads must not walk one scene together.
void Scene::BeginLiveWalk() const {
  if (++walk_ == 0) {  // the stamps wrapped: forget them all
    std::fill(walk_stamp_.begin(), walk_stamp_.end(), 0);
    walk_ = 1;
  }
  if (walk_stamp_.size() < slots_.size()) {
    // New entries get stamp 0, which walk_ never holds during a walk, so they count as unknown.
    walk_stamp_.resize(slots_.size(), 0);
    live_.resize(slots_.size(), 0);
  }
}

bool Scene::IsLiveInWalk(ObjIndex i) const {
  // An object without a stamp entry was made after the walk began; it is answered the slow way,
  // without the memory.
  if (!At(i) || i >= walk_stamp_.size()) return IsLive(i);
  const ObjIndex app = LayerIndex(Layer::Application), level = LayerIndex(Layer::Level);
  // Up to the first ancestor whose answer is known or settles it, then the
  // answer down the path: every object on it shares it.
  walk_path_.clear();
  bool live = false;
  for (ObjIndex j = i;;) {
    if (j == kNoObject) break;  // detached
    if (j >= walk_stamp_.size()) return IsLive(i);  // made since the walk began
    if (walk_stamp_[j] == walk_) {
      live = live_[j] != 0;
      break;
    }
    walk_path_.push_back(j);
    const Object& o = *slots_[j];
    // An inactive object or the paused level settles the answer as false, which `live` already is.
    if (!o.active || (j == level && level_pause_)) break;
    if (j == app) {
      live = true;
      break;
    }
    j = o.parent;
  }
  // The path ends at what settled it (an inactive object, the paused level,
  // the application object, a detached root, a known answer): it holds for
  // every object on the path.
  for (ObjIndex j : walk_path_) {
    walk_stamp_[j] = walk_;
    live_[j] = live;
  }
  return live;
}

// --- drawing ------------------------------------------------------------------------

void Scene::ForEachInDrawOrder(const std::function<void(const Object&, int)>& f) const {
  struct Item {
    ObjIndex i;
    int depth;
  };
  // Starts from the application object, so detached trees are not visited. Hidden objects are
  // passed on too; leaving them out is up to `f`.
  std::vector<Item> stack{{LayerIndex(Layer::Application), 0}};
  while (!stack.empty()) {
    Item it = stack.back();
    stack.pop_back();
    const Object& o = *slots_[it.i];
    // The children are read after the call, so `f` must not delete the object it is given.
    f(o, it.depth);
    for (auto c = o.children.rbegin(); c != o.children.rend(); ++c) stack.push_back({*c, it.depth + 1});
  }
}

}  // namespace plat
