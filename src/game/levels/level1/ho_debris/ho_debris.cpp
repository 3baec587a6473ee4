// The debris scene's frame: entering and leaving, the pair stage, the stage
// change, the win and the replay's restore.
#include "game/levels/level1/ho_debris/ho_debris.h"
#include "game/levels/room_context.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/strings.h"

namespace game {

namespace {

using plat::Value;

// Parent of a half while it is lifted. SelectAnim attaches the selected half here and puts it back
// under kRoom when it is dropped; both halves of a match stay here for their flight.
constexpr std::string_view kFly = "obj_debris_items_fly";
constexpr std::string_view kExit = "grm_debris_doctorstudy";
constexpr std::string_view kExitRoom = "rm_doctorstudy";
constexpr std::string_view kSelectSound = "assets/levels/common/audio/aud_menter_ho";
constexpr std::string_view kEnv = "assets/levels/common/audio/aud_debris_env";

// Halves and items that the scene data gives a shadow.
constexpr std::array<std::string_view, 7> kShadows = {"spr_debris_brush2", "spr_debris_ship1", "spr_debris_feather2",
                                                      "spr_debris_boots2", "spr_debris_umbrella2",
                                                      "spr_debris_bandage", "spr_debris_bottle"};
// What each use step changes, restored when a replay starts over.
const std::array<std::vector<std::string_view>, 6> kActionObjects = {{
    {"obj_debris_use_glove", "anm_debris_use_glove", "obj_debris_knife"},
    {"obj_debris_use_knife", "anm_debris_use_knife", "anm_debris_doctor_breath", "anm_debris_doctor_breath_2"},
    {"obj_debris_use_amulet", "anm_debris_touch_cover", "anm_debris_touch_firstaidkit", "spr_debris_cover_open",
     "spr_debris_amulet_in_cover"},
    {"obj_debris_use_bandage", "spr_debris_hand1", "spr_debris_hand2"},
    {"obj_debris_use_zip", "spr_debris_first_aid_kit_open", "spr_debris_zip2"},
    {"obj_debris_use_bottle"},
}};
// Snapshotted into start_ together with the halves. The amulet has two entries, its object and its
// animation, so a restore needs both.
constexpr std::array<std::string_view, 7> kStageItems = {"spr_debris_glove",   "spr_debris_knife", "obj_debris_amulet",
                                                         "anm_debris_amulet",  "spr_debris_bandage",
                                                         "spr_debris_zip",     "spr_debris_bottle"};

// Half("ship", 1) gives "spr_debris_ship1", and Shadow of that gives "spr_debris_ship1_shadow".
// The names must match the scene data exactly.
std::string Half(std::string_view pair, int k) { return "spr_debris_" + std::string(pair) + std::to_string(k); }
std::string Shadow(std::string_view object) { return std::string(object) + "_shadow"; }

using ctx::Cmn;
using ctx::Core;
using ctx::Panels;

Value Arrow(double x, double y, double ang) { return Value{{"pos_x", x}, {"pos_y", y}, {"ang", ang}}; }

}  // namespace

ho_debris::ho_debris(plat::Platform& p)
    : RoomModule(p),
      ho_(p, {.room = std::string(kRoom),
              .short_name = "debris",
              .exit_room = std::string(kExitRoom),
              .exit = std::string(kExit),
              .gate = "gho_doctorstudy_debris"}),
      steps_(p, std::string(kRoom)) {
  Bind("use_ho_items", [] { return true; });
  Bind("changed_name", [this] { return Value::array({changed_name_[0], changed_name_[1]}); });
  // Lists "use_hoglove", "use_hoknife" and so on in kItems order. These are the same step names
  // the item chain marks done, so the prefix must stay alike in both places.
  Bind("ho_hint_progress_names", [] {
    Value v = Value::array();
    for (std::string_view i : kItems) v.push_back("use_ho" + std::string(i));
    return v;
  });
  Bind("ItemFound", &ho_debris::ItemFound);
  Bind("ViewState", &ho_debris::ViewState);
  Bind("stage_2", &ho_debris::stage_2);
  Bind("HoComplete", &ho_debris::HoComplete);
  Bind("win", &ho_debris::win);
  RegisterItemOps();
}

// Gives a reference into the progress record, so Load, PreOpen and Fly change the progress itself
// by writing through it.
Value& ho_debris::Rec() { return progress::RecordInUse(plat_, kWin); }

// "stage" holds {current, count}, so {1, 2} answers 1; a missing value reads as 0.
int ho_debris::Stage() { return plat::ToInt(plat::At(plat::Member(Rec(), "stage"), 0)); }

void ho_debris::Init() {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  ho_.DefineRoom();
  GameHub& g = h->game;
  InitMarked();
  changed_name_ = {"", ""};
  selected_item_.clear();
  cur_progress_ = "std";
  Value pairs = Value::array();
  for (std::string_view p : kPairs) pairs.push_back(Value::array({Half(p, 1), Half(p, 2)}));
  // Each entry names both halves of one pair, such as {"spr_debris_plate1", "spr_debris_plate2"}.
  // ItemList erases the "debris" key once the item chain takes over.
  g.double_hint["debris"] = std::move(pairs);
  // The handler holds the platform and no `this`, and looks the scene up when it runs.
  ho_.RegisterWin([pp = &plat_] {
    pp->scene().Delete("gho_doctorstudy_debris");
    pp->scene().Delete("spr_doctorstudy_closet_therapist");
  });
  // The snapshots are taken here, ahead of PreOpen, because DrawScene deletes joined halves and a
  // later snapshot would miss them.
  TakeRestoreLists();
}

void ho_debris::TakeRestoreLists() {
  const plat::Scene& s = plat_.scene();
  auto snap = [&s](HoSnapshots& into, std::string_view name) { into.Take(s, name); };
  // One list per use step, in the order of kItems: index 0 belongs to "use_hoglove".
  // CreateNewObjects pairs the two by index, so kActionObjects and kItems must keep the same
  // order.
  start_actions_.assign(kActionObjects.size(), {});
  for (std::size_t k = 0; k < kActionObjects.size(); ++k)
    for (std::string_view o : kActionObjects[k]) snap(start_actions_[k], o);
  start_.Clear();
  start_sh_.Clear();
  start_items_.Clear();
  start_items2_.Clear();
  for (std::string_view p : kPairs)
    for (int k = 1; k <= 2; ++k) snap(start_, Half(p, k));
  for (std::string_view o : kStageItems) snap(start_, o);
  for (std::string_view o : kShadows) snap(start_sh_, Shadow(o));
  for (std::string_view i : kItems) {
    const std::string item(i);
    snap(start_items_, "itm_debris_" + item);
    snap(start_items2_, "spr_debris_" + item + "_1");
    snap(start_items2_, "spr_debris_" + item + "_2");
    // The glove opens the chain and has no lock sprite; ItemList likewise passes 0 for it and 1
    // for the other items.
    if (i != "glove") snap(start_items2_, "spr_debris_" + item + "_lock");
  }
}

// Under "std" an existing record is kept and only missing fields are filled, so {2, 2} survives a
// load. Under another progress type both fields start over at each load.
void ho_debris::Load() {
  Value& r = Rec();
  const bool fresh = progress::TypeInUse(plat_) != "std";
  if (fresh || !r.contains("stage")) r["stage"] = Value::array({1, 2});
  // One flag per pair in kPairs order; Fly sets the flag at pair - 1 to 1.
  if (fresh || !r.contains("complete")) r["complete"] = Value::array({0, 0, 0, 0, 0, 0});
}

void ho_debris::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  Hubs* h = HubsOf(plat_);
  if (!cmn || !h) return;
  // Set before anything below runs, since Secret() reads this copy, and DrawScene, win and the
  // closing steps all branch on it.
  cur_progress_ = ho_.Secret() ? "secret" : "std";
  // The callback starts the scene over: the record goes back to stage 1 with no pair joined, then
  // the objects are rebuilt from the snapshots taken at Init.
  ho_.Enter({kEnv}, false, [this] {
    Value& r = Rec();
    r["stage"] = Value::array({1, 2});
    r["complete"] = Value::array({0, 0, 0, 0, 0, 0});
    CreateNewObjects();
  });
  DrawScene();
  // Done only until the record is started. Use unmarks the next item after each use, and marking
  // all six again on a later visit would undo that.
  if (!progress::IsStarted(Rec())) {
    cmn->InitHo("debris");
    for (std::string_view i : kItems) cmn->SetMarkedTask("debris", i);
  }
  const Value stage = plat::Member(Rec(), "stage");
  const int cur = Stage();
  const int count = plat::ToInt(plat::At(stage, 1));
  // A finished scene, or a stage past the last one such as {3, 2}, goes straight to the win and
  // returns before a panel is shown.
  if (progress::IsDone(Rec()) || cur > count) {
    win();
    return;
  }
  interface_impl* panels = Panels(plat_);
  if (!panels) return;
  if (cur == 1) {
    Value tasks = stages_task(1);
    panels->TaskPanelShow(tasks);
  } else {
    // Building this list has side effects: ItemList drops the pair hints and turns on input for
    // the glove, knife, amulet and bottle places.
    panels->ItemPanelShow(stages_task(2));
  }
}

