#include "toolbars/Toolbar.h"

#include <algorithm>

#include "classlib/Application.h"
#include "classlib/ScopeExit.h"
#include "toolbars/DockPlatform.h"
#include "toolbars/DockWindows.h"
#include "toolbars/Hooks.h"
#include "toolbars/TBKeyCodes.h"
#include "toolbars/TBLoop.h"
#include "toolbars/TBPainter.h"
#include "toolbars/TBPopupMenu.h"
#include "toolbars/TBText.h"

namespace mosaro {

namespace {
// The chevron button's length along the toolbar's line.
constexpr int kChevronSize = 12;
}  // namespace

// --- Shortcuts ---------------------------------------------------------------------------------------

namespace {

// The toolbars of the GUI thread that process shortcuts, in registration order.
std::vector<TTBCustomToolbar*>& ShortCutToolbars() {
    static std::vector<TTBCustomToolbar*> list;
    return list;
}

// The application's key-down notice while toolbars process shortcuts.
bool ShortCutKeyDown(int*, TForm* form, uint16_t key, TShiftState shift) {
    return ProcessToolbarShortCut(form, key, shift);
}
int g_shortCutUser = 0;
TAppKeyDownHandler ShortCutHandler() { return TAppKeyDownHandler::Of(&ShortCutKeyDown, &g_shortCutUser); }

}  // namespace

bool ProcessToolbarShortCut(TForm* form, uint16_t key, TShiftState shift) {
    if (!form) return false;
    auto offer = [&](TForm* f) {
        // A copy: a shortcut's item may free toolbars.
        const std::vector<TTBCustomToolbar*> list = ShortCutToolbars();
        for (TTBCustomToolbar* t : list) {
            const auto& now = ShortCutToolbars();
            if (std::find(now.begin(), now.end(), t) == now.end()) continue;
            if (t->TakeShortCut(f, key, shift)) return true;
        }
        return false;
    };
    if (offer(form)) return true;
    TForm* main = ApplicationMainForm();
    return main && main != form && offer(main);
}

// --- The toolbar as its view's window ---------------------------------------------------------------

class TTBCustomToolbar::THost final : public ITBViewHost {
public:
    explicit THost(TTBCustomToolbar& t) : t_(t) {}
    bool HandleAllocated() override { return t_.TWinControl::HandleAllocated(); }
    bool IsVisible() override { return t_.Showing(); }
    TSize ClientSize() override { return {t_.ClientWidth(), t_.ClientHeight()}; }
    void InvalidateRect(const TRect* r, bool erase) override {
        if (r) t_.InvalidateRect(*r, erase);
        else t_.Invalidate();
    }
    void Validate() override {}
    void Update() override { t_.Update(); }
    void PaintNow() override { t_.Repaint(); }
    TTBFontSpec Font() override { return t_.View().GetFont(); }
    TPoint ClientToScreen(TPoint p) override {
        const TPoint o = DockPlatform().ClientOrigin(t_);
        return {p.X + o.X, p.Y + o.Y};
    }
    TPoint ScreenToClient(TPoint p) override {
        const TPoint o = DockPlatform().ClientOrigin(t_);
        return {p.X - o.X, p.Y - o.Y};
    }
    void StartTimer(int, int) override {}
    void StopTimer(int) override {}
    TWinControl* ParentForControls() override { return &t_; }
    IHintSource* HintSource() override { return &t_; }
    bool Designing() override { return t_.Designing(); }
    uintptr_t Handle() override {
        return t_.TWinControl::HandleAllocated() ? reinterpret_cast<uintptr_t>(t_.Peer()->Handle()) : 0;
    }

private:
    TTBCustomToolbar& t_;
};

// The client area: the view's items, drawn by the painter.
void TTBCustomToolbar::Paint() { TBPainter().PaintToolbar(*this); }

// The window's work is the dock windows' implementation's.
bool TTBCustomToolbar::WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) {
    return TBDockWindows().ToolbarMessage(*this, Msg, WParam, LParam, Result);
}

