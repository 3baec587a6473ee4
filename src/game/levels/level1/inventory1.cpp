/*
 * Drives the compound item views from constant tables: Init walks the rows and registers for every
 * step a hint plus the handlers that leave the view in that step's finished state. At play time a
 * bound operation name leads to a handler, which checks the drop or click and starts the step
 * through the view's StorySteps, passing in the animation to play. What the methods share is the
 * done flag of each step, which decides which part counts as the last one, when a bar item leaves
 * and what Close still has to hand over. A row's strings double as object names, so a table entry
 * and the scene have to agree letter for letter.
 */
#include "game/levels/level1/inventory1.h"

#include <string>
#include <utility>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "platform/platform.h"

namespace game {

namespace {

using plat::Value;
using Part = StorySteps::Part;

// A fade's, timer's or clip's end finds the module again by name: a chapter
// load may have replaced it meanwhile.
template <class F>
Part Again(plat::Platform& p, F f) {
  // The function passed in receives the module as its argument and must work through that, not
  // through a captured this, which may be gone by the time the animation ends.
  return ctx::Again<inventory1>(p, inventory1::kName, std::move(f));
}

// Ends in a slash because Cat joins its pieces without a separator.
constexpr std::string_view kSoundDir = "assets/levels/level1/inv_complex/";
constexpr std::string_view kCompoundRoom = "int_complex_inv";
constexpr std::string_view kNotePage = "spr_complex_note_note";

// A product of a compound item: the step that takes it, the bar item, the
// object that flies into the bar, the shadows left behind, and for the
// pieces of a multi-piece item its name and count.
struct ProductDef {
  std::string_view x;
  // Has to begin with a prefix of exactly four characters, "get_": InitGet cuts four characters
  // off to build sprite and sparkle names.
  std::string_view step;
  std::string_view item;
  // Spelled out because it does not always follow from the step: get_laceandhook flies from an
  // "obj_" object, while the name InitGet derives for its hint starts with "spr_".
  std::string_view from;
  // Unused slots stay empty and are skipped when the shadows are deleted.
  std::array<std::string_view, 2> shadows{};
  std::string_view multi{};
  // Read only together with a non-empty multi, so 0 is fine for a single product.
  int pieces = 0;
  std::string_view lights{};  // a star light that the product lights
};

// In the order of their hint records.
constexpr std::array<ProductDef, 15> kProducts = {{
    {"brokenscoopnet", "get_scoopnet", "inv_scoopnet", "spr_complex_brokenscoopnet_scoopnet"},
    {"diary", "get_broomamulet", "inv_broomamulet", "spr_complex_diary_broomamulet",
     {"spr_complex_diary_broomamulet_sh", "spr_complex_diary_broomamulet_sh_2"}},
    {"diary", "get_magicpagepiece3", "inv_magicpagepiece", "spr_complex_diary_magicpagepiece3",
     {"spr_complex_diary_magicpagepiece3_sh"}, "magicpagepiece", 4},
    {"folder", "get_closetroom", "inv_closetroom", "spr_complex_folder_closetroom", {"spr_complex_folder_closetroom_sh"}},
    {"folder", "get_pencil", "inv_pencil", "spr_complex_folder_pencil", {"spr_complex_folder_pencil_sh"}},
    {"heartmedallion", "get_lovesymbol", "inv_lovesymbol", "spr_complex_heartmedallion_lovesymbol"},
    {"line", "get_laceandhook", "inv_laceandhook", "obj_complex_line_laceandhook", {}, {}, 0, "inv_stick_star_light"},
    {"note", "get_beanwrapping", "inv_beanwrapping", "spr_complex_note_beanwrapping",
     {"spr_complex_note_beanwrapping_shadow"}},
    {"note", "get_mosaicpart2", "inv_mosaicpart", "spr_complex_note_mosaicpart2", {"spr_complex_note_mosaicpart2_shadow"},
     "mosaicpart", 3},
    {"note", "get_silverring", "inv_silverring", "spr_complex_note_silverring", {"spr_complex_note_silverring_shadow"}},
    {"purse", "get_gem", "inv_gem", "spr_complex_purse_gem", {"spr_complex_purse_gem_sh"}, {}, 0,
     "inv_heartmedallion_star_light"},
    {"purse", "get_hintletter", "inv_hintletter", "spr_complex_purse_hintletter", {"spr_complex_purse_hintletter_sh"}},
    {"secretparcel", "get_gnomehat", "inv_gnomehat", "spr_complex_secretparcel_gnomehat",
     {"spr_complex_secretparcel_gnomehat_shadow"}},
    {"secretparcel", "get_goldenbone", "inv_goldenbone", "spr_complex_secretparcel_goldenbone",
     {"spr_complex_secretparcel_bone_shadow"}},
    {"stick", "get_fishingrod", "inv_fishingrod", "spr_complex_stick_fishingrod"},
}};

// A part that goes into a compound item: dropped on its target in the open view.
struct PartDef {
  std::string_view x;
  std::string_view step;
  std::string_view item;
  std::string_view target;
  std::string_view sound;  // under kSoundDir
};

// The first row is also what FindPart returns for a name it does not know. Both scoop net tools
// name the same target, which is why InitUse treats its deletion specially.
constexpr std::array<PartDef, 7> kParts = {{
    {"brokenscoopnet", "use_scissors", "inv_scissors", "obj_complex_brokenscoopnet_use_scissors",
     "inv_brokenscoopnet/audio/aud_single_clk"},
    {"brokenscoopnet", "use_yarnspindle", "inv_yarnspindle", "obj_complex_brokenscoopnet_use_scissors",
     "inv_brokenscoopnet/audio/aud_single_clk"},
    {"diary", "use_lettera", "inv_lettera", "obj_complex_diary_use_lettera", "inv_diary/audio/aud_opn_book"},
    {"line", "use_hook", "inv_hook", "obj_complex_line_use_hook", "inv_line/audio/aud_clk_fishing_line"},
    {"heartmedallion", "use_gem", "inv_gem", "obj_complex_heartmedallion_use_gem",
     "inv_heartmedallion/audio/aud_use_part_jewelery"},
    {"heartmedallion", "use_wings", "inv_wings", "obj_complex_heartmedallion_use_wings",
     "inv_heartmedallion/audio/aud_use_wings"},
    {"heartmedallion", "use_rubyheart", "inv_rubyheart", "obj_complex_heartmedallion_use_rubyheart",
     "inv_heartmedallion/audio/aud_use_part_jewelery"},
}};

// A view opened by a click: its closed sprite gives way to the opened object.
struct ClickDef {
  std::string_view x;
  std::string_view step;
  std::string_view area;  // what is clicked (the hint's target)
  std::string_view closed;
  std::string_view opened;
  std::string_view sound;
};

// The order is fixed: clk_opencase, clk_unwrapparcel and clk_unwrapnote take rows 0, 1 and 2 by
// index. A new row belongs at the end.
constexpr std::array<ClickDef, 3> kClicks = {{
    {"folder", "clk_opencase", "obj_complex_folder_clk_opencase", "spr_complex_folder_closed", "obj_complex_folder_open",
     "inv_folder/audio/aud_opn_folder"},
    {"secretparcel", "clk_unwrapparcel", "spr_complex_secretparcel_parcel_closed", "spr_complex_secretparcel_parcel_closed",
     "obj_complex_secretparcel_parcel_opened", "inv_secretparcel/audio/aud_bundle"},
    {"note", "clk_unwrapnote", "spr_complex_note_closed_note", "spr_complex_note_closed_note", "obj_complex_note_opened_note",
     "inv_secretparcel/audio/aud_bundle"},
}};

// What opens each view's products, for its close function.
struct ViewDef {
  std::string_view x;
  // Unused slots are empty strings, which Close passes over.
  std::array<std::string_view, 3> opened;  // all done: the products may be taken
};

// The broken scoop net has no row: Close deals with it separately and returns before it looks
// here.
constexpr std::array<ViewDef, 8> kViews = {{
    {"diary", {"use_lettera"}},
    {"folder", {"clk_opencase"}},
    {"heartmedallion", {"use_gem", "use_wings", "use_rubyheart"}},
    {"line", {"use_hook"}},
    {"note", {"clk_unwrapnote"}},
    {"purse", {"use_shardpurse"}},
    {"secretparcel", {"clk_unwrapparcel"}},
    {"stick", {"use_laceandhookstick"}},
}};

// Gives the views their names and RegisterOps one close operation per entry. The lambdas there
// keep the string_view itself, which works because the literals live as long as the program.
constexpr std::array<std::string_view, 9> kCompounds = {"brokenscoopnet", "diary", "folder", "heartmedallion", "line",
                                                        "note", "purse", "secretparcel", "stick"};

std::string Cat(std::string_view a, std::string_view b, std::string_view c = {}) {
  std::string s;
  s.reserve(a.size() + b.size() + c.size());
  s.append(a).append(b).append(c);
  return s;
}

std::string View(std::string_view x) { return CompoundViews::View(x); }
std::string Item(std::string_view x) { return CompoundViews::Item(x); }
std::string Sound(std::string_view rest) { return Cat(kSoundDir, rest); }

// Returns null for an unknown step. The pointer leads into a constant table, so handlers may keep
// it for as long as they like.
const ProductDef* FindProduct(std::string_view step) {
  for (const ProductDef& p : kProducts)
    if (p.step == step) return &p;
  return nullptr;
}

// Returns a reference and so cannot report a miss; an unknown step gives the first row. Callers
// pass step names taken from kParts.
const PartDef& FindPart(std::string_view step) {
  for (const PartDef& p : kParts)
    if (p.step == step) return p;
  return kParts[0];
}

// Alpha keys: from `a` to `b` in `t` seconds, held to `hold` when later.
std::vector<plat::Key> Keys(double a, double b, double t, double hold = 0, int mode = 0) {
  // Keys(0, 1, 0.3, 0.6) gives keys at 0, 0.3 and 0.6 seconds: the object is fully visible at 0.3,
  // but the end callback comes at 0.6, which leaves a pause before the next animation. A hold no
  // later than t adds no key.
  std::vector<plat::Key> k{{0, mode, {a}}, {t, mode, {b}}};
  if (hold > t) k.push_back({hold, mode, {b}});
  return k;
}

using ctx::Core;
using ctx::Ui;

}  // namespace

// Only binds names. The steps get their hints and handlers in Init, which is itself one of the
// bound operations.
inventory1::inventory1(plat::Platform& p) : Module(p), views_(p, kCompounds) { RegisterOps(); }

StorySteps& inventory1::Steps(std::string_view x) { return views_.Steps(x); }

void inventory1::RegisterOps() {
  // Bound by scene data and the holder's skin: nothing runs without the shell's hubs.
  auto op = [this](std::string name, std::function<void()> f) {
    // Because the hubs are checked here, a handler bound through op can use HubsOf(plat_) directly
    // while it runs. Operations with arguments do not fit op's signature and repeat the check
    // themselves; callbacks that run later have to look the hubs up again.
    Bind(std::move(name), [this, f = std::move(f)] {
      if (HubsOf(plat_)) f();
    });
  };
  op("Init", [this] { Init(); });
  op("use_scissors", [this] { use_scissors(); });
  op("use_yarnspindle", [this] { use_yarnspindle(); });
  op("use_lettera", [this] { use_lettera(); });
  op("use_hook", [this] { use_hook(); });
  op("use_gem", [this] { use_gem(); });
  op("use_wings", [this] { use_wings(); });
  op("use_rubyheart", [this] { use_rubyheart(); });
  // Items no place of the chapter takes still answer a drop, with the wrong-use caption.
  op("wrong_use", [this] { HubsOf(plat_)->cmn.WrongApply(); });
  // The step is captured by value as a view of a literal in kProducts, so it does not depend on
  // the loop variable.
  for (const ProductDef& p : kProducts) op(std::string(p.step), [this, step = p.step] { Get(step); });
  op("clk_opencase", [this] { clk_opencase(); });
  op("clk_unwrapparcel", [this] { clk_unwrapparcel(); });
  op("clk_unwrapnote", [this] { clk_unwrapnote(); });
  op("open_folder", [this] { open_folder(); });
  op("opn_brokenscoopnet", [this] { opn_brokenscoopnet(); });
  op("touch_purse", [this] { touch_purse(); });
  op("touch_diary", [this] { touch_diary(); });
  op("touch_scoopnet", [this] { touch_scoopnet(); });
  op("show_note", [this] { show_note(); });
  op("hide_note", [this] { hide_note(); });
  // With the view name "inv_complex_purse" this binds "inv_complex_purse_close".
  for (std::string_view x : kCompounds) op(Cat(View(x), "_close"), [this, x] { Close(x); });

  // The puzzle's table, as the core's reset and skip look it up.
  Bind("complex_brokenscoopnet.FocusStart", [this](int inout) {
    if (HubsOf(plat_)) FocusStart(inout);
  });
  Bind("complex_brokenscoopnet.FocusNod", [this](int nod, int inout) {
    if (HubsOf(plat_)) FocusNod(nod, inout);
  });
  Bind("complex_brokenscoopnet.ChooseNod", [this](int nod) {
    if (HubsOf(plat_)) ChooseNod(nod);
  });
  op("complex_brokenscoopnet.CheckSequence", [this] { CheckSequence(); });
  op("complex_brokenscoopnet.Reset", [this] { Reset(); });
  op("complex_brokenscoopnet.Skip", [this] { Skip(); });
  Bind("ViewItemState", &inventory1::ViewItemState);
}

// ---- Init ---------------------------------------------------------------------------

void inventory1::Init() {
  // The popup, video and font setup needs the port. The step registration below stands outside
  // this block and runs without it too.
  if (port* hub = port::Of(plat_)) {
    hub->InventoryPopupInit(kHub);
    hub->VideoResizeInRoom("inventory1");
    plat::Scene& s = plat_.scene();
    // Languages other than these two keep the font sizes set in the scene.
    const std::string lang = hub->ios_lang();
    auto size = [&s](std::string_view text, double font) { s.Set(text, plat::Prop::FontSize, font); };
    if (lang == "ja") {
      size("txt_complex_folder_name", 14);
      size("txt_complex_folder_name_closed", 12);
      size("txt_complex_folder_name_2", 14);
      size("txt_complex_folder_case_name_desc", 10);
    } else if (lang == "ru") {
      size("txt_complex_folder_name", 18);
      size("txt_complex_folder_name_closed", 16);
      size("txt_complex_folder_text_closed", 8);
    }
  }
  Init_Brokenscoopnet();
  for (const ProductDef& p : kProducts) InitGet(p.step);
  for (const PartDef& p : kParts) InitUse(p.step);
  for (const ClickDef& c : kClicks) InitClick(c.step);
}

void inventory1::InitGet(std::string_view step) {
  // Dereferenced without a check because Init passes in steps read from kProducts itself.
  const ProductDef& p = *FindProduct(step);
  StorySteps& st = Steps(p.x);
  // For the diary's get_magicpagepiece3 this yields "spr_complex_diary_magicpagepiece3".
  const std::string sprite = Cat("spr_complex_", p.x, Cat("_", p.step.substr(4)));
  st.Hint(p.step, {.type = "get", .get_obj = sprite, .room = std::string(kCompoundRoom), .zz = View(p.x),
                   .zz_gate = Item(p.x)});
  st.On(p.step,
        [this, &p] {
          plat::Scene& s = plat_.scene();
          StorySteps& steps = Steps(p.x);
          // The compound item leaves the bar with its last product.
          bool last = true;
          // The step itself is left out of the test, so the answer is the same whether or not it
          // is already recorded. Taking the folder's pencil while get_closetroom is open keeps the
          // folder in the bar; a view with a single product, such as the stick, loses its item at
          // once.
          for (const ProductDef& other : kProducts)
            if (other.x == p.x && other.step != p.step && !steps.Done(other.step)) last = false;
          interface* ui = Ui(plat_);
          if (ui && last) ui->InventoryItemRemove(Item(p.x));
          Part arrived;
          if (!p.multi.empty())
            arrived = [pp = &plat_, multi = p.multi, pieces = p.pieces] {
              // Set for multi-piece products alone: get_mosaicpart2 passes "mosaicpart" and 3. It
              // holds the platform instead of this module and asks for the hubs again, since the
              // flight into the bar may outlast both.
              if (Hubs* h = HubsOf(*pp)) h->cmn.GetMultyObject(multi, pieces);
            };
          // The sparkle and the shadows go first: the bar may take the
          // product's object, and them with it, at once.
          s.Delete(Cat("gfx_complex_", p.x, Cat("_", p.step.substr(4))));
          for (std::string_view sh : p.shadows)
            if (!sh.empty()) s.Delete(sh);
          if (ui) ui->InventoryItemAdd(p.item, p.from, std::move(arrived));
          // The product is a part for another compound item, whose star now lights up: the purse's
          // gem lights the heart medallion's, which HeartStar can put out again.
          if (!p.lights.empty()) Alpha(p.lights, 1);
          // These two names do not follow the pattern of the sparkle and shadow names, so they are
          // deleted by hand.
          if (p.step == "get_scoopnet") {
            s.Delete("obj_complex_brokenscoopnet_scoopnet");
            s.Delete("obj_complex_brokenscoopnet_scoopnet_get");
          }
        },
        false);
}

// Registers what a part's step changes, while RunPart supplies the animation for a live drop. The
// end handlers must describe the same final picture that the animation arrives at, or the view
// would look different when the step is applied without it.
void inventory1::InitUse(std::string_view step) {
  const PartDef& d = FindPart(step);
  StorySteps& st = Steps(d.x);
  st.Hint(d.step, {.type = "use", .use_place = std::string(d.target), .inv_obj = std::string(d.item),
                   .room = std::string(kCompoundRoom), .zz = View(d.x), .zz_gate = Item(d.x)});
  StorySteps::UseStep use{.item = std::string(d.item)};
  const std::string target(d.target);
  use.beg = [this, &st, target] { st.Delete(target); };

  if (d.x == "brokenscoopnet") {
    const bool scissors = d.step == "use_scissors";
    const std::string other = scissors ? "use_yarnspindle" : "use_scissors";
    const std::string other_get = scissors ? "get_yarnspindle" : "get_scissors";
    const std::string sprite = scissors ? "spr_complex_brokenscoopnet_scissors" : "spr_complex_brokenscoopnet_yarn";
    // Both tools share the target: it goes only with the second one.
    use.beg = [&st, target, other] {
      // If the scissors go in first, use_yarnspindle is not done and the target stays for the
      // spindle; the second tool then removes it.
      if (st.Done(other)) st.Delete(target);
    };
    use.inv = [this, &st, other_get] {
      // If the scissors are used before the spindle has been found, nothing is left to put in and
      // the star goes out. If the spindle has already been got, the star stays as it is.
      if (!st.Done(other_get)) Alpha("inv_brokenscoopnet_star_light", 0);
    };
    use.end = [&st, other, sprite] {
      // The first tool just lies in the view. The second replaces the whole tools group with the
      // puzzle, so its own sprite need not be shown.
      if (!st.Done(other)) {
        st.Show(sprite);
        return;
      }
      st.Show("obj_complex_brokenscoopnet_game", true);
      st.Show("spr_complex_brokenscoopnet_handle");
      st.Delete("obj_complex_brokenscoopnet_tools");
      st.Delete("anm_complex_brokenscoopnet_touch");
    };
  } else if (d.step == "use_lettera") {
    use.end = [&st] {
      st.Show("obj_complex_diary_open", true);
      st.Delete("anm_complex_diary_touch");
    };
  } else if (d.step == "use_hook") {
    use.end = [&st] {
      st.Input("spr_complex_line_laceandhook");
      st.Show("spr_complex_line_hook_line");
      st.Show("spr_complex_line_hook");
    };
  } else {
    use.inv = [this, part = d.step] { HeartStar(part); };
    if (d.step == "use_gem") {
      // The gem may go in at any time, so it has to check whether it completes the medallion. If
      // the wings are in, the heart is too, since use_wings demands it.
      use.end = [this, &st] {
        st.Show("spr_complex_heartmedallion_gem");
        if (st.Done("use_wings") && st.Done("use_rubyheart")) HeartCompletedLook();
      };
    } else if (d.step == "use_rubyheart") {
      // Opens the wings' target for input, matching the extra condition in use_wings.
      use.end = [&st] {
        st.Input("obj_complex_heartmedallion_use_wings");
        st.Show("spr_complex_heartmedallion_heart");
      };
    } else {
      // Without the gem the medallion is still incomplete, so the wings are simply put at the
      // frame that HeartCompletedLook uses as well.
      use.end = [this, &st] {
        if (st.Done("use_gem") && st.Done("use_rubyheart")) {
          HeartCompletedLook();
          return;
        }
        st.Show("anm_complex_heartmedallion_use_wings");
        plat_.scene().Set("anm_complex_heartmedallion_use_wings", plat::Prop::Frame, 300);
      };
    }
  }
  st.Use(d.step, std::move(use));
}

void inventory1::InitClick(std::string_view step) {
  for (const ClickDef& c : kClicks) {
    if (c.step != step) continue;
    StorySteps& st = Steps(c.x);
    st.Hint(c.step, {.type = "click", .use_place = std::string(c.area), .room = std::string(kCompoundRoom),
                     .zz = View(c.x), .zz_gate = Item(c.x)});
    // The folder is clicked on a separate area object, which has to be removed here. For the
    // parcel and the note the clicked area is the closed sprite, which the end handler deletes
    // anyway.
    Part beg = [] {};
    if (c.step == "clk_opencase") beg = [&st] { st.Delete("obj_complex_folder_clk_opencase"); };
    st.Click(c.step, std::move(beg), [&st, &c] {
      st.Delete(c.closed);
      st.Show(c.opened, true);
    });
  }
}

// ---- pieces -------------------------------------------------------------------------------

void inventory1::Alpha(std::string_view object, double a) {
  // The object is made visible even for an alpha of 0, so that a later change of alpha is enough
  // to bring it up.
  plat::Scene& s = plat_.scene();
  s.SetVisible(object, true);
  s.Set(object, plat::Prop::Alpha, a);
}

void inventory1::Fade(std::string_view object, std::vector<plat::Key> keys, Part done) {
  auto end = [done] {
    if (done) done();
  };
  // Start returning 0 means that no animation runs, so done is called directly; otherwise a step
  // waiting for this fade would never finish. The end handler holds a copy, which keeps done
  // usable here.
  if (plat_.anim().Start(object, plat::Channel::Alpha, std::move(keys), end) == 0 && done) done();
}

// Goes with the puzzle's show and hide calls: true after MiniGameShow, false after MiniGameHide.
void inventory1::MinigameButtons(bool up) {
  plat::Scene& s = plat_.scene();
  s.Set("obj_int_button_reset", plat::Prop::Y, up ? -430 : 0);
  s.Set("obj_int_button_info", plat::Prop::Y, up ? -400 : 0);
}

// ---- the parts ---------------------------------------------------------------------------

void inventory1::DropPart(std::string_view step, const std::function<bool()>& also) {
  const PartDef& d = FindPart(step);
  // The extra condition is asked only after the target matches, and a null one counts as met. A
  // part on the right target whose condition fails gets the same wrong-use answer as a miss.
  if (views_.DropsOn(d.item, d.target) && (!also || also())) {
    RunPart(step);
    return;
  }
  HubsOf(plat_)->cmn.WrongApply();
}

void inventory1::use_scissors() { DropPart("use_scissors"); }
void inventory1::use_yarnspindle() { DropPart("use_yarnspindle"); }
void inventory1::use_lettera() { DropPart("use_lettera"); }
void inventory1::use_hook() { DropPart("use_hook"); }
void inventory1::use_rubyheart() { DropPart("use_rubyheart"); }

// The wings fit only once the ruby heart is in place.
void inventory1::use_wings() {
  DropPart("use_wings", [this] { return Steps("heartmedallion").Done("use_rubyheart"); });
}

// Does not go through DropPart because the gem has a third outcome between fitting and wrong use.
void inventory1::use_gem() {
  const PartDef& d = FindPart("use_gem");
  CmnHub& cmn = HubsOf(plat_)->cmn;
  if (views_.DropsOn(d.item, d.target)) {
    RunPart("use_gem");
    return;
  }
  // The house front's toy gun looks as if it would take the gem: a caption of its own.
  if (cmn.ApplyObj(d.item, "obj_nearhome_use_toygun")) {
    // The lock is released by the timer 0.3 seconds later. The timer holds the platform, not this
    // module, so the release does not depend on the module still being there.
    cmn.Lock(1);
    cmn.ShowBbt("nearhome_gem_wrong_apply");
    plat::Scene& s = plat_.scene();
    s.Attach("tmr_inventory1_timer", "cmn_timers");
    s.TimerStart("tmr_inventory1_timer", 0.3, [pp = &plat_] {
      if (Hubs* h = HubsOf(*pp)) h->cmn.Lock(0);
    });
    return;
  }
  cmn.WrongApply();
}

// Chooses the animation for a part's drop and hands it to RunUse. Every play function gets a done
// callback and must pass it to whatever finishes last, on each of its paths, or the step would
// hang. What is to follow the finished step goes into after, which stays empty for most parts.
void inventory1::RunPart(std::string_view step) {
  const PartDef& d = FindPart(step);
  StorySteps& st = Steps(d.x);
  const std::string sound = Sound(d.sound);
  StorySteps::Play play;
  Part after;

  if (d.x == "brokenscoopnet") {
    const bool scissors = d.step == "use_scissors";
    // Asks about the other tool, so it is true when this drop completes the pair.
    const bool second = st.Done(scissors ? "use_yarnspindle" : "use_scissors");
    const std::string sprite = scissors ? "spr_complex_brokenscoopnet_scissors" : "spr_complex_brokenscoopnet_yarn";
    play = [this, sprite, second](Part done) {
      if (!second) {
        Fade(sprite, Keys(0, 1, 0.3), std::move(done));
        return;
      }
      // The tool appears in 0.3 seconds and rests until 0.6; then tools and puzzle cross-fade for
      // half a second. Both fades are equally long, so done hangs on just one of them.
      Fade(sprite, Keys(0, 1, 0.3, 0.6), Again(plat_, [done](inventory1& m) {
             m.Fade("obj_complex_brokenscoopnet_tools", Keys(1, 0, 0.5));
             m.Fade("obj_complex_brokenscoopnet_game", Keys(0, 1, 0.5), done);
           }));
    };
    // The puzzle's controls come up with the second tool alone; after the first, nothing follows.
    if (second)
      after = Again(plat_, [](inventory1& m) {
        HubsOf(m.plat_)->cmn.MiniGameShow("brokenscoopnet");
        m.MinigameButtons(true);
      });
  } else if (d.step == "use_lettera") {
    play = [this](Part done) {
      Fade("spr_complex_diary_letter", Keys(0, 1, 0.3, 0.6), Again(plat_, [done](inventory1& m) {
             m.Fade("anm_complex_diary_touch", Keys(1, 0, 0.5));
             m.Fade("obj_complex_diary_open", Keys(0, 1, 0.5), done);
           }));
    };
    after = Again(plat_, [](inventory1& m) { m.PlayFlashback(); });
  } else if (d.step == "use_hook") {
    play = [this](Part done) {
      Fade("spr_complex_line_hook", Keys(0, 1, 0.3));
      // Stays at alpha 0 for the 0.3 seconds in which the hook appears, then fades in until 0.6.
      // It ends last and therefore carries done.
      Fade("spr_complex_line_hook_line", {{0, 0, {0.0}}, {0.3, 0, {0.0}}, {0.6, 0, {1.0}}}, std::move(done));
    };
  } else if (d.step == "use_rubyheart") {
    // The wings always come after it, so the heart never completes the medallion.
    play = [this](Part done) { Fade("spr_complex_heartmedallion_heart", Keys(0, 1, 0.3), std::move(done)); };
  } else if (d.step == "use_gem") {
    // Read now and captured by value, so the choice between a plain fade and the completion is
    // settled before the animation starts.
    const bool last = st.Done("use_wings") && st.Done("use_rubyheart");
    play = [this, last](Part done) {
      if (!last) {
        Fade("spr_complex_heartmedallion_gem", Keys(0, 1, 0.3), std::move(done));
        return;
      }
      Fade("spr_complex_heartmedallion_gem", Keys(0, 1, 0.3, 0.6),
           Again(plat_, [done](inventory1& m) { m.HeartCompletion(done); }));
    };
  } else {
    const bool last = st.Done("use_gem") && st.Done("use_rubyheart");
    // When the wings are the last part, done travels on into HeartCompletion and is called after
    // the second animation; otherwise it is called right after the first.
    play = [this, &st, last](Part done) {
      st.PlayAnim("anm_complex_heartmedallion_use_wings", Again(plat_, [last, done](inventory1& m) {
                    if (last)
                      m.HeartCompletion(done);
                    else
                      done();
                  }));
    };
  }
  st.RunUse(step, sound, std::move(play), std::move(after));
}

// Off once no part that fits is left in hand, unless the medallion is now whole.
void inventory1::HeartStar(std::string_view part) {
  StorySteps& st = Steps("heartmedallion");
  static constexpr std::array<std::string_view, 3> kPieces = {"gem", "wings", "rubyheart"};
  bool in_hand = false;
  int placed = 0;
  for (std::string_view piece : kPieces) {
    const std::string use = Cat("use_", piece);
    // The part being placed is skipped, so the result does not depend on whether its record is
    // already set. With the gem placed first and the wings in hand, in_hand is true and the star
    // stays. With nothing else in hand, placed is 0 and the star goes out. With the other two
    // already in, placed is 2 and the star is left alone.
    if (use == part) continue;
    const bool used = st.Done(use);
    if (used) ++placed;
    if (st.Done(Cat("get_", piece)) && !used) in_hand = true;
  }
  if (!in_hand && placed < 2) Alpha("inv_heartmedallion_star_light", 0);
}

void inventory1::HeartCompletion(const Part& done) {
  StorySteps& st = Steps("heartmedallion");
  st.Sound(Sound("inv_heartmedallion/audio/aud_use_wings1"));
  // The love symbol is made transparent before the wings animation starts; HeartCompletedLook
  // shows it when the step ends.
  plat_.scene().Set("spr_complex_heartmedallion_lovesymbol", plat::Prop::Alpha, 0);
  st.PlayAnim("anm_complex_heartmedallion_wings", done);
}

// The finished medallion, reached from the end handler of the gem or of the wings, whichever is
// placed last. The completion animation's object is deleted and the wings remain as a still frame.
void inventory1::HeartCompletedLook() {
  StorySteps& st = Steps("heartmedallion");
  st.Show("spr_complex_heartmedallion_lovesymbol", true);
  st.Show("gfx_complex_heartmedallion_lovesymbol");
  st.Show("anm_complex_heartmedallion_use_wings");
  plat_.scene().Set("anm_complex_heartmedallion_use_wings", plat::Prop::Frame, 300);
  st.Delete("anm_complex_heartmedallion_wings");
}

// Follows the letter's step once the diary is open. The caption after the film is shown through
// freshly looked-up hubs, because the module may have been replaced while it played.
void inventory1::PlayFlashback() {
  constexpr std::string_view kDir = "assets/levels/level1/inv_complex/inv_diary/";
  HubsOf(plat_)->cmn.PlayCutScene(
      "flashback", Cat(kDir, "cs/anm_flashback"), {0.4, 8.8, 15.4},
      [pp = &plat_] {
        if (Hubs* h = HubsOf(*pp)) h->cmn.ShowBbt("bedroom_after_flashback");
      },
      Cat(kDir, "audio/aud_flashback"), Cat(kDir, "audio/aud_flashback_voc"));
}

// ---- clicks, products, opening, touches ---------------------------------------------------------

void inventory1::clk_opencase() {
  const ClickDef& c = kClicks[0];
  Steps(c.x).RunClick(
      c.step, Sound(c.sound),
      [this, &c](Part done) {
        // Both fades last half a second, so waiting for the opened object alone is enough.
        Fade(c.closed, Keys(1, 0, 0.5));
        Fade(c.opened, Keys(0, 1, 0.5), std::move(done));
      },
      [pp = &plat_] { HubsOf(*pp)->cmn.ShowBbt("complex_folder_open"); });
}

void inventory1::clk_unwrapparcel() {
  const ClickDef& c = kClicks[1];
  Steps(c.x).RunClick(c.step, Sound(c.sound), [this, &c](Part done) {
    Fade(c.closed, Keys(1, 0, 0.5));
    Fade(c.opened, Keys(0, 1, 0.5), std::move(done));
  });
}

void inventory1::clk_unwrapnote() {
  const ClickDef& c = kClicks[2];
  Steps(c.x).RunClick(c.step, Sound(c.sound), [this, &c](Part done) {
    Fade(c.closed, Keys(1, 0, 0.5));
    Fade(c.opened, Keys(0, 1, 0.5), std::move(done));
  });
}

void inventory1::Get(std::string_view step) {
  const ProductDef* p = FindProduct(step);
  // A step without a row in kProducts is ignored.
  if (!p) return;
  StorySteps& st = Steps(p->x);
  // The net is shown before the step is taken, because this sprite is the one that flies into the
  // bar. Close does the same when it hands the net over.
  if (p->step == "get_scoopnet") st.Show("spr_complex_brokenscoopnet_scoopnet");
  st.Take(p->step);
  // The closet-room plan lies on the pencil: taking it takes both.
  if (p->step == "get_closetroom" && !st.Done("get_pencil")) views_.Grant(p->x, "get_pencil");
  // The view stays open as long as one of its products is untaken: after the purse's gem, the hint
  // letter keeps it open. Once none is left, the view is hidden.
  for (const ProductDef& other : kProducts)
    if (other.x == p->x && !st.Done(other.step)) return;
  if (common_impl* core = Core(plat_)) core->HideComplexItem();
}

void inventory1::open_folder() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  if (common_impl* core = Core(plat_)) core->ShowComplexItem("folder");
  // The folder is shown on every call, but the tutorial steps below stop once tutor_9 is recorded.
  if (cmn.IsEventDone("tutor_9")) return;
  plat_.scene().SetInput("obj_tutorial_tutor_8", false);
  // The folder's tutorial had forced the bar open.
  if (interface* ui = Ui(plat_)) {
    // The setting is loaded before it is asked for: the bar closes only if auto-hide is on,
    // otherwise it stays open.
    ui->InventoryAutoHideLoad();
    if (ui->InventoryAutoHideGet()) ui->InventoryClose();
  }
  cmn.TutorialShow("tutor_9", 0, 512, 384);
}

