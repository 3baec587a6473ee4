#pragma once
// The inventory bar `int_inventory`: the strip at the bottom of the screen
// that holds what the player carries. It keeps the items in the order they
// were first taken (one entry per item, with a copy count), shows a window of
// n of them in slots and scrolls it with two arrows, flies picked objects in,
// lets items be dragged onto the scene and flies them back after a miss,
// closes itself (auto-hide) unless the pointer, a flight or a drag holds it
// open, and stands aside while a task header is up.
//
// The skin (InventorySkin, published as `int_inventory_impl`) supplies the
// slot geometry and every animation; each animation that takes an event id
// reports it back to EventAnimEnd.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/shared/interface/widget.h"
#include "game/shared/run_time_names.h"
#include "platform/modules.h"
#include "platform/platform.h"
#include "platform/scene.h"
#include "platform/value.h"

namespace game {

// What the bar asks of its skin. Operations a skin does not offer do nothing
// and report nothing.
class InventorySkin : public WidgetImpl {
 public:
  using WidgetImpl::WidgetImpl;

  double ITEM_POSITION_OFFSET = 0;    // x distance between slots
  double ITEM_POSITION_Y_OFFSET = 0;  // y of every slot
  double ITEM_MOVE_ANIM_TIME = 0.3;   // seconds of a layout
  double ITEM_SCALE = 1;              // item scale in an open bar
  double ITEM_SCALE_HIDE = 0;         // item scale in a closed bar
  bool DONT_DELETE_ITEMS = false;     // keep removed item objects under "int_inventory_items_hub"

  // Skins that draw the arrows' availability themselves say so; otherwise
  // the bar shows and hides the arrows' "_na" pictures.
  virtual bool HasArrowSetVisible() const { return false; }
  virtual void ArrowSetVisible(std::string_view /*arrow*/, bool /*visible*/) {}

  virtual void ForceShow() {}
  virtual void TaskHeaderShowAnim(std::string_view /*event_id*/) {}
  virtual void TaskHeaderHideAnim(std::string_view /*event_id*/) {}
  virtual void ItemMoveAnim(std::string_view /*hub*/, int /*move_type*/, double /*x*/, double /*y*/,
                            std::string_view /*event_id*/) {}
  virtual void ItemFlyAnim(std::string_view /*fly*/, std::string_view /*sub*/, int /*count*/,
                           std::string_view /*event_id*/) {}
  virtual void ItemDragAnim(std::string_view /*itm*/, std::string_view /*sub*/, std::string_view /*event_id*/) {}
  virtual void ItemDropAnim(std::string_view /*itm*/, std::string_view /*sub*/, std::string_view /*event_id*/) {}
  virtual void ItemMouseEnterAnim(std::string_view /*itm*/, std::string_view /*event_id*/) {}
  virtual void ItemMouseLeaveAnim(std::string_view /*itm*/, std::string_view /*event_id*/) {}
};

class int_inventory : public WidgetCore {
 public:
  static constexpr std::string_view kPath = "assets/shared/interface/int_inventory";
  static constexpr std::string_view kTaskHeaderSkin = "int_taskheader_inventory_impl";
  static constexpr std::string_view kSkinName = "int_inventory_impl";
  static constexpr std::string_view kTimer = "tmr_int_inventory_items_move";
  static constexpr std::string_view kSlotRow = "obj_int_inventory";
  static constexpr std::string_view kItemsHub = "int_inventory_items_hub";
  static constexpr std::string_view kBackPicture = "assets/interface/int_inventory/inventory_back";
  static constexpr double kCloseDelay = 0.1;
  static constexpr int kItemZ = 13;

  explicit int_inventory(plat::Platform& p);

  // --- widget contract ------------------------------------------------------------------
  void Init(int pos_z) override;
  void EventAnimEnd(std::string_view event_id) override;
  // The close request without pointer information (also the manager's HideInt).
  void Hide() override { Hide(std::nullopt); }

  // --- items ----------------------------------------------------------------------------
  // One copy more of item_name; item_game_name is the scene object that flies
  // in ("" for none); func runs when this copy has arrived.
  // The end of a level load: the pictures of the items it put back go.
  void EndLoad();
  void AddObject(std::string_view item_name, std::string_view item_game_name = {},
                 std::function<void()> func = nullptr);
  // Takes the whole entry out, whatever its count.
  void DeleteObject(std::string_view item_name);
  // Scrolls the window so that the item is visible; never opens the bar.
  void ShowObject(std::string_view item_name);
  void ArrowClick(std::string_view arrow);
  // [{name, pos}] in list order; pos -1 before the window, n after it.
  plat::Value GetInvObjects() const;