void MenuBarMessageHook(THookEventKind kind, uintptr_t wnd, uintptr_t wParam, intptr_t lParam) {
    TBDockWindows().MenuBarQueueHook(kind, wnd, wParam, lParam);
}

// --- Hints -----------------------------------------------------------------------------------------

void TTBCustomToolbar::MouseMove(TShiftState Shift, int X, int Y) {
    const TTBItemViewer* v = view_->ViewerFromPoint({X, Y});
    SetHint(v ? v->Item().Hint() : std::string());
    TTBCustomDockableWindow::MouseMove(Shift, X, Y);
}

bool TTBCustomToolbar::GetHintInfo(TPoint ClientPos, THintInfo& Info) {
    if (!ShowHint()) return false;
    const TTBItemViewer* v = view_->ViewerFromPoint(ClientPos);
    if (!v) return false;
    Info.Text = v->GetHintText();
    Info.CursorRect = v->BoundsRect;
    return !Info.Text.empty();
}

// --- The chevron ------------------------------------------------------------------------------------

TTBChevronItem::TTBChevronItem(TTBCustomToolbar& toolbar) : TTBCustomItem(nullptr), toolbar_(toolbar) {
    SetItemStyle(ItemStyle() | tbisSubmenu | tbisNoAutoOpen);
    SetHint(toolbar.ChevronHint());
    const std::string& hint = toolbar.ChevronHint();
    SetCaption(EscapeAmpersands(hint.substr(0, hint.find('|'))));
}

const TTBItemViewerClass& TTBChevronItem::GetItemViewerClass(TTBView&) { return TTBChevronItemViewer::Class; }

TTBView* TTBChevronItem::GetChevronParentView() {
    return toolbar_.ChevronMoveItems() && !toolbar_.Designing() ? &toolbar_.View() : nullptr;
}

namespace {
std::unique_ptr<TTBItemViewer> NewChevronViewer(TTBView& view, TTBCustomItem& item, int groupLevel) {
    return std::make_unique<TTBChevronItemViewer>(view, item, groupLevel);
}
}  // namespace

const TTBItemViewerClass TTBChevronItemViewer::Class{"TTBChevronItemViewer", &NewChevronViewer};

void TTBChevronItemViewer::CalcSize(TTBMeasure&, int& width, int& height) {
    // A narrow button at the end of the toolbar's line.
    width = height = kChevronSize;
}

void TTBChevronItemViewer::Paint(TTBCanvas& canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed,
                                 bool) {
    TBPainter().PaintChevron(*this, canvas, clientAreaRect, isSelected, isPushed);
}

// --- The view ---------------------------------------------------------------------------------------

TTBToolbarView::TTBToolbarView(TTBCustomToolbar& toolbar, ITBViewHost* host)
    : TTBView(&toolbar, nullptr, &toolbar.Items(), host, true, false, true), toolbar_(toolbar) {}

void TTBToolbarView::AutoSize(int width, int height) {
    toolbar_.viewSize_ = {width, height};
    // A change of content outside the toolbar's own layout lays the toolbar out again.
    if (!toolbar_.ordering_) toolbar_.Arrange();
}

void TTBToolbarView::DoUpdatePositions(TSize& size) {
    minCrossSize_ = toolbar_.FullSizeMinCross(toolbar_.CurrentDock());
    TTBView::DoUpdatePositions(size);
    toolbar_.RaiseFullSize(size, Limits());
}

TTBCustomItem* TTBToolbarView::GetChevronItem() { return &toolbar_.ChevronItem(); }

TTBCustomItem* TTBToolbarView::GetExtraItem1() { return toolbar_.extraItem1_; }

TTBCustomItem* TTBToolbarView::GetExtraItem2() { return toolbar_.extraItem2_; }

