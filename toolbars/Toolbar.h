// TTBCustomToolbar: a dockable window whose content is an item tree shown by a view. It is an
// ordinary toolbar or the form's menu bar, shrinks by wrapping or behind a chevron button when
// its row is short, and takes keyboard accelerators (Alt, F10 and Alt+letter on a menu bar).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolbars/DockableWindow.h"
#include "toolbars/Hooks.h"
#include "toolbars/TBControlItem.h"
#include "toolbars/TBItem.h"
#include "toolbars/TBView.h"
#include "toolbars/TBViewHost.h"

namespace mosaro {

class TTBCustomToolbar;
class TForm;

// Raised with a key pressed in the toolbar's form; a handler that sets Handled takes the key.
using TTBShortCutEvent = std::function<void(TTBCustomToolbar* Sender, uint16_t Key, TShiftState Shift, bool& Handled)>;

// The hint of the chevron button; its caption is the part before "|".
inline constexpr const char* kChevronHint = "More Buttons|";

// Where items added later stand in the order of items that stay visible when the row is short.
enum TTBChevronPriorityForNewItems : uint8_t { tbcpHighest, tbcpLowest };

// The item shown at the end of a toolbar whose items do not all fit; its popup lists those that
// are clipped.
class TTBChevronItem : public TTBCustomItem {
public:
    explicit TTBChevronItem(TTBCustomToolbar& toolbar);
    std::string ClassName() const override { return "TTBChevronItem"; }
    const TTBItemViewerClass& GetItemViewerClass(TTBView& view) override;
    TTBView* GetChevronParentView() override;

private:
    TTBCustomToolbar& toolbar_;
};

class TTBChevronItemViewer : public TTBItemViewer {
public:
    using TTBItemViewer::TTBItemViewer;
    static const TTBItemViewerClass Class;
    void CalcSize(TTBMeasure& measure, int& width, int& height) override;
    void Paint(TTBCanvas& canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed,
               bool useDisabledShadow) override;
};

// The view of one toolbar.
class TTBToolbarView : public TTBView {
public:
    TTBToolbarView(TTBCustomToolbar& toolbar, ITBViewHost* host);
    std::string ClassName() const override { return "TTBToolbarView"; }
    void AutoSize(int width, int height) override;
    void DoUpdatePositions(TSize& size) override;
    TTBCustomItem* GetChevronItem() override;
    // The toolbar's extra items: shown after its items, and before them.
    TTBCustomItem* GetExtraItem1() override;
    TTBCustomItem* GetExtraItem2() override;
    TTBFontSpec GetFont() override;
    void InvalidatePositions() override;

private:
    TTBCustomToolbar& toolbar_;
};

class TTBCustomToolbar : public TTBCustomDockableWindow, public ITBItemContainer {
public:
    explicit TTBCustomToolbar(TComponent* owner = nullptr);
    // The classes a toolbar makes its view and chevron item of (a themed toolbar has its own).
    struct TParts {
        TComponentPtr<TTBToolbarView> (*NewView)(TTBCustomToolbar& toolbar, ITBViewHost* host);
        TComponentPtr<TTBChevronItem> (*NewChevron)(TTBCustomToolbar& toolbar);
    };
    TTBCustomToolbar(TComponent* owner, const TParts& parts);
    ~TTBCustomToolbar() override;
    std::string ClassName() const override { return "TTBCustomToolbar"; }

