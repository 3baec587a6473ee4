#pragma once
// The replay results window `int_dialog_secretroom`
// ("assets/interface/int_dialog_secretroom"): closes every replay of the
// extras room. At the win StopTimer freezes the replay clock, keeps the best
// time of the scene in `replay_time` of the profile and fills both time
// texts; ShowAnim opens the window; its button (from the start of the
// opening) and its exit (from the end of the opening) close it and end the
// replay through the extras room. One of the game's own widgets, without a
// skin; the menu chapter adds it (interface_impl::SecretroomAdd), its depth
// comes with its scene data.
//
// The replay clock is the extras room's: its challenge timer
// "tmr_extra_challenge_timer" runs the seconds of the present minute (60 s,
// restarted at each end) and `rm_extra` answers the named operation
// "count_timer" with the whole minutes.
#include <string>
#include <string_view>

#include "game/shared/interface/widget.h"

namespace game {

class int_dialog_secretroom : public WidgetCore {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_dialog_secretroom";
  static constexpr std::string_view kBody = "obj_int_dialog_secretroom_root";
  static constexpr std::string_view kButton = "obj_int_dialog_secretroom_button";
  static constexpr std::string_view kButtonGlow = "spr_int_dialog_secretroom_button_focus";
  static constexpr std::string_view kExit = "obj_int_dialog_secretroom_exit";
  static constexpr std::string_view kTimeNew = "txt_int_dialog_secretroom_time_new_count";
  static constexpr std::string_view kTimeBest = "txt_int_dialog_secretroom_time_best_count";
  static constexpr std::string_view kExtras = "rm_extra";
  static constexpr std::string_view kChallengeTimer = "tmr_extra_challenge_timer";
  static constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_ho";
  static constexpr std::string_view kClickSound = "assets/levels/common/audio/aud_menu_clk";
  // Input is swallowed this long after a close.
  static constexpr double kCloseTapTime = 1.5;

  explicit int_dialog_secretroom(plat::Platform& p);

  // pos_z is not used: the depth is the scene data's.
  void Init(int pos_z) override;
  void StopTimer();
  void ShowAnim();
  void HideAnim(std::string_view event_id);
  void EventAnimEnd(std::string_view event_id) override;
  // The close: on the button's release, or a press on the exit.
  void MouseDwn();
  void ButtonMouseEnter();
  void ButtonMouseLeave();

  // A secret-room challenge (1 hidden-object scene, 2 minigame), which the
  // secret room drives: the named operations "current_challenge" and
  // "current_npc" of `rm_secretroom` answer its challenge and character.
  static constexpr std::string_view kSecretRoom = "rm_secretroom";
  static constexpr std::string_view kSecretTimer = "tmr_secretroom_challenge_timer";
  static constexpr std::string_view kTimeBarTimer = "tmr_secretroom_challenge_timebar_timer";
  static constexpr std::string_view kTimeBar = "spr_secretroom_time_bar";
  static constexpr std::string_view kTimeBarText = "txt_secretroom_time_bar_time";
  static constexpr std::string_view kStar = "spr_int_dialog_secretroom_star_full";
  static constexpr std::string_view kPercent = "txt_int_dialog_secretroom_percent";
  // The time bar counts the challenge's time limit down, every 0.01 s.
  void TimeBarDecrease();
  // Rates the challenge just won, adds the rating to the profile's stars of
  // the character and shows it.
  void SetStar();
  // The rating in percent of a challenge won after `elapsed` seconds.
  static int StarPercent(int challenge, double elapsed);
  // "0:07", "0:42", "1:05", "1:20": the time left on the bar.
  static std::string TimeBarText(int seconds_left);
  double max_time = 600;

  struct Time {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    long long Total() const { return hours * 3600LL + minutes * 60LL + seconds; }
  };
  // "0:09", "3:07", "1:05:07".
  static std::string FormatTime(const Time& t);

  double SHOW_ANIM_TIME = 0.6;
  double button_hover_time = 0.3;
};

}  // namespace game
