// The living room: its close-ups, the steps whose live part computes, the
// cat's dialog, the first visit and the two videos.
#include "game/levels/level1/rm_apartmentlivingroom/rm_apartmentlivingroom.h"

#include <array>
#include <tuple>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/interface/int_map_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/count_words.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/profile_records.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "game/shared/interface/interface.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/sound.h"
#include "platform/trace.h"
#include "platform/video.h"

namespace game {

namespace {

using plat::Value;
using ctx::Cmn;

constexpr std::string_view kDir = "assets/levels/level1/rm_apartmentlivingroom/";
constexpr std::string_view kAudio = "assets/levels/level1/rm_apartmentlivingroom/audio/";
constexpr std::string_view kCommonAudio = "assets/levels/common/audio/";
constexpr std::string_view kEnv = "assets/levels/common/audio/aud_apartmentlivingroom_env";

constexpr std::string_view kStreetGate = "grm_apartmentlivingroom_nearhome";
constexpr std::string_view kCatRoom = "anm_apartmentlivingroom_cat";
constexpr std::string_view kCheshire = "obj_apartmentlivingroom_dialog_cat_cheshire_2";
constexpr std::string_view kMorph = "vid_apartmentlivingroom_dialog_cat_cheshire_morph";
constexpr std::string_view kLeave = "anm_apartmentlivingroom_dialog_cat_dissapear";
constexpr std::array<std::string_view, 2> kContinue = {"spr_character_dialog_continue", "obj_character_dialog_continue"};
constexpr std::string_view kLook1 = "spr_col_2_1";
constexpr std::string_view kLook2 = "spr_col_2_2";

// The takes of the hallway close-up. The list is read in two places: get_take closes the close-up
// once all of them are done, and InitSteps removes the hallway's gate on the same condition. A new
// hallway item goes here and into Takes(), since RegisterOps binds its click from there.
constexpr std::array<std::string_view, 7> kHall = {"get_clockhand3", "get_number12", "get_cinderellafigurine",
                                                   "get_mappart", "get_shoehorn", "get_hairdryer", "get_line"};

std::string Audio(std::string_view name) { return std::string(kAudio) + std::string(name); }

// One get step: the close-up closes once every step of `others` is done too.
struct Take {
  std::string_view step;
  // When empty, the take leaves the close-up open. The exception is a step in kHall: get_take
  // tests that list first and doesn't read `others` for it.
  std::vector<std::string_view> others;
};

// The table drives both the binding in RegisterOps and the closing in get_take. A pair has to name
// each other: with get_lettera taken first, get_valeriansolution isn't done and the close-up
// stays; the second take then finds the first done and closes it. get_clockhand2 appears just as a
// condition, because it has an op of its own.
const std::vector<Take>& Takes() {
  static const std::vector<Take> takes = {
      {"get_valeriansolution", {"get_lettera"}},
      {"get_lettera", {"get_valeriansolution"}},
      {"get_shard", {"get_magicpagepiece1", "get_clockhand2"}},
      {"get_magicpagepiece1", {"get_shard", "get_clockhand2"}},
      {"get_bronzesnake", {}},
      {"get_clockhand1", {}},
      {"get_clockhand3", {}},
      {"get_number12", {}},
      {"get_cinderellafigurine", {}},
      {"get_mappart", {}},
      {"get_shoehorn", {}},
      {"get_hairdryer", {}},
      {"get_line", {}},
  };
  return takes;
}

}  // namespace

// The order in the body matters for one name: BindTo binds "ViewState" to the board, and the room
// binds it once more afterwards. The room's version starts with the board's lines, so nothing of
// the board is lost.
rm_apartmentlivingroom::rm_apartmentlivingroom(plat::Platform& p)
    : RoomModule(p), steps_(p, std::string(kRoom)), purse_(p, std::string(kPurse)), board_(p) {
  RegisterOps();
  board_.BindTo([this](std::string n, auto fn) { Bind(std::move(n), &board_, fn); });
  Bind("ViewState", &rm_apartmentlivingroom::ViewState);
}

void rm_apartmentlivingroom::RegisterOps() {
  Bind("use_silversnake", &rm_apartmentlivingroom::use_silversnake);
  Bind("use_bronzesnake", &rm_apartmentlivingroom::use_bronzesnake);
  Bind("use_evilqueenfigurine", &rm_apartmentlivingroom::use_evilqueenfigurine);
  Bind("use_huntsmanfigurine", &rm_apartmentlivingroom::use_huntsmanfigurine);
  Bind("use_cinderellafigurine", &rm_apartmentlivingroom::use_cinderellafigurine);
  Bind("use_crystalshoetip", &rm_apartmentlivingroom::use_crystalshoetip);
  Bind("use_crystalshoeheel", &rm_apartmentlivingroom::use_crystalshoeheel);
  Bind("use_crystaltie", &rm_apartmentlivingroom::use_crystaltie);
  Bind("use_cleanhanky", &rm_apartmentlivingroom::use_cleanhanky);
  Bind("use_antiseptic", &rm_apartmentlivingroom::use_antiseptic);
  Bind("use_valeriansolution", &rm_apartmentlivingroom::use_valeriansolution);
  Bind("use_shard", &rm_apartmentlivingroom::use_shard);
  Bind("use_woodenring", &rm_apartmentlivingroom::use_woodenring);
  Bind("use_wheel", &rm_apartmentlivingroom::use_wheel);
  Bind("use_broomamulet", &rm_apartmentlivingroom::use_broomamulet);
  Bind("clk_parcelcode", &rm_apartmentlivingroom::clk_parcelcode);
  // Plain takes share one method. The lambda holds its own string of the step, since get_take
  // needs to know which op was called.
  for (const Take& t : Takes()) {
    const std::string step(t.step);
    Bind(step, [this, step] { get_take(step); });
  }
  Bind("get_clockhand2", &rm_apartmentlivingroom::get_clockhand2);
  Bind("get_bedroomkey", &rm_apartmentlivingroom::get_bedroomkey);
  Bind("get_crystalshoe", &rm_apartmentlivingroom::get_crystalshoe);
  Bind("get_magicpagepiece4", &rm_apartmentlivingroom::get_magicpagepiece4);
  Bind("touch_snake_box", &rm_apartmentlivingroom::touch_snake_box);
  Bind("touch_fables_box", &rm_apartmentlivingroom::touch_fables_box);
  Bind("touch_fables", &rm_apartmentlivingroom::touch_fables);
  // These wrappers exist for the argument: the op receives a std::string, while the methods take a
  // string_view.
  Bind("group_look", [this](const std::string& what) { group_look(what); });
  Bind("cure_look", [this](const std::string& step) { cure_look(step); });
  Bind("parcel_look", &rm_apartmentlivingroom::parcel_look);
  // Writes the flag only if the game record is an object, so a call before a game is loaded
  // changes nothing.
  Bind("set_new_hint", [this] {
    Value& g = rec::Game(plat_);
    if (g.is_object()) rec::Set(g, rec::new_hint, true);
  });
  Bind("DialogPhase", &rm_apartmentlivingroom::DialogPhase);
  Bind("skip_dlg_cat", &rm_apartmentlivingroom::skip_dlg_cat);
  // Bound to an empty function, so the name can be called and has no effect.
  Bind("no_way_down", [] {});
  Bind("no_going_back", &rm_apartmentlivingroom::no_going_back);
}

// The dialog's leftovers are cleared first, so a cat dialog cut short in an earlier game can't
// hand its pending event to this one. DefineCloseUps comes before Init_Bookshelf because the board
// adds its Reset and Skip to the close-up's table.
void rm_apartmentlivingroom::Init() {
  dlg_event_.clear();
  dlg_lipsync_.clear();
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  DefineCloseUps();
  board_.Init_Bookshelf();
  InitSteps();
}

// Loads the step table, binds the steps it lists as live, and then hangs the rules on it that span
// several steps: the shard with two uses and the gates that go with a group's last take.
void rm_apartmentlivingroom::InitSteps() {
  steps_.Load(kPath);
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });

  // The purse's shard use happens in the purse's view: a table of its own there.
  purse_.LoadValue(StorySteps::SideTable(plat_, kPath, "purse_steps"), std::string(kPath) + ".json (purse)");

  // One shard for two places: it leaves the bar with its second use, live
  // and at every load, wherever the player is.
  for (const auto& [step, part, other] : {std::tuple{"use_shardhall", "use_shard_inv1", "use_shardpurse"},
                                         std::tuple{"use_shardpurse", "use_shard_inv2", "use_shardhall"}}) {
    // Looks at the other use alone, not at its own, because ShardUse calls the "use_shard_inv"
    // part before it marks the step. Example: the hall comes first, use_shardpurse isn't done, and
    // the shard stays in the bar; the purse comes second, use_shardhall is done, and the shard is
    // removed.
    const auto leave = [pp = &plat_, self = steps_, other = std::string(other)] {
      if (self.Done(other)) pp->modules().Call("interface", "InventoryItemRemove", Value::array({"inv_shard"}));
    };
    steps_.On(step, leave, false);
    steps_.On(part, leave, false);
  }

  // A close-up's gate goes once every take in it is taken, whichever was last.
  auto gate_when = [this](std::string_view step, std::vector<std::string> all, std::string gate) {
    // Registered for each member of a group with the whole list, so whichever step runs last finds
    // the list complete. The list includes the step itself, so a step has to be marked done before
    // its parts are called, as ShoeBoxPair does.
    steps_.On(
        step,
        [self = steps_, all = std::move(all), gate = std::move(gate)]() {
          for (const std::string& s : all)
            if (!self.Done(s)) return;
          // Captures are const in a lambda that isn't mutable, so Delete is called on a copy made
          // here.
          StorySteps(self).Delete(gate);
        },
        true);
  };
  // Steps on the left, the gate they hold open on the right. The gate disappears when the last of
  // its steps is done, and the player can't enter that close-up through it afterwards.
  const std::vector<std::pair<std::vector<std::string>, std::string>> groups = {
      {{"get_valeriansolution", "get_lettera"}, "gzz_apartmentlivingroom_bureau"},
      {{"get_shard", "get_magicpagepiece1", "get_clockhand2"}, "gzz_apartmentlivingroom_woundedcat"},
      {{"get_crystalshoe", "get_magicpagepiece4"}, "gzz_apartmentlivingroom_bookshelf"},
      {{kHall.begin(), kHall.end()}, "gzz_apartmentlivingroom_hallway"},
  };
  for (const auto& [all, gate] : groups)
    for (const std::string& s : all) gate_when(s, all, gate);
}

