#pragma once
// The charm-on-lock scene in the house garden: twenty-four pictures in
// twelve pairs of things that belong together. The player picks a picture and
// then its partner; the two fly together and tick their task. The twelfth
// pair wins the scene, which opens the garden's portal and leads on to the
// castle hall. Also replayed from the extras room under "secret".
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/hidden_scene.h"
#include "game/module_base.h"
#include "platform/value.h"

namespace game {

class ho_charmonlock : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level3/ho_charmonlock/mod_charmonlock";
  static constexpr std::string_view kRoom = "ho_charmonlock";
  static constexpr std::string_view kShort = "charmonlock";
  static constexpr std::string_view kWin = "win_charmonlock";
  static constexpr std::string_view kExitRoom = "rm_housegarden";
  static constexpr std::string_view kNextRoom = "rm_castlehall";
  static constexpr std::string_view kGate = "gho_housegarden_charmonlock";
  static constexpr std::string_view kExit = "grm_charmonlock_housegarden";
  static constexpr std::string_view kFlyLayer = "obj_charmonlock_items_fly";
  static constexpr std::string_view kTimer = "tmr_charmonlock_timer";
  static constexpr std::string_view kTutor = "tutor_20";

  // A pair: its task name and its two pictures' things ("spr_charmonlock_"
  // + thing). Pair 11's task begins with the Cyrillic es, as its task
  // object and its text id do.
  struct Pair {
    std::string_view task;
    std::array<std::string_view, 2> things;
  };
  static constexpr std::array<Pair, 12> kPairs = {{
      {"eclipse", {"sun", "moon"}},
      {"letter", {"letter", "pen"}},
      {"watch", {"watch", "arrow"}},
      {"luck", {"clower", "horseshoe"}},
      {"music", {"note", "trebleclef"}},
      {"aladdin", {"lamp", "fez"}},
      {"magic", {"hat", "magicwand"}},
      {"redhood", {"cloack", "basket"}},
      {"hunter", {"hathunter", "gun"}},
      {"tritonmermaid", {"trident", "crown"}},
      {"\xD1\x81inderellacarriage", {"mouse", "pumpkin"}},
      {"clown", {"hutclown", "clownrod"}},
  }};
  static constexpr int kCount = static_cast<int>(kPairs.size());

  // Pair ind's (1 to 12) picture k (0 or 1) and its task object.
  static std::string Picture(int ind, int k);
  static std::string TaskObject(int ind);

  explicit ho_charmonlock(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override;

  // A click on a picture: its name and its pair number.
  void ChooseItem(std::string_view item_name, int ind);
  void HoComplete();
  void win();

  int selected_item() const { return selected_item_; }
  // {the picture selected first, ""}; "" when none.
  const std::array<std::string, 2>& changed_name() const { return changed_name_; }

  // The scene in words: the pairs joined and what is selected.
  std::vector<std::string> ViewState();

 private:
  plat::Value& Rec() const { return ho_.Rec(); }
  int Stage() const;
  bool Complete(int ind) const;
  void ResetRecord() const;
  void SetPairHint() const;
  void DrawScene();
  void Highlight(const std::string& picture, std::string_view suffix, double to);
  void ClearSelection();
  void WrongPair(const std::string& first, const std::string& second);
  void FounPairAnim(int ind);
  void Fly(int ind);
  void CreateNewObjects();

  HoScene ho_;
  int selected_item_ = 0;
  std::array<std::string, 2> changed_name_;
  // The task objects and the pictures as the scene data lays them out, for
  // every replay.
  HoSnapshots start_;
};

}  // namespace game
