// The dialog framework: the dialog map, its click path and standard
// buttons, and the shell's operations that open and close a dialog window.
#include "game/shared/dialogs.h"

#include "game/shared/above.h"
#include "game/shared/common.h"
#include "platform/platform.h"
#include "platform/touch.h"

namespace game {

using plat::Value;

namespace {

// A number parameter as the scene data passes it (1, 1.0 or "1").
std::string ParamText(const Value& v) {
  // Text passes unchanged, while a number is cut to its whole part: 1.0 becomes "1" and 2.7
  // becomes "2". Anything else, null and booleans included, becomes empty text.
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number()) return std::to_string(static_cast<long long>(plat::Num(v)));
  return {};
}

}  // namespace

// Runs while the shell is still being constructed, since the map is one of its members and is
// declared ahead of the hubs and the room state. The dialogs may keep the shell reference here,
// but must not use those later members yet. The records capture this map's address, so it has to
// stay where it is.
DialogMap::DialogMap(plat::Platform& p, common& shell)
    : message(p, shell),
      addprofile(p, shell),
      profile(p, shell),
      playchoice(p, shell),
      gamemode(p, shell),
      options(p, shell),
      togglescreen(p, shell),
      plat_(p),
      shell_(shell) {
  // Each record adapts one dialog to the same three calls: Open with a text, ButtonMouseDown with
  // a button and a parameter, and Close. Dialogs that have no use for an argument drop it in the
  // lambda.
  Set("common", {[this](const std::string& m) { message.Open(m); },
                 [this](const std::string& button, const Value&) { message.ButtonMouseDown(button); },
                 [this] { message.Close(); }});
  Set("addprofile", {[this](const std::string& c) { addprofile.Open(c); },
                     [this](const std::string& button, const Value&) { addprofile.ButtonMouseDown(button); },
                     [this] { addprofile.Close(); }});
  // No Close: the back button hides the list without choosing a profile.
  Set("profile", {[this](const std::string&) { profile.Open(); },
                  [this](const std::string& button, const Value& param) { profile.ButtonMouseDown(button, param); },
                  nullptr});
  Set("playchoice", {[this](const std::string&) { playchoice.Open(); },
                     [this](const std::string& button, const Value& param) { playchoice.ButtonMouseDown(button, param); },
                     [this] { playchoice.Close(); }});
  // This Close serves the callers that know no button, such as the back button, so the dialog gets
  // an empty text.
  Set("gamemode", {[this](const std::string& sender) { gamemode.Open(sender); },
                   [this](const std::string& button, const Value& param) { gamemode.ButtonMouseDown(button, param); },
                   [this] { gamemode.Close(""); }});
  Set("options", {[this](const std::string& sender) { options.Open(sender); },
                  [this](const std::string& button, const Value& param) { options.ButtonMouseDown(button, param); },
                  [this] { options.Close(""); }});
  Set("togglescreen", {[this](const std::string& type) { togglescreen.Open(type); },
                       [this](const std::string& button, const Value&) { togglescreen.ButtonMouseDown(button); },
                       [this] { togglescreen.Close(); }});
  RegisterOps();
}

// The pointer leads into the map itself. Set overwrites a record in place, so copy a handler out
// before calling it.
DialogRecord* DialogMap::Find(std::string_view name) {
  auto it = records_.find(name);
  return it == records_.end() ? nullptr : &it->second;
}

// A name that is already present has its whole record replaced, so a record given without a Close
// loses the earlier one.
void DialogMap::Set(std::string name, DialogRecord record) { records_.insert_or_assign(std::move(name), std::move(record)); }

// Click path of every dialog: the gameplay core is told first, even for a name without a record,
// then the dialog's own handler runs.
void DialogMap::ButtonMouseDown(std::string_view dialog_name, std::string_view dialog_button, const Value& param) {
  const std::string name(dialog_name), button(dialog_button);
  plat_.modules().Call("common_impl", "DialogButtonMouseDown", Value::array({name, button, param}));
  // Looked up after the core's call, so a record the core has just replaced is the one used.
  const DialogRecord* r = Find(name);
  if (!r || !r->ButtonMouseDown) return;
  // The handler may replace records while it runs.
  const auto handler = r->ButtonMouseDown;
  handler(button, param);
}

// Switches the standard buttons of one dialog to the set listed for a role. A role without a set
// leaves the buttons as they were.
void DialogMap::ButtonsSet(std::string_view dialog_name, const DialogButtonSets& button_sets, std::string_view role) {
  auto it = button_sets.find(role);
  if (it == button_sets.end()) return;
  plat::Scene& s = plat_.scene();
  for (std::size_t i = 0; i < kDialogButtonPositions.size(); ++i) {
    const std::string button = ButtonName(dialog_name, kDialogButtonPositions[i]);
    // The flags are matched to the button positions by index, so each set must follow the order of
    // kDialogButtonPositions. Buttons that are off are written too, which clears what an earlier
    // role had switched on.
    const bool on = it->second[i];
    s.SetActive(button, on);
    s.SetVisible(button, on);
    s.SetInput(button, on);
  }
}