void ho_debris::Open() {
  common_impl* core = Core(plat_);
  if (!core) return;
  ho_.PlayTheme();
  if (Secret()) return;
  if (!steps_.Done("tutor_6")) core->TutorialShow("tutor_6", 0, 512, 450, Value::array({Arrow(0, 150, 3.14)}));
  // stage_2 offers this tutorial at the moment of the change; asking here as well covers a player
  // who comes back during the item chain.
  if (Stage() == 2) ShowTutor17();
}

void ho_debris::ShowTutor17() {
  if (Secret() || steps_.Done("tutor_17")) return;
  if (common_impl* core = Core(plat_)) core->TutorialShow("tutor_17", 0, 512, 450, Value::array({Arrow(0, 150, 3.14)}));
}

void ho_debris::PreClose() {
  ho_.Leave(HoScene::kTaskPanel | HoScene::kItemPanel);
  // The pulse is stopped before Close sets the scale back to 1, so that it cannot write the scale
  // again afterwards.
  if (Secret() && !changed_name_[0].empty()) plat_.anim().Stop(changed_name_[0], plat::Channel::Scale);
}

void ho_debris::Close() {
  // A story visit returns here, so its selected half stays lifted and stays recorded in
  // changed_name_.
  if (!Secret()) return;
  // A replay leaves nothing lifted for the next one.
  if (!changed_name_[0].empty()) {
    plat::Scene& s = plat_.scene();
    if (s.Exists(changed_name_[0])) {
      s.Attach(changed_name_[0], kRoom, true);
      s.Set(changed_name_[0], plat::Prop::ScaleX, 1);
      s.Set(changed_name_[0], plat::Prop::ScaleY, 1);
    }
  }
  changed_name_ = {"", ""};
  selected_item_.clear();
}

