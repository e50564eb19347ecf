/*
 * Keeps the program-wide painter pointer and a fallback painter whose methods do nothing.
 * TXPainter returns the installed painter or the headless one. SetTXPainter reports the headless
 * painter rather than nullptr when none was installed, so its result can be passed back to restore
 * the previous state.
 */
#include "themes/TXPainter.h"

namespace mosaro {

namespace {

class THeadlessTXPainter final : public ITXPainter {
public:
    void PaintItem(TTXItemViewer&, TTBCanvas&, const TRect&, bool, bool, bool) override {}
    void DrawItemImage(TTXItemViewer&, TTBCanvas&, const TRect&, const TTXItemInfo&) override {}
    void PaintSeparator(TTXSeparatorItemViewer&, TTBCanvas&, const TRect&, bool, bool, bool) override {}
    void PaintChevron(TTXChevronItemViewer&, TTBCanvas&, const TRect&, bool, bool) override {}
    void PaintEditItem(TTXEditItemViewer&, TTBCanvas&, const TRect&, bool, bool) override {}
    void PaintList(TTXCustomListViewer&, TTBCanvas&, const TRect&) override {}
    void DrawListItem(TTXCustomList&, TTBCanvas&, TTXCustomListViewer&, const TRect&, int, int) override {}
};

// The pointer is not owned; the caller keeps the painter alive while it is installed.
ITXPainter* installed = nullptr;

}  // namespace

ITXPainter& HeadlessTXPainter() {
    // A function-local static, built on first use.
    static THeadlessTXPainter painter;
    return painter;
}

ITXPainter& TXPainter() { return installed ? *installed : HeadlessTXPainter(); }

ITXPainter* SetTXPainter(ITXPainter* painter) {
    ITXPainter* previous = installed ? installed : &HeadlessTXPainter();
    installed = painter;
    return previous;
}

}  // namespace mosaro
