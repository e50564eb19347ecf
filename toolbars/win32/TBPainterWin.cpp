// Classic painting of items, separators, the chevron, edit boxes, whole views and toolbars (used
// where no theme replaces it).
#include "toolbars/win32/TBPainterWin.h"

#include <string>

#include "classlib/win32/Canvas.h"

#include "classlib/win32/DibSection.h"
#include "classlib/win32/PatternOrigin.h"
#include "toolbars/TBControlItem.h"
#include "toolbars/TBEditItem.h"
#include "toolbars/TBImageList.h"
#include "toolbars/TBPopup.h"
#include "toolbars/TBText.h"
#include "toolbars/TBView.h"
#include "toolbars/Toolbar.h"
#include "toolbars/win32/TBCanvas.h"
#include "toolbars/win32/TBCommonWin.h"

namespace mosaro {

namespace {

// The system's submenu arrow, drawn through a monochrome mask in the text colour.
void DrawMenuArrow(HDC dc, const RECT& r, COLORREF color) {
    // The mask is built at exactly the target's size, so the glyph is drawn to fill the rectangle.
    const int w = r.right - r.left, h = r.bottom - r.top;
    // An empty or inverted rectangle draws nothing, so no bitmap of zero or negative size is
    // requested.
    if (w <= 0 || h <= 0) return;
    TMemoryDC mono(dc);
    TGdiBitmap mask(CreateBitmap(w, h, 1, 1, nullptr));
    const ScopedSelect selectMask(mono.Get(), mask.Get());
    RECT mr{0, 0, w, h};
    // The glyph goes at the mask's own origin and full size, since the mask is later copied onto
    // R.
    DrawFrameControl(mono.Get(), &mr, DFC_MENU, DFCS_MENUARROW);
    // Mask: black where the glyph is. Paint the colour through it.
    TGdiBrush brush(CreateSolidBrush(color));
    const ScopedSelect sel(dc, brush.Get());
    // In a blit from a monochrome source, 0 bits take the text colour and 1 bits the background
    // colour. Black and white let the mask reach the raster operation unchanged.
    const COLORREF oldText = ::SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF oldBk = SetBkColor(dc, RGB(255, 255, 255));
    // dest = (mask AND dest) OR (NOT mask AND brush)
    BitBlt(dc, r.left, r.top, w, h, mono.Get(), 0, 0, 0x00B8074A);  // PSDPxax
    ::SetTextColor(dc, oldText);
    // Both colours are restored. The brush and mask selections are undone by their scope guards.
    SetBkColor(dc, oldBk);
}

// The system's submenu arrow in the disabled look: raised out of the face in the highlight
// colour, then in the shadow colour one pixel up and left.
void DrawEmbossedMenuArrow(HDC dc, const RECT& r) {
    // The highlight copy lies one pixel right and down. The shadow copy, drawn second at R, covers
    // all of it except an edge.
    RECT light = r;
    OffsetRect(&light, 1, 1);
    DrawMenuArrow(dc, light, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawMenuArrow(dc, r, GetSysColor(COLOR_BTNSHADOW));
}

// The tick of a checked item without image, or the dot of a radio item, centred in R. The tick
// is two polygons: the short stroke falling from the left, and the long one rising to the right,
// a pixel wider so that the tick reads bold.
void DrawCheck(HDC dc, const RECT& r, bool radio, COLORREF color) {
    // Integer centre of R: r = {0, 0, 20, 21} gives cx = 10, cy = 10.
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    TGdiBrush brush(CreateSolidBrush(color));
    // Pen and brush share the colour, so outlines and fills match.
    TGdiPen pen(CreatePen(PS_SOLID, 1, color));
    const ScopedSelect sb(dc, brush.Get());
    const ScopedSelect sp(dc, pen.Get());
    if (radio) {
        // The dot is a circle in the six-pixel box around the centre.
        Ellipse(dc, cx - 3, cy - 3, cx + 3, cy + 3);
        return;
    }
    const POINT longStroke[7] = {{cx - 1, cy + 1}, {cx + 3, cy - 3}, {cx + 4, cy - 3}, {cx + 4, cy - 1},
                                 {cx, cy + 3}, {cx - 1, cy + 3}, {cx - 1, cy + 1}};
    const POINT shortStroke[5] = {{cx - 3, cy - 1}, {cx - 1, cy + 1}, {cx - 1, cy + 3}, {cx - 3, cy + 1},
                                  {cx - 3, cy - 1}};
    // The strokes meet on column cx - 1, where the short one ends and the long one starts.
    Polygon(dc, longStroke, 7);
    Polygon(dc, shortStroke, 5);
}

// A system colour as a DIB pixel (0xRRGGBB).
uint32_t PixelOf(int sysColor) {
    const COLORREF c = GetSysColor(sysColor);
    // A COLORREF keeps red in its low byte, so the channels are reordered: RGB(255, 128, 0)
    // becomes 0xFF8000.
    return (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

// The image centred in Part.
void DrawImageIn(HDC dc, const ITBImageList& images, int index, const RECT& part, bool enabled, bool hot,
                 bool checked) {
    // A 24-pixel part with a 16-pixel image gives x = part.left + 4. A narrower part gives a
    // negative offset, and the image overhangs both sides.
    const int x = part.left + (part.right - part.left - images.Width()) / 2;
    const int y = part.top + (part.bottom - part.top - images.Height()) / 2;
    TBDrawImage(dc, images, index, x, y, enabled, hot, checked);
}

// The colour of the window a view shows in: a popup's own, a toolbar's button face.
COLORREF WindowColor(const TTBView& view) {
    // This is the colour DrawSubitems compares with grey text and the button face to decide on
    // embossing.
    if (auto* popup = dynamic_cast<const TTBPopupView*>(&view)) return ColorToRGB(popup->PopupWindow().Color);
    return GetSysColor(COLOR_BTNFACE);
}

}  // namespace

// Draws image Index of the list that serves the state, with its top-left at (X, Y). Enabled images
// are blended over the destination, and disabled ones embossed in the button highlight and shadow
// colours.
void TBDrawImage(HDC dc, const ITBImageList& images, int index, int x, int y, bool enabled, bool hot, bool checked) {
    // With no list for this state, nothing is drawn.
    const TTBImageSource source = images.DrawSource(enabled, hot, checked);
    if (!source.List) return;
    const uint32_t* pixels = source.List->Pixels(index);
    const int w = source.List->Width(), h = source.List->Height();
    // A missing image or a list with no size leaves the destination untouched.
    if (!pixels || w <= 0 || h <= 0) return;
    TDibSection dib;
    if (dib.Create(w, h) != TDibSection::Made) return;
    // The pixels under the image are copied into the DIB so the image is composed over what is
    // already there.
    BitBlt(dib.DC(), 0, 0, w, h, dc, x, y, SRCCOPY);
    // GDI may batch the copy. Flushing makes sure it has landed before the DIB's bits are used
    // directly.
    GdiFlush();
    // The source's Enabled flag, not the argument, chooses blending or embossing.
    if (source.Enabled) {
        TBBlendImage(dib.Bits(), pixels, w * h);
    } else {
        TBDrawDisabledImage(dib.Bits(), pixels, w, h, PixelOf(COLOR_BTNHIGHLIGHT), PixelOf(COLOR_BTNSHADOW));
    }
    // The composed pixels replace the same rectangle of the destination.
    BitBlt(dc, x, y, w, h, dib.DC(), 0, 0, SRCCOPY);
}

// Draws one caption in R with the canvas's font and text colour, through DrawRotatedText for a
// rotated viewer and DrawTextA otherwise.
void TTBPainterWin::DrawItemCaption(TTBItemViewer& viewer, TTBCanvas& canvas, const TRect& r,
                                    const std::string& caption, bool useDisabledShadow, unsigned format) {
    RECT rc{r.Left, r.Top, r.Right, r.Bottom};
    HDC dc = canvas.DC();
    // A transparent background draws only the glyphs, so the highlight or dither beneath stays
    // visible.
    SetBkMode(dc, TRANSPARENT);
    auto draw = [&](const RECT& where) {
        // Each pass gets its own copy because DrawTextA takes a writable rectangle.
        RECT box = where;
        if (viewer.IsRotated()) {
            DrawRotatedText(dc, caption, box, format);
        } else {
            DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &box, format);
        }
    };
    // The disabled look puts a highlight copy one pixel right and down, then the shadow copy at R
    // over it. Reversing the passes would hide the shadow.
    if (useDisabledShadow) {
        const COLORREF old = GetTextColor(dc);
        RECT shadow = rc;
        OffsetRect(&shadow, 1, 1);
        ::SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        draw(shadow);
        ::SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
        draw(rc);
        ::SetTextColor(dc, old);
        return;
    }
    draw(rc);
}

// Draws one item in the menu or the toolbar layout. DrawSubitems chooses the brush, text colour,
// font and the three flags beforehand.
void TTBPainterWin::PaintItem(TTBItemViewer& viewer, TTBCanvas& canvas, const TRect& clientAreaRect,
                              bool isSelected, bool isPushed, bool useDisabledShadow) {
    TTBCustomItem& item = viewer.Item();
    TTBView& view = viewer.View();
    HDC dc = canvas.DC();
    RECT r{clientAreaRect.Left, clientAreaRect.Top, clientAreaRect.Right, clientAreaRect.Bottom};
    const bool toolbarStyle = viewer.IsToolbarStyle();
    // While the view is being customised, disabled items are drawn as if enabled.
    const bool showEnabled = item.Enabled() || view.Customizing();
    const uint16_t style = item.ItemStyle();
    const bool combo = (style & tbisSubmenu) && (style & tbisCombo);
    // Combos always get an arrow. Other submenu items get one only with tboDropdownArrow in
    // effect.
    const bool hasArrow = (style & tbisSubmenu) && (combo || (item.EffectiveOptions() & tboDropdownArrow));
    ITBImageList* images = viewer.GetImageList();
    const int height = r.bottom - r.top;
    // The image column scales the list's size plus 3 to the item's height. For example, 16-pixel
    // images in a 22-pixel item give MulDiv(19, 22, 19) = 22. Without a list the column is square.
    const int column = images ? MulDiv(images->Width() + 3, height, images->Height() + 3) : height;
    unsigned format = DT_SINGLELINE | DT_VCENTER;
    if (view.HidesAccelerators()) format |= kDTHidePrefix;
    TTBFontSpec font = canvas.Font();
    // Default items are bold. The font set here also serves the shortcut and its measurement.
    font.Bold = (item.EffectiveOptions() & tboDefault) != 0;
    canvas.SetFont(font);

    if (!toolbarStyle) {
        if (isSelected) {
            RECT fill = r;
            // The highlight skips an image or check column and a combo's arrow part, which draw
            // their own frames.
            if (viewer.ImageShown() || item.Checked()) fill.left += column + 1;
            if (combo) fill.right -= TBSysSettings().MenuCheckWidth();
            // Fills with the canvas brush, which DrawSubitems sets to the highlight colour for a
            // selected menu-style item.
            canvas.FillRect(fill);
        }
        // Check or image column.
        if (item.Checked()) {
            RECT box{r.left, r.top, r.left + column, r.bottom};
            if (!isSelected) {
                TGdiBrush dither = CreateDitherBrush();
                // The pattern origin guard lives only across the dither fill.
                const ScopedPatternOrigin origin(dc);
                ::FillRect(dc, &box, dither.Get());
            }
            DrawEdge(dc, &box, BDR_SUNKENOUTER, BF_RECT);
            // The tick or dot appears only when no image is shown in the box.
            if (!viewer.ImageShown()) DrawCheck(dc, box, item.RadioItem(), GetTextColor(dc));
        } else if (viewer.ImageShown() && isSelected && showEnabled) {
            RECT box{r.left, r.top, r.left + column, r.bottom};
            DrawEdge(dc, &box, BDR_RAISEDINNER, BF_RECT);
        }
        if (viewer.ImageShown() && images) {
            RECT box{r.left, r.top, r.left + column, r.bottom};
            // A checked image moves one pixel right and down to sit in its sunken frame.
            if (item.Checked()) OffsetRect(&box, 1, 1);
            DrawImageIn(dc, *images, item.ImageIndex(), box, showEnabled, isSelected && showEnabled,
                        item.Checked());
        }
        // The caption box comes from the whole client rectangle, the column width and the font,
        // not from the rectangle built above.
        const TRect tr = ClassicMenuCaptionRect(clientAreaRect, column, font);
        RECT text{tr.Left, tr.Top, tr.Right, tr.Bottom};
        viewer.DrawItemCaption(canvas, {text.left, text.top, text.right, text.bottom}, viewer.GetCaptionText(),
                               useDisabledShadow, format);
        const std::string shortCut = item.GetShortCutText();
        if (!shortCut.empty()) {
            RECT sc = text;
            // The shortcut ends one item height before the right edge. With r.right = 200, height
            // 20 and a 40-pixel shortcut, it spans 140 to 180.
            sc.right = r.right - height;
            sc.left = sc.right - TBTextMeasure().TextWidth(font, shortCut);
            viewer.DrawItemCaption(canvas, {sc.left, sc.top, sc.right, sc.bottom}, shortCut, useDisabledShadow,
                                   DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
        if (style & tbisSubmenu) {
            const int cw = TBSysSettings().MenuCheckWidth();
            if (combo) {
                // The arrow's own part: an etched edge on its left, or, selected, a sunken frame
                // filled with the face colour.
                RECT part{r.right - cw, r.top, r.right, r.bottom};
                // BF_MIDDLE also fills the inside, giving the selected arrow part the face colour
                // instead of the highlight.
                if (isSelected && showEnabled) DrawEdge(dc, &part, EDGE_SUNKEN, BF_RECT | BF_MIDDLE);
                else DrawEdge(dc, &part, EDGE_ETCHED, BF_LEFT);
            }
            // A MenuCheckWidth square at the right, centred vertically: height 22 and cw 16 give
            // r.top + 3 to r.top + 19.
            RECT arrow{r.right - cw, r.top + (height - cw) / 2, r.right, r.top + (height - cw) / 2 + cw};
            // Disabled arrows are embossed, whatever UseDisabledShadow says.
            if (!showEnabled) {
                DrawEmbossedMenuArrow(dc, arrow);
            } else {
                // On the face of a selected combo's arrow part the highlight's text colour would
                // not show.
                DrawMenuArrow(dc, arrow, combo && isSelected ? GetSysColor(COLOR_BTNTEXT) : GetTextColor(dc));
            }
        }
        return;
    }

    // Toolbar style.
    RECT button = r;
    RECT arrowPart{};
    if (combo) {
        // The arrow part: the last 9 pixels before the right edge pulled in by 2.
        button.right -= 2;
        // With r from 0 to 40, the button is 0 to 29 and the arrow part 29 to 38. The 2 pixels at
        // the right stay outside both.
        arrowPart = {button.right - 9, r.top, button.right, r.bottom};
        button.right -= 9;
    }
    // Pushed with capture presses the main part. Pushed without capture presses the arrow part.
    const bool pushedWithCapture = isPushed && view.Capture();
    if (!combo) {
        // A hot or checked plain button is framed, sunken when pushed or checked and raised when
        // only hot.
        if ((isSelected && showEnabled) || item.Checked())
            DrawEdge(dc, &button, (isPushed || item.Checked()) ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    } else {
        if ((isSelected && showEnabled) || item.Checked())
            DrawEdge(dc, &button, (pushedWithCapture || item.Checked()) ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        // The arrow part is framed only while hot and enabled.
        if (isSelected && showEnabled)
            DrawEdge(dc, &arrowPart, (isPushed && !view.Capture()) ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    }
    RECT inner = button;
    InflateRect(&inner, -1, -1);
    // A checked button that is not hot gets the dither inside its frame.
    if (item.Checked() && !(isSelected && showEnabled)) {
        TGdiBrush dither = CreateDitherBrush();
        const ScopedPatternOrigin origin(dc);
        ::FillRect(dc, &inner, dither.Get());
    }
    InflateRect(&inner, -1, -1);
    // The content shifts one pixel right and down whenever the button part is drawn sunken.
    if (item.Checked() || (combo ? pushedWithCapture : isPushed)) OffsetRect(&inner, 1, 1);
    // The dropdown arrow takes the last 8 content pixels along the view: the bottom in a vertical
    // view, the right otherwise. The image and caption lose that space.
    if (hasArrow && !combo) {
        RECT a = inner;
        if (view.Orientation() == voVertical) {
            a.top = a.bottom - 8;
            inner.bottom -= 8;
        } else {
            a.left = a.right - 8;
            inner.right -= 8;
        }
        const int cx = (a.left + a.right) / 2, cy = (a.top + a.bottom) / 2;
        // A downward triangle, 4 pixels wide, with its tip two pixels lower.
        const POINT tri[3] = {{cx - 2, cy - 1}, {cx + 2, cy - 1}, {cx, cy + 1}};
        TGdiBrush b(CreateSolidBrush(GetTextColor(dc)));
        TGdiPen p(CreatePen(PS_SOLID, 1, GetTextColor(dc)));
        const ScopedSelect sb(dc, b.Get());
        const ScopedSelect sp(dc, p.Get());
        Polygon(dc, tri, 3);
    }
    if (combo) {
        const int cx = (arrowPart.left + arrowPart.right) / 2, cy = (arrowPart.top + arrowPart.bottom) / 2;
        const POINT tri[3] = {{cx - 2, cy - 1}, {cx + 2, cy - 1}, {cx, cy + 1}};
        TGdiBrush b(CreateSolidBrush(GetTextColor(dc)));
        const ScopedSelect sb(dc, b.Get());
        Polygon(dc, tri, 3);
    }
    if (viewer.ImageShown() && images) {
        RECT part = inner;
        if (viewer.CaptionShown()) {
            // With a caption, the image gets a band: its height plus 2 from the top when above the
            // caption, else its width plus 2 from the left.
            if (item.EffectiveOptions() & tboImageAboveCaption) {
                part.bottom = part.top + images->Height() + 2;
            } else {
                part.right = part.left + images->Width() + 2;
            }
        }
        DrawImageIn(dc, *images, item.ImageIndex(), part, showEnabled, isSelected && showEnabled,
                    item.Checked());
    }
    // The caption starts one pixel past the image and is centred horizontally in what is left.
    if (viewer.CaptionShown()) {
        RECT text = inner;
        if (viewer.ImageShown() && images) {
            if (item.EffectiveOptions() & tboImageAboveCaption) {
                text.top += images->Height() + 1;
            } else {
                text.left += images->Width() + 1;
            }
        }
        viewer.DrawItemCaption(canvas, {text.left, text.top, text.right, text.bottom}, viewer.GetCaptionText(),
                               useDisabledShadow, format | DT_CENTER);
    }
}

// Draws an etched two-pixel groove across the separator's rectangle. Blank separators draw
// nothing.
void TTBPainterWin::PaintSeparator(TTBSeparatorItemViewer& viewer, TTBCanvas& canvas, const TRect& clientAreaRect) {
    auto* sep = dynamic_cast<TTBSeparatorItem*>(&viewer.Item());
    const TTBView& view = viewer.View();
    if (sep && sep->Blank()) return;
    HDC dc = canvas.DC();
    RECT r{clientAreaRect.Left, clientAreaRect.Top, clientAreaRect.Right, clientAreaRect.Bottom};
    const bool toolbarStyle = viewer.IsToolbarStyle();
    bool horizontalLine = true;
    if (toolbarStyle) {
        // In a toolbar the line crosses the bar: horizontal in a vertical view, vertical
        // otherwise. IsLineSeparator reverses this.
        horizontalLine = view.Orientation() == voVertical;
        if (viewer.IsLineSeparator) horizontalLine = !horizontalLine;
    }
    if (horizontalLine) {
        // The ends are inset by 12 in menus. In toolbars, line separators are inset by 1 when
        // floating or 4 otherwise, and other separators not at all.
        const int inset = !toolbarStyle ? 12 : viewer.IsLineSeparator ? (view.Orientation() == voFloating ? 1 : 4) : 0;
        // A two-pixel band about the middle: r.top = 0 and r.bottom = 8 give y = 3 and a band from
        // 3 to 5.
        const int y = (r.top + r.bottom) / 2 - 1;
        RECT line{r.left + inset, y, r.right - inset, y + 2};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
    } else {
        const int inset = viewer.IsLineSeparator ? 4 : 0;
        const int x = (r.left + r.right) / 2 - 1;
        RECT line{x, r.top + inset, x + 2, r.bottom - inset};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_LEFT);
    }
}

// Paints each shown viewer of the view with its state colours, the selected one last unless
// vsDrawInOrder asks for list order.
void TTBPainterWin::DrawSubitems(TTBView& view, TTBCanvas& canvas) {
    // Positions are updated first so every BoundsRect is current.
    view.ValidatePositions();
    const bool inOrder = (view.State & vsDrawInOrder) != 0;
    // vsDrawInOrder lasts for one paint: it is read, then cleared.
    view.State &= static_cast<uint16_t>(~vsDrawInOrder);
    auto draw = [&](TTBItemViewer* v) {
        // Hidden viewers and empty rectangles are skipped.
        if (!v->Show || v->BoundsRect.Width() <= 0 || v->BoundsRect.Height() <= 0) return;
        if (dynamic_cast<TTBControlItem*>(&v->Item())) return;  // the control paints itself
        const bool selected = v == view.Selected();
        // An item is pushed when selected and either its submenu is open or the mouse is over it
        // while the view has capture.
        const bool pushed = selected && (v == view.OpenViewer() || (view.MouseOverSelected() && view.Capture()));
        const bool menuStyle = !v->IsToolbarStyle();
        const bool enabled = v->Item().Enabled();
        const COLORREF windowColor = WindowColor(view);
        // The font is reset for every item because the previous item may have been drawn bold.
        TTBFontSpec font = view.GetFont();
        canvas.SetFont(font);
        // Only a selected menu-style item gets a fill. All others draw over the existing
        // background.
        if (selected && menuStyle) {
            canvas.SetBrushColor(GetSysColor(AreFlatMenusEnabled() ? COLOR_MENUHILIGHT : COLOR_HIGHLIGHT));
        } else {
            canvas.SetBrushClear();
        }
        COLORREF text;
        if (!enabled) {
            text = GetSysColor(COLOR_GRAYTEXT);
        } else if (selected && menuStyle) {
            text = GetSysColor(COLOR_HIGHLIGHTTEXT);
        } else {
            text = GetSysColor(menuStyle ? COLOR_MENUTEXT : COLOR_BTNTEXT);
        }
        canvas.SetTextColor(text);
        // Disabled captions are always embossed in toolbars. In menus they are embossed only when
        // the grey text matches the window colour, or when the item is unselected on the button
        // face.
        const bool shadow = !enabled && (!menuStyle || windowColor == GetSysColor(COLOR_GRAYTEXT) ||
                                         (!selected && windowColor == GetSysColor(COLOR_BTNFACE)));
        v->NeedsRepaint = false;
        v->Paint(canvas, v->BoundsRect, selected, pushed, shadow);
    };
    // Outside ordered mode the selected viewer is held back and drawn last, so it lies over its
    // neighbours.
    for (int i = 0; i < view.ViewerCount(); ++i)
        if (inOrder || view.Viewers(i) != view.Selected()) draw(view.Viewers(i));
    if (!inOrder && view.Selected()) draw(view.Selected());
}

// Draws the chevron button: a frame for its state and two small arrows of single pixels.
void TTBPainterWin::PaintChevron(TTBChevronItemViewer& viewer, TTBCanvas& canvas, const TRect& r, bool isSelected,
                                 bool isPushed) {
    HDC dc = canvas.DC();
    RECT rr{r.Left, r.Top, r.Right, r.Bottom};
    // Pushed wins over selected. A chevron in neither state has no frame.
    if (isPushed) DrawEdge(dc, &rr, BDR_SUNKENOUTER, BF_RECT);
    else if (isSelected) DrawEdge(dc, &rr, BDR_RAISEDINNER, BF_RECT);
    // Two small arrows pointing along the toolbar's line.
    const COLORREF color = GetSysColor(COLOR_BTNTEXT);
    const bool vertical = viewer.View().Orientation() == voVertical;
    // Pushing moves the arrows one pixel right and down along with the sunken frame.
    const int cx = (r.Left + r.Right) / 2 + (isPushed ? 1 : 0), cy = (r.Top + r.Bottom) / 2 + (isPushed ? 1 : 0);
    for (int arrow = 0; arrow < 2; ++arrow)
        for (int i = 0; i < 3; ++i) {
            // The first arrow covers offsets -4 to -2 along the line and the second 0 to 2. The
            // across offset narrows from 2 to 0, so each arrow points toward positive offsets.
            const int along = arrow * 4 + i - 4, across = 2 - i;
            // Each column gets a pixel on both sides of the centre line. At across 0 both land on
            // the same pixel.
            for (int s : {-1, 1}) {
                // A vertical view swaps the axes, so the arrows point down instead of right.
                if (vertical) SetPixel(dc, cx + s * across, cy + along, color);
                else SetPixel(dc, cx + along, cy + s * across, color);
            }
        }
}

// Draws an edit item: an optional caption at the left, then a framed field showing the item's text
// unless editing is in progress.
void TTBPainterWin::PaintEditItem(TTBEditItemViewer& viewer, TTBCanvas& canvas, const TRect& clientAreaRect) {
    HDC dc = canvas.DC();
    const TTBView& view = viewer.View();
    const bool enabled = viewer.Item().Enabled() || view.Customizing();
    RECT r{clientAreaRect.Left, clientAreaRect.Top, clientAreaRect.Right, clientAreaRect.Bottom};
    const int caption = viewer.CaptionPartWidth();
    if (caption > 0) {
        const std::string& text = viewer.EditItem().EditCaption();
        // The caption is inset 3 pixels at the left and ends 7 pixels before its part does. A
        // 60-pixel part from 0 gives 3 to 53.
        RECT field{r.left + 3, r.top, r.left + caption - 4 - 3, r.bottom};
        SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, GetSysColor(enabled ? COLOR_MENUTEXT : COLOR_GRAYTEXT));
        unsigned format = DT_SINGLELINE | DT_VCENTER;
        if (view.HidesAccelerators()) format |= kDTHidePrefix;
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &field, format);
        // The field starts after the caption part.
        r.left += caption;
    }
    if (enabled) {
        // BF_ADJUST shrinks r by the sunken edge. Disabled fields shrink by 2 without an edge.
        DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    } else {
        InflateRect(&r, -2, -2);
    }
    // A one-pixel ring inside: face colour when enabled, window colour when disabled. The fill
    // inside uses the opposite pair.
    FrameRect(dc, &r, GetSysColorBrush(enabled ? COLOR_BTNFACE : COLOR_WINDOW));
    InflateRect(&r, -1, -1);
    FillRect(dc, &r, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    if (viewer.Editing()) return;  // the edit control shows the text
    const std::string& text = viewer.EditItem().Text();
    // The text keeps a pixel from each side and ends in an ellipsis when too long.
    RECT textRect{r.left + 1, r.top, r.right - 1, r.bottom};
    SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

namespace {

// In the form designer an undocked toolbar shows where its client area lies: a dotted rectangle
// in the button-shadow colour around it, nothing filled, the gaps left as they are.
void DrawDesignFrame(TTBCustomToolbar& toolbar, HDC dc) {
    // Only a toolbar being designed and not docked gets the frame.
    if (!toolbar.Designing() || toolbar.Docked()) return;
    const TGdiPen pen(CreatePen(PS_DOT, 1, GetSysColor(COLOR_BTNSHADOW)));
    const ScopedSelect selectPen(dc, pen.Get());
    const ScopedSelect selectBrush(dc, GetStockObject(NULL_BRUSH));
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    // Client coordinates start at 0, so the frame outlines the whole client area.
    Rectangle(dc, 0, 0, toolbar.ClientWidth(), toolbar.ClientHeight());
    SetBkMode(dc, oldMode);
}

}  // namespace

// Paints the toolbar's items into an off-screen copy of the area to be painted, over the window's
// own background, and copies the result back.
void TTBPainterWin::PaintToolbar(TTBCustomToolbar& toolbar) {
    TCanvas* canvas = toolbar.Canvas();
    // Without a canvas or a device context nothing is painted.
    if (!canvas || !canvas->Handle()) return;
    HDC dc = static_cast<HDC>(canvas->Handle());
    // An item whose state changed is repainted alone, its rectangle invalidated without erasing:
    // the items are drawn over the window's own background, in an off-screen bitmap of the part
    // being painted, so that a title that was lit shows what lies under it again (themed items are
    // drawn transparent) and nothing flickers.
    RECT box{};
    // The clip box is the bounding rectangle of what needs painting, in the DC's logical
    // coordinates.
    const int clip = GetClipBox(dc, &box);
    const int w = box.right - box.left, h = box.bottom - box.top;
    if (clip == NULLREGION || w <= 0 || h <= 0) return;
    TMemoryDC memory(dc);
    TGdiBitmap bitmap(CreateCompatibleBitmap(dc, w, h));
    // When the clip box fails or the memory DC, bitmap or peer is missing, items are drawn
    // straight onto the window DC and no background is redrawn.
    if (clip == ERROR || !memory || !bitmap || !toolbar.Peer()) {
        {
            TTBCanvas tb(dc);
            // The block ends the canvas wrapper's life before the design frame draws on the same
            // DC.
            toolbar.View().DrawSubitems(tb);
        }
        DrawDesignFrame(toolbar, dc);
        return;
    }
    const ScopedSelect select(memory.Get(), bitmap.Get());
    // Through the viewport: the background's own painting may move the window origin.
    SetViewportOrgEx(memory.Get(), -box.left, -box.top, nullptr);
    // The window paints its own background into the bitmap through the memory DC. With box.left =
    // 100, logical x 100 lands on bitmap column 0.
    SendMessageA(static_cast<HWND>(toolbar.Peer()->Handle()), WM_ERASEBKGND,
                 reinterpret_cast<WPARAM>(memory.Get()), 0);
    {
        TTBCanvas tb(memory.Get());
        toolbar.View().DrawSubitems(tb);
    }
    DrawDesignFrame(toolbar, memory.Get());
    // The source is given in the memory DC's logical coordinates, so box.left maps back to bitmap
    // column 0.
    BitBlt(dc, box.left, box.top, w, h, memory.Get(), box.left, box.top, SRCCOPY);
}

}  // namespace mosaro
