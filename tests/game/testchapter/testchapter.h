#pragma once
// A small chapter for the shell's tests: "testchapter" with two rooms and a
// close-up, a few subscribers and flags; "testaway", a chapter to leave to;
// and a main menu chapter that only records its start. Their scene data
// lives in tests/game/testchapter/assets/.
//
// rm_hall: a box gate opens the close-up zz_box, which holds a key
// (get_key: the key leaves the box; the note in the attic shows when the
// attic is next entered). A door leads to rm_attic, whose chest opens once
// the key is taken (opn_chest). rm_cellar is listed but has no module.
//
// Every protocol call, subscriber and profile save is written to Log() with
// the change-in-progress flag, so a test can check order and timing.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/levels/common/room_impl.h"
#include "game/module_base.h"
#include "game/register.h"
#include "game/shared/common.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "harness/harness.h"
#include "platform/platform.h"

namespace testchapter {

inline constexpr std::string_view kChapterPath = "assets/levels/testchapter/mod_testchapter";
inline constexpr std::string_view kHallPath = "assets/levels/testchapter/rm_hall/mod_hall";
inline constexpr std::string_view kAtticPath = "assets/levels/testchapter/rm_attic/mod_attic";
inline constexpr std::string_view kAwayPath = "assets/levels/testaway/mod_testaway";
inline constexpr std::string_view kMenuPath = "assets/levels/menu/mod_menu";

inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

inline bool ChangeInProgress(plat::Platform& p) {
  auto* impl = p.modules().Get<game::room_impl>("room_impl");
  return impl && impl->change_inprogress;
}

inline void Note(plat::Platform& p, const std::string& what) {
  Log().push_back(what + (ChangeInProgress(p) ? " *" : ""));
}

inline game::common& Shell(plat::Platform& p) { return *p.modules().Get<game::common>("common"); }

inline void SetDone(plat::Platform& p, std::string_view name) {
  plat::Value& r = game::progress::Record(p, name);
  r["done"] = 1;
  r["start"] = 1;
}

// The chapter: its rooms, steps and close-up open points, then the load.
class Chapter : public game::ChapterModule {
 public:
  using ChapterModule::ChapterModule;
  void Start(const plat::Value& param) override {
    game::common& shell = Shell(plat_);
    game::GameHub& g = shell.game();
    g.room_names = {"rm_hall", "rm_attic", "rm_cellar"};
    g.progress_names = {"get_key", "opn_chest", "use_key"};
    g.zz_end_pos["zz_box"] = {480, 320};
    g.relations.emplace();
    shell.SetCheaterKeyF("8", "testchapter", "opn_chest", "rm_attic");
    shell.SetCheaterKeyF("9", "testchapter", "not_a_step");
    std::optional<std::string> key;
    if (param.is_string()) key = param.get<std::string>();
    Log().push_back("testchapter.Start " + key.value_or("-"));
    shell.LevelLoad("testchapter", "std", "rm_hall", key);
    Log().push_back("testchapter.Start end");
  }
};

class Room : public game::RoomModule {
 public:
  Room(plat::Platform& p, std::string tag) : RoomModule(p), tag_(std::move(tag)) {}
  void Init() override { Note(plat_, tag_ + ".Init"); }
  void Load() override { Note(plat_, tag_ + ".Load"); }
  void PreOpen() override { Note(plat_, tag_ + ".PreOpen"); }
  void Open() override { Note(plat_, tag_ + ".Open"); }
  void PreClose() override { Note(plat_, tag_ + ".PreClose"); }
  void Close() override { Note(plat_, tag_ + ".Close"); }

