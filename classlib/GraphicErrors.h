// Exceptions of the class library's picture formats.
#pragma once

#include "classlib/Exceptions.h"

namespace mosaro {

// A picture file or stream that cannot be read as its format.
MOSARO_EXCEPTION(EInvalidGraphic, Exception);

}  // namespace mosaro