void TTBToolbarView::InvalidatePositions() {
    // A change of content: the length the dock shrank the toolbar to was for the old content, and
    // the next layout of the dock's row decides it again. (The toolbar's own layout and the dock's
    // set the view's limits from that length; they keep it.)
    if (!toolbar_.ordering_ && !toolbar_.ArrangeInProgress()) toolbar_.ClearCurrentSize();
    TTBView::InvalidatePositions();
}

TTBFontSpec TTBToolbarView::GetFont() { return toolbar_.systemFont_ ? TTBView::GetFont() : toolbar_.font_; }

// --- The toolbar ------------------------------------------------------------------------------------

namespace {
TComponentPtr<TTBToolbarView> NewToolbarView(TTBCustomToolbar& toolbar, ITBViewHost* host) {
    return MakeComponent<TTBToolbarView>(toolbar, host);
}
TComponentPtr<TTBChevronItem> NewChevronItem(TTBCustomToolbar& toolbar) {
    return MakeComponent<TTBChevronItem>(toolbar);
}
}  // namespace

TTBCustomToolbar::TTBCustomToolbar(TComponent* owner) : TTBCustomToolbar(owner, {&NewToolbarView, &NewChevronItem}) {}

TTBCustomToolbar::TTBCustomToolbar(TComponent* owner, const TParts& parts) : TTBCustomDockableWindow(owner) {
    host_ = std::make_unique<THost>(*this);
    items_ = MakeComponent<TTBRootItem>(nullptr);
    chevron_ = parts.NewChevron(*this);
    view_ = parts.NewView(*this, host_.get());
    // The view made its viewers before it knew its chevron.
    view_->RecreateAllViewers();
    view_->SetChevronSize(kChevronSize);
    SetColor(clBtnFace);
    Application().AddActionUpdater(TActionUpdater::Of<&TTBCustomToolbar::UpdateItemActions>(this));
}

TTBCustomToolbar::~TTBCustomToolbar() {
    destroying_ = true;
    Application().RemoveActionUpdater(TActionUpdater::Of<&TTBCustomToolbar::UpdateItemActions>(this));
    processShortCuts_ = menuBar_ = false;
    UpdateShortCutRegistration();
    // The view goes before the items it shows; the chevron last but one.
    view_.reset();
    chevron_.reset();
    items_.reset();
}

void TTBCustomToolbar::SetMenuBar(bool value) {
    if (value == menuBar_) return;
    menuBar_ = value;
    UpdateShortCutRegistration();
    if (value) view_->Style |= vsMenuBar | vsUseHiddenAccels;
    else view_->Style &= static_cast<uint8_t>(~(vsMenuBar | vsUseHiddenAccels));
    SetFullSize(value);
    SetShrinkMode(value ? tbsmWrap : tbsmChevron);
    SetCloseButton(!value);
    SetProcessShortCuts(value);
    view_->InvalidatePositions();
    Arrange();
}

void TTBCustomToolbar::SetExtraItems(TTBCustomItem* item1, TTBCustomItem* item2) {
    if (item1 == extraItem1_ && item2 == extraItem2_) return;
    for (TTBCustomItem* old : {extraItem1_, extraItem2_})
        if (old && old != item1 && old != item2) RemoveFreeNotification(old);
    extraItem1_ = item1;
    extraItem2_ = item2;
    for (TTBCustomItem* item : {item1, item2}) FreeNotification(item);
    view_->RecreateAllViewers();
    Arrange();
}

void TTBCustomToolbar::Notification(TComponent* component, bool inserted) {
    TTBCustomDockableWindow::Notification(component, inserted);
    if (inserted || !component) return;
    const bool first = component == static_cast<TComponent*>(extraItem1_);
    const bool second = component == static_cast<TComponent*>(extraItem2_);
    if (!first && !second) return;
    if (first) extraItem1_ = nullptr;
    if (second) extraItem2_ = nullptr;
    if (!destroying_ && view_) {
        view_->RecreateAllViewers();
        Arrange();
    }
}

