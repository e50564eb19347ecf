// Views and item viewers. A view (TTBView) shows the children of one item in one window (a
// toolbar, a menu bar or a popup): it owns one viewer per item, lays them out (sizes, margins,
// wrapping, the chevron, scrolling in tall popups), follows the item tree's notifications, keeps
// the selection and the open submenu chain, and paints. Themed layers subclass the viewers
// (CalcSize, Paint), the views (GetMargins, GetFont) and the popup windows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Cursors.h"
#include "classlib/Events.h"
#include "classlib/Persistent.h"
#include "classlib/Types.h"
#include "toolbars/TBItem.h"
#include "toolbars/TBViewHost.h"

namespace mosaro {

class TControl;

class TTBCanvas;  // the Windows side's drawing surface
class TTBCustomAccObject;
class TTBView;
class TTBPopupView;

enum TTBViewOrientation : uint8_t { voHorizontal, voVertical, voFloating };

// Run-time state flags of a view.
enum TTBViewStateFlag : uint16_t {
    vsModal = 0x001,              // in the modal loop
    vsMouseInWindow = 0x002,
    vsDrawInOrder = 0x004,        // first paint after being shown
    vsOppositePopup = 0x008,      // opened to the left; submenus continue leftwards
    vsIgnoreFirstMouseUp = 0x010,
    vsShowAccels = 0x020,
    vsDropDownMenus = 0x040,      // a toolbar keeps opening submenus while the selection moves
    vsNoAnimation = 0x080,        // a popup of this toolbar was already shown
};
// Style flags of a view.
enum TTBViewStyleFlag : uint8_t {
    vsMenuBar = 0x01,
    vsUseHiddenAccels = 0x02,  // menu-like: underlines hidden unless cues are on or keys were used
    vsChevronWrap = 0x04,
};

enum TTBViewTimerKind : uint8_t { vtOpen, vtClose, vtScrollUp, vtScrollDown };
inline constexpr int kTBViewTimerBase = 9000;
inline constexpr int kTBScrollArrowHeight = 19;
inline constexpr int kTBScrollInterval = 100;
// Embedded groups are expanded at most this many levels below the root.
inline constexpr int kTBMaxGroupLevel = 10;

enum TTBEndModalState : uint8_t { emsRunning, emsCancel, emsClick, emsSystemMenu, emsHelp };

struct TTBMargins {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The limits a view's items are laid out in.
struct TTBLayoutLimits {
    TTBViewOrientation Orientation = voHorizontal;
    int WrapOffset = 0;       // where lines wrap (0: one line)
    int AvailableLength = 0;  // past it items hide behind the chevron (0: no limit)
    int MinCrossSize = 0;     // the smallest size across the lines a toolbar takes (0: none)
};

// What a layout gives: its size, the unwrapped size of what it shows, and its number of lines.
struct TTBLayoutSize {
    TSize Size;
    TSize BaseSize;
    int Lines = 1;
};

// --- Viewers ---------------------------------------------------------------------------------

class TTBItemViewer : public ITBClickTarget {
public:
    TTBItemViewer(TTBView& view, TTBCustomItem& item, int groupLevel);
    virtual ~TTBItemViewer();
    TTBItemViewer(const TTBItemViewer&) = delete;
    TTBItemViewer& operator=(const TTBItemViewer&) = delete;

    static const TTBItemViewerClass Class;

    TRect BoundsRect;
    bool Show = false;
    bool Clipped = false;
    bool OffEdge = false;
    bool IsLineSeparator = false;
    bool NeedsRepaint = false;
    // The size CalcSize gave at the last layout, kept until the item or the view's font changes.
    bool SizeValid = false;
    TSize MeasuredSize;

    int GroupLevel() const { return groupLevel_; }
    TTBCustomItem& Item() const { return *item_; }
    TTBView& View() const { return *view_; }
    // Shown, clipped behind the chevron, or scrolled off a popup's band.
    bool AccessibleVisible() const { return Show || Clipped || OffEdge; }

