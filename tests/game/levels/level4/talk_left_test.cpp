// A character's talk left for the credits by the phone's back button and
// entered again, played through the front end as a player plays it.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/frontend.h"
#include "game/register.h"
#include "harness/harness.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// `hoa --platform android --start level4` on a copy of a prepared profile
// folder of the play-throughs; what it printed.
std::string PlayOnPhone(const std::string& profile, const std::string& commands) {
  hoatest::TempDir profiles("hoa-talk-profiles"), documents("hoa-talk-docs");
  std::filesystem::copy(std::filesystem::path(HOA_SOURCE_DIR) / "tests/playthrough/profiles" / profile,
                        profiles.path(), std::filesystem::copy_options::recursive);
  std::vector<std::string> args = {"hoa",        "--assets",         hoatest::RepoAssets().string(),
                                   "--profiles", profiles.path().string(), "--documents",
                                   documents.path().string(), "--platform", "android",
                                   "--start",    "level4"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::istringstream in(commands);
  std::ostringstream out;
  EXPECT_EQ(app::RunFrontEnd(static_cast<int>(args.size()), argv.data(), game::RegisterAll, in, out), 0);
  return out.str();
}

// Where each of `lines` is printed, each after the one before; npos for
// those not found in that order.
std::vector<std::size_t> InOrder(const std::string& out, const std::vector<std::string>& lines) {
  std::vector<std::size_t> at;
  std::size_t from = 0;
  for (const std::string& line : lines) {
    const std::size_t found = from == std::string::npos ? std::string::npos : out.find(line, from);
    at.push_back(found);
    from = found == std::string::npos ? found : found + line.size();
  }
  return at;
}

TEST(TalkLeft, TheCreditsGiveBackTheTalkWithTheInterfaceStillOutOfReach) {
  const std::string out = PlayOnPhone("level4_fairy_talk",
                                      "wait 2\n"
                                      "click gzz_ingingerbreadhouse_magiccrib\n"
                                      "wait 2\n"
                                      "back\n"
                                      "wait 1\n"
                                      "click dialog_options_button_credits\n"
                                      "wait 2\n"
                                      "back\n"
                                      "wait 2\n"
                                      "look\n"
                                      "click obj_int_button_map\n"
                                      "wait 15\n"
                                      "click obj_int_button_map\n"
                                      "wait 1\n"
                                      "quit\n");
  // Back in the house mid-talk only the talk's own buttons answer, and no
  // way out through the map opens; the talk runs out on its own time into
  // her hand-out, and then the map opens.
  const std::vector<std::string> lines = {"room: rm_credits",
                                          "room: rm_ingingerbreadhouse",
                                          "controls: none\nin the room:\n  spr_character_dialog_skip",
                                          "error: obj_int_button_map takes no input",
                                          "The fairy holds out a piece of the rune stone. I should take it.",
                                          "text txt_int_map_global_task_txt"};
  const std::vector<std::size_t> at = InOrder(out, lines);
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_NE(at[i], std::string::npos) << lines[i] << "\n" << out;
  EXPECT_EQ(out.find("takes no input"), out.rfind("takes no input")) << out;
  EXPECT_THAT(out, Not(HasSubstr("! seam:")));
}

}  // namespace