namespace {

// "TBControlItem" and the first number from 1 that names none of Owner's components.
std::string FreeControlItemName(const TComponent* owner) {
    for (int n = 1;; ++n) {
        std::string name = "TBControlItem" + std::to_string(n);
        bool taken = false;
        for (int i = 0; owner && i < owner->ComponentCount() && !taken; ++i) taken = owner->Components(i)->Name() == name;
        if (!taken) return name;
    }
}

}  // namespace

void TTBCustomToolbar::ControlChange(TControl* control, bool inserting) {
    TTBCustomDockableWindow::ControlChange(control, inserting);
    if (destroying_ || !items_) return;
    if (inserting) {
        if (!ControlItemsOf(*items_, control).empty()) return;
        // In the form designer the item is the form's, named as the designer names what it adds.
        auto* item = new TTBControlItem(Designing() ? Owner() : nullptr, control);
        if (Designing()) item->SetName(FreeControlItemName(Owner()));
        items_->Add(item);
        return;
    }
    // The control is gone from the toolbar (perhaps being freed): its items let go of it first.
    for (TTBControlItem* item : ControlItemsOf(*items_, control)) {
        item->ReleaseControl();
        FreeComponent(item);
    }
}

void TTBCustomToolbar::GetTabOrderList(std::vector<TWinControl*>& list) const {
    TTBCustomDockableWindow::GetTabOrderList(list);
    std::erase_if(list, [this](TWinControl* w) { return !ControlItemsOf(*items_, w).empty(); });
}

void TTBCustomToolbar::Resize() {
    TTBCustomDockableWindow::Resize();
    if (!Docked() && !Floating() && !AutoResize() && Parent()) Arrange();
}

void TTBCustomToolbar::SetProcessShortCuts(bool value) {
    processShortCuts_ = value;
    UpdateShortCutRegistration();
}

void TTBCustomToolbar::UpdateShortCutRegistration() {
    // A menu bar watches the message queue for the system characters it redirects.
    const bool hook = menuBar_ && !Designing() && !destroying_;
    if (hook != queueHooked_) {
        queueHooked_ = hook;
        if (hook) InstallHookProc(this, MenuBarMessageHook, HookKind(hkGetMessage));
        else UninstallHookProc(this, MenuBarMessageHook);
    }
    auto& list = ShortCutToolbars();
    const bool want = (processShortCuts_ || menuBar_) && !Designing();
    const bool in = std::find(list.begin(), list.end(), this) != list.end();
    if (want == in) return;
    if (want) list.push_back(this);
    else std::erase(list, this);
    // The application's key-down notice is heard while any toolbar processes shortcuts.
    if (want && list.size() == 1) Application().AddKeyDownHandler(ShortCutHandler());
    if (!want && list.empty()) Application().RemoveKeyDownHandler(ShortCutHandler());
}

bool TTBCustomToolbar::TakeShortCut(TForm* form, uint16_t key, TShiftState shift) {
    if (!(processShortCuts_ || menuBar_) || Designing()) return false;
    TForm* own = Floating() ? ParentForm() : GetParentForm(this);
    if (own != form || !form->Enabled()) return false;
    // The Alt key going down shows the menu bar's underlines at once; the key goes on as usual
    // (its release enters the menu bar).
    if (key == kVkMenu && menuBar_) view_->SetShowAccelerators(true);
    bool handled = false;
    if (!RaiseEvent(*this, OnShortCut, this, key, shift, handled)) return true;
    return handled || items_->IsShortCut(key, shift);
}

void TTBCustomToolbar::SetShrinkMode(TTBShrinkMode value) {
    if (value == shrinkMode_) return;
    shrinkMode_ = value;
    if (Docked()) CurrentDock()->ArrangeToolbars();
}

void TTBCustomToolbar::SetSystemFont(bool value) {
    if (value == systemFont_) return;
    systemFont_ = value;
    view_->InvalidateSizes();
    Arrange();
}

