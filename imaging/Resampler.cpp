// Kernel resampling: the filter kernels, the mapping tables built from them, and the separable
// resampler that applies the tables (columns of source pixels first, then rows).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "classlib/Numbers.h"
#include "imaging/Resamplers.h"
#include "imaging/TransferPaths.h"

namespace mosaro {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The interval is half-open, so a point exactly between two pixels falls to only one of them.
float BoxKernel(float x) { return (x > -0.5f && x <= 0.5f) ? 1.0f : 0.0f; }

float LinearKernel(float x) {
    if (x < -1.0f) return 0.0f;
    if (x < 0.0f) return 1.0f + x;
    if (x >= 1.0f) return 0.0f;
    return 1.0f - x;
}

float CosineKernel(float x) { return std::fabs(x) < 1.0f ? (std::cos(kPi * x) + 1.0f) / 2.0f : 0.0f; }

float SplineKernel(float x) {
    const float a = std::fabs(x);
    // This is the cubic B-spline. It is non-negative everywhere, and its value at 0 is 2/3.
    if (a < 1.0f) return 0.5f * a * a * a - x * x + 2.0f / 3.0f;
    if (a < 2.0f) {
        const float t = 2.0f - a;
        return t * t * t / 6.0f;
    }
    return 0.0f;
}

float Sinc(float t) {
    // Sinc(0) returns 1 directly, which avoids computing 0/0.
    if (t == 0.0f) return 1.0f;
    t *= kPi;
    return std::sin(t) / t;
}

float LanczosKernel(float x) {
    const float a = std::fabs(x);
    // The three-lobe Lanczos window is the sinc multiplied by a sinc stretched three times wider,
    // cut off at |x| = 3.
    return a < 3.0f ? Sinc(a) * Sinc(a / 3.0f) : 0.0f;
}

float MitchellKernel(float x) {
    const float a = std::fabs(x);
    // These are the Mitchell–Netravali coefficients with B = C = 1/3.
    if (a < 1.0f) return (7.0f * a * a * a - 12.0f * x * x + 16.0f / 3.0f) / 6.0f;
    if (a < 2.0f) return (-7.0f / 3.0f * a * a * a + 12.0f * x * x - 20.0f * a + 32.0f / 3.0f) / 6.0f;
    return 0.0f;
}

// The table is indexed by TStretchFilter, so its order must follow the enum. Width is the
// half-width of each kernel's support, which scans use as the reach on each side of the centre.
constexpr TKernel kKernels[] = {
    {BoxKernel, 1.0f},     {LinearKernel, 1.0f}, {LinearKernel, 1.0f},   {CosineKernel, 1.0f},
    {SplineKernel, 2.0f},  {LanczosKernel, 3.0f}, {MitchellKernel, 2.0f},
};

}  // namespace

// Any filter past sfMitchell falls back to the sfNearest entry.
const TKernel& KernelOf(TStretchFilter Filter) { return kKernels[Filter <= sfMitchell ? Filter : sfNearest]; }

TMappingTable BuildMappingTable(int32_t DstLo, int32_t DstHi, int32_t ClipLo, int32_t ClipHi, int32_t SrcLo,
                                int32_t SrcHi, TStretchFilter Filter) {
    TMappingTable table;
    if (ClipHi <= ClipLo) return table;
    table.resize(static_cast<std::size_t>(ClipHi - ClipLo));
    const int64_t srcW = static_cast<int64_t>(SrcHi) - SrcLo;
    // With a one-pixel source, every destination pixel takes that pixel at full weight, and the
    // kernel is never evaluated.
    if (srcW == 1) {
        for (auto& list : table) list.push_back({SrcLo, 256});
        return table;
    }

    const TKernel& kernel = KernelOf(Filter);
    // Example: a destination 50 wide over a source 100 wide gives scale 0.5. Linear width then
    // becomes 2, and weights are Linear(x * 0.5) * 256 * 0.5.
    const float scale = static_cast<float>(static_cast<int64_t>(DstHi) - DstLo) / static_cast<float>(srcW);
    const bool magnify = scale >= 1.0f;
    // Minification widens the kernel by 1 / Scale and scales its weights down by Scale.
    const float width = magnify ? kernel.Width : kernel.Width / scale;
    // Out-of-range taps repeat the edge pixel. In the example, j = -1 clamps to 0, so the list
    // holds Pos 0 twice (96 and 32).
    const auto clampIndex = [&](int64_t j) { return static_cast<int32_t>(std::clamp<int64_t>(j, SrcLo, SrcHi - 1)); };

    for (std::size_t k = 0; k < table.size(); ++k) {
        auto& list = table[k];
        const auto offset = static_cast<int64_t>(k) + ClipLo - DstLo;
        // This maps the centre of the destination pixel into source pixel coordinates. In the
        // example above, offset 0 gives (0 + 0.5) / 0.5 + 0 - 0.5 = 0.5.
        const float centre = (static_cast<float>(offset) + 0.5f) / scale + static_cast<float>(SrcLo) - 0.5f;
        // The taps run from floor(centre - width) to ceil(centre + width). In the example that is
        // -2..3. j = 0 and j = 1 weigh 96 each, j = -1 and j = 2 weigh 32 each, and the outermost
        // taps weigh 0 and are dropped.
        const int64_t first = static_cast<int64_t>(std::floor(centre - width));
        const int64_t last = static_cast<int64_t>(std::ceil(centre + width));
        for (int64_t j = first; j <= last; ++j) {
            const float x = centre - static_cast<float>(j);
            const float w = magnify ? kernel.Function(x) * 256.0f : kernel.Function(x * scale) * 256.0f * scale;
            const auto weight = static_cast<int32_t>(Round(w));
            if (weight != 0) list.push_back({clampIndex(j), weight});
        }
        // If rounding has zeroed every weight, the pixel under the centre gets the full weight.
        if (list.empty()) list.push_back({clampIndex(static_cast<int64_t>(std::floor(centre))), 256});
        int32_t sum = 0;
        for (const TPointRec& p : list) sum += p.Weight;
        // Rounding error goes to the middle entry, so each list sums to exactly 256. With strong
        // minification this correction can make that weight negative.
        list[(list.size() - 1) / 2].Weight += 256 - sum;
    }
    return table;
}

