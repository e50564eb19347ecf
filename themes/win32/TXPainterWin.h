// The themed viewers' painting on Windows: the current theme paints on the canvas's device context
// (TXItemPaint.cpp: items, images and separators; TXToolbarWin.cpp: the chevron; TXExtItemsWin.cpp:
// edit items; TXListWin.cpp: list rows and the scroll bar). Before the themes start, the
// framework's own painting serves.
#pragma once

#include "themes/TXPainter.h"

namespace mosaro {

class TWindowsTXPainter final : public ITXPainter {
public:
    void PaintItem(TTXItemViewer& viewer, TTBCanvas& canvas, const TRect& clientAreaRect, bool isSelected,
                   bool isPushed, bool useDisabledShadow) override;
    void DrawItemImage(TTXItemViewer& viewer, TTBCanvas& canvas, const TRect& imageRect,
                       const TTXItemInfo& itemInfo) override;
    void PaintSeparator(TTXSeparatorItemViewer& viewer, TTBCanvas& canvas, const TRect& clientAreaRect,
                        bool isSelected, bool isPushed, bool useDisabledShadow) override;
    void PaintChevron(TTXChevronItemViewer& viewer, TTBCanvas& canvas, const TRect& clientAreaRect, bool isSelected,
                      bool isPushed) override;
    void PaintEditItem(TTXEditItemViewer& viewer, TTBCanvas& canvas, const TRect& clientAreaRect, bool isSelected,
                       bool isPushed) override;
    void PaintList(TTXCustomListViewer& viewer, TTBCanvas& canvas, const TRect& clientAreaRect) override;
    void DrawListItem(TTXCustomList& list, TTBCanvas& canvas, TTXCustomListViewer& viewer, const TRect& rect,
                      int index, int hoverIndex) override;
};

}  // namespace mosaro
