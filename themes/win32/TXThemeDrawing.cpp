/*
 * Thin drawing helpers that convert the framework's rectangles and colours to the system's forms
 * and then call the system or shared drawing functions on a device context. Helpers that take R by
 * reference write the shrunk rectangle back to it. The text helpers restore every device-context
 * setting they change.
 */
#include "themes/win32/TXThemeDrawing.h"

#include <uxtheme.h>

#include "classlib/SystemColors.h"
#include "themes/TXColors.h"
#include "themes/win32/TXCache.h"
#include "themes/win32/TXDraw.h"
#include "themes/win32/UxThemeCalls.h"
#include "toolbars/win32/TBCommonWin.h"

namespace mosaro {

// System colours are resolved first, and the top byte is then masked off, which leaves a plain RGB
// value.
COLORREF TXColorRef(TColor color) { return static_cast<COLORREF>(ResolveColor(color)) & 0xFFFFFF; }

void TXFrameIn(HDC dc, TRect& r, TColor color) {
    RECT rc = ToRECT(r);
    FrameRectColor(dc, rc, color, true);
    r = ToTRect(rc);
}

void TXDrawEdge(HDC dc, TRect& r, UINT edge, UINT flags) {
    RECT rc = ToRECT(r);
    DrawEdge(dc, &rc, edge, flags);
    // Without BF_ADJUST, the caller's rectangle stays as it was.
    if (flags & BF_ADJUST) r = ToTRect(rc);
}

bool TXVisualStyles() { return ThemeSysParams().VisualStylesActive; }

bool TXDrawStylePart(TTXThemeClass themeClass, HDC dc, int part, int state, const TRect& r) {
    auto handle = static_cast<HTHEME>(ThemeSysParams().ThemeHandle(themeClass));
    auto draw = UxThemeFunc<TUxEntry::DrawThemeBackground>();
    if (!handle || !draw) return false;
    const RECT rc = ToRECT(r);
    return SUCCEEDED(draw(handle, dc, part, state, &rc, nullptr));
}

void TXDrawGlyph(HDC dc, TPoint origin, const TTXGlyph& glyph, TColor color) {
    // A colour of clNone draws nothing. Each set bit costs one SetPixelV call, so the time grows
    // with the glyph's area.
    if (color == clNone) return;
    const COLORREF c = TXColorRef(color);
    for (int y = 0; y < glyph.Height; ++y)
        for (int x = 0; x < glyph.Width; ++x)
            if (GlyphBit(glyph, x, y)) SetPixelV(dc, origin.X + x, origin.Y + y, c);
}

void TXDrawGlyphCentered(HDC dc, const TRect& r, const TTXGlyph& glyph, TColor color, int shift) {
    TPoint o = GlyphOrigin(r, glyph);
    TXDrawGlyph(dc, {o.X + shift, o.Y + shift}, glyph, color);
}

void TXDrawGlyphEmbossed(HDC dc, const TRect& r, const TTXGlyph& glyph, int shift) {
    // The highlight copy is drawn first, so the shadow copy covers it wherever the two overlap.
    TXDrawGlyphCentered(dc, r, glyph, clBtnHighlight, shift + 1);
    TXDrawGlyphCentered(dc, r, glyph, clBtnShadow, shift);
}

void TXFillTriangle(HDC dc, const TTXTriangle& t, TColor color) {
    // Using the same colour for the pen and the brush makes the outline part of the fill.
    const POINT p[3] = {{t[0].X, t[0].Y}, {t[1].X, t[1].Y}, {t[2].X, t[2].Y}};
    PolygonColor(dc, p, 3, color, color);
}

void TXFillTriangleEmbossed(HDC dc, const TTXTriangle& t, bool noHighlight) {
    if (!noHighlight) {
        TTXTriangle s = t;
        for (TPoint& p : s) {
            ++p.X;
            ++p.Y;
        }
        TXFillTriangle(dc, s, clBtnHighlight);
    }
    TXFillTriangle(dc, t, clBtnShadow);
}

void TXDrawText(HDC dc, const std::string& text, const TRect& r, UINT format, TColor color, bool rotated) {
    if (color == clNone) return;
    // The old background mode and text colour are saved here and restored after drawing. A colour
    // of clNone returns before anything is changed.
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(dc, TXColorRef(color));
    RECT rc = ToRECT(r);
    if (rotated) {
        DrawRotatedText(dc, text, rc, format);
    } else {
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rc, format);
    }
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
}

void TXDrawSmallCaptionText(HDC dc, const std::string& text, const TRect& r, UINT format, TColor color, bool rotated) {
    // ScopedSelect puts the previous font back when it leaves scope, which is after the text is
    // drawn.
    const ScopedSelect selectFont(dc, TXSmallCaptionFont());
    TXDrawText(dc, text, r, format, color, rotated);
}

}  // namespace mosaro
