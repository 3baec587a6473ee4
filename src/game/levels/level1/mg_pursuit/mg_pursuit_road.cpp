// The chase's road: positions in segments, a perspective rule to the screen,
// and a tick that moves every car, tree and house one step and animates it
// there over the tick, so the motion is continuous.
#include <cmath>
#include <string>

#include "game/levels/level1/mg_pursuit/mg_pursuit.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/random.h"

namespace game {

namespace {

using plat::Channel;
namespace tune = mg_pursuit_tuning;

constexpr std::string_view kOvertaking = "assets/levels/level1/mg_pursuit/audio/aud_overtaking";
constexpr std::string_view kRoad2 = "grd_pursuit_road_2";
constexpr double kStopped = 0.01;
constexpr double kRoadFade = 0.1;
constexpr double kWinBrake = 0.98;

std::string Car(int kind) { return "obj_pursuit_car_" + std::to_string(kind); }
std::string CarAnim(int kind) { return "anm_pursuit_car_" + std::to_string(kind); }
std::string Tree(int side, int i) { return "obj_pursuit_tree_" + std::to_string(side) + std::to_string(i); }
std::string TreePicture(int i) { return "spr_pursuit_tree_1" + std::to_string(i); }
std::string HouseObj(int side, int kind) { return "obj_pursuit_house_" + std::to_string(side) + std::to_string(kind); }
std::string HousePicture(int side, int kind) {
  return "spr_pursuit_house_" + std::to_string(side) + std::to_string(kind);
}
std::string HouseHub(int side) { return "obj_pursuit_househub_" + std::to_string(side); }
double HouseLength(int kind) { return tune::kHouseLength[static_cast<std::size_t>(kind)]; }
std::size_t U(int i) { return static_cast<std::size_t>(i); }

// Eight groups of three, 10 apart within a group and 22 between groups.
double TreeStart(int i) {
  // Tree 1 starts at 2081 and tree 3 at 2061; tree 4 opens the next group at 2039, 22 behind it.
  // At the start, then, a higher number means a tree farther from the end of the road.
  const int group = (i - 1) / 3, in_group = (i - 1) % 3;
  return 2081 - group * 42 - in_group * 10;
}
constexpr int kTreesShown = 15;

}  // namespace

int mg_pursuit::Rand(int n) const { return plat_.random().Int(0, n - 1); }

// ---- perspective ------------------------------------------------------------------------------------------

plat::Point mg_pursuit::GetPoint(int i, double pos, std::string_view name, double* scale) const {
  // At pos = n the base of the power is 1, so m is 1 and the point is exactly (finish x,
  // kCenterRoadLength) at full scale. Smaller positions shrink y and the scale by both pos / n and
  // m, which packs distant segments together near the origin. scale may be null.
  const double n = kRoadSegments;
  const double m = std::pow(1 + (pos / n) * tune::kDistanceMul - tune::kDistanceMul, tune::kDistanceDegree);
  const double l = tune::kCenterRoadLength;
  const double y = (l / n * pos) * m;
  const double max = name == "car" ? tune::kCarMaxScale : name == "tree" ? tune::kTreeMaxScale : tune::kHouseMaxScale;
  if (scale) *scale = (max / n * pos) * m;
  // During a turn the finish x is read from helper objects in the scene, so the point follows
  // wherever they have got to; otherwise it comes from the table row of the current road_pos_. x
  // is then f * y / l: half of the full y gives half of the finish x.
  double f = 0;
  if (in_turning_) {
    f = plat_.scene().Get("obj_pursuit_" + std::string(name) + "_finish_" + std::to_string(i), plat::Prop::X);
  } else if (name == "car") {
    f = tune::kCarFinishX[U(road_pos_)][U(i)];
  } else if (name == "tree") {
    f = tune::kTreeFinishX[U(road_pos_)][U(i)];
  } else {
    f = tune::kHouseFinishX[U(road_pos_)][U(i)];
  }
  return {f * y / l, y};
}

// ---- the start state and the layout ---------------------------------------------------------------------

void mg_pursuit::RoadStartState() {
  plat::Scene& s = plat_.scene();
  plat::Animator& an = plat_.anim();
  pos_car_.fill(Lane{});
  car_alp_.fill(0);
  cur_car_frame_.fill(0);
  cur_car_func_.fill(0);
  for (auto& l : pos_house_) l.clear();
  for (auto& a : house_alp_) a.fill(0);
  house_next_.fill(0);
  del_tree_before_win_house_.reset();
  del_tree_after_win_house_ = 0;
  road_stoped_ = false;
  for (int side = 1; side <= 2; ++side)
    for (int kind = 1; kind <= (side == 1 ? kWinHouse : tune::kHouseNumber); ++kind) {
      const std::string h = HouseObj(side, kind);
      an.StopAll(h);
      s.SetPos(h, 0, 0);
      s.Set(h, plat::Prop::Z, 0);
      s.SetScale(h, 0, 0);
      s.Set(h, plat::Prop::Alpha, 0);
      an.StopAll(HousePicture(side, kind));
      s.Set(HousePicture(side, kind), plat::Prop::ScaleX, side == 1 ? 1 : -1);
    }
  for (int i = 1; i <= kTrees; ++i) {
    pos_tree_[U(i)] = TreeStart(i);
    tree_alp_[U(i)] = i <= kTreesShown ? 1 : 0;
    for (int side = 1; side <= 2; ++side) {
      an.StopAll(Tree(side, i));
      s.Set(Tree(side, i), plat::Prop::Alpha, tree_alp_[U(i)]);
    }
    s.SetVisible(TreePicture(i), true);
  }
}

void mg_pursuit::DrawScene() {
  plat::Scene& s = plat_.scene();
  const double n = kRoadSegments;
  for (int side = 1; side <= 2; ++side) {
    // Houses are laid from the near end backwards: lengths of 100 and 80 would put them at n - 100
    // and n - 180. The list thus keeps the nearest house first, which MoveHouse relies on when it
    // drops the front and appends at the back.
    double total = 0;
    int z = 20;
    while (total < n - kStartSegment) {
      const int kind = FindFreeHouse(side);
      total += HouseLength(kind);
      const double pos = n - total;
      pos_house_[U(side)].push_back({kind, pos});
      const std::string h = HouseObj(side, kind);
      if (s.ParentName(h) != HouseHub(side)) s.Attach(h, HouseHub(side));
      double scale = 0;
      const plat::Point p = GetPoint(side, pos, "house", &scale);
      s.SetPos(h, p.x, p.y);
      s.SetScale(h, scale, scale);
      s.Set(h, plat::Prop::Z, z);
      if (pos >= kShowSegment - HouseLength(kind) / 2) {
        s.Set(h, plat::Prop::Alpha, 1);
        s.SetVisible(h, true);
        house_alp_[U(side)][U(kind)] = 1;
      }
      --z;
    }
  }
  // Picked after the lists are filled, because FindFreeHouse avoids the kinds standing in them.
  // Slot 0 is only padding.
  house_next_ = {0, FindFreeHouse(1), FindFreeHouse(2)};
  for (int i = 1; i <= kTrees; ++i)
    for (int side = 1; side <= 2; ++side) {
      double scale = 0;
      const plat::Point p = GetPoint(side, pos_tree_[U(i)], "tree", &scale);
      s.SetPos(Tree(side, i), p.x, p.y);
      s.SetScale(Tree(side, i), scale, scale);
    }
  CheckFreeRoad();
}

// ---- the tick ---------------------------------------------------------------------------------------------

void mg_pursuit::Move() {
  // The three moves share one move_speed_; the scaling below counts from the next tick. MoveCars
  // comes last and also restarts the timer for that tick.
  MoveTree();
  MoveHouse();
  MoveCars();
  auto scale_all = [this](double f) {
    move_speed_ *= f;
    for (int k = 1; k <= kCarNumber; ++k) car_speed_[U(k)] *= f;
  };
  plat::Scene& s = plat_.scene();
  plat::Animator& an = plat_.anim();
  if (in_win_ == 1) return;
  if (in_win_ == 2) {
    // The road fades at 0.1 and the run ends at 0.01; at 2 percent off per tick that is about 114
    // ticks later.
    scale_all(kWinBrake);
    if (move_speed_ <= kRoadFade && !road_stoped_) {
      road_stoped_ = true;
      an.Stop(kRoad2, Channel::Alpha);
      an.To(kRoad2, Channel::Alpha, {0}, 0.3);
    } else if (move_speed_ <= kStopped) {
      // MoveCars has already restarted the timer in this same tick, so it has to be stopped here
      // or another Move would follow the win.
      s.TimerStop(kMoveTimer);
      for (int l = 1; l <= 3; ++l) {
        Lane& c = pos_car_[U(l)];
        if (c.kind == 0) continue;
        an.StopAll(Car(c.kind));
        s.Set(Car(c.kind), plat::Prop::Alpha, 0);
        s.SetScale(Car(c.kind), 0, 0);
        car_alp_[U(c.kind)] = 0;
        c = Lane{};
      }
      HubsOf(plat_)->cmn.Lock(0);
      Win();
    }
    return;
  }
  if (in_reset_) {
    scale_all(1 - tune::kCrashDec);
    if (move_speed_ <= kStopped) ResetComplete();
    return;
  }
  if (in_crash_ == 0) {
    navigator_anim_tme_ *= 1 - tune::kSpeedInc;
    scale_all(1 + tune::kSpeedInc);
  } else if (in_crash_ == 1) {
    scale_all(1 - tune::kCrashDec);
    if (move_speed_ <= tune::kCrashSpeed) in_crash_ = 2;
  } else {
    scale_all(1 + tune::kCrashInc);
    if (move_speed_ >= move_speed_after_crash_) {
      // The growth steps can overshoot, so both speeds are put back to the exact stored values and
      // their ratio carries no rounding error.
      move_speed_ = move_speed_after_crash_;
      car_speed_ = car_speed_after_crash_;
      in_crash_ = 0;
    }
  }
}

void mg_pursuit::ApplySideView(int lane, int target_lane) {
  // A car in lane 1 with the target in lane 3 gets func 2, the right view; from lane 3 to lane 1
  // it gets func 1. In the target's own lane the last view stays.
  const int kind = pos_car_[U(lane)].kind;
  if (kind < 1 || kind > 4 || lane == target_lane) return;
  const int func = lane < target_lane ? 2 : 1;
  if (cur_car_func_[U(kind)] == func) return;
  cur_car_func_[U(kind)] = func;
  plat_.scene().UserData(CarAnim(kind))["func"] =
      "func_car_" + std::to_string(kind) + (func == 2 ? "_anim_right" : "_anim_left");
}

void mg_pursuit::MoveCars() {
  plat::Scene& s = plat_.scene();
  plat::Animator& an = plat_.anim();
  const double n = kRoadSegments;
  // For r lanes of distance the frame runs between the two ends in kCarFrame as t goes from 0 at
  // the start segment to 1 at the end: ends of 10 and 30 would give 20 at t = 0.5.
  auto frame_for = [](int r, double t) {
    if (r == 0) return 0.0;
    const auto& f = tune::kCarFrame[U(r)];
    return f[0] + (f[1] - f[0]) * t;
  };
  for (int lane = 1; lane <= 3; ++lane) {
    Lane& c = pos_car_[U(lane)];
    const int kind = c.kind;
    if (kind == 0) continue;
    const bool car = kind <= 4;
    const std::string obj = Car(kind);
    if (car) {
      const int r = std::abs(lane - road_pos_);
      const double t = (c.pos - kCarStartSegment) / (n - kCarStartSegment);
      double frame = frame_for(r, t);
      if (in_turning_ && pre_road_pos_ != 0) {
        // A turn blends from the frame for the old lane distance to the new one. With 0.25 left on
        // the timer, done is 0.75, so three quarters of the change is shown.
        const double old = frame_for(std::abs(lane - pre_road_pos_), t);
        const double done = 1 - s.TimerRemaining(kTurnTimer);
        frame = old + (frame - old) * done;
      }
      const int f = static_cast<int>(std::floor(frame));
      if (f != cur_car_frame_[U(kind)]) {
        cur_car_frame_[U(kind)] = f;
        s.Set(CarAnim(kind), plat::Prop::Frame, f);
      }
    }
    double sa = 0, sb = 0;
    const plat::Point a = GetPoint(lane, c.pos, "car", &sa);
    const plat::Point b = GetPoint(lane, c.pos + car_speed_[U(kind)], "car", &sb);
    an.Start(obj, Channel::Pos, {{0, 0, {a.x, a.y}}, {tune::kTick, 0, {b.x, b.y}}});
    an.Start(obj, Channel::Scale, {{0, 0, {sa, sa}}, {tune::kTick, 0, {sb, sb}}});
    if (car_alp_[U(kind)] == 0 && c.pos >= kShowSegment) {
      an.Start(obj, Channel::Alpha, {{0, 0, {0}}, {tune::kShowTime, 0, {1}}});
      car_alp_[U(kind)] = 1;
    }
    if (car && in_win_ == 0 && !car_aud_overtaking_ && c.pos >= kOvertakingSegment && c.pos < n - 1) {
      HubsOf(plat_)->cmn.PlayAudio("snd", kOvertaking);
      car_aud_overtaking_ = true;
    }
    c.pos += car_speed_[U(kind)];
    if (c.pos >= n) {
      an.Stop(obj, Channel::Pos);
      an.Stop(obj, Channel::Scale);
      an.Stop(obj, Channel::Alpha);
      s.Set(obj, plat::Prop::Alpha, 0);
      s.SetScale(obj, 0, 0);
      EndOfRoad(lane);
    }
  }
  // New traffic once all three lanes have moved: a pair stays in step and
  // the next pair enters in the same tick.
  if (in_win_ == 0) CheckFreeRoad();
  playing_aud_crash3_ = false;
  s.TimerStart(kMoveTimer, tune::kTick, ctx::Again<mg_pursuit>(plat_, [](mg_pursuit& m) { m.Move(); }));
}

void mg_pursuit::CheckFreeRoad() {
  plat::Scene& s = plat_.scene();
  int free = 0;
  for (int l = 1; l <= 3; ++l)
    if (pos_car_[U(l)].kind == 0) ++free;
  // At least one lane must stay free. With all three empty, the forward scan fills lanes 1 and 2
  // and leaves 3; the backward scan fills 3 and 2 and leaves 1. With two empty only one is filled,
  // with one empty none.
  const bool forward = Rand(2) == 0;
  for (int step = 0; step < 3 && free > 1; ++step) {
    const int lane = forward ? step + 1 : 3 - step;
    Lane& c = pos_car_[U(lane)];
    if (c.kind != 0) continue;
    const int kind = FindFreeCar();
    // Written before the next search and before ApplySideView, since both read the kind from
    // pos_car_.
    c = {kind, static_cast<double>(kCarStartSegment)};
    --free;
    s.Set(Car(kind), plat::Prop::Z, 3 - std::abs(lane - road_pos_));
    ApplySideView(lane, road_pos_);
  }
}

int mg_pursuit::FindFreeCar() const {
  // The search starts at a random kind and steps on cyclically, the last kind wrapping to 1, so it
  // ends after one full circle at the latest.
  int kind = Rand(kCarNumber) + 1;
  auto taken = [this](int k) {
    for (int l = 1; l <= 3; ++l)
      if (pos_car_[U(l)].kind == k) return true;
    return false;
  };
  for (int i = 0; i < kCarNumber && taken(kind); ++i) kind = kind % kCarNumber + 1;
  return kind;
}

int mg_pursuit::FindFreeHouse(int side) const {
  // The same circular search as for cars. If each kind already stands on this side, the circle
  // ends on the kind it began with, and that one is returned though taken.
  int kind = Rand(tune::kHouseNumber) + 1;
  auto taken = [this, side](int k) {
    for (const House& h : pos_house_[U(side)])
      if (h.kind == k) return true;
    return false;
  };
  for (int i = 0; i < tune::kHouseNumber && taken(kind); ++i) kind = kind % tune::kHouseNumber + 1;
  return kind;
}

void mg_pursuit::MoveTree() {
  plat::Scene& s = plat_.scene();
  plat::Animator& an = plat_.anim();
  for (int i = 1; i <= kTrees; ++i) {
    // Both sides share one position and one alpha flag, so pos may only advance after both trees
    // are started.
    double& pos = pos_tree_[U(i)];
    for (int side = 1; side <= 2; ++side) {
      double sa = 0, sb = 0;
      const plat::Point a = GetPoint(side, pos, "tree", &sa);
      const plat::Point b = GetPoint(side, pos + move_speed_, "tree", &sb);
      an.Start(Tree(side, i), Channel::Pos, {{0, 0, {a.x, a.y}}, {tune::kTick, 0, {b.x, b.y}}});
      an.Start(Tree(side, i), Channel::Scale, {{0, 0, {sa, sa}}, {tune::kTick, 0, {sb, sb}}});
    }
    if (tree_alp_[U(i)] == 0 && pos >= kShowSegment) {
      for (int side = 1; side <= 2; ++side)
        an.Start(Tree(side, i), Channel::Alpha, {{0, 0, {0}}, {tune::kShowTime, 0, {1}}});
      tree_alp_[U(i)] = 1;
    }
    pos += move_speed_;
    if (pos < kRoadSegments) continue;
    // Any overshoot past the end is dropped; the pair is hidden and re-enters at the far end, to
    // fade in again at kShowSegment.
    pos = kStartSegment;
    tree_alp_[U(i)] = 0;
    for (int side = 1; side <= 2; ++side) {
      an.Stop(Tree(side, i), Channel::Alpha);
      s.Set(Tree(side, i), plat::Prop::Alpha, 0);
    }
    if (in_win_ == 0) continue;
    // The first tree to wrap once in_win_ is set also hides the three that wrapped before it: with
    // 24 trees, i = 5 hides 4, 3 and 2, and i = 1 hides 24, 23 and 22. The block below hides tree
    // i and the next three to wrap.
    if (!del_tree_before_win_house_) {
      for (int k = 1; k <= 3; ++k) s.SetVisible(TreePicture((i - k + kTrees - 1) % kTrees + 1), false);
      del_tree_before_win_house_ = i;
    }
    if (del_tree_after_win_house_ < 4) {
      ++del_tree_after_win_house_;
      s.SetVisible(TreePicture(i), false);
    }
  }
}

void mg_pursuit::MoveHouse() {
  plat::Scene& s = plat_.scene();
  plat::Animator& an = plat_.anim();
  for (int side = 1; side <= 2; ++side) {
    std::vector<House>& list = pos_house_[U(side)];
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      const std::string h = HouseObj(side, it->kind);
      double sa = 0, sb = 0;
      const plat::Point a = GetPoint(side, it->pos, "house", &sa);
      const plat::Point b = GetPoint(side, it->pos + move_speed_, "house", &sb);
      an.Start(h, Channel::Pos, {{0, 0, {a.x, a.y}}, {tune::kTick, 0, {b.x, b.y}}});
      an.Start(h, Channel::Scale, {{0, 0, {sa, sa}}, {tune::kTick, 0, {sb, sb}}});
      int& alp = house_alp_[U(side)][U(it->kind)];
      if (alp == 0 && it->pos >= kShowSegment - HouseLength(it->kind) / 2) {
        s.SetVisible(h, true);
        an.Start(h, Channel::Alpha, {{0, 0, {0}}, {tune::kShowTime, 0, {1}}});
        alp = 1;
      }
      // The mark is tested before the step is added, and Move sees the new state in this same
      // tick, so braking begins at once.
      if (in_win_ == 1 && it->kind == kWinHouse && it->pos > kWinHouseMark) in_win_ = 2;
      it->pos += move_speed_;
    }
    // The list is ordered nearest first, so looking at the front is enough. Its kind must be read
    // before erase removes the entry.
    if (!list.empty() && list.front().pos >= kRoadSegments) {
      const std::string h = HouseObj(side, list.front().kind);
      an.StopAll(h);
      s.Set(h, plat::Prop::Alpha, 0);
      s.SetScale(h, 0, 0);
      house_alp_[U(side)][U(list.front().kind)] = 0;
      list.erase(list.begin());
    }
    const int next = house_next_[U(side)];
    // The newest house must have moved on by the next one's length plus the gap: length 50 and gap
    // 5 would let it enter once the last stands 55 past the start. A next of 0 lets no house
    // enter.
    if (next != 0 && (list.empty() || list.back().pos >= kStartSegment + HouseLength(next) + tune::kHouseGap)) {
      list.push_back({next, static_cast<double>(kStartSegment)});
      const std::string h = HouseObj(side, next);
      if (s.ParentName(h) != HouseHub(side)) s.Attach(h, HouseHub(side));
      an.Stop(HousePicture(side, next), Channel::ScaleX);
      s.Set(HousePicture(side, next), plat::Prop::ScaleX, tune::kHouseTurningScaleX[U(side)][U(road_pos_)]);
      const int m = static_cast<int>(list.size());
      // Renumbers the whole side so the newest, farthest house gets 0: three houses get 2, 1 and
      // 0.
      for (int k = 0; k < m; ++k) s.Set(HouseObj(side, list[U(k)].kind), plat::Prop::Z, m - (k + 1));
      // Chosen after the push, so the house just entered counts as taken.
      house_next_[U(side)] = FindFreeHouse(side);
    }
  }
}

}  // namespace game
