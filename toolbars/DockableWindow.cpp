#include "toolbars/DockableWindow.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "classlib/Application.h"
#include "toolbars/DockPlatform.h"
#include "toolbars/DockWindows.h"
#include "toolbars/FloatingFrames.h"
#include "toolbars/TBSettings.h"
#include "toolbars/DragState.h"
#include "toolbars/Hooks.h"
#include "toolbars/TBPopupMenu.h"

namespace mosaro {

namespace {

// The dockable windows of the GUI thread, for the hook handler and for docks being freed.
std::vector<TTBCustomDockableWindow*>& AllWindows() {
    static std::vector<TTBCustomDockableWindow*> windows;
    return windows;
}

constexpr THookEventKinds kWindowHookKinds =
    HookKind(hkActivate) | HookKind(hkActivateApp) | HookKind(hkWindowPosChanged) | HookKind(hkDestroyWindow);

void DockableWindowHook(THookEventKind code, uintptr_t wnd, uintptr_t, intptr_t) {
    // A copy: updating a window can show or hide frames, whose own events come back here.
    const std::vector<TTBCustomDockableWindow*> windows = AllWindows();
    for (TTBCustomDockableWindow* w : windows) {
        if (std::find(AllWindows().begin(), AllWindows().end(), w) == AllWindows().end()) continue;
        if (!w->Floating()) continue;
        if (code == hkDestroyWindow) {
            w->WindowDestroying(wnd);
            continue;
        }
        w->UpdateFloatingVisibility();
    }
}

// Locks a dock's layout for a scope.
struct TDockLock {
    TTBDock* dock;
    explicit TDockLock(TTBDock* d) : dock(d) {
        if (dock) dock->BeginUpdate();
    }
    ~TDockLock() {
        if (dock) dock->EndUpdate();
    }
    TDockLock(const TDockLock&) = delete;
    TDockLock& operator=(const TDockLock&) = delete;
};

}  // namespace

void ForgetDock(TTBDock* dock) {
    for (TTBCustomDockableWindow* w : AllWindows()) w->DockGoing(dock);
}

TTBCustomDockableWindow::TTBCustomDockableWindow(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 32, 32);
    AllWindows().push_back(this);
    // The window events (activation, moves, windows going) from the start: the handler passes
    // them to the window whenever it floats.
    if (!Designing()) {
        InstallHookProc(this, DockableWindowHook, kWindowHookKinds);
        hooked_ = true;
    }
}

TTBCustomDockableWindow::~TTBCustomDockableWindow() {
    destroying_ = true;
    if (hooked_) UninstallHookProc(this, DockableWindowHook);
    hooked_ = false;
    std::erase(AllWindows(), this);
    if (currentDock_) currentDock_->RemoveFromLists(this);
    if (lastDock_ && lastDock_ != currentDock_) lastDock_->RemoveFromLists(this);
    currentDock_ = lastDock_ = defaultDock_ = nullptr;
    if (floatParent_) {
        // Out of the frame first: the frame does not own the window.
        TControl::SetParent(nullptr);
        TTBFloatingWindowParent* frame = floatParent_;
        floatParent_ = nullptr;
        FreeFrame(frame);
    }
}

void TTBCustomDockableWindow::DockGoing(TTBDock* dock) {
    if (currentDock_ == dock) currentDock_ = nullptr, docked_ = false;
    if (lastDock_ == dock) lastDock_ = nullptr;
    if (defaultDock_ == dock) defaultDock_ = nullptr;
}

void TTBCustomDockableWindow::WindowDestroying(uintptr_t wnd) {
    if (!floatParent_ || wnd == 0) return;
    // A frame owned by the window going stays: it changes owner.
    TTBFloatingWindowParent::OwnerGoing(*floatParent_, wnd);
    // The window of the form the frame floats for goes only with the form: the form is being
    // freed, and nothing may read it on a later activation.
    if (floatParent_->parentFormWnd_ == wnd) FrameFormGoing();
}

void TTBCustomDockableWindow::WatchForm(TForm* form) {
    if (form) FreeNotification(form);
}

void TTBCustomDockableWindow::SetParentForm(TForm* form) {
    parentForm_ = form;
    WatchForm(form);
}

