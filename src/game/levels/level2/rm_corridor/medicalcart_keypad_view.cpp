// The medical cart's keypad in its close-up: the digits typed and shown, the
// hint's key, the blink of a wrong digit, the saved entry and the safe's
// opening, on the rules of medicalcart_keypad.h.
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/level2/rm_corridor/medicalcart.h"
#include "game/levels/room_context.h"
#include "game/module_base.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "game/shared/subroom.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace game {

namespace {

namespace mk = medicalcart_keypad;
using Part = StorySteps::Part;

constexpr std::string_view kRightSound = "assets/levels/level2/rm_corridor/audio/aud_xx_clk_button1";
constexpr std::string_view kWrongSound = "assets/levels/level2/rm_corridor/audio/aud_clk_error_button";
constexpr std::string_view kOpenSound = "assets/levels/level2/rm_corridor/audio/aud_opn_safe";
constexpr std::string_view kDigitText = "str_medicalcart_digit";
constexpr std::string_view kBrushing = "anm_medicalcart_use_powder_brush";
constexpr std::string_view kSafeTouch = "anm_medicalcart_safe_touch";
constexpr std::string_view kSafeOpen = "spr_medicalcart_safe_open";
constexpr std::string_view kSafeDrawer = "obj_medicalcart_safe_drawer";

}  // namespace

void medicalcart_view::KeypadInit() {
  Room().Hint(kRecord, {.type = "click",
                        .use_place = mk::ButtonName(mk::kFirstHintKey),
                        .room = std::string(kRoom),
                        .zz = std::string(kZz),
                        .zz_gate = std::string(kGate)});
  // The open safe; a load queues it for a record merely written, too.
  Room().On(kRecord, Later([](medicalcart_view& v) { v.WonLook(); }), true);

  // Without the subroom module the hint and the win handler above still stand; only the close-up's
  // own handlers are left out.
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  CloseUp* zz = sr->Find(kZz);
  // An existing table is reused, so handlers it already carries, apart from the two set below, are
  // kept.
  if (!zz) zz = &sr->Define(kZz);
  zz->PreOpen = [this] {
    if (Playable()) DrawScene();
  };
  // Runs the same test as after a press. An entry saved between a press and its test is thus drawn
  // by PreOpen and then judged here, a wrong last digit being cleared.
  zz->Open = [this] {
    if (Playable()) CheckWin();
  };
}

void medicalcart_view::Load() {
  // No record: the profile did not load, and nothing may be written into it.
  const plat::Value* record = progress::FindInUse(plat_, kRecord);
  if (!record) return;
  std::string why;
  std::optional<mk::State> saved = mk::Read(*record, &why);
  if (!saved) {
    plat_.trace().Log("[medicalcart] the saved entry cannot be read (" + why + "); the keypad starts empty");
    saved = mk::StartConditions();
  }
  st_ = *saved;
  // Writing back at once replaces an unreadable state with the empty one, so the same complaint is
  // not logged at the next load.
  Store();
}

void medicalcart_view::Store() { mk::Write(progress::RecordInUse(plat_, kRecord), st_); }

void medicalcart_view::Aim(int key) {
  if (Hubs* h = HubsOf(plat_)) h->game.hint[std::string(kRecord)].use_place = mk::ButtonName(key);
}

void medicalcart_view::DrawScene() {
  const mk::Look look = mk::DrawScene(st_);
  if (look.hint_key) Aim(*look.hint_key);
  plat::Scene& s = plat_.scene();
  if (!look.input) Room().Input(kGame, false);
  for (int i = 1; i <= mk::kDigits; ++i) {
    const std::string text = Digit(i);
    if (!s.Exists(text)) continue;
    // Fades and moves still running from an earlier press would overwrite the values set below, so
    // both channels stop first.
    plat_.anim().Stop(text, plat::Channel::Alpha);
    plat_.anim().Stop(text, plat::Channel::Pos);
    const auto n = static_cast<std::size_t>(i);
    // Texts are numbered by entry order, not by slot. With one digit entered, text 1 is drawn in
    // slot 3 and texts 2 and 3 are hidden.
    if (n > look.digits.size()) {
      s.Set(text, plat::Prop::Alpha, 0);
      continue;
    }
    const mk::Shown& d = look.digits[n - 1];
    const plat::Point at = mk::SlotPos(d.slot);
    s.SetText(text, kDigitText, {d.digit});
    s.SetPos(text, at.x, at.y);
    s.Set(text, plat::Prop::Alpha, 1);
  }
}

void medicalcart_view::PushButton(int num) {
  if (!Playable()) return;
  const std::optional<mk::Press> press = mk::PushButton(st_, num);
  // A refused press leaves before the lock is taken; nothing would release it otherwise.
  if (!press) return;
  // The lock holds until this digit has been tested. The rules test only the newest digit, so a
  // second press let in during the fade would hide a wrong first one from the test.
  Room().Lock(true);
  Store();
  const int c = press->pos;
  plat::Scene& s = plat_.scene();
  const std::string text = Digit(c);
  // On the third press digit 1 moves from slot 2 to slot 1 and digit 2 from slot 3 to slot 2,
  // which leaves slot 3 for the new digit.
  const plat::Point right = mk::SlotPos(mk::kDigits);
  if (s.Exists(text)) {
    s.SetText(text, kDigitText, {num});
    s.SetPos(text, right.x, right.y);
  }
  // The newest digit comes in on the right, the earlier ones move one slot left.
  for (int i = 1; i < c; ++i)
    Move(Digit(i), mk::SlotPos(mk::SlotOf(c - 1, i)), mk::SlotPos(mk::SlotOf(c, i)), 0.3, 0);
  Room().Sound(press->right ? kRightSound : kWrongSound);
  Fade(text, 0, 1, 0.3, Later([](medicalcart_view& v) { v.CheckWin(); }));
}

