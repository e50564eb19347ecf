// Parses the input as a page and walks the result the way the game does: ids, texts, the
// high-score fill and click routing on every element.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "classlib/HtmlDocument.h"
#include "data/HtmlPages.h"

using namespace mosaro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    THtmlDocument doc;
    try {
        doc.LoadFromString(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const EHtmlError&) {
        return 0;
    }
    static_cast<void>(doc.Title());
    THighScore scores;
    FillHighScorePage(doc, scores, 0, [](int32_t t) { return std::to_string(t); });
    static_cast<void>(ReadEntryName(doc));
    TScriptItem item;
    doc.ForEachElement([&](THtmlElement& e) {
        static_cast<void>(e.InnerText());
        RouteClick(doc, e, item);
    });
    return 0;
}
