#pragma once
// The final memories: sixteen symbols on two pictures, eight on each, found
// strictly in order. Only the current symbol takes a click; a task picture
// inside the scene shows which one is wanted while the task panel counts out
// of sight. After the eighth the first picture turns into the second; after
// the sixteenth the ending brings out the four clues, then the outro, the
// bonus chapter won, the credits and the main menu. Replayed from the extras
// room under "secret", where the end opens the results window instead.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/hidden_scene.h"
#include "game/module_base.h"
#include "platform/value.h"

namespace game {

class ho_lvl4memories : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level4/ho_lvl4memories/mod_lvl4memories";
  static constexpr std::string_view kRoom = "ho_lvl4memories";
  static constexpr std::string_view kWin = "win_lvl4memories";
  static constexpr std::string_view kOpening = "opn_lvl4memories";
  static constexpr std::string_view kGate = "gho_ingingerbreadhouse_lvl4memories";
  static constexpr std::string_view kExit = "grm_lvl4memories_ingingerbreadhouse";
  static constexpr std::string_view kExitRoom = "rm_ingingerbreadhouse";
  static constexpr int kSymbols = 8;
  static constexpr int kStages = 2 * kSymbols;
  // A found symbol not left in place first moves this far to the right.
  static constexpr double kShift = 171;
  struct Point {
    double x = 0, y = 0;
  };
  // Where the hidden task panel stands while each picture is played, and its
  // place in every other scene.
  static constexpr Point kPanelFirst{520, 470}, kPanelSecond{520, 70}, kPanelHome{512, 830};

  // Stage n (1 to 17) belongs to picture 1 up to 8, else to picture 2, and
  // asks for symbol n or n - 8 (9 after the last).
  static int PictureOf(int stage) { return stage <= kSymbols ? 1 : 2; }
  static int SymbolOf(int stage) { return stage <= kSymbols ? stage : stage - kSymbols; }
  // Whether symbol i of picture s starts its flight where it stands.
  static bool StaysInPlace(int picture, int symbol);
  static std::string Symbol(int picture, int symbol);
  static std::string TaskPicture(int picture, int symbol);
  static std::string FoundAnim(int picture, int symbol);
  // The saved pair {current, 16}: current 1 to 17.
  static bool StageReadable(const plat::Value& stage);

  explicit ho_lvl4memories(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override;

  void FoundSymbol(int num);
  void HoComplete();
  void win();
  void stage(int n);
  std::vector<std::string> ViewState();

 private:
  plat::Value& Rec() { return ho_.Rec(); }
  int Stage();
  bool Secret() const { return secret_; }
  // A stage the scene cannot read starts it over (one log line).
  void CheckStage();
  plat::Value StagesTask();
  void DrawScene();
  void ShowPicture(int picture);
  void ReplayLook();
  void BindExit();
  void CreateNewObjects();
  void TakeSnapshots();
  // The steps of the opening, the next symbol, the change of picture and the
  // ending, each chained by the end of the one before.
  void ActivateGame();
  void OpeningEnded();
  void FirstSymbolReady();
  void NextSymbol(int n);
  void ChangePicture();
  void SecondPictureShown();
  void EndingClues();
  void EndingPictures();
  void EndingDone();
  void PlayOutro();
  void ReadyFor(int picture, int symbol);
  void MovePanel(int stage);
  void PlacePanel();

  HoScene ho_;
  HoSnapshots start_;
  HoSnapshots start_actions_;
  bool secret_ = false;
  // Set by this entry's ending and outro: a chain the room froze when it was
  // left runs on at re-entry and must not start either a second time.
  bool ending_ = false;
  bool outro_ = false;
};

}  // namespace game
