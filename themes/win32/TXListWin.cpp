// List items on Windows: the rows in window colours and the scroll bar, in visual-style parts
// while styles are active, else as classic scroll buttons, dithered page areas and a raised thumb.
#include <windows.h>

#include <algorithm>

#include "classlib/SystemColors.h"
#include "themes/TXList.h"
#include "themes/TXThemeManager.h"
#include "themes/win32/TXDraw.h"
#include "themes/win32/TXPainterWin.h"
#include "themes/win32/TXThemeDrawing.h"
#include "toolbars/win32/TBPainterWin.h"
#include "toolbars/TBImageList.h"
#include "toolbars/win32/TBCanvas.h"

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
// Arrow states: up 1..4, down 5..8, left 9..12, right 13..16 (normal, hot, pressed, disabled).
int ArrowState(bool vertical, bool first, bool pressed, bool disabled) {
    const int base = vertical ? (first ? 1 : 5) : (first ? 9 : 13);
    return base + (disabled ? 3 : pressed ? 2 : 0);
}
// Track and thumb states: normal 1, hot 2, pressed 3, disabled 4.
int PartState(bool pressed, bool disabled) { return disabled ? 4 : pressed ? 3 : 1; }

void PaintScrollBar(HDC dc, const TTXScrollBar& bar, int dx, int dy) {
    const bool vertical = bar.Kind() == sbkVertical;
    const bool disabled = !bar.Enabled();
    const TTXScrollBarPart pressed = bar.PressedPart();
    const TRect first = TXOffset(bar.PartRect(sbpFirstButton), dx, dy);
    const TRect second = TXOffset(bar.PartRect(sbpSecondButton), dx, dy);
    if (TXVisualStyles()) {
        TXDrawStylePart(tcScrollBar, dc, kArrowButton, ArrowState(vertical, true, pressed == sbpFirstButton, disabled), first);
        TXDrawStylePart(tcScrollBar, dc, kArrowButton, ArrowState(vertical, false, pressed == sbpSecondButton, disabled),
                        second);
        if (!bar.HasThumb()) {
            TXDrawStylePart(tcScrollBar, dc, vertical ? kUpperTrackVert : kUpperTrackHorz, 4,
                            TXOffset(bar.PartRect(sbpNone), dx, dy));
            return;
        }
        TXDrawStylePart(tcScrollBar, dc, vertical ? kUpperTrackVert : kUpperTrackHorz,
                        PartState(pressed == sbpPageBefore, disabled), TXOffset(bar.PartRect(sbpPageBefore), dx, dy));
        TXDrawStylePart(tcScrollBar, dc, vertical ? kLowerTrackVert : kLowerTrackHorz,
                        PartState(pressed == sbpPageAfter, disabled), TXOffset(bar.PartRect(sbpPageAfter), dx, dy));
        const TRect thumb = TXOffset(bar.PartRect(sbpThumb), dx, dy);
        TXDrawStylePart(tcScrollBar, dc, vertical ? kThumbVert : kThumbHorz, PartState(pressed == sbpThumb, disabled),
                        thumb);
        // The gripper only on a thumb with room for it.
        if ((vertical ? thumb.Height() : thumb.Width()) > 16)
            TXDrawStylePart(tcScrollBar, dc, vertical ? kGripperVert : kGripperHorz, 0, thumb);
        return;
    }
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
        FillDither(dc, ToRECT(r), clBtnHighlight, pressed == page ? cl3DDkShadow : clScrollBar);
    }
    RECT thumb = ToRECT(TXOffset(bar.PartRect(sbpThumb), dx, dy));
    DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_ADJUST);
    FillRectColor(dc, thumb, clBtnFace);
}

}  // namespace

void TWindowsTXPainter::DrawListItem(TTXCustomList& list, TTBCanvas& canvas, TTXCustomListViewer&,
                                     const TRect& rect, int index, int) {
    HDC dc = canvas.DC();
    const bool selected = index == list.ItemIndex();
    if (list.DoDrawBackground(canvas, rect, index, selected))
        FillRectColor(dc, ToRECT(rect), selected ? clHighlight : clWindow);
    TRect textRect{rect.Left + 4, rect.Top + 1, rect.Right - 4, rect.Bottom - 1};
    if (const ITBImageList* images = list.Images()) {
        const int image = list.GetImageIndex(index);
        if (image >= 0 && image < images->Count())
            TBDrawImage(dc, *images, image, textRect.Left, rect.Top + (rect.Height() - images->Height()) / 2,
                            list.Enabled(), selected, false);
        textRect.Left += images->Width();
    }
    if (list.DoDrawText(canvas, textRect, index, selected))
        TXDrawText(dc, list.GetItemText(index), textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS,
                   selected ? clHighlightText : clWindowText, false);
}

void TWindowsTXPainter::PaintList(TTXCustomListViewer& viewer, TTBCanvas& canvas, const TRect& clientAreaRect) {
    HDC dc = canvas.DC();
    TTXCustomList& list = viewer.List();
    const int count = list.GetCount();
    viewer.UpdateScrollBar();
    const bool bar = viewer.scrollBar_ && count > viewer.visibleRows_;
    const int dx = clientAreaRect.Left, dy = clientAreaRect.Top;
    const int rowsRight = bar ? clientAreaRect.Right - TTXCustomListViewer::ScrollBarWidth() : clientAreaRect.Right;
    int y = clientAreaRect.Top;
    for (int row = viewer.topRow_; row < count && y + viewer.rowHeight_ <= clientAreaRect.Bottom;
         ++row, y += viewer.rowHeight_) {
        const TRect r{clientAreaRect.Left, y, rowsRight, y + viewer.rowHeight_};
        RECT rr = ToRECT(r);
        if (RectVisible(dc, &rr)) list.DrawItem(canvas, viewer, r, row, viewer.hoverIndex_);
    }
    if (y < clientAreaRect.Bottom) FillRectColor(dc, RECT{clientAreaRect.Left, y, rowsRight, clientAreaRect.Bottom}, clWindow);
    if (bar) PaintScrollBar(dc, *viewer.scrollBar_, dx, dy);
}

}  // namespace mosaro
