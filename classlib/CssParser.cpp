/*
 * Reads CSS text into rules, declaration lists, selectors and value parts by scanning positions
 * over string views, never recursing. Parse removes comments first, then walks statements:
 * FindTopLevel finds each rule's '{' and its closing '}' while skipping strings and counting
 * bracket depth, the prelude is split at commas for ParseCssSelector, and the block goes to
 * ParseCssDeclarations. Pieces that cannot be read are dropped one at a time and reading goes on.
 * RebaseUrls works afterwards on the stored rules, rewriting url() values through JoinUrl;
 * SplitCssValue is a separate helper for reading single values.
 */
#include "classlib/CssParser.h"

#include <algorithm>

namespace mosaro {

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsNameChar(char c) {
    // Bytes of 0x80 and above count as name characters, so names in non-ASCII text are read whole.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The position after the string that starts at Pos (its quote), or the end of the line or text
// for one that is not closed.
std::size_t SkipString(std::string_view s, std::size_t pos) {
    // A backslash skips the character after it, so an escaped quote does not close the string; a
    // newline ends an unclosed one. A trailing backslash can carry pos past the end, hence the
    // min.
    const char quote = s[pos++];
    while (pos < s.size() && s[pos] != quote && s[pos] != '\n') pos += s[pos] == '\\' ? 2 : 1;
    return std::min(s.size(), pos + 1);
}

// The text without its comments (strings kept whole).
std::string WithoutComments(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == '"' || s[i] == '\'') {
            const std::size_t end = SkipString(s, i);
            out.append(s.substr(i, end - i));
            i = end;
        } else if (s.compare(i, 2, "/*") == 0) {
            const std::size_t end = s.find("*/", i + 2);
            // An unclosed comment removes everything after it.
            i = end == std::string_view::npos ? s.size() : end + 2;
            out += ' ';
        } else {
            out += s[i++];
        }
    }
    return out;
}

// The position of the first of Stops at the top level (outside strings and brackets) from Pos,
// or the size of the text. A closing bracket without its opening one ends the search too when
// it is among the stops.
std::size_t FindTopLevel(std::string_view s, std::size_t pos, std::string_view stops) {
    int depth = 0;
    while (pos < s.size()) {
        const char c = s[pos];
        if (c == '"' || c == '\'') {
            pos = SkipString(s, pos);
            continue;
        }
        // Stops are tested before the depth changes, so a closer listed in Stops ends the search
        // at depth 0 even without its opener.
        if (depth == 0 && stops.find(c) != std::string_view::npos) return pos;
        if (c == '(' || c == '[' || c == '{') ++depth;
        // A closer at depth 0 that is not a stop is stepped over, and the depth never goes below
        // zero.
        if ((c == ')' || c == ']' || c == '}') && depth > 0) --depth;
        ++pos;
    }
    return s.size();
}

// The position after the block whose '{' is at Pos (the end of the text when it is not closed).
std::size_t SkipBlock(std::string_view s, std::size_t pos) {
    const std::size_t end = FindTopLevel(s, pos + 1, "}");
    // End is the position of the '}' or the text's size; the min keeps the result within the text.
    return std::min(s.size(), end + 1);
}

// Each count is capped at 255 so it fits its eight bits of the packed specificity: 300 ids count
// as 255.
uint32_t Count(std::size_t n) { return static_cast<uint32_t>(std::min<std::size_t>(n, 255)); }

// An identifier at Pos (letters, digits, '-', '_', bytes above 127); empty when there is none.
std::string_view NameAt(std::string_view s, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < s.size() && IsNameChar(s[pos])) ++pos;
    return s.substr(start, pos - start);
}

bool ParseCompound(std::string_view s, TCssCompound& part, uint32_t& ids, uint32_t& classes, uint32_t& types) {
    std::size_t pos = 0;
    // A compound beginning with '#', '.' or ':' keeps an empty Tag, which matches any element.
    if (s[0] == '*') {
        ++pos;
    } else if (IsNameChar(s[0])) {
        // Tags are stored upper case to compare directly with the document's tag names.
        for (char c : NameAt(s, pos)) part.Tag += Upper(c);
        ++types;
    }
    while (pos < s.size()) {
        const char kind = s[pos++];
        const std::string_view name = NameAt(s, pos);
        // A marker with no name after it, as in "a." or "::before", makes the whole selector
        // unreadable.
        if (name.empty()) return false;
        if (kind == '#') {
            // A second '#' replaces the first id but still adds to the id count.
            part.Id = std::string(name);
            ++ids;
        } else if (kind == '.') {
            if (part.Classes.size() >= TCssStyleSheet::MaxClasses) return false;
            part.Classes.emplace_back(name);
            ++classes;
        } else if (kind == ':') {
            std::string pseudo;
            for (char c : name) pseudo += Lower(c);
            // Anchors are never remembered as visited, and nothing of a page is active or
            // focused as an element of it: only the pointer's state arises.
            if (pseudo == "link") part.Link = true;
            else if (pseudo == "hover") part.Hover = true;
            else return false;
            // Pseudo-classes count with the classes in specificity.
            ++classes;
        } else {
            // Any other marker, such as '>', '+' or '[', makes the selector unreadable.
            return false;
        }
    }
    return pos == s.size();
}

}  // namespace

