/*
 * Keeps the control tree: each control's bounds, parent link, visibility, alignment, hint and
 * capture state, and each windowed control's list of child pointers and optional window peer, made
 * through WindowSystem. Setters update the fields and pass the change to the peer when one exists.
 * The peer calls back through PaintWindow, WindowResized and RouteMouse, which hand painting and
 * mouse input on to windowless children. One file-scope pointer names the capture holder;
 * destructors and RemoveControl clear it when it names the control leaving. Windows are made
 * lazily by HandleNeeded, parent before children.
 */
#include "classlib/Controls.h"

#include <algorithm>

#include "classlib/WindowSystem.h"

namespace mosaro {

namespace {
// The one control holding the mouse capture, or nullptr. SetMouseCapture and CaptureLost change
// it, and it is cleared when its holder is removed or destroyed.
TControl* g_capture = nullptr;
}

TControl* GetCaptureControl() { return g_capture; }

// --- TControl ------------------------------------------------------------------------------------

TControl::TControl(TComponent* owner) : TComponent(owner) {}

// Runs after any derived destructor, so the parent is notified when only the TControl part is
// left. The hint manager forgets the control and the capture is dropped first, so neither keeps a
// pointer to freed memory.
TControl::~TControl() {
    HintManager().Forget(this);
    if (g_capture == this) g_capture = nullptr;
    // Copied into a local because RemoveControl sets parent_ to null.
    if (TWinControl* parent = parent_) {
        parent->RemoveControl(this);
        parent->ControlChange(this, false);
    }
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // Sizes are clamped before the no-change test, so SetBounds with width -5 on a control that is
    // already 0 wide returns at once.
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    if (ALeft == left_ && ATop == top_ && AWidth == width_ && AHeight == height_) return;
    // Worked out before the fields are overwritten. Moving without resizing skips the Realign and
    // Resize steps below.
    const bool resized = AWidth != width_ || AHeight != height_;
    // The first call repaints the old area; the second call, after the move, repaints the new one.
    InvalidateControl();
    left_ = ALeft;
    top_ = ATop;
    width_ = AWidth;
    height_ = AHeight;
    if (auto* win = dynamic_cast<TWinControl*>(this)) {
        if (win->peer_) win->peer_->SetBounds(BoundsRect());
        // The children's positions are relative to this control's client area, so a move alone
        // leaves them as they are.
        if (resized) win->Realign();
    }
    InvalidateControl();
    // Realign calls SetBounds on this control again; the parent's aligning_ guard stops that from
    // recursing.
    if (parent_ && align_ != alNone) parent_->Realign();
    // OnResize runs last, after the window, the children and the parent have all been placed.
    if (resized) Resize();
}

void TControl::SetParent(TWinControl* value) {
    if (value == parent_) return;
    // Only direct self-parenting is refused; deeper cycles are not checked here.
    if (value == this) throw EInvalidOperation("A control cannot have itself as its parent");
    if (parent_) {
        // Must run while parent_ still names the old parent, because InvalidateControl repaints
        // through parent_.
        InvalidateControl();
        TWinControl* old = parent_;
        old->RemoveControl(this);
        // The old parent's remaining aligned controls move in to fill the gap.
        if (align_ != alNone) old->Realign();
        old->ControlChange(this, false);
    }
    if (value) {
        // InsertControl sets parent_ to value, so below this point parent_ is the new parent (or
        // null).
        value->InsertControl(this);
        if (align_ != alNone) value->Realign();
    }
    // The window is made anew under the new parent's window, unless the control keeps it.
    if (auto* win = dynamic_cast<TWinControl*>(this)) {
        bool kept = false;
        // The window is kept only when it exists, there is a new parent, and the control opts in.
        // The parent's window is made first so there is a window to move under.
        if (win->peer_ && parent_ && win->KeepsHandleOnReparent()) {
            parent_->HandleNeeded();
            kept = win->peer_->Reparent(*parent_);
        }
        // Otherwise the window is dropped. It is remade at once only if the new parent already has
        // a window; if not, it waits for a later HandleNeeded. Leaving every parent always drops
        // it.
        if (!kept) {
            win->DestroyHandle();
            if (parent_ && parent_->HandleAllocated()) win->HandleNeeded();
        }
    }
    InvalidateControl();
    // A handler run above (on Resize, for example) may have moved the control somewhere else. The
    // new parent is notified only if the control is still its child.
    if (parent_ && parent_ == value) parent_->ControlChange(this, true);
}

bool TControl::Showing() const {
    // A single hidden ancestor hides the control; windows play no part in the answer.
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->visible_) return false;
    return true;
}

