// The "OfficeXP" theme's painting of controls: edit frames with their drop-down and spin
// buttons, page-scroll buttons, check boxes and radio buttons, and status bars.
#include "classlib/SystemColors.h"
#include "themes/TXColors.h"
#include "themes/TXOfficeXPRules.h"
#include "themes/win32/TXOfficeXPDraw.h"
#include "themes/win32/TXOfficeXPTheme.h"
#include "toolbars/win32/TBCanvas.h"

namespace mosaro {

namespace {

// A negative D shrinks R: Inflate(r, -1) moves each side one pixel inward.
TRect Inflate(const TRect& r, int d) { return Rect(r.Left - d, r.Top - d, r.Right + d, r.Bottom + d); }

bool ToolbarLike(TTXViewType viewType) { return IsViewType(viewType, vtToolbarClass); }
// Opaque holds only for toolbar-like views.
bool Opaque(TTXViewType viewType) { return ToolbarLike(viewType) && IsViewType(viewType, vtItemsOpaque); }

// A one-pixel clWindow frame on R and a clWindow line one pixel left of it: a button part that
// lies flat in its field.
void FlatButtonPart(HDC dc, const TRect& r) {
    FrameXPRect(dc, r, clWindow);
    // The extra line covers the column just left of R.
    DrawLineColor(dc, r.Left - 1, r.Top, r.Left - 1, r.Bottom, clWindow);
}

// An ellipse in R outlined in Outline and filled with Fill, or with the dither of clWindow and
// clBtnFace when Dither.
void XPEllipse(HDC dc, const TRect& r, TColor outline, TColor fill, bool dither) {
    TGdiPen pen = MakePen(outline);
    // With Dither, Fill is not used.
    TGdiBrush brush = dither ? MakeDitherBrush(clWindow, clBtnFace) : MakeBrush(fill);
    const ScopedPatternOrigin origin(dc);
    ScopedSelect selectPen(dc, pen.Get());
    ScopedSelect selectBrush(dc, brush.Get());
    // Ellipse outlines with the selected pen and fills with the selected brush.
    Ellipse(dc, r.Left, r.Top, r.Right, r.Bottom);
}

}  // namespace

void TTXOfficeXPTheme::PaintEditFrame(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo,
                                      const TTXEditInfo& editInfo) {
    HDC dc = canvas.DC();
    // The item's general frame comes first, and the field is drawn tmEditFrameWidth inside Rect.
    PaintFrame(canvas, rect, itemInfo);
    const int frameWidth = GetIntegerMetrics(tmEditFrameWidth);
    TRect r = Inflate(rect, -frameWidth);
    const bool toolbarLike = ToolbarLike(itemInfo.ViewType);
    // A disabled field is framed in the disabled text colour unless the view is opaque.
    if (!itemInfo.Enabled && !Opaque(itemInfo.ViewType)) FrameXPRect(dc, r, colors_.Toolbar[tsxDisabled].Text);
    // The field stops RightBtnWidth - 2 short of the right edge. With rect.Right 100, frame width
    // 1 and a 15-pixel button, the field ends at 86 and the button starts at 84, so they overlap
    // by 2 pixels; the button, painted last, covers the overlap.
    if (editInfo.RightBtnWidth > 0) r.Right -= editInfo.RightBtnWidth - 2;
    if (itemInfo.Enabled) {
        const bool noStateFrame = XPItemStates(colors_, itemInfo).Frame == clNone;
        // Outside toolbar-like views, when the item's state gives no frame colour, the field is
        // framed in the toolbar colour and framed again one pixel inside Rect; otherwise its frame
        // is clWindow.
        FrameXPRect(dc, r, !toolbarLike && noStateFrame ? colors_.ToolbarColor : clWindow);
        FillXPRect(dc, Inflate(r, -1), clWindow);
        if (!toolbarLike && noStateFrame) FrameXPRect(dc, Inflate(rect, -1), colors_.ToolbarColor);
    }
    if (editInfo.RightBtnWidth > 0) {
        TRect button = Inflate(rect, -frameWidth);
        button.Left = button.Right - editInfo.RightBtnWidth;
        PaintEditButton(canvas, button, itemInfo, editInfo.RightBtnInfo);
    }
}

void TTXOfficeXPTheme::PaintEditButton(TTBCanvas& canvas, const TRect& rect, const TTXItemInfo& itemInfo,
                                       const TTXEditButtonInfo& buttonInfo) {
    HDC dc = canvas.DC();
    // The button reaches one pixel above, below and to the right of Rect.
    const TRect b = Rect(rect.Left, rect.Top - 1, rect.Right + 1, rect.Bottom + 1);
    const bool enabled = !(buttonInfo.ButtonState & ebsDisabled);
    const bool hot = (buttonInfo.ButtonState & ebsHot) != 0;
    const bool toolbarLike = ToolbarLike(itemInfo.ViewType), opaque = Opaque(itemInfo.ViewType);
    if (buttonInfo.ButtonType == ebtDropDown) {
        bool flat = false;
        if (enabled) {
            // A drop-down button is drawn raised when pushed, hot or opaque. In toolbar-like views
            // it otherwise lies flat, and its arrow is then placed by Rect rather than the larger
            // B.
            if ((buttonInfo.ButtonState & ebsPushed) || hot || opaque) {
                PaintButton(canvas, b, itemInfo);
            } else if (toolbarLike) {
                FlatButtonPart(dc, rect);
                flat = true;
            }
        }
        PaintDropDownArrow(canvas, flat ? rect : b, itemInfo);
    } else if (buttonInfo.ButtonType == ebtSpin) {
        // each half painted with Pushed set to whether that half is held (on a copy: the
        // caller's record stays as it was)
        TTXItemInfo half = itemInfo;
        // The halves split B at its middle. With Top 0 and Bottom 21 they are 0..11 and 10..21,
        // overlapping by one pixel; with Bottom 20 both meet at 10.
        const TRect halves[2] = {Rect(b.Left, b.Top, b.Right, (b.Top + b.Bottom + 1) / 2),
                                 Rect(b.Left, (b.Top + b.Bottom) / 2, b.Right, b.Bottom)};
        const uint32_t held[2] = {ebsUpPushed, ebsDownPushed};
        for (int i = 0; i < 2; ++i) {
            const TRect& h = halves[i];
            // Each half counts as pushed only when its own held bit is set.
            half.Pushed = (buttonInfo.ButtonState & held[i]) != 0;
            if (enabled) {
                if (half.Pushed || hot || opaque) {
                    PaintButton(canvas, h, half);
                } else if (toolbarLike) {
                    FlatButtonPart(dc, i == 0 ? Rect(rect.Left, rect.Top, rect.Right, h.Bottom)
                                              : Rect(rect.Left, h.Top, rect.Right, rect.Bottom));
                }
            }
            // The arrow points up in the upper half and takes the text colour of that half's
            // state, so a held half colours its arrow as pushed.
            FillXPTriangle(dc, XPSpinArrow(h, i == 0), XPItemStates(colors_, half).Text);
        }
    }
}

void TTXOfficeXPTheme::PaintPageScrollButton(TTBCanvas& canvas, const TRect& rect, int buttonType, bool hot) {
    HDC dc = canvas.DC();
    // A hot button takes the hot frame and fill; any other takes the button shadow and face.
    FrameXPRect(dc, rect, hot ? colors_.Toolbar[tsxHot].Frame : clBtnShadow);
    const TRect inner = Inflate(rect, -1);
    FillXPRect(dc, inner, hot ? colors_.HotFill : clBtnFace);
    TTXTriangle triangle;
    // No arrow is drawn when XPPageScrollTriangle gives none for ButtonType.
    if (XPPageScrollTriangle(inner, buttonType, triangle))
        FillXPTriangle(dc, triangle, colors_.Toolbar[hot ? tsxHot : tsxNormal].Text);
}

void TTXOfficeXPTheme::PaintFrameControl(TTBCanvas& canvas, const TRect& rect, int kind, int state, void*) {
    // Only check boxes and radio buttons are painted; other kinds are ignored.
    if (kind != fckCheckBox && kind != fckRadioButton) return;
    HDC dc = canvas.DC();
    const bool checked = state & fcsChecked, mixed = state & fcsMixed, disabled = state & fcsDisabled,
               hot = state & fcsHot, pushed = state & fcsPushed;
    const auto& t = colors_.Toolbar;
    // Frame and fill follow the priority disabled, then pushed, then hot, then normal.
    const TColor frame = disabled ? clBtnShadow : pushed ? t[tsxPushed].Frame : hot ? t[tsxHot].Frame : clBtnShadow;
    const TColor fill = disabled ? clNone : pushed ? t[tsxPushed].Fill : hot ? t[tsxHot].Fill : clNone;
    // The mixed dither shows only when the box is in the normal state.
    const bool dither = !disabled && !pushed && !hot && mixed;
    // For the tick, mixed ranks above hot, so a hot mixed box keeps a shadow-coloured mark.
    const TColor tick = disabled ? t[tsxDisabled].Text
                        : pushed ? t[tsxPushed].Text
                        : mixed  ? clBtnShadow
                        : hot    ? t[tsxHot].Text
                                 : t[tsxNormal].Text;
    // The box is one pixel inside Rect.
    const TRect box = Inflate(rect, -1);
    if (kind == fckCheckBox) {
        FrameXPRect(dc, box, frame);
        if (dither) {
            FillDither(dc, XPRect(Inflate(box, -1)), clWindow, clBtnFace);
        } else {
            FillXPRect(dc, Inflate(box, -1), fill);
        }
        // A mixed check box shows the tick too, in the shadow colour chosen above.
        if (checked || mixed) {
            const auto p = XPFrameControlTick(box);
            POINT points[6];
            for (size_t i = 0; i < p.size(); ++i) points[i] = {p[i].X, p[i].Y};
            // The tick is a six-point polygon, filled and outlined in one colour.
            PolygonColor(dc, points, 6, tick, tick);
        }
    } else {
        XPEllipse(dc, box, frame, fill, dither);
        // The radio dot sits 3 pixels inside the box; a mixed radio button gets no dot.
        if (checked) XPEllipse(dc, Inflate(box, -3), tick, tick, false);
    }
}

void TTXOfficeXPTheme::PaintStatusBar(TTBCanvas& canvas, const TRect& rect, int part) {
    HDC dc = canvas.DC();
    switch (part) {
        case sbpBackground:
            FillXPRect(dc, rect, clBtnFace);
            break;
        case sbpPane:
            // A pane's frame stops 2 pixels short of its right edge, while the gripper pane's
            // frame fills its whole rectangle.
            FrameXPRect(dc, Rect(rect.Left, rect.Top, rect.Right - 2, rect.Bottom), colors_.StatusBarColor);
            break;
        case sbpGripperPane:
            FrameXPRect(dc, rect, colors_.StatusBarColor);
            break;
        case sbpSizeGrip:
            // Each size-grip stroke carries its own colour.
            for (const TTXGripStroke& line : XPSizeGripLines(rect))
                DrawLineColor(dc, line.From.X, line.From.Y, line.To.X, line.To.Y, line.Color);
            break;
        // Other parts draw nothing.
        default:
            break;
    }
}

}  // namespace mosaro
