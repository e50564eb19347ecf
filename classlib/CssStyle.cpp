/*
 * Computes a TCssStyle for each element of a document from the view's default sheet (plus a quirks
 * sheet in quirks mode), the page's sheets, presentational attributes and style attributes.
 * TSheetIndex files each selector under its last compound's id, first class or tag, so an element
 * tests only selectors that can match it. TCascade first records each element's id, classes, link
 * and hover state, then walks the tree depth first from the document element, handing each
 * element's finished style to its children. For each element the matching declarations are stably
 * sorted from weakest to strongest and applied in that order. THtmlStyles::Compute rebuilds the
 * whole map each time and records whether any page selector uses :hover.
 */
#include "classlib/CssStyle.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string_view>

#include "classlib/CssHints.h"
#include "classlib/CssStyleReader.h"
#include "classlib/Numbers.h"

namespace mosaro {

namespace {

// Classes beyond this many in one class attribute are ignored in matching.
constexpr std::size_t kMaxClassesPerElement = 32;

// What a page shows when it says nothing: the view's own style sheet.
constexpr std::string_view kDefaultSheet = R"(
html, body, div, p, h1, h2, h3, h4, h5, h6, ul, ol, li, dl, dt, dd, blockquote, pre, center, form, hr,
address, table, caption, thead, tbody, tfoot, tr, td, th { display: block }
head, title, style, script, meta, link, base { display: none }
body { margin: 8px }
h1 { font-size: 2em; margin: .67em 0 }
h2 { font-size: 1.5em; margin: .83em 0 }
h3 { font-size: 1.17em; margin: 1em 0 }
h4 { margin: 1.33em 0 }
h5 { font-size: .83em; margin: 1.67em 0 }
h6 { font-size: .67em; margin: 2.33em 0 }
h1, h2, h3, h4, h5, h6, b, strong, th { font-weight: bold }
p, ul, ol, dl { margin: 1em 0 }
blockquote { margin: 1em 40px }
ul, ol { padding-left: 40px }
li { display: list-item }
ul { list-style-type: disc }
ol { list-style-type: decimal }
ul ul, ol ul { list-style-type: circle }
ul ul ul, ol ul ul, ul ol ul, ol ol ul { list-style-type: square }
ul ul, ul ol, ol ul, ol ol { margin-top: 0; margin-bottom: 0 }
dd { margin-left: 40px }
i, em, cite, var, address, dfn { font-style: italic }
pre, tt, code, kbd, samp { font-family: monospace }
u, ins { text-decoration: underline }
s, strike, del { text-decoration: line-through }
big { font-size: larger }
small, sub, sup { font-size: smaller }
center { text-align: center }
a:link { color: #0000EE; text-decoration: underline }
hr { border: 1px inset #808080; margin: .5em 0 }
table { border-spacing: 2px }
td, th { padding: 1px; vertical-align: middle }
th { text-align: center }
caption { text-align: center }
input, button, select, textarea { font-size: 13.333px; font-family: sans-serif; font-weight: normal; font-style: normal }
)";

// What a page in quirks mode shows besides: a table starts afresh with the font and alignment
// of a page that says nothing (its face and colour are still its surroundings').
constexpr std::string_view kQuirksSheet = R"(
table { font-size: medium; font-weight: normal; font-style: normal; line-height: normal; text-align: left }
)";

TCssStyleSheet Parsed(std::string_view text) {
    TCssStyleSheet sheet;
    sheet.Parse(text);
    return sheet;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// What matching needs of an element, found once.
struct TElementFacts {
    std::string Id;
    std::vector<std::string> Classes;
    bool Link = false;
    bool Hovered = false;
};

// A selector of a sheet with where it stands in the cascade.
struct TIndexedSelector {
    const TCssSelector* Selector;
    const TCssRule* Rule;
    uint8_t Origin;  // 0 the view's, 2 the page's
    uint32_t Order;
};

// The selectors of sheets by the last part's id, first class, tag, or none of these.
struct TSheetIndex {
    std::map<std::string, std::vector<TIndexedSelector>> ById, ByClass, ByTag;
    std::vector<TIndexedSelector> Universal;
    // One number per rule, shared by its selectors and rising across sheets added later, so a
    // later sheet's rule wins a tie of origin and specificity.
    uint32_t Order = 0;

    void Add(const TCssStyleSheet& sheet, uint8_t origin) {
        for (const TCssRule& rule : sheet.Rules()) {
            const uint32_t order = Order++;
            for (const TCssSelector& selector : rule.Selectors) {
                const TIndexedSelector entry{&selector, &rule, origin, order};
                const TCssCompound& last = selector.Parts.back();
                // Each selector is filed once: "div.note a" under tag "A", and "p.x.y" under class
                // "x" only, with "y" checked when it is matched.
                if (!last.Id.empty()) ById[last.Id].push_back(entry);
                else if (!last.Classes.empty()) ByClass[last.Classes.front()].push_back(entry);
                else if (!last.Tag.empty()) ByTag[last.Tag].push_back(entry);
                else Universal.push_back(entry);
            }
        }
    }
};

// The view's own sheets: the default one, followed for a page in quirks mode by the quirks one.
const TSheetIndex& DefaultIndex(bool quirks) {
    // Parsed on first use only; the indexes keep pointers into these static sheets.
    static const TCssStyleSheet standardSheet = Parsed(kDefaultSheet), quirksSheet = Parsed(kQuirksSheet);
    static const TSheetIndex standard = [] {
        TSheetIndex i;
        i.Add(standardSheet, 0);
        return i;
    }();
    // The quirks sheet is added after the default one, so its rules get higher orders and win ties
    // against it.
    static const TSheetIndex legacy = [] {
        TSheetIndex i;
        i.Add(standardSheet, 0);
        i.Add(quirksSheet, 0);
        return i;
    }();
    return quirks ? legacy : standard;
}

// A declaration that applies to an element, with its weight in the cascade.
struct TApplied {
    const TCssDeclaration* Declaration;
    bool Important;
    uint8_t Origin;  // 0 the view's, 1 attributes, 2 the page's sheets, 3 the style attribute
    uint32_t Specificity;
    uint32_t Order;
};

bool Before(const TApplied& a, const TApplied& b) {
    // Non-important declarations sort first, then by origin, specificity and order, putting the
    // strongest last; an important view rule therefore outweighs a normal page rule.
    if (a.Important != b.Important) return !a.Important;
    if (a.Origin != b.Origin) return a.Origin < b.Origin;
    if (a.Specificity != b.Specificity) return a.Specificity < b.Specificity;
    return a.Order < b.Order;
}

}  // namespace

int TCssStyle::LineHeightPx() const {
    // A set line height in pixels is used first; otherwise the factor times the font size, so 1.5
    // at 16 gives 24; 0 when neither is set.
    if (LineHeight > 0) return RoundInt(LineHeight);
    if (LineHeightFactor > 0) return RoundInt(LineHeightFactor * FontSize);
    return 0;
}

THtmlStyles::THtmlStyles() = default;
THtmlStyles::~THtmlStyles() = default;

const TCssStyle& THtmlStyles::Of(const THtmlElement& Element) const {
    // A text node takes its parent element's style; an element with no computed style, or a text
    // node with no parent, gets the initial style.
    const THtmlElement* e = Element.IsText() ? Element.ParentElement() : &Element;
    if (!e) return initial_;
    const auto found = styles_.find(e);
    return found == styles_.end() ? initial_ : found->second;
}

namespace {

class TCascade {
public:
    TCascade(const THtmlDocument& doc, const std::vector<TCssStyleSheet>& sheets,
             std::unordered_map<const THtmlElement*, TCssStyle>& styles, const THtmlElement* hovered)
        : doc_(doc), styles_(styles) {
        // Only the first MaxSheets page sheets are indexed, each with origin 2.
        for (std::size_t i = 0; i < sheets.size() && i < THtmlStyles::MaxSheets; ++i) page_.Add(sheets[i], 2);
        // Facts are made for each element before any matching, since Matches reads them with at().
        doc.ForEachElement([&](THtmlElement& e) { facts_.emplace(&e, FactsOf(e)); });
        // The element under the mouse and every element holding it are hovered.
        for (const THtmlElement* e = hovered; e; e = e->ParentElement())
            if (const auto found = facts_.find(e); found != facts_.end()) found->second.Hovered = true;
        // The scan stops at the first :hover part found in any page sheet.
        for (std::size_t i = 0; i < sheets.size() && i < THtmlStyles::MaxSheets && !usesHover_; ++i)
            for (const TCssRule& rule : sheets[i].Rules())
                for (const TCssSelector& selector : rule.Selectors)
                    for (const TCssCompound& part : selector.Parts) usesHover_ = usesHover_ || part.Hover;
    }

