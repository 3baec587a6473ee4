/*
 * Turns one line of text into input for the game and prints what came of it. Execute takes the
 * verb off the line and checks the arguments; commands that act on an object then resolve its name
 * to a field point and send pointer events inside plat_.Run. A failure travels as Result::Failed
 * with its message in error_, which the helpers that return an empty optional fill as well. Trace
 * lines gather in happenings_ and seams_ through an observer set by the constructor, until a print
 * or TakeSeams empties them. The view last printed stays in last_, as the baseline for the next
 * list of changes.
 */
#include "app/session.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include <sstream>

#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "platform/platform.h"
#include "platform/video.h"

namespace app {

namespace {

// A typo such as "wait 1e9" would step frames for hours; a minute of game
// time per command is plenty for any scene, an hour is the ceiling.
constexpr double kMaxWait = 3600.0;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Returns a view into the caller's text, so the result is valid only as long as that text. Blanks
// alone come back as an empty view.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Takes the next word off the front of `rest`.
std::string_view NextWord(std::string_view& rest) {
  // Leading blanks must go first, or the word would end at position 0 and come out empty although
  // text follows.
  rest = Trim(rest);
  std::size_t end = 0;
  while (end < rest.size() && !IsBlank(rest[end])) ++end;
  std::string_view word = rest.substr(0, end);
  // The remainder is trimmed too, which makes rest.empty() an exact test for surplus arguments: "a
  // " leaves nothing after one word, "a b" leaves "b".
  rest = Trim(rest.substr(end));
  return word;
}

std::string Quote(std::string_view name) { return "'" + std::string(name) + "'"; }

// Signs and points are refused, so "-5" and "1.5" do not count as numbers, and neither does empty
// text.
bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// The progress table in use: profile_global.progress[currentprogress].
const plat::Value& ProgressTable(plat::Platform& p) {
  // Looked up anew at each call, so a switch of currentprogress is followed by the very next
  // command.
  const plat::Value& g = p.profile_global();
  const std::string current = game::rec::Get(g, game::rec::currentprogress, "std");
  return plat::Member(game::rec::Raw(g, game::rec::progress), current);
}

// Gives both marks in one form, such as "done=1 start=0", for the flags listing and for the
// message of a failed flag expectation.
std::string FlagState(const plat::Value& record) {
  return std::string("done=") + (game::rec::Get(record, game::rec::done) ? "1" : "0") +
         " start=" + (game::rec::Get(record, game::rec::start) ? "1" : "0");
}

}  // namespace

// Each command keeps to lines of its own, starting with two spaces. Execute relies on that when it
// cuts the test-profile entry out of the rendered text.
void Session::PrintHelp(std::ostream& out) {
  out << "commands:\n"
         "  look                  what is on screen and what takes input now\n"
         "  click NAME            click an object where the pointer reaches it\n"
         "  click X Y             click at a point of the field (1024 x 768 units)\n"
         "  press NAME            press an object (and hold it)\n"
         "  release NAME          let go (where the pointer is when it holds NAME)\n"
         "  enter NAME            move the pointer onto an object\n"
         "  leave NAME            move the pointer off an object\n"
         "  drag ITEM TARGET      drag an item onto a target and drop it\n"
         "  drag ITEM X Y         drag an item to a point of the field and drop it\n"
         "  key CODE              a key press (code as number or text)\n"
         "  key alt+f1            Alt+F1\n"
         "  type NAME TEXT        type into a text entry\n"
         "  submit NAME           Enter in a text entry\n"
         "  back                  the phone's back button\n"
         "  wait SECONDS          let game time pass\n"
         "  state NAME            an object's properties\n"
         "  flags                 the progress flags in use\n"
         "  save                  save the current profile\n"
         "  help                  this list\n"
         "  test-profile          (developer builds) the chapter's test profile\n"
         "  quit                  leave\n"
         "in scripts also:\n"
         "  expect flag NAME done|start|not-done\n"
         "  expect room NAME\n"
         "  expect visible NAME\n"
         "  expect hidden NAME\n"
         "  expect text NAME TEXT...\n"
         "  expect state TEXT...    a state line of the minigame or item puzzle on screen\n"
         "  expect trace TEXT...\n"
         "  expect saved PATH VALUE a field of the player's stored profile (names joined by dots)\n";
}

// Returns Failed so that a caller can write the message and leave in one statement. The message is
// taken by value, so one built from error_ itself is complete before error_ is replaced.
Session::Result Session::Fail(std::string message) {
  error_ = std::move(message);
  return Result::Failed;
}

// On false error_ is already set, so the caller just returns its own failure.
bool Session::Known(std::string_view name) {
  if (plat_.scene().Exists(name)) return true;
  error_ = "unknown object " + Quote(name);
  return false;
}

// Both callbacks capture this, so the session must stay at one address, which is why the class
// forbids copying. Lines already in the trace are scanned before the observer is set; later ones
// arrive through it.
Session::Session(plat::Platform& p, std::ostream& out) : plat_(p), out_(out) {
  plat_.SetScreenshotWriter([this] { return ScreenshotText(); });
  // Seams of the start-up count as much as those of any command.
  for (const auto& line : plat_.trace().Lines())
    if (line.starts_with(plat::Trace::kSeamPrefix)) NoteSeam(line);
  plat_.trace().SetObserver([this](std::string_view line) {
    // The mark decides what happens later: ShowView drops the "* " lines, while "! " lines come
    // out in either print.
    if (IsServiceLine(line)) happenings_.push_back("* " + OneLine(line));
    if (line.starts_with(plat::Trace::kSeamPrefix)) NoteSeam(line);
  });
}

// Keeps a seam in two lists with separate lives: the raw line until TakeSeams, a one-line form
// until the next print. Emptying one leaves the other alone, so a seam already printed is still
// handed to the caller.
void Session::NoteSeam(std::string_view line) {
  seams_.emplace_back(line);
  happenings_.push_back("! " + OneLine(line));
}

// Leaves an empty list behind, so a seam is handed over once and a second call with nothing new
// returns an empty vector.
std::vector<std::string> Session::TakeSeams() { return std::exchange(seams_, {}); }

// The platform is held by reference and can outlive the session; a trace line or screenshot after
// that would otherwise call into a destroyed object.
Session::~Session() {
  plat_.trace().SetObserver(nullptr);
  plat_.SetScreenshotWriter(nullptr);
}

void Session::ShowView() {
  // The services' past is not news in a whole view; seams are.
  for (const auto& h : happenings_)
    if (h.starts_with("! ")) out_ << h << '\n';
  happenings_.clear();
  // This capture becomes the baseline, so the next ShowChanges reports differences from what is
  // printed here.
  last_ = Capture(plat_);
  PrintView(last_, out_);
}

// last_ is replaced after the comparison; done earlier, nothing would ever differ. If nothing was
// printed before, the comparison is with a default-constructed View.
void Session::ShowChanges() {
  for (const auto& h : happenings_) out_ << h << '\n';
  happenings_.clear();
  View now = Capture(plat_);
  PrintChanges(last_, now, out_);
  last_ = std::move(now);
}

// The words taken from the line are views into it, so it must stay alive for the whole call,
// lambdas included. Branches with arguments check them before they touch the game; quit, help,
// look, flags and save ignore surplus words.
Session::Result Session::Execute(std::string_view line, bool script) {
  // Cleared before the line is examined, so a blank or comment line also wipes the error of the
  // command before it.
  error_.clear();
  std::string_view rest = Trim(line);
  if (rest.empty() || rest.front() == '#') return Result::Ok;
  const std::string_view verb = NextWord(rest);

  if (verb == "quit") return Result::Quit;
  if (verb == "help") {
    std::ostringstream help;
    PrintHelp(help);
    std::string text = help.str();
    // Only a developer build offers it.
    if (!plat_.device().developer) {
      // The cut includes the newline, so no gap stays: with the entry at 100 and its newline at
      // 180, 81 characters go.
      const auto at = text.find("  test-profile");
      if (at != std::string::npos) text.erase(at, text.find('\n', at) - at + 1);
    }
    out_ << text;
    return Result::Ok;
  }
  if (verb == "look") {
    Look();
    return Result::Ok;
  }
  if (verb == "flags") {
    Flags();
    return Result::Ok;
  }
  if (verb == "save") {
    if (!plat_.profiles().Save()) return Fail("save failed");
    out_ << "saved\n";
    return Result::Ok;
  }
  if (verb == "click") {
    // Both words are read before either is judged. One word is a name, two are a point, and a
    // third stays in rest and is refused; "click 10" thus looks for an object called 10.
    const std::string_view first = NextWord(rest);
    const std::string_view second = NextWord(rest);
    if (first.empty() || !rest.empty()) return Fail("usage: click NAME | click X Y");
    if (second.empty()) return Deliver(verb, first);
    // Deliver makes this check for the name form; the point form does not pass through Deliver and
    // has to make it here.
    if (HeldPress(verb)) return Result::Failed;
    const auto at = FieldPoint(first, second);
    if (!at) return Result::Failed;
    ClickAt(*at);
    return Result::Ok;
  }
  if (verb == "press" || verb == "release" || verb == "enter" || verb == "leave") {
    const std::string_view name = NextWord(rest);
    if (name.empty() || !rest.empty()) return Fail("usage: " + std::string(verb) + " NAME");
    return Deliver(verb, name);
  }
  if (verb == "drag") {
    const std::string_view item = NextWord(rest);
    const std::string_view first = NextWord(rest);
    const std::string_view second = NextWord(rest);
    if (first.empty() || !rest.empty()) return Fail("usage: drag ITEM TARGET | drag ITEM X Y");
    if (second.empty()) return Drag(item, first);
    // Checked before the numbers are parsed, so an unknown item is reported ahead of a bad
    // coordinate. The name form leaves this to Drag.
    if (!Known(item)) return Result::Failed;
    const auto at = FieldPoint(first, second);
    if (!at) return Result::Failed;
    // DragTo asks for its end point more than once, as an object may move when the drag begins. A
    // fixed point gives the same answer each time.
    return DragTo(item, [at] { return at; });
  }
  if (verb == "key") {
    const std::string_view code = NextWord(rest);
    if (code.empty() || !rest.empty()) return Fail("usage: key CODE");
    // Just these two spellings match; "ALT+F1" would go on as ordinary key text.
    if (code == "alt+f1" || code == "Alt+F1") {
      plat_.AltF1();
      return Result::Ok;
    }
    // Nine digits at most become a number: 999999999 fits a 32-bit int, so std::stoi cannot
    // overflow. Longer codes and those with a non-digit stay text, so "13" is the number 13 and
    // "F5" a string.
    const plat::Value key = AllDigits(code) && code.size() < 10 ? plat::Value(std::stoi(std::string(code)))
                                                                : plat::Value(std::string(code));
    // Both receivers get the key within one scope: the input as the word typed, the developer
    // handler as the value made above.
    plat_.Run([&] {
      plat_.input().Key(code);
      plat_.DeveloperKey(key);
    });
    return Result::Ok;
  }
  if (verb == "type") {
    const std::string_view name = NextWord(rest);
    // Here rest is the text itself and keeps its inner spaces: "type box a  b" sends "a  b".
    if (name.empty() || rest.empty()) return Fail("usage: type NAME TEXT");
    // Reachable serves as a test and its point is not used, since the text is addressed to the
    // entry by name. It keeps a script from typing into an entry that the pointer could not get
    // at.
    if (HeldPress(verb) || !Reachable(name)) return Result::Failed;
    // Set inside the scope and read after it, because the lambda itself returns nothing; submit
    // works the same way.
    bool typed = false;
    plat_.Run([&] { typed = plat_.input().Type(name, rest); });
    if (!typed) return Fail(Quote(name) + " takes no typed text");
    return Result::Ok;
  }
  if (verb == "submit") {
    const std::string_view name = NextWord(rest);
    if (name.empty() || !rest.empty()) return Fail("usage: submit NAME");
    if (HeldPress(verb) || !Reachable(name)) return Result::Failed;
    bool done = false;
    plat_.Run([&] { done = plat_.input().Submit(name); });
    if (!done) return Fail(Quote(name) + " is no text entry");
    return Result::Ok;
  }
  // In other builds the condition fails and the verb falls through to the unknown-command message,
  // in step with the help text that leaves it out.
  if (verb == "test-profile" && plat_.device().developer) {
    if (!rest.empty()) return Fail("usage: test-profile");
    const std::string chapter = game::rec::Get(game::progress::CurrentCommon(plat_), game::rec::chapter);
    // The order matters: Find(chapter) is dereferenced only after IsLoaded has confirmed the
    // module.
    if (chapter.empty() || !plat_.modules().IsLoaded(chapter) || !plat_.modules().Find(chapter)->Has("Test"))
      return Fail("test-profile: the chapter in play (" + (chapter.empty() ? std::string("none") : chapter) +
                  ") has no test profile");
    plat_.Run([&] { plat_.modules().Call(chapter, "Test"); });
    out_ << "profile: " << plat_.profiles().Current() << '\n';
    return Result::Ok;
  }
  if (verb == "back") {
    if (!rest.empty()) return Fail("usage: back");
    plat_.Run([&] { plat_.BackButton(); });
    return Result::Ok;
  }
  if (verb == "wait") {
    const std::string_view word = NextWord(rest);
    double seconds = 0;
    // from_chars stops at the first character it cannot use, so the end pointer is compared as
    // well: "2s" parses as 2 but is refused for the s left over.
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), seconds);
    if (word.empty() || !rest.empty() || ec != std::errc() || end != word.data() + word.size())
      return Fail("usage: wait SECONDS");
    // from_chars also accepts "inf" and "nan". NaN would slip through both range comparisons,
    // which are false for it, hence the separate finite test. 0 and 3600 themselves are allowed.
    if (!std::isfinite(seconds) || seconds < 0 || seconds > kMaxWait)
      return Fail("wait: seconds must be between 0 and " + std::to_string(static_cast<int>(kMaxWait)));
    // Not inside a dispatch scope: each frame is its own, so a level switch
    // runs between frames as it would in the game.
    plat_.Advance(seconds);
    return Result::Ok;
  }
  if (verb == "state") {
    const std::string_view name = NextWord(rest);
    if (name.empty() || !rest.empty()) return Fail("usage: state NAME");
    if (!Known(name)) return Result::Failed;
    State(name);
    return Result::Ok;
  }
  if (verb == "expect") {
    if (!script) return Fail("expect works in scripts only");
    return Expect(rest);
  }
  return Fail("unknown command " + Quote(verb) + " (try help)");
}

