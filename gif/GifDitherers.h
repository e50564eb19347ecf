// Mapping colours to palette indices for GIF colour reduction: lookups that find a colour's
// palette index, and ditherers that walk the rows in serpentine order spreading the error.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "gif/GifTypes.h"

namespace mosaro {

enum TDitherMode : int {
    dtNearest = 0,
    dtFloydSteinberg = 1,
    dtStucki = 2,
    dtSierra = 3,
    dtJarvisJudiceNinke = 4,
    dtStevensonArce = 5,
    dtBurkes = 6,
};

// ---- colour lookups ----

class TColorLookup {
public:
    virtual ~TColorLookup() = default;
    // The palette index for (red, green, blue); the chosen palette colour is returned in R, G, B.
    virtual int Lookup(int red, int green, int blue, int& r, int& g, int& b) = 0;
    int Colors() const { return colors_; }

protected:
    explicit TColorLookup(int colors) : colors_(colors) {}
    int colors_;
};

// Nearest colour of a palette by the sum of absolute component differences (first wins on
// ties), cached per 5-6-5 key of the colour. Two colours sharing a key share the answer.
class TFastColorLookup final : public TColorLookup {
public:
    explicit TFastColorLookup(const TGIFPalette& palette);
    int Lookup(int red, int green, int blue, int& r, int& g, int& b) override;
    static int Key(int red, int green, int blue) {
        return ((green & 0xFC) << 3) | (red >> 3) | ((blue & 0xF8) << 8);
    }

private:
    TGIFPalette palette_;
    std::vector<uint16_t> cache_;
};

// The 216-colour web-safe cube: each component to the nearest multiple of 51.
class TNetscapeColorLookup final : public TColorLookup {
public:
    TNetscapeColorLookup() : TColorLookup(216) {}
    int Lookup(int red, int green, int blue, int& r, int& g, int& b) override;
};

// 256 greys by luminance.
class TGrayScaleLookup final : public TColorLookup {
public:
    TGrayScaleLookup() : TColorLookup(256) {}
    int Lookup(int red, int green, int blue, int& r, int& g, int& b) override;
};

// Black (0) or white (1) by luminance.
class TMonochromeLookup final : public TColorLookup {
public:
    TMonochromeLookup() : TColorLookup(2) {}
    int Lookup(int red, int green, int blue, int& r, int& g, int& b) override;
};

// ---- ditherers ----

// Nearest colour without diffusion; the base of the error-diffusion ditherers. Rows are walked
// in serpentine order: after NextLine the direction reverses and the column starts at the end.
class TDitherEngine {
public:
    TDitherEngine(int width, TColorLookup& lookup);
    virtual ~TDitherEngine() = default;
    TDitherEngine(const TDitherEngine&) = delete;
    TDitherEngine& operator=(const TDitherEngine&) = delete;

    virtual int Dither(int red, int green, int blue, int& r, int& g, int& b);
    virtual void NextLine();
    // Passes over a pixel without looking it up.
    void Skip() { column_ += direction_; }

    int Direction() const { return direction_; }
    int Column() const { return column_; }
    int Width() const { return width_; }
    // The error limit for e in -255..255 (values outside are clamped first).
    int Limit(int e) const;

protected:
    int direction_ = 1;
    int column_ = 0;
    TColorLookup& lookup_;
    int width_;
    const std::array<int16_t, 511>* limit_;
};

// One entry of a diffusion matrix: dx columns ahead (in the walking direction), dy rows down.
struct TDiffusionWeight {
    int dx;
    int dy;
    int weight;
};

// Error diffusion with a matrix and divisor. Errors are kept as integer sums already multiplied
// by the divisor; the sum for a pixel is rounded (half the divisor added), divided and passed
// through the limit table before it is added to the colour.
class TErrorDiffusionDitherer : public TDitherEngine {
public:
    int Dither(int red, int green, int blue, int& r, int& g, int& b) override;
    void NextLine() override;

protected:
    enum class LimitTable { Wide, Medium, Narrow };
    TErrorDiffusionDitherer(int width, TColorLookup& lookup, std::span<const TDiffusionWeight> matrix, int divisor,
                            LimitTable table);

private:
    static constexpr int kPad = 3;
    int* Cell(int row, int column) { return &rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column + kPad) * 3]; }

    std::span<const TDiffusionWeight> matrix_;
    int divisor_;
    std::vector<std::vector<int>> rows_;
};

class TFloydSteinbergDitherer final : public TErrorDiffusionDitherer {
public:
    TFloydSteinbergDitherer(int width, TColorLookup& lookup);
};
class TStuckiDitherer final : public TErrorDiffusionDitherer {
public:
    TStuckiDitherer(int width, TColorLookup& lookup);
};
class TSierraDitherer final : public TErrorDiffusionDitherer {
public:
    TSierraDitherer(int width, TColorLookup& lookup);
};
class TJaJuNiDitherer final : public TErrorDiffusionDitherer {
public:
    TJaJuNiDitherer(int width, TColorLookup& lookup);
};
class TSteveArcheDitherer final : public TErrorDiffusionDitherer {
public:
    TSteveArcheDitherer(int width, TColorLookup& lookup);
};
class TBurkesDitherer final : public TErrorDiffusionDitherer {
public:
    TBurkesDitherer(int width, TColorLookup& lookup);
};

// The ditherer of a dither mode; nullptr for a mode outside dtNearest..dtBurkes.
std::unique_ptr<TDitherEngine> CreateDitherer(int mode, int width, TColorLookup& lookup);

}  // namespace mosaro
