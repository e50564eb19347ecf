// Edit items on Windows: the in-place edit, a borderless edit control over the box, its window
// procedure wrapped for Tab, Enter, Escape and the focus, and a message loop that sleeps while the
// queue is empty and ends on a press elsewhere, an Alt release, the end of the menu, or the quit
// message (which it posts again).
#include <windows.h>

#include <string>

#include "toolbars/TBEditItem.h"
#include "toolbars/TBView.h"
#include "toolbars/win32/TBCanvas.h"
#include "toolbars/win32/TBCommonWin.h"
#include "toolbars/win32/WindowsPlatform.h"
#include "classlib/WindowSystem.h"
#include "classlib/win32/WindowHandle.h"

namespace mosaro {

// --- The in-place edit ------------------------------------------------------------------------------

namespace {

// The window property through which EditProc finds the session that subclassed an edit window;
// CreateEdit sets it before swapping the procedure and DestroyEdit removes it.
constexpr const char* kSessionProp = "MosaroTBEditSession";

// Left, right and middle presses and double clicks, in client and non-client areas; Run ends the
// edit when one of them is addressed to any window other than the edit.
bool IsPress(UINT msg) {
    switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
        case WM_NCRBUTTONDOWN:
        case WM_NCRBUTTONDBLCLK:
        case WM_NCMBUTTONDOWN:
        case WM_NCMBUTTONDBLCLK:
            return true;
        default:
            return false;
    }
}

// Messages after which the edit's text may differ.
bool MayChangeText(UINT msg) {
    // Proc calls NoticeChange after each of these, and NoticeChange compares the texts, so a
    // listed message that changes nothing (an arrow key's WM_KEYDOWN) costs only a comparison.
    switch (msg) {
        case WM_CHAR:
        case WM_KEYDOWN:
        case WM_PASTE:
        case WM_CUT:
        case WM_CLEAR:
        case WM_UNDO:
        case EM_UNDO:
        case EM_REPLACESEL:
        case WM_SETTEXT:
        case WM_IME_CHAR:
        case WM_IME_COMPOSITION:
            return true;
        default:
            return false;
    }
}

// The buffer holds the n characters plus the terminator GetWindowTextA writes, then is cut to the
// count actually copied: a text of 5 gives a 6-byte buffer trimmed to 5. A failed call gives an
// empty string.
std::string WindowText(HWND wnd) {
    const int n = GetWindowTextLengthA(wnd);
    std::string s(static_cast<std::size_t>(n > 0 ? n : 0) + 1, '\0');
    const int got = GetWindowTextA(wnd, s.data(), n + 1);
    s.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return s;
}

// One in-place edit for one viewer and control: Run creates and subclasses the edit window, pumps
// messages until End clears running_, then destroys the window. The control reaches the window as
// its peer only while the window exists; copying is forbidden because the window property holds
// this address.
class Win32EditSession final : public ITBEditPeer {
public:
    Win32EditSession(TTBEditItemViewer& viewer, TTBEditControl& control) : viewer_(viewer), control_(control) {}
    Win32EditSession(const Win32EditSession&) = delete;
    Win32EditSession& operator=(const Win32EditSession&) = delete;
    // A window still present at destruction is destroyed, its text handed back to the control.
    ~Win32EditSession() { DestroyEdit(); }

    TTBEditResult Run();