// A player reaches an object only where the hit test gives it the pointer.
std::optional<plat::Point> Session::Reachable(std::string_view name, std::string_view see_through) {
  // Gives a field point where the pointer meets the object, or nothing with error_ set. Known runs
  // first so that a misspelt name is told apart from an object that is merely covered.
  if (!Known(name)) return std::nullopt;
  const plat::Reach r = plat_.input().VisiblePoint(name, see_through);
  if (!r.ok()) {
    error_ = WhyNot(name, r);
    return std::nullopt;
  }
  return r.at;
}

// Why the pointer does not reach an object, in a player's terms: a cover is
// named by its label. An unseen cover (a window's invisible guard, a video
// screen faded out that still takes the pointer) is not named: the window
// it belongs to is, or else it is said plainly.
std::string Session::WhyNot(std::string_view name, const plat::Reach& r) const {
  if (r.status != plat::Reach::Status::Covered || r.cover.empty()) return r.Why(name);
  const plat::Scene& scene = plat_.scene();
  const std::string head = std::string(name) + " is covered by ";
  if (!scene.Seen(r.cover)) {
    // Climbs from the unseen cover to the nearest seen ancestor that can be named, by its label or
    // else by the wnd_ prefix. Seen ancestors with neither are passed over.
    for (std::string up = scene.ParentName(r.cover); !up.empty(); up = scene.ParentName(up)) {
      if (!scene.Seen(up)) continue;
      if (!Label(plat_, up).empty()) return head + Named(plat_, up);
      if (up.starts_with("wnd_")) return head + "the window " + up;
    }
    return head + "something unseen that still takes the pointer";
  }
  // A cover that answers nothing itself but holds the control that does (a
  // lesson over the screen and its button) is named by that control.
  if (const plat::Object* c = scene.Find(r.cover);
      c && std::none_of(c->handlers.begin(), c->handlers.end(), [](const plat::Handler& h) { return !h.empty(); }))
    for (const std::string& inner : plat_.input().Clickable())
      if (scene.IsDescendantOf(inner, r.cover) && plat_.input().VisiblePoint(inner).ok())
        return head + "what waits for a click on " + Described(plat_, inner);
  if (!Label(plat_, r.cover).empty()) return head + Named(plat_, r.cover);
  const plat::Object* o = scene.Find(r.cover);
  if (o && o->kind == plat::Kind::Video) {
    // A video object missing from this list is taken to have ended, although its last picture may
    // still cover things.
    const auto playing = plat_.video().Playing();
    const bool plays = std::any_of(playing.begin(), playing.end(), [&](const plat::VideoInfo* v) { return v->name == r.cover; });
    return head + (plays ? "the video " + r.cover + " playing" : "a video that has ended, still on screen (" + r.cover + ")");
  }
  // Reached by a seen cover with no label, no reachable control inside it and a kind other than
  // Video.
  return r.Why(name);
}

