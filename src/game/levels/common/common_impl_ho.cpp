// Hidden-object scenes: entry, finds, marks, the scene's end.
#include <cstddef>
#include <string>
#include <utility>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "platform/anim.h"
#include "platform/platform.h"

namespace game {

namespace {

using plat::At;
using plat::Value;

constexpr std::string_view kFindSound = "assets/levels/common/audio/aud_clk_ho_sfx2";
constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_ho";
constexpr std::string_view kNameFont = "assets/fonts/amarante_regular";
constexpr double kNameFontSize = 26;
// The popup's alpha, Y and scale tracks all end at this time, so the name fades out just as its
// rise ends.
constexpr double kNameTime = 2;
constexpr double kNameRise = 80;
// The replay results window of the extras room.
constexpr std::string_view kReplayWindow = "int_dialog_secretroom";

// Builds an owned string, so the result does not depend on how long the views it was made from
// stay valid.
std::string Cat(std::string_view a, std::string_view b) {
  std::string s(a);
  s.append(b);
  return s;
}

std::string Cat(std::string_view a, std::string_view b, std::string_view c) {
  std::string s = Cat(a, b);
  s.append(c);
  return s;
}

// The text after the first "_" ("spr_shed_rake" -> "shed_rake"); the whole
// name when it has none.
std::string_view ShortName(std::string_view object) { return CmnHub::GetObjectName(object).value_or(object); }

// The current room's short name when it is a hidden-object scene, else "".
std::string CurrentScene(plat::Platform& p) {
  // Room "ho_shed" gives "shed", the bare name from which the methods below build "win_shed" for
  // the record and "ho_shed" for the module. ShortName returns a view into the local `room`, so
  // the result has to be copied into a string.
  const std::string room = GetCurrentRoom(p);
  if (CmnHub::GetObjectPrefix(room) != "ho") return {};
  return std::string(ShortName(room));
}

// Returns a reference, so the case without hubs needs the static empty string to refer to. An
// empty type makes HoRecord return null.
const std::string& TypeInUse(plat::Platform& p) {
  static const std::string kNone;
  const Hubs* h = HubsOf(p);
  return h ? h->prg.current : kNone;
}

// The stage pair {current, last} of a record, when it has one.
struct Stage {
  // The scene is past its stages only when current exceeds last: {3, 3} is still in its final
  // stage, {4, 3} has passed it.
  double current = 0;
  double last = 0;
  bool Passed() const { return current > last; }
};
std::optional<Stage> StageOf(const Value& record) {
  // Anything but an array of at least two entries means that the scene has no stages, and
  // DialogHo_Show then takes its plain ending.
  const Value& stage = plat::Member(record, "stage");
  if (!stage.is_array() || stage.size() < 2) return std::nullopt;
  return Stage{plat::Num(stage[0]), plat::Num(stage[1])};
}

// Empty when there are no hubs, no relations or no entry for the scene. Callers test for that and
// leave the current room as it is.
std::string ExitRoom(plat::Platform& p, std::string_view ho_name) {
  const Hubs* h = HubsOf(p);
  if (!h || !h->game.relations) return {};
  auto it = h->game.relations->find(Cat("ho_", ho_name));
  return it == h->game.relations->end() ? std::string() : it->second.exitroom;
}

// Makes the entry an array when it is missing or holds something else, whose old value is then
// lost. The reference points into the record, so use it before the record is changed elsewhere.
Value& List(Value& record, std::string_view key) {
  Value& v = record[std::string(key)];
  if (!v.is_array()) v = Value::array();
  return v;
}

// Path to one mark inside the record's "unmark" object. SetMarkedTask writes done 0 there,
// UnmarkItem raises it to 1, and IsUnmarkedTask reads it back. Tasks and items share this one set
// of names.
Value& Unmark(Value& record, std::string_view name) {
  return progress::Obj(progress::Obj(record, "unmark"), name);
}

// There is no floor at zero, so a completed item must be counted just once. Without an interface
// nothing happens.
void LowerCountdown(plat::Platform& p) {
  if (interface* m = interface::Of(p)) --m->itempanel.countdown;
}

// Without an interface the answer is 0, the same number that means nothing is left to find.
int Countdown(plat::Platform& p) {
  const interface* m = interface::Of(p);
  return m ? m->itempanel.countdown : 0;
}

}  // namespace

// Gives scene data its by-name access to the methods below. The lambdas hold `this`, so the object
// has to outlive its bindings.
void common_impl::RegisterHoOps() {
  Bind("InitHo", &common_impl::InitHo);
  Bind("ProcessHoStart", [this](std::string_view ho, bool delete_shadows) { ProcessHoStart(ho, delete_shadows); });
  // Scene data binds a find with the sender first.
  Bind("HoTaskFind", [this](std::string_view sender, std::string_view task, int show_name) {
    HoTaskFind(sender, task, show_name);
  });
  Bind("HoItemFind", [this](const Value& sender, int show_name, bool dont_set, int part) {
    HoItemFind(sender, show_name, dont_set, part);
  });
  // Without an item name the object's short name gives it.
  Bind("SetHoItemFind", [this](std::string_view ho, std::string_view object, const Value& item) {
    // The optional passed on is only a view into `name`, which therefore has to stay alive until
    // the call returns.
    const std::string name = plat::Str(item);
    SetHoItemFind(ho, object, item.is_string() ? std::optional<std::string_view>(name) : std::nullopt);
  });
  Bind("HoItemUse", &common_impl::HoItemUse);
  // By name the list comes back with the entry appended.
  Bind("ItemPanelColorItemAdd", [this](Value items, std::string_view item, int parts, int marked, const Value& hint) {
    ItemPanelColorItemAdd(items, item, parts, marked, hint);
    return items;
  });
  Bind("HoItemCountColor", &common_impl::HoItemCountColor);
  Bind("SetMarkedTask", [this](std::string_view ho, std::string_view task) { SetMarkedTask(ho, task); });
  Bind("UnmarkTask", [this](std::string_view ho, std::string_view task) { UnmarkTask(ho, task); });
  Bind("UnmarkItem", [this](std::string_view ho, std::string_view item) { UnmarkItem(ho, item); });
  Bind("IsUnmarkedTask", [this](std::string_view ho, std::string_view task) { return IsUnmarkedTask(ho, task); });
  Bind("DialogHo_Show", [this](bool cheater_skip_ho) { DialogHo_Show(cheater_skip_ho); });
  Bind("DialogHo_Hide", &common_impl::DialogHo_Hide);
}

// --- records and the scene module ---------------------------------------------------------

Value* common_impl::HoRecord(std::string_view ho_name) {
  // Null comes back only when no type is in use or the scene name is empty. Otherwise a missing
  // entry, or one that is not an object, is replaced by a new record, so merely asking can write
  // to the table. The methods below ask again after calling other code instead of holding the
  // pointer across those calls.
  const std::string& type = TypeInUse(plat_);
  if (type.empty() || ho_name.empty()) return nullptr;
  Value& table = progress::Table(plat_, type);
  const std::string name = Cat("win_", ho_name);
  auto it = table.find(name);
  if (it == table.end() || !it->is_object()) return &(table[name] = progress::NewRecord());
  return &*it;
}

// Reads a field by calling it on the module "ho_<name>" with no arguments. Null means that the
// module does not define it, and some callers care only about that and never look at the value.
Value common_impl::HoModuleField(std::string_view ho_name, std::string_view field) {
  Value v;
  if (!plat_.modules().CallIfDefined(Cat("ho_", ho_name), field, Value::array(), &v)) return Value();
  return v;
}

// --- entry ---------------------------------------------------------------------------------

void common_impl::InitHo(std::string_view ho_name) {
  // Sent before the record is looked up, so the event goes out even when there is no record to
  // reset.
  if (port* hub = port::Of(plat_)) hub->LogEvent(Cat("win_", ho_name), "open");
  Value* record = HoRecord(ho_name);
  if (!record) return;
  // Starts the scene over: marks and finds are emptied, while other entries such as "stage" and
  // "item_parts" are left as they are.
  rec::Slot(*record, rec::start) = 1;
  (*record)["unmark"] = Value::object();
  (*record)["found"] = Value::array();
  if (plat::Flag(HoModuleField(ho_name, "use_ho_items"))) (*record)["found_items_for_use"] = Value::array();
}

// Brings the freshly drawn scene in line with the record. Finished finds lose their objects, and
// items still waiting for use are shown in their picked-up state. The scene is changed here, but
// the record is not.
void common_impl::ProcessHoStart(std::string_view ho_name, bool delete_shadows) {
  // Copied: the deletions below may run scene code that writes the record.
  const Value* found_record = progress::Find(plat_, Cat("win_", ho_name));
  if (!found_record) return;
  const Value record = *found_record;
  plat::Scene& s = plat_.scene();
  // Drawn again from the record on every entry: what an earlier visit took is gone already.
  auto drop = [&s](const std::string& name) {
    if (s.Exists(name)) s.Delete(name);
  };
  // Having "item_parts" is what makes a scene colour fill, the same test as in HoItemFind. Its
  // item finds are skipped below, because ItemPanelColorItemAdd shows their fill.
  const bool color_fill = record.contains("item_parts");
  const Value& found = plat::Member(record, "found");
  // Only whether the field is defined counts here, not its value.
  const bool tasks_img = !HoModuleField(ho_name, "tasks_img").is_null();
  auto shadow = [&](const std::string& object) {
    if (delete_shadows) drop(object + "_shadow");
  };
  if (found.is_array()) {
    for (const Value& f : found) {
      const std::string object = plat::Str(plat::Member(f, "object"));
      if (f.contains("task")) {
        drop(object);
        shadow(object);
        if (tasks_img) {
          Value img;
          const std::string id = interface::TaskPanelGetTaskId(ho_name, plat::Str(plat::Member(f, "task")));
          // The panel has to know the call and also answer yes before the picture goes. For
          // "spr_shed_rake" that is "spr_shed_rake_task_img".
          if (plat_.modules().Call("int_taskpanel_impl", "IsTaskImg", Value::array({id}), &img) && plat::Flag(img))
            drop(Cat("spr_", ShortName(object), "_task_img"));
        }
      } else if (f.contains("item") && !color_fill) {
        drop(plat::Str(plat::Member(f, "item")));
        drop(object);
        shadow(object);
      }
    }
  }
  if (!plat::Flag(HoModuleField(ho_name, "use_ho_items"))) return;
  const Value& waiting = plat::Member(record, "found_items_for_use");
  if (!waiting.is_array()) return;
  // These items were found but not yet used, so the item itself stays and accepts input. For
  // "itm_shed_rake" the look is "shed_rake": "spr_shed_rake_1" is deleted and "spr_shed_rake_2"
  // becomes visible.
  for (const Value& f : waiting) {
    const std::string object = plat::Str(plat::Member(f, "object"));
    const std::string item = plat::Str(plat::Member(f, "item"));
    const std::string_view look = ShortName(item);
    drop(object);
    drop(Cat("spr_", look, "_1"));
    s.SetInput(item, true);
    s.Set(Cat("spr_", look, "_2"), plat::Prop::Alpha, 1);
    shadow(object);
  }
}

// --- finds -----------------------------------------------------------------------------------

void common_impl::HoStopwatchStep(std::string_view ho_name) {
  // A replay leaves the achievement stopwatch alone.
  if (progress::InReplay(plat_)) return;
  // The stopwatch operations come with the time passing; until then nothing runs.
  if (!plat_.scene().Exists(Cat("tmr_", ho_name, "_object_achiev"))) Call("StopwatchHoStart");
  // Runs after each find, while the start above is left out once the scene's timer object exists.
  Call("StopwatchHoEnd");
}

void common_impl::HoTaskFind(std::string_view sender_name, std::string_view task_name, int show_name) {
  // Copies: the caller's texts may live in scene data or records changed below.
  const std::string sender(sender_name);
  const std::string task(task_name);
  // Input goes off before anything else, so another click cannot report the same object twice.
  plat_.scene().SetInput(sender, false);
  const std::string ho = CurrentScene(plat_);
  PlayAudio("snd", kFindSound);
  if (Value* record = HoRecord(ho)) rec::Slot(*record, rec::start) = 1;
  // For "spr_shed_rake", 1 shows the text "tsk_shed_rake" and 2 shows "tsk_shed_rake_name". Other
  // values show no popup.
  if (show_name == 1) ShowFoundName(sender, Cat("tsk_", ShortName(sender)));
  if (show_name == 2) ShowFoundName(sender, Cat("tsk_", ShortName(sender), "_name"));
  // Written before the panel is told, so whatever that call runs already sees the find in the
  // record.
  if (Value* record = HoRecord(ho)) List(*record, "found").push_back(Value{{"task", task}, {"object", sender}});
  if (interface_impl* panels = interface_impl::Of(plat_)) panels->TaskPanelTaskComplete(ho, task, sender);
  HoStopwatchStep(ho);
  const Value count_show = HoModuleField(ho, "task_count_show");
  if (!count_show.is_null()) plat_.modules().Call("int_taskpanel_impl", "ShowedTaskCountNumSet", Value::array({ho}));
}

// Handles two kinds of scene, and `sender` means something different in each. In a plain scene it
// is the object's name and one click completes the item. In a colour-fill scene it is the item's
// number, `part` says which piece was clicked, and the item is complete only when its last piece
// is in.
void common_impl::HoItemFind(const Value& sender, int show_name, bool dont_set_ho_item_find, int part) {
  const std::string ho = CurrentScene(plat_);
  Value* record = HoRecord(ho);
  const bool color_fill = record && record->contains("item_parts");
  if (!color_fill) {
    const std::string object = plat::Str(sender);
    plat_.scene().SetInput(object, false);
    PlayAudio("snd", kFindSound);
    if ((record = HoRecord(ho))) rec::Slot(*record, rec::start) = 1;
    if (show_name == 1) ShowFoundName(object, Cat("tsk_", ShortName(object)));
    const std::string item = Cat("itm_", ShortName(object));
    // SetHoItemFind adds the record entry and sees to the countdown. With dont_set_ho_item_find
    // both are left out, but the panel is still told of the find.
    if (!dont_set_ho_item_find) SetHoItemFind(ho, object, item);
    if (interface_impl* panels = interface_impl::Of(plat_)) panels->ItemPanelItemComplete(ho, object, item);
    HoStopwatchStep(ho);
    return;
  }

  // Colour fill: the sender is the item's number in `items`, counting from 1.
  const Value items = HoModuleField(ho, "items");
  const double num = plat::Num(sender);
  // With 5 items the numbers 1 to 5 are valid; anything else is ignored before input, sound or
  // record are touched.
  if (!items.is_array() || num < 1 || num > static_cast<double>(items.size())) return;
  const auto i = static_cast<std::size_t>(num);
  const std::string item_object = plat::Str(items[i - 1]);
  // Part 2 of "spr_shed_rake" is the scene object "spr_shed_rake_2", while the item's own name
  // carries no part number.
  const std::string object = Cat(item_object, "_", std::to_string(part));
  plat_.scene().SetInput(object, false);
  PlayAudio("snd", kFindSound);
  record = HoRecord(ho);
  rec::Slot(*record, rec::start) = 1;
  const std::string item = Cat("itm_", ShortName(item_object));
  Value& parts = List(*record, "item_parts");
  // "item_parts" runs parallel to `items`: entry i - 1 belongs to item i and holds the pair
  // {filled, needed}. A missing or malformed pair ends the find here.
  if (parts.size() < i) return;
  Value& pair = parts[i - 1];
  if (!pair.is_array() || pair.size() < 2) return;
  const int fill = plat::ToInt(pair[0]) + 1;
  pair[0] = fill;
  // The item counts only on the exact match. From {2, 3} this click gives 3 of 3, so the find is
  // recorded and the countdown drops by one; from {1, 3} it gives 2 and only the fill is stored.
  if (fill == plat::ToInt(pair[1])) {
    List(*record, "found").push_back(Value{{"item", item}, {"object", object}});
    LowerCountdown(plat_);
  }
  if (show_name == 1) ShowFoundName(object, Cat("tsk_", ShortName(object)));
  // Read after the item above was counted and kept in a local, so the animation call gets this
  // find's number whatever HoComplete does in between.
  const int countdown = Countdown(plat_);
  if (countdown == 0) {
    if ((record = HoRecord(ho))) rec::Slot(*record, rec::done) = 1;
    const std::string exit = ExitRoom(plat_, ho);
    // The common record now names the exit as the current room, not the finished scene.
    if (!exit.empty()) rec::Set(progress::CommonInUse(plat_), rec::currentroom, exit);
    plat_.modules().Call(Cat("ho_", ho), "HoComplete");
  }
  plat_.modules().Call("int_itempanel_impl", "HoItemColorFindAnim",
                       Value::array({object, item, static_cast<int>(i), countdown, fill}));
  HoStopwatchStep(ho);
}

// In a scene with use items, the find goes to the waiting list and the countdown stays put until
// HoItemUse. In other scenes it goes straight to "found" and counts at once.
void common_impl::SetHoItemFind(std::string_view ho_name, std::string_view item_object_name,
                                std::optional<std::string_view> item_name) {
  const std::string object(item_object_name);
  // Without a name, object "spr_shed_rake" yields item "itm_shed_rake".
  const std::string item = item_name ? std::string(*item_name) : Cat("itm_", ShortName(object));
  const bool use_items = plat::Flag(HoModuleField(ho_name, "use_ho_items"));
  Value* record = HoRecord(ho_name);
  if (!record) return;
  Value entry{{"item", item}, {"object", object}};
  if (use_items) {
    List(*record, "found_items_for_use").push_back(std::move(entry));
    return;
  }
  List(*record, "found").push_back(std::move(entry));
  LowerCountdown(plat_);
}

// Second half of a use-item find: moves the entry from the waiting list to "found". `sender` is
// the bare name, so "rake" in scene "shed" stands for "itm_shed_rake".
void common_impl::HoItemUse(std::string_view sender) {
  const std::string ho = CurrentScene(plat_);
  const std::string item = Cat("itm_", ho, Cat("_", sender));
  if (Value* record = HoRecord(ho)) {
    rec::Slot(*record, rec::start) = 1;
    Value& waiting = List(*record, "found_items_for_use");
    for (std::size_t k = 0; k < waiting.size(); ++k) {
      if (plat::Str(plat::Member(waiting[k], "item")) != item) continue;
      // The entry is moved out and erased first, because fetching "found" may add a key to the
      // record. The loop then stops, as its index and `waiting` should not be used after that; a
      // duplicate entry stays waiting.
      Value entry = std::move(waiting[k]);
      waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(k));
      List(*record, "found").push_back(std::move(entry));
      break;
    }
  }
  LowerCountdown(plat_);
  // A use-item scene ends itself: no completion attempt here.
  if (interface_impl* panels = interface_impl::Of(plat_)) panels->ItemPanelItemRemove(item, Countdown(plat_), false);
}

