#pragma once
// The extras room: bonus chapter, screensaver, wallpapers, concept art, music and the replays of single scenes.
//
// Seven sections, each with a button "obj_extra_btn_<s>", a panel
// "obj_extra_<s>", a selected look "spr_extra_<s>_sel_btn" and, where it
// browses, an arrow group "obj_extra_arr_<s>". The one action button
// "obj_extra_btn_play" does what the chosen section offers. The picks live in
// `game` (wallp_scr ... minigame_scr), so the shell's save dialogs read them.
//
// The replay of a won scene (rm_extra_replay.cpp) loads the scene's module
// into the menu chapter once, runs it in the progress type "secret" and
// times it: "tmr_extra_challenge_timer" runs the seconds of the present
// minute and `count_timer` counts the whole minutes. The results window and
// the shell's leave dialog end it through "GoToSecretroom_end".
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/module_base.h"

namespace game {

struct GameHub;

class rm_extra : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/menu/rm_extra/mod_extra";
  static constexpr std::string_view kRoom = "rm_extra";
  static constexpr std::string_view kChallengeTimer = "tmr_extra_challenge_timer";
  static constexpr std::string_view kPlayButton = "obj_extra_btn_play";
  static constexpr std::string_view kDownButtons = "obj_extra_downbuttons";
  static constexpr std::string_view kClickSound = "assets/levels/common/audio/aud_menu_clk";
  static constexpr std::string_view kSoundtrack = "assets/levels/menu/rm_extra/music/soundtrack_";
  static constexpr std::array<std::string_view, 7> kSections = {"gameplay", "screensaver", "wallpaper", "conceptart",
                                                                "music",    "hop",         "minigame"};
  static constexpr int kTracks = 5;
  static constexpr double kMinute = 60;

  // A replayable scene: its short name, the chapter folder it lives in and
  // the number of its card picture.
  struct ReplayScene {
    std::string_view name;
    int chapter = 0;
    int picture = 0;
  };
  // In browsing order (positions from 1).
  static const std::vector<ReplayScene>& HoScenes();
  static const std::vector<ReplayScene>& MgScenes();

  explicit rm_extra(plat::Platform& p);
  void Init() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override;

  // --- the room ----------------------------------------------------------------------
  void BtnExtraMouse(double alpha, std::string_view sender);
  void ClickBtnMenu(std::string_view sender);
  void ClickPlay_gameplay();
  void ClickPlay_screensaver();
  void ClickPlay_wallpaper();
  void ClickPlay_conceptart();
  void ClickPlay_music();
  // The arrows' ClickLeft_<s> / ClickRight_<s>: dir -1 or 1.
  void ClickArrow(std::string_view section, int dir);
  void ClkMusicPlayPause(std::string_view sender);
  void AchDown();
  void BonusroomDown();

  // --- the replay (rm_extra_replay.cpp) --------------------------------------------------
  void ClickPlay_hop();
  void ClickPlay_minigame();
  void GoToSecretroom();
  void GoToSecretroom_end();
  // cursor: a number or a cursor name; null: the normal cursor.
  void GateMouseEnter(std::string_view sender, const plat::Value& type_cursor, std::string_view dest);
  bool MiniGameShow(std::optional<std::string_view> minigame_name = std::nullopt);
  bool MiniGameHide(std::optional<std::string_view> minigame_name = std::nullopt);
  void ResetChallengeTimer();
  // In words, on the pages of the replays: which scene the card shows and
  // whether it can be played.
  std::vector<std::string> ViewState();

  // Whole minutes of the running replay.
  int count_timer = 0;

 private:
  struct Browse {
    std::string_view section;
    int GameHub::*pick;
    std::string_view prefix;
    int count;
  };
  static const Browse* FindBrowse(std::string_view section);
  void RegisterReplayOps();
  void ClickPlay_dialog(std::string_view kind);
  // Moves the pick, sets the picture, the arrows and the counter; the new pick.
  int ClikArrowBtn(const Browse& b, int dir, std::string_view sender);
  void ArrowAnim(std::string_view sender, int type);
  void MusicRow(int n, bool playing);
  void StopSoundtracks(double fade);

  // rm_extra_replay.cpp
  void ShowCard(std::string_view section, int pos, bool refresh_time_locked);
  void StartReplay(bool hop);
  void GoToReplay(std::string_view type, std::string_view name);
  bool CheckForLoad(std::string_view name) const;
  void SetTimeReplay(std::string_view name, std::string_view typ);
  void StartChallengeTimer();

  // The scene modules loaded in this run of the menu chapter.
  std::vector<std::string> loaded_;
};

}  // namespace game
