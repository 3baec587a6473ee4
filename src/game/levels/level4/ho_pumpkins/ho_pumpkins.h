#pragma once
// The pumpkins before the nurse's house: seven kinds of things hidden three
// times each. The item panel shows one entry per kind that fills as its
// copies are found; the 21st find lifts the pumpkin's cover, and closing the
// completion dialog gives the shell's third part. Also replayed from the
// extras room under "secret".
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/hidden_scene.h"
#include "game/module_base.h"
#include "platform/value.h"

namespace game {

class ho_pumpkins : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level4/ho_pumpkins/mod_pumpkins";
  static constexpr std::string_view kRoom = "ho_pumpkins";
  static constexpr std::string_view kShort = "pumpkins";
  static constexpr std::string_view kWin = "win_pumpkins";
  static constexpr std::string_view kGate = "gho_nearnurseshouse_pumpkins";
  static constexpr std::string_view kGateSprite = "spr_nearnurseshouse_pumpkins_obj";
  static constexpr std::string_view kExit = "grm_pumpkins_nearnurseshouse";
  static constexpr std::string_view kExitRoom = "rm_nearnurseshouse";
  static constexpr std::string_view kCover = "spr_pumpkins_pumpkin_cover";
  static constexpr std::string_view kRewardFrom = "spr_pumpkins_win";
  static constexpr std::string_view kReward = "inv_shellpart";
  static constexpr std::string_view kPiece = "get_shellpart3";
  static constexpr std::string_view kStar = "inv_keyholder_star_light";
  static constexpr int kKinds = 7;
  static constexpr int kCopies = 3;
  // Kinds 1 to 7, in the panel's order.
  static constexpr std::array<std::string_view, kKinds> kNames = {"bat",   "candle", "cat",    "cake",
                                                                  "ghost", "spider", "trident"};
  // Which copies have a shadow sprite of their own ("<copy>_sh").
  static constexpr std::array<std::array<bool, kCopies>, kKinds> kShadows = {{{false, false, false},
                                                                             {true, false, true},
                                                                             {true, false, true},
                                                                             {false, false, false},
                                                                             {false, false, false},
                                                                             {false, true, false},
                                                                             {true, false, false}}};
  // The two copies that start their flight this far to the right.
  static constexpr double kShift = 171;

  // Kind and copy count from 1.
  static bool Valid(int kind, int copy) { return kind >= 1 && kind <= kKinds && copy >= 1 && copy <= kCopies; }
  static bool HasShadow(int kind, int copy);
  static bool Shifts(int kind, int copy);
  static std::string Name(int kind);
  static std::string Item(int kind);
  static std::string Copy(int kind, int copy);
  static std::string Shadow(int kind, int copy);
  static std::string Entry(int kind);
  static std::string Fill(int kind, int n);
  static plat::Value FreshParts();
  static plat::Value FreshState();
  // Seven lists of three flags 0 or 1.
  static bool StateFits(const plat::Value& state);
  // Seven pairs {found, 3}, each count the number of its kind's flags.
  static bool PartsMatch(const plat::Value& parts, const plat::Value& state);

  explicit ho_pumpkins(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;

  void HoComplete();
  void ItemFound(int kind, int copy);
  bool Found(int kind, int copy) const;
  std::vector<std::string> ViewState();

 private:
  plat::Value& Rec() const { return ho_.Rec(); }
  void MakeFresh() const;
  // Counts that do not match their flags are made again from them (one line).
  void CheckState() const;
  void DrawScene();
  void CreateNewObjects();
  void MarkPiece() const;

  HoScene ho_;
  HoSnapshots start_;
};

}  // namespace game
