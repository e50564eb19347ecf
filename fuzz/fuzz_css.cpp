// Reads the input as a style sheet, as a style attribute and as a page whose style elements and
// style attributes are its sheets, and computes the style of every element of that page.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "classlib/CssStyle.h"
#include "classlib/HtmlDocument.h"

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
    int lineHeights = 0;
    doc.ForEachElement([&](THtmlElement& e) { lineHeights += styles.Of(e).LineHeightPx() > 0; });
    static_cast<void>(lineHeights);
    return 0;
}