    // --- Overridable operations, in the order the themed layer knows them ----------------------
    virtual void CalcSize(TTBMeasure& measure, int& width, int& height);
    // Ends the modal loop with this item clicked; True.
    virtual bool DoExecute();
    virtual void DrawItemCaption(TTBCanvas& canvas, const TRect& r, const std::string& caption,
                                 bool useDisabledShadow, unsigned format);
    virtual void Entering(TTBItemViewer* oldSelected);
    // The role assistive tools are told: 10 client (control items), 21 separator, 12 menu item (in
    // popups and menu bars), 43 push button, 57 button with a menu.
    virtual int GetAccRole() const;
    virtual std::string GetCaptionText() const;
    // The pointer's shape over a point of the viewer (viewer coordinates); left alone in the base.
    virtual void GetCursor(const TPoint& pt, TCursor& cursor) {}
    // The value assistive tools are told (an edit item's text); false when it has none.
    virtual bool GetAccValue(std::string& value) { return false; }
    virtual bool IsToolbarSize() const;
    virtual bool IsPtInButtonPart(int x, int y) const;
    virtual void KeyDown(uint16_t& key, TShiftState shift) {}
    virtual void Leaving();
    virtual void LosingCapture();
    virtual void MouseDown(TShiftState shift, int x, int y, bool& mouseDownOnMenu);
    virtual void MouseMove(int x, int y) {}
    virtual void MouseUp(int x, int y, bool mouseWasDownOnMenu);
    // True when the viewer took the wheel itself; the view scrolls only when it did not.
    virtual bool MouseWheel(int wheelDelta, int x, int y) { return false; }
    virtual void Paint(TTBCanvas& canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed,
                       bool useDisabledShadow);
    virtual bool UsesSameWidth() const;
    virtual bool IsToolbarStyle() const;

    // --- Sizes and hints ---------------------------------------------------------------------
    bool CaptionShown() const;
    bool ImageShown() const;
    ITBImageList* GetImageList() const;
    bool IsRotated() const;
    std::string GetHintText() const;
    void Execute(bool givePriority);
    TPoint ScreenToClient(TPoint p) const;

    // The object assistive tools see for this viewer, made on first request (nil while the
    // accessibility library is not there).
    TTBCustomAccObject* GetAccObject();
    // A selection or execution asked for by an assistive tool, carried out from the click queue.
    void DeferredClick(bool argument) override;

protected:
    TTBView* view_;
    TTBCustomItem* item_;
    int groupLevel_;

private:
    friend class TTBItemViewerAccObject;
    TTBCustomAccObject* accObject_ = nullptr;
};

class TTBSeparatorItemViewer : public TTBItemViewer {
public:
    using TTBItemViewer::TTBItemViewer;
    static const TTBItemViewerClass Class;
    void CalcSize(TTBMeasure& measure, int& width, int& height) override;
    void Paint(TTBCanvas& canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed,
               bool useDisabledShadow) override;
    bool UsesSameWidth() const override { return false; }
};

// --- Views -----------------------------------------------------------------------------------

class TTBView : public TComponent {
public:
    TTBView(TComponent* owner, TTBView* parentView, TTBCustomItem* parentItem, ITBViewHost* window, bool isToolbar,
            bool customizing, bool usePriorityList);
    ~TTBView() override;

    std::string ClassName() const override { return "TTBView"; }

