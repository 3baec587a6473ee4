#pragma once
// An automatic player that plays the game by the hint button alone, through
// the front end's commands as `hoa` runs them: it waits for the charge,
// presses the hint and does what the hint shows. It sets no state; it reads
// the view and the `look` lists and acts as a player would.
#include <cstddef>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/frontend.h"
#include "platform/scene.h"
#include "platform/value.h"

namespace autoplay {

// A chapter the player plays from its fresh start to the switch into the next.
struct Chapter {
  std::string name;  // "level1"
  std::string next;  // the chapter its end switches to; "menu" after the story's end
  // The next chapter is not built yet: the one seam line allowed is the
  // missing module of the next chapter at the switch.
  bool next_built = true;
  // The story's last chapter: its end is the credits, then the main menu,
  // with the story won in the profile.
  bool story_end = false;
  // A chapter outside the story: entered from the main menu by Play and the
  // play-choice dialog's bonus slot once the story is won.
  bool from_menu = false;
  // The stretch built so far ends once this step is done, instead of at a
  // switch into another chapter: what comes next lies in rooms this build
  // does not have yet.
  std::string end_step = {};
  // A stretch that starts from a copy of this prepared profile folder,
  // tests/playthrough/profiles/<profile>, in the main menu after the intro,
  // instead of going on from the chapter before.
  std::string profile = {};
};

// The chapters in story order; a chapter joins by one line.
const std::vector<Chapter>& Chapters();

// The game modes that show hints, numbered as the profile keeps them.
enum class Mode { kCasual = 0, kAdvanced = 1, kCustomWithHints = 3 };
std::string_view ModeName(Mode mode);

struct ChapterTime {
  std::string chapter;
  double game_seconds = 0;
  double wall_seconds = 0;
  int hints = 0;
};

class HintPlayer {
 public:
  // Starts the game as `hoa --assets ASSETS --profiles PROFILES` does.
  HintPlayer(const std::string& assets, const std::string& profiles);
  ~HintPlayer();

  // The intro and the main menu: a new profile typed on the keyboard, Play,
  // and the game mode chosen in its dialog. Ends with chapter 1 on screen.
  bool NewGame(Mode mode);
  // The intro into the main menu of the profile the folder already keeps,
  // which plays in `mode`.
  bool Resume(Mode mode);
  // Plays `chapter` by hints until its switch into the next one.
  bool PlayChapter(const Chapter& chapter, double game_seconds_limit);

  // Why the last step failed: the step, the room and the last actions.
  const std::string& failure() const { return failure_; }
  const std::vector<ChapterTime>& times() const { return times_; }

 private:
  struct Look;
  // A slider on screen as its state line shows it, in field points.
  struct Slider {
    std::string name;
    plat::Point at, from, to;
  };
  bool Do(std::string_view command);
  void Note(std::string line);
  bool Fail(std::string message);
  Look ReadLook();
  bool PassIntro();
  std::string Room();
  std::string Where();
  std::string ViewLine(std::string_view key);
  bool PassInterruptions(bool& acted);
  bool WaitCharge(const std::string& line);
  std::string Answer(const Look& look, std::string_view text);
  bool PlayMinigame(bool& acted);
  bool FollowHint(bool& acted);
  bool FollowSceneHint(bool& acted);
  std::vector<Slider> Sliders();
  bool MoveSlider(const Slider& slider, plat::Point to);
  bool JoinHalves(const std::vector<Slider>& sliders, const std::string& a, const std::string& b);
  bool PanElsewhere(const std::vector<Slider>& sliders);
  plat::Value Pointed();
  bool OnThePicture(plat::Point at, const std::string& place);
  std::string Signature();
  bool EnterFromMenu();
  bool Switched(const Chapter& chapter, std::size_t from);
  bool Arrive(const Chapter& chapter);
  bool ArriveInMenu(const Chapter& chapter, std::size_t from, bool credits_seen);

  std::ostringstream out_;
  std::unique_ptr<app::Run> run_;
  std::string failure_;
  std::vector<std::string> recent_;
  std::vector<ChapterTime> times_;
  int hints_ = 0;
  // Sliders set to look elsewhere, for the next cell to look at.
  int pans_ = 0;
};

}  // namespace autoplay
