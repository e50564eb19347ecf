// Colour ramps for gradients: N colours from a start colour to an end colour, kept in a small
// cache (at most 16 ramps, reused in ring order) and found again by (N, start, end).
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "classlib/Graphics.h"

namespace mosaro {

using TColorRamp = std::vector<TColor>;

// The ramp itself: for N = 1 the midpoint, otherwise colour i = C1 + (dC x i) / (N - 1) per
// channel, rounded half away from zero so that both ends are exact. Empty for N <= 0.
TColorRamp MakeColorRamp(int n, TColor c1, TColor c2);

class TColorRampCache {
public:
    static constexpr int kCapacity = 16;
    // The cached ramp of (N, C1, C2) with system colours resolved, built when absent.
    std::shared_ptr<const TColorRamp> Get(int n, TColor c1, TColor c2);
    void Clear();

private:
    struct TEntry {
        int N = 0;
        TColor C1 = 0, C2 = 0;
        std::shared_ptr<const TColorRamp> Ramp;
    };
    std::array<TEntry, kCapacity> entries_{};
    int next_ = 0;
};

// The ramp from the themes' shared cache (cleared when the system colours change).
std::shared_ptr<const TColorRamp> GetColorRamp(int n, TColor c1, TColor c2);
void ClearColorRamps();

}  // namespace mosaro
