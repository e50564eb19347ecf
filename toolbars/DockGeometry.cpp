/*
 * Computes the geometry of docked and floating toolbar windows from plain points, sizes and
 * rectangles, without touching any window. The docked hit test builds on the non-client size,
 * client origin and close-button helpers, so all four must agree on where the border and handle
 * lie. The drag loop combines DragRect, InDockZone and ChooseDockRow to choose a dock, a row and a
 * rectangle for each pointer position. The remaining helpers keep rectangles on screen, resize a
 * floating frame by its edges, pick a wrap size and decide whether a floating window shows, and no
 * state is kept between calls.
 */
#include "toolbars/DockGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace mosaro {

int DragHandleSizeFor(TTBDragHandleStyle style, bool closeButtonWhenDocked) {
    // A docked close button overrides the style and always gives a handle 14 wide.
    if (closeButtonWhenDocked) return 14;
    switch (style) {
        case dhDouble: return 9;
        case dhSingle: return 6;
        case dhNone: return 0;
    }
    // Reached only for a value outside the enum.
    return 0;
}

TSize DockedNCSize(bool vertical, bool allowDrag, int handleSize) {
    TSize size{2 * kDockedBorder, 2 * kDockedBorder};
    // The handle lies along the row. Example: a horizontal dock with handle 9 gives (13, 4).
    if (allowDrag) (vertical ? size.cy : size.cx) += handleSize;
    return size;
}

TPoint DockedClientOrigin(bool vertical, bool allowDrag, int handleSize) {
    TPoint p{kDockedBorder, kDockedBorder};
    // Mirrors DockedNCSize: the client starts past the border and, when dragging is allowed, the
    // handle, so handle 9 in a horizontal dock gives (11, 2).
    if (allowDrag) (vertical ? p.Y : p.X) += handleSize;
    return p;
}

TRect DockedCloseButtonRect(bool vertical, int handleSize, int clientWidth) {
    const int side = handleSize - 3;
    // Horizontal: the button sits near the top-left of the handle. Vertical: it is right-aligned
    // to the client's right edge at the top. Example: handle 14 gives side 11, and client width
    // 100 gives left 91.
    if (!vertical) return {3, 2, 3 + side, 2 + side};
    const int left = clientWidth + 2 - side;
    return {left, 3, left + side, 3 + side};
}

TTBDockedHit DockedHitTest(TPoint p, TSize windowSize, bool vertical, bool allowDrag, int handleSize,
                           bool closeButtonWhenDocked) {
    const TSize nc = DockedNCSize(vertical, allowDrag, handleSize);
    const TPoint o = DockedClientOrigin(vertical, allowDrag, handleSize);
    const TRect client{o.X, o.Y, o.X + windowSize.cx - nc.cx, o.Y + windowSize.cy - nc.cy};
    // The client rectangle is half-open and tested first, so the button and the handle only take
    // non-client points.
    if (p.X >= client.Left && p.X < client.Right && p.Y >= client.Top && p.Y < client.Bottom) return dhtClient;
    // The button exists only where a handle does; everything else in the non-client area, the
    // border included, counts as the drag handle.
    if (closeButtonWhenDocked && allowDrag) {
        const TRect b = DockedCloseButtonRect(vertical, handleSize, windowSize.cx - nc.cx);
        if (p.X >= b.Left && p.X < b.Right && p.Y >= b.Top && p.Y < b.Bottom) return dhtCloseButton;
    }
    return dhtDragHandle;
}

bool OverDragHandle(TPoint p, bool vertical, int handleSize, TTBDragHandleStyle style) {
    if (style == dhNone) return false;
    // Measured from the window's leading edge, the 2-pixel border included. Example: handle 9
    // gives X below 11 in a horizontal dock.
    return (vertical ? p.Y : p.X) < handleSize + 2;
}

TRect DragRect(TPoint cursor, const TGrab& grab, TSize targetSize) {
    // The grab offset scales with the size change. Example: grabbed at x 50 of 200 with a target
    // 100 wide gives gx 25, so cursor 300 gives left 275; a zero grab size gives offset 0.
    const int gx = grab.Size.cx > 0 ? grab.Offset.X * targetSize.cx / grab.Size.cx : 0;
    const int gy = grab.Size.cy > 0 ? grab.Offset.Y * targetSize.cy / grab.Size.cy : 0;
    const int left = cursor.X - gx;
    const int top = cursor.Y - gy;
    return {left, top, left + targetSize.cx, top + targetSize.cy};
}

