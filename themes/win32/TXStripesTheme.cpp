// The "Stripes" theme's colour cache, colours, metrics and borders, its two drawing helpers (dot
// pattern, rounded frame) and its registration.
#include "themes/win32/TXStripesTheme.h"

#include "classlib/SystemColors.h"
#include "classlib/win32/DibSection.h"
#include "themes/TXColors.h"
#include "themes/TXStripesGeometry.h"
#include "themes/TXThemeRegistry.h"
#include "themes/win32/TXDraw.h"
#include "themes/win32/TXThemeDrawing.h"
#include "toolbars/DockPlatform.h"

namespace mosaro {

TTXStripesTheme::TTXStripesTheme(std::string name) : TTXDefaultTheme(std::move(name)) {
    TTXStripesTheme::SetupColorCache();
}

void TTXStripesTheme::SetupColorCache() {
    TTXDefaultTheme::SetupColorCache();
    const TTXStripesColors c = StripesColorCache(colors_, ThemeSysParams());
    colors_ = c.Base;
    gray_ = c.GrayColor;
}

TColor TTXStripesTheme::GetItemTextColor(const TTXItemInfo& itemInfo) {
    return StripesItemTextColor(itemInfo, {colors_, gray_});
}

int TTXStripesTheme::GetPopupShadowType() { return pstDrawn; }

void TTXStripesTheme::GetViewBorder(TTXViewType viewType, TPoint& border) {
    border = StripesViewBorder(viewType, DockPlatform().FrameSize((viewType & vtResizable) != 0));
}

TColor TTXStripesTheme::GetViewColor(TTXViewType viewType) {
    return StripesViewColor(viewType, {colors_, gray_}, ThemeSysParams());
}

int TTXStripesTheme::GetIntegerMetrics(int index) {
    // only the split width depends on the styles, and this theme fixes it
    return StripesIntegerMetric(index, false, -1);
}

bool TTXStripesTheme::GetBooleanMetrics(int index) { return StripesBooleanMetric(index); }

void TTXStripesTheme::FillDots(HDC dc, const TRect& r, TColor base, int inset) {
    const TRect area{r.Left + inset, r.Top + inset, r.Right - inset, r.Bottom - inset};
    if (area.Left >= area.Right || area.Top >= area.Bottom) return;
    if (base == clNone) {
        // no colour to lay under them: the dots alone, over whatever is there
        const TRect dots = DirectDotArea(area);
        const COLORREF light = TXColorRef(clBtnHighlight), dark = TXColorRef(clBtnShadow);
        for (int y = dots.Top; y + 1 < dots.Bottom; y += 4)
            for (int x = dots.Left; x + 1 < dots.Right; x += 4) {
                SetPixelV(dc, x, y, light);
                SetPixelV(dc, x + 1, y + 1, dark);
            }
        return;
    }
    const auto pattern = DotPattern(base, NearestBlend(base, clBtnHighlight, 32), NearestBlend(base, clBtnShadow, 64));
    TDibSection bits;
    if (bits.Create(8, 8) != TDibSection::Made) return;
    for (size_t i = 0; i < pattern.size(); ++i) bits.Bits()[i] = SwapRedBlue(pattern[i]) & 0xFFFFFF;
    GdiFlush();
    TGdiBrush brush(CreatePatternBrush(bits.Bitmap()));  // the brush keeps its own copy
    if (!brush) return;
    // the brush origin is in device units: the rectangle's corner there, wherever the DC's
    // logical origin lies (an off-screen copy, a printed window)
    POINT corner{area.Left, area.Top}, old{};
    LPtoDP(dc, &corner, 1);
    SetBrushOrgEx(dc, corner.x, corner.y, &old);
    const RECT rc = ToRECT(area);
    FillRect(dc, &rc, brush.Get());
    SetBrushOrgEx(dc, old.x, old.y, nullptr);
}

void TTXStripesTheme::RoundedFrame(HDC dc, const TRect& r, int a, int b, TColor color) {
    const auto p = RoundedFramePoints(r, a, b);
    POINT pts[9];
    for (size_t i = 0; i < p.size(); ++i) pts[i] = {p[i].X, p[i].Y};
    PolylineColor(dc, pts, 9, color);
}

void RegisterStripesTheme() { RegisterTheme("Stripes", ThemeFactory<TTXStripesTheme>()); }

}  // namespace mosaro
