// The storage back end of TBitmap32: where its pixels live and how the platform draws into them.
//
// The headless back end is a zero-filled heap buffer. On Windows the pixels are a DIB section
// selected into a memory device context, so that GDI drawing and direct pixel access share the
// same memory; that back end also carries the bitmap's canvas and font and draws text and copies
// to and from other device contexts (see win32/). The headless back end has no device context:
// it has no canvas or font and copies nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "classlib/Types.h"
#include "imaging/Color32.h"

namespace mosaro {

// Messages of a back end that cannot make its buffer or drawing surface.
inline constexpr const char* kCantAllocateDib = "Can't allocate the DIB handle";
inline constexpr const char* kCantCreateDC = "Can't create compatible DC";
inline constexpr const char* kCantSelectObject = "Can't select an object into DC";

class TCanvas;
class TFont;

class TBitmapSurface {
public:
    virtual ~TBitmapSurface() = default;

    // Makes a zero-filled, top-down buffer of Width x Height pixels (both >= 1) with no row
    // padding and returns its first pixel. Releases any earlier buffer first. On failure raises
    // Exception with a message naming what could not be made, holding no buffer afterwards.
    virtual TColor32* Allocate(int32_t width, int32_t height) = 0;
    // Frees the buffer (nothing when there is none).
    virtual void Release() = 0;
    // Completes drawing the platform has queued on the pixels; called before they are read or
    // written directly after platform drawing.
    virtual void Flush() {}
    // The platform's drawing surface over the pixels (Windows: the memory DC and the DIB section
    // handle, as HDC and HBITMAP); nullptr when there is none.
    virtual void* DC() const { return nullptr; }
    virtual void* Handle() const { return nullptr; }

    // --- Text and device drawing (the defaults are the headless back end's) ---------------------
    // The canvas drawing on DC, made on first use and following the DC across sizes; Changed runs
    // after it drew. Raises Exception kCantCreateDC where there is none.
    virtual TCanvas& Canvas(std::function<void()> changed);
    virtual void DeleteCanvas() {}
    // The font of the text calls. Raises Exception kCantCreateDC where there is none.
    virtual TFont& Font();
    // Selects the font into DC, in its colour over a transparent background.
    virtual void UpdateFont();
    // Text at (X, Y) in the font, cut to Clip when given; nothing without a DC.
    virtual void Textout(int32_t x, int32_t y, const std::string& text, const TRect* clip);
    // Text measured in the font (on a shared surface while there is no DC).
    virtual TSize TextExtent(const std::string& text);
    // Copies SrcRect of the device context SrcDC stretched onto DstRect of the pixels.
    virtual void StretchFrom(const TRect& dstRect, void* srcDC, const TRect& srcRect);
    // Copies the whole Width x Height pixels onto the device context TargetDC at (X, Y).
    virtual void CopyTo(void* targetDC, int32_t x, int32_t y, int32_t width, int32_t height);
    // Copies SrcRect (inside the pixels) of DC onto TargetDC at (X, Y).
    virtual void CopyRectTo(void* targetDC, int32_t x, int32_t y, const TRect& srcRect);
};

// Where TBitmap32 gets its back end. Windows: DIB sections, installed by
// InstallImagingWindowsPlatform (win32/). Headless: HeadlessBitmapSurfaces() (heap buffers), in
// use until a program installs another.
class IBitmapSurfaces {
public:
    virtual ~IBitmapSurfaces() = default;
    virtual std::unique_ptr<TBitmapSurface> Create() = 0;
};

IBitmapSurfaces& BitmapSurfaces();
// Installs Surfaces (nullptr: the headless ones) and returns the ones it replaces. A bitmap keeps
// the back end it was made with.
IBitmapSurfaces* SetBitmapSurfaces(IBitmapSurfaces* surfaces);
IBitmapSurfaces& HeadlessBitmapSurfaces();

// A back end from the surfaces in use.
std::unique_ptr<TBitmapSurface> CreateBitmapSurface();

}  // namespace mosaro
