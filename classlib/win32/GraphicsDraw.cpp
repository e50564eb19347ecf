// Drawing the class library's pictures with GDI, and the DIB-section store of TBitmap.
#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "classlib/Bitmap.h"
#include "classlib/Icon.h"
#include "classlib/Jpeg.h"
#include "classlib/win32/Canvas.h"
#include "classlib/win32/DibInfo.h"

namespace mosaro {
namespace {

class DibPixels final : public TBitmapPixels {
public:
    DibPixels(int32_t width, int32_t height) {
        const BITMAPINFO info = TopDownBitmapInfo32(width, height);
        void* bits = nullptr;
        dib_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!dib_ || !bits) {
            if (dib_) DeleteObject(dib_);
            throw EOutOfResources("Out of system resources");
        }
        dc_ = CreateCompatibleDC(nullptr);
        if (!dc_) {
            DeleteObject(dib_);
            throw EOutOfResources("Out of system resources");
        }
        old_ = SelectObject(dc_, dib_);
        bits_ = static_cast<uint32_t*>(bits);
    }
    ~DibPixels() override {
        SelectObject(dc_, old_);
        DeleteDC(dc_);
        DeleteObject(dib_);
    }
    DibPixels(const DibPixels&) = delete;
    DibPixels& operator=(const DibPixels&) = delete;

    uint32_t* Bits() override { return bits_; }
    void* DC() override { return dc_; }
    void Flush() override { GdiFlush(); }

private:
    HBITMAP dib_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ old_ = nullptr;
    uint32_t* bits_ = nullptr;
};

}  // namespace

std::unique_ptr<TBitmapPixels> CreateDibPixels(int32_t width, int32_t height) {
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
    HDC maskDC = CreateCompatibleDC(dc);
    HBITMAP mask = CreateBitmap(width_, height_, 1, 1, nullptr);
    HGDIOBJ oldMask = SelectObject(maskDC, mask);
    const COLORREF oldBk = SetBkColor(src, key);
    BitBlt(maskDC, 0, 0, width_, height_, src, 0, 0, SRCCOPY);  // key colour -> 1, rest -> 0
    SetBkColor(src, oldBk);
    // A copy of the source with the key colour turned black.
    HDC tempDC = CreateCompatibleDC(dc);
    const BITMAPINFO info = TopDownBitmapInfo32(width_, height_);
    void* tempBits = nullptr;
    HBITMAP temp = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &tempBits, nullptr, 0);
    HGDIOBJ oldTemp = SelectObject(tempDC, temp);
    BitBlt(tempDC, 0, 0, width_, height_, src, 0, 0, SRCCOPY);
    BitBlt(tempDC, 0, 0, width_, height_, maskDC, 0, 0, 0x00220326);  // DSna: clear masked pixels
    const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF oldDstBk = SetBkColor(dc, RGB(255, 255, 255));
    StretchBlt(dc, rect.Left, rect.Top, w, h, maskDC, 0, 0, width_, height_, SRCAND);
    StretchBlt(dc, rect.Left, rect.Top, w, h, tempDC, 0, 0, width_, height_, SRCPAINT);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldDstBk);
    SelectObject(tempDC, oldTemp);
    DeleteObject(temp);
    DeleteDC(tempDC);
    SelectObject(maskDC, oldMask);
    DeleteObject(mask);
    DeleteDC(maskDC);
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