void TControl::SetVisible(bool value) {
    if (value == visible_) return;
    visible_ = value;
    // Hiding a control ends its capture and its hint, so it gets no further mouse messages or hint
    // window.
    if (!value && g_capture == this) SetMouseCapture(false);
    if (!value) HintManager().Forget(this);
    if (auto* win = dynamic_cast<TWinControl*>(this)) {
        // A control that is shown but has no window yet gets one only when its parent's window
        // exists.
        if (win->peer_) win->peer_->SetVisible(value);
        else if (value && parent_ && parent_->HandleAllocated()) win->HandleNeeded();
    }
    InvalidateControl();
    if (parent_ && align_ != alNone) parent_->Realign();
    VisibleChanged();
}

void TControl::SetAlign(TAlign value) {
    if (value == align_) return;
    align_ = value;
    if (parent_) parent_->Realign();
}

void TControl::SetColor(TColor value) {
    if (value == color_) return;
    color_ = value;
    Invalidate();
}

void TControl::SetAutoSize(bool value) { autoSize_ = value; }

void TControl::SetHint(const std::string& value) {
    if (value == hint_) return;
    hint_ = value;
    HintManager().HintChanged(this);
}

// && binds tighter than ?:, so the parent's answer is used only when ParentShowHint holds and
// there is a parent. A parentless control falls back to its own flag, which is false by default.
bool TControl::ShowHint() const { return parentShowHint_ && parent_ ? parent_->ShowHint() : showHint_; }

void TControl::SetShowHint(bool value) {
    showHint_ = value;
    parentShowHint_ = false;
    HintManager().HintChanged(this);
}

bool TControl::GetHintInfo(TPoint ClientPos, THintInfo& Info) {
    static_cast<void>(ClientPos);
    // One hint covers the whole control, so the point is ignored. The rectangle is in the
    // control's own client coordinates.
    if (!ShowHint() || hint_.empty()) return false;
    Info.Text = hint_;
    Info.CursorRect = {0, 0, width_, height_};
    return true;
}

void TControl::SetCaption(const std::string& value) {
    if (value == caption_) return;
    caption_ = value;
    Invalidate();
}

void TControl::InvalidateControl() {
    // A control repaints through its parent's window: with no parent, or while hidden, nothing
    // happens.
    if (parent_ && visible_) parent_->Invalidate();
}

void TControl::Invalidate() { InvalidateControl(); }

void TControl::Update() {
    if (parent_) parent_->Update();
}

bool TControl::MouseCapture() const { return g_capture == this; }

void TControl::SetMouseCapture(bool value) {
    if (value == MouseCapture()) return;
    // The window that really holds the capture: the control's own, or its parent's.
    TWinControl* holder = dynamic_cast<TWinControl*>(this);
    // A windowless control borrows its parent's window for the platform's capture.
    if (!holder) holder = parent_;
    if (value) {
        TControl* previous = g_capture;
        // Set before the old holder's CaptureLost runs, so that method sees it is no longer the
        // holder and leaves the new holder in place.
        g_capture = this;
        if (previous) previous->CaptureLost();
        // Without a window, only the library's record of the capture changes.
        if (holder && holder->peer_) holder->peer_->SetCapture();
    } else {
        g_capture = nullptr;
        if (holder && holder->peer_) holder->peer_->ReleaseCapture();
    }
}

