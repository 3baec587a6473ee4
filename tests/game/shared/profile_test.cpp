// Profiles: defaults, progress resets, selection, the test after selection
// and the new-name rules.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/testchapter/testchapter.h"

namespace {

using plat::Value;

// Starts the shell without a profile, so each test decides itself when defaults are made or a
// profile is chosen. G() and Cmn() return references into the live record: writing through them
// changes what the game sees, and they should be asked for again after a reset or load.
class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override { f_.H().Start("testaway"); }
  game::common& C() { return f_.Common(); }
  Value& G() { return f_.P().profile_global(); }
  Value& Cmn(const char* type) { return G()["progress"][type]["common"]; }
  testchapter::Fixture f_{{.with_profile = false}};
};

// Compare AFreshProfile below, where ProfileInit sets the mode to 0.
TEST_F(ProfileTest, BeforeAnyLoadTheRecordInHandIsInAdvancedMode) { EXPECT_EQ(G()["gamemode"], 1); }

TEST_F(ProfileTest, AFreshProfile) {
  C().ProjectSet();
  C().ProfileInit();
  EXPECT_EQ(G()["currentprogress"], "std");
  EXPECT_EQ(G()["gamemode"], 0);
  EXPECT_EQ(G()["inventory_autohide"], false);
  EXPECT_EQ(G()["project"]["name"], "Hoa");
  // Each progress type starts at its own chapter. A size of 1 means the shared "common" record is
  // the sole entry, with no step yet begun.
  for (auto [type, chapter] : {std::pair{"std", "level1"}, {"ext", "level4"}, {"secret", "level"}}) {
    SCOPED_TRACE(type);
    ASSERT_EQ(G()["progress"][type].size(), 1u) << "no progress records";
    EXPECT_EQ(Cmn(type), (Value{{"gamestart", false}, {"gamewin", false}, {"chapter", chapter}, {"hinttimer", 0}}));
  }
  // The core's defaults.
  EXPECT_EQ(G()["achiev"]["seven_mg_without_skip"], Value::array({0, 0, 5}));
  EXPECT_EQ(G()["achiev"]["all_mg_without_skip"], Value::array({0, 0, 35}));
  EXPECT_EQ(G()["bonus"].size(), 150u);
  EXPECT_EQ(G()["custom_gamemode"]["hint_rechange"], 90);
  EXPECT_EQ(G()["secretroom"]["prize_unlocked"], Value::array({0, 0, 0}));
  EXPECT_EQ(G()["map_diary_notes"], (Value{{"std", Value::array()}, {"ext", Value::array()}}));
}

TEST_F(ProfileTest, ResettingATypeKeepsGamewinAndClearsTheProfileWideKeys) {
  C().ProfileInit();
  Value& std_table = G()["progress"]["std"];
  std_table["get_key"] = game::progress::NewRecord(1);
  Cmn("std")["gamewin"] = true;
  Cmn("std")["currentroom"] = "rm_attic";
  Cmn("ext")["gamestart"] = true;
  G()["custom_gamemode"]["fx"] = 0;
  G()["clues"] = Value::array({3});
  G()["start_room"] = Value::array({Value::array({"ho_debris", 2})});
  G()["map_diary_pages"]["std"] = 4;

  // A copy, not a reference: the reset rewrites the very table that Cmn points into, and it reads
  // gamewin from this value.
  const Value kept = Cmn("std");
  C().ProgressReset("std", &kept);
  // Of the kept record only gamewin comes through; currentroom is gone and the rest is back at the
  // defaults.
  EXPECT_EQ(Cmn("std"), (Value{{"gamestart", false}, {"gamewin", true}, {"chapter", "level1"}, {"hinttimer", 0}}));
  EXPECT_FALSE(G()["progress"]["std"].contains("get_key"));
  EXPECT_EQ(Cmn("ext")["gamestart"], true) << "other types untouched";
  // fx was set to 0 above, so the 1 shows that the custom mode went back to its default even
  // though it belongs to no single progress type.
  EXPECT_EQ(G()["custom_gamemode"]["fx"], 1);
  EXPECT_EQ(G()["clues"], Value::array());
  EXPECT_EQ(G()["start_room"], Value::array());
  EXPECT_EQ(G()["map_diary_pages"]["std"], 0);
}

