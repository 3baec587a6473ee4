// The castle gate, its castle door and its snake.
#include "game/levels/level1/rm_castlegate/rm_castlegate.h"

#include <string>
#include <utility>

#include "game/levels/common/common_impl.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/platform.h"

namespace game {

namespace {

using ctx::Cmn;
using plat::Value;

constexpr std::string_view kAudio = "assets/levels/level1/rm_castlegate/audio/";
constexpr std::string_view kEnv = "assets/levels/common/audio/aud_castlegate_env";
constexpr int kVertical = 2;

constexpr std::string_view kDogFirst = "anm_castledoor_dog_first";
constexpr std::string_view kDogTouch = "anm_castledoor_dog_touch";
constexpr std::string_view kSnakeTouch = "anm_snake_snake_touch";
constexpr std::string_view kSnakeFang = "anm_snake_snake_fang";
constexpr std::string_view kBird = "anm_snake_bird";
constexpr std::string_view kBirdTouch = "anm_snake_bird_touch";
constexpr std::string_view kFang = "spr_snake_sharpfang";

constexpr std::string_view kGateTop = "obj_int_frame_subroom_frame_gate_top";
constexpr std::string_view kButtonTop = "obj_int_frame_subroom_frame_button_top";
constexpr std::string_view kGateBot = "obj_int_frame_subroom_frame_gate_bot";
constexpr std::string_view kButtonDown = "obj_int_frame_subroom_frame_button_down";

// Collectable 3 lies in the castle grounds; both rooms run its morph.
constexpr int kCollectable = 3;
constexpr std::string_view kLook1 = "spr_col_3_1";
constexpr std::string_view kLook2 = "spr_col_3_2";

std::string Audio(std::string_view name) { return std::string(kAudio) + std::string(name); }

// The snake's mouth open with the fang in it, also after a load.
void FangReveal(plat::Platform& p, StorySteps self) {
  plat::Scene& s = p.scene();
  self.Show(kSnakeFang, true);
  // The frame is set directly instead of playing the animation, so the open mouth can be shown at
  // once. The test is needed because the sprite may not be in the scene when this runs.
  if (s.Exists(kSnakeFang)) s.Set(kSnakeFang, plat::Prop::Frame, 400);
  self.Show("spr_castlegate_snake_fang_2");
  self.Show("spr_castlegate_snake_eye");
  self.Delete(kSnakeTouch);
  self.Delete("spr_castlegate_snake_fang_1");
}

// The open gate as the castle grounds show it.
void GroundsGate(plat::Platform& p, StorySteps self) {
  plat::Scene& s = p.scene();
  self.Show("spr_nearcastle_gate_open");
  constexpr std::string_view focus = "grm_nearcastle_castlegate_focus";
  // Only the resource changes; the focus object itself stays the same.
  if (s.Exists(focus)) s.SetResource(focus, "assets/levels/level1/rm_nearcastle/focus_castlegate_2");
}

}  // namespace

// Two handles are kept: steps_ for this room's objects, and grounds_ for subscriptions that change
// the castle grounds.
rm_castlegate::rm_castlegate(plat::Platform& p)
    : RoomModule(p), steps_(p, std::string(kRoom)), grounds_(p, std::string(kGrounds)) {
  RegisterOps();
}

void rm_castlegate::RegisterOps() {
  Bind("get_coals", &rm_castlegate::get_coals);
  Bind("get_sharpfang", &rm_castlegate::get_sharpfang);
  Bind("get_nestling", &rm_castlegate::get_nestling);
  Bind("use_goldenbone", &rm_castlegate::use_goldenbone);
  Bind("use_scales", &rm_castlegate::use_scales);
  Bind("use_apple", &rm_castlegate::use_apple);
  Bind("use_beanwrapping", &rm_castlegate::use_beanwrapping);
  Bind("touch_dog", &rm_castlegate::touch_dog);
  Bind("touch_snake", &rm_castlegate::touch_snake);
  Bind("touch_bird", &rm_castlegate::touch_bird);
}

void rm_castlegate::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  Init_Subroom();
  InitSteps();
}

