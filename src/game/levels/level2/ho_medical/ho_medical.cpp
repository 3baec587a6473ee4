// The medical scene: entering and leaving, the boxes, the selection and the
// pairs, the key's stage, the win's reward and the replay's restore.
#include "game/levels/level2/ho_medical/ho_medical.h"

#include <string>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/screen_point.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/strings.h"
#include "platform/trace.h"

namespace game {

namespace {

using plat::Value;
using ctx::Cmn;
using ctx::Core;
using ctx::Panels;

constexpr std::string_view kShort = "medical";
constexpr std::string_view kEnv = "assets/levels/common/audio/audio2/aud_hospitalroom_env";
constexpr std::string_view kOpenSound = "assets/levels/level2/ho_medical/audio/aud_opn_box";
constexpr std::string_view kCloseSound = "assets/levels/level2/ho_medical/audio/aud_cls_box";
constexpr std::string_view kSelectSound = "assets/levels/common/audio/aud_menter_ho";
constexpr std::string_view kReward = "inv_room13key";
constexpr std::string_view kWinPicture = "spr_medical_win";
constexpr double kBoxTime = 0.5;
constexpr double kPairTime = 0.5;
// The record's stage runs from 1 to kStages + 1: 1 while pairs are being made, 2 while the key
// waits, 3 once both stages are through.
constexpr int kStages = 2;

std::string Cat(std::string_view a, std::string_view b, std::string_view c = {}) {
  std::string s(a);
  s.append(b).append(c);
  return s;
}

Value Zeros() {
  Value v = Value::array();
  for (std::size_t k = 0; k < ho_medical::kKinds.size(); ++k) v.push_back(0);
  return v;
}

void Fade(plat::Platform& p, std::string_view object, double from, double to, plat::Action end = nullptr) {
  if (!p.scene().Exists(object)) return;
  p.anim().Start(object, plat::Channel::Alpha, {{0, 0, {from}}, {kBoxTime, 0, {to}}}, std::move(end));
}

void Unlock(plat::Platform* p) {
  if (CmnHub* c = Cmn(*p)) c->Lock(0);
}

ho_medical* Self(plat::Platform& p) { return p.modules().Get<ho_medical>(ho_medical::kRoom); }

}  // namespace

std::string ho_medical::Item(std::string_view kind, int twin) {
  return Cat("spr_medical_", kind, "_" + std::to_string(twin));
}
std::string ho_medical::Shadow(std::string_view kind, int twin) { return Item(kind, twin) + "_sh"; }
std::string ho_medical::FlyObject(std::string_view kind) { return Cat("obj_medical_", kind, "_fly"); }
std::string ho_medical::BoxClosed(int box) { return "spr_medical_box_" + std::to_string(box) + "_closed"; }
std::string ho_medical::BoxOpen(int box) { return "spr_medical_box_" + std::to_string(box) + "_open"; }

// Numbers start at 1 so that 0 can stand for no kind: "rope" gives 1 and "scotchtape" gives 12.
// Whoever indexes kKinds or the record's list takes 1 off again.
int ho_medical::FindPairInd(std::string_view kind) {
  for (std::size_t k = 0; k < kKinds.size(); ++k)
    if (kKinds[k].name == kind) return static_cast<int>(k) + 1;
  return 0;
}

ho_medical::ho_medical(plat::Platform& p)
    : RoomModule(p),
      ho_(p, {.room = std::string(kRoom),
              .short_name = std::string(kShort),
              .exit_room = std::string(kExitRoom),
              .exit = std::string(kExit),
              .gate = std::string(kGate)}) {
  // The core's pair hint reads the selection.
  Bind("changed_name", [this] { return Value::array({changed_name_[0], changed_name_[1]}); });
  Bind("OpenBox", &ho_medical::OpenBox);
  Bind("ItemFound", &ho_medical::ItemFound);
  Bind("stage_1", [] {});
  Bind("stage_2", &ho_medical::stage_2);
  Bind("HoComplete", &ho_medical::HoComplete);
  Bind("ViewState", &ho_medical::ViewState);
}

// Puts the state back to no open box and no selection, then registers the win and takes the
// snapshots. The snapshots must be taken before DrawScene deletes the items of made pairs, or a
// replay would have nothing to bring those back from.
void ho_medical::Init() {
  if (!HubsOf(plat_)) return;
  ho_.DefineRoom();
  replay_ = false;
  boxes_open_ = {0, 0};
  selected_item_.clear();
  changed_name_ = {"", ""};
  SetPairHint();
  // The key comes from the reward picture; the store room loses its way in
  // and its picture of the key's box, and shows the box open. Also at every
  // chapter load with the scene won.
  ho_.RegisterWin([pp = &plat_] {
    if (interface* m = ctx::Ui(*pp)) m->InventoryItemAdd(kReward, kWinPicture);
    plat::Scene& s = pp->scene();
    for (std::string_view o : {kGate, std::string_view("spr_clothesroom_ho_box_key")})
      if (s.Exists(o)) s.Delete(o);
    constexpr std::string_view open = "spr_clothesroom_ho_box_open";
    if (!s.Exists(open)) return;
    s.SetActive(open, true);
    s.SetVisible(open, true);
    s.Set(open, plat::Prop::Alpha, 1);
  });
  const plat::Scene& s = plat_.scene();
  start_.Clear();
  start_sh_.Clear();
  for (const Kind& k : kKinds)
    for (int t = 1; t <= 2; ++t) {
      start_.Take(s, Item(k.name, t));
      start_sh_.Take(s, Shadow(k.name, t));
    }
  for (const Kind& k : kKinds) start_.Take(s, FlyObject(k.name));
  // The key flies off at its find: the next replay needs it back.
  start_.Take(s, kKey);
  start_.Take(s, kKeyShadow);
}

// The hint pairs both twins of each kind with the closed sprite of the box they lie in. For rope
// that is spr_medical_rope_1 with spr_medical_box_1_closed and spr_medical_rope_2 with
// spr_medical_box_3_closed. DrawScene erases the entry for a replay, and DrawScene and stage_2 do
// so once the pairs are made.
void ho_medical::SetPairHint() {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  Value list = Value::array();
  for (const Kind& k : kKinds)
    list.push_back(Value::array({Value::array({Item(k.name, 1), BoxClosed(k.box[0])}),
                                 Value::array({Item(k.name, 2), BoxClosed(k.box[1])})}));
  h->game.double_hint[std::string(kShort)] = std::move(list);
}

// Leaves the record with a stage of {current, 2} and a list of twelve pairs, which Stage, Complete
// and Fly read by index. A replay, or a record with no stage, starts at stage 1 with no pair made.
void ho_medical::Load() {
  Value& r = Rec();
  if (ho_.Secret() || !r.contains("stage")) {
    r["stage"] = Value::array({1, kStages});
    r["complete"] = Zeros();
    return;
  }
  // A damaged record is made again from its finds, which say which pairs
  // are made and whether the key is found.
  const Value& complete = plat::Member(r, "complete");
  const Value& stage = plat::Member(r, "stage");
  const int current = plat::ToInt(plat::At(stage, 0), 0);
  const bool stage_fits = stage.is_array() && stage.size() == 2 && plat::ToInt(stage[1], 0) == kStages &&
                          current >= 1 && current <= kStages + 1;
  if (complete.is_array() && complete.size() == kKinds.size() && stage_fits) return;
  plat_.trace().Log("ho_medical: win_medical has no stage of two or no list of twelve pairs; made again from its finds");
  Value rebuilt = Zeros();
  int made = 0;
  bool key = false;
  // A pair counts once however often its flight object stands in the finds, as its entry must
  // still be 0 for made to go up. Otherwise duplicates could bring the count to twelve with a pair
  // still open.
  for (const Value& f : plat::Member(r, "found")) {
    const std::string object = plat::Str(plat::Member(f, "object"));
    key = key || object == kKey;
    for (std::size_t k = 0; k < kKinds.size(); ++k)
      if (object == FlyObject(kKinds[k].name) && plat::ToInt(rebuilt[k]) == 0) {
        rebuilt[k] = 1;
        ++made;
      }
  }
  // Eleven pairs give stage 1 even with the key among the finds; twelve give 2, or 3 when the key
  // was found too.
  const int at = made < static_cast<int>(kKinds.size()) ? 1 : key ? kStages + 1 : kStages;
  r["stage"] = Value::array({at, kStages});
  r["complete"] = std::move(rebuilt);
}

int ho_medical::Stage() const { return plat::ToInt(plat::At(plat::Member(Rec(), "stage"), 0), 1); }

// Takes a number from FindPairInd. The test for numbers below 1 also keeps kind - 1 from wrapping
// round to a huge index in the cast.
bool ho_medical::Complete(int kind) const {
  if (kind < 1) return false;
  return plat::ToInt(plat::At(plat::Member(Rec(), "complete"), static_cast<std::size_t>(kind - 1)), 0) == 1;
}

// A box is empty when all four kinds it holds are made, as a pair takes both twins away at once.
// Number 0, the mark of a free slot, counts as empty; a number above 6 does not, the key's box
// included.
bool ho_medical::CheckBoxForEmpty(int num) const {
  if (num == 0) return true;
  if (num < 1 || num > kBoxes) return false;
  // Cuts the last two characters, so "pen_2" becomes "pen". This needs twin numbers of one digit.
  for (std::string_view entry : kContent[static_cast<std::size_t>(num - 1)])
    if (!Complete(FindPairInd(entry.substr(0, entry.size() - 2)))) return false;
  return true;
}

// ---- entering and leaving ----

void ho_medical::PreOpen() {
  // Enter comes before DrawScene and the reading of the stage, because its callback, ReplaySetUp,
  // writes the record and brings back the objects that both depend on.
  common_impl* core = Core(plat_);
  if (!core) return;
  replay_ = ho_.Secret();
  ho_.Enter({kEnv}, true, [this] { ReplaySetUp(); });
  DrawScene();
  ho_.StartRecord();
  const int stage = Stage();
  if (progress::IsDone(Rec()) || stage > kStages) {
    core->DialogHo_Show();
    return;
  }
  Value tasks = stages_task(stage);
  if (interface_impl* panels = Panels(plat_)) panels->TaskPanelShow(tasks);
}

void ho_medical::Open() { ho_.PlayTheme(); }

// On a replay the pulse of a selected item is stopped here, so that it cannot write over the scale
// of 1 that Close sets. A normal visit keeps its selection.
void ho_medical::PreClose() {
  ho_.Leave(HoScene::kTaskPanel);
  if (replay_ && !changed_name_[0].empty()) plat_.anim().Stop(changed_name_[0], plat::Channel::Scale);
}

void ho_medical::Close() {
  // The way back to the extras room may have left the replay's progress
  // type already.
  if (!replay_) return;
  replay_ = false;
  // A replay leaves nothing lifted for the next one.
  plat::Scene& s = plat_.scene();
  if (!changed_name_[0].empty() && s.Exists(changed_name_[0])) {
    s.Attach(changed_name_[0], kRoom, true);
    s.Set(changed_name_[0], plat::Prop::ScaleX, 1);
    s.Set(changed_name_[0], plat::Prop::ScaleY, 1);
  }
  changed_name_ = {"", ""};
  selected_item_.clear();
}

// A replay starts with every box shut and no selection. A normal visit is drawn from the record
// instead, and boxes_open_ and the selection are left as they were.
void ho_medical::DrawScene() {
  plat::Scene& s = plat_.scene();
  Hubs* h = HubsOf(plat_);
  if (ho_.Secret()) {
    if (h) h->game.double_hint.erase(std::string(kShort));
    s.SetInput(kKey, false);
    s.Set(BoxOpen(kKeyBox), plat::Prop::Alpha, 0);
    s.Set(BoxClosed(kKeyBox), plat::Prop::Alpha, 1);
    for (int b = 1; b <= kBoxes; ++b) {
      plat_.anim().Stop(BoxOpen(b), plat::Channel::Alpha);
      plat_.anim().Stop(BoxClosed(b), plat::Channel::Alpha);
      s.Set(BoxOpen(b), plat::Prop::Alpha, 0);
      s.SetInput(BoxOpen(b), false);
      s.Set(BoxClosed(b), plat::Prop::Alpha, 1);
      s.SetInput(BoxClosed(b), true);
    }
    boxes_open_ = {0, 0};
    selected_item_.clear();
    changed_name_ = {"", ""};
    return;
  }
  for (std::size_t k = 0; k < kKinds.size(); ++k) {
    if (!Complete(static_cast<int>(k) + 1)) continue;
    for (int t = 1; t <= 2; ++t)
      for (const std::string& o : {Shadow(kKinds[k].name, t), Item(kKinds[k].name, t)})
        if (s.Exists(o)) s.Delete(o);
  }
  for (int b = 1; b <= kBoxes; ++b)
    if (CheckBoxForEmpty(b)) {
      s.SetInput(BoxClosed(b), false);
      s.SetInput(BoxOpen(b), false);
    }
  // Stage 2 is drawn in its end state, with the box open and the key ready, without the fade and
  // sound of stage_2.
  if (Stage() == 2) {
    if (h) h->game.double_hint.erase(std::string(kShort));
    s.SetInput(kKey, true);
    s.Set(BoxOpen(kKeyBox), plat::Prop::Alpha, 1);
    s.Set(BoxClosed(kKeyBox), plat::Prop::Alpha, 0);
  }
}

// Stage 1 asks for twelve finds of "pairs" and stage 2 for one of "key", the same names that Fly
// and KeyFound report. Another stage gives an empty list.
Value ho_medical::stages_task(int stage) const {
  Value tasks = Value::array();
  if (stage == 1) {
    Value hint = Value::array();
    for (const Kind& k : kKinds) hint.push_back(Value::array({Item(k.name, 1)}));
    interface::TaskPanelTaskAdd(tasks, "pairs", static_cast<int>(kKinds.size()), 0, std::move(hint));
  } else if (stage == 2) {
    interface::TaskPanelTaskAdd(tasks, "key", 1, 0, Value::array({Value::array({std::string(kKey)})}));
  }
  return tasks;
}

// ---- the boxes ----

void ho_medical::BoxInput(int box, bool open) {
  // The box must be 1 to 6, as it indexes kContent. Just one of its two sprites takes input, so a
  // click either opens or shuts it, and its items take input while it is open.
  plat::Scene& s = plat_.scene();
  s.SetInput(BoxOpen(box), open);
  s.SetInput(BoxClosed(box), !open);
  for (std::string_view entry : kContent[static_cast<std::size_t>(box - 1)]) {
    const std::string_view kind = entry.substr(0, entry.size() - 2);
    const std::string item = Cat("spr_medical_", entry);
    if (Complete(FindPairInd(kind)) || !s.Exists(item)) continue;
    s.SetInput(item, open);
    // A selection does not outlast its box: with rope_1 selected, shutting box 1 lets it go, so
    // that rope_2 cannot be paired with an item out of reach.
    if (!open && changed_name_[0] == item) {
      changed_name_[0].clear();
      selected_item_.clear();
      SelectAnim(item, false);
    }
  }
}

// The box shut on screen over 0.5 s, from where its sprites stand.
void ho_medical::CloseBox(int box) {
  // Reading the present alpha avoids a jump when the box is shut in mid-fade. Input and
  // boxes_open_ are the caller's to change.
  Fade(plat_, BoxClosed(box), plat_.scene().Get(BoxClosed(box), plat::Prop::Alpha), 1);
  Fade(plat_, BoxOpen(box), plat_.scene().Get(BoxOpen(box), plat::Prop::Alpha), 0);
}

// A click on an open box shuts it, and a click on a shut one opens it. From slots {1, 3}, a click
// on 3 gives {1, 0}, and a click on 5 gives {5, 0} after both open ones are shut.
void ho_medical::OpenBox(int num) {
  if (num < 1 || num > kBoxes) {
    plat_.trace().Seam("ho_medical: OpenBox of no box " + std::to_string(num));
    return;
  }
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  plat::Platform* pp = &plat_;
  if (boxes_open_[0] == num || boxes_open_[1] == num) {
    (boxes_open_[0] == num ? boxes_open_[0] : boxes_open_[1]) = 0;
    BoxInput(num, false);
    cmn->Lock(1, LockParams{.room = true});
    if (common_impl* core = Core(plat_)) core->PlayAudio("snd", kCloseSound);
    // The room stays locked until this fade ends. One of the two fades carries the unlock, as both
    // last 0.5 s.
    Fade(plat_, BoxClosed(num), 0, 1, [pp] { Unlock(pp); });
    Fade(plat_, BoxOpen(num), 1, 0);
    return;
  }
  if (boxes_open_[0] == 0) {
    boxes_open_[0] = num;
  } else if (boxes_open_[1] == 0) {
    boxes_open_[1] = num;
  } else {
    // A third box: both open ones shut.
    const std::array<int, 2> former = boxes_open_;
    for (int b : former) BoxInput(b, false);
    if (common_impl* core = Core(plat_)) core->PlayAudio("snd", kCloseSound);
    for (int b : former) CloseBox(b);
    boxes_open_ = {num, 0};
  }
  BoxInput(num, true);
  cmn->Lock(1, LockParams{.room = true});
  if (common_impl* core = Core(plat_)) core->PlayAudio("snd", kOpenSound);
  Fade(plat_, BoxClosed(num), 1, 0, [pp] { Unlock(pp); });
  Fade(plat_, BoxOpen(num), 0, 1);
}

// ---- the selection and the pairs ----

void ho_medical::ItemFound(std::string_view item_name, int task_num) {
  if (item_name == "key" && task_num == 0) {
    KeyFound();
    return;
  }
  const int kind = FindPairInd(item_name);
  // A binding with another name or twin is a fault of the scene data.
  if (kind == 0 || task_num < 1 || task_num > 2) {
    plat_.trace().Seam("ho_medical: ItemFound of no item '" + plat::Printable(item_name) + "' " +
                       std::to_string(task_num));
    return;
  }
  if (Complete(kind) || !plat_.scene().Exists(Item(item_name, task_num))) return;
  ChooseItem(item_name, task_num);
}

// With nothing selected, rope_1 becomes the selection. A second click on rope_1 drops it, a click
// on pen_1 moves it there, and a click on rope_2 makes the pair.
void ho_medical::ChooseItem(std::string_view kind, int twin) {
  if (common_impl* core = Core(plat_)) core->PlayAudio("snd", kSelectSound);
  const std::string item = Item(kind, twin);
  if (selected_item_.empty()) {
    changed_name_[0] = item;
    selected_item_ = std::string(kind);
    SelectAnim(item, true);
    return;
  }
  // This must come before the comparison of kinds: the same item has the same kind too, and would
  // otherwise be paired with itself.
  if (changed_name_[0] == item) {
    changed_name_[0].clear();
    selected_item_.clear();
    SelectAnim(item, false);
    return;
  }
  if (selected_item_ != kind) {
    const std::string former = changed_name_[0];
    SelectAnim(former, false);
    changed_name_[0] = item;
    selected_item_ = std::string(kind);
    SelectAnim(item, true);
    return;
  }
  changed_name_[1] = item;
  selected_item_.clear();
  FounPairAnim(FindPairInd(kind));
}

// A selected item moves to the flight layer and swells to 1.2 and back every 0.8 s. Letting go
// stops that repeat before easing to 1, or the two would both drive the scale.
void ho_medical::SelectAnim(const std::string& item, bool on) {
  plat::Scene& s = plat_.scene();
  if (!s.Exists(item)) return;
  plat::Animator& a = plat_.anim();
  if (on) {
    s.Attach(item, kFlyLayer, true);
    a.Start(item, plat::Channel::Scale, {{0, 0, {1, 1}}, {0.4, 0, {1.2, 1.2}}, {0.8, 0, {1, 1}}}, nullptr, true);
    return;
  }
  s.Attach(item, kRoom, true);
  a.Stop(item, plat::Channel::Scale);
  a.To(item, plat::Channel::Scale, {1, 1}, 0.15);
}

// The names are copied because changed_name_ is emptied at the end, while the flight still runs.
// The selected item stops pulsing first, which puts it back into the room, and the loop then lifts
// both items into the flight layer.
void ho_medical::FounPairAnim(int kind) {
  const Kind& k = kKinds[static_cast<std::size_t>(kind - 1)];
  const std::string first = changed_name_[0];
  const std::string second = changed_name_[1];
  SelectAnim(first, false);
  // The twin number is the last character: for spr_medical_rope_2, '2' - '0' is 2 and the other
  // twin is 3 - 2 = 1.
  const int t1 = first.back() - '0';
  const int t2 = 3 - t1;
  const std::array<int, 2> boxes = boxes_open_;
  plat::Scene& s = plat_.scene();
  plat::Animator& a = plat_.anim();
  plat::Platform* pp = &plat_;
  for (const auto& [item, twin] : {std::pair{first, t1}, std::pair{second, t2}}) {
    s.Attach(item, kFlyLayer, true);
    s.SetInput(item, false);
    // The start comes from the kind's table and is converted for the flight layer. The twins of
    // rope leave from (152, 142) and (885, 332) and meet at (529, 262).
    const plat::Point from = k.at[static_cast<std::size_t>(twin - 1)];
    const plat::Point fa = s.FromField(kFlyLayer, from);
    const plat::Point to = s.FromField(kFlyLayer, k.meet);
    // The fade would last until 0.6 s, but the move ends at 0.5 s, and Fly then deletes both
    // items.
    a.Start(item, plat::Channel::Alpha, {{0, 0, {1}}, {0.4, 0, {1}}, {0.6, 0, {0}}});
    const std::string shadow = item + "_sh";
    if (s.Exists(shadow)) a.Start(shadow, plat::Channel::Alpha, {{0, 0, {1}}, {0.2, 0, {0}}});
    plat::Action end = nullptr;
    // Just one of the two moves carries the end, so that Fly runs once for the pair.
    if (item == first)
      end = [pp, kind, boxes] {
        if (ho_medical* m = Self(*pp)) m->Fly(kind, boxes);
      };
    a.Start(item, plat::Channel::Pos, {{0, 0, {fa.x, fa.y}}, {kPairTime, 0, {to.x, to.y}}}, std::move(end));
  }
  changed_name_ = {"", ""};
}

// The two items go and the kind's flight object takes over, which is then reported as the find.
// Load relies on that object's name when it rebuilds the record.
void ho_medical::Fly(int kind, std::array<int, 2> boxes) {
  const Kind& k = kKinds[static_cast<std::size_t>(kind - 1)];
  plat::Scene& s = plat_.scene();
  for (int t = 1; t <= 2; ++t)
    if (s.Exists(Item(k.name, t))) s.Delete(Item(k.name, t));
  const std::string fly = FlyObject(k.name);
  if (s.Exists(fly)) s.Set(fly, plat::Prop::Alpha, 1);
  if (CmnHub* cmn = Cmn(plat_)) cmn->HoTaskFind(fly, "pairs", 1);
  // Marked before the boxes are tested, since CheckBoxForEmpty reads this list: the last pair of a
  // box would otherwise leave it counted as full.
  Value& complete = Rec()["complete"];
  if (complete.is_array() && complete.size() >= static_cast<std::size_t>(kind))
    complete[static_cast<std::size_t>(kind - 1)] = 1;
  for (int b : boxes) {
    if (b == 0 || !CheckBoxForEmpty(b)) continue;
    s.SetInput(BoxClosed(b), false);
    s.SetInput(BoxOpen(b), false);
    // A box that the player has shut since the match is in no slot; it loses its input but gets no
    // second closing fade.
    for (int& slot : boxes_open_) {
      if (slot != b) continue;
      slot = 0;
      CloseBox(b);
    }
  }
}

// ---- the key ----

void ho_medical::stage_2() {
  if (Hubs* h = HubsOf(plat_)) h->game.double_hint.erase(std::string(kShort));
  Value tasks = stages_task(2);
  if (interface_impl* panels = Panels(plat_)) panels->TaskPanelSetNewTask(tasks);
  if (common_impl* core = Core(plat_)) core->PlayAudio("snd", kOpenSound);
  plat::Platform* pp = &plat_;
  Fade(plat_, BoxClosed(kKeyBox), 1, 0);
  // The key takes input once the box is fully open, so it cannot be clicked during the fade.
  Fade(plat_, BoxOpen(kKeyBox), 0, 1, [pp] {
    if (pp->scene().Exists(kKey)) pp->scene().SetInput(kKey, true);
  });
}

void ho_medical::KeyFound() {
  plat::Scene& s = plat_.scene();
  if (Stage() != 2 || !s.Exists(kKey)) return;
  if (CmnHub* cmn = Cmn(plat_)) cmn->HoTaskFind(kKey, "key", 2);
  if (s.Exists(kKeyShadow)) s.Delete(kKeyShadow);
}

void ho_medical::HoComplete() { ho_.Complete(); }

// ---- the replay ----

void ho_medical::ReplaySetUp() {
  // The record goes back to stage 1 with no pair made, and the objects are then restored to match
  // it.
  Value& r = Rec();
  r["stage"] = Value::array({1, kStages});
  r["complete"] = Zeros();
  CreateNewObjects();
}

void ho_medical::CreateNewObjects() {
  plat::Scene& s = plat_.scene();
  start_.Restore(s);
  start_sh_.RestoreMissing(s);
}

// ---- the view ----

std::vector<std::string> ho_medical::ViewState() {
  const plat::Input& in = plat_.input();
  const plat::Scene& s = plat_.scene();
  const plat::Strings& text = plat_.strings();
  auto where = [&](std::string_view object) { return ScreenPointOf(plat_, object); };
  std::vector<std::string> out;
  if (progress::IsDone(Rec())) {
    out.push_back("medical: won");
    return out;
  }
  const int stage = Stage();
  if (stage >= 2) {
    out.push_back("medical: every pair made");
    // While the fade of stage_2 runs, the alpha is below 1 and the line says opening.
    const bool open = s.Exists(BoxOpen(kKeyBox)) && s.Get(BoxOpen(kKeyBox), plat::Prop::Alpha) >= 1;
    out.push_back(std::string("key box: ") + (open ? "open" : "opening"));
    if (s.Exists(kKey) && in.TakesInput(kKey)) out.push_back(text.Get("tsk_medical_key_name") + " at " + where(kKey));
    return out;
  }
  int made = 0;
  for (std::size_t k = 0; k < kKinds.size(); ++k) made += Complete(static_cast<int>(k) + 1) ? 1 : 0;
  out.push_back("medical: " + std::to_string(made) + " of " + std::to_string(kKinds.size()) + " pairs made");
  for (int b = 1; b <= kBoxes; ++b) {
    std::string line = "box " + std::to_string(b) + ": ";
    if (CheckBoxForEmpty(b)) {
      line += "empty";
    } else if (boxes_open_[0] == b || boxes_open_[1] == b) {
      line += "open, to shut at " + where(BoxOpen(b));
    } else {
      line += "closed, to open at " + where(BoxClosed(b));
    }
    out.push_back(line);
  }
  for (const Kind& k : kKinds)
    for (int t = 1; t <= 2; ++t) {
      const std::string item = Item(k.name, t);
      if (!s.Exists(item) || !in.TakesInput(item)) continue;
      // Swaps the first four characters: obj_medical_rope_fly becomes the text key
      // tsk_medical_rope_fly.
      out.push_back(text.Get(FlyObject(k.name).replace(0, 4, "tsk_")) + " " + std::to_string(t) + " at " +
                    where(item) + (changed_name_[0] == item ? ", selected" : ""));
    }
  return out;
}

}  // namespace game