// Brings the scene in line with the saved pairs. With "complete" at {0, 0, 1, 0, 0, 0} it deletes
// both ship halves and whichever of their shadows exist. A replay skips this, since its pairs come
// back from the snapshots.
void ho_debris::DrawScene() {
  if (Secret()) return;
  const Value complete = plat::Member(Rec(), "complete");
  plat::Scene& s = plat_.scene();
  for (std::size_t n = 0; n < kPairs.size(); ++n) {
    if (plat::Num(plat::At(complete, n)) != 1) continue;
    for (int k = 1; k <= 2; ++k) {
      // An earlier visit may have taken the pair already.
      for (const std::string& name : {Half(kPairs[n], k), Shadow(Half(kPairs[n], k))})
        if (s.Exists(name)) s.Delete(name);
    }
  }
}

Value ho_debris::stages_task(int stage) {
  if (stage == 2) return ItemList();
  Value hint = Value::array();
  // The hint carries the first half of each pair, as a list of its own. The pairs form a single
  // task with a target of 6 and 0 found.
  for (std::string_view p : kPairs) hint.push_back(Value::array({Half(p, 1)}));
  Value tasks = Value::array();
  interface::TaskPanelTaskAdd(tasks, "pairs", static_cast<int>(kPairs.size()), 0, std::move(hint));
  return tasks;
}

