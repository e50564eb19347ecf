// TTBCustomDockableWindow: the common ancestor of toolbars and tool windows. It is either docked in
// a TTBDock or floats in a small tool-window frame of its own (TTBFloatingWindowParent). It owns all
// that does not depend on its content: the docked non-client area with the drag handle and an
// optional close button, the floating frame, the drag loop that moves it between docks and the
// floating state, resizing of the floating frame, hiding floating windows while the application is
// inactive, and closing. Subclasses lay out their content through OrderControls and GetBaseSize.
//
// Docking, floating and docking again re-parent the window: its window is never made anew.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "classlib/Forms.h"
#include "toolbars/Dock.h"
#include "toolbars/DockGeometry.h"

namespace mosaro {

class TTBFloatingWindowParent;

enum TTBDockMode : uint8_t { dmCanFloat, dmCannotFloat, dmCannotFloatOrChangeDocks };
enum TTBFloatingMode : uint8_t { fmOnTopOfParentForm, fmOnTopOfAllForms };

using TTBDockChangingEvent = std::function<void(TObject* Sender, TTBDock* NewDock)>;

class TTBCustomDockableWindow : public TCustomControl {
public:
    explicit TTBCustomDockableWindow(TComponent* owner = nullptr);
    ~TTBCustomDockableWindow() override;

    std::string ClassName() const override { return "TTBCustomDockableWindow"; }

    // --- Where it is ----------------------------------------------------------------------------
    TTBDock* CurrentDock() const { return currentDock_; }
    // Docks into Value, or floats when nullptr (which needs a parent form).
    void SetCurrentDock(TTBDock* value);
    TTBDock* DefaultDock() const { return defaultDock_; }
    void SetDefaultDock(TTBDock* value) { defaultDock_ = value; }
    TTBDock* LastDock() const { return lastDock_; }
    void SetLastDock(TTBDock* value);
    bool UseLastDock() const { return useLastDock_; }
    void SetUseLastDock(bool value);
    int DockPos() const { return dockPos_; }
    void SetDockPos(int value);
    int DockRow() const { return dockRow_; }
    void SetDockRow(int value);
    bool Docked() const { return docked_; }
    bool Floating() const { return floating_; }
    TTBFloatingWindowParent* FloatParent() const { return floatParent_; }
    // The form the window belongs to when floating (the form it was docked on).
    TForm* ParentForm() const { return parentForm_; }
    void SetParentForm(TForm* form);

