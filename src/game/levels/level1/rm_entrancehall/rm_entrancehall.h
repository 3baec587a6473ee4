#pragma once
// The castle's entrance hall: the princess statuette, the couch, the hall
// doors and the aquarium (rm_entrancehall_aquarium.cpp), and the end of the
// chapter behind the doors (rm_entrancehall_end.cpp). The plain steps are
// rows of mod_entrancehall.json, each close-up a part file; here what
// computes: the statuette's takes that close it, the rings' two looks, the
// fang after the wolf's first touch, the wolf's two touch sounds and the
// mosaic's three pieces.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/story_steps.h"
#include "game/module_base.h"

namespace game {

class rm_entrancehall : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level1/rm_entrancehall/mod_entrancehall";
  static constexpr std::string_view kRoom = "rm_entrancehall";
  static constexpr std::string_view kStatuette = "zz_princessstatuette";
  static constexpr std::string_view kAquarium = "zz_aquarium";
  static constexpr std::string_view kAudio = "assets/levels/level1/rm_entrancehall/audio/";
  static constexpr std::string_view kEnv = "assets/levels/common/audio/aud_entrancehall_env";

  explicit rm_entrancehall(plat::Platform& p);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  StorySteps& Steps() { return steps_; }

  // ==== the statuette and the couch (rm_entrancehall.cpp) ====
  // The four takes of the statuette's hands: the close-up closes with the last.
  void get_statuette(std::string_view step);
  void use_ring(std::string_view ring);
  void use_sharpfang();
  void use_mosaicpart();
  void touch_coach_wolf();
  // `num` 1 the ring hand, 2 the bracelet hand.
  void touch_statue_hand(int num);
  // The ring hand as the rings' steps leave it (the end part of both).
  void ring_look();

  // ==== the aquarium (rm_entrancehall_aquarium.cpp) ====
  // A scale piece: where it lies and where it sits in the scales, in the
  // carrier's frame (angles in radians).
  struct ScalePiece {
    double start_x, start_y, start_angle, end_x, end_y, end_angle;
  };
  static constexpr std::array<ScalePiece, 5> kScales = {{{216, -165, 0, 69, 206, -0.91},
                                                         {-195, -179, 0, 56, 205, 0},
                                                         {-204, 41, 0, 82, 204, 0.4},
                                                         {-72, 191, 0, 76, 194, 0},
                                                         {218, 202, 0, 50, 194, 0}}};
  static constexpr double kSecondsPerUnit = 0.002;  // pieces fly at 500 units a second
  static constexpr double kSparkleLead = 0.3;       // the last piece's sparkle rises over its last 0.3 s
  static constexpr double kPondLock = 0.3;          // the scoop net's refusal at the pond
  // Seconds piece `num` (1 to 5) flies.
  static double FlightTime(int num);
  void use_jug();
  void use_scoopnet();
  void use_magnet();
  void clk_assemblingscales(int num);
  // The tank as the jug and the net leave it (the end part of both).
  void tank_look();
  // The end part of every piece: the scales once all five are in.
  void scales_look();

  // ==== the end of the chapter (rm_entrancehall_end.cpp) ====
  static constexpr std::string_view kEnd = "opn_eventhall";
  static constexpr std::string_view kNextChapter = "level2";
  static constexpr std::string_view kNextRoom = "ho_incarriage";
  static constexpr double kFadeSeconds = 1;
  // The hall gate's click: black, the outro, chapter 2.
  void PlayOutro();

 private:
  void RegisterOps();
  void InitSteps();
  void DefineCloseUps();
  void StatuetteOpen();
  void DefineAquarium();
  void AquariumPreOpen();
  void AquariumPreClose();
  void FishInJug();
  void Catch(StorySteps steps, StorySteps::Part done);
  void AfterTank(bool first, std::string_view caption);
  bool PondRefusal();
  bool AllScalesPlaced() const;
  void EndLook();
  void EndPreOpen();
  void Outro(bool live);

  StorySteps steps_;
};

}  // namespace game
