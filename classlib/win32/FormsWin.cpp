// The Windows side of forms: their binding (frame styles, closing from the system menu, key
// preview, window regions and icons) and the thread's windows during a modal loop.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <span>
#include <utility>

#include "classlib/ByteReader.h"
#include "classlib/Exceptions.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/WindowHandle.h"
#include "classlib/win32/WindowsPlatform.h"

namespace mosaro {

namespace {

struct FrameStyle {
    DWORD style;
    DWORD exStyle;
};

FrameStyle StyleOf(TFormBorderStyle border) {
    switch (border) {
        case bsNone: return {WS_POPUP | WS_CLIPCHILDREN, 0};
        case bsSingle:
            return {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN, 0};
        case bsDialog:
            return {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE};
        case bsToolWindow: return {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW};
        case bsSizeToolWin:
            return {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW};
        case bsSizeable:
        default: return {WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0};
    }
}

// The icon of the wanted size from the bytes of an icon file: the entry of that width with the
// most colours, else the first; nullptr when the bytes hold none.
HICON IconFromFile(std::span<const uint8_t> bytes, int size) {
    try {
        ByteReader reader(bytes);
        reader.Skip(2);
        if (reader.U16() != 1) return nullptr;
        const uint16_t count = reader.U16();
        reader.Require(uint64_t{count} * 16);
        int best = -1, bestBits = -1;
        uint32_t bestSize = 0, bestOffset = 0;
        for (uint16_t i = 0; i < count; ++i) {
            const uint8_t width = reader.U8();
            reader.Skip(5);  // height, colours, reserved, planes
            const int bits = reader.U16();
            const uint32_t length = reader.U32();
            const uint32_t offset = reader.U32();
            if (offset > bytes.size() || length > bytes.size() - offset || length == 0) continue;
            const bool fits = (width == 0 ? 256 : width) == size;
            const int score = (fits ? 1000 : 0) + bits;
            if (best < 0 || score > bestBits) {
                best = static_cast<int>(i);
                bestBits = score;
                bestSize = length;
                bestOffset = offset;
            }
        }
        if (best < 0) return nullptr;
        return CreateIconFromResourceEx(const_cast<uint8_t*>(bytes.data() + bestOffset), bestSize, TRUE,
                                        0x00030000, size, size, LR_DEFAULTCOLOR);
    } catch (const EReadError&) {
        return nullptr;
    }
}

// An icon handle, destroyed when it goes out of scope.
struct IconDeleter {
    static void Free(HICON icon) noexcept { DestroyIcon(icon); }
};
using TIconHandle = TGdiHandle<HICON, IconDeleter>;

class TFormWindowBinding final : public TFormBinding {
public:
    explicit TFormWindowBinding(TForm& form) : form_(form) {}

    void CreateParams(TWinControl::TCreateParams& params) const override {
        const FrameStyle frame = StyleOf(form_.BorderStyle());
        params.Style = frame.style;
        params.ExStyle = frame.exStyle;
    }

    void CreateWnd() override {
        ApplyRegion();
        ApplyIcon();
    }

    bool WndProc(uint32_t msg, uintptr_t wParam, intptr_t lParam, intptr_t& result) override {
        static_cast<void>(lParam);
        switch (msg) {
            case WM_CLOSE:
                form_.Close();
                result = 0;
                return true;
            case WM_SIZE:
                // Only a shown window's size tells its state: a hidden one (or one still being
                // made) keeps the state it is to be shown in. The size itself is handled as for
                // every window.
                if (form_.HandleAllocated() && IsWindowVisible(ControlHandle(form_))) {
                    if (wParam == SIZE_MAXIMIZED)
                        form_.WindowStateChanged(wsMaximized);
                    else if (wParam == SIZE_MINIMIZED)
                        form_.WindowStateChanged(wsMinimized);
                    else if (wParam == SIZE_RESTORED)
                        form_.WindowStateChanged(wsNormal);
                }
                return false;
            case kPreviewBase + WM_KEYDOWN:
            case kPreviewBase + WM_SYSKEYDOWN: {
                uint16_t key = static_cast<uint16_t>(wParam);
                if (form_.KeyPreview()) form_.KeyDown(key, KeyboardShiftState());
                if (key == 0) return true;
                return msg == kPreviewBase + WM_KEYDOWN && (PressDialogButton(key) || MoveByTab(key));
            }
            case WM_KEYDOWN:
                // The form's own keys: Enter and Esc press its buttons, Tab moves the keyboard on,
                // the rest go on as usual.
                if (PressDialogButton(wParam) || MoveByTab(wParam)) {
                    result = 0;
                    return true;
                }
                return false;
            case kPreviewBase + WM_CHAR: {
                // The Enter or Esc that pressed a button leaves no character behind.
                if ((wParam == '\r' || wParam == 0x1B) && ButtonFor(wParam == '\r' ? VK_RETURN : VK_ESCAPE)) return true;
                // Nor does the Tab that moved the keyboard.
                if (wParam == '\t' && std::exchange(tabMoved_, false)) return true;
                if (!form_.KeyPreview()) return false;
                char key = static_cast<char>(wParam);
                form_.KeyPress(key);
                return key == 0;
            }
            default: return false;
        }
    }

