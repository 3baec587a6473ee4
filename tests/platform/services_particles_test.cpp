// Particle systems: created under an object at a place and z order,
// emitting or not, effect changes, tracks, and state gone with the object.
#include <gtest/gtest.h>

#include "harness/harness.h"
#include "platform/particles.h"

using plat::Key;
using plat::Prop;

namespace {

TEST(Particles, CreateEmitFadeAndDelete) {
  hoatest::Harness h;
  plat::Particles& p = h.P().particles();
  h.S().Create("obj_hint_place", plat::Kind::Object, "layer_interface");
  ASSERT_NE(p.Create("fx_comet", "assets/fx/pfx_line2", "obj_hint_place", 940, 675, 5, false), nullptr);
  EXPECT_EQ(h.S().ParentName("fx_comet"), "obj_hint_place");
  EXPECT_EQ(h.S().GetResource("fx_comet"), "assets/fx/pfx_line2");
  EXPECT_EQ(h.Get("fx_comet", Prop::X), 940);
  EXPECT_EQ(h.Get("fx_comet", Prop::Z), 5);
  EXPECT_FALSE(p.Emitting("fx_comet"));
  p.SetEmitting("fx_comet", true);
  EXPECT_TRUE(p.Emitting("fx_comet"));

  EXPECT_EQ(p.Create("fx_comet", "assets/fx/other", "obj_hint_place"), nullptr);  // name taken
  EXPECT_EQ(p.Create("fx_orphan", "assets/fx/other", "obj_nowhere"), nullptr);
  EXPECT_TRUE(p.SetEffect("fx_comet", "assets/fx/pfx_circle2"));
  EXPECT_EQ(h.S().GetResource("fx_comet"), "assets/fx/pfx_circle2");
  EXPECT_FALSE(p.SetEffect("obj_hint_place", "assets/fx/pfx_circle2"));  // not a particle system

  bool faded = false;
  p.AlphaTrack("fx_comet", {Key{0, 0, {1}}, Key{1, 0, {1}}, Key{2, 2, {0}}}, [&] { faded = true; });
  p.ScaleTrack("fx_comet", {Key{0, 0, {0}}, Key{0.75, 0, {1}}});
  h.Advance(2);
  EXPECT_TRUE(faded);
  EXPECT_EQ(h.Get("fx_comet", Prop::Alpha), 0);
  EXPECT_EQ(h.Get("fx_comet", Prop::ScaleY), 1);

  // Deleting the container takes the system and its state with it.
  h.S().Delete("obj_hint_place");
  EXPECT_FALSE(p.IsParticles("fx_comet"));
  EXPECT_FALSE(p.Emitting("fx_comet"));
  h.S().Create("fx_comet", plat::Kind::Particles, "layer_room");
  EXPECT_TRUE(p.Emitting("fx_comet"));  // a new one emits from the start
}

}  // namespace
