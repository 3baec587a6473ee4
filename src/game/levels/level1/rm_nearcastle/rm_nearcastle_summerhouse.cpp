// The summerhouse: the flower parts the lianas, the nestling goes back to
// the bird, and the love symbol opens the stone box with the figurine.
#include <string>
#include <utility>

#include "game/levels/common/common_impl.h"
#include "game/levels/level1/rm_nearcastle/rm_nearcastle.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "platform/anim.h"
#include "platform/platform.h"

namespace game {

namespace {

using ctx::Cmn;

constexpr std::string_view kChickenEnv = "assets/levels/common/audio/aud_chicken_env";
constexpr std::string_view kBack = "obj_summerhouse_back";
constexpr double kLianasScale = 0.72;

std::string Audio(std::string_view name) {
  return std::string("assets/levels/level1/rm_nearcastle/audio/") + std::string(name);
}

}  // namespace

void rm_nearcastle::SummerhouseOpen() {
  CmnHub* cmn = Cmn(plat_);
  if (cmn && steps_.Done("use_flower")) cmn->PlayAudio("env", kChickenEnv);
  if (steps_.Done("use_nestling")) steps_.PlaySequence("birds_together");
}

// The birds' loop ends with the close-up; the grounds' own goes on.
void rm_nearcastle::SummerhousePreClose() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv(kEnv);
  cmn->PlayAudio("env", kEnv);
}

// The flower fades in, the lianas give way, and the summerhouse comes closer.
void rm_nearcastle::use_flower() {
  UseRow("use_flower", [self = steps_, pp = &plat_](StorySteps::Part done) mutable {
    self.PlaySequence("use_flower", [pp, done = std::move(done)]() mutable {
      if (CmnHub* c = Cmn(*pp)) c->PlayAudio("env", kChickenEnv);
      if (!pp->scene().Exists(kBack)) {
        done();
        return;
      }
      if (pp->anim().Start(kBack, plat::Channel::Scale, {{0, 0, {kLianasScale, kLianasScale}}, {1, 0, {1.0, 1.0}}},
                           done) == 0)
        done();
    });
  });
}

// With the lion head or the scissors still lying there, the hand takes them first.
void rm_nearcastle::use_lovesymbol() {
  UseRow(
      "use_lovesymbol",
      [self = steps_](StorySteps::Part done) mutable {
        bool took = false;
        for (std::string_view step : {"get_scissors", "get_lionhead"}) {
          if (self.Done(step)) continue;
          self.SetDone(step);
          self.Call(step);
          took = true;
        }
        if (took) self.Sound(StorySteps::kGetSound);
        self.PlaySequence("use_lovesymbol", std::move(done));
      },
      nullptr, steps_.Done("use_flower"));
}

void rm_nearcastle::box_look() {
  if (steps_.Done("get_lionhead") && steps_.Done("get_scissors")) steps_.Input("obj_summerhouse_use_lovesymbol");
}

void rm_nearcastle::touch_lianas() {
  TouchSwap("obj_summerhouse_use_flower", "assets/levels/common/audio/aud_xx_leaves", "anm_summerhouse_lianas",
            "anm_summerhouse_lianas_touch");
}

void rm_nearcastle::touch_bird() {
  TouchSwap("obj_summerhouse_use_nestling", Audio("aud_chicken_xx"), "anm_summerhouse_bird", "anm_summerhouse_bird_touch");
}

}  // namespace game
