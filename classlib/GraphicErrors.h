// Exceptions of the class library's picture formats.
#pragma once

#include "classlib/Exceptions.h"

namespace mosaro {

// A picture file or stream that cannot be read as its format.
MOSARO_EXCEPTION(EInvalidGraphic, Exception);

// Clipboard data a picture class does not read.
inline constexpr const char* kUnsupportedClipboardFormat = "Unsupported clipboard format";

}  // namespace mosaro
