// What the themed viewers need from the platform to paint: a themed item, its image, a
// separator, a toolbar's chevron, an edit item, and a list item's rows and scroll bar. Each is
// handed the viewer (or list) it paints for and the canvas the view paints on.
//
// Windows: asks the current theme (or, before the themes start, the framework) and draws on the
// canvas's device context, installed by InstallThemesWindowsPlatform (win32/). Headless:
// HeadlessTXPainter() paints nothing, in use until a program installs another.
#pragma once

#include "classlib/Types.h"

namespace mosaro {

class TTBCanvas;
class TTXChevronItemViewer;
class TTXCustomList;
class TTXCustomListViewer;
class TTXEditItemViewer;
class TTXItemViewer;
class TTXSeparatorItemViewer;
struct TTXItemInfo;

class ITXPainter {
public:
    virtual ~ITXPainter() = default;
    // TTXItemViewer::Paint: the item through the current theme, in toolbar or menu style.
    virtual void PaintItem(TTXItemViewer& viewer, TTBCanvas& canvas, const TRect& clientAreaRect, bool isSelected,
                           bool isPushed, bool useDisabledShadow) = 0;
    // TTXItemViewer::DrawItemImage: the image through the theme, then the item's OnDrawImage.
    virtual void DrawItemImage(TTXItemViewer& viewer, TTBCanvas& canvas, const TRect& imageRect,
                               const TTXItemInfo& itemInfo) = 0;
    virtual void PaintSeparator(TTXSeparatorItemViewer& viewer, TTBCanvas& canvas, const TRect& clientAreaRect,
                                bool isSelected, bool isPushed, bool useDisabledShadow) = 0;
    virtual void PaintChevron(TTXChevronItemViewer& viewer, TTBCanvas& canvas, const TRect& clientAreaRect,
                              bool isSelected, bool isPushed) = 0;
    virtual void PaintEditItem(TTXEditItemViewer& viewer, TTBCanvas& canvas, const TRect& clientAreaRect,
                               bool isSelected, bool isPushed) = 0;
    // The visible rows of a list (each through the list's DrawItem) and its scroll bar.
    virtual void PaintList(TTXCustomListViewer& viewer, TTBCanvas& canvas, const TRect& clientAreaRect) = 0;
    // TTXCustomList::DrawItem: one row, its background, image and text.
    virtual void DrawListItem(TTXCustomList& list, TTBCanvas& canvas, TTXCustomListViewer& viewer, const TRect& rect,
                              int index, int hoverIndex) = 0;
};

// The painter in use: the one installed last, else the headless one.
ITXPainter& TXPainter();
// Installs Painter (nullptr: the headless one) and returns the one it replaces. The caller keeps
// it alive while installed.
ITXPainter* SetTXPainter(ITXPainter* painter);
ITXPainter& HeadlessTXPainter();

}  // namespace mosaro