// A drop place that takes no input of its own is reached where it is drawn:
// the pointer goes there and the game's own drop test decides.
std::optional<plat::Point> Session::DropPoint(std::string_view place, std::string_view item) {
  const plat::Scene& scene = plat_.scene();
  // The item is passed as see-through: while dragged it lies under the pointer and could otherwise
  // count as the cover of the very place it is meant for.
  const plat::Reach r = plat_.input().VisiblePoint(place, item);
  if (r.status == plat::Reach::Status::NoInput && IsPlace(plat_, place) && scene.Seen(place)) {
    const std::optional<plat::Rect> area = scene.FieldRect(place);
    const plat::Rect field = scene.FieldBounds();
    if (area && area->Intersects(field)) {
      // The middle is taken of the part on the field, not of the whole place. With a field from 0
      // to 1024 and a place at x -100, 300 wide, left is 0 and right 200, so the pointer goes to x
      // 100.
      const double left = std::max(area->x, field.x), right = std::min(area->x + area->w, field.x + field.w);
      const double top = std::max(area->y, field.y), bottom = std::min(area->y + area->h, field.y + field.h);
      return plat::Point{(left + right) / 2, (top + bottom) / 2};
    }
  }
  if (r.ok()) return r.at;
  // A part of the place lying over it is the place to the drop test: the
  // drop goes to the middle of the place, where the part takes the pointer.
  if (r.status == plat::Reach::Status::Covered) {
    bool part = false;
    // Looks for the place among the ancestors of the cover, ending at the first match or where the
    // parent name is empty.
    for (std::string up = scene.ParentName(r.cover); !up.empty() && !part; up = scene.ParentName(up)) part = up == place;
    const std::optional<plat::Rect> area = scene.FieldRect(place);
    if (part && area) {
      // This rectangle is not clipped, so its middle may lie off the field. The test below then
      // refuses it and the cover is reported as the reason.
      const plat::Point middle{area->x + area->w / 2, area->y + area->h / 2};
      if (scene.FieldBounds().Contains(middle.x, middle.y)) return middle;
    }
  }
  error_ = WhyNot(place, r);
  return std::nullopt;
}