    // --- Behaviour ------------------------------------------------------------------------------
    TTBDockMode DockMode() const { return dockMode_; }
    void SetDockMode(TTBDockMode value) { dockMode_ = value; }
    TTBDockPositions DockableTo() const { return dockableTo_; }
    void SetDockableTo(TTBDockPositions value) { dockableTo_ = value; }
    TTBFloatingMode FloatingMode() const { return floatingMode_; }
    void SetFloatingMode(TTBFloatingMode value);
    bool FullSize() const { return fullSize_; }
    void SetFullSize(bool value);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool value);
    bool AutoResize() const { return autoResize_; }
    void SetAutoResize(bool value);
    bool DblClickUndock() const { return dblClickUndock_; }
    void SetDblClickUndock(bool value) { dblClickUndock_ = value; }
    bool CloseButton() const { return closeButton_; }
    void SetCloseButton(bool value);
    bool CloseButtonWhenDocked() const { return closeButtonWhenDocked_; }
    void SetCloseButtonWhenDocked(bool value);
    bool ShowCaption() const { return showCaption_; }
    void SetShowCaption(bool value);
    bool Resizable() const { return resizable_; }
    void SetResizable(bool value);
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle value);
    TTBDragHandleStyle DragHandleStyle() const { return dragHandleStyle_; }
    void SetDragHandleStyle(TTBDragHandleStyle value);
    bool HideWhenInactive() const { return hideWhenInactive_; }
    void SetHideWhenInactive(bool value);
    bool ActivateParent() const { return activateParent_; }
    void SetActivateParent(bool value) { activateParent_ = value; }
    bool SmoothDrag() const { return smoothDrag_; }
    void SetSmoothDrag(bool value) { smoothDrag_ = value; }

    TNotifyEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnDockChanged;
    // Raised with the new dock (nullptr: floating) when the window changes its place: first before
    // anything moves, then once it has left its old dock and before it reaches the new place.
    TTBDockChangingEvent OnDockChanging;
    TTBDockChangingEvent OnDockChangingHidden;
    // Raised when the window's place changes: in its dock or on its form, or its floating frame's.
    TNotifyEvent OnMove;
    TNotifyEvent OnRecreated;
    TNotifyEvent OnRecreating;
    TNotifyEvent OnVisibleChanged;
    // The menu a right click on the window (its docked frame, its floating frame's caption, or
    // where no child takes the click) shows, unless OnContextPopup handles the click. Forgotten
    // when it goes, when it has the window's owner.
    TTBPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TTBPopupMenu* value) { popupMenu_ = value; }
    TTBContextPopupEvent OnContextPopup;

    // --- Layout ---------------------------------------------------------------------------------
    void BeginUpdate() { ++arrangeLock_; }
    void EndUpdate();
    // Lays the content out and applies the size it asks for (through the dock when docked).
    void Arrange();
    // Asks OnCloseQuery; when allowed, hides the window and raises OnClose.
    void Close();
    // Floats the window at Pos (screen coordinates of the frame's top-left).
    void FloatAt(TPoint pos);
    // Docks a floating window back: into LastDock, else DefaultDock at row 0.
    void DockBack();
    // Floats a docked window where it is (what a double-click on its handle does).
    void Float();

    // What the dock's last layout gave the window.
    int EffectiveDockRow() const { return effectiveDockRow_; }
    int EffectiveDockPos() const { return effectiveDockPos_; }
    int CurrentSize() const { return currentSize_; }
    int RowThickness() const { return rowThickness_; }
    bool DragRowOverfull() const { return dragRowOverfull_; }

    // --- Virtual operations ---------------------------------------------------------------------
    // The docked non-client size: (0, 0) when not docked, else the border plus the drag handle.
    virtual void GetDockedNCArea(TSize& size) const;
    virtual bool CanDockTo(const TTBDock* Dock) const;
    // Whether content (a visible child control) lies at a client point (a press there does not
    // start a drag).
    virtual void ControlExistsAtPos(TPoint P, bool& Exists) const;
    // Lays the content out for a dock type and reports the client size it needs; without
    // CanMoveControls it only measures that size, and nothing of the present layout changes.
    virtual void OrderControls(bool CanMoveControls, TTBDockType DockType, TTBDock* Dock, TSize& NewClientSize) = 0;
    // The client size of the whole content where the window is now (what a dock shrinks it from);
    // nothing shown changes.
    virtual void GetBaseSize(TSize& size) = 0;
    // The close button's square in the docked non-client area (window coordinates).
    virtual TRect GetDockedCloseButtonRect(bool LeftRight) const;
    virtual void GetMinShrinkSize(int& size) const {}
    virtual void GetMinMaxSize(TSize& Min, TSize& Max) const {}
    virtual TTBShrinkMode GetShrinkMode() const { return tbsmNone; }
    virtual void SizeChanging(int NewWidth, int NewHeight) {}
    // The frame metrics of the floating frame.
    virtual TSize GetFloatingBorderSize() const;
    // A resize of the floating frame by Edges begins; then each frame rectangle it would give is
    // offered (a toolbar snaps it to the sizes its items wrap into).
    virtual void ResizeBegin(uint8_t edges) {}
    virtual void ResizeTrack(TRect& rect, const TRect& original, uint8_t edges) {}
    // The resize ended, however it ended (accepted, cancelled, or by an exception).
    virtual void ResizeEnd() {}
    // Whether the pointer is kept inside the work area while the frame is resized.
    virtual bool ResizeClipsCursor() const { return false; }
    // A move of the window with the mouse begins (the drag loop's first step).
    virtual void MoveBegin() {}
    // Makes the frame the window floats in for ParentForm (a themed window makes its own kind).
    virtual TComponentPtr<TTBFloatingWindowParent> NewFloatingWindowParent(TForm* parentForm);

    int DragHandleSize() const;
    TTBDockType CurrentDockType() const;

    void SetParent(TWinControl* value) override;
    // Docking and floating move the window; it is never made anew.
    bool KeepsHandleOnReparent() const override { return true; }
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    TRect ClientRect() const override;
    void VisibleChanged() override;

    // --- Floating visibility (run from the window hooks) ----------------------------------------
    // Whether the floating window should be showing now, and its caption active.
    bool ShouldBeShowing() const;
    void UpdateFloatingVisibility();
    // A window is being destroyed: a frame it owns changes owner, and when it is the window of the
    // form the frame floats for (the form is being freed), that form goes (ParentFormGoing).
    void WindowDestroying(uintptr_t wnd);
    bool InactiveCaption() const { return inactiveCaption_; }

    // --- Loops ----------------------------------------------------------------------------------
    // Moves the window with the mouse from the pointer's screen position at the press; returns
    // whether the drag was accepted. Escape, a lost capture, WM_CANCELMODE or an exception put the
    // window back where it was.
    bool BeginMoving(TPoint pressScreen);
    // The drag loop's steps, for the loop and for tests: start at the press, follow the pointer,
    // end by accepting or by putting the window back where it started.
    void StartDrag(TPoint pressScreen);
    void DragTo(TPoint cursor, bool ctrlDown);
    void EndDrag(bool accept);
    // The drag's target now: a dock, or nullptr (floating, or not allowed to float).
    TTBDock* DragTarget() const;
    // The pointer's shape for the drag's last position: not-allowed where the window cannot go,
    // the sizing pointer along the row while the window keeps its row, else crDefault (the arrow).
    TCursor DragCursor() const;
    // Resizes the floating frame by the edges in Edges (a TTBSizeEdge set) from the press.
    bool BeginSizing(uint8_t edges, TPoint pressScreen);
    bool Dragging() const { return dragging_; }

    // The window's work is the dock windows' implementation's (DockWindows.h).
    void CreateWnd() override;
    bool WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) override;

