#include "game/shared/room.h"

#include "game/module_base.h"
#include "game/shared/above.h"
#include "game/shared/saves.h"
#include "game/shared/subroom.h"
#include "platform/platform.h"
#include "platform/touch.h"

namespace game {

namespace {

constexpr std::string_view kHideStep = "hide_with_black";
constexpr std::string_view kShowStep = "show_with_black";

std::string_view LevelInternal() { return plat::LayerName(plat::Layer::LevelInternal); }

// A room without a module is switched all the same; its calls are skipped.
RoomModule* RoomOf(plat::Platform& p, std::string_view name) {
  return name.empty() ? nullptr : p.modules().Get<RoomModule>(name);
}

RoomFade* Impl(plat::Platform& p) { return RoomFade::Of(p); }

}  // namespace

room::room(plat::Platform& p) : plat::Module(p) {}

void room::Init() {
  current_.clear();
  is_autosave_ = false;
  hide_ = {};
  show_room_.clear();
  plat_.LoadModule(RoomFade::kPath);
  if (auto* impl = Impl(plat_)) impl->Init();
}

void room::Define(std::string_view full_room_name) { plat_.scene().Attach(full_room_name, kRoomHub); }

void room::Switch(std::string_view newroom) {
  plat::Scene& s = plat_.scene();
  // A newer request overwrites the record of one still running.
  hide_.newroom = std::string(newroom);
  if (current_.empty())
    hide_.curroom.reset();
  else
    hide_.curroom = current_;

  const std::string_view black = RoomFade::BLACK_NAME;
  s.Attach(black, LevelInternal());
  s.SetActive(black, true);
  s.SetVisible(black, true);
  s.Set(black, plat::Prop::Alpha, 0);

  RoomFade* impl = Impl(plat_);
  if (!hide_.curroom || !impl) {
    // First switch of a start: the room fades in from full black at once.
    EventAnimEnd(kHideStep);
    return;
  }
  const std::string leaving = *hide_.curroom;
  if (auto* m = RoomOf(plat_, leaving)) m->PreClose();
  if (s.Exists(leaving)) {
    s.SetInput(leaving, false);
    // Frozen where it stands under the black.
    s.SetActive(leaving, false);
  }
  impl->ShowBlack(kHideStep);
}

void room::EventAnimEnd(std::string_view event_id) {
  plat::Scene& s = plat_.scene();
  if (event_id == kHideStep) {
    const HideRecord rec = hide_;
    if (rec.curroom) {
      if (auto* m = RoomOf(plat_, *rec.curroom)) m->Close();
      if (s.Exists(*rec.curroom)) {
        s.Attach(*rec.curroom, kRoomHub);
        // Waits active under the detached hub, so it is frozen but not drawn.
        s.SetActive(*rec.curroom, true);
      }
    }
    if (is_autosave_) SaveProfile(plat_);
    current_ = rec.newroom;
    ShowHalf(rec.newroom);
  } else if (event_id == kShowStep) {
    const std::string r = show_room_;
    if (auto* m = RoomOf(plat_, r)) m->RunOpen();
    // A close-up opened during the switch holds the room still under it
    // until it closes.
    const auto* sr = plat_.modules().Get<subroom>("subroom");
    const bool under_closeup = sr && !sr->GetCurrent().empty();
    if (s.Exists(r)) {
      s.SetInput(r, !under_closeup);
      s.SetActive(r, !under_closeup);
    }
    const std::string_view black = RoomFade::BLACK_NAME;
    s.SetActive(black, false);
    s.SetVisible(black, false);
    s.Attach(black, kRoomHub);
    // The first room of a chapter is on screen: its load is over.
    plat_.LevelLoaded();
  }
}

void room::ShowHalf(const std::string& r) {
  plat::Scene& s = plat_.scene();
  show_room_ = r;
  // A room may have no scene object of its own (a room this build does not
  // have yet: the whole-game check names those); it is switched all the same.
  const bool drawn = s.Exists(r);
  if (drawn)
    s.Attach(r, LevelInternal());
  else
    plat_.trace().Log("[room] " + r + " has no scene in this build: the screen stays empty");
  if (auto* m = RoomOf(plat_, r)) m->PreOpen();
  if (drawn) {
    s.SetInput(r, false);
    s.SetActive(r, false);
    s.SetVisible(r, true);
    s.Set(r, plat::Prop::Alpha, 1);
  }
  const std::string_view black = RoomFade::BLACK_NAME;
  s.SetActive(black, true);
  s.SetVisible(black, true);
  s.Set(black, plat::Prop::Alpha, 1);
  if (auto* impl = Impl(plat_))
    impl->HideBlack(kShowStep);
  else
    EventAnimEnd(kShowStep);
}

void room::SetCurrentRoomActive(bool value) {
  if (current_.empty()) return;
  if (value) plat_.touch().RestorePinchZoom();
  plat_.scene().SetActive(current_, value);
}

void room::SetCurrentRoomInput(bool value) {
  if (current_.empty()) return;
  plat_.scene().SetInput(current_, value);
}

std::string GetCurrentRoom(plat::Platform& p) {
  if (auto* r = p.modules().Get<room>("room")) return r->GetCurrent();
  return {};
}

}  // namespace game
