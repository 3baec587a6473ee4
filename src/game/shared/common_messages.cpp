// The shell's handlers of the interface messages and of the platform's own
// notices. They are subscribed once per application run and outlive level
// switches, so each looks up the shell of the run it is called in.
#include <array>
#include <string>

#include "game/shared/above.h"
#include "game/shared/chapter_jump.h"
#include "game/shared/common.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "platform/platform.h"

namespace game {

namespace {

using plat::Value;

ShellUi* Interface(plat::Platform& p) { return ShellUi::Of(p); }

const Value& Payload(const Value& payload, std::string_view key) { return plat::Member(payload, key); }

}  // namespace

// The operation name is resolved at call time in the module registered as common_impl, so the
// shell keeps no pointer to the core and a changed name here is not caught when building.
void common::Core(std::string_view op, const Value& args) { plat_.modules().Call("common_impl", op, args); }

// The subscribed closures hold the platform pointer and a member pointer, but no shell pointer. A
// shell that is replaced at a level switch therefore leaves nothing dangling on the bus. The
// platform object has to outlive the subscriptions.
void common::SubscribeEvents() {
  // Paired with kInterfaceMessages by index, so both lists must keep the same order. The compiler
  // checks neither the order nor a short list: two swapped entries still build, and missing ones
  // become null member pointers.
  static constexpr std::array<Handler, kInterfaceMessages.size()> kHandlers = {
      &common::Handle_Event_ButtonGuide_Click, &common::Handle_Event_ButtonHint_Click,
      &common::Handle_Event_ButtonInfo_Click,  &common::Handle_Event_ButtonReset_Click,
      &common::Handle_Event_ButtonSkip_Click,  &common::Handle_Event_ButtonLock_Click,
      &common::Handle_Event_ButtonMap_Click,   &common::Handle_Event_ButtonMenu_Click,
      &common::Handle_Event_FrameSubroom_Click, &common::Handle_Event_Tutorial_Click,
      &common::Handle_Event_HoHint_NoObjects,  &common::Handle_Event_DialogHo_Show,
      &common::Handle_Event_DialogHo_Hide,     &common::Handle_Event_PanelNotification_Click};
  plat::Platform* p = &plat_;
  Value ids = Value::array();
  auto subscribe = [&](std::string_view name, Handler h) {
    ids.push_back(plat_.bus().Subscribe(
        name,
        [p, h](const Value& payload) {
          // The shell is looked up afresh for each message. When none is loaded at that moment the
          // message is dropped.
          if (auto* shell = p->modules().Get<common>("common")) (shell->*h)(payload);
        },
        true));
  };
  for (std::size_t i = 0; i < kInterfaceMessages.size(); ++i) subscribe(kInterfaceMessages[i], kHandlers[i]);
  subscribe(plat::msg::kDeveloperKey, &common::HandleDeveloperKey);
  subscribe(plat::msg::kScreenMode, &common::HandleScreenMode);
  subscribe(plat::msg::kAppClosing, &common::HandleAppClosing);
  subscribe(plat::msg::kResumed, &common::HandleAppResumed);
  subscribe(plat::msg::kRuntimeError, &common::HandleRuntimeError);
  if (plat_.device().platform == "android") subscribe(plat::msg::kBackButton, &common::AndroidBackPressed);
  // The ids go into the application state instead of a member, because the shell that unsubscribes
  // may be a later object than the one that subscribed.
  plat_.app_state()[std::string(kSubscriptionsKey)] = std::move(ids);
}

// Works from the ids kept in the application state, so any instance of the shell can undo the
// subscriptions.
void common::UnubscribeEvents() {
  Value& app = plat_.app_state();
  auto it = app.find(kSubscriptionsKey);
  // No stored list means nothing is subscribed, or that it has already been undone; a second call
  // ends here.
  if (it == app.end()) return;
  for (const Value& id : *it)
    if (id.is_number_unsigned()) plat_.bus().Unsubscribe(id.get<plat::SubscriptionId>());
  // Dropping the key keeps a later call from unsubscribing the same ids again.
  app.erase(it);
}

// --- interface messages ----------------------------------------------------------------

void common::Handle_Event_ButtonGuide_Click(const Value&) {
  // The core hears of the click first, then the guide opens if there is an interface. Without one
  // the core's part still runs.
  Core("ButtonGuide_Click");
  if (auto* in = Interface(plat_)) in->StrategyGuideShow();
}

void common::Handle_Event_ButtonHint_Click(const Value& payload) {
  Core("ButtonHint_Click", Value::array({plat::Flag(Payload(payload, "hint_state"))}));
}

void common::Handle_Event_ButtonInfo_Click(const Value&) { Core("ButtonInfo_Click"); }

void common::Handle_Event_ButtonReset_Click(const Value&) { Core("ButtonReset_Click"); }

void common::Handle_Event_ButtonSkip_Click(const Value& payload) {
  Core("ButtonSkip_Click", Value::array({plat::Flag(Payload(payload, "skip_ready"))}));
}

void common::Handle_Event_ButtonLock_Click(const Value&) {
  // The auto-hide state is flipped before the core is told, so a core that asks the interface sees
  // the new state.
  if (auto* in = Interface(plat_)) in->InventoryAutoHideSet(!in->InventoryAutoHideGet());
  Core("ButtonLock_Click");
}

void common::Handle_Event_ButtonMap_Click(const Value&) { Core("ButtonMap_Click"); }

void common::Handle_Event_ButtonMenu_Click(const Value&) {
  Core("ButtonMenu_Click");
  // The second argument tells the options dialog who opened it: "game" here, "menu" from the main
  // menu's entry.
  ShowSystemDialog("options", "game", true);
}

void common::Handle_Event_FrameSubroom_Click(const Value&) {
  // The close-up is closed before the core and the interface hear of it; the empty name then tells
  // the interface that no close-up is shown.
  CloseSubRoom();
  Core("FrameSubroom_Click");
  if (auto* in = Interface(plat_)) in->CheaterUpdateSubroom("");
}

void common::Handle_Event_Tutorial_Click(const Value& payload) {
  Core("Tutorial_Click", Value::array({Payload(payload, "button_id")}));
}

void common::Handle_Event_HoHint_NoObjects(const Value&) { Core("HoHint_NoObjects"); }

// Without the console's skip flag.
void common::Handle_Event_DialogHo_Show(const Value&) { Core("DialogHo_Show"); }

void common::Handle_Event_DialogHo_Hide(const Value&) { Core("DialogHo_Hide"); }

void common::Handle_Event_PanelNotification_Click(const Value& payload) {
  Core("PanelNotification_Click", Value::array({Payload(payload, "notification_type")}));
}

// --- platform notices ------------------------------------------------------------------

void common::HandleDeveloperKey(const Value& payload) {
  // Accepts both forms of the message: a record with a "key" entry, or the bare key code.
  const Value& key = payload.is_object() ? Payload(payload, "key") : payload;
  const int k = plat::ToInt(key);
  // F1 is key code 112.
  const int n = k - 111;
  // Key code 112 gives n = 1 and 123 gives n = 12; 124 gives 13 and is refused. The core gets the
  // raw code k below for every key, including one that has just caused a jump.
  if (n > 0 && n < 13) JumpByFunctionKey(plat_, n);
  Core("CheaterKeyPress", Value::array({k}));
}

// Runs after the platform has answered a screen-mode request. It reports a refusal, or else brings
// the parts that depend on the screen's size and mode up to date.
void common::HandleScreenMode(const Value& payload) {
  plat::Modules& m = plat_.modules();
  const bool full_changed = plat::Flag(Payload(payload, kScreenFullChanged));
  const bool wide_changed = plat::Flag(Payload(payload, kScreenWideChanged));
  const bool in_menu = hubs_->cmn.is_inmenunow;
  LogTrace("ScreenMode: application width " + std::to_string(plat_.device().AppWidth()));
  if (in_menu) m.Call("rm_menu", "ButtonSetPos");
  // A refusal is reported just while windows may be shown. With windows disabled the same message
  // falls through to the refresh below.
  if (!full_changed && !wide_changed && is_enabled_show_window_) {
    // The platform refused the change.
    ShowSystemDialog("togglescreen", common_dialog_togglescreen_is_changed_widescreen ? "wide" : "full", false);
    // After a refusal the lights, the timer and the screen checks are left as they are.
    return;
  }
  OptionsCheckSet();
  // MenuFirstOpen creates the frame-rate timer and enables windows together, so this can end the
  // check early. Once the timer is gone a repeated call does no more than set the done flag.
  if (is_enabled_show_window_) FpsCheck(true);
  if (!in_menu) m.CallIfDefined("int_global_task", "CheckScreen");
  m.CallIfDefined("int_achiev", "CheckScreen");
  m.CallIfDefined("int_bonus", "CheckScreen");
  // Its pair hints depend on the visible part of its wide background.
  if (!in_menu && currentroom_ == "ho_honorary") m.Call("ho_honorary", "CreateHint");
}

void common::HandleAppClosing(const Value&) {
  // The charges and the auto-hide state are written to the profile before the core gets its
  // closing call, which must stay last to find them there. Unsubscribing also removes this
  // handler's own subscription while it is running.
  ApplicationClose();
  UnubscribeEvents();
  Core("Application_Closing");
}

void common::HandleAppResumed(const Value&) {
  LogTrace("Application resumed");
  Core("Application_Unpaused");
}

void common::HandleRuntimeError(const Value& payload) {
  // Building or writing the log text may itself raise an error, which would come back here. The
  // flag breaks that loop.
  if (bError_ == 1) return;
  bError_ = 1;
  plat_.trace().Log(TableToString(payload));
  bError_ = 0;
}

void common::AndroidBackPressed(const Value&) { Core("AndroidBackPressed"); }

// Recursive: each nested record is written one level deeper, right below its own line. A record
// with a = 1 and b holding c = "x" gives a blank line, then a = 1, b = record, and an indented c =
// 'x'. The list [5, 7] gives 1 = 5 and 2 = 7.
std::string common::TableToString(const Value& r, int depth, std::string_view line_end, std::string_view indent) {
  // A plain value has no entries to list, so it yields empty text.
  if (!r.is_object() && !r.is_array()) return "";
  std::string pad;
  for (int i = 0; i < depth; ++i) pad += indent;
  std::string out;
  // Added at the top level alone; nested calls follow a line end that the caller has already
  // written.
  if (depth == 0) out += line_end;
  auto entry = [&](const std::string& key, const Value& v) {
    out += pad;
    out += key;
    out += " = ";
    const bool nested = v.is_object() || v.is_array();
    // Strings are copied as they are between single quotes, with nothing escaped, so the result is
    // meant for reading and not for parsing back.
    if (v.is_string())
      out += "'" + v.get<std::string>() + "'";
    else if (nested)
      out += "record";
    else
      out += v.dump();
    out += line_end;
    if (nested) out += TableToString(v, depth + 1, line_end, indent);
  };
  if (r.is_object()) {
    for (const auto& [key, v] : r.items()) entry(key, v);
  } else {
    // A list's keys are its positions from 1.
    for (std::size_t i = 0; i < r.size(); ++i) entry(std::to_string(i + 1), r[i]);
  }
  return out;
}

// --- application close -----------------------------------------------------------------

void common::ApplicationClose() {
  // In the menu there is no running chapter whose charges could be kept, so the profile stays
  // untouched.
  if (hubs_->cmn.is_inmenunow) return;
  SaveInterfaceTimers();
  if (auto* in = Interface(plat_)) in->InventoryAutoHideSave();
}

void common::SaveInterfaceTimers() {
  ShellUi* in = Interface(plat_);
  // The namespace is needed: unqualified, the name would find the member function, which takes no
  // argument and returns the last recorded room.
  const std::string r = game::GetCurrentRoom(plat_);
  Value& table = progress::CurrentTable(plat_);
  // A minigame inside a close-up is not a minigame room: only the hint is kept then.
  if (GetObjectPrefix(r) == "mg") {
    // A lookup that creates nothing: a minigame without a record gets none here, and one not yet
    // started or already done keeps its old skip charge.
    auto it = table.find("win_" + std::string(*GetObjectName(r)));
    if (it != table.end() && it->is_object() && progress::IsStarted(*it) && !progress::IsDone(*it))
      rec::Set(*it, rec::skiptimer, in ? in->ButtonSkipGetTime() : 0.0);
  }
  // Written for every kind of room. Without an interface the stored charge becomes 0 instead of
  // keeping its former value.
  rec::Set(progress::Obj(table, "common"), rec::hinttimer, in ? in->ButtonHintGetTime() : 0.0);
  Core("SaveInterfaceTimers");
}

}  // namespace game