    // ITBEditPeer
    std::string Text() override { return edit_ ? WindowText(edit_) : std::string(); }
    // Going through NoticeChange means a text set by code fires TextChangedByUser just as typing
    // does, unless it equals the last text seen.
    void SetText(const std::string& text) override {
        if (!edit_) return;
        SetWindowTextA(edit_, text.c_str());
        NoticeChange();
    }
    void SetSelection(int start, int length) override {
        // EM_SETSEL takes start and end, so start 2 with length 3 selects up to position 5.
        if (edit_) SendMessageA(edit_, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(start + length));
    }
    // Rebuilds the edit window so that the control's current case, read-only, password and font
    // settings take effect. The text is stored in the control for CreateEdit to load back, and the
    // selection and focus are restored. recreating_ keeps the focus loss from ending the session.
    void Recreate() override {
        if (!edit_) return;
        const std::string text = Text();
        DWORD start = 0, end = 0;
        SendMessageA(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        const bool focused = GetFocus() == edit_;
        recreating_ = true;
        DestroyEdit();
        control_.SetText(text);
        CreateEdit();
        SendMessageA(edit_, EM_SETSEL, start, end);
        if (focused) SetFocus(edit_);
        recreating_ = false;
    }

private:
    static LRESULT CALLBACK EditProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Proc(UINT msg, WPARAM wParam, LPARAM lParam);
    void CreateEdit();
    void DestroyEdit();
    // Only the first End of a run counts: a later call, such as the focus loss after Tab already
    // ended it, leaves result_ alone. Clearing running_ stops Run's loop at its next check.
    void End(TTBEditResult result) {
        if (!running_) return;
        running_ = false;
        result_ = result;
    }
    // The edit lasts only while the root view is modal and not already ending its loop.
    bool ViewStillModal() const {
        TTBView* root = viewer_.View().RootView();
        return (root->State & vsModal) && !root->IsModalEnding();
    }
    void NoticeChange() {
        if (!edit_) return;
        std::string now = WindowText(edit_);
        if (now == lastText_) return;
        lastText_ = std::move(now);
        control_.TextChangedByUser();
    }

    TTBEditItemViewer& viewer_;
    TTBEditControl& control_;
    HWND edit_ = nullptr;
    WNDPROC oldProc_ = nullptr;
    bool running_ = false;
    bool recreating_ = false;
    // What Run returns; Cancel unless End sets another result.
    TTBEditResult result_ = TTBEditResult::Cancel;
    // The text last reported to the control, against which NoticeChange compares.
    std::string lastText_;
};

void Win32EditSession::CreateEdit() {
    // The edit is a child of the view's window, placed at the control's Bounds; with no window it
    // has no parent.
    HWND parent = reinterpret_cast<HWND>(viewer_.View().Window() ? viewer_.View().Window()->Handle() : 0);
    DWORD style = WS_CHILD | ES_AUTOHSCROLL | control_.ExtraStyle();
    if (control_.CharCase == ecUpperCase) style |= ES_UPPERCASE;
    if (control_.CharCase == ecLowerCase) style |= ES_LOWERCASE;
    if (control_.ReadOnly) style |= ES_READONLY;
    if (control_.PasswordChar) style |= ES_PASSWORD;
    const TRect& b = control_.Bounds;
    edit_ = CreateWindowExA(0, "EDIT", "", style, b.Left, b.Top, b.Width(), b.Height(), parent, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
    if (!edit_) return;
    SendMessageA(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(TBFontHandle(control_.Font)), FALSE);
    if (control_.PasswordChar) SendMessageA(edit_, EM_SETPASSWORDCHAR, static_cast<unsigned char>(control_.PasswordChar), 0);
    // A MaxLength of zero or less sends 0, which the edit control takes as its largest limit.
    SendMessageA(edit_, EM_LIMITTEXT, static_cast<WPARAM>(control_.MaxLength > 0 ? control_.MaxLength : 0), 0);
    SetWindowTextA(edit_, control_.Text().c_str());
    // Starting from the loaded text means loading it reports no change.
    lastText_ = WindowText(edit_);
    // The property must exist before the procedure is swapped, since EditProc looks it up on the
    // very next message.
    SetPropA(edit_, kSessionProp, this);
    oldProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32EditSession::EditProc)));
    control_.SetPeer(this);
    // SW_SHOWNA shows the edit without activating it.
    if (control_.Visible) ShowWindow(edit_, SW_SHOWNA);
}

