#pragma once
// The item panel `int_itempanel`: the strip of pictures that a picture-list
// hidden-object scene shows at the bottom of the screen. It takes the
// scene's item objects over while it is shown, shows a window of n of them
// (the platform's inventory size) that two arrows scroll by one, lets the
// player hover and drag them (the scene's own drop handler decides what a
// drop does, and the picture flies home unless the drop used it up), removes
// found items, points a hint at one of them, and sends "Event_DialogHo_Show"
// when asked to complete an empty list.
//
// This is the framework's core ("assets/shared/interface/int_itempanel").
// The chapters load the game's panel (int_itempanel_game, the same core with
// the game's differences: hidden after Init, the slot rows, the stage-change
// show, the hint's scene rules and the developer space key), published under
// the same name.
//
// The skin (ItemPanelSkin, published as `int_itempanel_impl`) gives the slot
// geometry and plays every animation; those that take an event id report it
// back to EventAnimEnd.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/shared/interface/widget.h"
#include "platform/scene.h"
#include "platform/value.h"

namespace game {

// What the core asks of its skin. Operations a skin does not offer do
// nothing and report nothing.
class ItemPanelSkin : public WidgetImpl {
 public:
  using WidgetImpl::WidgetImpl;

  double ITEM_POSITION_OFFSET = 0;    // x distance between slots
  double ITEM_POSITION_Y_OFFSET = 0;  // y of a slot in the window (the game's rows)
  double ITEM_MOVE_ANIM_TIME = 0.3;   // seconds of a slide, and of the panel's slide guard
  double ITEM_SCALE = 1;              // carrier at rest
  bool DONT_DELETE_ITEMS = false;     // keep removed item objects under "int_itempanel_items_hub"

  // Skins that draw the arrows' availability themselves say so; otherwise
  // the panel shows and hides the arrows' "_na" pictures.
  virtual bool HasArrowSetVisible() const { return false; }
  virtual void ArrowSetVisible(std::string_view /*arrow*/, bool /*visible*/) {}
  // The stage change of a scene that keeps the panel (the game's show with
  // changetask); it frees the input cover at its end.
  virtual void SetNewItemAnim(std::string_view /*ho_name*/) {}
  // First layout: the slot holder at x at once, alpha and scale = visible.
  virtual void ItemSet(std::string_view /*hub*/, double /*x*/, bool /*visible*/) {}
  // Later layouts: move type 1 leaves the window, 2 enters it, 0 slides.
  virtual void ItemMoveAnim(std::string_view /*hub*/, int /*move_type*/, double /*x*/, double /*y*/,
                            std::string_view /*event_id*/) {}
  virtual void ItemDragAnim(std::string_view /*holder*/, std::string_view /*sub*/, std::string_view /*event_id*/) {}
  virtual void ItemDropAnim(std::string_view /*holder*/, std::string_view /*sub*/, std::string_view /*event_id*/) {}
  virtual void ItemMouseEnterAnim(std::string_view /*holder*/, std::string_view /*event_id*/) {}
  virtual void ItemMouseLeaveAnim(std::string_view /*holder*/, std::string_view /*event_id*/) {}
};

class int_itempanel : public WidgetCore {
 public:
  static constexpr std::string_view kPath = "assets/shared/interface/int_itempanel";
  static constexpr std::string_view kSlotRow = "obj_int_itempanel";
  static constexpr std::string_view kTimer = "tmr_int_itempanel_items_move";
  static constexpr std::string_view kItemsHub = "int_itempanel_items_hub";
  // Where Show hangs the scene's item hub while the panel holds its items.
  static constexpr std::string_view kInterfaceHub = "interface_hub";
  static constexpr std::string_view kBackPicture = "assets/interface/resources/item_back";
  static constexpr std::string_view kEventDialogHoShow = "Event_DialogHo_Show";
  static constexpr std::string_view kEventHoHintNoObjects = "Event_HoHint_NoObjects";
  static constexpr int kItemZ = 13;
  static constexpr int kSpaceKey = 32;

  // One entry of the panel, in panel order.
  struct Entry {
    std::string name;  // the item's picture object "itm_<scene>_<item>"
    plat::Value hint;  // where it hides: a name, or (colour fill) a list of one-name lists
  };

  explicit int_itempanel(plat::Platform& p);

  // --- widget contract ----------------------------------------------------------------
  void Init(int pos_z) override;
  void EventAnimEnd(std::string_view event_id) override;
  // Once per Show: gives the items their own handlers back and slides away;
  // the items return to the scene's item hub when the slide ends.
  void Hide() override;

  // --- the list -----------------------------------------------------------------------
  // Takes the entries ({name, hint, ...}) over and shows the panel.
  // changetask (the game's panel): the next stage's list replaces the one on
  // screen with the skin's stage-change animation instead of the slide-in.
  void Show(const plat::Value& ho_items, bool changetask = false);
  // Takes one item off the panel (stopping a drag of it); nothing for an
  // item that is not on it.
  void DeleteObject(std::string_view item_name);
  // "left" or "right": scrolls by one entry; ignored while the slots slide.
  void ArrowClick(std::string_view arrow);
  // Points the hint at one visible entry.
  void ShowHoHint();
  // Sends "Event_DialogHo_Show" when the list is there and empty.
  void TryCompleteHo();

