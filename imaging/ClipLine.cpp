#include "imaging/ClipLine.h"

#include "imaging/LowLevel.h"

namespace mosaro {
namespace {

constexpr int kLeft = 1, kRight = 2, kAbove = 4, kBelow = 8;
constexpr int kXBits = kLeft | kRight;

int XCode(int32_t x, int32_t minX, int32_t maxX) {
    return x < minX ? kLeft : (x > maxX ? kRight : 0);
}

int YCode(int32_t y, int32_t minY, int32_t maxY) {
    return y < minY ? kAbove : (y > maxY ? kBelow : 0);
}

// Moves point (x, y) of the segment towards (ox, oy) onto the horizontal border it lies beyond.
void MoveToRow(int32_t& x, int32_t& y, int32_t ox, int32_t oy, int code, int32_t minY,
               int32_t maxY) {
    const int32_t newY = (code & kBelow) ? maxY : minY;
    x += MulDiv(newY - y, ox - x, oy - y);
    y = newY;
}

void MoveToColumn(int32_t& x, int32_t& y, int32_t ox, int32_t oy, int code, int32_t minX,
                  int32_t maxX) {
    const int32_t newX = (code & kRight) ? maxX : minX;
    y += MulDiv(newX - x, oy - y, ox - x);
    x = newX;
}

}  // namespace

bool ClipLine(int32_t& X1, int32_t& Y1, int32_t& X2, int32_t& Y2, int32_t MinX, int32_t MinY,
              int32_t MaxX, int32_t MaxY) {
    int code1 = XCode(X1, MinX, MaxX) | YCode(Y1, MinY, MaxY);
    int code2 = XCode(X2, MinX, MaxX) | YCode(Y2, MinY, MaxY);
    if (code1 & code2) return false;
    if (code1 == 0 && code2 == 0) return true;

    // A point moved onto a horizontal border gets its horizontal code from its new position: the
    // move may have brought it inside horizontally, or beyond the other side.
    if (code1 & (kAbove | kBelow)) {
        MoveToRow(X1, Y1, X2, Y2, code1, MinY, MaxY);
        code1 = XCode(X1, MinX, MaxX);
    }
    if (code2 & (kAbove | kBelow)) {
        MoveToRow(X2, Y2, X1, Y1, code2, MinY, MaxY);
        code2 = XCode(X2, MinX, MaxX);
    }
    if (code1 & code2) return false;
    if (code1 == 0 && code2 == 0) return true;

    if (code1 & kXBits) MoveToColumn(X1, Y1, X2, Y2, code1, MinX, MaxX);
    if ((code2 & kXBits) == 0) return true;
    MoveToColumn(X2, Y2, X1, Y1, code2, MinX, MaxX);
    return true;
}

}  // namespace mosaro
