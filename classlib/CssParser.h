// The style sheets of the game's pages: a tolerant reader of the CSS that page authors write
// (rules of type, class, id and descendant selectors in comma-separated groups, with their
// declarations) and of style attributes.
//
// Style sheets are outside data: the reader is bounded (sheet size, rules, selectors, parts of a
// selector, declarations and value length are capped; nesting is counted, never recursed) and
// skips whatever it cannot read (at-rules, comments, selectors it does not know, declarations
// without a name or value) instead of failing. It never fetches anything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mosaro {

// One part of a selector: an element of a tag (empty for any) with an id and classes, for
// ":link" an anchor that has an address, and for ":hover" an element under the mouse (or one
// holding it).
struct TCssCompound {
    std::string Tag;  // upper case, as the document's tag names
    std::string Id;
    std::vector<std::string> Classes;
    bool Link = false;
    bool Hover = false;
};

// Parts read left to right, each an ancestor of the next (the last is the element styled).
struct TCssSelector {
    std::vector<TCssCompound> Parts;
    // Ids, classes and types counted as one number: ids << 16 | classes << 8 | types.
    uint32_t Specificity = 0;
};

struct TCssDeclaration {
    std::string Property;  // lower case
    std::string Value;     // as written, without "!important" and outer spaces
    bool Important = false;
};

struct TCssRule {
    std::vector<TCssSelector> Selectors;
    std::vector<TCssDeclaration> Declarations;
};

class TCssStyleSheet {
public:
    static constexpr std::size_t MaxSize = 256 * 1024;  // bytes of one sheet read
    static constexpr std::size_t MaxRules = 4096;
    static constexpr std::size_t MaxSelectors = 64;      // per rule
    static constexpr std::size_t MaxParts = 16;          // compounds of one selector
    static constexpr std::size_t MaxClasses = 16;        // per compound
    static constexpr std::size_t MaxDeclarations = 128;  // per rule or style attribute
    static constexpr std::size_t MaxValue = 2048;        // characters of one value

    // Reads Text (only its first MaxSize bytes) and appends its rules.
    void Parse(std::string_view Text);
    // Makes the relative addresses of url() values relative to the folder the sheet's own
    // address lies in (Folder: "css/" for a sheet linked as "css/site.css"), with "." and ".."
    // parts resolved where they stay inside it. Other addresses are left as they are.
    void RebaseUrls(std::string_view Folder);
    const std::vector<TCssRule>& Rules() const { return rules_; }

private:
    std::vector<TCssRule> rules_;
};

// The declarations of a style attribute or a rule's block (at most MaxDeclarations).
std::vector<TCssDeclaration> ParseCssDeclarations(std::string_view Text);

// One selector such as "div#main .note a:link" or "a:hover"; false when it is not of the kinds read.
bool ParseCssSelector(std::string_view Text, TCssSelector& Selector);

// The parts of a value at its top level: split at spaces (and, with Commas, returned apart as
// ","), with quoted strings and parenthesised groups kept whole. At most 64 parts.
std::vector<std::string> SplitCssValue(std::string_view Value, bool Commas = false);

}  // namespace mosaro
