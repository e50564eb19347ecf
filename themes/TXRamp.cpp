/*
 * Builds colour ramps that interpolate each channel in a straight line, and caches them.
 * MakeColorRamp resolves system colours and then interpolates three 8-bit channels with integer
 * rounding. TColorRampCache keeps up to 16 shared ramps in a ring, overwriting slots in the order
 * they were filled. One shared cache serves GetColorRamp until ClearColorRamps empties it.
 */
#include "themes/TXRamp.h"

#include "themes/TXColors.h"

namespace mosaro {

namespace {

int Channel(TColor c, int shift) { return (static_cast<int>(c) >> shift) & 0xFF; }

// Delta x I / Den rounded half away from zero (Den > 0).
int RoundedStep(int delta, int i, int den) {
    const int num = delta * i;
    // For example, delta -5, i 1, den 2: num is -5, giving -((5 + 1) / 2) = -3.
    return num >= 0 ? (num + den / 2) / den : -((-num + den / 2) / den);
}

}  // namespace

TColorRamp MakeColorRamp(int n, TColor c1, TColor c2) {
    c1 = ResolveColor(c1);
    c2 = ResolveColor(c2);
    TColorRamp ramp;
    if (n <= 0) return ramp;
    ramp.reserve(static_cast<size_t>(n));
    if (n == 1) {
        int out = 0;
        // The N = 1 midpoint truncates, so channels 0 and 255 give 127.
        for (int shift = 0; shift <= 16; shift += 8) out |= ((Channel(c1, shift) + Channel(c2, shift)) / 2) << shift;
        ramp.push_back(out);
        return ramp;
    }
    for (int i = 0; i < n; ++i) {
        int out = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const int a = Channel(c1, shift), b = Channel(c2, shift);
            // Both ends are exact: i = 0 adds 0, and i = n - 1 adds delta x (n - 1) / (n - 1) =
            // delta.
            out |= (a + RoundedStep(b - a, i, n - 1)) << shift;
        }
        ramp.push_back(out);
    }
    return ramp;
}

std::shared_ptr<const TColorRamp> TColorRampCache::Get(int n, TColor c1, TColor c2) {
    c1 = ResolveColor(c1);
    c2 = ResolveColor(c2);
    for (const TEntry& e : entries_)
        if (e.Ramp && e.N == n && e.C1 == c1 && e.C2 == c2) return e.Ramp;
    TEntry& slot = entries_[static_cast<size_t>(next_)];
    next_ = (next_ + 1) % kCapacity;
    // Ramps already handed out stay valid after their slot is overwritten, because callers share
    // ownership.
    slot = {n, c1, c2, std::make_shared<const TColorRamp>(MakeColorRamp(n, c1, c2))};
    return slot.Ramp;
}

void TColorRampCache::Clear() {
    entries_ = {};
    next_ = 0;
}

namespace {
TColorRampCache& SharedRamps() {
    static TColorRampCache cache;
    return cache;
}
}  // namespace

std::shared_ptr<const TColorRamp> GetColorRamp(int n, TColor c1, TColor c2) { return SharedRamps().Get(n, c1, c2); }

void ClearColorRamps() { SharedRamps().Clear(); }

}  // namespace mosaro
