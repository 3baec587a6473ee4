#pragma once
// The names of the interface's widgets and of its command messages, known
// to the shell as well as to the widget manager above it.
#include <string_view>

namespace game {

// Widget identifiers: each is its own name.
inline constexpr std::string_view InterfaceWidget_FrameSubroom = "InterfaceWidget_FrameSubroom";
inline constexpr std::string_view InterfaceWidget_Inventory = "InterfaceWidget_Inventory";
inline constexpr std::string_view InterfaceWidget_TaskPanel = "InterfaceWidget_TaskPanel";
inline constexpr std::string_view InterfaceWidget_TaskHeader = "InterfaceWidget_TaskHeader";
inline constexpr std::string_view InterfaceWidget_ItemPanel = "InterfaceWidget_ItemPanel";
inline constexpr std::string_view InterfaceWidget_BtnHint = "InterfaceWidget_BtnHint";
inline constexpr std::string_view InterfaceWidget_BtnSkip = "InterfaceWidget_BtnSkip";
inline constexpr std::string_view InterfaceWidget_BtnInfo = "InterfaceWidget_BtnInfo";
inline constexpr std::string_view InterfaceWidget_BtnReset = "InterfaceWidget_BtnReset";
inline constexpr std::string_view InterfaceWidget_BtnGuide = "InterfaceWidget_BtnGuide";
inline constexpr std::string_view InterfaceWidget_Map = "InterfaceWidget_Map";
inline constexpr std::string_view InterfaceWidget_BtnMap = "InterfaceWidget_BtnMap";
inline constexpr std::string_view InterfaceWidget_BtnMenu = "InterfaceWidget_BtnMenu";
inline constexpr std::string_view InterfaceWidget_DialogHo = "InterfaceWidget_DialogHo";
inline constexpr std::string_view InterfaceWidget_Dialog = "InterfaceWidget_Dialog";
inline constexpr std::string_view InterfaceWidget_Tutorial = "InterfaceWidget_Tutorial";
inline constexpr std::string_view InterfaceWidget_BlackBarText = "InterfaceWidget_BlackBarText";
inline constexpr std::string_view InterfaceWidget_DialogVideo = "InterfaceWidget_DialogVideo";
inline constexpr std::string_view InterfaceWidget_DialogStory = "InterfaceWidget_DialogStory";
inline constexpr std::string_view InterfaceWidget_DialogCharacter = "InterfaceWidget_DialogCharacter";
inline constexpr std::string_view InterfaceWidget_Window = "InterfaceWidget_Window";
inline constexpr std::string_view InterfaceWidget_Popup = "InterfaceWidget_Popup";
inline constexpr std::string_view InterfaceWidget_Effects = "InterfaceWidget_Effects";
inline constexpr std::string_view InterfaceWidget_Pause = "InterfaceWidget_Pause";
inline constexpr std::string_view InterfaceWidget_StrategyGuide = "InterfaceWidget_StrategyGuide";
inline constexpr std::string_view InterfaceWidget_Top = "InterfaceWidget_Top";
inline constexpr std::string_view InterfaceWidget_Transporter = "InterfaceWidget_Transporter";
inline constexpr std::string_view InterfaceWidget_Custom = "InterfaceWidget_Custom";
// The game's own widgets (added by the game interface with CustomWidgetAdd).
inline constexpr std::string_view InterfaceWidget_Achiev = "InterfaceWidget_Achiev";
inline constexpr std::string_view InterfaceWidget_PopupAchievement = "InterfaceWidget_PopupAchievement";
inline constexpr std::string_view InterfaceWidget_Bonus = "InterfaceWidget_Bonus";
inline constexpr std::string_view InterfaceWidget_GlobalTask = "InterfaceWidget_GlobalTask";
inline constexpr std::string_view InterfaceWidget_BtnGlobalTask = "InterfaceWidget_BtnGlobalTask";
inline constexpr std::string_view InterfaceWidget_Secretroom = "InterfaceWidget_Secretroom";
inline constexpr std::string_view InterfaceWidget_CluesPanel = "InterfaceWidget_CluesPanel";
// Entered into the table by the facade's add operations.
inline constexpr std::string_view InterfaceWidget_PanelNotification = "InterfaceWidget_PanelNotification";
inline constexpr std::string_view InterfaceWidget_BtnLock = "InterfaceWidget_BtnLock";
inline constexpr std::string_view InterfaceWidget_ComplexInv = "InterfaceWidget_ComplexInv";

// The top object: stays above every widget (the input cover, items flying
// into the bar, the popup's and tutorial's timers).
inline constexpr std::string_view InterfaceWidget_Top_Name = "int_top";

// The interface's own command messages (payload: an empty record, or for the
// hint effect {hint: [{pos_x, pos_y, obj_name}, ...]}).
inline constexpr std::string_view Command_TaskPanel_DecreaseZ = "Command_TaskPanel_DecreaseZ";
inline constexpr std::string_view Command_TaskPanel_IncreaseZ = "Command_TaskPanel_IncreaseZ";
inline constexpr std::string_view Command_Inventory_IncreaseZ = "Command_Inventory_IncreaseZ";
inline constexpr std::string_view Command_Inventory_DecreaseZ = "Command_Inventory_DecreaseZ";
inline constexpr std::string_view Command_Effect_ShowHoHint = "Command_Effect_ShowHoHint";

}  // namespace game
