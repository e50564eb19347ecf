/*
 * Gives the OfficeXP theme its shapes. It wraps the classic geometry helpers for arrows, ticks,
 * the radio dot, page-scroll triangles and size grip lines, and adds its own spin arrows, octagon
 * bands, corner-cut ring, parent-to-popup join line, grip lines and grip offsets. Every function
 * is pure: it takes rectangles with exclusive right and bottom edges and returns points or
 * rectangles, dropping empty pieces where checked.
 */
#include "themes/TXOfficeXPGeometry.h"

#include <algorithm>

#include "classlib/SystemColors.h"

namespace mosaro {

TTXTriangle XPDropDownArrow(const TRect& r, bool vertical) { return DropDownArrowPoints(r, false, vertical); }

TTXTriangle XPSubmenuArrow(const TRect& r, int tickWidth) {
    // the item's own middle: items are painted where they lie in their view
    return SubmenuArrowPoints(r, tickWidth, 1);
}

std::array<TPoint, 7> XPCheckTick(const TRect& r) { return CheckTickPoints(r); }

TRect XPRadioDot(const TRect& r) { return RadioDotRect(r); }

// Example: half (0,0,10,8) gives x 5. The up arrow uses y (0+8-1)/2 = 3, giving a base (3,4)-(7,4)
// and a tip (5,2); the down arrow uses y 4, giving a base (3,3)-(7,3) and a tip (5,5).
TTXTriangle XPSpinArrow(const TRect& half, bool up) {
    const int x = (half.Left + half.Right) / 2;
    if (up) {
        const int y = (half.Top + half.Bottom - 1) / 2;
        return {{{x - 2, y + 1}, {x + 2, y + 1}, {x, y - 1}}};
    }
    const int y = (half.Top + half.Bottom) / 2;
    return {{{x - 2, y - 1}, {x + 2, y - 1}, {x, y + 1}}};
}

bool XPPageScrollTriangle(const TRect& inner, int buttonType, TTXTriangle& t) {
    return PageScrollTrianglePoints(inner, buttonType, t);
}

std::array<TPoint, 6> XPFrameControlTick(const TRect& r) { return FrameCheckTickPoints(r); }

// Example: R (0,0,10,10) gives (2,1,8,2), (1,2,9,8) and (2,8,8,9), so the top and bottom bands are
// one pixel shorter at each end than the middle band.
std::array<TRect, 3> XPOctagonRects(const TRect& r) {
    const int l = r.Left + 1, t = r.Top + 1, rr = r.Right - 1, b = r.Bottom - 1;
    return {{Rect(l + 1, t, rr - 1, t + 1), Rect(l, t + 1, rr, b - 1), Rect(l + 1, b - 1, rr - 1, b)}};
}

// Negative border parts count as zero. innerTop and innerBottom are clamped so they never cross,
// even when the border is thicker than half the height.
std::vector<TRect> XPCutCornerRing(const TRect& o, TPoint border) {
    std::vector<TRect> out;
    auto add = [&](TRect r) {
        if (r.Right > r.Left && r.Bottom > r.Top) out.push_back(r);
    };
    const int bx = std::max(border.X, 0), by = std::max(border.Y, 0);
    const int innerTop = std::min(o.Top + by, o.Bottom), innerBottom = std::max(o.Bottom - by, innerTop);
    // The outermost rows are one pixel short at each end to cut the corners. Example: o
    // (0,0,10,10) with border (1,1) keeps (1,0,9,1) and (1,9,9,10), and its two middle bands come
    // out empty and are dropped.
    if (by > 0) {
        add(Rect(o.Left + 1, o.Top, o.Right - 1, o.Top + 1));
        add(Rect(o.Left, o.Top + 1, o.Right, innerTop));
        add(Rect(o.Left, innerBottom, o.Right, o.Bottom - 1));
        add(Rect(o.Left + 1, o.Bottom - 1, o.Right - 1, o.Bottom));
    }
    if (bx > 0) {
        // the corner pixels lie in the top and bottom bands unless there are none
        const int top = by > 0 ? innerTop : o.Top + 1, bottom = by > 0 ? innerBottom : o.Bottom - 1;
        // The side bands are clamped to Outer's width. In the example above they are (0,1,1,9) and
        // (9,1,10,9).
        add(Rect(o.Left, top, std::min(o.Left + bx, o.Right), bottom));
        add(Rect(std::max(o.Right - bx, o.Left), top, o.Right, bottom));
    }
    return out;
}

// The edges are tested in order: item above, below, left of, then right of the popup, and the
// first edge where the item's last row or column equals the popup's edge row or column wins.
// Example: popup (0,10,100,200) with parent (5,0,50,11) yields the line (6,10,49,11).
bool XPParentJoinLine(const TRect& p, const TRect& parent, TRect& line) {
    if (parent.Right <= parent.Left || parent.Bottom <= parent.Top) return false;
    // between the item's ends (its own frame lines left out), within the popup's outer edge
    const int x1 = std::max(parent.Left + 1, p.Left), x2 = std::min(parent.Right - 1, p.Right);
    const int y1 = std::max(parent.Top + 1, p.Top), y2 = std::min(parent.Bottom - 1, p.Bottom);
    if (parent.Bottom - 1 == p.Top) {
        line = Rect(x1, p.Top, x2, p.Top + 1);
    } else if (parent.Top == p.Bottom - 1) {
        line = Rect(x1, p.Bottom - 1, x2, p.Bottom);
    } else if (parent.Right - 1 == p.Left) {
        line = Rect(p.Left, y1, p.Left + 1, y2);
    } else if (parent.Left == p.Right - 1) {
        line = Rect(p.Right - 1, y1, p.Right, y2);
    } else {
        return false;
    }
    return line.Right > line.Left && line.Bottom > line.Top;
}

std::vector<TRect> XPGripLines(const TRect& strip, bool alongY) {
    std::vector<TRect> lines;
    if (alongY) {
        // Example: a strip from Top 0 to Bottom 12 gives lines at y 3, 5 and 7, since the loop
        // stops before 9.
        for (int y = strip.Top + 3; y < strip.Bottom - 3; y += 2) lines.push_back(Rect(strip.Left, y, strip.Right, y + 1));
    } else {
        for (int x = strip.Left + 3; x < strip.Right - 3; x += 2) lines.push_back(Rect(x, strip.Top, x + 1, strip.Bottom));
    }
    return lines;
}

// The tables are indexed by handle style; any style outside 0..2 gets offset 0.
int XPGripOffset(int dragHandleStyle, bool closeButton) {
    // double, none, single
    static constexpr int kPlain[3] = {2, 0, 1}, kWithClose[3] = {5, 0, 5};
    if (dragHandleStyle < 0 || dragHandleStyle > 2) return 0;
    return closeButton ? kWithClose[dragHandleStyle] : kPlain[dragHandleStyle];
}

std::vector<TTXGripStroke> XPSizeGripLines(const TRect& r) {
    // The lines start from the last pixel inside R's bottom-right corner and span R's shorter
    // side, with clBtnFace passed as the leading colour.
    return SizeGripDiagonals({r.Right - 1, r.Bottom - 1}, std::min(r.Width(), r.Height()), clBtnFace);
}

}  // namespace mosaro
