/*
 * Parses HTML text into a tree of THtmlElement under fixed HTML, HEAD and BODY nodes, and answers
 * queries on that tree. LoadFromString builds the three nodes, notes quirks mode, and runs
 * THtmlParser. The parser scans the text once with a stack of open elements whose first two
 * entries are the root and the current HEAD or BODY. Tag names are upper-cased, attribute names
 * lower-cased, and character references in text and attribute values decoded. It applies implied
 * end tags and skips script and style content, keeping screen style sheets. Elements, depth,
 * attributes and style sources are capped by the document's limits.
 */
#include "classlib/HtmlDocument.h"

#include "classlib/CodePage.h"
#include "classlib/HtmlEntities.h"
#include "classlib/HtmlQuirks.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace mosaro {

namespace {

// ASCII-only case mapping that ignores the C locale, so code-page bytes above 0x7F pass unchanged.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
// Form feed counts as a space; vertical tab does not.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string ToUpper(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = Upper(c);
    return r;
}

bool IsOneOf(std::string_view tag, std::initializer_list<std::string_view> tags) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Void elements are never pushed on the open-element stack, so what follows them goes to their
// parent.
bool IsVoid(std::string_view tag) {
    return IsOneOf(tag, {"BR", "IMG", "INPUT", "HR", "META", "LINK", "AREA", "BASE", "COL", "PARAM",
                         "SOURCE", "WBR", "EMBED", "TRACK"});
}

// Starting any of these closes an open P (see StartTag); HR is in both lists.
bool IsBlock(std::string_view tag) {
    return IsOneOf(tag, {"P", "DIV", "H1", "H2", "H3", "H4", "H5", "H6", "TABLE", "UL", "OL", "PRE",
                         "BLOCKQUOTE", "HR", "CENTER", "FORM", "DL"});
}

// Decodes the character references of text, named and numeric, into the code page's text; a
// reference to nothing known stays as written. A no-break space stays one (0xA0 in the code
// pages that have it): it neither breaks a line nor collapses with the spaces beside it.
std::string DecodeEntities(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] != '&') {
            out += s[i++];
            continue;
        }
        // A reference is at most a few characters long up to its ';'.
        const std::size_t limit = std::min(s.size(), i + 12);
        // The ';' must lie within 12 characters counted from the '&', so a name has at most 10
        // characters.
        std::size_t semi = i + 1;
        while (semi < limit && s[semi] != ';') ++semi;
        // With no ';' in reach, only the '&' is copied and scanning goes on from the next
        // character: a trailing "&amp" stays as written.
        if (semi >= limit) {
            out += s[i++];
            continue;
        }
        const std::string_view name = s.substr(i + 1, semi - i - 1);
        bool done = false;
        // "&#x;" or "&#;" has no digits and stays as text, as does any reference with a non-digit
        // such as "&#12a;".
        if (!name.empty() && name[0] == '#') {
            uint32_t cp = 0;
            const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
            const std::string_view digits = name.substr(hex ? 2 : 1);
            bool ok = !digits.empty();
            for (char c : digits) {
                int v = -1;
                if (c >= '0' && c <= '9') v = c - '0';
                else if (hex && Lower(c) >= 'a' && Lower(c) <= 'f') v = Lower(c) - 'a' + 10;
                if (v < 0) {
                    ok = false;
                    break;
                }
                // Example: "&#x41;" gives 4, then 4 * 16 + 1 = 65; "&#65;" gives the same.
                cp = cp * (hex ? 16u : 10u) + static_cast<uint32_t>(v);
                if (cp > 0x10FFFF) cp = 0x110000;  // stays out of range, no overflow
            }
            if (ok) {
                out += AnsiText(HtmlNumericCharacter(cp));
                done = true;
            }
        } else if (const char32_t ch = HtmlNamedCharacter(name)) {
            out += AnsiText(ch);
            done = true;
        }
        // On success scanning resumes after the ';'; otherwise only the '&' is copied, and the
        // rest of the would-be reference is read again as plain text.
        if (done) {
            i = semi + 1;
        } else {
            out += s[i++];
        }
    }
    return out;
}

}  // namespace

// ---- Elements -------------------------------------------------------------------------------

std::string THtmlElement::Attribute(std::string_view name) const {
    // Names compare exactly, and the parser stores them lower-cased; an absent attribute and an
    // empty one both give "", which HasAttribute tells apart.
    for (const auto& [n, v] : attributes_)
        if (n == name) return v;
    return {};
}

