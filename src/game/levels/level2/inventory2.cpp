/*
 * Runs the steps of eight compound inventory items that the player assembles, opens or cleans in
 * their own views. The constructor binds the drops, clicks, takes and closings by name; Init then
 * loads the step rows and attaches the parts that depend on other steps. A drop or click is tested
 * against the steps already done and played through the item's StorySteps, whose done flags are
 * the state the methods share. Products leave by a take in the view, or by Close, which hands out
 * what was earned and left behind.
 */
#include "game/levels/level2/inventory2.h"

#include <array>
#include <utility>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "platform/anim.h"
#include "platform/mobile.h"
#include "platform/platform.h"

namespace game {

namespace {

using Part = StorySteps::Part;

// A track's or clip's end finds the module again by name: a chapter load
// may have replaced it meanwhile.
template <class F>
Part Again(plat::Platform& p, F f) {
  return ctx::Again<inventory2>(p, std::move(f));
}

constexpr std::string_view kSounds = "assets/levels/level2/inv_complex/";

std::string Sound(std::string_view rest) {
  std::string s(kSounds);
  s += rest;
  return s;
}

// A product and the compound item it comes from. An item with two products
// leaves the bar, and the view closes, with whichever is taken second.
struct TakeDef {
  std::string_view x;
  std::string_view step;
  std::string_view partner{};  // the item's other product
  bool last = true;            // a take that can finish the item
};

// Take looks rows up by step, so each step stands here once, while an item with two products has
// two rows that name each other as partner. RegisterOps binds each row's step, and Init hangs the
// removal from the bar on it.
constexpr std::array<TakeDef, 12> kTakes = {{
    {"bridgebase", "get_selfmadebridgre"},
    {"rustyblade", "get_blade"},
    {"brokenspider", "get_spider"},
    {"cosmeticsbag", "get_powder", "get_crabamulet"},
    {"cosmeticsbag", "get_crabamulet", "get_powder"},
    {"crumpledpackage", "get_nuts"},
    {"notebook", "get_magicpage3", "get_pendandwithsucker"},
    {"notebook", "get_pendandwithsucker", "get_magicpage3"},
    {"giftegg", "get_magicpage2", "get_heartamulet"},
    {"giftegg", "get_heartamulet", "get_magicpage2"},
    // The loose spider leg lies beside the sheets: the pile stays.
    {"pileofsheets", "get_spiderleg1", {}, false},
    {"pileofsheets", "get_hookwithrope"},
}};

const TakeDef* FindTake(std::string_view step) {
  for (const TakeDef& t : kTakes)
    if (t.step == step) return &t;
  return nullptr;
}

// The same eight names as the constructor gives views_. RegisterOps binds a close function for
// each, so a new item has to go into both lists.
constexpr std::array<std::string_view, 8> kItems = {"bridgebase", "rustyblade",      "brokenspider", "cosmeticsbag",
                                                    "crumpledpackage", "notebook", "giftegg",      "pileofsheets"};

// The spider's legs: where each lies loose and where it is fitted.
struct Leg {
  plat::Point loose, fitted;
};
constexpr std::array<Leg, 3> kLegs = {{{{-166, 43}, {-101, 9}}, {{-11, -142}, {5, -81}}, {{164, 83}, {76, 71}}}};
// Leg 1 moves by 65 and -34, about 73 units, which at 0.002 s a unit takes about 0.15 s.
constexpr double kLegSecondsPerUnit = 0.002;

std::string Numbered(std::string_view base, int num) {
  std::string s(base);
  s += std::to_string(num);
  return s;
}

using ctx::Core;
using ctx::Ui;

}  // namespace

inventory2::inventory2(plat::Platform& p)
    : Module(p),
      views_(p, {"bridgebase", "rustyblade", "brokenspider", "cosmeticsbag", "crumpledpackage", "notebook", "giftegg",
                 "pileofsheets"}) {
  RegisterOps();
}

// The wrappers test for the hubs before the call, and that is why the methods behind them use
// HubsOf(plat_) without a test of their own. A new method that does so has to be bound through op
// or numbered as well.
void inventory2::RegisterOps() {
  // Bound by scene data and the holder: nothing runs without the shell's hubs.
  auto op = [this](std::string name, std::function<void()> f) {
    Bind(std::move(name), [this, f = std::move(f)] {
      if (HubsOf(plat_)) f();
    });
  };
  auto numbered = [this](std::string name, void (inventory2::*f)(int)) {
    Bind(std::move(name), [this, f](int num) {
      if (HubsOf(plat_)) (this->*f)(num);
    });
  };
  op("Init", [this] { Init(); });
  op("use_bridgeplanks", [this] { use_bridgeplanks(); });
  op("use_nails", [this] { use_nails(); });
  op("use_acid", [this] { use_acid(); });
  op("use_cloth", [this] { use_cloth(); });
  op("use_spiderleg", [this] { use_spiderleg(); });
  op("use_mermaidmedallion", [this] { use_mermaidmedallion(); });
  op("use_graplinghook", [this] { use_graplinghook(); });
  // The items with no use in this chapter still answer a drop, as a wrong use.
  op("refuse_drop", [this] { HubsOf(plat_)->cmn.WrongApply(); });
  for (const TakeDef& t : kTakes) op(std::string(t.step), [this, step = t.step] { Take(step); });
  numbered("clk_installlegs", &inventory2::clk_installlegs);
  numbered("clk_eategg", &inventory2::clk_eategg);
  numbered("clk_makelongrope", &inventory2::clk_makelongrope);
  op("clk_pournuts", [this] { clk_pournuts(); });
  op("clk_sheetsundone", [this] { clk_sheetsundone(); });
  // The plain steps play their rows.
  for (std::string_view step : {"clk_unzip", "clk_unfold", "clk_openegg", "clk_openegg2", "touch_planks", "touch_nails",
                                "touch_spider", "touch_sheets", "touch_notebook"})
    op(std::string(step), [this, step] {
      if (StorySteps* st = views_.StepsOf(step)) st->Live(step);
    });
  for (std::string_view x : kItems) op(CompoundViews::View(x) + "_close", [this, x] { Close(x); });
  Bind("ViewItemState", &inventory2::ViewItemState);
}

// ---- Init ---------------------------------------------------------------------------

void inventory2::Init() {
  if (port* hub = port::Of(plat_)) hub->InventoryPopupInit(kHub);
  // A finished item leaves the bar before its product comes in.
  for (const TakeDef& t : kTakes) {
    // Taking the loose leg does not finish the sheets, so its row gets no removal.
    if (!t.last) continue;
    Steps(t.x).On(
        t.step,
        [this, &t] {
          // With the powder taken first, get_crabamulet is not done and the cosmetics bag stays;
          // the take of the amulet then finds get_powder done and removes the bag.
          if (!t.partner.empty() && !Steps(t.x).Done(t.partner)) return;
          if (interface* ui = Ui(plat_)) ui->InventoryItemRemove(CompoundViews::Item(t.x));
        },
        false);
  }
  views_.LoadRows(kPath);
  RegisterParts();
}

// The parts of the steps that depend on other steps.
void inventory2::RegisterParts() {
  // Hangs one function on the step and on one named part of it, such as use_acid and use_acid_inv.
  // The function may therefore run more than once for a step and must give the same result each
  // time.
  auto both = [](StorySteps& st, std::string_view step, std::string_view part, Part fn, bool view) {
    st.On(step, fn, view);
    st.On(std::string(step) + std::string(part), fn, view);
  };
  // Star markers: off once the part is in and nothing else for the item is in hand.
  StorySteps& bridge = Steps("bridgebase");
  // use_nails requires the planks, so when the planks go in, nails already got are still unused
  // and the star stays on for them.
  both(bridge, "use_bridgeplanks", "_inv", [this] {
    if (!Steps("bridgebase").Done("get_nails")) Alpha("inv_bridgebase_star_light", 0);
  }, false);
  StorySteps& blade = Steps("rustyblade");
  // The two rows mirror each other: the step, how the other means is got, how it is used, and the
  // sprite this one leaves on the blade.
  for (const auto& [step, other_get, other_use, own] :
       {std::array<std::string_view, 4>{"use_acid", "get_cloth", "use_cloth", "spr_complex_rustyblade_acid"},
        std::array<std::string_view, 4>{"use_cloth", "get_acid", "use_acid", "spr_complex_rustyblade_cloth"}}) {
    both(blade, step, "_inv", [this, other_get] {
      if (!Steps("rustyblade").Done(other_get)) Alpha("inv_rustyblade_star_light", 0);
    }, false);
    // The second of the two leaves the clean blade.
    both(blade, step, "_end", [this, other_use, own] {
      // Acid first: use_cloth is not done, so the acid sprite is shown. Cloth second: use_acid is
      // done, so BladeReady clears both away.
      if (Steps("rustyblade").Done(other_use))
        BladeReady();
      else
        Alpha(own, 1);
    }, true);
  }
  // The spider takes input once its third leg is fitted.
  StorySteps& spider = Steps("brokenspider");
  // Each leg tests all three, since they can be fitted in any order: after 3 and 1, the test
  // passes at the end of 2.
  for (int n = 1; n <= 3; ++n)
    both(spider, Numbered("clk_installlegs", n), "_end", [this] {
      StorySteps& st = Steps("brokenspider");
      if (st.Done("clk_installlegs1") && st.Done("clk_installlegs2") && st.Done("clk_installlegs3"))
        st.Input("obj_complex_brokenspider_spider");
    }, true);
}

void inventory2::Alpha(std::string_view object, double a) {
  if (plat_.scene().Exists(object)) plat_.scene().Set(object, plat::Prop::Alpha, a);
}

// ---- the parts ----------------------------------------------------------------------

void inventory2::Drop(std::string_view x, std::string_view step, bool condition, bool (inventory2::*refusal)()) {
  // The item's own place is tried first, then the refusal, then the general wrong use. A refusal
  // returns true when it has already answered the drop, so the player gets one answer. With the
  // condition unmet the place is not tested at all, and the drop goes on to the refusal.
  StorySteps& st = Steps(x);
  const StorySteps::Row* row = st.FindRow(step);
  if (row && condition && views_.DropsOn(row->item, row->place)) {
    st.PlayStep(step);
    return;
  }
  if (refusal && (this->*refusal)()) return;
  HubsOf(plat_)->cmn.WrongApply();
}

// The shore's place for the finished bridge looks as if it would take the planks.
bool inventory2::PlanksOnShore() {
  constexpr std::string_view kPlace = "obj_shore_use_selfmadebridgre";
  // False means the drop was not on this place, and Drop still has to answer it.
  if (!HubsOf(plat_)->cmn.ApplyObj("inv_bridgeplanks", kPlace)) return false;
  views_.Refuse(kPlace, "shore_bridgeplanks_wrong");
  return true;
}

// So does the file's place in the signpost for the acid.
bool inventory2::AcidOnSignpost() {
  constexpr std::string_view kPlace = "obj_poinrter_use_file";
  if (!HubsOf(plat_)->cmn.ApplyObj("inv_acid", kPlace)) return false;
  views_.Refuse(kPlace, "poinrter_use_acid_wrong");
  return true;
}

void inventory2::use_bridgeplanks() {
  Drop("bridgebase", "use_bridgeplanks", HubsOf(plat_)->cmn.CheckMultiObject("bridgeplanks", 3),
       &inventory2::PlanksOnShore);
}

void inventory2::use_nails() { Drop("bridgebase", "use_nails", Steps("bridgebase").Done("use_bridgeplanks")); }

void inventory2::use_spiderleg() {
  Drop("brokenspider", "use_spiderleg", HubsOf(plat_)->cmn.CheckMultiObject("spiderleg", 3));
}

void inventory2::use_mermaidmedallion() { Drop("notebook", "use_mermaidmedallion", true); }

void inventory2::use_graplinghook() {
  // The hook is accepted after the fourth and last knot.
  Drop("pileofsheets", "use_graplinghook", Steps("pileofsheets").Done("clk_makelongrope4"));
}

void inventory2::use_acid() {
  // Drop is not used here because what follows depends on what is already on the blade, which
  // BladeUse decides. AcidOnSignpost takes the part of the refusal.
  StorySteps& st = Steps("rustyblade");
  const StorySteps::Row* row = st.FindRow("use_acid");
  if (row && views_.DropsOn(row->item, row->place)) {
    BladeUse("use_acid");
    return;
  }
  if (!AcidOnSignpost()) HubsOf(plat_)->cmn.WrongApply();
}

void inventory2::use_cloth() {
  StorySteps& st = Steps("rustyblade");
  const StorySteps::Row* row = st.FindRow("use_cloth");
  if (row && views_.DropsOn(row->item, row->place)) {
    BladeUse("use_cloth");
    return;
  }
  HubsOf(plat_)->cmn.WrongApply();
}

// Acid and cloth in either order: the first is only put down, the second
// starts the cleaning.
void inventory2::BladeUse(std::string_view step) {
  // Reads the other step's flag, so whichever comes second runs the cleaning. Acid as the second
  // goes straight to Cleaning, with no acid sprite on the blade to fade. Cloth as the second is
  // first faded in over 0.3 s, and Cleaning then fades out the acid that was put down before.
  StorySteps& st = Steps("rustyblade");
  const bool acid = step == "use_acid";
  if (!st.Done(acid ? "use_cloth" : "use_acid")) {
    st.PlayStep(step);
    return;
  }
  if (acid) {
    st.RunUse(step, "", [this](Part done) { Cleaning(false, std::move(done)); });
    return;
  }
  const StorySteps::Row* row = st.FindRow(step);
  st.RunUse(step, row ? row->sound.value_or("") : "", [this](Part done) {
    Steps("rustyblade").Fade("spr_complex_rustyblade_cloth", 0, 1, 0.3,
                             Again(plat_, [done](inventory2& m) { m.Cleaning(true, done); }));
  });
}

void inventory2::Cleaning(bool acid_fades, Part done) {
  // Two clips run one after the other. done is handed to the second, so the step is not reported
  // as finished before the blade has been cleaned.
  StorySteps& st = Steps("rustyblade");
  st.Sound(Sound("inv_rustyblade/audio/aud_use_antirust"));
  Alpha("spr_complex_rustyblade_cloth", 0);
  if (acid_fades) st.Fade("spr_complex_rustyblade_acid", 1, 0, 0.3);
  st.PlayAnim("anm_complex_rustyblade_use_acid", Again(plat_, [done](inventory2& m) {
                m.Alpha("anm_complex_rustyblade_use_acid", 0);
                m.Alpha("spr_complex_rustyblade_blade_rusty", 0);
                m.Steps("rustyblade").PlayAnim("anm_complex_rustyblade_clean", done);
              }));
}

void inventory2::BladeReady() {
  // Deletes what either order can leave behind, so it need not know which of acid and cloth came
  // second.
  StorySteps& st = Steps("rustyblade");
  st.Show("spr_complex_rustyblade_blade", true);
  for (std::string_view o : {"anm_complex_rustyblade_use_acid", "anm_complex_rustyblade_clean", "spr_complex_rustyblade_acid",
                             "spr_complex_rustyblade_cloth", "spr_complex_rustyblade_blade_rusty"})
    st.Delete(o);
}

// ---- clicks -------------------------------------------------------------------------

// The legs take no lock: while one moves another may be pressed.
void inventory2::clk_installlegs(int num) {
  if (num < 1 || num > static_cast<int>(kLegs.size())) return;
  StorySteps& st = Steps("brokenspider");
  const std::string step = Numbered("clk_installlegs", num);
  if (st.Done(step)) return;
  st.Call(step + "_beg");
  const Leg& leg = kLegs[static_cast<std::size_t>(num - 1)];
  const double seconds = kLegSecondsPerUnit * CmnHub::math.FindSegmentLength(leg.loose, leg.fitted);
  Part arrived = Again(plat_, [step](inventory2& m) {
    StorySteps& s = m.Steps("brokenspider");
    // Done is set before the call of the end part, whose test of all three legs would otherwise
    // miss this one.
    s.SetDone(step);
    s.Call(step + "_end");
    s.Lock(false);
    s.Sound(Sound("inv_brokenspider/audio/aud_use_plastic1"));
  });
  const std::string sprite = Numbered("spr_complex_brokenspider_leg_", num);
  // With no sprite, or no animation started, the arrival is run at once, so the leg still counts
  // as fitted and the spider can be finished.
  if (!plat_.scene().Exists(sprite) ||
      plat_.anim().Start(sprite, plat::Channel::Pos,
                         {{0, 0, {leg.loose.x, leg.loose.y}}, {seconds, 0, {leg.fitted.x, leg.fitted.y}}},
                         arrived) == 0)
    arrived();
}

void inventory2::clk_eategg(int num) {
  if (num < 1 || num > 3) return;
  const std::string step = Numbered("clk_eategg", num);
  Steps("giftegg").Live(step);
}

void inventory2::clk_makelongrope(int num) {
  if (num < 1 || num > 4) return;
  StorySteps& st = Steps("pileofsheets");
  const std::string step = Numbered("clk_makelongrope", num);
  const StorySteps::Row* row = st.FindRow(step);
  if (!row || st.Done(step)) return;
  // The leg is granted at the first knot if it has not been taken; at later knots get_spiderleg1
  // is done and the grant is passed over.
  st.RunClick(step, row->sound.value_or(""), [this, seq = row->sequence](Part done) {
    StorySteps& s = Steps("pileofsheets");
    // The loose leg comes along when the sheets are knotted.
    if (!s.Done("get_spiderleg1")) {
      views_.Grant("pileofsheets", "get_spiderleg1");
      s.Sound(StorySteps::kGetSound);
    }
    s.PlaySequence(seq, std::move(done));
  });
}

// The nuts pour out first; the press place goes with the end of the pouring.
void inventory2::clk_pournuts() {
  StorySteps& st = Steps("crumpledpackage");
  const StorySteps::Row* row = st.FindRow("clk_pournuts");
  if (!row || st.Done("clk_pournuts")) return;
  // The lock holds from the click until the fade has ended, because the done flag that turns away
  // a second click is not set before then.
  st.Lock(true);
  st.Sound(row->sound.value_or(""));
  st.PlayAnim("anm_complex_crumpledpackage_nuts", Again(plat_, [](inventory2& m) {
                StorySteps& s = m.Steps("crumpledpackage");
                s.Call("clk_pournuts_beg");
                // The six peanut sprites are hidden as the clip ends; the clip's own object then
                // fades for 0.3 s before the step counts as done.
                for (int k = 1; k <= 6; ++k) m.Alpha(Numbered("spr_complex_crumpledpackage_peanut_", k), 0);
                s.Fade("anm_complex_crumpledpackage_nuts", 1, 0, 0.3, Again(m.plat_, [](inventory2& again) {
                         StorySteps& p = again.Steps("crumpledpackage");
                         p.SetDone("clk_pournuts");
                         p.Call("clk_pournuts_end");
                         p.Lock(false);
                       }));
              }));
}

void inventory2::clk_sheetsundone() {
  StorySteps& st = Steps("pileofsheets");
  const StorySteps::Row* row = st.FindRow("clk_sheetsundone");
  // Spread once: the leg's take spreads them only while they lie piled.
  if (!row || st.Done("clk_sheetsundone")) return;
  st.Lock(true);
  // Reached from a click on the sheets or from Take. After a take the leg is already done and no
  // second one is granted; after a click it is granted here.
  if (!st.Done("get_spiderleg1")) {
    views_.Grant("pileofsheets", "get_spiderleg1");
    st.Sound(StorySteps::kGetSound);
  }
  st.PlaySequence(row->sequence, Again(plat_, [](inventory2& m) {
                    StorySteps& s = m.Steps("pileofsheets");
                    s.SetDone("clk_sheetsundone");
                    s.Call("clk_sheetsundone");
                    s.Lock(false);
                  }));
}

// ---- products -----------------------------------------------------------------------

void inventory2::Take(std::string_view step) {
  const TakeDef* t = FindTake(step);
  if (!t) return;
  StorySteps& st = Steps(t->x);
  if (st.Done(step)) return;
  const bool bridge = step == "get_selfmadebridgre";
  // The finished bridge is made visible before its step plays, here as in Close.
  if (bridge) Alpha("spr_complex_bridgebase_selfmadebridgre", 1);
  st.PlayStep(step);
  if (bridge) plat_.mobile().OfferRating();
  // Taking the leg leaves the view open and spreads the sheets instead.
  if (!t->last) {
    clk_sheetsundone();
    return;
  }
  if (!t->partner.empty() && !st.Done(t->partner)) return;
  if (common_impl* core = Core(plat_)) core->HideComplexItem();
}

// ---- close functions ----------------------------------------------------------------

void inventory2::Close(std::string_view x) {
  // Hands out finished products the player did not take. Each grant is tested against its done
  // flag, so closing the view again gives nothing twice.
  StorySteps& st = Steps(x);
  auto grant = [this, x](std::string_view step) { views_.Grant(x, step); };
  auto single = [&](bool finished, std::string_view step) {
    if (!finished || st.Done(step)) return;
    grant(step);
    st.Sound(StorySteps::kGetSound);
  };
  // Two products: one sound for what is handed out.
  auto pair = [&](bool opened, std::string_view a, std::string_view b, bool b_free = true) {
    if (!opened) return;
    // Both flags are read before the first grant, so that grant cannot change what is decided for
    // the second.
    const bool give_a = !st.Done(a), give_b = b_free && !st.Done(b);
    if (give_a || give_b) st.Sound(StorySteps::kGetSound);
    if (give_a) grant(a);
    if (give_b) grant(b);
  };
  if (x == "bridgebase") {
    // Written out and not passed to single, because the bridge's sprite has to be visible before
    // the grant.
    if (st.Done("use_gnomeshammerbridge") && !st.Done("get_selfmadebridgre")) {
      Alpha("spr_complex_bridgebase_selfmadebridgre", 1);
      grant("get_selfmadebridgre");
      st.Sound(StorySteps::kGetSound);
    }
  } else if (x == "rustyblade") {
    single(st.Done("use_acid") && st.Done("use_cloth"), "get_blade");
  } else if (x == "brokenspider") {
    single(st.Done("clk_installlegs1") && st.Done("clk_installlegs2") && st.Done("clk_installlegs3"), "get_spider");
  } else if (x == "cosmeticsbag") {
    pair(st.Done("clk_unzip"), "get_powder", "get_crabamulet");
  } else if (x == "crumpledpackage") {
    single(st.Done("clk_pournuts"), "get_nuts");
  } else if (x == "notebook") {
    pair(st.Done("use_mermaidmedallion"), "get_magicpage3", "get_pendandwithsucker");
  } else if (x == "giftegg") {
    // The heart amulet waits in its capsule until that is opened.
    pair(st.Done("clk_eategg3"), "get_magicpage2", "get_heartamulet", st.Done("clk_openegg2"));
  } else if (x == "pileofsheets") {
    // By the time the hook is on, the knots have already granted the leg, so the call after this
    // one matters when the view is closed earlier.
    single(st.Done("use_graplinghook"), "get_hookwithrope");
    // The loose leg goes along at the first closing, even with nothing done.
    single(true, "get_spiderleg1");
  }
}

// ---- the view in words --------------------------------------------------------------

std::vector<std::string> inventory2::ViewItemState(std::string_view item) const {
  // Answers for the spider alone, and not before use_spiderleg is done. With legs 1 and 3 fitted
  // the line reads "spider legs fitted: 1, 3".
  std::vector<std::string> out;
  if (item != "inv_complex_brokenspider" || !plat_.scene().Exists(item)) return out;
  StorySteps& st = views_.Steps("brokenspider");
  if (!st.Done("use_spiderleg")) return out;
  std::string fitted;
  for (int n = 1; n <= 3; ++n)
    if (st.Done(Numbered("clk_installlegs", n))) fitted += (fitted.empty() ? "" : ", ") + std::to_string(n);
  out.push_back("spider legs fitted: " + (fitted.empty() ? std::string("none") : fitted));
  return out;
}

}  // namespace game
