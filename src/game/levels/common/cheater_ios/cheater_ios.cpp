/*
 * Runs an on-screen test panel: a set of buttons, a scrolling list of open progress steps or of
 * rooms, and a keyboard that searches the progress list. Taps arrive as operations bound by name;
 * CheIOS_Cheater dispatches the buttons, and each row's press handler carries its number back to
 * CheIOS_ProgressTap or CheIOS_RoomTap. The list operations rebuild the rows through NewList and
 * then call Scrolling, which sets the ratio in state.value that ScrollTo needs. CheIOS_clk closes
 * the list and resets search and scroll.
 */
#include "game/levels/common/cheater_ios/cheater_ios.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/levels/common/port.h"
#include "game/shared/chapter_jump.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/profile_store.h"
#include "platform/scene.h"
#include "platform/touch.h"

namespace game {

namespace {

using plat::Value;

constexpr double kRowWidth = 240;
constexpr double kRowPictureHeight = 30;
constexpr double kRowTextX = -110;
constexpr double kRowFontSize = 17;
// Grey level, on all three channels, of a row that the search does not match.
constexpr double kDim = 0.3;

// `dir` is the argument a tap sends, `object` the scene object that blinks for it. A `key` other
// than 0 makes it a chapter jump.
struct Button {
  std::string dir;
  std::string object;
  int key = 0;  // the function key of a chapter jump (F1 is 1)
};

// The chapter buttons are "level<n>" for F1 to F4, then two of their own.
const std::vector<Button>& ButtonTable() {
  // Built once and not changed afterwards, so the pointers FindButton returns stay valid. For n =
  // 3 the loop adds "level3" with "wnd_dialog_cheater_f3" and key 3.
  static const std::vector<Button> table = [] {
    std::vector<Button> t = {{"hint", "wnd_dialog_cheater_hint"},
                             {"next", "wnd_dialog_cheater_next"},
                             {"visible", "spr_dialog_cheater_visible"}};
    for (int n = 1; n <= 4; ++n) t.push_back({"level" + std::to_string(n), "wnd_dialog_cheater_f" + std::to_string(n), n});
    t.push_back({"levelscr", "wnd_dialog_cheater_f5", 5});
    t.push_back({"levelalt", "wnd_dialog_cheater_f6", 6});
    t.push_back({"rooms", "wnd_dialog_cheater_rooms"});
    t.push_back({"progress", "wnd_dialog_cheater_progress"});
    t.push_back({"finish", "wnd_dialog_cheater_finish"});
    return t;
  }();
  return table;
}

// The buttons that make no sense where no story step is played.
constexpr std::array<std::string_view, 4> kStoryButtons = {"wnd_dialog_cheater_hint", "wnd_dialog_cheater_next",
                                                           "wnd_dialog_cheater_rooms",
                                                           "wnd_dialog_cheater_progress"};
// Compared as whole names with RoomNow when the buttons are switched on.
constexpr std::array<std::string_view, 4> kNoStoryRooms = {"rm_menu", "rm_sequel", "rm_extra", "rm_intro"};

const Button* FindButton(std::string_view dir) {
  for (const Button& b : ButtonTable())
    if (b.dir == dir) return &b;
  return nullptr;
}

bool Contains(std::string_view name, std::string_view part) { return name.find(part) != std::string_view::npos; }

struct Rgb {
  double r, g, b;
};

// The progress name's kind by its prefix, as a tint of its text.
Rgb ProgressTextColour(std::string_view name) {
  // The parts are looked for anywhere in the name and the first hit decides: a name holding both
  // "win_" and "use_" gets the red tint.
  if (Contains(name, "win_") || Contains(name, "opn_")) return {1.0, 0.7, 0.7};
  if (Contains(name, "vid_") || Contains(name, "clk_")) return {0.7, 0.7, 1.0};
  if (Contains(name, "use_")) return {0.7, 1.0, 0.7};
  return {1, 1, 1};
}

Rgb RoomTextColour(std::string_view name) {
  if (Contains(name, "mg_")) return {1, 0.7, 0.7};
  if (Contains(name, "ho_")) return {0.7, 0.7, 1};
  return {1, 1, 1};
}

// The progress record of `name` in the table in use; nullptr when it has
// none (the menu chapter's names need not have one: they are passed over).
Value* RecordOf(plat::Platform& p, const std::string& name) {
  // The result points into the live table, not to a copy. An entry that is not an object counts as
  // no record.
  Value& table = progress::Table(p, progress::TypeInUse(p));
  auto it = table.find(name);
  return it != table.end() && it->is_object() ? &*it : nullptr;
}

// False has two meanings, done or without a record, so the find and the list pass over both.
bool NotDone(plat::Platform& p, const std::string& name) {
  const Value* r = RecordOf(p, name);
  return r && !progress::IsDone(*r);
}

// The chapter's lists; empty while no shell runs.
const std::vector<std::string>& NoNames() {
  // Gives the two list functions something lasting to refer to when there is no hub.
  static const std::vector<std::string> none;
  return none;
}
const std::vector<std::string>& ProgressNames(plat::Platform& p) {
  const Hubs* h = HubsOf(p);
  return h ? h->game.progress_names : NoNames();
}
const std::vector<std::string>& RoomNames(plat::Platform& p) {
  const Hubs* h = HubsOf(p);
  return h ? h->game.room_names : NoNames();
}

// The room the shell recorded; the menu chapter records none, so there the
// room on screen.
std::string RoomNow(plat::Platform& p) {
  // Without the shell module the recorded name is empty too, and the room on screen is used.
  auto* shell = p.modules().Get<common>("common");
  const std::string recorded = shell ? shell->GetCurrentRoom().value_or("") : "";
  return recorded.empty() ? GetCurrentRoom(p) : recorded;
}

}  // namespace

cheater_ios::cheater_ios(plat::Platform& p) : Module(p) {
  // These names are the contract with the callers: Init and AddRow build their handlers from the
  // same strings, so a renamed operation has to change there as well.
  Bind("Init", &cheater_ios::Init);
  Bind("CheIOS_fps", &cheater_ios::CheIOS_fps);
  Bind("CheIOS_Cheater", &cheater_ios::CheIOS_Cheater);
  Bind("CheIOS_ProgressFind", &cheater_ios::CheIOS_ProgressFind);
  Bind("CheIOS_ProgressExecute", &cheater_ios::CheIOS_ProgressExecute);
  // A plain flag, not a method, so a lambda reads its value at the moment of the call.
  Bind("is_progress_executing_now", [this] { return is_progress_executing_now; });
  Bind("CheIOS_progress_update", &cheater_ios::CheIOS_progress_update);
  Bind("CheIOS_room_update", &cheater_ios::CheIOS_room_update);
  Bind("CheIOS_clk", &cheater_ios::CheIOS_clk);
  Bind("CheIOS_drag", &cheater_ios::CheIOS_drag);
  Bind("CheIOS_dragdrop", &cheater_ios::CheIOS_dragdrop);
  Bind("CheIOS_ButtonTap", &cheater_ios::CheIOS_ButtonTap);
  Bind("CheIOS_BackspaceTap", &cheater_ios::CheIOS_BackspaceTap);
  Bind("CheIOS_ButtonFadeOn", &cheater_ios::CheIOS_ButtonFadeOn);
  Bind("CheIOS_ButtonFadeOff", &cheater_ios::CheIOS_ButtonFadeOff);
  Bind("example_function", &cheater_ios::example_function);
  Bind("CheIOS_example", &cheater_ios::CheIOS_example);
  Bind("CheIOS_ProgressTap", &cheater_ios::CheIOS_ProgressTap);
  Bind("CheIOS_RoomTap", &cheater_ios::CheIOS_RoomTap);
}

// --- set-up and the room read-out -------------------------------------------------------

void cheater_ios::Init() {
  plat::Scene& s = plat_.scene();
  s.Attach(kWindow, plat::LayerName(plat::Layer::InterfaceInternal));
  s.SetInput(kWindow, true);
  s.Set(kWindow, plat::Prop::Alpha, 1);
  s.SetPos(kWindow, 0, 0);
  // The buttons start hidden. Their alpha doubles as the shown state that the "visible" button
  // toggles on.
  s.Set(kButtons, plat::Prop::Alpha, 0);
  s.SetInput(kButtons, false);
  ShowPart(kListPanel, false);
  // Starts the room read-out, which keeps itself going from then on.
  CheIOS_fps();
  plat_.input().SetHandler(kExample, plat::Event::Press, plat::Handler{std::string(kName), "example_function"});
}

void cheater_ios::CheIOS_fps() {
  plat::Scene& s = plat_.scene();
  // A room name reads like a string id: it goes in as a parameter.
  s.SetText(kRoomText, "%1", {Value(RoomNow(plat_))});
  // Each run arms the next one. The callback looks the module up again instead of keeping `this`,
  // so a tick that comes after the module is gone does nothing.
  s.TimerStart(kRoomTimer, kReadoutPeriod, [&p = plat_] {
    if (auto* m = p.modules().Get<cheater_ios>(kName)) m->CheIOS_fps();
  });
}

// --- the buttons ------------------------------------------------------------------------

void cheater_ios::CheIOS_Cheater(std::string_view dir) {
  plat::Scene& s = plat_.scene();
  const Button* b = FindButton(dir);
  // These two are not in the button table, so they have to be handled before the test for an
  // unknown button.
  if (dir == "drag1" || dir == "drag0") {
    plat_.touch().SetTouchDrag(dir == "drag1");
    return;
  }
  if (!b) {
    plat_.trace().Log("[cheater_ios] no button \"" + std::string(dir) + "\"");
    return;
  }
  if (dir == "finish") {
    // Only the tables the profile holds (the test profile has "std" alone):
    // a table of a lone `common` record made here would be a half one.
    Value& tables = rec::Obj(plat_.profile_global(), rec::progress);
    // A missing "std" only moves on to "ext"; the button still blinks when neither table is there.
    for (std::string_view type : {"std", "ext"}) {
      auto it = tables.find(type);
      if (it == tables.end() || !it->is_object()) continue;
      auto common_it = it->find(progress::kCommon);
      if (common_it == it->end() || !common_it->is_object()) continue;
      rec::Set(*common_it, rec::gamewin, true);
    }
  }

  if (port* hub = port::Of(plat_)) hub->TapDown(0.1);
  Blink(b->object);

  if (b->key != 0) {
    ChapterJump(b->key);
  } else if (dir == "next") {
    // One step: the walk over the first place not done alone.
    const int first = plat::ToInt(CheIOS_ProgressFind(true));
    // Equal bounds walk a single step. ProgressFind counts from 1, as WalkDone's bounds do here.
    CheIOS_ProgressExecute(first, first);
  } else if (dir == "hint") {
    // Both act only where the chapter added the hint button.
    if (auto* ui = interface::Of(plat_)) ui->ButtonHintReload(0);
    plat_.modules().CallIfDefined("int_button_hint_impl", "ChangeToStatic");
  } else if (dir == "visible") {
    // Exactly 1 means shown; any other alpha leads to showing.
    if (s.Get(kButtons, plat::Prop::Alpha) == 1) {
      s.SetText(kVisibleLabel, "Show");
      s.Set(kButtons, plat::Prop::Alpha, 0);
      s.SetInput(kButtons, false);
      // Hiding the buttons also closes an open list and clears the search.
      CheIOS_clk();
    } else {
      s.SetText(kVisibleLabel, "Hide");
      s.Set(kButtons, plat::Prop::Alpha, 1);
      s.SetInput(kButtons, true);
      const std::string room = RoomNow(plat_);
      // Decided only at this moment: after a change of room the story buttons keep their state
      // until they are hidden and shown again.
      const bool story = std::find(kNoStoryRooms.begin(), kNoStoryRooms.end(), room) == kNoStoryRooms.end();
      for (std::string_view button : kStoryButtons) {
        s.SetInput(button, story);
        const double c = story ? 1 : 0.5;
        s.SetColor(button, c, c, c);
      }
    }
  } else if (dir == "rooms" || dir == "progress") {
    const Hubs* hubs = HubsOf(plat_);
    // In the menu no list opens, although the button has already blinked.
    if (!hubs || hubs->cmn.is_inmenunow) return;
    if (dir == "rooms")
      CheIOS_room_update();
    else
      CheIOS_progress_update();
    ShowPart(kListPanel, true);
    // Room rows are not recorded in rows_, so the search has nothing to work on there and the
    // keyboard stays off.
    ShowPart(kKeyboard, dir == "progress");
  }
}

void cheater_ios::ChapterJump(int key) {
  // The chapter is the one the shell's function key starts; F5 and F6 start
  // none, and change nothing, as the keys themselves would.
  auto* shell = plat_.modules().Get<common>("common");
  // Key 5 looks up "F5". Without a shell or a start point the tap ends here.
  const common::StartPoint* sp = shell ? shell->FindStartPoint("F" + std::to_string(key)) : nullptr;
  if (!sp) return;
  plat::ProfileStore& store = plat_.profiles();
  // Taken before the jump, so that it tells whether a profile was in use when the button was
  // tapped.
  const bool none = store.Current() == plat::ProfileStore::kNoProfiles;
  // A refused jump changes nothing, so the profile is made only for a jump
  // that goes; the switch itself runs once this tap is over.
  if (!JumpToChapter(plat_, sp->level)) return;
  if (none && shell->ProfileAdd("Cheater") != common::NewProfile::kAdded)
    plat_.trace().Log("[cheater_ios] the profile \"Cheater\" could not be added");
}

// --- the progress walk ------------------------------------------------------------------

Value cheater_ios::CheIOS_ProgressFind(bool is_need_get_number) {
  // With names a, b, c and only a done, the result is 2 or "b". When nothing is open it is the
  // last place, 3 or "c", so an answer of 3 does not tell whether c is still open. An empty list
  // gives 0 or an empty text.
  const auto& names = ProgressNames(plat_);
  for (std::size_t i = 0; i < names.size(); ++i)
    if (NotDone(plat_, names[i])) return is_need_get_number ? Value(static_cast<int>(i) + 1) : Value(names[i]);
  if (is_need_get_number) return Value(static_cast<int>(names.size()));
  return Value(names.empty() ? std::string() : names.back());
}

void cheater_ios::CheIOS_ProgressExecute(std::optional<int> first, std::optional<int> last) {
  // Reset on each call; 2 means that WalkDone reported a result above zero, and only then are the
  // room's handlers called.
  state.id = 0;
  auto* shell = plat_.modules().Get<common>("common");
  if (!shell) return;
  const auto& names = ProgressNames(plat_);
  // A missing bound or a reversed range walks nothing.
  if (first && last && *first <= *last && progress::WalkDone(plat_, names, *first, *last) > 0) state.id = 2;
  if (state.id == 2) {
    // Items walked reach the bar without a flight, as with the console.
    is_progress_executing_now = true;
    shell->CallRoomEventHandlers(RoomNow(plat_));
    // The flag is up only while the handlers run; other modules can read it through the bound
    // operation of the same name.
    is_progress_executing_now = false;
  }
}

// Does the tapped step and the open ones before it: with step 3 the first open one, a tap on row 7
// walks 3 to 7.
void cheater_ios::CheIOS_ProgressTap(int i) {
  const Value first = CheIOS_ProgressFind(true);
  CheIOS_ProgressExecute(plat::ToInt(first), i);
  CheIOS_clk();
}

void cheater_ios::CheIOS_RoomTap(int i) {
  const Hubs* hubs = HubsOf(plat_);
  // `i` counts from 1, so it is checked against the size before the index is lowered by one.
  if (!hubs || i < 1 || i > static_cast<int>(hubs->game.room_names.size())) return;
  const std::string room = hubs->game.room_names[static_cast<std::size_t>(i - 1)];
  // A room that is not loaded leaves the list open, so another can be tapped.
  if (!plat_.modules().IsLoaded(room)) {
    plat_.trace().Log("[cheater_ios] " + room + " is not built: no switch");
    return;
  }
  plat_.modules().Get<common>("common")->GotoRoom(room);
  CheIOS_clk();
}

// --- the lists --------------------------------------------------------------------------

void cheater_ios::AddRow(std::string_view kind, int i, int n, const std::string& name) {
  // `i` is the place in the chapter's full list and names the objects and the tap; `n` is the
  // place among the rows shown and sets the height. With steps 1 and 2 done, step 3 has i = 3 and
  // n = 1: its sprite ends in "progress_3" and its holder sits at y = 0.
  plat::Scene& s = plat_.scene();
  const std::string tail = std::string(kind) + "_" + std::to_string(i);
  const std::string holder = "obj_dialog_cheater_" + tail;
  const std::string back = "spr_dialog_cheater_" + tail;
  const std::string text = "txt_dialog_cheater_" + tail;
  s.Create(holder, plat::Kind::Object, kList);
  s.SetPos(holder, 0, kRowHeight * n - kRowHeight);
  s.Create(back, plat::Kind::Sprite, holder);
  s.SetResource(back, kRowPicture);
  s.Set(back, plat::Prop::Width, kRowWidth);
  s.Set(back, plat::Prop::Height, kRowPictureHeight);
  const bool progress_row = kind == "progress";
  // The tint of a "win_" step takes precedence over the grey of even rows.
  if (progress_row && Contains(name, "win_"))
    s.SetColor(back, 1.0, 0.7, 0.7);
  else if (n % 2 == 0)
    s.SetColor(back, 0.5, 0.5, 0.5);
  plat_.input().SetHandler(
      back, plat::Event::Press,
      plat::Handler{std::string(kName), progress_row ? "CheIOS_ProgressTap" : "CheIOS_RoomTap", Value::array({i})});
  // The text rides on the back sprite, which takes the taps.
  s.Create(text, plat::Kind::Text, back);
  s.SetInput(text, false);
  s.SetPos(text, kRowTextX, 0);
  s.Set(text, plat::Prop::Z, 1);
  s.SetFont(text, kFont, kRowFontSize);
  s.Set(text, plat::Prop::Align, static_cast<double>(plat::TextAlign::Left));
  // Shown as it stands, never looked up as a string id; a room this build
  // lacks keeps its place.
  if (!progress_row && !plat_.modules().IsLoaded(name))
    s.SetText(text, "%1 (absent)", {Value(name)});
  else
    s.SetText(text, "%1", {Value(name)});
  const Rgb c = progress_row ? ProgressTextColour(name) : RoomTextColour(name);
  s.SetColor(text, c.r, c.g, c.b);
}

void cheater_ios::Scrolling(int rows) {
  plat::Scene& s = plat_.scene();
  // The height of the rows that do not fit; five rows too many give five row heights. It is zero
  // or negative when all fit, and the bar is then hidden.
  const double span = (rows - kRowsShown) * kRowHeight;
  if (span < 1) {
    state.value = 0;
    s.Set(kScrollBar, plat::Prop::Alpha, 0);
    s.SetInput(kScrollBar, false);
  } else {
    // List distance per unit of knob travel, so the knob at its lowest point has moved the list by
    // exactly `span`.
    state.value = span / kKnobTravel;
    s.Set(kScrollBar, plat::Prop::Alpha, 1);
    s.SetInput(kScrollBar, true);
  }
}

void cheater_ios::NewList() {
  plat::Scene& s = plat_.scene();
  if (s.Exists(kList)) s.Delete(kList);
  s.Create(kList, plat::Kind::Object, kListFrame);
  s.Set(kList, plat::Prop::Alpha, 1);
  s.SetInput(kList, true);
  s.SetVisible(kList, true);
  s.SetActive(kList, true);
  s.SetPos(kList, 0, kListY);
  // Emptied together with the old list, since its entries name sprites of that list;
  // CheIOS_room_update leaves it empty.
  rows_.clear();
}

void cheater_ios::CheIOS_progress_update() {
  NewList();
  const auto& names = ProgressNames(plat_);
  int n = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!NotDone(plat_, names[i])) continue;
    ++n;
    AddRow("progress", static_cast<int>(i) + 1, n, names[i]);
    // Keeps the full-list number, from which the search rebuilds the name of the row's sprite.
    rows_.emplace_back(static_cast<int>(i) + 1, names[i]);
  }
  Scrolling(n);
}

