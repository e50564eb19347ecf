// The style sheets of a page: its style elements, and its linked sheets read from inside the
// page folder (never from anywhere else, and at most TCssStyleSheet::MaxSize bytes of each), in
// document order. A linked sheet that cannot be read is left out.
#pragma once

#include <filesystem>
#include <vector>

#include "classlib/CssParser.h"
#include "classlib/HtmlDocument.h"

namespace mosaro {

std::vector<TCssStyleSheet> ReadPageStyleSheets(const THtmlDocument& Doc, const std::filesystem::path& Folder);

}  // namespace mosaro
