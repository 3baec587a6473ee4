#pragma once
// The debris scene, chapter 1's first hidden-object scene: six pairs to
// join, then a chain of six items each unlocked by the use of the one
// before. Also replayed from the extras room under "secret".
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/hidden_scene.h"
#include "game/levels/common/story_steps.h"
#include "game/module_base.h"
#include "platform/value.h"

namespace game {

class ho_debris : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level1/ho_debris/mod_debris";
  static constexpr std::string_view kRoom = "ho_debris";
  static constexpr std::string_view kWin = "win_debris";
  static constexpr std::array<std::string_view, 6> kPairs = {"plate", "brush", "ship", "feather", "boots", "umbrella"};
  static constexpr std::array<std::string_view, 6> kItems = {"glove", "knife", "amulet", "bandage", "zip", "bottle"};
  explicit ho_debris(plat::Platform& p);

  void Init() override;
  // The scene's step table (its rows and sequences).
  StorySteps& Steps() { return steps_; }
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override;

  // ==== the frame and the pair stage (ho_debris.cpp) ====
  // A click on a half: its name and its pair index (1 to 6).
  void ItemFound(std::string_view half, int pair);
  void stage_2();
  void HoComplete();
  void win();
  // {selected half, partner while it is clicked}; "" empty.
  const std::array<std::string, 2>& changed_name() const { return changed_name_; }
  const std::string& selected_item() const { return selected_item_; }
  const std::string& cur_progress() const { return cur_progress_; }

  // What a player sees of the scene, in words: each pair joined or where its
  // halves lie, the selected half; in the chain, the next item and where it
  // is to be found or used.
  std::vector<std::string> ViewState();

  // ==== the item chain (ho_debris_items.cpp) ====
  // The uses answer whether the drop hit its place.
  void InitMarked();
  void ItemFound2(std::string_view item);
  void AmuletFound();
  bool use_glove();
  bool use_knife();
  bool use_amulet();
  bool use_bandage();
  bool use_zip();
  bool use_bottle();
  void touch_knife();
  void touch_cover();
  void touch_firstaidkit();
  void touch_wire();
  void touch_lamp();

 private:
  plat::Value& Rec();
  int Stage();
  void DrawScene();
  void ChooseItem(const std::string& half, int pair);
  void SelectAnim(const std::string& half, bool on, bool attach_back = true);
  void FounPairAnim(int pair);
  void Fly(int pair);
  plat::Value stages_task(int stage);
  void CreateNewObjects();
  void TakeRestoreLists();
  void ShowTutor17();
  bool Secret() const { return cur_progress_ == "secret"; }
  // ---- private state: the item chain ----
  void RegisterItemOps();
  plat::Value ItemList();
  // The drop of "itm_debris_<item>" on its place (false: a miss, the entry
  // flies back): its row's sound and sequence, `at_end` after the row's "then".
  // `at_end` runs after a chapter load may have replaced the scene: it holds no `this`.
  bool Use(std::string_view item, const StorySteps::Part& at_end = nullptr);
  void TouchLocked(std::string_view bbt_key, std::string_view sound, std::string_view anim);
  void TouchOwn(std::string_view object, std::string_view sound, std::string_view anim);

  HoScene ho_;
  StorySteps steps_;
  std::array<std::string, 2> changed_name_;
  std::string selected_item_;
  std::string cur_progress_ = "std";
  // Snapshots of the scene as laid out at Init, for each replay.
  std::vector<HoSnapshots> start_actions_;  // per use step: its objects
  HoSnapshots start_;         // halves and items of the stage
  HoSnapshots start_sh_;      // shadows
  HoSnapshots start_items_;   // panel entries
  HoSnapshots start_items2_;  // their sprites
};

}  // namespace game
