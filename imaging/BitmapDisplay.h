// Showing bitmaps on windows: what the image controls and the play area need from the platform
// to put their pixels on screen, and drawing the class library's other pictures into a bitmap.
//
// Windows: GDI, installed by InstallImagingWindowsPlatform (win32/). Headless:
// HeadlessBitmapDisplay() (there is no screen: nothing is drawn), in use until a program installs
// another.
#pragma once

#include "classlib/Types.h"

namespace mosaro {

class TBitmap32;
class TCanvas;
class TGraphic;

class IBitmapDisplay {
public:
    virtual ~IBitmapDisplay() = default;
    // Copies Rect of Bitmap, from its top-left, to Rect of Canvas (nothing without a canvas or
    // without the bitmap's device context).
    virtual void CopyToCanvas(TCanvas* canvas, const TBitmap32& bitmap, const TRect& rect) = 0;
    // Draws the whole of Bitmap on Canvas with its top-left at (X, Y) (nothing without a canvas).
    virtual void DrawOnCanvas(TCanvas* canvas, const TBitmap32& bitmap, int x, int y) = 0;
    // Draws Area of Bitmap (clipped to it) on Canvas at the same place, the bitmap's top-left at
    // the canvas's (nothing without a canvas).
    virtual void DrawPartOnCanvas(TCanvas* canvas, const TBitmap32& bitmap, const TRect& area) = 0;
    // The platform's focus rectangle (an inverting dotted frame) drawn into Bitmap.
    virtual void DrawFocusRect(TBitmap32& bitmap, const TRect& rect) = 0;
    // Sizes Bitmap to Graphic and draws Graphic on it; false, leaving Bitmap as it was, where
    // nothing can draw it. RecoverTransparency compares drawings over white and red to find the
    // see-through pixels, otherwise all pixels become opaque.
    virtual bool DrawGraphic(TBitmap32& bitmap, const TGraphic& graphic, bool recoverTransparency) = 0;
};

IBitmapDisplay& BitmapDisplay();
// Installs Display (nullptr: the headless one) and returns the one it replaces.
IBitmapDisplay* SetBitmapDisplay(IBitmapDisplay* display);
IBitmapDisplay& HeadlessBitmapDisplay();

}  // namespace mosaro
