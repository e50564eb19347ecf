// With MOSARO_SHOTS set, window tests write what they show there as BMP files (NAME.bmp), to be
// looked at by a person: a rectangle of the screen, or a control's client area.
#pragma once

#include <windows.h>

namespace mosaro {
class TWinControl;
}

namespace mosaro::testing {

void WriteScreenShot(const RECT& screenRect, const char* name);
void WriteShot(TWinControl& control, const char* name);

}  // namespace mosaro::testing
