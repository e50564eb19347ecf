/*
 * Runs the popup windows on Windows. It registers a window class once per name, creates a hidden
 * topmost tool window, and routes its messages through StaticWndProc into the virtual WndProc
 * using the object pointer kept in GWLP_USERDATA. The frame is painted in the non-client area
 * sized by NCSize. The client area is double-buffered with the view's subitems and scroll arrows.
 * ShowPopup can hand off to a slide or fade animation: a worker thread advances the progress and
 * posts step messages, the GUI thread applies them, and stopping joins the worker and blits the
 * final image. Animation state lives in a thread_local slot, one per GUI thread.
 */
#include "toolbars/win32/TBPopupWindowWin.h"

#include <atomic>
#include <memory>
#include <set>
#include <string>

#include "classlib/Forms.h"
#include "classlib/win32/Canvas.h"
#include "classlib/win32/WindowHandle.h"
#include "toolbars/TBAccEvents.h"
#include "toolbars/TBSettings.h"
#include "toolbars/win32/TBAccWin.h"
#include "toolbars/win32/TBCommonWin.h"
#include "toolbars/win32/WindowsPlatform.h"

namespace mosaro {

namespace {

// The default class name; derived popups may pass their own through TClassParams.
constexpr const char* kPopupClass = "MosaroTBPopupWindow";

// The owner of popup windows: the application's main window (the main form's), else the desktop.
HWND PopupOwner() {
    TForm* main = ApplicationMainForm();
    // Gives nullptr when there is no main form or its handle is not yet created, so the popup is
    // then made without an owner.
    return main && main->HandleAllocated() ? ControlHandle(*main) : nullptr;
}

class Win32PopupFactory final : public ITBPopupFactory {
public:
    std::unique_ptr<TTBPopupWindow> CreatePopupWindow(TTBView* parentView, TTBCustomItem& item,
                                                      bool customizing) override {
        return MakePopupWindow<TTBPopupWindowWin>(parentView, item, customizing);
    }
};

// Registers the class once per name (popup windows live on the GUI thread).
void RegisterPopupClass(const TTBPopupWindowWin::TClassParams& params, WNDPROC proc) {
    static std::set<std::string> registered;
    // The set stores a copy of the name, so registration is keyed by the text and not by the
    // pointer; a second popup with the same name skips RegisterClassA.
    if (!registered.insert(params.Name).second) return;
    WNDCLASSA wc{};
    wc.style = params.Style;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = params.Name;
    RegisterClassA(&wc);
}

TTBPopupWindowWin::TClassParams DefaultClassParams() {
    // CS_SAVEBITS lets the system keep the pixels under the popup; the drop shadow is added only
    // when IsWindowsXP says so.
    return {kPopupClass, static_cast<UINT>(CS_SAVEBITS | CS_DBLCLKS | (IsWindowsXP() ? CS_DROPSHADOW : 0))};
}

}  // namespace

ITBPopupFactory& WindowsTBPopupFactory() {
    static Win32PopupFactory factory;
    return factory;
}

TTBPopupWindowWin::TTBPopupWindowWin() : TTBPopupWindowWin(DefaultClassParams()) {}

TTBPopupWindowWin::TTBPopupWindowWin(const TClassParams& params) {
    RegisterPopupClass(params, &StaticWndProc);
    // Created without WS_VISIBLE at a placeholder 320x240 until SetBounds and ShowPopup place and
    // show it.
    wnd_ = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, params.Name, "", WS_POPUP, 0, 0, 320, 240, PopupOwner(),
                           nullptr, GetModuleHandleA(nullptr), nullptr);
    // Messages sent during CreateWindowExA arrive before this pointer is stored, so StaticWndProc
    // gives them to DefWindowProcA.
    if (wnd_) SetWindowLongPtrA(wnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TTBPopupWindowWin::~TTBPopupWindowWin() {
    // Only an animation of this window is stopped, so the worker no longer posts to a window about
    // to go away.
    StopPopupAnimation(wnd_);
    if (view_) {
        // The view is told, closes its children and stops its timers while wnd_ still exists,
        // because StopTimer calls KillTimer on wnd_.
        view_->WindowClosing();
        view_->CloseChildPopups();
        view_->StopAllTimers();
        view_.reset();
    }
    if (wnd_) {
        TBAccEvents().Notify(tbaeMenuPopupEnd, reinterpret_cast<uintptr_t>(wnd_), kTBAccObjectClient, 0);
        // Cleared before DestroyWindow so messages during destruction find no object and go to the
        // default procedure.
        SetWindowLongPtrA(wnd_, GWLP_USERDATA, 0);
        DestroyWindow(wnd_);
    }
}

TTBPopupWindowWin* TTBPopupWindowWin::FromHandle(HWND wnd) {
    // Every popup window class has this window procedure.
    if (!wnd || GetClassLongPtrA(wnd, GCLP_WNDPROC) != reinterpret_cast<ULONG_PTR>(&StaticWndProc)) return nullptr;
    // May be nullptr for a popup whose destructor has already cleared the user data.
    return reinterpret_cast<TTBPopupWindowWin*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
}

void TTBPopupWindowWin::SetBounds(int x, int y, int width, int height) {
    // Neither the z-order nor the activation changes, so the popup never takes focus by being
    // moved.
    SetWindowPos(wnd_, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

TRect TTBPopupWindowWin::BoundsRect() {
    RECT r{};
    GetWindowRect(wnd_, &r);
    // Screen coordinates of the whole window, frame included.
    return {r.left, r.top, r.right, r.bottom};
}

void TTBPopupWindowWin::ShowPopup() {
    TTBView* parent = view_ ? view_->ParentView() : nullptr;
    // Only a top-level view (no parent view) does this, and only on the first show.
    if (!ShownOnce && view_ && !parent) {
        // The window's keyboard-cue state decides whether a top-level menu underlines at first.
        ShownOnce = true;
        // The system is asked to set up the keyboard-cue state, which is then read back as flags.
        SendMessageA(wnd_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_INITIALIZE, 0), 0);
        const LRESULT state = SendMessageA(wnd_, WM_QUERYUISTATE, 0, 0);
        view_->SetShowAccelerators(!(state & UISF_HIDEACCEL));
    }
    // Animation runs only when nothing is selected yet, the window is still hidden, the parent
    // view does not forbid animation and the system setting is on.
    if (view_ && !view_->Selected() && !IsWindowVisible(wnd_) && !(parent && (parent->State & vsNoAnimation)) &&
        TBSysSettings().MenuAnimation().value_or(false)) {
        const bool fade = TBSysSettings().MenuFade().value_or(false);
        // With the setting on, fade off and AnimationDirection 0, nothing animates and the plain
        // show below runs. A nonzero reply to the showing message also refuses the animation.
        if ((fade || AnimationDirection) && SendMessageA(wnd_, WM_TB_POPUPSHOWING, 1, 0) == 0) {
            StartPopupAnimation(wnd_, fade, AnimationDirection);
            // The animation shows the window itself, and its end sends the showing message with 2.
            return;
        }
    }
    SetWindowPos(wnd_, nullptr, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Posted rather than sent, so it is handled after the caller's current work.
    PostMessageA(wnd_, WM_TB_POPUPSHOWING, 3, 0);
}

void TTBPopupWindowWin::HidePopup() {
    // Stopping first removes the layered style or window region and draws the final image before
    // the window is hidden.
    StopPopupAnimation(wnd_);
    SetWindowPos(wnd_, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TTBPopupWindowWin::IsVisible() { return IsWindowVisible(wnd_) != FALSE; }

TSize TTBPopupWindowWin::ClientSize() {
    RECT r{};
    GetClientRect(wnd_, &r);
    // The client rectangle always starts at 0,0, so right and bottom are the width and height.
    return {r.right, r.bottom};
}

void TTBPopupWindowWin::InvalidateRect(const TRect* r, bool erase) {
    // A null rectangle invalidates the whole client area.
    if (r) {
        RECT rc{r->Left, r->Top, r->Right, r->Bottom};
        ::InvalidateRect(wnd_, &rc, erase);
    } else {
        ::InvalidateRect(wnd_, nullptr, erase);
    }
}

void TTBPopupWindowWin::Validate() { ValidateRect(wnd_, nullptr); }

void TTBPopupWindowWin::Update() {
    // painting_ blocks a nested WM_PAINT while the double-buffered paint is running.
    if (!painting_) UpdateWindow(wnd_);
}

void TTBPopupWindowWin::PaintNow() {
    // A layout made while this window paints only invalidates.
    ::InvalidateRect(wnd_, nullptr, FALSE);
    if (!painting_) UpdateWindow(wnd_);
}

TPoint TTBPopupWindowWin::ClientToScreen(TPoint p) {
    POINT pt{p.X, p.Y};
    ::ClientToScreen(wnd_, &pt);
    return {pt.x, pt.y};
}

TPoint TTBPopupWindowWin::ScreenToClient(TPoint p) {
    POINT pt{p.X, p.Y};
    ::ScreenToClient(wnd_, &pt);
    return {pt.x, pt.y};
}

// The view's timer ids become window timer ids; WM_TIMER maps them back from kTBViewTimerBase.
void TTBPopupWindowWin::StartTimer(int id, int interval) { SetTimer(wnd_, static_cast<UINT_PTR>(id), static_cast<UINT>(interval), nullptr); }

void TTBPopupWindowWin::StopTimer(int id) { KillTimer(wnd_, static_cast<UINT_PTR>(id)); }

void TTBPopupWindowWin::PaintNCArea(HDC dc) {
    RECT r;
    GetWindowRect(wnd_, &r);
    // A window DC's origin is the window's top-left corner, so the rectangle is moved to 0,0.
    OffsetRect(&r, -r.left, -r.top);
    // Both branches take three pixels per side. The flat look uses one shadow line and two lines
    // of Color. The classic look uses a raised edge, which BF_ADJUST removes from r, plus one
    // button-face line.
    if (AreFlatMenusEnabled()) {
        // A shadow line, then two lines of the window's own colour (a chevron popup's button face).
        TGdiBrush shadow(CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW)));
        TGdiBrush inner(CreateSolidBrush(ColorToRGB(Color)));
        FrameRect(dc, &r, shadow.Get());
        InflateRect(&r, -1, -1);
        FrameRect(dc, &r, inner.Get());
        InflateRect(&r, -1, -1);
        FrameRect(dc, &r, inner.Get());
    } else {
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        TGdiBrush face(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
        FrameRect(dc, &r, face.Get());
    }
}

void TTBPopupWindowWin::PaintScrollArrows(HDC dc) {
    if (!view_) return;
    RECT client;
    GetClientRect(wnd_, &client);
    const COLORREF color = GetSysColor(COLOR_BTNTEXT);
    TGdiBrush brush(CreateSolidBrush(color));
    TGdiPen pen(CreatePen(PS_SOLID, 1, color));
    const ScopedSelect sb(dc, brush.Get());
    const ScopedSelect sp(dc, pen.Get());
    // Each arrow is a 7-pixel-wide triangle centred across the client area, in a strip
    // kTBScrollArrowHeight high at the top or bottom. For a width of 100, cx is 50 and the base
    // runs from 47 to 53.
    const int cx = client.right / 2;
    if (view_->ShowUpArrow()) {
        const int cy = kTBScrollArrowHeight / 2;
        const POINT tri[3] = {{cx - 3, cy + 2}, {cx + 3, cy + 2}, {cx, cy - 1}};
        Polygon(dc, tri, 3);
    }
    if (view_->ShowDownArrow()) {
        const int cy = client.bottom - kTBScrollArrowHeight / 2;
        const POINT tri[3] = {{cx - 3, cy - 2}, {cx + 3, cy - 2}, {cx, cy + 1}};
        Polygon(dc, tri, 3);
    }
}

void TTBPopupWindowWin::PaintClient(HDC dc) {
    RECT client;
    GetClientRect(wnd_, &client);
    TGdiBrush back(CreateSolidBrush(ColorToRGB(Color)));
    // The background is filled even with no view, so an empty popup still paints its colour.
    FillRect(dc, &client, back.Get());
    if (!view_) return;
    {
        // The canvas lives in its own block and ends before the arrows are drawn straight on the
        // DC.
        TTBCanvas canvas(dc);
        view_->DrawSubitems(canvas);
    }
    PaintScrollArrows(dc);
}

bool TTBPopupWindowWin::WndProc(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // NCSize gives the frame thickness per side, which is virtual so themed subclasses can change
    // it.
    const TSize nc = NCSize();
    switch (msg) {
        case WM_NCCALCSIZE: {
            // With wParam set, lParam is NCCALCSIZE_PARAMS, whose first rectangle is the proposed
            // window rectangle. If nc is 3,3, a 200x100 window gets a 194x94 client area.
            RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
            InflateRect(r, -nc.cx, -nc.cy);
            result = 0;
            return true;
        }
        case WM_NCPAINT: {
            TWindowDC dc(wnd_, GetWindowDC(wnd_));
            // The update region in wParam clips the frame painting.
            SelectNCUpdateRgn(wnd_, dc.Get(), reinterpret_cast<HRGN>(wParam));
            PaintNCArea(dc.Get());
            result = 0;
            return true;
        }
        case WM_PRINT:
            result = HandleWMPrint(wnd_, wParam, lParam, [this](HWND, HDC dc) { PaintNCArea(dc); });
            return true;
        case WM_PRINTCLIENT:
            PaintClient(reinterpret_cast<HDC>(wParam));
            result = 0;
            return true;
        case WM_ERASEBKGND:
            // Any erase finishes this window's animation. It returns 1 without erasing because
            // PaintClient fills the whole background.
            StopPopupAnimation(wnd_);
            result = 1;
            return true;
        case WM_PAINT: {
            StopPopupAnimation(wnd_);
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(wnd_, &ps);
            painting_ = true;
            RECT client;
            GetClientRect(wnd_, &client);
            // A zero-sized client area skips the paint, because no bitmap can be made for it.
            if (client.right > 0 && client.bottom > 0) {
                TMemoryDC mem(dc);
                TGdiBitmap bitmap(CreateCompatibleBitmap(dc, client.right, client.bottom));
                const ScopedSelect select(mem.Get(), bitmap.Get());
                // The client is painted into an off-screen bitmap and copied in one BitBlt, so
                // partial drawing never shows.
                PaintClient(mem.Get());
                BitBlt(dc, 0, 0, client.right, client.bottom, mem.Get(), 0, 0, SRCCOPY);
            }
            painting_ = false;
            EndPaint(wnd_, &ps);
            result = 0;
            return true;
        }
        case WM_SHOWWINDOW:
            // Hiding ends the animation. false still lets the default procedure run.
            if (!wParam) StopPopupAnimation(wnd_);
            return false;
        case WM_CLOSE:
            // Swallowed so the default procedure does not destroy the window; only the destructor
            // does.
            result = 0;
            return true;
        case WM_MOUSEACTIVATE:
            // Clicks leave the popup inactive, so the window that had focus keeps it.
            result = MA_NOACTIVATE;
            return true;
        case WM_GETOBJECT:
            return view_ && AnswerAccObjectRequest(*view_, wParam, lParam, result);
        case WM_TIMER:
            // Only ids from kTBViewTimerBase through kTBViewTimerBase + vtScrollDown belong to the
            // view; other timers go to the default procedure.
            if (view_ && wParam >= static_cast<WPARAM>(kTBViewTimerBase) &&
                wParam <= static_cast<WPARAM>(kTBViewTimerBase + vtScrollDown)) {
                view_->TimerFired(static_cast<TTBViewTimerKind>(wParam - kTBViewTimerBase));
                result = 0;
                return true;
            }
            return false;
        case WM_TB_ANIMATIONSTEP:
            // lParam carries the animation id, so StepPopupAnimation can drop posts from an older
            // animation.
            StepPopupAnimation(lParam);
            result = 0;
            return true;
        case WM_TB_ANIMATIONFINISHED:
            SendMessageA(wnd_, WM_TB_POPUPSHOWING, 2, 0);
            result = 0;
            return true;
        default:
            return false;
    }
}

LRESULT CALLBACK TTBPopupWindowWin::StaticWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The pointer is absent before the constructor stores it and after the destructor clears it.
    auto* self = reinterpret_cast<TTBPopupWindowWin*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
    if (!self) return DefWindowProcA(wnd, msg, wParam, lParam);
    // The lambda's result is returned through TBExceptionBarrier, with 0 given as its fallback
    // value.
    return TBExceptionBarrier(
        [&]() -> LRESULT {
            LRESULT result = 0;
            if (self->WndProc(msg, wParam, lParam, result)) return result;
            return DefWindowProcA(wnd, msg, wParam, lParam);
        },
        LRESULT(0));
}

// --- Animation -----------------------------------------------------------------------------

namespace {

using UpdateLayeredProc = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD);

UpdateLayeredProc LayeredProc() {
    // Looked up once at run time. A null result turns any fade into a slide at
    // StartPopupAnimation.
    static const UpdateLayeredProc proc = [] {
        HMODULE user = GetModuleHandleA("user32.dll");
        return user ? reinterpret_cast<UpdateLayeredProc>(
                          reinterpret_cast<void*>(GetProcAddress(user, "UpdateLayeredWindow")))
                    : nullptr;
    }();
    return proc;
}

// The worker writes Progress and Finished and reads Abort, while the GUI thread does the reverse,
// so those fields are atomic. StepPending keeps at most one step message queued.
struct AnimationData {
    int Id = 0;
    HWND Wnd = nullptr;
    int Duration = 0;
    bool Fade = false;
    std::atomic<int> Progress{0};
    TWindowDC ScreenDC;  // the window's, drawn on as the window slides in
    TGdiBitmap Bitmap;
    std::unique_ptr<TMemoryDC> MemDC;
    std::unique_ptr<ScopedSelect> SelectBitmap;  // ends before the DC and the bitmap
    RECT ClientRect{};
    int Width = 0;
    int Height = 0;
    POINT StartCursorPos{};
    TTBAnimDirections Direction = 0;
    std::atomic<bool> Abort{false};
    std::atomic<int> Finished{0};
    std::atomic<int> StepPending{0};
};

// The thread's animation. A thread that ends while one runs waits for its worker before the record
// goes away.
struct AnimationSlot {
    std::unique_ptr<AnimationData> Data;
    HANDLE Thread = nullptr;
    int Counter = 0;
    ~AnimationSlot() {
        if (Data) Data->Abort.store(true);
        if (Thread) {
            WaitForSingleObject(Thread, INFINITE);
            CloseHandle(Thread);
        }
    }
};
// thread_local: each GUI thread runs at most one animation, and the worker reaches its data only
// through the pointer it was started with.
thread_local AnimationSlot slot;

DWORD WINAPI AnimationThread(LPVOID param) {
    auto* a = static_cast<AnimationData*>(param);
    try {
        const DWORD start = GetTickCount();
        const int initial = a->Progress.load();
        TPoint last{a->StartCursorPos.x, a->StartCursorPos.y};
        const TRect client{a->ClientRect.left, a->ClientRect.top, a->ClientRect.right, a->ClientRect.bottom};
        while (!a->Abort.load()) {
            // The unsigned difference survives tick-count wraparound: a start of 0xFFFFFFF0 and a
            // current tick of 0x10 give 32 ms.
            const auto elapsed = static_cast<int32_t>(GetTickCount() - start);
            const int p = AnimationProgress(elapsed, a->Duration, initial);
            // A negative progress means the animation has run its course.
            if (p < 0) break;
            POINT cur;
            GetCursorPos(&cur);
            // The cursor moving into the popup's screen client rectangle ends the animation early.
            if (AnimationCursorEntered(last, {cur.x, cur.y}, client)) break;
            if (p > a->Progress.load()) {
                a->Progress.store(p);
                // The post is made only when no step is pending; StepPopupAnimation clears the
                // flag once it has applied the step.
                if (a->StepPending.exchange(1) == 0) PostMessageA(a->Wnd, WM_TB_ANIMATIONSTEP, 0, a->Id);
            }
            const DWORD stepStart = GetTickCount();
            do {
                // Sleeping in 5 ms slices lets an abort end the wait well before a whole step
                // interval.
                Sleep(5);
            } while (!a->Abort.load() && GetTickCount() - stepStart < static_cast<DWORD>(kTBAnimStepInterval));
        }
    } catch (...) {
    }
    // Set on every exit, exceptions included, so the next step message stops the animation and
    // joins this thread.
    a->Finished.store(-1);
    PostMessageA(a->Wnd, WM_TB_ANIMATIONSTEP, 0, a->Id);
    return 0;
}

void FinishPopupAnimation() {
    // Taken out of the slot first, so PopupAnimationRunning is already false and nested stops do
    // nothing.
    std::unique_ptr<AnimationData> a = std::move(slot.Data);
    if (!a) return;
    if (a->Fade) {
        // The fade's layered style or the slide's clipping region is removed, so the window draws
        // itself normally again.
        SetWindowLongPtrA(a->Wnd, GWL_EXSTYLE, GetWindowLongPtrA(a->Wnd, GWL_EXSTYLE) & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
    } else {
        SetWindowRgn(a->Wnd, nullptr, FALSE);
    }
    // The captured image is drawn whole, so an aborted animation still ends on the popup's full
    // look.
    if (a->MemDC) BitBlt(a->ScreenDC.Get(), 0, 0, a->Width, a->Height, a->MemDC->Get(), 0, 0, SRCCOPY);
    const HWND wnd = a->Wnd;
    a.reset();  // the bitmap's selection, the memory DC, the bitmap, then the window's DC
    PostMessageA(wnd, WM_TB_ANIMATIONFINISHED, 0, 0);
}

}  // namespace

bool PopupAnimationRunning() { return slot.Data != nullptr; }

void StopPopupAnimation(HWND wnd) {
    // Passing nullptr stops whichever animation runs, while another window's animation is left
    // alone.
    if (!slot.Data || (wnd && wnd != slot.Data->Wnd)) return;
    slot.Data->Abort.store(true);
    if (slot.Thread) {
        // The worker holds a raw pointer into the data, so it must have exited before
        // FinishPopupAnimation frees that data.
        WaitForSingleObject(slot.Thread, INFINITE);
        CloseHandle(slot.Thread);
        slot.Thread = nullptr;
    }
    FinishPopupAnimation();
}

void StartPopupAnimation(HWND wnd, bool fade, TTBAnimDirections direction) {
    // Only one animation per thread: any earlier one ends before this one starts.
    StopPopupAnimation(nullptr);
    // Made aside and installed only after the image is captured: capturing sends the window's
    // erase and paint messages, which stop a running slot.Data.
    auto data = std::make_unique<AnimationData>();
    AnimationData& a = *data;
    // A new id per animation makes step messages still queued from an earlier one miss the id
    // check.
    a.Id = ++slot.Counter;
    a.Wnd = wnd;
    a.Fade = fade && LayeredProc();
    a.Direction = direction;
    GetCursorPos(&a.StartCursorPos);
    GetClientRect(wnd, &a.ClientRect);
    // The client rectangle is mapped to screen coordinates for the worker's cursor check.
    MapWindowPoints(wnd, nullptr, reinterpret_cast<POINT*>(&a.ClientRect), 2);
    RECT wr;
    GetWindowRect(wnd, &wr);
    a.Width = wr.right - wr.left;
    // The whole window size, frame included, because the captured image covers the non-client area
    // too.
    a.Height = wr.bottom - wr.top;
    a.ScreenDC = TWindowDC(wnd, GetDCEx(wnd, nullptr, DCX_WINDOW | DCX_CACHE));
    a.Bitmap.Reset(CreateCompatibleBitmap(a.ScreenDC.Get(), a.Width, a.Height));
    a.MemDC = std::make_unique<TMemoryDC>(a.ScreenDC.Get());
    a.SelectBitmap = std::make_unique<ScopedSelect>(a.MemDC->Get(), a.Bitmap.Get());
    // The window paints its frame and client into the memory bitmap, which becomes the image the
    // animation shows.
    SendMessageA(wnd, WM_PRINT, reinterpret_cast<WPARAM>(a.MemDC->Get()),
                 PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    // A paint left over from layout would stop the slot.Data at once.
    ValidateRect(wnd, nullptr);
    slot.Data = std::move(data);
    if (a.Fade) {
        SetWindowLongPtrA(wnd, GWL_EXSTYLE, GetWindowLongPtrA(wnd, GWL_EXSTYLE) | WS_EX_LAYERED);
        a.Duration = kTBFadeDuration;
        // For a fade, progress doubles as the constant alpha: StepPopupAnimation passes it as
        // SourceConstantAlpha.
        a.Progress.store(kTBFadeStartProgress);
        SIZE size{a.Width, a.Height};
        POINT src{0, 0};
        BLENDFUNCTION blend{AC_SRC_OVER, 0, kTBFadeStartProgress, 0};
        // The first call supplies the image and size; later steps pass only a new blend.
        LayeredProc()(wnd, nullptr, nullptr, &size, a.MemDC->Get(), &src, 0, &blend, ULW_ALPHA);
    } else {
        a.Duration = kTBSlideDuration;
        a.Progress.store(0);
        TGdiRegion empty = CreateNullRegion();
        // An empty region hides every pixel while the window is shown, and each step then widens
        // it. A region is detached only when SetWindowRgn succeeds, since the system owns it after
        // that.
        if (SetWindowRgn(wnd, empty.Get(), FALSE)) empty.Detach();  // the window owns it now
    }
    // SWP_NOREDRAW keeps the show from painting, because a paint would stop the animation at once.
    SetWindowPos(wnd, nullptr, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE |
                     SWP_ASYNCWINDOWPOS);
    // a still points into the data now held by slot.Data. The thread starts suspended so its
    // handle is stored in the slot before it runs.
    HANDLE thread = CreateThread(nullptr, 0, &AnimationThread, &a, CREATE_SUSPENDED, nullptr);
    if (!thread) {
        // Without a worker the popup goes straight to its final image.
        FinishPopupAnimation();
        return;
    }
    slot.Thread = thread;
    ResumeThread(thread);
}

void StepPopupAnimation(LPARAM id) {
    // Posts whose id is not the current animation's are ignored.
    if (!slot.Data || slot.Data->Id != static_cast<int>(id)) return;
    AnimationData& a = *slot.Data;
    if (a.Finished.load()) {
        // The worker has exited, so stopping joins it and draws the final image.
        StopPopupAnimation(a.Wnd);
        return;
    }
    const int progress = a.Progress.load();
    if (a.Fade) {
        BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(progress), 0};
        LayeredProc()(a.Wnd, nullptr, nullptr, nullptr, nullptr, nullptr, 0, &blend, ULW_ALPHA);
    } else {
        const TPoint d = AnimationOffset(a.Direction, a.Width, a.Height, progress);
        // If d is 0,-40 for a 200x100 window, the region covers rows -40 to 60 and the image is
        // drawn 40 rows up. The top 60 rows of the window then show the image's bottom 60 rows,
        // which appear to slide down.
        TGdiRegion rgn(CreateRectRgn(d.X, d.Y, a.Width + d.X, a.Height + d.Y));
        if (SetWindowRgn(a.Wnd, rgn.Get(), FALSE)) rgn.Detach();  // the window owns it now
        BitBlt(a.ScreenDC.Get(), d.X, d.Y, a.Width, a.Height, a.MemDC->Get(), 0, 0, SRCCOPY);
    }
    // Cleared last, so the worker may post the next step.
    a.StepPending.store(0);
}

}  // namespace mosaro
