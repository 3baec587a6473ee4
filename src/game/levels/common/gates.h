#pragma once
// Gates between rooms and into close-ups, scenes and minigames, and the scene
// popups: the core's part that leads the player on. Owned by common_impl,
// whose named operations reach it.
//
// A gate leads on only when press and release hit the same gate: scene data
// binds a gate's press to GotoRoomMDown / GotoSubRoomMDown and its release
// (or click) to the MUp operations. The sender is the gate's name without its
// prefix.
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene.h"

namespace plat {
class Platform;
}

namespace game {

class common_impl;

class Gates {
 public:
  Gates(plat::Platform& p, common_impl& core) : plat_(p), core_(core) {}

  void GotoRm(std::string_view rm_name, int need_fade = 1);
  void GotoHo(std::string_view ho_name, int need_fade = 1);
  void GotoMg(std::string_view mg_name, int need_fade = 1);
  void GotoZz(std::string_view zz_name, std::optional<plat::Point> pos_beg = std::nullopt);
  void GotoRoomMDown(std::string_view sender);
  void GotoRoomMUp(std::string_view sender, std::string_view room_object);
  void GotoSubRoomMDown(std::string_view sender);
  void GotoSubRoomMUp(std::string_view sender, std::string_view subroom_object,
                      std::optional<plat::Point> pos_end = std::nullopt);
  // The pressed gate's sender until the next release, "" none.
  const std::string& Get_goto_objname() const { return goto_objname_; }
  void EndPress() { goto_objname_.clear(); }
  void GateMouseEnter(std::string_view sender, std::optional<int> type_cursor = std::nullopt,
                      std::optional<std::string_view> roomto = std::nullopt);
  void GateMouseLeave(std::string_view sender);
  void PopupShow(std::string_view popup_text);
  void ShowPopupInv(std::string_view name_obj, std::optional<int> cursor_type = std::nullopt);
  void PopupHide();
  void HidePopupInv();

 private:
  // The inventory bar takes no input into a scene not yet won or with a stage left.
  void LockInventoryForHo(std::string_view ho_name);

  plat::Platform& plat_;
  common_impl& core_;
  std::string goto_objname_;
};

}  // namespace game