// Without the subroom module nothing is defined and the room still initializes. The hooks capture
// `this` and ask the board at the time of the visit.
void rm_apartmentlivingroom::DefineCloseUps() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  CloseUp& shelf = sr->Define("zz_bookshelf");
  shelf.PreOpen = [this] {
    // A won board isn't drawn from its state again; its look then comes from the won step.
    if (!steps_.Done("win_bookshelf")) board_.DrawScene();
  };
  // The board's opening marks it active; only a visit that showed it hands
  // the minigame buttons back and keeps the skip charge.
  shelf.PreClose = [this] { board_.PreClose(); };
  shelf.Close = [this] { board_.Close(); };
}

void rm_apartmentlivingroom::Load() { board_.Load(); }

void rm_apartmentlivingroom::PreOpen() {
  // Runs before Open and takes the input lock for the three cases in which Open starts something
  // by itself. The conditions here and there must stay the same: a lock taken here is let go by
  // FirstVisitEnd, by Huntsman or by Open's last branch, and a case without its partner would
  // leave the player locked out.
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv(kEnv);
  cmn->PlayAudio("env", kEnv);
  if (!steps_.Done("opn_apartmentlivingroom")) steps_.Lock(true);
  if (steps_.Done("get_magicpagepiece4") ||
      (steps_.Done("get_evilqueenfigurine") && !steps_.Done("opn_apartmenthuntsman")))
    steps_.Lock(true);
  if (steps_.Done("use_valeriansolution") && cmn->core) cmn->core->current_dialog.clear();
  if (cmn->IsCollectableAvailible(2)) AnimMorphObject();
}

void rm_apartmentlivingroom::Open() {
  // FirstVisit marks its step at its start, so this test holds for one entry into the room.
  if (!steps_.Done("opn_apartmentlivingroom")) FirstVisit();
  // The huntsman video belongs to the first entry after the evil queen's figurine was taken.
  // Huntsman marks opn_apartmenthuntsman, which ends the condition.
  if (steps_.Done("get_evilqueenfigurine") && !steps_.Done("opn_apartmenthuntsman")) Huntsman();
  // With the page taken the player has no more business here. ShoeBoxPair normally starts the
  // teleport at once; this branch catches a game that was left before the video's end moved the
  // player on, and plays it again.
  if (steps_.Done("get_magicpagepiece4")) {
    steps_.Lock(false);
    if (CmnHub* cmn = Cmn(plat_)) cmn->StopAllEnv();
    Teleport();
  }
}

// ---- the first visit ----------------------------------------------------------------------