    TTBRootItem& Items() const { return *items_; }
    TTBCustomItem* GetItems() override { return items_.get(); }
    TTBToolbarView& View() const { return *view_; }
    // Over an item that asks for a pointer shape (an edit box), that shape.
    TCursor CursorAt(TPoint ClientPos) const override;
    TTBChevronItem& ChevronItem() const { return *chevron_; }
    // The root item's images, linked items and options.
    ITBImageList* Images() const { return items_->Images(); }
    void SetImages(ITBImageList* value) { items_->SetImages(value); }
    TTBCustomItem* LinkSubitems() const { return items_->LinkSubitems(); }
    void SetLinkSubitems(TTBCustomItem* value) { items_->SetLinkSubitems(value); }
    TTBItemOptions Options() const { return items_->Options(); }
    void SetOptions(TTBItemOptions value) { items_->SetOptions(value); }
    // Holds the view's layout: changes of the items meanwhile are laid out once, by the last
    // EndUpdate. (The window's own arrange lock is TTBCustomDockableWindow::BeginUpdate.)
    void BeginUpdate() { view_->BeginUpdate(); }
    void EndUpdate() { view_->EndUpdate(); }
    // Items another object keeps that the toolbar shows with its own (not owned; forgotten when
    // freed): Item2 itself before them, Item1's children after them. nullptr for none.
    void SetExtraItems(TTBCustomItem* item1, TTBCustomItem* item2);

    // The form's menu bar: full size, wrapping, no close button, processing shortcuts; its view
    // draws as a menu bar and takes Alt, F10 and Alt+letter.
    bool MenuBar() const { return menuBar_; }
    void SetMenuBar(bool value);
    // Keys pressed in its form run the items they are the shortcut of.
    bool ProcessShortCuts() const { return processShortCuts_; }
    void SetProcessShortCuts(bool value);
    TTBShortCutEvent OnShortCut;
    // Whether the toolbar takes a key pressed in Form (its OnShortCut, or an item's shortcut).
    bool TakeShortCut(TForm* form, uint16_t key, TShiftState shift);
    TTBShrinkMode ShrinkMode() const { return shrinkMode_; }
    void SetShrinkMode(TTBShrinkMode value);
    // The view uses the system's menu font (else the font given here).
    bool SystemFont() const { return systemFont_; }
    void SetSystemFont(bool value);
    void SetFont(const TTBFontSpec& font);
    const std::string& ChevronHint() const { return chevronHint_; }
    void SetChevronHint(const std::string& value);
    // The items that do not fit move into the chevron's popup (else it shows the chevron item's
    // own children).
    bool ChevronMoveItems() const { return chevronMoveItems_; }
    void SetChevronMoveItems(bool value) { chevronMoveItems_ = value; }
    TTBChevronPriorityForNewItems ChevronPriorityForNewItems() const { return chevronPriority_; }
    void SetChevronPriorityForNewItems(TTBChevronPriorityForNewItems value);
    // The actions of the shown items are brought up to date while the application is idle.
    bool UpdateActions() const { return updateActions_; }
    void SetUpdateActions(bool value);
    // The width a floating toolbar wraps its items at (0: one line).
    int FloatingWidth() const { return floatingWidth_; }
    void SetFloatingWidth(int value);

    // Looks for the item with the accelerator Key (0: the Alt key alone, the first item): an
    // enabled item that alone has it is selected and executed (its menu opens); on a menu bar an
    // item that shares it is selected in keyboard mode. Returns whether an item was selected.
    bool KeyboardOpen(char key);
    // The menu key's system command with its character: looks the accelerator up and beeps when
    // nothing has it (not for "-"). A letter is first offered to the form's other toolbars
    // (DialogChar), then looked up among the menu bar's titles. Returns whether the toolbar took
    // the command.
    bool KeyMenu(char key);
    // Alt and a letter on a visible, enabled toolbar that is not a menu bar: the item that alone
    // has that accelerator is selected and executed. Returns whether one was.
    bool DialogChar(char key);

    void OrderControls(bool CanMoveControls, TTBDockType DockType, TTBDock* Dock, TSize& NewClientSize) override;
    void GetBaseSize(TSize& size) override;
    void ControlExistsAtPos(TPoint P, bool& Exists) const override;
    TTBShrinkMode GetShrinkMode() const override { return shrinkMode_; }
    void GetMinShrinkSize(int& size) const override;
    // Floating: the frame snaps to the sizes the items wrap into.
    void ResizeBegin(uint8_t edges) override;
    void ResizeTrack(TRect& rect, const TRect& original, uint8_t edges) override;