// A point given in field units, on screen.
std::optional<plat::Point> Session::FieldPoint(std::string_view x, std::string_view y) {
  double px = 0, py = 0;
  // The whole word must be one finite number. "12px" leaves characters over, "inf" is not finite,
  // and "+5" fails because from_chars takes no plus sign.
  auto number = [](std::string_view t, double& v) {
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return !t.empty() && ec == std::errc() && end == t.data() + t.size() && std::isfinite(v);
  };
  if (!number(x, px) || !number(y, py)) {
    error_ = "expected a point X Y in field units";
    return std::nullopt;
  }
  // Asked for at each command and quoted in the message, so the check follows the scene's own
  // bounds and not the size named in the help.
  const plat::Rect field = plat_.scene().FieldBounds();
  if (!field.Contains(px, py)) {
    error_ = "the point " + std::string(x) + " " + std::string(y) + " is off screen (the field is " +
             std::to_string(static_cast<int>(field.w)) + " x " + std::to_string(static_cast<int>(field.h)) + ")";
    return std::nullopt;
  }
  return plat::Point{px, py};
}

// A press held from an earlier "press" must be let go before the pointer
// does anything else, as with a real pointer.
bool Session::HeldPress(std::string_view verb) {
  // True tells the caller to stop, with the reason in error_. An empty name means that nothing is
  // pressed.
  const std::string& held = plat_.input().Pressed();
  if (held.empty()) return false;
  // If the pointer also carries the pressed object, the advice is to drag it on, which DragTo
  // accepts without a new press. Otherwise a release has to come first.
  if (plat_.input().Held() == held)
    error_ = std::string(verb) + ": the pointer holds " + held + " (drag it on: drag " + held + " TARGET or X Y)";
  else
    error_ = std::string(verb) + ": the pointer still holds " + held + " pressed (release it first)";
  return true;
}

