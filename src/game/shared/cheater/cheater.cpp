/*
 * Runs the frame of the developer console: it ties the operation names used by scene handlers to
 * methods, sets up and shows the hub, and walks the story's progress list. Init creates the timers
 * and bus subscriptions, and Destroy takes them down again; the destructor repeats the release for
 * a console that was never destroyed. A step goes from a key or a call to ProgressStep, which
 * finds the first open name, marks it through Walk and lets RunQueue carry out what was queued.
 * The room name kept for the read-out is also the room in which that queue runs.
 */
#include "game/shared/cheater/cheater.h"

#include <algorithm>
#include <utility>

#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "platform/cursors.h"
#include "platform/platform.h"

namespace game {

using plat::Event;
using plat::Handler;
using plat::Prop;
using plat::Value;

namespace {

constexpr std::string_view kTimers = "cheater_timers";
constexpr std::string_view kSubroomTimer = "tmr_cheater_subroom";

}  // namespace

cheater::cheater(plat::Platform& p) : Module(p) {
  // Handlers built by H reach a method through the string given here, so a name changed in one
  // place must change in the other; InitKeyboard, for example, relies on "KeyDown".
  Bind("Init", &cheater::Init);
  Bind("Destroy", &cheater::Destroy);
  Bind("Step", &cheater::Step);
  Bind("UpdateRoom", &cheater::UpdateRoom);
  Bind("StartUpdateSubroom", &cheater::StartUpdateSubroom);
  // The public field, read by the inventory bar's add.
  Bind("is_progress_executing_now", [this] { return is_progress_executing_now; });

  Bind("ButDown", &cheater::ButDown);
  Bind("ButtonDown", &cheater::ButtonDown);
  Bind("Close", &cheater::Close);
  Bind("ButtonMouseEnter", &cheater::ButtonMouseEnter);
  Bind("ButtonMouseLeave", &cheater::ButtonMouseLeave);
  Bind("ButMouseEnter", &cheater::ButMouseEnter);
  Bind("ButMouseLeave", &cheater::ButMouseLeave);
  Bind("ChangeMode", &cheater::ChangeMode);
  Bind("SoundOnOff", &cheater::SoundOnOff);
  Bind("SkipVideo", &cheater::SkipVideo);
  Bind("ProgressStep", &cheater::ProgressStep);
  Bind("ProgressCheckDown", &cheater::ProgressCheckDown);
  Bind("ProgressMouseOver", &cheater::ProgressMouseOver);
  Bind("ProgressClick", &cheater::ProgressClick);
  Bind("RoomClick", &cheater::RoomClick);
  Bind("MoveList", &cheater::MoveList);
  Bind("ArrowCursor", [this](const std::string& side) { SetCursor(side == "left" ? "CURSOR_LEFT" : "CURSOR_RIGHT"); });
  Bind("DefaultCursor", [this] { SetCursor("CURSOR_DEFAULT"); });

  Bind("ReviewMark", &cheater::ReviewMark);
  Bind("ReviewTextEditingDone", &cheater::ReviewTextEditingDone);
  Bind("ReviewMarkDragStart", &cheater::ReviewMarkDragStart);
  Bind("ReviewMarkDrag", &cheater::ReviewMarkDrag);
  Bind("ReviewMarkDrop", &cheater::ReviewMarkDrop);
  Bind("ReviewBackDragStart", &cheater::ReviewBackDragStart);
  Bind("ReviewBackDrag", &cheater::ReviewBackDrag);
  Bind("ReviewBackDrop", &cheater::ReviewBackDrop);

  Bind("ConsoleClearDown", &cheater::ConsoleClearDown);
  Bind("ConsoleDown", &cheater::ConsoleDown);
  Bind("ConsoleEnter", &cheater::ConsoleEnter);
  Bind("KeyboardButDown", &cheater::KeyboardButDown);
  // The keyboard's Enter key: the log line, then the keyboard hides.
  Bind("KeyboardEnter", [this] {
    ConsoleDown();
    KeyboardButDown();
  });
  Bind("KeyboardButMouseEnter", [this] {
    SetCursor("CURSOR_HAND");
    plat_.scene().Set("spr_cheater_console_keyboard", Prop::R, 0);
  });
  Bind("KeyboardButMouseLeave", [this] {
    SetCursor("CURSOR_DEFAULT");
    plat_.scene().Set("spr_cheater_console_keyboard", Prop::R, 0.9);
  });
  Bind("KeyboardShiftDown", &cheater::KeyboardShiftDown);
  Bind("KeyboardSwitch", &cheater::KeyboardSwitch);
  Bind("KeyboardBackspace", &cheater::KeyboardBackspace);
  Bind("KeyboardSpace", &cheater::KeyboardSpace);
  Bind("KeyDown", &cheater::KeyDown);
  Bind("KeyMouseEnter", &cheater::KeyMouseEnter);
  Bind("KeyMouseLeave", &cheater::KeyMouseLeave);
}

cheater::~cheater() {
  // After Destroy the list is empty and screenshot_sub_ is 0, so no subscription is released
  // twice.
  for (plat::SubscriptionId id : subs_) plat_.bus().Unsubscribe(id);
  if (screenshot_sub_) plat_.bus().Unsubscribe(screenshot_sub_);
  ThawLevel();
}

// The layers outlive a reset and a level switch: a review cut short must
// not leave the next scene frozen.
void cheater::ThawLevel() {
  // The layer is touched only when review mode is on; otherwise its active state is left as it
  // was.
  if (reviewmode_enabled_) plat_.scene().SetActive(plat::LayerName(plat::Layer::Level), true);
  reviewmode_enabled_ = false;
}

cheater* cheater::Of(plat::Platform& p) { return p.modules().Get<cheater>("cheater"); }

// The handler is addressed to this module by Name(), and op has to be one of the names bound in
// the constructor.
Handler cheater::H(std::string op, Value args) const { return Handler{Name(), std::move(op), std::move(args), false}; }

void cheater::SetCursor(std::string_view name) {
  // A negative number means the name is not known, and the present cursor stays.
  if (plat_.cursors().Number(name) >= 0) plat_.cursors().SetCurrent(name);
}

void cheater::SetRawText(std::string_view object, const std::string& text) {
  // Names and typed text, never looked up in the string tables.
  plat_.scene().SetText(object, "%1", {Value(text)});
}

void cheater::Bind3(std::string_view object, Handler down, Handler enter, Handler leave) {
  // A missing object costs a trace line and its own handlers only; the caller goes on with the
  // next one. Empty enter or leave handlers are not set at all.
  if (!plat_.scene().Exists(object)) {
    plat_.trace().Seam("no scene object " + std::string(object));
    return;
  }
  plat::Input& in = plat_.input();
  in.SetHandler(object, Event::Press, std::move(down));
  if (!enter.empty()) in.SetHandler(object, Event::Enter, std::move(enter));
  if (!leave.empty()) in.SetHandler(object, Event::Leave, std::move(leave));
}

void cheater::ShowPanel(std::string_view name, bool on) {
  plat_.scene().SetVisible(name, on);
  plat_.scene().SetInput(name, on);
}

// --- frame -------------------------------------------------------------------------------

void cheater::Init() {
  plat::Scene& s = plat_.scene();
  // Without the hub, Init ends before any timer or subscription is made, so neither Alt+F1 nor the
  // developer keys reach this console.
  if (!s.Exists(kHub)) {
    plat_.trace().Seam("no scene object " + std::string(kHub) + " of the console");
    return;
  }
  const std::string app(plat::LayerName(plat::Layer::Application));
  s.Attach(kHub, app);
  s.Set(kHub, Prop::Z, kConsoleZ);
  s.SetVisible(kHub, false);
  s.SetActive(kHub, false);
  s.SetInput(kHub, false);
  // The read-out timers run while the console is hidden too.
  if (!s.Exists(kTimers)) s.Create(kTimers, plat::Kind::Object);
  s.Attach(kTimers, app);
  for (std::string_view t : {kSubroomTimer, kFpsTimer})
    if (!s.Exists(t)) s.CreateTimer(t, kTimers);

  InitButtons();
  InitReviewMode();
  InitKeyboard();

  is_progress_executing_now = false;
  height_mode_ = false;
  is_show_done_ = false;
  currentroom_ = GetCurrentRoom(plat_);
  column_room_ = column_progress_ = done_amount_ = 0;
  HeightChange();
  ControlButtons(1, 1, 1);
  ButDown();
  UpdateRoom(currentroom_);

  plat::Platform& p = plat_;
  plat::Bus& bus = plat_.bus();
  // The callbacks hold the platform, not this object, and look the console up again for each
  // message; when it is gone, Of gives null and nothing happens. Init only adds to subs_, so
  // Destroy belongs between two calls of Init.
  subs_.push_back(bus.Subscribe(plat::msg::kAltF1, [&p](const Value&) {
    if (auto* c = Of(p)) c->HandleAltF1();
  }));
  // The console keeps the place scene data gives it on any screen width.
  subs_.push_back(bus.Subscribe(plat::msg::kTexturesChanged, [](const Value&) {}));
  subs_.push_back(bus.Subscribe(plat::msg::kDeveloperKey, [&p](const Value& payload) {
    if (auto* c = Of(p)) c->HotKey(plat::ToInt(plat::Member(payload, "key"), 0));
  }));
  // Matches the hub hidden above, so the first Alt+F1 shows the console.
  on_screen_ = false;
}

void cheater::Destroy() {
  plat::Scene& s = plat_.scene();
  // The timers' parent is listed by itself because it hangs on the application layer, not under
  // the hub. The Exists test lets Destroy run after an Init that stopped early.
  for (std::string_view o : {kTemplates, kHub, kReviewCaption, kTimers, kReviewField})
    if (s.Exists(o)) s.Delete(o);
  for (plat::SubscriptionId id : subs_) plat_.bus().Unsubscribe(id);
  subs_.clear();
  // The id is zeroed in the same step, so ScreenshotAwaited turns false and the destructor finds
  // nothing to release.
  if (screenshot_sub_) plat_.bus().Unsubscribe(std::exchange(screenshot_sub_, 0));
  ThawLevel();
}

// No name means a refresh with the room already known; the close-up text is blanked either way.
void cheater::UpdateRoom(std::optional<std::string> room_name) {
  if (room_name) currentroom_ = *room_name;
  SetRawText("txt_cheater_current_room", currentroom_);
  SetRawText("txt_cheater_current_subroom", "");
}

void cheater::StartUpdateSubroom(std::string subroom_name) {
  plat::Platform& p = plat_;
  // The name is captured by value, since the parameter is gone when the timer fires.
  plat_.scene().TimerStart(kSubroomTimer, kSubroomDelay, [&p, subroom_name] {
    if (auto* c = Of(p)) c->UpdateSubroom(subroom_name);
  });
}

void cheater::UpdateSubroom(std::string subroom_name) { SetRawText("txt_cheater_current_subroom", subroom_name); }

void cheater::HandleAltF1() {
  on_screen_ = !on_screen_;
  plat::Scene& s = plat_.scene();
  s.SetVisible(kHub, on_screen_);
  s.SetActive(kHub, on_screen_);
  s.SetInput(kHub, on_screen_);
}

// Q and S are ignored in review mode, while the other keys are passed on in either mode. A message
// without a key arrives as 0 and falls to the default.
void cheater::HotKey(int key) {
  switch (key) {
    case 81:  // Q
      if (!reviewmode_enabled_) ProgressStep();
      break;
    case 83:  // S
      if (!reviewmode_enabled_) SkipVideo();
      break;
    case 19:   // Pause
    case 123:  // F12
      ReviewMode();
      break;
    case 107:  // numeric pad +
    case 187:  // = and +
      ReviewMarkUp();
      break;
    case 109:  // numeric pad -
    case 189:  // - and _
      ReviewMarkDown();
      break;
    default:
      break;
  }
}

void cheater::SkipVideo() {
  if (plat_.modules().IsLoaded("int_dialog_video")) plat_.modules().Call("int_dialog_video", "SkipClick");
}

// --- the progress walk ---------------------------------------------------------------------

int cheater::ProgressFind() const {
  const Hubs* h = HubsOf(plat_);
  if (!h) return 0;
  const std::vector<std::string>& names = h->game.progress_names;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // A name with no record (the menu chapter's) is passed over.
    const Value* r = progress::Find(plat_, names[i]);
    // Places count from 1: with the first name done, the second without a record and the third
    // open, i is 2 and the result is 3.
    if (r && !progress::IsDone(*r)) return static_cast<int>(i) + 1;
  }
  // This place does not prove that something is open: the last name may be done or have no record.
  // Callers that mark must test the record again, as ProgressStep does.
  return static_cast<int>(names.size());
}

