/*
 * Implements the colour lookups and the ditherers that drive them. A ditherer asks its lookup for
 * each pixel's index. The error-diffusion ditherers first add the rounded and limited error stored
 * for that pixel, then spread the difference between the adjusted colour and the chosen colour
 * over a small ring of error rows. Every row walk must end with NextLine, which rotates those rows
 * and reverses the direction. Each diffusion matrix's weights add up to its divisor, so the whole
 * error is spread.
 */
#include "gif/GifDitherers.h"

#include <algorithm>
#include <cstdlib>

namespace mosaro {

// ---- lookups ----

TFastColorLookup::TFastColorLookup(const TGIFPalette& palette)
    : TColorLookup(static_cast<int>(std::min<std::size_t>(palette.size(), 256))),
      palette_(palette.begin(), palette.begin() + colors_),
      cache_(65536, 0xFFFF) {
    // Each entry's own key answers with the first entry of that key.
    for (int i = 0; i < colors_; ++i) {
        const TGIFColor& c = palette_[static_cast<std::size_t>(i)];
        uint16_t& slot = cache_[static_cast<std::size_t>(Key(c.Red, c.Green, c.Blue))];
        // Slots start at 0xFFFF, an empty marker that no index below 256 can equal.
        if (slot == 0xFFFF) slot = static_cast<uint16_t>(i);
    }
}

int TFastColorLookup::Lookup(int red, int green, int blue, int& r, int& g, int& b) {
    uint16_t& slot = cache_[static_cast<std::size_t>(Key(red, green, blue))];
    // A miss searches the whole palette by summed absolute difference and stops early at an exact
    // match. The winner is stored for every later colour with the same key. The palette must not
    // be empty, because palette_[0] is read afterwards.
    if (slot == 0xFFFF) {
        int best = 0;
        int bestDistance = 1 << 30;
        for (int i = 0; i < colors_; ++i) {
            const TGIFColor& c = palette_[static_cast<std::size_t>(i)];
            const int d = std::abs(c.Red - red) + std::abs(c.Green - green) + std::abs(c.Blue - blue);
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
                if (d == 0) break;
            }
        }
        slot = static_cast<uint16_t>(best);
    }
    const TGIFColor& c = palette_[slot];
    r = c.Red;
    g = c.Green;
    b = c.Blue;
    return slot;
}

int TNetscapeColorLookup::Lookup(int red, int green, int blue, int& r, int& g, int& b) {
    // Thresholds are 48, 99, 150, 201 and 252: red 47 maps to 0 and red 48 maps to 51. The index
    // is red-major, so (255, 0, 0) gives 36*5 = 180, and indices run from 0 to 215.
    const int kr = (red + 3) / 51, kg = (green + 3) / 51, kb = (blue + 3) / 51;
    r = kr * 51;
    g = kg * 51;
    b = kb * 51;
    return 36 * kr + 6 * kg + kb;
}

int TGrayScaleLookup::Lookup(int red, int green, int blue, int& r, int& g, int& b) {
    // The weights add to 256, so the shift keeps the grey in 0..255 and the grey level itself is
    // the index. White gives 255*256 >> 8 = 255.
    const int grey = (77 * red + 150 * green + 29 * blue) >> 8;
    r = g = b = grey;
    return grey;
}

int TMonochromeLookup::Lookup(int red, int green, int blue, int& r, int& g, int& b) {
    // Uses the same weights as the grey lookup. Grey (128, 128, 128) sums to 32768 and becomes
    // white, while (127, 127, 127) sums to 32512 and becomes black.
    if (77 * red + 150 * green + 29 * blue < 32513) {
        r = g = b = 0;
        return 0;
    }
    r = g = b = 255;
    return 1;
}

// ---- ditherers ----

