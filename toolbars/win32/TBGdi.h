// Owners of GDI handles for the toolbar framework's Windows side: objects (fonts, bitmaps,
// brushes, pens, regions), memory DCs and window DCs; and the exception barrier every window,
// hook and thread procedure of the framework runs its body in.
#pragma once

#include <windows.h>

#include <utility>

#include "classlib/Application.h"

namespace mosaro {

// Deletes its GDI object.
template <typename H>
class TGdiHandle {
public:
    TGdiHandle() = default;
    explicit TGdiHandle(H h) : h_(h) {}
    ~TGdiHandle() { Reset(); }
    TGdiHandle(TGdiHandle&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
    TGdiHandle& operator=(TGdiHandle&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, nullptr);
        }
        return *this;
    }
    TGdiHandle(const TGdiHandle&) = delete;
    TGdiHandle& operator=(const TGdiHandle&) = delete;

    H Get() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }
    H Release() { return std::exchange(h_, nullptr); }
    void Reset(H h = nullptr) {
        if (h_) DeleteObject(h_);
        h_ = h;
    }

private:
    H h_ = nullptr;
};

using TGdiFont = TGdiHandle<HFONT>;
using TGdiBitmap = TGdiHandle<HBITMAP>;
using TGdiBrush = TGdiHandle<HBRUSH>;
using TGdiPen = TGdiHandle<HPEN>;
using TGdiRegion = TGdiHandle<HRGN>;

// A memory DC compatible with another DC, deleted with its selections undone.
class TMemoryDC {
public:
    explicit TMemoryDC(HDC compatible) : dc_(CreateCompatibleDC(compatible)) {}
    ~TMemoryDC() {
        if (oldBitmap_) SelectObject(dc_, oldBitmap_);
        if (dc_) DeleteDC(dc_);
    }
    TMemoryDC(const TMemoryDC&) = delete;
    TMemoryDC& operator=(const TMemoryDC&) = delete;
    HDC Get() const { return dc_; }
    void SelectBitmap(HBITMAP bitmap) {
        HGDIOBJ old = SelectObject(dc_, bitmap);
        if (!oldBitmap_) oldBitmap_ = old;
    }

private:
    HDC dc_;
    HGDIOBJ oldBitmap_ = nullptr;
};

// A DC got with GetDC/GetWindowDC/GetDCEx, released on destruction.
class TWindowDC {
public:
    TWindowDC(HWND wnd, HDC dc) : wnd_(wnd), dc_(dc) {}
    ~TWindowDC() {
        if (dc_) ReleaseDC(wnd_, dc_);
    }
    TWindowDC(const TWindowDC&) = delete;
    TWindowDC& operator=(const TWindowDC&) = delete;
    HDC Get() const { return dc_; }

private:
    HWND wnd_;
    HDC dc_;
};

// Selects an object into a DC for a scope.
class TSelectObject {
public:
    TSelectObject(HDC dc, HGDIOBJ object) : dc_(dc), old_(object ? SelectObject(dc, object) : nullptr) {}
    ~TSelectObject() {
        if (old_) SelectObject(dc_, old_);
    }
    TSelectObject(const TSelectObject&) = delete;
    TSelectObject& operator=(const TSelectObject&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// Runs Body; an exception is reported through the application's handler (a message box captioned
// with the title) and Fallback returned, so nothing unwinds through the system.
template <typename Body, typename R>
R TBExceptionBarrier(Body&& body, R fallback) {
    try {
        return body();
    } catch (...) {
        try {
            Application().HandleException(nullptr);
        } catch (...) {
        }
        return fallback;
    }
}

}  // namespace mosaro