namespace {
bool Meets(const TRect& a, const TRect& b) {
    // Strict overlap: rectangles that only share an edge do not meet.
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}
}  // namespace

bool InDockZone(const TRect& dock, bool vertical, const TRect& dragRect, TPoint cursor, const TGrab& grab) {
    constexpr int kInflate = 3;
    constexpr int kTolerance = 25;
    const TRect inflated{dock.Left - kInflate, dock.Top - kInflate, dock.Right + kInflate, dock.Bottom + kInflate};
    if (!Meets(dragRect, inflated)) return false;
    // Across the dock: the part of the window beyond the grab point reaches into the dock.
    const int across = vertical ? grab.Size.cx : grab.Size.cy;
    const int grabAcross = vertical ? grab.Offset.X : grab.Offset.Y;
    // Example: a horizontal dock with a window 40 high grabbed at y 10 gives before 18 and after
    // 7; a zero size splits 12 and 13.
    const int before = across > 0 ? kTolerance * (across - grabAcross) / across : kTolerance / 2;
    const int after = kTolerance - before;
    if (!vertical) {
        return cursor.X >= dock.Left && cursor.X < dock.Right && cursor.Y >= dock.Top - before &&
               cursor.Y < dock.Bottom + after;
    }
    return cursor.Y >= dock.Top && cursor.Y < dock.Bottom && cursor.X >= dock.Left - before &&
           cursor.X < dock.Right + after;
}

TRowChoice ChooseDockRow(const std::vector<TRowExtent>& rows, int pos, bool fullSizeWindow) {
    // A position above the dock asks for a new row 0.
    if (pos < 0) return {0, true};
    int offset = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int t = rows[r].Thickness;
        // A row of no thickness takes no space and cannot be chosen.
        if (t <= 0) continue;
        if (pos < offset + t) {
            const int within = pos - offset;
            // Example: thickness 28 gives before 7 and an after-zone from 21, so within 0-6 asks
            // for a new row r, 21-27 a new row r+1, and otherwise row r; full-size gives before
            // 14.
            const int before = (rows[r].FullSize || fullSizeWindow) ? t / 2 : t / 4;
            if (within < before) return {static_cast<int>(r), true};
            if (within >= t - t / 4) return {static_cast<int>(r) + 1, true};
            return {static_cast<int>(r), false};
        }
        offset += t;
    }
    return {static_cast<int>(rows.size()), true};
}

TRect KeepRectOnScreen(const TRect& rect, const TRect& area, bool onlyWhenOff) {
    if (onlyWhenOff && Meets(rect, area)) return rect;
    TRect r = rect;
    auto shift = [&r](int dx, int dy) {
        r.Left += dx, r.Right += dx, r.Top += dy, r.Bottom += dy;
    };
    // Right and bottom are fixed first, so a rectangle larger than the area ends with its left and
    // top edges inside.
    if (r.Right > area.Right) shift(area.Right - r.Right, 0);
    if (r.Bottom > area.Bottom) shift(0, area.Bottom - r.Bottom);
    if (r.Left < area.Left) shift(area.Left - r.Left, 0);
    if (r.Top < area.Top) shift(0, area.Top - r.Top);
    return r;
}

TRect ClampFloatingRect(const TRect& rect, const TRect& area, int caption) {
    TRect r = rect;
    auto shift = [&r](int dx, int dy) {
        r.Left += dx, r.Right += dx, r.Top += dy, r.Bottom += dy;
    };
    // The caption stays reachable: its top inside the area, its row not past the bottom, and at
    // least part of it across.
    if (r.Top < area.Top) shift(0, area.Top - r.Top);
    // The top is kept inside first and then the caption band is kept above the bottom; the rest of
    // the frame may still reach past the bottom.
    if (r.Top + caption > area.Bottom) shift(0, area.Bottom - caption - r.Top);
    if (r.Right > area.Right) shift(area.Right - r.Right, 0);
    // Left is applied last, so a frame wider than the area keeps its left edge inside.
    if (r.Left < area.Left) shift(area.Left - r.Left, 0);
    return r;
}