// ---- the pair rule ----

void ho_debris::ItemFound(std::string_view half, int pair) {
  // The index counts from 1. Anything outside 1 to 6 is dropped here, because the methods below
  // use pair - 1 on kPairs without a check.
  if (pair < 1 || pair > static_cast<int>(kPairs.size())) return;
  ChooseItem(std::string(half), pair);
}

// Clicking plate1 lifts it. Then brush2 puts plate1 down and is lifted instead; brush2 again puts
// it down; brush1 while brush2 is lifted joins the pair.
void ho_debris::ChooseItem(const std::string& half, int pair) {
  const std::string name(kPairs[static_cast<std::size_t>(pair - 1)]);
  if (selected_item_.empty()) {
    steps_.Sound(kSelectSound);
    changed_name_[0] = half;
    selected_item_ = name;
    SelectAnim(half, true);
    return;
  }
  // Tested before the pair names are compared: the same half has the same pair name too, and would
  // otherwise be joined with itself.
  if (half == changed_name_[0]) {
    const std::string former = changed_name_[0];
    changed_name_[0].clear();
    selected_item_.clear();
    SelectAnim(former, false);
    return;
  }
  steps_.Sound(kSelectSound);
  if (selected_item_ != name) {
    const std::string former = changed_name_[0];
    changed_name_[0] = half;
    selected_item_ = name;
    SelectAnim(former, false);
    SelectAnim(half, true);
    return;
  }
  // Reached only with the other half of the selected pair, so both names are set when the joining
  // starts.
  changed_name_[1] = half;
  FounPairAnim(pair);
}

void ho_debris::SelectAnim(const std::string& half, bool on, bool attach_back) {
  plat::Scene& s = plat_.scene();
  if (!s.Exists(half)) return;
  plat::Animator& a = plat_.anim();
  if (on) {
    s.Attach(half, kFly, true);
    a.Start(half, plat::Channel::Scale, {{0, 2, {1, 1}}, {0.4, 2, {1.2, 1.2}}, {0.8, 1, {1, 1}}}, nullptr, true);
    return;
  }
  // FounPairAnim passes false here, which keeps the first half on the fly layer for its flight.
  if (attach_back) s.Attach(half, kRoom, true);
  // The pulse must end before the short return to scale 1, as both drive the Scale channel of the
  // same half.
  a.Stop(half, plat::Channel::Scale);
  a.To(half, plat::Channel::Scale, {1, 1}, 0.15);
}