bool ParseCssSelector(std::string_view Text, TCssSelector& Selector) {
    // Selector is reset even when the parse fails.
    Selector = {};
    uint32_t ids = 0, classes = 0, types = 0;
    std::size_t pos = 0;
    while (pos < Text.size()) {
        // Compounds are split only at whitespace, so each step is a descendant step; a spaced
        // combinator as in "a > b" makes a compound ">" that ParseCompound refuses.
        if (IsSpace(Text[pos])) {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < Text.size() && !IsSpace(Text[end])) ++end;
        if (Selector.Parts.size() >= TCssStyleSheet::MaxParts) return false;
        TCssCompound part;
        if (!ParseCompound(Text.substr(pos, end - pos), part, ids, classes, types)) return false;
        Selector.Parts.push_back(std::move(part));
        pos = end;
    }
    // Example: "div#main .note a:link" counts ids 1, classes 2 (".note", ":link") and types 2,
    // giving 0x010202.
    Selector.Specificity = Count(ids) << 16 | Count(classes) << 8 | Count(types);
    // Text of only whitespace gives no parts and so false.
    return !Selector.Parts.empty();
}

std::vector<TCssDeclaration> ParseCssDeclarations(std::string_view Text) {
    std::vector<TCssDeclaration> result;
    // Comments are removed before splitting, so a ';' inside a comment does not split a
    // declaration.
    const std::string text = WithoutComments(Text.substr(0, TCssStyleSheet::MaxSize));
    const std::string_view s = text;
    for (std::size_t pos = 0; pos < s.size() && result.size() < TCssStyleSheet::MaxDeclarations;) {
        // Semicolons inside strings or brackets, as in a url(...), do not end the declaration.
        const std::size_t end = FindTopLevel(s, pos, ";");
        const std::string_view item = s.substr(pos, end - pos);
        pos = end + 1;
        // The first colon splits name from value, so a value such as "url(a:b)" keeps its own
        // colons.
        const std::size_t colon = item.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view name = Trim(item.substr(0, colon));
        std::string_view value = Trim(item.substr(colon + 1));
        if (name.empty() || value.empty() || value.size() > TCssStyleSheet::MaxValue) continue;
        // A name with characters outside identifiers, such as "*zoom", skips the declaration.
        if (!std::all_of(name.begin(), name.end(), IsNameChar)) continue;
        TCssDeclaration declaration;
        for (char c : name) declaration.Property += Lower(c);
        // A trailing "!important" (any case, spaces allowed after the '!').
        const std::size_t bang = value.rfind('!');
        // A value whose last '!' is followed by anything but "important" is skipped, and
        // "!important" with nothing before it leaves an empty value that is skipped too.
        if (bang != std::string_view::npos) {
            const std::string_view word = Trim(value.substr(bang + 1));
            std::string lower;
            for (char c : word) lower += Lower(c);
            if (lower != "important") continue;
            declaration.Important = true;
            value = Trim(value.substr(0, bang));
            if (value.empty()) continue;
        }
        declaration.Value = std::string(value);
        result.push_back(std::move(declaration));
    }
    return result;
}