void TControl::CaptureLost() {
    if (g_capture == this) g_capture = nullptr;
    // Stops a release that comes after the capture was lost from counting as a click.
    leftPressed_ = false;
}

// Each event runs inside an event scope: a handler that frees the control (a click that starts a
// new game frees the banner clicked) has it freed only after the event has returned.

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    const TEventScope busy(*this);
    // Cleared on the second press of a double-click, so the release that follows it does not click
    // a second time.
    if (Button == mbLeft) leftPressed_ = !(Shift & ssDouble);
    if (RaiseEvent(*this, OnMouseDown, this, Button, Shift, X, Y) && Button == mbLeft && (Shift & ssDouble))
        DblClick();
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) { RaiseEvent(*this, OnMouseMove, this, Shift, X, Y); }

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    const TEventScope busy(*this);
    // Computed before leftPressed_ is reset. On a 100x20 control, a release at (50, 20) lies
    // outside, because the far edges are exclusive, so there is no click.
    const bool click = Button == mbLeft && leftPressed_ && X >= 0 && Y >= 0 && X < width_ && Y < height_;
    if (Button == mbLeft) leftPressed_ = false;
    if (click) Click();
    // A Click handler may free the control, so OnMouseUp is raised only while the scope still
    // reports it alive.
    if (busy.Alive()) RaiseEvent(*this, OnMouseUp, this, Button, Shift, X, Y);
}

void TControl::KeyDown(uint16_t& Key, TShiftState Shift) { RaiseEvent(*this, OnKeyDown, this, Key, Shift); }

void TControl::KeyUp(uint16_t& Key, TShiftState Shift) { RaiseEvent(*this, OnKeyUp, this, Key, Shift); }

void TControl::KeyPress(char& Key) { RaiseEvent(*this, OnKeyPress, this, Key); }

void TControl::Click() { RaiseEvent(*this, OnClick, this); }

void TControl::DblClick() { RaiseEvent(*this, OnDblClick, this); }

void TControl::Resize() { RaiseEvent(*this, OnResize, this); }

// --- TWinControl ---------------------------------------------------------------------------------

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    // Owned children are freed while they still name this control as parent. Their virtual
    // ControlChange calls resolve to this base's empty version, because the derived part is
    // already gone.
    DestroyComponents();
    // Children this control does not own are left parentless, so their later destruction does not
    // reach back into freed memory.
    for (TControl* child : controls_) child->parent_ = nullptr;
    controls_.clear();
    if (g_capture == this) g_capture = nullptr;
    // Deleted under one of its window's own messages, the window goes once that message is done.
    DestroyHandle();
}

void TWinControl::InsertControl(TControl* control) {
    // Appending decides the stacking order: later children paint over earlier ones, win hit tests
    // and are aligned later.
    controls_.push_back(control);
    control->parent_ = this;
}

void TWinControl::RemoveControl(TControl* control) {
    // The capture is released while parent_ still names this control, so a windowless child can
    // find the window that holds the platform's capture.
    if (g_capture == control) control->SetMouseCapture(false);
    auto it = std::find(controls_.begin(), controls_.end(), control);
    if (it != controls_.end()) controls_.erase(it);
    control->parent_ = nullptr;
}

void TWinControl::HandleNeeded() {
    if (peer_) return;
    // The parent's window must exist first so the peer can be made under it; a call on a control
    // that already has a window returns at once.
    if (Parent()) Parent()->HandleNeeded();
    peer_ = WindowSystem().CreatePeer(*this);
    CreateWnd();
    // A frame makes the client area of a top-level window smaller than its bounds.
    if (!Parent()) Realign();
    for (TControl* child : controls_)
        if (auto* win = dynamic_cast<TWinControl*>(child)) win->HandleNeeded();
}

