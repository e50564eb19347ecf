// The "OfficeXP" theme's painting of window frames: toolbars' borders, grips and close buttons,
// floating frames, popup borders (joined to an open parent item), captioned frames and caption
// buttons.
#include "classlib/Forms.h"
#include "classlib/SystemColors.h"
#include "themes/TXColors.h"
#include "themes/TXOfficeXPGlyphs.h"
#include "themes/TXOfficeXPRules.h"
#include "themes/TXThemeGeometry.h"
#include "themes/TXThemeManager.h"
#include "themes/win32/TXCache.h"
#include "themes/win32/TXOfficeXPDraw.h"
#include "themes/win32/TXOfficeXPTheme.h"
#include "toolbars/win32/TBCanvas.h"
#include "toolbars/win32/TBCommonWin.h"

namespace mosaro {

namespace {

// Used below to place rectangles given relative to the window at Rect's origin.
TRect Offset(TRect r, int dx, int dy) { return Rect(r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy); }
// Negative DX and DY shrink the rectangle.
TRect Inflate(const TRect& r, int dx, int dy) { return Rect(r.Left - dx, r.Top - dy, r.Right + dx, r.Bottom + dy); }

// Fills the ring between Outer and Inner (inside it).
void FillRing(HDC dc, const TRect& outer, const TRect& inner, TColor color) {
    // The top and bottom strips take the full width and the sides only the height between them, so
    // no pixel is filled twice. Outer (0,0,10,10) with inner (2,2,8,8) gives (0,0,10,2),
    // (0,8,10,10), (0,2,2,8) and (8,2,10,8).
    FillXPRect(dc, Rect(outer.Left, outer.Top, outer.Right, inner.Top), color);
    FillXPRect(dc, Rect(outer.Left, inner.Bottom, outer.Right, outer.Bottom), color);
    FillXPRect(dc, Rect(outer.Left, inner.Top, inner.Left, inner.Bottom), color);
    FillXPRect(dc, Rect(inner.Right, inner.Top, outer.Right, inner.Bottom), color);
}

// The same four strips as FillRing, in a dither of C1 and C2; empty strips are skipped here
// because FillDither is called directly.
void DitherRing(HDC dc, const TRect& outer, const TRect& inner, TColor c1, TColor c2) {
    for (const TRect& r : {Rect(outer.Left, outer.Top, outer.Right, inner.Top),
                           Rect(outer.Left, inner.Bottom, outer.Right, outer.Bottom),
                           Rect(outer.Left, inner.Top, inner.Left, inner.Bottom),
                           Rect(inner.Right, inner.Top, outer.Right, inner.Bottom)})
        if (r.Right > r.Left && r.Bottom > r.Top) FillDither(dc, XPRect(r), c1, c2);
}

void SetXPPixel(HDC dc, int x, int y, TColor color) { FillXPRect(dc, Rect(x, y, x + 1, y + 1), color); }

// Text on one line, vertically centred, in Font and Color, transparent.
void DrawXPText(HDC dc, const std::string& text, const TRect& r, HFONT font, TColor color, UINT format, bool rotated) {
    // Empty text or an empty rectangle draws nothing.
    if (text.empty() || r.Right <= r.Left || r.Bottom <= r.Top) return;
    // The background mode and text colour are restored afterwards, and the font selection ends
    // with the scope.
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(dc, static_cast<COLORREF>(ResolveColor(color)));
    const ScopedSelect selectFont(dc, font);
    RECT box = XPRect(r);
    if (rotated) {
        // Vertical captions go through DrawRotatedText.
        DrawRotatedText(dc, text, box, format);
    } else {
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box, format);
    }
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
}

// The caption format of floating frames and captioned frames: one line, vertically centred, no
// prefix processing, an ellipsis when too long.
constexpr UINT kCaptionFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;

}  // namespace

void TTXOfficeXPTheme::PaintCloseButton(HDC dc, const TRect& r, int toolbarState, bool stripGlyph) {
    // ToolbarState indexes colors_.Toolbar, as tsxNormal, tsxHot, tsxPushed or tsxDisabled.
    const TTXStateColors& state = colors_.Toolbar[static_cast<size_t>(toolbarState)];
    FrameAndFillXP(dc, r, state);
    // The floating border uses the strip's close glyph; toolbars and captioned frames use
    // kXPCloseCross.
    if (stripGlyph) {
        DrawXPStripGlyph(dc, r, sgClose, state.Text);
    } else {
        DrawXPGlyphCentered(dc, r, kXPCloseCross, state.Text);
    }
}

