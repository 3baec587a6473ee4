// The study's close-ups, their item steps, touch captions and tutorials.
//
// The chain: the cane from the closet door knocks the cup off the card
// register; the cup frees the ring and the cypher at the statuette; the
// cypher starts the figurine puzzle, whose drawer holds the folder; the key
// out of the folder opens the closet.
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/levels/level1/rm_doctorstudy/rm_doctorstudy.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/subroom.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/platform.h"

namespace game {

namespace {

using plat::At;
using plat::Value;

constexpr std::string_view kAudio = "assets/levels/level1/rm_doctorstudy/audio/";

constexpr std::string_view kHygea = "zz_hygeastatuette";
constexpr std::string_view kCloset = "zz_closetdoor";
constexpr std::string_view kRegister = "zz_cardregister";
constexpr std::string_view kHygeaGate = "gzz_doctorstudy_hygeastatuette";
constexpr std::string_view kClosetGate = "gzz_doctorstudy_closetdoor";
constexpr std::string_view kRegisterGate = "gzz_doctorstudy_cardregister";

constexpr std::string_view kCanePlace = "obj_cardregister_use_cane";
constexpr std::string_view kCypherPlace = "obj_cardregister_use_cardregistercypher";
constexpr std::string_view kCupPlace = "obj_hygeastatuette_use_hygeacup";
constexpr std::string_view kKeyPlace = "obj_closetdoor_use_closetroom";
constexpr std::string_view kScrollGateBot = "obj_int_frame_subroom_frame_gate_bot";
constexpr std::string_view kScrollButtonDown = "obj_int_frame_subroom_frame_button_down";

constexpr std::string_view kRoomTimer = "tmr_doctorstudy_timer";
// The puzzle code starts this same scene timer under the name kTimer.
constexpr std::string_view kRegisterTimer = "tmr_cardregister_timer";
constexpr std::string_view kTextsTimer = "tmr_cardregister_drawer_texts";
constexpr int kVertical = 2;

std::string Audio(std::string_view name) {
  std::string s(kAudio);
  s += name;
  return s;
}

Value Arrow(double x, double y, double ang) { return Value{{"pos_x", x}, {"pos_y", y}, {"ang", ang}}; }

using ctx::Cmn;
using ctx::Core;
using ctx::Ui;

}  // namespace

// DefineCardRegister must come before InitCardRegister, which looks the close-up up by name and
// adds its operations to the table if it finds it.
void rm_doctorstudy::InitCloseUps() {
  RegisterCloseUpOps();
  InitCloseUpSteps();
  DefineClosetDoor();
  DefineCardRegister();
  SetTextSizes();
  InitCardRegister();
}

// ---- named operations ----------------------------------------------------------------

void rm_doctorstudy::RegisterCloseUpOps() {
  // The steps whose live part computes; the table's other rows are bound by name.
  Bind("use_cardregistercypher", &rm_doctorstudy::use_cardregistercypher);
  Bind("use_cane", &rm_doctorstudy::use_cane);
  Bind("get_cardregistercypher", &rm_doctorstudy::get_cardregistercypher);
  Bind("get_folder", &rm_doctorstudy::get_folder);
  Bind("touch_drawer", &rm_doctorstudy::touch_drawer);
  Bind("ShowTutor4", &rm_doctorstudy::ShowTutor4);
  Bind("ShowTutor8", &rm_doctorstudy::ShowTutor8);
}

// ---- steps -----------------------------------------------------------------------------------

// The room's and its close-ups' steps are rows of the scene data.
void rm_doctorstudy::InitCloseUpSteps() {
  steps_.Load(kPath);
  // The step's name is captured by value, since the list it comes from is gone when the operation
  // is called.
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });
}

// ---- the close-ups' tables ----------------------------------------------------------------

