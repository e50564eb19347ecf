// The floating frame's window: a tool window owned by the parent form, whose caption drags the
// dockable window (it may dock again) and whose borders resize it through the window's own loops.
#include <windows.h>

#include "classlib/win32/WindowHandle.h"
#include "toolbars/DockableWindow.h"

namespace mosaro {

namespace {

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

void TTBFloatingWindowParent::ShowFrame(bool show) {
    if (!HandleAllocated()) {
        SetVisible(show);
        return;
    }
    HWND wnd = ControlHandle(*this);
    const bool wasActive = !show && GetActiveWindow() == wnd;
    SetVisible(show);
    if (show) PlaceAboveOwnersWindows(wnd);
    if (wasActive) ActivateOtherThreadWindow(wnd);
}

void TTBFloatingWindowParent::CreateParams(TCreateParams& Params) const {
    Params.Style = FrameStyle(window_);
    Params.ExStyle = WS_EX_TOOLWINDOW;
}

void TTBFloatingWindowParent::ApplyFrameStyle() {
    if (!HandleAllocated()) return;
    HWND wnd = ControlHandle(*this);
    const LONG_PTR visible = GetWindowLongPtrW(wnd, GWL_STYLE) & WS_VISIBLE;
    TCreateParams params;
    CreateParams(params);
    SetWindowLongPtrW(wnd, GWL_STYLE, static_cast<LONG_PTR>(params.Style) | visible);
    SetWindowPos(wnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (window_ && window_->Parent() == this) SetFrameClientSize(window_->Width(), window_->Height());
}

void TTBFloatingWindowParent::CreateWnd() {
    TForm::CreateWnd();
    // Owned by the parent form's window: it stays above it and is hidden with it.
    if (parentForm_ && (!window_ || window_->FloatingMode() == fmOnTopOfParentForm))
        SetWindowLongPtrW(ControlHandle(*this), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(ControlHandle(*parentForm_)));
}

void TTBFloatingWindowParent::OwnerGoing(TTBFloatingWindowParent& frame) {
    if (frame.HandleAllocated()) SetWindowLongPtrW(ControlHandle(frame), GWLP_HWNDPARENT, 0);
}

void TTBFloatingWindowParent::ApplyFloatingMode() {
    if (!HandleAllocated()) return;
    HWND wnd = ControlHandle(*this);
    const bool allForms = window_ && window_->FloatingMode() == fmOnTopOfAllForms;
    HWND owner = !allForms && parentForm_ && parentForm_->HandleAllocated() ? ControlHandle(*parentForm_) : nullptr;
    const bool topmost = allForms ? window_->Enabled()
                                  : owner && (GetWindowLongPtrW(owner, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    const bool isTopmost = (GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    constexpr UINT kZOnly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    // Out of the topmost band before it takes an owner (an owned window is placed against its
    // owner, which would keep it where it is).
    if (isTopmost && !topmost) SetWindowPos(wnd, HWND_NOTOPMOST, 0, 0, 0, 0, kZOnly);
    if (GetWindow(wnd, GW_OWNER) != owner) SetWindowLongPtrW(wnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    if (topmost && !isTopmost) SetWindowPos(wnd, HWND_TOPMOST, 0, 0, 0, 0, kZOnly);
}

bool TTBFloatingWindowParent::OwnerActive() {
    if (!HandleAllocated()) return false;
    HWND owner = GetWindow(ControlHandle(*this), GW_OWNER);
    HWND active = GetActiveWindow();
    if (!owner || !active) return false;
    for (HWND w = active; w; w = GetParent(w))
        if (w == owner) return true;
    return false;
}

void TTBFloatingWindowParent::RefreshCaption() {
    if (!HandleAllocated()) return;
    HWND wnd = ControlHandle(*this);
    // The system draws the caption on this message; the window says which state.
    SendMessageW(wnd, WM_NCACTIVATE, window_ && !window_->InactiveCaption(), 0);
    RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

bool TTBFloatingWindowParent::WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) {
    TTBCustomDockableWindow* w = window_;
    switch (Msg) {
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
            SendMessageW(ControlHandle(*w), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(ControlHandle(*this)), LParam);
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
            if (parentForm_ && parentForm_->HandleAllocated())
                PostMessageW(ControlHandle(*parentForm_), WM_CLOSE, 0, 0);
            Result = 0;
            return true;
        case WM_NCACTIVATE:
            // The caption follows the window's state (the owner form stays the active one).
            if (!w) return false;
            Result = DefWindowProcW(ControlHandle(*this), Msg, !w->InactiveCaption(), LParam);
            return true;
        case WM_ACTIVATE:
            // A hidden frame does not keep the activation: it passes it on once this activation
            // is done (the system ignores a change made while it activates).
            if (LOWORD(WParam) != WA_INACTIVE && !IsWindowVisible(ControlHandle(*this)))
                PostMessageW(ControlHandle(*this), kPassActivation, 0, 0);
            return TForm::WndProc(Msg, WParam, LParam, Result);
        case kPassActivation: {
            HWND wnd = ControlHandle(*this);
            if (GetActiveWindow() == wnd && !IsWindowVisible(wnd)) ActivateOtherThreadWindow(wnd);
            Result = 0;
            return true;
        }
        case WM_MOUSEACTIVATE:
            if (w && w->ActivateParent() && parentForm_ && parentForm_->HandleAllocated())
                SetActiveWindow(ControlHandle(*parentForm_));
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
                GetKeyState(VK_MENU) >= 0 && parentForm_ && parentForm_->HandleAllocated()) {
                ::SetFocus(ControlHandle(*parentForm_));
                Result = 0;
                return true;
            }
            return TForm::WndProc(Msg, WParam, LParam, Result);
        default: return TForm::WndProc(Msg, WParam, LParam, Result);
    }
}

}  // namespace mosaro
