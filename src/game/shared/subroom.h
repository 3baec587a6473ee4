#pragma once
// The close-up switcher `subroom` ("assets/shared/mod_subroom"): opens one
// close-up at a time over the room with a zoom, and keeps the close-up tables.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/module_base.h"
#include "platform/modules.h"
#include "platform/scene.h"

namespace game {

class subroom : public plat::Module {
 public:
  static constexpr std::string_view kPath = "assets/shared/mod_subroom";
  static constexpr std::string_view kLayer = "subroom";

  explicit subroom(plat::Platform& p);

  void Init();
  // Creates the empty close-up table named `name` (a room's Init fills it).
  CloseUp& Define(std::string_view name);
  CloseUp* Find(std::string_view name);
  // The close-ups defined since the start, by name.
  std::vector<std::string> Names() const;
  // Opens `name` zooming from pos_beg to pos_end; nothing while one is open.
  void Open(std::string_view name, plat::Point pos_beg, plat::Point pos_end);
  // Closes the open close-up; nothing while none is open.
  void Close();
  // End action of the zoom: "show" or "hide".
  void EventAnimEnd(std::string_view event_id);
  // The close-up on screen (also while it zooms out), "" when none.
  const std::string& GetCurrent() const { return current_; }

 private:
  // Closing: the zoom-out runs; a second Close then does nothing.
  enum class Phase { Closed, Opening, Open, Closing };

  // Clears the close-up's cached picture and flattens it anew (on), or
  // stops flattening it (off).
  void Flatten(std::string_view name, bool on);

  std::map<std::string, CloseUp, std::less<>> closeups_;
  std::string current_;
  plat::Point pos_beg_, pos_end_;
  Phase phase_ = Phase::Closed;
};

}  // namespace game
