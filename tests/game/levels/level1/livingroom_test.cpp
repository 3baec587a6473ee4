// The living room: the cat's cures in every order and its dialog, the
// shared drop areas, the parcel's code, the first visit, the huntsman
// video, and where the home's items wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/shared/hubs.h"
#include "livingroom_driver.h"
#include "platform/video.h"

namespace {

class LivingRoom : public ::testing::Test, public livingroom::Driver {};

const std::vector<std::string> kCures = {"inv_cleanhanky", "inv_antiseptic", "inv_valeriansolution"};

std::string Place(const std::string& item) { return "obj_woundedcat_use_" + item.substr(4); }

bool Has(const std::string& list, int n) { return list.find(std::to_string(n)) != std::string::npos; }

// The three cures in each order: where the handkerchief goes, the caption it
// gives while the wound is not cleaned, the last chain before the dialog, and
// the dialog's end (close-up again, note 3, goal 4), whichever came last.
TEST(CatCures, EveryOrderEndsInTheDialogAndItsNote) {
  struct Case {
    std::vector<std::string> order;
    bool on_cat;  // the handkerchief went straight onto the cat
    bool caption;
    std::vector<std::string> last_sounds;
  };
  const std::string hanky = "inv_cleanhanky", anti = "inv_antiseptic", val = "inv_valeriansolution";
  const std::vector<Case> cases = {
      {{hanky, anti, val}, false, true, {"aud_use_valerian"}},
      {{hanky, val, anti}, false, true, {"aud_use_antiseptic", "aud_use_bandage", "aud_use_valerian"}},
      {{val, hanky, anti}, false, true, {"aud_use_antiseptic", "aud_use_bandage", "aud_use_valerian"}},
      {{anti, hanky, val}, true, false, {"aud_use_valerian"}},
      {{anti, val, hanky}, true, false, {"aud_use_bandage", "aud_use_valerian"}},
      {{val, anti, hanky}, true, false, {"aud_use_bandage", "aud_use_valerian"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order[0] + " " + c.order[1] + " " + c.order[2]);
    livingroom::Driver d;
    d.LoadWith({}, kCures);
    d.Open("zz_woundedcat");
    for (std::size_t i = 0; i < 3; ++i) {
      const std::string& item = c.order[i];
      if (i == 2) d.ClearSounds();
      ASSERT_TRUE(d.H().Drag(item, Place(item))) << item;
      if (i < 2) {
        d.H().Advance(2);
        EXPECT_FALSE(d.Locked());
        EXPECT_FALSE(d.InBar(item));
      }
      if (item == hanky && i < 2) {
        EXPECT_EQ(d.Alpha("spr_woundedcat_cat_hanky") == 1, c.on_cat);
        EXPECT_EQ(d.Alpha("spr_woundedcat_hanky_1") == 1, !c.on_cat);
        EXPECT_EQ(d.Caption() == "The wound must be cleaned before I bind it.", c.caption);
      }
    }
    ASSERT_TRUE(d.DialogBegins(8));
    for (const std::string& s : c.last_sounds) EXPECT_EQ(d.Plays(s), 1) << s;
    if (std::find(c.last_sounds.begin(), c.last_sounds.end(), "aud_use_antiseptic") == c.last_sounds.end()) {
      EXPECT_EQ(d.Plays("aud_use_antiseptic"), 0);
    }
    d.H().Advance(1);
    EXPECT_EQ(d.Dialog(), "obj_apartmentlivingroom_dialog_cat");
    EXPECT_EQ(d.Caption(), "Thank you, kind lady. You have a gentle hand, and I have not met many of those lately.");
    // Nothing goes on the scene while the cat talks.
    EXPECT_TRUE(d.F().CloseUp().empty());
    d.H().Advance(40);
    EXPECT_EQ(d.Dialog(), "");
    EXPECT_FALSE(d.Locked());
    EXPECT_EQ(d.F().CloseUp(), "zz_woundedcat");
    EXPECT_FALSE(d.S().Exists("obj_woundedcat_cat"));
    EXPECT_TRUE(d.S().InputOn("spr_woundedcat_clockhand2"));
    EXPECT_TRUE(Has(d.Notes(), 3));
    EXPECT_EQ(d.S().ShownText("txt_int_global_task_text"), "Follow the cat's advice and gather the pages of the magic book.");
  }
}

// A click on a cure's place says what the cat needs there.
TEST_F(LivingRoom, EachCuresPlaceAnswersAClickWithWords) {
  LoadWith({}, kCures);
  Open("zz_woundedcat");
  for (const auto& [place, caption] : std::vector<std::pair<std::string, std::string>>{
           {"obj_woundedcat_use_antiseptic", "The wound must be cleaned before I bind it."},
           {"obj_woundedcat_use_cleanhanky", "The cat's paw is hurt. Once the wound is clean, it needs binding."},
           {"obj_woundedcat_use_valeriansolution",
            "The poor thing is worn out and trembling. Something soothing would calm it."}}) {
    SCOPED_TRACE(place);
    ASSERT_TRUE(H().Click(place));
    H().Advance(0.5);
    EXPECT_EQ(Caption(), caption);
  }
}

// The three cures done up to the dialog; the dialog waits at its first phrase.
void CureAll(livingroom::Driver& d) {
  d.LoadWith({"use_cleanhanky", "use_antiseptic"}, {"inv_valeriansolution"});
  d.Open("zz_woundedcat");
  ASSERT_TRUE(d.H().Drag("inv_valeriansolution", "obj_woundedcat_use_valeriansolution"));
  ASSERT_TRUE(d.DialogBegins(8));
  ASSERT_EQ(d.Plays("aud_cat_dlg_1_1_voc"), 1);
}

TEST_F(LivingRoom, ThePhrasesFollowTheirTimesAndTheContinueButton) {
  CureAll(*this);
  const std::string fly = "assets/levels/common/audio/aud_object_fly";
  H().Advance(11.7);
  EXPECT_EQ(Plays("aud_cat_dlg_1_2_voc"), 0);
  H().Advance(0.15);
  EXPECT_EQ(Plays("aud_cat_dlg_1_2_voc"), 1) << "phrase 2 at 11.8 s";
  H().Advance(11.2);
  EXPECT_EQ(Plays("aud_cat_dlg_1_3_voc"), 0);
  H().Advance(0.15);
  EXPECT_EQ(Plays("aud_cat_dlg_1_3_voc"), 1) << "phrase 3 at 11.3 s";
  // An early continue in phrase 3: the cat leaves once, and nothing at 11.9 s.
  ASSERT_TRUE(Press("spr_character_dialog_continue"));
  H().Advance(0.1);
  EXPECT_EQ(Plays(fly), 1);
  H().Advance(15);
  EXPECT_EQ(Plays(fly), 2) << "the cat left once; the diary's new note is the other";
  EXPECT_EQ(Dialog(), "");
  EXPECT_TRUE(Has(Notes(), 3));
  EXPECT_EQ(F().CloseUp(), "zz_woundedcat");
}

TEST_F(LivingRoom, TheContinueButtonAdvancesAtOnceAndTheTimerDoesNotFollow) {
  CureAll(*this);
  H().Advance(2);
  ASSERT_TRUE(Press("spr_character_dialog_continue"));
  H().Advance(0.05);
  EXPECT_EQ(Plays("aud_cat_dlg_1_2_voc"), 1);
  // Phrase 1's 11.8 s pass: still phrase 2 until its own 11.3 s.
  H().Advance(10.5);
  EXPECT_EQ(Plays("aud_cat_dlg_1_3_voc"), 0);
  H().Advance(1);
  EXPECT_EQ(Plays("aud_cat_dlg_1_3_voc"), 1);
}

TEST_F(LivingRoom, ASkipInPhraseTwoEndsTheDialogAsItsEnd) {
  CureAll(*this);
  H().Advance(12);
  ASSERT_TRUE(Core().current_dialog == "obj_apartmentlivingroom_dialog_cat");
  ASSERT_TRUE(Press("spr_character_dialog_skip"));
  H().Advance(0.1);
  EXPECT_EQ(Dialog(), "");
  EXPECT_EQ(Plays("assets/levels/common/audio/aud_menu_clk"), 1);
  H().Advance(5);
  EXPECT_EQ(F().CloseUp(), "zz_woundedcat");
  EXPECT_TRUE(Has(Notes(), 3));
  EXPECT_FALSE(Locked());
  // No later phrase comes.
  H().Advance(30);
  EXPECT_EQ(Plays("aud_cat_dlg_1_3_voc"), 0);
}

// A game closed during the dialog: the cat's leaving is rebuilt, and its note
// with it, since the dialog that gives it never plays again.
TEST_F(LivingRoom, AReloadAfterACutDialogHasTheCatsNote) {
  CureAll(*this);
  EXPECT_FALSE(Has(Notes(), 3));
  Reload();
  H().Advance(1);
  EXPECT_TRUE(Has(Notes(), 3));
  EXPECT_EQ(Dialog(), "");
  EXPECT_FALSE(S().Exists("obj_woundedcat_cat"));
  EXPECT_FALSE(Locked());
}

// Each placing but the group's last ends after 0.3 s; the last holds to 0.6 s
// and opens the group once; the area goes with it; a reload draws it open.
TEST(SharedDropAreas, AnyOrderOpensTheGroupWithItsLast) {
  struct Group {
    std::string zz, area, opened, opening_sound;
    std::vector<std::string> items;
    std::vector<std::string> before;
  };
  const std::vector<Group> groups = {
      {"zz_bureau", "obj_bureau_use_silversnake", "obj_bureau_box_open", "aud_opn_small_box",
       {"inv_silversnake", "inv_bronzesnake"}, {}},
      {"zz_bureau", "obj_bureau_use_evilqueenfigurine", "obj_bureau_stash_open", "aud_xx_slide_wood",
       {"inv_evilqueenfigurine", "inv_huntsmanfigurine", "inv_cinderellafigurine"}, {}},
      {"zz_bookshelf", "obj_bookshelf_use_crystaltie", "obj_bookshelf_shoebox", "aud_xx_opn_small_box2",
       {"inv_crystalshoetip", "inv_crystalshoeheel", "inv_crystaltie"}, {}},
  };
  for (const Group& g : groups) {
    std::vector<std::string> order = g.items;
    std::sort(order.begin(), order.end());
    do {
      SCOPED_TRACE(order[0] + " " + order[1] + (order.size() > 2 ? " " + order[2] : ""));
      livingroom::Driver d;
      d.LoadWith(g.before, order);
      d.Open(g.zz);
      d.ClearSounds();
      for (std::size_t i = 0; i < order.size(); ++i) {
        const bool last = i + 1 == order.size();
        ASSERT_TRUE(d.H().Drag(order[i], g.area)) << order[i];
        d.H().Advance(0.35);
        EXPECT_EQ(d.Locked(), last);
        EXPECT_EQ(d.S().Exists(g.area), !last);
        d.H().Advance(0.2);
        EXPECT_EQ(d.Plays(g.opening_sound), 0);
        d.H().Advance(1.5);
        EXPECT_FALSE(d.Locked());
        EXPECT_FALSE(d.InBar(order[i]));
      }
      EXPECT_EQ(d.Plays(g.opening_sound), 1);
      EXPECT_EQ(d.Alpha(g.opened), 1);
      d.Reload();
      EXPECT_EQ(d.Alpha(g.opened), 1);
      EXPECT_FALSE(d.S().Exists(g.area));
    } while (std::next_permutation(order.begin(), order.end()));
  }
}

// The parcel's code: the wheels clicked and the steps they mark.
TEST(ParcelCode, TheThirdWheelTurnsTwiceAndTheFourthTurnOpens) {
  struct Case {
    std::vector<int> clicks;
    std::vector<int> marked;
    bool open;
  };
  const std::vector<Case> cases = {
      {{1, 2, 3, 3}, {1, 2, 3, 4}, true},
      {{3, 3, 1, 2}, {3, 4, 1, 2}, true},
      {{3, 1, 3, 2}, {3, 1, 4, 2}, true},
      {{2, 3, 1}, {2, 3, 1}, false},
  };
  for (const Case& c : cases) {
    livingroom::Driver d;
    d.LoadWith({"use_hintletter"});
    d.Open("zz_hallway");
    for (std::size_t i = 0; i < c.clicks.size(); ++i) {
      SCOPED_TRACE(i);
      std::vector<bool> before;
      for (int s = 1; s <= 4; ++s) before.push_back(d.Done("clk_parcelcode" + std::to_string(s)));
      ASSERT_TRUE(d.H().Click("obj_hallway_clk_parcelcode" + std::to_string(c.clicks[i])));
      d.H().Advance(1.5);
      for (int s = 1; s <= 4; ++s)
        EXPECT_EQ(d.Done("clk_parcelcode" + std::to_string(s)), before[static_cast<std::size_t>(s - 1)] || s == c.marked[i])
            << s;
      EXPECT_EQ(d.S().InputOn("obj_hallway_parcel"), c.open && i + 1 == c.clicks.size());
    }
    EXPECT_EQ(d.S().Exists("anm_hallway_parcel_touch"), !c.open);
  }
}

// The right wheel's second turn is taken by the wheel itself; the hint used
// to point at an inputless object under it, which no pointer reaches.
TEST_F(LivingRoom, TheHintAtTheLastTurnPointsAtTheWheelThatTakesIt) {
  LoadWith({"use_hintletter", "clk_parcelcode1", "clk_parcelcode2", "clk_parcelcode3"});
  Open("zz_hallway");
  const game::Hubs* h = game::HubsOf(P());
  ASSERT_NE(h, nullptr);
  const auto record = h->game.hint.find("clk_parcelcode4");
  ASSERT_NE(record, h->game.hint.end());
  ASSERT_TRUE(record->second.use_place);
  ASSERT_TRUE(H().Click(*record->second.use_place)) << *record->second.use_place;
  H().Advance(2);
  EXPECT_TRUE(Done("clk_parcelcode4"));
}

// The lock in words while the hallway is open: the rule, each wheel's turns
// against the letter's, and the open lock.
TEST_F(LivingRoom, TheViewTellsTheParcelLocksWheels) {
  LoadWith({"use_hintletter"});
  Open("zz_hallway");
  std::vector<std::string> lines = Room().ViewState();
  ASSERT_EQ(lines.size(), 4U);
  EXPECT_NE(lines[0].find("a click turns a wheel one step"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1], "left wheel: 0 of 1 turn made");
  EXPECT_EQ(lines[3], "right wheel: 0 of 2 turns made");
  ASSERT_TRUE(H().Click("obj_hallway_clk_parcelcode3"));
  H().Advance(1.5);
  EXPECT_EQ(Room().ViewState()[3], "right wheel: 1 of 2 turns made");
  for (int w : {1, 2, 3}) {
    ASSERT_TRUE(H().Click("obj_hallway_clk_parcelcode" + std::to_string(w)));
    H().Advance(2);
  }
  EXPECT_EQ(Room().ViewState(), std::vector<std::string>{"parcel lock: open"});
  Close();
  EXPECT_TRUE(Room().ViewState().empty()) << "told only while the hallway is open";
}

// Where the home's items wait: the number in the parcel (open only with the
// purse's hint letter), the letter in the stash (open only with the figurines).
TEST_F(LivingRoom, TheParcelAndTheStashHoldTheirItemsUntilOpened) {
  LoadWith({"use_silversnake", "use_bronzesnake", "get_valeriansolution"});
  Open("zz_hallway");
  EXPECT_FALSE(H().Click("obj_hallway_clk_parcelcode1"));
  EXPECT_FALSE(Done("clk_parcelcode1"));
  EXPECT_FALSE(H().Click("spr_hallway_number12"));
  Close();
  Open("zz_bureau");
  EXPECT_FALSE(H().Click("spr_bureau_lettera"));
  EXPECT_FALSE(Done("get_lettera"));
  Close();
  EXPECT_TRUE(S().Exists("gzz_apartmentlivingroom_bureau")) << "the bureau still holds the letter";
}

TEST(FirstVisit, LockedTenSecondsVoiceAtTwoAndAHalfThenGoalAndTutorialOnce) {
  livingroom::Driver d;
  std::vector<std::string> base = livingroom::kEntered;
  base.push_back("tutor_enable");
  d.LoadWith({}, {}, base, 0);
  EXPECT_TRUE(d.Done("opn_apartmentlivingroom"));
  EXPECT_TRUE(d.Locked());
  EXPECT_EQ(d.Plays("aud_zoom_voc"), 0);
  d.H().Advance(2);
  EXPECT_EQ(d.Plays("aud_zoom_voc"), 1) << "the voice at 2.5 s";
  d.H().Advance(0.5);
  EXPECT_EQ(d.Caption(), "My own living room... and yet everything feels strange. And who is this poor cat?");
  d.H().Advance(4);
  EXPECT_TRUE(d.Locked());
  d.H().Advance(3);
  EXPECT_FALSE(d.Locked());
  EXPECT_EQ(d.S().ShownText("txt_int_global_task_text"), "Find out what happened in the apartment.");
  EXPECT_EQ(d.Core().CurrentTutorial(), "tutor_10");
  // Once: away and back plays none of it.
  d.F().Run([&] { d.F().Common().GotoRoom("rm_nearhome"); });
  d.H().Advance(3);
  d.F().Run([&] { d.F().Common().GotoRoom("rm_apartmentlivingroom"); });
  d.H().Advance(3);
  EXPECT_FALSE(d.Locked());
  EXPECT_EQ(d.Plays("aud_zoom"), 1);
}

TEST_F(LivingRoom, TheHuntsmanVideoPlaysOnceAndClosesTheStreet) {
  LoadWith({"get_evilqueenfigurine"});
  EXPECT_TRUE(Done("opn_apartmenthuntsman")) << "marked before it plays";
  H().Advance(40);
  EXPECT_FALSE(Locked());
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    ASSERT_TRUE(H().Click("grm_apartmentlivingroom_nearhome"));
    H().Advance(2);
    EXPECT_EQ(F().OnScreen(), "rm_apartmentlivingroom");
    EXPECT_EQ(Caption(), "There is no going back now.");
    Reload();
    H().Advance(2);
    EXPECT_FALSE(Locked()) << "no second video";
  }
}

}  // namespace

