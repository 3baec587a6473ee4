// The safe: its dials drawn and told in words.
#include "game/levels/level3/mg_safe/mg_safe.h"

#include "game/shared/hubs.h"
#include "platform/platform.h"
#include "platform/scene.h"

namespace game {

namespace {

DialMinigame::Config SafeConfig() {
  DialMinigame::Config c;
  c.room = std::string(mg_safe::kRoom);
  c.path = std::string(mg_safe::kPath);
  c.back = std::string(mg_safe::kBack);
  c.exit = std::string(mg_safe::kExit);
  c.part = "spr_safe_dial";
  c.take = std::string(mg_safe::kTake);
  c.take_obj = std::string(mg_safe::kFigurine);
  c.reveal = "obj_safe_open";
  c.closed = "obj_safe_door";
  c.env = "assets/levels/level3/mg_safe/audio/aud_safe_env";
  c.click_sound = "assets/levels/level3/mg_safe/audio/aud_xx_dial_click";
  c.win_sound = "assets/levels/level3/mg_safe/audio/aud_opn_safe";
  c.what = "safe";
  // With ten positions a position is the digit itself, so DrawPart and ViewState show it without
  // converting.
  c.positions = 10;
  // Start and goal both take their length from kCode and so stay equal in size: 0 0 0 to begin
  // with, 4 7 2 to win. Another digit in the code would also need its own text object for DrawPart
  // to write to.
  c.start.assign(mg_safe::kCode.size(), 0);
  c.goal.assign(mg_safe::kCode.begin(), mg_safe::kCode.end());
  return c;
}

}  // namespace

mg_safe::mg_safe(plat::Platform& p) : DialMinigame(p, SafeConfig()) { Bind("ViewState", &mg_safe::ViewState); }

void mg_safe::DrawPart(int n, int position) {
  plat_.scene().SetText("txt_safe_dial_" + std::to_string(n), "str_safe_digit", {position});
}

std::vector<std::string> mg_safe::ViewState() {
  std::vector<std::string> out;
  CmnHub& cmn = HubsOf(plat_)->cmn;
  // The win is tested before the dials are read, so a won safe no longer tells its digits. Outside
  // the story the figurine is left out of the words too.
  if (cmn.IsEventDone(kRecord)) {
    if (!Story()) {
      out.push_back("safe: won");
      return out;
    }
    out.push_back(std::string("safe: open, the wolf figurine ") + (cmn.IsEventDone(kTake) ? "taken" : "to take"));
    return out;
  }
  std::string line = "Dials:";
  for (int d : Positions()) line += " " + std::to_string(d);
  out.push_back(line);
  out.push_back("a click steps a dial one on (9 goes round to 0); the right code opens the safe");
  return out;
}

}  // namespace game