    bool UsesHover() const { return usesHover_; }

    void Run() {
        const TCssStyle initial;
        Compute(doc_.DocumentElement(), initial, 0);
    }

private:
    static TElementFacts FactsOf(const THtmlElement& e) {
        TElementFacts f;
        f.Id = e.Id();
        const std::string cls = e.Attribute("class");
        for (std::size_t i = 0; i < cls.size() && f.Classes.size() < kMaxClassesPerElement;) {
            if (IsSpace(cls[i])) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < cls.size() && !IsSpace(cls[end])) ++end;
            f.Classes.push_back(cls.substr(i, end - i));
            i = end;
        }
        f.Link = e.TagName() == "A" && e.HasAttribute("href");
        return f;
    }

    bool Matches(const TCssCompound& part, const THtmlElement& e) const {
        if (!part.Tag.empty() && part.Tag != e.TagName()) return false;
        const TElementFacts& f = facts_.at(&e);
        if (!part.Id.empty() && part.Id != f.Id) return false;
        if (part.Link && !f.Link) return false;
        if (part.Hover && !f.Hovered) return false;
        for (const std::string& c : part.Classes)
            if (std::find(f.Classes.begin(), f.Classes.end(), c) == f.Classes.end()) return false;
        return true;
    }

    // The last part on the element, each earlier one on an ancestor of the element the next
    // one matched (the nearest such ancestor is the right choice for descendant steps).
    bool Matches(const TCssSelector& selector, const THtmlElement& e) const {
        const std::vector<TCssCompound>& parts = selector.Parts;
        if (!Matches(parts.back(), e)) return false;
        const THtmlElement* at = e.ParentElement();
        // Parts are tried right to left: for "ul li a", a on the element, li on its nearest
        // matching ancestor, then ul above that one.
        for (std::size_t i = parts.size() - 1; i-- > 0;) {
            while (at && !Matches(parts[i], *at)) at = at->ParentElement();
            if (!at) return false;
            // The next search starts above the matched ancestor, so two parts never match the same
            // element.
            at = at->ParentElement();
        }
        return true;
    }