void TTBCustomDockableWindow::ParentFormGoing(TComponent* form) {
    if (!form) return;
    if (floatParent_ && floatParent_->parentForm_ && form == static_cast<TComponent*>(floatParent_->parentForm_))
        FrameFormGoing();
    if (parentForm_ && form == static_cast<TComponent*>(parentForm_)) parentForm_ = nullptr;
}

void TTBCustomDockableWindow::FrameFormGoing() {
    TTBFloatingWindowParent* frame = floatParent_;
    if (parentForm_ == frame->parentForm_) parentForm_ = nullptr;
    frame->parentForm_ = nullptr;
    frame->parentFormWnd_ = 0;
    if (Parent() != frame) {
        // A frame the window has left (a drag took it into a dock) has nothing more to do.
        floatParent_ = nullptr;
        FreeFrame(frame);
    } else if (floatingMode_ != fmOnTopOfAllForms) {
        // On top of a form that is no more: the window leaves the frame, which goes with it.
        SetParent(nullptr);
    }
}

// --- Properties ------------------------------------------------------------------------------------

void TTBCustomDockableWindow::SetCurrentDock(TTBDock* value) {
    if (value == currentDock_ && (value || floating_)) return;
    if (value) {
        SetParent(value);
        return;
    }
    TPoint at = ScreenBounds(*this).Left == 0 && !Parent() ? floatingPosition_ : TPoint{ScreenBounds(*this).Left, ScreenBounds(*this).Top};
    FloatAt(at);
}

void TTBCustomDockableWindow::SetLastDock(TTBDock* value) {
    if (value == lastDock_) return;
    if (useLastDock_ && lastDock_ && lastDock_ != currentDock_) lastDock_->ChangeDockList(false, this);
    lastDock_ = value;
    if (useLastDock_ && value) value->ChangeDockList(true, this);
}

void TTBCustomDockableWindow::SetUseLastDock(bool value) {
    if (value == useLastDock_) return;
    useLastDock_ = value;
    if (value) {
        if (docked_) lastDock_ = currentDock_;
        return;
    }
    // The last dock is kept only for the last-dock rule.
    if (lastDock_ && lastDock_ != currentDock_) lastDock_->ChangeDockList(false, this);
    lastDock_ = nullptr;
}

void TTBCustomDockableWindow::SetDockPos(int value) {
    dockPos_ = value;
    if (docked_) currentDock_->ArrangeToolbars();
}

void TTBCustomDockableWindow::SetDockRow(int value) {
    dockRow_ = value;
    if (docked_) currentDock_->ArrangeToolbars();
}

void TTBCustomDockableWindow::SetFloatingMode(TTBFloatingMode value) {
    floatingMode_ = value;
    UpdateFloatingVisibility();
}

void TTBCustomDockableWindow::SetFullSize(bool value) {
    if (value == fullSize_) return;
    fullSize_ = value;
    if (docked_) currentDock_->ArrangeToolbars();
}

void TTBCustomDockableWindow::SetStretch(bool value) {
    if (value == stretch_) return;
    stretch_ = value;
    if (docked_) currentDock_->ArrangeToolbars();
}

void TTBCustomDockableWindow::SetAutoResize(bool value) {
    autoResize_ = value;
    if (value) Arrange();
}

void TTBCustomDockableWindow::SetCloseButton(bool value) {
    if (value == closeButton_) return;
    closeButton_ = value;
    // The caption gains or loses its close button.
    if (floatParent_) floatParent_->ApplyFrameStyle();
}

void TTBCustomDockableWindow::SetCloseButtonWhenDocked(bool value) {
    if (value == closeButtonWhenDocked_) return;
    closeButtonWhenDocked_ = value;
    if (docked_) RefreshFrame(), currentDock_->ArrangeToolbars();
}

void TTBCustomDockableWindow::SetShowCaption(bool value) {
    showCaption_ = value;
    if (floatParent_) floatParent_->ApplyFrameStyle();
    Arrange();
}

void TTBCustomDockableWindow::SetResizable(bool value) {
    resizable_ = value;
    if (floatParent_) floatParent_->ApplyFrameStyle();
}

void TTBCustomDockableWindow::SetBorderStyle(TFormBorderStyle value) {
    borderStyle_ = value;
    if (docked_) RefreshFrame();
}

