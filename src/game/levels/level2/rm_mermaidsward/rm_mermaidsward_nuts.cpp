// The ward window's nuts wired into the ward and its close-up's table.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/level2/rm_mermaidsward/rm_mermaidsward.h"
#include "game/shared/subroom.h"
#include "platform/modules.h"
#include "platform/platform.h"

namespace game {

namespace {

// The nuts' part after whatever the ward's table already does there.
void Then(std::function<void()>& op, std::function<void()> nuts) {
  op = [before = std::move(op), nuts = std::move(nuts)] {
    if (before) before();
    nuts();
  };
}

}  // namespace

void rm_mermaidsward::BindNuts() {
  nuts_.BindTo([this](std::string n, auto fn) { Bind(std::move(n), &nuts_, fn); });
  Bind("ViewState", [this] { return nuts_.ViewState(); });
}

void rm_mermaidsward::InitNuts() {
  if (auto* sr = plat_.modules().Get<subroom>("subroom"))
    if (CloseUp* zz = sr->Find(kWindow)) {
      Then(zz->PreOpen, [this] { nuts_.PreOpen(); });
      Then(zz->Open, [this] { nuts_.Open(); });
      Then(zz->PreClose, [this] { nuts_.PreClose(); });
    }
  nuts_.Init_Wardwindow();
  // The nuts poured with the close-up open: the sharing begins.
  steps_.On("use_nuts_end", [this] { nuts_.Start(); }, true);
  // The squirrels content: piece 4 lies on the sill until it is taken. A
  // chapter load queues a started puzzle too, so only a won one counts.
  steps_.On(
      "win_wardwindow",
      [self = steps_]() mutable {
        if (!self.Done("win_wardwindow")) return;
        for (const char* o : {"anm_wardwindow_squirrel_3", "anm_wardwindow_squirrel_3_win",
                              "anm_wardwindow_squirrel_3_win_2", "anm_wardwindow_squirrel_2",
                              "anm_wardwindow_squirrel_2_angry", "anm_wardwindow_squirrel_2_scratch",
                              "anm_wardwindow_squirrel_1", "anm_wardwindow_squirrel_1_angry",
                              "anm_wardwindow_squirrel_1_hand", "spr_mermaidsward_zz_wardwindow_seed"})
          self.Delete(o);
        for (const char* o : {"anm_wardwindow_squirrel_1_end", "anm_wardwindow_squirrel_2_end",
                              "anm_wardwindow_squirrel_3_end"})
          self.Show(o);
        if (!self.Done("get_puzzlepiece4")) {
          self.Show("spr_wardwindow_puzzlepiece4", true);
          self.Show("spr_wardwindow_puzzlepiece4_sh");
          self.Show("gfx_wardwindow_puzzlepiece4");
          self.Show("spr_mermaidsward_zz_wardwindow_puzzle_4");
        }
        self.Input("obj_wardwindow_game", false);
        self.Input("obj_wardwindow_squirrels", false);
      },
      true);
}

void rm_mermaidsward::Load() { nuts_.Load(); }

}  // namespace game
