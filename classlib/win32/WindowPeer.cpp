// The windows behind the class library's windowed controls.
#include <windows.h>

#include "classlib/Application.h"
#include "classlib/Controls.h"
#include "classlib/win32/Canvas.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/WindowHandle.h"
#include "classlib/win32/WindowsPlatform.h"

namespace mosaro {

namespace {

constexpr wchar_t kControlClass[] = L"MosaroControl";
// The window property that leads from a window to its peer (the library's own windows and the
// standard controls it subclassed).
constexpr wchar_t kPeerProp[] = L"MosaroPeer";

// Owns one window for one TWinControl. The window is either of the library's own class or a
// standard control subclassed onto ControlWndProc. Either way, a window property leads back to the
// peer, and every message passes through Dispatch.
class TWin32Peer final : public TWindowPeer {
public:
    explicit TWin32Peer(TWinControl& control);
    ~TWin32Peer() override;

    void SetBounds(const TRect& bounds) override;
    void SetVisible(bool visible) override { ShowWindow(wnd_, visible ? SW_SHOWNA : SW_HIDE); }
    void SetCaption(const std::string& caption) override { SetWindowTextA(wnd_, caption.c_str()); }
    void Invalidate() override { ::InvalidateRect(wnd_, nullptr, TRUE); }
    void InvalidateRect(const TRect& r, bool erase) override {
        const RECT rc{r.Left, r.Top, r.Right, r.Bottom};
        ::InvalidateRect(wnd_, &rc, erase);
    }
    void Update() override { UpdateWindow(wnd_); }
    void SetCapture() override { ::SetCapture(wnd_); }
    void ReleaseCapture() override {
        if (GetCapture() == wnd_) ::ReleaseCapture();
    }
    void SetFocus() override { ::SetFocus(wnd_); }
    bool Focused() const override { return wnd_ && GetFocus() == wnd_; }
    TRect ClientRect() const override {
        RECT r{};
        GetClientRect(wnd_, &r);
        return {r.left, r.top, r.right, r.bottom};
    }
    TCanvas* Canvas() override { return &canvas_; }
    void* Handle() const override { return wnd_; }

    // True while at least one message for this window is being handled, including nested ones.
    bool Dispatching() const override { return depth_ > 0; }
    bool Reparent(TWinControl& parent) override {
        HWND newParent = ControlHandle(parent);
        if (!wnd_ || !newParent || !::SetParent(wnd_, newParent)) return false;
        const TRect b = control_.BoundsRect();
        // Keeps the move from being reported back as a user resize.
        settingBounds_ = true;
        SetWindowPos(wnd_, nullptr, b.Left, b.Top, b.Width(), b.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        settingBounds_ = false;
        return true;
    }
    // The peer outlives its control while messages are still being handled. ControlWndProc deletes
    // it once the outermost message returns.
    void Orphan() override {
        orphan_ = true;
        if (wnd_) ShowWindow(wnd_, SW_HIDE);
    }

    TWinControl& Control() { return control_; }
    LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);
    bool Orphaned() const { return orphan_; }
    // Nesting depth of messages in ControlWndProc for this window; counted there, not here.
    int depth_ = 0;
    void Attach(HWND wnd) { wnd_ = wnd; }
    void Detach() { wnd_ = nullptr; }
    // The window's default handling: the standard control's own procedure when subclassed.
    LRESULT Default(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) const {
        return oldProc_ ? CallWindowProcW(oldProc_, wnd, msg, wParam, lParam)
                        : DefWindowProcW(wnd, msg, wParam, lParam);
    }

private:
    void Mouse(int kind, TMouseButton button, WPARAM wParam, LPARAM lParam, bool dbl = false);
    void Paint();
    // Tells the hint manager where the pointer is (over the control or a windowless child).
    void HintMouseMove(LPARAM lParam);
    void HintMouseLeave();
    // The pointer's shape over the client area; false leaves it to the default handling.
    bool SetClientCursor();

