/*
 * Runs a dialog in which a character's scene object hangs under the frame while its lines are
 * shown. Show either opens the dialog afresh or, when the same character is already up, only swaps
 * the line through two chained animations, "change_begin" and "change_proc". EventAnimEnd moves
 * each sequence on. The flags showing_ and hiding_ tell it when clicks may be accepted again, and
 * the end of "hide" clears the state of the dialog.
 */
#include "game/shared/interface/int_dialog_character.h"

#include <utility>

#include "game/shared/interface/interface.h"
#include "platform/platform.h"

namespace game {

namespace {

// Anything but a number becomes nullopt, so Show can tell a position not given from coordinate 0.
std::optional<double> OptNum(const plat::Value& v) {
  if (v.is_number()) return plat::Num(v);
  return std::nullopt;
}

}  // namespace

int_dialog_character::int_dialog_character(plat::Platform& p) : WidgetCore(p) {
  Bind("Show", [this](std::string_view text_id, std::string_view object_name, const plat::Value& click_func,
                      const plat::Value& skip_func, const plat::Value& x, const plat::Value& y) {
    Show(text_id, object_name, click_func, skip_func, OptNum(x), OptNum(y));
  });
  // Hide(message_type, message_params): both are ignored.
  Bind("Hide", &int_dialog_character::Hide);
  Bind("ContinueClick", &int_dialog_character::ContinueClick);
  Bind("SkipClick", &int_dialog_character::SkipClick);
}

void int_dialog_character::Init(int pos_z) {
  LoadImplementation("dialog_character");
  AttachRoot(pos_z);
  SubscribeTexturesChanged();
  event_anim_end.clear();
  object_current_.reset();
  click_func_ = plat::Value();
  skip_func_ = plat::Value();
  pos_x_.reset();
  pos_y_.reset();
  hiding_ = false;
  showing_ = false;
  // Remembered because GridSet moves the grid; Show returns it here so that a former dialog's
  // position does not linger.
  grid_home_ = plat_.scene().GetPos(kGrid);
}

void int_dialog_character::Show(std::string_view text_id, std::string_view object_name, plat::Value click_func,
                                plat::Value skip_func, std::optional<double> pos_x, std::optional<double> pos_y) {
  plat::Scene& s = plat_.scene();
  // The skin takes no clicks until the "show" or "change_proc" animation has ended.
  s.SetInput(kSkinRoot, false);
  // A dialog on its way out starts over too: its fade-out would otherwise
  // end after this Show and take the new line away with it.
  if (object_current_ && *object_current_ == object_name && !hiding_) {
    // The new text waits here until the first animation ends. The click and skip functions passed
    // with it are not taken; those from the Show that opened the dialog stay in force.
    event_anim_end["change_begin"] = std::string(text_id);
    if (WidgetImpl* impl = Impl()) impl->Call("ChangeBeginAnim", plat::Value::array({"change_begin"}));
    // A coordinate not given keeps its value: (300, none) after (100, 200) leaves (300, 200).
    if (pos_x) pos_x_ = pos_x;
    if (pos_y) pos_y_ = pos_y;
    return;
  }
  // The character shown before goes back to its caller rather than staying
  // hung under the dialog.
  if (object_current_ && *object_current_ != object_name) s.Detach(*object_current_);
  object_current_ = std::string(object_name);
  click_func_ = std::move(click_func);
  skip_func_ = std::move(skip_func);
  pos_x_ = pos_x;
  pos_y_ = pos_y;
  hiding_ = false;
  showing_ = true;
  // A line change still under way belongs to the last dialog.
  event_anim_end.erase("change_begin");
  s.SetActive(Root(), true);
  s.SetVisible(Root(), true);
  s.SetInput(Root(), true);
  SizeCaptionButtons({{kSkip, kSkipText}, {kContinue, kContinueText}});
  // Home comes first because GridSet overrides only the axes that were given: with y = 500 alone,
  // x stays at home.
  s.SetPos(kGrid, grid_home_.x, grid_home_.y);
  GridSet(text_id);
  event_anim_end["show"] = plat::Value();
  if (WidgetImpl* impl = Impl()) impl->ShowAnim("show");
  // Beneath the frame and the buttons.
  s.Set(*object_current_, plat::Prop::Z, -1000);
  s.Attach(*object_current_, Root());
}

void int_dialog_character::Hide() {
  // Repeated calls do nothing, so a second request cannot restart the fade-out.
  if (!object_current_ || hiding_) return;
  plat_.scene().SetInput(kSkinRoot, false);
  hiding_ = true;
  event_anim_end["hide"] = plat::Value();
  if (WidgetImpl* impl = Impl()) impl->HideAnim("hide");
}

// The click does not close the dialog by itself; what follows is up to the caller's function.
void int_dialog_character::ContinueClick() { RunBinding(click_func_); }

void int_dialog_character::SkipClick() { RunBinding(skip_func_); }

void int_dialog_character::GridSet(std::string_view text_id) {
  plat::Scene& s = plat_.scene();
  // The text must be set before it is measured below, since the frame is sized from its drawn
  // extent.
  s.SetText(kText, text_id);
  if (pos_x_) s.Set(kGrid, plat::Prop::X, *pos_x_);
  if (pos_y_) s.Set(kGrid, plat::Prop::Y, *pos_y_);
  auto* manager = interface::Of(plat_);
  WidgetImpl* impl = Impl();
  if (!manager || !impl) return;
  const plat::Point drawn = s.DrawnSize(kText);
  const Size2 size = manager->GetParamsForGrid(impl->Name(), drawn.x, drawn.y);
  const GridConstants& g = impl->grid;
  manager->FrameGridSet(Root(), {size.w, size.h, g.CORNER_W.value_or(0), g.CORNER_H.value_or(0),
                                 g.MID_W.value_or(0), g.MID_H.value_or(0)});
}

void int_dialog_character::EventAnimEnd(std::string_view event_id) {
  plat::Scene& s = plat_.scene();
  if (event_id == "show") {
    showing_ = false;
    s.SetInput(kSkinRoot, true);
  } else if (event_id == "change_begin") {
    // Without a line (the dialog started over meanwhile) the frame only
    // comes back.
    auto it = event_anim_end.find("change_begin");
    if (it != event_anim_end.end()) {
      const std::string text_id = plat::Str(it->second);
      // Taken out once used, so a later "change_begin" cannot set the same line again.
      event_anim_end.erase(it);
      GridSet(text_id);
    }
    if (WidgetImpl* impl = Impl()) impl->Call("ChangeProcAnim", plat::Value::array({"change_proc"}));
  } else if (event_id == "change_proc") {
    // A line change may end while the dialog is fading. Clicks then stay off: the end of "show"
    // turns them on itself, and a closing dialog must not take any.
    if (!showing_ && !hiding_) s.SetInput(kSkinRoot, true);
  } else if (event_id == "hide") {
    s.SetActive(Root(), false);
    s.SetVisible(Root(), false);
    s.SetInput(Root(), false);
    if (object_current_) ReleasePicture(*object_current_);
    // With no current character, Hide does nothing and the next Show opens the dialog in full,
    // even for the same object. The name is cleared only after ReleasePicture has used it.
    object_current_.reset();
    click_func_ = plat::Value();
    skip_func_ = plat::Value();
    pos_x_.reset();
    pos_y_.reset();
    hiding_ = false;
    showing_ = false;
  }
}

}  // namespace game
