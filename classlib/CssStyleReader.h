// How one declaration is read into an element's style: every property the page view knows, with
// its shorthands, keywords and lengths ("inherit" takes the parent's value); a value that cannot
// be read leaves the style as it was.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "classlib/CssParser.h"
#include "classlib/CssStyle.h"

namespace mosaro {

// What the declarations of an element set besides its style.
struct TDeclarationsRead {
    // The sides whose border colour was given (the others take the element's colour, known only
    // at the end).
    std::array<bool, 4> BorderColourSet{};
    // The element's own text decorations (its ancestors' are added to them).
    uint8_t OwnDecorations = 0;
};

// Reads Declaration into Style; Parent is the parent's style, RootSize the root's font size.
void ApplyDeclaration(const TCssDeclaration& Declaration, TCssStyle& Style, const TCssStyle& Parent, double RootSize,
                      TDeclarationsRead& Read);

// A font-size value (keyword, length or percentage) against the parent's size, at most 1000
// pixels; false when it cannot be read.
bool FontSizeOf(std::string_view value, double parentSize, double rootSize, double& size);

}  // namespace mosaro
