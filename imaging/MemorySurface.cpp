// The portable pixel store (the Windows build uses the DIB section of win32/DibSurface.cpp).
#ifndef _WIN32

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

}  // namespace

std::unique_ptr<TBitmapSurface> CreateBitmapSurface() { return std::make_unique<TMemorySurface>(); }

}  // namespace mosaro

#endif
