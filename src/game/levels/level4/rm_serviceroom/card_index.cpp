// The card index's code lock (see card_index.h).
#include "game/levels/level4/rm_serviceroom/card_index.h"

#include <cstddef>
#include <utility>

#include "game/levels/common/screen_point.h"
#include "game/levels/level4/rm_serviceroom/rm_serviceroom.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "platform/platform.h"
#include "platform/scene.h"
#include "platform/trace.h"

namespace game {

namespace card_code {

namespace {

// Runs a lock of three wheels that only ever climb towards their right symbols, and opens the
// drawer once all three are there. The card_code functions hold the rules on a plain array and
// never touch the scene; card_index reads that array from its record, changes a copy, stores it
// back and plays the fades. A click runs from ClickCode through Turn and the stored record to a
// cross-fade, whose end calls CheckWin, and that either unlocks input or goes on to Win. Wheels
// and symbols count from 1 and the arrays from 0, so Ix takes one off.
std::size_t Ix(int wheel) { return static_cast<std::size_t>(wheel - 1); }

std::optional<Wheels> Refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return std::nullopt;
}

}  // namespace

// Checks the whole list before handing anything out, so a state is taken entire or not at all: [3,
// 2, 6] is read, while [3, 4, 6] is refused because wheel 2 ends at 3.
std::optional<Wheels> Read(const plat::Value& state, std::string* why) {
  if (!state.is_array() || state.size() != kWheels) return Refuse(why, "not a list of three wheels");
  Wheels w{};
  for (int i = 1; i <= kWheels; ++i) {
    const plat::Value& v = state[Ix(i)];
    if (!v.is_number_integer()) return Refuse(why, "wheel " + std::to_string(i) + " is not a whole number");
    // The range is tested on the wide number, before the cast to int could fold a huge value back
    // into range.
    const long long n = v.get<long long>();
    if (n < 1 || n > right_code[Ix(i)])
      return Refuse(why, "wheel " + std::to_string(i) + " outside 1 to " + std::to_string(right_code[Ix(i)]));
    w[Ix(i)] = static_cast<int>(n);
  }
  return w;
}

plat::Value Write(const Wheels& w) { return plat::Value::array({w[0], w[1], w[2]}); }

bool Right(const Wheels& w, int wheel) { return w[Ix(wheel)] == right_code[Ix(wheel)]; }

// 0 can stand for "none" because wheels count from 1; {3, 1, 6} gives 2.
int FirstWrong(const Wheels& w) {
  for (int i = 1; i <= kWheels; ++i)
    if (!Right(w, i)) return i;
  return 0;
}

bool Turn(Wheels& w, int wheel) {
  // The range test must stay first, since Ix is only valid for wheels 1 to 3. Wheel 3 climbs from
  // 1 to 6 in five turns, and a sixth call returns false.
  if (wheel < 1 || wheel > kWheels || w[Ix(wheel)] >= right_code[Ix(wheel)]) return false;
  ++w[Ix(wheel)];
  return true;
}

}  // namespace card_code

namespace {

namespace cc = card_code;

// The callback keeps no pointer to a card_index; it reaches the card through the room that
// ctx::Again hands it.
template <class F>
StorySteps::Part Later(plat::Platform& p, F f) {
  return ctx::Again<rm_serviceroom>(p, [f = std::move(f)](rm_serviceroom& r) { f(r.Card()); });
}

}  // namespace

std::string card_index::ClickArea(int wheel) { return "obj_cardindex_clk_code_" + std::to_string(wheel); }

std::string card_index::Symbol(int wheel, int symbol) {
  return "spr_cardindex_code_" + std::to_string(wheel) + "_" + std::to_string(symbol);
}

card_index::card_index(plat::Platform& p)
    : plat_(p),
      steps_(p, std::string(kRoom)),
      record_(p, kRecord, cc::Read, cc::Write, cc::start, "cardindex", "code lock", StateRecord::Skip::none) {}

void card_index::Init_Cardindex() {
  steps_.Hint(kRecord, {.type = "click",
                        .use_place = ClickArea(1),
                        .room = std::string(kRoom),
                        .zz = std::string(kTable),
                        .zz_gate = std::string(kGate)});
  steps_.On(
      kRecord, Later(plat_, [](card_index& c) {
        if (c.steps_.Done(kRecord)) c.WonLook();
      }),
      true);
}

void card_index::Load() { record_.Load(); }

// Win marks the record done before its fades, so this turns false while the drawer is still
// opening.
bool card_index::Playable() const { return steps_.Done(kMatches) && !steps_.Done(kRecord); }

void card_index::DrawScene() {
  plat::Scene& s = plat_.scene();
  const cc::Wheels w = Wheels();
  for (int i = 1; i <= cc::kWheels; ++i)
    for (int j = 1; j <= cc::right_code[static_cast<std::size_t>(i - 1)]; ++j) {
      const std::string o = Symbol(i, j);
      if (!s.Exists(o)) {
        s.Seam("no scene object " + o);
        continue;
      }
      // A fade left over from a turn would otherwise go on changing the alpha set next.
      plat_.anim().Stop(o, plat::Channel::Alpha);
      s.Set(o, plat::Prop::Alpha, w[static_cast<std::size_t>(i - 1)] == j ? 1 : 0);
    }
}