void rm_apartmentlivingroom::FirstVisit() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  plat::Scene& s = plat_.scene();
  // The callbacks in this file that need the room get it as an argument from ctx::Again, instead
  // of holding `this` over the wait.
  s.TimerStart(kVoiceTimer, 2.5, ctx::Again<rm_apartmentlivingroom>(plat_, [](rm_apartmentlivingroom& r) {
                 if (CmnHub* c = Cmn(r.plat_)) {
                   c->ShowDlgBbt("apartmentlivingroom_open_voice");
                   c->PlayAudio("voc", Audio("aud_zoom_voc"));
                 }
               }));
  // Marked at the start, while the step's parts run in FirstVisitEnd. A game left during the zoom
  // doesn't show it again, and PreOpen then takes no lock for it.
  steps_.SetDone("opn_apartmentlivingroom");
  cmn->PlayAudio("mus", "assets/levels/common/audio/aud_track4_mus_env");
  steps_.Sound(Audio("aud_zoom"));
  // The view zooms over three parts of the room and back.
  struct P {
    double t;
    int mode;
    double x, y;
  };
  // Three stops with a small drift at each: keys 1 to 3, 4 to 6 and 7 to 9, with the moves between
  // them. The first and last keys are both at 0, 0, so the room ends where it began.
  static constexpr std::array<P, 14> kPos = {{{0, 2, 0, 0},
                                              {1, 2, 0, -93},
                                              {1.6, 1, -5, -93},
                                              {2.2, 1, 0, -88},
                                              {3, 1, -5, -88},
                                              {4, 2, -962, -289},
                                              {4.6, 2, -950, -289},
                                              {5.2, 1, -950, -284},
                                              {6, 1, -968, -284},
                                              {7, 2, 0, -653},
                                              {7.6, 2, -10, -653},
                                              {8.2, 2, 0, -647},
                                              {9, 1, -5, -647},
                                              {10, 0, 0, 0}}};
  struct Sc {
    double t;
    int mode;
    double v;
  };
  // Runs beside kPos and must end at the same time, 10, because the end of the scale alone calls
  // FirstVisitEnd. The scale stays at 2 during a stop and dips to 1.7 halfway through a move, at
  // 3.5 and 6.5. It starts and ends at 1.
  static constexpr std::array<Sc, 10> kScale = {{{0, 1, 1},
                                                 {1, 1, 2},
                                                 {3, 1, 2},
                                                 {3.5, 1, 1.7},
                                                 {4, 2, 2},
                                                 {6, 2, 2},
                                                 {6.5, 2, 1.7},
                                                 {7, 2, 2},
                                                 {9, 1, 2},
                                                 {10, 1, 1}}};
  std::vector<plat::Key> pos;
  for (const P& k : kPos) pos.push_back({k.t, k.mode, {k.x, k.y}});
  std::vector<plat::Key> scale;
  // One value serves both axes, so the picture keeps its proportions.
  for (const Sc& k : kScale) scale.push_back({k.t, k.mode, {k.v, k.v}});
  plat::Animator& a = plat_.anim();
  a.Start(kRoom, plat::Channel::Pos, std::move(pos));
  const auto end = ctx::Again<rm_apartmentlivingroom>(plat_, [](rm_apartmentlivingroom& r) { r.FirstVisitEnd(); });
  // A return of 0 means that no animation will report its end, so the end is run by hand.
  // Otherwise the lock from PreOpen would stay.
  if (a.Start(kRoom, plat::Channel::Scale, std::move(scale), end) == 0) end();
}

void rm_apartmentlivingroom::FirstVisitEnd() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  // Lets go of the lock PreOpen took for the first visit, then runs the step's own parts. The task
  // panel and the tutorial come after that, when the player can act on them.
  steps_.Lock(false);
  steps_.Call("opn_apartmentlivingroom");
  if (auto* ii = ctx::Panels(plat_)) ii->ShowGlobalTask();
  plat_.modules().Call("int_blackbartext", "Hide");
  cmn->TutorialShow("tutor_10", 0, 450, 384, Value::array({Value::array({-310, 220, 2.6})}));
}

// ---- the two videos -------------------------------------------------------------------------

void rm_apartmentlivingroom::Huntsman() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  // This is the lock PreOpen took for the same condition.
  steps_.Lock(false);
  // Marked before it plays: a game left during the video does not show it again.
  steps_.SetDone("opn_apartmenthuntsman");
  cmn->StopAllEnv();
  cmn->PlayFullscreenVideo(std::string(kDir) + "vid_huntsman",
                           ctx::Again<rm_apartmentlivingroom>(plat_, [](rm_apartmentlivingroom& r) {
                             CmnHub* c = Cmn(r.plat_);
                             if (!c) return;
                             // The step's parts and the text wait for the video's end, although
                             // the step was marked before it.
                             r.steps_.Call("opn_apartmenthuntsman");
                             c->ShowBbt("apartmentlivingroom_after_huntsman");
                             c->PlayAudio("mus", "assets/levels/common/audio/aud_danger_track1_mus_env");
                             // The room's background sound was started in PreOpen and stopped
                             // before the video, so it has to be started anew.
                             c->PlayAudio("env", kEnv);
                           }),
                           Audio("aud_huntsman"));
}

void rm_apartmentlivingroom::no_going_back() {
  if (CmnHub* cmn = Cmn(plat_)) cmn->ShowBbt("apartmentlivingroom_no_going_back");
}

void rm_apartmentlivingroom::Teleport() {
  // Reached from ShoeBoxPair right after the last take and from Open on a later entry. The change
  // of room hangs on the video's end, so until then the saved game is still in this room.
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->PlayFullscreenVideo(std::string(kDir) + "vid_teleport",
                           ctx::Again<rm_apartmentlivingroom>(plat_, [](rm_apartmentlivingroom& r) {
                             CmnHub* c = Cmn(r.plat_);
                             if (!c) return;
                             // The room is turned black before the change, so its picture doesn't
                             // come back into view after the video.
                             r.plat_.scene().SetColor(kRoom, 0, 0, 0);
                             c->GotoRoom("rm_nearcastle");
                             // The next room's opening handler is called after GotoRoom, when that
                             // room is the one in use.
                             c->CallEventHandler("opn_nearcastle");
                           }),
                           Audio("aud_teleport"));
}

// ---- collectable 2 ----------------------------------------------------------------------------

void rm_apartmentlivingroom::AnimMorphObject() { steps_.Morph(kLook1, kLook2); }

// ---- the shared drop areas -------------------------------------------------------------------

// A member goes on the group's area; the last holds to 0.6 s and opens the group.
void rm_apartmentlivingroom::PlaceMember(std::string_view step, std::string_view object,
                                         std::initializer_list<std::string_view> others, std::string_view opening) {
  const StorySteps::Row* row = steps_.FindRow(step);
  if (!row) return;
  // True when the other members are all done, which makes this one the last. The step itself isn't
  // in `others`. Example: the silver snake dropped first finds use_bronzesnake not done and gets
  // false; the bronze one dropped second gets true.
  bool last = true;
  for (std::string_view o : others)
    if (!steps_.Done(o)) last = false;
  // A group shares one drop area, named after one of its members, so the place in the step's own
  // row isn't used. The three openings the callers pass are covered; a new group needs a line
  // here, or its area stays empty.
  std::string area;
  if (opening == "open_snakes") area = "obj_bureau_use_silversnake";
  if (opening == "open_figurines") area = "obj_bureau_use_evilqueenfigurine";
  if (opening == "open_crystalshoe") area = "obj_bookshelf_use_crystaltie";
  // Owned strings, since the callbacks below run after this call has returned and the parameters
  // are mere views.
  const std::string name(step), obj(object), open(opening);
  steps_.DropOn({.item = row->item, .place = area, .gate = row->gate, .zz = row->zz}, [this, name, obj, open, last] {
    // The order shared by the item uses here: the "_inv" and "_beg" parts, the lock, the sound and
    // the sequence, then unlock, mark and "_end". The step isn't done yet while "_beg" runs, which
    // group_look has to allow for.
    steps_.Call(name + "_inv");
    steps_.Call(name + "_beg");
    steps_.Lock(true);
    if (const StorySteps::Row* r = steps_.FindRow(name); r && r->sound) steps_.Sound(*r->sound);
    // The mark is set before "_end", because group_look tests the done steps, this one included,
    // to choose between a single member and the opened group.
    auto finish = [self = steps_, name]() mutable {
      self.Lock(false);
      self.SetDone(name);
      self.Call(name + "_end");
    };
    // The object's name picks the sequence. For the silver snake that is
    // "place_spr_bureau_silversnake" when it comes first, and "last_spr_bureau_silversnake" when
    // it completes the pair.
    if (!last) {
      steps_.PlaySequence("place_" + obj, finish);
      return;
    }
    // The group's opening plays between the last member's sequence and finish, so the lock holds
    // through both and the step is marked after the box is seen to open.
    steps_.PlaySequence("last_" + obj, [self = steps_, open, finish]() mutable { self.PlaySequence(open, finish); });
  });
}