std::string cheater::ProgressFindName() const {
  const Hubs* h = HubsOf(plat_);
  const int i = ProgressFind();
  // Turns the place back into an index, so place 3 reads element 2. The result is empty without
  // hubs or with an empty list, and is the last name when nothing is open.
  return h && i > 0 ? h->game.progress_names[static_cast<std::size_t>(i - 1)] : std::string();
}

void cheater::Walk(int first, int last) {
  if (const Hubs* h = HubsOf(plat_)) progress::WalkDone(plat_, h->game.progress_names, first, last);
}

void cheater::RunQueue() {
  // The queue runs for one room, so an empty name is first filled from the game and then kept.
  if (currentroom_.empty()) currentroom_ = GetCurrentRoom(plat_);
  if (Hubs* h = HubsOf(plat_)) h->cmn.ExecuteQueue(currentroom_);
}

void cheater::ProgressStep() {
  // The flag stays up until the queue has run, because readers of it may be called from inside the
  // walk or the queue.
  is_progress_executing_now = true;
  const int i = ProgressFind();
  const Value* r = nullptr;
  if (const Hubs* h = HubsOf(plat_); h && i > 0)
    r = progress::Find(plat_, h->game.progress_names[static_cast<std::size_t>(i - 1)]);
  // Equal bounds mark a single name. The test keeps a finished last name from being marked again.
  if (r && !progress::IsDone(*r)) Walk(i, i);
  // Runs even when no name was marked, so entries already waiting are still carried out.
  RunQueue();
  is_progress_executing_now = false;
}

void cheater::ProgressExecute(std::optional<int> firstevent_number, int lastevent_number) {
  is_progress_executing_now = true;
  // With no first place, or with first 4 and last 3, nothing is marked and only the queue runs; 2
  // and 5 pass that range to Walk.
  if (firstevent_number && *firstevent_number <= lastevent_number) Walk(*firstevent_number, lastevent_number);
  RunQueue();
  is_progress_executing_now = false;
}

}  // namespace game
