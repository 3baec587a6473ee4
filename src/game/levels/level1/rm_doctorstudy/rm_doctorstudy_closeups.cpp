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
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/interface.h"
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
constexpr std::string_view kRegisterTimer = "tmr_cardregister_timer";
constexpr std::string_view kTextsTimer = "tmr_cardregister_drawer_texts";
constexpr int kVertical = 2;

std::string Audio(std::string_view name) {
  std::string s(kAudio);
  s += name;
  return s;
}

Value Arrow(double x, double y, double ang) { return Value{{"pos_x", x}, {"pos_y", y}, {"ang", ang}}; }

common_impl* Core(plat::Platform& p) { return p.modules().Get<common_impl>("common_impl"); }
interface* Manager(plat::Platform& p) { return p.modules().Get<interface>("interface"); }
CmnHub* Cmn(plat::Platform& p) {
  Hubs* h = HubsOf(p);
  return h ? &h->cmn : nullptr;
}

}  // namespace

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
  Bind("use_hygeacup", [this] { use_hygeacup(); });
  Bind("use_cardregistercypher", [this] { use_cardregistercypher(); });
  Bind("use_cane", [this] { use_cane(); });
  Bind("use_closetroom", [this] { use_closetroom(); });
  Bind("get_goldenring", [this] { get_goldenring(); });
  Bind("get_cardregistercypher", [this] { get_cardregistercypher(); });
  Bind("get_hygeacup", [this] { get_hygeacup(); });
  Bind("get_folder", [this] { get_folder(); });
  Bind("get_cane", [this] { get_cane(); });
  Bind("clk_closetroom", [this] { clk_closetroom(); });
  Bind("clk_folder1", [this] { clk_folder1(); });
  Bind("clk_folder2", [this] { clk_folder2(); });
  Op("touch_drawer", [this](const Value& a) {
    touch_drawer(plat::ToInt(At(a, 0)));
    return Value();
  });
  Bind("touch_hygea_cup", [this] { touch_hygea_cup(); });
  Bind("touch_closet_door", [this] { touch_closet_door(); });
  Bind("touch_snake", [this] { touch_snake(); });
  Bind("ShowTutor4", [this] { ShowTutor4(); });
  Bind("ShowTutor8", [this] { ShowTutor8(); });
}

// ---- steps -----------------------------------------------------------------------------------