TEST_F(ProfileTest, ResettingExtMakesItTheTypeInUseOnlyOnceTheStoryStarted) {
  C().ProfileInit();
  // std has gamestart false at this point, so the reset clears ext but leaves std in use. Once the
  // flag is set below, the same call switches to ext.
  C().ProgressReset("ext");
  EXPECT_EQ(G()["currentprogress"], "std");
  Cmn("std")["gamestart"] = true;
  C().ProgressReset("ext");
  EXPECT_EQ(G()["currentprogress"], "ext");
  EXPECT_EQ(Cmn("ext")["chapter"], "level4");
}

TEST_F(ProfileTest, NameTrimmingRemovesSpacesOnly) {
  struct Case {
    std::string_view typed, trimmed;
  };
  // A name of spaces alone becomes empty, a leading tab stays, and so does a space inside the
  // name.
  for (const Case& c : {Case{"  Anna ", "Anna"}, Case{"   ", ""}, Case{"\tAnna", "\tAnna"}, Case{"A b", "A b"},
                        Case{"", ""}}) {
    EXPECT_EQ(game::common::ProfileNameTrim(c.typed), c.trimmed) << '"' << c.typed << '"';
  }
}

TEST_F(ProfileTest, NewNameRules) {
  using R = game::common::NewProfile;
  plat::ProfileStore& store = f_.P().profiles();
  EXPECT_EQ(C().ProfileAdd("  Anna "), R::kAdded);
  EXPECT_EQ(store.Current(), "Anna");
  // The selected number counts from 1 in the order of the list, so after three names are stored
  // Bob is number 3.
  EXPECT_EQ(C().profile_selected(), 1);
  struct Case {
    std::string_view typed;
    R result;
  };
  // Names are compared without regard to case and after trimming, so "ANNA" and " anna" both meet
  // the stored "Anna". A name with a control character gets kExists as well, although no such name
  // is listed.
  for (const Case& c : {Case{"   ", R::kEmpty}, Case{"ANNA", R::kExists}, Case{" anna", R::kExists},
                        Case{"Ännä", R::kAdded}, Case{"Bob", R::kAdded}, Case{"\x01x", R::kExists}}) {
    EXPECT_EQ(C().ProfileAdd(c.typed), c.result) << c.typed;
  }
  EXPECT_EQ(store.List(), (std::vector<std::string>{"Anna", "Ännä", "Bob"}));
  EXPECT_EQ(C().profile_selected(), 3);
  EXPECT_EQ(store.Current(), "Bob");
  // Selected with the fresh flag: defaults in hand, stored at once.
  EXPECT_EQ(G()["gamemode"], 0);
  // The record in hand is emptied first, so what is read after Load can have come from the disk
  // alone.
  G() = Value();
  ASSERT_TRUE(store.Load());
  EXPECT_EQ(G()["currentprogress"], "std");
}

TEST_F(ProfileTest, SelectingAStoredProfileLoadsItAndAppliesItsMode) {
  plat::ProfileStore& store = f_.P().profiles();
  ASSERT_NE(store.Add("Anna"), 0);
  ASSERT_TRUE(store.Choose("Anna"));
  // Anna's record is written straight through the store and differs from the defaults in both
  // fields, so a load that did not happen would show.
  G() = Value{{"gamemode", 2}, {"currentprogress", "ext"}};
  ASSERT_TRUE(store.Save());
  ASSERT_NE(store.Add("Bob"), 0);  // nothing stored for Bob

  // Cleared so that the mode message checked below must come from this selection.
  f_.H().ClearMessages();
  C().ProfileSet("Anna", false);
  EXPECT_EQ(G()["gamemode"], 2);
  EXPECT_EQ(G()["currentprogress"], "ext");
  EXPECT_EQ(C().profile_selected(), 1);
  EXPECT_EQ(f_.H().MessagesNamed(plat::msg::kGameModeChanged).back(), (Value{{"mode", 2}}));

  // A profile with nothing stored keeps the defaults, and they are saved.
  C().ProfileSet("Bob", false);
  EXPECT_EQ(C().profile_selected(), 2);
  // Anna's mode 2 was in hand just before; Bob gets the default 0, so nothing carries over from
  // the profile left behind.
  EXPECT_EQ(G()["gamemode"], 0);
  G() = Value();
  ASSERT_TRUE(store.Load());
  EXPECT_EQ(G()["progress"]["std"]["common"]["chapter"], "level1");
}

}  // namespace
