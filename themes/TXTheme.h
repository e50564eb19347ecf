// The theme contract: every themed toolbar, dock, menu and popup is drawn by one object, the
// current theme, an instance of a subclass of TTXTheme. A theme answers metrics and colours and
// paints on the framework's drawing surface (TTBCanvas, Windows only: its DC serves the drawing
// utilities of themes/win32/TXDraw.h). Natively the paint operations exist but nothing can call
// them; the registry, the manager and the nexus are portable and tested there with fake themes.
//
// A theme is made by the factory it was registered with (TXThemeRegistry.h), given the name it
// was registered under, and is shared, counted, by everyone who acquired it.
#pragma once

#include <cstdint>
#include <string>

#include "classlib/Graphics.h"
#include "classlib/Types.h"
#include "themes/TXThemeTypes.h"

namespace mosaro {

class TTBCanvas;
class ITBImageList;

// A message of the theme manager or the nexus: {Msg, WParam, LParam, Result}. The sender sets
// Result to 0 (or to the "no answer" value of a query) before handing it on.
struct TTXMessage {
    uint32_t Msg = 0;
    uintptr_t WParam = 0;
    intptr_t LParam = 0;
    intptr_t Result = 0;
};

// Whoever receives the theme messages: themes and the nexus (from the theme manager), themed
// windows and switchers (from the nexus). Messages it does not know it leaves alone.
class ITXThemeListener {
public:
    virtual void Dispatch(TTXMessage& message) = 0;

protected:
    ~ITXThemeListener() = default;
};

class TTXTheme : public ITXThemeListener {
public:
    // Stores Name and puts the theme in the theme manager's listener list (when the manager
    // exists); the destructor takes it out again.
    explicit TTXTheme(std::string name);
    virtual ~TTXTheme();
    TTXTheme(const TTXTheme&) = delete;
    TTXTheme& operator=(const TTXTheme&) = delete;

    // The name the instance was made under (as registered, whatever case it was acquired in).
    const std::string& Name() const { return name_; }

    // The theme manager's notices (kTXSysChangeMessage, WParam tscBegin ... tscAppDeactivated).
    // The themes of this system recompute their colours on tscSysParams. Nothing by default.
    void Dispatch(TTXMessage& message) override;

