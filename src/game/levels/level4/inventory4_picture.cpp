/*
 * Runs three small inventory views, a framed picture, a syringe and a wire, as named steps that
 * are marked once done. The constructor binds clicks and drops to methods, and Init hangs the
 * removal of each bar item on the steps that give its products. Products are handed out by the
 * take methods, or by Close if the player leaves without taking them. Both paths read and mark the
 * same steps, so nothing is given twice. Init has to run before a take: it registers the "_inv"
 * part that TakePicture calls.
 */
#include "game/levels/level4/inventory4_picture.h"

#include <algorithm>
#include <string>

#include "game/interface/int_map_impl.h"
#include "game/levels/common/compound_views.h"
#include "game/levels/common/screen_point.h"
#include "game/levels/common/story_steps.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "platform/platform.h"
#include "platform/scene.h"
#include "platform/value.h"

namespace game {

namespace {

using Part = StorySteps::Part;

// ---- the picture in frame ----
constexpr std::string_view kFrame = "pictureinframe";
constexpr std::string_view kPicture = "get_charitypicture";
constexpr std::string_view kButton = "get_lvl4button";
constexpr std::string_view kPictureSprite = "spr_complex_pictureinframe_charitypicture";
constexpr std::string_view kButtonSprite = "spr_complex_pictureinframe_lvl4button";
constexpr int kClue = 1;
constexpr int kDiaryPage = 13;
constexpr std::string_view kPhotoCaption = "complex_pictureinframe_after_get_photo";

// ---- the big syringe ----
constexpr std::string_view kSyringe = "bigsyringe";
constexpr std::array<std::string_view, 3> kSyringeClicks = {"clk_openpackage", "clk_removeneedlecover",
                                                            "clk_putneedleontosyringe"};
constexpr std::string_view kNeedleOn = "clk_putneedleontosyringe";
constexpr std::string_view kSyringeTake = "get_syringewithneedle";
constexpr std::string_view kSyringeTarget = "obj_complex_bigsyringe_syringewithneedle";

// ---- the thick wire ----
constexpr std::string_view kWire = "thickwire";
constexpr std::string_view kPliers = "use_pliers";
constexpr std::string_view kPliersItem = "inv_pliers";
constexpr std::string_view kPliersPlace = "obj_complex_thickwire_use_pliers";
constexpr std::string_view kPen = "get_selfmadepen";
constexpr std::string_view kPenFly = "spr_complex_thickwire_selfmadepen_fly";
constexpr std::string_view kBentWire = "anm_complex_thickwire_use_pliers";

// Close and State answer false for a name that is not in the list, which leaves it to another
// group.
bool Mine(std::string_view x) { return std::ranges::find(PictureViews::kItems, x) != PictureViews::kItems.end(); }

// The item `x` leaves the bar once every take of `takes` is done.
Part ItemOut(plat::Platform& p, std::string_view x, std::vector<std::string_view> takes) {
  // The handler runs long after Init, so it owns the item name and the list. A step has to be
  // marked done before its part runs, because the loop reads the marks: with the picture done and
  // the button not, the frame stays in the bar.
  return [pp = &p, item = CompoundViews::Item(x), takes = std::move(takes)] {
    CmnHub* cmn = CmnOf(*pp);
    interface* ui = ctx::Ui(*pp);
    if (!cmn || !ui) return;
    for (std::string_view t : takes)
      if (!cmn->IsEventDone(t)) return;
    ui->InventoryItemRemove(item);
  };
}

}  // namespace

PictureViews::PictureViews(inventory4& m, plat::Platform& p, CompoundViews& views) : Inventory4Group(m, p, views) {
  Op(std::string(kPicture), [this] { TakePicture(true); });
  Op(std::string(kButton), [this] { TakePicture(false); });
  // The syringe's zones take input one after the other; each click plays its row.
  for (std::string_view step : kSyringeClicks) Op(std::string(step), [this, step] { Steps(kSyringe).Live(step); });
  Op(std::string(kSyringeTake), [this] { TakeSyringe(); });
  Op(std::string(kPliers), [this] { UsePliers(); });
  Op(std::string(kPen), [this] { TakePen(); });
}

void PictureViews::Init() {
  StorySteps& pic = Steps(kFrame);
  // The frame goes with the second of its two products, whichever that is.
  const Part frame_out = ItemOut(plat_, kFrame, {kPicture, kButton});
  // A load replays the picture's row whole; the live takes run its own part
  // alone under "_inv" (the global task, the picture into the bar, its
  // sparkle gone) and leave the clue part to the next load.
  if (const StorySteps::Row* row = pic.FindRow(kPicture)) {
    // A key of its own lets the live take run part of the row while a load still replays all of
    // it.
    const std::string inv = std::string(kPicture) + "_inv";
    // The returned part keeps copies of the steps and of the action list, since it outlives both
    // the row pointer and this method. It is mutable because RunActions is given the stored list
    // itself.
    auto run = [pic](plat::Value list) -> Part {
      return [pic, list = std::move(list)]() mutable { pic.RunActions(list); };
    };
    pic.On(inv, run(row->task), false);
    // Item and source come from the row that a load replays, so the live take and the load cannot
    // drift apart.
    pic.Get(inv, {.item = row->item, .from = row->from});
    pic.On(inv, run(row->instant), false);
    pic.On(inv, frame_out, false);
  }
  // Needed besides the "_inv" entry above, because a load runs the full row and not the live part.
  pic.On(kPicture, frame_out, false);
  pic.On(kButton, frame_out, false);
  // Syringe and wire give one product each, so a list of one step removes the item at the first
  // take.
  Steps(kSyringe).On(kSyringeTake, ItemOut(plat_, kSyringe, {kSyringeTake}), false);
  Steps(kWire).On(kPen, ItemOut(plat_, kWire, {kPen}), false);
}

// ---- the picture in frame ------------------------------------------------------------

void PictureViews::PictureShown() const {
  // TakePicture and Close call this only when the picture was newly given, so the task panel does
  // not come up for a repeat. Without panels nothing happens.
  if (interface_impl* panels = ctx::Panels(plat_)) {
    panels->CompleteClues(plat::Value::array({kClue}));
    panels->ShowGlobalTask();
  }
}

void PictureViews::TakePicture(bool photo) {
  StorySteps& st = Steps(kFrame);
  // Either click takes both products, so a further click while the view is going away finds
  // nothing left and must not play the sound again.
  if (st.Done(kPicture) && st.Done(kButton)) return;
  // The picture is marked first: its part keeps the frame in the bar, and
  // the button's, right after it, takes the frame away.
  const bool picture_now = !st.Done(kPicture);
  // The answer was stored before the step is marked; asked again further down, Done would already
  // be true and the clue would be missed.
  if (picture_now) {
    st.SetDone(kPicture);
    st.Call(std::string(kPicture) + "_inv");
  }
  if (!st.Done(kButton)) {
    // Marked before its part is called: the removal check reads the marks, and an unmarked button
    // would keep the empty frame in the bar.
    st.SetDone(kButton);
    st.Call(kButton);
  }
  if (picture_now) PictureShown();
  // Which of the two was clicked matters only here: the diary page and the caption belong to a
  // click on the picture.
  if (photo) {
    if (auto* map = plat_.modules().Get<int_map_impl>("int_map_impl")) map->AddDiarypage(kDiaryPage);
    if (CmnHub* cmn = CmnOf(plat_)) cmn->ShowBbt(kPhotoCaption);
  }
  st.Sound(StorySteps::kGetSound);
  // Hidden last, when both steps are done, so a Close that follows has nothing to grant and plays
  // no second sound.
  if (common_impl* core = ctx::Core(plat_)) core->HideComplexItem();
}

// ---- the big syringe -----------------------------------------------------------------

void PictureViews::TakeSyringe() {
  // The needle's click is the last of the three, so this one step stands for the whole row.
  if (Steps(kSyringe).Done(kNeedleOn)) TakeProduct(kSyringe, kSyringeTake);
}

// ---- the thick wire ------------------------------------------------------------------

void PictureViews::UsePliers() {
  StorySteps& st = Steps(kWire);
  // Pliers already used count as a wrong drop too, so the bending cannot be played twice.
  if (st.Done(kPliers) || !views_.DropsOn(kPliersItem, kPliersPlace)) {
    if (CmnHub* cmn = CmnOf(plat_)) cmn->WrongApply();
    return;
  }
  st.PlayStep(kPliers);
}

void PictureViews::TakePen() {
  StorySteps& st = Steps(kWire);
  // The pen exists only after the bending and can be taken once.
  if (!st.Done(kPliers) || st.Done(kPen)) return;
  // The pen flies out of the view from its own sprite.
  if (plat_.scene().Exists(kPenFly)) plat_.scene().Set(kPenFly, plat::Prop::Alpha, 1);
  TakeProduct(kWire, kPen);
}

// ---- the close functions -------------------------------------------------------------

bool PictureViews::Close(std::string_view x) {
  if (!Mine(x)) return false;
  StorySteps& st = Steps(x);
  bool granted = false;
  // Grants a step only if it is ready and not done, and tells whether it did. The shared flag lets
  // two grants end in one sound.
  auto grant = [&](bool ready, std::string_view step) {
    if (!ready || st.Done(step)) return false;
    Grant(x, step);
    granted = true;
    return true;
  };
  if (x == kFrame) {
    // The first close hands out both, touched or not.
    if (grant(true, kPicture)) PictureShown();
    // Asked separately from the picture: if only the button is still due, it alone is granted and
    // the task panel stays away.
    grant(true, kButton);
  } else if (x == kSyringe) {
    grant(st.Done(kNeedleOn), kSyringeTake);
  } else if (x == kWire && st.Done(kPliers) && !st.Done(kPen)) {
    // The pen's flying sprite is made visible before the grant, just as in TakePen.
    if (plat_.scene().Exists(kPenFly)) plat_.scene().Set(kPenFly, plat::Prop::Alpha, 1);
    grant(true, kPen);
  }
  // Closing an empty or unfinished view stays silent.
  if (granted) st.Sound(StorySteps::kGetSound);
  return true;
}

// ---- the views in words --------------------------------------------------------------

bool PictureViews::State(std::string_view x, std::vector<std::string>& out) const {
  if (!Mine(x)) return false;
  StorySteps& st = Steps(x);
  if (x == kFrame) {
    // Collects what is still in the frame. With both left the two are joined by " and "; with one
    // left it stands alone.
    std::string ready;
    if (!st.Done(kPicture)) ready += "the charity picture" + AtScreenPoint(plat_, kPictureSprite);
    if (!st.Done(kButton))
      ready += (ready.empty() ? "" : " and ") + std::string("the button on the frame") + AtScreenPoint(plat_, kButtonSprite);
    out.push_back(ready.empty() ? std::string("picture in frame: empty")
                                : "picture in frame: " + ready + " can be taken; either takes both");
    return true;
  }
  if (x == kSyringe) {
    // Asked from the last step back to the first, because earlier steps stay done: with the needle
    // on, the package test would be true as well and would describe an old state.
    if (st.Done(kNeedleOn))
      out.push_back("big syringe: the needle is on; the syringe" + AtScreenPoint(plat_, kSyringeTarget) +
                    " can be taken");
    else if (st.Done("clk_removeneedlecover"))
      out.push_back("big syringe: the needle's cover is off; the needle" +
                    AtScreenPoint(plat_, "obj_complex_bigsyringe_clk_putneedleontosyringe") +
                    " can be put on the syringe");
    else if (st.Done("clk_openpackage"))
      out.push_back("big syringe: the package is open; the needle still has its cover" +
                    AtScreenPoint(plat_, "obj_complex_bigsyringe_clk_removeneedlecover"));
    else
      out.push_back("big syringe: still sealed in its package" +
                    AtScreenPoint(plat_, "obj_complex_bigsyringe_clk_openpackage"));
    return true;
  }
  // Frame and syringe have returned above, so what is left is the wire.
  if (st.Done(kPliers))
    out.push_back("thick wire: bent into a pen" + AtScreenPoint(plat_, kBentWire, " that can be taken"));
  else
    out.push_back("thick wire: straight and stiff" + AtScreenPoint(plat_, kPliersPlace) + "; pliers could bend it");
  return true;
}

}  // namespace game
