// The real world's picture in frame, big syringe and thick wire: the
// picture's two products by either click or by the first close (the clue,
// the task, the diary page and the caption each where they belong, and the
// clue recorded after a reload whichever way); the syringe's clicks in turn;
// the pliers' drop, right and wrong; each product by click and by close with
// one sound; the views rebuilt after a reload; the star lights; the hint
// records and the views in words.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/interface/int_clues_panel.h"
#include "game/interface/int_global_task.h"
#include "game/shared/profile_records.h"
#include "harness/labels.h"
#include "platform/strings.h"
#include "platform/trace.h"
#include "inventory4_fixture.h"

namespace {

using inv4test::kGetSound;
using inv4test::kWrongSound;
using plat::Value;

constexpr std::string_view kPicture = "spr_complex_pictureinframe_charitypicture";
constexpr std::string_view kButton = "spr_complex_pictureinframe_lvl4button";
constexpr std::string_view kOpenZone = "obj_complex_bigsyringe_clk_openpackage";
constexpr std::string_view kCoverZone = "obj_complex_bigsyringe_clk_removeneedlecover";
constexpr std::string_view kNeedleZone = "obj_complex_bigsyringe_clk_putneedleontosyringe";
constexpr std::string_view kSyringe = "obj_complex_bigsyringe_syringewithneedle";
constexpr std::string_view kPliersPlace = "obj_complex_thickwire_use_pliers";
constexpr std::string_view kBentWire = "anm_complex_thickwire_use_pliers";
constexpr std::string_view kPenFly = "spr_complex_thickwire_selfmadepen_fly";
constexpr std::string_view kWireStar = "inv_thickwire_star_light";
const std::string kPhotoCaption = "bbt_complex_pictureinframe_after_get_photo";

class Inv4Picture : public inv4test::Fixture {
 public:
  // A game past the cage key's use, so that the clue list stands.
  void FreshPastTheCage(std::vector<std::string> done = {}) {
    done.insert(done.begin(), {"get_keybunch", "win_keybunch", "get_cagekey", "use_cagekey"});
    Fresh(done);
  }
  game::int_global_task& Goal() { return *P().modules().Get<game::int_global_task>("int_global_task"); }
  game::int_clues_panel& Clues() { return *P().modules().Get<game::int_clues_panel>("int_clues_panel"); }
  int GlobalTask() { return game::rec::Get(P().profile_global(), game::rec::global_task_first); }
  bool Listed(std::string_view field, int n) {
    for (const Value& v : plat::Member(P().profile_global(), std::string(field)))
      if (plat::ToInt(v) == n) return true;
    return false;
  }
  bool InDiary(int page) {
    for (const Value& v : plat::Member(plat::Member(P().profile_global(), "map_diary_notes"), "ext"))
      if (plat::ToInt(v) == page) return true;
    return false;
  }
  // Clicks that the view does not answer change nothing.
  void ClickIgnored(std::string_view object) {
    H().Click(std::string(object));
    H().Advance(1);
  }
};

// ---- the picture in frame --------------------------------------------------------------

// The two products always come together: a click on either, or the first
// close of the view even untouched, puts both into the bar with one sound
// and takes the frame away; the clue is crossed and task 25 shown each way.
// The diary page and the caption come only with the picture's own click.
// The click leaves recording the clue to the next load; the close records
// it at once. After a reload the clue is recorded whichever way.
TEST_F(Inv4Picture, BothProductsByEitherClickOrTheFirstClose) {
  struct Case {
    std::string name;
    std::string click;  // "" the view's close
    bool photo;
  };
  // The diary outlives a new start of the chapter: the picture's click comes last.
  const std::vector<Case> cases = {
      {"the button clicked", std::string(kButton), false},
      {"closed untouched", "", false},
      {"the picture clicked", std::string(kPicture), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshPastTheCage({"win_honorary"});
    Give("pictureinframe");
    ASSERT_FALSE(Listed("clues_found", 1));
    ASSERT_TRUE(Listed("clues", 1)) << "the cage key's use lays out the clues";
    ASSERT_FALSE(InDiary(13));
    H().Advance(7);  // the panels the load brought out have gone back
    ASSERT_FALSE(Goal().shown);
    ASSERT_FALSE(Clues().shown);
    Open("pictureinframe");
    ClearSounds();
    if (c.click.empty()) {
      Close();
    } else {
      ASSERT_TRUE(H().Click(c.click));
      H().Advance(0.6);
    }
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(Done("get_charitypicture"));
    EXPECT_TRUE(Done("get_lvl4button"));
    H().Advance(1);
    EXPECT_TRUE(Holds("inv_charitypicture"));
    EXPECT_TRUE(Holds("inv_lvl4button"));
    EXPECT_FALSE(Holds("inv_pictureinframe"));
    EXPECT_EQ(Played(kGetSound), 1);
    EXPECT_EQ(GlobalTask(), 25);
    EXPECT_EQ(S().GetText("txt_int_global_task_text"), "str_global_task_25");
    EXPECT_TRUE(Goal().shown) << "the goal panel is out";
    EXPECT_TRUE(Clues().shown) << "the clue panel comes up to cross the clue";
    EXPECT_EQ(Alpha("txt_int_clues_panel_text_1"), 1) << "clue 1 crossed";
    EXPECT_EQ(InDiary(13), c.photo);
    EXPECT_EQ(Caption() == kPhotoCaption, c.photo) << Caption();
    EXPECT_EQ(Listed("clues_found", 1), c.click.empty());
    ExpectReopenedViewGivesNothing("pictureinframe");
    Reload();
    EXPECT_TRUE(Listed("clues_found", 1));
    EXPECT_EQ(GlobalTask(), 25);
    EXPECT_TRUE(Holds("inv_charitypicture"));
    EXPECT_TRUE(Holds("inv_lvl4button"));
    EXPECT_FALSE(Holds("inv_pictureinframe"));
    EXPECT_EQ(InDiary(13), c.photo) << "the page is kept, and no load adds it";
  }
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// ---- the big syringe --------------------------------------------------------------------

// The zones take input one after the other: a zone ahead of its turn takes
// no click. Each click locks input through its animation, plays its sound,
// and leaves the look it ends on; closing before the third grants nothing,
// after it the syringe. The item has no star to switch.
TEST_F(Inv4Picture, TheSyringesClicksInTurn) {
  const std::string base = "assets/levels/level4/inv_complex/inv_bigsyringe/audio/";
  struct Click {
    std::string step;
    std::string_view zone, next;
    std::string sound;
  };
  const std::vector<Click> clicks = {
      {"clk_openpackage", kOpenZone, kCoverZone, base + "aud_clk_pack"},
      {"clk_removeneedlecover", kCoverZone, kNeedleZone, base + "aud_clk_needle"},
      {"clk_putneedleontosyringe", kNeedleZone, kSyringe, base + "aud_clk_needle2"},
  };
  for (std::size_t closes_after = 0; closes_after <= clicks.size(); ++closes_after) {
    SCOPED_TRACE("closed after " + std::to_string(closes_after) + " clicks");
    Fresh({"get_bigsyringe"});
    Give("bigsyringe");
    Open("bigsyringe");
    for (std::size_t i = 0; i < closes_after; ++i) {
      const Click& k = clicks[i];
      SCOPED_TRACE(k.step);
      // Every later zone is still deaf.
      for (std::size_t j = i + 1; j < clicks.size(); ++j) {
        EXPECT_FALSE(S().InputOn(std::string(clicks[j].zone))) << clicks[j].zone;
        ClickIgnored(clicks[j].zone);
        EXPECT_FALSE(Done(clicks[j].step));
      }
      ClearSounds();
      ASSERT_TRUE(H().Click(std::string(k.zone)));
      H().Advance(0.1);
      EXPECT_TRUE(Locked());
      H().Advance(2);
      EXPECT_FALSE(Locked());
      EXPECT_TRUE(Done(k.step));
      EXPECT_EQ(Sounds(), std::vector<std::string>{k.sound});
      EXPECT_FALSE(S().Exists(std::string(k.zone)));
      EXPECT_TRUE(S().InputOn(std::string(k.next)));
      EXPECT_EQ(Alpha("inv_bigsyringe_star_light"), 0);
    }
    if (closes_after == 1 || closes_after == 2) {
      EXPECT_EQ(Frame("anm_complex_bigsyringe_bigsyringe_opn"), 24) << "the package stays open";
    }
    ClearSounds();
    Close();
    H().Advance(1);
    const bool granted = closes_after == clicks.size();
    EXPECT_EQ(Done("get_syringewithneedle"), granted);
    EXPECT_EQ(Holds("inv_syringewithneedle"), granted);
    EXPECT_EQ(Holds("inv_bigsyringe"), !granted);
    EXPECT_EQ(Played(kGetSound), granted ? 1 : 0);
  }
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// ---- the thick wire ---------------------------------------------------------------------

// The pliers count only on their place in the open wire view: on a room, on
// the syringe's view, or another item on the wire, is a wrong use that
// changes nothing. The star lit by the pliers' take stays on through the
// bend and leaves with the wire.
TEST_F(Inv4Picture, ThePliersRightAndWrong) {
  Fresh({"get_thickwire", "get_bigsyringe", "get_pliers"});
  Give("thickwire");
  Give("bigsyringe");
  GiveItem("inv_pliers", "get_pliers");
  Light(kWireStar);
  GiveItem("inv_lvl4button");
  struct Wrong {
    std::string name, open, item;
    std::string_view target;
  };
  const std::vector<Wrong> wrong = {
      {"the pliers on the room", "", "inv_pliers", "spr_trollrift_bg"},
      {"the pliers on the syringe", "bigsyringe", "inv_pliers", kOpenZone},
      {"the button on the wire", "thickwire", "inv_lvl4button", kPliersPlace},
  };
  for (const Wrong& w : wrong) {
    SCOPED_TRACE(w.name);
    if (!w.open.empty()) Open(w.open);
    ClearSounds();
    Drop(w.item, w.target, 1);
    EXPECT_EQ(Played(kWrongSound), 1);
    EXPECT_TRUE(Holds(w.item));
    EXPECT_FALSE(Done("use_pliers"));
    if (!w.open.empty()) Close();
  }
  EXPECT_TRUE(S().InputOn(std::string(kOpenZone))) << "the syringe's view is as it was";
  Open("thickwire");
  ClearSounds();
  ASSERT_TRUE(H().Drag("inv_pliers", std::string(kPliersPlace)));
  H().Advance(0.1);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Holds("inv_pliers"));
  EXPECT_FALSE(S().Exists(std::string(kPliersPlace)));
  H().Advance(2.5);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Done("use_pliers"));
  EXPECT_EQ(Played("assets/levels/level4/inv_complex/inv_thickwire/audio/aud_use_pliers4"), 1);
  EXPECT_EQ(Alpha(kBentWire), 1);
  EXPECT_EQ(Frame(kBentWire), 400);
  EXPECT_TRUE(S().InputOn(std::string(kBentWire)));
  EXPECT_EQ(Alpha(kWireStar), 1) << "the pen waits in the view";
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// ---- the products by click and by close -------------------------------------------------

// The syringe and the pen, each by a click and by the close: the view
// shuts, the item leaves with its star, one sound; the pen flies from its
// own sprite. A reopened view gives nothing more.
TEST_F(Inv4Picture, TheSyringeAndThePenByClickAndByClose) {
  struct Case {
    std::string x;
    std::vector<std::string> done;
    ViewProduct product;
  };
  const std::vector<Case> cases = {
      {"bigsyringe",
       {"get_bigsyringe", "clk_openpackage", "clk_removeneedlecover", "clk_putneedleontosyringe"},
       {"get_syringewithneedle", "inv_syringewithneedle", std::string(kSyringe)}},
      {"thickwire", {"get_thickwire", "get_pliers", "use_pliers"}, {"get_selfmadepen", "inv_selfmadepen", std::string(kBentWire)}},
  };
  for (const Case& c : cases) {
    for (bool by_press : {true, false}) {
      SCOPED_TRACE(c.x + (by_press ? " taken by a click" : " handed out by the close"));
      Fresh(c.done);
      Give(c.x);
      Light("inv_" + c.x + "_star_light");
      Open(c.x);
      if (c.x == "thickwire") {
        EXPECT_EQ(Alpha(kPenFly), 0) << "the pen's flight sprite waits for the take";
      }
      ClearSounds();
      TakeProducts(c.x, {c.product}, by_press);
      EXPECT_TRUE(Holds(c.product.item));
      EXPECT_EQ(Played(kGetSound), 1);
      if (c.x == "thickwire") {
        EXPECT_FALSE(S().Exists(std::string(kBentWire)));
      }
      ExpectReopenedViewGivesNothing(c.x);
      Reload();
      EXPECT_TRUE(Holds(c.product.item));
      EXPECT_FALSE(Holds("inv_" + c.x));
    }
  }
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// ---- rebuilt after a reload -------------------------------------------------------------

// Each view half done, reloaded and opened: the look the live steps left,
// rebuilt before it shows.
TEST_F(Inv4Picture, TheViewsAreRebuiltAfterAReload) {
  struct Case {
    std::string name, x;
    std::vector<std::string> done;
    std::vector<std::string> gone, input, deaf;
  };
  const std::vector<Case> cases = {
      {"syringe opened", "bigsyringe", {"get_bigsyringe", "clk_openpackage"},
       {std::string(kOpenZone)}, {std::string(kCoverZone)}, {std::string(kNeedleZone), std::string(kSyringe)}},
      {"syringe's cover off", "bigsyringe", {"get_bigsyringe", "clk_openpackage", "clk_removeneedlecover"},
       {std::string(kOpenZone), std::string(kCoverZone), "spr_complex_bigsyringe_capneedle"},
       {std::string(kNeedleZone)}, {std::string(kSyringe)}},
      {"syringe whole", "bigsyringe",
       {"get_bigsyringe", "clk_openpackage", "clk_removeneedlecover", "clk_putneedleontosyringe"},
       {std::string(kOpenZone), std::string(kCoverZone), std::string(kNeedleZone), "anm_complex_bigsyringe_bigsyringe_opn"},
       {std::string(kSyringe)}, {}},
      {"wire bent", "thickwire", {"get_thickwire", "get_pliers", "use_pliers"},
       {std::string(kPliersPlace)}, {std::string(kBentWire)}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(c.done);
    Give(c.x);
    Open(c.x);
    for (const std::string& o : c.gone) EXPECT_FALSE(S().Exists(o)) << o;
    for (const std::string& o : c.input) EXPECT_TRUE(S().InputOn(o)) << o;
    for (const std::string& o : c.deaf) EXPECT_FALSE(S().InputOn(o)) << o;
    if (c.x == "bigsyringe" && c.done.size() >= 3) {
      EXPECT_EQ(Alpha("anm_complex_bigsyringe_syringewithneedle"), 1);
    }
    if (c.done.size() == 4) {
      EXPECT_EQ(Frame("anm_complex_bigsyringe_syringewithneedle"), 30);
      EXPECT_EQ(S().Get("anm_complex_bigsyringe_syringewithneedle", plat::Prop::CropW), 0) << "unclipped";
      EXPECT_TRUE(S().Active("gfx_complex_bigsyringe_syringewithneedle"));
    }
    if (c.x == "thickwire") {
      EXPECT_EQ(Frame(kBentWire), 400);
      EXPECT_EQ(Alpha(kBentWire), 1);
    }
    Close();
  }
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// ---- hints and words --------------------------------------------------------------------

TEST_F(Inv4Picture, HintRecords) {
  LoadWith({});
  const std::vector<HintRow> rows = {
      {"get_charitypicture", "pictureinframe", "get", std::string(kPicture), ""},
      {"get_lvl4button", "pictureinframe", "get", std::string(kButton), ""},
      {"clk_openpackage", "bigsyringe", "click", std::string(kOpenZone), ""},
      {"clk_removeneedlecover", "bigsyringe", "click", std::string(kCoverZone), ""},
      {"clk_putneedleontosyringe", "bigsyringe", "click", std::string(kNeedleZone), ""},
      {"get_syringewithneedle", "bigsyringe", "get", std::string(kSyringe), ""},
      {"use_pliers", "thickwire", "use", std::string(kPliersPlace), "inv_pliers"},
      {"get_selfmadepen", "thickwire", "get", std::string(kPenFly), ""},
  };
  for (const HintRow& r : rows) ExpectHintRecord(r);
}

// A player reading only the look finds what to click in each view, at a
// screen point, and never an object's name.
TEST_F(Inv4Picture, TheViewsInWords) {
  struct Case {
    std::string x;
    std::vector<std::string> done;
    std::string starts;
  };
  const std::vector<Case> cases = {
      {"pictureinframe", {}, "picture in frame: the charity picture at "},
      {"bigsyringe", {}, "big syringe: still sealed in its package at "},
      {"bigsyringe", {"clk_openpackage"}, "big syringe: the package is open; the needle still has its cover at "},
      {"bigsyringe", {"clk_openpackage", "clk_removeneedlecover"}, "big syringe: the needle's cover is off; the needle at "},
      {"bigsyringe", {"clk_openpackage", "clk_removeneedlecover", "clk_putneedleontosyringe"},
       "big syringe: the needle is on; the syringe at "},
      {"thickwire", {}, "thick wire: straight and stiff at "},
      {"thickwire", {"use_pliers"}, "thick wire: bent into a pen at "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x + " after " + std::to_string(c.done.size()) + " steps");
    Fresh(c.done);
    Give(c.x);
    Open(c.x);
    const std::vector<std::string> lines = Inv().ViewItemState("inv_complex_" + c.x);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with(c.starts)) << lines[0];
    EXPECT_EQ(lines[0].find("_complex_"), std::string::npos) << lines[0];
    if (c.x == "pictureinframe") {
      EXPECT_NE(lines[0].find("and the button on the frame at "), std::string::npos) << lines[0];
    }
    Close();
  }
}

// Each view's root and everything in it that answers a click or a drop has
// words for `look`; the bar's items have their names.
TEST(Inv4PictureLabels, EveryThingThePlayerReachesInTheViewsHasOne) {
  const hoatest::Labels labels;
  plat::Trace trace;
  plat::Strings strings(trace);
  strings.LoadFile((hoatest::RepoAssets() / "strings.json").string(), "strings");
  std::vector<std::string> missing;
  for (const std::string x : {"pictureinframe", "bigsyringe", "thickwire"}) {
    std::ifstream in(hoatest::RepoAssets() / "levels" / "level4" / ("inv_complex_" + x + ".json"));
    const Value data = Value::parse(in);
    for (const Value& o : plat::Member(data, "objects")) {
      const std::string name = plat::Str(plat::Member(o, "name"));
      const bool bar = plat::Str(plat::Member(o, "parent")) == "inventory4_hub";
      const bool answers = name == "inv_complex_" + x || o.contains("events") || name.find("_use_") != std::string::npos;
      if (answers && (bar ? !strings.Has(name) || !strings.Has("pop_" + name) : labels.Of(name).empty()))
        missing.push_back(name);
    }
  }
  EXPECT_EQ(missing, std::vector<std::string>{});
}

}  // namespace
