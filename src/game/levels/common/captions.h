#pragma once
// Captions of the gameplay core: the character-dialog buttons, the wrong-use
// reaction, plain and dialog captions, and notes. Owned by `common_impl`,
// which keeps the public operations and hands them here.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"
#include "platform/platform.h"

namespace game {

class common_impl;

class Captions {
 public:
  Captions(plat::Platform& p, common_impl& core) : plat_(p), core_(core) {}

  void CharacterDialogButtonsShow(std::string_view loc, std::string_view dlg, int buttons);
  void CharacterDialogButtonsHide();
  void CharacterDialogButtonMouseEnter(std::string_view butt_name);
  void CharacterDialogButtonMouseLeave(std::string_view butt_name);
  void WrongApply();
  void ShowBbt(std::string_view bbt_text);
  void ShowDlgBbt(std::string_view bbt_text, std::optional<int> character);
  void ShowNote(std::string_view note_obj_2, const std::vector<int>& in_diary, std::optional<std::string_view> sound);
  void HideNote(int hide_anm);
  const std::string& CurrentNote() const { return note_; }

 private:
  // The custom mode has texts off.
  bool TextsOff() const;
  void NoteClosed(const std::string& note, plat::Handler release);
  // This core's captions while it still runs (end actions outlive a chapter load).
  static Captions* Of(plat::Platform& p);

  plat::Platform& plat_;
  common_impl& core_;
  std::array<double, 2> character_dlg_buttons_pos_{1134, 914};  // out of view, in view
  bool wrongapply_bbt_lock_ = false;
  std::string note_;                       // the open note, "" none
  std::optional<plat::Handler> note_mup_;  // its own release handler, kept while it closes
};

}  // namespace game