void rm_doctorstudy::InitCloseUpSteps() {
  StorySteps& st = steps_;
  auto in_zz = [](std::string type, std::string_view zz, std::string_view gate) {
    HintRecord r;
    r.type = std::move(type);
    r.zz = std::string(zz);
    r.zz_gate = std::string(gate);
    return r;
  };
  auto get_hint = [&](std::string_view obj, std::string_view zz, std::string_view gate) {
    HintRecord r = in_zz("get", zz, gate);
    r.get_obj = std::string(obj);
    return r;
  };
  auto use_hint = [&](std::string_view place, std::string_view item, std::string_view zz, std::string_view gate) {
    HintRecord r = in_zz("use", zz, gate);
    r.use_place = std::string(place);
    r.inv_obj = std::string(item);
    return r;
  };
  auto click_hint = [&](std::string_view place, std::string_view zz, std::string_view gate) {
    HintRecord r = in_zz("click", zz, gate);
    r.use_place = std::string(place);
    return r;
  };

  st.Hint("get_goldenring", get_hint("spr_hygeastatuette_goldenring", kHygea, kHygeaGate));
  st.Get("get_goldenring", {.item = "inv_goldenring",
                            .from = "spr_hygeastatuette_goldenring",
                            .room = [this] {
                              steps_.Input("spr_hygeastatuette_cardregistercypher");
                              steps_.Delete("gfx_hygeastatuette_goldenring");
                              steps_.Delete("spr_hygeastatuette_goldenring_sh");
                            }});

  st.Hint("get_cardregistercypher", get_hint("spr_hygeastatuette_cardregistercypher", kHygea, kHygeaGate));
  st.Get("get_cardregistercypher", {.item = "inv_cardregistercypher",
                                    .from = "spr_hygeastatuette_cardregistercypher",
                                    .room = [this] {
                                      steps_.Delete("gfx_hygeastatuette_cardregistercypher");
                                      steps_.Delete(kHygeaGate);
                                    }});

  st.Hint("get_hygeacup", get_hint("spr_cardregister_hygeacup", kRegister, kRegisterGate));
  st.Get("get_hygeacup", {.item = "inv_hygeacup",
                          .from = "spr_cardregister_hygeacup",
                          .room = [this] { steps_.Delete("spr_doctorstudy_register_cup"); }});

  st.Hint("get_folder", get_hint("spr_cardregister_folder", kRegister, kRegisterGate));
  st.Get("get_folder", {.item = "inv_folder",
                        .from = "spr_cardregister_folder",
                        .complex = true,
                        .room = [this] {
                          steps_.Delete("gfx_cardregister_folder");
                          steps_.Delete("spr_doctorstudy_register_case");
                          steps_.Delete(kRegisterGate);
                        }});

  st.Hint("get_cane", get_hint("spr_closetdoor_cane", kCloset, kClosetGate));
  st.Get("get_cane", {.item = "inv_cane",
                      .from = "spr_closetdoor_cane",
                      .room = [this] {
                        steps_.Input(kKeyPlace);
                        steps_.Delete("gfx_closetdoor_cane");
                        steps_.Delete("spr_closetdoor_door_handle");
                        steps_.Delete("spr_closetdoor_cane_sh");
                        steps_.Delete("spr_doctorstudy_closet_cane");
                      }});

  st.Hint("use_hygeacup", use_hint(kCupPlace, "inv_hygeacup", kHygea, kHygeaGate));
  st.Use("use_hygeacup", {.item = "inv_hygeacup",
                          .beg =
                              [this] {
                                steps_.Delete(kCupPlace);
                                steps_.Delete("obj_hygeastatuette_touch_snake");
                              },
                          .end =
                              [this] {
                                // The snake's opened coil, as its animation leaves it.
                                steps_.Show("anm_hygeastatuette_use_cup", true);
                                plat_.scene().Set("anm_hygeastatuette_use_cup", plat::Prop::Frame, 400);
                                steps_.Show("spr_doctorstudy_hygea_cup");
                                steps_.Delete("spr_hygeastatuette_cup");
                                steps_.Delete("anm_hygeastatuette_touch_cup");
                              }});

  st.Hint("use_cardregistercypher", use_hint(kCypherPlace, "inv_cardregistercypher", kRegister, kRegisterGate));
  st.Use("use_cardregistercypher", {.item = "inv_cardregistercypher",
                                    .beg = [this] { steps_.Delete(kCypherPlace); },
                                    .end =
                                        [this] {
                                          steps_.Input("obj_cardregister_game");
                                          steps_.Input("obj_cardregister_touch_drawer");
                                          steps_.Show("spr_cardregister_card");
                                        }});

  st.Hint("use_cane", use_hint(kCanePlace, "inv_cane", kRegister, kRegisterGate));
  st.Use("use_cane", {.item = "inv_cane",
                      .beg =
                          [this] {
                            steps_.Delete(kCanePlace);
                            steps_.Delete("anm_cardregister_touch_cup");
                          },
                      .end = [this] { steps_.Delete("anm_cardregister_use_cane"); }});

  st.Hint("use_closetroom", use_hint(kKeyPlace, "inv_closetroom", kCloset, kClosetGate));
  st.Use("use_closetroom", {.item = "inv_closetroom",
                            .beg = [this] { steps_.Delete(kKeyPlace); },
                            .end =
                                [this] {
                                  steps_.Show("spr_closetdoor_key_1");
                                  steps_.Input("obj_closetdoor_clk_closetroom");
                                }});

  st.Hint("clk_closetroom", click_hint("obj_closetdoor_clk_closetroom", kCloset, kClosetGate));
  st.Click(
      "clk_closetroom", [this] { steps_.Delete("obj_closetdoor_clk_closetroom"); },
      [this] {
        steps_.Show("gho_doctorstudy_debris", true);
        steps_.Show("spr_doctorstudy_closet_open");
        steps_.Delete(kClosetGate);
      });

  st.Hint("clk_folder1", click_hint("obj_cardregister_clk_folder1", kRegister, kRegisterGate));
  st.Click(
      "clk_folder1", [this] { steps_.Delete("obj_cardregister_clk_folder1"); },
      [this] {
        steps_.Input("obj_cardregister_clk_folder2");
        steps_.Delete("spr_cardregister_folder_1");
      });

  st.Hint("clk_folder2", click_hint("obj_cardregister_clk_folder2", kRegister, kRegisterGate));
  st.Click(
      "clk_folder2", [this] { steps_.Delete("obj_cardregister_clk_folder2"); },
      [this] {
        steps_.Input("spr_cardregister_folder");
        steps_.Delete("spr_cardregister_folder_2");
      });
}

