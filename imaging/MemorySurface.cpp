// The headless pixel store: a zero-filled heap buffer (the Windows platform installs the DIB
// sections of win32/DibSurface.cpp instead).

#include <cstdlib>
#include <cstdint>

#include "classlib/Exceptions.h"

#include "imaging/BitmapSurface.h"

namespace mosaro {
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
