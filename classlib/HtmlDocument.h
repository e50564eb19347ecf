// A small HTML document model for the game's pages: a tolerant parser of a safe subset (text,
// headings, paragraphs, line breaks, bold and italic, lists, tables, links, images and inputs)
// into a tree of elements with tag names, attributes, ids, inner text and input values.
//
// Pages are outside data: the parser is bounded (input size, nesting depth, element count,
// attribute count and entity length are capped) and never follows or fetches anything. Scripts
// and comments are skipped; the text of style elements and the addresses of linked style sheets
// are kept apart from the tree, in document order, for the page view's styles. Text is kept as
// single-byte characters of the page.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "classlib/Exceptions.h"

namespace mosaro {

MOSARO_EXCEPTION(EHtmlError, Exception);

class THtmlElement {
public:
    // Upper-case tag name ("A", "IMG", ...); "#text" for a text node.
    const std::string& TagName() const { return tag_; }
    bool IsText() const { return tag_ == "#text"; }
    // The characters of a text node.
    const std::string& Text() const { return text_; }

    // Attribute names are lower case; a missing attribute reads as empty.
    std::string Attribute(std::string_view name) const;
    bool HasAttribute(std::string_view name) const;
    void SetAttribute(std::string_view name, std::string value);
    const std::vector<std::pair<std::string, std::string>>& Attributes() const { return attributes_; }
    std::string Id() const { return Attribute("id"); }

    THtmlElement* ParentElement() const { return parent_; }
    const std::vector<std::unique_ptr<THtmlElement>>& Children() const { return children_; }

    // The text of the element and its descendants; a line break reads as "\n".
    std::string InnerText() const;
    // Replaces the children with one text node.
    void SetInnerText(std::string text);

    // The current value of an input (its value attribute until set).
    const std::string& Value() const { return value_; }
    void SetValue(std::string value) { value_ = std::move(value); }

    // The nearest element (this one included) with the tag, or nil.
    THtmlElement* Closest(std::string_view tag);

private:
    friend class THtmlParser;
    friend class THtmlDocument;
    std::string tag_;
    std::string text_;
    std::string value_;
    std::vector<std::pair<std::string, std::string>> attributes_;
    THtmlElement* parent_ = nullptr;
    std::vector<std::unique_ptr<THtmlElement>> children_;
};

// A style sheet of the page: the text of a style element, or the address of a linked sheet.
struct THtmlStyleSource {
    bool Linked = false;
    std::string Text;  // the style element's text, or the link's href
};

class THtmlDocument {
public:
    static constexpr std::size_t MaxSize = 1024 * 1024;  // bytes of page text
    static constexpr int MaxDepth = 48;                  // nesting of elements
    static constexpr std::size_t MaxElements = 20000;    // nodes of the tree
    static constexpr std::size_t MaxAttributes = 32;     // per element
    static constexpr std::size_t MaxStyleSources = 32;   // style elements and linked sheets

    THtmlDocument();
    THtmlDocument(const THtmlDocument&) = delete;
    THtmlDocument& operator=(const THtmlDocument&) = delete;
    ~THtmlDocument();

    // Replaces the document by the parsed text; a text longer than MaxSize is refused with
    // EHtmlError. Whatever the text, the document then has an HTML root with HEAD and BODY.
    void LoadFromString(std::string_view text);

    THtmlElement& DocumentElement() { return *root_; }
    const THtmlElement& DocumentElement() const { return *root_; }
    THtmlElement& Head() { return *head_; }
    const THtmlElement& Head() const { return *head_; }
    THtmlElement& Body() { return *body_; }
    const THtmlElement& Body() const { return *body_; }
    // The text of the first TITLE element, spaces collapsed.
    std::string Title() const;

    // The first element in document order with the id, or nil.
    THtmlElement* GetElementById(std::string_view id) const;
    // Every element (not text nodes) in document order.
    void ForEachElement(const std::function<void(THtmlElement&)>& fn) const;

    // Whether browsers show the page in quirks mode (IsQuirksModePage): no DOCTYPE, or a legacy one.
    bool QuirksMode() const { return quirks_; }

    // The page's style sheets for the screen, in document order (those for other media, such
    // as print, are left out).
    const std::vector<THtmlStyleSource>& StyleSources() const { return styleSources_; }

private:
    friend class THtmlParser;
    std::vector<THtmlStyleSource> styleSources_;
    std::unique_ptr<THtmlElement> root_;
    THtmlElement* head_ = nullptr;
    THtmlElement* body_ = nullptr;
    bool quirks_ = true;
};

// The text with &, <, >, " and ' written as character references.
std::string HtmlEscape(std::string_view text);

}  // namespace mosaro
