// The system's ANSI code page.
#include <windows.h>

#include "classlib/win32/WindowsPlatform.h"

namespace mosaro {

std::string TWindowsCodePage::Encode(char32_t Ch) {
    // Single-byte and double-byte code pages hold characters of the basic plane only.
    if (Ch == 0 || Ch > 0xFFFF || (Ch >= 0xD800 && Ch <= 0xDFFF)) return {};
    const wchar_t wide = static_cast<wchar_t>(Ch);
    char bytes[8] = {};
    BOOL substituted = FALSE;
    // No best fit: a character the code page lacks is not silently drawn as another one.
    const int count = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes, sizeof bytes, nullptr,
                                          &substituted);
    if (count <= 0 || substituted) return {};
    return std::string(bytes, static_cast<std::size_t>(count));
}

}  // namespace mosaro
