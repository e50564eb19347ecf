// List items on Windows: the rows in window colours and their scroll bar (TXScrollBarPaint.h).
#include <windows.h>

#include <algorithm>

#include "classlib/SystemColors.h"
#include "themes/TXList.h"
#include "themes/TXThemeManager.h"
#include "themes/win32/TXDraw.h"
#include "themes/win32/TXPainterWin.h"
#include "themes/win32/TXScrollBarPaint.h"
#include "themes/win32/TXThemeDrawing.h"
#include "toolbars/win32/TBPainterWin.h"
#include "toolbars/TBImageList.h"
#include "toolbars/win32/TBCanvas.h"

namespace mosaro {

void TWindowsTXPainter::DrawListItem(TTXCustomList& list, TTBCanvas& canvas, TTXCustomListViewer&,
                                     const TRect& rect, int index, int) {
    HDC dc = canvas.DC();
    // An item is selected only when it is the list's current item; selection picks both the
    // highlight fill here and the highlight text colour below.
    const bool selected = index == list.ItemIndex();
    // The default background is painted only when DoDrawBackground returns true, so the list can
    // take over the fill.
    if (list.DoDrawBackground(canvas, rect, index, selected))
        FillRectColor(dc, ToRECT(rect), selected ? clHighlight : clWindow);
    // Text sits 4 pixels in from each side and 1 pixel in from the top and bottom.
    TRect textRect{rect.Left + 4, rect.Top + 1, rect.Right - 4, rect.Bottom - 1};
    if (const ITBImageList* images = list.Images()) {
        const int image = list.GetImageIndex(index);
        // Out-of-range image indexes draw nothing. The image is centred vertically: a 20-pixel row
        // with 16-pixel images puts it 2 pixels below the row top.
        if (image >= 0 && image < images->Count())
            TBDrawImage(dc, *images, image, textRect.Left, rect.Top + (rect.Height() - images->Height()) / 2,
                            list.Enabled(), selected, false);
        // The text moves right by the image width even when this item has no image, so the texts
        // of a list line up.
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
    // Called before scrollBar_ and visibleRows_ are read below.
    viewer.UpdateScrollBar();
    // The bar shows only when there is one and the items outnumber the visible rows; the rows then
    // stop ScrollBarWidth short of the right edge.
    const bool bar = viewer.scrollBar_ && count > viewer.visibleRows_;
    const int dx = clientAreaRect.Left, dy = clientAreaRect.Top;
    const int rowsRight = bar ? clientAreaRect.Right - TTXCustomListViewer::ScrollBarWidth() : clientAreaRect.Right;
    int y = clientAreaRect.Top;
    // Only whole rows are drawn. With 18-pixel rows in an area from 0 to 100, rows start at 0, 18,
    // 36, 54 and 72, and y ends at 90.
    for (int row = viewer.topRow_; row < count && y + viewer.rowHeight_ <= clientAreaRect.Bottom;
         ++row, y += viewer.rowHeight_) {
        const TRect r{clientAreaRect.Left, y, rowsRight, y + viewer.rowHeight_};
        RECT rr = ToRECT(r);
        // Rows outside the clip region are skipped.
        if (RectVisible(dc, &rr)) list.DrawItem(canvas, viewer, r, row, viewer.hoverIndex_);
    }
    // The space below the last drawn row, 90 to 100 in that example, or below the last item, is
    // cleared to clWindow.
    if (y < clientAreaRect.Bottom) FillRectColor(dc, RECT{clientAreaRect.Left, y, rowsRight, clientAreaRect.Bottom}, clWindow);
    // The bar is drawn last, given the client area's origin.
    if (bar) TXPaintScrollBar(dc, *viewer.scrollBar_, dx, dy);
}

}  // namespace mosaro
