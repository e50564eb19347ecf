/*
 * Computes the geometry and alpha masks for the drop shadows of a popup and, optionally, of its
 * parent item. ChooseShadowMode picks the drawing technique from the functions available.
 * ShadowStrips produces a right strip and a bottom strip for each rectangle, each cut where the
 * other rectangle overlaps it, so that the shared shadow does not fall across either. ShadowAlpha
 * then fills one strip's mask, fading away from its inner edge and at each end flagged as a
 * corner.
 */
#include "themes/TXShadowModel.h"

#include <algorithm>

namespace mosaro {

TShadowMode ChooseShadowMode(bool plainOnly, bool hasUpdateLayeredWindow, bool hasAlphaBlend) {
    // Without alpha blending the mode is Plain, whether or not layered windows are available.
    if (plainOnly || !hasAlphaBlend) return TShadowMode::Plain;
    return hasUpdateLayeredWindow ? TShadowMode::Layered : TShadowMode::Blended;
}

namespace {

bool IsEmpty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

// The two strips of one rectangle.
void AddStrips(std::vector<TShadowStrip>& out, const TRect& r, int s) {
    // The right strip starts s below the top and has only its start corner faded. The bottom strip
    // starts s right of the left edge, runs s past the right edge, and fades at both ends.
    out.push_back({Rect(r.Right, r.Top + s, r.Right + s, r.Bottom), true, kShadowStartCorner});
    out.push_back({Rect(r.Left + s, r.Bottom, r.Right + s, r.Bottom + s), false, kShadowStartCorner | kShadowEndCorner});
}

// Strip with the part that Other covers (or adjoins along its length) cut away: none, one or two
// pieces. An end made by the cut is not faded.
void CutStrip(std::vector<TShadowStrip>& out, const TShadowStrip& strip, const TRect& other) {
    const TRect& r = strip.Rect;
    const bool crosses = strip.Vertical ? (other.Left < r.Right && other.Right > r.Left)
                                        : (other.Top < r.Bottom && other.Bottom > r.Top);
    const int lo = strip.Vertical ? r.Top : r.Left, hi = strip.Vertical ? r.Bottom : r.Right;
    const int cutLo = strip.Vertical ? other.Top : other.Left, cutHi = strip.Vertical ? other.Bottom : other.Right;
    // The strip is kept whole when Other misses it across its thickness, or lies wholly before or
    // after it along its length.
    if (!crosses || cutHi <= lo || cutLo >= hi) {
        out.push_back(strip);
        return;
    }
    auto piece = [&](int a, int b, int corners) {
        if (b <= a) return;
        TShadowStrip p = strip;
        if (strip.Vertical) {
            p.Rect.Top = a;
            p.Rect.Bottom = b;
        } else {
            p.Rect.Left = a;
            p.Rect.Right = b;
        }
        p.Corners = corners;
        out.push_back(p);
    };
    // The piece before the cut keeps only the start-corner flag and the piece after keeps only the
    // end-corner flag, so cut ends stay hard. A vertical strip spanning 10..50 cut by 20..30 gives
    // 10..20 and 30..50.
    piece(lo, cutLo, strip.Corners & kShadowStartCorner);
    piece(cutHi, hi, strip.Corners & kShadowEndCorner);
}

}  // namespace

std::vector<TShadowStrip> ShadowStrips(const TRect& popup, const TRect& parent, int size, bool blend) {
    // Non-blended shadows are half as thick, so size 5 gives 2.
    const int s = blend ? size : size / 2;
    std::vector<TShadowStrip> strips;
    // s is 0 for size 1 without blending, which gives no strips.
    if (s <= 0 || IsEmpty(popup)) return strips;
    if (IsEmpty(parent)) {
        AddStrips(strips, popup, s);
        return strips;
    }
    std::vector<TShadowStrip> own, theirs;
    AddStrips(own, popup, s);
    AddStrips(theirs, parent, s);
    // The popup's strips are cut by the parent, and the parent's strips by the popup.
    for (const TShadowStrip& strip : own) CutStrip(strips, strip, parent);
    for (const TShadowStrip& strip : theirs) CutStrip(strips, strip, popup);
    return strips;
}

std::vector<uint8_t> ShadowAlpha(int width, int height, bool vertical, int corners) {
    if (width <= 0 || height <= 0) return {};
    std::vector<uint8_t> alpha(static_cast<size_t>(width) * static_cast<size_t>(height));
    const int thickness = vertical ? width : height;
    const int length = vertical ? height : width;
    // Each faded end is as long as the strip is thick.
    int startLen = (corners & kShadowStartCorner) ? thickness : 0;
    int endLen = (corners & kShadowEndCorner) ? thickness : 0;
    // When the two ends do not fit, they split the length: length 5 and thickness 4 with both
    // corners gives 2 and 3.
    if (startLen + endLen > length) {
        if (startLen && endLen) {
            startLen = length / 2;
            endLen = length - startLen;
        } else {
            startLen = std::min(startLen, length);
            endLen = std::min(endLen, length);
        }
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int across = vertical ? x : y;  // from the inner edge
            const int along = vertical ? y : x;   // from the start end
            int value;
            if (along < startLen) {
                const int d = across + (startLen - 1 - along);
                // In a corner, alpha falls by 128 across the distance from the corner. With
                // startLen 4, along 0 and across 0, d is 3 and the value is 255 - 96 = 159.
                value = 255 - 128 * d / startLen;
            } else if (along >= length - endLen) {
                const int d = across + (along - (length - endLen));
                value = 255 - 128 * d / endLen;
            } else {
                // In the middle, alpha falls linearly from 255 at the inner edge: thickness 4 and
                // across 3 give 255 - 192 = 63.
                value = 255 - 256 * across / thickness;
            }
            alpha[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                static_cast<uint8_t>(std::clamp(value, 0, 255));
        }
    }
    return alpha;
}

}  // namespace mosaro
