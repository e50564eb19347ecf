// List items: an item that shows a scrollable list of strings inside a popup menu or a toolbar,
// one row per entry, the selected row highlighted, and a scroll bar of its own (TTXScrollBar)
// when the entries do not all fit. A concrete list supplies the number of entries and their
// texts; its events may draw and measure rows themselves.
//
// The layout, keys, wheel, row mapping and auto-scroll decisions are here; the painter
// (TXPainter.h) paints the rows and the scroll bar.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "themes/TXItem.h"
#include "themes/TXItemViewer.h"
#include "themes/TXListScrollBar.h"
#include "themes/TXPopup.h"
#include "toolbars/TBItem.h"
#include "toolbars/TBView.h"

namespace mosaro {

class TTXCustomList;
class TTXCustomListViewer;

// (Sender, Canvas, Rect, Index, Hot, var DrawDefault): a row's background or text is drawn; a
// handler that clears DrawDefault has drawn it.
using TTXListPaintEvent =
    std::function<void(TTXCustomList* Sender, TTBCanvas& Canvas, const TRect& Rect, int Index, bool Hot, bool& DrawDefault)>;
// (Sender, var Height): the row height may be changed.
using TTXListMeasureHeightEvent = std::function<void(TTXCustomList* Sender, int& Height)>;
// (Sender, Index, var Width): a row's width may be changed.
using TTXListMeasureWidthEvent = std::function<void(TTXCustomList* Sender, int Index, int& Width)>;
// (Sender, Index, var ImageIndex): the image of a row.
using TTXListImageIndexEvent = std::function<void(TTXCustomList* Sender, int Index, int& ImageIndex)>;

// --- The portable rules -------------------------------------------------------------------------

// Where a key moves the selection of a list of Count entries with Visible rows shown: Enter keeps
// the current row, Page Up and Page Down move by Visible rows, Home and End go to the first and
// last entry, Up and Down by one; the target is clamped to the entries (-1 for an empty list).
// Returns false for other keys.
bool ListKeyTarget(uint16_t key, int current, int count, int visible, int& target);

// The rows an auto-scroll step moves when the pointer is Distance pixels beyond the list: 1 below
// 30, 2 up to 50, 4 beyond.
int ListAutoScrollStep(int distance);
// The interval of the list's auto-scroll steps.
inline constexpr int kTXListAutoScrollInterval = 100;

// The wheel: deltas add up; each full 120 scrolls one row (up for positive deltas), the rest is
// kept. Returns the rows to scroll (negative: up).
int ListWheelRows(int& accumulator, int delta);

// The list's size: the rows shown (at least one, at most MaxVisible) and the width.
struct TTXListLayout {
    int Rows = 1;
    int Height = 0;
    int Width = 0;
    bool ScrollBar = false;  // not every entry is shown
};
TTXListLayout ListLayout(int count, int maxVisible, int rowHeight, int widestRow, int scrollBarWidth, int minWidth,
                         int maxWidth);

// --- The item ------------------------------------------------------------------------------------

class TTXCustomList : public TTXCustomItem {
public:
    explicit TTXCustomList(TComponent* owner = nullptr);
    ~TTXCustomList() override;
    std::string ClassName() const override { return "TTXCustomList"; }

    // The live viewers of the list.
    const std::vector<TTXCustomListViewer*>& Viewers() const { return viewers_; }
    int ItemIndex() const { return itemIndex_; }
    // Stores Value (negative: -1), makes every viewer show that row, and raises the change.
    void SetItemIndex(int value);
    int MinWidth() const { return minWidth_; }
    void SetMinWidth(int value);
    int MaxWidth() const { return maxWidth_; }  // 0: no limit
    void SetMaxWidth(int value);
    int MaxVisibleItems() const { return maxVisibleItems_; }
    void SetMaxVisibleItems(int value);

    TTXListPaintEvent OnDrawBackground;
    TTXListPaintEvent OnDrawText;
    TTXListMeasureHeightEvent OnMeasureHeight;
    TTXListMeasureWidthEvent OnMeasureWidth;
    TTXListImageIndexEvent OnAdjustImageIndex;
    TNotifyEvent OnChange;

    const TTBItemViewerClass& GetItemViewerClass(TTBView& view) override;
    // A submenu holding only a list opens as a list popup.
    bool IsListItem() const override { return true; }

