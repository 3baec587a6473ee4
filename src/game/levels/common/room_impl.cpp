#include "game/levels/common/room_impl.h"

#include <string>
#include <vector>

#include "game/shared/room.h"
#include "platform/platform.h"

namespace game {

namespace {

// The black is a 64 by 64 sprite stretched over the widest application
// field (1366 by 768) about the field's centre.
constexpr double kBlackX = 512, kBlackY = 384;
constexpr double kBlackScaleX = 21.3438, kBlackScaleY = 12;

void PlaceBlack(plat::Scene& s) {
  s.SetPos(room_impl::BLACK_NAME, kBlackX, kBlackY);
  s.SetScale(room_impl::BLACK_NAME, kBlackScaleX, kBlackScaleY);
}

// End actions look the modules up when they run: a level switch may have
// replaced them in between.
void SwitcherStep(plat::Platform& p, const std::string& event_id) {
  if (auto* r = p.modules().Get<room>("room")) r->EventAnimEnd(event_id);
}

}  // namespace

room_impl::room_impl(plat::Platform& p) : plat::Module(p) {}

void room_impl::Init() { change_inprogress = false; }

void room_impl::ShowBlack(std::string_view event_id) {
  change_inprogress = true;
  plat::Platform& p = plat_;
  std::vector<plat::Key> keys{{0, 0, {0}}, {FADE_TIME / 2, 0, {1}}};
  p.anim().Start(BLACK_NAME, plat::Channel::Alpha, std::move(keys),
                 [&p, id = std::string(event_id)] { SwitcherStep(p, id); });
  PlaceBlack(p.scene());
}

void room_impl::HideBlack(std::string_view event_id) {
  plat::Platform& p = plat_;
  std::vector<plat::Key> keys{{0, 0, {1}}, {FADE_TIME / 2, 0, {0}}};
  p.anim().Start(BLACK_NAME, plat::Channel::Alpha, std::move(keys), [&p, id = std::string(event_id)] {
    SwitcherStep(p, id);
    // Cleared only after the new room's Open returned: item use stays refused
    // while Open runs.
    if (auto* impl = p.modules().Get<room_impl>("room_impl")) impl->change_inprogress = false;
  });
  PlaceBlack(p.scene());
}

}  // namespace game
