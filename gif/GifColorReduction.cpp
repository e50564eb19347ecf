#include "gif/GifColorReduction.h"

#include <algorithm>
#include <cstdlib>

#include "classlib/Bitmap.h"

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
        if (slot == 0xFFFF) slot = static_cast<uint16_t>(i);
    }
}

int TFastColorLookup::Lookup(int red, int green, int blue, int& r, int& g, int& b) {
    uint16_t& slot = cache_[static_cast<std::size_t>(Key(red, green, blue))];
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
    const int kr = (red + 3) / 51, kg = (green + 3) / 51, kb = (blue + 3) / 51;
    r = kr * 51;
    g = kg * 51;
    b = kb * 51;
    return 36 * kr + 6 * kg + kb;
}

int TGrayScaleLookup::Lookup(int red, int green, int blue, int& r, int& g, int& b) {
    const int grey = (77 * red + 150 * green + 29 * blue) >> 8;
    r = g = b = grey;
    return grey;
}

int TMonochromeLookup::Lookup(int red, int green, int blue, int& r, int& g, int& b) {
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
    column_ = direction_ > 0 ? 0 : width_ - 1;
}

TErrorDiffusionDitherer::TErrorDiffusionDitherer(int width, TColorLookup& lookup,
                                                 std::span<const TDiffusionWeight> matrix, int divisor,
                                                 LimitTable table)
    : TDitherEngine(width, lookup), matrix_(matrix), divisor_(divisor) {
    static const std::array<int16_t, 511> wide = MakeLimitTable(16, 48);
    static const std::array<int16_t, 511> medium = MakeLimitTable(8, 32);
    static const std::array<int16_t, 511> narrow = MakeLimitTable(8, 16);
    limit_ = table == LimitTable::Wide ? &wide : table == LimitTable::Medium ? &medium : &narrow;
    int depth = 0;
    for (const TDiffusionWeight& w : matrix_) depth = std::max(depth, w.dy);
    rows_.assign(static_cast<std::size_t>(depth + 1),
                 std::vector<int>(static_cast<std::size_t>(width_ + 2 * kPad) * 3, 0));
}

int TErrorDiffusionDitherer::Dither(int red, int green, int blue, int& r, int& g, int& b) {
    if (column_ < 0 || column_ >= width_) return TDitherEngine::Dither(red, green, blue, r, g, b);
    const int* here = Cell(0, column_);
    int value[3] = {red, green, blue};
    for (int k = 0; k < 3; ++k) {
        const int e = (here[k] + divisor_ / 2) / divisor_;
        value[k] = std::clamp(value[k] + Limit(e), 0, 255);
    }
    const int index = lookup_.Lookup(value[0], value[1], value[2], r, g, b);
    const int error[3] = {value[0] - r, value[1] - g, value[2] - b};
    for (const TDiffusionWeight& w : matrix_) {
        int* cell = Cell(w.dy, column_ + w.dx * direction_);
        for (int k = 0; k < 3; ++k) cell[k] += error[k] * w.weight;
    }
    column_ += direction_;
    return index;
}

void TErrorDiffusionDitherer::NextLine() {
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

// ---- octree ----

struct TColorQuantizer::Node {
    bool leaf = false;
    uint64_t count = 0;
    uint64_t red = 0;
    uint64_t green = 0;
    uint64_t blue = 0;
    Node* next = nullptr;
    std::array<std::unique_ptr<Node>, 8> children;
};

TColorQuantizer::TColorQuantizer(int maxColors, int colorBits)
    : maxColors_(std::max(maxColors, 1)), colorBits_(std::clamp(colorBits, 1, 8)) {
    root_.reset(NewNode(0));
}

TColorQuantizer::~TColorQuantizer() = default;

TColorQuantizer::Node* TColorQuantizer::NewNode(int level) {
    auto* node = new Node;  // adopted by its parent's child slot (or the root) at once
    if (level == colorBits_) {
        node->leaf = true;
        ++leaves_;
    } else {
        node->next = reducible_[static_cast<std::size_t>(level)];
        reducible_[static_cast<std::size_t>(level)] = node;
    }
    return node;
}

void TColorQuantizer::AddColor(int red, int green, int blue) {
    Node* node = root_.get();
    int level = 0;
    while (!node->leaf) {
        const int mask = 0x80 >> level, shift = 7 - level;
        const int index = (((red & mask) >> shift) << 2) | (((green & mask) >> shift) << 1) | ((blue & mask) >> shift);
        std::unique_ptr<Node>& child = node->children[static_cast<std::size_t>(index)];
        ++level;
        if (!child) child.reset(NewNode(level));
        node = child.get();
    }
    ++node->count;
    node->red += static_cast<uint64_t>(red);
    node->green += static_cast<uint64_t>(green);
    node->blue += static_cast<uint64_t>(blue);
    while (leaves_ > maxColors_) Reduce();
}

void TColorQuantizer::AddPixels(std::span<const uint32_t> pixels) {
    for (uint32_t p : pixels) AddColor(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF));
}

