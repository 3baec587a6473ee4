#pragma once
// The medical scene behind the store room's lamp: six boxes, four small
// items in each, twelve kinds with their two twins in different boxes. At
// most two boxes stand open; the player picks an item and then its twin in
// the other open box, and the pair flies off to the task panel. With every
// pair made a seventh box opens on the room 13 key, whose find wins the
// scene. Also replayed from the extras room under "secret".
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/hidden_scene.h"
#include "game/module_base.h"
#include "platform/scene.h"
#include "platform/value.h"

namespace game {

class ho_medical : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level2/ho_medical/mod_medical";
  static constexpr std::string_view kRoom = "ho_medical";
  static constexpr std::string_view kWin = "win_medical";
  static constexpr std::string_view kExitRoom = "rm_clothesroom";
  static constexpr std::string_view kGate = "gho_clothesroom_medical";
  static constexpr std::string_view kExit = "grm_medical_clothesroom";
  static constexpr std::string_view kKey = "spr_medical_key";
  static constexpr std::string_view kKeyShadow = "spr_medical_key_sh";
  static constexpr std::string_view kFlyLayer = "obj_medical_items_fly";
  static constexpr int kBoxes = 6;
  static constexpr int kKeyBox = 7;

  // A kind: its name, the box of each twin, each twin's place and where the
  // pair meets on its way out.
  struct Kind {
    std::string_view name;
    std::array<int, 2> box;
    std::array<plat::Point, 2> at;
    plat::Point meet;
  };
  static constexpr std::array<Kind, 12> kKinds = {{
      {"rope", {1, 3}, {{{152, 142}, {885, 332}}}, {529, 262}},
      {"brush", {1, 4}, {{{144, 58}, {246, 331}}}, {194, 199}},
      {"sponge", {1, 6}, {{{218, 81}, {806, 541}}}, {518, 334}},
      {"pen", {1, 3}, {{{275, 165}, {784, 271}}}, {535, 230}},
      {"mask", {2, 3}, {{{494, 205}, {897, 222}}}, {716, 211}},
      {"roller", {2, 5}, {{{367, 207}, {579, 488}}}, {473, 347}},
      {"clothespin", {2, 5}, {{{545, 126}, {483, 501}}}, {509, 302}},
      {"soap", {2, 4}, {{{430, 114}, {130, 354}}}, {309, 238}},
      {"battery", {3, 6}, {{{733, 316}, {828, 436}}}, {800, 395}},
      {"bulb", {4, 6}, {{{230, 391}, {914, 464}}}, {546, 417}},
      {"paperboat", {4, 5}, {{{146, 292}, {494, 370}}}, {339, 335}},
      {"scotchtape", {5, 6}, {{{371, 424}, {721, 523}}}, {568, 486}},
  }};
  // What each box holds: a kind and a twin number.
  static constexpr std::array<std::array<std::string_view, 4>, kBoxes> kContent = {{
      {"brush_1", "sponge_1", "rope_1", "pen_1"},
      {"soap_1", "clothespin_1", "roller_1", "mask_1"},
      {"mask_2", "pen_2", "rope_2", "battery_1"},
      {"paperboat_1", "brush_2", "soap_2", "bulb_1"},
      {"paperboat_2", "roller_2", "clothespin_2", "scotchtape_1"},
      {"scotchtape_2", "bulb_2", "sponge_2", "battery_2"},
  }};

  static std::string Item(std::string_view kind, int twin);  // "spr_medical_<kind>_<twin>"
  static std::string Shadow(std::string_view kind, int twin);
  static std::string FlyObject(std::string_view kind);        // "obj_medical_<kind>_fly"
  static std::string BoxClosed(int box);
  static std::string BoxOpen(int box);
  // The number of a kind (from 1), 0 for a name not in the list.
  static int FindPairInd(std::string_view kind);

  explicit ho_medical(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override;

  // A click on a box's closed or open sprite (1 to 6).
  void OpenBox(int num);
  // A click on an item (its kind and twin number) or on the key ("key", 0).
  void ItemFound(std::string_view item_name, int task_num);
  void stage_2();
  void HoComplete();

  const std::array<int, 2>& boxes_open() const { return boxes_open_; }
  const std::string& selected_item() const { return selected_item_; }
  // {selected item, its twin while a match starts}; "" when none.
  const std::array<std::string, 2>& changed_name() const { return changed_name_; }

  // What a player sees of the scene, in words: the boxes, the items in
  // reach and where, the selection, the key.
  std::vector<std::string> ViewState();

 private:
  plat::Value& Rec() const { return ho_.Rec(); }
  int Stage() const;
  bool Complete(int kind) const;
  bool CheckBoxForEmpty(int num) const;
  void SetPairHint();
  void DrawScene();
  plat::Value stages_task(int stage) const;
  // The box's sprites and items for open or closed, without animation.
  void BoxInput(int box, bool open);
  void CancelSelectionIn(int box);
  void CloseBox(int box);
  void ChooseItem(std::string_view kind, int twin);
  void SelectAnim(const std::string& item, bool on);
  void FounPairAnim(int kind);
  void Fly(int kind, std::array<int, 2> boxes);
  void KeyFound();
  void ReplaySetUp();
  void CreateNewObjects();

  HoScene ho_;
  // The last entry was a replay.
  bool replay_ = false;
  std::array<int, 2> boxes_open_{0, 0};
  std::string selected_item_;
  std::array<std::string, 2> changed_name_;
  // The scene as laid out at Init, for each replay.
  HoSnapshots start_;     // the items (with their shadows), the flight objects, the key
  HoSnapshots start_sh_;  // the shadows, made again only when missing
};

}  // namespace game
