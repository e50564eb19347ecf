// The face a page's text is shown in: the first family of its font-family list that the system
// has, a generic family (serif, sans-serif, monospace, cursive, fantasy) standing for a face of
// its kind; when none is had, the serif face pages are shown in by default.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace mosaro {

class IShellPlatform;

using THasFontFace = std::function<bool(const std::string& Face)>;
using TGenericFontFace = std::function<std::string(const std::string& Generic)>;

bool IsGenericFontFamily(const std::string& Family);
std::string PageFontFace(const std::vector<std::string>& Families, const THasFontFace& HasFace,
                         const TGenericFontFace& GenericFace);
// The same with the faces Platform has.
std::string PageFontFace(const std::vector<std::string>& Families, IShellPlatform& Platform);

}  // namespace mosaro
