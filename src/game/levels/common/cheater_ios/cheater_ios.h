#pragma once
// The touch cheat panel `cheater_ios`
// ("assets/levels/common/cheater_ios/mod_cheater_ios"): a window of big
// buttons for phones and tablets. It shows the current room, jumps to a
// chapter, walks the story's progress names one at a time or up to a chosen
// one, goes to any room of the chapter, refills the hint button and marks
// the story won.
//
// Only a developer build on a touch platform loads it, at every start of the
// logic, so it comes back after each chapter jump. Its look is its scene
// data; the rows of its two lists are made here. Nothing of it is saved.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/modules.h"
#include "platform/value.h"

namespace game {

class cheater_ios : public plat::Module {
 public:
  static constexpr std::string_view kPath = "assets/levels/common/cheater_ios/mod_cheater_ios";
  static constexpr std::string_view kName = "cheater_ios";

  static constexpr std::string_view kWindow = "wnd_dialog_cheater";

  // True while a walk's subscribers run: the bar takes their items without a flight.
  bool is_progress_executing_now = false;
  static constexpr std::string_view kButtons = "wnd_dialog_cheater_button";
  static constexpr std::string_view kRoomText = "txt_dialog_cheater_room";
  static constexpr std::string_view kRoomTimer = "tmr_dialog_cheater_fps";
  static constexpr std::string_view kVisibleLabel = "txt_dialog_cheater_fps";
  static constexpr std::string_view kListPanel = "obj_dialog_cheater_list_full";
  static constexpr std::string_view kListFrame = "obj_dialog_cheater_full";
  static constexpr std::string_view kList = "obj_dialog_cheater_list";
  static constexpr std::string_view kScrollBar = "obj_dialog_cheater_scroll_full";
  static constexpr std::string_view kKnob = "spr_dialog_cheater_scroll";
  static constexpr std::string_view kKeyboard = "obj_dialog_cheater_keyboard";
  static constexpr std::string_view kKeyPrefix = "wnd_cheater_ios_keyboard_";
  static constexpr std::string_view kSearchText = "txt_dialog_cheater_keyboard";
  static constexpr std::string_view kSearchInfo = "txt_dialog_cheater_keyboard_info";
  static constexpr std::string_view kExample = "wnd_dialog_cheater_button_example";
  static constexpr std::string_view kRowPicture = "assets/levels/common/cheater_ios/back_list";
  static constexpr std::string_view kFont = "assets/levels/common/cheater_ios/font";
  static constexpr std::string_view kKeySound = "assets/levels/common/keyboard/aud_enter_name";

  static constexpr double kReadoutPeriod = 0.2;
  static constexpr double kListY = -233;
  static constexpr double kRowHeight = 32;
  static constexpr int kRowsShown = 16;
  static constexpr double kKnobTravel = 474;
  static constexpr std::size_t kSearchMax = 15;

  explicit cheater_ios(plat::Platform& p);

  // The module's state table: `id` is 2 once a walk has queued subscribers,
  // `value` the list's pixels per pixel of knob travel (0: the list fits).
  struct State {
    int id = 0;
    double value = 0;
  } state;

  void Init();
  void CheIOS_fps();
  void CheIOS_Cheater(std::string_view dir);
  // The first name not done, or its place (from 1); the last when all are done.
  plat::Value CheIOS_ProgressFind(bool is_need_get_number);
  // Marks every name not done from place `first` through `last` (from 1).
  void CheIOS_ProgressExecute(std::optional<int> first, std::optional<int> last);
  void CheIOS_progress_update();
  void CheIOS_room_update();
  void CheIOS_clk();
  void CheIOS_drag();
  void CheIOS_dragdrop();
  // key: the key's object name (its last character is typed).
  void CheIOS_ButtonTap(std::string_view key);
  void CheIOS_BackspaceTap();
  void CheIOS_ButtonFadeOn();
  void CheIOS_ButtonFadeOff() {}
  void example_function();
  void CheIOS_example();
  // The rows' taps: place i of the progress names or of the rooms.
  void CheIOS_ProgressTap(int i);
  void CheIOS_RoomTap(int i);

  const std::string& LastKey() const { return last_key_; }

 private:
  void Blink(std::string_view button);
  void ShowPart(std::string_view object, bool on);
  void ChapterJump(int key);
  // One row under the list: holder, back sprite and text for place i at row n.
  void AddRow(std::string_view kind, int i, int n, const std::string& name);
  void NewList();
  void Scrolling(int rows);
  // Dims the rows whose name lacks the search text; returns the matches.
  int Match();
  void AllRowsWhite();
  void ShowCount(int found);
  void ScrollTo(double y);

  std::string last_key_;
  std::string search_;
  // The progress list's rows: place and name, in row order.
  std::vector<std::pair<int, std::string>> rows_;
};

}  // namespace game