    TWinControl& control_;
    HWND wnd_ = nullptr;
    TCanvas canvas_;
    // True while the library moves or creates the window itself, so the WM_SIZE and WM_MOVE this
    // causes do not reach WindowResized.
    bool settingBounds_ = false;
    // True while a WM_MOUSELEAVE notice is requested. The first move without it counts as the
    // pointer entering.
    bool tracking_ = false;
    bool orphan_ = false;
    // Non-null only for a subclassed standard control; it then receives every message the library
    // does not take.
    WNDPROC oldProc_ = nullptr;
};

// Hands the system's colour change on to a window under a top-level one.
BOOL CALLBACK PassSysColorChange(HWND child, LPARAM) {
    SendMessageW(child, WM_SYSCOLORCHANGE, 0, 0);
    return TRUE;
}

// Offers a message to the showing, enabled windowed controls under Parent, depth first, until one
// handles it with a result other than 0.
bool OfferToControls(TWinControl& parent, UINT msg, WPARAM wParam, LPARAM lParam, intptr_t& result) {
    // A result of 0 counts as not handled, so the search goes on to the next control.
    for (int i = 0; i < parent.ControlCount(); ++i) {
        auto* child = dynamic_cast<TWinControl*>(parent.Controls(i));
        if (!child || !child->Visible() || !child->Enabled() || !child->HandleAllocated()) continue;
        intptr_t r = 0;
        if (child->WndProc(msg, wParam, lParam, r) && r != 0) {
            result = r;
            return true;
        }
        if (OfferToControls(*child, msg, wParam, lParam, result)) return true;
    }
    return false;
}

LRESULT CALLBACK ControlWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Only windows of the library's own class pass the peer as creation data. The handle and
    // property are stored at the first message so WM_CREATE and the WM_SIZE sent during creation
    // already reach the peer.
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetPropW(wnd, kPeerProp, create->lpCreateParams);
        reinterpret_cast<TWin32Peer*>(create->lpCreateParams)->Attach(wnd);
    }
    auto* peer = static_cast<TWin32Peer*>(GetPropW(wnd, kPeerProp));
    // Messages with no peer, such as those sent after the destructor removed the property, get
    // only the default handling.
    if (!peer) return DefWindowProcW(wnd, msg, wParam, lParam);
    // The last message of a window destroyed by the system. Detaching keeps the destructor from
    // destroying it again.
    if (msg == WM_NCDESTROY) {
        RemovePropW(wnd, kPeerProp);
        peer->Detach();
        return peer->Default(wnd, msg, wParam, lParam);
    }
    if (peer->Orphaned()) return peer->Default(wnd, msg, wParam, lParam);
    LRESULT result = 0;
    // With the count raised, a peer orphaned during this message is deleted only after the
    // outermost handling returns. For example, a click whose handler frees the control sets the
    // orphan flag at depth 1, and the delete happens once the count reaches 0.
    ++peer->depth_;
    {
        // The control is busy while its window handles a message: freed meanwhile, it goes once
        // the handling has returned.
        const TEventScope busy(peer->Control());
        try {
            result = peer->Dispatch(msg, wParam, lParam);
        } catch (...) {
            // If the control was freed during the handling, the exception is reported without it.
            Application().HandleException(busy.Alive() ? &peer->Control() : nullptr);
        }
    }
    if (--peer->depth_ == 0 && peer->Orphaned()) delete peer;
    return result;
}

void RegisterControlClass() {
    // Registers the class once for the program. CS_DBLCLKS is what makes the WM_*BUTTONDBLCLK
    // messages arrive, and CS_OWNDC gives each window a device context that lasts as long as it
    // does.
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.style = CS_OWNDC | CS_DBLCLKS;
        wc.lpfnWndProc = ControlWndProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        wc.lpszClassName = kControlClass;
        return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
}

TWin32Peer::TWin32Peer(TWinControl& control) : control_(control) {
    RegisterControlClass();
    // Getting the parent's handle makes the parent's window first when it has none.
    HWND parent = control.Parent() ? ControlHandle(*control.Parent()) : nullptr;
    TWinControl::TCreateParams params;
    control.CreateParams(params);
    DWORD style = WS_CLIPCHILDREN;
    style |= parent ? WS_CHILD | WS_CLIPSIBLINGS : WS_OVERLAPPEDWINDOW;
    // A control's own style replaces the default and also drops WS_CLIPCHILDREN. For example, a
    // child with no style of its own gets WS_CLIPCHILDREN | WS_CHILD | WS_CLIPSIBLINGS.
    if (params.Style) style = params.Style | (parent ? WS_CHILD | WS_CLIPSIBLINGS : 0);
    if (control.Visible()) style |= WS_VISIBLE;
    const TRect b = control.BoundsRect();
    settingBounds_ = true;
    if (params.WinClassName.empty()) {
        wnd_ = CreateWindowExW(params.ExStyle, kControlClass, L"", style, b.Left, b.Top, b.Width(),
                               b.Height(), parent, nullptr, GetModuleHandleW(nullptr), this);
    } else {
        // A standard control: made from its own class, then subclassed.
        wnd_ = CreateWindowExA(params.ExStyle, params.WinClassName.c_str(), "", style, b.Left, b.Top,
                               b.Width(), b.Height(), parent, nullptr, GetModuleHandleW(nullptr),
                               nullptr);
        if (wnd_) {
            // The property is set before subclassing so the first message through ControlWndProc
            // finds the peer. Messages sent while the control was being created went only to its
            // own procedure.
            SetPropW(wnd_, kPeerProp, this);
            oldProc_ = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(wnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlWndProc)));
            SendMessageW(wnd_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
        }
    }
    settingBounds_ = false;
    // Thrown before the canvas gets a device context, with no window to clean up.
    if (!wnd_) throw EInvalidOperation("Error creating window");
    if (!control.Caption().empty()) SetWindowTextA(wnd_, control.Caption().c_str());
    canvas_.SetHandle(GetDC(wnd_));  // the class's own DC: valid for the window's life
}

