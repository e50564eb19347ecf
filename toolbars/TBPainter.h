// What the framework's classic look draws: items, separators, the chevron button and edit boxes
// on a view's canvas, a view's items in their paint order, and a toolbar's client area.
//
// Windows: GDI drawing with the system colours, installed by InstallToolbarsWindowsPlatform
// (win32/). Headless: HeadlessTBPainter() draws nothing (there is no canvas), in use until a
// program installs another. Themed viewers override the viewers' members; they reach this only
// for the parts they leave to the classic look.
#pragma once

#include <string>

#include "classlib/Types.h"
#include "toolbars/TBViewHost.h"

namespace mosaro {

class TTBCanvas;
class TTBItemViewer;
class TTBSeparatorItemViewer;
class TTBChevronItemViewer;
class TTBEditItemViewer;
class TTBView;
class TTBCustomToolbar;

class ITBPainter {
public:
    virtual ~ITBPainter() = default;

    // An item in its state (TTBItemViewer::Paint); captions go through the viewer's
    // DrawItemCaption.
    virtual void PaintItem(TTBItemViewer& viewer, TTBCanvas& canvas, const TRect& clientAreaRect, bool isSelected,
                           bool isPushed, bool useDisabledShadow) = 0;
    // A caption in R with the platform's text format flags, in the disabled look when asked.
    virtual void DrawItemCaption(TTBItemViewer& viewer, TTBCanvas& canvas, const TRect& r, const std::string& caption,
                                 bool useDisabledShadow, unsigned format) = 0;
    virtual void PaintSeparator(TTBSeparatorItemViewer& viewer, TTBCanvas& canvas, const TRect& clientAreaRect) = 0;
    virtual void PaintChevron(TTBChevronItemViewer& viewer, TTBCanvas& canvas, const TRect& clientAreaRect,
                              bool isSelected, bool isPushed) = 0;
    virtual void PaintEditItem(TTBEditItemViewer& viewer, TTBCanvas& canvas, const TRect& clientAreaRect) = 0;
    // Every shown viewer of View with its colours and state, the selected one last unless the
    // view asked to be drawn in order (TTBView::DrawSubitems).
    virtual void DrawSubitems(TTBView& view, TTBCanvas& canvas) = 0;
    // The toolbar's client area on its window's canvas (TTBCustomToolbar::Paint).
    virtual void PaintToolbar(TTBCustomToolbar& toolbar) = 0;
};

// The painter in use: the one installed last, else the headless one.
ITBPainter& TBPainter();
// Installs Painter (nullptr: the headless one) and returns the one it replaces. The caller keeps
// it alive while installed.
ITBPainter* SetTBPainter(ITBPainter* painter);
// Without a window system: draws nothing.
ITBPainter& HeadlessTBPainter();

// Where the classic look draws a menu item's caption in R (the item's rectangle, Column its image
// column wide): from Column + 3 on; one pixel shorter when the height left beside the font's text
// height is exactly 4; moved down by the font's external leading.
TRect ClassicMenuCaptionRect(const TRect& r, int column, const TTBFontSpec& font);

}  // namespace mosaro