void rm_castlegate::Init_Subroom() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  CloseUp& snake = sr->Define(kSnake);
  snake.PreOpen = [this] {
    // The nestling is animated only between the use of the bean wrapping and its own taking, and
    // it is started anew at each opening of the close-up in that time.
    if (steps_.Done("use_beanwrapping") && !steps_.Done("get_nestling")) steps_.PlayAnim("anm_snake_nestling");
  };
}

void rm_castlegate::InitSteps() {
  steps_.Load(kPath);
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });

  // The coals' parts have names of their own: the dog wakes between them.
  if (const StorySteps::Row* row = steps_.FindRow("get_coals")) {
    // The subscriber owns a copy of the actions and of the steps handle, so it depends neither on
    // the row pointer nor on this function's locals.
    auto part = [this](const Value& actions) {
      return [self = steps_, actions]() mutable { self.RunActions(actions); };
    };
    // Under the step's own name both parts are subscribed, so the whole result can be restored
    // together. The names ending in mid and end hold one part each, and TakeCoals calls them
    // before and after the dog's animation.
    steps_.On("get_coals", part(row->end), true);
    steps_.On("get_coals", part(row->beg), true);
    // The item has a name of its own, so TakeCoals can hand it over apart from the changes to the
    // scene.
    steps_.On(
        "get_coals_inv",
        [pp = &plat_, item = row->item, from = row->from] {
          if (auto* in = ctx::Ui(*pp)) in->InventoryItemAdd(item, from, nullptr);
        },
        false);
    steps_.On("get_coals_end", part(row->end), true);
    steps_.On("get_coals_mid", part(row->beg), true);
  }

  // Whichever of fang and nestling is taken last takes the gate along.
  for (std::string_view step : {"get_sharpfang", "get_nestling"})
    steps_.On(
        step,
        [self = steps_]() mutable {
          // Both takes run this same test. The first finds the other one still open and does
          // nothing, the second deletes the gate.
          if (self.Done("get_sharpfang") && self.Done("get_nestling")) self.Delete(kSnakeGate);
        },
        true);

  // The second of scales and apple opens the mouth.
  for (auto [step, other] : {std::pair<std::string_view, std::string_view>{"use_scales", "use_apple"},
                             std::pair<std::string_view, std::string_view>{"use_apple", "use_scales"}}) {
    // With the apple given first, its subscriber finds the scales still open and changes nothing;
    // when the scales follow, theirs finds the apple done and shows the fang. The other step's
    // name is kept as a string of the lambda's own.
    auto reveal = [pp = &plat_, self = steps_, other = std::string(other)] {
      if (self.Done(other)) FangReveal(*pp, self);
    };
    steps_.On(step, reveal, true);
    steps_.On(std::string(step) + "_end", reveal, true);
  }

  // The castle grounds show the open gate when they are next entered.
  auto gate = [pp = &plat_, self = grounds_] { GroundsGate(*pp, self); };
  // The subscriptions go through grounds_, so they act on the grounds' objects. The name ending in
  // preloc is the one use_goldenbone calls after its step has played.
  grounds_.On("use_goldenbone", gate, true);
  grounds_.On("use_goldenbone_preloc", gate, true);
}

void rm_castlegate::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv(kEnv);
  cmn->PlayAudio("env", kEnv);
  if (cmn->IsCollectableAvailible(kCollectable)) AnimMorphObject();
}

void rm_castlegate::Open() { steps_.OpenFirst("opn_castlegate", ""); }

// ---- the castle door -----------------------------------------------------------------------

