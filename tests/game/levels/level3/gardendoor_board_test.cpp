// The garden door's light rays without their scene: the ray over chosen
// layouts, the drop snap, the moves, the saved record, and a search for the
// fewest drags from the start layout to four lit gems.
//
// The search prints what it finds; the shortest solution of the shipped
// board is five drags:
//   mirror 10 to (1,1), mirror 1 to (5,1), mirror 3 to (5,6),
//   mirror 2 to (7,6), mirror 5 to (6,1)
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/level3/rm_witchhouse/gardendoor_board.h"
#include "platform/value.h"

namespace {

namespace gb = game::gardendoor_board;
using gb::Kind;
using gb::Point;
using plat::Value;

std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }

std::string Str(Point p) { return "(" + std::to_string(p.col) + "," + std::to_string(p.row) + ")"; }

// ---- the ray --------------------------------------------------------------------------------

TEST(GardendoorBoard, StartLightsFewerThanFourGems) {
  const gb::Ray r = gb::Trace(gb::start_mirrors);
  EXPECT_LT(r.Lit(), gb::kGems);
  EXPECT_FALSE(gb::CheckWin(gb::LitGems(gb::start_mirrors)));
  // Mirror 1 sits on the source's row at the edge: the ray turns down at once.
  ASSERT_GE(r.corners.size(), 2u);
  EXPECT_EQ(r.corners[0], gb::source_at);
  EXPECT_EQ(r.corners[1], (Point{1, 2}));
}

TEST(GardendoorBoard, RayTurnsByTheMirrorsKind) {
  struct Case {
    Point at;
    int mirror;  // its kind decides the turn
    Point leaves;
  };
  // Mirror 2 rises ("/"): a ray going right leaves upwards; mirror 1 falls ("\"): downwards.
  const std::vector<Case> cases = {
      {{4, 2}, 2, {4, 0}},
      {{4, 2}, 1, {4, 7}},
      {{7, 2}, 2, {7, 0}},
  };
  for (const Case& c : cases) {
    gb::Mirrors m{};
    // The others parked off row 2 and off columns 4 and 7, where these rays run.
    const std::vector<Point> park = {{5, 4}, {6, 4}, {5, 5}, {6, 5}, {5, 6}, {6, 6}, {5, 3}, {6, 3}, {1, 4}, {2, 4}};
    std::size_t k = 0;
    for (int i = 1; i <= gb::kMirrors; ++i) m[Ix(i)] = i == c.mirror ? c.at : park[k++];
    const gb::Ray r = gb::Trace(m);
    ASSERT_EQ(r.corners.size(), 3u) << Str(c.at);
    EXPECT_EQ(r.corners[1], c.at);
    EXPECT_EQ(r.corners[2], c.leaves) << "mirror " << c.mirror << " at " << Str(c.at);
  }
}

TEST(GardendoorBoard, SolvedLayoutLightsEveryGem) {
  const gb::Board b = gb::Solved();
  EXPECT_TRUE(gb::CheckWin(b.gems));
  for (const Point& p : b.mirrors) EXPECT_TRUE(gb::InGrid(p) && gb::GemAt(p) == 0) << Str(p);
  for (int i = 1; i <= gb::kMirrors; ++i) EXPECT_EQ(gb::MirrorAt(b.mirrors, b.mirrors[Ix(i)]), i);
}

// ---- snapping and moving --------------------------------------------------------------------

TEST(GardendoorBoard, SnapWithinHalfACell) {
  const gb::Spot s = gb::Where({3, 4});
  struct Case {
    double dx, dy;
    std::optional<Point> to;
  };
  const double h = gb::kCell / 2;
  const std::vector<Case> cases = {
      {0, 0, Point{3, 4}},        {h - 1, 0, Point{3, 4}},   {0, -(h - 1), Point{3, 4}},
      {h + 1, 0, Point{4, 4}},    {-(h + 1), 0, Point{2, 4}}, {0, h + 1, Point{3, 5}},
  };
  for (const Case& c : cases) EXPECT_EQ(gb::Snap(s.x + c.dx, s.y + c.dy), c.to) << c.dx << "," << c.dy;
  // Off the grid's points altogether: a point, but not one in the grid.
  const std::optional<Point> out = gb::Snap(gb::kLeft - gb::kCell * 3, gb::kTop);
  EXPECT_TRUE(!out || !gb::InGrid(*out));
}