protected:
    void Paint() override;
    void Notification(TComponent* component, bool inserted) override;
    bool ArrangeInProgress() const { return arrangeInProgress_ > 0; }
    // The content changed: the length the dock shrank the window to is decided again.
    void ClearCurrentSize() { currentSize_ = 0; }
    // The docked close button's state (a themed window hands it to its theme).
    bool CloseButtonPushed() const { return closePushed_; }
    bool CloseButtonHot() const { return closeHot_; }

private:
    friend class TTBDock;
    friend class TTBFloatingWindowParent;
    friend class TTBDockWindowsWin;
    friend struct TDragState;
    friend void ForgetDock(TTBDock* dock);
    void DockGoing(TTBDock* dock);
    // Asks to hear when Form is freed.
    void WatchForm(TForm* form);
    // Form is being freed: the window and its frame forget it. A frame that no longer holds the
    // window is freed; one that holds it keeps floating it on top of all forms, and otherwise
    // the window leaves it (and the frame goes).
    void ParentFormGoing(TComponent* form);
    // The form the frame floats for is being freed (ParentFormGoing's work on the frame).
    void FrameFormGoing();
    TTBFloatingWindowParent* EnsureFloatParent();
    void FreeFrame(TTBFloatingWindowParent* frame);
    void MoveFrameOnScreen(bool onlyWhenOffScreen);
    // Recomputes and repaints the window's non-client area.
    void RefreshFrame();
    // Where the drag would put the window for a pointer position (and the pointer's shape there).
    struct TDragPlan PlanDrag(TPoint cursor, bool ctrlDown);
    struct TDragPlan PlanDragPlace(TPoint cursor, bool ctrlDown);
    void ApplyDrag(const struct TDragPlan& plan);

    TTBPopupMenu* popupMenu_ = nullptr;
    TTBDock* currentDock_ = nullptr;
    TTBDock* defaultDock_ = nullptr;
    TTBDock* lastDock_ = nullptr;
    TForm* parentForm_ = nullptr;
    TTBFloatingWindowParent* floatParent_ = nullptr;
    bool useLastDock_ = true;
    int dockPos_ = -1;
    int dockRow_ = 0;
    TTBDockMode dockMode_ = dmCanFloat;
    TTBDockPositions dockableTo_ = kAllDockPositions;
    TTBFloatingMode floatingMode_ = fmOnTopOfParentForm;
    bool fullSize_ = false;
    bool stretch_ = false;
    bool autoResize_ = true;
    bool dblClickUndock_ = true;
    bool closeButton_ = true;
    bool closeButtonWhenDocked_ = false;
    bool showCaption_ = true;
    bool resizable_ = true;
    TFormBorderStyle borderStyle_ = bsSingle;
    TTBDragHandleStyle dragHandleStyle_ = dhSingle;
    bool hideWhenInactive_ = true;
    bool activateParent_ = true;
    bool smoothDrag_ = true;

    bool docked_ = false;
    bool floating_ = false;
    bool destroying_ = false;
    int effectiveDockRow_ = -1;
    int effectiveDockPos_ = -1;
    int currentSize_ = 0;
    int rowThickness_ = 0;
    int arrangeLock_ = 0;
    bool arrangeNeeded_ = false;
    int arrangeInProgress_ = 0;
    bool dragging_ = false;
    bool keepListPosition_ = false;
    bool newRowForDrag_ = false;
    bool dragRowOverfull_ = false;
    bool smoothDragInProgress_ = false;
    bool closePushed_ = false;
    bool closeHot_ = false;
    bool inactiveCaption_ = false;
    bool hooked_ = false;
    TPoint floatingPosition_{0, 0};
    std::unique_ptr<struct TDragState> drag_;
};

