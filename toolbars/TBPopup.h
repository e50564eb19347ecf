// Popup windows: a submenu or popup menu is a TTBPopupWindow hosting a TTBPopupView. This holds
// the portable half: the window's interface (a real window on Windows, a headless stand-in
// without the Windows platform and in tests), its creation and placement on the monitor, and the popup menu.
#pragma once

#include <memory>
#include <type_traits>

#include "classlib/SystemColors.h"
#include "toolbars/TBAnimMath.h"
#include "toolbars/TBView.h"

namespace mosaro {

enum TTBPopupAlignment : uint8_t { tbpaLeft, tbpaRight, tbpaCenter };

// What GetPopupPosition works on (screen coordinates).
struct TTBPopupPositionRec {
    bool PositionAsSubmenu = false;
    TTBPopupAlignment Alignment = tbpaLeft;
    bool Opposite = false;
    TRect MonitorRect;
    TRect ParentItemRect;
    int NCSizeX = 0;
    int NCSizeY = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    TTBAnimDirections AnimDir = 0;
    bool PlaySound = true;
};

class TTBPopupView : public TTBView {
public:
    TTBPopupView(TTBPopupWindow& window, TTBView* parentView, TTBCustomItem* parentItem, bool customizing);
    std::string ClassName() const override { return "TTBPopupView"; }
    void AutoSize(int width, int height) override;
    TTBFontSpec GetFont() override;
    TTBPopupWindow& PopupWindow() const { return *popup_; }

private:
    TTBPopupWindow* popup_;
};

class TTBPopupWindow : public ITBViewHost, public IHintSource {
public:
    virtual ~TTBPopupWindow();
    TTBPopupWindow(const TTBPopupWindow&) = delete;
    TTBPopupWindow& operator=(const TTBPopupWindow&) = delete;

    // The base class: makes the platform's popup window.
    static const TTBPopupWindowClass Class;

    TTBPopupView& View() const { return *view_; }
    TTBAnimDirections AnimationDirection = 0;
    bool ShownOnce = false;
    // The background: the menu colour, the button face for a chevron popup.
    TColor Color = clMenu;
    // Whether showing plays the "MenuPopup" sound (when the user's scheme has one).
    bool PlaySound = true;
    // Shows the popup, with its sound: the first popup of the process is shown and painted before
    // the sound starts, later ones after.
    void ShowWithSound();

    // What a hint over the popup shows: the selected item's rectangle (client coordinates) and
    // its hint text; false without a selected item.
    bool GetHintInfo(TRect& rect, std::string& text) const;
    // The hint window over the popup: the selected item's hint, for items that ask for it (the
    // show-hint option) or have a hint of their own, so that menus do not repeat every caption.
    bool GetHintInfo(TPoint ClientPos, THintInfo& Info) override;
    IHintSource* HintSource() override { return this; }

    // The non-client border on each side.
    virtual TSize NCSize() const { return {3, 3}; }
    virtual void SetBounds(int x, int y, int width, int height) = 0;
    virtual TRect BoundsRect() = 0;
    // Shows the window (animated when the system says so) or hides it.
    virtual void ShowPopup() = 0;
    virtual void HidePopup() = 0;
    virtual void SetFont(const TTBFontSpec& font) { font_ = font; }
    TTBFontSpec Font() override { return font_; }

protected:
    TTBPopupWindow() = default;
    // Second construction step, run by the class's Create: makes the view and takes over the
    // font and accelerator flags of the parent view.
    void CreateView(TTBView* parentView, TTBCustomItem& item, bool customizing);
    virtual TComponentPtr<TTBPopupView> NewView(TTBView* parentView, TTBCustomItem& item, bool customizing);

    TComponentPtr<TTBPopupView> view_;
    TTBFontSpec font_;

    template <typename W>
    friend std::unique_ptr<TTBPopupWindow> MakePopupWindow(TTBView* parentView, TTBCustomItem& item,
                                                           bool customizing);
};

// Makes a popup window of class W (a TTBPopupWindow with a (parentView, item, customizing)
// constructor or a default one) and its view.
template <typename W>
std::unique_ptr<TTBPopupWindow> MakePopupWindow(TTBView* parentView, TTBCustomItem& item, bool customizing) {
    std::unique_ptr<TTBPopupWindow> w;
    if constexpr (std::is_constructible_v<W, TTBView*, TTBCustomItem&, bool>) w.reset(new W(parentView, item, customizing));
    else w.reset(new W());
    w->CreateView(parentView, item, customizing);
    return w;
}

// A popup window without a window: its bounds and visibility are plain fields, its timers a set.
// The headless factory's popups, and the ones tests watch.
class TTBHeadlessPopupWindow : public TTBPopupWindow {
public:
    static const TTBPopupWindowClass Class;
    TRect Bounds;
    bool Shown = false;
    int Invalidations = 0;
    int Updates = 0;
    std::vector<int> Timers;  // running timer ids

    void SetBounds(int x, int y, int width, int height) override { Bounds = {x, y, x + width, y + height}; }
    TRect BoundsRect() override { return Bounds; }
    void ShowPopup() override { Shown = true; }
    void HidePopup() override { Shown = false; }
    bool HandleAllocated() override { return true; }
    bool IsVisible() override { return Shown; }
    TSize ClientSize() override;
    void InvalidateRect(const TRect*, bool) override { ++Invalidations; }
    void Validate() override {}
    void Update() override { ++Updates; }
    void PaintNow() override {}
    TPoint ClientToScreen(TPoint p) override;
    TPoint ScreenToClient(TPoint p) override;
    void StartTimer(int id, int interval) override;
    void StopTimer(int id) override;
    uintptr_t Handle() override { return reinterpret_cast<uintptr_t>(this); }
};

// Makes the next popup shown with a sound count as the process's first (tests).
void ResetTBFirstPopupSound();

// Which popup window the base class makes: real windows once the Windows platform is installed,
// headless ones until then.
class ITBPopupFactory {
public:
    virtual ~ITBPopupFactory() = default;
    virtual std::unique_ptr<TTBPopupWindow> CreatePopupWindow(TTBView* parentView, TTBCustomItem& item,
                                                              bool customizing) = 0;
};
// The factory in use: the one installed last, else the headless one.
ITBPopupFactory& TBPopupFactory();
// Installs Factory (nullptr: the headless one) and returns the one it replaces. The caller keeps
// it alive while installed.
ITBPopupFactory* SetTBPopupFactory(ITBPopupFactory* factory);
// Makes TTBHeadlessPopupWindow popups.
ITBPopupFactory& HeadlessTBPopupFactory();

// The initial point of a popup (before GetPopupPosition) and the default placement.
TPoint InitialPopupPoint(const TTBPopupPositionRec& rec, TTBView* parentView, bool hasChevronParent,
                         bool verticalParent, int dropAlignment);
// Places the popup on its monitor; fills X, Y, Opposite and AnimDir. OpenedLeft is set when the
// popup ends up left of its parent item as a submenu (its own submenus then continue leftwards).
void PlacePopup(TTBPopupPositionRec& rec, TTBView* parentView, bool& openedLeft);

// Builds, places and shows the popup of Item's submenu (Part of TTBCustomItem's interface; the
// parent view holds the returned window).
std::unique_ptr<TTBPopupWindow> CreateItemPopup(TTBCustomItem& item, TTBView* parentView,
                                                TTBItemViewer* parentViewer, TPoint popupPoint,
                                                TTBPopupAlignment alignment, bool selectFirstItem,
                                                bool positionAsSubmenu);

}  // namespace mosaro
