// The check on a fixture chapter that has one fault of each kind: a binding
// to an operation its module lacks, a text with no string, a video and a
// sound with no media entry, and a room its table names that has no module
// and is not listed as not built (nor has its popup text), and step rows
// naming what is not there (in their own room, in the one a part changes or
// in a compound item's view it changes); a note without its caption, a hint that would
// glow on an item the chapter does not have, a sound named in an item's view
// that is never loaded; an object named as the bar's run-time holders; and a
// room with things a player uses unlabelled. The
// check names each, the binding both in the file and on the live object, and
// only those.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/not_built.h"
#include "game/module_base.h"
#include "game/register.h"
#include "game/register_module.h"
#include "game/shared/hubs.h"
#include "platform/platform.h"
#include "platform/sound.h"
#include "whole_game_check.h"

namespace {

namespace fs = std::filesystem;

constexpr char kHall[] = "assets/levels/wgfixture/rm_wgfixture_hall/mod_wgfixture_hall";

class wgfixture : public game::ChapterModule {
 public:
  explicit wgfixture(plat::Platform& p) : ChapterModule(p) { Bind("Knock", [] {}); }
  void Start(const plat::Value&) override {
    game::GameHub& g = game::HubsOf(plat_)->game;
    g.room_names = {"rm_wgfixture_cellar"};
    g.hint["use_wgfixture_socket"] = {.type = "use", .use_place = "obj_wgfixture_hall_socket",
                                      .inv_obj = "inv_wgfixture_ghost", .room = "rm_wgfixture_hall"};
    plat_.sound().Play(plat::SoundChannel::Effects, "assets/levels/wgfixture/audio/aud_wgfixture_unlisted");
    plat_.LoadModule(kHall);
  }
};

// A room of the fixture: its lamp answers a click, its shade only the pointer's hover.
class wgfixture_hall : public plat::Module {
 public:
  explicit wgfixture_hall(plat::Platform& p) : Module(p) {
    Bind("Knock", [] {});
    Bind("show_note", [](const std::string&) {});
  }
};

TEST(WholeGameFixture, TheCheckNamesEachFaultOfTheFixtureChapter) {
  hoatest::TempDir assets("hoa-wholegame");
  fs::copy(hoatest::RepoAssets(), assets.path(), fs::copy_options::recursive);
  hoatest::CopyTree(hoatest::TestAssets("game/wholegame"), assets.path());
  wholegame::Checker check({assets.path(),
                            [](plat::Modules& m) {
                              game::RegisterAll(m);
                              game::RegisterModule<wgfixture>(m, "assets/levels/wgfixture/mod_wgfixture", "wgfixture");
                              game::RegisterModule<wgfixture_hall>(m, kHall, "rm_wgfixture_hall");
                            },
                            // A loft a later build brings: a part may change it.
                            [](std::string_view room) { return room == "rm_wgfixture_loft" || game::IsNotBuilt(room); },
                            {}});
  const std::vector<std::string> findings = check.Run();
  EXPECT_NE(std::find(check.chapters.begin(), check.chapters.end(), "wgfixture"), check.chapters.end());

  const std::vector<std::string> expected = {
      "gzz_wgfixture_door click binds wgfixture:NoSuchOperation: wgfixture has no NoSuchOperation",
      "no text for str_wgfixture_no_text",
      "no text for pop_wgfixture_cellar",
      "scene object gzz_wgfixture_door binds wgfixture:NoSuchOperation: wgfixture has no NoSuchOperation",
      "no media entry for assets/levels/wgfixture/vid_wgfixture_unlisted",
      "no media entry for assets/levels/wgfixture/audio/aud_wgfixture_unlisted",
      "wgfixture room_names names rm_wgfixture_cellar: no module, not listed as not built",
      // The step table: an object, an item, an operation, a media entry and a
      // clip that are not there, and a row the room cannot read.
      "step get_wgfixture_key names spr_wgfixture_missing: not in the room's scene data",
      "step get_wgfixture_key: inv_wgfixture_nothing is no item of the chapter's inventory",
      "no media entry for assets/levels/wgfixture/audio/aud_wgfixture_step",
      "step use_wgfixture_door: wgfixture has no operation use_wgfixture_door",
      "step clk_wgfixture_door: gzz_wgfixture_door has no clip shake",
      "step 'clk_wgfixture_bad': kind must be get, use, click, touch or on (left out)",
      // parts in other rooms: an object that room lacks, a room with no
      // module that is not listed, a call to nothing
      "step opn_wgfixture_hall names spr_wgfixture_nomid: not in the room's scene data",
      "step opn_wgfixture_hall names spr_wgfixture_hall_gone: not in the scene data of rm_wgfixture_hall",
      "step opn_wgfixture_hall changes rm_wgfixture_attic: no module, not listed as not built",
      "step opn_wgfixture_hall call binds wgfixture:NoSuchPreloc: wgfixture has no NoSuchPreloc",
      // a compound item's view as the place a part changes: an object the
      // view lacks, a view the chapter does not have
      "step opn_wgfixture_hall names spr_wgfixture_box_gone: not in the scene data of inv_complex_wgfixture_box",
      "step opn_wgfixture_hall changes inv_complex_wgfixture_nobox: no view of that name in the chapter's scene data",
      // a character dialog: a row the room cannot read, a caption, a voice, a
      // video and a skip that are not there
      "[dialogs] levels/wgfixture/mod_wgfixture.json: dialog broken: no \"figure\" text; left out",
      "no text for bbt_dlg_wgfixture_nothing",
      "no media entry for assets/levels/wgfixture/audio/aud_wgfixture_voice",
      "dialog talk phrase 1 names vid_wgfixture_lips: not in the room's scene data",
      "dialog talk skip binds rm_wgfixture:skip_dlg_talk: no module rm_wgfixture",
      // its chapter file
      "assets/levels/wgfixture/chapter.json: unknown field \"colour\"",
      "assets/levels/wgfixture/chapter.json call binds wgfixture:NoSuchStart: wgfixture has no NoSuchStart",
      "assets/levels/wgfixture/chapter.json loads assets/levels/wgfixture/mod_nothing: no module there",
      "no text for str_tutor_wgfixture",
      "assets/levels/wgfixture/chapter.json replays win_wgfixture, which the menu has no record for",
      // names built at run time, and a sound in a file no run loads
      "no text for bbt_spr_wgfixture_hall_note",
      "hint use_wgfixture_socket: obj_hint_inv_wgfixture_ghost cannot be made: inv_wgfixture_ghost is in no scene data",
      "no media entry for assets/levels/wgfixture/audio/aud_wgfixture_unloaded",
      // a name the bar makes at run time, which the load refuses
      "levels/wgfixture/rm_wgfixture_hall/mod_wgfixture_hall.json: itm_int_inventory_wgfixture_ghost: a name the game "
      "makes at run time",
  };
  std::string all;
  for (const std::string& f : findings) all += "  " + f + "\n";
  for (const std::string& e : expected) {
    const auto n = std::count_if(findings.begin(), findings.end(),
                                 [&](const std::string& f) { return f.find(e) != std::string::npos; });
    EXPECT_EQ(n, 1) << e << "\nfound:\n" << all;
  }
  // Nothing else is laid at the fixture's door (seam lines of the run aside):
  // the knock is bound to an operation its module has.
  const auto mine = std::count_if(findings.begin(), findings.end(), [](const std::string& f) {
    return f.find("wgfixture") != std::string::npos && f.find(": seam: ") == std::string::npos;
  });
  EXPECT_EQ(mine, static_cast<long>(expected.size())) << all;

  // Without a label: the room, what answers a click or is dragged, the
  // places by name and by the hint; not the sign with its own text, the shade that answers only
  // the hover, the back, nor the use's animation.
  const std::set<std::string> unlabelled = {"obj_wgfixture_hall_lamp",   "obj_wgfixture_hall_note",
                                            "obj_wgfixture_hall_socket", "obj_wgfixture_hall_use_key",
                                            "rm_wgfixture_hall",         "spr_wgfixture_hall_cup"};
  EXPECT_EQ(check.unlabelled["rm_wgfixture_hall"], unlabelled);
}

// A string table that gives one id twice loses the first text without a
// word; only the top level's ids count, not a key inside a text's table.
TEST(WholeGameFixture, AnIdGivenTwiceInAStringTableIsNamed) {
  hoatest::TempDir dir("hoa-wholegame-strings");
  const fs::path file = dir.path() / "strings.json";
  std::ofstream(file) << R"({"lbl_a": "one", "lbl_b": {"lbl_a": 1}, "lbl_a": "two", "lbl_c": "", "lbl_c": ""})";
  EXPECT_EQ(wholegame::TwiceGivenKeys(file), (std::vector<std::string>{"lbl_a", "lbl_c"}));
}

}  // namespace