  // --- the standard flights (for skins) -------------------------------------------------
  void StdItemFlyAnimation(std::string_view anim_obj, std::string_view target_obj, plat::Action trigger_end,
                           bool first_item = false);
  void StdItemDragAnimation(std::string_view anim_obj, std::string_view target_obj, plat::Action trigger_end);
  void StdItemDropAnimation(std::string_view anim_obj, std::string_view target_obj, plat::Action trigger_end,
                            double scale_end);

  // The item objects' events while they are on the panel.
  void StartDrag(std::string_view item_name);
  void StopDrag(std::string_view item_name);
  void ItemMouseEnter(std::string_view item_name);
  void ItemMouseLeave(std::string_view item_name);
  // The slide guard's end.
  void MoveEnd() { is_objects_moving = false; }

  // --- names ----------------------------------------------------------------------------
  // After the first "_": "itm_<scene>_<item>" gives "<scene>_<item>".
  static std::string ShortName(std::string_view item_name);
  static std::string HubName(std::string_view item_name) { return "hub_int_itempanel_" + ShortName(item_name); }
  static std::string SubName(std::string_view item_name) { return "sub_int_itempanel_" + ShortName(item_name); }
  static std::string ItmName(std::string_view item_name) { return "itm_int_itempanel_" + ShortName(item_name); }
  static std::string BackName(std::string_view item_name) {
    return "spr_int_itempanel_" + ShortName(item_name) + "_back";
  }
  static std::string ArrowObject(std::string_view arrow) { return "obj_int_itempanel_btn_" + std::string(arrow); }

  // --- state ----------------------------------------------------------------------------
  // Unset after the framework core's Init (its first Hide acts), true after
  // the game panel's Init; false while shown, true after Hide.
  std::optional<bool> already_hide;
  bool IsShown() const { return already_hide == false; }
  // Counts the shows: a find's landing from an earlier list (the scene left
  // during its flight and entered again) leaves the list on screen alone.
  int Showing() const { return showing_; }
  // The very list the last Show received (never shortened).
  plat::Value ho_items = plat::Value::array();
  // The entries still on the panel (nullptr from Hide to the next Show).
  const std::vector<Entry>* Objects() const { return m_objects ? &*m_objects : nullptr; }
  int LeftIndex() const { return m_left_object_index; }
  int VisibleCount() const { return count_visible_objects; }
  bool IsObjectsMoving() const { return is_objects_moving; }
  const std::string& DraggingObject() const { return m_dragging_object; }
  const std::string& ItemsHub() const { return items_hub; }
  // Slot position of the entry at 0-based index: -1 left of the window,
  // 0 .. n-1 in it, n right of it.
  int SlotPosition(int index) const;
  ItemPanelSkin* Skin() const;

 protected:
  // --- where the game's panel differs ---------------------------------------------------
  // The game's panel starts hidden (already_hide true), and leaves the item
  // objects' input to the scene (the core turns it on at Show).
  bool hidden_after_init_ = false;
  int showing_ = 0;
  bool show_gives_input_ = true;
  // The picture behind each slot, and its y in the slot.
  std::string back_picture_{kBackPicture};
  double back_y_ = 0;
  // y of a slot holder at slot position pos (the core's row: 0).
  virtual double SlotY(int /*pos*/) const { return 0; }
  // The appearance: the core's slide-in (event "show").
  virtual void StartShowAnim(bool changetask);
  // Hint candidates (0-based indexes into the list, in list order): the core's
  // visible window.
  virtual std::vector<int> HintCandidates() const;
  // The hint's targets for one entry: the panel picture, then its hiding place.
  virtual plat::Value HintTargets(const Entry& entry) const;
  // No candidate: the core sends nothing.
  virtual void NoHintCandidate() {}
  // The developer space key: the core sends "Event_DialogHo_Show".
  virtual void HotKeySkip();
  // {pos_x, pos_y, obj_name} of an object at its field position.
  plat::Value Target(std::string_view object) const;
  // The current room's short name ("" when none).
  std::string SceneName() const;

  std::optional<std::vector<Entry>> m_objects;
  int m_left_object_index = 0;
  int count_visible_objects = 7;

 private:
  void RegisterOps();
  int IndexOf(std::string_view item_name) const;
  void ItemCreate(const Entry& entry, int place);
  void MoveObjects();
  void SetArrowAvailable(std::string_view arrow, bool available);
  // Returns the items of a hidden list to their hub and deletes their slots.
  void FinishHide();
  void GiveBackHandlers();
  // Runs an item object's own saved handler as the input would.
  void RunOwnHandler(std::string_view item_name, plat::Event e);
  void DefaultCursor();

  struct OwnHandlers {
    plat::Handler drag_start, drop, enter, leave;
  };
  StringMap<OwnHandlers> m_objects_params;
  // The slot position each entry was last laid out at.
  StringMap<int> item_positions_;
  std::string m_dragging_object;
  bool first_move = false;
  bool is_objects_moving = false;
  std::string items_hub;
  // A hidden list whose items wait for the end of the hide to go home.
  struct PendingHide {
    std::vector<std::string> items;
    std::string hub;
  };
  std::optional<PendingHide> pending_hide_;
};

}  // namespace game