void rm_apartmentlivingroom::use_silversnake() {
  PlaceMember("use_silversnake", "spr_bureau_silversnake", {"use_bronzesnake"}, "open_snakes");
}
void rm_apartmentlivingroom::use_bronzesnake() {
  PlaceMember("use_bronzesnake", "spr_bureau_bronzesnake", {"use_silversnake"}, "open_snakes");
}
void rm_apartmentlivingroom::use_evilqueenfigurine() {
  PlaceMember("use_evilqueenfigurine", "anm_bureau_queen_touch", {"use_huntsmanfigurine", "use_cinderellafigurine"},
              "open_figurines");
}
void rm_apartmentlivingroom::use_huntsmanfigurine() {
  PlaceMember("use_huntsmanfigurine", "anm_bureau_hunter_touch", {"use_evilqueenfigurine", "use_cinderellafigurine"},
              "open_figurines");
}
void rm_apartmentlivingroom::use_cinderellafigurine() {
  PlaceMember("use_cinderellafigurine", "anm_bureau_cindy_touch", {"use_evilqueenfigurine", "use_huntsmanfigurine"},
              "open_figurines");
}
void rm_apartmentlivingroom::use_crystalshoetip() {
  PlaceMember("use_crystalshoetip", "spr_bookshelf_shoe_tip", {"use_crystalshoeheel", "use_crystaltie"}, "open_crystalshoe");
}
void rm_apartmentlivingroom::use_crystalshoeheel() {
  PlaceMember("use_crystalshoeheel", "spr_bookshelf_shoe_heel", {"use_crystalshoetip", "use_crystaltie"}, "open_crystalshoe");
}
void rm_apartmentlivingroom::use_crystaltie() {
  PlaceMember("use_crystaltie", "spr_bookshelf_shoe_tie", {"use_crystalshoetip", "use_crystalshoeheel"}, "open_crystalshoe");
}

// The groups' looks: a member alone, or the opened box once all are in.
void rm_apartmentlivingroom::group_look(std::string_view what) {
  // Called with a step's name for its start part and with the name plus "_end" for its end part.
  // What is shown follows from the done steps alone, so the same code gives the right look live
  // and after a load.
  StorySteps& s = steps_;
  auto all = [&s](std::initializer_list<std::string_view> steps) {
    for (std::string_view x : steps)
      if (!s.Done(x)) return false;
    return true;
  };
  const bool snakes = all({"use_silversnake", "use_bronzesnake"});
  const bool figs = all({"use_evilqueenfigurine", "use_huntsmanfigurine", "use_cinderellafigurine"});
  const bool shoe = all({"use_crystalshoetip", "use_crystalshoeheel", "use_crystaltie"});
  // Swaps the closed box for the open one in the bureau close-up and on the table in the room
  // itself, so the two views agree. The solution inside takes clicks from here on.
  auto box = [&s] {
    s.Input("spr_bureau_valeriansolution");
    s.Show("obj_bureau_box_open", true);
    s.Show("spr_apartmentlivingroom_table_box_open");
    s.Delete("anm_bureau_box_touch");
    s.Delete("spr_apartmentlivingroom_table_box_closed");
  };
  // The figurines' counterpart of `box`, again for the close-up and the room view together.
  auto stash = [&s] {
    s.Show("obj_bureau_stash_open", true);
    s.Input("obj_bureau_touch_bubbleheads");
    s.Show("spr_apartmentlivingroom_table_stash_open");
    s.Delete("spr_apartmentlivingroom_table_stash_closed");
    s.Delete("anm_bureau_stash_open");
    s.Delete("anm_bureau_stash_touch");
  };
  auto shoebox = [&s] {
    s.Show("obj_bookshelf_shoebox", true);
    s.Show("spr_apartmentlivingroom_shelf_box_open");
    s.Delete("anm_bookshelf_touch_shoebox");
    s.Delete("spr_apartmentlivingroom_shelf_box_closed");
  };
  // The start parts: the shared area goes with the group's last member.
  if (what == "use_silversnake" || what == "use_bronzesnake") {
    // A start part runs before its own step is marked, so `snakes` may still be false for the
    // second snake. The other two tests ask about the partner alone: silver dropped after bronze
    // finds use_bronzesnake done and removes the area.
    if (snakes || (what == "use_silversnake" && s.Done("use_bronzesnake")) ||
        (what == "use_bronzesnake" && s.Done("use_silversnake")))
      s.Delete("obj_bureau_use_silversnake");
  } else if (what == "use_evilqueenfigurine" || what == "use_huntsmanfigurine" || what == "use_cinderellafigurine") {
    // The same rule for three members: count the others that are done, and 2 means this is the
    // last. The step's own mark is left out, as it may or may not be set.
    int others = 0;
    for (std::string_view x : {"use_evilqueenfigurine", "use_huntsmanfigurine", "use_cinderellafigurine"})
      if (x != what && s.Done(x)) ++others;
    if (others == 2) s.Delete("obj_bureau_use_evilqueenfigurine");
  } else if (what == "use_crystalshoetip" || what == "use_crystalshoeheel" || what == "use_crystaltie") {
    int others = 0;
    for (std::string_view x : {"use_crystalshoetip", "use_crystalshoeheel", "use_crystaltie"})
      if (x != what && s.Done(x)) ++others;
    if (others == 2) s.Delete("obj_bookshelf_use_crystaltie");
  }
  // The end parts.
  if (what == "use_silversnake_end" || what == "use_bronzesnake_end") {
    // With both snakes in, either end part leads to the opened box, so `box` may run twice. A lone
    // snake is shown in the close-up and on the table instead.
    if (snakes) {
      box();
    } else if (what == "use_silversnake_end") {
      s.Show("spr_bureau_silversnake");
      s.Show("spr_apartmentlivingroom_table_snake_silver");
    } else {
      s.Show("spr_bureau_bronzesnake");
      s.Show("spr_apartmentlivingroom_table_snake_bronze");
    }
  } else if (what.ends_with("figurine_end")) {
    // One test covers the three figurines' end parts. A figurine that isn't the last changes
    // nothing here.
    if (figs) stash();
  } else if (what == "use_crystalshoetip_end" || what == "use_crystalshoeheel_end" || what == "use_crystaltie_end") {
    if (shoe) shoebox();
  }
}

