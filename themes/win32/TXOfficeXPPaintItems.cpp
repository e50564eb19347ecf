// The "OfficeXP" theme's painting of items: buttons, arrows, menu items with their image column,
// ticks, separators, chevrons, captions and images.
#include <algorithm>

#include "classlib/SystemColors.h"
#include "themes/TXColors.h"
#include "themes/TXItemRules.h"
#include "themes/TXOfficeXPRules.h"
#include "themes/TXThemeManager.h"
#include "themes/win32/TXImageDraw.h"
#include "themes/win32/TXOfficeXPDraw.h"
#include "themes/win32/TXOfficeXPTheme.h"
#include "toolbars/TBImageList.h"
#include "toolbars/win32/TBCanvas.h"
#include "toolbars/win32/TBCommonWin.h"

namespace mosaro {

namespace {

// Any hover kind other than hkNone counts as hot, whichever part of the item is hovered.
bool Hot(const TTXItemInfo& info) { return info.HoverKind != hkNone; }

}  // namespace

void TTXOfficeXPTheme::PaintBackgnd(TTBCanvas& canvas, const TRect&, const TRect& rect, const TRect& clipRect,
                                    TColor color, bool transparent, TTXViewType) {
    // A transparent background paints nothing at all.
    if (transparent) return;
    // Fills only the overlap of rect and clipRect; for example, rect (0,0,100,20) with clip
    // (10,5,50,40) fills (10,5,50,20).
    const TRect r = Rect(std::max(rect.Left, clipRect.Left), std::max(rect.Top, clipRect.Top),
                         std::min(rect.Right, clipRect.Right), std::min(rect.Bottom, clipRect.Bottom));
    FillXPRect(canvas.DC(), r, color);
}

void TTXOfficeXPTheme::PaintButton(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo) {
    HDC dc = canvas.DC();
    // In design mode an unchecked item gets only a frame blended from shadow and face; split parts
    // and arrows are skipped.
    if ((itemInfo.ItemOptions & ioDesigning) && !itemInfo.Checked) {
        FrameXPRect(dc, rect, NearestBlend(clBtnShadow, clBtnFace, 100));
        return;
    }
    // the two parts of a split button share one frame line
    TRect r = rect;
    // Part 2 widens to the right only when it opens a popup, while part 3 always reaches one pixel
    // left; the arrow is still placed in part 3's unwidened rect.
    if (itemInfo.ComboPart == 2 && itemInfo.IsPopupParent) r.Right += 1;
    if (itemInfo.ComboPart == 3) r.Left -= 1;
    FrameAndFillXP(dc, r, XPToolbarStates(colors_, itemInfo));
    if (itemInfo.ComboPart == 3) PaintDropDownArrow(canvas, rect, itemInfo);
}

void TTXOfficeXPTheme::PaintDropDownArrow(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo) {
    // The arrow takes the item-state text colour, not the toolbar-state colour used for the
    // button's frame.
    FillXPTriangle(canvas.DC(), XPDropDownArrow(rect, itemInfo.IsVertical), XPItemStates(colors_, itemInfo).Text);
}

void TTXOfficeXPTheme::PaintFrame(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo) {
    FrameAndFillXP(canvas.DC(), rect, XPItemStates(colors_, itemInfo));
}

void TTXOfficeXPTheme::PaintMenuItemFrame(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo) {
    TRect r = rect;
    // Toolbox popups have no image column and keep the full width; other menus get a strip
    // PopupMargin+2 wide (margin 22 gives 24 px), and the highlight is inset one pixel on each
    // side.
    if (!IsViewType(itemInfo.ViewType, vtToolboxPopup)) {
        // every menu's image column is a strip of the toolbar colour
        FillXPRect(canvas.DC(), Rect(r.Left, r.Top, r.Left + itemInfo.PopupMargin + 2, r.Bottom), colors_.ToolbarColor);
        r.Left += 1;
        r.Right -= 1;
    }
    PaintFrame(canvas, r, itemInfo);
}

void TTXOfficeXPTheme::PaintMenuItem(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo) {
    HDC dc = canvas.DC();
    // The frame comes first so that the divider, the arrow and the check box are drawn on top of
    // it.
    PaintMenuItemFrame(canvas, rect, itemInfo);
    const TTXStateColors state = XPItemStates(colors_, itemInfo);
    // The system check-mark width sets both where the combo divider goes and where the submenu
    // arrow goes.
    const int tick = GetSystemMetrics(SM_CXMENUCHECK);
    if (itemInfo.ItemOptions & ioCombo) {
        // A disabled item uses its text colour, a hot item its frame colour, and any other item
        // the menu separator colour.
        const TColor divider = !itemInfo.Enabled ? state.Text : Hot(itemInfo) ? state.Frame : colors_.MenuSeparatorColor;
        // The divider sits one tick width from the right; with Right 200 and a tick of 13 it is
        // drawn at x 187.
        const int x = rect.Right - tick - 1;
        DrawLineColor(dc, x, rect.Top + 1, x, rect.Bottom - 1, divider);
    }
    if (itemInfo.ItemOptions & ioSubmenuItems) FillXPTriangle(dc, XPSubmenuArrow(rect, tick), state.Text);
    // The box appears only on enabled checked items and uses toolbar-state colours, like a checked
    // button; PaintCheckGlyph draws the mark inside it separately.
    if (itemInfo.Checked && itemInfo.Enabled) {
        const TRect box = Rect(rect.Left + 2, rect.Top + 1, rect.Left + itemInfo.PopupMargin, rect.Bottom - 1);
        FrameAndFillXP(dc, box, XPToolbarStates(colors_, itemInfo));
    }
}

void TTXOfficeXPTheme::PaintCheckGlyph(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo) {
    HDC dc = canvas.DC();
    const TColor color = XPToolbarStates(colors_, itemInfo).Text;
    // A radio dot is drawn as two round rects in the same place: an unfilled outline blended
    // toward the toolbar colour, then a rounder solid dot over it.
    if (itemInfo.ItemOptions & ioRadioItem) {
        const RECT dot = XPRect(XPRadioDot(rect));
        RoundRectColor(dc, dot, 2, 2, BlendColors(color, colors_.ToolbarColor, 200), clNone);
        RoundRectColor(dc, dot, 6, 6, color, color);
        return;
    }
    const auto tick = XPCheckTick(rect);
    POINT points[7];
    // Copies the tick's points into the POINT buffer that the polyline call takes.
    for (size_t i = 0; i < tick.size(); ++i) points[i] = {tick[i].X, tick[i].Y};
    PolylineColor(dc, points, 7, color);
}

void TTXOfficeXPTheme::PaintSeparator(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo,
                                      bool horizontal, bool) {
    HDC dc = canvas.DC();
    // An item counts as a menu separator when it is neither toolbar-style nor in a toolbox popup.
    const bool menu = !(itemInfo.ItemOptions & ioToolbarStyle) && !IsViewType(itemInfo.ViewType, vtToolboxPopup);
    // The image column is filled before the enabled check, so disabled separators still continue
    // it.
    if (horizontal && menu) {
        // the image column runs on through separators
        FillXPRect(dc, Rect(rect.Left, rect.Top, rect.Left + itemInfo.PopupMargin + 2, rect.Bottom), colors_.ToolbarColor);
    }
    // A disabled separator draws no line.
    if (!itemInfo.Enabled) return;
    if (horizontal) {
        const int y = (rect.Top + rect.Bottom) / 2;
        // A menu line starts seven pixels past the column strip; with margin 22 the strip ends at
        // 24 and the line starts at 31.
        const int left = menu ? rect.Left + itemInfo.PopupMargin + 9 : rect.Left;
        DrawLineColor(dc, left, y, rect.Right, y, menu ? colors_.MenuSeparatorColor : colors_.ToolbarSeparatorColor);
    } else {
        // Vertical separators always use the toolbar separator colour.
        const int x = (rect.Left + rect.Right) / 2;
        DrawLineColor(dc, x, rect.Top, x, rect.Bottom, colors_.ToolbarSeparatorColor);
    }
}

void TTXOfficeXPTheme::PaintChevron(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo) {
    // The chevron is first painted as an ordinary button, then its glyph is drawn over it.
    PaintButton(canvas, rect, itemInfo);
    const TColor color = XPToolbarStates(colors_, itemInfo).Text;
    if (itemInfo.IsVertical) {
        // Vertical bars centre the glyph in a 5-pixel band near the right edge, from Right-9 to
        // Right-4.
        DrawXPGlyphCentered(canvas.DC(), Rect(rect.Right - 9, rect.Top, rect.Right - 4, rect.Bottom), kChevronVertGlyph,
                            color);
    } else {
        // Horizontal bars centre it in a 5-pixel band from Top+4 to Top+9.
        DrawXPGlyphCentered(canvas.DC(), Rect(rect.Left, rect.Top + 4, rect.Right, rect.Top + 9), kChevronHorzGlyph,
                            color);
    }
}

void TTXOfficeXPTheme::PaintCaption(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo&,
                                    const std::string& caption, uint32_t format, bool rotated) {
    // the text colour is the canvas's, which the item viewer sets to GetItemTextColor
    HDC dc = canvas.DC();
    // Transparent mode keeps the text from painting a background box over the highlight; the old
    // mode is restored afterwards.
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    RECT r = XPRect(rect);
    if (rotated) {
        DrawRotatedText(dc, caption, r, format);
    } else {
        DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &r, format);
    }
    SetBkMode(dc, oldMode);
}

