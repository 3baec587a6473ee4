// Tutorials: whether a tutorial shows, its bubble and its answers.
//
// The bubble is the interface's tutorial window; its answers come back from
// the shell as Tutorial_Click. The notice panels, the flower counter and the
// map are the game interface's own widgets, reached by name: a chapter
// without them (the menu) simply has nothing to let go of.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "game/levels/common/common_impl.h"
#include "game/interface/tutor_lists.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_tutorial.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "platform/platform.h"

namespace game {

namespace {

using plat::At;
using plat::Value;

constexpr std::string_view kSkin = "int_tutorial_impl";
constexpr std::string_view kNotices = "int_achiev";
constexpr std::string_view kLockTimer = "tmr_tutorial_tutor";
constexpr int kPanels = 3;
// A notice panel stands in view right of this x (out of view it rests at -183).
constexpr double kPanelInView = -182;

constexpr std::array<std::string_view, 8> kNoticeTutors = {"tutor_11", "tutor_15", "tutor_22", "tutor_23",
                                                           "tutor_25", "tutor_26", "tutor_28", "tutor_29"};
// Shown with the inventory bar held open.
constexpr std::array<std::string_view, 3> kBarTutors = {"tutor_4", "tutor_8", "tutor_17"};
// What "some" leaves out of the chapter-1 course.
constexpr std::array<std::string_view, 10> kSomeDone = {"tutor_2", "tutor_3", "tutor_4",  "tutor_5",  "tutor_7",
                                                        "tutor_8", "tutor_9", "tutor_10", "tutor_12", "tutor_13"};

template <std::size_t N>
bool In(const std::array<std::string_view, N>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

std::string Tutor(int n) { return "tutor_" + std::to_string(n); }
std::string Blocker(std::string_view name) { return "obj_tutorial_" + std::string(name); }

Value Arrow(double x, double y, double ang) { return Value::array({Value{{"pos_x", x}, {"pos_y", y}, {"ang", ang}}}); }

// The notice widget's state as it stands; all free and empty without it.
struct Notices {
  std::array<bool, kPanels> busy{};
  bool queued = false;
  double anim_times = 0;  // a slide out plus a slide in
};

Notices ReadNotices(plat::Modules& m) {
  Notices n;
  Value v;
  if (m.Call(kNotices, "busy_panel", Value::array(), &v))
    for (int i = 0; i < kPanels; ++i) n.busy[static_cast<std::size_t>(i)] = plat::Num(At(v, static_cast<std::size_t>(i))) == 1;
  if (m.Call(kNotices, "stack_name", Value::array(), &v)) n.queued = v.is_array() && !v.empty();
  double t = 0;
  for (const char* field : {"HIDE_ANIM_TIME", "SHOW_ANIM_TIME"})
    if (m.Call(kNotices, field, Value::array(), &v)) t += plat::Num(v);
  n.anim_times = t;
  return n;
}

void LeaveBusyPanels(plat::Modules& m) {
  const Notices n = ReadNotices(m);
  for (int i = 1; i <= kPanels; ++i)
    if (n.busy[static_cast<std::size_t>(i - 1)]) m.Call(kNotices, "AchMouseLeave", Value::array({i}));
}

}  // namespace

void common_impl::RegisterTutorOps() {
  Op("TutorialShow", [this](const Value& a) {
    TutorialShow(plat::Str(At(a, 0)), 0, plat::Num(At(a, 2), 512), plat::Num(At(a, 3), 384), At(a, 4));
    return Value();
  });
  Bind("Tutorial_Click", [this](const std::string& id) { Tutorial_Click(id); });
  Bind("Tutorial11_Click", [this] { Tutorial11_Click(); });
  Bind("Tutorial15_Click", [this] { Tutorial15_Click(); });
}

void common_impl::TutorialShow(std::string_view prg_name, int /*input*/, double pos_x, double pos_y,
                               const Value& arrows) {
  if (IsEventDone(prg_name)) return;
  auto* shell = plat_.modules().Get<common>("common");
  const int mode = shell ? shell->GetGameMode() : 0;
  const Value& custom = plat::Member(plat_.profile_global(), "custom_gamemode");
  const bool shown = mode == 0 || (mode == 3 && plat::Num(plat::Member(custom, "tutorial"), 1) == 1);
  if (!shown) {
    SetEventDone(prg_name);
    return;
  }
  if (is_in_map == 1) plat_.modules().Call("int_map_impl", "CloseLd");
  tutorial.current = std::string(prg_name);

  plat::Scene& s = plat_.scene();
  if (prg_name != "tutor_enable") {
    // Every bubble after the opening question answers OK or Skip.
    s.SetText("txt_int_tutorial_buttons_left", "str_int_tutorial_ok");
    s.SetText("txt_int_tutorial_buttons_right", "str_int_tutorial_skip");
    for (const char* text : {"spr_int_tutorial_buttons_left_text", "spr_int_tutorial_buttons_right_text"})
      s.Set(text, plat::Prop::ScaleX, 0.5);
    const std::string center = "obj_int_tutorial_buttons_center";
    s.SetActive(center, false);
    s.SetVisible(center, false);
    s.SetInput(center, false);
    plat::Input& in = plat_.input();
    const std::pair<std::string_view, std::string_view> buttons[] = {{"obj_int_tutorial_buttons_left", "ok"},
                                                                     {"obj_int_tutorial_buttons_right", "skip"}};
    for (const auto& [button, answer] : buttons) {
      s.Set(button, plat::Prop::X, answer == "ok" ? -137 : 137);
      // The skin's click plays the click sound with the answer.
      in.SetHandler(button, plat::Event::Press, {std::string(kSkin), "ButtonClick", Value::array({answer})});
    }
  }
  const std::string blocker = Blocker(prg_name);
  if (s.Exists(blocker)) s.SetInput(blocker, true);
  if (auto* m = plat_.modules().Get<interface>("interface"))
    m->TutorialShow("str_" + std::string(prg_name), true, pos_x, pos_y, arrows);
}

void common_impl::TutorialLeaveRoom() {
  auto* bubble = plat_.modules().Get<int_tutorial>("int_tutorial");
  if (!bubble) return;
  plat::Scene& s = plat_.scene();
  s.TimerStop(int_tutorial::kTimer);
  if (!bubble->IsShowing() && !bubble->IsShown()) return;
  const std::string current = tutorial.current;
  if (!current.empty()) {
    const std::string blocker = Blocker(current);
    if (s.Exists(blocker)) s.SetInput(blocker, false);
  }
  bubble->ForceShowEnd();
  bubble->Hide();
  if (In(kBarTutors, current))
    if (auto* m = plat_.modules().Get<interface>("interface")) {
      m->InventoryAutoHideLoad();
      if (m->InventoryAutoHideGet()) m->InventoryClose();
    }
}

void common_impl::Tutorial_Click(std::string_view button_id) {
  plat::Scene& s = plat_.scene();
  plat::Modules& mods = plat_.modules();
  auto* m = mods.Get<interface>("interface");
  const std::string current = tutorial.current;
  // A bubble the core did not show (none since the start) is no tutorial of
  // the story: its answer must not mark, skip or chain anything.
  if (current.empty()) return;
  const std::string blocker = Blocker(current);
  if (s.Exists(blocker)) s.SetInput(blocker, false);
  SetEventDone(current);

  auto hide = [m] {
    if (m) m->TutorialHide();
  };
  auto release_bar = [m] {
    if (!m) return;
    m->InventoryAutoHideLoad();
    if (m->InventoryAutoHideGet()) m->InventoryClose();
  };
  const Hubs* h = HubsOf(plat_);
  const std::string chapter =
      h ? plat::Str(plat::Member(progress::Common(plat_, h->prg.current), "chapter")) : std::string();
  Value& tutors_shown = progress::Obj(plat_.profile_global(), "bonus_tutors_shown");

  if (button_id == "no" || button_id == "skip") {
    if (chapter == "level2") {
      for (int n = 21; n <= 23; ++n) SetEventDone(Tutor(n));
    } else if (chapter == "level3") {
      for (int n = 24; n <= 26; ++n) SetEventDone(Tutor(n));
      SetEventDone("tutor_20");
    } else if (chapter == "level4") {
      for (int n = 27; n <= 29; ++n) SetEventDone(Tutor(n));
    } else {
      for (int n = 1; n <= 19; ++n) SetEventDone(Tutor(n));
    }
    plat_.profile_global()["lvl1_tutor_skip"] = true;
    hide();
    if (In(kFlowerTutors, current)) {
      mods.Call("int_bonus", "BonusMouseLeave");
      if (plat::Num(plat::Member(tutors_shown, "ach")) == 0) LeaveBusyPanels(mods);
    } else if (In(kNoticeTutors, current)) {
      LeaveBusyPanels(mods);
    } else if (In(kBarTutors, current)) {
      // The bar was held open for any of these, whichever answer closes it.
      release_bar();
    }
    return;
  }
  if (button_id == "some") {
    for (std::string_view name : kSomeDone) SetEventDone(name);
    hide();
    return;
  }
  if (button_id == "yes") {
    TutorialShow("tutor_2", 0, 512, 340, Arrow(320, 0, -1.57));
    return;
  }

  // OK, or a close by the caller's own action: the follow-up of the tutorial.
  if (current == "tutor_1") {
    hide();
    if (!IsEventDone("tutor_4") && !IsEventDone("use_cane") &&
        CheckScrollSubroomHintPos("zz_cardregister", 2, "obj_cardregister_use_cane") && IsEventDone("get_cane") &&
        !go_acievements)
      ScrollSubroom();
  } else if (In(kBarTutors, current)) {
    hide();
    release_bar();
  } else if (current == "tutor_6") {
    if (IsEventDone("tutor_7"))
      hide();
    else
      TutorialShow("tutor_7", 0, 600, 384, Arrow(240, 140, -2.6));
  } else if (current == "tutor_13") {
    const bool wide = plat_.device().wide_screen;
    s.Set(Blocker("tutor_12"), plat::Prop::X, wide ? -700 : -512);
    s.Set(Blocker("tutor_12") + "_1", plat::Prop::X, wide ? 1127 : 956);
    TutorialShow("tutor_12", 0, wide ? 700 : 512, 431, Arrow(320, 0, -1.57));
  } else if (In(kNoticeTutors, current)) {
    hide();
    for (int i = 1; i <= kPanels; ++i)
      if (s.Get("spr_int_achiev_" + std::to_string(i), plat::Prop::X) > kPanelInView)
        mods.Call(kNotices, "AchMouseLeave", Value::array({i}));
  } else if (In(kFlowerTutors, current)) {
    mods.Call("int_bonus", "BonusMouseLeave");
    hide();
    if (plat::Num(plat::Member(tutors_shown, "ach")) != 0) return;
    const int tutor_ind = chapter == "level2" ? 22 : chapter == "level3" ? 25 : chapter == "level4" ? 28 : 11;
    int panel = 0;
    for (int i = 1; i <= kPanels && panel == 0; ++i)
      if (s.GetText("txt_int_achiev_" + std::to_string(i)).starts_with("qz_ach_")) panel = i;
    const Notices n = ReadNotices(mods);
    const bool panels_shown = std::find(n.busy.begin(), n.busy.end(), true) != n.busy.end();
    tutors_shown["ach"] = 1;
    if (panel == 0 && n.queued) {
      Lock(1, LockParams{.room = true});
      if (!s.Exists(kLockTimer)) s.CreateTimer(kLockTimer, common::kTimers);
      plat::Platform* p = &plat_;
      s.TimerStart(kLockTimer, n.anim_times, [p] {
        if (auto* core = p->modules().Get<common_impl>("common_impl")) core->Lock(0);
      });
      mods.Call(kNotices, "AchMouseLeave", Value::array({1, true}));
      mods.Call(kNotices, "AchMouseEnterSet", Value::array({1}));
      panel = 1;
    }
    // Without a notice panel to stand beside, the bubble would point at nothing.
    if (panels_shown && panel >= 1 && panel <= kPanels)
      mods.Call("interface_impl", "ShowAchieveTutor", Value::array({panel, tutor_ind}));
  } else {
    hide();
  }
}

void common_impl::Tutorial11_Click() {
  go_acievements = true;
  Tutorial_Click("empty");
  plat_.modules().Call(kNotices, "GotoAchievements");
  LeaveBusyPanels(plat_.modules());
}

void common_impl::Tutorial15_Click() {
  go_acievements = true;
  Tutorial_Click("empty");
  plat_.modules().Call(kNotices, "GotoCollectable");
  LeaveBusyPanels(plat_.modules());
}

void CmnHub::TutorialShow(std::string_view prg_name, int input, double pos_x, double pos_y, const plat::Value& arrows) {
  if (core) core->TutorialShow(prg_name, input, pos_x, pos_y, arrows);
}

}  // namespace game
