// Before the nurse's house: the bows, the figurines, the knife, the door's
// touch and the keyholder's star.
#include "game/levels/level4/rm_nearnurseshouse/rm_nearnurseshouse.h"

#include <string>
#include <utility>

#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/scene.h"

namespace game {

namespace {

using ctx::Cmn;

// Runs the room's steps that need more than a data row. Init hangs handlers on step names, and the
// drops and touches then play their sequences, mark their steps and call the "_inv", "_beg" and
// "_end" parts by name. The bows and the figurines come in pairs: whichever is used second also
// opens what the pair guards. A handler that locks input must free it in its last callback, since
// the animations between run on after the method has returned. The carving puzzle keeps its own
// state in jack_, and the room only forwards close-up events, loading and bound calls to it.
constexpr std::string_view kPink = "use_pinkbow", kBlue = "use_bluebow";
constexpr std::string_view kAngel = "use_angelfigurine", kDevil = "use_devilfigurine";
constexpr std::string_view kShell2 = "get_shellpart2", kZipper = "get_zipperrunner", kWire = "get_thickwire";
constexpr std::string_view kShellParts[] = {"get_shellpart1", "get_shellpart2", "get_shellpart3"};
constexpr std::string_view kBoxSound = "assets/levels/level4/rm_nearnurseshouse/audio/aud_opn_box4";
constexpr std::string_view kGargoyleSound =
    "assets/levels/level4/inv_complex/inv_brokenfigurine/audio/aud_use_parts_gargoyle";
constexpr std::string_view kNicheSound = "assets/levels/level4/rm_nearnurseshouse/audio/aud_opn_angels";
constexpr std::string_view kDoorSound = "assets/levels/level1/rm_entrancehall/audio/aud_xx_door2";
constexpr std::string_view kDoor = "anm_lvl4housedoor_door";
constexpr std::string_view kCover = "anm_bench_cover";
constexpr int kCoverOpen = 30;

// The close-ups that empty: the gate goes with the last of their takes,
// whichever it is. Some of these takes come with a use (the nail puller's
// ship and stamp, the ward's tongs), so no click stands for them.
struct Empties {
  std::string_view zz, gate;
  std::vector<std::string_view> takes;
};
// Built once, on first use; Init copies each entry into the handlers it registers.
const std::vector<Empties>& EmptyingCloseUps() {
  static const std::vector<Empties> list = {
      {"zz_postbox", "gzz_nearnurseshouse_postbox", {"get_collectionstamp2", "get_burntnewspaper", "get_ship"}},
      {"zz_bench", "gzz_nearnurseshouse_bench", {"get_lockpart2", "get_figurehead"}},
  };
  return list;
}
constexpr double kSlide = 1;

// Moves `o` along x from `from` to `to` in `seconds`; `done` at the end, at
// once when it could not start.
void SlideX(plat::Platform& p, std::string_view o, double from, double to, StorySteps::Part done = nullptr) {
  plat::Scene& s = p.scene();
  if (!s.Exists(o)) {
    s.Seam("no scene object " + std::string(o));
    if (done) done();
    return;
  }
  // Both keys use the y the object has now, so the slide moves it along x alone.
  const double y = s.GetPos(o).y;
  // A zero from Start is taken as "not started": the object is put at its end place and `done`
  // runs here, so a chain of slides goes on and the lock it holds is still released.
  if (p.anim().Start(o, plat::Channel::Pos, {{0, 0, {from, y}}, {kSlide, 0, {to, y}}}, done) == 0) {
    s.SetPos(o, to, y);
    if (done) done();
  }
}

}  // namespace

rm_nearnurseshouse::rm_nearnurseshouse(plat::Platform& p)
    : RoomModule(p), steps_(p, std::string(kRoom)), jack_(p) {
  Bind("use_pinkbow", &rm_nearnurseshouse::use_pinkbow);
  Bind("use_bluebow", &rm_nearnurseshouse::use_bluebow);
  Bind("use_angelfigurine", &rm_nearnurseshouse::use_angelfigurine);
  Bind("use_devilfigurine", &rm_nearnurseshouse::use_devilfigurine);
  Bind("use_kitchenknife", &rm_nearnurseshouse::use_kitchenknife);
  Bind("touch_lvl4housedoor", &rm_nearnurseshouse::touch_lvl4housedoor);
  Bind("touch_figurines_cover", &rm_nearnurseshouse::touch_figurines_cover);
  Bind("ViewState", &rm_nearnurseshouse::ViewState);
  // The puzzle's methods are bound under this room's name with jack_ as their target, so scene
  // data calls them like the room's own.
  jack_.BindTo([this](const std::string& name, auto fn) { Bind(name, &jack_, fn); });
}

void rm_nearnurseshouse::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  InitSubroom();
  jack_.Init_Jackpumpkin();
  steps_.Load(kPath);
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });
  // BowUse and FigurineUse never draw the opened look themselves; these two registrations are
  // where BoxOpenLook and NicheOpenLook are hooked up.
  ctx::WhenBoth(plat_, steps_, kPink, kBlue, &rm_nearnurseshouse::BoxOpenLook);
  ctx::WhenBoth(plat_, steps_, kAngel, kDevil, &rm_nearnurseshouse::NicheOpenLook);
  // Four handlers: each figurine under its plain step name and under its "_end" part.
  for (bool angel : {true, false})
    for (const std::string suffix : {"", "_end"})
      steps_.On(std::string(angel ? kAngel : kDevil) + suffix,
                ctx::Again<rm_nearnurseshouse>(plat_, [angel](rm_nearnurseshouse& r) {
                  // Only a lone figurine gets its own picture. With the angel set first, the devil
                  // is not done and the angel's picture shows; when the devil follows, the angel
                  // is done and this does nothing, leaving the view to NicheOpenLook.
                  if (!r.steps_.Done(angel ? kDevil : kAngel)) r.FigurineLook(angel);
                }),
                true);
  for (const Empties& e : EmptyingCloseUps())
    for (std::string_view take : e.takes)
      steps_.On(take,
                [st = steps_, pp = &plat_, e]() mutable {
                  // Every take of a close-up shares this check, so their order does not matter:
                  // with the stamp and the newspaper gone from the postbox but the ship still
                  // there, it stops here and the gate stays.
                  for (std::string_view t : e.takes)
                    if (!st.Done(t)) return;
                  st.Delete(e.gate);
                  // The last take can happen while another close-up, or none, is open, so only the
                  // emptied one is closed.
                  if (auto* shell = pp->modules().Get<common>("common"); shell && shell->GetCurrentSubRoom() == e.zz)
                    shell->CloseSubRoom();
                },
                true);
  // The keyholder's star once the third shell part is in, whichever it is;
  // the scene's own piece lights it from its side.
  for (std::string_view piece : {kShellParts[0], kShellParts[1]})
    steps_.On(
        piece,
        [pp = &plat_] {
          CmnHub* cmn = Cmn(*pp);
          if (!cmn) return;
          // All three parts are asked for, not just the one that fired: if parts 1 and 3 are
          // already held, taking part 2 gets through and lights the star.
          for (std::string_view p : kShellParts)
            if (!cmn->IsEventDone(p)) return;
          if (pp->scene().Exists("inv_keyholder_star_light"))
            pp->scene().Set("inv_keyholder_star_light", plat::Prop::Alpha, 1);
        },
        false);
}