    // The dialog keys: Enter presses the focused button, else the default one; Esc the cancel
    // one. A focused control that takes the key itself (an open drop-down list closes on it, a
    // multi-line edit box starts a new line) keeps it.
    TButton* ButtonFor(WPARAM key) {
        if (key != VK_RETURN && key != VK_ESCAPE) return nullptr;
        HWND focus = GetFocus();
        if (focus) {
            MSG message{};
            message.hwnd = focus;
            message.message = WM_KEYDOWN;
            message.wParam = key;
            const LRESULT code = SendMessageW(focus, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(&message));
            if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return nullptr;
        }
        if (key == VK_ESCAPE) return form_.CancelButton();
        if (auto* focused = dynamic_cast<TButton*>(focus ? FindControl(focus) : nullptr);
            focused && GetParentForm(focused) == &form_ && focused->Enabled())
            return focused;
        return form_.DefaultButton();
    }
    // Tab (Shift+Tab: backwards) moves the keyboard to the next control of the form's tab
    // order, unless the focused control takes the key itself (it asks for tabs).
    bool MoveByTab(WPARAM key) {
        tabMoved_ = false;
        if (key != VK_TAB) return false;
        const TShiftState shift = KeyboardShiftState();
        if (shift & (ssCtrl | ssAlt)) return false;
        HWND focus = GetFocus();
        TWinControl* current = nullptr;
        if (focus) {
            MSG message{};
            message.hwnd = focus;
            message.message = WM_KEYDOWN;
            message.wParam = key;
            const LRESULT code = SendMessageW(focus, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(&message));
            if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return false;
            // The control whose window (or a window inside it) has the focus.
            for (HWND w = focus; w && !current; w = GetParent(w)) current = FindControl(w);
        }
        tabMoved_ = form_.SelectNext(current, !(shift & ssShift));
        return tabMoved_;
    }
    bool PressDialogButton(WPARAM key) {
        TButton* button = ButtonFor(key);
        if (!button) return false;
        button->Click();
        return true;
    }

    void ApplyBorder() override {
        if (!form_.HandleAllocated()) return;
        HWND wnd = ControlHandle(form_);
        const FrameStyle frame = StyleOf(form_.BorderStyle());
        const LONG_PTR visible = GetWindowLongPtrW(wnd, GWL_STYLE) & WS_VISIBLE;
        SetWindowLongPtrW(wnd, GWL_STYLE, static_cast<LONG_PTR>(frame.style) | visible);
        SetWindowLongPtrW(wnd, GWL_EXSTYLE, static_cast<LONG_PTR>(frame.exStyle));
        SetWindowPos(wnd, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void ApplyWindowState() override {
        if (!form_.HandleAllocated() || !form_.Visible()) return;
        const TWindowState state = form_.WindowState();
        const int show = state == wsMaximized ? SW_MAXIMIZE : state == wsMinimized ? SW_MINIMIZE : SW_RESTORE;
        ShowWindow(ControlHandle(form_), show);
    }

    void ApplyRegion() override {
        if (!form_.HandleAllocated()) return;
        HWND wnd = ControlHandle(form_);
        const std::vector<TRect>& region = form_.WindowRegion();
        if (region.empty()) {
            SetWindowRgn(wnd, nullptr, TRUE);
            return;
        }
        std::vector<uint8_t> data(sizeof(RGNDATAHEADER) + region.size() * sizeof(RECT));
        auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
        header->dwSize = sizeof(RGNDATAHEADER);
        header->iType = RDH_RECTANGLES;
        header->nCount = static_cast<DWORD>(region.size());
        header->nRgnSize = static_cast<DWORD>(region.size() * sizeof(RECT));
        RECT bounds{region[0].Left, region[0].Top, region[0].Right, region[0].Bottom};
        auto* rects = reinterpret_cast<RECT*>(data.data() + sizeof(RGNDATAHEADER));
        for (std::size_t i = 0; i < region.size(); ++i) {
            const TRect& r = region[i];
            rects[i] = {r.Left, r.Top, r.Right, r.Bottom};
            bounds.left = std::min<LONG>(bounds.left, r.Left);
            bounds.top = std::min<LONG>(bounds.top, r.Top);
            bounds.right = std::max<LONG>(bounds.right, r.Right);
            bounds.bottom = std::max<LONG>(bounds.bottom, r.Bottom);
        }
        header->rcBound = bounds;
        TGdiRegion rgn(
            ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), reinterpret_cast<RGNDATA*>(data.data())));
        if (rgn && SetWindowRgn(wnd, rgn.Get(), TRUE)) rgn.Detach();  // the window owns it once set
    }

