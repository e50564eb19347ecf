// The toolbar framework's Windows platform. InstallToolbarsWindowsPlatform installs every Windows
// implementation of the framework's seams and readies COM on the calling thread for the
// accessibility objects; a Windows program calls it first thing in its main, on its GUI thread, as
// the Windows test programs' main does.
#pragma once

#include <string>

namespace mosaro {

class IDockPlatform;
class IHookInstaller;
class ITBAccEvents;
class ITBAccPlatform;
class ITBClickPlatform;
class ITBEditPlatform;
class ITBInputState;
class ITBModalPlatform;
class ITBPopupFactory;
class ITBRegistry;
class ITBSysSettings;
class ITBTextMeasure;

void InstallToolbarsWindowsPlatform();

// The implementations themselves.
// Popup windows as topmost tool windows (TBPopupWindowWin.cpp).
ITBPopupFactory& WindowsTBPopupFactory();
// The menu loop's message pump and the thread's input state (TBModalWin.cpp).
ITBModalPlatform& WindowsTBModalPlatform();
ITBInputState& WindowsTBInputState();
// The user's registry values and the system's settings, monitors and sounds (TBSettingsWin.cpp).
ITBRegistry& WindowsTBRegistry();
ITBSysSettings& WindowsTBSysSettings();
// Whether two texts are the same but for case as Locale (an LCID) compares them, reading their bytes
// in that locale's ANSI code page; the settings use the user's locale.
bool SameTextIgnoreCaseIn(unsigned long locale, const std::string& a, const std::string& b);
// Text measured with the items' fonts on a screen DC (TBTextMeasureWin.cpp).
ITBTextMeasure& WindowsTBTextMeasure();
// The deferred-click queue's hidden window (TBClickWindow.cpp).
ITBClickPlatform& WindowsTBClickPlatform();
// The accessibility library's objects and the window events raised for them (TBAccPlatformWin.cpp,
// TBAccEventsWin.cpp).
ITBAccPlatform& WindowsTBAccPlatform();
ITBAccEvents& WindowsTBAccEvents();
// The edit item's in-place edit control and its loop (TBEditItemWin.cpp).
ITBEditPlatform& WindowsTBEditPlatform();
// The thread's window hooks (HooksWin.cpp).
IHookInstaller& WindowsHookInstaller();
// Frame metrics, the pointer and window positions as the system reports them (DockPlatformWin.cpp).
IDockPlatform& WindowsDockPlatform();

}  // namespace mosaro
