#include "classlib/win32/PatternOrigin.h"

namespace mosaro {

ScopedPatternOrigin::ScopedPatternOrigin(HDC dc) : dc_(dc) {
    POINT origin{0, 0};
    LPtoDP(dc, &origin, 1);
    // the patterns are 8 pixels square: the origin within one of them
    SetBrushOrgEx(dc, ((origin.x % 8) + 8) % 8, ((origin.y % 8) + 8) % 8, &old_);
}

ScopedPatternOrigin::~ScopedPatternOrigin() { SetBrushOrgEx(dc_, old_.x, old_.y, nullptr); }

}  // namespace mosaro