void rm_nearnurseshouse::InitSubroom() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  // The close-up's three events go to the puzzle: the face is drawn before it shows, the buttons
  // and a possible win come once it is open, and the buttons go before it closes.
  CloseUp& jack = sr->Define(kJack);
  jack.PreOpen = ctx::Again<rm_nearnurseshouse>(plat_, [](rm_nearnurseshouse& r) { r.jack_.DrawScene(); });
  jack.Open = ctx::Again<rm_nearnurseshouse>(plat_, [](rm_nearnurseshouse& r) { r.jack_.Opened(); });
  jack.PreClose = ctx::Again<rm_nearnurseshouse>(plat_, [](rm_nearnurseshouse& r) { r.jack_.Closing(); });
}

void rm_nearnurseshouse::BoxOpenLook() {
  steps_.Delete("obj_bench_bow_pink");
  steps_.Delete("obj_bench_bow_blue");
  steps_.Input("spr_bench_horns");
  steps_.Input("spr_bench_ornament1");
  plat::Scene& s = plat_.scene();
  if (s.Exists(kCover)) {
    // The frame track is stopped before the frame is set, or a cover animation still running would
    // write over the open frame.
    plat_.anim().Stop(kCover, plat::Channel::Frame);
    s.Set(kCover, plat::Prop::Frame, kCoverOpen);
  }
  steps_.Show("spr_nearnurseshouse_bench_box_open");
}