void rm_doctorstudy::DefineClosetDoor() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  CloseUp& zz = sr->Define(kCloset);
  zz.Open = [this] {
    // The tutorial points to the cane, so it is of no use once the cane is taken.
    if (CmnHub* cmn = Cmn(plat_); cmn && !steps_.Done("tutor_3") && !steps_.Done("get_cane"))
      cmn->TutorialShow("tutor_3", 0, 300, 220, Value::array({Arrow(320, 100, -2.3)}));
  };
  zz.Close = [this] {
    // Shown on leaving the close-up, and not before the step clk_closetroom is done.
    if (CmnHub* cmn = Cmn(plat_); cmn && steps_.Done("clk_closetroom"))
      cmn->TutorialShow("tutor_5", 0, 512, 340, Value::array({Arrow(320, 0, -1.57)}));
  };
}

void rm_doctorstudy::DefineCardRegister() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  CloseUp& zz = sr->Define(kRegister);
  zz.PreOpen = [this] {
    // Input stays locked from here until Open lifts it, so nothing can be clicked while the
    // close-up is coming up.
    steps_.Lock(true);
    // The figurines are set from the record before the close-up opens, so an old picture does not
    // show first.
    CardDraw();
    // use_cane refuses the cane until opn_cardregister is done. Without tutorials there is no
    // tutor_4 to wait for, so the step is marked here; the second branch does the same when
    // tutor_4 is done but the mark is not.
    if (steps_.Done("tutor_1") && !steps_.Done("tutor_4") && !TutorialsOn())
      steps_.SetDone("opn_cardregister");
    else if (steps_.Done("tutor_4") && !steps_.Done("opn_cardregister"))
      steps_.SetDone("opn_cardregister");
  };
  zz.Open = [this] {
    steps_.Lock(false);
    CmnHub* cmn = Cmn(plat_);
    common_impl* core = Core(plat_);
    if (!cmn || !core) return;
    // The puzzle is running: the cypher is in and the win is not recorded. PreClose tests the same
    // pair of steps, so the minigame panel is hidden in the cases where it was shown.
    if (steps_.Done("use_cardregistercypher") && !steps_.Done("win_cardregister")) {
      cmn->MiniGameShow("cardregister");
      // If the saved position is already solved, this plays the win that was not finished;
      // otherwise it just lifts the lock again.
      CardCheckWin();
      ShowTutor13();
    }
    if (!steps_.Done("tutor_1")) cmn->TutorialShow("tutor_1", 0, 600, 330, Value::array({Arrow(0, -180, 0)}));
    if (TutorialsOn() && steps_.Done("tutor_1") && !steps_.Done("tutor_4")) {
      if (!steps_.Done("opn_cardregister")) {
        plat_.scene().TimerStart(kRegisterTimer, 0.31, ctx::Again<rm_doctorstudy>(plat_, [](rm_doctorstudy& r) {
                                   r.steps_.SetDone("opn_cardregister");
                                 }));
      }
      if (steps_.Done("get_cane") && !steps_.Done("use_cane") && !core->go_acievements) {
        // tutor_4 shows where the cane goes, so the place must be in view first. If a scroll is
        // needed, the tutorial is left to the "Scroll" operation below, which shows it when the
        // scroll has ended.
        if (CardRegisterScroll(kCanePlace))
          core->ScrollSubroom();
        else
          ShowTutor4();
      }
    }
  };
  // The core calls it when a scroll has ended.
  zz.ops["Scroll"] = [this](const Value& a) {
    const common_impl* core = Core(plat_);
    // The same conditions as in Open are tested again, because other scrolls end here too and must
    // not bring the tutorial up.
    if (plat::Str(At(a, 0)) == "up" && steps_.Done("tutor_1") && !steps_.Done("tutor_4") &&
        steps_.Done("get_cane") && !steps_.Done("use_cane") && core && !core->go_acievements) {
      // Marked at once, not after a delay as in Open, so the cane can be used as soon as the
      // tutorial appears.
      steps_.SetDone("opn_cardregister");
      ShowTutor4();
    }
    return Value();
  };
  zz.PreClose = [this] {
    CmnHub* cmn = Cmn(plat_);
    if (cmn && steps_.Done("use_cardregistercypher") && !steps_.Done("win_cardregister"))
      cmn->MiniGameHide("cardregister");
  };
}

// ---- item drops --------------------------------------------------------------------------------

