/*
 * Computes the point lists and rectangles the Default theme draws with, using integer arithmetic
 * on the given rectangle, with no drawing and no state. Most shapes anchor on the rectangle's
 * centre, found by integer division, and a held or shifted state moves the anchor by one pixel.
 * The size-grip helpers chain: DefaultSizeGripLines builds its diagonals through
 * SizeGripDiagonals, then sizes the corner polyline by how many lines came back.
 */
#include "themes/TXDefaultGeometry.h"

#include <algorithm>

#include "classlib/SystemColors.h"

namespace mosaro {

TTXTriangle DropDownArrowPoints(const TRect& r, bool shifted, bool vertical) {
    // Example: r = (0, 0, 10, 10) gives the centre (5, 4), so the down arrow is (3, 4), (7, 4),
    // (5, 6).
    int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2 - 1;
    if (shifted) {
        ++x;
        ++y;
    }
    if (vertical) return {{{x, y + 2}, {x, y - 2}, {x - 2, y}}};
    return {{{x - 2, y}, {x + 2, y}, {x, y + 2}}};
}

TTXTriangle SubmenuArrowPoints(const TRect& r, int tickWidth, int xInset) {
    // Example: TickWidth 15 and XInset 0 on Right 100 give x = 100 - 10 = 90, and the tip is at x
    // + 3 = 93.
    const int x = r.Right - (2 * tickWidth) / 3 - xInset;
    const int y = r.Top + r.Height() / 2;
    return {{{x, y - 3}, {x, y + 3}, {x + 3, y}}};
}

std::array<TPoint, 7> CheckTickPoints(const TRect& r) {
    const int x = (r.Left + r.Right) / 2 - 1, y = (r.Top + r.Bottom) / 2;
    return {{{x - 2, y - 1}, {x, y + 1}, {x + 4, y - 3}, {x + 4, y - 2}, {x, y + 2}, {x - 2, y}, {x - 2, y - 1}}};
}

std::array<TPoint, 5> CheckTickHighlightPoints(const TRect& r) {
    const int x = (r.Left + r.Right) / 2 - 1, y = (r.Top + r.Bottom) / 2;
    return {{{x - 3, y - 1}, {x - 3, y}, {x, y + 3}, {x + 5, y - 2}, {x + 5, y - 4}}};
}

TRect RadioDotRect(const TRect& r) {
    const int x = (r.Left + r.Right) / 2 - 1, y = (r.Top + r.Bottom) / 2;
    return {x - 2, y - 3, x + 4, y + 3};
}

TRect RadioRingRect(const TRect& r) {
    const int x = (r.Left + r.Right) / 2 - 1, y = (r.Top + r.Bottom) / 2;
    return {x - 3, y - 4, x + 5, y + 4};
}

std::array<TPoint, 6> FrameCheckTickPoints(const TRect& inside) {
    const int x = (inside.Left + inside.Right) / 2 - 1, y = (inside.Top + inside.Bottom) / 2;
    return {{{x - 2, y + 1}, {x, y + 3}, {x + 4, y - 1}, {x + 4, y - 3}, {x, y + 1}, {x - 2, y - 1}}};
}

TTXTriangle SpinUpArrowPoints(const TRect& b, bool held) {
    const int d = held ? 1 : 0;
    // The up arrow sits a quarter of the way down, rounded up by the +3: Top 0 and Bottom 16 give
    // y = 19 / 4 = 4, with the apex two rows above at 2.
    const int x = (b.Left + b.Right) / 2 + d, y = (3 * b.Top + b.Bottom + 3) / 4 + d;
    return {{{x - 2, y}, {x + 2, y}, {x, y - 2}}};
}

TTXTriangle SpinDownArrowPoints(const TRect& b, bool held) {
    const int d = held ? 1 : 0;
    // The down arrow sits three quarters of the way down, less one: Top 0 and Bottom 16 give (48 -
    // 4) / 4 = 11, with the apex at 13.
    const int x = (b.Left + b.Right) / 2 + d, y = (b.Top + 3 * b.Bottom - 4) / 4 + d;
    return {{{x - 2, y}, {x + 2, y}, {x, y + 2}}};
}

bool PageScrollTrianglePoints(const TRect& r, int buttonType, TTXTriangle& p) {
    const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
    // The half-size s is three quarters of the shorter half-extent: a 20 by 12 rectangle at the
    // origin has x 10, y 6 and s = 18 / 4 = 4.
    const int s = (3 * std::min(x - r.Left, y - r.Top)) / 4;
    switch (buttonType) {
        case 1:
            p = {{{x + s, y + s / 2}, {x, y + s / 2 - s}, {x - s, y + s / 2}}};
            return true;
        case 2: {
            // The centre is taken with the extent less one, so in a rectangle with Top 0, Bottom
            // 12 and s 4 the up triangle spans rows 4 to 8 and the down one rows 3 to 7.
            const int y2 = (r.Top + r.Bottom - 1) / 2 - s / 2;
            p = {{{x + s, y2}, {x, y2 + s}, {x - s, y2}}};
            return true;
        }
        case 3: {
            const int x2 = x + s / 2;
            p = {{{x2, y + s}, {x2 - s, y}, {x2, y - s}}};
            return true;
        }
        case 4: {
            const int x2 = (r.Left + r.Right - 1) / 2 - s / 2;
            p = {{{x2, y + s}, {x2 + s, y}, {x2, y - s}}};
            return true;
        }
        default:
            return false;
    }
}

std::vector<TRect> DragHandleBars(const TRect& handle, bool vertical, int style, bool closeButton) {
    // offsets across the strip by style (double, none, single), without and with a close button
    static constexpr int kOffsets[2][3] = {{2, 0, 2}, {3, 0, 5}};
    std::vector<TRect> bars;
    // Style 1 (none) and any value outside 0 to 2 return no bars; this check also keeps the
    // kOffsets index in range.
    if (style < 0 || style > 2 || style == 1) return bars;
    const int offset = kOffsets[closeButton ? 1 : 0][style];
    const int count = style == 0 ? 2 : 1;
    for (int i = 0; i < count; ++i) {
        // Each further bar moves three pixels across: the double style without a close button puts
        // its bars at offsets 2 and 5.
        const int across = offset + 3 * i;
        if (vertical) {
            const int y = handle.Top + across;
            bars.push_back({handle.Left + 1, y, handle.Right - 1, y + 3});
        } else {
            const int x = handle.Left + across;
            bars.push_back({x, handle.Top + 1, x + 3, handle.Bottom - 1});
        }
    }
    return bars;
}

std::vector<TTXGripLine> DefaultSizeGripLines(const TRect& r, TColor statusColor, std::array<TPoint, 3>& corner) {
    std::vector<TTXGripLine> lines =
        SizeGripDiagonals({r.Right - 2, r.Bottom - 2}, std::min(r.Width(), r.Height()), statusColor);
    // The corner polyline's length follows the number of diagonals: three passes of 2, 3 or 4
    // lines give d of 6, 9 or 12.
    const int d = static_cast<int>(lines.size());
    corner = {{{r.Right - d - 1, r.Bottom - 1}, {r.Right - 1, r.Bottom - 1}, {r.Right - 1, r.Bottom - d - 2}}};
    return lines;
}

std::vector<TTXGripLine> SizeGripDiagonals(TPoint last, int size, TColor first) {
    std::vector<TColor> pass;
    // The colour pass depends on the grip size: size 10, for example, gives first, shadow,
    // highlight, repeated three times for nine lines.
    if (size < 9) {
        pass = {clBtnShadow, clBtnHighlight};
    } else if (size < 12) {
        pass = {first, clBtnShadow, clBtnHighlight};
    } else if (size < 15) {
        pass = {clBtnShadow, clBtnShadow, clBtnHighlight};
    } else {
        pass = {first, clBtnShadow, clBtnShadow, clBtnHighlight};
    }
    std::vector<TTXGripLine> lines;
    int d = 0;
    for (int n = 0; n < 3; ++n) {
        for (TColor c : pass) {
            // Line d starts d pixels left of Last on its row and runs diagonally up to one column
            // right of Last. Because the end point is left out, the last pixel drawn is (Last.X,
            // Last.Y - d).
            lines.push_back({{last.X - d, last.Y}, {last.X + 1, last.Y - 1 - d}, c});
            ++d;
        }
    }
    return lines;
}

}  // namespace mosaro
