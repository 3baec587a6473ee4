#pragma once
// The eco poster's jigsaw in the mermaid's ward: the whole poster tears into
// 22 pieces that fly apart turned by eighths; the player drags each back to
// its place and turns it upright by clicks. Solved, the poster fades and the
// niche behind it holds the sixth magic page, a bear figurine and a
// stethoscope; the page takes the other two along and leads back.
//
// The record "win_onposter" of the type in use holds the places, steps and
// positions (poster_board.h), written at the moment of each drop, turn,
// reset and skip, before the animation that shows it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/story_steps.h"
#include "game/levels/level2/mg_onposter/poster_board.h"
#include "game/module_base.h"
#include "platform/scene.h"

namespace game {

class mg_onposter : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level2/mg_onposter/mod_onposter";
  static constexpr std::string_view kRoom = "mg_onposter";
  static constexpr std::string_view kRecord = "win_onposter";
  static constexpr std::string_view kTorn = "opn_onposter";
  static constexpr std::string_view kPage = "get_magicpage6";
  static constexpr std::string_view kBear = "get_bearfigurine";
  static constexpr std::string_view kSteth = "get_stetoscope";
  static constexpr std::string_view kWard = "rm_mermaidsward";
  static constexpr std::string_view kGate = "gmg_mermaidsward_onposter";
  static constexpr std::string_view kParts = "obj_onposter_mosaic_parts";
  static constexpr std::string_view kRight = "obj_onposter_rihgt_place";
  static constexpr std::string_view kFly = "obj_onposter_game_fly";
  static constexpr std::string_view kGame = "obj_onposter_game";
  static constexpr std::string_view kNiche = "obj_onposter_niche";
  static constexpr std::string_view kTimer = "tmr_onposter_timer";
  static constexpr std::string_view kExit = "grm_onposter_mermaidsward";

  explicit mg_onposter(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override {}

  // The minigame buttons.
  void Reset();
  void Skip();
  // Bound by scene data.
  void FocusPic(int num, int inout);
  void StartDrag(int num);
  void OnDrag(int num);
  void DropPic(int num);
  void RotatePic(int num);
  void get_magicpage6();
  void get_bearfigurine();
  void get_stetoscope();

  // The win's parts here and in the ward (also replayed at a chapter load).
  void win_onposter_mg();
  void win_onposter_ward();

  // What a player sees: each piece where it lies, its turn, the places.
  std::vector<std::string> ViewState();

  // The saved board, made anew (with a log line) when it cannot be read.
  poster_board::State Board();
  bool Torn();
  StorySteps& Steps() { return steps_; }

  static std::string Piece(int n) { return "spr_onposter_picture_" + std::to_string(n); }
  static std::string Focus(int n) { return Piece(n) + "_focus"; }

 private:
  plat::Value& Record();
  void Save(const poster_board::State& s);
  bool Story();
  void StartConditions();
  void AnimStartGame();
  void DrawScene();
  void CheckWin();
  void Win();
  void WinEnd();
  // The pointer in scene units, lifted on touch screens.
  plat::Point DropPoint();
  // Piece and highlight glide (0.3 s) or turn together.
  void Glide(int num, plat::Point from, plat::Point to, double seconds, std::function<void()> done = nullptr);
  void Turn(int num, double from, double to, double seconds, std::function<void()> done = nullptr);
  void Place(int num, plat::Point at);
  void TakeAlong(std::string_view step);

  StorySteps steps_;
};

}  // namespace game
