#pragma once
// What the game's interface asks of the gameplay core, which sits above it:
// the core derives from this and fills it in (the map's open state is the
// shell's ShellCore).
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/value.h"

namespace game {

class InterfaceCore {
 public:
  static constexpr std::string_view kName = "common_impl";
  static InterfaceCore* Of(plat::Platform& p) { return p.modules().Get<InterfaceCore>(kName); }

  virtual bool IsEventDone(std::string_view name) const = 0;
  // On the way to (or in) the achievements or collectables room.
  virtual bool GoingToAchievements() const = 0;
  virtual void SetGoingToAchievements(bool on) = 0;
  // The hint dialog is gone: the hint no longer waits for its answer.
  virtual void ForgetHintDialog() = 0;
  // The lock over the room, and its release.
  virtual void LockRoom() = 0;
  virtual void Unlock() = 0;
  virtual void TutorialShow(std::string_view prg_name, int input = 0, double pos_x = 512, double pos_y = 384,
                            const plat::Value& arrows = plat::Value()) = 0;
  // The last tutorial shown, "" at every start.
  virtual const std::string& CurrentTutorial() const = 0;
  virtual void ShowBbt(std::string_view bbt_text = {}) = 0;
  virtual const std::string& GetCurrentNote() const = 0;
  virtual std::optional<std::string> FindCurrentHintPlace(std::string_view place) = 0;
  // Input taps are ignored for `seconds`.
  virtual void TapDown(double seconds) = 0;

  // What a chapter's file says; the interface names no chapter itself.
  // The tutorial over the first bonus flower, "" without one.
  virtual std::string FlowerTutorial(std::string_view chapter) const = 0;
  // Whether `name` is some chapter's flower tutorial.
  virtual bool IsFlowerTutorial(std::string_view name) const = 0;
  // The number of the first-time tutorial over a notice panel, 0 without one.
  virtual int NoticeTutorial(std::string_view chapter, bool collectable) const = 0;
  // The loading screen's clip.
  virtual std::string LoadingClip(std::string_view chapter) const = 0;
  // The map button's tutorial, due once `after` is done; only the chapter's own.
  struct MapTutor {
    std::string show;
    std::string after;
    double x = 512, y = 384;
    plat::Value arrows;  // null without arrows
  };
  virtual std::optional<MapTutor> MapTutorial(std::string_view chapter) const = 0;

 protected:
  ~InterfaceCore() = default;
};

}  // namespace game
