/*
 * Works out the striped look's geometry and colours from arguments alone: stripe colours from a
 * colour's luma, the stripe rows to paint inside a clip, a rounded outline, the 8x8 dot pattern,
 * the centred area for direct dots, and the size grip's lines. Each function stands alone and
 * shares no state.
 */
#include "themes/TXStripesGeometry.h"

#include <algorithm>

#include "themes/TXColors.h"

namespace mosaro {

TTXStripeColors StripeColors(TColor color) {
    const int l = ColorLuma(color);
    // A darker background gets a stronger lift; for example, luma 100 gives 16 + 100 / 20 = 21,
    // and luma 200 or more gives 16.
    const int up = l < 200 ? 16 + (200 - l) / 20 : 16;
    return {AdjustBrightness(color, up), AdjustBrightness(color, -16)};
}

std::vector<TTXStripeRow> StripeRows(const TRect& area, const TRect& clip) {
    std::vector<TTXStripeRow> rows;
    const int top = std::max(area.Top, clip.Top), bottom = std::min(area.Bottom, clip.Bottom);
    if (top >= bottom || std::max(area.Left, clip.Left) >= std::min(area.Right, clip.Right)) return rows;
    // the period holding the clip's top (top >= area.Top, so the division truncates downward)
    for (int y = area.Top + (top - area.Top) / 5 * 5; y < area.Bottom && y < bottom; y += 5) {
        if (y >= top) rows.push_back({y, false});
        // The light row is checked against the clip's and area's bottoms on its own, because it
        // can lie past either even when its dark row does not.
        if (y + 1 >= top && y + 1 < bottom && y + 1 < area.Bottom) rows.push_back({y + 1, true});
    }
    return rows;
}

std::array<TPoint, 9> RoundedFramePoints(const TRect& r, int a, int b) {
    // Right and Bottom are exclusive, so the outline runs on the last pixel inside. The ninth
    // point repeats the first to close the polyline.
    const int right = r.Right - 1, bottom = r.Bottom - 1;
    return {{{r.Left + a, r.Top},
             {right - b, r.Top},
             {right, r.Top + b},
             {right, bottom - b},
             {right - b, bottom},
             {r.Left + a, bottom},
             {r.Left, bottom - a},
             {r.Left, r.Top + a},
             {r.Left + a, r.Top}}};
}

std::array<TColor, 64> DotPattern(TColor base, TColor light, TColor dark) {
    std::array<TColor, 64> p;
    p.fill(base);
    for (int y : {0, 4})
        for (int x : {0, 4}) {
            p[static_cast<size_t>(y * 8 + x)] = light;
            p[static_cast<size_t>((y + 1) * 8 + x + 1)] = dark;
        }
    return p;
}

TRect DirectDotArea(const TRect& r) {
    auto trim = [](int from, int to, int& outFrom, int& outTo) {
        const int len = to - from;
        // Keeps the largest 4k + 2 that fits. For a length of 13, 11 / 4 * 4 + 2 = 10 pixels are
        // kept, starting 1 in. Lengths below 2 give an empty span at the middle.
        const int kept = len < 2 ? 0 : (len - 2) / 4 * 4 + 2;
        outFrom = from + (len - kept) / 2;
        outTo = outFrom + kept;
    };
    TRect a;
    trim(r.Left, r.Right, a.Left, a.Right);
    trim(r.Top, r.Bottom, a.Top, a.Bottom);
    return a;
}

std::vector<TTXGripLine> StripesSizeGripLines(const TRect& r, TColor light, TColor dark) {
    const int s = std::min(r.Width(), r.Height());
    std::vector<TTXGripLine> lines;
    // Each line bumps d by one and the branches add gaps, so every size gives six lines. For s of
    // 13 or more the offsets are 2, 4, 6, 8, 10 and 12, alternating dark and light.
    int d = 2;
    auto line = [&](TColor c) {
        lines.push_back({{r.Right - 2 - d, r.Bottom - 2}, {r.Right - 1, r.Bottom - 3 - d}, c});
        ++d;
    };
    for (int n = 0; n < 3; ++n) {
        if (s < 9) {
            line(dark);
            line(light);
        } else if (s < 13) {
            line(dark);
            line(light);
            ++d;
        } else {
            line(dark);
            ++d;
            line(light);
            ++d;
        }
    }
    return lines;
}

}  // namespace mosaro