void cheater_ios::CheIOS_room_update() {
  NewList();
  const auto& names = RoomNames(plat_);
  // No room is left out, so the number and the place shown are the same.
  for (std::size_t i = 0; i < names.size(); ++i) AddRow("room", static_cast<int>(i) + 1, static_cast<int>(i) + 1, names[i]);
  Scrolling(static_cast<int>(names.size()));
}

// Alpha, input, activity and visibility change together, so a hidden part neither draws nor takes
// taps.
void cheater_ios::ShowPart(std::string_view object, bool on) {
  plat::Scene& s = plat_.scene();
  s.Set(object, plat::Prop::Alpha, on ? 1 : 0);
  s.SetInput(object, on);
  s.SetActive(object, on);
  s.SetVisible(object, on);
}

void cheater_ios::CheIOS_clk() {
  plat::Scene& s = plat_.scene();
  search_.clear();
  s.SetText(kSearchText, "");
  s.SetText(kSearchInfo, "");
  s.SetColor(kSearchInfo, 1, 1, 0);
  ShowPart(kListPanel, false);
  s.SetPos(kKnob, 0, 0);
  ShowPart(kKeyboard, false);
  // With a ratio of 0 ScrollTo keeps the list at kListY until Scrolling sets a new one.
  state.value = 0;
}

