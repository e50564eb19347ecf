// The "Stripes" theme's item painting: striped backgrounds, rounded buttons with dithered fills,
// arrows, menu items with striped highlights, separators, popup borders and the small buttons.
#include <windows.h>

#include <algorithm>

#include "classlib/SystemColors.h"
#include "themes/TXColors.h"
#include "themes/TXOfficeXPGlyphs.h"
#include "themes/TXPlatform.h"
#include "themes/TXStripesGeometry.h"
#include "themes/win32/TXDraw.h"
#include "themes/win32/TXImageDraw.h"
#include "themes/win32/TXStripesTheme.h"
#include "themes/win32/TXThemeDrawing.h"
#include "toolbars/TBImageList.h"
#include "toolbars/win32/TBCanvas.h"

namespace mosaro {

namespace {

constexpr int kMenuCheckWidthMetric = 71;  // SM_CXMENUCHECK

// Out is written even when the overlap is empty. The function returns false when the rectangles
// only touch: Left ranges 0..10 and 10..20 give Left 10 and Right 10, which fails Left < Right.
bool Intersect(const TRect& a, const TRect& b, TRect& out) {
    out = {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
    return out.Left < out.Right && out.Top < out.Bottom;
}

void Fill(HDC dc, const TRect& r, TColor color) { FillRectColor(dc, ToRECT(r), color); }
void Dither(HDC dc, const TRect& r, TColor a, TColor b) { FillDither(dc, ToRECT(r), a, b); }

}  // namespace

void TTXStripesTheme::PaintBackgnd(TTBCanvas& canvas, const TRect& dockRect, const TRect& rect, const TRect& clipRect,
                                   TColor color, bool transparent, TTXViewType viewType) {
    // In low-colour mode the whole background, stripes included, is left to the default theme.
    if (ThemeSysParams().LowColor) {
        TTXDefaultTheme::PaintBackgnd(canvas, dockRect, rect, clipRect, color, transparent, viewType);
        return;
    }
    HDC dc = canvas.DC();
    TRect area;
    // Nothing is painted for a transparent background, for no colour, or for a rectangle that
    // misses the clip. Area is the clipped part, and every fill below uses it.
    if (transparent || color == clNone || !Intersect(rect, clipRect, area)) return;
    const RECT visible = ToRECT(area);
    // All drawing is skipped when the clipped part lies outside the device context's visible
    // region.
    if (!RectVisible(dc, &visible)) return;
    Fill(dc, area, color);
    // Every view keeps the solid fill; only striped view types get the one-pixel rows on top of
    // it.
    if (!StripedView(viewType)) return;
    const TTXStripeColors stripes = StripeColors(color);
    const TColor lightColor = static_cast<TColor>(TXPlatform().NearestColor(static_cast<uint32_t>(stripes.Light)));
    const TColor darkColor = static_cast<TColor>(TXPlatform().NearestColor(static_cast<uint32_t>(stripes.Dark)));
    // StripeRows is given both the whole rectangle and the clipped area. Each row it yields is
    // filled one pixel high, across the clipped width only.
    for (const TTXStripeRow& row : StripeRows(rect, area))
        Fill(dc, {area.Left, row.Y, area.Right, row.Y + 1}, row.Light ? lightColor : darkColor);
}

void TTXStripesTheme::PaintButton(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& info) {
    HDC dc = canvas.DC();
    const TTXSysParams& sys = ThemeSysParams();
    const bool low = sys.LowColor;
    const bool hot = IsItemHot(info);
    const bool toolbarStyle = IsToolbarStyle(info);
    // Menu bar items get only a flat highlight fill, and no frame. The fill is drawn when the item
    // is hot, or when it is enabled and pressed or checked.
    if (IsMenuBarView(info.ViewType)) {
        if ((info.Enabled && (info.Pushed || info.Checked)) || hot) Fill(dc, rect, clHighlight);
        return;
    }
    // For a toolbar-style item with ComboPart 0 on 0..24, cut and inset are both 2, giving Frame
    // 2..22 and Inside 3..21. ComboPart 3 narrows the cut to 1, ComboPart 2 narrows the inset to
    // 1, and non-toolbar items use 1 for both.
    const int cut = info.ComboPart == 3 || !toolbarStyle ? 1 : 2;
    const int inset = info.ComboPart == 2 || !toolbarStyle ? 1 : 2;
    const TRect frame = TXShrunk(rect, inset);
    const TRect inside = TXShrunk(frame, 1);
    // Resting items in opaque toolbar views get a blended fill and frame first, while a disabled
    // one gets only a face-coloured frame. The states below paint over this.
    if (IsOpaqueToolbarView(info.ViewType) && !hot) {
        if (info.Enabled) {
            Fill(dc, inside, NearestBlend(clWindow, clBtnFace, 16));
            RoundedFrame(dc, frame, cut, cut, NearestBlend(clWindow, clBtnShadow, 64));
        } else {
            RoundedFrame(dc, frame, cut, cut, clBtnFace);
        }
    }
    if (info.Enabled && (info.Pushed || info.Checked)) {
        // A pressed item, or a checked and hovered one, uses the blended dither, or the plain
        // highlight in low colour. A checked item alone dithers window colour with highlight.
        if (info.Pushed || info.HoverKind != hkNone) {
            Dither(dc, inside, low ? clBtnHighlight : NearestBlend(clBtnHighlight, clBtnFace, 128), clBtnHighlight);
        } else {
            Dither(dc, inside, clWindow, clBtnHighlight);
        }
        // a two-pixel face-coloured line along the inner left and top edges
        Fill(dc, {inside.Left, inside.Top, std::min(inside.Left + 2, inside.Right), inside.Bottom}, clBtnFace);
        // The std::min clamps keep both strips inside Inside when it is narrower or shorter than
        // two pixels.
        Fill(dc, {inside.Left, inside.Top, inside.Right, std::min(inside.Top + 2, inside.Bottom)}, clBtnFace);
        RoundedFrame(dc, frame, cut, cut, clBtnShadow);
    } else if (hot || (info.ItemOptions & ioDesigning)) {
        if (info.HoverKind != hkNone) {
            if (low) {
                Fill(dc, inside, clBtnFace);
            } else {
                Dither(dc, inside, clBtnFace, NearestBlend(clBtnHighlight, clBtnFace, 192));
            }
        }
        RoundedFrame(dc, frame, cut, cut, low ? clBtnShadow : NearestBlend(clBtnShadow, clBtnFace, 192));
    }
    if (info.ComboPart == 3) PaintDropDownArrow(canvas, rect, info);
}

void TTXStripesTheme::PaintCaption(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& info,
                                   const std::string& caption, uint32_t format, bool rotated) {
    HDC dc = canvas.DC();
    TRect r = rect;
    // The text of a pressed or checked item moves one pixel right and down, to follow the button.
    // The menu bar is the exception, since its buttons are flat fills.
    if ((info.Pushed || info.Checked) && !IsMenuBarView(info.ViewType)) r = {r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
    // The text colour is the device context's current text colour, with the top byte masked off.
    TXDrawText(dc, caption, r, format, static_cast<TColor>(GetTextColor(dc) & 0xFFFFFF), rotated);
}

void TTXStripesTheme::PaintDropDownArrow(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& info) {
    // Disabled arrows use the theme's gray. Enabled arrows use button text colour for
    // toolbar-style items and menu text colour otherwise.
    const TColor color = !info.Enabled ? gray_ : IsToolbarStyle(info) ? clBtnText : clMenuText;
    TXFillTriangle(canvas.DC(), DropDownArrowPoints(rect, info.Pushed || info.Checked, info.IsVertical), color);
}

void TTXStripesTheme::PaintMenuItemFrame(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& info) {
    // Only hot items get a highlight, painted as a striped popup-menu background clipped to the
    // item itself.
    if (IsItemHot(info)) PaintBackgnd(canvas, {}, rect, rect, clHighlight, false, vtPopupMenu);
}

void TTXStripesTheme::PaintMenuItem(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& info) {
    HDC dc = canvas.DC();
    const bool column = info.ImageShown || info.Checked;
    const bool split = (info.ItemOptions & ioCombo) != 0;
    // The split part's width is the system's check-mark width plus one pixel.
    const int splitWidth = GetSystemMetrics(kMenuCheckWidthMetric) + 1;
    TRect band = rect;
    // The highlight band starts after the image column. For an enabled split item, it also stops
    // short of the split part.
    if (column) band.Left += GetIntegerMetrics(tmMenuImageTextSpace) + info.PopupMargin;
    if (split && info.Enabled) band.Right -= splitWidth;
    PaintMenuItemFrame(canvas, band, info);
    if (split) {
        const TRect part{rect.Right - splitWidth, rect.Top, rect.Right, rect.Bottom};
        // The split part gets its own highlight when it is enabled and hovered. It always gets a
        // gray dividing line at its left edge.
        if (info.Enabled && info.HoverKind != hkNone) PaintBackgnd(canvas, {}, part, part, clHighlight, false, vtPopupMenu);
        DrawLineColor(dc, part.Left, part.Top, part.Left, part.Bottom, gray_);
    }
    if (info.ItemOptions & ioSubmenuItems) {
        TColor color;
        // Enabled arrows follow the hover state. Disabled arrows use button shadow under keyboard
        // hover and the theme's gray otherwise.
        if (info.Enabled) {
            color = info.HoverKind != hkNone ? clHighlightText : clMenuText;
        } else {
            color = info.HoverKind == hkKeyboard ? clBtnShadow : gray_;
        }
        TXFillTriangle(dc, SubmenuArrowPoints(rect, splitWidth - 1, 0), color);
    }
    // When the item is hovered or checked, the image column gets a button look that is PopupMargin
    // wide.
    if (column && (info.HoverKind != hkNone || info.Checked)) {
        PaintButton(canvas, {rect.Left, rect.Top, rect.Left + info.PopupMargin, rect.Bottom}, info);
    }
}

void TTXStripesTheme::PaintSeparator(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& info, bool horizontal,
                                     bool) {
    if (!info.Enabled) return;
    HDC dc = canvas.DC();
    if (horizontal) {
        // The line runs through the midpoint and stops one pixel in from each end. For example,
        // Top 10 and Bottom 17 give y = 13 by integer division.
        const int y = (rect.Top + rect.Bottom) / 2;
        DrawLineColor(dc, rect.Left + 1, y, rect.Right - 1, y, gray_);
    } else {
        const int x = (rect.Left + rect.Right) / 2;
        DrawLineColor(dc, x, rect.Top + 1, x, rect.Bottom - 1, gray_);
    }
}

void TTXStripesTheme::PaintDock(TTBCanvas&, const TRect&, const TRect&, int) {}

void TTXStripesTheme::PaintPopupNCArea(TTBCanvas& canvas, const TRect& rect, const TTXPopupInfo& info) {
    HDC dc = canvas.DC();
    const TTXSysParams& sys = ThemeSysParams();
    RECT r = ToRECT(rect);
    // The true flag shrinks R by the frame, so each fill below covers only the inside.
    FrameRectColor(dc, r, NearestBlend(clBtnShadow, clBlack, 127), true);
    // List popups fill with window colour. With flat menus on, non-toolbox popups use the menu
    // colour. All others get a raised inner edge, with R moved past it by BF_ADJUST, and then the
    // toolbar colour.
    if (IsViewType(info.ViewType, vtListPopup)) {
        FillRectColor(dc, r, clWindow);
    } else if (sys.FlatMenus && !IsViewType(info.ViewType, vtToolboxPopup)) {
        FillRectColor(dc, r, sys.MenuColor);
    } else {
        DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
        FillRectColor(dc, r, colors_.ToolbarColor);
    }
}

void TTXStripesTheme::PaintCaptionButton(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& info,
                                         int buttonKind) {
    PaintButton(canvas, rect, info);
    int glyph;
    // Any kind other than close, minimize or restore returns with only the button drawn.
    switch (buttonKind) {
        case cbkClose: glyph = sgClose; break;
        case cbkMinimize: glyph = sgMinimize; break;
        case cbkRestore: glyph = sgRestore; break;
        default: return;  // maximize: no glyph
    }
    const int shift = info.Pushed ? 1 : 0;
    const TTXGlyphBox& box = TXStripGlyphBox(glyph);
    // The glyph cell is centred in R and moved one pixel down and right when pushed. The extra 1
    // in y sets the cell up to a pixel higher, and the glyph box's origin places the glyph within
    // the cell.
    const int x = (rect.Left + rect.Right - kTXGlyphCell) / 2 + shift;
    const int y = (rect.Top + rect.Bottom - kTXGlyphCell - 1) / 2 + shift;
    TXDrawGlyph(canvas.DC(), {x + box.Origin.X, y + box.Origin.Y}, box.Glyph, clBtnText);
}

void TTXStripesTheme::PaintPageScrollButton(TTBCanvas& canvas, const TRect& rect, int buttonType, bool hot) {
    HDC dc = canvas.DC();
    const TRect inside = TXShrunk(rect, 1);
    if (hot) {
        Dither(dc, inside, clBtnFace, clBtnHighlight);
    } else {
        Fill(dc, inside, clBtnFace);
    }
    RoundedFrame(dc, rect, 1, 1, NearestBlend(clWindow, clBtnShadow, 64));
    // After the frame is drawn, the top-left corner pixel is set back to the face colour.
    SetPixelV(dc, rect.Left, rect.Top, TXColorRef(clBtnFace));
    TTXTriangle t{};
    // The arrow is drawn only when PageScrollTrianglePoints fills T for this button type.
    if (PageScrollTrianglePoints(rect, buttonType, t)) TXFillTriangle(dc, t, clBtnText);
}

void TTXStripesTheme::PaintImage(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& info,
                                 const ITBImageList* imageList, int imageIndex) {
    // A missing list or an out-of-range index draws nothing.
    if (!imageList || imageIndex < 0 || imageIndex >= imageList->Count()) return;
    // Whether the list is the framework's own image-list class is passed to StripesImageSteps,
    // which picks the steps. Each step is drawn in order over the same rectangle.
    const bool ownList = dynamic_cast<const TTBCustomImageList*>(imageList) != nullptr;
    for (const TTXImageStep& step :
         StripesImageSteps(info, ownList, GetItemImageBackground(info), ThemeSysParams()))
        DrawImageStep(canvas.DC(), rect, *imageList, imageIndex, step, info.Enabled, IsItemHot(info), info.Checked);
}

}  // namespace mosaro
