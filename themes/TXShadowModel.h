// The geometry of popup drop shadows: which strips lie along a popup (and its parent item), the
// per-pixel alpha of a strip, and how a shadow window is shown.
#pragma once

#include <cstdint>
#include <vector>

#include "classlib/Types.h"

namespace mosaro {

// Corner flags of a strip: its start (top or left) end, its end (bottom or right) end faded.
inline constexpr int kShadowStartCorner = 1;
inline constexpr int kShadowEndCorner = 2;

struct TShadowStrip {
    TRect Rect;
    bool Vertical = false;  // beside the popup (right edge) rather than below it
    int Corners = 0;        // kShadowStartCorner | kShadowEndCorner
    friend bool operator==(const TShadowStrip&, const TShadowStrip&) = default;
};

// How a shadow window is shown: plain (a solid window), layered (per-pixel alpha handed to the
// layered-window call), or blended with a constant alpha over the screen captured beneath it.
enum class TShadowMode { Plain = 0, Layered = 1, Blended = 2 };

TShadowMode ChooseShadowMode(bool plainOnly, bool hasUpdateLayeredWindow, bool hasAlphaBlend);

// The strips along the right and bottom edges of Popup and, when Parent is not empty, of Parent,
// leaving out the stretches where the two rectangles adjoin or overlap (at most six). Without
// blending the size is halved.
std::vector<TShadowStrip> ShadowStrips(const TRect& popup, const TRect& parent, int size, bool blend);

// The alpha of each pixel of a strip of Width x Height, rows top to bottom: 255 at the inner
// edge falling off linearly to the outer edge (255 - 256 x i / thickness), with the corner fades
// at the flagged ends (each as long as the thickness, or half the length when both do not fit).
std::vector<uint8_t> ShadowAlpha(int width, int height, bool vertical, int corners);

}  // namespace mosaro
