// Achievement and collectable notices and the achievements popup: the game's control.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/interface/int_achiev.h"
#include "game/interface/int_popup_achievements.h"
#include "game/interface/interface_impl.h"
#include "game/interface/core_hooks.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "platform/input.h"
#include "platform/platform.h"

namespace game {

using plat::At;
using plat::Value;

namespace {

constexpr std::string_view kTutorLockTimer = "tmr_tutorial_tutor";

// Null when no manager is loaded, so callers test one pointer for that case and for an absent
// widget.
template <class T>
T* WidgetOf(plat::Platform& p, std::string_view widget_type) {
  auto* m = interface::Of(p);
  return m ? m->WidgetAs<T>(widget_type) : nullptr;
}

}  // namespace

void interface_impl::RegisterAchievOps() {
  Bind("ShowAchiev", &interface_impl::ShowAchiev);
  Bind("HideAchiev", &interface_impl::HideAchiev);
  Bind("ShowAchieveTutor", &interface_impl::ShowAchieveTutor);
  Bind("AchievStackSetCollFirst", &interface_impl::AchievStackSetCollFirst);
  Bind("PopupAchievementShow", &interface_impl::PopupAchievementShow);
  Bind("PopupAchievementHide", &interface_impl::PopupAchievementHide);
}

// Placed for the screen at once: the shell calls CheckScreen again only when the mode changes.
void interface_impl::AchievAdd() {
  Add(InterfaceWidget_Achiev, "int_achiev", 250);
  if (auto* w = WidgetOf<int_achiev>(plat_, InterfaceWidget_Achiev)) w->CheckScreen();
}

// Works in two steps: the notice is queued, then a tutorial is considered. The later returns end
// only the second step, so a notice already queued stays so.
void interface_impl::ShowAchiev(std::string_view achiev_name) {
  auto* w = WidgetOf<int_achiev>(plat_, InterfaceWidget_Achiev);
  // A chapter without notices (the menu) has no panel to show or point at.
  if (!w) return;
  const std::string name(achiev_name);
  const bool collectable = int_achiev::IsCollectableKey(name);
  Value& g = plat_.profile_global();

  bool queued = false;
  if (collectable) {
    queued = true;
  } else {
    const Value& record = plat::Member(rec::Raw(g, rec::achiev), name);
    // Elements 0 and 2 are compared for equality: a 5 against a 5 queues the notice, a 6 against a
    // 5 does not. The size test must come first because it guards record[2].
    queued = record.is_array() && record.size() >= 3 && plat::Num(record[0]) == plat::Num(record[2]);
  }
  if (queued) {
    // The name joins the queue before SetAchiev runs; the search further down takes a name still
    // in the queue as one that waits.
    w->stack_name.push_back(name);
    w->SetAchiev(name);
  }

  InterfaceCore* core = InterfaceCore::Of(plat_);
  auto* shell = plat_.modules().Get<common>("common");
  if (!core || !shell) return;
  const int mode = shell->GetGameMode();
  const Value& custom = rec::Raw(g, rec::custom_gamemode);
  // A custom mode with no "tutorial" value counts as having tutorials, through the default of 1.
  if (!(mode == 0 || (mode == 3 && plat::Num(plat::Member(custom, "tutorial"), 1) == 1))) return;

  const Hubs* h = HubsOf(plat_);
  const std::string chapter =
      h ? rec::Get(progress::Common(plat_, h->prg.current), rec::chapter) : std::string();
  const int tutor_ind = core->NoticeTutorial(chapter, collectable);
  if (tutor_ind == 0) return;
  const std::string_view prefix = collectable ? int_achiev::kCollectablePrefix : int_achiev::kAchievementPrefix;
  int panel = 0;
  // A panel's kind is read from the key in its title text. The loop stops at the first match, so
  // the lowest panel number wins.
  for (int i = 1; i <= int_achiev::kPanels && panel == 0; ++i)
    if (plat_.scene().GetText(int_achiev::TitleName(i)).starts_with(prefix)) panel = i;

  Value& shown = rec::Obj(g, rec::bonus_tutors_shown);
  const char* flag = collectable ? "coll" : "ach";
  bool due = !rec::Get(g, rec::lvl1_tutor_skip) && plat::Num(plat::Member(shown, flag)) == 0 &&
             !core->IsEventDone("tutor_" + std::to_string(tutor_ind));
  // An achievement's tutorial gives way to a running flower tutorial. Its flag stays unset then,
  // so a later achievement can still bring it.
  if (!collectable)
    due = due && !core->IsFlowerTutorial(core->CurrentTutorial());
  if (!due) return;

  if (panel != 0) {
    shown[flag] = 1;
    w->AchMouseEnter(panel, true);
    ShowAchieveTutor(panel, tutor_ind);
    return;
  }
  // No panel of its kind in view: only a notice of this call that waits
  // behind three busy panels has one coming to point at.
  const bool waiting =
      queued && std::find(w->stack_name.begin(), w->stack_name.end(), name) != w->stack_name.end();
  if (!waiting) return;
  shown[flag] = 1;
  ShowAchieveTutor(1, tutor_ind);
  core->LockRoom();
  plat::Scene& s = plat_.scene();
  // The timer is created once and reused. It spans one hide and one show, the time panel 1 needs
  // to change its notice, and then gives the room back. The callback looks the core up again
  // because it may be gone by then.
  if (!s.Exists(kTutorLockTimer)) s.CreateTimer(kTutorLockTimer, common::kTimers);
  plat::Platform* p = &plat_;
  s.TimerStart(kTutorLockTimer, w->HIDE_ANIM_TIME + w->SHOW_ANIM_TIME, [p] {
    if (InterfaceCore* c = InterfaceCore::Of(*p)) c->Unlock();
  });
  // Must come before panel 1 leaves, so that the notice taking its place is of the kind the
  // tutorial explains.
  if (collectable) AchievStackSetCollFirst();
  // Panel 1 goes at once; the head of the queue comes to it and stays.
  w->AchMouseLeave(1, true);
  w->AchMouseEnterSet(1);
}

void interface_impl::HideAchiev() {
  if (auto* w = WidgetOf<int_achiev>(plat_, InterfaceWidget_Achiev)) w->HideAnim("show", w->close_id);
}

void interface_impl::ShowAchieveTutor(int panel, int tutor_ind) {
  // Beside no panel the bubble would point at nothing.
  if (panel < 1 || panel > int_achiev::kPanels) return;
  const std::string tutor = "tutor_" + std::to_string(tutor_ind);
  const std::string cover = "obj_tutorial_" + tutor;
  const std::string spot = cover + "_1";
  // Panels stand 168 apart: panel 3 gives y = 159 + 336 = 495 and spot_y = 130 + 336 = 466.
  const double y = 159 + 168 * (panel - 1);
  const double spot_y = 130 + 168 * (panel - 1);
  plat::Scene& s = plat_.scene();
  plat_.input().SetHandler(spot, plat::Event::Enter, {"int_achiev", "AchMouseEnter", Value::array({panel})});
  const bool wide = plat_.device().wide_screen;
  // The cover gets the exact negatives of the x and y handed to TutorialShow below (-512 against
  // 512 when wide, -700 against 700 otherwise). Change both together.
  s.SetPos(cover, wide ? -512 : -700, -y);
  s.SetPos(spot, wide ? -80 : 69, spot_y);
  const Value arrows = Value::array({Value{{"pos_x", -320}, {"pos_y", 0}, {"ang", 1.57}}});
  if (InterfaceCore* core = InterfaceCore::Of(plat_)) core->TutorialShow(tutor, 1, wide ? 512 : 700, y, arrows);
}

void interface_impl::AchievStackSetCollFirst() {
  auto* w = WidgetOf<int_achiev>(plat_, InterfaceWidget_Achiev);
  if (!w) return;
  std::vector<std::string>& q = w->stack_name;
  auto it = std::find_if(q.begin(), q.end(), [](const std::string& k) { return int_achiev::IsCollectableKey(k); });
  // Rotating keeps the others in order: with c the first collectable, a, b, c, d becomes c, a, b,
  // d. An empty queue, or one without a collectable, stays as it is.
  if (it != q.end()) std::rotate(q.begin(), it, it + 1);
}

void interface_impl::PopupAchievementShow(const Value& table) {
  auto* popup = WidgetOf<int_popup_achievements>(plat_, InterfaceWidget_PopupAchievement);
  if (!popup) return;
  popup->event_tmr_end = table;
  plat::Platform* p = &plat_;
  // The widget is looked up again when the timer ends, since the pointer held here may not outlive
  // the wait.
  plat_.scene().TimerStart(int_popup_achievements::kTimer, popup->SHOW_TIME, [p] {
    if (auto* w = WidgetOf<int_popup_achievements>(*p, InterfaceWidget_PopupAchievement)) w->Show();
  });
}

void interface_impl::PopupAchievementHide() {
  auto* popup = WidgetOf<int_popup_achievements>(plat_, InterfaceWidget_PopupAchievement);
  if (!popup) return;
  // Stopped before the ishideanim test, so a popup still waiting for its delay is dropped even
  // when a hide is already under way. The flag keeps HideAnim from being started twice.
  plat_.scene().TimerStop(int_popup_achievements::kTimer);
  if (popup->ishideanim) return;
  popup->ishideanim = true;
  popup->HideAnim("hide");
}

}  // namespace game
