// What the theme painting tests share: the theme manager started with known system colours (set
// for real, so the system's edges use them too, and put back afterwards), a 32-bit DIB section
// with a canvas on it, pixel probes, and the shots written to MOSARO_SHOTS.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "classlib/win32/DibSection.h"
#include "themes/TXColors.h"
#include "themes/TXThemeManager.h"
#include "toolbars/win32/TBCanvas.h"

namespace mosaro::testing {

// The system colours the painting tests run with (COLORREFs).
struct TThemeTestColor {
    int Index;
    COLORREF Value;
};
inline constexpr std::array<TThemeTestColor, 15> kThemeTestColors{{
    {COLOR_BTNFACE, RGB(0xC0, 0xC0, 0xC0)},
    {COLOR_BTNSHADOW, RGB(0x80, 0x80, 0x80)},
    {COLOR_BTNHIGHLIGHT, RGB(0xF8, 0xF8, 0xF8)},
    {COLOR_3DLIGHT, RGB(0xE0, 0xE0, 0xE0)},
    {COLOR_3DDKSHADOW, RGB(0x40, 0x40, 0x40)},
    {COLOR_HIGHLIGHT, RGB(0x20, 0x50, 0xA0)},
    {COLOR_HIGHLIGHTTEXT, RGB(0xF0, 0xFF, 0xFF)},
    {COLOR_WINDOW, RGB(0xFF, 0xFF, 0xFF)},
    {COLOR_WINDOWTEXT, RGB(0x20, 0x20, 0x20)},
    {COLOR_MENU, RGB(0xD8, 0xD8, 0xD8)},
    {COLOR_MENUTEXT, RGB(0x10, 0x10, 0x10)},
    {COLOR_BTNTEXT, RGB(0x00, 0x00, 0x00)},
    {COLOR_GRAYTEXT, RGB(0x90, 0x90, 0x90)},
    {COLOR_ACTIVECAPTION, RGB(0x00, 0x30, 0x80)},
    {COLOR_CAPTIONTEXT, RGB(0xFF, 0xFF, 0xFF)},
}};

// The pixel value (0x00RRGGBB) of a colour, system colours resolved.
inline uint32_t Px(TColor color) { return SwapRedBlue(color) & 0xFFFFFF; }

// With MOSARO_SHOTS set, the W x H top-down 32-bit DIB written there as the BMP file Name.
inline void WriteDibShot(const TDibSection& dib, int w, int h, const char* name) {
    const char* dir = std::getenv("MOSARO_SHOTS");
    if (!dir || !*dir) return;
    GdiFlush();
    const DWORD size = static_cast<DWORD>(w * h * 4);
    BITMAPFILEHEADER fh{0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + size), 0, 0,
                        sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
    BITMAPINFOHEADER ih{sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, size, 0, 0, 0, 0};
    if (FILE* f = std::fopen((std::string(dir) + "/" + name).c_str(), "wb")) {
        std::fwrite(&fh, sizeof fh, 1, f);
        std::fwrite(&ih, sizeof ih, 1, f);
        std::fwrite(dib.Bits(), size, 1, f);
        std::fclose(f);
    }
}

// A top-down 32-bit DIB section filled with a marker no theme paints, with a canvas on it.
class TThemePicture {
public:
    static constexpr uint32_t kBackground = 0x00FF00FF;  // a pixel no theme paints

    // A new picture of W x H filled with the background marker; false when none could be made.
    bool Fresh(int w, int h) {
        canvas_.reset();
        if (dib_.Create(w, h) != TDibSection::Made) return false;
        w_ = w;
        h_ = h;
        for (int i = 0; i < w * h; ++i) dib_.Bits()[i] = kBackground;
        canvas_ = std::make_unique<TTBCanvas>(dib_.DC());
        return true;
    }
    // Drops the canvas (the picture stays).
    void DropCanvas() { canvas_.reset(); }
    TTBCanvas& Canvas() { return *canvas_; }
    HDC DC() { return dib_.DC(); }
    const TDibSection& Dib() const { return dib_; }
    int Width() const { return w_; }
    int Height() const { return h_; }
    uint32_t At(int x, int y) {
        GdiFlush();
        return dib_.Bits()[y * w_ + x] & 0xFFFFFF;
    }
    void WriteShot(const char* name) { WriteDibShot(dib_, w_, h_, name); }

private:
    TDibSection dib_;
    std::unique_ptr<TTBCanvas> canvas_;
    int w_ = 0, h_ = 0;
};

// The pixels that differ between Paint (logical coordinates, within W x H) done on an unmoved DC
// and done on one whose viewport origin is moved by Shift, compared where the moved one shows
// the same logical pixel (as when part of a window is repainted through an off-screen bitmap).
inline int ChangedWhenTheOriginMoves(int w, int h, POINT shift, const std::function<void(TThemePicture&)>& paint) {
    TThemePicture unmoved, moved;
    if (!unmoved.Fresh(w, h) || !moved.Fresh(w, h)) {
        ADD_FAILURE() << "no picture";
        return -1;
    }
    paint(unmoved);
    SetViewportOrgEx(moved.DC(), shift.x, shift.y, nullptr);
    paint(moved);
    SetViewportOrgEx(moved.DC(), 0, 0, nullptr);
    int changed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int lx = x - shift.x, ly = y - shift.y;
            if (lx >= 0 && lx < w && ly >= 0 && ly < h) changed += moved.At(x, y) != unmoved.At(lx, ly);
        }
    return changed;
}

