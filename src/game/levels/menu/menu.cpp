#include "game/levels/menu/menu.h"

#include <optional>
#include <string>

#include "game/interface/interface_impl.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "platform/platform.h"

namespace game {

namespace {

// The rooms of the menu chapter, in the order the shell loads and initialises them.
const std::vector<std::string> kRooms = {"rm_intro",        "rm_obb",         "rm_menu",
                                         "rm_extra",        "rm_achievements", "rm_collectable",
                                         "rm_credits",      "rm_moregames",    "rm_sequel"};

}  // namespace

menu::menu(plat::Platform& p) : ChapterModule(p) {}

const std::vector<std::string>& menu::Rooms() { return kRooms; }

// Every progress name a replayed scene reads or sets: the core's flag
// operations need the record to exist in the "secret" table.
const std::vector<std::string>& menu::SecretProgressNames() {
  static const std::vector<std::string> names = {
      // chapter 1 hidden-object scenes
      "win_debris", "use_hoglove", "use_hoknife", "use_hoamulet", "use_hobandage", "use_hozip", "use_hobottle",
      "win_inwardrobe", "win_infridge", "win_intohollow", "use_holvl1rag", "use_holvl1hammer", "use_holvl1seed",
      // chapter 2 hidden-object scenes
      "use_lvl2hoclock", "use_lvl2hoscales", "use_lvl2hosnowflake", "use_lvl2hohammer", "use_lvl2hogear",
      "use_lvl2howeight", "use_lvl2horune", "use_lvl2hopickaxe", "win_incarriage", "win_hospitalroom",
      "win_medical",
      // chapter 3 hidden-object scenes
      "win_fishermans", "win_charmonlock", "win_onbasrelief",
      // bonus chapter hidden-object scenes
      "win_introllscave", "win_honorary", "win_pumpkins", "use_hobone1", "use_hobone2", "use_hobone3",
      "use_hobone4", "use_hodogpart1", "use_hodogpart2", "use_hodogpart3", "use_hodogpart4", "win_dogarea",
      "opn_lvl4memories", "win_lvl4memories",
      // minigames
      "win_pursuit", "opn_memories", "win_memories", "win_key", "win_onmagicstone", "win_invendingmachine",
      "opn_onposter", "win_onposter", "win_onscroll", "win_safe", "win_fightingqueen", "win_darkroom",
      "win_trollrift2", "win_boxdoors", "win_angels"};
  return names;
}

void menu::Start(const plat::Value& param) {
  common* shell = plat_.modules().Get<common>("common");
  auto* in = plat_.modules().Get<interface>("interface");
  if (!shell || !in) return;

  // No inventory bar, skip button, map, guide or menu button here: a replayed
  // minigame has no skip.
  in->WidgetAdd(InterfaceWidget_Window);
  in->WidgetAdd(InterfaceWidget_Pause, 666);
  in->WidgetAdd(InterfaceWidget_DialogVideo);
  in->WidgetAdd(InterfaceWidget_Effects);
  in->WidgetAdd(InterfaceWidget_StrategyGuide);
  in->WidgetAdd(InterfaceWidget_BtnHint, 4);
  in->WidgetAdd(InterfaceWidget_BtnInfo, 6);
  in->WidgetAdd(InterfaceWidget_BtnReset, 7);
  in->WidgetAdd(InterfaceWidget_TaskHeader, 1);
  in->WidgetAdd(InterfaceWidget_TaskPanel, 3, "assets/interface/int_taskpanel");
  in->WidgetAdd(InterfaceWidget_ItemPanel, 3, "assets/interface/int_itempanel");
  in->WidgetAdd(InterfaceWidget_Popup, 250);
  in->WidgetAdd(InterfaceWidget_BlackBarText, 1500);
  in->WidgetAdd(InterfaceWidget_Dialog);
  // The hint button waits, unseen, for a replayed hidden-object scene.
  in->WidgetSetInput(InterfaceWidget_BtnHint, false);
  in->WidgetSetVisible(InterfaceWidget_BtnHint, false);

  auto* impl = plat_.modules().Get<interface_impl>("interface_impl");
  if (impl) {
    impl->SecretroomAdd();
    impl->BonusAdd();
  }

  GameHub& g = shell->game();
  g.progress_names = SecretProgressNames();
  g.relations.emplace();

  if (impl) impl->PopupAchievementAdd();

  std::optional<std::string> from_game;
  if (param.is_string()) from_game = param.get<std::string>();
  shell->MenuLoad(from_game, kRooms);
  shell->ProjectSet();
}

}  // namespace game