    void ApplyIcon() override {
        TIconHandle big, small;
        const std::vector<uint8_t>& bytes = form_.IconBytes();
        if (!bytes.empty() && form_.HandleAllocated()) {
            big.Reset(IconFromFile(bytes, GetSystemMetrics(SM_CXICON)));
            small.Reset(IconFromFile(bytes, GetSystemMetrics(SM_CXSMICON)));
        }
        if (form_.HandleAllocated()) {
            HWND wnd = ControlHandle(form_);
            SendMessageW(wnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.Get()));
            SendMessageW(wnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.Get()));
        }
        // The icons the window had are freed once it has the new ones.
        bigIcon_ = std::move(big);
        smallIcon_ = std::move(small);
    }

private:
    TForm& form_;
    TIconHandle bigIcon_, smallIcon_;
    // The last Tab key moved the keyboard: its character is dropped.
    bool tabMoved_ = false;
};

}  // namespace

std::unique_ptr<TFormBinding> TWindowsControlBindings::BindForm(TForm& form) {
    return std::make_unique<TFormWindowBinding>(form);
}

TSize TWindowsWindowSystem::FrameExtent(const TForm& form) {
    auto& mutableForm = const_cast<TForm&>(form);
    if (form.HandleAllocated()) {
        HWND wnd = ControlHandle(mutableForm);
        RECT window{}, client{};
        GetWindowRect(wnd, &window);
        GetClientRect(wnd, &client);
        return {(window.right - window.left) - client.right, (window.bottom - window.top) - client.bottom};
    }
    TWinControl::TCreateParams params;
    form.CreateParams(params);
    RECT r{0, 0, 100, 100};
    AdjustWindowRectEx(&r, params.Style, FALSE, params.ExStyle);
    return {(r.right - r.left) - 100, (r.bottom - r.top) - 100};
}

namespace {

struct Collect {
    HWND except;
    std::vector<void*> windows;
};

BOOL CALLBACK CollectEnabled(HWND wnd, LPARAM data) {
    auto* c = reinterpret_cast<Collect*>(data);
    if (wnd != c->except && IsWindowVisible(wnd) && IsWindowEnabled(wnd)) c->windows.push_back(wnd);
    return TRUE;
}

}  // namespace

std::vector<void*> TWindowsWindowSystem::DisableOtherWindows(TForm& form) {
    Collect collect{ControlHandle(form), {}};
    EnumThreadWindows(GetCurrentThreadId(), CollectEnabled, reinterpret_cast<LPARAM>(&collect));
    for (void* wnd : collect.windows) EnableWindow(static_cast<HWND>(wnd), FALSE);
    return collect.windows;
}

void TWindowsWindowSystem::EnableWindows(const std::vector<void*>& windows) {
    for (void* wnd : windows)
        if (IsWindow(static_cast<HWND>(wnd))) EnableWindow(static_cast<HWND>(wnd), TRUE);
}

void TWindowsWindowSystem::BringToFront(TForm& form) {
    HWND wnd = ControlHandle(form);
    SetWindowPos(wnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(wnd);
}

TPoint TWindowsWindowSystem::ScreenSize() { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

}  // namespace mosaro