bool THtmlElement::HasAttribute(std::string_view name) const {
    return std::any_of(attributes_.begin(), attributes_.end(), [&](const auto& a) { return a.first == name; });
}

// Replaces the first attribute of that name in place, keeping the attributes' order, or appends a
// new one.
void THtmlElement::SetAttribute(std::string_view name, std::string value) {
    for (auto& [n, v] : attributes_)
        if (n == name) {
            v = std::move(value);
            return;
        }
    attributes_.emplace_back(std::string(name), std::move(value));
}

// Joins the text nodes depth-first; BR gives a line break, and INPUT gives nothing, so its value
// is never part of the text.
std::string THtmlElement::InnerText() const {
    if (IsText()) return text_;
    if (tag_ == "BR") return "\n";
    if (tag_ == "INPUT") return {};
    std::string r;
    for (const auto& c : children_) r += c->InnerText();
    return r;
}

// Destroys all the children and puts one text node in their place, so pointers to the old children
// no longer refer to anything.
void THtmlElement::SetInnerText(std::string text) {
    children_.clear();
    auto node = std::make_unique<THtmlElement>();
    node->tag_ = "#text";
    node->text_ = std::move(text);
    node->parent_ = this;
    children_.push_back(std::move(node));
}

// Starts at the element itself, so an element with the tag returns itself.
THtmlElement* THtmlElement::Closest(std::string_view tag) {
    for (THtmlElement* e = this; e; e = e->parent_)
        if (e->tag_ == tag) return e;
    return nullptr;
}

// ---- Parser ---------------------------------------------------------------------------------

class THtmlParser {
public:
    // The stack starts as root, BODY: text before any tag goes into BODY, and index 2 is the
    // lowest entry CloseTo and EndTag may pop.
    THtmlParser(THtmlDocument& doc, std::string_view text) : doc_(doc), s_(text) {
        stack_.push_back(doc.root_.get());
        stack_.push_back(doc.body_);
    }

    void Run() {
        // Stops once MaxElements nodes have been appended; the rest of the text is left unparsed.
        while (pos_ < s_.size() && count_ < THtmlDocument::MaxElements) {
            if (s_[pos_] == '<') {
                Markup();
            } else {
                // With no further '<', find gives npos and min turns it into the text's end.
                const std::size_t end = std::min(s_.find('<', pos_), s_.size());
                Text(s_.substr(pos_, end - pos_));
                pos_ = end;
            }
        }
    }

private:
    THtmlElement* Current() const { return stack_.back(); }

    // Every appended node, text included, counts toward MaxElements.
    THtmlElement* Append(std::unique_ptr<THtmlElement> node, THtmlElement* parent) {
        ++count_;
        node->parent_ = parent;
        parent->children_.push_back(std::move(node));
        return parent->children_.back().get();
    }

    // Whitespace-only text in HEAD is dropped; any other text ends the head and goes into BODY.
    void Text(std::string_view raw) {
        if (raw.empty()) return;
        std::string decoded = DecodeEntities(raw);
        THtmlElement* parent = Current();
        if (parent == doc_.head_) {
            if (std::all_of(decoded.begin(), decoded.end(), IsSpace)) return;
            SwitchToBody();
            parent = Current();
        }
        // Adjacent text joins the previous text node.
        if (!parent->children_.empty() && parent->children_.back()->IsText()) {
            // Example: "a", then a '<' that starts no tag, then "b" make one text node "a<b".
            parent->children_.back()->text_ += decoded;
            return;
        }
        auto node = std::make_unique<THtmlElement>();
        node->tag_ = "#text";
        node->text_ = std::move(decoded);
        Append(std::move(node), parent);
    }

    // Keeps only the root and makes BODY current, closing every open element, those in HEAD
    // included.
    void SwitchToBody() {
        stack_.resize(1);
        stack_.push_back(doc_.body_);
    }

    // With end missing, the rest of the text is used up, so an unclosed comment hides everything
    // after it.
    void SkipTo(std::string_view end) {
        const std::size_t p = s_.find(end, pos_);
        pos_ = p == std::string_view::npos ? s_.size() : p + end.size();
    }