    // Hints: the toolbar's Hint follows the item under the pointer (empty over none), and the
    // hint window shows that item's hint text while the pointer stays on the item.
    void MouseMove(TShiftState Shift, int X, int Y) override;
    bool GetHintInfo(TPoint ClientPos, THintInfo& Info) override;

    // The window's work is the dock windows' implementation's (DockWindows.h).
    bool WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) override;
    // The Tab key passes over the controls the toolbar's items host.
    void GetTabOrderList(std::vector<TWinControl*>& list) const override;

protected:
    void Paint() override;
    void Notification(TComponent* component, bool inserted) override;
    // A control placed on the toolbar is wrapped in a control item appended to Items (unless an
    // item already hosts it); a control that leaves takes the items hosting it with it.
    void ControlChange(TControl* control, bool inserting) override;
    // A toolbar on a form that shrinks its items into its own width lays them out again.
    void Resize() override;

private:
    friend class TTBToolbarView;
    class THost;
    // Joins or leaves the thread's toolbars that process shortcuts, and (a menu bar) the queue
    // hook.
    void UpdateShortCutRegistration();
    // The idle pass's call while UpdateActions holds.
    void UpdateItemActions();
    // The view's orientation and its wrap and chevron limits for a dock type.
    TTBLayoutLimits LimitsFor(TTBDockType type, TTBDock* dock) const;
    // Gives the view the limits of a dock type.
    void SetViewLimits(TTBDockType type, TTBDock* dock);
    // While the view lays out for Dock, a full-size toolbar docked there is at least as thick as
    // the other windows of its row (0: no such minimum).
    int FullSizeMinCross(const TTBDock* dock) const;
    // A full-size toolbar is at least as long as the row it wraps in.
    void RaiseFullSize(TSize& size, const TTBLayoutLimits& limits) const;
    // The client size the content needs within Limits, measured without moving anything.
    TSize MeasureFor(const TTBLayoutLimits& limits);

    std::unique_ptr<THost> host_;
    TComponentPtr<TTBRootItem> items_;
    TComponentPtr<TTBToolbarView> view_;
    TComponentPtr<TTBChevronItem> chevron_;
    TTBCustomItem* extraItem1_ = nullptr;
    TTBCustomItem* extraItem2_ = nullptr;
    bool menuBar_ = false;
    bool processShortCuts_ = false;
    TTBShrinkMode shrinkMode_ = tbsmChevron;
    bool systemFont_ = true;
    TTBFontSpec font_;
    std::string chevronHint_ = kChevronHint;
    bool chevronMoveItems_ = true;
    TTBChevronPriorityForNewItems chevronPriority_ = tbcpHighest;
    bool updateActions_ = true;
    int floatingWidth_ = 0;
    TSize viewSize_{};
    // The sizes (frame included) and wrap widths a resize of the floating frame chooses from.
    struct TWrapSize {
        TSize Frame;
        int Wrap;
    };
    std::vector<TWrapSize> wrapSizes_;
    int wrapStart_ = 0;
    bool ordering_ = false;
    bool destroying_ = false;
    bool queueHooked_ = false;
};

// Offers a key pressed in Form (the active form) to the toolbars that process shortcuts: those of
// Form, then, when Form is not the application's main form, those of the main form. Returns
// whether one took it. While toolbars process shortcuts it handles the application's key-down
// notice, so shortcuts run from the application's own message loop and never inside the menu,
// drag, resize or close-button loops.
bool ProcessToolbarShortCut(TForm* form, uint16_t key, TShiftState shift);
// The queue hook's handler while a menu bar exists (hook kind hkGetMessage): the system
// character of Alt and a letter typed in the main form's MDI client window (and Alt and "-" in
// one of its children) is sent to the main form instead, so that its menu bar takes it.
void MenuBarMessageHook(THookEventKind kind, uintptr_t wnd, uintptr_t wParam, intptr_t lParam);

}  // namespace mosaro
