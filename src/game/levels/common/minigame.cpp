/*
 * Carries a minigame through its shared steps, Enter, Show, Won and Leave, as free functions that
 * keep no state of their own. What must last between the calls lives in the hub, the profile and
 * the progress record named by `record`. `story` picks the path: the story uses the hub's own
 * operations, a replay goes to the extras room and the results window. Won sets the record done,
 * and Leave reads it to tell whether the buttons are still up.
 */
#include "game/levels/common/minigame.h"

#include <string>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/hidden_scene.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "platform/modules.h"
#include "platform/platform.h"

namespace game::minigame {

void Enter(plat::Platform& p, std::string_view env, bool story, std::string_view back_room,
           const std::function<void()>& start_over, std::string_view exit) {
  CmnHub* cmn = CmnOf(p);
  if (!cmn) return;
  cmn->StopAllEnv(env);
  cmn->PlayAudio("env", env);
  if (story) {
    cmn->shell().SetPreviousRoom(std::string(back_room));
    return;
  }
  if (start_over) start_over();
  BindReplayExit(p, exit);
}

bool Show(plat::Platform& p, std::string_view music, std::string_view record, std::string_view room, bool story,
          bool wins_at_once) {
  CmnHub* cmn = CmnOf(p);
  if (!cmn) return false;
  cmn->PlayAudio("mus", music, 1);
  if (!story) {
    p.modules().Call("rm_extra", "MiniGameShow");
    return false;
  }
  // A won record still gets its music, but neither buttons nor timing.
  if (cmn->IsEventDone(record)) return false;
  cmn->MiniGameShow();
  const common_impl* core = common_impl::Of(p);
  if (!wins_at_once || (core && core->InTimePassing(room))) cmn->StartTimePassing(room);
  return true;
}

void Leave(plat::Platform& p, std::string_view record, bool story, std::initializer_list<std::string_view> replay_off) {
  CmnHub* cmn = CmnOf(p);
  if (!cmn) return;
  // Before the background music starts, which it would otherwise stop too.
  cmn->StopAllMus();
  if (story)
    if (common_impl* core = common_impl::Of(p)) core->PlayBackgroundMusic();
  if (!cmn->IsEventDone(record)) {
    if (story)
      cmn->MiniGameHide();
    else
      p.modules().Call("rm_extra", "MiniGameHide");
  }
  if (!story)
    for (std::string_view o : replay_off) p.scene().SetInput(o, false);
}

void StoryWon(plat::Platform& p, std::string_view record) {
  common_impl* core = common_impl::Of(p);
  // Only a win without the skip counts (the core reads `skip`).
  if (core) core->RecordNoSkipWin(record);
  plat::Value& g = rec::Game(p);
  // Written only when the profile already holds the table as an object.
  if (rec::Has(g, rec::playedgames) && rec::Slot(g, rec::playedgames).is_object() &&
      !rec::Slot(g, rec::playedgames).contains(record))
    rec::Slot(g, rec::playedgames)[std::string(record)] = 1;
  if (core) core->PauseAchiev(0);
}

void Won(plat::Platform& p, std::string_view record, bool story) {
  Hubs* h = HubsOf(p);
  if (!h) return;
  CmnHub& cmn = h->cmn;
  cmn.Lock(0);
  // The winning move rests in the win.
  progress::MoveRests(p);
  // Done before the subscribers run, since a subscriber may test the record first, as those of
  // HoScene::RegisterWin do.
  cmn.SetEventDone(record);
  if (!story) {
    p.modules().Call("interface_impl", "ShowStarsWindow");
    return;
  }
  cmn.CallEventHandler(record);
  StoryWon(p, record);
}

plat::Value& SavedState(plat::Platform& p, std::string_view record, const std::function<bool(const plat::Value&)>& readable,
                        const std::function<plat::Value()>& start, std::string_view who, std::string_view what) {
  plat::Value& st = progress::RecordInUse(p, record)["state"];
  // `readable` must cope with null: a record without a state passes through here too and starts
  // without a log line. The new state is written through the reference, so the record itself holds
  // it.
  if (!readable(st)) {
    if (!st.is_null())
      p.trace().Log("[" + std::string(who) + "] unreadable state " + plat::DumpSafe(st) + ": the " + std::string(what) +
                    " starts over");
    st = start();
  }
  return st;
}

}  // namespace game::minigame
