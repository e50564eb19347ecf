// Classic painting of items, separators and whole views (used when no theme replaces it).
#include <windows.h>

#include "classlib/win32/DibSection.h"
#include "toolbars/TBControlItem.h"
#include "toolbars/TBImageList.h"
#include "toolbars/TBPopup.h"
#include "toolbars/TBText.h"
#include "toolbars/TBView.h"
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
    // The glyph goes at the mask's own origin and full size, not at R, because the mask is later
    // copied onto R.
    DrawFrameControl(mono.Get(), &mr, DFC_MENU, DFCS_MENUARROW);
    // Mask: black where the glyph is. Paint the colour through it.
    TGdiBrush brush(CreateSolidBrush(color));
    const ScopedSelect sel(dc, brush.Get());
    // In a blit from a monochrome source, 0 bits take the destination's text colour and 1 bits its
    // background colour. Black and white here let the mask reach the raster operation unchanged.
    const COLORREF oldText = ::SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF oldBk = SetBkColor(dc, RGB(255, 255, 255));
    // dest = (mask AND dest) OR (NOT mask AND brush)
    BitBlt(dc, r.left, r.top, w, h, mono.Get(), 0, 0, 0x00B8074A);  // PSDPxax
    ::SetTextColor(dc, oldText);
    SetBkColor(dc, oldBk);
}

// The tick of a checked item without image, or the dot of a radio item, centred in R.
void DrawCheck(HDC dc, const RECT& r, bool radio, COLORREF color) {
    // Integer centre of R: r = {0, 0, 20, 21} gives cx = 10, cy = 10.
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    TGdiBrush brush(CreateSolidBrush(color));
    TGdiPen pen(CreatePen(PS_SOLID, 1, color));
    const ScopedSelect sb(dc, brush.Get());
    const ScopedSelect sp(dc, pen.Get());
    if (radio) {
        Ellipse(dc, cx - 3, cy - 3, cx + 3, cy + 3);
        return;
    }
    // A closed band, two pixels thick, running down from the left to column cx - 1 and then up to
    // the right at cx + 3. The last point repeats the first.
    const POINT tick[7] = {{cx - 3, cy - 1}, {cx - 1, cy + 1}, {cx + 3, cy - 3}, {cx + 3, cy - 1},
                           {cx - 1, cy + 3}, {cx - 3, cy + 1}, {cx - 3, cy - 1}};
    Polygon(dc, tick, 7);
}