    void Collect(const std::vector<TIndexedSelector>* entries, const THtmlElement& e, std::vector<TApplied>& out) const {
        if (!entries) return;
        for (const TIndexedSelector& entry : *entries) {
            if (!Matches(*entry.Selector, e)) continue;
            for (const TCssDeclaration& d : entry.Rule->Declarations)
                out.push_back({&d, d.Important, entry.Origin, entry.Selector->Specificity, entry.Order});
        }
    }

    template <typename Map>
    static const std::vector<TIndexedSelector>* Find(const Map& map, const std::string& key) {
        const auto found = map.find(key);
        return found == map.end() ? nullptr : &found->second;
    }

    void Compute(const THtmlElement& e, const TCssStyle& parent, int depth) {
        // Text nodes take no style of their own, and elements nested deeper than this cap are left
        // uncomputed.
        if (e.IsText() || depth > THtmlDocument::MaxDepth + 4) return;
        const TElementFacts& f = facts_.at(&e);
        std::vector<TApplied> applied;
        for (const TSheetIndex* index : {&DefaultIndex(doc_.QuirksMode()), static_cast<const TSheetIndex*>(&page_)}) {
            Collect(&index->Universal, e, applied);
            Collect(Find(index->ByTag, e.TagName()), e, applied);
            // Each selector sits in one bucket, so an element reaches it once through the bucket
            // that holds it.
            if (!f.Id.empty()) Collect(Find(index->ById, f.Id), e, applied);
            for (const std::string& c : f.Classes) Collect(Find(index->ByClass, c), e, applied);
        }
        const std::vector<TCssDeclaration> hints = PresentationalHints(e, doc_.Body());
        // Hints have origin 1 with specificity and order 0; the stable sort keeps their listed
        // order among themselves.
        for (const TCssDeclaration& d : hints) applied.push_back({&d, false, 1, 0, 0});
        const std::vector<TCssDeclaration> inlineStyle =
            e.HasAttribute("style") ? ParseCssDeclarations(e.Attribute("style")) : std::vector<TCssDeclaration>{};
        for (const TCssDeclaration& d : inlineStyle) applied.push_back({&d, d.Important, 3, 0, 0});
        std::stable_sort(applied.begin(), applied.end(), Before);

        TCssStyle& s = styles_[&e];
        Inherit(s, parent);
        // Root-relative lengths use 16 at the root itself, and the root's computed font size below
        // it.
        const double root = depth == 0 ? 16 : rootSize_;
        // The font size first: em lengths of the other properties are of the element's size.
        for (const TApplied& a : applied) {
            const TCssDeclaration& d = *a.Declaration;
            if (d.Property == "font-size") {
                if (CssLower(d.Value) == "inherit") s.FontSize = parent.FontSize;
                else FontSizeOf(d.Value, parent.FontSize, root, s.FontSize);
            } else if (d.Property == "font") {
                // The "font" shorthand is applied to a copy only to learn its size here; the whole
                // of it is applied in the main pass below.
                TCssStyle probe = s;
                TDeclarationsRead unused;
                ApplyDeclaration(d, probe, parent, root, unused);
                s.FontSize = probe.FontSize;
            }
        }
        TDeclarationsRead declared;
        for (const TApplied& a : applied) ApplyDeclaration(*a.Declaration, s, parent, root, declared);
        // A side without its own border colour takes the element's final colour, and a side whose
        // style is none gets zero width.
        for (int i = 0; i < 4; ++i) {
            TCssBorder& b = s.Border[i];
            if (!declared.BorderColourSet[i]) b.Color = s.Color;
            if (b.Style == TCssBorderStyle::None) b.Width = 0;
        }
        // Text decorations add up from every ancestor, since this element's own are combined with
        // the parent's.
        s.Decorations = static_cast<uint8_t>(parent.Decorations | declared.OwnDecorations);
        if (depth == 0) rootSize_ = s.FontSize;

        // Elements of the map stay where they are while more are added.
        for (const auto& child : e.Children()) Compute(*child, s, depth + 1);
    }

