// What a GIF picture needs to draw itself on a canvas: the canvas's lock and device context, and
// fills, clips, frames, bitmaps and captures on that device context.
//
// Windows: TGdiGifCanvas (win32/), installed by InstallGifWindowsPlatform. Headless:
// HeadlessGifCanvas(), in use until a program installs another; a canvas exists only where the
// platform gives one, so it is never reached.
#pragma once

#include <memory>

#include "classlib/Graphics.h"
#include "gif/GifTypes.h"

namespace mosaro {

class TBitmap;
class TGIFSubImage;

// A palette selected into a device context; going, it selects the one it replaced back.
class TGIFSelectedPalette {
public:
    virtual ~TGIFSelectedPalette() = default;
};

class IGifCanvas {
public:
    virtual ~IGifCanvas() = default;
    // Serialises use of a canvas shared between threads.
    virtual void Lock(TCanvas& canvas) = 0;
    virtual void Unlock(TCanvas& canvas) = 0;
    // The canvas's device context, nullptr when it has none.
    virtual void* DC(TCanvas& canvas) = 0;
    // Fills Rect of DC with Color (0x00BBGGRR).
    virtual void FillRect(void* dc, const TRect& rect, TColor color) = 0;
    // Limits DC's drawing to Rect until EndClip puts back what BeginClip returned.
    virtual int BeginClip(void* dc, const TRect& rect) = 0;
    virtual void EndClip(void* dc, int saved) = 0;
    // Stretches Frame's rendered bitmap into Dest of DC; with Transparent its masked pixels leave
    // DC as it was.
    virtual void DrawFrame(void* dc, TGIFSubImage& frame, const TRect& dest, bool transparent) = 0;
    // Draws Bitmap stretched into Rect of DC.
    virtual void DrawBitmap(void* dc, const TBitmap& bitmap, const TRect& rect) = 0;
    // What DC shows under Rect, stretched into a new 32-bit bitmap of Width x Height.
    virtual std::unique_ptr<TBitmap> CaptureUnder(void* dc, const TRect& rect, int width, int height) = 0;
    // Selects Palette (the default palette when it is empty) into DC and realises it, until the
    // returned object goes, which selects the old palette back; nullptr where DC takes none.
    virtual std::unique_ptr<TGIFSelectedPalette> SelectPalette(void* dc, const TGIFPalette& palette) = 0;
    // The colour table of the DIB section selected into DC (empty when there is none).
    virtual TGIFPalette DIBColorTable(void* dc) = 0;
};

IGifCanvas& GifCanvas();
// Installs Canvas (nullptr: the headless one) and returns the one it replaces.
IGifCanvas* SetGifCanvas(IGifCanvas* canvas);
IGifCanvas& HeadlessGifCanvas();

}  // namespace mosaro
