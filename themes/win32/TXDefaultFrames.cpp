// The "Default" theme's frames: popup borders, docks, a docked toolbar's non-client area (border,
// drag handle, close button) and a floating window's frame, caption and close button.
#include <windows.h>
#include <uxtheme.h>

#include "classlib/SystemColors.h"
#include "themes/TXColors.h"
#include "themes/TXThemeGeometry.h"
#include "themes/win32/TXDefaultTheme.h"
#include "themes/win32/TXDraw.h"
#include "themes/win32/TXThemeDrawing.h"
#include "toolbars/win32/TBCanvas.h"

namespace mosaro {

namespace {

// Visual-styles parts and states.
constexpr int kRebarGripperPart = 1;      // RP_GRIPPER: the bar of a horizontal toolbar
constexpr int kRebarGripperVertPart = 2;  // RP_GRIPPERVERT
constexpr int kWindowSmallCaptionPart = 2;      // WP_SMALLCAPTION
constexpr int kWindowSmallFrameLeftPart = 10;   // WP_SMALLFRAMELEFT
constexpr int kWindowSmallFrameRightPart = 11;  // WP_SMALLFRAMERIGHT
constexpr int kWindowSmallFrameBottomPart = 12;  // WP_SMALLFRAMEBOTTOM
constexpr int kWindowSmallCloseButtonPart = 19;  // WP_SMALLCLOSEBUTTON
constexpr UINT kFloatingCaptionFormat = 0x108024;  // one line, centred vertically, end ellipsis, no prefixes

// Pushed wins over hot, so pushed and hot gives 3, and no flag gives 1.
int CloseButtonStateOf(uint32_t bits) {
    if (bits & cbsPushed) return 3;
    if (bits & cbsHot) return 2;
    return 1;
}

}  // namespace

void TTXDefaultTheme::PaintPopupNCArea(TTBCanvas& canvas, const TRect& rect, const TTXPopupInfo& info) {
    HDC dc = canvas.DC();
    const TTXSysParams& sys = ThemeSysParams();
    TRect r = rect;
    // List popups get a shadow ring and two clWindow rings. Flat menus (other than toolboxes) get
    // the same rings in the menu colour. All others get a raised edge and one ring in the toolbar
    // colour for toolboxes, or the menu colour otherwise.
    const bool toolbox = IsViewType(info.ViewType, vtToolboxPopup);
    if (IsViewType(info.ViewType, vtListPopup)) {
        TXFrameIn(dc, r, clBtnShadow);
        TXFrameIn(dc, r, clWindow);
        TXFrameIn(dc, r, clWindow);
    } else if (sys.FlatMenus && !toolbox) {
        TXFrameIn(dc, r, clBtnShadow);
        TXFrameIn(dc, r, sys.MenuColor);
        TXFrameIn(dc, r, sys.MenuColor);
    } else {
        TXDrawEdge(dc, r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        TXFrameIn(dc, r, toolbox ? colors_.ToolbarColor : sys.MenuColor);
    }
}

void TTXDefaultTheme::PaintDock(TTBCanvas& canvas, const TRect& clientRect, const TRect&, int dockType) {
    if (!ThemeSysParams().VisualStylesActive) return;  // the framework paints classic docks
    TRect r = clientRect;
    // Left and right docks get the rebar background one pixel taller at the bottom.
    if (dockType == dkLeft || dockType == dkRight) ++r.Bottom;
    TXDrawStylePart(tcRebar, canvas.DC(), 0, 0, r);
}

void TTXDefaultTheme::PaintToolbarNCArea(TTBCanvas& canvas, const TRect& rect, const TTXToolbarInfo& info) {
    HDC dc = canvas.DC();
    const bool styles = ThemeSysParams().VisualStylesActive;
    // the border in the caller's brush: none where the dock's background already lies under it
    canvas.FillRect(ToRECT(rect));
    // A single border is a bevel 24 brighter and 32 darker than the toolbar's colour under visual
    // styles, and a raised inner edge otherwise. No other border style draws anything here.
    if (info.BorderStyle == 1) {  // single border
        if (styles) {
            RECT r = ToRECT(rect);
            DrawBevelFrame(dc, r, AdjustBrightness(info.EffectiveColor, 24), AdjustBrightness(info.EffectiveColor, -32),
                           true);
        } else {
            TXDrawEdge(dc, rect, BDR_RAISEDINNER, BF_RECT);
        }
    }
    // A toolbar that cannot be dragged gets neither a drag handle nor a close button.
    if (!info.AllowDrag) return;
    const int handle = GetDragHandleSize(info);
    const bool close = (info.CloseButtonState & cbsVisible) != 0;
    const TRect closeRect = close ? GetToolbarCloseButtonRect(info) : TRect{};
    const TRect strip = DragHandleStrip(rect, info, handle, close, closeRect);
    if (info.DragHandleStyle != dhNone) {
        if (styles) {
            TRect grip = strip;
            if (info.IsVertical) {
                // The styled gripper is 6 pixels thick and centred in the handle, so a handle of 9
                // puts it 1 pixel in.
                grip.Top = strip.Top + (handle - 6) / 2;
                grip.Bottom = grip.Top + 6;
            } else {
                grip.Left = strip.Left + (handle - 6) / 2;
                grip.Right = grip.Left + 6;
            }
            TXDrawStylePart(tcRebar, dc, info.IsVertical ? kRebarGripperVertPart : kRebarGripperPart, 0, grip);
        } else {
            // The classic handle draws each bar that DragHandleBars gives for the handle style.
            for (const TRect& bar : DragHandleBars(strip, info.IsVertical, static_cast<int>(info.DragHandleStyle), close)) {
                TXDrawEdge(dc, bar, BDR_RAISEDINNER, BF_RECT | BF_MIDDLE);
                // the bar's far end keeps a highlight pixel
                if (info.IsVertical) {
                    SetPixelV(dc, bar.Right - 1, bar.Top, TXColorRef(clBtnHighlight));
                } else {
                    SetPixelV(dc, bar.Left, bar.Bottom - 1, TXColorRef(clBtnHighlight));
                }
            }
        }
    }
    if (close) PaintCloseButton(dc, closeRect, info.CloseButtonState, kToolbarCloseGlyph, styles);
}

// The strip lies inside the border, handle pixels thick, along the top of a vertical toolbar or
// the left of a horizontal one. With border (2,2), handle 9 and a horizontal rect 30 high, it is
// (2,2,11,28). A close button whose bottom is 14 moves its top to 15.
TRect TTXDefaultTheme::DragHandleStrip(const TRect& rect, const TTXToolbarInfo& info, int handle, bool close,
                                       const TRect& closeRect) {
    const TPoint b = info.BorderSize;
    TRect strip = info.IsVertical ? TRect{b.X, b.Y, rect.Right - b.X, b.Y + handle}
                                  : TRect{b.X, b.Y, b.X + handle, rect.Bottom - b.Y};
    if (close) {
        if (info.IsVertical) {
            strip.Right = closeRect.Left - 1;
        } else {
            strip.Top = closeRect.Bottom + 1;
        }
    }
    return strip;
}

// The glyph is drawn in every case, offset by one when pushed. Classic idle buttons get no edge.
void TTXDefaultTheme::PaintCloseButton(HDC dc, const TRect& r, uint32_t closeButtonState, const TTXGlyph& glyph,
                                       bool styles) {
    const bool pushed = (closeButtonState & cbsPushed) != 0;
    if (styles) {
        TXDrawStylePart(tcToolbar, dc, 1, CloseButtonStateOf(closeButtonState), r);
    } else if (pushed) {
        TXDrawEdge(dc, r, BDR_SUNKENOUTER, BF_RECT);
    } else if (closeButtonState & cbsHot) {
        TXDrawEdge(dc, r, BDR_RAISEDINNER, BF_RECT);
    }
    TXDrawGlyphCentered(dc, r, glyph, clBtnText, pushed ? 1 : 0);
}

void TTXDefaultTheme::PaintFloatingBorder(TTBCanvas& canvas, const TRect& rect, const TTXWindowInfo& info) {
    HDC dc = canvas.DC();
    const bool styles = ThemeSysParams().VisualStylesActive;
    // A close button counts only while the caption is shown.
    const bool close = info.ShowCaption && (info.CloseButtonState & cbsVisible);
    // RedrawPart lets the border, caption and close button each be repainted alone.
    if (info.RedrawPart & rpBorder) {
        if (styles) {
            const int state = info.Active ? 1 : 2;  // FS_ACTIVE, FS_INACTIVE
            const TPoint b = info.FloatingBorderSize;
            // Each side is a strip as thick as the floating border in that direction.
            TXDrawStylePart(tcWindow, dc, kWindowSmallFrameLeftPart, state, {rect.Left, rect.Top, rect.Left + b.X, rect.Bottom});
            TXDrawStylePart(tcWindow, dc, kWindowSmallFrameRightPart, state,
                            {rect.Right - b.X, rect.Top, rect.Right, rect.Bottom});
            TXDrawStylePart(tcWindow, dc, kWindowSmallFrameBottomPart, state,
                            {rect.Left, rect.Bottom - b.Y, rect.Right, rect.Bottom});
            TXDrawStylePart(tcWindow, dc, kWindowSmallFrameBottomPart, state,
                            {rect.Left, rect.Top, rect.Right, rect.Top + b.Y});
        } else {
            TXDrawEdge(dc, rect, EDGE_RAISED, BF_RECT | BF_MIDDLE);
        }
    }
    if (!info.ShowCaption) return;
    if (info.RedrawPart & rpCaption) {
        // The text strip stops before the close button, while the caption background spans the
        // full width.
        const TRect strip = GetFloatingCaptionRect(info, true, close);
        if (styles) {
            TXDrawStylePart(tcWindow, dc, kWindowSmallCaptionPart, info.Active ? 1 : 2,
                            GetFloatingCaptionRect(info, true, false));
        } else {
            FillRectColor(dc, ToRECT(GetFloatingCaptionRect(info, true, false)),
                          info.Active ? clActiveCaption : clInactiveCaption);
        }
        TXDrawSmallCaptionText(dc, info.Caption, {strip.Left + 2, strip.Top, strip.Right, strip.Bottom},
                               kFloatingCaptionFormat, info.Active ? clCaptionText : clInactiveCaptionText, false);
    }
    // The close button is repainted with the caption too, because the caption background is drawn
    // over its place.
    if (close && (info.RedrawPart & (rpCaption | rpCloseButton))) {
        const TRect button = GetFloatingCloseButtonRect(info, true);
        if (styles) {
            TXDrawStylePart(tcWindow, dc, kWindowSmallCloseButtonPart, CloseButtonStateOf(info.CloseButtonState), button);
        } else {
            RECT rc = ToRECT(button);
            UINT state = DFCS_CAPTIONCLOSE;
            if (info.CloseButtonState & cbsPushed) state |= DFCS_PUSHED;
            if (info.CloseButtonState & cbsHot) state |= DFCS_HOT;
            DrawFrameControl(dc, &rc, DFC_CAPTION, state);
        }
    }
}

}  // namespace mosaro
