#pragma once
// The relic storage, the castle's last room before the dark room: the archer
// on guard before the domed showcase (his bow and quiver, the pocket watch,
// the crystal key and shoe, the pince-nez and mirror shard 2), and the broken
// magic mirror with bas-relief part 2, mended from the three shards in its
// jigsaw, whose two clicks lead through it into the dark room. The plain
// steps are rows of mod_relicstorage.json; here what computes: the drops
// that wait for an earlier step, the quiver (the archer draws once he holds
// the bow too), the watch's sequence, the mirror's close-up and its two
// clicks with the video, and the jigsaw it owns and wires.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/story_steps.h"
#include "game/levels/level3/rm_relicstorage/zz_magicmirror.h"
#include "game/module_base.h"

namespace game {

class rm_relicstorage : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level3/rm_relicstorage/mod_relicstorage";
  static constexpr std::string_view kRoom = "rm_relicstorage";
  static constexpr std::string_view kAudio = "assets/levels/level3/rm_relicstorage/audio/";
  static constexpr std::string_view kEnv = "assets/levels/common/audio/audio3/aud_relicstorage_env";
  static constexpr std::string_view kVideo = "assets/levels/level3/rm_relicstorage/vid_throughmirror";
  static constexpr std::string_view kVideoMusic = "assets/levels/level3/rm_relicstorage/audio/aud_troughmirror";
  static constexpr std::string_view kFirstEntry = "opn_relicstorage";
  static constexpr std::string_view kMirror = "zz_magicmirror";
  static constexpr std::string_view kGuard = "zz_guard";
  static constexpr std::string_view kBow = "use_magiconionguard";
  static constexpr std::string_view kDarkRoom = "mg_darkroom";

  explicit rm_relicstorage(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  StorySteps& Steps() { return steps_; }
  mirror_view& Mirror() { return mirror_; }
  std::vector<std::string> ViewState() const { return mirror_.ViewState(); }

  // Bound by scene data.
  void use_quiverofgoldarrows();
  void use_crystalkey() { UseAfter("use_crystalkey"); }
  void use_lvl3crystalshoe() { UseAfter("use_lvl3crystalshoe"); }
  void use_mirrorshard() { UseAfter("use_mirrorshard"); }
  void get_pocketwatch();
  // The archer holding bow and quiver, as the second of the two steps
  // leaves him: drawn, the drawing's last frame taking clicks (the watch).
  static void ArcherDrawn(StorySteps& steps);

  // num 1: the mended mirror's first click (its second view), 2: the second
  // (its third view, the video and the dark room).
  void clk_mirrorchange(int num);

 private:
  void InitSubroom();
  void InitSteps();
  // A use whose place waits for an earlier step (or the three shards).
  void UseAfter(std::string_view step);
  // The closing part of a mirror click, when its fade or its video is over.
  void MirrorChanged(int num);

  StorySteps steps_;
  mirror_view mirror_;
};

}  // namespace game
