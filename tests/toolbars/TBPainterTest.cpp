// The painter seam: a toolbar paints its client area through the painter installed last (the one
// an install hands back can be put back; nullptr puts the headless one back).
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

// Each painter installed takes the toolbar's painting over until the next; the one an install
// hands back paints again once it is put back; nullptr leaves the painting to the headless
// painter, which reaches none of the test's.
TEST(TBPainterTest, EachInstalledPainterPaintsUntilTheNext) {
    ViewFakes fakes;
    TForm form;
    auto* bar = new TTBCustomToolbar(&form);
    AddItem(bar->Items(), "&File");
    RecordingPainter first, second;
    ITBPainter* old = SetTBPainter(&first);
    const ScopeExit restore([&] { SetTBPainter(old); });
    bar->PaintWindow();
    ITBPainter* handedBack = SetTBPainter(&second);
    bar->PaintWindow();
    bar->PaintWindow();
    EXPECT_EQ(first.toolbars.size(), 1u);
    EXPECT_EQ(second.toolbars.size(), 2u);
    SetTBPainter(nullptr);
    bar->PaintWindow();
    EXPECT_EQ(first.toolbars.size(), 1u);
    EXPECT_EQ(second.toolbars.size(), 2u);
    SetTBPainter(handedBack);
    bar->PaintWindow();
    EXPECT_EQ(first.toolbars, (std::vector<TTBCustomToolbar*>{bar, bar}));
    EXPECT_EQ(second.toolbars.size(), 2u);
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

// A menu item's caption: past the image column and 3 pixels, one pixel shorter when the item is
// exactly 4 pixels taller than the font's text (13 pixels here), moved down by the external
// leading.
TEST(TBPainterTest, TheClassicMenuCaptionsPlace) {
    ViewFakes fakes;
    const struct {
        int height, leading;
        TRect caption;
    } cases[] = {
        {17, 0, {23, 10, 100, 26}},
        {18, 0, {23, 10, 100, 28}},
        {16, 0, {23, 10, 100, 26}},
        {17, 2, {23, 12, 100, 26}},
    };
    for (const auto& c : cases) {
        fakes.measure.leading = c.leading;
        EXPECT_EQ(ClassicMenuCaptionRect({0, 10, 100, 10 + c.height}, 20, TTBFontSpec{}), c.caption) << c.height;
    }
}

}  // namespace