    // --- Structure -----------------------------------------------------------------------------
    ITBViewHost* Window() const { return window_; }
    // The controls of shown control items.
    void GetControlList(std::vector<TControl*>& list) const;
    TTBView* ParentView() const { return parentView_; }
    TTBCustomItem* ParentItem() const { return parentItem_; }
    TTBCustomItem* RootItem() const { return curParentItem_; }
    TTBView* ChevronParentView() const { return chevronParentView_; }
    void SetChevronParentView(TTBView* v) { chevronParentView_ = v; }
    TTBViewOrientation Orientation() const { return orientation_; }
    void SetOrientation(TTBViewOrientation v);
    int ChevronSize() const { return chevronSize_; }
    void SetChevronSize(int v) { chevronSize_ = v; }
    // A view is a toolbar's or a popup's, as made; a chevron popup's view is made a toolbar too
    // (its items show in toolbar style) and stays a popup.
    bool IsToolbar() const { return isToolbar_; }
    bool IsPopup() const { return isPopup_; }
    void SetIsToolbar(bool v) { isToolbar_ = v; }
    bool Customizing() const { return customizing_; }
    bool UsePriorityList() const { return usePriorityList_; }
    void SetUsePriorityList(bool v);
    bool NewViewersGetHighestPriority = true;

    // --- Viewers -----------------------------------------------------------------------------
    int ViewerCount() const { return static_cast<int>(viewers_.size()); }
    TTBItemViewer* Viewers(int i) const { return viewers_[static_cast<std::size_t>(i)].get(); }
    int IndexOf(const TTBItemViewer* viewer) const;
    TTBItemViewer* Find(const TTBCustomItem* item) const;
    int LeadingInternalCount() const { return leadingCount_; }
    int TrailingInternalCount() const { return trailingCount_; }
    const std::vector<TTBItemViewer*>& PriorityList() const { return priorityList_; }
    TTBItemViewer* ViewerFromPoint(TPoint p);
    // The pointer's shape over a point of the view's window: what the viewer there asks for, else
    // crDefault.
    TCursor CursorAt(TPoint p);
    void RecreateAllViewers();
    void GivePriority(TTBItemViewer* viewer);
    TTBItemViewer* GetHighestPriorityViewer();

    // --- Layout ------------------------------------------------------------------------------
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    void TryValidatePositions();
    void ValidatePositions();
    TSize UpdatePositions();
    // The layout the view would have within Limits, worked out only to measure: the viewers (an
    // item that would want a viewer of another class is measured with a temporary one), their
    // places, the hosted controls, the chevron and the window stay exactly as they are.
    TTBLayoutSize MeasurePositions(const TTBLayoutLimits& limits);
    // The limits the view's own layout uses now.
    TTBLayoutLimits Limits() const { return {orientation_, wrapOffset_, availableLength_, minCrossSize_}; }
    bool ValidPositions() const { return validPositions_; }
    TSize BaseSize() const { return baseSize_; }
    int WrapOffset() const { return wrapOffset_; }
    void SetWrapOffset(int v);
    int AvailableLength() const { return availableLength_; }
    void SetAvailableLength(int v);
    int MaxHeight() const { return maxHeight_; }
    void SetMaxHeight(int v) { maxHeight_ = v; }
    TRect MonitorRect;
    int ScrollOffset() const { return scrollOffset_; }
    bool ShowUpArrow() const { return showUpArrow_; }
    bool ShowDownArrow() const { return showDownArrow_; }
    int WheelAccumulator = 0;
    int LineCount() const { return lineCount_; }
    void InvalidateViewer(TTBItemViewer* viewer);
    void DrawSubitems(TTBCanvas& canvas);

    // --- Selection, popups, modal result (tracking) ------------------------------------------
    uint16_t State = 0;
    uint8_t Style = 0;
    TTBItemViewer* Selected() const { return selected_; }
    bool SelectedViaMouse() const { return selectedViaMouse_; }
    bool MouseOverSelected() const { return mouseOverSelected_; }
    bool Capture() const { return capture_; }
    TTBItemViewer* OpenViewer() const { return openViewer_; }
    TTBView* OpenViewerView() const { return openViewerView_; }
    TTBPopupWindow* OpenViewerWindow() const { return openViewerWindow_.get(); }
    TTBView* RootView();
    TTBView* DeepestOpenView();

