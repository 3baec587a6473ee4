// Bonus flowers: taking them, their counts, the counter.
#include <array>
#include <charconv>
#include <cstddef>
#include <vector>
#include <string>
#include <string_view>
#include <utility>

#include "game/interface/int_bonus.h"
#include "game/interface/interface_impl.h"
#include "game/interface/skin_anim.h"
#include "game/interface/core_hooks.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "platform/particles.h"
#include "platform/platform.h"

namespace game {

using plat::Value;

namespace {

constexpr std::string_view kFlowerSound = "assets/levels/common/audio/aud_clk_flower";
constexpr std::string_view kFlightFx = "assets/interface/resources/fx/ho_get_obj";
constexpr int kFlowers = 150;
constexpr double kFlightTime = 2;
constexpr double kLandingX = -176;

// Each is completed by the pick that takes the total past its limit.
constexpr std::array<std::pair<std::string_view, int>, 6> kFlowerAchievements = {{
    {"collect_1_flower", 0},
    {"collect_5_flowers", 4},
    {"collect_15_flowers", 14},
    {"collect_30_flowers", 29},
    {"collect_100_flowers", 99},
    {"collect_200_flowers", 142},  // the game has 150 flowers
}};

int_bonus* Counter(plat::Platform& p) { return p.modules().Get<int_bonus>("int_bonus"); }

// For writers: a profile that is not an object is replaced by an empty one first. Count reads the
// profile without this step.
Value& Global(plat::Platform& p) {
  Value& g = p.profile_global();
  if (!g.is_object()) g = Value::object();
  return g;
}
int Count(plat::Platform& p, rec::Field<int> key) { return rec::Get(p.profile_global(), key); }

int AchievCount(plat::Platform& p, std::string_view name) {
  return plat::ToInt(plat::At(plat::Member(rec::Raw(p.profile_global(), rec::achiev), name), 0));
}

}  // namespace

void interface_impl::RegisterBonusOps() {
  Bind("GetBonus", &interface_impl::GetBonus);
  Bind("SetBonus", &interface_impl::SetBonus);
  Bind("AnimBonusObj", &interface_impl::AnimBonusObj);
  Bind("AnimBonusObjEnd", &interface_impl::AnimBonusObjEnd);
  Bind("ShowBonus", &interface_impl::ShowBonus);
  Bind("HideBonus", &interface_impl::HideBonus);
  Bind("SpendBonus", &interface_impl::SpendBonus);
}

// Placed for the screen width at once: the shell re-places it only when the mode changes.
void interface_impl::BonusAdd() {
  Add(InterfaceWidget_Bonus, "int_bonus", 250);
  if (int_bonus* w = Counter(plat_)) w->CheckScreen();
}

// The profile changes at once, while the picture follows: AnimBonusObj starts the flight and
// AnimBonusObjEnd rolls the digits on landing. The held count is read before any write, because
// the digits, the roll's target and the new count all derive from it.
void interface_impl::GetBonus(int num, int count) {
  plat::Modules& mods = plat_.modules();
  skin_anim::PlayAudio(plat_, kFlowerSound);
  AnimBonusObj("spr_bonus_" + std::to_string(num));
  Value& g = Global(plat_);
  const int held = Count(plat_, rec::bonus_count);
  if (int_bonus* w = Counter(plat_)) {
    if (w->show_bonus == 0) {
      SetBonus();  // the count before this flower
      w->ShowAnim("show");
      w->show_bonus = 1;
      w->iter = 0;
      w->state = 0;
      // AnimBonusObj has already raised fly, so this reset leaves the flower that opens the
      // counter uncounted: fly is 0 during its flight and -1 after its landing. A pick after that
      // brings it back to 0 and passes the fly test in the other branch.
      w->fly = 0;
      // The old target is saved as bonus_count_current before the next line overwrites it;
      // swapped, the old number would be lost.
      rec::Set(g, rec::bonus_count_current, Count(plat_, rec::bonus_count_counter));
      rec::Set(g, rec::bonus_count_counter, held + count);
    } else {
      w->WaitAnim("show");
      // With no earlier flower in the air the next landing must roll to this
      // one too, also while a roll is under way: that roll's target was
      // fixed at its own landing, and this flower lands after it has ended.
      if (w->fly < 1) rec::Set(g, rec::bonus_count_counter, held + count);
    }
  }
  Value& taken = rec::Slot(g, rec::bonus);
  // Flowers count from 1 and the list from 0, so flower 12 marks element 11. A number outside the
  // list marks nothing, yet the counts below still grow.
  if (taken.is_array() && num >= 1 && static_cast<std::size_t>(num) <= taken.size())
    taken[static_cast<std::size_t>(num - 1)] = 1;
  rec::Set(g, rec::bonus_count, held + count);
  // The total only grows here and SpendBonus leaves it alone, so spending flowers cannot delay an
  // achievement. Holding 3 with a total of 10, a flower worth 2 gives 5 and 12.
  const int total = Count(plat_, rec::bonus_count_total) + count;
  rec::Set(g, rec::bonus_count_total, total);
  // The room's find count covers its flowers as well as its collectables.
  mods.Call("int_map_impl", "AddRoomCollectible", Value::array({GetCurrentRoom(plat_)}));

  // Compares with "greater than" so that a flower worth several cannot jump over a limit: going
  // from 13 to 16 passes 14 and still completes collect_15_flowers. An achievement that already
  // has a count is left out.
  auto due = [&](const std::pair<std::string_view, int>& a) {
    return total > a.second && AchievCount(plat_, a.first) == 0;
  };
  bool hold_notice = false;
  const InterfaceCore* core = InterfaceCore::Of(plat_);
  Value& tutors = rec::Obj(g, rec::bonus_tutors_shown);
  auto* shell = mods.Get<common>("common");
  const int mode = shell ? shell->GetGameMode() : 0;
  const bool tutorials =
      mode == 0 || (mode == 3 && plat::Num(plat::Member(rec::Raw(g, rec::custom_gamemode), "tutorial")) == 1);
  const Hubs* h = HubsOf(plat_);
  const std::string chapter =
      h ? rec::Get(progress::Common(plat_, h->prg.current), rec::chapter) : std::string();
  const std::string tutor = core ? core->FlowerTutorial(chapter) : std::string();
  // An empty tutor name also stands for a missing core, so the test for it must stay ahead of
  // core->IsEventDone.
  if (tutorials && !rec::Get(g, rec::lvl1_tutor_skip) && plat::Num(plat::Member(tutors, "bonus")) == 0 &&
      !tutor.empty() && !core->IsEventDone(tutor)) {
    tutors["bonus"] = 1;
    if (int_bonus* w = Counter(plat_)) w->BonusMouseEnter(true);
    const bool wide = plat_.device().wide_screen;
    mods.Call("common_impl", "TutorialShow",
              Value::array({tutor, 0, wide ? 620 : 480, 340,
                            Value::array({Value{{"pos_x", 320}, {"pos_y", 0}, {"ang", -1.57}}})}));
    // Asked before the loop that completes the achievements, since due() reads the counts which
    // completing them may change.
    if (plat::Num(plat::Member(tutors, "ach")) == 0)
      for (const auto& a : kFlowerAchievements) hold_notice = hold_notice || due(a);
  }
  for (const auto& a : kFlowerAchievements)
    if (due(a)) mods.Call("common_impl", "CompleteAchiev", Value::array({a.first}));
  if (!hold_notice) return;
  plat::Scene& s = plat_.scene();
  for (int panel = 1; panel <= 3; ++panel) {
    // Comparing rfind at position 0 is a "starts with" test: panels showing something other than
    // an achievement are passed over, and the first that matches is held open.
    if (s.GetText("txt_int_achiev_" + std::to_string(panel)).rfind("qz_ach_", 0) != 0) continue;
    mods.Call("int_achiev", "AchMouseEnter", Value::array({panel, true}));
    break;
  }
}

void interface_impl::SetBonus() {
  if (int_bonus* w = Counter(plat_)) w->SetDigits(Count(plat_, rec::bonus_count));
}

void interface_impl::AnimBonusObj(std::string_view sender_in) {
  const std::string sender(sender_in);
  int_bonus* w = Counter(plat_);
  if (w) ++w->fly;
  plat::Scene& s = plat_.scene();
  // Input goes off first, so the flower cannot be clicked again during its flight.
  s.SetInput(sender, false);
  if (!w || !s.Exists(sender)) return;
  const std::string root = w->Root();
  // The effect is created under the counter's root, so the flower's place is converted through
  // field coordinates into the counter's own.
  const plat::Point at = s.FromField(root, s.ToField(sender));
  const std::string fx = "fx_" + sender;
  plat_.particles().Create(fx, kFlightFx, root, at.x, at.y);
  s.Attach(sender, root, true);
  plat::Animator& a = plat_.anim();
  plat::Platform* p = &plat_;
  // The landing is reported by module name, with only the platform and a copy of the flower's name
  // captured: two seconds later this object may no longer exist.
  a.Start(sender, plat::Channel::Pos, {{0, 0, {}}, {kFlightTime, 3, {kLandingX, 0.0}}},
          [p, sender] { p->modules().Call("interface_impl", "AnimBonusObjEnd", Value::array({sender})); });
  // The effect moves on separate X and Y tracks because their settings differ, 3 and 0. Both last
  // kFlightTime and end at kLandingX and 0, so it arrives together with the flower.
  a.Start(fx, plat::Channel::X, {{0, 0, {}}, {kFlightTime, 3, {kLandingX}}});
  a.Start(fx, plat::Channel::Y, {{0, 0, {}}, {kFlightTime, 0, {0.0}}});
}

void interface_impl::AnimBonusObjEnd(std::string_view bonus_obj) {
  const std::string flower(bonus_obj);
  const std::string fx = "fx_" + flower;
  int_bonus* w = Counter(plat_);
  // Lowered before CountTotal runs below, which therefore sees the number without this flower.
  if (w) --w->fly;
  plat::Animator& a = plat_.anim();
  plat::Platform* p = &plat_;
  // The flower shrinks away in 0.3 s. Its effect keeps full strength that long and fades out by
  // 0.6 s; each track deletes its own object at its end.
  a.Start(flower, plat::Channel::Scale, {{0, 0, {1.0, 1.0}}, {0.3, 0, {0.0, 0.0}}},
          [p, flower] { p->scene().Delete(flower); });
  plat_.particles().AlphaTrack(fx, {{0, 0, {1.0}}, {0.3, 0, {1.0}}, {0.6, 0, {0.0}}},
                               [p, fx] { p->particles().Delete(fx); });
  if (w) w->CountTotal("increase");
}

void interface_impl::ShowBonus() {
  int_bonus* w = Counter(plat_);
  if (!w) return;
  // With the counter already in view, its digits and target are left alone, so a roll under way is
  // not cut short.
  if (w->show_bonus == 0) {
    rec::Set(Global(plat_), rec::bonus_count_counter, Count(plat_, rec::bonus_count));
    SetBonus();
    w->ShowAnim("show");
  }
  w->show_bonus = 1;
}

void interface_impl::HideBonus() {
  if (int_bonus* w = Counter(plat_)) w->HideAnim("show");
}

// Spending exactly what is held is allowed: 5 from 5 leaves 0, while 6 from 5 would leave -1 and
// changes nothing. The counter's target drops too, so the next flower's roll starts from the
// reduced number. The digits are not redrawn here.
void interface_impl::SpendBonus(int count) {
  const int left = Count(plat_, rec::bonus_count) - count;
  if (left < 0) return;
  Value& g = Global(plat_);
  rec::Set(g, rec::bonus_count, left);
  rec::Set(g, rec::bonus_count_counter, left);
}

void interface_impl::RemoveFlowersTotal(const std::vector<std::string>& places) {
  const Value& taken = rec::Raw(plat_.profile_global(), rec::bonus);
  if (!taken.is_array()) return;
  plat::Scene& s = plat_.scene();
  // The whole list is gathered before the first deletion, so deleting cannot disturb the search.
  // NumberedObjects gives numbers from 1 up, which keeps num - 1 a valid index.
  for (const auto& [num, flower] : NumberedObjects(s, places, "spr_bonus_"))
    if (num <= kFlowers && static_cast<std::size_t>(num) <= taken.size() &&
        plat::Num(taken[static_cast<std::size_t>(num - 1)]) == 1)
      s.Delete(flower);
}

// Places that do not exist are skipped. A place listed twice gives its objects twice.
std::vector<std::pair<int, std::string>> NumberedObjects(const plat::Scene& s, const std::vector<std::string>& places,
                                                         std::string_view prefix) {
  std::vector<std::pair<int, std::string>> out;
  for (const std::string& place : places) {
    if (!s.Exists(place)) continue;
    for (std::string& name : s.FindDescendants(place, prefix)) {
      const std::string_view digits = std::string_view(name).substr(prefix.size());
      int num = 0;
      const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), num);
      // The digits must fill the rest of the name: "spr_bonus_12" gives 12, while
      // "spr_bonus_12_a", "spr_bonus_0" and a number too big for int are dropped. The view digits
      // points into name, so these tests must be over before name is moved.
      if (ec == std::errc() && end == digits.data() + digits.size() && num > 0) out.emplace_back(num, std::move(name));
    }
  }
  return out;
}

}  // namespace game