void TColorQuantizer::Reduce() {
    int level = colorBits_ - 1;
    while (level > 0 && !reducible_[static_cast<std::size_t>(level)]) --level;
    Node* node = reducible_[static_cast<std::size_t>(level)];
    if (!node) return;  // only the root is left, and it is a leaf
    reducible_[static_cast<std::size_t>(level)] = node->next;
    int children = 0;
    for (std::unique_ptr<Node>& child : node->children) {
        if (!child) continue;
        node->count += child->count;
        node->red += child->red;
        node->green += child->green;
        node->blue += child->blue;
        child.reset();
        ++children;
    }
    node->leaf = true;
    leaves_ += 1 - children;
}

TGIFPalette TColorQuantizer::Palette() const {
    TGIFPalette palette;
    auto walk = [&palette](const Node* node, auto&& self) -> void {
        if (node->leaf) {
            if (node->count == 0)
                palette.push_back({});
            else
                palette.push_back({static_cast<uint8_t>(node->red / node->count),
                                   static_cast<uint8_t>(node->green / node->count),
                                   static_cast<uint8_t>(node->blue / node->count)});
            return;
        }
        for (const std::unique_ptr<Node>& child : node->children)
            if (child) self(child.get(), self);
    };
    walk(root_.get(), walk);
    return palette;
}

// ---- palettes ----

TGIFPalette WebSafePalette() {
    TGIFPalette palette;
    palette.reserve(216);
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.push_back({static_cast<uint8_t>(r * 51), static_cast<uint8_t>(g * 51), static_cast<uint8_t>(b * 51)});
    return palette;
}

#ifdef _WIN32
// The screen's palettes, read through GDI (gif/win32/GifPalettes.cpp).
TGIFPalette PlatformSystemPalette20();
TGIFPalette PlatformHalftonePalette();
#endif

namespace {

TGIFPalette StaticSystemColors() {
    return {{0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00}, {0x00, 0x00, 0x80},
            {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0}, {0xC0, 0xDC, 0xC0}, {0xA6, 0xCA, 0xF0},
            {0xFF, 0xFB, 0xF0}, {0xA0, 0xA0, 0xA4}, {0x80, 0x80, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00},
            {0xFF, 0xFF, 0x00}, {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}};
}

}  // namespace

TGIFPalette SystemPalette20() {
#ifdef _WIN32
    TGIFPalette palette = PlatformSystemPalette20();
    if (palette.size() == 20) return palette;
#endif
    return StaticSystemColors();
}

TGIFPalette HalftonePalette() {
#ifdef _WIN32
    TGIFPalette halftone = PlatformHalftonePalette();
    if (!halftone.empty()) return halftone;
#endif
    const TGIFPalette system = SystemPalette20();
    TGIFPalette palette(system.begin(), system.begin() + 10);
    const TGIFPalette cube = WebSafePalette();
    palette.insert(palette.end(), cube.begin(), cube.end());
    palette.insert(palette.end(), system.begin() + 10, system.end());
    return palette;
}

TGIFPalette Gray4Palette() { return {{0x00, 0x00, 0x00}, {0x80, 0x80, 0x80}, {0xC0, 0xC0, 0xC0}, {0xFF, 0xFF, 0xFF}}; }

TGIFPalette BlackWhitePalette() { return {{0, 0, 0}, {255, 255, 255}}; }

TGIFPalette Gray256Palette() {
    TGIFPalette palette(256);
    for (int i = 0; i < 256; ++i) palette[static_cast<std::size_t>(i)] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i)};
    return palette;
}

TGIFPalette OctreePalette(std::span<const uint32_t> pixels, int colors, int colorBits, bool keepSystemColors) {
    if (!keepSystemColors) {
        TColorQuantizer quantizer(colors, colorBits);
        quantizer.AddPixels(pixels);
        return quantizer.Palette();
    }
    TColorQuantizer quantizer(236, colorBits);
    quantizer.AddPixels(pixels);
    const TGIFPalette system = SystemPalette20();
    TGIFPalette palette(256);
    std::copy(system.begin(), system.begin() + 10, palette.begin());
    std::copy(system.begin() + 10, system.end(), palette.begin() + 246);
    const TGIFPalette reduced = quantizer.Palette();
    std::copy(reduced.begin(), reduced.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(reduced.size(), 236)),
              palette.begin() + 10);
    return palette;
}

