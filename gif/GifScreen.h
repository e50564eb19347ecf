// What the GIF picture asks of the screen: whether it shows colours through a palette, the window
// colour, the screen's palettes, and drawing any other graphic onto a bitmap; and of the system,
// the priority of its painter threads.
//
// Windows: GDI, installed by InstallGifWindowsPlatform (win32/). Headless: HeadlessGifScreen()
// (no palette display, a white window, no screen palettes, nothing that draws, priorities left
// as they are), in use until a program installs another.
#pragma once

#include "classlib/Graphics.h"
#include "gif/GifTypes.h"

namespace mosaro {

class TBitmap;

class IGifScreen {
public:
    virtual ~IGifScreen() = default;
    // True when the screen shows at most 256 colours through a palette.
    virtual bool PaletteDisplay() = 0;
    virtual TColor WindowColor() = 0;
    // A colour value as RGB (system colours, negative values, are looked up).
    virtual TColor ColorToRGB(TColor color) = 0;
    // The screen's 20 static colours and its halftone palette; empty when it has none.
    virtual TGIFPalette SystemPalette20() = 0;
    virtual TGIFPalette HalftonePalette() = 0;
    // Sizes Bitmap to Graphic and draws Graphic at (0, 0) onto it, filled with Background first;
    // false, leaving Bitmap as it was, where nothing can draw it.
    virtual bool DrawGraphic(const TGraphic& graphic, TBitmap& bitmap, TColor background) = 0;
    // Gives the calling thread one of the seven priorities, idle (0) to time-critical (6); 3 is
    // normal. Values outside are clamped.
    virtual void SetThreadPriority(int level) = 0;
    // Whether Handle (a device context) is still one.
    virtual bool ValidDeviceContext(void* handle) = 0;
};

IGifScreen& GifScreen();
// Installs Screen (nullptr: the headless one) and returns the one it replaces.
IGifScreen* SetGifScreen(IGifScreen* screen);
IGifScreen& HeadlessGifScreen();

}  // namespace mosaro
