// Parses the input as a page and walks the result the way the game does: ids, texts, the
// high-score fill and click routing.
//
// Parsing is cheap; what costs is the walk. The inner text of an element is built from all of its
// descendants, a click climbs through the element's ancestors and the high-score fill looks up
// forty ids, so doing it all for every element of a page of a few thousand nested tags takes a
// millisecond and more per input. The walk is therefore bounded here: the outermost elements and
// the last ones in document order (the innermost of a deep page) get their text and a click; the
// fill is done on pages of a bounded number of elements. The paths through that code are those of
// a small page.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/HtmlDocument.h"
#include "data/HtmlPages.h"

using namespace mosaro;

namespace {

// Elements, at each end of the document order, whose text is built and that are clicked.
constexpr std::size_t kWalkedAtTheStart = 4;
constexpr std::size_t kWalkedAtTheEnd = 28;
// Pages of more elements are not filled with the high-score table.
constexpr std::size_t kMaxFilledElements = 256;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    THtmlDocument doc;
    try {
        doc.LoadFromString(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const EHtmlError&) {
        return 0;
    }
    static_cast<void>(doc.Title());
    std::size_t count = 0;
    doc.ForEachElement([&](THtmlElement&) { ++count; });
    if (count <= kMaxFilledElements) {
        THighScore scores;
        FillHighScorePage(doc, scores, 0, [](int32_t t) { return std::to_string(t); });
    }
    // The fill replaces the children of the cells it writes: the elements are collected after it.
    std::vector<THtmlElement*> elements;
    doc.ForEachElement([&](THtmlElement& e) { elements.push_back(&e); });
    static_cast<void>(ReadEntryName(doc));
    TScriptItem item;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i >= kWalkedAtTheStart && i + kWalkedAtTheEnd < elements.size()) continue;
        static_cast<void>(elements[i]->InnerText());
        RouteClick(doc, *elements[i], item);
    }
    return 0;
}
