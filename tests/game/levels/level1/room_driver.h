#pragma once
// Chapter 1's rooms are driven by the shared room driver on chapter 1's game.
#include "harness/room_driver.h"
#include "level1_fixture.h"

namespace level1test {

template <class M>
using RoomDriver = hoatest::RoomDriver<Fixture, M>;

}  // namespace level1test
