// The answers of the accessibility objects, the list of live objects, and the objects' links to
// their views and viewers.
#include "toolbars/TBAcc.h"

#include <cctype>
#include <mutex>
#include <utility>

#include "classlib/Controls.h"
#include "toolbars/TBControlItem.h"
#include "toolbars/TBPopupMenu.h"
#include "toolbars/TBText.h"
#include "toolbars/TBView.h"

namespace mosaro {

namespace {

ITBAccPlatform* installed = nullptr;

// The process's live objects: a doubly linked list under a lock.
std::mutex& ListLock() {
    // A function-local static, so the lock exists before the first object is constructed, whatever
    // the order in which globals are set up.
    static std::mutex lock;
    return lock;
}
// Head of the live list. The newest object sits at the head, and the head's prev_ is null.
TTBCustomAccObject* listHead = nullptr;
// Atomic because objects are freed by Release, which clients may call at any time, not only from
// the toolbar code.
std::atomic<int> liveViewObjects{0};
std::atomic<int> liveViewerObjects{0};

// Without an accessibility library no object is ever made.
class NoAccPlatform final : public ITBAccPlatform {
public:
    // Returning false here keeps GetAccObject from ever calling NewViewObject or NewViewerObject,
    // so views and viewers keep a null object.
    bool Available() override { return false; }
    TTBCustomAccObject* NewViewObject(TTBView&) override { return nullptr; }
    TTBCustomAccObject* NewViewerObject(TTBItemViewer&) override { return nullptr; }
    TRect WindowRect(uintptr_t) override { return {}; }
    std::string WindowText(uintptr_t) override { return {}; }
    uintptr_t ChildWindowAt(uintptr_t, TPoint) override { return 0; }
    bool WindowUsable(uintptr_t) override { return false; }
    bool WindowInActive(uintptr_t) override { return false; }
    bool CaptureHeld() override { return false; }
    std::string AltKeyName() override { return "Alt"; }
};

uintptr_t ViewWnd(const TTBView& view) { return view.Window() ? view.Window()->Handle() : 0; }

// The view counts as "in its menu loop" while the vsModal state bit is set. Focus, focus state and
// actions all depend on this.
bool InLoop(const TTBView& view) { return (view.State & vsModal) != 0; }

// A null object leaves Kind as None. Callers read None as "no object could be made" and answer
// kTBAccFail.
TTBAccRef ObjectRef(TTBCustomAccObject* obj) {
    TTBAccRef r;
    if (obj) {
        r.Kind = TTBAccRef::Object;
        r.Obj = obj;
    }
    return r;
}

TTBAccRef WindowRef(uintptr_t wnd) {
    TTBAccRef r;
    r.Kind = TTBAccRef::Window;
    r.Wnd = wnd;
    return r;
}

// The N-th (1-based) accessible-visible viewer of a view, or nil.
TTBItemViewer* NthVisible(const TTBView& view, int n) {
    for (int i = 0; i < view.ViewerCount(); ++i) {
        TTBItemViewer* v = view.Viewers(i);
        // N counts down only on visible viewers. With viewers A hidden and B, C visible, N = 2
        // returns C. N <= 0 never reaches zero, so it yields null.
        if (v->AccessibleVisible() && --n == 0) return v;
    }
    return nullptr;
}

int VisibleCount(const TTBView& view) {
    int n = 0;
    for (int i = 0; i < view.ViewerCount(); ++i)
        if (view.Viewers(i)->AccessibleVisible()) ++n;
    return n;
}

// The window of a control item's windowed control, when it has one.
uintptr_t ControlWindow(const TTBItemViewer& viewer) {
    // Only a control item whose control is a windowed control with an allocated handle has a
    // window. Any other viewer gets 0.
    const auto* item = dynamic_cast<const TTBControlItem*>(&viewer.Item());
    auto* control = item ? dynamic_cast<TWinControl*>(item->Control()) : nullptr;
    if (!control || !control->HandleAllocated()) return 0;
    return reinterpret_cast<uintptr_t>(control->Handle());
}

TTBAccRef ViewerRef(TTBItemViewer& viewer) {
    // A control with its own window is answered by that window's standard object instead of the
    // viewer's object.
    if (const uintptr_t wnd = ControlWindow(viewer)) return WindowRef(wnd);
    return ObjectRef(viewer.GetAccObject());
}

std::string WithoutAccelerators(const std::string& caption) { return StripAccelChars(caption); }

}  // namespace

// A null installed pointer falls back to the headless platform, so SetTBAccPlatform(nullptr)
// restores it.
ITBAccPlatform& TBAccPlatform() { return installed ? *installed : HeadlessTBAccPlatform(); }
ITBAccPlatform* SetTBAccPlatform(ITBAccPlatform* platform) { return std::exchange(installed, platform); }

ITBAccPlatform& HeadlessTBAccPlatform() {
    static NoAccPlatform platform;
    return platform;
}

// --- The list of live objects ------------------------------------------------------------------

TTBCustomAccObject::TTBCustomAccObject() {
    // The push runs under the same lock as the destructor's unlink, so ForEachLive never sees a
    // half-linked node.
    std::lock_guard<std::mutex> hold(ListLock());
    next_ = listHead;
    if (listHead) listHead->prev_ = this;
    listHead = this;
}

TTBCustomAccObject::~TTBCustomAccObject() {
    std::lock_guard<std::mutex> hold(ListLock());
    // A null prev_ means this is the head, so the head moves to the next node.
    if (prev_) prev_->next_ = next_;
    else listHead = next_;
    if (next_) next_->prev_ = prev_;
}

uint32_t TTBCustomAccObject::Release() {
    // fetch_sub returns the count before the decrement, hence the minus one. Only the caller that
    // takes the count from 1 to 0 deletes.
    const uint32_t left = refs_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete this;
    return left;
}

bool TTBCustomAccObject::TryAddRef() {
    uint32_t n = refs_.load(std::memory_order_relaxed);
    // The count stays at zero once it gets there. An object found in the list with a count of zero
    // may be waiting on the lock in its destructor, so it must not be revived.
    while (n != 0)
        if (refs_.compare_exchange_weak(n, n + 1, std::memory_order_relaxed)) return true;
    return false;
}

void TTBCustomAccObject::ForEachLive(const std::function<void(TTBCustomAccObject&)>& fn) {
    std::lock_guard<std::mutex> hold(ListLock());
    // The lock is held for the whole walk. An object freed inside fn would block in its destructor
    // on this same lock.
    for (TTBCustomAccObject* o = listHead; o; o = o->next_) fn(*o);
}

TTBAccResult TTBCustomAccObject::CheckVarChild(const TTBAccChildArg& child) const {
    // The child argument is checked before the connection, so a bad argument gives invalid-arg
    // even on a disconnected object.
    if (!child.IsInteger || child.Id != kTBAccChildSelf) return kTBAccInvalidArg;
    return Connected() ? kTBAccOk : kTBAccFail;
}

TTBAccResult TTBCustomAccObject::NothingToTell(const TTBAccChildArg& child, std::string& out) {
    out.clear();
    const TTBAccResult r = CheckVarChild(child);
    // Ok turns into False, meaning "nothing to tell", while failures pass through unchanged.
    return r == kTBAccOk ? kTBAccFalse : r;
}

TTBAccResult TTBCustomAccObject::Selection(TTBAccRef& out) {
    out = {};
    // A connected object answers "no selection" with False.
    return Connected() ? kTBAccFalse : kTBAccFail;
}

// --- Links from views and viewers --------------------------------------------------------------

void TBAccClientGoing(TTBCustomAccObject*& obj) {
    TTBCustomAccObject* o = obj;
    if (!o) return;
    // The owner's pointer is cleared first so it never hands the object out again. The object is
    // told next, so any later query fails. The release comes last and may free the object.
    obj = nullptr;
    o->ClientIsDestroying();
    o->Release();
}

TTBCustomAccObject* TTBView::GetAccObject() {
    // The object is made lazily, on first request, and only when the platform is available.
    // Otherwise this stays null on every call.
    if (!accObject_ && TBAccPlatform().Available()) accObject_ = TBAccPlatform().NewViewObject(*this);
    return accObject_;
}

TTBCustomAccObject* TTBItemViewer::GetAccObject() {
    if (!accObject_ && TBAccPlatform().Available()) accObject_ = TBAccPlatform().NewViewerObject(*this);
    return accObject_;
}

// --- Availability ------------------------------------------------------------------------------

bool TBAccViewerAvailable(const TTBItemViewer& viewer) {
    const TTBView& view = viewer.View();
    const uintptr_t wnd = ViewWnd(view);
    // The view needs a window that is visible and enabled with its parents. Beyond that, being in
    // the menu loop is enough even when the window is not in the active window.
    if (!wnd || !TBAccPlatform().WindowUsable(wnd)) return false;
    return InLoop(view) || TBAccPlatform().WindowInActive(wnd);
}

bool TBAccViewerActionable(const TTBItemViewer& viewer) {
    const TTBCustomItem& item = viewer.Item();
    return viewer.AccessibleVisible() && item.Enabled() && (item.ItemStyle() & tbisSelectable) &&
           TBAccViewerAvailable(viewer);
}

// This is the inverse of NthVisible: the 1-based count of visible viewers up to and including this
// one. It is 0 when the viewer is hidden or not found.
int TBAccChildNumber(const TTBItemViewer& viewer) {
    const TTBView& view = viewer.View();
    int n = 0;
    for (int i = 0; i < view.ViewerCount(); ++i) {
        const TTBItemViewer* v = view.Viewers(i);
        if (!v->AccessibleVisible()) continue;
        ++n;
        if (v == &viewer) return n;
    }
    return 0;
}

// The deferred action of an assistive tool: select (False) or execute (True) the viewer.
void TTBItemViewer::DeferredClick(bool execute) {
    // Execute needs the stricter actionable test (enabled and selectable too). Select needs only
    // availability.
    if (execute ? !TBAccViewerActionable(*this) : !TBAccViewerAvailable(*this)) return;
    TTBView& view = *view_;
    view.SetSelected(this);
    view.ScrollSelectedIntoView();
    // In the loop the selection is already live, so executing is immediate. Outside it, only a
    // root view with no mouse capture held enters the loop. Child views and captured states do
    // nothing more.
    if (InLoop(view)) {
        if (execute) view.ExecuteSelected(false);
    } else if (!view.ParentView() && !TBAccPlatform().CaptureHeld()) {
        EnterToolbarLoop(view, execute ? tbetExecuteSelected | tbetFromMSAA : tbetFromMSAA);
    }
}

// --- The view's object -------------------------------------------------------------------------

TTBViewAccObject::TTBViewAccObject(TTBView& view) : view_(&view) { ++liveViewObjects; }

TTBViewAccObject::~TTBViewAccObject() {
    // After ClientIsDestroying view_ is null, so a disconnected object touches nothing. The view's
    // pointer is cleared only if it still points at this object.
    if (view_ && view_->accObject_ == this) view_->accObject_ = nullptr;
    --liveViewObjects;
}

int TTBViewAccObject::LiveCount() { return liveViewObjects.load(); }

uintptr_t TTBViewAccObject::Wnd() const { return ViewWnd(*view_); }

TTBAccResult TTBViewAccObject::Parent(TTBAccRef& out) {
    out = {};
    if (!view_) return kTBAccFail;
    // For a submenu view, the parent is the object of the item that opened it. If that object
    // can't be made, the answer falls back to the window's standard object.
    if (TTBView* parent = view_->ParentView(); parent && parent->OpenViewer()) {
        out = ObjectRef(parent->OpenViewer()->GetAccObject());
        if (out.Kind != TTBAccRef::None) return kTBAccOk;
    }
    out = WindowRef(Wnd());
    return kTBAccOk;
}

TTBAccResult TTBViewAccObject::ChildCount(int32_t& out) {
    out = 0;
    if (!view_) return kTBAccFail;
    out = VisibleCount(*view_);
    return kTBAccOk;
}

TTBAccResult TTBViewAccObject::Child(const TTBAccChildArg& child, TTBAccRef& out) {
    out = {};
    if (!view_) return kTBAccFail;
    if (!child.IsInteger) return kTBAccInvalidArg;
    if (child.Id == kTBAccChildSelf) {
        out.Kind = TTBAccRef::Self;
        return kTBAccOk;
    }
    TTBItemViewer* v = child.Id > 0 ? NthVisible(*view_, child.Id) : nullptr;
    if (!v) return kTBAccInvalidArg;
    out = ViewerRef(*v);
    return out.Kind == TTBAccRef::None ? kTBAccFail : kTBAccOk;
}

TTBAccResult TTBViewAccObject::Name(const TTBAccChildArg& child, std::string& out) {
    out.clear();
    if (const TTBAccResult r = CheckVarChild(child); r != kTBAccOk) return r;
    // Connected was checked above, so view_ is not null here. A popup takes its name from the
    // opening item's caption, else from the window text.
    if (TTBView* parent = view_->ParentView(); parent && parent->OpenViewer())
        out = WithoutAccelerators(parent->OpenViewer()->GetCaptionText());
    if (out.empty()) out = TBAccPlatform().WindowText(Wnd());
    return kTBAccOk;
}

TTBAccResult TTBViewAccObject::Value(const TTBAccChildArg& child, std::string& out) { return NothingToTell(child, out); }

TTBAccResult TTBViewAccObject::Role(const TTBAccChildArg& child, int32_t& out) {
    out = 0;
    if (const TTBAccResult r = CheckVarChild(child); r != kTBAccOk) return r;
    // Popup is tested first, so a popup wins over the menu-bar style. Everything else is a
    // toolbar.
    out = view_->IsPopup() ? kTBAccRoleMenuPopup : (view_->Style & vsMenuBar) ? kTBAccRoleMenuBar : kTBAccRoleToolbar;
    return kTBAccOk;
}

TTBAccResult TTBViewAccObject::State(const TTBAccChildArg& child, uint32_t& out) {
    out = 0;
    return CheckVarChild(child);
}

TTBAccResult TTBViewAccObject::KeyboardShortcut(const TTBAccChildArg& child, std::string& out) {
    out.clear();
    if (const TTBAccResult r = CheckVarChild(child); r != kTBAccOk) return r;
    // Only menu bars have a shortcut (the Alt key's name). Toolbars and popups answer False.
    if (!(view_->Style & vsMenuBar)) return kTBAccFalse;
    out = TBAccPlatform().AltKeyName();
    return kTBAccOk;
}

TTBAccResult TTBViewAccObject::Focus(TTBAccRef& out) {
    out = {};
    // A view's object never has the focus itself: False while connected, Fail once disconnected.
    return view_ ? kTBAccFalse : kTBAccFail;
}

TTBAccResult TTBViewAccObject::DefaultAction(const TTBAccChildArg& child, std::string& out) {
    return NothingToTell(child, out);
}

TTBAccResult TTBViewAccObject::Select(uint32_t, const TTBAccChildArg& child) {
    if (const TTBAccResult r = CheckVarChild(child); r != kTBAccOk) return r;
    // Selecting the view itself is not supported, even with a valid child argument.
    return kTBAccMemberNotFound;
}

TTBAccResult TTBViewAccObject::Location(const TTBAccChildArg& child, TRect& out) {
    out = {};
    if (const TTBAccResult r = CheckVarChild(child); r != kTBAccOk) return r;
    const TRect w = TBAccPlatform().WindowRect(Wnd());
    // The rectangle is packed as left, top, width, height. A window at {100,50,300,80} becomes
    // {100,50,200,30}.
    out = {w.Left, w.Top, w.Width(), w.Height()};
    return kTBAccOk;
}

TTBAccResult TTBViewAccObject::Navigate(int32_t dir, const TTBAccChildArg& start, TTBAccRef& out) {
    out = {};
    if (const TTBAccResult r = CheckVarChild(start); r != kTBAccOk) return r;
    TTBItemViewer* v = nullptr;
    if (dir == tbanFirstChild) v = NthVisible(*view_, 1);
    else if (dir == tbanLastChild) v = NthVisible(*view_, VisibleCount(*view_));
    if (!v) return kTBAccFalse;
    // The item's own object, a control item's too (only a child request answers with its control).
    out = ObjectRef(v->GetAccObject());
    return out.Kind == TTBAccRef::None ? kTBAccFail : kTBAccOk;
}

TTBAccResult TTBViewAccObject::HitTest(TPoint screen, TTBAccRef& out) {
    out = {};
    if (!view_) return kTBAccFail;
    const uintptr_t wnd = Wnd();
    const TRect w = TBAccPlatform().WindowRect(wnd);
    // The window's rectangle is half-open. With Right = 300, x = 299 is inside and x = 300 is
    // outside.
    if (screen.X < w.Left || screen.X >= w.Right || screen.Y < w.Top || screen.Y >= w.Bottom) return kTBAccFalse;
    // A child window other than the view's own window (for example a control item's) is answered
    // with that window's standard object.
    if (const uintptr_t child = TBAccPlatform().ChildWindowAt(wnd, screen); child && child != wnd) {
        out = WindowRef(child);
        return kTBAccOk;
    }
    TTBItemViewer* v = view_->Window() ? view_->ViewerFromPoint(view_->Window()->ScreenToClient(screen)) : nullptr;
    if (v) out = ObjectRef(v->GetAccObject());
    // A point over no viewer, or over one whose object can't be made, counts as the view itself.
    if (out.Kind == TTBAccRef::None) out.Kind = TTBAccRef::Self;
    return kTBAccOk;
}

TTBAccResult TTBViewAccObject::DoDefaultAction(const TTBAccChildArg& child) {
    const TTBAccResult r = CheckVarChild(child);
    // Views have no default action, so a valid call answers False.
    return r == kTBAccOk ? kTBAccFalse : r;
}

// --- The viewer's object -----------------------------------------------------------------------

TTBItemViewerAccObject::TTBItemViewerAccObject(TTBItemViewer& viewer) : viewer_(&viewer) { ++liveViewerObjects; }

TTBItemViewerAccObject::~TTBItemViewerAccObject() {
    if (viewer_ && viewer_->accObject_ == this) viewer_->accObject_ = nullptr;
    --liveViewerObjects;
}

int TTBItemViewerAccObject::LiveCount() { return liveViewerObjects.load(); }

bool TTBItemViewerAccObject::SubmenuOpen() const {
    const TTBView& view = viewer_->View();
    // The submenu counts as open only when this viewer is the view's open viewer and a submenu
    // view actually exists.
    return view.OpenViewer() == viewer_ && view.OpenViewerView();
}

TTBAccResult TTBItemViewerAccObject::Parent(TTBAccRef& out) {
    out = {};
    if (!viewer_) return kTBAccFail;
    out = ObjectRef(viewer_->View().GetAccObject());
    return out.Kind == TTBAccRef::None ? kTBAccFail : kTBAccOk;
}

TTBAccResult TTBItemViewerAccObject::ChildCount(int32_t& out) {
    out = 0;
    if (!viewer_) return kTBAccFail;
    // The only possible child is the open submenu's view, so the count is 0 or 1.
    out = SubmenuOpen() ? 1 : 0;
    return kTBAccOk;
}

TTBAccResult TTBItemViewerAccObject::Child(const TTBAccChildArg& child, TTBAccRef& out) {
    out = {};
    if (!viewer_) return kTBAccFail;
    if (!child.IsInteger) return kTBAccInvalidArg;
    if (child.Id == kTBAccChildSelf) {
        out.Kind = TTBAccRef::Self;
        return kTBAccOk;
    }
    // Id 1 is the only valid child id, and only while the submenu is open.
    if (child.Id != 1 || !SubmenuOpen()) return kTBAccInvalidArg;
    out = ObjectRef(viewer_->View().OpenViewerView()->GetAccObject());
    return out.Kind == TTBAccRef::None ? kTBAccFail : kTBAccOk;
}

TTBAccResult TTBItemViewerAccObject::Name(const TTBAccChildArg& child, std::string& out) {
    out.clear();
    if (const TTBAccResult r = CheckVarChild(child); r != kTBAccOk) return r;
    out = WithoutAccelerators(viewer_->GetCaptionText());
    // Menu-style viewers append a tab and the shortcut text. Caption C with shortcut S gives
    // "C\tS". Toolbar-style viewers give the caption alone.
    if (!viewer_->IsToolbarStyle()) {
        const std::string shortcut = viewer_->Item().GetShortCutText();
        if (!shortcut.empty()) out += "\t" + shortcut;
    }
    return kTBAccOk;
}

TTBAccResult TTBItemViewerAccObject::Value(const TTBAccChildArg& child, std::string& out) {
    out.clear();
    if (const TTBAccResult r = CheckVarChild(child); r != kTBAccOk) return r;
    if (viewer_->GetAccValue(out)) return kTBAccOk;
    // The output is cleared again because GetAccValue may have written to it before returning
    // false.
    out.clear();
    return kTBAccFalse;
}

TTBAccResult TTBItemViewerAccObject::Role(const TTBAccChildArg& child, int32_t& out) {
    out = 0;
    if (const TTBAccResult r = CheckVarChild(child); r != kTBAccOk) return r;
    out = viewer_->GetAccRole();
    return kTBAccOk;
}

TTBAccResult TTBItemViewerAccObject::State(const TTBAccChildArg& child, uint32_t& out) {
    out = 0;
    if (const TTBAccResult r = CheckVarChild(child); r != kTBAccOk) return r;
    const TTBView& view = viewer_->View();
    const TTBCustomItem& item = viewer_->Item();
    // Example: a selected, enabled, selectable, visible item in the loop, in an available view,
    // gives HotTracked|Focused|Focusable = 0x100084. Pressed also needs the mouse over it with
    // capture held.
    if (view.Selected() == viewer_) {
        out |= tbasHotTracked;
        if (InLoop(view)) out |= tbasFocused;
        if (view.MouseOverSelected() && view.Capture()) out |= tbasPressed;
    }
    if (item.ItemStyle() & tbisSubmenu) out |= tbasHasPopup;
    if (!viewer_->AccessibleVisible()) out |= tbasInvisible;
    else if (TBAccViewerAvailable(*viewer_)) out |= tbasFocusable;
    if (!item.Enabled() || !(item.ItemStyle() & tbisSelectable)) out |= tbasUnavailable;
    if (item.Checked()) out |= tbasChecked;
    return kTBAccOk;
}

TTBAccResult TTBItemViewerAccObject::KeyboardShortcut(const TTBAccChildArg& child, std::string& out) {
    out.clear();
    if (const TTBAccResult r = CheckVarChild(child); r != kTBAccOk) return r;
    // There is no shortcut unless the caption is shown and has an accelerator character.
    const char c = viewer_->CaptionShown() ? FindAccelChar(viewer_->GetCaptionText()) : 0;
    if (!c) return kTBAccFalse;
    const auto lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Outside popups the key needs Alt. Accelerator F gives "Alt+f" on a menu bar (with the name
    // "Alt") and "f" in a popup.
    if (!viewer_->View().IsPopup()) out = TBAccPlatform().AltKeyName() + "+";
    out += lower;
    return kTBAccOk;
}

TTBAccResult TTBItemViewerAccObject::Focus(TTBAccRef& out) {
    out = {};
    if (!viewer_) return kTBAccFail;
    const TTBView& view = viewer_->View();
    // Only the selected viewer of a view in its loop has the focus.
    if (!InLoop(view) || view.Selected() != viewer_) return kTBAccFalse;
    out.Kind = TTBAccRef::Self;
    return kTBAccOk;
}

TTBAccResult TTBItemViewerAccObject::DefaultAction(const TTBAccChildArg& child, std::string& out) {
    out.clear();
    if (const TTBAccResult r = CheckVarChild(child); r != kTBAccOk) return r;
    if (!TBAccViewerActionable(*viewer_)) return kTBAccFalse;
    const TTBView& view = viewer_->View();
    // Close is tested before Open so that an item with an open submenu offers to close it. Plain
    // items say Execute in menus and Press on toolbars.
    if (SubmenuOpen()) out = "Close";
    else if (viewer_->Item().ItemStyle() & tbisSubmenu) out = "Open";
    else if (view.IsPopup() || (view.Style & vsMenuBar)) out = "Execute";
    else out = "Press";
    return kTBAccOk;
}

TTBAccResult TTBItemViewerAccObject::Select(uint32_t flags, const TTBAccChildArg& child) {
    if (const TTBAccResult r = CheckVarChild(child); r != kTBAccOk) return r;
    // Only the take-focus flag alone is accepted. Any other value or combination is invalid.
    if (flags != kTBAccSelTakeFocus) return kTBAccInvalidArg;
    if (!TBAccViewerAvailable(*viewer_) || !viewer_->AccessibleVisible()) return kTBAccFail;
    TTBView& view = viewer_->View();
    view.SetSelected(viewer_);
    view.ScrollSelectedIntoView();
    // Outside the loop, a root view also queues a non-executing click. Inside the loop the
    // selection alone suffices.
    if (!InLoop(view) && !view.ParentView()) QueueClick(viewer_, false);
    return kTBAccOk;
}

TTBAccResult TTBItemViewerAccObject::Location(const TTBAccChildArg& child, TRect& out) {
    out = {};
    if (const TTBAccResult r = CheckVarChild(child); r != kTBAccOk) return r;
    const TTBView& view = viewer_->View();
    // BoundsRect is in the view window's client coordinates. Without a window they are reported
    // unconverted.
    TRect b = viewer_->BoundsRect;
    if (view.Window()) {
        const TPoint p = view.Window()->ClientToScreen({b.Left, b.Top});
        b = {p.X, p.Y, p.X + b.Width(), p.Y + b.Height()};
    }
    out = {b.Left, b.Top, b.Width(), b.Height()};
    return kTBAccOk;
}

TTBAccResult TTBItemViewerAccObject::Navigate(int32_t dir, const TTBAccChildArg& start, TTBAccRef& out) {
    out = {};
    if (const TTBAccResult r = CheckVarChild(start); r != kTBAccOk) return r;
    const TTBView& view = viewer_->View();
    switch (dir) {
        case tbanFirstChild:
        case tbanLastChild:
            if (!SubmenuOpen()) return kTBAccFalse;
            out = ObjectRef(view.OpenViewerView()->GetAccObject());
            return out.Kind == TTBAccRef::None ? kTBAccFail : kTBAccOk;
        case tbanUp:
        case tbanLeft:
        case tbanPrevious:
        case tbanDown:
        case tbanRight:
        case tbanNext: {
            // Spatial directions map onto the linear viewer order: down, right and next step
            // forward; up, left and previous step back. From index 2 with 3 hidden, Next lands on
            // 4.
            const bool forward = dir == tbanDown || dir == tbanRight || dir == tbanNext;
            const int step = forward ? 1 : -1;
            for (int i = view.IndexOf(viewer_) + step; i >= 0 && i < view.ViewerCount(); i += step) {
                TTBItemViewer* v = view.Viewers(i);
                if (!v->AccessibleVisible()) continue;
                out = ObjectRef(v->GetAccObject());
                return out.Kind == TTBAccRef::None ? kTBAccFail : kTBAccOk;
            }
            return kTBAccFalse;
        }
        default: return kTBAccFalse;
    }
}

TTBAccResult TTBItemViewerAccObject::HitTest(TPoint screen, TTBAccRef& out) {
    out = {};
    if (!viewer_) return kTBAccFail;
    TRect loc;
    // Location packs width into Right and height into Bottom, so Left + Right is the right edge.
    // Left 10 with width 30 covers x from 10 to 39.
    Location({}, loc);
    if (screen.X < loc.Left || screen.X >= loc.Left + loc.Right || screen.Y < loc.Top || screen.Y >= loc.Top + loc.Bottom)
        return kTBAccFalse;
    out.Kind = TTBAccRef::Self;
    return kTBAccOk;
}

TTBAccResult TTBItemViewerAccObject::DoDefaultAction(const TTBAccChildArg& child) {
    if (const TTBAccResult r = CheckVarChild(child); r != kTBAccOk) return r;
    if (!TBAccViewerActionable(*viewer_)) return kTBAccFail;
    TTBView& view = viewer_->View();
    // On an item with an open submenu, the action closes the submenus below, and a toolbar in its
    // loop also leaves it. Otherwise the item is selected and a click that executes it is queued.
    if (SubmenuOpen()) {
        view.CancelChildPopups();
        if (view.IsToolbar() && InLoop(view)) view.EndModal();
    } else {
        view.SetSelected(viewer_);
        view.ScrollSelectedIntoView();
        QueueClick(viewer_, true);
    }
    return kTBAccOk;
}

}  // namespace mosaro
