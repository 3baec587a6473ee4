#pragma once
// A recording widget for the manager's and the facade's tests: it stands at
// the load path of a widget that the test needs to watch (or that the game
// builds elsewhere), notes every call with its arguments in one shared log,
// and answers with the values a test gives it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/shared/interface/interface.h"
#include "game/shared/interface/widget.h"
#include "platform/platform.h"

namespace probe {

inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// Answers by "module.op"; absent: null.
inline plat::Value& Answers() {
  static plat::Value answers = plat::Value::object();
  return answers;
}

// Called with each line as it is noted (a test looks at the scene then).
inline std::function<void(const std::string&)>& OnCall() {
  static std::function<void(const std::string&)> f;
  return f;
}

inline std::string Line(std::string_view module, std::string_view op, const plat::Value& args) {
  std::string line(module);
  line.append(".").append(op);
  if (!args.empty()) line.append(" ").append(args.dump());
  return line;
}

class Probe : public game::WidgetCore {
 public:
  static constexpr std::string_view kOps[] = {
      "Show",          "Hide",         "Reload",       "GetTime",        "GetTimeFull",    "ShowForTaskHeader",
      "HideForTaskHeader", "CompleteTask", "SetTaskMark", "ShowHoHint",  "TryCompleteHo",  "DeleteObject",
      "ShowSubtitle",  "HideSubtitle", "Construct",    "BlockClose",     "IsActive",       "ForceShowEnd",
      "ForceHideEnd",  "HoComplete",   "Step",         "UpdateRoom",     "StartUpdateSubroom",
      "is_progress_executing_now"};

  explicit Probe(plat::Platform& p) : WidgetCore(p) {
    for (std::string_view op : kOps)
      Op(std::string(op), [this, op](const plat::Value& args) {
        Log().push_back(Line(Name(), op, args));
        if (OnCall()) OnCall()(Log().back());
        return plat::Member(Answers(), Name() + "." + std::string(op));
      });
  }
  void Init(int pos_z) override {
    Log().push_back(Name() + ".Init " + std::to_string(pos_z));
    AttachRoot(pos_z);
  }
  void Destroy() override {
    Log().push_back(Name() + ".Destroy");
    WidgetCore::Destroy();
  }
  void Hide() override { Log().push_back(Name() + ".Hide"); }
  void SkipClick() override { Log().push_back(Name() + ".SkipClick"); }
};

// Puts a probe at `path`, published as `name`; by default at the
// framework's path of the core `name` ("int_dialog").
inline void Stand(plat::Platform& p, std::string_view name, std::string_view path = {}) {
  const std::string at = path.empty() ? std::string(game::interface::kCoreDir) + std::string(name) : std::string(path);
  p.modules().Register(at, std::string(name), [](plat::Platform& pp) { return std::make_unique<Probe>(pp); });
}

// The other log lines of one module, in order, without its Init.
inline std::vector<std::string> Of(std::string_view module) {
  std::vector<std::string> out;
  const std::string head = std::string(module) + ".";
  for (const auto& l : Log())
    if (l.rfind(head, 0) == 0 && l.rfind(head + "Init", 0) != 0) out.push_back(l);
  return out;
}

inline void Clear() {
  Log().clear();
  Answers() = plat::Value::object();
  OnCall() = nullptr;
}

}  // namespace probe
