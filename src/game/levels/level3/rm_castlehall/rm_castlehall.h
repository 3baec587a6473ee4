#pragma once
// The queen's castle hall: the queen herself (the magic bow on her starts
// the fight), her one-phrase dialog after the fight with the flashback and
// the departure, the throne with its crown and lily, the bas-relief, the
// door with the face, its two instruments and the seven-note puzzle
// (zz_keytobook.h), and the magic bow on the relic storage's guard (one
// item, one operation, wherever it is dropped). The plain steps are rows of
// mod_castlehall.json; here what computes: the twin pairs (the second of a
// pair opens), the bow's two places, the dialog's three ends, the touches
// and the morph collectable.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/character_dialog.h"
#include "game/levels/common/story_steps.h"
#include "game/levels/level3/rm_castlehall/zz_keytobook.h"
#include "game/module_base.h"

namespace game {

class rm_castlehall : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level3/rm_castlehall/mod_castlehall";
  static constexpr std::string_view kRoom = "rm_castlehall";
  static constexpr std::string_view kStorage = "rm_relicstorage";
  static constexpr std::string_view kAudio = "assets/levels/level3/rm_castlehall/audio/";
  static constexpr std::string_view kEnv = "assets/levels/common/audio/audio3/aud_castlehall_env";
  static constexpr std::string_view kThrone = "zz_throne";
  static constexpr std::string_view kBasrelief = "zz_basrelief";
  static constexpr std::string_view kDoor = "zz_keytobook";
  static constexpr std::string_view kAfterFight = "opn_castlehallaftermg";
  static constexpr std::string_view kQueen = "obj_castlehall_dialog_queen";
  static constexpr std::string_view kFlashback = "queenflashback";
  static constexpr double kFlashbackSubtitles[] = {0, 9.2, 22};
  static constexpr int kCollectable = 9;
  static constexpr int kDiaryPage = 10;

  explicit rm_castlehall(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  StorySteps& Steps() { return steps_; }
  keytobook_view& Notes() { return notes_; }
  const CharacterDialog& Talk() const { return talk_; }
  std::vector<std::string> ViewState() const;

  // Bound by scene data.
  void use_goldcrown() { UseTwin("use_goldcrown"); }
  void use_fleurdelis() { UseTwin("use_fleurdelis"); }
  void use_enchantedhorn() { UseTwin("use_enchantedhorn"); }
  void use_lvl3enchantedflute() { UseTwin("use_lvl3enchantedflute"); }
  void use_basreliefpart();
  // The magic bow, in the hall (the queen) and in the relic storage (the guard).
  void use_magiconion();
  void touch_throne();
  void touch_face();
  void skip_dlg_queen() { talk_.Skip("queen"); }
  void DialogPhase(std::string_view dialog, int n) { talk_.Phase(dialog, n); }

 private:
  void RegisterOps();
  void InitSubroom();
  void InitSteps();
  void InitGuard();
  void Entry();

  // A step of the throne's or the door's pair: the second one in opens.
  void UseTwin(std::string_view step);
  // After the row's end part, live and at every load: the pair's look.
  void TwinEnd(std::string_view step);
  void GuardDrop();

  // The queen's talk is over, by its timer, its continue or its skip: the
  // hall opens, the flashback, then the departure.
  void Flashback(bool skipped);

  StorySteps steps_;
  // The guard's parts wait for the relic storage.
  StorySteps guard_;
  CharacterDialog talk_;
  keytobook_view notes_;
};

}  // namespace game
