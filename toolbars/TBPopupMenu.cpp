// The modal menu loop, popping up an item's children, carrying out the loop's result, and the
// popup menu component.
#include "toolbars/TBPopupMenu.h"

#include <utility>

#include "classlib/Hints.h"
#include "toolbars/TBAccEvents.h"
#include "toolbars/TBLoop.h"
#include "toolbars/TBSettings.h"

namespace mosaro {

namespace {

// The platform set by SetTBModalPlatform; while it is null, TBModalPlatform hands out the headless
// one.
ITBModalPlatform* installedModal = nullptr;

// Without a window system there is no input: a loop ends as soon as it starts.
class HeadlessPump final : public ITBModalPump {
public:
    // No capture window, and Peek never yields a message, so ProcessModalLoop leaves its loop on
    // the first check.
    uintptr_t CaptureWindow() override { return 0; }
    bool Peek(TTBLoopEvent&) override { return false; }
    bool Remove() override { return false; }
    void Dispatch() override {}
    void Translate() override {}
};
class HeadlessModalPlatform final : public ITBModalPlatform {
public:
    // Each modal handler gets a fresh pump; the window handle passed in is ignored.
    std::unique_ptr<ITBModalPump> BeginModal(uintptr_t) override { return std::make_unique<HeadlessPump>(); }
};

// What a loop ended with, as its root view holds it.
struct TModalResult {
    // ExecuteModalResult acts on emsClick, emsSystemMenu and emsHelp; every other state leaves
    // nothing to do.
    TTBEndModalState State;
    TTBCustomItem* Item;
    // Set by EndModalWithClick when the clicked viewer's view is a popup; only then does a click
    // play the menu command sound.
    bool FromPopup;
    uintptr_t Wnd;
    unsigned Character;
    int Help;
};

// Copies the end-of-loop fields out of the root view, so they outlive the popup and handler that
// are destroyed before the result is carried out.
TModalResult ModalResultOf(const TTBView& view) {
    return {view.EndModalState(), view.EndModalItem(),  view.EndModalFlag(),
            view.EndModalWnd(),   view.EndModalChar(), view.EndModalHelpContext()};
}

// Carries out what the loop ended with, after every popup of the chain is gone.
TTBCustomItem* ExecuteModalResult(const TModalResult& result, bool returnClickedItemOnly) {
    switch (result.State) {
        case emsClick:
            // The sound needs both a click inside a popup and IsSoundEventEnabled reporting the
            // event on.
            if (result.FromPopup && IsSoundEventEnabled("MenuCommand")) TBSysSettings().PlaySoundAlias("MenuCommand");
            // With returnClickedItemOnly the item is only handed back to the caller; otherwise
            // PostClick is called on it as well.
            if (result.Item && !returnClickedItemOnly) result.Item->PostClick();
            // Null when the loop ended with a click on no viewer.
            return result.Item;
        case emsSystemMenu:
            // Passes on the window and character that EndModalWithSystemMenu stored in the root
            // view.
            TBModalPlatform().SendSystemMenuKey(result.Wnd, result.Character);
            return nullptr;
        case emsHelp:
            TBModalPlatform().ShowHelp(result.Help);
            return nullptr;
        // Covers emsCancel and any state still marked running: nothing is carried out and no item
        // is returned.
        default:
            return nullptr;
    }
}

}  // namespace

// A function-local static, so one headless platform serves the whole process and is built on first
// use.
ITBModalPlatform& HeadlessTBModalPlatform() {
    static HeadlessModalPlatform platform;
    return platform;
}
ITBModalPlatform& TBModalPlatform() { return installedModal ? *installedModal : HeadlessTBModalPlatform(); }
// Returns the previously installed platform so the caller can restore it; passing null returns to
// the headless fallback.
ITBModalPlatform* SetTBModalPlatform(ITBModalPlatform* platform) { return std::exchange(installedModal, platform); }

// wnd_ is read from pump_, so pump_ must be declared before wnd_ in the class. ownsWnd_ records
// that no existing window was passed (Popup passes 0).
TTBModalHandler::TTBModalHandler(uintptr_t existingWnd)
    : pump_(TBModalPlatform().BeginModal(existingWnd)), wnd_(pump_->CaptureWindow()), ownsWnd_(existingWnd == 0) {
    // insideMenu_ is set only after the start event, so the destructor sends the menu end only
    // when a start was sent.
    TBAccEvents().Notify(tbaeMenuStart, wnd_, kTBAccObjectClient, 0);
    insideMenu_ = true;
}

TTBModalHandler::~TTBModalHandler() {
    // The root view is detached and the end event sent while the pump still exists; the pump is
    // destroyed last.
    pump_->SetRootView(nullptr);
    if (insideMenu_) TBAccEvents().Notify(tbaeMenuEnd, wnd_, kTBAccObjectClient, 0);
    pump_.reset();
}

// rootPopup_ and the pump's root view are kept in step; null clears both.
void TTBModalHandler::SetRootPopup(TTBPopupWindow* popup) {
    rootPopup_ = popup;
    pump_->SetRootView(popup ? &popup->View() : nullptr);
}

// Gives the root view capture and primes the tracker. It then pumps messages until the tracker
// ends, the queue is empty, or a peeked message ends the loop before it is removed.
void ProcessModalLoop(TTBModalHandler& handler, TTBView& root, bool initialMouse, bool trackRightButton,
                      bool executeGivePriority, bool executeAtStart) {
    ITBModalPump& pump = handler.Pump();
    // Whatever happens inside, the loop leaves the root view without capture and the queue
    // without stray characters.
    struct Cleanup {
        TTBView& root;
        // Runs on every way out of the function, including break and exceptions, so capture and
        // hints never outlive the loop.
        ~Cleanup() {
            root.CaptureWnd = 0;
            TBInputState().SetHint("");
            HintManager().CancelHint();
            TBModalPlatform().FinishModal();
        }
    } cleanup{root};
    // Positions are validated first, so the initial mouse-over hit test sees the current layout.
    root.ValidatePositions();
    root.CaptureWnd = handler.Wnd();
    TTBMenuTracker tracker(root, trackRightButton);
    // The press that started the loop is replayed on whichever viewer the mouse-over update
    // selected, in that viewer's client coordinates. The downOnMenu result is ignored.
    if (initialMouse) {
        const TPoint p = TBInputState().MessagePos();
        TBLastMousePos() = p;
        tracker.UpdateAllMouseOver(p, true);
        if (TTBItemViewer* v = root.Selected()) {
            const TPoint c = v->ScreenToClient(p);
            bool downOnMenu = false;
            v->MouseDown(0, c.X, c.Y, downOnMenu);
        }
    } else if (executeAtStart) {
        // Reached only without initialMouse. The flag is inverted: EnterToolbarLoop passes
        // tbetFromMSAA as executeGivePriority, which leads to ExecuteSelected(false).
        root.ExecuteSelected(!executeGivePriority);
    }
    while (!tracker.Ended()) {
        TTBLoopEvent e;
        // An empty queue ends the loop.
        if (!pump.Peek(e)) break;
        // These messages end the loop while still queued, so whatever reads the queue next
        // receives them.
        if (tracker.EndsBeforeRemoval(e)) break;
        // A message that could not be removed is not handled; it is peeked again on the next pass.
        if (!pump.Remove()) continue;
        // The tracker's verdict decides whether the pump dispatches the message, translates it, or
        // drops it.
        switch (tracker.Handle(e)) {
            case TTBLoopAction::Dispatch:
                pump.Dispatch();
                break;
            case TTBLoopAction::Translate:
                pump.Translate();
                break;
            default:
                break;
        }
        // Runs after every removed message, whatever action was taken.
        tracker.AfterMessage();
    }
}

// Shows this item's children at (x, y) under a handler of its own (0 means no existing window).
// The result is carried out only after the popup and handler are gone.
TTBCustomItem* TTBCustomItem::Popup(int x, int y, bool trackRightButton, uint8_t alignment,
                                    bool returnClickedItemOnly) {
    // Declared outside the block so it survives the destruction of the popup and handler.
    TModalResult result{};
    {
        auto handler = std::make_unique<TTBModalHandler>(0);
        TBLastMousePos() = TBInputState().MessagePos();
        std::unique_ptr<TTBPopupWindow> popup =
            CreatePopup(nullptr, nullptr, {x, y}, static_cast<TTBPopupAlignment>(alignment), false, false);
        // On failure the handler is destroyed by its unique_ptr as the function returns, and
        // nothing is executed.
        if (!popup) return nullptr;
        TTBPopupView& view = popup->View();
        view.State |= vsIgnoreFirstMouseUp;
        handler->SetRootPopup(popup.get());
        popup->ShowWithSound();
        // The popup is the root view, with no initial mouse press and nothing executed at start.
        ProcessModalLoop(*handler, view, false, trackRightButton, false, false);
        // Read before the popup is detached and destroyed.
        result = ModalResultOf(view);
        handler->SetRootPopup(nullptr);
        // vsModal is cleared on the view before the view goes.
        view.State &= static_cast<uint16_t>(~vsModal);
        // The popup chain goes first, then the handler (capture, its window).
        popup.reset();
        handler.reset();
    }
    // Runs with no popup or capture left, so PostClick, help or the system menu key act outside
    // the menu.
    return ExecuteModalResult(result, returnClickedItemOnly);
}

// A view already in modal state returns at once, so a toolbar loop is never re-entered.
void EnterToolbarLoop(TTBView& view, unsigned options) {
    if (view.State & vsModal) return;
    TModalResult result{};
    {
        // The toolbar's own window is passed, so this handler does not own its window; 0 when the
        // view has no window.
        TTBModalHandler handler(view.Window() ? view.Window()->Handle() : 0);
        // Only vsShowAccels survives; every other bit is cleared and vsModal set. For example,
        // vsShowAccels | vsDropDownMenus becomes vsShowAccels | vsModal.
        view.State = static_cast<uint16_t>((view.State & vsShowAccels) | vsModal);
        // Reset to emsRunning so IsModalEnding reports false until some EndModal call.
        view.SetEndModalState(emsRunning);
        if (view.Selected()) view.NotifyFocusEvent();
        // Whatever happens inside, the view leaves menu mode with nothing open.
        struct Leave {
            TTBView& view;
            // Declared after handler, so this runs before the handler's destructor: timers stop
            // and child popups close while capture is still held.
            ~Leave() {
                view.State &= static_cast<uint16_t>(~(vsModal | vsDropDownMenus));
                view.StopAllTimers();
                view.CloseChildPopups();
            }
        } leave{view};
        // tbetMouseDown replays the press, tbetFromMSAA withholds priority, and
        // tbetExecuteSelected opens the selected item at once. Right-button tracking is off for
        // toolbars.
        ProcessModalLoop(handler, view, (options & tbetMouseDown) != 0, false, (options & tbetFromMSAA) != 0,
                         (options & tbetExecuteSelected) != 0);
        // Read before Leave closes the popups and the handler ends.
        result = ModalResultOf(view);
    }
    view.State &= static_cast<uint16_t>(~vsModal);
    // With vsModal off, UpdateMouseOver starts from no selection and allows none, so this only
    // refreshes hover state at the current pointer position.
    TTBMenuTracker(view, false).UpdateAllMouseOver(TBInputState().MessagePos(), false);
    view.SetShowAccelerators(false);
    // Selection and accelerators are cleared before the result runs. The result is always executed
    // with clicking on, and its return value is discarded.
    view.SetSelected(nullptr);
    ExecuteModalResult(result, false);
}

// --- The popup menu ----------------------------------------------------------------------------

TTBPopupMenu::TTBPopupMenu(TComponent* owner) : TComponent(owner) { CreateRoot(); }

// items_ is released in the destructor body, before the TComponent base destructor runs.
TTBPopupMenu::~TTBPopupMenu() { items_.reset(); }

// Called by CreateRoot to make the root item.
TComponentPtr<TTBRootItem> TTBPopupMenu::NewRootItem() { return MakeComponent<TTBRootItem>(); }

void TTBPopupMenu::CreateRoot() {
    items_ = NewRootItem();
    items_->SetParentComponent(this);
    // The root's OnClick becomes OnPopup. When the sender is the root itself, the menu is passed
    // as sender instead; other senders pass through. The lambda captures this, and items_ is owned
    // and reset by the menu.
    items_->OnClick = [this](TObject* sender) {
        RaiseEvent(*this, OnPopup, sender == items_.get() ? static_cast<TObject*>(this) : sender);
    };
}

TTBCustomItem* TTBPopupMenu::PopupEx(int x, int y, bool returnClickedItemOnly) {
    // Stored before the loop runs, so PopupPoint reports it to handlers during the popup.
    popupPoint_ = {x, y};
    // Alignment goes through as uint8_t and is cast back to TTBPopupAlignment in Popup.
    return items_->Popup(x, y, TrackRightButton, Alignment, returnClickedItemOnly);
}

}  // namespace mosaro
