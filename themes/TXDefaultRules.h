// The "Default" theme's answers that need no device: its colour cache, the colours of views,
// items, captions and image backgrounds, its metrics, margins and view borders, and the
// visual-styles part and state of an item button. The theme (win32/TXDefaultTheme.h) asks the
// system and the visual-styles library for the values they depend on and decides here.
#pragma once

#include <optional>

#include "classlib/Graphics.h"
#include "classlib/Types.h"
#include "themes/TXImageEffects.h"
#include "themes/TXThemeManager.h"
#include "themes/TXThemeTypes.h"

namespace mosaro {

// The theme's colour cache, filled at construction and on every system change.
struct TTXDefaultColors {
    TColor ToolbarColor = 0;
    TColor ToolbarTextColor = 0;
    TColor PanelColor = 0;      // ToolbarColor mixed with the window colour at 64 of 255
    TColor StatusBarColor = 0;  // the button face, or the status bar's own fill with visual styles
};
// StatusFill: the visual-styles status bar's fill colour, when visual styles are active and the
// style has one.
TTXDefaultColors DefaultColorCache(const TTXSysParams& sys, std::optional<TColor> statusFill);

// Hot: enabled with any hover, or disabled and selected by keyboard.
constexpr bool IsItemHot(const TTXItemInfo& info) {
    return info.Enabled ? info.HoverKind != hkNone : info.HoverKind == hkKeyboard;
}
constexpr bool IsToolbarStyle(const TTXItemInfo& info) { return (info.ItemOptions & ioToolbarStyle) != 0; }
constexpr bool IsMenuBarView(TTXViewType viewType) { return IsViewType(viewType, vtMenuBar); }
constexpr bool IsPopupMenuView(TTXViewType viewType) { return IsViewType(viewType, vtPopupMenu); }
constexpr bool IsOpaqueToolbarView(TTXViewType viewType) {
    return IsViewType(viewType, vtToolbarClass | vtItemsOpaque);
}

TColor DefaultViewColor(TTXViewType viewType, const TTXDefaultColors& colors, const TTXSysParams& sys);
TColor DefaultItemColor(const TTXItemInfo& info, const TTXDefaultColors& colors, const TTXSysParams& sys);
TColor DefaultItemTextColor(const TTXItemInfo& info, const TTXSysParams& sys);
TColor DefaultItemImageBackground(const TTXItemInfo& info, const TTXDefaultColors& colors, const TTXSysParams& sys);
// (1, 1) for pushed or checked items.
TPoint DefaultImageOffset(const TTXItemInfo& info);

// SplitPartWidth: with visual styles, the width of the split button's drop-down part, or -1 when
// the style does not say.
int DefaultIntegerMetric(int index, bool visualStyles, int splitPartWidth);
bool DefaultBooleanMetric(int index, bool visualStyles);

// ButtonContent: the visual-styles toolbar button's content margins, when visual styles are active
// and the style gives them; PaneContent: the status pane's content rectangle inside (0, 0, 100,
// 100), likewise. Without them the classic margins hold.
TTXMargins DefaultMargins(int marginId, std::optional<TTXMargins> buttonContent, std::optional<TRect> paneContent);
// FrameSize: the system's frame sizes of a floating window (sizing frame when resizable).
TPoint DefaultViewBorder(TTXViewType viewType, TSize frameSize);
TTXMargins DefaultViewMargins(TTXViewType viewType);

// The visual-styles toolbar part (1 button, 2 drop-down button, 3 split button, 4 split
// drop-down) and state of an item button.
struct TTXPartState {
    int Part = 0, State = 0;
    friend bool operator==(const TTXPartState&, const TTXPartState&) = default;
};
TTXPartState DefaultButtonPartState(const TTXItemInfo& info);

// How the theme's image routine draws an item's image. OwnList: the image list is the framework's
// own kind (it draws itself); Background: the item's image background. A list's own drawing
// serves also popup-menu items without flat menus and toolbar items without visual styles.
// Otherwise an idle enabled image (not checked, pushed or hovered) on a light background (a
// toolbar item's background of brightness 100 or more, or any menu's) is drawn blended at 178 of
// 255 over the window colour unless the button face is white or the display low-colour; other
// enabled images plainly; disabled ones as a shadow (shaded, mode 0). Pushed or checked images
// move one pixel down-right.
TTXImageSteps DefaultImageSteps(const TTXItemInfo& info, bool ownList, TColor background, const TTXSysParams& sys);

}  // namespace mosaro
