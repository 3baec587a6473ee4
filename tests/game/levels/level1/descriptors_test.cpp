// One test over every descriptor chapter 1 registers: its rooms, close-ups,
// hint records, progress names, prerequisite entries and the operations its
// loaded scene data binds. The data faults a room's own tests do not see: a
// hint that leads nowhere, a step the chapter load replays in the wrong
// order, a binding to an operation nobody has. The test runs over what this
// build has; every room it lacks must stand in the list of rooms not built
// yet (game/levels/not_built.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level1/level1.h"
#include "game/levels/not_built.h"
#include "game/shared/hubs.h"
#include "level1_fixture.h"
#include "platform/scene.h"

namespace {

using plat::Value;

constexpr std::string_view kChapterDir = "assets/levels/level1/";

// The chapter started once for the whole suite, on a new game.
level1test::Fixture*& Chapter() {
  static level1test::Fixture* f = nullptr;
  return f;
}

level1test::Fixture& Started() {
  if (!Chapter()) {
    Chapter() = new level1test::Fixture();
    Chapter()->Start();
    Chapter()->H().Advance(0.5);
  }
  return *Chapter();
}

class ChapterEnv : public ::testing::Environment {
 public:
  void TearDown() override {
    delete Chapter();
    Chapter() = nullptr;
  }
};
[[maybe_unused]] ::testing::Environment* const kEnv = ::testing::AddGlobalTestEnvironment(new ChapterEnv);

const game::GameHub& G() { return Started().Hubs().game; }

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
std::string After(std::string_view s, std::string_view p) { return std::string(s.substr(p.size())); }
// "rm_doctorstudy" -> "doctorstudy"
std::string Short(std::string_view module) { return std::string(module.substr(module.find('_') + 1)); }

std::string ModulePath(std::string_view module) {
  return std::string(kChapterDir) + std::string(module) + "/mod_" + Short(module);
}

bool Loaded(std::string_view module) { return Started().P().modules().IsLoaded(module); }
bool Built(std::string_view module) { return Started().P().modules().IsRegistered(ModulePath(module)); }

// The built room whose gate opens the close-up ("" when none has it).
std::string RoomOf(const std::string& zz) {
  for (const std::string& room : G().room_names)
    if (StartsWith(room, "rm_") && Loaded(room) && Started().S().Exists("gzz_" + Short(room) + "_" + After(zz, "zz_")))
      return room;
  return "";
}

int IndexOf(std::string_view name) {
  const auto& names = G().progress_names;
  auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}
bool IsName(std::string_view name) { return IndexOf(name) >= 0; }

const game::HintPrerequisite* Entry(const std::vector<game::HintPrerequisite>& list, std::string_view step) {
  for (const auto& e : list)
    if (e.name == step) return &e;
  return nullptr;
}
const game::HintPieces* Pieces(std::string_view step) {
  for (const auto& e : G().progress_multyobj)
    if (e.name == step) return &e;
  return nullptr;
}

// A scene-data binding: the object, its event and "module:operation".
struct Binding {
  std::string file, object, event, module, op;
};

void ReadBindings(const std::filesystem::path& file, std::vector<Binding>& out) {
  std::ifstream in(file);
  if (!in) return;
  Value doc = Value::parse(in);
  const std::string name = file.stem().string();
  for (const Value& o : doc["objects"]) {
    if (!o.is_object() || !o.contains("events")) continue;
    for (const auto& [event, v] : o["events"].items()) {
      std::string target;
      if (v.is_string())
        target = v.get<std::string>();
      else if (v.is_object() && v.contains("call") && v["call"].is_string())
        target = v["call"].get<std::string>();
      const auto colon = target.find(':');
      if (colon == std::string::npos) continue;
      out.push_back({name, o.value("name", std::string()), event, target.substr(0, colon), target.substr(colon + 1)});
    }
  }
  if (doc.contains("parts"))
    for (const Value& part : doc["parts"])
      if (part.is_string()) ReadBindings(file.parent_path() / (part.get<std::string>() + ".json"), out);
}

// Every binding of the scene data of the chapter's loaded modules.
const std::vector<Binding>& Bindings() {
  static const std::vector<Binding> all = [] {
    std::vector<Binding> out;
    const std::filesystem::path assets = Started().H().Assets();
    auto file = [&](const std::string& path) { return assets / (path.substr(std::string_view("assets/").size()) + ".json"); };
    for (const std::string& room : G().room_names)
      if (Loaded(room)) ReadBindings(file(ModulePath(room)), out);
    ReadBindings(file("assets/levels/level1/mod_inventory1"), out);
    return out;
  }();
  return all;
}

struct Descriptor {
  std::string kind;  // room, closeup, hint, progress, blockeduse, multyuse, multyobj, binding
  std::string name;
  std::size_t index = 0;  // a binding's place in Bindings()
};

std::vector<Descriptor> All() {
  std::vector<Descriptor> d;
  // Listing the cases starts the chapter: a process for another case of this program skips it.
  if (!hoatest::MayRun("Chapter1Descriptor")) return d;
  for (const std::string& r : G().room_names)
    if (Built(r)) d.push_back({"room", r});
  for (const auto& [zz, point] : G().zz_end_pos)
    if (!RoomOf(zz).empty()) d.push_back({"closeup", zz});
  for (const auto& [name, record] : G().hint) d.push_back({"hint", name});
  for (const std::string& n : G().progress_names) d.push_back({"progress", n});
  for (const auto& e : G().progress_blockeduse) d.push_back({"blockeduse", e.name});
  for (const auto& e : G().progress_multyuse) d.push_back({"multyuse", e.name});
  for (const auto& e : G().progress_multyobj) d.push_back({"multyobj", e.name});
  const auto& b = Bindings();
  for (std::size_t i = 0; i < b.size(); ++i) d.push_back({"binding", b[i].object + "_" + b[i].event, i});
  std::sort(d.begin(), d.end(), [](const Descriptor& a, const Descriptor& c) {
    return a.kind != c.kind ? a.kind < c.kind : a.name != c.name ? a.name < c.name : a.index < c.index;
  });
  return d;
}

void CheckRoom(const std::string& room) {
  EXPECT_FALSE(game::IsNotBuilt(room)) << "built, but listed as not built";
  EXPECT_TRUE(Loaded(room)) << "registered but not loaded by the chapter";
  EXPECT_TRUE(Started().S().Exists(room)) << "no scene object of the room";
}

void CheckCloseUp(const std::string& zz) {
  ASSERT_TRUE(StartsWith(zz, "zz_"));
  // The close-up's room is the loaded room that has its gate.
  const std::string rest = After(zz, "zz_");
  for (const std::string& room : G().room_names) {
    if (!StartsWith(room, "rm_") || !Loaded(room)) continue;
    if (!Started().S().Exists("gzz_" + Short(room) + "_" + rest)) continue;
    EXPECT_TRUE(Started().S().Exists(zz)) << "the gate of " << room << " opens nothing";
    return;
  }
  ADD_FAILURE() << "no built room has the gate of " << zz;
}

void CheckHint(const std::string& name) {
  const game::HintRecord& r = G().hint.find(name)->second;
  EXPECT_TRUE(IsName(name)) << "the readers test a progress record under the key";
  EXPECT_TRUE(StartsWith(name, "get_") || StartsWith(name, "use_") || StartsWith(name, "clk_") ||
              StartsWith(name, "opn_") || StartsWith(name, "win_"));
  const std::string& t = r.type;
  ASSERT_TRUE(t == "get" || t == "use" || t == "click" || t == "clk" || t == "win") << t;
  if (t == "get") {
    EXPECT_TRUE(r.get_obj.has_value());
  }
  if (t == "use") {
    EXPECT_TRUE(r.inv_obj.has_value() && r.use_place.has_value());
  }
  if (t == "click" || t == "clk") {
    EXPECT_TRUE(r.use_place.has_value());
  }

  // Where the teleport goes: a room of the chapter, or inside a compound item;
  // a minigame the story enters by itself, with no gate, holds its own win.
  const auto& rooms = G().room_names;
  if (r.room != "int_complex_inv") {
    const bool gateless_minigame = StartsWith(r.room, "mg_") && StartsWith(name, "win_") && !r.zz;
    EXPECT_TRUE((StartsWith(r.room, "rm_") || gateless_minigame) &&
                std::find(rooms.begin(), rooms.end(), r.room) != rooms.end())
        << "room " << r.room;
  }
  ASSERT_EQ(r.zz.has_value(), r.zz_gate.has_value()) << "zz and zz_gate come together";
  if (r.room == "int_complex_inv") {
    ASSERT_TRUE(r.zz.has_value()) << "a compound item's step names its view";
  }
  if (!r.zz) return;
  const std::string& zz = *r.zz;
  const std::string& gate = *r.zz_gate;
  if (StartsWith(zz, "inv_complex_")) {
    EXPECT_EQ(r.room, "int_complex_inv");
    EXPECT_EQ(gate, "inv_" + After(zz, "inv_complex_"));
    return;
  }
  EXPECT_NE(r.room, "int_complex_inv");
  const std::string room_short = Short(r.room);
  if (StartsWith(zz, "zz_")) {
    EXPECT_EQ(gate, "gzz_" + room_short + "_" + After(zz, "zz_"));
    EXPECT_TRUE(G().zz_end_pos.find(zz) != G().zz_end_pos.end()) << zz << " has no open point";
  } else if (StartsWith(zz, "ho_") || StartsWith(zz, "mg_")) {
    EXPECT_EQ(gate, "g" + zz.substr(0, 2) + "_" + room_short + "_" + Short(zz));
    // A win of a scene or minigame leads into its module.
    EXPECT_TRUE(std::find(rooms.begin(), rooms.end(), zz) != rooms.end()) << zz << " is not a module of the chapter";
    if (StartsWith(name, "win_") && Started().P().modules().IsRegistered(ModulePath(zz))) {
      EXPECT_TRUE(Loaded(zz)) << zz << " is registered but not loaded";
    }
  } else {
    ADD_FAILURE() << "zz " << zz;
  }
}

void CheckProgress(const std::string& name) {
  EXPECT_TRUE(StartsWith(name, "beg_") || StartsWith(name, "get_") || StartsWith(name, "use_") ||
              StartsWith(name, "clk_") || StartsWith(name, "opn_") || StartsWith(name, "win_") ||
              StartsWith(name, "tutor_"));
  EXPECT_EQ(std::count(G().progress_names.begin(), G().progress_names.end(), name), 1);
  for (std::string_view part : {"_beg", "_end", "_inv", "_task"}) {
    const auto at = name.rfind(part);
    EXPECT_FALSE(at != std::string::npos && at + part.size() == name.size()) << "a subscriber name, not a step";
  }
  if (!StartsWith(name, "use_")) return;
  const std::string get = "get_" + After(name, "use_");
  const bool record = G().hint.find(name) != G().hint.end();
  const game::HintPrerequisite* handed = Entry(G().progress_multyuse, name);
  const game::HintPieces* pieces = Pieces(name);
  if (record) {
    EXPECT_TRUE(IsName(get) || handed || pieces) << "the hint reads " << get << " unguarded";
  }
  // The chapter load adds an item before it takes it away again.
  if (IsName(get)) {
    EXPECT_LT(IndexOf(get), IndexOf(name)) << get << " comes after the use";
  }
}

void CheckPrerequisite(const std::vector<game::HintPrerequisite>& list, const std::string& step) {
  const game::HintPrerequisite* e = Entry(list, step);
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(IsName(e->name));
  EXPECT_TRUE(IsName(e->prerequisite)) << e->prerequisite;
  EXPECT_LT(IndexOf(e->prerequisite), IndexOf(e->name)) << e->prerequisite << " must come first";
}

void CheckPieces(const std::string& step) {
  const game::HintPieces* e = Pieces(step);
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(StartsWith(step, "use_") && IsName(step));
  EXPECT_GT(e->count, 1);
  for (int i = 1; i <= e->count; ++i) {
    const std::string piece = "get_" + After(step, "use_") + std::to_string(i);
    EXPECT_TRUE(IsName(piece)) << piece;
    EXPECT_LT(IndexOf(piece), IndexOf(step)) << piece;
  }
}

void CheckBinding(std::size_t i) {
  const Binding& b = Bindings().at(i);
  SCOPED_TRACE(b.file + ": " + b.object + " " + b.event + " -> " + b.module + ":" + b.op);
  plat::Module* m = Started().P().modules().Find(b.module);
  if (!m) {
    EXPECT_TRUE(game::IsNotBuilt(b.module)) << "no module " << b.module;
    return;
  }
  EXPECT_TRUE(m->Has(b.op)) << b.module << " has no operation " << b.op;
}

void PrintTo(const Descriptor& d, std::ostream* os) { *os << d.kind << " " << d.name; }

class Chapter1Descriptor : public ::testing::TestWithParam<Descriptor> {};

TEST_P(Chapter1Descriptor, IsSound) {
  const Descriptor& d = GetParam();
  if (d.kind == "room") CheckRoom(d.name);
  if (d.kind == "closeup") CheckCloseUp(d.name);
  if (d.kind == "hint") CheckHint(d.name);
  if (d.kind == "progress") CheckProgress(d.name);
  if (d.kind == "blockeduse") CheckPrerequisite(G().progress_blockeduse, d.name);
  if (d.kind == "multyuse") CheckPrerequisite(G().progress_multyuse, d.name);
  if (d.kind == "multyobj") CheckPieces(d.name);
  if (d.kind == "binding") CheckBinding(d.index);
}

INSTANTIATE_TEST_SUITE_P(Chapter1, Chapter1Descriptor, ::testing::ValuesIn(All()),
                         [](const ::testing::TestParamInfo<Descriptor>& info) {
                           return info.param.kind + "_" + info.param.name + "_" + std::to_string(info.index);
                         });

// Every room of the chapter is built, or listed as not built yet; never both.
TEST(Chapter1Lists, EveryRoomIsBuiltOrListedAsNotBuilt) {
  for (const std::string& r : G().room_names) {
    SCOPED_TRACE(r);
    EXPECT_NE(Built(r), game::IsNotBuilt(r));
  }
}

// A close-up that no built room opens belongs to a room not built yet: while
// every room is built, each close-up has its room.
TEST(Chapter1Lists, CloseUpsOfNoBuiltRoomWaitForARoomNotBuilt) {
  const bool rooms_wait = std::any_of(G().room_names.begin(), G().room_names.end(), [](const std::string& r) {
    return StartsWith(r, "rm_") && game::IsNotBuilt(r);
  });
  for (const auto& [zz, point] : G().zz_end_pos) {
    if (RoomOf(zz).empty()) {
      EXPECT_TRUE(rooms_wait) << zz << " has no room";
    }
  }
}

// What the list must hold besides the names the modules use.
TEST(Chapter1Lists, HoldTheChaptersFixedNamesAndEntries) {
  std::vector<std::string> fixed = {"beg_level1", "opn_cardregister", "opn_doctorstudyafterho", "tutor_enable"};
  for (int i = 1; i <= 19; ++i) fixed.push_back("tutor_" + std::to_string(i));
  for (const std::string& n : fixed) EXPECT_TRUE(IsName(n)) << n;
  // The steps inside compound items whose item no "get_" step of the same
  // name hands over.
  struct E {
    const char* step;
    const char* from;
  };
  for (const E& e : {E{"use_hook", "win_infridge"}, E{"use_shardpurse", "get_shard"},
                     E{"use_laceandhookstick", "get_laceandhook"}}) {
    const game::HintPrerequisite* m = Entry(G().progress_multyuse, e.step);
    ASSERT_NE(m, nullptr) << e.step;
    EXPECT_EQ(m->prerequisite, e.from);
  }
  // Orders the rooms' replays rely on.
  struct O {
    const char* first;
    const char* then;
  };
  for (const O& o : {O{"opn_gnome", "use_gnomehat"}, O{"opn_gnome", "use_woodenwolf"},
                     O{"get_stick", "use_gnomegirlfigurine"}, O{"use_gnomegirlfigurine", "get_magnet"},
                     O{"use_gnomegirlfigurine", "get_gnomehammer"}, O{"clk_nearcastlefirst", "use_goldenbone"},
                     O{"clk_sinkfirst", "use_laceandhookkitchen"}, O{"use_laceandhookkitchen", "get_pumpkinbranch"},
                     O{"use_hairdryer", "win_fridgedoor"}, O{"use_woodenring", "win_bookshelf"},
                     // a room is opened on the map before a step blocks it
                     O{"beg_level1", "win_pursuit"}, O{"opn_nearhome", "opn_apartmenthuntsman"},
                     O{"opn_apartmentlivingroom", "opn_nearcastle"}, O{"opn_bedroom", "opn_nearcastle"},
                     O{"opn_kitchen", "opn_nearcastle"},
                     // every street step before the street is blocked
                     O{"get_easternprincess", "opn_apartmenthuntsman"},
                     O{"get_unicornhorn", "opn_apartmenthuntsman"},
                     // the page leaves the bar at the castle's arrival
                     O{"get_magicpagepiece4", "opn_nearcastle"}, O{"use_rubyheart", "use_wings"}}) {
    SCOPED_TRACE(std::string(o.first) + " before " + o.then);
    ASSERT_TRUE(IsName(o.first) && IsName(o.then));
    EXPECT_LT(IndexOf(o.first), IndexOf(o.then));
  }
}

}  // namespace