void TTXOfficeXPTheme::PaintToolbarNCArea(TTBCanvas& canvas, const TRect& rect, const TTXToolbarInfo& info) {
    HDC dc = canvas.DC();
    if (info.BorderStyle == bsSingle) {
        const int face = ColorLuma(clBtnFace);
        // Menu bars always get the rounded border. Other toolbars get it only when not in low
        // colour and with a button face luma from 50 to 254.
        if (IsViewType(info.ViewType, vtMenuBar) || (!ThemeSysParams().LowColor && face >= 50 && face <= 254)) {
            // rounded (menu bars always): the corners keep the dock's colour
            for (const TRect& r : XPOctagonRects(rect)) FillXPRect(dc, r, info.EffectiveColor);
        } else {
            // Otherwise the border is a one-pixel dithered ring of the toolbar colour and the
            // disabled text colour, with the inside in the effective colour.
            const TRect inner = Inflate(rect, -1, -1);
            DitherRing(dc, rect, inner, colors_.ToolbarColor, colors_.Toolbar[tsxDisabled].Text);
            FillXPRect(dc, inner, info.EffectiveColor);
        }
    }
    const bool close = (info.CloseButtonState & cbsVisible) != 0;
    // The close button's rectangle is relative to the toolbar and is moved to Rect's origin.
    const TRect closeRect = Offset(GetToolbarCloseButtonRect(info), rect.Left, rect.Top);
    // The grip is drawn only when it has a size and a style.
    if (GetDragHandleSize(info) > 0 && info.DragHandleStyle != dhNone) {
        const int offset = XPGripOffset(static_cast<int>(info.DragHandleStyle), close);
        TRect strip;
        if (!info.IsVertical) {
            const int left = rect.Left + info.BorderSize.X + offset;
            // In a horizontal toolbar the grip is a 3-pixel-wide column that starts below the
            // close button when one is shown. In a vertical toolbar it is a 3-pixel-tall row that
            // ends at the close button's left edge.
            strip = Rect(left, close ? closeRect.Bottom : rect.Top + info.BorderSize.Y, left + 3,
                         rect.Bottom - info.BorderSize.Y);
        } else {
            const int top = rect.Top + info.BorderSize.Y + offset;
            strip = Rect(rect.Left + info.BorderSize.X, top, close ? closeRect.Left : rect.Right - info.BorderSize.X,
                         top + 3);
        }
        for (const TRect& line : XPGripLines(strip, !info.IsVertical)) FillXPRect(dc, line, colors_.GripColor);
    }
    if (close) {
        // Pushed outranks hot.
        const int state = (info.CloseButtonState & cbsPushed) ? tsxPushed : (info.CloseButtonState & cbsHot) ? tsxHot : tsxNormal;
        PaintCloseButton(dc, closeRect, state, false);
    }
}

void TTXOfficeXPTheme::PaintFloatingBorder(TTBCanvas& canvas, const TRect& rect, const TTXWindowInfo& info) {
    HDC dc = canvas.DC();
    // The colour set depends on the view type and on whether the window is active.
    const TTXFloatingColors& set = XPFloatingColors(colors_, info.ViewType, info.Active);
    const bool close = (info.CloseButtonState & cbsVisible) != 0;
    // RedrawPart lets callers repaint the border, caption and close button separately.
    if (info.RedrawPart & rpBorder) {
        for (const TRect& r : XPCutCornerRing(rect, info.FloatingBorderSize)) FillXPRect(dc, r, set.Border);
    }
    // Without a caption, the close button is not painted either.
    if (!info.ShowCaption) return;
    if (info.RedrawPart & rpCaption) {
        const TRect caption = Offset(GetFloatingCaptionRect(info, true, false), rect.Left, rect.Top);
        // the close button's square is left to the close button
        const TRect strip = close ? Offset(GetFloatingCaptionRect(info, true, true), rect.Left, rect.Top) : caption;
        FillXPRect(dc, strip, set.CaptionFill);
        // The separating line runs just below the caption across its full width, including under
        // the close button.
        DrawLineColor(dc, caption.Left, caption.Bottom, caption.Right, caption.Bottom, set.Border);
        DrawXPText(dc, info.Caption, Rect(strip.Left + 2, strip.Top, strip.Right - 2, strip.Bottom), TXSmallCaptionFont(),
                   set.CaptionText, kCaptionFormat, false);
    }
    if ((info.RedrawPart & rpCloseButton) && close) {
        const TRect button = Offset(GetFloatingCloseButtonRect(info, true), rect.Left, rect.Top);
        // The square is filled with the caption colour first, so the close button's frame and fill
        // sit on caption colour.
        FillXPRect(dc, button, set.CaptionFill);
        // An inactive window shows its close button disabled, whatever its hot or pushed bits say.
        const int state = !info.Active ? tsxDisabled
                          : (info.CloseButtonState & cbsPushed) ? tsxPushed
                          : (info.CloseButtonState & cbsHot)    ? tsxHot
                                                                : tsxNormal;
        PaintCloseButton(dc, button, state, true);
    }
}

void TTXOfficeXPTheme::PaintPopupNCArea(TTBCanvas& canvas, const TRect& rect, const TTXPopupInfo& info) {
    HDC dc = canvas.DC();
    FrameXPRect(dc, rect, colors_.PopupFrameColor);
    // The ring runs from one pixel in to BorderSize in. With BorderSize (3,3) it is 2 pixels wide,
    // inside the one-pixel frame.
    FillRing(dc, Inflate(rect, -1, -1), Inflate(rect, -info.BorderSize.X, -info.BorderSize.Y), colors_.PopupColor);
    // the open parent item and its popup read as one shape
    TRect line;
    // The join line is drawn only when XPParentJoinLine finds one for ParentRect.
    if (XPParentJoinLine(rect, info.ParentRect, line)) FillXPRect(dc, line, colors_.ToolbarColor);
}

