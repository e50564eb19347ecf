// The painter seam: installing one returns the one it replaced (nullptr puts the headless one
// back), and a toolbar paints its client area through the painter in use.
#include <gtest/gtest.h>

#include "classlib/Forms.h"
#include "classlib/ScopeExit.h"
#include "tests/toolbars/TBViewFixtures.h"
#include "toolbars/TBPainter.h"
#include "toolbars/Toolbar.h"

using namespace mosaro;
using namespace mosaro::testing;

namespace {

// Counts the toolbars it is asked to paint; draws nothing.
class RecordingPainter final : public ITBPainter {
public:
    std::vector<TTBCustomToolbar*> toolbars;
    void PaintItem(TTBItemViewer&, TTBCanvas&, const TRect&, bool, bool, bool) override {}
    void DrawItemCaption(TTBItemViewer&, TTBCanvas&, const TRect&, const std::string&, bool, unsigned) override {}
    void PaintSeparator(TTBSeparatorItemViewer&, TTBCanvas&, const TRect&) override {}
    void PaintChevron(TTBChevronItemViewer&, TTBCanvas&, const TRect&, bool, bool) override {}
    void PaintEditItem(TTBEditItemViewer&, TTBCanvas&, const TRect&) override {}
    void DrawSubitems(TTBView&, TTBCanvas&) override {}
    void PaintToolbar(TTBCustomToolbar& toolbar) override { toolbars.push_back(&toolbar); }
};

TEST(TBPainterTest, InstallingReturnsThePainterItReplaces) {
    RecordingPainter first, second;
    ITBPainter* old = SetTBPainter(&first);
    const ScopeExit restore([&] { SetTBPainter(old); });
    EXPECT_EQ(&TBPainter(), &first);
    EXPECT_EQ(SetTBPainter(&second), &first);
    EXPECT_EQ(&TBPainter(), &second);
    EXPECT_EQ(SetTBPainter(nullptr), &second);
    EXPECT_EQ(&TBPainter(), &HeadlessTBPainter());
    EXPECT_EQ(SetTBPainter(old), &HeadlessTBPainter());
    EXPECT_EQ(&TBPainter(), old);
}

TEST(TBPainterTest, AToolbarPaintsThroughThePainterInUse) {
    ViewFakes fakes;
    TForm form;
    auto* bar = new TTBCustomToolbar(&form);
    AddItem(bar->Items(), "&File");
    RecordingPainter painter;
    ITBPainter* old = SetTBPainter(&painter);
    const ScopeExit restore([&] { SetTBPainter(old); });
    bar->PaintWindow();
    bar->PaintWindow();
    EXPECT_EQ(painter.toolbars, (std::vector<TTBCustomToolbar*>{bar, bar}));
}

}  // namespace