// Besides adding the panel entry, this restores the item's fill picture and notes in
// color_item_complete_ whether the item is finished. HoItemCountColor reads those notes later, so
// the items have to be added before it runs.
void common_impl::ItemPanelColorItemAdd(Value& ho_items, std::string_view item_name, int item_parts,
                                        int item_marked, Value ho_hint) {
  const std::string ho = CurrentScene(plat_);
  const std::string object = Cat("spr_", ho, Cat("_", item_name));
  const std::string item = Cat("itm_", ho, Cat("_", item_name));
  const Value items = HoModuleField(ho, "items");
  const Value* record = HoRecord(ho);
  // The flags describe one scene only. Coming from another scene they are dropped, and the resize
  // below fills the list with false.
  if (color_scene_ != ho) color_item_complete_.clear();
  color_scene_ = ho;
  if (items.is_array() && record) {
    color_item_complete_.resize(items.size(), false);
    const Value& parts = plat::Member(*record, "item_parts");
    for (std::size_t k = 0; k < items.size(); ++k) {
      if (plat::Str(items[k]) != object) continue;
      const Value& pair = At(parts, k);
      const double found = plat::Num(At(pair, 0));
      // The array test keeps an item without a pair from counting as complete.
      color_item_complete_[k] = pair.is_array() && found == plat::Num(At(pair, 1));
      // Only the picture for the current fill is shown: with 2 parts found, "itm_shed_rake_2"
      // becomes visible; with none, nothing does.
      if (found > 0) plat_.scene().Set(Cat(item, "_", std::to_string(static_cast<int>(found))), plat::Prop::Alpha, 1);
      break;
    }
  }
  // A mark the player has already cleared does not return when the panel is built again.
  if (item_marked == 1 && IsUnmarkedTask(ho, item_name)) item_marked = 0;
  if (!ho_items.is_array()) ho_items = Value::array();
  ho_items.push_back(
      Value{{"name", item}, {"count", item_parts}, {"marked", item_marked}, {"hint", std::move(ho_hint)}});
}

