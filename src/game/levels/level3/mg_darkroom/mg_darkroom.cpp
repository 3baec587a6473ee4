// The dark room: the candles, Gretel with the tale book and the end replayed
// on an entry after it.
#include "game/levels/level3/mg_darkroom/mg_darkroom.h"

#include "game/levels/common/chapter_end.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level3/inventory3.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "platform/platform.h"
#include "platform/scene.h"

namespace game {

namespace {

// Sets up the candle puzzle as a row of two-position dials and adds what follows it: Gretel with
// the book, and the chapter's end on a later entry. DialMinigame works from the config and calls
// DrawPart to show a position; ShowWon then brings Gretel in, and TakeReward records the take and
// fades her out. PreOpen decides whether the entry is the puzzle or the end and leaves the answer
// in ending_ for Open, so the two must run in that order.
constexpr std::string_view kFlame = "spr_darkroom_flame_";
constexpr std::string_view kDark = "spr_darkroom_dark";

DialMinigame::Config DarkroomConfig() {
  DialMinigame::Config c;
  c.room = std::string(mg_darkroom::kRoom);
  c.path = std::string(mg_darkroom::kPath);
  c.back = std::string(mg_darkroom::kBack);
  c.exit = std::string(mg_darkroom::kExit);
  c.part = "spr_darkroom_candle";
  c.take = std::string(mg_darkroom::kTake);
  c.take_obj = std::string(mg_darkroom::kBook);
  c.reveal = std::string(mg_darkroom::kGretel);
  c.closed = std::string(kDark);
  c.env = "assets/levels/level3/mg_darkroom/audio/aud_darkroom_env";
  c.click_sound = "assets/levels/level3/mg_darkroom/audio/aud_xx_candle";
  c.win_sound = "assets/levels/level3/mg_darkroom/audio/aud_candles_lit";
  c.what = "candles";
  // Position 0 is a candle out and 1 a candle burning; DrawPart and ViewState read the numbers the
  // same way. All start at 0 and the goal is all 1. With neighbours on, a click on candle 3 turns
  // 0 0 0 0 0 into 0 1 1 1 0.
  c.positions = 2;
  c.neighbours = true;
  c.start.assign(mg_darkroom::kCandles, 0);
  c.goal.assign(mg_darkroom::kCandles, 1);
  return c;
}

}  // namespace

mg_darkroom::mg_darkroom(plat::Platform& p) : DialMinigame(p, DarkroomConfig()) {
  Bind("RefuseDrop", &mg_darkroom::RefuseDrop);
  Bind("ViewState", &mg_darkroom::ViewState);
}

void mg_darkroom::Init() {
  DialMinigame::Init();
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  // After the take, at every later entry: Gretel has gone with the book.
  h->cmn.shell().AddSubscriber(kTake, ctx::Again<mg_darkroom>(plat_, [](mg_darkroom& m) {
                                 // While taking_ is set, the fade in TakeReward still needs Gretel
                                 // and deletes her itself at its end.
                                 if (!m.taking_) m.Steps().Delete(kGretel);
                               }),
                               kRoom);
}

bool mg_darkroom::StoryEnded(plat::Platform& p) {
  const CmnHub* cmn = CmnOf(p);
  // A replay never counts as ended, so it gets the puzzle even when all three pages are in.
  if (!cmn || progress::InReplay(p)) return false;
  for (std::string_view page : {"use_mermaidpage", "use_redhatpage", "use_lvl3cinderellapage"})
    if (!cmn->IsEventDone(page)) return false;
  return true;
}

void mg_darkroom::PlayEnd(plat::Platform& p) {
  chapter_end::PlayOutro(p, inventory3::StoryOutro(), [pp = &p] { chapter_end::ToCredits(*pp, kRoom); });
}

void mg_darkroom::PreOpen() {
  // The early return keeps the puzzle's own PreOpen and the first-entry step out of an ending
  // entry.
  if (StoryEnded(plat_)) {
    ending_ = true;
    chapter_end::StoryEndLook(plat_);
    return;
  }
  if (Story()) Steps().OpenFirst(kOpen, "darkroom_open");
  DialMinigame::PreOpen();
}

void mg_darkroom::Open() {
  if (ending_) {
    // Cleared before playing, so the end runs once for each PreOpen that asked for it.
    ending_ = false;
    PlayEnd(plat_);
    return;
  }
  DialMinigame::Open();
}

void mg_darkroom::DrawPart(int n, int position) {
  plat::Scene& s = plat_.scene();
  const std::string flame = std::string(kFlame) + std::to_string(n);
  if (s.Exists(flame)) s.Set(flame, plat::Prop::Alpha, position == 1 ? 1 : 0);
}

// The candles burn on; Gretel comes in holding out the book, which she
// gives only once.
void mg_darkroom::ShowWon() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  // Without the win on record nothing is drawn, so a call before the win is harmless.
  if (!cmn.IsEventDone(RecordName())) return;
  plat::Scene& s = plat_.scene();
  for (int n = 1; n <= kCandles; ++n) s.SetInput(Part(n), false);
  if (s.Exists(kDark)) s.Set(kDark, plat::Prop::Alpha, 0);
  if (cmn.IsEventDone(kTake) || !s.Exists(kGretel)) return;
  if (common_impl* core = ctx::Core(plat_)) core->current_dialog = std::string(kGretel);
  Steps().ShowFigure(kGretel, kRoom, kGretelFade, ctx::Again<mg_darkroom>(plat_, [](mg_darkroom& m) {
                       // The book takes clicks only once Gretel is fully in, and the take is
                       // tested again because it may have been recorded during the fade.
                       if (!HubsOf(m.plat_)->cmn.IsEventDone(kTake)) m.Steps().Input(kBook);
                     }));
}

