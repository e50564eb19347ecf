// TTXToolbar: a toolbar (or the form's menu bar) painted by the current theme: its items through
// the themed viewers, its background, its docked border with drag handle and close button, and
// its floating frame. It shows its effective colour (Color clNone: the theme's colour for its view
// type, or, straight on a form, the form's colour), joins the nexus's notify list, and re-lays
// itself out and repaints when the theme changes.
#pragma once

#include <string>

#include "themes/TXContainer.h"
#include "themes/TXContainerRules.h"
#include "toolbars/Toolbar.h"

namespace mosaro {

class TTXToolbar;
class TTBCanvas;

// The view of a themed toolbar: its margins are the theme's for the toolbar's view type.
class TTXToolbarView : public TTBToolbarView {
public:
    // Made while the themed toolbar's base part is constructed: it asks for the themed toolbar only
    // once that exists.
    TTXToolbarView(TTBCustomToolbar& toolbar, ITBViewHost* host);
    std::string ClassName() const override { return "TTXToolbarView"; }
    // The themed toolbar (nil while it is being made).
    TTXToolbar* Toolbar() const;
    void GetMargins(TTBViewOrientation orientation, TTBMargins& margins) override;

private:
    TTBCustomToolbar& toolbar_;
};

// The chevron of a themed toolbar: painted by the theme, its popup a themed chevron popup placed
// against the chevron's frame as the theme asks.
class TTXChevronItem : public TTBChevronItem {
public:
    using TTBChevronItem::TTBChevronItem;
    std::string ClassName() const override { return "TTXChevronItem"; }
    const TTBItemViewerClass& GetItemViewerClass(TTBView& view) override;
    void GetPopupPosition(TTBView* parentView, TTBPopupWindow& popup, TTBPopupPositionRec& rec) override;
    const TTBPopupWindowClass& GetPopupWindowClass() override;
};

class TTXChevronItemViewer : public TTBChevronItemViewer {
public:
    using TTBChevronItemViewer::TTBChevronItemViewer;
    static const TTBItemViewerClass Class;
    // Through the theme's PaintChevron.
    void Paint(TTBCanvas& canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed,
               bool useDisabledShadow) override;
};

class TTXToolbar : public TTBCustomToolbar, public ITXThemedContainer {
public:
    explicit TTXToolbar(TComponent* owner = nullptr);
    ~TTXToolbar() override;
    std::string ClassName() const override { return "TTXToolbar"; }

    TTXToolbarView& ThemedView() const { return static_cast<TTXToolbarView&>(View()); }

    // Whether its items are drawn opaque (view-type bit 0x200); setting it repaints.
    TTXItemTransparency ItemTransparency() const { return itemTransparency_; }
    void SetItemTransparency(TTXItemTransparency value);
    // How close (pixels) a moved floating frame comes to the work area's edges before it snaps
    // to them; negative values are stored as 0 (off).
    int SnapDistance() const { return snapDistance_; }
    void SetSnapDistance(int value);

    // Menu bar 0x1002, else toolbar 0x1001; floating, resizable and opaque-item bits.
    TTXViewType ThemedViewType() override { return ViewType(); }
    TTXViewType ViewType() const;
    TColor EffectiveColor() override;
    // Fills Info for the theme's PaintToolbarNCArea (cleared first).
    virtual void GetToolbarInfo(TTXToolbarInfo& info);
    TTXPlacement Placement() const { return {Docked(), Floating()}; }

    // The theme's border of the floating view type.
    TSize GetFloatingBorderSize() const override;
    TComponentPtr<TTBFloatingWindowParent> NewFloatingWindowParent(TForm* parentForm) override;
    bool WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) override;
    // A resized toolbar docked on a themed dock whose background shows (outside the dock's own
    // resize, which repaints it) repaints all but its items.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

protected:
    // A control placed on the toolbar while its Color is clNone is told the colour it shows (the
    // class library's parent-colour notice), as a theme change tells every control on it.
    void ControlChange(TControl* control, bool inserting) override;

private:
    // The theme changed: 1 begins an update, 3 ends it and lays out and repaints anew, 4 and 5
    // (the application's activity) repaint a menu bar.
    void ThemeChanged(uintptr_t code);
    // Makes the window (and its floating frame while it floats) work its frame out again and
    // repaints it.
    void RefreshThemedFrame();
    // The window messages beyond the theme's (the container windows' seam, TXContainerWindows.h),
    // then the framework toolbar's.
    bool WindowMessage(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result);

    TTXItemTransparency itemTransparency_ = itAuto;
    int snapDistance_ = 0;
    int themeUpdates_ = 0;
};

}  // namespace mosaro
