/*
 * Runs the compound inventory items of the bonus chapter: it binds the operations that scene data
 * calls, handles the bag, the torch and the key bunch itself, and passes other items on to the
 * view groups. Init hangs handlers on story steps; a drop or click then plays its sequence, marks
 * the step done and calls those handlers, which also rebuild the look after a load. A sequence
 * takes the item's lock at its start and has to give it back in its last callback. The key bunch
 * also has a board, stored before its animations start, so the record is ahead of the screen while
 * they run.
 */
#include "game/levels/level4/inventory4.h"

#include <array>
#include <utility>

#include "game/base/math.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/levels/common/screen_point.h"
#include "game/levels/level4/inventory4_clock.h"
#include "game/levels/level4/inventory4_keyholder.h"
#include "game/levels/level4/inventory4_newspaper.h"
#include "game/levels/level4/inventory4_patch.h"
#include "game/levels/level4/inventory4_picture.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/op_args.h"
#include "platform/platform.h"
#include "platform/scene.h"
#include "platform/trace.h"

namespace game {

namespace {

using Part = StorySteps::Part;

// Wraps a continuation that receives the module as its argument, so callbacks that run after an
// animation need not capture `this`.
template <class F>
Part Again(plat::Platform& p, F f) {
  return ctx::Again<inventory4>(p, std::move(f));
}

// Every name here gets a view in `views_` and a bound close operation. The views point at string
// literals, so lambdas may keep them by value for as long as they like.
constexpr std::array<std::string_view, 13> kItems = {
    "travelersbag", "dirtytorch",    "keybunch",    "pictureinframe",   "bigsyringe",     "tornoffpatch", "thickwire",
    "keyholder",    "brokenfigurine", "ship",       "brokenalarmclock", "burntnewspaper", "brokendogcase"};

// ---- the travelers' bag ----
constexpr std::string_view kBag = "travelersbag";
constexpr std::string_view kBagStep = "use_sharpstonetravelersbag";
constexpr std::string_view kSet = "get_sculptorsset";
constexpr std::string_view kBagTouch = "anm_complex_travelersbag_bag_touch";
constexpr std::string_view kBagCut = "anm_complex_travelersbag_use_stone";
constexpr std::string_view kBagTouchSound = "assets/levels/level1/inv_complex/inv_purse/audio/aud_xx_clk_cloth";

// ---- the dirty torch ----
constexpr std::string_view kTorch = "dirtytorch";
constexpr std::string_view kOpen = "clk_dirtytorchopen";
constexpr std::string_view kSharpIn = "use_sharpstonedirtytorch";
constexpr std::string_view kFlintIn = "use_firestone";
constexpr std::string_view kLit = "get_lvl4torch";
constexpr std::string_view kTorchLight = "inv_dirtytorch_star_light";
constexpr std::string_view kOpenAnim = "anm_complex_dirtytorch_open";
constexpr std::string_view kLighting = "anm_complex_dirtytorch_use_firestone";
constexpr std::string_view kTools = "obj_complex_dirtytorch_tools";
constexpr std::string_view kTorchSpark = "gfx_complex_dirtytorch_lvl4torch";
constexpr std::string_view kFire = "fx_complex_dirtytorch_fire";
constexpr std::string_view kOpenSound = "assets/levels/level4/inv_complex/inv_dirtytorch/audio/aud_opn_lamp";
constexpr std::string_view kFlintSound = "assets/levels/level4/inv_complex/inv_dirtytorch/audio/aud_use_flint";
constexpr std::string_view kStoneSound = "assets/levels/level3/ho_onbasrelief/audio/aud_xx_use_stone3";
// The frame at which the lighting animation stands in the finished look, set directly so that a
// rebuilt view need not play it.
constexpr double kLitFrame = 400;

// Everything that differs between the two stones, so that one drop test and one sequence serve
// both: `step` is marked when the stone is in, `get` is the event of having found it, `words` is
// for the spoken state.
struct Stone {
  std::string_view step, item, place, sprite, get, words;
};
constexpr Stone kSharp{kSharpIn,
                       "inv_sharpstone",
                       "obj_complex_dirtytorch_use_sharpstonedirtytorch",
                       "spr_complex_dirtytorch_sharpstone",
                       "get_sharpstone",
                       "the sharp stone"};
constexpr Stone kFlint{kFlintIn,
                       "inv_firestone",
                       "obj_complex_dirtytorch_use_firestone",
                       "spr_complex_dirtytorch_firestone",
                       "get_firestone",
                       "the flint stone"};
// Returns a reference to a namespace constant, so handlers may capture the result by reference and
// outlive the function that made them.
const Stone& StoneOf(bool sharp) { return sharp ? kSharp : kFlint; }

// ---- the key bunch ----
constexpr std::string_view kKeys = "keybunch";
constexpr std::string_view kKeysView = "inv_complex_keybunch";
constexpr std::string_view kCage = "get_cagekey";
constexpr std::string_view kRing = "obj_complex_keybunch_keys";
constexpr std::string_view kLifted = "obj_complex_keybunch_key_select";
constexpr std::string_view kCageSpark = "gfx_complex_keybunch_cagekey";
constexpr std::string_view kWrongSound = "assets/levels/common/audio/aud_wrong_apply";
constexpr std::string_view kPairSound = "assets/levels/common/audio/aud_clk_ho_sfx2";
constexpr std::string_view kFocusSound = "assets/levels/level1/mg_memories/audio/aud_cloud_menter";
constexpr double kLiftScale = 1.1;
constexpr double kFocusTime = 0.3;

// Keys are numbered from 1 to keybunch::kKeys. Shadows go one further, since key i lies between
// shadows i and i + 1; the users of these names check that the object exists.
std::string Key(int i) { return "spr_complex_keybunch_key_" + std::to_string(i); }
std::string Highlight(int i) { return "spr_complex_keybunch_key_select_" + std::to_string(i); }
std::string Wrong(int i) { return "spr_complex_keybunch_key_wrong_" + std::to_string(i); }
std::string Shadow(int j) { return "spr_complex_keybunch_key_shadow_" + std::to_string(j); }

// One subscriber under the step and under its part, for the live run and the load alike.
void OnBoth(StorySteps& st, std::string_view step, std::string_view part, const Part& fn, bool view) {
  // The last argument is true for handlers that draw inside a view and false for those that touch
  // the bar.
  st.On(step, fn, view);
  st.On(std::string(step) + std::string(part), fn, view);
}

// Turns {seconds, alpha} pairs into animation keys, in the order given.
std::vector<plat::Key> AlphaKeys(const std::vector<std::pair<double, double>>& keys) {
  std::vector<plat::Key> out;
  for (const auto& [t, a] : keys) out.push_back({t, 0, {a}});
  return out;
}

}  // namespace

// The groups are handed `views_`, which is declared before `groups_`: it is built first and
// destroyed last, and that member order has to stay.
inventory4::inventory4(plat::Platform& p)
    : Module(p),
      views_(p, kItems),
      record_(p, kKeybunchWin, keybunch::Read, keybunch::Write, keybunch::Board{}, kName, "key bunch",
              StateRecord::Skip::none) {
  RegisterOps();
  groups_.push_back(std::make_unique<PictureViews>(*this, p, views_));
  groups_.push_back(std::make_unique<PatchView>(*this, p, views_));
  groups_.push_back(std::make_unique<KeyholderViews>(*this, p, views_));
  groups_.push_back(std::make_unique<ClockViews>(*this, p, views_));
  groups_.push_back(std::make_unique<NewspaperView>(*this, p, views_));
}

inventory4::~inventory4() = default;

void inventory4::RegisterOps() {
  // Bound by scene data and the holder: nothing runs without the shell's hubs.
  auto op = [this](std::string name, std::function<void()> f) {
    // The hubs are looked up at each call, not when the operation is bound, so binding in the
    // constructor works before the shell has them. Methods reached this way may count on the hubs
    // being there.
    Bind(std::move(name), [this, f = std::move(f)] {
      if (HubsOf(plat_)) f();
    });
  };
  auto op_int = [this](std::string name, void (inventory4::*f)(int)) {
    Bind(std::move(name), [this, f](int a) {
      if (HubsOf(plat_)) (this->*f)(a);
    });
  };
  auto op_int2 = [this](std::string name, void (inventory4::*f)(int, int)) {
    Bind(std::move(name), [this, f](int a, int b) {
      if (HubsOf(plat_)) (this->*f)(a, b);
    });
  };
  op("Init", [this] { Init(); });
  op("use_sharpstone", [this] { use_sharpstone(); });
  op("use_firestone", [this] { use_firestone(); });
  op("touch_travelers_bag", [this] { touch_travelers_bag(); });
  op("get_sculptorsset", [this] { get_sculptorsset(); });
  op("get_lvl4torch", [this] { get_lvl4torch(); });
  op("get_cagekey", [this] { get_cagekey(); });
  op("OpenKeybunch", [this] { OpenKeybunch(); });
  op_int("clk_dirtytorchopen", &inventory4::clk_dirtytorchopen);
  op_int("CageKeyCursor", &inventory4::CageKeyCursor);
  op_int2("Choosekey", &inventory4::Choosekey);
  op_int2("FocusKey", &inventory4::FocusKey);
  // One close operation per compound item, named after its view, for example
  // "inv_complex_keybunch_close" for "keybunch".
  for (std::string_view x : kItems) op(CompoundViews::View(x) + "_close", [this, x] { Close(x); });
  // Bound without the hub check: it returns words and reads the scene, the steps and the board.
  Bind("ViewItemState", &inventory4::ViewItemState);
}

// ---- Init ---------------------------------------------------------------------------

void inventory4::Init() {
  if (port* hub = port::Of(plat_)) {
    if (hub->isPortable() == 1) {
      hub->InventoryPopupInit(kHub);
      hub->VideoResizeInRoom(kName);
    }
  }
  // A finished item leaves the bar before its product comes in.
  for (auto [x, step] : {std::pair{kBag, kSet}, std::pair{kTorch, kLit}, std::pair{kKeys, kCage}}) {
    // The handler looks the interface up when it runs, so Init may register it before an interface
    // exists; without one the removal is skipped.
    Steps(x).On(
        step,
        [pp = &plat_, x] {
          if (interface* ui = ctx::Ui(*pp)) ui->InventoryItemRemove(CompoundViews::Item(x));
        },
        false);
  }
  // The removals above are registered ahead of the rows, the three items' own handlers and the
  // groups; moving them down would change the order in which a step's subscribers are added.
  views_.LoadRows(kPath);
  RegisterBag();
  RegisterTorch();
  Init_Keybunch();
  for (const auto& g : groups_) g->Init();
}

// Sets the alpha of an object if the scene has it and does nothing otherwise, so callers may name
// parts that a finished step has deleted.
void inventory4::Alpha(std::string_view object, double a) {
  if (plat_.scene().Exists(object)) plat_.scene().Set(object, plat::Prop::Alpha, a);
}

// ---- the travelers' bag ---------------------------------------------------------------

void inventory4::RegisterBag() {
  // The sharp stone stays in the bar until it is in the torch as well.
  OnBoth(Steps(kBag), kBagStep, "_inv", [pp = &plat_] {
    // The stone has two uses in either order, and the handler of the second use removes it. Cut
    // the bag first: kSharpIn is not done, so the stone stays here, and the torch's "_inv" handler
    // later finds kBagStep done and removes it. The other way round, this handler does it.
    CmnHub* cmn = CmnOf(*pp);
    interface* ui = ctx::Ui(*pp);
    if (cmn && ui && cmn->IsEventDone(kSharpIn)) ui->InventoryItemRemove(kSharp.item);
  }, false);
}

void inventory4::touch_travelers_bag() {
  // Once the bag is cut its cloth no longer reacts to a touch.
  if (Steps(kBag).Done(kBagStep)) return;
  Steps(kBag).Touch("obj_complex_travelersbag_use_sharpstonetravelersbag", kBagTouchSound, kBagTouch);
}

void inventory4::get_sculptorsset() { TakeProduct(kBag, kSet); }

// ---- the sharp stone and the flint ----------------------------------------------------

// The bag's cut is tried first; a stone the bag does not take goes to the torch.
void inventory4::use_sharpstone() {
  StorySteps& bag = Steps(kBag);
  if (!bag.Done(kBagStep) && views_.DropsOn(kSharp.item, "obj_complex_travelersbag_use_sharpstonetravelersbag")) {
    // A missing row, or a row without a sound, gives an empty name instead of a null access.
    const StorySteps::Row* row = bag.FindRow(kBagStep);
    bag.RunUse(kBagStep, row ? row->sound.value_or("") : "", [this](Part done) {
      // The animation object has to be visible before it plays. `done` travels on into PlayAnim,
      // so the use ends with the cut and not with the drop.
      Alpha(kBagCut, 1);
      Steps(kBag).PlayAnim(kBagCut, std::move(done));
    });
    return;
  }
  StoneDrop(true);
}

void inventory4::use_firestone() { StoneDrop(false); }

void inventory4::StoneDrop(bool sharp) {
  const Stone& me = StoneOf(sharp);
  const Stone& other = StoneOf(!sharp);
  StorySteps& st = Steps(kTorch);
  // A stone that is already in, or one dropped elsewhere, counts as a wrong use. The hubs are
  // dereferenced without a test, which relies on the check made by the bound operation.
  if (st.Done(me.step) || !views_.DropsOn(me.item, me.place)) {
    HubsOf(plat_)->cmn.WrongApply();
    return;
  }
  // The bar reacts at the moment of the drop, while the step itself is marked done only when the
  // sequence ends. Handlers of "_inv" therefore cannot expect this stone's own step to be done in
  // live play.
  st.Call(std::string(me.step) + "_inv");
  // The second stone lights the torch, and opens it first when it is still closed.
  if (st.Done(other.step) && !st.Done(kOpen)) {
    // The number tells the opening which stone waits for it. With the flint already in and the
    // torch closed, the sharp stone passes 3; the opening then ends in StoneSequence(3 != 2),
    // which is the sharp stone's.
    clk_dirtytorchopen(sharp ? 3 : 2);
    return;
  }
  StoneSequence(sharp);
}

void inventory4::StoneSequence(bool sharp) {
  const Stone& me = StoneOf(sharp);
  const Stone& other = StoneOf(!sharp);
  StorySteps& st = Steps(kTorch);
  const std::string step(me.step);
  // Shared by both stones: what plays depends on whether the other stone is already in, not on
  // which stone this is.
  st.Call(step + "_beg");
  st.Lock(true);
  // The common ending of both branches. The step is marked before "_end" is called, so handlers
  // find the flags as they will be after a load. The name is captured as a string of its own
  // because this runs after the function has returned.
  Part finish = Again(plat_, [step](inventory4& m) {
    StorySteps& torch = m.Steps(kTorch);
    torch.Lock(false);
    torch.SetDone(step);
    torch.Call(step + "_end");
  });
  // The first stone just fades into its place in 0.3 s and leaves the torch unlit, whether it is
  // open or closed.
  if (!st.Done(other.step)) {
    st.Sound(kStoneSound);
    st.Fade(me.sprite, 0, 1, 0.3, std::move(finish));
    return;
  }
  // The lighting: the tools go, the flint strikes, the fire comes up near the animation's end.
  st.Fade(kTools, 1, 0, 0.3, Again(plat_, [finish](inventory4& m) {
            StorySteps& torch = m.Steps(kTorch);
            torch.Sound(kFlintSound);
            // Spark and fire are held at alpha 0 for 1.8 s and reach 1 at 2.0 s. The key at 1.8 is
            // what holds them back; without it they would brighten from the start.
            for (std::string_view o : {kTorchSpark, kFire})
              if (m.plat_.scene().Exists(o))
                m.plat_.anim().Start(o, plat::Channel::Alpha, AlphaKeys({{0, 0}, {1.8, 0}, {2.0, 1}}));
            m.Alpha(kLighting, 1);
            // `finish` hangs on the animation, so the lock lasts through the tools' fade and the
            // whole lighting.
            torch.PlayAnim(kLighting, finish);
          }));
}

// ---- the dirty torch ---------------------------------------------------------------

void inventory4::RegisterTorch() {
  StorySteps& st = Steps(kTorch);
  for (bool sharp : {true, false}) {
    // `me` and `other` refer to namespace constants, not to loop variables, so the captures below
    // stay valid after the loop.
    const Stone& me = StoneOf(sharp);
    const Stone& other = StoneOf(!sharp);
    // The torch's light goes out once a stone is in while the other stone is
    // not found yet; the sharp stone counts for the torch only after the bag.
    OnBoth(st, me.step, "_inv", [pp = &plat_, sharp, &other] {
      CmnHub* cmn = CmnOf(*pp);
      interface* ui = ctx::Ui(*pp);
      if (!cmn || !ui) return;
      // The sharp stone leaves the bar only if the bag is cut too. Before that the handler returns
      // early, which also leaves the torch's light as it is. The flint has no second use here and
      // goes straight to the light.
      if (sharp) {
        if (!cmn->IsEventDone(kBagStep)) return;
        ui->InventoryItemRemove(kSharp.item);
      }
      if (!cmn->IsEventDone(other.get) && pp->scene().Exists(kTorchLight))
        pp->scene().Set(kTorchLight, plat::Prop::Alpha, 0);
    }, false);
    // The same look whichever stone went in last, live and rebuilt.
    OnBoth(st, me.step, "_end", Again(plat_, [sharp, &me, &other](inventory4& m) {
             StorySteps& torch = m.Steps(kTorch);
             // In live play the first stone finds the other step open and shows its own sprite;
             // the second finds it done and sets the lit look. After a load with both flags set,
             // each handler takes the lit branch, so their order does not matter and the branch
             // must bear running twice.
             if (torch.Done(other.step)) {
               torch.Delete(kTools);
               m.Alpha(kLighting, 1);
               if (m.plat_.scene().Exists(kLighting)) m.plat_.scene().Set(kLighting, plat::Prop::Frame, kLitFrame);
               torch.Input("obj_complex_dirtytorch_lvl4torch");
               m.Alpha(kTorchSpark, 1);
               m.Alpha(kFire, 1);
               return;
             }
             m.Alpha(me.sprite, 1);
             // With the sharp stone in first, the place for the flint is the next thing to react.
             if (sharp) torch.Input(kFlint.place);
           }), true);
  }
}

void inventory4::clk_dirtytorchopen(int num) {
  StorySteps& st = Steps(kTorch);
  // A second call is dropped whole, including the stone sequence it would lead to, so StoneDrop
  // calls this only while the torch is closed.
  if (st.Done(kOpen)) return;
  st.Lock(true);
  st.Call(std::string(kOpen) + "_beg");
  st.Sound(kOpenSound);
  st.PlayAnim(kOpenAnim, Again(plat_, [num](inventory4& m) {
                StorySteps& torch = m.Steps(kTorch);
                // The opening is marked before a stone's sequence starts, so the torch already
                // counts as open while that stone goes in.
                torch.SetDone(kOpen);
                torch.Call(std::string(kOpen) + "_end");
                // A stone's drop keeps the lock on into its own sequence.
                if (num == 1)
                  torch.Lock(false);
                else
                  m.StoneSequence(num != 2);
              }));
}

void inventory4::get_lvl4torch() { TakeProduct(kTorch, kLit); }

// ---- takes and closes ---------------------------------------------------------------

void inventory4::TakeProduct(std::string_view x, std::string_view step) {
  // The take comes before the view is hidden. Hiding leads to Close, which hands out finished
  // products that were left behind; with the step already marked it finds nothing to grant, and
  // the product comes once.
  StorySteps& st = Steps(x);
  if (st.Done(step)) return;
  st.Take(step);
  if (common_impl* core = ctx::Core(plat_)) core->HideComplexItem();
}

void inventory4::Close(std::string_view x) {
  StorySteps& st = Steps(x);
  // Hands out a product that is ready but not yet taken. Closing an unfinished view, or one whose
  // product is gone, does nothing, so Close may run at every closing.
  auto grant = [&](bool ready, std::string_view step) {
    if (!ready || st.Done(step)) return;
    views_.Grant(x, step);
    st.Sound(StorySteps::kGetSound);
  };
  if (x == kBag)
    grant(st.Done(kBagStep), kSet);
  else if (x == kTorch)
    grant(st.Done(kSharpIn) && st.Done(kFlintIn), kLit);
  else if (x == kKeys)
    grant(st.Done(kKeybunchWin), kCage);
  else
    for (const auto& g : groups_)
      if (g->Close(x)) return;
}

// ---- the key bunch ------------------------------------------------------------------

void inventory4::Init_Keybunch() {
  StorySteps& st = Steps(kKeys);
  // The hint starts with keys 1 and 3; CheckWin overwrites both names with a pair that is still on
  // the board.
  st.Hint(kKeybunchWin, {.type = "use",
                         .use_place = Key(3),
                         .inv_obj = Key(1),
                         .room = std::string(CompoundViews::kRoom),
                         .zz = std::string(kKeysView),
                         .zz_gate = CompoundViews::Item(kKeys)});
  st.On(kKeybunchWin, Again(plat_, [](inventory4& m) { m.WinLook(); }), true);
}

void inventory4::ReadBoard(bool opening) {
  // Without a held record the board in memory stays as it is. The record is loaded anew only at an
  // opening; a click just fetches its current value.
  if (!record_.Held()) return;
  if (opening) record_.Load();
  board_ = record_.Get();
}

void inventory4::WriteBoard() { record_.Store(board_); }

void inventory4::OpenKeybunch() {
  common_impl* core = ctx::Core(plat_);
  interface* ui = ctx::Ui(plat_);
  if (!core || !ui) return;
  // A press while a view is shown only closes it.
  if (ui->GetCurrentComplexInv().empty()) {
    ReadBoard(true);
    DrawKeys();
    // The last match is stored at once, but the win flag follows only after the pair has faded. A
    // game left in between comes back with no pairs and no flag, and this check completes the win.
    // With pairs left it refreshes the hint.
    if (!Steps(kKeys).Done(kKeybunchWin)) CheckWin();
  }
  core->ShowComplexItem(kKeys);
}

void inventory4::DrawKeys() {
  plat::Scene& s = plat_.scene();
  // This only takes away from a full ring: nothing here makes a key visible again. If key 4 is
  // off, its sprite and input go, and so do shadows 4 and 5 on its two sides.
  for (int i = 1; i <= keybunch::kKeys; ++i) {
    if (keybunch::OnRing(board_, i)) continue;
    Alpha(Key(i), 0);
    if (s.Exists(Key(i))) s.SetInput(Key(i), false);
    Alpha(Shadow(i), 0);
    Alpha(Shadow(i + 1), 0);
  }
  // A selection kept in the record is shown as its animation would have left it: lifted, at 1.1
  // scale, glowing and without shadows.
  if (const int i = board_.selected; i != 0) {
    Lift(i, true);
    if (s.Exists(Key(i))) s.SetScale(Key(i), kLiftScale, kLiftScale);
    Alpha(Highlight(i), 1);
    Alpha(Shadow(i), 0);
    Alpha(Shadow(i + 1), 0);
  }
}

void inventory4::Lift(int ind, bool up) {
  // Moves the key between the ring's object and the one for lifted keys.
  if (plat_.scene().Exists(Key(ind))) plat_.scene().Attach(Key(ind), up ? kLifted : kRing, true);
}

void inventory4::ShadowFade(int key, const std::vector<std::pair<double, double>>& keys) {
  // Shadow j lies between keys j-1 and j: it shows only while both hang on the ring.
  const std::array<std::pair<int, int>, 2> mine = {{{key, key - 1}, {key + 1, key + 1}}};
  for (auto [shadow, neighbour] : mine) {
    // For key 4 the pairs are shadow 4 with key 3 and shadow 5 with key 5. If key 5 is gone,
    // shadow 5 is already dark and is left alone; animating it would make it flash up, or return
    // beside an empty place.
    if (!keybunch::OnRing(board_, neighbour) || !plat_.scene().Exists(Shadow(shadow))) continue;
    plat_.anim().Start(Shadow(shadow), plat::Channel::Alpha, AlphaKeys(keys));
  }
}

void inventory4::Choosekey(int ind, int num) {
  StorySteps& st = Steps(kKeys);
  if (st.Done(kKeybunchWin)) return;
  ReadBoard(false);
  // Choose gives the outcome, and each case below commits `o.after` and stores it before starting
  // its animations. ShadowFade and FocusKey read `board_`, so they have to come after that
  // assignment.
  const keybunch::Outcome o = keybunch::Choose(board_, ind, num);
  if (o.kind == keybunch::Click::ignored) return;
  // Ignored clicks return before this point. From here every outcome has to reach Lock(false):
  // select, cancel and mismatch in their scale callback, a match through FoundPair and CheckWin.
  st.Lock(true);
  plat::Animator& a = plat_.anim();
  plat::Scene& s = plat_.scene();
  const int last = o.last;
  auto scale = [&](int key, std::vector<std::pair<double, double>> keys, Part done) {
    std::vector<plat::Key> k;
    for (const auto& [t, v] : keys) k.push_back({t, 0, {v}});
    // A missing key, or an animation that does not start (0), runs `done` at once. Otherwise the
    // lock would never be released.
    if (!s.Exists(Key(key)) || a.Start(Key(key), plat::Channel::Scale, std::move(k), done) == 0) done();
  };
  switch (o.kind) {
    case keybunch::Click::select:
      board_ = o.after;
      WriteBoard();
      // The shadows vanish in the first 0.05 s, before the growing key visibly leaves the ring.
      ShadowFade(ind, {{0, 1}, {0.05, 0}});
      Lift(ind, true);
      scale(ind, {{0, 1}, {0.3, kLiftScale}}, Again(plat_, [](inventory4& m) { m.Steps(kKeys).Lock(false); }));
      return;
    case keybunch::Click::cancel:
      board_ = o.after;
      WriteBoard();
      // The reverse of the selection: shadows stay dark until 0.25 s and are back at 0.3 s, when
      // the key has its normal size. It is hung back on the ring only then.
      ShadowFade(ind, {{0, 0}, {0.25, 0}, {0.3, 1}});
      scale(ind, {{0, kLiftScale}, {0.3, 1}}, Again(plat_, [ind](inventory4& m) {
              m.Lift(ind, false);
              m.Steps(kKeys).Lock(false);
            }));
      return;
    case keybunch::Click::mismatch:
      st.Sound(kWrongSound);
      board_ = o.after;
      WriteBoard();
      ShadowFade(last, {{0, 0}, {0.55, 0}, {0.6, 1}});
      for (int k : {ind, last})
        if (s.Exists(Wrong(k)))
          a.Start(Wrong(k), plat::Channel::Alpha, AlphaKeys({{0, 0}, {0.15, 1}, {0.3, 0}, {0.45, 1}, {0.6, 0}}));
      // The first key keeps its size during the first red flash and shrinks during the second,
      // from 0.3 to 0.6 s. Its shadows return in the last 0.05 s.
      scale(last, {{0, kLiftScale}, {0.3, kLiftScale}, {0.6, 1}}, Again(plat_, [last](inventory4& m) {
              m.Lift(last, false);
              m.Steps(kKeys).Lock(false);
            }));
      // Puts out the first key's glow. FocusKey leaves a selected key alone, so this works only
      // because the board no longer has `last` as selected.
      FocusKey(last, 0);
      return;
    case keybunch::Click::match:
      st.Sound(kPairSound);
      board_ = o.after;
      WriteBoard();
      for (int k : {ind, last})
        if (s.Exists(Key(k))) s.SetInput(Key(k), false);
      ShadowFade(ind, {{0, 1}, {0.05, 0}});
      Lift(ind, true);
      // The second key first grows to the size the selected one already has; then both move
      // together.
      scale(ind, {{0, 1}, {0.3, kLiftScale}}, Again(plat_, [ind, last](inventory4& m) { m.FoundPair(ind, last); }));
      FocusKey(last, 0);
      return;
    case keybunch::Click::ignored:
      return;
  }
}

// The pair meets halfway and fades; the key selected first ends it.
void inventory4::FoundPair(int ind1, int ind2) {
  plat::Scene& s = plat_.scene();
  plat::Animator& a = plat_.anim();
  // Without both sprites there is nothing to animate, but CheckWin must still run, since it
  // releases the lock.
  if (!s.Exists(Key(ind1)) || !s.Exists(Key(ind2))) {
    CheckWin();
    return;
  }
  const plat::Point p1 = s.GetPos(Key(ind1)), p2 = s.GetPos(Key(ind2));
  const plat::Point mid = MathHelpers::FindSegmentPoint(p1, p2, 1);
  a.Start(Key(ind1), plat::Channel::Pos, {{0, 0, {p1.x, p1.y}}, {0.5, 0, {mid.x, mid.y}}});
  a.Start(Key(ind2), plat::Channel::Pos, {{0, 0, {p2.x, p2.y}}, {0.5, 0, {mid.x, mid.y}}});
  // The keys stay opaque until 0.4 s, meet at 0.5 s and are gone at 0.6 s, so the fade covers the
  // meeting.
  const std::vector<plat::Key> fade = AlphaKeys({{0, 1}, {0.4, 1}, {0.6, 0}});
  a.Start(Key(ind1), plat::Channel::Alpha, fade);
  // The callback hangs on one of the two fades, so the check runs once per pair; if that fade does
  // not start, it is called directly.
  if (a.Start(Key(ind2), plat::Channel::Alpha, fade, Again(plat_, [](inventory4& m) { m.CheckWin(); })) == 0)
    CheckWin();
}

void inventory4::CheckWin() {
  StorySteps& st = Steps(kKeys);
  st.Lock(false);
  // A remaining pair means the puzzle goes on, and the hint is pointed at it. No pair left is the
  // win; the cage key may still hang there, as it pairs with none.
  if (const auto pair = keybunch::HintPair(board_)) {
    if (Hubs* h = HubsOf(plat_)) {
      if (auto it = h->game.hint.find(std::string(kKeybunchWin)); it != h->game.hint.end()) {
        it->second.inv_obj = Key(pair->first);
        it->second.use_place = Key(pair->second);
      }
    }
    return;
  }
  // The flag has to be set before the call, because WinLook returns at once while it is missing.
  st.SetDone(kKeybunchWin);
  st.Call(kKeybunchWin);
}

// The cage key takes its release only once the pairs are gone.
void inventory4::WinLook() {
  StorySteps& st = Steps(kKeys);
  // Once the cage key is taken, its key has flown out of the view.
  if (!st.Done(kKeybunchWin) || st.Done(kCage)) return;
  const std::string key = Key(keybunch::kCageKey);
  if (!plat_.scene().Exists(key)) {
    plat_.scene().Seam("no scene object " + key);
    return;
  }
  plat::Input& in = plat_.input();
  // From here a release on the cage key takes it instead of choosing it. The operation names must
  // match those bound in RegisterOps, and the arrays hold the arguments: 1 for entering, 0 for
  // leaving.
  in.SetHandler(key, plat::Event::Release, plat::Handler{"inventory4", "get_cagekey", plat::Value::array()});
  in.SetHandler(key, plat::Event::Enter, plat::Handler{"inventory4", "CageKeyCursor", plat::Value::array({1})});
  in.SetHandler(key, plat::Event::Leave, plat::Handler{"inventory4", "CageKeyCursor", plat::Value::array({0})});
  // Input is switched on after the new handlers are in place.
  plat_.scene().SetInput(key, true);
  if (plat_.scene().Exists(kCageSpark)) plat_.scene().SetActive(kCageSpark, true);
}

void inventory4::CageKeyCursor(int inout) {
  if (CmnHub* cmn = CmnOf(plat_)) cmn->ShowCursor(inout == 1 ? "CURSOR_GET" : "CURSOR_DEFAULT");
}

void inventory4::get_cagekey() {
  if (!Steps(kKeys).Done(kKeybunchWin)) return;
  TakeProduct(kKeys, kCage);
}

void inventory4::FocusKey(int ind, int inout) {
  CmnHub* cmn = CmnOf(plat_);
  if (!cmn || ind < 1 || ind > keybunch::kKeys) return;
  cmn->ShowCursor(inout == 1 ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  // A selected key keeps its full glow whether the pointer enters or leaves; the cursor has
  // changed by then.
  if (board_.selected == ind) return;
  const std::string glow = Highlight(ind);
  if (!plat_.scene().Exists(glow)) return;
  const double from = plat_.scene().Get(glow, plat::Prop::Alpha);
  const double to = inout == 1 ? 1.0 : 0.0;
  // The time shrinks with the way left to go, so a fade turned round midway keeps its pace.
  // Entering at alpha 0.5 takes 0.15 s and is silent; entering at 0.25 takes 0.225 s, above the
  // 0.2 limit, and plays the sound. Quick passes in and out thus do not repeat it.
  const double t = inout == 1 ? (1 - from) * kFocusTime : from * kFocusTime;
  if (inout == 1 && t > 0.2) cmn->PlayAudio("snd", kFocusSound);
  // The glow is already where it should be, so no animation of zero length is started.
  if (t <= 0) {
    plat_.scene().Set(glow, plat::Prop::Alpha, to);
    return;
  }
  plat_.anim().Start(glow, plat::Channel::Alpha, {{0, 0, {from}}, {t, 3, {to}}});
}

// ---- the views in words --------------------------------------------------------------

std::vector<std::string> inventory4::ViewItemState(std::string_view item) const {
  std::vector<std::string> out;
  // A name that is not a compound view, or one the scene does not have, gives an empty list.
  if (!item.starts_with("inv_complex_") || !plat_.scene().Exists(item)) return out;
  const std::string_view x = item.substr(std::string_view("inv_complex_").size());
  // The groups are asked in turn until one answers for the item.
  if (x != kBag && x != kTorch && x != kKeys) {
    for (const auto& g : groups_)
      if (g->State(x, out)) break;
    return out;
  }
  StorySteps& st = views_.Steps(x);
  if (x == kBag) {
    out.push_back(st.Done(kBagStep) ? "travelers' bag: cut open" : "travelers' bag: closed, its cloth is tough");
    return out;
  }
  if (x == kTorch) {
    std::string in;
    // The stones are listed in this fixed order, whichever went in first.
    for (const Stone* s : {&kSharp, &kFlint})
      if (st.Done(s->step)) in += (in.empty() ? "" : ", ") + std::string(s->words);
    out.push_back(std::string("dirty torch: ") + (st.Done(kOpen) ? "open" : "closed") +
                  ", stones in: " + (in.empty() ? std::string("none") : in));
    if (st.Done(kSharpIn) && st.Done(kFlintIn)) out.push_back("the torch burns");
    return out;
  }
  if (x == kKeys) {
    if (st.Done(kKeybunchWin)) {
      out.push_back("key bunch: every pair is off the ring; the cage key" +
                    AtScreenPoint(plat_, Key(keybunch::kCageKey), " can be taken"));
      return out;
    }
    // The held record is preferred, so the words are right even if `board_` has not been read yet.
    const keybunch::Board b = record_.Held() ? record_.Get() : board_;
    std::string on;
    for (int i = 1; i <= keybunch::kKeys; ++i) {
      if (!keybunch::OnRing(b, i)) continue;
      // The two keys of a pair share the shape of their bow: the words say it.
      static constexpr std::array<std::string_view, 4> kBows = {"round", "square", "three-leaved", "heart-shaped"};
      // Pairs count from 1 and the names from 0: pair 3 is kBows[2], "three-leaved". A number
      // outside 1 to 4 gets no bow in the text.
      const int pair = keybunch::PairOf(i);
      const std::string bow = pair >= 1 && pair <= static_cast<int>(kBows.size())
                                  ? " with a " + std::string(kBows[static_cast<std::size_t>(pair - 1)]) + " bow"
                                  : std::string();
      on += (on.empty() ? "" : "; ") + ("key " + std::to_string(i)) + bow +
            (i == keybunch::kCageKey ? " (the cage key, it pairs with none)" : "") + AtScreenPoint(plat_, Key(i));
    }
    out.push_back("keys on the ring: " + on);
    out.push_back(b.selected == 0 ? std::string("no key selected")
                                  : "selected: key " + std::to_string(b.selected) + ", click its pair");
  }
  return out;
}

}  // namespace game
