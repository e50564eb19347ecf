// The declarations an element's presentational attributes stand for (bgcolor, background, text,
// link, the font element's color, face and size, align, valign, width, height, and a table's
// border, cellspacing and cellpadding, the last two reaching its cells), as pages written for
// older browsers use them. They weigh less than any style sheet of the page.
#pragma once

#include <vector>

#include "classlib/CssParser.h"
#include "classlib/HtmlDocument.h"

namespace mosaro {

// The declarations of E's attributes; Body holds the link colour of the page.
std::vector<TCssDeclaration> PresentationalHints(const THtmlElement& e, const THtmlElement& body);

}  // namespace mosaro