namespace {

// The shard in either order: it stays in the bar after its first use and
// leaves it with the second, live and after a reload.
TEST(Shard, LeavesTheBarWithItsSecondUseInEitherOrder) {
  for (const bool hall_first : {true, false}) {
    SCOPED_TRACE(hall_first ? "hallway first" : "purse first");
    livingroom::Driver d;
    d.LoadWith({hall_first ? "use_shardhall" : "use_shardpurse"}, {"inv_shard"});
    EXPECT_TRUE(d.InBar("inv_shard")) << "kept after one use, also after the load";
    if (hall_first) {
      d.F().Run([&] { d.Core().ShowComplexItem("purse"); });
      d.H().Advance(1);
      ASSERT_TRUE(d.H().Drag("inv_shard", "obj_complex_purse_use_shard"));
      d.H().Advance(2);
      EXPECT_TRUE(d.Done("use_shardpurse"));
    } else {
      d.Open("zz_hallway");
      ASSERT_TRUE(d.H().Drag("inv_shard", "obj_hallway_use_shard"));
      d.H().Advance(2);
      EXPECT_TRUE(d.Done("use_shardhall"));
    }
    EXPECT_FALSE(d.InBar("inv_shard"));
    d.Reload();
    EXPECT_FALSE(d.InBar("inv_shard"));
  }
}

// Every use dropped on its close-up's gate in the room opens the close-up and keeps the item.
TEST(GateDrops, OpenTheCloseUpAndKeepTheItem) {
  struct Case {
    std::string item, zz;
  };
  const std::vector<Case> cases = {
      {"inv_silversnake", "zz_bureau"},        {"inv_bronzesnake", "zz_bureau"},
      {"inv_evilqueenfigurine", "zz_bureau"},  {"inv_huntsmanfigurine", "zz_bureau"},
      {"inv_cinderellafigurine", "zz_bureau"}, {"inv_cleanhanky", "zz_woundedcat"},
      {"inv_antiseptic", "zz_woundedcat"},     {"inv_valeriansolution", "zz_woundedcat"},
      {"inv_woodenring", "zz_bookshelf"},      {"inv_wheel", "zz_bookshelf"},
      {"inv_crystalshoetip", "zz_bookshelf"},  {"inv_crystalshoeheel", "zz_bookshelf"},
      {"inv_crystaltie", "zz_bookshelf"},      {"inv_shard", "zz_hallway"},
      {"inv_hintletter", "zz_hallway"},        {"inv_cabinethandle", "zz_hallway"},
      {"inv_broomamulet", "zz_hallway"},       {"inv_bedroomkey", "zz_bedroomdoor"},
      {"inv_shoehorn", "zz_kitchendoor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    livingroom::Driver d;
    d.LoadWith({}, {c.item});
    ASSERT_TRUE(d.H().Drag(c.item, "gzz_apartmentlivingroom_" + c.zz.substr(3)));
    d.H().Advance(1);
    EXPECT_EQ(d.F().CloseUp(), c.zz);
    EXPECT_TRUE(d.InBar(c.item));
    EXPECT_FALSE(d.WrongUse());
  }
}

TEST_F(LivingRoom, TheWheelTakesTheBellFirst) {
  LoadWith({}, {"inv_wheel"});
  Open("zz_bookshelf");
  ClearSounds();
  ASSERT_TRUE(H().Drag("inv_wheel", "obj_bookshelf_use_wheel"));
  H().Advance(0.1);
  EXPECT_TRUE(Done("get_bell"));
  EXPECT_TRUE(InBar("inv_bell"));
  EXPECT_EQ(Plays("assets/levels/common/audio/aud_get_inv_sfx"), 1);
  H().Advance(2);
  EXPECT_TRUE(Done("use_wheel"));
  EXPECT_TRUE(S().InputOn("spr_bookshelf_bedroomkey"));
  EXPECT_FALSE(Locked());
}

TEST_F(LivingRoom, TheBroomAmuletBeforeTheStandIsAWrongUse) {
  LoadWith({}, {"inv_broomamulet"});
  Open("zz_hallway");
  ClearSounds();
  ASSERT_TRUE(H().Drag("inv_broomamulet", "anm_hallway_door_touch"));
  H().Advance(1);
  EXPECT_TRUE(WrongUse());
  EXPECT_FALSE(Done("use_broomamulet"));
  EXPECT_TRUE(InBar("inv_broomamulet"));
}

// The shoe and the page leave together, with one sound, whichever is
// clicked; then the teleport plays, and again on re-entry until it is seen.
TEST(ShoeBox, EitherTakeTakesBothAndStartsTheTeleport) {
  for (const char* click : {"spr_bookshelf_crystalshoe", "spr_bookshelf_magicpagepiece4"}) {
    SCOPED_TRACE(click);
    livingroom::Driver d;
    d.LoadWith({"use_crystalshoetip", "use_crystalshoeheel", "use_crystaltie"});
    d.Open("zz_bookshelf");
    d.ClearSounds();
    ASSERT_TRUE(d.H().Click(click));
    d.H().Advance(1);
    EXPECT_TRUE(d.Done("get_crystalshoe"));
    EXPECT_TRUE(d.Done("get_magicpagepiece4"));
    EXPECT_EQ(d.Plays("assets/levels/common/audio/aud_get_inv_sfx"), 1);
    EXPECT_TRUE(d.F().CloseUp().empty());
    EXPECT_TRUE(d.P().video().IsPlaying("vid_fullscreen_video"));
    // Left during the video: it plays again at the next entry, and leads on to the castle grounds.
    d.Reload();
    d.H().Advance(1);
    EXPECT_TRUE(d.P().video().IsPlaying("vid_fullscreen_video"));
    d.H().Advance(20);
    EXPECT_EQ(d.F().OnScreen(), "rm_nearcastle");
  }
}

// The touches: each tells what its detail waits for, and locks while it plays.
TEST(Touches, TellWhatTheyWaitFor) {
  struct Case {
    std::string zz, object, caption;
  };
  const std::vector<Case> cases = {
      {"zz_bedroomdoor", "obj_bedroomdoor_use_bedroomkey", "The bedroom door is locked. It will not open without its key."},
      {"zz_bookshelf", "obj_bookshelf_use_woodenring", "The little door has a round hollow, the size of a ring."},
      {"zz_bookshelf", "obj_bookshelf_use_wheel", "The toy carriage is missing a wheel."},
      {"zz_bookshelf", "obj_bookshelf_use_crystaltie",
       "The shoe box has the outline of a shoe on its lid: a tip, a heel and a tie."},
      {"zz_hallway", "obj_hallway_use_shard", "The slipper is stitched shut. Something sharp would cut the thread."},
      {"zz_hallway", "obj_hallway_use_hintletter", "The parcel has a code lock. There must be a hint somewhere."},
      {"zz_hallway", "obj_hallway_use_cabinethandle", "The stand's door has no handle."},
      {"zz_kitchendoor", "obj_kitchendoor_use_shoehorn",
       "The kitchen door is jammed. Something thin and strong could lever it open."},
      {"zz_bureau", "obj_bureau_use_silversnake",
       "Two snakes are carved into the box's lid, but their hollows are empty."},
      {"zz_bureau", "obj_bureau_use_evilqueenfigurine", "Three little figures are missing from the stash's lid."},
  };
  livingroom::Driver d;
  d.LoadWith({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    d.Open(c.zz);
    ASSERT_TRUE(d.H().Click(c.object));
    d.H().Advance(0.1);
    EXPECT_TRUE(d.Locked());
    d.H().Advance(1.5);
    EXPECT_EQ(d.Caption(), c.caption);
    EXPECT_FALSE(d.Locked());
    d.Close();
  }
  // The toolbox's touch waits for the stand; the figures' heads for the stash.
  livingroom::Driver e;
  e.LoadWith({"use_cabinethandle", "use_evilqueenfigurine", "use_huntsmanfigurine", "use_cinderellafigurine"});
  e.Open("zz_hallway");
  ASSERT_TRUE(e.H().Click("obj_hallway_use_broomamulet"));
  e.H().Advance(1.5);
  EXPECT_EQ(e.Caption(), "The toolbox has a lock shaped like a little broom.");
  e.Close();
  e.Open("zz_bureau");
  ASSERT_TRUE(e.H().Click("obj_bureau_touch_bubbleheads"));
  e.H().Advance(0.1);
  EXPECT_TRUE(e.Locked());
  e.H().Advance(1.5);
  EXPECT_FALSE(e.Locked());
}

// A look at the closed bookshelf, the board not shown, leaves the skip charge alone.
TEST_F(LivingRoom, AVisitWithoutTheBoardKeepsTheSkipCharge) {
  LoadWith({"use_woodenring"});
  Open("zz_bookshelf");
  ASSERT_TRUE(H().Click("gzz_bookshelf_mmg"));
  H().Advance(5);
  Close();
  const plat::Value kept = H().Progress("win_bookshelf")["skiptimer"];
  ASSERT_TRUE(kept.is_number());
  // Another minigame's charge runs on meanwhile; this visit shows no board.
  H().Advance(3);
  Open("zz_bookshelf");
  H().Advance(2);
  Close();
  EXPECT_EQ(H().Progress("win_bookshelf")["skiptimer"], kept);
}

// Collectable 2 takes turns between its two looks every 10.3 s until taken.
TEST_F(LivingRoom, TheCollectableMorphsUntilTaken) {
  LoadWith({});
  H().Advance(0.1);
  ASSERT_TRUE(S().Exists("obj_col_2"));
  struct At {
    double t, look1, look2;
  };
  double now = 0.1;
  for (const At& a : {At{2.5, 1, 0}, At{7.5, 0, 1}, At{10.6, 1, 0}, At{17.8, 0, 1}}) {
    H().Advance(a.t - now);
    now = a.t;
    EXPECT_NEAR(S().Get("spr_col_2_1", plat::Prop::Alpha), a.look1, 0.01) << a.t;
    EXPECT_NEAR(S().Get("spr_col_2_2", plat::Prop::Alpha), a.look2, 0.01) << a.t;
  }
  ASSERT_TRUE(H().Click("obj_col_2"));
  H().Advance(11);
  EXPECT_FALSE(S().Exists("obj_col_2"));
  EXPECT_TRUE(P().trace().Seams().empty());
}

}  // namespace


