#pragma once
// The game's task panel skin `int_taskpanel_impl`, loaded as
// "assets/interface/int_taskheader_taskpanel_impl" (the layout with a task
// header, which every chapter adds first): the colours and the three lines
// of four slots, the header-mode slides, the flight of a find with its
// strike-out, picture tasks, the stage change, the small counter panel of
// scenes that show one task at a time, the pair-selection icons, and the
// panel doors' leaves and drag memory.
//
// The layout without a task header (int_taskpanel_plain_impl) is this skin
// with less: its operations that the game's panel calls are virtual.
#include <string>
#include <string_view>
#include <utility>

#include "game/shared/interface/int_taskpanel.h"
#include "platform/scene.h"
#include "platform/value.h"

namespace game {

class int_taskpanel_game;

class int_taskpanel_impl : public TaskPanelSkin {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_taskheader_taskpanel_impl";
  static constexpr std::string_view kRoot = "int_taskpanel_impl";
  static constexpr std::string_view kCore = "int_taskpanel";
  static constexpr std::string_view kPanel = "obj_int_taskpanel";
  static constexpr std::string_view kBacking = "spr_int_taskpanel";
  static constexpr std::string_view kHeaderText = "txt_int_taskpanel_header_text";
  static constexpr std::string_view kSmall = "spr_int_taskpanel_small";
  static constexpr std::string_view kCountText = "txt_int_taskpanel_task_count_text";
  static constexpr std::string_view kTasks = "obj_int_taskpanel_tasks";
  static constexpr std::string_view kCollect = "obj_int_taskpanel_collect";
  static constexpr std::string_view kSubstrate = "spr_int_taskpanel_substrate";
  static constexpr std::string_view kDoorsOuter = "obj_int_taskpanel_panel_doors_1";
  static constexpr std::string_view kDoorsInner = "obj_int_taskpanel_panel_doors_2";
  static constexpr std::string_view kGetFx = "assets/interface/resources/fx/ho_get_obj";
  static constexpr std::string_view kListFx = "assets/interface/resources/fx/ho_item_list";
  static constexpr std::string_view kDoorOpenSound = "assets/levels/common/audio/aud_use_part_inventory";
  static constexpr std::string_view kDoorSlideSound = "assets/levels/common/audio/aud_xx_slide1";
  static constexpr std::string_view kTakeSound = "assets/levels/common/audio/aud_take_inventory";

  explicit int_taskpanel_impl(plat::Platform& p);

  // --- the widget's skin ----------------------------------------------------------------
  void Init() override;
  void ShowAnim(std::string_view event_id) override;
  void HideAnim(std::string_view event_id) override;
  void TaskHeaderShowAnim(std::string_view event_id) override;
  void TaskHeaderHideAnim(std::string_view event_id) override;
  void SetTask(int task_id, const TaskLine& task_params) override;
  void CompleteTaskAnim(std::string_view task_name, std::string_view item_name, int task_id, int task_count,
                        std::string_view event_id) override;
  void MarkTaskAnim(int /*task_id*/, std::string_view /*event_id*/) override {}
  void UnmarkTaskAnim(int task_id, std::string_view event_id) override;
  // Slot task_id shows the scene's picture of task task_name.
  void SetTaskImg(int task_id, std::string_view task_name);
  // The task identifier "tsk_<scene>_<task>" names a picture task: <task>
  // is in `tasks_img` of the module "ho_<scene>".
  virtual bool IsTaskImg(std::string_view task_id) const;
  // Lays out the lines for task_num tasks (1 to 12).
  virtual void SetTaskPos(int task_num);
  // The stage change to the list the widget put in HO_TASK_NEW; frees the
  // input cover at its end.
  virtual void SetNewTaskAnim();
  // The small panel's count: `task_count_show` of "ho_<ho_name>" minus the
  // finds in its record.
  virtual void ShowedTaskCountNumSet(std::string_view ho_name);
  virtual void IconShowAnim();
  virtual void IconHideAnim();