 protected:
  void Show(std::string_view name, bool on) {
    plat_.scene().SetVisible(name, on);
    plat_.scene().SetInput(name, on);
  }
  std::string tag_;
};

class Hall : public Room {
 public:
  explicit Hall(plat::Platform& p) : Room(p, "hall") {
    Op("clk_box", [this](const plat::Value&) {
      Shell(plat_).GotoSubRoom("zz_box", plat_.input().Current().field);
      return plat::Value();
    });
    Op("clk_zz_box_close", [this](const plat::Value&) {
      Shell(plat_).CloseSubRoom();
      return plat::Value();
    });
    Op("get_key", [this](const plat::Value&) {
      SetDone(plat_, "get_key");
      Shell(plat_).CallEventHandler("get_key");
      return plat::Value();
    });
    Op("clk_door", [this](const plat::Value&) {
      Shell(plat_).GotoRoom("rm_attic");
      return plat::Value();
    });
  }
  void Init() override {
    Room::Init();
    game::common& shell = Shell(plat_);
    shell.AddSubscriber("get_key", [this] {
      Note(plat_, "sub get_key hall");
      Show("obj_box_key", false);
    }, "rm_hall");
    shell.AddSubscriber("get_key", [this] { Note(plat_, "sub get_key instant"); });
    auto* sr = plat_.modules().Get<game::subroom>("subroom");
    game::CloseUp& box = sr->Define("zz_box");
    box.PreOpen = [this] { Note(plat_, "zz_box.PreOpen"); };
    box.Open = [this] { Note(plat_, "zz_box.Open"); };
    box.PreClose = [this] { Note(plat_, "zz_box.PreClose"); };
    box.Close = [this] { Note(plat_, "zz_box.Close"); };
  }
};

class Attic : public Room {
 public:
  explicit Attic(plat::Platform& p) : Room(p, "attic") {
    Op("clk_chest", [this](const plat::Value&) {
      const plat::Value* key = game::progress::Find(plat_, "get_key");
      if (!key || !game::progress::IsDone(*key)) return plat::Value();
      SetDone(plat_, "opn_chest");
      Shell(plat_).CallEventHandler("opn_chest");
      return plat::Value();
    });
    Op("clk_back", [this](const plat::Value&) {
      Shell(plat_).GotoRoom("rm_hall");
      return plat::Value();
    });
  }
  void Init() override {
    Room::Init();
    game::common& shell = Shell(plat_);
    shell.AddSubscriber("get_key", [this] {
      Note(plat_, "sub get_key attic");
      Show("spr_attic_note", true);
    }, "rm_attic");
    shell.AddSubscriber("opn_chest", [this] {
      Note(plat_, "sub opn_chest attic");
      Show("spr_attic_chest_open", true);
      Show("obj_attic_chest", false);
    }, "rm_attic");
  }
};

// A chapter to leave to; it loads nothing.
class Away : public game::ChapterModule {
 public:
  using ChapterModule::ChapterModule;
  void Start(const plat::Value& param) override {
    Log().push_back("testaway.Start " + (param.is_string() ? param.get<std::string>() : std::string("-")));
  }
};

// Stands in for the main menu chapter where a test needs one to go to.
class Menu : public game::ChapterModule {
 public:
  using ChapterModule::ChapterModule;
  void Start(const plat::Value& param) override {
    Log().push_back("menu.Start " + (param.is_string() ? param.get<std::string>() : std::string("-")));
  }
};

template <class T>
void Add(plat::Modules& m, std::string_view path, std::string_view name) {
  m.Register(std::string(path), std::string(name), [](plat::Platform& p) { return std::make_unique<T>(p); });
}

// Copies the repository's shared assets and the test chapter's scene data
// into the harness's own assets folder.
inline void CopyAssets(const std::filesystem::path& to) {
  namespace fs = std::filesystem;
  const auto opts = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
  const fs::path repo = hoatest::RepoAssets();
  for (const char* entry : {"shared", "levels/common", "interface", "config.json", "media.json", "strings.json",
                            "strings_qz.json"}) {
    const fs::path from = repo / entry;
    if (!fs::exists(from)) continue;
    fs::create_directories((to / entry).parent_path());
    fs::copy(from, to / entry, opts);
  }
  hoatest::CopyTree(hoatest::TestAssets("game/testchapter"), to);
}

struct Options {
  plat::Device device{};
  bool with_menu = false;
  bool with_profile = true;  // a listed, chosen profile "player" with nothing stored
};

// The real game's modules plus the test chapter, on a fresh profile folder.
class Fixture {
 public:
  explicit Fixture(Options o = {}) : h_(Make(o)) {
    CopyAssets(h_.Assets());
    plat::Modules& m = h_.P().modules();
    game::RegisterAll(m);
    Add<Chapter>(m, kChapterPath, "testchapter");
    Add<Hall>(m, kHallPath, "rm_hall");
    Add<Attic>(m, kAtticPath, "rm_attic");
    Add<Away>(m, kAwayPath, "testaway");
    if (o.with_menu) Add<Menu>(m, kMenuPath, "menu");
    if (o.with_profile) hoatest::AddPlayer(h_.P());
    h_.P().profiles().SetBeforeRenameHook([](const std::filesystem::path& file) {
      const std::string name = file.filename().string();
      if (name.rfind("profiles.json", 0) != 0 && name.rfind("settings.json", 0) != 0) Log().push_back("save");
      return true;
    });
    Log().clear();
  }

  hoatest::Harness& H() { return h_; }
  plat::Platform& P() { return h_.P(); }
  game::common& Common() { return Shell(h_.P()); }
  // Runs f inside a dispatch scope, as a platform call into the logic would.
  template <class F>
  void Run(F&& f) {
    h_.P().Run(std::forward<F>(f));
  }

 private:
  static hoatest::HarnessOptions Make(const Options& o) {
    hoatest::HarnessOptions ho;
    ho.device = o.device;
    return ho;
  }
  hoatest::Harness h_;
};

}  // namespace testchapter