std::optional<std::string> rm_doctorstudy::CardRegisterScroll(std::string_view place) {
  // A value means the place is out of view and names what a hint should point to instead. No value
  // means no scroll is needed, which is also the answer when there is no core.
  common_impl* core = Core(plat_);
  return core ? core->CheckScrollSubroomHintPos(kRegister, kVertical, place) : std::nullopt;
}

bool rm_doctorstudy::CardRegisterOpen() const {
  const CmnHub* cmn = Cmn(plat_);
  return cmn && cmn->current_zz == kRegister;
}

void rm_doctorstudy::use_cardregistercypher() {
  const std::optional<std::string> scroll = CardRegisterScroll(kCypherPlace);
  // While the place is out of view it takes no drop: the frame's lower
  // controls scroll towards it instead.
  const std::string place = scroll ? std::string() : std::string(kCypherPlace);
  // The first function runs for a drop on the place, the second for one elsewhere. Both use the
  // scroll answer taken when the operation was called, not a new one.
  steps_.DropOn(
      {.item = "inv_cardregistercypher", .place = place, .gate = std::string(kRegisterGate),
       .zz = std::string(kRegister)},
      [this] {
        // The minigame panel and its tutorial wait for the step's sequence to end.
        steps_.PlayStep("use_cardregistercypher", ctx::Again<rm_doctorstudy>(plat_, [](rm_doctorstudy& r) {
                          if (CmnHub* cmn = Cmn(r.plat_)) cmn->MiniGameShow("cardregister");
                          r.ShowTutor13();
                        }));
      },
      [this, scroll] {
        // With the place in view or the close-up shut, there is nothing to scroll and the drop is
        // left unhandled.
        if (!scroll || !CardRegisterOpen()) return false;
        const plat::Input& in = plat_.input();
        // Dropping the cypher on the lower gate or the down button scrolls the close-up, and true
        // reports the drop as dealt with. Anywhere else the player gets a hint and the answer
        // stays false.
        if (in.Overlap("inv_cardregistercypher", kScrollGateBot) ||
            in.Overlap("inv_cardregistercypher", kScrollButtonDown)) {
          if (common_impl* core = Core(plat_)) core->ScrollSubroom();
          return true;
        }
        if (common_impl* core = Core(plat_)) core->HintShowPlace(*scroll, "", false, true);
        return false;
      });
}

void rm_doctorstudy::use_cane() {
  if (common_impl* core = Core(plat_)) core->PopupHide();
  const std::optional<std::string> scroll = CardRegisterScroll(kCanePlace);
  // The cane waits until the card register's tutorial has been dealt with.
  const bool ready = !scroll && steps_.Done("opn_cardregister");
  steps_.DropOn(
      {.item = "inv_cane", .place = ready ? std::string(kCanePlace) : std::string(),
       .gate = std::string(kRegisterGate), .zz = std::string(kRegister)},
      [this] {
        // The tutorial is closed before the step plays, so it does not stay up over the sequence.
        CloseTutor4();
        // The cup it knocks off the register flies into the bar.
        steps_.PlayStep("use_cane",
                        ctx::Again<rm_doctorstudy>(plat_, [](rm_doctorstudy& r) { r.steps_.Live("get_hygeacup"); }));
      },
      [this, scroll] {
        // Unlike the cypher, the cane does not scroll the close-up by being dropped on its frame;
        // a hint is all it gives. tutor_4 is left alone in this case.
        if (scroll && CardRegisterOpen()) {
          if (common_impl* core = Core(plat_)) core->HintShowPlace(*scroll, "", false, true);
          return false;
        }
        CloseTutor4();
        return false;
      });
}

// ---- pick-ups ------------------------------------------------------------------------------------

void rm_doctorstudy::get_cardregistercypher() {
  steps_.PlayStep("get_cardregistercypher");
  // The statuette's cup frees the ring as well, so a ring not yet taken is collected here before
  // the close-up shuts.
  if (!steps_.Done("get_goldenring")) steps_.Live("get_goldenring");
  if (auto* shell = plat_.modules().Get<common>("common")) shell->CloseSubRoom();
}