    void Markup() {
        if (s_.substr(pos_, 4) == "<!--") {
            pos_ += 4;
            SkipTo("-->");
            return;
        }
        // Doctypes, other "<!" declarations and processing instructions are skipped up to the
        // first '>'.
        if (pos_ + 1 < s_.size() && (s_[pos_ + 1] == '!' || s_[pos_ + 1] == '?')) {
            SkipTo(">");
            return;
        }
        const bool closing = pos_ + 1 < s_.size() && s_[pos_ + 1] == '/';
        std::size_t p = pos_ + (closing ? 2 : 1);
        // Example: "a < b" keeps its '<' as text, and so does "</ ".
        if (p >= s_.size() || !IsAlpha(s_[p])) {
            // A '<' that starts no tag is text.
            Text(s_.substr(pos_, 1));
            ++pos_;
            return;
        }
        const std::size_t nameStart = p;
        while (p < s_.size() && !IsSpace(s_[p]) && s_[p] != '>' && s_[p] != '/') ++p;
        // The name ends at a space, '>' or '/', so "<br/>" gives BR.
        const std::string tag = ToUpper(s_.substr(nameStart, p - nameStart));
        std::vector<std::pair<std::string, std::string>> attrs;
        bool selfClosing = false;
        // Attributes up to the closing '>'.
        while (p < s_.size() && s_[p] != '>') {
            if (IsSpace(s_[p])) {
                ++p;
                continue;
            }
            // A '/' anywhere among the attributes marks the tag self-closing.
            if (s_[p] == '/') {
                selfClosing = true;
                ++p;
                continue;
            }
            const std::size_t ns = p;
            while (p < s_.size() && !IsSpace(s_[p]) && s_[p] != '>' && s_[p] != '=' && s_[p] != '/') ++p;
            if (p == ns) {  // a lone '=' or such
                ++p;
                continue;
            }
            std::string name(s_.substr(ns, p - ns));
            // Lower-cased names let Attribute and AttributeOf look up names such as "rel" whatever
            // case the page used.
            for (char& c : name) c = Lower(c);
            while (p < s_.size() && IsSpace(s_[p])) ++p;
            std::string value;
            if (p < s_.size() && s_[p] == '=') {
                ++p;
                while (p < s_.size() && IsSpace(s_[p])) ++p;
                if (p < s_.size() && (s_[p] == '"' || s_[p] == '\'')) {
                    const char q = s_[p++];
                    // An unterminated quote runs the value to the text's end.
                    const std::size_t e = std::min(s_.find(q, p), s_.size());
                    value = DecodeEntities(s_.substr(p, e - p));
                    p = std::min(e + 1, s_.size());
                } else {
                    const std::size_t vs = p;
                    while (p < s_.size() && !IsSpace(s_[p]) && s_[p] != '>') ++p;
                    value = DecodeEntities(s_.substr(vs, p - vs));
                }
            }
            // Only the first of duplicate attributes is kept, and at most MaxAttributes distinct
            // ones.
            const bool seen = std::any_of(attrs.begin(), attrs.end(), [&](const auto& a) { return a.first == name; });
            if (!seen && attrs.size() < THtmlDocument::MaxAttributes) attrs.emplace_back(std::move(name), std::move(value));
        }
        // Steps past the '>'; an unclosed tag ends at the text's end.
        pos_ = std::min(p + 1, s_.size());
        if (closing)
            EndTag(tag);
        else
            StartTag(tag, std::move(attrs), selfClosing);
    }

    // Closes open elements up to and including the nearest one with the tag, when it lies above
    // any of the stop tags.
    bool CloseTo(std::string_view tag, std::initializer_list<std::string_view> stops) {
        // Scans from the top down to index 2, so the root and HEAD or BODY are never popped.
        // Example: root, BODY, DIV, P, B with tag P: B is neither P nor a stop, P matches, and the
        // stack is cut to root, BODY, DIV.
        for (std::size_t i = stack_.size(); i-- > 2;) {
            const std::string& t = stack_[i]->tag_;
            if (t == tag) {
                stack_.resize(i);
                return true;
            }
            // A stop tag in between shields outer elements: a P outside a TD is not closed by a
            // block inside the cell.
            if (IsOneOf(t, stops)) return false;
        }
        return false;
    }