void rm_nearnurseshouse::NicheOpenLook() {
  steps_.Delete("gzz_nearnurseshouse_figurines");
  steps_.Delete("obj_nearnurseshouse_figurines_closed");
  steps_.Show("gmg_nearnurseshouse_angels", true);
  steps_.Show("spr_nearnurseshouse_figurines_open");
}

void rm_nearnurseshouse::FigurineLook(bool angel) {
  steps_.Show(angel ? "spr_nearnurseshouse_figurines_angel" : "spr_nearnurseshouse_figurines_devil");
}

// The first bow only fades in; the second also takes what the cat left and
// opens the box, and input comes back only once the cover is open.
void rm_nearnurseshouse::BowUse(bool pink) {
  // Both bows share this body; `other` tells whether this is the first or the second.
  const std::string step(pink ? kPink : kBlue), other(pink ? kBlue : kPink);
  steps_.DropFor(step, [this, step, other] {
    const StorySteps::Row* row = steps_.FindRow(step);
    // Checked before the lock, so a missing row cannot leave the input locked.
    if (!row) return;
    steps_.Call(step + "_inv");
    steps_.Call(step + "_beg");
    steps_.Lock(true);
    steps_.Sound(row->sound.value_or(""));
    steps_.PlaySequence(step, ctx::Again<rm_nearnurseshouse>(plat_, [step, other](rm_nearnurseshouse& r) {
      StorySteps& st = r.steps_;
      // Marked only once the bow's sequence has played, and before the branch, so both the first
      // and the second bow are recorded.
      st.SetDone(step);
      if (!st.Done(other)) {
        st.Lock(false);
        st.Call(step + "_end");
        return;
      }
      // Each of the two is taken only if it is not done yet, so nothing is picked up twice. The
      // shell part is also one of the three the keyholder's star waits for.
      if (!st.Done(kShell2)) st.Take(kShell2);
      if (!st.Done(kZipper)) st.Take(kZipper);
      st.Sound(kBoxSound);
      // The callback holds its own copies of the steps and the name, because it runs after this
      // lambda has ended.
      st.PlaySequence("open_cover", [st, step]() mutable {
        st.Lock(false);
        st.Call(step + "_end");
      });
    }));
  });
}

void rm_nearnurseshouse::FigurineUse(bool angel) {
  const std::string step(angel ? kAngel : kDevil), other(angel ? kDevil : kAngel);
  steps_.DropFor(step, [this, step, other, angel] {
    steps_.Call(step + "_inv");
    steps_.Call(step + "_beg");
    steps_.Lock(true);
    // Read at the drop and carried along by value, so the choice between the two endings is
    // settled before the sequence starts.
    const bool second = steps_.Done(other);
    steps_.PlaySequence(step, ctx::Again<rm_nearnurseshouse>(plat_, [step, second, angel](rm_nearnurseshouse& r) {
      // Leaves with the input still locked and the step not yet marked; OpenNiche does both at the
      // end of its slides.
      if (second) return r.OpenNiche(angel);
      StorySteps& st = r.steps_;
      st.Lock(false);
      st.SetDone(step);
      st.Call(step + "_end");
      st.Sound(kGargoyleSound);
    }));
  });
}

void rm_nearnurseshouse::OpenNiche(bool angel) {
  const std::string step(angel ? kAngel : kDevil);
  steps_.Sound(kGargoyleSound);
  steps_.Sound(kNicheSound);
  steps_.Delete("anm_figurines_cover_touch");
  // The figurine just placed changes from its "use" object to its "touch" object, which is the one
  // that rides along in the second slide.
  steps_.Delete(angel ? "anm_figurines_angel_use" : "anm_figurines_devil_use");
  steps_.Show(angel ? "anm_figurines_angel_touch" : "anm_figurines_devil_touch");
  steps_.Show("obj_figurines_cover_1");
  steps_.Show("obj_figurines_cover_2");
  // The first pair of panels moves together. Both slides last kSlide, so the callback on one of
  // them is enough to start the next stage.
  SlideX(plat_, "spr_figurines_cover_2_1", 2, 328);
  SlideX(plat_, "spr_figurines_cover_1_1", -17, -320, ctx::Again<rm_nearnurseshouse>(plat_, [step](rm_nearnurseshouse& r) {
           plat::Platform& p = r.plat_;
           // The second stage moves four objects by the same 132 units, two to each side: 122 to
           // 254 and 0 to 132 one way, -122 to -254 and 0 to -132 the other. Equal distance and
           // time keep each figurine in place on its panel.
           SlideX(p, "spr_figurines_cover_2_2", 122, 254);
           SlideX(p, "anm_figurines_devil_touch", 0, 132);
           SlideX(p, "anm_figurines_angel_touch", 0, -132);
           SlideX(p, "spr_figurines_cover_1_2", -122, -254, ctx::Again<rm_nearnurseshouse>(p, [step](rm_nearnurseshouse& q) {
                    StorySteps& st = q.steps_;
                    st.Lock(false);
                    // Done only after both stages, about two seconds after they began, so the step
                    // is not marked while the covers still move.
                    st.SetDone(step);
                    st.Call(step + "_end");
                    // The close-up is closed before the room changes, so it is not left open
                    // behind the new room.
                    if (auto* shell = q.plat_.modules().Get<common>("common")) shell->CloseSubRoom();
                    if (CmnHub* cmn = Cmn(q.plat_)) cmn->GotoRoom("mg_angels");
                  }));
         }));
}

