/*
 * Integer arithmetic for popup animations. Progress is scaled to 0..254, and slide offsets shrink
 * to zero as progress nears 255. A pointer test lets the worker stop the animation early.
 */
#include "toolbars/TBAnimMath.h"

#include "toolbars/TBText.h"

namespace mosaro {

int AnimationProgress(int64_t elapsed, int duration, int initial) {
    if (duration <= 0 || elapsed < 0 || elapsed >= duration) return -1;
    // Example: elapsed 75 of duration 150 with initial 40 gives 75*255/150 + 40 = 127 + 40 = 167.
    const int64_t p = elapsed * 255 / duration + initial;
    if (p < 0 || p >= 255) return -1;
    return static_cast<int>(p);
}

TPoint AnimationOffset(TTBAnimDirections directions, int width, int height, int progress) {
    TPoint d;
    if (directions & tbadDown) {
        // At progress 0 the offset is -height; it reaches 0 only at progress 255.
        d.Y = MulDiv(height, progress, 255) - height;
    } else if (directions & tbadUp) {
        d.Y = height - MulDiv(height, progress, 255);
    }
    if (directions & tbadRight) {
        d.X = MulDiv(width, progress, 255) - width;
    } else if (directions & tbadLeft) {
        d.X = width - MulDiv(width, progress, 255);
    }
    return d;
}

bool AnimationCursorEntered(TPoint& last, TPoint now, const TRect& clientRect) {
    if (now == last) return false;
    if (now.X >= clientRect.Left && now.X < clientRect.Right && now.Y >= clientRect.Top && now.Y < clientRect.Bottom)
        return true;
    last = now;
    return false;
}

}  // namespace mosaro