class ThemeCanvasTest : public ::testing::Test {
protected:
    static constexpr uint32_t kBackground = TThemePicture::kBackground;

    void SetUp() override {
        for (size_t i = 0; i < kThemeTestColors.size(); ++i) {
            indexes_[i] = kThemeTestColors[i].Index;
            saved_[i] = GetSysColor(kThemeTestColors[i].Index);
            values_[i] = kThemeTestColors[i].Value;
        }
        SetSysColors(static_cast<int>(indexes_.size()), indexes_.data(), values_.data());
        // the system's flat menus off (the manager reads the real setting)
        SystemParametersInfoW(SPI_GETFLATMENU, 0, &savedSystemFlat_, 0);
        SystemParametersInfoW(SPI_SETFLATMENU, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(FALSE)), 0);
        StartThemeManager();
        savedXP_ = GetThemeSysParam(tspXPStyles);
        savedFlat_ = GetThemeSysParam(tspFlatMenuStyle);
        SetThemeSysParam(tspXPStyles, 1);  // the classic look unless a test asks for styles
        SetThemeSysParam(tspFlatMenuStyle, fmsNeverFlat);
        Fresh();
    }
    void TearDown() override {
        picture_.DropCanvas();
        SetThemeSysParam(tspXPStyles, savedXP_);
        SetThemeSysParam(tspFlatMenuStyle, savedFlat_);
        StopThemeManager();
        SystemParametersInfoW(SPI_SETFLATMENU, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(savedSystemFlat_)), 0);
        SetSysColors(static_cast<int>(indexes_.size()), indexes_.data(), saved_.data());
    }

    // A new picture of W x H filled with the background marker.
    void Fresh(int w = 160, int h = 100) { ASSERT_TRUE(picture_.Fresh(w, h)); }
    TTBCanvas& Canvas() { return picture_.Canvas(); }
    HDC DC() { return picture_.DC(); }
    uint32_t At(int x, int y) { return picture_.At(x, y); }
    // Pixels of Value inside R.
    int Count(const RECT& r, uint32_t value) {
        GdiFlush();
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += At(x, y) == value;
        return n;
    }
    // Pixels other than the background outside R.
    int ChangedOutside(const RECT& r) {
        GdiFlush();
        int n = 0;
        for (int y = 0; y < picture_.Height(); ++y)
            for (int x = 0; x < picture_.Width(); ++x)
                if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) n += At(x, y) != kBackground;
        return n;
    }
    void WriteShot(const char* name) { picture_.WriteShot(name); }

private:
    std::array<int, kThemeTestColors.size()> indexes_{};
    std::array<COLORREF, kThemeTestColors.size()> saved_{}, values_{};
    TThemePicture picture_;
    int savedXP_ = 0, savedFlat_ = 0;
    BOOL savedSystemFlat_ = FALSE;
};

// The fixture with a theme of class ThemeClass, made after the system colours are set and dropped
// before they are put back; the deriving fixture names it.
template <class ThemeClass>
class ThemedCanvasTest : public ThemeCanvasTest {
protected:
    explicit ThemedCanvasTest(std::string themeName) : themeName_(std::move(themeName)) {}
    void SetUp() override {
        ThemeCanvasTest::SetUp();
        theme_ = std::make_unique<ThemeClass>(themeName_);
    }
    void TearDown() override {
        theme_.reset();
        ThemeCanvasTest::TearDown();
    }
    ThemeClass& Theme() { return *theme_; }

    std::unique_ptr<ThemeClass> theme_;

private:
    std::string themeName_;
};

}  // namespace mosaro::testing