void Session::ClickAt(plat::Point at) {
  // The move puts the pointer in place before the button goes down, and the three events share one
  // scope, so they count as one dispatch. Callers have ruled out a held press beforehand.
  plat_.Run([&] {
    plat::Input& input = plat_.input();
    input.PointerMove(at);
    input.PointerDown(at);
    input.PointerUp(at);
  });
}

Session::Result Session::Deliver(std::string_view verb, std::string_view name) {
  plat::Input& input = plat_.input();
  // Handled ahead of HeldPress, which would refuse exactly the state in which a release is wanted.
  if (verb == "release") {
    // The pointer lets go where it is when it holds the object.
    if (input.Pressed() == name) {
      // Reachable is not asked here: the object may have moved or been covered since the press,
      // and that must not keep the button down.
      const plat::Point at = input.Pointer();
      plat_.Run([&] { plat_.input().PointerUp(at); });
      return Result::Ok;
    }
    const auto at = Reachable(name);
    if (!at) return Result::Failed;
    plat_.Run([&] { plat_.input().PointerUp(*at); });
    return Result::Ok;
  }
  if (HeldPress(verb)) return Result::Failed;
  // Split off before Reachable, since leaving depends on where the pointer is and not on whether
  // the object can be hit.
  if (verb == "leave") return Leave(name);
  const auto at = Reachable(name);
  if (!at) return Result::Failed;
  if (verb == "click") {
    ClickAt(*at);
  } else if (verb == "press") {
    plat_.Run([&] {
      plat_.input().PointerMove(*at);
      plat_.input().PointerDown(*at);
    });
  } else {
    // This is enter: the move without a press is the whole action.
    plat_.Run([&] { plat_.input().PointerMove(*at); });
  }
  return Result::Ok;
}

