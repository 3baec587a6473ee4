/*
 * Runs three inventory views: a keyholder that opens with a three-piece shell and gives two sets
 * of keys, and a figurine and a ship that each take three parts and become one product. Tables
 * describe the keys, parts and products, and the constructor, the subscribers, the closes and the
 * state text all loop over them. A handler checks the drop or the recorded steps and plays or
 * takes a step; the subscribers from Init then update the light, the product and the bar. Progress
 * is read from the recorded steps, so parts may go in and keys may come out in any order.
 */
#include "game/levels/level4/inventory4_keyholder.h"

#include <array>
#include <utility>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/screen_point.h"
#include "game/levels/level4/inventory4.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "platform/platform.h"
#include "platform/scene.h"

namespace game {

namespace {

using Fn = StorySteps::Part;

// ---- the keyholder ----
constexpr std::string_view kKeyholder = "keyholder";
constexpr std::string_view kShells = "use_shellpart";
constexpr std::string_view kShellItem = "inv_shellpart";
constexpr std::string_view kShellPlace = "obj_complex_keyholder_use_shellpart";
constexpr std::string_view kShellMulti = "shellpart";
constexpr int kShellPieces = 3;
constexpr std::string_view kKeyholderAnim = "anm_complex_keyholder_keyholder";
constexpr std::string_view kPickSound = "assets/levels/level4/rm_ingingerbreadhouse/audio/aud_xx_pick";

struct Keys {
  std::string_view step, sprite, words;
};
constexpr std::array<Keys, 2> kKeys = {{
    {"get_homekeys", "spr_complex_keyholder_homekeys", "the home keys"},
    {"get_nursekeys", "spr_complex_keyholder_nursekeys", "the nurse's keys"},
}};
// Anything other than the first step gives the first set, so pass only one of the two steps in the
// table.
const Keys& OtherKeys(std::string_view step) { return step == kKeys[0].step ? kKeys[1] : kKeys[0]; }

// ---- the figurine and the ship ----
constexpr std::string_view kFigurine = "brokenfigurine";
constexpr std::string_view kShip = "ship";

using PartDef = KeyholderViews::Part;
// A new row is bound, subscribed and described without further code, but the light rule in Init
// counts on three parts for each item.
constexpr std::array<PartDef, 6> kParts = {{
    {kFigurine, "use_lvl4wings", "inv_lvl4wings", "get_lvl4wings", "obj_complex_brokenfigurine_use_lvl4wings",
     "obj_complex_brokenfigurine_wing", "the wings"},
    {kFigurine, "use_horns", "inv_horns", "get_horns", "obj_complex_brokenfigurine_use_horns",
     "obj_complex_brokenfigurine_horns", "the horns"},
    {kFigurine, "use_clawedpaw", "inv_clawedpaw", "get_clawedpaw", "obj_complex_brokenfigurine_use_clawedpaw",
     "obj_complex_brokenfigurine_paw", "the clawed paw"},
    {kShip, "use_sails", "inv_sails", "get_sails", "obj_complex_ship_use_sails", "obj_complex_ship_sails",
     "the sails"},
    {kShip, "use_fishingline", "inv_fishingline", "get_fishingline", "obj_complex_ship_use_fishingline",
     "spr_complex_ship_fishingline", "the fishing line"},
    {kShip, "use_figurehead", "inv_figurehead", "get_figurehead", "obj_complex_ship_use_figurehead",
     "spr_complex_ship_figurehead", "the figurehead"},
}};

// An item made whole by its three parts, and its product.
struct WholeDef {
  // An empty spark means the product has no such object, as with the figurine.
  std::string_view x, take, area, spark, name, product;
};
constexpr std::array<WholeDef, 2> kWholes = {{
    {kFigurine, "get_devilfigurine", "obj_complex_brokenfigurine_devilfigurine", "", "broken figurine",
     "the devil figurine"},
    {kShip, "get_shipmodel", "spr_complex_ship_shipmodel", "gfx_complex_ship_shipmodel", "ship", "the ship model"},
}};
// Null for an item outside the table, the keyholder included; Close and State use that to tell
// which items are theirs.
const WholeDef* WholeOf(std::string_view x) {
  for (const WholeDef& w : kWholes)
    if (w.x == x) return &w;
  return nullptr;
}

bool IsDone(plat::Platform& p, std::string_view step) {
  // Without the hub every step counts as not done.
  const CmnHub* cmn = CmnOf(p);
  return cmn && cmn->IsEventDone(step);
}

// Every part of item `x` is in.
bool AllIn(plat::Platform& p, std::string_view x) {
  // An item with no rows in the table would come out as complete, so callers pass only the
  // figurine or the ship.
  for (const PartDef& part : kParts)
    if (part.x == x && !IsDone(p, part.step)) return false;
  return true;
}

// One subscriber under the step and under its part, for the live run and the load alike.
void OnBoth(StorySteps& st, std::string_view step, std::string_view part, const Fn& fn, bool view) {
  st.On(step, fn, view);
  st.On(std::string(step) + std::string(part), fn, view);
}

}  // namespace

// The handlers keep references and views into the constant tables, which last as long as the
// program, so capturing them from a loop is sound.
KeyholderViews::KeyholderViews(inventory4& m, plat::Platform& p, CompoundViews& views)
    : Inventory4Group(m, p, views) {
  Op("use_shellpart", [this] { use_shellpart(); });
  Op("touch_keyholder", [this] { touch_keyholder(); });
  for (const Keys& k : kKeys) Op(std::string(k.step), [this, step = k.step] { TakeKeys(step); });
  for (const PartDef& part : kParts) Op(std::string(part.step), [this, &part] { UsePart(part); });
  for (const WholeDef& w : kWholes) Op(std::string(w.take), [this, x = w.x] { TakeWhole(x); });
}

// ---- subscribers ------------------------------------------------------------------

void KeyholderViews::Init() {
  // The keyholder leaves the bar with the second set of keys, whichever it is.
  for (const Keys& k : kKeys) {
    Steps(kKeyholder).On(
        k.step,
        [pp = &plat_, other = OtherKeys(k.step).step] {
          // The first set taken finds the other still there and leaves the keyholder in the bar;
          // the second set removes it.
          if (!IsDone(*pp, other)) return;
          if (interface* ui = ctx::Ui(*pp)) ui->InventoryItemRemove(CompoundViews::Item(kKeyholder));
        },
        false);
  }
  for (const WholeDef& w : kWholes) {
    Steps(w.x).On(
        w.take,
        [pp = &plat_, x = w.x] {
          if (interface* ui = ctx::Ui(*pp)) ui->InventoryItemRemove(CompoundViews::Item(x));
        },
        false);
  }
  for (const PartDef& part : kParts) {
    StorySteps& st = Steps(part.x);
    // The star goes out once no other part of the item is held, unless the
    // item is whole now and its product waits in the view.
    OnBoth(st, part.step, "_inv", [pp = &plat_, &part] {
      // Looks only at the other two parts of the same item. If the horns are taken but not in,
      // putting in the wings keeps the star lit.
      bool held = false;
      int in = 0;
      for (const PartDef& other : kParts) {
        if (other.x != part.x || other.step == part.step) continue;
        const bool used = IsDone(*pp, other.step);
        if (used) ++in;
        if (IsDone(*pp, other.get) && !used) held = true;
      }
      const std::string star = CompoundViews::Item(part.x) + "_star_light";
      // Two others in means this part was the third and the product is waiting, so the star stays.
      // With only the horns in and the paw not yet found, nothing is held and the count is 1, so
      // the star goes out.
      if (!held && in < 2 && pp->scene().Exists(star)) pp->scene().Set(star, plat::Prop::Alpha, 0);
    }, false);
    // The product takes a click once the third part is in, whatever the order.
    OnBoth(st, part.step, "_end", [pp = &plat_, &part] {
      // The check includes this part's own step, so that step must already be recorded when the
      // subscriber runs.
      if (!AllIn(*pp, part.x)) return;
      // Not checked for null: each item named in kParts also has a row in kWholes.
      const WholeDef* w = WholeOf(part.x);
      plat::Scene& s = pp->scene();
      if (s.Exists(w->area)) s.SetInput(w->area, true);
      if (!w->spark.empty() && s.Exists(w->spark)) s.SetActive(w->spark, true);
    }, true);
  }
}

// ---- the keyholder --------------------------------------------------------------

void KeyholderViews::use_shellpart() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  // The drop has to land on the hollow and all three pieces have to be found; two pieces get the
  // wrong-use answer.
  if (!views_.DropsOn(kShellItem, kShellPlace) || !cmn.CheckMultiObject(kShellMulti, kShellPieces)) {
    cmn.WrongApply();
    return;
  }
  Steps(kKeyholder).PlayStep(kShells);
}