// The face opens under the knife, and the puzzle's buttons come at once.
void rm_nearnurseshouse::use_kitchenknife() {
  const std::string step = "use_kitchenknife";
  steps_.DropFor(step, [this, step] {
    const StorySteps::Row* row = steps_.FindRow(step);
    if (!row) return;
    steps_.RunUse(
        step, row->sound.value_or(""),
        [st = steps_, pp = &plat_](StorySteps::Part done) mutable {
          // `done` goes through the sequence to the hint button's fade, so the use counts as
          // finished only when that half-second fade has ended.
          st.PlaySequence("use_kitchenknife", [st, pp, done]() mutable {
            plat::Scene& s = pp->scene();
            st.Show("obj_jackpumpkin_game", true);
            if (s.Exists("anm_jackpumpkin_use_knife")) s.Set("anm_jackpumpkin_use_knife", plat::Prop::Alpha, 0);
            if (s.Exists("spr_jackpumpkin_game_hint")) s.SetVisible("spr_jackpumpkin_game_hint", true);
            st.Fade("spr_jackpumpkin_game_hint", 0, 1, 0.5, done);
          });
        },
        [pp = &plat_] {
          // The close-up was opened before the knife was used, when the puzzle was not yet
          // playable and Opened returned early; without this call the buttons would wait for the
          // next opening.
          if (CmnHub* cmn = Cmn(*pp)) cmn->MiniGameShow();
        });
  });
}

// The door rattles; a wire still hanging on it comes along first.
void rm_nearnurseshouse::touch_lvl4housedoor() {
  steps_.Lock(true);
  if (CmnHub* cmn = Cmn(plat_)) cmn->ShowBbt("obj_lvl4housedoor_use_homekeys");
  steps_.Sound(kDoorSound);
  // Asked on each touch, so the wire comes along once and later touches only rattle the door.
  if (!steps_.Done(kWire)) steps_.Take(kWire);
  // The input comes back when the rattle ends, which also keeps a second touch from starting over
  // it.
  steps_.PlayAnim(kDoor, [st = steps_]() mutable { st.Lock(false); });
}

void rm_nearnurseshouse::touch_figurines_cover() {
  steps_.Touch("obj_figurines_use_angelfigurine", "assets/levels/level4/rm_neargingerbreadhouse/audio/aud_xx_clk_marble",
               "anm_figurines_cover_touch");
  // The figurines already set shake with the cover.
  for (std::string_view o : {"anm_figurines_angel_touch", "anm_figurines_devil_touch"})
    if (plat_.scene().Exists(o) && plat_.scene().Visible(o)) plat_.anim().PlayClip(o, "play");
}

// Only the puzzle has a saved record to read here; the step rows are loaded in Init.
void rm_nearnurseshouse::Load() { jack_.Load(); }

std::vector<std::string> rm_nearnurseshouse::ViewState() {
  auto* shell = plat_.modules().Get<common>("common");
  // The face is described only while its close-up is the open one; anywhere else the list is
  // empty.
  if (shell && shell->GetCurrentSubRoom() == kJack) return jack_.ViewState();
  return {};
}

void rm_nearnurseshouse::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv(kEnv);
  cmn->PlayAudio("env", kEnv);
}

// This first entry has a caption but no video, so PreOpen does not lock the input as the rooms
// with an opening video do.
void rm_nearnurseshouse::Open() { steps_.OpenFirst(kFirstEntry, kFirstCaption); }

}  // namespace game
