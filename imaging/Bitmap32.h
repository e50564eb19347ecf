// TBitmap32: a 32-bit ARGB bitmap with direct pixel access, clipped drawing primitives,
// antialiased lines and, where its back end has one (Windows), a device context for text and GDI
// drawing.
//
// Pixels are TColor32 words, rows top-down with a stride of Width pixels. A new buffer is
// zero-filled (transparent black). Bits and every pointer taken from it become invalid at each
// size change. On Windows, call Flush() (done by the text and DC calls themselves) before touching
// pixels that GDI has drawn into.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "classlib/Types.h"
#include "imaging/BitmapSurface.h"
#include "imaging/Color32.h"
#include "imaging/Fixed.h"
#include "imaging/ThreadPersistent.h"

// The platform's device-context and bitmap handles (HDC and HBITMAP on Windows), opaque here.
struct HDC__;
struct HBITMAP__;

namespace mosaro {

class TStream;
class TGraphic;
class TBitmap;
class TCanvas;
class TFont;

enum TDrawMode : uint8_t { dmOpaque, dmBlend, dmCustom };
enum TStretchFilter : uint8_t { sfNearest, sfDraft, sfLinear, sfCosine, sfSpline, sfLanczos, sfMitchell };

// Called per pixel by dmCustom transfers: F the source colour, B the destination, M the master
// alpha.
using TPixelCombineEvent = std::function<void(TColor32 F, TColor32& B, TColor32 M)>;

// Largest width or height a stored bitmap may declare.
inline constexpr int32_t kMaxStoredBitmapSide = 32767;

class TBitmap32 : public TCustomMap {
public:
    TBitmap32();
    ~TBitmap32() override;

    std::string ClassName() const override { return "TBitmap32"; }

    // --- Storage -------------------------------------------------------------------------------
    bool Empty() const override;
    TColor32* Bits() { return bits_; }
    const TColor32* Bits() const { return bits_; }
    // No bounds checks: callers keep inside the bitmap.
    TColor32 GetPixel(int32_t X, int32_t Y) const { return bits_[Index(X, Y)]; }
    void SetPixel(int32_t X, int32_t Y, TColor32 Value) { bits_[Index(X, Y)] = Value; }
    TColor32* GetPixelPtr(int32_t X, int32_t Y) { return bits_ + Index(X, Y); }
    TColor32* GetScanLine(int32_t Y) { return bits_ + Index(0, Y); }
    const TColor32* GetScanLine(int32_t Y) const { return bits_ + Index(0, Y); }
    // Completes pending platform drawing so that the pixels can be read or written directly.
    void Flush() const;

    // --- Settings ------------------------------------------------------------------------------
    TDrawMode DrawMode() const { return drawMode_; }
    void SetDrawMode(TDrawMode value);
    uint32_t MasterAlpha() const { return masterAlpha_; }
    void SetMasterAlpha(uint32_t value);
    TStretchFilter StretchFilter() const { return stretchFilter_; }
    void SetStretchFilter(TStretchFilter value);
    TCombineMode CombineMode() const { return combineMode_; }
    void SetCombineMode(TCombineMode value);  // always announces a change

    TColor32 OuterColor = 0;
    TColor32 PenColor = 0xFFFFFFFF;
    TFixed RasterX = 0;
    TFixed RasterY = 0;
    TImagingNotifyEvent OnHandleChanged;
    TPixelCombineEvent OnPixelCombine;

    // --- Clipping ------------------------------------------------------------------------------
    const TRect& ClipRect() const { return clipRect_; }
    // Sets the clip rectangle, cut to the bounds.
    void SetClipRect(const TRect& value);
    const TFixedRect& FixedClipRect() const { return fixedClipRect_; }
    const TRect& AAClipRect() const { return aaClipRect_; }
    bool Clipping() const { return clipping_; }
    TRect GetBoundsRect() const { return {0, 0, width_, height_}; }
    void ResetClipRect();

