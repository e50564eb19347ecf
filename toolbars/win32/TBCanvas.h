// The drawing surface the framework's painting gets on Windows: a DC with the framework's fonts
// (made once per font and kept), and the system colours it paints with.
#pragma once

#include <windows.h>

#include "toolbars/TBSettings.h"
#include "toolbars/win32/TBGdi.h"

namespace mosaro {

// The GDI font of a font spec (made on first use, kept for the process).
HFONT TBFontHandle(const TTBFontSpec& font);

class TTBCanvas {
public:
    // The DC's state is saved and comes back when the canvas ends (its font with it).
    explicit TTBCanvas(HDC dc) : dc_(dc), saved_(dc) {}
    TTBCanvas(const TTBCanvas&) = delete;
    TTBCanvas& operator=(const TTBCanvas&) = delete;

    HDC DC() const { return dc_; }
    void SetFont(const TTBFontSpec& font) {
        font_ = font;
        SelectObject(dc_, TBFontHandle(font));  // the fonts are kept for the process
    }
    const TTBFontSpec& Font() const { return font_; }
    // The text colour (a COLORREF); the brush: a colour, or none (clear).
    void SetTextColor(COLORREF c) { ::SetTextColor(dc_, c); }
    void SetBrushColor(COLORREF c) {
        brush_ = c;
        hasBrush_ = true;
    }
    void SetBrushClear() { hasBrush_ = false; }
    bool HasBrush() const { return hasBrush_; }
    COLORREF BrushColor() const { return brush_; }
    // Fills R with the brush (nothing when clear).
    void FillRect(const RECT& r) {
        if (!hasBrush_) return;
        TGdiBrush b(CreateSolidBrush(brush_));
        ::FillRect(dc_, &r, b.Get());
    }

private:
    HDC dc_;
    ScopedSaveDC saved_;
    TTBFontSpec font_;
    COLORREF brush_ = 0;
    bool hasBrush_ = false;
};

}  // namespace mosaro
