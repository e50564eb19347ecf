// TTBDock: a strip along one edge of a form that holds dockable windows (toolbars and tool windows)
// in rows. It owns the row layout (ArrangeToolbars): which window sits in which row and where,
// how long rows wrap, how windows that do not fit shrink, how full-size and stretched windows fill
// their row, and how thick the dock becomes. It draws its bound lines and, through an optional
// background object, a background behind itself and its toolbars.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "classlib/Controls.h"
#include "toolbars/TBContextPopup.h"

namespace mosaro {

class TTBCustomDockableWindow;

enum TTBDockPosition : uint8_t { dpTop, dpBottom, dpLeft, dpRight };
// A set of dock positions: bit (1 << position) each.
using TTBDockPositions = uint8_t;
inline constexpr TTBDockPositions kAllDockPositions = 0x0F;

enum TTBDockBoundLine : uint8_t { blTop = 0x01, blBottom = 0x02, blLeft = 0x04, blRight = 0x08 };
using TTBDockBoundLines = uint8_t;

// A background painted behind a dock and its toolbars. No concrete background exists here; the
// dock uses only these operations.
class TTBBasicBackground {
public:
    virtual ~TTBBasicBackground() = default;
    // The handler is called when the background changes; a dock registers itself.
    virtual void RegisterChanges(const void* owner, std::function<void()> handler) = 0;
    virtual void UnregisterChanges(const void* owner) = 0;
    // Paints into the platform's device context with the pattern's origin at Origin.
    virtual void Draw(void* dc, const TRect& rect, TPoint origin) = 0;
    virtual bool UsingBackground() const = 0;
    virtual void* GetPalette() const { return nullptr; }
    virtual void SysColorChanged() {}
};

using TInsertRemoveEvent = std::function<void(TObject* Sender, bool Inserting, TTBCustomDockableWindow* Bar)>;
using TRequestDockEvent = std::function<void(TObject* Sender, TTBCustomDockableWindow* Bar, bool& Accept)>;

class TTBDock : public TCustomControl {
public:
    explicit TTBDock(TComponent* owner = nullptr);
    ~TTBDock() override;

    std::string ClassName() const override { return "TTBDock"; }

    TTBDockPosition Position() const { return position_; }
    // Sets Align to match; refused while the dock holds controls.
    void SetPosition(TTBDockPosition value);
    bool AllowDrag() const { return allowDrag_; }
    void SetAllowDrag(bool value);
    TTBDockBoundLines BoundLines() const { return boundLines_; }
    void SetBoundLines(TTBDockBoundLines value);
    TTBBasicBackground* Background() const { return background_; }
    void SetBackground(TTBBasicBackground* value);
    // Whether the docked windows paint the background behind their content too.
    bool BackgroundOnToolbars() const { return backgroundOnToolbars_; }
    void SetBackgroundOnToolbars(bool value);
    // Whether a window docked here paints the dock's background behind its content.
    bool BackgroundOnWindows() const { return backgroundOnToolbars_ && UsingBackground(); }
    // The system's colours changed: the background hears of it.
    void SysColorChanged();
    bool FixAlign() const { return fixAlign_; }
    void SetFixAlign(bool value);
    bool LimitToOneRow() const { return limitToOneRow_; }
    void SetLimitToOneRow(bool value);

    TInsertRemoveEvent OnInsertRemoveBar;
    TRequestDockEvent OnRequestDock;
    // The menu a right click on the dock shows (forgotten when it goes, when it has the dock's
    // owner), unless OnContextPopup handles the click.
    TTBPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TTBPopupMenu* value) { popupMenu_ = value; }
    TTBContextPopupEvent OnContextPopup;

    // --- Layout ---------------------------------------------------------------------------------
    void BeginUpdate() { ++updateLock_; }
    // Runs what was asked for meanwhile when the last lock goes.
    void EndUpdate();
    virtual void ArrangeToolbars();
    bool Vertical() const { return position_ == dpLeft || position_ == dpRight; }
    // One-pixel bound lines inside the edges: left plus right, and top plus bottom.
    int NonClientWidth() const { return ncWidth_; }
    int NonClientHeight() const { return ncHeight_; }
    TRect ClientRect() const override;

    // --- Windows on the dock --------------------------------------------------------------------
    // Adds Window to the dock's list (at the end) or removes it, then updates its visibility here.
    void ChangeDockList(bool Insert, TTBCustomDockableWindow* Window);
    // Whether Window counts as shown on the dock changed (re-arranges and raises OnInsertRemoveBar).
    void ToolbarVisibilityChanged(TTBCustomDockableWindow* Window, bool ForceRemove);
    int GetToolbarCount() const { return static_cast<int>(visibleList_.size()); }
    TTBCustomDockableWindow* GetToolbars(int index) const { return visibleList_.at(static_cast<std::size_t>(index)); }
    const std::vector<TTBCustomDockableWindow*>& DockList() const { return dockList_; }
    bool InDockList(const TTBCustomDockableWindow* window) const;
    bool VisibleOnDock(const TTBCustomDockableWindow* window) const;
    // Copies each visible window's effective row and position into its requested ones.
    void CommitPositions();
    // The largest thickness of the visible windows in Row, and whether one of them is full-size.
    int GetRowSize(int Row, bool& FullSizeRow) const;
    int GetRowThickness(int Row, const TTBCustomDockableWindow* Exclude) const;
    // The row at Pos across the rows (highest + 1 past the last).
    int GetRowAt(int Pos) const;
    int GetHighestRow(bool Effective) const;
    void InvalidateBackgrounds();

    // Asked by the drag loop before it asks for a layout: the next layout stores what it computes.
    void SetCommitNewPositions(bool value) { commitNewPositions_ = value; }

    // --- Virtual operations ---------------------------------------------------------------------
    virtual bool IsDragAllowed() const { return allowDrag_; }
    virtual void DrawBackground(void* dc, const TRect& drawRect);
    virtual bool UsingBackground() const;

    void SetParent(TWinControl* value) override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    // The window's work is the dock windows' implementation's (DockWindows.h).
    void CreateWnd() override;
    bool WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) override;

protected:
    void Paint() override;
    void Notification(TComponent* component, bool inserted) override;
    // Resizes the dock across its edge, keeping its outer edge in place.
    void SetThickness(int thickness);

private:
    friend class TTBCustomDockableWindow;
    void RemoveFromLists(TTBCustomDockableWindow* window);
    void BackgroundChanged();
    // Recomputes and repaints the non-client area (the bound lines).
    void RefreshFrame();

    TTBDockPosition position_ = dpTop;
    TTBPopupMenu* popupMenu_ = nullptr;
    bool allowDrag_ = true;
    TTBDockBoundLines boundLines_ = 0;
    TTBBasicBackground* background_ = nullptr;
    bool backgroundOnToolbars_ = true;
    bool fixAlign_ = false;
    bool limitToOneRow_ = false;
    int ncWidth_ = 0, ncHeight_ = 0;
    int updateLock_ = 0;
    bool arrangeNeeded_ = false;
    bool commitNewPositions_ = false;
    bool arranging_ = false;
    std::vector<TTBCustomDockableWindow*> dockList_;
    std::vector<TTBCustomDockableWindow*> visibleList_;
};

}  // namespace mosaro