// --- scrolling --------------------------------------------------------------------------

void cheater_ios::ScrollTo(double y) {
  plat::Scene& s = plat_.scene();
  // The clamp keeps both ends exact: y = 0 puts the list at kListY, y = kKnobTravel at kListY less
  // the overflow. Callers may therefore pass any height.
  y = std::clamp(y, 0.0, kKnobTravel);
  s.SetPos(kKnob, 0, y);
  const plat::Point at = s.GetPos(kList);
  s.SetPos(kList, at.x, -y * state.value + kListY);
}

void cheater_ios::CheIOS_drag() { ScrollTo(plat_.input().Pointer().y - 20); }

void cheater_ios::CheIOS_dragdrop() {
  // The release uses a further offset by platform. A pointer at y = 200 gives 80 on Android, 130
  // on an iOS tablet, 105 on other iOS devices or without a port, and 180 elsewhere, all before
  // the clamp.
  const plat::Device& d = plat_.device();
  double y = plat_.input().Pointer().y - 20;
  if (d.platform == "android")
    y -= 100;
  else if (d.platform == "ios")
    y -= port::Of(plat_) && port::Of(plat_)->isTablet() == 1 ? 50 : 75;
  ScrollTo(y);
}

// --- the search keyboard ----------------------------------------------------------------