// ---- the cures --------------------------------------------------------------------------------

void rm_apartmentlivingroom::cure_look(std::string_view step) {
  // The cures may come in any order, and each combination has its look: things lie beside the cat
  // until what must precede them is done. Antiseptic goes before the hanky, and both before the
  // valerian.
  StorySteps& s = steps_;
  const bool hanky = s.Done("use_cleanhanky"), anti = s.Done("use_antiseptic"), val = s.Done("use_valeriansolution");
  // Reached from two orders: the hanky after the antiseptic, or the antiseptic after a hanky that
  // was lying beside the cat. Hence the hanky beside the cat is removed first. The valerian's area
  // gets its input here as well.
  auto hanky_on = [&s] {
    s.Delete("spr_woundedcat_hanky_1");
    s.Input("obj_woundedcat_use_valeriansolution");
    s.Show("spr_woundedcat_cat_hanky");
    s.Show("spr_apartmentlivingroom_cat_hanky");
  };
  if (step == "use_cleanhanky") {
    if (anti && !val)
      hanky_on();
    else
      s.Show("spr_woundedcat_hanky_1");
  } else if (step == "use_antiseptic") {
    // Without the hanky the cat shows the antiseptic, and the hanky's area starts to take drops.
    if (!hanky) {
      s.Input("obj_woundedcat_use_cleanhanky");
      s.Show("spr_woundedcat_cat_antiseptic");
      s.Show("spr_apartmentlivingroom_cat_antiseptic");
    } else if (!val) {
      hanky_on();
    }
  } else if (step == "use_valeriansolution") {
    if (!(hanky && anti)) s.Show("spr_woundedcat_valerian_1");
  }
  // What follows needs all three cures, whichever of them this call was for.
  if (!(hanky && anti && val)) return;
  // The cat is cured and gone.
  for (std::string_view o : {"obj_apartmentlivingroom_dialog_cat", "vid_apartmentlivingroom_dialog_cat_lipsync_1",
                             "vid_apartmentlivingroom_dialog_cat_lipsync_2", "vid_apartmentlivingroom_dialog_cat_lipsync_3",
                             "anm_woundedcat_use_valerian", "obj_woundedcat_cat", "anm_apartmentlivingroom_cat"})
    s.Delete(o);
  // The page and the clock hand appear in the cat's place; get_shard, get_magicpagepiece1 and
  // get_clockhand2 are the takes that later empty this close-up.
  s.Show("spr_woundedcat_magicpagepiece1", true);
  s.Show("spr_woundedcat_clockhand2", true);
  for (std::string_view o : {"spr_woundedcat_magicpagepiece1_sh", "gfx_woundedcat_magicpagepiece1",
                             "spr_woundedcat_clockhand2_sh", "gfx_woundedcat_clockhand2"})
    s.Show(o);
  // A game closed during the dialog would lose the note for good: the
  // diary adds a note only once.
  if (auto* map = plat_.modules().Get<int_map_impl>("int_map_impl")) map->AddDiarypage(3);
}

void rm_apartmentlivingroom::use_cleanhanky() {
  const StorySteps::Row* row = steps_.FindRow("use_cleanhanky");
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this] {
    steps_.Call("use_cleanhanky_inv");
    steps_.Call("use_cleanhanky_beg");
    steps_.Lock(true);
    steps_.Sound(Audio("aud_use_bandage"));
    // Read at the drop, so the whole chain of sequences is chosen from what was done before this
    // step.
    const bool anti = steps_.Done("use_antiseptic"), val = steps_.Done("use_valeriansolution");
    auto finish = ctx::Again<rm_apartmentlivingroom>(plat_, [](rm_apartmentlivingroom& r) { r.CureFinish("use_cleanhanky"); });
    if (!anti) {
      steps_.PlaySequence("hanky_beside", finish);
    } else {
      // The hanky goes on over the antiseptic. If the valerian was already waiting beside the cat,
      // as in the order valerian, antiseptic, hanky, the cat drinks it right after, and CureFinish
      // finds all three done.
      steps_.PlaySequence("hanky_on", [self = steps_, val, finish]() mutable {
        if (val)
          self.PlaySequence("valerian_drink", finish);
        else
          finish();
      });
    }
  });
}

void rm_apartmentlivingroom::use_antiseptic() {
  const StorySteps::Row* row = steps_.FindRow("use_antiseptic");
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this] {
    steps_.Call("use_antiseptic_inv");
    steps_.Call("use_antiseptic_beg");
    steps_.Lock(true);
    steps_.Sound(Audio("aud_use_antiseptic"));
    const bool hanky = steps_.Done("use_cleanhanky"), val = steps_.Done("use_valeriansolution");
    auto finish = ctx::Again<rm_apartmentlivingroom>(plat_, [](rm_apartmentlivingroom& r) { r.CureFinish("use_antiseptic"); });
    // Up to three sequences in a row: the antiseptic, the bandaging if the hanky lies ready, and
    // the drinking if the valerian does too. The lock stays on through the chain, and CureFinish
    // runs once, at its end.
    steps_.PlaySequence("antiseptic", [self = steps_, hanky, val, finish]() mutable {
      if (!hanky) {
        finish();
        return;
      }
      // The bandaging.
      self.Delete("anm_woundedcat_use_antiseptic");
      // The finished animation gives way to the still picture of the treated cat, on which the
      // bandaging then plays.
      self.Show("spr_woundedcat_cat_antiseptic");
      self.PlaySequence("bandaging", [self, val, finish]() mutable {
        if (val)
          self.PlaySequence("valerian_drink", finish);
        else
          finish();
      });
    });
  });
}

void rm_apartmentlivingroom::use_valeriansolution() {
  const StorySteps::Row* row = steps_.FindRow("use_valeriansolution");
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this] {
    steps_.Call("use_valeriansolution_inv");
    steps_.Call("use_valeriansolution_beg");
    steps_.Lock(true);
    auto finish =
        ctx::Again<rm_apartmentlivingroom>(plat_, [](rm_apartmentlivingroom& r) { r.CureFinish("use_valeriansolution"); });
    // The cat drinks only when it is both treated and bandaged; otherwise the valerian is put down
    // beside it and drunk at the end of the hanky's or antiseptic's sequence.
    if (steps_.Done("use_cleanhanky") && steps_.Done("use_antiseptic"))
      steps_.PlaySequence("valerian_drink_only", finish);
    else
      steps_.PlaySequence("valerian_beside", finish);
  });
}

void rm_apartmentlivingroom::CureFinish(std::string_view step) {
  CmnHub* cmn = Cmn(plat_);
  // Marked first, so the test for all three cures below counts this one.
  steps_.SetDone(step);
  if (step == "use_cleanhanky" && !steps_.Done("use_antiseptic") && cmn) cmn->ShowBbt("obj_woundedcat_use_antiseptic");
  const std::string end = std::string(step) + "_end";
  if (steps_.Done("use_cleanhanky") && steps_.Done("use_antiseptic") && steps_.Done("use_valeriansolution")) {
    // The lock is kept on purpose: it covers the passage into the dialog and is let go in
    // dialog_cat_beg. The "_end" part is handed over as the dialog's event and runs in DialogEnd.
    dialog_cat_open(end);
    return;
  }
  steps_.Lock(false);
  steps_.Call(end);
}

