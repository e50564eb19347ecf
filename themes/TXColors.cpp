/*
 * Colour arithmetic works on packed TColor values. Split resolves system colours through
 * ResolveColor and unpacks red, green and blue from the low three bytes. Each calculation is done
 * per channel in int, and Join clamps each channel to 0..255 before packing it again.
 * ColorDistance and EnsureContrast use a space in which each channel is scaled by kWeights.
 * EnsureContrast finds where a ray from black, or from white, meets the sphere of the required
 * radius around the background.
 */
#include "themes/TXColors.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "imaging/ColorConvert.h"
#include "themes/TXPlatform.h"

namespace mosaro {

namespace {

struct TRgb {
    int R, G, B;
};

// Example: 0x00336699 gives R 0x99, G 0x66, B 0x33; the top byte is dropped.
TRgb Split(TColor color) {
    const auto c = static_cast<uint32_t>(ResolveColor(color));
    return {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF)};
}

int Clamp255(int v) { return std::clamp(v, 0, 255); }

// Clamping makes out-of-range results saturate: AdjustBrightness of R 250 by +10 gives 255, not
// 260.
TColor Join(int r, int g, int b) { return static_cast<TColor>(Clamp255(r) | (Clamp255(g) << 8) | (Clamp255(b) << 16)); }

// The weighted colour space of ColorDistance and EnsureContrast.
constexpr std::array<double, 3> kWeights = {0.764706, 1.52941, 0.254902};

using TPoint3 = std::array<double, 3>;

// White maps to about (195, 390, 65), about 441 from black.
TPoint3 ToSpace(const TRgb& c) { return {c.R * kWeights[0], c.G * kWeights[1], c.B * kWeights[2]}; }

double Length(const TPoint3& p) { return std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]); }

}  // namespace

TColor ResolveColor(TColor color) {
    // A negative value selects a system colour by its low byte. The platform answer is cut to 24
    // bits.
    if (color < 0) return static_cast<TColor>(SystemColors().ColorRef(color & 0xFF) & 0xFFFFFF);
    return color;
}

bool IsWindowsVersionAtLeast(int major, int minor) { return TXPlatform().VersionAtLeast(major, minor); }

TColor BlendColors(TColor c1, TColor c2, int w) {
    assert(w >= 0 && w <= 255);
    // The assert only acts in debug builds; clamping keeps release builds in range as well.
    w = std::clamp(w, 0, 255);
    const TRgb a = Split(c1), b = Split(c2);
    // The weights add to 255 but the sum is divided by 256, so blending white with white gives 255
    // × 255 / 256 = 254.
    return Join((a.R * w + b.R * (255 - w)) / 256, (a.G * w + b.G * (255 - w)) / 256,
                (a.B * w + b.B * (255 - w)) / 256);
}

TColor AdjustBrightness(TColor color, int delta) {
    const TRgb c = Split(color);
    return Join(c.R + delta, c.G + delta, c.B + delta);
}

TColor NearestBlend(TColor c1, TColor c2, int w) {
    return static_cast<TColor>(TXPlatform().NearestColor(static_cast<uint32_t>(BlendColors(c1, c2, w))) & 0xFFFFFF);
}

int ColorLuma(TColor color) {
    const TRgb c = Split(color);
    // The weights add to 256, so white gives exactly 255.
    return (c.R * 76 + c.G * 150 + c.B * 30) / 256;
}

bool IsDarkColor(TColor color, int threshold) {
    const TRgb c = Split(color);
    // Comparing before dividing gives the same answer as ColorLuma(color) < threshold for
    // whole-number thresholds.
    return threshold * 256 > c.R * 76 + c.G * 150 + c.B * 30;
}

TColor MixByPercent(TColor c1, TColor c2, int percent) {
    assert(percent >= 0 && percent <= 1000);
    percent = std::clamp(percent, 0, 1000);
    // A percent below 100 is read as per cent; from 100 up it is read as tenths of a per cent.
    // Example: 165 gives (C2 × 835 + C1 × 165 + 500) / 1000. Adding half rounds to the nearest
    // value.
    const int scale = percent < 100 ? 100 : 1000;
    const int half = scale / 2;
    const TRgb a = Split(c1), b = Split(c2);
    return Join((b.R * (scale - percent) + a.R * percent + half) / scale,
                (b.G * (scale - percent) + a.G * percent + half) / scale,
                (b.B * (scale - percent) + a.B * percent + half) / scale);
}

double ColorDistance(TColor c1, TColor c2) {
    const TPoint3 a = ToSpace(Split(c1)), b = ToSpace(Split(c2));
    const TPoint3 d = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return Length(d);
}

void EnsureContrast(TColor& color, TColor background, int threshold) {
    const TRgb c = Split(color), bg = Split(background);
    const TPoint3 white = ToSpace({255, 255, 255});
    TPoint3 p = ToSpace(c), b = ToSpace(bg);
    const double lengthBg = Length(b);
    double t = threshold;
    // Dark backgrounds raise the threshold: length 0 doubles it, length 110 multiplies it by 1.5,
    // and from 220 up it stays unchanged.
    if (lengthBg < 220) t = (2 - lengthBg / 220) * threshold;
    if (ColorDistance(color, background) >= t) return;

    // Moving along the ray from black scales the colour darker or lighter; where that cannot
    // reach far enough (or would leave the space), the ray starts at white instead.
    const double lengthC = Length(p);
    // Moving a darker colour toward black can reach distance t only if the background itself lies
    // at least t from black. Moving a lighter colour toward white needs the background at least t
    // short of white's length of about 442. Otherwise the space is mirrored so the ray starts at
    // white.
    const bool mirror = lengthC <= lengthBg ? lengthBg < t : lengthBg < 442 - t;
    if (mirror) {
        for (int i = 0; i < 3; ++i) {
            p[i] = white[i] - p[i];
            b[i] = white[i] - b[i];
        }
    }
    // The floor avoids division by zero: a black colour gives u of zero, and the result becomes
    // the ray's origin.
    const double len = std::max(Length(p), 0.01);
    const TPoint3 u = {p[0] / len, p[1] / len, p[2] / len};
    // The points s x u at distance t from b: s^2 - 2 s (u.b) + |b|^2 - t^2 = 0; the one nearer
    // the origin, unless the origin itself lies inside the sphere.
    const double ub = u[0] * b[0] + u[1] * b[1] + u[2] * b[2];
    const double disc = ub * ub - (b[0] * b[0] + b[1] * b[1] + b[2] * b[2]) + t * t;
    // A negative discriminant means the ray misses the sphere; clamping it to 0 takes the closest
    // point on the ray instead.
    const double root = std::sqrt(std::max(disc, 0.0));
    double s = ub - root;
    if (s < 0) s = ub + root;
    TPoint3 q = {s * u[0], s * u[1], s * u[2]};
    int out[3];
    for (int i = 0; i < 3; ++i) {
        // Each coordinate is kept inside the cube, mirrored back if needed, divided by its weight,
        // and rounded to the nearest channel value.
        q[i] = std::clamp(q[i], 0.0, white[i]);
        if (mirror) q[i] = white[i] - q[i];
        out[i] = Clamp255(static_cast<int>(std::floor(q[i] / kWeights[i] + 0.5)));
    }
    color = Join(out[0], out[1], out[2]);
}

uint32_t SwapRedBlue(TColor color) {
    const auto c = static_cast<uint32_t>(ResolveColor(color));
    // Example: 0x00336699 becomes 0xFF996633.
    return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

}  // namespace mosaro
