#pragma once
// The clues panel `int_clues_panel` ("assets/interface/int_clues_panel"): the
// bonus chapter's journal. A sheet slides up from the bottom and lists the
// clues handed out as numbered lines; a line shows its clue's text and icon
// once the clue is solved. It comes up by itself for new and solved clues
// and leaves 3 s later; the bar's clues button opens and closes it. One of
// the game's own widgets, without a skin; interface_impl keeps the lists
// (`clues`, `clues_found` of profile_global) and drives it.
//
// Objects of clue c, made by the panel, none taking input: the line
// "obj_int_clues_panel_text_<c>" with its number "..._<c>_num", its text
// "txt_int_clues_panel_text_<c>" (transparent until solved) and, on the
// text, its icon "spr_int_clues_panel_crossed_<c>".
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/shared/interface/widget.h"
#include "platform/value.h"

namespace game {

class int_clues_panel : public WidgetCore {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_clues_panel";
  static constexpr std::string_view kSheet = "spr_int_clues_panel";
  static constexpr std::string_view kHead = "txt_int_clues_panel_head";
  static constexpr std::string_view kLines = "obj_int_clues_panel";
  static constexpr std::string_view kTimer = "tmr_int_clues_panel";
  static constexpr std::string_view kButton = "obj_int_inventory_btn_clues";
  static constexpr std::string_view kSound = "assets/levels/common/audio/aud_clk_paper";
  static constexpr std::string_view kFont = "assets/fonts/times";

  static std::string Line(int c);
  static std::string Number(int c);
  static std::string Text(int c);
  static std::string Icon(int c);

  explicit int_clues_panel(plat::Platform& p);

  // The depth passed on is left to the scene data.
  void Init(int pos_z) override;
  void SetCluesPanelActive();
  void ActivateAnim(std::function<void()> func_after_anim = nullptr);
  // A line for every clue of the list (its number: the place in the list),
  // then the layout of all the profile's clues, clue i on line i.
  void AddCluesToPanel(const plat::Value& clues);
  // With nothing new, func runs at once. Otherwise the new lines fade in
  // once the panel is up; func runs when it has slid away again.
  void ShowNewClues(const std::vector<int>& new_clues, std::function<void()> func = nullptr);
  void SetCrossedClues(const plat::Value& clues);
  // As ShowNewClues, on the clues' texts.
  void CrossClues(const std::vector<int>& new_clues, std::function<void()> func = nullptr);
  // Out (or sliding out): slides in. In and still: slides out. Sliding in: nothing.
  void ShowAnim(std::function<void()> func_after_anim = nullptr, std::function<void()> func_after_hide = nullptr);
  // Only while shown. The display timer is left running; its end then finds
  // the panel out.
  void HideAnim(std::function<void()> func_after_hide = nullptr);

  // The clues of the last add or solve that were new.
  std::vector<int> clues_pull;
  bool shown = false;
  bool moving = false;
  double SLIDE_TIME = 0.6;
  double DISPLAY_TIME = 3;
  double IN_Y = 558;
  double OUT_Y = 1015;
  double HEAD_Y = -233;
  double LINE_X = -276;
  double LINE_GAP = 12;
  double TEXT_X = 22;
  double ICON_GAP = 25;

 private:
  void Layout();
  // The fade of `objects` from 0 to 1: once the panel is up, or at once when it is.
  void ShowFaded(std::vector<std::string> objects, double fade, std::function<void()> func);
  std::function<void()> Binding(const plat::Value& binding);
};

}  // namespace game