    // --- Copying -------------------------------------------------------------------------------
    // From another TBitmap32 (size, pixels, DrawMode, MasterAlpha, OuterColor, StretchFilter), a
    // TBitmap (opaque unless 32-bit; its transparent colour gets alpha 0), a TJPEGImage, a
    // TPicture holding either, the picture on a TClipboard (opaque), and on Windows any graphic
    // drawn through the canvas (icons and metafiles keep their transparency: what they leave
    // unpainted gets alpha 0). A null source empties the bitmap. To a TBitmap (32-bit), a
    // TPicture (its bitmap) or a TClipboard (as a bitmap).
    void Assign(const TPersistent& source) override;
    void Assign(const TPersistent* source);
    // True when both are empty, or both are non-empty bitmaps of the same class, size and pixels.
    static bool Equal(const TBitmap32* a, const TBitmap32* b);
    // Loads a picture file of any registered format.
    void LoadFromFile(const std::filesystem::path& FileName);

    // --- Transfers (this bitmap is the destination of Draw, the source of DrawTo) ---------------
    // Src's pixels with Src's DrawMode, CombineMode, MasterAlpha and OnPixelCombine, cut to the
    // destination's ClipRect; the destination announces a change. Src may be this bitmap.
    // Src with its top-left pixel at (DstX, DstY); nothing when Src is null.
    void Draw(int32_t DstX, int32_t DstY, const TBitmap32* Src);
    void Draw(int32_t DstX, int32_t DstY, const TBitmap32& Src) { Draw(DstX, DstY, &Src); }
    // SrcRect of Src stretched onto DstRect by Src's StretchFilter.
    void Draw(const TRect& DstRect, const TRect& SrcRect, const TBitmap32* Src);
    void Draw(const TRect& DstRect, const TRect& SrcRect, const TBitmap32& Src) { Draw(DstRect, SrcRect, &Src); }
    // Nothing when either bitmap is empty.
    void DrawTo(TBitmap32& Dst, int32_t DstX, int32_t DstY) const;
    void DrawTo(TBitmap32& Dst, const TRect& DstRect, const TRect& SrcRect) const;
    // The whole bitmap stretched onto DstRect.
    void DrawTo(TBitmap32& Dst, const TRect& DstRect) const { DrawTo(Dst, DstRect, GetBoundsRect()); }

    // The stored "Data" form: Width and Height as u32 little-endian, then the pixels row by row
    // (bytes B, G, R, A). ReadData checks the sizes against the cap and the stream's remaining
    // bytes before it resizes, and raises EReadError on a bad or short stream.
    void ReadData(TStream& stream);
    void WriteData(TStream& stream) const;

    // --- Plain drawing -------------------------------------------------------------------------
    void Clear() { Clear(0xFF000000); }
    void Clear(TColor32 FillColor);
    void ResetAlpha() { ResetAlpha(255); }
    void ResetAlpha(uint8_t AlphaValue);
    // Unclipped: rows Y1..Y2-1, columns X1..X2-1.
    void FillRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, TColor32 Value);
    // Clipped to ClipRect; nothing when X2 <= X1 or Y2 <= Y1.
    void FillRectS(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, TColor32 Value);
    // Unclipped, both ends included.
    void HorzLine(int32_t X1, int32_t Y, int32_t X2, TColor32 Value);
    void VertLine(int32_t X, int32_t Y1, int32_t Y2, TColor32 Value);
    // Clipped to ClipRect, both ends included, ends in any order.
    void HorzLineS(int32_t X1, int32_t Y, int32_t X2, TColor32 Value);
    void VertLineS(int32_t X, int32_t Y1, int32_t Y2, TColor32 Value);
    // A one-pixel frame inside the rectangle, clipped.
    void FrameRectS(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, TColor32 Value);
    void FrameRectS(const TRect& R, TColor32 Value) { FrameRectS(R.Left, R.Top, R.Right, R.Bottom, Value); }