// The property is removed and the original procedure restored before DestroyWindow, so the
// destruction messages never reach this peer while it is being deleted.
TWin32Peer::~TWin32Peer() {
    canvas_.SetHandle(nullptr);
    if (wnd_) {
        RemovePropW(wnd_, kPeerProp);
        if (oldProc_) SetWindowLongPtrW(wnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(oldProc_));
        if (GetCapture() == wnd_) ::ReleaseCapture();
        DestroyWindow(wnd_);
    }
}

void TWin32Peer::SetBounds(const TRect& bounds) {
    settingBounds_ = true;
    MoveWindow(wnd_, bounds.Left, bounds.Top, bounds.Width(), bounds.Height(), TRUE);
    settingBounds_ = false;
}

void TWin32Peer::Mouse(int kind, TMouseButton button, WPARAM wParam, LPARAM lParam, bool dbl) {
    // Coordinates are sign-extended, so a position left of or above the window under capture stays
    // negative (0xFFFB becomes -5).
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    TShiftState shift = MouseShiftState(wParam);
    if (dbl) shift |= ssDouble;
    // When RouteMouse takes the event, the control's own mouse handlers are not called.
    if (control_.RouteMouse(kind, button, shift, x, y)) return;
    switch (kind) {
        case 0: control_.MouseDown(button, shift, x, y); break;
        case 1: control_.MouseMove(shift, x, y); break;
        default: control_.MouseUp(button, shift, x, y); break;
    }
}

// BeginPaint may hand out a context other than the canvas's own. The canvas is switched to it and
// back on both paths, and EndPaint always runs even when PaintWindow throws. The exception then
// goes on to ControlWndProc.
void TWin32Peer::Paint() {
    PAINTSTRUCT ps;
    HDC own = canvas_.Handle();
    HDC dc = BeginPaint(wnd_, &ps);
    if (dc != own) canvas_.SetHandle(dc);
    try {
        control_.PaintWindow();
    } catch (...) {
        if (dc != own) canvas_.SetHandle(own);
        EndPaint(wnd_, &ps);
        throw;
    }
    if (dc != own) canvas_.SetHandle(own);
    EndPaint(wnd_, &ps);
}