// Takes the items finished on an earlier visit off the countdown: with 10 items of which 3 are
// complete, 7 remain. Each call subtracts them again, so call it once for each time the countdown
// is set to the full number. It does nothing if the flags belong to another scene.
void common_impl::HoItemCountColor() {
  if (color_scene_.empty() || color_scene_ != CurrentScene(plat_)) return;
  for (bool complete : color_item_complete_)
    if (complete) LowerCountdown(plat_);
}

// --- marks -------------------------------------------------------------------------------------

void common_impl::SetMarkedTask(std::string_view ho_name, std::string_view task) {
  // Overwrites the whole entry, so a task that was unmarked before counts as marked again.
  if (Value* record = HoRecord(ho_name)) Unmark(*record, task) = Value{{"done", 0}};
}

// Updates the record through UnmarkItem and then the task panel; UnmarkItem alone leaves the panel
// as it is.
void common_impl::UnmarkTask(std::string_view ho_name, std::string_view task) {
  UnmarkItem(ho_name, task);
  if (interface* m = interface::Of(plat_)) m->TaskPanelTaskUnmark(ho_name, task);
}

void common_impl::UnmarkItem(std::string_view ho_name, std::string_view item) {
  Value* record = HoRecord(ho_name);
  if (!record) return;
  rec::Slot(Unmark(*record, item), rec::done) = 1;
  // Clearing a mark counts as having started the scene, just as a find does.
  rec::Slot(*record, rec::start) = 1;
}

