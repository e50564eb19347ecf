/*
 * Keeps the painter that item, view and toolbar drawing goes through: the installed one if there
 * is one, otherwise a headless one that draws nothing. It also works out where the classic look
 * places a menu caption from the font's metrics.
 */
#include "toolbars/TBPainter.h"

namespace mosaro {

namespace {

class THeadlessTBPainter final : public ITBPainter {
public:
    void PaintItem(TTBItemViewer&, TTBCanvas&, const TRect&, bool, bool, bool) override {}
    void DrawItemCaption(TTBItemViewer&, TTBCanvas&, const TRect&, const std::string&, bool, unsigned) override {}
    void PaintSeparator(TTBSeparatorItemViewer&, TTBCanvas&, const TRect&) override {}
    void PaintChevron(TTBChevronItemViewer&, TTBCanvas&, const TRect&, bool, bool) override {}
    void PaintEditItem(TTBEditItemViewer&, TTBCanvas&, const TRect&) override {}
    void DrawSubitems(TTBView&, TTBCanvas&) override {}
    void PaintToolbar(TTBCustomToolbar&) override {}
};

ITBPainter* installed = nullptr;

}  // namespace

ITBPainter& HeadlessTBPainter() {
    static THeadlessTBPainter painter;
    return painter;
}

TRect ClassicMenuCaptionRect(const TRect& r, int column, const TTBFontSpec& font) {
    const TTBTextMetrics tm = TBTextMeasure().Metrics(font);
    TRect text = r;
    text.Left += column + 3;
    // Example: a 20-pixel item with a 16-pixel font leaves exactly 4, so the bottom moves up one;
    // with column 22, text starts 25 pixels in.
    if (r.Height() - tm.Height == 4) text.Bottom -= 1;
    text.Top += tm.ExternalLeading;
    return text;
}

ITBPainter& TBPainter() { return installed ? *installed : HeadlessTBPainter(); }

ITBPainter* SetTBPainter(ITBPainter* painter) {
    // Reports the headless painter rather than nullptr when none was installed, so the returned
    // value can always be installed again.
    ITBPainter* previous = installed ? installed : &HeadlessTBPainter();
    installed = painter;
    return previous;
}

}  // namespace mosaro