void TTBCustomDockableWindow::SetDragHandleStyle(TTBDragHandleStyle value) {
    if (value == dragHandleStyle_) return;
    dragHandleStyle_ = value;
    if (docked_) RefreshFrame(), currentDock_->ArrangeToolbars();
}

void TTBCustomDockableWindow::SetHideWhenInactive(bool value) {
    hideWhenInactive_ = value;
    UpdateFloatingVisibility();
}

// --- Sizes -----------------------------------------------------------------------------------------

int TTBCustomDockableWindow::DragHandleSize() const { return DragHandleSizeFor(dragHandleStyle_, closeButtonWhenDocked_); }

TTBDockType TTBCustomDockableWindow::CurrentDockType() const {
    if (docked_) return currentDock_->Vertical() ? dtLeftRight : dtTopBottom;
    return floating_ ? dtFloating : dtNotDocked;
}

void TTBCustomDockableWindow::GetDockedNCArea(TSize& size) const {
    size = docked_ ? DockedNCSize(currentDock_->Vertical(), currentDock_->IsDragAllowed(), DragHandleSize()) : TSize{};
}

bool TTBCustomDockableWindow::CanDockTo(const TTBDock* Dock) const {
    return Dock && (dockableTo_ & (1u << Dock->Position()));
}

TRect TTBCustomDockableWindow::GetDockedCloseButtonRect(bool LeftRight) const {
    TSize nc{};
    GetDockedNCArea(nc);
    return DockedCloseButtonRect(LeftRight, DragHandleSize(), Width() - nc.cx);
}

void TTBCustomDockableWindow::ControlExistsAtPos(TPoint P, bool& Exists) const {
    Exists = false;
    for (int i = 0; i < ControlCount() && !Exists; ++i) {
        const TControl* c = Controls(i);
        Exists = c->Visible() && P.X >= c->Left() && P.X < c->Left() + c->Width() && P.Y >= c->Top() &&
                 P.Y < c->Top() + c->Height();
    }
}

TSize TTBCustomDockableWindow::GetFloatingBorderSize() const { return DockPlatform().FrameSize(resizable_); }

TRect TTBCustomDockableWindow::ClientRect() const {
    TSize nc{};
    GetDockedNCArea(nc);
    return {0, 0, std::max(Width() - nc.cx, 0), std::max(Height() - nc.cy, 0)};
}

// --- Layout ----------------------------------------------------------------------------------------

void TTBCustomDockableWindow::EndUpdate() {
    if (arrangeLock_ > 0 && --arrangeLock_ == 0 && arrangeNeeded_) Arrange();
}

void TTBCustomDockableWindow::Arrange() {
    if (arrangeLock_ > 0 || !Parent()) {
        arrangeNeeded_ = true;
        return;
    }
    arrangeNeeded_ = false;
    TSize client{};
    OrderControls(true, CurrentDockType(), currentDock_, client);
    if (!(autoResize_ || docked_ || floating_)) return;
    if (docked_) {
        currentDock_->ArrangeToolbars();
        return;
    }
    // On a form, a window anchored left and right keeps its width, one anchored top and bottom
    // its height.
    int width = client.cx, height = client.cy;
    if (!floating_ && (Anchors() & (akLeft | akRight)) == (akLeft | akRight)) width = Width();
    if (!floating_ && (Anchors() & (akTop | akBottom)) == (akTop | akBottom)) height = Height();
    ++arrangeInProgress_;
    try {
        SetBounds(Left(), Top(), width, height);
    } catch (...) {
        --arrangeInProgress_;
        throw;
    }
    --arrangeInProgress_;
}

void TTBCustomDockableWindow::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    const bool resized = AWidth != Width() || AHeight != Height();
    if (resized && arrangeInProgress_ == 0) SizeChanging(AWidth, AHeight);
    const bool inFrame = floating_ && floatParent_;
    if (inFrame) {
        ALeft = ATop = 0;
        if (!floatParent_->resizing_) floatParent_->SetFrameClientSize(AWidth, AHeight);
    }
    // A floating window stays at the frame's origin: the frame's moves are its moves.
    const bool moved = !inFrame && Parent() && (ALeft != Left() || ATop != Top());
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (moved && Designing() && docked_ && arrangeInProgress_ == 0) {
        // Moved in the form designer: the row at the window's middle across the rows and its
        // place along the row become what it asks the dock for.
        const bool vertical = currentDock_->Vertical();
        dockRow_ = currentDock_->GetRowAt(vertical ? ALeft + AWidth / 2 : ATop + AHeight / 2);
        dockPos_ = vertical ? ATop : ALeft;
        currentDock_->ArrangeToolbars();
    }
    if (moved) RaiseEvent(*this, OnMove, this);
}

