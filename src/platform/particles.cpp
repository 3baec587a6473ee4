/*
 * Creates, changes and deletes particle objects in the scene and keeps beside them a map from
 * object name to an emitting flag. The scene decides what exists: calls on an existing system look
 * the name up there first and consult the map only afterwards. An object without an entry counts
 * as emitting. Entries go away through the scene's delete observer, so Delete does not touch the
 * map itself.
 */
#include "platform/particles.h"

#include <algorithm>
#include <cstdio>

#include "platform/platform.h"

namespace plat {

namespace {


std::string Num3(double v) {
  char buf[32];
  // %g keeps six significant digits and drops trailing zeros: 12.50 prints as 12.5, 1234567 as
  // 1.23457e+06.
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

}  // namespace

Particles::Particles(Platform& p) : Service(p.trace()), plat_(p) {
  // The observer holds this, so the service must live as long as the scene can still delete
  // objects.
  plat_.scene().AddDeleteObserver([this](const Object& o) {
    if (o.kind == Kind::Particles) emitting_.erase(o.name);
  });
}

Object* Particles::Create(std::string_view name, std::string_view effect, std::string_view parent, double x,
                          double y, double z, bool emitting) {
  Scene& scene = plat_.scene();
  if (!scene.Exists(parent)) {
    Note("[particles] create " + std::string(name) + ": no parent " + std::string(parent));
    return nullptr;
  }
  Object* o = scene.Create(name, Kind::Particles, parent);
  if (!o) {
    Note("[particles] create " + std::string(name) + ": name empty or taken");
    return nullptr;
  }
  o->resource = std::string(effect);
  scene.SetPos(name, x, y);
  scene.Set(name, Prop::Z, z);
  emitting_[std::string(name)] = emitting;
  Note("[particles] create " + std::string(name) + " (" + std::string(effect) + ") under " + std::string(parent) +
       " at (" + Num3(x) + ", " + Num3(y) + ") z " + Num3(z) + (emitting ? ", emitting" : ", idle"));
  return scene.Find(name);
}

void Particles::Delete(std::string_view name) {
  if (!IsParticles(name)) return;
  Note("[particles] delete " + std::string(name));
  plat_.scene().Delete(name);
}

bool Particles::SetEffect(std::string_view name, std::string_view effect) {
  if (!IsParticles(name)) {
    Note("[particles] set effect " + std::string(name) + ": no particle system of that name");
    return false;
  }
  plat_.scene().SetResource(name, effect);
  Note("[particles] effect " + std::string(name) + " = " + std::string(effect));
  return true;
}

void Particles::SetEmitting(std::string_view name, bool on) {
  if (!IsParticles(name)) return;
  auto it = emitting_.find(name);
  // The missing entry is added as emitting, so a first call with true changes and logs nothing,
  // while false goes on to log idle.
  if (it == emitting_.end()) it = emitting_.emplace(std::string(name), true).first;
  if (it->second == on) return;
  it->second = on;
  Note("[particles] " + std::string(name) + (on ? " emitting" : " idle"));
}

bool Particles::Emitting(std::string_view name) const {
  if (!IsParticles(name)) return false;
  auto it = emitting_.find(name);
  return it == emitting_.end() ? true : it->second;  // scene data's systems emit from the start
}

bool Particles::IsParticles(std::string_view name) const {
  const Object* o = plat_.scene().Find(name);
  return o && o->kind == Kind::Particles;
}

TrackId Particles::AlphaTrack(std::string_view name, std::vector<Key> keys, Action on_end) {
  // With 0 no track starts and on_end is dropped unrun, so a caller waiting for it must check the
  // result.
  if (!IsParticles(name)) return 0;
  return plat_.anim().Start(name, Channel::Alpha, std::move(keys), std::move(on_end));
}

TrackId Particles::ScaleTrack(std::string_view name, std::vector<Key> keys, Action on_end) {
  if (!IsParticles(name)) return 0;
  // A key {0.5} becomes {0.5, 0.5}; one that already has two values is left alone.
  for (auto& k : keys)
    if (k.v.size() == 1) k.v.push_back(k.v[0]);  // one value scales both axes
  return plat_.anim().Start(name, Channel::Scale, std::move(keys), std::move(on_end));
}

std::vector<std::string> Particles::Names() const {
  std::vector<std::string> out;
  plat_.scene().ForEachInDrawOrder([&](const Object& o, int) {
    if (o.kind == Kind::Particles) out.push_back(o.name);
  });
  return out;
}

// The objects stay in the scene; until it is cleared, Emitting answers true for them.
void Particles::Reset() { emitting_.clear(); }

}  // namespace plat