namespace transfer_detail {

namespace {

// These are the vertical pass's per-channel sums for one source column, in 1/256. A tap adds at
// most 255 times its weight.
struct ChannelSums {
    int32_t B, G, R, A;
};

// A channel sum in 1/65536 kept to 0..255. Every filter needs the limit: a corrected middle weight
// can be negative with strong minification, not only the lobes of Lanczos and Mitchell.
inline TColor32 Channel(int64_t sum, int shift) {
    return static_cast<TColor32>(std::clamp<int64_t>(sum, 0, 0xFF0000) >> 16) << shift;
}

}  // namespace

void Resample(TBitmap32& Dst, const TRect& DstRect, const TRect& DstClip, const TBitmap32& Src,
              const TRect& SrcRect, TStretchFilter Filter, const TCombineOp& op) {
    const TMappingTable horz = BuildMappingTable(DstRect.Left, DstRect.Right, DstClip.Left, DstClip.Right,
                                                 SrcRect.Left, SrcRect.Right, Filter);
    const TMappingTable vert = BuildMappingTable(DstRect.Top, DstRect.Bottom, DstClip.Top, DstClip.Bottom,
                                                 SrcRect.Top, SrcRect.Bottom, Filter);
    // The bounds start inverted so that the first entry sets both. Together they give the range of
    // source columns the horizontal table reads, so the column buffer covers only those.
    int32_t xmin = SrcRect.Right, xmax = SrcRect.Left - 1;
    for (const auto& list : horz)
        for (const TPointRec& p : list) {
            xmin = std::min(xmin, p.Pos);
            xmax = std::max(xmax, p.Pos);
        }
    std::vector<ChannelSums> columns(static_cast<std::size_t>(xmax - xmin + 1));

    // Each destination row first filters every needed source column vertically, then filters those
    // column sums horizontally. The product of the two 1/256 weights leaves the sums in 1/65536.
    for (int32_t y = DstClip.Top; y < DstClip.Bottom; ++y) {
        const auto& vlist = vert[static_cast<std::size_t>(y - DstClip.Top)];
        for (int32_t x = xmin; x <= xmax; ++x) {
            ChannelSums s{0, 0, 0, 0};
            for (const TPointRec& p : vlist) {
                const TColor32 c = Src.GetPixel(x, p.Pos);
                s.B += p.Weight * static_cast<int32_t>(c & 0xFF);
                s.G += p.Weight * static_cast<int32_t>((c >> 8) & 0xFF);
                s.R += p.Weight * static_cast<int32_t>((c >> 16) & 0xFF);
                s.A += p.Weight * static_cast<int32_t>(c >> 24);
            }
            columns[static_cast<std::size_t>(x - xmin)] = s;
        }
        // Entry i of the horizontal table belongs to destination column DstClip.Left + i, so the
        // row pointer starts there.
        TColor32* dstRow = Dst.GetPixelPtr(DstClip.Left, y);
        for (std::size_t i = 0; i < horz.size(); ++i) {
            int64_t b = 0, g = 0, r = 0, a = 0;
            for (const TPointRec& p : horz[i]) {
                const ChannelSums& s = columns[static_cast<std::size_t>(p.Pos - xmin)];
                b += static_cast<int64_t>(p.Weight) * s.B;
                g += static_cast<int64_t>(p.Weight) * s.G;
                r += static_cast<int64_t>(p.Weight) * s.R;
                a += static_cast<int64_t>(p.Weight) * s.A;
            }
            // The channels are packed as A, R, G, B from the high byte down, then written through
            // op.
            WritePixel(op, Channel(a, 24) | Channel(r, 16) | Channel(g, 8) | Channel(b, 0), dstRow[i]);
        }
    }
}

}  // namespace transfer_detail

}  // namespace mosaro