void TTBCustomToolbar::SetFont(const TTBFontSpec& font) {
    font_ = font;
    if (!systemFont_) {
        view_->InvalidateSizes();
        Arrange();
    }
}

void TTBCustomToolbar::SetChevronHint(const std::string& value) {
    chevronHint_ = value;
    chevron_->SetHint(value);
    chevron_->SetCaption(EscapeAmpersands(value.substr(0, value.find('|'))));
}

void TTBCustomToolbar::SetChevronPriorityForNewItems(TTBChevronPriorityForNewItems value) {
    chevronPriority_ = value;
    view_->NewViewersGetHighestPriority = value == tbcpHighest;
}

void TTBCustomToolbar::SetUpdateActions(bool value) {
    if (value == updateActions_) return;
    updateActions_ = value;
    const TActionUpdater updater = TActionUpdater::Of<&TTBCustomToolbar::UpdateItemActions>(this);
    if (value) Application().AddActionUpdater(updater);
    else Application().RemoveActionUpdater(updater);
}

void TTBCustomToolbar::UpdateItemActions() {
    if (!Showing() || Designing()) return;
    std::vector<TTBCustomItem*> items;
    for (int i = 0; i < view_->ViewerCount(); ++i) items.push_back(&view_->Viewers(i)->Item());
    // An update may change the items: each is asked only while the view still shows it.
    for (TTBCustomItem* item : items)
        if (view_->Find(item)) item->InitiateAction();
}

void TTBCustomToolbar::SetFloatingWidth(int value) {
    if (value == floatingWidth_) return;
    floatingWidth_ = value;
    if (Floating()) Arrange();
}

TTBLayoutLimits TTBCustomToolbar::LimitsFor(TTBDockType type, TTBDock* dock) const {
    const TTBViewOrientation orientation =
        type == dtLeftRight ? voVertical : type == dtFloating ? voFloating : voHorizontal;
    int wrap = 0, chevron = 0;
    if (type == dtNotDocked && !AutoResize() && (Anchors() & (akLeft | akRight)) == (akLeft | akRight)) {
        // On a form, keeping the width it was given: its items shrink into that width.
        const int limit = std::max(Width(), 0);
        if (shrinkMode_ == tbsmWrap) wrap = limit;
        else if (shrinkMode_ == tbsmChevron) chevron = limit;
        else wrap = floatingWidth_;
    } else if (type == dtFloating || type == dtNotDocked) {
        wrap = floatingWidth_;
    } else if (dock) {
        const bool vertical = dock->Vertical();
        const TSize nc = DockedNCSize(vertical, dock->IsDragAllowed(), DragHandleSize());
        const int ncAlong = vertical ? nc.cy : nc.cx;
        if (shrinkMode_ == tbsmWrap) wrap = std::max((vertical ? dock->ClientHeight() : dock->ClientWidth()) - ncAlong, 0);
        else if (shrinkMode_ == tbsmChevron && dock == CurrentDock() && CurrentSize() > 0)
            chevron = std::max(CurrentSize() - ncAlong, 0);
    }
    return {orientation, wrap, chevron, FullSizeMinCross(dock)};
}

void TTBCustomToolbar::SetViewLimits(TTBDockType type, TTBDock* dock) {
    const TTBLayoutLimits limits = LimitsFor(type, dock);
    view_->SetOrientation(limits.Orientation);
    view_->SetWrapOffset(limits.WrapOffset);
    view_->SetAvailableLength(limits.AvailableLength);
}

int TTBCustomToolbar::FullSizeMinCross(const TTBDock* dock) const {
    // A full-size toolbar is at least as thick as the other windows of its row.
    if (!FullSize() || !Docked() || dock != CurrentDock()) return 0;
    return CurrentDock()->GetRowThickness(EffectiveDockRow(), this);
}