// ---- the shard, the ring, the wheel, the broom -------------------------------------------------

void rm_apartmentlivingroom::use_shard() {
  // The shard has two targets, so the drop is tested by hand, in order: the hallway's gate just
  // opens the close-up and uses nothing up, then come the place in the hallway and the place in
  // the purse. A drop that meets none of them counts as wrong.
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  const std::string item = "inv_shard";
  if (cmn->ApplyObj(item, "gzz_apartmentlivingroom_hallway")) {
    cmn->GotoSubRoom("zz_hallway");
    return;
  }
  if (cmn->ApplyObj(item, "obj_hallway_use_shard")) {
    ShardUse(1);
    return;
  }
  if (cmn->ObjIntersectCheck(item, "obj_complex_purse_use_shard", kPurse)) {
    ShardUse(2);
    return;
  }
  cmn->WrongApply();
}

void rm_apartmentlivingroom::ShardUse(int n) {
  // The hall's use runs on the room's steps and the purse's on the purse's own table. The part
  // names carry the number: n = 2 gives use_shard_inv2, use_shard_beg2 and use_shard_end2 around
  // the step use_shardpurse.
  StorySteps& s = n == 1 ? steps_ : purse_;
  const std::string num = std::to_string(n);
  const std::string step = n == 1 ? "use_shardhall" : "use_shardpurse";
  s.Call("use_shard_inv" + num);
  s.Call("use_shard_beg" + num);
  s.Lock(true);
  if (const StorySteps::Row* r = s.FindRow(step); r && r->sound) s.Sound(*r->sound);
  s.PlaySequence(step, [self = s, step, num]() mutable {
    self.Lock(false);
    self.SetDone(step);
    self.Call("use_shard_end" + num);
  });
}

void rm_apartmentlivingroom::use_woodenring() {
  const StorySteps::Row* row = steps_.FindRow("use_woodenring");
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this] {
    steps_.Call("use_woodenring_inv");
    steps_.Call("use_woodenring_beg");
    steps_.Lock(true);
    steps_.Sound(Audio("aud_use_disk"));
    // The chain doesn't unlock or call the "_end" part itself, unlike the other uses; both are
    // left to the board's opening.
    steps_.PlaySequence("use_woodenring", ctx::Again<rm_apartmentlivingroom>(plat_, [](rm_apartmentlivingroom& r) {
                          // The board's opening finishes the step and its first
                          // win test lets go of the lock.
                          r.steps_.SetDone("use_woodenring");
                          r.board_.OpenMg(1);
                        }));
  });
}

void rm_apartmentlivingroom::use_wheel() {
  const StorySteps::Row* row = steps_.FindRow("use_wheel");
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this] {
    steps_.Call("use_wheel_inv");
    steps_.Call("use_wheel_beg");
    // The bell on the carriage goes into the bar first.
    if (!steps_.Done("get_bell")) steps_.PlayStep("get_bell");
    steps_.Lock(true);
    steps_.Sound(Audio("aud_use_wheel"));
    steps_.PlaySequence("use_wheel", [self = steps_]() mutable {
      self.Lock(false);
      self.SetDone("use_wheel");
      self.Call("use_wheel_end");
    });
  });
}

void rm_apartmentlivingroom::use_broomamulet() {
  const StorySteps::Row* row = steps_.FindRow("use_broomamulet");
  if (!row) return;
  // The toolbox is behind the stand's door.
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz},
                [this] { steps_.PlayStep("use_broomamulet"); },
                [this] {
                  // With the door open the drop is handled in the normal way. While it is closed,
                  // a drop on the stand is answered as wrong and reported as dealt with by
                  // returning true; a drop anywhere else returns false and goes on to the usual
                  // tests.
                  if (steps_.Done("use_cabinethandle")) return false;
                  if (CmnHub* cmn = Cmn(plat_); cmn && cmn->ApplyObj("inv_broomamulet", "obj_hallway_use_broomamulet")) {
                    cmn->WrongApply();
                    return true;
                  }
                  return false;
                });
}

// ---- the parcel's code ---------------------------------------------------------------------------

void rm_apartmentlivingroom::clk_parcelcode(int num) {
  if (num < 1 || num > 4) return;
  steps_.Lock(true);
  steps_.Sound(Audio("aud_clk_button"));
  // The right wheel needs two turns and its clicks arrive as 3. The first does step 3; the second
  // finds it done and becomes step 4.
  if (num == 3 && steps_.Done("clk_parcelcode3")) num = 4;
  // The wheel already stands right: the click is heard but nothing turns. A third click on the
  // right wheel ends here, as 3 becomes 4 and 4 is done. The lock taken above must be let go on
  // this path too.
  if (steps_.Done("clk_parcelcode" + std::to_string(num))) {
    steps_.Lock(false);
    return;
  }
  // Counts the other turns that are done. With steps 1, 2 and 3 done, a click on the right wheel
  // becomes 4 and gives 3, so this turn is the last and the parcel opens after it.
  int done = 0;
  for (int i = 1; i <= 4; ++i)
    if (i != num && steps_.Done("clk_parcelcode" + std::to_string(i))) ++done;
  const std::string step = "clk_parcelcode" + std::to_string(num);
  auto finish = [self = steps_, step]() mutable {
    self.Lock(false);
    self.SetDone(step);
    self.Call(step);
  };
  // The opening plays before finish, so the last step is marked once the parcel is seen open, and
  // parcel_look then finds all four done.
  if (done == 3)
    steps_.PlaySequence("parcel_wheel_" + std::to_string(num),
                        [self = steps_, finish]() mutable { self.PlaySequence("parcel_open", finish); });
  else
    steps_.PlaySequence("parcel_wheel_" + std::to_string(num), finish);
}

// The code's wheels: a click turns one a step; the letter shows each wheel's turns.
std::vector<std::string> rm_apartmentlivingroom::ViewState() const {
  std::vector<std::string> out = board_.ViewState();
  const Hubs* h = HubsOf(plat_);
  // The wheels are described only while the hallway close-up is in use and the hint letter has
  // been used; at other times the board's lines stand alone.
  if (!h || h->cmn.current_zz != "zz_hallway" || !steps_.Done("use_hintletter")) return out;
  // Step 4 is the right wheel's second turn, so the list below has to tell just 0 turns from 1.
  if (steps_.Done("clk_parcelcode4")) {
    out.push_back("parcel lock: open");
    return out;
  }
  out.push_back("parcel lock: a click turns a wheel one step; it opens when each wheel has the turns the letter shows");
  const struct {
    const char* name;
    bool turned;  // the right wheel's first turn; its second opens the lock
    int needed;
  } wheels[] = {{"left", steps_.Done("clk_parcelcode1"), 1},
                {"middle", steps_.Done("clk_parcelcode2"), 1},
                {"right", steps_.Done("clk_parcelcode3"), 2}};
  for (const auto& w : wheels)
    out.push_back(std::string(w.name) + " wheel: " + (w.turned ? "1" : "0") + " of " + CountOf(w.needed, "turn", "turns") +
                  " made");
  return out;
}

