#include "app/frontend.h"
#include "game/register.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "harness/front_end_run.h"
#include "harness/harness.h"
#include "platform/desktop.h"
#include "platform/platform.h"
#include "platform/video.h"
#include "test_game.h"

namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

const std::string kAssets = std::string(HOA_SOURCE_DIR) + "/tests/app/assets";

using Outcome = hoatest::FrontEndOutcome;

class FrontEnd : public ::testing::Test {
 protected:
  // Runs the front end on the test game with `args` after the assets and
  // profile folders, reading commands from `input`.
  Outcome Run(std::vector<std::string> args, const std::string& input,
              const app::RegisterModules& modules = demo::RegisterAll, const std::string& assets = kAssets) {
    std::vector<std::string> all = {"hoa", "--assets", assets, "--profiles", profiles_.path().string(),
                                    "--documents", documents_.path().string()};
    all.insert(all.end(), args.begin(), args.end());
    return hoatest::RunFrontEnd(std::move(all), input, modules);
  }

  Outcome RunScript(const std::string& script, std::vector<std::string> args = {}) {
    const auto file = scripts_.path() / ("s" + std::to_string(++scripts_made_) + ".hoa");
    std::ofstream(file) << script;
    args.push_back("--script");
    args.push_back(file.string());
    return Run(std::move(args), "");
  }

  // The platform of a later start on the same profiles folder.
  std::unique_ptr<plat::Platform> Restart() const {
    plat::PlatformOptions po;
    po.assets = kAssets;
    po.profiles = profiles_.path();
    po.documents = later_documents_.path();
    return std::make_unique<plat::Platform>(po);
  }

  static std::string LastLine(const std::string& out) {
    std::string s = out;
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s.substr(s.rfind('\n') + 1);
  }

  hoatest::TempDir profiles_{"hoa-fe-profiles"};
  hoatest::TempDir documents_{"hoa-fe-documents"};
  hoatest::TempDir later_documents_{"hoa-fe-later-documents"};
  hoatest::TempDir scripts_{"hoa-fe-scripts"};
  int scripts_made_ = 0;
};

TEST_F(FrontEnd, PrintsTheViewAtStartAndThenOnlyWhatChanged) {
  const Outcome o = Run({}, "click obj_box\nclick obj_lamp\nwait 0.5\nclick obj_key\nwait 2\nquit\n");
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.out,
            "room: rm_hall\n"
            "closeup: none\n"
            "state: the lamp is out\n"
            "windows: none\n"
            "video: none\n"
            "inventory: none\n"
            // click obj_box
            "closeup: zz_box\n"
            // click obj_lamp: the room's own words for its state, and the caption
            "state: the lamp is lit\n"
            "text txt_caption: \"The lamp is lit.\"\n"
            // wait 0.5: nothing changed
            // click obj_key
            "inventory: inv_key\n"
            // wait 2: the caption's timer ran out
            "text txt_caption: hidden\n");
}