TEST(GardendoorBoard, MoveOnlyToFreePoints) {
  struct Case {
    int mirror;
    Point to;
    bool moves;
  };
  const std::vector<Case> cases = {
      {1, {4, 4}, true},   // free
      {1, {6, 1}, false},  // mirror 2's point
      {1, {7, 4}, false},  // gem 1
      {1, {0, 3}, false},  // off the grid
      {1, {8, 1}, false},  // off the grid
      {0, {4, 4}, false},  // no such mirror
      {11, {4, 4}, false},
  };
  for (const Case& c : cases) {
    gb::Mirrors m = gb::start_mirrors;
    EXPECT_EQ(gb::Move(m, c.mirror, c.to), c.moves) << c.mirror << " to " << Str(c.to);
    if (!c.moves) EXPECT_EQ(m, gb::start_mirrors);
    else EXPECT_EQ(m[Ix(c.mirror)], c.to);
  }
  EXPECT_EQ(gb::FreePoints(gb::start_mirrors).size(),
            static_cast<std::size_t>(gb::kCols * gb::kRows - gb::kMirrors - gb::kGems));
}

// ---- the record -----------------------------------------------------------------------------

TEST(GardendoorBoard, RecordRoundTripsAndRefusesWhatDoesNotFit) {
  gb::Board b = gb::StartConditions();
  ASSERT_TRUE(gb::Move(b.mirrors, 4, {4, 3}));
  b.gems = {1, 0, 1, 0};
  EXPECT_EQ(gb::Read(gb::Write(b)), b);

  const Value good = gb::Write(gb::StartConditions());
  struct Case {
    const char* what;
    std::function<void(Value&)> spoil;
  };
  const std::vector<Case> cases = {
      {"not a table", [](Value& v) { v = "mirrors"; }},
      {"nine mirrors", [](Value& v) { v["mirrors"].erase(v["mirrors"].size() - 1); }},
      {"five gems", [](Value& v) { v["gems"].push_back(0); }},
      {"a column out of the grid", [](Value& v) { v["mirrors"][0][0] = 8; }},
      {"a row of zero", [](Value& v) { v["mirrors"][0][1] = 0; }},
      {"a mirror on a gem", [](Value& v) { v["mirrors"][0] = Value::array({7, 4}); }},
      {"two mirrors on one point", [](Value& v) { v["mirrors"][9] = Value::array({1, 2}); }},
      {"a point as text", [](Value& v) { v["mirrors"][2] = "3,2"; }},
      {"a column as text", [](Value& v) { v["mirrors"][2][0] = "3"; }},
      {"a fraction", [](Value& v) { v["mirrors"][2][0] = 3.5; }},
      {"a gem of 2", [](Value& v) { v["gems"][1] = 2; }},
      {"a gem as text", [](Value& v) { v["gems"][1] = "1"; }},
      {"a gem as true", [](Value& v) { v["gems"][1] = true; }},
  };
  for (const Case& c : cases) {
    Value v = good;
    c.spoil(v);
    std::string why;
    EXPECT_FALSE(gb::Read(v, &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
    EXPECT_FALSE(gb::Readable(v)) << c.what;
  }
}

// ---- the fewest drags -----------------------------------------------------------------------

// Every ray the grid allows, from the source to the edge: at each point it
// passes straight (no mirror there) or turns (a mirror of the kind that
// turns it so). For each path that lights every gem, the drags it needs from
// a layout are at least, per kind, the larger of the mirrors that must leave
// the path and the turning points still lacking that kind; the least of
// these over all paths bounds every solution from below.
struct Plan {
  std::map<std::pair<int, int>, Kind> turns;
  std::set<std::pair<int, int>> straight;
};

int KindIx(Kind k) { return k == Kind::kRising ? 0 : 1; }

std::optional<int> LowerBound(const gb::Mirrors& from, const Plan& plan) {
  int count[2] = {0, 0}, fixed[2] = {0, 0}, need[2] = {0, 0}, leave[2] = {0, 0};
  for (int i = 1; i <= gb::kMirrors; ++i) ++count[KindIx(gb::kinds[Ix(i)])];
  for (const auto& [p, k] : plan.turns) {
    if (plan.straight.count(p)) return std::nullopt;
    const int m = gb::MirrorAt(from, {p.first, p.second});
    if (m && gb::kinds[Ix(m)] == k) {
      ++fixed[KindIx(k)];
      continue;
    }
    ++need[KindIx(k)];
    if (m) ++leave[KindIx(gb::kinds[Ix(m)])];
  }
  for (const auto& p : plan.straight)
    if (const int m = gb::MirrorAt(from, {p.first, p.second})) ++leave[KindIx(gb::kinds[Ix(m)])];
  int moves = 0;
  for (int k = 0; k < 2; ++k) {
    if (fixed[k] + need[k] > count[k]) return std::nullopt;
    moves += std::max(leave[k], need[k]);
  }
  return moves;
}

// `prune` cuts a path short once what it already needs is too much: the
// bound only grows as the path goes on.
void Paths(const std::function<void(const Plan&)>& each, const std::function<bool(const Plan&)>& prune) {
  Plan plan;
  std::set<std::tuple<int, int, int>> seen;
  std::function<void(Point, int)> walk = [&](Point p, int d) {
    static const int dc[4] = {1, 0, -1, 0}, dr[4] = {0, 1, 0, -1};
    const Point n{p.col + dc[d], p.row + dr[d]};
    if (!gb::InGrid(n)) {
      for (const Point& g : gb::gems_at)
        if (!plan.straight.count({g.col, g.row})) return;
      each(plan);
      return;
    }
    if (prune(plan)) return;
    if (!seen.insert({n.col, n.row, d}).second) return;
    const std::pair<int, int> key{n.col, n.row};
    // East 0, south 1, west 2, north 3: "/" swaps east with north and west with south.
    const auto turn = [](int dir, Kind k) { return k == Kind::kRising ? 3 - dir : (dir ^ 1); };
    if (auto t = plan.turns.find(key); t != plan.turns.end()) {
      walk(n, turn(d, t->second));
    } else {
      const bool added = plan.straight.insert(key).second;
      walk(n, d);
      if (added) plan.straight.erase(key);
      if (added && gb::GemAt(n) == 0 && plan.turns.size() < static_cast<std::size_t>(gb::kMirrors))
        for (Kind k : {Kind::kRising, Kind::kFalling}) {
          plan.turns[key] = k;
          walk(n, turn(d, k));
          plan.turns.erase(key);
        }
    }
    seen.erase({n.col, n.row, d});
  };
  walk(gb::source_at, 0);
}

// The drags that turn `from` into a layout of `plan`: the mirrors that must
// leave go to a turning point of their kind when one lacks it, else off the
// path; turning points still lacking their kind take a mirror from off the
// path. Played in an order where every target is free; none when stuck.
std::optional<std::vector<std::pair<int, Point>>> Drags(const gb::Mirrors& from, const Plan& plan) {
  std::vector<std::pair<int, int>> on_path;
  for (const auto& [p, k] : plan.turns) on_path.push_back(p);
  for (const auto& p : plan.straight) on_path.push_back(p);
  const auto OnPath = [&](Point p) {
    return plan.turns.count({p.col, p.row}) || plan.straight.count({p.col, p.row});
  };
  std::vector<int> leaving;
  std::vector<std::pair<Point, Kind>> lacking;
  for (int i = 1; i <= gb::kMirrors; ++i) {
    const Point p = from[Ix(i)];
    auto t = plan.turns.find({p.col, p.row});
    if (plan.straight.count({p.col, p.row}) || (t != plan.turns.end() && t->second != gb::kinds[Ix(i)]))
      leaving.push_back(i);
  }
  for (const auto& [p, k] : plan.turns) {
    const int m = gb::MirrorAt(from, {p.first, p.second});
    if (!m || gb::kinds[Ix(m)] != k) lacking.push_back({{p.first, p.second}, k});
  }
  std::vector<std::pair<int, std::optional<Point>>> wanted;  // no point: anywhere off the path
  std::set<int> used;
  for (const auto& [p, k] : lacking) {
    int pick = 0;
    for (int i : leaving)
      if (!used.count(i) && gb::kinds[Ix(i)] == k) { pick = i; break; }
    if (!pick)
      for (int i = 1; i <= gb::kMirrors && !pick; ++i)
        if (!used.count(i) && gb::kinds[Ix(i)] == k && !OnPath(from[Ix(i)])) pick = i;
    if (!pick) return std::nullopt;
    used.insert(pick);
    wanted.push_back({pick, p});
  }
  for (int i : leaving)
    if (!used.count(i)) wanted.push_back({i, std::nullopt});
  gb::Mirrors m = from;
  std::vector<std::pair<int, Point>> out;
  while (!wanted.empty()) {
    bool moved = false;
    for (std::size_t w = 0; w < wanted.size() && !moved; ++w) {
      auto [i, to] = wanted[w];
      if (!to)
        for (const Point& f : gb::FreePoints(m))
          if (!OnPath(f)) { to = f; break; }
      if (to && gb::Move(m, i, *to)) {
        out.push_back({i, *to});
        wanted.erase(wanted.begin() + static_cast<std::ptrdiff_t>(w));
        moved = true;
      }
    }
    if (!moved) return std::nullopt;
  }
  return out;
}

TEST(GardendoorBoard, ShortestSolutionTakesAHandfulOfDrags) {
  int bound = 1000;
  std::optional<std::vector<std::pair<int, Point>>> best;
  Paths(
      [&](const Plan& plan) {
        const std::optional<int> lb = LowerBound(gb::start_mirrors, plan);
        if (!lb || *lb > bound) return;
        bound = std::min(bound, *lb);
        std::optional<std::vector<std::pair<int, Point>>> d = Drags(gb::start_mirrors, plan);
        if (d && (!best || d->size() < best->size())) best = d;
      },
      [&](const Plan& plan) {
        const std::optional<int> lb = LowerBound(gb::start_mirrors, plan);
        return !lb || *lb > bound;
      });
  ASSERT_TRUE(best) << "no layout lights all four gems";
  // The drags found match the bound: nothing shorter exists.
  EXPECT_EQ(static_cast<int>(best->size()), bound);
  EXPECT_GE(bound, 4);
  EXPECT_LE(bound, 8);

  // Played through the board's own rules, they light every gem.
  gb::Mirrors m = gb::start_mirrors;
  std::string said = "shortest solution (" + std::to_string(best->size()) + " drags):";
  for (const auto& [i, to] : *best) {
    ASSERT_TRUE(gb::Move(m, i, to)) << "mirror " << i << " to " << Str(to);
    said += " mirror " + std::to_string(i) + " to " + Str(to) + ";";
  }
  std::cout << said << "\n";
  EXPECT_TRUE(gb::CheckWin(gb::LitGems(m)));
  // The first drags of it leave the door shut: no gem set is lit early.
  gb::Mirrors part = gb::start_mirrors;
  for (std::size_t k = 0; k + 1 < best->size(); ++k) {
    gb::Move(part, (*best)[k].first, (*best)[k].second);
    EXPECT_FALSE(gb::CheckWin(gb::LitGems(part))) << "won after " << k + 1 << " drags";
  }
}

TEST(GardendoorBoard, NoWinWithinTwoDragsByBruteForce) {
  // An independent check of the bound's low end: every one and two drags.
  const std::function<bool(const gb::Mirrors&, int)> wins = [&](const gb::Mirrors& m, int left) {
    if (gb::CheckWin(gb::LitGems(m))) return true;
    if (left == 0) return false;
    for (int i = 1; i <= gb::kMirrors; ++i)
      for (const Point& f : gb::FreePoints(m)) {
        gb::Mirrors n = m;
        gb::Move(n, i, f);
        if (wins(n, left - 1)) return true;
      }
    return false;
  };
  EXPECT_FALSE(wins(gb::start_mirrors, 2));
}

}  // namespace