void inventory1::opn_brokenscoopnet() {
  common_impl* core = Core(plat_);
  if (!core) return;
  // A press while a compound item is on screen only closes it: the puzzle's
  // controls would otherwise stay up over the room.
  if (interface* ui = Ui(plat_); ui && !ui->GetCurrentComplexInv().empty()) {
    core->ShowComplexItem("brokenscoopnet");
    return;
  }
  StorySteps& st = Steps("brokenscoopnet");
  const plat::Value* record = progress::FindInUse(plat_, kScoopnetRecord);
  // A missing record and one without "state" are treated alike, and this must come before
  // DrawScene and CheckWin, which work on the puzzle's state.
  if (!record || !record->contains("state")) StartConditions();
  const bool tools = st.Done("use_scissors") && st.Done("use_yarnspindle");
  // The scene is drawn even when the puzzle is already won, but the puzzle's controls come up only
  // while it is unsolved.
  if (tools) DrawScene();
  if (tools && !st.Done(kScoopnetRecord)) {
    HubsOf(plat_)->cmn.MiniGameShow("brokenscoopnet");
    MinigameButtons(true);
    CheckWin();
  }
  // Comes last, so the view opens with its puzzle already drawn.
  core->ShowComplexItem("brokenscoopnet");
}

void inventory1::touch_purse() {
  Steps("purse").Touch("obj_complex_purse_use_shard", Sound("inv_purse/audio/aud_xx_clk_cloth"),
                       "anm_complex_purse_touch");
}