void cheater_ios::AllRowsWhite() {
  // Sets the row sprites to plain white, which also replaces the tint or stripe AddRow gave them.
  for (const auto& [i, name] : rows_) plat_.scene().SetColor("spr_dialog_cheater_progress_" + std::to_string(i), 1, 1, 1);
}

// Counts the matches and dims the rest but never brightens a row. That is enough when a character
// is added, as the matches can only shrink; after a removal the rows have to be whitened first.
int cheater_ios::Match() {
  // The keys type letters, digits and "_" only: a plain substring test.
  int found = 0;
  for (const auto& [i, name] : rows_) {
    if (Contains(name, search_))
      ++found;
    else
      plat_.scene().SetColor("spr_dialog_cheater_progress_" + std::to_string(i), kDim, kDim, kDim);
  }
  return found;
}

void cheater_ios::ShowCount(int found) {
  plat::Scene& s = plat_.scene();
  // Match has just dimmed every row, so they are whitened again to keep the list readable.
  if (found == 0) {
    s.SetText(kSearchInfo, "Not Found");
    s.SetColor(kSearchInfo, 1, 0, 0);
    AllRowsWhite();
  } else {
    s.SetText(kSearchInfo, "Found: " + std::to_string(found));
    s.SetColor(kSearchInfo, 1, 1, 0);
  }
}