    void SetSelected(TTBItemViewer* viewer) { SetSelectedEx(viewer, false); }
    void SetSelectedEx(TTBItemViewer* viewer, bool viaMouse);
    bool OpenChildPopup(bool selectFirstItem);
    void CloseChildPopups();
    void CancelChildPopups();
    void SetCapture() { capture_ = true; }
    void CancelCapture();
    void EndModal();
    void EndModalWithClick(TTBItemViewer* viewer);
    void EndModalWithSystemMenu(uintptr_t wnd, unsigned character);
    void EndModalWithHelp(int context);
    void EndModalWithHide();
    bool IsModalEnding();
    // Tells assistive tools which item has the focus (or the parent view's, when the selected
    // item is not one they can see).
    void NotifyFocusEvent();
    // The window is going: from now on nothing reaches it (its popups close without announcing
    // the focus back to it).
    void WindowClosing() { tearingDown_ = true; }
    TTBEndModalState EndModalState() const { return endModalState_; }
    void SetEndModalState(TTBEndModalState v) { endModalState_ = v; }
    TTBCustomItem* EndModalItem() const { return endModalItem_; }
    uintptr_t EndModalWnd() const { return endModalWnd_; }
    int EndModalHelpContext() const { return endModalHelp_; }
    bool EndModalFlag() const { return endModalFlag_; }
    unsigned EndModalChar() const { return endModalChar_; }
    uintptr_t CaptureWnd = 0;
    void ExecuteSelected(bool givePriority);
    TTBItemViewer* NextSelectable(TTBItemViewer* current, bool goForward);
    void SelectNext(bool goForward);
    TTBItemViewer* FirstSelectable();
    void SetShowAccelerators(bool show);
    // Whether captions hide their accelerator underlines: keyboard cues are off and the view does
    // not show them.
    bool HidesAccelerators() const;
    // The mouse-over processing for this view at a screen point.
    void UpdateMouseOver(TPoint screenPoint, bool allowNewSelection);
    // Accelerator search: the matching viewer (nil when none) and whether the match is unique.
    TTBItemViewer* FindAccelerator(TTBItemViewer* start, char c, bool& unique);
    void Scroll(bool down);
    void ScrollSelectedIntoView();
    void StartTimer(TTBViewTimerKind kind, int interval);
    void StopTimer(TTBViewTimerKind kind);
    void StopAllTimers();
    bool TimerRunning(TTBViewTimerKind kind) const { return (timers_ >> kind) & 1; }
    void TimerFired(TTBViewTimerKind kind);
    // Called by the popup chain when one of its windows goes away.
    void OpenPopupGone();

    // --- Overridable operations -------------------------------------------------------------
    virtual void AutoSize(int width, int height) {}
    virtual void DoUpdatePositions(TSize& size);
    virtual TTBCustomItem* GetChevronItem() { return nullptr; }
    virtual void GetMargins(TTBViewOrientation orientation, TTBMargins& margins);
    virtual TTBCustomItem* GetExtraItem1() { return nullptr; }
    virtual TTBCustomItem* GetExtraItem2() { return nullptr; }
    virtual void KeyDown(uint16_t& key, TShiftState shift);
    virtual void MouseWheel(int wheelDelta, int x, int y);
    virtual TTBFontSpec GetFont();
    virtual void InvalidatePositions();
    // Makes the next layout measure every viewer again (a theme or metrics change).
    void InvalidateSizes();