namespace {

// Identity up to First, then half slope up to Second, then flat; negative errors mirror.
std::array<int16_t, 511> MakeLimitTable(int first, int second) {
    // The table is indexed by 255 + e. With 16 and 48, e = 10 stays 10, e = 30 becomes 16 + 7 =
    // 23, and every e from 48 up becomes 32.
    std::array<int16_t, 511> table{};
    for (int e = 0; e <= 255; ++e) {
        int v = e;
        if (e >= second)
            v = first + (second - first) / 2;
        else if (e >= first)
            v = first + (e - first) / 2;
        table[static_cast<std::size_t>(255 + e)] = static_cast<int16_t>(v);
        table[static_cast<std::size_t>(255 - e)] = static_cast<int16_t>(-v);
    }
    return table;
}

const std::array<int16_t, 511>& IdentityTable() {
    static const std::array<int16_t, 511> table = [] {
        std::array<int16_t, 511> t{};
        for (int e = -255; e <= 255; ++e) t[static_cast<std::size_t>(255 + e)] = static_cast<int16_t>(e);
        return t;
    }();
    return table;
}

// Entries are {dx, dy, weight}, and each list's weights total its ditherer's divisor, for example
// 7+3+5+1 = 16 here. No dx or dy exceeds 3, which kPad and the row count allow for.
constexpr TDiffusionWeight kFloydSteinberg[] = {{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}};
constexpr TDiffusionWeight kStucki[] = {{1, 0, 8},  {2, 0, 4},  {-2, 1, 2}, {-1, 1, 4}, {0, 1, 8}, {1, 1, 4},
                                        {2, 1, 2},  {-2, 2, 1}, {-1, 2, 2}, {0, 2, 4},  {1, 2, 2}, {2, 2, 1}};
constexpr TDiffusionWeight kSierra[] = {{1, 0, 5},  {2, 0, 3},  {-2, 1, 2}, {-1, 1, 4}, {0, 1, 5},
                                        {1, 1, 4},  {2, 1, 2},  {-1, 2, 2}, {0, 2, 3},  {1, 2, 2}};
constexpr TDiffusionWeight kJaJuNi[] = {{1, 0, 7},  {2, 0, 5},  {-2, 1, 3}, {-1, 1, 5}, {0, 1, 7}, {1, 1, 5},
                                        {2, 1, 3},  {-2, 2, 1}, {-1, 2, 3}, {0, 2, 5},  {1, 2, 3}, {2, 2, 1}};
constexpr TDiffusionWeight kSteveArche[] = {{2, 0, 32},  {-3, 1, 12}, {-1, 1, 26}, {1, 1, 30}, {3, 1, 16},
                                            {-2, 2, 12}, {0, 2, 26},  {2, 2, 12},  {-3, 3, 5},  {-1, 3, 12},
                                            {1, 3, 12},  {3, 3, 5}};
constexpr TDiffusionWeight kBurkes[] = {{1, 0, 8}, {2, 0, 4}, {-2, 1, 2}, {-1, 1, 4}, {0, 1, 8}, {1, 1, 4}, {2, 1, 2}};

}  // namespace

TDitherEngine::TDitherEngine(int width, TColorLookup& lookup)
    : lookup_(lookup), width_(std::max(width, 0)), limit_(&IdentityTable()) {}

int TDitherEngine::Limit(int e) const { return (*limit_)[static_cast<std::size_t>(255 + std::clamp(e, -255, 255))]; }

int TDitherEngine::Dither(int red, int green, int blue, int& r, int& g, int& b) {
    const int index = lookup_.Lookup(red, green, blue, r, g, b);
    column_ += direction_;
    return index;
}

void TDitherEngine::NextLine() {
    direction_ = -direction_;
    // On a reversed row the walk starts at width-1 and ends when the column reaches -1.
    column_ = direction_ > 0 ? 0 : width_ - 1;
}

TErrorDiffusionDitherer::TErrorDiffusionDitherer(int width, TColorLookup& lookup,
                                                 std::span<const TDiffusionWeight> matrix, int divisor,
                                                 LimitTable table)
    : TDitherEngine(width, lookup), matrix_(matrix), divisor_(divisor) {
    // The three tables are built once and shared; each engine keeps only a pointer to one of them.
    static const std::array<int16_t, 511> wide = MakeLimitTable(16, 48);
    static const std::array<int16_t, 511> medium = MakeLimitTable(8, 32);
    static const std::array<int16_t, 511> narrow = MakeLimitTable(8, 16);
    limit_ = table == LimitTable::Wide ? &wide : table == LimitTable::Medium ? &medium : &narrow;
    int depth = 0;
    for (const TDiffusionWeight& w : matrix_) depth = std::max(depth, w.dy);
    // There is one error row per matrix depth plus the current row. Each row is padded by kPad
    // cells on both sides, with three ints per cell, so neighbours up to three columns past either
    // edge can be written without checks.
    rows_.assign(static_cast<std::size_t>(depth + 1),
                 std::vector<int>(static_cast<std::size_t>(width_ + 2 * kPad) * 3, 0));
}

