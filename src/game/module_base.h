#pragma once
// Protocol bases of the game's modules. Protocol operations are virtual
// functions; an optional one defaults to doing nothing, so "call it when the
// module defines it" is simply a call.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/modules.h"
#include "platform/value.h"

namespace game {

// A room, hidden-object scene or minigame: published under its scene
// object's name ("rm_kitchen", "ho_debris", "mg_pursuit").
class RoomModule : public plat::Module {
 public:
  using plat::Module::Module;
  // Once per shell start, after the module's object hangs under "room_hub":
  // register subscribers and hint records here.
  virtual void Init() = 0;
  // Once per chapter start, after the profile is loaded and done steps are queued.
  virtual void Load() {}
  virtual void PreOpen() {}
  virtual void Open() {}
  virtual void PreClose() {}
  virtual void Close() {}

  // The room switcher's way into Open: a one-time wrapper, when one is set,
  // runs instead and is dropped first, so the wrapper may call Open itself.
  void RunOpen() {
    if (!open_wrapper_) return Open();
    std::function<void()> wrapper = std::move(open_wrapper_);
    open_wrapper_ = nullptr;
    wrapper();
  }
  void WrapNextOpen(std::function<void()> wrapper) { open_wrapper_ = std::move(wrapper); }
  bool IsOpenWrapped() const { return static_cast<bool>(open_wrapper_); }

 private:
  std::function<void()> open_wrapper_;
};

// A chapter module ("menu", "level1" ... "level4", "secretroom").
class ChapterModule : public plat::Module {
 public:
  using plat::Module::Module;
  // param: null, or the start trigger's parameter as text.
  virtual void Start(const plat::Value& param) = 0;
};

// A close-up's table: made by subroom's Define inside its room's Init; the
// room fills in the protocol operations and its own named ones (a close-up
// with a puzzle has "Reset" and "Skip").
struct CloseUp {
  std::string name;
  std::function<void()> PreOpen, Open, PreClose, Close;
  std::unordered_map<std::string, plat::Operation, plat::StringHash, std::equal_to<>> ops;

  bool Has(std::string_view op) const { return ops.find(op) != ops.end(); }
  // A puzzle's Reset and Skip, which the minigame buttons find in this table.
  void PuzzleButtons(std::function<void()> reset, std::function<void()> skip) {
    ops["Reset"] = [reset = std::move(reset)](const plat::Value&) {
      reset();
      return plat::Value();
    };
    ops["Skip"] = [skip = std::move(skip)](const plat::Value&) {
      skip();
      return plat::Value();
    };
  }
  bool Call(std::string_view op, const plat::Value& args = plat::Value::array(), plat::Value* result = nullptr) {
    auto it = ops.find(op);
    if (it == ops.end()) return false;
    plat::Operation fn = it->second;
    plat::Value r = fn(args);
    if (result) *result = std::move(r);
    return true;
  }
};

}  // namespace game
