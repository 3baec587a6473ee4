// The pumpkins: the finds and their shadows, the filling panel, the saved
// flags and counts, the cover's flight at the end, the shell part as the
// reward and the replay's rebuild.
#include "game/levels/level4/ho_pumpkins/ho_pumpkins.h"

#include <string>
#include <utility>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level4/ho_reward.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/strings.h"
#include "platform/trace.h"

namespace game {

namespace {

using plat::Value;
using ctx::Cmn;
using ctx::Core;
using ctx::Panels;

constexpr std::string_view kEnv = "assets/levels/common/audio/audio4/aud_lvl4nearhospital_env";
constexpr std::string_view kMulti = "shellpart";
constexpr int kPieces = 3;

// Callers subtract 1 before calling, so the argument must already be a zero-based index; a
// negative one would turn into a huge size.
std::size_t Ix(int i) { return static_cast<std::size_t>(i); }

// Kinds and copies count from 1 throughout the module while the arrays count from 0: Flag(state,
// 5, 2) reads state[4][1].
int Flag(const Value& state, int kind, int copy) {
  return plat::ToInt(plat::At(plat::At(state, Ix(kind - 1)), Ix(copy - 1)), 0);
}

}  // namespace

// ---- names and the saved state ----

bool ho_pumpkins::HasShadow(int kind, int copy) { return Valid(kind, copy) && kShadows[Ix(kind - 1)][Ix(copy - 1)]; }

// Just two copies qualify, copy 3 of kind 1 and copy 2 of kind 5; ItemFound moves them by kShift
// before it reports the find.
bool ho_pumpkins::Shifts(int kind, int copy) { return (kind == 1 && copy == 3) || (kind == 5 && copy == 2); }

// Does no range check, and neither do the names built on it below: the kind must be 1 to kKinds,
// so test Valid first when the number comes from outside.
std::string ho_pumpkins::Name(int kind) { return std::string(kNames[Ix(kind - 1)]); }
std::string ho_pumpkins::Item(int kind) { return "spr_pumpkins_" + Name(kind); }
std::string ho_pumpkins::Copy(int kind, int copy) { return Item(kind) + "_" + std::to_string(copy); }
std::string ho_pumpkins::Shadow(int kind, int copy) { return Copy(kind, copy) + "_sh"; }
// CheckState compares this name with the record's "found" entries, so changing its form would stop
// completed kinds in existing saves from being recognised.
std::string ho_pumpkins::Entry(int kind) { return "itm_pumpkins_" + Name(kind); }
std::string ho_pumpkins::Fill(int kind, int n) { return Entry(kind) + "_" + std::to_string(n); }

// One pair {found, total} for each kind. Together with FreshState it satisfies PartsMatch, since
// no flag is set and each count is 0.
Value ho_pumpkins::FreshParts() {
  Value v = Value::array();
  for (int k = 0; k < kKinds; ++k) v.push_back(Value::array({0, kCopies}));
  return v;
}

// The inner array must hold exactly kCopies flags, or StateFits refuses it.
Value ho_pumpkins::FreshState() {
  Value v = Value::array();
  for (int k = 0; k < kKinds; ++k) v.push_back(Value::array({0, 0, 0}));
  return v;
}

// Demands the exact shape, kKinds rows of kCopies whole numbers that are 0 or 1, so that code
// which passed this test can index the flags without further checks.
bool ho_pumpkins::StateFits(const Value& state) {
  if (!state.is_array() || state.size() != kKinds) return false;
  for (const Value& kind : state) {
    if (!kind.is_array() || kind.size() != kCopies) return false;
    for (const Value& f : kind) {
      const std::optional<int> flag = plat::WholeInt(f);
      if (!flag || (*flag != 0 && *flag != 1)) return false;
    }
  }
  return true;
}

// The counts repeat what the flags already say, and this tests that both agree: flags {1, 0, 1}
// need the pair {2, 3}. Flags of the wrong shape fail before any are added up.
bool ho_pumpkins::PartsMatch(const Value& parts, const Value& state) {
  if (!StateFits(state) || !parts.is_array() || parts.size() != kKinds) return false;
  for (int k = 1; k <= kKinds; ++k) {
    const Value& pair = parts[Ix(k - 1)];
    if (!pair.is_array() || pair.size() != 2) return false;
    const std::optional<int> found = plat::WholeInt(pair[0]);
    const std::optional<int> all = plat::WholeInt(pair[1]);
    int flags = 0;
    for (int c = 1; c <= kCopies; ++c) flags += Flag(state, k, c);
    if (!found || !all || *all != kCopies || *found != flags) return false;
  }
  return true;
}

// ---- the module ----

ho_pumpkins::ho_pumpkins(plat::Platform& p)
    : RoomModule(p),
      ho_(p, {.room = std::string(kRoom),
              .short_name = std::string(kShort),
              .exit_room = std::string(kExitRoom),
              .exit = std::string(kExit),
              .gate = std::string(kGate)}) {
  Bind("HoComplete", &ho_pumpkins::HoComplete);
  Bind("ItemFound", &ho_pumpkins::ItemFound);
  Bind("ViewState", &ho_pumpkins::ViewState);
  // The core reads the kinds' scene names by number.
  Bind("items", [] {
    Value v = Value::array();
    for (int k = 1; k <= kKinds; ++k) v.push_back(Item(k));
    return v;
  });
}

void ho_pumpkins::Init() {
  if (!HubsOf(plat_)) return;
  ho_.DefineRoom();
  // The look comes from the flags alone: DrawScene at every entry.
  ho_.RegisterWin(
      [pp = &plat_] {
        // The callback holds the platform pointer rather than this module, and looks up the hubs
        // when it runs.
        CmnHub* cmn = Cmn(*pp);
        if (interface* ui = ctx::Ui(*pp))
          ui->InventoryItemAdd(kReward, kRewardFrom, [pp] {
            if (CmnHub* c = Cmn(*pp)) c->GetMultyObject(kMulti, kPieces);
          });
        plat::Scene& s = pp->scene();
        if (cmn && cmn->IsEventDone("get_shellpart1") && cmn->IsEventDone("get_shellpart2") && s.Exists(kStar))
          s.Set(kStar, plat::Prop::Alpha, 1);
        // With both gate objects gone, a won scene leaves nothing to click for a way in; the
        // Exists test lets this run again without deleting twice.
        for (std::string_view o : {kGate, kGateSprite})
          if (s.Exists(o)) s.Delete(o);
      },
      false);
  const plat::Scene& s = plat_.scene();
  // Cleared first so that a repeated Init does not gather the same objects twice. The snapshots
  // must be taken before DrawScene and ItemFound delete anything, because the replay restores from
  // them.
  start_.Clear();
  for (int k = 1; k <= kKinds; ++k)
    for (int c = 1; c <= kCopies; ++c) start_.Take(s, Copy(k, c));
  for (int k = 1; k <= kKinds; ++k)
    for (int c = 1; c <= kCopies; ++c)
      if (HasShadow(k, c)) start_.Take(s, Shadow(k, c));
  for (int k = 1; k <= kKinds; ++k)
    for (int n = 1; n <= kCopies; ++n) start_.Take(s, Fill(k, n));
}

void ho_pumpkins::MakeFresh() const {
  Value& r = Rec();
  r["item_parts"] = FreshParts();
  r["state"] = FreshState();
}

void ho_pumpkins::Load() {
  // A replay starts from nothing found whatever the save holds, and so does a record without
  // counts. A record with counts but unusable flags goes on to CheckState.
  if (ho_.Secret() || !Rec().contains("item_parts")) {
    MakeFresh();
    return;
  }
  CheckState();
}

// Repairs the record in favour of the flags: flags {1, 0, 1} beside the pair {1, 3} give the new
// pair {2, 3}. A record that already agrees is left untouched.
void ho_pumpkins::CheckState() const {
  Value& r = Rec();
  if (PartsMatch(r["item_parts"], r["state"])) return;
  // The flags say which copies are gone; a kind the record counts as complete
  // (or a won scene) has all three gone.
  const Value old_parts = r["item_parts"];
  const Value old_state = r["state"];
  // Unreadable flags restart from zero, so only kinds known to be complete keep their finds;
  // single finds of the other kinds must be made again.
  Value state = StateFits(old_state) ? old_state : FreshState();
  const bool done = progress::IsDone(r);
  Value parts = Value::array();
  for (int k = 1; k <= kKinds; ++k) {
    bool complete = done;
    for (const Value& f : plat::Member(r, "found"))
      complete = complete || plat::Str(plat::Member(f, "item")) == Entry(k);
    int count = 0;
    for (int c = 1; c <= kCopies; ++c) {
      // Forced before counting, so a complete kind ends as {3, 3} and the new pair agrees with its
      // flags.
      if (complete) state[Ix(k - 1)][Ix(c - 1)] = 1;
      count += Flag(state, k, c);
    }
    parts.push_back(Value::array({count, kCopies}));
  }
  plat_.trace().Log("[pumpkins] counts " + plat::DumpSafe(old_parts) + " and flags " + plat::DumpSafe(old_state) +
                    " do not match: made again from the flags");
  r["state"] = std::move(state);
  r["item_parts"] = std::move(parts);
}

bool ho_pumpkins::Found(int kind, int copy) const { return Valid(kind, copy) && Flag(Rec()["state"], kind, copy) == 1; }

// Called on entry to a won scene, on leaving one and at completion; whichever comes first sets the
// event and the others do nothing. A replay never sets it.
void ho_pumpkins::MarkPiece() const {
  CmnHub* cmn = Cmn(plat_);
  if (cmn && !ho_.Secret() && !cmn->IsEventDone(kPiece)) cmn->SetEventDone(kPiece);
}

// ---- entering and leaving ----

void ho_pumpkins::PreOpen() {
  // The callback resets the flags along with restoring the objects; with old flags left, DrawScene
  // would delete the restored copies again.
  ho_.Enter({kEnv}, true, [this] {
    MakeFresh();
    CreateNewObjects();
  });
  if (!ho_.Secret()) CheckState();
  ho_.StartRecord();
  DrawScene();
  common_impl* core = Core(plat_);
  if (!core) return;
  // Each kind's entry carries the names of all its copies as hint targets, whether or not they are
  // found already.
  Value list = Value::array();
  for (int k = 1; k <= kKinds; ++k) {
    Value hint = Value::array();
    for (int c = 1; c <= kCopies; ++c) hint.push_back(Value::array({Copy(k, c)}));
    core->ItemPanelColorItemAdd(list, Name(k), kCopies, 0, std::move(hint));
  }
  if (!progress::IsDone(Rec())) {
    if (interface_impl* panels = Panels(plat_)) panels->ItemPanelShow(list);
    core->HoItemCountColor();
    return;
  }
  MarkPiece();
  core->DialogHo_Show();
}

void ho_pumpkins::Open() { ho_.PlayTheme(); }

void ho_pumpkins::PreClose() {
  ho_.Leave(HoScene::kItemPanel);
  if (progress::IsDone(Rec())) MarkPiece();
}

void ho_pumpkins::HoComplete() {
  ho_.Complete();
  if (ho_.Secret()) return;
  MarkPiece();
  plat::Scene& s = plat_.scene();
  if (!s.Exists(kCover)) {
    plat_.trace().Seam("ho_pumpkins: no scene object " + std::string(kCover));
    return;
  }
  plat::Animator& a = plat_.anim();
  // Both tracks share the key times 0, 0.4 and 0.8, so the cover stays level on the first leg and
  // turns to 0.33 only on the second. Change the times in both together.
  a.Start(kCover, plat::Channel::Pos, {{0, 0, {554, 448}}, {0.4, 0, {571, 392}}, {0.8, 0, {671, 611}}});
  a.Start(kCover, plat::Channel::Angle, {{0, 0, {0}}, {0.4, 0, {0}}, {0.8, 0, {0.33}}});
}

// ---- the look ----

void ho_pumpkins::DrawScene() {
  plat::Scene& s = plat_.scene();
  for (int k = 1; k <= kKinds; ++k)
    for (int c = 1; c <= kCopies; ++c) {
      // Drawing only deletes and never brings anything back, so it can run at each entry; undoing
      // a find takes CreateNewObjects.
      if (!Found(k, c)) continue;
      for (const std::string& o : {Copy(k, c), Shadow(k, c)})
        if (s.Exists(o)) s.Delete(o);
    }
}

// ---- the finds ----

void ho_pumpkins::ItemFound(int kind, int copy) {
  // Must come first, because the names and flags below are indexed without a range check.
  if (!Valid(kind, copy)) {
    plat_.trace().Seam("ho_pumpkins: ItemFound of no copy " + std::to_string(kind) + ", " + std::to_string(copy));
    return;
  }
  // A second click before the input went: one find.
  if (Found(kind, copy) || progress::IsDone(Rec())) return;
  // Tested before the flag is set, so that without the hub no copy is marked as found while its
  // find goes unreported.
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  Value& state = Rec()["state"];
  // Set before the find is reported, which makes a second call for this copy return above. The
  // counts in item_parts are not changed here, yet must agree with the flags by the next
  // CheckState.
  if (StateFits(state)) state[Ix(kind - 1)][Ix(copy - 1)] = 1;
  plat::Scene& s = plat_.scene();
  if (HasShadow(kind, copy) && s.Exists(Shadow(kind, copy))) s.Delete(Shadow(kind, copy));
  const std::string object = Copy(kind, copy);
  s.SetInput(object, false);
  // Done before HoItemFind, so the copy already stands at its shifted place when the find is
  // handled.
  if (Shifts(kind, copy)) s.Set(object, plat::Prop::X, s.Get(object, plat::Prop::X) + kShift);
  cmn->HoItemFind(kind, 1, false, copy);
}

// ---- the replay ----

void ho_pumpkins::CreateNewObjects() { start_.Restore(plat_.scene()); }

// ---- the view ----

std::vector<std::string> ho_pumpkins::ViewState() {
  std::vector<std::string> out;
  if (progress::IsDone(Rec())) {
    out.push_back(WithReward(plat_, "pumpkins: all 21 found", "pumpkins"));
    return out;
  }
  const Value& parts = Rec()["item_parts"];
  int found = 0, complete = 0;
  std::string kinds;
  for (int k = 1; k <= kKinds; ++k) {
    // Read from the saved counts, not the flags, so the view shows whether the two have drifted
    // apart.
    const int n = plat::ToInt(plat::At(plat::At(parts, Ix(k - 1)), 0), 0);
    found += n;
    complete += n == kCopies ? 1 : 0;
    if (!kinds.empty()) kinds += ", ";
    kinds += Name(k) + " " + std::to_string(n) + " of 3";
  }
  // With two kinds complete and one copy of a third found, this gives 7 of 21 found and 5 of 7
  // kinds left: a kind leaves the second number only when its last copy is found.
  out.push_back("pumpkins: " + std::to_string(found) + " of 21 found, " + std::to_string(kKinds - complete) +
                " of 7 kinds left");
  out.push_back("found by kind: " + kinds);
  return out;
}

}  // namespace game
