// The face a page's text is shown in: the first family of its font-family list that the system
// has, a generic family (serif, sans-serif, monospace, cursive, fantasy) standing for a face of
// its kind; when none is had, the serif face pages are shown in by default.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mosaro {

class IShellPlatform;

// The vertical measures of a font in pixels, as a page's lines use them: the ascent and descent of
// its text and the gap it asks for between lines (a line of "normal" height is the three together),
// as a browser takes them from the font, and the ascent of the cell the system draws its text in
// (the text's cell starts CellAscent - Ascent pixels above the top of its ascent).
struct TPageFontMetrics {
    int Ascent = 0;
    int Descent = 0;
    int LineGap = 0;
    int CellAscent = 0;

    int NormalLineHeight() const { return Ascent + Descent + LineGap; }
};

// The measures of a font whose cells are Height pixels high, for a platform that knows no more:
// four fifths of it above the baseline, no gap.
TPageFontMetrics PlainFontMetrics(int Height);

using THasFontFace = std::function<bool(const std::string& Face)>;
using TGenericFontFace = std::function<std::string(const std::string& Generic)>;

bool IsGenericFontFamily(const std::string& Family);
std::string PageFontFace(const std::vector<std::string>& Families, const THasFontFace& HasFace,
                         const TGenericFontFace& GenericFace);
// The same with the faces Platform has.
std::string PageFontFace(const std::vector<std::string>& Families, IShellPlatform& Platform);

}  // namespace mosaro
