// The themed floating frame's window: a borderless popup whose frame (border, small caption and
// close button) the frame works out and the theme paints; the close button follows the pointer,
// and a moved frame snaps to the work area's edges.
#include <windows.h>

#include <algorithm>

#include "classlib/ScopeExit.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/WindowHandle.h"
#include "themes/TXContainer.h"
#include "themes/TXFloatingWindow.h"
#include "themes/TXTheme.h"
#include "themes/TXThemeGeometry.h"
#include "themes/win32/TXContainerWindowsWin.h"
#include "toolbars/DockPlatform.h"
#include "toolbars/win32/TBCanvas.h"

namespace mosaro {

namespace {

// Half-open test, matching how RECT extents are counted: for R {0, 0, 10, 10}, x 9 lies inside but
// x 10 does not.
bool Inside(const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

// The frame's window takes the shape its theme paints: a border whose corner pixels are cut leaves
// them out of the window too. Nothing is done when the window has that shape already.
void FitFrameShape(HWND wnd, bool cutCorners) {
    RECT wr;
    GetWindowRect(wnd, &wr);
    const int w = wr.right - wr.left, h = wr.bottom - wr.top;
    // The empty region only receives the window's current one. GetWindowRgn returns ERROR when the
    // window has no region, so Shaped is false for an unshaped window, and also when the region
    // could not be created.
    TGdiRegion current(CreateRectRgn(0, 0, 0, 0));
    const bool shaped = current && GetWindowRgn(wnd, current.Get()) != ERROR;
    // Without cut corners, or when the window is too small to have four separate corner pixels,
    // any earlier region is removed so the whole rectangle shows again. An unshaped window is left
    // alone, which avoids a needless repaint.
    if (!cutCorners || w < 2 || h < 2) {
        if (shaped) SetWindowRgn(wnd, nullptr, TRUE);
        return;
    }
    // Window regions are relative to the window's top-left corner. For a 100x40 window, this
    // region spans 0..100 by 0..40, and the loop cuts the pixels (0,0), (99,0), (0,39) and
    // (99,39).
    TGdiRegion wanted(CreateRectRgn(0, 0, w, h));
    if (!wanted) return;
    for (const POINT corner : {POINT{0, 0}, POINT{w - 1, 0}, POINT{0, h - 1}, POINT{w - 1, h - 1}}) {
        const TGdiRegion pixel(CreateRectRgn(corner.x, corner.y, corner.x + 1, corner.y + 1));
        // A corner pixel whose region could not be made stays in the shape.
        if (pixel) CombineRgn(wanted.Get(), wanted.Get(), pixel.Get(), RGN_DIFF);
    }
    // Repeated size or frame notifications that come to the same shape neither reset the region
    // nor repaint.
    if (shaped && EqualRgn(current.Get(), wanted.Get())) return;
    // On success the system owns the region, so Detach keeps TGdiRegion from deleting it. On
    // failure Wanted still owns it and frees it.
    if (SetWindowRgn(wnd, wanted.Get(), TRUE)) wanted.Detach();  // the window owns it now
}

}  // namespace

// Fills the info with rpCloseButton alone, where the non-client paint also asks for border and
// caption. It paints in the window's own coordinates, with its top-left corner at (0, 0).
void TWindowsTXContainerWindows::PaintCloseButton(TTXFloatingWindowParent& frame) {
    if (!frame.HandleAllocated()) return;
    HWND wnd = ControlHandle(frame);
    // A window DC is needed because the button lies in the non-client area, which a client DC
    // cannot reach.
    TWindowDC dc(wnd, GetWindowDC(wnd));
    TTXTheme* theme = ContainerTheme();
    if (!dc || !theme) return;
    RECT wr;
    GetWindowRect(wnd, &wr);
    TTXWindowInfo info;
    frame.GetWindowInfo(info, rpCloseButton);
    TTBCanvas canvas(dc.Get());
    theme->PaintFloatingBorder(canvas, {0, 0, wr.right - wr.left, wr.bottom - wr.top}, info);
}

// Runs its own message loop while the button is held. The button is drawn pushed and hot, and the
// mouse is captured. Mouse moves and the button's release are handled here and not dispatched;
// every other message is dispatched as usual. Returns true only when the release happens over the
// button, which lets the caller close the window.
bool TWindowsTXContainerWindows::TrackCloseButton(TTXFloatingWindowParent& frame, int caption) {
    HWND wnd = ControlHandle(frame);
    frame.closePushed_ = true;
    frame.SetCloseHot(true);
    // RDW_FRAME takes in the non-client area where the button lives. RDW_UPDATENOW shows the
    // pushed state before the loop waits for input.
    RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    SetCapture(wnd);
    bool inside = true;
    {
        // However the loop ends, the button is let go and the capture given back.
        const ScopeExit release([&frame, wnd] {
            if (GetCapture() == wnd) ReleaseCapture();
            frame.closePushed_ = false;
            frame.closeHot_ = false;
            RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        });
        for (;;) {
            // Losing the capture, to another window or through a dispatched message, ends tracking
            // as a cancel.
            if (GetCapture() != wnd) {
                inside = false;
                break;
            }
            MSG msg;
            const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
            // GetMessage returns 0 when it takes WM_QUIT from the queue. Posting it again lets the
            // outer loop see it and end, and the click counts as cancelled.
            if (got == 0) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                inside = false;
                break;
            }
            // A negative result is GetMessage's error return, and it also cancels the click.
            if (got < 0) {
                inside = false;
                break;
            }
            if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
                RECT wr;
                GetWindowRect(wnd, &wr);
                TTXWindowInfo info;
                frame.GetWindowInfo(info, 0);
                // msg.pt is in screen coordinates, so the window's origin is subtracted to match
                // the button rect. For a window at (200,100) and the pointer at (290,105), the
                // tested point is (90,5).
                inside = Inside(GetFloatingCloseButtonRect(info, true, caption), msg.pt.x - wr.left, msg.pt.y - wr.top);
                const bool pushed = inside;
                // Repaints only when the pushed state flips, so moving within the button does not
                // redraw on every message.
                if (pushed != frame.closePushed_) {
                    frame.closePushed_ = pushed;
                    RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
                }
                // The release ends the loop wherever it happens; Inside, just updated, tells
                // whether it was over the button.
                if (msg.message == WM_LBUTTONUP) break;
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    // False on every cancel path, otherwise the last position test.
    return inside;
}

// Returning true means the message is handled and Result holds its answer. Returning false leaves
// it to default processing; the mouse-move, leave and position messages update state and still
// return false. Nothing is handled without a window handle, dockable window or theme.
bool TWindowsTXContainerWindows::FloatingFrameMessage(TTXFloatingWindowParent& frame, uint32_t msg, uintptr_t wParam,
                                                      intptr_t lParam, intptr_t& result) {
    TTBCustomDockableWindow* w = frame.DockableWindow();
    TTXTheme* theme = ContainerTheme();
    if (!frame.HandleAllocated() || !w || !theme) return false;
    HWND wnd = ControlHandle(frame);
    const TSize border = w->GetFloatingBorderSize();
    // The caption height is 0 when no caption is shown. The size, hit-test and click cases below
    // all use it.
    const int caption = w->ShowCaption() ? DockPlatform().SmallCaptionHeight() : 0;
    switch (msg) {
        case WM_NCCALCSIZE: {
            // The proposed window rect shrinks to the client rect. The max calls keep it from
            // inverting when the window is smaller than its frame: with border 3 and width 4, left
            // becomes 3 and right max(3, 1) = 3, giving a zero-width client.
            auto* r = reinterpret_cast<RECT*>(lParam);
            r->left += border.cx;
            r->right = std::max(r->left, r->right - border.cx);
            r->top += border.cy + caption;
            r->bottom = std::max(r->top, r->bottom - border.cy);
            result = 0;
            return true;
        }
        case WM_NCHITTEST: {
            RECT wr;
            GetWindowRect(wnd, &wr);
            // The casts to short keep coordinates negative on monitors left of or above the
            // primary one.
            const int x = static_cast<short>(LOWORD(lParam)) - wr.left, y = static_cast<short>(HIWORD(lParam)) - wr.top;
            const int width = wr.right - wr.left, height = wr.bottom - wr.top;
            TTXWindowInfo info;
            frame.GetWindowInfo(info, 0);
            if (w->Resizable()) {
                // A point on one edge counts as a corner within Corner pixels of the adjacent
                // edge. With border 4 and caption 16, the point x 2, y 15 gives HTTOPLEFT, since
                // 15 < 20.
                const int corner = caption + border.cy;
                const bool left = x < border.cx, right = x >= width - border.cx;
                const bool top = y < border.cy, bottom = y >= height - border.cy;
                const bool nearTop = y < corner, nearBottom = y >= height - corner;
                const bool nearLeft = x < corner, nearRight = x >= width - corner;
                if ((left && nearTop) || (top && nearLeft)) result = HTTOPLEFT;
                else if ((right && nearTop) || (top && nearRight)) result = HTTOPRIGHT;
                else if ((left && nearBottom) || (bottom && nearLeft)) result = HTBOTTOMLEFT;
                else if ((right && nearBottom) || (bottom && nearRight)) result = HTBOTTOMRIGHT;
                else if (left) result = HTLEFT;
                else if (right) result = HTRIGHT;
                else if (top) result = HTTOP;
                else if (bottom) result = HTBOTTOM;
                else result = 0;
                // A point away from every edge falls through to the caption tests.
                if (result) return true;
            }
            // The close button is tested before the caption rect, so it wins where both hold the
            // point. The rest of the top band gives HTBORDER, which neither moves nor resizes the
            // window.
            if (caption > 0) {
                if ((info.CloseButtonState & cbsVisible) &&
                    Inside(GetFloatingCloseButtonRect(info, true, caption), x, y))
                    result = HTCLOSE;
                else if (Inside(GetFloatingCaptionRect(info, true, false, caption), x, y))
                    result = HTCAPTION;
                else
                    result = y < border.cy + caption ? HTBORDER : HTCLIENT;
                return true;
            }
            // Without a caption, only the border band counts as non-client.
            result = (x < border.cx || y < border.cy || x >= width - border.cx || y >= height - border.cy) ? HTBORDER
                                                                                                          : HTCLIENT;
            return true;
        }
        case WM_NCPAINT:
        case WM_NCACTIVATE: {
            // Both messages paint the theme's frame and are not passed on, so the system never
            // draws its own frame over it, active or not.
            TWindowDC dc(wnd, GetWindowDC(wnd));
            if (dc) {
                RECT wr, cr;
                GetWindowRect(wnd, &wr);
                GetClientRect(wnd, &cr);
                POINT origin{0, 0};
                MapWindowPoints(wnd, nullptr, &origin, 1);
                // The client's screen origin minus the window's gives the client's offset in the
                // window. For a window at (100,50) with its client origin at (103,69), the client
                // starts at (3,19).
                const int cx = origin.x - wr.left, cy = origin.y - wr.top;
                // Excluding the client keeps the frame paint off it; SaveDC/RestoreDC undo the
                // exclusion afterwards.
                const int saved = SaveDC(dc.Get());
                ExcludeClipRect(dc.Get(), cx, cy, cx + cr.right, cy + cr.bottom);
                TTXWindowInfo info;
                frame.GetWindowInfo(info, rpBorder | rpCaption | rpCloseButton);
                {
                    // The canvas lives in its own scope so it is gone before RestoreDC.
                    TTBCanvas canvas(dc.Get());
                    theme->PaintFloatingBorder(canvas, {0, 0, wr.right - wr.left, wr.bottom - wr.top}, info);
                }
                RestoreDC(dc.Get(), saved);
            }
            // For WM_NCACTIVATE, TRUE lets the activation change go ahead.
            result = msg == WM_NCACTIVATE ? TRUE : 0;
            return true;
        }
        case WM_NCMOUSEMOVE: {
            // TME_NONCLIENT asks for WM_NCMOUSELEAVE when the pointer leaves the frame, which
            // clears the hot button.
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE | TME_NONCLIENT, wnd, 0};
            TrackMouseEvent(&track);
            // wParam is the hit-test code, so the button is hot exactly while the pointer is over
            // HTCLOSE.
            frame.SetCloseHot(wParam == HTCLOSE);
            return false;
        }
        case WM_NCMOUSELEAVE:
        case WM_MOUSELEAVE:
            frame.SetCloseHot(false);
            return false;
        case WM_NCLBUTTONDOWN:
            // Other non-client clicks, such as a caption drag or a resize, keep their default
            // handling.
            if (wParam != HTCLOSE) return false;
            if (TrackCloseButton(frame, caption)) w->Close();
            result = 0;
            return true;
        case WM_WINDOWPOSCHANGED:
            // A new size or frame (a theme switch recalculates the frame) may need a new shape.
            if (!(reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_NOSIZE) ||
                (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_FRAMECHANGED))
                FitFrameShape(wnd, theme->FloatingBorderCutsCorners());
            return false;
        // Only a pure move is snapped: a resize, even one that also moves, keeps its position. The
        // work area comes from the window's rect before the move.
        case WM_WINDOWPOSCHANGING: {
            auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
            RECT wr;
            GetWindowRect(wnd, &wr);
            const bool keepsSize =
                (pos->flags & SWP_NOSIZE) || (pos->cx == wr.right - wr.left && pos->cy == wr.bottom - wr.top);
            if (frame.SnapDistance() > 0 && !(pos->flags & SWP_NOMOVE) && keepsSize) {
                const TRect area = WorkAreaOf({wr.left, wr.top, wr.right, wr.bottom});
                const TPoint p = frame.SnappedPosition({pos->x, pos->y}, area);
                pos->x = p.X;
                pos->y = p.Y;
            }
            return false;
        }
        default: return false;
    }
}

bool TWindowsTXContainerWindows::FloatingFrameParams(const TTXFloatingWindowParent&,
                                                     TWinControl::TCreateParams& params) {
    // The frame is the theme's: no system caption, border or sizing frame.
    params.Style = WS_POPUP | WS_CLIPCHILDREN;
    // WS_EX_TOOLWINDOW keeps the frame off the taskbar.
    params.ExStyle = WS_EX_TOOLWINDOW;
    return true;
}

}  // namespace mosaro