void KeyholderViews::touch_keyholder() {
  StorySteps& st = Steps(kKeyholder);
  // Once the shell is in, touching the keyholder has no effect.
  if (st.Done(kShells)) return;
  st.Touch(kShellPlace, kPickSound, kKeyholderAnim);
}

void KeyholderViews::TakeKeys(std::string_view step) {
  StorySteps& st = Steps(kKeyholder);
  // No keys come out before the shell is in, and a set already taken is ignored.
  if (!st.Done(kShells) || st.Done(step)) return;
  // Only the nurse's keys have their position and offsets set to zero, and this has to happen
  // before Take starts on the step.
  if (step == kKeys[1].step) {
    const std::string_view sprite = kKeys[1].sprite;
    plat::Scene& s = plat_.scene();
    if (s.Exists(sprite)) {
      s.SetPos(sprite, 0, 0);
      s.Set(sprite, plat::Prop::OffsetX, 0);
      s.Set(sprite, plat::Prop::OffsetY, 0);
    }
  }
  st.Take(step);
  // The view stays open until the other set is taken too.
  if (st.Done(OtherKeys(step).step))
    if (common_impl* core = ctx::Core(plat_)) core->HideComplexItem();
}

// ---- the figurine and the ship ----------------------------------------------------

void KeyholderViews::UsePart(const Part& part) {
  // Any of the three parts may come first; only the drop itself is checked.
  if (!views_.DropsOn(part.item, part.place)) {
    HubsOf(plat_)->cmn.WrongApply();
    return;
  }
  Steps(part.x).PlayStep(part.step);
}