// Both halves fly to the midpoint between them: from (100, 200) and (300, 240) they meet at (200,
// 220), where the joined object is placed. They fade out from 0.4 to 0.6 as they arrive at 0.5.
void ho_debris::FounPairAnim(int pair) {
  const std::string first = changed_name_[0];
  const std::string second = changed_name_[1];
  // Cleared at once, so a click on another half during the flight starts a new selection.
  selected_item_.clear();
  SelectAnim(first, false, false);
  plat::Scene& s = plat_.scene();
  const plat::Point p1 = s.GetPos(first);
  const plat::Point p2 = s.GetPos(second);
  const plat::Point m{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
  s.Attach(second, kFly, true);
  // Input goes off on both halves, so neither can be picked again while it flies.
  s.SetInput(first, false);
  s.SetInput(second, false);
  const std::string joined = "obj_debris_" + std::string(kPairs[static_cast<std::size_t>(pair - 1)]) + "_fly";
  s.SetPos(joined, m.x, m.y);
  plat::Animator& a = plat_.anim();
  for (const std::string& h : {first, second}) {
    const plat::Point from = s.GetPos(h);
    a.Start(h, plat::Channel::Alpha, {{0, 0, {1}}, {0.4, 0, {1}}, {0.6, 0, {0}}});
    // Not every half casts a shadow.
    if (s.Exists(Shadow(h))) a.Start(Shadow(h), plat::Channel::Alpha, {{0, 0, {1}}, {0.2, 0, {0}}});
    // Only the first half's flight carries the end action, so Fly runs once per pair. It looks the
    // module up by room name when it fires instead of holding `this`.
    plat::Action end = nullptr;
    if (h == first)
      end = [pp = &plat_, pair] {
        if (auto* d = pp->modules().Get<ho_debris>(kRoom)) d->Fly(pair);
      };
    a.Start(h, plat::Channel::Pos, {{0, 0, {from.x, from.y}}, {0.5, 0, {m.x, m.y}}}, std::move(end));
  }
  changed_name_ = {"", ""};
}

void ho_debris::Fly(int pair) {
  const std::string name(kPairs[static_cast<std::size_t>(pair - 1)]);
  if (CmnHub* cmn = Cmn(plat_)) cmn->HoTaskFind("obj_debris_" + name + "_fly", "pairs", 1);
  Value& complete = Rec()["complete"];
  // The size check keeps a short or missing list from being written out of bounds: pair 6 needs
  // six entries.
  if (complete.is_array() && complete.size() >= static_cast<std::size_t>(pair))
    complete[static_cast<std::size_t>(pair - 1)] = 1;
}

void ho_debris::stage_2() {
  if (interface_impl* panels = Panels(plat_)) panels->ChangeTaskPanelToItemPanel(stages_task(2));
  ShowTutor17();
}

// ---- the end ----

void ho_debris::HoComplete() { ho_.Complete(); }

void ho_debris::win() {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  // A replay stays in the room and hands over to the secret room dialog, stopping its timer and
  // starting its animation. The story path runs the win's handler first, then leaves for
  // kExitRoom.
  if (Secret()) {
    h->cmn.SetEventDone(kWin);
    plat_.modules().Call("int_dialog_secretroom", "StopTimer");
    plat_.modules().Call("int_dialog_secretroom", "ShowAnim");
    return;
  }
  h->cmn.CallEventHandler(kWin, GetCurrentRoom(plat_));
  h->cmn.GotoRoom(kExitRoom);
}

// ---- the replay ----

void ho_debris::CreateNewObjects() {
  plat::Scene& s = plat_.scene();
  CmnHub* cmn = Cmn(plat_);
  for (std::size_t k = 0; k < kItems.size() && k < start_actions_.size(); ++k) {
    const std::string step = "use_ho" + std::string(kItems[k]);
    // Steps not used since the last start keep their objects as they are; only a used step has its
    // objects restored.
    if (!cmn || !cmn->IsEventDone(step)) continue;
    Value& r = progress::RecordInUse(plat_, step);
    // With done and start both back at 0 the step counts as unused, so its item can be used again
    // in the new run.
    rec::Slot(r, rec::done) = 0;
    rec::Slot(r, rec::start) = 0;
    start_actions_[k].Restore(s);
  }
  // Halves, stage items, shadows, panel entries and their sprites are restored whatever steps were
  // done.
  for (const HoSnapshots* list : {&start_, &start_sh_, &start_items_, &start_items2_}) list->Restore(s);
}

// ---- the view --------------------------------------------------------------------------

std::vector<std::string> ho_debris::ViewState() {
  plat::Scene& s = plat_.scene();
  const plat::Strings& text = plat_.strings();
  const plat::Input& in = plat_.input();
  // Where on screen a player finds the object: its centre, or else the first
  // point of it that nothing covers; "nowhere" when it is not there.
  auto where = [&](std::string_view object) -> std::string {
    const std::optional<plat::Rect> r = s.FieldRect(object);
    if (!r || !s.Exists(object)) return "nowhere";
    plat::Point at{r->x + r->w / 2, r->y + r->h / 2};
    // Only an object that takes input can count as covered; for others the centre is reported
    // without a hit test.
    bool covered = in.TakesInput(object) && in.HitTest(at) != object;
    // Tries points 4 apart, starting 2 inside the edge, row by row, and stops at the first that
    // hits the object. If none does, the centre is kept and the text ends in "(covered)".
    for (double y = r->y + 2; covered && y < r->y + r->h; y += 4)
      for (double x = r->x + 2; covered && x < r->x + r->w; x += 4)
        if (in.HitTest({x, y}) == object) {
          at = {x, y};
          covered = false;
        }
    const plat::Point p = s.FieldToScreen(at);
    return std::to_string(static_cast<int>(std::lround(p.x))) + "," +
           std::to_string(static_cast<int>(std::lround(p.y))) + (covered ? " (covered)" : "");
  };
  std::vector<std::string> out;
  CmnHub* cmn = Cmn(plat_);
  if (cmn && cmn->IsEventDone(kWin)) {
    out.push_back("debris: won");
    return out;
  }
  const Value& complete = plat::Member(Rec(), "complete");
  if (Stage() <= 1) {
    int joined = 0;
    // The comparison adds 1 for a joined pair and 0 otherwise.
    for (std::size_t n = 0; n < kPairs.size(); ++n) joined += plat::ToInt(plat::At(complete, n), 0) == 1;
    out.push_back("pairs: " + std::to_string(joined) + " of " + std::to_string(kPairs.size()) + " joined");
    for (std::size_t n = 0; n < kPairs.size(); ++n) {
      const std::string name = text.Get("tsk_debris_" + std::string(kPairs[n]) + "_fly");
      if (plat::ToInt(plat::At(complete, n), 0) == 1) {
        out.push_back("pair " + name + ": joined");
        continue;
      }
      out.push_back("pair " + name + ": halves at " + where(Half(kPairs[n], 1)) + " and " + where(Half(kPairs[n], 2)));
    }
    if (!changed_name_[0].empty())
      out.push_back("selected: " + text.Get("tsk_debris_" + selected_item_ + "_fly") + " at " + where(changed_name_[0]));
    return out;
  }
  int used = 0;
  std::string_view next;
  // Counts every used item and keeps the first unused one. With glove and knife used, that is 2
  // used and "amulet" next; with all six used, next stays empty.
  for (std::string_view item : kItems) {
    if (cmn && cmn->IsEventDone("use_ho" + std::string(item))) {
      ++used;
    } else if (next.empty()) {
      next = item;
    }
  }
  out.push_back("items: " + std::to_string(used) + " of " + std::to_string(kItems.size()) + " used");
  if (next.empty()) return out;
  const std::string name = text.Get("tsk_debris_" + std::string(next));
  const std::string entry = "itm_debris_" + std::string(next);
  // The amulet's scene object has the "obj_" prefix where the others have "spr_". SceneObject in
  // the item chain makes the same choice, and the two must agree.
  const std::string object = next == "amulet" ? std::string("obj_debris_amulet") : "spr_debris_" + std::string(next);
  // A live panel entry whose scene object is gone means the item has been found and waits to be
  // used. If the object is still there and takes input, it is yet to be found. Otherwise, as when
  // an earlier use has still to free it, it is reported as out of reach.
  if (in.TakesInput(entry) && !s.Exists(object)) {
    const std::string place = "obj_debris_use_" + std::string(next);
    out.push_back("next: use the " + name + " from the panel at " + where(entry) + " on " + text.Get("lbl_" + place) +
                  ", at " + where(place));
  } else if (s.Exists(object) && in.TakesInput(object)) {
    out.push_back("next: find the " + name + " at " + where(object));
  } else {
    out.push_back("next: the " + name + ", not yet in reach");
  }
  return out;
}

}  // namespace game
