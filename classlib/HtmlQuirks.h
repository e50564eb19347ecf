// Whether a page is shown in quirks mode, as browsers decide it from the page's start: a page
// without a DOCTYPE before its first tag or text, or whose DOCTYPE names another document type
// than "html" or a legacy HTML definition (HTML 2 and 3, HTML 4.0 Transitional and Frameset, HTML
// 4.01 Transitional and Frameset without a system identifier, and the vendors' own). Pages in
// quirks mode keep some of the old browsers' ways (a table does not take its surroundings' font).
#pragma once

#include <string_view>

namespace mosaro {

bool IsQuirksModePage(std::string_view Text);

}  // namespace mosaro
