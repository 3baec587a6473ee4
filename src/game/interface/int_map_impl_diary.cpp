// The diary on the map and the global task shown there.
#include <algorithm>
#include <string>

#include "game/interface/int_map_impl.h"
#include "game/interface/skin_anim.h"
#include "game/interface/core_hooks.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "platform/anim.h"
#include "platform/flights.h"
#include "platform/input.h"
#include "platform/particles.h"
#include "platform/platform.h"

namespace game {

using plat::Value;

namespace {

constexpr std::string_view kSides[] = {"left", "right"};
// Where a page's flight starts when no note object is in the scene, in field coordinates like the
// result of ToField.
constexpr plat::Point kScreenMiddle{512, 384};

// Builds the name of a left or right object: "spr_int_map_btn_", "left" and "_na" give
// "spr_int_map_btn_left_na".
std::string Side(std::string_view prefix, std::string_view side, std::string_view suffix = {}) {
  std::string s(prefix);
  s += side;
  s += suffix;
  return s;
}

// The diary of the progress type in use; only the story and the bonus
// chapter keep one.
struct Diary {
  plat::Platform& p;
  // Fixed when the Diary is made. Each operation makes a new one through CurrentDiary, so a change
  // of progress type is picked up.
  std::string type;

  // To be asked before Field or anything built on it, because those would create an entry for a
  // type that keeps no diary.
  static bool Kept(std::string_view type) { return type == "std" || type == "ext"; }

