// GIF pictures drawn with GDI: frames blitted with their masks, fills, clips,
// bitmaps drawn on a device context, and what a device context shows captured.
#include <windows.h>

#include <memory>

#include "classlib/win32/Canvas.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/MaskedBlit.h"
#include "gif/GifFrameBitmap.h"
#include "gif/GifImage.h"
#include "gif/win32/GifPalettes.h"
#include "gif/win32/WindowsPlatform.h"

namespace mosaro {

void TGdiGifCanvas::Lock(TCanvas& canvas) { canvas.Lock(); }

void TGdiGifCanvas::Unlock(TCanvas& canvas) { canvas.Unlock(); }

void* TGdiGifCanvas::DC(TCanvas& canvas) { return canvas.Handle(); }

// Only the low 24 bits of color reach CreateSolidBrush, so any byte above the RGB value is
// dropped.
void TGdiGifCanvas::FillRect(void* dc, const TRect& rect, TColor color) {
    const TGdiBrush brush(CreateSolidBrush(static_cast<COLORREF>(color) & 0xFFFFFF));
    RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
    ::FillRect(static_cast<HDC>(dc), &r, brush.Get());
}

int TGdiGifCanvas::BeginClip(void* dc, const TRect& rect) {
    // SaveDC returns an id for the saved state, and passing it to EndClip restores the clip region
    // as it was before. Each BeginClip therefore needs a matching EndClip.
    const int saved = SaveDC(static_cast<HDC>(dc));
    IntersectClipRect(static_cast<HDC>(dc), rect.Left, rect.Top, rect.Right, rect.Bottom);
    return saved;
}

void TGdiGifCanvas::EndClip(void* dc, int saved) { RestoreDC(static_cast<HDC>(dc), saved); }

// With Transparent the mask clears the opaque pixels, then the frame with its transparent pixels
// made black is painted over them.
void TGdiGifCanvas::DrawFrame(void* target, TGIFSubImage& frame, const TRect& dest, bool transparent) {
    HDC dc = static_cast<HDC>(target);
    const TGIFFrameBitmap& render = GIFFrameBitmap(frame);
    const TBitmap& bitmap = render.Bitmap;
    // A frame with no bitmap, or a destination of zero width or height, draws nothing.
    if (bitmap.Empty() || dest.Width() <= 0 || dest.Height() <= 0) return;
    bitmap.Flush();
    const int w = bitmap.Width(), h = bitmap.Height();
    // When shrinking, COLORONCOLOR drops whole rows and columns instead of blending them, so pixel
    // colours are copied unchanged.
    SetStretchBltMode(dc, COLORONCOLOR);
    // When there is no mask, or transparency is off, the whole frame is copied over the
    // destination.
    if (!transparent || !render.HasMask()) {
        StretchBlt(dc, dest.Left, dest.Top, dest.Width(), dest.Height(), static_cast<HDC>(bitmap.DC()), 0, 0, w, h, SRCCOPY);
        return;
    }
    // The masked pixels are zeroed in a copy, so the frame's own bitmap stays unchanged.
    TBitmap cut;
    cut.Assign(bitmap);
    for (int y = 0; y < h; ++y) {
        uint32_t* row = cut.ScanLine(y);
        for (int x = 0; x < w; ++x)
            if (render.Masked(x, y)) row[x] = 0;
    }
    // CreateBitmap with one plane and one bit per pixel builds a monochrome bitmap from the mask
    // bits. It is then selected into a memory DC compatible with the target for the masked blit.
    const TGdiBitmap mask(CreateBitmap(w, h, 1, 1, render.Mask.data()));
    const TMemoryDC maskDC(dc);
    const ScopedSelect selectMask(maskDC.Get(), mask.Get());
    StretchMaskedBlt(dc, dest, static_cast<HDC>(cut.DC()), maskDC.Get(), w, h);
}

void TGdiGifCanvas::DrawBitmap(void* dc, const TBitmap& bitmap, const TRect& rect) {
    // Wraps the borrowed dc in a temporary canvas, and detaches it again before the canvas goes
    // out of scope.
    TCanvas onto(static_cast<HDC>(dc));
    bitmap.Draw(onto, rect);
    onto.SetHandle(nullptr);
}

std::unique_ptr<TBitmap> TGdiGifCanvas::CaptureUnder(void* dc, const TRect& rect, int width, int height) {
    auto under = std::make_unique<TBitmap>();
    under->SetPixelFormat(pf32bit);
    under->SetSize(width, height);
    // A zero width or height leaves an empty bitmap, which is returned without copying anything.
    if (under->Empty()) return under;
    SetStretchBltMode(static_cast<HDC>(under->DC()), COLORONCOLOR);
    // The rect on dc is scaled to width by height in the new bitmap.
    StretchBlt(static_cast<HDC>(under->DC()), 0, 0, width, height, static_cast<HDC>(dc), rect.Left, rect.Top,
               rect.Width(), rect.Height(), SRCCOPY);
    under->Flush();
    return under;
}

namespace {

// A palette selected into a device context and realised; the old one goes back when it goes.
class TGdiSelectedPalette final : public TGIFSelectedPalette {
public:
    TGdiSelectedPalette(HDC dc, TGdiPalette palette) : dc_(dc), palette_(std::move(palette)) {
        // An empty palette selects the stock default palette instead. FALSE selects it as a
        // foreground palette, and RealizePalette then maps its colours.
        HPALETTE selected = palette_ ? palette_.Get() : static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
        old_ = SelectPalette(dc_, selected, FALSE);
        RealizePalette(dc_);
    }
    ~TGdiSelectedPalette() override {
        // Restores the palette that was selected before, so the DC ends up as it was when this
        // object was created.
        if (old_) SelectPalette(dc_, old_, FALSE);
    }
    TGdiSelectedPalette(const TGdiSelectedPalette&) = delete;
    TGdiSelectedPalette& operator=(const TGdiSelectedPalette&) = delete;

private:
    HDC dc_;
    TGdiPalette palette_;  // after the DC has it no more
    HPALETTE old_ = nullptr;
};

}  // namespace

std::unique_ptr<TGIFSelectedPalette> TGdiGifCanvas::SelectPalette(void* dc, const TGIFPalette& palette) {
    // Without a dc there is nothing to select, and no object is returned. The caller keeps the
    // returned object alive while drawing, because destroying it reselects the old palette.
    if (!dc) return nullptr;
    return std::make_unique<TGdiSelectedPalette>(static_cast<HDC>(dc), CreateGIFPalette(palette));
}

TGIFPalette TGdiGifCanvas::DIBColorTable(void* dc) {
    TGIFPalette colors;
    if (!dc) return colors;
    RGBQUAD table[256];
    // GetDIBColorTable reads at most 256 entries from the colour table of the DIB section selected
    // into dc. It returns 0 when there is no such table, which gives an empty palette.
    const UINT count = GetDIBColorTable(static_cast<HDC>(dc), 0, 256, table);
    for (UINT i = 0; i < count; ++i) colors.push_back({table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue});
    return colors;
}

}  // namespace mosaro
