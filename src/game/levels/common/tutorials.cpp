// The tutorials' bubble and answers.
//
// The bubble is the interface's tutorial window; its answers come back from
// the shell as Tutorial_Click. The notice panels, the flower counter and the
// map are the game interface's own widgets, reached by name: a chapter
// without them (the menu) simply has nothing to let go of.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "game/levels/common/chapter_file.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/tutorials.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_tutorial.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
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

std::string Blocker(std::string_view name) { return "obj_tutorial_" + std::string(name); }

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

void Tutorials::Show(std::string_view prg_name, double pos_x, double pos_y, const Value& arrows) {
  if (core_.IsEventDone(prg_name)) return;
  auto* shell = plat_.modules().Get<common>("common");
  const int mode = shell ? shell->GetGameMode() : 0;
  const Value& custom = rec::Get(rec::Game(plat_), rec::custom_gamemode);
  const bool shown = mode == 0 || (mode == 3 && plat::Num(plat::Member(custom, "tutorial"), 1) == 1);
  if (!shown) {
    core_.SetEventDone(prg_name);
    return;
  }
  if (core_.is_in_map == 1) plat_.modules().Call("int_map_impl", "CloseLd");
  plat::Scene& s = plat_.scene();
  // A bubble still up gives way to this one unanswered: its blocker goes with it.
  if (!current_.empty() && current_ != prg_name) {
    const std::string old = Blocker(current_);
    if (s.Exists(old)) s.SetInput(old, false);
  }
  current_ = std::string(prg_name);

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

void Tutorials::LeaveRoom() {
  auto* bubble = plat_.modules().Get<int_tutorial>("int_tutorial");
  if (!bubble) return;
  plat::Scene& s = plat_.scene();
  s.TimerStop(int_tutorial::kTimer);
  if (!bubble->IsShowing() && !bubble->IsShown()) return;
  const std::string current = current_;
  if (!current.empty()) {
    const std::string blocker = Blocker(current);
    if (s.Exists(blocker)) s.SetInput(blocker, false);
  }
  bubble->ForceShowEnd();
  bubble->Hide();
  // The notice held for the bubble would stay for good: no answer lets go of it now.
  if (chapter::IsNoticeTutor(plat_, current)) LeaveBusyPanels(plat_.modules());
  if (chapter::IsBarTutor(plat_, current))
    if (auto* m = plat_.modules().Get<interface>("interface")) {
      m->InventoryAutoHideLoad();
      if (m->InventoryAutoHideGet()) m->InventoryClose();
    }
}

void Tutorials::Click(std::string_view button_id) {
  plat::Scene& s = plat_.scene();
  plat::Modules& mods = plat_.modules();
  auto* m = mods.Get<interface>("interface");
  const std::string current = current_;
  // A bubble the core did not show (none since the start) is no tutorial of
  // the story: its answer must not mark, skip or chain anything.
  if (current.empty()) return;
  const std::string blocker = Blocker(current);
  if (s.Exists(blocker)) s.SetInput(blocker, false);
  core_.SetEventDone(current);

  auto hide = [m] {
    if (m) m->TutorialHide();
  };
  auto release_bar = [m] {
    if (!m) return;
    m->InventoryAutoHideLoad();
    if (m->InventoryAutoHideGet()) m->InventoryClose();
  };
  const Hubs* h = HubsOf(plat_);
  const chapter::Tutorials* tutors = chapter::TutorialsOf(plat_, h ? chapter::OfType(plat_, h->prg.current) : "");
  // The opening question's course and the follow-ups are the first chapter's
  // where the chapter in play has none.
  const chapter::Tutorials* first = chapter::TutorialsOf(plat_, "");
  auto course = [&](bool has) { return tutors && has ? tutors : first; };
  Value& tutors_shown = rec::Obj(rec::Game(plat_), rec::bonus_tutors_shown);

  if (button_id == "no" || button_id == "skip") {
    if (tutors)
      for (const std::string& name : tutors->skip) core_.SetEventDone(name);
    rec::Set(rec::Game(plat_), rec::lvl1_tutor_skip, true);
    hide();
    if (chapter::IsFlowerTutor(plat_, current)) {
      mods.Call("int_bonus", "BonusMouseLeave");
      if (plat::Num(plat::Member(tutors_shown, "ach")) == 0) LeaveBusyPanels(mods);
    } else if (chapter::IsNoticeTutor(plat_, current)) {
      LeaveBusyPanels(mods);
    } else if (chapter::IsBarTutor(plat_, current)) {
      // The bar was held open for any of these, whichever answer closes it.
      release_bar();
    }
    return;
  }
  if (button_id == "some") {
    if (const auto* t = course(tutors && !tutors->some.empty()))
      for (const std::string& name : t->some) core_.SetEventDone(name);
    hide();
    return;
  }
  if (button_id == "yes") {
    if (const auto* t = course(tutors && tutors->yes); t && t->yes)
      Show(t->yes->show, t->yes->x, t->yes->y, t->yes->ArrowsValue());
    return;
  }

  // OK, or a close by the caller's own action: the follow-up of the tutorial.
  const chapter::Tutorials* follow = course(tutors && (!tutors->next.empty() || !tutors->hooks.empty()));
  const chapter::TutorShow* next = nullptr;
  if (follow)
    if (auto it = follow->next.find(current); it != follow->next.end()) next = &it->second;
  if (follow && std::find(follow->hooks.begin(), follow->hooks.end(), current) != follow->hooks.end()) {
    // Where the follow-up goes is the chapter's own computation.
    mods.Call(follow->module, "TutorialNext", Value::array({current}));
  } else if (chapter::IsBarTutor(plat_, current)) {
    hide();
    release_bar();
  } else if (next) {
    if (core_.IsEventDone(next->show))
      hide();
    else
      Show(next->show, next->x, next->y, next->ArrowsValue());
  } else if (chapter::IsNoticeTutor(plat_, current)) {
    hide();
    for (int i = 1; i <= kPanels; ++i)
      if (s.Get("spr_int_achiev_" + std::to_string(i), plat::Prop::X) > kPanelInView)
        mods.Call(kNotices, "AchMouseLeave", Value::array({i}));
  } else if (chapter::IsFlowerTutor(plat_, current)) {
    mods.Call("int_bonus", "BonusMouseLeave");
    hide();
    if (plat::Num(plat::Member(tutors_shown, "ach")) != 0) return;
    const int tutor_ind = tutors ? tutors->NoticeNumber(false) : 0;
    int panel = 0;
    for (int i = 1; i <= kPanels && panel == 0; ++i)
      if (s.GetText("txt_int_achiev_" + std::to_string(i)).starts_with("qz_ach_")) panel = i;
    const Notices n = ReadNotices(mods);
    const bool panels_shown = std::find(n.busy.begin(), n.busy.end(), true) != n.busy.end();
    tutors_shown["ach"] = 1;
    if (panel == 0 && n.queued) {
      core_.LockRoom();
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

void Tutorials::AchievementsClick() {
  core_.go_acievements = true;
  Click("empty");
  plat_.modules().Call(kNotices, "GotoAchievements");
  LeaveBusyPanels(plat_.modules());
}

void Tutorials::CollectablesClick() {
  core_.go_acievements = true;
  Click("empty");
  plat_.modules().Call(kNotices, "GotoCollectable");
  LeaveBusyPanels(plat_.modules());
}

}  // namespace game