  // Returns a reference into the profile itself, so an assignment to it is the save. A type
  // without an entry gets an empty one.
  Value& Field(rec::Field<Value> key) {
    Value& field = rec::Obj(p.profile_global(), key);
    return field[type];
  }
  Value& Notes() {
    Value& n = Field(rec::map_diary_notes);
    // A missing or damaged list is replaced in the profile by an empty one, so callers can count
    // and append without a check.
    if (!n.is_array()) n = Value::array();
    return n;
  }
  int Count() { return static_cast<int>(Notes().size()); }
  int Number(rec::Field<Value> key) { return plat::ToInt(Field(key), 0); }
  // A saved page number, mended into lo..hi when it is read.
  int Page(rec::Field<Value> key, int lo, int hi, int def) {
    const std::string what = std::string(key.key) + "." + type;
    return static_cast<int>(rec::Mend(p, rec::Obj(p.profile_global(), key), type, lo, hi, def, true, what));
  }
  // Page count: the stored one (the list's length after every addition);
  // never more than the list holds.
  int Pages() { return Page(rec::map_diary_pages, 0, Count(), Count()); }
  // The page open: one of the pages (the last when none is saved); 0 without pages.
  int Current() {
    const int pages = Pages();
    // The lower bound is 1 with pages and 0 without: 5 pages give the range 1..5, no pages give
    // 0..0.
    return Page(rec::map_diary_current_page, std::min(pages, 1), pages, pages);
  }
  // How many notes the list held when the diary was last shown; StartDiaryGlow compares it with
  // Count.
  int Read() { return Number(rec::map_diary_notes_read); }
  // Note number of page `page` (from 1).
  int Note(int page) { return plat::ToInt(Notes()[static_cast<std::size_t>(page - 1)], 0); }
};

Diary CurrentDiary(plat::Platform& p) { return Diary{p, progress::CurrentType(p)}; }

}  // namespace

void int_map_impl::RegisterDiaryOps() {
  Bind("AddDiarypage", [this](int index) { AddDiarypage(index); });
  Bind("ShowDiary", &int_map_impl::ShowDiary);
  Bind("HideDiary", &int_map_impl::HideDiary);
  Bind("SetDiary", &int_map_impl::SetDiary);
  Bind("MouseClkBtnDiary", &int_map_impl::MouseClkBtnDiary);
  Bind("MouseEnterBtnDiary", &int_map_impl::MouseEnterBtnDiary);
  Bind("MouseLeaveBtnDiary", &int_map_impl::MouseLeaveBtnDiary);
  Bind("FocusDiary", [this](int inout) { FocusDiary(inout); });
  Bind("ShowGlobalTask", [this](int inout) { ShowGlobalTask(inout); });
}

// --- pages ---------------------------------------------------------------------------

void int_map_impl::AddDiarypage(int index) {
  Diary d = CurrentDiary(plat_);
  // A replay keeps no diary: its pages would land in no table the map shows.
  if (!Diary::Kept(d.type)) return;
  Value& notes = d.Notes();
  // A note already in the diary changes nothing: no second page, no jump to it and no flight.
  for (const Value& n : notes)
    if (n.is_number() && plat::ToInt(n) == index) return;
  const int n = static_cast<int>(notes.size());
  notes.push_back(index);
  // With two notes held, the third makes both numbers 3, so the diary next opens on the new page.
  // The count of read notes stays behind, which starts the glow when the map next opens.
  d.Field(rec::map_diary_pages) = n + 1;
  d.Field(rec::map_diary_current_page) = n + 1;
  PageFlight();
}

void int_map_impl::PageFlight() {
  plat::Scene& s = plat_.scene();
  // One flight at a time. A page added during a flight is already saved and only goes without its
  // own effect.
  if (s.Exists(kPageFlight)) return;
  plat::Point from = kScreenMiddle;
  std::string place;
  // The hub's `current_zz` comes first and the current room is the fallback; the effect is created
  // inside whichever is found.
  if (const Hubs* h = HubsOf(plat_)) place = h->cmn.current_zz;
  if (place.empty()) place = GetCurrentRoom(plat_);
  if (const InterfaceCore* core = InterfaceCore::Of(plat_)) {
    const std::string& note = core->GetCurrentNote();
    // The flight starts at the note being read when that object exists, otherwise at the middle of
    // the screen.
    if (!note.empty() && s.Exists(note)) from = s.ToField(note);
  }
  if (!s.Exists(place)) return;
  PlayAudio("aud_object_fly");
  // The start point is in field coordinates, while the effect needs a position local to the object
  // it hangs under.
  const plat::Point local = s.FromField(place, from);
  if (!plat_.particles().Create(kPageFlight, kPageFlightEffect, place, local.x, local.y)) return;
  plat::Platform* p = &plat_;
  // A room switch may have taken the effect with the room it flew over.
  StdFlight(plat_, plat::FlightKind::Hint, kPageFlight, kMapButton, [p] {
    if (p->scene().Exists(kPageFlight)) p->scene().Delete(kPageFlight);
  });
}

void int_map_impl::StartDiaryGlow() {
  Diary d = CurrentDiary(plat_);
  // Kept is tested first, so a replay's diary is never read. With 3 notes of which 3 are read
  // there is no glow; a fourth brings it back.
  if (!Diary::Kept(d.type) || d.Read() >= d.Count()) return;
  // Rises for 1 s, holds until 1.6 s and is dark again at 2.6 s, the alpha it began with. SetDiary
  // stops it.
  plat_.anim().Start(kDiaryGlow, plat::Channel::Alpha,
                     {{0, 0, {0.0}}, {1, 0, {1.0}}, {1.6, 0, {1.0}}, {2.6, 0, {0.0}}}, nullptr, true);
}

void int_map_impl::ShowDiary() {
  plat::Scene& s = plat_.scene();
  diary_open_ = true;
  s.SetActive(kDiarySheet, true);
  s.SetVisible(kDiarySheet, true);
  s.SetInput(kDiarySheet, true);
  // Off while the sheet fades in and on again at the end, when the control's click already means
  // HideDiary.
  s.SetInput(kClose, false);
  BindControls("HideDiary");
  plat::Platform* p = &plat_;
  plat_.anim().Start(kDiarySheet, plat::Channel::Alpha, {{0, 0, {0.0}}, {show_time, 0, {1.0}}}, [p] {
    p->scene().SetInput(kClose, true);
    // SetDiary has only stopped the glow, at whatever alpha it had; it is put out here, when the
    // sheet is fully shown.
    p->scene().Set(kDiaryGlow, plat::Prop::Alpha, 0);
  });
  PlayAudio("aud_opn_journal");
  SetDiary();
}

void int_map_impl::HideDiary() {
  plat::Scene& s = plat_.scene();
  diary_open_ = false;
  // The sheet keeps its active and visible state and merely fades to 0, so its input has to be
  // turned off separately.
  s.SetInput(kDiarySheet, false);
  s.SetInput(kClose, false);
  // Gives the close and back controls their map meaning again; the close control itself answers
  // only after the fade.
  BindControls("CloseLd");
  plat::Platform* p = &plat_;
  plat_.anim().Start(kDiarySheet, plat::Channel::Alpha, {{0, 0, {1.0}}, {hide_time, 0, {0.0}}},
                     [p] { p->scene().SetInput(kClose, true); });
  PlayAudio("aud_cls_journal");
}

// Fills the open spread from the profile. It runs when the diary opens and again in the middle of
// each page turn, between the fade out and the fade in. A type that keeps no diary shows as one
// without pages, and nothing is written for it.
void int_map_impl::SetDiary() {
  plat::Scene& s = plat_.scene();
  Diary d = CurrentDiary(plat_);
  const bool kept = Diary::Kept(d.type);
  const int count = kept ? d.Count() : 0;
  const int pages = kept ? d.Pages() : 0;
  // Showing the diary marks all notes as read, including those on pages not turned to.
  if (kept) d.Field(rec::map_diary_notes_read) = count;
  plat_.anim().Stop(kDiaryGlow, plat::Channel::Alpha);

  int left = kept ? d.Current() : 0;
  // Page 4 becomes 3, so the spread is 3 and 4; page 3 stays. Without pages 0 becomes -1, which
  // leaves both arrows unavailable.
  if (left % 2 == 0) left -= 1;  // a spread starts on an odd page; none: -1

  auto arrow = [&](std::string_view side, bool available) {
    s.SetInput(Side("obj_int_map_btn_", side), available);
    s.SetVisible(Side("spr_int_map_btn_", side, "_na"), !available);
  };
  arrow("left", left > 1);
  // Compares the right page with the count: spread 3 and 4 leads on with 5 pages, but not with 4.
  arrow("right", left + 1 < pages);

  auto page = [&](std::string_view side, int number) {
    // With 3 pages the last spread has left 3 and right 4, and 4 is past the end, so the right
    // side is hidden.
    const bool shown = number >= 1 && number <= pages;
    const char* parts[] = {"txt_int_map_diary_", "spr_int_map_diary_"};
    for (const char* part : parts) s.Set(Side(part, side), plat::Prop::Alpha, shown ? 1 : 0);
    s.Set(Side("spr_int_map_diary_", side, "_back"), plat::Prop::Alpha, shown ? 1 : 0);
    s.Set(Side("spr_int_map_diary_", side, "_pin"), plat::Prop::Alpha, shown ? 1 : 0);
    if (!shown) return;
    // Text and picture go by the note number and not the page number: if page 2 holds note 7, both
    // are those of note 7.
    const std::string note = std::to_string(d.Note(number));
    s.SetText(Side("txt_int_map_diary_", side), "str_diary_page_" + note);
    s.SetResource(Side("spr_int_map_diary_", side), "assets/interface/resources/map/map_diary/diary_page_" + note);
  };
  if (pages >= 1) {
    s.SetText("txt_int_map_diary_page_left", std::to_string(left));
    s.SetText("txt_int_map_diary_page_right", std::to_string(left + 1));
    page("left", left);
    page("right", left + 1);
  } else {
    page("left", 0);
  }
  plat_.anim().Start(kDiaryPages, plat::Channel::Alpha, {{0, 0, {0.0}}, {show_time, 0, {1.0}}});
}

void int_map_impl::MouseClkBtnDiary(std::string_view side) {
  Diary d = CurrentDiary(plat_);
  // Stops a second click on this arrow during the page turn; SetDiary sets its input anew for the
  // spread it shows.
  plat_.scene().SetInput(Side("obj_int_map_btn_", side), false);
  if (Diary::Kept(d.type)) {
    // The new page is saved before the fade, and SetDiary reads it afterwards. Right goes to the
    // next odd page, 3 or 4 to 5; left goes back by two, 4 to 2, which SetDiary shows as spread 1
    // and 2.
    const int current = d.Current();
    if (side == "left")
      d.Field(rec::map_diary_current_page) = current - 2;
    else if (side == "right")
      d.Field(rec::map_diary_current_page) = current + (current % 2 == 0 ? 1 : 2);
  }
  // The module is looked up by name when the fade ends, so nothing is called if it is gone by
  // then.
  plat::Platform* p = &plat_;
  plat_.anim().Start(kDiaryPages, plat::Channel::Alpha, {{0, 0, {1.0}}, {hide_time, 0, {0.0}}}, [p] {
    if (auto* map = p->modules().Get<int_map_impl>("int_map_impl")) map->SetDiary();
  });
  PlayAudio("aud_clk_page");
}

void int_map_impl::MouseEnterBtnDiary(std::string_view side) {
  const std::string glow = Side("spr_int_map_btn_", side, "_focus");
  const double t = skin_anim::FadeInTime(plat_.scene().Get(glow, plat::Prop::Alpha), hover_time);
  skin_anim::HoverEnter(plat_, glow, {.time = hover_time});
  if (t > kHoverSoundMinTime) PlayAudio("aud_mainmenu_menter");
}

void int_map_impl::MouseLeaveBtnDiary(std::string_view side) {
  skin_anim::HoverLeave(plat_, Side("spr_int_map_btn_", side, "_focus"), {.time = hover_time});
}

void int_map_impl::FocusDiary(int inout) {
  if (inout == 1) {
    skin_anim::SetCursor(plat_, "CURSOR_HAND");
    // The zoom's own time serves as the sound test: from scale 1 it is 0.3 s and plays, from 1.08
    // it is 0.06 s and stays silent.
    if (ScaleTo(kDiaryButton, kHoverScale) > kHoverSoundMinTime) PlayAudio("aud_mainmenu_menter");
  } else {
    skin_anim::SetCursor(plat_, "CURSOR_DEFAULT");
    ScaleTo(kDiaryButton, 1);
  }
}

// --- global task ---------------------------------------------------------------------

namespace {
// 0 when the profile has no task; both users treat 0 and below as none.
int GlobalTask(plat::Platform& p) {
  return rec::Get(p.profile_global(), rec::global_task_first, 0);
}
}  // namespace

void int_map_impl::WriteGlobalTask() {
  const int n = GlobalTask(plat_);
  // Written even without a task, so the text of an earlier one does not stay on the map.
  plat_.scene().SetText(kTaskText, n > 0 ? "str_global_task_" + std::to_string(n) : std::string());
}

void int_map_impl::ShowGlobalTask(int inout) {
  const int n = GlobalTask(plat_);
  if (n <= 0) return;
  auto* ui = interface::Of(plat_);
  // The glow below uses the same time, so the clock's zoom and its light end together.
  const double t = ScaleTo(kClock, inout == 1 ? kHoverScale : 1);
  if (inout == 1) {
    if (ui) ui->PopupShow("str_global_task_" + std::to_string(n));
  } else if (ui) {
    ui->PopupHide();
  }
  // Starts from the present alpha, so a pointer that leaves halfway causes no jump. The target is
  // `inout` itself: 1 lights the glow, 0 puts it out.
  const double a = plat_.scene().Get(kClockGlow, plat::Prop::Alpha);
  plat_.anim().Start(kClockGlow, plat::Channel::Alpha, {{0, 0, {a}}, {t, 0, {static_cast<double>(inout)}}});
}

}  // namespace game
