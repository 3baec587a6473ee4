#pragma once
// The dark room behind the mirror, the chapter's last place: five candles in
// a row, a click lighting or snuffing a candle and the two beside it; all
// five burning, Gretel comes in holding out the tale book. Once the story
// has ended (the book's three pages in), an entry plays the end again.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level3/dial_minigame.h"

namespace game {

class mg_darkroom : public DialMinigame {
 public:
  static constexpr std::string_view kPath = "assets/levels/level3/mg_darkroom/mod_darkroom";
  static constexpr std::string_view kRoom = "mg_darkroom";
  static constexpr std::string_view kRecord = "win_darkroom";
  static constexpr std::string_view kOpen = "opn_darkroom";
  static constexpr std::string_view kTake = "get_talebook";
  static constexpr std::string_view kBook = "spr_darkroom_talebook";
  static constexpr std::string_view kGretel = "obj_darkroom_dialog_gretel2";
  static constexpr std::string_view kBack = "rm_relicstorage";
  static constexpr std::string_view kExit = "grm_darkroom_relicstorage";
  static constexpr int kCandles = 5;
  static constexpr double kGretelFade = 0.5;

  explicit mg_darkroom(plat::Platform& p);

  void Init() override;
  void PreOpen() override;
  void Open() override;

  void TakeReward() override;
  void ShowWon() override;
  // Anything dropped on Gretel while she holds out the book.
  void RefuseDrop();

  // The story has ended: the tale book's three pages are in.
  static bool StoryEnded(plat::Platform& p);
  // An entry after the end: the outro again, then the credits.
  static void PlayEnd(plat::Platform& p);

  // What a player sees: the candles in words, Gretel and the book.
  std::vector<std::string> ViewState();

 protected:
  void DrawPart(int n, int position) override;

 private:
  // Gretel fades out after the take; her row's room part then leaves her be.
  bool taking_ = false;
  // An entry after the end: Open plays it.
  bool ending_ = false;
};

}  // namespace game