// Moves the pointer off the object it is on: just past an edge of its hit
// area, or else to a corner of the field.
Session::Result Session::Leave(std::string_view name) {
  if (!Known(name)) return Result::Failed;
  plat::Input& input = plat_.input();
  const plat::Point now = input.Pointer();
  // The rectangle decides, not the hit test, so an object covered by another still counts as being
  // under the pointer.
  const auto area = plat_.scene().FieldRect(name);
  if (!area || !area->Contains(now.x, now.y)) return Fail("the pointer is not on " + std::string(name));
  const plat::Rect field = plat_.scene().FieldBounds();
  const plat::Rect& r = *area;
  // One coordinate of each is used: cy.y is the middle height for the exits left and right, cx.x
  // the middle breadth for those above and below.
  const plat::Point cy{0, r.y + r.h / 2}, cx{r.x + r.w / 2, 0};
  // In order of preference: left, right, above, below, then two opposite corners. For a rectangle
  // at 100,200 sized 50 by 40 the first try is 99,220, one unit outside.
  const plat::Point tries[] = {{r.x - 1, cy.y},       {r.x + r.w + 1, cy.y}, {cx.x, r.y - 1},
                               {cx.x, r.y + r.h + 1}, {0.5, 0.5},            {field.w - 0.5, field.h - 0.5}};
  for (const plat::Point& p : tries) {
    // With a field starting at 0, an object flush with its left edge has its first try at x -1;
    // that is skipped and the right side comes next.
    if (!field.Contains(p.x, p.y) || r.Contains(p.x, p.y)) continue;
    plat_.Run([&] { plat_.input().PointerMove(p); });
    return Result::Ok;
  }
  return Fail(std::string(name) + " fills the screen: the pointer cannot leave it");
}

Session::Result Session::Drag(std::string_view item, std::string_view target) {
  // Both names are checked before anything moves. The captured views stay valid because DragTo
  // calls the function only before it returns.
  if (!Known(item) || !Known(target)) return Result::Failed;
  return DragTo(item, [this, target, item]() { return DropPoint(target, item); });
}

Session::Result Session::DragTo(std::string_view item, const std::function<std::optional<plat::Point>()>& end) {
  // What the game handed to the pointer follows it already: no press.
  if (!item.empty() && plat_.input().Held() == item) {
    const auto to = end();
    if (!to) return Result::Failed;
    plat_.Run([&] {
      plat::Input& input = plat_.input();
      const plat::Point from = input.Pointer();
      constexpr int kSteps = 4;
      // Four equal steps in a straight line, the last one on the target: from x 100 to 500 the
      // moves go to 200, 300, 400 and 500.
      for (int i = 1; i <= kSteps; ++i)
        input.PointerMove({from.x + (to->x - from.x) * i / kSteps, from.y + (to->y - from.y) * i / kSteps});
      input.PointerUp(*to);
    });
    return Result::Ok;
  }
  if (HeldPress("drag")) return Result::Failed;
  const auto from = Reachable(item);
  if (!from) return Result::Failed;
  // Asked after Reachable, so a covered item is reported as covered and not as undraggable.
  if (!plat_.scene().Draggable(item)) return Fail(Quote(item) + " is not draggable");
  // A target a player cannot reach is not tried at all.
  if (!end()) return Result::Failed;
  // Lives outside the scope because the outcome of the second search decides the result once Run
  // has returned.
  std::optional<plat::Point> to;
  plat_.Run([&] {
    plat::Input& input = plat_.input();
    input.PointerMove(*from);
    input.PointerDown(*from);
    // The first step starts the drag; the target is looked for again after
    // it, since the game may change the screen when a drag begins.
    const plat::Point step{from->x + (from->x < 1 ? 1 : -1), from->y};
    // The step is one unit to the left, or to the right when the start is less than one unit from
    // x 0: 300 becomes 299, 0.5 becomes 1.5.
    input.PointerMove(step);
    to = end();
    // If the target has gone, the pointer returns to where it started, so the button still comes
    // up. Without that release the item would stay pressed and HeldPress would refuse later
    // commands.
    const plat::Point last = to ? *to : *from;
    constexpr int kSteps = 4;
    for (int i = 1; i <= kSteps; ++i)
      input.PointerMove({step.x + (last.x - step.x) * i / kSteps, step.y + (last.y - step.y) * i / kSteps});
    input.PointerUp(last);
  });
  // The second search left its reason in error_, and the new message is built around it.
  if (!to) return Fail(error_ + " (the item went back)");
  return Result::Ok;
}

