// The floating frame's window: a tool window owned by the parent form, whose caption drags the
// dockable window (it may dock again) and whose borders resize it through the window's own loops.
#include <windows.h>

#include "classlib/win32/WindowHandle.h"
#include "toolbars/DockPlatform.h"
#include "toolbars/DockableWindow.h"
#include "toolbars/win32/DockWindowsWin.h"

namespace mosaro {

namespace {

LRESULT HitOfEdges(uint8_t edges) {
    switch (edges) {
        case seLeft: return HTLEFT;
        case seRight: return HTRIGHT;
        case seTop: return HTTOP;
        case seBottom: return HTBOTTOM;
        case seTop | seLeft: return HTTOPLEFT;
        case seTop | seRight: return HTTOPRIGHT;
        case seBottom | seLeft: return HTBOTTOMLEFT;
        case seBottom | seRight: return HTBOTTOMRIGHT;
        default: return HTNOWHERE;
    }
}

uint8_t EdgesOfHit(WPARAM hit) {
    switch (hit) {
        case HTLEFT: return seLeft;
        case HTRIGHT: return seRight;
        case HTTOP: return seTop;
        case HTBOTTOM: return seBottom;
        case HTTOPLEFT: return seTop | seLeft;
        case HTTOPRIGHT: return seTop | seRight;
        case HTBOTTOMLEFT: return seBottom | seLeft;
        case HTBOTTOMRIGHT: return seBottom | seRight;
        default: return 0;
    }
}

DWORD FrameStyle(const TTBCustomDockableWindow* w) {
    DWORD style = WS_POPUP | WS_CLIPCHILDREN | WS_BORDER;
    if (!w) return style;
    if (w->ShowCaption()) style |= WS_CAPTION;
    if (w->ShowCaption() && w->CloseButton()) style |= WS_SYSMENU;
    if (w->Resizable()) style |= WS_THICKFRAME;
    return style;
}

// Posted by a hidden frame that was activated.
constexpr UINT kPassActivation = WM_APP + 0x611;

bool IsTopmost(HWND wnd) { return (GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

bool OfThisThread(HWND wnd) { return GetWindowThreadProcessId(wnd, nullptr) == GetCurrentThreadId(); }

// A window of the thread other than Self that can take the activation: the highest visible,
// enabled, non-topmost one, else the highest visible, enabled topmost one.
HWND OtherThreadWindow(HWND self) {
    HWND topmost = nullptr;
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w == self || !OfThisThread(w) || !IsWindowVisible(w) || !IsWindowEnabled(w)) continue;
        if (!IsTopmost(w)) return w;
        if (!topmost) topmost = w;
    }
    return topmost;
}

void ActivateOtherThreadWindow(HWND self) {
    if (HWND other = OtherThreadWindow(self)) SetActiveWindow(other);
}

// Puts Frame just above the highest visible top-level window of the thread that shares its owner
// (within the frame's own topmost band); a frame already above them all stays where it is.
void PlaceAboveOwnersWindows(HWND frame) {
    HWND owner = GetWindow(frame, GW_OWNER);
    const bool topmost = IsTopmost(frame);
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w == frame) return;
        if (!OfThisThread(w) || !IsWindowVisible(w) || GetWindow(w, GW_OWNER) != owner) continue;
        if (IsTopmost(w) && !topmost) continue;
        HWND above = GetWindow(w, GW_HWNDPREV);
        if (!above || IsTopmost(above) != topmost) above = topmost ? HWND_TOPMOST : HWND_TOP;
        SetWindowPos(frame, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return;
    }
}

}  // namespace

void TTBFloatingFramesWin::ShowFrame(TTBFloatingWindowParent& frame, bool show) {
    if (!frame.HandleAllocated()) {
        frame.SetVisible(show);
        return;
    }
    HWND wnd = ControlHandle(frame);
    const bool wasActive = !show && GetActiveWindow() == wnd;
    frame.SetVisible(show);
    if (show) PlaceAboveOwnersWindows(wnd);
    if (wasActive) ActivateOtherThreadWindow(wnd);
}