void cheater_ios::CheIOS_ButtonTap(std::string_view key) {
  // Stored before the blink, which acts on the last key. `key` is the name of the key's scene
  // object, and its last character is the one typed.
  last_key_ = std::string(key);
  if (CmnHub* cmn = CmnOf(plat_)) cmn->PlayAudio("snd", kKeySound);
  CheIOS_ButtonFadeOn();
  // At the length limit the key still sounds and blinks, but its character is dropped.
  if (key.empty() || search_.size() >= kSearchMax) return;
  search_ += key.back();
  plat_.scene().SetText(kSearchText, "%1", {Value(search_)});
  ShowCount(Match());
}

void cheater_ios::CheIOS_BackspaceTap() {
  plat::Scene& s = plat_.scene();
  if (CmnHub* cmn = CmnOf(plat_)) cmn->PlayAudio("snd", kKeySound);
  CheIOS_ButtonFadeOn();
  // Must come before Match: a shorter text can match rows that were dimmed for the longer one.
  AllRowsWhite();
  // pop_back on an empty string is undefined, so an empty search ends here.
  if (search_.empty()) {
    s.SetText(kSearchInfo, "");
    return;
  }
  search_.pop_back();
  s.SetText(kSearchText, "%1", {Value(search_)});
  // An empty text is found in every name, so the count is blanked instead of giving the number of
  // all rows.
  if (search_.empty()) {
    s.SetText(kSearchInfo, "");
    return;
  }
  ShowCount(Match());
}