TPoint ClampPoint(TPoint p, const TRect& area) {
    // Right and Bottom are exclusive, so the last pixel inside is the limit; max keeps lo at or
    // below hi for an empty area, as std::clamp requires.
    return {std::clamp(p.X, area.Left, std::max(area.Left, area.Right - 1)),
            std::clamp(p.Y, area.Top, std::max(area.Top, area.Bottom - 1))};
}

uint8_t SizingEdgesAt(TPoint p, TSize size, TSize border, int corner) {
    uint8_t edges = 0;
    // Points outside the frame hit no edge.
    if (p.X < 0 || p.Y < 0 || p.X >= size.cx || p.Y >= size.cy) return 0;
    const bool left = p.X < border.cx, right = p.X >= size.cx - border.cx;
    const bool top = p.Y < border.cy, bottom = p.Y >= size.cy - border.cy;
    if (left) edges |= seLeft;
    if (right) edges |= seRight;
    if (top) edges |= seTop;
    if (bottom) edges |= seBottom;
    if (!edges) return 0;
    // Corners reach along the edges.
    if ((left || right) && !(top || bottom)) {
        if (p.Y < corner) edges |= seTop;
        else if (p.Y >= size.cy - corner) edges |= seBottom;
    } else if ((top || bottom) && !(left || right)) {
        if (p.X < corner) edges |= seLeft;
        else if (p.X >= size.cx - corner) edges |= seRight;
    }
    return edges;
}

TRect ResizedRect(const TRect& original, uint8_t edges, TPoint delta, TSize minSize, TSize maxSize) {
    TRect r = original;
    auto limit = [](int size, int lo, int hi) {
        // A hi of 0 or less sets no maximum, and the minimum is applied last, so it wins when the
        // two conflict.
        if (hi > 0) size = std::min(size, hi);
        return std::max(size, lo);
    };
    // Each moved edge is placed from the fixed opposite edge. Example: right edge on width 200
    // with delta -150 and min 80 gives width 80.
    if (edges & seLeft) r.Left = r.Right - limit(original.Width() - delta.X, minSize.cx, maxSize.cx);
    if (edges & seRight) r.Right = r.Left + limit(original.Width() + delta.X, minSize.cx, maxSize.cx);
    if (edges & seTop) r.Top = r.Bottom - limit(original.Height() - delta.Y, minSize.cy, maxSize.cy);
    if (edges & seBottom) r.Bottom = r.Top + limit(original.Height() + delta.Y, minSize.cy, maxSize.cy);
    return r;
}

int ChooseWrapSize(const std::vector<int>& dims, int start, int want) {
    // With no sizes there is no choice, so the result is -1.
    if (dims.empty()) return -1;
    start = std::clamp(start, 0, static_cast<int>(dims.size()) - 1);
    int deadZone = 12;
    const auto at = [&](int i) { return dims[static_cast<std::size_t>(i)]; };
    // The dead zone stays one short of each neighbour so it never covers another size. Example:
    // dims 100, 110 and 200 with start 1 give zone 9, so want 118 keeps index 1.
    if (start > 0) deadZone = std::min(deadZone, at(start) - at(start - 1) - 1);
    if (start + 1 < static_cast<int>(dims.size())) deadZone = std::min(deadZone, at(start + 1) - at(start) - 1);
    if (std::abs(want - at(start)) <= deadZone) return start;
    int best = 0;
    for (int i = 1; i < static_cast<int>(dims.size()); ++i)
        if (std::abs(want - at(i)) < std::abs(want - at(best))) best = i;
    return best;
}

bool FloatingShouldShow(const TFloatingShowState& s) {
    if (!s.Visible) return false;
    // A window floating on top of all forms shows whether or not its parent form does.
    if (!s.OnTopOfAllForms && !s.ParentFormShowing) return false;
    if (s.HideWhenInactive && !s.ApplicationActive) return false;
    return true;
}

}  // namespace mosaro
