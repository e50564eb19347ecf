// Installing the class library's Windows platform.
#include "classlib/win32/WindowsPlatform.h"

#include "classlib/win32/WindowHandle.h"

namespace mosaro {

void InstallClasslibWindowsPlatform() {
    // Never destroyed: windows, timers and bitmaps may still be released during the program's exit.
    static auto* windowSystem = new TWindowsWindowSystem;
    static auto* bindings = new TWindowsControlBindings;
    static auto* dialogs = new TWindowsSystemDialogs;
    static auto* fileAccess = new TWindowsFileAccess;
    static auto* fileReplace = new TWindowsFileReplace;
    static auto* storage = new TDibStorage;
    static auto* drawing = new TGdiGraphicDrawing;
    static auto* hints = new TWindowsHintPlatform;
    static auto* clipboard = new TWindowsClipboardPlatform;
    static auto* codePage = new TWindowsCodePage;
    SetWindowSystem(windowSystem);
    // The queue's utility window belongs to the GUI thread: it is made here, before any worker
    // thread can ask for it.
    UtilityWindow();
    SetControlBindings(bindings);
    SetSystemDialogs(dialogs);
    SetFileAccess(fileAccess);
    SetFileReplace(fileReplace);
    SetBitmapStorage(storage);
    SetGraphicDrawing(drawing);
    SetHintPlatform(hints);
    SetClipboardPlatform(clipboard);
    SetCodePage(codePage);
}

}  // namespace mosaro
