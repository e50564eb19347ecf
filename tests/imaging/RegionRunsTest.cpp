// The shape of a skinned window from its picture: runs of pixels other than the key colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/Bitmap.h"
#include "imaging/RegionRuns.h"

namespace mosaro {
namespace {

// One row per string: 'K' the key colour (black), 'N' white, 'R' pure red (B, G, R bytes 0, 0, 255).
void Paint(TBitmap& bmp, const std::vector<std::string>& rows) {
    bmp.SetPixelFormat(pf24bit);
    bmp.SetSize(static_cast<int32_t>(rows.empty() ? 0 : rows[0].size()), static_cast<int32_t>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            bmp.ScanLine(static_cast<int32_t>(y))[x] =
                rows[y][x] == 'K' ? 0u : rows[y][x] == 'R' ? 0x00FF0000u : 0x00FFFFFFu;
}

struct RunCase {
    const char* name;
    std::vector<std::string> rows;
    uint32_t key;
    std::vector<TRect> runs;
};

TEST(RegionRunsTest, RunsOfPixelsOtherThanTheKey) {
    const std::vector<RunCase> cases = {
        {"all key colour gives no region", {"KKK", "KKK"}, 0, {}},
        {"runs between key pixels", {"KNNKN"}, 0, {{1, 0, 3, 1}, {4, 0, 5, 1}}},
        {"a run open at the row's end ends at the width", {"KNN", "NNN"}, 0, {{1, 0, 3, 1}, {0, 1, 3, 2}}},
        {"rows of width 3 (padded in the file) are read whole", {"NKN", "KNK", "NNN"}, 0,
         {{0, 0, 1, 1}, {2, 0, 3, 1}, {1, 1, 2, 2}, {0, 2, 3, 3}}},
        // The key is B * 65536 + G * 256 + R: pure red is 255.
        {"the key's lowest byte is red", {"RNR"}, 255, {{1, 0, 2, 1}}},
        {"red is not the key 0xFF0000", {"RK"}, 0xFF0000, {{0, 0, 2, 1}}},
    };
    for (const RunCase& c : cases) {
        TBitmap bmp;
        Paint(bmp, c.rows);
        EXPECT_EQ(BitmapToRegion(bmp, c.key), c.runs) << c.name;
    }
}

TEST(RegionRunsTest, AnEmptyPictureGivesNoRegion) {
    TBitmap bmp;
    EXPECT_TRUE(BitmapToRegion(bmp, 0).empty());
}

TEST(RegionRunsTest, TheFourthByteIsIgnored) {
    TBitmap bmp;
    bmp.SetPixelFormat(pf32bit);
    bmp.SetSize(2, 1);
    bmp.ScanLine(0)[0] = 0xFF000000u;  // black with alpha: still the key
    bmp.ScanLine(0)[1] = 0x00000001u;
    EXPECT_EQ(BitmapToRegion(bmp, 0), (std::vector<TRect>{{1, 0, 2, 1}}));
}

}  // namespace
}  // namespace mosaro
