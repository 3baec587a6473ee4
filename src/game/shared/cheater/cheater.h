#pragma once
// The developer console `cheater` ("assets/shared/cheater/mod_cheater"),
// loaded only in developer builds by the shell's console reset. Its look is
// scene data: the hub `cheater` (panels, buttons, texts, timers) and the hub
// `hub_cheater_default` (templates of the review marks). It shows the room
// and close-up in play, walks the story's progress names forward, jumps to
// rooms, skips videos, mutes the sound, takes text in a command field with
// an on-screen keyboard, and pins review marks that end in a screenshot.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bus.h"
#include "platform/modules.h"
#include "platform/scene.h"
#include "platform/value.h"

namespace game {

class cheater : public plat::Module {
 public:
  static constexpr std::string_view kPath = "assets/shared/cheater/mod_cheater";
  static constexpr std::string_view kHub = "cheater";
  static constexpr std::string_view kTemplates = "hub_cheater_default";
  static constexpr std::string_view kReviewCaption = "txt_cheater_review_field";
  static constexpr std::string_view kReviewField = "obj_cheater_review_field";
  static constexpr std::string_view kField = "ted_cheater_execute";
  static constexpr std::string_view kKeys = "cheater_console_keyboard_keys";
  static constexpr std::string_view kFpsTimer = "tmr_cheater_fps";
  // Above the interface layer (z 100) and the flights (z 200); the review
  // field lies above everything but the loading screen.
  static constexpr double kConsoleZ = 300;
  static constexpr double kReviewZ = 9000;
  static constexpr int kLines = 35;        // LINE_MAX_COUNT
  static constexpr int kColumns = 5;       // COLUMN_MAX_COUNT
  static constexpr int kRecordWidth = 160; // RECORD_WIDTH
  static constexpr double kSubroomDelay = 0.625;
  static constexpr double kFpsPeriod = 0.2;
  static constexpr double kReviewTick = 0.01;

  explicit cheater(plat::Platform& p);
  ~cheater() override;
  static cheater* Of(plat::Platform& p);

  // --- frame, read-outs, hot keys, walk -----------------------------------------
  void Init();
  void Destroy();
  void Step() { ProgressStep(); }
  void UpdateRoom(std::optional<std::string> room_name);
  void StartUpdateSubroom(std::string subroom_name);
  void UpdateSubroom(std::string subroom_name);
  void HandleAltF1();
  void HotKey(int key);
  void SkipVideo();
  // The first name not done: its 1-based place, or the last place when all
  // are done (0 for an empty list); ProgressFindName gives the name.
  int ProgressFind() const;
  std::string ProgressFindName() const;
  void ProgressExecute(std::optional<int> firstevent_number, int lastevent_number);
  void ProgressStep();

  bool is_progress_executing_now = false;
  bool OnScreen() const { return on_screen_; }
  const std::string& CurrentRoom() const { return currentroom_; }

  // --- lists, buttons and controls ---------------------------------------------
  void ButDown();
  void ButtonDown(const std::string& selected_button_name);
  void Close();
  void ButtonMouseEnter(const std::string& part, const std::string& name);
  void ButtonMouseLeave(const std::string& part, const std::string& name);
  void ButMouseEnter();
  void ButMouseLeave();
  void ChangeMode();
  void HeightChange();
  void ControlButtons(int mode, int skip, int sound);
  void SoundOnOff();
  void ShowFPS(bool playing_value);
  void MoveList(const std::string& side, const std::string& type);
  void ShowProgress(std::optional<int> p_column_shift);
  void ProgressCheckDown();
  void ProgressMouseOver(int name_number, double color_value);
  void ProgressClick(int index);
  void ShowRooms(std::optional<int> p_column_shift);
  void RoomClick(const std::string& room_name);
  bool ShowDone() const { return is_show_done_; }
  bool HeightMode() const { return height_mode_; }
  bool SoundOn() const { return sound_on_; }
  int Shift(std::string_view type) const { return type == "room" ? column_room_ : column_progress_; }

  // --- review marks ------------------------------------------------------------------
  void ReviewMode();
  void ReviewMarkUp();
  void ReviewMarkDown();
  void ReviewMark();
  void ReviewBackUpdate();
  void ReviewTextEditingDone();
  void ReviewMarkDragStart(int id);
  void ReviewMarkDrag(int id);
  void ReviewMarkDrop(int id);
  void ReviewBackDragStart(int id);
  void ReviewBackDrag(int id);
  void ReviewBackDrop(int id);
  void ReviewLinkUpdatePos(int id);
  void ReleaseReview();
  bool ReviewOn() const { return reviewmode_enabled_; }
  bool ScreenshotAwaited() const { return screenshot_sub_ != 0; }
  int ReviewMarkCount() const { return review_mark_count_; }
  bool ReviewTextEditing() const { return review_text_editing_; }
  // The link's four points 0 to 3 in the field's frame.
  std::array<plat::Point, 4> LinkPoints(int id) const;

  // --- command field and keyboard ----------------------------------------------
  void ConsoleClearDown();
  void ConsoleDown();
  void ConsoleEnter();
  void KeyboardButDown();
  void KeyboardUpdate();
  void KeyboardShiftDown();
  void KeyboardSwitch();
  void KeyboardBackspace();
  void KeyboardSpace() { KeyDown("4_3", std::string(" ")); }
  void KeyDown(const std::string& pos, std::optional<std::string> newsymbol);
  void KeyMouseEnter(const std::string& pos);
  void KeyMouseLeave(const std::string& pos);
  const std::string& Layout() const { return layout_; }
  const std::string& ShiftState() const { return shift_; }

 private:
  void ThawLevel();
  void InitButtons();
  void InitReviewMode();
  void InitKeyboard();
  void Bind3(std::string_view object, plat::Handler down, plat::Handler enter = {}, plat::Handler leave = {});
  plat::Handler H(std::string op, plat::Value args = plat::Value::array()) const;
  void SetCursor(std::string_view name);
  void ShowPanel(std::string_view name, bool on);
  void CreateRecord(int obj_num, const std::string& type, int column, const std::string& text, plat::Handler down,
                    plat::Handler enter, plat::Handler leave, double green, double blue);
  void CreateColumn(const std::string& type, int counter);
  void DetachRecord(const std::string& type, int n);
  void SetArrow(const std::string& side, const std::string& name_part, bool on);
  // Shows columns s+1 .. last of a list and detaches its other columns and records.
  void KeepOnly(const std::string& type, int first_column, int last_column, int first_record, int last_record);
  void Walk(int first, int last);  // marks and queues, in list order
  void RunQueue();
  std::string Copy(std::string_view tmpl, const std::string& name, std::string_view parent, plat::Kind kind);
  void SetRawText(std::string_view object, const std::string& text);

  // frame
  bool on_screen_ = false;
  std::string currentroom_;
  std::vector<plat::SubscriptionId> subs_;
  // lists
  int column_room_ = 0, column_progress_ = 0, done_amount_ = 0;
  bool is_show_done_ = false, height_mode_ = false, sound_on_ = true;
  std::map<std::string, int> records_;  // type -> highest record number made
  std::map<std::string, int> columns_;  // type -> highest column made
  // review
  bool reviewmode_enabled_ = false;
  int review_mark_count_ = 0;
  bool review_text_editing_ = false;
  std::optional<int> review_mark_dragged_;
  plat::SubscriptionId screenshot_sub_ = 0;
  // keyboard
  std::string layout_ = "abc";
  std::string shift_ = "usual";
};

}  // namespace game
