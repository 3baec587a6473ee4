#include "game/levels/common/story_chapter.h"

#include <string>
#include <vector>

#include "game/levels/common/chapter_file.h"
#include "game/levels/common/common_impl.h"
#include "game/interface/interface_impl.h"
#include "game/shared/interface/interface.h"
#include "game/shared/cheater/test_profile.h"
#include "game/shared/common.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "platform/platform.h"

namespace game {

StoryChapter::StoryChapter(plat::Platform& p, std::string_view chapter) : ChapterModule(p), chapter_(chapter) {
  Bind("in_progress", [this] { return in_progress; });
  // The developer's test profile; nothing in the game calls it.
  Bind("Test", [this] { UseTestProfile(plat_); });
}

void StoryChapter::Start(const plat::Value& param) {
  auto* shell = plat_.modules().Get<common>("common");
  common_impl* core = common_impl::Of(plat_);
  if (!shell || !interface::Of(plat_) || !interface_impl::Of(plat_) || !core) return;
  GameHub& g = shell->game();

  // The buttons' restore during the load stays silent.
  g.play_hint_aud = false;
  in_progress = true;
  if (!chapter::Start(plat_, chapter_, param)) return;
  // A profile that could not be loaded stops the load; writing into it now
  // would put a half-made profile where the stored one is.
  if (HubsOf(plat_)->prg.current.empty()) return;

  AfterLoad();
  // The chapter's own progress type: a chapter on "ext" leaves "std" alone.
  if (const chapter::File* f = chapter::Find(plat_, chapter_))
    rec::Set(progress::Common(plat_, f->type), rec::gamestart, true);
  core->PlayBackgroundMusic();
  core->DialogCustomUpdate();
  // Only this chapter's rooms and close-ups: the flowers and collectables
  // taken in another chapter are not in its scenes.
  std::vector<std::string> places;
  if (const chapter::File* f = chapter::Find(plat_, chapter_)) {
    places = f->rooms;
    for (const chapter::Closeup& c : f->closeups) places.push_back(c.closeup);
  }
  interface_impl::Of(plat_)->RemoveFlowersTotal(places);
  core->RemoveCollectable(places);

  g.play_hint_aud = true;
  core->is_in_map = 0;

  // A profile past the point where the buttons change keeps their second look.
  if (rec::Get(rec::Game(plat_), rec::new_hint)) {
    plat_.modules().Call("int_button_hint_impl", "SetNewVid");
    plat_.modules().Call("int_button_skip_impl", "SetNewVid");
  }
}

}  // namespace game