    void StartTag(const std::string& tag, std::vector<std::pair<std::string, std::string>> attrs, bool selfClosing) {
        // Their attributes merge into the fixed nodes, earlier values winning; no new element is
        // made.
        if (tag == "HTML" || tag == "HEAD" || tag == "BODY") {
            THtmlElement* target = tag == "HTML" ? doc_.root_.get() : tag == "HEAD" ? doc_.head_ : doc_.body_;
            for (auto& [n, v] : attrs)
                if (!target->HasAttribute(n)) target->SetAttribute(n, std::move(v));
            // HEAD reopens the head only before any element was opened outside it.
            if (tag == "HEAD" && !bodyStarted_) {
                stack_.resize(1);
                stack_.push_back(doc_.head_);
            } else if (tag == "BODY") {
                SwitchToBody();
            }
            return;
        }
        const bool headTag = IsOneOf(tag, {"TITLE", "META", "LINK", "STYLE", "SCRIPT", "BASE"});
        // Any tag other than these six ends the head.
        if (Current() == doc_.head_ && !headTag) SwitchToBody();
        if (Current() != doc_.head_) bodyStarted_ = true;

        // Implied ends of the elements that need no end tag.
        if (IsBlock(tag) || tag == "LI" || tag == "TR" || tag == "TD" || tag == "TH")
            CloseTo("P", {"TD", "TH", "TABLE", "DIV", "LI", "BUTTON", "A"});
        if (tag == "LI") CloseTo("LI", {"UL", "OL", "TABLE"});
        if (tag == "OPTION") CloseTo("OPTION", {"SELECT"});
        if (tag == "TR") CloseTo("TR", {"TABLE"});
        if (tag == "TD" || tag == "TH") {
            // A new cell closes the open TD, or failing that the open TH, within the current row.
            if (!CloseTo("TD", {"TR", "TABLE"})) CloseTo("TH", {"TR", "TABLE"});
        }
        // A new A closes the open one unless a cell, table or button lies in between.
        if (tag == "A") CloseTo("A", {"TD", "TABLE", "BUTTON"});

        if (tag == "SCRIPT" || tag == "STYLE") {
            // Their content is never shown: skip it whole (a style's text is kept apart).
            const std::string_view text = SkipRawText(tag == "SCRIPT" ? "</script" : "</style");
            // A style's text is kept only when its media list applies to the screen.
            if (tag == "STYLE" && ForTheScreen(attrs)) AddStyleSource(false, std::string(text));
            return;
        }
        // Only a link whose rel holds the word STYLESHEET and not ALTERNATE adds its href as a
        // linked source.
        if (tag == "LINK" && ForTheScreen(attrs)) {
            const std::string rel = ToUpper(AttributeOf(attrs, "rel"));
            if (HasWord(rel, "STYLESHEET") && !HasWord(rel, "ALTERNATE")) AddStyleSource(true, AttributeOf(attrs, "href"));
        }

        auto node = std::make_unique<THtmlElement>();
        node->tag_ = tag;
        node->attributes_ = std::move(attrs);
        // An INPUT's value starts from its value attribute.
        if (tag == "INPUT") node->value_ = node->Attribute("value");
        THtmlElement* parent = Current();
        THtmlElement* added = Append(std::move(node), parent);
        // Elements past MaxDepth are still appended but not opened, so their content goes to their
        // parent.
        if (!IsVoid(tag) && !selfClosing && static_cast<int>(stack_.size()) < THtmlDocument::MaxDepth)
            stack_.push_back(added);
    }

    // Skips past the closing tag that starts with end (any case) and its '>'; gives the text
    // skipped before that tag.
    std::string_view SkipRawText(std::string_view end) {
        // Only the text is lowered, so End must be given in lower case; "</SCRIPT>" matches
        // "</script". With no match, everything to the end is raw text.
        const std::size_t start = pos_;
        for (std::size_t p = s_.find('<', pos_); p != std::string_view::npos; p = s_.find('<', p + 1)) {
            if (p + end.size() > s_.size()) break;
            bool same = true;
            for (std::size_t k = 0; k < end.size() && same; ++k) same = Lower(s_[p + k]) == end[k];
            if (same) {
                pos_ = p;
                SkipTo(">");
                return s_.substr(start, p - start);
            }
        }
        pos_ = s_.size();
        return s_.substr(start);
    }