void TTBCustomToolbar::RaiseFullSize(TSize& size, const TTBLayoutLimits& limits) const {
    // A full-size toolbar is at least as long as the row it wraps in.
    if (!FullSize() || limits.WrapOffset <= 0) return;
    if (limits.Orientation == voVertical) size.cy = std::max(size.cy, limits.WrapOffset);
    else size.cx = std::max(size.cx, limits.WrapOffset);
}

TSize TTBCustomToolbar::MeasureFor(const TTBLayoutLimits& limits) {
    TSize size = view_->MeasurePositions(limits).Size;
    RaiseFullSize(size, limits);
    return size;
}

void TTBCustomToolbar::OrderControls(bool CanMoveControls, TTBDockType DockType, TTBDock* Dock, TSize& NewClientSize) {
    if (!CanMoveControls) {
        // Only what it would need there: nothing of the present layout moves.
        NewClientSize = MeasureFor(LimitsFor(DockType, Dock));
        return;
    }
    ordering_ = true;
    const ScopeExit end([this] { ordering_ = false; });
    SetViewLimits(DockType, Dock);
    NewClientSize = view_->UpdatePositions();
}

void TTBCustomToolbar::GetBaseSize(TSize& size) {
    // The view first takes the limits of the place the toolbar is in (a dock's new length, say);
    // the base size is then what the whole content needs there, measured without the chevron: the
    // length the dock shrinks it from.
    ordering_ = true;
    const ScopeExit end([this] { ordering_ = false; });
    SetViewLimits(CurrentDockType(), CurrentDock());
    view_->TryValidatePositions();
    TTBLayoutLimits limits = LimitsFor(CurrentDockType(), CurrentDock());
    limits.AvailableLength = 0;
    size = MeasureFor(limits);
}

void TTBCustomToolbar::ControlExistsAtPos(TPoint P, bool& Exists) const {
    TTBCustomDockableWindow::ControlExistsAtPos(P, Exists);
    if (!Exists) Exists = view_->ViewerFromPoint(P) != nullptr;
}

void TTBCustomToolbar::GetMinShrinkSize(int& size) const {
    const bool vertical = view_->Orientation() == voVertical;
    int first = 0;
    for (int i = 0; i < view_->ViewerCount(); ++i) {
        const TTBItemViewer* v = view_->Viewers(i);
        if (!v->Show || &v->Item() == chevron_.get()) continue;
        first = vertical ? v->BoundsRect.Height() : v->BoundsRect.Width();
        break;
    }
    TSize nc{};
    GetDockedNCArea(nc);
    size = first + (vertical ? nc.cy : nc.cx) + 12;
}

void TTBCustomToolbar::ResizeBegin(uint8_t edges) {
    wrapSizes_.clear();
    if (!Floating() || !FloatParent()) return;
    const TSize nc = FloatParent()->NonClientSize();
    // Every width the items wrap into, from one line down to the narrowest, measured without
    // touching the present layout.
    TTBLayoutLimits limits{voFloating, 0, 0, 0};
    const TTBLayoutSize full = view_->MeasurePositions(limits);
    wrapSizes_.push_back({{full.Size.cx + nc.cx, full.Size.cy + nc.cy}, 0});
    // Narrower and narrower wraps: each number of lines is one size, the narrowest that keeps it.
    int lines = full.Lines;
    TWrapSize narrowest{};
    bool pending = false;
    for (int wrap = full.Size.cx - 1; wrap > 0; --wrap) {
        limits.WrapOffset = wrap;
        const TTBLayoutSize laid = view_->MeasurePositions(limits);
        if (laid.Lines > lines) {
            if (pending) wrapSizes_.push_back(narrowest);
            lines = laid.Lines;
            pending = true;
        }
        const TSize size = laid.Size;
        if (pending) narrowest = {{size.cx + nc.cx, size.cy + nc.cy}, wrap};
    }
    if (pending) wrapSizes_.push_back(narrowest);
    const bool byWidth = (edges & (seLeft | seRight)) != 0;
    std::sort(wrapSizes_.begin(), wrapSizes_.end(), [byWidth](const TWrapSize& a, const TWrapSize& b) {
        return byWidth ? a.Frame.cx < b.Frame.cx : a.Frame.cy < b.Frame.cy;
    });
    // The size it has now.
    wrapStart_ = 0;
    for (std::size_t i = 0; i < wrapSizes_.size(); ++i)
        if (wrapSizes_[i].Frame.cx == Width() + nc.cx) wrapStart_ = static_cast<int>(i);
}

