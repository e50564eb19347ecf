// Per-channel colour operations; all four channels, alpha included.
#include <algorithm>
#include <cstdlib>

#include "imaging/BlendSets.h"

namespace mosaro::blend_detail {
namespace {

// Applies op to each byte, low byte first, and keeps only the low 8 bits of its result, so an
// operation that leaves 0..255 wraps.
template <typename Op>
TColor32 PerChannel(TColor32 c1, TColor32 c2, Op op) {
    TColor32 result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((c1 >> shift) & 0xFF);
        const int b = static_cast<int>((c2 >> shift) & 0xFF);
        result |= static_cast<TColor32>(op(a, b) & 0xFF) << shift;
    }
    return result;
}

}  // namespace

TColor32 ColorAdd(TColor32 C1, TColor32 C2) {
    return PerChannel(C1, C2, [](int a, int b) { return std::min(255, a + b); });
}
TColor32 ColorSub(TColor32 C1, TColor32 C2) {
    return PerChannel(C1, C2, [](int a, int b) { return std::max(0, a - b); });
}
TColor32 ColorDiv(TColor32 C1, TColor32 C2) {
    // A zero C1 channel gives 255; otherwise the result is C2 * 256 / C1, capped at 255. For
    // example, 64 over 128 gives 128.
    return PerChannel(C1, C2, [](int a, int b) { return a == 0 ? 255 : std::min(255, (b * 256) / a); });
}
TColor32 ColorModulate(TColor32 C1, TColor32 C2) {
    // The >> 8 divides by 256, so 255 with 255 gives 254.
    return PerChannel(C1, C2, [](int a, int b) { return (a * b) >> 8; });
}
TColor32 ColorMax(TColor32 C1, TColor32 C2) {
    return PerChannel(C1, C2, [](int a, int b) { return std::max(a, b); });
}
TColor32 ColorMin(TColor32 C1, TColor32 C2) {
    return PerChannel(C1, C2, [](int a, int b) { return std::min(a, b); });
}
TColor32 ColorDifference(TColor32 C1, TColor32 C2) {
    return PerChannel(C1, C2, [](int a, int b) { return std::abs(a - b); });
}
TColor32 ColorExclusion(TColor32 C1, TColor32 C2) {
    // The result is a + b - 2ab/256: 255 with 255 gives 510 - 508 = 2, and a 0 channel leaves the
    // other unchanged.
    return PerChannel(C1, C2, [](int a, int b) { return a + b - ((a * b) >> 7); });
}

}  // namespace mosaro::blend_detail