void TTBCustomDockableWindow::Close() {
    bool canClose = true;
    if (!RaiseEvent(*this, OnCloseQuery, this, canClose) || !canClose) return;
    Hide();
    RaiseEvent(*this, OnClose, this);
}

void TTBCustomDockableWindow::VisibleChanged() {
    if (currentDock_) currentDock_->ToolbarVisibilityChanged(this, false);
    if (floating_) UpdateFloatingVisibility();
    RaiseEvent(*this, OnVisibleChanged, this);
}

// --- Docking and floating --------------------------------------------------------------------------

void TTBCustomDockableWindow::SetParent(TWinControl* value) {
    TTBDock* oldDock = dynamic_cast<TTBDock*>(Parent());
    TTBDock* newDock = dynamic_cast<TTBDock*>(value);
    auto* oldFrame = dynamic_cast<TTBFloatingWindowParent*>(Parent());
    const bool newFloating = dynamic_cast<TTBFloatingWindowParent*>(value) != nullptr;
    if (value == Parent()) {
        currentDock_ = newDock;
        floating_ = newFloating;
        docked_ = currentDock_ != nullptr;
        return;
    }
    if (!destroying_ && value) {
        if (!RaiseEvent(*this, OnDockChanging, this, newDock) || !RaiseEvent(*this, OnRecreating, this)) return;
    }
    if (newDock) {
        // The form it floats for, when it floats later.
        if (TForm* form = GetParentForm(newDock)) SetParentForm(form);
    }
    {
        TDockLock lockOld(oldDock), lockNew(newDock);
        BeginUpdate();
        struct TEnd {
            TTBCustomDockableWindow& w;
            ~TEnd() {
                w.arrangeLock_ = std::max(w.arrangeLock_ - 1, 0);
            }
        } endUpdate{*this};
        if (oldDock) {
            if (useLastDock_ && lastDock_ == oldDock) oldDock->ToolbarVisibilityChanged(this, true);
            else oldDock->ChangeDockList(false, this);
        }
        // Out of its old place and not yet in the new one.
        if (!destroying_ && value) RaiseEvent(*this, OnDockChangingHidden, this, newDock);
        TCustomControl::SetParent(value);
        currentDock_ = newDock;
        floating_ = newFloating;
        docked_ = currentDock_ != nullptr;
        RefreshFrame();
        if (oldFrame) {
            if (smoothDragInProgress_) {
                oldFrame->Hide();
            } else {
                if (floatParent_ == oldFrame) floatParent_ = nullptr;
                FreeFrame(oldFrame);
            }
        }
        if (newDock) {
            if (!useLastDock_ || smoothDragInProgress_) {
                newDock->ChangeDockList(true, this);
            } else {
                if (lastDock_ != newDock) SetLastDock(newDock);
                newDock->ToolbarVisibilityChanged(this, false);
            }
        }
        if (floating_) UpdateFloatingVisibility();
    }
    if (arrangeLock_ == 0) Arrange();
    if (!destroying_ && RaiseEvent(*this, OnDockChanged, this)) RaiseEvent(*this, OnRecreated, this);
}

void TTBCustomDockableWindow::FreeFrame(TTBFloatingWindowParent* frame) {
    // A frame whose own message is being handled (a double-click on its caption docked the window,
    // its close box freed the window) goes once that message is done.
    frame->window_ = nullptr;
    FreeComponent(frame);
}

