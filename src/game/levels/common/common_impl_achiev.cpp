// Achievements and collectables: counting, announcing, holding notices back.
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/profile_records.h"
#include "game/shared/room.h"
#include "platform/anim.h"
#include "platform/particles.h"
#include "platform/platform.h"

namespace game {

namespace {

using plat::At;
using plat::Value;

// All five take a step at each call, so their counts rise together and only the thresholds in
// `kAchievements` (1, 3, 5, 10, 35) tell them apart. The names must match the keys of `achiev`
// exactly: CompleteAchiev only logs a name it cannot find.
constexpr std::array<std::string_view, 5> kNoSkipFamily = {
    "one_mg_without_skip", "three_mg_without_skip", "seven_mg_without_skip", "fifteen_mg_without_skip",
    "all_mg_without_skip"};
constexpr std::array<std::string_view, 5> kNoHintFamily = {
    "one_ho_without_hint", "three_ho_without_hint", "five_ho_without_hint", "ten_ho_without_hint",
    "all_ho_without_hint"};

constexpr std::string_view kCollectableFx = "assets/levels/menu/rm_collectable/fx/p_collectable";
// The pulse in GetCollectable also ends at 1.0 s, so the object is back at its normal size when
// the fade begins; a change here needs the scale keys changed too.
constexpr double kTakeHold = 1.0;   // the object stays fully seen
constexpr double kTakeGone = 1.3;   // ... and has faded out here
constexpr double kLookSettle = 0.2;
constexpr double kFxZ = 99;

std::string Numbered(std::string_view prefix, int num, std::string_view suffix = {}) {
  std::string out(prefix);
  out += std::to_string(num);
  out += suffix;
  return out;
}

// A collectable entry's number, 0 when it has none.
int EntryNum(const Value& entry) {
  // Collectables count from 1, so the 0 of a malformed entry matches none of them.
  return plat::WholeInt(plat::Member(entry, "num")).value_or(0);
}

}  // namespace

void common_impl::RegisterAchievOps() {
  Bind("CompleteAchiev", &common_impl::CompleteAchiev);
  Bind("CheckAchiev", &common_impl::CheckAchiev);
  // A whole number, or a flag for a pause.
  Bind("PauseAchiev", [this](const Value& v) { PauseAchiev(plat::WholeInt(v).value_or(plat::Flag(v) ? 1 : 0)); });
  // An argument that is no whole number reads as not available, so a caller does not offer a take
  // that GetCollectable would ignore.
  Bind("IsCollectableAvailible", [this](const Value& v) {
    const std::optional<int> num = plat::WholeInt(v);
    return num && IsCollectableAvailible(*num);
  });
  Bind("GetCollectable", [this](const Value& v) {
    if (const std::optional<int> num = plat::WholeInt(v)) GetCollectable(*num);
  });
}

// --- achievements ---------------------------------------------------------------------

void common_impl::CompleteAchiev(std::string_view name) {
  Value& g = plat_.profile_global();
  // Stays null unless the profile, its `achiev` table and the record all have the expected shape;
  // the lookups use find, so an unknown name creates no entry.
  Value* record = nullptr;
  if (g.is_object()) {
    auto table = g.find("achiev");
    if (table != g.end() && table->is_object()) {
      auto r = table->find(std::string(name));
      if (r != table->end() && r->is_array() && !r->empty()) record = &*r;
    }
  }
  if (!record) {
    plat_.trace().Log("[common_impl] CompleteAchiev: no achievement " + std::string(name));
    return;
  }
  Value& count = (*record)[0];
  // The step goes into the profile even during a pause; holding delays the announcement, not the
  // count.
  count = static_cast<long long>(plat::Num(count)) + 1;
  if (pause_achiev_ == 0)
    plat_.modules().Call("interface_impl", "ShowAchiev", Value::array({std::string(name)}));
  else
    paused_achiev_tab_.emplace_back(name);
}

void common_impl::CheckAchiev(std::string_view name) {
  const std::array<std::string_view, 5>* family = name == "mg"   ? &kNoSkipFamily
                                                   : name == "ho" ? &kNoHintFamily
                                                                  : nullptr;
  if (!family) return;
  for (std::string_view a : *family) CompleteAchiev(a);
}

void common_impl::PauseAchiev(int num) {
  // Set before the release below, so a step completed while the held names are being announced is
  // announced directly, not queued again.
  pause_achiev_ = num;
  if (num != 0) return;
  // Takes the names out of the member first: the loop walks its own list, and a nested release
  // finds the queue empty and repeats nothing.
  const std::vector<std::string> held = std::exchange(paused_achiev_tab_, {});
  for (const std::string& name : held)
    plat_.modules().Call("interface_impl", "ShowAchiev", Value::array({name}));
}

// --- collectables -------------------------------------------------------------------------

bool common_impl::IsCollectableAvailible(int num) const {
  const Value& taken = rec::Raw(plat_.profile_global(), rec::collectable);
  if (!taken.is_array()) return true;
  for (const Value& entry : taken)
    if (EntryNum(entry) == num) return false;
  return true;
}

void common_impl::GetCollectable(int num) {
  plat::Scene& s = plat_.scene();
  const std::string object = Numbered("obj_col_", num);
  // Comes before anything else so that further clicks cannot reach the object during the 1.3 s it
  // remains in the scene.
  s.SetInput(object, false);
  if (IsCollectableAvailible(num)) {
    Value& g = plat_.profile_global();
    if (!g.is_object()) g = Value::object();
    Value& taken = rec::Slot(g, rec::collectable);
    if (!taken.is_array()) taken = Value::array();
    // From here on IsCollectableAvailible(num) is false, so the calls below already find the take
    // recorded.
    taken.push_back(Value{{"num", num}, {"first_appearance", true}});
    plat::Modules& m = plat_.modules();
    m.Call("interface_impl", "ShowAchiev", Value::array({Numbered("qz_col_", num)}));
    m.Call("int_map_impl", "AddRoomCollectible", Value::array({GetCurrentRoom(plat_)}));
  }
  // Taken before: a second record would count it twice; an object left in
  // the scene still goes, once.
  if (!s.Exists(object) || plat_.anim().Running(object, plat::Channel::Alpha)) return;

  // Locked only after the early return above, because the sole unlock is in the fade's end
  // callback. A second call for collectable 3 half a second into its take finds the alpha
  // animation running and leaves without touching the lock.
  Lock(1);
  plat::Animator& a = plat_.anim();
  // The callback runs long after this function has returned, so it holds the platform pointer and
  // its own copy of the object name, not references to locals.
  plat::Platform* p = &plat_;
  a.Start(object, plat::Channel::Alpha, {{0, 0, {1.0}}, {kTakeHold, 0, {1.0}}, {kTakeGone, 0, {0.0}}},
          [p, object, this] {
            p->scene().Delete(object);
            Lock(0);
          });
  const std::string look1 = Numbered("spr_col_", num, "_1");
  const std::string look2 = Numbered("spr_col_", num, "_2");
  // Whatever moment of the change of looks the click met, it settles on the second.
  a.Start(look2, plat::Channel::Alpha, {{0, 0, {}}, {kLookSettle, 0, {1.0}}});
  // Fades out over the same 0.2 s in which the second look fades in, so one replaces the other
  // without a gap.
  a.Start(look1, plat::Channel::Alpha, {{0, 0, {}}, {kLookSettle, 0, {0.0}}});
  // Rests at normal size for the 0.2 s of the change of looks, then swells to 1.2 twice, at 0.4 s
  // and 0.8 s.
  a.Start(look2, plat::Channel::Scale,
          {{0, 0, {1.0, 1.0}},
           {0.2, 0, {1.0, 1.0}},
           {0.4, 0, {1.2, 1.2}},
           {0.6, 0, {1.0, 1.0}},
           {0.8, 0, {1.2, 1.2}},
           {1.0, 0, {1.0, 1.0}}});
  plat_.particles().Create(Numbered("fx_col_", num), kCollectableFx, object, 0, 0, kFxZ);
}

// Needs the chapter's objects to be in the scene already. With no `collectable` list in the
// profile nothing has been taken, and every object stays.
void common_impl::RemoveCollectable(const std::vector<std::string>& places) {
  const Value& taken = rec::Raw(plat_.profile_global(), rec::collectable);
  if (!taken.is_array()) return;
  for (const auto& [num, object] : NumberedObjects(plat_.scene(), places, "obj_col_"))
    for (const Value& entry : taken)
      if (EntryNum(entry) == num) {
        // One matching entry is enough; leaving the inner loop here keeps a duplicate entry from
        // deleting the same object again.
        plat_.scene().Delete(object);
        break;
      }
}

// --- the `cmn` aliases ------------------------------------------------------------------

bool CmnHub::IsCollectableAvailible(int num) const { return core && core->IsCollectableAvailible(num); }
// Without a core the take is dropped silently; the query above answers false in that case.
void CmnHub::GetCollectable(int num) {
  if (core) core->GetCollectable(num);
}
void CmnHub::RemoveCollectable(const std::vector<std::string>& places) {
  if (core) core->RemoveCollectable(places);
}

}  // namespace game