void TTXOfficeXPTheme::PaintCaptionedFrame(TTBCanvas& canvas, const TRect& rect, const TTXCaptionedFrameInfo& info) {
    HDC dc = canvas.DC();
    const int cs = GetSystemMetrics(SM_CYSMCAPTION);
    const bool top = info.HorizontalCaption;
    const int face = ColorLuma(clBtnFace);
    // the far corner: top-right for a strip along the top, bottom-left for one along the left
    auto farCorner = [&](const TRect& r) { return top ? Point(r.Right - 1, r.Top) : Point(r.Left, r.Bottom - 1); };
    TRect r = rect;
    // In low colour, or with a button face luma under 64 or over 250, the border is a frame, a
    // dithered ring, then another frame. The dither's second colour is white on dark faces and the
    // button shadow otherwise.
    if (ThemeSysParams().LowColor || face < 64 || face > 250) {
        FrameXPRect(dc, r, info.Color);
        r = Inflate(r, -1, -1);
        DitherRing(dc, r, Inflate(r, -1, -1), info.Color, face < 64 ? clWhite : clBtnShadow);
        // On the dithered ring, the top-left pixel and the far corner pixel are set to the frame
        // colour.
        SetXPPixel(dc, r.Left, r.Top, info.Color);
        SetXPPixel(dc, farCorner(r).X, farCorner(r).Y, info.Color);
        r = Inflate(r, -1, -1);
        FrameXPRect(dc, r, info.Color);
    } else {
        // Otherwise the outer frame is in the button face and the inner one in Color, with its
        // top-left and far corner pixels reset to the face colour.
        FrameXPRect(dc, r, clBtnFace);
        r = Inflate(r, -1, -1);
        FrameXPRect(dc, r, info.Color);
        SetXPPixel(dc, r.Left, r.Top, clBtnFace);
        SetXPPixel(dc, farCorner(r).X, farCorner(r).Y, clBtnFace);
    }
    // the caption strip (drawn whether or not the caption is to be shown)
    const TRect s = Rect(rect.Left + info.BorderSize.X, rect.Top + info.BorderSize.Y, rect.Right - info.BorderSize.X,
                         rect.Bottom - info.BorderSize.Y);
    TRect strip;
    if (top) {
        // The strip is cs - 1 pixels deep, with the separating line on the pixel after it. With cs
        // 17, the strip covers s.Top to s.Top + 16 exclusive and the line is at s.Top + 16.
        DrawLineColor(dc, s.Left, s.Top + cs - 1, s.Right, s.Top + cs - 1, info.Color);
        strip = Rect(s.Left, s.Top, s.Right, s.Top + cs - 1);
    } else {
        DrawLineColor(dc, s.Left + cs - 1, s.Top, s.Left + cs - 1, s.Bottom, info.Color);
        strip = Rect(s.Left, s.Top, s.Left + cs - 1, s.Bottom);
    }
    FillXPRect(dc, strip, clBtnFace);
    // A shown close button takes a square of side cs - 1 at the strip's far end (right or bottom),
    // and the strip shrinks to leave room for it.
    if (info.CloseButtonState & cbsVisible) {
        TRect button;
        if (top) {
            button = Rect(strip.Right - (cs - 1), strip.Top, strip.Right, strip.Bottom);
            strip.Right = button.Left;
        } else {
            button = Rect(strip.Left, strip.Bottom - (cs - 1), strip.Right, strip.Bottom);
            strip.Bottom = button.Top;
        }
        const int state = (info.CloseButtonState & cbsPushed) ? tsxPushed : (info.CloseButtonState & cbsHot) ? tsxHot : tsxNormal;
        PaintCloseButton(dc, button, state, false);
    }
    // The text is inset 4 pixels at each end of the strip.
    const TRect text = top ? Rect(strip.Left + 4, strip.Top, strip.Right - 4, strip.Bottom)
                           : Rect(strip.Left, strip.Top + 4, strip.Right, strip.Bottom - 4);
    // the small-caption font in its own (default) colour
    DrawXPText(dc, info.Caption, text, TXSmallCaptionFont(), clWindowText, kCaptionFormat, !top);
}

void TTXOfficeXPTheme::PaintCaptionButton(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo,
                                          int buttonKind) {
    // The button face is painted for every kind, including those that get no glyph.
    PaintButton(canvas, rect, itemInfo);
    int glyph;
    switch (buttonKind) {
        case cbkClose:
            glyph = sgClose;
            break;
        case cbkMinimize:
            glyph = sgMinimize;
            break;
        case cbkRestore:
            glyph = sgRestore;
            break;
        default:
            return;  // maximize and anything else: the button alone
    }
    // The glyph is centred in Rect less its bottom row, in the text colour for the item's state.
    DrawXPStripGlyph(canvas.DC(), Rect(rect.Left, rect.Top, rect.Right, rect.Bottom - 1), glyph,
                     XPItemStates(colors_, itemInfo).Text);
}

}  // namespace mosaro
