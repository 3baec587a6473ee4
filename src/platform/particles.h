#pragma once
// Particle systems: scene objects of Kind::Particles whose resource is the
// effect path. Headless, nothing is emitted; the service creates and deletes
// them, sets their effects and keeps whether each one emits.
//
// - Create makes the object under a parent at a position and z order,
//   emitting at once or not. Emitting is the service's own state, apart from
//   the object's active flag (an inactive object would also freeze its
//   tracks, which the logic's fades need).
// - Alpha and scale tracks go through the animator like any object's.
// - Deleting the object (here or through the scene, also with a parent)
//   forgets its state.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/anim.h"
#include "platform/service.h"

namespace plat {

class Platform;

class Particles : public Service {
 public:
  // Nothing of it steps with the clock.
  std::uint64_t QuietFrames(double, std::uint64_t limit) const override { return limit; }
  explicit Particles(Platform& p);

  // Creates the particle system `name` with the effect `effect` under
  // `parent` at local (x, y) and z order `z`. nullptr (logged) when the name
  // is taken or empty, or the parent does not exist.
  Object* Create(std::string_view name, std::string_view effect, std::string_view parent, double x = 0,
                 double y = 0, double z = 0, bool emitting = true);
  void Delete(std::string_view name);
  // Sets the effect of an existing particle system; false when there is none.
  bool SetEffect(std::string_view name, std::string_view effect);
  void SetEmitting(std::string_view name, bool on);
  bool Emitting(std::string_view name) const;
  bool IsParticles(std::string_view name) const;

  // Alpha and scale (both axes) tracks on a particle system.
  TrackId AlphaTrack(std::string_view name, std::vector<Key> keys, Action on_end = nullptr);
  TrackId ScaleTrack(std::string_view name, std::vector<Key> keys, Action on_end = nullptr);

  // Particle systems that exist now, by name (for the front end).
  std::vector<std::string> Names() const;


  void Reset() override;

 private:

  Platform& plat_;
  std::unordered_map<std::string, bool, StringHash, std::equal_to<>> emitting_;
};

}  // namespace plat