void rm_apartmentlivingroom::parcel_look() {
  // May be called after any of the four turns; nothing changes until the last one is in.
  for (int i = 1; i <= 4; ++i)
    if (!steps_.Done("clk_parcelcode" + std::to_string(i))) return;
  steps_.Show("obj_hallway_parcel", true);
  steps_.Show("spr_apartmentlivingroom_hall_parcel_open");
  steps_.Delete("anm_hallway_parcel_touch");
  steps_.Delete("spr_apartmentlivingroom_hall_parcel_closed");
  for (std::string_view o : {"spr_apartmentlivingroom_hall_number", "spr_apartmentlivingroom_hall_doll",
                             "spr_apartmentlivingroom_hall_line"})
    steps_.Show(o);
}

// ---- takes ---------------------------------------------------------------------------------------

void rm_apartmentlivingroom::CloseWhenDone(std::initializer_list<std::string_view> others) {
  // The caller's own step isn't asked about, so `others` must name just the steps that have to be
  // done besides it.
  for (std::string_view s : others)
    if (!steps_.Done(s)) return;
  if (auto* shell = plat_.modules().Get<common>("common")) shell->CloseSubRoom();
}

void rm_apartmentlivingroom::get_take(std::string_view step) {
  // The step is played first; the tests after it decide whether anything is left to take in the
  // close-up.
  steps_.PlayStep(step);
  for (const Take& t : Takes()) {
    if (t.step != step) continue;
    bool hall = false;
    for (std::string_view h : kHall) hall = hall || h == step;
    if (hall) {
      // This loop includes the step just taken, so it relies on PlayStep having marked it. The
      // close-up closes with the seventh item, in whatever order they were taken.
      for (std::string_view h : kHall)
        if (!steps_.Done(h)) return;
      if (auto* shell = plat_.modules().Get<common>("common")) shell->CloseSubRoom();
      return;
    }
    // A single take outside the hallway leaves the close-up open.
    if (t.others.empty()) return;
    for (std::string_view o : t.others)
      if (!steps_.Done(o)) return;
    if (auto* shell = plat_.modules().Get<common>("common")) shell->CloseSubRoom();
  }
}

// The page lies with the hand: one click takes both, one sound.
void rm_apartmentlivingroom::get_clockhand2() {
  steps_.PlayStep("get_clockhand2");
  // Asks for the shard alone: the page isn't tested because it is taken together with the hand
  // just below.
  CloseWhenDone({"get_shard"});
  if (!steps_.Done("get_magicpagepiece1")) {
    // Marked and called directly instead of through PlayStep, which keeps the pair to the hand's
    // one sound. The mark comes first, because the gate's test runs on the step's parts and reads
    // it.
    steps_.SetDone("get_magicpagepiece1");
    steps_.Call("get_magicpagepiece1");
  }
}

void rm_apartmentlivingroom::get_bedroomkey() {
  steps_.PlayStep("get_bedroomkey");
  if (CmnHub* cmn = Cmn(plat_)) {
    cmn->ShowDlgBbt("chesire_voice_zz", 1);
    cmn->PlayAudio("voc", Audio("aud_cat_dlg_2_1_voc"));
  }
}

void rm_apartmentlivingroom::get_crystalshoe() { ShoeBoxPair("get_crystalshoe", "get_magicpagepiece4"); }
void rm_apartmentlivingroom::get_magicpagepiece4() { ShoeBoxPair("get_magicpagepiece4", "get_crystalshoe"); }

// The shoe and the page leave together, whichever is clicked; then the teleport.
void rm_apartmentlivingroom::ShoeBoxPair(std::string_view step, std::string_view other) {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  // Ends a repeated click on a step that is done, so the teleport isn't started a second time.
  if (steps_.Done(step)) return;
  steps_.SetDone(step);
  steps_.Call(step);
  // The pair is closed by one call to itself with the names swapped. A click on the shoe marks the
  // shoe, then the inner call marks the page, finds the shoe done and goes on. The outer call
  // returns, so the sound, the closing and the teleport happen once.
  if (!steps_.Done(other)) {
    ShoeBoxPair(other, step);
    return;
  }
  steps_.Sound(StorySteps::kGetSound);
  if (auto* shell = plat_.modules().Get<common>("common")) shell->CloseSubRoom();
  cmn->StopAllEnv();
  Teleport();
}

// ---- touches ---------------------------------------------------------------------------------------

void rm_apartmentlivingroom::touch_snake_box() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->ShowBbt("obj_bureau_use_silversnake");
  // The text comes with each touch, but the box's own animation plays only while no snake lies on
  // it.
  if (steps_.Done("use_silversnake") || steps_.Done("use_bronzesnake")) return;
  steps_.Lock(true);
  steps_.Sound(Audio("aud_xx_clk_small_door"));
  steps_.PlayAnim("anm_bureau_box_touch", [self = steps_]() mutable { self.Lock(false); });
}

void rm_apartmentlivingroom::touch_fables_box() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->ShowBbt("obj_bureau_use_evilqueenfigurine");
  steps_.Lock(true);
  steps_.Sound(Audio("aud_xx_clk_box2"));
  steps_.PlayAnim("anm_bureau_prince_touch");
  // Figurines already in place move along with the box; those still missing are left out.
  if (steps_.Done("use_evilqueenfigurine")) steps_.PlayAnim("anm_bureau_queen_touch");
  if (steps_.Done("use_huntsmanfigurine")) steps_.PlayAnim("anm_bureau_hunter_touch");
  if (steps_.Done("use_cinderellafigurine")) steps_.PlayAnim("anm_bureau_cindy_touch");
  // Of the animations started together, this one holds the end that unlocks, and it is the one
  // that plays whichever figurines are in.
  steps_.PlayAnim("anm_bureau_stash_touch", [self = steps_]() mutable { self.Lock(false); });
}

void rm_apartmentlivingroom::touch_fables() {
  steps_.Lock(true);
  for (std::string_view a : {"anm_bureau_hunter_touch", "anm_bureau_cindy_touch", "anm_bureau_prince_touch"})
    steps_.PlayAnim(a);
  // The queen's animation carries the unlock for all four; the others run beside it without an end
  // of their own.
  steps_.PlayAnim("anm_bureau_queen_touch", [self = steps_]() mutable { self.Lock(false); });
}

// ---- the cat dialog ----------------------------------------------------------------------------------

void rm_apartmentlivingroom::StopVoice(double fade) {
  CmnHub* cmn = Cmn(plat_);
  // An empty name means no voice was started, and then there is nothing to stop.
  if (cmn && cmn->core && !cmn->core->audio.voc.empty()) plat_.sound().Stop(cmn->core->audio.voc, fade);
}