void TWin32Peer::HintMouseMove(LPARAM lParam) {
    // Fits the hint source's top-left corner in screen coordinates. With the client origin at
    // (100,50) and a windowless child at (10,20), the child's origin is (110,70), while screen
    // holds the pointer's own position.
    const TPoint client{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    POINT origin{0, 0};
    ClientToScreen(wnd_, &origin);
    const TPoint screen{origin.x + client.X, origin.y + client.Y};
    TControl* source = control_.ControlAtPos(client);
    if (source) {
        origin.x += source->Left();
        origin.y += source->Top();
    } else {
        source = &control_;
    }
    HintManager().MouseMove(source, {origin.x, origin.y}, screen);
}

void TWin32Peer::HintMouseLeave() {
    // Each direct child and the control itself is told, since the pointer may have left from over
    // any of them.
    for (int i = 0; i < control_.ControlCount(); ++i) HintManager().MouseLeave(control_.Controls(i));
    HintManager().MouseLeave(&control_);
}

bool TWin32Peer::SetClientCursor() {
    POINT p;
    if (!GetCursorPos(&p) || !ScreenToClient(wnd_, &p)) return false;
    // The pointer position is converted from screen to client coordinates before looking up the
    // shape.
    HCURSOR cursor = CursorHandle(control_.CursorAt({p.x, p.y}));
    if (!cursor) return false;
    ::SetCursor(cursor);
    return true;
}

// Steps run in a fixed order: hints and pointer shape, the control's own WndProc, reflected
// notifications, the menu key, colour changes and key preview. After that come the original
// procedure of a subclassed control, or the library's own handling. A message handled at one step
// does not reach the later ones.
LRESULT TWin32Peer::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND wnd = wnd_;
    intptr_t hooked = 0;
    // Hints and pointer shapes, for the library's windows and the standard controls alike.
    if (msg == WM_MOUSEMOVE) HintMouseMove(lParam);
    // The test runs only when the pointer is over this window's own client area, not a child
    // window's; TRUE ends the system's cursor handling.
    if (msg == WM_SETCURSOR && reinterpret_cast<HWND>(wParam) == wnd && LOWORD(lParam) == HTCLIENT &&
        SetClientCursor())
        return TRUE;
    if (control_.WndProc(msg, wParam, lParam, hooked)) return hooked;
    // The control let go of its window while handling the message (it was freed, or its window
    // made anew elsewhere): nothing of it is touched any more.
    if (orphan_) return Default(wnd, msg, wParam, lParam);
    // Notifications of standard child controls go to the control that sent them.
    if (msg == WM_COMMAND || msg == WM_NOTIFY || (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC)) {
        // For WM_COMMAND and the WM_CTLCOLOR messages, lParam is the sending child's window; a
        // menu or accelerator command has 0 there and finds no sender.
        HWND from = msg != WM_NOTIFY ? reinterpret_cast<HWND>(lParam)
                                     : reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
        TWinControl* sender = from && from != wnd ? FindControl(from) : nullptr;
        if (sender && sender->WndProc(kReflectBase + msg, wParam, lParam, hooked)) return hooked;
    }
    // The menu key's command (Alt, F10, Alt+letter) belongs to the form: a child control passes it
    // up, and the form offers it to its controls (a menu bar takes it) before the default handling.
    if (msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU) {
        if (control_.Parent()) {
            TWinControl* top = &control_;
            while (top->Parent()) top = top->Parent();
            if (top->HandleAllocated()) return SendMessageW(ControlHandle(*top), msg, wParam, lParam);
        } else if (OfferToControls(control_, msg, wParam, lParam, hooked)) {
            return hooked;
        }
    }
    // The system tells top-level windows that its colours changed; their controls hear it too.
    if (msg == WM_SYSCOLORCHANGE && !control_.Parent()) EnumChildWindows(wnd, PassSysColorChange, 0);
    // A form with key preview sees the keys of its controls first.
    if (msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_CHAR || msg == WM_SYSKEYDOWN) {
        TWinControl* top = &control_;
        while (top->Parent()) top = top->Parent();
        // Returning 0 when the form takes the key means the control never sees it.
        if (top != &control_ && top->WndProc(kPreviewBase + msg, wParam, lParam, hooked)) return 0;
    }
    // A subclassed control gets none of the handling below; its own procedure does the rest.
    if (oldProc_) return Default(wnd, msg, wParam, lParam);
    switch (msg) {
        case WM_PAINT: Paint(); return 0;
        // Returns 1 even when nothing is filled, so the system treats the background as erased.
        case WM_ERASEBKGND: {
            if (control_.EraseBackground()) {
                RECT r;
                GetClientRect(wnd, &r);
                const TGdiBrush brush(CreateSolidBrush(ColorToRGB(control_.Color())));
                FillRect(reinterpret_cast<HDC>(wParam), &r, brush.Get());
            }
            return 1;
        }
        case WM_SIZE:
        case WM_MOVE:
            // Only a top-level window reports its outer rectangle, in screen coordinates, and only
            // for moves the library did not make.
            if (!settingBounds_ && !control_.Parent()) {
                RECT r;
                GetWindowRect(wnd, &r);
                control_.WindowResized({r.left, r.top, r.right, r.bottom});
            }
            return 0;
        case WM_LBUTTONDOWN: Mouse(0, mbLeft, wParam, lParam); return 0;
        case WM_RBUTTONDOWN: Mouse(0, mbRight, wParam, lParam); return 0;
        case WM_MBUTTONDOWN: Mouse(0, mbMiddle, wParam, lParam); return 0;
        case WM_LBUTTONDBLCLK: Mouse(0, mbLeft, wParam, lParam, true); return 0;
        case WM_RBUTTONDBLCLK: Mouse(0, mbRight, wParam, lParam, true); return 0;
        case WM_MBUTTONDBLCLK: Mouse(0, mbMiddle, wParam, lParam, true); return 0;
        case WM_LBUTTONUP: Mouse(2, mbLeft, wParam, lParam); return 0;
        case WM_RBUTTONUP: Mouse(2, mbRight, wParam, lParam); return 0;
        case WM_MBUTTONUP: Mouse(2, mbMiddle, wParam, lParam); return 0;
        case WM_MOUSEMOVE:
            // TrackMouseEvent asks for the WM_MOUSELEAVE that clears tracking_. CMMouseEnter may
            // orphan the peer, and then the move is dropped.
            if (!tracking_) {
                TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, wnd, 0};
                tracking_ = TrackMouseEvent(&track) != 0;
                control_.CMMouseEnter();
                if (orphan_) return 0;
            }
            Mouse(1, mbLeft, wParam, lParam);
            return 0;
        case WM_MOUSELEAVE:
            tracking_ = false;
            HintMouseLeave();
            control_.CMMouseLeave();
            return 0;
        case WM_CAPTURECHANGED: {
            TControl* holder = GetCaptureControl();
            // lParam is the window gaining capture. When that is another window, the capturing
            // control is told it lost capture, provided it is this control or a direct child.
            if (holder && reinterpret_cast<HWND>(lParam) != wnd &&
                (holder == &control_ || holder->Parent() == &control_))
                holder->CaptureLost();
            return 0;
        }
        case WM_GETDLGCODE: return control_.DialogCode();
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            uint16_t key = static_cast<uint16_t>(wParam);
            control_.KeyDown(key, KeyboardShiftState());
            // A system key with a non-zero code goes on to the default handling, so Alt
            // combinations keep their system meaning.
            if (msg == WM_SYSKEYDOWN && key != 0) break;
            return 0;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP: {
            uint16_t key = static_cast<uint16_t>(wParam);
            control_.KeyUp(key, KeyboardShiftState());
            if (msg == WM_SYSKEYUP && key != 0) break;
            return 0;
        }
        case WM_CHAR: {
            char key = static_cast<char>(wParam);
            control_.KeyPress(key);
            return 0;
        }
        default: break;
    }
    return DefWindowProcW(wnd, msg, wParam, lParam);
}

}  // namespace

