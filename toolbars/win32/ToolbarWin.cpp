// The toolbar's window: it hands presses on items to the menu loop, follows the pointer for the
// hot item, and takes the menu key's system command on a menu bar; a menu bar redirects the system
// characters of the main form's MDI client window to the form.
#include <windows.h>

#include "classlib/Forms.h"
#include "classlib/win32/Canvas.h"
#include "classlib/win32/WindowHandle.h"
#include "toolbars/TBLoop.h"
#include "toolbars/TBPopupMenu.h"
#include "toolbars/Toolbar.h"
#include "toolbars/win32/DockWindowsWin.h"
#include "toolbars/win32/TBAccWin.h"

namespace mosaro {

void TTBDockWindowsWin::MenuBarQueueHook(THookEventKind, uintptr_t, uintptr_t wParam, intptr_t lParam) {
    auto* msg = reinterpret_cast<MSG*>(lParam);
    if (wParam != PM_REMOVE || !msg || msg->message != WM_SYSCHAR) return;
    TForm* main = ApplicationMainForm();
    if (!main || !main->HandleAllocated() || GetCapture()) return;
    HWND form = ControlHandle(*main);
    HWND client = FindWindowExW(form, nullptr, L"MDICLIENT", nullptr);
    if (!client || !msg->hwnd) return;
    // Alt and a letter in the MDI client (whose default handling would not reach the form), and
    // Alt and "-" in a child window (which would open the child's system menu), go to the form.
    if (msg->hwnd == client || (msg->wParam == '-' && GetParent(msg->hwnd) == client)) msg->hwnd = form;
}

bool TTBDockWindowsWin::ToolbarMessage(TTBCustomToolbar& toolbar, uint32_t Msg, uintptr_t WParam, intptr_t LParam,
                                       intptr_t& Result) {
    if (!toolbar.Peer() || !toolbar.TWinControl::HandleAllocated())
        return toolbar.TTBCustomDockableWindow::WndProc(Msg, WParam, LParam, Result);
    TTBToolbarView& view = toolbar.View();
    switch (Msg) {
        case WM_SYSCOMMAND: {
            // The menu key (Alt, F10, Alt+letter) with its character; not Alt+Space.
            if ((WParam & 0xFFF0) != SC_KEYMENU || LParam == ' ' || GetCapture()) break;
            char key = 0;
            if (LParam != 0) {
                const wchar_t wide = static_cast<wchar_t>(LParam);
                char narrow[4] = {};
                if (WideCharToMultiByte(CP_ACP, 0, &wide, 1, narrow, sizeof(narrow), nullptr, nullptr) == 1) key = narrow[0];
            }
            // A menu bar takes the command (beeping when nothing has the letter); another toolbar
            // takes Alt+letter when one of its items has it.
            if (!(toolbar.MenuBar() ? toolbar.KeyMenu(key) : toolbar.DialogChar(key))) break;
            Result = 1;  // taken: the form and the system leave it
            return true;
        }
        case WM_LBUTTONDOWN: {
            // In the form designer the items are not worked by the mouse.
            if (toolbar.Designing()) break;
            const TPoint p{static_cast<short>(LOWORD(LParam)), static_cast<short>(HIWORD(LParam))};
            if (TTBItemViewer* v = view.ViewerFromPoint(p); v && v->Item().Enabled()) {
                EnterToolbarLoop(view, tbetMouseDown);
                Result = 0;
                return true;
            }
            break;
        }
        case WM_MOUSEMOVE: {
            if (view.State & vsModal) break;
            POINT p{static_cast<short>(LOWORD(LParam)), static_cast<short>(HIWORD(LParam))};
            ClientToScreen(static_cast<HWND>(toolbar.Peer()->Handle()), &p);
            view.UpdateMouseOver({p.x, p.y}, true);
            break;
        }
        case WM_GETOBJECT: {
            LRESULT answer = 0;
            if (!AnswerAccObjectRequest(view, WParam, LParam, answer)) break;
            Result = answer;
            return true;
        }
        case WM_MOUSELEAVE:
            if (!(view.State & vsModal)) view.SetSelected(nullptr);
            break;
        case WM_CANCELMODE:
            // A modal window coming up (or the system) cancels the menu loop: its popups are
            // hidden at once and the loop ends as soon as it runs again.
            if (view.State & vsModal)
                view.EndModalWithHide();
            else
                view.SetSelected(nullptr);
            break;
        default: break;
    }
    return toolbar.TTBCustomDockableWindow::WndProc(Msg, WParam, LParam, Result);
}

}  // namespace mosaro