void card_index::ClickCode(int num) {
  if (num < 1 || num > cc::kWheels) {
    plat_.trace().Log("[cardindex] no wheel " + std::to_string(num));
    return;
  }
  if (!Playable()) return;
  cc::Wheels w = Wheels();
  const int before = w[static_cast<std::size_t>(num - 1)];
  // Leaves before the lock is taken: a wheel at its end starts no fade, so nothing would come to
  // unlock input again.
  if (!cc::Turn(w, num)) return;
  steps_.Lock(true);
  steps_.Sound(kClickSound);
  // Stored before the fades, so a game left in mid-turn already has the new symbol.
  record_.Store(w);
  const int now = w[static_cast<std::size_t>(num - 1)];
  steps_.Fade(Symbol(num, before), 1, 0, kTurn);
  // Only the incoming symbol carries the callback, so CheckWin runs once per turn.
  steps_.Fade(Symbol(num, now), 0, 1, kTurn, Later(plat_, [](card_index& c) { c.CheckWin(); }));
}

void card_index::CheckWin() {
  if (!Playable()) {
    steps_.Lock(false);
    return;
  }
  const cc::Wheels w = Wheels();
  // Repeated at each check, so opening the close-up on a stored state also switches off the wheels
  // already right.
  for (int i = 1; i <= cc::kWheels; ++i)
    if (cc::Right(w, i)) steps_.Input(ClickArea(i), false);
  const int wrong = cc::FirstWrong(w);
  if (wrong != 0) {
    // Where the hint points lives only as long as this run of the chapter.
    if (Hubs* h = HubsOf(plat_)) {
      auto it = h->game.hint.find(std::string(kRecord));
      if (it != h->game.hint.end()) it->second.use_place = ClickArea(wrong);
    }
    steps_.Lock(false);
    return;
  }
  // Opening the close-up can also lead here, without the lock ClickCode takes; the last fade in
  // Win releases it.
  steps_.Lock(true);
  Win();
}

void card_index::Win() {
  // Done before the drawer moves: a game left during the fade finds it open.
  steps_.SetDone(kRecord);
  steps_.Sound(kWinSound);
  plat::Scene& s = plat_.scene();
  // Made visible at alpha 0 first, so the open drawer fades in rather than appearing at once.
  if (s.Exists(kDrawerOpen)) {
    s.SetVisible(kDrawerOpen, true);
    s.Set(kDrawerOpen, plat::Prop::Alpha, 0);
  }
  steps_.Fade(kDrawerTouch, 1, 0, kOpen);
  steps_.Fade(kLock, 1, 0, kOpen);
  // The three fades last equally long, and this one alone carries the ending: the call runs
  // WonLook through the part set in Init_Cardindex, and input comes back after it.
  steps_.Fade(kDrawerOpen, 0, 1, kOpen, Later(plat_, [](card_index& c) {
                c.steps_.Call(kRecord);
                c.steps_.Lock(false);
              }));
}

void card_index::WonLook() {
  steps_.Delete(kLock);
  steps_.Delete(kDrawerTouch);
  steps_.Delete("spr_serviceroom_card_box_2_code");
  steps_.Show(kDrawerOpen, true);
  steps_.Show("spr_serviceroom_card_box_2");
}

std::string card_index::Shown(int wheel) const {
  // The words go with the picture on screen, so a wheel caught in its turn
  // tells the symbol that is fading in.
  const plat::Scene& s = plat_.scene();
  std::string best;
  double alpha = 0;
  for (int j = 1; j <= cc::right_code[static_cast<std::size_t>(wheel - 1)]; ++j) {
    const std::string o = Symbol(wheel, j);
    if (!s.Exists(o) || !s.Visible(o)) continue;
    const double a = s.Get(o, plat::Prop::Alpha);
    // The strongest alpha wins, so 0.4 for symbol 2 and 0.6 for symbol 3 gives 3. A symbol at 0 is
    // never picked.
    if (a > alpha) alpha = a, best = o;
  }
  if (best.empty()) return "it shows no symbol";
  // Swaps the "spr_" prefix: "spr_cardindex_code_3_5" becomes "str_cardindex_code_3_5".
  const std::string id = "str_" + best.substr(4);
  if (!plat_.strings().Has(id)) {
    plat_.scene().Seam("no text for " + id);
    return "it shows a symbol";
  }
  return "it shows " + plat_.strings().Get(id);
}

std::vector<std::string> card_index::ViewState() const {
  std::vector<std::string> out;
  const plat::Scene& s = plat_.scene();
  if (!Playable() || !s.Exists(kLock)) return out;
  const cc::Wheels w = Wheels();
  out.push_back("the code lock of the lower drawer: three wheels of symbols; a click turns a wheel on by one symbol");
  for (int i = 1; i <= cc::kWheels; ++i) {
    const std::size_t ix = static_cast<std::size_t>(i - 1);
    const bool right = cc::Right(w, i);
    // A wheel that is right gets no screen point, as clicking it does nothing. The symbol number
    // comes from the record but the words from the scene, so the two can differ during a turn.
    std::string line = "wheel " + std::to_string(i) + (right ? std::string() : AtScreenPoint(plat_, ClickArea(i))) +
                       ": " + Shown(i) + " (symbol " + std::to_string(w[ix]) + " of " +
                       std::to_string(cc::right_code[ix]) + ")";
    if (right) line += ", and it turns no further";
    out.push_back(line);
  }
  return out;
}

}  // namespace game