TTBFloatingWindowParent* TTBCustomDockableWindow::EnsureFloatParent() {
    // A frame whose form has gone keeps floating the window (it is no form to float for).
    if (!parentForm_ && floatParent_ && Parent() == floatParent_) return floatParent_;
    if (!parentForm_) SetParentForm(GetParentForm(this));
    if (!parentForm_)
        throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    if (floatParent_ && floatParent_->parentForm_ != parentForm_) {
        TTBFloatingWindowParent* old = floatParent_;
        floatParent_ = nullptr;
        if (Parent() != old) FreeFrame(old);
    }
    if (!floatParent_) floatParent_ = NewFloatingWindowParent(parentForm_).release();
    return floatParent_;
}

TComponentPtr<TTBFloatingWindowParent> TTBCustomDockableWindow::NewFloatingWindowParent(TForm* parentForm) {
    return MakeComponent<TTBFloatingWindowParent>(this, parentForm);
}

void TTBCustomDockableWindow::FloatAt(TPoint pos) {
    // In the form designer a window does not float.
    if (Designing()) return;
    TTBFloatingWindowParent* frame = EnsureFloatParent();
    floatingPosition_ = pos;
    if (Parent() != frame) {
        // The content's floating size decides the frame's.
        TSize client{};
        OrderControls(false, dtFloating, nullptr, client);
        frame->SetBounds(pos.X, pos.Y, frame->Width(), frame->Height());
        frame->SetFrameClientSize(client.cx, client.cy);
        SetParent(frame);
        TCustomControl::SetBounds(0, 0, Width(), Height());
    } else {
        frame->SetBounds(pos.X, pos.Y, frame->Width(), frame->Height());
    }
}

void TTBCustomDockableWindow::DockBack() {
    if (!floating_) return;
    if (lastDock_) {
        SetCurrentDock(lastDock_);
    } else if (defaultDock_) {
        dockRow_ = 0;
        dockPos_ = -8;
        SetCurrentDock(defaultDock_);
    }
}

void TTBCustomDockableWindow::Float() {
    if (!docked_ || dockMode_ != dmCanFloat) return;
    const TRect r = ScreenBounds(*this);
    FloatAt({r.Left, r.Top});
    MoveFrameOnScreen(true);
}

void TTBCustomDockableWindow::MoveFrameOnScreen(bool onlyWhenOffScreen) {
    if (!floatParent_) return;
    const TRect r = floatParent_->BoundsRect();
    const TRect moved = KeepRectOnScreen(r, WorkAreaOf(r), onlyWhenOffScreen);
    if (!(moved == r)) floatParent_->SetBounds(moved.Left, moved.Top, r.Width(), r.Height());
}

// --- Floating visibility ---------------------------------------------------------------------------

bool TTBCustomDockableWindow::ShouldBeShowing() const {
    if (!floating_) return false;
    TFloatingShowState s{};
    s.Visible = Visible();
    s.OnTopOfAllForms = floatingMode_ == fmOnTopOfAllForms;
    s.ParentFormShowing = parentForm_ && parentForm_->Visible() && parentForm_->WindowState() != wsMinimized;
    s.HideWhenInactive = hideWhenInactive_;
    s.ApplicationActive = ApplicationIsActive();
    return FloatingShouldShow(s);
}

void TTBCustomDockableWindow::UpdateFloatingVisibility() {
    if (!floating_ || !floatParent_ || destroying_) return;
    if (TForm* form = floatParent_->parentForm_; form && form->HandleAllocated())
        floatParent_->parentFormWnd_ = reinterpret_cast<uintptr_t>(form->Peer()->Handle());
    const bool show = ShouldBeShowing();
    // Owner and topmost state first, so that a frame that appears does so in its place.
    if (show) floatParent_->ApplyFloatingMode();
    if (show != floatParent_->Visible()) floatParent_->ShowFrame(show);
    const bool inactive = !FloatingCaptionActive(ApplicationIsActive(), floatingMode_ == fmOnTopOfAllForms,
                                                 show && floatParent_->OwnerActive());
    if (inactive != inactiveCaption_) {
        inactiveCaption_ = inactive;
        if (show) floatParent_->RefreshCaption();
    }
}

void TTBCustomDockableWindow::Paint() {}

// --- The window's work and the mouse loops are the dock windows' implementation's --------------------

void TTBCustomDockableWindow::CreateWnd() { TBDockWindows().WindowCreated(*this); }

bool TTBCustomDockableWindow::WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) {
    return TBDockWindows().WindowMessage(*this, Msg, WParam, LParam, Result);
}