void TTBCustomToolbar::ResizeTrack(TRect& rect, const TRect& original, uint8_t edges) {
    if (wrapSizes_.empty()) return;
    const bool byWidth = (edges & (seLeft | seRight)) != 0;
    std::vector<int> dims;
    for (const TWrapSize& w : wrapSizes_) dims.push_back(byWidth ? w.Frame.cx : w.Frame.cy);
    const int chosen = ChooseWrapSize(dims, wrapStart_, byWidth ? rect.Width() : rect.Height());
    const TWrapSize& w = wrapSizes_[static_cast<std::size_t>(chosen)];
    // The edges being dragged move; the others stay.
    if (edges & seLeft) rect.Left = original.Right - w.Frame.cx;
    else rect.Right = rect.Left + w.Frame.cx;
    if (edges & seTop) rect.Top = original.Bottom - w.Frame.cy;
    else rect.Bottom = rect.Top + w.Frame.cy;
    if (floatingWidth_ != w.Wrap) {
        floatingWidth_ = w.Wrap;
        view_->SetWrapOffset(w.Wrap);
        view_->UpdatePositions();
    }
}

bool TTBCustomToolbar::KeyboardOpen(char key) {
    TTBView& v = *view_;
    // The keyboard was used: the underlines show, and stay when nothing has the key (the end of
    // the menu loop hides them again).
    v.SetShowAccelerators(true);
    bool unique = false;
    TTBItemViewer* found = key == 0 ? v.FirstSelectable() : v.FindAccelerator(nullptr, key, unique);
    if (!found || !found->Item().Enabled() || (!unique && !menuBar_)) return false;
    v.SetSelected(found);
    EnterToolbarLoop(v, unique ? static_cast<unsigned>(tbetExecuteSelected) : 0u);
    return true;
}

namespace {

// Offers Alt+Key to the toolbars among Parent's controls (depth first) until one takes it.
bool OfferDialogChar(TWinControl& parent, char key) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        auto* child = dynamic_cast<TWinControl*>(parent.Controls(i));
        if (!child) continue;
        if (auto* bar = dynamic_cast<TTBCustomToolbar*>(child); bar && bar->DialogChar(key)) return true;
        if (OfferDialogChar(*child, key)) return true;
    }
    return false;
}

}  // namespace

bool TTBCustomToolbar::KeyMenu(char key) {
    if (!menuBar_ || !Showing() || !Enabled()) return false;
    // Alt and a letter is the form's dialog character first: its ordinary toolbars take it before
    // the menu bar's titles are looked at.
    if (key != 0) {
        TWinControl* form = this;
        while (form->Parent()) form = form->Parent();
        if (Floating() && ParentForm()) form = ParentForm();
        if (OfferDialogChar(*form, key)) return true;
    }
    // Nothing to select (not even for the Alt key alone): a beep, except for "-".
    if (KeyboardOpen(key) || key == '-') return true;
    TBInputState().Beep();
    return true;
}

bool TTBCustomToolbar::DialogChar(char key) {
    if (menuBar_ || key == 0 || !Showing() || !Enabled()) return false;
    return KeyboardOpen(key);
}

TCursor TTBCustomToolbar::CursorAt(TPoint ClientPos) const {
    const TCursor cursor = View().CursorAt(ClientPos);
    return cursor != crDefault ? cursor : TTBCustomDockableWindow::CursorAt(ClientPos);
}

}  // namespace mosaro
