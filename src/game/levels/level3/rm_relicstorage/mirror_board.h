#pragma once
// The magic mirror's five loose pieces, without their scene: each has its
// place in the frame and its place in the tray beside it. A piece let go
// close enough to its own place in the frame snaps in; any other flies back
// to the tray. The mirror is mended when all five are in.
//
// Pieces count from 1, as the scene's names do. Positions are in units of
// the close-up's own frame: the frame, the tray and the carrier of the
// dragged piece all stand at the close-up's origin, so one offset serves in
// all three. The record "win_magicmirror" keeps `state` = five flags, 1 where
// the piece is in the frame.
#include <array>
#include <optional>
#include <string>

#include "platform/value.h"

namespace game::mirror_board {

inline constexpr int kPieces = 5;
// A release counts for the piece's place within this many units (the edge
// counts as inside).
inline constexpr double kSnap = 30;
// How far from the close-up's origin a piece may be carried, on each axis.
inline constexpr double kReach = 250;
// Seconds per unit of the flight into the frame and back to the tray.
inline constexpr double kIntoFrame = 0.005;
inline constexpr double kBackToTray = 0.002;

struct Spot {
  double x = 0, y = 0;
  bool operator==(const Spot&) const = default;
};

inline constexpr std::array<Spot, kPieces> frame_places = {{{-73, 17}, {-3, 6}, {29, -35}, {-94, -28}, {-29, -114}}};
inline constexpr std::array<Spot, kPieces> tray_places = {
    {{180, 121}, {-203, -141}, {170, -133}, {179, -2}, {-207, 49}}};

using State = std::array<int, kPieces>;

Spot FramePlace(int piece);
Spot TrayPlace(int piece);
// The whole units at or below the point, each held within ±kReach.
Spot Clamp(Spot p);
// True when `p` lies within kSnap of the piece's place in the frame.
bool Hits(Spot p, int piece);
// `per_unit` seconds for each unit of the straight way, within 0.1 .. 0.4 s.
double FlightTime(Spot from, Spot to, double per_unit);
// The first piece not yet in the frame, 0 when all are in.
int FirstMissing(const State& s);
int Placed(const State& s);

// The record's `state`: five whole numbers, each 0 or 1. nullopt (and
// `why`) for one that does not fit.
std::optional<State> Read(const plat::Value& state, std::string* why = nullptr);
bool Readable(const plat::Value& state);
plat::Value Write(const State& s);

}  // namespace game::mirror_board