void cheater_ios::CheIOS_ButtonFadeOn() {
  // Before any key was tapped there is none to blink.
  if (last_key_.empty() || !plat_.scene().Exists(last_key_)) return;
  plat_.anim().Start(last_key_, plat::Channel::Color,
                     {{0, 0, {1, 1, 1}}, {0.15, 0, {0.6, 0.6, 0.6}}, {0.30, 0, {1, 1, 1}}});
}

void cheater_ios::Blink(std::string_view button) {
  // Alpha goes from 1 to 0.5 at 0.2 and is back at 1 at 0.4, so the button ends fully opaque.
  plat_.anim().Start(button, plat::Channel::Alpha, {{0, 0, {1}}, {0.2, 0, {0.5}}, {0.4, 0, {1}}});
}

// --- the example button -----------------------------------------------------------------

void cheater_ios::example_function() {
  // Init ties this to a press on kExample; it takes the route of the back key through common_impl.
  plat_.trace().Log("[cheater_ios] example_function");
  plat_.modules().Call("common_impl", "AndroidBackPressed");
}

void cheater_ios::CheIOS_example() {
  // Does the same under a second bound name; the trace line tells which of the two was called.
  plat_.trace().Log("[cheater_ios] CheIOS_example");
  plat_.modules().Call("common_impl", "AndroidBackPressed");
}

}  // namespace game
