#include "toolbars/win32/WindowsPlatform.h"

namespace mosaro {

void InstallToolbarsWindowsPlatform() {
    static TTBPainterWin painter;
    SetTBPainter(&painter);
}

}  // namespace mosaro
