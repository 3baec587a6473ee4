// Tutorials: the named operations of the core's Tutorials (tutorials.h) and
// what the interface asks of the chapter files' tutorials.
#include <optional>
#include <string>
#include <string_view>

#include "game/levels/common/chapter_file.h"
#include "game/levels/common/common_impl.h"
#include "platform/platform.h"

namespace game {

using plat::Value;

void common_impl::RegisterTutorOps() {
  // The second argument (input) is not read; an absent position is the screen's middle.
  Bind("TutorialShow",
       [this](std::string_view name, const Value&, const Value& x, const Value& y, const Value& arrows) {
         // The 0 only fills the input parameter, which TutorialShow ignores as well; with x and y
         // absent the position becomes 512, 384.
         TutorialShow(name, 0, plat::Num(x, 512), plat::Num(y, 384), arrows);
       });
  Bind("Tutorial_Click", &common_impl::Tutorial_Click);
  Bind("Tutorial11_Click", &common_impl::Tutorial11_Click);
  Bind("Tutorial15_Click", &common_impl::Tutorial15_Click);
}

void common_impl::TutorialShow(std::string_view prg_name, int /*input*/, double pos_x, double pos_y,
                               const Value& arrows) {
  tutorials.Show(prg_name, pos_x, pos_y, arrows);
}
void common_impl::TutorialLeaveRoom() { tutorials.LeaveRoom(); }
void common_impl::Tutorial_Click(std::string_view button_id) { tutorials.Click(button_id); }
void common_impl::Tutorial11_Click() { tutorials.AchievementsClick(); }
void common_impl::Tutorial15_Click() { tutorials.CollectablesClick(); }

// An empty string tells the caller that no tutorials were found for the chapter.
std::string common_impl::FlowerTutorial(std::string_view chapter) const {
  const chapter::Tutorials* t = chapter::TutorialsOf(plat_, chapter);
  return t ? t->flower : std::string();
}

bool common_impl::IsFlowerTutorial(std::string_view name) const { return chapter::IsFlowerTutor(plat_, name); }

// 0 stands for no tutorials found; otherwise the table found picks the number by whether the
// notice is for a collectable.
int common_impl::NoticeTutorial(std::string_view chapter, bool collectable) const {
  const chapter::Tutorials* t = chapter::TutorialsOf(plat_, chapter);
  return t ? t->NoticeNumber(collectable) : 0;
}

std::string common_impl::LoadingClip(std::string_view chapter) const { return chapter::LoadingOf(plat_, chapter); }

std::optional<InterfaceCore::MapTutor> common_impl::MapTutorial(std::string_view chapter) const {
  // Only the chapter's own: another chapter's map has no tutorial to fall back on.
  const chapter::File* f = chapter::Find(plat_, chapter);
  // The chapter file, its tutorials and the map entry may each be absent, and they are tested in
  // that order because each is reached through the one before. Past this line the dereference of
  // map is valid.
  if (!f || !f->tutorials || !f->tutorials->map) return std::nullopt;
  const chapter::TutorShow& show = *f->tutorials->map;
  MapTutor out{.show = show.show, .after = f->tutorials->map_after, .x = show.x, .y = show.y, .arrows = {}};
  // Arrows are filled in only when the tutorial has some; otherwise the member keeps its default
  // value.
  if (!show.arrows.empty()) out.arrows = show.ArrowsValue();
  return out;
}

std::string common_impl::ResumeChapter(std::string_view type, std::string_view saved) const {
  return chapter::ResumeChapter(plat_, type, saved);
}

void CmnHub::TutorialShow(std::string_view prg_name, int input, double pos_x, double pos_y, const plat::Value& arrows) {
  // The input argument is carried through although the core does not read it, and without a core
  // nothing is shown.
  if (core) core->TutorialShow(prg_name, input, pos_x, pos_y, arrows);
}

}  // namespace game
