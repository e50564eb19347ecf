// The "Stripes" theme's frames and controls: a docked toolbar's border, dotted drag handle and
// close button, the floating frame with its dotted caption strip, edit frames and their buttons,
// check boxes and radio buttons, status-bar parts and the captioned frame.
#include <windows.h>

#include <algorithm>

#include "classlib/SystemColors.h"
#include "themes/TXColors.h"
#include "themes/TXStripesGeometry.h"
#include "themes/TXThemeGeometry.h"
#include "themes/TXThemeSystem.h"
#include "themes/win32/TXCache.h"
#include "themes/win32/TXDraw.h"
#include "themes/win32/TXStripesTheme.h"
#include "themes/win32/TXThemeDrawing.h"
#include "toolbars/win32/TBCanvas.h"

namespace mosaro {

namespace {

constexpr UINT kFloatingCaptionFormat = 0x108025;  // centred on one line, end ellipsis, no prefixes
constexpr UINT kCaptionedFrameFormat = 0x8825;     // centred on one line, end ellipsis, no prefix processing

// Empty or inverted rectangles are skipped here, while Dither passes every rectangle on.
void Fill(HDC dc, const TRect& r, TColor color) {
    if (r.Left < r.Right && r.Top < r.Bottom) FillRectColor(dc, ToRECT(r), color);
}
void Dither(HDC dc, const TRect& r, TColor a, TColor b) { FillDither(dc, ToRECT(r), a, b); }

// A hot button's face: the face colour, dithered with a lighter one unless colours are few.
void FillHot(HDC dc, const TRect& r, bool low) {
    // On a low-colour display the hot face is flat. Otherwise it is dithered with NearestBlend's
    // mix of highlight and face at 192.
    if (low) {
        Fill(dc, r, clBtnFace);
    } else {
        Dither(dc, r, clBtnFace, NearestBlend(clBtnHighlight, clBtnFace, 192));
    }
}

// A held button's face (edit buttons, spin halves, check boxes and radio buttons).
void FillHeld(HDC dc, const TRect& r, bool low) {
    // Both cases dither against the highlight colour. On a low-colour display both colours are the
    // highlight, so the face comes out as plain highlight.
    Dither(dc, r, low ? clBtnHighlight : NearestBlend(clBtnHighlight, clBtnFace, 126), clBtnHighlight);
}

// A close button's face when pushed or hot, inside its rounded frame.
void FillCloseButton(HDC dc, const TRect& inside, bool pushed, bool low) {
    // A hot, unpushed button gets the hot face. A pushed one gets plain highlight on low colour,
    // or otherwise a highlight dither.
    if (!pushed) {
        FillHot(dc, inside, low);
    } else if (low) {
        Fill(dc, inside, clBtnHighlight);
    } else {
        Dither(dc, inside, clBtnHighlight, NearestBlend(clBtnHighlight, clBtnFace, 126));
    }
}

// The rounded frame of a pushed or hot close button.
TColor CloseButtonFrameColor(bool pushed, bool low) {
    // Only a pushed button on a low-colour display gets the full shadow colour; every other case
    // uses the blend.
    return low && pushed ? clBtnShadow : NearestBlend(clBtnShadow, clBtnFace, 191);
}

// The width of Text in the small-caption font.
int CaptionWidth(HDC dc, const std::string& text) {
    // An empty caption needs no font selection and has width 0. The font is deselected when
    // selectFont leaves scope.
    if (text.empty()) return 0;
    const ScopedSelect selectFont(dc, TXSmallCaptionFont());
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

}  // namespace

void TTXStripesTheme::PaintToolbarNCArea(TTBCanvas& canvas, const TRect& rect, const TTXToolbarInfo& info) {
    HDC dc = canvas.DC();
    const bool low = ThemeSysParams().LowColor;
    // the border in the caller's brush: none where the dock's background already lies under it
    canvas.FillRect(ToRECT(rect));
    // Only border style 1 adds a raised inner edge over the filled border.
    if (info.BorderStyle == 1) TXDrawEdge(dc, rect, BDR_RAISEDINNER, BF_RECT);
    // Without dragging there is no handle strip or close button to paint.
    if (!info.AllowDrag) return;
    const int handle = GetDragHandleSize(info);
    const bool close = (info.CloseButtonState & cbsVisible) != 0;
    const TRect closeRect = close ? GetToolbarCloseButtonRect(info) : TRect{};
    // DragHandleStrip gets the close button's rectangle, which is empty when no button shows. The
    // result is shrunk by one pixel on each side.
    TRect strip = TXShrunk(DragHandleStrip(rect, info, handle, close, closeRect), 1);
    // the separating line along the strip's inner side, then the strip itself
    TRect line = strip;
    if (info.IsVertical) {
        line.Top = strip.Bottom - 1;
        --strip.Bottom;
    } else {
        line.Left = strip.Right - 1;
        --strip.Right;
    }
    Fill(dc, line, NearestBlend(clBtnShadow, clBtnFace, 96));
    Fill(dc, strip, info.EffectiveColor);
    // The dots go over the filled strip, so dhNone leaves a plain strip.
    if (info.DragHandleStyle != dhNone) FillDots(dc, strip, info.EffectiveColor, 1);
    if (!close) return;
    const bool pushed = (info.CloseButtonState & cbsPushed) != 0;
    const bool hot = (info.CloseButtonState & cbsHot) != 0;
    // A close button that is neither pushed nor hot gets only its glyph.
    if (pushed || hot) {
        FillCloseButton(dc, TXShrunk(closeRect, 1), pushed, low);
        RoundedFrame(dc, closeRect, 1, 1, CloseButtonFrameColor(pushed, low));
    }
    TXDrawGlyphCentered(dc, closeRect, kSmallCloseGlyph, clBtnText, pushed ? 1 : 0);
}

void TTXStripesTheme::PaintFloatingBorder(TTBCanvas& canvas, const TRect& rect, const TTXWindowInfo& info) {
    HDC dc = canvas.DC();
    const bool low = ThemeSysParams().LowColor;
    const int cs = TXThemeSystem().SmallCaptionHeight();
    const TPoint b = info.FloatingBorderSize;
    // Each part repaints only when its bit is set in RedrawPart, so a caption-only update leaves
    // the border alone.
    if (info.RedrawPart & rpBorder) {
        TRect r = rect;
        // The border is built as nested rings: a dark outline, the raised edge and two
        // face-coloured rings. Each call frames r and steps it inward, and the fills below rely on
        // that smaller r.
        TXFrameIn(dc, r, NearestBlend(clBtnShadow, clBlack, 127));
        TXDrawEdge(dc, r, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
        TXFrameIn(dc, r, clBtnFace);
        TXFrameIn(dc, r, clBtnFace);
        // the rest of the border, up to the client area
        const TRect client{rect.Left + b.X, rect.Top + b.Y, rect.Right - b.X, rect.Bottom - b.Y};
        const TColor view = GetViewColor(info.ViewType);
        Fill(dc, {r.Left, r.Top, r.Right, client.Top}, view);
        Fill(dc, {r.Left, client.Bottom, r.Right, r.Bottom}, view);
        Fill(dc, {r.Left, client.Top, client.Left, client.Bottom}, view);
        Fill(dc, {client.Right, client.Top, r.Right, client.Bottom}, view);
    }
    if (!info.ShowCaption) return;
    const bool close = (info.CloseButtonState & cbsVisible) != 0;
    // The caption strip is built from the border size alone, not from rect's corner. It is one
    // small-caption height tall and as wide as the client area.
    const TRect strip{b.X, b.Y, b.X + info.ClientWidth, b.Y + cs};
    const int lineY = strip.Bottom - 2;
    if (info.RedrawPart & rpCaption) {
        // The bottom row is face-coloured and the row above it gray. Both lines reach one pixel
        // past the strip at each end.
        DrawLineColor(dc, strip.Left - 1, strip.Bottom - 1, strip.Right + 1, strip.Bottom - 1, clBtnFace);
        DrawLineColor(dc, strip.Left - 1, lineY, strip.Right + 1, lineY, gray_);
        TRect full = strip;
        // When the close button is repainted as well, its square is left out of the caption
        // background.
        if (close && (info.RedrawPart & rpCloseButton)) full.Right -= cs;
        TRect back = full;
        back.Bottom -= 2;
        // The dots leave a gap 16 pixels wider than the text. For example, text 60 wide in a
        // 200-wide background gives w = 76, with the gap starting at Left + 62.
        const int w = info.Caption.empty() ? 0 : CaptionWidth(dc, info.Caption) + 16;
        Fill(dc, back, clBtnFace);
        // Dots appear only on an active window whose background is wider than the gap, so an
        // inactive caption stays plain face colour.
        if (info.Active && back.Width() > w) {
            if (w > 0) {
                const int gap = back.Left + (back.Width() - w) / 2;
                FillDots(dc, {back.Left, back.Top, gap, back.Bottom}, clBtnFace, 2);
                FillDots(dc, {gap + w, back.Top, back.Right, back.Bottom}, clBtnFace, 2);
            } else {
                FillDots(dc, back, clBtnFace, 2);
            }
        }
        // The text rectangle is inset 2 pixels on each side and raised 2 pixels, clear of the two
        // separator rows.
        TXDrawSmallCaptionText(dc, info.Caption, {full.Left + 2, full.Top - 2, full.Right - 2, full.Bottom - 2},
                               kFloatingCaptionFormat, clBtnText, false);
    }
    if (close) {
        // The close area is one pixel wider than a caption height, at the strip's right end. It is
        // painted whenever the button is visible, whatever RedrawPart holds.
        const TRect area{strip.Right - (cs + 1), strip.Top, strip.Right, strip.Top + cs};
        Fill(dc, area, clBtnFace);
        DrawLineColor(dc, area.Left, lineY, area.Right, lineY, gray_);
        // The button sits 4 pixels in from the area's left and 4 up from its bottom.
        const TRect button{area.Left + 4, area.Top, area.Right, area.Bottom - 4};
        const bool pushed = (info.CloseButtonState & cbsPushed) != 0;
        if (pushed || (info.CloseButtonState & cbsHot)) {
            RoundedFrame(dc, button, 1, 1, clBtnShadow);
            const TRect inside = TXShrunk(button, 1);
            // Here a pushed face is plain highlight on every display, unlike the dithered face
            // FillCloseButton gives on full colour.
            if (pushed) {
                Fill(dc, inside, clBtnHighlight);
            } else {
                FillHot(dc, inside, low);
            }
        }
        TXDrawGlyphCentered(dc, button, kSmallCloseGlyph, clBtnText, pushed ? 1 : 0);
    }
}

void TTXStripesTheme::PaintFrame(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& info) {
    HDC dc = canvas.DC();
    // A disabled item still counts as reachable when it is hovered by keyboard, and designing mode
    // alone counts as busy.
    const bool reachable = info.Enabled || info.HoverKind == hkKeyboard;
    const bool busy = info.Pushed || info.Checked || info.HoverKind != hkNone || (info.ItemOptions & ioDesigning);
    TRect inner = TXShrunk(rect, 1);
    // A busy, reachable item gets a window-coloured ring inside a rounded gray frame. Any other
    // item gets only a gray ring, one pixel in.
    if (reachable && busy) {
        TXFrameIn(dc, inner, clWindow);
        RoundedFrame(dc, rect, 1, 1, gray_);
    } else {
        TXFrameIn(dc, inner, gray_);
    }
}

void TTXStripesTheme::PaintEditFrame(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& info,
                                     const TTXEditInfo& edit) {
    PaintFrame(canvas, rect, info);
    const int frame = GetIntegerMetrics(tmEditFrameWidth);
    TRect body = TXShrunk(rect, frame);
    // The body is inset by the frame width and, with a button, shortened by the button's width
    // less 2. It therefore runs 2 pixels into the button's rectangle, which is painted over it
    // afterwards. For example, right edge 100, frame 3 and width 15 give body right 84 and button
    // left 82.
    if (edit.RightBtnWidth > 0) body.Right -= edit.RightBtnWidth - 2;
    // A disabled edit leaves whatever already lies under its body.
    if (info.Enabled) Fill(canvas.DC(), body, clWindow);
    if (edit.RightBtnWidth > 0)
        PaintEditButton(canvas, {rect.Right - edit.RightBtnWidth - frame, rect.Top, rect.Right, rect.Bottom}, info,
                        edit.RightBtnInfo);
}

void TTXStripesTheme::PaintEditButton(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& info,
                                      const TTXEditButtonInfo& button) {
    HDC dc = canvas.DC();
    const bool low = ThemeSysParams().LowColor;
    const bool disabled = (button.ButtonState & ebsDisabled) != 0;
    const bool hot = (button.ButtonState & ebsHot) != 0;
    const bool spin = button.ButtonType == ebtSpin;
    // Spin buttons track each half's pushed state separately, so the plain pushed flag counts only
    // for other buttons.
    const bool pushed = !spin && (button.ButtonState & ebsPushed);
    const bool upHeld = spin && (button.ButtonState & ebsUpPushed);
    const bool downHeld = spin && (button.ButtonState & ebsDownPushed);
    const bool opaque = IsOpaqueToolbarView(info.ViewType);
    TRect r = rect;
    ++r.Left;
    // The button area starts one pixel right of rect. It is inset 1 pixel when any state is shown,
    // else 2.
    r = TXShrunk(r, hot || pushed || upHeld || downHeld ? 1 : 2);
    // Held wins over hot, and an idle button is filled only on opaque toolbar views.
    auto background = [&](const TRect& area, bool held) {
        if (held) {
            FillHeld(dc, area, low);
        } else if (hot) {
            FillHot(dc, area, low);
        } else if (opaque) {
            Fill(dc, area, clBtnFace);
        }
    };
    if (!spin) {
        if (!disabled) {
            background(r, pushed);
            DrawLineColor(dc, r.Left - 1, r.Top, r.Left - 1, r.Bottom, gray_);
        }
        // The drop-down arrow is drawn in every state, including disabled.
        PaintDropDownArrow(canvas, r, info);
        return;
    }
    if (!disabled) {
        // For an odd height the halves share the middle row. For example, top 0 and bottom 11 give
        // an upper half of 0..6 and a lower half of 5..11.
        background({r.Left, r.Top, r.Right, (r.Top + r.Bottom + 1) / 2}, upHeld);
        background({r.Left, (r.Top + r.Bottom) / 2, r.Right, r.Bottom}, downHeld);
        DrawLineColor(dc, r.Left - 1, r.Top, r.Left - 1, r.Bottom, gray_);
        // y1 and y2 differ only when Top + Bottom is even. For example, 0 and 10 give rows 4 and
        // 5, so two lines are drawn; 0 and 11 give row 5 twice, so one line is drawn.
        const int y1 = (r.Top + r.Bottom - 1) / 2, y2 = (r.Top + r.Bottom) / 2;
        DrawLineColor(dc, r.Left, y1, r.Right, y1, gray_);
        if (y2 != y1) DrawLineColor(dc, r.Left, y2, r.Right, y2, gray_);
    }
    const TColor color = disabled ? gray_ : IsToolbarStyle(info) ? clBtnText : clMenuText;
    const int x = (r.Left + r.Right) / 2;
    // The arrows sit a quarter and three quarters of the way down. Each moves one pixel right and
    // down while its half is held.
    const int up = (3 * r.Top + r.Bottom) / 4, down = (r.Top + 3 * r.Bottom) / 4;
    const int du = upHeld ? 1 : 0, dd = downHeld ? 1 : 0;
    TXFillTriangle(dc, {{{x - 2 + du, up + 1 + du}, {x + 2 + du, up + 1 + du}, {x + du, up - 1 + du}}}, color);
    TXFillTriangle(dc, {{{x - 2 + dd, down - 1 + dd}, {x + 2 + dd, down - 1 + dd}, {x + dd, down + 1 + dd}}}, color);
}

void TTXStripesTheme::PaintFrameControl(TTBCanvas& canvas, const TRect& rect, int kind, int state, void*) {
    // Only check boxes and radio buttons are drawn; any other kind leaves the canvas untouched.
    if (kind != fckCheckBox && kind != fckRadioButton) return;
    HDC dc = canvas.DC();
    const bool low = ThemeSysParams().LowColor;
    const bool checked = state & fcsChecked, mixed = state & fcsMixed, disabled = state & fcsDisabled;
    const bool hot = state & fcsHot, pushed = state & fcsPushed;
    const TColor outline = !disabled && (pushed || hot) ? clBtnText : clBtnShadow;
    // A mixed state draws the tick in the shadow colour, and a disabled control draws it in the
    // face colour.
    const TColor tick = disabled ? clBtnFace : mixed ? clBtnShadow : clBtnText;
    const TRect r = TXShrunk(rect, 1);
    const bool box = kind == fckCheckBox;
    // the fill: a pattern inside the outline, or none
    TRect inside = box ? TXShrunk(r, 1) : r;
    auto fill = [&] {
        if (disabled) return;
        if (pushed) {
            FillHeld(dc, inside, low);
        } else if (hot) {
            FillHot(dc, inside, low);
        } else if (mixed) {
            Dither(dc, inside, clWindow, clBtnFace);
        }
    };
    if (box) {
        fill();
        TRect frame = r;
        TXFrameIn(dc, frame, outline);
        if (checked || mixed) {
            const auto p = FrameCheckTickPoints(r);
            POINT pts[6];
            // pts holds six points, so this needs FrameCheckTickPoints to return no more than six.
            for (size_t i = 0; i < p.size(); ++i) pts[i] = {p[i].X, p[i].Y};
            PolygonColor(dc, pts, 6, tick, tick);
        }
        return;
    }
    // a radio button: the fill clipped to the ellipse, then its outline
    const int saved = SaveDC(dc);
    // The region is one pixel larger on the right and bottom than the outline drawn below. If it
    // cannot be made, the fill is skipped.
    if (TGdiRegion ellipse(CreateEllipticRgn(r.Left, r.Top, r.Right + 1, r.Bottom + 1)); ellipse) {
        ExtSelectClipRgn(dc, ellipse.Get(), RGN_AND);
        fill();
    }
    // RestoreDC drops the elliptic clip, so the outline that follows is not clipped.
    RestoreDC(dc, saved);
    {
        TGdiPen pen = MakePen(outline);
        ScopedSelect selectPen(dc, pen.Get());
        // The hollow brush keeps Ellipse from covering the fill; only the outline is drawn.
        ScopedSelect selectBrush(dc, GetStockObject(HOLLOW_BRUSH));
        Ellipse(dc, r.Left, r.Top, r.Right, r.Bottom);
    }
    if (checked) {
        // The dot is inset 3 pixels and both filled and outlined in the tick colour.
        const TRect dot = TXShrunk(r, 3);
        TGdiPen pen = MakePen(tick);
        TGdiBrush brush = MakeBrush(tick);
        ScopedSelect selectPen(dc, pen.Get());
        ScopedSelect selectBrush(dc, brush.Get());
        Ellipse(dc, dot.Left, dot.Top, dot.Right, dot.Bottom);
    }
}

void TTXStripesTheme::PaintStatusBar(TTBCanvas& canvas, const TRect& rect, int part) {
    HDC dc = canvas.DC();
    switch (part) {
        case sbpBackground:
            Fill(dc, rect, clBtnFace);
            DrawLineColor(dc, rect.Left, rect.Top + 2, rect.Right, rect.Top + 2, NearestBlend(clBtnShadow, clBtnFace, 96));
            break;
        case sbpPane:
        case sbpGripperPane: {
            // A pane's divider is 4 pixels in from its right edge, and a gripper pane's is on its
            // last column. Both run from 4 below the top to 3 above the bottom.
            const int x = (part == sbpPane ? rect.Right - 3 : rect.Right) - 1;
            DrawLineColor(dc, x, rect.Top + 4, x, rect.Bottom - 3, gray_);
            break;
        }
        case sbpSizeGrip:
            // The grip lines take a lighter and a darker blend of the face colour.
            for (const TTXGripLine& line : StripesSizeGripLines(rect, NearestBlend(clBtnFace, clBtnHighlight, 64),
                                                                NearestBlend(clBtnFace, clBtnShadow, 64)))
                DrawLineColor(dc, line.From.X, line.From.Y, line.To.X, line.To.Y, line.Color);
            break;
        default:
            break;
    }
}

void TTXStripesTheme::PaintCaptionedFrame(TTBCanvas& canvas, const TRect& rect, const TTXCaptionedFrameInfo& info) {
    HDC dc = canvas.DC();
    const bool low = ThemeSysParams().LowColor;
    const bool top = info.HorizontalCaption;
    const int cs = TXThemeSystem().SmallCaptionHeight();
    const std::optional<TRect> caption = FrameCaptioned(dc, rect, info, info.Color);
    // FrameCaptioned paints the frame and returns the caption strip. When it returns nothing, no
    // caption is drawn.
    if (!caption) return;
    TRect strip = *caption;
    // BF_ADJUST leaves strip inside the raised edge, and the button and dots below are placed
    // within it.
    TXDrawEdge(dc, strip, BDR_RAISEDINNER, BF_RECT | BF_MIDDLE | BF_ADJUST);
    if (info.CloseButtonState & cbsVisible) {
        TRect button = strip;
        // With a top caption the button takes the strip's right end, cs - 1 wide. With a side
        // caption it takes the bottom end, cs - 2 tall. Either way the strip then stops where the
        // button starts.
        if (top) {
            button.Right = strip.Right - 1;
            button.Left = button.Right - (cs - 1);
            strip.Right = button.Left;
        } else {
            button.Bottom = strip.Bottom - 1;
            button.Top = button.Bottom - (cs - 2);
            strip.Bottom = button.Top;
        }
        const bool pushed = (info.CloseButtonState & cbsPushed) != 0;
        const bool hot = (info.CloseButtonState & cbsHot) != 0;
        if (pushed || hot) {
            // The face is two pixels in and the rounded frame one pixel in. The docked close
            // button uses its own full rectangle for the frame.
            FillCloseButton(dc, TXShrunk(button, 2), pushed, low);
            RoundedFrame(dc, TXShrunk(button, 1), 1, 1, CloseButtonFrameColor(pushed, low));
        }
        TXDrawGlyphCentered(dc, button, kSmallCloseGlyph, clBtnText, pushed ? 1 : 0);
    }
    // The strip is shortened by one pixel at each end of its length.
    const TRect shortened = top ? TRect{strip.Left + 1, strip.Top, strip.Right - 1, strip.Bottom}
                                : TRect{strip.Left, strip.Top + 1, strip.Right, strip.Bottom - 1};
    const int length = top ? shortened.Width() : shortened.Height();
    // The gap is 12 pixels wider than the text here, against 16 on the floating caption.
    const int w = info.Caption.empty() ? 0 : CaptionWidth(dc, info.Caption) + 12;
    if (length > w) {
        // the strip less its first row (or column), dotted around a gap for the caption
        TRect back = shortened;
        (top ? back.Top : back.Left) += 1;
        if (w > 0) {
            // For example, a top strip 100 long starting at x = 10 with text 40 wide gives w = 52
            // and start = 10 + 24 = 34. The dots then cover 10..34 and 86 to the end.
            const int start = (top ? back.Left : back.Top) + (length - w) / 2;
            const TRect before = top ? TRect{back.Left, back.Top, start, back.Bottom} : TRect{back.Left, back.Top, back.Right, start};
            const TRect gap = top ? TRect{start, back.Top, start + w, back.Bottom} : TRect{back.Left, start, back.Right, start + w};
            const TRect after = top ? TRect{start + w, back.Top, back.Right, back.Bottom}
                                    : TRect{back.Left, start + w, back.Right, back.Bottom};
            FillDots(dc, before, clBtnFace, 1);
            FillDots(dc, after, clBtnFace, 1);
            Fill(dc, gap, clBtnFace);
        } else {
            FillDots(dc, back, clBtnFace, 1);
        }
    }
    // The text always uses the whole shortened strip, dots or not. The last flag is true only for
    // a side caption.
    TXDrawSmallCaptionText(dc, info.Caption, shortened, kCaptionedFrameFormat, clBtnText, !top);
}

}  // namespace mosaro
