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

// Each painter installed takes the painting over until the next; installing returns the one in
// use before (nullptr puts the headless one back, which paints nothing).
TEST(TBPainterTest, InstallingReturnsThePainterItReplaces) {
    ViewFakes fakes;
    TForm form;
    auto* bar = new TTBCustomToolbar(&form);
    AddItem(bar->Items(), "&File");
    RecordingPainter first, second;
    ITBPainter* old = SetTBPainter(&first);
    const ScopeExit restore([&] { SetTBPainter(old); });
    EXPECT_NE(old, &first);
    EXPECT_EQ(&TBPainter(), &first);
    bar->PaintWindow();
    EXPECT_EQ(SetTBPainter(&second), &first);
    EXPECT_EQ(&TBPainter(), &second);
    bar->PaintWindow();
    bar->PaintWindow();
    EXPECT_EQ(SetTBPainter(nullptr), &second);
    EXPECT_EQ(&TBPainter(), &HeadlessTBPainter());
    bar->PaintWindow();
    EXPECT_EQ(first.toolbars.size(), 1u);
    EXPECT_EQ(second.toolbars.size(), 2u);
    EXPECT_EQ(SetTBPainter(&first), &HeadlessTBPainter());
    bar->PaintWindow();
    EXPECT_EQ(first.toolbars.size(), 2u);
    EXPECT_EQ(SetTBPainter(old), &first);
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
