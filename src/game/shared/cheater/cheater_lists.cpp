// The console's panel: main button, read-outs, list buttons, the paged
// progress and room lists, and the control buttons.
#include <cstdio>

#include "game/shared/cheater/cheater.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "platform/platform.h"

namespace game {

using plat::Event;
using plat::Handler;
using plat::Prop;
using plat::Value;

namespace {

constexpr std::string_view kFont = "assets/shared/cheater/courier_new";
constexpr std::string_view kRecordBack = "assets/shared/cheater/editor_back";
constexpr std::string_view kClose = "cheater_close";
constexpr std::array<std::string_view, 3> kListKeys = {"room", "progress", "execute"};

std::string Obj(std::string_view a, std::string_view b, std::string_view c = {}) {
  std::string s(a);
  s += b;
  s += c;
  return s;
}

}  // namespace

void cheater::InitButtons() {
  auto hover = [this](const char* p, const char* n) {
    return std::pair{H("ButtonMouseEnter", Value::array({p, n})), H("ButtonMouseLeave", Value::array({p, n}))};
  };
  // p and n are the two parts that ButtonMouseEnter puts into the sprite's name: progress_check
  // and back give spr_cheater_progress_check_back. They must spell the object bound here, or the
  // hover would tint another sprite.
  auto bind_hover = [&](std::string_view object, Handler down, const char* p, const char* n) {
    auto [enter, leave] = hover(p, n);
    Bind3(object, std::move(down), std::move(enter), std::move(leave));
  };
  Bind3("spr_cheater_but", H("ButDown"), H("ButMouseEnter"), H("ButMouseLeave"));
  Bind3(kClose, H("Close"));
  bind_hover("spr_cheater_sound_back", H("SoundOnOff"), "sound", "back");
  bind_hover("spr_cheater_skip_back", H("SkipVideo"), "skip", "back");
  bind_hover("spr_cheater_mode_back", H("ChangeMode"), "mode", "back");
  bind_hover("spr_cheater_progress_back", H("ButtonDown", Value::array({"progress"})), "progress", "back");
  bind_hover("spr_cheater_progress_step", H("ProgressStep"), "progress", "step");
  bind_hover("spr_cheater_progress_check_back", H("ProgressCheckDown"), "progress_check", "back");
  bind_hover("spr_cheater_room_back", H("ButtonDown", Value::array({"room"})), "room", "back");
  bind_hover("spr_cheater_execute_back", H("ButtonDown", Value::array({"execute"})), "execute", "back");
  bind_hover("spr_cheater_console_clear", H("ConsoleClearDown"), "console", "clear");
  Bind3("spr_cheater_console_keyboard", H("KeyboardButDown"), H("KeyboardButMouseEnter"), H("KeyboardButMouseLeave"));
  for (const char* type : {"progress", "room"})
    for (const char* side : {"left", "right"})
      Bind3(Obj("obj_cheater_", type, std::string("_arrow_") + side),
            H("MoveList", Value::array({side, type})), H("ArrowCursor", Value::array({side})), H("DefaultCursor"));

  plat::Input& in = plat_.input();
  in.SetHandler(kField, Event::Submit, H("ConsoleEnter"));
  // Before the review templates are copied, so the copies carry them.
  in.SetHandler("ted_cheater_default_review_field_text", Event::Submit, H("ReviewTextEditingDone"));
  in.SetHandler("obj_cheater_default_review_field", Event::Press, H("ReviewMark"));
}

void cheater::ButtonMouseEnter(const std::string& part, const std::string& name) {
  SetCursor("CURSOR_HAND");
  plat_.scene().Set("spr_cheater_" + part + "_" + name, Prop::R, 0);
}

// Red returns to its resting value: 0.9 for a sprite named back, 1 for the rest. The room rows
// come here too, with their number as name, and CreateRecord also leaves them at 1.
void cheater::ButtonMouseLeave(const std::string& part, const std::string& name) {
  SetCursor("CURSOR_DEFAULT");
  plat_.scene().Set("spr_cheater_" + part + "_" + name, Prop::R, name == "back" ? 0.9 : 1);
}

void cheater::ButMouseEnter() {
  if (!plat_.scene().Visible("cheater_content")) plat_.scene().Set("spr_cheater_but", Prop::Alpha, 1);
  SetCursor("CURSOR_HAND");
}

void cheater::ButMouseLeave() {
  if (!plat_.scene().Visible("cheater_content")) plat_.scene().Set("spr_cheater_but", Prop::Alpha, 0);
  SetCursor("CURSOR_DEFAULT");
}

void cheater::ButDown() {
  const std::string& project = plat_.config().Version();
  SetRawText("txt_cheater_current_version",
             "ver: " + std::string(plat_.Version()) + " / " + (project.empty() ? std::string("unknown") : project));
  ShowFPS(!plat_.scene().TimerRunning(kFpsTimer));
  const Hubs* h = HubsOf(plat_);
  const bool in_menu = h && h->cmn.is_inmenunow;
  ShowPanel("cheater_progress", !in_menu);
  ShowPanel("cheater_room", !in_menu);
  ShowPanel("cheater_execute", true);
}

// Writes one reading, then stops the timer or starts it again, so a running read-out keeps itself
// going from tick to tick. A frame time of 0.02 gives 50.0.
void cheater::ShowFPS(bool playing_value) {
  char text[32];
  std::snprintf(text, sizeof text, "fps: %.1f", 1.0 / plat_.FrameTime());
  SetRawText("txt_cheater_current_fps", text);
  plat::Scene& s = plat_.scene();
  if (!playing_value) {
    s.TimerStop(kFpsTimer);
    return;
  }
  plat::Platform& p = plat_;
  // The callback holds the platform and asks for the panel anew through Of. Once that gives null,
  // nothing is armed again and the chain ends.
  s.TimerStart(kFpsTimer, kFpsPeriod, [&p] {
    if (auto* c = Of(p)) c->ShowFPS(true);
  });
}

// A press on a closed list's button opens that list and shuts the other two; a press on the open
// list's button shuts it. So at most one list is open after a call. Close, ProgressClick and
// RoomClick use this toggle to shut a list they know to be open.
void cheater::ButtonDown(const std::string& selected_button_name) {
  plat::Scene& s = plat_.scene();
  for (std::string_view key : kListKeys) {
    const std::string panel = Obj("cheater_", key, "_list");
    const bool selected = key == selected_button_name;
    const bool open = selected && !s.Visible(panel);
    if (selected) {
      // The close button follows the selected list alone. Set for every key, it would end up
      // following execute, the last one, and go dead when the room list opens.
      s.SetInput(kClose, open);
      if (open) {
        if (key == "room") ShowRooms(std::nullopt);
        if (key == "progress") ShowProgress(std::nullopt);
        // The execute list only shows.
      }
    }
    ShowPanel(panel, open);
    s.Set(Obj("spr_cheater_", key, "_back"), Prop::B, open ? 0 : 1);
  }
}

void cheater::Close() {
  for (std::string_view key : kListKeys)
    if (plat_.scene().Visible(Obj("cheater_", key, "_list"))) {
      ButtonDown(std::string(key));
      return;
    }
}

void cheater::ChangeMode() {
  height_mode_ = !height_mode_;
  HeightChange();
}

// Sets absolute values, so calling it again does not add up. With height_mode_ on, p is 30 and the
// lists stand at 40; with it off, p is 10 and they stand at 20.
void cheater::HeightChange() {
  plat::Scene& s = plat_.scene();
  const double p = height_mode_ ? 30 : 10;
  for (std::string_view b : {"room_back", "progress_back", "execute_back"}) {
    s.Set(Obj("spr_cheater_", b), Prop::ScaleY, p);
    s.Set(Obj("cheater_", b), Prop::Y, p);
  }
  for (std::string_view b : {"progress_check", "console_clear", "console_keyboard"}) {
    s.Set(Obj("spr_cheater_", b), Prop::ScaleY, p);
    s.Set(Obj("cheater_", b), Prop::Y, -p - 10);
  }
  s.Set("spr_cheater_but", Prop::ScaleY, p);
  s.Set("spr_cheater_but", Prop::Y, p);
  s.Set("cheater_buttons", Prop::Y, p - 10);
  for (std::string_view l : {"cheater_execute_list", "cheater_room_list", "cheater_progress_list"})
    s.Set(l, Prop::Y, p + 10);
}

void cheater::ControlButtons(int mode, int skip, int sound) {
  const std::pair<const char*, int> options[] = {{"mode", mode}, {"skip", skip}, {"sound", sound}};
  for (const auto& [name, value] : options) {
    // A value of 0 gives 0.5, a half tint, and 1 gives the full colour. The division is by 2.0
    // because 1 / 2 in integers is 0, and both would look the same.
    const double v = value / 2.0 + 0.5;
    plat_.scene().SetColor(Obj("spr_cheater_", name, "_back"), v, v, v);
  }
}

void cheater::SoundOnOff() {
  sound_on_ = !sound_on_;
  const double v = sound_on_ ? 0.7 : 0;
  for (std::string_view channel : {"sfx", "env", "soundtrack", "voice"}) plat_.settings().SetVolume(channel, v);
}

// --- records and columns ---------------------------------------------------------------------

void cheater::CreateRecord(int obj_num, const std::string& type, int column, const std::string& text, Handler down,
                           Handler enter, Handler leave, double green, double blue) {
  // The sprite and its text are made once for each number and then reused. What depends on the
  // name now shown is set on every call: text, handlers, colours and parent column.
  plat::Scene& s = plat_.scene();
  const std::string n = std::to_string(obj_num);
  const std::string txt = "txt_cheater_" + type + "_" + n, spr = "spr_cheater_" + type + "_" + n;
  const std::string col = "cheater_" + type + "_column_" + std::to_string(column);
  // The row within its own column, 20 units apart, which is the height of the picture. With 35
  // lines, record 36 opens column 2 at (35 - 35) * 20 = 0, and record 40 stands at 80.
  const double y = ((obj_num - 1) - (column - 1) * kLines) * 20;
  if (!s.Exists(spr)) {
    s.Create(txt, plat::Kind::Text);
    s.SetFont(txt, kFont, 12);
    s.Set(txt, Prop::Align, static_cast<double>(plat::TextAlign::Left));
    s.Set(txt, Prop::X, -80);
    s.SetColor(txt, 0, 0, 0);
    s.SetInput(txt, false);
    s.Create(spr, plat::Kind::Sprite);
    s.SetResource(spr, kRecordBack);
    // The picture is 2 x 2 units: 160 x 20 at this scale.
    s.Set(spr, Prop::Width, 2);
    s.Set(spr, Prop::Height, 2);
    s.SetScale(spr, 80, 10);
    s.Set(spr, Prop::Alpha, 1);
    s.SetInput(spr, true);
    records_[type] = std::max(records_[type], obj_num);
  }
  s.Set(txt, Prop::Y, y);
  SetRawText(txt, text);
  s.Set(spr, Prop::Y, y);
  plat::Input& in = plat_.input();
  // A reused row can stand for another name than before, for example after done names are hidden,
  // so it needs its handlers anew.
  in.SetHandler(spr, Event::Press, std::move(down));
  in.SetHandler(spr, Event::Enter, std::move(enter));
  in.SetHandler(spr, Event::Leave, std::move(leave));
  s.Set(spr, Prop::G, green);
  s.Set(spr, Prop::B, blue);
  s.Set(spr, Prop::R, 1);
  // KeepOnly may have taken the row off its column; attaching brings it back.
  s.Attach(spr, col);
  s.Attach(txt, col);
}

// Columns keep fixed places under the names object, and MoveList slides that object instead. At a
// shift of 2 it stands at -2 widths, which puts column 3 at 0.
void cheater::CreateColumn(const std::string& type, int counter) {
  plat::Scene& s = plat_.scene();
  const std::string col = "cheater_" + type + "_column_" + std::to_string(counter);
  if (!s.Exists(col)) s.Create(col, plat::Kind::Object);
  s.Set(col, Prop::X, kRecordWidth * (counter - 1));
  s.Attach(col, "cheater_" + type + "_names");
  columns_[type] = std::max(columns_[type], counter);
}

// Detached, not deleted, so CreateRecord finds the objects again and skips their set-up.
void cheater::DetachRecord(const std::string& type, int n) {
  plat::Scene& s = plat_.scene();
  for (const char* head : {"spr_cheater_", "txt_cheater_"}) {
    const std::string o = head + type + "_" + std::to_string(n);
    if (s.Exists(o)) s.Detach(o);
  }
}

// Both ranges are one-based and inclusive. An empty page passes a last value below the first, such
// as 1 to 0, and then every column and row is taken off. The loops run to the highest numbers
// recorded, so rows left from a longer fill go too.
void cheater::KeepOnly(const std::string& type, int first_column, int last_column, int first_record,
                       int last_record) {
  plat::Scene& s = plat_.scene();
  for (int c = 1; c <= columns_[type]; ++c) {
    const std::string col = "cheater_" + type + "_column_" + std::to_string(c);
    if ((c < first_column || c > last_column) && s.Exists(col)) s.Detach(col);
  }
  for (int n = 1; n <= records_[type]; ++n)
    if (n < first_record || n > last_record) DetachRecord(type, n);
}

void cheater::SetArrow(const std::string& side, const std::string& name_part, bool on) {
  ShowPanel("obj_cheater_" + name_part + "_arrow_" + side, on);
}

// Steps by one column, not by a whole view. Nothing here limits a step to the right: that rests on
// the fill, which switches the right arrow off when no more names follow.
void cheater::MoveList(const std::string& side, const std::string& type) {
  int& shift = type == "room" ? column_room_ : column_progress_;
  if (side == "right") ++shift;
  if (side == "left" && shift > 0) --shift;
  if (type == "room")
    ShowRooms(shift);
  else
    ShowProgress(shift);
  // With a shift given, ShowRooms and ShowProgress leave the position alone, so the move is made
  // here.
  plat_.scene().Set("cheater_" + type + "_names", Prop::X, -kRecordWidth * shift);
  SetArrow("left", type, shift != 0);
}

// Page s lists the names from the (35 s + 1)-th listed one on, numbered by
// their place among the listed names: with done names hidden, each name not
// done stands on exactly one page, whatever was done before it.
void cheater::ShowProgress(std::optional<int> p_column_shift) {
  // No shift means a fresh start. The stored shift, the left arrow and the position go back
  // together, or the page in view would not match the rows filled.
  if (!p_column_shift) {
    column_progress_ = 0;
    SetArrow("left", "progress", false);
    plat_.scene().Set("cheater_progress_names", Prop::X, 0);
  }
  const int s = p_column_shift.value_or(0);
  const Hubs* h = HubsOf(plat_);
  const std::vector<std::string> names = h ? h->game.progress_names : std::vector<std::string>{};
  // last_column starts at s and last at 0, so with nothing listed KeepOnly gets empty ranges and
  // clears the page.
  int k = 0, last = 0, last_column = s;
  bool overflow = false;
  // Counts the done names passed over while they are hidden. It stays 0 while they are shown, and
  // names after an overflow are not reached.
  done_amount_ = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const Value* r = progress::Find(plat_, names[i]);
    if (!r) continue;  // no record: nothing to walk to
    const bool done = progress::IsDone(*r);
    if (done && !is_show_done_) {
      ++done_amount_;
      continue;
    }
    ++k;
    // Names on earlier pages are counted but not drawn: at a shift of 1 the first 35 stop here and
    // 36 is the first row made.
    if (k <= s * kLines) continue;
    const int c = (k - 1) / kLines + 1;
    if (c > s + kColumns) {
      overflow = true;
      break;
    }
    CreateColumn("progress", c);
    last_column = c;
    // The click carries the place in progress_names, the hover the row number k. They differ once
    // a name is skipped: with the first two hidden, the third name is row 1 and its click sends 3.
    CreateRecord(k, "progress", c, names[i], H("ProgressClick", Value::array({static_cast<int>(i) + 1})),
                 H("ProgressMouseOver", Value::array({k, 0})), H("ProgressMouseOver", Value::array({k, 1})), 1.0,
                 done ? 0.8 : 1.0);
    last = k;
  }
  KeepOnly("progress", s + 1, last_column, s * kLines + 1, last);
  SetArrow("right", "progress", overflow);
}

