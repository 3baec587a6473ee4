#pragma once
// The phone's back button: closes what is on top, else leaves the room the
// way its own back control would (the chapter files' "back"), else opens the
// in-game menu. Owned by common_impl, whose named operations reach it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plat {
class Platform;
}

namespace game {

class BackButton {
 public:
  explicit BackButton(plat::Platform& p) : plat_(p) {}

  void AndroidBackPressed();
  void EnableAndroidBackButton(bool param) { enabled_ = param; }
  // Position of the first element equal to elem, counting from 1; 0 when none.
  static std::size_t FindIndex(const std::vector<std::string>& arr, std::string_view elem);

 private:
  plat::Platform& plat_;
  bool enabled_ = true;  // on at every start
};

}  // namespace game
