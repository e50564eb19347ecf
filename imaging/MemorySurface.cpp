// The headless pixel store: a zero-filled heap buffer (the Windows platform installs the DIB
// sections of win32/DibSurface.cpp instead), and what a back end without a device context does
// with text and device drawing.

#include <cstdlib>
#include <cstdint>

#include "classlib/Exceptions.h"

#include "imaging/BitmapSurface.h"

namespace mosaro {

// What a back end without a device context does with text and device drawing.
TCanvas& TBitmapSurface::Canvas(std::function<void()>) { throw Exception(kCantCreateDC); }
TFont& TBitmapSurface::Font() { throw Exception(kCantCreateDC); }
void TBitmapSurface::UpdateFont() { static_cast<void>(Font()); }
void TBitmapSurface::Textout(int32_t, int32_t, const std::string&, const TRect*) {}
TSize TBitmapSurface::TextExtent(const std::string&) {
    UpdateFont();
    return {0, 0};
}
void TBitmapSurface::StretchFrom(const TRect&, void*, const TRect&) {}
void TBitmapSurface::CopyTo(void*, int32_t, int32_t, int32_t, int32_t) {}
void TBitmapSurface::CopyRectTo(void*, int32_t, int32_t, const TRect&) {}
namespace {

class TMemorySurface final : public TBitmapSurface {
public:
    ~TMemorySurface() override { Release(); }

    TColor32* Allocate(int32_t width, int32_t height) override {
        Release();
        const auto w = static_cast<std::size_t>(width);
        const auto h = static_cast<std::size_t>(height);
        if (w != 0 && h > SIZE_MAX / sizeof(TColor32) / w) throw Exception(kCantAllocateDib);
        bits_ = static_cast<TColor32*>(std::calloc(w * h, sizeof(TColor32)));
        if (!bits_) throw Exception(kCantAllocateDib);
        return bits_;
    }

    void Release() override {
        std::free(bits_);
        bits_ = nullptr;
    }

private:
    TColor32* bits_ = nullptr;
};

class TMemorySurfaces final : public IBitmapSurfaces {
public:
    std::unique_ptr<TBitmapSurface> Create() override { return std::make_unique<TMemorySurface>(); }
};

IBitmapSurfaces* g_installed = nullptr;

}  // namespace

IBitmapSurfaces& HeadlessBitmapSurfaces() {
    static TMemorySurfaces surfaces;
    return surfaces;
}

IBitmapSurfaces& BitmapSurfaces() { return g_installed ? *g_installed : HeadlessBitmapSurfaces(); }

IBitmapSurfaces* SetBitmapSurfaces(IBitmapSurfaces* surfaces) {
    IBitmapSurfaces* previous = g_installed;
    g_installed = surfaces;
    return previous;
}

std::unique_ptr<TBitmapSurface> CreateBitmapSurface() { return BitmapSurfaces().Create(); }

}  // namespace mosaro