    // --- Overridable operations, in slot order ----------------------------------------------------
    // Raise their events; true when the default drawing is to be done.
    virtual bool DoDrawBackground(TTBCanvas& canvas, const TRect& rect, int index, bool hot);
    virtual bool DoDrawText(TTBCanvas& canvas, const TRect& rect, int index, bool hot);
    virtual void DoMeasureHeight(int& height);
    virtual void DoMeasureWidth(int index, int& width);
    // Draws row Index (the selected one highlighted).
    virtual void DrawItem(TTBCanvas& canvas, TTXCustomListViewer& viewer, const TRect& rect, int index, int hoverIndex);
    // The image of row Index (raises OnAdjustImageIndex; -1 without).
    virtual int GetImageIndex(int index);
    virtual int GetCount() const = 0;
    virtual std::string GetItemText(int index) const = 0;
    // Raises OnChange.
    virtual void HandleChange();
    virtual void HandleHover(int index) {}

private:
    friend class TTXCustomListViewer;
    std::vector<TTXCustomListViewer*> viewers_;
    int itemIndex_ = -1;
    int minWidth_ = 32;
    int maxWidth_ = 0;
    int maxVisibleItems_ = 8;
};

// A list of strings (the entries are the strings).
class TTXStringList : public TTXCustomList {
public:
    using TTXCustomList::TTXCustomList;
    std::string ClassName() const override { return "TTXStringList"; }
    std::vector<std::string> Strings;
    int GetCount() const override { return static_cast<int>(Strings.size()); }
    std::string GetItemText(int index) const override {
        return index >= 0 && index < GetCount() ? Strings[static_cast<std::size_t>(index)] : std::string();
    }
};

// --- The viewer ------------------------------------------------------------------------------------

class TTXCustomListViewer : public TTXItemViewer {
public:
    TTXCustomListViewer(TTBView& view, TTBCustomItem& item, int groupLevel);
    ~TTXCustomListViewer() override;
    static const TTBItemViewerClass Class;

    TTXCustomList& List() const { return static_cast<TTXCustomList&>(*item_); }

    void CalcSize(TTBMeasure& measure, int& width, int& height) override;
    void KeyDown(uint16_t& key, TShiftState shift) override;
    void MouseDown(TShiftState shift, int x, int y, bool& mouseDownOnMenu) override;
    void MouseMove(int x, int y) override;
    void MouseUp(int x, int y, bool mouseWasDownOnMenu) override;
    // Scrolls the list; the list always takes the wheel.
    bool MouseWheel(int wheelDelta, int x, int y) override;
    void LosingCapture() override;
    void Paint(TTBCanvas& canvas, const TRect& clientAreaRect, bool isSelected, bool isPushed,
               bool useDisabledShadow) override;
    bool UsesSameWidth() const override { return false; }

    // The row at a point of the viewer (-1: none).
    int RowAt(TPoint p) const;
    // The first row shown; setting it is clamped to the entries.
    int TopRow() const { return topRow_; }
    void SetTopRow(int row);
    // Scrolls so that Index is shown.
    void MakeVisible(int index);
    int RowHeight() const { return rowHeight_; }
    int VisibleRows() const { return visibleRows_; }
    // The scroll bar, made on first use when not every entry fits (nil before).
    TTXScrollBar* ScrollBar() const { return scrollBar_.get(); }

    // The system's vertical scroll-bar width (the platform's, TXPlatform.h).
    static int ScrollBarWidth();

protected:
    // Measures the row height and the widest row with Measure.
    void Measure(TTBMeasure& measure);
    // Lays the scroll bar along the right edge (made when needed).
    void UpdateScrollBar();
    // Repaints the rows (and the bar).
    void InvalidateRows();
    // Follows the pointer while the button is held above or below the list.
    void UpdateAutoScroll(TPoint p);

private:
    int topRow_ = 0;
    int rowHeight_ = 1;
    int widestRow_ = 0;
    int visibleRows_ = 1;
    int wheelAcc_ = 0;
    int hoverIndex_ = -1;
    bool mouseHeld_ = false;
    bool barHeld_ = false;
    int autoDistance_ = 0;  // pixels beyond the list, negative above
    std::unique_ptr<TTXScrollBar> scrollBar_;

    friend class TWindowsTXPainter;  // paints the rows from the top row with the hot one, and the bar
};

}  // namespace mosaro