void TTBCustomDockableWindow::RefreshFrame() { TBDockWindows().RefreshWindowFrame(*this); }

bool TTBCustomDockableWindow::BeginMoving(TPoint pressScreen) { return TBDockWindows().BeginMoving(*this, pressScreen); }

bool TTBCustomDockableWindow::BeginSizing(uint8_t edges, TPoint pressScreen) {
    return TBDockWindows().BeginSizing(*this, edges, pressScreen);
}

void TTBCustomDockableWindow::Notification(TComponent* component, bool inserted) {
    TCustomControl::Notification(component, inserted);
    if (inserted) return;
    if (popupMenu_ && component == static_cast<TComponent*>(popupMenu_)) popupMenu_ = nullptr;
    // The form the window floats for is being freed (told by its free notification).
    if (!destroying_) ParentFormGoing(component);
}

// --- The floating frame ----------------------------------------------------------------------------

TTBFloatingWindowParent::TTBFloatingWindowParent(TTBCustomDockableWindow* window, TForm* parentForm)
    : TForm(window), window_(window), parentForm_(parentForm) {
    // The window hears when the form goes (ParentFormGoing).
    if (window) window->WatchForm(parentForm);
    char name[40];
    // The low 32 bits of the frame's address: an identity unique among the frames alive.
    std::snprintf(name, sizeof(name), "NBFloatingWindowParent_%.8x",
                  static_cast<unsigned>(reinterpret_cast<uintptr_t>(this) & 0xFFFFFFFFu));
    SetName(name);
    SetCaption(window->Caption());
    SetBorderStyle(window->Resizable() ? bsSizeToolWin : bsToolWindow);
    // A window that takes its parent's hint setting shows its hints while it floats.
    SetShowHint(true);
    HandleNeeded();
}

TTBFloatingWindowParent::~TTBFloatingWindowParent() {
    if (window_ && window_->floatParent_ == this) window_->floatParent_ = nullptr;
}

TSize TTBFloatingWindowParent::NonClientSize() const {
    return {Width() - ClientWidth(), Height() - ClientHeight()};
}

void TTBFloatingWindowParent::SetFrameClientSize(int width, int height) {
    const TSize nc = NonClientSize();
    SetBounds(Left(), Top(), width + nc.cx, height + nc.cy);
}

// --- The frame's window is the floating frames' implementation's -------------------------------------

void TTBFloatingWindowParent::CreateParams(TCreateParams& Params) const { TBFloatingFrames().CreateParams(*this, Params); }

void TTBFloatingWindowParent::CreateWnd() { TBFloatingFrames().FrameCreated(*this); }

bool TTBFloatingWindowParent::WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) {
    return TBFloatingFrames().FrameMessage(*this, Msg, WParam, LParam, Result);
}

void TTBFloatingWindowParent::ShowFrame(bool show) { TBFloatingFrames().ShowFrame(*this, show); }
void TTBFloatingWindowParent::ApplyFrameStyle() { TBFloatingFrames().ApplyFrameStyle(*this); }
void TTBFloatingWindowParent::OwnerGoing(TTBFloatingWindowParent& frame, uintptr_t wnd) {
    TBFloatingFrames().OwnerGoing(frame, wnd);
}
void TTBFloatingWindowParent::ApplyFloatingMode() { TBFloatingFrames().ApplyFloatingMode(*this); }
bool TTBFloatingWindowParent::OwnerActive() { return TBFloatingFrames().OwnerActive(*this); }
void TTBFloatingWindowParent::RefreshCaption() { TBFloatingFrames().RefreshCaption(*this); }

void TTBFloatingWindowParent::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    const bool moved = ALeft != Left() || ATop != Top();
    TForm::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (moved && window_ && window_->Parent() == this) RaiseEvent(*window_, window_->OnMove, window_);
}

void TTBFloatingWindowParent::Resize() {
    TForm::Resize();
    // The frame was sized from outside: the window takes its client area.
    if (window_ && window_->Parent() == this && !window_->ArrangeInProgress()) {
        resizing_ = true;
        try {
            window_->SetBounds(0, 0, ClientWidth(), ClientHeight());
        } catch (...) {
            resizing_ = false;
            throw;
        }
        resizing_ = false;
    }
}

}  // namespace mosaro
