#pragma once
// The castle grounds: the arrival from the apartment, the man on the bridge
// and his video, the pond with the salamander and the fish, the tree hollow
// that opens the way into it, the gnome close-up (rm_nearcastle_gnome.cpp)
// and the summerhouse (rm_nearcastle_summerhouse.cpp). The plain steps are
// rows of mod_nearcastle.json; here what computes: the arrival, the video,
// the coals' late fire, the fish video handing out the ruby heart, the
// touches with two animations and the morph of collectable 3.
#include <optional>
#include <string>
#include <string_view>

#include "game/levels/common/story_steps.h"
#include "game/module_base.h"

namespace game {

class rm_nearcastle : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level1/rm_nearcastle/mod_nearcastle";
  static constexpr std::string_view kRoom = "rm_nearcastle";
  static constexpr std::string_view kEnv = "assets/levels/common/audio/aud_nearcastle_env";

  explicit rm_nearcastle(plat::Platform& p);

  void Init() override;
  void Load() override {}
  void PreOpen() override;
  void Open() override;
  void PreClose() override {}
  void Close() override {}
  StorySteps& Steps() { return steps_; }

  // ==== the grounds and the pond (rm_nearcastle.cpp) ====
  void clk_nearcastlefirst();
  void use_coals();
  void use_yingyangfish();
  void touch_salamander_1();
  // The small notes of the close-ups.
  void show_note(const std::string& note);
  void hide_note();

  // ==== the gnomes (rm_nearcastle_gnome.cpp) ====
  void gnome_open();
  void use_gnomehat();
  void use_woodenwolf();
  void use_gnomegirlfigurine();
  void get_magnet();
  // `silent` when the magnet's take takes the hammer along: one sound for both.
  void get_gnomehammer(std::optional<bool> silent);
  void touch_brokenscoopnet();
  void touch_bracelet();
  void touch_gnome();
  // The kid's idle track as the hat and the wolf leave it.
  std::string KidIdle() const;
  // Plays the idle track (bound for the rows' parts).
  void kid_idle();
  // The freed gnome holding out the magnet and the hammer.
  void gnome_giving();

  // ==== the summerhouse (rm_nearcastle_summerhouse.cpp) ====
  void use_flower();
  void use_lovesymbol();
  void touch_lianas();
  void touch_bird();
  // The box's place once the lion head and the scissors are both taken.
  void box_look();

 private:
  void RegisterOps();
  void InitSteps();
  void Init_Subroom();
  void opn_nearcastle();
  void AnimMorphObject();
  void PondPreOpen();
  void Init_Gnome();
  void SummerhouseOpen();
  void SummerhousePreClose();
  void GnomePreOpen();
  void GnomeOpen();
  // The gnomes leave once both the magnet and the hammer are taken.
  void GnomesLeave(std::string_view step);
  // The stone gnome's track before the figurine.
  std::string StoneTrack() const;
  void PlayKid(std::string_view track, StorySteps::Part done = nullptr);
  // Shows `touch` in place of the idle `idle` for one run, then the idle again.
  void TouchSwap(std::string_view caption, std::string_view sound, std::string_view idle, std::string_view touch);
  // A use row's drop test and its live run, the animation being `play`.
  void UseRow(std::string_view step, StorySteps::Play play, StorySteps::Part after = nullptr,
              bool condition = true);

  StorySteps steps_;
};

}  // namespace game
