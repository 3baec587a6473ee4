/*
 * Runs Anna's four dialogs from the step that opens one to the item taken from her hand. Open
 * fades her figure in and Begin then starts the phrases; the talk's hooks lead to Give, which
 * plays the give animation, and End runs the end part of the step that opened the dialog. The item
 * then waits for TakeItem, which fades the figure out. Progress lives in the step flags, from
 * which Pending works out the dialog again at each room entry, while the item name set by
 * SetStartFunc must be in place before dialog 3 or 4 ends.
 */
#include "game/levels/level4/rm_ward/anna_dialogs.h"

#include <array>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level4/rm_ward/rm_ward.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "platform/platform.h"
#include "platform/trace.h"
#include "platform/value.h"

namespace game {

namespace {

using ctx::Cmn;
using plat::Value;

// One row for each dialog, in dialog order, since Of finds a row by its position.
struct Ask {
  std::string_view take;       // the item held out in the give pose
  std::string_view after;      // the closing caption
  bool task;                   // the global task shown at the end
  std::array<std::string_view, 3> starts;  // the steps that open it ("" none)
};
constexpr std::array<Ask, 4> kTalks = {{
    {"get_pandaseye2", "ward_after_dialog_1", true, {"clk_wardfirst", "", ""}},
    {"get_puzzlepart4", "ward_after_dialog_2", true, {"use_volunteersign", "", ""}},
    {"get_socksforsophia", "ward_after_dialog_3", false, {"use_woolball", "use_unfinishedsocks", "use_knittingneedles"}},
    {"get_sophiasaddress", "ward_after_dialog_4", false, {"use_lvl4pen", "use_lvl4notebook", ""}},
}};

bool Valid(int num) { return num >= 1 && num <= 4; }
// Dialog 1 is row 0. There is no range check here, so num must be 1 to 4 already.
const Ask& Of(int num) { return kTalks[static_cast<std::size_t>(num - 1)]; }

// The reverse of the name Begin builds: "anna3" gives 3. An unknown name gives 0, which Give turns
// away.
int NumOf(std::string_view name) {
  for (int num = 1; num <= 4; ++num)
    if (name == "anna" + std::to_string(num)) return num;
  return 0;
}

std::string Part(int num, std::string_view what) {
  return "anm_ward_dialog_anna" + std::to_string(num) + "_" + std::string(what);
}

// The dialogs' module, found again by name when an animation or a fade ends.
template <class F>
std::function<void()> Again(plat::Platform& p, F f) {
  // Holds the platform and not the dialogs object, so a callback that finds no ward module does
  // nothing.
  return [pp = &p, f] {
    if (auto* m = pp->modules().Get<rm_ward>(anna_dialogs::kRoom)) f(m->Dialogs());
  };
}

}  // namespace

anna_dialogs::anna_dialogs(plat::Platform& p, StorySteps& steps)
    : plat_(p), steps_(steps), talk_(p, steps, std::string(kRoom), std::string(kPhaseOp)) {}

std::string anna_dialogs::Take(int num) { return Valid(num) ? std::string(Of(num).take) : std::string(); }

std::string anna_dialogs::Figure(int num) { return "obj_ward_dialog_anna" + std::to_string(num); }

void anna_dialogs::Init() {
  talk_.Reset();
  // A step name left from earlier play must not reach the end of a later dialog.
  start_func_.clear();
  talk_.Load(kPath);
  talk_.SetHooks({[this](const CharacterDialog::Dialog& d) { Give(NumOf(d.name)); },
                  [this](const CharacterDialog::Dialog& d) { Give(NumOf(d.name)); }});
}

// The story order lets at most one hold; were there more, the last wins.
int anna_dialogs::Pending() const {
  int pending = 0;
  for (int num = 1; num <= 4; ++num) {
    const Ask& t = Of(num);
    // Every named start must be done: with the wool ball and the socks on the bed but no needles,
    // dialog 3 is not pending. Empty slots don't count.
    bool started = true;
    for (std::string_view s : t.starts)
      if (!s.empty() && !steps_.Done(s)) started = false;
    if (started && !steps_.Done(t.take)) pending = num;
  }
  return pending;
}

void anna_dialogs::Open(int num) {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn || !Valid(num)) return;
  cmn->PlayAudio("mus", kTheme, 1);
  steps_.ShowFigure(Figure(num), kRoom, kFade, Again(plat_, [num](anna_dialogs& d) { d.Begin(num); }));
}