void TTXOfficeXPTheme::PaintImage(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo,
                                  const ITBImageList* imageList, int imageIndex) {
    // A null list or an index outside 0..Count-1 draws nothing.
    if (!imageList || imageIndex < 0 || imageIndex >= imageList->Count()) return;
    HDC dc = canvas.DC();
    const int x = rect.Left, y = rect.Top;
    const bool hot = Hot(itemInfo);
    // Custom lists return the list to draw from and whether that list's image is enabled; a
    // disabled source is drawn embossed, and no source draws nothing.
    if (dynamic_cast<const TTBCustomImageList*>(imageList)) {
        // the framework's own lists give the image for the state themselves
        const TTBImageSource source = imageList->DrawSource(itemInfo.Enabled, hot, itemInfo.Checked);
        if (source.List) DrawXPListImage(dc, *source.List, imageIndex, x, y, source.Enabled ? ilPlain : ilEmbossed, clNone, 0);
        return;
    }
    // A background whose luma is below 80 counts as dark.
    const bool dark = ColorLuma(GetItemImageBackground(itemInfo)) < 80;
    if (!itemInfo.Enabled) {
        if (dark) {
            DrawXPListImage(dc, *imageList, imageIndex, x, y, ilSilhouette, clBtnShadow, 0);
        } else {
            // a shadow of the image: the inverting disabled look would turn its dark pixels white
            // and lose them on this theme's near-white bars and menus
            const RECT r{x, y, x + imageList->Width(), y + imageList->Height()};
            DrawImageShaded(dc, r, *imageList, imageIndex, 0);
        }
        return;
    }
    const TTXSysParams& sys = ThemeSysParams();
    // At rest the image is tinted toward clWindow with weight 178, unless the background is dark,
    // the button face is white or the display has low colour.
    if (!itemInfo.Checked && !itemInfo.Pushed && !hot) {
        const bool fade = !dark && !sys.WhiteButtonFace && !sys.LowColor;
        DrawXPListImage(dc, *imageList, imageIndex, x, y, fade ? ilTinted : ilPlain, clWindow, 178);
    } else if (hot && !itemInfo.Checked && (!itemInfo.Pushed || itemInfo.IsPopupParent)) {
        // lifted off its shadow
        DrawXPListImage(dc, *imageList, imageIndex, x, y, ilSilhouette, colors_.HotImageShadowColor, 0);
        DrawXPListImage(dc, *imageList, imageIndex, x + 1, y + 1, ilSilhouette, colors_.HotImageShadowColor, 0);
        DrawXPListImage(dc, *imageList, imageIndex, x - 1, y - 1, ilPlain, clNone, 0);
    } else {
        // Checked or pushed items draw the image plainly in place.
        DrawXPListImage(dc, *imageList, imageIndex, x, y, ilPlain, clNone, 0);
    }
}

}  // namespace mosaro
