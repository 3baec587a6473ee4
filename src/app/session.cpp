#include "app/session.h"

#include <charconv>
#include <cmath>

#include "platform/platform.h"

namespace app {

namespace {

// A typo such as "wait 1e9" would step frames for hours; a minute of game
// time per command is plenty for any scene, an hour is the ceiling.
constexpr double kMaxWait = 3600.0;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Takes the next word off the front of `rest`.
std::string_view NextWord(std::string_view& rest) {
  rest = Trim(rest);
  std::size_t end = 0;
  while (end < rest.size() && !IsBlank(rest[end])) ++end;
  std::string_view word = rest.substr(0, end);
  rest = Trim(rest.substr(end));
  return word;
}

std::string Quote(std::string_view name) { return "'" + std::string(name) + "'"; }

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// The progress table in use: profile_global.progress[currentprogress].
const plat::Value& ProgressTable(plat::Platform& p) {
  const plat::Value& g = p.profile_global();
  const std::string current = plat::Str(plat::Member(g, "currentprogress"), "std");
  return plat::Member(plat::Member(g, "progress"), current);
}

std::string FlagState(const plat::Value& record) {
  return std::string("done=") + (plat::Flag(plat::Member(record, "done")) ? "1" : "0") +
         " start=" + (plat::Flag(plat::Member(record, "start")) ? "1" : "0");
}

}  // namespace

void Session::PrintHelp(std::ostream& out) {
  out << "commands:\n"
         "  look                  what is on screen and what takes input now\n"
         "  click NAME            press, release and click an object\n"
         "  press NAME            press an object\n"
         "  release NAME          release an object\n"
         "  enter NAME            move the pointer onto an object\n"
         "  leave NAME            move the pointer off an object\n"
         "  drag ITEM TARGET      drag an item onto a target and drop it\n"
         "  key CODE              a key press (code as number or text)\n"
         "  back                  the phone's back button\n"
         "  wait SECONDS          let game time pass\n"
         "  state NAME            an object's properties\n"
         "  flags                 the progress flags in use\n"
         "  save                  save the current profile\n"
         "  help                  this list\n"
         "  quit                  leave\n"
         "in scripts also:\n"
         "  expect flag NAME done|start|not-done\n"
         "  expect room NAME\n"
         "  expect visible NAME\n"
         "  expect hidden NAME\n"
         "  expect text NAME TEXT...\n"
         "  expect trace TEXT...\n";
}

Session::Result Session::Fail(std::string message) {
  error_ = std::move(message);
  return Result::Failed;
}

bool Session::Known(std::string_view name) {
  if (plat_.scene().Exists(name)) return true;
  error_ = "unknown object " + Quote(name);
  return false;
}

Session::Session(plat::Platform& p, std::ostream& out) : plat_(p), out_(out) {
  plat_.trace().SetObserver([this](std::string_view line) {
    if (IsServiceLine(line)) happenings_.emplace_back(line);
  });
}

Session::~Session() { plat_.trace().SetObserver(nullptr); }

void Session::ShowView() {
  happenings_.clear();
  last_ = Capture(plat_);
  PrintView(last_, out_);
}

void Session::ShowChanges() {
  for (const auto& h : happenings_) out_ << "* " << OneLine(h) << '\n';
  happenings_.clear();
  View now = Capture(plat_);
  PrintChanges(last_, now, out_);
  last_ = std::move(now);
}

Session::Result Session::Execute(std::string_view line, bool script) {
  error_.clear();
  std::string_view rest = Trim(line);
  if (rest.empty() || rest.front() == '#') return Result::Ok;
  const std::string_view verb = NextWord(rest);

  if (verb == "quit") return Result::Quit;
  if (verb == "help") {
    PrintHelp(out_);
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
  if (verb == "click" || verb == "press" || verb == "release" || verb == "enter" || verb == "leave") {
    const std::string_view name = NextWord(rest);
    if (name.empty() || !rest.empty()) return Fail("usage: " + std::string(verb) + " NAME");
    return Deliver(verb, name);
  }
  if (verb == "drag") {
    const std::string_view item = NextWord(rest);
    const std::string_view target = NextWord(rest);
    if (target.empty() || !rest.empty()) return Fail("usage: drag ITEM TARGET");
    return Drag(item, target);
  }
  if (verb == "key") {
    const std::string_view code = NextWord(rest);
    if (code.empty() || !rest.empty()) return Fail("usage: key CODE");
    const plat::Value key = AllDigits(code) && code.size() < 10 ? plat::Value(std::stoi(std::string(code)))
                                                                : plat::Value(std::string(code));
    plat_.Run([&] {
      plat_.input().Key(code);
      plat_.DeveloperKey(key);
    });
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
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), seconds);
    if (word.empty() || !rest.empty() || ec != std::errc() || end != word.data() + word.size())
      return Fail("usage: wait SECONDS");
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

Session::Result Session::Deliver(std::string_view verb, std::string_view name) {
  if (!Known(name)) return Result::Failed;
  if (!plat_.input().TakesInput(name)) return Fail(Quote(name) + " takes no input");
  bool delivered = false;
  plat_.Run([&] {
    plat::Input& input = plat_.input();
    if (verb == "click")
      delivered = input.Click(name);
    else if (verb == "press")
      delivered = input.Send(name, plat::Event::Press);
    else if (verb == "release")
      delivered = input.Send(name, plat::Event::Release);
    else if (verb == "enter")
      delivered = input.Send(name, plat::Event::Enter);
    else
      delivered = input.Send(name, plat::Event::Leave);
  });
  if (!delivered) return Fail(Quote(name) + " did not take the " + std::string(verb));
  return Result::Ok;
}

Session::Result Session::Drag(std::string_view item, std::string_view target) {
  if (!Known(item) || !Known(target)) return Result::Failed;
  if (!plat_.input().TakesInput(item)) return Fail(Quote(item) + " takes no input");
  if (!plat_.scene().Draggable(item)) return Fail(Quote(item) + " is not draggable");
  bool delivered = false;
  plat_.Run([&] { delivered = plat_.input().Drag(item, target); });
  if (!delivered) return Fail("drag of " + Quote(item) + " onto " + Quote(target) + " failed");
  return Result::Ok;
}

Session::Result Session::Expect(std::string_view args) {
  const std::string_view what = NextWord(args);
  const plat::Scene& scene = plat_.scene();

  if (what == "flag") {
    const std::string_view name = NextWord(args);
    const std::string_view want = NextWord(args);
    if (name.empty() || !args.empty() || (want != "done" && want != "start" && want != "not-done"))
      return Fail("usage: expect flag NAME done|start|not-done");
    const plat::Value& record = plat::Member(ProgressTable(plat_), name);
    const bool ok = want == "done"    ? plat::Flag(plat::Member(record, "done"))
                    : want == "start" ? plat::Flag(plat::Member(record, "start"))
                                      : !plat::Flag(plat::Member(record, "done"));
    if (ok) return Result::Ok;
    return Fail("expected flag " + std::string(name) + " " + std::string(want) + ", it is " +
                (record.is_object() ? FlagState(record) : std::string("absent")));
  }
  if (what == "room") {
    const std::string_view name = NextWord(args);
    if (name.empty() || !args.empty()) return Fail("usage: expect room NAME");
    const std::string room = CurrentRoom(plat_);
    if (room == name || (room.empty() && name == "none")) return Result::Ok;
    return Fail("expected room " + std::string(name) + ", the room is " + (room.empty() ? "none" : room));
  }
  if (what == "visible" || what == "hidden") {
    const std::string_view name = NextWord(args);
    if (name.empty() || !args.empty()) return Fail("usage: expect " + std::string(what) + " NAME");
    if (!Known(name)) return Result::Failed;
    const bool seen = SeenVisible(scene, name);
    if (seen == (what == "visible")) return Result::Ok;
    return Fail("expected " + std::string(name) + " " + std::string(what) + ", it is " +
                (seen ? "visible" : "hidden"));
  }
  if (what == "text") {
    const std::string_view name = NextWord(args);
    if (name.empty()) return Fail("usage: expect text NAME TEXT...");
    if (!Known(name)) return Result::Failed;
    const std::string shown = OneLine(scene.ShownText(name));
    if (shown == args) return Result::Ok;
    return Fail("expected text of " + std::string(name) + " \"" + std::string(args) + "\", it is \"" + shown +
                "\"");
  }
  if (what == "trace") {
    if (args.empty()) return Fail("usage: expect trace TEXT...");
    if (plat_.trace().Contains(args)) return Result::Ok;
    return Fail("expected a trace line containing \"" + std::string(args) + "\"");
  }
  return Fail("unknown expect " + Quote(what) + " (flag, room, visible, hidden, text, trace)");
}

void Session::Look() {
  ShowView();
  const plat::Scene& scene = plat_.scene();
  const std::vector<std::string> names = plat_.input().Clickable();
  if (names.empty()) out_ << "input: none\n";
  for (const auto& name : names) {
    out_ << "input: " << name;
    const std::string shown = scene.ShownText(name);
    if (!shown.empty()) out_ << " \"" << OneLine(shown) << '"';
    if (scene.Draggable(name)) out_ << " (draggable)";
    out_ << '\n';
  }
}

void Session::State(std::string_view name) {
  const plat::Scene& scene = plat_.scene();
  plat::Value params = scene.GetParams(name, false);
  const std::string parent = scene.ParentName(name);
  params["parent"] = parent.empty() ? plat::Value() : plat::Value(parent);
  out_ << name << ": " << plat::DumpSafe(params) << '\n';
}

void Session::Flags() {
  const plat::Value& table = ProgressTable(plat_);
  bool any = false;
  if (table.is_object()) {
    for (auto it = table.begin(); it != table.end(); ++it) {
      if (it.key() == "common" || !it.value().is_object()) continue;
      out_ << "flag " << it.key() << ": " << FlagState(it.value()) << '\n';
      any = true;
    }
  }
  if (!any) out_ << "flags: none\n";
}

}  // namespace app
