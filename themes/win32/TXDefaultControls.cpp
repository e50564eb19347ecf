// The "Default" theme's edit fields and standard controls: edit frames and their drop-down and
// spin buttons, caption buttons, page-scroll buttons, check boxes and radio buttons, status-bar
// parts and the captioned frame.
#include <windows.h>
#include <uxtheme.h>

#include "classlib/SystemColors.h"
#include "themes/TXColors.h"
#include "themes/TXThemeSystem.h"
#include "themes/win32/TXDefaultTheme.h"
#include "themes/win32/TXDraw.h"
#include "themes/win32/TXThemeDrawing.h"
#include "toolbars/win32/TBCanvas.h"

namespace mosaro {

namespace {

constexpr int kComboBoxDropDownPart = 1;  // CP_DROPDOWNBUTTON
constexpr int kSpinUpPart = 1;            // SPNP_UP
constexpr int kSpinDownPart = 2;          // SPNP_DOWN
constexpr int kButtonRadioPart = 2;       // BP_RADIOBUTTON
constexpr int kButtonCheckBoxPart = 3;    // BP_CHECKBOX
constexpr UINT kCaptionedFrameFormat = 0x8824;  // one line, centred vertically, end ellipsis, no prefix

void VLine(HDC dc, int x, int top, int bottom, TColor color) { DrawLineColor(dc, x, top, x, bottom, color); }

// Picks one visual-styles state for a button part, with disabled before pushed before hot. A
// disabled button that is also hot gives 4, and one with no flags gives 1.
int StyleState(bool disabled, bool pushed, bool hot) { return disabled ? 4 : pushed ? 3 : hot ? 2 : 1; }

// The colour of the DC's pen (the DC's own pen colour when its stock DC pen is selected).
TColor PenColor(HDC dc) {
    // The stock DC pen keeps its colour in the DC, set through SetDCPenColor, so that colour is
    // read back from the DC and masked to its low 24 bits.
    HGDIOBJ current = GetCurrentObject(dc, OBJ_PEN);
    if (current == GetStockObject(DC_PEN)) return static_cast<TColor>(GetDCPenColor(dc) & 0xFFFFFF);
    LOGPEN pen{};
    // Any other pen reports its colour through its LOGPEN. A call that does not fill a whole
    // LOGPEN falls back to clBlack.
    if (GetObject(current, sizeof pen, &pen) == sizeof pen) return static_cast<TColor>(pen.lopnColor);
    return clBlack;
}

// Makes Color the DC's pen (the stock DC pen, which needs no owner) for what the canvas draws next.
void SetPenColor(HDC dc, TColor color) {
    // The stock pen is selected first so that SetDCPenColor affects what is drawn. The pen
    // selected before is not put back, and PenColor later reads this colour from the DC.
    SelectObject(dc, GetStockObject(DC_PEN));
    SetDCPenColor(dc, TXColorRef(color));
}

}  // namespace

// Three looks are used: visual styles, an opaque toolbar view, or a transparent one. An item
// counts as active when it is pushed, checked or hot. In the styled and transparent looks a
// designing item is drawn as if active.
void TTXDefaultTheme::PaintFrame(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& info) {
    HDC dc = canvas.DC();
    const bool opaque = IsOpaqueToolbarView(info.ViewType);
    const bool active = info.Pushed || info.Checked || IsItemHot(info);
    const bool designing = (info.ItemOptions & ioDesigning) != 0;
    if (ThemeSysParams().VisualStylesActive) {
        // The border-coloured ring one pixel in is drawn first. The combo-box style part over the
        // full rect follows only for active or designing items. The clWindow ring two pixels in is
        // drawn last in every case.
        TRect r = TXShrunk(rect, 1);
        TXFrameIn(dc, r, opaque ? clBtnShadow : colors_.ToolbarColor);
        if (active || designing) TXDrawStylePart(tcComboBox, dc, 0, 0, rect);
        r = TXShrunk(rect, 2);
        TXFrameIn(dc, r, clWindow);
    } else if (opaque) {
        if (active) {
            // An active opaque item gets a full sunken edge on its outer rect, and an idle one a
            // flat sunken line one pixel in.
            TXDrawEdge(dc, rect, EDGE_SUNKEN, BF_RECT);
        } else {
            TXDrawEdge(dc, TXShrunk(rect, 1), BDR_SUNKENOUTER, BF_RECT | BF_FLAT);
        }
    } else {
        if (active || designing) TXDrawEdge(dc, rect, BDR_SUNKENOUTER, BF_RECT);
        TRect r = TXShrunk(rect, 1);
        TXFrameIn(dc, r, colors_.ToolbarColor);
        TXFrameIn(dc, r, clWindow);
    }
}

void TTXDefaultTheme::PaintEditFrame(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& info,
                                     const TTXEditInfo& edit) {
    PaintFrame(canvas, rect, info);
    const int frame = GetIntegerMetrics(tmEditFrameWidth);
    TRect body = TXShrunk(rect, frame);
    // The body reaches 2 pixels into the button's area. For example, rect 0..100, frame 2 and
    // button width 17 give a body ending at 83 and a button starting at 81. PaintEditButton then
    // starts its classic drawing at 83 and puts its separator at 82, over the body fill.
    if (edit.RightBtnWidth > 0) body.Right -= edit.RightBtnWidth - 2;
    // A disabled field gets no clWindow fill, so whatever lies under the body shows.
    if (info.Enabled) FillRectColor(canvas.DC(), ToRECT(body), clWindow);
    if (edit.RightBtnWidth > 0) {
        TRect button = TXShrunk(rect, frame);
        button.Left = button.Right - edit.RightBtnWidth;
        PaintEditButton(canvas, button, info, edit.RightBtnInfo);
    }
}

// Pushed wins over hot. An idle button gets a clWindow ring in a transparent view and nothing in
// an opaque one. BF_ADJUST asks the edge drawing to narrow R, so the caller draws its content
// inside the edge.
void TTXDefaultTheme::PaintEditButtonFrame(HDC dc, TRect& r, bool pushed, bool hot, bool opaque) {
    if (pushed) {
        TXDrawEdge(dc, r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    } else if (hot) {
        TXDrawEdge(dc, r, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
    } else if (!opaque) {
        TXFrameIn(dc, r, clWindow);
    }
}

void TTXDefaultTheme::PaintEditButton(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& info,
                                      const TTXEditButtonInfo& button) {
    HDC dc = canvas.DC();
    // A spin button's press is tracked per half (up or down). The single pushed flag counts only
    // for a drop-down button.
    const bool disabled = (button.ButtonState & ebsDisabled) != 0;
    const bool hot = (button.ButtonState & ebsHot) != 0;
    const bool spin = button.ButtonType == ebtSpin;
    const bool upHeld = spin && (button.ButtonState & ebsUpPushed);
    const bool downHeld = spin && (button.ButtonState & ebsDownPushed);
    const bool pushed = !spin && (button.ButtonState & ebsPushed);
    if (ThemeSysParams().VisualStylesActive) {
        // Under visual styles a hot button's part is drawn one pixel larger on every side.
        TRect r = hot ? TXShrunk(rect, -1) : rect;
        if (!spin) {
            TXDrawStylePart(tcComboBox, dc, kComboBoxDropDownPart, StyleState(disabled, pushed, hot), r);
        } else {
            // The halves split at the middle. With Top 0 and Bottom 21 the up part ends at 10 and
            // the down part starts at 10. With Bottom 20 they end at 9 and start at 10. Hot
            // applies to both halves, while pushed applies to each half alone.
            TXDrawStylePart(tcSpin, dc, kSpinUpPart, StyleState(disabled, upHeld, hot),
                            {r.Left, r.Top, r.Right, (r.Top + r.Bottom - 1) / 2});
            TXDrawStylePart(tcSpin, dc, kSpinDownPart, StyleState(disabled, downHeld, hot),
                            {r.Left, (r.Top + r.Bottom) / 2, r.Right, r.Bottom});
        }
        return;
    }
    const bool opaque = IsOpaqueToolbarView(info.ViewType);
    TRect r = rect;
    // The classic button starts 2 pixels into its rect, and its separator goes in the column just
    // left of that start. A disabled button gets neither the face fill nor the separator.
    r.Left += 2;
    if (!disabled) {
        if (!spin && opaque) FillRectColor(dc, ToRECT(r), clBtnFace);
        // In this case the separator reaches one pixel lower and takes the toolbar colour.
        // Otherwise it takes the shadow colour in opaque views and clWindow in others.
        if ((button.ButtonState & 4) || hot) {
            VLine(dc, r.Left - 1, r.Top, r.Bottom + 1, colors_.ToolbarColor);
        } else {
            VLine(dc, r.Left - 1, r.Top, r.Bottom, opaque ? clBtnShadow : clWindow);
        }
    }
    // The drop-down arrow is drawn even when disabled, inside R as narrowed by the button frame.
    if (!spin) {
        if (!disabled) PaintEditButtonFrame(dc, r, pushed, hot, opaque);
        PaintDropDownArrow(canvas, r, info);
        return;
    }
    // A hot or held spin button pulls each half one pixel back from the middle. For Top 0 and
    // Bottom 20 the halves become 0..9 and 11..20 instead of 0..10 and 10..20.
    const bool lifted = hot || upHeld || downHeld;
    TRect upper{r.Left, r.Top, r.Right, (r.Top + r.Bottom + 1) / 2 - (lifted ? 1 : 0)};
    TRect lower{r.Left, (r.Top + r.Bottom) / 2 + (lifted ? 1 : 0), r.Right, r.Bottom};
    if (!disabled) {
        PaintEditButtonFrame(dc, upper, upHeld, hot, opaque);
        PaintEditButtonFrame(dc, lower, downHeld, hot, opaque);
    }
    // The arrows are placed on the whole button rect, not on the narrowed halves, and each gets
    // its own half's held flag.
    const TTXTriangle up = SpinUpArrowPoints(r, upHeld), down = SpinDownArrowPoints(r, downHeld);
    if (disabled) {
        TXFillTriangleEmbossed(dc, up);
        TXFillTriangleEmbossed(dc, down);
    } else {
        // Items in toolbar style take the system menu text colour for their arrows; other items
        // take clBtnText.
        const TColor c = IsToolbarStyle(info) ? ThemeSysParams().MenuTextColor : clBtnText;
        TXFillTriangle(dc, up, c);
        TXFillTriangle(dc, down, c);
    }
}

// Under visual styles only close, minimize and restore have a part, and any other kind draws
// nothing. The classic path passes the kind straight to DrawFrameControl as its caption state,
// combined with DFCS_PUSHED.
void TTXDefaultTheme::PaintCaptionButton(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& info,
                                         int buttonKind) {
    HDC dc = canvas.DC();
    if (ThemeSysParams().VisualStylesActive) {
        // WP_MDICLOSEBUTTON, WP_MDIMINBUTTON, WP_MDIRESTOREBUTTON; no part for the others
        const int part = buttonKind == cbkClose ? 20 : buttonKind == cbkMinimize ? 16 : buttonKind == cbkRestore ? 22 : 0;
        if (part) TXDrawStylePart(tcWindow, dc, part, info.Pushed ? 3 : info.HoverKind != hkNone ? 2 : 1, rect);
        return;
    }
    RECT rc = ToRECT(rect);
    DrawFrameControl(dc, &rc, DFC_CAPTION, static_cast<UINT>(buttonKind) | (info.Pushed ? DFCS_PUSHED : 0));
}

void TTXDefaultTheme::PaintPageScrollButton(TTBCanvas& canvas, const TRect& rect, int buttonType, bool hot) {
    HDC dc = canvas.DC();
    if (ThemeSysParams().VisualStylesActive) {
        // the button whatever its type; the triangle of a direction in the canvas pen's colour,
        // which a hot button makes the button text colour
        TXDrawStylePart(tcToolbar, dc, 1, hot ? 3 : 2, rect);
        // Only a hot button changes the pen. Otherwise the triangle takes whatever pen colour the
        // DC already holds.
        if (hot) SetPenColor(dc, clBtnText);
        TTXTriangle t{};
        if (PageScrollTrianglePoints(rect, buttonType, t)) TXFillTriangle(dc, t, PenColor(dc));
        return;
    }
    // Classic path: types outside psbUp..psbRight draw nothing. Each other type is passed as its
    // value minus one, and a hot button is drawn flat.
    if (buttonType < psbUp || buttonType > psbRight) return;
    RECT rc = ToRECT(rect);
    DrawFrameControl(dc, &rc, DFC_SCROLL, static_cast<UINT>(buttonType - 1) | (hot ? DFCS_FLAT : 0));
}

// Only check boxes and radio buttons are drawn, and the last parameter is ignored.
void TTXDefaultTheme::PaintFrameControl(TTBCanvas& canvas, const TRect& rect, int kind, int state, void*) {
    if (kind != fckCheckBox && kind != fckRadioButton) return;
    HDC dc = canvas.DC();
    const bool checked = state & fcsChecked, mixed = state & fcsMixed, disabled = state & fcsDisabled;
    const bool hot = state & fcsHot, pushed = state & fcsPushed;
    const bool box = kind == fckCheckBox;
    if (ThemeSysParams().VisualStylesActive) {
        // The state is a base of 5 when checked, 9 for a mixed check box and 1 otherwise, plus 3
        // when disabled, 2 when pushed and 1 when hot. A checked, hot box gives 6, and a mixed
        // radio button counts as unchecked.
        const int base = checked ? 5 : (mixed && box) ? 9 : 1;
        const int offset = disabled ? 3 : pushed ? 2 : hot ? 1 : 0;
        TXDrawStylePart(tcButton, dc, box ? kButtonCheckBoxPart : kButtonRadioPart, base + offset, rect);
        return;
    }
    // An enabled, hot or pushed control is drawn by the system. A mixed check box uses the
    // three-state style shown checked, while a mixed radio button is drawn unchecked.
    if (!disabled && (hot || pushed)) {
        RECT rc = ToRECT(rect);
        UINT s = box ? (mixed ? DFCS_BUTTON3STATE : DFCS_BUTTONCHECK) : DFCS_BUTTONRADIO;
        if (checked || (box && mixed)) s |= DFCS_CHECKED;
        if (pushed) s |= DFCS_PUSHED;
        DrawFrameControl(dc, &rc, DFC_BUTTON, s);
        return;
    }
    // Past this point a pushed control is also disabled, so the face is clBtnFace exactly when
    // disabled and clWindow otherwise.
    const TColor face = disabled || pushed ? clBtnFace : clWindow;
    if (box) {
        TRect r = TXShrunk(rect, 1);
        TXFrameIn(dc, r, clBtnShadow);
        if (mixed && !(disabled || pushed)) {
            FillDither(dc, ToRECT(r), clWindow, clBtnFace);
        } else {
            FillRectColor(dc, ToRECT(r), face);
        }
        // The tick is drawn for checked or mixed boxes: grey text when disabled, shadow when
        // mixed, button text otherwise. Its points go into a six-point array and are drawn as six
        // points, so FrameCheckTickPoints is relied on to give exactly six.
        if (checked || mixed) {
            const TColor tick = disabled ? clGrayText : mixed ? clBtnShadow : clBtnText;
            const auto p = FrameCheckTickPoints(r);
            POINT pts[6];
            for (size_t i = 0; i < p.size(); ++i) pts[i] = {p[i].X, p[i].Y};
            PolygonColor(dc, pts, 6, tick, tick);
        }
        return;
    }
    // The circle box is shrunk by one, then loses one more pixel at the left and bottom. A 13 x 13
    // rect gives (2,1)-(12,11) with 8 x 8 corners, and the dot (5,4)-(9,8) becomes a full 4 x 4
    // ellipse.
    TRect r = TXShrunk(rect, 1);
    ++r.Left;
    --r.Bottom;
    RoundRectColor(dc, ToRECT(r), r.Width() - 2, r.Height() - 2, clBtnShadow, face);
    if (checked) {
        const TRect dot = TXShrunk(r, 3);
        RoundRectColor(dc, ToRECT(dot), dot.Width(), dot.Height(), clBtnText, clBtnText);
    }
}

void TTXDefaultTheme::PaintStatusBar(TTBCanvas& canvas, const TRect& rect, int part) {
    // Parts outside background..size grip are ignored. Under visual styles the part number goes
    // straight to the status style with state 0.
    if (part < sbpBackground || part > sbpSizeGrip) return;
    HDC dc = canvas.DC();
    if (ThemeSysParams().VisualStylesActive) {
        TXDrawStylePart(tcStatus, dc, part, 0, rect);
        return;
    }
    switch (part) {
        case sbpBackground:
            FillRectColor(dc, ToRECT(rect), colors_.StatusBarColor);
            break;
        case sbpPane:
        case sbpGripperPane: {
            RECT r = ToRECT(rect);
            // A plain pane stops 2 pixels short on its right, while a gripper pane uses its whole
            // rect.
            if (part == sbpPane) r.right -= 2;
            DrawBevelFrame(dc, r, clBtnShadow, clBtnHighlight, true);
            break;
        }
        default: {
            std::array<TPoint, 3> corner{};
            // DefaultSizeGripLines also fills Corner with three points. The polyline through them
            // is drawn in the status-bar colour after the grip lines.
            for (const TTXGripLine& line : DefaultSizeGripLines(rect, colors_.StatusBarColor, corner))
                DrawLineColor(dc, line.From.X, line.From.Y, line.To.X, line.To.Y, line.Color);
            const POINT pts[3] = {{corner[0].X, corner[0].Y}, {corner[1].X, corner[1].Y}, {corner[2].X, corner[2].Y}};
            PolylineColor(dc, pts, 3, colors_.StatusBarColor);
            break;
        }
    }
}

std::optional<TRect> TTXDefaultTheme::FrameCaptioned(HDC dc, const TRect& rect, const TTXCaptionedFrameInfo& info,
                                                    TColor body) {
    // The outer ring takes the toolbar colour and the body ring the Body colour. The caption band
    // is cut from r as it stands after the outer frame.
    const int cs = TXThemeSystem().SmallCaptionHeight();
    TRect r = rect;
    TXFrameIn(dc, r, colors_.ToolbarColor);
    TRect inner = r;
    // The caption takes cs pixels off the top for a horizontal caption and off the left otherwise.
    // With cs 15 and r.Top 1, the body frame starts at 16.
    if (info.ShowCaption) (info.HorizontalCaption ? inner.Top : inner.Left) += cs;
    TXFrameIn(dc, inner, body);
    if (!info.ShowCaption) return std::nullopt;
    return info.HorizontalCaption ? TRect{r.Left, r.Top, r.Right, r.Top + cs}
                                  : TRect{r.Left, r.Top, r.Left + cs, r.Bottom};
}

void TTXDefaultTheme::PaintCaptionedFrame(TTBCanvas& canvas, const TRect& rect, const TTXCaptionedFrameInfo& info) {
    HDC dc = canvas.DC();
    const bool styles = ThemeSysParams().VisualStylesActive;
    const bool top = info.HorizontalCaption;
    const int cs = TXThemeSystem().SmallCaptionHeight();
    const std::optional<TRect> caption = FrameCaptioned(dc, rect, info, clWindow);
    // A hidden caption leaves just the two rings.
    if (!caption) return;
    TRect strip = *caption;
    // The raised edge narrows the strip before the close button's square and the background are
    // cut from it.
    TXDrawEdge(dc, strip, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
    auto background = [&](const TRect& area) {
        if (styles) {
            // Under visual styles the gradient runs from 12 brighter to 12 darker than the toolbar
            // colour, its direction following the caption's side.
            FillGradient(dc, ToRECT(area), AdjustBrightness(colors_.ToolbarColor, 12),
                         AdjustBrightness(colors_.ToolbarColor, -12), top);
        } else {
            FillRectColor(dc, ToRECT(area), colors_.ToolbarColor);
        }
    };
    if (info.CloseButtonState & cbsVisible) {
        // The close button takes a cs-sized square from the strip's far end: the right end for a
        // top caption and the bottom end for a side caption. The text strip loses that square.
        TRect piece = strip;
        if (top) {
            piece.Left = strip.Right - cs;
            strip.Right = piece.Left;
        } else {
            piece.Top = strip.Bottom - cs;
            strip.Bottom = piece.Top;
        }
        background(piece);
        TRect button = TXShrunk(piece, 1);
        (top ? button.Left : button.Bottom) += top ? 1 : -1;
        PaintCloseButton(dc, button, info.CloseButtonState, kSmallCloseGlyph, styles);
    }
    background(strip);
    // The text keeps 2 pixels of margin at both ends of the strip, and the last argument is set
    // only for side captions.
    const TRect text = top ? TRect{strip.Left + 2, strip.Top, strip.Right - 2, strip.Bottom}
                           : TRect{strip.Left, strip.Top + 2, strip.Right, strip.Bottom - 2};
    TXDrawSmallCaptionText(dc, info.Caption, text, kCaptionedFrameFormat, clBtnText, !top);
}

}  // namespace mosaro
