// The "Default" theme's item painting: backgrounds, buttons, arrows, menu items, separators,
// captions, check glyphs, chevrons and images.
#include <windows.h>
#include <uxtheme.h>

#include <algorithm>

#include "classlib/SystemColors.h"
#include "themes/TXColors.h"
#include "themes/TXItemRules.h"
#include "themes/win32/TXDefaultTheme.h"
#include "themes/win32/TXDraw.h"
#include "themes/win32/TXImageDraw.h"
#include "themes/win32/TXThemeDrawing.h"
#include "toolbars/win32/TBPainterWin.h"
#include "themes/win32/UxThemeCalls.h"
#include "toolbars/TBImageList.h"
#include "toolbars/TBItem.h"
#include "toolbars/win32/TBCanvas.h"

namespace mosaro {

namespace {

constexpr int kMenuCheckWidthMetric = 71;  // SM_CXMENUCHECK

// Stores the overlap of the two rectangles in out even when it is empty, and returns true only
// when it has positive width and height; e.g. {0,0,10,10} and {5,5,20,20} give {5,5,10,10} and
// true, while rectangles that only touch give an empty overlap and false.
bool Intersect(const TRect& a, const TRect& b, TRect& out) {
    out = {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
    return out.Left < out.Right && out.Top < out.Bottom;
}

// Converts the rectangle to a Win32 RECT and fills it; FillRectColor draws nothing for clNone.
void Fill(HDC dc, const TRect& r, TColor color) { FillRectColor(dc, ToRECT(r), color); }

}  // namespace

// Fills only the part of rect that lies inside clipRect, ignoring the dock rectangle and view
// type; a transparent background, clNone or an empty overlap paints nothing.
void TTXDefaultTheme::PaintBackgnd(TTBCanvas& canvas, const TRect&, const TRect& rect, const TRect& clipRect,
                                   TColor color, bool transparent, TTXViewType) {
    TRect r;
    if (transparent || color == clNone || !Intersect(rect, clipRect, r)) return;
    Fill(canvas.DC(), r, color);
}

// Chooses one of three looks: the visual-styles toolbar button (except on a menu bar), a plain
// highlight block for active menu-bar items under flat menus, or classic edges; whichever is used,
// a ComboPart of 3 ends with its drop-down arrow.
void TTXDefaultTheme::PaintButton(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& info) {
    HDC dc = canvas.DC();
    const TTXSysParams& sys = ThemeSysParams();
    const bool hot = IsItemHot(info);
    const bool menuBar = IsMenuBarView(info.ViewType);
    const bool opaque = IsOpaqueToolbarView(info.ViewType);
    // Hot items count as active even when disabled, while pushed or checked ones count only when
    // enabled.
    const bool active = (info.Enabled && (info.Pushed || info.Checked)) || hot;
    if (sys.VisualStylesActive && !menuBar) {
        const TTXPartState ps = DefaultButtonPartState(info);
        // In design mode or on an opaque toolbar the style's region for this part is fetched,
        // filled with the toolbar colour when opaque, and outlined in the button shadow colour
        // before the part itself is drawn over it.
        if ((info.ItemOptions & ioDesigning) || opaque) {
            auto region = UxThemeFunc<TUxEntry::GetThemeBackgroundRegion>();
            HTHEME handle = static_cast<HTHEME>(sys.ThemeHandle(tcToolbar));
            RECT rr = ToRECT(rect);
            // A drop-down part's region starts one pixel further left than its rectangle.
            if (info.ComboPart == 3) --rr.left;
            TGdiRegion owned;
            // The region entry and the handle may both be missing, so each is tested before the
            // call, and the region is only used when the call succeeded and owned holds one.
            if (handle && region && SUCCEEDED(region(handle, dc, ps.Part, ps.State, &rr, owned.Receive())) && owned) {
                if (opaque) {
                    TGdiBrush fill = MakeBrush(colors_.ToolbarColor);
                    FillRgn(dc, owned.Get(), fill.Get());
                }
                TGdiBrush frame = MakeBrush(clBtnShadow);
                FrameRgn(dc, owned.Get(), frame.Get(), 1, 1);
            }
        }
        TXDrawStylePart(tcToolbar, dc, ps.Part, ps.State, rect);
    } else if (menuBar && sys.FlatMenus) {
        if (active) Fill(dc, rect, clHighlight);
    } else {
        TRect r = rect;
        // In the classic look a toolbar's drop-down part loses two pixels on the right for its
        // edges, while the arrow drawn at the end still uses the full rect.
        if (info.ComboPart == 3 && (info.ViewType & vtToolbarClass)) r.Right -= 2;
        if (sys.FlatMenus && active) Fill(dc, r, colors_.ToolbarColor);
        // A checked, enabled item with no hover gets the dither of toolbar colour and button
        // highlight, the look of a latched button.
        const bool idleChecked = info.Checked && info.Enabled && info.HoverKind == hkNone;
        if (opaque) {
            // An idle combo main part (ComboPart 2) reaches one pixel further right.
            if (info.ComboPart == 2 && !hot && !info.Pushed) ++r.Right;
            // On opaque toolbars every button gets an edge with a filled middle; it is raised only
            // when hot, enabled and neither pushed nor checked, and flat otherwise.
            const bool raised = hot && info.Enabled && !info.Pushed && !info.Checked;
            TXDrawEdge(dc, r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST | (raised ? 0 : BF_FLAT));
            if (idleChecked) FillDither(dc, ToRECT(r), colors_.ToolbarColor, clBtnHighlight);
        } else if (info.Enabled && (info.Pushed || info.Checked)) {
            TXDrawEdge(dc, r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
            // The dither is skipped while the button is pushed, so only a latched check shows it.
            if (idleChecked && !info.Pushed) FillDither(dc, ToRECT(r), colors_.ToolbarColor, clBtnHighlight);
        } else if (hot || (info.ItemOptions & ioDesigning)) {
            TXDrawEdge(dc, r, BDR_RAISEDINNER, BF_RECT);
        }
    }
    if (info.ComboPart == 3) PaintDropDownArrow(canvas, rect, info);
}

void TTXDefaultTheme::PaintDropDownArrow(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& info) {
    // The arrow shifts with a pushed or checked button, but not on a separate drop-down part
    // (ComboPart 3), whose arrow keeps its place.
    const bool shifted = (info.Pushed || info.Checked) && info.ComboPart != 3;
    const TTXTriangle t = DropDownArrowPoints(rect, shifted, info.IsVertical);
    if (!info.Enabled) {
        TXFillTriangleEmbossed(canvas.DC(), t);
        return;
    }
    // Toolbar-style items use the menu text colour from the system parameters, others the button
    // text colour.
    TXFillTriangle(canvas.DC(), t, IsToolbarStyle(info) ? ThemeSysParams().MenuTextColor : clBtnText);
}

void TTXDefaultTheme::PaintMenuItemFrame(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& info) {
    // Only a hot item gets the highlight fill; any other leaves the background as it is.
    if (IsItemHot(info)) Fill(canvas.DC(), rect, clHighlight);
}

// Paints a popup item's hot band, the divider or frame of a split item's arrow part, the submenu
// arrow and, when the image column is used, a button behind it; captions, check glyphs and images
// are left to their own calls.
void TTXDefaultTheme::PaintMenuItem(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& info) {
    HDC dc = canvas.DC();
    const TTXSysParams& sys = ThemeSysParams();
    // An image or a check mark opens the image column, and the highlight band then starts past it.
    const bool column = info.ImageShown || info.Checked;
    const bool split = (info.ItemOptions & ioCombo) != 0;
    const bool hot = IsItemHot(info);
    // The system's menu check width doubles as the width of a split item's arrow part and is
    // passed to the submenu arrow's placement.
    const int tick = GetSystemMetrics(kMenuCheckWidthMetric);
    TRect band = rect;
    // E.g. with a PopupMargin of 22 and an image-text space metric of 2 the band starts 24 pixels
    // in.
    if (column) band.Left += GetIntegerMetrics(tmMenuImageTextSpace) + info.PopupMargin;
    // An enabled split item keeps its arrow part out of the band, so only the main part
    // highlights; a disabled one keeps the full width.
    if (split && info.Enabled) band.Right -= tick;
    PaintMenuItemFrame(canvas, band, info);
    if (split) {
        const TRect arrowPart{rect.Right - tick, rect.Top, rect.Right, rect.Bottom};
        // An idle or disabled split item gets only a left divider, sunken when hot and etched
        // otherwise; a hovered enabled one has its whole arrow part framed sunken.
        if (!info.Enabled || info.HoverKind == hkNone) {
            TXDrawEdge(dc, arrowPart, hot ? BDR_SUNKENOUTER : EDGE_ETCHED, BF_LEFT);
        } else {
            TXDrawEdge(dc, arrowPart, BDR_SUNKENOUTER, BF_RECT);
        }
    }
    if (info.ItemOptions & ioSubmenuItems) {
        const TTXTriangle t = SubmenuArrowPoints(rect, tick, 2);
        if (!info.Enabled) {
            TXFillTriangleEmbossed(dc, t, info.HoverKind == hkKeyboard);
        } else {
            // The arrow turns the highlight-text colour only on a hot item that is not split,
            // since a split item's arrow part lies outside the highlighted band.
            TXFillTriangle(dc, t, hot && !split ? clHighlightText : sys.MenuTextColor);
        }
    }
    // An enabled item with an image column gets a button under its image while hovered or checked;
    // flat menus first fill the column in the toolbar colour, and PaintButton then draws the
    // toolbar look over it.
    if (info.Enabled && column && (info.HoverKind != hkNone || info.Checked)) {
        const TRect image{rect.Left, rect.Top, rect.Left + info.PopupMargin, rect.Bottom};
        if (sys.FlatMenus) Fill(dc, image, colors_.ToolbarColor);
        PaintButton(canvas, image, info);
    }
}

void TTXDefaultTheme::PaintSeparator(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& info, bool horizontal,
                                     bool indent) {
    if (!info.Enabled) return;  // a blank separator
    HDC dc = canvas.DC();
    // With visual styles, separators outside popup menus use the toolbar style's horizontal or
    // vertical separator part in state 1; popup menus keep the etched line.
    if (ThemeSysParams().VisualStylesActive && !IsPopupMenuView(info.ViewType)) {
        TXDrawStylePart(tcToolbar, dc, horizontal ? 5 : 6, 1, rect);  // TP_SEPARATOR, TP_SEPARATORVERT
        return;
    }
    // An indented separator is inset 1 pixel on floating views and 4 elsewhere, but a horizontal
    // one in an item that is not toolbar-style is always inset 12, whatever indent says.
    int inset = indent ? ((info.ViewType & vtFloating) ? 1 : 4) : 0;
    if (horizontal && !IsToolbarStyle(info)) inset = 12;
    if (horizontal) {
        // The etched line sits one pixel above the middle; e.g. for Top 10 and Bottom 20 its top
        // edge is drawn at y 14.
        const TRect line{rect.Left + inset, (rect.Top + rect.Bottom) / 2 - 1, rect.Right - inset, rect.Bottom};
        TXDrawEdge(dc, line, EDGE_ETCHED, BF_TOP);
    } else {
        const TRect line{(rect.Left + rect.Right) / 2 - 1, rect.Top + inset, rect.Right, rect.Bottom - inset};
        TXDrawEdge(dc, line, EDGE_ETCHED, BF_LEFT);
    }
}

void TTXDefaultTheme::PaintCaption(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& info,
                                   const std::string& caption, uint32_t format, bool rotated) {
    HDC dc = canvas.DC();
    const TTXSysParams& sys = ThemeSysParams();
    // the caller sets the caption's colour on the canvas
    const TColor color = static_cast<TColor>(GetTextColor(dc) & 0xFFFFFF);
    TRect r = rect;
    // Enabled toolbar-style captions move one pixel down-right while pushed or checked, matching
    // the sunken button, except on a menu bar with flat menus, whose buttons never sink.
    if (info.Enabled && IsToolbarStyle(info) && (info.Pushed || info.Checked) &&
        !(IsMenuBarView(info.ViewType) && sys.FlatMenus)) {
        // All four edges move, so the rectangle keeps its size.
        ++r.Left, ++r.Top, ++r.Right, ++r.Bottom;
    }
    const bool keyboardMenuItem = !IsToolbarStyle(info) && info.HoverKind == hkKeyboard;
    // Classic disabled captions are drawn twice, a highlight copy one pixel down-right and then a
    // shadow copy over it, giving an engraved look; visual styles and keyboard-selected menu items
    // skip this and use the canvas colour.
    if (!info.Enabled && !sys.VisualStylesActive && !keyboardMenuItem) {
        TXDrawText(dc, caption, {r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1}, format, clBtnHighlight, rotated);
        TXDrawText(dc, caption, r, format, clBtnShadow, rotated);
        return;
    }
    TXDrawText(dc, caption, r, format, color, rotated);
}

void TTXDefaultTheme::PaintCheckGlyph(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& info) {
    HDC dc = canvas.DC();
    const TColor text = info.Enabled ? clBtnText : clGrayText;
    // A radio item draws a rounded outline in a blend of the text and highlight colours, then a
    // filled dot in the text colour over it, and enabled items add a highlight ring.
    if (info.ItemOptions & ioRadioItem) {
        const RECT dot = ToRECT(RadioDotRect(rect));
        RoundRectColor(dc, dot, 2, 2, NearestBlend(text, clBtnHighlight, 128), clNone);
        RoundRectColor(dc, dot, 6, 6, text, text);
        if (info.Enabled) RoundRectColor(dc, ToRECT(RadioRingRect(rect)), 6, 6, clBtnHighlight, clNone);
        return;
    }
    // The tick is a seven-point line in the text colour; enabled items add a five-point highlight
    // line beside it.
    const auto tick = CheckTickPoints(rect);
    POINT p[7];
    for (size_t i = 0; i < tick.size(); ++i) p[i] = {tick[i].X, tick[i].Y};
    PolylineColor(dc, p, 7, text);
    if (info.Enabled) {
        const auto light = CheckTickHighlightPoints(rect);
        POINT l[5];
        for (size_t i = 0; i < light.size(); ++i) l[i] = {light[i].X, light[i].Y};
        PolylineColor(dc, l, 5, clBtnHighlight);
    }
}

void TTXDefaultTheme::PaintChevron(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& info) {
    // The button is painted first, and the chevron glyph goes over it.
    PaintButton(canvas, rect, info);
    const bool vertical = info.IsVertical;
    const TTXGlyph& glyph = vertical ? kChevronVertGlyph : kChevronHorzGlyph;
    // The glyph sits in a five-pixel strip, 4 to 9 pixels in from the right edge when vertical and
    // from the top otherwise.
    const TRect band = vertical ? TRect{rect.Right - 9, rect.Top, rect.Right - 4, rect.Bottom}
                                : TRect{rect.Left, rect.Top + 4, rect.Right, rect.Top + 9};
    const int shift = info.Pushed ? 1 : 0;
    if (info.Enabled) {
        TXDrawGlyphCentered(canvas.DC(), band, glyph, clBtnText, shift);
    } else {
        TXDrawGlyphEmbossed(canvas.DC(), band, glyph, shift);
    }
}

void TTXDefaultTheme::PaintImage(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& info,
                                 const ITBImageList* imageList, int imageIndex) {
    // A missing list or an index outside it draws nothing; e.g. index 5 of a five-image list is
    // skipped.
    if (!imageList || imageIndex < 0 || imageIndex >= imageList->Count()) return;
    // Whether the list is a TTBCustomImageList is passed on, and DefaultImageSteps may choose
    // different steps for it.
    const bool ownList = dynamic_cast<const TTBCustomImageList*>(imageList) != nullptr;
    // Each step is drawn in order onto the same rect, using the item's enabled, hot and checked
    // states.
    for (const TTXImageStep& step :
         DefaultImageSteps(info, ownList, GetItemImageBackground(info), ThemeSysParams()))
        DrawImageStep(canvas.DC(), rect, *imageList, imageIndex, step, info.Enabled, IsItemHot(info), info.Checked);
}

}  // namespace mosaro
