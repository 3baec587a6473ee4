#include "autoplay/hint_player.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "app/view.h"
#include "game/levels/not_built.h"
#include "game/register.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "platform/platform.h"

namespace autoplay {

namespace {

constexpr std::string_view kHintButton = "obj_int_button_hint_button";
constexpr std::string_view kSkipButton = "obj_int_button_skip_button";
constexpr std::string_view kVideoSkip = "obj_int_dialog_video_skip";
constexpr std::string_view kTeleport = "obj_int_dialog_hint_teleport";
// What the game plays when an item is used where it does not go.
constexpr std::string_view kWrongUseSound = "audio/aud_wrong_apply";
// The longest wait in one go: what comes meanwhile (a dialog, a notice) is
// met as it comes.
constexpr int kLongestWait = 10;
// Hints pressed in a row with nothing changed on screen before the player gives up.
constexpr int kStallHints = 6;
// Game time with nothing changed on screen, hints or no hints, before the player gives up.
constexpr int kStillSeconds = 600;
// Game seconds the player waits for a cover over a hinted spot to go.
constexpr int kCoverWait = 20;
// Actions remembered for a failure's message.
constexpr std::size_t kRecent = 16;

// The run written out command by command, when HINTPLAYER_LOG names a file.
std::ofstream* Log() {
  static std::ofstream* file = [] {
    const char* path = std::getenv("HINTPLAYER_LOG");
    return path ? new std::ofstream(path) : nullptr;
  }();
  return file;
}

bool Has(const std::vector<std::string>& list, std::string_view name) {
  for (const auto& n : list)
    if (n == name) return true;
  return false;
}

}  // namespace

const std::vector<Chapter>& Chapters() {
  static const std::vector<Chapter> chapters = {
      {"level1", "level2"},
      {"level2", "level3"},
      {"level3", "menu", true, /*story_end=*/true},
      {"level4", "menu", true, /*story_end=*/true, /*from_menu=*/true},
      // The chapter's end once more, from a profile saved in the gingerbread
      // house: the hints pick up where a load leaves them, not only where the
      // player's own steps did.
      {"level4", "menu", true, /*story_end=*/true, /*from_menu=*/true, "", /*profile=*/"level4_memories"},
  };
  return chapters;
}

std::string_view ModeName(Mode mode) {
  switch (mode) {
    case Mode::kCasual: return "casual";
    case Mode::kAdvanced: return "advanced";
    case Mode::kCustomWithHints: return "custom with hints";
  }
  return "?";
}

// The groups of the `look` command's output: name -> the names listed under it.
struct HintPlayer::Look {
  std::map<std::string, std::vector<std::string>, std::less<>> groups;
  const std::vector<std::string>& Group(std::string_view g) const {
    static const std::vector<std::string> none;
    auto it = groups.find(g);
    return it == groups.end() ? none : it->second;
  }
  bool Reachable(std::string_view name) const { return Has(Group("controls"), name) || Has(Group("in the room"), name); }
  // What look marks "(draggable)".
  std::vector<std::string> draggable;
};

HintPlayer::HintPlayer(const std::string& assets, const std::string& profiles) {
  int code = 0;
  run_ = app::Run::Start({"--assets", assets, "--profiles", profiles}, game::RegisterAll, out_, &code);
  if (!run_) failure_ = "the game did not start (exit code " + std::to_string(code) + "): " + out_.str();
}

HintPlayer::~HintPlayer() = default;

bool HintPlayer::Fail(std::string message) {
  failure_ = std::move(message) + "\n  in " + Where() + "\n  last actions:";
  for (const auto& r : recent_) failure_ += "\n    " + r;
  if (run_) {
    std::ostringstream view;
    app::PrintView(app::Capture(run_->platform()), view);
    failure_ += "\n  the view:\n" + view.str();
  }
  return false;
}

std::string HintPlayer::Room() { return app::CurrentRoom(run_->platform()); }

// The room and the close-ups on screen, in the view's words.
std::string HintPlayer::Where() {
  if (!run_) return "no game";
  const app::View view = app::Capture(run_->platform());
  auto value = [&view](std::string_view key) {
    const app::ViewLine* line = view.Find(key);
    return line ? line->value : std::string();
  };
  std::string where = "room " + value("room");
  const std::string closeup = value("closeup");
  if (!closeup.empty() && closeup != "none") where += ", close-up " + closeup;
  const std::string windows = value("windows");
  if (!windows.empty() && windows != "none") where += ", windows " + windows;
  return where;
}

std::string HintPlayer::ViewLine(std::string_view key) {
  const app::View view = app::Capture(run_->platform());
  const app::ViewLine* line = view.Find(key);
  return line ? line->value : std::string();
}

void HintPlayer::Note(std::string line) {
  if (std::ofstream* log = Log(); log && !line.starts_with("click ") && !line.starts_with("wait ") &&
                                  !line.starts_with("drag ") && !line.starts_with("press "))
    *log << "# " << line << "\n";
  recent_.push_back(std::move(line));
  if (recent_.size() > kRecent) recent_.erase(recent_.begin());
}

bool HintPlayer::Do(std::string_view command) {
  if (!run_) return false;
  if (command != "look" && !(command == "wait 1" && !recent_.empty() && recent_.back().starts_with("wait 1  (")))
    Note(std::string(command) + "  (" + Where() + ")");
  out_.str({});
  std::string error;
  const app::Session::Result r = run_->Command(command, /*script=*/true, error);
  if (std::ofstream* log = Log()) *log << "> " << command << "\n" << out_.str();
  if (r == app::Session::Result::Failed) return Fail("\"" + std::string(command) + "\" refused: " + error);
  if (r == app::Session::Result::Quit) return Fail("the game quit at \"" + std::string(command) + "\"");
  if (out_.str().find(kWrongUseSound) != std::string::npos)
    return Fail("the game refused \"" + std::string(command) + "\" (its wrong-use sound played)");
  if (out_.str().find("[no text:") != std::string::npos)
    return Fail("\"" + std::string(command) + "\" showed a string id without text");
  return true;
}

HintPlayer::Look HintPlayer::ReadLook() {
  Look look;
  if (!Do("look")) return look;
  std::istringstream in(out_.str());
  std::string line;
  std::string group;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    if (line[0] != ' ') {
      // "controls:" or "controls: none"
      const auto colon = line.find(':');
      group = colon == std::string::npos ? std::string() : line.substr(0, colon);
      if (!group.empty()) look.groups[group];
      continue;
    }
    const auto start = line.find_first_not_of(' ');
    const auto end = line.find(' ', start);
    if (!group.empty() && start != std::string::npos) {
      look.groups[group].push_back(line.substr(start, end - start));
      if (line.ends_with("(draggable)")) look.draggable.push_back(line.substr(start, end - start));
    }
  }
  return look;
}