bool common_impl::IsUnmarkedTask(std::string_view ho_name, std::string_view task) const {
  const std::string& type = TypeInUse(plat_);
  if (type.empty()) return false;
  // Uses Find and not HoRecord, so that a question from this const method does not create a
  // record.
  const Value* record = progress::Find(plat_, type, Cat("win_", ho_name));
  if (!record) return false;
  return plat::Num(rec::Raw(plat::Member(plat::Member(*record, "unmark"), task), rec::done)) == 1;
}

// --- the name popup --------------------------------------------------------------------------

void common_impl::ShowFoundName(std::string_view object, std::string_view text_id) {
  plat::Scene& s = plat_.scene();
  const std::string_view b = ShortName(object);
  std::string holder = Cat("obj_", b, "_name");
  std::string text = Cat("txt_", b, "_name");
  // The text's name stands for the pair, since holder and text get the same suffix. With the plain
  // name and "_2" to "_5" all taken, the new popup is dropped.
  if (s.Exists(text)) {
    // Up to five names of one object float at once.
    std::string suffix;
    for (int k = 2; k <= 5 && suffix.empty(); ++k) {
      const std::string candidate = "_" + std::to_string(k);
      if (!s.Exists(text + candidate)) suffix = candidate;
    }
    if (suffix.empty()) return;
    holder += suffix;
    text += suffix;
  }
  plat::Point pos = s.ToField(object);
  // On Android the field position is also multiplied by the scale of the inner interface layer,
  // taken by its default name when there is no interface.
  if (plat_.device().platform == "android") {
    const interface* m = interface::Of(plat_);
    const std::string inner = m ? m->originhub : std::string(plat::LayerName(plat::Layer::InterfaceInternal));
    pos.x *= s.Get(inner, plat::Prop::ScaleX);
    pos.y *= s.Get(inner, plat::Prop::ScaleY);
  }
  // The holder comes first because the text is created as its child. If it cannot be created, no
  // text or animation is started.
  if (!s.Create(holder, plat::Kind::Object, InterfaceWidget_Top_Name)) return;
  s.SetPos(holder, pos.x, pos.y);
  s.Set(holder, plat::Prop::Z, 200);
  // Invisible until the alpha track takes over. Input is off for holder and text alike, so the
  // popup does not catch clicks meant for the scene.
  s.Set(holder, plat::Prop::Alpha, 0);
  s.SetInput(holder, false);
  s.Create(text, plat::Kind::Text, holder);
  s.Set(text, plat::Prop::Z, 2);
  s.SetInput(text, false);
  s.SetText(text, text_id);
  // The headless text has no outline to draw.
  s.SetFont(text, kNameFont, kNameFontSize);

  plat::Animator& a = plat_.anim();
  plat::Platform* p = &plat_;
  // Fades in by 0.3 and out by kNameTime, then removes the holder. The callback runs after this
  // method has returned, so it keeps its own copy of the name and the platform pointer.
  a.Start(holder, plat::Channel::Alpha, {{0, 0, {0.0}}, {0.3, 2, {1.0}}, {kNameTime, 2, {0.0}}},
          [p, holder] { p->scene().Delete(holder); });
  // Y decreases over the run: a name starting at 300 ends at 220.
  a.Start(holder, plat::Channel::Y, {{0, 1, {pos.y}}, {kNameTime, 2, {pos.y - kNameRise}}});
  a.Start(holder, plat::Channel::Scale, {{0, 1, {0.5, 0.5}}, {kNameTime, 2, {1.5, 1.5}}});
}