// ---- the close-ups' tables ----------------------------------------------------------------

void rm_doctorstudy::DefineClosetDoor() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  CloseUp& zz = sr->Define(kCloset);
  zz.Open = [this] {
    if (CmnHub* cmn = Cmn(plat_); cmn && !steps_.Done("tutor_3") && !steps_.Done("get_cane"))
      cmn->TutorialShow("tutor_3", 0, 300, 220, Value::array({Arrow(320, 100, -2.3)}));
  };
  zz.Close = [this] {
    if (CmnHub* cmn = Cmn(plat_); cmn && steps_.Done("clk_closetroom"))
      cmn->TutorialShow("tutor_5", 0, 512, 340, Value::array({Arrow(320, 0, -1.57)}));
  };
}

void rm_doctorstudy::DefineCardRegister() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  CloseUp& zz = sr->Define(kRegister);
  zz.PreOpen = [this] {
    steps_.Lock(true);
    CardDraw();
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
    if (steps_.Done("use_cardregistercypher") && !steps_.Done("win_cardregister")) {
      cmn->MiniGameShow("cardregister");
      CardCheckWin();
      ShowTutor13();
    }
    if (!steps_.Done("tutor_1")) cmn->TutorialShow("tutor_1", 0, 600, 330, Value::array({Arrow(0, -180, 0)}));
    if (TutorialsOn() && steps_.Done("tutor_1") && !steps_.Done("tutor_4")) {
      if (!steps_.Done("opn_cardregister")) {
        plat_.scene().TimerStart(kRegisterTimer, 0.31, [this] { steps_.SetDone("opn_cardregister"); });
      }
      if (steps_.Done("get_cane") && !steps_.Done("use_cane") && !core->go_acievements) {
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
    if (plat::Str(At(a, 0)) == "up" && steps_.Done("tutor_1") && !steps_.Done("tutor_4") &&
        steps_.Done("get_cane") && !steps_.Done("use_cane") && core && !core->go_acievements) {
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
  common_impl* core = Core(plat_);
  return core ? core->CheckScrollSubroomHintPos(kRegister, kVertical, place) : std::nullopt;
}

bool rm_doctorstudy::CardRegisterOpen() const {
  const CmnHub* cmn = Cmn(plat_);
  return cmn && cmn->current_zz == kRegister;
}

void rm_doctorstudy::use_hygeacup() {
  steps_.DropOn({.item = "inv_hygeacup", .place = std::string(kCupPlace), .gate = std::string(kHygeaGate),
                 .zz = std::string(kHygea)},
                [this] {
                  steps_.RunUse("use_hygeacup", Audio("aud_use_bowl"), [this](StorySteps::Part done) {
                    auto open_coil = [this, done] {
                      steps_.Delete("spr_hygeastatuette_cup");
                      steps_.Delete("anm_hygeastatuette_touch_cup");
                      steps_.PlayAnim("anm_hygeastatuette_use_cup", done);
                    };
                    // The cup settles in the snake's coil before it opens.
                    if (plat_.anim().Start("spr_hygeastatuette_cup", plat::Channel::Alpha,
                                           {{0, 0, {0}}, {0.5, 0, {1}}, {0.8, 0, {1}}}, open_coil) == 0)
                      open_coil();
                  });
                });
}

void rm_doctorstudy::use_cardregistercypher() {
  const std::optional<std::string> scroll = CardRegisterScroll(kCypherPlace);
  // While the place is out of view it takes no drop: the frame's lower
  // controls scroll towards it instead.
  const std::string place = scroll ? std::string() : std::string(kCypherPlace);
  steps_.DropOn(
      {.item = "inv_cardregistercypher", .place = place, .gate = std::string(kRegisterGate),
       .zz = std::string(kRegister)},
      [this] {
        steps_.RunUse(
            "use_cardregistercypher", Audio("aud_use_small_paper"),
            [this](StorySteps::Part done) { steps_.Fade("spr_cardregister_card", 0, 1, 0.3, done); },
            [this] {
              if (CmnHub* cmn = Cmn(plat_)) cmn->MiniGameShow("cardregister");
              ShowTutor13();
            });
      },
      [this, scroll] {
        if (!scroll || !CardRegisterOpen()) return false;
        const plat::Input& in = plat_.input();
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
        CloseTutor4();
        steps_.RunUse(
            "use_cane", Audio("aud_use_cane"),
            [this](StorySteps::Part done) { steps_.PlayAnim("anm_cardregister_use_cane", std::move(done)); },
            [this] { get_hygeacup(); });
      },
      [this, scroll] {
        if (scroll && CardRegisterOpen()) {
          if (common_impl* core = Core(plat_)) core->HintShowPlace(*scroll, "", false, true);
          return false;
        }
        CloseTutor4();
        return false;
      });
}

void rm_doctorstudy::use_closetroom() {
  steps_.DropOn({.item = "inv_closetroom", .place = std::string(kKeyPlace), .gate = std::string(kClosetGate),
                 .zz = std::string(kCloset)},
                [this] {
                  steps_.RunUse("use_closetroom", Audio("aud_use_key_doctorstudy"), [this](StorySteps::Part done) {
                    steps_.Fade("spr_closetdoor_key_1", 0, 1, 0.3, std::move(done));
                  });
                });
}

// ---- pick-ups ------------------------------------------------------------------------------------

void rm_doctorstudy::get_goldenring() {
  plat::Scene& s = plat_.scene();
  constexpr std::string_view ring = "spr_hygeastatuette_goldenring";
  s.SetPos(ring, 0, 0);
  s.Set(ring, plat::Prop::OffsetX, 0);
  s.Set(ring, plat::Prop::OffsetY, 0);
  steps_.Take("get_goldenring", false);
}

void rm_doctorstudy::get_cardregistercypher() {
  steps_.Take("get_cardregistercypher");
  if (!steps_.Done("get_goldenring")) get_goldenring();
  if (auto* shell = plat_.modules().Get<common>("common")) shell->CloseSubRoom();
}

void rm_doctorstudy::get_hygeacup() {
  // Seen as it flies into the bar.
  steps_.Show("spr_cardregister_hygeacup");
  steps_.Take("get_hygeacup");
}

void rm_doctorstudy::get_folder() {
  steps_.Take("get_folder");
  if (auto* shell = plat_.modules().Get<common>("common")) shell->CloseSubRoom();
  plat::Scene& s = plat_.scene();
  // Under the shared holder the timer runs on once the close-up is gone.
  s.Attach(kRoomTimer, common::kTimers);
  s.TimerStart(kRoomTimer, 1, [this] { ShowTutor8(); });
}

void rm_doctorstudy::get_cane() { steps_.Take("get_cane"); }

// ---- clicks ----------------------------------------------------------------------------------------

void rm_doctorstudy::clk_closetroom() {
  steps_.RunClick(
      "clk_closetroom", Audio("aud_clk_key_doctorstudy"),
      [this](StorySteps::Part done) {
        plat::Animator& a = plat_.anim();
        // The key turns: the second picture shows between the first's two halves.
        a.Start("spr_closetdoor_key_2", plat::Channel::Alpha, {{0, 0, {0}}, {0.5, 0, {1}}, {1, 0, {0}}});
        if (a.Start("spr_closetdoor_key_1", plat::Channel::Alpha,
                    {{0, 0, {1}}, {0.5, 0, {0}}, {1, 0, {1}}, {1.5, 0, {1}}}, [done] { done(); }) == 0)
          done();
      },
      [this] {
        if (auto* shell = plat_.modules().Get<common>("common")) shell->CloseSubRoom();
      });
}

void rm_doctorstudy::clk_folder1() {
  steps_.RunClick("clk_folder1", Audio("aud_clk_card_folder"), [this](StorySteps::Part done) {
    steps_.Fade("spr_cardregister_folder_1", 1, 0, 0.5, std::move(done));
  });
}

void rm_doctorstudy::clk_folder2() {
  steps_.RunClick("clk_folder2", Audio("aud_clk_card_folder"), [this](StorySteps::Part done) {
    steps_.Fade("spr_cardregister_folder_2", 1, 0, 0.5, std::move(done));
  });
}

// ---- touches ----------------------------------------------------------------------------------------

void rm_doctorstudy::touch_drawer(int num) {
  steps_.Touch(num == 1 ? kCypherPlace : std::string_view("cardregister_game"), Audio("aud_xx_drawer"),
               "anm_cardregister_touch_drawer");
  // The labels jolt with the drawer.
  plat::Scene& s = plat_.scene();
  constexpr std::string_view texts = "obj_cardregister_drawer_texts";
  auto offset = [&s, texts](double x, double y) {
    s.Set(texts, plat::Prop::OffsetX, x);
    s.Set(texts, plat::Prop::OffsetY, y);
  };
  offset(-15, 181);
  s.TimerStart(kTextsTimer, 0.3, [this, offset] {
    offset(-16, 183);
    plat_.scene().TimerStart(kTextsTimer, 0.3, [offset] { offset(-15, 181); });
  });
}

void rm_doctorstudy::touch_hygea_cup() {
  steps_.Touch(kCanePlace, Audio("aud_xx_bowl"), "anm_cardregister_touch_cup");
}

void rm_doctorstudy::touch_closet_door() {
  steps_.Touch(kKeyPlace, Audio("aud_xx_door"), "anm_closetdoor_door_touch");
}

void rm_doctorstudy::touch_snake() { steps_.Touch(kCupPlace, Audio("aud_xx_hand"), "anm_hygeastatuette_touch_cup"); }

// ---- tutorials ----------------------------------------------------------------------------------------

bool rm_doctorstudy::TutorialsOn() const {
  const auto* shell = plat_.modules().Get<common>("common");
  const int mode = shell ? shell->GetGameMode() : 0;
  if (mode == 0) return true;
  if (mode != 3) return false;
  const Value& custom = plat::Member(plat_.profile_global(), "custom_gamemode");
  return plat::Num(plat::Member(custom, "tutorial"), 1) == 1;
}

void rm_doctorstudy::CloseTutor4() {
  common_impl* core = Core(plat_);
  if (core && TutorialsOn() && !steps_.Done("tutor_4") && core->tutorial.current == "tutor_4" &&
      steps_.Done("opn_cardregister"))
    core->Tutorial_Click("empty");
}

namespace {

// Holds the bar open for a bar tutorial; the core's answer gives the saved
// auto-hide back.
void HoldBarOpen(interface* m) {
  if (!m) return;
  m->InventoryAutoHideSave();
  if (m->InventoryAutoHideGet()) {
    m->InventoryAutoHideSet(false);
    m->InventoryOpen();
  }
}

}  // namespace

void rm_doctorstudy::ShowTutor4() {
  interface* m = Manager(plat_);
  if (TutorialsOn()) HoldBarOpen(m);
  plat::Scene& s = plat_.scene();
  const std::string slot = int_inventory::HubName("inv_cane");
  const double px = s.Exists(slot) ? std::floor(s.Get(slot, plat::Prop::X)) : 0;
  s.SetPos("obj_tutorial_tutor_4_2", px, 730);
  Value arrows = Value::array({Arrow(260, -200, -0.6)});
  auto* bar = plat_.modules().Get<int_inventory>("int_inventory");
  const bool dragging = bar && bar->GetDraggingObject().has_value();
  if (!dragging) arrows.push_back(Arrow(px - 400, 246, 3.14));
  if (CmnHub* cmn = Cmn(plat_)) cmn->TutorialShow("tutor_4", 0, 400, 400, arrows);
}

void rm_doctorstudy::ShowTutor8() {
  plat::Scene& s = plat_.scene();
  s.Attach(kRoomTimer, kRoom);
  const std::string slot = int_inventory::HubName("inv_folder");
  if (steps_.Done("tutor_8") || !s.Exists(slot)) return;
  if (TutorialsOn()) HoldBarOpen(Manager(plat_));
  const double x = std::floor(s.Get(slot, plat::Prop::X));
  s.Set("obj_tutorial_tutor_8", plat::Prop::X, -x);
  s.SetPos("obj_tutorial_tutor_8_1", x, 726);
  if (CmnHub* cmn = Cmn(plat_)) cmn->TutorialShow("tutor_8", 0, x, 450, Value::array({Arrow(0, 160, 3.14)}));
}

void rm_doctorstudy::ShowTutor13() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn || steps_.Done("tutor_13")) return;
  plat::Scene& s = plat_.scene();
  const bool wide = plat_.device().wide_screen;
  s.Set("obj_tutorial_tutor_13", plat::Prop::X, wide ? -600 : -512);
  s.Set("obj_tutorial_tutor_13_1", plat::Prop::X, wide ? 1127 : 956);
  const Value arrows = wide ? Value::array({Arrow(400, 0, -1.57), Arrow(300, 120, -2.6)})
                            : Value::array({Arrow(320, 0, -1.57), Arrow(400, 120, -2.6)});
  cmn->TutorialShow("tutor_13", 0, wide ? 600 : 512, 511, arrows);
}

// ---- text sizes ----------------------------------------------------------------------------------------

void rm_doctorstudy::SetTextSizes() {
  const port* hub = port::Of(plat_);
  const std::string lang = hub ? hub->ios_lang() : std::string("en");
  plat::Scene& s = plat_.scene();
  auto size = [&s](std::initializer_list<std::string_view> texts, double font_size) {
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