// The logos (a tap ends the first one's hold), the intro video skipped.
bool HintPlayer::PassIntro() {
  if (!run_) return false;
  for (const char* c : {"wait 1.5", "click obj_intro_logo", "wait 5", "click obj_int_dialog_video_skip", "wait 2"})
    if (!Do(c)) return false;
  if (Room() != "rm_menu") return Fail("the main menu did not come after the intro");
  return true;
}

bool HintPlayer::Resume(Mode mode) {
  return PassIntro() && Do("expect saved gamemode " + std::to_string(static_cast<int>(mode)));
}

bool HintPlayer::NewGame(Mode mode) {
  if (!PassIntro()) return false;
  // The first start asks for a name: typed on the on-screen keyboard.
  for (const char* c : {"click wnd_dialog_addprofile_a", "click wnd_dialog_addprofile_n", "click wnd_dialog_addprofile_n",
                        "click dialog_addprofile_button_center", "wait 1", "click menu_but_play", "wait 1"})
    if (!Do(c)) return false;
  switch (mode) {
    case Mode::kCasual:
      if (!Do("click dialog_gamemode_casual_check")) return false;
      break;
    case Mode::kAdvanced:
      if (!Do("click dialog_gamemode_advanced_check")) return false;
      break;
    case Mode::kCustomWithHints:
      // The custom mode's own dialog, with its defaults: hints and skips on.
      for (const char* c : {"click dialog_gamemode_custom_check", "click dialog_gamemode_button_custom", "wait 1",
                            "click dialog_custom_button_center", "wait 1"})
        if (!Do(c)) return false;
      break;
  }
  for (const char* c : {"click dialog_gamemode_button_center", "wait 2"})
    if (!Do(c)) return false;
  // The mode chosen is the one the profile keeps.
  if (!Do("expect saved gamemode " + std::to_string(static_cast<int>(mode)))) return false;
  if (mode == Mode::kCustomWithHints && !Do("expect saved custom_gamemode.use_hint 1")) return false;
  return true;
}

