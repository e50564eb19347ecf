#include "shell/win32/PageText.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "classlib/win32/DibSection.h"
#include "classlib/win32/GdiHandle.h"

namespace mosaro {

namespace {

constexpr int kProbePixels = 40;
// The longest run of text drawn (and measured with its thickening) at once.
constexpr std::size_t kMaxRun = 4096;

// The ink of a sample drawn black on white in the face.
long long SampleInk(const std::string& face, int weight) {
    constexpr int kWidth = 200, kHeight = 60;
    TDibSection dib;
    if (dib.Create(kWidth, kHeight) != TDibSection::Made) return 0;
    const RECT all{0, 0, kWidth, kHeight};
    FillRect(dib.DC(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    LOGFONTA lf{};
    lf.lfHeight = -kProbePixels;
    lf.lfWeight = weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    const TGdiFont font(CreateFontIndirectA(&lf));
    if (!font) return 0;
    {
        const ScopedSelect select(dib.DC(), font.Get());
        SetBkMode(dib.DC(), TRANSPARENT);
        SetTextColor(dib.DC(), RGB(0, 0, 0));
        TextOutA(dib.DC(), 4, 4, "HHmm", 4);
    }
    GdiFlush();
    long long ink = 0;
    for (int i = 0; i < kWidth * kHeight; ++i) ink += 255 - static_cast<int>((dib.Bits()[i] >> 8) & 0xFF);
    return ink;
}

// Whether the face's bold glyphs are bolder than its regular ones (a real bold face, or the
// system's own emboldening of a face without one), found once per face.
bool DrawsBold(const std::string& face) {
    static std::map<std::string, bool> known;
    const auto found = known.find(face);
    if (found != known.end()) return found->second;
    const long long regular = SampleInk(face, FW_NORMAL), bold = SampleInk(face, FW_BOLD);
    // A bold face darkens its strokes by far more than this.
    const bool drawsBold = regular <= 0 || bold * 10 > regular * 11;
    known.emplace(face, drawsBold);
    return drawsBold;
}

// The pixels a face's glyphs are thickened by to be bold: a bold face's strokes are about a
// fourteenth of its em wider than the regular ones.
int Thickening(int pixels) { return std::max(1, (pixels + 7) / 14); }

}  // namespace

int SetPageFont(TCanvas& Canvas, const std::string& Face, int Pixels, uint8_t Style) {
    int thicken = 0;
    if ((Style & fsBold) && !DrawsBold(Face)) {
        Style = static_cast<uint8_t>(Style & ~fsBold);
        thicken = Thickening(Pixels);
    }
    Canvas.Font().SetName(Face);
    Canvas.Font().SetHeight(-std::max(1, Pixels));
    Canvas.Font().SetStyle(Style);
    return thicken;
}

TSize PageTextExtent(TCanvas& Canvas, const std::string& Face, int Pixels, uint8_t Style, const std::string& Text) {
    const int thicken = SetPageFont(Canvas, Face, Pixels, Style);
    TSize size = Canvas.TextExtent(Text);
    size.cx += thicken * static_cast<int>(std::min(Text.size(), kMaxRun));
    return size;
}

void DrawPageText(TCanvas& Canvas, int X, int Y, const std::string& Face, int Pixels, uint8_t Style,
                  const std::string& Text, TColor Colour) {
    const int thicken = SetPageFont(Canvas, Face, Pixels, Style);
    Canvas.Font().SetColor(Colour);
    const HDC dc = Canvas.Handle();
    Canvas.TextExtent(Text);  // selects the canvas's font
    const int count = static_cast<int>(std::min(Text.size(), kMaxRun));
    std::vector<INT> advances(static_cast<std::size_t>(count));
    SIZE size{};
    if (count == 0 || !GetTextExtentExPointA(dc, Text.data(), count, 0, nullptr, advances.data(), &size)) {
        for (int dx = 0; dx <= thicken; ++dx) Canvas.TextOut(X + dx, Y, Text);
        return;
    }
    // The DC gives where each character ends; the drawing takes each one's advance, widened by
    // the thickening.
    for (int i = count - 1; i > 0; --i) advances[i] -= advances[i - 1];
    for (INT& advance : advances) advance += thicken;
    SetTextColor(dc, static_cast<COLORREF>(Colour & 0xFFFFFF));
    SetBkMode(dc, TRANSPARENT);
    for (int dx = 0; dx <= thicken; ++dx)
        ExtTextOutA(dc, X + dx, Y, 0, nullptr, Text.data(), static_cast<UINT>(count), advances.data());
}

}  // namespace mosaro