void rm_apartmentlivingroom::dialog_cat_open(std::string_view event) {
  // Kept until DialogEnd, which calls it. The cure's end part changes the cat's look and must not
  // run while the cat is still talking.
  dlg_event_ = std::string(event);
  if (auto* shell = plat_.modules().Get<common>("common")) shell->CloseSubRoom();
  plat_.scene().Attach(kDialog, kRoom);
  // A chain under the lock taken at the drop: the dialog fades in, the morph video plays, its end
  // brings up the Cheshire picture beneath, and the video fades out over it. dialog_cat_beg
  // follows.
  steps_.Fade(kDialog, 0, 1, 0.5, ctx::Again<rm_apartmentlivingroom>(plat_, [](rm_apartmentlivingroom& r) {
                r.steps_.Sound(Audio("aud_catmorph"));
                plat::Scene& s = r.plat_.scene();
                s.SetVisible(kMorph, true);
                const auto ended = ctx::Again<rm_apartmentlivingroom>(r.plat_, [](rm_apartmentlivingroom& q) {
                  if (CmnHub* c = Cmn(q.plat_)) c->PlayAudio("mus", "assets/levels/common/audio/aud_dialog_theme_mus", 1);
                  q.plat_.scene().Set(kCheshire, plat::Prop::Alpha, 1);
                  q.steps_.Fade(kMorph, 1, 0, 0.3,
                                ctx::Again<rm_apartmentlivingroom>(q.plat_, [](rm_apartmentlivingroom& w) { w.dialog_cat_beg(); }));
                });
                // If the video can't play, its end is run at once. Without this the dialog would
                // not begin and the room would stay locked.
                if (!r.plat_.video().Play(kMorph, ended)) ended();
              }));
}

void rm_apartmentlivingroom::dialog_cat_beg() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn || !cmn->core) return;
  steps_.Delete(kMorph);
  // The player needs input for the dialog's buttons, so the lock goes, and the interface is
  // switched off separately instead. CatLeaves switches it on again.
  steps_.Lock(false);
  plat_.modules().Call("interface", "InterfaceSetInput", Value::array({false}));
  cmn->core->CharacterDialogButtonsShow("apartmentlivingroom", "cat", 2);
  DialogPhase(1);
}

void rm_apartmentlivingroom::DialogPhase(int n) {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn || !cmn->core) return;
  // Three callers lead here: the dialog's beginning, the phase timer and the continue buttons.
  // Phase 3 arms both of the latter with 4, which falls outside the range and ends the dialog
  // without a skip.
  if (n < 1 || n > 3) {
    CatLeaves(false);
    return;
  }
  struct Phase {
    std::string_view bbt, voice;
    double seconds;
  };
  static constexpr std::array<Phase, 3> kPhases = {{
      {"dlg_cat_phrase_1", "aud_cat_dlg_1_1_voc", 11.8},
      {"dlg_cat_phrase_2", "aud_cat_dlg_1_2_voc", 11.3},
      {"dlg_cat_phrase_3", "aud_cat_dlg_1_3_voc", 11.9},
  }};
  plat::Scene& s = plat_.scene();
  const Phase& ph = kPhases[static_cast<std::size_t>(n - 1)];
  const std::string video = "vid_apartmentlivingroom_dialog_cat_lipsync_" + std::to_string(n);
  // From the second phase on, the former video is removed, the new one is put on the Cheshire
  // picture and the former voice fades. Phase 1 has nothing before it.
  if (n >= 2) {
    steps_.Delete("vid_apartmentlivingroom_dialog_cat_lipsync_" + std::to_string(n - 1));
    s.Attach(video, kCheshire);
    StopVoice(0.5);
  }
  // Remembered so CatLeaves can stop the looping video, whichever phase it is called in.
  dlg_lipsync_ = video;
  cmn->ShowDlgBbt(ph.bbt);
  cmn->PlayAudio("voc", Audio(ph.voice));
  s.SetVisible(video, true);
  plat_.video().Loop(video);
  // The timer and the buttons get the same next phase. In phase 1 either of them calls
  // DialogPhase(2), whichever comes first; that call then arms both with 3.
  const int next = n + 1;
  // One timer: arming it again takes the place of the step it waited for.
  s.TimerStart(kPhaseTimer, ph.seconds,
               ctx::Again<rm_apartmentlivingroom>(plat_, [next](rm_apartmentlivingroom& r) { r.DialogPhase(next); }));
  for (std::string_view button : kContinue)
    plat_.input().SetHandler(button, plat::Event::Release, {std::string(kRoom), "DialogPhase", Value::array({next})});
}

void rm_apartmentlivingroom::skip_dlg_cat() { CatLeaves(true); }

void rm_apartmentlivingroom::CatLeaves(bool skipped) {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn || !cmn->core) return;
  plat::Scene& s = plat_.scene();
  // A skip removes the cat from the room and clears the current dialog at once. At the normal end
  // both wait until the leaving animation is over.
  if (skipped) {
    steps_.Sound(std::string(kCommonAudio) + "aud_menu_clk");
    steps_.Delete(kCatRoom);
    cmn->core->current_dialog.clear();
  }
  cmn->core->CharacterDialogButtonsHide();
  // Stopped before the leaving starts, or the next phase would begin in the middle of it.
  s.TimerStop(kPhaseTimer);
  if (!dlg_lipsync_.empty()) plat_.video().Stop(dlg_lipsync_);
  dlg_lipsync_.clear();
  plat_.modules().Call("interface", "InterfaceSetInput", Value::array({true}));
  plat_.modules().Call("int_blackbartext", "Hide");
  // Holds through the leaving animation and the fade, and is let go in DialogEnd.
  steps_.Lock(true);
  StopVoice(skipped ? 1 : 0.5);
  steps_.Sound(std::string(kCommonAudio) + "aud_object_fly");
  // The still picture is hidden so the leaving animation isn't doubled by it.
  s.Set(kCheshire, plat::Prop::Alpha, 0);
  steps_.PlayAnim(kLeave, ctx::Again<rm_apartmentlivingroom>(plat_, [skipped](rm_apartmentlivingroom& r) {
                    CmnHub* c = Cmn(r.plat_);
                    if (!skipped) {
                      r.steps_.Delete(kCatRoom);
                      if (c && c->core) c->core->current_dialog.clear();
                    }
                    r.plat_.modules().Call("int_button_hint_impl", "ChangeVidAnim");
                    r.steps_.Fade(kDialog, 1, 0, 0.5,
                                  ctx::Again<rm_apartmentlivingroom>(r.plat_, [](rm_apartmentlivingroom& q) { q.DialogEnd(); }));
                  }));
}

void rm_apartmentlivingroom::DialogEnd() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  steps_.Lock(false);
  // Taken out and emptied in one step before it is called, so the event can't run a second time
  // from a later dialog's end.
  const std::string event = std::exchange(dlg_event_, std::string());
  if (!event.empty()) steps_.Call(event);
  // Opened after the event, so the close-up comes up with the cat gone and the page and the clock
  // hand on show.
  if (auto* shell = plat_.modules().Get<common>("common")) shell->GotoSubRoom("zz_woundedcat", plat::Point{219, 526});
  if (auto* ii = ctx::Panels(plat_)) ii->ShowGlobalTask();
  if (auto* map = plat_.modules().Get<int_map_impl>("int_map_impl")) map->AddDiarypage(3);
  // The dialog put its own theme on the music channel, so the usual music is brought back last.
  if (cmn->core) cmn->core->PlayBackgroundMusic();
}

}  // namespace game
