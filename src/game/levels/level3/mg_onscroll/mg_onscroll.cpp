// The scroll: its pieces' turns drawn and told in words.
#include "game/levels/level3/mg_onscroll/mg_onscroll.h"

#include <numbers>

#include "game/shared/hubs.h"
#include "platform/platform.h"
#include "platform/scene.h"

namespace game {

namespace {

// The part's object prefix, the sounds and the start and goal lists are all set here, so the class
// itself adds only how a piece is drawn and told.
DialMinigame::Config ScrollConfig() {
  DialMinigame::Config c;
  c.room = std::string(mg_onscroll::kRoom);
  c.path = std::string(mg_onscroll::kPath);
  c.back = std::string(mg_onscroll::kBack);
  c.exit = std::string(mg_onscroll::kExit);
  c.part = "spr_onscroll_piece";
  c.take = std::string(mg_onscroll::kTake);
  c.take_obj = std::string(mg_onscroll::kPage);
  c.reveal = "obj_onscroll_open";
  c.closed = "obj_onscroll_game";
  c.env = "assets/levels/level3/mg_onscroll/audio/aud_onscroll_env";
  c.click_sound = "assets/levels/level3/mg_onscroll/audio/aud_xx_turn_piece";
  c.win_sound = "assets/levels/level3/mg_onscroll/audio/aud_scroll_open";
  c.what = "scroll";
  // Positions run 0 to 3, one per quarter turn; the words in kTurns and the angle step in DrawPart
  // both rest on this number.
  c.positions = 4;
  c.start.assign(mg_onscroll::kStart.begin(), mg_onscroll::kStart.end());
  // Zero is upright. Taking the length from kStart keeps one goal for each piece if the list
  // grows.
  c.goal.assign(mg_onscroll::kStart.size(), 0);
  return c;
}

// Indexed by position, so the order follows the growing angle: 3 is three quarters right, told as
// a quarter left.
constexpr std::array<std::string_view, 4> kTurns = {"upright", "turned a quarter right", "upside down",
                                                    "turned a quarter left"};

}  // namespace

mg_onscroll::mg_onscroll(plat::Platform& p) : DialMinigame(p, ScrollConfig()) {
  Bind("ViewState", &mg_onscroll::ViewState);
}

void mg_onscroll::DrawPart(int n, int position) {
  // The angle is in radians: position 2 gives pi, upside down.
  plat_.scene().Set(Part(n), plat::Prop::Angle, position * std::numbers::pi / 2);
}

std::vector<std::string> mg_onscroll::ViewState() {
  std::vector<std::string> out;
  CmnHub& cmn = HubsOf(plat_)->cmn;
  if (cmn.IsEventDone(kRecord)) {
    if (!Story()) {
      out.push_back("scroll: won");
      return out;
    }
    out.push_back(std::string("scroll: open, page piece 3 ") + (cmn.IsEventDone(kTake) ? "taken" : "to take"));
    return out;
  }
  std::string line = "Scroll pieces:";
  // Each position indexes kTurns unchecked, so it must stay within 0 to 3. At kStart the line
  // begins "1 turned a quarter right, 2 upside down".
  const std::vector<int> at = Positions();
  for (std::size_t i = 0; i < at.size(); ++i)
    line += (i == 0 ? " " : ", ") + std::to_string(i + 1) + " " + std::string(kTurns[static_cast<std::size_t>(at[i])]);
  out.push_back(line);
  out.push_back("a click turns a piece a quarter right; all six upright open the scroll");
  return out;
}

}  // namespace game
