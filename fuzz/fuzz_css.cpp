// Reads the input as a style sheet, as a style attribute and as a page whose style elements and
// style attributes are its sheets, computes the style of every element of that page and lays
// the page out (text measured by a fixed rule, one small picture for every image and
// background) in a window's width and in none.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/Bitmap.h"
#include "classlib/CssStyle.h"
#include "classlib/HtmlDocument.h"
#include "shell/HtmlLayout.h"

using namespace mosaro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<TCssStyleSheet> sheets(1);
    sheets[0].Parse(text);
    static_cast<void>(ParseCssDeclarations(text));

    THtmlDocument doc;
    try {
        doc.LoadFromString(text);
    } catch (const EHtmlError&) {
        return 0;
    }
    for (const THtmlStyleSource& source : doc.StyleSources()) {
        if (source.Linked) continue;
        sheets.emplace_back();
        sheets.back().Parse(source.Text);
    }
    THtmlStyles styles;
    styles.Compute(doc, sheets);

    static TBitmap picture;
    if (picture.Empty()) picture.SetSize(7, 5);
    THtmlLayout layout(
        styles,
        [](const std::string&, int pixels, uint8_t, const std::string& word) {
            return TSize{static_cast<int32_t>(word.size()) * (pixels / 2), pixels};
        },
        [](THtmlElement&) { return &picture; }, [](const std::string&) { return &picture; }, nullptr,
        // A font whose measures make no sense.
        [](const std::string&, int pixels, uint8_t) { return TPageFontMetrics{pixels * 9, -pixels, pixels * 9, -7}; });
    std::vector<THtmlBox> boxes;
    for (const int width : {600, 0}) static_cast<void>(layout.Run(doc.Body(), width, boxes));
    return 0;
}