void medicalcart_view::CheckWin() {
  const mk::Check check = mk::CheckWin(st_);
  // Saved before any animation starts. A complete entry left during the fade is judged kOpen again
  // at the next opening, and a wrong one is already cleared in the record while the display still
  // blinks.
  Store();
  switch (check.verdict) {
    case mk::Verdict::kOpen:
      // The display holds, fades, and the safe opens; input stays locked.
      Room().Lock(true);
      // Repeats what DrawScene does for a full entry, because after the third press no redraw
      // comes between.
      Room().Input(kGame, false);
      Keys(kCode, {{0, 1}, {1, 1}, {1.5, 0}}, 0, Later([](medicalcart_view& v) { v.Win(); }));
      break;
    case mk::Verdict::kWrong:
      Aim(check.hint_key.value_or(mk::kFirstHintKey));
      // A press has locked input already, but a test started by the opening has not. Blinked
      // releases it.
      Room().Lock(true);
      // The last key leaves the display dark, with the wrong digits still in their texts; Blinked
      // empties them before lighting it again.
      Keys(kCode, {{0, 1}, {0.2, 0}, {0.4, 1}, {0.6, 0}, {0.8, 1}, {1.0, 0}, {1.2, 1}, {1.5, 0}}, 1,
           Later([](medicalcart_view& v) { v.Blinked(); }));
      break;
    case mk::Verdict::kNext:
      if (check.hint_key) Aim(*check.hint_key);
      // Releases the lock PushButton took for the fade.
      Room().Lock(false);
      break;
  }
}

// The blink over: the display empty and lit again.
void medicalcart_view::Blinked() {
  Room().Lock(false);
  plat::Scene& s = plat_.scene();
  for (int i = 1; i <= mk::kDigits; ++i) {
    if (!s.Exists(Digit(i))) continue;
    // The digits are hidden before the display's own alpha returns to 1, so the cleared entry does
    // not show again.
    s.Set(Digit(i), plat::Prop::Alpha, 0);
    s.SetText(Digit(i), "");
  }
  if (s.Exists(kCode)) s.Set(kCode, plat::Prop::Alpha, 1);
}

// The safe opens; no achievement counts it.
void medicalcart_view::Win() {
  StorySteps& s = Room();
  // Marked done before the fades, because WonLook returns early for a record that is not done and
  // the call on the record comes only after them.
  s.SetDone(kRecord);
  s.Show(kSafeDrawer);
  s.Sound(kOpenSound);
  Fade(kSafeTouch, 1, 0, 0.5);
  Fade(kSafeOpen, 0, 1, 0.5);
  // The three fades last equally long, so the last one carries the callback for all. Input stays
  // locked until then.
  Fade(kBrushing, 1, 0, 0.5, Later([](medicalcart_view& v) {
         v.Room().Call(kRecord);
         v.Room().Lock(false);
       }));
}

void medicalcart_view::WonLook() {
  StorySteps& s = Room();
  // Without this test a half-typed entry would have its puzzle objects deleted at a load.
  if (!s.Done(kRecord)) return;
  s.Delete(kBrushing);
  s.Delete(kSafeTouch);
  s.Delete(kGame);
  s.Delete("spr_corridor_medcart_safe_door_1");
  s.Show(kSafeDrawer, true);
  s.Show(kSafeOpen);
  s.Show("spr_corridor_medcart_safe_door_2");
}

std::vector<std::string> medicalcart_view::ViewState() const {
  std::vector<std::string> out;
  const Hubs* h = HubsOf(plat_);
  if (!h || h->cmn.current_zz != kZz || !Playable()) return out;
  // The powder shows the pressed keys, not their order.
  std::array<int, mk::kDigits> keys = mk::right_code;
  // Sorting drops the order: the code 5, 3, 8 is told as "3, 5 and 8".
  std::sort(keys.begin(), keys.end());
  std::string line = "safe keypad: the powder shows fingerprints on the keys";
  for (std::size_t i = 0; i < keys.size(); ++i)
    line += (i == 0 ? " " : i + 1 == keys.size() ? " and " : ", ") + std::to_string(keys[i]);
  out.push_back(line);
  std::string entered;
  // Counts by the cursor and not by non-zero digits, so an entered 0 is listed. Cursor 3 with 5
  // and 0 gives "entered: 5 0".
  for (int i = 1; i < st_.cursor; ++i) entered += " " + std::to_string(st_.digits[static_cast<std::size_t>(i - 1)]);
  out.push_back("entered:" + (entered.empty() ? std::string(" nothing") : entered) + " (" +
                std::to_string(mk::kDigits) + " digits open the safe; a wrong digit clears the entry)");
  return out;
}

}  // namespace game
