/*
 * Connects the toolbar framework to Windows. InstallToolbarsWindowsPlatform passes each framework
 * setter its Windows implementation, then starts the accessibility library last, after every seam
 * is set.
 */
#include "toolbars/win32/WindowsPlatform.h"

#include "toolbars/DockPlatform.h"
#include "toolbars/Hooks.h"
#include "toolbars/TBAcc.h"
#include "toolbars/TBAccEvents.h"
#include "toolbars/TBClickQueue.h"
#include "toolbars/TBEditItem.h"
#include "toolbars/TBLoop.h"
#include "toolbars/TBPopup.h"
#include "toolbars/TBSettings.h"
#include "toolbars/TBViewHost.h"
#include "toolbars/win32/DockWindowsWin.h"
#include "toolbars/win32/TBAccWin.h"
#include "toolbars/win32/TBPainterWin.h"

namespace mosaro {

void InstallToolbarsWindowsPlatform() {
    // These are function statics: they are built on the first call and kept until exit, so the
    // pointers handed to the setters stay valid, and a second call reinstalls the same objects.
    static TTBPainterWin painter;
    static TTBDockWindowsWin dockWindows;
    static TTBFloatingFramesWin floatingFrames;
    SetTBPainter(&painter);
    SetTBPopupFactory(&WindowsTBPopupFactory());
    SetTBModalPlatform(&WindowsTBModalPlatform());
    SetTBInputState(&WindowsTBInputState());
    SetTBRegistry(&WindowsTBRegistry());
    SetTBSysSettings(&WindowsTBSysSettings());
    SetTBTextMeasure(&WindowsTBTextMeasure());
    SetTBClickPlatform(&WindowsTBClickPlatform());
    SetTBAccPlatform(&WindowsTBAccPlatform());
    SetTBAccEvents(&WindowsTBAccEvents());
    SetTBEditPlatform(&WindowsTBEditPlatform());
    SetHookInstaller(&WindowsHookInstaller());
    SetDockPlatform(&WindowsDockPlatform());
    SetTBDockWindows(&dockWindows);
    SetTBFloatingFrames(&floatingFrames);
    StartOleAcc();
}

}  // namespace mosaro