  // --- panel doors ----------------------------------------------------------------------
  // The animation of door num reaching stage (1, 2 or 3); trg runs at the
  // end of the outer leaf's slide. room_name "" is the current room.
  virtual void OpenPanelDoorAnim(int num, int stage, std::string_view room_name = {}, plat::Action trg = nullptr);
  bool IsAllPanelDoorsItmUsed(std::string_view room_name = {}) const;
  // A scene's drag of one of its door objects: lifted above the panel while
  // it is dragged, put back under its parent first thing in the drop.
  void PanelDoorsObjStartDrag(std::string_view obj_name);
  void PanelDoorsObjDragDrop();
  const std::string& DraggedObject() const { return drag_obj_; }

  // The next stage's list during a stage change.
  plat::Value HO_TASK_NEW = plat::Value::array();

  // --- constants ------------------------------------------------------------------------
  struct Color {
    double r = 1, g = 1, b = 1;
  };
  Color TASK_COLOR_NORMAL{1, 1, 1};
  Color TASK_COLOR_MARKED{0.517647, 0.835294, 0.960784};
  Color TASK_COLOR_COMPLETED{0.552941, 0.454902, 0.443137};
  double MOVE_ANIM_TIME = 0.6;
  double MOVE_ANIM_POS_Y_SHOW = 500;
  double MOVE_ANIM_POS_Y_HIDE = 1000;
  // Copied from the task header skin at Init.
  double TASKHEADER_MOVE_ANIM_TIME_BEG = 0.6;
  double TASKHEADER_MOVE_ANIM_TIME_END = 1.2;
  double TASKHEADER_MOVE_ANIM_POS_Y_TOP = 639;
  double TASKHEADER_MOVE_ANIM_POS_Y_BOT = 830;
  double CHANGE_STAGE_ALPHA_TIME = 0.3;
  double ICON_POS_Y = 70;
  double ICON_POS_X_FROM = 360;
  double ICON_POS_X_TO = 200;
  double LINE_SHIFT_X = 81;
  double BLOCK_SHIFT_Y = 11;
  double LINE_SCALE_X = 0.526;
  double LINE_ALPHA = 0.7;
  // Leaves shut at y 89; the outer leaf opens to 187, the inner one to 180.
  double DOOR_POS_Y_SHUT = 89;
  double DOOR_OUTER_POS_Y_OPEN = 187;
  double DOOR_INNER_POS_Y_OPEN = 180;

  static std::string TaskLineHub(int line);  // "obj_int_taskpanel_tasks_line_<line>"
  static std::string OuterLeaf(int door);    // "spr_int_taskpanel_panel_doors_1<door>"
  static std::string InnerLeaf(int door);    // "spr_int_taskpanel_panel_doors_2<door>"
  static std::string ItemSlot(int door);     // "spr_int_taskpanel_panel_doors_3<door>"
  // The scene's picture of a task identifier: "spr_<scene>_<task>_task_img".
  static std::string TaskImage(std::string_view task_name);

 protected:
  int_taskpanel_game* Core() const;
  // Colour, pattern and numbers of a text slot, and alpha 1.
  void DrawText(int task_id, const TaskLine& task_params);
  // Parameter 4 of slot task_id's text becomes the number left that the
  // widget keeps (a later find may have lowered it since).
  static void ShowNumberLeft(plat::Platform& p, int task_id);
  // How a found object leaves the scene for slot `slot`: the flight with its
  // particles. `arrived` runs once it is there.
  virtual void CarryFound(const std::string& item, int slot, int task_count, plat::Action arrived);
  // A text task's last find has arrived: the strike-out, then `report`.
  virtual void CrossOff(int slot, plat::Action report) { StrikeOut(slot, std::move(report)); }
  // The widget's swap of the lists and the end of a stage change.
  void SwapStage();
  void EndStage();

 private:
  // Draws the doors for the scene, during the header show.
  void SetPanelDoors(std::string_view room_name);
  void SetPanelForm(std::string_view scene);
  void PlaceIcons(std::string_view scene);
  void StrikeOut(int slot, plat::Action on_end);
  void SlideStage(bool down, plat::Action on_end);
  // A flight to a slot through the widget.
  void StdFly(std::string_view obj, std::string_view to, plat::Action end, double reduced_time = 0);

  std::string drag_obj_;
  std::string drag_parent_;
};

}  // namespace game