// A system colour as a DIB pixel (0xRRGGBB).
uint32_t PixelOf(int sysColor) {
    const COLORREF c = GetSysColor(sysColor);
    // A COLORREF keeps red in its low byte, so the channels are reordered: RGB(255, 128, 0)
    // becomes 0xFF8000.
    return (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

// Draws image Index of the list serving the state with its top-left corner at (X, Y): blended
// over what is below, or, disabled, embossed in the button highlight and shadow colours.
void DrawImage(HDC dc, const ITBImageList& images, int index, int x, int y, bool enabled, bool hot, bool checked) {
    // The list picks which list serves this state and whether it is drawn enabled. With no list,
    // nothing is drawn.
    const TTBImageSource source = images.DrawSource(enabled, hot, checked);
    if (!source.List) return;
    const uint32_t* pixels = source.List->Pixels(index);
    const int w = source.List->Width(), h = source.List->Height();
    if (!pixels || w <= 0 || h <= 0) return;
    TDibSection dib;
    // Any result of Create other than Made gives up without drawing.
    if (dib.Create(w, h) != TDibSection::Made) return;
    // The pixels under the image are copied into the DIB first, so the image is composed over what
    // the destination already shows.
    BitBlt(dib.DC(), 0, 0, w, h, dc, x, y, SRCCOPY);
    // GDI may batch the copy. Flushing makes sure it has landed before the DIB's bits are touched
    // directly.
    GdiFlush();
    // The source's own Enabled flag, not the argument, chooses between blending and the embossed
    // look.
    if (source.Enabled) {
        TBBlendImage(dib.Bits(), pixels, w * h);
    } else {
        // Both system colours go through PixelOf because the DIB bits are 0xRRGGBB, not COLORREF
        // order.
        TBDrawDisabledImage(dib.Bits(), pixels, w, h, PixelOf(COLOR_BTNHIGHLIGHT), PixelOf(COLOR_BTNSHADOW));
    }
    BitBlt(dc, x, y, w, h, dib.DC(), 0, 0, SRCCOPY);
}

// The image centred in Part.
void DrawImageIn(HDC dc, const ITBImageList& images, int index, const RECT& part, bool enabled, bool hot,
                 bool checked) {
    // A 24-pixel part with a 16-pixel image gives x = part.left + 4. A part narrower than the
    // image gives a negative offset, and the image overhangs both sides.
    const int x = part.left + (part.right - part.left - images.Width()) / 2;
    const int y = part.top + (part.bottom - part.top - images.Height()) / 2;
    DrawImage(dc, images, index, x, y, enabled, hot, checked);
}

COLORREF WindowColor(const TTBView& view) {
    return GetSysColor(view.IsPopup() ? COLOR_MENU : COLOR_BTNFACE);
}

}  // namespace

// Draws one caption in R with the canvas's current font and text colour, through DrawRotatedText
// for rotated viewers and DrawTextA otherwise.
void TTBItemViewer::DrawItemCaption(TTBCanvas& canvas, const TRect& r, const std::string& caption,
                                    bool useDisabledShadow, unsigned format) {
    RECT rc{r.Left, r.Top, r.Right, r.Bottom};
    HDC dc = canvas.DC();
    // A transparent background draws only the glyphs, so the highlight or dither beneath stays
    // visible.
    SetBkMode(dc, TRANSPARENT);
    auto draw = [&](const RECT& where) {
        // Each pass gets its own copy because DrawTextA takes a writable rectangle.
        RECT box = where;
        if (IsRotated()) {
            DrawRotatedText(dc, caption, box, format);
        } else {
            DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &box, format);
        }
    };
    // The disabled look takes two passes. The highlight copy goes one pixel right and down, then
    // the shadow copy goes at R on top of it. The highlight is left showing only below and right
    // of the glyphs.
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

// Draws one item in either the menu or the toolbar layout. DrawSubitems sets the brush, text
// colour and font and decides the three flags before calling it.
void TTBItemViewer::Paint(TTBCanvas& canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed,
                          bool useDisabledShadow) {
    HDC dc = canvas.DC();
    RECT r{clientAreaRect.Left, clientAreaRect.Top, clientAreaRect.Right, clientAreaRect.Bottom};
    const bool toolbarStyle = IsToolbarStyle();
    // While the view is being customised, disabled items are drawn as if enabled.
    const bool showEnabled = item_->Enabled() || view_->Customizing();
    const uint16_t style = item_->ItemStyle();
    const bool combo = (style & tbisSubmenu) && (style & tbisCombo);
    // Combos always get an arrow. Other submenu items get one only with the tboDropdownArrow
    // option in effect.
    const bool hasArrow = (style & tbisSubmenu) && (combo || (item_->EffectiveOptions() & tboDropdownArrow));
    ITBImageList* images = GetImageList();
    const int height = r.bottom - r.top;
    // The image column scales the list's size plus 3 to the item's height. For example, 16-pixel
    // images in a 22-pixel item give MulDiv(19, 22, 19) = 22. Without a list the column is a
    // square.
    const int column = images ? MulDiv(images->Width() + 3, height, images->Height() + 3) : height;
    unsigned format = DT_SINGLELINE | DT_VCENTER;
    if (!(view_->State & vsShowAccels)) format |= kDTHidePrefix;
    TTBFontSpec font = canvas.Font();
    // Default items are bold. This font stays set for the caption and the shortcut.
    font.Bold = (item_->EffectiveOptions() & tboDefault) != 0;
    canvas.SetFont(font);

    if (!toolbarStyle) {
        if (isSelected) {
            RECT fill = r;
            // The highlight starts after an image or check column, which keeps its own frame. A
            // combo leaves its arrow part, MenuCheckWidth wide, unfilled.
            if (ImageShown() || item_->Checked()) fill.left += column + 1;
            if (combo) fill.right -= TBSettings().MenuCheckWidth();
            // Fills with the canvas brush, which DrawSubitems sets to the highlight colour for a
            // selected menu-style item.
            canvas.FillRect(fill);
        }
        // Check or image column.
        if (item_->Checked()) {
            RECT box{r.left, r.top, r.left + column, r.bottom};
            if (!isSelected) {
                TGdiBrush dither = CreateDitherBrush();
                ::FillRect(dc, &box, dither.Get());
            }
            DrawEdge(dc, &box, BDR_SUNKENOUTER, BF_RECT);
            // The tick or dot appears only when no image shows in the box.
            if (!ImageShown()) DrawCheck(dc, box, item_->RadioItem(), GetTextColor(dc));
        } else if (ImageShown() && isSelected && showEnabled) {
            RECT box{r.left, r.top, r.left + column, r.bottom};
            DrawEdge(dc, &box, BDR_RAISEDINNER, BF_RECT);
        }
        if (ImageShown() && images) {
            RECT box{r.left, r.top, r.left + column, r.bottom};
            // A checked image moves one pixel right and down to match its sunken frame.
            if (item_->Checked()) OffsetRect(&box, 1, 1);
            DrawImageIn(dc, *images, item_->ImageIndex(), box, showEnabled, isSelected && showEnabled,
                        item_->Checked());
        }
        RECT text = r;
        text.left += column + 3;
        // An item exactly 4 pixels taller than the font loses the bottom pixel of its text box. A
        // 15-pixel font in a 19-pixel item is centred in 18 pixels.
        if (height - canvas.Font().Height == 4) text.bottom -= 1;
        text.top += TBTextMeasure().Metrics(font).ExternalLeading;
        DrawItemCaption(canvas, {text.left, text.top, text.right, text.bottom}, GetCaptionText(),
                        useDisabledShadow, format);
        const std::string shortCut = item_->GetShortCutText();
        if (!shortCut.empty()) {
            RECT sc = text;
            // The shortcut ends one item height before the right edge. With r.right = 200, height
            // 20 and a 40-pixel shortcut, it spans 140 to 180.
            sc.right = r.right - height;
            sc.left = sc.right - TBTextMeasure().TextWidth(font, shortCut);
            DrawItemCaption(canvas, {sc.left, sc.top, sc.right, sc.bottom}, shortCut, useDisabledShadow,
                            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
        if (style & tbisSubmenu) {
            const int cw = TBSettings().MenuCheckWidth();
            // A MenuCheckWidth square at the right, centred vertically: height 22 and cw 16 place
            // it from r.top + 3 to r.top + 19.
            RECT arrow{r.right - cw, r.top + (height - cw) / 2, r.right, r.top + (height - cw) / 2 + cw};
            // The disabled look draws the arrow once in the shadow colour rather than embossing
            // it.
            DrawMenuArrow(dc, arrow, useDisabledShadow ? GetSysColor(COLOR_BTNSHADOW) : GetTextColor(dc));
            if (combo) {
                RECT edge{r.right - cw, r.top, r.right, r.bottom};
                DrawEdge(dc, &edge, EDGE_ETCHED, BF_LEFT);
            }
        }
        return;
    }

    // Toolbar style.
    RECT button = r;
    RECT arrowPart{};
    if (combo) {
        // A combo loses 2 pixels at the right, and the 9 before them start its arrow part. With r
        // from 0 to 40, the button spans 0 to 29 and the arrow part 29 to 40.
        button.right -= 2;
        arrowPart = {button.right - 9, r.top, r.right, r.bottom};
        button.right -= 9;
    }
    // Pushed with capture belongs to the main part. Pushed without capture belongs to the arrow
    // part.
    const bool pushedWithCapture = isPushed && view_->Capture();
    if (!combo) {
        if ((isSelected && showEnabled) || item_->Checked())
            DrawEdge(dc, &button, (isPushed || item_->Checked()) ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    } else {
        if ((isSelected && showEnabled) || item_->Checked())
            DrawEdge(dc, &button, (pushedWithCapture || item_->Checked()) ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        // The arrow part is framed only while hot and enabled.
        if (isSelected && showEnabled)
            DrawEdge(dc, &arrowPart, (isPushed && !view_->Capture()) ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    }
    RECT inner = button;
    InflateRect(&inner, -1, -1);
    // A checked button that is not hot gets the dither fill inside its frame.
    if (item_->Checked() && !(isSelected && showEnabled)) {
        TGdiBrush dither = CreateDitherBrush();
        ::FillRect(dc, &inner, dither.Get());
    }
    InflateRect(&inner, -1, -1);
    // The content shifts one pixel right and down whenever the button part is drawn sunken.
    if (item_->Checked() || (combo ? pushedWithCapture : isPushed)) OffsetRect(&inner, 1, 1);
    // The dropdown arrow takes the last 8 content pixels along the view: the bottom in a vertical
    // view, the right otherwise. The image and caption lose that space.
    if (hasArrow && !combo) {
        RECT a = inner;
        if (view_->Orientation() == voVertical) {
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
    if (ImageShown() && images) {
        RECT part = inner;
        if (CaptionShown()) {
            // With a caption, the image gets its own band: its height plus 2 from the top when
            // above the caption, else its width plus 2 from the left.
            if (item_->EffectiveOptions() & tboImageAboveCaption) {
                part.bottom = part.top + images->Height() + 2;
            } else {
                part.right = part.left + images->Width() + 2;
            }
        }
        DrawImageIn(dc, *images, item_->ImageIndex(), part, showEnabled, isSelected && showEnabled,
                    item_->Checked());
    }
    // The caption starts one pixel past the image and is centred horizontally in the rest.
    if (CaptionShown()) {
        RECT text = inner;
        if (ImageShown() && images) {
            if (item_->EffectiveOptions() & tboImageAboveCaption) {
                text.top += images->Height() + 1;
            } else {
                text.left += images->Width() + 1;
            }
        }
        DrawItemCaption(canvas, {text.left, text.top, text.right, text.bottom}, GetCaptionText(), useDisabledShadow,
                        format | DT_CENTER);
    }
}

// Draws an etched two-pixel groove across the rectangle. Blank separators draw nothing.
void TTBSeparatorItemViewer::Paint(TTBCanvas& canvas, const TRect& clientAreaRect, bool, bool, bool) {
    auto* sep = dynamic_cast<TTBSeparatorItem*>(item_);
    if (sep && sep->Blank()) return;
    HDC dc = canvas.DC();
    RECT r{clientAreaRect.Left, clientAreaRect.Top, clientAreaRect.Right, clientAreaRect.Bottom};
    const bool toolbarStyle = IsToolbarStyle();
    bool horizontalLine = true;
    if (toolbarStyle) {
        // In a toolbar the line crosses the bar: horizontal in a vertical view, vertical
        // otherwise. IsLineSeparator reverses this.
        horizontalLine = view_->Orientation() == voVertical;
        if (IsLineSeparator) horizontalLine = !horizontalLine;
    }
    if (horizontalLine) {
        // The ends are inset by 12 in menus. In toolbars, line separators are inset by 1 when
        // floating or 4 otherwise, and other separators not at all.
        const int inset = !toolbarStyle ? 12 : IsLineSeparator ? (view_->Orientation() == voFloating ? 1 : 4) : 0;
        // r.top = 0 and r.bottom = 8 give y = 3 and a band from 3 to 5.
        const int y = (r.top + r.bottom) / 2 - 1;
        RECT line{r.left + inset, y, r.right - inset, y + 2};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
    } else {
        const int inset = IsLineSeparator ? 4 : 0;
        const int x = (r.left + r.right) / 2 - 1;
        RECT line{x, r.top + inset, x + 2, r.bottom - inset};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_LEFT);
    }
}

// Paints every shown viewer with its state colours. The selected one goes last unless
// vsDrawInOrder asks for list order.
void TTBView::DrawSubitems(TTBCanvas& canvas) {
    ValidatePositions();
    const bool inOrder = (State & vsDrawInOrder) != 0;
    // vsDrawInOrder holds for one paint only. It is read, then cleared.
    State &= static_cast<uint16_t>(~vsDrawInOrder);
    auto draw = [&](TTBItemViewer* v) {
        if (!v->Show || v->BoundsRect.Width() <= 0 || v->BoundsRect.Height() <= 0) return;
        if (dynamic_cast<TTBControlItem*>(&v->Item())) return;  // the control paints itself
        const bool selected = v == selected_;
        // An item is pushed when selected and either its submenu is open or the mouse is over it
        // while the view has capture.
        const bool pushed = selected && (v == openViewer_ || (mouseOverSelected_ && capture_));
        const bool menuStyle = !v->IsToolbarStyle();
        const bool enabled = v->Item().Enabled();
        const COLORREF windowColor = WindowColor(*this);
        // The font is reset for every item because Paint may have made the previous one bold.
        TTBFontSpec font = GetFont();
        canvas.SetFont(font);
        // Only a selected menu-style item is filled, in the flat-menu highlight when flat menus
        // are on. Other items draw over the existing background.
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
    // Outside ordered mode the selected viewer is held back and drawn last, so its frame and fill
    // lie over its neighbours.
    for (auto& v : viewers_)
        if (inOrder || v.get() != selected_) draw(v.get());
    if (!inOrder && selected_) draw(selected_);
}

}  // namespace mosaro