void Win32EditSession::DestroyEdit() {
    if (!edit_) return;
    HWND wnd = edit_;
    // What the user typed stays with the control.
    const std::string text = WindowText(wnd);
    // The peer is detached before SetText, so the control does not call back into the window being
    // destroyed.
    control_.SetPeer(nullptr);
    control_.SetText(text);
    // edit_ is cleared and the old procedure restored before DestroyWindow, so messages sent
    // during destruction never reach Proc.
    edit_ = nullptr;
    SetWindowLongPtrA(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(oldProc_));
    RemovePropA(wnd, kSessionProp);
    DestroyWindow(wnd);
}

LRESULT CALLBACK Win32EditSession::EditProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* session = static_cast<Win32EditSession*>(GetPropA(wnd, kSessionProp));
    // A message for a window this session no longer owns goes to DefWindowProcA; the barrier turns
    // an exception in a handler into a result of 0.
    if (!session || session->edit_ != wnd) return DefWindowProcA(wnd, msg, wParam, lParam);
    return TBExceptionBarrier([&] { return session->Proc(msg, wParam, lParam); }, LRESULT(0));
}

LRESULT Win32EditSession::Proc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Copied first because the handlers below may run Recreate or End, which change edit_ and
    // oldProc_.
    HWND wnd = edit_;
    const WNDPROC old = oldProc_;
    if (running_ && (msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_CHAR)) {
        TTBEditMessage m;
        m.Kind = msg == WM_KEYDOWN ? TTBEditMessageKind::KeyDown
                 : msg == WM_KEYUP ? TTBEditMessageKind::KeyUp
                                   : TTBEditMessageKind::Char;
        // WM_CHAR keeps only the low byte, the same character OnKeyPress receives.
        m.Key = static_cast<uint16_t>(msg == WM_CHAR ? (wParam & 0xFF) : wParam);
        m.Shift = KeyboardShiftState();
        if (viewer_.HandleEditMessage(m)) return 0;
        // The viewer's handling may have destroyed the edit; the key then has nowhere to go.
        if (!edit_) return 0;
        // The control's own key events; a handler that clears the key swallows it.
        if (msg == WM_KEYDOWN && control_.OnKeyDown) {
            uint16_t key = static_cast<uint16_t>(wParam);
            control_.OnKeyDown(nullptr, key, m.Shift);
            if (key == 0) return 0;
            wParam = key;
        } else if (msg == WM_KEYUP && control_.OnKeyUp) {
            uint16_t key = static_cast<uint16_t>(wParam);
            control_.OnKeyUp(nullptr, key, m.Shift);
            if (key == 0) return 0;
            wParam = key;
        } else if (msg == WM_CHAR && control_.OnKeyPress && wParam != '\t' && wParam != '\r' && wParam != 27) {
            char key = static_cast<char>(wParam & 0xFF);
            control_.OnKeyPress(nullptr, key);
            if (key == 0) return 0;
            wParam = static_cast<unsigned char>(key);
        }
        if (msg == WM_CHAR) {
            // Tab accepts and moves on, Enter accepts, Escape (27) cancels; none of the three
            // reaches the edit control.
            switch (wParam) {
                case '\t':
                    End(TTBEditResult::AcceptMoveOn);
                    return 0;
                case '\r':
                    End(TTBEditResult::Accept);
                    return 0;
                case 27:
                    End(TTBEditResult::Cancel);
                    return 0;
                default:
                    break;
            }
        }
    }
    // Losing the focus ends the edit with FocusLost, except while Recreate swaps windows.
    if (msg == WM_KILLFOCUS && !recreating_) End(TTBEditResult::FocusLost);
    // DLGC_WANTALLKEYS asks a dialog-style loop to pass every key to the edit instead of using it
    // for navigation.
    if (msg == WM_GETDLGCODE) return CallWindowProcA(old, wnd, msg, wParam, lParam) | DLGC_WANTALLKEYS;
    const LRESULT result = CallWindowProcA(old, wnd, msg, wParam, lParam);
    // The check on wnd skips the notice when the message destroyed or replaced the window.
    if (MayChangeText(msg) && edit_ == wnd) NoticeChange();
    return result;
}

