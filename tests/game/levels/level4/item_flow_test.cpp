// The real world's item flow (assets/levels/level4/item_flow.json): where each
// take lies and what opens its place, checked against the built rooms' step
// rows and the progress list, and searched: every step can be reached, and
// nothing lies in a close-up whose gate can go while it is still there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/levels/common/chapter_file.h"
#include "game/levels/not_built.h"
#include "harness/chapter_lists.h"
#include "harness/harness.h"
#include "harness/step_rows.h"
#include "platform/value.h"

namespace {

namespace fs = std::filesystem;
using plat::Value;

const std::vector<std::string>& Names() { return hoatest::ChapterFile("level4").progress; }
bool Listed(const std::string& name) { return hoatest::Listed(Names(), name); }

Value FlowFile() { return hoatest::steprows::ReadFile(hoatest::RepoAssets() / "levels/level4/item_flow.json"); }

std::vector<std::string> Strs(const Value& v) {
  std::vector<std::string> out;
  if (v.is_array())
    for (const Value& s : v) out.push_back(plat::Str(s));
  return out;
}

// A take or another step, with where it happens and what must be done first.
struct Node {
  std::string room, zz;
  bool take = false;
  std::set<std::string> first;  // its place's openings and what it needs
  std::set<std::string> also;   // takes it does on its way
};

struct Place {
  std::vector<std::string> opened_by, goes;
};

struct Flow {
  std::map<std::string, Node> nodes;
  std::map<std::pair<std::string, std::string>, Place> places;  // (room, zz); zz "" for the room itself
  std::vector<std::string> problems;                            // entries that make no sense
};

Flow Read(const Value& doc) {
  Flow f;
  for (const Value& p : plat::Member(doc, "places")) {
    Place& place = f.places[{plat::Str(plat::Member(p, "room")), plat::Str(plat::Member(p, "zz"))}];
    place.opened_by = Strs(plat::Member(p, "opened_by"));
    place.goes = Strs(plat::Member(p, "goes"));
  }
  auto add = [&](const Value& e, const std::string& name, bool take, const char* first) {
    if (name.empty() || f.nodes.contains(name)) {
      f.problems.push_back("entry named twice or without a name: " + name);
      return;
    }
    Node& n = f.nodes[name];
    n.take = take;
    n.room = plat::Str(plat::Member(e, "room"));
    n.zz = plat::Str(plat::Member(e, "zz"));
    for (const std::string& s : Strs(plat::Member(e, first))) n.first.insert(s);
    for (const std::string& s : Strs(plat::Member(e, "also"))) n.also.insert(s);
    for (const std::string& zz : {std::string(), n.zz}) {
      auto it = f.places.find({n.room, zz});
      if (it != f.places.end()) n.first.insert(it->second.opened_by.begin(), it->second.opened_by.end());
    }
    if (!n.zz.empty() && !f.places.contains({n.room, n.zz}))
      f.problems.push_back(name + " lies in " + n.zz + ", which the places do not give");
  };
  for (const Value& t : plat::Member(doc, "takes")) add(t, plat::Str(plat::Member(t, "take")), true, "opened_by");
  for (const Value& s : plat::Member(doc, "needs")) add(s, plat::Str(plat::Member(s, "step")), false, "needs");
  return f;
}

// A listed step the table leaves to later rooms comes after every table
// step that stands before it in the progress list.
std::set<std::string> FirstOfOutside(const Flow& f, const std::string& name) {
  std::set<std::string> out;
  const auto& names = Names();
  const auto at = std::find(names.begin(), names.end(), name);
  for (auto it = names.begin(); it != at && at != names.end(); ++it)
    if (f.nodes.contains(*it)) out.insert(*it);
  return out;
}

std::set<std::string> FirstOf(const Flow& f, const std::string& name) {
  auto it = f.nodes.find(name);
  return it != f.nodes.end() ? it->second.first : FirstOfOutside(f, name);
}

// What is surely done whenever `name` is: what it needs, over and over, and
// what those steps take on their way.
std::set<std::string> Before(const Flow& f, const std::string& name) {
  std::set<std::string> seen;
  std::vector<std::string> todo(1, name);
  while (!todo.empty()) {
    const std::string at = todo.back();
    todo.pop_back();
    std::set<std::string> next = FirstOf(f, at);
    if (auto it = f.nodes.find(at); it != f.nodes.end() && at != name)
      next.insert(it->second.also.begin(), it->second.also.end());
    for (const std::string& n : next)
      if (seen.insert(n).second) todo.push_back(n);
  }
  return seen;
}

struct Verdict {
  std::vector<std::string> unreached;  // no play order gets there
  std::vector<std::string> misplaced;  // can be left behind when its close-up's gate goes
};

Verdict Search(const Flow& f) {
  Verdict v;
  std::set<std::string> done;
  auto gone = [&](const Node& n) {
    auto it = f.places.find({n.room, n.zz});
    if (n.zz.empty() || it == f.places.end() || it->second.goes.empty()) return false;
    return std::ranges::all_of(it->second.goes, [&](const std::string& g) { return done.contains(g); });
  };
  // Every step possible now is done; what would make a gate go waits while
  // anything else can still be done.
  auto outside_ready = [&](const std::string& name) {
    return std::ranges::all_of(FirstOfOutside(f, name), [&](const std::string& s) { return done.contains(s); });
  };
  for (bool moved = true; moved;) {
    moved = false;
    std::vector<std::string> ready, closing;
    for (const auto& [name, n] : f.nodes) {
      if (done.contains(name) || gone(n)) continue;
      bool ok = true;
      for (const std::string& s : n.first)
        if (!done.contains(s) && (f.nodes.contains(s) || !outside_ready(s))) ok = false;
      if (!ok) continue;
      auto place = f.places.find({n.room, n.zz});
      const bool closes =
          place != f.places.end() && std::ranges::find(place->second.goes, name) != place->second.goes.end();
      (closes ? closing : ready).push_back(name);
    }
    if (ready.empty() && !closing.empty()) ready.push_back(closing.front());
    for (const std::string& name : ready) {
      done.insert(name);
      for (const std::string& a : f.nodes.at(name).also) done.insert(a);
      moved = true;
    }
  }
  for (const auto& [name, n] : f.nodes)
    if (!done.contains(name)) v.unreached.push_back(name);
  for (const auto& [name, n] : f.nodes) {
    auto place = f.places.find({n.room, n.zz});
    if (n.zz.empty() || place == f.places.end() || place->second.goes.empty()) continue;
    const std::vector<std::string>& goes = place->second.goes;
    if (std::ranges::find(goes, name) != goes.end()) continue;
    // A step that makes the gate go has its own takes done too.
    auto surely_done = [&](const std::string& g) {
      auto it = f.nodes.find(g);
      return Before(f, g).contains(name) || (it != f.nodes.end() && it->second.also.contains(name));
    };
    if (!std::ranges::any_of(goes, surely_done))
      v.misplaced.push_back(name);
  }
  return v;
}

// The step rows of a built room (or of the compound items' views), by name.
std::map<std::string, Value> Rows(const std::string& room) {
  std::map<std::string, Value> out;
  const fs::path base = hoatest::RepoAssets() / "levels/level4";
  std::vector<fs::path> files;
  if (room == "inventory4") {
    files.push_back(base / "mod_inventory4.json");
  } else if (fs::is_directory(base / room)) {
    for (const auto& e : fs::recursive_directory_iterator(base / room))
      if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  }
  for (const fs::path& file : files) {
    const Value steps = plat::Member(hoatest::steprows::ReadFile(file), "steps");
    if (steps.is_array())
      for (const Value& s : steps) out[plat::Str(plat::Member(s, "name"))] = s;
  }
  return out;
}

bool Built(const std::string& room) { return room == "inventory4" || !game::IsNotBuilt(room); }

// Every entry once, in a place the table gives; every close-up one of the
// chapter's (a view: one of the compound items' views).
TEST(ItemFlowTable, ReadsCleanlyAndNamesTheChaptersPlaces) {
  const Flow f = Read(FlowFile());
  EXPECT_TRUE(f.problems.empty()) << ::testing::PrintToString(f.problems);
  EXPECT_FALSE(f.nodes.empty());
  std::set<std::pair<std::string, std::string>> closeups;
  for (const game::chapter::Closeup& c : hoatest::ChapterFile("level4").closeups) closeups.insert({c.room, c.closeup});
  const std::vector<std::string>& rooms = hoatest::ChapterFile("level4").rooms;
  for (const auto& [key, place] : f.places) {
    const auto& [room, zz] = key;
    SCOPED_TRACE(room + " " + zz);
    if (room == "inventory4") {
      EXPECT_TRUE(zz.starts_with("inv_complex_"));
      EXPECT_TRUE(fs::exists(hoatest::RepoAssets() / "levels/level4" / (zz + ".json")));
      continue;
    }
    EXPECT_NE(std::ranges::find(rooms, room), rooms.end());
    if (!zz.empty()) {
      EXPECT_TRUE(closeups.contains(key));
    }
  }
}

// Each take of a built room the table covers is in the table, where its row
// has it; the table names only such rows, listed steps, and for rooms not
// built yet the takes of items a listed step uses.
TEST(ItemFlowTable, MatchesTheStepRowsAndTheList) {
  const Flow f = Read(FlowFile());
  std::set<std::pair<std::string, std::string>> covered;
  for (const auto& [key, place] : f.places) covered.insert(key);
  for (const auto& [name, n] : f.nodes) {
    SCOPED_TRACE(name);
    if (n.take && Built(n.room)) {
      const auto rows = Rows(n.room);
      auto row = rows.find(name);
      ASSERT_NE(row, rows.end()) << n.room << " has no row " << name;
      EXPECT_EQ(plat::Str(plat::Member(row->second, "kind")), "get");
      EXPECT_EQ(plat::Str(plat::Member(row->second, "zz")), n.zz) << "the row has it elsewhere";
    } else if (n.take && !Listed(name)) {
      EXPECT_TRUE(Listed("use_" + name.substr(4))) << "no listed step uses what " << name << " takes";
    } else {
      EXPECT_TRUE(Listed(name));
    }
    for (const std::set<std::string>* refs : {&n.first, &n.also})
      for (const std::string& r : *refs) EXPECT_TRUE(f.nodes.contains(r) || Listed(r)) << r;
  }
  for (const auto& [key, place] : f.places)
    for (const std::vector<std::string>* refs : {&place.opened_by, &place.goes})
      for (const std::string& r : *refs) EXPECT_TRUE(f.nodes.contains(r) || Listed(r)) << key.second << ": " << r;
  // The other way: no take row of a covered built place is missing.
  std::set<std::string> rooms;
  for (const auto& [key, place] : f.places) rooms.insert(key.first);
  for (const std::string& room : rooms) {
    if (!Built(room)) continue;
    for (const auto& [name, row] : Rows(room)) {
      if (plat::Str(plat::Member(row, "kind")) != "get") continue;
      const std::string zz = plat::Str(plat::Member(row, "zz"));
      if (room == "inventory4" && !covered.contains({room, zz})) continue;
      EXPECT_TRUE(f.nodes.contains(name)) << room << " takes " << name << " but the table does not say where";
    }
  }
}

// What the table says must be done first also stands first in the progress
// list, so the hint and a chapter load follow the same way; and a step the
// hint holds back waits for something the table has before it.
TEST(ItemFlowTable, TheListAndTheHintKeepItsOrder) {
  const Flow f = Read(FlowFile());
  for (const auto& [name, n] : f.nodes) {
    if (!Listed(name)) continue;
    for (const std::string& s : n.first)
      if (Listed(s)) hoatest::ExpectBefore(Names(), s, name);
  }
  for (const game::chapter::Pair& p : hoatest::ChapterFile("level4").blocked_by) {
    if (!f.nodes.contains(p.step)) continue;
    EXPECT_TRUE(Before(f, p.step).contains(p.other)) << p.step << " waits for " << p.other;
  }
}

TEST(ItemFlowSearch, TheRealWorldIsFinishableAndNothingIsLeftBehind) {
  const Verdict v = Search(Read(FlowFile()));
  EXPECT_EQ(v.unreached, std::vector<std::string>{});
  EXPECT_EQ(v.misplaced, std::vector<std::string>{});
}

// The table with one thing moved: each move the placement rules out fails.
TEST(ItemFlowSearch, AMisplacedItemFails) {
  struct Move {
    const char* what;
    const char* take;
    const char* zz;
    std::vector<std::string> opened_by;
    std::vector<std::string> unreached;  // among what cannot be reached
    std::vector<std::string> misplaced;
  };
  for (const Move& m : std::vector<Move>{
           // Behind the antirust, which the service room gives, whose door needs the button
           // from the scene that the small key opens, which lies behind the nest's wall.
           {"the hammer in the kit's second compartment", "get_medicalhammer", "zz_emergencycarcab", {"use_antirust"},
            {"get_medicalhammer", "get_smallkey", "win_honorary", "clk_lvl4button", "get_antirust"},
            {}},
           // The line loose in the nest, whose gate goes with the key and the wire.
           {"the line in the nest", "get_fishingline", "zz_nest", {}, {}, {"get_fishingline"}},
           // The eye loose at the service-room door, whose gate goes with the lock's click.
           {"the eye at the door", "get_pandaseye1", "zz_serviceroomdoor", {}, {}, {"get_pandaseye1"}},
           // The cat's head loose: the TV unit's cup can open, and its gate go, with the eye still there.
           {"the cat's head loose", "get_catshead", "zz_volunteersstuff", {}, {}, {"get_pandaseye1"}},
           // Behind the box's door, which the scales' key opens: the scales need the part.
           {"puzzle part 2 behind the door", "get_puzzlepart2", "zz_sophiesbox", {"use_boxkey"},
            {"get_puzzlepart2", "win_boxdoors", "get_boxkey", "get_matches"},
            {}},
           // In the bag, which the houses' zipper runner opens: the third dialog, and so the way to the
           // houses, needs the wool ball.
           {"the wool ball in the bag", "get_woolball", "zz_sophiesbox", {"use_zipperrunner"},
            {"get_woolball", "get_socksforsophia", "get_sophiasaddress"},
            {}},
           // Behind the safe door, whose amulet the houses give: the code's drawer holds the needles.
           {"the matches behind the safe door", "get_matches", "zz_sophiesbox", {"use_stetoscopeamulet"},
            {"get_matches", "win_cardindex", "get_knittingneedles", "get_sophiasaddress"},
            {}},
           // Behind the tongs, which lie behind the owl, whose glasses need the fork.
           {"the fork behind the tongs", "get_twotoothedfork", "zz_foodtray", {"use_tongsfoodtray"},
            {"get_twotoothedfork", "get_oldglasses", "get_tongs", "get_longrod"},
            {}},
           // Under the ship, which the nail puller from Sophia's chest frees: the house needs the keys, and
           // the keys the shell.
           {"shell part 1 under the ship", "get_shellpart1", "zz_postbox", {"use_nailpuller"},
            {"get_shellpart1", "use_shellpart", "get_homekeys", "use_homekeys", "use_nailpuller"},
            {}},
           // Behind the door it belongs to: the pliers bend the wire into the pen that the soup needs.
           {"the thick wire behind the door", "get_thickwire", "zz_lvl4housedoor", {"use_homekeys"},
            {"get_thickwire", "use_pliers", "get_fishsoup", "use_homekeys"},
            {}},
           // In the bench's box, whose bows Sophia's house gives: the zipper runner opens the bag with the
           // key holder.
           {"the zipper runner in the bows' box", "get_zipperrunner", "zz_bench", {"use_pinkbow", "use_bluebow"},
            {"get_zipperrunner", "use_zipperrunner", "get_keyholder", "use_homekeys"},
            {}},
           // Loose at the jack-o'-lantern, whose gate the carving's win takes away.
           {"shell part 2 at the jack-o'-lantern", "get_shellpart2", "zz_jackpumpkin", {}, {}, {"get_shellpart2"}},
           // The old glasses before the chest's ornaments: the tongs could empty the bench, and its gate
           // go, with the bows unused and their box still shut.
           {"the old glasses without the ornaments", "get_oldglasses", "zz_lvl4chest", {"get_twotoothedfork"}, {},
            {"get_horns", "get_ornament1", "use_bluebow", "use_pinkbow"}},
           // Loose on the phone table, whose gate goes with it, the tape and piece 3: the table could be
           // emptied with its drawers and music box still shut, and the amulet in drawer 2 with it.
           {"the honey spoon loose", "get_honeyspoon", "zz_phonetable", {},
            {"get_stetoscopeamulet", "get_woodensquare", "win_lvl4chest", "get_rescueddog"},
            {"get_bluebow", "get_crosskey", "get_stetoscopeamulet", "use_ballerina", "use_lockpart", "use_nursekeys"}},
           // In the ship's casket: the ship comes after the chest, whose first ornament lies in the bench's
           // box, which the pink bow opens.
           {"the pink bow in the ship's casket", "get_pinkbow", "zz_abovefireplace", {"use_shipmodel"},
            {"get_pinkbow", "use_pinkbow", "get_ornament1", "use_ornament1", "get_oldglasses", "win_lvl4chest",
             "get_nailpuller", "get_shipmodel", "use_shipmodel"},
            {}},
           // In the music box: the ballerina comes from the clock, whose hands lie in the dog area's alarm
           // clock, behind the curtains, whose second tieback lies in the ship's casket, after the chest
           // and so after the bench's box.
           {"the blue bow in the music box", "get_bluebow", "zz_phonetable", {"use_ballerina"},
            {"get_bluebow", "use_bluebow", "get_ornament1", "win_lvl4chest", "use_shipmodel", "get_curtaintieback2",
             "win_dogarea", "get_ballerina", "use_ballerina"},
            {}},
           // In drawer 2, which the lock part opens: its first piece lies behind the owl, whose glasses lie in
           // the chest, which needs the loops' ornament, and so the angel figurine, the heart sign, the
           // fireplace puzzle and the mailbox's feather; and drawer 1 would be left with nothing for the
           // table's gate to wait for.
           {"the cross key in drawer 2", "get_crosskey", "zz_phonetable", {"use_lockpart"},
            {"get_crosskey", "get_crowfeather", "win_abovefireplace", "get_heartsign", "get_angelfigurine",
             "get_ornament2", "get_oldglasses", "get_lockpart1", "use_lockpart"},
            {"use_nursekeys"}},
           // In the niche: the puzzle needs the wooden square behind the safe door, whose amulet lies in
           // drawer 2, behind lock part 1 and so the owl's glasses.
           {"the old glasses in the niche", "get_oldglasses", "zz_lvl4chest", {"win_lvl4chest"},
            {"get_oldglasses", "get_lockpart1", "use_lockpart", "get_stetoscopeamulet", "get_woodensquare",
             "use_woodensquare", "win_lvl4chest"},
            {}},
           // In the niche: the square's socket takes input only once the dog case is taken.
           {"the dog case in the niche", "get_brokendogcase", "zz_lvl4chest", {"win_lvl4chest"},
            {"get_brokendogcase", "use_woodensquare", "win_lvl4chest", "get_nailpuller"},
            {}},
       }) {
    SCOPED_TRACE(m.what);
    Value doc = FlowFile();
    bool moved = false;
    for (Value& t : doc["takes"]) {
      if (plat::Str(plat::Member(t, "take")) != m.take) continue;
      t["zz"] = m.zz;
      t["opened_by"] = Value::array();
      for (const std::string& s : m.opened_by) t["opened_by"].push_back(s);
      moved = true;
    }
    ASSERT_TRUE(moved);
    const Flow f = Read(doc);
    ASSERT_TRUE(f.problems.empty());
    const Verdict v = Search(f);
    // The move's way blocked, and whatever waits behind it too.
    for (const std::string& name : m.unreached)
      EXPECT_NE(std::ranges::find(v.unreached, name), v.unreached.end()) << name;
    if (m.unreached.empty()) {
      EXPECT_EQ(v.unreached, std::vector<std::string>{});
    }
    EXPECT_EQ(v.misplaced, m.misplaced);
  }
}

// The carving's win takes the jack-o'-lantern's gate away. Were the pliers not
// taken with it, a player who carves first would lose them, and with them the
// pen, the soup, the cat and the home keys.
TEST(ItemFlowSearch, TheCarvingsWinTakesThePliersAlong) {
  Value doc = FlowFile();
  EXPECT_EQ(Search(Read(doc)).misplaced, std::vector<std::string>{});
  for (Value& s : doc["needs"])
    if (plat::Str(plat::Member(s, "step")) == "win_jackpumpkin") s["also"] = Value::array();
  EXPECT_EQ(Search(Read(doc)).misplaced, std::vector<std::string>{"get_pliers"});
}

}  // namespace