// --- the scene's end ---------------------------------------------------------------------------

void common_impl::DialogHo_Show(bool cheater_skip_ho) {
  // The developer key reaches here in any room; only a scene has a scene record.
  const std::string ho = CurrentScene(plat_);
  // Outside a hidden-object room the name is empty, and nothing is reported or changed.
  if (ho.empty()) return;
  // Reported as the end of the scene's time passing reports it: the two
  // reports of one scene then make one event.
  if (port* hub = port::Of(plat_)) hub->LogEvent(Cat("win_", ho), "close", 1);
  Value* record = HoRecord(ho);
  if (!record) return;
  const std::optional<Stage> stage = StageOf(*record);
  plat::Modules& mods = plat_.modules();
  const std::string module = Cat("ho_", ho);
  auto set_done = [&] {
    // Looks the record up anew each time, since module code may have run since the pointer above
    // was taken.
    if (Value* r = HoRecord(ho)) rec::Slot(*r, rec::done) = 1;
  };
  auto hide_panels = [&] {
    if (interface_impl* panels = interface_impl::Of(plat_)) {
      panels->TaskPanelHide();
      panels->ItemPanelHide();
    }
  };
  const bool has_win = mods.Find(module) && mods.Find(module)->Has("win");

  // Stages come before any ending. With {2, 3} the module's "stage_2" runs and the scene goes on;
  // with {4, 3} control falls through. Skipping passes over all remaining stages. The cast gives
  // the number without decimals, as the function name needs.
  if (stage && !stage->Passed() && !cheater_skip_ho) {
    mods.Call(module, "stage_" + std::to_string(static_cast<long long>(stage->current)));
    return;
  }
  if (progress::InReplay(plat_)) {
    // The results window plays the win sound itself.
    if (stage && has_win) {
      // Done is set before the module's "win" runs, so that code already finds the scene finished.
      set_done();
      mods.Call(std::string(kReplayWindow), "StopTimer");
      mods.Call(module, "win");
      return;
    }
    hide_panels();
    mods.Call(std::string(kReplayWindow), "StopTimer");
    mods.Call(std::string(kReplayWindow), "ShowAnim");
    set_done();
    return;
  }
  // A skipped scene also gets its hint steps marked as done, each only if it is not done yet. A
  // replay has returned above, so it never sets these events.
  if (cheater_skip_ho) {
    const Value steps = HoModuleField(ho, "ho_hint_progress_names");
    if (steps.is_array())
      for (const Value& step : steps) {
        const std::string name = plat::Str(step);
        if (!name.empty() && !IsEventDone(name)) SetEventDone(name);
      }
  }
  // A staged scene whose module has "win" runs its own ending: the sound, the panels, the dialog
  // and the exit room below are then not handled here.
  if (stage && has_win) {
    set_done();
    mods.Call(module, "win");
    return;
  }
  PlayAudio("snd", kWinSound);
  hide_panels();
  if (interface* m = interface::Of(plat_)) m->DialogHoShow();
  set_done();
  // Only the record is moved to the exit here; the actual room change follows in DialogHo_Hide.
  const std::string exit = ExitRoom(plat_, ho);
  if (!exit.empty()) rec::Set(progress::CommonInUse(plat_), rec::currentroom, exit);
}