  // --- opening and closing --------------------------------------------------------------
  void Show(bool mouse_over = false);
  // mouse_over absent keeps the pointer information; the bar closes 0.1 s
  // later when nothing holds it open.
  void Hide(std::optional<bool> mouse_over);
  void SetAutohide(bool autohide, bool force = false);
  bool GetAutohide() const { return is_autohide; }
  void ShowForTaskHeader();
  void HideForTaskHeader();
  // Selects the task header's inventory tab when there is a task header.
  void Switch();

  // --- flights and drag -----------------------------------------------------------------
  void StdItemFlyAnimation(std::string_view anim_obj, std::string_view target_obj, plat::Action trigger_end,
                           bool first_item = false);
  void StdItemDragAnimation(std::string_view anim_obj, std::string_view target_obj, plat::Action trigger_end);
  void StdItemDropAnimation(std::string_view anim_obj, std::string_view target_obj, plat::Action trigger_end,
                            double scale_end);
  std::optional<std::string> GetDraggingObject() const;
  void ObjectDoNotDrop() {}

  // The item object's events, bound by the bar while the item is in it.
  void ItemDragStart(std::string_view item_name);
  void ItemDrop(std::string_view item_name);
  void ItemMouseEnter(std::string_view item_name);
  void ItemMouseLeave(std::string_view item_name);

  // --- names and state ------------------------------------------------------------------
  // The item's short name: after its first "_" (the whole name without one).
  static std::string ShortName(std::string_view item_name);
  static std::string HubName(std::string_view item_name) { return "hub_int_inventory_" + ShortName(item_name); }
  static std::string SubName(std::string_view item_name) { return std::string(kBarSubPrefix) + ShortName(item_name); }
  static std::string ItmName(std::string_view item_name) { return std::string(kBarItemPrefix) + ShortName(item_name); }
  static std::string BackName(std::string_view item_name) {
    return "spr_int_inventory_" + ShortName(item_name) + "_back";
  }

  struct Entry {
    std::string name;
    int count = 1;
    std::uint64_t serial = 0;  // tells this entry from a later one of the same item
  };
  const std::vector<Entry>& Objects() const { return m_objects; }
  int Count(std::string_view item_name) const;
  int LeftIndex() const { return m_left_object_index; }
  int VisibleCount() const { return count_visible_objects; }
  bool IsOpened() const { return is_inventory_opened; }
  bool IsMouseOver() const { return is_mouse_over_inventory; }
  bool IsOpenedForTaskHeader() const { return is_opened_for_taskheader; }
  bool IsObjectsMoving() const { return is_objects_moving; }
  int FlightCount() const { return count_fly_animation_playing; }
  InventorySkin* Skin() const;

 private:
  void RegisterOps();
  int IndexOf(std::string_view item_name) const;
  int SlotPosition(int index) const;
  void MoveObjects();
  void SetArrowAvailable(std::string_view arrow, bool available);
  void CloseCheck();
  void TakeIntoBar(std::string_view item_name);
  void GiveBackHandlers(std::string_view item_name);
  // Runs an item object's own handler as the input would.
  void RunOwnHandler(std::string_view item_name, plat::Event e);
  void FlyIn(const Entry& entry, std::string_view game_name, std::function<void()> func);
  void Landing(std::string_view event_id);
  void EndDragOfRemoved();
  void DefaultCursor();
  void FlightDone();
  // An end action that finds the bar again when it runs (the module may be
  // gone by then).
  template <class F>
  plat::Action Later(F f) const {
    return [p = &plat_, name = Name(), f] {
      if (auto* c = p->modules().Get<int_inventory>(name)) f(*c);
    };
  }

  // The handlers an item object carried before it came into the bar.
  struct OwnHandlers {
    plat::Handler drag_start, drop, enter, leave;
  };
  // A copy on its way in; its arrival action is its own, so two adds of one
  // item in flight each run their own action once.
  struct FlyRecord {
    std::string name;
    std::string game_name;
    int count = 0;
    std::uint64_t serial = 0;
    std::function<void()> func;
  };

  std::vector<Entry> m_objects;
  int m_left_object_index = 0;
  int count_visible_objects = 7;
  StringMap<int> item_positions;
  bool is_objects_moving = false;
  bool is_inventory_opened = false;
  bool is_mouse_over_inventory = false;
  bool is_opened_for_taskheader = false;
  bool is_autohide = true;
  int count_fly_animation_playing = 0;
  std::string m_dragging_object;
  StringMap<OwnHandlers> m_objects_params;
  StringMap<FlyRecord> fly_records_;
  std::uint64_t next_serial_ = 1;
  std::vector<std::string> put_back_;  // pictures a level load took off the screen
};

}  // namespace game