void cheater::ProgressClick(int index) {
  ProgressExecute(ProgressFind(), index);
  ButtonDown("progress");
}

// The label names what the next press does. The fill starts from the first page because hiding or
// showing done names renumbers the rows.
void cheater::ProgressCheckDown() {
  is_show_done_ = !is_show_done_;
  SetRawText("txt_cheater_progress_check", is_show_done_ ? "hide done" : "show done");
  ShowProgress(std::nullopt);
}

// Enter passes 0 and leave 1, which serves as the red value and also picks the cursor. The tint
// runs from the page's first row to the one under the pointer: at a shift of 1, row 40 colours
// rows 36 to 40.
void cheater::ProgressMouseOver(int name_number, double color_value) {
  SetCursor(color_value == 0 ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  plat::Scene& s = plat_.scene();
  for (int i = kLines * column_progress_ + 1; i <= name_number; ++i)
    s.Set("spr_cheater_progress_" + std::to_string(i), Prop::R, color_value);
  s.Set("spr_cheater_progress_arrow_left", Prop::R, color_value);
}

void cheater::ShowRooms(std::optional<int> p_column_shift) {
  if (!p_column_shift) {
    column_room_ = 0;
    SetArrow("left", "room", false);
    plat_.scene().Set("cheater_room_names", Prop::X, 0);
  }
  const int s = p_column_shift.value_or(0);
  const Hubs* h = HubsOf(plat_);
  const std::vector<std::string> rooms = h ? h->game.room_names : std::vector<std::string>{};
  const int count = static_cast<int>(rooms.size());
  int last = 0, last_column = s;
  bool overflow = false;
  // A row's number is the room's place in room_names, so the loop can begin at the page's first
  // row, where ShowProgress has to count from the start.
  for (int i = s * kLines + 1; i <= count; ++i) {
    const int c = (i - 1) / kLines + 1;
    // The last room may stand alone in a column past the view.
    if (c > s + kColumns && i < count) {
      overflow = true;
      break;
    }
    CreateColumn("room", c);
    last_column = c;
    const std::string& name = rooms[static_cast<std::size_t>(i - 1)];
    const bool absent = !plat_.modules().IsLoaded(name);
    // The part before the first underscore, so rm_hall gives rm. A name without one gives an empty
    // prefix and keeps an untinted row.
    const std::string prefix(CmnHub::GetObjectPrefix(name).value_or(""));
    double green = 1, blue = 1;
    if (prefix == "rm") green = blue = 0.95;
    if (prefix == "ho") blue = 0.95;
    if (prefix == "mg") green = 0.95;
    const Value hover = Value::array({"room", std::to_string(i)});
    CreateRecord(i, "room", c, absent ? name + " (absent)" : name, H("RoomClick", Value::array({name})),
                 H("ButtonMouseEnter", hover), H("ButtonMouseLeave", hover), green, blue);
    last = i;
  }
  KeepOnly("room", s + 1, last_column, s * kLines + 1, last);
  SetArrow("right", "room", overflow);
}

// A room whose module is not loaded leaves a line in the trace, and the list stays open for
// another choice.
void cheater::RoomClick(const std::string& room_name) {
  if (!plat_.modules().IsLoaded(room_name)) {
    plat_.trace().Log("[cheater] " + room_name + " is not built: no room switch");
    return;
  }
  if (Hubs* h = HubsOf(plat_)) h->cmn.GotoRoom(room_name);
  ButtonDown("room");
}

}  // namespace game