    // --- Antialiased drawing (X, Y of pixels in 24.8, of lines in 16.16) -------------------------
    // Unclipped: a 2 x 2 gamma-weighted splat through the combine routine of CombineMode.
    void SetPixelAA(int32_t X, int32_t Y, TColor32 Value);
    // Clipped to ClipRect.
    void SetPixelAAS(int32_t X, int32_t Y, TColor32 Value);
    // Unclipped; every sample (with its 2 x 2 splat) must lie inside the bitmap. L: also plot the
    // last point.
    void LineAA(TFixed X1, TFixed Y1, TFixed X2, TFixed Y2, TColor32 Value, bool L);
    // Clipped to ClipRect.
    void LineAAS(TFixed X1, TFixed Y1, TFixed X2, TFixed Y2, TColor32 Value, bool L);
    void MoveToFixed(TFixed X, TFixed Y) {
        RasterX = X;
        RasterY = Y;
    }
    // A clipped antialiased line in PenColor from the pen position to (X, Y), which becomes the
    // pen position.
    void LineToFixedAA(TFixed X, TFixed Y);

    // --- The device context and text (through the back end, see imaging/BitmapSurface.h) -------
    // The memory DC holding the DIB section and the section itself (as HDC and HBITMAP); null
    // when empty or headless.
    HDC__* DC() const { return static_cast<HDC__*>(surface_->DC()); }
    HBITMAP__* Handle() const { return static_cast<HBITMAP__*>(surface_->Handle()); }
    // A canvas drawing on DC; made on first use, it follows the DC across size changes. Raises
    // Exception kCantCreateDC where the back end has none (as Font does).
    TCanvas& Canvas();
    void DeleteCanvas();
    TFont& Font();
    // Text in Font at (X, Y), cut to ClipRect when Clipping.
    void Textout(int32_t X, int32_t Y, const std::string& Text);
    // Measured on DC, or on a shared measuring surface while the bitmap is empty.
    TSize TextExtent(const std::string& Text);
    int32_t TextWidth(const std::string& Text) { return TextExtent(Text).cx; }
    int32_t TextHeight(const std::string& Text) { return TextExtent(Text).cy; }
    // Selects Font into DC and sets its colour with a transparent background.
    void UpdateFont();
    // Copies SrcRect of a device context onto DstRect of this bitmap (stretching).
    void Draw(const TRect& DstRect, const TRect& SrcRect, HDC__* SrcDC);
    // Copies the whole bitmap onto a device context at (X, Y).
    void DrawTo(HDC__* TargetDC, int32_t X, int32_t Y) const;
    // Copies SrcRect of the bitmap (clipped to it) onto a device context, its top-left corner
    // at (X, Y) plus how far the clip moved it.
    void DrawTo(HDC__* TargetDC, int32_t X, int32_t Y, const TRect& SrcRect) const;

protected:
    void AssignTo(TPersistent& dest) const override;
    // One binary property, "Data" (ReadData, WriteData): written when the filer's ancestor is not
    // a TBitmap32 or not Equal to this bitmap, and without an ancestor when the bitmap is not
    // empty.
    void DefineProperties(TFiler& filer) override;
    void ChangeSize(int32_t& width, int32_t& height, int32_t newWidth, int32_t newHeight) override;
    virtual void HandleChanged();

private:
    bool AssignFromGraphic(const TPersistent& source);
    bool AssignToGraphic(TPersistent& dest) const;
    // Copies a TBitmap's pixels: alpha kept only for 32-bit bitmaps, transparent colour cleared.
    void AssignBitmapPixels(const TBitmap& bitmap);
    std::size_t Index(int32_t X, int32_t Y) const {
        return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(X) +
                                        static_cast<std::ptrdiff_t>(Y) * width_);
    }

    std::unique_ptr<TBitmapSurface> surface_;
    TColor32* bits_ = nullptr;
    TRect clipRect_;
    TFixedRect fixedClipRect_;
    TRect aaClipRect_;
    bool clipping_ = false;
    TDrawMode drawMode_ = dmOpaque;
    uint32_t masterAlpha_ = 255;
    TStretchFilter stretchFilter_ = sfNearest;
    TCombineMode combineMode_ = cmBlend;
};

}  // namespace mosaro
