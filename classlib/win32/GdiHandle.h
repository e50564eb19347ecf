// Owning GDI handles and the select guard.
//
// TGdiObject<H> owns a pen, brush, font, bitmap, region or palette and deletes it (DeleteObject)
// when it goes out of scope; TMemoryDC owns a memory DC and deletes it (DeleteDC). They move but do
// not copy; Get() lends the handle, Detach() gives it up (e.g. to SetWindowRgn, which then owns it).
//
//     TMemoryDC dc(CreateCompatibleDC(screen));
//     TGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen, w, h));
//     if (!dc || !bitmap) return;
//     ScopedSelect select(dc.Get(), bitmap.Get());
//     ... draw on dc ...
//
// ScopedSelect selects an object into a DC and selects the previous one back when the scope ends;
// declare it after the owners of the DC and the object, so it ends first and nothing is deleted
// while selected. It serves pens, brushes, fonts and bitmaps; regions are not selected this way
// (SelectObject returns a region kind for them, not the previous handle: use SelectClipRgn).
#pragma once

#include <windows.h>

#include <utility>

namespace mosaro {

// How each kind of handle is deleted.
struct GdiObjectDeleter {
    static void Free(HGDIOBJ object) noexcept { DeleteObject(object); }
};
struct MemoryDCDeleter {
    static void Free(HDC dc) noexcept { DeleteDC(dc); }
};

// TGdiHandle<H, Deleter>: the move-only owner behind TGdiObject and TMemoryDC.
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

private:
    H handle_ = nullptr;
};

template <class H>
using TGdiObject = TGdiHandle<H, GdiObjectDeleter>;
using TMemoryDC = TGdiHandle<HDC, MemoryDCDeleter>;

class ScopedSelect {
public:
    ScopedSelect(HDC dc, HGDIOBJ object) noexcept : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~ScopedSelect() {
        if (previous_ && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
    }
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;

    // False when the object could not be selected (a bitmap already selected into another DC, a
    // bitmap of another format than the DC's).
    bool Selected() const noexcept { return previous_ && previous_ != HGDI_ERROR; }
    HGDIOBJ Previous() const noexcept { return Selected() ? previous_ : nullptr; }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace mosaro