TTBEditResult Win32EditSession::Run() {
    HWND previousActive = GetActiveWindow();
    HWND previousFocus = GetFocus();
    // The capture is released so that mouse messages reach the edit and other windows; it is
    // handed back at the end.
    HWND capture = GetCapture();
    if (capture) ReleaseCapture();
    running_ = true;
    control_.Visible = true;
    CreateEdit();
    // Creation failed: only the capture is restored, and the result is Cancel.
    if (!edit_) {
        running_ = false;
        if (capture) SetCapture(capture);
        return TTBEditResult::Cancel;
    }
    SetFocus(edit_);
    SendMessageA(edit_, EM_SETSEL, static_cast<WPARAM>(control_.SelStart()),
                 static_cast<LPARAM>(control_.SelStart() + control_.SelLength()));
    // The window the user works in keeps its active caption while a popup holds the edit.
    const bool keptCaption = previousActive && GetActiveWindow() != previousActive;
    // WM_NCACTIVATE TRUE repaints that window's caption as active although the focus moved
    // elsewhere.
    if (keptCaption) SendMessageA(previousActive, WM_NCACTIVATE, TRUE, 0);

    bool quit = false;
    WPARAM quitCode = 0;
    MSG msg;
    // Peeking without removing lets a message that ends the edit stay in the queue for its own
    // target.
    while (running_) {
        if (!ViewStillModal()) {
            End(TTBEditResult::FocusLost);
            break;
        }
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            WindowSystem().WaitMessage();  // nothing to do: sleep until something comes
            continue;
        }
        // The quit is removed here and posted again after cleanup, keeping its exit code, so the
        // enclosing loop also ends.
        if (msg.message == WM_QUIT) {
            PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
            quit = true;
            quitCode = msg.wParam;
            End(TTBEditResult::Cancel);
            break;
        }
        // A press outside the edit, and Alt let go, end the edit; the message stays for its target.
        if ((IsPress(msg.message) && msg.hwnd != edit_) ||
            ((msg.message == WM_SYSKEYUP || msg.message == WM_KEYUP) && msg.wParam == VK_MENU)) {
            End(TTBEditResult::FocusLost);
            break;
        }
        // Removes exactly the message peeked (same window and number); if it vanished meanwhile,
        // the loop looks again.
        if (!PeekMessageA(&msg, msg.hwnd, msg.message, msg.message, PM_REMOVE)) continue;
        if (msg.message == WM_QUIT) {
            quit = true;
            quitCode = msg.wParam;
            End(TTBEditResult::Cancel);
            break;
        }
        // Translating produces the WM_CHAR messages that Proc needs for Tab, Enter and Escape.
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    running_ = false;
    control_.Visible = false;
    // Destroying the edit hands its text back to the control before focus and activation are
    // restored.
    DestroyEdit();
    if (keptCaption && IsWindow(previousActive)) {
        if (GetActiveWindow() != previousActive) SetActiveWindow(previousActive);
        // The caption is set to match whether that window really is active now.
        SendMessageA(previousActive, WM_NCACTIVATE, GetActiveWindow() == previousActive, 0);
    }
    if (previousFocus && IsWindow(previousFocus) && GetFocus() != previousFocus) SetFocus(previousFocus);
    // The capture is given back only while the menu loop is still modal.
    if (capture && IsWindow(capture) && ViewStillModal()) SetCapture(capture);
    if (quit) PostQuitMessage(static_cast<int>(quitCode));
    return result_;
}

class Win32EditPlatform final : public ITBEditPlatform {
public:
    TTBEditResult RunEdit(TTBEditItemViewer& viewer, TTBEditControl& control) override {
        // The session lives on the stack, so the edit window exists only for this call.
        Win32EditSession session(viewer, control);
        return session.Run();
    }
};

}  // namespace

ITBEditPlatform& WindowsTBEditPlatform() {
    static Win32EditPlatform platform;
    return platform;
}

}  // namespace mosaro