// Closing the dialog first runs the scene's "win_" event handler for its room and then goes to the
// exit. The scene's name is taken before the handler runs, so the exit lookup does not depend on
// the room in use afterwards.
void common_impl::DialogHo_Hide() {
  const std::string ho = CurrentScene(plat_);
  auto* shell = plat_.modules().Get<common>("common");
  if (ho.empty() || !shell) return;
  const std::string room = Cat("ho_", ho);
  shell->CallEventHandler(Cat("win_", ho), room);
  const std::string exit = ExitRoom(plat_, ho);
  if (!exit.empty()) shell->GotoRoom(exit);
}

// --- the `cmn` aliases ------------------------------------------------------------------

void CmnHub::InitHo(std::string_view ho_name) {
  // These aliases pass their arguments on unchanged and do nothing while there is no core.
  if (core) core->InitHo(ho_name);
}
void CmnHub::HoTaskFind(std::string_view sender, std::string_view task, int show_name) {
  if (core) core->HoTaskFind(sender, task, show_name);
}
void CmnHub::HoItemFind(const plat::Value& sender, int show_name, bool dont_set_ho_item_find, int part) {
  if (core) core->HoItemFind(sender, show_name, dont_set_ho_item_find, part);
}
void CmnHub::SetHoItemFind(std::string_view ho_name, std::string_view item_object_name,
                           std::optional<std::string_view> item_name) {
  if (core) core->SetHoItemFind(ho_name, item_object_name, item_name);
}
void CmnHub::HoItemUse(std::string_view sender) {
  if (core) core->HoItemUse(sender);
}
void CmnHub::SetMarkedTask(std::string_view ho_name, std::string_view task) {
  if (core) core->SetMarkedTask(ho_name, task);
}
void CmnHub::UnmarkTask(std::string_view ho_name, std::string_view task) {
  if (core) core->UnmarkTask(ho_name, task);
}
void CmnHub::UnmarkItem(std::string_view ho_name, std::string_view item) {
  if (core) core->UnmarkItem(ho_name, item);
}
bool CmnHub::IsUnmarkedTask(std::string_view ho_name, std::string_view task) const {
  // Without a core the answer is false, the same as for a task that was never unmarked.
  return core && core->IsUnmarkedTask(ho_name, task);
}

}  // namespace game