void rm_castlegate::TakeCoals() {
  // The step is marked before the animation starts, so another call finds it done and cannot hand
  // the coals over twice. The item and the first part of the scene's changes follow at once.
  steps_.SetDone("get_coals");
  steps_.Call("get_coals_inv");
  steps_.Call("get_coals_mid");
  steps_.Sound(StorySteps::kGetSound);
  steps_.Lock(true);
  steps_.Sound(Audio("aud_xx_dogs_head"));
  // The end part and the release of the lock wait for the dog. The callback works on its own copy
  // of the steps handle.
  steps_.PlayAnim(kDogFirst, [self = steps_]() mutable {
    self.Call("get_coals_end");
    self.Lock(false);
  });
}

void rm_castlegate::get_coals() {
  // The dog's touch also leads to TakeCoals, so the coals may be gone already.
  if (!steps_.Done("get_coals")) TakeCoals();
}

void rm_castlegate::use_goldenbone() {
  const StorySteps::Row* row = steps_.FindRow("use_goldenbone");
  if (!row) return;
  // The targets of the drop come from the row, and the step is played only from the callback.
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this] {
    // The grounds' part waits until the player is there.
    steps_.PlayStep("use_goldenbone", [self = steps_]() mutable { self.Call("use_goldenbone_preloc"); });
  });
}

void rm_castlegate::touch_dog() {
  // Once the coals are taken a touch only animates the dog. Before that, the first touch wakes it
  // and takes the coals as well.
  if (steps_.Done("get_coals")) {
    steps_.Touch("obj_castledoor_use_goldenbone", Audio("aud_xx_dogs_head"), kDogTouch);
    return;
  }
  if (CmnHub* cmn = Cmn(plat_)) cmn->ShowBbt("obj_castledoor_use_goldenbone");
  TakeCoals();
}

// ---- the snake ---------------------------------------------------------------------------------

void rm_castlegate::SnakeDrop(std::string_view step, std::string_view scroll_gate, std::string_view scroll_button) {
  // Serves the snake's three items, testing the targets in a fixed order: the gate in the room,
  // the frame's scroll control, then the place itself. Each hit ends the method; what is left
  // counts as a wrong use.
  const StorySteps::Row* row = steps_.FindRow(step);
  CmnHub* cmn = Cmn(plat_);
  common_impl* core = ctx::Core(plat_);
  if (!row || !cmn || !core) return;
  const std::string item = row->item, place = row->place, name = row->name;
  // The frame's control towards the place while the place is out of view.
  const std::optional<std::string> scroll = core->CheckScrollSubroomHintPos(kSnake, kVertical, place);
  // A drop on the gate only enters the close-up; the step is not played yet.
  if (cmn->ApplyObj(item, kSnakeGate)) {
    cmn->GotoSubRoom(kSnake);
    return;
  }
  const plat::Input& in = plat_.input();
  // This counts only while the place is out of view. Either the frame's gate or its button will
  // do, and the drop then scrolls the view instead of using the item.
  if (scroll && (in.Overlap(item, scroll_gate) || in.Overlap(item, scroll_button))) {
    core->ScrollSubroom();
    return;
  }
  // The place takes the item only when it is in view, so a drop cannot hit a target that is
  // scrolled away.
  if (!scroll && cmn->ApplyObj(item, place)) {
    // The bean wrapping does not depend on another step. Scales and apple each need to know
    // whether the other was given, because the second one opens the mouth.
    if (name == "use_beanwrapping")
      steps_.PlayStep(name);
    else
      FeedSnake(name, name == "use_scales" ? "use_apple" : "use_scales");
    return;
  }
  // Inside the snake the way towards the place glows, without the hint's sound.
  if (scroll && cmn->current_zz == kSnake) core->HintShowPlace(*scroll, "", false, true);
  cmn->WrongApply();
}

