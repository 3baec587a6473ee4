#pragma once
// Anna's four dialogs in the ward, on the character dialog routine (their
// phrases: the "dialogs" table of dialog_anna.json). Each ends with Anna
// holding out an item in her give pose; every drop is refused until it is
// taken. The room calls Open(num) from the step that starts a dialog and
// PreOpen()/Open() on its entries (the pending dialog and its theme); the
// takes from her hand are bound as the room's operations.
//
// Wiring, in the owning room:
// - a member `anna_dialogs dialogs_{plat_, steps_};`
// - its constructor: dialogs_.BindTo([this](std::string n, auto fn) { Bind(std::move(n), &dialogs_, fn); });
// - its Init: dialogs_.Init() first thing.
#include <string>
#include <string_view>

#include "game/levels/common/character_dialog.h"
#include "game/levels/common/story_steps.h"

namespace plat {
class Platform;
}

namespace game {

class anna_dialogs {
 public:
  static constexpr std::string_view kRoom = "rm_ward";
  static constexpr std::string_view kPath = "assets/levels/level4/rm_ward/mod_ward";
  // The operation the timer and the continue buttons call: Phase(dialog, n).
  static constexpr std::string_view kPhaseOp = "anna_dialogs.Phase";

  explicit anna_dialogs(plat::Platform& p, StorySteps& steps);

  template <class Binder>
  void BindTo(Binder&& bind) {
    bind("skip_dlg_anna1", &anna_dialogs::skip_dlg_anna1);
    bind("skip_dlg_anna2", &anna_dialogs::skip_dlg_anna2);
    bind("skip_dlg_anna3", &anna_dialogs::skip_dlg_anna3);
    bind("skip_dlg_anna4", &anna_dialogs::skip_dlg_anna4);
    bind(std::string(kPhaseOp), &anna_dialogs::Phase);
    bind("get_pandaseye2", &anna_dialogs::get_pandaseye2);
    bind("get_puzzlepart4", &anna_dialogs::get_puzzlepart4);
    bind("get_socksforsophia", &anna_dialogs::get_socksforsophia);
    bind("get_sophiasaddress", &anna_dialogs::get_sophiasaddress);
  }

  static constexpr std::string_view kTheme = "assets/levels/common/audio/aud_dialog_theme_mus";
  static constexpr std::string_view kSocksCaption = "ward_after_get_socks";
  static constexpr double kFade = 0.5;

  // The takes from her hand, dialog 1 to 4.
  static std::string Take(int num);
  // "obj_ward_dialog_anna" + num.
  static std::string Figure(int num);
  // The dialog whose item she holds out now (0 none), from the progress flags.
  int Pending() const;

  void Init();  // dlg_lipsync = "", dlg_start_func = "" (the room's Init calls it first thing)
  // Dialog num (1 to 4): the theme, her figure attached and faded in, then Begin.
  void Open(int num);
  void Begin(int num);  // at the end of the figure's fade-in
  // The item whose use started dialog 3 or 4 ("woolball", "lvl4pen", ...):
  // the dialog's end runs that step's end part.
  void SetStartFunc(std::string item);
  const std::string& StartFunc() const { return start_func_; }
  const std::string& Lipsync() const;

  // The room's entries: the pending dialog set again, its theme played.
  void PreOpen();
  void Open();

  // Phrase n (from 1) of the dialog "anna1" to "anna4"; past the last one its end.
  void Phase(std::string_view dialog, int n);
  void skip_dlg_anna1() { talk_.Skip("anna1"); }
  void skip_dlg_anna2() { talk_.Skip("anna2"); }
  void skip_dlg_anna3() { talk_.Skip("anna3"); }
  void skip_dlg_anna4() { talk_.Skip("anna4"); }

  // The takes from her hand.
  void get_pandaseye2();
  void get_puzzlepart4();
  void get_socksforsophia();
  void get_sophiasaddress();

  const std::string& Running() const { return talk_.Running(); }
  const CharacterDialog& Talk() const { return talk_; }

 private:
  plat::Platform& plat_;
  StorySteps& steps_;
  // After the last phrase or the skip: the give animation under the lock,
  // then the dialog's end action.
  void Give(int num);
  void End(int num);
  void TakeItem(int num);

  CharacterDialog talk_;
  std::string start_func_;
};

}  // namespace game
