// The dockable window's own window: the docked non-client area (border, drag handle, close
// button), the mouse on it, and the capture loops that drag the window, resize its floating frame
// and track the docked close button.
#include <windows.h>

#include <memory>

#include "classlib/Application.h"
#include "classlib/win32/Canvas.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/WindowHandle.h"
#include "toolbars/DockPlatform.h"
#include "toolbars/DockableWindow.h"
#include "toolbars/DragState.h"
#include "toolbars/win32/DockWindowsWin.h"
#include "toolbars/win32/TBCommonWin.h"

namespace mosaro {

namespace {

// The docked drag handle is reported as HTBORDER from WM_NCHITTEST, and WM_SETCURSOR,
// WM_NCLBUTTONDOWN and WM_NCLBUTTONDBLCLK all compare against this same value, so any change must
// keep them matched.
constexpr LRESULT kHitDragHandle = HTBORDER;

// Each 16-bit half is cast to short so that screen points left of or above the primary monitor
// come out negative; a low word of 0xFFF6 gives X = -10, not 65526.
TPoint MsgPoint(LPARAM lParam) { return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; }

// The mouse captured for a loop; released on every way out.
class TCaptureScope {
public:
    // Capture is taken here because RunCaptureLoop returns as soon as GetCapture no longer names
    // this window, so it must exist before the loop starts.
    explicit TCaptureScope(HWND wnd) : wnd_(wnd) { SetCapture(wnd); }
    ~TCaptureScope() { Release(); }
    void Release() {
        // The capture is released only while this window still holds it, so a capture already
        // moved on (WM_CANCELMODE, another window) is not taken away; clearing wnd_ makes a second
        // Release and the destructor do nothing.
        if (wnd_ && GetCapture() == wnd_) ReleaseCapture();
        wnd_ = nullptr;
    }
    TCaptureScope(const TCaptureScope&) = delete;
    TCaptureScope& operator=(const TCaptureScope&) = delete;

private:
    HWND wnd_;
};

// The pointer kept inside a rectangle for a scope; the clipping it had before comes back on every
// way out.
class TCursorClip {
public:
    explicit TCursorClip(const TRect& r) {
        // If the current clip rectangle cannot be read, saved_ stays false and the destructor
        // removes clipping instead of restoring a rectangle.
        saved_ = GetClipCursor(&previous_) != FALSE;
        const RECT clip{r.Left, r.Top, r.Right, r.Bottom};
        ClipCursor(&clip);
    }
    ~TCursorClip() { ClipCursor(saved_ ? &previous_ : nullptr); }
    TCursorClip(const TCursorClip&) = delete;
    TCursorClip& operator=(const TCursorClip&) = delete;

private:
    RECT previous_{};
    bool saved_ = false;
};

// An outline dragged on the locked desktop (when the window does not follow the pointer). The
// desktop is unlocked and the outline erased on every way out.
class TDesktopOutline {
public:
    TDesktopOutline() {
        // Locking the desktop keeps other windows from repainting over the inverted outline; the
        // DCX_LOCKWINDOWUPDATE flag lets this DC draw in spite of that lock.
        LockWindowUpdate(GetDesktopWindow());
        locked_ = true;
        dc_ = TWindowDC(GetDesktopWindow(),
                        GetDCEx(GetDesktopWindow(), nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE));
        static const WORD kHalftone[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
        // The bitmap wrapper is local to the constructor; only the brush made from it is kept in
        // brush_.
        TGdiBitmap pattern(CreateBitmap(8, 8, 1, 1, kHalftone));
        brush_.Reset(CreatePatternBrush(pattern.Get()));
    }
    ~TDesktopOutline() { End(); }
    void Move(const TRect& rect, int frame) {
        // PATINVERT applied twice restores the pixels, so the previous outline is drawn again to
        // erase it before the new one appears; reversing the two calls would leave trails.
        if (shown_) Draw(last_, lastFrame_);
        Draw(rect, frame);
        // The rectangle and frame width are kept so the exact same strips can be inverted again to
        // erase them.
        last_ = rect, lastFrame_ = frame, shown_ = true;
    }
    void End() {
        if (dc_) {
            // The last outline is erased while the DC is still held; after the reset it could no
            // longer be removed.
            if (shown_) Draw(last_, lastFrame_);
            dc_.Reset();
        }
        // End runs both explicitly and from the destructor; the cleared DC and locked_ flag make
        // the second call a no-op.
        if (locked_) LockWindowUpdate(nullptr), locked_ = false;
        brush_.Reset();
    }
    TDesktopOutline(const TDesktopOutline&) = delete;
    TDesktopOutline& operator=(const TDesktopOutline&) = delete;

private:
    // Inverts the frame between the rectangle and the rectangle deflated by Frame.
    void Draw(const TRect& r, int frame) {
        // After End the DC is empty, so a late Move draws nothing.
        if (!dc_) return;
        const HDC dc = dc_.Get();
        ScopedSelect select(dc, brush_.Get());
        // The top and bottom strips span the full width and the side strips fit between them, so
        // each pixel is inverted once; for a 100x50 rectangle with frame 4 that is two 100x4
        // strips and two 4x42 strips.
        const int w = r.Width(), h = r.Height();
        PatBlt(dc, r.Left, r.Top, w, frame, PATINVERT);
        PatBlt(dc, r.Left, r.Bottom - frame, w, frame, PATINVERT);
        PatBlt(dc, r.Left, r.Top + frame, frame, h - 2 * frame, PATINVERT);
        PatBlt(dc, r.Right - frame, r.Top + frame, frame, h - 2 * frame, PATINVERT);
    }
    bool locked_ = false;
    TWindowDC dc_;  // the desktop's, released in End
    TGdiBrush brush_;
    TRect last_{};
    int lastFrame_ = 1;
    bool shown_ = false;
};

// A key message of a capture loop: Escape ends it, Ctrl changes the docking rule.
bool IsKey(const MSG& msg, WPARAM key, bool down) {
    // Keys pressed while Alt is held arrive as WM_SYSKEYDOWN or WM_SYSKEYUP, so those count too.
    const bool isDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    const bool isUp = msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP;
    return msg.wParam == key && (down ? isDown : isUp);
}

// Right and middle buttons are swallowed by the loops so no window acts on them while the mouse is
// captured.
bool IgnoredButton(UINT message) {
    return message == WM_RBUTTONDOWN || message == WM_RBUTTONUP || message == WM_RBUTTONDBLCLK ||
           message == WM_MBUTTONDOWN || message == WM_MBUTTONUP || message == WM_MBUTTONDBLCLK;
}

// What a capture loop does with a message it took from the queue.
enum class TLoopStep { Dispatch, Swallow, End };

// Takes messages until Handle says End, the capture leaves Wnd (WM_CANCELMODE, another window)
// or the application quits (the quit message is posted again for the main loop). Messages Handle
// leaves to the system are translated and dispatched.
template <typename Handle>
void RunCaptureLoop(HWND wnd, Handle&& handle) {
    for (;;) {
        // Checked before each wait: a capture released by WM_CANCELMODE or taken by another window
        // ends the loop, and the WM_NULL posted on WM_CAPTURECHANGED wakes GetMessageW so this
        // check runs promptly.
        if (GetCapture() != wnd) return;
        MSG msg;
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        // GetMessageW returned WM_QUIT; it is posted again with the same exit code so the outer
        // message loop also ends.
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        // A GetMessageW error ends the loop rather than spinning on it.
        if (got < 0) return;
        switch (handle(msg)) {
            case TLoopStep::End:
                return;
            case TLoopStep::Swallow:
                // Swallowed messages are neither translated nor dispatched.
                continue;
            case TLoopStep::Dispatch:
                break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace

void TTBDockWindowsWin::WindowCreated(TTBCustomDockableWindow& window) {
    // The base CreateWnd is called qualified to make the handle, then the frame is recalculated so
    // WM_NCCALCSIZE sizes the docked non-client area for the new window.
    window.TCustomControl::CreateWnd();
    RefreshWindowFrame(window);
}

void TTBDockWindowsWin::RefreshWindowFrame(TTBCustomDockableWindow& window) {
    if (!window.HandleAllocated()) return;
    HWND wnd = ControlHandle(window);
    // SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE again, without moving, sizing,
    // reordering or activating the window.
    SetWindowPos(wnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The client area too, erased: it may show the dock's background.
    RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
}

void TTBDockWindowsWin::DrawDockedFrame(TTBCustomDockableWindow& window, HDC dc) {
    if (!window.docked_) return;
    HWND wnd = ControlHandle(window);
    RECT r;
    GetWindowRect(wnd, &r);
    // The window rectangle is moved to 0,0 so it matches the window DC's coordinates.
    OffsetRect(&r, -r.left, -r.top);
    const bool vertical = window.currentDock_->Vertical();
    const bool drag = window.currentDock_->IsDragAllowed();
    const int handle = window.DragHandleSize();
    const TPoint origin = DockedClientOrigin(vertical, drag, handle);
    TSize nc{};
    window.GetDockedNCArea(nc);
    // SaveDC and RestoreDC undo the clip exclusion and any selection, leaving the caller's DC
    // (also a WM_PRINT DC) as it was.
    const int saved = SaveDC(dc);
    // The client area is cut out so the fill cannot paint over content; with a 200x30 window, nc
    // {14,4} and origin {11,2}, the excluded rectangle is (11,2)-(197,28).
    ExcludeClipRect(dc, origin.X, origin.Y, origin.X + r.right - nc.cx, origin.Y + r.bottom - nc.cy);
    TGdiBrush face(CreateSolidBrush(ColorToRGB(window.Color())));
    FillRect(dc, &r, face.Get());
    if (window.borderStyle_ == bsSingle) DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
    if (drag && window.dragHandleStyle_ != dhNone) {
        // Grip lines: one or two raised bars along the handle, beside the close button.
        const int top = window.closeButtonWhenDocked_ ? handle : 3;
        for (int i = 0; i < (window.dragHandleStyle_ == dhDouble ? 2 : 1); ++i) {
            // Each bar is 3 pixels thick and the second sits 3 pixels after the first; on a
            // vertical dock the bars run across, so i = 1 covers y 6 to 9.
            RECT grip = vertical ? RECT{top, 3 + i * 3, r.right - 3, 6 + i * 3}
                                 : RECT{3 + i * 3, top, 6 + i * 3, r.bottom - 3};
            DrawEdge(dc, &grip, BDR_RAISEDINNER, BF_RECT);
        }
    }
    if (drag && window.closeButtonWhenDocked_) {
        const TRect b = window.GetDockedCloseButtonRect(vertical);
        RECT br{b.Left, b.Top, b.Right, b.Bottom};
        if (window.closePushed_) DrawEdge(dc, &br, BDR_SUNKENOUTER, BF_RECT);
        else if (window.closeHot_) DrawEdge(dc, &br, BDR_RAISEDINNER, BF_RECT);
        // The 8x8 glyph is centred in the button and shifted one pixel right and down when pushed;
        // a 12-wide button at Left 2 gives gx 4, or 5 while pushed.
        const int gx = b.Left + (b.Width() - 8) / 2 + (window.closePushed_ ? 1 : 0);
        const int gy = b.Top + (b.Height() - 8) / 2 + (window.closePushed_ ? 1 : 0);
        const COLORREF text = GetSysColor(COLOR_BTNTEXT);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (kCloseGlyph[y] & (0x80 >> x)) SetPixel(dc, gx + x, gy + y, text);
    }
    RestoreDC(dc, saved);
}

bool TTBDockWindowsWin::TrackDockedCloseButton(TTBCustomDockableWindow& window) {
    HWND wnd = ControlHandle(window);
    RECT wr;
    // The window rectangle is read on every call and the screen point turned into window
    // coordinates, matching the close button rectangle; right and bottom edges are exclusive.
    auto inside = [&](POINT screen) {
        GetWindowRect(wnd, &wr);
        // Without a current dock the button rectangle is taken as for a horizontal dock.
        const TRect b = window.GetDockedCloseButtonRect(window.currentDock_ && window.currentDock_->Vertical());
        const int x = screen.x - wr.left, y = screen.y - wr.top;
        return x >= b.Left && x < b.Right && y >= b.Top && y < b.Bottom;
    };
    auto setPushed = [&](bool pushed) {
        // Only a change repaints; RDW_UPDATENOW paints at once because the loop swallows the mouse
        // moves that would otherwise precede a paint.
        if (pushed == window.closePushed_) return;
        window.closePushed_ = pushed;
        RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    };
    POINT p;
    GetCursorPos(&p);
    // The button shows pushed from the press itself when the pointer is over it.
    setPushed(inside(p));
    TCaptureScope capture(wnd);
    bool result = false;
    try {
        RunCaptureLoop(wnd, [&](const MSG& msg) {
            if (msg.message == WM_LBUTTONUP) {
                // Releasing over the button means close; releasing elsewhere cancels. A loop ended
                // by lost capture or quit leaves result false.
                result = inside(msg.pt);
                return TLoopStep::End;
            }
            if (msg.message == WM_MOUSEMOVE) {
                setPushed(inside(msg.pt));
                return TLoopStep::Swallow;
            }
            return TLoopStep::Dispatch;
        });
    } catch (...) {
        // On an exception the same cleanup as the normal path runs before rethrowing: capture
        // first, then the button drawn unpushed.
        capture.Release();
        setPushed(false);
        throw;
    }
    capture.Release();
    setPushed(false);
    return result;
}

bool TTBDockWindowsWin::BeginMoving(TTBCustomDockableWindow& window, TPoint pressScreen) {
    // A second BeginMoving while one is running, such as from a message dispatched inside the
    // loop, is refused.
    if (window.dragging_) return false;
    HWND wnd = ControlHandle(window);
    // StartDrag is always paired with EndDrag, which gets false on cancellation or exception.
    window.StartDrag(pressScreen);
    bool accept = false;
    TPoint last = pressScreen;
    // Ctrl starts from the keyboard state; afterwards only Ctrl key messages in the loop change
    // it.
    bool ctrl = DockPlatform().CtrlDown();
    TDragPlan outlined;
    {
        TCaptureScope capture(wnd);
        std::unique_ptr<TDesktopOutline> outline;
        // Without smooth dragging the window stays put, the planned place is drawn as an outline,
        // and the plan is applied after the loop; with it, DragTo moves the window live.
        if (!window.smoothDrag_) outline = std::make_unique<TDesktopOutline>();
        auto move = [&] {
            if (!outline) {
                window.DragTo(last, ctrl);
            } else {
                outlined = window.PlanDrag(last, ctrl);
                // A floating plan is outlined with the floating border width, a docking plan with
                // 1 pixel; a plan that neither docks nor floats leaves the previous outline
                // showing.
                const int frame = outlined.Float ? window.GetFloatingBorderSize().cx : 1;
                if (outlined.Dock || outlined.Float) outline->Move(outlined.Rect, frame);
            }
            // The cursor is set on every step, falling back to the arrow when the drag cursor has
            // no handle.
            HCURSOR shape = CursorHandle(window.DragCursor());
            ::SetCursor(shape ? shape : LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
        };
        try {
            // In outline mode the plan for the press point is drawn at once; smooth mode waits for
            // the first move.
            if (outline) move();
            RunCaptureLoop(wnd, [&](const MSG& msg) {
                if (msg.message == WM_LBUTTONUP) {
                    // The release point is tracked before accepting, so outlined holds the plan
                    // for the final position.
                    last = {msg.pt.x, msg.pt.y};
                    move();
                    accept = true;
                    return TLoopStep::End;
                }
                // A second press, a double click or Escape cancels, leaving accept false.
                if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK || IsKey(msg, VK_ESCAPE, true))
                    return TLoopStep::End;
                if (IgnoredButton(msg.message)) return TLoopStep::Swallow;
                if (IsKey(msg, VK_CONTROL, true) || IsKey(msg, VK_CONTROL, false)) {
                    // A Ctrl key-down sets the rule and a key-up clears it; each one redoes the
                    // step at the last point, and auto-repeat key-downs redo it too.
                    ctrl = IsKey(msg, VK_CONTROL, true);
                    move();
                    return TLoopStep::Swallow;
                }
                if (msg.message == WM_MOUSEMOVE) {
                    last = {msg.pt.x, msg.pt.y};
                    move();
                    return TLoopStep::Swallow;
                }
                return TLoopStep::Dispatch;
            });
        } catch (...) {
            // On an exception the outline is erased and the desktop unlocked, capture released,
            // and the drag ended as not accepted before rethrowing.
            if (outline) outline->End();
            capture.Release();
            window.EndDrag(false);
            throw;
        }
        // Closing this scope releases capture and erases the outline before ApplyDrag moves the
        // window.
        if (outline) outline->End();
    }
    // Only outline mode applies the plan here; in smooth mode the window is already where it was
    // dropped.
    if (accept && !window.smoothDrag_) window.ApplyDrag(outlined);
    window.EndDrag(accept);
    return accept;
}

bool TTBDockWindowsWin::BeginSizing(TTBCustomDockableWindow& window, uint8_t edges, TPoint pressScreen) {
    // Sizing is only for a floating window with a frame, and never during a drag.
    if (!window.floating_ || !window.floatParent_ || window.dragging_) return false;
    TTBFloatingWindowParent& frame = *window.floatParent_;
    // Capture and sizing act on the frame's window, not the dockable window's.
    HWND wnd = ControlHandle(frame);
    const TRect original = frame.BoundsRect();
    const TSize nc = frame.NonClientSize();
    TSize minClient{}, maxClient{};
    window.GetMinMaxSize(minClient, maxClient);
    // Limits cover the whole frame: minClient {40,20} with nc {8,24} gives at least 48x44, and
    // never less than 1x1.
    const TSize minSize{std::max(minClient.cx + nc.cx, 1), std::max(minClient.cy + nc.cy, 1)};
    // A maximum of zero is passed wherever the window gives no positive client maximum.
    const TSize maxSize{maxClient.cx > 0 ? maxClient.cx + nc.cx : 0, maxClient.cy > 0 ? maxClient.cy + nc.cy : 0};
    TRect current = original;
    bool accept = false;
    // ResizeBegin is matched by ResizeEnd on every path, including the exception.
    window.ResizeBegin(edges);
    auto apply = [&](const TRect& r) { frame.SetBounds(r.Left, r.Top, r.Width(), r.Height()); };
    {
        TCaptureScope capture(wnd);
        std::unique_ptr<TCursorClip> clip;
        // When the window asks, the pointer is kept inside the work area that holds the original
        // frame.
        if (window.ResizeClipsCursor()) clip = std::make_unique<TCursorClip>(WorkAreaOf(original));
        std::unique_ptr<TDesktopOutline> outline;
        if (!window.smoothDrag_) outline = std::make_unique<TDesktopOutline>();
        auto track = [&](POINT pt) {
            // Each rectangle comes from the original bounds plus the total offset from the press;
            // pressing at (500,300) and moving to (530,310) gives a delta of (30,10).
            TRect r = ResizedRect(original, edges, {pt.x - pressScreen.X, pt.y - pressScreen.Y}, minSize, maxSize);
            window.ResizeTrack(r, original, edges);
            // current keeps the last tracked rectangle for applying on release.
            current = r;
            if (outline) outline->Move(r, window.GetFloatingBorderSize().cx);
            else apply(r);
        };
        try {
            RunCaptureLoop(wnd, [&](const MSG& msg) {
                if (msg.message == WM_LBUTTONUP) {
                    track(msg.pt);
                    accept = true;
                    return TLoopStep::End;
                }
                if (msg.message == WM_LBUTTONDBLCLK || IsKey(msg, VK_ESCAPE, true)) return TLoopStep::End;
                // Further left presses are swallowed here, whereas BeginMoving cancels on them.
                if (IgnoredButton(msg.message) || msg.message == WM_LBUTTONDOWN) return TLoopStep::Swallow;
                if (msg.message == WM_MOUSEMOVE) {
                    track(msg.pt);
                    return TLoopStep::Swallow;
                }
                return TLoopStep::Dispatch;
            });
        } catch (...) {
            if (outline) outline->End();
            clip.reset();
            capture.Release();
            // In smooth mode the frame was resized live, so an exception puts back the original
            // bounds.
            if (window.smoothDrag_) apply(original);
            window.ResizeEnd();
            throw;
        }
        if (outline) outline->End();
    }
    // In outline mode this is the first time the frame changes size.
    if (accept) apply(current);
    else if (window.smoothDrag_) apply(original);  // cancelled: the frame goes back to its size
    window.ResizeEnd();
    return accept;
}

bool TTBDockWindowsWin::WindowMessage(TTBCustomDockableWindow& window, uint32_t Msg, uintptr_t WParam, intptr_t LParam,
                                      intptr_t& Result) {
    // Nothing but the frame's size before the window's peer is in place (during its creation).
    if (!window.Peer() && Msg != WM_NCCALCSIZE) return false;
    // wnd is null only while WM_NCCALCSIZE arrives during creation.
    HWND wnd = window.Peer() ? static_cast<HWND>(window.Peer()->Handle()) : nullptr;
    // Dragging is possible when docked on a dock that allows it, or when floating.
    const bool canDrag = (window.docked_ && window.currentDock_->IsDragAllowed()) || window.floating_;
    switch (Msg) {
        case WM_NCCALCSIZE: {
            if (!window.docked_) return false;
            auto* rect = reinterpret_cast<RECT*>(LParam);
            TSize nc{};
            window.GetDockedNCArea(nc);
            const TPoint o = DockedClientOrigin(window.currentDock_->Vertical(), window.currentDock_->IsDragAllowed(),
                                                window.DragHandleSize());
            const int width = rect->right - rect->left, height = rect->bottom - rect->top;
            rect->left += o.X;
            rect->top += o.Y;
            // With window rect (0,0)-(200,30), origin (11,2) and nc {14,4}, the client becomes
            // (11,2)-(197,28); sizes are clamped at zero.
            rect->right = rect->left + std::max(width - nc.cx, 0);
            rect->bottom = rect->top + std::max(height - nc.cy, 0);
            Result = 0;
            return true;
        }
        case WM_NCPAINT: {
            if (!window.docked_) return false;
            // The frame is drawn by DrawDockedFrame and the message reported handled, so default
            // non-client painting does not draw over it.
            TWindowDC dc(wnd, GetWindowDC(wnd));
            if (dc) DrawDockedFrame(window, dc.Get());
            Result = 0;
            return true;
        }
        case WM_NCRBUTTONUP:
            // A right click on the docked frame asks for the context menu.
            if (!window.docked_) return false;
            // The click's screen point in LParam becomes the context menu position.
            SendMessageW(wnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(wnd), LParam);
            Result = 0;
            return true;
        case WM_RBUTTONUP:
            // In the client area the context menu follows the button's release.
            PostMessageW(wnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(wnd), static_cast<LPARAM>(GetMessagePos()));
            return false;
        case WM_CONTEXTMENU:
            // When HandleContextMenu does not handle it, default processing runs.
            if (!HandleContextMenu(&window, wnd, LParam, window.popupMenu_, window.OnContextPopup)) return false;
            Result = 0;
            return true;
        case WM_PRINT:
            // The docked frame (border, handle, close button) and the content into another DC.
            Result = HandleWMPrint(wnd, WParam, LParam, [&window](HWND, HDC dc) { DrawDockedFrame(window, dc); });
            return true;
        case WM_PRINTCLIENT:
            PrintControlClient(window, reinterpret_cast<HDC>(WParam));
            Result = 0;
            return true;
        case WM_ERASEBKGND: {
            // On a dock whose background reaches its windows: that background, lined up with the
            // dock's own.
            if (!window.docked_ || !window.currentDock_->BackgroundOnWindows() ||
                !window.currentDock_->HandleAllocated())
                return false;
            // The DC origin is shifted by the window's offset in the dock so the dock paints in
            // its own coordinates; a client (0,0)-(100,20) at offset (50,3) asks the dock for
            // (50,3)-(150,23). The old origin is put back afterwards.
            HDC dc = reinterpret_cast<HDC>(WParam);
            RECT r;
            GetClientRect(wnd, &r);
            POINT origin{0, 0};
            MapWindowPoints(wnd, ControlHandle(*window.currentDock_), &origin, 1);
            POINT old;
            SetWindowOrgEx(dc, origin.x, origin.y, &old);
            window.currentDock_->DrawBackground(
                dc, {r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y});
            SetWindowOrgEx(dc, old.x, old.y, nullptr);
            // Nonzero tells the system the background is erased.
            Result = 1;
            return true;
        }
        case WM_NCHITTEST: {
            if (!window.docked_) return false;
            RECT wr;
            GetWindowRect(wnd, &wr);
            const TPoint p = MsgPoint(LParam);
            const TTBDockedHit hit =
                DockedHitTest({p.X - wr.left, p.Y - wr.top}, {wr.right - wr.left, wr.bottom - wr.top},
                              window.currentDock_->Vertical(), window.currentDock_->IsDragAllowed(),
                              window.DragHandleSize(), window.closeButtonWhenDocked_);
            // Everything outside the client area and close button, borders included, is reported
            // as the drag handle.
            Result = hit == dhtClient ? HTCLIENT : hit == dhtCloseButton ? HTCLOSE : kHitDragHandle;
            return true;
        }
        case WM_SETCURSOR: {
            // The size-all cursor is only for this window's own drag-handle hit; OverDragHandle
            // then separates the grip from the plain border, which keeps the default cursor.
            if (!window.docked_ || reinterpret_cast<HWND>(WParam) != wnd || LOWORD(LParam) != kHitDragHandle)
                return false;
            POINT p;
            GetCursorPos(&p);
            RECT wr;
            GetWindowRect(wnd, &wr);
            if (!window.currentDock_->IsDragAllowed() ||
                !OverDragHandle({p.x - wr.left, p.y - wr.top}, window.currentDock_->Vertical(), window.DragHandleSize(),
                                window.dragHandleStyle_))
                return false;
            ::SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_SIZEALL)));
            // TRUE stops further cursor processing.
            Result = TRUE;
            return true;
        }
        case WM_NCLBUTTONDOWN: {
            if (!window.docked_) return false;
            const TPoint p = MsgPoint(LParam);
            // The window closes only if the button was released over it.
            if (WParam == HTCLOSE) {
                if (TrackDockedCloseButton(window)) window.Close();
            } else if (WParam == static_cast<WPARAM>(kHitDragHandle) && canDrag) {
                BeginMoving(window, p);
            }
            Result = 0;
            return true;
        }
        case WM_NCLBUTTONDBLCLK:
            if (!window.docked_ || WParam != static_cast<WPARAM>(kHitDragHandle)) return false;
            // A double click on the handle floats the window only when both options allow it;
            // otherwise it is still swallowed.
            if (window.dblClickUndock_ && window.dockMode_ == dmCanFloat) window.Float();
            Result = 0;
            return true;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            if (!canDrag) return false;
            bool exists = false;
            // Clicks on a child control go to normal handling instead of starting a drag.
            window.ControlExistsAtPos(MsgPoint(LParam), exists);
            if (exists) return false;
            if (Msg == WM_LBUTTONDBLCLK) {
                // A double click floats a docked window or docks a floating one back.
                if (window.docked_ && window.dblClickUndock_ && window.dockMode_ == dmCanFloat) window.Float();
                else if (window.floating_) window.DockBack();
            } else {
                // BeginMoving expects a screen point, so the client coordinates are converted
                // first.
                POINT p{MsgPoint(LParam).X, MsgPoint(LParam).Y};
                ClientToScreen(wnd, &p);
                BeginMoving(window, {p.x, p.y});
            }
            Result = 0;
            return true;
        }
        case WM_NCMOUSEMOVE: {
            if (!window.docked_ || !window.closeButtonWhenDocked_) return false;
            const bool hot = WParam == HTCLOSE;
            // TME_NONCLIENT requests WM_NCMOUSELEAVE so the hot state clears when the pointer
            // leaves; the request is renewed on each move.
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE | TME_NONCLIENT, wnd, 0};
            TrackMouseEvent(&track);
            if (hot != window.closeHot_) {
                window.closeHot_ = hot;
                RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
            }
            // Returning false lets default processing continue.
            return false;
        }
        case WM_NCMOUSELEAVE:
            if (window.closeHot_) {
                window.closeHot_ = false;
                RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
            }
            return false;
        case WM_CANCELMODE:
            // Ends any capture loop of the window.
            if (GetCapture() == wnd) ReleaseCapture();
            return false;
        case WM_CAPTURECHANGED:
            // A loop waiting for its next message notices at once.
            PostMessageW(wnd, WM_NULL, 0, 0);
            return false;
        default: return false;
    }
}

}  // namespace mosaro