void mg_darkroom::TakeReward() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  // The book is given in the story only, after the win and once; taking_ refuses a second click
  // while she fades.
  if (!Story() || !cmn.IsEventDone(RecordName()) || cmn.IsEventDone(kTake) || taking_) return;
  plat::Scene& s = plat_.scene();
  if (s.Exists(kBook)) s.SetInput(kBook, false);
  // Set before PlayStep, so the kTake subscriber from Init, which tests it, leaves Gretel to the
  // fade below.
  taking_ = true;
  cmn.Lock(1);
  Steps().PlayStep(kTake);
  if (common_impl* core = ctx::Core(plat_)) {
    core->current_dialog.clear();
    core->PlayBackgroundMusic();
  }
  // The end of the fade gives back the lock taken above and clears taking_; until then input stays
  // locked.
  Steps().Fade(kGretel, 1, 0, kGretelFade, ctx::Again<mg_darkroom>(plat_, [](mg_darkroom& m) {
                 m.taking_ = false;
                 m.Steps().Delete(kGretel);
                 if (CmnHub* c = ctx::Cmn(m.plat_)) c->Lock(0);
               }));
}

void mg_darkroom::RefuseDrop() {
  if (CmnHub* cmn = ctx::Cmn(plat_)) cmn->WrongApply();
}

std::vector<std::string> mg_darkroom::ViewState() {
  std::vector<std::string> out;
  CmnHub& cmn = HubsOf(plat_)->cmn;
  if (cmn.IsEventDone(RecordName())) {
    if (!Story()) {
      out.push_back("candles: won");
      return out;
    }
    out.push_back("candles: all five burn");
    if (!cmn.IsEventDone(kTake)) out.push_back("Gretel holds out the tale book: take it");
    return out;
  }
  std::string line = "Candles:";
  const std::vector<int> at = Positions();
  // Candles are counted from 1 for the player: positions 0 1 1 1 0 read "Candles: 1 out, 2
  // burning, 3 burning, 4 burning, 5 out".
  for (std::size_t i = 0; i < at.size(); ++i)
    line += (i == 0 ? " " : ", ") + std::to_string(i + 1) + (at[i] == 1 ? " burning" : " out");
  out.push_back(line);
  out.push_back("a click lights or snuffs a candle and the candles beside it; light all five");
  return out;
}

}  // namespace game