    using TAttributes = std::vector<std::pair<std::string, std::string>>;
    static std::string AttributeOf(const TAttributes& attrs, std::string_view name) {
        for (const auto& [n, v] : attrs)
            if (n == name) return v;
        return {};
    }
    // True when the space-separated list Words (upper case) holds Word.
    static bool HasWord(std::string_view words, std::string_view word) {
        // Example: "ALTERNATE STYLESHEET" holds STYLESHEET; whole words only, so "STYLESHEETS"
        // does not.
        for (std::size_t i = 0; i < words.size();) {
            while (i < words.size() && IsSpace(words[i])) ++i;
            std::size_t end = i;
            while (end < words.size() && !IsSpace(words[end])) ++end;
            if (words.substr(i, end - i) == word) return true;
            i = end;
        }
        return false;
    }
    // A style sheet without a media list, or one that names the screen or all media.
    static bool ForTheScreen(const TAttributes& attrs) {
        // A blank media list counts; otherwise a substring test: "print, screen" qualifies,
        // "print" does not.
        const std::string media = ToUpper(AttributeOf(attrs, "media"));
        if (media.find_first_not_of(" \t\r\n") == std::string::npos) return true;
        return media.find("SCREEN") != std::string::npos || media.find("ALL") != std::string::npos;
    }
    void AddStyleSource(bool linked, std::string text) {
        // Sources past MaxStyleSources are dropped without an error.
        if (doc_.styleSources_.size() < THtmlDocument::MaxStyleSources) doc_.styleSources_.push_back({linked, std::move(text)});
    }

    void EndTag(const std::string& tag) {
        // HTML and BODY end tags are ignored, so content after them still goes into BODY.
        if (tag == "HTML" || tag == "BODY") return;
        if (tag == "HEAD") {
            // An end tag for HEAD matters only while HEAD is current.
            if (Current() == doc_.head_) SwitchToBody();
            return;
        }
        // Pops up to and including the nearest open element with the tag; an end tag with no open
        // match is ignored.
        for (std::size_t i = stack_.size(); i-- > 2;)
            if (stack_[i]->tag_ == tag) {
                stack_.resize(i);
                return;
            }
    }

    THtmlDocument& doc_;
    std::string_view s_;
    std::size_t pos_ = 0;
    std::size_t count_ = 0;
    // Set once any element opens outside HEAD; after that a HEAD start tag no longer reopens the
    // head.
    bool bodyStarted_ = false;
    std::vector<THtmlElement*> stack_;
};

// ---- Document -------------------------------------------------------------------------------

THtmlDocument::THtmlDocument() { LoadFromString({}); }
THtmlDocument::~THtmlDocument() = default;

void THtmlDocument::LoadFromString(std::string_view text) {
    // The check comes before anything is replaced, so a page that is too large leaves the previous
    // tree and style sources in place.
    if (text.size() > MaxSize) throw EHtmlError("The page is too large");
    auto root = std::make_unique<THtmlElement>();
    root->tag_ = "HTML";
    for (const char* name : {"HEAD", "BODY"}) {
        auto part = std::make_unique<THtmlElement>();
        part->tag_ = name;
        part->parent_ = root.get();
        root->children_.push_back(std::move(part));
    }
    root_ = std::move(root);
    styleSources_.clear();
    head_ = root_->children_[0].get();
    body_ = root_->children_[1].get();
    // Quirks mode is judged from the raw text before parsing.
    quirks_ = IsQuirksModePage(text);
    THtmlParser(*this, text).Run();
}

// Takes the first TITLE in document order and collapses its whitespace runs to single spaces,
// dropping leading and trailing ones: "  My\n  Page " gives "My Page".
std::string THtmlDocument::Title() const {
    std::string title;
    ForEachElement([&](THtmlElement& e) {
        if (title.empty() && e.TagName() == "TITLE") title = e.InnerText();
    });
    std::string r;
    for (char c : title) {
        if (IsSpace(c)) {
            if (!r.empty() && r.back() != ' ') r += ' ';
        } else {
            r += c;
        }
    }
    while (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
}

namespace {
// Pre-order walk that skips text nodes and visits the root itself.
void Walk(THtmlElement& e, const std::function<void(THtmlElement&)>& fn) {
    if (e.IsText()) return;
    fn(e);
    for (const auto& c : e.Children()) Walk(*c, fn);
}
}  // namespace

void THtmlDocument::ForEachElement(const std::function<void(THtmlElement&)>& fn) const { Walk(*root_, fn); }

// The first match in document order; the id compares exactly.
THtmlElement* THtmlDocument::GetElementById(std::string_view id) const {
    THtmlElement* found = nullptr;
    ForEachElement([&](THtmlElement& e) {
        if (!found && e.HasAttribute("id") && e.Attribute("id") == id) found = &e;
    });
    return found;
}

// Example: a<b & "c" gives a&lt;b &amp; &quot;c&quot;; single quotes become &#39;.
std::string HtmlEscape(std::string_view text) {
    std::string r;
    r.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': r += "&amp;"; break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            case '"': r += "&quot;"; break;
            case '\'': r += "&#39;"; break;
            default: r += c;
        }
    }
    return r;
}

}  // namespace mosaro
