// What pictures need of the platform to be drawn: a bitmap, an icon or a metafile drawn onto a canvas, and the
// canvas that draws into a bitmap's own pixels.
//
// A canvas (TCanvas, classlib/win32/Canvas.h) exists only where there is a device to draw on, so
// only the Windows builds ever hold one. Windows: TGdiGraphicDrawing (win32/), installed by
// InstallClasslibWindowsPlatform. Headless: HeadlessGraphicDrawing(), in use until a program
// installs another: it draws nothing and makes no canvas.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "classlib/Graphics.h"
#include "classlib/Types.h"

namespace mosaro {

class TBitmap;
class TCanvas;
class TIcon;
class TMetafile;

// The canvas drawing into a bitmap's pixels, as the platform made it.
class TBitmapCanvas {
public:
    virtual ~TBitmapCanvas() = default;
    virtual TCanvas& Canvas() = 0;
    // The bitmap's pixels moved to another device context (nullptr: none); the old one gets its
    // objects back first.
    virtual void SetDC(void* dc) = 0;
};

class IGraphicDrawing {
public:
    virtual ~IGraphicDrawing() = default;
    // Draws Bitmap stretched into Rect of Canvas in the canvas's copy mode, leaving out
    // TransparentColor where there is one (the bitmap resolves it: it may be a pixel's).
    virtual void DrawBitmap(TCanvas& canvas, const TBitmap& bitmap, const TRect& rect,
                            std::optional<TColor> transparentColor) = 0;
    // Draws the icon's image nearest Rect's size (the deeper one on a tie) stretched into Rect.
    virtual void DrawIcon(TCanvas& canvas, const TIcon& icon, const TRect& rect) = 0;
    // Plays the metafile's records stretched into Rect.
    virtual void DrawMetafile(TCanvas& canvas, const TMetafile& metafile, const TRect& rect) = 0;
    // A canvas on DC (a bitmap's pixels; nullptr while the bitmap is empty) that calls Changed
    // after it drew. Raises EInvalidGraphic where there is no canvas.
    virtual std::unique_ptr<TBitmapCanvas> CreateBitmapCanvas(void* dc, std::function<void()> changed) = 0;
};

IGraphicDrawing& GraphicDrawing();
// Installs Drawing (nullptr: the headless one) and returns the one it replaces. A bitmap keeps the
// canvas it was given.
IGraphicDrawing* SetGraphicDrawing(IGraphicDrawing* drawing);
IGraphicDrawing& HeadlessGraphicDrawing();

}  // namespace mosaro
