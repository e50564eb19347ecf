// List items: the rules (keys, wheel, auto-scroll, layout), the item and its viewer's layout and
// input.
#include "themes/TXList.h"

#include <algorithm>
#include <cstdlib>

#include "themes/TXPainter.h"
#include "themes/TXPlatform.h"
#include "toolbars/TBImageList.h"
#include "toolbars/TBKeyCodes.h"

namespace mosaro {

namespace {

// The item must be a TTXCustomList, because the viewer's List() casts to it and the viewer's
// constructor adds the viewer to that list's viewers_.
std::unique_ptr<TTBItemViewer> NewListViewer(TTBView& view, TTBCustomItem& item, int groupLevel) {
    return std::make_unique<TTXCustomListViewer>(view, item, groupLevel);
}

}  // namespace

// Example with 10 entries, 8 shown and row 5 selected: Page Down gives 13, which is clamped to 9.
// With nothing selected (-1), Down and Up both give 0. An empty list still returns true, so the
// key is consumed and the selection becomes -1.
bool ListKeyTarget(uint16_t key, int current, int count, int visible, int& target) {
    int t;
    switch (key) {
        case kVkReturn:
            t = current;
            break;
        case kVkPrior:
            t = current - visible;
            break;
        case kVkNext:
            t = current + visible;
            break;
        case kVkEnd:
            t = count - 1;
            break;
        case kVkHome:
            t = 0;
            break;
        case kVkUp:
            t = current - 1;
            break;
        case kVkDown:
            t = current + 1;
            break;
        default:
            return false;
    }
    target = count > 0 ? std::clamp(t, 0, count - 1) : -1;
    return true;
}

// Only the size of the distance counts and the caller applies the direction, so -45 gives 2.
int ListAutoScrollStep(int distance) {
    distance = std::abs(distance);
    if (distance < 30) return 1;
    if (distance <= 50) return 2;
    return 4;
}

// Example: from 0, a delta of 200 returns -1 and keeps 80. A following -50 keeps 30 and returns 0.
// A delta of -130 from 0 returns 1 and keeps -10.
int ListWheelRows(int& accumulator, int delta) {
    accumulator += delta;
    const int rows = accumulator / 120;  // toward zero: the rest keeps its sign
    accumulator -= rows * 120;
    return -rows;
}

// Example: 20 entries, at most 8 shown, 18-pixel rows, a widest row of 100, a bar of 17 and widths
// 32 and 0 give 8 rows, a scroll bar, Height 144 and Width 117. A MaxWidth that is not above
// MinWidth sets no limit, and an empty list still gets one row.
TTXListLayout ListLayout(int count, int maxVisible, int rowHeight, int widestRow, int scrollBarWidth, int minWidth,
                         int maxWidth) {
    TTXListLayout l;
    l.Rows = std::max(std::min(count, maxVisible), 1);
    l.ScrollBar = count > l.Rows;
    l.Height = l.Rows * std::max(rowHeight, 1);
    l.Width = widestRow + (l.ScrollBar ? scrollBarWidth : 0);
    l.Width = std::max(l.Width, minWidth);
    if (maxWidth > minWidth) l.Width = std::min(l.Width, maxWidth);
    return l;
}

// --- The item ----------------------------------------------------------------------------------------

TTXCustomList::TTXCustomList(TComponent* owner) : TTXCustomItem(owner) {}

TTXCustomList::~TTXCustomList() = default;

const TTBItemViewerClass& TTXCustomList::GetItemViewerClass(TTBView&) { return TTXCustomListViewer::Class; }

// There is no equality check, so every call scrolls each viewer and raises OnChange. A value past
// the last entry is stored as given and only the scrolling clamps it. The loop runs over a copy of
// viewers_, so changes to that vector during the calls do not disturb the iteration.
void TTXCustomList::SetItemIndex(int value) {
    itemIndex_ = value < 0 ? -1 : value;
    for (TTXCustomListViewer* v : std::vector<TTXCustomListViewer*>(viewers_)) v->MakeVisible(itemIndex_);
    HandleChange();
}

void TTXCustomList::SetMinWidth(int value) {
    if (minWidth_ == value) return;
    minWidth_ = value;
    Change(true);
}

void TTXCustomList::SetMaxWidth(int value) {
    if (maxWidth_ == value) return;
    maxWidth_ = value;
    Change(true);
}

void TTXCustomList::SetMaxVisibleItems(int value) {
    if (maxVisibleItems_ == value) return;
    maxVisibleItems_ = value;
    Change(true);
}

bool TTXCustomList::DoDrawBackground(TTBCanvas& canvas, const TRect& rect, int index, bool hot) {
    bool drawDefault = true;
    RaiseEvent(*this, OnDrawBackground, this, canvas, rect, index, hot, drawDefault);
    return drawDefault;
}

bool TTXCustomList::DoDrawText(TTBCanvas& canvas, const TRect& rect, int index, bool hot) {
    bool drawDefault = true;
    RaiseEvent(*this, OnDrawText, this, canvas, rect, index, hot, drawDefault);
    return drawDefault;
}

void TTXCustomList::DoMeasureHeight(int& height) {
    RaiseEvent(*this, OnMeasureHeight, this, height);
}

void TTXCustomList::DoMeasureWidth(int index, int& width) {
    RaiseEvent(*this, OnMeasureWidth, this, index, width);
}

int TTXCustomList::GetImageIndex(int index) {
    int image = -1;
    RaiseEvent(*this, OnAdjustImageIndex, this, index, image);
    return image;
}

void TTXCustomList::HandleChange() {
    RaiseEvent(*this, OnChange, this);
}

// --- The viewer --------------------------------------------------------------------------------------

const TTBItemViewerClass TTXCustomListViewer::Class{"TTXCustomListViewer", &NewListViewer};

// Together with the destructor, this keeps viewers_ holding exactly the viewers that exist, which
// is the set SetItemIndex walks.
TTXCustomListViewer::TTXCustomListViewer(TTBView& view, TTBCustomItem& item, int groupLevel)
    : TTXItemViewer(view, item, groupLevel) {
    List().viewers_.push_back(this);
}

TTXCustomListViewer::~TTXCustomListViewer() {
    auto& vs = List().viewers_;
    vs.erase(std::remove(vs.begin(), vs.end(), this), vs.end());
}

int TTXCustomListViewer::ScrollBarWidth() { return TXPlatform().ScrollBarWidth(); }

// Example: text 13 pixels high and 16-pixel images give 18-pixel rows. A 60-pixel text with an
// image measures 60 + 16 + 4 + 8 = 88 before OnMeasureWidth can change it. The 4 is added only for
// non-empty text.
void TTXCustomListViewer::Measure(TTBMeasure& measure) {
    TTXCustomList& list = List();
    const ITBImageList* images = list.Images();
    int height = measure.Metrics().Height + 2;  // the height of "Q" + 2
    if (images) height = std::max(height, images->Height() + 2);
    list.DoMeasureHeight(height);
    // A measuring handler cannot make rows of no height.
    rowHeight_ = std::max(height, 1);
    widestRow_ = 0;
    const int count = list.GetCount();
    for (int i = 0; i < count; ++i) {
        const std::string text = list.GetItemText(i);
        int w = measure.TextWidth(text);
        if (images) w += images->Width();
        if (!text.empty()) w += 4;
        w += 8;
        list.DoMeasureWidth(i, w);
        widestRow_ = std::max(widestRow_, w);
    }
}

// visibleRows_ is set only here. Before the first CalcSize it is 1, and scrolling, hit testing and
// paging all use it.
void TTXCustomListViewer::CalcSize(TTBMeasure& measure, int& width, int& height) {
    Measure(measure);
    TTXCustomList& list = List();
    const TTXListLayout l = ListLayout(list.GetCount(), list.MaxVisibleItems(), rowHeight_, widestRow_,
                                       ScrollBarWidth(), list.MinWidth(), list.MaxWidth());
    visibleRows_ = l.Rows;
    width = l.Width;
    height = l.Height;
    // A new (or re-measured) viewer shows the selected row.
    MakeVisible(list.ItemIndex());
}

// Example: 20 entries with 8 shown keep the top row within 0..12, and 5 entries keep it at 0. The
// bar's SetPosition does not raise its OnChange, so syncing the bar does not loop back here.
void TTXCustomListViewer::SetTopRow(int row) {
    const int count = List().GetCount();
    row = std::clamp(row, 0, std::max(count - visibleRows_, 0));
    if (row == topRow_) return;
    topRow_ = row;
    if (scrollBar_) scrollBar_->SetPosition(topRow_);
    InvalidateRows();
}

// An index past the end is treated as the last entry. Example: with top 0 and 8 rows shown, index
// 10 sets the top to 3, making it the last visible row. An index that is already shown only
// repaints, so the moved highlight gets drawn.
void TTXCustomListViewer::MakeVisible(int index) {
    if (index < 0) return;
    index = std::min(index, List().GetCount() - 1);
    if (index < 0) return;
    if (index < topRow_) {
        SetTopRow(index);
    } else if (index >= topRow_ + visibleRows_) {
        SetTopRow(index - visibleRows_ + 1);
    } else {
        InvalidateRows();
    }
}

// The bar is made the first time the entries do not fit and is kept after that. Its rectangle is
// in viewer coordinates, so OnRedraw shifts it by BoundsRect before invalidating. A user's scroll
// sets topRow_ directly, so the position is not pushed back into the bar.
void TTXCustomListViewer::UpdateScrollBar() {
    const int count = List().GetCount();
    if (count <= visibleRows_) return;
    if (!scrollBar_) {
        scrollBar_ = std::make_unique<TTXScrollBar>();
        scrollBar_->OnRedraw = [this] {
            if (view_->Window()) {
                const TRect r = scrollBar_->BoundsRect();
                const TRect onView{r.Left + BoundsRect.Left, r.Top + BoundsRect.Top, r.Right + BoundsRect.Left,
                                   r.Bottom + BoundsRect.Top};
                view_->Window()->InvalidateRect(&onView, false);
            }
        };
        scrollBar_->OnChange = [this](TObject*) {
            if (scrollBar_->Position() != topRow_) {
                topRow_ = scrollBar_->Position();
                InvalidateRows();
            }
        };
    }
    const int w = BoundsRect.Width(), h = BoundsRect.Height();
    scrollBar_->SetKind(sbkVertical);
    scrollBar_->SetBoundsRect({w - ScrollBarWidth(), 0, w, h});
    scrollBar_->SetRange(count);
    scrollBar_->SetPageSize(visibleRows_);
    // The position is set after the range and page so that the clamp in each layout uses the final
    // values.
    scrollBar_->SetPosition(topRow_);
}

void TTXCustomListViewer::InvalidateRows() { view_->InvalidateViewer(this); }

// P is in viewer coordinates, and the bar's strip counts as outside only when the bar is needed.
// Example: with 18-pixel rows, y 40 is row 2, which is entry 5 when the top row is 3.
int TTXCustomListViewer::RowAt(TPoint p) const {
    const int barLeft = List().GetCount() > visibleRows_ ? BoundsRect.Width() - ScrollBarWidth() : BoundsRect.Width();
    if (p.X < 0 || p.X >= barLeft || p.Y < 0) return -1;
    const int row = p.Y / rowHeight_;
    if (row >= visibleRows_) return -1;
    const int index = row + topRow_;
    return index < List().GetCount() ? index : -1;
}

// Handled keys are set to 0 so that nothing else acts on them.
void TTXCustomListViewer::KeyDown(uint16_t& key, TShiftState shift) {
    TTXCustomList& list = List();
    int target = -1;
    if (!ListKeyTarget(key, list.ItemIndex(), list.GetCount(), visibleRows_, target)) return;
    key = 0;
    list.SetItemIndex(target);
}

bool TTXCustomListViewer::MouseWheel(int wheelDelta, int x, int y) {
    const int rows = ListWheelRows(wheelAcc_, wheelDelta);
    if (rows != 0) SetTopRow(topRow_ + rows);
    return true;
}

// The bar is laid out first so that the hit test matches the current bounds. A press anywhere in
// the bar's strip, even between its parts, goes to the bar and selects no row.
void TTXCustomListViewer::MouseDown(TShiftState shift, int x, int y, bool& mouseDownOnMenu) {
    if (!item_->Enabled()) return;
    UpdateScrollBar();
    view_->SetCapture();
    mouseHeld_ = true;
    if (scrollBar_ && List().GetCount() > visibleRows_) {
        const TTXScrollBarPart part = scrollBar_->PartAt({x, y});
        if (part != sbpNone || x >= scrollBar_->Left()) {
            barHeld_ = true;
            scrollBar_->MouseDown(part, {x, y});
            return;
        }
    }
    const int row = RowAt({x, y});
    if (row >= 0) List().SetItemIndex(row);
}

// With the button held over the rows, the selection follows the pointer. Above or below them,
// auto-scroll takes over.
void TTXCustomListViewer::MouseMove(int x, int y) {
    if (barHeld_ && scrollBar_) {
        scrollBar_->MouseMove({x, y});
        return;
    }
    const int row = RowAt({x, y});
    if (row != hoverIndex_) {
        hoverIndex_ = row;
        if (row >= 0) List().HandleHover(row);
    }
    if (!mouseHeld_) return;
    if (row >= 0 && row != List().ItemIndex()) List().SetItemIndex(row);
    UpdateAutoScroll({x, y});
}

// Example: 8 rows of 18 end at 144, so y 150 is 7 pixels below (1 row per tick, downward) and y
// -40 is 40 above (2 rows per tick, upward). The timer starts only once, and the handler reads
// autoDistance_ on each tick, so later moves change the speed.
void TTXCustomListViewer::UpdateAutoScroll(TPoint p) {
    const int listBottom = visibleRows_ * rowHeight_;
    if (p.Y < 0) {
        autoDistance_ = p.Y;
    } else if (p.Y >= listBottom) {
        autoDistance_ = p.Y - listBottom + 1;
    } else {
        autoDistance_ = 0;
    }
    if (autoDistance_ == 0 || List().GetCount() <= visibleRows_) {
        if (scrollBar_) scrollBar_->StopAutoScroll();
        return;
    }
    UpdateScrollBar();
    if (!scrollBar_->AutoScrolling()) {
        scrollBar_->OnAutoScroll = [this](TTXScrollBar*, int& step, int& interval) {
            if (!mouseHeld_ || autoDistance_ == 0) {
                interval = 0;
                return;
            }
            const int rows = ListAutoScrollStep(autoDistance_);
            step = autoDistance_ < 0 ? -rows : rows;
        };
        scrollBar_->StartAutoScroll(autoDistance_ < 0 ? -1 : 1, kTXListAutoScrollInterval);
    }
}

// A release that ended a bar press selects nothing. A release over a row selects and executes that
// row, and a release elsewhere does neither.
void TTXCustomListViewer::MouseUp(int x, int y, bool mouseWasDownOnMenu) {
    const bool wasBar = barHeld_;
    mouseHeld_ = false;
    barHeld_ = false;
    autoDistance_ = 0;
    if (scrollBar_) {
        scrollBar_->StopAutoScroll();
        scrollBar_->MouseUp();
    }
    view_->CancelCapture();
    if (wasBar) return;
    const int row = RowAt({x, y});
    if (row >= 0 && item_->Enabled()) {
        List().SetItemIndex(row);
        Execute(true);
    }
}

void TTXCustomListViewer::LosingCapture() {
    mouseHeld_ = false;
    barHeld_ = false;
    if (scrollBar_) {
        scrollBar_->StopAutoScroll();
        scrollBar_->MouseUp();
    }
    TTXItemViewer::LosingCapture();
}

void TTXCustomList::DrawItem(TTBCanvas& canvas, TTXCustomListViewer& viewer, const TRect& rect, int index,
                             int hoverIndex) {
    TXPainter().DrawListItem(*this, canvas, viewer, rect, index, hoverIndex);
}

void TTXCustomListViewer::Paint(TTBCanvas& canvas, const TRect& clientAreaRect, bool, bool, bool) {
    TXPainter().PaintList(*this, canvas, clientAreaRect);
}

}  // namespace mosaro