// What stands between the player and the hint: a video, a tutorial bubble,
// the teleport dialog, a window asking for an answer.
bool HintPlayer::PassInterruptions(bool& acted) {
  const Look look = ReadLook();
  if (!failure_.empty()) return false;
  if (look.Reachable(kVideoSkip)) {
    acted = true;
    return Do("click " + std::string(kVideoSkip)) && Do("wait 1");
  }
  if (look.Reachable(kTeleport)) {
    acted = true;
    return Do("click " + std::string(kTeleport)) && Do("wait 2");
  }
  // A character's talk goes on line by line; a won scene hands over its reward.
  for (const char* text : {"Continue", "Take it"}) {
    if (const std::string button = Answer(look, text); !button.empty()) {
      acted = true;
      return Do("click " + button) && Do("wait 1");
    }
  }
  for (const char* b : {"obj_int_tutorial_buttons_center", "obj_int_tutorial_buttons_left"}) {
    if (look.Reachable(b)) {
      acted = true;
      return Do(std::string("click ") + b) && Do("wait 1");
    }
  }
  return true;
}

// A charge line "charging, N s to go": a wait toward its end.
bool HintPlayer::WaitCharge(const std::string& line) {
  const int seconds = std::atoi(line.c_str() + std::string_view("charging, ").size());
  return Do("wait " + std::to_string(std::min(seconds + 1, kLongestWait)));
}

// The button of a window that shows `text` on it, as the view's text line
// "txt_<button>" says; "" when none can be reached.
std::string HintPlayer::Answer(const Look& look, std::string_view text) {
  const app::View view = app::Capture(run_->platform());
  const std::string quoted = "\"" + std::string(text) + "\"";
  for (const auto& group : {"controls", "in the room"}) {
    for (const std::string& control : look.Group(group)) {
      std::string_view bare = control;
      for (std::string_view head : {"obj_", "btn_", "spr_"})
        if (bare.starts_with(head)) bare.remove_prefix(head.size());
      const app::ViewLine* line = view.Find("text txt_" + std::string(bare));
      if (line && line->value == quoted) return control;
    }
  }
  return {};
}

bool HintPlayer::PlayMinigame(bool& acted) {
  const std::string skip = ViewLine("skip");
  if (skip.empty()) return true;
  acted = true;
  if (skip.starts_with("charging")) return WaitCharge(skip);
  if (!Do("click " + std::string(kSkipButton)) || !Do("wait 1")) return false;
  // The skip asks to confirm.
  const std::string yes = Answer(ReadLook(), "Yes");
  if (yes.empty()) return Fail("the minigame's skip asked nothing to answer with Yes");
  return Do("click " + yes) && Do("wait 3");
}