void rm_doctorstudy::get_folder() {
  steps_.PlayStep("get_folder");
  if (auto* shell = plat_.modules().Get<common>("common")) shell->CloseSubRoom();
  plat::Scene& s = plat_.scene();
  // Under the shared holder the timer runs on once the close-up is gone.
  s.Attach(kRoomTimer, common::kTimers);
  // ShowTutor8 puts the timer back under the room when it fires.
  s.TimerStart(kRoomTimer, 1, ctx::Again<rm_doctorstudy>(plat_, [](rm_doctorstudy& r) { r.ShowTutor8(); }));
}

// ---- touches ----------------------------------------------------------------------------------------

void rm_doctorstudy::touch_drawer(int num) {
  // Touch 1 is for the drawer that still waits for the cypher; other numbers are for the drawer
  // with the puzzle in it.
  steps_.Touch(num == 1 ? kCypherPlace : std::string_view("cardregister_game"), Audio("aud_xx_drawer"),
               "anm_cardregister_touch_drawer");
  // The labels jolt with the drawer.
  auto offset = [](plat::Platform& p, double x, double y) {
    constexpr std::string_view texts = "obj_cardregister_drawer_texts";
    p.scene().Set(texts, plat::Prop::OffsetX, x);
    p.scene().Set(texts, plat::Prop::OffsetY, y);
  };
  // The labels rest at (-15, 181), move to (-16, 183) after 0.3 s and are back after 0.6 s.
  // Setting the resting place first keeps repeated touches from adding up.
  offset(plat_, -15, 181);
  plat_.scene().TimerStart(kTextsTimer, 0.3, ctx::Again<rm_doctorstudy>(plat_, [offset](rm_doctorstudy& r) {
                             offset(r.plat_, -16, 183);
                             // The second wait starts from inside the first one's callback because
                             // both use the same timer.
                             r.plat_.scene().TimerStart(kTextsTimer, 0.3, ctx::Again<rm_doctorstudy>(r.plat_, [offset](rm_doctorstudy& r2) {
                                                          offset(r2.plat_, -15, 181);
                                                        }));
                           }));
}

// ---- tutorials ----------------------------------------------------------------------------------------

bool rm_doctorstudy::TutorialsOn() const {
  // Mode 0 has tutorials, mode 3 leaves it to the saved custom setting, and other modes have none.
  // Without the shell the mode counts as 0, so tutorials are on.
  const auto* shell = plat_.modules().Get<common>("common");
  const int mode = shell ? shell->GetGameMode() : 0;
  if (mode == 0) return true;
  if (mode != 3) return false;
  const Value& custom = rec::Get(rec::Game(plat_), rec::custom_gamemode);
  return plat::Num(plat::Member(custom, "tutorial"), 1) == 1;
}

void rm_doctorstudy::CloseTutor4() {
  // Acts only while tutor_4 is the tutorial on screen, so a click is not sent to another one. It
  // also needs opn_cardregister, without which the cane could not be used anyway.
  common_impl* core = Core(plat_);
  if (core && TutorialsOn() && !steps_.Done("tutor_4") && core->CurrentTutorial() == "tutor_4" &&
      steps_.Done("opn_cardregister"))
    core->Tutorial_Click("empty");
}

namespace {

// Holds the bar open for a bar tutorial; the core's answer gives the saved
// auto-hide back.
void HoldBarOpen(interface* m) {
  if (!m) return;
  // Saved before it is switched off below; the other way round, the player's own setting would be
  // lost.
  m->InventoryAutoHideSave();
  if (m->InventoryAutoHideGet()) {
    m->InventoryAutoHideSet(false);
    m->InventoryOpen();
  }
}

}  // namespace

