// The storage back end of TBitmap32: where its pixels live and how the platform draws into them.
//
// The headless back end is a zero-filled heap buffer. On Windows the pixels are a DIB section
// selected into a memory device context, so that GDI drawing and direct pixel access share the
// same memory; that back end also carries the bitmap's canvas and font (see win32/).
#pragma once

#include <cstdint>
#include <memory>

#include "imaging/Color32.h"

namespace mosaro {

// Messages of a back end that cannot make its buffer or drawing surface.
inline constexpr const char* kCantAllocateDib = "Can't allocate the DIB handle";
inline constexpr const char* kCantCreateDC = "Can't create compatible DC";
inline constexpr const char* kCantSelectObject = "Can't select an object into DC";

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
