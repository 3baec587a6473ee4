#pragma once
// The wall of fame in the hospital corridor: a picture larger than the
// screen, panned by a horizontal and a vertical slider. Each of twelve
// objects is drawn in two halves, one on the picture and one on the
// foreground; they meet at one pan position, where the object lights up and
// takes a click. Twelve finds win the picture in its frame. Also replayed
// from the extras room under "secret".
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/hidden_scene.h"
#include "game/module_base.h"
#include "platform/value.h"

namespace game {

class ho_honorary : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level4/ho_honorary/mod_honorary";
  static constexpr std::string_view kRoom = "ho_honorary";
  static constexpr std::string_view kShort = "honorary";
  static constexpr std::string_view kWin = "win_honorary";
  static constexpr std::string_view kGate = "gho_lvl4corridor_honorary";
  static constexpr std::string_view kExit = "grm_honorary_lvl4corridor";
  static constexpr std::string_view kExitRoom = "rm_lvl4corridor";
  static constexpr std::string_view kTutor = "tutor_30";
  static constexpr int kCount = 12;
  static constexpr std::array<std::string_view, kCount> kTasks = {
      "pumpkin", "dna",     "stethoscope", "caduceus", "formula", "cardiogram",
      "pills",   "bat",     "microscope",  "syringe",  "photo",   "tubes"};

  struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
  };
  // Per object (task order): the picture offset at which its halves meet,
  // and where it then stands on screen.
  static constexpr std::array<Point, kCount> kAlign = {{{-1023, -101}, {-1356, -303}, {-538, 0}, {-941, -417},
                                                        {-1362, -437}, {-1304, -701}, {-1185, -530}, {-564, -395},
                                                        {-245, -605}, {0, -422}, {0, 0}, {-1, -523}}};
  static constexpr std::array<Point, kCount> kMeet = {{{848, 153}, {693, 199}, {886, 354}, {573, 361},
                                                       {492, 491}, {830, 461}, {171, 547}, {675, 445},
                                                       {450, 309}, {381, 558}, {190, 272}, {472, 132}}};
  static constexpr double kSliderHalf = 164;
  static constexpr Point kBackMin = {-1366, -768};
  static constexpr double kAccuracy = 10;

  // ---- the pan, pure ----
  // Slider position for a fraction, from -164 to 164.
  static double SliderAt(double f);
  // The picture's offset along axis (1 x, 2 y) for a fraction.
  static double OffsetAt(int axis, double f);
  // A slider position (clamped) back to a fraction.
  static double FractionOf(double position);
  static Point OffsetOf(double fx, double fy) { return {OffsetAt(1, fx), OffsetAt(2, fy)}; }
  // Object i (0 to 11) is findable at this offset.
  static bool Aligned(Point back, int i);
  // The pairs of halves of the unfound objects whose moving half lies
  // strictly inside the screen's range at `back`, in task order; the two
  // sliders when none.
  static std::vector<std::array<std::string, 2>> HintPairs(Point back, const std::array<bool, kCount>& found,
                                                           bool wide);
  // A saved state: twelve flags 0 or 1 and a pair of fractions from 0 to 1.
  static bool StateFits(const plat::Value& state);
  static plat::Value FreshState();

  explicit ho_honorary(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;

  void HoComplete();
  void ItemFound(std::string_view item_name);
  void FocusSlider(int num, int inout);
  void StartDragSlider(int num);
  void DragSlider();
  void DropSlider();
  // The shell's call after a change of screen mode.
  void CreateHint();

  bool Active(int i) const { return i >= 0 && i < kCount && active_[static_cast<std::size_t>(i)]; }
  int slider() const { return slider_; }
  std::vector<std::string> ViewState();

 private:
  plat::Value& Rec() const { return ho_.Rec(); }
  plat::Value& State() const;
  bool Found(int i) const;
  double Fraction(int axis) const;
  Point SavedOffset() const;
  // A saved state that does not fit is made again from the finds (one line).
  void CheckState() const;
  void DrawScene();
  void CheckActiveObjects(Point back, bool anm);
  void SetHint(Point back) const;
  // Where the dragged slider stands now and what the picture shows then.
  struct Move {
    double position = 0;
    double fraction = 0;
    Point back;
  };
  Move Moved(int num, int dev) const;
  void Place(int num, const Move& m);
  int CursorAlong(int num) const;
  void CreateNewObjects();

  HoScene ho_;
  int slider_ = 0;
  int slider_dev_ = 0;
  std::array<bool, kCount> active_{};
  HoSnapshots start_;
};

}  // namespace game
