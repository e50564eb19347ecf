// The platform links of forms (Windows side in win32/FormsWin.cpp, headless in
// FormsHeadless.cpp). Only the library includes this.
#pragma once

#include <vector>

#include "classlib/Types.h"

namespace mosaro {

class TForm;

// The frame's share of a form's window: its width and height beyond the client area.
TSize PlatformFrameExtent(const TForm& form);
// Disables the thread's enabled visible top-level windows except the form's; returns them.
std::vector<void*> PlatformDisableOtherWindows(TForm& form);
void PlatformEnableWindows(const std::vector<void*>& windows);
void PlatformBringToFront(TForm& form);
// Whether a modal loop may wait for the next message (false where nobody can send one).
bool PlatformModalCanWait();
TPoint PlatformScreenSize();

}  // namespace mosaro