void TTBFloatingFramesWin::CreateParams(const TTBFloatingWindowParent& frame, TWinControl::TCreateParams& Params) {
    Params.Style = FrameStyle(frame.DockableWindow());
    Params.ExStyle = WS_EX_TOOLWINDOW;
}

void TTBFloatingFramesWin::ApplyFrameStyle(TTBFloatingWindowParent& frame) {
    if (!frame.HandleAllocated()) return;
    HWND wnd = ControlHandle(frame);
    const LONG_PTR visible = GetWindowLongPtrW(wnd, GWL_STYLE) & WS_VISIBLE;
    TWinControl::TCreateParams params;
    frame.CreateParams(params);
    SetWindowLongPtrW(wnd, GWL_STYLE, static_cast<LONG_PTR>(params.Style) | visible);
    SetWindowPos(wnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    TTBCustomDockableWindow* window = frame.DockableWindow();
    if (window && window->Parent() == &frame) frame.SetFrameClientSize(window->Width(), window->Height());
}

void TTBFloatingFramesWin::FrameCreated(TTBFloatingWindowParent& frame) {
    frame.TForm::CreateWnd();
    // Owned by the parent form's window: it stays above it and is hidden with it.
    TTBCustomDockableWindow* window = frame.DockableWindow();
    TForm* parentForm = frame.ParentForm();
    if (parentForm && (!window || window->FloatingMode() == fmOnTopOfParentForm))
        SetWindowLongPtrW(ControlHandle(frame), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(ControlHandle(*parentForm)));
}

void TTBFloatingFramesWin::OwnerGoing(TTBFloatingWindowParent& frame, uintptr_t wnd) {
    if (!frame.HandleAllocated() || !wnd) return;
    HWND own = ControlHandle(frame);
    // The system would take an owned window with its owner.
    if (GetWindow(own, GW_OWNER) == reinterpret_cast<HWND>(wnd)) SetWindowLongPtrW(own, GWLP_HWNDPARENT, 0);
}

void TTBFloatingFramesWin::ApplyFloatingMode(TTBFloatingWindowParent& frame) {
    if (!frame.HandleAllocated()) return;
    HWND wnd = ControlHandle(frame);
    TTBCustomDockableWindow* window = frame.DockableWindow();
    TForm* parentForm = frame.ParentForm();
    const bool allForms = window && window->FloatingMode() == fmOnTopOfAllForms;
    HWND owner = !allForms && parentForm && parentForm->HandleAllocated() ? ControlHandle(*parentForm) : nullptr;
    const bool topmost = allForms ? window->Enabled()
                                  : owner && (GetWindowLongPtrW(owner, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    const bool isTopmost = (GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    constexpr UINT kZOnly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    // Out of the topmost band before it takes an owner (an owned window is placed against its
    // owner, which would keep it where it is).
    if (isTopmost && !topmost) SetWindowPos(wnd, HWND_NOTOPMOST, 0, 0, 0, 0, kZOnly);
    if (GetWindow(wnd, GW_OWNER) != owner) SetWindowLongPtrW(wnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    if (topmost && !isTopmost) SetWindowPos(wnd, HWND_TOPMOST, 0, 0, 0, 0, kZOnly);
}

bool TTBFloatingFramesWin::OwnerActive(TTBFloatingWindowParent& frame) {
    if (!frame.HandleAllocated()) return false;
    HWND owner = GetWindow(ControlHandle(frame), GW_OWNER);
    HWND active = GetActiveWindow();
    if (!owner || !active) return false;
    for (HWND w = active; w; w = GetParent(w))
        if (w == owner) return true;
    return false;
}

void TTBFloatingFramesWin::RefreshCaption(TTBFloatingWindowParent& frame) {
    if (!frame.HandleAllocated()) return;
    HWND wnd = ControlHandle(frame);
    // The system draws the caption on this message; the window says which state.
    TTBCustomDockableWindow* window = frame.DockableWindow();
    SendMessageW(wnd, WM_NCACTIVATE, window && !window->InactiveCaption(), 0);
    RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

bool TTBFloatingFramesWin::FrameMessage(TTBFloatingWindowParent& frame, uint32_t Msg, uintptr_t WParam, intptr_t LParam,
                                        intptr_t& Result) {
    TTBCustomDockableWindow* w = frame.DockableWindow();
    TForm* parentForm = frame.ParentForm();
    switch (Msg) {
        case WM_NCHITTEST: {
            // The sizing borders are the frame's own: corners reach along the edges by the
            // caption's height and the frame's width.
            if (!w || !w->Resizable()) return false;
            RECT r;
            GetWindowRect(ControlHandle(frame), &r);
            const TSize border = w->GetFloatingBorderSize();
            const TPoint p{static_cast<short>(LOWORD(LParam)) - r.left, static_cast<short>(HIWORD(LParam)) - r.top};
            const uint8_t edges = SizingEdgesAt(p, {r.right - r.left, r.bottom - r.top}, border,
                                                DockPlatform().SmallCaptionHeight() + border.cx);
            if (!edges) return false;
            Result = HitOfEdges(edges);
            return true;
        }
        case WM_NCLBUTTONDOWN: {
            if (!w) return false;
            const TPoint p{static_cast<short>(LOWORD(LParam)), static_cast<short>(HIWORD(LParam))};
            if (WParam == HTCAPTION) {
                w->BeginMoving(p);
            } else if (uint8_t edges = EdgesOfHit(WParam)) {
                w->BeginSizing(edges, p);
            } else {
                return false;  // the close box is the system's
            }
            Result = 0;
            return true;
        }
        case WM_NCLBUTTONDBLCLK:
            if (!w || WParam != HTCAPTION) return false;
            w->DockBack();  // may free this frame once the message is done
            Result = 0;
            return true;
        case WM_NCRBUTTONUP:
            // A right click on the caption or the frame asks the window for its context menu.
            if (!w || !w->HandleAllocated()) return false;
            SendMessageW(ControlHandle(*w), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(ControlHandle(frame)), LParam);
            Result = 0;
            return true;
        case WM_SYSCOMMAND:
            // The close box closes the window; the keyboard's close goes to the form.
            if ((WParam & 0xFFF0) == SC_CLOSE && LParam != 0 && w) {
                w->Close();
                Result = 0;
                return true;
            }
            return false;
        case WM_CLOSE:
            if (parentForm && parentForm->HandleAllocated())
                PostMessageW(ControlHandle(*parentForm), WM_CLOSE, 0, 0);
            Result = 0;
            return true;
        case WM_NCACTIVATE:
            // The caption follows the window's state (the owner form stays the active one).
            if (!w) return false;
            Result = DefWindowProcW(ControlHandle(frame), Msg, !w->InactiveCaption(), LParam);
            return true;
        case WM_ACTIVATE:
            // A hidden frame does not keep the activation: it passes it on once this activation
            // is done (the system ignores a change made while it activates).
            if (LOWORD(WParam) != WA_INACTIVE && !IsWindowVisible(ControlHandle(frame)))
                PostMessageW(ControlHandle(frame), kPassActivation, 0, 0);
            return frame.TForm::WndProc(Msg, WParam, LParam, Result);
        case kPassActivation: {
            HWND wnd = ControlHandle(frame);
            if (GetActiveWindow() == wnd && !IsWindowVisible(wnd)) ActivateOtherThreadWindow(wnd);
            Result = 0;
            return true;
        }
        case WM_MOUSEACTIVATE:
            if (w && w->ActivateParent() && parentForm && parentForm->HandleAllocated())
                SetActiveWindow(ControlHandle(*parentForm));
            Result = MA_NOACTIVATE;
            return true;
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(LParam);
            info->ptMinTrackSize = {1, 1};
            info->ptMaxTrackSize = {32767, 32767};
            Result = 0;
            return true;
        }
        case WM_KEYDOWN:
            if (WParam == VK_ESCAPE && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0 &&
                GetKeyState(VK_MENU) >= 0 && parentForm && parentForm->HandleAllocated()) {
                ::SetFocus(ControlHandle(*parentForm));
                Result = 0;
                return true;
            }
            return frame.TForm::WndProc(Msg, WParam, LParam, Result);
        default: return frame.TForm::WndProc(Msg, WParam, LParam, Result);
    }
}

}  // namespace mosaro
