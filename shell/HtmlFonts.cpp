/*
 * Picks the face a page's text is drawn with from a CSS font-family list and gives plain font
 * measures when the platform has none. The face choice takes two callbacks, so it can run without
 * a platform; the second overload plugs the platform's face queries into it.
 */
#include "shell/HtmlFonts.h"

#include "shell/ShellPlatform.h"

namespace mosaro {

TPageFontMetrics PlainFontMetrics(int Height) {
    TPageFontMetrics m;
    // Integer division rounds down: a height of 20 gives ascent 16 and descent 4, a height of 17
    // gives 13 and 4.
    m.Ascent = m.CellAscent = Height * 4 / 5;
    m.Descent = Height - m.Ascent;
    return m;
}

bool IsGenericFontFamily(const std::string& Family) {
    // Exact, case-sensitive match against the five CSS generic names.
    return Family == "serif" || Family == "sans-serif" || Family == "monospace" || Family == "cursive" ||
           Family == "fantasy";
}

std::string PageFontFace(const std::vector<std::string>& Families, const THasFontFace& HasFace,
                         const TGenericFontFace& GenericFace) {
    for (const std::string& family : Families) {
        if (IsGenericFontFamily(family)) {
            // A generic family the platform maps to no face is skipped, and the next family in the
            // list is tried.
            if (std::string face = GenericFace(family); !face.empty()) return face;
        } else if (!family.empty() && HasFace(family)) {
            return family;
        }
    }
    // Nothing in the list was usable, an empty list included.
    std::string face = GenericFace("serif");
    return face.empty() ? std::string("Times New Roman") : face;
}

std::string PageFontFace(const std::vector<std::string>& Families, IShellPlatform& Platform) {
    // The lambdas hold Platform by reference; they are used only during this call.
    return PageFontFace(
        Families, [&](const std::string& face) { return Platform.HasFontFace(face); },
        [&](const std::string& generic) { return Platform.GenericFontFace(generic); });
}

}  // namespace mosaro
