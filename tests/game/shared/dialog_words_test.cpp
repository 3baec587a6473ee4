// The system dialogs say in words what their pictures show, as `look` reads
// them on the real game: a check box ticked or not, each game mode's charge
// times, the chosen profile and the one a delete would remove.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/register.h"
#include "harness/front_end_run.h"
#include "harness/harness.h"

namespace {

using ::testing::HasSubstr;

std::string Play(const std::string& script) {
  hoatest::TempDir profiles("hoa-dialog-profiles"), documents("hoa-dialog-docs");
  std::vector<std::string> args = {"hoa", "--assets", hoatest::RepoAssets().string(), "--profiles",
                                   profiles.path().string(), "--documents", documents.path().string(),
                                   "--profile", "Ann"};
  const hoatest::FrontEndOutcome o = hoatest::RunFrontEnd(std::move(args), script, game::RegisterAll);
  EXPECT_EQ(o.code, 0) << o.out;
  return o.out;
}

// From the intro to the main menu.
const std::string kToMenu = "wait 1.5\nclick obj_intro_logo\nwait 5\nclick obj_int_dialog_video_skip\nwait 2\n";

TEST(DialogWords, ACheckBoxSaysWhetherItIsTicked) {
  const std::string out =
      Play(kToMenu + "click menu_but_options\nwait 1\nlook\nclick dialog_options_fullscreen\nwait 0.5\nlook\n");
  EXPECT_THAT(out, HasSubstr("dialog_options_fullscreen \"Full screen\" (not ticked)\n"));
  EXPECT_THAT(out, HasSubstr("dialog_options_fullscreen \"Full screen\" (ticked)\n"));
  EXPECT_THAT(out, ::testing::Not(HasSubstr("dialog_options_button_center \"Close\" (")));
}

TEST(DialogWords, EachGameModeSaysItsChargeTimes) {
  const std::string out = Play(kToMenu + "click menu_but_options\nwait 1\nclick dialog_options_button_gamemode\nwait 1\nlook\n");
  EXPECT_THAT(out, HasSubstr("txt_dialog_gamemode_casual_about: \"Hints recharge in 30 s, skips in 30 s.\""));
  EXPECT_THAT(out, HasSubstr("txt_dialog_gamemode_advanced_about: \"Hints recharge in 60 s, skips in 60 s.\""));
  EXPECT_THAT(out, HasSubstr("txt_dialog_gamemode_hardcore_about: \"No hints, no skips.\""));
  // The custom mode as its settings stand: the profile's defaults here.
  EXPECT_THAT(out, HasSubstr("txt_dialog_gamemode_custom_about: \"Hints recharge in 90 s, skips in 90 s.\""));
  EXPECT_THAT(out, HasSubstr("dialog_gamemode_casual_check \"Casual\" (ticked)"));
  EXPECT_THAT(out, HasSubstr("dialog_gamemode_hardcore_check \"Hardcore\" (not ticked)"));
}

TEST(DialogWords, TheProfilesSayWhichIsChosenAndWhichADeleteRemoves) {
  const std::string out = Play(kToMenu + "click menu_but_profile\nwait 1\nlook\nclick dialog_profile_button_right\nwait 1\nlook\n");
  EXPECT_THAT(out, HasSubstr("txt_dialog_profile_chosen: \"Chosen: Ann\""));
  EXPECT_THAT(out, HasSubstr("\"Delete this profile? (Ann)\""));
}

}  // namespace
