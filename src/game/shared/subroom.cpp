/*
 * Shows one named scene object at a time as a zoomed close-up over the current room. Open and
 * Close each move phase_ on and start a zoom, and EventAnimEnd finishes the step, so the phase
 * runs Closed, Opening, Open, Closing and back to Closed. The room stays inactive and without
 * input from Open until the hide step has ended.
 */
#include "game/shared/subroom.h"

#include "game/shared/above.h"
#include "game/shared/room.h"
#include "platform/mobile.h"
#include "platform/platform.h"

namespace game {

namespace {

// Handed to the zoom as step ids and compared again in EventAnimEnd, so both sides must use the
// same text.
constexpr std::string_view kShowStep = "show";
constexpr std::string_view kHideStep = "hide";

SubroomZoom* Impl(plat::Platform& p) { return SubroomZoom::Of(p); }
room* Rooms(plat::Platform& p) { return p.modules().Get<room>("room"); }

}  // namespace

subroom::subroom(plat::Platform& p) : plat::Module(p) {}

void subroom::Init() {
  closeups_.clear();
  current_.clear();
  pos_beg_ = pos_end_ = {};
  phase_ = Phase::Closed;
  plat_.scene().Attach(kLayer, plat::LayerName(plat::Layer::LevelInternal));
  plat_.LoadModule(SubroomZoom::kPath);
  if (auto* impl = Impl(plat_)) impl->Init();
}

CloseUp& subroom::Define(std::string_view name) {
  auto it = closeups_.find(name);
  if (it == closeups_.end()) it = closeups_.emplace(std::string(name), CloseUp{}).first;
  // Defined again: start from an empty table; references to it stay valid.
  it->second = CloseUp{};
  it->second.name = std::string(name);
  return it->second;
}

CloseUp* subroom::Find(std::string_view name) {
  auto it = closeups_.find(name);
  return it == closeups_.end() ? nullptr : &it->second;
}

std::vector<std::string> subroom::Names() const {
  std::vector<std::string> names;
  // The map is ordered by key, so the names come out sorted, not in order of definition.
  for (const auto& [name, table] : closeups_) names.push_back(name);
  return names;
}

void subroom::Flatten(std::string_view name, bool on) {
  plat::Scene& s = plat_.scene();
  s.Flatten(name, false);
  if (on) s.Flatten(name, true);
}

void subroom::Open(std::string_view name, plat::Point pos_beg, plat::Point pos_end) {
  if (phase_ != Phase::Closed || name.empty()) return;
  plat::Scene& s = plat_.scene();
  if (auto* r = Rooms(plat_)) {
    r->SetCurrentRoomActive(false);
    r->SetCurrentRoomInput(false);
  }
  s.SetInput(kLayer, true);
  s.SetVisible(kLayer, true);
  s.SetActive(kLayer, true);
  current_ = std::string(name);
  pos_beg_ = pos_beg;
  pos_end_ = pos_end;
  phase_ = Phase::Opening;
  s.Attach(SubroomZoom::BLACK, kLayer);
  // z 1 keeps it above the dimming sprite.
  s.Set(current_, plat::Prop::Z, 1);
  s.SetInput(current_, false);
  s.Attach(current_, kLayer);
  Flatten(current_, true);
  // A copy, so the steps below keep using this name even if a call in between changes current_.
  const std::string opened = current_;
  if (auto* impl = Impl(plat_)) impl->Show(kShowStep, opened, pos_beg, pos_end);

  plat::Point size = s.FlattenedSize(opened);
  // Both sides must be positive: a flattened size of 0 by 300 also falls back to the drawn size.
  if (!(size.x > 0 && size.y > 0)) size = s.DrawnSize(opened);
  plat_.modules().Call("interface", "ConstructFrameSubroom", plat::Value::array({size.x, size.y}));
  if (CloseUp* c = Find(opened); c && c->PreOpen) c->PreOpen();
}

void subroom::Close() {
  // Closing during the zoom-in is allowed; a "show" end that arrives later finds the phase Closing
  // and is ignored, so the Open hook is skipped.
  if (phase_ != Phase::Opening && phase_ != Phase::Open) return;
  plat::Scene& s = plat_.scene();
  const std::string closing = current_;
  phase_ = Phase::Closing;
  s.SetInput(closing, false);
  if (CloseUp* c = Find(closing); c && c->PreClose) c->PreClose();
  // Flattened after PreClose, so the picture that zooms out includes what the hook changed.
  Flatten(closing, true);
  if (auto* impl = Impl(plat_)) impl->Hide(kHideStep, closing, pos_beg_, pos_end_);
}

void subroom::EventAnimEnd(std::string_view event_id) {
  plat::Scene& s = plat_.scene();
  const std::string name = current_;
  if (event_id == kShowStep) {
    if (phase_ != Phase::Opening) return;
    phase_ = Phase::Open;
    Flatten(name, false);
    s.SetInput(name, true);
    if (CloseUp* c = Find(name); c && c->Open) c->Open();
  } else if (event_id == kHideStep) {
    if (phase_ != Phase::Closing) return;
    Flatten(name, false);
    // The hook runs while the phase is still Closing and the object still attached, so an Open
    // called from it does nothing.
    if (CloseUp* c = Find(name); c && c->Close) c->Close();
    s.Detach(name);
    s.Detach(SubroomZoom::BLACK);
    s.SetInput(kLayer, false);
    s.SetVisible(kLayer, false);
    s.SetActive(kLayer, false);
    const std::string& platform = plat_.device().platform;
    if (platform == "ios" || platform == "android") {
      plat_.mobile().UnloadGraphics(name);
      plat_.mobile().ReleaseUnusedResources();
    }
    current_.clear();
    pos_beg_ = pos_end_ = {};
    // Set before the room is switched on again, so an Open is accepted from here on.
    phase_ = Phase::Closed;
    if (auto* r = Rooms(plat_)) {
      r->SetCurrentRoomActive(true);
      r->SetCurrentRoomInput(true);
    }
  }
}

}  // namespace game
