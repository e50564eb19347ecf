// The records in which the themed parts describe to a theme what is to be drawn, and the named
// numbers of the theme contract: view types, item options, margin ids, metric indexes, shadow
// kinds, button states and the themes' private messages. Portable: handles are kept as plain
// pointers (the window's HWND on Windows).
#pragma once

#include <cstdint>
#include <string>

#include "classlib/Graphics.h"
#include "classlib/Types.h"
#include "toolbars/DockGeometry.h"

namespace mosaro {

// --- View types ---------------------------------------------------------------------------------
// The class of a view in the high bits, its kind in the low bits, and modifier bits. A view is of
// a kind when its type masked with the kind equals the kind (IsViewType).
using TTXViewType = uint32_t;
inline constexpr TTXViewType vtToolbarClass = 0x1000;
inline constexpr TTXViewType vtPopupClass = 0x2000;
inline constexpr TTXViewType vtPanelClass = 0x4000;  // a further class with a colour of its own
inline constexpr TTXViewType vtStatusBarClass = 0x10000;
inline constexpr TTXViewType vtToolbar = 0x1001;
inline constexpr TTXViewType vtMenuBar = 0x1002;
inline constexpr TTXViewType vtToolWindow = 0x1004;
inline constexpr TTXViewType vtPopupMenu = 0x2001;
inline constexpr TTXViewType vtListPopup = 0x2002;
inline constexpr TTXViewType vtToolboxPopup = 0x2004;
inline constexpr TTXViewType vtChevronPopup = 0x2008;
inline constexpr TTXViewType vtFloating = 0x800;
inline constexpr TTXViewType vtResizable = 0x400;
inline constexpr TTXViewType vtItemsOpaque = 0x200;

constexpr bool IsViewType(TTXViewType viewType, TTXViewType kind) { return (viewType & kind) == kind; }

// --- Item options (TTXItemInfo::ItemOptions) ----------------------------------------------------
inline constexpr uint32_t ioToolbarStyle = 0x01;
inline constexpr uint32_t ioSubmenuItems = 0x04;
inline constexpr uint32_t ioCombo = 0x08;
inline constexpr uint32_t ioDesigning = 0x10;
inline constexpr uint32_t ioAppActive = 0x20;

// TTXItemInfo::HoverKind.
inline constexpr uint8_t hkNone = 0;
inline constexpr uint8_t hkKeyboard = 1;
inline constexpr uint8_t hkMouse = 2;

// --- Margin ids (GetMargins) --------------------------------------------------------------------
inline constexpr int midToolbarButton = 1;
inline constexpr int midMenuItem = 2;  // menu item sizes and the popup image column
inline constexpr int midStatusPane = 3;

// --- Integer metrics (GetIntegerMetrics; -1 for an index a theme does not define) ---------------
inline constexpr int tmSplitDropDownWidth = 10;   // drop-down part of a split (combo) toolbar item
inline constexpr int tmDropDownArrowWidth = 20;   // drop-down arrow of a toolbar item
inline constexpr int tmDropDownArrowMargin = 21;  // margin beside it when painting
inline constexpr int tmMenuImageTextSpace = 32;   // gap between a menu item's image and caption
inline constexpr int tmMenuLeftCaptionMargin = 33;
inline constexpr int tmMenuRightCaptionMargin = 34;
inline constexpr int tmMenuSeparatorSize = 35;
inline constexpr int tmMenuMetric36 = 36;  // answered by the themes, read by nothing
inline constexpr int tmMenuMetric37 = 37;  // answered by the themes, read by nothing
inline constexpr int tmToolbarSeparatorSize = 50;
inline constexpr int tmEditFrameWidth = 60;       // the edit frame is painted, then the rectangle shrinks by it
inline constexpr int tmEditTextMarginHorz = 61;   // horizontal inset of an edit field's text
inline constexpr int tmEditTextMarginVert = 62;   // vertical inset of an edit field's text
inline constexpr int tmEditButtonWidth = 65;      // drop-down button of a toolbar edit item
inline constexpr int tmEditMenuRightIndent = 66;  // right shortening of an edit item in menus

// --- Boolean metrics (GetBooleanMetrics; false for an index a theme does not define) ------------
inline constexpr int bmPopupParentFrame = 1;      // an item adjusts its popup to its own frame
inline constexpr int bmEditItems3 = 3;            // read by the themed edit items
inline constexpr int bmEditEvenHeight = 4;        // edit items round their height up to even
inline constexpr int bmDockThemedBackground = 5;  // docks paint through PaintDock
inline constexpr int bmToolbarNCOwnColor = 6;     // a toolbar's non-client area takes its own colour
inline constexpr int bmToolbarOwnColor = 7;       // a toolbar's client area takes its own colour

// --- Popup shadow kinds (GetPopupShadowType) ----------------------------------------------------
inline constexpr int pstNone = 0;
inline constexpr int pstSystem = 1;               // the system's drop shadow
inline constexpr int pstDrawnExcludeParent = 2;   // drawn, leaving out the parent item
inline constexpr int pstDrawn = 3;

// --- Close buttons and floating-window redraw parts ---------------------------------------------
inline constexpr uint32_t cbsVisible = 1;
inline constexpr uint32_t cbsHot = 2;
inline constexpr uint32_t cbsPushed = 4;
inline constexpr uint32_t rpBorder = 1;
inline constexpr uint32_t rpCaption = 2;
inline constexpr uint32_t rpCloseButton = 4;

// --- PaintDock's dock type ----------------------------------------------------------------------
inline constexpr int dkTop = 1;
inline constexpr int dkBottom = 2;
inline constexpr int dkLeft = 3;
inline constexpr int dkRight = 4;

// --- Edit buttons (TTXEditButtonInfo) -----------------------------------------------------------
inline constexpr uint32_t ebtDropDown = 1;
inline constexpr uint32_t ebtSpin = 2;
inline constexpr uint32_t ebsDisabled = 1;
inline constexpr uint32_t ebsHot = 2;
inline constexpr uint32_t ebsPushed = 4;      // a drop-down button held
inline constexpr uint32_t ebsUpPushed = 4;    // a spin button's upper half held
inline constexpr uint32_t ebsDownPushed = 8;  // a spin button's lower half held

// --- PaintCaptionButton, PaintPageScrollButton, PaintFrameControl, PaintStatusBar ---------------
inline constexpr int cbkClose = 0;
inline constexpr int cbkMinimize = 1;
inline constexpr int cbkMaximize = 2;
inline constexpr int cbkRestore = 3;
inline constexpr int psbUp = 1;
inline constexpr int psbDown = 2;
inline constexpr int psbLeft = 3;
inline constexpr int psbRight = 4;
inline constexpr int fckCheckBox = 1;
inline constexpr int fckRadioButton = 2;
inline constexpr int fcsChecked = 1;
inline constexpr int fcsMixed = 2;
inline constexpr int fcsDisabled = 4;
inline constexpr int fcsHot = 8;
inline constexpr int fcsPushed = 16;
inline constexpr int sbpBackground = 0;
inline constexpr int sbpPane = 1;
inline constexpr int sbpGripperPane = 2;
inline constexpr int sbpSizeGrip = 3;

// --- Messages -----------------------------------------------------------------------------------
// The theme manager's notice to its listeners (themes and the nexus), WParam one of the codes
// below, LParam 0.
inline constexpr uint32_t kTXSysChangeMessage = 1336;  // 0x538
// The nexus's notice to the themed windows: WParam a code below; LParam 1 for a theme switch,
// 0 for a system change passed on.
inline constexpr uint32_t kTXThemeChangeMessage = 0x53A;
// The queries a themed window answers (see TXNexus.h): its view type, its effective colour. Both
// are sent with WParam 0 and LParam 0; the answer is the message's Result.
inline constexpr uint32_t kTXGetViewTypeMessage = 0x4ED;
inline constexpr uint32_t kTXGetEffectiveColorMessage = 0x4EE;

inline constexpr uintptr_t tscBegin = 1;            // a change begins
inline constexpr uintptr_t tscSysParams = 2;        // system parameters changed: recompute colours
inline constexpr uintptr_t tscEnd = 3;              // the change is complete: repaint
inline constexpr uintptr_t tscAppActivated = 4;
inline constexpr uintptr_t tscAppDeactivated = 5;

// --- Records --------------------------------------------------------------------------------------
// Every filler clears the whole record ({}) before setting fields.

// One item being painted; filled by the themed item viewer.
struct TTXItemInfo {
    TTXViewType ViewType = 0;
    uint32_t ItemOptions = 0;
    bool Enabled = false;
    bool Pushed = false;
    uint8_t HoverKind = hkNone;
    bool Checked = false;
    bool ImageShown = false;
    int32_t ImageWidth = 0;
    int32_t ImageHeight = 0;
    bool IsVertical = false;
    uint8_t ComboPart = 0;     // 0 none, 1..3 the part of a split item being painted
    bool IsPopupParent = false;
    int32_t PopupMargin = 0;  // the width of a popup menu's image column
};

// The non-client area of a toolbar or tool window.
struct TTXToolbarInfo {
    void* WindowHandle = nullptr;
    TTXViewType ViewType = 0;
    bool IsVertical = false;  // docked in a left or right dock
    bool AllowDrag = false;   // the dock allows dragging (false when floating)
    uint8_t BorderStyle = 0;
    TPoint BorderSize;  // GetViewBorder for ViewType
    int32_t ClientWidth = 0;
    int32_t ClientHeight = 0;
    uint32_t DragHandleStyle = dhDouble;  // the framework's TTBDragHandleStyle
    uint32_t CloseButtonState = 0;        // cbsVisible, cbsHot, cbsPushed
    TColor EffectiveColor = 0;
};

// The frame of a floating window.
struct TTXWindowInfo {
    void* ParentHandle = nullptr;  // the floating frame window
    void* WindowHandle = nullptr;  // the dockable window inside it
    TTXViewType ViewType = 0;
    int32_t ClientWidth = 0;  // of the frame window
    int32_t ClientHeight = 0;
    uint32_t ShowCaption = 0;  // non-zero when the caption is shown
    TPoint FloatingBorderSize;
    uint32_t CloseButtonState = 0;  // cbsVisible, cbsHot, cbsPushed
    uint32_t RedrawPart = 0;        // rpBorder, rpCaption, rpCloseButton
    std::string Caption;
    TColor EffectiveColor = 0;
    bool Active = false;  // the caption is drawn active
};

// The border of a popup window.
struct TTXPopupInfo {
    void* WindowHandle = nullptr;
    TTXViewType ViewType = 0;
    TRect ParentRect;  // the item that opened the popup, in window coordinates; empty when none
    TPoint BorderSize;  // GetViewBorder for ViewType
};

struct TTXMargins {
    int32_t LeftWidth = 0;
    int32_t RightWidth = 0;
    int32_t TopHeight = 0;
    int32_t BottomHeight = 0;
    friend bool operator==(const TTXMargins&, const TTXMargins&) = default;
};

struct TTXEditButtonInfo {
    uint32_t ButtonType = 0;   // ebtDropDown, ebtSpin
    uint32_t ButtonState = 0;  // ebs... bits
};

// The frame of an edit item (PaintEditFrame): the widths of its button parts and their states.
// The left button is not used by this system's items and stays zero.
struct TTXEditInfo {
    int32_t LeftBtnWidth = 0;
    int32_t RightBtnWidth = 0;
    TTXEditButtonInfo LeftBtnInfo;
    TTXEditButtonInfo RightBtnInfo;
};

// A frame with a small caption (PaintCaptionedFrame).
struct TTXCaptionedFrameInfo {
    bool HorizontalCaption = false;  // the caption strip runs along the top; else the left, rotated
    TPoint BorderSize;
    bool ShowCaption = false;
    uint32_t CloseButtonState = 0;  // cbsVisible, cbsHot, cbsPushed
    std::string Caption;
    TColor Color = 0;
};

}  // namespace mosaro