bool HintPlayer::FollowHint(bool& acted) {
  const std::string hint = ViewLine("hint");
  if (hint.empty()) return true;
  acted = true;
  if (hint.starts_with("charging")) return WaitCharge(hint);
  // What an earlier hint still shows would mix with this one's.
  if (!Pointed().empty() || !ReadLook().Reachable(kHintButton)) return Do("wait 1");
  if (!Do("click " + std::string(kHintButton))) return false;
  ++hints_;
  const plat::Value pointed = Pointed();
  if (pointed.empty()) {
    // Nothing to point at here: the hint's window names the place to go.
    // A hint that neither points nor says where is a hint table's gap.
    Note("hint: the window (" + Where() + ")");
    if (!Do("wait 1")) return false;
    if (ViewLine("text txt_int_dialog_hint").empty()) return Fail("the hint pointed at nothing and named no place");
    return true;
  }
  std::vector<std::string> items;
  std::vector<std::string> places;
  for (const plat::Value& e : pointed) {
    const std::string name = plat::Str(plat::At(e, 0));
    (plat::Str(plat::At(e, 1)) == "item" ? items : places).push_back(name);
  }
  std::string shown = "hint:";
  for (const auto& i : items) shown += " " + i + " (glowing)";
  for (const auto& pl : places) shown += " " + pl;
  Note(shown);
  // Let the comet land.
  if (!Do("wait 1")) return false;
  if (!items.empty()) {
    if (places.empty()) return Fail("the hint showed " + items.front() + " glowing but no place for it");
    const std::string item = items.front();
    for (const auto& place : places)
      if (place != item) return Do("drag " + item + " " + place) && Do("wait 1");
    // The comet onto the glowing item itself: a compound item to open.
    return Do("click " + item) && Do("wait 1");
  }
  // The pair pointer: the main one at the place, the second at what goes
  // there (a scene's panel item or tool, a task picture, whose half that the
  // pointer takes may lie over it).
  if (places.size() == 2) {
    const Look look = ReadLook();
    // A picture panned by sliders: the two halves of a thing are brought
    // together by them; the sliders themselves hinted mean nothing is left
    // in view.
    if (const std::vector<Slider> sliders = Sliders(); !sliders.empty()) {
      const bool both_sliders = std::all_of(places.begin(), places.end(), [&](const std::string& pl) {
        return std::any_of(sliders.begin(), sliders.end(), [&](const Slider& sl) { return sl.name == pl; });
      });
      return both_sliders ? PanElsewhere(sliders) : JoinHalves(sliders, places[0], places[1]);
    }
    // Two things of a pair in the scene (two halves, a box and what goes
    // with what it holds; two keys of a bunch on its view, neither to be
    // dragged): each is clicked, the second while the first click left it
    // there (a box opened may shut the others).
    const bool both_in_room = Has(look.Group("in the room"), places[0]) && Has(look.Group("in the room"), places[1]);
    const bool both_to_click = look.Reachable(places[0]) && look.Reachable(places[1]) &&
                               !Has(look.draggable, places[0]) && !Has(look.draggable, places[1]);
    if (both_in_room || both_to_click) {
      if (!Do("click " + places[0]) || !Do("wait 1")) return false;
      if (!ReadLook().Reachable(places[1])) return true;
      return Do("click " + places[1]) && Do("wait 1");
    }
    for (const std::string& piece : {places[1] + "_2", places[1]})
      if (look.Reachable(piece)) return Do("drag " + piece + " " + places[0]) && Do("wait 1");
  }
  // A place that answers no pointer of its own (a scene's task holder, a
  // mark on a puzzle): the click goes where the hint lands, as a player's
  // would. With a second pointer at the thing that hangs off the pointer,
  // a second move corrects by the gap the first one showed.
  const std::string& place = places.front();
  if (!ReadLook().Reachable(place)) {
    const plat::Scene& scene = run_->platform().scene();
    plat::Point at = scene.ToField(place);
    // What lies over the spot for a while (an achievement's notice) is
    // waited out, never clicked.
    for (int waited = 0; !OnThePicture(at, place); ++waited) {
      if (waited == kCoverWait)
        return Fail("the hint points at " + place + ", under " + run_->platform().input().HitTest(at));
      if (!Do("wait 1")) return false;
    }
    const bool follower = places.size() == 2;
    for (int move = 0; move < (follower ? 2 : 1); ++move) {
      if (!Do("click " + std::to_string(std::lround(at.x)) + " " + std::to_string(std::lround(at.y))) || !Do("wait 0.1"))
        return false;
      if (!follower || !scene.Exists(place) || !scene.Exists(places[1])) break;
      const plat::Point target = scene.ToField(place);
      const plat::Point hanging = scene.ToField(places[1]);
      at = {at.x + target.x - hanging.x, at.y + target.y - hanging.y};
    }
    return Do(follower ? "wait 3" : "wait 1");
  }
  return Do("click " + places.front()) && Do("wait 1");
}

