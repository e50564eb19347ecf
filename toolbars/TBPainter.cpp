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

ITBPainter& TBPainter() { return installed ? *installed : HeadlessTBPainter(); }

ITBPainter* SetTBPainter(ITBPainter* painter) {
    ITBPainter* previous = installed ? installed : &HeadlessTBPainter();
    installed = painter;
    return previous;
}

}  // namespace mosaro
