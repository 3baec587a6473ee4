// The potion on the witch's table (see zz_table.h).
#include "game/levels/level3/rm_witchhouse/zz_table.h"

#include <cstddef>
#include <map>
#include <string>
#include <utility>

#include "game/module_base.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "game/shared/subroom.h"
#include "platform/input.h"
#include "platform/modules.h"
#include "platform/platform.h"
#include "platform/scene.h"

namespace game {

namespace {

using plat::Value;

constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mmg";
constexpr double kLook = 0.3;  // a move's fades
constexpr double kSkipWait = 0.6;
constexpr double kDragZ = 30;  // under the note (40), over the table

// One move: the thing dragged onto its place (the jar is clicked, no place),
// what it clears from the table and what it leaves there.
struct Move {
  std::string_view thing;
  std::string_view place;
  std::string_view anim;  // played before the fades ("" none)
  std::string_view sound;
  std::array<std::string_view, 3> gone;
  std::array<std::string_view, 2> shown;
  std::string_view words;  // the move as the next one, for the state lines
};

constexpr std::string_view kAudio = "assets/levels/level3/rm_witchhouse/audio/";

const std::array<Move, table_view::kMoves>& Moves() {
  static const std::array<Move, table_view::kMoves> m = {{
      {"spr_table_flower", "anm_table_mill", "", "aud_table_flower",
       {"spr_table_flower", "spr_table_flower_shadow", ""}, {"spr_table_mill_flower", "spr_table_flower_stem"},
       "the fern flower into the mill"},
      {"spr_table_pestle", "anm_table_mill", "anm_table_mill", "aud_table_mill",
       {"spr_table_pestle", "spr_table_mill_flower", ""}, {"spr_table_mill_powder", ""},
       "grind the flower with the pestle"},
      {"anm_table_jar", "", "anm_table_jar", "aud_table_jar", {"anm_table_jar", "", ""}, {"spr_table_jar_open", ""},
       "open the honey jar"},
      {"spr_table_tweezers", "spr_table_jar_open", "", "aud_table_tweezers", {"spr_table_tweezers", "", ""},
       {"spr_table_tweezers_honey", ""}, "take honeycomb from the jar with the tweezers"},
      {"spr_table_bottle", "spr_table_saucepan", "", "aud_table_water",
       {"spr_table_bottle", "spr_table_bottle_shadow", ""}, {"spr_table_bottle_empty", "spr_table_mix_1"},
       "pour the crystal water into the saucepan"},
      {"spr_table_plate", "spr_table_flower_stem", "", "aud_table_plate",
       {"spr_table_plate", "spr_table_flower_stem", ""}, {"spr_table_plate_stem", ""},
       "put the flower's stem aside on the plate"},
      {"spr_table_tweezers_honey", "anm_table_mill", "", "aud_table_honey",
       {"spr_table_tweezers_honey", "spr_table_mill_powder", ""}, {"spr_table_mill_honey", "spr_table_tweezers_used"},
       "the honeycomb into the mill"},
      {"spr_table_spoon", "spr_table_saucepan", "", "aud_table_spoon",
       {"spr_table_spoon", "spr_table_mill_honey", "spr_table_mix_1"}, {"spr_table_mix_2", "spr_table_spoon_used"},
       "stir the mill's paste into the saucepan with the spoon"},
      {"spr_table_funnel", "obj_table_use_funnel", "", "aud_table_funnel",
       {"spr_table_funnel", "obj_table_use_funnel", ""},
       {"spr_table_amulet_funnel", ""}, "set the funnel on the amulet"},
      {"spr_table_saucepan", "spr_table_amulet_funnel", "", "aud_table_pour",
       {"spr_table_saucepan", "spr_table_mix_2", "spr_table_amulet_funnel"},
       {"spr_table_amulet_full", "spr_table_saucepan_empty"}, "pour the saucepan through the funnel"},
  }};
  return m;
}

const Move& MoveOf(int move) { return Moves()[static_cast<std::size_t>(move - 1)]; }

std::string Sound(std::string_view name) { return std::string(kAudio) + std::string(name); }

// What the player drags or drops on: input only while it is on the table.
bool TakesInput(std::string_view o) {
  for (const Move& m : Moves())
    if (m.thing == o || m.place == o) return true;
  return false;
}

// The saved flags: exactly the ten, each a yes or no (true/false or 1/0),
// made in order (no move done after one not done).
bool Readable(const Value& st) {
  if (!st.is_object()) return false;
  const Value& ev = plat::Member(st, "events");
  if (!ev.is_object() || ev.size() != table_view::kProgress.size()) return false;
  bool open = false;
  for (std::string_view flag : table_view::kProgress) {
    const Value& f = plat::Member(ev, flag);
    bool on = false;
    if (f.is_boolean()) {
      on = f.get<bool>();
    } else {
      const std::optional<int> n = plat::WholeInt(f);
      if (!n || (*n != 0 && *n != 1)) return false;
      on = *n == 1;
    }
    if (on && open) return false;
    open = open || !on;
  }
  return true;
}

Value StartState() {
  Value ev = Value::object();
  for (std::string_view flag : table_view::kProgress) ev[std::string(flag)] = false;
  Value st = Value::object();
  st["events"] = std::move(ev);
  return st;
}

}  // namespace

table_view::table_view(plat::Platform& p)
    : BoardView(p, kTimer),
      plat_(p),
      steps_(p, std::string(kRoom)),
      // The flags give no reason: the log line says only that they start over.
      record_(p, kRecord, [](const Value& st, std::string*) { return Readable(st); }, StartState, "table", "potion") {}

// ---- the record ------------------------------------------------------------------------------

bool table_view::MoveDone(int move) const {
  if (move < 1 || move > kMoves || !record_.Held()) return false;
  return plat::Flag(plat::Member(plat::Member(record_.State(), "events"), kProgress[static_cast<std::size_t>(move - 1)]));
}

int table_view::NextMove() const {
  int k = 1;
  while (k <= kMoves && MoveDone(k)) ++k;
  return k;
}

void table_view::Load() {
  active_ = false;
  record_.Load();
  if (record_.Held()) get_honey_ = MoveDone(4) && !MoveDone(7);
}

bool table_view::IngredientsIn(plat::Platform& p) {
  CmnHub* cmn = CmnOf(p);
  if (!cmn) return false;
  for (std::string_view s : kIngredients)
    if (!cmn->IsEventDone(s)) return false;
  return true;
}

bool table_view::Playable() const { return IngredientsIn(plat_) && !steps_.Done(kRecord); }

// ---- the room's calls ------------------------------------------------------------------------

void table_view::Init_Table() {
  active_ = false;
  get_honey_ = false;
  steps_.Hint(kRecord, {.type = "win", .room = std::string(kRoom), .zz = std::string(kTable), .zz_gate = std::string(kGate)});
  // The won table in the room and its close-up; at a load, when the room is entered.
  steps_.On(
      kRecord,
      [steps = steps_, &p = plat_]() mutable {
        // A load queues it for a started record too.
        if (!steps.Done(kRecord)) return;
        for (std::string_view o : {"spr_witchhouse_table_mill_open", "spr_witchhouse_table_mix_1",
                                   "spr_witchhouse_table_mix_2", "spr_witchhouse_table_amulet_funnel",
                                   "spr_witchhouse_table_honey", "spr_witchhouse_table_honey_jar_closed",
                                   "spr_witchhouse_table_flower", "spr_witchhouse_table_bottle_water"})
          steps.Delete(o);
        // Taken already (the amulet's own step ran first): nothing to wake.
        steps.Input("obj_table_amulet");
        if (p.scene().Exists("gfx_table_teleportamulet")) p.scene().SetActive("gfx_table_teleportamulet", true);
        for (std::string_view o : {"spr_witchhouse_table_amulet_cover", "spr_witchhouse_table_amulet_water",
                                   "spr_witchhouse_table_honey_jar_open"})
          steps.Show(o);
      },
      true);
  WireButtons(kTable, "the potion");
}

void table_view::PreOpen() {
  if (Playable()) {
    active_ = true;
    if (CmnHub* cmn = CmnOf(plat_)) cmn->MiniGameShow();
    // The last move was made but the game ended before its win was kept.
    if (MoveDone(kMoves)) Win();
  }
  if (IngredientsIn(plat_)) DrawScene();
}

void table_view::PreClose() {
  active_ = false;
  if (!Playable()) return;
  if (CmnHub* cmn = CmnOf(plat_)) cmn->MiniGameHide(kName);
}

void table_view::Close() {
  if (CmnHub* cmn = CmnOf(plat_)) cmn->HideNote(0);
}

void table_view::Start() {
  if (!Playable()) return;
  active_ = true;
  if (CmnHub* cmn = CmnOf(plat_)) cmn->MiniGameShow();
  DrawScene();
}

// ---- drawing ---------------------------------------------------------------------------------

void table_view::DrawScene() {
  plat::Scene& s = plat_.scene();
  for (std::string_view o : {kPaper, kMill})
    if (s.Exists(o)) s.SetInput(o, true);
  // Once won, nothing on the table is moved any more.
  const bool playable = Playable();
  // Each object as the last move made that touches it leaves it; one no
  // made move touches, as the first move still to come finds it.
  std::map<std::string_view, bool> look;
  for (int k = kMoves; k >= 1; --k) {
    if (MoveDone(k)) continue;
    for (std::string_view o : MoveOf(k).gone)
      if (!o.empty()) look[o] = true;
    for (std::string_view o : MoveOf(k).shown)
      if (!o.empty()) look[o] = false;
  }
  for (int k = 1; k <= kMoves; ++k) {
    if (!MoveDone(k)) break;
    for (std::string_view o : MoveOf(k).gone)
      if (!o.empty()) look[o] = false;
    for (std::string_view o : MoveOf(k).shown)
      if (!o.empty()) look[o] = true;
  }
  for (const auto& [o, on] : look) {
    if (!s.Exists(o)) {
      s.Seam("no scene object " + std::string(o));
      continue;
    }
    plat_.anim().StopAll(o);
    s.SetVisible(o, on);
    Alpha(o, on ? 1 : 0);
    if (TakesInput(o)) s.SetInput(o, on && playable);
  }
  Notes();
}

void table_view::Notes() {
  for (int line = 1; line <= 5; ++line) Alpha(Line(line), MoveDone(2 * line - 1) && MoveDone(2 * line) ? 1 : 0);
}

void table_view::RoomLook() {
  // The close-up follows the flags too, so it is ready whenever it opens.
  if (IngredientsIn(plat_)) DrawScene();
  const auto f = [this](int k) { return MoveDone(k); };
  const bool won = steps_.Done(kRecord);
  const std::vector<std::pair<std::string_view, bool>> looks = {
      {"spr_witchhouse_table_flower", !f(1)},
      {"spr_witchhouse_table_flower_2", f(6)},
      {"spr_witchhouse_table_honey_jar_open", f(3)},
      {"spr_witchhouse_table_honey_jar_closed", !f(3)},
      {"spr_witchhouse_table_honey", !f(4)},
      {"spr_witchhouse_table_mill_open", f(1) && !f(7)},
      {"spr_witchhouse_table_mill_honey", f(7) && !f(8)},
      {"spr_witchhouse_table_bottle_water", !f(5)},
      {"spr_witchhouse_table_mix_1", f(5) && !f(8)},
      {"spr_witchhouse_table_mix_2", f(8)},
  };
  for (const auto& [o, on] : looks) Alpha(o, on ? 1 : 0);
  if (won) return;
  Alpha("spr_witchhouse_table_amulet_funnel", f(9) ? 1 : 0);
  Alpha("spr_witchhouse_table_amulet_cover", f(9) ? 0 : 1);
}

// ---- the moves -------------------------------------------------------------------------------

void table_view::StartDrag(int move) {
  if (move < 1 || move > kMoves) return;
  plat::Scene& s = plat_.scene();
  const std::string thing(MoveOf(move).thing);
  if (!s.Exists(thing)) return;
  // Over every place while it follows the pointer, so the drop finds them.
  home_[move] = {s.GetPos(thing), s.Get(thing, plat::Prop::Z)};
  s.Set(thing, plat::Prop::Z, kDragZ);
}

void table_view::Home(int move) {
  auto it = home_.find(move);
  const std::string thing(MoveOf(move).thing);
  if (it == home_.end() || !plat_.scene().Exists(thing)) return;
  plat_.scene().SetPos(thing, it->second.at.x, it->second.at.y);
  plat_.scene().Set(thing, plat::Prop::Z, it->second.z);
  home_.erase(it);
}

void table_view::Drop(int move) {
  if (move < 1 || move > kMoves) return;
  CmnHub* cmn = CmnOf(plat_);
  const Move& m = MoveOf(move);
  // Judged where it was let go, then back where it lay (a made move hides it).
  const bool right = active_ && Playable() && cmn && move == NextMove() && !m.place.empty() &&
                     cmn->ApplyObj(m.thing, m.place);
  Home(move);
  if (!active_ || !Playable() || !cmn) return;
  if (!right) {
    cmn->WrongApply();
    return;
  }
  Make(move);
}

void table_view::ClickJar() {
  constexpr int kJar = 3;
  if (!active_ || !Playable()) return;
  if (NextMove() != kJar) {
    if (CmnHub* cmn = CmnOf(plat_)) cmn->WrongApply();
    return;
  }
  Make(kJar);
}

void table_view::Make(int move) {
  const Move& m = MoveOf(move);
  steps_.Lock(true);
  // The flag first: a game cut short during the look keeps the move.
  plat::Value& st = record_.State();
  st["events"][std::string(kProgress[static_cast<std::size_t>(move - 1)])] = true;
  if (move == 4) get_honey_ = true;
  if (move == 7) get_honey_ = false;
  steps_.Sound(Sound(m.sound));
  auto fades = Later([move](table_view& v) {
    const Move& mv = MoveOf(move);
    for (std::string_view o : mv.gone)
      if (!o.empty()) v.Fade(o, 1, 0, kLook);
    Part after = v.Later([move](table_view& w) { w.Made(move); });
    bool first = true;
    for (std::string_view o : mv.shown) {
      if (o.empty()) continue;
      if (v.plat_.scene().Exists(o)) v.plat_.scene().SetVisible(o, true);
      v.Fade(o, 0, 1, kLook, first ? after : nullptr);
      first = false;
    }
    if (first) after();
  });
  if (m.anim.empty()) fades();
  else steps_.PlayAnim(m.anim, fades);
}

void table_view::Made(int move) {
  // The look kept: the scene as a fresh draw has it, input included.
  RoomLook();
  if (move == kMoves) {
    Win();
    return;
  }
  steps_.Lock(false);
}

// ---- the win ---------------------------------------------------------------------------------

void table_view::Win() {
  if (steps_.Done(kRecord)) return;
  active_ = false;
  CmnHub* cmn = CmnOf(plat_);
  if (cmn) cmn->MiniGameHide(kName);
  steps_.Sound(kWinSound);
  // Marked and fired (the subscriber above wakes the amulet), `noskipgames`
  // once for a win without the skip. The close-up stays open on the amulet.
  steps_.WinPuzzle(kRecord);
  steps_.Lock(false);
}

// ---- the note --------------------------------------------------------------------------------

void table_view::OpenPaper() {
  Notes();
  if (CmnHub* cmn = CmnOf(plat_)) cmn->ShowNote(kNote);
}

void table_view::ClosePaper() {
  if (CmnHub* cmn = CmnOf(plat_)) cmn->HideNote(1);
}

// ---- reset and skip --------------------------------------------------------------------------

void table_view::Reset() {
  if (!active_ || !Playable()) return;
  record_.StartConditions();
  get_honey_ = false;
  RoomLook();
}

void table_view::Skip() {
  if (!active_ || !Playable()) return;
  steps_.Lock(true);
  // Solved in the record at once, so a skip cut short wins at the next opening.
  Value& record = progress::RecordInUse(plat_, kRecord);
  record["skip"] = 1;
  Value& st = record_.State();
  for (std::string_view flag : kProgress) st["events"][std::string(flag)] = true;
  get_honey_ = false;
  RoomLook();
  Timer(kSkipWait, Later([](table_view& v) { v.Win(); }));
}

// ---- the view ------------------------------------------------------------------------------------

std::vector<std::string> table_view::ViewState() const {
  std::vector<std::string> out;
  const Hubs* h = HubsOf(plat_);
  if (!h || h->cmn.current_zz != kTable || !active_ || !Playable()) return out;
  const int next = NextMove();
  out.push_back("potion: " + std::to_string(next - 1) + " of 10 steps made" +
                (next <= kMoves ? "; next: " + std::string(MoveOf(next).words) : std::string()));
  std::string lines;
  for (int line = 1; line <= 5; ++line)
    if (MoveDone(2 * line - 1) && MoveDone(2 * line)) lines += (lines.empty() ? "" : ", ") + std::to_string(line);
  out.push_back("recipe lines ticked off: " + (lines.empty() ? std::string("none") : lines) + " of the five");
  if (get_honey_) out.push_back("the tweezers hold honeycomb");
  return out;
}

}  // namespace game