    static void Inherit(TCssStyle& s, const TCssStyle& parent) {
        // Every field is reset first, so only the fields copied below pass from parent to child;
        // the rest start from their initial values.
        s = TCssStyle{};
        s.Color = parent.Color;
        s.FontFamily = parent.FontFamily;
        s.FontFamilies = parent.FontFamilies;
        s.FontSize = parent.FontSize;
        s.Bold = parent.Bold;
        s.Italic = parent.Italic;
        s.TextAlign = parent.TextAlign;
        s.LineHeight = parent.LineHeight;
        s.LineHeightFactor = parent.LineHeightFactor;
        s.BorderSpacing = parent.BorderSpacing;
        s.BorderCollapse = parent.BorderCollapse;
        s.ListStyle = parent.ListStyle;
    }

    const THtmlDocument& doc_;
    std::unordered_map<const THtmlElement*, TCssStyle>& styles_;
    std::unordered_map<const THtmlElement*, TElementFacts> facts_;
    TSheetIndex page_;
    double rootSize_ = 16;
    bool usesHover_ = false;
};

}  // namespace

void THtmlStyles::Compute(const THtmlDocument& Doc, const std::vector<TCssStyleSheet>& Sheets,
                          const THtmlElement* Hovered) {
    // The map is cleared so elements of an earlier document or hover state leave no styles behind.
    styles_.clear();
    TCascade cascade(Doc, Sheets, styles_, Hovered);
    cascade.Run();
    usesHover_ = cascade.UsesHover();
}

}  // namespace mosaro
