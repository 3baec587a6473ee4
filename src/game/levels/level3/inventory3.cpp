/*
 * Runs the close-up views of the level's compound items, where the player drops parts in, clicks
 * and takes products. Scene data calls the bound names. A drop passes through Drop, which plays
 * the step or answers with a wrong use, and the callbacks registered in Init under a step's
 * "_inv", "_beg" and "_end" then adjust the scene. Those callbacks serve a chapter load as well,
 * so they set final looks rather than animate. Nearly every decision reads which steps are done.
 * Products leave by Take or, when a view is shut, by Close. The tale book has its own path, which
 * ends the story.
 */
#include "game/levels/level3/inventory3.h"

#include <array>
#include <utility>

#include "game/levels/common/common_impl.h"
#include "game/levels/level3/level3.h"
#include "game/levels/common/port.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "platform/anim.h"
#include "platform/mobile.h"
#include "platform/platform.h"
#include "platform/scene.h"
#include "platform/sound.h"

namespace game {

namespace {

using Part = StorySteps::Part;

// A track's or clip's end finds the module again by name: a chapter load
// may have replaced it meanwhile.
template <class F>
Part Again(plat::Platform& p, F f) {
  return ctx::Again<inventory3>(p, std::move(f));
}

std::string Sound(std::string_view rest) {
  std::string s = "assets/levels/level3/inv_complex/";
  s += rest;
  return s;
}

std::string Numbered(std::string_view base, int num) {
  std::string s(base);
  s += std::to_string(num);
  return s;
}

// Each name is the key under which an item's steps are looked up, and gets its own bound close
// function in RegisterOps.
constexpr std::array<std::string_view, 9> kItems = {"brokenbugle",     "lvl3wire",         "casket",
                                                    "juicyapple",      "oldpruners",       "policebadgebase",
                                                    "themisbrokenface", "redhatbackpack", "talebook"};

// A product and the compound item it comes from. The casket's two products
// leave it, and close its view, with whichever is taken second.
struct TakeDef {
  std::string_view x;
  std::string_view step;
  std::string_view partner{};  // the item's other product
};

// An item with two products has two rows, and each must name the other as partner: Init and Take
// see only the row of the product being taken. Callbacks keep pointers into this table, which
// works because it lives as long as the program.
constexpr std::array<TakeDef, 10> kTakes = {{
    {"brokenbugle", "get_enchantedhorn"},
    {"lvl3wire", "get_lockpick"},
    {"casket", "get_copperfeather2", "get_mirrorshard3"},
    {"casket", "get_mirrorshard3", "get_copperfeather2"},
    {"juicyapple", "get_poisonedseeds"},
    {"oldpruners", "get_pruners"},
    {"policebadgebase", "get_policebadge"},
    {"themisbrokenface", "get_themisface"},
    {"redhatbackpack", "get_token2", "get_redhatpage2"},
    {"redhatbackpack", "get_redhatpage2", "get_token2"},
}};

const TakeDef* FindTake(std::string_view step) {
  for (const TakeDef& t : kTakes)
    if (t.step == step) return &t;
  return nullptr;
}

// The items made of two parts that go in in either order: each part's use
// and the take that puts it into the player's hands.
struct Half {
  // `use` is the step that puts the part in, `get` is what Found checks to learn whether the
  // player has it, and `words` is for ViewItemState.
  std::string_view use, get, words;
};
struct TwoParts {
  std::string_view x, star;
  std::array<Half, 2> halves;
  std::string_view product;
};
// Both face parts are one item: it is found when both pieces are.
constexpr std::string_view kFacePieces = "get_facepart";

// The order of the two halves has no effect on play, since RegisterParts treats them alike. It
// only sets the order in which ViewItemState names them.
constexpr std::array<TwoParts, 3> kTwoParts = {{
    {"oldpruners",
     "inv_oldpruners_star_light",
     {{{"use_bluntblade", "get_bluntblade", "the blunt blade"},
       {"use_sharpeningstone", "get_sharpeningstone", "the sharpening stone"}}},
     "get_pruners"},
    {"policebadgebase",
     "inv_policebadgebase_star_light",
     {{{"use_lvl3star", "get_lvl3star", "the star"}, {"use_eagle", "get_eagle", "the eagle"}}},
     "get_policebadge"},
    {"themisbrokenface",
     "inv_themisbrokenface_star_light",
     {{{"use_facepart", kFacePieces, "the two face parts"}, {"use_glue", "get_glue", "the glue"}}},
     "get_themisface"},
}};

const TwoParts* FindTwoParts(std::string_view x) {
  for (const TwoParts& t : kTwoParts)
    if (t.x == x) return &t;
  return nullptr;
}

constexpr std::string_view kPrunersTouch = "anm_complex_oldpruners_touch";
constexpr std::string_view kPrunersComplete = "func_clk_oldpruners_complete";
constexpr std::string_view kStone = "spr_complex_oldpruners_stone";
constexpr std::string_view kShard = "spr_complex_casket_mirrorshard3";
constexpr std::string_view kFacePart1 = "spr_complex_themisbrokenface_facepart_1";
constexpr std::string_view kFacePart2 = "spr_complex_themisbrokenface_facepart_2";
constexpr std::string_view kFaceParts = "obj_complex_themisbrokenface_faceparts";
// The backpack's phone and its call.
constexpr std::string_view kBackpack = "redhatbackpack";
constexpr std::string_view kRingtone = "assets/levels/level3/inv_complex/inv_redhatbackpack/audio/aud_cell_phone";
constexpr std::string_view kOfficer = "assets/levels/level3/inv_complex/inv_redhatbackpack/audio/aud_officer_dlg1_voc";
constexpr std::string_view kCallText = "txt_complex_redhatbackpack_call";
constexpr std::string_view kPhoneInBag = "spr_complex_redhatbackpack_phone_1";
constexpr std::string_view kPhoneRinging = "anm_complex_redhatbackpack_phone_2";
constexpr std::string_view kPhoneCall = "anm_complex_redhatbackpack_phone_3";
constexpr std::string_view kAnswer = "spr_complex_redhatbackpack_answer";
constexpr std::string_view kCallTimer = "tmr_complex_redhatbackpack_call_timer";
constexpr plat::Point kPhoneIn{32, 26}, kPhoneOut{46, -45};
constexpr plat::Point kAnswerFrom{674, 335}, kAnswerTo{758, 341};

// Joining moves the parts from the loose to the joined places, and Finished sets the joined places
// directly. Both use these constants, so a loaded chapter shows the face just as the animation
// leaves it.
constexpr plat::Point kFacePart1Loose{-56, 63}, kFacePart1Joined{-33, 8};
constexpr plat::Point kFacePart2Loose{154, -117}, kFacePart2Joined{31, -117};
constexpr double kJoinedZ = 7;

// The tale book: its three pages go in always in this order.
constexpr std::string_view kBook = "talebook";
constexpr std::string_view kBookView = "inv_complex_talebook";
constexpr std::string_view kBookAnim = "anm_complex_talebook_book";
constexpr std::string_view kPageSlot = "obj_complex_talebook_use_pages";
constexpr std::string_view kBookTimer = "tmr_complex_talebook_timer";
constexpr std::string_view kOpenBook = "clk_opentalebook";
constexpr double kPageSoundAfter = 1.2;
struct Page {
  std::string_view step, item, clip, words;
};
// The order is a rule and not just a listing. PrimeBook and ViewItemState take the first page not
// yet in as the next one, and RegisterBook and the page functions reach the pages by index.
constexpr std::array<Page, 3> kPages = {{
    {"use_mermaidpage", "inv_mermaidpage", "func_use_paper_little_mermaid", "the mermaid page"},
    {"use_redhatpage", "inv_fixedredhoodpage", "func_use_paper_red_riding_hood", "the red-hat page"},
    {"use_lvl3cinderellapage", "inv_lvl3cinderellapage", "func_use_paper_cinderella", "the Cinderella page"},
}};

std::string BookSound(std::string_view name) {
  std::string s = Sound("inv_talebook/audio/");
  s += name;
  return s;
}

// One subscriber under the step and under its part, for the live run and the load alike.
void OnBoth(StorySteps& st, std::string_view step, std::string_view part, const Part& fn, bool view) {
  // For "use_glue" and "_end", the callback stands under "use_glue" and under "use_glue_end".
  st.On(step, fn, view);
  st.On(std::string(step) + std::string(part), fn, view);
}

using ctx::Core;

}  // namespace

inventory3::inventory3(plat::Platform& p) : Module(p), views_(p, kItems) { RegisterOps(); }

void inventory3::RegisterOps() {
  // Bound by scene data and the holder: nothing runs without the shell's hubs.
  auto op = [this](std::string name, std::function<void()> f) {
    Bind(std::move(name), [this, f = std::move(f)] {
      if (HubsOf(plat_)) f();
    });
  };
  op("Init", [this] { Init(); });
  op("use_leavewithstickydew", [this] { use_leavewithstickydew(); });
  op("use_amuletknot", [this] { use_amuletknot(); });
  op("use_applecutter", [this] { use_applecutter(); });
  op("use_bluntblade", [this] { use_bluntblade(); });
  op("use_sharpeningstone", [this] { use_sharpeningstone(); });
  op("use_lvl3star", [this] { use_lvl3star(); });
  op("use_eagle", [this] { use_eagle(); });
  op("use_facepart", [this] { use_facepart(); });
  op("use_glue", [this] { use_glue(); });
  op("open_redhatbackpack", [this] { open_redhatbackpack(); });
  op("clk_takephone", [this] { clk_takephone(); });
  op("clk_phoneon", [this] { clk_phoneon(); });
  op("use_mermaidpage", [this] { use_mermaidpage(); });
  op("use_redhatpage", [this] { use_redhatpage(); });
  op("use_lvl3cinderellapage", [this] { use_lvl3cinderellapage(); });
  // The functions with an argument cannot go through `op`, which binds calls without one, so each
  // repeats the check for the hubs itself.
  Bind("clk_opentalebook", [this](int num) {
    if (HubsOf(plat_)) clk_opentalebook(num);
  });
  // The items with no use in the rooms built so far still answer a drop, as a wrong use.
  op("refuse_drop", [this] { HubsOf(plat_)->cmn.WrongApply(); });
  // The step is copied into the callback. It is a view of a literal in kTakes, so it stays valid
  // after the loop.
  for (const TakeDef& t : kTakes) op(std::string(t.step), [this, step = t.step] { Take(step); });
  Bind("clk_makelockpick", [this](int num) {
    if (HubsOf(plat_)) clk_makelockpick(num);
  });
  Bind("touch_prunerss", [this](const std::string& name) {
    if (HubsOf(plat_)) touch_prunerss(name);
  });
  // The plain steps (the casket's touch) play their rows.
  for (std::string_view step : {"touch_casket", "clk_openbackpack"})
    op(std::string(step), [this, step] {
      // A step for which no item is found does nothing.
      if (StorySteps* st = views_.StepsOf(step)) st->Live(step);
    });
  for (std::string_view x : kItems) op(CompoundViews::View(x) + "_close", [this, x] { Close(x); });
  Bind("ViewItemState", &inventory3::ViewItemState);
}

// ---- Init ---------------------------------------------------------------------------

void inventory3::Init() {
  if (port* hub = port::Of(plat_)) {
    if (hub->isPortable() == 1) {
      hub->InventoryPopupInit(kHub);
      hub->VideoResizeInRoom(kName);
    }
  }
  // A finished item leaves the bar before its product comes in.
  for (const TakeDef& t : kTakes) {
    // These callbacks are added before LoadRows brings in the rows' own effects. That order is
    // what lets the item go before its product comes in, so keep the loop above the loading.
    Steps(t.x).On(
        t.step,
        [this, &t] {
          // Of two products, the one taken first finds its partner not done and leaves the item in
          // the bar. With the casket, taking the feather keeps it and taking the shard afterwards
          // removes it, or the other way round.
          if (!t.partner.empty() && !Steps(t.x).Done(t.partner)) return;
          if (interface* ui = ctx::Ui(plat_)) ui->InventoryItemRemove(CompoundViews::Item(t.x));
        },
        false);
  }
  views_.LoadRows(kPath);
  RegisterParts();
  RegisterBook();
}

// The parts of the two-part items' steps that depend on the other part.
void inventory3::RegisterParts() {
  const auto both = OnBoth;
  for (const TwoParts& t : kTwoParts) {
    StorySteps& st = Steps(t.x);
    for (std::size_t i = 0; i < 2; ++i) {
      const Half& mine = t.halves[i];
      // 1 - i picks the other half: for i = 0 it is entry 1, and for i = 1 entry 0. Each part thus
      // gets callbacks that know its counterpart, and neither order of use needs its own code.
      const Half& other = t.halves[1 - i];
      // The star goes off once a part is in while the other is not yet found.
      both(st, mine.use, "_inv", [this, &t, &other] {
        // If the other part is already in the player's hands the star stays lit, because there is
        // still something to use here. With the blade in and the stone not found, it goes off.
        if (!Found(other.get)) Alpha(t.star, 0);
      }, false);
      // The second of the two leaves the finished item, in either order.
      both(st, mine.use, "_end", [this, &t, &mine, &other] {
        StorySteps& s = Steps(t.x);
        // With both halves in, the look is set by Finished. Otherwise the branches below prepare
        // the item for the part still to come. This also runs at a chapter load. Should both
        // halves reach Finished there, the second run sets the same values again.
        if (s.Done(other.use)) {
          Finished(t.x);
          return;
        }
        if (mine.use == "use_bluntblade") {
          // The pruners wait for the stone: their touch shows the blade fitted.
          if (plat::Object* o = plat_.scene().Find(kPrunersTouch)) {
            // The first frame of the clip is set without playing it, which shows the fitted blade
            // at rest. If the object has no such clip, its frame stays as it was.
            if (auto c = o->clips.find(std::string(kPrunersComplete)); c != o->clips.end())
              plat_.scene().Set(kPrunersTouch, plat::Prop::Frame, c->second.first);
          }
          s.Input("obj_complex_oldpruners_use_sharpeningstone");
        } else if (mine.use == "use_sharpeningstone") {
          // The stone was put in first, so it lies visible in the view until the blade arrives.
          // Sharpening later fades it out.
          Alpha(kStone, 1);
        } else if (mine.use == "use_facepart") {
          // The glue's place takes input once the face parts are in.
          s.Input("obj_complex_themisbrokenface_use_glue");
        }
      }, true);
    }
  }
}

// The two face parts have no event of their own to ask for, so they are found only when both
// pieces are collected. Every other name is an event. Without hubs nothing counts as found.
bool inventory3::Found(std::string_view get) const {
  const Hubs* h = HubsOf(plat_);
  if (!h) return false;
  return get == kFacePieces ? h->cmn.CheckMultiObject("facepart", 2) : h->cmn.IsEventDone(get);
}

// Sets the look of an item with both parts in and opens its product for taking. It plays nothing,
// so it suits a chapter load as well as the end of a live step.
void inventory3::Finished(std::string_view x) {
  StorySteps& st = Steps(x);
  plat::Scene& s = plat_.scene();
  if (x == "oldpruners") {
    st.Input("obj_complex_oldpruners_pruners");
    if (s.Exists("anm_complex_oldpruners_use_stone")) {
      Alpha("anm_complex_oldpruners_use_stone", 1);
      s.Set("anm_complex_oldpruners_use_stone", plat::Prop::Frame, 400);
    }
    st.Delete(kStone);
    st.Delete(kPrunersTouch);
  } else if (x == "policebadgebase") {
    st.Input("spr_complex_policebadgebase_policebadge");
    st.Show("gfx_complex_policebadgebase_policebadge");
  } else if (x == "themisbrokenface") {
    st.Input("obj_complex_themisbrokenface_get_face");
    // Each part is checked separately, so a missing one does not keep the other from its joined
    // place.
    if (s.Exists(kFacePart1)) {
      s.Set(kFacePart1, plat::Prop::X, kFacePart1Joined.x);
      s.Set(kFacePart1, plat::Prop::Y, kFacePart1Joined.y);
    }
    if (s.Exists(kFacePart2)) {
      s.Set(kFacePart2, plat::Prop::X, kFacePart2Joined.x);
      s.Set(kFacePart2, plat::Prop::Y, kFacePart2Joined.y);
    }
    if (s.Exists(kFaceParts)) s.Set(kFaceParts, plat::Prop::Z, kJoinedZ);
  }
}

// A missing object is passed over in silence, which lets the callbacks run without checking each
// object first.
void inventory3::Alpha(std::string_view object, double a) {
  if (plat_.scene().Exists(object)) plat_.scene().Set(object, plat::Prop::Alpha, a);
}

// ---- the parts ----------------------------------------------------------------------

void inventory3::Drop(std::string_view x, std::string_view step, bool condition, Part run) {
  // The one gate for parts dropped on all items but the book. The step needs a row, its condition,
  // not to be done yet, and the row's item to be over the row's place. If any of these fails, the
  // player gets the wrong-use answer: a second drop of the glue, for example. `run` replaces the
  // plain playing of the row where the course depends on the other part.
  StorySteps& st = Steps(x);
  const StorySteps::Row* row = st.FindRow(step);
  if (row && condition && !st.Done(step) && views_.DropsOn(row->item, row->place)) {
    if (run)
      run();
    else
      st.PlayStep(step);
    return;
  }
  HubsOf(plat_)->cmn.WrongApply();
}

void inventory3::use_leavewithstickydew() { Drop("brokenbugle", "use_leavewithstickydew", true); }
void inventory3::use_amuletknot() { Drop("casket", "use_amuletknot", true); }
void inventory3::use_applecutter() { Drop("juicyapple", "use_applecutter", true); }
// Star and eagle need no joint animation, so their rows play as they are. Whichever goes in second
// reaches Finished through its "_end" callback.
void inventory3::use_lvl3star() { Drop("policebadgebase", "use_lvl3star", true); }
void inventory3::use_eagle() { Drop("policebadgebase", "use_eagle", true); }

// Blade and stone in either order: the sharpening runs with the second.
void inventory3::use_bluntblade() {
  // If the blade is first, its animation plays, the step ends and the touch object comes back. If
  // the stone is already in, the blade's animation leads into the sharpening, and the step ends
  // only when that does.
  Drop("oldpruners", "use_bluntblade", true, [this] {
    StorySteps& st = Steps("oldpruners");
    const StorySteps::Row* row = st.FindRow("use_bluntblade");
    st.RunUse(
        "use_bluntblade", row ? row->sound.value_or("") : "",
        [this](Part done) {
          // The touch object shows the same pruners, so it is hidden while the blade's animation
          // plays.
          Alpha(kPrunersTouch, 0);
          Steps("oldpruners").PlayAnim("anm_complex_oldpruners_use_blade", Again(plat_, [done](inventory3& m) {
                                         // Each path has to end in `done`: directly here, or
                                         // passed on to Sharpening below. A path without it would
                                         // leave the step unfinished.
                                         if (!m.Steps("oldpruners").Done("use_sharpeningstone")) {
                                           done();
                                           return;
                                         }
                                         m.Steps("oldpruners").Sound(Sound("inv_oldpruners/audio/aud_sharpen_cutters"));
                                         m.Sharpening(true, done);
                                       }));
        },
        Again(plat_, [](inventory3& m) {
          // Only pruners still waiting for the stone need the touch object again. With both parts
          // in, Finished deletes it.
          if (!m.Steps("oldpruners").Done("use_sharpeningstone")) m.Alpha(kPrunersTouch, 1);
        }));
  });
}

void inventory3::use_sharpeningstone() {
  Drop("oldpruners", "use_sharpeningstone", true, [this] {
    StorySteps& st = Steps("oldpruners");
    // Without the blade the stone is just laid down, as its row says. With the blade in, the
    // sharpening is the whole step and brings its own sound.
    if (!st.Done("use_bluntblade")) {
      st.PlayStep("use_sharpeningstone");
      return;
    }
    st.RunUse("use_sharpeningstone", Sound("inv_oldpruners/audio/aud_sharpen_cutters"),
              [this](Part done) { Sharpening(false, std::move(done)); });
  });
}

void inventory3::Sharpening(bool stone_fades, Part done) {
  StorySteps& st = Steps("oldpruners");
  if (stone_fades) st.Fade(kStone, 1, 0, 0.3);
  // Both earlier pictures of the pruners are hidden, so that only the sharpening animation shows
  // them.
  Alpha("anm_complex_oldpruners_use_blade", 0);
  Alpha(kPrunersTouch, 0);
  st.PlayAnim("anm_complex_oldpruners_use_stone", std::move(done));
}

// The face's two parts and the glue in either order: the parts are joined
// when the second of them goes in.
void inventory3::use_facepart() {
  // Both pieces are needed before either can be used. A drop with one of them alone is a wrong
  // use.
  const bool both_pieces = HubsOf(plat_)->cmn.CheckMultiObject("facepart", 2);
  Drop("themisbrokenface", "use_facepart", both_pieces, [this] {
    StorySteps& st = Steps("themisbrokenface");
    const StorySteps::Row* row = st.FindRow("use_facepart");
    st.RunUse("use_facepart", row ? row->sound.value_or("") : "", [this](Part done) {
      Steps("themisbrokenface").PlaySequence("use_facepart", Again(plat_, [done](inventory3& m) {
                                               // The question is asked when the sequence ends. With
                                               // the glue in, the parts move together and `done` is
                                               // handed on; otherwise they stay loose and the step
                                               // ends here. use_glue does the same the other way
                                               // round.
                                               if (m.Steps("themisbrokenface").Done("use_glue"))
                                                 m.Joining(done);
                                               else
                                                 done();
                                             }));
    });
  });
}

void inventory3::use_glue() {
  Drop("themisbrokenface", "use_glue", true, [this] {
    StorySteps& st = Steps("themisbrokenface");
    const StorySteps::Row* row = st.FindRow("use_glue");
    st.RunUse("use_glue", row ? row->sound.value_or("") : "", [this](Part done) {
      Steps("themisbrokenface")
          .PlayAnim("anm_complex_themisbrokenface_use_glue", Again(plat_, [done](inventory3& m) {
                      if (m.Steps("themisbrokenface").Done("use_facepart"))
                        m.Joining(done);
                      else
                        done();
                    }));
    });
  });
}

// Part 1 slides during the first 0.5 s. Part 2 rests for that time and slides from 0.5 to 1.0 s,
// so it arrives last and is the one that carries `done`.
void inventory3::Joining(Part done) {
  StorySteps& st = Steps("themisbrokenface");
  plat::Scene& s = plat_.scene();
  st.Sound(Sound("inv_themisbrokenface/audio/aud_use_face_parts2"));
  if (s.Exists(kFaceParts)) s.Set(kFaceParts, plat::Prop::Z, kJoinedZ);
  if (s.Exists(kFacePart1))
    plat_.anim().Start(kFacePart1, plat::Channel::Pos,
                       {{0, 0, {kFacePart1Loose.x, kFacePart1Loose.y}}, {0.5, 0, {kFacePart1Joined.x, kFacePart1Joined.y}}});
  // `done` is called directly when part 2 does not exist or when Start returns 0, meaning that no
  // animation will report an end. The existence test comes first, so Start is not called for a
  // missing object.
  if (!s.Exists(kFacePart2) ||
      plat_.anim().Start(kFacePart2, plat::Channel::Pos,
                         {{0, 0, {kFacePart2Loose.x, kFacePart2Loose.y}},
                          {0.5, 0, {kFacePart2Loose.x, kFacePart2Loose.y}},
                          {1.0, 0, {kFacePart2Joined.x, kFacePart2Joined.y}}},
                         done) == 0)
    done();
}

// ---- clicks -------------------------------------------------------------------------

// The order of the bends comes from the click places: only the next takes input.
void inventory3::clk_makelockpick(int num) {
  // There are three bends, named "clk_makelockpick1" to "clk_makelockpick3". Another number or a
  // bend already made is ignored.
  if (num < 1 || num > 3) return;
  const std::string step = Numbered("clk_makelockpick", num);
  StorySteps& st = Steps("lvl3wire");
  if (st.Done(step)) return;
  st.Live(step);
}

void inventory3::touch_prunerss(std::string_view name) {
  if (name != "bluntblade" && name != "sharpeningstone") {
    plat_.trace().Log("[inventory3] touch_prunerss: no place for '" + std::string(name) + "'");
    return;
  }
  StorySteps& st = Steps("oldpruners");
  HubsOf(plat_)->cmn.ShowBbt("obj_complex_oldpruners_use_" + std::string(name));
  // Input stays locked until the clip ends, so one touch cannot start a second on top of it.
  st.Lock(true);
  st.Sound(Sound("inv_oldpruners/audio/aud_xx_clk_cutters"));
  // The touch plays the pruners' look of the moment: the blade fitted or not.
  const std::string_view clip = st.Done("use_bluntblade") ? kPrunersComplete : std::string_view("play");
  Part unlock = Again(plat_, [](inventory3& m) { m.Steps("oldpruners").Lock(false); });
  // If the object is missing or PlayClip returns 0, no end will come, and the lock is released
  // here instead.
  if (!plat_.scene().Exists(kPrunersTouch) || plat_.anim().PlayClip(kPrunersTouch, clip, unlock) == 0) unlock();
}

// ---- the red-hat backpack ------------------------------------------------------------

// The phone rings only while the view is open: the opener starts it again
// before the view's queued parts run, while the call is still unanswered.
bool inventory3::Ringing() const {
  StorySteps& st = views_.Steps(kBackpack);
  // True from the moment the phone is taken out until it is answered. It is read from the two
  // steps, so no separate flag has to be kept in line with them.
  return st.Done("clk_takephone") && !st.Done("clk_phoneon");
}

void inventory3::open_redhatbackpack() {
  common_impl* core = Core(plat_);
  interface* ui = ctx::Ui(plat_);
  if (!core || !ui) return;
  // An empty name means that no item's view is open. With a view already open the ringing is not
  // started again.
  if (ui->GetCurrentComplexInv().empty() && Ringing()) anm_phone_call();
  core->ShowComplexItem(kBackpack);
}

void inventory3::anm_phone_call() {
  // The sound comes before the test for the text object, so a missing text does not silence the
  // phone.
  plat_.sound().Play(plat::SoundChannel::Effects, kRingtone, true, 1.0);
  if (!plat_.scene().Exists(kCallText)) return;
  Alpha(kCallText, 1);
  // The text fades out by 0.4 s, stays away until 0.8 s and is back at 1.2 s. It ends at the alpha
  // it began with, so the repeat shows no jump.
  plat_.anim().Start(kCallText, plat::Channel::Alpha, {{0, 0, {1.0}}, {0.4, 0, {0.0}}, {0.8, 0, {0.0}}, {1.2, 0, {1.0}}},
                     nullptr, true);
}

void inventory3::clk_takephone() {
  StorySteps& st = Steps(kBackpack);
  if (st.Done("clk_takephone")) return;
  const StorySteps::Row* row = st.FindRow("clk_takephone");
  st.RunClick("clk_takephone", row ? row->sound.value_or("") : "", [this](Part done) {
    // The ringing starts when the phone has left the bag, after 0.7 s, and not at the click. The
    // step ends after the ringing phone's fade of another 0.5 s. By then clk_takephone is the step
    // that Ringing looks for when the view is opened again.
    Part out = Again(plat_, [done](inventory3& m) {
      m.anm_phone_call();
      m.Steps(kBackpack).Fade(kPhoneRinging, 0, 1, 0.5, done);
    });
    // As elsewhere here, a missing object or a Start that returns 0 goes straight on to the next
    // stage, so the click still finishes.
    if (!plat_.scene().Exists(kPhoneInBag) ||
        plat_.anim().Start(kPhoneInBag, plat::Channel::Pos,
                           {{0, 0, {kPhoneIn.x, kPhoneIn.y}}, {0.7, 0, {kPhoneOut.x, kPhoneOut.y}}}, out) == 0)
      out();
  });
}

// The call: the answer slides off while the call's phone fades in (1.2 s),
// then the officer's two lines on one timer (7.8 s and 4.8 s), then the
// phone fades out (0.5 s) and the bag's products can be taken.
void inventory3::clk_phoneon() {
  StorySteps& st = Steps(kBackpack);
  if (st.Done("clk_phoneon")) return;
  auto after = Again(plat_, [](inventory3& m) {
    if (Hubs* h = HubsOf(m.plat_)) h->cmn.ShowBbt("complex_redhatbackpack_after_phonecall");
  });
  // Counted from the click, the first line starts at 1.2 s, the second at 9.0 s (1.2 + 7.8),
  // hanging up at 13.8 s (9.0 + 4.8), and `done` comes at 14.3 s. The parts are built from the
  // last to the first, because each one captures the one that follows it.
  st.RunClick("clk_phoneon", "", [this](Part done) {
    plat::Scene& s = plat_.scene();
    plat::Animator& a = plat_.anim();
    StorySteps& bag = Steps(kBackpack);
    plat_.sound().Stop(kRingtone, 1.0);
    if (s.Exists(kCallText)) a.To(kCallText, plat::Channel::Alpha, {1.0}, 0.2);
    if (s.Exists(kAnswer)) {
      a.Start(kAnswer, plat::Channel::Pos, {{0, 0, {kAnswerFrom.x, kAnswerFrom.y}}, {0.8, 0, {kAnswerTo.x, kAnswerTo.y}}});
      a.Start(kAnswer, plat::Channel::Alpha, {{0, 0, {1.0}}, {0.8, 0, {1.0}}, {1.2, 0, {0.0}}});
    }
    bag.Fade("spr_complex_redhatbackpack_answer_ind", 1, 0, 0.5);
    bag.Fade("spr_complex_redhatbackpack_decline", 1, 0, 0.5);
    // `done` is passed along the whole chain and called at the end of this last fade. Any new
    // stage has to hand it on, or the call never ends.
    Part hang_up = Again(plat_, [done](inventory3& m) {
      m.plat_.modules().Call("int_blackbartext", "Hide");
      m.Steps(kBackpack).Fade(kPhoneRinging, 1, 0, 0.5, done);
    });
    Part second = Again(plat_, [hang_up](inventory3& m) {
      if (Hubs* h = HubsOf(m.plat_)) h->cmn.ShowDlgBbt("complex_redhatbackpack_police_voc_2");
      m.Timer(4.8, hang_up);
    });
    Part first = Again(plat_, [second](inventory3& m) {
      if (Hubs* h = HubsOf(m.plat_)) {
        h->cmn.ShowDlgBbt("complex_redhatbackpack_police_voc_1");
        h->cmn.PlayAudio("voc", kOfficer);
      }
      // The animation of the call is only decoration: nothing waits for its end, and the timer
      // alone sets the pace.
      if (m.plat_.scene().Exists(kPhoneCall)) m.plat_.anim().PlayClip(kPhoneCall, "play");
      m.Timer(7.8, second);
    });
    if (!s.Exists(kPhoneCall) ||
        a.Start(kPhoneCall, plat::Channel::Alpha, {{0, 0, {0.0}}, {0.8, 0, {0.0}}, {1.2, 0, {1.0}}}, first) == 0)
      first();
  }, after);
}

// The call's one timer, reused for both lines; without it the call goes on
// at once rather than leaving input locked.
void inventory3::Timer(double seconds, Part then) {
  if (!plat_.scene().Exists(kCallTimer)) {
    then();
    return;
  }
  // One timer is enough, because the second line starts from the end of the first and the two
  // waits do not overlap.
  plat_.scene().TimerStart(kCallTimer, seconds, std::move(then));
}

// ---- products -----------------------------------------------------------------------

void inventory3::Take(std::string_view step) {
  // A step that is not in kTakes or has already been taken is ignored, so a double click gives the
  // product once.
  const TakeDef* t = FindTake(step);
  if (!t) return;
  StorySteps& st = Steps(t->x);
  if (st.Done(step)) return;
  const bool shard = step == "get_mirrorshard3";
  // The shard has to be visible before its take plays. Close does the same before it hands the
  // shard out.
  if (shard) Alpha(kShard, 1);
  st.PlayStep(step);
  if (shard) {
    if (port* hub = port::Of(plat_); hub && hub->isPortable() == 1) plat_.mobile().OfferRating();
  }
  // Asked after the step has been played. If the feather goes first, the shard is not done and the
  // view stays open for it. The second take finds its partner done and shuts the view. An item
  // with one product shuts at once.
  if (!t->partner.empty() && !st.Done(t->partner)) return;
  if (common_impl* core = Core(plat_)) core->HideComplexItem();
}

// ---- close functions ----------------------------------------------------------------

void inventory3::Close(std::string_view x) {
  // Shutting a view hands over the products that are ready but were not taken, so none is left
  // behind in the item. An item still unfinished gives nothing. The tale book has no branch: it is
  // no two-part item either, so closing it grants nothing.
  StorySteps& st = Steps(x);
  auto single = [&](bool finished, std::string_view step) {
    // A product already taken is skipped, which also makes closing the view again harmless.
    if (!finished || st.Done(step)) return;
    views_.Grant(x, step);
    st.Sound(StorySteps::kGetSound);
  };
  if (x == "brokenbugle") {
    single(st.Done("use_leavewithstickydew"), "get_enchantedhorn");
  } else if (x == "lvl3wire") {
    single(st.Done("clk_makelockpick3"), "get_lockpick");
  } else if (x == "casket") {
    // The feather lies free from the start; the shard waits for the knot.
    if (st.Done("use_amuletknot") && !st.Done("get_mirrorshard3")) Alpha(kShard, 1);
    // The feather is free at once, so closing the casket before the knot is used gives the feather
    // alone.
    GrantPair(x, {"get_copperfeather2", true}, {"get_mirrorshard3", st.Done("use_amuletknot")});
  } else if (x == "juicyapple") {
    single(st.Done("use_applecutter"), "get_poisonedseeds");
  } else if (x == kBackpack) {
    // The blinking goes on: the reopening restarts it with the ringtone.
    if (Ringing()) plat_.sound().Stop(kRingtone, 0.5);
    const bool answered = st.Done("clk_phoneon");
    // Both products wait for the answered call. Closing the bag while the phone rings grants
    // neither.
    GrantPair(x, {"get_token2", answered}, {"get_redhatpage2", answered});
  } else if (const TwoParts* t = FindTwoParts(x)) {
    // The item's name decides the product, and both halves must be in. The order in which they
    // went in is of no interest.
    single(st.Done(t->halves[0].use) && st.Done(t->halves[1].use), t->product);
  }
}

// The products of a two-product view that are free and not taken, in order,
// with one sound for what a closing hands out.
void inventory3::GrantPair(std::string_view x, Free first, Free second) {
  StorySteps& st = Steps(x);
  // Both answers are worked out before anything is granted, so they rest on the same state and the
  // sound plays once for two products. If the feather is taken and the knot is in, `a` is false
  // and `b` true, and only the shard is handed out.
  const bool a = first.free && !st.Done(first.step);
  const bool b = second.free && !st.Done(second.step);
  if (a || b) st.Sound(StorySteps::kGetSound);
  if (a) views_.Grant(x, first.step);
  if (b) views_.Grant(x, second.step);
}

// ---- the tale book -----------------------------------------------------------------

chapter_end::Outro inventory3::StoryOutro() {
  return {.video = "assets/levels/level3/inv_complex/inv_talebook/vid_lvl3outro",
          .audio = BookSound("aud_outro_lvl3"),
          .voice = BookSound("aud_outro_lvl3_voc"),
          .next_chapter = {},
          .next_room = {}};
}

void inventory3::RegisterBook() {
  StorySteps& st = Steps(kBook);
  // The book waits primed for the page that goes in next; the last page's
  // end is the story's.
  const Part prime = Again(plat_, [](inventory3& m) { m.PrimeBook(); });
  OnBoth(st, kOpenBook, "_end", prime, true);
  OnBoth(st, kPages[0].step, "_end", prime, true);
  OnBoth(st, kPages[1].step, "_end", prime, true);
  // The slot goes with whichever page is the last one in.
  for (const Page& page : kPages) {
    OnBoth(st, page.step, "_beg", Again(plat_, [step = page.step](inventory3& m) {
             // PageIn calls "_beg" before it marks the step done, so the page going in cannot
             // count itself among the done ones. It is left out of the test, and the slot goes if
             // all the others are in.
             StorySteps& book = m.Steps(kBook);
             for (const Page& other : kPages)
               if (other.step != step && !book.Done(other.step)) return;
             book.Delete(kPageSlot);
           }), true);
  }
  // The chapter is no longer under way: the credits lead to the main menu.
  OnBoth(st, kPages[2].step, "_inv", [pp = &plat_] {
    if (auto* chapter = pp->modules().Get<level3>("level3")) chapter->in_progress = false;
  }, false);
}

void inventory3::PrimeBook() {
  StorySteps& st = Steps(kBook);
  // A closed book keeps its cover. The frames of the page clips are only for the open one.
  if (!st.Done(kOpenBook)) return;
  for (const Page& page : kPages) {
    // The first page not yet in is the one to prepare for. With only the mermaid page in, the book
    // stands on the first frame of the red-hat clip. With all pages in, the loop ends and nothing
    // changes.
    if (st.Done(page.step)) continue;
    if (plat::Object* o = plat_.scene().Find(kBookAnim)) {
      if (auto c = o->clips.find(std::string(page.clip)); c != o->clips.end())
        plat_.scene().Set(kBookAnim, plat::Prop::Frame, c->second.first);
    }
    return;
  }
}

namespace {

// The book's clip; `done` at its end, at once when the book or the clip is
// missing (never stuck locked).
void BookClip(plat::Platform& p, std::string_view clip, Part done) {
  if (!p.scene().Exists(kBookAnim)) {
    p.scene().Seam("no scene object " + std::string(kBookAnim));
    if (done) done();
    return;
  }
  if (p.anim().PlayClip(kBookAnim, clip, done) == 0 && done) done();
}

// A page is taken only over the slot of the open book's view.
bool OnSlot(plat::Platform& p, const CompoundViews& views, std::string_view item) {
  // The check of the current view comes first, so a page dropped while another item's view is open
  // is refused.
  interface* ui = ctx::Ui(p);
  return ui && ui->GetCurrentComplexInv() == kBookView && views.DropsOn(item, kPageSlot);
}

}  // namespace

void inventory3::clk_opentalebook(int num) {
  StorySteps& st = Steps(kBook);
  // 1 opens the book alone, and 2 opens it for the mermaid page that was dropped on it while
  // closed. Another number, or a book already open, is ignored.
  if ((num != 1 && num != 2) || st.Done(kOpenBook)) return;
  Part after = nullptr;
  if (num == 2) {
    // The mermaid page goes in at once; the lock it takes follows the opening's.
    after = Again(plat_, [](inventory3& m) { m.PageIn(kPages[0].step, kPages[0].clip, nullptr); });
  }
  st.RunClick(kOpenBook, BookSound("aud_opn_book2"), [this](Part done) { BookClip(plat_, "play", std::move(done)); },
              std::move(after));
}

// Puts one page in for the live run. The order matters: "_beg" sees the page as not yet done, the
// mark then refuses a second drop while the page turns, and "_end" comes when the clip is over.
void inventory3::PageIn(std::string_view step, std::string_view clip, Part done) {
  StorySteps& st = Steps(kBook);
  // The callback below runs after this function has returned, so it keeps its own copy of the
  // name.
  const std::string name(step);
  st.Call(name + "_beg");
  st.SetDone(name);
  st.Lock(true);
  st.Sound(BookSound("aud_use_pages"));
  // The page sound runs beside the turn and ends nothing.
  if (plat_.scene().Exists(kBookTimer))
    plat_.scene().TimerStart(kBookTimer, kPageSoundAfter, Again(plat_, [](inventory3& m) {
                               m.Steps(kBook).Sound(BookSound("aud_pages"));
                             }));
  else
    plat_.scene().Seam("no scene object " + std::string(kBookTimer));
  // The turn alone decides when the page is in, which is why the page sound above has its own
  // timer.
  BookClip(plat_, clip, Again(plat_, [name, done](inventory3& m) {
             StorySteps& book = m.Steps(kBook);
             book.Call(name + "_end");
             // A caller that gives `done` takes over the lock as well. The last page uses this to
             // keep input locked until the book has closed.
             if (done) {
               done();
               return;
             }
             book.Lock(false);
           }));
}

void inventory3::use_mermaidpage() {
  StorySteps& st = Steps(kBook);
  const Page& page = kPages[0];
  if (st.Done(page.step) || !OnSlot(plat_, views_, page.item)) {
    HubsOf(plat_)->cmn.WrongApply();
    return;
  }
  // The page's "_inv" callbacks run before either path. If the book is closed, the opening comes
  // in between and PageIn follows from its end.
  st.Call(std::string(page.step) + "_inv");
  if (st.Done(kOpenBook))
    PageIn(page.step, page.clip, nullptr);
  else
    clk_opentalebook(2);
}

void inventory3::use_redhatpage() {
  StorySteps& st = Steps(kBook);
  const Page& page = kPages[1];
  CmnHub& cmn = HubsOf(plat_)->cmn;
  // The mermaid page must be in already and all four pieces of this page collected. Until then a
  // drop is a wrong use, even over the right place.
  if (st.Done(page.step) || !st.Done(kPages[0].step) || !cmn.CheckMultiObject("redhatpage", 4) ||
      !OnSlot(plat_, views_, page.item)) {
    cmn.WrongApply();
    return;
  }
  st.Call(std::string(page.step) + "_inv");
  PageIn(page.step, page.clip, nullptr);
}

// The last page: the book closes, the view goes, the outro plays, and the
// story ends with the credits.
void inventory3::use_lvl3cinderellapage() {
  StorySteps& st = Steps(kBook);
  const Page& page = kPages[2];
  // The red-hat page must be in, and that one in turn needed the mermaid page, so one test covers
  // the whole order.
  if (st.Done(page.step) || !st.Done(kPages[1].step) || !OnSlot(plat_, views_, page.item)) {
    HubsOf(plat_)->cmn.WrongApply();
    return;
  }
  st.Call(std::string(page.step) + "_inv");
  // Since `done` is given, PageIn leaves input locked through the closing clip. Once that ends,
  // the lock goes, the view is hidden, and the outro starts with nothing of the book on screen.
  PageIn(page.step, page.clip, Again(plat_, [](inventory3& m) {
           m.Steps(kBook).Sound(BookSound("aud_close_book"));
           BookClip(m.plat_, "func_final_book", Again(m.plat_, [](inventory3& n) {
                      n.Steps(kBook).Lock(false);
                      if (common_impl* core = Core(n.plat_)) core->HideComplexItem();
                      chapter_end::PlayOutro(n.plat_, StoryOutro(), [pp = &n.plat_] {
                        // The handlers of the last page's end are called after the outro and
                        // before the story is finished.
                        if (CmnHub* cmn = CmnOf(*pp)) cmn->CallEventHandler("use_lvl3cinderellapage_end");
                        chapter_end::FinishStory(*pp, "level_4", "mg_darkroom");
                      });
                    }));
         }));
}

// ---- the view in words --------------------------------------------------------------

std::vector<std::string> inventory3::ViewItemState(std::string_view item) const {
  std::vector<std::string> out;
  // A name without the "inv_complex_" prefix, or a view that is not in the scene, gives an empty
  // list.
  if (!item.starts_with("inv_complex_") || !plat_.scene().Exists(item)) return out;
  const std::string_view x = item.substr(std::string_view("inv_complex_").size());
  if (x == kBook) {
    StorySteps& st = views_.Steps(x);
    if (!st.Done(kOpenBook)) {
      out.push_back("tale book: closed; a click opens it, or drop the mermaid page on it");
      return out;
    }
    std::string in;
    for (const Page& page : kPages)
      if (st.Done(page.step)) in += (in.empty() ? "" : ", ") + std::string(page.words);
    // With the mermaid page in, the lines are "tale book: open, pages in: the mermaid page" and
    // "next page: the red-hat page". With all three in, the second line is left out.
    out.push_back("tale book: open, pages in: " + (in.empty() ? std::string("none") : in));
    for (const Page& page : kPages)
      if (!st.Done(page.step)) {
        out.push_back("next page: " + std::string(page.words));
        break;
      }
    return out;
  }
  if (x == "lvl3wire") {
    StorySteps& st = views_.Steps(x);
    int bends = 0;
    for (int n = 1; n <= 3; ++n) bends += st.Done(Numbered("clk_makelockpick", n)) ? 1 : 0;
    // Only one or two bends are worth a line: an untouched wire and a finished lockpick give none.
    if (bends > 0 && bends < 3) out.push_back("wire bent: " + std::to_string(bends) + " of 3 bends");
    return out;
  }
  const TwoParts* t = FindTwoParts(x);
  if (!t) return out;
  StorySteps& st = views_.Steps(x);
  std::string in;
  for (const Half& h : t->halves)
    if (st.Done(h.use)) in += (in.empty() ? "" : ", ") + std::string(h.words);
  // With just the blade in, this gives "put in: the blunt blade". An item with nothing in it yet
  // gives no line.
  if (!in.empty()) out.push_back("put in: " + in);
  return out;
}

}  // namespace game