int TErrorDiffusionDitherer::Dither(int red, int green, int blue, int& r, int& g, int& b) {
    // Outside the row there is no error cell, so plain lookup is used.
    if (column_ < 0 || column_ >= width_) return TDitherEngine::Dither(red, green, blue, r, g, b);
    const int* here = Cell(0, column_);
    int value[3] = {red, green, blue};
    for (int k = 0; k < 3; ++k) {
        // Rounds the stored sum, which is kept multiplied by the divisor. With Floyd-Steinberg, a
        // sum of 40 gives (40 + 8) / 16 = 3, which then passes through the limit table.
        const int e = (here[k] + divisor_ / 2) / divisor_;
        value[k] = std::clamp(value[k] + Limit(e), 0, 255);
    }
    const int index = lookup_.Lookup(value[0], value[1], value[2], r, g, b);
    // The error is the adjusted value minus the chosen colour, so a pixel pushed too bright makes
    // its neighbours darker.
    const int error[3] = {value[0] - r, value[1] - g, value[2] - b};
    for (const TDiffusionWeight& w : matrix_) {
        // dx is multiplied by the direction, which mirrors the matrix on right-to-left rows so
        // that error always goes to pixels not yet visited.
        int* cell = Cell(w.dy, column_ + w.dx * direction_);
        for (int k = 0; k < 3; ++k) cell[k] += error[k] * w.weight;
    }
    column_ += direction_;
    return index;
}

void TErrorDiffusionDitherer::NextLine() {
    // The current row's buffer is zeroed and reused as the deepest row, so the next row's
    // accumulated error becomes row 0.
    std::vector<int> oldest = std::move(rows_.front());
    std::fill(oldest.begin(), oldest.end(), 0);
    rows_.erase(rows_.begin());
    rows_.push_back(std::move(oldest));
    TDitherEngine::NextLine();
}

TFloydSteinbergDitherer::TFloydSteinbergDitherer(int width, TColorLookup& lookup)
    : TErrorDiffusionDitherer(width, lookup, kFloydSteinberg, 16, LimitTable::Wide) {}
TStuckiDitherer::TStuckiDitherer(int width, TColorLookup& lookup)
    : TErrorDiffusionDitherer(width, lookup, kStucki, 42, LimitTable::Medium) {}
TSierraDitherer::TSierraDitherer(int width, TColorLookup& lookup)
    : TErrorDiffusionDitherer(width, lookup, kSierra, 32, LimitTable::Medium) {}
TJaJuNiDitherer::TJaJuNiDitherer(int width, TColorLookup& lookup)
    : TErrorDiffusionDitherer(width, lookup, kJaJuNi, 48, LimitTable::Medium) {}
TSteveArcheDitherer::TSteveArcheDitherer(int width, TColorLookup& lookup)
    : TErrorDiffusionDitherer(width, lookup, kSteveArche, 200, LimitTable::Narrow) {}
TBurkesDitherer::TBurkesDitherer(int width, TColorLookup& lookup)
    : TErrorDiffusionDitherer(width, lookup, kBurkes, 32, LimitTable::Wide) {}

std::unique_ptr<TDitherEngine> CreateDitherer(int mode, int width, TColorLookup& lookup) {
    switch (mode) {
        // Every mode from dtNearest to dtBurkes has a case, so ReduceColorsIndexed, which
        // range-checks the mode first, never receives nullptr.
        case dtNearest: return std::make_unique<TDitherEngine>(width, lookup);
        case dtFloydSteinberg: return std::make_unique<TFloydSteinbergDitherer>(width, lookup);
        case dtStucki: return std::make_unique<TStuckiDitherer>(width, lookup);
        case dtSierra: return std::make_unique<TSierraDitherer>(width, lookup);
        case dtJarvisJudiceNinke: return std::make_unique<TJaJuNiDitherer>(width, lookup);
        case dtStevensonArce: return std::make_unique<TSteveArcheDitherer>(width, lookup);
        case dtBurkes: return std::make_unique<TBurkesDitherer>(width, lookup);
        default: return nullptr;
    }
}

}  // namespace mosaro
