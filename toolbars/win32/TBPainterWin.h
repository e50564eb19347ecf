// The classic look on Windows: items, separators, the chevron button, edit boxes, views and
// toolbars drawn with GDI in the system colours.
#pragma once

#include <windows.h>

#include "toolbars/TBPainter.h"

namespace mosaro {

class ITBImageList;

class TTBPainterWin final : public ITBPainter {
public:
    void PaintItem(TTBItemViewer& viewer, TTBCanvas& canvas, const TRect& clientAreaRect, bool isSelected,
                   bool isPushed, bool useDisabledShadow) override;
    void DrawItemCaption(TTBItemViewer& viewer, TTBCanvas& canvas, const TRect& r, const std::string& caption,
                         bool useDisabledShadow, unsigned format) override;
    void PaintSeparator(TTBSeparatorItemViewer& viewer, TTBCanvas& canvas, const TRect& clientAreaRect) override;
    void PaintChevron(TTBChevronItemViewer& viewer, TTBCanvas& canvas, const TRect& clientAreaRect, bool isSelected,
                      bool isPushed) override;
    void PaintEditItem(TTBEditItemViewer& viewer, TTBCanvas& canvas, const TRect& clientAreaRect) override;
    void DrawSubitems(TTBView& view, TTBCanvas& canvas) override;
    void PaintToolbar(TTBCustomToolbar& toolbar) override;
};

// Draws image Index of the list serving the state (enabled, hot, checked) with its top-left
// corner at (X, Y): blended over what is below, or, disabled, embossed in the system's button
// highlight and shadow colours.
void TBDrawImage(HDC dc, const ITBImageList& images, int index, int x, int y, bool enabled, bool hot, bool checked);

}  // namespace mosaro
