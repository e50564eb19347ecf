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
#include "toolbars/DockPlatform.h"
#include "toolbars/win32/TBCanvas.h"

namespace mosaro {

namespace {

bool Inside(const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

}  // namespace

void TTXFloatingWindowParent::SetCloseHot(bool hot) {
    if (hot == closeHot_) return;
    closeHot_ = hot;
    if (!HandleAllocated()) return;
    HWND wnd = ControlHandle(*this);
    TWindowDC dc(wnd, GetWindowDC(wnd));
    TTXTheme* theme = ContainerTheme();
    if (!dc || !theme) return;
    RECT wr;
    GetWindowRect(wnd, &wr);
    TTXWindowInfo info;
    GetWindowInfo(info, rpCloseButton);
    TTBCanvas canvas(dc.Get());
    theme->PaintFloatingBorder(canvas, {0, 0, wr.right - wr.left, wr.bottom - wr.top}, info);
}

bool TTXFloatingWindowParent::WindowMessage(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) {
    TTBCustomDockableWindow* w = DockableWindow();
    TTXTheme* theme = ContainerTheme();
    if (!HandleAllocated() || !w || !theme) return TTBFloatingWindowParent::WndProc(Msg, WParam, LParam, Result);
    HWND wnd = ControlHandle(*this);
    const TSize border = w->GetFloatingBorderSize();
    const int caption = w->ShowCaption() ? DockPlatform().SmallCaptionHeight() : 0;
    switch (Msg) {
        case WM_NCCALCSIZE: {
            auto* r = reinterpret_cast<RECT*>(LParam);
            r->left += border.cx;
            r->right = std::max(r->left, r->right - border.cx);
            r->top += border.cy + caption;
            r->bottom = std::max(r->top, r->bottom - border.cy);
            Result = 0;
            return true;
        }
        case WM_NCHITTEST: {
            RECT wr;
            GetWindowRect(wnd, &wr);
            const int x = static_cast<short>(LOWORD(LParam)) - wr.left, y = static_cast<short>(HIWORD(LParam)) - wr.top;
            const int width = wr.right - wr.left, height = wr.bottom - wr.top;
            TTXWindowInfo info;
            GetWindowInfo(info, 0);
            if (w->Resizable()) {
                const int corner = caption + border.cy;
                const bool left = x < border.cx, right = x >= width - border.cx;
                const bool top = y < border.cy, bottom = y >= height - border.cy;
                const bool nearTop = y < corner, nearBottom = y >= height - corner;
                const bool nearLeft = x < corner, nearRight = x >= width - corner;
                if ((left && nearTop) || (top && nearLeft)) Result = HTTOPLEFT;
                else if ((right && nearTop) || (top && nearRight)) Result = HTTOPRIGHT;
                else if ((left && nearBottom) || (bottom && nearLeft)) Result = HTBOTTOMLEFT;
                else if ((right && nearBottom) || (bottom && nearRight)) Result = HTBOTTOMRIGHT;
                else if (left) Result = HTLEFT;
                else if (right) Result = HTRIGHT;
                else if (top) Result = HTTOP;
                else if (bottom) Result = HTBOTTOM;
                else Result = 0;
                if (Result) return true;
            }
            if (caption > 0) {
                if ((info.CloseButtonState & cbsVisible) &&
                    Inside(GetFloatingCloseButtonRect(info, true, caption), x, y))
                    Result = HTCLOSE;
                else if (Inside(GetFloatingCaptionRect(info, true, false, caption), x, y))
                    Result = HTCAPTION;
                else
                    Result = y < border.cy + caption ? HTBORDER : HTCLIENT;
                return true;
            }
            Result = (x < border.cx || y < border.cy || x >= width - border.cx || y >= height - border.cy) ? HTBORDER
                                                                                                          : HTCLIENT;
            return true;
        }
        case WM_NCPAINT:
        case WM_NCACTIVATE: {
            TWindowDC dc(wnd, GetWindowDC(wnd));
            if (dc) {
                RECT wr, cr;
                GetWindowRect(wnd, &wr);
                GetClientRect(wnd, &cr);
                POINT origin{0, 0};
                MapWindowPoints(wnd, nullptr, &origin, 1);
                const int cx = origin.x - wr.left, cy = origin.y - wr.top;
                const int saved = SaveDC(dc.Get());
                ExcludeClipRect(dc.Get(), cx, cy, cx + cr.right, cy + cr.bottom);
                TTXWindowInfo info;
                GetWindowInfo(info, rpBorder | rpCaption | rpCloseButton);
                {
                    TTBCanvas canvas(dc.Get());
                    theme->PaintFloatingBorder(canvas, {0, 0, wr.right - wr.left, wr.bottom - wr.top}, info);
                }
                RestoreDC(dc.Get(), saved);
            }
            Result = Msg == WM_NCACTIVATE ? TRUE : 0;
            return true;
        }
        case WM_NCMOUSEMOVE: {
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE | TME_NONCLIENT, wnd, 0};
            TrackMouseEvent(&track);
            SetCloseHot(WParam == HTCLOSE);
            return TTBFloatingWindowParent::WndProc(Msg, WParam, LParam, Result);
        }
        case WM_NCMOUSELEAVE:
        case WM_MOUSELEAVE:
            SetCloseHot(false);
            return TTBFloatingWindowParent::WndProc(Msg, WParam, LParam, Result);
        case WM_NCLBUTTONDOWN: {
            if (WParam != HTCLOSE) return TTBFloatingWindowParent::WndProc(Msg, WParam, LParam, Result);
            // The close button is pushed while the pointer stays on it; released on it, it closes.
            closePushed_ = true;
            SetCloseHot(true);
            RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
            SetCapture(wnd);
            bool inside = true;
            {
                // However the loop ends, the button is let go and the capture given back.
                const ScopeExit release([this, wnd] {
                    if (GetCapture() == wnd) ReleaseCapture();
                    closePushed_ = false;
                    closeHot_ = false;
                    RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
                });
                for (;;) {
                    if (GetCapture() != wnd) {
                        inside = false;
                        break;
                    }
                    MSG msg;
                    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
                    if (got == 0) {
                        PostQuitMessage(static_cast<int>(msg.wParam));
                        inside = false;
                        break;
                    }
                    if (got < 0) {
                        inside = false;
                        break;
                    }
                    if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
                        RECT wr;
                        GetWindowRect(wnd, &wr);
                        TTXWindowInfo info;
                        GetWindowInfo(info, 0);
                        inside = Inside(GetFloatingCloseButtonRect(info, true, caption), msg.pt.x - wr.left,
                                        msg.pt.y - wr.top);
                        const bool pushed = inside;
                        if (pushed != closePushed_) {
                            closePushed_ = pushed;
                            RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
                        }
                        if (msg.message == WM_LBUTTONUP) break;
                        continue;
                    }
                    TranslateMessage(&msg);
                    DispatchMessageW(&msg);
                }
            }
            if (inside) w->Close();
            Result = 0;
            return true;
        }
        case WM_WINDOWPOSCHANGING: {
            auto* pos = reinterpret_cast<WINDOWPOS*>(LParam);
            RECT wr;
            GetWindowRect(wnd, &wr);
            const bool keepsSize =
                (pos->flags & SWP_NOSIZE) || (pos->cx == wr.right - wr.left && pos->cy == wr.bottom - wr.top);
            if (snapDistance_ > 0 && !(pos->flags & SWP_NOMOVE) && keepsSize) {
                const TRect area = WorkAreaOf({wr.left, wr.top, wr.right, wr.bottom});
                const TPoint p = SnappedPosition({pos->x, pos->y}, area);
                pos->x = p.X;
                pos->y = p.Y;
            }
            return TTBFloatingWindowParent::WndProc(Msg, WParam, LParam, Result);
        }
        default: return TTBFloatingWindowParent::WndProc(Msg, WParam, LParam, Result);
    }
}

void TTXFloatingWindowParent::CreateParams(TCreateParams& Params) const {
    // The frame is the theme's: no system caption, border or sizing frame.
    Params.Style = WS_POPUP | WS_CLIPCHILDREN;
    Params.ExStyle = WS_EX_TOOLWINDOW;
}

}  // namespace mosaro