void KeyholderViews::TakeWhole(std::string_view x) {
  // A click on an unfinished item is ignored without a wrong-use answer.
  if (!AllIn(plat_, x)) return;
  TakeProduct(x, WholeOf(x)->take);
}

// ---- closes and words -------------------------------------------------------------

bool KeyholderViews::Close(std::string_view x) {
  if (x == kKeyholder) {
    StorySteps& st = Steps(x);
    // Nothing is handed out while the keyholder is shut or after both sets are gone. Past this
    // line at least one set is left, so the pick-up sound below belongs to a real grant.
    if (!st.Done(kShells) || (st.Done(kKeys[0].step) && st.Done(kKeys[1].step))) return true;
    for (const Keys& k : kKeys)
      if (!st.Done(k.step)) Grant(x, k.step);
    st.Sound(StorySteps::kGetSound);
    return true;
  }
  // False is kept for items of other groups; an unfinished figurine or ship still returns true
  // below.
  const WholeDef* w = WholeOf(x);
  if (!w) return false;
  StorySteps& st = Steps(x);
  // Checking the take step keeps a product that was already clicked from being granted again.
  if (AllIn(plat_, x) && !st.Done(w->take)) {
    Grant(x, w->take);
    st.Sound(StorySteps::kGetSound);
  }
  return true;
}

bool KeyholderViews::State(std::string_view x, std::vector<std::string>& out) const {
  if (x == kKeyholder) {
    if (!IsDone(plat_, kShells)) {
      int found = 0;
      // Counts get_shellpart1 to get_shellpart3, so with two of them done the text says 2 found.
      for (int k = 1; k <= kShellPieces; ++k) found += IsDone(plat_, "get_shellpart" + std::to_string(k)) ? 1 : 0;
      const std::string hollow = "keyholder: shut; the hollow in its lid" + AtScreenPoint(plat_, kShellPlace);
      out.push_back(found == kShellPieces ? hollow + " takes the shell, its three pieces are found"
                                          : hollow + " takes the shell once its three pieces are found (" +
                                                std::to_string(found) + " found)");
      return true;
    }
    std::string left;
    for (const Keys& k : kKeys)
      if (!IsDone(plat_, k.step)) left += (left.empty() ? "" : "; ") + std::string(k.words) + AtScreenPoint(plat_, k.sprite);
    out.push_back(left.empty() ? std::string("keyholder: open and empty") : "keyholder: open; to take: " + left);
    return true;
  }
  const WholeDef* w = WholeOf(x);
  if (!w) return false;
  std::string in, missing;
  for (const PartDef& part : kParts) {
    if (part.x != x) continue;
    // The reference picks the list to extend, and comparing its address below adds the place only
    // for a missing part. With the wings in, the first list holds the wings and the second the
    // horns and the clawed paw, each with where it goes.
    std::string& list = IsDone(plat_, part.step) ? in : missing;
    list += (list.empty() ? "" : ", ") + std::string(part.words);
    if (&list == &missing) list += " (goes in" + AtScreenPoint(plat_, part.place) + ")";
  }
  out.push_back(std::string(w->name) + ": in: " + (in.empty() ? std::string("nothing yet") : in) +
                (missing.empty() ? std::string() : "; still to go in: " + missing));
  // No missing part means the item is whole, so the product is offered until its take step is
  // done.
  if (missing.empty() && !IsDone(plat_, w->take))
    out.push_back(std::string(w->product) + " is whole and can be taken" + AtScreenPoint(plat_, w->area));
  return true;
}

}  // namespace game
