// Installing the class library's Windows platform.
#include "classlib/win32/WindowsPlatform.h"

#include "classlib/win32/WindowHandle.h"

namespace mosaro {

void InstallClasslibWindowsPlatform() {
    // Never destroyed: windows, timers and bitmaps may still be released during the program's exit.
    static auto* windowSystem = new TWindowsWindowSystem;
    static auto* dialogs = new TWindowsSystemDialogs;
    static auto* fileReplace = new TWindowsFileReplace;
    static auto* storage = new TDibStorage;
    static auto* hints = new TWindowsHintPlatform;
    SetWindowSystem(windowSystem);
    // The queue's utility window belongs to the GUI thread: it is made here, before any worker
    // thread can ask for it.
    UtilityWindow();
    SetSystemDialogs(dialogs);
    SetFileReplace(fileReplace);
    SetBitmapStorage(storage);
    SetHintPlatform(hints);
}

}  // namespace mosaro