// The sliders the screen's state lines show: "<which> slider at N of A..B
// at X,Y; its track runs from X0,Y0 to X1,Y1" in screen points; each one's
// name is what a press at its point reaches.
std::vector<HintPlayer::Slider> HintPlayer::Sliders() {
  std::vector<Slider> sliders;
  const app::View view = app::Capture(run_->platform());
  for (const app::ViewLine& line : view.lines) {
    if (!line.key.starts_with(app::kStateKey)) continue;
    const std::string& v = line.value;
    const auto word = v.find(" slider at ");
    const auto at = v.find(" at ", word == std::string::npos ? v.size() : word + 11);
    const auto track = v.find("; its track runs from ");
    if (word == std::string::npos || at == std::string::npos || track == std::string::npos) continue;
    Slider sl;
    if (std::sscanf(v.c_str() + at, " at %lf,%lf", &sl.at.x, &sl.at.y) != 2 ||
        std::sscanf(v.c_str() + track, "; its track runs from %lf,%lf to %lf,%lf", &sl.from.x, &sl.from.y, &sl.to.x,
                    &sl.to.y) != 4)
      continue;
    const plat::Scene& scene = run_->platform().scene();
    sl.at = scene.ScreenToField(sl.at);
    sl.from = scene.ScreenToField(sl.from);
    sl.to = scene.ScreenToField(sl.to);
    sl.name = run_->platform().input().HitTest(sl.at);
    if (!sl.name.empty()) sliders.push_back(sl);
  }
  return sliders;
}

// Moves a slider's knob to a point of its track: a press on it, then the
// drag of what the press holds.
bool HintPlayer::MoveSlider(const Slider& sl, plat::Point to) {
  if (!Do("press " + sl.name)) return false;
  const std::string held = run_->platform().input().Held();
  if (held.empty()) return Fail("a press on the slider " + sl.name + " holds nothing to drag");
  return Do("drag " + held + " " + std::to_string(std::lround(to.x)) + " " + std::to_string(std::lround(to.y))) &&
         Do("wait 0.5");
}

// The gap between two halves answers each slider in proportion: a short
// pull shows how much, and a second pull closes what is left.
bool HintPlayer::JoinHalves(const std::vector<Slider>& sliders, const std::string& a, const std::string& b) {
  const plat::Scene& scene = run_->platform().scene();
  auto gap = [&] {
    const plat::Point pa = scene.ToField(a), pb = scene.ToField(b);
    return plat::Point{pb.x - pa.x, pb.y - pa.y};
  };
  for (const Slider& start : sliders) {
    // Read the knob again: the other slider's move changes nothing of its
    // own, but the line is the player's only source.
    std::vector<Slider> now = Sliders();
    auto it = std::find_if(now.begin(), now.end(), [&](const Slider& s) { return s.name == start.name; });
    if (it == now.end() || !scene.Exists(a) || !scene.Exists(b)) break;
    const plat::Point dir{it->to.x - it->from.x, it->to.y - it->from.y};
    const double length = std::hypot(dir.x, dir.y);
    if (length <= 0) continue;
    const plat::Point unit{dir.x / length, dir.y / length};
    // Toward the track's farther end, so the pull is never stopped at an end.
    const double room_fwd = (it->to.x - it->at.x) * unit.x + (it->to.y - it->at.y) * unit.y;
    const double pull = room_fwd >= length / 2 ? 20 : -20;
    const plat::Point before = gap();
    if (!MoveSlider(*it, {it->at.x + unit.x * pull, it->at.y + unit.y * pull})) return false;
    const plat::Point after = gap();
    const plat::Point per{(after.x - before.x) / pull, (after.y - before.y) / pull};
    const double sq = per.x * per.x + per.y * per.y;
    if (sq < 1e-9) continue;
    const double t = -(after.x * per.x + after.y * per.y) / sq;
    now = Sliders();
    it = std::find_if(now.begin(), now.end(), [&](const Slider& s) { return s.name == start.name; });
    if (it == now.end()) break;
    if (!MoveSlider(*it, {it->at.x + unit.x * t, it->at.y + unit.y * t})) return false;
  }
  return Do("wait 1");
}