void inventory1::touch_diary() {
  Steps("diary").Touch("obj_complex_diary_use_lettera", Sound("inv_diary/audio/aud_xx_clk_small_belt"),
                       "anm_complex_diary_touch");
}

void inventory1::show_note() { HubsOf(plat_)->cmn.ShowNote(kNotePage); }

void inventory1::hide_note() { HubsOf(plat_)->cmn.HideNote(1); }

// ---- close functions ----------------------------------------------------------------------------

void inventory1::Close(std::string_view x) {
  StorySteps& st = Steps(x);
  CmnHub& cmn = HubsOf(plat_)->cmn;
  if (x == "brokenscoopnet") {
    // The puzzle is won but the net was left behind. The step is marked and called directly, since
    // Get would also hide the compound item while its view is already closing. With just one tool
    // in, neither branch applies and nothing happens.
    if (st.Done(kScoopnetRecord) && !st.Done("get_scoopnet")) {
      st.Show("spr_complex_brokenscoopnet_scoopnet");
      st.SetDone("get_scoopnet");
      st.Call("get_scoopnet");
      st.Sound(StorySteps::kGetSound);
    } else if (st.Done("use_scissors") && st.Done("use_yarnspindle") && !st.Done(kScoopnetRecord)) {
      // The skip charge waits in the record for the next opening.
      cmn.MiniGameHide("brokenscoopnet");
      MinigameButtons(false);
    }
    return;
  }
  // Another note that happens to be on screen is left alone.
  if (x == "note" && cmn.GetCurrentNote() == kNotePage) cmn.HideNote(1);
  const ViewDef* view = nullptr;
  for (const ViewDef& v : kViews)
    if (v.x == x) view = &v;
  if (!view) return;
  // Every opening step has to be done before anything is handed over. A medallion with the gem and
  // the heart but no wings gives nothing.
  for (std::string_view step : view->opened)
    if (!step.empty() && !st.Done(step)) return;
  // What the player left in the view is handed over, with one sound.
  bool missing = false;
  // A pass of its own, so that the sound plays once and before the first product moves. A purse
  // closed with both gem and hint letter inside gives one sound and two grants.
  for (const ProductDef& p : kProducts)
    if (p.x == x && !st.Done(p.step)) missing = true;
  if (!missing) return;
  st.Sound(StorySteps::kGetSound);
  for (const ProductDef& p : kProducts) {
    // Products the player has already taken are passed over, so none is granted twice.
    if (p.x != x || st.Done(p.step)) continue;
    views_.Grant(x, p.step);
  }
}

}  // namespace game