// Only the shapes listed get a system pointer, loaded as a shared system cursor.
HCURSOR CursorHandle(TCursor cursor) {
    LPCWSTR id = nullptr;
    switch (cursor) {
        case crArrow: id = reinterpret_cast<LPCWSTR>(IDC_ARROW); break;
        case crIBeam: id = reinterpret_cast<LPCWSTR>(IDC_IBEAM); break;
        case crSizeNS: id = reinterpret_cast<LPCWSTR>(IDC_SIZENS); break;
        case crSizeWE: id = reinterpret_cast<LPCWSTR>(IDC_SIZEWE); break;
        case crNo: id = reinterpret_cast<LPCWSTR>(IDC_NO); break;
        case crHandPoint: id = reinterpret_cast<LPCWSTR>(IDC_HAND); break;
        case crSizeAll: id = reinterpret_cast<LPCWSTR>(IDC_SIZEALL); break;
        default: return nullptr;
    }
    return LoadCursorW(nullptr, id);
}

std::unique_ptr<TWindowPeer> TWindowsWindowSystem::CreatePeer(TWinControl& control) {
    return std::make_unique<TWin32Peer>(control);
}

HWND ControlHandle(TWinControl& control) { return static_cast<HWND>(control.Handle()); }

// Windows that carry no peer property, including foreign ones, give nullptr.
TWinControl* FindControl(HWND wnd) {
    if (!wnd) return nullptr;
    auto* peer = static_cast<TWin32Peer*>(GetPropW(wnd, kPeerProp));
    return peer ? &peer->Control() : nullptr;
}

// Clips the canvas to the child's bounds and moves the origin so the child draws from (0,0). For
// bounds (10,20)-(60,40), the child's (0,0) lands at (10,20) within a 50x20 area. The saved state
// level is returned, or 0 when nothing was saved, which makes EndChildPaint skip the restore.
int TWindowsWindowSystem::BeginChildPaint(TCanvas* canvas, const TRect& bounds) {
    if (!canvas || !canvas->Handle()) return 0;
    HDC dc = canvas->Handle();
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, bounds.Left, bounds.Top, bounds.Right, bounds.Bottom);
    OffsetViewportOrgEx(dc, bounds.Left, bounds.Top, nullptr);
    return saved;
}

void TWindowsWindowSystem::EndChildPaint(TCanvas* canvas, int saved) {
    if (canvas && canvas->Handle() && saved) RestoreDC(canvas->Handle(), saved);
}

}  // namespace mosaro
