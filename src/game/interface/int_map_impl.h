#pragma once
// The game's chapter map `int_map_impl` ("assets/interface/int_map_impl"),
// the skin of the map shell `int_map`: the rooms of the chapter with their
// marks, travel by a click on a room, and on the same sheet the diary and the
// current global task.
//
// The room records live in `map_rooms` of `game` (rebuilt at every chapter
// start); the chapter's map picture "spr_int_map_back_<level>" and its rooms'
// objects come with this module's scene data, detached until CreateRooms.
// The marks are worked out only when the map opens.
//
// Finds: the fifth number of a room's record counts everything to find in
// the room (its flowers and its collectables); every find is recorded in
// `collect_found` of the profile through AddRoomCollectible, and the room's
// marker shows while fewer were found than the room holds.
//
// The diary (int_map_impl_diary.cpp) is held in the profile per progress
// type, "std" and "ext" only: the replay type "secret" keeps none.
#include <string>
#include <string_view>

#include "game/shared/hubs.h"
#include "game/shared/interface/widget.h"

namespace game {

class int_map_impl : public WidgetImpl {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_map_impl";
  static constexpr std::string_view kCore = "int_map";
  static constexpr std::string_view kClose = "obj_int_map_impl_close";
  static constexpr std::string_view kBack = "obj_int_map_impl_btn_back";
  static constexpr std::string_view kBackGlow = "spr_int_map_impl_btn_back_focus";
  static constexpr std::string_view kHere = "spr_int_map_here";
  static constexpr std::string_view kLegendDone = "spr_int_map_all_task_fulfilled";
  static constexpr std::string_view kLegendTask = "spr_int_map_task_to_fulfill";
  static constexpr std::string_view kLegendCollect = "spr_int_map_collectibles";
  static constexpr std::string_view kResources = "assets/interface/resources/map/";
  static constexpr std::string_view kAudio = "assets/levels/common/audio/";
  static constexpr std::string_view kCloudClip = "idle";
  // A hover move shorter than this plays no sound.
  static constexpr double kHoverSoundMinTime = 0.13;
  static constexpr double kHoverScale = 1.1;
  static constexpr double kScaleTimePerUnit = 3;

  // Diary objects.
  static constexpr std::string_view kDiaryButton = "spr_int_map_note_journal";
  static constexpr std::string_view kDiaryGlow = "spr_int_map_note_journal_glow";
  static constexpr std::string_view kDiarySheet = "spr_int_map_diary_back";
  static constexpr std::string_view kDiaryPages = "obj_int_map_diary";
  static constexpr std::string_view kPageFlight = "spr_int_map_effect_add_page";
  static constexpr std::string_view kPageFlightEffect = "assets/interface/resources/map/fx/p_diary";
  static constexpr std::string_view kMapButton = "spr_int_button_map_map";
  static constexpr std::string_view kTaskText = "txt_int_map_global_task_txt";
  static constexpr std::string_view kClock = "spr_int_map_clock";
  static constexpr std::string_view kClockGlow = "spr_int_map_clock_glow";

  explicit int_map_impl(plat::Platform& p);

  void Init() override;
  void ShowAnim(std::string_view event_id) override;
  void HideAnim(std::string_view event_id) override;
  // The map stays where it is on a wide screen.
  void WideScreenUpdate() override {}

  // --- rooms ------------------------------------------------------------------------
  // Hangs the chapter's map picture in and makes every room's click show
  // "bbt_wrong_map_clk", but for rooms the table starts open (travel) or
  // blocked. After `map_rooms` is filled, before the rooms load.
  void CreateRooms(std::string_view level);
  // A room without a record in `map_rooms` is left alone (no record is made).
  void OpenRoom(std::string_view room);
  void BlockRoom(std::string_view room);
  void DecreaseRoomTasks(std::string_view room);
  // One find in the room (a flower or a collectable), when the profile has
  // `collect_found`.
  void AddRoomCollectible(std::string_view room);

  void ClkMapRoom(std::string_view room);
  void CloseLd();
  void MouseEnterMapIcon(std::string_view room);
  void MouseLeaveMapIcon(std::string_view room);
  void MouseEnterBack();
  void MouseLeaveBack();

  // Casual mode, and custom mode with tasks on.
  bool TaskMarksOn() const;
  // The room the here marker stands on ("" when none).
  const std::string& HereRoom() const { return here_room_; }

  // --- diary and global task (int_map_impl_diary.cpp) ------------------------------
  void AddDiarypage(int index);
  void ShowDiary();
  void HideDiary();
  void SetDiary();
  // side: "left" or "right".
  void MouseClkBtnDiary(std::string_view side);
  void MouseEnterBtnDiary(std::string_view side);
  void MouseLeaveBtnDiary(std::string_view side);
  // 1: pointer over the diary button, anything else: left it.
  void FocusDiary(int inout);
  // 1: pointer over the clock, anything else: left it.
  void ShowGlobalTask(int inout);
  // The diary is open over the map (it stays so while the map is closed).
  bool DiaryOpen() const { return diary_open_; }

  double show_time = 0.3;
  double hide_time = 0.3;
  double hover_time = 0.3;

 private:
  void RegisterDiaryOps();
  MapRoomRecord* Record(std::string_view room);
  void BindCaption(std::string_view room, std::string_view caption);
  // Click to travel, pointer enter and leave to the hover.
  void BindTravel(std::string_view room);
  void SetRoomMarks(const std::string& room, const MapRoomRecord& r, bool marks_on);
  std::string PlaceHereMarker();
  // The close and back controls' click: CloseLd (map) or HideDiary (diary).
  void BindControls(std::string_view op);
  // Scales `object` to `to` at kScaleTimePerUnit seconds per unit; the time taken.
  double ScaleTo(std::string_view object, double to);
  void PlayAudio(std::string_view name);

  // diary
  void WriteGlobalTask();
  void StartDiaryGlow();
  void PageFlight();

  std::string here_room_;
  bool diary_open_ = false;
};

}  // namespace game
