// The ward: its entries, the dialogs' openers and the bed's uses.
#include "game/levels/level4/rm_ward/rm_ward.h"

#include <string>
#include <vector>

#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"
#include "platform/platform.h"

namespace game {

namespace {

using ctx::Cmn;

// The things that go on the bed together, and the dialog the last of them opens.
struct BedGroup {
  int dialog;
  std::vector<std::string_view> steps;
};
const std::vector<BedGroup>& BedGroups() {
  static const std::vector<BedGroup> groups = {{3, {"use_woolball", "use_knittingneedles", "use_unfinishedsocks"}},
                                               {4, {"use_lvl4pen", "use_lvl4notebook"}}};
  return groups;
}

}  // namespace

rm_ward::rm_ward(plat::Platform& p) : RoomModule(p), steps_(p, std::string(kRoom)), dialogs_(p, steps_) {
  Bind("clk_wardfirst", &rm_ward::clk_wardfirst);
  Bind("use_volunteersign", &rm_ward::use_volunteersign);
  Bind("use_woolball", &rm_ward::use_woolball);
  Bind("use_knittingneedles", &rm_ward::use_knittingneedles);
  Bind("use_unfinishedsocks", &rm_ward::use_unfinishedsocks);
  Bind("use_lvl4pen", &rm_ward::use_lvl4pen);
  Bind("use_lvl4notebook", &rm_ward::use_lvl4notebook);
  dialogs_.BindTo([this](std::string n, auto fn) { Bind(std::move(n), &dialogs_, fn); });
}

void rm_ward::Init() {
  dialogs_.Init();
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  steps_.Load(kPath);
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });
  // Anna's items are taken from her hand: their parts one at a time.
  for (std::string_view take : {"get_pandaseye2", "get_puzzlepart4", "get_socksforsophia", "get_sophiasaddress"})
    if (steps_.FindRow(take)) steps_.HandTake(take);
}

void rm_ward::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv(kEnv);
  cmn->PlayAudio("env", kEnv);
  dialogs_.PreOpen();
}

void rm_ward::Open() {
  steps_.OpenFirst(kFirstEntry, kFirstCaption);
  dialogs_.Open();
}

// Marked before the dialog: the step's parts, which the dialog's end runs,
// show Anna in her give pose at every load and the dialog is not replayed.
void rm_ward::clk_wardfirst() {
  if (steps_.Done("clk_wardfirst")) return;
  steps_.SetDone("clk_wardfirst");
  steps_.Lock(true);
  dialogs_.Open(1);
}

// The sign on the bed, then dialog 2, whose end runs the step's end part.
void rm_ward::use_volunteersign() {
  const StorySteps::Row* row = steps_.FindRow("use_volunteersign");
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place}, [this] {
    steps_.Raise("use_volunteersign", "_inv");
    steps_.Raise("use_volunteersign", "_beg");
    steps_.Lock(true);
    const StorySteps::Row* r = steps_.FindRow("use_volunteersign");
    if (r && r->sound) steps_.Sound(*r->sound);
    steps_.PlaySequence("use_volunteersign", ctx::Again<rm_ward>(plat_, [](rm_ward& w) {
                          w.steps_.Lock(false);
                          w.steps_.SetDone("use_volunteersign");
                          w.dialogs_.Open(2);
                        }));
  });
}

void rm_ward::BedUse(std::string_view step) {
  const StorySteps::Row* row = steps_.FindRow(step);
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place}, [this, name = std::string(step)] {
    const BedGroup* group = nullptr;
    for (const BedGroup& g : BedGroups())
      for (std::string_view s : g.steps)
        if (s == name) group = &g;
    if (!group) return;
    // Pen and notebook wait for the socks for Sophia, even on a shown place.
    if (group->dialog == 4 && !steps_.Done("get_socksforsophia")) {
      if (CmnHub* cmn = Cmn(plat_)) cmn->WrongApply();
      return;
    }
    const StorySteps::Row* r = steps_.FindRow(name);
    steps_.Raise(name, "_inv");
    steps_.Raise(name, "_beg");
    steps_.Lock(true);
    if (r && r->sound) steps_.Sound(*r->sound);
    steps_.PlaySequence(name, ctx::Again<rm_ward>(plat_, [name, dialog = group->dialog](rm_ward& w) {
                          w.steps_.Lock(false);
                          w.steps_.SetDone(name);
                          for (const BedGroup& g : BedGroups()) {
                            if (g.dialog != dialog) continue;
                            for (std::string_view s : g.steps)
                              if (!w.steps_.Done(s)) {
                                w.steps_.Raise(name, "_end");
                                return;
                              }
                          }
                          // The last of its group: the dialog's end runs this step's end part.
                          w.dialogs_.SetStartFunc(name.substr(4));
                          w.dialogs_.Open(dialog);
                        }));
  });
}

}  // namespace game
