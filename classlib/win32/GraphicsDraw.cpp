// Drawing the class library's pictures with GDI, and the DIB-section store of TBitmap.
#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "classlib/Bitmap.h"
#include "classlib/Icon.h"
#include "classlib/Jpeg.h"
#include "classlib/win32/Canvas.h"
#include "classlib/win32/DibSection.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/MaskedBlit.h"
#include "classlib/win32/WindowsPlatform.h"

namespace mosaro {
namespace {

class DibPixels final : public TBitmapPixels {
public:
    DibPixels(int32_t width, int32_t height) {
        if (dib_.Create(width, height) != TDibSection::Made) throw EOutOfResources("Out of system resources");
    }

    uint32_t* Bits() override { return dib_.Bits(); }
    void* DC() override { return dib_.DC(); }
    void Flush() override { GdiFlush(); }

private:
    TDibSection dib_;
};

}  // namespace

std::unique_ptr<TBitmapPixels> TDibStorage::Create(int32_t width, int32_t height) {
    return std::make_unique<DibPixels>(width, height);
}

TCanvas& TBitmap::Canvas() {
    if (!canvas_) {
        canvas_ = std::make_unique<TCanvas>(static_cast<HDC>(DC()));
        canvas_->OnChange = [this](TCanvas&) { Changed(); };
    }
    return *canvas_;
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) const {
    if (Empty()) return;
    HDC dc = canvas.Handle();
    HDC src = static_cast<HDC>(DC());
    Flush();
    const int w = rect.Width(), h = rect.Height();
    SetStretchBltMode(dc, COLORONCOLOR);
    if (!Transparent()) {
        StretchBlt(dc, rect.Left, rect.Top, w, h, src, 0, 0, width_, height_, canvas.CopyMode());
        return;
    }
    // Transparent: a monochrome mask of the transparent colour, then the classic AND/PAINT pair.
    const COLORREF key = ColorToRGB(TransparentColor());
    const TMemoryDC maskDC(dc);
    const TGdiBitmap mask(CreateBitmap(width_, height_, 1, 1, nullptr));
    const ScopedSelect selectMask(maskDC.Get(), mask.Get());
    const COLORREF oldBk = SetBkColor(src, key);
    BitBlt(maskDC.Get(), 0, 0, width_, height_, src, 0, 0, SRCCOPY);  // key colour -> 1, rest -> 0
    SetBkColor(src, oldBk);
    // A copy of the source with the key colour turned black.
    TDibSection temp;
    temp.Create(width_, height_);
    BitBlt(temp.DC(), 0, 0, width_, height_, src, 0, 0, SRCCOPY);
    BitBlt(temp.DC(), 0, 0, width_, height_, maskDC.Get(), 0, 0, 0x00220326);  // DSna: clear masked pixels
    StretchMaskedBlt(dc, rect, temp.DC(), maskDC.Get(), width_, height_);
}

void TJPEGImage::Draw(TCanvas& canvas, const TRect& rect) const { Bitmap().Draw(canvas, rect); }

void TIcon::Draw(TCanvas& canvas, const TRect& rect) const {
    if (Empty()) return;
    const std::vector<TIconEntry> entries = ReadIconDirectory(bytes_);
    // The image nearest the target size, the deeper one on a tie.
    const TIconEntry* best = &entries.front();
    auto score = [&](const TIconEntry& e) {
        return std::abs(e.Width - rect.Width()) + std::abs(e.Height - rect.Height());
    };
    for (const TIconEntry& e : entries)
        if (score(e) < score(*best) || (score(e) == score(*best) && e.BitCount > best->BitCount)) best = &e;
    HICON icon = CreateIconFromResourceEx(const_cast<PBYTE>(bytes_.data() + best->Offset), best->Size, TRUE,
                                          0x00030000, best->Width, best->Height, LR_DEFAULTCOLOR);
    if (!icon) return;
    DrawIconEx(canvas.Handle(), rect.Left, rect.Top, icon, rect.Width(), rect.Height(), 0, nullptr, DI_NORMAL);
    DestroyIcon(icon);
}

}  // namespace mosaro
