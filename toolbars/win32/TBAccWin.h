// The Windows side of the accessibility objects: the accessibility library bound at run time, the
// objects wrapped in the system's interface, and the window's answer to an object request.
#pragma once

#include <windows.h>
#include <ole2.h>

namespace mosaro {

class TTBCustomAccObject;
class TTBItemViewer;
class TTBView;

// At the program's start, on its GUI thread: readies COM there for the objects handed to clients
// (InstallToolbarsWindowsPlatform calls it). FinalizeOleAcc undoes it.
void StartOleAcc();
// Loads the accessibility library from the system folder (once per process, without the system's
// error box); true when both functions it needs exist.
bool InitializeOleAcc();
// The window's object request (WM_GETOBJECT): for its client area, when accessibility is there,
// the view's object; false leaves the request to the default handling.
bool AnswerAccObjectRequest(TTBView& view, WPARAM wParam, LPARAM lParam, LRESULT& result);
// The object of a view or item viewer wrapped in the system's interface, with one reference.
TTBCustomAccObject* NewWinViewAccObject(TTBView& view);
TTBCustomAccObject* NewWinViewerAccObject(TTBItemViewer& viewer);
// The system's standard object of a window (OBJID_WINDOW); nil when unavailable.
IDispatch* TBAccWindowObject(HWND wnd);
// At the end of the program: disconnects every live object from its clients and undoes what
// StartOleAcc did on the calling thread. Call it on the GUI thread before the program returns.
void FinalizeOleAcc();

}  // namespace mosaro