// Nothing left in view: the picture is looked over part by part, the
// sliders set to the next point of a grid over their tracks, the ends
// included (what lies at the picture's edge shows only there).
bool HintPlayer::PanElsewhere(const std::vector<Slider>& sliders) {
  constexpr int kCells = 4;
  int cell = pans_++;
  for (const Slider& sl : sliders) {
    const double f = static_cast<double>(cell % kCells) / (kCells - 1);
    cell /= kCells;
    if (!MoveSlider(sl, {sl.from.x + (sl.to.x - sl.from.x) * f, sl.from.y + (sl.to.y - sl.from.y) * f})) return false;
  }
  return Do("wait 1");
}

// What the hint playing points at, as the view's hint line names it:
// [[object, "place"|"item"], ...].
plat::Value HintPlayer::Pointed() {
  plat::Value pointed;
  if (!run_->platform().modules().CallIfDefined("common_impl", "ViewHint", plat::Value::array(), &pointed) ||
      !pointed.is_array())
    return plat::Value::array();
  return pointed;
}

// The pointer at a field point reaches the room or a close-up on screen, the
// hinted thing itself or what holds it (a sign on an item's view), or
// nothing at all, not the interface over it.
bool HintPlayer::OnThePicture(plat::Point at, const std::string& place) {
  plat::Platform& p = run_->platform();
  const std::string hit = p.input().HitTest(at);
  if (hit.empty()) return true;
  for (std::string up = place; !up.empty(); up = p.scene().ParentName(up))
    if (up == hit) return true;
  std::vector<std::string> picture = {Room()};
  std::istringstream closeups(ViewLine("closeup"));
  for (std::string word; closeups >> word;)
    if (word.starts_with("zz_")) picture.push_back(word);
  // An item's view open over the room is the picture the hinted thing lies
  // on (the pen the pliers bent is taken by a press on the bent wire).
  for (std::string up = place; !up.empty(); up = p.scene().ParentName(up))
    if (up.starts_with("inv_complex_")) picture.push_back(up);
  for (std::string up = p.input().HitTest(at); !up.empty(); up = p.scene().ParentName(up))
    if (Has(picture, up)) return true;
  return false;
}

std::string HintPlayer::Signature() {
  const app::View view = app::Capture(run_->platform());
  std::string sig;
  for (const auto& l : view.lines) {
    if (l.key == "hint" || l.key == "skip" || l.key == "video") continue;
    sig += l.key + "=" + l.value + "\n";
  }
  return sig;
}

namespace {

// The trace's first line from `from` on that holds `needle`; `lines.size()` when none.
std::size_t TraceFind(const std::vector<std::string>& lines, std::size_t from, std::string_view needle) {
  for (std::size_t i = from; i < lines.size(); ++i)
    if (lines[i].find(needle) != std::string::npos) return i;
  return lines.size();
}

std::string SwitchLine(std::string_view level) { return "level switch: common.Start('" + std::string(level) + "'"; }

}  // namespace

// The chapter's switch into the next, in the trace since the chapter's start
// at line `from` (the game's own start went into the menu too).
bool HintPlayer::Switched(const Chapter& chapter, std::size_t from) {
  if (!chapter.end_step.empty()) {
    const plat::Value* step = game::progress::Find(run_->platform(), chapter.end_step);
    return step && game::progress::IsDone(*step);
  }
  const std::vector<std::string>& lines = run_->platform().trace().Lines();
  return TraceFind(lines, from, SwitchLine(chapter.next)) < lines.size();
}

// The switch runs on into the next chapter. One not built yet loads nothing:
// its missing module is the one seam allowed, and the screen stays empty.
bool HintPlayer::Arrive(const Chapter& chapter) {
  const std::string missing = "assets/levels/" + chapter.next + "/mod_" + chapter.next;
  std::string error;
  for (int i = 0; i < 30; ++i) {
    out_.str({});
    const app::Session::Result r = run_->Command("wait 1", /*script=*/true, error);
    if (r == app::Session::Result::Ok) continue;
    const bool allowed = !chapter.next_built && error.starts_with("seam:") && error.find(missing) != std::string::npos;
    if (!allowed) return Fail("the switch into " + chapter.next + " failed: " + error);
  }
  if (!chapter.next_built) {
    if (!run_->platform().trace().Contains("no module registered at " + missing))
      return Fail("the switch into " + chapter.next + ", not built yet, did not look for its module " + missing);
    return true;
  }
  const std::string room = Room();
  if (room.empty()) return Fail("the switch into " + chapter.next + " showed no room");
  return true;
}

