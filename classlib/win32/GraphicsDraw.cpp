// Drawing the class library's pictures with GDI, bitmaps' canvases, and the DIB-section store of
// TBitmap.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

#include "classlib/Bitmap.h"
#include "classlib/Icon.h"
#include "classlib/Jpeg.h"
#include "classlib/Metafile.h"
#include "classlib/win32/Canvas.h"
#include "classlib/win32/DibSection.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/MaskedBlit.h"
#include "classlib/win32/WindowsPlatform.h"

namespace mosaro {
namespace {

// Pixel store on a DIB section: Bits gives direct access to the pixels and DC a memory DC drawing
// into the same memory.
class DibPixels final : public TBitmapPixels {
public:
    DibPixels(int32_t width, int32_t height) {
        // A section that cannot be made becomes an exception, so a constructed DibPixels has its
        // pixels.
        if (dib_.Create(width, height) != TDibSection::Made) throw EOutOfResources("Out of system resources");
    }

    uint32_t* Bits() override { return dib_.Bits(); }
    void* DC() override { return dib_.DC(); }
    // GdiFlush finishes GDI calls still batched for this thread, so pixels read through Bits
    // afterwards include earlier drawing.
    void Flush() override { GdiFlush(); }

private:
    TDibSection dib_;
};

}  // namespace

std::unique_ptr<TBitmapPixels> TDibStorage::Create(int32_t width, int32_t height) {
    return std::make_unique<DibPixels>(width, height);
}

namespace {

// The canvas of a TBitmap, on the memory DC of its DIB section.
class TGdiBitmapCanvas final : public TBitmapCanvas {
public:
    TGdiBitmapCanvas(HDC dc, std::function<void()> changed) : canvas_(dc) {
        // Forwards the canvas's change notice to Changed, without the canvas argument.
        canvas_.OnChange = [changed = std::move(changed)](TCanvas&) { changed(); };
    }
    TCanvas& Canvas() override { return canvas_; }
    // Points the same canvas, with its OnChange, at another DC, so a reference taken from Canvas()
    // stays valid.
    void SetDC(void* dc) override { canvas_.SetHandle(static_cast<HDC>(dc)); }

private:
    TCanvas canvas_;
};

}  // namespace

std::unique_ptr<TBitmapCanvas> TGdiGraphicDrawing::CreateBitmapCanvas(void* dc, std::function<void()> changed) {
    return std::make_unique<TGdiBitmapCanvas>(static_cast<HDC>(dc), std::move(changed));
}

void TGdiGraphicDrawing::DrawBitmap(TCanvas& canvas, const TBitmap& bitmap, const TRect& rect,
                                    std::optional<TColor> transparentColor) {
    if (bitmap.Empty()) return;
    HDC dc = canvas.Handle();
    HDC src = static_cast<HDC>(bitmap.DC());
    // Finishes batched GDI work on the bitmap before its DC is read.
    bitmap.Flush();
    const int32_t width = bitmap.Width(), height = bitmap.Height();
    const int w = rect.Width(), h = rect.Height();
    // COLORONCOLOR drops rows and columns when shrinking instead of blending them.
    SetStretchBltMode(dc, COLORONCOLOR);
    if (!transparentColor) {
        // Without a key, the whole bitmap is stretched onto Rect with the canvas's copy mode.
        StretchBlt(dc, rect.Left, rect.Top, w, h, src, 0, 0, width, height, canvas.CopyMode());
        return;
    }
    // Transparent: a monochrome mask of the transparent colour, then the classic AND/PAINT pair.
    const COLORREF key = ColorToRGB(*transparentColor);
    const TMemoryDC maskDC(dc);
    // A 1-bit bitmap of the source's size: one mask bit for each source pixel.
    const TGdiBitmap mask(CreateBitmap(width, height, 1, 1, nullptr));
    const ScopedSelect selectMask(maskDC.Get(), mask.Get());
    // A colour-to-monochrome blit compares each pixel with the source DC's background colour, so
    // the key is set there and put back straight after.
    const COLORREF oldBk = SetBkColor(src, key);
    BitBlt(maskDC.Get(), 0, 0, width, height, src, 0, 0, SRCCOPY);  // key colour -> 1, rest -> 0
    SetBkColor(src, oldBk);
    // A copy of the source with the key colour turned black.
    TDibSection temp;
    // The source stays as it is; the key pixels are blacked out in this copy only.
    temp.Create(width, height);
    BitBlt(temp.DC(), 0, 0, width, height, src, 0, 0, SRCCOPY);
    BitBlt(temp.DC(), 0, 0, width, height, maskDC.Get(), 0, 0, 0x00220326);  // DSna: clear masked pixels
    // The black-keyed copy and the mask are both stretched to Rect, so key pixels leave the canvas
    // showing through.
    StretchMaskedBlt(dc, rect, temp.DC(), maskDC.Get(), width, height);
}

void TGdiGraphicDrawing::DrawIcon(TCanvas& canvas, const TIcon& icon, const TRect& rect) {
    if (icon.Empty()) return;
    const std::vector<uint8_t>& bytes = icon.Bytes();
    const std::vector<TIconEntry> entries = ReadIconDirectory(bytes);
    // The image nearest the target size, the deeper one on a tie.
    const TIconEntry* best = &entries.front();
    // Distance from the target size: for a 20 x 20 rect a 16 x 16 image scores 8 and a 32 x 32 one
    // scores 24, so 16 x 16 is chosen.
    auto score = [&](const TIconEntry& e) {
        return std::abs(e.Width - rect.Width()) + std::abs(e.Height - rect.Height());
    };
    for (const TIconEntry& e : entries)
        if (score(e) < score(*best) || (score(e) == score(*best) && e.BitCount > best->BitCount)) best = &e;
    // Only the chosen image's bytes become a handle, at the image's own size; DrawIconEx stretches
    // it to Rect.
    HICON handle = CreateIconFromResourceEx(const_cast<PBYTE>(bytes.data() + best->Offset), best->Size, TRUE,
                                            0x00030000, best->Width, best->Height, LR_DEFAULTCOLOR);
    if (!handle) return;
    DrawIconEx(canvas.Handle(), rect.Left, rect.Top, handle, rect.Width(), rect.Height(), 0, nullptr, DI_NORMAL);
    // The handle is made for this one draw and destroyed after it.
    DestroyIcon(handle);
}

void TGdiGraphicDrawing::DrawMetafile(TCanvas& canvas, const TMetafile& metafile, const TRect& rect) {
    if (metafile.Empty()) return;
    const std::vector<uint8_t>& bytes = metafile.Bytes();
    // The metafile is rebuilt from the stored bytes on each draw and deleted after playing, so
    // nothing is held between paints.
    HENHMETAFILE handle = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
    if (!handle) return;
    const RECT bounds{rect.Left, rect.Top, rect.Right, rect.Bottom};
    PlayEnhMetaFile(canvas.Handle(), handle, &bounds);
    DeleteEnhMetaFile(handle);
}

}  // namespace mosaro
