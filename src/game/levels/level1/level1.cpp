#include "game/levels/level1/level1.h"

#include <optional>
#include <string>

#include "game/interface/int_map_impl.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "platform/platform.h"

namespace game {

namespace {

constexpr std::string_view kLevel = "level1";

// Loads a menu room the chapter borrows and runs its Init.
void LoadMenuRoom(plat::Platform& p, std::string_view path) {
  if (auto* room = dynamic_cast<RoomModule*>(p.LoadModule(path))) room->Init();
}

}  // namespace

level1::level1(plat::Platform& p) : ChapterModule(p) {
  Op("in_progress", [this](const plat::Value&) { return plat::Value(in_progress); });
}

void level1::Start(const plat::Value& param) {
  auto* shell = plat_.modules().Get<common>("common");
  auto* in = plat_.modules().Get<interface>("interface");
  auto* impl = plat_.modules().Get<interface_impl>("interface_impl");
  auto* core = plat_.modules().Get<common_impl>("common_impl");
  if (!shell || !in || !impl || !core) return;
  GameHub& g = shell->game();

  // The buttons' restore during the load stays silent.
  g.play_hint_aud = false;

  // The order fixes the z orders: the dialog and the guide take the
  // running count (19 and 31).
  in->WidgetAdd(InterfaceWidget_Pause, 1800);
  in->WidgetAdd(InterfaceWidget_BtnMenu, 10);
  in->WidgetAdd(InterfaceWidget_BtnGuide, 6);
  in->WidgetAdd(InterfaceWidget_BtnHint, 4);
  in->WidgetAdd(InterfaceWidget_BtnSkip, 5);
  in->WidgetAdd(InterfaceWidget_BtnInfo, 6);
  in->WidgetAdd(InterfaceWidget_BtnReset, 7);
  in->WidgetAdd(InterfaceWidget_FrameSubroom, 0);
  in->WidgetAdd(InterfaceWidget_TaskHeader, 1);
  in->WidgetAdd(InterfaceWidget_Inventory, 2);
  in->WidgetAdd(InterfaceWidget_TaskPanel, 3, "assets/interface/int_taskpanel");
  in->WidgetAdd(InterfaceWidget_Effects, 50);
  in->WidgetAdd(InterfaceWidget_BtnMap, 4);
  in->WidgetAdd(InterfaceWidget_DialogHo, 260);
  in->ButtonLockAdd();
  in->WidgetAdd(InterfaceWidget_ItemPanel, 3, "assets/interface/int_itempanel");
  in->WidgetAdd(InterfaceWidget_Popup, 250);
  in->WidgetAdd(InterfaceWidget_BlackBarText, 1500);
  in->WidgetAdd(InterfaceWidget_Dialog);
  in->WidgetAdd(InterfaceWidget_DialogVideo, 300);
  in->WidgetAdd(InterfaceWidget_Window);
  in->WidgetAdd(InterfaceWidget_Tutorial, 310);
  in->WidgetAdd(InterfaceWidget_Map, 200);
  in->PanelNotificationAdd();
  in->ComplexInvAdd();
  impl->DialogHintAdd();
  impl->GlobalTaskAdd();
  LoadMenuRoom(plat_, "assets/levels/menu/rm_achievements/mod_achievements");
  LoadMenuRoom(plat_, "assets/levels/menu/rm_collectable/mod_collectable");
  impl->AchievAdd();
  impl->PopupAchievementAdd();
  impl->BonusAdd();
  in->WidgetAdd(InterfaceWidget_StrategyGuide);

  in_progress = true;
  Init();

  if (auto* map = plat_.modules().Get<int_map_impl>("int_map_impl")) map->CreateRooms(kLevel);

  plat_.LoadModule("assets/levels/level1/mod_inventory1");
  plat_.modules().Call("inventory1", "Init");
  LoadMenuRoom(plat_, "assets/levels/menu/rm_credits/mod_credits");

  std::optional<std::string> key;
  if (param.is_string()) key = param.get<std::string>();
  shell->LevelLoad(kLevel, "std", kStartRoom, key);
  // A profile that could not be loaded stops the load; writing into it now
  // would put a half-made profile where the stored one is.
  if (HubsOf(plat_)->prg.current.empty()) return;

  progress::Common(plat_, "std")["gamestart"] = true;
  core->PlayBackgroundMusic();
  core->DialogCustomUpdate();
  impl->RemoveFlowersTotal();
  core->RemoveCollectable();

  g.play_hint_aud = true;
  core->is_in_map = 0;

  // A profile past the point where the buttons change keeps their second look.
  if (plat::Flag(plat::Member(plat_.profile_global(), "new_hint"))) {
    plat_.modules().Call("int_button_hint_impl", "SetNewVid");
    plat_.modules().Call("int_button_skip_impl", "SetNewVid");
  }
}

void level1::Init() {
  GameHub& g = plat_.modules().Get<common>("common")->game();
  g.room_names = {"rm_doctorstudy", "rm_nearhome", "rm_apartmentlivingroom", "rm_bedroom", "rm_kitchen",
                  "rm_nearcastle",  "rm_castlegate", "rm_entrancehall",      "ho_debris",  "ho_inwardrobe",
                  "ho_infridge",    "ho_intohollow", "mg_pursuit",           "mg_memories", "mg_key"};

  // Open, tasks done, tasks left (99: none counted), blocked, collectables.
  g.map_rooms.clear();
  auto room = [&g](const char* name, bool open, int tasks, int collectables) {
    g.map_rooms[name] = {.open = open, .tasks_done = 0, .task_count = tasks, .blocked = false,
                         .collectables = collectables};
  };
  room("rm_doctorstudy", true, 99, 2);
  room("rm_nearhome", false, 3, 3);
  room("rm_apartmentlivingroom", false, 99, 2);
  room("rm_bedroom", false, 3, 2);
  room("rm_kitchen", false, 1, 1);
  room("rm_nearcastle", false, 1, 5);
  room("rm_castlegate", false, 1, 0);
  room("rm_entrancehall", false, 99, 2);

  g.zz_end_pos.clear();
  auto zz = [&g](const char* name, double x, double y) { g.zz_end_pos[name] = {x, y}; };
  // doctor's study
  zz("zz_hygeastatuette", 400, 340);
  zz("zz_closetdoor", 700, 360);
  zz("zz_cardregister", 600, 350);
  // street before the home
  zz("zz_housedoor", 400, 320);
  zz("zz_coinciergeroomwindow", 600, 340);
  zz("zz_carinterior", 640, 360);
  zz("zz_clockatentrace", 640, 320);
  // apartment living room
  zz("zz_bureau", 500, 350);
  zz("zz_bedroomdoor", 760, 260);
  zz("zz_woundedcat", 370, 350);
  zz("zz_bookshelf", 480, 320);
  zz("zz_kitchendoor", 340, 320);
  zz("zz_hallway", 600, 360);
  // bedroom
  zz("zz_wardrobedoor", 350, 330);
  zz("zz_wallmap", 610, 320);
  zz("zz_bed", 560, 360);
  // kitchen
  zz("zz_fridgedoor", 340, 330);
  zz("zz_sink", 600, 360);
  // near the castle
  zz("zz_pond", 400, 350);
  zz("zz_treehollow", 320, 320);
  zz("zz_gnome", 600, 360);
  zz("zz_summerhouse", 620, 340);
  // castle gate
  zz("zz_castledoor", 490, 330);
  zz("zz_snake", 600, 360);
  // entrance hall
  zz("zz_halldoors", 620, 340);
  zz("zz_aquarium", 320, 340);
  zz("zz_couch", 620, 360);
  zz("zz_princessstatuette", 500, 320);

  Level1ProgressLists(g);
}

}  // namespace game
