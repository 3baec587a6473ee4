#pragma once
// The close-up frame `int_frame_subroom`: the stretchable frame around an
// open close-up. It runs the close-up's own zoom tracks so that it grows and
// shrinks with the close-up, takes clicks only once fully open, and sends
// "Event_FrameSubroom_Click" from its close button and the four close fields
// along its edges (the shell closes the close-up). The facade sizes it
// (Construct) for every close-up.
#include <string_view>

#include "game/shared/interface/widget.h"
#include "platform/value.h"

namespace game {

inline constexpr std::string_view Event_FrameSubroom_Click = "Event_FrameSubroom_Click";

class int_frame_subroom : public WidgetCore {
 public:
  static constexpr std::string_view kPath = "assets/shared/interface/int_frame_subroom";
  // The frame grid (its mesh is "grd_int_frame_subroom").
  static constexpr std::string_view kGrid = "int_frame_subroom";
  static constexpr std::string_view kFieldTop = "obj_int_frame_subroom_top";
  static constexpr std::string_view kFieldBot = "obj_int_frame_subroom_bot";
  static constexpr std::string_view kFieldLeft = "obj_int_frame_subroom_left";
  static constexpr std::string_view kFieldRight = "obj_int_frame_subroom_right";
  static constexpr std::string_view kButton = "obj_int_frame_subroom_button";

  explicit int_frame_subroom(plat::Platform& p);

  void Init(int pos_z) override;
  void EventAnimEnd(std::string_view event_id) override;

  void BlockClose(bool flag) { close_blocked_ = flag; }
  bool CloseBlocked() const { return close_blocked_; }
  // Lays the frame out around a close-up picture of frame_w by frame_h.
  void Construct(double frame_w, double frame_h);
  // Tracks as the close-up switcher gives them: lists of keys
  // [time, mode, values...] for alpha (one value), position and scale (two).
  void Show(const plat::Value& alpha_anm_table, const plat::Value& pos_xy_anm_table,
            const plat::Value& scale_xy_anm_table);
  using WidgetCore::Hide;
  void Hide(const plat::Value& alpha_anm_table, const plat::Value& pos_xy_anm_table,
            const plat::Value& scale_xy_anm_table);

  void ButtonCloseClick();
  void FieldCloseMouseEnter();
  void FieldCloseMouseLeave();

 private:
  // Runs the three tracks on the root; the alpha track's end reports event_id.
  void Zoom(std::string_view event_id, const plat::Value& alpha, const plat::Value& pos, const plat::Value& scale);

  bool close_blocked_ = false;
};

}  // namespace game