void TWinControl::DestroyHandle() {
    if (!peer_) return;
    // Children's windows are dropped before this one, from the bottom up.
    for (TControl* child : controls_)
        if (auto* win = dynamic_cast<TWinControl*>(child)) win->DestroyHandle();
    // In either branch peer_ ends up null, so HandleAllocated reports false afterwards.
    if (peer_->Dispatching()) {
        // The window's own message handling is still on the stack (a handler re-parented the
        // control): the peer frees itself when that handling returns.
        peer_->Orphan();
        static_cast<void>(peer_.release());
    } else {
        peer_.reset();
    }
}

void* TWinControl::Handle() {
    HandleNeeded();
    return peer_->Handle();
}

TRect TWinControl::ClientRect() const {
    // A child window has no frame, so its client area is its own size.
    if (peer_ && !Parent()) return peer_->ClientRect();
    return TControl::ClientRect();
}

// A top-level control can take focus only once its window exists.
bool TWinControl::CanFocus() const { return Showing() && Enabled() && (Parent() || HandleAllocated()); }

void TWinControl::SetFocus() {
    HandleNeeded();
    peer_->SetFocus();
}

bool TWinControl::Focused() const { return peer_ && peer_->Focused(); }

void TWinControl::Invalidate() {
    // Without a window there is nothing to mark; unlike the base, this does not go through the
    // parent.
    if (peer_) peer_->Invalidate();
}

// Depth-first, each parent before its children: children A (which holds A1) and B give A, A1, B.
// Windowless children are skipped, and the list is appended to, not cleared.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
    for (TControl* child : controls_) {
        auto* win = dynamic_cast<TWinControl*>(child);
        if (!win) continue;
        list.push_back(win);
        win->GetTabOrderList(list);
    }
}

void TWinControl::InvalidateRect(const TRect& r, bool erase) {
    if (peer_) peer_->InvalidateRect(r, erase);
}

void TWinControl::Update() {
    if (peer_) peer_->Update();
}

void TWinControl::SetCaption(const std::string& value) {
    TControl::SetCaption(value);
    if (peer_) peer_->SetCaption(value);
}

void TWinControl::Realign() {
    // SetBounds on an aligned child calls this control's Realign again; the flag stops that nested
    // call.
    if (aligning_) return;
    aligning_ = true;
    // Passes run top, bottom, left, right, client, so top and bottom controls span the full width.
    // On a 200x100 client area, a 20-high top and a 19-high bottom control leave an alClient child
    // at y 20 with height 61.
    TRect rest = ClientRect();
    auto place = [&](TAlign which) {
        for (TControl* c : controls_) {
            if (c->align_ != which || !c->visible_) continue;
            switch (which) {
                case alTop:
                    c->SetBounds(rest.Left, rest.Top, rest.Width(), c->height_);
                    rest.Top += c->height_;
                    break;
                case alBottom:
                    c->SetBounds(rest.Left, rest.Bottom - c->height_, rest.Width(), c->height_);
                    rest.Bottom -= c->height_;
                    break;
                case alLeft:
                    c->SetBounds(rest.Left, rest.Top, c->width_, rest.Height());
                    rest.Left += c->width_;
                    break;
                case alRight:
                    c->SetBounds(rest.Right - c->width_, rest.Top, c->width_, rest.Height());
                    rest.Right -= c->width_;
                    break;
                // The rectangle does not shrink here, so each alClient control gets the same
                // remaining area.
                case alClient:
                    c->SetBounds(rest.Left, rest.Top, rest.Width(), rest.Height());
                    break;
                case alNone: break;
            }
        }
    };
    try {
        for (TAlign which : {alTop, alBottom, alLeft, alRight, alClient}) place(which);
    } catch (...) {
        // Reset before rethrowing, so a failed pass does not block every later Realign.
        aligning_ = false;
        throw;
    }
    aligning_ = false;
}

void TWinControl::PaintWindow() {
    Paint();
    // The canvas is nullptr when there is no window or the peer has none, and it is passed on as
    // it is. Children paint in list order, after the control's own Paint.
    TCanvas* canvas = peer_ ? peer_->Canvas() : nullptr;
    for (TControl* child : controls_) {
        auto* graphic = dynamic_cast<TGraphicControl*>(child);
        if (!graphic || !graphic->Visible() || graphic->Width() == 0 || graphic->Height() == 0) continue;
        PaintGraphicChild(*graphic, canvas);
    }
}

