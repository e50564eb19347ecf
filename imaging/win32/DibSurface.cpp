// The Windows pixel store of TBitmap32: a top-down 32-bit DIB section selected into a memory
// device context, so that GDI drawing and direct pixel access share one block of memory.
#include <windows.h>

#include "classlib/Exceptions.h"
#include "imaging/BitmapSurface.h"

namespace mosaro {
namespace {

class TDibSurface final : public TBitmapSurface {
public:
    ~TDibSurface() override { Release(); }

    TColor32* Allocate(int32_t width, int32_t height) override {
        Release();
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP handle = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!handle || !bits) {
            if (handle) DeleteObject(handle);
            throw Exception(kCantAllocateDib);
        }
        HDC dc = CreateCompatibleDC(nullptr);
        if (!dc) {
            DeleteObject(handle);
            throw Exception(kCantCreateDC);
        }
        HGDIOBJ old = SelectObject(dc, handle);
        if (!old || old == HGDI_ERROR) {
            DeleteDC(dc);
            DeleteObject(handle);
            throw Exception(kCantSelectObject);
        }
        // A fresh DIB section is zero-filled by the system.
        handle_ = handle;
        dc_ = dc;
        oldBitmap_ = old;
        return static_cast<TColor32*>(bits);
    }

    void Release() override {
        if (dc_) {
            GdiFlush();
            SelectObject(dc_, oldBitmap_);
            DeleteDC(dc_);
        }
        if (handle_) DeleteObject(handle_);
        dc_ = nullptr;
        handle_ = nullptr;
        oldBitmap_ = nullptr;
    }

    void Flush() override { GdiFlush(); }
    void* DC() const override { return dc_; }
    void* Handle() const override { return handle_; }

private:
    HBITMAP handle_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
};

}  // namespace

std::unique_ptr<TBitmapSurface> CreateBitmapSurface() { return std::make_unique<TDibSurface>(); }

}  // namespace mosaro
