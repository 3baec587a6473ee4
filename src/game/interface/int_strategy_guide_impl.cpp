/*
 * Lays out the strategy guide's pages, wires its buttons and picture slots, and fades the book in
 * and out. Init fills PAGE_CONTENT_DATA and sets the handlers; a button press comes to this skin,
 * which calls the guide's operation by name and plays the click. Slot and window presses go
 * directly to the guide. Page fades are run by the guide's own standard animations, and every fade
 * is given a ReportTo callback carrying the caller's event_id.
 */
#include "game/interface/int_strategy_guide_impl.h"

#include <string>

#include "game/interface/skin_anim.h"
#include "game/shared/interface/interface.h"
#include "platform/input.h"
#include "platform/platform.h"

namespace game {

using plat::Value;

namespace {

// Picture columns and rows, relative to the page object.
constexpr double kColumnLeft = 150, kColumnRight = 350, kColumnOne = 250;
// The rows are 140 apart, and the single column at 250 lies midway between the left and right ones
// at 150 and 350.
constexpr double kRowTop = -120, kRowMid = 20, kRowBottom = 160;

}  // namespace

int_strategy_guide_impl::int_strategy_guide_impl(plat::Platform& p) : StrategyGuideSkin(p) {
  // The lambdas keep op as a view, which stays valid because the names are string literals. A name
  // built at run time would have to be captured as a std::string.
  for (std::string_view op : {"ButtonCloseMouseDown", "ButtonTOCMouseDown", "ButtonNextMouseDown",
                              "ButtonPrevMouseDown"})
    Bind(std::string(op), [this, op] { ButtonClick(op); });
  Bind("ImageMouseEnter", &int_strategy_guide_impl::ImageMouseEnter);
  Bind("ImageMouseLeave", &int_strategy_guide_impl::ImageMouseLeave);
}

// Looked up at each use rather than stored, so callers must handle null.
int_strategy_guide* int_strategy_guide_impl::Core() const {
  return plat_.modules().Get<int_strategy_guide>(kCore);
}

void int_strategy_guide_impl::Init() {
  DIRECTION = 0;
  ANIM_TIME = 0.6;
  TEXT_WIDTH_TWO_COLUMNS = 400;
  TEXT_WIDTH_ONE_COLUMN = 400;
  ForgetShownList();
  // The table is indexed by the number of pictures, 0 to 6, so entry 4 holds four positions. The
  // widths are copied here; changing the TEXT_WIDTH fields later does not alter the table.
  const double one = TEXT_WIDTH_ONE_COLUMN, two = TEXT_WIDTH_TWO_COLUMNS;
  // One to three pictures stand in one column top down; four to six fill two
  // columns row by row, a fifth alone at the right of the bottom row.
  PAGE_CONTENT_DATA = {{
      {one, {}},
      {one, {{kColumnOne, kRowTop}}},
      {one, {{kColumnOne, kRowTop}, {kColumnOne, kRowMid}}},
      {one, {{kColumnOne, kRowTop}, {kColumnOne, kRowMid}, {kColumnOne, kRowBottom}}},
      {two, {{kColumnLeft, kRowTop}, {kColumnRight, kRowTop}, {kColumnLeft, kRowMid}, {kColumnRight, kRowMid}}},
      {two,
       {{kColumnLeft, kRowTop},
        {kColumnRight, kRowTop},
        {kColumnLeft, kRowMid},
        {kColumnRight, kRowMid},
        {kColumnRight, kRowBottom}}},
      {two,
       {{kColumnLeft, kRowTop},
        {kColumnRight, kRowTop},
        {kColumnLeft, kRowMid},
        {kColumnRight, kRowMid},
        {kColumnLeft, kRowBottom},
        {kColumnRight, kRowBottom}}},
  }};

  plat::Input& in = plat_.input();
  // The glows: the manager's hover fade of "spr_<name after the first _>_focus".
  const plat::Handler enter{"interface", "ButtonMouseEnterAnim", Value::array(), true};
  const plat::Handler leave{"interface", "ButtonMouseLeaveAnim", Value::array(), true};
  const std::pair<std::string_view, std::string_view> buttons[] = {{kClose, "ButtonCloseMouseDown"},
                                                                  {kTocButton, "ButtonTOCMouseDown"},
                                                                  {kNext, "ButtonNextMouseDown"},
                                                                  {kPrev, "ButtonPrevMouseDown"}};
  for (const auto& [button, op] : buttons) {
    // The operation names must match those bound in the constructor, as the press is sent to this
    // skin and not to the guide; that detour is what adds the click sound.
    in.SetHandler(button, plat::Event::Press, {Name(), std::string(op)});
    in.SetHandler(button, plat::Event::Enter, enter);
    in.SetHandler(button, plat::Event::Leave, leave);
  }
  for (int i = 1; i <= static_cast<int>(kSlots); ++i) {
    const std::string slot = int_strategy_guide::SlotName(i);
    // Slots count from 1, and the same number goes to ImageShow: the third slot sends [3].
    in.SetHandler(slot, plat::Event::Press, {std::string(kCore), "ImageShow", Value::array({i})});
    in.SetHandler(slot, plat::Event::Enter, enter);
    in.SetHandler(slot, plat::Event::Leave, leave);
  }
  const std::string_view window = int_strategy_guide::kImageWindow;
  // While the pointer is over the enlarged picture the cursor changes, as a press there closes it.
  in.SetHandler(window, plat::Event::Press, {std::string(kCore), "ImageHide"});
  in.SetHandler(window, plat::Event::Enter, {Name(), "ImageMouseEnter"});
  in.SetHandler(window, plat::Event::Leave, {Name(), "ImageMouseLeave"});
}

void int_strategy_guide_impl::ButtonClick(std::string_view core_op) {
  plat_.modules().Call(kCore, core_op);
  skin_anim::PlayAudio(plat_, kClickSound);
}

void int_strategy_guide_impl::ImageMouseEnter() { skin_anim::SetCursor(plat_, "CURSOR_DOWN"); }

void int_strategy_guide_impl::ImageMouseLeave() { skin_anim::SetCursor(plat_, "CURSOR_DEFAULT"); }

void int_strategy_guide_impl::ShowAnim(std::string_view event_id) {
  // The book joins the shown list before its fade in starts, and HideAnim takes it off before the
  // fade out, so the list does not wait for either animation.
  EnterShownList(kCore);
  plat_.anim().Start(Name(), plat::Channel::Alpha, {{0, 0, {0.0}}, {ANIM_TIME, 0, {1.0}}},
                     ReportTo(std::string(kCore), std::string(event_id)));
}

void int_strategy_guide_impl::HideAnim(std::string_view event_id) {
  LeaveShownList();
  plat_.anim().Start(Name(), plat::Channel::Alpha, {{0, 0, {1.0}}, {ANIM_TIME, 0, {0.0}}},
                     ReportTo(std::string(kCore), std::string(event_id)));
}

void int_strategy_guide_impl::PageShowAnim(std::string_view object, std::string_view event_id) {
  // Without the guide no animation starts and event_id is not reported.
  if (int_strategy_guide* core = Core())
    core->StdPageShowAnimation(object, ReportTo(std::string(kCore), std::string(event_id)));
}

void int_strategy_guide_impl::PageHideAnim(std::string_view object, std::string_view event_id) {
  if (int_strategy_guide* core = Core())
    core->StdPageHideAnimation(object, ReportTo(std::string(kCore), std::string(event_id)));
}

}  // namespace game
