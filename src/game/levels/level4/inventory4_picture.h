#pragma once
// The views of the picture in frame, the big syringe and the thick wire.
//
// The picture in frame holds two products that always come together: a
// click on the picture or on the button takes both, and the view's first
// close hands both out even untouched. Taking the picture shows the new
// global task and crosses the first clue; only the click on the picture
// itself adds the diary page and its caption. The syringe is put together
// by three clicks in turn (plain rows); the pliers bend the wire into a pen.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level4/inventory4_group.h"

namespace game {

class PictureViews : public Inventory4Group {
 public:
  static constexpr std::array<std::string_view, 3> kItems = {"pictureinframe", "bigsyringe", "thickwire"};
  PictureViews(inventory4& m, plat::Platform& p, CompoundViews& views);
  void Init() override;
  bool Close(std::string_view x) override;
  bool State(std::string_view x, std::vector<std::string>& out) const override;

 private:
  // A click on the picture (`photo`) or on the button: both products, the
  // clue and the task; the diary page and the caption with the picture only.
  void TakePicture(bool photo);
  // The clue panel crosses the picture's clue and the task panel shows the new task.
  void PictureShown() const;
  void TakeSyringe();
  void UsePliers();
  void TakePen();
};

}  // namespace game