Session::Result Session::Expect(std::string_view args) {
  // args is this method's own copy of the view, shortened by each NextWord. Where free text is
  // expected, the whole remainder is compared, so quotation marks in a script line count as part
  // of the text.
  const std::string_view what = NextWord(args);
  const plat::Scene& scene = plat_.scene();

  if (what == "flag") {
    const std::string_view name = NextWord(args);
    const std::string_view want = NextWord(args);
    if (name.empty() || !args.empty() || (want != "done" && want != "start" && want != "not-done"))
      return Fail("usage: expect flag NAME done|start|not-done");
    const plat::Value& record = plat::Member(ProgressTable(plat_), name);
    // done and not-done read the same mark, so a record with done=0 start=1 satisfies both start
    // and not-done.
    const bool ok = want == "done"    ? game::rec::Get(record, game::rec::done)
                    : want == "start" ? game::rec::Get(record, game::rec::start)
                                      : !game::rec::Get(record, game::rec::done);
    if (ok) return Result::Ok;
    // Without a record the message says absent, which tells a misspelt flag from one whose marks
    // are both 0.
    return Fail("expected flag " + std::string(name) + " " + std::string(want) + ", it is " +
                (record.is_object() ? FlagState(record) : std::string("absent")));
  }
  if (what == "room") {
    const std::string_view name = NextWord(args);
    if (name.empty() || !args.empty()) return Fail("usage: expect room NAME");
    const std::string room = CurrentRoom(plat_);
    // Having no room is an empty string inside the program; a script asks for it as "none".
    if (room == name || (room.empty() && name == "none")) return Result::Ok;
    return Fail("expected room " + std::string(name) + ", the room is " + (room.empty() ? "none" : room));
  }
  if (what == "visible" || what == "hidden") {
    const std::string_view name = NextWord(args);
    if (name.empty() || !args.empty()) return Fail("usage: expect " + std::string(what) + " NAME");
    if (!Known(name)) return Result::Failed;
    const bool seen = SeenVisible(scene, name);
    // One comparison serves both words: for hidden the right side is false, so an unseen object
    // passes. Known has already ruled out a misspelt name, which would otherwise look hidden.
    if (seen == (what == "visible")) return Result::Ok;
    return Fail("expected " + std::string(name) + " " + std::string(what) + ", it is " +
                (seen ? "visible" : "hidden"));
  }
  if (what == "text") {
    const std::string_view name = NextWord(args);
    if (name.empty()) return Fail("usage: expect text NAME TEXT...");
    if (!Known(name)) return Result::Failed;
    // Brought to one line, because the expected text comes from a single script line.
    const std::string shown = OneLine(scene.ShownText(name));
    if (shown == args) return Result::Ok;
    return Fail("expected text of " + std::string(name) + " \"" + std::string(args) + "\", it is \"" + shown +
                "\"");
  }
  if (what == kStateKey) {
    if (args.empty()) return Fail("usage: expect state TEXT...");
    // Taken from a fresh capture, since last_ dates from the last print. One equal line is enough.
    const std::vector<std::string> states = StateTexts(Capture(plat_));
    for (const auto& t : states)
      if (t == args) return Result::Ok;
    std::string shown;
    // Builds a quoted list, such as "a", "b" for two lines; with none it stays empty and the
    // message says none.
    for (const auto& t : states) shown += (shown.empty() ? "\"" : ", \"") + t + "\"";
    return Fail("expected a state line \"" + std::string(args) + "\", the state is " + (shown.empty() ? "none" : shown));
  }
  if (what == "trace") {
    if (args.empty()) return Fail("usage: expect trace TEXT...");
    if (plat_.trace().Contains(args)) return Result::Ok;
    return Fail("expected a trace line containing \"" + std::string(args) + "\"");
  }
  if (what == "saved") {
    // A field of the current player's profile as its file holds it: what a
    // later start would read, not what is in memory now.
    const std::string_view path = NextWord(args);
    if (path.empty() || args.empty()) return Fail("usage: expect saved PATH VALUE (PATH: names joined by dots)");
    const std::optional<plat::Value> stored = plat_.profiles().Stored();
    if (!stored) return Fail("expected saved " + std::string(path) + ", no profile of the player is stored");
    // A pointer walks down without copying; `stored` owns the values and lives until the return.
    const plat::Value* at = &*stored;
    std::string_view rest = path;
    while (!rest.empty()) {
      // For "a.b" the first turn takes "a" and leaves "b". The second finds no dot, so the name is
      // all that remains and rest becomes empty, which ends the loop.
      const std::size_t dot = rest.find('.');
      const std::string_view name = rest.substr(0, dot);
      rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
      if (!at->is_object() || !at->contains(name)) return Fail("expected saved " + std::string(path) + ", it is absent");
      // This access counts on the key being there, so the test above has to stay ahead of it.
      at = &(*at)[std::string(name)];
    }
    // Strings are compared bare and other values in their dumped form, so a stored number 5 and a
    // stored string "5" both match 5.
    const std::string shown = at->is_string() ? at->get<std::string>() : at->dump();
    if (shown == args) return Result::Ok;
    return Fail("expected saved " + std::string(path) + " \"" + std::string(args) + "\", it is \"" + shown + "\"");
  }
  return Fail("unknown expect " + Quote(what) + " (flag, room, visible, hidden, text, state, trace, saved)");
}