// The main menu's Play, then the bonus slot of the play-choice dialog.
bool HintPlayer::EnterFromMenu() {
  if (Room() != "rm_menu") return Fail("the bonus chapter is entered from the main menu, but the menu is not on screen");
  for (const char* c : {"click menu_but_play", "wait 1", "click txt_dialog_playchoice_ext_button_play", "wait 2"})
    if (!Do(c)) return false;
  return true;
}

// The story's end: the credits came on screen, ran out into the main menu,
// and no other chapter was switched to on the way; the story won is saved.
bool HintPlayer::ArriveInMenu(const Chapter& chapter, std::size_t from, bool credits_seen) {
  if (!credits_seen) return Fail(chapter.name + " switched into the " + chapter.next + " without the credits");
  const std::vector<std::string>& lines = run_->platform().trace().Lines();
  if (const std::size_t other = TraceFind(lines, from, SwitchLine("level")); other < lines.size())
    return Fail(chapter.name + "'s end switched into another chapter: " + lines[other]);
  // The menu answers once it has come in and its news is read: its Play can
  // be clicked again.
  for (int i = 0; i < 10; ++i) {
    if (!Do("wait 1")) return false;
    const Look look = ReadLook();
    if (!failure_.empty()) return false;
    if (const std::string ok = Answer(look, "OK"); !ok.empty()) {
      if (!Do("click " + ok)) return false;
      continue;
    }
    if (Room() == "rm_menu" && !Answer(look, "Play").empty())
      return Do(std::string("expect saved progress.") + (chapter.from_menu ? "ext" : "std") + ".common.gamewin true");
  }
  return Fail(chapter.name + "'s end did not come to a main menu that answers");
}

bool HintPlayer::PlayChapter(const Chapter& chapter, double game_seconds_limit) {
  if (!run_) return false;
  if (chapter.from_menu && !EnterFromMenu()) return false;
  plat::Platform& p = run_->platform();
  const std::size_t trace_from = p.trace().Lines().size();
  bool credits_seen = false;
  const double start = p.Now();
  const auto wall = std::chrono::steady_clock::now();
  const int hints_before = hints_;
  std::string last_sig;
  int still = 0;
  int last_hints = hints_;
  double changed_at = start;
  std::string last_room = Room();
  while (!Switched(chapter, trace_from)) {
    if (p.Now() - start > game_seconds_limit)
      return Fail(chapter.name + " took more than " + std::to_string(std::lround(game_seconds_limit)) +
                  " s of game time");
    bool acted = false;
    if (!PassInterruptions(acted)) return false;
    if (!acted && !PlayMinigame(acted)) return false;
    if (!acted && !FollowHint(acted)) return false;
    if (!acted && !Do("wait 1")) return false;
    // A look that met a seam says so only here.
    if (!failure_.empty()) return false;
    const std::string sig = Signature();
    if (const std::string room = Room(); room != last_room) {
      Note("now in " + Where());
      last_room = room;
      credits_seen = credits_seen || room == "rm_credits";
    }
    if (sig != last_sig) {
      last_sig = sig;
      still = 0;
      changed_at = p.Now();
    } else if (hints_ != last_hints) {
      if (++still >= kStallHints) return Fail(std::to_string(still) + " hints in a row changed nothing");
    }
    if (p.Now() - changed_at > kStillSeconds)
      return Fail("nothing changed on screen for " + std::to_string(kStillSeconds) + " s of game time");
    last_hints = hints_;
  }
  const bool arrived = !chapter.end_step.empty() ? true
                       : chapter.story_end       ? ArriveInMenu(chapter, trace_from, credits_seen)
                                                 : Arrive(chapter);
  if (!arrived) return false;
  times_.push_back({chapter.profile.empty() ? chapter.name : chapter.name + " from " + chapter.profile, p.Now() - start,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count(), hints_ - hints_before});
  return true;
}

}  // namespace autoplay
