/*
 * Shows and hides the teleport hint on two commands and turns a press into travel. A show fills in
 * the picture and sentence for the room in the payload, gives that room to the press handlers and
 * fades the root in. A press runs MouseDown, which changes the room and then asks interface_impl
 * to hide the dialog, so the hide comes back here as a command. Both fades work on the root's
 * alpha, and the end of the fade-out clears the core's dialog mark and switches the root off.
 */
#include "game/interface/int_dialog_hint.h"

#include <string>

#include "game/interface/interface_impl.h"
#include "game/interface/skin_anim.h"
#include "game/interface/core_hooks.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/strings.h"

namespace game {

using plat::Value;

int_dialog_hint::int_dialog_hint(plat::Platform& p) : WidgetCore(p) {
  Bind("MouseDown", &int_dialog_hint::MouseDown);
  Bind("ButtonCloseMouseEnterAnim", &int_dialog_hint::ButtonCloseMouseEnterAnim);
  Bind("ButtonCloseMouseLeaveAnim", &int_dialog_hint::ButtonCloseMouseLeaveAnim);
  Bind("Destroy", &int_dialog_hint::Destroy);
}

void int_dialog_hint::Init(int pos_z) {
  AttachRoot(pos_z);
  show_time = 0.3;
  hide_time = 1;
  hover_time = 0.3;
  Subscribe(Command_DialogHint_Show, [this](const Value& payload) { OnShow(payload); });
  Subscribe(Command_DialogHint_Hide, [this](const Value&) { OnHide(); });
}

std::string int_dialog_hint::PicturePath(std::string_view room) const {
  const std::string chapter = rec::Get(progress::CommonInUse(plat_), rec::chapter);
  // Chapter "level1" and room "hut" give "assets/levels/level1/hut/miniback_hint".
  std::string path = "assets/levels/";
  path += chapter;
  path += '/';
  path += room;
  path += "/miniback_hint";
  return path;
}

int_dialog_hint::Sentence int_dialog_hint::Where(const plat::Strings& words, std::string_view room,
                                                 std::string_view closeup) {
  // A place without a name yet is named only as another place (the
  // whole-game check asks every room and close-up for its name).
  const std::string room_name = std::string(kNameHead) + std::string(room);
  // Without a close-up this is the bare "name_", so the test below asks for an empty close-up
  // before it looks the name up.
  const std::string closeup_name = std::string(kNameHead) + std::string(closeup);
  // The arguments must match the chosen sentence: none when the room has no name, the room's name
  // alone when the close-up is missing or unnamed, and room then close-up when both have names.
  if (!words.Has(room_name)) return {std::string(kElsewhereText), {}};
  if (closeup.empty() || !words.Has(closeup_name)) return {std::string(kRoomText), {words.Get(room_name)}};
  return {std::string(kCloseupText), {words.Get(room_name), words.Get(closeup_name)}};
}

void int_dialog_hint::OnShow(const Value& payload) {
  // A missing room, or one that is not a string, becomes "". The text is then blank, and a press
  // hides the dialog without travelling.
  const Value& r = plat::Member(payload, "room");
  const std::string room = r.is_string() ? r.get<std::string>() : std::string();
  plat::Scene& s = plat_.scene();
  const plat::Handler travel{Name(), "MouseDown", Value::array({room}), false};

  s.SetInput(kPicture, true);
  s.SetVisible(kPicture, true);
  s.SetResource(kPicture, PicturePath(room));
  // Where the travel leads, in the places' names for running text.
  const std::string closeup = plat::Str(plat::Member(payload, "closeup"));
  if (room.empty()) {
    s.SetText(kText, "");
  } else {
    const Sentence said = Where(plat_.strings(), room, closeup);
    s.SetText(kText, said.id, said.args);
  }
  // The room is stored in the handler's arguments, so both controls need a new handler at each
  // show; one left as it was would still lead to the room of the show before.
  plat_.input().SetHandler(kPicture, plat::Event::Press, travel);
  plat_.input().SetHandler(kTeleport, plat::Event::Press, travel);

  // Switched on before the fade starts, because the last hide left the root inactive and a fade on
  // an inactive root waits unseen.
  s.SetActive(Root(), true);
  s.SetVisible(Root(), true);
  s.SetInput(Root(), true);
  skin_anim::PlayAudio(plat_, kShowSound);
  // The end action keeps the platform pointer and a copy of the root's name instead of `this`, so
  // it does not need the dialog object when it runs.
  plat::Platform* p = &plat_;
  plat_.anim().Start(Root(), plat::Channel::Alpha, {{0, 0, {0.0}}, {show_time, 0, {1.0}}},
                     [p, root = Root()] {
                       plat::Scene& sc = p->scene();
                       sc.SetActive(root, true);
                       sc.SetVisible(root, true);
                       sc.SetInput(root, true);
                     });
}

void int_dialog_hint::OnHide() {
  // Input goes off as the fade-out starts, not 1 s later at its end.
  plat_.scene().SetInput(Root(), false);
  plat::Platform* p = &plat_;
  // Hidden already: the root is inactive, so the fade waits there unseen
  // until a show replaces it.
  plat_.anim().Start(Root(), plat::Channel::Alpha, {{0, 0, {1.0}}, {hide_time, 0, {0.0}}},
                     [p, root = Root()] {
                       // The core is looked up when the fade ends, so no pointer to it is kept
                       // during the fade and a core that is gone by then is passed over.
                       if (InterfaceCore* core = InterfaceCore::Of(*p)) core->ForgetHintDialog();
                       plat::Scene& sc = p->scene();
                       sc.SetActive(root, false);
                       sc.SetVisible(root, false);
                       sc.SetInput(root, false);
                     });
}

void int_dialog_hint::MouseDown(std::string_view room_in) {
  const std::string room(room_in);  // the handler that holds it may be replaced below
  plat::Modules& m = plat_.modules();
  auto* shell = m.Get<common>("common");
  // Without a room there is nowhere to go: the switch would leave no room on screen.
  if (shell && !room.empty()) {
    // The close-up is left first, while the question still concerns the room the player is in;
    // after GotoRoom it would be asked of the new one.
    if (shell->IsInSubRoom()) shell->CloseSubRoom();
    shell->GotoRoom(room);
  }
  // Outside the room test on purpose of order: the dialog is asked to hide after the travel, and
  // also when there was no room to go to.
  if (auto* impl = m.Get<interface_impl>("interface_impl")) impl->DialogHintHide();
  skin_anim::PlayAudio(plat_, kTravelSound);
}

std::string int_dialog_hint::Glow(std::string_view sender) {
  // "obj_int_dialog_hint_close" gives "spr_int_dialog_hint_close_focus". If no name can be taken
  // from the sender, the result is "spr__focus".
  return "spr_" + std::string(CmnHub::GetObjectName(sender).value_or("")) + "_focus";
}

void int_dialog_hint::ButtonCloseMouseEnterAnim(std::string_view sender) {
  // Only the time is named; the other hover settings keep their defaults, here and on leave.
  skin_anim::HoverEnter(plat_, Glow(sender), {.time = hover_time});
}

void int_dialog_hint::ButtonCloseMouseLeaveAnim(std::string_view sender) {
  skin_anim::HoverLeave(plat_, Glow(sender), {.time = hover_time});
}

}  // namespace game
