#include "toolbars/win32/WindowsPlatform.h"

namespace mosaro {

void InstallToolbarsWindowsPlatform() {}

}  // namespace mosaro