void rm_doctorstudy::ShowTutor4() {
  interface* m = Ui(plat_);
  if (TutorialsOn()) HoldBarOpen(m);
  plat::Scene& s = plat_.scene();
  const std::string slot = int_inventory::HubName("inv_cane");
  // The cane's place in the bar differs with what else is carried, so it is read each time. If the
  // cane has no slot object, 0 is used.
  const double px = s.Exists(slot) ? std::floor(s.Get(slot, plat::Prop::X)) : 0;
  s.SetPos("obj_tutorial_tutor_4_2", px, 730);
  Value arrows = Value::array({Arrow(260, -200, -0.6)});
  auto* bar = plat_.modules().Get<int_inventory>("int_inventory");
  const bool dragging = bar && bar->GetDraggingObject().has_value();
  // The arrow's x is counted from the tutorial's own x of 400: a slot at 640 gives 240. While an
  // item is being dragged, the arrow to the bar is left out.
  if (!dragging) arrows.push_back(Arrow(px - 400, 246, 3.14));
  if (CmnHub* cmn = Cmn(plat_)) cmn->TutorialShow("tutor_4", 0, 400, 400, arrows);
}

void rm_doctorstudy::ShowTutor8() {
  plat::Scene& s = plat_.scene();
  // This comes before the early return, so the timer returns to the room even when no tutorial is
  // shown.
  s.Attach(kRoomTimer, kRoom);
  const std::string slot = int_inventory::HubName("inv_folder");
  // The folder may have left the bar during the 1 s wait, and then there is nothing to point at.
  if (steps_.Done("tutor_8") || !s.Exists(slot)) return;
  if (TutorialsOn()) HoldBarOpen(Ui(plat_));
  const double x = std::floor(s.Get(slot, plat::Prop::X));
  // The holder's x is the negative of the x given to TutorialShow, so the two cancel out and the
  // child's x below can be the slot's own x.
  s.Set("obj_tutorial_tutor_8", plat::Prop::X, -x);
  s.SetPos("obj_tutorial_tutor_8_1", x, 726);
  if (CmnHub* cmn = Cmn(plat_)) cmn->TutorialShow("tutor_8", 0, x, 450, Value::array({Arrow(0, 160, 3.14)}));
}

void rm_doctorstudy::ShowTutor13() {
  CmnHub* cmn = Cmn(plat_);
  // Called both when the cypher is used and each time the close-up opens on a running puzzle; this
  // test stops it from coming back once done.
  if (!cmn || steps_.Done("tutor_13")) return;
  plat::Scene& s = plat_.scene();
  const bool wide = plat_.device().wide_screen;
  // The same cancelling as in ShowTutor8: -600 goes with the 600 passed below, and -512 with 512.
  // Change such a pair together.
  s.Set("obj_tutorial_tutor_13", plat::Prop::X, wide ? -600 : -512);
  s.Set("obj_tutorial_tutor_13_1", plat::Prop::X, wide ? 1127 : 956);
  const Value arrows = wide ? Value::array({Arrow(400, 0, -1.57), Arrow(300, 120, -2.6)})
                            : Value::array({Arrow(320, 0, -1.57), Arrow(400, 120, -2.6)});
  cmn->TutorialShow("tutor_13", 0, wide ? 600 : 512, 511, arrows);
}

// ---- text sizes ----------------------------------------------------------------------------------------

void rm_doctorstudy::SetTextSizes() {
  const port* hub = port::Of(plat_);
  // Without the port hub the language counts as "en", which matches none of the branches, so the
  // texts keep the sizes the scene gave them.
  const std::string lang = hub ? hub->ios_lang() : std::string("en");
  plat::Scene& s = plat_.scene();
  auto size = [&s](std::initializer_list<std::string_view> texts, double font_size) {
    // Names are set one by one, so a text left out of a language's lists keeps its scene size.
    for (std::string_view t : texts) s.Set(t, plat::Prop::FontSize, font_size);
  };
  if (lang == "ja") {
    size({"txt_cardregister_disease_3_2", "txt_cardregister_disease_4_2"}, 18);
    size({"txt_cardregister_case_name_1", "txt_cardregister_case_name_2", "txt_cardregister_case_name_3",
          "txt_cardregister_disease_3_1", "txt_cardregister_disease_4_1"},
         14);
  } else if (lang == "ru") {
    size({"txt_cardregister_disease_2_1"}, 15);
    size({"txt_cardregister_disease_2_2", "txt_cardregister_case_name_2", "txt_cardregister_case_name_3"}, 20);
  } else if (lang == "de" || lang == "fr") {
    size({"txt_cardregister_disease_3_1"}, 14);
  }
}

}  // namespace game