// The frame a dockable window floats in: a tool-window form that holds exactly that window.
class TTBFloatingWindowParent : public TForm {
public:
    TTBFloatingWindowParent(TTBCustomDockableWindow* window, TForm* parentForm);
    ~TTBFloatingWindowParent() override;
    std::string ClassName() const override { return "TTBFloatingWindowParent"; }

    TTBCustomDockableWindow* DockableWindow() const { return window_; }
    TForm* ParentForm() const { return parentForm_; }
    // The frame's share of its window beyond the dockable window (caption and borders).
    TSize NonClientSize() const;
    void SetFrameClientSize(int width, int height);
    // Shows the frame just above its owner's other top-level windows, or hides it; a frame that
    // hides while active hands the activation to another window of the thread.
    void ShowFrame(bool show);
    // Puts the window's caption, close button and sizing frame into the frame's window.
    void ApplyFrameStyle();
    // Wnd is being destroyed: when it owns the frame, the frame is owned by the application
    // instead (by no window here: this program has no application window).
    static void OwnerGoing(TTBFloatingWindowParent& frame, uintptr_t wnd);
    // Puts the frame's owner and topmost state to its window's floating mode: owned by the parent
    // form's window and topmost with it, or, on top of all forms, owned by no window and topmost
    // while the window is enabled.
    void ApplyFloatingMode();
    // Whether the frame's owner is the active window or one of its ancestors.
    bool OwnerActive();
    // Repaints the caption, active or inactive as the window's InactiveCaption says.
    void RefreshCaption();

    // The window's work is the floating frames' implementation's (FloatingFrames.h).
    void CreateParams(TCreateParams& Params) const override;
    void CreateWnd() override;
    bool WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) override;
    // A move of the frame is a move of the window it floats (OnMove).
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

protected:
    void Resize() override;

private:
    friend class TTBCustomDockableWindow;
    TTBCustomDockableWindow* window_;
    TForm* parentForm_;
    bool resizing_ = false;
    // The parent form's window as last seen: the form has no handle left by the time the
    // window-destroy event for it arrives.
    uintptr_t parentFormWnd_ = 0;
};

// Docks being freed let go of the windows that name them.
void ForgetDock(TTBDock* dock);

}  // namespace mosaro
