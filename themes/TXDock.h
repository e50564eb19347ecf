// TTXDock: a dock painted by the current theme. With Color clNone and no background object, a
// theme that asks for it (Boolean metric 5) paints the dock through PaintDock; with
// UseParentBackground the parent's background shows through behind the toolbars. The dock joins
// the nexus's notify list and repaints itself and its windows when the theme changes.
#pragma once

#include "themes/TXContainer.h"
#include "toolbars/Dock.h"

namespace mosaro {

class TTXDock : public TTBDock, public ITXThemedContainer {
public:
    explicit TTXDock(TComponent* owner = nullptr);
    ~TTXDock() override;
    std::string ClassName() const override { return "TTXDock"; }

    // The dock paints its parent's background behind the toolbars.
    bool UseParentBackground() const { return useParentBackground_; }
    void SetUseParentBackground(bool value);

    // No background object, Color clNone, and a theme whose docks have a background of their own.
    virtual bool ThemedBackground() const;
    // The theme's dock type of the dock's position (dkTop ... dkRight).
    int ThemeDockType() const;

    void DrawBackground(void* dc, const TRect& drawRect) override;
    bool UsingBackground() const override;
    void ArrangeToolbars() override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    TTXViewType ThemedViewType() override { return 0; }
    // Its Color, or for clNone its parent's effective colour.
    TColor EffectiveColor() override;

    bool WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) override;

    // While the dock's own SetBounds runs (its toolbars then leave the repaint to the dock).
    bool Resizing() const { return resizing_; }

private:
    // The window messages beyond the theme's (the container windows' seam, TXContainerWindows.h),
    // then the framework dock's.
    bool WindowMessage(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result);
    // Repaints the dock and the windows on it (their frames and client areas).
    void RedrawAll();
    // After a resize or an arrangement with a background in use: repaints the dock; each themed
    // toolbar on it lays its items out and repaints all but them, each themed tool window
    // repaints.
    void RedrawAfterLayout();

    bool useParentBackground_ = false;
    bool resizing_ = false;
    bool arranging_ = false;
};

}  // namespace mosaro
