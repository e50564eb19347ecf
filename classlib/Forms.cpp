// Forms: showing, closing, the modal loop and placement.
#include "classlib/Forms.h"

#include <algorithm>

#include "classlib/Application.h"
#include "classlib/Icon.h"
#include "classlib/ScopeExit.h"
#include "classlib/WindowSystem.h"
#include "classlib/StdCtrls.h"
#include "classlib/Streams.h"

namespace mosaro {

namespace {

// Cleared by the destructor of the form it names, and read by Close and by centring on the main
// form.
TForm* g_mainForm = nullptr;

// Whether Control and its parents up to (not including) Top are visible and enabled.
bool ReachableBelow(const TWinControl* control, const TWinControl& top) {
    for (const TWinControl* c = control; c && c != &top; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

// The controls of Parent's tab order that take the Tab key and can take it now.
std::vector<TWinControl*> TabStops(TWinControl& parent) {
    std::vector<TWinControl*> order;
    parent.GetTabOrderList(order);
    // GetTabOrderList fills the order. Controls that do not take the Tab key, or that sit under a
    // hidden or disabled parent below Parent, are dropped.
    std::erase_if(order, [&](TWinControl* win) { return !win->TabStop() || !ReachableBelow(win, parent); });
    return order;
}

// The first visible, enabled control in the tab order that takes the focus by the Tab key.
TWinControl* FirstTabStop(TWinControl& parent) {
    const std::vector<TWinControl*> stops = TabStops(parent);
    return stops.empty() ? nullptr : stops.front();
}

// The first showing, enabled button on Form that Wanted accepts, or nullptr.
template <class Wanted>
TButton* FindButton(TForm& form, Wanted wanted) {
    // Depth-first with a stack: a parent's own buttons are tried in child order before any of its
    // containers. A hidden or disabled control hides everything under it.
    std::vector<TWinControl*> pending{&form};
    while (!pending.empty()) {
        TWinControl* parent = pending.back();
        pending.pop_back();
        for (int i = 0; i < parent->ControlCount(); ++i) {
            auto* win = dynamic_cast<TWinControl*>(parent->Controls(i));
            if (!win || !win->Showing() || !win->Enabled()) continue;
            if (auto* button = dynamic_cast<TButton*>(win); button && wanted(*button)) return button;
            pending.push_back(win);
        }
    }
    return nullptr;
}

}  // namespace

TButton* TForm::DefaultButton() {
    return FindButton(*this, [](const TButton& button) { return button.Default(); });
}

TButton* TForm::CancelButton() {
    return FindButton(*this, [](const TButton& button) { return button.Cancel(); });
}

// Walks the whole tab order from Current's place to the next entry that is also a stop, wrapping
// to the first or last stop. Example: order A, B, C with stops A and C. From B forward gives C,
// from C forward wraps to A, and from A backward wraps to C. A Current outside the order starts at
// the first or last stop.
TWinControl* TForm::FindNextControl(TWinControl* current, bool goForward) {
    const std::vector<TWinControl*> stops = TabStops(*this);
    if (stops.empty()) return nullptr;
    // Where Current stands in the whole tab order (it may itself not take the Tab key).
    std::vector<TWinControl*> order;
    GetTabOrderList(order);
    const auto at = std::find(order.begin(), order.end(), current);
    if (at == order.end()) return goForward ? stops.front() : stops.back();
    if (goForward) {
        for (auto it = at + 1; it != order.end(); ++it)
            if (std::find(stops.begin(), stops.end(), *it) != stops.end()) return *it;
        // Wrapping back onto Current means it is the only stop, so there is nowhere to move.
        return stops.front() == current ? nullptr : stops.front();
    }
    for (auto it = std::make_reverse_iterator(at); it != order.rend(); ++it)
        if (std::find(stops.begin(), stops.end(), *it) != stops.end()) return *it;
    return stops.back() == current ? nullptr : stops.back();
}

bool TForm::SelectNext(TWinControl* current, bool goForward) {
    TWinControl* next = FindNextControl(current, goForward);
    if (!next) return false;
    next->SetFocus();
    return true;
}

TForm* ApplicationMainForm() { return g_mainForm; }
void SetApplicationMainForm(TForm* form) { g_mainForm = form; }

// Climbs to the topmost parent; the result is nullptr when that control is not a form.
TForm* GetParentForm(TControl* control) {
    TControl* top = control;
    while (top && top->Parent()) top = top->Parent();
    return dynamic_cast<TForm*>(top);
}

TPoint ScreenSize() { return WindowSystem().ScreenSize(); }

TForm::TForm(TComponent* owner) : TCustomControl(owner), binding_(ControlBindings().BindForm(*this)) {
    SetVisible(false);
    SetBounds(0, 0, 320, 240);
}

TForm::~TForm() {
    // A destroyed main form must not stay reachable through Close, centring or
    // ApplicationMainForm.
    if (g_mainForm == this) g_mainForm = nullptr;
    if (OnDestroy) {
        // An exception from OnDestroy goes to the application's handler rather than leaving the
        // destructor.
        try {
            OnDestroy(this);
        } catch (...) {
            Application().HandleException(this);
        }
    }
    iconBytes_.clear();
    binding_->ApplyIcon();  // frees the platform's icons while the window still exists
}

void TForm::DoCreate() {
    RaiseEvent(*this, OnCreate, this);
}

void TForm::SetBorderStyle(TFormBorderStyle value) {
    if (value == borderStyle_) return;
    borderStyle_ = value;
    binding_->ApplyBorder();
}

void TForm::SetWindowState(TWindowState value) {
    if (value == windowState_) return;
    windowState_ = value;
    binding_->ApplyWindowState();
}

TRect TForm::ClientRect() const {
    // Without a window, the client area is worked out from the frame's size. A window smaller than
    // its frame gives 0, not a negative size.
    if (HandleAllocated()) return TCustomControl::ClientRect();
    const TSize frame = WindowSystem().FrameExtent(*this);
    return {0, 0, std::max(0, Width() - frame.cx), std::max(0, Height() - frame.cy)};
}

void TForm::SetClientSize(int width, int height) {
    const TSize frame = WindowSystem().FrameExtent(*this);
    // Negative sizes count as 0. Example: a frame of 16 by 39 and a client of 300 by 200 make a
    // window of 316 by 239.
    SetBounds(Left(), Top(), std::max(0, width) + frame.cx, std::max(0, height) + frame.cy);
}

void TForm::PlaceOnFirstShow() {
    // Placed is set before the position is looked at, so no later showing ever moves the form,
    // whatever its position.
    if (placed_) return;
    placed_ = true;
    TRect area{0, 0, 0, 0};
    switch (position_) {
        case poScreenCenter:
        case poDesktopCenter: {
            const TPoint screen = WindowSystem().ScreenSize();
            area = {0, 0, screen.X, screen.Y};
            break;
        }
        case poMainFormCenter:
        case poOwnerFormCenter: {
            // A form centred on itself, or one with no main or owner form, is centred on the
            // screen instead.
            const TForm* over = position_ == poMainFormCenter ? g_mainForm : dynamic_cast<TForm*>(Owner());
            if (over && over != this) {
                area = over->BoundsRect();
            } else {
                const TPoint screen = WindowSystem().ScreenSize();
                area = {0, 0, screen.X, screen.Y};
            }
            break;
        }
        default: return;
    }
    // Centres the current size in the area. Example: a 320 by 240 form on a 1024 by 768 screen
    // goes to 352, 264. A form larger than the area gets negative offsets.
    SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2,
              Width(), Height());
}

void TForm::Show() {
    PlaceOnFirstShow();
    HandleNeeded();
    // The window may come up in the state it had while hidden (and say so); it is then put in
    // the form's.
    const TWindowState state = windowState_;
    SetVisible(true);
    windowState_ = state;
    binding_->ApplyWindowState();
    BringToFront();
    // The first control that takes the Tab key gets the keyboard.
    if (TWinControl* first = FirstTabStop(*this); first && !first->Focused() && HandleAllocated()) first->SetFocus();
}

void TForm::BringToFront() {
    if (HandleAllocated()) WindowSystem().BringToFront(*this);
}

void TForm::VisibleChanged() {
    if (Visible()) {
        if (!HandleAllocated()) HandleNeeded();
        RaiseEvent(*this, OnShow, this);
    } else {
        RaiseEvent(*this, OnHide, this);
    }
}

bool TForm::CloseQuery() {
    bool canClose = true;
    // The close is allowed only when RaiseEvent gives true and the handler, if any, left CanClose
    // true.
    return RaiseEvent(*this, OnCloseQuery, this, canClose) && canClose;
}

void TForm::Close() {
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    // The default action is caHide; caNone, or a false from RaiseEvent, keeps the form open.
    if (!RaiseEvent(*this, OnClose, this, action) || action == caNone) return;
    // A modal form is not hidden here, whatever action was chosen. Setting the result ends
    // ShowModal's loop, which hides the form.
    if (modal_) {
        modalResult_ = mrCancel;
        return;
    }
    if (g_mainForm == this) {
        Hide();
        Application().Terminate();
        return;
    }
    switch (action) {
        case caHide: Hide(); break;
        case caMinimize: SetWindowState(wsMinimized); break;
        case caFree: Application().Release(this); break;
        default: break;
    }
}

int TForm::ShowModal() {
    // Thrown before any state changes, so a refused call leaves the form as it was.
    if (modal_ || Visible()) throw EInvalidOperation("Cannot make a visible window modal");
    WindowSystem().CancelCapture();
    modalResult_ = mrNone;
    modal_ = true;
    std::vector<void*> disabled;
    // Runs on every way out, exceptions included: the other windows are re-enabled, the modal flag
    // is cleared and the form is hidden. If Show throws, Disabled is still empty.
    const ScopeExit restore([&] {
        WindowSystem().EnableWindows(disabled);
        modal_ = false;
        Hide();
    });
    Show();
    disabled = WindowSystem().DisableOtherWindows(*this);
    while (modalResult_ == mrNone) {
        bool quit = false;
        if (WindowSystem().ProcessOne(quit)) {
            if (quit) {
                // The application is ending: the modal loop ends, and the main loop gets the
                // quit request again.
                modalResult_ = mrCancel;
                Application().Terminate();
            }
            continue;
        }
        if (!Application().Idle()) continue;
        // Where no message can arrive, waiting would never return, so the loop ends with mrCancel.
        if (!WindowSystem().ModalCanWait()) {
            modalResult_ = mrCancel;
            break;
        }
        if (modalResult_ == mrNone) WindowSystem().WaitMessage();
    }
    return modalResult_;
}

void TForm::SetWindowRegion(std::vector<TRect> rects) {
    region_ = std::move(rects);
    binding_->ApplyRegion();
}

void TForm::SetIcon(const TIcon& icon) {
    // The icon is kept as the bytes of its saved file; an empty icon leaves none, and ApplyIcon is
    // called either way.
    iconBytes_.clear();
    if (!icon.Empty()) {
        TMemoryStream stream;
        icon.SaveToStream(stream);
        iconBytes_ = stream.TakeData();
    }
    binding_->ApplyIcon();
}

bool TForm::ClickDefaultButton() {
    TButton* button = DefaultButton();
    if (!button) return false;
    button->Click();
    return true;
}

void TForm::KeyDown(uint16_t& Key, TShiftState Shift) { TCustomControl::KeyDown(Key, Shift); }

void TForm::Paint() {
    RaiseEvent(*this, OnPaint, this);
}

}  // namespace mosaro
