/*
 * Paints a TTXScrollBar's parts, each rectangle taken from the bar and moved by (dx, dy). When
 * TXVisualStyles() holds it draws the scroll-bar class's style parts, and otherwise classic frame
 * controls, dithered fills and a raised edge. Both paths draw the two arrow buttons first. Then
 * they draw either the whole track as one piece, when the bar has no thumb, or the two page areas
 * and the thumb. TXThumbHasGripperRoom asks the style for the gripper's size and the thumb's
 * content margins, so the styled path draws a gripper only where it fits.
 */
#include "themes/win32/TXScrollBarPaint.h"

#include "classlib/SystemColors.h"
#include "themes/TXListScrollBar.h"
#include "themes/TXThemeManager.h"
#include "themes/win32/TXDraw.h"
#include "themes/win32/TXThemeDrawing.h"
#include "themes/win32/UxThemeCalls.h"

namespace mosaro {

namespace {

// The scroll-bar class's parts and states.
enum : int {
    kArrowButton = 1,
    kThumbHorz = 2,
    kThumbVert = 3,
    kLowerTrackHorz = 4,
    kUpperTrackHorz = 5,
    kLowerTrackVert = 6,
    kUpperTrackVert = 7,
    kGripperHorz = 8,
    kGripperVert = 9,
};
constexpr int kContentMarginsProperty = 3602;  // TMT_CONTENTMARGINS
// Arrow states: up 1..4, down 5..8, left 9..12, right 13..16 (normal, hot, pressed, disabled).
int ArrowState(bool vertical, bool first, bool pressed, bool disabled) {
    // Each direction owns four consecutive states, and disabled wins over pressed. For example, a
    // pressed right arrow gives 13 + 2 = 15, and a disabled one gives 13 + 3 = 16. The offset is
    // only ever 0, 2 or 3, so the hot state is never returned.
    const int base = vertical ? (first ? 1 : 5) : (first ? 9 : 13);
    return base + (disabled ? 3 : pressed ? 2 : 0);
}
// Track and thumb states: normal 1, hot 2, pressed 3, disabled 4.
int PartState(bool pressed, bool disabled) { return disabled ? 4 : pressed ? 3 : 1; }

}  // namespace

// The arrow buttons are drawn before either early return, so they appear even on a bar with no
// thumb.
void TXPaintScrollBar(HDC dc, const TTXScrollBar& bar, int dx, int dy) {
    const bool vertical = bar.Kind() == sbkVertical;
    const bool disabled = !bar.Enabled();
    const TTXScrollBarPart pressed = bar.PressedPart();
    const TRect first = TXOffset(bar.PartRect(sbpFirstButton), dx, dy);
    const TRect second = TXOffset(bar.PartRect(sbpSecondButton), dx, dy);
    if (TXVisualStyles()) {
        TXDrawStylePart(tcScrollBar, dc, kArrowButton, ArrowState(vertical, true, pressed == sbpFirstButton, disabled), first);
        TXDrawStylePart(tcScrollBar, dc, kArrowButton, ArrowState(vertical, false, pressed == sbpSecondButton, disabled),
                        second);
        // With no thumb, the whole track (the sbpNone rectangle) is drawn as one upper-track part
        // in state 4, whether or not the bar is enabled.
        if (!bar.HasThumb()) {
            TXDrawStylePart(tcScrollBar, dc, vertical ? kUpperTrackVert : kUpperTrackHorz, 4,
                            TXOffset(bar.PartRect(sbpNone), dx, dy));
            return;
        }
        // The page area before the thumb uses the upper-track part and the one after it the
        // lower-track part. Each looks pressed only when it is the bar's pressed part.
        TXDrawStylePart(tcScrollBar, dc, vertical ? kUpperTrackVert : kUpperTrackHorz,
                        PartState(pressed == sbpPageBefore, disabled), TXOffset(bar.PartRect(sbpPageBefore), dx, dy));
        TXDrawStylePart(tcScrollBar, dc, vertical ? kLowerTrackVert : kLowerTrackHorz,
                        PartState(pressed == sbpPageAfter, disabled), TXOffset(bar.PartRect(sbpPageAfter), dx, dy));
        const TRect thumb = TXOffset(bar.PartRect(sbpThumb), dx, dy);
        TXDrawStylePart(tcScrollBar, dc, vertical ? kThumbVert : kThumbHorz, PartState(pressed == sbpThumb, disabled),
                        thumb);
        // The gripper only on a thumb with room for it.
        const int thumbState = PartState(pressed == sbpThumb, disabled);
        // The length checked is the thumb's extent along the bar: its height when vertical, its
        // width when horizontal.
        if (TXThumbHasGripperRoom(dc, vertical, thumbState, vertical ? thumb.Height() : thumb.Width()))
            TXDrawStylePart(tcScrollBar, dc, vertical ? kGripperVert : kGripperHorz, 0, thumb);
        return;
    }
    // Classic path. Each arrow is a DrawFrameControl scroll button, and empty rectangles are
    // skipped. Disabled adds DFCS_INACTIVE, and the pressed button is drawn pushed and flat.
    auto button = [&](const TRect& r, bool isFirst) {
        if (r.Width() <= 0 || r.Height() <= 0) return;
        RECT rr = ToRECT(r);
        UINT state = vertical ? (isFirst ? DFCS_SCROLLUP : DFCS_SCROLLDOWN) : (isFirst ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT);
        if (disabled) state |= DFCS_INACTIVE;
        if (pressed == (isFirst ? sbpFirstButton : sbpSecondButton)) state |= DFCS_PUSHED | DFCS_FLAT;
        DrawFrameControl(dc, &rr, DFC_SCROLL, state);
    };
    button(first, true);
    button(second, false);
    if (!bar.HasThumb()) {
        FillRectColor(dc, ToRECT(TXOffset(bar.PartRect(sbpNone), dx, dy)), clScrollBar);
        return;
    }
    for (TTXScrollBarPart page : {sbpPageBefore, sbpPageAfter}) {
        const TRect r = TXOffset(bar.PartRect(page), dx, dy);
        if (r.Width() <= 0 || r.Height() <= 0) continue;
        // A page area is dithered between the highlight and scroll-bar colours. The pressed one
        // uses the dark 3D shadow instead of the scroll-bar colour.
        FillDither(dc, ToRECT(r), clBtnHighlight, pressed == page ? cl3DDkShadow : clScrollBar);
    }
    RECT thumb = ToRECT(TXOffset(bar.PartRect(sbpThumb), dx, dy));
    // BF_ADJUST shrinks thumb to the inside of the raised edge, so the face fill that follows
    // keeps the edge.
    DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_ADJUST);
    FillRectColor(dc, thumb, clBtnFace);
}