// The room on screen describes its state when it offers ViewState; a
// script checks it by the words shown, and a room without it shows none.
TEST_F(FrontEnd, TheRoomsStateShowsInItsOwnWords) {
  struct Case {
    const char* script;
    const char* last_line;
  };
  const Case cases[] = {
      {"expect state the lamp is out\nclick obj_lamp\nexpect state the lamp is lit\n",
       "> expect state the lamp is lit"},
      {"expect state the lamp is lit\n",
       "script:1: expected a state line \"the lamp is lit\", the state is \"the lamp is out\""},
      {"click obj_box\nclick obj_key\nclick btn_zz_box_close\ndrag inv_key obj_door\nclick btn_wnd_door_ok\n"
       "expect state the lamp is out\n",
       "script:6: expected a state line \"the lamp is out\", the state is none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const Outcome o = RunScript(c.script);
    EXPECT_EQ(LastLine(o.out), c.last_line);
  }
  EXPECT_THAT(RunScript("click obj_box\nclick obj_key\nclick btn_zz_box_close\ndrag inv_key obj_door\n"
                        "click btn_wnd_door_ok\n").out,
              HasSubstr("\nstate: none\n"));
}

TEST_F(FrontEnd, AFadedOutOrSlidOutTextIsNotSeen) {
  for (const char* away : {"obj_fader", "obj_slider"}) {
    SCOPED_TRACE(away);
    const Outcome o = Run({}, std::string("click obj_lamp\nclick ") + away + "\nquit\n");
    EXPECT_THAT(o.out, EndsWith("text txt_caption: \"The lamp is lit.\"\ntext txt_caption: hidden\n"));
  }
}

TEST_F(FrontEnd, TellsWhatTheServicesDo) {
  const Outcome o = Run({}, "click obj_tv\nwait 1\nwait 1\nwait 1\nquit\n");
  EXPECT_EQ(o.code, 0);
  // The sound starting, the video with its subtitle, and both ending.
  EXPECT_THAT(o.out, HasSubstr("* [sound] play assets/levels/demo/rm_hall/aud_click"));
  EXPECT_THAT(o.out, HasSubstr("video: vid_hall_tv\n"));
  EXPECT_THAT(o.out, HasSubstr("video: vid_hall_tv subtitle \"s_news_1\"\n"));
  EXPECT_THAT(o.out, EndsWith("video: none\n"));
}

TEST_F(FrontEnd, InteractiveErrorsTakeOneLineAndTheGameGoesOn) {
  struct Case {
    const char* command;
    const char* error;
  };
  const Case cases[] = {
      {"dance", "error: unknown command 'dance' (try help)"},
      {"click obj_nothing", "error: unknown object 'obj_nothing'"},
      {"click obj_plaque", "error: obj_plaque takes no input"},
      {"click obj_key", "error: obj_key takes no input"},  // inside the closed close-up
      {"click", "error: usage: click NAME | click X Y"},
      {"drag obj_box obj_door", "error: 'obj_box' is not draggable"},
      {"drag inv_key obj_nothing", "error: unknown object 'obj_nothing'"},
      {"drag inv_key obj_door", "error: inv_key takes no input"},  // not picked up yet
      {"wait soon", "error: usage: wait SECONDS"},
      {"wait -1", "error: wait: seconds must be between 0 and 3600"},
      {"state obj_nothing", "error: unknown object 'obj_nothing'"},
      {"expect room rm_hall", "error: expect works in scripts only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const Outcome o = Run({}, std::string(c.command) + "\nclick obj_box\nquit\n");
    EXPECT_EQ(o.code, 0);
    EXPECT_THAT(o.out, HasSubstr(std::string(c.error) + "\ncloseup: zz_box\n"));
  }
}

TEST_F(FrontEnd, AnErrorEchoesTheCommandEscapedAndCut) {
  struct Case {
    std::string command;
    std::string error;
  };
  const Case cases[] = {
      {"click obj_\x1b[2Jx", "error: unknown object 'obj_\\x1b[2Jx'"},
      {"dance\x07\x7f", "error: unknown command 'dance\\x07\\x7f' (try help)"},
      {"dance\xc2\x9b" "1m", "error: unknown command 'dance\\u009b1m' (try help)"},
      {"dance\xff\xfe", "error: unknown command 'dance\\xff\\xfe' (try help)"},
      {"click obj_caf\xc3\xa9", "error: unknown object 'obj_caf\xc3\xa9'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const Outcome o = Run({}, c.command + "\nquit\n");
    EXPECT_THAT(o.out, HasSubstr(c.error + "\n"));
  }
  // A pasted megabyte gives one short line, and the game goes on.
  const std::string huge = "click " + std::string(1 << 20, 'a');
  const Outcome o = Run({}, huge + "\nclick obj_box\nquit\n");
  const auto at = o.out.find("error: unknown object 'aaa");
  ASSERT_NE(at, std::string::npos);
  const std::string line = o.out.substr(at, o.out.find('\n', at) - at);
  EXPECT_LT(line.size(), 2100u);
  EXPECT_THAT(line, HasSubstr("... ("));
  EXPECT_THAT(line, HasSubstr(" more bytes)"));
  EXPECT_THAT(o.out, HasSubstr("closeup: zz_box\n"));
}

TEST_F(FrontEnd, ScriptStopsAtTheFirstFailingLineWithItsNumber) {
  struct Case {
    const char* script;
    const char* last_line;
  };
  const Case cases[] = {
      {"# comment\n\nexpect room rm_garden\nclick obj_box\n",
       "script:3: expected room rm_garden, the room is rm_hall"},
      {"click obj_box\nexpect hidden zz_box\n", "script:2: expected zz_box hidden, it is visible"},
      {"expect visible zz_box\n", "script:1: expected zz_box visible, it is hidden"},
      {"expect flag get_key done\n", "script:1: expected flag get_key done, it is absent"},
      {"click obj_box\nclick obj_key\nexpect flag get_key not-done\n",
       "script:3: expected flag get_key not-done, it is done=1 start=0"},
      {"click obj_lamp\nexpect text txt_caption The lamp is out.\n",
       "script:2: expected text of txt_caption \"The lamp is out.\", it is \"The lamp is lit.\""},
      {"expect trace no such line\n", "script:1: expected a trace line containing \"no such line\""},
      {"expect colour red\n", "script:1: unknown expect 'colour' (flag, room, visible, hidden, text, state, trace, saved)"},
      {"expect flag get_key finished\n", "script:1: usage: expect flag NAME done|start|not-done"},
      {"look\nclick obj_ghost\nlook\n", "script:2: unknown object 'obj_ghost'"},
      {"click obj_plaque\n", "script:1: obj_plaque takes no input"},
      {"expect hidden obj_ghost\n", "script:1: unknown object 'obj_ghost'"},
      {"wait 1\njump\n", "script:2: unknown command 'jump' (try help)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const Outcome o = RunScript(c.script);
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(LastLine(o.out), c.last_line);
  }
}

TEST_F(FrontEnd, ScriptThatHoldsExitsZeroAndEchoesItsCommands) {
  const Outcome o = RunScript("expect room rm_hall\r\n  click obj_box  \nexpect visible zz_box\n");
  EXPECT_EQ(o.code, 0);
  EXPECT_THAT(o.out, HasSubstr("> expect room rm_hall\n> click obj_box\ncloseup: zz_box\n> expect visible zz_box\n"));
}

TEST_F(FrontEnd, QuitEndsAScriptAtOnce) {
  const Outcome o = RunScript("quit\nexpect room rm_nowhere\n");
  EXPECT_EQ(o.code, 0);
  EXPECT_THAT(o.out, Not(HasSubstr("rm_nowhere")));
}

// Click, drag and wait change the game; the level switch a click asks for
// runs after it, and the progress it saved comes back in the next chapter.
TEST_F(FrontEnd, PlayingChangesStateAndTheLevelSwitchKeepsTheProgress) {
  const Outcome o = RunScript(
      "click obj_box\nclick obj_key\nclick btn_zz_box_close\n"
      "drag inv_key obj_door\nexpect visible wnd_door\n"
      "click btn_wnd_door_ok\nexpect room rm_garden\nflags\n"
      "click obj_bench\nexpect text txt_caption A quiet bench.\n"
      "wait 2\nexpect hidden txt_caption\n",
      {"--profile", "Anna"});
  EXPECT_EQ(o.code, 0) << o.out;
  EXPECT_THAT(o.out, HasSubstr("> flags\nflag get_key: done=1 start=0\nflag open_door: done=1 start=0\n"));

  // The level switch saved the profile before the garden loaded it.
  const std::unique_ptr<plat::Platform> later = Restart();
  plat::Platform& p = *later;
  ASSERT_EQ(p.profiles().List(), std::vector<std::string>{"Anna"});
  ASSERT_TRUE(p.profiles().Choose("Anna"));
  ASSERT_TRUE(p.profiles().Load());
  EXPECT_EQ(p.profile_global()["progress"]["std"]["open_door"]["done"], 1);
}

// A thing the game hands to the pointer is carried on by `drag` without a
// press; every other pointer command waits for it to be dropped.
TEST_F(FrontEnd, DragCarriesOnWhatTheGameHandsToThePointer) {
  const Outcome o = RunScript(
      "click obj_box\nclick obj_key\nclick btn_zz_box_close\n"
      "drag inv_key obj_box\nexpect text txt_caption The box gives the key back.\n"
      "drag inv_key obj_door\nexpect visible wnd_door\n",
      {"--profile", "Anna"});
  EXPECT_EQ(o.code, 0) << o.out;
  const Outcome refused =
      Run({}, "click obj_box\nclick obj_key\nclick btn_zz_box_close\ndrag inv_key obj_box\nclick obj_lamp\n");
  EXPECT_THAT(refused.out, HasSubstr("the pointer holds inv_key (drag it on"));
}

// "expect saved" reads the player's profile file, not the progress in
// memory: the key taken is only there once the level switch has saved it.
TEST_F(FrontEnd, ExpectSavedReadsTheStoredProfile) {
  const std::string play = "click obj_box\nclick obj_key\nclick btn_zz_box_close\n";
  const std::string door = play + "drag inv_key obj_door\nclick btn_wnd_door_ok\n";
  struct Case {
    std::string script;
    std::string last_line;
  };
  const Case cases[] = {
      {door + "expect saved progress.std.open_door.done 1\n", "> expect saved progress.std.open_door.done 1"},
      {door + "expect saved progress.std.open_door.done 0\n",
       "script:6: expected saved progress.std.open_door.done \"0\", it is \"1\""},
      {door + "expect saved progress.std.no_such_step.done 1\n",
       "script:6: expected saved progress.std.no_such_step.done, it is absent"},
      {play + "save\nclick obj_lamp\nexpect saved progress.std.get_key.done 1\n",
       "> expect saved progress.std.get_key.done 1"},
      {play + "expect saved progress.std.get_key.done 1\n",
       "script:4: expected saved progress.std.get_key.done, no profile of the player is stored"},
      {"expect saved progress.std\n", "script:1: usage: expect saved PATH VALUE (PATH: names joined by dots)"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // Each case on a player of its own, so that no earlier save shows.
    const Outcome o = RunScript(c.script, {"--profile", "Player" + std::to_string(++n)});
    EXPECT_EQ(LastLine(o.out), c.last_line) << o.out;
  }
}

TEST_F(FrontEnd, ChosenProfileIsReusedWhenListed) {
  ASSERT_EQ(RunScript("save\n", {"--profile", "Anna"}).code, 0);
  const Outcome o = RunScript("save\n", {"--profile", "Anna"});
  EXPECT_EQ(o.code, 0);
  EXPECT_THAT(o.out, EndsWith("> save\nsaved\n"));

  const std::unique_ptr<plat::Platform> later = Restart();
  plat::Platform& p = *later;
  EXPECT_EQ(p.profiles().List(), std::vector<std::string>{"Anna"});
}

// A damaged list is repaired by the add that --profile asks for; the
// profile found in its file is then chosen, not refused as a new name.
TEST_F(FrontEnd, AProfileOfADamagedListIsChosenOnceTheListIsRepaired) {
  ASSERT_EQ(RunScript("save\n", {"--profile", "Anna"}).code, 0);
  std::ofstream(profiles_.path() / "profiles.json") << R"({"format":1,"profiles":[{"name":"An)";
  const Outcome o = RunScript("save\n", {"--profile", "Anna"});
  EXPECT_EQ(o.code, 0) << o.out;
  EXPECT_THAT(o.out, EndsWith("> save\nsaved\n"));
  const std::unique_ptr<plat::Platform> later = Restart();
  plat::Platform& p = *later;
  EXPECT_EQ(p.profiles().List(), std::vector<std::string>{"Anna"});
}

TEST_F(FrontEnd, SaveWithoutAProfileFails) {
  const Outcome o = RunScript("save\n");
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(LastLine(o.out), "script:1: save failed");
}

TEST_F(FrontEnd, StartRunsAChapterAsALevelSwitchWould) {
  const Outcome o = RunScript("expect room rm_garden\nexpect trace [common] start garden side\n",
                              {"--start", "garden", "side"});
  EXPECT_EQ(o.code, 0) << o.out;
  EXPECT_THAT(o.out, StartsWith("room: rm_garden\n"));
}

TEST_F(FrontEnd, WithoutAShellItSaysSoAndStillTakesCommands) {
  const Outcome o = Run({}, "look\nflags\nclick obj_box\nquit\n", [](plat::Modules&) {});
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.out,
            "no shell module registered at assets/shared/mod_common: nothing to start\n"
            "room: none\ncloseup: none\nwindows: none\nvideo: none\ninventory: none\n"
            "room: none\ncloseup: none\nwindows: none\nvideo: none\ninventory: none\ncontrols: none\nin the room: none\n"
            "flags: none\n"
            "error: unknown object 'obj_box'\n");
}

// A shell that only builds a few things to look at: a room with a sign, a
// window with a part named like a window, a video on screen and one inside a
// hidden widget, and a button that quits the game.
class LookShell : public plat::Module {
 public:
  explicit LookShell(plat::Platform& p) : Module(p) {
    Bind("Start", [this] { Build(); });
    Bind("Quit", [this] { plat_.desktop().Quit(); });
  }

 private:
  void Build() {
    plat::Scene& s = plat_.scene();
    const std::string level(plat::LayerName(plat::Layer::LevelInternal));
    const std::string iface(plat::LayerName(plat::Layer::Interface));
    s.Create("rm_look", plat::Kind::Object, level);
    s.SetText(s.Create("txt_look_sign", plat::Kind::Text, "rm_look")->name, "A sign.");
    s.Create("rm_away", plat::Kind::Object);  // waiting off screen
    s.SetText(s.Create("txt_away_sign", plat::Kind::Text, "rm_away")->name, "Not here.");
    s.Create("wnd_box", plat::Kind::Object, iface);
    s.Create("wnd_box_key", plat::Kind::Object, "wnd_box");
    s.Create("vid_look_tv", plat::Kind::Video, "rm_look");
    s.Create("int_hidden", plat::Kind::Object, iface);
    s.SetVisible("int_hidden", false);
    s.Create("vid_hidden_dial", plat::Kind::Video, "int_hidden");
    plat_.video().Loop("vid_look_tv");
    plat_.video().Loop("vid_hidden_dial");
    plat::Object* quit = s.Create("obj_quit", plat::Kind::Object, "rm_look");
    quit->input_rect = plat::Rect{0, 0, 10, 10};
    s.SetInput("obj_quit", true);
    plat_.input().SetHandler("obj_quit", plat::Event::Click, plat::Handler{"common", "Quit"});
  }
};

TEST_F(FrontEnd, ShowsWhatIsOnScreenAndEndsWhenTheGameQuits) {
  const auto modules = [](plat::Modules& m) { demo::Add<LookShell>(m, "assets/shared/mod_common", "common"); };
  const Outcome o = Run({}, "look\nclick obj_quit\nlook\n", modules);
  EXPECT_EQ(o.code, 0);
  EXPECT_THAT(o.out, StartsWith("room: rm_look\ncloseup: none\nwindows: wnd_box\ntext txt_look_sign: \"A sign.\"\n"
                                "video: vid_look_tv\n"));
  EXPECT_THAT(o.out, Not(HasSubstr("Not here.")));
  // The look after the quit never runs.
  EXPECT_THAT(o.out, EndsWith("controls: none\nin the room:\n  obj_quit\n* [desktop] quit\nthe game has quit\n"));
}

// An item's view over the bar with a puzzle in it: the module that owns the
// item tells its state; another item's view and a closed view tell nothing.
class ItemViewShell : public plat::Module {
 public:
  explicit ItemViewShell(plat::Platform& p) : Module(p) {
    Bind("Start", [this] { Build(); });
    Bind("Close", [this] { plat_.scene().SetVisible("inv_complex_knots", false); });
  }

 private:
  void Build() {
    plat_.modules().Load("assets/levels/demo/mod_items");
    plat::Scene& s = plat_.scene();
    const std::string iface(plat::LayerName(plat::Layer::Interface));
    s.Create("rm_look", plat::Kind::Object, std::string(plat::LayerName(plat::Layer::LevelInternal)));
    s.Create("inv_complex_plain", plat::Kind::Object, iface);
    s.Create("inv_complex_knots", plat::Kind::Object, iface);
    plat::Object* close = s.Create("btn_close", plat::Kind::Object, "inv_complex_knots");
    close->input_rect = plat::Rect{0, 0, 10, 10};
    s.SetInput("btn_close", true);
    plat_.input().SetHandler("btn_close", plat::Event::Click, plat::Handler{"common", "Close"});
  }
};

class KnotItems : public plat::Module {
 public:
  explicit KnotItems(plat::Platform& p) : Module(p) {
    Bind("ViewItemState", [](std::string_view item) {
      return item == "inv_complex_knots" ? std::vector<std::string>{"knots: 3 to choose"} : std::vector<std::string>{};
    });
  }
};

TEST_F(FrontEnd, AnItemsViewTellsThePuzzleInIt) {
  const auto modules = [](plat::Modules& m) {
    demo::Add<ItemViewShell>(m, "assets/shared/mod_common", "common");
    demo::Add<KnotItems>(m, "assets/levels/demo/mod_items", "items");
  };
  const Outcome o = Run({}, "look\nclick btn_close\nquit\n", modules);
  EXPECT_THAT(o.out, StartsWith("room: rm_look\ncloseup: none\nstate: knots: 3 to choose\n"));
  EXPECT_THAT(o.out, EndsWith("in the room: none\ninventory: inv_complex_plain\nstate: none\n"));
}

TEST_F(FrontEnd, EndOfInputEndsTheRun) { EXPECT_EQ(Run({}, "look").code, 0); }

// The program ends the process at a normal end without tearing the game
// down: what it printed and what it saved are all there.
TEST_F(FrontEnd, EndingTheProcessAtOnceKeepsTheOutputAndTheSaves) {
  // A forked child writes into this test's own folders.
  GTEST_FLAG_SET(death_test_style, "fast");
  const app::RegisterModules look = [](plat::Modules& m) {
    demo::Add<LookShell>(m, "assets/shared/mod_common", "common");
  };
  struct Case {
    const char* what;
    std::string input;
    app::RegisterModules modules;
    std::string last;
  };
  const Case cases[] = {
      {"quit", "click obj_box\nclick obj_key\nsave\nquit\nlook\n", demo::RegisterAll, "saved"},
      {"the game's quit", "click obj_quit\nlook\n", look, "the game has quit"},
      {"end of input", "click obj_box\nclick obj_key\nsave", demo::RegisterAll, "saved"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = scripts_.path() / "out.txt";
    std::vector<std::string> all = {"hoa", "--assets", kAssets, "--profiles", profiles_.path().string(),
                                    "--documents", documents_.path().string(), "--profile", "Anna"};
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    EXPECT_EXIT(
        {
          std::istringstream in(c.input);
          std::ofstream out(file);
          // The sanitizer build returns instead, so that its leak check runs.
          std::exit(app::RunFrontEnd(static_cast<int>(all.size()), argv.data(), c.modules, in, out,
                                     app::Ending::kExitProcess));
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(LastLine(hoatest::ReadFile(file)), c.last);
  }
  plat::PlatformOptions po;
  po.assets = kAssets;
  po.profiles = profiles_.path();
  po.documents = documents_.path();
  plat::Platform p(po);
  ASSERT_TRUE(p.profiles().Choose("Anna"));
  ASSERT_TRUE(p.profiles().Load());
  EXPECT_EQ(p.profile_global()["progress"]["std"]["get_key"]["done"], 1);
}

// Look lists what a player can reach, topmost first, controls and room
// apart: not the painting under the shelf, the hidden shadow, the object off
// screen or the lamp shade that takes clicks without doing anything.
TEST_F(FrontEnd, LookListsWhatAPlayerCanReachTopmostFirst) {
  Outcome o = Run({}, "click obj_box\nclick obj_key\nclick btn_zz_box_close\nlook\n");
  EXPECT_THAT(o.out, EndsWith("controls:\n  inv_key (draggable)\n"
                              "in the room:\n  obj_slider\n  obj_fader\n  obj_tv\n  obj_door\n  obj_box\n  obj_lamp\n"));
  // An open window covers the room and the inventory: only its button is left.
  o = Run({}, "click obj_box\nclick obj_key\nclick btn_zz_box_close\ndrag inv_key obj_door\nlook\n");
  EXPECT_THAT(o.out, EndsWith("controls:\n  btn_wnd_door_ok\nin the room: none\n"));
}

// A study in words: labels (one through another string, numbered pieces
// through their family's), a place drawn over a statuette that takes no input
// itself, parts placed and a close-up; a place and a thing that a note of the
// interface lies over are out of reach and not listed.
class StudyShell : public plat::Module {
 public:
  explicit StudyShell(plat::Platform& p) : Module(p) {
    Bind("Start", [this] { StartStudy(); });
  }

 protected:
  void StartStudy() {
    {
      for (const auto& [id, text] : std::initializer_list<std::pair<const char*, const char*>>{
               {"str_study", "the study"},
               {"lbl_rm_study", "{str_study}"},
               {"lbl_obj_desk", "the desk"},
               {"lbl_obj_statuette", "the statuette"},
               {"lbl_obj_statuette_use_snake", "an empty slot in the statuette"},
               {"lbl_spr_snake", "a bronze snake, in its place"},
               {"lbl_zz_drawer", "the desk's drawer"},
               {"lbl_spr_zz_drawer_letter", "a letter"},
               {"lbl_inv_snake", "a bronze snake"},
               {"lbl_spr_study_curtain", "a heavy curtain"},
               {"lbl_obj_shelf_use_book", "a gap on the shelf"},
               {"lbl_spr_shelf_vase", "a vase"}})
        plat_.strings().Set(id, text);
      plat_.LoadModule("assets/levels/demo/rm_study/mod_rm_study");
      plat_.LoadModule("assets/levels/demo/mod_hints");
    }
  }
};

// The gameplay core's words for a hint playing: the desk and the snake in the bar.
class StudyHints : public plat::Module {
 public:
  explicit StudyHints(plat::Platform& p) : Module(p) {
    Bind("ViewHint", [] {
      return plat::Value::array({plat::Value::array({"obj_desk", "place"}), plat::Value::array({"inv_snake", "item"})});
    });
  }
};

// The game's own drop test: the snake goes in where it is dropped over the slot.
class Study : public plat::Module {
 public:
  explicit Study(plat::Platform& p) : Module(p) {
    Bind("clk_desk", [] {});
    Bind("clk_statuette", [] {});
    Bind("drop_snake", [this] {
      plat::Scene& s = plat_.scene();
      const plat::Point at = plat_.input().Current().field;
      if (!s.FieldRect("obj_statuette_use_snake")->Contains(at.x, at.y)) return;
      s.SetVisible("inv_snake", false);
      s.SetVisible("spr_snake_2", true);
      s.SetVisible("obj_statuette_use_snake", false);
    });
  }
};

TEST_F(FrontEnd, LookNamesPlacesAndPartsPlacedByTheirLabels) {
  const auto modules = [](plat::Modules& m) {
    demo::Add<StudyShell>(m, "assets/shared/mod_common", "common");
    demo::Add<Study>(m, "assets/levels/demo/rm_study/mod_rm_study", "rm_study");
    demo::Add<StudyHints>(m, "assets/levels/demo/mod_hints", "common_impl");
  };
  const Outcome o = Run({}, "look\ndrag inv_snake obj_statuette_use_snake\nlook\nquit\n", modules);
  EXPECT_EQ(o.code, 0) << o.out;
  const std::string before =
      "room: rm_study \"the study\"\n"
      "closeup: zz_drawer \"the desk's drawer\"\n"
      "windows: none\nvideo: none\ninventory: inv_snake \"a bronze snake\"\n"
      "hint: pointing at obj_desk \"the desk\", inv_snake \"a bronze snake\" glowing in the bar\n"
      "controls:\n  inv_snake \"a bronze snake\" (draggable)\n"
      "in the room:\n  obj_statuette \"the statuette\"\n  obj_desk \"the desk\"\n"
      "places:\n  obj_statuette_use_snake \"an empty slot in the statuette\"\n"
      "seen:\n  spr_zz_drawer_letter \"a letter\"\n"
      "  spr_snake_12_3 \"a bronze snake, in its place\"\n  spr_snake_1 \"a bronze snake, in its place\"\n"
      "  spr_study_curtain \"a heavy curtain\"\n";
  EXPECT_THAT(o.out, StartsWith(before.substr(0, before.find("controls:"))));
  EXPECT_THAT(o.out, HasSubstr(before));
  // The slot takes no input: the drag goes where it is drawn and the room's
  // drop test puts the snake in; the slot is gone and the third snake is seen.
  EXPECT_THAT(o.out, EndsWith("in the room:\n  obj_statuette \"the statuette\"\n  obj_desk \"the desk\"\n"
                              "seen:\n  spr_zz_drawer_letter \"a letter\"\n"
                              "  spr_snake_2 \"a bronze snake, in its place\"\n"
                              "  spr_snake_12_3 \"a bronze snake, in its place\"\n"
                              "  spr_snake_1 \"a bronze snake, in its place\"\n"
                              "  spr_study_curtain \"a heavy curtain\"\n"));
  // The safe behind the curtain is not reached, and the curtain is named by its label.
  EXPECT_EQ(LastLine(Run({}, "click obj_study_safe\n", modules).out),
            "error: obj_study_safe is covered by spr_study_curtain \"a heavy curtain\"");
}

// The slot, in a free spot of the study, with a part of its own lying over
// it and taking the pointer there.
class PartOverSlotShell : public StudyShell {
 public:
  explicit PartOverSlotShell(plat::Platform& p) : StudyShell(p) {
    Bind("Start", [this] {
      StartStudy();
      plat::Scene& s = plat_.scene();
      constexpr std::string_view slot = "obj_statuette_use_snake", rim = "spr_statuette_use_snake_rim";
      s.SetInput(slot, true);
      s.Create(rim, plat::Kind::Sprite, slot);
      s.Set(rim, plat::Prop::Width, 40);
      s.Set(rim, plat::Prop::Height, 40);
      s.Set(rim, plat::Prop::Z, 1);
      for (std::string_view o : {slot, rim}) plat_.input().SetHandler(o, plat::Event::Click, {"rm_study", "clk_statuette"});
      s.SetPos(slot, 450, 150);
    });
  }
};

// hoa's drag used to refuse a place covered by its own part, which the
// game's drop test counts as the place.
TEST_F(FrontEnd, DragReachesAPlaceThroughAPartOfItLyingOverIt) {
  const auto modules = [](plat::Modules& m) {
    demo::Add<PartOverSlotShell>(m, "assets/shared/mod_common", "common");
    demo::Add<Study>(m, "assets/levels/demo/rm_study/mod_rm_study", "rm_study");
    demo::Add<StudyHints>(m, "assets/levels/demo/mod_hints", "common_impl");
  };
  const Outcome o = Run({}, "drag inv_snake obj_statuette_use_snake\nlook\nquit\n", modules);
  EXPECT_EQ(o.code, 0) << o.out;
  EXPECT_THAT(o.out, Not(HasSubstr("error:"))) << o.out;
  EXPECT_THAT(o.out, HasSubstr("  spr_snake_2 \"a bronze snake, in its place\"\n")) << "the snake went in";
}

// A lesson over the whole screen that answers nothing itself and waits for
// a click on its own button.
class LessonShell : public StudyShell {
 public:
  explicit LessonShell(plat::Platform& p) : StudyShell(p) {
    Bind("Start", [this] {
      StartStudy();
      plat::Scene& s = plat_.scene();
      plat_.strings().Set("lbl_obj_lesson", "the lesson");
      plat_.strings().Set("lbl_obj_lesson_1", "the lesson's button");
      plat::Object* cover = s.Create("obj_lesson", plat::Kind::Object, plat::LayerName(plat::Layer::InterfaceInternal));
      cover->input_rect = plat::Rect{-600, -500, 1200, 1000};
      s.SetPos("obj_lesson", 512, 384);
      s.Create("obj_lesson_1", plat::Kind::Object, "obj_lesson")->input_rect = plat::Rect{0, 0, 40, 20};
      s.SetPos("obj_lesson_1", 100, 100);
      plat_.input().SetHandler("obj_lesson_1", plat::Event::Click, plat::Handler{"common", "Start"});
    });
  }
};

// A refusal under such a lesson names the control that answers, not the cover.
TEST_F(FrontEnd, ARefusalUnderALessonNamesItsButton) {
  const auto modules = [](plat::Modules& m) {
    demo::Add<LessonShell>(m, "assets/shared/mod_common", "common");
    demo::Add<Study>(m, "assets/levels/demo/rm_study/mod_rm_study", "rm_study");
    demo::Add<StudyHints>(m, "assets/levels/demo/mod_hints", "common_impl");
  };
  EXPECT_EQ(LastLine(Run({}, "click obj_desk\n", modules).out),
            "error: obj_desk is covered by what waits for a click on obj_lesson_1 \"the lesson's button\"");
}

// A developer tool on screen is a group of its own, above the game's controls.
class PanelShell : public plat::Module {
 public:
  explicit PanelShell(plat::Platform& p) : Module(p) {
    Bind("Start", [this] {
      plat::Scene& s = plat_.scene();
      const std::string iface(plat::LayerName(plat::Layer::InterfaceInternal));
      for (const auto& [name, parent] : {std::pair{"btn_iface", iface}, std::pair{"wnd_dialog_cheater", iface},
                                         std::pair{"spr_dialog_cheater_visible", std::string("wnd_dialog_cheater")}}) {
        plat::Object* o = s.Create(name, plat::Kind::Object, parent);
        o->input_rect = plat::Rect{0, 0, 10, 10};
        s.SetPos(name, std::string_view(name) == "btn_iface" ? 100 : 200, 100);
        plat_.input().SetHandler(name, plat::Event::Press, plat::Handler{"common", "Start"});
      }
      s.SetText(s.Create("txt_dialog_cheater_fps", plat::Kind::Text, "spr_dialog_cheater_visible")->name, "Show");
      s.SetInput("txt_dialog_cheater_fps", false);
    });
  }
};

TEST_F(FrontEnd, LookShowsADeveloperToolAsAGroupOfItsOwn) {
  const auto modules = [](plat::Modules& m) { demo::Add<PanelShell>(m, "assets/shared/mod_common", "common"); };
  const Outcome o = Run({}, "look\n", modules);
  EXPECT_EQ(o.code, 0);
  EXPECT_THAT(o.out, EndsWith("console:\n  spr_dialog_cheater_visible \"Show\"\n  wnd_dialog_cheater \"Show\"\n"
                              "controls:\n  btn_iface\nin the room: none\n"));
}

// Every pointer command goes to the point a player would use, found through
// the hit test, or fails saying why a player could not.
TEST_F(FrontEnd, PointerCommandsReachOnlyWhatAPlayerCan) {
  struct Case {
    const char* script;
    const char* last_line;  // "" when the script holds
  };
  const Case cases[] = {
      // The shade covers the lamp's centre, its lower part is free.
      {"click obj_lamp\nexpect text txt_caption The lamp is lit.\n", ""},
      {"click obj_painting\n", "script:1: obj_painting is covered by obj_shelf"},
      {"press obj_painting\n", "script:1: obj_painting is covered by obj_shelf"},
      {"enter obj_painting\n", "script:1: obj_painting is covered by obj_shelf"},
      {"click obj_shadow\n", "script:1: obj_shadow is hidden"},
      {"click obj_far\n", "script:1: obj_far is off screen"},
      {"click obj_lamp\nclick obj_fader\nclick txt_caption\n", "script:3: txt_caption takes no input"},
      // A window with a cover over the whole screen covers the room and the inventory.
      {"click obj_box\nclick obj_key\nclick btn_zz_box_close\ndrag inv_key obj_door\nclick obj_lamp\n",
       "script:5: obj_lamp is covered by the window wnd_door"},
      // A drag onto a covered target is not tried: the key stays and nothing counts.
      {"click obj_box\nclick obj_key\nclick btn_zz_box_close\ndrag inv_key obj_painting\n",
       "script:4: obj_painting is covered by obj_shelf"},
      {"click obj_box\nclick obj_key\nclick btn_zz_box_close\ndrag inv_key obj_shelf\n"
       "expect flag open_door start\nexpect text txt_caption That does not fit.\n",
       ""},
      // Points in field units: the lamp's free part, its shade, the box, off screen.
      {"click 100 350\nexpect text txt_caption The lamp is lit.\n", ""},
      {"click 100 290\nexpect visible txt_caption\n", "script:2: expected txt_caption visible, it is hidden"},
      {"click 350 520\nexpect visible zz_box\n", ""},
      {"click 2000 10\n", "script:1: the point 2000 10 is off screen (the field is 1024 x 768)"},
      {"click 10 ten\n", "script:1: expected a point X Y in field units"},
      // A drag to a point drops on what lies there.
      {"click obj_box\nclick obj_key\nclick btn_zz_box_close\ndrag inv_key 800 350\nexpect visible wnd_door\n", ""},
      // A held press is let go before anything else.
      {"press obj_box\nclick obj_lamp\n", "script:2: click: the pointer still holds obj_box pressed (release it first)"},
      {"press obj_box\nrelease obj_box\nexpect visible zz_box\nclick obj_lamp\n", ""},
      {"leave obj_door\n", "script:1: the pointer is not on obj_door"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const Outcome o = RunScript(c.script);
    if (*c.last_line == '\0') {
      EXPECT_EQ(o.code, 0) << o.out;
    } else {
      EXPECT_EQ(o.code, 1);
      EXPECT_EQ(LastLine(o.out), c.last_line);
    }
  }
}

// A seam of the game fails a script at the command that met it, and shows
// as a happening in a session.
class SeamHall : public plat::Module {
 public:
  explicit SeamHall(plat::Platform& p) : Module(p) {
    Bind("clk_box", [this] { plat_.trace().Seam("no operation rm_hall:clk_missing"); });
    Bind("clk_lamp", [] {});
  }
};

TEST_F(FrontEnd, ASeamFailsTheScriptAndShowsInASession) {
  const auto modules = [](plat::Modules& m) {
    demo::RegisterAll(m);
    demo::Add<SeamHall>(m, "assets/levels/demo/rm_hall/mod_rm_hall", "rm_hall");
  };
  std::ofstream(scripts_.path() / "seam.hoa") << "click obj_lamp\nclick obj_box\nclick obj_lamp\n";
  Outcome o = Run({"--script", (scripts_.path() / "seam.hoa").string()}, "", modules);
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(LastLine(o.out), "script:2: seam: no operation rm_hall:clk_missing");

  o = Run({}, "click obj_box\nclick obj_box\nquit\n", modules);
  EXPECT_EQ(o.code, 0);
  EXPECT_THAT(o.out, HasSubstr("\n! seam: no operation rm_hall:clk_missing\n"));
  // One line per seam, however often it is met.
  EXPECT_EQ(o.out.find("! seam"), o.out.rfind("! seam"));
}

class SeamShell : public plat::Module {
 public:
  explicit SeamShell(plat::Platform& p) : Module(p) {
    Bind("Start", [this] { plat_.trace().Seam("no text for string id str_nowhere"); });
  }
};

TEST_F(FrontEnd, ASeamAtStartUpFailsTheScriptBeforeItsFirstLine) {
  std::ofstream(scripts_.path() / "start.hoa") << "look\n";
  const Outcome o = Run({"--script", (scripts_.path() / "start.hoa").string()}, "",
                        [](plat::Modules& m) { demo::Add<SeamShell>(m, "assets/shared/mod_common", "common"); });
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(LastLine(o.out), "script: start-up: seam: no text for string id str_nowhere");
}

TEST_F(FrontEnd, StateShowsAnObjectsProperties) {
  const Outcome o = Run({}, "state obj_door\n");
  const std::string line = LastLine(o.out);
  ASSERT_THAT(line, StartsWith("obj_door: {"));
  plat::Value v;
  ASSERT_TRUE(plat::ParseValue(line.substr(std::string("obj_door: ").size()), v));
  EXPECT_EQ(v["parent"], "rm_hall");
  EXPECT_EQ(v["x"], 800);
  EXPECT_EQ(v["kind"], "sprite");
}

TEST_F(FrontEnd, KeyReachesKeyBindings) {
  const Outcome o = RunScript("key Escape\nexpect trace [common] key Escape\n");
  EXPECT_EQ(o.code, 0) << o.out;
}

// A shell room switcher, when loaded, says which room is on screen.
class RoomSwitcher : public plat::Module {
 public:
  explicit RoomSwitcher(plat::Platform& p) : Module(p) {
    Op("GetCurrent", [](const plat::Value&) { return plat::Value("rm_elsewhere"); });
  }
};

TEST_F(FrontEnd, RoomComesFromTheRoomSwitcherWhenLoaded) {
  std::ofstream(scripts_.path() / "room.hoa") << "expect room rm_elsewhere\n";
  const Outcome o = Run({"--script", (scripts_.path() / "room.hoa").string()}, "", [](plat::Modules& m) {
    demo::RegisterAll(m);
    demo::Add<RoomSwitcher>(m, "assets/shared/mod_room", "room");
  });
  EXPECT_EQ(o.code, 0) << o.out;
  EXPECT_THAT(o.out, StartsWith("room: rm_elsewhere\n"));
}

// A fault in the game's logic fails the script line like any other failure.
class BrokenHall : public plat::Module {
 public:
  explicit BrokenHall(plat::Platform& p) : Module(p) {
    Op("clk_box", [](const plat::Value&) -> plat::Value { throw std::runtime_error("broken box"); });
  }
};

TEST_F(FrontEnd, AFaultInTheGameFailsTheCommand) {
  std::ofstream(scripts_.path() / "broken.hoa") << "look\nclick obj_box\nlook\n";
  const Outcome o = Run({"--script", (scripts_.path() / "broken.hoa").string()}, "", [](plat::Modules& m) {
    demo::RegisterAll(m);
    demo::Add<BrokenHall>(m, "assets/levels/demo/rm_hall/mod_rm_hall", "rm_hall");
  });
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(LastLine(o.out), "script:2: the game failed: broken box");
}

// Each bad argument ends the run before the game starts, saying why, and
// echoes what was typed safely.
// What the platform's set-up finds damaged is logged before --trace is
// read; the echo still shows it, naming the file and what was wrong.
TEST_F(FrontEnd, TraceEchoesTheDamageFoundWhileThePlatformIsSetUp) {
  hoatest::TempDir assets{"hoa-fe-assets"};
  std::filesystem::copy(kAssets, assets.path(), std::filesystem::copy_options::recursive);
  std::ofstream(assets.path() / "config.json") << R"({"inventory_size": )";
  std::ofstream(profiles_.path() / "settings.json") << "[1, 2";
  ::testing::internal::CaptureStderr();
  const Outcome o = Run({"--trace"}, "quit\n", demo::RegisterAll, assets.path().string());
  const std::string echoed = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(o.code, 0);
  EXPECT_THAT(echoed, HasSubstr("[platform] config " + (assets.path() / "config.json").string() + " is malformed"));
  EXPECT_THAT(echoed, HasSubstr("[profiles] settings file is damaged, the settings are reset to their defaults: " +
                                (profiles_.path() / "settings.json").string()));
  // Each once: the lines kept so far, then the echo from there on.
  EXPECT_EQ(echoed.find("settings file is damaged"), echoed.rfind("settings file is damaged"));
  EXPECT_THAT(echoed, HasSubstr("damaged file kept aside as settings.json.damaged-1"));
}

TEST_F(FrontEnd, BadArgumentsEndWithAClearError) {
  ASSERT_EQ(RunScript("save\n", {"--profile", "Anna"}).code, 0);
  hoatest::TempDir empty{"hoa-fe-empty"};
  struct Case {
    std::vector<std::string> args;
    std::string error;  // the last line of the output
  };
  const Case cases[] = {
      {{"--start", "cellar"}, "--start: there is no chapter 'cellar'"},
      {{"--start", "../hall"}, "--start: there is no chapter '../hall'"},
      {{"--profile", ""}, "--profile: the name is empty"},
      {{"--profile", "   "}, "--profile: the name '   ' is blank"},
      {{"--profile", "anna"}, "--profile: 'anna' refused: it differs only by case or blanks from the profile 'Anna'"},
      {{"--profile", " Anna "},
       "--profile: ' Anna ' refused: it differs only by case or blanks from the profile 'Anna'"},
      {{"--profile", "Bo\x1b[2Jb"},
       "--profile: 'Bo\\x1b[2Jb' refused by the profile store (too long, control characters, bad UTF-8, or the list "
       "cannot be written)"},
      {{"--script", scripts_.path().string()}, "--script: '" + scripts_.path().string() + "' is a folder, not a script"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const Outcome o = Run(c.args, "look\n");
    EXPECT_EQ(o.code, 2);
    EXPECT_EQ(LastLine(o.out), c.error);
  }
  struct Folder {
    std::string path;
    std::string error;
  };
  const Folder folders[] = {
      {(empty.path() / "missing").string(), "--assets: there is no folder '" + (empty.path() / "missing").string() + "'"},
      {empty.path().string(), "--assets: the folder '" + empty.path().string() + "' is empty or cannot be read"},
  };
  for (const Folder& f : folders) {
    SCOPED_TRACE(f.path);
    const Outcome o = Run({}, "look\n", demo::RegisterAll, f.path);
    EXPECT_EQ(o.code, 2);
    EXPECT_EQ(LastLine(o.out), f.error);
  }
  // A name that only needs trimming is the name trimmed, as in the game's dialog.
  EXPECT_EQ(RunScript("save\n", {"--profile", " Bob "}).code, 0);
  const std::unique_ptr<plat::Platform> later = Restart();
  plat::Platform& p = *later;
  EXPECT_EQ(p.profiles().List(), (std::vector<std::string>{"Anna", "Bob"}));
}

TEST_F(FrontEnd, BadCommandLinesExitTwo) {
  EXPECT_EQ(Run({"--start"}, "").code, 2);
  EXPECT_EQ(Run({"--screen", "wide"}, "").code, 2);
  EXPECT_EQ(Run({"--screen", "0x768"}, "").code, 2);
  EXPECT_EQ(Run({"--platform", "toaster"}, "").code, 2);
  EXPECT_EQ(Run({"--no-such-flag"}, "").code, 2);
  const Outcome o = Run({"--script", (scripts_.path() / "missing.hoa").string()}, "");
  EXPECT_EQ(o.code, 2);
  EXPECT_THAT(o.out, HasSubstr("cannot read script"));
}

// On the real game: chapter 1 played up to the bedroom key in the
// bookshelf, then a hint. The bar lists what is held, one entry per item
// with its text (an item of several pieces with its count, as its counter
// shows it) and the first scrolled out of view, none of the items' inner
// parts; the hint names the close-up's close button it glows on.
TEST_F(FrontEnd, TheRealBarAndAHintInWords) {
  std::istringstream play(hoatest::ReadFile(std::string(HOA_SOURCE_DIR) + "/tests/playthrough/level1_study.hoa"));
  std::string script, line;
  bool reached = false;
  while (!reached && std::getline(play, line)) {
    script += line + '\n';
    reached = line == "click spr_bookshelf_bedroomkey";
  }
  ASSERT_TRUE(reached) << "the chapter 1 play-through no longer takes the bedroom key";
  script += "wait 60\nclick obj_int_button_hint_button\nlook\n";
  const auto file = scripts_.path() / "bar.hoa";
  std::ofstream(file) << script;
  const Outcome o = Run({"--start", "level1", "--script", file.string()}, "", game::RegisterAll,
                        std::string(HOA_SOURCE_DIR) + "/assets");
  ASSERT_EQ(o.code, 0) << LastLine(o.out);
  const std::string look = o.out.substr(o.out.rfind("> look\n"));
  EXPECT_THAT(look, HasSubstr("\ninventory: inv_goldenring \"Golden ring\" (scrolled out), inv_pencil \"Pencil\", "
                              "inv_sleepingpills \"Sleeping pills\", inv_shard \"Shard\", "
                              "inv_magicpagepiece \"Piece of the magic page, 1 of 4\", inv_mappart \"Map part\", "
                              "inv_bell \"Little bell\", inv_bedroomkey \"Bedroom key\"\n"));
  EXPECT_THAT(look, HasSubstr("\n  inv_magicpagepiece \"Piece of the magic page, 1 of 4\" (draggable)\n"));
  EXPECT_THAT(look, HasSubstr(", pointing at obj_int_frame_subroom_button \"the close-up's close button\"\n"));
}

}  // namespace