// Makes the dialogs reachable by name for scene data and the window stack. The bindings point at
// this map and its members, so they are valid no longer than the shell that owns both.
void DialogMap::RegisterOps() {
  common& c = shell_;
  // Capturing the local reference captures the shell it refers to, so the closure stays valid
  // after this function returns.
  c.Bind("DialogWindowShow", [&c](std::string_view dlgname, const Value& param, bool showfromcursor) {
    std::optional<std::string> trg;
    // Null stays absent instead of becoming text; DialogWindowShow turns it into "" later.
    if (!param.is_null()) trg = ParamText(param);
    c.DialogWindowShow(dlgname, std::move(trg), showfromcursor);
  });
  c.Bind("DialogWindowHide", &common::DialogWindowHide);
  c.Bind("DialogClose", &common::DialogClose);
  // The window's opening action.
  c.Bind("dialog.Open", [this](const std::string& name, const Value& param) {
    const DialogRecord* r = Find(name);
    if (r && r->Open) {
      // Copied for the same reason as the click handler: opening may replace the record that is
      // being run.
      const auto open = r->Open;
      open(ParamText(param));
    }
  });
  // The on-screen keyboard.
  c.Bind("dialog.addprofile.ButtonTap", &addprofile, &AddProfileDialog::ButtonTap);
  c.Bind("dialog.addprofile.BackspaceTap", &addprofile, &AddProfileDialog::BackspaceTap);
  c.Bind("dialog.addprofile.ButtonFadeOff", &addprofile, &AddProfileDialog::ButtonFadeOff);
  // The options' sliders (the track's click comes through the gameplay core)
  // and the mobile pages the main menu offers.
  auto slider = [this, &c](const char* op, void (OptionsDialog::*fn)(std::string_view)) { c.Bind(op, &options, fn); };
  slider("dialog.options.ScrollDown", &OptionsDialog::ScrollDown);
  slider("dialog.options.ScrollDrag", &OptionsDialog::ScrollDrag);
  slider("dialog.options.ScrollDrop", &OptionsDialog::ScrollDrop);
  slider("dialog.options.ScrollStopSound", &OptionsDialog::ScrollStopSound);
  auto page = [this, &c](const char* op, void (OptionsDialog::*fn)()) {
    c.Bind(op, &options, fn);
  };
  page("dialog.options.TermsDown", &OptionsDialog::TermsDown);
  page("dialog.options.SupportDown", &OptionsDialog::SupportDown);
  page("dialog.options.PolicyDown", &OptionsDialog::PolicyDown);
  // Clicks from the scene enter here and take the same path as a direct call, core first.
  c.Bind("dialog.ButtonMouseDown", this, &DialogMap::ButtonMouseDown);
}

// --- the shell's dialog operations ---------------------------------------------------------

void common::DialogWindowShow(std::string_view dlgname, std::optional<std::string> trgparam, bool showfromcursor) {
  // Without an interface there is no window stack, so the request is dropped silently.
  ShellUi* in = ShellUi::Of(plat_);
  if (!in) return;
  const std::string name(dlgname);
  // A window nobody fills would stay on the stack, blocking every click.
  if (!dialog.Find(name)) {
    plat_.trace().Log("[common] no dialog " + name);
    return;
  }
  const plat::Point centre{512, 384};
  // Only the starting point varies; the window always ends up at the centre.
  const plat::Point beg = showfromcursor ? plat_.touch().CorrectedPointer() : centre;
  // The opening action travels as data, a call name with its arguments, and comes back through the
  // dialog.Open binding. For DialogWindowShow("common", "quit") the arguments are "common" and
  // "quit", which end in message.Open("quit").
  Value open{{"call", "common:dialog.Open"}, {"args", Value::array({name, trgparam.value_or("")})}};
  in->WindowShow(ShellCore::kPath, ShellCore::kName, DialogMap::WindowName(name), std::move(open), beg, centre);
}

void common::DialogWindowHide(std::string_view dlgname) {
  // Takes the window off without running the record's Close; a dialog that has closing work must
  // go through DialogClose.
  if (ShellUi* in = ShellUi::Of(plat_)) in->WindowHide(DialogMap::WindowName(dlgname));
}

bool common::DialogClose(std::string_view dlgname) {
  const DialogRecord* r = dialog.Find(dlgname);
  // The profile list ends here, as its record has no Close. The false result tells the caller that
  // nothing was closed.
  if (!r || !r->Close) return false;
  // The copy keeps the function alive should closing replace the record.
  const auto close = r->Close;
  close();
  return true;
}

std::string_view common::GetSlideType(std::string_view type) {
  if (type == "mus") return "soundtrack";
  if (type == "voc") return "voice";
  // An unlisted type is returned as given, and the view then refers to the caller's text, so it
  // must not be kept longer than that text lives.
  return type;  // "env", "sfx", "gamma"
}

}  // namespace game