bool TXThumbHasGripperRoom(HDC dc, bool vertical, int thumbState, int length) {
    auto handle = static_cast<HTHEME>(ThemeSysParams().ThemeHandle(tcScrollBar));
    auto partSize = UxThemeFunc<TUxEntry::GetThemePartSize>();
    auto margins = UxThemeFunc<TUxEntry::GetThemeMargins>();
    // With no scroll-bar theme handle or no GetThemePartSize entry, the answer is false and no
    // gripper is drawn.
    if (!handle || !partSize) return false;
    SIZE gripper{};
    const int gripperPart = vertical ? kGripperVert : kGripperHorz;
    if (FAILED(partSize(handle, dc, gripperPart, 0, nullptr, TS_TRUE, &gripper))) return false;
    MARGINS content{};
    if (!margins || FAILED(margins(handle, dc, vertical ? kThumbVert : kThumbHorz, thumbState, kContentMarginsProperty,
                                   nullptr, &content)))
        content = MARGINS{};
    const int room = vertical ? gripper.cy + content.cyTopHeight + content.cyBottomHeight
                              : gripper.cx + content.cxLeftWidth + content.cxRightWidth;
    // The thumb must be strictly longer than the room. For example, a vertical gripper 8 high with
    // top and bottom margins of 3 gives room 14: a 14-pixel thumb gets no gripper, and a 15-pixel
    // one does.
    return length > room;
}

}  // namespace mosaro
