// A top-down 32-bit DIB section selected into its own memory DC: the one store every bitmap of
// the program shares with GDI, so that GDI drawing and direct pixel access use one block of
// memory. A new section is zero-filled by the system; call GdiFlush before touching pixels GDI
// drew into.
//
//     TDibSection dib;
//     if (dib.Create(w, h) != TDibSection::Made) throw ...;
//     FillRect(dib.DC(), ...); GdiFlush(); dib.Bits()[0] ...
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "classlib/win32/DibInfo.h"
#include "classlib/win32/GdiHandle.h"

namespace mosaro {

class TDibSection {
public:
    // What Create did: made the section, or the step that failed.
    enum TResult { Made, NoBitmap, NoDC, NoSelect };

    TDibSection() = default;
    ~TDibSection() { Reset(); }
    TDibSection(const TDibSection&) = delete;
    TDibSection& operator=(const TDibSection&) = delete;

    // Frees any section held, then makes one of Width x Height pixels (both >= 1). On failure
    // nothing is held.
    TResult Create(int32_t width, int32_t height) {
        Reset();
        const BITMAPINFO info = TopDownBitmapInfo32(width, height);
        void* bits = nullptr;
        TGdiBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!bitmap || !bits) return NoBitmap;
        TMemoryDC dc(nullptr);
        if (!dc) return NoDC;
        select_.emplace(dc.Get(), bitmap.Get());
        if (!select_->Selected()) {
            select_.reset();
            return NoSelect;
        }
        bitmap_ = std::move(bitmap);
        dc_ = std::move(dc);
        bits_ = static_cast<uint32_t*>(bits);
        return Made;
    }
    // Selects the DC's first bitmap back, then deletes the DC and the section.
    void Reset() {
        select_.reset();
        dc_.Reset();
        bitmap_.Reset();
        bits_ = nullptr;
    }

    explicit operator bool() const { return bits_ != nullptr; }
    HDC DC() const { return dc_.Get(); }
    HBITMAP Bitmap() const { return bitmap_.Get(); }
    uint32_t* Bits() const { return bits_; }

private:
    TGdiBitmap bitmap_;
    TMemoryDC dc_;
    std::optional<ScopedSelect> select_;
    uint32_t* bits_ = nullptr;
};

}  // namespace mosaro
