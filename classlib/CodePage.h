// Single-byte text: the class library's strings hold text in the system's ANSI code page, the one
// the system draws and measures them in. Characters given by their Unicode code point (a page's
// character references) are turned into that code page here.
//
// Windows: TWindowsCodePage (win32/), installed by InstallClasslibWindowsPlatform: the system's
// ANSI code page. Headless: HeadlessCodePage(), in use until a program installs another: the
// Western code page 1252.
#pragma once

#include <cstdint>
#include <string>

namespace mosaro {

class ICodePage {
public:
    virtual ~ICodePage() = default;
    // The bytes of character Ch in the code page; empty when the code page does not hold it.
    virtual std::string Encode(char32_t Ch) = 0;
};

ICodePage& CodePage();
// Installs CodePage (nullptr: the headless one) and returns the one it replaces.
ICodePage* SetCodePage(ICodePage* CodePage);
ICodePage& HeadlessCodePage();

// Character Ch as text of the installed code page: its own bytes when the code page holds it,
// else a look-alike made of characters every code page holds (a dash "-", quotes, "..." for an
// ellipsis, a letter without its accent), else "?". Marks that only steer text (joiners,
// direction marks, a soft hyphen the code page lacks) give nothing.
std::string AnsiText(char32_t Ch);

// The character Byte stands for in the Western code page 1252; 0 for the five bytes it leaves
// undefined.
char32_t WesternCharacter(uint8_t Byte);

}  // namespace mosaro
