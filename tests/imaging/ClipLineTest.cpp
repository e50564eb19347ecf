/*
 * Feeds ClipLine a table of segments and boxes, one row at a time. The four end points are copied
 * into locals that the call rewrites in place. The visible flag is compared first. Only when both
 * the call and the row say visible are the clipped end points compared, so invisible rows carry
 * zero end points that are never read.
 */
#include "imaging/ClipLine.h"

#include <gtest/gtest.h>

namespace mosaro {
namespace {

// One table row: a segment, the box given by its minimum and maximum corners with the borders
// counted as inside, whether any part should remain, and where the ends should land.
struct ClipCase {
    const char* what;
    int32_t x1, y1, x2, y2;       // segment
    int32_t minX, minY, maxX, maxY;
    bool visible;
    int32_t cx1, cy1, cx2, cy2;   // expected end points when visible
};

TEST(ClipLine, Table) {
    const ClipCase cases[] = {
        {"inside, unchanged", 1, 1, 9, 9, 0, 0, 10, 10, true, 1, 1, 9, 9},
        {"on the borders counts as inside", 0, 10, 10, 0, 0, 0, 10, 10, true, 0, 10, 10, 0},
        {"wholly left", -5, 1, -1, 9, 0, 0, 10, 10, false, 0, 0, 0, 0},
        {"wholly above", 1, -5, 9, -1, 0, 0, 10, 10, false, 0, 0, 0, 0},
        {"wholly below right", 11, 12, 30, 40, 0, 0, 10, 10, false, 0, 0, 0, 0},
        {"horizontal across the left edge", -5, 5, 5, 5, 0, 0, 10, 10, true, 0, 5, 5, 5},
        {"horizontal across both edges", 15, 3, -5, 3, 0, 0, 10, 10, true, 10, 3, 0, 3},
        {"vertical across top and bottom", 5, -5, 5, 15, 0, 0, 10, 10, true, 5, 0, 5, 10},
        {"diagonal through two corners", -5, -5, 15, 15, 0, 0, 10, 10, true, 0, 0, 10, 10},
        {"missing a corner", -6, 4, 4, -6, 0, 0, 10, 10, false, 0, 0, 0, 0},
        {"touching a corner only", -20, -10, 10, 20, 0, 0, 10, 10, true, 0, 10, 0, 10},
        // The vertical move brings point 1 onto the right border (x = 5): it is inside now and
        // must not be moved again with its old "left" code.
        {"moved onto the border", -1, -100, 10, 100, 0, 0, 5, 5, true, 5, 0, 5, 5},
        {"16.16 values", -0x10000, 0x20000, 0x50000, 0x20000, 0, 0, 0x40000, 0x40000, true, 0,
         0x20000, 0x40000, 0x20000},
    };
    for (const ClipCase& c : cases) {
        int32_t x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        // The locals are fresh copies each round, because ClipLine overwrites them. The bounds go
        // in as the minimum corner, then the maximum corner.
        const bool visible = ClipLine(x1, y1, x2, y2, c.minX, c.minY, c.maxX, c.maxY);
        EXPECT_EQ(visible, c.visible) << c.what;
        // Checking both flags keeps a visibility mismatch, already reported above with the row's
        // name, from also reporting four meaningless coordinate mismatches.
        if (visible && c.visible) {
            EXPECT_EQ(x1, c.cx1) << c.what;
            EXPECT_EQ(y1, c.cy1) << c.what;
            EXPECT_EQ(x2, c.cx2) << c.what;
            EXPECT_EQ(y2, c.cy2) << c.what;
        }
    }
}

}  // namespace
}  // namespace mosaro
