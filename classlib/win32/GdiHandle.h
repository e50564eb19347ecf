// Owning GDI handles and the select guard: the one way GDI objects and DCs are held.
//
// TGdiObject<H> (TGdiBitmap, TGdiFont, TGdiPen, TGdiBrush, TGdiRegion, TGdiPalette) owns a GDI
// object and deletes it (DeleteObject) when it goes out of scope. TMemoryDC makes a memory DC and
// deletes it (DeleteDC); TWindowDC holds a DC got with GetDC/GetWindowDC and releases it. They move
// but do not copy; Get() lends the handle, Detach() gives it up (e.g. to SetWindowRgn, which then
// owns the region), Reset(h) deletes what is held and holds h, Receive() lends the place of the
// handle to a function that hands a new one back through a pointer.
//
//     TMemoryDC dc(screen);                                  // CreateCompatibleDC(screen)
//     TGdiBitmap bitmap(CreateCompatibleBitmap(screen, w, h));
//     if (!dc || !bitmap) return;
//     ScopedSelect select(dc.Get(), bitmap.Get());
//     ... draw on dc ...
//
// ScopedSelect selects an object into a DC and selects the previous one back when the scope ends;
// declare it after the owners of the DC and the object, so it ends first and nothing is deleted
// while selected. It serves pens, brushes, fonts and bitmaps; regions are not selected this way
// (SelectObject returns a region kind for them, not the previous handle: use SelectClipRgn). A
// guard made with the DC alone selects later, as often as asked (a canvas that changes its font),
// and puts back what the DC held before its first selection.
//
// ScopedSaveDC saves the DC's state (SaveDC) and restores it (RestoreDC) when the scope ends.
#pragma once

#include <windows.h>

#include <utility>

namespace mosaro {

// How each kind of handle is given back.
struct GdiObjectDeleter {
    static void Free(HGDIOBJ object) noexcept { DeleteObject(object); }
};
struct MemoryDCDeleter {
    static void Free(HDC dc) noexcept { DeleteDC(dc); }
};

// TGdiHandle<H, Deleter>: the move-only owner behind every type below.
template <class H, class Deleter>
class TGdiHandle {
public:
    TGdiHandle() noexcept = default;
    explicit TGdiHandle(H handle) noexcept : handle_(handle) {}
    ~TGdiHandle() { Reset(); }
    TGdiHandle(TGdiHandle&& other) noexcept : handle_(other.Detach()) {}
    TGdiHandle& operator=(TGdiHandle&& other) noexcept {
        if (this != &other) Reset(other.Detach());
        return *this;
    }
    TGdiHandle(const TGdiHandle&) = delete;
    TGdiHandle& operator=(const TGdiHandle&) = delete;

    H Get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != nullptr; }
    // Gives the handle up without deleting it.
    H Detach() noexcept { return std::exchange(handle_, nullptr); }
    // Deletes the handle held (if any) and holds `handle` instead.
    void Reset(H handle = nullptr) noexcept {
        H old = std::exchange(handle_, handle);
        if (old) Deleter::Free(old);
    }
    // Deletes the handle held and lends its place, for a function that hands a new handle back
    // through a pointer (GetThemeBackgroundRegion): what it stores there is owned from then on.
    H* Receive() noexcept {
        Reset();
        return &handle_;
    }

private:
    H handle_ = nullptr;
};

template <class H>
using TGdiObject = TGdiHandle<H, GdiObjectDeleter>;
using TGdiBitmap = TGdiObject<HBITMAP>;
using TGdiFont = TGdiObject<HFONT>;
using TGdiPen = TGdiObject<HPEN>;
using TGdiBrush = TGdiObject<HBRUSH>;
using TGdiRegion = TGdiObject<HRGN>;
using TGdiPalette = TGdiObject<HPALETTE>;

class TMemoryDC : public TGdiHandle<HDC, MemoryDCDeleter> {
public:
    TMemoryDC() noexcept = default;
    // A new memory DC compatible with `compatible` (with the screen for nullptr).
    explicit TMemoryDC(HDC compatible) noexcept : TGdiHandle(CreateCompatibleDC(compatible)) {}
};

// A window's DC (GetDC, GetWindowDC, GetDCEx; nullptr window for the screen), released at scope
// end or by Reset(). It moves but does not copy.
class TWindowDC {
public:
    TWindowDC() noexcept = default;
    TWindowDC(HWND wnd, HDC dc) noexcept : wnd_(wnd), dc_(dc) {}
    ~TWindowDC() { Reset(); }
    TWindowDC(TWindowDC&& other) noexcept
        : wnd_(std::exchange(other.wnd_, nullptr)), dc_(std::exchange(other.dc_, nullptr)) {}
    TWindowDC& operator=(TWindowDC&& other) noexcept {
        if (this != &other) {
            Reset();
            wnd_ = std::exchange(other.wnd_, nullptr);
            dc_ = std::exchange(other.dc_, nullptr);
        }
        return *this;
    }
    TWindowDC(const TWindowDC&) = delete;
    TWindowDC& operator=(const TWindowDC&) = delete;

    HDC Get() const noexcept { return dc_; }
    explicit operator bool() const noexcept { return dc_ != nullptr; }
    // Releases the DC now (if one is held).
    void Reset() noexcept {
        if (HDC dc = std::exchange(dc_, nullptr)) ReleaseDC(wnd_, dc);
        wnd_ = nullptr;
    }

private:
    HWND wnd_ = nullptr;
    HDC dc_ = nullptr;
};

class ScopedSelect {
public:
    // Selects nothing yet: see Select.
    explicit ScopedSelect(HDC dc) noexcept : dc_(dc) {}
    ScopedSelect(HDC dc, HGDIOBJ object) noexcept : dc_(dc) { Select(object); }
    ~ScopedSelect() {
        if (Selected()) SelectObject(dc_, previous_);
    }
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;

    // Selects `object` (nothing for a null one); the scope's end puts back what the DC held before
    // the first object it took. False when the DC refused it.
    bool Select(HGDIOBJ object) noexcept {
        if (!object) return false;
        HGDIOBJ previous = SelectObject(dc_, object);
        if (!previous || previous == HGDI_ERROR) return false;
        if (!Selected()) previous_ = previous;
        return true;
    }
    // False when nothing was selected: a null object, or one the DC refused (a bitmap already
    // selected into another DC, or of another format than the DC's).
    bool Selected() const noexcept { return previous_ != nullptr; }
    HGDIOBJ Previous() const noexcept { return previous_; }

private:
    HDC dc_;
    HGDIOBJ previous_ = nullptr;
};

class ScopedSaveDC {
public:
    explicit ScopedSaveDC(HDC dc) noexcept : dc_(dc), saved_(SaveDC(dc)) {}
    ~ScopedSaveDC() {
        if (saved_) RestoreDC(dc_, saved_);
    }
    ScopedSaveDC(const ScopedSaveDC&) = delete;
    ScopedSaveDC& operator=(const ScopedSaveDC&) = delete;

private:
    HDC dc_;
    int saved_;
};

}  // namespace mosaro