TGIFPalette ReductionPalette(int method, std::span<const uint32_t> pixels, int reductionBits,
                             const TGIFPalette* givenPalette) {
    switch (method) {
        case crSystem20: return SystemPalette20();
        case crHalftone256: return HalftonePalette();
        case crGray4: return Gray4Palette();
        case crBlackWhite: return BlackWhitePalette();
        case crGray256: return Gray256Palette();
        case crWebSafe: return WebSafePalette();
        case crOctree: return OctreePalette(pixels, 1 << std::clamp(reductionBits, 1, 8), 8, false);
        case crOctreeSystem: return OctreePalette(pixels, 236, 8, true);
        case crGivenPalette:
            if (!givenPalette || givenPalette->empty()) throw GIFException(kMsgBadPalette);
            return TGIFPalette(givenPalette->begin(),
                               givenPalette->begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(givenPalette->size(), 256)));
        default: return {};
    }
}

// ---- reduction ----

TGIFIndexedPicture ReduceColorsIndexed(std::span<const uint32_t> pixels, int width, int height, int method,
                                       int ditherMode, int reductionBits, const TGIFPalette* givenPalette,
                                       const std::function<void(int row)>& onRow) {
    TGIFIndexedPicture result;
    if (method <= crNone || method > crGivenPalette) return result;
    if (ditherMode < dtNearest || ditherMode > dtBurkes) return result;
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw GIFException(kMsgInvalidDimensions);
    TGIFPalette palette = ReductionPalette(method, pixels, reductionBits, givenPalette);
    std::unique_ptr<TColorLookup> lookup;
    switch (method) {
        case crBlackWhite: lookup = std::make_unique<TMonochromeLookup>(); break;
        case crGray256: lookup = std::make_unique<TGrayScaleLookup>(); break;
        case crWebSafe: lookup = std::make_unique<TNetscapeColorLookup>(); break;
        default: lookup = std::make_unique<TFastColorLookup>(palette); break;
    }
    if (lookup->Colors() == 0) return result;
    std::unique_ptr<TDitherEngine> ditherer = CreateDitherer(ditherMode, width, *lookup);
    result.Width = width;
    result.Height = height;
    result.Pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        if (onRow) onRow(y);
        const uint32_t* src = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        uint8_t* dst = result.Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = ditherer->Column(); x >= 0 && x < width; x = ditherer->Column()) {
            const uint32_t p = src[x];
            int r, g, b;
            dst[x] = static_cast<uint8_t>(ditherer->Dither(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                                                           static_cast<int>(p & 0xFF), r, g, b));
        }
        ditherer->NextLine();
    }
    result.Palette = std::move(palette);
    return result;
}

std::unique_ptr<TBitmap> ReduceColors(const TBitmap& bitmap, int method, int ditherMode, int reductionBits,
                                      const TGIFPalette* givenPalette) {
    auto result = std::make_unique<TBitmap>();
    bitmap.Flush();
    if (method == crNone) {
        result->Assign(bitmap);
        result->SetPixelFormat(pf24bit);
        return result;
    }
    if (bitmap.Empty()) return result;
    const int w = bitmap.Width(), h = bitmap.Height();
    const TGIFIndexedPicture indexed = ReduceColorsIndexed(
        std::span<const uint32_t>(bitmap.Bits(), static_cast<std::size_t>(w) * static_cast<std::size_t>(h)), w, h, method,
        ditherMode, reductionBits, givenPalette);
    if (indexed.Palette.empty()) return result;
    result->SetSize(w, h);
    std::vector<uint32_t> palette;
    palette.reserve(indexed.Palette.size());
    for (const TGIFColor& c : indexed.Palette)
        palette.push_back((uint32_t{c.Red} << 16) | (uint32_t{c.Green} << 8) | c.Blue);
    uint32_t* out = result->Bits();
    for (std::size_t i = 0; i < indexed.Pixels.size(); ++i) out[i] = 0xFF000000u | palette[indexed.Pixels[i]];
    result->SetPixelFormat(pf8bit);
    result->SetPalette(std::move(palette));
    return result;
}

}  // namespace mosaro