bool TWinControl::EraseBackground() { return true; }

// Bypasses SetBounds, so the new bounds are not sent back to the peer that reported them; a move
// alone triggers no Realign or Resize.
void TWinControl::WindowResized(const TRect& bounds) {
    const bool resized = bounds.Width() != Width() || bounds.Height() != Height();
    left_ = bounds.Left;
    top_ = bounds.Top;
    width_ = std::max(bounds.Width(), 0);
    height_ = std::max(bounds.Height(), 0);
    if (resized) {
        Realign();
        Resize();
    }
}

TControl* TWinControl::ControlAtPos(TPoint ClientPos) const {
    // Searched from the back, so the last child added wins where children overlap. A child at Left
    // 10 with Width 20 covers X 10 to 29.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* c = *it;
        if (!dynamic_cast<TGraphicControl*>(c) || !c->Visible() || !c->Enabled()) continue;
        if (ClientPos.X >= c->Left() && ClientPos.X < c->Left() + c->Width() && ClientPos.Y >= c->Top() &&
            ClientPos.Y < c->Top() + c->Height())
            return c;
    }
    return nullptr;
}

TCursor TWinControl::CursorAt(TPoint ClientPos) const {
    const TControl* c = ControlAtPos(ClientPos);
    return (c ? c : this)->Cursor();
}

bool TWinControl::RouteMouse(int kind, TMouseButton Button, TShiftState Shift, int X, int Y) {
    TControl* target = nullptr;
    // A windowless child of this control that holds the capture gets every message. If any other
    // control holds the capture, nothing is routed.
    if (g_capture && g_capture != this && g_capture->parent_ == this && dynamic_cast<TGraphicControl*>(g_capture)) {
        target = g_capture;
    } else if (!g_capture) {
        target = ControlAtPos({X, Y});
    }
    if (!target) return false;
    // Converted to the child's coordinates: a point at (35, 12) over a child at (10, 5) arrives as
    // (25, 7).
    const int x = X - target->Left();
    const int y = Y - target->Top();
    // Overrides of the input methods run after the base's event, still inside the scope.
    const TEventScope busy(*target);
    switch (kind) {
        case 0:
            // The capture is taken on a single left press, so the release reaches this child even
            // outside it, and MouseUp's bounds check decides whether it clicks.
            if (Button == mbLeft && !(Shift & ssDouble)) target->SetMouseCapture(true);
            target->MouseDown(Button, Shift, x, y);
            break;
        case 1: target->MouseMove(Shift, x, y); break;
        default:
            if (Button == mbLeft && target->MouseCapture()) target->SetMouseCapture(false);
            target->MouseUp(Button, Shift, x, y);
            break;
    }
    return true;
}

void TWinControl::PaintGraphicChild(TGraphicControl& child, TCanvas* canvas) {
    // The saved value from BeginChildPaint must go back to EndChildPaint. Canvas() is non-null
    // only while the child's Paint runs, and both paths restore it, including when Paint throws.
    const int saved = WindowSystem().BeginChildPaint(canvas, child.BoundsRect());
    child.canvas_ = canvas;
    try {
        child.Paint();
    } catch (...) {
        child.canvas_ = nullptr;
        WindowSystem().EndChildPaint(canvas, saved);
        throw;
    }
    child.canvas_ = nullptr;
    WindowSystem().EndChildPaint(canvas, saved);
}

// --- TCustomControl, TGraphicControl -------------------------------------------------------------

TCanvas* TCustomControl::Canvas() {
    // Asking for the canvas makes the window if it does not exist yet.
    HandleNeeded();
    return Peer()->Canvas();
}

// A windowless control has no window to mark, so repainting and updating both go through its
// parent's window.
void TGraphicControl::Invalidate() { InvalidateControl(); }

void TGraphicControl::Update() {
    if (Parent()) Parent()->Update();
}

}  // namespace mosaro
