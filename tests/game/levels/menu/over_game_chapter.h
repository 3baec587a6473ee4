#pragma once
// A tiny story chapter "denchapter" for the achievements and collectables
// rooms opened over the game: one room, rm_den, with a close-up zz_desk; the
// inventory bar, the hint, guide, map and menu buttons, the notices, the
// flower counter and the achievements popup, added as the chapters add
// them; and the two rooms loaded and initialised as the chapters do.
#include <memory>
#include <string>

#include "game/interface/interface_impl.h"
#include "game/levels/menu/rm_achievements/rm_achievements.h"
#include "game/levels/menu/rm_collectable/rm_collectable.h"
#include "game/module_base.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/subroom.h"
#include "menu_fixture.h"

namespace menutest {

inline constexpr std::string_view kDenChapter = "denchapter";

class DenChapter : public game::ChapterModule {
 public:
  using ChapterModule::ChapterModule;
  void Start(const plat::Value&) override {
    plat::Modules& mods = plat_.modules();
    auto* shell = mods.Get<game::common>("common");
    game::GameHub& g = shell->game();
    g.room_names = {"rm_den"};
    g.zz_end_pos["zz_desk"] = {512, 384};
    g.relations.emplace();
    auto* m = mods.Get<game::interface>("interface");
    m->WidgetAdd(game::InterfaceWidget_Inventory, 2);
    m->WidgetAdd(game::InterfaceWidget_BtnHint, 4);
    m->WidgetAdd(game::InterfaceWidget_BtnMap, 5);
    m->WidgetAdd(game::InterfaceWidget_BtnGuide, 6);
    m->WidgetAdd(game::InterfaceWidget_BtnMenu, 10);
    auto* impl = mods.Get<game::interface_impl>("interface_impl");
    impl->DialogHintAdd();
    impl->AchievAdd();
    impl->BonusAdd();
    impl->PopupAchievementAdd();
    for (std::string_view path : {game::rm_achievements::kPath, game::rm_collectable::kPath})
      if (auto* rm = dynamic_cast<game::RoomModule*>(plat_.LoadModule(path))) rm->Init();
    shell->LevelLoad(std::string(kDenChapter), "std", "rm_den");
  }
};

class Den : public game::RoomModule {
 public:
  using RoomModule::RoomModule;
  void Init() override { plat_.modules().Get<game::subroom>("subroom")->Define("zz_desk"); }
};

// Registers the chapter with its scene data and starts it in rm_den.
inline void StartDenChapter(Fixture& f) {
  hoatest::Harness& h = f.H();
  h.Register<DenChapter>("assets/levels/denchapter/mod_denchapter", "denchapter");
  h.Register<Den>("assets/levels/denchapter/rm_den/mod_den", "rm_den");
  using plat::Value;
  h.WriteAsset("levels/denchapter/rm_den/mod_den.json",
               Value{{"objects", Value::array({Value{{"name", "rm_den"}, {"kind", "object"}},
                                               Value{{"name", "zz_desk"},
                                                     {"kind", "sprite"},
                                                     {"width", 400},
                                                     {"height", 300},
                                                     {"input", false}}})}});
  h.Start(std::string(kDenChapter));
  h.Advance(2);
  // Tutorials would cover the notices' first appearance.
  h.Profile()["lvl1_tutor_skip"] = true;
}

}  // namespace menutest