void anna_dialogs::Begin(int num) {
  if (Valid(num)) talk_.Begin("anna" + std::to_string(num));
}

void anna_dialogs::SetStartFunc(std::string item) { start_func_ = std::move(item); }

const std::string& anna_dialogs::Lipsync() const { return talk_.Lipsync(); }

void anna_dialogs::PreOpen() {
  const int num = Pending();
  common_impl* core = ctx::Core(plat_);
  if (num && core) core->current_dialog = Figure(num);
}

void anna_dialogs::Open() {
  CmnHub* cmn = Cmn(plat_);
  if (cmn && Pending()) cmn->PlayAudio("mus", kTheme, 1);
}

void anna_dialogs::Phase(std::string_view dialog, int n) { talk_.Phase(dialog, n); }

void anna_dialogs::Give(int num) {
  if (!Valid(num)) return;
  // Input stays locked until the give animation ends, and End runs only after the unlock.
  steps_.Lock(true);
  steps_.Delete("spr_ward_dialog_anna" + std::to_string(num) + "_glasses");
  steps_.Show(Part(num, "head"));
  steps_.HandGive(Part(num, "hands_1"), Part(num, "give"), Again(plat_, [num](anna_dialogs& d) {
                    d.steps_.Lock(false);
                    d.talk_.InterfaceInput(true);
                    d.End(num);
                  }));
}

// The step that opened the dialog gets its end part now: it sets up her
// give pose, the next use places and, for the first, the close-up gates.
void anna_dialogs::End(int num) {
  if (num == 1) {
    steps_.Call("clk_wardfirst");
  } else if (num == 2) {
    steps_.Call("use_volunteersign_end");
  } else if (start_func_.empty()) {
    plat_.trace().Seam("no step opened Anna's dialog " + std::to_string(num));
  } else {
    // The ward passes the name without its "use_": "woolball" runs "use_woolball_end". Only the
    // last item laid on the bed is named, as that use opened the dialog.
    steps_.Call("use_" + start_func_ + "_end");
  }
  const Ask& t = Of(num);
  if (CmnHub* cmn = Cmn(plat_)) cmn->ShowBbt(t.after);
  if (t.task)
    if (interface_impl* panels = ctx::Panels(plat_)) panels->ShowGlobalTask();
}

void anna_dialogs::get_pandaseye2() { TakeItem(1); }

void anna_dialogs::get_puzzlepart4() { TakeItem(2); }

void anna_dialogs::get_socksforsophia() { TakeItem(3); }

void anna_dialogs::get_sophiasaddress() { TakeItem(4); }

void anna_dialogs::TakeItem(int num) {
  const std::string take = Take(num);
  // The ward marks the opening step done before the dialog starts, so Pending already gives num
  // while Anna is still talking; the Running test keeps the item back until the phrases are over.
  if (steps_.Done(take) || Pending() != num || !talk_.Running().empty()) return;
  steps_.TakeFromHand(take);
  CmnHub* cmn = Cmn(plat_);
  if (num == 3 && cmn) cmn->ShowBbt(kSocksCaption);
  common_impl* core = ctx::Core(plat_);
  if (core) core->current_dialog.clear();
  steps_.Lock(true);
  if (core) core->PlayBackgroundMusic();
  // The take's end part waits for the figure to fade out, with input locked meanwhile.
  steps_.Fade(Figure(num), 1, 0, kFade, Again(plat_, [num, take](anna_dialogs& d) {
                d.steps_.Lock(false);
                d.steps_.Call(take + "_end");
                // Dialog 3 shows no task when it ends; the task panel comes here, once the socks
                // are taken.
                if (num != 3) return;
                if (interface_impl* panels = ctx::Panels(d.plat_)) {
                  panels->CompleteClues(Value::array({2}));
                  panels->ShowGlobalTask();
                }
              }));
}

}  // namespace game