void TCssStyleSheet::Parse(std::string_view Text) {
    const std::string text = WithoutComments(Text.substr(0, MaxSize));
    const std::string_view s = text;
    std::size_t pos = 0;
    while (pos < s.size() && rules_.size() < MaxRules) {
        // Stray '}' and ';' between rules are stepped over.
        if (IsSpace(s[pos]) || s[pos] == '}' || s[pos] == ';') {
            ++pos;
            continue;
        }
        // The markup comment tokens a sheet inside a page may carry.
        if (s.compare(pos, 4, "<!--") == 0 || s.compare(pos, 3, "-->") == 0) {
            pos += s[pos] == '<' ? 4 : 3;
            continue;
        }
        if (s[pos] == '@') {
            // At-rules (imports, media, fonts, ...) are not read: skip to the end of the
            // statement or past its block.
            const std::size_t end = FindTopLevel(s, pos, ";{");
            // An at-rule with a block is skipped past its matching '}', nested rules included; one
            // without a block is skipped past its ';'.
            pos = end < s.size() && s[end] == '{' ? SkipBlock(s, end) : end + 1;
            continue;
        }
        const std::size_t open = FindTopLevel(s, pos, "{");
        // With no '{' left, the rest of the text holds no rule and reading ends.
        if (open >= s.size()) break;
        const std::string_view prelude = s.substr(pos, open - pos);
        // An unclosed block runs to the end of the text; close is then the size and pos goes one
        // past it, ending the loop.
        const std::size_t close = FindTopLevel(s, open + 1, "}");
        const std::string_view block = s.substr(open + 1, close - open - 1);
        pos = close + 1;

        TCssRule rule;
        // Running while p <= size reads the piece after the last comma too; an empty piece after a
        // trailing comma is tried and fails.
        for (std::size_t p = 0; p <= prelude.size() && rule.Selectors.size() < MaxSelectors;) {
            const std::size_t comma = std::min(prelude.find(',', p), prelude.size());
            TCssSelector selector;
            // An unreadable selector in a group is dropped alone; the others keep the rule.
            if (ParseCssSelector(prelude.substr(p, comma - p), selector)) rule.Selectors.push_back(std::move(selector));
            p = comma + 1;
        }
        if (rule.Selectors.empty()) continue;
        rule.Declarations = ParseCssDeclarations(block);
        // A rule left with no declarations is not stored.
        if (!rule.Declarations.empty()) rules_.push_back(std::move(rule));
    }
}

namespace {

// Folder (ending in '/') and Url joined, "." and ".." parts resolved; Url itself when it is not
// relative or would leave the folder's top.
std::string JoinUrl(std::string_view folder, const std::string& url) {
    // An empty address, one starting with '/' or '\', or one holding ':' (a scheme) is returned as
    // written.
    if (url.empty() || url[0] == '/' || url[0] == '\\' || url.find(':') != std::string::npos) return url;
    std::vector<std::string> parts;
    const std::string joined = std::string(folder) + url;
    // Splits at both '/' and '\' and joins with '/': folder "css/" and "../img/a.png" give parts
    // css, then a pop, img, a.png, so "img/a.png".
    for (std::size_t pos = 0; pos <= joined.size();) {
        const std::size_t end = std::min(joined.find_first_of("/\\", pos), joined.size());
        const std::string part = joined.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // A ".." with no part left to remove would climb above the folder, so the address is
            // returned as written.
            if (parts.empty()) return url;
            parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string result;
    for (const std::string& part : parts) result += (result.empty() ? "" : "/") + part;
    return result;
}

}  // namespace

void TCssStyleSheet::RebaseUrls(std::string_view Folder) {
    // An empty folder leaves every address as written.
    if (Folder.empty()) return;
    for (TCssRule& rule : rules_)
        for (TCssDeclaration& d : rule.Declarations) {
            std::string& v = d.Value;
            for (std::size_t at = 0; (at = v.find("url(", at)) != std::string::npos;) {
                const std::size_t close = v.find(')', at);
                if (close == std::string::npos) break;
                std::string inside = v.substr(at + 4, close - at - 4);
                // Outer spaces and one pair of matching quotes are removed before joining; the
                // result is always written with double quotes.
                const std::size_t a = inside.find_first_not_of(" \t"), b = inside.find_last_not_of(" \t");
                inside = a == std::string::npos ? std::string() : inside.substr(a, b - a + 1);
                if (inside.size() >= 2 && (inside.front() == '"' || inside.front() == '\'') && inside.back() == inside.front())
                    inside = inside.substr(1, inside.size() - 2);
                const std::string replaced = "url(\"" + JoinUrl(Folder, inside) + "\")";
                // A rewrite that would make the value longer than MaxValue ends work on this
                // value, leaving its remaining url() parts as written.
                if (replaced.size() > MaxValue) break;
                v.replace(at, close - at + 1, replaced);
                // The search resumes after the inserted text, so the new url( is not rewritten
                // again.
                at += replaced.size();
            }
        }
}

std::vector<std::string> SplitCssValue(std::string_view Value, bool Commas) {
    constexpr std::size_t kMaxParts = 64;
    std::vector<std::string> parts;
    std::size_t pos = 0;
    while (pos < Value.size() && parts.size() < kMaxParts) {
        const char c = Value[pos];
        if (IsSpace(c)) {
            ++pos;
            continue;
        }
        // With Commas, each comma is returned as its own "," part.
        if (Commas && c == ',') {
            parts.emplace_back(",");
            ++pos;
            continue;
        }
        // A space or comma inside brackets or a string does not end a part: "rgb(1, 2, 3) solid"
        // gives two parts.
        const std::size_t end = FindTopLevel(Value, pos, Commas ? " \t\n\r\f," : " \t\n\r\f");
        parts.emplace_back(Value.substr(pos, end - pos));
        pos = end;
    }
    return parts;
}

}  // namespace mosaro
