// TBitmap: a picture held as 32-bit pixels (blue, green, red, unused/alpha bytes per pixel, rows
// top-down, no padding), read from and written to BMP files.
//
// Whatever the pixel format, the pixels are held as 32-bit words; the format decides how the
// bitmap is saved (1, 4, 8, 24 or 32 bits per pixel) and whether the fourth byte means anything
// (only pf32bit carries alpha). On Windows the pixels live in a DIB section, so that the
// bitmap's canvas draws into the same memory (see IBitmapStorage).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "classlib/GraphicDrawing.h"
#include "classlib/Graphics.h"

namespace mosaro {

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum TBitmapHandleType { bmDIB, bmDDB };

// Storage of a bitmap's pixels. The portable one is a heap block; the Windows one is a DIB section
// selected into a memory device context.
class TBitmapPixels {
public:
    virtual ~TBitmapPixels() = default;
    virtual uint32_t* Bits() = 0;
    // The memory device context holding the pixels (Windows), nullptr elsewhere.
    virtual void* DC() { return nullptr; }
    // Completes queued platform drawing before the pixels are touched directly.
    virtual void Flush() {}
};

// Where bitmaps get their pixel stores. Windows: DIB sections, installed by
// InstallClasslibWindowsPlatform (win32/). Headless: HeadlessBitmapStorage() (zero-filled heap
// blocks), in use until a program installs another.
class IBitmapStorage {
public:
    virtual ~IBitmapStorage() = default;
    // A zero-filled pixel store for Width x Height (both >= 1). Raises EOutOfResources when it
    // cannot be made.
    virtual std::unique_ptr<TBitmapPixels> Create(int32_t width, int32_t height) = 0;
};

IBitmapStorage& BitmapStorage();
// Installs Storage (nullptr: the headless one) and returns the one it replaces. Bitmaps keep the
// store they were given until they are resized.
IBitmapStorage* SetBitmapStorage(IBitmapStorage* storage);
IBitmapStorage& HeadlessBitmapStorage();

// A zero-filled pixel store from the storage in use.
std::unique_ptr<TBitmapPixels> CreateBitmapPixels(int32_t width, int32_t height);

class TBitmap : public TGraphic {
public:
    // Sides beyond this are refused when a bitmap is sized or read.
    static constexpr int32_t kMaxSide = 32768;
    static constexpr int64_t kMaxPixels = int64_t{1} << 26;

    TBitmap();
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;
    std::string ClassName() const override { return "TBitmap"; }

    bool Empty() const override { return width_ == 0 || height_ == 0; }
    int32_t Width() const override { return width_; }
    int32_t Height() const override { return height_; }
    // Resizes; the new pixels are zero (the old ones are not kept). Negative sizes become 0.
    void SetSize(int32_t width, int32_t height);
    void SetWidth(int32_t width) { SetSize(width, height_); }
    void SetHeight(int32_t height) { SetSize(width_, height); }

    TPixelFormat PixelFormat() const { return pixelFormat_; }
    // Changes how the bitmap is saved. Going to a format without alpha leaves the fourth byte
    // untouched (it is ignored); going to pf32bit keeps it.
    void SetPixelFormat(TPixelFormat value);
    TBitmapHandleType HandleType() const { return handleType_; }
    void SetHandleType(TBitmapHandleType value) { handleType_ = value; }

    // The colour that is see-through when Transparent is set (clDefault: the bottom-left pixel).
    TColor TransparentColor() const;
    void SetTransparentColor(TColor value);

    // Row Y (0 = top) as Width 32-bit words, pixel 0xAARRGGBB; nullptr when empty. Call
    // Flush first when GDI may have drawn into the bitmap.
    uint32_t* ScanLine(int32_t y);
    const uint32_t* ScanLine(int32_t y) const;
    uint32_t* Bits() { return pixels_ ? pixels_->Bits() : nullptr; }
    const uint32_t* Bits() const { return pixels_ ? pixels_->Bits() : nullptr; }
    void Flush() const {
        if (pixels_) pixels_->Flush();
    }

    // The palette of an indexed bitmap read from a file (0x00RRGGBB entries), used again when it
    // is saved with an indexed format.
    const std::vector<uint32_t>& Palette() const { return palette_; }
    void SetPalette(std::vector<uint32_t> palette) { palette_ = std::move(palette); }

    // BMP: reads 1, 4, 8, 16, 24 and 32 bits per pixel, bottom-up or top-down, BI_RGB,
    // BI_BITFIELDS and the run-length BI_RLE8 and BI_RLE4; raises EInvalidGraphic "Bitmap image
    // is not valid" on anything else.
    void LoadFromStream(TStream& stream) override;
    // BMP in the bitmap's pixel format (pfDevice, pf15bit, pf16bit and pfCustom write 24 bits).
    void SaveToStream(TStream& stream) const override;

    std::unique_ptr<TGraphic> NewOfSameClass() const override { return std::make_unique<TBitmap>(); }
    void Assign(const TPersistent& source) override;
    // Exchanges the pictures of two bitmaps (pixels, size, pixel format, handle type,
    // transparency and palette) without copying a pixel; each keeps its own canvas, which then
    // draws into its new pixels, and its change handler, and announces a change.
    void Swap(TBitmap& other);

    void Draw(TCanvas& canvas, const TRect& rect) const override;

    // The bitmap clipboard format (cfBitmap): a bitmap handle.
    void LoadFromClipboardFormat(unsigned format, void* data, void* palette) override;
    void SaveToClipboardFormat(unsigned& format, void*& data, void*& palette) const override;

    // The canvas drawing into the bitmap's pixels (created on first use by the picture drawing
    // installed then, see classlib/GraphicDrawing.h; empty bitmaps have a canvas without a
    // surface).
    TCanvas& Canvas();
    // The device context holding the pixels (Windows: the memory DC, as void*: HDC), nullptr when
    // empty or headless.
    void* DC() const { return pixels_ ? pixels_->DC() : nullptr; }

private:
    void Changed() override;

    int32_t width_ = 0;
    int32_t height_ = 0;
    TPixelFormat pixelFormat_ = pfDevice;
    TBitmapHandleType handleType_ = bmDIB;
    TColor transparentColor_ = clDefault;
    std::vector<uint32_t> palette_;
    std::unique_ptr<TBitmapPixels> pixels_;
    std::unique_ptr<TBitmapCanvas> canvas_;  // after the pixels: it lets go of their DC first
};

}  // namespace mosaro
