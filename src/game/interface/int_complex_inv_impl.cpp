/*
 * Runs the two fades of the holder and answers its close button, exit zone and backdrop. All three
 * presses lead to the core's "Hide"; the core's event id comes back through ShowAnim or HideAnim
 * and is reported when the fade is over. Both fades take the input lock and release it in their
 * end action, so a change that keeps a fade from ending would leave input locked. Closing also
 * calls a hook in the chapter's inventory module.
 */
#include "game/interface/int_complex_inv_impl.h"

#include <string>

#include "game/interface/skin_anim.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "platform/input.h"
#include "platform/platform.h"

namespace game {

using plat::Value;

namespace {

// Lock of the gameplay core: 1 locks input, 0 releases it.
void Lock(plat::Platform& p, int state) { p.modules().Call("common_impl", "Lock", Value::array({state})); }

// The fade's end: input free again, then the holder hears of it.
plat::Action UnlockAnd(plat::Platform& p, plat::Action report) {
  return [&p, report = std::move(report)] {
    // Released before the report, so that a lock taken by whatever the report sets off is not
    // undone here.
    Lock(p, 0);
    report();
  };
}

}  // namespace

int_complex_inv_impl::int_complex_inv_impl(plat::Platform& p) : WidgetImpl(p) {
  Bind("CloseClick", &int_complex_inv_impl::CloseClick);
  Bind("CloseMouseEnter", &int_complex_inv_impl::CloseMouseEnter);
  Bind("CloseMouseLeave", &int_complex_inv_impl::CloseMouseLeave);
  Bind("ExitMouseEnter", &int_complex_inv_impl::ExitMouseEnter);
  Bind("ExitMouseLeave", &int_complex_inv_impl::ExitMouseLeave);
}

void int_complex_inv_impl::Init() {
  SHOW_ANIM_TIME = 0.5;
  SKIP_MOUSE_OVER_ANIM_TIME = 0.5;
  plat::Input& in = plat_.input();
  const std::string core(kCore);
  in.SetHandler(kClose, plat::Event::Press, {Name(), "CloseClick"});
  in.SetHandler(kClose, plat::Event::Enter, {Name(), "CloseMouseEnter"});
  in.SetHandler(kClose, plat::Event::Leave, {Name(), "CloseMouseLeave"});
  // The exit zone and the backdrop call the core directly and make no sound; the close button goes
  // through CloseClick, which adds the click.
  in.SetHandler(kExit, plat::Event::Press, {core, "Hide"});
  in.SetHandler(kExit, plat::Event::Enter, {Name(), "ExitMouseEnter"});
  in.SetHandler(kExit, plat::Event::Leave, {Name(), "ExitMouseLeave"});
  in.SetHandler(kBack, plat::Event::Press, {core, "Hide"});
}

void int_complex_inv_impl::ShowAnim(std::string_view event_id) {
  Lock(plat_, 1);
  plat_.anim().Start(kCore, plat::Channel::Alpha, {{0, 3, {0.0}}, {SHOW_ANIM_TIME, 3, {1.0}}},
                     UnlockAnd(plat_, ReportTo(std::string(kCore), std::string(event_id))));
}

void int_complex_inv_impl::HideAnim(std::string_view event_id) {
  plat_.anim().Start(kCore, plat::Channel::Alpha, {{0, 3, {1.0}}, {SHOW_ANIM_TIME, 3, {0.0}}},
                     UnlockAnd(plat_, ReportTo(std::string(kCore), std::string(event_id))));
  Lock(plat_, 1);
  CallCloseHook();
}

void int_complex_inv_impl::CallCloseHook() {
  // The holder still counts as shown here, so the name is the closing view's.
  auto* m = interface::Of(plat_);
  // Without an interface module the name stays empty and the test below ends the call.
  const std::string view = m ? m->GetCurrentComplexInv() : std::string();
  const std::string chapter = rec::Get(progress::CurrentCommon(plat_), rec::chapter);
  // An empty chapter must stop here: size() - 1 below would wrap round and substr would throw.
  if (view.empty() || chapter.empty()) return;
  // Only the last character counts: chapter "level2" with view "box" calls "box_close" of
  // "inventory2". A name ending in "12" would lead to "inventory2" as well, so chapters need
  // different last characters.
  const std::string inventory = "inventory" + chapter.substr(chapter.size() - 1);
  plat_.modules().Call(inventory, view + "_close");
}

void int_complex_inv_impl::CloseClick() {
  plat_.modules().Call(std::string(kCore), "Hide");
  skin_anim::PlayAudio(plat_, kClickSound);
}

void int_complex_inv_impl::CloseMouseEnter() {
  skin_anim::HoverEnter(plat_, kCloseFocus, {SKIP_MOUSE_OVER_ANIM_TIME, 2, 1});
}

void int_complex_inv_impl::CloseMouseLeave() {
  skin_anim::HoverLeave(plat_, kCloseFocus, {SKIP_MOUSE_OVER_ANIM_TIME, 2, 1});
}

void int_complex_inv_impl::ExitMouseEnter() {
  // The exit zone has a cursor of its own, so it sets that and fades its glow in directly where
  // the close button uses HoverEnter.
  skin_anim::SetCursor(plat_, "CURSOR_DOWN");
  skin_anim::FadeIn(plat_, kExitFocus, SKIP_MOUSE_OVER_ANIM_TIME, 2);
}

void int_complex_inv_impl::ExitMouseLeave() {
  skin_anim::HoverLeave(plat_, kExitFocus, {SKIP_MOUSE_OVER_ANIM_TIME, 2, 1});
}

}  // namespace game