    // --- The operations, in the contract's slot order (1 to 33) ----------------------------------
    // The offset by which an item image is shifted (pushed or checked items).
    virtual void GetImageOffset(TTBCanvas& canvas, const TTXItemInfo& itemInfo, const ITBImageList* imageList,
                                TPoint& offset) = 0;
    // The background colour of an item.
    virtual TColor GetItemColor(const TTXItemInfo& itemInfo) = 0;
    // The caption colour of an item.
    virtual TColor GetItemTextColor(const TTXItemInfo& itemInfo) = 0;
    // The colour behind an item image.
    virtual TColor GetItemImageBackground(const TTXItemInfo& itemInfo) = 0;
    // The margins of a kind of element (midToolbarButton, midMenuItem, midStatusPane).
    virtual void GetMargins(int marginId, TTXMargins& margins) = 0;
    // The shadow kind of popup windows (pstNone ... pstDrawn).
    virtual int GetPopupShadowType() = 0;
    // The width (X) and height (Y) of the border of a view of that type.
    virtual void GetViewBorder(TTXViewType viewType, TPoint& border) = 0;
    // The background colour of a view of that type.
    virtual TColor GetViewColor(TTXViewType viewType) = 0;
    // The inner margins of a view of that type.
    virtual void GetViewMargins(TTXViewType viewType, TTXMargins& margins) = 0;
    // Fills the part of Rect inside ClipRect with Color, nothing when Transparent. DockRect is the
    // rectangle of the dock that holds the window, in the window's client coordinates (empty when
    // the window is not docked).
    virtual void PaintBackgnd(TTBCanvas& canvas, const TRect& dockRect, const TRect& rect, const TRect& clipRect,
                              TColor color, bool transparent, TTXViewType viewType) = 0;
    // The face and frame of an item button.
    virtual void PaintButton(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo) = 0;
    // An item caption with DrawText Format flags, drawn vertically when Rotated.
    virtual void PaintCaption(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo,
                              const std::string& caption, uint32_t format, bool rotated) = 0;
    // The tick (or radio dot) of a checked item without an image.
    virtual void PaintCheckGlyph(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo) = 0;
    // The chevron button of a toolbar.
    virtual void PaintChevron(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo) = 0;
    // The frame of an edit item.
    virtual void PaintEditFrame(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo,
                                const TTXEditInfo& editInfo) = 0;
    // The drop-down or spin button of an edit item.
    virtual void PaintEditButton(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo,
                                 const TTXEditButtonInfo& buttonInfo) = 0;
    // The background of a dock; DockType dkTop, dkBottom, dkLeft, dkRight.
    virtual void PaintDock(TTBCanvas& canvas, const TRect& clientRect, const TRect& dockRect, int dockType) = 0;
    // A frame with a small caption.
    virtual void PaintCaptionedFrame(TTBCanvas& canvas, const TRect& rect, const TTXCaptionedFrameInfo& info) = 0;
    // A submenu or drop-down arrow.
    virtual void PaintDropDownArrow(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo) = 0;
    // The frame, caption and close button of a floating window.
    virtual void PaintFloatingBorder(TTBCanvas& canvas, const TRect& rect, const TTXWindowInfo& windowInfo) = 0;
    // A sunken frame with a window-coloured body (edit fields).
    virtual void PaintFrame(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo) = 0;
    // An item image in its normal, disabled or hot form.
    virtual void PaintImage(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo,
                            const ITBImageList* imageList, int imageIndex) = 0;
    // A small caption button (cbkClose, cbkMinimize, cbkMaximize, cbkRestore).
    virtual void PaintCaptionButton(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo,
                                    int buttonKind) = 0;
    // The background and frame of a menu item.
    virtual void PaintMenuItem(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo) = 0;
    // The highlight band of a menu-style element (the popup scroll arrows).
    virtual void PaintMenuItemFrame(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo) = 0;
    // A page scroll button (psbUp, psbDown, psbLeft, psbRight).
    virtual void PaintPageScrollButton(TTBCanvas& canvas, const TRect& rect, int buttonType, bool hot) = 0;
    // The border of a popup window.
    virtual void PaintPopupNCArea(TTBCanvas& canvas, const TRect& rect, const TTXPopupInfo& popupInfo) = 0;
    // A separator line; Indent shortens it at both ends.
    virtual void PaintSeparator(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo, bool horizontal,
                                bool indent) = 0;
    // The non-client area of a toolbar or tool window: border, drag handle, close button. The
    // canvas brush is the border's fill the container chose (none: its dock's background lies
    // there already).
    virtual void PaintToolbarNCArea(TTBCanvas& canvas, const TRect& rect, const TTXToolbarInfo& toolbarInfo) = 0;
    // A check box or radio button (fckCheckBox, fckRadioButton; State fcs... bits); Params unread.
    virtual void PaintFrameControl(TTBCanvas& canvas, const TRect& rect, int kind, int state, void* params) = 0;
    // A status bar part (sbpBackground, sbpPane, sbpGripperPane, sbpSizeGrip).
    virtual void PaintStatusBar(TTBCanvas& canvas, const TRect& rect, int part) = 0;
    // An integer metric (tm...); -1 for an index the theme does not define.
    virtual int GetIntegerMetrics(int index) = 0;
    // A Boolean metric (bm...); false for an index the theme does not define.
    virtual bool GetBooleanMetrics(int index) = 0;

    // --- Beyond the contract ---------------------------------------------------------------------
    // Whether PaintFloatingBorder leaves the four corner pixels of its rectangle out (a rounded
    // frame). The floating frame's window then leaves them out too, so that what lies behind the
    // frame shows there rather than pixels nobody paints.
    virtual bool FloatingBorderCutsCorners() const { return false; }

private:
    std::string name_;
};

}  // namespace mosaro