// What a player can reach now, topmost first: the interface's controls and
// the room's objects apart.
void Session::Look() {
  // ShowView also renews last_, so a look resets what later changes are measured against; the list
  // of reachable things is not kept there.
  ShowView();
  PrintReach(out_);
}

// One line of a `look` group: the name and what the view says it is.
std::string Session::Listed(std::string_view name) const {
  // An object without words is listed by its name alone, with no empty pair of quotes.
  const std::string words = ListedWords(plat_, name);
  return "  " + std::string(name) + (words.empty() ? std::string() : " \"" + OneLine(words) + "\"") +
         CheckMark(plat_, name);
}

void Session::PrintReach(std::ostream& out) const {
  const plat::Scene& scene = plat_.scene();
  const plat::Input& input = plat_.input();
  // The layer's name is used as an object name: whatever descends from it belongs to the room, the
  // rest to the controls.
  const std::string level(plat::LayerName(plat::Layer::Level));
  std::vector<std::string> console, controls, room;
  for (const auto& name : input.Clickable()) {
    // Being clickable is not enough: an object whose hit test finds no point now is left out.
    if (!input.VisiblePoint(name).ok()) continue;
    std::string line = Listed(name);
    if (scene.Draggable(name)) line += " (draggable)";
    if (InDeveloperTools(scene, name))
      console.push_back(std::move(line));
    else
      (scene.IsDescendantOf(name, level) ? room : controls).push_back(std::move(line));
  }
  // An empty group prints "none" after its head. Controls and room are printed either way; the
  // other groups are skipped by their callers when empty.
  auto group = [&out](std::string_view head, const std::vector<std::string>& lines) {
    out << head << ':' << (lines.empty() ? " none" : "") << '\n';
    for (const auto& l : lines) out << l << '\n';
  };
  if (!console.empty()) group("console", console);
  group("controls", controls);
  group("in the room", room);
  // Places and seen things are listed whether or not they take input, so
  // that the words say what lies where; only when there are any.
  const Picture picture = SeenPicture(plat_);
  // Pointers avoid copying the lists, and the address comparison below tells places from seen
  // things, so `picture` must remain a named local throughout the loop.
  for (const auto& [head, names] : {std::pair{"places", &picture.places}, std::pair{"seen", &picture.seen}}) {
    std::vector<std::string> lines;
    for (const auto& name : *names) {
      std::string line = Listed(name);
      if (names == &picture.places && PlaceWaits(plat_, name)) line += " (waits: it takes nothing now)";
      lines.push_back(std::move(line));
    }
    if (!lines.empty()) group(head, lines);
  }
}

// The screen in words for a screenshot: the view, the review marks where
// they stand, and what can be reached.
std::string Session::ScreenshotText() const {
  // Captures a view of its own and leaves last_ and happenings_ alone, so a screenshot does not
  // swallow changes due at the next print.
  std::ostringstream out;
  PrintView(Capture(plat_), out);
  const plat::Scene& scene = plat_.scene();
  scene.ForEachInDrawOrder([&](const plat::Object& o, int) {
    // The return leaves the lambda for this object only; the walk goes on with the next.
    if (o.kind != plat::Kind::Sprite || !o.name.starts_with(kReviewMarkHead) || !scene.Seen(o.name)) return;
    // Positions are given in field units and rounded to the nearest whole number, so 99.6 reads
    // 100.
    const plat::Point at = scene.ToField(o.name);
    out << "mark " << o.name.substr(kReviewMarkHead.size()) << ": " << static_cast<int>(std::lround(at.x)) << ' '
        << static_cast<int>(std::lround(at.y)) << '\n';
  });
  PrintReach(out);
  return out.str();
}

void Session::State(std::string_view name) {
  const plat::Scene& scene = plat_.scene();
  // A local copy, so adding the parent below does not alter the object's own parameters.
  plat::Value params = scene.GetParams(name, false);
  const std::string parent = scene.ParentName(name);
  // An object without a parent gets a default-constructed value, not an empty name.
  params["parent"] = parent.empty() ? plat::Value() : plat::Value(parent);
  out_ << name << ": " << plat::DumpSafe(params) << '\n';
}

void Session::Flags() {
  const plat::Value& table = ProgressTable(plat_);
  bool any = false;
  if (table.is_object()) {
    for (auto it = table.begin(); it != table.end(); ++it) {
      // "common" sits in the same table but is not listed as a flag, and neither are entries that
      // are not objects.
      if (it.key() == "common" || !it.value().is_object()) continue;
      out_ << "flag " << it.key() << ": " << FlagState(it.value()) << '\n';
      any = true;
    }
  }
  // Also reached when the table is no object at all, so the command prints at least one line.
  if (!any) out_ << "flags: none\n";
}

}  // namespace app