    // The object assistive tools see for the view's window, made on first request (nil while the
    // accessibility library is not there).
    TTBCustomAccObject* GetAccObject();

protected:
    void UpdateCurParentItem();
    int InsertItemViewers(int index, TTBCustomItem* item, int groupLevel, bool addToPriorityList,
                          bool topOfPriorityList);
    void FreeViewers();
    void DeleteViewer(int index);
    // Replaces the viewer at Index by a new one of the class its item asks for now.
    void RecreateViewerAt(int index);
    void RootChanged(TTBCustomItem* sender, bool relayed, TTBItemChangeKind action, int index, TTBCustomItem* item);
    // The item whose children the view shows is being freed: the view shows no root from now on.
    void ParentItemRemoved(TTBCustomItem* item);
    // Moves the view's handlers to the extra items GetExtraItem1 and GetExtraItem2 give now.
    void FollowExtraItems();
    // An extra item is being freed: its viewers leave before its children go.
    void ExtraItemRemoved(TTBCustomItem* item);
    // Where the viewers of the first extra item's children end (the chevron's comes after them).
    int ExtraViewersEnd();
    // Places the viewers of an item inserted into Sender (the root, the first extra item or an
    // expanded group).
    void InsertNotified(TTBCustomItem* sender, TTBCustomItem* item);
    void ParentItemChanged(TTBCustomItem* sender, bool relayed, TTBItemChangeKind action, int index,
                           TTBCustomItem* item);
    // Runs the layout within the view's limits and returns whether any viewer moved, appeared or
    // vanished. Only when Commit do the viewers, the hosted controls, the chevron and the scroll
    // state take the result; otherwise it is only measured.
    bool CalculatePositions(TTBLayoutSize& result, bool commit);
    TTBItemViewer* ViewerAtMessagePos(bool buttonPartOnly);

    ITBViewHost* window_;
    bool tearingDown_ = false;
    TTBView* parentView_;
    TTBCustomItem* parentItem_;
    TTBCustomItem* curParentItem_ = nullptr;
    // The extra items whose notifications the view follows (the toolbar's, not owned).
    TTBCustomItem* followedExtra1_ = nullptr;
    TTBCustomItem* followedExtra2_ = nullptr;
    TTBView* chevronParentView_ = nullptr;
    TTBViewOrientation orientation_ = voHorizontal;
    int chevronSize_ = 0;
    bool isToolbar_;
    const bool isPopup_;
    bool customizing_;
    bool usePriorityList_;

    std::vector<std::unique_ptr<TTBItemViewer>> viewers_;
    std::vector<TTBItemViewer*> priorityList_;
    int leadingCount_ = 0;
    int trailingCount_ = 0;

    int updateCount_ = 0;
    bool validPositions_ = false;
    TSize baseSize_;
    int wrapOffset_ = 0;
    int availableLength_ = 0;
    int maxHeight_ = 0;
    // The smallest size across its lines a toolbar's layout gives (0: none); its items centre in
    // it.
    int minCrossSize_ = 0;
    int scrollOffset_ = 0;
    bool showUpArrow_ = false;
    bool showDownArrow_ = false;
    int lineCount_ = 1;

    TTBItemViewer* selected_ = nullptr;
    bool selectedViaMouse_ = false;
    bool mouseOverSelected_ = false;
    bool capture_ = false;
    TTBItemViewer* openViewer_ = nullptr;
    TTBView* openViewerView_ = nullptr;
    std::unique_ptr<TTBPopupWindow> openViewerWindow_;
    uint8_t timers_ = 0;
    bool laying_ = false;
    TTBFontSpec measuredFont_;
    TTBViewOrientation measuredOrientation_ = voHorizontal;
    bool measuredToolbar_ = true;

    TTBEndModalState endModalState_ = emsRunning;
    TTBCustomItem* endModalItem_ = nullptr;
    uintptr_t endModalWnd_ = 0;
    int endModalHelp_ = 0;
    bool endModalFlag_ = false;
    unsigned endModalChar_ = 0;

    friend class TTBPopupWindow;
    friend class TTBViewAccObject;
    TTBCustomAccObject* accObject_ = nullptr;
};

// Whether hints append the item's shortcut text ("Save (Ctrl+S)"); off unless the application asks.
bool TBHintsShowShortCuts();
void SetTBHintsShowShortCuts(bool value);

// The last mouse position the menu loop saw (screen); X is kTBUnsetMousePos when unset.
inline constexpr int32_t kTBUnsetMousePos = INT32_MIN;
TPoint& TBLastMousePos();

// The global menu font (the system's non-client menu font), made on first use.
const TTBFontSpec& TBMenuFont();
// Forgets it so that the next use reads it again (settings changes, tests).
void ResetTBMenuFont();

}  // namespace mosaro