void rm_castlegate::FeedSnake(std::string_view step, std::string_view other) {
  const StorySteps::Row* row = steps_.FindRow(step);
  if (!row) return;
  const bool second = steps_.Done(other);
  // The scales have a separate sequence for coming second: after the apple it is
  // use_scales_second, before it use_scales. The apple plays its row's sequence in either order.
  const std::string first = step == "use_scales" ? (second ? "use_scales_second" : "use_scales") : row->sequence;
  // RunUse hands over the step's end as done, and each path has to call it: the first feeding
  // right after its sequence, the second only when the fang's animation is over. Without that call
  // the step's end part would not run.
  steps_.RunUse(step, row->sound.value_or(""), [self = steps_, first, second](StorySteps::Part done) mutable {
    self.PlaySequence(first, [self, second, done]() mutable {
      if (!second) {
        done();
        return;
      }
      self.Sound(Audio("aud_opn_mounth"));
      // The touch animation is deleted before the fang's begins, so the two heads are not shown
      // together.
      self.Delete(kSnakeTouch);
      self.PlayAnim(kSnakeFang, done);
    });
  });
}

// The controls must match the side where the place lies: scales and apple use the top gate and
// button of the frame, the bean wrapping the bottom ones.
void rm_castlegate::use_scales() { SnakeDrop("use_scales", kGateTop, kButtonTop); }
void rm_castlegate::use_apple() { SnakeDrop("use_apple", kGateTop, kButtonTop); }
void rm_castlegate::use_beanwrapping() { SnakeDrop("use_beanwrapping", kGateBot, kButtonDown); }

void rm_castlegate::CloseWhenDone(std::string_view other) {
  // Each of the two takes names the other here after playing its own step, so whichever comes
  // second closes the close-up and the first leaves it open.
  if (!steps_.Done(other)) return;
  if (auto* shell = plat_.modules().Get<common>("common")) shell->CloseSubRoom();
}

// The fang flies to the bar in the pose of its inventory picture.
void rm_castlegate::get_sharpfang() {
  plat::Scene& s = plat_.scene();
  // The pose is set before PlayStep, because the flight starts from the sprite as it stands then.
  if (s.Exists(kFang)) {
    s.Set(kFang, plat::Prop::Angle, 1.6947);
    s.Set(kFang, plat::Prop::X, 0);
    s.Set(kFang, plat::Prop::OffsetX, 0);
    s.Set(kFang, plat::Prop::ScaleX, 1.5065);
    s.Set(kFang, plat::Prop::ScaleY, 1.5065);
  }
  steps_.PlayStep("get_sharpfang");
  CloseWhenDone("get_nestling");
}

void rm_castlegate::get_nestling() {
  steps_.PlayStep("get_nestling");
  CloseWhenDone("get_sharpfang");
}

void rm_castlegate::touch_snake(int num) {
  // Both numbers play the same sound and animation; only the place named to Touch differs, scales
  // for 1 and apple for anything else.
  steps_.Touch(num == 1 ? "obj_snake_use_scales" : "obj_snake_use_apple", Audio("aud_xx_snake_head_2"), kSnakeTouch);
}

// The bird hops aside, then sits again.
void rm_castlegate::touch_bird() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->ShowBbt("obj_snake_use_beanwrapping");
  steps_.Lock(true);
  steps_.Sound(Audio("aud_xx_chicken"));
  plat::Scene& s = plat_.scene();
  // The sitting bird is stopped and hidden first, or it would be seen beside the hopping one.
  if (s.Exists(kBird)) {
    plat_.anim().StopAll(kBird);
    s.SetVisible(kBird, false);
  }
  steps_.PlayAnim(kBirdTouch, [pp = &plat_, self = steps_]() mutable {
    // This is the one release of the lock taken above, so it stands before the tests and does not
    // depend on them.
    self.Lock(false);
    plat::Scene& sc = pp->scene();
    // Tested again, since the sprites may have left the scene while the hop was playing.
    if (sc.Exists(kBird)) self.PlayAnim(kBird);
    if (sc.Exists(kBirdTouch)) sc.SetVisible(kBirdTouch, false);
  });
}

// ---- collectable 3 ---------------------------------------------------------------------------

void rm_castlegate::AnimMorphObject() { steps_.Morph(kLook1, kLook2); }

}  // namespace game
