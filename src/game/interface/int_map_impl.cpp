/*
 * Runs the rooms of the chapter map: what a click on a room does, which marks it shows, and how
 * the map opens, closes and leads to another room. The other modules reach these methods by the
 * names bound in the constructor, and the room pictures' handlers call back through the same
 * names. OpenRoom, BlockRoom and DecreaseRoomTasks change the records in `map_rooms` as play goes
 * on, and ShowAnim turns those records into marks. ClkMapRoom depends on the map state that
 * ShowAnim sets to 1 and HideAnim sets back to 0.
 */
#include "game/interface/int_map_impl.h"

#include <algorithm>
#include <string>

#include "game/interface/interface_impl.h"
#include "game/interface/skin_anim.h"
#include "game/interface/core_hooks.h"
#include "game/shared/above.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_map.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/platform.h"

namespace game {

using plat::Value;

namespace {

std::string Cat(std::string_view a, std::string_view b, std::string_view c = {}) {
  std::string s;
  s.reserve(a.size() + b.size() + c.size());
  s += a;
  s += b;
  s += c;
  return s;
}

std::string RoomObject(std::string_view prefix, std::string_view room, std::string_view suffix = {}) {
  return Cat(prefix, room, suffix);
}

}  // namespace

// The names bound here are the strings that BindCaption, BindTravel and BindControls put into
// their handlers, so a rename has to be made in both places.
int_map_impl::int_map_impl(plat::Platform& p) : WidgetImpl(p) {
  Bind("CreateRooms", &int_map_impl::CreateRooms);
  Bind("OpenRoom", &int_map_impl::OpenRoom);
  Bind("BlockRoom", &int_map_impl::BlockRoom);
  Bind("DecreaseRoomTasks", &int_map_impl::DecreaseRoomTasks);
  Bind("AddRoomCollectible", &int_map_impl::AddRoomCollectible);
  Bind("ClkMapRoom", &int_map_impl::ClkMapRoom);
  Bind("MouseEnterMapIcon", &int_map_impl::MouseEnterMapIcon);
  Bind("MouseLeaveMapIcon", &int_map_impl::MouseLeaveMapIcon);
  Bind("CloseLd", &int_map_impl::CloseLd);
  Bind("MouseEnterBack", &int_map_impl::MouseEnterBack);
  Bind("MouseLeaveBack", &int_map_impl::MouseLeaveBack);
  Bind("ShowAnim", &int_map_impl::ShowAnim);
  Bind("HideAnim", &int_map_impl::HideAnim);
  // A refused room click: the caption "bbt_" + text.
  Bind("ShowCaption", [this](const std::string& text) {
    // Reached only through the handlers BindCaption sets; without a core the click shows nothing.
    if (InterfaceCore* core = InterfaceCore::Of(plat_)) core->ShowBbt(text);
  });
  RegisterDiaryOps();
}

void int_map_impl::Init() {
  DIRECTION = 0;
  show_time = 0.3;
  hide_time = 0.3;
  hover_time = 0.3;
  // The empty name makes the next PlaceHereMarker attach the marker again, even on the room it
  // stood on before.
  here_room_.clear();
  diary_open_ = false;
  ForgetShownList();
  // Init leaves the diary closed, so the controls must start out closing the map; ShowDiary and
  // HideDiary swap them later.
  BindControls("CloseLd");
}

void int_map_impl::BindControls(std::string_view op) {
  const plat::Handler h{Name(), std::string(op)};
  plat_.input().SetHandler(kClose, plat::Event::Click, h);
  plat_.input().SetHandler(kBack, plat::Event::Click, h);
}

void int_map_impl::PlayAudio(std::string_view name) { skin_anim::PlayAudio(plat_, Cat(kAudio, name)); }

// Looks the room up with find, so asking about an unknown room never adds a record. Callers take
// null to mean "not on this chapter's map".
MapRoomRecord* int_map_impl::Record(std::string_view room) {
  Hubs* h = HubsOf(plat_);
  if (!h) return nullptr;
  auto it = h->game.map_rooms.find(room);
  return it == h->game.map_rooms.end() ? nullptr : &it->second;
}

bool int_map_impl::TaskMarksOn() const {
  const Value& g = plat_.profile_global();
  const int mode = rec::Get(plat_, rec::gamemode, 0);
  if (mode == 0) return true;
  if (mode != 3) return false;
  // A custom mode that has no "tasks" entry counts as 1, so its marks are on.
  return plat::Num(plat::Member(rec::Raw(g, rec::custom_gamemode), "tasks"), 1) != 0;
}

// --- rooms -------------------------------------------------------------------------------

void int_map_impl::CreateRooms(std::string_view level) {
  // Hung in before the records are asked for, so the picture is there even when the hubs are not.
  plat_.scene().Attach(Cat("spr_int_map_back_", level), Name());
  const Hubs* h = HubsOf(plat_);
  if (!h) return;
  // A room the chapter's table starts open (or blocked) is bound as its open
  // step would bind it: the start room would otherwise answer "not yet
  // explored" to the player standing in it.
  for (const auto& [room, record] : h->game.map_rooms) {
    // The order matters for a record that is both open and blocked: BindTravel sets the click and
    // the hover, then the caption takes over the click alone. Such a room still zooms under the
    // pointer but answers with the blocked caption.
    if (record.open) BindTravel(room);
    if (record.blocked)
      BindCaption(room, "blocked_map_clk");
    else if (!record.open)
      BindCaption(room, "wrong_map_clk");
  }
}

// Sets the click only. Enter and leave handlers from an earlier BindTravel stay, so a room blocked
// after it was open keeps its hover.
void int_map_impl::BindCaption(std::string_view room, std::string_view caption) {
  plat_.input().SetHandler(RoomObject("spr_int_map_", room), plat::Event::Click,
                           {Name(), "ShowCaption", Value::array({std::string(caption)})});
}

void int_map_impl::BindTravel(std::string_view room) {
  const std::string picture = RoomObject("spr_int_map_", room);
  // The handlers outlive this call, so they carry their own copy of the room name and not the
  // view.
  const Value arg = Value::array({std::string(room)});
  plat::Input& in = plat_.input();
  in.SetHandler(picture, plat::Event::Click, {Name(), "ClkMapRoom", arg});
  in.SetHandler(picture, plat::Event::Enter, {Name(), "MouseEnterMapIcon", arg});
  in.SetHandler(picture, plat::Event::Leave, {Name(), "MouseLeaveMapIcon", arg});
}

// Also lifts a block, since travel replaces the caption click. Clouds, task mark and the darkened
// colour are not touched here; SetRoomMarks brings them up to date when the map next opens.
void int_map_impl::OpenRoom(std::string_view room) {
  MapRoomRecord* r = Record(room);
  if (!r) return;
  r->open = true;
  r->blocked = false;
  BindTravel(room);
  plat_.scene().Set(RoomObject("spr_int_map_", room), plat::Prop::Alpha, 1);
  plat_.scene().Set(RoomObject("spr_int_map_", room, "_icon"), plat::Prop::Alpha, 1);
}

// `open` stays as it was. SetRoomMarks tests it first, so a blocked room that was never opened
// still shows the "unknown" mark.
void int_map_impl::BlockRoom(std::string_view room) {
  MapRoomRecord* r = Record(room);
  if (!r) return;
  r->blocked = true;
  BindCaption(room, "blocked_map_clk");
}

void int_map_impl::DecreaseRoomTasks(std::string_view room) {
  MapRoomRecord* r = Record(room);
  if (!r) return;
  // With task_count 2, the second call reaches 0 and sets tasks_done. A room that starts at 0 goes
  // to -1 on the first call and is not marked done.
  r->task_count -= 1;
  // Exactly 0: a count that went below never makes the room done.
  if (r->task_count == 0 && r->tasks_done == 0) r->tasks_done = 1;
}

// Counts by room name alone, with no look at `map_rooms`, so a find in a room off the map is
// recorded too.
void int_map_impl::AddRoomCollectible(std::string_view room) {
  Value& g = plat_.profile_global();
  if (!g.is_object()) return;
  auto it = g.find("collect_found");
  if (it == g.end() || !it->is_object()) return;
  // Indexing creates the entry for a room's first find; it is read with the default 0 and stored
  // as 1.
  Value& count = (*it)[std::string(room)];
  count = plat::ToInt(count, 0) + 1;
}

// --- opening and closing ----------------------------------------------------------------

void int_map_impl::ShowAnim(std::string_view event_id) {
  plat::Scene& s = plat_.scene();
  plat::Modules& m = plat_.modules();
  plat_.SetLevelPause(true);
  // ClkMapRoom refuses travel in any other state, so this has to be set for the rooms to answer.
  if (ShellCore* core = ShellCore::Of(plat_)) core->SetMapState(1);
  EnterShownList(kCore);
  if (auto* impl = m.Get<interface_impl>("interface_impl")) impl->DialogHintHide();

  WriteGlobalTask();

  plat::Platform* p = &plat_;
  // The event name is copied, because the view passed in need not last until the fade ends.
  plat::Action report = ReportTo(std::string(kCore), std::string(event_id));
  // The callback holds the platform and not `this`. The close control gets its input only once the
  // map is fully shown and the end has been reported.
  plat_.anim().Start(kCore, plat::Channel::Alpha, {{0, 3, {0.0}}, {show_time, 3, {1.0}}},
                     [p, report = std::move(report)] {
                       report();
                       p->scene().SetInput(kClose, true);
                     });
  PlayAudio("aud_opn_cls_map");

  // Only "ext" gets its own figure; every other progress type, the replay included, uses the
  // second one.
  s.SetResource(kHere, Cat(kResources, progress::CurrentType(plat_) == "ext" ? "grettel" : "cindy"));
  StartDiaryGlow();
  PlaceHereMarker();

  // Worked out once, so the legend and all the rooms agree for this opening.
  const bool marks_on = TaskMarksOn();
  s.Set(kLegendDone, plat::Prop::Alpha, marks_on ? 1 : 0);
  s.Set(kLegendTask, plat::Prop::Alpha, marks_on ? 1 : 0);
  s.Set(kLegendCollect, plat::Prop::Alpha, 1);
  if (const Hubs* h = HubsOf(plat_))
    for (const auto& [room, record] : h->game.map_rooms) SetRoomMarks(room, record, marks_on);
}

// Attaches the marker only when the room differs from here_room_, and returns the room name, or an
// empty one when neither the current nor the previous room has a record.
std::string int_map_impl::PlaceHereMarker() {
  std::string here;
  if (auto* shell = plat_.modules().Get<common>("common")) {
    const std::optional<std::string>& current = shell->GetCurrentRoom();
    const std::optional<std::string>& prev = shell->GetPrevRoom();
    // A scene or minigame off the map: the room it was entered from.
    if (current && Record(*current))
      here = *current;
    else if (prev && Record(*prev))
      here = *prev;
  }
  plat::Scene& s = plat_.scene();
  if (here.empty()) {
    // Neither room is on the map (a chapter that starts off it): no marker
    // rather than one on a room the player is not in.
    s.Detach(kHere);
    // Cleared together with the detach. Otherwise a return to the same room would compare equal
    // and the marker would stay detached.
    here_room_.clear();
  } else if (here != here_room_) {
    s.Attach(kHere, RoomObject("obj_int_map_", here));
    here_room_ = here;
  }
  return here;
}

// Works the marks out from the record alone, so it can run at every opening. One task mark is
// picked in a fixed order: closed, blocked, done, then task waiting.
void int_map_impl::SetRoomMarks(const std::string& room, const MapRoomRecord& r, bool marks_on) {
  plat::Scene& s = plat_.scene();
  for (int i = 1; i <= 3; ++i) {
    const std::string cloud = RoomObject("anm_int_map_", room, "_cloud_" + std::to_string(i));
    if (!r.open) {
      s.Set(cloud, plat::Prop::Alpha, 1);
      // A cloud still playing from an earlier opening is left to run on and does not jump back to
      // its first frame.
      if (!plat_.anim().Running(cloud, plat::Channel::Frame)) plat_.anim().PlayClip(cloud, kCloudClip);
    } else {
      s.Set(cloud, plat::Prop::Alpha, 0);
      plat_.anim().Stop(cloud, plat::Channel::Frame);
    }
  }

  // The marker shows while the room still hides something: a count above
  // the room's number (a find counted twice) does not bring it back.
  bool collect = false;
  // With collectables 5, a found count of 4 shows the marker and 5 hides it. A room with no entry
  // counts as 0 found; a profile without the table shows no marker.
  if (r.open && r.collectables != 0 && marks_on) {
    const Value& found = rec::Raw(plat_.profile_global(), rec::collect_found);
    if (found.is_object()) collect = plat::Num(plat::Member(found, room), 0) < r.collectables;
  }
  s.Set(RoomObject("spr_int_map_", room, "_collect"), plat::Prop::Alpha, collect ? 1 : 0);

  const std::string task = RoomObject("spr_int_map_", room, "_task");
  const std::string picture = RoomObject("spr_int_map_", room);
  if (!r.open) {
    s.Set(task, plat::Prop::Alpha, 1);
    s.SetResource(task, Cat(kResources, "unknown"));
  } else if (r.blocked) {
    s.Set(task, plat::Prop::Alpha, 1);
    s.SetResource(task, Cat(kResources, "blocked"));
    // Darkens the picture of an open but blocked room; the last line of this method restores the
    // colour once the block is gone.
    s.SetColor(picture, 0.4, 0.4, 0.4);
  } else if (r.tasks_done != 0 && marks_on) {
    s.Set(task, plat::Prop::Alpha, 1);
    s.SetResource(task, Cat(kResources, "task_check"));
  } else {
    s.SetResource(task, Cat(kResources, "task"));
    // Also reached by a done room when marks are off; waiting then stays false and the mark is
    // hidden.
    bool waiting = false;
    if (marks_on)
      if (InterfaceCore* core = InterfaceCore::Of(plat_))
        waiting = core->FindCurrentHintPlace(room).has_value();
    s.Set(task, plat::Prop::Alpha, waiting ? 1 : 0);
  }
  if (!r.blocked) s.SetColor(picture, 1, 1, 1);
}

void int_map_impl::HideAnim(std::string_view event_id) {
  plat_.SetLevelPause(false);
  LeaveShownList();
  // Set at once and not at the end of the fade, so a click on a room while the map fades out no
  // longer travels.
  if (ShellCore* core = ShellCore::Of(plat_)) core->SetMapState(0);
  plat_.anim().Start(kCore, plat::Channel::Alpha, {{0, 3, {1.0}}, {hide_time, 3, {0.0}}},
                     ReportTo(std::string(kCore), std::string(event_id)));
  PlayAudio("aud_opn_cls_map");
}

void int_map_impl::CloseLd() {
  plat_.scene().SetInput(kCore, false);
  if (auto* map = plat_.modules().Get<int_map>(kCore)) map->Close();
}

// --- travel and hover ------------------------------------------------------------------

void int_map_impl::ClkMapRoom(std::string_view room_in) {
  const ShellCore* core = ShellCore::Of(plat_);
  // Checked before CloseLd, which may change the state; the rest of the method goes on regardless
  // of it.
  if (!core || core->MapState() != 1) return;
  const std::string room(room_in);  // the binding that holds it is replaced on the way
  auto* shell = plat_.modules().Get<common>("common");
  if (!shell) return;
  // Copies, taken before the map closes, so the tests below see the rooms as they were at the
  // click.
  const std::optional<std::string> current = shell->GetCurrentRoom();
  const std::optional<std::string> prev = shell->GetPrevRoom();
  // In a scene off the map, its room on the map leads back into the scene.
  if (!(current && Record(*current)) && prev && *prev == room) {
    CloseLd();
    return;
  }
  CloseLd();
  // A click on the room the player stands in just closes the map.
  if (current && *current == room) return;
  shell->GotoRoom(room);
  if (shell->IsInSubRoom()) shell->CloseSubRoom();
}

// Starts from the present scale, so a hover cut short turns back without a jump and takes less
// time: 1 to 1.1 lasts 0.3 s, 1.05 to 1.1 only 0.15 s. ScaleX is read for both axes, which are
// then set alike.
double int_map_impl::ScaleTo(std::string_view object, double to) {
  const double s = plat_.scene().Get(object, plat::Prop::ScaleX);
  const double t = std::max(0.0, (to > s ? to - s : s - to) * kScaleTimePerUnit);
  plat_.anim().Start(object, plat::Channel::Scale, {{0, 0, {s, s}}, {t, 0, {to, to}}});
  return t;
}

void int_map_impl::MouseEnterMapIcon(std::string_view room) {
  skin_anim::SetCursor(plat_, "CURSOR_HAND");
  const std::string glow = RoomObject("spr_int_map_", room, "_focus");
  // Taken before the fade starts, while the glow still has its old alpha. The time decides on the
  // sound, so a pointer trembling on the edge of the picture stays quiet.
  const double t = skin_anim::FadeInTime(plat_.scene().Get(glow, plat::Prop::Alpha), hover_time);
  skin_anim::FadeIn(plat_, glow, hover_time);
  if (t > kHoverSoundMinTime) PlayAudio("aud_mainmenu_menter");
  ScaleTo(RoomObject("obj_int_map_", room), kHoverScale);
  // A room that has no object name of its own uses its full name for the popup text.
  if (auto* ui = interface::Of(plat_))
    ui->PopupShow(Cat("pop_", CmnHub::GetObjectName(room).value_or(room)));
}

void int_map_impl::MouseLeaveMapIcon(std::string_view room) {
  if (auto* ui = interface::Of(plat_)) ui->PopupHide();
  skin_anim::SetCursor(plat_, "CURSOR_DEFAULT");
  skin_anim::FadeOut(plat_, RoomObject("spr_int_map_", room, "_focus"), hover_time);
  ScaleTo(RoomObject("obj_int_map_", room), 1);
}

void int_map_impl::MouseEnterBack() {
  // Asked before HoverEnter, for the same reason as in MouseEnterMapIcon.
  const double t = skin_anim::FadeInTime(plat_.scene().Get(kBackGlow, plat::Prop::Alpha), hover_time);
  skin_anim::HoverEnter(plat_, kBackGlow, {.time = hover_time});
  if (t > kHoverSoundMinTime) PlayAudio("aud_mainmenu_menter");
}

void int_map_impl::MouseLeaveBack() { skin_anim::HoverLeave(plat_, kBackGlow, {.time = hover_time}); }

}  // namespace game
