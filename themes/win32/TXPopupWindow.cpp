/*
 * Creates and paints themed popup windows. The factory builds a plain or a chevron popup and picks
 * a window class that carries CS_DROPSHADOW when the system shadow applies. Otherwise, once the
 * popup is shown, a drawn shadow window is planned and placed behind it. Non-client and client
 * painting go to the container theme, falling back to the base window when there is none.
 * ShowPopup sets the keyboard cues on the first top-level show and then either starts an animation
 * or shows the window and posts the notice that creates the shadow.
 */
#include "themes/win32/TXPopupWindow.h"

#include <memory>

#include "classlib/Exceptions.h"
#include "classlib/SystemColors.h"
#include "classlib/win32/GdiHandle.h"
#include "themes/TXItemViewer.h"
#include "themes/TXMenuAnimation.h"
#include "themes/TXPlatform.h"
#include "themes/TXTheme.h"
#include "themes/TXThemeManager.h"
#include "themes/win32/TXThemeDrawing.h"
#include "toolbars/TBSettings.h"
#include "toolbars/win32/TBCanvas.h"
#include "toolbars/win32/TBCommonWin.h"

namespace mosaro {

namespace {

// The class style is fixed for each window class, so the drop-shadow style needs a second class.
constexpr const char* kPopupClass = "MosaroTXPopupWindow";
constexpr const char* kShadowPopupClass = "MosaroTXPopupWindowS";
// The drawn shadow: four pixels wide, a quarter opaque.
constexpr int kShadowSize = 4;
constexpr int kShadowOpacity = 61;

class WindowsFactory final : public ITXPopupFactory {
public:
    std::unique_ptr<TTBPopupWindow> CreatePopup(TTBView* parentView, TTBCustomItem& item, bool customizing,
                                                bool chevron) override {
        return TTXPopupWindow::Make(parentView, item, customizing, chevron);
    }
};

// Converts the viewer's bounds to screen coordinates through its view's host window; with no host
// the bounds are returned unchanged.
TRect ScreenRectOf(const TTBItemViewer& viewer) {
    ITBViewHost* host = viewer.View().Window();
    const TRect& b = viewer.BoundsRect;
    const TPoint tl = host ? host->ClientToScreen({b.Left, b.Top}) : TPoint{b.Left, b.Top};
    return {tl.X, tl.Y, tl.X + b.Width(), tl.Y + b.Height()};
}

// A rect with zero or negative width or height counts as empty.
bool NonEmpty(const TRect& r) { return r.Right > r.Left && r.Bottom > r.Top; }

// A viewer that paints an item through the theme.
bool IsThemedViewer(TTBItemViewer& viewer) { return dynamic_cast<TTXItemViewer*>(&viewer) != nullptr; }

// The width of the popup's image column, as its first item viewer has it.
int PopupImageColumn(TTBView& view) {
    // Returns 0 with no theme or no viewers, and PaintScrollArrows then skips its bands.
    if (!ContainerTheme() || view.ViewerCount() == 0) return 0;
    return GetPopupMargin(*view.Viewers(0));
}

}  // namespace

ITXPopupFactory& WindowsTXPopupFactory() {
    static WindowsFactory factory;
    return factory;
}

std::unique_ptr<TTBPopupWindow> TTXPopupWindow::Make(TTBView* parentView, TTBCustomItem& item, bool customizing,
                                                     bool chevron) {
    // The view type comes from where the popup opens from, including whether it is a chevron's
    // popup.
    const TTXViewType viewType = mosaro::PopupViewType(PopupOriginOf(item, chevron));
    // The system's drop shadow needs a window class of its own.
    TTXTheme* theme = ContainerTheme();
    // The system shadow is used only when a theme exists and the rules accept the view type, the
    // theme's shadow type and the OS.
    const bool systemShadow =
        theme && UseSystemDropShadow(PopupShowsShadow(viewType), theme->GetPopupShadowType(), IsWindowsXP());
    const TClassParams params{systemShadow ? kShadowPopupClass : kPopupClass,
                              static_cast<UINT>(CS_SAVEBITS | (systemShadow ? CS_DROPSHADOW : 0))};
    // Chevron popups are built through TTXChevronPopupWindow; plain ones pass chevron as false.
    std::unique_ptr<TTXPopupWindow> w(chevron ? new TTXChevronPopupWindow(viewType, params)
                                              : new TTXPopupWindow(viewType, false, params));
    // The view is created only after the window object exists, and the caller owns the result.
    w->CreateView(parentView, item, customizing);
    return w;
}

TTXPopupWindow::TTXPopupWindow(TTXViewType viewType, bool chevron, const TClassParams& params)
    : TTBPopupWindowWin(params), viewType_(viewType), chevron_(chevron) {}

// Destroys any drawn shadow along with the window.
TTXPopupWindow::~TTXPopupWindow() { DestroyShadow(); }

TComponentPtr<TTBPopupView> TTXPopupWindow::NewView(TTBView* parentView, TTBCustomItem& item, bool customizing) {
    return MakeComponent<TTXPopupView>(*this, parentView, &item, customizing);
}

bool TTXPopupWindow::GetShowShadow() const { return PopupShowsShadow(viewType_); }

// Returns the screen rect of the parent view's open viewer, or an empty TRect when there is no
// view, parent or open viewer.
TRect TTXPopupWindow::ParentItemScreenRect() const {
    TTBView* parent = view_ ? view_->ParentView() : nullptr;
    TTBItemViewer* viewer = parent ? parent->OpenViewer() : nullptr;
    return viewer ? ScreenRectOf(*viewer) : TRect{};
}

void TTXPopupWindow::CreateShadow() {
    // Any existing shadow is dropped first, so there is at most one.
    DestroyShadow();
    TTXTheme* theme = ContainerTheme();
    if (!theme || !Wnd()) return;
    TTXShadowRequest request;
    request.ShadowType = theme->GetPopupShadowType();
    request.ShowShadow = GetShowShadow();
    request.NT50OrLater = TXPlatform().VersionAtLeast(5, 0);
    TTBView* parent = view_ ? view_->ParentView() : nullptr;
    TTBItemViewer* viewer = parent ? parent->OpenViewer() : nullptr;
    request.ParentIsThemedViewer = viewer && IsThemedViewer(*viewer);
    request.Chevron = chevron_;
    request.ParentViewIsPopupMenu = parent && IsViewType(GetViewType(parent), vtPopupMenu);
    request.ParentItemScreenRect = ParentItemScreenRect();
    request.ExclusionRect = exclusion_;
    // The plan decides whether a shadow is made and which rect it leaves out.
    const TTXShadowPlan plan = PlanPopupShadow(request);
    if (!plan.Create) return;
    HWND owner = GetWindow(Wnd(), GW_OWNER);
    // The shadow is owned by the popup's owner window and covers the popup's bounds.
    shadow_ = std::make_unique<TShadows>(owner, BoundsRect(), plan.Excluded, kShadowSize, kShadowOpacity,
                                         ThemeSysParams().LowColor);
    // The shadow is placed behind the popup both before and after showing, so it stays beneath it
    // whatever showing does to the z-order.
    shadow_->PlaceBehind(Wnd());
    shadow_->Show();
    shadow_->PlaceBehind(Wnd());
}

void TTXPopupWindow::DestroyShadow() { shadow_.reset(); }

TSize TTXPopupWindow::NCSize() const {
    TTXTheme* theme = ContainerTheme();
    // Without a theme the base size is used; with a theme the theme's view border is the
    // non-client size on each axis.
    if (!theme) return TTBPopupWindowWin::NCSize();
    TPoint border;
    theme->GetViewBorder(viewType_, border);
    return {border.X, border.Y};
}

void TTXPopupWindow::PaintNCArea(HDC dc) {
    if (!dc) throw Exception("TXPopupNCPaintProc");
    TTXTheme* theme = ContainerTheme();
    if (!theme) {
        TTBPopupWindowWin::PaintNCArea(dc);
        return;
    }
    RECT wr;
    GetWindowRect(Wnd(), &wr);
    TTXPopupInfo info{};
    info.WindowHandle = Wnd();
    info.ViewType = viewType_;
    theme->GetViewBorder(viewType_, info.BorderSize);
    TTBView* parent = view_ ? view_->ParentView() : nullptr;
    TTBItemViewer* viewer = parent ? parent->OpenViewer() : nullptr;
    TRect parentRect;
    // The area to leave out is a toolbar-style parent viewer's screen rect, otherwise the
    // exclusion rect, shifted to window coordinates; parent (100,50,160,72) over a window at
    // (100,72) becomes (0,-22,60,0).
    if (viewer && viewer->IsToolbarStyle()) parentRect = ScreenRectOf(*viewer);
    else if (NonEmpty(exclusion_)) parentRect = exclusion_;
    if (NonEmpty(parentRect))
        info.ParentRect = {parentRect.Left - wr.left, parentRect.Top - wr.top, parentRect.Right - wr.left,
                           parentRect.Bottom - wr.top};
    const TRect window{0, 0, wr.right - wr.left, wr.bottom - wr.top};
    // Clipping out the client area limits the theme's whole-window painting to the border ring;
    // the DC is restored only after the canvas is gone.
    const int saved = SaveDC(dc);
    ExcludeClipRect(dc, info.BorderSize.X, info.BorderSize.Y, window.Right - info.BorderSize.X,
                    window.Bottom - info.BorderSize.Y);
    {
        TTBCanvas canvas(dc);
        theme->PaintPopupNCArea(canvas, window, info);
    }
    RestoreDC(dc, saved);
}

void TTXPopupWindow::PaintClient(HDC dc) {
    TTXTheme* theme = ContainerTheme();
    if (!theme) {
        TTBPopupWindowWin::PaintClient(dc);
        return;
    }
    RECT c;
    GetClientRect(Wnd(), &c);
    const TRect client = ToTRect(c);
    {
        TTBCanvas canvas(dc);
        // The view colour fills the whole client area first, then the subitems and the scroll
        // arrows are drawn over it.
        theme->PaintBackgnd(canvas, {}, client, client, theme->GetViewColor(viewType_), false, viewType_);
    }
    // With no view, only the background is painted.
    if (!view_) return;
    {
        TTBCanvas canvas(dc);
        view_->DrawSubitems(canvas);
    }
    PaintScrollArrows(dc);
}

void TTXPopupWindow::PaintScrollArrows(HDC dc) {
    TTXTheme* theme = ContainerTheme();
    if (theme && view_ && (view_->ShowUpArrow() || view_->ShowDownArrow())) {
        // The arrows' bands are painted like a selected menu row, as wide as the popup's image column.
        TTXMargins margins;
        theme->GetMargins(midMenuItem, margins);
        TTXItemInfo info{};
        info.ViewType = vtPopupMenu;
        info.Enabled = true;
        info.PopupMargin = PopupImageColumn(*view_);
        RECT c;
        GetClientRect(Wnd(), &c);
        // Bands are painted only when the image column is at least one pixel wide.
        if (info.PopupMargin >= 1) {
            TTBCanvas canvas(dc);
            if (view_->ShowUpArrow()) theme->PaintMenuItemFrame(canvas, {0, 0, c.right, kTBScrollArrowHeight}, info);
            if (view_->ShowDownArrow())
                theme->PaintMenuItemFrame(canvas, {0, c.bottom - kTBScrollArrowHeight, c.right, c.bottom}, info);
        }
    }
    // The base arrows are always drawn last, on top of any bands.
    TTBPopupWindowWin::PaintScrollArrows(dc);
}

void TTXPopupWindow::ShowPopup() {
    HWND wnd = Wnd();
    TTBView* parent = view_ ? view_->ParentView() : nullptr;
    // Runs only on the first show of a top-level popup, one with no parent view.
    if (!ShownOnce && view_ && !parent) {
        // The window's keyboard-cue state decides whether a top-level menu underlines at first.
        ShownOnce = true;
        SendMessageA(wnd, WM_CHANGEUISTATE, MAKEWPARAM(UIS_INITIALIZE, 0), 0);
        const LRESULT state = SendMessageA(wnd, WM_QUERYUISTATE, 0, 0);
        view_->SetShowAccelerators(!(state & UISF_HIDEACCEL));
    }
    // Animation runs only for a hidden window whose parent does not forbid it, and only when the
    // notice with wParam 1 is answered with 0.
    if (!IsWindowVisible(wnd) && !(parent && (parent->State & vsNoAnimation))) {
        const TTXPopupAnimation animation = ChoosePopupAnimation();
        if (animation != paNone && SendMessageA(wnd, WM_TB_POPUPSHOWING, 1, 0) == 0) {
            TTBAnimDirections direction = AnimationDirection;
            if (animation == paUnfold) {
                // Unfolding opens along both axes.
                if (!(direction & (tbadLeft | tbadRight))) direction |= tbadRight;
                if (!(direction & (tbadUp | tbadDown))) direction |= tbadDown;
            }
            StartPopupAnimation(wnd, animation == paFade, direction);
            return;
        }
    }
    // Without animation, any running animation is stopped, the window is shown without activation,
    // and the posted notice 3 later creates the shadow.
    StopPopupAnimation(wnd);
    SetWindowPos(wnd, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PostMessageA(wnd, WM_TB_POPUPSHOWING, 3, 0);
}

bool TTXPopupWindow::WndProc(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (msg) {
        case kTXGetViewTypeMessage:
            result = static_cast<LRESULT>(viewType_);
            return true;
        case kTXGetEffectiveColorMessage: {
            TTXTheme* theme = ContainerTheme();
            result = static_cast<LRESULT>(theme ? theme->GetViewColor(viewType_) : clMenu);
            return true;
        }
        case WM_TB_POPUPSHOWING:
            // Notices 2 and 3 create the shadow only once the window is visible and has none yet.
            if ((wParam == 2 || wParam == 3) && !shadow_ && IsWindowVisible(Wnd())) CreateShadow();
            result = 0;
            return true;
        case WM_NCPAINT: {
            // A window DC is used because the border lies outside the client area.
            TWindowDC dc(Wnd(), GetWindowDC(Wnd()));
            if (!dc) throw Exception("TTXPopupWindow.WMNCPaint");
            SelectNCUpdateRgn(Wnd(), dc.Get(), reinterpret_cast<HRGN>(wParam));
            PaintNCArea(dc.Get());
            result = 0;
            return true;
        }
        case WM_WINDOWPOSCHANGED: {
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
            // Hiding drops the shadow; moving or resizing a shadowed popup rebuilds it, while
            // showing is left to the notice; the base window always handles the message as well.
            if (pos->flags & SWP_HIDEWINDOW) {
                DestroyShadow();
            } else if (shadow_ && !(pos->flags & SWP_SHOWWINDOW) &&
                       (pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
                CreateShadow();
            }
            return TTBPopupWindowWin::WndProc(msg, wParam, lParam, result);
        }
        default: return TTBPopupWindowWin::WndProc(msg, wParam, lParam, result);
    }
}

}  // namespace mosaro
